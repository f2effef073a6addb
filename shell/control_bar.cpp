/*
 * Runs the program's main bar: it builds the buttons, draws their faces, and owns the active unit
 * object QL7 with the life of the scope and generator windows built on it. At start-up the
 * constructor detects the units, then reads options and colours; initialiseCentrale takes the
 * chosen object and prepareFichesPourCentrales creates its windows. A change of unit goes from
 * ChangementCentraleClick through a one-second timer to gestionChoixCentrale, which swaps unit and
 * windows, after which the timer applies the start-up settings. Windows are freed before the unit
 * they use, and options are saved before either goes.
 */
#include "shell/control_bar.h"

#include "shell/configurations_panel.h"
#include "shell/dialogs_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontInfo>
#include <QPainter>
#include <QUrl>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/active_unit.h"
#include "foundation/button_faces.h"
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/system_queries.h"
#include "platform/numerics.h"
#include "foundation/text_template.h"
#include "platform/canvas/canvas.h"
#include "shell/bar_button.h"
#include "shell/message_window.h"
#include "shell/program_state.h"
#include "shell/title_window.h"
#include "shell/bar_tool_icons.h"

namespace {

// The options folder accepts a new file (the user's config folder is made when it is missing).
bool DossierModifiable(const QString& dossier) {
  if (!QDir().mkpath(dossier)) return false;
  // Creates a real file and removes it, which tests the actual right to write. A file already
  // bearing this name would be emptied and deleted, so the name must stay reserved for the test.
  QFile essai(QDir(dossier).filePath(QStringLiteral("bidon.dll")));
  if (!essai.open(QIODevice::WriteOnly)) return false;
  essai.close();
  essai.remove();
  return true;
}

// Every button of the bar has to come from here: dessineTousSB casts them to TBoutonBarre without
// a check. The tag is kept as a property, from which the unit type is later read back.
QToolButton* Bouton(QWidget* parent, const char* nom, const QString& texte, int tag) {
  auto* bouton = new TBoutonBarre(parent);
  bouton->setObjectName(QString::fromLatin1(nom));
  bouton->setText(texte);
  bouton->setProperty("Tag", tag);
  bouton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bouton->setAutoRaise(false);
  return bouton;
}

QLabel* Label(QWidget* parent, const char* nom, QRect place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(nom));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Two short lines where the text is longer than the label.
  label->setWordWrap(true);
  QFont police = label->font();
  police.setPixelSize(11);
  label->setFont(police);
  return label;
}

// The tool buttons are 33 pixels square, the quit button 36 wide.
constexpr int kCoteOutil = 33;

}  // namespace

