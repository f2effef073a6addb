#include "measurements/window/measurement_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "measurements/window/print_windows.h"
#include "measurements/window/series_table_widget.h"
#include "measurements/window/tool_bar.h"
#include "measurements/window/window_options.h"
#include "measurements/window/window_placement.h"
#include "measurements/window/window_texts.h"
#include "platform/canvas/font_mapping.h"
#include "platform/numerics.h"
#include "shell/stay_on_top.h"

using platform::Trunc32;

namespace {
const QString kCleOptionsMesures = QStringLiteral("Software\\Pelmorax");
const QString kUtilisations = QStringLiteral("Nombre d'utilisations");
const QString kOptionRegressi = QStringLiteral("Option transfert vers Regressi");
const QString kOptionExcel = QStringLiteral("Option transfert vers Excel");
const QString kOptionOOo = QStringLiteral("Option transfert vers OOo");
const QString kCheminRegressi = QStringLiteral("Chemin de REGRESSI");

void Colore(QWidget* w, platform::TColor couleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, platform::ToQColor(couleur));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}
}  // namespace

TFicheOscillo_QL7_GestionMesures::TFicheOscillo_QL7_GestionMesures(platform::SettingsStore& reglages,
                                                                   const QString& dossierDocuments,
                                                                   const QString& cheminProgramme, QWidget* parent,
                                                                   TLogicielsInstalles logicielsTrouves,
                                                                   TReglagesBarre* barre)
    : QWidget(parent),
      fichiersTemporaires(dossierDocuments),
      logiciels(std::move(logicielsTrouves)),
      barreReglages(barre != nullptr ? barre : &barrePropre),
      transfertsTableur(hoteTableur, dossierDocuments),
      reglages_(reglages) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_GestionMesures"));
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  redim.initialisationGM = true;
  setWindowOpacity(250.0 / 255.0);
  // The hints say what a button does, or why it is off, also while the window is not the active
  // one (a desktop without a window manager activates none).
  setAttribute(Qt::WA_AlwaysShowToolTips);
  // Options of the program's key, which is not created here; the values are kept as read. The
  // Regressi program is the bar's: its options file holds it unless every user controls the
  // options, when it is each user's, in this key.
  const bool regressiDesReglages = barreReglages->options.optionControleOptions == 1;
  if (reglages_.openKey(kCleOptionsMesures, false)) {
    nbUtilisations = reglages_.readInteger(kUtilisations).value_or(0);
    optionTransfertREGRESSI = reglages_.readInteger(kOptionRegressi).value_or(0);
    optionTransfertEXCEL = reglages_.readInteger(kOptionExcel).value_or(0);
    optionTransfertOOoX = reglages_.readInteger(kOptionOOo).value_or(0);
    if (regressiDesReglages) cheminsRegressi.cheminREGRESSI = reglages_.readString(kCheminRegressi).value_or(QString());
    reglages_.closeKey();
  } else if (regressiDesReglages) {
    cheminsRegressi.cheminREGRESSI.clear();
  }
  cheminsRegressi.cheminOfficielRegressi = CheminOfficielRegressi();
  etatRegressi.dossierDocuments = dossierDocuments;
  EnregistreDansRegressi(reglages_, cheminProgramme);
  fichiersTemporaires.LitListe();
  ++nbUtilisations;
  // The screens' size coefficient until curves bring the scope's: that of the scope window at its
  // base size, so that a record read from a file draws its scale texts in proportion to its
  // screen, on the graph as on the saved image and the printed page.
  for (TEcranOscillo* e : {&ecranOExp, &ecranEnrI, &ecranImpAp}) e->codivE = 1;
  dessin.couleurFond = kCouleurFenetreMesures;
  DM2.VoieAbsDo = -1;
  DM2.dernVDMAJ = -1;
  DM2.dernVMMAJ = -1;
  DM2.trame = 0;
  // The saved image starts in colour, the printed page in grey levels.
  ecranEnrI.optionCL = 2;
  ecranImpAp.optionCL = 1;

  dessin.hote = this;
  Couleurs();
  ConnecteControles();
  series = new TSeriesFenetre(*this, c.SGExp);

  // Size and place; the resize handler waits for the end of the creation.
  bloqueRedim = true;
  setMinimumSize(800, 600);
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const TPlacementFenetreMesures p = PlacementFenetreMesures(ecran->geometry().size(), ecran->availableGeometry());
    setGeometry(p.fenetre);
    codimH = p.codimH;
    codimV = p.codimV;
  }
  bloqueRedim = false;
  // The panels take their places now, so that the graph can be laid out before the first showing.
  larBtn = Trunc32(codimH * 26.0f);
  espaBtn = Trunc32(codimH * 3.0f);
  DisposeFenetre();
  c.Splitter1X->setSizes({width() - 300, 300});
  zone.redimensionnementEcran(c.PEcran->size());
  MAJControlesZoom();
  // The tool bar, its view buttons in the window's own panels.
  outils = std::make_unique<TOutilsMesures>(DM2, hotesOutils, hotesOutils, hotesOutils, c.PBoutons);
  // The file dialogs start in the Documents folder, then where the user last saved or opened.
  outils->commandes.dossierEnregistrements = outils->commandes.dossierDocuments = etatRegressi.dossierDocuments;
  outils->barre->AccueillePanneaux(c.PBBode, c.PBZ);
  outils->barre->optionModeSpectre2 = [this] { return barreReglages->options.optionModeSpectre2; };
  outils->PrepareOutils(codimH, logiciels.LO_Installee, logiciels.OO_Installee);
  PlaceBarreOutils(outils->barre);
  outils->MontreEtat();
  MAJTextes();
  FiltreMolette(this);
  redim.initialisationGM = false;
}

