/*
 * Holds a set of interface texts that code reaches by enumerator and that can also be named by a
 * textual key. A constant table pairs each key with its French text, while a separate array, built
 * on first use, holds the texts currently in force. TexteAnnexe reads that array,
 * AffecteTexteAnnexe replaces one entry, and AnnexeDeCle turns a key into the enumerator that such
 * a replacement needs. InitialiseTextesAnnexes puts the French back over whatever was assigned, so
 * replacements have to come after it. Nothing here locks the array against a reader running during
 * a write.
 */
#include "foundation/catalogue_annex.h"

#include <array>
#include <cstddef>

namespace {

// One row of the constant table. Both pointers refer to string literals, which live as long as the
// program, so a row owns nothing and can be constexpr.
struct TDefinitionAnnexe {
  // Compared character by character in AnnexeDeCle, so changing its spelling stops the old key
  // from being found.
  const char* cle;
  // UTF-16 keeps the accented letters independent of the compiler's narrow character set. The
  // terminating zero marks the end, since fromUtf16 is called without a length. Markers such as
  // %0:s are stored untouched.
  const char16_t* francais;
};

// Works as a count as long as the enumerators run from 0 without gaps and Nombre comes last. It
// also sizes the table: a surplus row does not compile, but a missing one does and leaves null
// pointers in the last row, so a new enumerator and its row must be added together, at the same
// position.
constexpr std::size_t kNombreAnnexes = static_cast<std::size_t>(TAnnexe::Nombre);

// In the order of TAnnexe.
constexpr std::array<TDefinitionAnnexe, kNombreAnnexes> kAnnexes = {{
    {"EntreeAudioGauche", u"Gauche"},
    {"EntreeAudioDroite", u"Droit"},
    {"EntreeAudioMono", u"Mono"},
    {"ChangerEntreeAudio", u"Changer"},
    {"LigneCarteSon", u"Micros USB, micros de Webcams, %0:scarte son de l'ordinateur ..."},
    {"PasMinimalFrequences", u" Pas minimal des fréquences "},
    {"IntervalleScanne", u"Intervalle scanné"},
    {"AuMoinsUneDecade", u"au moins une décade"},
    {"MoinsDUneDecade", u"permettre moins d'une décade "},
    {"LimitationAmplitudes", u"Autoriser la limitation des amplitudes des sorties"},
    {"TemporisationBode", u"Temporisation après chaque fréquence émise (0 à 20 s)"},
    {"DiagrammeZ", u"Diagramme Z"},
    {"TitreConfigurations", u"Fichier Configurations : %0:s"},
    {"ReglagesRepares", u"Fichier de réglages endommagé : %0:s ; réparé, sa copie telle qu'il était : %1:s"},
    {"ReglagesNonCopies",
     u"Fichier de réglages endommagé : %0:s ; aucune copie n'a pu en être gardée, il est lu tel qu'il est."},
    {"ConfigurationsIlisibles",
     u"Le fichier des configurations %0:s n'a pas pu être lu : il n'est pas remplacé, et la configuration "
     u"n'est pas enregistrée."},
    {"ConfigurationsNonEcrites", u"Le fichier des configurations %0:s n'a pas pu être écrit."},
    {"NomConfigurationRefuse",
     u"Le nom d'une configuration ne peut contenir ni « ({[]}) », ni « \\ », ni de retour à la ligne."},
    {"ConfigurationNonAppliquee", u"La configuration %0:s n'a pas pu être appliquée."},
    {"ConfigurationIllisible",
     u"La configuration « %0:s » ne peut pas être lue dans le fichier des configurations : elle n'est pas appliquée."},
    {"NomHorsWindows1252",
     u"Le nom « %0:s » reste tel quel dans cette fenêtre et dans les classeurs .xlsx et .ods, mais le fichier "
     u"de mesures (.PMR), les fichiers texte, CSV et Regressi et les données SYLK du presse-papiers ne peuvent "
     u"pas tenir %1:s : ils écrivent « ? » à sa place."},
    {"StylePastel", u"pastel"},
    {"StylePastelEncadre", u"pastel encadré"},
    {"StyleRectangleRelief", u"rectangle relief"},
    {"JeuCouleurs7", u"Kaki"},
    {"JeuCouleurs8", u"En campagne"},
    {"JeuCouleurs9", u"Noir flash"},
    {"JeuCouleurs10", u"Bleu nuit"},
    {"JeuCouleurs11", u"Myrtille"},
    {"JeuCouleurs12", u"Framboise"},
    {"NouveauClasseurCalc", u"créer un nouveau classeur OpenOffice.org Calc"},
    {"NouveauDocumentRegressi", u"créer un nouveau document REGRESSI"},
    {"NouvellePageRegressi", u"créer une nouvelle page dans REGRESSI actuellement en cours"},
    {"PmLigne", u"Ligne %0:s : %1:s"},
    {"PmSectionAttendue", u"une ligne de section (« = ... ») est attendue"},
    {"PmFinDonnees", u"des lignes suivent la fin des données"},
    {"PmCleAttendue", u"la clé « %0:s » est attendue"},
    {"PmPasEntier", u"« %0:s » n'est pas un nombre entier"},
    {"PmHorsLimites", u"%0:s = %1:s est hors des limites %2:s .. %3:s"},
    {"PmPasNombre", u"« %0:s » n'est pas un nombre"},
    {"PmSimplePrecision", u"%0:s dépasse la simple précision"},
    {"PmListeCourte", u"la liste %0:s a moins de %1:s éléments"},
    {"PmElementInvalide", u"l'élément %0:s de la liste %1:s n'est pas une série valable"},
    {"PmListeLongue", u"la liste %0:s a plus de %1:s éléments"},
    {"PmIndicateurs", u"la liste %0:s n'a pas %1:s indicateurs 0 ou 1"},
    {"PmValeurs", u"%0:s demande %1:s valeurs"},
    {"PmEchantillonsNegatif", u"le nombre d'échantillons est négatif"},
    {"PmEchantillonsManquants", u"le fichier est plus court que ses %0:s échantillons"},
    {"PmComposantesNegatif", u"le nombre de composantes est négatif"},
    {"PmComposantesManquantes", u"le fichier est plus court que ses %0:s composantes"},
    {"PmSeriesNegatif", u"le nombre de séries est négatif"},
    {"PmSeriesManquantes", u"le fichier est plus court que ses %0:s séries"},
    {"PmPointsNegatif", u"le nombre de points est négatif"},
    {"PmPointsManquants", u"le fichier est plus court que ses %0:s points"},
    {"PmIndicateursNegatif", u"le nombre d'indicateurs est négatif"},
    {"PmIndicateursManquants", u"le fichier est plus court que ses %0:s indicateurs"},
    {"PmSansSerie", u"des échantillons sans série"},
    {"PmLigneEchantillons", u"la ligne d'échantillons a %0:s valeurs au lieu de %1:s"},
    {"PmComposanteFourier", u"une composante de Fourier demande deux valeurs"},
    {"PmPoint", u"un point demande une fréquence, un module, une phase et un code d'erreur"},
    {"PmDate", u"la date n'est pas un nombre fini"},
    {"RienAMemoriser", u"Rien à mémoriser : aucune mesure n'a encore été acquise."},
    {"SuiviDemarrage", u"Suivi de démarrage"},
    {"TitreEcran", u"Ecran"},
    {"NonDefini", u"Non défini"},
    {"NomDeLaSerie", u"Nom de la série"},
    {"EnteteSerie", u"Série"},
    {"SerieAffichee", u"Série : "},
    {"EnteteUnites", u"Unités"},
    {"DureeTotale", u"durée totale: %0:s"},
    {"FenraproFerme", u"FENRAPRO fermé"},
    {"FichierNonCree", u"%0:s: impossible de créer le fichier"},
    {"FichierNonEcrit", u"%0:s: impossible d'écrire le fichier"},
    {"NomFeuilleRefuse", u"nom de feuille refusé : %0:s"},
    {"EcritureIncomplete", u"écriture incomplète"},
    {"ErreurSuppressionSerie", u"Erreur dans la suppression d'une série - Etape %0:s"},
    {"AucuneSerieSelectionnee", u"Aucune série sélectionnée. %0:sVeuillez sélectionner au moins une %1:s !"},
    {"SerieATicker", u"série"},
    {"SerieDeSpectre", u"série de spectre"},
    {"SerieAcquise", u"série acquise"},
    {"TransfertCalc", u"Transférer directement les résultats dans Open Office Calc ou Libre Office Calc"},
    {"ApercuReduit", u"Aperçu réduit à  %0:s %"},
    {"TailleReelle", u"Taille réelle"},
    {"TitreGenerateur", u"Générateur basse fréquence - SA%0:s"},
    {"PmPasPuissanceDeDeux", u"NB_ECH = %0:s n'est pas une puissance de deux de 2 à %1:s"},
    {"PmFinInattendue", u"fin du fichier inattendue"},
    {"OuvertureFichierPm", u"Ouverture d'un fichier Pelmorax"},
    {"FiltreFichiersPm", u"Fichiers Pelmorax (*.PMR)|*.PMR"},
    {"FamilleBalayageXY", u"balayage et XY"},
    {"FamilleSpectre", u"spectre"},
    {"FamilleBode", u"Bode"},
    {"FamilleImpedance", u"impédance"},
    {"PmLigneSeries", u"- %0:s : %1:s"},
    {"PmSeriesNonEnregistrees",
     u"Un fichier de mesures ne garde que les séries d'un mode : celui-ci gardera les séries du mode %0:s.%1:s"
     u"Ces séries ne seront pas enregistrées :%1:s%2:s%1:sEnregistrer quand même ?"},
    {"PmSeriesAutresModes",
     u"Le fichier ne contient que des séries du mode %0:s. Ces séries étaient déjà dans la fenêtre et y "
     u"restent ; elles ne viennent pas du fichier :%1:s%2:s"},
    {"ErreurBarre", u"erreur"},
    {"HintPremiereSortieCapteur", u"Utilisation de la première sortie du %0:scapteur %1:s"},
    {"HintSecondeSortieCapteur", u"Utilisation de la seconde sortie du%0:scapteur %1:s"},
    {"HintSecondeVoieCanal", u"Utilisation de la seconde%0:svoie du canal %1:s - EA%2:s"},
    {"HintPremiereVoieCanal", u"Utilisation de la première%0:svoie du canal %1:s - EA%2:s"},
    {"HintEntreeAnalogique", u"Utilisation de l'entrée analogique%0:s"},
    {"HintUtilisationCapteur", u"Utilisation du capteur %0:s"},
    {"BalayageLent", u"Balayage lent"},
    {"BalayageRapide", u"Balayage rapide"},
    {"InfoSpectre", u"Spectre"},
    {"PrecedentOuvert",
     u"Si le tableur a le fichier précédent ouvert, un nouveau fichier est créé : le tableur ne "
     u"montrerait pas les nouvelles feuilles et les effacerait en enregistrant le fichier."},
    {"NonEchantillonne", u"Non échantillonné au-delà de %0:s"},
    {"DimensionsPageBode", u"Dimensions (% de la page)"},
    {"CaptureDansPressePapiers",
     u"Aucun éditeur d'images n'a pu être ouvert : la capture est dans le presse-papiers."},
    {"CaptureDansFichierEtPressePapiers",
     u"Aucun éditeur d'images n'a pu être ouvert : la capture est dans le presse-papiers et dans le "
     u"fichier %0:s."},
    {"ConseilBullesSansAide",
     u"Presque chaque bouton a une bulle d'aide qui dit brièvement ce qu'il fait. Pour la voir, "
     u"laissez simplement la souris sur le bouton.%0:s"},
    {"ConseilAspectProchainDemarrage",
     u"À partir du prochain démarrage, PELMORAX dessine son écran avec OpenGL et ses boutons en "
     u"relief. Les préférences (bouton des options du panneau de contrôle) ramènent à l'aspect "
     u"d'aujourd'hui.%0:s"},
    {"FichierTransfertLaisse", u"Les mesures sont dans le fichier %0:s."},
}};

// The texts start French, as the program does, even before InitialiseTextesUI runs.
std::array<QString, kNombreAnnexes>& TextesAnnexes() {
  // The lambda runs once, at the first call from anywhere. Building the array here rather than as
  // a global means that code running during static initialisation of another source file still
  // finds it filled.
  static std::array<QString, kNombreAnnexes> textes = [] {
    std::array<QString, kNombreAnnexes> t;
    // Row i feeds slot i, so the same index serves both arrays: index 2 is the key EntreeAudioMono
    // and the text "Mono".
    for (std::size_t i = 0; i < kNombreAnnexes; ++i) t[i] = QString::fromUtf16(kAnnexes[i].francais);
    return t;
  }();
  // The reference is writable; the setter and the reset change the texts through it.
  return textes;
}

// Does no range check, so callers test AnnexeValide first; otherwise the array access could run
// past the end.
std::size_t IndexAnnexe(TAnnexe a) { return static_cast<std::size_t>(a); }

// Accepts values from zero up to, but not including, Nombre. The lower bound matters if a negative
// number has been cast to the enumeration, because its conversion to size_t would give a huge
// index.
bool AnnexeValide(TAnnexe a) { return a >= TAnnexe{} && a < TAnnexe::Nombre; }

}  // namespace

