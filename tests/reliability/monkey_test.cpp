// SPDX-License-Identifier: GPL-3.0-or-later
// Random use of the whole program on the in-memory platform. A seeded monkey does, at every
// step, one thing a user could do at that moment: choose an enabled menu item, click an
// enabled visible button, type a character into an enabled visible field, answer the
// secret-number box, close the window. Part of the time it plays sensibly (it names the
// computer's number, scores the computer's attempts against a number of its own, mostly
// truthfully) so that every end of a game comes up. After every event the rules of
// handler_rules.h judge what the program did.
//
// A failure names its seed. OVRINDA_MONKEY_SEED=<seed> OVRINDA_MONKEY_EVENTS=<count> runs
// that seed alone, for as many events as asked.
#include "handler_rules.h"

#include "engine/digit_mode.h"
#include "engine/menu_settings.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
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
#include <sstream>
#include <sys/stat.h>

namespace ovrinda::test {
namespace {

// The seeds CI runs, and the events each gets: 100,000 in all.
const unsigned ciSeeds[] = {11, 23, 37, 41, 53, 67, 79, 83, 97, 101};
constexpr long ciEventsPerSeed = 10000;

class Monkey {
public:
    explicit Monkey(unsigned seed) : seed_(seed), random_(seed), rules_(folder_) {
        folder_.write("config.dat", zeroStatsFile());
        folder_.write(backgroundFile, bitmap);
        folder_.write(emblemFile, bitmap);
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
    const std::map<std::string, long>& seen() const { return rules_.seen(); }

private:
    // --- The program -----------------------------------------------------------------

    MemoryNum& num() { return program_->num; }
    MemoryDialogs& dialogs() { return program_->dialogs; }
    const GameState& state() const { return program_->state(); }
    int checkedMode() const { return checkedDigitMode(program_->num.form).n; }

    // A new run of the program in the same folder: options and language at their defaults.
    void startProgram() {
        std::vector<int> script(10007);
        for (int& value : script)
            value = static_cast<int>(random_() % 1000000);
        program_ = std::make_unique<MemoryProgram>(folder_.path(), std::move(script));
        rules_.newRun(*program_);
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

    struct Event {
        std::string what;
        Kind kind;
        std::function<void()> run;
        // Whether a user could cause the event now; a plan stops at one that is not.
        std::function<bool()> possible = [] { return true; };
    };

    void step() {
        if (!plan_.empty() && !plan_.front().possible())
            plan_.clear();
        const bool planned = !plan_.empty() && !chance(0.25);
        const Event event = planned ? plan_.front() : randomEvent();
        if (planned)
            plan_.pop_front();
        recent_.push_back(event.what);
        if (recent_.size() > 40)
            recent_.pop_front();
        ++events_;

        const HandlerRules::Before before = rules_.snapshot();
        try {
            event.run();
        } catch (const std::exception& e) {
            fail(std::string("an exception escaped the event: ") + e.what());
            return;
        }
        const bool closed = num().Num.closed();
        if (closed)
            restartAfterExit();
        else
            rules_.check(event.kind, before);
        if (rules_.broken()) {
            fail(*rules_.broken());
            return;
        }
        if (!closed && plan_.empty() && chance(0.75))
            planNext();
    }

    // One of the events a user could cause now, each as likely as the others.
    Event randomEvent() {
        std::vector<Event> events;
        auto menu = [&](MemoryMenuItem& item, const char* name, Kind kind) {
            if (item.enabled())
                events.push_back(menuEvent(item, name, kind));
        };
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
        if (chance(0.02))
            events.push_back({"close the main window", Kind::Close, [this] { num().Num.close(); }});
        if (chance(0.02))
            events.push_back(pictureFault());
        if (chance(rules_.statsFileReadOnly() ? 0.1 : 0.01))
            events.push_back(readOnlyToggle());
        return events[below(static_cast<int>(events.size()))];
    }

    // The item is asked again when the event's turn comes, since an event in between may have
    // locked the menu.
    Event menuEvent(MemoryMenuItem& item, const std::string& name, Kind kind) {
        return {name, kind, [&item] { item.click(); }, [&item] { return item.enabled(); }};
    }

    Event newGameEvent(std::optional<std::string> answer) {
        std::string what = "Nuevapartida1";
        if (num().Comparacionauto.checked())
            what += answer ? " answering '" + answer->substr(0, 20) + "'" : " cancelling the box";
        return {what, Kind::NewGame,
                [this, answer] {
                    rules_.newGameClicked(answer, digitRecord(distinctNumber(checkedMode())));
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
        const bool readOnly = !rules_.statsFileReadOnly();
        return {readOnly ? "make config.dat read-only" : "make config.dat writable", Kind::Outside,
                [this, readOnly] {
                    chmod(folder_.file("config.dat").c_str(), readOnly ? 0444 : 0644);
                    rules_.statsFileReadOnly(readOnly);
                }};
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
            plan_.push_back(newGameEvent(distinctNumber(checkedMode())));
            return;
        }
        if (!rules_.running())
            return;
        const int n = rules_.gameMode();
        if (chance(0.01)) {
            plan_.push_back(menuEvent(num().Abandonar1, "Abandonar1", Kind::GiveUp));
            return;
        }
        if (usable(num().Button8)) {
            plan_.push_back(clickEvent(num().Button8, "Button8", Kind::Button8));
        } else if (usable(num().sunumero1) && (!usable(num().Button1) || chance(0.5))) {
            const std::string number = chance(0.85) ? rules_.mySecret().text(n) : distinctNumber(n);
            planTyping(num().sunumero1, "sunumero1", number);
            plan_.push_back(clickEvent(num().Button7, "Button7", Kind::Button7));
        } else if (usable(num().muertu)) {
            const int row = state().Turn - state().RevealRejected;
            if (row < 1 || row > state().PcAttempts.rows())
                return;
            Score s = referenceScore(state().PcAttempts[row], rules_.mySecret(), n);
            if (chance(0.1)) {
                // A wrong score: mostly one a number could earn, sometimes one out of range.
                const Score truth = s;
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
            planTyping(num().minumer1, "minumer1",
                       hit ? state().PcSecret.text(n) : distinctNumber(n));
            plan_.push_back(clickEvent(num().Button3, "Button3", Kind::Button3));
        } else {
            // Nothing else can go on (the computer found no number): give up.
            plan_.push_back(menuEvent(num().Abandonar1, "Abandonar1", Kind::GiveUp));
        }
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

    // The program ended through Exit or its close box; the next run starts afresh.
    void restartAfterExit() {
        rules_.programClosed();
        plan_.clear();
        startProgram();
        rules_.programStarted();
    }

    unsigned seed_;
    std::mt19937 random_;
    TempFolder folder_;
    std::unique_ptr<MemoryProgram> program_;
    std::deque<Event> plan_;
    std::deque<std::string> recent_;
    long events_ = 0;
    bool failed_ = false;
    HandlerRules rules_;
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
