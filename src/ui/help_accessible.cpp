// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_accessible.h"

#include "help_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace ovrinda::ui {

namespace {

// Presents the help browser to screen readers as a read-only document whose text, caret and
// selection can be followed. It keeps no state of its own: each answer is read from the browser's
// document and text cursor, and changes go back through `setTextCursor`. Offsets are document
// positions from 0 to `characterCount()`. The before, at and after queries find their piece
// through `around` and read it through `text`. The factory at the end makes one for a
// `HelpBrowser`, whose own caret moves also read their line through `textAtOffset`.
class HelpAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpAccessible(HelpBrowser* browser)
        : QAccessibleWidget(browser, QAccessible::Document) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return browser()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the text interface is the second base, so its address differs from
        // that of `this`, and a plain `void*` would lead the caller to the wrong base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- Text ---

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // The offsets are already 0 here, so another index or an empty selection reports 0 to 0.
        const QTextCursor caret = browser()->textCursor();
        if (selectionIndex == 0 && caret.hasSelection()) {
            *startOffset = caret.selectionStart();
            *endOffset = caret.selectionEnd();
        }
    }
    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // The browser has one selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0)
            return;
        QTextCursor caret = browser()->textCursor();
        caret.clearSelection();
        browser()->setTextCursor(caret);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        // The start becomes the anchor and the end the caret. Start 10 and end 4 put the caret at
        // 4, and `selection` then reports 4 to 10.
        QTextCursor caret = cursorAt(startOffset);
        caret.setPosition(bounded(endOffset), QTextCursor::KeepAnchor);
        browser()->setTextCursor(caret);
    }

    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override { browser()->setTextCursor(cursorAt(position)); }

    // The document's characters, a paragraph's end as a new line and a picture as its
    // alternative text.
    QString text(int startOffset, int endOffset) const override {
        startOffset = bounded(startOffset);
        endOffset = bounded(endOffset);
        if (endOffset <= startOffset)
            return {};
        // The raw text has one character for each document position, so offsets can index it
        // directly.
        const QString raw = document()->toRawText().mid(startOffset, endOffset - startOffset);
        QString read;
        for (qsizetype k = 0; k < raw.size(); ++k) {
            const QChar c = raw[k];
            // The position is counted in `raw`, not in `read`, which a picture's text can make
            // longer or shorter. With `startOffset` 10, a picture at `k` 1 is looked up at 11.
            if (c == QChar::ObjectReplacementCharacter)
                read += pictureText(startOffset + static_cast<int>(k));
            else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                read += u'\n';
            else
                read += c;
        }
        return read;
    }
    // Qt counts the last paragraph's separator too, so "Hello" counts 6 there and 5 here, and an
    // empty document 0.
    int characterCount() const override { return std::max(document()->characterCount() - 1, 0); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        around(offset, type, startOffset, endOffset);
        // Covers both the first piece, which starts at 0, and an offset that `around` refused with
        // -1.
        if (*startOffset <= 0)
            return none(startOffset, endOffset);
        // The character just before this piece belongs to the previous one. In "one", "two" as two
        // paragraphs, offset 5 by line gives 4 to 7, then position 3 gives 0 to 4.
        around(*startOffset - 1, type, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        around(offset, type, startOffset, endOffset);
        if (*endOffset < 0 || *endOffset >= characterCount())
            return none(startOffset, endOffset);
        around(*endOffset, type, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        // For a refused offset both ends are -1, which `text` bounds to 0 and reads as empty.
        around(offset, type, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }

    QRect characterRect(int offset) const override {
        const QRect box = browser()->cursorRect(cursorAt(offset));
        // `cursorRect` is in the viewport's coordinates, so the viewport maps it, not the browser
        // with its frame and scroll bars.
        return {browser()->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int) override {
        // The caret moves to the substring's start too, and any selection is dropped.
        browser()->setTextCursor(cursorAt(startIndex));
        browser()->ensureCursorVisible();
    }

    // One run of no attributes over the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    HelpBrowser* browser() const { return static_cast<HelpBrowser*>(widget()); }
    QTextDocument* document() const { return browser()->document(); }

    // The count itself is allowed, as the caret's place after the last character.
    int bounded(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(document());
        cursor.setPosition(bounded(offset));
        return cursor;
    }

    // The alternative text of the picture at `offset`, else its title; nothing where it has
    // neither, rather than a character that stands for nothing.
    QString pictureText(int offset) const {
        const QTextBlock block = document()->findBlock(offset);
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            // A fragment holds the positions from its start up to, but not including, its end.
            if (offset < fragment.position() || offset >= fragment.position() + fragment.length())
                continue;
            const QTextFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                return {};
            const QString alt = format.stringProperty(QTextFormat::ImageAltText);
            return alt.isEmpty() ? format.stringProperty(QTextFormat::ImageTitle) : alt;
        }
        return {};
    }

    static QString none(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }

    // The piece of the boundary's kind around `offset` (-2: the caret). A line is a line as
    // the window lays it out, its paragraph's end included; a sentence is a paragraph.
    void around(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const {
        const int length = characterCount();
        // Resolved before the range check, which would otherwise refuse -2.
        if (offset == -2)
            offset = cursorPosition();
        if (offset < 0 || offset > length) {
            none(startOffset, endOffset);
            return;
        }
        QTextCursor cursor = cursorAt(offset);
        switch (type) {
        case QAccessible::CharBoundary:
            *startOffset = offset;
            *endOffset = std::min(offset + 1, length);
            return;
        case QAccessible::WordBoundary:
            cursor.movePosition(QTextCursor::StartOfWord);
            *startOffset = cursor.position();
            // Where no word reaches past `offset`, the piece still takes one character, unless the
            // text ends there: an end of word at 3 for offset 3 becomes 4.
            cursor.movePosition(QTextCursor::EndOfWord);
            *endOffset = std::max(cursor.position(), std::min(offset + 1, length));
            return;
        case QAccessible::LineBoundary: {
            cursor.movePosition(QTextCursor::StartOfLine);
            *startOffset = cursor.position();
            // In a wrapped paragraph this stops at the window's line break, where no separator is
            // added.
            cursor.movePosition(QTextCursor::EndOfLine);
            *endOffset = withParagraphEnd(cursor);
            return;
        }
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary: {
            const QTextBlock block = cursor.block();
            *startOffset = block.position();
            cursor.movePosition(QTextCursor::EndOfBlock);
            *endOffset = withParagraphEnd(cursor);
            return;
        }
        case QAccessible::NoBoundary:
            *startOffset = 0;
            *endOffset = length;
            return;
        }
    }

    // The end of a line, past its paragraph's separator where the line ends the paragraph.
    int withParagraphEnd(const QTextCursor& lineEnd) const {
        // With "one" and "two" as paragraphs, the first line's end 3 becomes 4, while the last
        // stays 7, as the final separator is not counted.
        const int end = lineEnd.position();
        return lineEnd.atBlockEnd() && end < characterCount() ? end + 1 : end;
    }
};

QAccessibleInterface* helpAccessible(const QString&, QObject* object) {
    // Told by the C++ type: `HelpBrowser` declares no meta-object of its own, so the class name Qt
    // passes cannot tell it from a plain `QTextBrowser`. Null leaves other objects to the other
    // factories.
    if (auto* browser = dynamic_cast<HelpBrowser*>(object))
        return new HelpAccessible(browser);
    return nullptr;
}

} // namespace

void installHelpAccessible() {
    // Qt asks the factory installed last first, and keeps the interface it gets for an object, so
    // this has to run before the browser's interface is first asked for.
    QAccessible::installFactory(helpAccessible);
}

} // namespace ovrinda::ui
