#!/usr/bin/env bash
# Builds everything, runs every test, then checks that the sources are formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
tools/check_format.sh
