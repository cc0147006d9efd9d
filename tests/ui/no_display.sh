#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With neither an X server nor a Wayland compositor to reach, the program says so in one line
# and ends with status 1, instead of Qt's abort and its screenful of advice; in Spanish where
# the locale's language is.
# Usage: no_display.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/checks.sh"
while read -r locale said; do
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_MESSAGES \
        LC_ALL="$locale" XDG_RUNTIME_DIR="$work" "$program" >"$work/out" 2>"$work/err") ||
        status=$?
    [ "$status" -eq 1 ] || fail "$locale: status $status, not 1: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] && [ "$(cat "$work/err")" = "ovrinda: $said" ] ||
        fail "$locale: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$locale: output on stdout"
done <<'CASES'
C.UTF-8 cannot open a window: no X11 display (DISPLAY) or Wayland display (WAYLAND_DISPLAY) answers
es_ES.UTF-8 no se puede abrir una ventana: no responde ninguna pantalla X11 (DISPLAY) ni Wayland (WAYLAND_DISPLAY)
CASES
finish "no display, said in one line in both languages"
