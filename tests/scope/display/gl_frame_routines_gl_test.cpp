// The OpenGL twins of the frame routines run on the scripted unit into a real OpenGL scene:
// what their lists draw, read back with GL feedback, and the rendered screen.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "gl_scene_support.h"
#include "platform/numerics.h"
#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using namespace gl_scene_test;
using testing_support::TCentraleScriptee;

// The window's side of the twins, on the test's scene.
class THoteScene : public testing_support::THoteEnregistreur {
 public:
  TSceneGLOscillo* scene = nullptr;
  int lar = 0, hau = 0;
  std::function<void(const TLectureLente&)> apresLecture;

  bool ecranOpenGL() override { return true; }
  void debutTrameRapideGL() override { scene->GLLCFin = 0; }
  void dessinFinalRapideGL(bool enAttente) override {
    scene->attenteDeclenchement = enAttente;
    scene->DessinFinalRapideGL(lar, hau, enAttente);
  }
  void debutTrameLenteGL() override { scene->DebutPiecesLentesGL(); }
  void dessineLectureLenteGL(const TLectureLente& l, bool xy) override {
    scene->PiecesLentesGL(l, xy);
    if (apresLecture) apresLecture(l);
  }
  void rendGL() override { scene->dessineGL(); }
  void dessinSpectreGL() override { scene->DessinSpectreGL(); }
};

class JumeauxGL : public SceneFixture {
 protected:
  // A frame of n points every dt on m channels (slots 0..m-1 are channels 0..m-1), filling the
  // screen's 10 divisions; the scene set up with its pieces of parPiece points.
  bool Prepare(int m, std::int64_t n, double dt, int mode, int parPiece) {
    // The previous test's engine, clock and unit go first, in that order.
    moteur.reset();
    horloge.reset();
    unite.reset();
    unite = std::make_unique<TCentraleScriptee>(m, n, dt);
    horloge = std::make_unique<testing_support::THorlogeScriptee>(*unite);
    unite->tempsReel = false;
    testing_support::PrepareEnregistrementBalayage(dm, m, n, dt);
    dm.modeGeneral = mode;
    dm.balayageDo = static_cast<double>(n - 1) * dt / 10;
    dm.VD.clear();
    for (int i = 0; i < m; ++i) dm.VD.push_back(i);
    dm.nbVD = m;
    dm.VoieAbsDo = 0;
    canaux.CnxActifsBalXY = {0, 1, 2, 3};
    canaux.nbCnxActifsBalXY = m;
    canaux.CanalAbsPhys = 0;
    for (int c = 0; c < 4; ++c) canaux.CnxDansVM[static_cast<std::size_t>(c)] = c < m ? c : -1;
    if (!SceneFixture::Prepare(true)) return false;
    scene->nbPtsGLLC = parPiece;
    hote.scene = scene.get();
    hote.lar = kLar;
    hote.hau = kHau;
    moteur = std::make_unique<TMoteurAcquisition>(dm, hote);
    moteur->unite = unite.get();
    for (int i = 0; i < m; ++i) moteur->CnxActifsBalXY.push_back(i);
    return true;
  }
  // Every primitive of the curve pieces 0 .. GLLCFin.
  std::vector<Primitive> Pieces() {
    std::vector<unsigned> listes;
    for (int i = 0; i <= scene->GLLCFin; ++i) listes.push_back(scene->gllCourbes[static_cast<std::size_t>(i)]);
    return Listes(listes);
  }
  // The scene positions (y, z) of the vertices.
  using Points = std::vector<std::pair<float, float>>;
  Points Positions(const std::vector<Primitive>& prims) {
    Points p;
    for (const Primitive& pr : prims)
      for (const auto& s : pr.sommets) p.emplace_back(SceneY(s), SceneZ(s));
    return p;
  }
  // The points of one list with no point of the other within a hundredth of a division.
  static int Seuls(const Points& a, const Points& b) {
    int n = 0;
    for (const auto& point : a) {
      const float y = point.first;
      const float z = point.second;
      const bool trouve = std::any_of(b.begin(), b.end(), [&](const auto& q) {
        return std::abs(q.first - y) < 0.01f && std::abs(q.second - z) < 0.01f;
      });
      n += trouve ? 0 : 1;
    }
    return n;
  }
  // Both lists hold the same places.
  static void MemesPlaces(const Points& vus, const Points& attendus) {
    EXPECT_EQ(Seuls(vus, attendus), 0) << "drawn beyond the expected points";
    EXPECT_EQ(Seuls(attendus, vus), 0) << "expected points not drawn";
  }
  // The screen as a frame renders it, read back before it is shown.
  QImage Rendu() {
    scene->activeVueEcran();
    scene->parametreVueOGLEcran();
    scene->regardeEcran();
    scene->callDessin(dm.modeGeneral);
    return Image();
  }
  const TArrayOfSingle& Valeurs(int serie) const {
    return dm.VM[static_cast<std::size_t>(serie)].tvA[static_cast<std::size_t>(dm.trame)];
  }

