/*
 * Builds the window that sets how the graph image is composed, sized, coloured and saved, and
 * turns each user action into calls on a host interface, which does the drawing, saving and
 * copying. Control signals arrive in a few handlers that compare the sender, then either ask the
 * host for a redraw or, while a preview is being drawn, set a flag in the shared drapeaux_. The
 * list ticks live in the host's lists; the list widgets are filled from them and write changes
 * back. bloqueChange has to be set around changes made by the program, or they would act like the
 * user's. Two panels can be lent to another widget and are taken back before the window is
 * prepared for an image.
 */
#include "measurements/window/image_saving_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <utility>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "measurements/render/page_previews.h"
#include "measurements/window/check_list_items.h"
#include "platform/canvas/colour.h"
#include "platform/time_seam.h"

// Fills catalogue entry 475 with the number; both the creation title and TitreParDefaut take their
// text from here, so the two stay alike.
QString TitreOscillogramme(int numero) { return FormateTexte(TextesUI[475], {numero}); }

namespace {

// The panels in cree are placed by absolute coordinates against this size: the rightmost ends at
// 865 + 275 = 1140 and the lowest at 5 + 411 = 416, which leaves 5 pixels at the right and at the
// bottom.
constexpr int kLargeurFenetreImage = 1145;
constexpr int kHauteurFenetreImage = 421;
const char* const kProprieteAide = "contexteAide";
const QString kFinLigneImage = QStringLiteral("\r\n");

// Puts CR LF wherever the catalogue entry has its placeholder, so that one entry can hold a text
// of several lines.
QString Formate(int entree) { return FormateTexte(TextesUI[entree], {kFinLigneImage}); }

// Sets two palette roles because plain widgets paint their background with Window and line edits
// with Base. Without autoFillBackground a plain child widget would let its parent's colour show
// through.
void Fond(QWidget* w, QColor couleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, couleur);
  p.setColor(QPalette::Base, couleur);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// Creates a control already named and placed. The parent owns it, so no caller deletes it, and the
// rectangle is relative to that parent, not to the window.
template <typename T>
T* Cree(QWidget* parent, const char* nom, QRect place) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(nom));
  w->setGeometry(place);
  return w;
}

// Keeps the help context as a dynamic property, so that any QObject can carry one. aideDe reads an
// object without it as 0, which means no help.
void Aide(QObject* o, int contexte) { o->setProperty(kProprieteAide, contexte); }

// The item's series data: whether it is enabled (a disabled item is drawn grey and keeps its tick).
constexpr int kRoleActif = Qt::UserRole + 1;

}  // namespace

// Drops everything up to the first slash and the one character after it: "CH1/ 2 V" has its slash
// at 3, so mid(5) gives "2 V". A text without a slash comes back whole, and one that ends with the
// slash gives an empty string.
QString TexteElementListe(const QString& texte) {
  const qsizetype barre = texte.indexOf(QLatin1Char('/'));
  return barre < 0 ? texte : texte.mid(barre + 2);
}

// Keeps references to the host and to the flags, so both have to outlive the window. Signals are
// connected after the controls have their first values and texts, so building the window triggers
// no handler.
TFicheOscillo_QL7_enregistrerI::TFicheOscillo_QL7_enregistrerI(THoteEnregistrementImage& hote, QWidget* parent,
                                                               TDrapeauxApercu& drapeaux)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      hote_(hote),
      drapeaux_(drapeaux) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_enregistrerI"));
  setVisible(false);
  bloqueChange = true;
  cree();
  MAJTextes();
  connecte();
  bloqueChange = false;
}

