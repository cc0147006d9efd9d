// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/caption_table.h"
#include "support/game_fixture.h"

namespace ovrinda::test {
namespace {

class LanguagesTest : public GameFixture {
protected:
    std::vector<CaptionRow> table() {
        return captionTable(num().form, program->estadisticas.form, program->acerca.form);
    }
};

TEST_F(LanguagesTest, EveryCaptionFollowsTheLanguage) {
    num().Ingles1.click();
    EXPECT_TRUE(num().Ingles1.checked());
    EXPECT_FALSE(num().Espanol1.checked());
    for (const CaptionRow& row : table())
        EXPECT_EQ(row.control.caption(), row.caption.english);
    EXPECT_EQ(num().Num.caption(), "Ovrinda v 3.1");
    EXPECT_EQ(program->acerca.Acerca.caption(), "About");
    EXPECT_EQ(program->acerca.Label5.caption(), "Version 3.1");
    EXPECT_EQ(program->acerca.Label4.caption(), aboutContactLine);

    num().Espanol1.click();
    for (const CaptionRow& row : table())
        EXPECT_EQ(row.control.caption(), row.caption.spanish);
    // The round trip leaves Button7 with the accelerator of the table, not its first one.
    EXPECT_EQ(num().Button7.caption(), "&Introducir");
    EXPECT_TRUE(dialogs().messages.empty());
}

// The title and the About window show the major and minor numbers of the version the
// project is built as (CMake's VERSION 3.1.0 shows as 3.1).
TEST_F(LanguagesTest, TheCaptionsNameTheBuiltVersion) {
    const std::string built = OVRINDA_VERSION;
    const std::string shown = built.substr(0, built.rfind('.'));
    EXPECT_EQ(num().Num.caption(), "Ovrinda v " + shown);
    EXPECT_EQ(program->acerca.Label5.caption(), "Versión " + shown);
    num().Ingles1.click();
    EXPECT_EQ(num().Num.caption(), "Ovrinda v " + shown);
    EXPECT_EQ(program->acerca.Label5.caption(), "Version " + shown);
}

TEST_F(LanguagesTest, SwitchingDuringAGameChangesNoState) {
    setAutoCompare(false);
    newGame();
    attempt("9876");
    num().Button8.click();
    auto snapshot = [this] {
        std::vector<bool> flags;
        for (const Control* c : std::initializer_list<const Control*>{
                 &num().minumer1, &num().Button3, &num().Button8, &num().muertu, &num().heritu,
                 &num().Button1, &num().sunumero1, &num().Button7, &num().Label14})
            flags.insert(flags.end(), {c->enabled(), c->visible()});
        for (const MemoryMenuItem* item :
             {&num().Nuevapartida1, &num().Abandonar1, &num().Estadisticas1, &num().N4Cifras1})
            flags.push_back(item->enabled());
        return flags;
    };
    const auto before = snapshot();
    const int turn = state().Turn;
    const std::string count = num().Label10.caption();
    num().Ingles1.click();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state().Turn, turn);
    // Lines already written stay in their language until a handler writes them again.
    EXPECT_EQ(num().Label10.caption(), count);
    score("5", "0");
    EXPECT_EQ(lastMessage(), "Non valid number of deaths.");
}

} // namespace
} // namespace ovrinda::test