// The members built from `contexte` must be initialised before contexte_ takes it by move. C++
// follows the order in which the class declares its members, not the order of this list, so moving
// a declaration can break this.
TPelmorax::TPelmorax(TContexteBarre contexte, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      detection(contexte.fabrique, contexte.dossiers),
      typeCentraleActive(detection.typeCentraleActive),
      renonce(detection.renonce),
      contexte_(std::move(contexte)) {
  Programme().BarrePelmorax = this;
  setObjectName(QStringLiteral("Pelmorax"));
  configurationEnCours = true;
  modeMosaique = false;
  setAutoFillBackground(true);
  ouvreAide = [](const QString& fichier, int /*sujet*/) { QDesktopServices::openUrl(QUrl::fromLocalFile(fichier)); };
  chargeFichierLangue = [](const QString& code) { return ChargeFichierLangue(code, Programme().CheminFichiersLangue()); };

  ITitreBarre = new QLabel(this);
  ITitreBarre->setObjectName(QStringLiteral("ITitreBarre"));
  ITitreBarre->setGeometry(3, 3, kLeftPanneauControle - 3, 63);
  PanneauControle1 = new QLabel(this);
  PanneauControle1->setObjectName(QStringLiteral("PanneauControle1"));
  PanneauControle1->setAutoFillBackground(true);
  {
    QPalette p = PanneauControle1->palette();
    p.setColor(QPalette::Window, platform::ToQColor(0x897B6B));
    p.setColor(QPalette::WindowText, platform::ToQColor(0x02E6E6E6));
    PanneauControle1->setPalette(p);
  }
  for (QWidget* w : {static_cast<QWidget*>(ITitreBarre), static_cast<QWidget*>(PanneauControle1)})
    w->installEventFilter(this);

  // The scope's visibility panel: show, hide, full screen.
  PVisibiliteOscilloscope = new QWidget(this);
  PVisibiliteOscilloscope->setObjectName(QStringLiteral("PVisibiliteOscilloscope"));
  LVoirOscillo = Label(PVisibiliteOscilloscope, "LVoirOscillo", {2, 3, 84, 31});
  SBVoirOscillo = Bouton(PVisibiliteOscilloscope, "SBVoirOscillo", QString(), 1900000);
  SBVoirOscillo->setGeometry(88, 5, 62, 27);
  SBVoirOscillo->setCheckable(true);
  SBVoirOscillo->setChecked(true);
  SBCacherOscillo = Bouton(PVisibiliteOscilloscope, "SBCacherOscillo", QString(), 1910000);
  SBCacherOscillo->setGeometry(152, 5, 62, 27);
  SBpleinEcran = Bouton(PVisibiliteOscilloscope, "SBpleinEcran", QString(), 1990000);
  SBpleinEcran->setGeometry(216, 5, 74, 27);
  SBpleinEcran->setCheckable(true);
  SBpleinEcran->setEnabled(false);
  // The button is checkable, so `clicked` passes its new state: pressed asks for full screen,
  // released leaves it.
  connect(SBpleinEcran, &QToolButton::clicked, this,
          [this](bool down) { contexte_.fenetres.PleinEcranOscillo(down); });
  // The generator windows' panels.
  for (int n = 1; n <= 2; ++n) {
    // Both generator panels come from the same code; the tag ends in the generator's number, for
    // example 1920001 and 1920002 for the two show buttons.
    auto* panneau = new QWidget(this);
    panneau->setObjectName(QStringLiteral("PVisibiliteGBF%1").arg(n));
    QLabel* label = Label(panneau, n == 1 ? "LVoirGBF1" : "LVoirGBF2", {2, 3, 62, 31});
    QToolButton* voir = Bouton(panneau, n == 1 ? "SBVoirGBF1" : "SBVoirGBF2", QString(), 1920000 + n);
    voir->setGeometry(66, 5, 56, 27);
    voir->setCheckable(true);
    voir->setEnabled(false);
    QToolButton* cacher = Bouton(panneau, n == 1 ? "SBCacherGBF1" : "SBCacherGBF2", QString(), 1930000 + n);
    cacher->setGeometry(124, 5, 54, 27);
    cacher->setEnabled(false);
    panneau->hide();  // shown for the unit's generator outputs
    (n == 1 ? PVisibiliteGBF1 : PVisibiliteGBF2) = panneau;
    (n == 1 ? LVoirGBF1 : LVoirGBF2) = label;
    (n == 1 ? SBVoirGBF1 : SBVoirGBF2) = voir;
    (n == 1 ? SBCacherGBF1 : SBCacherGBF2) = cacher;
  }
  for (QToolButton* b : {SBVoirOscillo, SBCacherOscillo, SBVoirGBF1, SBCacherGBF1, SBVoirGBF2, SBCacherGBF2})
    connect(b, &QToolButton::clicked, this, [this, b] { SBVoirOscilloClick(b); });

  // The tools.
  PanneauOutils = new QWidget(this);
  PanneauOutils->setObjectName(QStringLiteral("POutils"));
  SBTMosaique = Bouton(PanneauOutils, "SBTMosaique", QString(), 80030000);
  SBTMosaique->setCheckable(true);
  SBTNouveau = Bouton(PanneauOutils, "SBTNouveau", QString(), 1940000);
  SBTGererMesuresX = Bouton(PanneauOutils, "SBTGererMesuresX", QString(), 1950000);
  SBTOptions = Bouton(PanneauOutils, "SBTOptions", QString(), 1970000);
  SBTConfig = Bouton(PanneauOutils, "SBTConfig", QString(), 1960005);
  SBTInfo = Bouton(PanneauOutils, "SBTInfo", QString(), 1960000);
  SBTAide = Bouton(PanneauOutils, "SBTAide", QString(), 1980000);
  SBTCaptureEcran = Bouton(PanneauOutils, "SBTCaptureEcran", QString(), 1950005);
  SBTQuitter = Bouton(PanneauOutils, "SBTQuitter", QString(), 1990000);
  {
    QFont petite = SBTQuitter->font();
    petite.setPixelSize(10);
    SBTQuitter->setFont(petite);
  }
  for (QToolButton* b : {SBTMosaique, SBTNouveau, SBTGererMesuresX, SBTOptions, SBTConfig, SBTInfo, SBTAide,
                         SBTCaptureEcran, SBTQuitter}) {
    connect(b, &QToolButton::clicked, this, [this, b] { SBTGererMesuresXClick(b); });
  }
  // Finds the buttons made so far, at any depth. The unit buttons do not exist yet and get the
  // filter in CreeBoutonsCentrales.
  for (QToolButton* b : findChildren<QToolButton*>()) b->installEventFilter(this);
  // Enabled by the scope once there are measurements to manage.
  SBTGererMesuresX->setEnabled(false);

  // One shot per request: the second of delay lets a running acquisition leave, and starting the
  // timer again restarts the delay instead of adding a second change.
  TimerChangementCentrale.setInterval(1000);
  TimerChangementCentrale.setSingleShot(true);
  connect(&TimerChangementCentrale, &QTimer::timeout, this,
          [this] { TimerChangementCentraleTimer(); });
  Timer1.setInterval(1000);
  connect(&Timer1, &QTimer::timeout, this, [this] { RestaureDessus(); });
  Timer1.start();
  qApp->installEventFilter(&dialoguesDevant);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState etat) {
    if (etat == Qt::ApplicationActive)
      ApplicationActivee();
    else
      ApplicationDesactivee();
  });

  BroadCast1 = std::make_unique<TBroadCast>(nullptr, contexte_.dossierBus.isEmpty()
                                                          ? platform::PointBus::DossierParDefaut()
                                                          : contexte_.dossierBus);
  BroadCast1->setNomApplication(QStringLiteral("Pelmorax"));
  // The type is asked for through a function because QL7 is created later and replaced at each
  // change of unit; -1 stands for no unit.
  fenra = std::make_unique<TCoordinationFenra>(
      *BroadCast1, contexte_.requetesProcessus != nullptr ? *contexte_.requetesProcessus : requetesSysteme_,
      [this] { return QL7 != nullptr ? QL7->typeCentrale : -1; });
  fenra->MessageFenetreMesures = [this](const QString& texte) { contexte_.fenetres.MessageFenetreMesures(texte); };
  BroadCast1->OnMAJListeClient = [this](TBroadCast*, const QString& liste) {
    if (QL7 != nullptr) fenra->BroadCast1MAJListeClient(liste);
  };

  // Must precede the first drawing, made by MAJTextes below: the show, hide and unit buttons all
  // take their face font from the full-screen button.
  policePleinEcran_ = PolicePleinEcran(TextesUI[17], SBpleinEcran->width(), SBpleinEcran->height());
  SBpleinEcran->setFont(policePleinEcran_);
  // A provisional colour set, because MAJTextes draws faces before the saved settings are read.
  // The saved set replaces it further down.
  prepareJeuCl(0);
  MAJTextes();
  accesAdminPm = DossierModifiable(Programme().DossierFichierOptions());
  registre.LitVersion(contexte_.reglages);

  // Detection comes first since the unit type decides which options are read and which
  // configurations file is named. The unit buttons also need its list.
  detection.DetectionDemarrage();
  CreeBoutonsCentrales();

  setFichierAide();
  // determineDDA reads optionConfigurations_, so the options must be loaded before it.
  options.Lecture(Programme().DossierFichierOptions(), typeCentraleActive);
  determineDDA();
  registre.Lecture(contexte_.reglages);

  // The order matters: the set is loaded, RePrepareCouleurs copies its colours and redraws, then
  // the size is worked out with the unit buttons in place.
  prepareJeuCl(registre.idxJeuClBarre);
  RePrepareCouleurs();
  DimensionnementGeneral(true);
  // Until the instrument windows exist, quitting is the one action left open.
  ActiveBoutons(false, false, true);
}

