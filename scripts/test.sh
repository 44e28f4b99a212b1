#!/usr/bin/env bash
# Builds and runs every test: the unit and platform tests under the sanitizers, then builds
# the optimised tree with its benchmarks, then runs each fuzz target for a few seconds from its
# seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan

# The optimised build (with the benchmarks) must compile too: optimisers warn where debug builds do not.
cmake --preset release
cmake --build --preset release -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz
