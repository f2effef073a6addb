// The spectrum on the automatic trigger type, in the real program on the simulated QL7, as a new
// user meets it on either screen: output 1 (on at start-up, 500 Hz, looped back onto EA0), "Auto"
// chosen in the sweep and then "Spectrum"; then "Level", then "Auto" again within the spectrum.
// Each time the screen shows EA0's line at 500 Hz on the spectrum's grid and its sine across the
// signals' strip, picture after picture, as the frames come. Screenshots of each step go into the
// tests' output folder.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

// A namespace of its own: the test folder is compiled in unity batches.
namespace spectre_en_auto {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine
constexpr double kFrequenceSortie1 = 500;

int Lumiere(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

// EA0's colour on either screen: a light warm yellow (the grid is blue-grey, the labels white).
bool CouleurEA0(QRgb c) { return qRed(c) > 170 && qGreen(c) > 150 && qRed(c) > qBlue(c) + 40; }

// What the scope screen shows of the spectrum: the upright lines of its grid, its highest bar of
// EA0's colour, and the signal of that colour in the strip above.
struct TSpectreVu {
  std::vector<int> lignes;     // x of the grid's upright lines, evenly spaced, 0 Hz first
  int raie = -1;               // the column of the highest bar
  int hauteurRaie = 0;         // its pixels of EA0's colour
  int hauteurSignal = 0;       // rows of the strip that hold EA0's colour
  int colonnesSignal = 0;      // columns of the strip that hold it
  int hauteurBande = 0;
  std::string Decrit() const {
    return std::to_string(lignes.size()) + " grid lines, bar at column " + std::to_string(raie) + " of " +
           std::to_string(hauteurRaie) + " pixels, signal over " + std::to_string(hauteurSignal) + " of " +
           std::to_string(hauteurBande) + " rows and " + std::to_string(colonnesSignal) + " columns";
  }
};

// The screen's picture: the signals' strip is its upper third, the spectrum's quadrant lies
// below the strip's time labels, above its own frequency labels.
TSpectreVu LitSpectre(const QImage& vue) {
  const QImage image = vue.convertToFormat(QImage::Format_RGB32);
  TSpectreVu lu;
  const int y1 = image.height() * 45 / 100, y2 = image.height() * 92 / 100;
  // An upright line of the grid: a column lighter than the columns three pixels off on both
  // sides over most of the quadrant's rows (the OpenGL screen's background is a gradient, its
  // lines two pixels wide).
  std::vector<int> colonnes;
  for (int x = 3; x + 3 < image.width(); ++x) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      const int l = Lumiere(image.pixel(x, y));
      n += l > Lumiere(image.pixel(x - 3, y)) + 12 && l > Lumiere(image.pixel(x + 3, y)) + 12 ? 1 : 0;
    }
    if (n * 10 >= (y2 - y1 + 1) * 6) colonnes.push_back(x);
  }
  std::vector<int> lignes;
  for (std::size_t k = 0; k < colonnes.size(); ++k) {
    if (k > 0 && colonnes[k] - colonnes[k - 1] <= 2) continue;  // the same line
    lignes.push_back(colonnes[k]);
  }
  // The longest run of evenly spaced lines.
  for (std::size_t debut = 0; debut + 1 < lignes.size(); ++debut) {
    const int pas = lignes[debut + 1] - lignes[debut];
    std::size_t fin = debut + 1;
    while (fin + 1 < lignes.size() && std::abs(lignes[fin + 1] - lignes[fin] - pas) <= 2) ++fin;
    if (fin - debut + 1 > lu.lignes.size() && pas > 10)
      lu.lignes.assign(lignes.begin() + static_cast<std::ptrdiff_t>(debut), lignes.begin() + static_cast<std::ptrdiff_t>(fin) + 1);
  }
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += CouleurEA0(image.pixel(x, y)) ? 1 : 0;
    if (n > lu.hauteurRaie) {
      lu.hauteurRaie = n;
      lu.raie = x;
    }
  }
  const int b1 = image.height() * 3 / 100, b2 = image.height() * 33 / 100;
  lu.hauteurBande = b2 - b1 + 1;
  int haut = -1, bas = -1;
  std::vector<bool> colonneSignal(static_cast<std::size_t>(image.width()), false);
  for (int y = b1; y <= b2; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (CouleurEA0(image.pixel(x, y))) {
        if (haut < 0) haut = y;
        bas = y;
        colonneSignal[static_cast<std::size_t>(x)] = true;
      }
  lu.hauteurSignal = haut >= 0 ? bas - haut + 1 : 0;
  lu.colonnesSignal = static_cast<int>(std::count(colonneSignal.begin(), colonneSignal.end(), true));
  return lu;
}

