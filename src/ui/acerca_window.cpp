// SPDX-License-Identifier: GPL-3.0-or-later
#include "acerca_window.h"

#include "builtin_image.h"
#include "control_layout.h"

#include <QLabel>
#include <QPixmap>

namespace ovrinda::ui {

namespace {

using enum ControlKind;
using enum FontKind;

// Each label placed so that its first caption sits about the middle of the window; the
// background starts 10 pixels outside it.
constexpr ControlSpec acercaLayout[] = {
    {"Image1", Picture, -10, -10, 401, 351, None}, {"Label2", Label, 70, 12, 179, 27, Serif18},
    {"Image2", Picture, 100, 52, 111, 111, None},  {"Label3", Label, 104, 214, 107, 13, Sans8},
    {"Label4", Label, 58, 234, 196, 13, Sans8},    {"Label5", Label, 120, 172, 66, 16, Sans10},
    {"Label7", Label, 122, 192, 63, 16, Sans10},   {"Label8", Label, 50, 258, 225, 13, Sans8},
};

// The emblem is the product's picture; the background is only a decoration.
constexpr NamingSpec acercaNaming[] = {{"Image2", {"Label2"}}};

} // namespace

TAcerca::TAcerca(QWidget* owner) : FixedDialog(owner, {311, 286}, {16, 12}) {
    setObjectName("Acerca");
    buildControls(client(), acercaLayout, Qt::cyan);
    nameControls(client(), acercaNaming);
    // The built-in emblem, until a showing loads the one in the pictures folder.
    namedChild<QLabel>(this, "Image2")
        ->setPixmap(QPixmap::fromImage(readBuiltIn(":/ovrinda/emblem.bmp", "BMP")));
}

std::span<const ControlSpec> TAcerca::controlLayout() {
    return acercaLayout;
}

} // namespace ovrinda::ui
