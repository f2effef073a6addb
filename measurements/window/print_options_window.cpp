/*
 * Builds the print-options window in code and turns changes of its controls into page settings,
 * option values or a new preview. FormCreate makes the widgets, connects them to
 * EditImpTitreChange, then loads the printers, texts and starting values; bloqueChange silences
 * that handler while code rather than the user moves a control. The handler writes to the host's
 * page layout, to the options and to the printer provider, then calls redessine, except for the
 * track bars, whose redraw waits for the mouse release seen by eventFilter. Hiding the window ends
 * in FormHide, which tells the host unless bloqueHide is set.
 */
#include "measurements/window/print_options_window.h"

#include <QHideEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/text_template.h"
#include "measurements/window/image_saving_window.h"
#include "platform/numerics.h"

namespace {

// The size without lent panels: accueillePanneaux places them from this width on and keeps at
// least this height.
constexpr int kLargeurImprimerX = 433, kHauteurImprimerX = 540;

// The Tags of the scale buttons.
constexpr int kTag5mm = 20, kTag10mm = 21, kTag20mm = 22, kTagAdaptee = 23;

// The line break is handed to the catalogue text as its template argument, so a hint can run over
// several lines.
QString FormateHintImp(int entree) { return FormateTexte(TextesUI[entree], {QStringLiteral("\r\n")}); }

// The rectangle is relative to the parent, so a control inside a group box counts from that box's
// corner. The parent owns the widget and deletes it.
template <typename T>
T* CreeOptionImp(QWidget* parent, const char* nom, QRect ou) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(nom));
  w->setGeometry(ou);
  return w;
}

// A field the user can't type in; its text is set by code. With gris, a copy of the field's own
// palette gets a grey background and is set back, so its other colours stay.
QLineEdit* ChampOptionsImp(QWidget* parent, const char* nom, QRect ou, bool gris) {
  auto* e = CreeOptionImp<QLineEdit>(parent, nom, ou);
  e->setReadOnly(true);
  if (gris) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    e->setPalette(p);
  }
  return e;
}

// QSlider holds whole numbers only, so each bar stores a multiple of its quantity (thickness x 10,
// scale x 2, percentage x 10) and the readers divide. pas spaces the tick marks; it doesn't
// restrict the values.
QSlider* BarreOptionImp(QWidget* parent, const char* nom, QRect ou, int min, int max, int pas) {
  auto* t = CreeOptionImp<QSlider>(parent, nom, ou);
  t->setOrientation(Qt::Horizontal);
  t->setRange(min, max);
  t->setTickInterval(pas);
  t->setTickPosition(QSlider::TicksBelow);
  return t;
}

}  // namespace

// The 'g' format drops trailing zeros: 12.50 gives 12.5 and 100.0 gives 100. From 1000 on, 3
// digits would switch to exponent form; the track bars end well below that, at 100 %, 50 mm/div
// and 2 mm.
QString TexteChampImpression(double valeur, const QLocale& locale) { return locale.toString(valeur, 'g', 3); }

// The host is already questioned during creation (thickness, page layout, job in progress), so it
// must be able to answer before this constructor returns.
TFicheOscillo_QL7_ImprimerX::TFicheOscillo_QL7_ImprimerX(THoteImprimerX& hote, TFournisseurImprimante& fournisseur,
                                                         TParametresImprimante& parametres, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      hote_(hote),
      fournisseur_(fournisseur),
      parametres_(parametres) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_ImprimerX"));
  FormCreate();
}