  // A spectrum frame of nbEch samples every dt on one channel, shown with its signal, on a
  // linear frequency scale whose bins stand `pas` pixels apart.
  bool PrepareSpectre(int nbEch, double dt, float pas) {
    moteur.reset();
    horloge.reset();
    unite.reset();
    unite = std::make_unique<TCentraleScriptee>(1, nbEch, dt);
    horloge = std::make_unique<testing_support::THorlogeScriptee>(*unite);
    unite->tempsReel = false;
    testing_support::PrepareEnregistrementSpectre(dm, 1, nbEch, nbEch, dt);
    dm.ModeSpectre = 1;
    dm.TypeSpectre = 0;
    dm.ModeDessinSpectre = 0;
    dm.ModeNormeCourbe = 1;  // each signal on its channel's scale, 4 V a division
    canaux.normesCSpec[0] = 4;
    dm.tDebSpecDo = 0;
    dm.tFinSpecDo = static_cast<float>((nbEch - 1) * dt);
    // The signals' time scale: the frame over the grid's width.
    dm.tParDivSpecDo = static_cast<float>(nbEch * dt / ecran.nbDivHO);
    dm.posDivtSpecDo = 0;
    canaux.nbCnxActifsSpec = 1;
    canaux.CnxActifsSpectre = {0, -1, -1, -1};
    canaux.SignauxAffSpec = {true, false, false, false};
    affichage.spectre.TypeEchFreqSPEC = 0;
    // The spectrum's grid as the screen model divides it: the whole height alone, five eighths
    // of it above the signals, two divisions for the signals.
    ecran.nbDivSpec_h = ecran.nbDivHO;
    ecran.nbDivSpec_v = ecran.nbDivVO;
    ecran.nbDivSpec_vS = platform::Round32(5.0L * ecran.nbDivVO / 8);
    ecran.nbDivSpec_vC = 2;
    if (!SceneFixture::Prepare(true)) return false;
    dm.FreqParDivSPEC_LIN_Do = static_cast<float>(dm.pasFDo * ecran.dvSpecSpecGLLin * scene->echAAA / pas);
    dm.freqSPEC_LIN_Aff1_Do = 0;
    dm.freqSPEC_LIN_Aff2_Do = dm.FreqParDivSPEC_LIN_Do * static_cast<float>(ecran.nbDivSpec_h);
    hote.scene = scene.get();
    hote.lar = kLar;
    hote.hau = kHau;
    moteur = std::make_unique<TMoteurAcquisition>(dm, hote);
    moteur->unite = unite.get();
    moteur->CnxActifsSpectre.push_back(0);
    return true;
  }

  std::unique_ptr<TCentraleScriptee> unite;
  std::unique_ptr<testing_support::THorlogeScriptee> horloge;
  THoteScene hote;
  std::unique_ptr<TMoteurAcquisition> moteur;
};

// The slow XY twin draws its figure as points, piece by piece: each ordinate against the
// abscissa; with the abscissa channel alone, the abscissa values on the horizontal axis (z = 0).
TEST_F(JumeauxGL, SlowXYDrawsPointsAndTheAbscissaAloneOnTheAxis) {
  for (const int m : {1, 2}) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(Prepare(m, 120, 1e-4, mgXY, 25));
    unite->sources[0] = testing_support::Sinus(2.0, 1000.0);
    unite->sources[1] = [](double t) { return 1.5 * std::cos(2 * M_PI * 1000.0 * t); };
    unite->bloc = 40 * m;
    moteur->monocoupLentXYGL();
    ASSERT_TRUE(moteur->trameComplete);
    EXPECT_EQ(scene->GLLCFin, 120 / 25);  // four full pieces and the last one
    const auto prims = Pieces();
    ASSERT_FALSE(prims.empty());
    for (const Primitive& p : prims) ASSERT_EQ(p.type, static_cast<GLenum>(GL_POINT_TOKEN));
    const TConvertisseursGL cv = scene->Convertisseurs();
    Points attendus;
    const TArrayOfSingle& X = Valeurs(0);
    const TArrayOfSingle& Y = Valeurs(m - 1);
    for (std::size_t k = 0; k < 120; ++k) attendus.emplace_back(cv.yGLXY(X[k]), m == 1 ? 0.0f : cv.zGL(Y[k], 1));
    MemesPlaces(Positions(prims), attendus);
    if (m == 1) {
      for (const Primitive& p : prims) EXPECT_NEAR(SceneZ(p.sommets[0]), 0, 0.01f);
    }
  }
}

