// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_language.h"

#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace ovrinda {

namespace {

bool isSpanish(const char* value) {
    return value && value[0] == 'e' && value[1] == 's' &&
           (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
}

} // namespace

bool spanishMessages() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return isSpanish(value);
    return false;
}

std::string systemErrorText(int error, bool spanish) {
    // The program itself runs in the C locale until Qt starts: the environment's is asked for.
    if (spanish)
        if (const locale_t locale = newlocale(LC_MESSAGES_MASK, "", nullptr)) {
            std::string text = strerror_l(error, locale);
            freelocale(locale);
            return text;
        }
    return std::strerror(error);
}

} // namespace ovrinda
