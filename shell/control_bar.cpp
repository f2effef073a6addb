#include "shell/control_bar.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/active_unit.h"
#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/title_window.h"

namespace {

// The program folder accepts a new file.
bool DossierModifiable(const QString& dossier) {
  QFile essai(QDir(dossier).filePath(QStringLiteral("bidon.dll")));
  if (!essai.open(QIODevice::WriteOnly)) return false;
  essai.close();
  essai.remove();
  return true;
}

QToolButton* BoutonOutil(QWidget* parent, const QString& texte, int tag) {
  auto* bouton = new QToolButton(parent);
  bouton->setText(texte);
  bouton->setProperty("Tag", tag);
  bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);  // as wide as its caption needs
  bouton->setMinimumSize(70, 40);
  return bouton;
}

}  // namespace

TPelmorax::TPelmorax(TContexteBarre contexte, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      detection(contexte.fabrique, contexte.dossiers),
      typeCentraleActive(detection.typeCentraleActive),
      renonce(detection.renonce),
      contexte_(std::move(contexte)) {
  Programme().BarrePelmorax = this;
  configurationEnCours = true;
  modeMosaique = false;
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(0x6B, 0x7B, 0x89));
  fond.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
  setPalette(fond);

  PanneauControle1 = new QLabel(this);
  PanneauOutils = new QWidget(this);
  auto* outils = new QHBoxLayout(PanneauOutils);
  outils->setContentsMargins(4, 2, 4, 2);
  outils->addStretch(1);
  SBTInfo = BoutonOutil(PanneauOutils, QStringLiteral("Info"), 1960000);
  SBTAide = BoutonOutil(PanneauOutils, QStringLiteral("?"), 1980000);
  SBTQuitter = BoutonOutil(PanneauOutils, QString(), 1990000);
  SBpleinEcran = BoutonOutil(PanneauOutils, QString(), 1990000);
  SBpleinEcran->setObjectName(QStringLiteral("SBpleinEcran"));
  SBpleinEcran->setCheckable(true);
  SBpleinEcran->setEnabled(false);
  connect(SBpleinEcran, &QToolButton::clicked, this,
          [this](bool down) { contexte_.fenetres.PleinEcranOscillo(down); });
  // The scope's show and hide buttons beside it.
  SBVoirOscillo = BoutonOutil(PanneauOutils, QString(), 1990000);
  SBVoirOscillo->setObjectName(QStringLiteral("SBVoirOscillo"));
  SBVoirOscillo->setCheckable(true);
  SBCacherOscillo = BoutonOutil(PanneauOutils, QString(), 1990000);
  SBCacherOscillo->setObjectName(QStringLiteral("SBCacherOscillo"));
  for (QToolButton* b : {SBVoirOscillo, SBCacherOscillo, SBpleinEcran}) outils->addWidget(b);
  // The buttons that bring up the generator windows of the unit (enabled while they exist).
  for (int n = 1; n <= 2; ++n) {
    QToolButton* b = BoutonOutil(PanneauOutils, QString(), 1970000 + n);
    b->setObjectName(QStringLiteral("SBVoirGBF%1").arg(n));
    b->setEnabled(false);
    connect(b, &QToolButton::clicked, this, [this, n] { contexte_.fenetres.MontreGBF(n); });
    outils->addWidget(b);
    (n == 1 ? SBVoirGBF1 : SBVoirGBF2) = b;
  }
  SBTMosaique = BoutonOutil(PanneauOutils, QStringLiteral("\u25A6"), 80030000);
  SBTMosaique->setObjectName(QStringLiteral("SBTMosaique"));
  SBTMosaique->setCheckable(true);
  outils->addWidget(SBTMosaique);
  // The scope's show and hide buttons and the mosaic follow the full screen and the enabling
  // rules, but what they do is still to come: they stay out of sight until then.
  for (QToolButton* b : {SBVoirOscillo, SBCacherOscillo, SBTMosaique}) b->setVisible(false);
  outils->addWidget(SBTInfo);
  outils->addWidget(SBTAide);
  outils->addWidget(SBTQuitter);
  connect(SBTQuitter, &QToolButton::clicked, this, [this] { close(); });
  connect(SBTInfo, &QToolButton::clicked, this, [] {
    if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) {
      titre->show();
      titre->raise();
    }
  });
  setObjectName(QStringLiteral("Pelmorax"));
  PanneauControle1->setObjectName(QStringLiteral("PanneauControle1"));
  PanneauOutils->setObjectName(QStringLiteral("POutils"));
  SBTInfo->setObjectName(QStringLiteral("SBTInfo"));
  SBTAide->setObjectName(QStringLiteral("SBTAide"));
  SBTQuitter->setObjectName(QStringLiteral("SBTQuitter"));
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  colonne->addWidget(PanneauControle1);
  colonne->addWidget(PanneauOutils);

  TimerChangementCentrale.setInterval(1000);
  TimerChangementCentrale.setSingleShot(true);
  connect(&TimerChangementCentrale, &QTimer::timeout, this,
          [this] { TimerChangementCentraleTimer(); });

  BroadCast1 = std::make_unique<TBroadCast>(nullptr, contexte_.dossierBus.isEmpty()
                                                          ? platform::PointBus::DossierParDefaut()
                                                          : contexte_.dossierBus);
  BroadCast1->setNomApplication(QStringLiteral("Pelmorax"));
  fenra = std::make_unique<TCoordinationFenra>(
      *BroadCast1, contexte_.requetesProcessus != nullptr ? *contexte_.requetesProcessus : requetesSysteme_,
      [this] { return QL7 != nullptr ? QL7->typeCentrale : -1; });
  fenra->MessageFenetreMesures = [this](const QString& texte) { contexte_.fenetres.MessageFenetreMesures(texte); };
  BroadCast1->OnMAJListeClient = [this](TBroadCast*, const QString& liste) {
    if (QL7 != nullptr) fenra->BroadCast1MAJListeClient(liste);
  };

  MAJTextes();
  accesAdminPm = DossierModifiable(Programme().DossierProgramme);
  registre.LitVersion(contexte_.reglages);

  detection.DetectionDemarrage();
  CreeBoutonsCentrales();

  setFichierAide();
  options.Lecture(Programme().DossierProgramme, typeCentraleActive);
  determineDDA();
  registre.Lecture(contexte_.reglages);

  DimensionnementGeneral(true);
  ActiveBoutons(false, false, true);
}

