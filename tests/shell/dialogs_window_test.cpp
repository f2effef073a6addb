// The dialogs window: its nine modes with their captions, help topics and panels, its place in
// the control bar's work area, the screen capture's file, a series' new header, the advice at
// first use and the quit question.
#include "shell/dialogs_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include "foundation/catalogue_annex.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"

namespace dialogs_window_test {

using shell_testing::DesQuePossible;

class DialogsWindowTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  QTemporaryDir dossier;
  QRect zone{300, 150, 1000, 700};  // the bar's work area, away from the screen's origin
  QStringList proposes;             // the names the file dialog proposed
  QStringList filtres;
  QString reponseFichier;           // what the user picks in the file dialog
  QStringList questions, informations;
  bool reponseQuestion = true;
  QList<int> sujets;
  std::unique_ptr<TFicheDialoguesX> d;

  void SetUp() override {
    Programme().TitreVersion = QStringLiteral("Pelmorax - Version 1");
    TFicheDialoguesX::TServices s;
    s.zoneTravail = [this] { return zone; };
    s.choisitFichier = [this](const QString&, const QString& propose, const QString& filtre) {
      proposes << propose;
      filtres << filtre;
      return reponseFichier;
    };
    s.confirme = [this](const QString& q) {
      questions << q;
      return reponseQuestion;
    };
    s.informe = [this](const QString& m) { informations << m; };
    s.ouvreAide = [this](int sujet) { sujets << sujet; };
    d = std::make_unique<TFicheDialoguesX>(s);
    d->dossierEnregistrements = dossier.path();
  }
  // Shows the window modally; `pendant` runs inside its loop.
  int Montre(std::function<void()> pendant) {
    DesQuePossible(std::move(pendant));
    return d->exec();
  }
  // The capture to a file with the user's answer in the file dialog.
  int CaptureFichier(const QString& choisi) {
    d->prepareDLG(1);
    reponseFichier = choisi;
    return Montre([this] {
      d->RGCaptureEcranDestination->button(1)->setChecked(true);
      d->BOKCapture->click();
    });
  }
};