// The slow sweep twin: after each read the trace reaches the last point converted, the pieces
// are joined by the last vertex of the piece before, and the front stands at that point.
TEST_F(JumeauxGL, SlowSweepTraceGrowsReadByReadInJoinedPieces) {
  ASSERT_TRUE(Prepare(1, 200, 1e-4, mgBalayage, 50));
  unite->sources[0] = testing_support::Sinus(2.0, 300.0);
  unite->bloc = 30;
  const TConvertisseursGL cv = scene->Convertisseurs();
  std::vector<std::int64_t> derniers;
  hote.apresLecture = [&](const TLectureLente& l) {
    derniers.push_back(l.dernier);
    const auto prims = Pieces();
    // The trace's vertices are exactly the points converted so far (y decreases with time).
    Points attendus;
    for (std::int64_t k = 0; k <= l.dernier; ++k)
      attendus.emplace_back(cv.yGL(static_cast<float>(k * 1e-4)), cv.zGL(Valeurs(0)[static_cast<std::size_t>(k)], 0));
    SCOPED_TRACE(l.dernier);
    MemesPlaces(Positions(prims), attendus);
    EXPECT_EQ(scene->GLLC_, (l.dernier + 1) / 50) << l.dernier;
    // The front's list stands at the last point converted.
    const auto front = Liste(scene->GLLFront);
    ASSERT_FALSE(front.empty());
    float yFront = 0;
    for (const auto& s : front.front().sommets) yFront += SceneY(s) / static_cast<float>(front.front().sommets.size());
    EXPECT_NEAR(yFront, cv.yGL(static_cast<float>(l.dernier * 1e-4)), 0.15f);
  };
  affichage.modeDessinVMO = 0;
  moteur->monocoupLentGL();
  ASSERT_EQ(derniers.size(), 7u);
  EXPECT_EQ(derniers.back(), 199);
  // Each piece starts where the one before ended.
  for (int i = 1; i <= scene->GLLCFin; ++i) {
    const auto avant = Liste(scene->gllCourbes[static_cast<std::size_t>(i - 1)]);
    const auto piece = Liste(scene->gllCourbes[static_cast<std::size_t>(i)]);
    ASSERT_FALSE(avant.empty());
    ASSERT_FALSE(piece.empty());
    EXPECT_NEAR(piece.front().sommets[0][0], avant.back().sommets[1][0], 1e-3) << i;
    EXPECT_NEAR(piece.front().sommets[0][1], avant.back().sommets[1][1], 1e-3) << i;
  }
}

// In the threshold form the value of point j is stored at index j - 1; the pieces draw every
// stored index, the points at their boundaries included.
TEST_F(JumeauxGL, ThresholdPiecesDrawEveryStoredPoint) {
  ASSERT_TRUE(Prepare(1, 200, 1e-4, mgBalayage, 50));
  unite->sources[0] = testing_support::Sinus(2.0, 300.0);
  unite->modeDecl = 1;
  unite->dtPretrigScript = 0.25e-4;
  unite->bloc = 30;
  moteur->monocoupLentGL();
  ASSERT_TRUE(moteur->trameComplete);
  const TConvertisseursGL cv = scene->Convertisseurs();
  const auto vus = Positions(Pieces());
  Points attendus;
  for (std::int64_t k = 0; k <= 198; ++k)
    attendus.emplace_back(cv.yGL(static_cast<float>(k * 1e-4)), cv.zGL(Valeurs(0)[static_cast<std::size_t>(k)], 0));
  MemesPlaces(vus, attendus);
}

