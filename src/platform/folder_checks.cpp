// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_checks.h"

#include "message_language.h"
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
    // Works on the text alone and resolves no links: /a/b/../c/ becomes /a/c/, which has no file
    // name, so the parent path taken below gives /a/c. The root also has no file name and is kept
    // as it is.
    fs::path result = fs::absolute(path).lexically_normal();
    if (!result.has_filename() && result != result.root_path())
        result = result.parent_path();
    return result;
}

bool isWithin(const fs::path& path, const fs::path& folder) {
    // Compares whole names, not characters: /home/ana2 is not within /home/ana. A folder counts as
    // within itself, since its names are then used up as well.
    const auto [p, f] = std::mismatch(path.begin(), path.end(), folder.begin(), folder.end());
    return f == folder.end();
}

std::optional<fs::path> realPath(const fs::path& path) {
    // With a null buffer realpath allocates the result, which must be freed here once it is
    // copied. A path that does not exist gives nullopt.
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
    // Both forms are built in one pass and the choice is made afterwards. Inside plain single
    // quotes a backslash means itself; inside $'...' it starts an escape, so there it is doubled,
    // and a quote gets one before it.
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
    // A walk that meets a link starts again from the top and judges the same folders a second
    // time; this keeps each of them once in the message, in the order first found.
    if (std::find(list.begin(), list.end(), folder) == list.end())
        list.push_back(folder);
}

// What a line refuses: folders, or the links on the way.
enum class Refused { Folder, Link };

// The line of a fault shared by the folders (or links) of `list`: `one` or `several` by their
// number.
std::string line(Refused what, const std::vector<fs::path>& list, bool spanish,
                 const MessageText& one, const MessageText& several) {
    constexpr MessageText folder{"refusing the folder ", "se rechaza la carpeta "};
    constexpr MessageText folders{"refusing the folders ", "se rechazan las carpetas "};
    constexpr MessageText link{"refusing the link ", "se rechaza el enlace "};
    constexpr MessageText links{"refusing the links ", "se rechazan los enlaces "};
    std::string names;
    for (const fs::path& each : list)
        names += (names.empty() ? "" : ", ") + shownName(each);
    const bool single = list.size() == 1;
    const MessageText& refused =
        what == Refused::Link ? (single ? link : links) : (single ? folder : folders);
    return std::string("ovrinda: ") + refused.in(spanish) + names + ": " +
           (single ? one : several).in(spanish);
}

bool isEmptyFolder(const fs::path& path) {
    // A folder that cannot be read counts as not empty, so the advice then names root instead of
    // promising the user a removal that may fail.
    std::error_code error;
    return fs::is_empty(path, error) && !error;
}

// Whether `user` may make and remove names in the folder `folder` by its mode, as its owner
// or as anyone (a group's right is not counted: the advice then names root, to be safe).
bool mayChangeNamesIn(const struct stat& folder, uid_t user) {
    if (user == 0)
        return true;
    // Changing names takes both write and search permission. The owner is judged by the owner's
    // bits alone, as the system does. With mode 0755 the owner needs 0300 and has it; another user
    // needs 0003, has only 0001, and gets false.
    const mode_t needed = folder.st_uid == user ? S_IWUSR | S_IXUSR : S_IWOTH | S_IXOTH;
    return (folder.st_mode & needed) == needed;
}

// Whether `user` may remove `entry` (a link, or a folder with what it holds) without root:
// the folder above must let them, and a folder of another's must be empty or theirs to empty.
bool mayRemove(const fs::path& entry, uid_t user) {
    struct stat above {
    }, self{};
    // lstat looks at a link itself, not at what it leads to. When either look fails, only root is
    // taken to be able to remove the entry.
    if (lstat(entry.parent_path().c_str(), &above) != 0 || lstat(entry.c_str(), &self) != 0)
        return user == 0;
    if (!mayChangeNamesIn(above, user))
        return false;
    // In a folder with the sticky bit, such as /tmp, write permission is not enough: only the
    // owner of the entry, the owner of the folder or root may remove a name.
    if (user != 0 && (above.st_mode & S_ISVTX) && above.st_uid != user && self.st_uid != user)
        return false;
    // A link needs no more than the folder above. A folder must first be emptied, which takes
    // rights inside it unless it is empty already.
    return !S_ISDIR(self.st_mode) || mayChangeNamesIn(self, user) || isEmptyFolder(entry);
}

// Whether `user` may change the mode of every folder of `list` without root. A folder's owner
// is the one its judgement saw where known: a path past PATH_MAX cannot be looked at by name.
bool mayChangeEach(const std::vector<fs::path>& list, uid_t user,
                   const std::map<fs::path, uid_t>& owners) {
    return std::all_of(list.begin(), list.end(), [user, &owners](const fs::path& folder) {
        struct stat self {};
        // The recorded owner goes before a new look by name. A folder with no record that cannot
        // be looked at counts as someone else's, and the message then says to act as root.
        if (const auto owner = owners.find(folder); owner != owners.end())
            return user == 0 || owner->second == user;
        return user == 0 || (lstat(folder.c_str(), &self) == 0 && self.st_uid == user);
    });
}