void TPelmorax::DimensionnementGeneral(bool initial) {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  const QRect zone = ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
  if (QL7 != nullptr) {
    // Without a unit object the generator panels stay as they are.
    PVisibiliteGBF1->setVisible(QL7->nbSA >= 1);
    PVisibiliteGBF2->setVisible(QL7->nbSA >= 2);
  }
  // isHidden() and not isVisible(): before the bar itself is shown, isVisible() is false for all
  // its children, and the generators would not be counted.
  const int nbSorties = PVisibiliteGBF1->isHidden() ? 0 : (PVisibiliteGBF2->isHidden() ? 1 : 2);
  const TDispositionBarre d = DispositionBarre(static_cast<int>(SBCentrales.size()), nbSorties);
  PanneauControle1->move(kLeftPanneauControle, 3);
  PVisibiliteOscilloscope->setGeometry(d.PVisibiliteOscilloscope);
  if (nbSorties >= 1) PVisibiliteGBF1->setGeometry(d.PVisibiliteGBF1);
  if (nbSorties >= 2) PVisibiliteGBF2->setGeometry(d.PVisibiliteGBF2);
  // Two bounds, because the buttons and the computed positions are separate lists; a button
  // without a position keeps its geometry.
  for (std::size_t i = 0; i < SBCentrales.size() && i < d.SBCentralesLeft.size(); ++i)
    SBCentrales[i]->setGeometry(d.SBCentralesLeft[i], 2, kLargeurSBCentrale, kHauteurSBCentrale);
  QToolButton* const outils[9] = {SBTMosaique, SBTNouveau, SBTGererMesuresX, SBTOptions, SBTConfig,
                                  SBTInfo,     SBTAide,    SBTCaptureEcran,  SBTQuitter};
  for (std::size_t i = 0; i < 9; ++i)
    outils[i]->setGeometry(d.outilsLeft[i], 2, i == 8 ? 36 : kCoteOutil, kCoteOutil);
  PanneauOutils->setGeometry(d.POutils);
  // QRect::right() is the last pixel inside, hence the + 1: tools starting at 500 and 300 wide
  // give right() = 799 and droite = 800, so the bar is 805 wide.
  const int droite = PanneauOutils->geometry().right() + 1;
  PanneauControle1->resize(droite - kLeftPanneauControle, 25);
  const QSize taille(droite + 5, PanneauOutils->geometry().bottom() + 1 + 3);
  // The first call also places the bar at the top left of the free screen area. Later ones change
  // the size alone, so the bar stays where the user moved it.
  if (initial)
    setGeometry(QRect(zone.topLeft(), taille));
  else
    resize(taille);
}

TPelmorax::~TPelmorax() { Dispose(); }

void TPelmorax::Dispose() {
  // Makes the release run once: the last line clears the pointer, so a call from the destructor
  // after an explicit one does nothing.
  if (Programme().BarrePelmorax != this) return;
  // Saved while the unit still exists, since sauvegardeOptions looks at QL7. The published
  // reference is then withdrawn before the object behind it is freed.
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
  // The unit's name is added when it has an entry marked as installed; without an entry the index
  // is negative and must not reach the array.
  const int j = detection.IndexDuType(typeCentraleActive);
  if (!renonce && j >= 0 && detection.centralesIP[static_cast<std::size_t>(j)].installee)
    caption += QStringLiteral("  -  ") + detection.centralesIP[static_cast<std::size_t>(j)].nom;
  PanneauControle1->setText(caption);
  DimensionnementGeneral(false);
}

