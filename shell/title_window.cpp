#include "shell/title_window.h"

#include <QDesktopServices>
#include <QGuiApplication>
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

QLabel* Lien(QWidget* parent, const QString& adresse) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setCursor(Qt::PointingHandCursor);
  label->setProperty("adresse", adresse);
  return label;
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
  BFermerTitre->setVisible(false);

  LDovantrix = Lien(TSLiens, kSiteFabricant);
  LDovantrix->setGeometry(20, 20, 550, 50);
  LOpenOffice = Lien(TSLiens, kSiteOpenOffice);
  LOpenOffice->setGeometry(20, 90, 550, 50);
  LLibreOffice = Lien(TSLiens, kSiteLibreOffice);
  LLibreOffice->setGeometry(20, 160, 550, 50);
  LOmbrevaux = Lien(TSLiens, kSiteAuteur);
  LOmbrevaux->setGeometry(20, 230, 550, 50);
  for (QLabel* lien : {LDovantrix, LOpenOffice, LLibreOffice, LOmbrevaux}) {
    connect(lien, &QLabel::linkActivated, this, [lien](const QString&) {
      QDesktopServices::openUrl(QUrl(lien->property("adresse").toString()));
    });
  }

  TimerAB = new TMinuterieSeam(10, this);
  TimerAB->setHandler([this] { TimerABTimer(); });
  connect(BFermerTitre, &QPushButton::clicked, this, [this] { BFermerTitreClick(); });
  connect(SBFermerTitre, &QToolButton::clicked, this, [this] { BFermerTitreClick(); });

  LVersion->setText(Programme().VersionProgramme);
  MAJTextes();
  // Centred in the desktop's work area.
  const QScreen* ecran = QGuiApplication::primaryScreen();
  if (ecran != nullptr) {
    const QRect zone = ecran->availableGeometry();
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
  // The link labels show their text as one link, so that a click opens the address.
  const auto lien = [](const QString& texte) {
    return QStringLiteral("<a href=\"#\" style=\"color: black; text-decoration: none\">%1</a>")
        .arg(AvecSautsDeLigne(texte).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  };
  LDovantrix->setText(lien(TextesUI[150]));
  LOpenOffice->setText(lien(TextesUI[151]));
  LLibreOffice->setText(lien(TextesUI[915]));
  LOmbrevaux->setText(lien(TextesUI[153]));
  PCAPropos->setTabText(0, TextesUI[28]);
  PCAPropos->setTabText(1, TextesUI[271]);
  BFermerTitre->setText(TextesUI[281]);
  LR->adjustSize();
  LR->move(LTitreGeneral->geometry().right() + 1, LTitreGeneral->y());
}

void TFicheOscillo_QL7_Titre::TimerABTimer() {
  AlphaBlendValue = std::min(AlphaBlendValue + 25, 255);
  setWindowOpacity(AlphaBlendValue / 255.0);
  if (AlphaBlendValue >= 255) {
    TimerAB->Arrete();
    AlphaBlend = false;
    Programme().SensFondu = 0;
  }
}

void TFicheOscillo_QL7_Titre::DemarreFondu(int alpha) {
  AlphaBlendValue = std::clamp(alpha, 0, 255);
  AlphaBlend = true;
  setWindowOpacity(AlphaBlendValue / 255.0);
  Programme().SensFondu = 1;
  TimerAB->Demarre();
}

void TFicheOscillo_QL7_Titre::BFermerTitreClick() {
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
  LPreparations->setText(texte);
  LPreparations->repaint();
}

void TFicheOscillo_QL7_Titre::AjoutePoints(const QString& points) {
  LChargement->setText(LChargement->text() + points);
  LChargement->repaint();
}
