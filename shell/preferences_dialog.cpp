/*
 * Builds the preferences dialogue on panel 7 of the dialogues form and lets the user edit a
 * pending copy of the options. The services supply the options and the context; ChargeOptions
 * copies them into the controls, and the handlers set up by Connecte write each edit to enAttente.
 * The chargement_ flag, shared by the loading and captioning code, keeps values set by the program
 * from being taken for edits. Captions and base positions are recorded while the pages are built,
 * so that MAJTextes can write the texts again and Dimensionne can widen the layout to fit them.
 */
#include "shell/preferences_dialog.h"

#include <QFileInfo>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/number_parsing.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/numerics.h"
#include "platform/windows1252.h"
#include "shell/dialogs_window.h"
#include "shell/panel_widgets.h"

namespace {

// The catalogue's captions are templates; this line break is the argument they are filled with.
const QString kSautPreferences = QStringLiteral("\r\n");

// "&&" in a caption shows as one "&".
QString TextePreferences(int n) { return FormateTexte(TextesUI[n], {kSautPreferences}); }

// The buttons stand one per row in the order of `ids`, whatever the ids' values: {0, 1, 3} from y
// 20 with a step of 26 gives rows at 20, 46 and 72. The id also goes into the object name, as in
// "RBTransfertREGRESSI[3]". The group belongs to `proprietaire`, the buttons to the frame.
QButtonGroup* Groupe(QObject* proprietaire, QWidget* cadre, const char* nom, const std::vector<int>& ids, int x,
                     int y, int pas) {
  auto* g = new QButtonGroup(proprietaire);
  g->setExclusive(true);
  int rang = 0;
  for (const int id : ids) {
    auto* r = new QRadioButton(cadre);
    r->setObjectName(QStringLiteral("%1[%2]").arg(QString::fromLatin1(nom)).arg(id));
    r->setGeometry(x, y + rang * pas, cadre->width() - x - 8, 22);
    g->addButton(r, id);
    ++rang;
  }
  return g;
}

QGroupBox* Cadre(QWidget* page, const char* nom, QRect place) { return CreeWidget<QGroupBox>(page, nom, place); }

// The range also limits what setValue accepts, so a value outside it shows at the nearest end.
QSlider* Glissiere(QWidget* parent, const char* nom, QRect place, int min, int max, int pasGraduation) {
  auto* s = CreeWidget<QSlider>(parent, nom, place, Qt::Horizontal);
  s->setRange(min, max);
  s->setTickPosition(QSlider::TicksBelow);
  s->setTickInterval(pasGraduation);
  return s;
}

QCheckBox* Case(QWidget* parent, const char* nom, QRect place) { return CreeWidget<QCheckBox>(parent, nom, place); }

// An id without a button leaves the selection as it was. Checking by program emits idToggled but
// not idClicked, so handlers on idClicked see the user's choices alone.
void Coche(QButtonGroup* g, int id) {
  if (QAbstractButton* b = g->button(id)) b->setChecked(true);
}

// A disabled group's texts in silver, an enabled one's in black.
void Autorise(QWidget* groupe, bool actif) {
  // Qt hands the enabled state and the palette down to the children, so acting on the frame covers
  // the controls inside it. Without a colour group, setColor changes the disabled colours too.
  groupe->setEnabled(actif);
  QPalette p = groupe->palette();
  p.setColor(QPalette::WindowText, actif ? QColor(0, 0, 0) : QColor(192, 192, 192));
  groupe->setPalette(p);
}

}  // namespace

// Help topic of a tab page. The topics do not follow the page order, and an index outside 0 to 7,
// such as the -1 of a tab widget without a current page, gets 5000.
int AidePagePreferences(int page) {
  static constexpr int kSujets[8] = {5001, 5007, 5008, 5002, 5003, 5004, 5005, 5006};
  return page >= 0 && page < 8 ? kSujets[page] : 5000;
}

// Returns false and leaves `valeur` alone when the text is blank or is not a number. A number
// beyond the limits is not refused but brought back to them.
bool LitNbReglages(const QString& texte, int& valeur) {
  long double v = 0;
  if (texte.trimmed().isEmpty() || ChaineVersNombre(texte, v) != kNombreLu) return false;
  // Both limits are applied before the conversion to int, so a very large entry is reduced first
  // instead of overflowing. They are also the range of the spin boxes beside the edits.
  valeur = static_cast<int>(ArrondiMinEtendu(static_cast<long double>(ArrondiMaxEtendu(v, kNbReglagesMin)),
                                             kNbReglagesMax));
  return true;
}

// One position is a twentieth of a second, written with two significant digits: 1 gives 0.05 s, 30
// gives 1.5 s and 205, which is 10.25 s, shows as 10 s. The point is then replaced by the
// program's decimal separator.
QString TexteTemporisationBode(int position) {
  return QString::number(position / 20.0, 'g', 2).replace(QLatin1Char('.'), SeparateurDecimal) +
         QStringLiteral(" s");
}

// Fixed French names, independent of the interface language; an index outside 0 to 12 gives an
// empty string.
QString NomJeuCouleurs(int idx) {
  static const char* const kNoms[13] = {"Bleue", "Beige", "Brune", "Rouge", "Noir et blanc",
                                        "Rose", "Grise", "Kaki", "En campagne", "Noir flash",
                                        "Bleu nuit", "Myrtille", "Framboise"};
  return idx >= 0 && idx < 13 ? QString::fromUtf8(kNoms[idx]) : QString();
}

