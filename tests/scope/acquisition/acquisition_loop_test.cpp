#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/scope/acquisition/scripted_unit.h"
#include "tests/support/exit_code_journal.h"

namespace {

using testing_support::Continu;
using testing_support::JournalCode;
using testing_support::TBancAcquisition;

// Stops continuous acquisition in the fast sweep as the continuous button does while a frame
// is recorded.
void ArretPermanent(TMoteurAcquisition& m) {
  m.ModePermanent = false;
  m.protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
}

std::size_t Position(const std::vector<std::string>& j, const std::string& e) {
  return static_cast<std::size_t>(std::find(j.begin(), j.end(), e) - j.begin());
}

TEST(BoucleAcquisition, SansEntreeActiveRienNEstPrepare) {
  TBancAcquisition b;
  b.unite.nbVoiesSignaux = 0;
  b.moteur.ModePermanent = true;
  b.moteur.acquisition();
  EXPECT_FALSE(b.moteur.ModePermanent);
  EXPECT_EQ(b.hote.journal, std::vector<std::string>{"relacheBoutonsAcquisition"});
  EXPECT_TRUE(b.unite.journal.empty());
}

TEST(BoucleAcquisition, MonocoupRepeteSaTrameApresUneAttenteSansDeclenchement) {
  TBancAcquisition b;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.unite.scripts[0] = std::vector<int>(200, 0);
  b.moteur.acquisition();
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 2u);
  EXPECT_EQ(b.unite.Compte("Presente=1"), 1u);
  EXPECT_EQ(b.hote.Compte("corrigeAliasing"), 1u);
  EXPECT_EQ(b.hote.Compte("message 2"), 0u);
  EXPECT_EQ(b.hote.journal.back(), "timer 2=1");
  EXPECT_GE(b.hote.Compte("relacheSBMonocoup"), 1u);
  EXPECT_FALSE(b.moteur.aec);
  EXPECT_TRUE(b.moteur.TransfertEstCommence);
}

TEST(BoucleAcquisition, UniteDebrancheeEnPermanentMessageDeuxEtSeulQuitter) {
  TBancAcquisition b;
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.unite.scripts[2] = std::vector<int>(200, 0);
  b.unite.presenceParDefaut = false;
  b.moteur.acquisition();
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 3u);
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::PasDeDeclenchement);
  EXPECT_EQ(b.hote.Compte("ActiveLogiciel(0,1)"), 1u);
  EXPECT_EQ(b.hote.Compte("message 2 QL7 scriptée"), 1u);
  EXPECT_LT(Position(b.hote.journal, "ActiveLogiciel(0,1)"),
            Position(b.hote.journal, "message 2 QL7 scriptée"));
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
  EXPECT_FALSE(b.unite.acqPeriodiqueEnCours);
  EXPECT_FALSE(b.moteur.aec);
  EXPECT_TRUE(b.moteur.aecAuDeb_);

  // The unit comes back: the watchdog reloads the calibration and arms the start timer, whose
  // tick resets the unit, sends the outputs again and restarts the continuous acquisition.
  b.unite.presenceParDefaut = true;
  b.unite.CentralePresente = false;
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::PresenceQL7X);
  EXPECT_EQ(b.hote.Compte("fermeMessage"), 1u);
  EXPECT_LT(Position(b.unite.journal, "RecupereCalibration"), Position(b.unite.journal, "MAJCalibrage"));
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
  EXPECT_EQ(b.hote.Compte("ActiveLogiciel(1,1)"), 1u);
  b.moteur.ModePermanent = true;
  b.horloge.aLecture(4, 1, [&] { ArretPermanent(b.moteur); });
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
  EXPECT_EQ(b.unite.SAx, 3);
  EXPECT_EQ(b.hote.Compte("MAJEmission(14)"), 1u);
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 5u);
  EXPECT_FALSE(b.moteur.ModePermanent);
}

