// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_dispatcher.h"

namespace ovrinda {

std::string errorBoxText(const std::string& text) {
    if (text.empty())
        return text;
    const unsigned char last = static_cast<unsigned char>(text.back());
    // Bytes of a UTF-8 sequence end letters such as "ó" and count as letters here.
    const bool letterOrDigit = (last >= '0' && last <= '9') || (last >= 'a' && last <= 'z') ||
                               (last >= 'A' && last <= 'Z') || last >= 0x80;
    return letterOrDigit ? text + "." : text;
}

} // namespace ovrinda
