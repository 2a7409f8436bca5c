#!/usr/bin/env bash
# Installs what is missing, builds the release configuration, generates the resources and starts
# the game. Arguments are passed to the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
qv_install_missing

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release

if [ -x build/release/qorvaden ]; then
  exec build/release/qorvaden "$@"
fi
exec build/release/engine_demo "$@"
