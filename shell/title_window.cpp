/*
 * Shows the title page, first as a start-up screen with fade and progress texts, later as an
 * ordinary window with a page of links. FTInitialisation separates the two phases and FTV_ records
 * whether the user still wants the start-up display. The fade runs on TimerAB and reports its end
 * through the shared SensFondu, on which the start-up waits. The links are plain labels that carry
 * their address as a property; one event filter handles their highlighting and their clicks.
 */
#include "shell/title_window.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <algorithm>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "shell/control_bar.h"
#include "shell/program_state.h"

namespace {

// Where the links of the title window lead.
const QString kSiteFabricant = QStringLiteral("https://www.dovantrix.com");
const QString kSiteOpenOffice = QStringLiteral("https://www.openoffice.org/download/");
const QString kSiteLibreOffice = QStringLiteral("https://www.libreoffice.org/download/");
const QString kSiteAuteur = QStringLiteral("https://www.pelmorax.org");

QString AvecSautsDeLigne(const QString& texte) { return FormateTexte(texte, {QStringLiteral("\n")}); }

// The address is kept as a property that eventFilter reads on a click, so the labels need no class
// of their own. Mouse tracking makes moves arrive with no button pressed, which the highlighting
// needs.
QLabel* Lien(QWidget* parent, const char* nom, const QString& adresse) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(nom));
  label->setWordWrap(true);
  label->setCursor(Qt::PointingHandCursor);
  label->setMouseTracking(true);
  label->setProperty("adresse", adresse);
  return label;
}

// The maker's logo: its name in white on its blue, in a rounded frame.
QPixmap LogoFabricant(QSize taille) {
  QPixmap image(taille);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x1F, 0x3A, 0x68), 2));
  p.setBrush(QColor(0x2C, 0x5A, 0x9E));
  // The frame is drawn one pixel inside the image, so that the two-pixel pen is not cut off at the
  // edges.
  p.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 10, 10);
  QFont police(QStringLiteral("Arial"));
  // The text size follows the height: a logo 60 pixels high gets letters of 20.
  police.setPixelSize(taille.height() / 3);
  police.setBold(true);
  p.setFont(police);
  p.setPen(Qt::white);
  p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("DOVANTRIX"));
  return image;
}

}  // namespace