TFicheOscillo_QL7_GestionMesures::~TFicheOscillo_QL7_GestionMesures() {
  if (reglages_.openKey(kCleOptionsMesures, true)) {
    reglages_.writeInteger(kUtilisations, nbUtilisations);
    reglages_.writeInteger(kOptionRegressi, optionTransfertREGRESSI);
    reglages_.writeInteger(kOptionExcel, optionTransfertEXCEL);
    reglages_.writeInteger(kOptionOOo, optionTransfertOOoX);
    if (barreReglages->options.optionControleOptions == 1)
      reglages_.writeString(kCheminRegressi, cheminsRegressi.cheminREGRESSI == kCheminRegressiEchec
                                                 ? QString()
                                                 : cheminsRegressi.cheminREGRESSI);
    reglages_.closeKey();
  }
  fichiersTemporaires.Nettoie();
}

void TFicheOscillo_QL7_GestionMesures::showEvent(QShowEvent* event) {
  // A transfer whose program could not be started turned its button off; another program chosen
  // since (in the preferences, the bar's) turns it on again.
  if (outils != nullptr && cheminsRegressi.cheminREGRESSI != kCheminRegressiEchec)
    outils->barre->bouton(SBTransfertDirectREG)->setEnabled(true);
  QWidget::showEvent(event);
}

void TFicheOscillo_QL7_GestionMesures::Couleurs() {
  const platform::TColor fond = kCouleurFenetreMesures;
  Colore(this, fond);
  clFd1 = AssombritCouleur(fond, 15);
  for (QWidget* w : {c.PBoutons, c.PBXY, c.PBSpectre, c.PBBode, c.PBInfo, c.PEcran}) Colore(w, fond);
  for (QWidget* w : {c.PanelSBH, c.PanelSBV}) Colore(w, kCouleurPanneauxBarres);
  // The table's fixed cells.
  QPalette p = c.SGExp->palette();
  p.setColor(QPalette::Button, platform::ToQColor(AssombritCouleur(fond, 20)));
  p.setColor(QPalette::Base, Qt::white);
  c.SGExp->setPalette(p);
  QFont police = c.EditMessageA->font();
  police.setFamily(QStringLiteral("Arial"));
  c.EditMessageA->setFont(police);
  c.GTransfertA->setFont(police);
  QPalette g = c.GTransfertA->palette();
  g.setColor(QPalette::Highlight, platform::ToQColor(EclaircitCouleur(ecranOExp.clEcranO, 70)));
  c.GTransfertA->setPalette(g);
}

