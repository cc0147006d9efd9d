#include "qt_controls.h"

#include "control_layout.h"
#include "picture_file.h"
#include "platform/errors.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <stdexcept>
#include <utility>

namespace ovrinda::ui {

namespace {

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}
std::string fromQt(const QString& text) {
    return text.toStdString();
}

// A caption as it is shown: "&&" is an ampersand, any other '&' marks the next letter.
QString withoutMnemonics(const QString& caption) {
    QString shown;
    for (qsizetype k = 0; k < caption.size(); ++k) {
        if (caption[k] == u'&' && ++k == caption.size())
            break;
        shown += caption[k];
    }
    return shown;
}

bool usable(const QWidget* widget) {
    return widget->isEnabled() && !widget->isHidden();
}

// The character a key press types, as the per-character handler sees it; 0 for a key
// that types nothing (Tab, arrows, shortcuts with Ctrl or Alt).
char32_t typedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return keyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keyEnter;
    default:
        break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QList<uint> codePoints = event.text().toUcs4();
    if (codePoints.isEmpty() || codePoints.front() < 0x20 || codePoints.front() == 0x7F)
        return 0;
    return codePoints.front();
}

} // namespace

// --- Enabled, visible, focus ------------------------------------------------------------

template <class Base> bool QtControl<Base>::enabled() const {
    return widget_->isEnabled();
}

template <class Base> void QtControl<Base>::setEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

template <class Base> bool QtControl<Base>::visible() const {
    return !widget_->isHidden();
}

template <class Base> void QtControl<Base>::setVisible(bool visible) {
    widget_->setVisible(visible);
}

template <class Base> bool QtControl<Base>::hasFocus() const {
    // A hidden widget can stay its unshown window's focus widget; it has no focus all the same.
    return usable(widget_) && widget_->window()->focusWidget() == widget_;
}

template <class Base> void QtControl<Base>::setFocus() {
    if (usable(widget_))
        widget_->setFocus(Qt::OtherFocusReason);
}

template class QtControl<Label>;
template class QtControl<Button>;
template class QtControl<Edit>;
template class QtControl<ListBox>;

// --- Label ------------------------------------------------------------------------------

// A caption may be a line of a file; as rich text an <img> in it would be loaded.
QtLabel::QtLabel(QLabel* label) : QtControl(label), label_(label) {
    label->setTextFormat(Qt::PlainText);
}

std::string QtLabel::caption() const {
    return fromQt(label_->text());
}

void QtLabel::setCaption(const std::string& caption) {
    label_->setText(toQt(caption));
    // An empty caption leaves a 3-pixel sliver of the box, as high as it was.
    if (caption.empty())
        label_->resize(3, label_->height());
    else
        label_->adjustSize();
    renameAfterCaption(label_);
}

// --- Button -----------------------------------------------------------------------------

QtButton::QtButton(QPushButton* button) : QtControl(button), button_(button) {}

std::string QtButton::caption() const {
    return fromQt(button_->text());
}

void QtButton::setCaption(const std::string& caption) {
    button_->setText(toQt(caption));
}

void QtButton::setClickHandler(ClickHandler handler) {
    QObject::disconnect(connection_);
    connection_ =
        QObject::connect(button_, &QPushButton::clicked, button_, [handler = std::move(handler)] {
            if (handler)
                handler();
        });
}

// --- Edit -------------------------------------------------------------------------------

// Calls the per-character handler and lets the event through, so the handler sees the
// text without the character, and the character then lands in this field even when the
// handler has moved the focus elsewhere.
class KeyPressFilter : public QObject {
public:
    explicit KeyPressFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }
    void setHandler(KeyPressHandler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool typing =
            event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
        if (watched != edit_ || !typing)
            return false;
        // Only a field that could have the focus is typed into.
        if (!usable(edit_))
            return true;
        if (!handler_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            if (const char32_t key = typedCharacter(*static_cast<QKeyEvent*>(event)))
                handler_(key);
        } else if (event->type() == QEvent::InputMethod) {
            // Composed characters (dead keys, input methods) arrive without a key press.
            const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
            for (const uint codePoint : text.toUcs4())
                handler_(codePoint);
        }
        return false;
    }

