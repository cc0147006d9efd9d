#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs packaging/ovrinda-launcher with a stand-in for the game that starts in its data folder
# as the game does and reports where it was started, against a private installed-data folder
# and a private XDG_DATA_HOME.
# Usage: check_launcher.sh SOURCE_DIR DATA_FOLDER_PROBE
source "$(dirname "$0")/../support/checks.sh"
# The refusals are read in English, whatever the language of whoever runs the test.
export LC_ALL=C.UTF-8
source_dir=$1
probe=$2
launcher=$source_dir/packaging/ovrinda-launcher

expect_same_file() {
    cmp -s "$1" "$2" || fail "$3"
}

# The installed data: a copy of the source tree's, plus a help folder.
share=$work/share/ovrinda
mkdir -p "$share/fondos" "$share/help"
cp "$source_dir/data/config.dat" "$share/"
cp "$source_dir"/data/fondos/*.bmp "$share/fondos/"
echo "help" >"$share/help/index.html"

# The stand-in game enters its data folder as the game does, prints its working directory and
# arguments and ends with status 7.
program=$work/libexec/fake-ovrinda
mkdir -p "${program%/*}"
printf '#!/bin/sh\nexec "%s" "$@"\n' "$probe" >"$program"
chmod +x "$program"

# Runs the launcher from an unrelated folder; its output goes to $work/output, its status to
# $status.
run_launcher() {
    mkdir -p "$work/elsewhere"
    status=0
    (cd "$work/elsewhere" &&
        env -u XDG_DATA_HOME OVRINDA_SHARE_DIR="$share" OVRINDA_PROGRAM="$program" "$@" \
            sh "$launcher" --first "two words") >"$work/output" 2>"$work/errors" || status=$?
}

output_line() { sed -n "s/^$1=//p" "$work/output"; }

# First run: the data folder is made, seeded, and the game runs inside it. The copies are the
# player's alone whatever the umask.
umask 022
data=$work/xdg/ovrinda
run_launcher XDG_DATA_HOME="$work/xdg"
[ "$status" -eq 7 ] || fail "first run: the game's exit status 7 came back as $status"
[ "$(output_line cwd)" = "$data" ] || fail "first run: the game ran in '$(output_line cwd)', not $data"
[ "$(output_line args)" = "--first two words" ] || fail "first run: arguments were not passed on"
expect_same_file "$source_dir/data/config.dat" "$data/config.dat" "first run: config.dat not seeded"
for picture in estrellas.bmp mundo.bmp; do
    expect_same_file "$share/fondos/$picture" "$data/fondos/$picture" "first run: $picture not seeded"
done
[ "$(readlink "$data/help")" = "$share/help" ] || fail "first run: help is not linked to $share/help"
leftovers=$(find "$data" -name '*.partial.*')
[ -z "$leftovers" ] || fail "first run: temporary copies left behind: $leftovers"
open_copies=$(find "$data/config.dat" "$data"/fondos/*.bmp ! -perm 600)
[ -z "$open_copies" ] || fail "first run: copies not made mode 600: $open_copies"

# The folders are made the user's alone, as the XDG rules ask.
for folder in "$data" "$data/fondos"; do
    [ -n "$(find "$folder" -maxdepth 0 -perm 700)" ] || fail "first run: $folder is not made with mode 700"
done

# Later runs: the player's statistics and pictures stay; a deleted picture comes back.
printf '3\r\n1\r\n' >"$data/config.dat"
cp "$data/config.dat" "$work/kept-config.dat"
echo "my own picture" >"$data/fondos/estrellas.bmp"
rm "$data/fondos/mundo.bmp"
run_launcher XDG_DATA_HOME="$work/xdg"
[ "$status" -eq 7 ] || fail "second run: exit status $status"
expect_same_file "$work/kept-config.dat" "$data/config.dat" "second run: config.dat was overwritten"
[ "$(cat "$data/fondos/estrellas.bmp")" = "my own picture" ] ||
    fail "second run: the player's estrellas.bmp was overwritten"
expect_same_file "$share/fondos/mundo.bmp" "$data/fondos/mundo.bmp" "second run: mundo.bmp not restored"

# A help link into an installation that is gone (a removed clone or package) is pointed at the
# current one, or removed when the current one has no help.
ln -sfn "$work/removed/help" "$data/help"
run_launcher XDG_DATA_HOME="$work/xdg"
[ "$(readlink "$data/help")" = "$share/help" ] || fail "a dangling help link was not replaced"
[ "$status" -eq 7 ] || fail "a dangling help link stopped the launcher (status $status)"
mv "$share/help" "$work/help-away"
ln -sfn "$work/removed/help" "$data/help"
run_launcher XDG_DATA_HOME="$work/xdg"
[ ! -L "$data/help" ] || fail "a dangling help link stayed where no help is installed"
mv "$work/help-away" "$share/help"
run_launcher XDG_DATA_HOME="$work/xdg"
[ "$(readlink "$data/help")" = "$share/help" ] || fail "the help was not linked again"

# Started any other way than by the launcher (a test, a build), the program stays where it is
# started, wherever that is.
mkdir -m 777 "$work/open"
status=0
(cd "$work/open" && env -u OVRINDA_SHARE_DIR XDG_DATA_HOME="$work/xdg-none" "$probe") >"$work/output" || status=$?
[ "$status" -eq 7 ] && [ "$(output_line cwd)" = "$work/open" ] ||
    fail "the program alone was refused or moved: status $status, $(cat "$work/output")"
[ ! -e "$work/xdg-none" ] || fail "the program alone made a data folder"

# A full disk at the first start, with room for config.dat and mundo.bmp only: the game starts,
# estrellas.bmp is missing (the game says so when it shows it), the message names it, and no
# part of a copy is left behind.
status=0
(ulimit -f 100 && run_launcher XDG_DATA_HOME="$work/xdg-full" && exit "$status") || status=$?
[ "$status" -eq 7 ] || fail "a full disk while seeding a picture stopped the start: $(cat "$work/errors")"
grep -q '^ovrinda: cannot copy .*estrellas.bmp' "$work/errors" ||
    fail "a full disk gave: $(cat "$work/errors")"
[ -e "$work/xdg-full/ovrinda/fondos/mundo.bmp" ] && [ ! -e "$work/xdg-full/ovrinda/fondos/estrellas.bmp" ] ||
    fail "a full disk: the pictures seeded were $(ls "$work/xdg-full/ovrinda/fondos")"
leftovers=$(find "$work/xdg-full" -name '*.partial.*')
[ -z "$leftovers" ] || fail "a failed copy left: $leftovers"

# A start killed while seeding left copies; the next start removes them, but not one that a
# start at work holds locked.
run_launcher XDG_DATA_HOME="$work/xdg-killed"
dead=$work/xdg-killed/ovrinda
printf '0\r\n' >"$dead/config.dat.partial.dead1234"
echo "half a picture" >"$dead/fondos/estrellas.bmp.partial.dead5678"
echo "being copied" >"$dead/fondos/mundo.bmp.partial.live9012"
rm -f "$work/holding"
python3 -c 'import fcntl, os, sys, time
f = open(sys.argv[1], "r+"); fcntl.lockf(f, fcntl.LOCK_EX); open(sys.argv[2], "w").close()
while os.path.exists(sys.argv[2]): time.sleep(0.05)' "$dead/fondos/mundo.bmp.partial.live9012" "$work/holding" &
holder=$!
while [ ! -e "$work/holding" ]; do sleep 0.05; done
run_launcher XDG_DATA_HOME="$work/xdg-killed"
rm -f "$work/holding"
wait "$holder"
[ "$status" -eq 7 ] || fail "a dead seeding's copies stopped the start: $(cat "$work/errors")"
[ "$(cd "$dead" && find . -name '*.partial.*')" = "./fondos/mundo.bmp.partial.live9012" ] ||
    fail "after a killed seeding, the copies left are: $(cd "$dead" && find . -name '*.partial.*')"

# Without XDG_DATA_HOME, or with a relative one (which must be ignored), ~/.local/share is used.
for setting in "" "XDG_DATA_HOME=relative/data"; do
    home=$work/home-${setting:+relative}
    run_launcher HOME="$home" $setting
    [ "$(output_line cwd)" = "$home/.local/share/ovrinda" ] ||
        fail "with '${setting:-no XDG_DATA_HOME}' the game ran in '$(output_line cwd)'"
done
[ ! -e "$work/elsewhere/relative" ] || fail "a relative XDG_DATA_HOME was used"

# An installed config.dat that is read-only still gives the player a writable copy.
chmod a-w "$share/config.dat"
run_launcher XDG_DATA_HOME="$work/xdg-readonly"
# (by its mode bits: root may write to anything)
[ -n "$(find "$work/xdg-readonly/ovrinda/config.dat" -perm -u+w)" ] ||
    fail "the seeded config.dat is not writable"
chmod u+w "$share/config.dat"

# Relative overrides still find the data and the program after the change of folder.
status=0
(cd "$work" && env XDG_DATA_HOME="$work/xdg-relative" OVRINDA_SHARE_DIR=share/ovrinda \
    OVRINDA_PROGRAM=libexec/fake-ovrinda sh "$launcher") >"$work/output" 2>&1 || status=$?
[ "$status" -eq 7 ] || fail "relative overrides: exit status $status: $(cat "$work/output")"
expect_same_file "$source_dir/data/config.dat" "$work/xdg-relative/ovrinda/config.dat" \
    "relative overrides: config.dat not seeded"

# A folder that others can write is refused with one line that says why and what to do; the
# game is not started and nothing is seeded into it. So is a folder above it (up to the home
# folder, or to / outside it) unless it is sticky, as /tmp is, and the real folder of a
# config.dat that is a link. Every folder refused is named in the one message, and the command
# it suggests works for any name.
shared_case() { # $1 the folders to open to others, relative to $work/$2; $2 XDG_DATA_HOME
    rm -rf "$work/$2"
    mkdir -p "$work/$2/ovrinda/fondos"
    chmod 700 "$work/$2/ovrinda" "$work/$2/ovrinda/fondos"
    for folder in $1; do chmod o+w "$work/$2/$folder"; done
    run_launcher XDG_DATA_HOME="$work/$2"
}
expected_refusal() { # the folders refused, as "$@"
    local names="" command="chmod go-w" folder quoted
    for folder in "$@"; do
        names=${names:+$names, }$folder
        quoted=$(printf '%s' "$folder" | sed "s/'/'\\\\''/g")
        command="$command '$quoted'"
    done
    if [ $# -eq 1 ]; then
        echo "ovrinda: refusing the folder $names: others can write to it and could make the game write through links; make it yours alone with: $command"
    else
        echo "ovrinda: refusing the folders $names: others can write to them and could make the game write through links; make them yours alone with: $command"
    fi
}
check_refused() { # $1 the case; then the folders refused
    local case=$1
    shift
    [ "$status" -ne 0 ] && [ "$status" -ne 7 ] || fail "$case: exit status $status"
    [ "$(cat "$work/errors")" = "$(expected_refusal "$@")" ] ||
        fail "$case: the message was: $(cat "$work/errors")"
}
for folder in ovrinda ovrinda/fondos; do
    shared_case "$folder" xdg-shared
    check_refused "a folder $folder writable by others" "$work/xdg-shared/$folder"
    [ ! -e "$work/xdg-shared/ovrinda/config.dat" ] || fail "a folder $folder writable by others was seeded"
done
shared_case "ovrinda" xdg-shared
rmdir "$work/xdg-shared/ovrinda/fondos"
run_launcher XDG_DATA_HOME="$work/xdg-shared"
check_refused "a folder writable by others, without fondos" "$work/xdg-shared/ovrinda"
[ ! -e "$work/xdg-shared/ovrinda/fondos" ] || fail "fondos was made in a folder refused"
shared_case "ovrinda ovrinda/fondos" xdg-shared
check_refused "both folders writable by others" "$work/xdg-shared/ovrinda" "$work/xdg-shared/ovrinda/fondos"
mkdir -p "$work/above"
shared_case "" "above/xdg"
chmod o+w "$work/above"
run_launcher XDG_DATA_HOME="$work/above/xdg"
check_refused "a folder above writable by others" "$work/above"
chmod +t "$work/above"
run_launcher XDG_DATA_HOME="$work/above/xdg"
[ "$status" -eq 7 ] || fail "a sticky folder above was refused: $(cat "$work/errors")"
chmod 755 "$work/above"
shared_case "ovrinda" "it's"
check_refused "a name with a quote" "$work/it's/ovrinda"
eval "$(sed 's/.*yours alone with: //' "$work/errors")"
run_launcher XDG_DATA_HOME="$work/it's"
[ "$status" -eq 7 ] || fail "the suggested command did not mend the folder: $(cat "$work/errors")"
mkdir -m 777 "$work/linked-open"
printf '0\r\n' >"$work/linked-open/config.dat"
ln -sfn "$work/linked-open/config.dat" "$work/it's/ovrinda/config.dat"
run_launcher XDG_DATA_HOME="$work/it's"
check_refused "a config.dat linked into a folder writable by others" "$work/linked-open"

# Where config.dat leads: into the system's sticky temporary folder (the real folder is judged
# as the data folder, not as a folder above), a device or a pipe (refused, nothing made beside
# it), or nowhere (a disk that is out: the link stays, for the game to report at New game).
# A refused start makes nothing, not even a missing fondos/.
rm -f "$work/it's/ovrinda/config.dat"
rm -r "$work/it's/ovrinda/fondos"
tmp_config=$(mktemp /tmp/ovrinda-config.XXXXXX)
on_exit rm -f "$tmp_config"
ln -s "$tmp_config" "$work/it's/ovrinda/config.dat"
run_launcher XDG_DATA_HOME="$work/it's"
[ "$status" -ne 7 ] && grep -q "^ovrinda: refusing the folder /tmp: " "$work/errors" ||
    fail "a config.dat linked into /tmp was accepted: status $status, $(cat "$work/errors")"
[ ! -e "$work/it's/ovrinda/fondos" ] || fail "a start refused for its config.dat made fondos"
mkfifo "$work/pipe"
for target in /dev/null "$work/pipe"; do
    ln -sfn "$target" "$work/it's/ovrinda/config.dat"
    run_launcher XDG_DATA_HOME="$work/it's"
    # /dev is root's: for anyone else it is another user's folder too, which only root may
    # remove.
    expected=
    if [ "$(stat -c %u "${target%/*}")" != "$(id -u)" ]; then
        expected="ovrinda: refusing the folder ${target%/*}: it belongs to another user, who could make the game write through links; remove it as root, or set XDG_DATA_HOME to a folder of your own
"
    fi
    expected="${expected}ovrinda: refusing the file $target: the statistics would be written there, and it is not a regular file; make config.dat a file of your own"
    [ "$status" -ne 0 ] && [ "$status" -ne 7 ] && [ "$(cat "$work/errors")" = "$expected" ] ||
        fail "a config.dat leading to $target: status $status, $(cat "$work/errors")"
done
[ ! -e /dev/null.lock ] && [ "$(ls "$work" | grep -c '^pipe')" -eq 1 ] || fail "a file was made beside a device or pipe"
ln -sfn "$work/stick-out/config.dat" "$work/it's/ovrinda/config.dat"
run_launcher XDG_DATA_HOME="$work/it's"
[ "$status" -eq 7 ] && [ "$(readlink "$work/it's/ovrinda/config.dat")" = "$work/stick-out/config.dat" ] &&
    [ ! -e "$work/stick-out" ] || fail "a config.dat whose target is missing was replaced or refused: $(cat "$work/errors")"
rm "$work/it's/ovrinda/config.dat"

# Every step is judged from the home folder down, links of the user's own included, where they
# lead too: a link in the data folder's place or above it into a folder others may write is
# refused, as is a path deeper than the system resolves by name; the folders above the home are
# the system's affair.
mkdir -p "$work/open-end/real/ovrinda/fondos" "$work/linked-xdg"
chmod 777 "$work/open-end"
ln -sfn "$work/open-end/real/ovrinda" "$work/linked-xdg/ovrinda"
run_launcher XDG_DATA_HOME="$work/linked-xdg"
check_refused "a data folder linked below a folder others may write" "$work/open-end"
ln -sfn "$work/open-end/real" "$work/linked-above"
run_launcher XDG_DATA_HOME="$work/linked-above"
check_refused "a data home linked below a folder others may write" "$work/open-end"
printf '0\r\n' >"$work/open-end/real/config.dat"
ln -sfn "$work/open-end/real" "$work/linked-config-folder"
ln -sfn "$work/linked-config-folder/config.dat" "$work/it's/ovrinda/config.dat"
run_launcher XDG_DATA_HOME="$work/it's"
check_refused "a config.dat linked through a folder link below a folder others may write" "$work/open-end"
rm "$work/it's/ovrinda/config.dat"
chmod 755 "$work/open-end"
level=a-folder-of-two-hundred-bytes-$(printf '%0170d' 0)
half=$(for _ in $(seq 15); do printf '%s/' "$level"; done)
(cd "$work/open-end" && for _ in $(seq 30); do mkdir "$level" && cd "$level"; done &&
    mkdir -p ovrinda/fondos && chmod 777 .)
ln -sfn "$work/open-end/${half%/}" "$work/linked-deep"
ln -sfn "${half%/}" "$work/open-end/${half}more"
run_launcher XDG_DATA_HOME="$work/linked-deep/more"
check_refused "a data home deeper than PATH_MAX below a folder others may write" "$work/open-end/$half${half%/}"
ln -sfn "$work/loop-b" "$work/loop-a"
ln -sfn "$work/loop-a" "$work/loop-b"
run_launcher XDG_DATA_HOME="$work/loop-a"
[ "$(cat "$work/errors")" = "ovrinda: refusing the link $work/loop-a: it cannot be checked (Too many levels of symbolic links); set XDG_DATA_HOME to a folder of your own" ] ||
    fail "a loop of links gave: $(cat "$work/errors")"
mkdir -m 777 "$work/open-parent"
mkdir -m 700 "$work/open-parent/home"
run_launcher HOME="$work/open-parent/home"
[ "$status" -eq 7 ] || fail "a home in a folder others may write was refused: $(cat "$work/errors")"

# A line break in XDG_DATA_HOME is shown escaped, and the command given still mends the folder.
broken_name=$work/$'two\nlines'
shared_case "ovrinda" $'two\nlines'
[ "$(wc -l <"$work/errors")" -eq 1 ] && grep -qF "refusing the folder $work/two\x0Alines/ovrinda:" "$work/errors" ||
    fail "a line break in XDG_DATA_HOME was printed as: $(cat "$work/errors")"
eval "$(sed 's/.*yours alone with: //' "$work/errors")"
run_launcher XDG_DATA_HOME="$broken_name"
[ "$status" -eq 7 ] || fail "the command given did not mend a folder with a line break: $(cat "$work/errors")"

# A folder writable by its group is the user's alone when the group is the user's private one
# (named as the user, the user's primary group, no other member), as adduser makes them; a
# group that others share is refused. Run as root, whose group is root's alone.
if [ "$(id -u)" -eq 0 ] && [ -z "$(getent group root | cut -d: -f4)" ] && getent group users >/dev/null; then
    shared_case "" xdg-group
    chmod g+w "$work/xdg-group/ovrinda" "$work/xdg-group"
    run_launcher XDG_DATA_HOME="$work/xdg-group"
    [ "$status" -eq 7 ] && [ ! -s "$work/errors" ] ||
        fail "the user's private group was refused: $(cat "$work/errors")"
    chgrp users "$work/xdg-group/ovrinda"
    run_launcher XDG_DATA_HOME="$work/xdg-group"
    check_refused "a folder of a shared group" "$work/xdg-group/ovrinda"
else
    echo "skipped the cases of groups: they need root, a private root group and the group users"
fi

# Another user who can write to XDG_DATA_HOME plants links where the launcher writes. Run as
# root, the launcher is the victim and the user nobody the other one.
as_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
if [ "$(id -u)" -ne 0 ] || ! as_nobody true 2>/dev/null; then
    echo "skipped the cases of two users: they need root and setpriv"
else
    chmod 711 "$work"
    mkdir -p "$work/victim" "$work/public"
    chmod 1777 "$work/public"
    echo "the victim's own" >"$work/victim/precious"
    cp "$work/victim/precious" "$work/precious-before"
    # The data folder is made by the other user, full of links to the victim's file; or the
    # victim's own one, left writable by others; or a link to a folder of the victim's.
    plant_foreign_folder() {
        as_nobody sh -c 'mkdir -m 777 "$1" "$1/fondos" && for n in $(seq 1 300); do
            ln -s "$2" "$1/config.dat.partial.$n"; ln -s "$2" "$1/fondos/estrellas.bmp.partial.$n"
        done' sh "$1" "$work/victim/precious"
    }
    plant_in_open_folder() {
        mkdir -m 777 "$1" "$1/fondos"
        as_nobody ln -s "$work/victim/precious" "$1/config.dat"
    }
    plant_link() { as_nobody ln -s "$work/victim" "$1"; }
    # Or a link higher up, in XDG_DATA_HOME's place.
    plant_link_above() {
        rmdir "${1%/ovrinda}"
        as_nobody ln -s "$work/victim" "${1%/ovrinda}"
    }
    for plant in plant_foreign_folder plant_in_open_folder plant_link plant_link_above; do
        rm -rf "$work/public/xdg"
        as_nobody mkdir -m 777 "$work/public/xdg"
        $plant "$work/public/xdg/ovrinda"
        run_launcher XDG_DATA_HOME="$work/public/xdg"
        [ "$status" -ne 0 ] && [ "$status" -ne 7 ] || fail "$plant: the launcher ended with $status"
        grep -q "^ovrinda: refusing the \(folder\|link\)s\? $work/public/xdg.*; [a-z]" "$work/errors" &&
            ! grep -qv "^ovrinda: refusing the \(folder\|link\)s\? $work/public/xdg" "$work/errors" ||
            fail "$plant: the message was: $(cat "$work/errors")"
        expect_same_file "$work/precious-before" "$work/victim/precious" "$plant: the victim's file was written"
        [ "$(ls "$work/victim")" = precious ] || fail "$plant: files were made in the victim's folder"
    done
fi

# Missing installed data or program: a clear message, and the game is not started.
for broken in "OVRINDA_SHARE_DIR=$work/nowhere" "OVRINDA_PROGRAM=$work/nowhere/ovrinda"; do
    status=0
    (cd "$work/elsewhere" && env XDG_DATA_HOME="$work/xdg-broken" OVRINDA_SHARE_DIR="$share" \
        OVRINDA_PROGRAM="$program" "$broken" sh "$launcher") >"$work/output" 2>"$work/errors" ||
        status=$?
    [ "$status" -ne 0 ] && [ "$status" -ne 7 ] || fail "with $broken the launcher ended with $status"
    grep -q '^ovrinda: cannot find' "$work/errors" || fail "with $broken no message was shown"
    [ ! -e "$work/xdg-broken/ovrinda/config.dat" ] || fail "with $broken a config.dat was made"
done

finish "launcher seeds, keeps and starts as expected"
