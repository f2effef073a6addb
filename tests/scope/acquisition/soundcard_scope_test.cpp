// The scope window's acquisition engine over the sound-card unit and a simulated microphone
// playing a sine: the record and the screen bitmap show the sine at its frequency and amplitude,
// and a single shot whose microphone falls silent ends once no sample has come for the loop's
// time-out. The window's own time base sets the sweep, as the user's sweep buttons do. The
// microphone's buffers are pushed through the media graph and its grabber as the fake clock
// moves, one 50 ms buffer per 50 ms, from the loop's own event pumps.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include "devices/audio/soundcard_unit.h"
#include "platform/media/graph.h"
#include "platform/time_seam.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/time_base.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/simulated_microphones_guard.h"

namespace {

constexpr double kFrequenceMicro = 200.0;  // Hz
constexpr double kAmplitudeMicro = 0.5;    // full scale 1

class OscilloCarteSon : public testing_support::FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    media::MicrophoneSimule m;
    m.frequence = kFrequenceMicro;
    m.amplitude = kAmplitudeMicro;
    m.rythme = media::RythmeSimule::Script;
    micros = std::make_unique<testing_support::MicrophonesSimulesGuard>(
        std::vector<media::MicrophoneSimule>{m});
    audio = new TPmAUDIO(QString(), 0);
    unite = audio;
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
  }
  void TearDown() override {
    FenetreOscilloTest::TearDown();
    micros.reset();
  }

  // The window, its screen 720 × 540, channel 0 on, free run, single shot, and the sweep of the
  // window's table nearest to `duree` seconds, chosen through the window.
  TFicheOscillo_QL7_001& CreeEnCourseLibre(double duree) {
    TFicheOscillo_QL7_001& f = Cree();
    f.iEcran->resize(720, 540);
    f.EcranO->dimensionnementOX(720, 540, f.reglages.idxNbDivEcran, f.reglages.idxNbDivEcran);
    f.EcranO->redimensionnementO(720, 540);
    f.activationCanalX(0, true);
    f.changeTypeDecl(0);
    int meilleur = 0;
    for (int i = 0; i < static_cast<int>(TableBalayages.size()); ++i)
      if (std::fabs(DureeBalayage(f, i) - duree) < std::fabs(DureeBalayage(f, meilleur) - duree))
        meilleur = i;
    f.setBalayageX(meilleur);
    f.ModePermanent = false;
    return f;
  }

  static double DureeBalayage(const TFicheOscillo_QL7_001& f, int index) {
    const double decal = f.DM1.decalBalDo > 0 ? f.DM1.decalBalDo : 1.0;
    return TableBalayages[static_cast<std::size_t>(index)] * f.EcranO->nbDivHO / decal;
  }

  // The microphone plays in step with the fake clock: a 50 ms buffer every 50 ms, at most
  // `lots` of them.
  void JoueMicrophone(int lots) {
    lotsRestants_ = lots;
    programme_ = [this] {
      if (lotsRestants_-- <= 0) return;
      TExtracteurAudio& extracteur = *audio->pFLUXAudio->ExtracteursAudio[0];
      if (testing_support::LivreTampon(extracteur, 0)) ++lotsLivres;
      temps.clock.after(50, programme_);
    };
    temps.clock.after(0, programme_);
  }

  std::unique_ptr<testing_support::MicrophonesSimulesGuard> micros;
  TPmAUDIO* audio = nullptr;
  int lotsLivres = 0;

 private:
  int lotsRestants_ = 0;
  std::function<void()> programme_;
};