// Creates the controls with their starting values and gives them their help contexts. It must run
// before MAJTextes and connecte, which use the control pointers without testing them.
void TFicheOscillo_QL7_enregistrerI::cree() {
  // The red component is in the lowest byte: F1 is 241, F7 is 247 and FF is 255.
  const QColor fond = platform::ToQColor(0x00FFF7F1);  // RGB (241, 247, 255)
  const QColor gris = QColor(210, 210, 210);
  Fond(this, fond);
  setFixedSize(kLargeurFenetreImage, kHauteurFenetreImage);

  // Composition.
  PanelEnrComposition_ = Cree<QWidget>(this, "PanelEnrComposition", {5, 5, 560, 411});
  Fond(PanelEnrComposition_, fond);
  QWidget* c = PanelEnrComposition_;
  LabelEnrComposition = Cree<QLabel>(c, "LabelEnrComposition", {8, 4, 540, 20});
  LabelEnrComposition2 = Cree<QLabel>(c, "LabelEnrComposition2", {8, 24, 540, 18});
  PanelEnrTitre = Cree<QWidget>(c, "PanelEnrTitre", {4, 46, 552, 96});
  CBEnrAffTitre = Cree<QCheckBox>(PanelEnrTitre, "CBEnrAffTitre", {4, 4, 120, 22});
  CBEnrAffTitre->setChecked(true);
  EditEnrTitreX = Cree<QLineEdit>(PanelEnrTitre, "EditEnrTitreX", {4, 30, 300, 24});
  EditEnrTitreX->setText(TitreOscillogramme(1));
  BPolice = Cree<QPushButton>(PanelEnrTitre, "BPolice", {4, 60, 300, 28});
  RGEnrAlignementTitre = Cree<QGroupBox>(PanelEnrTitre, "RGEnrAlignementTitre", {312, 4, 236, 84});
  alignement = new QButtonGroup(this);
  // The button ids 0 to 2 are what Options returns as the alignment. The last button starts at 6 +
  // 76 * 2 = 158 and ends at 232, inside the box's 236 pixels.
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(RGEnrAlignementTitre);
    b->setObjectName(QStringLiteral("RGEnrAlignementTitre%1").arg(i));
    b->setGeometry(6 + 76 * i, 34, 74, 24);
    alignement->addButton(b, i);
  }
  alignement->button(0)->setChecked(true);
  CBEnrAffCadre = Cree<QCheckBox>(c, "CBEnrAffCadre", {8, 146, 200, 22});
  CBEnrAffCadre->setChecked(true);
  CBEnrCentrage = Cree<QCheckBox>(c, "CBEnrCentrage", {220, 146, 200, 22});
  // The sensitivities and legends side by side, 5 pixels under the frame box.
  const int hautListes = 146 + 22 + 5;
  // With the panel 411 high and the lists starting at 146 + 22 + 5 = 173, this gives 411 - 173 - 8
  // = 230, and so 208 for the list rectangle below. Moving the frame box means changing the 146 in
  // the sum as well.
  const int hauteurListes = c->height() - hautListes - 8;
  PanelEnrSensibilites = Cree<QWidget>(c, "PanelEnrSensibilites", {4, hautListes, 274, hauteurListes});
  LBalSens = Cree<QLabel>(PanelEnrSensibilites, "LBalSens", {2, 0, 270, 18});
  // One rectangle serves all six lists: those of the same panel lie on top of each other, so
  // prepareImage has to show the right one and hide its neighbours.
  const QRect liste(2, 20, 270, hauteurListes - 22);
  CLBEnrSensBalX = Cree<QListWidget>(PanelEnrSensibilites, "CLBEnrSensBalX", liste);
  CLBEnrSensSpectreX = Cree<QListWidget>(PanelEnrSensibilites, "CLBEnrSensSpectreX", liste);
  PanelEnrLegendes = Cree<QWidget>(c, "PanelEnrLegendes", {282, hautListes, 274, hauteurListes});
  LabelTitreEnrLegendes = Cree<QLabel>(PanelEnrLegendes, "LabelTitreEnrLegendes", {2, 0, 270, 18});
  CLBEnrLegendes = Cree<QListWidget>(PanelEnrLegendes, "CLBEnrLegendes", liste);
  CLBEnrLegendesSpectre = Cree<QListWidget>(PanelEnrLegendes, "CLBEnrLegendesSpectre", liste);
  CLBEnrLegendesBode = Cree<QListWidget>(PanelEnrLegendes, "CLBEnrLegendesBode", liste);
  CLBEnrLegendesZ = Cree<QListWidget>(PanelEnrLegendes, "CLBEnrLegendesZ", liste);
  LabelEnrLegendes = Cree<QLabel>(PanelEnrLegendes, "LabelEnrLegendes", {8, 30, 260, 60});
  LabelEnrLegendes->setWordWrap(true);
  for (QListWidget* l : {CLBEnrSensBalX, CLBEnrSensSpectreX, CLBEnrLegendes, CLBEnrLegendesSpectre, CLBEnrLegendesBode,
                         CLBEnrLegendesZ}) {
    // Starts with the pair that prepareImage shows for modes up to 1.
    l->setVisible(l == CLBEnrSensBalX || l == CLBEnrLegendes);
    l->setItemDelegate(new TDelegueListeCochee(l));
  }
  LabelEnrLegendes->setVisible(false);

  // Dimensions and scales.
  PanelEnrDim = Cree<QWidget>(this, "PanelEnrDim", {570, 5, 290, 411});
  LDimEch = Cree<QLabel>(PanelEnrDim, "LDimEch", {4, 4, 280, 20});
  GBEnrEchOsc = Cree<QGroupBox>(PanelEnrDim, "GBEnrEchOsc", {4, 28, 282, 120});
  LabelEnrEchelle = Cree<QLabel>(GBEnrEchOsc, "LabelEnrEchelle", {8, 24, 60, 20});
  EditEchelle = Cree<QLineEdit>(GBEnrEchOsc, "EditEchelle", {70, 22, 60, 22});
  EditEchelle->setReadOnly(true);
  Fond(EditEchelle, Qt::lightGray);
  LUniteEchelle = Cree<QLabel>(GBEnrEchOsc, "LUniteEchelle", {136, 24, 140, 20});
  TBEnrEchelle = Cree<QSlider>(GBEnrEchOsc, "TBEnrEchelle", {8, 52, 266, 28});
  TBEnrEchelle->setOrientation(Qt::Horizontal);
  TBEnrEchelle->setRange(20, 200);
  TBEnrEchelle->setPageStep(10);
  TBEnrEchelle->setTickInterval(10);
  TBEnrEchelle->setTickPosition(QSlider::TicksBelow);
  TBEnrEchelle->setValue(50);
  EditEchelle->setText(QStringLiteral("50"));
  TBTailleOscBode = Cree<QSlider>(GBEnrEchOsc, "TBTailleOscBode", {8, 84, 266, 28});
  TBTailleOscBode->setOrientation(Qt::Horizontal);
  // The range has to come before the value. A new slider clamps to 0..99, so 640 set first would
  // become 99 and then be raised to 200 by this call.
  TBTailleOscBode->setRange(200, 2000);
  TBTailleOscBode->setPageStep(10);
  TBTailleOscBode->setTickInterval(100);
  TBTailleOscBode->setTickPosition(QSlider::TicksBelow);
  TBTailleOscBode->setValue(640);
  GBEnrDim = Cree<QGroupBox>(PanelEnrDim, "GBEnrDim", {4, 152, 282, 84});
  LLargeurPix = Cree<QLabel>(GBEnrDim, "LLargeurPix", {8, 24, 130, 20});
  EditEnrLar = Cree<QLineEdit>(GBEnrDim, "EditEnrLar", {140, 22, 120, 22});
  LHauteurPixels = Cree<QLabel>(GBEnrDim, "LHauteurPixels", {8, 52, 130, 20});
  EditEnrHau = Cree<QLineEdit>(GBEnrDim, "EditEnrHau", {140, 50, 120, 22});
  for (QLineEdit* e : {EditEnrLar, EditEnrHau}) {
    e->setReadOnly(true);
    Fond(e, gris);
  }
  RGEnrEpaisseur = Cree<QGroupBox>(PanelEnrDim, "RGEnrEpaisseur", {4, 240, 282, 60});
  epaisseur = new QButtonGroup(this);
  // The label is one more than the id: the button marked 3 has id 2, and Options returns that 2.
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(QString::number(i + 1), RGEnrEpaisseur);
    b->setObjectName(QStringLiteral("RGEnrEpaisseur%1").arg(i));
    b->setGeometry(8 + 54 * i, 26, 50, 24);
    epaisseur->addButton(b, i);
  }
  epaisseur->button(0)->setChecked(true);

  // Colours.
  PanelEnrCouleurs_ = Cree<QWidget>(this, "PanelEnrCouleurs", {865, 5, 275, 130});
  Fond(PanelEnrCouleurs_, fond);
  LCouleurs = Cree<QLabel>(PanelEnrCouleurs_, "LCouleurs", {4, 4, 260, 20});
  // Qt makes radio buttons exclusive among those with the same parent. The colour buttons and the
  // file type buttons therefore need separate panels, and the colour group stays intact when its
  // panel is lent.
  RBEnrMonochrome = Cree<QRadioButton>(PanelEnrCouleurs_, "RBEnrMonochrome", {8, 26, 160, 22});
  RBEnrNiveauxGris = Cree<QRadioButton>(PanelEnrCouleurs_, "RBEnrNiveauxGris", {8, 50, 160, 22});
  RBEnrCouleur = Cree<QRadioButton>(PanelEnrCouleurs_, "RBEnrCouleur", {8, 74, 160, 22});
  RBEnrMonochrome->setChecked(true);
  BEnrChangerCouleurs = Cree<QPushButton>(PanelEnrCouleurs_, "BEnrChangerCouleurs", {8, 100, 120, 26});

  // File type.
  PanelEnrTypeFichier = Cree<QWidget>(this, "PanelEnrTypeFichier", {865, 140, 275, 120});
  LTypeFichier = Cree<QLabel>(PanelEnrTypeFichier, "LTypeFichier", {4, 4, 260, 20});
  RBEnrTypeBitmap = Cree<QRadioButton>(PanelEnrTypeFichier, "RBEnrTypeBitmap", {8, 26, 200, 22});
  RBEnrTypeBitmap->setText(QStringLiteral("Bitmap (*.bmp)"));
  RBEnrTypeJPG = Cree<QRadioButton>(PanelEnrTypeFichier, "RBEnrTypeJPG", {8, 50, 200, 22});
  RBEnrTypeBitmap->setChecked(true);
  LTaux = Cree<QLabel>(PanelEnrTypeFichier, "LTaux", {30, 80, 60, 22});
  SETauxCompression = Cree<QSpinBox>(PanelEnrTypeFichier, "SETauxCompression", {90, 78, 70, 24});
  SETauxCompression->setRange(1, 100);
  SETauxCompression->setValue(50);
  // The rate is set with the arrows only.
  SETauxCompression->findChild<QLineEdit*>()->setReadOnly(true);

  // Buttons.
  BEnrEnregistrer = Cree<QPushButton>(this, "BEnrEnregistrer", {865, 270, 275, 40});
  BEnrPressePapiers = Cree<QPushButton>(this, "BEnrPressePapiers", {865, 316, 275, 40});
  BEnrFermer = Cree<QPushButton>(this, "BEnrFermer", {865, 362, 275, 40});

  // Remembered from the real layout so that reprendPanneaux can put the lent panels back without a
  // second copy of the coordinates.
  placeComposition_ = PanelEnrComposition_->pos();
  placeCouleurs_ = PanelEnrCouleurs_->pos();

  // Help contexts (labels carry theirs the same way).
  const std::vector<std::pair<std::vector<QObject*>, int>> aides = {
      {{PanelEnrComposition_, LabelEnrComposition, LabelEnrComposition2}, 1001},
      {{PanelEnrTitre, CBEnrAffTitre, EditEnrTitreX, BPolice, RGEnrAlignementTitre}, 1002},
      {{CBEnrAffCadre}, 1003},
      {{CBEnrCentrage}, 1004},
      {{PanelEnrSensibilites, CLBEnrSensBalX, LBalSens}, 1005},
      {{CLBEnrLegendes, LabelTitreEnrLegendes}, 1006},
      {{GBEnrEchOsc, TBEnrEchelle, TBTailleOscBode}, 1007},
      {{GBEnrDim, EditEnrLar, EditEnrHau}, 1008},
      {{RGEnrEpaisseur}, 1009},
      {{PanelEnrCouleurs_, RBEnrMonochrome, RBEnrCouleur, LCouleurs}, 1010},
      {{BEnrChangerCouleurs}, 1011},
      {{PanelEnrTypeFichier, RBEnrTypeBitmap, LTypeFichier}, 1012},
      {{RBEnrTypeJPG}, 1013},
      {{SETauxCompression}, 1014},
      {{PanelEnrDim, LDimEch}, 1019},
      {{BEnrPressePapiers}, 1020},
      {{BEnrEnregistrer}, 1021},
  };
  // The event filter goes on with the help context, since the right click that asks for help is
  // seen in eventFilter and not in the controls themselves.
  for (const auto& [controles, contexte] : aides)
    for (QObject* o : controles) {
      Aide(o, contexte);
      o->installEventFilter(this);
    }
  // The sliders also need the filter for the end of a move, whatever the help table holds. Qt
  // keeps a single registration for the same filter object, so installing it again does not
  // deliver an event twice.
  for (QObject* o : {static_cast<QObject*>(TBEnrEchelle), static_cast<QObject*>(TBTailleOscBode)})
    o->installEventFilter(this);
}

