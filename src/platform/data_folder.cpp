// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_folder.h"

#include "file_descriptor.h"
#include "locked_files.h"
#include "message_language.h"
#include "platform/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {
namespace {

namespace fs = std::filesystem;

// In the name of every copy being seeded, and of nothing else the game makes.
constexpr char seedingMark[] = ".partial.";

// A copy being seeded is locked by its maker as long as it has the copy open; one that nobody
// holds locked was left by a start that died.
void removeDeadSeedings(const JudgedFolder& folder) {
    SweepPlace whole;
    removeLeftovers({folder.folder.get(), "."}, {seedingMark, false}, {}, SIZE_MAX, whole);
}

// Puts the finished copy in place unless something is there by now (another start's copy).
void placeCopy(int at, const std::string& partial, const std::string& name) {
    if (linkat(at, partial.c_str(), at, name.c_str(), 0) == 0 || errno == EEXIST)
        return;
    // A file system without hard links.
    if (renameat2(at, partial.c_str(), at, name.c_str(), RENAME_NOREPLACE) == 0 || errno == EEXIST)
        return;
    if (errno != EINVAL && errno != ENOSYS)
        fail(errno);
    struct stat present {};
    if (fstatat(at, name.c_str(), &present, AT_SYMLINK_NOFOLLOW) != 0 &&
        renameat(at, partial.c_str(), at, name.c_str()) != 0)
        fail(errno);
}

// Copies `from` into `folder` as `name` unless something is there, even a link that leads
// nowhere. The copy is made under a name nobody can guess and put in place whole, so an
// interrupted copy never leaves a truncated file and one another start made meanwhile is
// kept; a failed copy leaves nothing behind. Gives the failure's message, in Spanish or not.
std::optional<std::string> seed(const fs::path& from, const JudgedFolder& folder,
                                const std::string& name, bool spanish) {
    const int at = folder.folder.get();
    struct stat present {};
    if (fstatat(at, name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0)
        return std::nullopt;
    std::string partial;
    // Caught to name both files; the caller decides whether the start goes on.
    try {
        FileDescriptor source = FileDescriptor::openRegularFile(from);
        if (!source)
            fail(ENOENT);
        LockedFile made = makeLockedFile(at, name + seedingMark, 0600);
        partial = made.name;
        FileDescriptor& copy = made.file;
        char buffer[65536];
        while (const std::size_t count = source.read(buffer, sizeof buffer))
            copy.write(buffer, count);
        if (fsync(copy.get()) != 0)
            fail(errno);
        placeCopy(at, partial, name);
        unlinkat(at, partial.c_str(), 0);
    } catch (const FileError& error) {
        if (!partial.empty())
            unlinkat(at, partial.c_str(), 0);
        return "ovrinda: " +
               std::string(MessageText{"cannot copy ", "no se puede copiar "}.in(spanish)) +
               shownName(from) + MessageText{" to ", " a "}.in(spanish) +
               shownName(folder.real / name) + ": " + error.what() + "\n";
    }
    return std::nullopt;
}

// What a file of the data folder (config.dat) is, followed link by link: the folder of each
// link on the way and the real folder are judged as the data folder, and what it leads to must
// be a regular file or nothing.
struct FollowedFile {
    enum class Kind { Missing, Regular, LeadsNowhere, Refused };
    Kind kind;
    std::optional<JudgedFolder> reached; // the real folder, when a link led there
    std::string name;                    // the file's name in it
};

FollowedFile followFile(FolderWalk& walk, const JudgedFolder& start, std::string name,
                        Refusals& refusals) {
    using Kind = FollowedFile::Kind;
    std::optional<JudgedFolder> reached;
    const auto followed = [&](Kind kind) { return FollowedFile{kind, std::move(reached), name}; };
    for (;;) {
        const JudgedFolder& folder = reached ? *reached : start;
        struct stat entry {};
        const fs::path here = folder.real / name;
        if (fstatat(folder.folder.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                refusals.addUnjudged(here, errno);
                return followed(Kind::Refused);
            }
            return followed(reached ? Kind::LeadsNowhere : Kind::Missing);
        }
        if (S_ISREG(entry.st_mode))
            return followed(Kind::Regular);
        if (!S_ISLNK(entry.st_mode)) {
            refusals.addNotRegularFile(here);
            return followed(Kind::Refused);
        }
        if (!walk.mayFollow(entry, here) || !walk.oneMoreLink(here))
            return followed(Kind::Refused);
        const std::optional<fs::path> target = walk.target(folder, name);
        if (!target)
            return followed(Kind::Refused);
        std::string failure; // a folder missing on the way: the link leads nowhere
        std::optional<JudgedFolder> next =
            walk.open(target->parent_path(), FolderRule::DataFolder, false, failure);
        if (!next)
            return followed(failure.empty() ? Kind::Refused : Kind::LeadsNowhere);
        reached = std::move(next);
        name = target->filename().string();
    }
}

// The lines of a refusal without the program's name, as a box shows them.
std::string withoutProgramName(const std::string& message) {
    const std::string name = "ovrinda: ";
    std::string text;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos)
            end = message.size();
        std::string_view line(message.data() + start, end - start);
        if (line.starts_with(name))
            line.remove_prefix(name.size());
        text += (text.empty() ? "" : "\n") + std::string(line);
        start = end + 1;
    }
    return text;
}

