// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of every handler, written apart from the program, for the random use of
// monkey_test.cpp: after each event it judges what the event must have changed and which
// boxes it must have shown, then what must always hold (only the game's own texts in the
// boxes, every notebook row scored by the rule, the menu locked exactly while a game runs,
// and the statistics file holding fifteen lines that change only by a finished game's two
// counts). It knows the game only from what the monkey did and what the windows show.
#pragma once

#include "game_texts.h"

#include "engine/digit_mode.h"
#include "engine/menu_settings.h"
#include "platform/int_conversion.h"
#include "platform/utf8.h"
#include "platform/visible_text.h"
#include "stats/stats_file.h"
#include "support/digit_text.h"
#include "support/memory_windows.h"
#include "support/reference_rules.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ovrinda::test {

// Keeps a small model of the game beside the running program and compares the two around each
// event. A caller binds a program with newRun, takes a snapshot, performs one event and passes the
// snapshot to check, which first runs the check for that kind of event and then the rules that
// hold at all times. The event checks collect the boxes they expect in two lists and move the
// model along, so the general checks can rely on whether a game runs, its digits, its secret and
// the expected file. For New game, newGameClicked must come before check, which reads the answer
// and number it stores.
inline const char* const bitmap = "BM";
// Both the statistics and the About window are judged by this picture, so one broken file is
// expected to give an error in either.
inline const char* const backgroundFile = "fondos/estrellas.bmp";
inline const char* const emblemFile = "fondos/mundo.bmp";

