#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several windows finishing games on one statistics file, by every way there is to reach it:
# two data folders sharing the file through a link; bindfs mounts with lock forwarding beside
# the plain path (a FUSE daemon that holds every lock of its mount as one owner); two sshfs
# mounts of one folder over SFTP to this machine's own sshd (no record locks at all); writers
# killed at random instants, holding the lock or not; writers stopped for 4 s and for 20 s
# while they hold it; and a folder of 200,000 leftovers. Every confirmed game must be counted
# once, and no write may fail but those that waited out a holder stopped longer than the
# write's patience, with the message that says so. Prints one line per case, and ends with
# the write's benchmark on the local disk and on the FUSE mount.
set -euo pipefail
source "$OVRINDA_ROOT/scripts/packages.sh"
ovrinda_require_packages bindfs fuse3 sshfs openssh-server openssh-client python3
writer=$OVRINDA_ROOT/build/tests/stats_writer
bench=$OVRINDA_ROOT/build/bench/stats_write_bench
[ -x "$writer" ] || { echo "build/ has no tests/stats_writer: run scripts/test first" >&2; exit 1; }
[ -c /dev/fuse ] || { echo "skipped: no /dev/fuse here for the mounts"; exit 0; }
[ "$(id -u)" -eq 0 ] || { echo "skipped: the mounts and sshd need root"; exit 0; }

source "$OVRINDA_ROOT/tests/support/checks.sh"

# A mount of the test's goes before the work folder does; lazily where it is still busy.
unmount() { umount "$1" 2>/dev/null || umount -l "$1"; }

# bindfs carries the locks to the folder below only with --enable-lock-forwarding, which needs
# --multithreaded; it then holds every lock itself, so one bindfs mount is one lock owner.
mount_bindfs() { # $1 the folder, $2 the mount point
    mkdir -p "$2"
    bindfs --multithreaded --enable-lock-forwarding "$1" "$2"
    on_exit unmount "$2"
}

# This machine's own SFTP server for the sshfs mounts: an sshd of the test's, on the loopback
# address only, on a port free at the start, with a host key and a user key made for the run.
start_sshd() {
    local attempt
    mkdir -p "$work/ssh" /run/sshd
    ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/user_key"
    cp "$work/ssh/user_key.pub" "$work/ssh/authorized_keys"
    for attempt in 1 2 3 4 5; do
        ssh_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
        cat >"$work/ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1
Port $ssh_port
HostKey $work/ssh/host_key
AuthorizedKeysFile $work/ssh/authorized_keys
PidFile $work/ssh/sshd.pid
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
AllowUsers root
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOF
        if /usr/sbin/sshd -f "$work/ssh/sshd_config" -E "$work/ssh/sshd.log"; then
            on_exit stop_sshd
            return 0
        fi
    done
    return 1
}
stop_sshd() { [ -s "$work/ssh/sshd.pid" ] && kill "$(cat "$work/ssh/sshd.pid")"; }

mount_sshfs() { # $1 the folder, $2 the mount point
    mkdir -p "$2"
    sshfs -p "$ssh_port" -o IdentityFile="$work/ssh/user_key" -o BatchMode=yes \
        -o StrictHostKeyChecking=accept-new -o UserKnownHostsFile="$work/ssh/known_hosts" \
        "root@127.0.0.1:$1" "$2"
    on_exit unmount "$2"
}

zeros() { for _ in $(seq 15); do printf '0\r\n'; done; }