void TPelmorax::MAJTextes() {
  const QString saut = QStringLiteral("\r\n");
  // Long hints hold a place for a line break, filled in here.
  const auto hint = [&](int n) { return FormateTexte(TextesUI[n], {saut}); };
  MAJCaptionPanneauControle();
  SBpleinEcran->setToolTip(hint(SBpleinEcran->isChecked() ? 19 : 18));
  SBVoirOscillo->setToolTip(hint(21));
  SBCacherOscillo->setToolTip(hint(24));
  // The generator buttons by unit type: numbered with two outputs, unnumbered with the K4's
  // one, none for the sound card.
  for (int n = 1; n <= 2; ++n) {
    QToolButton* voir = n == 1 ? SBVoirGBF1 : SBVoirGBF2;
    QToolButton* cacher = n == 1 ? SBCacherGBF1 : SBCacherGBF2;
    QLabel* label = n == 1 ? LVoirGBF1 : LVoirGBF2;
    QString numero = QString::number(n);
    bool sans = false;
    // Type 2 has one generator: its texts get an empty number and the second panel gets none. With
    // other types than 2 and 5, the numbers 1 and 2 are used.
    if (typeCentraleActive == 2) {
      numero.clear();
      sans = n == 2;
    } else if (typeCentraleActive == 5) {
      sans = true;
    }
    voir->setToolTip(sans ? QString() : FormateTexte(TextesUI[22], {saut, numero}));
    cacher->setToolTip(sans ? QString() : FormateTexte(TextesUI[25], {saut, numero}));
    label->setText(sans ? QString() : FormateTexte(TextesUI[643], {numero}));
  }
  // Set before the drawing below, which reads the caption back from the button to put it on the
  // faces.
  SBTQuitter->setText(TextesUI[651]);
  dessineTousSB();
  LVoirOscillo->setText(TextesUI[644]);
  SBTNouveau->setToolTip(TextesUI[26]);
  SBTOptions->setToolTip(TextesUI[27]);
  SBTInfo->setToolTip(TextesUI[28]);
  SBTAide->setToolTip(TextesUI[29]);
  SBTCaptureEcran->setToolTip(hint(30));
  SBTConfig->setToolTip(hint(31));
  SBTQuitter->setText(TextesUI[651]);
  SBTQuitter->setToolTip(TextesUI[651]);
  SBTGererMesuresX->setToolTip(TextesUI[652]);
  SBTMosaique->setToolTip(hint(modeMosaique ? 673 : 674));
}

namespace {

// The button's font, or the largest smaller one in which the caption leaves 3 pixels each side
// of a face `largeur` pixels wide (its bevel and a pixel of air), measured as the faces write it.
QFont PoliceLegendeEntiere(QFont police, const QString& legende, int largeur) {
  // The one-pixel image serves only to obtain a canvas that measures text. For a button 36 wide
  // the caption may take 36 - 6 = 30 pixels: if it takes 33 at size 10, size 9 is tried, and so on
  // down to 6, where the search stops even if the text is still too wide.
  QImage mesure(1, 1, QImage::Format_RGB32);
  platform::TCanvas c(&mesure);
  c.Font.Name = police.family();
  c.Font.Style.Bold = police.bold();
  // Qt gives -1 as the pixel size of a font set in points; the size really used is then asked of
  // QFontInfo.
  int hauteur = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
  c.Font.Height = -hauteur;
  while (hauteur > 6 && c.TextWidth(legende) > largeur - 6) c.Font.Height = -(--hauteur);
  police.setPixelSize(hauteur);
  return police;
}

}  // namespace

