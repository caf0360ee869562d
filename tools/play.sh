#!/usr/bin/env bash
# Builds and starts the game; without a display it runs on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
exec ./build/shuangyu
