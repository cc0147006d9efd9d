# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by every shell test: strict mode, a private work folder that goes at the end (mode
# 700, so it may serve as XDG_RUNTIME_DIR), and fail(), which reports a finding and lets the
# test go on to the next one.
# A test adds the programs it starts in the background to `pids`; at the end each one's own
# children are stopped first, then the program. Other clean-up (an umount, a user made for
# the test) is given to on_exit and runs after the programs stop, before the folder goes.
set -euo pipefail
work=$(mktemp -d)
chmod 700 "$work"
pids=()
exit_commands=()
failures=0

# Runs the command given at the end of the test, in the order given; its failure is ignored.
on_exit() {
    exit_commands+=("$(printf '%q ' "$@")")
}

checks_clean_up() {
    local pid command
    for pid in "${pids[@]}"; do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    [ ${#pids[@]} -eq 0 ] || wait 2>/dev/null || true
    for command in "${exit_commands[@]}"; do eval "$command" || true; done
    rm -rf "$work"
}
trap checks_clean_up EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the test: status 1 after any finding, else the summary is printed.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1"
}
