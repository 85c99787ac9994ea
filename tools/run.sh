#!/usr/bin/env bash
# Installs what is missing, builds qmpan and starts it.
# Usage: bash tools/run.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

bash tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target qmpan vantrel
exec "$build/bin/qmpan"
