#!/usr/bin/env bash
# Sets up what is missing, builds Mirune and starts it on the built-in demo
# routes: the working directory is the demo folder, so an empty fare data
# folder setting finds the demo's route files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target mirune mirune-route demo_data
cd build/bin/demo
exec ../bin/mirune "$@"