void TPelmorax::dessineTousSB() {
  // The four faces of each button in the bar's colours and style: the corners take the bar's
  // colour; in style 3 the scope renders the lit background of the faces.
  const platform::TColor coins = JeuClBarre.JCLRG;
  const int style = registre.style;
  const auto habille = [&](QToolButton* bouton, const QString& texte, const QFont& police) {
    auto* b = static_cast<TBoutonBarre*>(bouton);
    b->setText(texte);
    // The face drawing works from Width and Height, so the widget's present size is copied before
    // the glyph is prepared. A button resized later needs another drawing.
    b->Width = b->width();
    b->Height = b->height();
    PrepareGlyphe4Etats(*b);
    int styleFaces = style;
    if (style == 3) {
      QImage fond;
      if (contexte_.fenetres.PrepareFondSBOscillo(b->Width, b->Height, coins, clFd2, clBoutonDesactive,
                                                  clBoutonDown, fond))
        b->Glyph = fond.copy();
      else
        // No lit faces yet (the scope window, which renders them, comes after the bar): the
        // plain faces meanwhile, on which a pressed button shows pressed.
        styleFaces = 0;
    }
    platform::TFont f;
    f.Name = police.family();
    if (police.pixelSize() > 0)
      f.Height = -police.pixelSize();
    else
      f.SetSize(std::max(1, police.pointSize()));
    f.Style.Bold = police.bold();
    HabilleBouton(*b, clFd2, clBoutonDesactive, clBoutonDown, JeuClBarre.JCLTexteActif,
                  JeuClBarre.JCLTexteInactif, JeuClBarre.JCLTexteDown, 0, 2, texte, f, styleFaces);
    b->update();
  };
  const QFont police = SBpleinEcran->font();
  // The full-screen button's font is used for all the show, hide and unit buttons, whatever font
  // they carry themselves.
  for (QToolButton* b : {SBVoirOscillo, SBpleinEcran, SBVoirGBF1, SBVoirGBF2}) {
    habille(b, b == SBpleinEcran ? TextesUI[17] : TextesUI[20], police);
  }
  for (QToolButton* b : {SBCacherOscillo, SBCacherGBF1, SBCacherGBF2}) habille(b, TextesUI[23], police);
  for (QToolButton* b : SBCentrales) habille(b, b->text(), police);
  // The tools show their pictures on the same faces, in the faces' text colours; "Quit" its
  // caption, whole within the bevels: in the button's font, or the largest smaller one that the
  // caption fits in ("Quitter" is wider than the button at its 10 pixels).
  habille(SBTQuitter, SBTQuitter->text(), PoliceLegendeEntiere(SBTQuitter->font(), SBTQuitter->text(), SBTQuitter->width()));
  // One colour for each of the four faces: normal, disabled, then the pressed colour for the last
  // two.
  const std::array<QColor, 4> couleursIcones = {
      platform::ToQColor(JeuClBarre.JCLTexteActif), platform::ToQColor(JeuClBarre.JCLTexteInactif),
      platform::ToQColor(JeuClBarre.JCLTexteDown), platform::ToQColor(JeuClBarre.JCLTexteDown)};
  for (const auto& [b, icone] : std::initializer_list<std::pair<QToolButton*, TIconeOutil>>{
           {SBTMosaique, TIconeOutil::Mosaique}, {SBTNouveau, TIconeOutil::Nouveau},
           {SBTGererMesuresX, TIconeOutil::Mesures}, {SBTOptions, TIconeOutil::Options},
           {SBTConfig, TIconeOutil::Configurations}, {SBTInfo, TIconeOutil::Info},
           {SBTAide, TIconeOutil::Aide}, {SBTCaptureEcran, TIconeOutil::Capture}}) {
    // The faces are made with an empty caption and the picture is laid on them afterwards; in the
    // other order the new faces would cover it.
    habille(b, QString(), b->font());
    PoseIconeSurFaces(*static_cast<TBoutonBarre*>(b), icone, couleursIcones);
    b->update();
  }
  // The labels under the show buttons follow the scope's colour set, once there is a scope.
  if (const int jeuOscillo = contexte_.fenetres.JeuCouleursOscillo(); jeuOscillo >= 0) {
    // Runs after RePrepareCouleurs has set the weight from the bar's own colour set, so the
    // scope's choice wins when there is a scope.
    for (QLabel* l : {LVoirOscillo, LVoirGBF1, LVoirGBF2}) {
      QFont f = l->font();
      f.setBold(LabelsBarreEnGrasPourJeuOscillo(jeuOscillo));
      l->setFont(f);
    }
  }
}

// The index is kept only if the set was loaded, so idxJeuClBarre goes on naming the colours in use
// after a refused index.
void TPelmorax::prepareJeuCl(int idx1) {
  if (::prepareJeuCl(idx1, JeuClBarre)) idxJeuClBarre = idx1;
}

void TPelmorax::RePrepareCouleurs() {
  for (QWidget* w : {static_cast<QWidget*>(this), PVisibiliteOscilloscope, PVisibiliteGBF1, PVisibiliteGBF2,
                     PanneauOutils}) {
    // Without this flag a child widget does not paint its palette's background, and the colour set
    // below would not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::ToQColor(JeuClBarre.JCLRG));
    w->setPalette(p);
  }
  // Copied before dessineTousSB, which draws from these three fields and not from the set.
  clFd2 = JeuClBarre.JCLFdBtn;
  clBoutonDown = JeuClBarre.JCLBoutonDown;
  clBoutonDesactive = JeuClBarre.JCLBoutonDesactive;
  for (QLabel* l : {LVoirOscillo, LVoirGBF1, LVoirGBF2}) {
    QFont f = l->font();
    f.setBold(LabelsBarreEnGras(idxJeuClBarre));
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, platform::ToQColor(JeuClBarre.JCLLabels));
    l->setPalette(p);
  }
  dessineTousSB();
}

void TPelmorax::AppliqueEchelleVerticale(double V) {
  // The bar's own font scales with the scope window's vertical factor.
  const int hauteur = std::abs(policePleinEcran_.pixelSize());
  QFont f = font();
  // Computed from the stored font and not from the current one, so repeated calls do not add up:
  // 12 pixels at a factor of 1.5 give 18 each time. The lower bound of 1 is there because Qt
  // refuses a pixel size of zero.
  f.setPixelSize(std::max(1, platform::Round32(static_cast<long double>(hauteur) * V)));
  setFont(f);
  SBpleinEcran->setFont(policePleinEcran_);
}

// Called each second by Timer1 and on activation. While the windows are lowered for another
// application it does nothing, so the bar does not climb back over that application.
void TPelmorax::RestaureDessus() {
  if (isVisible() && !fenetresDessus.Abaissees()) raise();
}

