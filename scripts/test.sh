#!/usr/bin/env bash
# Builds and runs every test. Phases, each announced by a banner:
#   release build and tests  the optimised tree and its unit and platform tests (optimisers
#                            show faults and warnings that debug builds do not)
#   benchmarks               each benchmark runs once, one iteration at its smallest size (its
#                            figures land in the log; one that checks its peer's result fails here)
#   fuzzing                  each fuzz target runs a few seconds from its seed corpus
#   sanitizer build          the tree under AddressSanitizer and UndefinedBehaviorSanitizer
#   sanitizer tests          the unit and platform tests under the sanitizers
# QV_JOBS sets the build's parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=${QV_JOBS:-$(nproc)}

phase_name=""
phase_start=0
summary=()
phase() {
  finish_phase
  phase_name=$1
  phase_start=$SECONDS
  printf '\n==== %s ====\n\n' "$phase_name"
}
finish_phase() {
  if [ -n "$phase_name" ]; then
    summary+=("$(printf '%-24s %4d s' "$phase_name" $((SECONDS - phase_start)))")
  fi
}

phase "release build and tests"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release

phase "benchmarks"
# Every benchmark once, one iteration, at its first (smallest) size: the pass shows that each
# runs and agrees with its peer. The sizes that show how the time grows, and figures worth
# comparing, come from running a program on its own (build/release/bench/bench_tree_state).
first_size_of_each() {
  "$1" --benchmark_list_tests | awk '{
    n = split($0, part, "/"); key = ""
    for (i = 1; i <= n; ++i) if (part[i] !~ /^([A-Za-z_]+:)?[0-9]+$/) key = key "/" part[i]
    if (!seen[key]++) print
  }' | sed 's/[][\.*^$+?(){}|]/\\&/g; s/.*/^&$/' | paste -sd'|'
}
for bench in build/release/bench/bench_*; do
  "$bench" --benchmark_min_time=0 --benchmark_filter="$(first_size_of_each "$bench")"
done

phase "fuzzing"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz

phase "sanitizer build"
cmake --preset asan
cmake --build --preset asan -j "$jobs"

phase "sanitizer tests"
ctest --preset asan

finish_phase
phase_name=""
printf '\n==== all passed ====\n\n'
printf '%s\n' "${summary[@]}"
