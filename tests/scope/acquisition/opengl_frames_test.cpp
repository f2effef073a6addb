// The OpenGL twins of the frame routines against their GDI routines, on the scripted unit: the
// same record, and only the drawing steps and the few points where the OpenGL screen needs
// otherwise (when lists are compiled and rendered, the extremes and stored values of the fast XY
// frame, the short sleep after the trigger of the slow sweep).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using testing_support::TCentraleScriptee;

// Records the drawing the frames ask for, GDI and OpenGL alike.
class THoteJumeaux : public testing_support::THoteEnregistreur {
 public:
  bool gl = false;
  std::vector<TLectureLente> lectures;    // the reads drawn, either way
  std::vector<std::int32_t> fronts;       // DM1.ptFront1 at each OpenGL read
  TDonnees* dm = nullptr;
  int apparitions = 0;

  bool ecranOpenGL() override { return gl; }
  void apparition() override { ++apparitions; }
  // The full-screen switch lasts for the first passagesPE waits of the loop.
  int passagesPE = 0;
  int pompesPendantPassage = 0;
  bool passagePEEncours() override { return apparitions <= passagesPE; }
  void apresPompe() override {
    if (apparitions <= passagesPE) ++pompesPendantPassage;
  }
  void prepareCalqueCourbes() override { journal.emplace_back("prepareCalqueCourbes"); }
  void debutTrameRapideGL() override { journal.emplace_back("debutTrameRapideGL"); }
  void dessinFinalRapideGL(bool enAttente) override {
    journal.push_back(std::string("dessinFinalRapideGL(") + (enAttente ? "1" : "0") + ")");
  }
  void debutTrameLente() override { journal.emplace_back("debutTrameLente"); }
  void debutTrameLenteGL() override { journal.emplace_back("debutTrameLenteGL"); }
  void dessineLectureLente(const TLectureLente& l) override { lectures.push_back(l); }
  void dessineLectureLenteXY(std::int64_t dernier) override {
    lectures.push_back(TLectureLente{0, dernier, false, false});
  }
  void dessineLectureLenteGL(const TLectureLente& l, bool xy) override {
    // The XY figure is drawn from its first point whatever the read converted.
    lectures.push_back(xy ? TLectureLente{0, l.dernier, false, false} : l);
    if (dm != nullptr) fronts.push_back(dm->ptFront1);
  }
  void rendGL() override { journal.emplace_back("rendGL"); }
  void dessinSpectreGL() override { journal.emplace_back("dessinSpectreGL"); }
};

enum class TRoutine { Rapide, Lente, RapideXY, LenteXY, Spectre };

// Unit, clock, record, host and engine of one routine: m channels, frames of n points every dt.
struct TBancJumeaux {
  TBancJumeaux(TRoutine routine, bool gl, int m = 2, std::int64_t n = 120, double dt = 1e-4)
      : routine_(routine), unite(m, n, dt), horloge(unite), moteur(DM1, hote) {
    hote.gl = gl;
    hote.dm = &DM1;
    moteur.unite = &unite;
    unite.tempsReel = false;
    unite.bloc = 50;
    if (routine == TRoutine::Spectre) {
      testing_support::PrepareEnregistrementSpectre(DM1, m, 128, n, dt);
      for (int i = 0; i < m; ++i) moteur.CnxActifsSpectre.push_back(i);
    } else {
      testing_support::PrepareEnregistrementBalayage(DM1, m, n, dt);
      for (int i = 0; i < m; ++i) moteur.CnxActifsBalXY.push_back(i);
      DM1.VD.clear();
      for (int i = 0; i < m; ++i) DM1.VD.push_back(i);
      DM1.nbVD = m;
      if (routine == TRoutine::RapideXY || routine == TRoutine::LenteXY) {
        DM1.modeGeneral = 1;
        DM1.VoieAbsDo = 0;
      }
      moteur.modeBalayage = routine == TRoutine::Lente || routine == TRoutine::LenteXY ? 0 : 1;
    }
    unite.sources[0] = testing_support::Sinus(2.0, 700.0);
    unite.sources[1] = testing_support::Sinus(1.5, 1300.0, 0.4);
  }
  void lance() {
    const bool gl = hote.gl;
    switch (routine_) {
      case TRoutine::Rapide: gl ? moteur.monocoupRapideGL() : moteur.monocoupRapide(); break;
      case TRoutine::Lente: gl ? moteur.monocoupLentGL() : moteur.monocoupLent(); break;
      case TRoutine::RapideXY: gl ? moteur.monocoupRapideXYGL() : moteur.monocoupRapideXY(); break;
      case TRoutine::LenteXY: gl ? moteur.monocoupLentXYGL() : moteur.monocoupLentXY(); break;
      case TRoutine::Spectre: gl ? moteur.monocoupSpectreGL() : moteur.monocoupSpectre(); break;
    }
  }
  const TArrayOfSingle& valeurs(std::size_t i) const {
    const auto t = static_cast<std::size_t>(DM1.trame);
    return routine_ == TRoutine::Spectre ? DM1.VMS[i].tvA[t] : DM1.VM[i].tvA[t];
  }