// The data folder this process entered, once the start is done.
std::optional<EnteredDataFolder> entered;

// The help is only read, so it is linked rather than copied. A link that leads nowhere (its
// clone or package gone) or to another installation is pointed at this one, or removed when
// this one has none; a folder of the player's own is left alone. Best effort: without a help
// link only the help is missing.
void linkHelp(const JudgedFolder& folder, const fs::path& installed) {
    const int at = folder.folder.get();
    const fs::path target = installed / "help";
    struct stat here {};
    struct stat there {};
    struct stat reached {};
    const bool hasLink = fstatat(at, "help", &here, AT_SYMLINK_NOFOLLOW) == 0;
    if (hasLink && !S_ISLNK(here.st_mode))
        return;
    const bool installedHelp = stat(target.c_str(), &there) == 0 && S_ISDIR(there.st_mode);
    const bool leadsSomewhere = hasLink && fstatat(at, "help", &reached, 0) == 0;
    if (!installedHelp) {
        if (hasLink && !leadsSomewhere)
            unlinkat(at, "help", 0);
        return;
    }
    if (leadsSomewhere && sameFile(reached, there))
        return;
    if (hasLink)
        unlinkat(at, "help", 0);
    if (symlinkat(target.c_str(), at, "help") != 0)
        return; // another start linked it meanwhile, or the help stays missing
}

} // namespace

DataFolderStart enterDataFolder(const DataFolderPlace& place, const fs::path& installed) {
    if (place.dataHome.empty() && place.home.empty())
        return {false, std::string("ovrinda: ") +
                           MessageText{"neither XDG_DATA_HOME nor HOME is set\n",
                                       "no están definidas ni XDG_DATA_HOME ni HOME\n"}
                               .in(place.spanish)};
    const fs::path dataHome = place.dataHome.empty() ? place.home / ".local/share" : place.dataHome;
    const fs::path share = fs::absolute(installed).lexically_normal();

    Refusals refusals;
    FolderWalk walk(place, refusals);
    std::string failure;
    std::optional<JudgedFolder> folder =
        walk.open(dataHome / "ovrinda", FolderRule::DataFolder, true, failure);
    // Nothing is made for a refused start, not even fondos/: config.dat is judged before it.
    std::optional<JudgedFolder> pictures;
    bool seedConfig = false;
    if (folder) {
        seedConfig =
            followFile(walk, *folder, "config.dat", refusals).kind == FollowedFile::Kind::Missing;
        pictures = walk.open(folder->real / "fondos", FolderRule::DataFolder, true, failure);
    }
    if (!refusals.empty())
        return {false, refusals.message(place)};
    if (!folder || !pictures)
        return {false, failure};

    removeDeadSeedings(*folder);
    removeDeadSeedings(*pictures);
    if (seedConfig)
        if (std::optional<std::string> error =
                seed(share / "config.dat", *folder, "config.dat", place.spanish))
            return {false, *error};
    // A picture that cannot be copied is missing, and the game says so when it shows it.
    std::string warnings;
    std::error_code error;
    std::vector<fs::path> installedPictures;
    for (const fs::directory_entry& entry : fs::directory_iterator(share / "fondos", error))
        if (entry.path().extension() == ".bmp")
            installedPictures.push_back(entry.path());
    std::sort(installedPictures.begin(), installedPictures.end());
    for (const fs::path& picture : installedPictures)
        warnings +=
            seed(picture, *pictures, picture.filename().string(), place.spanish).value_or("");
    linkHelp(*folder, share);

    if (fchdir(folder->folder.get()) != 0)
        return {false,
                std::string("ovrinda: ") +
                    MessageText{"cannot enter the folder ", "no se puede entrar en la carpeta "}.in(
                        place.spanish) +
                    shownName(folder->real) + ": " + systemErrorText(errno, place.spanish) + "\n"};
    entered.emplace(place, std::move(*folder));
    return {true, warnings};
}

