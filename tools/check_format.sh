#!/usr/bin/env bash
# Fails, naming the files, when a C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if ! report=$(clang-format --dry-run --Werror "${existing[@]}" 2>&1); then
  grep -oE '^[^:]+\.(cpp|h)' <<<"$report" | sort -u | sed 's/^/not formatted: /' >&2
  echo "run clang-format -i on them (the style is .clang-format)" >&2
  exit 1
fi
