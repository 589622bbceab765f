#!/usr/bin/env bash
# Builds and runs the menu reader benchmark, then prints the reader/plain throughput ratio
# (goal: at least 0.8 on the 256 MiB file). The build directory is $BUILD_DIR (default
# build/bench); the benchmark writes its files to $TMPDIR and removes them again.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWINKVOR_BENCH=ON \
  -DBUILD_TESTING=OFF -DWINKVOR_GUI=OFF >/dev/null
cmake --build "$build" -j2 --target bench_menu_reader
# The last lines of its output are the ratios.
exec "$build/bench/bench_menu_reader" --benchmark_report_aggregates_only=true "$@"
