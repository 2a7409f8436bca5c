#!/usr/bin/env bash
# Installs what is missing, builds the release configuration, generates the resources and starts
# the game. Arguments are passed to the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
qv_install_missing

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the game and its resources: the tests, benchmarks and tools are ./test.sh's to build.
cmake --build build/release --target qorvaden resources
exec build/release/qorvaden "$@"
