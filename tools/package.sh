#!/usr/bin/env bash
# Builds the Debian package mirune_<version>_<arch>.deb into build-package/,
# from a release build of its own (no tests, no benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRUNE_TESTS=OFF -DMIRUNE_BENCH=OFF
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack --config CPackConfig.cmake)
ls build-package/mirune_*.deb