// The line stands on 500 Hz of the grid (hz a division) and EA0's sine spans the strip.
bool RaieEtSignal(const TSpectreVu& lu, double hz, int largeur) {
  if (lu.lignes.size() < 5 || lu.raie < 0 || hz <= 0) return false;
  const double pas = static_cast<double>(lu.lignes.back() - lu.lignes.front()) / static_cast<double>(lu.lignes.size() - 1);
  const double attendu = lu.lignes.front() + kFrequenceSortie1 / hz * pas;
  return std::abs(lu.raie - attendu) <= 3 && lu.hauteurRaie >= 15 && lu.hauteurSignal * 2 >= lu.hauteurBande &&
         lu.colonnesSignal * 10 >= largeur * 8;
}

struct TEcranEssaye {
  const char* nom;
  bool openGL;
};

void PrintTo(const TEcranEssaye& c, std::ostream* os) { *os << c.nom; }

class ProgramSpectrumOnAuto : public testing::TestWithParam<TEcranEssaye> {};

TEST_P(ProgramSpectrumOnAuto, TheLineAndTheSignalStayOnTheScreenWhetherAutoWasChosenBeforeOrWithin) {
  const TEcranEssaye c = GetParam();
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [&c](platform::SettingsStore& s) { testing_support::ChoixDEcran(s, c.openGL); };
  TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  session.AttendsLOscilloscope(kAttenteMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), TFace::Bas, kAttenteMs));
  const QString nomEcran = c.openGL ? QStringLiteral("conteneurGLEcran") : QStringLiteral("iEcran");
  const QString prefixe = QStringLiteral("spectrum_on_auto_%1_").arg(c.openGL ? "gl" : "classic");

  // "Auto" in the sweep, then "Spectrum": the continuous acquisition goes on in the spectrum.
  session.CliqueEtAttendsFace(QStringLiteral("SBSynchroAuto"), TFace::Bas, kAttenteMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBSpectre"), TFace::Bas, kAttenteMs);
  ASSERT_TRUE(session.AttendsInventaire(
      [](const TInventaire& i) { return i.Visible(QStringLiteral("SBEchFreqSpecLin[0]")) != nullptr; }, kAttenteMs));
  const TInventaire inventaire = session.Inventaire();
  const TWidgetProgramme* ecran = inventaire.Visible(nomEcran);
  ASSERT_NE(ecran, nullptr) << nomEcran.toStdString();
  const QRect zone = ecran->rect;
  double hz = 0;
  for (const TWidgetProgramme* b : inventaire.VisiblesCommencantPar(QStringLiteral("SBEchFreqSpecLin[")))
    if (session.FaceAffichee(b->nom) == TFace::Bas) hz = b->texte.simplified().section(QLatin1Char(' '), 0, 0).toDouble();
  ASSERT_GT(hz, 0) << "no frequency scale pressed";
  ASSERT_LT(kFrequenceSortie1, 16 * hz) << "500 Hz is off the spectrum's axis";

  // The screen shows the line and the signal once the first frames have come, then in every
  // picture a second apart for five seconds: the frames that come meanwhile do not take them
  // away.
  const auto tientSurLEcran = [&](const char* etape) {
    SCOPED_TRACE(etape);
    QElapsedTimer chrono;
    chrono.start();
    TSpectreVu lu;
    bool vu = false;
    while (!vu && chrono.elapsed() < 60000) {
      lu = LitSpectre(session.Zone(zone));
      vu = RaieEtSignal(lu, hz, zone.width());
      if (!vu) QThread::msleep(300);
    }
    session.Capture(prefixe + QString::fromLatin1(etape) + QStringLiteral(".png"));
    ASSERT_TRUE(vu) << "no line at 500 Hz with EA0's sine within 60 s: " << lu.Decrit();
    for (int k = 0; k < 5; ++k) {
      QThread::msleep(1000);
      lu = LitSpectre(session.Zone(zone));
      if (!RaieEtSignal(lu, hz, zone.width())) {
        session.Capture(prefixe + QString::fromLatin1(etape) + QStringLiteral("_gone.png"));
        FAIL() << "the line or the signal went after " << k + 1 << " s: " << lu.Decrit();
      }
    }
  };
  tientSurLEcran("auto_before");
  if (HasFatalFailure()) return;
  session.CliqueEtAttendsFace(QStringLiteral("SBSynchroSeuil"), TFace::Bas, kAttenteMs);
  tientSurLEcran("level");
  if (HasFatalFailure()) return;
  session.CliqueEtAttendsFace(QStringLiteral("SBSynchroAuto"), TFace::Bas, kAttenteMs);
  // The first frame on "Auto" comes untriggered and gives the level of the next ones.
  QThread::msleep(3000);
  tientSurLEcran("auto_within");
  EXPECT_EQ(session.FaceAffichee(QStringLiteral("SBModePermanent")), TFace::Bas);
  EXPECT_EQ(session.Termine(kAttenteMs), 0) << session.Erreurs().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ProgramSpectrumOnAuto,
                         testing::Values(TEcranEssaye{"Classic", false}, TEcranEssaye{"OpenGL", true}),
                         [](const testing::TestParamInfo<TEcranEssaye>& i) { return std::string(i.param.nom); });

}  // namespace spectre_en_auto
