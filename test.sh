#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, generates
# the resources and runs every test. The last line is "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
qv_install_missing || exit 1

BUILD=build/debug
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORVADEN_SANITIZE=ON >/dev/null || exit 1
cmake --build "$BUILD" || { echo "0 passed, 1 failed"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
LOG="$BUILD/ctest.log"
ctest --test-dir "$BUILD" -j "$(nproc)" --output-on-failure --timeout 600 "$@" 2>&1 | tee "$LOG"
status=${PIPESTATUS[0]}

summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$LOG" | tail -1)
if [ -z "$summary" ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$summary")
echo "$((total - failed)) passed, ${failed} failed"
exit "$status"
