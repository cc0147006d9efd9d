// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the files the game reads and writes: the statistics file missing, unreadable,
// read-only, replaced by something that is not a file, on a full disk or removed during a
// game; the pictures missing or broken; the help document missing. Each fault gives its
// error box and stops only the handler that met it; once the fault is cured a new game
// can be started and finished, and no count written before the fault is lost.
//
// Every statistics case runs in a child process of its own, so that a lowered file-size
// limit or dropped privileges end with it, and a handler that hangs is stopped.
#include "child_process.h"

#include "engine/digit_mode.h"
#include "stats/stats_file.h"
#include "support/memory_windows.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda::test {
namespace {

namespace fs = std::filesystem;

const char* const bitmap = "BM";
const char* const background = "fondos/estrellas.bmp";
const char* const emblem = "fondos/mundo.bmp";

// Counts that an earlier run of the game wrote, a different value on every line.
const StatsLines earlier = {"31", "7", "12", "2", "9", "1", "3", "0",
                            "10", "5", "4",  "0", "1", "1", "2"};

// An unprivileged user for the cases that permission bits decide: root passes them all.
constexpr uid_t nobody = 65534;

// A folder as the game finds it: the statistics file holding `earlier` and both pictures.
void layOut(const TempFolder& folder) {
    folder.write("config.dat", statsBytes(earlier));
    folder.write(background, bitmap);
    folder.write(emblem, bitmap);
}

// What stands at a path, in words: enough to tell that a fault is still in place untouched.
std::string whatIsAt(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "a link to " + fs::read_symlink(path).string();
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (!S_ISREG(info.st_mode))
        return "a special file";
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, count);
        std::fclose(file);
        return "a file holding '" + bytes + "'";
    }
    return "a file of " + std::to_string(info.st_size) + " bytes, mode " +
           std::to_string(info.st_mode & 0777);
}

// Names in the folder that the game should not have left there (its temporary files).
std::vector<std::string> leftovers(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "config.dat" && name != "config.dat.lock" && name != "fondos")
            names.push_back(name);
    }
    return names;
}

// The program in a folder, with short ways to play games with automatic comparison in the
// 4-digit mode.
class Player {
public:
    explicit Player(const TempFolder& folder) : folder_(folder), program_(folder.path()) {
        program_.num.Num.show();
    }

    MemoryNum& num() { return program_.num; }
    MemoryDialogs& dialogs() { return program_.dialogs; }
    MemoryProgram& program() { return program_; }
    const TempFolder& folder() const { return folder_; }
    std::string config() const { return folder_.file("config.dat"); }

    void newGame() {
        dialogs().answers.assign({std::string("9876")});
        num().Nuevapartida1.click();
        dialogs().answers.clear();
    }
    bool running() const { return program_.num.Abandonar1.enabled(); }

    // Names the computer's number, so that the game ends in this turn; returns the line
    // that the end counts.
    int finish() {
        const GameState& s = program_.state();
        const int turn = s.Turn;
        num().minumer1.type(s.PcSecret.text(4));
        num().Button3.click();
        num().Button8.click();
        return s.PcScores[turn].muertos == 4 ? digitModeFor(4).drawLine : digitModeFor(4).wonLine;
    }

    // A whole game from New game to its end, which must show no error box; returns the
    // statistics it must have written after `before`.
    StatsLines playWholeGame(const StatsLines& before) {
        clearBoxes();
        newGame();
        EXPECT_TRUE(running()) << "a new game starts";
        const int outcome = finish();
        EXPECT_EQ(dialogs().errors, std::vector<std::string>{});
        EXPECT_EQ(dialogs().messages.size(), 1u) << "the result of the game";
        EXPECT_FALSE(running()) << "the game ends";
        return plusOne(before, {digitModeFor(4).playedLine, outcome});
    }

    void clearBoxes() {
        dialogs().messages.clear();
        dialogs().errors.clear();
    }

private:
    const TempFolder& folder_;
    MemoryProgram program_;
};

// --- The statistics file ----------------------------------------------------------------

// Where the fault meets the game.
enum class Stage {
    NewGame,   // in place when New game and the Statistics command read the file
    EndOfGame, // comes during a game and meets the write at its end
    GiveUp,    // comes during a game and meets the write of giving up
};

using Step = std::function<void(const TempFolder&)>;

