// The catalogue as the program starts: its French texts, the positions that start empty, the
// copy of 864 into 865 and the code-page lists derived from it.
#include "foundation/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/windows1252.h"
#include "tests/support/qt_printers.h"

namespace {

// Tests in this fixture overwrite positions of the process-wide catalogue with AffecteTexteUI.
// Filling it again before a test body runs keeps one test's texts out of the next, whatever order
// they run in.
class CatalogueTest : public ::testing::Test {
 protected:
  // There is no matching TearDown, so texts changed by the last test stay in the catalogue until
  // something initialises it again.
  void SetUp() override { InitialiseTextesUI(); }
};

// One expected text with its index in TextesUI. The text is a zero-terminated UTF-16 literal, so
// fromUtf16 finds its length by itself and trailing blanks count.
struct TexteAttendu {
  int position;
  const char16_t* texte;
};

// Texts chosen for what is easy to lose: doubled and trailing blanks, quotes inside the text,
// a backslash, percent signs of every form and the longest multi-line messages.
const TexteAttendu kEchantillon[] = {
    {0, u"PELMORAX a détecté une autre application utilisant %0:sl'interface TORVA QL7. "
        u"Quittez d'abord cette %0:sautre application, puis relancez PELMORAX. "},
    {1, u"Détection des centrales installées"},
    {28, u"À propos de PELMORAX..."},  // "de" before a name that starts with a consonant
    {37, u"Aucune interface TORVA (QL7 ou TELMAR) n'a pas encore été installée sur cet "
         u"ordinateur: %0:sInstallez d'abord une interface puis redémarrez ce programme. "
         u"%0:sDans l'état actuel des choses, les fonctionnalités d'\"Pelmorax\" ne sont pas "
         u"disponibles."},
    {68, u"Décalage de 0%0:s2 division vers le haut de la voie %1:s"},
    {197, u"SA %0:s -  Générateur basse fréquence (GBF %0:s)"},
    {198, u"SA %0:s  -  GBF %0:s"},
    {200, u"Appuyez pour utiliser la gamme de%0:sfréquences de %1:s  à %2:s"},
    {222, u"Durée des salves  %0:s s (%1:s%% de Ts)"},
    {227, u"Cliquez pour donner au rapport cyclique%0:sla valeur standard de 50%"},
    {261, u"ECHELLE FREQ.(Hz/div)"},
    {292, u"Pour faire apparaître un GBF, cliquez sur le bouton \"Voir\" de ce GBF dans le "
          u"panneau de contrôle.%0:s"},
    {400, u"Ruvidev a détecté la présence d'un capteur sur le canal 1%:s de TORVA TELMAR%0:sIl "
          u"n'est pas conçu pour fonctionner avec un capteur%0:s(excepté ... ou ... sur les "
          u"canaux 0 et ).%0:sVeuillez le retirer, puis cliquez sur OK pour continuer."},
    {402, u"\"Pelmorax\" n'a pas pu trouver l'interface TORVA QL7.%0:sElle n'est sans doute pas "
          u"connectée ou bien son pilote n'a pas%0:sencore été installé. %0:s%0:sReliez "
          u"l'interface au PC par le cordon USB et vérifiez qu'elle%0:sest correctement "
          u"alimentée. "},
    {427, u"Données_Bal_XY"},
    {463, u"Le fichier \"%0:s\" existe déjà. Faut-il le remplacer ?"},
    {464, u"Fichier texte (*.txt)|*.txt|Fichier CSV - séparateur ';'(*.csv)|*.csv"},
    {483, u"Réduction à  "},
    {487, u"Impression de \"%0:s\" par \"Pelmorax\" "},
    {495, u"MODES BALAYAGE ET XY -  %0:s points répartis sur %1:s "},
    {512, u"Le programme exécutable que vous avez trouvé%:0sne fonctionne pas.%:0sImpossible de "
          u"passer à REGRESSI.%:0sInstallez ou réinstallez REGRESSI"},
    {581, u"Aperçu réduit à  %0:s"},
    {754, u"32768 points, temps de%0:s calcul du spectre \"long\"%0:s (meilleure résolution)"},
    {813, u"Log(Mod[[Z]]) en ordonnée"},
    {841, u"Diagrammes_d'impédance"},
    {908, u"Acquisition non déclenchée sur l'entrée de %1:s connectée%0:sà la sortie %3:s%2:s. "
          u"Le signal est trop faible pour provoquer le déclenchement.%0:s%0:sCauses possibles "
          u": %0:s%0:s - sortie %3:s%2:s de %1:s non connectée au filtre/montage étudié;%0:s%0:s "
          u"- court-circuit direct ou indirect (impédance d'entrée du filtre trop faible)%0:s   "
          u"de la sortie %3:s%2:s."},
    {920, u"Confirmez le changement de centrale "},
    {926, u"Le fichier programme du logiciel Pelmorax n'est pas situé dans le dossier "
          u"%1:s\\Pelmorax. %0:s%0:sVeuillez refaire l'installation du logiciel."},
    {928, u"ECHELLE VERTICALE"},
};

// Compares code units instead of whole strings, so a failure names the position, the character
// index and both codes. That tells apart characters that look alike when printed, such as an
// ordinary and a no-break space.
TEST_F(CatalogueTest, SampleTextsMatchCharacterForCharacter) {
  for (const TexteAttendu& attendu : kEchantillon) {
    SCOPED_TRACE(attendu.position);
    const QString voulu = QString::fromUtf16(attendu.texte);
    const QString& lu = TextesUI[attendu.position];
    // The length must agree before the loop indexes lu with the bounds of voulu. ASSERT leaves the
    // test at the first text of another length, so the samples after it are not compared in that
    // run.
    ASSERT_EQ(lu.size(), voulu.size());
    for (qsizetype i = 0; i < voulu.size(); ++i) {
      EXPECT_EQ(lu[i].unicode(), voulu[i].unicode()) << "at character " << i;
    }
  }
}

// Positions that have no text of their own at start-up. 865 belongs here too although it does not
// read empty afterwards, because initialisation copies 864 into it.
const std::vector<int> kSansDefaut = {57,  58,  59,  60,  62,  63,  64,  65,  96,
                                      97,  98,  99,  220, 226, 510, 779, 780, 781,
                                      782, 783, 784, 785, 786, 787, 818, 851, 859,
                                      865, 880, 882, 890, 891, 892, 893, 894};

// Positions expected to stay empty after initialisation, kept apart from kSansDefaut. Giving one
// of them a text means removing it from this list, or the test below fails at that index.
const std::vector<int> kReservees = {
    34,  35,  149, 152, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167,
    270, 272, 273, 274, 275, 276, 277, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415,
    416, 417, 418, 419, 420, 421, 661, 662, 757, 770, 771, 772, 773, 774, 775, 857, 858, 860,
    866, 867, 868, 870, 871, 872, 873, 874, 875, 876, 877, 878, 879, 881, 884, 885, 886, 887,
    888, 889, 895, 896, 898, 899, 900, 901, 902, 903, 904, 905, 906, 907, 914};

// Checks both directions at once: a listed position that holds text fails, and so does an unlisted
// position that is empty. A new empty position must therefore be entered in one of the two lists.
TEST_F(CatalogueTest, PositionsWithoutDefaultAndReservedOnesAreEmptyAllOthersHoldText) {
  // Pins the length of the hand-written list, so an entry dropped or added by mistake is reported
  // here directly.
  ASSERT_EQ(kSansDefaut.size(), 35u);
  std::set<int> vides(kReservees.begin(), kReservees.end());
  for (int n : kSansDefaut) {
    // Were 865 put in the set, the loop below would expect it to be empty while it holds the text
    // of 864.
    if (n != 865) vides.insert(n);  // 865 takes a copy of 864
  }
  for (int n = 0; n < kNombreTextesUI; ++n) {
    SCOPED_TRACE(n);
    // A set holds a value at most once, so count gives 0 or 1 and the comparison turns it into the
    // expected result of isEmpty.
    EXPECT_EQ(TextesUI[n].isEmpty(), vides.count(n) == 1);
  }
}

// Both positions are compared with the literal and not with each other, since two empty texts
// would also be equal.
TEST_F(CatalogueTest, Position865CopiesPosition864) {
  const QString attendu = QStringLiteral(
      "Choix de la valeur maximale de %0:sl'amplitude du signal fourni %0:spar la sortie "
      "utilisée");
  EXPECT_EQ(TextesUI[864], attendu);
  EXPECT_EQ(TextesUI[865], attendu);
}

// Valid positions run from 0 to 928. The indexes -1 and 929 are the nearest ones outside on either
// side, and reading them must give an empty text.
TEST_F(CatalogueTest, PositionsOutsideTheCatalogueReadEmpty) {
  EXPECT_TRUE(TextesUI[-1].isEmpty());
  EXPECT_TRUE(TextesUI[929].isEmpty());
  EXPECT_EQ(TTextesUI::Count(), 929);
}

// Builds an expected list from byte strings without converting them, so the escapes in the
// literals are Windows-1252 bytes: \xE9 is é and \xEF is ï. An empty literal still adds an
// element.
std::vector<QByteArray> Ansi(std::initializer_list<const char*> textes) {
  std::vector<QByteArray> liste;
  for (const char* t : textes) liste.emplace_back(t);
  return liste;
}

// Several literals are split just after an escape, as in "\xE9" "cran". A hexadecimal escape takes
// in the hex digits that follow it, so the c would otherwise become part of the number.
// "cr\xE9neaux" needs no split because n is not a hex digit.
TEST_F(CatalogueTest, DerivedListsHoldTheSourcePositionsInTheCodePage) {
  const TTextesUIAnsi& listes = TextesUIAnsi();
  EXPECT_EQ(listes.NomsJeuxCouleurs,
            Ansi({"Dominante bleue - \xE9" "cran bleu", "Dominante beige - \xE9" "cran bleu",
                  "Dominante brune - \xE9" "cran bleu", "Dominante rouge - \xE9" "cran rouge",
                  "Noir et blanc", "Rose", "Gris", "", "", "", "", "", ""}));
  // The empty elements at the end are part of the expectation: the list keeps its 13 elements even
  // where the source positions have no text, so indexes 7 to 12 remain readable.
  EXPECT_EQ(listes.NomsJeuxCouleursCourts,
            Ansi({"Dominante bleue", "Dominante beige", "Dominante brune", "Dominante rouge",
                  "Noir et blanc", "Rose", "Gris", "", "", "", "", "", ""}));
  EXPECT_EQ(listes.NomsFormesGBF,
            Ansi({"sinuso\xEF" "dale", "en dents de scie", "en cr\xE9neaux", "compos\xE9" "e"}));
  EXPECT_EQ(listes.NomsFeuillesExcel,
            Ansi({"Donn\xE9" "es_Bal_XY", "Donn\xE9" "es_Spectre", "Spectre", "Courbes_XY",
                  "Donn\xE9" "es_Bode", "Diagramme_Bode-Gain",
                  "Donn\xE9" "es_Diagrammes_Imp\xE9" "dance", "Diagrammes_d'imp\xE9" "dance"}));
  EXPECT_EQ(listes.NomsFeuillesCalc,
            Ansi({"Donn\xE9" "es BAL et XY", "Donn\xE9" "es SPEC", "Spectre", "Courbes XY",
                  "Donn\xE9" "es Bode", "Diagramme Bode-Gain",
                  "Donn\xE9" "es Diagrammes Imp\xE9" "dance", "Diagrammes d'imp\xE9" "dance"}));
}

TEST_F(CatalogueTest, DerivedListsFollowTheCatalogueWhenRebuilt) {
  // Position 177 feeds element 4 of both colour lists and position 787 feeds element 12, the last
  // one. Position 787 has no default, so this also covers an element that goes from empty to
  // filled.
  catalogue_detail::AffecteTexteUI(177, QStringLiteral("Black and white"));
  catalogue_detail::AffecteTexteUI(787, QStringLiteral("Set 12"));
  // Not rebuilt yet: the lists keep their elements.
  EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleurs[4], QByteArray("Noir et blanc"));
  // AffecteTexteUI changes the catalogue alone. Until this call the lists go on giving the old
  // bytes, so code that changes a source position has to rebuild them afterwards.
  MAJTextesUIAnsi();
  EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleurs[4], QByteArray("Black and white"));
  EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleursCourts[4], QByteArray("Black and white"));
  EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleurs[12], QByteArray("Set 12"));
  EXPECT_EQ(TextesUIAnsi().NomsJeuxCouleursCourts[12], QByteArray("Set 12"));
}

