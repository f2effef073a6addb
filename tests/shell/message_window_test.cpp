// The numbered message window, each kind on a real window.
#include "shell/message_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {

using shell_testing::DesQuePossible;

// One pixel past the last column, unlike QRect::right(), which is one less. A control placed at
// Droite(w) + 15 therefore leaves exactly 15 free pixels.
int Droite(const QWidget* w) { return w->x() + w->width(); }
int Bas(const QWidget* w) { return w->y() + w->height(); }

// Gives each test a fresh window, with an active unit of type 1 whose name the messages can quote.
// Tests that need another unit change these fields before preparing the message.
class MessageWindowTest : public ::testing::Test {
 protected:
  // Declared before the window, so it is built first and destroyed last: the window lives wholly
  // inside the guarded state.
  shell_testing::EtatShellGuard etat;
  TFicheMessageNonConnexion fenetre;
  void SetUp() override {
    fenetre.typeCentraleActive = 1;
    fenetre.nomCentraleActive = QStringLiteral("TORVA QL7");
  }
  // Shows a modal kind, looks at it while it is open, then presses the button.
  int Modal(int kind, const QString& t1, const QString& t2, std::function<void()> regarde,
            QAbstractButton* bouton) {
    bool vu = false;
    // Queued before prepareX1 because that call does not return until the message is answered. The
    // click in the callback is what ends it; queued afterwards, it would never be reached.
    DesQuePossible([&] {
      vu = fenetre.isVisible();
      regarde();
      bouton->click();
    });
    const int r = fenetre.prepareX1(kind, t1, t2);
    // Without this check, a message that never showed could pass unnoticed, as the expectations in
    // regarde would not have been tried on an open window.
    EXPECT_TRUE(vu);
    EXPECT_FALSE(fenetre.isVisible());
    return r;
  }
};

TEST_F(MessageWindowTest, CreationSizesAndState) {
  EXPECT_EQ(fenetre.size(), QSize(520, 210));
  EXPECT_EQ(fenetre.typeVisible, -1);
  EXPECT_FALSE(fenetre.desactiverPm);
  EXPECT_FALSE(fenetre.isVisible());
  EXPECT_EQ(fenetre.BOK->size(), QSize(105, 25));
  EXPECT_EQ(fenetre.BAbandonner->text(), TextesUI[285]);
  EXPECT_EQ(fenetre.BRetenter->text(), TextesUI[912]);
  // The tag is the unit type and the array index is one less: SBCentrales[3] stands for type 4.
  // The unit choice tests below rely on this shift.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fenetre.SBCentrales[i]->property("Tag").toInt(), i + 1);
}

TEST_F(MessageWindowTest, Kind2IsModelessOnceAndOkClosesIt) {
  // A modeless message has no answer to wait for, so the call returns 0 at once and the window
  // stays open behind it.
  EXPECT_EQ(fenetre.prepareX(mncCentraleDebranchee, QString()), 0);
  EXPECT_TRUE(fenetre.isVisible());
  EXPECT_FALSE(fenetre.isModal());
  EXPECT_EQ(fenetre.typeVisible, 0);
  EXPECT_EQ(fenetre.windowTitle(), TextesUI[664]);
  // Argument 0 is the line break and argument 1 the unit's name, taken from nomCentraleActive
  // since the text passed in is empty.
  EXPECT_EQ(fenetre.Label1->text(),
            FormateTexte(TextesUI[404], {QStringLiteral("\r\n"), QStringLiteral("TORVA QL7")}));
  EXPECT_TRUE(fenetre.Label1->text().contains(QStringLiteral("TORVA QL7")));
  EXPECT_TRUE(fenetre.BOK->isVisibleTo(&fenetre));
  EXPECT_TRUE(fenetre.BAbandonner->isVisibleTo(&fenetre));
  EXPECT_FALSE(fenetre.BRetenter->isVisibleTo(&fenetre));
  // Layout A: buttons either side of the middle, under the text.
  const int W = fenetre.width();
  EXPECT_EQ(W, Droite(fenetre.Label1) + 15);
  // The two buttons keep 20 pixels between them. With W = 400, OK runs from 85 to 190 and the
  // other button starts at 210.
  EXPECT_EQ(fenetre.BOK->x(), W / 2 - 10 - fenetre.BOK->width());
  EXPECT_EQ(fenetre.BAbandonner->x(), W / 2 + 10);
  EXPECT_EQ(fenetre.BOK->y(), Bas(fenetre.Label1) + 15);
  EXPECT_EQ(fenetre.height(), Bas(fenetre.BOK) + 15);

  // The same kind again does nothing.
  fenetre.setWindowTitle(QStringLiteral("marque"));
  // The changed title serves as a marker. Preparing the message afresh would put the catalogue
  // title back, so a title that survives shows that the repeated call left the window alone.
  EXPECT_EQ(fenetre.prepareX(mncCentraleDebranchee, QString()), 0);
  EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("marque"));

  // OK closes it and resets its state, so that a later modal kind works.
  fenetre.BOK->click();
  EXPECT_FALSE(fenetre.isVisible());
  // The reset matters as much as the hiding: a kind still recorded as showing would make the next
  // request look like a repeat.
  EXPECT_EQ(fenetre.typeVisible, -1);
  EXPECT_EQ(fenetre.ModalResult, mrOK);
  EXPECT_EQ(Modal(mncChangementCentrale, QStringLiteral("TORVA K4"), QString(), [] {},
                  fenetre.BOK),
            mrOK);
  // Shown again after it closed.
  EXPECT_EQ(fenetre.prepareX(mncCentraleDebranchee, QString()), 0);
  EXPECT_TRUE(fenetre.isVisible());
  // Closing from code must clear the same state as the OK button, or the following prepareX would
  // show nothing.
  fenetre.ferme();
  EXPECT_FALSE(fenetre.isVisible());
  EXPECT_EQ(fenetre.prepareX(mncCentraleDebranchee, QString()), 0);
  EXPECT_TRUE(fenetre.isVisible());
}

