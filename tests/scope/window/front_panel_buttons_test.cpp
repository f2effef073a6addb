// The single-shot button of the analysers, the measurement-window button during a run, the
// generator outputs sent again, the send-spectrum button, help, the sampling read-outs and the
// window dragged by its background.
#include "scope/window/front_panel_buttons.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/mode_bench.h"

namespace {

// The expected strings come from the same FormateNombre as the window's, so the test fixes only
// the first argument: 4 above the limit for Te, 3 at or below it, and 3 for Fe at either side.
TEST(TextesTeFeTest, QuatreChiffresAuDessusDeCentMicrosecondes) {
  // 1.00001e-4 lies just over the limit and takes 4; 9.9999999e-5 is the limit itself and, the
  // comparison being strict, takes 3.
  for (double dt : {1e-3, 2e-4, 1.00001e-4, 9.9999999e-5, 5e-6}) {
    const TTextesEchantillonnage t = TextesTeFe(dt);
    EXPECT_EQ(t.Te, FormateNombre(dt > 9.9999999e-5 ? 4 : 3, 5, dt) + QStringLiteral("s")) << dt;
    EXPECT_EQ(t.Fe, FormateNombre(3, 5, 1 / dt) + QStringLiteral("Hz")) << dt;
  }
  // Shows that 3 and 4 give different texts at 2e-4; were they equal, the loop above would pass
  // whichever was used.
  EXPECT_NE(TextesTeFe(2e-4).Te, FormateNombre(3, 5, 2e-4) + QStringLiteral("s"));
}

// The period-search button must be down and enabled, a Fourier result must exist, and an output
// must be available. Each refused case breaks one condition and keeps the others met.
TEST(EnvoiSpectreGBFTest, UneSortieLibreEtUneSerieDeFourier) {
  const int libre = TCentrale::kEmissionArret, occupee = 1;
  struct Cas {
    const char* nom;
    bool bas, actif, fourier;
    int nbSA, m1, m2;
    bool attendu;
  };
  // With nbSA at 2, one idle output is enough and two busy ones refuse. With nbSA at 1 the send
  // stays possible though both mode values read busy.
  const Cas cas[] = {{"oneFreeOutput", true, true, true, 2, occupee, libre, true},
                     {"bothBusy", true, true, true, 2, occupee, occupee, false},
                     {"oneOutputBusy", true, true, true, 1, occupee, occupee, true},
                     {"noFourierResult", true, true, false, 2, libre, libre, false},
                     {"periodSearchUp", false, true, true, 2, libre, libre, false},
                     {"periodSearchDisabled", true, false, true, 2, libre, libre, false}};
  for (const Cas& c : cas)
    EXPECT_EQ(EnvoiSpectreGBFPossible(c.bas, c.actif, c.fourier, c.nbSA, c.m1, c.m2), c.attendu) << c.nom;
}

using scope_window_testing::AnalyseEnregistreuse;

// Lends the window a recording analyser. Call Enregistre once per TearDown: a second call in a row
// would move the recorder into garde_ and destroy the real analyser.
class BoutonsTest : public scope_window_testing::ModesTest {
 protected:
  // The window's analysers replaced by the recording one for the test.
  AnalyseEnregistreuse& Enregistre() {
    auto a = std::make_unique<AnalyseEnregistreuse>(f());
    // The reference is taken before the pointer is moved into the window; it stays valid while the
    // window owns the recorder.
    AnalyseEnregistreuse& r = *a;
    garde_ = std::move(f().analyseBodeZ);
    f().analyseBodeZ = std::move(a);
    return r;
  }
  // Moving garde_ out leaves it null, so a repeated call doesn't touch the analyser again. The
  // test below relies on this when it calls TearDown inside its loop.
  void TearDown() override {
    if (garde_ != nullptr) f().analyseBodeZ = std::move(garde_);
    ModesTest::TearDown();
  }