// Routes the signals to the handlers with the sender as argument, since the handlers choose their
// action by comparing that pointer. A control that shares a handler has to be passed as the same
// object the handler compares: the alignment buttons pass their group box, not the button.
void TFicheOscillo_QL7_enregistrerI::connecte() {
  auto change = [this](QObject* s) { return [this, s] { EditEnrTitreXChange(s); }; };
  connect(EditEnrTitreX, &QLineEdit::textChanged, this, change(EditEnrTitreX));
  connect(alignement, &QButtonGroup::idClicked, this, change(RGEnrAlignementTitre));
  for (QCheckBox* b : {CBEnrAffTitre, CBEnrAffCadre, CBEnrCentrage}) connect(b, &QCheckBox::toggled, this, change(b));
  // A change of choice emits idToggled twice, for the button released and for the one pressed.
  // Only the pressed one counts, or every change would redraw twice.
  connect(epaisseur, &QButtonGroup::idToggled, this, [this](int, bool coche) {
    if (coche) EditEnrTitreXChange(RGEnrEpaisseur);
  });
  connect(BPolice, &QPushButton::clicked, this, change(BPolice));
  connect(BEnrChangerCouleurs, &QPushButton::clicked, this, change(BEnrChangerCouleurs));
  for (QRadioButton* b : {RBEnrMonochrome, RBEnrNiveauxGris, RBEnrCouleur})
    connect(b, &QRadioButton::toggled, this, [this, b](bool coche) {
      // As with the thickness, the button that loses its tick also signals; acting on it would
      // choose the colour mode being left.
      if (coche) EditEnrTitreXChange(b);
    });
  for (QSlider* s : {TBEnrEchelle, TBTailleOscBode}) connect(s, &QSlider::valueChanged, this, change(s));
  for (QListWidget* l : {CLBEnrSensBalX, CLBEnrSensSpectreX, CLBEnrLegendes, CLBEnrLegendesSpectre, CLBEnrLegendesBode,
                         CLBEnrLegendesZ}) {
    // itemChanged comes for any change of an item, its text, colour and flags included, not only
    // its tick. Code that fills or relabels a list must therefore hold bloqueChange.
    connect(l, &QListWidget::itemChanged, this, [this, l](QListWidgetItem* item) { CLBEnrSensBalXClickCheck(l, item); });
    connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* item) { CLBEnrSensClick(l, item); });
  }
  for (QPushButton* b : {BEnrEnregistrer, BEnrPressePapiers, BEnrFermer})
    connect(b, &QPushButton::clicked, this, [this, b] { BEnrEnregistrerClick(b); });
}