// The trace: column by column, the mean row of the pixels of the curve's colour that the
// frame's drawing put on the empty screen (-1 where the column has none). Pixels that the empty
// screen already had in that colour (the axes, the frame) are not the trace.
std::vector<double> TraceParColonne(const QImage& avant, const QImage& apres, QRgb couleur) {
  std::vector<double> y(static_cast<std::size_t>(apres.width()), -1);
  for (int x = 0; x < std::min(avant.width(), apres.width()); ++x) {
    double somme = 0;
    int n = 0;
    for (int j = 0; j < std::min(avant.height(), apres.height()); ++j) {
      const QRgb p = apres.pixel(x, j) & 0xFFFFFF;
      if (p == (couleur & 0xFFFFFF) && p != (avant.pixel(x, j) & 0xFFFFFF)) {
        somme += j;
        ++n;
      }
    }
    if (n > 0) y[static_cast<std::size_t>(x)] = somme / n;
  }
  return y;
}

// The trace's colour: the colour of most of the pixels that the frame's drawing changed on the
// empty screen.
QRgb CouleurTrace(const QImage& avant, const QImage& apres) {
  std::map<QRgb, int> couleurs;
  for (int j = 0; j < std::min(avant.height(), apres.height()); ++j)
    for (int x = 0; x < std::min(avant.width(), apres.width()); ++x)
      if ((avant.pixel(x, j) & 0xFFFFFF) != (apres.pixel(x, j) & 0xFFFFFF))
        ++couleurs[apres.pixel(x, j) & 0xFFFFFF];
  QRgb meilleure = 0;
  int n = 0;
  for (const auto& [c, k] : couleurs)
    if (k > n) {
      n = k;
      meilleure = c;
    }
  return meilleure;
}

TEST_F(OscilloCarteSon, LEcranMontreLeSinusDuMicrophoneASaFrequenceEtSonAmplitude) {
  // Four periods of the sine on the screen.
  TFicheOscillo_QL7_001& f = CreeEnCourseLibre(4 / kFrequenceMicro);
  ASSERT_EQ(audio->modeDecl, 0);
  ASSERT_NEAR(static_cast<double>(f.baseTemps.tBalayage), 4 / kFrequenceMicro, 0.25 * 4 / kFrequenceMicro);
  // The unit samples the sweep as the window asked.
  ASSERT_DOUBLE_EQ(f.DM1.dtDo, audio->dt0X);
  f.dessinEffacementEcran();
  const QImage avant = f.iEcran->Picture.copy();
  JoueMicrophone(20);
  f.acquisition();
  ASSERT_GT(lotsLivres, 0);
  EXPECT_FALSE(f.aec);

  // The record: the sine's amplitude, and its frequency from the rising zero crossings.
  const auto t = static_cast<std::size_t>(f.DM1.trameADess);
  ASSERT_GE(f.DM1.VM.size(), 1u);
  EXPECT_EQ(f.DM1.nbPtsTrame1[t], f.DM1.nbPtsDo[t]);
  EXPECT_NEAR(f.DM1.VM[0].max, kAmplitudeMicro, 0.01);
  EXPECT_NEAR(f.DM1.VM[0].min, -kAmplitudeMicro, 0.01);
  const auto& tv = f.DM1.VM[0].tvA[t];
  std::vector<double> montees;
  for (std::int64_t k = 1; k < f.DM1.nbPtsDo[t]; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (tv[i - 1] < 0 && tv[i] >= 0) montees.push_back(static_cast<double>(k) * f.DM1.dtDo);
  }
  ASSERT_GE(montees.size(), 3u);
  const double periode = (montees.back() - montees.front()) / static_cast<double>(montees.size() - 1);
  EXPECT_NEAR(1.0 / periode, kFrequenceMicro, 2.0);

  // The screen: the trace's colour, its columns, its extremes and its periods in pixels.
  const QImage& ecran = f.iEcran->Picture;
  ASSERT_FALSE(ecran.isNull());
  QDir().mkpath(testing_support::CheminConstruction("/screenshots"));
  ecran.save(testing_support::CheminConstruction("/screenshots/soundcard_sine.png"));
  const QRgb couleur = CouleurTrace(avant, ecran);
  const std::vector<double> y = TraceParColonne(avant, ecran, couleur);
  int colonnes = 0;
  double haut = 1e9, bas = -1;
  for (double v : y)
    if (v >= 0) {
      ++colonnes;
      haut = std::min(haut, v);
      bas = std::max(bas, v);
    }
  ASSERT_GT(colonnes, 100) << std::hex << couleur;
  // The amplitude: the trace's extreme rows are the rows of +0.5 and -0.5 on the channel's scale.
  const TEcranOscillo& ecranO = *f.EcranO;
  const double yHaut = yeOsc(static_cast<float>(kAmplitudeMicro), f.DM1.VM[0], ecranO);
  const double yBas = yeOsc(static_cast<float>(-kAmplitudeMicro), f.DM1.VM[0], ecranO);
  const double yZero = yeOsc(0.0f, f.DM1.VM[0], ecranO);
  ASSERT_GT(yBas - yHaut, 10.0);
  EXPECT_NEAR(haut, yHaut, 1.5);
  EXPECT_NEAR(bas, yBas, 1.5);
  // The frequency: rising crossings of the zero row (rows grow downwards), in time on the
  // screen's time scale.
  std::vector<double> tMontees;
  double precedent = -1;
  for (int x = 0; x < static_cast<int>(y.size()); ++x) {
    const double v = y[static_cast<std::size_t>(x)];
    if (v < 0) continue;
    if (precedent >= 0 && precedent > yZero && v <= yZero) tMontees.push_back(trOsc(static_cast<float>(x), ecranO, f.DM1));
    precedent = v;
  }
  ASSERT_GE(tMontees.size(), 3u);
  const double periodeEcran =
      (tMontees.back() - tMontees.front()) / static_cast<double>(tMontees.size() - 1);
  EXPECT_NEAR(1.0 / periodeEcran, kFrequenceMicro, 5.0);
}

