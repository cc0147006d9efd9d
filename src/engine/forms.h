// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows as the game sees them: every control and menu item by its own name,
// as references to the windowing layer. The lists below, and the statistics grid
// (stats_grid.h) for the statistics window's labels, are the one place that names them;
// the form structs, the Qt windows and the in-memory windows of the tests are all built
// from them.
#pragma once

#include "platform/controls.h"
#include "stats_grid.h"

#include <stdexcept>
#include <string_view>

// clang-format off
// Main window `Num`.
#define OVRINDA_NUM_LABELS(X)                                                                      \
    X(Label15) X(Label12) X(Label16) X(Label18) X(Label1) X(Label5) X(Label17) X(Label19)          \
    X(Label3) X(Label14) X(Label4) X(Label6) X(Label7) X(Label20) X(Label21) X(Label8) X(Label9)    \
    X(Label10)
#define OVRINDA_NUM_LISTS(X) X(ListBox1) X(ListBox2) X(ListBox3)
#define OVRINDA_NUM_EDITS(X) X(minumer1) X(sunumero1) X(muertu) X(heritu)
#define OVRINDA_NUM_BUTTONS(X) X(Button3) X(Button7) X(Button8) X(Button1)
#define OVRINDA_NUM_MENU(X)                                                                        \
    X(menu) X(Nuevapartida1) X(Abandonar1) X(Estadisticas1) X(Salir1) X(Opciones1) X(N4Cifras1)    \
    X(N5Cifras1) X(N6Cifras1) X(Comparacionauto) X(Combinacionesrestantes1) X(Lenguajes1)          \
    X(Espanol1) X(Ingles1) X(Ayuda1) X(Ayuda2) X(Acercade1)

// About window `Acerca`.
#define OVRINDA_ABOUT_LABELS(X) X(Label2) X(Label5) X(Label7) X(Label3) X(Label4) X(Label8)
// clang-format on

#define OVRINDA_DECLARE_REF(Type, name) Type& name;
#define OVRINDA_LABEL_REF(name) OVRINDA_DECLARE_REF(Label, name)
#define OVRINDA_LIST_REF(name) OVRINDA_DECLARE_REF(ListBox, name)
#define OVRINDA_EDIT_REF(name) OVRINDA_DECLARE_REF(Edit, name)
#define OVRINDA_BUTTON_REF(name) OVRINDA_DECLARE_REF(Button, name)
#define OVRINDA_MENU_REF(name) OVRINDA_DECLARE_REF(MenuItem, name)

namespace ovrinda {

struct MainForm {
    Window& Num;
    Picture& Image2;
    OVRINDA_NUM_LABELS(OVRINDA_LABEL_REF)
    OVRINDA_NUM_LISTS(OVRINDA_LIST_REF)
    OVRINDA_NUM_EDITS(OVRINDA_EDIT_REF)
    OVRINDA_NUM_BUTTONS(OVRINDA_BUTTON_REF)
    OVRINDA_NUM_MENU(OVRINDA_MENU_REF)
};

struct StatsForm {
    Window& Estadisticas;
    Picture& Image1;
    OVRINDA_STATS_LABELS(OVRINDA_LABEL_REF)
};

struct AboutForm {
    Window& Acerca;
    Picture& Image1;
    Picture& Image2;
    OVRINDA_ABOUT_LABELS(OVRINDA_LABEL_REF)
};

// The member of this name among the controls a list names, as a window struct holds them.
#define OVRINDA_RETURN_IF_NAMED(member)                                                            \
    if (name == #member)                                                                           \
        return form.member;

// The main window's menu item of this name, in any window struct that names the items.
template <class Form> auto& menuItemNamed(Form& form, std::string_view name) {
    OVRINDA_NUM_MENU(OVRINDA_RETURN_IF_NAMED)
    throw std::invalid_argument("no menu item of this name");
}

// The statistics window's label of this name, in any window struct that names them.
template <class Form> auto& statsLabelNamed(Form& form, std::string_view name) {
    OVRINDA_STATS_LABELS(OVRINDA_RETURN_IF_NAMED)
    throw std::invalid_argument("no statistics label of this name");
}

} // namespace ovrinda
