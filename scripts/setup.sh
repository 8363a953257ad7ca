#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, then builds into build/.
# Sourced by play.sh and test.sh; takes extra packages in $EXTRA_PACKAGES and, to build
# just one target, its name in $BUILD_TARGET.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# libxkbcommon-dev only quiets Qt's CMake package, which looks for it on every configure.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libxkbcommon-dev libgtest-dev fonts-ipafont-gothic
    ${EXTRA_PACKAGES:-})

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA_ARGS:-}
cmake --build "$top/build" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
