#!/usr/bin/env bash
# Builds the game and starts it in the player's data folder, where it keeps OVsys.ini.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_TARGET=orvelt CMAKE_EXTRA_ARGS="-DORVELT_BUILD_TESTS=OFF" source "$top/scripts/setup.sh"

data="${XDG_DATA_HOME:-$HOME/.local/share}/orvelt"
mkdir -p "$data"
[ -e "$data/OVsys.ini" ] || cp "$top/assets/OVsys.ini" "$data/OVsys.ini"
cd "$data"
exec "$top/build/orvelt"
