// SPDX-License-Identifier: GPL-3.0-or-later
// The write of a finished game: what it adds to the file, with one window exactly what
// reading at New game and writing the game's copy at its end would give.
#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/record_lock.h"
#include "stats/atomic_file.h"
#include "stats/finished_game.h"
#include "stats_test_helpers.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace ovrinda {
namespace {

std::string lines(int count, const std::string& text) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += text + "\r\n";
    return bytes;
}

std::string emptyLines(int count) {
    return lines(count, "");
}

struct FinishedGame {
    const char* name;
    std::string file; // at New game and still at the end
    int playedLine;
    int outcomeLine;
    std::string written;         // the file afterwards
    const char* error = nullptr; // or the error, the file then left as it was
};

TEST(WriteFinishedGame, AddsTheGameToTheFileAsOneWindowAlwaysDid) {
    const FinishedGame cases[] = {
        {"zero file, 4-digit game lost", test::zeroStatsFile(), 1, 3,
         "1\r\n0\r\n1\r\n" + lines(12, "0")},
        {"6-digit game given up", test::zeroStatsFile(), 11, 15,
         lines(10, "0") + "1\r\n0\r\n0\r\n0\r\n1\r\n"},
        {"three lines, 4-digit game lost", "1\r\n2\r\n3\r\n", 1, 3,
         "2\r\n2\r\n4\r\n" + emptyLines(12)},
        {"three lines, 4-digit draw: line 4 is empty", "1\r\n2\r\n3\r\n", 1, 4, "",
         "'' is not a valid integer value"},
        {"a blank before a number", " 7\r\n 12\r\n 3\r\n" + emptyLines(12), 1, 2,
         "8\r\n13\r\n 3\r\n" + emptyLines(12)},
        {"an outcome line that is no number", "0\r\n0\r\nx\r\n" + emptyLines(12), 1, 3, "",
         "'x' is not a valid integer value"},
        {"the largest counter stays", "2147483647\r\n2147483647\r\n" + emptyLines(13), 1, 2,
         "2147483647\r\n2147483647\r\n" + emptyLines(13)},
        {"more than fifteen lines", test::zeroStatsFile() + "16\r\n", 5, 6,
         lines(4, "0") + "1\r\n1\r\n" + lines(9, "0")},
    };
    for (const FinishedGame& c : cases) {
        test::TempFolder folder;
        folder.write("config.dat", c.file);
        StatsLines stats;
        ReadStatsFile(stats, folder.file("config.dat"));
        IncrementStat(stats, c.playedLine); // as New game does
        if (c.error) {
            try {
                WriteFinishedGame(stats, c.playedLine, c.outcomeLine, folder.file("config.dat"));
                ADD_FAILURE() << c.name << ": no error";
            } catch (const ConversionError& e) {
                EXPECT_STREQ(e.what(), c.error) << c.name;
            }
            EXPECT_EQ(folder.read("config.dat"), c.file) << c.name;
        } else {
            const StatsLines written =
                WriteFinishedGame(stats, c.playedLine, c.outcomeLine, folder.file("config.dat"));
            EXPECT_EQ(folder.read("config.dat"), c.written) << c.name;
            EXPECT_EQ(test::statsBytes(written), c.written) << c.name;
        }
        EXPECT_EQ(test::entriesOf(folder.path()),
                  (std::vector<std::string>{"config.dat", "config.dat.lock"}))
            << c.name;
    }
}

