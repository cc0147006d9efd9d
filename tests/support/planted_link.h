// SPDX-License-Identifier: GPL-3.0-or-later
// Another account finishing a link of the player's that leads into a folder not yet there:
// it makes the folder and, in it, `name` linked to `target`. Run by a normal user, the test
// cannot give them to another account, so it opens the folder to everyone instead, which
// the game must refuse just the same.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/types.h>
#include <unistd.h>

namespace ovrinda::test {

// The account that plays the other user where the test runs as root.
constexpr uid_t kOtherAccount = 60001;

inline void anotherAccountFinishesTheLink(const std::filesystem::path& folder,
                                          const std::filesystem::path& name,
                                          const std::filesystem::path& target) {
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(target, folder / name);
    if (geteuid() == 0) {
        ASSERT_EQ(lchown(folder.c_str(), kOtherAccount, kOtherAccount), 0);
        ASSERT_EQ(lchown((folder / name).c_str(), kOtherAccount, kOtherAccount), 0);
    } else {
        std::filesystem::permissions(folder, std::filesystem::perms::all);
    }
}

} // namespace ovrinda::test
