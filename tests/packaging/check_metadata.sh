#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry, the AppStream metainfo and the man page with the tools that
# desktops, software centres and man use to read them. Any warning fails.
# Usage: check_metadata.sh SOURCE_DIR
source "$(dirname "$0")/../support/checks.sh"
packaging=$1/packaging

# Runs a validator; it must succeed and say nothing on its error output.
validate() {
    local what=$1
    shift
    local errors
    if ! errors=$("$@" 2>&1 >/dev/null) || [ -n "$errors" ]; then
        fail "$what: $* reports:"
        "$@" >&2 || true
    fi
}

validate "desktop entry" desktop-file-validate "$packaging/ovrinda.desktop"
# desktop-file-validate prints hints on its standard output too.
hints=$(desktop-file-validate "$packaging/ovrinda.desktop" || true)
[ -z "$hints" ] || fail "desktop entry: $hints"

validate "metainfo" appstreamcli validate --no-net --strict --pedantic --no-color \
    "$packaging/ovrinda.metainfo.xml"

validate "man page" groff -man -ww -z "$packaging/ovrinda.6"

# The desktop entry and the metainfo must name each other and the installed files.
entry_value() { sed -n "s/^$1=//p" "$packaging/ovrinda.desktop"; }
[ "$(entry_value Exec)" = ovrinda ] || fail "desktop entry: Exec is not the ovrinda launcher"
[ "$(entry_value Icon)" = ovrinda ] || fail "desktop entry: Icon is not ovrinda"
grep -q '<launchable type="desktop-id">ovrinda.desktop</launchable>' \
    "$packaging/ovrinda.metainfo.xml" || fail "metainfo: launchable is not ovrinda.desktop"
for key in Name Comment GenericName Keywords; do
    grep -q "^$key\[es\]=" "$packaging/ovrinda.desktop" ||
        fail "desktop entry: $key has no Spanish translation"
done
for element in summary caption p; do
    grep -q "<$element xml:lang=\"es\">" "$packaging/ovrinda.metainfo.xml" ||
        fail "metainfo: <$element> has no Spanish translation"
done

# Every function key the game uses is described in the man page.
for key in F1 F2 F3 F4 F6 F7 F8 F9 F10 F11 F12; do
    grep -q "^\.B\(R\)\? .*\b$key\b" "$packaging/ovrinda.6" || fail "man page: $key is not described"
done

# The About window, the metainfo and the man page give the one home page.
about_address=$(sed -n 's/.*aboutWebLine = "\(.*\)";/\1/p' "$1/src/engine/caption_table.h")
[ -n "$about_address" ] || fail "About window: no web address found"
grep -q "<url type=\"homepage\">$about_address</url>" "$packaging/ovrinda.metainfo.xml" ||
    fail "metainfo: the home page is not $about_address"
grep -qF "$about_address" "$packaging/ovrinda.6" || fail "man page: no $about_address"

finish "desktop entry, metainfo and man page are valid"