void TFicheOscillo_QL7_ImprimerX::FormCreate() {
  // 1. Invisible, changes blocked, the window's colour and its fixed size.
  setVisible(false);
  // Stays set until the widgets, the Tags and the connections exist, so that no half-built state
  // reaches the handler.
  bloqueChange = true;
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(241, 247, 255));
  setPalette(fond);
  setFixedSize(kLargeurImprimerX, kHauteurImprimerX);

  PanelImpDim = CreeOptionImp<QFrame>(this, "PanelImpDim", {4, 4, 425, 24});
  LDimEchImp = CreeOptionImp<QLabel>(PanelImpDim, "LDimEchImp", {8, 2, 400, 20});
  GBEpaisseurCourbes = CreeOptionImp<QGroupBox>(this, "GBEpaisseurCourbes", {4, 30, 425, 56});
  TBEpCourbes = BarreOptionImp(GBEpaisseurCourbes, "TBEpCourbes", {8, 20, 300, 28}, 1, 20, 1);
  EditEpCourbes = ChampOptionsImp(GBEpaisseurCourbes, "EditEpCourbes", {316, 22, 100, 22}, false);
  GBImpEchOsc = CreeOptionImp<QGroupBox>(this, "GBImpEchOsc", {4, 90, 425, 90});
  BEch5mmpDiv = CreeOptionImp<QPushButton>(GBImpEchOsc, "BEch5mmpDiv", {8, 20, 80, 26});
  BEch10mmpDiv = CreeOptionImp<QPushButton>(GBImpEchOsc, "BEch10mmpDiv", {92, 20, 80, 26});
  BEch20mmpDiv = CreeOptionImp<QPushButton>(GBImpEchOsc, "BEch20mmpDiv", {176, 20, 80, 26});
  BEchImpAdPage = CreeOptionImp<QPushButton>(GBImpEchOsc, "BEchImpAdPage", {260, 20, 156, 26});
  BEch5mmpDiv->setText(QStringLiteral("5 mm/div"));
  BEch10mmpDiv->setText(QStringLiteral("10 mm/div"));
  BEch20mmpDiv->setText(QStringLiteral("20 mm/div"));
  TBEchImp = BarreOptionImp(GBImpEchOsc, "TBEchImp", {8, 54, 300, 28}, 10, 100, 5);
  EditEchImp = ChampOptionsImp(GBImpEchOsc, "EditEchImp", {316, 56, 100, 22}, false);
  // Same rectangle as GBImpEchOsc: the two groups take each other's place, and prepare shows one
  // of them according to the mode.
  GBImpDimBode = CreeOptionImp<QGroupBox>(this, "GBImpDimBode", {4, 90, 425, 90});
  TBImpBodeTaille = BarreOptionImp(GBImpDimBode, "TBImpBodeTaille", {8, 30, 300, 28}, 250, 1000, 50);
  EditTailleImpBode = ChampOptionsImp(GBImpDimBode, "EditTailleImpBode", {316, 32, 100, 22}, false);
  GBImpDimBode->hide();
  GBImpDim = CreeOptionImp<QGroupBox>(this, "GBImpDim", {4, 184, 210, 84});
  LLarImp = CreeOptionImp<QLabel>(GBImpDim, "LLarImp", {8, 22, 100, 20});
  LHauImp = CreeOptionImp<QLabel>(GBImpDim, "LHauImp", {8, 52, 100, 20});
  EditImpLargeur = ChampOptionsImp(GBImpDim, "EditImpLargeur", {112, 20, 90, 22}, true);
  EditImpHauteur = ChampOptionsImp(GBImpDim, "EditImpHauteur", {112, 50, 90, 22}, true);
  GBImpPosition = CreeOptionImp<QGroupBox>(this, "GBImpPosition", {218, 184, 211, 136});
  LDBordSupImp = CreeOptionImp<QLabel>(GBImpPosition, "LDBordSupImp", {8, 16, 195, 32});
  EditImpMargeGau = ChampOptionsImp(GBImpPosition, "EditImpMargeGau", {8, 48, 90, 22}, true);
  LDBordInfImp = CreeOptionImp<QLabel>(GBImpPosition, "LDBordInfImp", {8, 74, 195, 32});
  EditImpMargeSup = ChampOptionsImp(GBImpPosition, "EditImpMargeSup", {8, 106, 90, 22}, true);
  LDBordSupImp->setWordWrap(true);
  LDBordInfImp->setWordWrap(true);
  CBImpCentrer = CreeOptionImp<QCheckBox>(this, "CBImpCentrer", {8, 276, 200, 22});
  PanelImpPapier = CreeOptionImp<QFrame>(this, "PanelImpPapier", {4, 322, 425, 60});
  LImpPapier = CreeOptionImp<QLabel>(PanelImpPapier, "LImpPapier", {8, 4, 300, 20});
  RBImpPortrait = CreeOptionImp<QRadioButton>(PanelImpPapier, "RBImpPortrait", {8, 30, 150, 22});
  RBImpPaysage = CreeOptionImp<QRadioButton>(PanelImpPapier, "RBImpPaysage", {170, 30, 150, 22});
  PanelImpression = CreeOptionImp<QFrame>(this, "PanelImpression", {4, 386, 425, 100});
  LImpression = CreeOptionImp<QLabel>(PanelImpression, "LImpression", {8, 4, 300, 20});
  LImpImprimante = CreeOptionImp<QLabel>(PanelImpression, "LImpImprimante", {8, 30, 150, 20});
  CBImpImprimantes = CreeOptionImp<QComboBox>(PanelImpression, "CBImpImprimantes", {160, 28, 256, 24});
  LImpNbCopies = CreeOptionImp<QLabel>(PanelImpression, "LImpNbCopies", {8, 66, 150, 20});
  UDImpNbCopies = CreeOptionImp<QSpinBox>(PanelImpression, "EditImpNbCopies", {160, 64, 70, 24});
  UDImpNbCopies->setRange(1, 5);
  UDImpNbCopies->setValue(1);
  // The spin box's inner edit refuses typing while its arrows still step, so the count stays
  // within 1 to 5.
  if (QLineEdit* texte = UDImpNbCopies->findChild<QLineEdit*>()) texte->setReadOnly(true);
  BImpImprimer = CreeOptionImp<QPushButton>(this, "BImpImprimer", {120, 502, 140, 30});
  BImpFermer = CreeOptionImp<QPushButton>(this, "BImpFermer", {280, 502, 140, 30});
  // Only the buttons' Tags go in here; the labels join the same map below with much larger values,
  // and the widget's class tells the two uses apart.
  tags_ = {{BEch5mmpDiv, kTag5mm}, {BEch10mmpDiv, kTag10mm}, {BEch20mmpDiv, kTag20mm}, {BEchImpAdPage, kTagAdaptee}};

  // Binds the sender to the handler and drops the signal's own argument; the handler reads the
  // control's state itself.
  auto change = [this](QObject* o) { return [this, o] { EditImpTitreChange(o); }; };
  // Choosing one radio button also unchecks the other, and both emit toggled. Passing on only the
  // checked one gives one handler call, hence one redraw, per choice.
  connect(RBImpPortrait, &QRadioButton::toggled, this, [this](bool coche) {
    if (coche) EditImpTitreChange(RBImpPortrait);
  });
  connect(RBImpPaysage, &QRadioButton::toggled, this, [this](bool coche) {
    if (coche) EditImpTitreChange(RBImpPaysage);
  });
  for (QSlider* t : {TBEpCourbes, TBEchImp, TBImpBodeTaille}) connect(t, &QSlider::valueChanged, this, change(t));
  for (QPushButton* b : {BEch5mmpDiv, BEch10mmpDiv, BEch20mmpDiv, BEchImpAdPage})
    connect(b, &QPushButton::clicked, this, change(b));
  connect(CBImpCentrer, &QCheckBox::toggled, this, change(CBImpCentrer));
  connect(CBImpImprimantes, &QComboBox::currentIndexChanged, this, change(CBImpImprimantes));
  // The handler has no branch for the copies: the count is read through nbCopies when it is
  // needed.
  connect(UDImpNbCopies, &QSpinBox::valueChanged, this, change(UDImpNbCopies));
  connect(BImpImprimer, &QPushButton::clicked, this, [this] { BImpImprimerClick(BImpImprimer); });
  connect(BImpFermer, &QPushButton::clicked, this, [this] { BImpImprimerClick(BImpFermer); });

  // 2. Portrait; from here on the creation's changes fill the read-only fields.
  RBImpPortrait->setChecked(true);
  bloqueChange = false;
  // 3. The printers, the current one selected.
  {
    const QStringList noms = fournisseur_.imprimantes();
    const QString courante = fournisseur_.imprimanteCourante();
    // Adding items to an empty combo box selects the first one. Unblocked, that would switch the
    // provider to the first printer; this is also why the current one is read beforehand. A
    // current printer absent from the list gives index -1, so nothing is selected.
    bloqueChange = true;
    CBImpImprimantes->addItems(noms);
    CBImpImprimantes->setCurrentIndex(static_cast<int>(noms.indexOf(courante)));
    bloqueChange = false;
  }
  // 4. The Bode and impedance size.
  TBImpBodeTaille->setValue(1000);
  MAJTailleBode();
  // 5. Texts.
  MAJTextes();
  // 6. Help contexts, label Tags and the mouse-up handler.
  const std::pair<std::vector<QObject*>, int> aides[] = {
      {{PanelImpDim, LDimEchImp}, 1219},
      {{GBEpaisseurCourbes, EditEpCourbes, TBEpCourbes}, 1209},
      {{GBImpEchOsc, BEch5mmpDiv, BEch10mmpDiv, BEch20mmpDiv, BEchImpAdPage, EditEchImp, TBEchImp}, 1207},
      {{GBImpDim, EditImpLargeur, EditImpHauteur, LLarImp, LHauImp}, 1208},
      {{GBImpPosition, EditImpMargeGau, EditImpMargeSup, LDBordSupImp, LDBordInfImp}, 1230},
      {{CBImpCentrer}, 1231},
      {{PanelImpPapier, RBImpPortrait, RBImpPaysage, PanelImpression, CBImpImprimantes, UDImpNbCopies, LImpPapier,
        LImpression, LImpImprimante, LImpNbCopies},
       1232},
      {{BImpImprimer}, 1233},
      {{GBImpDimBode, EditTailleImpBode, TBImpBodeTaille}, 0},
  };
  // A label carries its help context times 10000 in tags_ (1219 becomes 12190000), the other
  // controls carry it as it is in contextes_. The table also decides who gets the event filter:
  // the Bode size group has context 0, hence no help, but must be listed for its track bar to
  // redraw on release.
  for (const auto& [controles, contexte] : aides) {
    for (QObject* o : controles) {
      if (qobject_cast<QLabel*>(o) != nullptr)
        tags_[o] = contexte * 10000;
      else
        contextes_[o] = contexte;
      o->installEventFilter(this);
    }
  }
  // 7. The track bars show the measurement window's thickness and scale.
  TBEpCourbes->setValue(platform::Round32(static_cast<double>(hote_.EpCourbes()) * 10));
  // Two steps per mm/div: 12.5 gives position 25. Changes are open here, so a moved bar writes its
  // value back to the page through the handler and clears ajustePage.
  TBEchImp->setValue(platform::Trunc32(static_cast<double>(hote_.pageImpression().echImmPD) * 2));
  // setValue emits nothing when the position doesn't change: a thickness of 0.1 mm is position 1,
  // where the bar already stands. These direct calls fill the fields in that case too.
  MAJEpaisseur();
  MAJEchelle();
}