TEST_F(MessageWindowTest, AbandonOnKind2DisablesTheUnitAndHides) {
  fenetre.prepareX(mncCentraleDebranchee, QString());
  fenetre.BAbandonner->click();
  EXPECT_EQ(fenetre.ModalResult, mrAbandon);
  // The flag is how the caller learns that the unit was given up, as prepareX had already returned
  // 0 before the click.
  EXPECT_TRUE(fenetre.desactiverPm);
  EXPECT_FALSE(fenetre.isVisible());
}

TEST_F(MessageWindowTest, Kind50CaptionAndCountFollowTheSensors) {
  EXPECT_EQ(Modal(mncCapteurDetecte, QStringLiteral("2"), QString(),
                  [&] {
                    EXPECT_TRUE(fenetre.isModal());
                    EXPECT_EQ(fenetre.typeVisible, 1);
                    EXPECT_EQ(fenetre.windowTitle(), TextesUI[396]);
                    EXPECT_EQ(fenetre.Label1->text(),
                              FormateTexte(TextesUI[398], {QStringLiteral("\r\n"), QStringLiteral("2")}));
                  },
                  fenetre.BOK),
            mrOK);
  EXPECT_FALSE(fenetre.SurLeDessus);  // OK: no longer on top of other windows
  // The leading zero selects the other title, 397 in place of 396, and is dropped from the text:
  // "02" is shown as " 2 capteurs".
  EXPECT_EQ(Modal(mncCapteurDetecte, QStringLiteral("02"), QString(),
                  [&] {
                    EXPECT_EQ(fenetre.windowTitle(), TextesUI[397]);
                    EXPECT_TRUE(fenetre.Label1->text().contains(QStringLiteral(" 2 capteurs")));
                  },
                  fenetre.BAbandonner),
            mrAbandon);
  EXPECT_FALSE(fenetre.desactiverPm);  // only kind 2 disables the unit
}