TEST_F(DialogsWindowTest, EachModeHasItsCaptionTopicAndPlaceInTheWorkArea) {
  struct Cas {
    int mode;
    QString titre;
    int aide;
  };
  const Cas cas[] = {{1, TextesUI[313], 8000},
                     {2, TextesUI[314], 4004},
                     {3, TextesUI[315], 4005},
                     {4, TextesUI[316], 4003},
                     {6, TextesUI[318], 7000},
                     {7, TextesUI[301], 5000},
                     // The header keeps the topic it had; the advice too; quit has none.
                     {5, TextesUI[317], 5000},
                     {8, QStringLiteral("Pelmorax - Version 1"), 5000},
                     {9, QStringLiteral("Pelmorax - Version 1"), -1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.mode);
    d->prepareDLG(c.mode);
    EXPECT_EQ(d->modeDLG, c.mode);
    EXPECT_EQ(d->windowTitle(), c.titre);
    EXPECT_EQ(d->hAideDialogue, c.aide);
    EXPECT_EQ(d->size(), d->Panneau(c.mode)->size());
    // Centred in the bar's work area, not on the screen.
    EXPECT_EQ(d->x(), zone.left() + (zone.width() - d->width()) / 2);
    EXPECT_EQ(d->y(), zone.top() + (zone.height() - d->height()) / 2);
  }
  // A right click on the window opens its topic; on the capture groups theirs.
  d->prepareDLG(1);
  d->show();
  const auto droit = [](QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(w->mapToGlobal(QPoint(2, 2))),
                  Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  droit(d.get());
  droit(d->GBCaptureAppareil);
  droit(d->GBCaptureDestination);
  d->hide();
  EXPECT_EQ(sujets, (QList<int>{8000, 8001, 8002}));
  // A mode outside 1 .. 9 only hides, records and centres.
  d->prepareDLG(12);
  EXPECT_EQ(d->modeDLG, 12);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(DialogsWindowTest, TheCapturePageCaptionsItsWindowAndDestinationGroups) {
  d->prepareDLG(1);
  d->show();
  ASSERT_FALSE(TextesUI[362].isEmpty());
  ASSERT_FALSE(TextesUI[363].isEmpty());
  const auto* fenetre = d->findChild<QGroupBox*>(QStringLiteral("RGCaptureEcranAppareilX"));
  const auto* destination = d->findChild<QGroupBox*>(QStringLiteral("RGCaptureEcranDestination"));
  ASSERT_NE(fenetre, nullptr);
  ASSERT_NE(destination, nullptr);
  EXPECT_EQ(fenetre->title(), TextesUI[362]);
  EXPECT_EQ(destination->title(), TextesUI[363]);
  EXPECT_TRUE(fenetre->isVisible());
  EXPECT_TRUE(destination->isVisible());
}

// The capture's destinations as the user reads them, in French and in English: the third one
// opens the system's image editor.
TEST_F(DialogsWindowTest, TheCaptureDestinationsReadInTheLanguageInUse) {
  const auto destinations = [this] {
    QStringList textes;
    for (int i = 0; i < 3; ++i) textes << d->RGCaptureEcranDestination->button(i)->text();
    return textes;
  };
  EXPECT_EQ(destinations(), (QStringList{QStringLiteral("Presse-Papiers"), QStringLiteral("Fichier .bmp"), QStringLiteral("MSPaint")}));
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")), LangueChargee);
  d->MAJTextes();
  EXPECT_EQ(destinations(), (QStringList{QStringLiteral("Clipboard"), QStringLiteral(".bmp file"), QStringLiteral("Image editor")}));
}

TEST_F(DialogsWindowTest, AModeShowsOnlyItsOwnControlsAfterAnother) {
  d->prepareDLG(2);
  d->show();
  EXPECT_TRUE(d->BOKTransfert[0]->parentWidget() == d.get());
  d->hide();
  EXPECT_EQ(d->modeDLG, 0);
  EXPECT_EQ(d->BOKTransfert[0]->parentWidget(), d->Panneau(2));
  auto* option7 = new QLabel(d->Panneau(7));
  option7->setObjectName(QStringLiteral("LOptionEssai"));
  d->prepareDLG(7);
  d->show();
  const QList<QWidget*> enfants = d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* w : enfants) {
    if (w->objectName() == QStringLiteral("panels")) continue;
    EXPECT_EQ(w, option7) << w->objectName().toStdString();
  }
  EXPECT_TRUE(option7->isVisible());
  EXPECT_FALSE(d->BOKTransfert[0]->isVisible());
  d->hide();
  EXPECT_EQ(option7->parentWidget(), d->Panneau(7));
}

TEST_F(DialogsWindowTest, CapturesToFilesProposeNumberedNamesAndAlwaysABitmap) {
  reponseFichier.clear();
  // Two captures in a row: "Capture n°" + 1, then + 2.
  EXPECT_EQ(CaptureFichier(dossier.filePath(QStringLiteral("a.bmp"))), kResultatCapture);
  EXPECT_EQ(CaptureFichier(dossier.filePath(QStringLiteral("b"))), kResultatCapture);
  ASSERT_EQ(proposes.size(), 2);
  EXPECT_EQ(proposes[0], QDir(dossier.path()).filePath(TextesUI[320] + QStringLiteral("1")));
  EXPECT_EQ(proposes[1], QDir(dossier.path()).filePath(TextesUI[320] + QStringLiteral("2")));
  // Only bitmaps are offered: the capture writes nothing else.
  for (const QString& f : filtres) EXPECT_EQ(f, QStringLiteral("Bitmaps (*.bmp)"));
  struct Cas {
    QString tape, attendu;
  };
  // Only a picture's extension goes: another dot belongs to the name, and the default names of
  // the English texts ("Capture no. 1") keep their numbers.
  const Cas cas[] = {{QStringLiteral("photo.jpg"), QStringLiteral("photo.bmp")},
                     {QStringLiteral("mesure.v2.jpg"), QStringLiteral("mesure.v2.bmp")},
                     {QStringLiteral("image.JPEG"), QStringLiteral("image.bmp")},
                     {QStringLiteral("copie.png"), QStringLiteral("copie.bmp")},
                     {QStringLiteral("notes.txt"), QStringLiteral("notes.txt.bmp")},
                     {QStringLiteral("Capture no. 1"), QStringLiteral("Capture no. 1.bmp")},
                     {QStringLiteral("Capture no. 2.BMP"), QStringLiteral("Capture no. 2.bmp")},
                     {QStringLiteral("sans"), QStringLiteral("sans.bmp")}};
  for (const Cas& c : cas) {
    CaptureFichier(QDir(dossier.path()).filePath(c.tape));
    EXPECT_EQ(d->nomfichierCapture, QDir(dossier.path()).filePath(c.attendu)) << c.tape.toStdString();
  }
  // Cancelled: no file, no number used.
  const int numero = d->numCaptureDFT;
  EXPECT_EQ(CaptureFichier(QString()), kResultatCapture);
  EXPECT_TRUE(d->nomfichierCapture.isEmpty());
  EXPECT_EQ(d->numCaptureDFT, numero);
}

// The capture's file dialog opens first in the documents folder, made when missing (the home
// folder when it cannot be made), then in the folder chosen last while that folder exists.
TEST_F(DialogsWindowTest, TheCaptureDialogOpensFirstInTheDocumentsFolder) {
  const QString documents = dossier.filePath(QStringLiteral("Documents"));
  const QString autre = dossier.filePath(QStringLiteral("autre"));
  ASSERT_TRUE(QDir().mkpath(autre));
  QFile fichier(dossier.filePath(QStringLiteral("fichier")));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.close();
  d->dossierEnregistrements.clear();  // as the start-up leaves it
  d->dossierDocuments = documents;
  CaptureFichier(QDir(autre).filePath(QStringLiteral("x")));
  EXPECT_TRUE(QFileInfo(documents).isDir()) << "the documents folder was not made";
  CaptureFichier(QString());
  QDir(autre).removeRecursively();
  CaptureFichier(QString());
  // A documents folder that cannot be made: under a file.
  d->dossierEnregistrements.clear();
  d->dossierDocuments = dossier.filePath(QStringLiteral("fichier/Documents"));
  CaptureFichier(QString());
  const QString nom = TextesUI[320] + QStringLiteral("%1");
  EXPECT_EQ(proposes, (QStringList{QDir(documents).filePath(nom.arg(1)), QDir(autre).filePath(nom.arg(2)),
                                   QDir(documents).filePath(nom.arg(2)), QDir(QDir::homePath()).filePath(nom.arg(2))}));
}

TEST_F(DialogsWindowTest, DecliningToReplaceAFileLeavesNoFileName) {
  QFile existant(dossier.filePath(QStringLiteral("deja.bmp")));
  ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
  existant.close();
  reponseQuestion = false;
  const int numero = d->numCaptureDFT;
  CaptureFichier(dossier.filePath(QStringLiteral("deja.jpg")));
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].contains(QStringLiteral("deja.bmp")));
  EXPECT_TRUE(d->nomfichierCapture.isEmpty());
  EXPECT_EQ(d->numCaptureDFT, numero);
  reponseQuestion = true;
  CaptureFichier(dossier.filePath(QStringLiteral("deja.jpg")));
  EXPECT_EQ(d->nomfichierCapture, dossier.filePath(QStringLiteral("deja.bmp")));
  EXPECT_EQ(d->numCaptureDFT, numero + 1);
}