void TFicheOscillo_QL7_GestionMesures::ConnecteControles() {
  c.SBHor->setRange(zone.SBHor.Min, zone.SBHor.Max);
  c.SBVert->setRange(zone.SBVert.Min, zone.SBVert.Max);
  c.TBZoomExp->setRange(zone.TBZoomExp.Min, zone.TBZoomExp.Max);
  auto barre = [this](TSourceDefilement source) {
    return [this, source](int position) {
      zone.DeplaceBarre(source, position);
      MAJControlesZoom();
    };
  };
  QObject::connect(c.SBHor, &QScrollBar::valueChanged, this, barre(TSourceDefilement::Horizontale));
  QObject::connect(c.SBVert, &QScrollBar::valueChanged, this, barre(TSourceDefilement::Verticale));
  QObject::connect(c.TBZoomExp, &QSlider::valueChanged, this, barre(TSourceDefilement::Zoom));
  // The left button released over the track bar, like the zoom buttons, leaves the keys to the table.
  QObject::connect(c.TBZoomExp, &QSlider::sliderReleased, this, [this] { c.SGExp->setFocus(); });
  auto action = [this](TZoneGraphe::TActionZoom a) {
    return [this, a] {
      zone.AZoomHPlusExecute(a);
      c.SGExp->setFocus();
      MAJControlesZoom();
    };
  };
  QObject::connect(c.BitBtnZoomHplus, &QToolButton::clicked, this, action(TZoneGraphe::AZoomHPlus));
  QObject::connect(c.BitBtnZoomHMoins, &QToolButton::clicked, this, action(TZoneGraphe::AZoomHMoins));
  QObject::connect(c.Splitter1X, &QSplitter::splitterMoved, this, [this] {
    redim.bloqueRedimPEcran = false;
    PEcranResize();
  });
  // The spectrum's "show the signal" box: the time signal drawn with the spectrum, or not.
  QObject::connect(c.CBCourbeX, &QCheckBox::clicked, this, [this](bool coche) {
    if (outils != nullptr) outils->modesGeneraux.CBCourbeXChange(coche);
  });
  c.PEcran->installEventFilter(this);
  c.PanelSBH->installEventFilter(this);
}

void TFicheOscillo_QL7_GestionMesures::FiltreMolette(QWidget* racine) {
  for (QWidget* w : racine->findChildren<QWidget*>()) w->installEventFilter(this);
}

void TFicheOscillo_QL7_GestionMesures::PlaceBarreOutils(QWidget* barre) {
  c.PlaceBarreOutils(barre);
  if (barre != nullptr) {
    barre->installEventFilter(this);
    FiltreMolette(barre);
  }
  MAJTextes();
  placePanneauInfo();
}

void TFicheOscillo_QL7_GestionMesures::MAJTextes() {
  etatRegressi.nfRegBase = TextesUI[435];
  // The transfer buttons follow the programs found; the sheet transfer writes its file whatever
  // suite is installed.
  if (auto* calc = findChild<QWidget*>(QStringLiteral("SBTransfertOOLOCalc"))) {
    calc->setVisible(true);
    calc->setEnabled(true);
  }
  if (auto* excel = findChild<QWidget*>(QStringLiteral("SBTransfertExcel"))) excel->setEnabled(logiciels.msOfficeInstallee);
  if (auto* fenra = findChild<QWidget*>(QStringLiteral("SBTransfertFENRAPRO")))
    fenra->setEnabled(logiciels.fenra() == TEtatFenra::Utilisable);
  ::MAJTextes(this, logiciels);
  if (fenetreImage != nullptr) fenetreImage->MAJTextes();
}

