#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for the given number of seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in fuzz_menu_reader fuzz_command_line fuzz_terminal_input fuzz_answer_line; do
  corpus="build/fuzz/corpus-$target"
  mkdir -p "$corpus"
  seeds=()
  [[ -d "tests/fuzz/seeds/$target" ]] && seeds=("tests/fuzz/seeds/$target")
  echo "-- $target for ${seconds}s"
  "build/fuzz/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
done
