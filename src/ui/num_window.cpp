// SPDX-License-Identifier: GPL-3.0-or-later
#include "num_window.h"

#include "builtin_image.h"
#include "control_layout.h"
#include "reader/menu_accessible.h"
#include "menu_bar_focus.h"
#include "window_frame.h"

#include <QAction>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace ovrinda::ui {

namespace {

using enum ControlKind;
using enum FontKind;

// Left half (x < 300): the player's notebook on the computer's number; right half: the
// computer's notebook on the player's number.
constexpr ControlSpec numLayout[] = {
    {"Image2", Picture, 0, 0, 611, 385, None},       {"Label15", Label, 18, 40, 33, 13, Sans8},
    {"Label12", Label, 84, 40, 42, 13, Sans8},       {"Label16", Label, 163, 40, 38, 13, Sans8},
    {"Label18", Label, 235, 40, 36, 13, Sans8},      {"Label1", Label, 318, 40, 33, 13, Sans8},
    {"Label5", Label, 384, 40, 42, 13, Sans8},       {"Label17", Label, 463, 40, 38, 13, Sans8},
    {"Label19", Label, 535, 40, 36, 13, Sans8},      {"Label3", Label, 20, 220, 98, 13, Sans8},
    {"Label14", Label, 20, 252, 97, 13, Sans8},      {"Label4", Label, 320, 220, 97, 13, Sans8},
    {"Label6", Label, 328, 250, 70, 13, Sans8},      {"Label7", Label, 428, 252, 67, 13, Sans8},
    {"Bevel1", Bevel, 300, 0, 1, 361, None},         {"Label20", Label, 30, 10, 240, 16, Sans10},
    {"Label21", Label, 330, 10, 239, 16, Sans10},    {"Label8", Label, 320, 328, 3, 13, Sans8},
    {"Label9", Label, 320, 302, 3, 13, Sans8},       {"Label10", Label, 20, 302, 3, 13, Sans8},
    {"ListBox1", ListBox, 320, 60, 258, 149, Sans8}, {"ListBox2", ListBox, 20, 60, 258, 149, Sans8},
    {"minumer1", Edit, 148, 220, 45, 21, Sans8},     {"Button3", Button, 210, 220, 71, 21, Sans8},
    {"sunumero1", Edit, 148, 252, 45, 21, Sans8},    {"Button7", Button, 210, 252, 71, 21, Sans8},
    {"ListBox3", ListBox, 448, 220, 49, 21, Sans8},  {"Button8", Button, 510, 220, 71, 21, Sans8},
    {"muertu", Edit, 378, 272, 21, 21, Sans8},       {"heritu", Edit, 476, 272, 21, 21, Sans8},
    {"Button1", Button, 510, 252, 71, 21, Sans8},
};

// Each entry field is named by the prompt beside it, each notebook by its half's heading.
constexpr NamingSpec numNaming[] = {
    {"minumer1", {"Label3"}}, {"sunumero1", {"Label14"}}, {"muertu", {"Label6"}},
    {"heritu", {"Label7"}},   {"ListBox2", {"Label20"}},  {"ListBox1", {"Label21"}},
    {"ListBox3", {"Label4"}},
};

// The key sequence of a menu row's function key; empty for none.
QKeySequence shortcutOf(const MenuRow& row) {
    if (row.functionKey == noKey)
        return {};
    return QKeySequence(functionKey(row.functionKey));
}

// Tab moves along this order, skipping disabled and hidden controls.
constexpr const char* numFocusOrder[] = {"ListBox2",  "ListBox1", "minumer1", "Button3",
                                         "sunumero1", "Button7",  "ListBox3", "Button8",
                                         "muertu",    "heritu",   "Button1"};

// Not centred: always at the same place of the screen.
constexpr QPoint outerTopLeft{16, 12};

} // namespace

TNum::TNum() : client_(new BlackClient(this, 600, 343)) {
    setObjectName("Num");
    setWindowFlags(frameFlags(FrameKind::Main));
    setWindowIcon(QPixmap::fromImage(readBuiltIn(":/ovrinda/ovrinda-32.png", "PNG")));
    setCentralWidget(client_);
    buildControls(client_, numLayout, Qt::white);
    nameControls(client_, numNaming);
    buildMenu();
    returnFocusFromMenuBar(menuBar(), client_);
    setFocusOrder();
    // The window is as large as the client area and the menu bar, and stays so.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TNum::setVisible(bool visible) {
    if (visible && !isVisible())
        placeFrameAt(this, outerTopLeft);
    QMainWindow::setVisible(visible);
}

// Captions are written by the language commands.
void TNum::buildMenu() {
    QMenu* list = nullptr;
    for (const MenuRow& row : mainMenu()) {
        if (row.kind == MenuKind::BarEntry) {
            list = menuBar()->addMenu(QString());
            list->setObjectName(QString::fromLatin1(row.name));
            list->menuAction()->setObjectName(QString::fromLatin1(row.name));
            markMenu(list);
            continue;
        }
        QAction* item = list->addAction(QString());
        item->setObjectName(QString::fromLatin1(row.name));
        // A check or radio item is a plain check item, in no group: nothing makes a set of
        // them exclusive but the handlers. It becomes checkable when it is first checked.
        item->setShortcut(shortcutOf(row));
        setMenuItemKind(item, row.kind);
    }
}

void TNum::setFocusOrder() {
    QWidget* previous = nullptr;
    for (const char* name : numFocusOrder) {
        auto* widget = namedChild<QWidget>(client_, name);
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

std::span<const ControlSpec> TNum::controlLayout() {
    return numLayout;
}

} // namespace ovrinda::ui
