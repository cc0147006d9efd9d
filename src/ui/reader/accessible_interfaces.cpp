// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_interfaces.h"

#include "client_accessible.h"
#include "field_accessible.h"
#include "help_accessible.h"
#include "menu_accessible.h"
#include "screen_reader_news.h"
#include "table_accessible.h"

namespace ovrinda::ui {

void installAccessibleInterfaces() {
    installClientAccessible();
    installFieldAccessible();
    installHelpAccessible();
    installMenuAccessible();
    installNewsAccessible();
    // After the client areas', whose areas it takes over where they are tables.
    installTableAccessible();
}

} // namespace ovrinda::ui
