#pragma once
// The control bar's commands: what its tool and visibility buttons do. While the scope acquires,
// a command that would disturb the acquisition hands its exit code to the scope's acquisition
// loop, which leaves and serves it (ServirCodeBarre); otherwise it acts at once. The handlers
// themselves are the bar's methods (control_bar.h).

// Exit codes of the bar's commands.
namespace code_barre {
inline constexpr int kQuitter = 15;
inline constexpr int kOptions = 32;
inline constexpr int kConfigurations = 35;
inline constexpr int kPleinEcran = 38;
inline constexpr int kCapture = 39;
inline constexpr int kMosaique = 47;
inline constexpr int kReglagesDemarrage = 50;
}  // namespace code_barre

// Help topics of the bar.
inline constexpr int kAideBarre = 199;
inline constexpr int kAideGenerale = 1;
