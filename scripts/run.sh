#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it (on its simulated unit when no
# unit is connected).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/bin/pelmorax "$@"
