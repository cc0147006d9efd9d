// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_folder.h"

#include "file_descriptor.h"
#include "platform/errors.h"
#include "unpredictable_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {
namespace {

namespace fs = std::filesystem;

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

// Any name works in the command shown: 'it'\''s' for it's.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool isPrivateGroup(gid_t group, uid_t user) {
    const passwd* account = getpwuid(user);
    if (!account || account->pw_gid != group)
        return false;
    const std::string name = account->pw_name;
    const struct group* entry = getgrgid(group);
    if (!entry || name != entry->gr_name)
        return false;
    for (char** member = entry->gr_mem; member && *member; ++member)
        if (name != *member)
            return false;
    return true;
}

// Every folder refused, by what is wrong with it, for one message.
class Refusals {
public:
    void add(const fs::path& folder, FolderFault fault) {
        if (fault == FolderFault::OtherOwner)
            addOnce(otherOwner_, folder);
        else if (fault == FolderFault::WritableByOthers)
            addOnce(writable_, folder);
    }
    void addForeignLink(const fs::path& link) { addOnce(foreignLinks_, link); }
    bool empty() const { return otherOwner_.empty() && writable_.empty() && foreignLinks_.empty(); }

    std::string message() const {
        std::string text;
        if (!foreignLinks_.empty())
            text += line(foreignLinks_, "it is a link made by another user, who could point it",
                         "they are links made by another user, who could point them",
                         " anywhere; remove " + pronoun(foreignLinks_) +
                             ", or set XDG_DATA_HOME to a folder of your own");
        if (!otherOwner_.empty())
            text += line(otherOwner_, "it belongs to another user, who could",
                         "they belong to other users, who could",
                         " make the game write through links; remove " + pronoun(otherOwner_) +
                             ", or set XDG_DATA_HOME to a folder of your own");
        if (!writable_.empty()) {
            std::string command = "chmod go-w";
            for (const fs::path& folder : writable_)
                command += " " + shellQuoted(folder.string());
            text += line(writable_, "others can write to it", "others can write to them",
                         " and could make the game write through links; make " +
                             pronoun(writable_) + " yours alone with: " + command);
        }
        return text;
    }

private:
    static void addOnce(std::vector<fs::path>& list, const fs::path& folder) {
        if (std::find(list.begin(), list.end(), folder) == list.end())
            list.push_back(folder);
    }
    static std::string pronoun(const std::vector<fs::path>& list) {
        return list.size() == 1 ? "it" : "them";
    }
    static std::string line(const std::vector<fs::path>& list, const std::string& one,
                            const std::string& several, const std::string& rest) {
        std::string names;
        for (const fs::path& folder : list)
            names += (names.empty() ? "" : ", ") + folder.string();
        return "ovrinda: refusing the folder" + std::string(list.size() == 1 ? " " : "s ") + names +
               ": " + (list.size() == 1 ? one : several) + rest + "\n";
    }

    std::vector<fs::path> otherOwner_, writable_, foreignLinks_;
};

// The folders from `folder` up to the home folder when it lies in it, else up to /.
void checkFoldersFrom(const fs::path& folder, const fs::path& home, uid_t user,
                      Refusals& refusals) {
    const fs::path top = !home.empty() && isWithin(folder, home) ? home : folder.root_path();
    for (fs::path above = folder;; above = above.parent_path()) {
        struct stat info {};
        if (stat(above.c_str(), &info) == 0)
            refusals.add(above, folderFault(info, user, FolderRule::FolderAbove));
        if (above == top || above == above.root_path())
            break;
    }
}

// The folders above `path` by its name and, where links lead elsewhere, by its real place.
void checkFoldersAbove(const fs::path& path, const DataFolderPlace& place, Refusals& refusals) {
    const fs::path home = place.home.empty() ? fs::path() : normal(place.home);
    checkFoldersFrom(path.parent_path(), home, place.user, refusals);
    const std::optional<fs::path> realFolder = realPath(path.parent_path());
    const std::optional<fs::path> realHome = home.empty() ? std::nullopt : realPath(home);
    if (realFolder && *realFolder != path.parent_path())
        checkFoldersFrom(*realFolder, realHome.value_or(fs::path()), place.user, refusals);
}