TEST_F(MessageWindowTest, Kind203OffersRetryAndAbandon) {
  const int r = Modal(
      mncSortieNonBranchee, QStringLiteral("EA1"), QStringLiteral("1"),
      [&] {
        // Still -1 although the window is open, so typeVisible alone does not tell whether a
        // message is showing.
        EXPECT_EQ(fenetre.typeVisible, -1);
        // With the active unit of type 1 the output is called SA: the caller passes "EA1" and "1",
        // and the user reads "sortie SA1".
        EXPECT_EQ(fenetre.windowTitle(),
                  FormateTexte(TextesUI[909], {QStringLiteral("1"), QStringLiteral("SA")}));
        EXPECT_TRUE(fenetre.Label1->text().contains(QStringLiteral("sortie SA1")));
        EXPECT_FALSE(fenetre.BOK->isVisibleTo(&fenetre));
        EXPECT_TRUE(fenetre.BRetenter->isVisibleTo(&fenetre));
        EXPECT_TRUE(fenetre.BAbandonner->isVisibleTo(&fenetre));
        // Layout B.
        const int ecart = (fenetre.width() - 2 * 105) / 5;
        // The space left by the two buttons is cut in five shares: two on the left, one between
        // and two on the right. At a width of 460 a share is 50, so retry starts at 100 and
        // abandon at 255.
        EXPECT_EQ(fenetre.BRetenter->x(), 2 * ecart);
        EXPECT_EQ(fenetre.BAbandonner->x(), 3 * ecart + 105);
        EXPECT_EQ(fenetre.Label1->y(), 10);
        EXPECT_EQ(fenetre.height(), Bas(fenetre.BRetenter) + 20);
      },
      fenetre.BRetenter);
  EXPECT_EQ(r, mrRetenter);
  // Pins the number itself: if the constant changed, the comparison by name above would still
  // pass.
  EXPECT_EQ(r, 20967);
}

TEST_F(MessageWindowTest, Kind501HasOkAloneCentred) {
  const int r = Modal(
      mncAucuneCentrale, QStringLiteral("\r\n"), QString(),
      [&] {
        EXPECT_EQ(fenetre.windowTitle(), TextesUI[863]);
        // The catalogue's text says once, at its end, that the program cannot work.
        const QString phrase = QStringLiteral("\"PELMORAX\" ne peut pas fonctionner.");
        EXPECT_TRUE(fenetre.Label1->text().endsWith(QStringLiteral("Dans l'état actuel des choses, ") + phrase))
            << fenetre.Label1->text().toStdString();
        // Guards against the sentence being added a second time to a text that already ends with
        // it.
        EXPECT_EQ(fenetre.Label1->text().count(phrase), 1) << fenetre.Label1->text().toStdString();
        EXPECT_FALSE(fenetre.BAbandonner->isVisibleTo(&fenetre));
        // At a width of 405, OK starts at 150 and leaves 150 on either side.
        EXPECT_EQ(fenetre.BOK->x(), (fenetre.width() - 105) / 2);
        EXPECT_EQ(fenetre.typeVisible, 0);
      },
      fenetre.BOK);
  EXPECT_EQ(r, mrOK);
}

TEST_F(MessageWindowTest, Kind600ConfirmsAUnitChange) {
  const int r = Modal(
      mncChangementCentrale, QStringLiteral("TORVA K4"), QString(),
      [&] {
        EXPECT_EQ(fenetre.windowTitle(), TextesUI[921]);
        EXPECT_EQ(fenetre.Label1->text(), TextesUI[920]);
        const int ecart = (fenetre.width() - 2 * 105) / 6;
        // Six shares here: three on the left, one between the buttons and two on the right. At a
        // width of 510 a share is 50, so OK starts at 150 and abandon at 305.
        EXPECT_EQ(fenetre.BOK->x(), 3 * ecart);
        EXPECT_EQ(fenetre.BAbandonner->x(), 4 * ecart + 105);
        // The floor of 270 keeps each share at 10 pixels or more, however short the text is.
        EXPECT_GE(fenetre.width(), 2 * 105 + 60);
      },
      fenetre.BAbandonner);
  EXPECT_EQ(r, mrAbandon);
}

TEST_F(MessageWindowTest, Kind350ChoosesAmongTheInstalledUnits) {
  std::vector<TCentraleInsPre> centrales(2);
  centrales[0].typecentrale = 1;
  centrales[0].presente = true;
  centrales[0].numeroSerie = QStringLiteral("QL0042");
  centrales[1].typecentrale = 4;
  // Fills the panel before the message is opened; the second argument is the type already chosen,
  // and 0 means none.
  fenetre.prepareChoixCentrale(centrales, 0);
  EXPECT_EQ(fenetre.optionCentraleUt1, 0);
  // Beside each unit, whether it answers, in the catalogue's words (with its serial number).
  EXPECT_EQ(fenetre.LCentrales[0]->text(), TextesUI[40] + QStringLiteral("\r\nQL0042"));
  // Unit type 4 was not marked present, so its label gives the other wording and no serial number.
  EXPECT_EQ(fenetre.LCentrales[3]->text(), TextesUI[41]);
  EXPECT_FALSE(fenetre.BOK->isEnabled());  // nothing chosen yet
  const int r = Modal(
      mncChoixCentrale, QString(), QString(),
      [&] {
        EXPECT_EQ(fenetre.windowTitle(), TextesUI[861]);
        EXPECT_FALSE(fenetre.BOK->isEnabled()) << "OK offered with no unit chosen";
        EXPECT_FALSE(fenetre.Label1->isVisibleTo(&fenetre));
        EXPECT_TRUE(fenetre.pChoixCentrale->isVisibleTo(&fenetre));
        EXPECT_EQ(fenetre.pChoixCentrale->y(), 4);
        EXPECT_TRUE(fenetre.SBCentrales[0]->isVisibleTo(&fenetre));
        // Type 2 is not in the list, so its button is hidden, and the listed type 4 still comes
        // below type 1.
        EXPECT_FALSE(fenetre.SBCentrales[1]->isVisibleTo(&fenetre));
        EXPECT_TRUE(fenetre.SBCentrales[3]->isVisibleTo(&fenetre));
        EXPECT_EQ(fenetre.SBCentrales[3]->text(), QStringLiteral("SIMULATION QL7"));
        EXPECT_GT(fenetre.SBCentrales[3]->y(), fenetre.SBCentrales[0]->y());
        EXPECT_EQ(fenetre.BOK->y(), fenetre.pChoixCentrale->height() + 10);
        EXPECT_GE(fenetre.width(), fenetre.pChoixCentrale->width() + 10);
        // The click only records the type and enables OK. The message ends with the OK click that
        // Modal makes afterwards, and the chosen type must outlast it.
        fenetre.SBCentrales[3]->click();  // the simulation records its own type
        EXPECT_EQ(fenetre.optionCentraleUt1, 4);
        EXPECT_TRUE(fenetre.BOK->isEnabled());
        EXPECT_TRUE(fenetre.isVisible());  // a unit button does not close
      },
      fenetre.BOK);
  EXPECT_EQ(r, mrOK);
  EXPECT_EQ(fenetre.optionCentraleUt1, 4);
}

TEST_F(MessageWindowTest, Kind350WithTheSoundCardOnly) {
  std::vector<TCentraleInsPre> centrales(1);
  centrales[0].typecentrale = 5;
  // Type 5 is passed as already chosen, so its button is checked and OK is enabled without a
  // click.
  fenetre.prepareChoixCentrale(centrales, 5);
  // The window is never opened in this test, so isVisible() would be false for every control.
  // isVisibleTo tells whether the button would show once the panel does.
  EXPECT_TRUE(fenetre.SBCentrales[4]->isVisibleTo(fenetre.pChoixCentrale));
  EXPECT_EQ(fenetre.SBCentrales[4]->text(), QStringLiteral("AUDIO "));
  EXPECT_TRUE(fenetre.SBCentrales[4]->isChecked());
  EXPECT_TRUE(fenetre.LCentrales[4]->text().startsWith(QStringLiteral("Micros USB")));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(fenetre.SBCentrales[i]->isVisibleTo(fenetre.pChoixCentrale));
  EXPECT_TRUE(fenetre.BOK->isEnabled());
}

TEST_F(MessageWindowTest, KindsWithoutCallerStillHaveTheirMessages) {
  EXPECT_EQ(Modal(mncInterfaceNonTrouvee, QString(), QString(),
                  [&] {
                    EXPECT_EQ(fenetre.windowTitle(), TextesUI[664]);
                    EXPECT_EQ(fenetre.Label1->text(), FormateTexte(TextesUI[402], {QStringLiteral("\r\n")}));
                    EXPECT_FALSE(fenetre.BAbandonner->isVisibleTo(&fenetre));
                  },
                  fenetre.BOK),
            mrOK);
  // Type 3 has no prefix for its outputs: the last argument of both texts is empty here, where
  // type 1 gave "SA" in kind 203. "EA2" is quoted as passed.
  fenetre.typeCentraleActive = 3;
  EXPECT_EQ(Modal(mncSortieNonBrancheeBis, QStringLiteral("EA2"), QStringLiteral("2"),
                  [&] {
                    EXPECT_EQ(fenetre.windowTitle(),
                              FormateTexte(TextesUI[911], {QStringLiteral("2"), QString()}));
                    EXPECT_EQ(fenetre.Label1->text(),
                              FormateTexte(TextesUI[910], {QStringLiteral("\r\n"), QStringLiteral("EA2"),
                                                           QStringLiteral("2"), QString()}));
                    EXPECT_TRUE(fenetre.BRetenter->isVisibleTo(&fenetre));
                  },
                  fenetre.BAbandonner),
            mrAbandon);
}

TEST_F(MessageWindowTest, UnknownKindShowsNothing) {
  EXPECT_EQ(fenetre.prepareX(77, QStringLiteral("x")), 0);
  EXPECT_FALSE(fenetre.isVisible());
  // The kind is recorded even though nothing is shown, so optionEnCours is no sign of an open
  // message.
  EXPECT_EQ(fenetre.optionEnCours, 77);
}

TEST_F(MessageWindowTest, TextWithOtherPlaceholdersIsShownAsItStands) {
  // A language file may hold any placeholder: the text is filled tolerantly, never raising.
  catalogue_detail::AffecteTexteUI(404, QStringLiteral("Unit %5:s %d %x unplugged %1:s"));
  fenetre.prepareX(mncCentraleDebranchee, QString());
  // Only %1:s is filled, with the second argument, the unit's name. %5:s points past the arguments
  // and %d and %x have another form, so all three stay as written.
  EXPECT_EQ(fenetre.Label1->text(), QStringLiteral("Unit %5:s %d %x unplugged TORVA QL7"));
  fenetre.ferme();
}

}  // namespace

namespace {

// A key pressed on the message as the user presses it: on the focused control when the window
// has one, else on the window.
void Touche(TFicheMessageNonConnexion& fenetre, int touche) {
  // The event is sent directly to the control, so the test does not depend on the desktop giving
  // the window the keyboard. A key press the control ignores is passed by Qt to its parent, and so
  // can reach the window.
  QWidget* cible = fenetre.focusWidget() != nullptr ? fenetre.focusWidget() : &fenetre;
  QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier);
  QApplication::sendEvent(cible, &appui);
  // Sent to the control that got the press, even if the press has already closed the message.
  QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier);
  QApplication::sendEvent(cible, &relache);
}

// One row: the message to show, the key that answers it and the result prepareX1 must return.
struct CasTouche {
  const char* nom;
  int kind;
  const char* texte1;
  int touche;
  int resultat;
};

// MessageWindowTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class MessageKeys : public MessageWindowTest, public ::testing::WithParamInterface<CasTouche> {};

TEST_P(MessageKeys, AKeyAnswersTheModalMessageAndTheNextOneShowsAgain) {
  const CasTouche& c = GetParam();
  // Twice in a row: a message answered by a key leaves nothing behind that would keep the next
  // one of the same kind from showing.
  for (int fois = 0; fois < 2; ++fois) {
    bool vu = false;
    DesQuePossible([&] {
      vu = fenetre.isVisible();
      Touche(fenetre, c.touche);
    });
    // The second text is the same for each row; it is the output number that the "EA1" rows need.
    EXPECT_EQ(fenetre.prepareX1(c.kind, QString::fromLatin1(c.texte1), QStringLiteral("1")), c.resultat)
        << "round " << fois;
    EXPECT_TRUE(vu) << "round " << fois;
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_EQ(fenetre.typeVisible, -1);
  }
  // Escape on a modal kind abandons the question without disabling the unit, unlike the abandon
  // button of the unplugged unit message.
  EXPECT_FALSE(fenetre.desactiverPm);
}

// The same key follows the buttons on offer: Return means OK for the unit change but retry for the
// output, which has no OK. Escape abandons where that is possible and counts as OK where OK stands
// alone.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageKeys,
    ::testing::Values(CasTouche{"UnitChangeReturnConfirms", mncChangementCentrale, "TORVA K4", Qt::Key_Return, mrOK},
                      CasTouche{"UnitChangeEnterConfirms", mncChangementCentrale, "TORVA K4", Qt::Key_Enter, mrOK},
                      CasTouche{"UnitChangeEscapeAbandons", mncChangementCentrale, "TORVA K4", Qt::Key_Escape, mrAbandon},
                      CasTouche{"SensorsEscapeAbandons", mncCapteurDetecte, "2", Qt::Key_Escape, mrAbandon},
                      CasTouche{"OutputReturnRetries", mncSortieNonBranchee, "EA1", Qt::Key_Return, mrRetenter},
                      CasTouche{"OutputEscapeAbandons", mncSortieNonBranchee, "EA1", Qt::Key_Escape, mrAbandon},
                      CasTouche{"NoUnitEscapeIsItsOk", mncAucuneCentrale, "", Qt::Key_Escape, mrOK}),
    [](const ::testing::TestParamInfo<CasTouche>& i) { return std::string(i.param.nom); });

TEST_F(MessageWindowTest, ReturnPressesTheFocusedButton) {
  int r = 0;
  DesQuePossible([&] {
    // Focus is moved first: with it left alone, Return confirms this same message, as the
    // UnitChangeReturnConfirms row shows.
    fenetre.BAbandonner->setFocus();
    Touche(fenetre, Qt::Key_Return);
  });
  r = fenetre.prepareX(mncChangementCentrale, QStringLiteral("TORVA K4"));
  EXPECT_EQ(r, mrAbandon);
}

TEST_F(MessageWindowTest, ClosingTheConfirmationAbandonsIt) {
  // Closing the window is an answer too: the waiting call returns the same result as the abandon
  // button, and the state is reset.
  DesQuePossible([&] { fenetre.close(); });
  EXPECT_EQ(fenetre.prepareX(mncChangementCentrale, QStringLiteral("TORVA K4")), mrAbandon);
  EXPECT_FALSE(fenetre.isVisible());
  EXPECT_EQ(fenetre.typeVisible, -1);
}

TEST_F(MessageWindowTest, EscapeLeavesTheUnpluggedUnitMessageAsItIs) {
  fenetre.prepareX(mncCentraleDebranchee, QString());
  // The unplugged unit message is modeless, and Escape must neither hide it nor count as giving up
  // the unit; it stays until a button or ferme() closes it.
  Touche(fenetre, Qt::Key_Escape);
  EXPECT_TRUE(fenetre.isVisible());
  EXPECT_EQ(fenetre.typeVisible, 0);
  EXPECT_FALSE(fenetre.desactiverPm);
  fenetre.ferme();
  EXPECT_FALSE(fenetre.isVisible());
}

}  // namespace

namespace {

TEST_F(MessageWindowTest, EscapeClosesTheChoiceOfTheUnitWithoutAnAnswer) {
  std::vector<TCentraleInsPre> centrales(2);
  centrales[0].typecentrale = 2;
  centrales[1].typecentrale = 4;
  for (int fois = 0; fois < 2; ++fois) {
    // Type 4 is already chosen, so OK could be pressed at once; Escape must still not be taken for
    // that choice.
    fenetre.prepareChoixCentrale(centrales, 4);
    DesQuePossible([&] { Touche(fenetre, Qt::Key_Escape); });
    // The result is 0 and not mrAbandon, so a caller must treat 0 as no unit chosen. The second
    // round shows that nothing is left behind to block the next choice.
    EXPECT_EQ(fenetre.prepareX(mncChoixCentrale, QString()), 0) << "round " << fois;
    EXPECT_FALSE(fenetre.isVisible());
    EXPECT_EQ(fenetre.typeVisible, -1);
  }
}

}  // namespace