// The spectrum twin, at the end of its frame: its spectrum list draws one line per bin of the
// shown range from the scale's origin up to the amplitude it computed (the DC bin at half its
// amplitude), the tallest at the source's frequency; its signal list joins the samples it
// stored; both are what the rendered screen shows.
TEST_F(JumeauxGL, SpectrumTwinListsTheBinsItComputedAndTheSignalItStored) {
  const int nbEch = 256;
  const double dt = 1.0 / 25600;  // 100 Hz a bin
  ASSERT_TRUE(PrepareSpectre(nbEch, dt, 1.5f));
  unite->sources[0] = testing_support::Sinus(2.0, 1000.0);
  moteur->monocoupSpectreGL();
  ASSERT_TRUE(moteur->trameComplete);
  ASSERT_TRUE(dm.spectreDispoDo);
  const TConvertisseursGL cv = scene->Convertisseurs();
  const auto& A = dm.VMS[0].SPAmpl;
  // The bins of the shown range: from 0 Hz to one past the range's end, within the transform.
  const int kFin = std::min({platform::Trunc32(dm.freqSPEC_LIN_Aff2_Do / dm.pasFDo) + 1, nbEch / 2,
                             static_cast<int>(A.size()) - 1});
  ASSERT_GT(kFin, 20);
  const auto raies = Liste(scene->gllCourbes[0]);
  ASSERT_EQ(Compte(raies, GL_LINE_TOKEN), kFin + 1);
  Points hauts, pieds;
  for (int k = 0; k <= kFin; ++k) {
    const float y = cv.yGLSpecSLIN(static_cast<float>(k * dm.pasFDo));
    const double a = k == 0 ? A[0] / 2 : A[static_cast<std::size_t>(k)];
    hauts.emplace_back(y, std::min(cv.zGLSpecS(static_cast<float>(a), 0), scene->zDeba));
    pieds.emplace_back(y, scene->zBabaX);
  }
  Points attendus = hauts;
  attendus.insert(attendus.end(), pieds.begin(), pieds.end());
  MemesPlaces(Positions(raies), attendus);
  // The tallest line stands at 1 kHz.
  float zMax = -1e9f, yMax = 0;
  for (const Primitive& p : raies)
    for (const auto& v : p.sommets)
      if (SceneZ(v) > zMax) zMax = SceneZ(v), yMax = SceneY(v);
  EXPECT_NEAR(yMax, cv.yGLSpecSLIN(1000.0f), 0.02f);
  // The signal beside: one line through the stored samples.
  const auto signal = Liste(scene->gllCourbes[1]);
  ASSERT_FALSE(signal.empty());
  const TArrayOfSingle& U = dm.VMS[0].tvA[static_cast<std::size_t>(std::clamp(dm.trameADess, 0, 1))];
  // The samples from the start to the end of the shown span (its end time truncated to a sample).
  const int sFin = std::min(platform::Trunc32(dm.tFinSpecDo / dm.dtDoS), nbEch - 1);
  ASSERT_GT(sFin, nbEch / 2);
  Points echantillons;
  for (int k = 0; k <= sFin; ++k)
    echantillons.emplace_back(cv.yGLSpecC(static_cast<float>(k * dm.dtDoS)), cv.zGLSpecC(U[static_cast<std::size_t>(k)], 0));
  MemesPlaces(Positions(signal), echantillons);
  // The screen shows them: with the two lists emptied it differs.
  const QImage avec = Rendu();
  scene->activeVueEcran();
  for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
    glNewList(scene->gllCourbes[i], GL_COMPILE);
    glEndList();
  }
  EXPECT_NE(Rendu(), avec);
}

// The fast sweep twin compiles its one list at the end of the frame and renders it; a frame left
// while the unit waits for its trigger leaves the list and the screen as they were.
TEST_F(JumeauxGL, FastSweepCompilesItsListAtTheEndAndNothingWhileWaiting) {
  ASSERT_TRUE(Prepare(2, 200, 1e-4, mgBalayage, 50));
  unite->sources[0] = testing_support::Sinus(2.0, 300.0);
  unite->sources[1] = testing_support::Carre(1.0, 700.0);
  affichage.modeDessinVMO = 1;
  affichage.etat.modeBalayage = 1;
  moteur->monocoupRapideGL();
  EXPECT_EQ(scene->GLLCFin, 0);
  const auto prims = Liste(scene->gllCourbes[0]);
  EXPECT_EQ(Compte(prims, GL_LINE_TOKEN), 2 * 199);
  const TConvertisseursGL cv = scene->Convertisseurs();
  Points attendus;
  for (int c = 0; c < 2; ++c)
    for (std::size_t k = 0; k < 200; ++k)
      attendus.emplace_back(cv.yGL(static_cast<float>(static_cast<double>(k) * 1e-4)), cv.zGL(Valeurs(c)[k], c));
  MemesPlaces(Positions(prims), attendus);
  const QImage avecCourbes = Rendu();

  // The next frame never triggers and is left by the loop's exit during its wait.
  unite->scripts[1] = std::vector<int>(6, 0);
  horloge->aLecture(1, 3, [&] { moteur->protocole.sortieBoucleX = true; });
  moteur->monocoupRapideGL();
  MemesPlaces(Positions(Liste(scene->gllCourbes[0])), attendus);
  EXPECT_EQ(scene->GLLCFin, 0);
  EXPECT_EQ(Rendu(), avecCourbes);
  // Without the curve list the screen differs: the list is what the frame shows.
  scene->GLLCFin = -1;
  EXPECT_NE(Rendu(), avecCourbes);
}

}  // namespace