// Name of a colour set as the combos show it, from the catalogue's full or short list. Where the
// catalogue has none, sets 7 to 12 fall back on the program's own texts and the others give an
// empty string.
QString NomJeuCouleursListe(int idx, bool courts) {
  const std::vector<QByteArray>& noms = courts ? TextesUIAnsi().NomsJeuxCouleursCourts : TextesUIAnsi().NomsJeuxCouleurs;
  // The catalogue's list may be shorter than the 13 sets, hence the test on its size before the
  // entry is read.
  if (idx >= 0 && idx < static_cast<int>(noms.size()) && !noms[static_cast<std::size_t>(idx)].isEmpty())
    return platform::fromWindows1252(noms[static_cast<std::size_t>(idx)]);
  static constexpr TAnnexe kSansNom[6] = {TAnnexe::JeuCouleurs7,  TAnnexe::JeuCouleurs8,  TAnnexe::JeuCouleurs9,
                                          TAnnexe::JeuCouleurs10, TAnnexe::JeuCouleurs11, TAnnexe::JeuCouleurs12};
  return idx >= 7 && idx < 13 ? TexteAnnexe(kSansNom[idx - 7]) : QString();
}

TDialoguePreferences::TDialoguePreferences(TFicheDialoguesX& fiche, TServicesPreferences services)
    : QObject(&fiche), fiche_(fiche), services_(std::move(services)) {
  setObjectName(QStringLiteral("DialoguePreferences"));
  // These three services are later called without a test, so a missing one is replaced here.
  // jeuCouleurs and choisitRegressi get no replacement and are tested where they are used.
  if (!services_.options) services_.options = [] { return TOptionsPreferences{}; };
  if (!services_.contexte) services_.contexte = [] { return TContextePreferences{}; };
  if (!services_.informe) services_.informe = [](const QString&) {};
  // The order matters: Connecte needs the controls to exist, and ChargeOptions selects colour sets
  // in combos that MAJTextes has filled.
  CreePages();
  Connecte();
  MAJTextes();
  PCPreferences->setCurrentIndex(0);
  ChargeOptions();
}

