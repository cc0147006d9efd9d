// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_checks.h"

#include "visible_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace ovrinda {
namespace {

namespace fs = std::filesystem;

// The bound the system itself puts on the links of one path.
constexpr int maxLinksFollowed = 40;

// Absolute, without "." and "..", and without a trailing slash.
fs::path normal(const fs::path& path) {
    fs::path result = fs::absolute(path).lexically_normal();
    if (!result.has_filename() && result != result.root_path())
        result = result.parent_path();
    return result;
}

bool isWithin(const fs::path& path, const fs::path& folder) {
    const auto [p, f] = std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
    return f == folder.end();
}

std::optional<fs::path> realPath(const fs::path& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    fs::path result = resolved;
    std::free(resolved);
    return result;
}

// Any name works in the command shown: 'it'\''s' for it's, and $'a\x0Ab' for a name with a
// line break, which would otherwise break the command in two.
std::string shellQuoted(const std::string& text) {
    std::string plain = "'";
    std::string escaped = "$'";
    for (const char c : text) {
        plain += c == '\'' ? std::string("'\\''") : std::string(1, c);
        escaped += c == '\'' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
    if (visibleText(text) == text)
        return plain + "'";
    return visibleText(escaped) + "'";
}

void addOnce(std::vector<fs::path>& list, const fs::path& folder) {
    if (std::find(list.begin(), list.end(), folder) == list.end())
        list.push_back(folder);
}

std::string pronoun(const std::vector<fs::path>& list) {
    return list.size() == 1 ? "it" : "them";
}

// "refusing the <what> <name>: ..." or "refusing the <what>s <names>: ...".
std::string line(const char* what, const std::vector<fs::path>& list, const std::string& one,
                 const std::string& several, const std::string& rest) {
    std::string names;
    for (const fs::path& entry : list)
        names += (names.empty() ? "" : ", ") + shownName(entry);
    return "ovrinda: refusing the " + std::string(what) + (list.size() == 1 ? " " : "s ") + names +
           ": " + (list.size() == 1 ? one : several) + rest + "\n";
}

} // namespace

FolderFault folderFault(const struct stat& folder, uid_t user, FolderRule rule,
                        const AccountBook& accounts) {
    const bool rootAbove = rule == FolderRule::FolderAbove && folder.st_uid == 0;
    if (folder.st_uid != user && !rootAbove)
        return FolderFault::OtherOwner;
    if (rule == FolderRule::FolderAbove && (folder.st_mode & S_ISVTX))
        return FolderFault::None;
    if (folder.st_mode & S_IWOTH)
        return FolderFault::WritableByOthers;
    if ((folder.st_mode & S_IWGRP) && !isPrivateGroup(folder.st_gid, user, accounts))
        return FolderFault::WritableByOthers;
    return FolderFault::None;
}

std::string shownName(const fs::path& path) {
    return visibleText(path.string());
}

void Refusals::add(const fs::path& folder, FolderFault fault) {
    if (fault == FolderFault::OtherOwner)
        addOnce(otherOwner_, folder);
    else if (fault == FolderFault::WritableByOthers)
        addOnce(writable_, folder);
}

void Refusals::addForeignLink(const fs::path& link) {
    addOnce(foreignLinks_, link);
}

void Refusals::addUnjudged(const fs::path& folder, int errorNumber) {
    unjudged_.push_back({folder, errorNumber, false});
}

void Refusals::addUnjudgedLink(const fs::path& link, int errorNumber) {
    unjudged_.push_back({link, errorNumber, true});
}

void Refusals::addNotRegularFile(const fs::path& file) {
    addOnce(notRegular_, file);
}

bool Refusals::empty() const {
    return otherOwner_.empty() && writable_.empty() && foreignLinks_.empty() && unjudged_.empty() &&
           notRegular_.empty();
}

std::string Refusals::message() const {
    const std::string ownFolder = "set XDG_DATA_HOME to a folder of your own";
    std::string text;
    if (!foreignLinks_.empty())
        text += line("link", foreignLinks_, "another user made it and could point it",
                     "other users made them and could point them",
                     " anywhere; remove " + pronoun(foreignLinks_) + ", or " + ownFolder);
    if (!otherOwner_.empty())
        text += line("folder", otherOwner_, "it belongs to another user, who could",
                     "they belong to other users, who could",
                     " make the game write through links; remove " + pronoun(otherOwner_) +
                         ", or " + ownFolder);
    if (!writable_.empty()) {
        std::string command = "chmod go-w";
        for (const fs::path& folder : writable_)
            command += " " + shellQuoted(folder.string());
        text += line("folder", writable_, "others can write to it", "others can write to them",
                     " and could make the game write through links; make " + pronoun(writable_) +
                         " yours alone with: " + command);
    }
    for (const Unjudged& entry : unjudged_)
        text += line(entry.isLink ? "link" : "folder", {entry.path}, "it cannot be checked", "",
                     std::string(" (") + std::strerror(entry.errorNumber) + "); " + ownFolder);
    for (const fs::path& file : notRegular_)
        text += "ovrinda: refusing the file " + shownName(file) +
                ": the statistics would be written there, and it is not a regular file; make "
                "config.dat a file of your own\n";
    return text;
}

FolderWalk::FolderWalk(const DataFolderPlace& place, Refusals& refusals,
                       const AccountBook& accounts)
    : place_(place), refusals_(refusals), accounts_(accounts) {
    if (!place.home.empty()) {
        home_ = normal(place.home);
        realHome_ = realPath(home_).value_or(home_);
    }
}

// The folder a walk to `path` starts from, the home folder when `path` lies in it, else /,
// opened as the system finds it (links followed); `steps` are the names from there.
std::optional<JudgedFolder> FolderWalk::top(const fs::path& path, std::vector<std::string>& steps) {
    fs::path base = path.root_path();
    FileDescriptor folder;
    for (const fs::path& home : {home_, realHome_})
        if (!home.empty() && isWithin(path, home)) {
            folder = FileDescriptor::tryOpen(home, O_PATH | O_DIRECTORY);
            if (folder || errno != ENOENT)
                base = home;
            break;
        }
    // A home folder still to be made is judged with the folders above it.
    if (base == path.root_path())
        folder = FileDescriptor::tryOpen(base, O_PATH | O_DIRECTORY);
    if (!folder) {
        refusals_.addUnjudged(base, errno);
        return std::nullopt;
    }
    steps.clear();
    for (const fs::path& step : path.lexically_relative(base))
        if (step != ".")
            steps.push_back(step.string());
    return JudgedFolder{std::move(folder), base};
}

bool FolderWalk::mayFollow(const struct stat& link, const fs::path& name) {
    if (link.st_uid == place_.user || link.st_uid == 0)
        return true;
    refusals_.addForeignLink(name);
    return false;
}

bool FolderWalk::oneMoreLink(const fs::path& link) {
    if (++links_ <= maxLinksFollowed)
        return true;
    refusals_.addUnjudgedLink(link, ELOOP);
    return false;
}

std::optional<fs::path> FolderWalk::target(const JudgedFolder& folder, const std::string& name) {
    char buffer[PATH_MAX];
    const ssize_t size = readlinkat(folder.folder.get(), name.c_str(), buffer, sizeof buffer);
    if (size < 0 || static_cast<std::size_t>(size) == sizeof buffer) {
        refusals_.addUnjudgedLink(folder.real / name, size < 0 ? errno : ENAMETOOLONG);
        return std::nullopt;
    }
    const fs::path leadsTo(std::string(buffer, static_cast<std::size_t>(size)));
    return normal(leadsTo.is_absolute() ? leadsTo : folder.real / leadsTo);
}

std::optional<JudgedFolder> FolderWalk::open(const fs::path& requested, FolderRule last, bool make,
                                             std::string& failure) {
    fs::path path = normal(requested);
    bool throughLink = false;
    const auto judge = [this](const JudgedFolder& folder, FolderRule rule) {
        refusals_.add(folder.real,
                      folderFault(folder.folder.status(), place_.user, rule, accounts_));
    };
    for (;;) {
        std::vector<std::string> steps;
        std::optional<JudgedFolder> current = top(path, steps);
        if (!current)
            return std::nullopt;
        judge(*current, steps.empty() ? last : FolderRule::FolderAbove);
        std::optional<fs::path> next;
        for (std::size_t i = 0; i < steps.size() && !next; ++i) {
            const std::string& name = steps[i];
            const fs::path here = current->real / name;
            struct stat entry {};
            int status = fstatat(current->folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW);
            if (status != 0 && errno == ENOENT && make && !throughLink && refusals_.empty()) {
                if (mkdirat(current->folder.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
                    failure = "ovrinda: cannot make the folder " + shownName(here) + ": " +
                              std::strerror(errno) + "\n";
                    return std::nullopt;
                }
                status = fstatat(current->folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW);
            }
            if (status != 0 || !(S_ISDIR(entry.st_mode) || S_ISLNK(entry.st_mode))) {
                const int error = status != 0 ? errno : ENOTDIR;
                if (error == ENOENT || error == ENOTDIR)
                    failure = "ovrinda: cannot open the folder " + shownName(here) + ": " +
                              std::strerror(error) + "\n";
                else
                    refusals_.addUnjudged(here, error);
                return std::nullopt;
            }
            if (S_ISLNK(entry.st_mode)) {
                if (!mayFollow(entry, here) || !oneMoreLink(here))
                    return std::nullopt;
                next = target(*current, name);
                if (!next)
                    return std::nullopt;
                for (std::size_t rest = i + 1; rest < steps.size(); ++rest)
                    *next /= steps[rest];
                continue;
            }
            FileDescriptor opened =
                FileDescriptor::tryOpenAt(current->folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW);
            if (!opened) {
                refusals_.addUnjudged(here, errno);
                return std::nullopt;
            }
            current = JudgedFolder{std::move(opened), here};
            judge(*current, i + 1 == steps.size() ? last : FolderRule::FolderAbove);
        }
        if (!next)
            return current;
        path = normal(*next);
        throughLink = true;
    }
}

} // namespace ovrinda
