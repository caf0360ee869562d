#!/usr/bin/env bash
# Builds everything at both levels with warnings as errors (build/: RelWithDebInfo, build-release/:
# Release, whose -O3 finds warnings the default level does not), runs every test on each, then
# checks that the sources are formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh -DSHUANGYU_WERROR=ON
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHUANGYU_WERROR=ON >/dev/null
cmake --build build-release -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
ctest --test-dir build-release --output-on-failure -j"$(nproc)" --timeout 300
tools/check_format.sh
