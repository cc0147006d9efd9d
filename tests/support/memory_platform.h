// SPDX-License-Identifier: GPL-3.0-or-later
// The windowing layer in memory, for tests without a screen. It behaves like the Qt one
// wherever the game depends on it; the contract test holds both to the same cases.
#pragma once

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/random_source.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ovrinda::test {

// Which control of a window has the keyboard focus.
struct FocusScope {
    const Control* focused = nullptr;
};

template <class Base> class MemoryControl : public Base {
public:
    explicit MemoryControl(FocusScope& scope) : scope_(scope) {}
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        dropFocusIfUnusable();
    }
    bool visible() const override { return visible_; }
    void setVisible(bool visible) override {
        visible_ = visible;
        dropFocusIfUnusable();
    }
    bool hasFocus() const override { return scope_.focused == this; }
    void setFocus() override {
        if (enabled_ && visible_)
            scope_.focused = this;
    }

protected:
    bool usable() const { return enabled_ && visible_; }

private:
    void dropFocusIfUnusable() {
        if (!usable() && hasFocus())
            scope_.focused = nullptr;
    }

    FocusScope& scope_;
    bool enabled_ = true;
    bool visible_ = true;
};

class MemoryLabel : public MemoryControl<Label> {
public:
    using MemoryControl::MemoryControl;
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }

private:
    std::string caption_;
};

class MemoryButton : public MemoryControl<Button> {
public:
    using MemoryControl::MemoryControl;
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void setClickHandler(Handler handler) override { handler_ = std::move(handler); }
    // A user's click: nothing happens while the button is disabled or hidden.
    bool click();

private:
    std::string caption_;
    Handler handler_;
};

class MemoryEdit : public MemoryControl<Edit> {
public:
    using MemoryControl::MemoryControl;
    std::string text() const override { return text_; }
    // Neither cuts the text to the maximum length, as the Qt field does not.
    void setText(const std::string& text) override { text_ = text; }
    int maxLength() const override { return maxLength_; }
    void setMaxLength(int length) override { maxLength_ = length; }
    void setKeyPressHandler(KeyPressHandler handler) override { handler_ = std::move(handler); }
    // A user's key in this field: the handler runs first, then the field takes the
    // character (Backspace deletes the last one, Enter and other control characters add
    // nothing, a character beyond the maximum length is refused). False when the field
    // is disabled or hidden and so cannot be typed into.
    bool type(char32_t key);
    bool type(const std::string& utf8Text);

private:
    std::string text_;
    int maxLength_ = 0; // 0: no limit
    KeyPressHandler handler_;
};

class MemoryListBox : public MemoryControl<ListBox> {
public:
    using MemoryControl::MemoryControl;
    int count() const override { return static_cast<int>(items_.size()); }
    std::string item(int index) const override { return items_.at(index); }
    void addItem(const std::string& text) override;
    void removeItem(int index) override;
    void clear() override;
    void setItemName(int index, const std::string& name) override;
    const std::vector<std::string>& items() const { return items_; }
    // The screen reader's name of each row; empty where the row has none.
    const std::vector<std::string>& itemNames() const { return names_; }

private:
    std::vector<std::string> items_;
    std::vector<std::string> names_;
};

class MemoryMenuItem : public MenuItem {
public:
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool checked() const override { return checked_; }
    void setChecked(bool checked) override { checked_ = checked; }
    void setClickHandler(Handler handler) override { handler_ = std::move(handler); }
    // A click or the shortcut key: ignored while the item is disabled.
    bool click();

private:
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
    Handler handler_;
};

// Accepts a file that exists and starts like a BMP; remembers what it last loaded.
class MemoryPicture : public Picture {
public:
    void loadFromFile(const std::filesystem::path& path) override;
    const std::string& loadedFrom() const { return loadedFrom_; }
    int loads() const { return loads_; }
    void setBuiltIn(const std::string& name) { loadedFrom_ = name; }

private:
    std::string loadedFrom_;
    int loads_ = 0;
};

class MemoryWindow : public Window {
public:
    std::string caption() const override { return caption_; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void setShowHandler(Handler handler) override { showHandler_ = std::move(handler); }
    // Runs the show handler, then `whileShown` if set, then closes as the user would.
    void showModal() override;
    void close() override { closed_ = true; }
    void announce(const std::string& text) override { announcements.push_back(text); }
    // The main window's one showing at start-up.
    void show();

    bool isShown() const { return shown_; }
    bool closed() const { return closed_; }
    int showings() const { return showings_; }
    std::function<void()> whileShown;
    // Every text given to a screen reader, in order, empty ones included.
    std::vector<std::string> announcements;

private:
    std::string caption_;
    Handler showHandler_;
    bool shown_ = false;
    bool closed_ = false;
    int showings_ = 0;
};

// Records every box; answers input boxes from a queue (nullopt: Cancel; empty queue: Cancel).
class MemoryDialogs : public Dialogs {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    void showError(const std::string& text) override { errors.push_back(text); }
    void showBusy(bool busy) override { busyChanges.push_back(busy); }

    std::vector<std::string> messages;
    std::vector<bool> busyChanges;
    std::vector<std::string> errors;
    struct InputBoxCall {
        std::string caption, prompt, defaultText;
    };
    std::vector<InputBoxCall> inputBoxCalls;
    std::deque<std::optional<std::string>> answers;
};

class MemoryHelpViewer : public HelpViewer {
public:
    void showContents(const std::filesystem::path& helpFile) override {
        requests.push_back(helpFile.string());
    }
    std::vector<std::string> requests;
};

// Gives the values of a script in turn, each reduced modulo n; a reseed starts the script
// again from the top when restartOnReseed is set, as two reseeds within the same clock
// reading would.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<int> script, bool restartOnReseed = false)
        : script_(std::move(script)), restartOnReseed_(restartOnReseed) {}
    void reseedFromClock() override;
    int uniform(int n) override;
    int reseeds() const { return reseeds_; }
    int draws() const { return draws_; }

private:
    std::vector<int> script_;
    bool restartOnReseed_;
    std::size_t next_ = 0;
    int reseeds_ = 0;
    int draws_ = 0;
};

} // namespace ovrinda::test
