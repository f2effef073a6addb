#pragma once
// The options of the command line that need no window: --version and --help print their text
// and end the program before any window system is touched.
#include <optional>

// Returns the exit code when the command line was answered (version, help, or an unknown
// option), nothing when the program is to start.
std::optional<int> TraiteLigneDeCommande(int argc, char* argv[]);