  TRoutine routine_;
  TCentraleScriptee unite;
  testing_support::THorlogeScriptee horloge;
  TDonnees DM1;
  THoteJumeaux hote;
  TMoteurAcquisition moteur;
};

// Each twin stores the frame exactly as its GDI routine does, draws through the OpenGL steps
// only, waits for the fade-in before every read, and sleeps after the trigger only where its
// GDI routine does (the OpenGL slow sweep starts reading at once).
TEST(JumeauxOpenGL, StockentLaMemeTrameQueLeurRoutineGDIEtNeDessinentQueParLaScene) {
  struct Cas {
    const char* nom;
    TRoutine routine;
    int modeDecl;
    std::vector<std::string> appelsGDI, appelsGL;
    std::int64_t sommeilEnMoins;  // ms the OpenGL twin sleeps less than its GDI routine
  };
  const std::vector<Cas> cas = {
      {"Rapide", TRoutine::Rapide, 0, {"prepareCalqueCourbes", "dessinNormalEcran(0)"},
       {"debutTrameRapideGL", "dessinFinalRapideGL(0)"}, 0},
      {"RapideSeuil", TRoutine::Rapide, 1, {"prepareCalqueCourbes", "dessinNormalEcran(0)"},
       {"debutTrameRapideGL", "dessinFinalRapideGL(0)"}, 0},
      {"Lente", TRoutine::Lente, 0, {"debutTrameLente"}, {"debutTrameLenteGL"}, 5},
      {"LenteSeuil", TRoutine::Lente, 1, {"debutTrameLente"}, {"debutTrameLenteGL"}, 5},
      {"RapideXY", TRoutine::RapideXY, 0, {"dessinNormalEcran(0)"}, {"debutTrameRapideGL", "dessinFinalRapideGL(0)"}, 0},
      {"LenteXY", TRoutine::LenteXY, 1, {"debutTrameLente"}, {"debutTrameLenteGL"}, 0},
      {"Spectre", TRoutine::Spectre, 0, {"dessinNormalEcran(0)"}, {"dessinSpectreGL"}, 0},
      {"SpectreSeuil", TRoutine::Spectre, 1, {"dessinNormalEcran(0)"}, {"dessinSpectreGL"}, 0},
  };
  const std::vector<std::string> tousLesAppels = {
      "prepareCalqueCourbes", "dessinNormalEcran(0)", "debutTrameRapideGL", "dessinFinalRapideGL(0)",
      "dessinFinalRapideGL(1)", "debutTrameLente", "debutTrameLenteGL", "rendGL", "dessinSpectreGL"};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TBancJumeaux gdi(c.routine, false), gl(c.routine, true);
    // Both frames run on the clock installed last; each one's sleeps are counted on it.
    std::array<std::int64_t, 2> sommeils{};
    for (TBancJumeaux* b : {&gdi, &gl}) {
      b->unite.modeDecl = c.modeDecl;
      b->unite.dtPretrigScript = 0.3 * b->unite.dt0X;
      const std::int64_t avant = gl.horloge.fake.sleptMs();
      b->lance();
      sommeils[b == &gl ? 1 : 0] = gl.horloge.fake.sleptMs() - avant;
    }
    EXPECT_TRUE(gl.moteur.trameComplete);
    EXPECT_EQ(gl.DM1.trame, gdi.DM1.trame);
    EXPECT_EQ(gl.DM1.trameADess, gdi.DM1.trameADess);
    EXPECT_EQ(gl.DM1.trameAMemo, gdi.DM1.trameAMemo);
    EXPECT_EQ(gl.DM1.nbPtsTrame1, gdi.DM1.nbPtsTrame1);
    EXPECT_EQ(gl.DM1.BalXYDispoDo, gdi.DM1.BalXYDispoDo);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(gl.valeurs(i), gdi.valeurs(i)) << i;
      if (c.routine == TRoutine::Spectre) {
        EXPECT_EQ(gl.DM1.VMS[i].SPAmpl, gdi.DM1.VMS[i].SPAmpl) << i;
        EXPECT_EQ(gl.DM1.VMS[i].max, gdi.DM1.VMS[i].max) << i;
      } else {
        EXPECT_EQ(gl.DM1.VM[i].max, gdi.DM1.VM[i].max) << i;
        EXPECT_EQ(gl.DM1.VM[i].min, gdi.DM1.VM[i].min) << i;
      }
    }
    for (const std::string& appel : tousLesAppels) {
      const auto attendu = [&](const std::vector<std::string>& liste) {
        return static_cast<std::size_t>(std::count(liste.begin(), liste.end(), appel));
      };
      EXPECT_EQ(gdi.hote.Compte(appel), attendu(c.appelsGDI)) << appel;
      EXPECT_EQ(gl.hote.Compte(appel), attendu(c.appelsGL)) << appel;
    }
    // Every read drawn at once, the same reads either way.
    ASSERT_EQ(gl.hote.lectures.size(), gdi.hote.lectures.size());
    for (std::size_t k = 0; k < gl.hote.lectures.size(); ++k) {
      EXPECT_EQ(gl.hote.lectures[k].premier, gdi.hote.lectures[k].premier) << k;
      EXPECT_EQ(gl.hote.lectures[k].dernier, gdi.hote.lectures[k].dernier) << k;
      EXPECT_EQ(gl.hote.lectures[k].seuil, gdi.hote.lectures[k].seuil) << k;
    }
    EXPECT_EQ(gdi.hote.apparitions, 0);
    const auto lectures = std::count_if(gl.unite.journal.begin(), gl.unite.journal.end(),
                                        [](const std::string& e) { return e.rfind("LireFifo=", 0) == 0; });
    EXPECT_EQ(gl.hote.apparitions, lectures);
    EXPECT_EQ(sommeils[0] - sommeils[1], c.sommeilEnMoins);
  }
}

