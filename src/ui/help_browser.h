// SPDX-License-Identifier: GPL-3.0-or-later
// The help's browser. The document and its pictures come from a folder the program does not
// control: each is read from regular files only and up to the help files' bound, and a picture
// decodes only up to the pictures' bound. On a screen of twice the density or more it shows a
// picture's "name@2x.png" beside "name.png" where there is one (read under the same bound),
// drawn at the same size but sharp; Qt looks for those only beside the working directory, not
// beside the document.
#pragma once

#include <QTextBrowser>

#include <functional>

namespace ovrinda::ui {

// Far more than the help document and its pictures take (some 80 kB); a document or picture
// past it shows as a missing one does.
inline constexpr qint64 maxHelpFileSize = 4 << 20;

class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override;

    // Called with a link's text when Tab or Shift+Tab selects the link.
    void onLinkReached(std::function<void(const QString&)> reached) {
        linkReached_ = std::move(reached);
    }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    std::function<void(const QString&)> linkReached_;
};

} // namespace ovrinda::ui
