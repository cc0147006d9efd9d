// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the computer's turn, once its attempt is scored, by the computer itself
// (automatic comparison) or by the player: the one decision between a draw, a loss, a win,
// the reveal and the next turn, and a failed write of a game's end stopping the turn
// before Turn advances.
#include "platform/int_conversion.h"
#include "support/manual_game.h"
#include "support/reference_rules.h"

#include <sys/stat.h>

namespace ovrinda::test {
namespace {

enum class End { Draw, Loss, Win, Reveal, NextTurn };

struct Case {
    bool automatic; // else the player scores the computer's attempts
    bool computerHit;
    bool playerFound;
    End end;
};

// Every combination of the two hits in both ways of scoring.
const Case decisions[] = {
    {true, true, true, End::Draw},     {true, true, false, End::Loss},
    {true, false, true, End::Win},     {true, false, false, End::NextTurn},
    {false, true, true, End::Draw},    {false, true, false, End::Loss},
    {false, false, true, End::Reveal}, {false, false, false, End::NextTurn},
};

std::string nameOf(const Case& c) {
    return std::string(c.automatic ? "automatic" : "the player's scoring") +
           (c.computerHit ? ", the computer hits" : ", the computer misses") +
           (c.playerFound ? ", the player found the number" : ", the player missed");
}

class EndOfTurnTest : public ManualGameFixture {
protected:
    // The turn in which the computer, with the fixture's draws, finds `secret` in an
    // automatic game against a player who never hits.
    int computersHitTurn(int n, const std::string& secret) {
        restartWithZeroCounts();
        chooseMode(n);
        newGame(secret);
        for (int turn = 1; turn <= 30; ++turn) {
            attempt(miss());
            num().Button8.click();
            if (state().PcScores[turn].muertos == n)
                return turn;
        }
        ADD_FAILURE() << "the computer never found " << secret;
        return 0;
    }

    // Plays the case up to the computer's attempt of its last turn, scored; gives that turn.
    // The turns before it go on: both sides miss, the player scoring truthfully. `beforeLastScore`
    // runs just before the last attempt is scored.
    int play(
        const Case& c, int n, bool counting = true,
        const std::function<void()>& beforeLastScore = [] {}) {
        n_ = n;
        const std::string secret = playerSecretFor(digitModeFor(n));
        // The automatic computer hits in the turn its search reaches the secret; it misses
        // in turn 2 only when that turn comes later.
        const int hitTurn = c.automatic ? computersHitTurn(n, secret) : 0;
        const int last = c.automatic && c.computerHit ? hitTurn : 2;
        EXPECT_TRUE(!c.automatic || hitTurn > 2) << "a computer's hit too early for the case";
        restartWithZeroCounts();
        setRemaining(counting);
        if (c.automatic) {
            chooseMode(n);
            newGame(secret);
        } else {
            startManual(n, secret);
        }
        for (int turn = 1; turn <= last; ++turn) {
            attempt(turn == last && c.playerFound ? hit() : miss());
            if (turn == last)
                beforeLastScore();
            num().Button8.click();
            if (c.automatic)
                continue;
            if (turn < last)
                scoreTruthfully();
            else
                score(c.computerHit ? intToStr(n) : "0", "0");
        }
        return last;
    }

    // The news of the computer's row `turn` as it stands in the notebook, then `rest`.
    std::string rowNews(int turn, const std::string& rest) const {
        const Score s = state().PcScores[turn];
        const auto counted = [](int count, const char* word) {
            return intToStr(count) + " " + word + (count == 1 ? "" : "s");
        };
        return "Mi intento " + intToStr(turn) + ": " + state().PcAttempts[turn].text(n_) + ", " +
               counted(s.muertos, "muerto") + ", " + counted(s.heridos, "herido") + "." + rest;
    }

    std::string lastSaid() const {
        const auto& said = program->num.Num.announcements;
        return said.empty() ? "" : said.back();
    }

