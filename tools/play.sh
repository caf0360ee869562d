#!/usr/bin/env bash
# Builds and starts the game; without a display it runs on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
# A warning never stops a player's build, even in a folder the tests configured to stop on one.
tools/setup.sh -DSHUANGYU_WERROR=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
exec ./build/shuangyu