void TFicheOscillo_QL7_GestionMesures::RejoindBus(const QString& dossierBus) {
  BroadCast1 = std::make_unique<TBroadCast>(nullptr, dossierBus);
  BroadCast1->Loaded();
}

void TFicheOscillo_QL7_GestionMesures::ActiveAide(bool aideDisponible) {
  if (outils != nullptr) outils->barre->bouton(SBAideExploitation)->setEnabled(aideDisponible);
}

// ---- Controls of the graph area ---------------------------------------------------------------

void TFicheOscillo_QL7_GestionMesures::MAJControlesZoom() {
  auto copie = [](QAbstractSlider* w, const TBarreDefilement& b) {
    const QSignalBlocker bloque(w);
    w->setRange(b.Min, b.Max);
    w->setSingleStep(b.SmallChange);
    w->setPageStep(b.LargeChange);
    w->setValue(b.Position);
    w->setEnabled(b.Enabled);
  };
  copie(c.SBHor, zone.SBHor);
  copie(c.SBVert, zone.SBVert);
  copie(c.TBZoomExp, zone.TBZoomExp);
  c.LZOOM->setText(zone.LZOOM);
  c.BitBtnZoomHplus->setEnabled(zone.actionZoomHPlus);
  c.BitBtnZoomHMoins->setEnabled(zone.actionZoomHMoins);
}

void TFicheOscillo_QL7_GestionMesures::DisposePEcran(bool efface) {
  const QSize p = c.PEcran->size();
  const int v = TZoneGraphe::kLargeurPanelSBV, h = TZoneGraphe::kHauteurPanelSBH;
  c.PanelSBV->setGeometry(p.width() - v, 0, v, p.height());
  c.PanelSBH->setGeometry(0, p.height() - h, p.width() - v, h);
  c.SBVert->setGeometry(4, 4, v - 8, p.height() - 4 - h);
  const bool graphe = zone.modeExpGeneral <= 1;
  const QSize image = graphe ? p - QSize(v, h) : p;
  c.iGrapheE->Dimensionne(image, platform::ToQColor(kCouleurFenetreMesures));
  // The graph panel resized by the user: the graph cleared until it is drawn again; a page's
  // preview stays as it was until then.
  if (efface && graphe) c.iGrapheE->Bitmap().fill(platform::ToQColor(kCouleurFenetreMesures));
  c.iGrapheE->move(0, 0);
  c.iGrapheE->raise();
  c.PanelSBV->setVisible(graphe);
  c.PanelSBH->setVisible(graphe);
  c.iGrapheE->update();
}

void TFicheOscillo_QL7_GestionMesures::PEcranResize() {
  if (redim.bloqueRedimPEcran) return;
  // A resize delivered late, once the panel is shown again, to the size already laid out.
  if (c.PEcran->size() == tailleEcranDisposee_) return;
  DisposePEcran(true);
  redim.PEcranResize();
}

void TFicheOscillo_QL7_GestionMesures::PanelSBHResize() {
  const TBandeZoom b = DispositionBandeZoom(c.PanelSBH->width());
  c.BitBtnZoomHplus->setGeometry(b.BitBtnZoomHplus);
  c.TBZoomExp->setGeometry(b.TBZoomExp);
  c.BitBtnZoomHMoins->setGeometry(b.BitBtnZoomHMoins);
  c.LZOOM->setGeometry(b.LZOOM);
  c.SBHor->setGeometry(b.SBHor.width() > 0 ? b.SBHor : QRect(b.SBHor.topLeft(), QSize(0, b.SBHor.height())));
}

// ---- Resize -----------------------------------------------------------------------------------