void TPelmorax::DimensionnementGeneral(bool initial) {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  const QRect zone = ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
  // The buttons' and the caption's sizes as they are now (texts and fonts change after creation).
  PanneauOutils->layout()->invalidate();
  layout()->invalidate();
  const int largeur = std::min(std::max(layout()->sizeHint().width(), layout()->minimumSize().width()), zone.width());
  if (initial)
    setGeometry(zone.left(), zone.top(), largeur, kHauteurBarre);
  else
    resize(largeur, kHauteurBarre);
}

TPelmorax::~TPelmorax() { Dispose(); }

void TPelmorax::Dispose() {
  if (Programme().BarrePelmorax != this) return;
  sauvegardeOptions();
  PublieReferenceCentraleActive(nullptr);
  LibereCentrale(QL7);
  fenra->DestructionBarre();
  Programme().BarrePelmorax = nullptr;
}

void TPelmorax::closeEvent(QCloseEvent* event) {
  // The bar is the main window: closing it ends the message loop.
  event->accept();
  fenra->Abandonne();
  QCoreApplication::quit();
}

void TPelmorax::MAJCaptionPanneauControle() {
  QString caption = QStringLiteral("  ") + Programme().TitreVersion + QString(23, QLatin1Char(' ')) +
                    TextesUI[16];
  const int j = detection.IndexDuType(typeCentraleActive);
  if (!renonce && j >= 0 && detection.centralesIP[static_cast<std::size_t>(j)].installee)
    caption += QStringLiteral("  -  ") + detection.centralesIP[static_cast<std::size_t>(j)].nom;
  PanneauControle1->setText(caption);
  if (layout() != nullptr) DimensionnementGeneral(false);
}

