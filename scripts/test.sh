#!/usr/bin/env bash
# Installs what is missing, builds everything in Debug with AddressSanitizer and UBSan and runs every test,
# then builds a Release with Clang, as phone toolchains compile, and runs every test on that build too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="$(nproc)"
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/debug -j"$jobs"
# No benchmarks here: they are not run, and building them only costs time.
cmake -S . -B build/clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
      -DVORNHOLD_BENCH=OFF >/dev/null
cmake --build build/clang -j"$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Both suites run to the end, so one run shows what fails under either compiler.
status=0
ctest --test-dir build/debug --output-on-failure -j"$jobs" --timeout 300 || status=1
ctest --test-dir build/clang --output-on-failure -j"$jobs" --timeout 300 || status=1
exit "$status"