void TFicheOscillo_QL7_GestionMesures::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (bloqueRedim) return;
  codimH = static_cast<float>(width()) / kLargeurBaseMesures;
  codimV = static_cast<float>(height()) / kHauteurBaseMesures;
  larBtn = Trunc32(codimH * 26.0f);
  espaBtn = Trunc32(codimH * 3.0f);
  // The graph panel's own handler must not start over while the window sizes it.
  redim.FormResize();
  DisposeFenetre();
}

void TFicheOscillo_QL7_GestionMesures::DisposeFenetre() {
  const int hauteurBoutons = larBtn + 4 * espaBtn;
  c.PBoutons->setGeometry(0, 0, width(), hauteurBoutons);
  c.PanelEcranTab->setGeometry(0, hauteurBoutons, width(), height() - hauteurBoutons);
  c.Splitter1X->setGeometry(c.PanelEcranTab->rect());
  c.Splitter1X->refresh();
  DisposePEcran(false);
}

void TFicheOscillo_QL7_GestionMesures::SuitSousMode() {
  if (outils == nullptr) return;
  zone.modeExpGeneral = redim.modeExpGeneral = outils->sousModes.modeExpGeneral;
  // Over the table and the measures the graph follows the splitter as it is dragged; over a
  // page's preview the splitter only shows where it goes, and the preview is laid out once it is
  // let go.
  c.Splitter1X->setOpaqueResize(outils->sousModes.splitterDirect);
}

void TFicheOscillo_QL7_GestionMesures::Redispose() {
  SuitSousMode();
  Redisposition(zone.modeExpGeneral);
}

void TFicheOscillo_QL7_GestionMesures::PrepareOutils() {
  if (outils == nullptr) return;
  outils->PrepareOutils(codimH, logiciels.LO_Installee, logiciels.OO_Installee);
  placePanneauInfo();
}

void TFicheOscillo_QL7_GestionMesures::Redisposition(int modeExpGeneral) {
  zone.modeExpGeneral = modeExpGeneral;
  SuitSousMode();
  // The splitter may have been resized while hidden: its panes take their sizes now.
  c.Splitter1X->refresh();
  DisposePEcran(false);
  tailleEcranDisposee_ = c.PEcran->size();
  zone.redimensionnementEcran(tailleEcranDisposee_);
  MAJControlesZoom();
}

void TFicheOscillo_QL7_GestionMesures::MAJExtremitesGradBode() { ecranOExp.MAJExtremitesGradBode(); }

