#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's own program started as a player's desktop starts it, on an X server of its own
# (Xvfb) with openbox: its main window comes up with its caption and size, its controls in
# the layout's font, and only the main window is mapped; a refused data folder is shown in a
# box as well as on standard error, in the locale's language, and a platform named that does
# not load is named. Skipped (status 77) where Xvfb,
# openbox, xwininfo, xprop or xdotool are missing.
# Usage: program_start.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$(realpath "$1")
source_dir=$(realpath "$2")
for tool in Xvfb openbox xwininfo xprop xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: no $tool"; exit 77; }
done

source "$(dirname "$0")/../support/checks.sh"

exec {display_fd}>"$work/display"
# Never reset: by default Xvfb resets whenever its last client leaves, as each probe below
# does before openbox has connected, and a client connecting then is refused.
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
# Every wait below ends as soon as what it waits for is there; the bounds are for a machine
# busy with the other tests, where each step can take many seconds.
for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up once it names its check window on the root; on a machine busy with
# the other tests its first start can take many seconds.
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    { echo "FAIL: openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

# The data folder, as the launcher leaves it.
mkdir -p "$work/data/fondos"
cp "$source_dir/data/config.dat" "$work/data/"
cp "$source_dir"/data/fondos/*.bmp "$work/data/fondos/"
(cd "$work/data" && exec "$program") >"$work/output" 2>&1 &
game=$!
pids+=("$game")

shown=""
for _ in $(seq 600); do
    shown=$(xwininfo -name "Ovrinda v 3.1" 2>/dev/null || true)
    grep -q "IsViewable" <<<"$shown" && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
done
if ! grep -q "IsViewable" <<<"$shown"; then
    fail "the main window did not come up"
    cat "$work/output" >&2
else
    width=$(awk '/Width:/ {print $2}' <<<"$shown")
    height=$(awk '/Height:/ {print $2}' <<<"$shown")
    [ "$width" = 600 ] || fail "main window $width pixels wide, not 600"
    # The client area is 343 high; the menu bar adds a line of text.
    [ "$height" -gt 343 ] && [ "$height" -lt 400 ] || fail "main window $height pixels high"
    # The window font is the layout's (Liberation Sans stands in for MS Sans Serif), found
    # through the user's configuration; it is loaded by the time the captions are drawn.
    font=""
    for _ in $(seq 600); do
        grep -q "LiberationSans-Regular" "/proc/$game/maps" && font=yes && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$font" ] || fail "the controls are not in Liberation Sans"
    # The statistics and About windows exist from the start but are not shown.
    for caption in "Estadísticas" "Acerca de..."; do
        if xwininfo -name "$caption" 2>/dev/null | grep -q "IsViewable"; then
            fail "$caption is shown at start"
        fi
    done
fi

# A platform the user names that does not load is named, though a display answers.
while read -r locale said; do
    status=0
    (cd "$work" && exec env -u LC_MESSAGES LC_ALL="$locale" "$program" -platform nonesuch) \
        >"$work/platform.out" 2>"$work/platform.err" || status=$?
    [ "$status" -eq 1 ] && [ "$(cat "$work/platform.err")" = "ovrinda: $said" ] ||
        fail "$locale -platform nonesuch: status $status, $(cat "$work/platform.err")"
done <<'CASES'
C.UTF-8 cannot open a window: the platform plugin "nonesuch" could not be loaded
es_ES.UTF-8 no se puede abrir una ventana: no se pudo cargar el complemento de plataforma "nonesuch"
CASES

# A data folder the program refuses: the message on standard error is shown in a box too, as
# a start from the desktop's menu has no terminal, and the program ends with status 1 once the
# box is closed. Both speak the language of the locale, as --help does (the box's own text and
# button are checked by ui/qt_dialogs_test).
mkdir -m 777 "$work/open"
while read -r locale said; do
    (cd "$work" && exec env -u LC_ALL -u LC_MESSAGES LANG="$locale" \
        OVRINDA_SHARE_DIR="$source_dir/data" XDG_DATA_HOME="$work/open" "$program") \
        >"$work/refused.out" 2>"$work/refused.err" &
    refused=$!
    pids+=("$refused")
    box=""
    for _ in $(seq 600); do
        box=$(xwininfo -name ovrinda 2>/dev/null || true)
        grep -q "IsViewable" <<<"$box" && break
        kill -0 "$refused" 2>/dev/null || break
        sleep 0.05
    done
    if ! grep -q "IsViewable" <<<"$box"; then
        fail "$locale: no box for a refused data folder: $(cat "$work/refused.err")"
        continue
    fi
    [ "$(head -n 1 "$work/refused.err")" = "ovrinda: $said '$work/open'" ] ||
        fail "$locale: the refusal is not \"$said\": $(cat "$work/refused.err")"
    # The box gets the focus, as a new window under openbox does; the key goes there.
    box_id=$(($(awk '/Window id:/ {print $4}' <<<"$box")))
    for _ in $(seq 600); do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$box_id" ] && break
        sleep 0.05
    done
    [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$box_id" ] ||
        fail "$locale: the box for a refused start does not have the focus"
    xdotool key Return
    status=0
    wait "$refused" || status=$?
    # Reaped: its number may already be another process's, which the clean-up would stop.
    unset 'pids[-1]'
    [ "$status" -eq 1 ] || fail "$locale: a refused start ended with status $status, not 1"
done <<CASES
C.UTF-8 refusing the folder $work/open: others can write to it and could make the game write through links; make it yours alone with: chmod go-w
es_ES.UTF-8 se rechaza la carpeta $work/open: otros pueden escribir en ella y podrían hacer que el juego escriba a través de enlaces; hágala solo suya con: chmod go-w
CASES

finish "the program starts with its main window, and a refused start is seen in both languages"