void TPelmorax::MAJTextes() {
  for (int n = 1; n <= 2; ++n) {
    QToolButton* b = n == 1 ? SBVoirGBF1 : SBVoirGBF2;
    b->setText(QStringLiteral("%1 %2").arg(TextesUI[192]).arg(n));
    b->setToolTip(FormateTexte(TextesUI[22], {QStringLiteral("\r\n"), n}));
  }
  const QString saut = QStringLiteral("\r\n");
  SBpleinEcran->setText(TextesUI[17]);
  SBpleinEcran->setToolTip(FormateTexte(TextesUI[SBpleinEcran->isChecked() ? 19 : 18], {saut}));
  SBVoirOscillo->setText(TextesUI[20]);
  SBVoirOscillo->setToolTip(FormateTexte(TextesUI[21], {saut}));
  SBCacherOscillo->setText(TextesUI[23]);
  SBCacherOscillo->setToolTip(FormateTexte(TextesUI[24], {saut}));
  SBTMosaique->setToolTip(FormateTexte(TextesUI[modeMosaique ? 673 : 674], {saut}));
  MAJCaptionPanneauControle();
  SBTQuitter->setText(TextesUI[651]);
  SBTQuitter->setToolTip(TextesUI[651]);
  SBTInfo->setToolTip(TextesUI[28]);
  SBTAide->setToolTip(TextesUI[29]);
}

void TPelmorax::CreeBoutonsCentrales() {
  nbSBCentrales = 0;
  if (renonce || detection.nbCentralesGerees() < 2) return;
  for (const TCentraleInsPre& c : detection.centralesIP) {
    QToolButton* bouton = BoutonOutil(PanneauOutils, c.nom, c.typecentrale + 60006000);
    bouton->setObjectName(QStringLiteral("SBCentrales[%1]").arg(SBCentrales.size()));
    bouton->setFont(QFont(QStringLiteral("arial")));
    // The unit buttons are 110 pixels wide, or wider when their caption needs it.
    bouton->setMinimumWidth(std::max(110, bouton->fontMetrics().horizontalAdvance(c.nom) + 12));
    bouton->setCheckable(true);
    bouton->setAutoExclusive(true);
    bouton->setChecked(c.typecentrale == typeCentraleActive);
    static_cast<QHBoxLayout*>(PanneauOutils->layout())->insertWidget(static_cast<int>(SBCentrales.size()), bouton);
    connect(bouton, &QToolButton::clicked, this, [this, bouton] { ChangementCentraleClick(bouton); });
    SBCentrales.push_back(bouton);
  }
  nbSBCentrales = detection.nbCentralesGerees();
}

QToolButton* TPelmorax::BoutonCentrale(int typeCentrale) const {
  for (QToolButton* b : SBCentrales) {
    if (b->property("Tag").toInt() % 10000 - 6000 == typeCentrale) return b;
  }
  return nullptr;
}

void TPelmorax::determineDDA() {
  static const char* const kNoms[] = {"Pelmorax.cfg", "Pelmorax.cfg", "PelmoraxK4.cfg",
                                      "PelmoraxTELMAR.cfg", "PelmoraxSIMQL7.cfg", "PmAudio.cfg"};
  if (options.optionConfigurations_ == 0) {
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    DDA = donnees.isEmpty() ? QString() : QDir(donnees).filePath(QStringLiteral("Pelmorax"));
    dossierDDAExisteX = !DDA.isEmpty() && (QDir(DDA).exists() || QDir().mkpath(DDA));
  } else if (options.optionConfigurations_ == 1) {
    DDA = Programme().DossierProgramme;
  } else {
    return;
  }
  const int type = typeCentraleActive >= 0 && typeCentraleActive <= 5 ? typeCentraleActive : 1;
  NomfichierDDA_ = QDir(DDA).filePath(QString::fromLatin1(kNoms[type]));
}