struct FileFault {
    const char* name;
    Stage stage;
    Step inject;
    Step cure;
    const char* error; // the error box; nullptr where the game copes without one
    bool unprivileged = false;
};

void removeConfig(const TempFolder& folder) {
    fs::remove_all(folder.file("config.dat"));
}

void writeEarlier(const TempFolder& folder) {
    removeConfig(folder);
    folder.write("config.dat", statsBytes(earlier));
}

void changeMode(const std::string& path, mode_t mode) {
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// A write beyond a few bytes fails with EFBIG, as on a disk that is full.
void limitFileSize(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

void liftFileSizeLimit() {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

const std::vector<FileFault>& fileFaults() {
    static const std::vector<FileFault> faults = {
        {"missing", Stage::NewGame, removeConfig, writeEarlier, "File not found."},
        {"a link to nowhere", Stage::NewGame,
         [](const TempFolder& f) {
             removeConfig(f);
             fs::create_symlink(f.file("gone.dat"), f.file("config.dat"));
         },
         writeEarlier, "File not found."},
        {"a folder in its place", Stage::NewGame,
         [](const TempFolder& f) {
             removeConfig(f);
             fs::create_directory(f.file("config.dat"));
         },
         writeEarlier, "File access denied."},
        {"a named pipe in its place", Stage::NewGame,
         [](const TempFolder& f) {
             removeConfig(f);
             ASSERT_EQ(mkfifo(f.file("config.dat").c_str(), 0644), 0);
         },
         writeEarlier, "File access denied."},
        {"a link to a device that never ends", Stage::NewGame,
         [](const TempFolder& f) {
             removeConfig(f);
             fs::create_symlink("/dev/zero", f.file("config.dat"));
         },
         writeEarlier, "File access denied."},
        {"not readable by its user", Stage::NewGame,
         [](const TempFolder& f) { changeMode(f.file("config.dat"), 0); },
         [](const TempFolder& f) { changeMode(f.file("config.dat"), 0644); }, "File access denied.",
         true},
        {"read-only at the end of a game", Stage::EndOfGame,
         [](const TempFolder& f) { changeMode(f.file("config.dat"), 0444); },
         [](const TempFolder& f) { changeMode(f.file("config.dat"), 0644); },
         "File access denied."},
        {"read-only when giving up", Stage::GiveUp,
         [](const TempFolder& f) { changeMode(f.file("config.dat"), 0444); },
         [](const TempFolder& f) { changeMode(f.file("config.dat"), 0644); },
         "File access denied."},
        {"in a folder read-only to its user", Stage::EndOfGame,
         [](const TempFolder& f) { changeMode(f.path(), 0555); },
         [](const TempFolder& f) { changeMode(f.path(), 0755); }, "File access denied.", true},
        {"a folder in its place at the end of a game", Stage::EndOfGame,
         [](const TempFolder& f) {
             removeConfig(f);
             fs::create_directory(f.file("config.dat"));
         },
         writeEarlier, "File access denied."},
        {"a full disk at the end of a game", Stage::EndOfGame,
         [](const TempFolder&) { limitFileSize(8); },
         [](const TempFolder&) { liftFileSizeLimit(); }, "Disk full."},
        {"a full disk when giving up", Stage::GiveUp, [](const TempFolder&) { limitFileSize(8); },
         [](const TempFolder&) { liftFileSizeLimit(); }, "Disk full."},
        {"removed during the game", Stage::EndOfGame, removeConfig, [](const TempFolder&) {},
         nullptr},
        // The lock's faults name the lock file: the statistics file shows nothing wrong.
        {"a link in the lock file's place when giving up", Stage::GiveUp,
         [](const TempFolder& f) {
             fs::remove(f.file("config.dat.lock"));
             fs::create_symlink("config.dat", f.file("config.dat.lock"));
         },
         [](const TempFolder& f) { fs::remove(f.file("config.dat.lock")); },
         "I/O error: Too many levels of symbolic links (lock file {folder}/config.dat.lock): "
         "this game was not counted."},
        {"a folder in the lock's holder file's place at the end of a game", Stage::EndOfGame,
         [](const TempFolder& f) { fs::create_directory(f.file("config.dat.lock.holder")); },
         [](const TempFolder& f) { fs::remove(f.file("config.dat.lock.holder")); },
         "File access denied (lock file {folder}/config.dat.lock.holder): this game was not "
         "counted."},
    };
    return faults;
}

// Drops root's privileges for a case that permission bits decide; the folder becomes the
// unprivileged user's, as the game's own folder is. False where the system does not let
// root become another user (a container without that user, say).
bool becomeUnprivileged(const TempFolder& folder) {
    if (geteuid() != 0)
        return true;
    bool given = lchown(folder.path().c_str(), nobody, nobody) == 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
        given = given && lchown(entry.path().c_str(), nobody, nobody) == 0;
    return given && setgid(nobody) == 0 && setuid(nobody) == 0;
}

// The error box of a fault, "{folder}" standing for the test's folder.
std::vector<std::string> errorBoxOf(const FileFault& fault, const TempFolder& folder) {
    std::string error = fault.error;
    if (const std::size_t at = error.find("{folder}"); at != std::string::npos)
        error.replace(at, 8, folder.path());
    return {error};
}

void runFileFault(const FileFault& fault, const TempFolder& folder) {
    SCOPED_TRACE(fault.name);
    if (fault.unprivileged && !becomeUnprivileged(folder)) {
        std::cout << fault.name << ": skipped, root cannot become another user here" << std::endl;
        return;
    }
    Player p(folder);
    StatsLines written = earlier; // what the file must hold once the fault is cured

    switch (fault.stage) {
    case Stage::NewGame: {
        fault.inject(folder);
        const std::string inPlace = whatIsAt(p.config());
        p.newGame();
        EXPECT_EQ(p.dialogs().errors, errorBoxOf(fault, folder));
        EXPECT_TRUE(p.dialogs().messages.empty());
        EXPECT_FALSE(p.running()) << "no game starts";
        EXPECT_TRUE(p.num().Nuevapartida1.enabled());

        p.clearBoxes();
        p.num().Estadisticas1.click();
        EXPECT_EQ(p.dialogs().errors, errorBoxOf(fault, folder));
        EXPECT_EQ(p.program().estadisticas.Estadisticas.showings(), 0) << "no window opens";
        EXPECT_EQ(whatIsAt(p.config()), inPlace) << "the game leaves the fault as it was";
        break;
    }
    case Stage::EndOfGame: {
        p.newGame();
        ASSERT_TRUE(p.running());
        fault.inject(folder);
        const std::string inPlace = whatIsAt(p.config());
        const int outcome = p.finish();
        ASSERT_EQ(p.dialogs().messages.size(), 1u) << "the result is shown first";
        if (fault.error) {
            EXPECT_EQ(p.dialogs().errors, errorBoxOf(fault, folder));
            EXPECT_EQ(whatIsAt(p.config()), inPlace) << "a failed write leaves the file as it was";
        } else {
            EXPECT_TRUE(p.dialogs().errors.empty());
            written = plusOne(earlier, {digitModeFor(4).playedLine, outcome});
        }
        EXPECT_TRUE(p.num().Nuevapartida1.enabled()) << "a new game can be chosen";
        break;
    }
    case Stage::GiveUp:
        p.newGame();
        ASSERT_TRUE(p.running());
        fault.inject(folder);
        p.num().Abandonar1.click();
        EXPECT_EQ(p.dialogs().errors, errorBoxOf(fault, folder));
        EXPECT_TRUE(p.dialogs().messages.empty());
        EXPECT_TRUE(p.running() && p.num().minumer1.enabled()) << "the game goes on";
        fault.cure(folder);
        // Giving up once the file can be written counts the game once, however often the
        // write failed before.
        p.num().Abandonar1.click();
        EXPECT_FALSE(p.running());
        written = plusOne(earlier, {digitModeFor(4).playedLine, digitModeFor(4).quitLine});
        break;
    }
    if (fault.stage != Stage::GiveUp)
        fault.cure(folder);
    EXPECT_EQ(folder.read("config.dat"), statsBytes(written)) << "no count written before is lost";
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});

    written = p.playWholeGame(written);
    EXPECT_EQ(folder.read("config.dat"), statsBytes(written));
    EXPECT_EQ(leftovers(folder), std::vector<std::string>{});
}

TEST(StatisticsFileFaults, EachGivesItsErrorAndTheGameGoesOnOnceCured) {
    for (const FileFault& fault : fileFaults()) {
        TempFolder folder;
        layOut(folder);
        const int status = runInChild([&] { runFileFault(fault, folder); }, 30);
        EXPECT_TRUE(passed(status)) << fault.name << ": the case " << describeStatus(status);
    }
}

// A counter that is not a number stops New game; the statistics window shows it as it is.
TEST(StatisticsFileFaults, ACounterThatIsNotANumberStopsNewGameOnly) {
    TempFolder folder;
    layOut(folder);
    StatsLines bad = earlier;
    bad[0] = "x";
    folder.write("config.dat", statsBytes(bad));
    Player p(folder);
    p.newGame();
    EXPECT_EQ(p.dialogs().errors, std::vector<std::string>{"'x' is not a valid integer value."});
    EXPECT_FALSE(p.running());
    p.clearBoxes();
    p.num().Estadisticas1.click();
    EXPECT_TRUE(p.dialogs().errors.empty());
    EXPECT_EQ(p.program().estadisticas.Label11.caption(), "x");

    folder.write("config.dat", statsBytes(earlier));
    EXPECT_EQ(folder.read("config.dat"), statsBytes(p.playWholeGame(earlier)));
}

// --- Pictures and help ------------------------------------------------------------------

struct PictureFault {
    const char* name;
    const char* file;
    std::optional<std::string> content; // nullopt: missing
};

const PictureFault pictureFaults[] = {
    {"background missing", background, std::nullopt},
    {"background empty", background, ""},
    {"background cut after its first byte", background, "B"},
    {"background not a bitmap", background, "GIF89a\x01\x00\x01\x00"},
    {"emblem missing", emblem, std::nullopt},
    {"emblem empty", emblem, ""},
    {"emblem cut after its first byte", emblem, "B"},
    {"emblem not a bitmap", emblem, "\x89PNG\r\n\x1a\n"},
};

TEST(PictureFaults, EachShowingGivesOneErrorAndTheGameGoesOn) {
    for (const PictureFault& fault : pictureFaults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        layOut(folder);
        if (fault.content)
            folder.write(fault.file, *fault.content);
        else
            fs::remove(folder.file(fault.file));
        const std::string error = fault.content
                                      ? "Bitmap image is not valid."
                                      : "Cannot open file " + folder.file(fault.file) + ".";
        const bool backgroundBroken = std::string(fault.file) == background;
        const std::vector<std::string> backgroundError =
            backgroundBroken ? std::vector<std::string>{error} : std::vector<std::string>{};

        Player p(folder);
        EXPECT_EQ(p.dialogs().errors, backgroundError) << "the main window's showing";

        p.clearBoxes();
        p.num().Estadisticas1.click();
        EXPECT_EQ(p.dialogs().errors, backgroundError) << "the statistics window";
        EXPECT_EQ(p.program().estadisticas.Estadisticas.showings(), 1);
        // A failed background skips the reading: the labels keep their (empty) texts.
        EXPECT_EQ(p.program().estadisticas.Label11.caption(), backgroundBroken ? "" : earlier[0]);

        p.clearBoxes();
        p.num().Acercade1.click();
        EXPECT_EQ(p.dialogs().errors, std::vector<std::string>{error}) << "the About window";
        EXPECT_EQ(p.program().acerca.Acerca.showings(), 1);
        EXPECT_EQ(p.program().acerca.Image2.loads(), 0) << "the emblem is not replaced";

        EXPECT_EQ(folder.read("config.dat"), statsBytes(p.playWholeGame(earlier)));

        folder.write(fault.file, bitmap);
        p.clearBoxes();
        p.num().Estadisticas1.click();
        p.num().Acercade1.click();
        EXPECT_TRUE(p.dialogs().errors.empty()) << "the mended picture loads";
        EXPECT_EQ(p.program().acerca.Image2.loads(), 1);
    }
}

TEST(HelpFaults, AMissingHelpDocumentIsTheViewersConcern) {
    TempFolder folder;
    layOut(folder);
    Player p(folder);
    ASSERT_FALSE(fs::exists(p.program().game->files().help));
    p.num().Ayuda2.click();
    EXPECT_EQ(p.program().help.requests, std::vector<std::string>{p.program().game->files().help});
    EXPECT_TRUE(p.dialogs().errors.empty() && p.dialogs().messages.empty());
    EXPECT_EQ(folder.read("config.dat"), statsBytes(p.playWholeGame(earlier)));
}

} // namespace
} // namespace ovrinda::test