void TFicheOscillo_QL7_GestionMesures::placePanneauInfo() {
  // The panel of the stored general mode follows the tool bar; the information panel follows it.
  QWidget* mode = nullptr;
  switch (DM2.modeGeneral) {
    case mgXY: mode = c.PBXY; break;
    case mgSpectre: mode = DM2.modeSpectre2 == 0 || DM2.ModeSpectre != 1 ? c.PBSpectre : nullptr; break;
    case mgBode: mode = c.PBBode; break;
    case mgZ: mode = c.PBZ; break;
    default: break;
  }
  for (QWidget* w : {c.PBXY, c.PBSpectre, c.PBBode, c.PBZ}) w->setVisible(w == mode);
  if (mode == c.PBSpectre && DM2.modeSpectre2 == 0) {
    // The box shows whether the first spectrum's signal is drawn with it.
    const QSignalBlocker bloque(c.CBCourbeX);
    c.CBCourbeX->setChecked(!DM2.SSD_.empty() && DM2.SSD_[0]);
  }
  if (outils != nullptr) {
    c.EditMessageA->setText(outils->sousModes.EditMessageA);
    if (!outils->sousModes.Caption.isEmpty()) setWindowTitle(outils->sousModes.Caption);
  }
  const int hauteur = larBtn + 2 * espaBtn;
  int droite = 0;
  if (c.barreOutils != nullptr) {
    c.barreOutils->move(0, 0);
    droite = c.barreOutils->geometry().right() + 1 - espaBtn;
  }
  if (mode != nullptr) {
    // The Bode and impedance panels are as wide as their buttons, so that the information
    // panel keeps the rest of the strip.
    const TDispositionOutils d = DispositionPanneauxOutils(larBtn, espaBtn, codimH, 0, 0);
    const int largeur = mode == c.PBBode ? d.PBBode.width()
                        : mode == c.PBXY ? Trunc32(codimH * 260.0f)
                        : mode == c.PBZ  ? d.PBZ.width()
                                         : Trunc32(codimH * 130.0f);
    mode->setGeometry(droite + espaBtn, espaBtn, largeur, hauteur);
    droite = mode->geometry().right() + 1;
    if (mode == c.PBXY) {
      c.LVoieEnAbscisse->setGeometry(0, 0, largeur / 2, hauteur);
      c.CBVoieAbscisse->setGeometry(largeur / 2, espaBtn, largeur / 2 - espaBtn, larBtn);
    } else if (mode == c.PBSpectre) {
      c.CBCourbeX->setGeometry(espaBtn, 0, largeur - espaBtn, hauteur);
    }
  }
  c.PBInfo->setGeometry(droite + espaBtn, espaBtn, c.PBoutons->width() - droite - 2 * espaBtn, hauteur);
  // The status line, centred in its panel, in Arial of two thirds of its height; the transfers'
  // gauge takes the same font and, shown, the end of the panel beside it.
  const TDispositionInfo info = DispositionPanneauInfo(c.PBInfo->size(), espaBtn, codimH);
  c.EditMessageA->setGeometry(info.EditMessageA);
  platform::TFont police;
  police.Name = QStringLiteral("Arial");
  police.Height = info.hauteurPolice;
  const QFont qpolice = platform::ResolveFont(police);
  c.EditMessageA->setFont(qpolice);
  c.GTransfertA->setFont(qpolice);
  const int gauche = info.EditMessageA.right() + 1 + espaBtn;
  c.GTransfertA->setGeometry(gauche, info.EditMessageA.top(), std::max(0, c.PBInfo->width() - espaBtn - gauche),
                             info.EditMessageA.height());
}

void TFicheOscillo_QL7_GestionMesures::AffichePanneaux(const TPanneauxMesures& p) {
  if (c.barreOutils != nullptr) c.barreOutils->setVisible(p.PBGeneraux && p.PBMode);
  c.PBInfo->setVisible(p.PBInfo);
  c.PBoutons->setVisible(p.PBoutons);
  c.PanelEcranTab->setVisible(p.PanelEcranTab);
  c.iGrapheE->setVisible(p.iGrapheE);
}

// ---- Drawing ----------------------------------------------------------------------------------

void TFicheOscillo_QL7_GestionMesures::Dessine() {
  SuitSousMode();
  const int sousMode = zone.modeExpGeneral;
  if (sousMode <= 1) {
    QImage& bitmap = c.iGrapheE->Bitmap();
    if (bitmap.size() != c.iGrapheE->size()) c.iGrapheE->Dimensionne(c.iGrapheE->size(), platform::ToQColor(kCouleurFenetreMesures));
    dessin.PrepareParametres();
    dessin.OscilloDessine(c.iGrapheE->Bitmap());
    c.iGrapheE->repaint();
  } else if (sousMode <= 3) {
    // A reduction under way is only asked again; otherwise the sub-mode's preview is drawn.
    TDrapeauxApercu& d = DrapeauxApercu();
    if (d.apercuEnCours) {
      d.redessinerApercu = true;
      return;
    }
    d.redessinerApercu = true;
    d.abandonApercu = false;
    if (sousMode == meImage) hoteImage.dessineApercuEnrGlobal();
    else hoteImage.dessineApercuImpGlobal();
  }
}

// ---- Opening and closing ----------------------------------------------------------------------

