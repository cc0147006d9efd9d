// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_platform.h"

#include "platform/errors.h"
#include "platform/utf8.h"

#include <filesystem>
#include <fstream>

namespace ovrinda::test {

// Implements controls, windows, dialogs and random draws in memory, so tests can act as the user
// and inspect the result. Clicks and keys run the program's handlers synchronously and return
// false when the control refuses them. Dialog answers and draws come from lists that the test
// fills beforehand.
bool MemoryButton::click() {
    if (!usable())
        return false;
    if (handler_)
        handler_();
    return true;
}

// The handler runs before the text changes, so it sees the old content. True means the key was
// accepted, even if a full field added nothing.
bool MemoryEdit::type(char32_t key) {
    if (!usable())
        return false;
    if (handler_)
        handler_(key);
    if (key == keyBackspace) {
        // Backspace removes a whole character, which may be several bytes in UTF-8.
        auto characters = utf8Characters(text_);
        if (!characters.empty()) {
            characters.pop_back();
            text_.clear();
            for (const auto& c : characters)
                text_ += c;
        }
    } else if (key >= 0x20 && key != 0x7F) {
        // The limit counts characters, not bytes, and 0 means none.
        if (maxLength_ == 0 || static_cast<int>(utf8Length(text_)) < maxLength_)
            text_ += utf8Encode(key);
    }
    return true;
}

bool MemoryEdit::type(const std::string& utf8Text) {
    bool typed = true;
    for (const std::string& c : utf8Characters(utf8Text)) {
        // type() stands first in the condition, so the remaining characters are still typed after
        // a refusal.
        typed = type(utf8Decode(c)) && typed;
    }
    return typed;
}

void MemoryListBox::addItem(const std::string& text) {
    items_.push_back(text);
    // Keeps names_ as long as items_; both share one index.
    names_.emplace_back();
}

void MemoryListBox::removeItem(int index) {
    if (index >= 0 && index < count()) {
        items_.erase(items_.begin() + index);
        names_.erase(names_.begin() + index);
    }
}

void MemoryListBox::clear() {
    items_.clear();
    names_.clear();
}

void MemoryListBox::setItemName(int index, const std::string& name) {
    if (index >= 0 && index < count())
        names_[index] = name;
}

bool MemoryMenuItem::click() {
    if (!enabled_)
        return false;
    if (handler_)
        handler_();
    return true;
}

void MemoryPicture::loadFromFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Opening a folder as a stream can succeed on Linux, hence the second check.
    if (!file || !std::filesystem::is_regular_file(path))
        throw PictureError::cannotOpen(path.string());
    char magic[2] = {};
    file.read(magic, 2);
    if (file.gcount() != 2 || magic[0] != 'B' || magic[1] != 'M')
        throw PictureError::notValid();
    // Reached after both checks, so a failed load keeps the previous picture's path and count.
    loadedFrom_ = path.string();
    ++loads_;
}

void MemoryWindow::showModal() {
    show();
    // The test's callback acts as the user while the window is open; returning from it closes the
    // window.
    if (whileShown)
        whileShown();
    shown_ = false;
}

void MemoryWindow::show() {
    shown_ = true;
    ++showings_;
    if (showHandler_)
        showHandler_();
}

std::string MemoryDialogs::inputBox(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText) {
    inputBoxCalls.push_back({caption, prompt, defaultText});
    // An empty queue and a queued nullopt both give an empty text; the call is recorded either
    // way.
    if (answers.empty())
        return "";
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer.value_or("");
}

void ScriptedRandomSource::reseedFromClock() {
    ++reseeds_;
    if (restartOnReseed_)
        next_ = 0;
}

int ScriptedRandomSource::uniform(int n) {
    ++draws_;
    // The script repeats: with nine values the tenth draw takes the first again. The remainder
    // keeps it below n, so 8 drawn with n = 5 gives 3.
    const int value = script_.empty() ? 0 : script_[next_ % script_.size()];
    ++next_;
    return value % n;
}

} // namespace ovrinda::test