// Creates the controls once, at the coordinates of the base layout. Most captions are not set here
// but noted in textes_ or textesAnnexes_ for MAJTextes.
void TDialoguePreferences::CreePages() {
  QWidget* p = fiche_.Panneau(7);
  p->resize(600, 470);
  PCPreferences = CreeWidget<QTabWidget>(p, "PCPreferences", {4, 4, 592, 420});
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // Created without a parent: addTab makes the tab widget the owner. The tab titles stay empty
    // until MAJTextes.
    pages_[i] = new QWidget();
    pages_[i]->setObjectName(QStringLiteral("TSPreferences%1").arg(i));
    pages_[i]->resize(586, 390);
    PCPreferences->addTab(pages_[i], QString());
  }
  // These labels wrap, so Dimensionne does not count their width when it looks for the widest
  // text.
  const auto etiquette = [this](QWidget* parent, QRect place, int texte) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setWordWrap(true);
    textes_.emplace_back(l, texte);
    return l;
  };
  // Notes the control with its catalogue number; nothing is displayed until MAJTextes runs.
  const auto texte = [this](QWidget* w, int n) { textes_.emplace_back(w, n); };
  // A control captioned with one of the program's own texts.
  const auto annexe = [this](QWidget* w, TAnnexe a) { textesAnnexes_.emplace_back(w, a); };
  // A group box or a check box captioned with the catalogue's text `n`.
  const auto cadreTexte = [&texte](QWidget* parent, const char* nom, QRect place, int n) {
    QGroupBox* c = Cadre(parent, nom, place);
    texte(c, n);
    return c;
  };
  const auto caseTexte = [&texte](QWidget* parent, const char* nom, QRect place, int n) {
    QCheckBox* c = Case(parent, nom, place);
    texte(c, n);
    return c;
  };
  // The buttons of a group captioned, each {id, catalogue text}.
  const auto textesBoutons = [&texte](QButtonGroup* rg, std::initializer_list<std::pair<int, int>> boutons) {
    for (const auto& b : boutons) texte(rg->button(b.first), b.second);
  };

  // 0: sweep and XY.
  QWidget* page = pages_[0];
  GBCompro = cadreTexte(page, "GBCompro", {8, 8, 570, 170}, 328);
  // The slider works in tenths: 10 to 50 stands for 1.0 to 5.0.
  TBCompro1 = Glissiere(GBCompro, "TBCompro1", {16, 30, 538, 30}, 10, 50, 5);
  etiquette(GBCompro, {16, 64, 250, 40}, 329);
  etiquette(GBCompro, {304, 64, 250, 40}, 330);
  etiquette(GBCompro, {16, 108, 538, 56}, 750);
  QGroupBox* g = cadreTexte(page, "GBSynchroAuto", {8, 186, 570, 130}, 334);
  // The ids are the option's value plus 20; Connecte takes the 20 off and ChargeOptions adds it
  // back.
  RGSynchroAuto = Groupe(this, g, "RBSynchroAuto", {20, 21, 22, 23}, 16, 24, 24);
  for (int i = 0; i < 4; ++i) texte(RGSynchroAuto->button(20 + i), 335 + i);

  // 1: spectrum.
  page = pages_[1];
  GBCompromisSpectre = cadreTexte(page, "GBCompromisSpectre", {8, 8, 570, 190}, 752);
  // The positions are the resolution indexes 1 to 4. Index 0 has no position, and ChargeOptions
  // disables the group for it.
  TBCompromisSpectre = Glissiere(GBCompromisSpectre, "TBCompromisSpectre", {16, 30, 538, 30}, 1, 4, 1);
  etiquette(GBCompromisSpectre, {16, 64, 250, 56}, 753);
  etiquette(GBCompromisSpectre, {304, 64, 250, 56}, 754);
  etiquette(GBCompromisSpectre, {16, 124, 538, 56}, 755);
  g = cadreTexte(page, "GBModeSpectre", {8, 206, 570, 90}, 756);
  RGModeSpectre = Groupe(this, g, "RBModeSpectre", {0, 1}, 16, 24, 24);
  // The captions run against the ids here: 0 takes text 759 and 1 takes text 758.
  textesBoutons(RGModeSpectre, {{0, 759}, {1, 758}});

  // 2: Bode and impedance.
  page = pages_[2];
  g = cadreTexte(page, "GBNbFrequencesBode", {8, 8, 280, 120}, 762);
  TBNbFrequencesBodeX = Glissiere(g, "TBNbFrequencesBodeX", {16, 28, 248, 30}, 0, 3, 1);
  etiquette(g, {16, 60, 100, 20}, 764);
  etiquette(g, {200, 60, 64, 20}, 765);
  g = cadreTexte(page, "GBSABode", {296, 8, 282, 120}, 766);
  // The ids 1 and 2 are stored as they are in SABodeUtilisee, so they must not be renumbered from
  // 0.
  RGSABode = Groupe(this, g, "RBSABode", {1, 2}, 16, 28, 26);
  RGSABode->button(1)->setText(QStringLiteral("SA1"));
  RGSABode->button(2)->setText(QStringLiteral("SA2"));
  g = Cadre(page, "GBTemporisationBode", {8, 136, 570, 80});
  annexe(g, TAnnexe::TemporisationBode);
  // Twentieths of a second: 400 is 20 s, and a tick every 20 positions marks one second.
  TBTemporisationBode = Glissiere(g, "TBTemporisationBode", {16, 24, 420, 30}, 0, 400, 20);
  EditTempBode = CreeWidget<QLineEdit>(g, "EditTempBode", {448, 24, 100, 26});
  // The field just displays the slider's value; its text comes from TexteTemporisationBode.
  EditTempBode->setReadOnly(true);
  auto* maxi = new QLabel(QStringLiteral("20 s"), g);
  maxi->setGeometry(400, 54, 40, 20);
  g = Cadre(page, "RGIntMinFreq", {8, 224, 180, 130});
  annexe(g, TAnnexe::PasMinimalFrequences);
  RGIntMinFreq = Groupe(this, g, "RBIntMinFreq", {0, 1, 2, 3}, 16, 24, 24);
  // Same order as the cases of IntervalleMinFrequences, since the button's id becomes the option.
  static const char* const kPas[4] = {"2 Hz", "1 Hz", "0,5 Hz", "0,1 Hz"};
  for (int i = 0; i < 4; ++i) RGIntMinFreq->button(i)->setText(QString::fromLatin1(kPas[i]));
  g = Cadre(page, "RGDecades", {196, 224, 382, 80});
  annexe(g, TAnnexe::IntervalleScanne);
  RGDecades = Groupe(this, g, "RBDecades", {0, 1}, 16, 24, 24);
  annexe(RGDecades->button(0), TAnnexe::AuMoinsUneDecade);
  annexe(RGDecades->button(1), TAnnexe::MoinsDUneDecade);
  CBLimitationUe = Case(page, "CBLimitationUe", {196, 316, 382, 26});
  annexe(CBLimitationUe, TAnnexe::LimitationAmplitudes);

  // 3, 4, 5: transfers.
  page = pages_[3];
  etiquette(page, {8, 8, 560, 22}, 341);
  g = Cadre(page, "RGTransfertREGRESSI", {8, 34, 570, 110});
  // The ids are the stored option values, and 2 has no button in this group.
  RGTransfertREGRESSI = Groupe(this, g, "RBTransfertREGRESSI", {0, 1, 3}, 16, 20, 26);
  textesBoutons(RGTransfertREGRESSI, {{0, 343}, {1, 342}, {3, 344}});
  PCheminRegressi = CreeWidget<QWidget>(page, "PCheminRegressi", {8, 152, 570, 100});
  etiquette(PCheminRegressi, {8, 4, 554, 20}, 346);
  etiquette(PCheminRegressi, {8, 34, 70, 20}, 347);
  EditCheminREGRESSI = CreeWidget<QLineEdit>(PCheminRegressi, "EditCheminREGRESSI", {80, 30, 370, 26});
  // The path changes through BChangerRegressi alone, which lets ChangerRegressi check that the
  // file exists.
  EditCheminREGRESSI->setReadOnly(true);
  BChangerRegressi = CreeWidget<QPushButton>(PCheminRegressi, "BChangerRegressi", {458, 28, 100, 30});
  texte(BChangerRegressi, 348);
  // Pages 4 and 5 share one layout: t = 0 builds EXCEL, t = 1 builds OOo.
  for (int t = 0; t < 2; ++t) {
    page = pages_[static_cast<std::size_t>(4 + t)];
    etiquette(page, {8, 8, 560, 22}, 341);
    g = Cadre(page, t == 0 ? "RGTransfertEXCEL" : "RGTransfertOOo", {8, 34, 570, 140});
    // A reference to the member pointer, so that the assignment below fills the member itself.
    QButtonGroup*& rg = t == 0 ? RGTransfertEXCEL : RGTransfertOOo;
    rg = Groupe(this, g, t == 0 ? "RBTransfertEXCEL" : "RBTransfertOOo", {0, 1, 2, 3}, 16, 20, 28);
    for (int i = 0; i < 3; ++i) texte(rg->button(i), 350 + i);
    texte(rg->button(3), 344);
    QLabel*& l = LPrecedentOuvert[static_cast<std::size_t>(t)];
    l = CreeWidget<QLabel>(page, t == 0 ? "LPrecedentOuvertEXCEL" : "LPrecedentOuvertOOo", {8, 182, 570, 40});
    l->setWordWrap(true);
  }
  // Hidden rather than left out, so the ids stay the same as in the EXCEL group and the caption
  // loop finds its four buttons.
  RGTransfertOOo->button(2)->hide();

  // 6: display.
  page = pages_[kPageAffichage];
  g = cadreTexte(page, "GBModeGL", {8, 8, 280, 110}, 355);
  RGModeGL = Groupe(this, g, "RBModeGL", {0, 1}, 16, 22, 24);
  textesBoutons(RGModeGL, {{0, 356}, {1, 357}});
  CBEffetPassageOGL = caseTexte(g, "CBEffetPassageOGL", {16, 74, 256, 26}, 358);
  g = cadreTexte(page, "GBNbDiv", {296, 8, 282, 110}, 359);
  // Index plus 10 as id. The captions join a number and a catalogue word, so MAJTextes writes them
  // directly.
  RGNbDiv = Groupe(this, g, "RBNbDiv", {10, 11, 12, 13}, 16, 22, 21);
  g = cadreTexte(page, "GBJeuClOscillo", {8, 124, 190, 170}, 39);
  CBJeuCl = CreeWidget<QComboBox>(g, "CBJeuCl", {8, 24, 174, 26});
  IApercuJeuCl = CreeWidget<QLabel>(g, "IApercuJeuCl", {8, 56, 174, 56});
  TBTailleOscilloscope = Glissiere(g, "TBTailleOscilloscope", {8, 126, 174, 30}, 0, 100, 10);
  for (std::size_t n = 0; n < 2; ++n) {
    GBGBF[n] = Cadre(page, n == 0 ? "GBJeuClGBF1" : "GBJeuClGBF2", {204 + static_cast<int>(n) * 190, 124, 184, 170});
    CBJeuClGBF[n] = CreeWidget<QComboBox>(GBGBF[n], n == 0 ? "CBJeuClGBF1" : "CBJeuClGBF2", {8, 24, 168, 26});
    // The generators start at 60, the scope at 0. A smaller stored size would show at 60, while
    // enAttente keeps it until the slider is moved.
    TBTailleGBF[n] = Glissiere(GBGBF[n], n == 0 ? "TBTailleGBF1" : "TBTailleGBF2", {8, 60, 168, 30}, 60, 100, 10);
    IApercuJeuClGBF[n] =
        CreeWidget<QLabel>(GBGBF[n], n == 0 ? "IApercuJeuClGBF1" : "IApercuJeuClGBF2", {8, 96, 168, 56});
  }
  etiquette(page, {8, 298, 300, 20}, 361);
  g = Cadre(page, "GBStyle", {8, 318, 570, 64});
  // With a step of 0 the four buttons land on one another; the loop below spreads them in a row at
  // x = 8, 148, 288 and 428. The ids are the style plus 100.
  RGStyle = Groupe(this, g, "RBStyle", {100, 101, 102, 103}, 8, 20, 0);
  static constexpr TAnnexe kStyles[3] = {TAnnexe::StylePastel, TAnnexe::StylePastelEncadre,
                                         TAnnexe::StyleRectangleRelief};
  for (int i = 0; i < 4; ++i) {
    QAbstractButton* b = RGStyle->button(100 + i);
    b->setGeometry(8 + i * 140, 24, 136, 22);
    if (i == 0) b->setText(QStringLiteral("Version 1.0"));
    else annexe(b, kStyles[i - 1]);
  }

  // 7: general.
  page = pages_[7];
  GBConfigurationDemarrage = cadreTexte(page, "GBConfigurationDemarrage", {8, 4, 570, 50}, 375);
  CBConfigurationDemarrage = caseTexte(GBConfigurationDemarrage, "CBConfigurationDemarrage", {8, 20, 554, 24}, 376);
  g = cadreTexte(page, "GBConseils", {8, 56, 280, 92}, 377);
  CBConseils = caseTexte(g, "CBConseils", {8, 20, 264, 34}, 378);
  CBTips = caseTexte(g, "CBTips", {8, 56, 264, 30}, 380);
  GBConfigurations = cadreTexte(page, "GBConfigurations", {296, 56, 282, 92}, 388);
  RGConfigurations = Groupe(this, GBConfigurations, "RBConfigurations", {0, 1}, 8, 30, 26);
  textesBoutons(RGConfigurations, {{0, 390}, {1, 389}});
  GBControleOptions = cadreTexte(page, "GBControleOptions", {296, 150, 282, 80}, 385);
  RGControleOptions = Groupe(this, GBControleOptions, "RBControleOptions", {0, 1}, 8, 24, 26);
  textesBoutons(RGControleOptions, {{0, 386}, {1, 387}});
  g = cadreTexte(page, "GBLangue", {8, 150, 280, 56}, 381);
  CbBxLangues = CreeWidget<QComboBox>(g, "CbBxLangues", {8, 22, 264, 26});
  g = cadreTexte(page, "GBNbReglages", {8, 208, 280, 84}, 647);
  etiquette(g, {8, 24, 110, 22}, 332);
  etiquette(g, {8, 52, 110, 22}, 333);
  // One history count: an edit for typing and a narrow spin box for the arrows. The last two
  // parameters are references to the members to fill. The two controls are kept equal by the spin
  // box's handler and by EditNBReglagesExit.
  const auto historique = [g](const char* edit, const char* ud, int y, QLineEdit*& e, QSpinBox*& s) {
    e = CreeWidget<QLineEdit>(g, edit, {124, y, 60, 24});
    s = CreeWidget<QSpinBox>(g, ud, {186, y, 22, 24});
    s->setRange(kNbReglagesMin, kNbReglagesMax);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  };
  historique("EditNBReglagesOSC", "UDReglagesOSC", 22, EditNBReglagesOSC, UDReglagesOSC);
  historique("EditNBReglagesGBF", "UDReglagesGBF", 50, EditNBReglagesGBF, UDReglagesGBF);
  g = cadreTexte(page, "GBAffichageValeurs", {296, 232, 282, 82}, 790);
  CBV_Eff = caseTexte(g, "CBV_Eff", {8, 22, 130, 24}, 791);
  CBV_Moy = caseTexte(g, "CBV_Moy", {144, 22, 130, 24}, 792);
  CBPhase = caseTexte(g, "CBPhase", {8, 50, 130, 24}, 793);
  CBFrequence = caseTexte(g, "CBFrequence", {144, 50, 130, 24}, 794);
  g = cadreTexte(page, "GBSaisieManuelle", {8, 316, 570, 66}, 795);
  CBSaisieManuelle = caseTexte(g, "CBSaisieManuelle", {8, 22, 554, 38}, 796);

  BAppliquerOptions = CreeWidget<QPushButton>(p, "BAppliquerOptions", {280, 432, 100, 30});
  BAnnulerOptions = CreeWidget<QPushButton>(p, "BAnnulerOptions", {388, 432, 100, 30});
  BAideOptions = CreeWidget<QPushButton>(p, "BAideOptions", {496, 432, 100, 30});
  // In a dialog, an auto-default button is pressed by Enter, so confirming a typed count would
  // also close the form.
  for (QPushButton* b : {BAppliquerOptions, BAnnulerOptions, BAideOptions}) b->setAutoDefault(false);
  // Must stay after the last control is created and before any scaling: Dimensionne starts from
  // these places at each call. findChildren goes down through the frames, so nested controls are
  // included; those lying directly on the panel are added by hand below.
  for (QWidget* page : pages_)
    for (QWidget* w : page->findChildren<QWidget*>()) placesDeBase_.emplace_back(w, w->geometry());
  for (QWidget* w : {static_cast<QWidget*>(PCPreferences), static_cast<QWidget*>(BAppliquerOptions),
                     static_cast<QWidget*>(BAnnulerOptions), static_cast<QWidget*>(BAideOptions)})
    placesDeBase_.emplace_back(w, w->geometry());
}

