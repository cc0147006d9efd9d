#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up race against sgt-puzzles' Guess: installs the game from a build folder into a
# temporary prefix and times both programs' first window under Xvfb with openbox, launched
# alternately (bench/startup_race.py says how). Not part of ctest.
#
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]   (defaults: build, 15; at least 11)
set -euo pipefail
OVRINDA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$OVRINDA_ROOT/scripts/packages.sh"

build_dir=${1:-$OVRINDA_ROOT/build}
runs=${2:-15}
ovrinda_require_packages xvfb openbox python3-xlib sgt-puzzles
[ -f "$build_dir/CMakeCache.txt" ] || { echo "no build in $build_dir" >&2; exit 1; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
# The launcher's folder depends on the install layout (bin/ or games/).
launcher=$(find "$prefix" -type f -name ovrinda -path '*/bin/*' -o -type f -name ovrinda \
    -path '*/games/*' | head -n 1)
[ -n "$launcher" ] || { echo "no installed launcher under $prefix" >&2; exit 1; }

# Debian's own Python, which has python3-xlib.
/usr/bin/python3 "$OVRINDA_ROOT/bench/startup_race.py" "$launcher" /usr/games/sgt-guess "$runs"
