// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_browser.h"

#include "builtin_image.h"
#include "picture_file.h"

#include <QAccessible>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace ovrinda::ui {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Relative to the document, as QTextBrowser resolves it.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.isRelative())
        return QByteArray();
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    limitDecodedPictures();
    const QFileInfo file(url.toLocalFile());
    if (type == QTextDocument::ImageResource && devicePixelRatioF() >= 2) {
        const QString sharp = file.path() + '/' + file.completeBaseName() + "@2x.png";
        // Where it is not a picture after all, the plain one is shown, as where there is none.
        if (file.suffix() == QLatin1String("png") && QFileInfo(sharp).isFile())
            if (std::optional<QByteArray> bytes =
                    readSmallRegularFile(sharp.toStdString(), maxHelpFileSize)) {
                QImage image = decodeBuiltIn(*bytes, "PNG");
                if (!image.isNull()) {
                    image.setDevicePixelRatio(2);
                    return image;
                }
            }
    }
    std::optional<QByteArray> bytes =
        readSmallRegularFile(file.filePath().toStdString(), maxHelpFileSize);
    // Empty, not invalid: QTextDocument would read a file itself where its viewer gave nothing.
    return bytes ? *bytes : QByteArray();
}

bool HelpBrowser::focusNextPrevChild(bool next) {
    // Qt looks for the next link from the document's start where nothing is selected: from
    // the caret here, so Tab goes on from a link's target, a heading or the arrows' line.
    const QTextCursor before = textCursor();
    if (!before.hasSelection() && (next ? !before.atStart() : !before.atEnd())) {
        // The character behind the caret, whose side of it Qt goes on from.
        QTextCursor from = before;
        from.movePosition(next ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter);
        from.setPosition(before.position(), QTextCursor::KeepAnchor);
        setTextCursor(from);
    }
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection() || !caret.charFormat().isAnchor())
        setTextCursor(before);
    if (moved && caret.hasSelection() && caret.charFormat().isAnchor() && news_)
        news_(caret.selectedText().simplified());
    return moved;
}

void HelpBrowser::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const QTextCursor caret = textCursor();
    // A link inside the document is followed by the caret too, not by the view alone.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        modifiers == Qt::NoModifier && caret.hasSelection() && caret.charFormat().isAnchor())
        if (const QString href = caret.charFormat().anchorHref(); href.startsWith(u'#')) {
            followLink(href.mid(1));
            return;
        }
    if (key == Qt::Key_H && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        goToHeading(modifiers == Qt::NoModifier, 0);
        return;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_6 && modifiers == Qt::NoModifier) {
        goToHeading(true, key - Qt::Key_0);
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

int HelpBrowser::anchorPosition(const QString& anchor) const {
    if (!anchor.isEmpty())
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            for (auto piece = block.begin(); !piece.atEnd(); ++piece)
                if (piece.fragment().charFormat().anchorNames().contains(anchor))
                    return piece.fragment().position();
    return 0;
}

void HelpBrowser::followLink(const QString& anchor) {
    moveCaretTo(anchorPosition(anchor));
    scrollToAnchor(anchor);
}

void HelpBrowser::goToHeading(bool forward, int level) {
    const QTextBlock here = textCursor().block();
    auto isTarget = [&](const QTextBlock& block) {
        const int heading = block.blockFormat().headingLevel();
        return block != here && heading > 0 && (level == 0 || heading == level);
    };
    auto step = [&](const QTextBlock& block) {
        const QTextBlock next = forward ? block.next() : block.previous();
        if (next.isValid())
            return next;
        return forward ? document()->firstBlock() : document()->lastBlock();
    };
    for (QTextBlock block = step(here); block != here; block = step(block))
        if (isTarget(block)) {
            moveCaretTo(block.position());
            return;
        }
}

void HelpBrowser::moveCaretTo(int position) {
    QTextCursor caret(document());
    caret.setPosition(position);
    setTextCursor(caret);
    if (!news_)
        return;
    // The line as a reader reads it from the caret.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(this);
    QAccessibleTextInterface* text = reader ? reader->textInterface() : nullptr;
    int start = 0;
    int end = 0;
    news_(text ? text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end).simplified()
               : caret.block().text().simplified());
}

} // namespace ovrinda::ui