TEST(WriteFinishedGame, AddsToWhatAnotherWindowWroteMeanwhile) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    StatsLines stats = test::allLines("0");
    IncrementStat(stats, 1);
    folder.write("config.dat",
                 test::statsBytes(test::linesOf(
                     {"5", "2", "3", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"})));
    const StatsLines written = WriteFinishedGame(stats, 1, 2, folder.file("config.dat"));
    const StatsLines expected =
        test::linesOf({"6", "3", "3", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(written, expected);
    EXPECT_EQ(folder.read("config.dat"), test::statsBytes(expected));
}

// Deleted during the game, the file is made again from the game's copy, as before.
TEST(WriteFinishedGame, RemakesAFileDeletedDuringTheGameFromTheGamesCopy) {
    test::TempFolder folder;
    StatsLines stats = test::allLines("4");
    IncrementStat(stats, 5);
    const StatsLines written = WriteFinishedGame(stats, 5, 8, folder.file("config.dat"));
    StatsLines expected = test::allLines("4");
    expected[4] = "5";
    expected[7] = "5";
    EXPECT_EQ(written, expected);
    EXPECT_EQ(folder.read("config.dat"), test::statsBytes(expected));
}

struct LockedWrite {
    const char* name;
    const char* lockedThrough; // the name another window holds the lock through
};

// Another window holds the lock, here through a descriptor of its own; two data folders may
// share the file through a link, and must then share the lock too.
TEST(WriteFinishedGame, WaitsForAnotherWindowsLockAndThenGivesUp) {
    const LockedWrite cases[] = {
        {"the same folder", "config.dat"},
        {"a folder whose config.dat links to this one", "other/config.dat"},
        {"this folder's link to another folder's config.dat", "real/config.dat"},
    };
    for (const LockedWrite& c : cases) {
        test::TempFolder folder;
        std::filesystem::create_directory(folder.file("other"));
        std::filesystem::create_directory(folder.file("real"));
        std::string config = folder.file("config.dat");
        if (std::string(c.lockedThrough) == "other/config.dat") {
            folder.write("config.dat", test::zeroStatsFile());
            std::filesystem::create_symlink(config, folder.file("other/config.dat"));
        } else if (std::string(c.lockedThrough) == "real/config.dat") {
            folder.write("real/config.dat", test::zeroStatsFile());
            std::filesystem::create_symlink("real/config.dat", config);
        } else {
            folder.write("config.dat", test::zeroStatsFile());
        }
        StatsLock other(replacedFile(folder.file(c.lockedThrough)).path);
        other.lock(std::chrono::milliseconds(0));
        StatsLines stats = test::allLines("0");
        IncrementStat(stats, 1);
        std::vector<bool> waits;
        const auto waiting = [&waits](bool w) { waits.push_back(w); };
        try {
            WriteFinishedGame(stats, 1, 3, config, waiting, std::chrono::milliseconds(30));
            ADD_FAILURE() << c.name << ": written under another's lock";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), "Another window held the lock file " +
                                    lockFileOf(replacedFile(config).path).string() +
                                    " too long: this game was not counted")
                << c.name;
        }
        EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile()) << c.name;
        EXPECT_EQ(waits, (std::vector<bool>{true, false})) << c.name;

        // Released while the write waits: the write goes through.
        waits.clear();
        const auto releaseOnWait = [&waits, &other](bool w) {
            waits.push_back(w);
            if (w)
                other.unlock();
        };
        WriteFinishedGame(stats, 1, 3, config, releaseOnWait, std::chrono::seconds(10));
        EXPECT_EQ(folder.read("config.dat"), "1\r\n0\r\n1\r\n" + lines(12, "0")) << c.name;
        EXPECT_EQ(waits, (std::vector<bool>{true, false})) << c.name;

        // Free from the start, the write does not wait at all.
        waits.clear();
        WriteFinishedGame(stats, 1, 3, config, waiting);
        EXPECT_EQ(waits, std::vector<bool>{}) << c.name;
        EXPECT_EQ(std::filesystem::is_symlink(config),
                  std::string(c.lockedThrough) == "real/config.dat")
            << c.name << ": the link was replaced";
    }
}

// A process of the test, killed and waited for if the test ends before it: one left paused
// or stopped would keep the test's output open.
struct OwnedProcess {
    pid_t pid;
    ~OwnedProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Waits for its end and returns waitpid's status; it is then no longer owned.
    int waitForEnd() {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid)
            ADD_FAILURE() << "process " << pid << " could not be waited for";
        pid = -1;
        return status;
    }
};

// Stopped while it waits (Ctrl-Z, a debugger), a window does not count the stop as waiting:
// afterwards it still gets the lock and its game is written. It stops itself the moment it
// begins to wait, and the window holding the lock is killed meanwhile: the holder file left
// behind is judged dead at the first try after the stop, which so reads the clock across the
// stop while the window still waits. The lock counts each of these few gaps as one short
// pause at most, however loaded the machine is.
TEST(WriteFinishedGame, AWindowStoppedWhileItWaitsStillGetsItsTurn) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    const std::string config = folder.file("config.dat");
    int holding[2];
    ASSERT_EQ(pipe(holding), 0);
    OwnedProcess other{fork()};
    ASSERT_GE(other.pid, 0);
    if (other.pid == 0) {
        StatsLock lock(config);
        lock.lock(std::chrono::milliseconds(0));
        if (write(holding[1], "x", 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    close(holding[1]);
    char held = 0;
    ASSERT_EQ(read(holding[0], &held, 1), 1) << "the other window has no lock";
    close(holding[0]);

    OwnedProcess window{fork()};
    ASSERT_GE(window.pid, 0);
    if (window.pid == 0) {
        StatsLines stats = test::allLines("0");
        IncrementStat(stats, 1);
        const auto stopAtTheWait = [](bool waiting) {
            if (waiting)
                raise(SIGSTOP);
        };
        try {
            WriteFinishedGame(stats, 1, 2, config, stopAtTheWait, std::chrono::seconds(1));
            _exit(0);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the stopped window: %s\n", e.what());
            _exit(1);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(window.pid, &status, WUNTRACED), window.pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the window did not wait";
    std::this_thread::sleep_for(std::chrono::seconds(3)); // three times its patience
    kill(other.pid, SIGKILL);
    other.waitForEnd();
    kill(window.pid, SIGCONT);
    status = window.waitForEnd();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the write gave up: "
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)));
    EXPECT_EQ(folder.read("config.dat"), "1\r\n1\r\n" + lines(13, "0"));
}

struct LockFilePlant {
    const char* name;
    std::function<void(const std::string& lockFile)> plant;
    const char* error; // with the lock file's name for %s; nullptr: the write goes through
};

// The lock file is the player's alone: anyone who may open it could hold it and stop every
// game. Whatever stands in its place is refused, named, and never opened.
TEST(WriteFinishedGame, RefusesALockFileThatIsNotThePlayersAlone) {
    std::vector<FileDescriptor> readers;
    const LockFilePlant cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "File access denied (lock file %s): this game was not counted"},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "File access denied (lock file %s): this game was not counted"},
        {"a device",
         [](const std::string& path) {
             ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
         },
         "File access denied (lock file %s): this game was not counted"},
        {"a link to a file",
         [](const std::string& path) {
             std::ofstream(path + ".real") << "";
             std::filesystem::create_symlink(path + ".real", path);
         },
         "I/O error: Too many levels of symbolic links (lock file %s): this game was not counted"},
        {"another user's file",
         [](const std::string& path) {
             std::ofstream(path) << "";
             ASSERT_EQ(chmod(path.c_str(), 0600), 0);
             ASSERT_EQ(chown(path.c_str(), 4321, 4321), 0);
         },
         "File access denied (the lock file %s belongs to another user): this game was not "
         "counted"},
        {"a folder in place of its holder file",
         [](const std::string& path) { std::filesystem::create_directory(holderFileOf(path)); },
         "File access denied (lock file %s.holder): this game was not counted"},
        {"the player's own, readable by others: made private",
         [](const std::string& path) {
             std::ofstream(path) << "";
             ASSERT_EQ(chmod(path.c_str(), 0644), 0);
         },
         nullptr},
        // A chmod takes no lock away from an open file: no wait would end.
        {"readable by others, and read-locked by another account that opened it then",
         [&readers](const std::string& path) {
             std::ofstream(path) << "";
             ASSERT_EQ(chmod(path.c_str(), 0644), 0);
             readers.emplace_back(open(path.c_str(), O_RDONLY | O_CLOEXEC));
             ASSERT_EQ(tryRecordLock(readers.back().get(), F_RDLCK), LockAttempt::Taken);
         },
         "File access denied (a program that is not this game holds a read lock on the lock "
         "file %s, which others could open before it was made private; remove it once no window "
         "of the game is open): this game was not counted"},
    };
    for (const LockFilePlant& c : cases) {
        if (geteuid() != 0 &&
            (std::string(c.name) == "a device" || std::string(c.name) == "another user's file"))
            continue; // only root makes these
        test::TempFolder folder;
        folder.write("config.dat", test::zeroStatsFile());
        const std::string lockFile = folder.file("config.dat.lock");
        c.plant(lockFile);
        try {
            WriteFinishedGame(test::allLines("1"), 1, 2, folder.file("config.dat"));
            EXPECT_EQ(c.error, nullptr) << c.name << ": written without the lock";
        } catch (const FileError& e) {
            ASSERT_NE(c.error, nullptr) << c.name << ": " << e.what();
            std::string expected = c.error;
            expected.replace(expected.find("%s"), 2, lockFile);
            EXPECT_EQ(e.what(), expected) << c.name;
            EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile()) << c.name;
        }
        struct stat info {};
        if (!c.error) {
            ASSERT_EQ(lstat(lockFile.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0600u) << c.name;
        }
    }
}