void TPelmorax::setFichierAide() {
  const QString nom = QStringLiteral("Pelmorax_FRA_QL7.chm");
  FichierAideCHM = QFileInfo(nom).isFile() ? nom : QString();
}

void TPelmorax::GestionFENRAauDemarrage() {
  BroadCast1->Loaded();
  fenra->GestionFENRAauDemarrage(typeCentraleActive);
}

void TPelmorax::FinBoucleMessages() { fenra->FinBoucleMessages(); }

void TPelmorax::initialiseCentrale() {
  QL7 = detection.CentraleChoisie();
  // The bar owns the unit object from now on.
  if (QL7 != nullptr) {
    detection.centralesIP[static_cast<std::size_t>(detection.idxCentraleSelectionnee)].Centrale1 = nullptr;
  }
  PublieReferenceCentraleActive(&QL7);
}

void TPelmorax::sauvegardeOptions() {
  if (QL7 != nullptr && QL7->CentraleInstallee) registre.Ecriture(contexte_.reglages);
  if (accesAdminPm) options.Ecriture(Programme().DossierProgramme, Programme().TitreVersion);
}

void TPelmorax::ActiveBoutons(bool actifs, bool PEActif, bool quitterActif) {
  for (QToolButton* b : SBCentrales) b->setEnabled(actifs);
  for (QToolButton* b : {SBVoirOscillo, SBCacherOscillo, SBTInfo, SBTAide}) b->setEnabled(actifs);
  // Without a scope window there is no screen to spread.
  SBpleinEcran->setEnabled(PEActif && fenetreOscillo);
  // The analysers use the generator outputs: their windows and the tiling stay out of reach.
  const int m = contexte_.fenetres.ModeGeneralOscillo();
  const bool horsAnalyse = actifs && m != 3 && m != 4;
  SBVoirGBF1->setEnabled(horsAnalyse && fenetreGBF1);
  SBVoirGBF2->setEnabled(horsAnalyse && fenetreGBF2);
  SBTMosaique->setEnabled(horsAnalyse);
  SBTQuitter->setEnabled(quitterActif);
}

void TPelmorax::AppliqueTexteDemarrageOscillo() {
  TFenetresInstrument& f = contexte_.fenetres;
  if (!f.OscilloscopeExiste()) return;
  if (ReglageNonMemorise(options.srOscillo_DEM_)) {
    f.RAZOscillo();
    return;
  }
  try {
    f.AppliqueReglageOscillo(options.srOscillo_DEM_);
  } catch (const std::exception&) {
    options.srOscillo_DEM_ = TexteOscilloDefaut(typeCentraleActive);
    f.AppliqueReglageOscillo(options.srOscillo_DEM_);
  }
}

void TPelmorax::AppliqueTexteDemarrageGBF(int n) {
  TFenetresInstrument& f = contexte_.fenetres;
  if (!f.GBFExiste(n)) return;
  QString& texte = n == 1 ? options.sRGBF1_DEM : options.sRGBF2_DEM;
  if (ReglageNonMemorise(texte)) return;
  try {
    f.AppliqueReglageGBF(n, texte);
  } catch (const std::exception&) {
    texte = n == 1 ? TexteGBF1Defaut(typeCentraleActive) : TexteGBF2Defaut(typeCentraleActive);
    f.AppliqueReglageGBF(n, texte);
  }
}

