// SPDX-License-Identifier: GPL-3.0-or-later
// The windowing layer on Qt widgets. Each adapter wraps one widget that its window owns
// and keeps no state of its own: the widget is the one truth for its text, enabled,
// visible and checked states. Handlers are stored in objects owned by the widgets, so
// they live exactly as long as the widgets do.
#pragma once

#include "platform/controls.h"

#include <QMetaObject>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace ovrinda::ui {

// A caption as it is shown and spoken: "&&" is an ampersand, any other '&' marks the next
// letter.
QString withoutMnemonics(const QString& caption);

class CharacterLimit;
class KeyPressFilter;
class ScreenReaderNews;
class ShowHook;

// Enabled, visible and focus of one widget. `visible` is the widget's own flag, so it
// reads the same before and after its window is shown. The focus is the window's focus
// widget, whether or not the window is active, as a window keeps its focus when another
// one is in front. Disabling or hiding the focused control leaves no control of its
// window focused.
template <class Base> class QtControl : public Base {
public:
    explicit QtControl(QWidget* widget) : widget_(widget) {}
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    bool visible() const override;
    void setVisible(bool visible) override;
    bool hasFocus() const override;
    void setFocus() override;

    QWidget* widget() const { return widget_; }

protected:
    QWidget* widget_;

private:
    void leaveWindowUnfocusedIf(bool hadFocus);
};

// Sizes itself to its caption from its left and top edges; the text is shown as is, as plain
// text, never as markup. The screen-reader names taken from the caption follow it (see
// `nameControls`).
class QtLabel : public QtControl<Label> {
public:
    explicit QtLabel(QLabel* label);
    std::string caption() const override;
    void setCaption(const std::string& caption) override;

private:
    QLabel* label_;
};

class QtButton : public QtControl<Button> {
public:
    explicit QtButton(QPushButton* button);
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    void setClickHandler(Handler handler) override;

private:
    QPushButton* button_;
    QMetaObject::Connection connection_;
};

class QtEdit : public QtControl<Edit> {
public:
    explicit QtEdit(QLineEdit* edit);
    std::string text() const override;
    void setText(const std::string& text) override;
    int maxLength() const override;
    void setMaxLength(int length) override;
    void setKeyPressHandler(KeyPressHandler handler) override;

private:
    QLineEdit* edit_;
    KeyPressFilter* filter_;
    CharacterLimit* limit_;
};

class QtListBox : public QtControl<ListBox> {
public:
    explicit QtListBox(QListWidget* list);
    int count() const override;
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void removeItem(int index) override;
    void clear() override;
    // The row's accessible name; its text stays what is shown.
    void setItemName(int index, const std::string& name) override;

private:
    QListWidget* list_;
};

// A check item of a menu, or a bar entry through its menu's action. The check mark
// belongs to the handlers: a click leaves it as it was before the handler runs. A bar
// entry's caption also names its drop-down list for screen readers.
class QtMenuItem : public MenuItem {
public:
    explicit QtMenuItem(QAction* action);
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    bool checked() const override;
    void setChecked(bool checked) override;
    void setClickHandler(Handler handler) override;

    QAction* action() const { return action_; }

private:
    QAction* action_;
    QMetaObject::Connection connection_;
};

// A label holding a pixmap at its natural size from the top-left corner, cut off by the
// label's box.
class QtPicture : public Picture {
public:
    explicit QtPicture(QLabel* label) : label_(label) {}
    // The path is taken relative to the working directory and named in the error as given.
    void loadFromFile(const std::filesystem::path& path) override;

    QLabel* widget() const { return label_; }

private:
    QLabel* label_;
};

// A main window or a dialog. The show handler runs when the program shows the window,
// not when the window system restores it from an icon.
class QtWindow : public Window {
public:
    // The window's controls lie on `client`, which also holds what is said to a screen reader.
    explicit QtWindow(QWidget* window, QWidget* client = nullptr)
        : window_(window), client_(client) {}
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    void setShowHandler(Handler handler) override;
    // A dialog runs its own event loop until it is closed; another window is just shown.
    void showModal() override;
    void close() override;
    void announce(const std::string& text) override;

private:
    QWidget* window_;
    QWidget* client_;
    ShowHook* hook_ = nullptr;
    ScreenReaderNews* news_ = nullptr;
};

} // namespace ovrinda::ui