TFicheOscillo_QL7_Titre::TFicheOscillo_QL7_Titre(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FicheOscillo_QL7_Titre"));
  FTInitialisation = true;
  FTV_ = true;
  setFixedSize(616, 598);
  setAutoFillBackground(true);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, QColor(0xEB, 0xFF, 0xB9));  // 0x02B9FFEB, blue-green-red
  setPalette(fond);

  PanelTitreTitre = new QLabel(this);
  PanelTitreTitre->setGeometry(0, 0, 616, 28);
  PanelTitreTitre->setAutoFillBackground(true);
  PanelTitreTitre->setStyleSheet(QStringLiteral("background-color: #6B7B89; color: #E6E6E6; padding-left: 8px;"));
  SBFermerTitre = new QToolButton(this);
  SBFermerTitre->setText(QStringLiteral("X"));
  SBFermerTitre->setGeometry(588, 2, 24, 24);

  PCAPropos = new QTabWidget(this);
  PCAPropos->setGeometry(8, 36, 600, 554);
  // The pages are created without a parent; addTab hands them to the tab widget, which then owns
  // them.
  TSApropos = new QWidget;
  TSLiens = new QWidget;
  PCAPropos->addTab(TSApropos, QString());
  PCAPropos->addTab(TSLiens, QString());

  LTitreGeneral = new QLabel(TSApropos);
  QFont grand = LTitreGeneral->font();
  grand.setPointSize(36);
  grand.setBold(true);
  LTitreGeneral->setFont(grand);
  LTitreGeneral->move(40, 30);
  LR = new QLabel(QStringLiteral("®"), TSApropos);
  LVersion = new QLabel(TSApropos);
  LVersion->setGeometry(40, 100, 400, 20);
  LLeLogicielQuiTransformeX = new QLabel(TSApropos);
  LLeLogicielQuiTransformeX->setGeometry(40, 140, 520, 80);
  LLeLogicielQuiTransformeX->setWordWrap(true);
  LCommercialise = new QLabel(TSApropos);
  LCommercialise->setGeometry(40, 240, 520, 20);
  LChargement = new QLabel(TSApropos);
  LChargement->setGeometry(40, 420, 520, 20);
  LPreparations = new QLabel(TSApropos);
  LPreparations->setGeometry(40, 445, 520, 20);
  BFermerTitre = new QPushButton(TSApropos);
  BFermerTitre->setGeometry(250, 480, 90, 26);
  // Hidden during the start-up, which shows it at the end; until then only the small button in the
  // title strip closes the window.
  BFermerTitre->setVisible(false);

  TSLiens->setMouseTracking(true);
  // The page itself is watched too, so that moving from a link to an empty area removes the
  // highlighting.
  TSLiens->installEventFilter(this);
  LDovantrix = Lien(TSLiens, "LDovantrix", kSiteFabricant);
  LDovantrix->setGeometry(20, 20, 430, 50);
  iLogoDovantrix = new QLabel(TSLiens);
  iLogoDovantrix->setObjectName(QStringLiteral("iLogoDovantrix"));
  iLogoDovantrix->setGeometry(460, 14, 120, 60);
  iLogoDovantrix->setPixmap(LogoFabricant(iLogoDovantrix->size()));
  iLogoDovantrix->setCursor(Qt::PointingHandCursor);
  iLogoDovantrix->setMouseTracking(true);
  iLogoDovantrix->setProperty("adresse", kSiteFabricant);
  LOpenOffice = Lien(TSLiens, "LOpenOffice", kSiteOpenOffice);
  LOpenOffice->setGeometry(20, 90, 550, 50);
  LLibreOffice = Lien(TSLiens, "LLibreOffice", kSiteLibreOffice);
  LLibreOffice->setGeometry(20, 160, 550, 50);
  LOmbrevaux = Lien(TSLiens, "LOmbrevaux", kSiteAuteur);
  LOmbrevaux->setGeometry(20, 230, 550, 50);
  for (QLabel* lien : {LDovantrix, iLogoDovantrix, LOpenOffice, LLibreOffice, LOmbrevaux}) lien->installEventFilter(this);
  SurvoleLien(nullptr);

  // One tick every 10 ms; with steps of 25, a fade from 0 takes 11 ticks, about 110 ms.
  TimerAB = new TMinuterieSeam(10, this);
  TimerAB->setHandler([this] { TimerABTimer(); });
  connect(BFermerTitre, &QPushButton::clicked, this, [this] { BFermerTitreClick(); });
  connect(SBFermerTitre, &QToolButton::clicked, this, [this] { BFermerTitreClick(); });

  LVersion->setText(Programme().VersionProgramme);
  // Called once every label and tab exists, since it writes to all of them.
  MAJTextes();
  // Centred in the desktop's work area.
  const QScreen* ecran = QGuiApplication::primaryScreen();
  if (ecran != nullptr) {
    const QRect zone = ecran->availableGeometry();
    // In an area of 1920 by 1040 at the origin, this places the window at 652, 221.
    move(zone.left() + (zone.width() - width()) / 2, zone.top() + (zone.height() - height()) / 2);
  }
}

void TFicheOscillo_QL7_Titre::MAJTextes() {
  const TEtatProgramme& p = Programme();
  LTitreGeneral->setText(p.TitreLogiciel);
  LTitreGeneral->adjustSize();
  PanelTitreTitre->setText(p.TitreVersion);
  LLeLogicielQuiTransformeX->setText(AvecSautsDeLigne(TextesUI[147]));
  LCommercialise->setText(AvecSautsDeLigne(TextesUI[148]));
  LDovantrix->setText(AvecSautsDeLigne(TextesUI[150]));
  LOpenOffice->setText(AvecSautsDeLigne(TextesUI[151]));
  LLibreOffice->setText(AvecSautsDeLigne(TextesUI[915]));
  LOmbrevaux->setText(AvecSautsDeLigne(TextesUI[153]));
  PCAPropos->setTabText(0, TextesUI[28]);
  PCAPropos->setTabText(1, TextesUI[271]);
  BFermerTitre->setText(TextesUI[281]);
  LR->adjustSize();
  // The sign sits just right of the title, so both labels must have been resized to their text
  // first.
  LR->move(LTitreGeneral->geometry().right() + 1, LTitreGeneral->y());
}