void TDialoguePreferences::Connecte() {
  // Wraps a handler so that it does nothing while chargement_ is set. Filling the controls emits
  // the same signals as the user's edits, and without this the loading would write back into
  // enAttente.
  const auto garde = [this](auto action) {
    return [this, action](auto&&... arguments) {
      if (!chargement_) action(arguments...);
    };
  };
  // Apply and Cancel differ by the form's result alone, 1 or 2: neither touches the options, and
  // enAttente stays as edited in both cases.
  connect(BAppliquerOptions, &QPushButton::clicked, &fiche_, [this] { fiche_.done(1); });
  connect(BAnnulerOptions, &QPushButton::clicked, &fiche_, [this] { fiche_.done(2); });
  connect(BAideOptions, &QPushButton::clicked, this,
          [this] { fiche_.OuvreAide(AidePagePreferences(PCPreferences->currentIndex())); });
  connect(TBCompro1, &QSlider::valueChanged, this, garde([this](int v) { enAttente.nCompro1 = v / 10.0f; }));
  connect(RGSynchroAuto, &QButtonGroup::idClicked, this,
          garde([this](int id) { enAttente.optionSynchroAuto = id - 20; }));
  connect(TBCompromisSpectre, &QSlider::valueChanged, this,
          garde([this](int v) { enAttente.idxEchantillonSpectre = v; }));
  connect(RGModeSpectre, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.OptionModeSpectre2 = id; }));
  connect(TBNbFrequencesBodeX, &QSlider::valueChanged, this,
          garde([this](int v) { enAttente.nbInitialFrequencesBode = v; }));
  connect(RGSABode, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.SABodeUtilisee = id; }));
  // Not wrapped in `garde`: the text has to follow the slider during loading as well, and the
  // pending value alone is held back.
  connect(TBTemporisationBode, &QSlider::valueChanged, this, [this](int v) {
    EditTempBode->setText(TexteTemporisationBode(v));
    if (!chargement_) enAttente.idxTemporisationBode = v;
  });
  connect(RGIntMinFreq, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.optionIntMinFreq = id; }));
  connect(RGDecades, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.optionDecades = id; }));
  connect(CBLimitationUe, &QCheckBox::toggled, this,
          garde([this](bool c) { enAttente.optionLimitationUe = c ? 1 : 0; }));
  connect(RGTransfertREGRESSI, &QButtonGroup::idClicked, this,
          garde([this](int id) { enAttente.optionTransfertREGRESSI = id; }));
  connect(RGTransfertEXCEL, &QButtonGroup::idClicked, this,
          garde([this](int id) { enAttente.optionTransfertEXCEL = id; }));
  connect(RGTransfertOOo, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.optionTransfertOOo = id; }));
  connect(BChangerRegressi, &QPushButton::clicked, this, [this] { ChangerRegressi(); });
  // idToggled rather than idClicked, so that a choice made by ChargeOptions also updates the check
  // box. It fires for the button switched off too, which is ignored.
  connect(RGModeGL, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
    if (!coche) return;
    CBEffetPassageOGL->setEnabled(id == 1);
    if (!chargement_) enAttente.modeGL = id == 1;
  });
  connect(CBEffetPassageOGL, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.EffetPassageOGL = c; }));
  connect(RGNbDiv, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.idxNbDivEcran = id - 10; }));
  // The preview is drawn during loading as well. The index is -1 when the combo is emptied, which
  // must not reach the pending options.
  connect(CBJeuCl, &QComboBox::currentIndexChanged, this, [this](int i) {
    MontreApercu(IApercuJeuCl, i, 0);
    if (!chargement_ && i >= 0) enAttente.idxJeuCl = i;
  });
  connect(TBTailleOscilloscope, &QSlider::valueChanged, this,
          garde([this](int v) { enAttente.optionTailleOscilloscopeXX = v; }));
  for (std::size_t n = 0; n < 2; ++n) {
    connect(CBJeuClGBF[n], &QComboBox::currentIndexChanged, this, [this, n](int i) {
      // For the previews, 0 is the scope and the generators are 1 and 2.
      MontreApercu(IApercuJeuClGBF[n], i, static_cast<int>(n) + 1);
      if (!chargement_ && i >= 0) enAttente.idxJeuClGBF[n] = i;
    });
    connect(TBTailleGBF[n], &QSlider::valueChanged, this, garde([this, n](int v) { enAttente.optionTailleGBF[n] = v; }));
  }
  connect(RGStyle, &QButtonGroup::idClicked, this, garde([this](int id) { enAttente.style = id - 100; }));
  connect(CBConfigurationDemarrage, &QCheckBox::toggled, this,
          garde([this](bool c) { enAttente.configurationDemarrage = c; }));
  connect(CBTips, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionTips = c; }));
  connect(CBConseils, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionConseils = c; }));
  connect(RGConfigurations, &QButtonGroup::idClicked, this,
          garde([this](int id) { enAttente.optionConfigurations = id; }));
  connect(RGControleOptions, &QButtonGroup::idClicked, this,
          garde([this](int id) { enAttente.optionControleOptions = id; }));
  // -1 means an emptied list or a language outside it; the pending language is then kept.
  connect(CbBxLangues, &QComboBox::currentIndexChanged, this, garde([this](int i) {
            if (i >= 0) enAttente.idxLangue = i;
          }));
  // The arrows store the count and copy it to the edit, so that a later EditNBReglagesExit reads
  // the same number.
  connect(UDReglagesOSC, &QSpinBox::valueChanged, this, garde([this](int v) {
            enAttente.nbReglagesOSCMax = v;
            EditNBReglagesOSC->setText(QString::number(v));
          }));
  connect(UDReglagesGBF, &QSpinBox::valueChanged, this, garde([this](int v) {
            enAttente.nbReglagesGBFMax = v;
            EditNBReglagesGBF->setText(QString::number(v));
          }));
  // Typed text is taken when the edit is left or Enter is pressed, not at each keystroke, so a
  // half-typed number is never judged.
  connect(EditNBReglagesOSC, &QLineEdit::editingFinished, this, [this] { EditNBReglagesExit(false); });
  connect(EditNBReglagesGBF, &QLineEdit::editingFinished, this, [this] { EditNBReglagesExit(true); });
  connect(CBV_Eff, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionAffichageV_Eff = c; }));
  connect(CBV_Moy, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionAffichageV_Moy = c; }));
  connect(CBPhase, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionAffichagePhase = c; }));
  connect(CBFrequence, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionAffichageFrequence = c; }));
  connect(CBSaisieManuelle, &QCheckBox::toggled, this, garde([this](bool c) { enAttente.optionSaisieManuelle = c; }));
}