// Puts back the earlier value of bloqueChange instead of false, because the constructor and
// prepareImage call this while they hold the block themselves. It can run again at any time to
// take up changed catalogue texts.
void TFicheOscillo_QL7_enregistrerI::MAJTextes() {
  const bool avant = bloqueChange;
  bloqueChange = true;
  setWindowTitle(TextesUI[583]);
  LabelEnrComposition->setText(TextesUI[666]);
  LabelEnrComposition2->setText(TextesUI[584]);
  CBEnrAffTitre->setText(TextesUI[585]);
  CBEnrAffTitre->setToolTip(Formate(558));
  EditEnrTitreX->setToolTip(TextesUI[559]);
  BPolice->setText(TextesUI[586]);
  BPolice->setToolTip(Formate(560));
  RGEnrAlignementTitre->setTitle(TextesUI[587]);
  RGEnrAlignementTitre->setToolTip(TextesUI[561]);
  alignement->button(0)->setText(TextesUI[653]);
  // The entries do not follow the ids here: id 1 takes 655 and id 2 takes 654.
  alignement->button(1)->setText(TextesUI[655]);
  alignement->button(2)->setText(TextesUI[654]);
  CBEnrAffCadre->setText(TextesUI[550]);
  CBEnrAffCadre->setToolTip(Formate(562));
  CBEnrCentrage->setText(TextesUI[588]);
  CBEnrCentrage->setToolTip(Formate(563));
  LBalSens->setText(TextesUI[589]);
  // The first row has a text from the catalogue, not from the host's list, so it must follow a
  // change of texts. The list is still empty when the constructor gets here, hence the test on the
  // count.
  if (CLBEnrSensBalX->count() > 0) CLBEnrSensBalX->item(0)->setText(TextesUI[663]);
  CLBEnrSensBalX->setToolTip(Formate(564));
  LabelTitreEnrLegendes->setText(TextesUI[593]);
  CLBEnrLegendes->setToolTip(Formate(565));
  // The text depends on the mode, so modeGeneral has to be up to date before this method runs;
  // other modes leave the label as it was.
  switch (modeGeneral) {
    case 2: LabelEnrLegendes->setText(Formate(557)); break;
    case 3: LabelEnrLegendes->setText(Formate(746)); break;
    case 4: LabelEnrLegendes->setText(Formate(822)); break;
    default: break;
  }
  LDimEch->setText(TextesUI[594]);
  GBEnrEchOsc->setTitle(TextesUI[595]);
  LabelEnrEchelle->setText(TextesUI[596]);
  LUniteEchelle->setText(QStringLiteral("(") + TextesUI[597] + QStringLiteral(")"));
  EditEchelle->setToolTip(Formate(571));
  TBEnrEchelle->setToolTip(Formate(572));
  GBEnrDim->setTitle(TextesUI[598]);
  LLargeurPix->setText(TextesUI[599]);
  LHauteurPixels->setText(TextesUI[600]);
  EditEnrLar->setToolTip(Formate(573));
  EditEnrHau->setToolTip(Formate(574));
  RGEnrEpaisseur->setTitle(TextesUI[601]);
  RGEnrEpaisseur->setToolTip(Formate(575));
  LCouleurs->setText(TextesUI[602]);
  RBEnrCouleur->setText(TextesUI[602]);
  RBEnrCouleur->setToolTip(Formate(577));
  RBEnrMonochrome->setText(TextesUI[603]);
  RBEnrMonochrome->setToolTip(Formate(576));
  RBEnrNiveauxGris->setText(TextesUI[604]);
  RBEnrNiveauxGris->setToolTip(Formate(578));
  BEnrChangerCouleurs->setText(TextesUI[605]);
  BEnrChangerCouleurs->setToolTip(Formate(569));
  LTypeFichier->setText(TextesUI[606]);
  RBEnrTypeJPG->setText(TextesUI[607]);
  LTaux->setText(TextesUI[608]);
  BEnrEnregistrer->setText(TextesUI[284]);
  BEnrEnregistrer->setToolTip(Formate(579));
  BEnrPressePapiers->setText(TextesUI[609]);
  BEnrPressePapiers->setToolTip(Formate(570));
  BEnrFermer->setText(TextesUI[281]);
  BEnrFermer->setToolTip(Formate(580));
  bloqueChange = avant;
}