    bool betweenGames() {
        return num().Nuevapartida1.enabled() && !num().Abandonar1.enabled() &&
               !num().minumer1.enabled() && !num().Button3.enabled() && !num().Button1.enabled() &&
               !num().sunumero1.visible() && !num().muertu.enabled();
    }
};

TEST_F(EndOfTurnTest, TheTwoHitsDecideHowTheTurnEnds) {
    for (const Case& c : decisions)
        for (const DigitMode& m : digitModes) {
            SCOPED_TRACE(nameOf(c) + ", " + intToStr(m.n) + " digits");
            const int last = play(c, m.n);
            const std::string count = "Número de combinaciones restantes: " +
                                      intToStr(referenceRemaining(state().pcNotebook(), last, m.n));
            const std::string loss =
                (c.automatic ? "Has perdido. Mi número era el " : m.manualLostPrefix.spanish) +
                state().PcSecret.text(m.n);
            std::vector<std::string> messages;
            std::vector<std::string> counted;
            switch (c.end) {
            case End::Draw:
                messages = {"Hemos empatado."};
                counted = {countedOnce(m.playedLine), countedOnce(m.drawLine)};
                break;
            case End::Loss:
                messages = {loss};
                counted = {countedOnce(m.playedLine), countedOnce(m.lostLine)};
                break;
            case End::Win:
                messages = {"Tu ganas. A ver si me das la revancha."};
                counted = {countedOnce(m.playedLine), countedOnce(m.wonLine)};
                break;
            case End::Reveal:
            case End::NextTurn:
                break;
            }
            EXPECT_EQ(dialogs().messages, messages);
            EXPECT_TRUE(dialogs().errors.empty());
            EXPECT_EQ(countedLines(), counted);
            EXPECT_EQ(state().Turn, last + 1);
            EXPECT_EQ(num().ListBox1.count(), last);
            // A hit of the computer empties both counts; else Label9 counts its notebook.
            EXPECT_EQ(num().Label9.caption(), c.computerHit ? "" : count);
            if (c.computerHit || c.playerFound) {
                EXPECT_EQ(num().Label10.caption(), "");
            }
            const bool gameOver = c.end == End::Draw || c.end == End::Loss || c.end == End::Win;
            EXPECT_EQ(betweenGames(), gameOver);
            EXPECT_EQ(num().sunumero1.visible() && num().sunumero1.hasFocus() &&
                          num().Button7.visible() && num().Label14.visible(),
                      c.end == End::Reveal);
            if (c.end == End::Reveal) {
                EXPECT_FALSE(num().Button3.enabled() || num().minumer1.enabled() ||
                             num().Button1.enabled());
            }
            const bool nextAttempt = c.end == End::NextTurn;
            EXPECT_EQ(num().minumer1.enabled() && num().minumer1.hasFocus(), nextAttempt);
            EXPECT_EQ(lastSaid(), rowNews(last, (c.computerHit ? "" : " " + count + ".") +
                                                    (nextAttempt ? " ¿Cual es mi número?" : "")));
        }
}

// Read-only config.dat: the end's message and controls are shown and the row is named and
// said, but the turn stops at the write: Turn stays at the last turn, and an automatic
// count, which comes after the turn advances, is not refreshed.
TEST_F(EndOfTurnTest, AFailedWriteOfTheEndStopsTheTurnBeforeItAdvances) {
    for (const Case& c : decisions)
        for (const bool counting : {true, false}) {
            if (c.end == End::Reveal || c.end == End::NextTurn)
                continue; // nothing is written
            SCOPED_TRACE(nameOf(c) + (counting ? ", with the count" : ", without the count"));
            std::string countBefore;
            const int last = play(c, 4, counting, [&] {
                countBefore = num().Label9.caption();
                ASSERT_EQ(chmod(folder.file("config.dat").c_str(), 0444), 0);
            });
            ASSERT_EQ(chmod(folder.file("config.dat").c_str(), 0644), 0);
            EXPECT_EQ(dialogs().errors, std::vector<std::string>{"File access denied."});
            EXPECT_EQ(dialogs().messages.size(), 1u);
            EXPECT_EQ(countedLines(), std::vector<std::string>{});
            EXPECT_TRUE(betweenGames());
            EXPECT_EQ(state().Turn, last);
            ASSERT_EQ(num().ListBox1.count(), last);
            // The player's count is shown before the end (a hit empties it); the automatic
            // one stays as the turn before left it.
            if (counting && c.automatic) {
                EXPECT_NE(countBefore, "");
            }
            EXPECT_EQ(num().Label9.caption(), c.automatic ? countBefore : "");
            EXPECT_EQ(num().ListBox1.itemNames().at(last - 1) + ".", rowNews(last, ""));
            EXPECT_EQ(lastSaid(), rowNews(last, ""));
        }
}

} // namespace
} // namespace ovrinda::test