// Sets texts only and touches no value, so it can be called again at any time after the controls
// exist.
void TFicheOscillo_QL7_ImprimerX::MAJTextes() {
  setWindowTitle(TextesUI[642]);
  LDimEchImp->setText(TextesUI[626]);
  GBEpaisseurCourbes->setTitle(TextesUI[627]);
  TBEpCourbes->setToolTip(FormateHintImp(610));
  GBImpEchOsc->setTitle(TextesUI[628]);
  GBImpDimBode->setTitle(TexteAnnexe(TAnnexe::DimensionsPageBode));
  BEch5mmpDiv->setToolTip(FormateHintImp(611));
  BEch10mmpDiv->setToolTip(FormateHintImp(612));
  BEch20mmpDiv->setToolTip(FormateHintImp(613));
  BEchImpAdPage->setText(TextesUI[629]);
  BEchImpAdPage->setToolTip(FormateHintImp(614));
  TBEchImp->setToolTip(FormateHintImp(615));
  TBImpBodeTaille->setToolTip(FormateHintImp(778));
  GBImpDim->setTitle(TextesUI[598]);
  LLarImp->setText(TextesUI[630]);
  LHauImp->setText(TextesUI[631]);
  EditImpLargeur->setToolTip(FormateHintImp(616));
  EditImpHauteur->setToolTip(FormateHintImp(617));
  GBImpPosition->setTitle(TextesUI[632]);
  LDBordSupImp->setText(TextesUI[633]);
  LDBordInfImp->setText(TextesUI[634]);
  EditImpMargeGau->setToolTip(FormateHintImp(618));
  EditImpMargeSup->setToolTip(FormateHintImp(619));
  CBImpCentrer->setText(TextesUI[635]);
  CBImpCentrer->setToolTip(FormateHintImp(620));
  LImpPapier->setText(TextesUI[636]);
  RBImpPortrait->setText(TextesUI[637]);
  RBImpPortrait->setToolTip(TextesUI[621]);
  RBImpPaysage->setText(TextesUI[638]);
  RBImpPaysage->setToolTip(TextesUI[622]);
  LImpression->setText(TextesUI[639]);
  LImpImprimante->setText(TextesUI[640]);
  CBImpImprimantes->setToolTip(TextesUI[623]);
  LImpNbCopies->setText(TextesUI[641]);
  UDImpNbCopies->setToolTip(FormateHintImp(624));
  BImpImprimer->setText(TextesUI[642]);
  BImpImprimer->setToolTip(TextesUI[625]);
  BImpFermer->setText(TextesUI[281]);
}