void TPelmorax::prepareFichesPourCentrales() {
  TFenetresInstrument& f = contexte_.fenetres;
  TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre;
  fenetreOscillo = f.CreeOscilloscope(QL7);
  if (!renonce) AppliqueTexteDemarrageOscillo();
  if (QL7 != nullptr) QL7->acqPeriodiqueEnCours = false;
  if (titre != nullptr) titre->EtapeProgression(TextesUI[5]);
  if (fenetreOscillo) f.InitialiseOscilloscope();
  Programme().NombreFichesGBF = 0;
  const int nbSA = QL7 != nullptr ? QL7->nbSA : 0;
  switch (typeCentraleActive) {
    case 1:
    case 3:
    case 4:
      if (titre != nullptr) {
        titre->AjoutePoints(QStringLiteral(".."));
        titre->EtapeProgression(TextesUI[11]);
      }
      if (nbSA >= 1 && f.CreeGBF(1, QL7)) {
        fenetreGBF1 = true;
        ++Programme().NombreFichesGBF;
        AppliqueTexteDemarrageGBF(1);
        SBVoirGBF1->setEnabled(true);
      }
      if (titre != nullptr) {
        titre->AjoutePoints(QStringLiteral(".."));
        titre->EtapeProgression(TextesUI[12]);
      }
      if (nbSA == 2 && f.CreeGBF(2, QL7)) {
        fenetreGBF2 = true;
        ++Programme().NombreFichesGBF;
        AppliqueTexteDemarrageGBF(2);
        SBVoirGBF2->setEnabled(true);
      }
      break;
    case 2:
      if (titre != nullptr) {
        titre->AjoutePoints(QStringLiteral(".."));
        titre->EtapeProgression(TextesUI[11]);
      }
      if (f.CreeGBF(1, QL7)) {
        fenetreGBF1 = true;
        ++Programme().NombreFichesGBF;
        SBVoirGBF1->setEnabled(true);
      }
      break;
    default:
      break;
  }
}

void TPelmorax::LibFichesPourCentrales() {
  TFenetresInstrument& f = contexte_.fenetres;
  SBVoirGBF1->setEnabled(false);
  SBVoirGBF2->setEnabled(false);
  SBpleinEcran->setChecked(false);
  SBpleinEcran->setToolTip(FormateTexte(TextesUI[18], {QStringLiteral("\r\n")}));
  if (fenetreGBF1) f.LibereGBF(1);
  if (fenetreGBF2) f.LibereGBF(2);
  fenetreGBF1 = fenetreGBF2 = false;
  if (fenetreOscillo) f.LibereOscilloscope();
  fenetreOscillo = false;
}

void TPelmorax::LibereFichesFinProgramme() {
  TFenetresInstrument& f = contexte_.fenetres;
  if (fenetreGBF2) f.LibereGBF(2);
  if (fenetreGBF1) f.LibereGBF(1);
  fenetreGBF1 = fenetreGBF2 = false;
  if (fenetreOscillo) f.LibereOscilloscope();
  fenetreOscillo = false;
}

void TPelmorax::ChangementCentraleClick(QToolButton* sender) {
  if (sender == nullptr) return;
  const int t = sender->property("Tag").toInt() % 10000 - 6000;
  if (detection.IndexDuType(t) < 0) return;  // no entry for that type: nothing to change to
  TFenetresInstrument& f = contexte_.fenetres;
  const bool uniteAcquiert = QL7 != nullptr && (QL7->acqPeriodiqueEnCours || QL7->attenteDeclenchement);
  MPTypeNouvelleCentrale = t;
  if (t == typeCentraleActive) return;
  if (!uniteAcquiert && !f.ModePermanentOscillo()) f.EffaceEcranOscillo();
  // A running loop leaves on the unit-change code and starts the timer itself; otherwise the
  // timer starts here.
  if (!f.DemandeChangementCentrale()) TimerChangementCentrale.start();
}

void TPelmorax::TimerChangementCentraleTimer() {
  TimerChangementCentrale.stop();
  TFenetresInstrument& f = contexte_.fenetres;
  // The change never runs inside the acquisition loop: one that has started meanwhile leaves
  // first and starts this timer again.
  if (f.BoucleAcquisitionOscillo() && f.DemandeChangementCentrale()) return;
  if (gestionChoixCentrale(MPTypeNouvelleCentrale)) {
    AppliqueTexteDemarrageOscillo();
    const int nbSA = QL7 != nullptr ? QL7->nbSA : 0;
    if (nbSA >= 1) AppliqueTexteDemarrageGBF(1);
    if (nbSA == 2) AppliqueTexteDemarrageGBF(2);
    if (QL7 != nullptr) QL7->acqPeriodiqueEnCours = false;
    ActiveBoutons(true, true, true);
    f.ActiveFenetres(true);
  }
  f.DemarreAcquisitionOscillo();
}