void TFicheOscillo_QL7_Titre::TimerABTimer() {
  // From 0 the value goes 25, 50 and so on to 250, then is held at 255 instead of 275.
  AlphaBlendValue = std::min(AlphaBlendValue + 25, 255);
  setWindowOpacity(AlphaBlendValue / 255.0);
  if (AlphaBlendValue >= 255) {
    TimerAB->Arrete();
    AlphaBlend = false;
    // Releases the wait in ExecutePelmorax, which loops until this is 0.
    Programme().SensFondu = 0;
  }
}

// A start value outside 0 to 255 is brought back into that range. Even from 255, one tick is
// needed to end the fade and clear SensFondu.
void TFicheOscillo_QL7_Titre::DemarreFondu(int alpha) {
  AlphaBlendValue = std::clamp(alpha, 0, 255);
  AlphaBlend = true;
  setWindowOpacity(AlphaBlendValue / 255.0);
  Programme().SensFondu = 1;
  TimerAB->Demarre();
}

void TFicheOscillo_QL7_Titre::BFermerTitreClick() {
  // Closed during the start-up, the window must not come back: clearing both flags keeps
  // MontreSiDemarrage from showing it again. The start-up itself goes on.
  if (FTInitialisation) {
    FTInitialisation = false;
    FTV_ = false;
    hide();
    return;
  }
  hide();
  if (TPelmorax* barre = Programme().BarrePelmorax) barre->raise();
}

void TFicheOscillo_QL7_Titre::MontreSiDemarrage() {
  if (FTInitialisation && FTV_) {
    show();
    repaint();
  }
}

void TFicheOscillo_QL7_Titre::EtapeProgression(const QString& texte) {
  AjoutePoints(QStringLiteral("."));
  // Repainted at once, because the start-up runs without returning to the event loop and the text
  // would otherwise appear late.
  LPreparations->setText(texte);
  LPreparations->repaint();
}

void TFicheOscillo_QL7_Titre::AjoutePoints(const QString& points) {
  LChargement->setText(LChargement->text() + points);
  LChargement->repaint();
}

// Redraws all the text links at each call, so the one left behind loses its underline. Null, or
// the logo, matches none of them and leaves them all plain.
void TFicheOscillo_QL7_Titre::SurvoleLien(const QLabel* survole) {
  for (QLabel* lien : {LDovantrix, LOpenOffice, LLibreOffice, LOmbrevaux}) {
    const bool dessous = lien == survole;
    QFont f = lien->font();
    f.setUnderline(dessous);
    lien->setFont(f);
    QPalette p = lien->palette();
    p.setColor(QPalette::WindowText, dessous ? QColor(0x00, 0x00, 0x80) : palette().color(QPalette::WindowText));
    lien->setPalette(p);
  }
}

bool TFicheOscillo_QL7_Titre::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // The link under the pointer, wherever on the page the pointer moves.
    const auto* souris = static_cast<QMouseEvent*>(event);
    // Moves come from the page or from a label, each with its own coordinates, so the global
    // position is converted to the page's. Over an empty area childAt gives null, which clears the
    // highlighting.
    SurvoleLien(qobject_cast<QLabel*>(TSLiens->childAt(TSLiens->mapFromGlobal(souris->globalPosition().toPoint()))));
  } else if (event->type() == QEvent::MouseButtonRelease && objet != TSLiens) {
    const auto* souris = static_cast<QMouseEvent*>(event);
    const auto* lien = static_cast<QWidget*>(objet);
    // As with a button, a press that is released outside the link opens nothing. The page is
    // excluded above because it carries no address.
    if (souris->button() == Qt::LeftButton && lien->rect().contains(souris->position().toPoint())) {
      QDesktopServices::openUrl(QUrl(lien->property("adresse").toString()));
      return true;
    }
  }
  return QWidget::eventFilter(objet, event);
}

bool TFicheOscillo_QL7_Titre::event(QEvent* event) {
  // Activated, the window leaves the control bar above the others, as it keeps itself.
  if (event->type() == QEvent::WindowActivate) {
    if (TPelmorax* barre = Programme().BarrePelmorax) barre->RestaureDessus();
  }
  return QWidget::event(event);
}
