#!/usr/bin/env bash
# Builds and runs every test: the optimised tree builds and each benchmark runs once briefly
# (its figures land in the log; a benchmark that checks its peer's result fails here), each fuzz
# target runs a few seconds from its seed corpus, and the unit and platform tests run under the
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

# Optimisers warn where debug builds do not.
cmake --preset release
cmake --build --preset release -j "$jobs"
for bench in build/release/bench/bench_*; do
  "$bench" --benchmark_min_time=0.01
done

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan
