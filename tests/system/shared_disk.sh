#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several windows finishing games on one statistics file, by every way there is to reach it:
# two data folders sharing the file through a link, bindfs mounts beside the plain path (a
# FUSE file system, whose daemon gets the locks as a network file system's server does),
# writers stopped for seconds while they hold the lock, and a folder of 200,000 leftovers.
# Every game must be counted once and no write may fail. Ends with the write's benchmark on
# the local disk and on the FUSE mount.
set -euo pipefail
source "$OVRINDA_ROOT/scripts/packages.sh"
ovrinda_require_packages bindfs fuse3
writer=$OVRINDA_ROOT/build/tests/stats_writer
bench=$OVRINDA_ROOT/build/bench/stats_write_bench
[ -x "$writer" ] || { echo "build/ has no tests/stats_writer: run scripts/test first" >&2; exit 1; }
[ -c /dev/fuse ] || { echo "skipped: no /dev/fuse here for the bindfs mounts"; exit 0; }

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

zeros() { for _ in $(seq 15); do printf '0\r\n'; done; }

# Runs one writer per path given, $1 games each, and waits for them; their reports go to
# $work/report, their errors to $work/errors.
run_writers() {
    local games=$1 path
    shift
    : >"$work/report"
    : >"$work/errors"
    writer_pids=()
    for path in "$@"; do
        "$writer" "$path" "$games" >>"$work/report" 2>>"$work/errors" &
        writer_pids+=($!)
    done
}
wait_writers() {
    local pid
    for pid in "${writer_pids[@]}"; do wait "$pid" || true; done
}

# The file must hold every game: line 1 the games played, lines 2-4 their outcomes.
check_counted() { # $1 case, $2 the file, $3 the games played in all
    local played outcomes failed
    played=$(sed -n 1p "$2" | tr -d '\r')
    outcomes=$(sed -n 2,4p "$2" | tr -d '\r' | awk '{ sum += $1 } END { print sum }')
    failed=$(sed -n 's/.*failed=\([0-9]*\).*/\1/p' "$work/report" | awk '{ sum += $1 } END { print sum }')
    echo "$1: $3 games, the file counts $played played and $outcomes outcomes; failed writes: $failed"
    [ "$played" = "$3" ] && [ "$outcomes" = "$3" ] || fail "$1: games lost"
    [ "$failed" = 0 ] || fail "$1: writes failed: $(head -3 "$work/errors")"
}
longest_write() { sed -n 's/.*longest_ms=\([0-9.]*\).*/\1/p' "$work/report" | sort -g | tail -1; }

# 1. Two data folders, the second's config.dat a link to the first's: 8 writers, 4 on each.
mkdir -p "$work/linked/a" "$work/linked/b"
zeros >"$work/linked/a/config.dat"
ln -s ../a/config.dat "$work/linked/b/config.dat"
run_writers 500 "$work"/linked/{a,b,a,b,a,b,a,b}/config.dat
wait_writers
check_counted "a config.dat linked from a second data folder, 8 writers" "$work/linked/a/config.dat" 4000
[ -L "$work/linked/b/config.dat" ] || fail "the link was replaced by a file"

# 2. Two bindfs mounts of one folder beside its plain path: one writer through each mount,
# six on the plain path.
mkdir -p "$work/plain"
zeros >"$work/plain/config.dat"
mount_bindfs "$work/plain" "$work/mount1"
mount_bindfs "$work/plain" "$work/mount2"
run_writers 300 "$work/mount1/config.dat" "$work/mount2/config.dat" "$work"/plain/config.dat{,,,,,}
wait_writers
check_counted "2 bindfs mounts and the plain path, 8 writers" "$work/plain/config.dat" 2400

