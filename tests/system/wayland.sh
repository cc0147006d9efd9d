#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game under Weston's headless compositor, with no X server of its own: without XWayland
# it opens on Qt's Wayland platform; with XWayland it prefers X11 (where Weston's X window
# manager, like Weston itself, chooses where the windows go; the place is printed).
# QT_QPA_PLATFORM is unset in both, as on a desktop. A screenshot of the Wayland case is left
# in build/wayland-screenshot.png to look at.
set -euo pipefail
source "$OVRINDA_ROOT/scripts/packages.sh"
ovrinda_require_packages weston xwayland qt6-wayland x11-utils
program=$OVRINDA_ROOT/build/ovrinda
[ -x "$program" ] || { echo "FAIL: $program is missing: run scripts/test first" >&2; exit 1; }

source "$OVRINDA_ROOT/tests/support/checks.sh"
export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Starts Weston with the options given, on the socket $1; waits until it listens.
start_weston() {
    local socket=$1
    shift
    # Drawn in memory (pixman) so that a screenshot can be taken; --debug allows taking it.
    weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" --width=1024 \
        --height=768 --log="$work/$socket.log" "$@" >"$work/$socket.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -S "$work/$socket" ] && return 0
        sleep 0.05
    done
    cat "$work/$socket.log" >&2
    return 1
}

# Starts the game in a fresh data folder with the environment given; leaves its pid in $game
# and the file of what it writes in $game_log.
start_game() {
    local data
    data=$(mktemp -d "$work/data.XXXXXX")
    cp -r "$OVRINDA_ROOT/data/." "$data/"
    game_log=$data.log
    (cd "$data" && exec env "$@" "$program") >"$game_log" 2>&1 &
    game=$!
    pids+=("$game")
}

# The platform plugin the game at $1 has loaded, once it has had the time to show its window.
platform_of() {
    sleep 3
    kill -0 "$1" 2>/dev/null || { echo "ended"; return; }
    grep -o 'libq\(xcb\|wayland-[a-z]*\)\.so' "/proc/$1/maps" | head -1
}

start_weston wayland-only || fail "weston did not start"
start_game WAYLAND_DISPLAY=wayland-only
seen=$(platform_of "$game")
[ "$seen" = libqwayland-generic.so ] || fail "without XWayland the game runs on '$seen'"
# The X11 platform it tried first is not worth a word.
[ ! -s "$game_log" ] || fail "the game said: $(cat "$game_log")"
echo "Weston without XWayland: the game runs on $seen"
shots=$work/shots
mkdir "$shots"
(cd "$shots" && WAYLAND_DISPLAY=wayland-only timeout 10 weston-screenshooter) ||
    fail "no screenshot of the Wayland desktop"
for shot in "$shots"/*.png; do
    [ -s "$shot" ] && cp "$shot" "$OVRINDA_ROOT/build/wayland-screenshot.png"
done

start_weston with-x --xwayland || fail "weston with XWayland did not start"
display=$(grep -o 'xserver listening on display :[0-9]*' "$work/with-x.log" | grep -o ':[0-9]*$')
[ -n "$display" ] || fail "XWayland did not listen"
start_game WAYLAND_DISPLAY=with-x DISPLAY="$display"
seen=$(platform_of "$game")
[ "$seen" = libqxcb.so ] || fail "with XWayland the game runs on '$seen'"
# Where Weston put the main window, its title bar not counted.
window=$(DISPLAY=$display xwininfo -root -tree | grep -m1 '"Ovrinda v 3.1"' | awk '{ print $1 }')
if [ -n "$window" ]; then
    DISPLAY=$display xwininfo -id "$window" | grep -E 'Absolute|Width|Height' | tr -s ' ' |
        tr '\n' ' '
    echo
else
    fail "no main window on XWayland's display"
fi
echo "Weston with XWayland: the game runs on $seen"

finish "the game opens under Weston with and without XWayland"
