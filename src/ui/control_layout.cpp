#include "control_layout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace ovrinda::ui {

namespace {

constexpr int listRowHeight = 13;

// Rows of a fixed height, as the list boxes were drawn with.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), listRowHeight};
    }
};

QWidget* makeLabel(QWidget* client, QColor colour) {
    auto* label = new QLabel(client);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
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
QWidget* makeListBox(QWidget* client) {
    auto* list = new QListWidget(client);
    list->setItemDelegate(new FixedRowDelegate(list));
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
    setFixedSize(width, height);
    setFont(layoutFont(FontKind::Sans8));
}

void BlackClient::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void buildControls(QWidget* client, std::span<const ControlSpec> table, QColor labelColour) {
    for (const ControlSpec& spec : table) {
        QWidget* widget = makeControl(client, spec.kind, labelColour);
        widget->setObjectName(QString::fromLatin1(spec.name));
        widget->setGeometry(spec.x, spec.y, spec.width, spec.height);
        if (spec.font != FontKind::None)
            widget->setFont(layoutFont(spec.font));
    }
}

} // namespace ovrinda::ui