// Takes a copy of the settings, so later clicks do not alter what the caller holds. The ticks come
// from the host's lists rather than from the widgets, and without host lists both tick vectors are
// empty.
TOptionsImage TFicheOscillo_QL7_enregistrerI::Options() const {
  TOptionsImage o;
  o.TBEnrEchelle = TBEnrEchelle->value();
  o.TBTailleOscBode = TBTailleOscBode->value();
  // checkedId gives -1 when no button is checked; it is raised to 0, the first choice.
  o.RGEnrEpaisseur = std::max(0, epaisseur->checkedId());
  o.CBEnrAffCadre = CBEnrAffCadre->isChecked();
  o.CBEnrAffTitre = CBEnrAffTitre->isChecked();
  o.EditEnrTitreX = EditEnrTitreX->text();
  o.RGEnrAlignementTitre = std::max(0, alignement->checkedId());
  o.CBEnrCentrage = CBEnrCentrage->isChecked();
  auto coches = [](const std::vector<TElementListe>* l) {
    std::vector<TElementCoche> v;
    if (l != nullptr)
      for (const TElementListe& e : *l) v.push_back({e.actif, e.coche});
    return v;
  };
  o.CLBEnrSensBalX = coches(elements(CLBEnrSensBalX));
  o.CLBEnrSensSpectreX = coches(elements(CLBEnrSensSpectreX));
  return o;
}

// Links a list widget to its data. The pointer leads into the host's own lists, so writing through
// it changes the host's state. It is null when the host has no lists or the widget is not one of
// the six, and callers must test it.
std::vector<TElementListe>* TFicheOscillo_QL7_enregistrerI::elements(QListWidget* l) const {
  TListesEnr* listes = hote_.listes();
  if (listes == nullptr) return nullptr;
  if (l == CLBEnrSensBalX) return &listes->CLBEnrSensBalX;
  if (l == CLBEnrSensSpectreX) return &listes->CLBEnrSensSpectreX;
  if (l == CLBEnrLegendes) return &listes->CLBEnrLegendes;
  if (l == CLBEnrLegendesSpectre) return &listes->CLBEnrLegendesSpectre;
  if (l == CLBEnrLegendesBode) return &listes->CLBEnrLegendesBode;
  if (l == CLBEnrLegendesZ) return &listes->CLBEnrLegendesZ;
  return nullptr;
}

// Rebuilds the rows from the data in the same order, because CLBEnrSensBalXClickCheck uses the row
// number as index into the vector. The caller must hold bloqueChange: each setter after the item
// joins the list would otherwise count as a tick by the user. Null elements leave the list empty.
void TFicheOscillo_QL7_enregistrerI::remplitListe(QListWidget* liste, const std::vector<TElementListe>* elements) {
  liste->clear();
  if (elements == nullptr) return;
  for (std::size_t i = 0; i < elements->size(); ++i) {
    const TElementListe& e = (*elements)[i];
    QString texte = liste == CLBEnrSensBalX && i == 0 ? TextesUI[663] : TexteElementListe(e.texte);
    auto* item = new QListWidgetItem(texte, liste);
    // A row without effect keeps the enabled flag too, so it still receives clicks; its real state
    // is in kRoleActif, which the click handlers test.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(e.coche ? Qt::Checked : Qt::Unchecked);
    item->setData(kRoleActif, e.actif);
    if (!e.actif) item->setForeground(Qt::gray);
  }
}

void TFicheOscillo_QL7_enregistrerI::MAJListes() {
  const bool avant = bloqueChange;
  bloqueChange = true;
  for (QListWidget* l : {CLBEnrSensBalX, CLBEnrSensSpectreX, CLBEnrLegendes, CLBEnrLegendesSpectre, CLBEnrLegendesBode,
                         CLBEnrLegendesZ})
    remplitListe(l, elements(l));
  bloqueChange = avant;
}

// Sets the window up for a mode and a colour option. The lent panels come home first, and
// modeGeneral is stored before MAJTextes, which chooses a text by it.
void TFicheOscillo_QL7_enregistrerI::prepareImage(int mg, int optionCL) {
  modeGeneral = mg;
  reprendPanneaux();
  const bool avant = bloqueChange;
  bloqueChange = true;
  MAJListes();
  // Modes 0 and 1 share one pair of lists; modes 2, 3 and 4 have a legend list each, and only mode
  // 2 has a sensitivity list as well.
  const bool balXY = mg <= 1;
  CLBEnrSensBalX->setVisible(balXY);
  CLBEnrLegendes->setVisible(balXY);
  CLBEnrSensSpectreX->setVisible(mg == 2);
  const TListesEnr* l = hote_.listes();
  // In mode 2 the host can keep this list hidden; when it has no lists at all, the empty widget is
  // shown.
  CLBEnrLegendesSpectre->setVisible(mg == 2 && (l == nullptr || l->CLBEnrLegendesSpectreVisible));
  CLBEnrLegendesBode->setVisible(mg == 3);
  CLBEnrLegendesZ->setVisible(mg == 4);
  LabelEnrLegendes->setVisible(mg >= 2 && !CLBEnrLegendesSpectre->isVisible() && mg != 3 && mg != 4);
  CBEnrCentrage->setEnabled(mg <= 2);
  MAJTextes();
  // Must follow MAJTextes, which has just given this box the title of entry 598.
  GBEnrDim->setTitle(TextesUI[472]);
  RBEnrMonochrome->setVisible(true);
  (optionCL == 2 ? RBEnrCouleur : optionCL == 1 ? RBEnrNiveauxGris : RBEnrMonochrome)->setChecked(true);
  // Checking the button above does not reach couleurChoisie while bloqueChange is set, so the
  // state of this button has to be set here too: enabled for option 2, colour, and disabled for
  // the others.
  BEnrChangerCouleurs->setEnabled(optionCL == 2);
  bloqueChange = avant;
}