void TPelmorax::ApplicationActivee() {
  // Must come first: RestaureDessus tests whether the windows are still lowered.
  fenetresDessus.Restaure();
  RestaureDessus();
}

void TPelmorax::ApplicationDesactivee() { fenetresDessus.Abaisse(); }

void TPelmorax::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DessineCadreBarre(p, width(), height());
}

void TPelmorax::CreeBoutonsCentrales() {
  nbSBCentrales = 0;
  // With fewer than two units there is nothing to choose, so the list stays empty; the code that
  // goes through SBCentrales accepts that.
  if (renonce || detection.nbCentralesGerees() < 2) return;
  for (const TCentraleInsPre& c : detection.centralesIP) {
    // The type travels in the tag: type 3 gives 60006003, which BoutonCentrale and
    // ChangementCentraleClick turn back into 3.
    QToolButton* bouton = Bouton(PanneauOutils, "", c.nom, c.typecentrale + 60006000);
    bouton->setObjectName(QStringLiteral("SBCentrales[%1]").arg(SBCentrales.size()));
    QFont police(QStringLiteral("arial"));
    police.setPixelSize(11);
    bouton->setFont(police);
    bouton->setCheckable(true);
    // Qt moves the check mark as soon as a unit button is clicked, before the change is accepted.
    // That is why gestionChoixCentrale checks the old button again when the unit stays.
    bouton->setAutoExclusive(true);
    bouton->setChecked(c.typecentrale == typeCentraleActive);
    bouton->installEventFilter(this);
    connect(bouton, &QToolButton::clicked, this, [this, bouton] { ChangementCentraleClick(bouton); });
    SBCentrales.push_back(bouton);
  }
  nbSBCentrales = detection.nbCentralesGerees();
  dessineTousSB();
}

QToolButton* TPelmorax::BoutonCentrale(int typeCentrale) const {
  for (QToolButton* b : SBCentrales) {
    // 60006003 % 10000 is 6003, less 6000 gives type 3.
    if (b->property("Tag").toInt() % 10000 - 6000 == typeCentrale) return b;
  }
  return nullptr;
}

void TPelmorax::determineDDA() {
  static const char* const kNoms[] = {"Pelmorax.cfg", "Pelmorax.cfg", "PelmoraxK4.cfg",
                                      "PelmoraxTELMAR.cfg", "PelmoraxSIMQL7.cfg", "PmAudio.cfg"};
  // With 0 the file lies in a folder of its own, made if missing; with 1 it lies beside the
  // options. For other values the folder and file name already set are kept.
  if (options.optionConfigurations_ == 0) {
    const QString donnees = DossierSpecial(26);
    DDA = donnees.isEmpty() ? QString() : QDir(donnees).filePath(QStringLiteral("Pelmorax"));
    dossierDDAExisteX = !DDA.isEmpty() && (QDir(DDA).exists() || QDir().mkpath(DDA));
  } else if (options.optionConfigurations_ == 1) {
    DDA = Programme().DossierFichierOptions();
  } else {
    return;
  }
  // A type outside 0 to 5 is read as 1, so the table is not overrun: type 7 gives "Pelmorax.cfg",
  // as do 0 and 1, while 2 gives "PelmoraxK4.cfg".
  const int type = typeCentraleActive >= 0 && typeCentraleActive <= 5 ? typeCentraleActive : 1;
  NomfichierDDA_ = QDir(DDA).filePath(QString::fromLatin1(kNoms[type]));
}

void TPelmorax::setFichierAide() {
  // The name is relative, so the file is looked for in the current directory. When it is not there
  // the field is emptied, and ActiveBoutons keeps the help button off.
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
    // The detection entry gives up its pointer, so that the object has one owner and is not freed
    // twice.
    detection.centralesIP[static_cast<std::size_t>(detection.idxCentraleSelectionnee)].Centrale1 = nullptr;
  }
  // The address of the QL7 member is published, not the object's: after a change of unit the same
  // reference leads to the new object without being published again.
  PublieReferenceCentraleActive(&QL7);
}

void TPelmorax::sauvegardeOptions() {
  // Two stores with separate conditions: the settings need an installed unit, the options file a
  // folder that accepted the test file at start-up.
  if (QL7 != nullptr && QL7->CentraleInstallee) registre.Ecriture(contexte_.reglages);
  if (accesAdminPm) options.Ecriture(Programme().DossierFichierOptions(), Programme().TitreVersion);
}

// The three flags are requests: a button is also held back by what it needs, such as a help file,
// a scope window or its generator window. Call this again when one of those changes.
void TPelmorax::ActiveBoutons(bool actifs, bool PEActif, bool quitterActif) {
  for (QToolButton* b : SBCentrales) b->setEnabled(actifs);
  for (QToolButton* b : {SBVoirOscillo, SBCacherOscillo, SBTNouveau, SBTConfig, SBTOptions, SBTCaptureEcran,
                         SBTInfo})
    b->setEnabled(actifs);
  // Without a help file the help would open nothing.
  SBTAide->setEnabled(actifs && !FichierAideCHM.isEmpty());
  // Without a scope window there is no screen to spread.
  SBpleinEcran->setEnabled(PEActif && fenetreOscillo);
  // The analysers use the generator outputs: their windows and the tiling stay out of reach.
  const int m = contexte_.fenetres.ModeGeneralOscillo();
  const bool horsAnalyse = actifs && m != 3 && m != 4;
  for (QToolButton* b : {SBVoirGBF1, SBCacherGBF1}) b->setEnabled(horsAnalyse && fenetreGBF1);
  for (QToolButton* b : {SBVoirGBF2, SBCacherGBF2}) b->setEnabled(horsAnalyse && fenetreGBF2);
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
    // The default replaces the stored text as well as the failed one, so the next save of the
    // options writes a text that can be applied.
    options.srOscillo_DEM_ = TexteOscilloDefaut(typeCentraleActive);
    f.AppliqueReglageOscillo(options.srOscillo_DEM_);
  }
}