// Returns the live slot, not a copy: a caller that keeps the reference sees the new text after a
// later assignment or reset, and one that needs the old text must copy it.
const QString& TexteAnnexe(TAnnexe a) {
  // Static because the function returns a reference; a local string would be destroyed before the
  // caller could read it.
  static const QString vide;
  // Both branches name existing objects, so the conditional yields a reference to one of them and
  // makes no temporary.
  return AnnexeValide(a) ? TextesAnnexes()[IndexAnnexe(a)] : vide;
}

// Reads the constant table instead of the current texts, so the answer stays French after a
// replacement. The string is built anew at each call, and an invalid value gives an empty one.
QString TexteAnnexeParDefaut(TAnnexe a) {
  return AnnexeValide(a) ? QString::fromUtf16(kAnnexes[IndexAnnexe(a)].francais) : QString();
}

// The keys are plain ASCII, so the Latin-1 conversion loses nothing; an accented key would need
// another conversion here and in AnnexeDeCle.
QString CleAnnexe(TAnnexe a) { return AnnexeValide(a) ? QString::fromLatin1(kAnnexes[IndexAnnexe(a)].cle) : QString(); }

// Inverse of CleAnnexe. The match is exact and case-sensitive: "StylePastel" does not find
// "StylePastelEncadre", and "stylepastel" finds nothing.
std::optional<TAnnexe> AnnexeDeCle(const QString& cle) {
  // A linear scan in table order, so if two rows shared a key the first would win and the second
  // could not be reached by key.
  for (std::size_t i = 0; i < kNombreAnnexes; ++i)
    if (cle == QLatin1String(kAnnexes[i].cle)) return static_cast<TAnnexe>(i);
  // An unknown key is reported as no value rather than as the zero enumerator, which is a real
  // text.
  return std::nullopt;
}

// Assigns into the existing slots, so references handed out by TexteAnnexe stay valid and show
// French again. A first call builds the array and then writes the same texts over it, which is
// harmless.
void InitialiseTextesAnnexes() {
  for (std::size_t i = 0; i < kNombreAnnexes; ++i) TextesAnnexes()[i] = QString::fromUtf16(kAnnexes[i].francais);
}

namespace catalogue_detail {
// Stores the text as given, without checking that it keeps the markers of the French one: a
// replacement for "Ligne %0:s : %1:s" that drops %1:s is accepted.
void AffecteTexteAnnexe(TAnnexe a, const QString& texte) {
  // An invalid value is ignored silently, so the caller gets no sign that nothing was stored.
  if (AnnexeValide(a)) TextesAnnexes()[IndexAnnexe(a)] = texte;
}
}  // namespace catalogue_detail