# For scale, what the same run shows when the mount keeps its locks to itself (bindfs without
# lock forwarding, as flock on any network file system): not checked, only reported.
mkdir -p "$work/unforwarded"
zeros >"$work/unforwarded/config.dat"
mkdir -p "$work/mount-local"
bindfs "$work/unforwarded" "$work/mount-local"
on_exit unmount "$work/mount-local"
run_writers 300 "$work/mount-local/config.dat" "$work"/unforwarded/config.dat{,,}
wait_writers
echo "for scale, a mount without lock forwarding: 1200 games, the file counts" \
    "$(sed -n 1p "$work/unforwarded/config.dat" | tr -d '\r') played;" \
    "failed writes: $(sed -n 's/.*failed=\([0-9]*\).*/\1/p' "$work/report" | awk '{ sum += $1 } END { print sum }')"

# 3. Writers stopped for 4 s (longer than the 3 s the lock was once waited for) at an instant
# they hold the lock, one through a mount among them, and one stopped for 20 s outside it.
holds_lock() { # $1 pid, $2 inode of the lock file
    grep -qs "^lock:.*OFDLCK.*WRITE.*:$2 " /proc/"$1"/fdinfo/* 2>/dev/null
}
zeros >"$work/plain/config.dat"
inode=$(stat -c %i "$work/plain/config.dat.lock")
run_writers 1000 "$work/mount1/config.dat" "$work"/plain/config.dat{,,,,,,}
plain_writers=("${writer_pids[@]:1}")
# One writer is stopped for 20 s at an instant it holds no lock, while the others are stopped
# in turn below.
long_stopped=${plain_writers[0]}
plain_writers=("${plain_writers[@]:1}")
echo 0 >"$work/long_stops"
(
    for _ in $(seq 1000); do
        kill -STOP "$long_stopped" 2>/dev/null || break
        if ! holds_lock "$long_stopped" "$inode"; then
            sleep 20
            kill -CONT "$long_stopped"
            echo 1 >"$work/long_stops"
            break
        fi
        kill -CONT "$long_stopped"
    done
) &
long_stopper=$!
stops=0 tries=0
while [ "$stops" -lt 5 ] && [ "$tries" -lt 20000 ]; do
    tries=$((tries + 1))
    pid=${plain_writers[$((RANDOM % ${#plain_writers[@]}))]}
    kill -STOP "$pid" 2>/dev/null || continue
    if holds_lock "$pid" "$inode"; then
        sleep 4
        stops=$((stops + 1))
        kill -CONT "$pid"
        # The writers go on meanwhile: the next stop is another one, not this one prolonged.
        sleep 1
    else
        kill -CONT "$pid"
    fi
done
wait "$long_stopper"
wait_writers
echo "stopped $stops writers for 4 s each while they held the lock, $(cat "$work/long_stops") for 20 s outside it"
[ "$(cat "$work/long_stops")" -eq 1 ] || fail "no writer was stopped for 20 s"
[ "$stops" -eq 5 ] || fail "caught only $stops writers holding the lock"
check_counted "8 writers (1 through a mount), 5 stops of 4 s" "$work/plain/config.dat" 8000
echo "the longest write of each writer, waits for the stopped ones and its own stops included (ms):" \
    "$(sed -n 's/.*longest_ms=\([0-9.]*\).*/\1/p' "$work/report" | paste -sd' ')"
leftover=$(find "$work/plain" -name 'config.dat.tmp.*' | wc -l)
[ "$leftover" -eq 0 ] || fail "$leftover temporaries left"

# 4. 200,000 leftovers of killed writers: each write removes a bounded share after its lock.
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
check_counted "2 writers among 200,000 leftovers" "$work/leftovers/config.dat" 400
left=$(find "$work/leftovers" -name 'config.dat.tmp.*' | wc -l)
echo "leftovers: 200000 before, $left after 400 writes; medians $(sed -n 's/.*median_ms=\([0-9.]*\).*/\1/p' "$work/report" | paste -sd' ') ms, longest $(longest_write) ms"
[ "$left" -lt 200000 ] && [ "$left" -ge $((200000 - 400 * 64)) ] || fail "the clean-up removed $((200000 - left))"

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

finish "every game counted once on every path"