// Writes the texts in the current language and can be called repeatedly. It ends with Dimensionne
// because new texts may need other widths.
void TDialoguePreferences::MAJTextes() {
  static constexpr int kPages[8] = {327, 751, 847, 340, 349, 353, 354, 374};
  for (std::size_t i = 0; i < 8; ++i) {
    int n = kPages[i];
    // The title depends on the context, which is why ChargeOptions calls this method again after
    // reading it.
    if (i == 5 && contexte.officeLibreUtilise) n = 800;
    PCPreferences->setTabText(static_cast<int>(i), TextesUI[n]);
  }
  for (const auto& [w, n] : textes_) {
    const QString t = TextePreferences(n);
    // The noted controls are plain QWidget pointers, so the cast picks the setter; QAbstractButton
    // covers radio buttons, check boxes and push buttons alike.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* gb = qobject_cast<QGroupBox*>(w)) gb->setTitle(t);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  }
  for (const auto& [w, a] : textesAnnexes_) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(TexteAnnexe(a));
    else if (auto* gb = qobject_cast<QGroupBox*>(w)) gb->setTitle(TexteAnnexe(a));
  }
  static const char* const kDivs[4] = {"8 ", "10 ", "16 ", "20 "};
  for (int i = 0; i < 4; ++i) RGNbDiv->button(10 + i)->setText(QString::fromLatin1(kDivs[i]) + TextesUI[360]);
  for (std::size_t n = 0; n < 2; ++n) GBGBF[n]->setTitle(TextesUI[192] + QStringLiteral(" %1").arg(n + 1));
  for (QLabel* l : LPrecedentOuvert) l->setText(TexteAnnexe(TAnnexe::PrecedentOuvert));
  RGSABode->button(1)->setToolTip(TextesUI[768]);
  RGSABode->button(2)->setToolTip(TextesUI[769]);
  BAppliquerOptions->setText(TextesUI[283]);
  BAnnulerOptions->setText(TextesUI[282]);
  BAideOptions->setText(TextesUI[280]);
  // The colour-set combos filled again, the present sets selected again.
  const bool chargement = chargement_;
  // Without the flag, emptying and refilling a combo would select its first entry and store set 0
  // as pending. The former state is put back instead of false, because ChargeOptions calls this
  // with the flag already set and still needs it.
  chargement_ = true;
  for (QComboBox* c : {CBJeuCl, CBJeuClGBF[0], CBJeuClGBF[1]}) {
    // Read before clear() loses it; on the first call it is -1, and set 0 is selected.
    const int choisi = c->currentIndex();
    c->clear();
    // The generators' combos take the short names, the scope's the full ones.
    for (int i = 0; i < 13; ++i) c->addItem(NomJeuCouleursListe(i, c != CBJeuCl));
    c->setCurrentIndex(choisi >= 0 ? choisi : 0);
  }
  chargement_ = chargement;
  Dimensionne();
}

