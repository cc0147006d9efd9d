// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_layout.h"

#include "widget_properties.h"

#include "column_rows.h"
#include "reader/client_accessible.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace ovrinda::ui {

namespace {

// The least pixel size a caption is made smaller to, to keep within its room.
constexpr int smallestCaption = 7;

// The labels that name a control for a screen reader.

void nameAfterLabels(QWidget* control) {
    // Captions "A" and "B" give "A, B"; if the control is itself a label showing "5", the name
    // becomes "A, B 5".
    QStringList parts;
    for (QObject* label : control->property(properties::namedBy).value<QObjectList>())
        parts << static_cast<QLabel*>(label)->text();
    QString name = parts.join(QStringLiteral(", "));
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
        name += QLatin1Char(' ') + label->text();
    control->setAccessibleName(name);
}

// How far a label's caption may reach: to the nearest control on its right whose box shares
// some of its height, or to the window's edge, less a gap. A picture under everything is no
// such control; the divider of two panes is.
int captionRoom(std::span<const ControlSpec> table, const ControlSpec& label, int clientWidth) {
    // For a label at x 10, y 20, 16 high, a control at x 100, y 30 gives 100 - 2 = 98. One at y 36
    // only touches the label's lower edge and does not count, nor does one that starts at or left
    // of x 10.
    constexpr int gap = 2;
    int room = clientWidth;
    for (const ControlSpec& other : table)
        if (&other != &label && other.x > label.x && other.y < label.y + label.height &&
            label.y < other.y + other.height)
            room = std::min(room, other.x);
    return room - gap;
}

QWidget* makeLabel(QWidget* client, QColor colour) {
    auto* label = new QLabel(client);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    // Set for every group, so that the label looks the same when its window loses the focus or is
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, Qt::black);
        palette.setColor(group, QPalette::WindowText, colour);
    }
    label->setPalette(palette);
    return label;
}

QWidget* makePicture(QWidget* client) {
    auto* picture = new QLabel(client);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A pixmap is drawn at its own size from the top left corner, and what exceeds the box is cut
    // off.
    picture->setScaledContents(false);
    return picture;
}

QWidget* makeBevel(QWidget* client) {
    auto* bevel = new QFrame(client);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    return bevel;
}

// Black on white, also while disabled: the list boxes are displays that stay disabled.
// Their rows are drawn by columns, so that a wider font than the layout's cuts none.
QWidget* makeListBox(QWidget* client) {
    auto* list = new QListWidget(client);
    list->setTextElideMode(Qt::ElideNone);
    // The view does not take ownership of its delegate; having the list as parent is what deletes
    // it.
    list->setItemDelegate(new ColumnRowDelegate(layoutFont(FontKind::Sans8).families(), list));
    // Holds because the delegate gives every row the same height; the view may then measure one
    // row for all.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    list->setPalette(palette);
    return list;
}

QWidget* makeEdit(QWidget* client) {
    auto* edit = new QLineEdit(client);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    edit->setPalette(palette);
    return edit;
}

// Enter on the focused button clicks it, as Space does.
QWidget* makeButton(QWidget* client) {
    auto* button = new QPushButton(client);
    button->setAutoDefault(true);
    return button;
}

// Every ControlKind has a case, and buildControls uses the result unchecked, so a new kind needs
// its case here.
QWidget* makeControl(QWidget* client, ControlKind kind, QColor labelColour) {
    switch (kind) {
    case ControlKind::Picture:
        return makePicture(client);
    case ControlKind::Label:
        return makeLabel(client, labelColour);
    case ControlKind::Bevel:
        return makeBevel(client);
    case ControlKind::ListBox:
        return makeListBox(client);
    case ControlKind::Edit:
        return makeEdit(client);
    case ControlKind::Button:
        return makeButton(client);
    }
    return nullptr;
}

} // namespace