// The microphone falls silent a fifth of the way into a one-second sweep: the single shot waits
// for samples no longer than the loop's time-out (twice the frame, at least 1 s) and ends with
// the part of the sine it received, instead of waiting for ever.
TEST_F(OscilloCarteSon, UnMonocoupDontLeMicrophoneSeTaitSeTermineApresLeDelaiSansEchantillons) {
  TFicheOscillo_QL7_001& f = CreeEnCourseLibre(1.0);
  ASSERT_EQ(audio->modeDecl, 0);
  const double dureeTrame = audio->dureeTotale0X;
  ASSERT_GT(dureeTrame, 0.5);
  const double limite = std::max(2 * dureeTrame, 1.0);
  const std::int64_t debut = platform::GetTickCount();
  JoueMicrophone(4);  // 0.2 s of sound
  f.acquisition();
  const double attente = static_cast<double>(platform::GetTickCount() - debut) / 1000.0;
  EXPECT_EQ(lotsLivres, 4);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(audio->acqPeriodiqueEnCours);
  // The polls' pauses count the wait: it ends past the limit, without doubling it.
  EXPECT_GT(attente, 0.2 + limite);
  EXPECT_LT(attente, 0.2 + 1.5 * limite);
  // One frame only, holding the 0.2 s of sine that came.
  EXPECT_EQ(audio->NbTramesPm, 1);
  const auto t = static_cast<std::size_t>(f.DM1.trameADess);
  const double recus = 0.2 / f.DM1.dtDo;
  EXPECT_GT(f.DM1.nbPtsTrame1[t], 0.9 * recus);
  EXPECT_LE(f.DM1.nbPtsTrame1[t], recus + 1);
  EXPECT_LT(f.DM1.nbPtsTrame1[t], f.DM1.nbPtsDo[t]);
  ASSERT_GE(f.DM1.VM.size(), 1u);
  EXPECT_NEAR(f.DM1.VM[0].max, kAmplitudeMicro, 0.01);
  EXPECT_NEAR(f.DM1.VM[0].min, -kAmplitudeMicro, 0.01);
}

}  // namespace