// The slow sweep twin moves the front to the last point converted by each read.
TEST(JumeauxOpenGL, LeBalayageLentPlaceLeFrontAuDernierPointConverti) {
  TBancJumeaux b(TRoutine::Lente, true, 1, 100);
  b.unite.bloc = 30;
  b.lance();
  ASSERT_EQ(b.hote.lectures.size(), 4u);
  for (std::size_t k = 0; k < b.hote.lectures.size(); ++k)
    EXPECT_EQ(b.hote.fronts[k], std::min<std::int64_t>(30 * (k + 1) - 1, 99)) << k;
}

// While the screen moves to or from full screen the slow OpenGL sweep reads no FIFO block (in
// either trigger form), lets the window system run, and stores the same frame once the switch
// is over.
TEST(JumeauxOpenGL, LeBalayageLentNeLitRienPendantLePassagePleinEcran) {
  for (const int modeDecl : {0, 1}) {
    SCOPED_TRACE(modeDecl);
    TBancJumeaux temoin(TRoutine::Lente, true), passage(TRoutine::Lente, true);
    passage.hote.passagesPE = 4;
    for (TBancJumeaux* b : {&temoin, &passage}) {
      b->unite.modeDecl = modeDecl;
      b->lance();
    }
    const auto lectures = [](const TBancJumeaux& b) {
      return std::count_if(b.unite.journal.begin(), b.unite.journal.end(),
                           [](const std::string& e) { return e.rfind("LireFifo=", 0) == 0; });
    };
    EXPECT_TRUE(passage.moteur.trameComplete);
    EXPECT_EQ(lectures(passage), lectures(temoin));
    EXPECT_EQ(passage.hote.apparitions, temoin.hote.apparitions + passage.hote.passagesPE);
    EXPECT_EQ(passage.hote.pompesPendantPassage, passage.hote.passagesPE);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(passage.valeurs(i), temoin.valeurs(i)) << i;
  }
  // The GDI routine never asks.
  TBancJumeaux gdi(TRoutine::Lente, false);
  gdi.hote.passagesPE = 1000;
  gdi.lance();
  EXPECT_TRUE(gdi.moteur.trameComplete);
}