void TFicheOscillo_QL7_GestionMesures::DimensionneEcranGraphe(int idxNbDivEcran, int nbDivHO, int nbDivSpec_h) {
  ecranOExp.dimensionnementOX(c.iGrapheE->width(), c.iGrapheE->height(), idxNbDivEcran, idxNbDivEcran);
  ecranOExp.setNbDiv_BalXY(idxNbDivEcran, nbDivHO);
  ecranOExp.setNbDiv_Spec(idxNbDivEcran, nbDivSpec_h);
  zone.redimensionnementEcran(c.PEcran->size());
}

void TFicheOscillo_QL7_GestionMesures::closeEvent(QCloseEvent* event) {
  // Marks of the series already listed.
  DM2.dernVMMAJ = DM2.nbVM - 1;
  DM2.dernVDMAJ = DM2.nbVD - 1;
  ModalResult = ResultatFermeture(DM2);
  QWidget::closeEvent(event);
}

void TFicheOscillo_QL7_GestionMesures::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A side window is a window of its own: it would stay on the screen over the scope.
  if (event->spontaneous() || outils == nullptr) return;
  if (TFenetreLaterale* fenetre = outils->sousModes.fenetre(outils->sousModes.modeExpGeneral);
      fenetre != nullptr && fenetre->visible())
    fenetre->cacher();
}

// ---- Events -----------------------------------------------------------------------------------

int TFicheOscillo_QL7_GestionMesures::SujetAideControle(const QObject* controle) const {
  if (controle == c.BitBtnZoomHplus || controle == c.BitBtnZoomHMoins) return kContexteAideZoom;
  if (controle == c.CBVoieAbscisse) return kContexteAideCBVoieAbscisse;
  if (controle == c.CBCourbeX) return kContexteAideCBCourbeX;
  return 0;
}

bool TFicheOscillo_QL7_GestionMesures::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == c.iGrapheE && SourisGraphe(evenement)) return true;
  // A right click on the zoom buttons, the abscissa list or the spectrum's check box asks for
  // their help topic, as the tool bar's buttons do.
  if (evenement->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(evenement)->button() == Qt::RightButton && outils != nullptr) {
    if (const int sujet = SujetAideControle(objet); sujet > 0) {
      emit outils->barre->aide(sujet);
      return true;
    }
  }
  if (evenement->type() == QEvent::MouseButtonPress &&
      (objet == c.BarreOutils() || objet == c.PBoutons))
    ControlBar1MouseDown();
  // CBVoieAbscisseEnter.
  if (evenement->type() == QEvent::FocusIn && objet == c.CBVoieAbscisse) ControlBar1MouseDown();
  if (evenement->type() == QEvent::Wheel) {
    FormMouseWheel(static_cast<QWheelEvent*>(evenement));
    return true;
  }
  if (evenement->type() == QEvent::Resize) {
    if (objet == c.PEcran) PEcranResize();
    else if (objet == c.PanelSBH) PanelSBHResize();
  }
  return QWidget::eventFilter(objet, evenement);
}

void TFicheOscillo_QL7_GestionMesures::wheelEvent(QWheelEvent* evenement) { FormMouseWheel(evenement); }

void TFicheOscillo_QL7_GestionMesures::FormMouseWheel(QWheelEvent* evenement) {
  const QPoint global = evenement->globalPosition().toPoint();
  // The enabled control under the pointer.
  QWidget* sous = childAt(mapFromGlobal(global));
  while (sous != nullptr && sous != this && !sous->isEnabled()) sous = sous->parentWidget();
  const bool surImage = sous == c.iGrapheE;
  zone.FormMouseWheel(evenement->angleDelta().y(), c.iGrapheE->mapFromGlobal(global), surImage);
  MAJControlesZoom();
  evenement->accept();
}

// ---- The side windows and the windows on top ----------------------------------------------------

void TFicheOscillo_QL7_GestionMesures::fenetreSousModeAuPremierPlan() {
  if (outils == nullptr || outils->sousModes.modeExpGeneral == meTableau) return;
  if (TFenetreLaterale* fenetre = outils->sousModes.fenetre(outils->sousModes.modeExpGeneral);
      fenetre != nullptr && fenetre->visible())
    fenetre->auPremierPlan();
}