TEST_F(DialogsWindowTest, ANewHeaderEqualToAnotherSeriesKeepsTheWindowOpen) {
  struct Cas {
    int mode;
    QStringList entetes;
    QString tape;
    int numVM;
    bool conflit;
  };
  const Cas cas[] = {
      {0, {"EM//tension", "EM//courant"}, "courant", 0, true},
      {0, {"EM//tension", "EM//courant"}, "courant", 1, false},  // its own header
      {2, {"spectre A", "spectre B"}, "spectre A", 1, true},
      {3, {"GAINgain 1", "GAINgain 2"}, "gain 2", 0, true},
      {4, {"IMP_Z1", "IMP_Z2"}, "Z3", 0, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tape.toStdString());
    informations.clear();
    d->prepareDLG(5);
    d->modeGeneralSeries = c.mode;
    d->entetesSeries = c.entetes;
    d->numVM = c.numVM;
    d->ancSNE = QStringLiteral("EM//ancien");
    d->se = QStringLiteral("ancien");
    d->sNE = d->ancSNE;
    bool resteOuverte = false;
    const int r = Montre([&] {
      d->EditNE->setText(c.tape);
      d->AppliqueEntete();
      resteOuverte = d->isVisible();
      if (resteOuverte) d->done(2);
    });
    EXPECT_EQ(resteOuverte, c.conflit);
    if (c.conflit) {
      EXPECT_EQ(informations, (QStringList{TextesUI[322]}));
      EXPECT_EQ(d->sNE, QStringLiteral("EM//ancien"));
      EXPECT_EQ(d->EditNE->text(), QStringLiteral("ancien"));
    } else {
      EXPECT_EQ(r, kResultatEntete);
      EXPECT_EQ(d->sNE, QStringLiteral("EM//") + c.tape);
      EXPECT_TRUE(informations.isEmpty());
    }
  }
  // A blank header changes nothing.
  d->prepareDLG(5);
  d->sNE = QStringLiteral("EM//x");
  EXPECT_EQ(Montre([&] {
              d->EditNE->setText(QStringLiteral("   "));
              d->AppliqueEntete();
            }),
            kResultatEntete);
  EXPECT_EQ(d->sNE, QStringLiteral("EM//x"));
}