TEST(BoucleAcquisition, FrontChangeEnAttenteSortAvecLeCodeNeufEtRedemarre) {
  TBancAcquisition b;
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.unite.scripts[1] = std::vector<int>(20, 0);
  b.horloge.aLecture(1, 3, [&] {
    // What the front panel does while the unit waits for its trigger.
    b.unite.arreteAcq();
    b.moteur.protocole.MPSensDecl = 1;
    b.moteur.protocole.BaisseDrapeau(TDrapeauEFDT::changeSensDecl);
    b.DM1.trame = 1 - b.DM1.trame;
    b.moteur.protocole.PosteCode(TCodeSortie::SensDecl);
  });
  b.horloge.aLecture(3, 1, [&] { ArretPermanent(b.moteur); });
  b.moteur.acquisition();
  EXPECT_EQ(b.hote.Compte(JournalCode(TCodeSortie::SensDecl)), 1u);
  EXPECT_EQ(b.hote.Compte("changeSensDeclEFDT"), 0u);
  EXPECT_EQ(b.unite.Compte("prepareTousPRX(1)"), 2u) << "the loop restarted with the unit prepared anew";
  EXPECT_EQ(b.hote.Compte("MemoriserReglages"), 1u);
}

TEST(BoucleAcquisition, FrontChangePendantLEnregistrementGardeLaTrame) {
  TBancAcquisition b(2, 1000);
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.horloge.aLecture(1, 2, [&] {
    b.moteur.protocole.MPSensDecl = 1;
    b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changeSensDecl);
  });
  b.horloge.aLecture(2, 1, [&] { ArretPermanent(b.moteur); });
  b.moteur.acquisition();
  EXPECT_EQ(b.hote.Compte("changeSensDeclEFDT"), 1u);
  EXPECT_EQ(b.hote.Compte(JournalCode(TCodeSortie::SensDecl)), 0u);
  EXPECT_EQ(b.unite.Compte("prepareTousPRX(1)"), 1u);
  // The frame being recorded went to its end and was drawn before the change was applied.
  EXPECT_EQ(b.hote.dessins, 4);  // three frames and the stop
  const auto& j = b.hote.journal;
  EXPECT_LT(Position(j, "dessinNormalEcran(0)"), Position(j, "changeSensDeclEFDT"));
}

TEST(BoucleAcquisition, DeuxRequetesDansUnePompeSontServiesToutesDeux) {
  TBancAcquisition b(2, 1000);
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.horloge.aLecture(0, 2, [&] {
    b.moteur.protocole.MPBalayage = 5;
    b.moteur.protocole.PosteCode(TCodeSortie::BaseDeTemps);
    b.moteur.memoriserReglageO = true;
    b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changeSeuil);
    b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::changePretrig);
  });
  b.horloge.aLecture(2, 1, [&] { ArretPermanent(b.moteur); });
  b.moteur.acquisition();
  EXPECT_EQ(b.hote.Compte(JournalCode(TCodeSortie::BaseDeTemps)), 1u);
  EXPECT_EQ(b.hote.Compte("changeSeuilEFDT"), 1u);
  EXPECT_EQ(b.hote.Compte("changePretrigEFDT"), 1u);
}

TEST(BoucleAcquisition, ResultatTransitoirePermanentCompteLeTempsEtPompe) {
  TBancAcquisition b;
  b.unite.scripts[0] = std::vector<int>(5000, -3);
  b.unite.presenceParDefaut = false;
  const auto debut = platform::GetTickCount();
  b.moteur.acquisition();
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::PasDEchantillons);
  EXPECT_EQ(b.hote.Compte("message 2 QL7 scriptée"), 1u);
  EXPECT_GT(platform::GetTickCount() - debut, 1000);
  EXPECT_GT(b.horloge.fake.pumpCalls(), 1000);
  EXPECT_EQ(b.horloge.fake.sleepCalls(), 0);
}

