#!/usr/bin/env bash
# Sets up what is missing, builds Mirune and starts it on the built-in demo
# routes: the working directory is the demo folder, so an empty fare data
# folder setting finds the demo's route files. On a first start the demo's
# settings (sounds, voice, ticket preview) are put next to the executable; a
# settings file already there is the user's own and is never replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target mirune mirune-route demo_data
cd build/bin/demo
[ -e ../mirune.in4 ] || cp ../../demo_settings/mirune.in4 ../mirune.in4
exec ../mirune "$@"
