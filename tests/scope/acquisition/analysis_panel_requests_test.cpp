// The front-panel dispatcher's rows of the spectrum, Bode and impedance panels, each in the
// idle branch and in the acquisition branch: what it asks of the window, the record fields and
// pending values it sets, and the exit code it posts.
#include <gtest/gtest.h>

#include <functional>

#include "scope/acquisition/front_panel_requests.h"
#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/dispatcher_host_base.h"

namespace {

using testing_support::TBancAcquisition;
using AP = TControleAnalyse;

// One digit for each flag lets several flags join into a compact string, such as
// setModesBode(0100).
std::string B(bool b) { return b ? "1" : "0"; }

// Stands in for the window and writes each overridden request into one journal, arguments
// included, so a test can compare the whole sequence of calls. The two getters, modeGL and
// zoomEchFIBZ, write nothing and return values the row sets beforehand. A request that is not
// overridden here leaves no trace in the journal, so a new one needs an override before a row can
// expect it.
class HoteAnalyseEnregistreur : public testing_support::HoteDispatcheurVide {
 public:
  std::vector<std::string> journal;
  // Rows set this before the click to steer the dispatcher into its OpenGL drawing path.
  bool gl = false;
  float zoom = 1;
  void note(const std::string& s) { journal.push_back(s); }
  bool modeGL() override { return gl; }
  void MemoriserReglages() override { note("MemoriserReglages"); }
  void setBalayageX(int i) override { note("setBalayageX(" + std::to_string(i) + ")"); }
  void dessinNormalEcran(bool b) override { note("dessinNormalEcran(" + B(b) + ")"); }
  // Only the branch is noted, not the request itself, so this entry does not tell which control
  // was forwarded.
  void controleAnalyse(const TDemandeControle&, bool enAcq) override {
    note(std::string("controleAnalyse(") + (enAcq ? "acq" : "repos") + ")");
  }
  void setIdxNouvResSpectre(int i) override { note("setIdxNouvResSpectre(" + std::to_string(i) + ")"); }
  void setEchtSpectre(int i, bool c) override { note("setEchtSpectre(" + std::to_string(i) + "," + B(c) + ")"); }
  void PrepareGLLspectreC() override { note("PrepareGLLspectreC"); }
  void setSignauxAffSpec(int c, bool a) override { note("setSignauxAffSpec(" + std::to_string(c) + "," + B(a) + ")"); }
  void setModeSpectreAvecSansSIGNAUX(bool d) override { note("setModeSpectreAvecSansSIGNAUX(" + B(d) + ")"); }
  void typeEchelleFreqSpectre(int t) override { note("typeEchelleFreqSpectre(" + std::to_string(t) + ")"); }
  void SetTypeEchelleFreqSPEC(int t) override { note("SetTypeEchelleFreqSPEC(" + std::to_string(t) + ")"); }
  void MAJActivationComposantsSpectre() override { note("MAJActivationComposantsSpectre"); }
  void activeBoutonsDessinSpectre(bool a) override { note("activeBoutonsDessinSpectre(" + B(a) + ")"); }
  void changeTypeSpectre(int t) override { note("changeTypeSpectre(" + std::to_string(t) + ")"); }
  void EnvoiSpectreSurGBF() override { note("EnvoiSpectreSurGBF"); }
  void MAJCourbesGL() override { note("MAJCourbesGL"); }
  void centrageFrequenceSpectre() override { note("centrageFrequenceSpectre"); }
  void setPosFrequenceSPEC(int p) override { note("setPosFrequenceSPEC(" + std::to_string(p) + ")"); }
  void changePostSpec(int p) override { note("changePostSpec(" + std::to_string(p) + ")"); }
  // The button is logged as its enumerator number; expected texts must be built with the same
  // cast, as Lignes does, so that they survive a reordering of the enum.
  void enfonceDiagramme(AP b) override { note("enfonceDiagramme(" + std::to_string(static_cast<int>(b)) + ")"); }
  // The flags are joined without separators in parameter order, so the position of a digit
  // identifies the diagram.
  void setModesBode(bool a, bool b, bool c, bool d) override {
    note("setModesBode(" + B(a) + B(b) + B(c) + B(d) + ")");
  }
  void setModesZ(bool a, bool b, bool c, bool d, bool e) override {
    note("setModesZ(" + B(a) + B(b) + B(c) + B(d) + B(e) + ")");
  }
  void setBodeTypeEch(int f, int g) override { note("setBodeTypeEch(" + std::to_string(f) + "," + std::to_string(g) + ")"); }
  void setZTypeEch(int f, int z) override { note("setZTypeEch(" + std::to_string(f) + "," + std::to_string(z) + ")"); }
  void SetUnitePhase(int u) override { note("SetUnitePhase(" + std::to_string(u) + ")"); }
  void MAJBode() override { note("MAJBode"); }
  void MAJZ() override { note("MAJZ"); }
  void dessineBode() override { note("dessineBode"); }
  void DessineZ() override { note("DessineZ"); }
  void MAJCurseurs(bool p) override { note("MAJCurseurs(" + B(p) + ")"); }
  void dessineGL() override { note("dessineGL"); }
  void changePointCritique(bool v) override { note("changePointCritique(" + B(v) + ")"); }
  void redessineBode() override { note("redessineBode"); }
  void setNyquistOrthoEcran(bool z, bool o) override { note("setNyquistOrthoEcran(" + B(z) + "," + B(o) + ")"); }
  float zoomEchFIBZ() override { return zoom; }
  // std::to_string writes a float with six decimals, so 3.0f becomes 3.000000 and the expected
  // text has to go through the same conversion.
  void setZoomFreqBodeZ(float z) override { note("setZoomFreqBodeZ(" + std::to_string(z) + ")"); }
  void changeVoieEntreeBode(int v) override { note("changeVoieEntreeBode(" + std::to_string(v) + ")"); }
  void ChangeVoieZ(int vz, int v) override { note("ChangeVoieZ(" + std::to_string(vz) + "," + std::to_string(v) + ")"); }
  void activeVoiesZ() override { note("activeVoiesZ"); }
};

struct BancAnalyse : TBancAcquisition {
  // Members are built in declaration order, after the base. hoteD must therefore stay declared
  // before dispatcheur, or the dispatcher would be handed a host that is not yet constructed.
  BancAnalyse() : dispatcheur(moteur, hoteD) {}
  HoteAnalyseEnregistreur hoteD;
  TDispatcheurChangements dispatcheur;
};

using Verif = std::function<void(const BancAnalyse&)>;

// One click and everything it must cause. The constructor puts the expected journal before the
// optional exit code, setup and check, so a short row can stop at the journal. For the two
// functions, both {} and nullptr give an empty std::function, which the test skips.
struct CasLigne {
  CasLigne(std::string n, AP c, int i, bool e, int p, bool acq, std::vector<std::string> a,
           TCodeSortie cs = TCodeSortie::Aucun,
           std::function<void(BancAnalyse&)> av = {}, Verif v = {})
      : nom(std::move(n)), controle(c), index(i), enfonce(e), position(p), enAcquisition(acq),
        attendu(std::move(a)), code(cs), avant(std::move(av)), verif(std::move(v)) {}
  // Also becomes the test's name, so it must be unique in the table and hold only letters, digits
  // and underscores, as GoogleTest requires.
  std::string nom;
  AP controle;
  int index = 0;
  bool enfonce = false;
  int position = 0;
  bool enAcquisition = false;
  std::vector<std::string> attendu;
  TCodeSortie code = TCodeSortie::Aucun;  // the exit code posted ({}: none)
  // The record and the screen before the click, then what it must have set.
  std::function<void(BancAnalyse&)> avant;
  Verif verif;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasLigne. Without it a failing row would be printed as raw bytes.
void PrintTo(const CasLigne& c, std::ostream* os) { *os << c.nom; }

class LignesAnalyseTest : public ::testing::TestWithParam<CasLigne> {};

// Runs one row: set the branch, let the row prepare its state, send a single request, then compare
// the journal, the exit code and any extra state.
TEST_P(LignesAnalyseTest, LaLigneDansSaBranche) {
  const CasLigne& c = GetParam();
  // A new bench for each row keeps the journal, the record and the pending values of one click
  // from leaking into the next.
  BancAnalyse b;
  // The acquisition branch: a continuous acquisition that is recording (its loop entered).
  b.moteur.ModePermanent = c.enAcquisition;
  b.moteur.aec = c.enAcquisition;
  // Raised for idle and acquisition rows alike, so that a row checking for false proves that the
  // dispatcher lowered it.
  b.moteur.protocole.sortieBoucleX = true;
  // Runs after the branch flags and before the request, so a row's setup has the last word on the
  // starting state.
  if (c.avant) c.avant(b);
  TDemandeControle d;
  // This selects the analysis panels as a group; the analyse field then names the control within
  // them.
  d.controle = TControle::PanneauAnalyse;
  d.analyse = c.controle;
  d.index = c.index;
  d.enfonce = c.enfonce;
  d.position = c.position;
  b.dispatcheur.Changements(d);
  // Comparing whole vectors makes a missing, extra or reordered call fail, not just a wrong
  // argument.
  EXPECT_EQ(b.hoteD.journal, c.attendu);
  // Checked for rows without a code too: their default Aucun asserts that the click posted no
  // exit.
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, c.code);
  if (c.verif) c.verif(b);
}

const auto kRepos = std::vector<std::string>{};

// Builds the table. Two patterns recur: a setting that can change during a run gives nearly the
// same journal in both branches, while one that must interrupt the run is parked and an exit code
// posted. Resolution 5 shows the second: idle applies it through setIdxNouvResSpectre(5), whereas
// acquisition calls nothing on the window, stores 5 in MPResSpectre and posts DureeSpectre.
std::vector<CasLigne> Lignes() {
  std::vector<CasLigne> v;
  // Adds an idle row and its acquisition partner. The second row's branch flag is forced to true,
  // but the first is taken as written, so it must carry false itself.
  const auto deux = [&v](CasLigne repos, CasLigne acq) {
    acq.enAcquisition = true;
    v.push_back(std::move(repos));
    v.push_back(std::move(acq));
  };
  // The inner function captures m by value because it is stored in the row and runs long after
  // this call has returned.
  const auto mode = [](int m) { return [m](BancAnalyse& b) { b.DM1.modeGeneral = m; }; };
  // For changes the running loop can absorb: the request to leave the loop must have been
  // withdrawn, which works because the test raises the flag first.
  const Verif sortieAnnulee = [](const BancAnalyse& b) { EXPECT_FALSE(b.moteur.protocole.sortieBoucleX); };
  // ---- Spectrum
  deux({"ResolutionIdle", AP::SBResSpec, 5, true, 0, false, {"setIdxNouvResSpectre(5)", "setBalayageX(5)", "MemoriserReglages"}},
       {"ResolutionAcq", AP::SBResSpec, 5, true, 0, true, {}, TCodeSortie::DureeSpectre, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPResSpectre, 5); }});
  // The scale is applied at once in both branches, but only the acquisition row also expects a
  // redraw, placed before the settings are saved.
  deux({"TimeScaleIdle", AP::SBEchtSpec, 3, true, 0, false, {"setEchtSpectre(3,1)", "MemoriserReglages"}},
       {"TimeScaleAcq", AP::SBEchtSpec, 3, true, 0, true, {"setEchtSpectre(3,1)", "dessinNormalEcran(0)", "MemoriserReglages"}});
  // With OpenGL on, the spectrum lists must be prepared after the new scale is set and before the
  // redraw that follows.
  v.push_back({"TimeScaleAcqOpenGL", AP::SBEchtSpec, 3, true, 0, true,
               {"setEchtSpectre(3,1)", "PrepareGLLspectreC", "dessinNormalEcran(0)", "MemoriserReglages"}, {},
               [](BancAnalyse& b) { b.hoteD.gl = true; }});
  // Index 2 reaches the window as the channel and is also kept in MPVoie, even when idle.
  for (bool acq : {false, true})
    v.push_back({acq ? "SignalsAcq" : "SignalsIdle", AP::SBSpectreSignaux, 2, true, 0, acq,
                 {"setSignauxAffSpec(2,1)", "setModeSpectreAvecSansSIGNAUX(1)", "MemoriserReglages"}, {}, nullptr,
                 [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPVoie, 2); }});
  // The 0 comes from which button was clicked, not from the row's index. The branches use two
  // different setters for it, and neither row expects the settings to be saved.
  deux({"LinearScaleIdle", AP::SBSpecEchFreqLin, 0, true, 0, false,
        {"typeEchelleFreqSpectre(0)", "MAJActivationComposantsSpectre", "dessinNormalEcran(1)"}},
       {"LinearScaleAcq", AP::SBSpecEchFreqLin, 0, true, 0, true,
        {"SetTypeEchelleFreqSPEC(0)", "MAJActivationComposantsSpectre", "dessinNormalEcran(1)"}});
  // The index is still 0 here, yet the expected type is 1, which shows that the button alone
  // decides the scale.
  deux({"LogScaleIdle", AP::SBSpecEchFreqLog, 0, true, 0, false,
        {"typeEchelleFreqSpectre(1)", "MAJActivationComposantsSpectre", "dessinNormalEcran(1)"}},
       {"LogScaleAcq", AP::SBSpecEchFreqLog, 0, true, 0, true,
        {"SetTypeEchelleFreqSPEC(1)", "MAJActivationComposantsSpectre", "dessinNormalEcran(1)"}});
  // The two rows test opposite clicks: pressed gives norm mode 0, released gives 1. The idle row
  // starts from 1 so that the change to 0 is visible.
  deux({"CommonNormIdle", AP::SBNormeCOM, 0, true, 0, false, {"setModeSpectreAvecSansSIGNAUX(1)", "MemoriserReglages"}, {},
        [](BancAnalyse& b) { b.DM1.ModeNormeCourbe = 1; },
        [](const BancAnalyse& b) { EXPECT_EQ(b.DM1.ModeNormeCourbe, 0); }},
       {"OwnNormsAcq", AP::SBNormeCOM, 0, false, 0, true, {"setModeSpectreAvecSansSIGNAUX(1)", "MemoriserReglages"}, {}, nullptr,
        [sortieAnnulee](const BancAnalyse& b) {
          EXPECT_EQ(b.DM1.ModeNormeCourbe, 1);
          sortieAnnulee(b);
        }});
  // Switching the search on disables the drawing buttons immediately in both branches. The type
  // change itself is applied when idle, but during a run it waits in MPTypeSpectre behind the
  // TypeSpectre exit code.
  deux({"PeriodSearchOnIdle", AP::SBRecherchePeriode, 0, true, 0, false,
        {"activeBoutonsDessinSpectre(0)", "changeTypeSpectre(1)"}},
       {"PeriodSearchOnAcq", AP::SBRecherchePeriode, 0, true, 0, true, {"activeBoutonsDessinSpectre(0)"}, TCodeSortie::TypeSpectre, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPTypeSpectre, 1); }});
  // The release reverses both values: the buttons come back with 1 and the type returns to 0.
  deux({"PeriodSearchOffIdle", AP::SBRecherchePeriode, 0, false, 0, false,
        {"activeBoutonsDessinSpectre(1)", "changeTypeSpectre(0)"}},
       {"PeriodSearchOffAcq", AP::SBRecherchePeriode, 0, false, 0, true, {"activeBoutonsDessinSpectre(1)"}, TCodeSortie::TypeSpectre, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPTypeSpectre, 0); }});
  // The button state is false in both rows, so the action must not depend on it. During a run
  // nothing is sent from here; only the exit code is posted.
  deux({"SendSpectrumIdle", AP::SBEnvoiSpectreGBF, 0, false, 0, false, {"EnvoiSpectreSurGBF"}},
       {"SendSpectrumAcq", AP::SBEnvoiSpectreGBF, 0, false, 0, true, {}, TCodeSortie::EnvoiSpectreGBF});
  const Verif avecSignal = [](const BancAnalyse& b) {
    EXPECT_EQ(b.DM1.ModeSpectre, 1);
    // Guards the index on the next line. ASSERT returns from this lambda only, so the calling test
    // carries on with the failure recorded.
    ASSERT_FALSE(b.DM1.SSD_.empty());
    EXPECT_TRUE(b.DM1.SSD_[0]);
  };
  // Both rows share one check because the record changes at the click in either branch; only the
  // display work is deferred to the exit code during a run.
  deux({"SpectrumAndCurveIdle", AP::SBSpecEtCourbeX, 0, true, 0, false, {"setModeSpectreAvecSansSIGNAUX(1)"}, {}, nullptr, avecSignal},
       {"SpectrumAndCurveAcq", AP::SBSpecEtCourbeX, 0, true, 0, true, {}, TCodeSortie::SpectreAvecSignaux, nullptr, avecSignal});
  // Curve must set the drawing mode to 1 and bars to 0, so the bars row starts from 1. Only the
  // acquisition row expects the settings to be saved.
  deux({"CurveIdle", AP::SBSpectreMonoVoieCourbe, 0, true, 0, false, {"dessinNormalEcran(0)"}, {}, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.DM1.ModeDessinSpectre, 1); }},
       {"BarsAcq", AP::SBSpectreMonoVoieBarres, 0, true, 0, true, {"dessinNormalEcran(0)", "MemoriserReglages"}, {},
        [](BancAnalyse& b) { b.DM1.ModeDessinSpectre = 1; },
        [](const BancAnalyse& b) { EXPECT_EQ(b.DM1.ModeDessinSpectre, 0); }});
  // Under OpenGL the curves are rebuilt before the redraw, which would otherwise show the old
  // drawing mode.
  v.push_back({"CurveOpenGLIdle", AP::SBSpectreMonoVoieCourbe, 0, true, 0, false, {"MAJCourbesGL", "dessinNormalEcran(0)"}, {},
               [](BancAnalyse& b) { b.hoteD.gl = true; }});
  for (bool acq : {false, true})
    v.push_back({acq ? "CentringAcq" : "CentringIdle", AP::LPositionFrequence, 0, false, 0, acq,
                 {"centrageFrequenceSpectre", "MemoriserReglages"}});
  // The position is recorded in MPPositionFreq even when idle. During a run the move also
  // withdraws the loop exit and posts no code, so the acquisition goes on.
  deux({"FrequencyWindowIdle", AP::TBPosFreqSPEC, 0, false, 7, false, {"setPosFrequenceSPEC(7)", "dessinNormalEcran(0)"}, {}, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPPositionFreq, 7); }},
       {"FrequencyWindowAcq", AP::TBPosFreqSPEC, 0, false, 7, true, {"setPosFrequenceSPEC(7)", "dessinNormalEcran(0)"}, {}, nullptr,
        [sortieAnnulee](const BancAnalyse& b) {
          EXPECT_EQ(b.moteur.protocole.MPPositionFreq, 7);
          sortieAnnulee(b);
        }});
  // While this dispatcher flag is up the request must be dropped entirely, which the empty journal
  // proves. It lets the program move the bar without its own change being handled as a click.
  v.push_back({"FrequencyWindowMovedByTheProgram", AP::TBPosFreqSPEC, 0, false, 7, false, {}, {},
               [](BancAnalyse& b) { b.dispatcheur.bloqueTBPosFreqSPEC = true; }});
  // Unlike the frequency window, no redraw is expected after changePostSpec. The acquisition row
  // also checks that 4 is kept and the loop exit withdrawn.
  deux({"TimeWindowIdle", AP::TBPosTSpec, 0, false, 4, false, {"changePostSpec(4)"}},
       {"TimeWindowAcq", AP::TBPosTSpec, 0, false, 4, true, {"changePostSpec(4)"}, {}, nullptr,
        [sortieAnnulee](const BancAnalyse& b) {
          EXPECT_EQ(b.moteur.protocole.MPPosTSpec, 4);
          sortieAnnulee(b);
        }});
  // The time bar has its own blocking flag, separate from the frequency bar's, and it is tested
  // here in the acquisition branch.
  v.push_back({"TimeWindowMovedByTheProgram", AP::TBPosTSpec, 0, false, 4, true, {}, {},
               [](BancAnalyse& b) { b.dispatcheur.bloqueTBPostSpec = true; }});
  // ---- Diagrams: at least one stays shown.
  const auto bode = [](std::array<bool, 4> m) { return [m](BancAnalyse& b) { b.DM1.ModesBode = m; }; };
  // As the rows below show, index 1 is the imaginary part, 2 the modulus, 3 the phase and 4 the
  // Nyquist plot.
  const auto z = [](std::array<bool, 5> m) { return [m](BancAnalyse& b) { b.DM1.ModesZ = m; }; };
  // These four texts are the button numbers as the host logs them, used to name the fallback
  // button in the expected journals.
  const std::string phase = std::to_string(static_cast<int>(AP::SBBodePhase));
  const std::string gain = std::to_string(static_cast<int>(AP::SBBodeGain));
  const std::string phiZ = std::to_string(static_cast<int>(AP::SBZPhiZ));
  const std::string modZ = std::to_string(static_cast<int>(AP::SBZModZ));
  for (bool acq : {false, true}) {
    // Turning off the only diagram would leave 0000, so the phase button is pressed in its place
    // first and the modes sent are 0100.
    v.push_back({acq ? "OnlyGainOffAcq" : "OnlyGainOffIdle", AP::SBBodeGain, 0, false, 0, acq,
                 {"enfonceDiagramme(" + phase + ")", "setModesBode(0100)", "MemoriserReglages"}, {},
                 bode({true, false, false, false})});
    // The reverse case: with only the phase shown, the fallback is the gain, so 0100 becomes 1000.
    v.push_back({acq ? "OnlyPhaseOffAcq" : "OnlyPhaseOffIdle", AP::SBBodePhase, 0, false, 0, acq,
                 {"enfonceDiagramme(" + gain + ")", "setModesBode(1000)", "MemoriserReglages"}, {},
                 bode({false, true, false, false})});
    // A press only adds its own flag, taking 1000 to 1010, and needs no fallback.
    v.push_back({acq ? "NyquistOnAcq" : "NyquistOnIdle", AP::SBBodeNyquist, 0, true, 0, acq,
                 {"setModesBode(1010)", "MemoriserReglages"}, {}, bode({true, false, false, false})});
    v.push_back({acq ? "OnlyModulusOffAcq" : "OnlyModulusOffIdle", AP::SBZModZ, 0, false, 0, acq,
                 {"enfonceDiagramme(" + phiZ + ")", "setModesZ(00010)", "MemoriserReglages"}, {},
                 z({false, false, true, false, false})});
    // Each impedance diagram other than the modulus falls back to the modulus, so 00001 becomes
    // 00100.
    v.push_back({acq ? "OnlyNyquistZOffAcq" : "OnlyNyquistZOffIdle", AP::SBZNyquist, 0, false, 0, acq,
                 {"enfonceDiagramme(" + modZ + ")", "setModesZ(00100)", "MemoriserReglages"}, {},
                 z({false, false, false, false, true})});
    // Two diagrams remain after this release, 11100 becoming 10100, so no fallback button may be
    // pressed.
    v.push_back({acq ? "ImaginaryOffAcq" : "ImaginaryOffIdle", AP::SBZImZ, 0, false, 0, acq,
                 {"setModesZ(10100)", "MemoriserReglages"}, {}, z({true, true, true, false, false})});
  }
  // ---- Scales, units, redraws, zoom: the same in both branches.
  const auto echelles = [](BancAnalyse& b) {
    // Starting values for the scale rows. Each click replaces one half of a pair and must carry
    // the other half over from here, so the journal shows both.
    b.DM1.typeEchBodeZFreq = 1;
    b.DM1.typeEchBodeGain = 0;
    b.DM1.typeEchZZ = 1;
  };
  for (bool acq : {false, true}) {
    const std::string s = acq ? "Acq" : "Idle";
    // The suffix keeps names unique across the two passes. Capturing s by reference is fine
    // because nom is called only within the same pass.
    const auto nom = [&s](const std::string& n) { return n + s; };
    // The frequency half stays at the recorded 1 and the gain half becomes 1, hence (1,1).
    v.push_back({nom(std::string("GainDecibel")), AP::SBBodeGaindB, 0, true, 0, acq, {"setBodeTypeEch(1,1)", "MemoriserReglages"}, {}, echelles});
    // The result (1,0) equals the starting state, so this row proves that the setter is called
    // even when nothing changes.
    v.push_back({nom(std::string("GainLinear")), AP::SBBodeGainT, 0, true, 0, acq, {"setBodeTypeEch(1,0)", "MemoriserReglages"}, {}, echelles});
    v.push_back({nom(std::string("ImpedanceLog")), AP::SBZZLog, 0, true, 0, acq, {"setZTypeEch(1,1)", "MemoriserReglages"}, {}, echelles});
    v.push_back({nom(std::string("ImpedanceLinear")), AP::SBZZLin, 0, true, 0, acq, {"setZTypeEch(1,0)", "MemoriserReglages"}, {}, echelles});
    // Both panels share the frequency buttons, and modeGeneral decides whose setter runs. Mode 3
    // goes to Bode: frequency 1 from the click, gain 0 carried over.
    v.push_back({nom(std::string("FrequencyLogBode")), AP::SBBodeEchFreqLog, 0, true, 0, acq, {"setBodeTypeEch(1,0)", "MemoriserReglages"}, {},
                 [echelles](BancAnalyse& b) {
                   echelles(b);
                   b.DM1.modeGeneral = 3;
                 }});
    // Mode 4 goes to impedance instead: frequency 0 from the click, with the impedance scale 1
    // carried over.
    v.push_back({nom(std::string("FrequencyLinImpedance")), AP::SBBodeEchFreqLin, 0, true, 0, acq, {"setZTypeEch(0,1)", "MemoriserReglages"}, {},
                 [echelles](BancAnalyse& b) {
                   echelles(b);
                   b.DM1.modeGeneral = 4;
                 }});
    // In mode 0 neither panel's setter is called, but the settings are still saved.
    v.push_back({nom(std::string("FrequencyScaleInSweep")), AP::SBBodeEchFreqLog, 0, true, 0, acq, {"MemoriserReglages"}, {}, mode(0)});
    // The order matters: the unit is set before the Bode data is updated, then the cursors, and
    // the drawing comes last so that it shows all of them.
    v.push_back({nom(std::string("BodeRadian")), AP::SBBodePhaseRadian, 0, true, 0, acq,
                 {"SetUnitePhase(0)", "MAJBode", "MAJCurseurs(1)", "dessineBode", "MemoriserReglages"}});
    // OpenGL changes only the drawing step: dessineBode gives way to MAJCourbesGL followed by
    // dessineGL.
    v.push_back({nom(std::string("BodeDegreeOpenGL")), AP::SBBodePhaseDegre, 0, true, 0, acq,
                 {"SetUnitePhase(1)", "MAJBode", "MAJCurseurs(1)", "MAJCourbesGL", "dessineGL", "MemoriserReglages"}, {},
                 [](BancAnalyse& b) { b.hoteD.gl = true; }});
    // The impedance panel's phase and orthonormal buttons act during a run as their Bode twins.
    v.push_back({nom(std::string("ImpedanceDegree")), AP::SBZPhaseDegre, 0, true, 0, acq,
                 {"SetUnitePhase(1)", "MAJZ", "MAJCurseurs(1)", "DessineZ", "MemoriserReglages"}});
    v.push_back({nom(std::string("CriticalPoint")), AP::SBBodeNyquistPtCritique, 0, true, 0, acq,
                 {"changePointCritique(1)", "redessineBode", "MemoriserReglages"}});
    // The first argument tells the panels apart, 0 for Bode and 1 for impedance, and each panel
    // keeps its own orthonormal flag in the record.
    v.push_back({nom(std::string("BodeOrthonormal")), AP::SBBodeNyquistOrtho, 0, true, 0, acq,
                 {"setNyquistOrthoEcran(0,1)", "redessineBode", "MemoriserReglages"}, {}, nullptr,
                 [](const BancAnalyse& b) { EXPECT_TRUE(b.DM1.NyquistOrtho); }});
    // Same setter as Bode but a different redraw: the impedance data and cursors are updated
    // before DessineZ, where Bode makes one redessineBode call.
    v.push_back({nom(std::string("ImpedanceOrthonormal")), AP::SBZNyquistOrtho, 0, true, 0, acq,
                 {"setNyquistOrthoEcran(1,1)", "MAJZ", "MAJCurseurs(1)", "DessineZ", "MemoriserReglages"}, {}, nullptr,
                 [](const BancAnalyse& b) { EXPECT_TRUE(b.DM1.ZNyquistOrtho); }});
    // Zoom 2.3: the nearest half is 2.5, and the steps go to 3 and 2.
    const auto zoom = [](BancAnalyse& b) { b.hoteD.zoom = 2.3f; };
    v.push_back({nom(std::string("ZoomIn")), AP::SBZoomFreqBodeZPlus, 0, false, 0, acq,
                 {"setZoomFreqBodeZ(" + std::to_string(3.0f) + ")", "MemoriserReglages"}, {}, zoom});
    // Stepping from the unrounded 2.3 would give 1.8, so the exact 2 also checks that rounding
    // comes before the step.
    v.push_back({nom(std::string("ZoomOut")), AP::SBZoomFreqBodeZMoins, 0, false, 0, acq,
                 {"setZoomFreqBodeZ(" + std::to_string(2.0f) + ")", "MemoriserReglages"}, {}, zoom});
    // These controls are passed whole to the window, which is told the branch. The dispatcher must
    // add nothing of its own, not even a save of the settings. The enumerator number keeps the
    // generated names distinct.
    for (AP c : {AP::SBBodeEffDernAcq, AP::SBZEffToutesAcq, AP::SBZChxResA, AP::SBZChxResMult, AP::TBLimitationUe,
                 AP::TBLimitationUeZ, AP::SBBodeBranchements, AP::SBZBranchements})
      v.push_back({nom("WindowRow" + std::to_string(static_cast<int>(c))), c, 0, true, 0, acq,
                   {std::string("controleAnalyse(") + (acq ? "acq" : "repos") + ")"}});
  }
  // ---- Choices the next run reads: idle only.
  deux({"BodeInputIdle", AP::SBBodeVoiesEn, 2, true, 0, false, {"changeVoieEntreeBode(2)", "MemoriserReglages"}},
       {"BodeInputAcq", AP::SBBodeVoiesEn, 2, true, 0, true, {}});
  // The first argument of ChangeVoieZ gives the channel's role, 1 here, and the second the chosen
  // channel. During a run the click must have no effect on the window and post no exit code.
  deux({"ZAcrossZRIdle", AP::SBZEAiZ, 3, true, 0, false, {"ChangeVoieZ(1,3)", "activeVoiesZ", "MemoriserReglages"}, {}, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPVoieZRZ, 3); }},
       {"ZAcrossZRAcq", AP::SBZEAiZ, 3, true, 0, true, {}});
  // Role 2, with its own pending field MPVoieZR, so the two input choices do not overwrite each
  // other.
  deux({"ZAcrossRIdle", AP::SBZEAiR, 2, true, 0, false, {"ChangeVoieZ(2,2)", "activeVoiesZ", "MemoriserReglages"}, {}, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPVoieZR, 2); }},
       {"ZAcrossRAcq", AP::SBZEAiR, 2, true, 0, true, {}});
  // Role 3 is the output. Unlike the two inputs, it does not expect activeVoiesZ.
  deux({"ZOutputIdle", AP::SBZSAi, 1, true, 0, false, {"ChangeVoieZ(3,1)", "MemoriserReglages"}, {}, nullptr,
        [](const BancAnalyse& b) { EXPECT_EQ(b.moteur.protocole.MPVoieZSA, 1); }},
       {"ZOutputAcq", AP::SBZSAi, 1, true, 0, true, {}});
  return v;
}

