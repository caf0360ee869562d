#!/usr/bin/env bash
# Installs the Debian packages the game and its checks need (only those missing; clang and its
# sanitizer runtimes for tools/test.sh) and configures and builds build/.
# Arguments go to the configure step (tools/test.sh passes -DSHUANGYU_WERROR=ON; the value stays
# in build/ until configured otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev libasound2-dev libmpg123-dev libvorbis-dev libfontconfig-dev libgl-dev nlohmann-json3-dev libutfcpp-dev
      libgtest-dev libbenchmark-dev libtheora-dev libogg-dev clang-format fonts-noto-cjk fonts-noto-color-emoji
      clang libclang-rt-14-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$(nproc)"