# Runs one writer per path given, $1 games each, each confirming its games in a file of its
# own; their reports go to $work/report, their errors to $work/errors.
run_writers() {
    local games=$1 path
    shift
    : >"$work/report"
    : >"$work/errors"
    rm -f "$work"/confirmed.*
    writer_pids=()
    writer_paths=()
    for path in "$@"; do
        start_writer "$path" "$games"
    done
}
# Every writer may be asked to stop holding the lock (stop_a_holder), each by a request of
# its own, named for its place.
start_writer() { # $1 path, $2 games
    "$writer" "$1" "$2" "$work/confirmed.${#writer_pids[@]}" "$work/stop.${#writer_pids[@]}" \
        >>"$work/report" 2>>"$work/errors" &
    writer_pids+=($!)
    writer_paths+=("$1")
}
wait_writers() {
    local pid
    for pid in "${writer_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
confirmed() { cat "$work"/confirmed.* 2>/dev/null | wc -l; }
confirmed_by() { cat "$work/confirmed.$1" 2>/dev/null | wc -l; } # $1 the writer's place
failed_writes() { sed -n 's/.* failed=\([0-9]*\).*/\1/p' "$work/report" | awk '{ sum += $1 } END { print sum + 0 }'; }
unread_games() { sed -n 's/.* unread=\([0-9]*\).*/\1/p' "$work/report" | awk '{ sum += $1 } END { print sum + 0 }'; }
longest_write() { sed -n 's/.* longest_ms=\([0-9.]*\).*/\1/p' "$work/report" | sort -g | tail -1; }
longest_failed() { sed -n 's/.*longest_failed_ms=\([0-9.]*\).*/\1/p' "$work/report" | sort -g | tail -1; }

# One line of the results: the case, its writers, the games confirmed and those the file
# counts, the failed writes, the games not begun (the read at New game failed: through two
# FUSE mounts of one folder, the file being replaced through the other may be missed for an
# instant), the kills and stops, the longest write that went through and
# the longest that failed (ms, waits included). Then the checks:
# every confirmed game counted, once (a writer killed after its rename and before it
# confirmed adds one game more: never more than the kills), and only the failures allowed.
# $1 case, $2 the file, $3 writers, $4 kills, $5 stops, $6 failures allowed
report_case() {
    local played outcomes games failed kills
    kills=$(printf '%s' "$4" | grep -o '^[0-9]*' || true)
    played=$(sed -n 1p "$2" | tr -d '\r')
    outcomes=$(sed -n 2,4p "$2" | tr -d '\r' | awk '{ sum += $1 } END { print sum }')
    games=$(confirmed)
    failed=$(failed_writes)
    printf 'RESULT | %s | %s | %s confirmed | %s counted | %s failed | %s not begun | %s | %s | %s ms | %s ms\n' \
        "$1" "$3" "$games" "$played" "$failed" "$(unread_games)" "$4" "$5" "$(longest_write)" "$(longest_failed)"
    [ "$played" = "$outcomes" ] || fail "$1: $played played but $outcomes outcomes"
    [ "$played" -ge "$games" ] || fail "$1: $((games - played)) confirmed games lost"
    [ "$played" -le "$((games + ${kills:-0}))" ] || fail "$1: $((played - games)) games counted twice"
    [ "$failed" -le "$6" ] || fail "$1: writes failed: $(head -3 "$work/errors")"
    if [ "$6" -eq 0 ] && grep -v "not begun" "$work/errors" | grep -q .; then
        fail "$1: $(head -3 "$work/errors")"
    fi
    [ -e "$(dirname "$2")/config.dat" ] || fail "$1: config.dat is gone"
}

# Kills a random writer at a random instant, $2 times, each replaced by a new one, then
# waits for the rest. Tells what each kill left: the lock's holder file naming the killed
# writer (killed holding the lock), or a temporary of a write cut short.
# $1 the folder the file really is in, $2 kills
kill_writers() {
    local folder=$1 kills=$2 k n pid path before
    holding=0 cut_short=0
    for k in $(seq "$kills"); do
        sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
        n=$((RANDOM % ${#writer_pids[@]}))
        pid=${writer_pids[$n]} path=${writer_paths[$n]}
        before=$(find "$folder" -maxdepth 1 -name 'config.dat.tmp.*' | wc -l)
        # Stopped first, so that what it holds is seen before it dies.
        kill -STOP "$pid" 2>/dev/null || true
        grep -qsx "pid $pid" "$folder/config.dat.lock.holder" && holding=$((holding + 1))
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        [ "$(find "$folder" -maxdepth 1 -name 'config.dat.tmp.*' | wc -l)" -gt "$before" ] &&
            cut_short=$((cut_short + 1))
        # The report of a killed writer is lost; its confirmed games are in its file.
        "$writer" "$path" 400 "$work/confirmed.k$k" "$work/stop.$n" \
            >>"$work/report" 2>>"$work/errors" &
        writer_pids[$n]=$!
    done
    wait_writers
}

# A process's state letter (T: stopped; Z: ended, not yet waited for), empty once it is gone.
state_of() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    printf '%s' "${stat%% *}"
}
running() { [[ "$(state_of "$1")" == [^Z] ]]; }
stopped() { [ "$(state_of "$1")" = T ]; }
others_running() { # $1 the writer left out
    local pid
    for pid in "${writer_pids[@]}"; do [ "$pid" != "$1" ] && running "$pid" && return 0; done
    return 1
}

# Waits while the writer $2 runs for a file matching the pattern $1 and prints its name;
# fails when the writer ended first.
await_file() {
    local found
    until found=$(compgen -G "$1"); do
        running "$2" || return 1
        sleep 0.01
    done
    printf '%s\n' "$found"
}

# Stops the writer in place $2 for $1 seconds at the moment it holds the lock (stats_writer's
# stop request): when a wait of its ends with the lock taken it stops itself there, and the
# others then meet a holder that stays. A holder of the test's own (stats_writer --hold) takes
# the lock a short while and lets go until a writer has it, again and again until then, so
# that the writer's waits are sure to come. Sets `caught` to 1 when it stopped, 0 when it
# ended first. With $3, the stop lasts on until a line of the writers' errors matches it, or
# no other writer runs. Returns once every writer still running has written a game after the
# stop, so that no wait of the next stop's began during this one.
stop_a_holder() {
    local seconds=$1 request=$work/stop.$2 until=${3:-} hold hold_pid held pid n before=()
    caught=0
    rm -f "$request" "$request".held.* "$work/hold"
    : >"$request"
    mkfifo "$work/hold"
    "$writer" --hold "${writer_paths[0]}" <"$work/hold" 2>>"$work/errors" &
    hold_pid=$!
    exec {hold}>"$work/hold"
    held=$(await_file "$request.held.*" "${writer_pids[$2]}") || true
    exec {hold}>&-
    wait "$hold_pid" || fail "the test's own holder could not take the lock"
    [ -n "$held" ] || { not_stopped "$2"; return 0; }
    pid=${held##*.}
    until stopped "$pid"; do
        running "$pid" || { not_stopped "$2"; return 0; }
        sleep 0.01
    done
    sleep "$seconds"
    while [ -n "$until" ] && ! grep -q -- "$until" "$work/errors"; do
        others_running "$pid" || break
        sleep 0.1
    done
    for n in "${!writer_pids[@]}"; do before[n]=$(confirmed_by "$n"); done
    kill -CONT "$pid"
    caught=1
    for n in "${!writer_pids[@]}"; do
        while [ "$(confirmed_by "$n")" -le "${before[n]}" ]; do
            running "${writer_pids[n]}" || break
            sleep 0.01
        done
    done
}

mkdir -p "$work/plain"
mount_bindfs "$work/plain" "$work/bind1"
mount_bindfs "$work/plain" "$work/bind2"
start_sshd || { fail "no sshd could be started on the loopback address"; finish ""; }
mkdir -p "$work/shared"
mount_sshfs "$work/shared" "$work/sftp1"
mount_sshfs "$work/shared" "$work/sftp2"
# The holder file is linked into place: sshfs must carry hard links (OpenSSH's extension),
# and refuse a link over an existing name.
echo probe >"$work/sftp1/link-probe"
if ! ln "$work/sftp1/link-probe" "$work/sftp1/link-probe.linked" ||
    [ "$(stat -c %h "$work/shared/link-probe")" != 2 ] ||
    ln "$work/sftp2/link-probe" "$work/sftp2/link-probe.linked" 2>/dev/null; then
    fail "sshfs does not carry hard links as the holder file needs"
fi
rm -f "$work/sftp1/link-probe" "$work/sftp1/link-probe.linked"

# 1. Two data folders, the second's config.dat a link to the first's: 8 writers, 4 on each.
mkdir -p "$work/linked/a" "$work/linked/b"
zeros >"$work/linked/a/config.dat"
ln -s ../a/config.dat "$work/linked/b/config.dat"
run_writers 500 "$work"/linked/{a,b,a,b,a,b,a,b}/config.dat
wait_writers
report_case "local disk, a config.dat linked from a second folder" "$work/linked/a/config.dat" "4 + 4 by the link" 0 - 0
[ -L "$work/linked/b/config.dat" ] || fail "the link was replaced by a file"

# 2. bindfs with lock forwarding: four writers through one mount and four on the plain path,
# then four through each of two mounts.
zeros >"$work/plain/config.dat"
run_writers 300 "$work"/bind1/config.dat{,,,} "$work"/plain/config.dat{,,,}
wait_writers
report_case "bindfs (lock forwarding) beside the plain path" "$work/plain/config.dat" "4 + 4 plain" 0 - 0
zeros >"$work/plain/config.dat"
run_writers 300 "$work"/bind1/config.dat{,,,} "$work"/bind2/config.dat{,,,}
wait_writers
report_case "two bindfs mounts (lock forwarding)" "$work/plain/config.dat" "4 + 4" 0 - 0

# 3. Two sshfs mounts of one folder, two writers through each; then in a folder of 200
# entries, which each write's clean-up goes through 64 at a time, on where the last stopped:
# the mounts must live through it (sshfs dies on a seek of a folder followed by its read).
zeros >"$work/shared/config.dat"
run_writers 200 "$work"/sftp1/config.dat{,} "$work"/sftp2/config.dat{,}
wait_writers
report_case "two sshfs mounts" "$work/shared/config.dat" "2 + 2" 0 - 0
mkdir -p "$work/crowded"
for n in $(seq 200); do : >"$work/crowded/entry$n"; done
mount_sshfs "$work/crowded" "$work/crowded1"
mount_sshfs "$work/crowded" "$work/crowded2"
zeros >"$work/crowded/config.dat"
run_writers 100 "$work"/crowded1/config.dat{,} "$work"/crowded2/config.dat{,}
wait_writers
report_case "two sshfs mounts, a folder of 200 entries" "$work/crowded/config.dat" "2 + 2" 0 - 0
for mount in crowded1 crowded2; do
    [ "$(find "$work/$mount" -maxdepth 1 -name 'entry*' | wc -l)" -eq 200 ] ||
        fail "the sshfs mount $mount no longer answers"
done

# 4. Writers killed at random instants, holding the lock or not: each dead holder's lock is
# taken over without a failed write (on this machine, as soon as its process is seen gone).
kill_case() { # $1 case, $2 the folder, $3 kills, then the paths of the writers
    local name=$1 folder=$2 kills=$3
    shift 3
    zeros >"$folder/config.dat"
    run_writers 400 "$@"
    kill_writers "$folder" "$kills"
    report_case "$name" "$folder/config.dat" "$#" "$kills kills ($holding holding the lock, $cut_short mid-write)" - 0
    leftover=$(find "$folder" -maxdepth 1 -name 'config.dat.tmp.*' | wc -l)
    [ "$leftover" -eq 0 ] || fail "$name: $leftover temporaries left after the last write"
    [ ! -e "$folder/config.dat.lock.holder" ] || fail "$name: a holder file stayed"
}
kill_case "local disk, writers killed" "$work/plain" 40 "$work"/plain/config.dat{,,,}
kill_case "bindfs beside the plain path, writers killed" "$work/plain" 40 \
    "$work"/bind1/config.dat{,} "$work"/plain/config.dat{,}
kill_case "two sshfs mounts, writers killed" "$work/shared" 30 \
    "$work"/sftp1/config.dat "$work"/sftp2/config.dat{,}

# 5. Writers stopped while they hold the lock: for 4 s (a few times, one through a mount) the
# others wait and every write goes through. For 20 s, longer than the write's 15 s patience:
# where the record lock decides (the local disk, bindfs forwarding it), the others' waits run
# out, those games reported as not counted;
# through sshfs, where the holder file decides, a waiter that watched it unchanged for the
# 10 s lease takes the lock over, and the stopped writer's own game fails with the take-over
# message.
# The writers in the first $1 places play on past their games until the stops are done.
play_on() {
    local n
    for ((n = 0; n < $1; n++)); do : >"$work/stop.$n.more"; done
}
stop_case() { # $1 case, $2 the folder, $3 what decides (record lock, holder file), then the paths of the writers
    local name=$1 folder=$2 decides=$3 stops=0 failed place
    shift 3
    zeros >"$folder/config.dat"
    play_on $#
    run_writers 400 "$@"
    for place in 0 1 2; do
        stop_a_holder 4 $((place % $#))
        stops=$((stops + caught))
    done
    [ "$stops" -eq 3 ] || fail "$name: caught only $stops writers holding the lock"
    rm -f "$work"/stop.*.more
    wait_writers
    report_case "$name, 3 stops of 4 s" "$folder/config.dat" "$#" - "3 stops of 4 s" 0

    zeros >"$folder/config.dat"
    play_on $#
    run_writers 300 "$@"
    # The second writer is stopped: on the plain path where the record lock decides.
    if [ "$decides" = "record lock" ]; then
        expected="held the lock file .* too long: this game was not counted"
        # The patience counts no gap of the waiter's own beyond a short pause: on a loaded
        # machine it takes longer than 15 s by the clock, and the stop lasts until it ran out.
        stop_a_holder 20 1 "$expected"
        # The writer through bindfs, where the holder file decides, may instead have watched the
        # stopped writer's file for the lease and taken over, which costs the stopped writer
        # its own game.
        expected="$expected\|took over the lock file .*: this game was not counted"
    else
        expected="took over the lock file .*: this game was not counted"
        stop_a_holder 20 1
    fi
    [ "$caught" -eq 1 ] || fail "$name: no writer was stopped for 20 s holding the lock"
    rm -f "$work"/stop.*.more
    wait_writers
    failed=$(failed_writes)
    if [ "$decides" = "record lock" ]; then
        report_case "$name, a stop of 20 s" "$folder/config.dat" "$#" - "1 stop of 20 s" "$#"
        [ "$failed" -ge 1 ] || fail "$name: no wait ran out during a stop of 20 s"
        # The waits that ran out took the patience at least.
        awk -v longest="$(longest_failed)" 'BEGIN { exit !(longest >= 15000) }' ||
            fail "$name: a wait that ran out took $(longest_failed) ms"
    else
        report_case "$name, a stop of 20 s" "$folder/config.dat" "$#" - "1 stop of 20 s" 1
        # The waiter took over after the lease and the pause that follows a removal, and no
        # wait ran out. (Where the others had written all their games before they met the
        # stopped writer, nothing was taken over and its own write went through.)
        if [ "$failed" -eq 1 ]; then
            awk -v longest="$(longest_write)" 'BEGIN { exit !(longest >= 10000 && longest < 15000) }' ||
                fail "$name: the longest wait took $(longest_write) ms"
        fi
    fi
    if grep -v -e "$expected" -e "not begun" "$work/errors" | grep -q .; then
        fail "$name: $(grep -v -e "$expected" -e "not begun" "$work/errors" | head -3)"
    fi
}
stop_case "local disk and bindfs" "$work/plain" "record lock" "$work/bind1/config.dat" "$work"/plain/config.dat{,,}
stop_case "two sshfs mounts" "$work/shared" "holder file" "$work/sftp1/config.dat" "$work/sftp2/config.dat"

# 7. Holder files that no window holds: planted, dated ahead, unreadable, forged, or left by
# a sandboxed copy of the game. None may cost a game: where the record lock decides (the
# local disk) a holder file taken under it is a leftover, removed at once; any other is taken
# over once a waiter has watched it unchanged for the 10 s lease, within the 15 s patience.
# $1 case, $2 the folder the file is in, $3 the longest wait allowed (ms), then the writers
holder_case() {
    local name=$1 folder=$2 longest=$3
    shift 3
    wait_writers
    report_case "$name" "$folder/config.dat" "$#" 0 - 0
    [ ! -e "$folder/config.dat.lock.holder" ] || fail "$name: the holder file stayed"
    awk -v ms="$(longest_write)" -v most="$longest" 'BEGIN { exit !(ms < most) }' ||
        fail "$name: a write waited $(longest_write) ms"
}
holder_text() { # $1 boot, $2 PID namespace, $3 process id, $4 its start, $5 the record lock's word
    printf 'boot %s\npidns %s\npid %s\nstart %s\n' "$1" "$2" "$3" "$4"
    [ -z "$5" ] || printf 'recordlock %s\n' "$5"
    printf 'nonce plantedXYZ0123456\n'
}
start_of() { local stat; stat=$(cat "/proc/$1/stat"); stat=${stat##*) }; awk '{ print $20 }' <<<"$stat"; }
this_boot=$(cat /proc/sys/kernel/random/boot_id)
this_pidns=$(stat -L -c '%d:%i' /proc/self/ns/pid)
other_machine=$(holder_text 00000000-1111-2222-3333-444444444444 4:1 4242 17 unsure)

zeros >"$work/plain/config.dat"
printf '%s' "$other_machine" >"$work/plain/config.dat.lock.holder"
touch -d '+1 hour' "$work/plain/config.dat.lock.holder"
run_writers 200 "$work"/plain/config.dat{,,,}
holder_case "local disk, another machine's holder file dated an hour ahead" "$work/plain" 15000 \
    "$work"/plain/config.dat{,,,}

zeros >"$work/plain/config.dat"
holder_text "$this_boot" "$this_pidns" 1 "$(start_of 1)" "" >"$work/plain/config.dat.lock.holder"
run_writers 200 "$work"/plain/config.dat{,,,}
holder_case "local disk, a holder file forged for a live process (pid 1)" "$work/plain" 15000 \
    "$work"/plain/config.dat{,,,}

# Writers of another account (nobody), in a folder of theirs, meet a holder file of root's that
# they cannot read.
mkdir -p "$work/nobody"
chown 65534:65534 "$work/nobody"
chmod 711 "$work"
on_exit chmod 700 "$work"
setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'zeros() { for _ in $(seq 15); do printf "0\r\n"; done; }; zeros >"$1"' - "$work/nobody/config.dat"
printf '%s' "$other_machine" >"$work/nobody/config.dat.lock.holder"
chmod 000 "$work/nobody/config.dat.lock.holder"
: >"$work/report"
: >"$work/errors"
rm -f "$work"/confirmed.*
writer_pids=()
for n in 0 1; do
    install -o 65534 -g 65534 -m 600 /dev/null "$work/confirmed.$n"
    setpriv --reuid=65534 --regid=65534 --clear-groups "$writer" "$work/nobody/config.dat" 200 \
        "$work/confirmed.$n" >>"$work/report" 2>>"$work/errors" &
    writer_pids+=($!)
done
holder_case "local disk, a holder file its writers cannot read" "$work/nobody" 15000 a b
chmod 700 "$work"

# A sandboxed copy (a PID namespace of its own) on the same disk, killed while it holds the
# lock: its holder file is a leftover at once, not watched for the 10 s lease (the bound is
# well under it, as a busy machine's writers wait a second or more behind one another).
zeros >"$work/plain/config.dat"
: >"$work/stop-request"
unshare --pid --fork sh -c '"$1" "$2" 100000 /dev/null "$3" & "$1" "$2" 100000 /dev/null "$3" & wait' - \
    "$writer" "$work/plain/config.dat" "$work/stop-request" 2>/dev/null &
sandbox=$!
sandboxed() { # the writers of the sandbox, by this namespace's ids
    local shell
    shell=$(cat "/proc/$sandbox/task/$sandbox/children" 2>/dev/null) || return 0
    [ -z "${shell%% *}" ] || ps -o pid= --ppid "${shell%% *}"
}
holder=""
for _ in $(seq 3000); do
    for pid in $(sandboxed); do stopped "$pid" && holder=$pid; done
    [ -z "$holder" ] || break
    sleep 0.01
done
if [ -z "$holder" ]; then
    fail "no sandboxed writer stopped holding the lock"
else
    grep -q "^pidns $this_pidns\$" "$work/plain/config.dat.lock.holder" &&
        fail "the sandboxed writer's holder file names this PID namespace"
fi
# shellcheck disable=SC2046 # one id per word
kill -KILL $(sandboxed) 2>/dev/null || true
wait "$sandbox" 2>/dev/null || true
rm -f "$work"/stop-request*
[ -e "$work/plain/config.dat.lock.holder" ] || fail "the sandboxed writer left no holder file"
zeros >"$work/plain/config.dat"
run_writers 200 "$work"/plain/config.dat{,,,}
holder_case "local disk, the holder file of a sandboxed copy killed holding the lock" "$work/plain" 5000 \
    "$work"/plain/config.dat{,,,}

# Two waiters, one on each sshfs mount, behind a dead holder of another machine.
zeros >"$work/shared/config.dat"
printf '%s' "$other_machine" >"$work/shared/config.dat.lock.holder"
run_writers 100 "$work/sftp1/config.dat" "$work/sftp2/config.dat"
holder_case "two sshfs mounts, two waiters behind a dead holder of another machine" "$work/shared" \
    15000 "$work/sftp1/config.dat" "$work/sftp2/config.dat"

# 6. 200,000 leftovers of killed writers: each write removes a bounded share after its lock.
mkdir -p "$work/leftovers"
zeros >"$work/leftovers/config.dat"
python3 -c '
import os, sys
folder = sys.argv[1]
for n in range(200000):
    os.close(os.open(os.path.join(folder, "config.dat.tmp.left%06d" % n), os.O_CREAT | os.O_WRONLY, 0o600))
' "$work/leftovers"
run_writers 200 "$work"/leftovers/config.dat{,}
wait_writers
report_case "local disk, 200,000 leftovers" "$work/leftovers/config.dat" 2 0 - 0
left=$(find "$work/leftovers" -name 'config.dat.tmp.*' | wc -l)
echo "leftovers: 200000 before, $left after 400 writes; medians $(sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p' "$work/report" | paste -sd' ') ms"
[ "$left" -lt 200000 ] && [ "$left" -ge $((200000 - 400 * 64)) ] || fail "the clean-up removed $((200000 - left))"

# A killed writer's leftover goes through a lock-forwarding mount as well.
zeros >"$work/plain/config.dat"
printf 'half a' >"$work/plain/config.dat.tmp.aB3dE9xY7zQ2"
run_writers 3 "$work/bind1/config.dat"
wait_writers
[ ! -e "$work/plain/config.dat.tmp.aB3dE9xY7zQ2" ] || fail "a leftover stayed through the bindfs mount"

# The write's own cost, lock included, on the local disk and on a FUSE mount.
if [ -x "$bench" ]; then
    for where in local fuse; do
        folder=$work/bench-$where
        [ "$where" = local ] && mkdir -p "$folder" || { mkdir -p "$work/plain/bench" && mount_bindfs "$work/plain/bench" "$folder"; }
        median=$(TMPDIR=$folder "$bench" --benchmark_filter=BM_WriteFinishedGame 2>/dev/null |
            awk '/_median/ {print $2 " " $3}')
        echo "end-of-game write on the $where disk: median $median"
    done
fi

finish "every confirmed game counted once on every path"
