// SPDX-License-Identifier: GPL-3.0-or-later
// Random use of the whole program on the in-memory platform. A seeded monkey does, at every
// step, one thing a user could do at that moment: choose an enabled menu item, click an
// enabled visible button, type a character into an enabled visible field, answer the
// secret-number box, close the window. Part of the time it plays sensibly (it names the
// computer's number, scores the computer's attempts against a number of its own, mostly
// truthfully) so that every end of a game comes up. After every event it checks what must
// always hold: only the game's own texts in message and error boxes, no other exception,
// every notebook row scored by the rule, the menu locked exactly while a game runs, and the
// statistics file holding fifteen lines that change only by a finished game's two counts.
//
// A failure names its seed. OVRINDA_MONKEY_SEED=<seed> OVRINDA_MONKEY_EVENTS=<count> runs
// that seed alone, for as many events as asked.
#include "game_texts.h"

#include "engine/digit_mode.h"
#include "engine/menu_settings.h"
#include "engine/remaining_count.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
#include "platform/visible_text.h"
#include "stats/stats_file.h"
#include "support/digit_text.h"
#include "support/memory_windows.h"
#include "support/reference_rules.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace ovrinda::test {
namespace {

// The seeds CI runs, and the events each gets: 100,000 in all.
const unsigned ciSeeds[] = {11, 23, 37, 41, 53, 67, 79, 83, 97, 101};
constexpr long ciEventsPerSeed = 10000;

// These two bytes are all a picture needs here: pictureError() asks only that the file exists and
// that its contents start with BM.
const char* const bitmap = "BM";
const char* const backgroundFile = "fondos/estrellas.bmp";
const char* const emblemFile = "fondos/mundo.bmp";

// Takes one UTF-8 character held as a string. The empty text, a text of two digits and a
// multi-byte character such as ñ all fail the size test, which also keeps character[0] from being
// read on an empty text.
bool isDigitText(const std::string& character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// The first character of `characters` (up to n) that does not convert to a digit; the
// empty text for the first missing one.
std::optional<std::string> firstNonDigit(const std::vector<std::string>& characters, int n) {
    // With n = 4, the characters 1, 2 give the empty text (k = 2 is missing), 1, x, 3, 4 give "x",
    // and 1, 2, 3, 4 give nullopt. Callers must tell nullopt, which means n digits, from an empty
    // text, which is a failure that the error box quotes as ''.
    for (int k = 0; k < n; ++k) {
        if (k >= static_cast<int>(characters.size()))
            return std::string();
        if (!isDigitText(characters[k]))
            return characters[k];
    }
    return std::nullopt;
}

// Drives one program and keeps beside it a model of what it should hold: whether a game runs, its
// mode, the secret, the rows scored falsely, the bytes of the file. step() takes an event from the
// plan or draws one at random, runs it, and lets checkEvent() compare the outcome with a snapshot
// and bring the model up to date; checkAlways() then tests the whole state against that model. The
// folder, the expected file and the read-only flag outlive a restart of the program.
class Monkey {
public:
    // The files are written before the program starts, so it begins with a whole statistics file
    // and two pictures that load. expectedFile_ must agree with zeroStatsFile(), because
    // checkFile() compares the full bytes from the first event on.
    explicit Monkey(unsigned seed) : seed_(seed), random_(seed) {
        folder_.write("config.dat", zeroStatsFile());
        folder_.write(backgroundFile, bitmap);
        folder_.write(emblemFile, bitmap);
        expectedFile_.fill("0");
        startProgram();
    }

    // Runs `count` events; false at the first broken rule, which is reported.
    bool run(long count) {
        // Stops at the first failure, since from then on the model and the program may disagree
        // and further checks would tell nothing new.
        for (long i = 0; i < count && !failed_; ++i)
            step();
        return !failed_;
    }

    long events() const { return events_; }
    const std::map<std::string, long>& seen() const { return seen_; }

private:
    // --- The program -----------------------------------------------------------------

    MemoryNum& num() { return program_->num; }
    MemoryDialogs& dialogs() { return program_->dialogs; }
    const GameState& state() const { return program_->state(); }
    Language language() const { return currentLanguage(program_->num.form); }
    bool english() const { return language() == Language::English; }
    std::string say(const Text& text) const { return text.in(language()); }
    // The mode the menu has checked now, which the next game will use. The checks of a running
    // game use gameMode_ instead, fixed when that game started.
    int checkedMode() const { return checkedDigitMode(program_->num.form).n; }

    // A new run of the program in the same folder: options and language at their defaults.
    void startProgram() {
        // The script is drawn from random_, so whatever the program takes from it follows from the
        // seed too, and a replay with the same seed repeats it.
        std::vector<int> script(10007);
        for (int& value : script)
            value = static_cast<int>(random_() % 1000000);
        // The old program is destroyed here, and with it every control that a planned event refers
        // to. plan_ must therefore be empty before this is called on a running monkey, as
        // restartAfterExit() sees to.
        program_ = std::make_unique<MemoryProgram>(folder_.path(), std::move(script));
        // The new program has empty lists of boxes. Counts kept from the old one would make
        // newMessages() and newErrors() start past the end of those lists.
        messagesSeen_ = errorsSeen_ = 0;
        running_ = false;
        program_->num.Num.show();
    }

    // --- Random choices --------------------------------------------------------------

    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    // Shuffles the digits and keeps the first n, so none repeats and the first may be 0. From the
    // order 7203... and n = 4 comes "7203". An n above the count of digits on offer would give a
    // shorter text, not an error.
    std::string distinctNumber(int n, int highestDigit = 9) {
        std::string digits;
        for (char d = '0'; d <= '0' + highestDigit; ++d)
            digits += d;
        std::shuffle(digits.begin(), digits.end(), random_);
        return digits.substr(0, n);
    }

    // Digits mostly, so that games go on; else letters, a blank, signs, non-ASCII (ñ, é, €,
    // an emoji, a fullwidth 1), Backspace, Enter, Tab and Delete.
    char32_t randomKey() {
        // One element per code point, so an index always picks a whole character. Backspace stands
        // in the list twice and so comes up twice as often as each of the others.
        static const std::u32string others = U"aZx +-.ñé€\U0001F600\uFF11\b\b\r\t\x7F";
        if (chance(0.7))
            return static_cast<char32_t>('0' + below(10));
        return others[below(static_cast<int>(others.size()))];
    }

    // An answer to the secret-number box: mostly a good number, sometimes anything.
    std::optional<std::string> secretAnswer(int n) {
        // The draws 0 to 9 give one odd answer each and 10 to 13 a good number, so 4 draws in 14
        // are good ones. The new games that planNext() queues bring good numbers every time.
        switch (below(14)) {
        case 0:
            return std::nullopt; // Cancel
        case 1:
            return std::string();
        case 2:
            return distinctNumber(n - 1);
        case 3:
            return distinctNumber(n) + std::to_string(below(10));
        case 4: {
            // The right length and digits only, but the last equals the first: "7203" becomes
            // "7207". It passes the length and digit tests and so reaches the test for repeated
            // digits.
            std::string repeated = distinctNumber(n);
            repeated[n - 1] = repeated[0];
            return repeated;
        }
        case 5: {
            // Keeps the length at n, so that the refusal comes from converting the blank and not
            // from the length.
            std::string blank = distinctNumber(n);
            blank[below(n)] = ' ';
            return blank;
        }
        case 6:
            // Each text has exactly as many characters as its mode has digits, 4, 5 and 6, and
            // "12ñ4" has one byte more than characters. They pass a length test that counts
            // characters and must then fail on ñ, - or +.
            return std::string(n == 4 ? "12ñ4" : n == 5 ? "-1234" : "+12345");
        case 7:
            // Between 1000 and 5999 sevens, far too long for any mode; newGameEvent() shortens
            // such an answer in the event's description.
            return std::string(1000 + below(5000), '7');
        case 8:
            // Each fullwidth digit takes three bytes in UTF-8, so cutting at 3 * n falls between
            // characters. The text holds only four, and a longer mode gets an answer that is too
            // short.
            return std::string("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94") // fullwidth
                .substr(0, 3 * n);
        case 9:
            return std::string("\xff\xfe") + distinctNumber(n - 2); // not UTF-8
        default:
            return distinctNumber(n);
        }
    }

    // --- Events ----------------------------------------------------------------------

    enum class Kind {
        // The kind selects the check in checkEvent(). Typing, Outside, Language, Exit and Close
        // have no check of their own, and the first three must then show no box at all.
        Typing,
        Button3,
        Button8,
        Button1,
        Button7,
        NewGame,
        GiveUp,
        Statistics,
        About,
        Help,
        Option,
        Language,
        Exit,
        Close,
        // Something done to the files behind the program's back, by pictureFault() or
        // readOnlyToggle(), and not through a control.
        Outside
    };

    // `run` may be called many steps after the event was made. Both functions refer to controls of
    // the current program, so an event must not be kept after startProgram() has replaced that
    // program.
    struct Event {
        std::string what;
        Kind kind;
        std::function<void()> run;
        // Whether a user could cause the event now; a plan stops at one that is not.
        std::function<bool()> possible = [] { return true; };
    };

    // The order matters: the event is noted and the state copied before it runs, the checks
    // compare with that copy, and only then are the new boxes marked as seen and the next moves
    // planned.
    void step() {
        // The whole plan goes, not just its first event, because the later ones count on the
        // earlier ones having happened: a click on Button1 makes no sense without the score typed
        // before it.
        if (!plan_.empty() && !plan_.front().possible())
            plan_.clear();
        // In one step out of four a random event cuts in while the plan stays queued. So a planned
        // number can meet a stray character, a changed language or a broken picture halfway.
        const bool planned = !plan_.empty() && !chance(0.25);
        // A copy, because pop_front() destroys the queued event before it is run.
        const Event event = planned ? plan_.front() : randomEvent();
        if (planned)
            plan_.pop_front();
        // Noted before the event runs, so that a failure report ends with the event that caused
        // it.
        recent_.push_back(event.what);
        if (recent_.size() > 40)
            recent_.pop_front();
        // Counted before the event runs, so the number that fail() prints includes the failing
        // event, and a replay of that many events reaches it.
        ++events_;

        Before before = snapshot();
        try {
            event.run();
        } catch (const std::exception& e) {
            // The checks expect conversion and file errors in dialogs().errors, so an exception
            // that gets this far has escaped the program's own handling and breaks a rule.
            fail(std::string("an exception escaped the event: ") + e.what());
            return;
        }
        // Exit and the close box end the program, and the checks below describe one that is still
        // open. restartAfterExit() makes its own checks before it replaces the program.
        if (num().Num.closed())
            return restartAfterExit(before);
        checkEvent(event.kind, before);
        // A failed check may have left the model half updated, and the general checks would be
        // measured against it.
        if (!failed_)
            checkAlways();
        // Moved on only after the checks, because newMessages() and newErrors() return whatever
        // lies beyond these marks.
        messagesSeen_ = dialogs().messages.size();
        errorsSeen_ = dialogs().errors.size();
        // A quarter of the time nothing is planned and the next step is random, so there are
        // stretches of play with no sense to them as well.
        if (plan_.empty() && chance(0.75))
            planNext();
    }

    // One of the events a user could cause now, each as likely as the others.
    Event randomEvent() {
        // The draw at the end is uniform over the list, so copies act as weights: a menu item goes
        // in once, a usable button three times, a usable field four times. Each copy of a field
        // gets a key of its own.
        std::vector<Event> events;
        auto menu = [&](MemoryMenuItem& item, const char* name, Kind kind) {
            if (item.enabled())
                events.push_back(menuEvent(item, name, kind));
        };
        // Handled apart from the other menu items because the click may open the secret-number
        // box, and the answer must be ready before it does.
        if (num().Nuevapartida1.enabled())
            events.push_back(newGameEvent(secretAnswer(checkedMode())));
        if (chance(0.3)) // giving up so often would leave few games to finish
            menu(num().Abandonar1, "Abandonar1", Kind::GiveUp);
        menu(num().Estadisticas1, "Estadisticas1", Kind::Statistics);
        menu(num().Salir1, "Salir1", Kind::Exit);
        for (const DigitMode& m : digitModes)
            menu(digitModeItem(num(), m), m.menuItem, Kind::Option);
        menu(num().Comparacionauto, "Comparacionauto", Kind::Option);
        menu(num().Combinacionesrestantes1, "Combinacionesrestantes1", Kind::Option);
        menu(num().Espanol1, "Espanol1", Kind::Language);
        menu(num().Ingles1, "Ingles1", Kind::Language);
        menu(num().Ayuda2, "Ayuda2", Kind::Help);
        menu(num().Acercade1, "Acercade1", Kind::About);
        for (auto [button, name, kind] : {std::tuple{&num().Button3, "Button3", Kind::Button3},
                                          std::tuple{&num().Button8, "Button8", Kind::Button8},
                                          std::tuple{&num().Button1, "Button1", Kind::Button1},
                                          std::tuple{&num().Button7, "Button7", Kind::Button7}})
            if (button->enabled() && button->visible())
                for (int weight = 0; weight < 3; ++weight)
                    events.push_back(clickEvent(*button, name, kind));
        for (auto [field, name] :
             {std::pair{&num().minumer1, "minumer1"}, std::pair{&num().sunumero1, "sunumero1"},
              std::pair{&num().muertu, "muertu"}, std::pair{&num().heritu, "heritu"}})
            if (field->enabled() && field->visible())
                for (int weight = 0; weight < 4; ++weight)
                    events.push_back(typeEvent(*field, name, randomKey()));
        // `possible` keeps its default, since nothing in the state of a game forbids closing the
        // window.
        if (chance(0.02))
            events.push_back({"close the main window", Kind::Close, [this] { num().Num.close(); }});
        if (chance(0.02))
            events.push_back(pictureFault());
        // Offered ten times as often while the file is read-only, so that this state ends sooner
        // than it begins and games go on being written.
        if (chance(readOnly_ ? 0.1 : 0.01))
            events.push_back(readOnlyToggle());
        // below() needs a list with something in it. The language, help and About items, which
        // checkAlways() expects to be enabled at all times, supply that.
        return events[below(static_cast<int>(events.size()))];
    }

    // The item is asked again when the event's turn comes, since an event in between may have
    // locked the menu.
    Event menuEvent(MemoryMenuItem& item, const std::string& name, Kind kind) {
        return {name, kind, [&item] { item.click(); }, [&item] { return item.enabled(); }};
    }

    // An `answer` of nullopt stands for cancelling the box. The description mentions the answer
    // only with automatic comparison, when the box is expected, and cuts it to 20 bytes because it
    // can be thousands long.
    Event newGameEvent(std::optional<std::string> answer) {
        std::string what = "Nuevapartida1";
        if (num().Comparacionauto.checked())
            what += answer ? " answering '" + answer->substr(0, 20) + "'" : " cancelling the box";
        return {what, Kind::NewGame,
                [this, answer] {
                    // answer_ keeps the text for checkNewGame(), which works out from it what the
                    // program had to do. The queue is emptied after the click so that an answer
                    // nobody asked for, as in a game scored by hand, cannot answer a later box.
                    answer_ = answer;
                    dialogs().answers.assign({answer});
                    num().Nuevapartida1.click();
                    dialogs().answers.clear();
                },
                [this] { return num().Nuevapartida1.enabled(); }};
    }

    Event clickEvent(MemoryButton& button, const std::string& name, Kind kind) {
        return {name, kind, [&button] { button.click(); },
                [&button] { return button.enabled() && button.visible(); }};
    }

    Event typeEvent(MemoryEdit& field, const std::string& name, char32_t key) {
        // The key is named by its code in hexadecimal because many keys do not show in print:
        // Backspace in minumer1 reads "type U+8 in minumer1".
        std::ostringstream what;
        what << "type U+" << std::hex << static_cast<unsigned>(key) << " in " << name;
        return {what.str(), Kind::Typing, [&field, key] { field.type(key); },
                [&field] { return field.enabled() && field.visible(); }};
    }

    // Breaks one picture in one of the ways a file can be broken, or mends them both.
    Event pictureFault() {
        // The file drawn here matters only for the ways that break something; way 0 writes both
        // pictures again whichever was drawn.
        const char* file = chance(0.5) ? backgroundFile : emblemFile;
        const int way = below(5);
        static const char* const ways[] = {"mend the pictures", "remove", "empty", "truncate",
                                           "overwrite with text"};
        return {std::string(ways[way]) + (way == 0 ? "" : std::string(" ") + file), Kind::Outside,
                [this, file, way] {
                    if (way == 0) {
                        folder_.write(backgroundFile, bitmap);
                        folder_.write(emblemFile, bitmap);
                    } else if (way == 1) {
                        // Removing a file that is already gone returns false and does not throw,
                        // so the same fault can come twice in a row.
                        std::filesystem::remove(folder_.file(file));
                    } else {
                        // An empty file, the single byte B and GIF89a all lack the leading BM, so
                        // each of them must lead to the box for an invalid bitmap.
                        folder_.write(file, way == 2 ? "" : way == 3 ? "B" : "GIF89a");
                    }
                }};
    }

    // The statistics file made read-only, or writable again; the game must refuse to write
    // it and keep what it holds.
    Event readOnlyToggle() {
        return {readOnly_ ? "make config.dat writable" : "make config.dat read-only", Kind::Outside,
                [this] {
                    // The flag and the file's permissions change together. gameEnded() and
                    // checkGiveUp() go by the flag alone to decide whether a write had to be
                    // refused.
                    readOnly_ = !readOnly_;
                    chmod(folder_.file("config.dat").c_str(), readOnly_ ? 0444 : 0644);
                }};
    }

    // The error box of loading `file` as the in-memory picture does: it must exist and start
    // like a bitmap.
    std::optional<std::string> pictureError(const char* file) const {
        // A missing file and a file with the wrong start have different boxes, so existence is
        // tested first. After "truncate" the file exists and holds "B", which gives the second
        // box.
        if (!std::filesystem::exists(folder_.file(file)))
            return "Cannot open file " + folder_.file(file) + ".";
        if (!folder_.read(file).starts_with("BM"))
            return std::string("Bitmap image is not valid.");
        return std::nullopt;
    }

    // --- Playing sensibly ------------------------------------------------------------

    bool usable(const MemoryEdit& field) const { return field.enabled() && field.visible(); }
    bool usable(const MemoryButton& button) const { return button.enabled() && button.visible(); }

    // Empties `field`, types `text` into it and presses `button`.
    void planTyping(MemoryEdit& field, const std::string& name, const std::string& text) {
        // The number of Backspaces is settled now, from the text the field holds at planning. A
        // random key in between can leave a different text in the field; the checks allow for that
        // because they judge the text in the snapshot, not the planned one.
        for (std::size_t k = 0; k < utf8Length(field.text()); ++k)
            plan_.push_back(typeEvent(field, name, keyBackspace));
        // A plain cast is enough because the callers pass ASCII digits, one byte to a character.
        // The click that uses the text is queued by the caller, after these keys.
        for (char c : text)
            plan_.push_back(typeEvent(field, name, static_cast<char32_t>(c)));
    }

    // Reads from the usable controls what a player would do next. Between games that is an option
    // or a new game; in a game it is the computer's attempt, the reveal, a score or the player's
    // own attempt, tried in that order. A plan is made only when the last one is used up or
    // dropped.
    void planNext() {
        if (num().Nuevapartida1.enabled()) {
            if (chance(0.15)) {
                std::vector<const char*> options;
                for (const DigitMode& m : digitModes)
                    options.push_back(m.menuItem);
                options.push_back("Comparacionauto");
                options.push_back("Combinacionesrestantes1");
                const char* which = options[below(static_cast<int>(options.size()))];
                plan_.push_back(menuEvent(menuItemNamed(num(), which), which, Kind::Option));
                return;
            }
            // A good number for the checked mode. Without automatic comparison no box opens, and
            // the answer is dropped unused.
            plan_.push_back(newGameEvent(distinctNumber(checkedMode())));
            return;
        }
        if (!running_)
            return;
        const int n = gameMode_;
        // A small share of plans gives up, because a game takes many plans and a larger share
        // would leave few to reach another end.
        if (chance(0.01)) {
            plan_.push_back(menuEvent(num().Abandonar1, "Abandonar1", Kind::GiveUp));
            return;
        }
        if (usable(num().Button8)) {
            plan_.push_back(clickEvent(num().Button8, "Button8", Kind::Button8));
        } else if (usable(num().sunumero1) && (!usable(num().Button1) || chance(0.5))) {
            // mySecret_ is the number the monkey scores against, so revealing it fits the scores
            // unless some were false. A random number, in 15 plans of 100, usually contradicts
            // them and so brings up the rejected reveal. When Button1 is usable too, half the
            // plans leave the reveal and go on to correct the score.
            const std::string number = chance(0.85) ? mySecret_.text(n) : distinctNumber(n);
            planTyping(num().sunumero1, "sunumero1", number);
            plan_.push_back(clickEvent(num().Button7, "Button7", Kind::Button7));
        } else if (usable(num().muertu)) {
            // RevealRejected is 1 after a rejected reveal, when Turn already stands one past the
            // row to correct, and 0 otherwise. At Turn 5 this gives row 4 for a correction and row
            // 5 for a fresh score.
            const int row = state().Turn - state().RevealRejected;
            // The notebooks count rows from 1, and a row outside this range has no attempt to
            // score.
            if (row < 1 || row > state().PcAttempts.rows())
                return;
            Score s = referenceScore(state().PcAttempts[row], mySecret_, n);
            if (chance(0.1)) {
                // A wrong score: mostly one a number could earn, sometimes one out of range.
                const Score truth = s;
                // Draws again until the score differs from the true one. With n = 4 and 3 muertos,
                // heridos is 0 or 1 nine times in ten; otherwise it is anything from 0 to 9, and 3
                // with 8 makes 11, more than 4, which the program must refuse.
                do {
                    s.muertos = below(n + 1);
                    s.heridos = chance(0.9) ? below(n + 1 - s.muertos) : below(10);
                } while (s == truth);
            }
            planTyping(num().muertu, "muertu", intToStr(s.muertos).substr(0, 1));
            planTyping(num().heritu, "heritu", intToStr(s.heridos).substr(0, 1));
            plan_.push_back(clickEvent(num().Button1, "Button1", Kind::Button1));
        } else if (usable(num().minumer1)) {
            // Hits come more likely as the game goes on, so draws happen too.
            const bool hit = chance(0.08 * state().Turn);
            // The chance of a hit is 0.08 times the turn: 0.4 at turn 5, 0.96 at turn 12 and
            // certain from turn 13 on, so a game cannot drag on for want of a hit by the player.
            planTyping(num().minumer1, "minumer1",
                       hit ? state().PcSecret.text(n) : distinctNumber(n));
            plan_.push_back(clickEvent(num().Button3, "Button3", Kind::Button3));
        } else {
            // Nothing else can go on (the computer found no number): give up.
            plan_.push_back(menuEvent(num().Abandonar1, "Abandonar1", Kind::GiveUp));
        }
    }

    // --- Checks ----------------------------------------------------------------------

    struct Before {
        // The state just before an event. The checks take the turn and the typed texts from here,
        // because the event itself may advance Turn or empty the fields.
        int turn;
        int revealRejected;
        int listBox1;
        int listBox2;
        // Whether sunumero1 was visible, which marks the reveal phase. checkScoreEntry() uses it
        // to know whether Button1 corrected the last row or scored a new one.
        bool reveal;
        bool waiting; // a computer attempt waits in ListBox3
        std::string minumer1, sunumero1, muertu, heritu;
        bool autoCompare;
        bool remaining;
        int mode;
        bool english;
        // The counts from here on only grow, so a check can tell that an event opened a window,
        // asked a question or loaded a picture by comparing them with their new values.
        int helpRequests;
        int inputBoxes;
        int statsShowings, aboutShowings;
        int background, emblem; // loads of the statistics and About pictures
    };

    Before snapshot() {
        // The values fill Before by position and must keep the order of its fields. Many
        // neighbours are plain integers, and two of them swapped would still compile.
        return {state().Turn,
                state().RevealRejected,
                num().ListBox1.count(),
                num().ListBox2.count(),
                num().sunumero1.visible(),
                num().ListBox3.count() > 0,
                num().minumer1.text(),
                num().sunumero1.text(),
                num().muertu.text(),
                num().heritu.text(),
                num().Comparacionauto.checked(),
                num().Combinacionesrestantes1.checked(),
                checkedMode(),
                english(),
                static_cast<int>(program_->help.requests.size()),
                static_cast<int>(program_->dialogs.inputBoxCalls.size()),
                program_->estadisticas.Estadisticas.showings(),
                program_->acerca.Acerca.showings(),
                program_->estadisticas.Image1.loads(),
                program_->acerca.Image2.loads()};
    }

    // ADD_FAILURE() neither throws nor returns from the caller, so the check that failed runs on
    // to its end; failed_ is what stops run() and silences the reports that would follow.
    void fail(const std::string& what) {
        failed_ = true;
        std::ostringstream recent;
        for (const std::string& event : recent_)
            recent << "\n    " << event;
        ADD_FAILURE() << "seed " << seed_ << ", event " << events_ << ": " << what
                      << "\n  the last events, oldest first:" << recent.str()
                      << "\n  replay with OVRINDA_MONKEY_SEED=" << seed_
                      << " OVRINDA_MONKEY_EVENTS=" << events_;
    }

    // Reports only the first broken rule and does not leave the caller. Its message is built even
    // when the rule holds, so the expressions in it must be valid either way; code that would read
    // a missing row next has to test failed_ itself.
    void expect(bool holds, const std::string& what) {
        if (!holds && !failed_)
            fail(what);
    }

    std::vector<std::string> newMessages() const {
        // The boxes shown since the last mark, that is, by the event being checked.
        const auto& all = program_->dialogs.messages;
        return {all.begin() + static_cast<long>(messagesSeen_), all.end()};
    }
    std::vector<std::string> newErrors() const {
        const auto& all = program_->dialogs.errors;
        return {all.begin() + static_cast<long>(errorsSeen_), all.end()};
    }

    // The event showed exactly these messages and these errors.
    void expectBoxes(const std::vector<std::string>& messages,
                     const std::vector<std::string>& errors, const std::string& why) {
        auto show = [](const std::vector<std::string>& texts) {
            std::string out = "[";
            for (const std::string& t : texts)
                out += "\"" + t + "\" ";
            return out + "]";
        };
        // Both lists must match in full and in order, so a box too many fails as surely as a
        // missing one. Messages and errors are held apart, and the order of a message relative to
        // an error is not tested.
        expect(newMessages() == messages && newErrors() == errors,
               why + ": messages " + show(newMessages()) + " and errors " + show(newErrors()) +
                   ", expected " + show(messages) + " and " + show(errors));
    }

    std::string conversionError(const std::string& text) const {
        return "'" + visibleExcerpt(text) + "' is not a valid integer value.";
    }

    // A game ended with `line` counted: the file must gain it and the played count, unless
    // it may not be written.
    void gameEnded(int outcomeLine, const std::string& outcome, std::vector<std::string>& errors) {
        // Updates the model for any end of a game. With the file read-only it adds the expected
        // error to `errors` and leaves expectedFile_ alone; the callers then take a non-empty
        // `errors` as the sign that the write failed. The game counts as over in both cases.
        running_ = false;
        ++seen_[outcome];
        if (readOnly_) {
            errors.push_back("File access denied.");
            ++seen_["end of a game not written"];
            return;
        }
        const DigitMode& m = digitModeFor(gameMode_);
        for (int line : {m.playedLine, outcomeLine}) {
            // Line numbers start at 1 and the array at 0. The counts are kept as text because the
            // file is compared as text: "9" becomes "10".
            std::string& text = expectedFile_[line - 1];
            text = intToStr(strToInt(text) + 1);
        }
    }

    // Each kind of event has its check: what the event must have changed, and the boxes it
    // must have shown, collected in `messages` and `errors` and compared once at the end.
    void checkEvent(Kind kind, const Before& before) {
        std::vector<std::string> messages, errors;
        switch (kind) {
        case Kind::Typing:
        case Kind::Outside:
        case Kind::Language:
        case Kind::Exit:
        case Kind::Close:
            break;
        case Kind::Option:
            checkOption(before, messages);
            break;
        case Kind::NewGame:
            checkNewGame(before, messages, errors);
            break;
        case Kind::Button3:
            checkPlayerAttempt(before, messages, errors);
            break;
        case Kind::Button8:
            checkComputerAttempt(before, messages, errors);
            break;
        case Kind::Button1:
            checkScoreEntry(before, messages, errors);
            break;
        case Kind::Button7:
            checkReveal(before, messages, errors);
            break;
        case Kind::GiveUp:
            checkGiveUp(messages, errors);
            break;
        case Kind::Statistics:
            checkStatistics(before, errors);
            break;
        case Kind::About:
            checkAbout(before, errors);
            break;
        case Kind::Help:
            checkHelp(before);
            break;
        }
        // The check chosen above has only collected what it expects. Comparing here, in one place,
        // means that a kind without a check must have shown nothing.
        expectBoxes(messages, errors, "the boxes of the event");
        for (const std::string& error : errors)
            if (isPictureErrorBox(error, {folder_.file(backgroundFile), folder_.file(emblemFile)}))
                ++seen_["picture error"];
    }

    // Kind::Option does not say which item was clicked, so the check finds out from what changed
    // since the snapshot. If neither switch moved, it was a digit mode, even when the mode is the
    // same as before.
    void checkOption(const Before& before, std::vector<std::string>& messages) {
        const int mode = checkedMode();
        if (num().Comparacionauto.checked() != before.autoCompare)
            messages.push_back(
                say(before.autoCompare ? texts::autoCompareOff : texts::autoCompareOn));
        else if (num().Combinacionesrestantes1.checked() != before.remaining)
            messages.push_back(say(before.remaining ? texts::remainingOff : texts::remainingOn));
        else // a digit mode chosen, the one already checked too
            messages.push_back(say(digitModeFor(mode).chosenMessage));
    }

    // A repeated character is looked for before a character that is no digit. With n = 4, "11x2"
    // gets the message about different digits, "12x4" the conversion error for x, and "12" the
    // conversion error for an empty text.
    void checkPlayerAttempt(const Before& before, std::vector<std::string>& messages,
                            std::vector<std::string>& errors) {
        const int n = gameMode_;
        // Taken from the snapshot, since the program empties the field when it finds a repeated
        // character.
        std::vector<std::string> characters = utf8Characters(before.minumer1);
        if (static_cast<int>(characters.size()) > n)
            characters.resize(n);
        if (hasRepeatedCharacter(characters)) {
            messages.push_back(say(texts::numbersMustDiffer));
            expect(num().minumer1.text().empty() && !num().Button3.enabled(),
                   "a repeated character leaves minumer1 empty and Button3 disabled");
        } else if (auto bad = firstNonDigit(characters, n)) {
            errors.push_back(conversionError(*bad));
            ++seen_["attempt not a number"];
            expect(num().ListBox2.count() == before.listBox2 && num().Button3.enabled(),
                   "an attempt that is not a number records nothing");
        } else {
            expect(num().ListBox2.count() == before.listBox2 + 1 && num().Button8.enabled() &&
                       !num().minumer1.enabled(),
                   "a good attempt is recorded and hands the turn to Button8");
            // The player's attempt does not advance Turn, so before.turn is the row just recorded.
            // The computer's score completes the row later.
            checkRemainingLabel(num().Label10, state().playerNotebook(), before.turn,
                                state().PlayerScores[before.turn].muertos == n);
        }
    }

    void checkReveal(const Before& before, std::vector<std::string>& messages,
                     std::vector<std::string>& errors) {
        const int n = gameMode_;
        const DigitMode& m = digitModeFor(gameMode_);
        // Only the first N characters are examined; a shorter text fails its conversion
        // at the first missing one.
        std::vector<std::string> characters = utf8Characters(before.sunumero1);
        // Repetition counts only when n characters are there. With n = 4, a reveal of "11" fails
        // converting the missing third character and gets no message about repeated digits, unlike
        // the same text typed as an attempt.
        const bool whole = static_cast<int>(characters.size()) >= n;
        if (whole)
            characters.resize(n);
        if (whole && hasRepeatedCharacter(characters)) {
            messages.push_back(say(texts::numbersMustDiffer));
            expect(num().sunumero1.text().empty() && !num().Button7.enabled(),
                   "a repeated character empties sunumero1 and disables Button7");
        } else if (auto bad = firstNonDigit(characters, n)) {
            errors.push_back(conversionError(*bad));
            expect(num().Button7.enabled() && num().sunumero1.text() == before.sunumero1,
                   "a revealed number that is not a number changes nothing");
        } else {
            std::string digits;
            for (const std::string& c : characters)
                digits += c;
            const DigitRecord revealed = test::digitRecord(digits);
            // Turn has already moved past the last scored row, so rows 1 to turn - 1 are the ones
            // to fit: at turn 5, rows 1 to 4. A number that would have earned every score given
            // proves the player's win; any other sends the player to correct a score.
            if (referenceConsistent(revealed, state().pcNotebook(), before.turn - 1, n)) {
                messages.push_back(say(texts::won));
                gameEnded(m.wonLine, "won after the reveal", errors);
            } else {
                messages.push_back(say(texts::revealRejected));
                ++seen_["reveal rejected"];
                expect(state().RevealRejected == 1 && num().Button1.enabled() &&
                           num().muertu.enabled() && !num().Button7.enabled(),
                       "a rejected reveal opens the correction");
            }
        }
        if (!(messages.size() == 1 && messages[0] == say(texts::revealRejected)))
            expect(state().RevealRejected == 0,
                   "every reveal but a rejection clears RevealRejected");
    }

    void checkGiveUp(std::vector<std::string>& messages, std::vector<std::string>& errors) {
        const DigitMode& m = digitModeFor(gameMode_);
        // This end differs from the others: when the file cannot be written the game goes on.
        // gameEnded() is not called then, running_ stays true, and checkAlways() will still expect
        // the menu locked.
        if (readOnly_) {
            errors.push_back("File access denied.");
            ++seen_["give up not written"];
            expect(num().Abandonar1.enabled(), "a give-up that cannot be written leaves the "
                                               "game running");
        } else {
            messages.push_back(say(texts::quit));
            gameEnded(m.quitLine, "given up", errors);
        }
    }

    void checkStatistics(const Before& before, std::vector<std::string>& errors) {
        expect(program_->estadisticas.Estadisticas.showings() == before.statsShowings + 1,
               "the statistics window opens");
        // A background that fails to load must show its error, and the counts are then not
        // compared.
        if (auto error = pictureError(backgroundFile)) {
            errors.push_back(*error);
        } else {
            for (std::size_t line = 0; line < expectedFile_.size(); ++line)
                expect(state().Stats[line] == expectedFile_[line] &&
                           program_->game->statsLines()[line] == expectedFile_[line],
                       "the statistics show the file's line " + std::to_string(line + 1));
        }
    }

    void checkAbout(const Before& before, std::vector<std::string>& errors) {
        expect(program_->acerca.Acerca.showings() == before.aboutShowings + 1,
               "the About window opens");
        // The background comes first and its failure stops the loading, so with both pictures
        // broken only one box is expected, and Image2 must not have been loaded.
        if (auto error = pictureError(backgroundFile)) {
            errors.push_back(*error);
            expect(program_->acerca.Image2.loads() == before.emblem,
                   "a broken background stops the About window's pictures");
        } else if (auto error = pictureError(emblemFile)) {
            errors.push_back(*error);
        }
    }

    void checkHelp(const Before& before) {
        expect(static_cast<int>(program_->help.requests.size()) == before.helpRequests + 1,
               "the help viewer gets the request");
    }

    void checkNewGame(const Before& before, std::vector<std::string>& messages,
                      std::vector<std::string>& errors) {
        const int n = before.mode;
        const MemoryDialogs& d = program_->dialogs;
        // The list of input boxes grows over the whole run of the program; the difference from the
        // snapshot is what this one click asked.
        const int asked = static_cast<int>(d.inputBoxCalls.size()) - before.inputBoxes;
        expect(asked == (before.autoCompare ? 1 : 0),
               "New game asks for the secret once with automatic comparison, else never");
        if (before.autoCompare) {
            expect(!d.inputBoxCalls.empty() && d.inputBoxCalls.back().caption == "Ovrinda" &&
                       d.inputBoxCalls.back().defaultText.empty() &&
                       d.inputBoxCalls.back().prompt == say(texts::secretPrompt),
                   "New game with automatic comparison asks for the secret");
            // Cancelling counts as an empty answer, which has the wrong length and gets the
            // message for an invalid number.
            const std::string answer = answer_.value_or("");
            const std::vector<std::string> characters = utf8Characters(answer);
            // The tests run in another order than for an attempt: length, then digits, then
            // repetition. With n = 4, "77 7" gets the conversion error for the blank, although 7
            // repeats.
            if (static_cast<int>(characters.size()) != n) {
                messages.push_back(say(texts::invalidNumber));
            } else if (auto bad = firstNonDigit(characters, n)) {
                errors.push_back(conversionError(*bad));
            } else if (hasRepeatedCharacter(characters)) {
                messages.push_back(say(texts::numbersMustDiffer));
            } else {
                mySecret_ = test::digitRecord(answer);
                secretLabel_ = say(texts::secretEntered) + answer;
            }
            // A refused secret leaves before the model is touched, so running_ stays false and
            // checkAlways() will expect the menu to be free.
            if (!messages.empty() || !errors.empty()) {
                ++seen_["secret refused"];
                expect(num().ListBox1.count() == before.listBox1 &&
                           num().ListBox2.count() == before.listBox2 &&
                           num().Label8.caption().empty(),
                       "a refused secret starts no game and leaves the notebooks");
                return;
            }
        } else {
            // The program is never told this number. The monkey makes it up to score the
            // computer's attempts against, as a person would with a number in mind.
            mySecret_ = test::digitRecord(distinctNumber(n));
            secretLabel_.clear();
        }
        // From here the model describes the new game. liedRows_ must be emptied, or rows scored
        // falsely in the last game would excuse wrong scores in this one.
        running_ = true;
        gameMode_ = n;
        gameAuto_ = before.autoCompare;
        gameStarted_ = true;
        liedRows_.clear();
        ++seen_[gameAuto_ ? "game with automatic comparison" : "game scored by hand"];
        ++seen_["game with " + std::to_string(n) + " digits"];
        expect(state().Turn == 1 && num().ListBox1.count() == 0 && num().ListBox2.count() == 0 &&
                   num().minumer1.enabled() && num().minumer1.maxLength() == n &&
                   num().Label8.caption() == secretLabel_,
               "New game starts with empty notebooks and minumer1 open");
        if (gameAuto_)
            expect(state().PlayerSecret.text(n) == mySecret_.text(n),
                   "the secret typed is the player's secret");
    }

    void checkComputerAttempt(const Before& before, std::vector<std::string>& messages,
                              std::vector<std::string>& errors) {
        const int n = gameMode_;
        const DigitMode& m = digitModeFor(n);
        // The turn before the event, which is the row of the attempt; with automatic comparison
        // the program has moved Turn on by now.
        const int turn = before.turn;
        const NotebookView pc = state().pcNotebook();
        expect(!num().Button8.enabled(), "Button8 ends disabled");
        // A new attempt shows up in one of two places: in ListBox3, where it waits for a score
        // typed by hand, or in ListBox1, already scored by automatic comparison.
        const bool found =
            num().ListBox3.count() > before.waiting || num().ListBox1.count() > before.listBox1;
        if (!found) {
            messages.push_back(say(texts::contradiction));
            ++seen_["contradiction"];
            // The player's number fits every true score, so the computer can run out of numbers
            // only after a false one.
            expect(!gameAuto_ && !liedRows_.empty(),
                   "the computer finds no number although every score was true");
            // Below six digits the reference rules list the numbers that fit. From six on, the
            // count comes from the engine's own remainingCombinations(), so there the check shows
            // only that two parts of the engine agree.
            const int left =
                n < 6 ? static_cast<int>(referenceConsistentNumbers(pc, turn - 1, n).size())
                      : remainingCombinations(pc, turn - 1, n);
            expect(left == 0, "the computer finds no number although " + std::to_string(left) +
                                  " fit the scores");
            // The game is not over: running_ stays true and no count changes. planNext() gives up
            // when it finds no other control to use.
            return;
        }
        const DigitRecord attempt = state().PcAttempts[turn];
        expect(!hasRepeatedDigit(attempt, n) && referenceConsistent(attempt, pc, turn - 1, n),
               "the computer's attempt " + attempt.text(n) + " fits every earlier score");
        // In a game scored by hand the event ends with the attempt waiting. Whether anyone has won
        // is settled in checkScoreEntry(), once the score is in.
        if (!gameAuto_) {
            expect(num().ListBox3.count() == 1 && num().ListBox3.item(0) == attempt.text(n) &&
                       num().muertu.enabled() && num().heritu.enabled(),
                   "the computer's attempt waits in ListBox3 for its score");
            return;
        }
        const Score score = state().PcScores[turn];
        // The player's attempt of this turn is already scored, so both results are known only now.
        // That is why a hit by the player waits for the computer's attempt, and two hits in the
        // same turn make a draw.
        const bool computerHit = score.muertos == n;
        const bool playerHit = state().PlayerScores[turn].muertos == n;
        if (computerHit && playerHit) {
            messages.push_back(say(texts::draw));
            gameEnded(m.drawLine, "draw", errors);
        } else if (computerHit) {
            messages.push_back(say(texts::lostPrefix) + state().PcSecret.text(n));
            gameEnded(m.lostLine, "lost", errors);
        } else if (playerHit) {
            messages.push_back(say(texts::won));
            gameEnded(m.wonLine, "won with automatic comparison", errors);
        }
        // `errors` holds something here only when a game ended and its counts could not be
        // written; the turn and the remaining count are not checked in that case.
        if (errors.empty()) {
            expect(state().Turn == turn + 1, "the computer's turn advances Turn");
            checkRemainingLabel(num().Label9, pc, turn, computerHit);
        }
    }

    void checkScoreEntry(const Before& before, std::vector<std::string>& messages,
                         std::vector<std::string>& errors) {
        const int n = gameMode_;
        const DigitMode& m = digitModeFor(n);
        // For scores that convert but cannot be right. Both fields must come out empty, whereas a
        // text that does not convert is left in its field by the rule in the next helper.
        auto refused = [&](const Text& text) {
            messages.push_back(say(text));
            ++seen_["score refused"];
            expect(num().muertu.text().empty() && num().heritu.text().empty() &&
                       num().ListBox1.count() == before.listBox1,
                   "a refused score empties both fields and records nothing");
        };
        auto unconverted = [&](const std::string& text) {
            errors.push_back(conversionError(text));
            expect(num().muertu.text() == before.muertu && num().heritu.text() == before.heritu &&
                       num().ListBox1.count() == before.listBox1,
                   "a score that is not a number changes nothing");
        };
        // muertu is converted and compared with n before heritu is looked at. With n = 4, "5" and
        // "x" get the message for muertos and no conversion error; "3" and "2" convert, make 5,
        // and get the message for the combination.
        if (!isDigitText(before.muertu))
            return unconverted(before.muertu);
        const int muertos = before.muertu[0] - '0';
        if (muertos > n)
            return refused(texts::invalidMuertos);
        if (!isDigitText(before.heritu))
            return unconverted(before.heritu);
        const int heridos = before.heritu[0] - '0';
        if (muertos + heridos > n)
            return refused(texts::invalidCombination);

        // In the reveal phase Button1 corrects the last scored row; otherwise it scores the
        // attempt that waits in ListBox3.
        const bool correction = before.reveal;
        expect(correction || before.waiting,
               "Button1 was usable with no attempt waiting and no reveal to correct");
        // In a correction Turn already stands one past the row: at turn 5 the score goes into row
        // 4 and ListBox1 keeps its length. Otherwise it goes into row 5 and ListBox1 grows by one.
        const int row = correction ? before.turn - 1 : before.turn;
        expect(num().ListBox1.count() == before.listBox1 + (correction ? 0 : 1) &&
                   state().PcScores.rows() >= row &&
                   state().PcScores[row] == Score{muertos, heridos},
               "the score is recorded in row " + std::to_string(row));
        // expect() does not leave the function, and the lines below read a row that the failed
        // check may just have found missing.
        if (failed_)
            return;
        if (correction)
            ++seen_["score corrected"];
        // Judged against the monkey's own number. A correction can turn a false row into a true
        // one or the reverse, so the row is taken out of the set as well as put in.
        const bool truthful =
            referenceScore(state().PcAttempts[row], mySecret_, n) == Score{muertos, heridos};
        if (truthful)
            liedRows_.erase(row);
        else
            liedRows_.insert(row);
        const bool playerHit = state().PlayerScores[row].muertos == n;
        if (muertos == n && playerHit) {
            messages.push_back(say(texts::draw));
            gameEnded(m.drawLine, "draw", errors);
        } else if (muertos == n) {
            messages.push_back(say(m.manualLostPrefix) + state().PcSecret.text(n));
            gameEnded(m.lostLine, "lost", errors);
        } else if (playerHit) {
            // Only the player has found the number, but with scores given by hand the computer
            // cannot know that they were true. No message is expected and no count changes: the
            // player must first reveal the number, and checkReveal() decides.
            expect(num().sunumero1.visible() && num().Button7.visible() &&
                       num().Label14.visible() && !num().minumer1.enabled(),
                   "the reveal opens when only the player found the number");
        }
        checkRemainingLabel(num().Label9, state().pcNotebook(), row, muertos == n);
        if (errors.empty())
            expect(state().Turn == row + 1, "the score entry leaves Turn one past its row");
    }

    // Label9 or Label10 after a scan: the count in the current language, or empty on a hit.
    void checkRemainingLabel(const MemoryLabel& label, const NotebookView& notebook, int rows,
                             bool hit) {
        // With the option off the label is not written, so there is nothing to compare. The option
        // cannot change during a game because its menu item is locked.
        if (!num().Combinacionesrestantes1.checked())
            return;
        if (hit) {
            expect(label.caption().empty(), "a hit leaves the remaining count empty");
            return;
        }
        const std::string prefix = say(texts::remainingPrefix);
        const std::string caption = label.caption();
        expect(caption.starts_with(prefix), "the remaining count reads '" + caption + "'");
        // Only the shortest listing is worth doing at every turn: 4 different digits make 10 * 9 *
        // 8 * 7 = 5040 numbers, while 6 would make 151200. In the other modes just the prefix is
        // compared here.
        if (gameMode_ == 4 && !failed_) {
            const auto count = referenceConsistentNumbers(notebook, rows, 4).size();
            expect(caption == prefix + std::to_string(count),
                   "the remaining count " + caption + " is " + std::to_string(count));
        }
    }

    // What holds after every event.
    void checkAlways() {
        // A wider net than expectBoxes(): each box must be one the game could show at all, in the
        // language that is current after the event.
        for (const std::string& message : newMessages())
            expect(isGameMessage(message, language()), "a message not of the game: " + message);
        for (const std::string& error : newErrors()) {
            // A conversion error that names a digit would be a contradiction, so a single digit is
            // refused here even though the box has the right form.
            const auto text = conversionErrorText(error);
            // One typed character, escaped when it would not show.
            const bool conversion = text && !isDigitText(*text) &&
                                    (utf8Length(*text) <= 1 || isEscapedCharacter(*text));
            expect(conversion || isFileErrorBox(error) ||
                       isPictureErrorBox(error,
                                         {folder_.file(backgroundFile), folder_.file(emblemFile)}),
                   "an error box not of the game: " + error);
        }

        int modesChecked = 0;
        // Two flags, because "not all enabled" is not the same as "all disabled". A menu locked
        // only in part leaves both false and fails whether or not a game runs.
        bool modesEnabled = true, modesDisabled = true;
        for (const DigitMode& m : digitModes) {
            const MemoryMenuItem& item = digitModeItem(num(), m);
            modesChecked += item.checked();
            modesEnabled = modesEnabled && item.enabled();
            modesDisabled = modesDisabled && !item.enabled();
        }
        expect(modesChecked == 1, "exactly one digit mode is checked");
        expect(num().Espanol1.checked() != num().Ingles1.checked(),
               "exactly one language is checked");
        expect(num().Button3.caption() == (english() ? "&Enter" : "&Introducir") ||
                   (!english() && num().Button3.caption() == "&Introducir"),
               "the captions follow the language");

        // Both states are spelled out in full for the same reason: a single item in the wrong
        // state makes the expected one false.
        const bool locked = !num().Nuevapartida1.enabled() && !num().Salir1.enabled() &&
                            !num().Estadisticas1.enabled() && num().Abandonar1.enabled() &&
                            modesDisabled && !num().Comparacionauto.enabled() &&
                            !num().Combinacionesrestantes1.enabled();
        const bool unlocked = num().Nuevapartida1.enabled() && num().Salir1.enabled() &&
                              num().Estadisticas1.enabled() && !num().Abandonar1.enabled() &&
                              modesEnabled && num().Comparacionauto.enabled() &&
                              num().Combinacionesrestantes1.enabled();
        // running_ comes from the model, not from the program, so a game that ends too early or
        // too late shows up here even if its boxes were right.
        expect(running_ ? locked : unlocked, running_ ? "the menu is not locked during a game"
                                                      : "the menu is not free between games");
        expect(num().Espanol1.enabled() && num().Ingles1.enabled() && num().Ayuda2.enabled() &&
                   num().Acercade1.enabled(),
               "languages and help stay available");
        if (!running_)
            expect(!num().minumer1.enabled() && !num().Button3.enabled() &&
                       !num().Button8.enabled() && !num().muertu.enabled() &&
                       !num().heritu.enabled() && !num().Button1.enabled() &&
                       !num().sunumero1.visible() && !num().Button7.visible() &&
                       !num().Label14.visible(),
                   "between games no field or game button is live");

        // Goes by gameStarted_ and not running_, because the notebooks stay on show after a game
        // ends and must still be right until the next one.
        if (gameStarted_)
            checkNotebooks();
        checkLabels();
        checkFile();
    }

    void checkNotebooks() {
        const int n = gameMode_;
        const GameState& s = state();
        const int players = num().ListBox2.count();
        const int computers = num().ListBox1.count();
        // Turn is the row being played, so Turn - 1 rows are complete. At turn 3 the computer has
        // 2 rows and the player 2, or 3 once the player has tried and the computer's score is
        // still to come.
        const int scored = s.Turn - 1;
        expect(computers == scored && (players == scored || players == scored + 1),
               "the notebooks hold " + std::to_string(players) + " and " +
                   std::to_string(computers) + " rows at turn " + std::to_string(s.Turn));
        // The loops below read rows by the counts just tested, and counts that do not match the
        // records could lead past their end.
        if (failed_)
            return;
        for (int row = 1; row <= players; ++row) {
            const DigitRecord& attempt = s.PlayerAttempts[row];
            const Score& score = s.PlayerScores[row];
            expect(score == referenceScore(attempt, s.PcSecret, n),
                   "the player's row " + std::to_string(row) + " is scored by the rule");
            expect(num().ListBox2.item(row - 1) ==
                       notebookRowText(NotebookSide::Player, intToStr(row), attempt.text(n),
                                       intToStr(score.muertos), intToStr(score.heridos)),
                   "the player's row " + std::to_string(row) + " shows its record");
        }
        for (int row = 1; row <= computers; ++row) {
            const DigitRecord& attempt = s.PcAttempts[row];
            const Score& score = s.PcScores[row];
            // With automatic comparison the program holds the player's number itself; by hand only
            // the monkey knows it. A row scored falsely is excused from the rule but must still
            // show exactly the score that was typed.
            const DigitRecord& secret = gameAuto_ ? s.PlayerSecret : mySecret_;
            if (gameAuto_ || !liedRows_.contains(row))
                expect(score == referenceScore(attempt, secret, n),
                       "the computer's row " + std::to_string(row) + " is scored by the rule");
            expect(num().ListBox1.item(row - 1) ==
                       notebookRowText(NotebookSide::Computer, intToStr(row), attempt.text(n),
                                       intToStr(score.muertos), intToStr(score.heridos)),
                   "the computer's row " + std::to_string(row) + " shows its record");
        }
        expect(num().ListBox3.count() <= 1, "at most one attempt waits");
        if (num().ListBox3.count() == 1)
            expect(running_ && !gameAuto_ && s.PcAttempts.rows() >= s.Turn &&
                       num().ListBox3.item(0) == s.PcAttempts[s.Turn].text(n),
                   "the waiting attempt is the computer's attempt of this turn");
    }

    void checkLabels() {
        // The count of an empty notebook in the longest mode: every number of different digits.
        static const std::string largestCount = [] {
            // Multiplies 10 * 9 * 8 ..., one factor for each digit: with 4 digits it would be
            // 5040. Leading zeros are allowed, so the first factor is 10.
            long numbers = 1;
            for (int k = 0; k < maxDigits; ++k)
                numbers *= 10 - k;
            return std::to_string(numbers);
        }();
        auto countOrEmpty = [this](const MemoryLabel& label) {
            const std::string caption = label.caption();
            if (caption.empty())
                return true;
            // Either language will do, since the language can change after a count was written.
            // checkRemainingLabel() is stricter, as it looks right after the writing.
            for (Language language : {Language::Spanish, Language::English}) {
                const std::string prefix = texts::remainingPrefix.in(language);
                if (!caption.starts_with(prefix))
                    continue;
                const std::string count = caption.substr(prefix.size());
                // The order of these tests matters: std::stoi() throws on a text without digits or
                // a number too large, and the tests for length and digits before it rule out both.
                return !count.empty() && count.size() <= largestCount.size() &&
                       count.find_first_not_of("0123456789") == std::string::npos &&
                       std::stoi(count) <= std::stoi(largestCount);
            }
            return false;
        };
        expect(countOrEmpty(num().Label9) && countOrEmpty(num().Label10),
               "a remaining-combinations line reads '" + num().Label9.caption() + "' / '" +
                   num().Label10.caption() + "'");
        const std::string label8 = num().Label8.caption();
        // Compared with the text built when the game started, so a later change of language may
        // not rewrite the label in the other language.
        expect(label8.empty() || label8 == secretLabel_,
               "Label8 shows the secret entered: '" + label8 + "'");
    }

    void checkFile() {
        // The whole file is compared after every event, so a write at the wrong moment fails at
        // the event that made it and not at the end of the game.
        const std::string bytes = folder_.read("config.dat");
        expect(bytes == statsBytes(expectedFile_),
               "config.dat holds '" + bytes + "' instead of '" + statsBytes(expectedFile_) + "'");
    }

    // The program ended through Exit or its close box; the next run starts afresh.
    void restartAfterExit(const Before& before) {
        // Read before startProgram(), which replaces the lists of boxes and sets the marks back to
        // zero.
        expect(newMessages().empty() && newErrors().empty(), "closing shows no box");
        if (running_)
            ++seen_["program closed during a game"];
        (void)before;
        // expectedFile_ was not touched, so a game cut off by closing the window must have added
        // nothing to the counts.
        checkFile();
        // The planned events refer to controls of the program about to be destroyed.
        plan_.clear();
        startProgram();
        // The new program has empty notebooks, while gameMode_ and the secret still describe the
        // old game; without this, checkNotebooks() would go by them.
        gameStarted_ = false;
        checkAlways();
        messagesSeen_ = dialogs().messages.size();
        errorsSeen_ = dialogs().errors.size();
    }

    unsigned seed_;
    std::mt19937 random_;
    // Declared before program_, so it is destroyed after it and the folder outlives the program
    // that uses it.
    TempFolder folder_;
    std::unique_ptr<MemoryProgram> program_;
    std::deque<Event> plan_;
    std::deque<std::string> recent_;
    long events_ = 0;
    bool failed_ = false;
    std::map<std::string, long> seen_;
    std::size_t messagesSeen_ = 0;
    std::size_t errorsSeen_ = 0;

    // What the monkey knows of the game, independently of the game's state.
    bool running_ = false;
    bool gameStarted_ = false; // the notebooks hold a game of this run
    int gameMode_ = 4;
    bool gameAuto_ = true;
    DigitRecord mySecret_;
    std::string secretLabel_;
    // Row numbers, counted from 1, whose typed score does not match mySecret_. They explain a
    // contradiction and are let off the scoring rule.
    std::set<int> liedRows_;
    bool readOnly_ = false;
    std::optional<std::string> answer_;
    StatsLines expectedFile_;
};

long fromEnvironment(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give `otherwise`. A text that does not begin with a
    // number reads as 0.
    return value && *value ? std::strtol(value, nullptr, 10) : otherwise;
}

TEST(Monkey, RandomUseKeepsEveryRule) {
    std::vector<unsigned> seeds(std::begin(ciSeeds), std::end(ciSeeds));
    long eventsPerSeed = fromEnvironment("OVRINDA_MONKEY_EVENTS", ciEventsPerSeed);
    // -1 stands for no seed given, so 0 remains a seed that can be asked for.
    if (const long seed = fromEnvironment("OVRINDA_MONKEY_SEED", -1); seed >= 0)
        seeds = {static_cast<unsigned>(seed)};

    long total = 0;
    std::map<std::string, long> seen;
    for (unsigned seed : seeds) {
        // Every seed gets its own monkey and its own folder, so a failure can be replayed without
        // the seeds that ran before it. One that fails does not keep the rest from running.
        Monkey monkey(seed);
        const bool kept = monkey.run(eventsPerSeed);
        total += monkey.events();
        std::cout << "seed " << seed << ": " << monkey.events() << " events"
                  << (kept ? "" : ", FAILED") << std::endl;
        for (const auto& [what, count] : monkey.seen())
            seen[what] += count;
    }
    std::cout << total << " events in all" << std::endl;
    for (const auto& [what, count] : seen)
        std::cout << "  " << what << ": " << count << std::endl;

    // One seed, perhaps with few events, need not reach every outcome, so a replay is judged by
    // the rules alone.
    if (seeds.size() == 1)
        return;
    // Guards the test itself: if a change in the choices made some end unreachable, the rules
    // about it would pass without being tried. An outcome never counted reads as 0 through seen[]
    // and fails.
    for (const char* outcome :
         {"won with automatic comparison", "won after the reveal", "lost", "draw",
          "reveal rejected", "contradiction", "given up", "score corrected", "secret refused",
          "picture error", "end of a game not written"})
        EXPECT_GT(seen[outcome], 0) << "random use never reached: " << outcome;
}

} // namespace
} // namespace ovrinda::test
