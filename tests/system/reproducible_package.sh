#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of one commit is the same bytes wherever and whenever it is built: the
# last commit is cloned twice, into folders of different names and depths, the second a few
# seconds after the first (other file times, another umask for the checkout and the build), and
# each clone builds the game alone and packs it as the README says. The two packages must be identical; where they are
# not, the files that differ are named.
set -euo pipefail
source "$OVRINDA_ROOT/scripts/packages.sh"
ovrinda_require_packages "${OVRINDA_BUILD_PACKAGES[@]}" git

source "$OVRINDA_ROOT/tests/support/checks.sh"
commit=$(git -C "$OVRINDA_ROOT" rev-parse HEAD)

# Clones the commit into $1 and makes its package there; prints the package's path.
build_package() {
    local clone=$1
    git clone -q --no-hardlinks "$OVRINDA_ROOT" "$clone"
    git -C "$clone" checkout -q "$commit"
    cmake -S "$clone" -B "$clone/build-deb" -G Ninja -DOVRINDA_BUILD_TESTS=OFF \
        -DOVRINDA_BUILD_BENCH=OFF >"$clone.log" 2>&1 &&
        cmake --build "$clone/build-deb" --parallel "$(nproc)" >>"$clone.log" 2>&1 &&
        (cd "$clone/build-deb" && umask 022 && cpack -G DEB >>"$clone.log" 2>&1) || {
        tail -30 "$clone.log" >&2
        return 1
    }
    echo "$clone/build-deb/ovrinda_3.1.0-1_amd64.deb"
}

first=$(umask 022 && build_package "$work/first") || { fail "the first build failed"; finish ""; }
sleep 2
second=$(umask 002 && build_package "$work/other/place/second-clone") ||
    { fail "the second build failed"; finish ""; }

[ "$(dpkg-deb -f "$first" Version)" = 3.1.0-1 ] || fail "version is $(dpkg-deb -f "$first" Version)"
ar t "$first" | grep -qx data.tar.xz || fail "the data is not xz-compressed: $(ar t "$first" | tr '\n' ' ')"
if ! cmp -s "$first" "$second"; then
    fail "two builds of $commit give different packages"
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
    for deb in "$first" "$second"; do
        mkdir -p "$deb.tree"
        dpkg-deb -R "$deb" "$deb.tree"
    done
    diff -rq "$first.tree" "$second.tree" >&2 || true
    # The same files, packed differently: the archive members and their listings.
    diff <(ar tv "$first") <(ar tv "$second") >&2 || true
    for deb in "$first" "$second"; do
        mkdir -p "$deb.members"
        (cd "$deb.members" && ar x "$deb")
    done
    for member in "$first.members"/*; do
        cmp -s "$member" "$second.members/${member##*/}" && continue
        echo "${member##*/} differs" >&2
        diff <(tar tvf "$member") <(tar tvf "$second.members/${member##*/}") >&2 || true
    done
fi
finish "two builds of $commit in two folders give the same package, $(stat -c %s "$first") bytes"
