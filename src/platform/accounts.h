// SPDX-License-Identifier: GPL-3.0-or-later
// The accounts and groups the system knows (through NSS, so LDAP and the like count too), as
// far as the data folder's checks ask about them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ovrinda {

struct Account {
    std::string name;
    gid_t primaryGroup;
};

struct Group {
    std::string name;
    std::vector<std::string> members;
};

class AccountBook {
public:
    virtual ~AccountBook() = default;
    virtual std::optional<Account> account(uid_t user) const = 0;
    virtual std::optional<Group> group(gid_t group) const = 0;
    // Whether an account other than `user` has `group` as its primary group.
    virtual bool othersHavePrimaryGroup(gid_t group, uid_t user) const = 0;
};

// The system's own, asked through getpwuid, getgrgid and a walk of getpwent.
const AccountBook& systemAccounts();

// A group only `user` can be in, as adduser makes one: named as the user, the user's primary
// group, no member listed but the user, and no other account with it as its primary group.
bool isPrivateGroup(gid_t group, uid_t user, const AccountBook& accounts);

} // namespace ovrinda
