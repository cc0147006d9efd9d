// Found by random use: after a rejected reveal the correction of the last score stays open
// through a reveal that is refused for its characters, and is still a correction then.
#include "platform/int_conversion.h"
#include "support/manual_game.h"

namespace ovrinda::test {
namespace {

class RevealCorrectionTest : public ManualGameFixture {};

TEST_F(RevealCorrectionTest, ARefusedRevealLeavesTheCorrectionOfTheLastRow) {
    struct Refusal {
        const char* text;
        const char* message; // nullptr: an error box
    };
    const Refusal refusals[] = {{"1231", "Los números deben ser distintos."}, {"39a7", nullptr}};
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        folder.write("config.dat", zeroStatsFile());
        restart({0, 1, 2, 3, 4, 5, 6, 7, 8});
        startManual(4, "3917");
        playerThenComputer(miss());
        scoreTruthfully();
        playerThenComputer(hit());
        const DigitRecord last = waiting();
        const Score truth = scoreOf(last, secret_, 4);
        const Score wrong{truth.muertos, truth.heridos > 0 ? truth.heridos - 1 : truth.heridos + 1};
        score(intToStr(wrong.muertos), intToStr(wrong.heridos));
        reveal("3917");
        ASSERT_EQ(state().RevealRejected, 1);

        num().sunumero1.setText("");
        clearBoxes();
        reveal(refusal.text);
        EXPECT_EQ(lastMessage(), refusal.message ? refusal.message : "");
        EXPECT_EQ(dialogs().errors.size(), refusal.message ? 0u : 1u);
        ASSERT_TRUE(num().Button1.enabled() && num().muertu.enabled());

        score(intToStr(truth.muertos), intToStr(truth.heridos));
        EXPECT_EQ(num().ListBox1.count(), 2) << "the last row is replaced, not added to";
        EXPECT_EQ(state().PcScores[2], truth);
        EXPECT_EQ(state().Turn, 3);
        EXPECT_TRUE(num().sunumero1.visible() && num().Button7.visible());

        num().sunumero1.setText("");
        reveal("3917");
        EXPECT_EQ(lastMessage(), "Tu ganas. A ver si me das la revancha.");
        EXPECT_EQ(statsFileLines().at(1), "1");
    }
}

} // namespace
} // namespace ovrinda::test
