// SPDX-License-Identifier: GPL-3.0-or-later
// Which folders another user could change: the rules of the data folder and of the folders
// above it, as OpenSSH judges a user's folders, and which group is a user's private one.
#include "platform/accounts.h"
#include "platform/data_folder.h"
#include "platform/errors.h"
#include "platform/folder_checks.h"
#include "support/child_process.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ovrinda {
namespace {

// An account book of one user, alice (uid 1000, group 1000 unless told otherwise), and a
// group 1000 as told.
class OneUserBook : public AccountBook {
public:
    OneUserBook(Group group, gid_t primaryGroup, bool othersHaveIt)
        : group_(std::move(group)), primaryGroup_(primaryGroup), othersHaveIt_(othersHaveIt) {}
    std::optional<Account> account(uid_t user) const override {
        return user == 1000 ? std::optional<Account>(Account{"alice", primaryGroup_})
                            : std::nullopt;
    }
    std::optional<Group> group(gid_t id) const override {
        return id == 1000 ? std::optional<Group>(group_) : std::nullopt;
    }
    // The flag answers only for group 1000 with user 1000 left out; for other pairs the answer is
    // false.
    bool othersHavePrimaryGroup(gid_t id, uid_t user) const override {
        return id == 1000 && user == 1000 && othersHaveIt_;
    }

private:
    Group group_;
    gid_t primaryGroup_;
    bool othersHaveIt_;
};

constexpr uid_t kAlice = 1000;
constexpr uid_t kOther = test::kOtherAccount;

// The rows judge for alice, or for root, whoever runs the test.
TEST(FolderFault, TheDataFolderIsTheUsersAloneAndAFolderAboveMayBeRootsOrSticky) {
    struct Case {
        const char* name;
        uid_t user;
        uid_t owner;
        mode_t mode;
        bool privateGroup; // group: alice's private group, or one others share
        FolderFault asDataFolder;
        FolderFault asFolderAbove;
    };
    const OneUserBook book({"alice", {}}, 1000, false);
    using enum FolderFault;
    const Case cases[] = {
        {"the user's, private", kAlice, kAlice, 0700, false, None, None},
        {"the user's, readable by all", kAlice, kAlice, 0755, false, None, None},
        {"the user's, writable by all", kAlice, kAlice, 0777, false, WritableByOthers,
         WritableByOthers},
        {"the user's, writable by a shared group", kAlice, kAlice, 0770, false, WritableByOthers,
         WritableByOthers},
        {"the user's, writable by the private group", kAlice, kAlice, 0770, true, None, None},
        {"the user's private group, and all", kAlice, kAlice, 0777, true, WritableByOthers,
         WritableByOthers},
        {"another user's", kAlice, kOther, 0700, false, OtherOwner, OtherOwner},
        {"another user's, sticky", kAlice, kOther, 01777, false, OtherOwner, OtherOwner},
        {"another user's, the user's private group", kAlice, kOther, 0700, true, OtherOwner,
         OtherOwner},
        {"root's", kAlice, 0, 0755, false, OtherOwner, None},
        {"root's, writable by the user's private group", kAlice, 0, 0770, true, OtherOwner, None},
        {"root's, sticky and open to all, as /tmp", kAlice, 0, 01777, false, OtherOwner, None},
        {"root's, open to all", kAlice, 0, 0777, false, OtherOwner, WritableByOthers},
        {"root's own, for root", 0, 0, 0755, false, None, None},
        {"root's own, open to all, for root", 0, 0, 0777, false, WritableByOthers,
         WritableByOthers},
        {"alice's, for root", 0, kAlice, 0700, false, OtherOwner, OtherOwner},
    };
    for (const Case& c : cases) {
        struct stat folder {};
        folder.st_mode = S_IFDIR | c.mode;
        folder.st_uid = c.owner;
        folder.st_gid = c.privateGroup ? 1000 : 1001;
        EXPECT_EQ(folderFault(folder, c.user, FolderRule::DataFolder, book), c.asDataFolder)
            << c.name;
        EXPECT_EQ(folderFault(folder, c.user, FolderRule::FolderAbove, book), c.asFolderAbove)
            << c.name;
    }
}

// A link on the way is followed when the user or root made it (root's links are the
// system's, as a /home that links elsewhere); another account's is refused, and the refusal
// names it as a link.
TEST(FolderWalk, FollowsOnlyTheUsersAndRootsLinks) {
    struct Case {
        const char* name;
        uid_t owner;
        bool followed;
    };
    const Case cases[] = {
        {"the user's", kAlice, true},
        {"root's", 0, true},
        {"another user's", kOther, false},
    };
    const OneUserBook book({"alice", {}}, 1000, false);
    const DataFolderPlace place{"/home/alice", {}, kAlice};
    for (const Case& c : cases) {
        Refusals refusals;
        FolderWalk walk(place, refusals, book);
        struct stat link {};
        link.st_mode = S_IFLNK | 0777;
        link.st_uid = c.owner;
        EXPECT_EQ(walk.mayFollow(link, "/home/alice/data"), c.followed) << c.name;
        const std::string text = refusals.message(place);
        EXPECT_EQ(text.empty(), c.followed) << c.name;
        if (!c.followed) {
            EXPECT_EQ(text.rfind("ovrinda: refusing the link /home/alice/data: it was made by "
                                 "another user, who could point it anywhere; remove it",
                                 0),
                      0u)
                << text;
        }
    }
}

TEST(PrivateGroup, IsNamedAsTheUserItsPrimaryGroupAndNoOneElses) {
    struct Case {
        const char* name;
        Group group;
        gid_t primaryGroup;
        bool othersHaveItAsPrimary;
        bool isPrivate;
    };
    // Each case that is not private breaks one condition: a second member, another account with
    // the same primary group, a different name, or a primary group of 1001 while the folder's
    // group stays 1000.
    const Case cases[] = {
        {"as adduser makes it", {"alice", {}}, 1000, false, true},
        {"the user listed as its member", {"alice", {"alice"}}, 1000, false, true},
        {"another member listed", {"alice", {"alice", "bob"}}, 1000, false, false},
        {"another account's primary group too (useradd -g alice bob)",
         {"alice", {}},
         1000,
         true,
         false},
        {"named otherwise", {"staff", {}}, 1000, false, false},
        {"not the user's primary group", {"alice", {}}, 1001, false, false},
    };
    for (const Case& c : cases) {
        const OneUserBook book(c.group, c.primaryGroup, c.othersHaveItAsPrimary);
        EXPECT_EQ(isPrivateGroup(1000, 1000, book), c.isPrivate) << c.name;
        struct stat folder {};
        // Group members may write and others may not, so the verdict rests on whether group 1000
        // is private.
        folder.st_mode = S_IFDIR | 02775;
        folder.st_uid = 1000;
        folder.st_gid = 1000;
        EXPECT_EQ(folderFault(folder, 1000, FolderRule::DataFolder, book),
                  c.isPrivate ? FolderFault::None : FolderFault::WritableByOthers)
            << c.name;
    }
    // The group comes first and the user second: the book has no account 1001, so group 1000
    // cannot be that user's.
    EXPECT_FALSE(isPrivateGroup(1000, 1001, OneUserBook({"alice", {}}, 1000, false)))
        << "an unknown user";
}

// What config.dat leads to may change after the start: another account may make a folder that
// was missing then, in a folder all may write (a sticky one, as /tmp), and in it a link to a
// private file of the player's. Every opening judges the place again, as the start does.
TEST(EnteredDataFolder, JudgesWhereConfigDatLeadsAtEveryOpening) {
    namespace fs = std::filesystem;
    const test::TempFolder home;
    const fs::path data = home.file("data");
    const fs::path open = home.file("open"); // stands for /tmp
    fs::create_directory(data);
    fs::create_directory(open);
    fs::permissions(data, fs::perms::owner_all);
    fs::permissions(open, fs::perms::all | fs::perms::sticky_bit);
    home.write("private/precious", "the player's own\n");
    fs::permissions(home.file("private"), fs::perms::owner_all);
    const DataFolderPlace place{home.path(), {}, geteuid()};
    const EnteredDataFolder entered(place,
                                    {FileDescriptor::tryOpen(data, O_PATH | O_DIRECTORY), data});
    const fs::path config = "config.dat";
    const fs::path link = data / "config.dat";

    EXPECT_EQ(entered.judgedPlace(config), config) << "missing: made at the next write";
    home.write("data/config.dat", "0\r\n");
    EXPECT_EQ(entered.judgedPlace(config), config) << "the folder's own file";
    fs::remove(link);
    fs::create_symlink(home.file("private/precious"), link);
    EXPECT_EQ(entered.judgedPlace(config), home.file("private/precious"))
        << "a link to a folder of the player's own";

    fs::remove(link);
    fs::create_symlink(open / "later/config.dat", link);
    EXPECT_EQ(entered.judgedPlace(config), std::nullopt) << "a link into a folder not there";
    // Another account makes the folder; a test run by a normal user makes it open to all.
    ASSERT_NO_FATAL_FAILURE(test::anotherAccountFinishesTheLink(
        open / "later", "config.dat", home.file("private/precious")));
    try {
        entered.judgedPlace(config);
        ADD_FAILURE() << "the other account's folder was accepted";
    } catch (const RefusedPlace& refused) {
        const std::string text = refused.what();
        EXPECT_NE(text.find("refusing the folder " + (open / "later").string() + ": "),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("ovrinda: "), std::string::npos) << text;
    }

    // A place that cannot be judged: a loop of links.
    fs::remove(link);
    fs::create_symlink(data / "loop", link);
    fs::create_symlink(data / "config.dat", data / "loop");
    try {
        entered.judgedPlace(config);
        ADD_FAILURE() << "a loop of links was accepted";
    } catch (const RefusedPlace& refused) {
        EXPECT_NE(std::string(refused.what()).find("refusing the link "), std::string::npos)
            << refused.what();
    }

    // The data folder itself is judged again too.
    fs::remove(link);
    fs::permissions(data, fs::perms::all);
    EXPECT_THROW(entered.judgedPlace(config), RefusedPlace) << "a data folder open to all";
}

// A copy that cannot be made whole (a full disk, a sync that fails) is reported, and no part of
// it is left: config.dat's stops the start, a picture's is a warning and the start goes on.
TEST(Seeding, ACopyThatFailsIsReportedAndLeavesNothing) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool fullDisk; // else every sync fails
        const char* error;
    };
    const Case cases[] = {
        {"a full disk", true, "Disk full"},
        {"a sync that fails", false, "I/O error: Input/output error"},
    };
    for (const Case& c : cases) {
        const test::TempFolder home;
        home.write("share/config.dat", std::string(100, '0'));
        home.write("share/fondos/a.bmp", std::string(100, 'a'));
        const DataFolderPlace place{home.path(), home.file("xdg"), geteuid()};
        const auto startWithFault = [&] {
            return test::inChild([&]() -> std::string {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit small{10, 10};
                if (c.fullDisk ? setrlimit(RLIMIT_FSIZE, &small) != 0
                               : !test::failSystemCalls({SYS_fsync, SYS_fdatasync}, EIO))
                    return "no fault";
                const DataFolderStart start = enterDataFolder(place, home.file("share"));
                return (start.entered ? "entered\n" : "refused\n") + start.message;
            });
        };
        const std::string data = home.file("xdg/ovrinda");
        const auto copyFailed = [&](const std::string& file) {
            return "ovrinda: cannot copy " + home.file("share/" + file) + " to " + data + "/" +
                   file + ": " + c.error + "\n";
        };
        EXPECT_EQ(startWithFault(), "refused\n" + copyFailed("config.dat")) << c.name;
        EXPECT_EQ(test::entriesOf(data), std::vector<std::string>{"fondos"}) << c.name;

        home.write("xdg/ovrinda/config.dat", "0\r\n");
        EXPECT_EQ(startWithFault(), "entered\n" + copyFailed("fondos/a.bmp")) << c.name;
        EXPECT_EQ(test::entriesOf(data + "/fondos"), std::vector<std::string>{}) << c.name;
    }
}