// Exactly one byte from '0' to '9'. Empty text, two characters or a multi-byte character give
// false, so callers may subtract '0' from the first byte once this holds.
inline bool isDigitText(const std::string& character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// The first character of `characters` (up to n) that does not convert to a digit; the
// empty text for the first missing one.
inline std::optional<std::string> firstNonDigit(const std::vector<std::string>& characters, int n) {
    for (int k = 0; k < n; ++k) {
        // Running out of characters is a failure at that position. With n = 4 and "12" the loop
        // returns the empty text at k = 2, but "1x" returns "x" at k = 1, because the bad
        // character comes before the missing one.
        if (k >= static_cast<int>(characters.size()))
            return std::string();
        if (!isDigitText(characters[k]))
            return characters[k];
    }
    // No value means that all n characters converted. It has to stay distinct from the empty text,
    // which is itself a failure, so callers test the optional and not its contents.
    return std::nullopt;
}

// What a user did, as the rules tell events apart.
enum class Kind {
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
    Outside
};

// The rules neither own nor copy the folder and the program, so both must outlive their use here.
// One object can follow several runs in the same folder: newRun changes the program, while the
// expected file, the read-only flag, the tallies and the first broken rule carry over.
class HandlerRules {
public:
    // The expected file starts as fifteen lines of "0", so config.dat must already hold those zero
    // counts when the first check reads it.
    explicit HandlerRules(const TempFolder& folder) : folder_(folder) { expectedFile_.fill("0"); }

    // What the windows showed before an event, for the rules to judge its change.
    struct Before {
        // Turn as it stood before the event. The checks index the notebook rows with this value,
        // because the event itself may advance Turn.
        int turn;
        int revealRejected;
        int listBox1;
        int listBox2;
        // The visibility of sunumero1 stands for the reveal phase. checkScoreEntry uses it to tell
        // a correction of an old row from the score of a new one.
        bool reveal;
        bool waiting; // a computer attempt waits in ListBox3
        // Kept to prove that a failed write at the end of a game leaves the count on the label
        // untouched.
        std::string label9;
        // The field texts are copied because handling the event may empty them, and the checks
        // work out the expected result from what was typed.
        std::string minumer1, sunumero1, muertu, heritu;
        bool autoCompare;
        bool remaining;
        // The digit mode checked in the menu. It becomes the mode of the game when New game
        // succeeds, and during a game the checks use gameMode_ instead.
        int mode;
        bool english;
        int helpRequests;
        int inputBoxes;
        int statsShowings, aboutShowings;
        int background, emblem; // loads of the statistics and About pictures
    };

    Before snapshot() {
        // The values are matched to the members of Before by position. Many neighbours are
        // integers, so a swap would still compile and quietly compare the wrong things; a new
        // member needs its value at the same place here.
        return {state().Turn,
                state().RevealRejected,
                num().ListBox1.count(),
                num().ListBox2.count(),
                num().sunumero1.visible(),
                num().ListBox3.count() > 0,
                num().Label9.caption(),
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

    // A new run of the program in the same folder: no game in its notebooks.
    void newRun(MemoryProgram& program) {
        program_ = &program;
        // The box lists belong to the program, so the marks go back to zero with a new one. A mark
        // left from the previous run could lie past the end of the new, shorter list.
        messagesSeen_ = errorsSeen_ = 0;
        running_ = false;
        gameStarted_ = false;
    }

    // What the monkey does that the windows do not show: New game's answer to the secret
    // box, and the number it scores the computer's attempts against without automatic
    // comparison; config.dat made read-only or writable again.
    void newGameClicked(std::optional<std::string> answer, DigitRecord ownNumber) {
        // These are only stored here. checkNewGame decides whether they matter: the answer with
        // automatic comparison, the number without it, and neither replaces the current secret if
        // the game is refused.
        answer_ = std::move(answer);
        ownNumber_ = ownNumber;
    }
    // This records the state of the file and does not change its permissions. While it is set, the
    // end of a game is expected to show "File access denied." and to leave the expected counts
    // alone.
    void statsFileReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool statsFileReadOnly() const { return readOnly_; }

    // What the monkey plays by: whether a game runs, its digits, and the player's number.
    bool running() const { return running_; }
    int gameMode() const { return gameMode_; }
    const DigitRecord& mySecret() const { return mySecret_; }

    // Judges the event of `kind` against the windows before it, then what always holds.
    void check(Kind kind, const Before& before) {
        checkEvent(kind, before);
        // Once a rule is broken the model may no longer match the program, so further checks would
        // add nothing to the first failure.
        if (!broken_)
            checkAlways();
        // The marks move last, because both the event check and the general check read the new
        // boxes as whatever lies beyond them. Moving them earlier would hide this event's boxes
        // from the checks that follow.
        messagesSeen_ = program_->dialogs.messages.size();
        errorsSeen_ = program_->dialogs.errors.size();
    }

    // The program ended through Exit or its close box, showing nothing.
    void programClosed() {
        expect(newMessages().empty() && newErrors().empty(), "closing shows no box");
        // A game cut off by closing is tallied but adds no count to the expected file, so
        // checkFile then requires the file to be as it was before that game.
        if (running_)
            ++seen_["program closed during a game"];
        checkFile();
    }

    // A new run starts as the last one left the folder.
    void programStarted() {
        // Needs newRun first, since every check reads the bound program. Boxes shown while
        // starting are judged here and then marked as seen, so the first event is not blamed for
        // them.
        checkAlways();
        messagesSeen_ = program_->dialogs.messages.size();
        errorsSeen_ = program_->dialogs.errors.size();
    }

    // The first rule broken, if any.
    const std::optional<std::string>& broken() const { return broken_; }
    // How often each kind of end, refusal and fault came up.
    const std::map<std::string, long>& seen() const { return seen_; }

private:
    // Records a failure without stopping the caller, so code that would index rows after a failed
    // rule must look at broken_ itself. The text is built by the caller even when the rule holds,
    // so building it must not depend on the rule.
    void expect(bool holds, const std::string& what) {
        if (!holds && !broken_)
            broken_ = what;
    }

    std::vector<std::string> newMessages() const {
        const auto& all = program_->dialogs.messages;
        // The cast gives the signed offset that iterator arithmetic expects. The mark must not
        // exceed the size of the list, which holds as long as newRun resets it for a new program.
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
        // Comparing whole vectors makes the number and the order of the boxes part of the rule: an
        // extra, missing or swapped box of the same sort fails.
        expect(newMessages() == messages && newErrors() == errors,
               why + ": messages " + show(newMessages()) + " and errors " + show(newErrors()) +
                   ", expected " + show(messages) + " and " + show(errors));
    }

    // The offending text passes through visibleExcerpt, so the comparison is with the text as an
    // error box displays it and not with the raw characters typed.
    std::string conversionError(const std::string& text) const {
        return "'" + visibleExcerpt(text) + "' is not a valid integer value.";
    }

    // A game ended with `line` counted: the file must gain it and the played count, unless
    // it may not be written.
    void gameEnded(int outcomeLine, const std::string& outcome, std::vector<std::string>& errors) {
        // The game is over for the model even when its counts cannot be written. checkAlways
        // therefore expects the free menu afterwards in both cases.
        running_ = false;
        ++seen_[outcome];
        // The error added here is also the signal to the callers: a non-empty error list after
        // this call tells them that the write failed and that Turn must have stayed at its row.
        if (readOnly_) {
            errors.push_back("File access denied.");
            ++seen_["end of a game not written"];
            return;
        }
        const DigitMode& m = digitModeFor(gameMode_);
        for (int line : {m.playedLine, outcomeLine}) {
            std::string& text = expectedFile_[line - 1];
            text = intToStr(strToInt(text) + 1);
        }
    }

    // Each kind of event has its check: what the event must have changed, and the boxes it
    // must have shown, collected in `messages` and `errors` and compared once at the end.
    void checkEvent(Kind kind, const Before& before) {
        std::vector<std::string> messages, errors;
        switch (kind) {
        // These events have no check of their own. With both lists left empty, the comparison
        // after the switch still requires that they show no box, and the general rules cover the
        // rest.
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
        // The comparison stands after the switch so that it also runs when a check returns early,
        // as for a refused score or a refused secret.
        expectBoxes(messages, errors, "the boxes of the event");
        for (const std::string& error : errors)
            if (isPictureErrorBox(error, {folder_.file(backgroundFile), folder_.file(emblemFile)}))
                ++seen_["picture error"];
    }

    void checkOption(const Before& before, std::vector<std::string>& messages) {
        const int mode = checkedMode();
        // The expected message is found from the check mark that moved. A mark that was set before
        // the click has just been cleared, so the old value true selects the "off" text.
        if (num().Comparacionauto.checked() != before.autoCompare)
            messages.push_back(
                say(before.autoCompare ? texts::autoCompareOff : texts::autoCompareOn));
        else if (num().Combinacionesrestantes1.checked() != before.remaining)
            messages.push_back(say(before.remaining ? texts::remainingOff : texts::remainingOn));
        else // a digit mode chosen, the one already checked too
            messages.push_back(say(digitModeFor(mode).chosenMessage));
    }

    void checkPlayerAttempt(const Before& before, std::vector<std::string>& messages,
                            std::vector<std::string>& errors) {
        const int n = gameMode_;
        std::vector<std::string> characters = utf8Characters(before.minumer1);
        // Only the first n characters count. With n = 4, "12341" is judged as "1234" and is a good
        // attempt, although the whole text repeats the 1.
        if (static_cast<int>(characters.size()) > n)
            characters.resize(n);
        // Repetition is tested before conversion, and on short texts too. With n = 4, "1aa2" must
        // give the message about different digits and not a conversion error for "a".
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
            // The row just recorded is the turn before the event, and it is included in the rows
            // counted. A score with n muertos is a hit, for which the label must be empty.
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
        // A short text skips the repetition test here, unlike a player's attempt. With n = 4, "11"
        // must fail its conversion at the missing third character, whereas the same text in
        // minumer1 is a repetition.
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
            // Turn has already moved past the last scored row in the reveal phase, so at turn 6
            // the number must fit rows 1 to 5. It wins only if it would have earned every score
            // that those rows hold.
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
        // The expected messages tell a rejection from the other results. A conversion error leaves
        // that list empty and a win puts another text in it, so both must find RevealRejected at
        // zero.
        if (!(messages.size() == 1 && messages[0] == say(texts::revealRejected)))
            expect(state().RevealRejected == 0,
                   "every reveal but a rejection clears RevealRejected");
    }

    void checkGiveUp(std::vector<std::string>& messages, std::vector<std::string>& errors) {
        const DigitMode& m = digitModeFor(gameMode_);
        // A refused write is handled here and not by gameEnded, because the game must go on:
        // running_ stays true and the menu has to remain locked. At the other ends of a game a
        // failed write still ends it.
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
        // With a broken background the error box is all that is expected, and the lines are not
        // compared. Otherwise both the game state and the lines it reports must equal the expected
        // file.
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
        // The background is tried before the emblem. If both are broken, just the background's
        // error is expected, and the load count of the emblem must not have moved.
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
        // The list of input boxes grows over the whole run, so the number of questions asked by
        // this click is the difference from the snapshot.
        const int asked = static_cast<int>(d.inputBoxCalls.size()) - before.inputBoxes;
        expect(asked == (before.autoCompare ? 1 : 0),
               "New game asks for the secret once with automatic comparison, else never");
        if (before.autoCompare) {
            expect(!d.inputBoxCalls.empty() && d.inputBoxCalls.back().caption == "Ovrinda" &&
                       d.inputBoxCalls.back().defaultText.empty() &&
                       d.inputBoxCalls.back().prompt == say(texts::secretPrompt),
                   "New game with automatic comparison asks for the secret");
            // No answer is treated like an empty one. Its length is 0, which is never the length
            // of a mode, so it leads to the invalid number message.
            const std::string answer = answer_.value_or("");
            const std::vector<std::string> characters = utf8Characters(answer);
            // The order is length, conversion, repetition, and nothing is cut to size. With n = 4,
            // "12345" is an invalid number and "1a1a" a conversion error for "a", while as a
            // player's attempt the first is accepted as "1234" and the second is a repetition.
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
            // A refusal returns before the model changes. The notebooks may still show the
            // previous game, and checkNotebooks needs that game's mode, secret and false rows to
            // judge them.
            if (!messages.empty() || !errors.empty()) {
                ++seen_["secret refused"];
                expect(num().ListBox1.count() == before.listBox1 &&
                           num().ListBox2.count() == before.listBox2 &&
                           num().Label8.caption().empty(),
                       "a refused secret starts no game and leaves the notebooks");
                return;
            }
        } else {
            // The program is not told this number in a game scored by hand. The rules keep it to
            // decide whether the scores entered for the computer's attempts are true, and Label8
            // must stay empty.
            mySecret_ = ownNumber_;
            secretLabel_.clear();
        }
        // The model is moved before the general checks run, which then expect a locked menu. The
        // false rows are forgotten because row numbers start again at 1.
        running_ = true;
        turnStopped_ = false;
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
        const int turn = before.turn;
        const NotebookView pc = state().pcNotebook();
        expect(!num().Button8.enabled(), "Button8 ends disabled");
        // A number found shows in one of two places: waiting in ListBox3 when scored by hand, or
        // as a new row of ListBox1 with automatic comparison. The flag waiting counts as 0 or 1 in
        // the comparison.
        const bool found =
            num().ListBox3.count() > before.waiting || num().ListBox1.count() > before.listBox1;
        if (!found) {
            messages.push_back(say(texts::contradiction));
            ++seen_["contradiction"];
            // True scores always leave at least the player's own number as a candidate. A
            // contradiction is therefore accepted only when scores are entered by hand and at
            // least one recorded row is false.
            expect(!gameAuto_ && !liedRows_.empty(),
                   "the computer finds no number although every score was true");
            // An independent count over the rows before this turn must also come to zero, so a
            // false score alone does not excuse giving up while some number still fits.
            const int left = referenceRemaining(pc, turn - 1, n);
            expect(left == 0, "the computer finds no number although " + std::to_string(left) +
                                  " fit the scores");
            return;
        }
        const DigitRecord attempt = state().PcAttempts[turn];
        // The attempt at turn t must fit rows 1 to t - 1. On the first turn there are no rows, and
        // any number of different digits passes.
        expect(!hasRepeatedDigit(attempt, n) && referenceConsistent(attempt, pc, turn - 1, n),
               "the computer's attempt " + attempt.text(n) + " fits every earlier score");
        // A game scored by hand pauses here with Turn unchanged. Button1 supplies the score, and
        // checkScoreEntry takes over the judging of the result.
        if (!gameAuto_) {
            expect(num().ListBox3.count() == 1 && num().ListBox3.item(0) == attempt.text(n) &&
                       num().muertu.enabled() && num().heritu.enabled(),
                   "the computer's attempt waits in ListBox3 for its score");
            return;
        }
        const Score score = state().PcScores[turn];
        const bool computerHit = score.muertos == n;
        const bool playerHit = state().PlayerScores[turn].muertos == n;
        // The player's attempt of the same turn was scored earlier, but a hit is settled only
        // after the computer has had its turn. The draw must be tested first, or a double hit
        // would count as a loss.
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
        // The end of a game is written before the turn advances and its count is shown: a
        // failed write stops the turn there.
        if (errors.empty()) {
            expect(state().Turn == turn + 1, "the computer's turn advances Turn");
            checkRemainingLabel(num().Label9, pc, turn, computerHit);
        } else {
            // Tells checkNotebooks that the row at Turn is already filled, since Turn did not move
            // on after it.
            turnStopped_ = true;
            expect(state().Turn == turn,
                   "a failed write of the game's end leaves Turn at " + std::to_string(turn));
            expect(num().Label9.caption() == before.label9,
                   "a failed write of the game's end leaves the count as it was: '" +
                       num().Label9.caption() + "'");
        }
    }

    void checkScoreEntry(const Before& before, std::vector<std::string>& messages,
                         std::vector<std::string>& errors) {
        const int n = gameMode_;
        const DigitMode& m = digitModeFor(n);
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
        // The fields are judged in order, and the first fault decides the box. With n = 4, muertu
        // "5" and heritu "x" give the invalid muertos message, because heritu is not looked at
        // yet.
        if (!isDigitText(before.muertu))
            return unconverted(before.muertu);
        const int muertos = before.muertu[0] - '0';
        if (muertos > n)
            return refused(texts::invalidMuertos);
        if (!isDigitText(before.heritu))
            return unconverted(before.heritu);
        const int heridos = before.heritu[0] - '0';
        // With n = 4, scores of 3 and 2 add up to 5 and are refused, while 3 and 1 add up to 4 and
        // pass this test.
        if (muertos + heridos > n)
            return refused(texts::invalidCombination);

        // In the reveal phase Button1 corrects the last scored row; otherwise it scores the
        // attempt that waits in ListBox3.
        const bool correction = before.reveal;
        expect(correction || before.waiting,
               "Button1 was usable with no attempt waiting and no reveal to correct");
        // A correction goes to the row before Turn and must not lengthen ListBox1; an ordinary
        // score fills the row at Turn and adds one line. At turn 6 a correction rewrites row 5.
        const int row = correction ? before.turn - 1 : before.turn;
        expect(num().ListBox1.count() == before.listBox1 + (correction ? 0 : 1) &&
                   state().PcScores.rows() >= row &&
                   state().PcScores[row] == Score{muertos, heridos},
               "the score is recorded in row " + std::to_string(row));
        // The lines below index the attempts and scores with this row, so they must not run if the
        // row was not recorded as expected.
        if (broken_)
            return;
        if (correction)
            ++seen_["score corrected"];
        // The entered score is compared with the one the player's number really earns. A
        // correction can therefore take a row out of the false ones as well as add it.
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
            // The text before the computer's number comes from the digit mode here, while a loss
            // with automatic comparison uses one prefix for all modes.
            messages.push_back(say(m.manualLostPrefix) + state().PcSecret.text(n));
            gameEnded(m.lostLine, "lost", errors);
        } else if (playerHit) {
            // This is not yet the end of the game: no box is expected and running_ stays true
            // until the revealed number is accepted or the game ends in another way.
            expect(num().sunumero1.visible() && num().Button7.visible() &&
                       num().Label14.visible() && !num().minumer1.enabled(),
                   "the reveal opens when only the player found the number");
        }
        // The count is shown before the end is decided, and stays whatever the write does;
        // a failed write of the game's end leaves Turn at the row.
        checkRemainingLabel(num().Label9, state().pcNotebook(), row, muertos == n);
        if (errors.empty()) {
            // The same formula serves both cases. A new score at turn 5 moves Turn to 6, and a
            // correction of row 5 leaves it at 6.
            expect(state().Turn == row + 1, "the score entry leaves Turn one past its row");
        } else {
            turnStopped_ = true;
            expect(state().Turn == row, "a failed write of the game's end leaves Turn at the row");
        }
    }

    // Label9 or Label10 after a scan: the count in the current language, or empty on a hit.
    void checkRemainingLabel(const MemoryLabel& label, const NotebookView& notebook, int rows,
                             bool hit) {
        if (!num().Combinacionesrestantes1.checked())
            return;
        if (hit) {
            expect(label.caption().empty(), "a hit leaves the remaining count empty");
            return;
        }
        const std::string prefix = say(texts::remainingPrefix);
        const std::string caption = label.caption();
        expect(caption.starts_with(prefix), "the remaining count reads '" + caption + "'");
        // Only in the four-digit mode is the number itself compared with an independent list of
        // the candidates. In the other modes this check stops at the prefix, and checkLabels
        // bounds the number.
        if (gameMode_ == 4 && !broken_) {
            const auto count = referenceConsistentNumbers(notebook, rows, 4).size();
            expect(caption == prefix + std::to_string(count),
                   "the remaining count " + caption + " is " + std::to_string(count));
        }
    }

    // What holds after every event.
    void checkAlways() {
        for (const std::string& message : newMessages())
            expect(isGameMessage(message, language()), "a message not of the game: " + message);
        for (const std::string& error : newErrors()) {
            // A conversion box must name a single character, its escaped form, or nothing for a
            // missing one. 'x' passes, but '7' fails because a digit would have converted, and
            // 'ab' fails because characters are converted one at a time.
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
        // Two flags are needed because a mixture of enabled and disabled modes makes both false,
        // and such a menu then counts as neither locked nor unlocked.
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

        const bool locked = !num().Nuevapartida1.enabled() && !num().Salir1.enabled() &&
                            !num().Estadisticas1.enabled() && num().Abandonar1.enabled() &&
                            modesDisabled && !num().Comparacionauto.enabled() &&
                            !num().Combinacionesrestantes1.enabled();
        const bool unlocked = num().Nuevapartida1.enabled() && num().Salir1.enabled() &&
                              num().Estadisticas1.enabled() && !num().Abandonar1.enabled() &&
                              modesEnabled && num().Comparacionauto.enabled() &&
                              num().Combinacionesrestantes1.enabled();
        // running_ comes from the model, which the event check has already updated. The menu is
        // thus compared with the state after the event, not before it.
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

        // Before the first game of a run the model says nothing about the notebooks. After a game
        // ends they are still checked, because its rows stay on show until the next one starts.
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
        // The computer's rows, and the player's but one that waits for the computer's.
        const int scored = s.Turn - (turnStopped_ ? 0 : 1);
        // Turn normally names the next row to fill, so at turn 5 four rows are scored. The player
        // may be one row ahead between Button3 and the computer's score; after a failed final
        // write, turn 5 means five rows.
        expect(computers == scored && (players == scored || players == scored + 1),
               "the notebooks hold " + std::to_string(players) + " and " +
                   std::to_string(computers) + " rows at turn " + std::to_string(s.Turn));
        // The loops read one record for each line shown, so they run only when the line counts
        // agree with Turn.
        if (broken_)
            return;
        for (int row = 1; row <= players; ++row) {
            const DigitRecord& attempt = s.PlayerAttempts[row];
            const Score& score = s.PlayerScores[row];
            expect(score == referenceScore(attempt, s.PcSecret, n),
                   "the player's row " + std::to_string(row) + " is scored by the rule");
            // Records are numbered from 1 and list box items from 0, hence the row less one.
            expect(num().ListBox2.item(row - 1) ==
                       notebookRowText(NotebookSide::Player, intToStr(row), attempt.text(n),
                                       intToStr(score.muertos), intToStr(score.heridos)),
                   "the player's row " + std::to_string(row) + " shows its record");
        }
        for (int row = 1; row <= computers; ++row) {
            const DigitRecord& attempt = s.PcAttempts[row];
            const Score& score = s.PcScores[row];
            const DigitRecord& secret = gameAuto_ ? s.PlayerSecret : mySecret_;
            // A row known to be false is excused from the scoring rule, but its text is still
            // compared with the record. With automatic comparison no row is excused.
            if (gameAuto_ || !liedRows_.contains(row))
                expect(score == referenceScore(attempt, secret, n),
                       "the computer's row " + std::to_string(row) + " is scored by the rule");
            expect(num().ListBox1.item(row - 1) ==
                       notebookRowText(NotebookSide::Computer, intToStr(row), attempt.text(n),
                                       intToStr(score.muertos), intToStr(score.heridos)),
                   "the computer's row " + std::to_string(row) + " shows its record");
        }
        expect(num().ListBox3.count() <= 1, "at most one attempt waits");
        // The number of rows is tested before the row at Turn is read, so a missing attempt fails
        // the rule instead of being indexed.
        if (num().ListBox3.count() == 1)
            expect(running_ && !gameAuto_ && s.PcAttempts.rows() >= s.Turn &&
                       num().ListBox3.item(0) == s.PcAttempts[s.Turn].text(n),
                   "the waiting attempt is the computer's attempt of this turn");
    }

    void checkLabels() {
        // The count of an empty notebook in the longest mode: every number of different digits.
        static const std::string largestCount = [] {
            // Multiplies 10, 9, 8 and so on, one factor for each digit; four digits would give 10
            // * 9 * 8 * 7 = 5040.
            long numbers = 1;
            for (int k = 0; k < maxDigits; ++k)
                numbers *= 10 - k;
            return std::to_string(numbers);
        }();
        auto countOrEmpty = [this](const MemoryLabel& label) {
            const std::string caption = label.caption();
            if (caption.empty())
                return true;
            // Either language is accepted, since this also runs after events that do not write the
            // label. checkRemainingLabel is stricter and holds a count just written to the current
            // language.
            for (Language language : {Language::Spanish, Language::English}) {
                const std::string prefix = texts::remainingPrefix.in(language);
                if (!caption.starts_with(prefix))
                    continue;
                const std::string count = caption.substr(prefix.size());
                // The length and the digits are tested before the conversion, because std::stoi
                // throws on text that is not a number or is too large.
                return !count.empty() && count.size() <= largestCount.size() &&
                       count.find_first_not_of("0123456789") == std::string::npos &&
                       std::stoi(count) <= std::stoi(largestCount);
            }
            return false;
        };
        expect(countOrEmpty(num().Label9) && countOrEmpty(num().Label10),
               "a remaining-combinations line reads '" + num().Label9.caption() + "' / '" +
                   num().Label10.caption() + "'");
        // The text was composed in the language in use when the secret was accepted, and it is
        // expected unchanged after a later change of language.
        const std::string label8 = num().Label8.caption();
        expect(label8.empty() || label8 == secretLabel_,
               "Label8 shows the secret entered: '" + label8 + "'");
    }

    void checkFile() {
        const std::string bytes = folder_.read("config.dat");
        // The comparison is of bytes, so line endings and anything after the last line count too.
        // It follows every event, which also catches a write where none was due.
        expect(bytes == statsBytes(expectedFile_),
               "config.dat holds '" + bytes + "' instead of '" + statsBytes(expectedFile_) + "'");
    }

    // The program ended through Exit or its close box; the next run starts afresh.

    MemoryNum& num() { return program_->num; }
    const GameState& state() const { return program_->state(); }
    Language language() const { return currentLanguage(program_->num.form); }
    bool english() const { return language() == Language::English; }
    std::string say(const Text& text) const { return text.in(language()); }
    int checkedMode() const { return checkedDigitMode(program_->num.form).n; }

    // The error box of loading `file` as the in-memory picture does: it must exist and start
    // like a bitmap.
    std::optional<std::string> pictureError(const char* file) const {
        // Existence is tested first, since a missing file and one with a wrong beginning give
        // different boxes. Just the first two bytes are examined, so a file holding nothing but
        // "BM" counts as a good picture.
        if (!std::filesystem::exists(folder_.file(file)))
            return "Cannot open file " + folder_.file(file) + ".";
        if (!folder_.read(file).starts_with("BM"))
            return std::string("Bitmap image is not valid.");
        return std::nullopt;
    }

    const TempFolder& folder_;
    // Not owned, and null until newRun binds a program. Snapshots and checks must not be used
    // before that.
    MemoryProgram* program_ = nullptr;
    std::optional<std::string> broken_;
    std::map<std::string, long> seen_;
    std::size_t messagesSeen_ = 0;
    std::size_t errorsSeen_ = 0;

    // What the rules know of the game, apart from the game's state.
    bool running_ = false;
    bool gameStarted_ = false; // the notebooks hold a game of this run
    bool turnStopped_ = false; // a failed write of the game's end left Turn at its turn
    int gameMode_ = 4;
    bool gameAuto_ = true;
    // The number the computer is looking for: the accepted answer with automatic comparison,
    // otherwise the number given to newGameClicked. It changes only when a game starts.
    DigitRecord mySecret_;
    DigitRecord ownNumber_;
    std::string secretLabel_;
    // Rows of the computer's attempts whose recorded score does not match mySecret_. Only scores
    // entered by hand can put a row here.
    std::set<int> liedRows_;
    bool readOnly_ = false;
    std::optional<std::string> answer_;
    // What config.dat must hold, carried from run to run. Only gameEnded changes it, by two counts
    // at a time, and only while the file can be written.
    StatsLines expectedFile_;
};

} // namespace ovrinda::test
