#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, generates
# the resources and runs every test. The last line is "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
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

# Fuzz smoke runs: every fuzz/<name>/ folder has a libFuzzer program fuzz_<name> (clang only) and
# a seed corpus; each gets a few thousand inputs. Each program counts as one test. They run when
# clang can build a libFuzzer program here (it needs clang's runtime libraries).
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
  if CC=clang CXX=clang++ cmake -S . -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQORVADEN_SANITIZE=ON \
       -DQORVADEN_TESTS=OFF -DQORVADEN_BENCH=OFF -DQORVADEN_TOOLS=OFF -DQORVADEN_WERROR=ON >/dev/null; then
    for dir in fuzz/*/; do
      name=$(basename "$dir")
      [ -d "$dir/corpus" ] || continue
      scratch="$FUZZ/corpus-$name"
      rm -rf "$scratch" && mkdir -p "$scratch"
      if cmake --build "$FUZZ" --target "fuzz_$name" >/dev/null 2>&1 &&
         "$FUZZ/fuzz_$name" -runs=4000 -max_total_time=30 -max_len=8192 "$scratch" "$dir/corpus" >"$FUZZ/$name.log" 2>&1; then
        echo "fuzz smoke $name: passed"
        passed=$((passed + 1))
      else
        echo "fuzz smoke $name: FAILED (see $FUZZ/$name.log)"
        failed=$((failed + 1))
        status=1
      fi
    done
  fi
else
  echo "fuzz smoke runs skipped: clang cannot build libFuzzer programs on this machine"
fi

echo "${passed} passed, ${failed} failed"
exit "$status"
