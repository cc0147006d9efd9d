# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts: installs the Debian packages a command needs when they are missing.
# As root it runs apt-get itself; any other user is shown the line to run.

ovrinda_require_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 update -qq &&
            DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 install -y -qq \
                --no-install-recommends "${missing[@]}"
    else
        echo "These packages are missing. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
}

# What building and testing the game needs.
OVRINDA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
    googletest libbenchmark-dev fonts-liberation libfontconfig-dev
    # the compiler cache, which the builds use where it is installed
    ccache
    # the windows under another font than the layout's
    fonts-dejavu-core
    # the checks of the pictures, desktop files, man page and Debian package
    python3 librsvg2-bin desktop-file-utils appstream groff-base dpkg-dev file lintian
    # the windows on a real desktop: an X server, a window manager, X's own readings and keys,
    # and the X library the desktop test sends its own requests with
    xvfb openbox x11-utils xdotool libxcb1-dev
    # Qt's own buttons in another language
    qt6-translations-l10n)

# The compiler launcher of the scripts' builds: the compiler cache (ccache) where it is
# installed and the user's own cache folder (ccache's default, under ~/.cache) can be written,
# so that root's cache and a normal user's never meet; nothing otherwise. Paths under the
# clone are hashed as relative ones (the build folders' paths are mapped out of the debug
# information), so that a fresh clone finds what another one compiled, and the precompiled
# headers are cached too.
ovrinda_compiler_launcher() {
    local ccache folder
    ccache=$(command -v ccache) || return 0
    folder=$(ccache --get-config cache_dir 2>/dev/null) || return 0
    mkdir -p "$folder" 2>/dev/null && [ -w "$folder" ] || return 0
    printf '%s' "env;CCACHE_BASEDIR=$OVRINDA_ROOT;CCACHE_SLOPPINESS=pch_defines,time_macros;$ccache"
}

# Configures build_dir with the given -DNAME=VALUE options whenever the folder has no cache yet
# or its cache holds other values for them, so a command never builds with another command's
# options; options it is not given keep their cached values.
ovrinda_configure() {
    local build_dir=$1
    shift
    local wanted=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
        "-DCMAKE_CXX_COMPILER_LAUNCHER=$(ovrinda_compiler_launcher)" "$@")
    local cache=$build_dir/CMakeCache.txt
    if [ ! -f "$cache" ]; then
        cmake -S "$OVRINDA_ROOT" -B "$build_dir" -G Ninja "${wanted[@]}"
    elif ! ovrinda_cache_holds "$cache" "${wanted[@]}"; then
        cmake -S "$OVRINDA_ROOT" -B "$build_dir" "${wanted[@]}"
    fi
}

# Whether the cache file holds every -DNAME=VALUE (or -DNAME:TYPE=VALUE) option given.
ovrinda_cache_holds() {
    local cache=$1
    shift
    local option name value line
    for option in "$@"; do
        option=${option#-D}
        name=${option%%=*}
        name=${name%%:*}
        value=${option#*=}
        line=$(grep -m1 "^$name:" "$cache") || return 1
        [ "${line#*=}" = "$value" ] || return 1
    done
}
