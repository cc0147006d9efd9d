// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_folder.h"

#include "stats/atomic_file.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>

namespace ovrinda::test {

// Makes a uniquely named folder for a test, reads and writes files inside it by relative name, and
// deletes the whole tree when the object goes. makeOlder works apart from the class, on a path of
// its own.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovrinda-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the real name can be kept only after this
    // call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Files a test made read-only must not stop the clean-up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    // Lets a name such as "a/b.dat" be written before its folder exists.
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void makeOlder(const std::string& path, int seconds) {
    // The first entry is the access time, left as it is; the second is the time of last change.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - seconds, 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("cannot change the time of " + path);
}

} // namespace ovrinda::test
