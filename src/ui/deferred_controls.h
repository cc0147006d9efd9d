// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of a window whose widgets are made when they are first needed (the window's
// first showing), not at start. Until then each adapter keeps what the game wrote to it
// (captions, enabled, visible, the show handler) and hands it to its widget when the window is
// made, so the window shows what it would have shown had it been made at start; from then on
// the adapter is its widget's, and the widget is the one truth. Whatever the game does that
// is not kept so (reading a caption back, loading a picture, the focus, a showing, news for a
// screen reader) makes the window first.
#pragma once

#include "qt_controls.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ovrinda::ui {

// Makes the window's widgets and attaches its controls to them, once.
using MakeWidgets = std::function<void()>;

class DeferredLabel : public Label {
public:
    explicit DeferredLabel(MakeWidgets make) : make_(std::move(make)) {}
    // The window is made, and `label` is this control's widget.
    void attach(QLabel* label);

    bool enabled() const override;
    void setEnabled(bool enabled) override;
    bool visible() const override;
    void setVisible(bool visible) override;
    bool hasFocus() const override;
    void setFocus() override;
    std::string caption() const override;
    void setCaption(const std::string& caption) override;

private:
    void makeWindow() const;

    MakeWidgets make_;
    std::optional<QtLabel> label_;
    // What the game wrote before the window was made; a widget is enabled and not hidden.
    std::optional<std::string> caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

class DeferredPicture : public Picture {
public:
    explicit DeferredPicture(MakeWidgets make) : make_(std::move(make)) {}
    void attach(QLabel* label) { picture_.emplace(label); }

    void loadFromFile(const std::filesystem::path& path) override;

private:
    MakeWidgets make_;
    std::optional<QtPicture> picture_;
};

class DeferredWindow : public Window {
public:
    explicit DeferredWindow(MakeWidgets make) : make_(std::move(make)) {}
    // The window is made: `window` with its controls on `client`.
    void attach(QWidget* window, QWidget* client);

    std::string caption() const override;
    void setCaption(const std::string& caption) override;
    void setShowHandler(Handler handler) override;
    void showModal() override;
    void close() override;
    void announce(const std::string& text) override;

private:
    void makeWindow() const;

    MakeWidgets make_;
    std::optional<QtWindow> window_;
    std::optional<std::string> caption_;
    Handler showHandler_;
};

// A secondary window of `Owner` whose widgets (a `Dialog`) are made on its first showing, or
// when a test first asks for them. A subclass holds the window's deferred controls, made with
// `make`, and attaches them to the dialog's widgets in `attach`.
template <class Dialog> class DeferredDialog {
public:
    explicit DeferredDialog(QWidget* owner) : owner_(owner) {}
    DeferredDialog(const DeferredDialog&) = delete;
    DeferredDialog& operator=(const DeferredDialog&) = delete;
    virtual ~DeferredDialog() = default;

    // The window, made on the first call with what its controls kept.
    Dialog& window() {
        if (!window_) {
            window_ = std::make_unique<Dialog>(owner_);
            attach(*window_);
        }
        return *window_;
    }
    bool made() const { return window_ != nullptr; }

protected:
    virtual void attach(Dialog& dialog) = 0;

    const MakeWidgets make{[this] { window(); }};

private:
    QWidget* owner_;
    std::unique_ptr<Dialog> window_;
};

} // namespace ovrinda::ui