// Must follow the provider's choice of printer and precede redessine, which tests the result read
// here.
void TFicheOscillo_QL7_ImprimerX::MAJImprimante() {
  LectureParametresImprimante(parametres_, fournisseur_);
  BImpImprimer->setEnabled(parametres_.impressionPossible());
}

void TFicheOscillo_QL7_ImprimerX::MAJEpaisseur() {
  EditEpCourbes->setText(TexteChampImpression(TBEpCourbes->value() / 10.0, locale) + QStringLiteral(" mm"));
}

// The field shows the page's scale, not the bar's position, so echImmPD must be up to date before
// the call. Both the position and the text are copied to options, from which MontreEchelle can
// restore them.
void TFicheOscillo_QL7_ImprimerX::MAJEchelle() {
  options.TBEchImp = TBEchImp->value();
  EditEchImp->setText(TexteChampImpression(static_cast<double>(hote_.pageImpression().echImmPD), locale) +
                      QStringLiteral(" mm/div"));
  options.EditEchImp = EditEchImp->text();
}

// The bar counts tenths of a percent: 250 shows as 25% and 1000 as 100%.
void TFicheOscillo_QL7_ImprimerX::MAJTailleBode() {
  options.TBImpBodeTaille = TBImpBodeTaille->value();
  EditTailleImpBode->setText(TexteChampImpression(TBImpBodeTaille->value() / 10.0, locale) + QStringLiteral("%"));
}

