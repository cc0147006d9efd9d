// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_controls.h"

#include "builtin_image.h"
#include "control_layout.h"
#include "picture_file.h"
#include "platform/errors.h"
#include "platform/utf8.h"
#include "reader/screen_reader_news.h"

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
#include <QValidator>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ovrinda::ui {

namespace {

// Bytes that are not UTF-8, such as a line of an 8-bit config.dat, show as the 8-bit
// characters they are instead of U+FFFD. Only the window shows them so: nothing the
// program writes to a file comes back from a widget.
QString toQt(const std::string& text) {
    const std::u32string characters = decodeUtf8OrWindows1252(text);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}
std::string fromQt(const QString& text) {
    return text.toStdString();
}

bool usable(const QWidget* widget) {
    return widget->isEnabled() && !widget->isHidden();
}

// The character a key press types, as the per-character handler sees it: printable
// characters, Backspace, Enter, Esc and the control characters of Ctrl+letter alike. 0 for
// a key that types nothing: Tab and Shift+Tab move the focus, Alt and Meta combinations
// belong to the menu and the desktop, and keys such as the arrows or Delete have no
// character. F-keys and mnemonics that the menu or a button takes never get here.
char32_t typedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return keyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keyEnter;
    case Qt::Key_Escape:
        return keyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QList<uint> codePoints = event.text().toUcs4();
    const char32_t text = codePoints.isEmpty() ? 0 : codePoints.front();
    if (event.modifiers() & Qt::ControlModifier) {
        // Ctrl+A types 0x01, as on a terminal; the X server says so too, but not every
        // platform puts it in the key's text. Ctrl with a digit or a sign types nothing.
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return static_cast<char32_t>(event.key() - Qt::Key_A + 1);
        return text < 0x20 ? text : 0;
    }
    return text == 0x7F ? 0 : text;
}

} // namespace

QString withoutMnemonics(const QString& caption) {
    QString shown;
    for (qsizetype k = 0; k < caption.size(); ++k) {
        if (caption[k] == u'&' && ++k == caption.size())
            break;
        shown += caption[k];
    }
    return shown;
}

// --- Enabled, visible, focus ------------------------------------------------------------

template <class Base> bool QtControl<Base>::enabled() const {
    return widget_->isEnabled();
}

// Qt hands the focus of a control that is disabled or hidden to the next one; the game
// wants no control focused then, so the window itself keeps the focus, and a key such as
// Enter reaches no control until the user or the game focuses one.
template <class Base> void QtControl<Base>::leaveWindowUnfocusedIf(bool hadFocus) {
    if (hadFocus && !usable(widget_))
        widget_->window()->setFocus(Qt::OtherFocusReason);
}

template <class Base> void QtControl<Base>::setEnabled(bool enabled) {
    const bool hadFocus = hasFocus();
    widget_->setEnabled(enabled);
    leaveWindowUnfocusedIf(hadFocus);
}

template <class Base> bool QtControl<Base>::visible() const {
    return !widget_->isHidden();
}

