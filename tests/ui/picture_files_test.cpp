// SPDX-License-Identifier: GPL-3.0-or-later
// What stands in a picture's place in fondos/ is not trusted: a named pipe, a device or a
// huge file gives the picture error box and the window opens black, as with a missing
// picture, without blocking or filling the memory. A deadline ends a case that blocks.
#include "qt_test_support.h"
#include "support/deadline.h"
#include "support/game_files.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"
#include "ui/picture_file.h"
#include "ui/qt_windows.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace ovrinda::test {
namespace {

namespace fs = std::filesystem;

struct HostilePicture {
    const char* what;
    std::function<void(const std::string& path)> plant;
};

const HostilePicture hostilePictures[] = {
    {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
    {"a 5 GB sparse file",
     [](const std::string& path) {
         std::ofstream{path};
         ASSERT_EQ(truncate(path.c_str(), 5LL << 30), 0);
     }},
    {"a file one byte over the bound",
     [](const std::string& path) {
         std::ofstream{path};
         ASSERT_EQ(truncate(path.c_str(), ui::maxPictureFileSize + 1), 0);
     }},
    {"a folder", [](const std::string& path) { fs::create_directory(path); }},
};

TEST(PictureFilesTest, AnythingButASmallRegularFileGivesTheErrorBoxAndABlackWindow) {
    for (const HostilePicture& hostile : hostilePictures) {
        const Deadline deadline(std::string("a picture that is ") + hostile.what);
        TempFolder folder;
        writeSmallGameFiles(folder);
        const std::string background = folder.file("fondos/estrellas.bmp");
        fs::remove(background);
        hostile.plant(background);

        MemoryDialogs dialogs;
        ScriptedRandomSource random{{0}};
        MemoryHelpViewer help;
        ui::QtProgram program(dialogs, random, help, gameFilesIn(folder.path()));
        showActive(program.num.window);

        EXPECT_TRUE(program.num.window.isVisible()) << hostile.what;
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Cannot open file " + background + "."})
            << hostile.what;
        EXPECT_TRUE(program.num.Image2.widget()->pixmap().isNull()) << hostile.what;
    }
}

// The bound leaves room for any picture the game could use.
TEST(PictureFilesTest, AFileAtTheBoundIsReadWhole) {
    TempFolder folder;
    const std::string path = folder.file("big.bmp");
    writeBmp(path, 20, 10);
    fs::resize_file(path, ui::maxPictureFileSize);
    const QByteArray bytes = ui::readPictureFile(path);
    EXPECT_EQ(bytes.size(), ui::maxPictureFileSize);
    EXPECT_TRUE(bytes.startsWith("BM"));
}

// A run-length compressed BMP of a thousand bytes can claim an image of hundreds of MB; the
// decoder stops at what the game's pictures need, and the picture is not valid. Qt counts four
// bytes a pixel: 4000 by 4000 is 64 MB, within Qt's own default limit, so only the game's
// bound refuses it; 12000 by 12000 is past both.
TEST(PictureFilesTest, APictureThatDecodesPastTheBoundIsNotValid) {
    const auto littleEndian = [](QByteArray& bytes, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    static_assert(4000 * 4000 * 4 > ui::maxDecodedPictureMegabytes << 20);
    for (const quint32 side : {4000, 12000}) {
        QByteArray bmp = "BM";
        littleEndian(bmp, 14 + 40 + 1024 + 2, 4);
        littleEndian(bmp, 0, 4);
        littleEndian(bmp, 14 + 40 + 1024, 4);
        for (const auto& [value, size] :
             std::initializer_list<std::pair<quint32, int>>{{40, 4},
                                                            {side, 4},
                                                            {side, 4},
                                                            {1, 2},
                                                            {8, 2},
                                                            {1 /* RLE8 */, 4},
                                                            {2, 4},
                                                            {2835, 4},
                                                            {2835, 4},
                                                            {256, 4},
                                                            {0, 4}})
            littleEndian(bmp, value, size);
        bmp.append(1024, '\0');
        bmp.append("\0\1", 2); // the end of the picture, at once

        TempFolder folder;
        writeSmallGameFiles(folder);
        {
            std::ofstream out(folder.file("fondos/estrellas.bmp"), std::ios::binary);
            out.write(bmp.constData(), bmp.size());
        }
        MemoryDialogs dialogs;
        ScriptedRandomSource random{{0}};
        MemoryHelpViewer help;
        ui::QtProgram program(dialogs, random, help, gameFilesIn(folder.path()));
        showActive(program.num.window);
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Bitmap image is not valid."}) << side;
        EXPECT_TRUE(program.num.Image2.widget()->pixmap().isNull()) << side;
    }
}

} // namespace
} // namespace ovrinda::test