 private:
  std::unique_ptr<TAnalyseBodeZ> garde_;
};

// The click runs the recorder's sweep to its end before returning, so what was seen at the start,
// at the second press and afterwards can be read straight after it.
TEST_F(BoutonsTest, LeMonocoupLanceLeBalayageDeLAnalyseurEtLeSecondAppuiLArrete) {
  struct Cas {
    int mode;
    const char* run;
    TCodeSortie code;
  };
  for (const Cas& c : {Cas{mgBode, "Bode", TCodeSortie::ArretBode}, Cas{mgZ, "Z", TCodeSortie::ArretZ}}) {
    // The mode is changed before the recorder goes in, so the real analyser is the one in place
    // during the switch.
    b().Bascule(c.mode);
    AnalyseEnregistreuse& a = Enregistre();
    // Both buttons are enabled beforehand, so the inactive state recorded at the start has to come
    // from the click.
    f().SBReglagePrecedent->setEnabled(true);
    f().SBReglageSuivant->setEnabled(true);
    f().SBMonocoupClick(f().SBMonocoup);
    ASSERT_EQ(a.runs, std::vector<std::string>{c.run}) << c.mode;
    EXPECT_TRUE(a.frontAuDebut) << c.mode;
    EXPECT_FALSE(a.historiqueActifAuDebut) << c.mode;
    EXPECT_EQ(a.codeDeuxiemeAppui, c.code) << c.mode;
    EXPECT_FALSE(a.frontApres) << c.mode;
    EXPECT_FALSE(f().aec);
    // The measurement-window button during a run asks the loop to stop first.
    a.gestion = true;
    f().SBMonocoupClick(f().SBMonocoup);
    // The first run has ended, so this press starts a second one instead of stopping anything.
    EXPECT_EQ(a.runs.size(), 2u) << c.mode;
    EXPECT_EQ(a.codeGestion, TCodeSortie::GestionMesures) << c.mode;
    // Puts the real analyser back before the next mode is entered and before Enregistre saves it
    // again.
    TearDown();
  }
  b().Bascule(mgBalayage);
}

// The hourglass and the in-progress flag must both be undone on the way out, whether the unit
// returns or throws.
TEST_F(BoutonsTest, MAJEmissionRendLeCurseurApresUneException) {
  u().exceptionEmission = true;
  EXPECT_THROW(f().MAJEmission(3), std::runtime_error);
  u().exceptionEmission = false;
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(f().MAJEmissionEnCours);
  // Without an exception the hourglass is shown while the unit works.
  u().journal.clear();
  f().MAJEmission(4);
  EXPECT_EQ(u().journal, std::vector<std::string>{"MAJEmission(4)"});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BoutonsTest, DeuxSortiesOccupeesGardentLEnvoiDuSpectreEteint) {
  b().Bascule(mgSpectre);
  // The outputs are indexed from 1. Their modes are saved here and written back at the end, after
  // the test has forced them.
  const int m1 = u().modeEmissionPm[1], m2 = u().modeEmissionPm[2];
  // The search button and the Fourier flag are set to allow sending, so only the output modes can
  // decide the result.
  f().SBRecherchePeriode->setEnabled(true);
  f().SBRecherchePeriode->setDown(true);
  f().DM1.fourierDispoDo = true;
  u().modeEmissionPm[1] = 1;
  u().modeEmissionPm[2] = 1;
  f().PrepareSBEnvoiSpectreGBF();
  EXPECT_FALSE(f().SBEnvoiSpectreGBF->isEnabled());
  // Freeing one of the two outputs is enough. The button follows only once
  // PrepareSBEnvoiSpectreGBF is called again.
  u().modeEmissionPm[2] = TCentrale::kEmissionArret;
  f().PrepareSBEnvoiSpectreGBF();
  EXPECT_TRUE(f().SBEnvoiSpectreGBF->isEnabled());
  u().modeEmissionPm[1] = m1;
  u().modeEmissionPm[2] = m2;
  f().SBRecherchePeriode->setDown(false);
  b().Bascule(mgBalayage);
}

// The tag 290000 opens topic 29, which fits a division by 10000; 9999 would then give 0, and no
// help opens.
TEST_F(BoutonsTest, LAideNOuvreQueLesSujetsDesEtiquettes) {
  TSpeedButtonWidget* sb = f().SBBalayage;
  const int tag = sb->Tag;
  sb->Tag = 9999;
  f().Aide(sb);
  EXPECT_TRUE(b().aides.empty());
  sb->Tag = 290000;
  f().Aide(sb);
  EXPECT_EQ(b().aides, std::vector<int>{29});
  sb->Tag = tag;
  // The right button on the window's background: topic 99.
  f().FormMouseUp(f().PanelMode, Qt::RightButton, Qt::NoModifier);
  EXPECT_EQ(b().aides, (std::vector<int>{29, 99}));
  b().aides.clear();
}

TEST_F(BoutonsTest, CtrlClicSurLePanneauDuTempsMontreTeEtFe) {
  TFicheOscillo_QL7_001& w = f();
  const int avant = w.optionAffichageTeFe;
  // The control-click is a toggle, so the expectations below hold only if the read-outs start
  // hidden.
  ASSERT_EQ(avant, 0);
  // Other keys, or another panel, change nothing.
  w.FormMouseUp(w.PanelTemps_, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
  w.FormMouseUp(w.PanelSpectre_, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(w.optionAffichageTeFe, 0);
  w.FormMouseUp(w.PanelTemps_, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(w.optionAffichageTeFe, 1);
  const TTextesEchantillonnage t = TextesTeFe(w.QL7->dt0X);
  EXPECT_EQ(w.EditTe->text(), t.Te);
  EXPECT_EQ(w.EditFe->text(), t.Fe);
  EXPECT_FALSE(w.EditTe->isHidden());
  // The second identical click hides the read-outs again, which also leaves the window as the test
  // found it.
  w.FormMouseUp(w.PanelTemps_, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(w.optionAffichageTeFe, 0);
  EXPECT_TRUE(w.EditTe->isHidden());
}

TEST_F(BoutonsTest, LaFenetreSuitLaSourisSurSonFond) {
  TFicheOscillo_QL7_001& w = f();
  const QPoint depart = w.pos();
  // The window moves by the pointer's travel since the press: from (500, 400) to (530, 390) is 30
  // right and 10 up.
  w.FormMouseDown(w.PanelMode, Qt::LeftButton, Qt::NoModifier, QPoint(500, 400));
  w.FormMouseMove(QPoint(530, 390));
  EXPECT_EQ(w.pos(), depart + QPoint(30, -10));
  w.FormMouseUp(w.PanelMode, Qt::LeftButton, Qt::NoModifier);
  // Once the button is released a move must no longer drag the window, however far the pointer
  // goes.
  w.FormMouseMove(QPoint(600, 600));
  EXPECT_EQ(w.pos(), depart + QPoint(30, -10));
  w.move(depart);
  // Shift, Alt and Ctrl: the channels' strip hidden behind a picture, shown again by a press on it.
  w.FormMouseDown(w.PanelMode, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, QPoint());
  EXPECT_TRUE(w.SBVoies->isHidden());
  EXPECT_FALSE(w.iCache->isHidden());
  w.FormMouseDown(w.iCache, Qt::LeftButton, Qt::NoModifier, QPoint());
  EXPECT_FALSE(w.SBVoies->isHidden());
  EXPECT_TRUE(w.iCache->isHidden());
  // Ends the press made on the picture, so no press is left pending on the window.
  w.FormMouseUp(w.iCache, Qt::LeftButton, Qt::NoModifier);
}

}  // namespace