EnteredDataFolder::EnteredDataFolder(DataFolderPlace place, JudgedFolder folder)
    : place_(std::move(place)), folder_(std::move(folder)) {}

std::optional<fs::path> EnteredDataFolder::judgedPlace(const fs::path& file) const {
    Refusals refusals;
    FolderWalk walk(place_, refusals);
    std::optional<JudgedFolder> elsewhere;
    if (file.has_parent_path()) {
        std::string failure; // a folder missing on the way
        elsewhere =
            walk.open(fs::absolute(file).parent_path(), FolderRule::DataFolder, false, failure);
        if (!elsewhere && refusals.empty())
            return std::nullopt;
    } else {
        const struct stat status = folder_.folder.status();
        refusals.add(folder_.real, folderFault(status, place_.user, FolderRule::DataFolder),
                     status.st_uid);
    }
    FollowedFile followed{FollowedFile::Kind::Refused, {}, {}};
    if (refusals.empty())
        followed =
            followFile(walk, elsewhere ? *elsewhere : folder_, file.filename().string(), refusals);
    if (!refusals.empty())
        throw RefusedPlace(withoutProgramName(refusals.message(place_)));
    if (followed.kind == FollowedFile::Kind::LeadsNowhere)
        return std::nullopt;
    return followed.reached ? followed.reached->real / followed.name : file;
}

std::optional<fs::path> judgedPlaceInDataFolder(const fs::path& file) {
    return entered ? entered->judgedPlace(file) : file;
}

namespace {

// The installed data beside this program when it runs from its place in `layout`, else empty.
fs::path installedDataBeside(const InstalledLayout& layout) {
    if (layout.programFolder.empty())
        return {};
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    // The prefix is what comes before the program folder's own components.
    fs::path prefix = program.parent_path();
    std::vector<fs::path> expected(layout.programFolder.begin(), layout.programFolder.end());
    for (auto part = expected.rbegin(); part != expected.rend(); ++part) {
        if (prefix.filename() != *part)
            return {};
        prefix = prefix.parent_path();
    }
    const fs::path share = prefix / layout.dataFolder;
    struct stat file {};
    if (stat((share / "config.dat").c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return {};
    return share;
}

} // namespace

std::optional<std::string> startInDataFolder(const InstalledLayout& layout) {
    const char* named = std::getenv("OVRINDA_SHARE_DIR");
    const fs::path share = named ? fs::absolute(named) : installedDataBeside(layout);
    if (share.empty())
        return std::nullopt;
    DataFolderPlace place{{}, {}, geteuid(), spanishMessages()};
    if (const char* home = std::getenv("HOME"); home && *home)
        place.home = home;
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/')
        place.dataHome = dataHome;
    // Not for the programs the game may start.
    unsetenv("OVRINDA_SHARE_DIR");
    DataFolderStart start = enterDataFolder(place, share);
    std::fputs(start.message.c_str(), stderr);
    if (start.entered)
        return std::nullopt;
    return std::move(start.message);
}

} // namespace ovrinda