// Without the block, moving the bar would run the handler, which would clear ajustePage and
// replace the fitted scale by the bar's half-millimetre step. The earlier state of bloqueChange is
// put back, so a caller that had already blocked changes stays blocked.
void TFicheOscillo_QL7_ImprimerX::MontreEchelle() {
  const bool avant = bloqueChange;
  bloqueChange = true;
  TBEchImp->setValue(options.TBEchImp);
  EditEchImp->setText(options.EditEchImp);
  bloqueChange = avant;
}

void TFicheOscillo_QL7_ImprimerX::redessine() {
  // No preview of a page whose printer could not be read.
  if (!parametres_.impressionPossible()) return;
  // A running preview is only asked to restart; a second drawing isn't started inside the first.
  if (hote_.apercuEnCours()) {
    hote_.redessinerApercu();
    return;
  }
  // Clears the request to abandon that Fermer may have left, before a new drawing starts.
  hote_.abandonApercu(false);
  hote_.dessineApercuImpGlobalOsc1();
}

void TFicheOscillo_QL7_ImprimerX::EditImpTitreChange(QObject* Sender) {
  // Both conditions drop the change altogether: nothing is queued, and the control keeps its new
  // position.
  if (bloqueChange || hote_.impressionEnCours()) return;
  TMiseEnPage& page = hote_.pageImpression();
  if (Sender == RBImpPortrait || Sender == RBImpPaysage) {
    options.RBImpPortrait = RBImpPortrait->isChecked();
    options.RBImpPaysage = RBImpPaysage->isChecked();
    redessine();
  } else if (Sender == TBEchImp) {
    // Moving the bar by hand ends the fit to the page. No redraw here: it comes with the release
    // of the left button, so moves by keyboard update the scale and its field only.
    page.ajustePage = false;
    page.echImmPD = static_cast<float>(TBEchImp->value()) / 2;
    MAJEchelle();
  } else if (Sender == TBImpBodeTaille) {
    MAJTailleBode();
  } else if (Sender == TBEpCourbes) {
    hote_.EpCourbes() = static_cast<float>(TBEpCourbes->value()) / 10;
    // The class test keeps out the labels, which share the map. Each scale button first ends the
    // fit; only BEchImpAdPage sets it again.
    MAJEpaisseur();
  } else if (const auto tag = tags_.find(Sender); tag != tags_.end() && qobject_cast<QPushButton*>(Sender) != nullptr) {
    page.ajustePage = false;
    if (tag->second >= kTag5mm && tag->second <= kTag20mm) {
      // Indexed by the Tag's distance from kTag5mm, so the three Tags must stay consecutive and in
      // this order: 21 - 20 = 1 gives 10 mm/div.
      const float echelles[] = {5, 10, 20};
      page.echImmPD = echelles[tag->second - kTag5mm];
      // The bar follows the button (10 mm/div is position 20) without its own branch running.
      // Resetting to false is right because the handler is only entered unblocked.
      bloqueChange = true;
      TBEchImp->setValue(platform::Round32(static_cast<double>(page.echImmPD) * 2));
      bloqueChange = false;
      MAJEchelle();
    } else if (tag->second == kTagAdaptee) {
      page.ajustePage = true;
    }
    redessine();
  } else if (Sender == CBImpCentrer) {
    options.CBImpCentrer = CBImpCentrer->isChecked();
    redessine();
  } else if (Sender == CBImpImprimantes) {
    // The order matters: choose the printer, read its metrics, then redraw if they could be read.
    fournisseur_.choisitImprimante(CBImpImprimantes->currentText());
    MAJImprimante();
    redessine();
  }
}