void TPelmorax::AppliqueTexteDemarrageGBF(int n) {
  TFenetresInstrument& f = contexte_.fenetres;
  if (!f.GBFExiste(n)) return;
  // A reference to the option itself: the default assigned after a failure takes the place of the
  // stored text.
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
  // Applied before InitialiseOscilloscope. During a change of unit TimerChangementCentraleTimer
  // applies the start-up settings once more, when the windows are complete.
  if (!renonce) AppliqueTexteDemarrageOscillo();
  if (QL7 != nullptr) QL7->acqPeriodiqueEnCours = false;
  if (titre != nullptr) titre->EtapeProgression(TextesUI[5]);
  if (fenetreOscillo) f.InitialiseOscilloscope();
  Programme().NombreFichesGBF = 0;
  const int nbSA = QL7 != nullptr ? QL7->nbSA : 0;
  // Types 1, 3 and 4 get as many generator windows as the unit has outputs, at most two. Type 2
  // gets one whatever nbSA says, and its start-up text is not applied here. Type 5 gets none.
  switch (typeCentraleActive) {
    case 1:
    case 3:
    case 4:
      if (titre != nullptr) {
        titre->AjoutePoints(QStringLiteral(".."));
        titre->EtapeProgression(TextesUI[11]);
      }
      if (nbSA >= 1 && f.CreeGBF(1, QL7)) {
        // This flag records that the window was really created; ActiveBoutons and the release
        // methods rely on it.
        fenetreGBF1 = true;
        ++Programme().NombreFichesGBF;
        AppliqueTexteDemarrageGBF(1);
        SBVoirGBF1->setEnabled(true);
        SBCacherGBF1->setEnabled(true);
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
        SBCacherGBF2->setEnabled(true);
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
        SBCacherGBF1->setEnabled(true);
      }
      break;
    default:
      break;
  }
}

// Leaves the unit alone, but must run before it is freed, because the windows were created on it.
// Unchecking the buttons from code emits no `clicked`, so no show or hide handler runs meanwhile.
void TPelmorax::LibFichesPourCentrales() {
  TFenetresInstrument& f = contexte_.fenetres;
  for (QToolButton* b : {SBVoirGBF1, SBCacherGBF1, SBVoirGBF2, SBCacherGBF2}) b->setEnabled(false);
  SBVoirGBF1->setChecked(false);
  SBVoirGBF2->setChecked(false);
  SBpleinEcran->setChecked(false);
  SBpleinEcran->setToolTip(FormateTexte(TextesUI[18], {QStringLiteral("\r\n")}));
  if (fenetreGBF1) f.LibereGBF(1);
  if (fenetreGBF2) f.LibereGBF(2);
  fenetreGBF1 = fenetreGBF2 = false;
  if (fenetreOscillo) f.LibereOscilloscope();
  fenetreOscillo = false;
}

// The release for the end of the program: the same windows go, without resetting the buttons,
// which are about to disappear.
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
  // Recorded before the test for the active type, on purpose: if the user clicks another unit and
  // then the active one within the second, the pending timer finds the active type here and
  // gestionChoixCentrale changes nothing.
  MPTypeNouvelleCentrale = t;
  if (t == typeCentraleActive) return;
  // The screen is cleared when no acquisition is running or waiting for a trigger, unless the
  // scope is in its permanent mode, whose traces are kept.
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
  // A false result means the old unit and its settings are still in place, so nothing is applied
  // again.
  if (gestionChoixCentrale(MPTypeNouvelleCentrale)) {
    // The settings come before the buttons are enabled: applying them can process events, and a
    // click at that moment could free the unit in use.
    AppliqueTexteDemarrageOscillo();
    const int nbSA = QL7 != nullptr ? QL7->nbSA : 0;
    if (nbSA >= 1) AppliqueTexteDemarrageGBF(1);
    if (nbSA == 2) AppliqueTexteDemarrageGBF(2);
    if (QL7 != nullptr) QL7->acqPeriodiqueEnCours = false;
    PartageRAMTorva();
    ActiveBoutons(true, true, true);
    f.ActiveFenetres(true);
    MontreGBFEnfonces();
  }
  // Started whether or not the unit changed, since the acquisition was made to leave for the
  // attempt.
  f.DemarreAcquisitionOscillo();
}

void TPelmorax::MontreGBFEnfonces() {
  if (QL7 == nullptr) return;
  TFenetresInstrument& f = contexte_.fenetres;
  // The bound of 2 matches the two buttons of the bar, whatever number of outputs the unit
  // reports.
  for (int n = 1; n <= std::min(QL7->nbSA, 2); ++n) {
    if (f.GBFExiste(n) && (n == 1 ? SBVoirGBF1 : SBVoirGBF2)->isChecked()) f.MontreGBF(n);
  }
}