TEST(BoucleAcquisition, ErreursRepeteesDeLUniteDeviennentLeCode71) {
  TBancAcquisition b;
  for (int t = 0; t < 10; ++t) b.unite.scripts[t] = {-10};
  b.unite.presenceParDefaut = false;
  b.moteur.acquisition();
  EXPECT_EQ(b.unite.Compte("declencheAcq"), static_cast<std::size_t>(kErreursUniteMax));
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::PasDEchantillons);
  EXPECT_EQ(b.hote.Compte("message 2 QL7 scriptée"), 1u);
}

TEST(BoucleAcquisition, UneExceptionDansUneRequeteReactiveToutEtRemonte) {
  TBancAcquisition b;
  b.unite.scripts[0] = {0};
  b.horloge.aLecture(0, 1, [&] { b.moteur.protocole.PosteCode(TCodeSortie::Sensibilite); });
  b.hote.surCode = [](TCodeSortie, TBoucle) { throw std::runtime_error("setter failed"); };
  EXPECT_THROW(b.moteur.acquisition(), std::runtime_error);
  EXPECT_FALSE(b.moteur.aec);
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::Capteurs));
  EXPECT_EQ(b.hote.journal[b.hote.journal.size() - 2], "barre=1");
}

TEST(BoucleAcquisition, UnAppelPendantUnAppelNeDemarreRien) {
  TBancAcquisition b;
  b.horloge.aLecture(0, 1, [&] { b.moteur.acquisition(); });
  b.moteur.acquisition();
  EXPECT_TRUE(b.horloge.toutesFaites());
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 1u);
}