// The scale is read from the slider while the size is handed in, so the slider must already have
// its new value when this is called.
void TFicheOscillo_QL7_enregistrerI::champsTaille(int larEnrOsc, int hauEnrOsc) {
  EditEchelle->setText(QString::number(TBEnrEchelle->value()));
  EditEnrLar->setText(QString::number(larEnrOsc));
  EditEnrHau->setText(QString::number(hauEnrOsc));
}

// The host is told after show, so it can count on the window being visible; showEvent has by then
// asked for the focus on the title box.
void TFicheOscillo_QL7_enregistrerI::montrer(QPoint position) {
  move(position);
  show();
  raise();
  hote_.fenetreMontree();
}

// The caption is set last because prepareImage, through MAJTextes, writes the window title from
// entry 583.
void TFicheOscillo_QL7_enregistrerI::prepare() {
  prepareImage(hote_.modeGeneralImage(), hote_.optionCLImage());
  setCaption(TextesUI[471]);
}

void TFicheOscillo_QL7_enregistrerI::auPremierPlan() {
  raise();
  repaint();
}

// Lends the composition and colour panels to another widget. Their signals and event filters stay
// connected to this window, so its handlers go on serving them there. While lent they are Qt
// children of that widget and would be deleted with it, so reprendPanneaux has to run before it is
// destroyed.
void TFicheOscillo_QL7_enregistrerI::pretePanneaux(QWidget* hote, QPoint composition, QPoint couleurs) {
  if (hote == nullptr) return;
  PanelEnrComposition_->setParent(hote);
  PanelEnrComposition_->move(composition);
  // setParent hides a widget, so each panel has to be shown again after its move to a new parent.
  PanelEnrComposition_->show();
  PanelEnrCouleurs_->setParent(hote);
  PanelEnrCouleurs_->move(couleurs);
  PanelEnrCouleurs_->show();
  // The page has no monochrome choice; couleurChoisie also ignores this button in the print
  // sub-mode.
  RBEnrMonochrome->setVisible(false);
  // The contexts of the lent controls are 200 higher, for example 1003 becomes 1203. The table in
  // reprendPanneaux has to name the same controls, or one of them would keep its page context
  // afterwards.
  const std::pair<QObject*, int> aides[] = {{PanelEnrComposition_, 1201}, {PanelEnrTitre, 1202}, {CBEnrAffCadre, 1203},
                                            {CBEnrCentrage, 1204},        {PanelEnrSensibilites, 1205},
                                            {CLBEnrLegendes, 1206},       {PanelEnrCouleurs_, 1210},
                                            {BEnrChangerCouleurs, 1211}};
  for (const auto& [o, contexte] : aides) Aide(o, contexte);
  pretes_ = true;
}

// Undoes pretePanneaux: parent, place, monochrome button and help contexts. It does nothing when
// the panels are at home, so prepareImage can call it every time.
void TFicheOscillo_QL7_enregistrerI::reprendPanneaux() {
  if (!pretes_) return;
  PanelEnrComposition_->setParent(this);
  PanelEnrComposition_->move(placeComposition_);
  PanelEnrComposition_->show();
  PanelEnrCouleurs_->setParent(this);
  PanelEnrCouleurs_->move(placeCouleurs_);
  PanelEnrCouleurs_->show();
  RBEnrMonochrome->setVisible(true);
  const std::pair<QObject*, int> aides[] = {{PanelEnrComposition_, 1001}, {PanelEnrTitre, 1002}, {CBEnrAffCadre, 1003},
                                            {CBEnrCentrage, 1004},        {PanelEnrSensibilites, 1005},
                                            {CLBEnrLegendes, 1006},       {PanelEnrCouleurs_, 1010},
                                            {BEnrChangerCouleurs, 1011}};
  for (const auto& [o, contexte] : aides) Aide(o, contexte);
  pretes_ = false;
}

// ---- Handlers -----------------------------------------------------------------------------------

void TFicheOscillo_QL7_enregistrerI::redessineApercu() {
  // Handlers can run while a preview is being drawn. Starting a second drawing inside the first is
  // avoided by leaving a request in the flag.
  if (drapeaux_.apercuEnCours) {
    drapeaux_.redessinerApercu = true;
    return;
  }
  // Image and print each have their own drawing. In any other sub-mode, or while a page is
  // printing, nothing is drawn.
  const int sousMode = hote_.sousMode();
  if (sousMode == meImage) hote_.dessineApercuEnrGlobal();
  else if (sousMode == meImpression && !hote_.impressionEnCours()) hote_.dessineApercuImpGlobal();
}

void TFicheOscillo_QL7_enregistrerI::rafraichitTout() {
  if (drapeaux_.apercuEnCours) {
    drapeaux_.redessinerApercu = true;
    return;
  }
  // Closing the window leaves this stop request set. It is cleared before the new drawing, which
  // would otherwise begin with an old order to stop.
  drapeaux_.abandonApercu = false;
  redessineApercu();
}