bool TPelmorax::gestionChoixCentrale(int n) {
  if (n == typeCentraleActive) return false;
  const int j = detection.IndexDuType(n);
  if (j < 0) return false;
  const int i = detection.IndexDuType(typeCentraleActive);
  ActiveBoutons(false, false, false);
  bool change = false;
  TCentraleInsPre& entree = detection.centralesIP[static_cast<std::size_t>(j)];
  int reponse = mrOK;
  TFenetresInstrument& f = contexte_.fenetres;
  f.SuspendMinuteriesOscillo(true);
  if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) {
    reponse = m->prepareX(mncChangementCentrale, entree.nom);
  }
  // Only a confirmation changes the unit: a message that could not be shown, or was closed
  // another way, keeps it.
  if (reponse != mrOK) {
    if (i >= 0) {
      if (QToolButton* b = BoutonCentrale(typeCentraleActive)) b->setChecked(true);
    }
    f.SuspendMinuteriesOscillo(false);
    f.RestaureModePermanent();
  } else {
    QString chemin;
    TCentrale* nouvelle = detection.CreeObjet(n, chemin);
    if (nouvelle != nullptr) {
      detection.cheminDLLCentrale = chemin;
      entree.presente = n == 5 ? nouvelle->CentralePresente : nouvelle->Presente();
      if (n == 5 || entree.presente) {
        nouvelle->RecupereCalibration();
        nouvelle->MAJCalibrage();
        entree.numeroSerie = nouvelle->numeroSerie.left(30);
      }
      if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) {
        titre->BFermerTitre->setVisible(false);
        titre->LChargement->setText(QStringLiteral("."));
        titre->LPreparations->setText(TextesUI[925]);
        titre->LChargement->setVisible(true);
        titre->LPreparations->setVisible(true);
        titre->show();
        titre->AjoutePoints(QStringLiteral("."));
      }
      sauvegardeOptions();
      if (QL7 != nullptr) QL7->arreteAcq();
      LibFichesPourCentrales();
      LibereCentrale(QL7);
      fenra->ChangementCentrale(n);
      typeCentraleActive = n;
      detection.idxCentraleSelectionnee = j;
      const TOptionCTRLCentrale& oc = options.optionsCtrleesCentrales[static_cast<std::size_t>(n)];
      options.srOscillo_DEM_ = oc.ocReglageOscillo;
      options.sRGBF1_DEM = oc.ocReglageGBF1;
      options.sRGBF2_DEM = oc.ocReglageGBF2;
      MAJCaptionPanneauControle();
      QL7 = nouvelle;
      QL7->traiterAliasing = false;
      if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) {
        m->typeCentraleActive = n;
        m->nomCentraleActive = QL7->nomCentrale;
      }
      prepareFichesPourCentrales();
      change = true;
      if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) {
        titre->BFermerTitre->setVisible(true);
        titre->hide();
        titre->LChargement->setVisible(false);
        titre->LPreparations->setVisible(false);
      }
      setFichierAide();
      // The new window is shown greyed until its start-up settings are applied (the timer
      // enables it): a click meanwhile would be dropped by the settings' application while its
      // button showed it taken.
      f.ActiveFenetres(false);
      f.MontreOscilloscope();
    } else {
      // The new unit's driver no longer loads: the unit stays.
      if (QToolButton* b = BoutonCentrale(typeCentraleActive)) b->setChecked(true);
      f.SuspendMinuteriesOscillo(false);
      f.RestaureModePermanent();
    }
  }
  determineDDA();
  ActiveBoutons(true, true, true);
  return change;
}
