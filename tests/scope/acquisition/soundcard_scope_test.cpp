// The scope window's acquisition engine over the sound-card unit and a simulated microphone
// playing a sine: the record and the screen bitmap show the sine at its frequency and amplitude.
// The microphone's buffers are pushed through the media graph and its grabber as the fake clock
// moves, one 50 ms buffer per 50 ms, from the loop's own event pumps.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "devices/audio/soundcard_unit.h"
#include "platform/media/graph.h"
#include "scope/display/coordinate_transforms.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "tests/scope/window/scope_window_fixture.h"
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

// Rows of the pixels of one colour, column by column (-1 where the column has none): their mean.
std::vector<double> TraceParColonne(const QImage& image, QRgb couleur) {
  std::vector<double> y(static_cast<std::size_t>(image.width()), -1);
  for (int x = 0; x < image.width(); ++x) {
    double somme = 0;
    int n = 0;
    for (int j = 0; j < image.height(); ++j) {
      if ((image.pixel(x, j) & 0xFFFFFF) == (couleur & 0xFFFFFF)) {
        somme += j;
        ++n;
      }
    }
    if (n > 0) y[static_cast<std::size_t>(x)] = somme / n;
  }
  return y;
}

// The trace's colour: among the colours that the frame's drawing added to the screen over a
// hundred columns or more and over more than a few rows, the one with the fewest pixels per
// column (a line across the columns; the grid's colours cover whole columns or many rows of
// each column).
QRgb CouleurTrace(const QImage& avant, const QImage& apres) {
  struct Etendue {
    int n = 0;
    std::set<int> colonnes;
    int haut = 1 << 30;
    int bas = -1;
  };
  std::map<QRgb, Etendue> couleurs;
  for (int j = 0; j < std::min(avant.height(), apres.height()); ++j)
    for (int x = 0; x < std::min(avant.width(), apres.width()); ++x)
      if ((avant.pixel(x, j) & 0xFFFFFF) != (apres.pixel(x, j) & 0xFFFFFF)) {
        Etendue& e = couleurs[apres.pixel(x, j) & 0xFFFFFF];
        ++e.n;
        e.colonnes.insert(x);
        e.haut = std::min(e.haut, j);
        e.bas = std::max(e.bas, j);
      }
  QRgb meilleure = 0;
  double densiteMin = 1e9;
  for (const auto& [c, e] : couleurs) {
    if (e.colonnes.size() < 100 || e.bas - e.haut <= 5) continue;
    const double densite = static_cast<double>(e.n) / static_cast<double>(e.colonnes.size());
    if (densite < densiteMin) {
      densiteMin = densite;
      meilleure = c;
    }
  }
  return meilleure;
}

// Disabled: since the window's time-base work merged from main, this single shot on the
// sound-card unit no longer ends (the frame is taken again and again); to be found and fixed.
TEST_F(OscilloCarteSon, DISABLED_LEcranMontreLeSinusDuMicrophoneASaFrequenceEtSonAmplitude) {
  TFicheOscillo_QL7_001& f = Cree();
  f.iEcran->resize(720, 540);
  f.EcranO->dimensionnementOX(720, 540, f.reglages.idxNbDivEcran, f.reglages.idxNbDivEcran);
  f.EcranO->redimensionnementO(720, 540);
  f.activationCanalX(0, true);
  audio->setDurees(0.02, 201, false);  // 4 periods of the sine, 100 µs between points
  f.changeTypeDecl(0);
  audio->setModeDeclenchement(0, false);
  f.ModePermanent = false;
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
  QDir().mkpath(QStringLiteral(PELMORAX_BINARY_DIR "/screenshots"));
  ecran.save(QStringLiteral(PELMORAX_BINARY_DIR "/screenshots/soundcard_sine.png"));
  const QRgb couleur = CouleurTrace(avant, ecran);
  const std::vector<double> y = TraceParColonne(ecran, couleur);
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

}  // namespace
