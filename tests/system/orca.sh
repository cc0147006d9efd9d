#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A blind player's games, heard through Debian's screen reader: Orca reads the real window
# under Xvfb and openbox, its speech goes to speech-dispatcher's silent module, and every
# speech of its debug log is read back, flat review and Say All included. The games are
# played by keys only (xdotool), and after each key the test waits for what the step must
# hear and checks what was said: the secret taken, each attempt and its score, the remaining
# counts, the computer's guess to score by hand, a refused number, the reveal right and
# wrong, the notebooks in flat review, the statistics (walked count by count, and in flat
# review), About (in flat review, first shown after a language switch), the help (line by
# line, its picture, its links followed, its headings, its key table row by row, Say All)
# and the menu's choices, in Spanish and English, with 4 and 6 digits. It prints the
# transcript and its time.
set -euo pipefail
OVRINDA_ROOT=${OVRINDA_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
export OVRINDA_ROOT

if [ -z "${OVRINDA_ORCA_SESSION:-}" ]; then
    source "$OVRINDA_ROOT/scripts/packages.sh"
    ovrinda_require_packages orca speech-dispatcher at-spi2-core dbus-daemon xvfb openbox xdotool \
        python3 bsdutils procps passwd util-linux
    program="$OVRINDA_ROOT/build/ovrinda"
    [ -x "$program" ] || { echo "no $program: run scripts/test first" >&2; exit 1; }
    source "$OVRINDA_ROOT/tests/support/checks.sh"
    if [ "$(id -u)" -eq 0 ]; then
        # The reader and the game run as a user made for this run alone: another Orca on the
        # machine neither stops this one nor hears its game.
        listener=ovrorca$$
        useradd --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$listener"
        # Whatever the user still runs stops before the user goes.
        on_exit sh -c 'pkill -KILL -u "$1"; sleep 0.2; userdel "$1"' sh "$listener"
        chmod 711 "$work"
        as_listener=(setpriv --reuid="$listener" --regid="$listener" --init-groups --)
        path=/usr/local/bin:/usr/bin:/bin
        "${as_listener[@]}" test -x "$program" -a -r "$OVRINDA_ROOT/data/config.dat" || {
            echo "user $listener cannot run $program or read its data" >&2
            exit 1
        }
    else
        # Orca refuses to start beside another Orca of the same user.
        if pgrep -u "$(id -u)" -x orca >/dev/null; then
            echo "another Orca of this user is running; not started" >&2
            exit 1
        fi
        as_listener=()
        path=$PATH
    fi
    # A home, a runtime folder and a session bus of the test's own, given to the buses before
    # they start, so the accessibility bus and what it leaves behind are the test's too.
    session=$work/session
    mkdir -m 700 "$session"
    [ -z "${listener:-}" ] || chown "$listener:" "$session"
    "${as_listener[@]}" mkdir -p "$session/home" "$session/config/speech-dispatcher" \
        "$session/data" "$session/cache" "$session/speechd-log"
    "${as_listener[@]}" mkdir -m 700 "$session/runtime"
    # No sound device: the dummy module takes the speech, or speaking would block Orca.
    printf '%s\n' 'AddModule "dummy" "sd_dummy" ""' 'DefaultModule dummy' \
        "LogDir \"$session/speechd-log\"" |
        "${as_listener[@]}" sh -c 'cat >"$1"' sh "$session/config/speech-dispatcher/speechd.conf"
    status=0
    # The buses' own chatter about starting their services is left out.
    "${as_listener[@]}" env -i PATH="$path" OVRINDA_ROOT="$OVRINDA_ROOT" OVRINDA_ORCA_SESSION=1 \
        HOME="$session/home" XDG_CONFIG_HOME="$session/config" XDG_DATA_HOME="$session/data" \
        XDG_CACHE_HOME="$session/cache" XDG_RUNTIME_DIR="$session/runtime" \
        TMPDIR="$session" LANG=C.UTF-8 LC_ALL=C.UTF-8 dbus-run-session -- bash "$0" "$@" \
        2> >(grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon' >&2) || status=$?
    exit "$status"
fi

# Inside the session of its own. Orca runs under script(1), and the clean-up at the end stops
# a program's children before the program: Orca, then script.
source "$OVRINDA_ROOT/tests/support/checks.sh"
mkdir -p "$work/orca" "$work/game"

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r display <&3
export DISPLAY=:$display
openbox >/dev/null 2>&1 &
pids+=($!)
# Xvfb starts with Num Lock on, and the keypad's keys would reach Orca as digits: off, so
# they are flat review's.
xdotool key Num_Lock

# A terminal is not block-buffered as a debug file is: script(1) writes each line at once.
script -q -f -c "orca -u '$work/orca' --debug-file /dev/tty" "$work/orca.log" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    grep -aq "SPEECH OUTPUT: 'Screen reader on." "$work/orca.log" 2>/dev/null && break
    sleep 0.1
done

cp -r "$OVRINDA_ROOT/data/." "$work/game/"
(cd "$work/game" && exec "$OVRINDA_ROOT/build/ovrinda") >"$work/game.log" 2>&1 &
pids+=($!)

start=$SECONDS
python3 - "$work/orca.log" <<'EOF'
import itertools, re, subprocess, sys, time

LOG = sys.argv[1]
# Each entry of the log starts with its time; an entry over several lines goes on in lines
# indented by 18 blanks. Speech is "SPEECH OUTPUT: '<text>'" and the voice (a dict, a list of
# one in flat review, after " voice=<name>" for another voice than the default); a key's
# echo has a blank before the voice. Say All goes to the speech server alone: its parts are
# logged as "SAY ALL: [<role> | <name>] '<text>' (<start>-<end>, current: <offset>)".
ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ", re.M)
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'( ?)(?:voice=\S+)?\[?\{", re.S)
SAY_ALL = re.compile(r"\w+ SAY ALL: \[[^]]*\] '(.*)' \(\d+-\d+, current: \d+\)", re.S)
transcript = []
failures = []
offset = 0
pending = ""  # the last entry read, which may go on
pending_since = 0.0


def spoken(entry):
    """What an entry says, or None for an echo or anything else."""
    m = SPOKEN.match(entry)
    if m:
        return None if m.group(2) else m.group(1)
    m = SAY_ALL.match(entry)
    return m.group(1) if m else None


def utterances():
    """New speech since the last call, key echoes left out."""
    global offset, pending, pending_since
    with open(LOG, "rb") as log:
        log.seek(offset)
        data = log.read()
    end = data.rfind(b"\n") + 1
    offset += end
    text = data[:end].decode("utf-8", "replace").replace("\r\n", "\n")
    now = time.time()
    if text:
        pending += text
        pending_since = now
    starts = [m.start() for m in ENTRY.finditer(pending)]
    # The last entry is taken once the log has been still for a moment: it may go on.
    last = len(pending) if now - pending_since > 0.3 else (starts[-1] if starts else 0)
    said = []
    for begin, stop in zip(starts, starts[1:] + [len(pending)]):
        if begin >= last:
            break
        entry = pending[begin:stop].rstrip("\n")
        entry = ENTRY.sub("", entry, count=1).replace("\n" + " " * 18, "\n")
        s = spoken(entry)
        if s is not None:
            said.append(s)
    pending = pending[last:]
    return said


def press(keys, label=None, settle=1.0, timeout=12, wanted=()):
    """Sends keys and returns what was said after them: once every pattern of `wanted` has
    been said and the reader has then gone quiet for `settle` seconds; where nothing is said,
    after `timeout` seconds."""
    utterances()
    for key in keys:
        if len(key) == 1:
            subprocess.run(["xdotool", "type", "--delay", "60", key], check=True)
        else:
            subprocess.run(["xdotool", "key", key], check=True)
    said, quiet_since, deadline = [], time.time(), time.time() + timeout
    while time.time() < deadline:
        new = utterances()
        if new:
            said += new
            quiet_since = time.time()
        heard_all = all(any(re.fullmatch(p, s) for s in said) for p in wanted)
        if said and heard_all and time.time() - quiet_since > settle:
            break
        time.sleep(0.05)
    transcript.append((label or " ".join(keys), said))
    return said


def expect(said, *patterns, maybe=()):
    """Each pattern (a regular expression) must match an utterance, and every utterance must
    match a pattern or one of `maybe`, what Orca says on some runs only; returns the matches."""
    found = []
    for pattern in patterns:
        match = next((m for m in (re.fullmatch(pattern, s) for s in said) if m), None)
        if not match:
            failures.append(f"{transcript[-1][0]!r}: nothing said like {pattern!r} in {said!r}")
        found.append(match)
    for s in said:
        if not any(re.fullmatch(p, s) for p in (*patterns, *maybe)):
            failures.append(f"{transcript[-1][0]!r}: said without being expected: {s!r}")
    return found


def step(keys, label, *patterns, maybe=(), **options):
    """Sends keys, waits for the patterns to be said, and checks what was said as `expect`."""
    return expect(press(keys, label, wanted=patterns, **options), *patterns, maybe=maybe)


FRAME = r"Ovrinda v 3\.1 frame\."
UNSELECTED = r"Text unselected\."  # a selected field left


def score(x, y):
    muertos = sum(a == b for a, b in zip(x, y))
    return muertos, len(set(x) & set(y)) - muertos


def numbers(n, digits):
    return ["".join(p) for p in itertools.permutations(digits, n)]


def remaining(rows, n):
    """The remaining-combinations count: numbers of distinct digits 0-9 that fit every row."""
    return sum(all(score(g, c) == s for g, s in rows) for c in numbers(n, "0123456789"))


TEXTS = {
    "es": dict(trial="Intento", mine="Mi intento", dead=("muerto", "muertos"),
               wounds=("herido", "heridos"), remaining="Número de combinaciones restantes: ",
               field=r"¿Cual es mi número\? text\.", reveal=r"¿Cual es tu número\? text\.",
               enter=r"Introducir push button\.", calculate=r"Calcular push button\.",
               deaths=r"Nº de muertos: text\.", wounded=r"Nº de heridos: text\.",
               question=r"¿Es este tu número\?", secret=r"Introduce tu número secreto: text\.",
               accepted="Número secreto introducido: ", won=r"Tu ganas\. A ver si me das la revancha\.",
               lost=r"Has perdido\. Mi número era el \d+\.", draw=r"Hemos empatado\.",
               differ=r"Los números deben ser distintos\.", quit=r"Has abandonado la partida\.",
               rejected=r"Ese no puede ser tu número\..*", correct="Puedes corregir los muertos y heridos de mi intento ",
               manual_on=r'Modo "comparación automática" desactivado\.',
               auto_on=r'Modo "comparación automática" activado\.'),
    "en": dict(trial="Trial", mine="My trial", dead=("death", "deaths"), wounds=("wound", "wounds"),
               remaining="Remaining combinations number: ", field=r"Which is my number\? text\.",
               reveal=r"Which is your number\? text\.", enter=r"Enter push button\.",
               calculate=r"Calculate push button\.", deaths=r"Nº of deaths: text\.",
               wounded=r"Nº of wounds: text\.", question=r"Is this your number\?",
               secret=r"Enter your secret number: text\.", accepted="Secret number entered: ",
               won=r"You win\. Do you dare again\?\.", lost=r"[Yy]ou lost\. My number was \d+\.",
               draw=r"We draw\.?", differ=r"The numbers must be different\.", quit=r"You quit the game\.",
               rejected=r"Wrong number\..*", correct="You can correct the deaths and wounds of my trial ",
               manual_on=r"Authomatically compared mode disabled\.",
               auto_on=r"Authomatically compared mode enabled\."),
}


def counted(t, m, h):
    return (f"{m} {t['dead'][m != 1]}, {h} {t['wounds'][h != 1]}")


def row_said(t, mine, turn, number, m, h, count, prompt=False):
    said = f"notification {t['mine' if mine else 'trial']} {turn}: {number}, {counted(t, m, h)}"
    if count is not None:
        said += f". {t['remaining']}{count}"
    said = re.escape(said + ".")
    # The field that waits for the next attempt is said after the news.
    return said + " " + prompt_of(t["field"]) if prompt else said


def prompt_of(field):
    """A field's name as the news ends with it, from the pattern of its focus."""
    return field.removesuffix(r" text\.")


def box(keys, label, text, after=(), maybe_after=(), maybe_before=()):
    """A message box: spoken as an alert, closed with Enter; then `after` is said."""
    step(keys, label, r"alert ovrinda\.", text, r"OK push button\.", maybe=maybe_before)
    said = press(["Return"], "Enter (OK)", wanted=after)
    expect(said, *after, maybe=(FRAME, *maybe_after))
    return said


def back_into(field, number, label):
    """Shift+Tab into a filled field: its name, then its whole text, selected; Orca may say
    the selection as it is made, before the field."""
    step(["shift+Tab"], label, field, re.escape(f"{number} selected."),
           maybe=(re.escape(number), "selected"))


def play(language, n, automatic, reveal_right=True):
    t = TEXTS[language]
    print(f"== {language}, {n} digits, {'automatic' if automatic else 'manual'} scoring", flush=True)
    mine = "".join("0123456789"[k] for k in (1, 0, 3, 2, 5, 4)[:n])  # the player's secret
    candidates = numbers(n, "012345678")  # the computer's secret has digits 0 to 8
    own_secrets = numbers(n, "0123456789")  # manual scoring: what the player may still reveal
    player_rows, pc_rows = [], []
    rows = (player_rows, pc_rows)
    waiting = "notification " + prompt_of(t["field"])  # the news of a field emptied as it is focused
    if automatic:
        step(["F1"], "F1 (New game)", r"Ovrinda dialog\.", t["secret"])
        step(list(mine) + ["Return"], f"{mine} Enter (secret)",
             re.escape(f"notification {t['accepted']}{mine}.") + " " + prompt_of(t["field"]),
             maybe=(FRAME, t["field"]))
    else:
        step(["F1"], "F1 (New game)", waiting, maybe=(t["field"],))
    # A number with a repeated digit is refused and typed again; the field is said, and Where
    # Am I finds it.
    box(list("11" + "23456"[: n - 2]) + ["Return"], "a repeated digit, Enter", t["differ"],
        after=(waiting,), maybe_after=(t["field"],), maybe_before=(t["enter"],))
    step(["KP_Enter"], "Where Am I", t["field"], maybe=(FRAME,))
    for turn in itertools.count(1):
        guess = candidates[0]
        if turn == 1 and automatic:
            # Alt with the letter of the disabled button types nothing into the field. (With
            # manual scoring two buttons share the letter, and Qt hands the key to the menu bar.)
            # On a busy machine Qt may take the Alt alone to the menu bar, which Orca names:
            # Esc leaves it, as a player would, and the field has the focus again.
            step(list(guess[:-1]) + ["alt+i" if language == "es" else "alt+e"],
                 f"{guess[:-1]} Alt+letter", maybe=(r"Men[uú]\.",))
            if any(re.fullmatch(r"Men[uú]\.", s) for s in transcript[-1][1]):
                step(["Escape"], "Esc (the menu bar left)", t["field"],
                     maybe=(FRAME, re.escape(guess[:-1] + ".")))
            step([guess[-1]], guess[-1], t["enter"])
            back_into(t["field"], guess, "Shift+Tab (the attempt)")
            step(["Tab"], "Tab", t["enter"], maybe=(UNSELECTED,))
        else:
            step(list(guess), guess, t["enter"])
        said = press(["Return"], "Enter", wanted=(t["calculate"], rf"notification {t['trial']} {turn}: .*"))
        m = re.search(rf"notification {t['trial']} {turn}: {guess}, (\d) \w+, (\d) \w+\.", " | ".join(said))
        if not m:
            failures.append(f"turn {turn}: the player's row was not said: {said!r}")
            return
        got = (int(m.group(1)), int(m.group(2)))
        player_rows.append((guess, got))
        candidates = [c for c in candidates if score(guess, c) == got]
        count = None if got[0] == n else remaining(player_rows, n)
        expect(said, t["calculate"], row_said(t, False, turn, guess, *got, count))
        # The computer's attempt, or the box of the game's end, whose button is said last.
        attempt_said = rf"notification {t['mine']} {turn}: .*"
        said = press(["Return"], "Enter (Calculate)",
                     wanted=(rf"(OK push button\.|{attempt_said})",) if automatic
                     else (t["deaths"], attempt_said))
        if automatic:
            ends = any(re.fullmatch(r"alert ovrinda\.", s) for s in said)
            if ends:
                expect(said, r"alert ovrinda\.", f"({t['won']}|{t['lost']}|{t['draw']})", r"OK push button\.")
                said = press(["Return"], "Enter (OK)", wanted=(rf"notification {t['mine']} {turn}: .*",))
            attempt_match = re.search(rf"notification {t['mine']} {turn}: (\d+),", " | ".join(said))
            if not attempt_match:
                failures.append(f"turn {turn}: the computer's attempt was not said: {said!r}")
                return rows
            attempt = attempt_match.group(1)
            s = score(attempt, mine)
            pc_rows.append((attempt, s))
            count = None if s[0] == n else remaining(pc_rows, n)
            expect(said, row_said(t, True, turn, attempt, *s, count, prompt=not ends),
                   maybe=(FRAME, t["field"]))
            if ends:
                return rows
            continue
        m = expect(said, t["deaths"], rf"notification {t['mine']} {turn}: (\d+)\. {t['question']}")[1]
        if not m:
            return rows
        attempt = m.group(1)
        # Scored so that some number the player could still reveal fits, never found.
        groups = {}
        for secret in own_secrets:
            groups.setdefault(score(attempt, secret), []).append(secret)
        misses = [s for s in groups if s[0] != n]
        if not misses:
            # The computer's attempt is the one number the scores leave: it has found it,
            # and the game ends with the player's loss, or a draw where the player's attempt
            # found the computer's number too.
            pc_rows.append((attempt, (n, 0)))
            step([str(n)], f"{n} (deaths)", t["wounded"])
            step(["0"], "0 (wounds)", t["enter"])
            row = rf"notification {t['mine']} {turn}: .*"
            box(["Return"], "Enter (score)", t["draw"] if got[0] == n else t["lost"],
                maybe_before=(row,), maybe_after=(row, r".* text\."))
            return rows
        given = max(misses, key=lambda s: len(groups[s]))
        own_secrets = groups[given]
        pc_rows.append((attempt, given))
        if turn == 1:
            # A digit typed over the selected score replaces it.
            other = str((given[0] + 1) % 2)
            step([other], f"{other} (deaths)", t["wounded"])
            back_into(t["deaths"], other, "Shift+Tab (deaths)")
        step([str(given[0])], f"{given[0]} (deaths)", t["wounded"], maybe=(UNSELECTED,))
        step([str(given[1])], f"{given[1]} (wounds)", t["enter"])
        said = press(["Return"], "Enter (score)", wanted=(rf"notification {t['mine']} {turn}: .*",))
        row = row_said(t, True, turn, attempt, *given, remaining(pc_rows, n), prompt=got[0] != n)
        if got[0] != n:
            expect(said, row, maybe=(t["field"],))
            continue
        expect(said, row, t["reveal"])
        if not reveal_right:
            wrong = pc_rows[0][0]
            step(list(wrong), wrong, t["enter"])
            box(["Return"], "Enter (reveal)", t["rejected"],
                after=(re.escape(f"notification {t['correct']}{turn}."),))
            box(["F2"], "F2 (Quit)", t["quit"])
            return rows
        right = own_secrets[0]
        step(list(right), right, t["enter"])
        box(["Return"], "Enter (reveal)", t["won"])
        return rows


def notebooks_reviewed(language, rows):
    """Flat review of the main window: up to the notebooks' headings, then down their lines,
    one per turn, the player's row beside the computer's."""
    t = TEXTS[language]
    headings = "Intento Números Muertos Heridos Intento Números Muertos Heridos"
    said = press(["KP_8"], "KP_8 (flat review)", timeout=5)
    for _ in range(len(rows[0]) + 6):
        if headings in said:
            break
        said = press(["KP_7"], "KP_7 (the line above)", timeout=5)
    if headings not in said:
        failures.append(f"flat review: the notebooks' headings not reached: {said!r}")
        return
    for turn, (player, computer) in enumerate(zip(*rows), start=1):
        line = f"{t['trial']} {turn}: {player[0]}, {counted(t, *player[1])}"
        line += f" {t['mine']} {turn}: {computer[0]}, {counted(t, *computer[1])}"
        step(["KP_9"], "KP_9 (the line below)", re.escape(line), timeout=5)


def statistics(language):
    """The statistics say every count on opening, the first count focused; the arrows and Tab
    walk the counts, and flat review reads a row of the three columns."""
    es = language == "es"
    heading = "JUEGO CON {} CIFRAS" if es else "GAME WITH {} FIGURES"
    played = "Partidas jugadas" if es else "Games played"
    step(["F3"], "F3 (Statistics)",
         rf"(Estadísticas|Statistics) dialog {heading.format(4)}\. {played}: \d+, .*",
         rf"{heading.format(4)}, {played}: \d+ label\.", timeout=20)
    if es:
        won, lost = "Partidas ganadas", "Partidas perdidas"
        step(["Down"], "Down", rf"{heading.format(4)}, {won}: \d+ label\.")
        step(["Right"], "Right", rf"{heading.format(5)}, {won}: \d+ label\.")
        step(["Tab"], "Tab", rf"{heading.format(5)}, {lost}: \d+ label\.")
        step(["Left"], "Left", rf"{heading.format(4)}, {lost}: \d+ label\.")
        step(["KP_8"], "KP_8 (flat review)",
             " ".join(rf"{heading.format(n)}, {lost}: \d+" for n in (4, 5, 6)))
        step(["KP_7"], "KP_7 (the line above)",
             " ".join(rf"{heading.format(n)}, {won}: \d+" for n in (4, 5, 6)))
    step(["Escape"], "Esc", FRAME)


def from_menu(bar_key, first_item, item_key, label, *patterns, maybe=(), timeout=12):
    """Opens a list of the menu bar, heard by its first item, and chooses an item by its
    letter. A list of a busy session may close at once under openbox, saying nothing: the
    bar is left and the list opened again."""
    for _ in range(3):
        said = press([bar_key], f"{bar_key} (its list)", wanted=(first_item,), timeout=6)
        if any(re.fullmatch(first_item, s) for s in said):
            break
        press(["Escape", "Escape"], "Esc Esc (the list closed at once)", timeout=3)
    return step([item_key], label, *patterns, maybe=maybe, timeout=timeout)


def about(language):
    """About says its whole text when it opens."""
    title, keys = ("Acerca de...", ["alt+a", "d"]) if language == "es" else ("About", ["alt+h", "a"])
    first = r"Contenido\." if language == "es" else r"Contents\."
    lines = (["Ovrinda", "Versión 3.1", "Junio 2000", "Equipo de Ovrinda"] if language == "es"
             else ["Ovrinda", "Version 3.1", "June 2000", "The Ovrinda team"])
    whole = ". ".join(lines + ["ovrinda@example.org", "https://example.org/ovrinda."])
    # Its name with the longer labels, then its description.
    from_menu(*keys[:1], first, keys[1], f"{' '.join(keys)} (About)", rf"{re.escape(title)} dialog .*",
              re.escape(whole),
              maybe=(FRAME, r"(Ayuda|Help|Contenido|Contents|Acerca de\.\.\.|About)\.", r"menu\.?"))
    # Flat review reads its lines from the top, one by one, down to the address: the title,
    # the emblem by its name, then the captions, even where a language switch rewrote them
    # before the window first showed.
    step(["KP_8"], "KP_8 (flat review)", "Ovrinda", timeout=5)
    whole_lines = ["Ovrinda"] + lines[1:] + ["ovrinda@example.org", "https://example.org/ovrinda"]
    reviewed = []
    while len(reviewed) < len(whole_lines) and reviewed[-1:] != whole_lines[-1:]:
        reviewed += press(["KP_9"], "KP_9 (the line below)", timeout=5, wanted=(".+",)) or [""]
    if reviewed != whole_lines:
        failures.append(f"flat review of About: {reviewed!r}, not {whole_lines!r}")
    step(["Escape"], "Esc", FRAME)


def help_window(language):
    """The help is read line by line with the arrows, a picture by its own text, and a link
    reached by Tab is said; it opens at the section of the language chosen."""
    keys = ["alt+a", "c"] if language == "es" else ["alt+h", "c"]
    top = "Español · English ?" if language == "es" else r"Ovrinda: help\.?"
    first = r"Contenido\." if language == "es" else r"Contents\."
    # A busy machine may take Orca many seconds to take in the whole document.
    from_menu(keys[0], first, keys[1], f"{' '.join(keys)} (Contents)",
              rf"Ovrinda: ayuda / help read only document frame {top}",
              maybe=(FRAME, r"(Ayuda|Help|Contenido|Contents|Acerca de\.\.\.|About)\.", r"menu\.?"),
              timeout=45)
    if language == "es":
        step(["Tab"], "Tab (a link)", r"notification Español\.", maybe=(r"Español selected\.",))
        step(["Tab"], "Tab (a link)", r"notification English\.", maybe=(r"English selected\.",))
        step(["shift+Tab"], "Shift+Tab (a link)", r"notification Español\.",
               maybe=(r"Español selected\.",))
        step(["Down"], "Down", r"Ovrinda: ayuda", maybe=(UNSELECTED,))
        step(["Down"], "Down (the picture)", r"La ventana de Ovrinda con las dos libretas")
        step(["Down"], "Down", r"La ventana de Ovrinda: a la izquierda .*")
        # The next link is the first section's; Enter follows it and says where it went, and
        # Down reads on from there.
        step(["Tab"], "Tab (a section's link)", r"notification El juego\.",
             maybe=(r"El juego selected\.", "El juego", "selected"))
        step(["Return"], "Enter (the link)", r"notification El juego\.", maybe=(UNSELECTED,))
        step(["Down"], "Down", r"Tú y el ordenador .*")
        step(["h"], "H (the next heading)", r"notification Las dos libretas\.")
        for heading in ["Comparación automática o manual", "Desvelar tu número", "Opciones",
                        "Estadísticas", "Teclado"]:
            step(["h"], "H", rf"notification {heading}\.")
        step(["shift+h"], "Shift+H", r"notification Estadísticas\.")
        step(["h"], "H", r"notification Teclado\.")
        # The key table, row by row.
        for row in ["Tecla Orden", "F1 Nueva partida", "F2 Abandonar"]:
            step(["Down"], "Down (the table)", re.escape(row))
        step(["Up"], "Up (the table)", re.escape("F1 Nueva partida"))
        step(["1"], "1 (the next heading of level 1)", r"notification Ovrinda: help\.")
    else:
        step(["Down"], "Down (the picture)", r"The Ovrinda window with its two notebooks")
        step(["h"], "H (the next heading)", r"notification The game\.")
        # Say All reads on from the caret, in the parts Orca logs for it.
        step(["KP_Add"], "KP_Add (Say All)", r"The game\s*", r"(?s)You and the computer each hold .*",
             maybe=(r"(?s).*",))
    step(["Escape"], "Esc", FRAME)


def menu(language):
    first, second = ("Cuatro cifras", "Cinco cifras") if language == "es" else ("Four figures", "Five figures")
    # The first drop-down lists of a session may close at once under openbox, when they open
    # or at the first arrow: the bar is left and the list opened again.
    moved = []
    for attempt in range(3):
        said = press(["alt+o"], "Alt+O (Options)", wanted=(r"selected radio button",), timeout=6)
        if any(s.endswith("radio button") for s in said):
            moved = press(["Down"], "Down", wanted=(r"not selected radio button",), timeout=6)
            if not any(re.fullmatch(FRAME, s) for s in moved) or attempt == 2:
                break
        press(["Escape", "Escape"], "Esc Esc (the list closed at once)", timeout=3)
    expect(said, re.escape(first + "."), r"selected radio button")
    # The item moved to is focused: its name, then its kind and state.
    expect(moved, re.escape(second + "."), r"not selected radio button")
    step(["Down", "Down", "Down"], "Down Down Down", r".* check box (checked|not checked)\.",
           maybe=(r"[^.]+ (cifras|figures)\.", r"(not )?selected radio button"))
    step(["Escape", "Escape"], "Esc Esc", maybe=(r"(Opciones|Options)\.", FRAME))


try:
    # A busy machine may take a while to start the game and show its window.
    step([], "start-up", FRAME, timeout=30)
    # The first drop-down list of a session closes at once under openbox, reader or not: one
    # is opened and closed before the menu is heard.
    step(["alt+l", "Escape", "Escape"], "Alt+L Esc Esc",
           maybe=(r"Español\.", r"selected radio button", r"Lenguajes\.", FRAME), timeout=3)
    menu("es")
    notebooks_reviewed("es", play("es", 4, automatic=True))
    statistics("es")
    help_window("es")
    box(["F9"], "F9 (manual scoring)", TEXTS["es"]["manual_on"])
    play("es", 4, automatic=False, reveal_right=False)
    step(["F12"], "F12 (English)", r"notification Language: English\.")
    # About's first showing, after the switch.
    about("en")
    box(["F8"], "F8 (6 digits)", r'Modo "6 cifras" activado\.')
    play("en", 6, automatic=False)
    box(["F9"], "F9 (automatic scoring)", TEXTS["en"]["auto_on"])
    play("en", 6, automatic=True)
    statistics("en")
    help_window("en")
    step(["F11"], "F11 (Spanish)", r"notification Idioma: español\.")
    about("es")

finally:
    print("\n== what was said after each key")
    for keys, said in transcript:
        print(f"{keys:>24} -> {' | '.join(said)}")
if failures:
    print("\n== FAILED", *failures, sep="\n", file=sys.stderr)
    sys.exit(1)
EOF
echo "Orca heard whole games in $((SECONDS - start)) s"
