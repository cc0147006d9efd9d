#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The data folder's checks played by two users. The other user swaps a folder of their own in
# for the player's, in a folder both may write, while the player starts the game 500 times:
# the game must never enter the other's folder. In a sticky shared folder the swap cannot be
# made and every start enters the player's own. A link of root's on the way is the system's.
# A config.dat leading into a folder missing at the start cannot be finished by the other user
# into a link to the player's file while a game is open. A folder writable by the player's
# private group is accepted without a word; one writable by a group others share, or by a group
# that is another account's primary group (also once a game is open), is refused.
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

# The player's game kept open, as a window is: `play new` begins a game in it (config.dat read
# as New game reads it), `play end` writes the finished game; the answer ("begun", "counted" or
# the error) is then in $answer.
open_game() { # $1 XDG_DATA_HOME
    coproc GAME { as "$player_name" env -i PATH="$PATH" HOME="$work/nohome" XDG_DATA_HOME="$1" \
        OVRINDA_SHARE_DIR="$share" OVRINDA_PROGRAM="$program" OVRINDA_PROBE_GAMES=1 \
        sh "$launcher" 2>"$work/game-errors"; }
    pids+=("$GAME_PID")
}
play() {
    echo "$1" >&"${GAME[1]}"
    IFS= read -r answer <&"${GAME[0]}" || answer="the game ended: $(cat "$work/game-errors")"
    answer=${answer#game=}
}
close_game() {
    local input=${GAME[1]}
    exec {input}>&-
    wait "$GAME_PID" || true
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

# A data home reached through a link of root's (as a /home that leads elsewhere), to a folder of
# the player's own, is the player's.
mkdir -m 700 "$work/own-data" "$work/own-data/ovrinda"
chown "$player_name": "$work/own-data" "$work/own-data/ovrinda"
ln -s "$work/own-data" "$work/root-link"
own=0 theirs=0 refused=0
start "$work/root-link"
[ "$own" -eq 1 ] || fail "a data home through root's link was refused: $(cat "$work/errors")"

# The player's config.dat leads into a folder still missing at the start, in a sticky folder
# all may write (as /tmp): a disk that is out, accepted. With the game open, the other user makes
# the folder and in it a config.dat linked to the player's private file of 17 counts: the next
# New game is refused, and the file keeps all 17.
mkdir -m 1777 "$work/open"
mkdir -m 700 "$work/dangling"
chown "$player_name": "$work/dangling"
start "$work/dangling"
as "$player_name" ln -sfn "$work/open/later/config.dat" "$work/dangling/ovrinda/config.dat"
mkdir -m 700 "$work/files"
seq 17 | sed 's/$/\r/' >"$work/files/counts"
chown -R "$player_name": "$work/files"
chmod 600 "$work/files/counts"
cp "$work/files/counts" "$work/counts-before"
open_game "$work/dangling"
play new
[ "$answer" = "File not found" ] || fail "a config.dat leading into a missing folder: $answer"
as "$other_name" sh -c 'mkdir -m 755 "$1/later" && ln -s "$2" "$1/later/config.dat"' \
    sh "$work/open" "$work/files/counts"
play new
refusal=$answer
[ "$refusal" != begun ] || play end # a game begun is played to its end
close_game
case $refusal in
*"refusing the folder $work/open/later: it belongs to another user"*) ;;
*) fail "the other user's link into the player's file: $refusal" ;;
esac
cmp -s "$work/files/counts" "$work/counts-before" || fail "the player's file was written through the other user's link"
echo "the other user's link finished while a game was open: $refusal"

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
# then write in the folder and link config.dat to a file of the player's. A game begun before
# is then not written.
open_game "$work/private"
play new
[ "$answer" = begun ] || fail "a game in a folder of the private group: $answer"
useradd --gid "$player_name" --no-create-home --shell /usr/sbin/nologin "$mate_name"
made_users+=("$mate_name")
play end
close_game
case $answer in
"refusing the folder $work/private/ovrinda: others can write to it"*"This game was not counted.") ;;
*) fail "a game once the player's group is another account's primary group: $answer" ;;
esac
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
