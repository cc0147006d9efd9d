#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The data folder's checks played by two users. The other user swaps a folder of their own in
# for the player's, in a folder both may write, while the player starts the game 500 times:
# the game must never enter the other's folder. In a sticky shared folder the swap cannot be
# made and every start enters the player's own. A folder writable by the player's private
# group is accepted without a word; one writable by a group others share, or by a group that
# is another account's primary group, is refused.
# Needs root (it makes the users, named for the run); the stand-in game is build/'s data_folder_probe.
set -euo pipefail
probe=$OVRINDA_ROOT/build/tests/packaging/data_folder_probe
launcher=$OVRINDA_ROOT/packaging/ovrinda-launcher
[ -x "$probe" ] || { echo "build/ has no data_folder_probe: run scripts/test first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: the two users need root"; exit 0; }

source "$OVRINDA_ROOT/tests/support/checks.sh"
# The accounts and the group are named for this run: other tests may run at the same time.
run=$(od -An -N3 -tx1 /dev/urandom | tr -d ' \n')
player_name=ovrp$run other_name=ovro$run mate_name=ovrm$run shared_group=ovrs$run
made_users=()
# At the end the other user's swaps stop, and the users and the group made here go (the last
# made first: an account whose primary group is the player's goes before the player).
remove_users() {
    [ -n "${attacker:-}" ] && kill "$attacker" 2>/dev/null
    local i
    for ((i = ${#made_users[@]} - 1; i >= 0; i--)); do userdel "${made_users[i]}" 2>/dev/null || true; done
    getent group "$shared_group" >/dev/null && groupdel "$shared_group" || true
}
on_exit remove_users

# The player with a private group, as adduser makes them, and the other user; both in a
# group they share.
for user in "$player_name" "$other_name"; do
    useradd --user-group --no-create-home --shell /usr/sbin/nologin "$user"
    made_users+=("$user")
done
groupadd "$shared_group"
usermod -a -G "$shared_group" "$player_name"
usermod -a -G "$shared_group" "$other_name"
player=$(id -u "$player_name")
other=$(id -u "$other_name")
as() { local user=$1; shift; setpriv --reuid="$user" --regid="$user" --init-groups -- "$@"; }

chmod 711 "$work"
share=$work/share
mkdir -p "$share/fondos" "$share/help"
cp "$OVRINDA_ROOT/data/config.dat" "$share/"
cp "$OVRINDA_ROOT"/data/fondos/*.bmp "$share/fondos/"
chmod -R a+rX "$share"
program=$work/game
printf '#!/bin/sh\nexec "%s" "$@"\n' "$probe" >"$program"
chmod 755 "$program"

# One start as the player with the data folder under $1; counts what it entered.
start() {
    local output
    output=$(as "$player_name" env -i PATH="$PATH" HOME="$work/nohome" XDG_DATA_HOME="$1" \
        OVRINDA_SHARE_DIR="$share" OVRINDA_PROGRAM="$program" sh -c 'umask 002; exec sh "$0"' \
        "$launcher" 2>"$work/errors") || true
    case $(printf '%s\n' "$output" | sed -n 's/^owner=//p') in
    "$player") own=$((own + 1)) ;;
    "$other") theirs=$((theirs + 1)) ;;
    *) refused=$((refused + 1)) ;;
    esac
}

# The other user's folder: open to all, with a link to a file of the player's as config.dat.
echo "the player's own" >"$work/precious"
chown "$player_name": "$work/precious"
swap_race() { # $1 the shared folder; prints the figures
    local shared=$1
    as "$player_name" mkdir -m 700 "$shared/ovrinda"
    as "$other_name" sh -c 'mkdir -m 777 "$1/mine" "$1/mine/fondos" && ln -s "$2" "$1/mine/config.dat"' \
        sh "$shared" "$work/precious"
    rm -f "$work/stop"
    echo 0 >"$work/swaps"
    chmod 666 "$work/swaps"
    # shellcheck disable=SC2016
    as "$other_name" sh -c 'cd "$1" && swaps=0 && while [ ! -e "$2" ]; do
        if mv -T ovrinda theirs 2>/dev/null; then
            mv -T mine ovrinda && swaps=$((swaps + 1)) && mv -T ovrinda mine
            mv -T theirs ovrinda
        fi
        done 2>/dev/null; echo "$swaps" >"$3"' sh "$shared" "$work/stop" "$work/swaps" &
    attacker=$!
    own=0 theirs=0 refused=0
    for _ in $(seq 500); do start "$shared"; done
    touch "$work/stop"
    wait "$attacker" || true
    attacker=
    echo "500 starts, the other user's folder swapped in $(cat "$work/swaps") times meanwhile:" \
        "$own in the player's folder, $theirs in the other user's, $refused refused"
}

# A group-writable shared folder without the sticky bit: the swap can be made, so the folder
# is refused, every time, and the other user's folder is never entered.
mkdir -m 775 "$work/shared"
chgrp "$shared_group" "$work/shared"
echo "group-writable shared folder, the other user swapping folders:"
swap_race "$work/shared"
[ "$theirs" -eq 0 ] || fail "the game entered the other user's folder $theirs times"
[ "$refused" -eq 500 ] || fail "the shared folder was not refused every time"
grep -q "^ovrinda: refusing the folder $work/shared: others can write to it" "$work/errors" ||
    fail "the refusal said: $(cat "$work/errors")"

# The same with the sticky bit: nobody can move the player's folder away.
mkdir -m 1777 "$work/sticky"
echo "sticky shared folder, the other user trying the same:"
swap_race "$work/sticky"
[ "$theirs" -eq 0 ] || fail "the game entered the other user's folder $theirs times"
[ "$own" -eq 500 ] || fail "a sticky shared folder was refused: $(cat "$work/errors")"
[ "$(cat "$work/precious")" = "the player's own" ] || fail "the player's file was written"

# The player's private group may write the folders (umask 002): accepted with no message.
mkdir -m 2775 "$work/private"
chown "$player_name:$player_name" "$work/private"
own=0 theirs=0 refused=0
start "$work/private"
as "$player_name" chmod g+w "$work/private/ovrinda" "$work/private/ovrinda/fondos"
start "$work/private"
[ "$own" -eq 2 ] && [ ! -s "$work/errors" ] || fail "the private group was refused: $(cat "$work/errors")"
echo "private group: accepted, message '$(cat "$work/errors")'"
# Nor when another account has the player's group as its primary group: that account could
# then write in the folder and link config.dat to a file of the player's.
useradd --gid "$player_name" --no-create-home --shell /usr/sbin/nologin "$mate_name"
made_users+=("$mate_name")
start "$work/private"
[ "$refused" -eq 1 ] || fail "a group that is another account's primary group was accepted"
echo "the player's group as another account's primary group: $(cat "$work/errors")"
userdel "$mate_name"
unset 'made_users[-1]'
refused=0
# A group of several users may not.
chgrp "$shared_group" "$work/private/ovrinda"
start "$work/private"
[ "$refused" -eq 1 ] || fail "a folder writable by a shared group was accepted"
echo "shared group: $(cat "$work/errors")"

finish "the game entered only folders no other user could change"