private:
    QLineEdit* edit_;
    KeyPressHandler handler_;
};

QtEdit::QtEdit(QLineEdit* edit) : QtControl(edit), edit_(edit), filter_(new KeyPressFilter(edit)) {}

std::string QtEdit::text() const {
    return fromQt(edit_->text());
}

void QtEdit::setText(const std::string& text) {
    edit_->setText(toQt(text));
}

int QtEdit::maxLength() const {
    // 32767 is the widget's own "no limit".
    return edit_->maxLength() == 32767 ? 0 : edit_->maxLength();
}

void QtEdit::setMaxLength(int length) {
    edit_->setMaxLength(length > 0 ? length : 32767);
}

void QtEdit::setKeyPressHandler(KeyPressHandler handler) {
    filter_->setHandler(std::move(handler));
}

// --- List box ---------------------------------------------------------------------------

QtListBox::QtListBox(QListWidget* list) : QtControl(list), list_(list) {}

int QtListBox::count() const {
    return list_->count();
}

std::string QtListBox::item(int index) const {
    if (index < 0 || index >= list_->count())
        throw std::out_of_range("list box row " + std::to_string(index));
    return fromQt(list_->item(index)->text());
}

void QtListBox::addItem(const std::string& text) {
    list_->addItem(toQt(text));
}

void QtListBox::removeItem(int index) {
    if (index >= 0 && index < list_->count())
        delete list_->takeItem(index);
}

void QtListBox::clear() {
    list_->clear();
}

// --- Menu item --------------------------------------------------------------------------

QtMenuItem::QtMenuItem(QAction* action) : action_(action) {
    // Qt flips a checkable action's mark before its handlers run; flip it back so that the
    // handler, connected after this, finds the mark as the user saw it and decides alone.
    QObject::connect(action, &QAction::triggered, action, [action] {
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
    });
}

std::string QtMenuItem::caption() const {
    return fromQt(action_->text());
}

void QtMenuItem::setCaption(const std::string& caption) {
    action_->setText(toQt(caption));
    // A bar entry's drop-down list is spoken under the entry's caption.
    if (auto* list = action_->menu<QMenu*>())
        list->setAccessibleName(withoutMnemonics(action_->text()));
}

bool QtMenuItem::enabled() const {
    return action_->isEnabled();
}

void QtMenuItem::setEnabled(bool enabled) {
    action_->setEnabled(enabled);
}

bool QtMenuItem::checked() const {
    return action_->isChecked();
}

void QtMenuItem::setChecked(bool checked) {
    // Only a checked item is checkable, so an unchecked one shows no empty box.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

void QtMenuItem::setClickHandler(ClickHandler handler) {
    QObject::disconnect(connection_);
    connection_ =
        QObject::connect(action_, &QAction::triggered, action_, [handler = std::move(handler)] {
            if (handler)
                handler();
        });
}

// --- Picture ----------------------------------------------------------------------------

void QtPicture::loadFromFile(const std::string& path) {
    QPixmap pixmap;
    if (!pixmap.loadFromData(readPictureFile(path), "BMP"))
        throw PictureError::notValid();
    label_->setPixmap(pixmap);
}

// --- Window -----------------------------------------------------------------------------

// Runs the show handler when the program shows the window. A restore from an icon is a
// spontaneous show event of the window system and runs nothing.
class ShowHook : public QObject {
public:
    explicit ShowHook(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }
    void setHandler(ClickHandler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous() &&
            handler_)
            handler_();
        return false;
    }

private:
    QWidget* window_;
    ClickHandler handler_;
};

std::string QtWindow::caption() const {
    return fromQt(window_->windowTitle());
}

void QtWindow::setCaption(const std::string& caption) {
    window_->setWindowTitle(toQt(caption));
}

void QtWindow::setShowHandler(ClickHandler handler) {
    if (!hook_)
        hook_ = new ShowHook(window_);
    hook_->setHandler(std::move(handler));
}

void QtWindow::showModal() {
    if (auto* dialog = qobject_cast<QDialog*>(window_))
        dialog->exec();
    else
        window_->show();
}

void QtWindow::close() {
    window_->close();
}

} // namespace ovrinda::ui
