// Whether the environment names a display for the program: the line printed without one.
#include "shell/display_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/qt_printers.h"

namespace {

// One environment with the verdict expected for it: the three strings go, in this order, to
// MessageSansAffichage, and sansAffichage is true when a message must come back.
struct CasAffichage {
  const char* nom;
  const char* plateforme;
  const char* display;
  const char* wayland;
  bool sansAffichage;
};

// GoogleTest finds this overload through the type's namespace and shows the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const CasAffichage& c, std::ostream* os) { *os << c.nom; }

class AffichageDemarrage : public ::testing::TestWithParam<CasAffichage> {};

TEST_P(AffichageDemarrage, OneLineOnlyWithoutADisplay) {
  const CasAffichage& c = GetParam();
  const QString message = MessageSansAffichage(
      {QString::fromLatin1(c.plateforme), QString::fromLatin1(c.display), QString::fromLatin1(c.wayland)});
  // An empty message means that a display is named, so this one comparison catches both a missing
  // message and a needless one.
  EXPECT_EQ(!message.isEmpty(), c.sansAffichage) << message.toStdString();
  if (c.sansAffichage) {
    EXPECT_FALSE(message.contains(QLatin1Char('\n')));
    EXPECT_TRUE(message.contains(QStringLiteral("no display found")));
    EXPECT_TRUE(message.contains(QStringLiteral("DISPLAY")));
    EXPECT_TRUE(message.contains(QStringLiteral("xvfb-run")));
  }
}

// Two spaces count as no display. With "xcb" only the X display matters, so "wayland-0" does not
// help there, while "offscreen" and "wayland" pass with both displays empty. Each nom becomes part
// of a test's name: keep it unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AffichageDemarrage,
    ::testing::Values(CasAffichage{"NothingNamed", "", "", "", true},
                      CasAffichage{"BlankDisplay", "", "  ", "", true},
                      CasAffichage{"XDisplay", "", ":0", "", false},
                      CasAffichage{"WaylandDisplayByDefault", "", "", "wayland-0", false},
                      CasAffichage{"XPlatformWithoutDisplay", "xcb", "", "wayland-0", true},
                      CasAffichage{"XPlatformWithDisplay", "xcb", ":1", "", false},
                      CasAffichage{"Offscreen", "offscreen", "", "", false},
                      CasAffichage{"Wayland", "wayland", "", "", false}),
    [](const ::testing::TestParamInfo<CasAffichage>& info) { return std::string(info.param.nom); });

TEST(AffichageInaccessible, NamesTheDisplayThatCannotBeOpened) {
  const QString message = MessageAffichageInaccessible(QStringLiteral(":42"));
  EXPECT_TRUE(message.contains(QStringLiteral("\":42\"")));
  EXPECT_TRUE(message.contains(QStringLiteral("xvfb-run")));
  EXPECT_FALSE(message.contains(QLatin1Char('\n')));
}

// "-platform" on the command line takes the place of QT_QPA_PLATFORM.
TEST(AffichageDemarrageLigne, PlatformOptionOfTheCommandLine) {
  // argv points into these strings' own buffers, so the vector must stay alive and unchanged until
  // the call below returns.
  std::vector<std::string> mots{"pelmorax", "-platform", "offscreen"};
  std::vector<char*> argv;
  for (std::string& m : mots) argv.push_back(m.data());
  const TEnvironnementAffichage e = EnvironnementAffichage(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(e.plateforme, QStringLiteral("offscreen"));
}

}  // namespace
