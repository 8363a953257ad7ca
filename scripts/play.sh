#!/usr/bin/env bash
# Builds the game and starts it as it starts installed: through its launcher, which takes
# it to the player's data folder, where it keeps OVsys.ini.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TARGET=orvelt CMAKE_EXTRA_ARGS="-DORVELT_BUILD_TESTS=OFF" source "$top/scripts/setup.sh"

cmake --install "$top/build" --prefix "$top/build/installed" >/dev/null
exec "$top/build/installed/bin/orvelt"