bool mayRemoveEach(const std::vector<fs::path>& list, uid_t user) {
    // The folders or links of one line share one piece of advice, so a single entry that the user
    // cannot remove makes the whole line name root.
    return std::all_of(list.begin(), list.end(),
                       [user](const fs::path& entry) { return mayRemove(entry, user); });
}

} // namespace

FolderFault folderFault(const struct stat& folder, uid_t user, FolderRule rule,
                        const AccountBook& accounts) {
    // Root may own a folder above, as it owns / and /home, but not the last folder when the user
    // is someone else.
    const bool rootAbove = rule == FolderRule::FolderAbove && folder.st_uid == 0;
    // The owner is tested before the mode, because an owner can change the mode at will and a
    // strict one proves nothing.
    if (folder.st_uid != user && !rootAbove)
        return FolderFault::OtherOwner;
    // In a sticky folder others can add names but not rename or remove those of the user, so /tmp
    // with mode 1777 passes as a folder above. As the last folder it would not pass, since others
    // could put names of their own in it.
    if (rule == FolderRule::FolderAbove && (folder.st_mode & S_ISVTX))
        return FolderFault::None;
    if (folder.st_mode & S_IWOTH)
        return FolderFault::WritableByOthers;
    // Group write is a fault only if the group is not the user's private one: 0777 was refused
    // above whatever the group, while 0775 depends on isPrivateGroup.
    if ((folder.st_mode & S_IWGRP) && !isPrivateGroup(folder.st_gid, user, accounts))
        return FolderFault::WritableByOthers;
    return FolderFault::None;
}

std::string shownName(const fs::path& path) {
    return visibleText(path.string());
}

void Refusals::add(const fs::path& folder, FolderFault fault, std::optional<uid_t> owner) {
    if (fault == FolderFault::OtherOwner)
        addOnce(otherOwner_, folder);
    else if (fault == FolderFault::WritableByOthers)
        addOnce(writable_, folder);
    // Kept for mayChangeEach, which could not look up the owner of a folder whose path is too long
    // to use by name.
    if (fault != FolderFault::None && owner)
        owners_[folder] = *owner;
}

void Refusals::addForeignLink(const fs::path& link) {
    addOnce(foreignLinks_, link);
}

void Refusals::addUnjudged(const fs::path& folder, int errorNumber) {
    // Entries are not merged as in the other lists, because each carries the error of its own
    // failed call.
    unjudged_.push_back({folder, errorNumber, false});
}

void Refusals::addUnjudgedLink(const fs::path& link, int errorNumber) {
    unjudged_.push_back({link, errorNumber, true});
}

void Refusals::addNotRegularFile(const fs::path& file) {
    addOnce(notRegular_, file);
}

bool Refusals::empty() const {
    // Besides telling whether there is anything to report, this decides in FolderWalk::open
    // whether a missing folder may still be made.
    return otherOwner_.empty() && writable_.empty() && foreignLinks_.empty() && unjudged_.empty() &&
           notRegular_.empty();
}

