// SPDX-License-Identifier: GPL-3.0-or-later
// Which folders another user could change: the rules of the data folder and of the folders
// above it, as OpenSSH judges a user's folders.
#include "platform/data_folder.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace ovrinda
