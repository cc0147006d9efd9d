#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every build option the README documents builds. Each of the sixteen on/off combinations of
# OVRINDA_BUILD_TESTS, _BENCH, _UI and OVRINDA_HARDENING configures; the builds that compile
# something the default build (build/ of scripts/test) does not are made in full:
#   - no tests: the game and the benchmarks, which then take the in-memory program alone;
#   - no Qt program: the libraries' tests and the benchmarks, whose tests also run;
#   - only the game, without hardening, with the launcher in bin/: installed, then removed
#     again by its install_manifest.txt and install_folders.txt as the README says, which
#     leaves the folders that were there before and no other.
# And scripts/test's configure step applies its own options to a folder another command made.
set -euo pipefail
source "$OVRINDA_ROOT/scripts/packages.sh"
ovrinda_require_packages "${OVRINDA_BUILD_PACKAGES[@]}"

source "$OVRINDA_ROOT/tests/support/checks.sh"
jobs=$(nproc)

# Configures $1 with the options after it; prints the log on failure.
configure() {
    local dir=$1
    shift
    cmake -S "$OVRINDA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" \
        >"$work/configure.log" 2>&1 || {
        cat "$work/configure.log" >&2
        return 1
    }
}

# Configures and builds folder $1 with the options after it, timing the build.
build() {
    local name=$1
    shift
    local start=$SECONDS
    configure "$work/$name" "$@" || { fail "$name: configure failed"; return 1; }
    cmake --build "$work/$name" --parallel "$jobs" >"$work/$name.log" 2>&1 || {
        tail -30 "$work/$name.log" >&2
        fail "$name: build failed"
        return 1
    }
    echo "$name: built in $((SECONDS - start)) s"
}

# The sixteen combinations, configured in one folder in turn.
start=$SECONDS
for tests in ON OFF; do
    for bench in ON OFF; do
        for ui in ON OFF; do
            for hardening in ON OFF; do
                configure "$work/matrix" -DOVRINDA_BUILD_TESTS=$tests -DOVRINDA_BUILD_BENCH=$bench \
                    -DOVRINDA_BUILD_UI=$ui -DOVRINDA_HARDENING=$hardening ||
                    fail "tests=$tests bench=$bench ui=$ui hardening=$hardening does not configure"
            done
        done
    done
done
echo "16 combinations configured in $((SECONDS - start)) s"

if build no-tests -DOVRINDA_BUILD_TESTS=OFF; then
    [ -x "$work/no-tests/ovrinda" ] || fail "no-tests: no program"
    "$work/no-tests/bench/game_handlers_bench" --benchmark_filter=BM_DrawSecret/4 \
        --benchmark_min_time=0.01 >/dev/null 2>&1 || fail "no-tests: a benchmark does not run"
fi

if build no-ui -DOVRINDA_BUILD_UI=OFF "-DOVRINDA_TEST_CODE_FLAGS=-O0 -g1"; then
    [ ! -e "$work/no-ui/ovrinda" ] || fail "no-ui: the Qt program was built"
    (cd "$work/no-ui" && ctest --parallel "$jobs" -E '^reliability/' >"$work/no-ui-tests.log" 2>&1) ||
        { tail -30 "$work/no-ui-tests.log" >&2; fail "no-ui: tests fail"; }
fi

if build game-only -DOVRINDA_BUILD_TESTS=OFF -DOVRINDA_BUILD_BENCH=OFF -DOVRINDA_HARDENING=OFF \
    -DOVRINDA_GAMES_SUBDIR=bin -DCMAKE_INSTALL_PREFIX=/usr/local; then
    root=$work/root
    # Folders other packages share, there before the install: they must stay.
    mkdir -p "$root/usr/local/share/applications" "$root/usr/local/bin"
    DESTDIR=$root cmake --install "$work/game-only" >/dev/null || fail "game-only: install failed"
    [ -x "$root/usr/local/bin/ovrinda" ] || fail "game-only: no launcher in bin/"
    [ ! -e "$root/usr/local/games" ] || fail "game-only: a games/ folder was made"
    readelf -d "$root/usr/local/libexec/ovrinda/ovrinda" | grep -q BIND_NOW &&
        fail "game-only: the program is hardened"
    # The lists name the files and folders under the prefix, without DESTDIR.
    sed "s|^|$root|" "$work/game-only/install_manifest.txt" | xargs -d '\n' rm ||
        fail "game-only: removal failed"
    sed "s|^|$root|" "$work/game-only/install_folders.txt" | xargs -r -d '\n' rmdir ||
        fail "game-only: removing the folders failed"
    left=$(cd "$root" && find . -mindepth 1 | sort | tr '\n' ' ')
    [ "$left" = "./usr ./usr/local ./usr/local/bin ./usr/local/share ./usr/local/share/applications " ] ||
        fail "game-only: removal left or took other folders than those there before: $left"
fi

# scripts/run configures build/ without options, then scripts/test asks for its own: the
# second must apply them, and a third call with the same options must not configure again.
folder=$work/commands
ovrinda_configure "$folder" >/dev/null
ovrinda_configure "$folder" "-DOVRINDA_TEST_CODE_FLAGS=-O0 -g1" >/dev/null
grep -qx 'OVRINDA_TEST_CODE_FLAGS:STRING=-O0 -g1' "$folder/CMakeCache.txt" ||
    fail "scripts/test's flags are not applied to a folder scripts/run made"
again=$(ovrinda_configure "$folder" "-DOVRINDA_TEST_CODE_FLAGS=-O0 -g1")
[ -z "$again" ] || fail "the same options configure again: $again"
again=$(ovrinda_configure "$folder")
[ -z "$again" ] || fail "scripts/run configures again after scripts/test: $again"

finish "every build option builds"
