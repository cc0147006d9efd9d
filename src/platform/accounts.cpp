// SPDX-License-Identifier: GPL-3.0-or-later
#include "accounts.h"

#include <algorithm>

#include <grp.h>
#include <pwd.h>

namespace ovrinda {
namespace {

// Answers questions about users and groups from the system's databases, and decides from such
// answers whether a group belongs to one user alone. isPrivateGroup asks through the AccountBook
// interface, so it works with other books than the system's.
class SystemAccounts : public AccountBook {
public:
    std::optional<Account> account(uid_t user) const override {
        const passwd* entry = getpwuid(user);
        if (!entry)
            return std::nullopt;
        // The entry lies in storage that later calls may overwrite, so its name is copied out.
        return Account{entry->pw_name, entry->pw_gid};
    }

    std::optional<Group> group(gid_t id) const override {
        // The keyword struct is needed: inside this class, group alone names the method.
        const struct group* entry = getgrgid(id);
        if (!entry)
            return std::nullopt;
        Group result{entry->gr_name, {}};
        for (char** member = entry->gr_mem; member && *member; ++member)
            result.members.emplace_back(*member);
        return result;
    }

    bool othersHavePrimaryGroup(gid_t group, uid_t user) const override {
        bool found = false;
        setpwent();
        while (const passwd* entry = getpwent())
            if (entry->pw_gid == group && entry->pw_uid != user) {
                found = true;
                break;
            }
        // Reached after the early break too, so the database is closed either way.
        endpwent();
        return found;
    }
};

} // namespace

const AccountBook& systemAccounts() {
    static const SystemAccounts accounts;
    return accounts;
}

bool isPrivateGroup(gid_t group, uid_t user, const AccountBook& accounts) {
    const std::optional<Account> account = accounts.account(user);
    // An account that cannot be found counts as not private.
    if (!account || account->primaryGroup != group)
        return false;
    const std::optional<Group> entry = accounts.group(group);
    if (!entry || entry->name != account->name)
        return false;
    // An empty member list passes, since a primary group need not list its user.
    if (std::any_of(entry->members.begin(), entry->members.end(),
                    [&](const std::string& member) { return member != account->name; }))
        return false;
    // Accounts with this primary group may be missing from the member list, so they are looked for
    // separately; the walk over the accounts comes last because it costs most.
    return !accounts.othersHavePrimaryGroup(group, user);
}

} // namespace ovrinda
