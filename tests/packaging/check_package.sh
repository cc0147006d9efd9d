#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built game into a private folder, then builds the Debian package, and checks
# that both hold the program, the launcher pointing at the installed paths, the data and the
# desktop integration files, and that lintian finds no error and no warning in the package.
# Usage: check_package.sh BUILD_DIR CMAKE CPACK
source "$(dirname "$0")/../support/checks.sh"
build_dir=$1
cmake=$2
cpack=$3

source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt")

# Files every installation holds, relative to the prefix.
installed_files=(
    games/ovrinda
    libexec/ovrinda/ovrinda
    share/ovrinda/config.dat
    share/ovrinda/fondos/estrellas.bmp
    share/ovrinda/fondos/mundo.bmp
    share/applications/ovrinda.desktop
    share/metainfo/org.example.ovrinda.metainfo.xml
    share/man/man6/ovrinda.6.gz
    share/doc/ovrinda/copyright
    share/doc/ovrinda/changelog.Debian.gz
    share/icons/hicolor/scalable/apps/ovrinda.svg
)
for size in 16 22 24 32 48 64 128 256; do
    installed_files+=("share/icons/hicolor/${size}x${size}/apps/ovrinda.png")
done
if [ -d "$source_dir/data/help" ]; then
    while IFS= read -r file; do
        installed_files+=("share/ovrinda/help/${file#"$source_dir/data/help/"}")
    done < <(find "$source_dir/data/help" -type f)
fi

# Checks an installed tree: $1 the root, $2 the prefix.
check_tree() {
    local root=$1 prefix=$2 file
    for file in "${installed_files[@]}"; do
        [ -f "$root$prefix/$file" ] || fail "$prefix/$file is missing under $root"
    done
    # The command is a link to the program, relative, so it holds under any root and prefix.
    [ "$(readlink "$root$prefix/games/ovrinda")" = ../libexec/ovrinda/ovrinda ] ||
        fail "the command is not a link to the program: $(ls -l "$root$prefix/games/ovrinda")"
    [ -x "$root$prefix/libexec/ovrinda/ovrinda" ] || fail "the program is not executable"
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
    [ "$("$root$prefix/games/ovrinda" --version | head -n 1)" = "ovrinda $version" ] ||
        fail "the command's --version says '$("$root$prefix/games/ovrinda" --version)'"
    # Started by its command with nothing in the environment to name the data, the program
    # finds the data beside itself and seeds the player's data folder before it looks for a
    # display.
    local data_home
    data_home=$(mktemp -d "$work/data-home.XXXXXX")
    env -u DISPLAY -u WAYLAND_DISPLAY -u OVRINDA_SHARE_DIR XDG_DATA_HOME="$data_home" \
        XDG_RUNTIME_DIR="$work" "$root$prefix/games/ovrinda" >/dev/null 2>&1 || true
    cmp -s "$root$prefix/share/ovrinda/config.dat" "$data_home/ovrinda/config.dat" ||
        fail "the command did not seed the data folder from $prefix/share/ovrinda"
    cmp -s "$source_dir/data/config.dat" "$root$prefix/share/ovrinda/config.dat" ||
        fail "the installed config.dat differs from data/config.dat"
    gzip -dc "$root$prefix/share/man/man6/ovrinda.6.gz" | cmp -s - "$source_dir/packaging/ovrinda.6" ||
        fail "the installed man page differs from packaging/ovrinda.6"
}

# A plain install, as a distribution's build would do it, and one into another prefix.
for prefix in /usr /opt/games; do
    DESTDIR=$work/root "$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" ||
        { cat "$work/install.log" >&2; fail "install into $prefix failed"; continue; }
    check_tree "$work/root" "$prefix"
done
# The software centres' view of the installed tree: metainfo, desktop entry and icon agree.
appstreamcli validate-tree --no-net --no-color "$work/root/usr" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; fail "appstreamcli validate-tree rejects the installed tree"; }

# The Debian package.
"$cpack" -G DEB -B "$work/deb" --config "$build_dir/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
packages=("$work"/deb/ovrinda_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: no package built" >&2; exit 1; }
package=${packages[0]}

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = ovrinda ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
[ "$(field Maintainer)" = "Ovrinda developers <ovrinda@example.org>" ] ||
    fail "maintainer is '$(field Maintainer)'"
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks libqt6widgets6: $(field Depends)"
field Depends | grep -q 'fonts-liberation' || fail "Depends lacks fonts-liberation: $(field Depends)"
[ "$(field Version)" = 3.1.0-1 ] || fail "version is '$(field Version)', not 3.1.0-1"
ar t "$package" | grep -qx data.tar.xz || fail "the package's data is not compressed with xz"
dpkg-deb -I "$package" >/dev/null || fail "dpkg-deb -I cannot read the package"

dpkg-deb -c "$package" | awk '{ print $6 }' >"$work/contents"
for file in "${installed_files[@]}"; do
    grep -qx "\./usr/$file" "$work/contents" || fail "the package lacks /usr/$file"
done
grep -v '^\./usr/' "$work/contents" | grep -q . &&
    fail "the package installs outside /usr: $(grep -v '^\./usr/' "$work/contents" | head -3)"
# The launcher inside the package names /usr, whatever prefix the build was configured with.
mkdir "$work/unpacked"
dpkg-deb -x "$package" "$work/unpacked"
check_tree "$work/unpacked" /usr
changelog_version=$(gzip -dc "$work/unpacked/usr/share/doc/ovrinda/changelog.Debian.gz" |
    dpkg-parsechangelog -l - -S Version) || true
[ "$changelog_version" = "$(field Version)" ] ||
    fail "the changelog's last entry is $changelog_version, the package $(field Version)"

# Root or not, lintian says the same; its notice about root is not a finding.
if ! lintian --pedantic -I --fail-on error,warning "$package" >"$work/lintian.log" 2>&1; then
    grep -v '^running with root privileges' "$work/lintian.log" >&2
    fail "lintian reports errors or warnings"
fi

finish "install and Debian package hold the expected files"
