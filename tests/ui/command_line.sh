#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program answers its command line as GNU programs do, with no display to reach (so a
# window it tried to open would end it with another message): an option it does not take, or
# an operand (also after "--", which ends the options), is one line on standard error naming
# it and --help, with status 2; --help and --version, or a prefix naming one alone, go to
# standard output in Spanish where the locale's language is Spanish, in English otherwise; an
# answer that cannot be written is a "write error" with status 1. Qt's own options are taken
# as Qt 6.4 takes them: "-reverse=1" is none of them.
# Usage: command_line.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/checks.sh"

# Runs the program with the locale variables before "--" and the arguments after it, its
# standard output into $out (the file out unless told otherwise).
run() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        -u LANG -u LANGUAGE "${settings[@]}" "$program" "$@" >"${out:-$work/out}" 2>"$work/err") || status=$?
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
LANG=C.UTF-8 -reverse=1 unrecognized option
LANG=C.UTF-8 --reverse=1 unrecognized option
LANG=C.UTF-8 -platform=xcb unrecognized option
LANG=C.UTF-8 --re unrecognized option
LANG=C.UTF-8 --hel=x unrecognized option
LANG=C.UTF-8 - extra operand
LANG=es_ES.UTF-8 -h opción no reconocida
LANG=es -h opción no reconocida
LC_ALL=es_AR.UTF-8 --bogus opción no reconocida
CASES
# After "--" the first argument is an operand, whatever it looks like.
for argument in word --help -reverse; do
    run LANG=C.UTF-8 -- -- "$argument"
    [ "$status" -eq 2 ] && [ "$(cat "$work/err")" = "ovrinda: extra operand '$argument'; try 'ovrinda --help'" ] ||
        fail "-- $argument: status $status, $(cat "$work/err")"
done

while read -r settings first_line; do
    # shellcheck disable=SC2086 # two words: the locale and the option
    run ${settings%%,*} -- "${settings##*,}"
    [ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "$settings: status $status, $(cat "$work/err")"
    [ "$(head -n 1 "$work/out")" = "$first_line" ] || fail "$settings: $(head -n 1 "$work/out")"
done <<'CASES'
LANG=C.UTF-8,--help Usage: ovrinda [--help | --version]
LANG=C.UTF-8,--hel Usage: ovrinda [--help | --version]
LANG=C.UTF-8,--h Usage: ovrinda [--help | --version]
LANG=C.UTF-8,--vers ovrinda 3.1.0
LANG=es_ES.UTF-8,--help Uso: ovrinda [--help | --version]
LANG=es,--help Uso: ovrinda [--help | --version]
LANG=es_ES.UTF-8,--version ovrinda 3.1.0
CASES
run LC_ALL= LANG=es_ES.UTF-8 -- --help
grep -q '^Uso' "$work/out" || fail "an empty LC_ALL hides LANG: $(head -n 1 "$work/out")"
# An answer that does not reach its reader is a failure, said in the answer's language.
while read -r locale said; do
    out=/dev/full run "$locale" -- --help
    [ "$status" -eq 1 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^ovrinda: $said: " "$work/err" ||
        fail "$locale --help >/dev/full: status $status, $(cat "$work/err")"
done <<'CASES'
LANG=C.UTF-8 write error
LANG=es_ES.UTF-8 error de escritura
CASES
run LANG=es_ES.UTF-8 -- --version
grep -q '^Licencia' "$work/out" || fail "--version is not in Spanish: $(cat "$work/out")"
run LANG=es_ES.UTF-8 LC_ALL=C -- --help
grep -q '^Usage' "$work/out" || fail "LC_ALL=C does not override LANG: $(head -n 1 "$work/out")"
run LANG=en_GB.UTF-8 LC_MESSAGES=es_ES.UTF-8 -- --help
grep -q '^Uso' "$work/out" || fail "LC_MESSAGES is not read: $(head -n 1 "$work/out")"
# Qt's own options, and "--" with nothing after it, start the game, which here finds no display.
for arguments in "-platform xcb -reverse" "-style=fusion --widgetcount" "--"; do
    # shellcheck disable=SC2086 # the arguments, split
    run LANG=C.UTF-8 -- $arguments
    [ "$status" -eq 1 ] && grep -q 'cannot open a window' "$work/err" ||
        fail "$arguments did not start the game: status $status, $(cat "$work/err")"
done

finish "the command line answered as GNU programs do, in both languages"
