// The control bar's window buttons in the real program on the simulated QL7, as a user uses
// them: the scope hidden and shown again with the OpenGL display comes back with its screen
// drawn (after its fade-in).
#include <gtest/gtest.h>

#include <set>

#include "platform/settings_store.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace fenetres_barre {

using testing_support::TFace;
using testing_support::TInventaire;
using testing_support::TSessionProgramme;
using testing_support::TWidgetProgramme;

constexpr int kAttenteMs = 90000;  // the sanitizer build starts slowly on a loaded machine

// The colours of a picture, read every other pixel.
std::size_t Couleurs(const QImage& image) {
  std::set<QRgb> c;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) c.insert(image.pixel(x, y) & 0xFFFFFF);
  return c.size();
}

TEST(FenetresDeLaBarre, TheScopeShownAgainInOpenGLShowsItsScreen) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& r) {
    ASSERT_TRUE(r.openKey(QStringLiteral("Software\\Pelmorax"), true));
    r.writeBool(QStringLiteral("Affichage OPENGL"), true);
    r.writeBool(QStringLiteral("Effets Passages OPENGL"), false);
    r.writeBool(QStringLiteral("StyleOGLTeste"), true);
    r.closeKey();
  };
  TSessionProgramme s(options);
  s.Demarre();
  s.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteMs);
  const auto ecranGL = [](const TInventaire& i) { return i.Visible(QStringLiteral("conteneurGLEcran")); };
  ASSERT_TRUE(s.AttendsInventaire([&](const TInventaire& i) { return ecranGL(i) != nullptr; }, kAttenteMs).has_value())
      << "the OpenGL screen never showed";
  // The continuous sweep stopped: nothing but the show itself draws the screen again.
  s.CliqueEtAttendsFace(QStringLiteral("SBModePermanent"), TFace::Haut, kAttenteMs);

  s.Clique(QStringLiteral("SBCacherOscillo"));
  ASSERT_TRUE(s.AttendsInventaire(
                   [](const TInventaire& i) { return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) == nullptr; },
                   kAttenteMs)
                  .has_value())
      << "the scope window was not hidden";
  s.Clique(QStringLiteral("SBVoirOscillo"));
  std::optional<TInventaire> montre = s.AttendsInventaire(
      [&](const TInventaire& i) {
        const TWidgetProgramme* e = ecranGL(i);
        return i.Visible(QStringLiteral("FicheOscillo_QL7_001")) != nullptr && e != nullptr && Couleurs(s.Zone(*e)) > 10;
      },
      kAttenteMs);
  s.Capture(QStringLiteral("bar_windows_scope_shown_again_gl.png"));
  ASSERT_TRUE(montre.has_value()) << "the scope came back without its OpenGL screen drawn";
  EXPECT_EQ(s.Termine(kAttenteMs), 0) << s.Erreurs().toStdString();
}

}  // namespace fenetres_barre
