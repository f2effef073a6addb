#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and benchmarking Pelmorax needs.
# Idempotent: prints nothing and installs nothing when all packages are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6openglwidgets6 qt6-multimedia-dev
  libgl-dev libglu1-mesa-dev mesa-utils libgl1-mesa-dri
  libjpeg62-turbo-dev libftdi1-dev libasound2-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-tools dvdauthor
  googletest libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
  xvfb xauth xdotool xclip openbox libx11-dev libxext-dev libxtst-dev libxcb1-dev
  fonts-liberation fonts-liberation2 fonts-dejavu-core
  mold clang libclang-rt-14-dev
  libxlsxwriter-dev libzip-dev python3-openpyxl python3-odf xdg-utils qt6-translations-l10n
  cups printer-driver-cups-pdf poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