TEST_F(DialogsWindowTest, FirstUseAdviceFollowsTheUnitTypeAndTheLanguage) {
  const auto texte = [](std::initializer_list<int> entrees) {
    QString t;
    for (int n : entrees) t += FormateTexte(TextesUI[n], {QStringLiteral("\r\n")});
    return t;
  };
  // With a help file the advice sends the user to the bar's book and to the right button's help.
  TFicheDialoguesX::TServices avecAide;
  avecAide.aideDisponible = [] { return true; };
  TFicheDialoguesX aide(avecAide);
  aide.MAJTexteConseils(1);
  EXPECT_EQ(aide.LConseils->text(), texte({290, 292, 293, 294, 295}));
  aide.MAJTexteConseils(3);
  EXPECT_EQ(aide.LConseils->text(), texte({291, 292, 293, 294, 295}));
  // The simulated QL7 and the other units get the QL7's text: the page is never empty.
  for (int type : {4, 2, 5}) {
    aide.MAJTexteConseils(3);
    aide.MAJTexteConseils(type);
    EXPECT_EQ(aide.LConseils->text(), texte({290, 292, 293, 294, 295})) << type;
  }
  // Without one, to no help that would open nothing: the tips only.
  const QString bulles = FormateTexte(TexteAnnexe(TAnnexe::ConseilBullesSansAide), {QStringLiteral("\r\n")});
  d->MAJTexteConseils(4);
  EXPECT_EQ(d->LConseils->text(), texte({290, 292}) + bulles + texte({295}));
  EXPECT_FALSE(d->LConseils->text().contains(FormateTexte(TextesUI[294], {QStringLiteral("\r\n")})));
  // A first start: the look the next start takes, said last.
  d->MAJTexteConseils(4, true);
  EXPECT_EQ(d->LConseils->text(),
            texte({290, 292}) + bulles + texte({295}) + QStringLiteral("\r\n") +
                FormateTexte(TexteAnnexe(TAnnexe::ConseilAspectProchainDemarrage), {QStringLiteral("\r\n")}));
  // Pictures: FRA QL7, ENG QL7, FRA Telmar, ENG Telmar. Another language changes nothing; another
  // unit keeps the unit of the picture shown but follows the language (the first picture shown is
  // the French QL7's, which an English session on a K4 must not keep).
  struct Cas {
    const char* langue;
    int type;
    int image;  // the one shown afterwards
  };
  const Cas cas[] = {{"ENG", 2, 1}, {"FRA", 1, 0}, {"ENG", 1, 1}, {"FRA", 3, 2}, {"ENG", 3, 3},
                     {"DEU", 1, 3}, {"FRA", 2, 2}, {"ENG", 5, 3}, {"DEU", 5, 3}, {"ENG", 4, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.langue << " " << c.type);
    d->MAJConseilsInitiaux(QString::fromLatin1(c.langue), c.type);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(!d->IConseils[static_cast<std::size_t>(i)]->isHidden(), i == c.image) << i;
  }
  // "Fermer" writes the bar's option from the check box and hides the window.
  bool tips = true;
  d->optionTips = &tips;
  d->prepareDLG(8);
  d->show();
  d->CBNePlusAfficher->setChecked(true);
  d->findChild<QPushButton*>(QStringLiteral("BFermerConseils"))->click();
  EXPECT_FALSE(tips);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(DialogsWindowTest, QuitGivesOneForOuiAndTwoForNon) {
  d->prepareDLG(9);
  EXPECT_EQ(d->LQuitter->text(), TextesUI[391]);
  EXPECT_EQ(Montre([this] { d->BOui->click(); }), 1);
  d->prepareDLG(9);
  EXPECT_EQ(Montre([this] { d->BNon->click(); }), 2);
}

TEST_F(DialogsWindowTest, ATransferChoiceEnablesOk) {
  for (int t = 0; t < 3; ++t) {
    d->prepareDLG(2 + t);
    d->show();
    QPushButton* ok = d->BOKTransfert[static_cast<std::size_t>(t)];
    EXPECT_FALSE(ok->isEnabled());
    d->choixTransfert[static_cast<std::size_t>(t)]->button(1)->click();
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(d->result(), kResultatExcel + t);
  }
}

}  // namespace dialogs_window_test