// A slow frame whose unit never triggers is rendered once as it stands; the fast frames draw at
// the end of their loop, also when a wait ends it by the loop's exit (nothing while the unit
// waits), but not when the acquisition stops or the unit fails.
TEST(JumeauxOpenGL, LesFinsDeTrameSansDeclenchementOuInterrompues) {
  struct Cas {
    const char* nom;
    TRoutine routine;
    std::vector<int> script;
    enum { Rien, Sortie, Arret } action;
    std::vector<std::string> appels;  // drawing calls of the OpenGL twin
    std::vector<std::string> appelsGDI;
  };
  const std::vector<Cas> cas = {
      {"LenteSansDeclenchement", TRoutine::Lente, {0, 0, 0, -12}, Cas::Rien, {"rendGL"}, {}},
      {"LenteXYSansDeclenchement", TRoutine::LenteXY, {0, 0, 0, -12}, Cas::Rien, {"rendGL"}, {}},
      {"LenteDeclenchee", TRoutine::Lente, {50, -12}, Cas::Rien, {}, {}},
      {"RapideSortieEnAttente", TRoutine::Rapide, {0, 0, 0, 0, 0}, Cas::Sortie, {"dessinFinalRapideGL(1)"}, {}},
      {"RapideSortieApresDonnees", TRoutine::Rapide, {50, 0, 0, 0, 0}, Cas::Sortie, {"dessinFinalRapideGL(0)"}, {}},
      {"RapideArretEnAttente", TRoutine::Rapide, {0, 0, 0, 0, 0}, Cas::Arret, {}, {}},
      {"RapideErreurUnite", TRoutine::Rapide, {50, -12}, Cas::Rien, {}, {}},
      {"RapideXYSortieApresDonnees", TRoutine::RapideXY, {50, 0, 0, 0, 0}, Cas::Sortie, {"dessinFinalRapideGL(0)"},
       {"dessinNormalEcran(0)"}},
      {"RapideXYErreurUnite", TRoutine::RapideXY, {50, -12}, Cas::Rien, {}, {"dessinNormalEcran(0)"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (const bool gl : {false, true}) {
      TBancJumeaux b(c.routine, gl);
      b.unite.scripts[0] = c.script;
      if (c.action == Cas::Sortie) b.horloge.aLecture(0, 3, [&] { b.moteur.protocole.sortieBoucleX = true; });
      if (c.action == Cas::Arret) b.horloge.aLecture(0, 3, [&] { b.unite.acqPeriodiqueEnCours = false; });
      b.lance();
      const std::vector<std::string>& attendus = gl ? c.appels : c.appelsGDI;
      for (const char* appel : {"rendGL", "dessinFinalRapideGL(0)", "dessinFinalRapideGL(1)", "dessinNormalEcran(0)"})
        EXPECT_EQ(b.hote.Compte(appel), static_cast<std::size_t>(std::count(attendus.begin(), attendus.end(), appel)))
            << appel << (gl ? " OpenGL" : " GDI");
    }
  }
}

// The fast OpenGL XY frame keeps its values as the filter gave them (no filter-1 correction at
// the end: a constant input through the high-pass filter decays by 1 - dt/rc a sample from its
// first value) and its extremes are those of the values it stored, widened as they came.
TEST(JumeauxOpenGL, LeXYRapideGardeSesValeursFiltreesEtSesExtremesElargis) {
  TBancJumeaux b(TRoutine::RapideXY, true, 2, 200, 1e-3);
  b.unite.sources[1] = testing_support::Continu(2.0);
  b.moteur.filtre[1] = 1;
  b.moteur.rc1[1] = 0.05f;
  b.unite.bloc = 64;
  b.lance();
  const TArrayOfSingle& v = b.DM1.VM[1].tvA[static_cast<std::size_t>(b.DM1.trame)];
  const double u = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(2.0));
  for (std::size_t k = 0; k < 200; ++k)
    EXPECT_NEAR(v[k], u * std::pow(1 - 1e-3 / 0.05, static_cast<double>(k)), 1e-4 * u) << k;
  const auto [mn, mx] = std::minmax_element(v.begin(), v.begin() + 200);
  EXPECT_EQ(b.DM1.VM[1].max, *mx);
  EXPECT_EQ(b.DM1.VM[1].min, *mn);
  // The filter carries its last offset to the next frame.
  EXPECT_EQ(b.moteur.dernCC[1], b.moteur.us1[1] - b.moteur.ue1[1]);
  EXPECT_LT(b.moteur.dernCC[1], -1.0f);
}

// The fast twins pass the first point of a frame through the filter once, as the initial point:
// it is stored as it came, and the next point has decayed by one step. Both filters carry their
// offset to the next frame, in the sweep as in XY.
TEST(JumeauxOpenGL, LePremierPointNePasseQuUneFoisParLeFiltreEtLOffsetEstReporte) {
  for (const TRoutine routine : {TRoutine::Rapide, TRoutine::RapideXY}) {
    for (const int filtre : {1, 2}) {
      SCOPED_TRACE(testing::Message() << (routine == TRoutine::Rapide ? "Rapide" : "RapideXY") << " filtre " << filtre);
      TBancJumeaux b(routine, true, 2, 100, 1e-5);
      b.unite.sources[1] = testing_support::Continu(1.0);
      b.moteur.filtre[1] = filtre;
      b.moteur.rc1[1] = 0.00031830987f;
      b.lance();
      const TArrayOfSingle& v = b.DM1.VM[1].tvA[static_cast<std::size_t>(b.DM1.trame)];
      const double u = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(1.0));
      const double pas = 1 - 1e-5 / 0.00031830987;
      if (routine == TRoutine::RapideXY || filtre == 2) {
        // Stored as filtered (the sweep's filter-1 correction apart).
        EXPECT_NEAR(v[0], u, 1e-6);
        EXPECT_NEAR(v[1], u * pas, 1e-5);
      }
      EXPECT_EQ(b.moteur.dernCC[1], b.moteur.us1[1] - b.moteur.ue1[1]);
      EXPECT_LT(b.moteur.dernCC[1], -0.5f);
    }
  }
}

