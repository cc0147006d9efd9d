// SPDX-License-Identifier: GPL-3.0-or-later
// The windowing layer the game talks to: just what the game does with controls, and no
// more. Qt implements it for the program (src/ui); in-memory objects implement it for the
// tests (tests/support). Both must agree wherever the game depends on a behaviour; the
// shared contract test holds them to it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace ovrinda {

// Characters that a per-character handler sees besides printable ones; Ctrl+letter gives
// the control characters 0x01 to 0x1A.
inline constexpr char32_t keyBackspace = 0x08;
inline constexpr char32_t keyEnter = 0x0D;
inline constexpr char32_t keyEscape = 0x1B;

using Handler = std::function<void()>;
// Runs for every character typed into a field, before the field takes it.
using KeyPressHandler = std::function<void(char32_t)>;

class Control {
public:
    virtual ~Control() = default;
    virtual bool enabled() const = 0;
    // Disabling or hiding the focused control leaves no control of its window focused.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool hasFocus() const = 0;
    // Takes the keyboard focus only if the control is enabled and visible; otherwise
    // nothing happens.
    virtual void setFocus() = 0;
};

class Captioned {
public:
    virtual ~Captioned() = default;
    virtual std::string caption() const = 0;
    // A '&' marks the next letter as the keyboard accelerator and is not shown.
    virtual void setCaption(const std::string& caption) = 0;
};

// Sizes itself to its text from its left and top edges.
class Label : public Control, public Captioned {};

class Button : public Control, public Captioned {
public:
    // Runs on a click, a mnemonic, or Enter/Space while the button has the focus;
    // never while it is disabled or hidden.
    virtual void setClickHandler(Handler handler) = 0;
};

class Edit : public Control {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // The maximum counts characters (code points); characters typed or pasted beyond it
    // are refused by the field. Neither a new maximum nor a text set by the program cuts
    // the text. 0: no limit.
    virtual int maxLength() const = 0;
    virtual void setMaxLength(int length) = 0;
    virtual void setKeyPressHandler(KeyPressHandler handler) = 0;
};

class ListBox : public Control {
public:
    virtual int count() const = 0;
    virtual std::string item(int index) const = 0; // 0-based
    virtual void addItem(const std::string& text) = 0;
    // Removes the row at a 0-based index; an index outside the rows removes nothing.
    virtual void removeItem(int index) = 0;
    virtual void clear() = 0;
    // What a screen reader says for the row at a 0-based index instead of its text; the row
    // shows its text as before. An index outside the rows names nothing.
    virtual void setItemName(int index, const std::string& name) = 0;
};

class MenuItem : public Captioned {
public:
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool checked() const = 0;
    virtual void setChecked(bool checked) = 0;
    // Runs on a click or the shortcut key, only while the item is enabled.
    virtual void setClickHandler(Handler handler) = 0;
};

// Draws a bitmap at its natural size from the control's top-left corner.
class Picture {
public:
    virtual ~Picture() = default;
    // Throws PictureError and keeps the previous picture when the file cannot be loaded.
    virtual void loadFromFile(const std::filesystem::path& path) = 0;
};

class Window : public Captioned {
public:
    // Runs every time the window is shown.
    virtual void setShowHandler(Handler handler) = 0;
    // Shows the window modally; returns when the user closes it.
    virtual void showModal() = 0;
    // Closing the main window ends the program at once.
    virtual void close() = 0;
    // Has a screen reader say `text` after what it says of the control that holds the focus
    // when the handler ends, or of the window when no control does: the news of the handler,
    // which the window shows elsewhere. Nothing is shown; the empty text says nothing. Only
    // the latest text is kept, and only until the focus moves on.
    virtual void announce(const std::string& text) = 0;
};

} // namespace ovrinda