// The quick answer while a slider moves: the size is computed and shown without drawing the image,
// which waits for the release in TBEnrEchOnMouseUp.
void TFicheOscillo_QL7_enregistrerI::tailleDirecte() {
  EditEchelle->setText(QString::number(TBEnrEchelle->value()));
  const TTailleImage t = hote_.PrepareTaille();
  EditEnrLar->setText(QStringLiteral("  ") + QString::number(t.larEnrOsc));
  EditEnrHau->setText(QStringLiteral("  ") + QString::number(t.hauEnrOsc));
  hote_.message(MessageApercuReduit(t.coRedEnrOsc, t.larDApEnr, t.larEnrOsc));
  // repaint draws at once, whereas update would wait for the event loop and let the numbers lag
  // behind the slider.
  for (QWidget* w : {static_cast<QWidget*>(EditEchelle), static_cast<QWidget*>(EditEnrLar),
                     static_cast<QWidget*>(EditEnrHau)})
    w->repaint();
}

// Turns the button into the option number, 2 for colour, 1 for grey and 0 for monochrome, stores
// it for the current sub-mode and redraws. In the print sub-mode, grey gives
// setOptionCL(meImpression, 1), while monochrome returns before anything is stored.
void TFicheOscillo_QL7_enregistrerI::couleurChoisie(QRadioButton* bouton) {
  const int sousMode = hote_.sousMode();
  // The print sub-mode keeps the image preview blocked: there the printed page's block counts.
  if (sousMode == meImpression ? hote_.bloqueDessineApercuImpOsc() : hote_.bloqueDessineApercuEnrOsc()) return;
  int optionCL = 0;
  if (bouton == RBEnrCouleur) optionCL = 2;
  else if (bouton == RBEnrNiveauxGris) optionCL = 1;
  else if (sousMode == meImpression) return;  // no monochrome page
  // Image and page keep separate options, so a choice made for the page leaves the image's alone;
  // every sub-mode other than print counts as image.
  hote_.setOptionCL(sousMode == meImpression ? meImpression : meImage, optionCL);
  BEnrChangerCouleurs->setEnabled(optionCL == 2);
  rafraichitTout();
}

// The height is held twice, in the font and in the host's separate fz value. fz is copied into the
// font before the dialog so that it opens with the current size, and both are written after a
// choice. If the host lacks either one, nothing happens.
void TFicheOscillo_QL7_enregistrerI::police() {
  platform::TFont* font = hote_.fontEnrOscX();
  int* fz = hote_.fzEnrOsc();
  if (font == nullptr || fz == nullptr) return;
  font->Height = *fz;
  hote_.normaliseFenetresDessus();
  if (const std::optional<platform::TFont> choisie = hote_.dialoguePolice(*font)) {
    *font = *choisie;
    *fz = choisie->Height;
    font->Height = *fz;
    // The title field shows the chosen family and styles but keeps its own size, since a large
    // title would not fit its 24 pixels of height.
    QFont f = EditEnrTitreX->font();
    f.setFamily(choisie->Name);
    f.setBold(choisie->Style.Bold);
    f.setItalic(choisie->Style.Italic);
    f.setUnderline(choisie->Style.Underline);
    f.setStrikeOut(choisie->Style.StrikeOut);
    EditEnrTitreX->setFont(f);
    rafraichitTout();
  }
  // Stands after the if so that it also runs when the dialog is cancelled; each call to
  // normaliseFenetresDessus above needs this counterpart.
  hote_.restaureFenetresDessus();
}

// textChanged also fires for setText, so the block keeps a default title from redrawing the
// preview. The earlier value is restored, which lets a caller that already holds the block use
// this method.
void TFicheOscillo_QL7_enregistrerI::TitreParDefaut(int numero) {
  const bool bloque = std::exchange(bloqueChange, true);
  EditEnrTitreX->setText(TitreOscillogramme(numero));
  bloqueChange = bloque;
}

// The common handler of the simple controls. The sender decides how much is redone: the title
// alone for its text or alignment, the whole preview for boxes and thickness, only the size fields
// for a slider on the move.
void TFicheOscillo_QL7_enregistrerI::EditEnrTitreXChange(QObject* s) {
  if (bloqueChange) return;
  if (s == EditEnrTitreX || s == RGEnrAlignementTitre) {
    if (hote_.sousMode() == meImage) hote_.titreApercuEnr();
    else if (hote_.sousMode() == meImpression) hote_.titreApercuImp();
  } else if (s == CBEnrAffTitre || s == CBEnrAffCadre || s == CBEnrCentrage || s == RGEnrEpaisseur) {
    rafraichitTout();
  } else if (s == BPolice) {
    police();
  } else if (s == BEnrChangerCouleurs) {
    hote_.normaliseFenetresDessus();
    hote_.information(Formate(776));
    hote_.restaureFenetresDessus();
  } else if (s == RBEnrMonochrome || s == RBEnrNiveauxGris || s == RBEnrCouleur) {
    couleurChoisie(static_cast<QRadioButton*>(s));
  } else if (s == TBEnrEchelle || s == TBTailleOscBode) {
    // During a drawing the move is not followed; the release then updates the fields and asks for
    // the redraw.
    if (!drapeaux_.apercuEnCours) tailleDirecte();
  } else {
    repaint();
  }
}

// Serves two cases: the end of a slider move, which draws the image with the new scale, and a
// right click, which opens the help of the control. The left button on anything but a slider does
// nothing here.
void TFicheOscillo_QL7_enregistrerI::TBEnrEchOnMouseUp(QObject* s, Qt::MouseButton bouton) {
  if (bouton == Qt::LeftButton && (s == TBEnrEchelle || s == TBTailleOscBode)) {
    // The running drawing still has the old scale, so it is asked to start again, and the fields
    // are brought up to date at once.
    if (drapeaux_.apercuEnCours) {
      drapeaux_.redessinerApercu = true;
      tailleDirecte();
    } else {
      drapeaux_.abandonApercu = false;
      hote_.dessineApercuEnrGlobal();
    }
    return;
  }
  if (bouton != Qt::RightButton) return;
  const int contexte = aideDe(s);
  if (contexte < 1) return;
  hote_.prendFocus();
  hote_.aide(contexte);
}

int TFicheOscillo_QL7_enregistrerI::aideDe(QObject* controle) const {
  return controle != nullptr ? controle->property(kProprieteAide).toInt() : 0;
}