void TFicheOscillo_QL7_GestionMesures::normaliseFenetresDessus() { DescendFenetresDessus(this); }

// Not the windows lowered while a dialog is open or another program is in front.
void TFicheOscillo_QL7_GestionMesures::restaureFenetresDessus() { RemonteFenetresDessus(this); }

void TFicheOscillo_QL7_GestionMesures::ControlBar1MouseDown() {
  if (outils == nullptr || outils->sousModes.modeExpGeneral == meTableau) return;
  fenetreSousModeAuPremierPlan();
  restaureFenetresDessus();
}

void TFicheOscillo_QL7_GestionMesures::mousePressEvent(QMouseEvent* event) {
  ControlBar1MouseDown();
  QWidget::mousePressEvent(event);
}

void TFicheOscillo_QL7_GestionMesures::changeEvent(QEvent* event) {
  // FormActivate.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) restaureFenetresDessus();
  QWidget::changeEvent(event);
}

void TFicheOscillo_QL7_GestionMesures::prepareIntituleUx() {
  if (TFicheOscillo_QL7_MesuresEcran* fenetre = FenetreMesuresEcran()) fenetre->MAJIntituleUx(DM2);
}

// ---- Measurement cursors and the pointer on the graph -------------------------------------------

void TFicheOscillo_QL7_GestionMesures::AttacheFenetreMesures(TFicheOscillo_QL7_MesuresEcran* fenetre) {
  hotesCurseurs.fenetre = fenetre;
  if (fenetre != nullptr) fenetre->setHote(&hotesCurseurs);
  if (outils != nullptr) outils->sousModes.setFenetre(meMesures, fenetre);
}

TFicheOscillo_QL7_ImprimerX* TFicheOscillo_QL7_GestionMesures::ImprimerX() const {
  return impression_ != nullptr ? impression_->ImprimerX() : nullptr;
}

void TFicheOscillo_QL7_GestionMesures::AttacheFenetreImage(TFicheOscillo_QL7_enregistrerI* fenetre) {
  fenetreImage = fenetre;
  if (outils != nullptr) outils->sousModes.setFenetre(meImage, fenetre);
  if (fenetre != nullptr) fenetre->MAJListes();
}

void TFicheOscillo_QL7_GestionMesures::MAJCurseursExp(int option) {
  curseurs.MAJCurseursExp(option);
  if (modeExpGeneral() != meMesures) return;
  if (DM2.modeGeneral == mgBode) hotesCurseurs.afficheMesuresBODE();
  else if (DM2.modeGeneral == mgZ) hotesCurseurs.afficheMesuresZ();
}

void TFicheOscillo_QL7_GestionMesures::prepareIncertitudesX() { curseurs.prepareIncertitudesX(); }

void TFicheOscillo_QL7_GestionMesures::afficheMesures() { hotesCurseurs.afficheMesures(); }

bool TFicheOscillo_QL7_GestionMesures::SourisGraphe(QEvent* evenement) {
  const QEvent::Type t = evenement->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
  SuitSousMode();
  const auto* souris = static_cast<QMouseEvent*>(evenement);
  const QPoint p = souris->position().toPoint();
  if (t == QEvent::MouseButtonPress) {
    const TBoutonSouris b = souris->button() == Qt::LeftButton    ? TBoutonSouris::Gauche
                            : souris->button() == Qt::RightButton ? TBoutonSouris::Droit
                                                                  : TBoutonSouris::Milieu;
    pointeur.iGrapheEMouseDown(b, p.x(), p.y());
  } else if (t == QEvent::MouseMove) {
    pointeur.iGrapheEMouseMove((souris->buttons() & Qt::LeftButton) != 0, p.x(), p.y());
  } else {
    pointeur.iGrapheEMouseUp(p.x(), p.y());
  }
  return true;
}
