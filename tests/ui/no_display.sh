#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# With neither an X server nor a Wayland compositor to reach, the program says so in one line
# and ends with status 1, instead of Qt's abort and its screenful of advice.
# Usage: no_display.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/checks.sh"
status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
    "$program" >"$work/out" 2>"$work/err") || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status, not 1" >&2; cat "$work/err" >&2; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: not one line:" >&2; cat "$work/err" >&2; exit 1; }
grep -q '^ovrinda: cannot open a window' "$work/err" || { cat "$work/err" >&2; exit 1; }
[ ! -s "$work/out" ] || { echo "FAIL: output on stdout" >&2; exit 1; }
echo "no display: $(cat "$work/err")"