void TFicheOscillo_QL7_ImprimerX::BImpImprimerClick(QObject* Sender) {
  if (Sender == BImpFermer) {
    // Cleared before hide() so that FormHide reports this hiding to the host.
    bloqueHide = false;
    hote_.abandonApercu(true);
    hide();
  } else if (Sender == BImpImprimer) {
    if (!parametres_.impressionPossible()) return;
    // An exception from the host shows its message and leaves the window open, with bloqueHide
    // untouched; a normal return hides the window.
    try {
      hote_.ImprimeOsc();
    } catch (const std::exception& e) {
      hote_.erreurImpression(QString::fromLocal8Bit(e.what()));
      return;
    }
    bloqueHide = false;
    hide();
  }
}

// Undoes the label coding: 12190000 / 10000 = 1219. The scale buttons are in tags_ too but aren't
// labels, so they fall through to contextes_. An unknown control gives 0, meaning no help.
int TFicheOscillo_QL7_ImprimerX::contexteAide(QObject* controle) const {
  if (const auto t = tags_.find(controle); t != tags_.end() && qobject_cast<QLabel*>(controle) != nullptr)
    return t->second / 10000;
  const auto c = contextes_.find(controle);
  return c != contextes_.end() ? c->second : 0;
}

void TFicheOscillo_QL7_ImprimerX::TBEpCourbesOnMouseUp(QObject* Sender, Qt::MouseButton bouton) {
  if (bouton == Qt::LeftButton) {
    // The bars' values were already taken over while they moved; this only redraws, once per drag.
    if (Sender == TBEpCourbes || Sender == TBImpBodeTaille || Sender == TBEchImp) redessine();
    return;
  }
  if (bouton != Qt::RightButton || !hote_.fichierAide()) return;
  const int sujet = contexteAide(Sender);
  if (sujet >= 1) hote_.aide(sujet);
}

