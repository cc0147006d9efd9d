// SPDX-License-Identifier: GPL-3.0-or-later
// The help document in a window of the program's own: a browser of the HTML help with its
// pictures and in-page links, beside the game and not modal.
//
// Why not the desktop's viewer (xdg-open): on a bare desktop it may be missing or have no
// handler for HTML, it usually starts a whole web browser, whose sandbox may refuse local
// files, and it gives the program no way to open the reader's language. Qt's own browser
// needs nothing more, opens at once, and is reused while it is open.
#pragma once

#include "engine/forms.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTextBrowser>

#include <functional>
#include <string>

class QWidget;

namespace ovrinda::ui {

class HelpWindow : public HelpViewer {
public:
    // The anchor of the document to open at ("en"), or the empty text for its top.
    using SectionOfTheMoment = std::function<std::string()>;

    HelpWindow() = default;
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;
    ~HelpWindow() override;

    // The window is made as a window of `owner`, so it closes with the program and stays
    // beside it; `section` is asked at every showing.
    void attach(QWidget* owner, SectionOfTheMoment section);

    // Shows the document at the section of the moment and returns at once, in the window
    // already made if there is one. For a missing, unreadable or too big file it shows, as a
    // help viewer does, a box that names the file (in the language of the section, not
    // modal), and the game's command says nothing of its own.
    void showContents(const std::filesystem::path& helpFile) override;

    // The window, once made; null before the first document is shown.
    QTextBrowser* window() const { return browser_; }
    // The box that says the file is not there, while it is open.
    QMessageBox* missingBox() const { return missingBox_; }

private:
    void sayUnreadable(const QFileInfo& file);

    QWidget* owner_ = nullptr;
    SectionOfTheMoment section_;
    QPointer<QTextBrowser> browser_;
    QPointer<QMessageBox> missingBox_;
};

// The section of the language checked in the menu of `main`: "en" for English, the top
// (Spanish) otherwise.
std::string helpSectionFor(const MainForm& main);

} // namespace ovrinda::ui
