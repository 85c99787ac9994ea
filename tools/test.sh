#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then
# builds the engine and qmchart a second time with clang, warnings as errors,
# so that what only one compiler accepts shows up here.
# Usage: bash tools/test.sh [build-dir]   (default: build; clang uses <build-dir>-clang)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="$(nproc)"

bash tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$jobs"
# The GUI tests draw off screen; no display is needed.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs"

# The second compiler: the engine, qmchart and the check that every public
# header compiles on its own. No Qt, no tests, no benchmarks.
clang_build="${build}-clang"
cmake -S . -B "$clang_build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DQMPAN_BUILD_GUI=OFF -DQMPAN_BUILD_TESTS=OFF -DQMPAN_BUILD_BENCH=OFF
cmake --build "$clang_build" -j"$jobs"
"$clang_build/cli/qmchart" --json 1500-02-29 12:00 > /dev/null
echo "clang build: OK"
