#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Mirune needs.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # the linker (several times faster than GNU ld on the test programs)
  lld
  # Qt 6 (widgets, text-to-speech; CMake only finds the speech module with declarative)
  qt6-base-dev qt6-base-dev-tools qt6-speech-dev qt6-declarative-dev
  # Qt's own Japanese texts for its standard buttons and dialogs
  qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  # speech: the Qt plugin for speech-dispatcher, which speaks through espeak-ng
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  # the Japanese voice: Open JTalk with its dictionary (the HTS voice comes from npm, below)
  open-jtalk open-jtalk-mecab-naist-jdic
  # video recording: FFmpeg's libraries (the encoder) and ffprobe (its tests)
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
  # man pages from the programs' --help; the build cache
  help2man ccache
  # text, sound, barcodes, CSV
  libicu-dev libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libzint-dev libcsv-dev libzip-dev
  # Japanese faces for the stop-name line
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig libfontconfig-dev
  # fuzzing the readers of outside data (clang with the libFuzzer runtime)
  clang libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # whole-window tests: X server, window manager, input and screenshots
  xvfb openbox xdotool imagemagick x11-utils
  # ticket plug-in tests read the drawn barcodes back
  zbar-tools
  # the ticket preview e2e test reads the copied picture off the clipboard
  xclip
  # install and package checks: menu entry, AppStream data, the Debian package
  desktop-file-utils appstream dpkg-dev fakeroot
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  bash "$(dirname "$0")/fetch_voices.sh"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
bash "$(dirname "$0")/fetch_voices.sh"