// Points become pixels at 96 dpi: 8 pt is 8 * 96 / 72 = 10.67, so 11; 10 pt is 13.33, so 13; 18 pt
// is exactly 24. None returns the application's default font unchanged.
QFont layoutFont(FontKind kind) {
    QFont font;
    switch (kind) {
    case FontKind::None:
        break;
    case FontKind::Sans8:
    case FontKind::Sans10:
        font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial"});
        font.setPixelSize(kind == FontKind::Sans8 ? 11 : 13);
        break;
    case FontKind::Serif18:
        font.setFamilies({"MS Serif", "Liberation Serif", "Times New Roman"});
        font.setPixelSize(24);
        break;
    }
    return font;
}

BlackClient::BlackClient(QWidget* parent, int width, int height) : QWidget(parent) {
    markClientArea(this);
    setFixedSize(width, height);
    setFont(layoutFont(FontKind::Sans8));
}

void BlackClient::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

// The client must have its final width already, since the room of each label is measured against
// it here and stored. nameControls comes afterwards: it finds the widgets by the object names
// given here and lifts the decoration mark from those it names.
void buildControls(QWidget* client, std::span<const ControlSpec> table, QColor labelColour) {
    for (const ControlSpec& row : table) {
        QWidget* widget = makeControl(client, row.kind, labelColour);
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(row.x, row.y, row.width, row.height);
        if (row.font != FontKind::None)
            widget->setFont(layoutFont(row.font));
        if (row.kind == ControlKind::Picture || row.kind == ControlKind::Bevel)
            setDecoration(widget, true);
        if (row.kind == ControlKind::Label) {
            widget->setProperty(properties::captionRoom, captionRoom(table, row, client->width()));
            // Kept apart from the label's current font, which fitCaption may have made smaller.
            widget->setProperty(properties::captionPixelSize, layoutFont(row.font).pixelSize());
        }
    }
}

void fitCaption(QLabel* label) {
    const QVariant room = label->property(properties::captionRoom);
    // A label that buildControls did not make has no stored room and is only sized to its text.
    if (!room.isValid())
        return label->adjustSize();
    QFont font = label->font();
    // Each fitting starts again from the layout's size, so a short caption after a long one grows
    // back to it.
    font.setPixelSize(label->property(properties::captionPixelSize).toInt());
    for (;;) {
        label->setFont(font);
        label->adjustSize();
        // A label of 11 pixels is tried at 11, 10, 9, 8 and 7. At 7 the loop ends even if the
        // caption still does not fit, so that it stays readable and the loop is sure to finish.
        if (label->x() + label->width() <= room.toInt() || font.pixelSize() <= smallestCaption)
            return;
        font.setPixelSize(font.pixelSize() - 1);
    }
}

// Every name in the table must belong to a control built already, as namedChild throws
// std::logic_error for a missing one.
void nameControls(QWidget* client, std::span<const NamingSpec> table) {
    for (const NamingSpec& row : table) {
        auto* control = namedChild<QWidget>(client, row.control);
        QObjectList labels;
        for (const char* name : row.labels)
            if (name)
                labels << namedChild<QLabel>(client, name);
        // Only an edit field with exactly one label takes this way; with two it gets a joined name
        // like any other control. A buddy has no namedBy property, so renameAfterCaption tells its
        // readers separately.
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && labels.size() == 1) {
            static_cast<QLabel*>(labels.front())->setBuddy(edit);
            continue;
        }
        control->setProperty(properties::namedBy, QVariant::fromValue(labels));
        // Without this a named picture would keep the mark from buildControls and stay hidden from
        // the screen reader.
        setDecoration(control, false);
        nameAfterLabels(control);
    }
}

void renameAfterCaption(QLabel* label) {
    // Qt reads a buddy's name from its label when asked, but tells no listening reader,
    // which may hold the old name.
    if (QWidget* buddy = label->buddy()) {
        QAccessibleEvent renamed(buddy, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QWidget* client = label->parentWidget();
    if (!client)
        return;
    // The label is matched among its direct siblings, and one heading may serve several controls,
    // so the search does not stop at the first match.
    for (auto* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant labels = control->property(properties::namedBy);
        // A label that shows a value is part of its own name, hence the comparison with the
        // control itself. The validity check comes first so that a label nobody named is not given
        // a name made of its text alone.
        if (labels.isValid() && (control == label || labels.value<QObjectList>().contains(label)))
            nameAfterLabels(control);
    }
}

} // namespace ovrinda::ui
