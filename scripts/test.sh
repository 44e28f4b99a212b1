#!/usr/bin/env bash
# Builds and runs every test: the optimised tree with its benchmarks must compile, each fuzz
# target runs a few seconds from its seed corpus, and the unit and platform tests run under the
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

# Optimisers warn where debug builds do not.
cmake --preset release
cmake --build --preset release -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan
