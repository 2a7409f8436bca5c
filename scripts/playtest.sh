#!/usr/bin/env bash
# The bot plays every level headless (the tutorial -2, 0..30, the hidden 49..54 and the challenges
# 55..60) on both difficulties with a few seeds, several runs at once, and writes under
# build/playtest/: runs.jsonl (one report line a run), table.md (per level and difficulty: runs
# won, median frames of the won runs, deaths, kills) and chart.png (per level: the share won and
# the median time). The last line is the summary: how many level runs were won.
#
#   scripts/playtest.sh [--seeds "1 2 3"] [--levels "0 1 2"] [--difficulties "0 1"] [--jobs N]
#                       [--frames N] [--build DIR] [--no-kit]
# Each level starts with the kit of a player who got that far (--kit, docs/automation.md "The
# kit"); --no-kit plays every level with a first-run profile's start weapons instead.
# The build is build/release (configured and built here when it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
set +e

SEEDS="1 2 3"
LEVELS="-2 $(seq -s ' ' 0 30) $(seq -s ' ' 49 60)"
DIFFICULTIES="0 1"
JOBS=3
FRAMES=43200
BUILD=build/release
KIT=--kit
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) SEEDS="$2"; shift 2 ;;
    --levels) LEVELS="$2"; shift 2 ;;
    --difficulties) DIFFICULTIES="$2"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    --frames) FRAMES="$2"; shift 2 ;;
    --build) BUILD="$2"; shift 2 ;;
    --no-kit) KIT=; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

qv_install_missing python3-matplotlib || exit 1
if [ ! -x "$BUILD/qorvaden" ] || [ ! -d "$BUILD/resources" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQORVADEN_TESTS=OFF >/dev/null || exit 1
  cmake --build "$BUILD" --target qorvaden resources || exit 1
fi

OUT=build/playtest
rm -rf "$OUT"
mkdir -p "$OUT/runs"
export SDL_AUDIODRIVER=dummy
for d in $DIFFICULTIES; do
  for l in $LEVELS; do
    for s in $SEEDS; do
      echo "$l $d $s"
    done
  done
done | QV_BUILD="$BUILD" QV_KIT="$KIT" QV_FRAMES="$FRAMES" QV_OUT="$OUT" xargs -P "$JOBS" -L 1 sh -c '
  run="$QV_OUT/runs/$1_$2_$3"
  "$QV_BUILD/qorvaden" --headless --profile :memory: --seed "$3" --clock 2026-12-23T10:00 \
    --resources "$QV_BUILD/resources" --level "$1" --difficulty "$2" --bot $QV_KIT --frames "$QV_FRAMES" \
    --report "$run.json" >"$run.log" 2>&1
  status=$?
  [ -s "$run.json" ] ||
    echo "{\"level\": $1, \"difficulty\": $2, \"seed\": $3, \"won\": false, \"reason\": \"exit $status\"}" >"$run.json"' run

cat "$OUT"/runs/*.json >"$OUT/runs.jsonl" 2>/dev/null
# The chart needs Debian's matplotlib, which the system interpreter sees.
PY=python3
[ -x /usr/bin/python3 ] && PY=/usr/bin/python3
"$PY" scripts/playtest_table.py "$OUT/runs.jsonl" "$OUT"
