#pragma once
// The control bar's commands: what its tool and visibility buttons do. While the scope acquires,
// a command that would disturb the acquisition hands its exit code to the scope's acquisition
// loop, which leaves and serves it (ServirCodeBarre); otherwise it acts at once. The handlers
// themselves are the bar's methods (control_bar.h).
#include "shell/loop_exit_codes.h"

// Help topics of the bar.
inline constexpr int kAideBarre = 199;
inline constexpr int kAideGenerale = 1;
