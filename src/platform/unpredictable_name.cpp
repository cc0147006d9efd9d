// SPDX-License-Identifier: GPL-3.0-or-later
#include "unpredictable_name.h"

#include "file_descriptor.h"

#include <cerrno>
#include <vector>

#include <sys/random.h>

namespace ovrinda {

// Fills a buffer from getrandom and maps each byte to one of 62 letters and digits.
std::string unpredictableSuffix(std::size_t length) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<unsigned char> bytes(length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t count = getrandom(bytes.data() + got, length - got, 0);
        if (count < 0 && errno != EINTR)
            fail(errno);
        // A short read adds its part and an interrupted call adds 0, so the loop asks for the
        // rest.
        got += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    std::string suffix;
    // sizeof counts the closing NUL, hence the minus 1.
    for (const unsigned char byte : bytes)
        suffix += letters[byte % (sizeof letters - 1)];
    return suffix;
}

} // namespace ovrinda
