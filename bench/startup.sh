#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up race against the toolkit's floor: installs the game from a build folder into a
# temporary prefix (stripped, as the package is) and times, under Xvfb with openbox and
# launched alternately (bench/startup_race.py says how):
#   bare       a bare Qt window of the game's size (bench/bare_window.cpp), the floor;
#   bare+text  the same window with one line of text: what any text costs on top;
#   launcher   the game through its installed command (a link to the program), as a player
#              starts it;
#   program    the game's program started directly in its data folder: the difference to
#              the command is what the command costs (a link: nothing);
#   before     with --before OTHER_BUILD_DIR, the command installed from that folder (a build
#              of an earlier commit, say), raced in the same run as the one it is compared with;
#   sgt-guess  sgt-puzzles' Guess, a peer.
# Each is reported against the floor. Not part of ctest.
#
# Usage: bench/startup.sh [--cores LIST] [--session-bus] [--before OTHER_BUILD_DIR]
#                         [BUILD_DIR [RUNS]]   (defaults: build, 15; at least 11)
# --cores pins the whole race (X server, window manager, programs) to those processors, as
# taskset -c does: --cores 0,1 is a two-core machine. --session-bus runs it in a D-Bus session
# of its own, as a desktop has; without one every program (the floor too) has Qt's
# screen-reader bridge start dbus-launch to find a bus.
set -euo pipefail
OVRINDA_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$OVRINDA_ROOT/scripts/packages.sh"

cores=()
session=()
before_dir=
while [ $# -gt 0 ]; do
    case $1 in
    --cores)
        cores=(--cores "$2")
        shift 2
        ;;
    --session-bus)
        session=(dbus-run-session --)
        shift
        ;;
    --before)
        before_dir=$(cd "$2" && pwd)
        shift 2
        ;;
    *) break ;;
    esac
done
build_dir=${1:-$OVRINDA_ROOT/build}
runs=${2:-15}
ovrinda_require_packages xvfb openbox python3-xlib sgt-puzzles dbus-daemon
[ -f "$build_dir/CMakeCache.txt" ] || { echo "no build in $build_dir" >&2; exit 1; }
cmake --build "$build_dir" --target ovrinda bare_window >/dev/null

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# The command's folder depends on the install layout (bin/ or games/).
install_game() {
    local from=$1 into=$2
    cmake --install "$from" --prefix "$into" --strip >/dev/null
    launcher=$(find "$into" -name ovrinda \( -path '*/bin/*' -o -path '*/games/*' \) | head -n 1)
    program=$(find "$into" -type f -name ovrinda -path '*/libexec/*' | head -n 1)
    [ -n "$launcher" ] && [ -n "$program" ] || { echo "no installed game under $into" >&2; exit 1; }
}
before=()
if [ -n "$before_dir" ]; then
    [ -f "$before_dir/CMakeCache.txt" ] || { echo "no build in $before_dir" >&2; exit 1; }
    # Everything its install takes (the man page, the pictures).
    cmake --build "$before_dir" >/dev/null
    install_game "$before_dir" "$prefix/before"
    before=("before=$launcher")
fi
install_game "$build_dir" "$prefix/game"
bare="$prefix/bare_window"
strip -o "$bare" "$build_dir/bench/bare_window"
# Pages of a file not yet written back count as dirty in every program that maps it, which
# would add the freshly installed programs to their own private dirty memory.
sync

# Debian's own Python, which has python3-xlib.
"${session[@]}" /usr/bin/python3 "$OVRINDA_ROOT/bench/startup_race.py" --runs "$runs" "${cores[@]}" \
    "bare=$bare" "bare+text=$bare --text" "${before[@]}" "launcher=$launcher" \
    "program@data=$program" sgt-guess=/usr/games/sgt-guess
