#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The statistics window closes on the first close request (WM_DELETE_WINDOW with time 0, as a
# pager sends it) in every one of twelve fresh starts, each on an X server of its own with
# openbox, in a D-Bus session whose accessibility bus is up, as on a desktop
# (statistics_close.py says how).
set -euo pipefail
source "$OVRINDA_ROOT/scripts/packages.sh"
ovrinda_require_packages xvfb openbox xdotool python3-xlib dbus-daemon at-spi2-core
program=$OVRINDA_ROOT/build/ovrinda
[ -x "$program" ] || { echo "FAIL: $program is missing: run scripts/test first" >&2; exit 1; }

source "$OVRINDA_ROOT/tests/support/checks.sh"
export XDG_RUNTIME_DIR=$work
tries=12
# Debian's own Python, which has python3-xlib.
dbus-run-session -- sh -c '/usr/libexec/at-spi-bus-launcher --launch-immediately &
    exec /usr/bin/python3 "$0" "$@"' "$OVRINDA_ROOT/tests/system/statistics_close.py" \
    "$program" "$OVRINDA_ROOT/data" "$tries" >"$work/tries.log" 2>&1 ||
    fail "a first close request left the statistics window open: $(grep -c open "$work/tries.log") of $tries"
cat "$work/tries.log"
finish "the statistics window closed on the first request in all $tries starts"
