# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the packaging checks: strict mode, a private work folder that goes at the end,
# and fail(), which reports a finding and lets the check go on to the next one.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the check: status 1 after any finding, else the summary is printed.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1"
}
