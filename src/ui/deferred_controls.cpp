// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferred_controls.h"

#include <utility>

namespace ovrinda::ui {

// --- Label ------------------------------------------------------------------------------

void DeferredLabel::attach(QLabel* label) {
    // Engaging `label_` comes first: the lines below write through it, and from here on the other
    // methods use the widget, no longer the kept values.
    label_.emplace(label);
    // The exchange empties `caption_`, so the kept text is handed over once. A caption never
    // written leaves the widget's own text, while one written as empty is still passed on.
    if (caption_)
        label_->setCaption(*std::exchange(caption_, std::nullopt));
    if (!enabled_)
        label_->setEnabled(false);
    if (!visible_)
        label_->setVisible(false);
}

void DeferredLabel::makeWindow() const {
    // `make_` has to end in `attach` for this control, which engages `label_`; callers dereference
    // it straight afterwards without a test of their own.
    if (!label_)
        make_();
}

bool DeferredLabel::enabled() const {
    return label_ ? label_->enabled() : enabled_;
}

void DeferredLabel::setEnabled(bool enabled) {
    if (label_)
        label_->setEnabled(enabled);
    else
        enabled_ = enabled;
}

bool DeferredLabel::visible() const {
    return label_ ? label_->visible() : visible_;
}

void DeferredLabel::setVisible(bool visible) {
    if (label_)
        label_->setVisible(visible);
    else
        visible_ = visible;
}

// No control of a window that is not made yet has been given the focus.
bool DeferredLabel::hasFocus() const {
    return label_ && label_->hasFocus();
}

void DeferredLabel::setFocus() {
    makeWindow();
    label_->setFocus();
}

// Read back as the widget shows it (bytes that are not UTF-8 come back converted).
std::string DeferredLabel::caption() const {
    makeWindow();
    return label_->caption();
}

void DeferredLabel::setCaption(const std::string& caption) {
    // Of several captions written before the window is made, the last one is kept.
    if (label_)
        label_->setCaption(caption);
    else
        caption_ = caption;
}

// --- Picture ----------------------------------------------------------------------------

void DeferredPicture::loadFromFile(const std::filesystem::path& path) {
    // A path is not kept for later: the picture needs its widget before it can load.
    if (!picture_)
        make_();
    picture_->loadFromFile(path);
}

// --- Window -----------------------------------------------------------------------------

void DeferredWindow::attach(QWidget* window, QWidget* client) {
    window_.emplace(window, client);
    if (caption_)
        window_->setCaption(*std::exchange(caption_, std::nullopt));
    // The handler is in place before `showModal` reaches the widget, so a handler set early is
    // there for the first showing.
    if (showHandler_)
        window_->setShowHandler(std::exchange(showHandler_, nullptr));
}

void DeferredWindow::makeWindow() const {
    if (!window_)
        make_();
}

std::string DeferredWindow::caption() const {
    makeWindow();
    return window_->caption();
}

void DeferredWindow::setCaption(const std::string& caption) {
    if (window_)
        window_->setCaption(caption);
    else
        caption_ = caption;
}

void DeferredWindow::setShowHandler(Handler handler) {
    if (window_)
        window_->setShowHandler(std::move(handler));
    else
        showHandler_ = std::move(handler);
}

void DeferredWindow::showModal() {
    makeWindow();
    window_->showModal();
}

void DeferredWindow::close() {
    // Closing also goes through the widget, so a window not made yet is made here.
    makeWindow();
    window_->close();
}

void DeferredWindow::announce(const std::string& text) {
    makeWindow();
    window_->announce(text);
}

} // namespace ovrinda::ui