// A folder made the user's alone when it is missing, opened without following a last link
// (a link of the user's own is followed to its real place, whose folders are checked too),
// and judged by what was opened.
FileDescriptor openCheckedFolder(const fs::path& path, const DataFolderPlace& place,
                                 Refusals& refusals, std::string& failure, bool make = true) {
    struct stat existing {};
    if (!make && lstat(path.c_str(), &existing) != 0)
        return {};
    if (make && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        failure =
            "ovrinda: cannot make the folder " + path.string() + ": " + std::strerror(errno) + "\n";
        return {};
    }
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
    FileDescriptor folder = FileDescriptor::tryOpen(path, flags);
    struct stat link {};
    if (!folder && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (link.st_uid != place.user && link.st_uid != 0) {
            refusals.addForeignLink(path);
            return {};
        }
        if (const std::optional<fs::path> real = realPath(path)) {
            checkFoldersAbove(*real, place, refusals);
            folder = FileDescriptor::tryOpen(*real, flags);
        }
    }
    if (!folder) {
        failure =
            "ovrinda: cannot open the folder " + path.string() + ": " + std::strerror(errno) + "\n";
        return {};
    }
    refusals.add(path, folderFault(folder.status(), place.user, FolderRule::DataFolder));
    return folder;
}

// Copies `from` to `to` (relative to the working directory) unless something is at `to`.
// The copy is made under a name nobody can guess and linked into place, so an interrupted
// copy never leaves a truncated file and one another start made meanwhile is kept; a failed
// copy leaves nothing behind.
void seed(const fs::path& from, const fs::path& to) {
    if (access(to.c_str(), F_OK) == 0)
        return;
    const fs::path partial = to.string() + ".partial." + unpredictableSuffix(8);
    try {
        FileDescriptor source = FileDescriptor::openRegularFile(from);
        if (!source)
            fail(ENOENT);
        FileDescriptor copy =
            FileDescriptor::open(partial, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        char buffer[65536];
        while (const std::size_t count = source.read(buffer, sizeof buffer))
            copy.write(buffer, count);
        copy.close();
        if (link(partial.c_str(), to.c_str()) != 0 && access(to.c_str(), F_OK) != 0 &&
            rename(partial.c_str(), to.c_str()) != 0)
            fail(errno);
        unlink(partial.c_str());
    } catch (const FileError& error) {
        unlink(partial.c_str());
        throw FileError("ovrinda: cannot copy " + from.string() + " to " +
                        fs::absolute(to).string() + ": " + error.what() + "\n");
    }
}

// The help is only read, so it is linked rather than copied. A link that leads nowhere (its
// clone or package gone) or to another installation is pointed at this one, or removed when
// this one has none; a folder of the player's own is left alone. Best effort: without a help
// link only the help is missing.
void linkHelp(const fs::path& installed) {
    const fs::path help = "help";
    const fs::path target = installed / "help";
    struct stat here {};
    struct stat there {};
    const bool hasLink = lstat(help.c_str(), &here) == 0;
    if (hasLink && !S_ISLNK(here.st_mode))
        return;
    const bool installedHelp = stat(target.c_str(), &there) == 0 && S_ISDIR(there.st_mode);
    struct stat reached {};
    const bool leadsSomewhere = hasLink && stat(help.c_str(), &reached) == 0;
    if (!installedHelp) {
        if (hasLink && !leadsSomewhere)
            unlink(help.c_str());
        return;
    }
    if (leadsSomewhere && reached.st_dev == there.st_dev && reached.st_ino == there.st_ino)
        return;
    const fs::path partial = "help.partial." + unpredictableSuffix(8);
    if (symlink(target.c_str(), partial.c_str()) == 0 && rename(partial.c_str(), help.c_str()) != 0)
        unlink(partial.c_str());
}

} // namespace

