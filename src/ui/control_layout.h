// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a window's controls from its layout table: one row per control with its name,
// kind, box and font, in the order in which they are laid on the window, so that a later
// control is drawn over an earlier one. Each widget takes the control's name as its
// object name; the window's adapters find it by that name. A second table names the
// controls for screen readers after the labels that stand beside them.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include <span>
#include <stdexcept>
#include <string>

class QLabel;

namespace ovrinda::ui {

enum class ControlKind { Picture, Label, Bevel, ListBox, Edit, Button };

enum class FontKind {
    None,
    Sans8,  // "MS Sans Serif" 8 pt, the window font
    Sans10, // "MS Sans Serif" 10 pt
    Serif18 // "MS Serif" 18 pt
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    int x, y, width, height;
    FontKind font;
};

// The font at its pixel height on a 96-dpi screen; Liberation has the metrics closest to
// the bitmap fonts the windows were drawn with, Arial and Times the next.
QFont layoutFont(FontKind kind);

// The window's client area: black under whatever its controls leave uncovered.
class BlackClient : public QWidget {
public:
    BlackClient(QWidget* parent, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Labels are `labelColour` text on an opaque black box. Pictures and bevels are
// decorations: a screen reader finds only the controls that say something.
void buildControls(QWidget* client, std::span<const ControlSpec> table, QColor labelColour);

// Sizes a label to its caption, as the captions were sized. Where the caption would reach past
// the label's room (the next control on its right, or the window's edge: a font wider than
// the layout's), its font is made smaller until it keeps within it; in the layout's fonts
// every caption keeps within its room at the layout's size.
void fitCaption(QLabel* label);

// Who names a control for a screen reader, in the language the captions are in: the
// control's own label, or a column heading and a row name for a value in a grid.
struct NamingSpec {
    const char* control;
    const char* labels[2]; // the second one may be null
};

// An edit field becomes its label's buddy, whose caption Qt's accessibility reads as the
// field's name. Any other control is given its labels' captions joined by ", " as its
// accessible name, a label followed by its own text, and `renameAfterCaption` keeps it
// so. A picture so named is no longer left out as a decoration.
void nameControls(QWidget* client, std::span<const NamingSpec> table);

// Rewrites the names that take the caption of `label`, a label whose caption has just
// changed, so that a language switch or a new value is spoken as it is shown.
void renameAfterCaption(QLabel* label);

// The widget a window holds under a control's name; a missing one is a fault of the layout.
template <class Widget> Widget* namedChild(const QObject* window, const char* name) {
    auto* child = window->findChild<Widget*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("no control named ") + name);
    return child;
}

} // namespace ovrinda::ui