TEST_F(CatalogueTest, CharactersOutsideTheCodePageStayInTheCatalogueOnly) {
  // The omega U+03A9 has no byte in Windows-1252, while the euro sign U+20AC has one, 0x80. One
  // text thus covers both outcomes of the conversion.
  const QString grec = QStringLiteral("Sinus \u03A9 \u20AC");
  catalogue_detail::AffecteTexteUI(193, grec);
  MAJTextesUIAnsi();
  EXPECT_EQ(TextesUI[193], grec);
  EXPECT_EQ(TextesUIAnsi().NomsFormesGBF[0], QByteArray("Sinus ? \x80"));
  // Converting back cannot restore the omega: the list holds a plain question mark in its place.
  // The catalogue entry is the one that keeps the full text.
  EXPECT_EQ(platform::fromWindows1252(TextesUIAnsi().NomsFormesGBF[0]),
            QStringLiteral("Sinus ? \u20AC"));
}

TEST_F(CatalogueTest, InitialisationRestoresEveryDefault) {
  catalogue_detail::AffecteTexteUI(0, QStringLiteral("changed"));
  // Position 57 has no default. An initialisation that wrote the default texts without clearing
  // the other positions would leave "changed" here.
  catalogue_detail::AffecteTexteUI(57, QStringLiteral("changed"));
  InitialiseTextesUI();
  EXPECT_TRUE(TextesUI[0].startsWith(QStringLiteral("PELMORAX a détecté")));
  EXPECT_TRUE(TextesUI[57].isEmpty());
}

}  // namespace