// The control bar's capture asked for during the continuous fast sweep, as the bar asks for it:
// the end-of-frame capture flag with its code Capture, which ends the frame under way. When the
// capture page comes, the screen shows the last complete frame (a frame cut while it was
// recorded, which the sweep drew as far as it came, is not what the page captures), and the
// sweep goes on afterwards. The fast XY frame likewise: cut, its OpenGL routine draws nothing
// while the record already points at it; the last complete figure is the one shown, captured
// and kept on the screen after the page.
TEST(BoucleAcquisition, LaPageDeCaptureTrouveLaDerniereTrameCompleteALEcran) {
  struct Hote : testing_support::THoteEnregistreur {
    const TDonnees* dm = nullptr;
    std::int64_t pointsDessines = -1;    // points of the frame drawn last
    std::int64_t pointsALaCapture = -1;  // points of the frame on the screen when the page comes
    std::int64_t pointsAMemoriser = -1;  // points of the frame that memorising would take then
    std::int64_t pointsDuRecord = -1;    // points of the frame the record has to draw then
    bool gl = false;
    bool ecranOpenGL() override { return gl; }
    void dessinNormalEcran(bool avecBase) override {
      THoteEnregistreur::dessinNormalEcran(avecBase);
      pointsDessines = dm->nbPtsTrame1[static_cast<std::size_t>(dm->trameADess)];
    }
    // The OpenGL curve list is compiled from the frame drawn.
    void dessinFinalRapideGL(bool enAttente) override {
      if (!enAttente) pointsDessines = dm->nbPtsTrame1[static_cast<std::size_t>(dm->trameADess)];
    }
    void appliqueDrapeau(TDrapeauEFDT d, TBoucle b) override {
      THoteEnregistreur::appliqueDrapeau(d, b);
      if (d != TDrapeauEFDT::Capture) return;
      pointsALaCapture = pointsDessines;
      pointsAMemoriser = dm->nbPtsTrame1[static_cast<std::size_t>(dm->trameAMemo)];
      pointsDuRecord = dm->nbPtsTrame1[static_cast<std::size_t>(dm->trameADess)];
    }
  };
  struct Cas {
    const char* quand;
    bool enAttente;  // the second frame waits for its trigger when the capture is asked for
    bool gl;         // the screen drawn by OpenGL
    bool xy = false;  // the fast XY frame in place of the fast sweep
  };
  for (const Cas& c : {Cas{"while the frame is recorded", false, false}, Cas{"while the unit waits", true, false},
                       Cas{"while the frame is recorded, OpenGL", false, true},
                       Cas{"XY, while the frame is recorded", false, false, true},
                       Cas{"XY, while the frame is recorded, OpenGL", false, true, true},
                       Cas{"XY, while the unit waits, OpenGL", true, true, true}}) {
    SCOPED_TRACE(c.quand);
    constexpr std::int64_t kPoints = 1000;  // 2 channels: 2000 words, eight reads of 256
    testing_support::TCentraleScriptee u(2, kPoints);
    testing_support::THorlogeScriptee horloge(u);
    TDonnees dm;
    testing_support::PrepareEnregistrementBalayage(dm, 2, kPoints, 1e-4);
    if (c.xy) dm.modeGeneral = 1;
    Hote hote;
    hote.dm = &dm;
    hote.gl = c.gl;
    TMoteurAcquisition m(dm, hote);
    m.unite = &u;
    m.CnxActifsBalXY = {0, 1};
    m.modeBalayage = 1;
    m.ModePermanent = true;
    m.TypeDecl = 1;
    u.modeDecl = 1;
    if (c.enAttente) u.scripts[1] = std::vector<int>(20, 0);
    horloge.aLecture(1, 3, [&] {
      m.protocole.LeveDrapeau(TDrapeauEFDT::Capture);
      m.protocole.PosteCode(TCodeSortie::Capture);
      u.acqPeriodiqueEnCours = false;
    });
    horloge.aLecture(3, 1, [&] { ArretPermanent(m); });
    m.acquisition();
    EXPECT_EQ(hote.Compte("CaptureEFDT"), 1u);
    EXPECT_EQ(hote.pointsALaCapture, kPoints) << "the screen does not show a complete frame";
    EXPECT_EQ(hote.pointsAMemoriser, kPoints) << "the frame to memorise is not the one shown";
    // A later redraw (the OpenGL lists compiled again after the page) draws a whole frame too.
    EXPECT_EQ(hote.pointsDuRecord, kPoints) << "the record points at the cut frame";
    EXPECT_GE(u.Compte("declencheAcq"), 4u) << "the sweep did not go on";
  }
}

struct CasNiveau {
  const char* nom;
  int option;
  float max, min, sens, premier, attendu;
};
class NiveauAuto : public ::testing::TestWithParam<CasNiveau> {};