// A click on the text of a sensitivity row, outside its box, redraws the preview without changing
// the tick. Legend lists and rows without effect cause no redraw.
void TFicheOscillo_QL7_enregistrerI::CLBEnrSensClick(QListWidget* liste, QListWidgetItem* item) {
  // A tick already served this click.
  if (liste->property("cocheServie").toBool()) {
    liste->setProperty("cocheServie", false);
    return;
  }
  if (bloqueChange || (liste != CLBEnrSensBalX && liste != CLBEnrSensSpectreX)) return;
  // Read before the selection is cleared, and a null item counts as inactive.
  const bool actif = item != nullptr && item->data(kRoleActif).toBool();
  liste->clearSelection();
  if (actif) rafraichitTout();
}

// Carries a tick from the widget to the host's list and then refreshes what depends on it. A
// sensitivity needs the whole preview again, a legend only a quick refresh.
void TFicheOscillo_QL7_enregistrerI::CLBEnrSensBalXClickCheck(QListWidget* liste, QListWidgetItem* item) {
  if (bloqueChange || item == nullptr) return;
  std::vector<TElementListe>* l = elements(liste);
  const int i = liste->row(item);
  const bool actif = item->data(kRoleActif).toBool();
  const bool coche = item->checkState() == Qt::Checked;
  // Tells CLBEnrSensClick, which receives the same mouse click afterwards, that the work is done.
  // The mark is kept on the list itself, so the lists do not disturb each other.
  liste->setProperty("cocheServie", true);
  if (!actif) {
    // A disabled item keeps its tick: only the selection changes.
    bloqueChange = true;
    // The widget has already changed the tick, so the old one is put back from the host's data, or
    // cleared if the row has no data. This emits itemChanged again, and the block stops it from
    // coming back here.
    item->setCheckState(l != nullptr && i >= 0 && static_cast<std::size_t>(i) < l->size() &&
                                (*l)[static_cast<std::size_t>(i)].coche
                            ? Qt::Checked
                            : Qt::Unchecked);
    bloqueChange = false;
    liste->clearSelection();
    return;
  }
  // The data must be written before any redraw, since Options and with it the drawing read the
  // ticks from the host's list and not from the widget.
  if (l != nullptr && i >= 0 && static_cast<std::size_t>(i) < l->size()) (*l)[static_cast<std::size_t>(i)].coche = coche;
  if (drapeaux_.apercuEnCours) drapeaux_.redessinerApercu = true;
  bool rafraichir = false;
  if (liste == CLBEnrSensBalX || liste == CLBEnrSensSpectreX) {
    rafraichir = true;
    liste->clearSelection();
  } else {
    hote_.MAJLD();
    if (!drapeaux_.apercuEnCours) {
      // The host's legend number goes with a tick just set; -1 stands for a tick removed.
      const int legende = coche ? hote_.premiereLegende() : -1;
      if (hote_.sousMode() == meImage) hote_.MAJIGrapheEEnrOsc(legende);
      else if (hote_.sousMode() == meImpression) hote_.MAJIGrapheEImpOsc(legende);
    }
  }
  hote_.repeintMesures();
  if (!rafraichir) return;
  if (drapeaux_.apercuEnCours) drapeaux_.redessinerApercu = true;
  else redessineApercu();
}

// Each button clears bloqueHide, so that the hiding that follows is reported to the host by
// hideEvent. Copying leaves the window open, while closing and saving hide it.
void TFicheOscillo_QL7_enregistrerI::BEnrEnregistrerClick(QObject* s) {
  if (s == BEnrFermer) {
    bloqueHide = false;
    drapeaux_.abandonApercu = true;
    // A running preview sees the stop before the window goes.
    platform::ProcessMessages();
    hide();
  } else if (s == BEnrEnregistrer) {
    hote_.EnregistrerImage();
    repaint();
    bloqueHide = false;
    hide();
  } else if (s == BEnrPressePapiers) {
    hote_.prendFocus();
    hote_.restaureFenetresDessus();
    hote_.CopiePressePapiers();
    bloqueHide = false;
  }
}

void TFicheOscillo_QL7_enregistrerI::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CBEnrAffTitre->setFocus();
}

void TFicheOscillo_QL7_enregistrerI::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, for example when the window is minimised, and
  // is not a closing. bloqueHide covers hiding by the program that the host must not be told
  // about.
  if (event->spontaneous() || bloqueHide) return;
  // Hidden by its user in any way: a preview being drawn stops, so it does not draw over the
  // table's graph.
  if (drapeaux_.apercuEnCours) drapeaux_.abandonApercu = true;
  hote_.fenetreCachee();
}

// The title bar's close button passes here. Clearing bloqueHide first makes the hide that follows
// reach the host just as with the close button of the window.
void TFicheOscillo_QL7_enregistrerI::closeEvent(QCloseEvent* event) {
  bloqueHide = false;
  QWidget::closeEvent(event);
}

// Watches the controls without consuming their events: the base class returns false, so the
// control still handles the release itself.
bool TFicheOscillo_QL7_enregistrerI::eventFilter(QObject* objet, QEvent* evenement) {
  const bool piste = objet == TBEnrEchelle || objet == TBTailleOscBode;
  if (evenement->type() == QEvent::MouseButtonRelease) {
    // By the time of the release a slider's value has already followed the drag, since Qt sliders
    // track by default, so the handler reads the final value.
    TBEnrEchOnMouseUp(objet, static_cast<QMouseEvent*>(evenement)->button());
  } else if (evenement->type() == QEvent::KeyRelease && piste && !static_cast<QKeyEvent*>(evenement)->isAutoRepeat()) {
    // A move by keyboard ends like one by mouse, so the arrow keys also lead to a drawing.
    // Automatic repeats are left out above, so a key held down draws once, when it is let go.
    TBEnrEchOnMouseUp(objet, Qt::LeftButton);
  }
  return QWidget::eventFilter(objet, evenement);
}