std::string Refusals::message(const DataFolderPlace& place) const {
    // Folders with the same fault share a line; unjudged places and files that are not regular get
    // one line each. Each line ends with its own line break, so the parts are simply joined, and
    // with no faults the text is empty.
    const bool es = place.spanish;
    const std::string ownFolder = MessageText{", or set XDG_DATA_HOME to a folder of your own\n",
                                              ", o ponga en XDG_DATA_HOME una carpeta suya\n"}
                                      .in(es);
    // Follows directly on the advice, giving "remove it as root", and so begins with a space and
    // has no full stop.
    constexpr MessageText asRoot{" as root", " como root"};
    std::string text;
    if (!foreignLinks_.empty())
        text += line(Refused::Link, foreignLinks_, es,
                     {"it was made by another user, who could point it anywhere; remove it",
                      "lo hizo otro usuario, que podría apuntarlo a cualquier sitio; bórrelo"},
                     {"they were made by another user, who could point them anywhere; "
                      "remove them",
                      "los hizo otro usuario, que podría apuntarlos a cualquier sitio; "
                      "bórrelos"}) +
                (mayRemoveEach(foreignLinks_, place.user) ? "" : asRoot.in(es)) + ownFolder;
    if (!otherOwner_.empty())
        text += line(Refused::Folder, otherOwner_, es,
                     {"it belongs to another user, who could make the game write through links; "
                      "remove it",
                      "pertenece a otro usuario, que podría hacer que el juego escriba a través "
                      "de enlaces; bórrela"},
                     {"they belong to other users, who could make the game write through links; "
                      "remove them",
                      "pertenecen a otros usuarios, que podrían hacer que el juego escriba a "
                      "través de enlaces; bórrelas"}) +
                (mayRemoveEach(otherOwner_, place.user) ? "" : asRoot.in(es)) + ownFolder;
    if (!writable_.empty()) {
        // One command covers all the folders of the line, each name quoted by itself. It takes
        // write permission from group and others alike, so 0777 becomes 0755.
        std::string command = "chmod go-w";
        for (const fs::path& folder : writable_)
            command += " " + shellQuoted(folder.string());
        const bool yours = mayChangeEach(writable_, place.user, owners_);
        text += line(Refused::Folder, writable_, es,
                     {"others can write to it and could make the game write through links; ",
                      "otros pueden escribir en ella y podrían hacer que el juego escriba a "
                      "través de enlaces; "},
                     {"others can write to them and could make the game write through links; ",
                      "otros pueden escribir en ellas y podrían hacer que el juego escriba a "
                      "través de enlaces; "}) +
                (yours ? MessageText{writable_.size() == 1 ? "make it yours alone with: "
                                                           : "make them yours alone with: ",
                                     writable_.size() == 1 ? "hágala solo suya con: "
                                                           : "hágalas solo suyas con: "}
                       : MessageText{writable_.size() == 1
                                         ? "as root, make it writable by its owner alone with: "
                                         : "as root, make them writable by their owners alone "
                                           "with: ",
                                     writable_.size() == 1
                                         ? "como root, haga que solo su dueño pueda escribir en "
                                           "ella con: "
                                         : "como root, haga que solo sus dueños puedan escribir "
                                           "en ellas con: "})
                    .in(es) +
                command + "\n";
    }
    // The list passed on always has one entry, so the text for several is never used and can stay
    // empty.
    for (const Unjudged& entry : unjudged_)
        text += line(entry.isLink ? Refused::Link : Refused::Folder, {entry.path}, es,
                     {"it cannot be checked (", "no se puede comprobar ("}, {"", ""}) +
                systemErrorText(entry.errorNumber, es) + ")" +
                MessageText{"; set XDG_DATA_HOME to a folder of your own\n",
                            "; ponga en XDG_DATA_HOME una carpeta suya\n"}
                    .in(es);
    for (const fs::path& file : notRegular_)
        text += "ovrinda: " +
                std::string(MessageText{"refusing the file ", "se rechaza el archivo "}.in(es)) +
                shownName(file) +
                MessageText{": the statistics would be written there, and it is not a regular "
                            "file; make config.dat a file of your own\n",
                            ": las estadísticas se escribirían allí, y no es un archivo normal; "
                            "haga de config.dat un archivo suyo\n"}
                    .in(es);
    return text;
}

FolderWalk::FolderWalk(const DataFolderPlace& place, Refusals& refusals,
                       const AccountBook& accounts)
    : place_(place), refusals_(refusals), accounts_(accounts) {
    // Without a home folder both members stay empty and walks start from /. When the home folder
    // cannot be resolved, its real path falls back to the normalized one.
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
    // The home folder is tried under both its names, because a path rebuilt from a link may spell
    // it by its real one.
    for (const fs::path& home : {home_, realHome_})
        if (!home.empty() && isWithin(path, home)) {
            folder = FileDescriptor::tryOpen(home, O_PATH | O_DIRECTORY);
            // Any failure but a missing home keeps the home folder as the base, so that the
            // refusal below names it and the walk does not quietly start from / instead.
            if (folder || errno != ENOENT)
                base = home;
            break;
        }
    // A home folder still to be made is judged with the folders above it.
    if (base == path.root_path())
        folder = FileDescriptor::tryOpen(base, O_PATH | O_DIRECTORY);
    // Here errno still belongs to the open of base, whichever of the two opens that was.
    if (!folder) {
        refusals_.addUnjudged(base, errno);
        return std::nullopt;
    }
    steps.clear();
    // For a path equal to base the relative path is ".", which is dropped and leaves no steps.
    // With base /home/ana, the path /home/ana/.local/share gives the steps .local and share.
    for (const fs::path& step : path.lexically_relative(base))
        if (step != ".")
            steps.push_back(step.string());
    return JudgedFolder{std::move(folder), base};
}

bool FolderWalk::mayFollow(const struct stat& link, const fs::path& name) {
    // Only the owner of the link counts here; the place it leads to is judged by the walk that
    // follows.
    if (link.st_uid == place_.user || link.st_uid == 0)
        return true;
    refusals_.addForeignLink(name);
    return false;
}