// Returns true only when the unit was replaced. The bar's buttons and the new windows are then
// still disabled, and the caller must apply the settings and enable them. An unknown type or the
// active one returns false before anything is touched.
bool TPelmorax::gestionChoixCentrale(int n) {
  if (n == typeCentraleActive) return false;
  const int j = detection.IndexDuType(n);
  if (j < 0) return false;
  const int i = detection.IndexDuType(typeCentraleActive);
  ActiveBoutons(false, false, false);
  bool change = false;
  TCentraleInsPre& entree = detection.centralesIP[static_cast<std::size_t>(j)];
  // Starts as accepted: without a message window to ask with, the change goes ahead.
  int reponse = mrOK;
  TFenetresInstrument& f = contexte_.fenetres;
  // The scope's timers would otherwise go on using the unit during the question. The two ways out
  // that keep the unit start them again; after a change the old scope window is gone.
  f.SuspendMinuteriesOscillo(true);
  if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) {
    reponse = m->prepareX(mncChangementCentrale, entree.nom);
  }
  // Only a confirmation changes the unit: a message that could not be shown, or was closed
  // another way, keeps it.
  if (reponse != mrOK) {
    // The click had already moved the check mark to the refused unit.
    if (i >= 0) {
      if (QToolButton* b = BoutonCentrale(typeCentraleActive)) b->setChecked(true);
    }
    f.SuspendMinuteriesOscillo(false);
    f.RestaureModePermanent();
  } else {
    QString chemin;
    // The new object is created while the old one is untouched, so if creation fails the present
    // unit simply goes on.
    TCentrale* nouvelle = detection.CreeObjet(n, chemin);
    if (nouvelle != nullptr) {
      detection.cheminDLLCentrale = chemin;
      if (n == 3) nouvelle->tAttenteTELMARAuDeclX = 10;
      // Type 5 gives its presence through a field, the others are questioned. Calibration and
      // serial number are read from a unit that answered, and for type 5 in any case.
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
      // Saved before the type and the start-up texts are overwritten, so the options written are
      // those of the unit being left.
      sauvegardeOptions();
      // The order is binding: the acquisition stops, the windows that use the unit go, then the
      // unit itself is freed.
      if (QL7 != nullptr) QL7->arreteAcq();
      LibFichesPourCentrales();
      LibereCentrale(QL7);
      fenra->ChangementCentrale(n);
      typeCentraleActive = n;
      detection.idxCentraleSelectionnee = j;
      // The table is indexed by type, not by position in the detected list: n here, j for
      // centralesIP.
      const TOptionCTRLCentrale& oc = options.optionsCtrleesCentrales[static_cast<std::size_t>(n)];
      options.srOscillo_DEM_ = oc.ocReglageOscillo;
      options.sRGBF1_DEM = oc.ocReglageGBF1;
      options.sRGBF2_DEM = oc.ocReglageGBF2;
      // The caption names the new unit; the generator buttons' hints and labels follow its type.
      MAJTextes();
      QL7 = nouvelle;
      QL7->traiterAliasing = false;
      if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) {
        m->typeCentraleActive = n;
        m->nomCentraleActive = QL7->nomCentrale;
      }
      // Needs QL7 and the three start-up texts set above: the windows are created on the new unit
      // and read those texts.
      prepareFichesPourCentrales();
      // The generator panels of the new unit's outputs.
      DimensionnementGeneral(false);
      change = true;
      if (TFicheOscillo_QL7_Titre* titre = Programme().FicheOscillo_QL7_Titre) {
        titre->BFermerTitre->setVisible(true);
        titre->hide();
        titre->LChargement->setVisible(false);
        titre->LPreparations->setVisible(false);
      }
      setFichierAide();
      f.PresenceCapteursInitialeOscillo();
      // The new windows are shown greyed until their start-up settings are applied (the timer
      // enables them): a click meanwhile would be dropped by the settings' application while
      // its button showed it taken.
      f.ActiveFenetres(false);
      f.MontreOscilloscope();
      for (int g = 1; g <= std::min(QL7->nbSA, 2); ++g) f.AmeneGBFDevant(g);
    } else {
      // The new unit's driver no longer loads: the unit stays.
      if (QToolButton* b = BoutonCentrale(typeCentraleActive)) b->setChecked(true);
      f.SuspendMinuteriesOscillo(false);
      f.RestaureModePermanent();
    }
  }
  // Done after the type has changed, because the file name depends on it; the reading below takes
  // the path from here. When the unit was kept, the same name is found again.
  determineDDA();
  // The new unit type's configurations.
  if (TFicheDialoguesX* d = FicheDialoguesX(); change && d != nullptr && d->configurations != nullptr) {
    d->configurations->LectureFichiersConfigurations();
    // Reading the file refills the list but leaves the name edit alone, so text typed for the
    // previous unit is replaced here.
    d->configurations->ProposeNom();
  }
  // After a change the bar's buttons stay off until the timer has applied the new unit's
  // start-up settings: these wait on the unit while pumping the events (the TELMAR's gauges),
  // and another unit chosen or the program left meanwhile would free the unit under them.
  if (!change) ActiveBoutons(true, true, true);
  return change;
}