// Finds one horizontal factor k that makes the widest text fit, then applies it to all the
// recorded places; heights stay as they are. Working from the base places, repeated calls do not
// add up, and the layout narrows again when texts get shorter.
void TDialoguePreferences::Dimensionne() {
  constexpr int kLargeurPagesBase = 592;  // the tab widget's width at the base layout
  constexpr int kMarge = 8;               // the panel's margins around the tab widget
  // The widest share any text needs of its control's first width, the tabs' of the tab widget's.
  double k = (PCPreferences->tabBar()->sizeHint().width() + 2.0 * kMarge) / kLargeurPagesBase;
  for (const auto& [w, base] : placesDeBase_) {
    // The tab widget's need has been counted above through its tab bar; a zero width could not be
    // divided by.
    if (base.width() <= 0 || w == PCPreferences) continue;
    int besoin = 0;
    if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && !l->wordWrap()) besoin = l->sizeHint().width();
    else if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr ||
             qobject_cast<QComboBox*>(w) != nullptr)
      besoin = w->sizeHint().width();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
      besoin = g->fontMetrics().horizontalAdvance(g->title()) + 2 * kMarge;
    // A text of 330 pixels in a control 264 wide asks for k = 1.25. Control types not listed above
    // ask for nothing.
    k = std::max(k, static_cast<double>(besoin) / base.width());
  }
  // Never past the screen's width.
  if (const QScreen* ecran = fiche_.screen())
    k = std::min(k, (ecran->availableGeometry().width() - 4.0 * kMarge) / (kLargeurPagesBase + 2.0 * kMarge));
  // Comes after the screen limit, so a screen narrower than the base layout still gets the base
  // widths: 500 pixels would give 0.77, raised to 1.
  k = std::max(k, 1.0);
  const auto large = [k](int v) { return static_cast<int>(platform::Round(v * k)); };
  for (const auto& [w, base] : placesDeBase_) {
    // The bottom buttons keep their width and follow their right edge: with k = 1.25 the help
    // button's edge goes from 596 to 745 and its x from 496 to 645. The other controls have both
    // edges scaled and rounded, the width being the difference, so edges that were aligned stay
    // aligned.
    if (w == BAppliquerOptions || w == BAnnulerOptions || w == BAideOptions)
      w->setGeometry(large(base.x() + base.width()) - base.width(), base.y(), base.width(), base.height());
    else
      w->setGeometry(large(base.x()), base.y(), large(base.x() + base.width()) - large(base.x()), base.height());
  }
  QWidget* panneau = fiche_.Panneau(7);
  const QRect pages = PCPreferences->geometry();
  // The left margin is repeated on the right: 4 + 592 + 4 = 600 at the base layout.
  panneau->resize(pages.x() + pages.width() + pages.x(), panneau->height());
}

