#!/usr/bin/env bash
# Lists every C++ file that differs from .clang-format and fails when there is one. Run by
# ./test.sh; `clang-format -i FILE` mends a file it names.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "clang-format is missing (scripts/deps.sh installs it)"; exit 1; }
unformatted=0
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror --style=file "$file" >/dev/null 2>&1; then
    echo "not formatted: $file"
    unformatted=$((unformatted + 1))
  fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
[ "$unformatted" -eq 0 ]
