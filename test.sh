#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, generates
# the resources and runs every test. The last line is "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
# deps.sh sets -e; a failing test must still reach the summary line.
set +e
qv_install_missing || exit 1

BUILD=build/debug
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORVADEN_SANITIZE=ON -DQORVADEN_WERROR=ON >/dev/null || exit 1
cmake --build "$BUILD" || { echo "0 passed, 1 failed"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# Leaks inside the system's display and bus libraries are not ours (see the file).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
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
passed=$((total - failed))

# Every C++ file as .clang-format lays it out (scripts/check-format.sh names the ones that differ):
# one more test.
if scripts/check-format.sh >build/format.log 2>&1; then
  echo "format check: passed"
  passed=$((passed + 1))
else
  echo "format check: FAILED (see build/format.log; clang-format -i FILE mends a file)"
  failed=$((failed + 1))
  status=1
fi

# The same tree must build with clang as well (warnings as errors, everything but the sanitizers):
# one more test. About a minute and a half on four cores.
if command -v clang++ >/dev/null 2>&1; then
  CLANG=build/clang
  if CC=clang CXX=clang++ cmake -S . -B "$CLANG" -G Ninja -DQORVADEN_WERROR=ON >/dev/null &&
     cmake --build "$CLANG" >"$CLANG/build.log" 2>&1; then
    echo "clang build: passed"
    passed=$((passed + 1))
  else
    echo "clang build: FAILED (see $CLANG/build.log)"
    failed=$((failed + 1))
    status=1
  fi
else
  echo "clang build skipped: no clang++ on this machine"
fi

# Fuzz smoke runs: the clang fuzz build (docs/fuzzing.md) makes a libFuzzer program of every
# fuzz/<name>/ folder and a CTest test fuzz_<name>_smoke of each; its counts join the total. It is
# left out where clang cannot build a libFuzzer program (it needs clang's runtime libraries).
fuzz_available() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$probe/p.cpp"
  clang++ -fsanitize=fuzzer,address "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
  local ok=$?
  rm -rf "$probe"
  return $ok
}
if fuzz_available; then
  FUZZ=build/fuzz
  FUZZ_LOG="$FUZZ/ctest.log"
  if CC=clang CXX=clang++ cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORVADEN_SANITIZE=ON \
       -DQORVADEN_FUZZ=ON -DQORVADEN_TESTS=OFF -DQORVADEN_BENCH=OFF -DQORVADEN_TOOLS=OFF \
       -DQORVADEN_WERROR=ON >/dev/null &&
     cmake --build "$FUZZ" --target fuzz_all; then
    ctest --test-dir "$FUZZ" -j "$(nproc)" --output-on-failure --timeout 600 "$@" 2>&1 | tee "$FUZZ_LOG"
    [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    fuzz_summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$FUZZ_LOG" | tail -1)
    if [ -n "$fuzz_summary" ]; then
      fuzz_failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$fuzz_summary")
      fuzz_total=$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$fuzz_summary")
      passed=$((passed + fuzz_total - fuzz_failed))
      failed=$((failed + fuzz_failed))
    elif ! grep -q 'No tests were found' "$FUZZ_LOG"; then
      failed=$((failed + 1))
      status=1
    fi
  else
    echo "fuzz build: FAILED"
    failed=$((failed + 1))
    status=1
  fi
else
  echo "fuzz smoke runs skipped: clang cannot build libFuzzer programs on this machine"
fi

echo "${passed} passed, ${failed} failed"
exit "$status"