bool FolderWalk::oneMoreLink(const fs::path& link) {
    // The count is a member that open does not reset, so it runs on through the restarts of a
    // walk. The 40th link still passes and the 41st is refused with ELOOP, which also ends a ring
    // of links.
    if (++links_ <= maxLinksFollowed)
        return true;
    refusals_.addUnjudgedLink(link, ELOOP);
    return false;
}

std::optional<fs::path> FolderWalk::target(const JudgedFolder& folder, const std::string& name) {
    char buffer[PATH_MAX];
    const ssize_t size = readlinkat(folder.folder.get(), name.c_str(), buffer, sizeof buffer);
    // readlinkat cuts a long target without an error, so a completely filled buffer may hold only
    // part of it and is refused. It also adds no terminating zero, hence the size given to the
    // string below.
    if (size < 0 || static_cast<std::size_t>(size) == sizeof buffer) {
        refusals_.addUnjudgedLink(folder.real / name, size < 0 ? errno : ENAMETOOLONG);
        return std::nullopt;
    }
    const fs::path leadsTo(std::string(buffer, static_cast<std::size_t>(size)));
    // A relative target counts from the folder that holds the link: ../x found in /home/ana leads
    // to /home/x.
    return normal(leadsTo.is_absolute() ? leadsTo : folder.real / leadsTo);
}

// Walks down one name at a time, each looked up relative to the descriptor of the folder before
// it, so a folder renamed or swapped above cannot redirect the rest. A link ends the pass and the
// walk starts again on the path it leads to. Nothing returned means a reason is in refusals_ or in
// `failure`. A folder returned is not yet an accepted one: faults of owner or mode are only
// collected, so the caller must look at refusals_ too.
std::optional<JudgedFolder> FolderWalk::open(const fs::path& requested, FolderRule last, bool make,
                                             std::string& failure) {
    fs::path path = normal(requested);
    bool throughLink = false;
    // Reads owner and mode from the open descriptor, not by name, so the folder judged is the one
    // the walk goes on with. A fault does not stop the walk, which lets one message list all the
    // folders to mend.
    const auto judge = [this](const JudgedFolder& folder, FolderRule rule) {
        const struct stat status = folder.folder.status();
        refusals_.add(folder.real, folderFault(status, place_.user, rule, accounts_),
                      status.st_uid);
    };
    for (;;) {
        std::vector<std::string> steps;
        std::optional<JudgedFolder> current = top(path, steps);
        if (!current)
            return std::nullopt;
        // With no steps the starting folder is itself the one asked for and must meet the rule of
        // the last folder.
        judge(*current, steps.empty() ? last : FolderRule::FolderAbove);
        std::optional<fs::path> next;
        for (std::size_t i = 0; i < steps.size() && !next; ++i) {
            const std::string& name = steps[i];
            const fs::path here = current->real / name;
            struct stat entry {};
            int status = fstatat(current->folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW);
            // Folders are made only on the path as asked for, not behind a link, where a missing
            // target may be a disk that is out, and not once something has been refused.
            if (status != 0 && errno == ENOENT && make && !throughLink && refusals_.empty()) {
                // Mode 0700 keeps others out from the first moment. EEXIST means that another
                // process made the name in between, and the new look below judges whatever is
                // there now.
                if (mkdirat(current->folder.get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
                    failure =
                        std::string("ovrinda: ") +
                        MessageText{"cannot make the folder ", "no se puede crear la carpeta "}.in(
                            place_.spanish) +
                        shownName(here) + ": " + systemErrorText(errno, place_.spanish) + "\n";
                    return std::nullopt;
                }
                status = fstatat(current->folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW);
            }
            if (status != 0 || !(S_ISDIR(entry.st_mode) || S_ISLNK(entry.st_mode))) {
                const int error = status != 0 ? errno : ENOTDIR;
                // A missing name or one that is no folder is an ordinary failure with its own
                // text; other errors, such as EACCES, mean that the place could not be judged and
                // become a refusal.
                if (error == ENOENT || error == ENOTDIR)
                    failure =
                        std::string("ovrinda: ") +
                        MessageText{"cannot open the folder ", "no se puede abrir la carpeta "}.in(
                            place_.spanish) +
                        shownName(here) + ": " + systemErrorText(error, place_.spanish) + "\n";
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
                // The names not yet walked are put behind the target: in /home/ana/a/b/c with a
                // leading to /mnt/d, the next path is /mnt/d/b/c.
                for (std::size_t rest = i + 1; rest < steps.size(); ++rest)
                    *next /= steps[rest];
                continue;
            }
            // The entry was a folder when looked at, but may have been swapped since. O_NOFOLLOW
            // makes the open fail on a link put in its place, and O_PATH needs no read permission
            // on the folder.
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
        // The new path is walked from its own top, so the folders above the target are judged like
        // those above the link.
        path = normal(*next);
        throughLink = true;
    }
}

} // namespace ovrinda