// Shows the preview of set `idx`. A negative index leaves the present image in place; a missing
// service or an unknown set clears it.
void TDialoguePreferences::MontreApercu(QLabel* image, int idx, int numGBF) {
  if (idx < 0) return;
  const std::optional<TApercuJeuCouleurs> jeu =
      services_.jeuCouleurs ? services_.jeuCouleurs(idx, numGBF) : std::nullopt;
  if (!jeu) {
    image->clear();
    return;
  }
  image->setPixmap(DessineApercuJeuCouleurs(image->size(), *jeu));
}

// Administrators get all four groups; a user whose option is 1 gets the start-up configuration and
// the REGRESSI path. The context's option is read, not the pending one, so clicking in
// RGControleOptions does not alter the rights of the open dialogue.
void TDialoguePreferences::Droits() {
  const bool admin = contexte.accesAdminPm;
  const bool controle = admin || contexte.optionControleOptions == 1;
  Autorise(GBConfigurationDemarrage, controle);
  Autorise(PCheminRegressi, controle);
  Autorise(GBConfigurations, admin);
  Autorise(GBControleOptions, admin);
}

// Reads context and options afresh and sets the controls from them. chargees keeps the options as
// loaded, enAttente is the copy that gets edited. The loading flag covers the whole filling and is
// lowered last.
void TDialoguePreferences::ChargeOptions() {
  contexte = services_.contexte();
  chargees = services_.options();
  // The box asks for a single action, so it starts unticked at each loading; clearing it before
  // the copy keeps both sets equal.
  chargees.configurationDemarrage = false;
  enAttente = chargees;
  chargement_ = true;
  TOptionsPreferences& o = enAttente;
  // Rounded, not truncated: 2.3 held as a float gives 22.9999995 once multiplied, which would end
  // up at 22.
  TBCompro1->setValue(static_cast<int>(platform::Round(static_cast<double>(o.nCompro1) * 10.0)));
  Coche(RGSynchroAuto, 20 + o.optionSynchroAuto);
  // Index 0 disables the group and leaves the slider where it was, since its range starts at 1.
  GBCompromisSpectre->setEnabled(o.idxEchantillonSpectre > 0);
  if (o.idxEchantillonSpectre > 0) TBCompromisSpectre->setValue(o.idxEchantillonSpectre);
  Coche(RGModeSpectre, o.OptionModeSpectre2);
  TBNbFrequencesBodeX->setValue(o.nbInitialFrequencesBode);
  Coche(RGSABode, o.SABodeUtilisee);
  // The generator cannot be changed while bodeEnCours is set.
  for (QAbstractButton* b : RGSABode->buttons()) b->setEnabled(!contexte.bodeEnCours);
  TBTemporisationBode->setValue(o.idxTemporisationBode);
  // Written here too, because setValue emits nothing when the position is already right, as with 0
  // on a new slider, and the field would stay empty.
  EditTempBode->setText(TexteTemporisationBode(o.idxTemporisationBode));
  Coche(RGIntMinFreq, o.optionIntMinFreq);
  Coche(RGDecades, o.optionDecades);
  CBLimitationUe->setChecked(o.optionLimitationUe == 1);
  Coche(RGTransfertREGRESSI, o.optionTransfertREGRESSI);
  EditCheminREGRESSI->setText(o.cheminRegressi);
  Coche(RGTransfertEXCEL, o.optionTransfertEXCEL);
  Coche(RGTransfertOOo, o.optionTransfertOOo);
  Coche(RGModeGL, o.modeGL ? 1 : 0);
  CBEffetPassageOGL->setChecked(o.EffetPassageOGL);
  // Set directly for the same reason: the toggle handler stays silent if the right mode was
  // already checked.
  CBEffetPassageOGL->setEnabled(o.modeGL);
  Coche(RGNbDiv, 10 + o.idxNbDivEcran);
  CBJeuCl->setCurrentIndex(o.idxJeuCl);
  // An unchanged index emits no signal, so the preview is asked for explicitly.
  MontreApercu(IApercuJeuCl, o.idxJeuCl, 0);
  TBTailleOscilloscope->setValue(o.optionTailleOscilloscopeXX);
  for (std::size_t n = 0; n < 2; ++n) {
    const bool existe = contexte.nbSA > static_cast<int>(n);
    GBGBF[n]->setVisible(existe);
    // The group of an absent generator is hidden and not filled; its pending values remain those
    // loaded.
    if (!existe) continue;
    CBJeuClGBF[n]->setCurrentIndex(o.idxJeuClGBF[n]);
    MontreApercu(IApercuJeuClGBF[n], o.idxJeuClGBF[n], static_cast<int>(n) + 1);
    TBTailleGBF[n]->setValue(o.optionTailleGBF[n]);
  }
  Coche(RGStyle, 100 + o.style);
  CBConfigurationDemarrage->setChecked(false);
  CBTips->setChecked(o.optionTips);
  CBConseils->setChecked(o.optionConseils);
  Coche(RGConfigurations, o.optionConfigurations);
  Coche(RGControleOptions, o.optionControleOptions);
  // Emptied first, or a second loading would list the languages twice.
  CbBxLangues->clear();
  CbBxLangues->addItems(contexte.langues);
  CbBxLangues->setEnabled(contexte.langues.size() > 1);
  // An index past the end of the list selects nothing.
  CbBxLangues->setCurrentIndex(o.idxLangue < contexte.langues.size() ? o.idxLangue : -1);
  UDReglagesOSC->setValue(o.nbReglagesOSCMax);
  // The spin box's handler is held back during loading, so the edit is filled by hand.
  EditNBReglagesOSC->setText(QString::number(o.nbReglagesOSCMax));
  UDReglagesGBF->setValue(o.nbReglagesGBFMax);
  EditNBReglagesGBF->setText(QString::number(o.nbReglagesGBFMax));
  CBV_Eff->setChecked(o.optionAffichageV_Eff);
  CBV_Moy->setChecked(o.optionAffichageV_Moy);
  CBPhase->setChecked(o.optionAffichagePhase);
  CBFrequence->setChecked(o.optionAffichageFrequence);
  CBSaisieManuelle->setChecked(o.optionSaisieManuelle);
  BAideOptions->setEnabled(fiche_.AideDisponible());
  Droits();
  // Still under the loading flag, as the colour combos are refilled there. The tab titles need the
  // context read above.
  MAJTextes();
  chargement_ = false;
}

