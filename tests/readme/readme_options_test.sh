#!/usr/bin/env bash
# The README's options block must be exactly what `quran_reader --help` prints, so the two cannot
# drift apart. Usage: readme_options_test.sh PROGRAM README
set -euo pipefail
program="$1"
readme="$2"
# The first fenced block after the "## Options" heading.
documented="$(awk '/^## Options/ { inside = 1; next }
                   inside && /^```/ { if (fenced) exit; fenced = 1; next }
                   fenced { print }' "$readme")"
actual="$("$program" --help)"
if [ "$documented" != "$actual" ]; then
  echo "README.md's Options block differs from '$(basename "$program") --help' (< README, > --help):"
  diff <(printf '%s\n' "$documented") <(printf '%s\n' "$actual") || true
  echo "Copy the program's --help output into the README's Options block."
  exit 1
fi
