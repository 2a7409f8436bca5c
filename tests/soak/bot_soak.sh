#!/usr/bin/env bash
# The bot plays a handful of levels in this (sanitizer) build for a bounded number of frames
# each, three at a time. Passes when every run exits cleanly, wrote its report line and its log
# holds no sanitizer report.
#   bot_soak.sh BUILD_DIR FRAMES LEVEL[:DIFFICULTY]...
set -u
build="$1"
frames="$2"
shift 2
out="$build/soak"
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
for spec in "$@"; do echo "$spec"; done |
  OUT="$out" BUILD="$build" FRAMES="$frames" xargs -P 3 -L 1 sh -c '
    level=${1%%:*}; diff=0; case "$1" in *:*) diff=${1##*:} ;; esac
    "$BUILD/qorvaden" --headless --profile :memory: --seed 5 --clock 2026-12-23T10:00 \
      --resources "$BUILD/resources" --level "$level" --difficulty "$diff" --bot \
      --frames "$FRAMES" --report "$OUT/$level-$diff.json" >"$OUT/$level-$diff.log" 2>&1
    echo $? >"$OUT/$level-$diff.status"' soak
failed=0
for spec in "$@"; do
  level=${spec%%:*}; diff=0; case "$spec" in *:*) diff=${spec##*:} ;; esac
  name="$level-$diff"
  status=$(cat "$out/$name.status" 2>/dev/null || echo missing)
  if [ "$status" != 0 ]; then
    echo "level $level difficulty $diff: exit status $status"; tail -n 30 "$out/$name.log"; failed=1
  elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$out/$name.log"; then
    echo "level $level difficulty $diff: sanitizer report"; grep -m 20 -E 'Sanitizer|runtime error' "$out/$name.log"; failed=1
  elif ! grep -q '"level": '"$level"',' "$out/$name.json" 2>/dev/null; then
    echo "level $level difficulty $diff: no report line"; failed=1
  else
    echo "level $level difficulty $diff: $(cat "$out/$name.json")"
  fi
done
exit $failed