FolderFault folderFault(const struct stat& folder, uid_t user, FolderRule rule) {
    const bool rootAbove = rule == FolderRule::FolderAbove && folder.st_uid == 0;
    if (folder.st_uid != user && !rootAbove)
        return FolderFault::OtherOwner;
    if (rule == FolderRule::FolderAbove && (folder.st_mode & S_ISVTX))
        return FolderFault::None;
    if (folder.st_mode & S_IWOTH)
        return FolderFault::WritableByOthers;
    if ((folder.st_mode & S_IWGRP) && !isPrivateGroup(folder.st_gid, user))
        return FolderFault::WritableByOthers;
    return FolderFault::None;
}

std::optional<std::string> enterDataFolder(const DataFolderPlace& place,
                                           const fs::path& installed) {
    if (place.dataHome.empty() && place.home.empty())
        return "ovrinda: neither XDG_DATA_HOME nor HOME is set\n";
    const fs::path dataHome =
        normal(place.dataHome.empty() ? place.home / ".local/share" : place.dataHome);
    const fs::path dataFolder = dataHome / "ovrinda";
    const fs::path share = normal(installed);

    std::error_code error;
    fs::create_directories(dataHome, error);
    Refusals refusals;
    std::string failure;
    checkFoldersAbove(dataFolder, place, refusals);
    const FileDescriptor folder =
        openCheckedFolder(dataFolder, place, refusals, failure, refusals.empty());
    if (!failure.empty())
        return failure;
    if (!folder)
        return refusals.message();
    // Nothing is made in a refused folder, not even fondos/; one there is judged as well.
    const FileDescriptor pictures =
        openCheckedFolder(dataFolder / "fondos", place, refusals, failure, refusals.empty());
    if (!failure.empty())
        return failure;
    // A config.dat that is a link is written where it leads.
    struct stat config {};
    if (fstatat(folder.get(), "config.dat", &config, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(config.st_mode))
        if (const std::optional<fs::path> real = realPath(dataFolder / "config.dat")) {
            struct stat realFolder {};
            if (stat(real->parent_path().c_str(), &realFolder) == 0)
                refusals.add(real->parent_path(),
                             folderFault(realFolder, place.user, FolderRule::DataFolder));
            checkFoldersAbove(real->parent_path(), place, refusals);
        }
    if (!refusals.empty())
        return refusals.message();

    if (fchdir(folder.get()) != 0)
        return "ovrinda: cannot enter the folder " + dataFolder.string() + ": " +
               std::strerror(errno) + "\n";
    try {
        seed(share / "config.dat", "config.dat");
        std::vector<fs::path> pictures;
        for (const fs::directory_entry& entry : fs::directory_iterator(share / "fondos", error))
            if (entry.path().extension() == ".bmp")
                pictures.push_back(entry.path());
        std::sort(pictures.begin(), pictures.end());
        for (const fs::path& picture : pictures)
            seed(picture, fs::path("fondos") / picture.filename());
    } catch (const FileError& error) {
        return std::string(error.what());
    }
    linkHelp(share);
    return std::nullopt;
}

std::optional<std::string> startInDataFolder() {
    const char* installed = std::getenv("OVRINDA_SHARE_DIR");
    if (!installed)
        return std::nullopt;
    const fs::path share = fs::absolute(installed);
    DataFolderPlace place{{}, {}, geteuid()};
    if (const char* home = std::getenv("HOME"); home && *home)
        place.home = home;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/')
        place.dataHome = dataHome;
    // Not for the programs the game may start.
    unsetenv("OVRINDA_SHARE_DIR");
    std::optional<std::string> message = enterDataFolder(place, share);
    if (message)
        std::fputs(message->c_str(), stderr);
    return message;
}

} // namespace ovrinda