template <class Base> void QtControl<Base>::setVisible(bool visible) {
    const bool hadFocus = hasFocus();
    widget_->setVisible(visible);
    leaveWindowUnfocusedIf(hadFocus);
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
        fitCaption(label_);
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

void QtButton::setClickHandler(Handler handler) {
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
        // Every character that lands in the field goes through its handler: one that an Alt
        // or Meta combination would type, when no menu or button took the key, is dropped.
        if (event->type() == QEvent::KeyPress && typesUnhandled(*static_cast<QKeyEvent*>(event)))
            return true;
        if (!handler_)
            return false;
        const SelectionKept selection(edit_);
        if (event->type() == QEvent::KeyPress) {
            if (const char32_t key = typedCharacter(*static_cast<QKeyEvent*>(event)))
                handler_(key);
        } else if (event->type() == QEvent::InputMethod) {
            // Composed characters (dead keys, input methods) arrive without a key press.
            const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
            for (const uint codePoint : text.toUcs4())
                handler_(codePoint);
        }
        selection.restoreIfLost();
        return false;
    }

private:
    static bool typesUnhandled(const QKeyEvent& event) {
        const QString text = event.text();
        return (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty() &&
               text.front().isPrint();
    }

    // A handler that moves the focus elsewhere makes the field drop its selection, and the
    // character would then be added to the text instead of replacing what the player selected.
    class SelectionKept {
    public:
        explicit SelectionKept(QLineEdit* edit)
            : edit_(edit), text_(edit->text()), start_(edit->selectionStart()),
              length_(static_cast<int>(edit->selectedText().size())) {}
        void restoreIfLost() const {
            if (start_ >= 0 && !edit_->hasSelectedText() && edit_->text() == text_)
                edit_->setSelection(start_, length_);
        }

    private:
        QLineEdit* edit_;
        QString text_;
        int start_;
        int length_;
    };

    QLineEdit* edit_;
    KeyPressHandler handler_;
};

// Holds what is typed into a field to a maximum length counted in characters (code points),
// as the game counts them; QLineEdit's own maximum counts UTF-16 units, so "12😀" would be
// full at 4, and it cuts the text when it is set. Typing, pasting and input-method commits all
// pass here: what goes beyond the maximum is taken off just before the cursor, which stands
// after the text that was put in, so a typed character is refused and a paste is cut short.
// A text the program sets, or a maximum set below the text, leaves the text as it is; what
// is typed then may shorten it but not lengthen it.
class CharacterLimit : public QValidator {
public:
    explicit CharacterLimit(QLineEdit* edit) : QValidator(edit) { edit->setValidator(this); }
    int maximum() const { return maximum_; }
    void setMaximum(int maximum) { maximum_ = maximum; }
    // The field's text is about to be or has been set to `text` by the program.
    void setByProgram(const QString& text) { length_ = text.toUcs4().size(); }

    State validate(QString& input, int& pos) const override {
        const qsizetype limit = std::max<qsizetype>(maximum_, length_);
        if (maximum_ > 0) {
            for (qsizetype excess = input.toUcs4().size() - limit; excess > 0; --excess) {
                // With the cursor at the start, as after some programmatic changes, the end
                // goes.
                const qsizetype end = pos > 0 ? pos : input.size();
                const qsizetype start = characterBefore(input, end);
                input.remove(start, end - start);
                if (pos > 0)
                    pos = static_cast<int>(start);
            }
        }
        length_ = input.toUcs4().size();
        return Acceptable;
    }

private:
    // Where the character that ends at `end` starts; a surrogate pair is one character.
    static qsizetype characterBefore(const QString& text, qsizetype end) {
        qsizetype start = end - 1;
        if (start > 0 && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate())
            --start;
        return start;
    }

    int maximum_ = 0; // 0: no limit
    // The length of the text as it stands, which an edit may keep even beyond the maximum.
    mutable qsizetype length_ = 0;
};

QtEdit::QtEdit(QLineEdit* edit)
    : QtControl(edit), edit_(edit), filter_(new KeyPressFilter(edit)),
      limit_(new CharacterLimit(edit)) {}

std::string QtEdit::text() const {
    return fromQt(edit_->text());
}

void QtEdit::setText(const std::string& text) {
    const QString qtText = toQt(text);
    limit_->setByProgram(qtText);
    edit_->setText(qtText);
}

int QtEdit::maxLength() const {
    return limit_->maximum();
}

void QtEdit::setMaxLength(int length) {
    limit_->setMaximum(std::max(length, 0));
    limit_->setByProgram(edit_->text());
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

void QtListBox::setItemName(int index, const std::string& name) {
    if (index >= 0 && index < list_->count())
        list_->item(index)->setData(Qt::AccessibleTextRole, toQt(name));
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

void QtMenuItem::setClickHandler(Handler handler) {
    QObject::disconnect(connection_);
    connection_ =
        QObject::connect(action_, &QAction::triggered, action_, [handler = std::move(handler)] {
            if (handler)
                handler();
        });
}

// --- Picture ----------------------------------------------------------------------------

void QtPicture::loadFromFile(const std::filesystem::path& path) {
    QImage picture = decodeBuiltIn(readPictureFile(path), "BMP");
    if (picture.isNull())
        throw PictureError::notValid();
    label_->setPixmap(QPixmap::fromImage(std::move(picture)));
}

// --- Window -----------------------------------------------------------------------------

// Runs the show handler when the program shows the window. A restore from an icon is a
// spontaneous show event of the window system and runs nothing.
class ShowHook : public QObject {
public:
    explicit ShowHook(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }
    void setHandler(Handler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous() &&
            handler_)
            handler_();
        return false;
    }

private:
    QWidget* window_;
    Handler handler_;
};

std::string QtWindow::caption() const {
    return fromQt(window_->windowTitle());
}

void QtWindow::setCaption(const std::string& caption) {
    window_->setWindowTitle(toQt(caption));
}

void QtWindow::setShowHandler(Handler handler) {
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

void QtWindow::announce(const std::string& text) {
    if (!news_)
        news_ = new ScreenReaderNews(window_, client_ ? client_ : window_);
    news_->announce(toQt(text));
}

} // namespace ovrinda::ui
