// SPDX-License-Identifier: GPL-3.0-or-later
// Whether another account could change a folder the game writes in, judged by descriptors:
// every folder is opened step by step with openat from the home folder (or from / for a folder
// outside it) without following a link, and judged by fstat of what was opened, never by a
// name resolved earlier. A link on the way is followed only when the user or root made it, and
// the folders where it leads are judged the same way. What cannot be judged (a name too long,
// a chain of links without end, a folder that cannot be opened) is refused, never skipped.
#pragma once

#include "accounts.h"
#include "file_descriptor.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace ovrinda {

// Whether a folder another user could change: it belongs to someone other than `user` (or
// root, for a folder above), or others may write in it. A sticky folder such as /tmp passes
// as a folder above; a group-writable one passes when its group is the user's private group.
enum class FolderRule { DataFolder, FolderAbove };
enum class FolderFault { None, OtherOwner, WritableByOthers };
FolderFault folderFault(const struct stat& folder, uid_t user, FolderRule rule,
                        const AccountBook& accounts = systemAccounts());

// A name fit for a message: control characters and the like escaped, so that no name can
// forge a line of its own.
std::string shownName(const std::filesystem::path& path);

// Who runs the game, and where.
struct DataFolderPlace {
    std::filesystem::path home;     // may be empty
    std::filesystem::path dataHome; // XDG_DATA_HOME when absolute, else empty
    uid_t user;
    bool spanish = false; // the language of the messages (message_language.h)
};

// Every folder refused, by what is wrong with it, for one message of one line per fault.
class Refusals {
public:
    // `owner`: the folder's owner as its judgement saw it, where known.
    void add(const std::filesystem::path& folder, FolderFault fault,
             std::optional<uid_t> owner = std::nullopt);
    void addForeignLink(const std::filesystem::path& link);
    void addUnjudged(const std::filesystem::path& folder, int errorNumber);
    void addUnjudgedLink(const std::filesystem::path& link, int errorNumber);
    void addNotRegularFile(const std::filesystem::path& file);
    bool empty() const;
    // Each line begins "ovrinda: refusing the folder", "... the link" or "... the file"
    // ("ovrinda: se rechaza" in Spanish) and says what
    // to do, and that root must do it where `place.user` may not (remove a folder of another
    // owner, change a folder of root's); the writable folders get a chmod that works for any
    // name.
    std::string message(const DataFolderPlace& place) const;

private:
    struct Unjudged {
        std::filesystem::path path;
        int errorNumber;
        bool isLink;
    };
    std::vector<std::filesystem::path> otherOwner_, writable_, foreignLinks_, notRegular_;
    std::vector<Unjudged> unjudged_;
    std::map<std::filesystem::path, uid_t> owners_;
};

// A folder opened and judged: its descriptor (O_PATH) and its real place by name.
struct JudgedFolder {
    FileDescriptor folder;
    std::filesystem::path real;
};

class FolderWalk {
public:
    FolderWalk(const DataFolderPlace& place, Refusals& refusals,
               const AccountBook& accounts = systemAccounts());

    // Opens the folder at the absolute `path`: every folder on the way is judged as a folder
    // above, the last one by `last`. With `make`, a missing folder on the path as named is made
    // (mode 700) while nothing is refused; never where a link leads. Nothing when the folder is
    // refused or missing, or one on the way could not be made (`failure` then says why).
    std::optional<JudgedFolder> open(const std::filesystem::path& path, FolderRule last, bool make,
                                     std::string& failure);

    // Whether a link found at `name` in `folder` may be followed; one made by another account
    // is refused.
    bool mayFollow(const struct stat& link, const std::filesystem::path& name);
    // The absolute place a link leads to, or nothing when it cannot be read (refused).
    std::optional<std::filesystem::path> target(const JudgedFolder& folder,
                                                const std::string& name);
    // Counts one more link followed; false (refused) past the system's own bound.
    bool oneMoreLink(const std::filesystem::path& link);

    uid_t user() const { return place_.user; }

private:
    std::optional<JudgedFolder> top(const std::filesystem::path& path,
                                    std::vector<std::string>& steps);

    const DataFolderPlace& place_;
    Refusals& refusals_;
    const AccountBook& accounts_;
    std::filesystem::path home_, realHome_;
    int links_ = 0;
};

} // namespace ovrinda