// Sees the release before the control does. A left release goes on to the control, which needs it
// to finish its click or drag.
bool TFicheOscillo_QL7_ImprimerX::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() == QEvent::MouseButtonRelease) {
    const Qt::MouseButton bouton = static_cast<QMouseEvent*>(evenement)->button();
    TBEpCourbesOnMouseUp(objet, bouton);
    // The right button's help is the control's own: the release goes no further up to its panel.
    if (bouton == Qt::RightButton) return true;
  }
  return QWidget::eventFilter(objet, evenement);
}

void TFicheOscillo_QL7_ImprimerX::montrer(QPoint position) {
  move(position);
  show();
  raise();
}

void TFicheOscillo_QL7_ImprimerX::auPremierPlan() {
  raise();
  // Paints at once instead of waiting for the event loop.
  repaint();
}

void TFicheOscillo_QL7_ImprimerX::prepare() {
  const bool bodeZ = hote_.modeGeneral() >= 3;
  GBImpEchOsc->setVisible(!bodeZ);
  GBImpDimBode->setVisible(bodeZ);
  // Comes last: the host may answer by calling accueillePanneaux, which resizes this window.
  hote_.panneauxComposition();
}

void TFicheOscillo_QL7_ImprimerX::accueillePanneaux(TPanneauxImagePretes& image) {
  QWidget* composition = image.PanelEnrComposition();
  QWidget* couleurs = image.PanelEnrCouleurs();
  // Both panels or none: otherwise the window keeps its size and nothing is lent.
  if (composition == nullptr || couleurs == nullptr) return;
  // The composition panel right of the print options, the colour panel under it.
  const QPoint placeComposition(kLargeurImprimerX, 5);
  const QPoint placeCouleurs(kLargeurImprimerX, placeComposition.y() + composition->height() + 5);
  // For example, a composition panel of 200 x 150 and a colour panel of 180 x 100 put the second
  // at y = 5 + 150 + 5 = 160, and the window becomes 433 + 200 + 5 = 638 wide and max(540, 160 +
  // 100 + 5) = 540 high.
  const int largeur = kLargeurImprimerX + std::max(composition->width(), couleurs->width()) + 5;
  const int hauteur = std::max(kHauteurImprimerX, placeCouleurs.y() + couleurs->height() + 5);
  setFixedSize(largeur, hauteur);
  image.pretePanneaux(this, placeComposition, placeCouleurs);
}

void TFicheOscillo_QL7_ImprimerX::hideEvent(QHideEvent* evenement) {
  QWidget::hideEvent(evenement);
  // A spontaneous event comes from the window system, as when the window is minimised, and doesn't
  // count as closing it.
  if (!evenement->spontaneous()) FormHide();
}

void TFicheOscillo_QL7_ImprimerX::FormHide() {
  if (!bloqueHide) hote_.fenetreCachee();
}
