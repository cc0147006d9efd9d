// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_fixture.h"

#include "engine/menu_settings.h"

#include <sstream>

namespace ovrinda::test {

namespace {

// The smallest file that starts like a bitmap.
const char* const tinyBitmap = "BM";

} // namespace

// Prepares the game's folder and plays by typing into the in-memory windows and clicking their
// controls, so the program's own handlers do the work. The files are written first, then restart
// makes a program on that folder. The helpers that change settings clear the messages they caused,
// leaving later checks with those of the step under test.
GameFixture::GameFixture() {
    folder.write("config.dat", zeroStatsFile());
    folder.write("fondos/estrellas.bmp", tinyBitmap);
    folder.write("fondos/mundo.bmp", tinyBitmap);
    restart({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void GameFixture::restart(std::vector<int> randomScript) {
    // The new program is complete before the assignment destroys the old one, so both exist for a
    // moment.
    program = std::make_unique<MemoryProgram>(folder.path(), std::move(randomScript));
    program->num.Num.show();
}

void GameFixture::restartWithZeroCounts() {
    folder.write("config.dat", zeroStatsFile());
    restart({0, 1, 2, 3, 4, 5, 6, 7, 8});
}

void GameFixture::chooseMode(int n) {
    digitModeItem(num(), n).click();
    dialogs().messages.clear();
}

void GameFixture::setAutoCompare(bool on) {
    // Clicked just when the state differs, so asking twice for the same setting changes nothing.
    if (num().Comparacionauto.checked() != on)
        num().Comparacionauto.click();
    dialogs().messages.clear();
}

void GameFixture::setRemaining(bool on) {
    if (num().Combinacionesrestantes1.checked() != on)
        num().Combinacionesrestantes1.click();
    dialogs().messages.clear();
}

void GameFixture::newGame(const std::string& secret) {
    // Queued before the click, whose handler may ask for it. Clearing afterwards keeps an unused
    // answer from reaching a later box.
    dialogs().answers.push_back(secret);
    num().Nuevapartida1.click();
    dialogs().answers.clear();
}

void GameFixture::attempt(const std::string& number) {
    num().minumer1.type(number);
    num().Button3.click();
}

void GameFixture::score(const std::string& muertos, const std::string& heridos) {
    num().muertu.type(muertos);
    num().heritu.type(heridos);
    num().Button1.click();
}

void GameFixture::reveal(const std::string& number) {
    num().sunumero1.type(number);
    num().Button7.click();
}

std::vector<std::string> GameFixture::statsFileLines() const {
    std::vector<std::string> lines;
    std::istringstream in(folder.read("config.dat"));
    std::string line;
    // Splits at LF and drops one CR: "12\r\n" gives "12".
    while (std::getline(in, line, '\n'))
        lines.push_back(line.substr(0, line.size() - (line.ends_with('\r') ? 1 : 0)));
    return lines;
}

std::string GameFixture::lastMessage() const {
    return program->dialogs.messages.empty() ? "" : program->dialogs.messages.back();
}

void GameFixture::clearBoxes() {
    dialogs().messages.clear();
    dialogs().errors.clear();
}

} // namespace ovrinda::test
