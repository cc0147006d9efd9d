// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics file of a program that entered its data folder: New game's read and the
// write of a finished game judge where config.dat leads at every opening, as the start does,
// since another account may finish a link after the start. This program enters a data folder
// once (its working directory changes), so it holds no other tests.
#include "platform/data_folder.h"
#include "platform/errors.h"
#include "stats/finished_game.h"
#include "stats_test_helpers.h"
#include "support/stats_bytes.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace ovrinda {
namespace {

namespace fs = std::filesystem;

TEST(EnteredDataFolder, NewGameAndTheGamesEndRefuseALinkAnotherAccountFinished) {
    const test::TempFolder home;
    home.write("share/config.dat", test::zeroStatsFile());
    fs::create_directory(home.file("share/fondos"));
    const fs::path open = home.file("open"); // stands for /tmp
    fs::create_directory(open);
    fs::permissions(open, fs::perms::all | fs::perms::sticky_bit);
    const std::string precious = "line " + std::string(200, 'x') + "\n";
    home.write("private/precious", precious);
    fs::permissions(home.file("private"), fs::perms::owner_all);

    const DataFolderPlace place{home.path(), home.file("xdg"), geteuid()};
    const DataFolderStart start = enterDataFolder(place, home.file("share"));
    ASSERT_TRUE(start.entered) << start.message;
    StatsLines stats;
    ReadStatsFile(stats, "config.dat");
    IncrementStat(stats, 1);
    EXPECT_EQ(WriteFinishedGame(stats, 1, 2, "config.dat"), test::plusOne(stats, {2}));

    // A config.dat into a folder still to be made, as a disk that is out: a missing file.
    fs::remove("config.dat");
    fs::create_symlink(open / "later/config.dat", "config.dat");
    EXPECT_THROW(ReadStatsFile(stats, "config.dat"), FileError);
    // Another account makes it, and in it a link to the player's private file; a test run by a
    // normal user makes the folder open to all instead.
    ASSERT_NO_FATAL_FAILURE(test::anotherAccountFinishesTheLink(
        open / "later", "config.dat", home.file("private/precious")));
    const std::string refusal = "refusing the folder " + (open / "later").string() + ": ";
    try {
        ReadStatsFile(stats, "config.dat");
        ADD_FAILURE() << "New game read through the other account's folder";
    } catch (const RefusedPlace& refused) {
        EXPECT_NE(std::string(refused.what()).find(refusal), std::string::npos) << refused.what();
    }
    try {
        WriteFinishedGame(stats, 1, 2, "config.dat");
        ADD_FAILURE() << "the game's end wrote through the other account's folder";
    } catch (const RefusedPlace& refused) {
        const std::string text = refused.what();
        EXPECT_NE(text.find(refusal), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("\nThis game was not counted.")) << text;
    }
    EXPECT_EQ(home.read("private/precious"), precious);
    EXPECT_EQ(test::entriesOf(home.file("private")), std::vector<std::string>{"precious"});
    EXPECT_EQ(test::entriesOf((open / "later").string()), std::vector<std::string>{"config.dat"});
}

} // namespace
} // namespace ovrinda
