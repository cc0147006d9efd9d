#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program answers its command line as GNU programs do, with no display to reach (so a
# window it tried to open would end it with another message): an option it does not take is
# one line on standard error naming it and --help, with status 2; --help and --version go to
# standard output in Spanish where the locale's language is Spanish, in English otherwise.
# Usage: command_line.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/checks.sh"

# Runs the program with the locale variables before "--" and the arguments after it.
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        -u LANG -u LANGUAGE "${settings[@]}" "$program" "$@" >"$work/out" 2>"$work/err") || status=$?
}

while read -r locale argument expected; do
    run "$locale" -- "$argument"
    [ "$status" -eq 2 ] || fail "$locale $argument: status $status, not 2"
    [ ! -s "$work/out" ] || fail "$locale $argument: output on stdout"
    [ "$(wc -l <"$work/err")" -eq 1 ] && grep -qF "'$argument'" "$work/err" &&
        grep -qF "'ovrinda --help'" "$work/err" && grep -q "^ovrinda: $expected" "$work/err" ||
        fail "$locale $argument: $(cat "$work/err")"
done <<'CASES'
LANG=C.UTF-8 -h unrecognized option
LANG=C.UTF-8 --bogus unrecognized option
LANG=C.UTF-8 --style unrecognized option
LANG=C.UTF-8 --help=x unrecognized option
LANG=C.UTF-8 numbers extra operand
LANG=es_ES.UTF-8 -h opción no reconocida
LC_ALL=es_AR.UTF-8 --bogus opción no reconocida
CASES

while read -r settings first_line; do
    # shellcheck disable=SC2086 # two words: the locale and the option
    run ${settings%%,*} -- "${settings##*,}"
    [ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "$settings: status $status, $(cat "$work/err")"
    [ "$(head -n 1 "$work/out")" = "$first_line" ] || fail "$settings: $(head -n 1 "$work/out")"
done <<'CASES'
LANG=C.UTF-8,--help Usage: ovrinda [--help | --version]
LANG=es_ES.UTF-8,--help Uso: ovrinda [--help | --version]
LANG=es_ES.UTF-8,--version ovrinda 3.1.0
CASES
run LANG=es_ES.UTF-8 -- --version
grep -q '^Licencia' "$work/out" || fail "--version is not in Spanish: $(cat "$work/out")"
run LANG=es_ES.UTF-8 LC_ALL=C -- --help
grep -q '^Usage' "$work/out" || fail "LC_ALL=C does not override LANG: $(head -n 1 "$work/out")"
run LANG=en_GB.UTF-8 LC_MESSAGES=es_ES.UTF-8 -- --help
grep -q '^Uso' "$work/out" || fail "LC_MESSAGES is not read: $(head -n 1 "$work/out")"
# Qt's own options start the game, which here finds no display.
run LANG=C.UTF-8 -- -platform xcb -reverse
[ "$status" -eq 1 ] && grep -q 'cannot open a window' "$work/err" ||
    fail "Qt's options were refused: status $status, $(cat "$work/err")"

finish "the command line answered as GNU programs do, in both languages"