// Takes the typed count of one history, the generators' when `gbf` is true, the scope's otherwise.
void TDialoguePreferences::EditNBReglagesExit(bool gbf) {
  QLineEdit* edit = gbf ? EditNBReglagesGBF : EditNBReglagesOSC;
  QSpinBox* ud = gbf ? UDReglagesGBF : UDReglagesOSC;
  int v = 0;
  // A refused text changes no option: the message is shown, the spin box's last value is put back
  // and the edit takes the focus again.
  if (!LitNbReglages(edit->text(), v)) {
    services_.informe(TextesUI[gbf ? 326 : 325]);
    edit->setText(QString::number(ud->value()));
    edit->setFocus();
    return;
  }
  (gbf ? enAttente.nbReglagesGBFMax : enAttente.nbReglagesOSCMax) = v;
  // The pending count is already stored, so the spin box is moved without running its handler. The
  // edit is rewritten because the limits may have altered the typed number.
  const QSignalBlocker bloque(ud);
  ud->setValue(v);
  edit->setText(QString::number(v));
}

// Changes the pending path alone. Without the service, after an empty answer or for a file that
// does not exist, the former path stays.
void TDialoguePreferences::ChangerRegressi() {
  if (!services_.choisitRegressi) return;
  const QString choisi = services_.choisitRegressi(TextesUI[660], QStringLiteral("REGRESSI (*REGRESSI*.EXE)"));
  if (choisi.isEmpty() || !QFileInfo::exists(choisi)) return;
  enAttente.cheminRegressi = choisi;
  EditCheminREGRESSI->setText(choisi);
}
