#!/usr/bin/env bash
# Builds the game with its tests and runs the whole suite.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CMAKE_EXTRA_ARGS="-DORVELT_BUILD_TESTS=ON" source "$top/scripts/setup.sh"
cd "$top/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
