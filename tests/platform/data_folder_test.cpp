// SPDX-License-Identifier: GPL-3.0-or-later
// Which folders another user could change: the rules of the data folder and of the folders
// above it, as OpenSSH judges a user's folders, and which group is a user's private one.
#include "platform/accounts.h"
#include "platform/folder_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace ovrinda {
namespace {

struct FolderCase {
    const char* name;
    uid_t owner; // kUser, kRoot or kOther
    mode_t mode;
    bool privateGroup; // group: the user's private group, or one others share
    FolderFault asDataFolder;
    FolderFault asFolderAbove;
};

constexpr uid_t kOther = 60001;

TEST(FolderFault, TheDataFolderIsTheUsersAloneAndAFolderAboveMayBeRootsOrSticky) {
    const uid_t user = geteuid();
    const passwd* account = getpwuid(user);
    ASSERT_NE(account, nullptr);
    const group* own = getgrgid(account->pw_gid);
    const bool hasPrivateGroup = own && std::string(own->gr_name) == account->pw_name &&
                                 (own->gr_mem == nullptr || own->gr_mem[0] == nullptr);
    const gid_t shared = account->pw_gid + 1; // never the user's primary group
    using enum FolderFault;
    const FolderCase cases[] = {
        {"the user's, private", user, 0700, false, None, None},
        {"the user's, readable by all", user, 0755, false, None, None},
        {"the user's, writable by all", user, 0777, false, WritableByOthers, WritableByOthers},
        {"the user's, writable by a shared group", user, 0770, false, WritableByOthers,
         WritableByOthers},
        {"the user's, writable by the private group", user, 0770, true, None, None},
        {"the user's private group, and all", user, 0777, true, WritableByOthers, WritableByOthers},
        {"another user's", kOther, 0700, false, OtherOwner, OtherOwner},
        {"another user's, sticky", kOther, 01777, false, OtherOwner, OtherOwner},
        {"root's", 0, 0755, false, user == 0 ? None : OtherOwner, None},
        {"root's, sticky and open to all, as /tmp", 0, 01777, false,
         user == 0 ? WritableByOthers : OtherOwner, None},
        {"root's, open to all", 0, 0777, false, user == 0 ? WritableByOthers : OtherOwner,
         WritableByOthers},
    };
    for (const FolderCase& c : cases) {
        if (c.privateGroup && !hasPrivateGroup)
            continue; // no private group to test with here
        struct stat folder {};
        folder.st_mode = S_IFDIR | c.mode;
        folder.st_uid = c.owner;
        folder.st_gid = c.privateGroup ? account->pw_gid : shared;
        EXPECT_EQ(folderFault(folder, user, FolderRule::DataFolder), c.asDataFolder) << c.name;
        EXPECT_EQ(folderFault(folder, user, FolderRule::FolderAbove), c.asFolderAbove) << c.name;
    }
}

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
    bool othersHavePrimaryGroup(gid_t id, uid_t user) const override {
        return id == 1000 && user == 1000 && othersHaveIt_;
    }

private:
    Group group_;
    gid_t primaryGroup_;
    bool othersHaveIt_;
};

TEST(PrivateGroup, IsNamedAsTheUserItsPrimaryGroupAndNoOneElses) {
    struct Case {
        const char* name;
        Group group;
        gid_t primaryGroup;
        bool othersHaveItAsPrimary;
        bool isPrivate;
    };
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
        folder.st_mode = S_IFDIR | 02775;
        folder.st_uid = 1000;
        folder.st_gid = 1000;
        EXPECT_EQ(folderFault(folder, 1000, FolderRule::DataFolder, book),
                  c.isPrivate ? FolderFault::None : FolderFault::WritableByOthers)
            << c.name;
    }
    EXPECT_FALSE(isPrivateGroup(1000, 1001, OneUserBook({"alice", {}}, 1000, false)))
        << "an unknown user";
}

// The system's own book: the walk of every account finds root, whose primary group is 0.
TEST(PrivateGroup, TheSystemsBookWalksEveryAccount) {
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