TEST_P(NiveauAuto, SuitLaTable) {
  const CasNiveau& c = GetParam();
  EXPECT_FLOAT_EQ(NiveauSynchroAuto(c.option, c.max, c.min, c.sens, 0.8f, c.premier), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NiveauAuto,
    ::testing::Values(CasNiveau{"Option0Haut", 0, 2.0f, -2.0f, 1.0f, 9.0f, 2.0f - 0.8f * 2.0f},
                      CasNiveau{"Option1Bas", 1, 2.0f, -2.0f, 1.0f, 9.0f, -2.0f + 0.8f * 2.0f},
                      CasNiveau{"Option2Milieu", 2, 3.0f, -1.0f, 1.0f, 9.0f, 1.0f},
                      CasNiveau{"Option3PremierEchantillon", 3, 3.0f, -1.0f, 1.0f, 0.25f, 0.25f},
                      CasNiveau{"SignalPlatMilieu", 0, 1.1f, 0.95f, 1.0f, 9.0f, 1.025f},
                      CasNiveau{"CinquiemeDeDivisionExact", 1, 0.2f, 0.0f, 1.0f, 9.0f, 0.1f}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(BoucleAcquisition, NiveauAutomatiqueParLaLoiDuCapteurEtLeFiltre) {
  TBancAcquisition b(1, 100);
  b.unite.sources[0] = Continu(1.0);
  b.unite.VoiesX[0].cap.a[0] = 2.0;
  b.unite.VoiesX[0].cap.b[0] = 1.0;
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 3;
  b.moteur.trame0SynchroAuto = true;
  b.horloge.aLecture(0, 1, [&] { ArretPermanent(b.moteur); });
  b.moteur.acquisition();
  // Sensor value 2 × 1.0 + 1 = 3 on a flat signal: level 3, back to volts (3 - 1) / 2 = 1.
  const float volts = static_cast<float>(testing_support::TCentraleScriptee::VoltsDe(
      testing_support::TCentraleScriptee::CodeDe(1.0)));
  EXPECT_EQ(b.hote.Compte("changeUSeuil(" + std::to_string(volts) + ")"), 1u);
  EXPECT_LT(Position(b.unite.journal, "setModeDeclenchement(1,1)"), b.unite.journal.size());
  EXPECT_FALSE(b.moteur.trame0SynchroAuto);
  // The same time base goes to the unit again; the record is not prepared anew.
  EXPECT_EQ(b.hote.Compte("renvoieBaseDeTemps"), 1u);
  EXPECT_EQ(b.hote.Compte("setBalayageX"), 0u);
}

// The program closing while the loop pumps events (its main window closed, a termination
// request): the loop leaves without asking and without closing the program again, the unit
// is stopped, and no loop starts any more.
TEST(BoucleAcquisition, FermetureDuProgrammePendantLaPompeQuitteLaBoucle) {
  struct Cas {
    const char* nom;
    bool permanent;
    int trame, lecture;
    bool enAttente;  // the frame waits for its trigger (the FIFO stays empty)
  };
  for (const Cas& c : {Cas{"PermanentEnregistrement", true, 2, 1, false},
                       Cas{"PermanentEnAttente", true, 2, 3, true},
                       Cas{"MonocoupEnAttente", false, 0, 3, true}}) {
    SCOPED_TRACE(c.nom);
    TBancAcquisition b(2, 1000);
    b.unite.bloc = 64;
    if (c.enAttente) b.unite.scripts[c.trame] = std::vector<int>(200, 0);
    b.moteur.ModePermanent = c.permanent;
    b.moteur.TypeDecl = 1;
    b.horloge.aLecture(c.trame, c.lecture, [&] { b.moteur.FermetureProgramme(); });
    b.moteur.acquisition();
    EXPECT_TRUE(b.horloge.toutesFaites());
    EXPECT_FALSE(b.moteur.aec);
    EXPECT_FALSE(b.moteur.ModePermanent);
    EXPECT_EQ(b.unite.Compte("declencheAcq"), static_cast<std::size_t>(c.trame + 1));
    // The frame stopped polling soon after: far fewer reads than the waiting frame's script.
    EXPECT_LT(b.unite.lectureCourante, 10);
    EXPECT_FALSE(b.unite.acqPeriodiqueEnCours);
    EXPECT_EQ(b.hote.Compte("confirmeQuitter"), 0u);
    EXPECT_EQ(b.hote.Compte("eteindre"), 0u);
    b.moteur.ModePermanent = true;
    b.moteur.acquisition();
    EXPECT_EQ(b.unite.Compte("declencheAcq"), static_cast<std::size_t>(c.trame + 1));
  }
}

// A trigger channel that is not set, that names a sensor input instead of a display channel,
// or whose channel reads no input: the automatic level takes the plain voltage law.
TEST(BoucleAcquisition, NiveauAutomatiqueSansEntreeDeSynchroValide) {
  struct Cas {
    const char* nom;
    int canalSynchro;
    int entreeDuCanal0;
  };
  for (const Cas& c : {Cas{"NonChoisi", -1, 0}, Cas{"EntreeCapteur4", 4, 0}, Cas{"EntreeCapteur7", 7, 0},
                       Cas{"CanalSansEntree", 0, -1}, Cas{"EntreeInconnue", 0, 12}}) {
    SCOPED_TRACE(c.nom);
    TBancAcquisition b(1, 100);
    b.unite.sources[0] = Continu(1.0);
    b.unite.VoiesX[0].cap.a[0] = 2.0;  // a law that must not be used
    b.unite.VoiesX[0].cap.b[0] = 1.0;
    b.moteur.canalSynchro = c.canalSynchro;
    b.moteur.ModePermanent = true;
    b.moteur.TypeDecl = 3;
    b.unite.VoiesRDesCanaux[0] = c.entreeDuCanal0;
    b.horloge.aLecture(0, 1, [&] { ArretPermanent(b.moteur); });
    b.moteur.acquisition();
    // The stored values went through the channel's own law (2 × 1 V + 1 = 3 with input 0,
    // 1 V without an input); on a flat signal the level is that value, read back by the plain
    // law.
    const float volts = static_cast<float>(testing_support::TCentraleScriptee::VoltsDe(
        testing_support::TCentraleScriptee::CodeDe(1.0)));
    const float stocke = b.DM1.VM[0].max;
    EXPECT_NEAR(stocke, c.entreeDuCanal0 == 0 ? 2.0f * volts + 1.0f : volts, 1e-5f);
    EXPECT_EQ(b.hote.Compte("changeUSeuil(" + std::to_string(stocke) + ")"), 1u);
  }
}


// Sensor detection between continuous frames: frames shorter than a second add up their
// duration and detect once the sum passes 0.1 s; a frame of a second or more detects after
// every frame; a general mode changed by a request detects at once.
TEST(BoucleAcquisition, DetectionDesCapteursEntreLesTrames) {
  struct Cas {
    const char* nom;
    double dureeTrame;
    int trames;
    std::size_t detections;
  };
  for (const Cas& c : {Cas{"TramesCourtes", 0.03, 8, 2}, Cas{"TramesCourtesSousLeSeuil", 0.03, 3, 0},
                       Cas{"TramesDeDeuxSecondes", 2.0, 3, 3}}) {
    SCOPED_TRACE(c.nom);
    TBancAcquisition b;
    b.DM1.dureeTotaleDo = c.dureeTrame;
    b.moteur.ModePermanent = true;
    b.horloge.aLecture(c.trames - 1, 1, [&] { ArretPermanent(b.moteur); });
    b.moteur.acquisition();
    EXPECT_EQ(b.unite.Compte("declencheAcq"), static_cast<std::size_t>(c.trames));
    EXPECT_EQ(b.hote.Compte("detectionCapteurs"), c.detections);
  }
  TBancAcquisition m;
  m.DM1.dureeTotaleDo = 0.03;
  m.moteur.ModePermanent = true;
  m.horloge.aLecture(0, 1, [&] {
    m.moteur.protocole.MPModeGeneral = 1;
    m.moteur.protocole.PosteCode(TCodeSortie::ModeGeneral);
  });
  m.horloge.aLecture(1, 1, [&] { ArretPermanent(m.moteur); });
  m.moteur.acquisition();
  EXPECT_EQ(m.hote.Compte("setModeGeneral(1)"), 1u);
  EXPECT_EQ(m.hote.Compte("detectionCapteurs"), 1u) << "at once after the mode change only";
}

// Between frames the loop computes only the measurements on display.
TEST(BoucleAcquisition, MesuresSeulementQuandEllesSontAffichees) {
  for (const bool affichees : {false, true}) {
    SCOPED_TRACE(affichees ? "affichees" : "cachees");
    TBancAcquisition b;
    b.moteur.ModePermanent = true;
    b.moteur.optionAffichagePhase = affichees;
    b.horloge.aLecture(2, 1, [&] { ArretPermanent(b.moteur); });
    b.moteur.acquisition();
    EXPECT_EQ(b.hote.Compte("calculeMesures(0)"), affichees ? 3u : 0u);
    EXPECT_EQ(b.moteur.nbTramesAcq, 3);
  }
}

// However a frame ends, even by an exception from the unit, the call leaves with aec clear, the
// sensor poll on and the control bar as enabled as before; the exception goes on to the caller.
TEST(BoucleAcquisition, UneExceptionDansLaTrameLibereLaBoucle) {
  struct UniteQuiLance : testing_support::TCentraleScriptee {
    int trameQuiLance = 1;
    int LireFifo(TPtrFifoQL7 tampon) override {
      if (trameCourante == trameQuiLance) throw std::runtime_error("FIFO read failed");
      return TCentraleScriptee::LireFifo(tampon);
    }
  };
  for (const bool permanent : {true, false}) {
    SCOPED_TRACE(permanent ? "permanent" : "monocoup");
    UniteQuiLance u;
    u.trameQuiLance = permanent ? 1 : 0;
    testing_support::THorlogeScriptee horloge(u);
    TDonnees dm;
    testing_support::PrepareEnregistrementBalayage(dm, 2, 100, 1e-4);
    testing_support::THoteEnregistreur hote;
    TMoteurAcquisition m(dm, hote);
    m.unite = &u;
    m.CnxActifsBalXY = {0, 1};
    m.ModePermanent = permanent;
    EXPECT_THROW(m.acquisition(), std::runtime_error);
    EXPECT_FALSE(m.aec);
    EXPECT_TRUE(m.MinuterieActive(TMinuterie::Capteurs));
    EXPECT_EQ(hote.Compte("barre=0"), hote.Compte("barre=1"));
    // The window can start again.
    u.trameQuiLance = -1;
    m.ModePermanent = false;
    m.acquisition();
    EXPECT_FALSE(m.aec);
    EXPECT_TRUE(m.TransfertEstCommence);
  }
}


// On a trigger channel with input filter 1, the automatic level takes off the DC component that
// the filter removed: a DC input gives its own voltage back as the level.
TEST(BoucleAcquisition, NiveauAutomatiqueOteLaComposanteContinueDuFiltreUn) {
  TBancAcquisition b(1, 100);
  b.unite.sources[0] = Continu(1.0);
  b.moteur.filtre[0] = 1;
  b.moteur.rc1[0] = 0.002f;
  b.moteur.ModePermanent = true;
  b.moteur.TypeDecl = 3;
  b.horloge.aLecture(0, 1, [&] { ArretPermanent(b.moteur); });
  b.moteur.acquisition();
  ASSERT_LT(b.moteur.dernCC[0], -0.5f);
  const auto niveau = std::find_if(b.hote.journal.begin(), b.hote.journal.end(),
                                   [](const std::string& e) { return e.rfind("changeUSeuil(", 0) == 0; });
  ASSERT_NE(niveau, b.hote.journal.end());
  const float volts = std::stof(niveau->substr(13));
  const double entree = testing_support::TCentraleScriptee::VoltsDe(testing_support::TCentraleScriptee::CodeDe(1.0));
  EXPECT_NEAR(volts, entree, 1e-3);
}


// In the spectrum, sensors are detected after every frame of a second or more, and otherwise
// only once half a second has passed since the unit's last detection.
TEST(BoucleAcquisition, DetectionDesCapteursEntreLesTramesDuSpectre) {
  struct HoteCapteurs : testing_support::THoteEnregistreur {
    TCentrale* unite = nullptr;
    bool detectionCapteurs(bool testModif) override {
      THoteEnregistreur::detectionCapteurs(testModif);
      // The unit notes the date of its detection, as the drivers do.
      unite->tDerniereDetectionCapteurs = static_cast<double>(platform::GetTickCount()) / 86400000.0;
      return false;
    }
  };
  struct Cas {
    const char* nom;
    double dureeTrame;
    std::int64_t ageMs;  // time since the last detection when the loop starts
    std::size_t detections;
  };
  for (const Cas& c : {Cas{"DetectionRecente", 0.01, 0, 0}, Cas{"DetectionAncienne", 0.01, 1000, 1},
                       Cas{"TramesDUneSeconde", 1.0, 0, 3}}) {
    SCOPED_TRACE(c.nom);
    testing_support::TCentraleScriptee u;
    testing_support::THorlogeScriptee horloge(u);
    horloge.fake.advanceMs(5000);
    TDonnees dm;
    testing_support::PrepareEnregistrementSpectre(dm, 2, 128, 100, 1e-4);
    dm.dureeTotaleDoSX = c.dureeTrame;
    HoteCapteurs hote;
    hote.unite = &u;
    TMoteurAcquisition m(dm, hote);
    m.unite = &u;
    m.CnxActifsSpectre = {0, 1};
    m.ModePermanent = true;
    u.tDerniereDetectionCapteurs = static_cast<double>(platform::GetTickCount() - c.ageMs) / 86400000.0;
    horloge.aLecture(2, 1, [&] { ArretPermanent(m); });
    m.acquisition();
    EXPECT_EQ(u.Compte("declencheAcq"), 3u);
    EXPECT_EQ(hote.Compte("detectionCapteurs"), c.detections);
  }
}

// Before its frames, the loop has the window choose whether the spectrum's curves are added to
// the stored ones (at the stored resolution, with "add the curves" on), single shot as
// continuous; the sweep's choice (the unit's timing and the button) is not taken for them.
TEST(BoucleAcquisition, LAjoutDesCourbesDuSpectreSePrepareEnMonocoupCommeEnPermanent) {
  struct HoteAjout : testing_support::THoteEnregistreur {
    int preparations = 0;
    bool ajouterCourbesEnfonce() override { return true; }
    void prepareAjoutCourbesSpectre() override { ++preparations; }
  };
  struct UniteMemesTemps : testing_support::TCentraleScriptee {
    bool memesParametresTemporels() override { return true; }
  };
  for (const bool permanent : {false, true}) {
    SCOPED_TRACE(permanent ? "continuous" : "single shot");
    UniteMemesTemps u;
    testing_support::THorlogeScriptee horloge(u);
    TDonnees dm;
    testing_support::PrepareEnregistrementSpectre(dm, 1, 128, 100, 1e-4);
    HoteAjout hote;
    TMoteurAcquisition m(dm, hote);
    m.unite = &u;
    m.CnxActifsSpectre = {0};
    m.ModePermanent = permanent;
    if (permanent) horloge.aLecture(1, 1, [&] { ArretPermanent(m); });
    m.acquisition();
    EXPECT_GE(u.Compte("declencheAcq"), 1u);
    EXPECT_EQ(hote.preparations, 1);
    EXPECT_FALSE(m.AjouterLesCourbesBALXY);
  }
}

}  // namespace

namespace {

TEST(BoucleAcquisitionUnite, UneUniteQuiNeDemarrePasNeFaitPasTournerLeMonocoupSansFin) {
  struct UniteInerte : testing_support::TCentraleScriptee {
    void declencheAcq() override {
      TCentraleScriptee::declencheAcq();
      acqPeriodiqueEnCours = false;  // it never starts
    }
  };
  UniteInerte u;
  testing_support::THorlogeScriptee horloge(u);
  TDonnees dm;
  testing_support::PrepareEnregistrementBalayage(dm, 2, 100, 1e-4);
  testing_support::THoteEnregistreur hote;
  TMoteurAcquisition m(dm, hote);
  m.unite = &u;
  m.CnxActifsBalXY = {0, 1};
  u.presenceParDefaut = false;
  m.acquisition();
  EXPECT_EQ(u.Compte("declencheAcq"), static_cast<std::size_t>(kErreursUniteMax));
  EXPECT_EQ(hote.Compte("message 2 QL7 scriptée"), 1u);
}

}  // namespace