// The generator uses the row's name instead of a number, so a single row can be picked with a
// filter such as *ZoomInAcq.
INSTANTIATE_TEST_SUITE_P(Lignes, LignesAnalyseTest, ::testing::ValuesIn(Lignes()),
                         [](const ::testing::TestParamInfo<CasLigne>& i) { return i.param.nom; });

// Checks the fallback choice directly, including diagrams no row above turns off while alone. A
// diagram must never fall back to itself, which is why the gain and the modulus each need a
// partner.
TEST(DiagrammeDeRepliTest, LaPhasePourLeGainEtLeModulePourLesAutres) {
  EXPECT_EQ(DiagrammeDeRepli(AP::SBBodeGain), AP::SBBodePhase);
  for (AP c : {AP::SBBodePhase, AP::SBBodeNyquist, AP::SBBodeBlack}) EXPECT_EQ(DiagrammeDeRepli(c), AP::SBBodeGain);
  EXPECT_EQ(DiagrammeDeRepli(AP::SBZModZ), AP::SBZPhiZ);
  for (AP c : {AP::SBZReZ, AP::SBZImZ, AP::SBZPhiZ, AP::SBZNyquist}) EXPECT_EQ(DiagrammeDeRepli(c), AP::SBZModZ);
  // A control that is not a diagram has no fallback and must give Aucun.
  EXPECT_EQ(DiagrammeDeRepli(AP::SBNormeCOM), AP::Aucun);
}

}  // namespace
