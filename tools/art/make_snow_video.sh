#!/usr/bin/env bash
# Makes content/assets/video/snow.ogv: tools/art/paint_snow.cpp paints the frames and
# GStreamer encodes them as Ogg/Theora. Only for re-making the committed asset; the game's
# build and tests never run it. Needs the Debian packages qt6-base-dev, pkg-config, g++,
# gstreamer1.0-tools (gst-launch-1.0), gstreamer1.0-plugins-base (theoraenc, oggmux,
# rawvideoparse).
#
#   tools/art/make_snow_video.sh [quality 0-63, default 18]
set -euo pipefail
cd "$(dirname "$0")/../.."
QUALITY="${1:-18}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
g++ -std=c++20 -O2 -fPIC tools/art/paint_snow.cpp $(pkg-config --cflags --libs Qt6Gui) -o "$TMP/paint_snow"
QT_QPA_PLATFORM=offscreen "$TMP/paint_snow" > "$TMP/frames.raw"
gst-launch-1.0 -q filesrc location="$TMP/frames.raw" \
  ! rawvideoparse width=540 height=960 format=bgrx framerate=15/1 \
  ! videoconvert ! video/x-raw,format=I420 \
  ! theoraenc quality="$QUALITY" keyframe-force=60 speed-level=0 \
  ! oggmux ! filesink location=content/assets/video/snow.ogv
ls -l content/assets/video/snow.ogv