// The system's own book: the walk of every account finds root, whose primary group is 0.
TEST(PrivateGroup, TheSystemsBookWalksEveryAccount) {
    // The second argument is the user left out of the search, so root still counts among the
    // others; below, root is the one left out and no other account may have group 60001.
    EXPECT_TRUE(systemAccounts().othersHavePrimaryGroup(0, 60001));
    EXPECT_FALSE(systemAccounts().othersHavePrimaryGroup(60001, 0));
}

// The refusal says what to do in the language asked for, and names root where the user may
// not do it: remove a folder of another owner (here /, root's), make one of root's their own.
TEST(Refusals, SayWhatToDoInTheLanguageAskedAndWhenOnlyRootCanDoIt) {
    test::TempFolder folder;
    const std::filesystem::path own = std::filesystem::path(folder.path()) / "own";
    std::filesystem::create_directory(own);
    struct Case {
        std::filesystem::path path;
        FolderFault fault;
        uid_t user;
        bool spanish;
        const char* advice;
    };
    const Case cases[] = {
        {own, FolderFault::OtherOwner, geteuid(), false, "links; remove it, or set XDG_DATA_HOME"},
        {own, FolderFault::OtherOwner, geteuid(), true,
         ": pertenece a otro usuario, que podría hacer que el juego escriba a través de enlaces; "
         "bórrela, o ponga en XDG_DATA_HOME una carpeta suya\n"},
        {"/", FolderFault::OtherOwner, kOther, false, "; remove it as root, or set"},
        {"/", FolderFault::OtherOwner, kOther, true, "; bórrela como root, o ponga"},
        {"/", FolderFault::OtherOwner, 0, false, "; remove it, or set"},
        {own, FolderFault::WritableByOthers, geteuid(), false, "; make it yours alone with: chmod"},
        {own, FolderFault::WritableByOthers, geteuid(), true,
         ": otros pueden escribir en ella y podrían hacer que el juego escriba a través de "
         "enlaces; hágala solo suya con: chmod go-w"},
        {"/", FolderFault::WritableByOthers, kOther, false,
         "; as root, make it writable by its owner alone with: chmod go-w '/'\n"},
        {"/", FolderFault::WritableByOthers, kOther, true,
         "; como root, haga que solo su dueño pueda escribir en ella con: chmod go-w '/'\n"},
    };
    for (const Case& c : cases) {
        Refusals refusals;
        refusals.add(c.path, c.fault);
        const std::string text = refusals.message({"/home/x", {}, c.user, c.spanish});
        const std::string start = c.spanish
                                      ? "ovrinda: se rechaza la carpeta " + c.path.string() + ": "
                                      : "ovrinda: refusing the folder " + c.path.string() + ": ";
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_NE(text.find(c.advice), std::string::npos) << text;
    }
}

} // namespace
} // namespace ovrinda