// The acquisition loop takes each frame with the routine of the screen's drawing.
TEST(JumeauxOpenGL, LaBoucleChoisitLaRoutineDuDessinDeLEcran) {
  struct Cas {
    const char* nom;
    TRoutine routine;
    const char* appelGDI;
    const char* appelGL;
  };
  for (const Cas& c : {Cas{"Rapide", TRoutine::Rapide, "prepareCalqueCourbes", "debutTrameRapideGL"},
                       Cas{"Lente", TRoutine::Lente, "debutTrameLente", "debutTrameLenteGL"},
                       Cas{"RapideXY", TRoutine::RapideXY, "dessinNormalEcran(0)", "dessinFinalRapideGL(0)"},
                       Cas{"Spectre", TRoutine::Spectre, "dessinNormalEcran(0)", "dessinSpectreGL"}}) {
    for (const bool gl : {false, true}) {
      SCOPED_TRACE(std::string(c.nom) + (gl ? " OpenGL" : " GDI"));
      TBancJumeaux b(c.routine, gl);
      b.unite.synchro = false;
      b.moteur.ModePermanent = false;
      b.moteur.acquisition();
      EXPECT_GE(b.hote.Compte(gl ? c.appelGL : c.appelGDI), 1u);
      EXPECT_EQ(b.hote.Compte(gl ? c.appelGDI : c.appelGL), 0u);
    }
  }
}

}  // namespace