namespace dialogs_window_test {
namespace {

// The ink of a header preview: the box inside its frame where the text's pixels differ from
// the background (empty when nothing is written).
QRect EncreApercu(const QImage& image) {
  const QRgb fond = image.pixel(image.width() / 2, image.height() - 3);
  QRect encre;
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x)
      if (image.pixel(x, y) != fond) encre |= QRect(x, y, 1, 1);
  return encre;
}

}  // namespace

// The preview of a new header shows it as the series table writes it: "U[R]" with R as an
// index, lower than the letters of "UR" and without the brackets that the plain text shows.
TEST_F(DialogsWindowTest, TheHeaderPreviewWritesIndicesNotTheirMarkup) {
  d->prepareDLG(5);
  const auto apercu = [&](const QString& texte) {
    d->EditNE->setText(texte);
    return d->IApercuEntete->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const QImage indice = apercu(QStringLiteral("U[R]"));
  const QImage lettres = apercu(QStringLiteral("UR"));
  ASSERT_FALSE(EncreApercu(indice).isEmpty());
  EXPECT_GT(EncreApercu(indice).bottom(), EncreApercu(lettres).bottom()) << "the index is not lowered";
  // The markup as plain text, in the preview's font where the preview writes it.
  QImage brut(indice.size(), QImage::Format_RGB32);
  brut.fill(indice.pixel(indice.width() / 2, indice.height() - 3));
  {
    QPainter p(&brut);
    p.setPen(Qt::black);
    p.drawRect(0, 0, brut.width() - 1, brut.height() - 1);
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(18);
    p.setFont(police);
    p.drawText(QPoint(4, 4 + QFontMetrics(police).ascent()), QStringLiteral("U[R]"));
  }
  EXPECT_LT(EncreApercu(indice).width(), EncreApercu(brut).width()) << "the brackets are written";
}

}  // namespace dialogs_window_test