namespace {

// Every kind that shows its icon, with a text of one line (the unit change) or of several.
struct CasDisposition {
  const char* nom;
  int kind;
  const char* texte1;
  const char* texte2;
  bool modal;
  // Tells which button ends a modal row: OK when it is the only one, otherwise abandon.
  bool okSeul;
  bool anglais;  // the English texts (the unit change's is shorter: the narrowest window)
};
void PrintTo(const CasDisposition& c, std::ostream* os) { *os << c.nom; }

class MessageLayout : public MessageWindowTest, public ::testing::WithParamInterface<CasDisposition> {};

// Collects the controls the message shows, then checks that each lies wholly inside the window and
// that no two overlap. It holds no fixed positions, so it works for every layout in the table.
TEST_P(MessageLayout, NoButtonCoversTheIconOrTheText) {
  const CasDisposition& c = GetParam();
  if (c.anglais) {
    // Loaded before the message is prepared, so that its text, and the window width that follows
    // from it, are the English ones.
    ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminConstruction("/bin/pelmorax")),
              LangueChargee);
  }
  const auto regarde = [&] {
    // The lambda is called on the spot, which lets the finished list be const.
    const std::vector<QWidget*> montres = [&] {
      std::vector<QWidget*> v;
      for (QWidget* w : {static_cast<QWidget*>(fenetre.Image1), static_cast<QWidget*>(fenetre.Label1),
                         static_cast<QWidget*>(fenetre.BOK), static_cast<QWidget*>(fenetre.BAbandonner),
                         static_cast<QWidget*>(fenetre.BRetenter)}) {
        if (w->isVisibleTo(&fenetre)) v.push_back(w);
      }
      return v;
    }();
    // The icon, the text and at least one button must be there, or the loops below could pass with
    // nothing to compare. A failure leaves only this lambda, so a modal message is still closed by
    // the click that follows.
    ASSERT_GE(montres.size(), 3u);
    for (std::size_t a = 0; a < montres.size(); ++a) {
      EXPECT_TRUE(fenetre.rect().contains(montres[a]->geometry())) << montres[a]->objectName().toStdString();
      // Starting at a + 1 compares each pair once and never a control with itself: four visible
      // controls make six pairs.
      for (std::size_t b = a + 1; b < montres.size(); ++b) {
        // Rectangles that merely touch share no pixel and do not intersect, so neighbours without
        // a gap are accepted.
        EXPECT_FALSE(montres[a]->geometry().intersects(montres[b]->geometry()))
            << montres[a]->objectName().toStdString() << " and " << montres[b]->objectName().toStdString();
      }
    }
  };
  const QString t1 = QString::fromLatin1(c.texte1);
  const QString t2 = QString::fromLatin1(c.texte2);
  if (c.modal) {
    Modal(c.kind, t1, t2, regarde, c.okSeul ? static_cast<QAbstractButton*>(fenetre.BOK) : fenetre.BAbandonner);
  } else {
    // The modeless call returns with the window open, so the check runs directly after it; ferme()
    // then takes the place of the button click.
    fenetre.prepareX1(c.kind, t1, t2);
    regarde();
    fenetre.ferme();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MessageLayout,
    ::testing::Values(CasDisposition{"UnitChange", mncChangementCentrale, "TORVA K4", "", true, false, false},
                      CasDisposition{"UnitChangeEnglish", mncChangementCentrale, "TORVA K4", "", true, false, true},
                      CasDisposition{"UnitUnplugged", mncCentraleDebranchee, "", "", false, false, false},
                      CasDisposition{"Sensors", mncCapteurDetecte, "2", "", true, false, false},
                      CasDisposition{"OutputNotWired", mncSortieNonBranchee, "EA1", "1", true, false, false},
                      CasDisposition{"NoUnit", mncAucuneCentrale, "", "", true, true, false},
                      CasDisposition{"InterfaceNotFound", mncInterfaceNonTrouvee, "", "", true, true, true}),
    [](const ::testing::TestParamInfo<CasDisposition>& i) { return std::string(i.param.nom); });

TEST_F(MessageWindowTest, TheConfirmationsOneLineTextKeepsItsLayout) {
  Modal(
      mncChangementCentrale, QStringLiteral("TORVA K4"), QString(),
      [&] {
        // The wider of two needs wins: 2 * 105 + 60 = 270 for the buttons, or the text plus 15. At
        // 270 a share is 10, so OK starts at 30 and abandon at 145.
        const int W = std::max(2 * fenetre.BOK->width() + 60, Droite(fenetre.Label1) + 15);
        EXPECT_EQ(fenetre.width(), W);
        const int ecart = (W - 2 * fenetre.BOK->width()) / 6;
        EXPECT_EQ(fenetre.BOK->pos(), QPoint(3 * ecart, Bas(fenetre.Label1) + 15));
        EXPECT_EQ(fenetre.BAbandonner->pos(), QPoint(4 * ecart + fenetre.BOK->width(), Bas(fenetre.Label1) + 15));
        EXPECT_EQ(fenetre.height(), Bas(fenetre.BOK) + 20);
        // One line, level with the middle of the icon.
        EXPECT_LT(fenetre.Label1->y(), fenetre.Image1->y() + fenetre.Image1->height() / 2);
        // Together with the line above, this asks only that the text straddle the icon's middle,
        // not that it be centred to the pixel, so a different font height does not break the test.
        EXPECT_GT(Bas(fenetre.Label1), fenetre.Image1->y() + fenetre.Image1->height() / 2);
      },
      fenetre.BOK);
}

}  // namespace
