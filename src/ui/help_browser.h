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

    // Called with what a screen reader is to hear where the keys alone move the caret, which
    // it does not read then: a link's text when Tab or Shift+Tab selects the link, the first
    // line of a link's target when Enter or Space follows it, a heading that H, Shift+H or 1
    // to 6 go to.
    void onNews(std::function<void(const QString&)> news) { news_ = std::move(news); }

    // Where the anchor of this name starts; the document's start when it has none.
    int anchorPosition(const QString& anchor) const;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The caret at the anchor, the anchor at the top of the view, and its line told.
    void followLink(const QString& anchor);
    // The caret at `position`, its line in view and told.
    void moveCaretTo(int position);
    // The next heading after the caret (the previous one before it), of `level` or any level
    // for 0; round the document's end.
    void goToHeading(bool forward, int level);

    std::function<void(const QString&)> news_;
};

} // namespace ovrinda::ui