// Made by the write itself, whatever the umask lets through.
TEST(WriteFinishedGame, MakesTheLockFileForThePlayerAlone) {
    test::TempFolder folder;
    const mode_t old = umask(0);
    WriteFinishedGame(test::allLines("1"), 1, 2, folder.file("config.dat"));
    umask(old);
    struct stat info {};
    ASSERT_EQ(stat(folder.file("config.dat.lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_uid, geteuid());
}

struct UnwritableTarget {
    const char* name;
    std::function<void(const test::TempFolder&)> plant;
    const char* error;
};

// Only a regular file is replaced: a device or a pipe (or a link to one) is refused before a
// lock, a holder or a temporary is made beside it, here or where the link leads.
TEST(WriteFinishedGame, RefusesATargetThatIsNoRegularFileAndMakesNothing) {
    const UnwritableTarget cases[] = {
        {"a pipe",
         [](const test::TempFolder& f) {
             ASSERT_EQ(mkfifo(f.file("config.dat").c_str(), 0600), 0);
         },
         "File access denied"},
        {"a link to a pipe",
         [](const test::TempFolder& f) {
             ASSERT_EQ(mkfifo(f.file("real/pipe").c_str(), 0600), 0);
             std::filesystem::create_symlink("real/pipe", f.file("config.dat"));
         },
         "File access denied"},
        {"a link to a device",
         [](const test::TempFolder& f) {
             ASSERT_EQ(mknod(f.file("real/null").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
             std::filesystem::create_symlink("real/null", f.file("config.dat"));
         },
         "File access denied"},
        {"a link to /dev/null",
         [](const test::TempFolder& f) {
             std::filesystem::create_symlink("/dev/null", f.file("config.dat"));
         },
         "File access denied"},
        {"a link that leads nowhere: nothing is made in its target's place",
         [](const test::TempFolder& f) {
             std::filesystem::create_symlink("real/gone.dat", f.file("config.dat"));
         },
         "File not found"},
    };
    for (const UnwritableTarget& c : cases) {
        if (geteuid() != 0 && std::string(c.name) == "a link to a device")
            continue; // only root makes devices
        test::TempFolder folder;
        std::filesystem::create_directory(folder.file("real"));
        c.plant(folder);
        const auto before = test::entriesOf(folder.path());
        const auto realBefore = test::entriesOf(folder.file("real"));
        try {
            WriteFinishedGame(test::allLines("1"), 1, 2, folder.file("config.dat"));
            ADD_FAILURE() << c.name << ": written";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.name;
        }
        EXPECT_EQ(test::entriesOf(folder.path()), before) << c.name;
        EXPECT_EQ(test::entriesOf(folder.file("real")), realBefore) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists("/dev/null.lock"));
}

// As when one window wrote its own copy: that copy is raised before the file is reached, so
// its error comes first, and nothing is written either way.
TEST(WriteFinishedGame, RaisesTheGamesCopyBeforeReportingAFileThatCannotBeReached) {
    test::TempFolder folder;
    std::filesystem::create_symlink("gone/config.dat", folder.file("config.dat"));
    StatsLines stats = test::allLines("0");
    stats[3] = ""; // the 4-digit draws
    try {
        WriteFinishedGame(stats, 1, 4, folder.file("config.dat"));
        ADD_FAILURE() << "written";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(test::entriesOf(folder.path()), std::vector<std::string>{"config.dat"});
    EXPECT_EQ(std::filesystem::read_symlink(folder.file("config.dat")), "gone/config.dat");
}

// The file read again under the lock cannot be read: nothing falls back to the game's copy,
// which would write over every game counted meanwhile.
TEST(WriteFinishedGame, LeavesAFileThatCannotBeReadAgainAsItIs) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    StatsLines stats;
    ReadStatsFile(stats, folder.file("config.dat"));
    IncrementStat(stats, 1);
    // Grown past the read's bound during the game.
    const std::string grown = "0\r\n" + std::string(statsFileReadLimit, '7') + "\r\n";
    folder.write("config.dat", grown);
    try {
        WriteFinishedGame(stats, 1, 2, folder.file("config.dat"));
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "I/O error: File too large");
    }
    EXPECT_EQ(folder.read("config.dat"), grown);
}

// Each write looks at 64 folder entries for leftovers of killed writers, going on where the
// last write stopped: among other files, every leftover goes in time.
TEST(WriteFinishedGame, EachWriteCleansUp64EntriesGoingOnWhereTheLastStopped) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    for (int i = 0; i < 200; ++i)
        folder.write("config.dat.tmp.left" + std::to_string(i), "");
    const std::size_t before = test::entriesOf(folder.path()).size();
    WriteFinishedGame(test::allLines("0"), 1, 2, folder.file("config.dat"));
    const std::size_t removed = before + 1 - test::entriesOf(folder.path()).size();
    EXPECT_GT(removed, 0u);
    EXPECT_LE(removed, 64u);

    test::TempFolder mixed;
    mixed.write("config.dat", test::zeroStatsFile());
    for (int i = 0; i < 200; ++i)
        mixed.write("planted" + std::to_string(i), "");
    for (int i = 0; i < 20; ++i)
        mixed.write("config.dat.tmp.left" + std::to_string(i), "");
    for (int write = 0; write < 50; ++write)
        WriteFinishedGame(test::allLines("0"), 1, 2, mixed.file("config.dat"));
    EXPECT_EQ(test::entriesOf(mixed.path()).size(), 202u) << "leftovers stayed";
}

struct DiskFault {
    const char* name;
    std::function<void()> inflict; // in the writing process
    const char* error;
};

// A disk that fails under the write, as it fills or as its sync fails: the game's write fails,
// and the file is left byte for byte, with nothing made beside it left behind.
TEST(WriteFinishedGame, LeavesTheFileAsItWasWhenTheDiskFails) {
    const DiskFault cases[] = {
        {"a full disk (a file size limit)",
         [] {
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{16, 16};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         "Disk full"},
        {"a sync that fails",
         [] {
             test::failSystemCalls({SYS_fsync, SYS_fdatasync}, EIO);
         },
         "I/O error: Input/output error"},
    };
    for (const DiskFault& c : cases) {
        test::TempFolder folder;
        const std::string before = "7\r\n" + test::zeroStatsFile();
        folder.write("config.dat", before);
        const std::string result = test::inChild([&]() -> std::string {
            c.inflict();
            try {
                WriteFinishedGame(test::allLines("0"), 1, 2, folder.file("config.dat"));
                return "written";
            } catch (const FileError& e) {
                return e.what();
            }
        });
        EXPECT_EQ(result, c.error) << c.name;
        EXPECT_EQ(folder.read("config.dat"), before) << c.name;
        EXPECT_EQ(test::entriesOf(folder.path()),
                  (std::vector<std::string>{"config.dat", "config.dat.lock"}))
            << c.name;
    }
}

struct TakeOver {
    const char* name;
    std::vector<long> stoppedAt; // the first of these system calls of the write
    bool takenOver;              // or only its temporary removed, the lock still its own
    bool temporaryRemoved;       // as a clean-up through a file system without record locks does
    const char* error;           // %s: the folder
};

// A writer stopped inside its write while a waiter elsewhere judges it dead, takes the lock and
// writes its own game: the stopped write fails with the take-over message and leaves the other
// game in place, whether its temporary is still there or was removed meanwhile.
TEST(WriteFinishedGame, AWriteTakenOverWhileStoppedSaysSoAndWritesNothing) {
    const std::vector<long> renames{SYS_rename, SYS_renameat, SYS_renameat2};
    const char* takenOverText =
        "Another window took over the lock file %s/config.dat.lock: this game was not counted";
    const TakeOver cases[] = {
        {"stopped before its sync", {SYS_fsync}, true, false, takenOverText},
        {"stopped at its rename, its temporary removed", renames, true, true, takenOverText},
        {"stopped at its rename, its temporary removed by a clean-up, the lock its own", renames,
         false, true,
         "The temporary file %s/config.dat.tmp.* of this game's write was removed by another "
         "window before it was put in place: this game was not counted"},
    };
    for (const TakeOver& c : cases) {
        test::TempFolder folder;
        folder.write("config.dat", test::zeroStatsFile());
        const std::string config = folder.file("config.dat");
        int result[2];
        ASSERT_EQ(pipe(result), 0);
        test::TracedChild writer([&] {
            close(result[0]);
            std::string text = "written";
            try {
                WriteFinishedGame(test::allLines("0"), 1, 2, config);
            } catch (const FileError& e) {
                text = e.what();
            }
            if (write(result[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                _exit(1);
        });
        close(result[1]);
        ASSERT_TRUE(writer.runUntil([&c](const __ptrace_syscall_info& call) {
            return std::find(c.stoppedAt.begin(), c.stoppedAt.end(),
                             static_cast<long>(call.entry.nr)) != c.stoppedAt.end();
        })) << c.name;
        // The waiter elsewhere: the holder file and the statistics file are its own now.
        std::string other = test::zeroStatsFile();
        if (c.takenOver) {
            std::filesystem::remove(folder.file("config.dat.lock.holder"));
            folder.write("config.dat.lock.holder", holderTextOfThisProcess("taker", false));
            other = "1\r\n1\r\n" + lines(13, "0");
            folder.write("config.dat.new", other);
            std::filesystem::rename(folder.file("config.dat.new"), config);
        }
        std::string temporary;
        if (c.temporaryRemoved)
            for (const std::string& name : test::entriesOf(folder.path()))
                if (name.starts_with("config.dat.tmp.")) {
                    std::filesystem::remove(folder.file(name));
                    temporary = name;
                }
        ASSERT_TRUE(writer.finish()) << c.name;
        std::string text(512, '\0');
        text.resize(static_cast<std::size_t>(
            std::max<ssize_t>(0, read(result[0], text.data(), text.size()))));
        close(result[0]);
        std::string expected = c.error;
        expected.replace(expected.find("%s"), 2, folder.path());
        if (const std::size_t any = expected.find("config.dat.tmp.*"); any != std::string::npos)
            expected.replace(any, 16, temporary);
        EXPECT_EQ(text, expected) << c.name;
        EXPECT_EQ(folder.read("config.dat"), other) << c.name;
    }
}

TEST(WriteFinishedGame, ReportsAMissingFolder) {
    test::TempFolder folder;
    try {
        WriteFinishedGame(test::allLines("1"), 1, 2, folder.file("nowhere/config.dat"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

} // namespace
} // namespace ovrinda
