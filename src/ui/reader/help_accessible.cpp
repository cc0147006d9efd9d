// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_accessible.h"

#include "text_accessible.h"
#include "ui/help_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <vector>

namespace ovrinda::ui {

namespace {

class HelpAccessible : public TextAccessible {
public:
    explicit HelpAccessible(HelpBrowser* browser) : TextAccessible(browser, QAccessible::Document) {}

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

    // --- Text ---
    //
    // Offsets count the text as read: a picture's alternative text takes the place of the
    // one character the document holds for it, so a reader that measures a line by what it
    // was given stays on that line.

    int cursorPosition() const override {
        return Reading(document()).offsetOf(browser()->textCursor().position());
    }
    void setCursorPosition(int position) override {
        browser()->setTextCursor(cursorAt(Reading(document()).positionOf(position)));
    }

    QString text(int startOffset, int endOffset) const override {
        return Reading(document()).text(startOffset, endOffset);
    }
    int characterCount() const override { return Reading(document()).length(); }

    QRect characterRect(int offset) const override {
        const QRect box = browser()->cursorRect(cursorAt(Reading(document()).positionOf(offset)));
        return {browser()->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QTextCursor at =
            browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point));
        return Reading(document()).offsetOf(at.position());
    }
    void scrollToSubstring(int startIndex, int) override {
        browser()->setTextCursor(cursorAt(Reading(document()).positionOf(startIndex)));
        browser()->ensureCursorVisible();
    }

protected:
    bool selected(int* startOffset, int* endOffset) const override {
        const QTextCursor caret = browser()->textCursor();
        if (!caret.hasSelection())
            return false;
        const Reading reading(document());
        *startOffset = reading.offsetOf(caret.selectionStart());
        *endOffset = reading.offsetOf(caret.selectionEnd());
        return true;
    }
    void select(int startOffset, int endOffset) override {
        const Reading reading(document());
        QTextCursor caret(document());
        caret.setPosition(reading.positionOf(startOffset));
        caret.setPosition(reading.positionOf(endOffset), QTextCursor::KeepAnchor);
        browser()->setTextCursor(caret);
    }
    void deselect() override {
        QTextCursor caret = browser()->textCursor();
        caret.clearSelection();
        browser()->setTextCursor(caret);
    }

    // A line is a line as the window lays it out, its paragraph's end included; a sentence
    // is a paragraph; a character of a picture's text is a character.
    void around(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const override {
        const Reading reading(document());
        const int length = reading.length();
        if (offset == -2)
            offset = cursorPosition();
        if (offset < 0 || offset > length) {
            none(startOffset, endOffset);
            return;
        }
        if (type == QAccessible::CharBoundary) {
            *startOffset = offset;
            *endOffset = std::min(offset + 1, length);
            return;
        }
        if (type == QAccessible::NoBoundary) {
            *startOffset = 0;
            *endOffset = length;
            return;
        }
        QTextCursor cursor = cursorAt(reading.positionOf(offset));
        if (type == QAccessible::LineBoundary)
            if (const QTextTable* table = cursor.currentTable()) {
                // A table's line is its row, read across.
                const int row = table->cellAt(cursor).row();
                const QTextTableCell last = table->cellAt(row, table->columns() - 1);
                *startOffset = reading.offsetOf(table->cellAt(row, 0).firstPosition());
                *endOffset = reading.offsetOf(last.lastPosition() + 1);
                return;
            }
        QTextCursor::MoveOperation toStart = QTextCursor::StartOfBlock;
        QTextCursor::MoveOperation toEnd = QTextCursor::EndOfBlock;
        if (type == QAccessible::WordBoundary) {
            toStart = QTextCursor::StartOfWord;
            toEnd = QTextCursor::EndOfWord;
        } else if (type == QAccessible::LineBoundary) {
            toStart = QTextCursor::StartOfLine;
            toEnd = QTextCursor::EndOfLine;
        }
        cursor.movePosition(toStart);
        const int start = cursor.position();
        cursor.movePosition(toEnd);
        int end = cursor.position();
        // A line or paragraph takes its paragraph's end with it; a word is never empty.
        if (type != QAccessible::WordBoundary && cursor.atBlockEnd() &&
            end < document()->characterCount() - 1)
            ++end;
        *startOffset = reading.offsetOf(start);
        *endOffset = std::max(reading.offsetOf(end), std::min(offset + 1, length));
        if (type == QAccessible::WordBoundary && start == end)
            *startOffset = offset;
    }

private:
    // The document's text as read, and where each offset of it is in the document.
    class Reading {
    public:
        explicit Reading(const QTextDocument* document)
            : raw_(document->toRawText().left(std::max(document->characterCount() - 1, 0))) {
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto piece = block.begin(); !piece.atEnd(); ++piece)
                    if (const QTextFragment f = piece.fragment(); f.charFormat().isImageFormat())
                        for (int k = 0; k < f.length(); ++k)
                            pictures_.push_back({f.position() + k, pictureText(f.charFormat())});
                // A paragraph's end, whichever mark the document holds for it (a table's
                // cells end in marks of their own), is read as a new line; a cell's end as a
                // blank where the row goes on.
                const int end = block.position() + block.length() - 1;
                if (end < raw_.size())
                    raw_[end] = endsCellOfRow(block) ? u' ' : u'\n';
            }
        }

        int length() const {
            int extra = 0;
            for (const Picture& p : pictures_)
                extra += static_cast<int>(p.text.size()) - 1;
            return static_cast<int>(raw_.size()) + extra;
        }

        // The offset of a document position.
        int offsetOf(int position) const {
            position = std::clamp(position, 0, static_cast<int>(raw_.size()));
            int offset = position;
            for (const Picture& p : pictures_)
                if (p.position < position)
                    offset += static_cast<int>(p.text.size()) - 1;
            return offset;
        }

        // The document position of an offset; an offset inside a picture's text is the picture.
        int positionOf(int offset) const {
            offset = std::clamp(offset, 0, length());
            int shift = 0;
            for (const Picture& p : pictures_) {
                const int start = p.position + shift;
                if (offset < start)
                    break;
                const int size = static_cast<int>(p.text.size());
                if (offset < start + std::max(size, 1))
                    return p.position;
                shift += size - 1;
            }
            return offset - shift;
        }

        // The text between two offsets: a paragraph's end as a new line, a picture as its text.
        QString text(int startOffset, int endOffset) const {
            startOffset = std::clamp(startOffset, 0, length());
            endOffset = std::clamp(endOffset, 0, length());
            if (endOffset <= startOffset)
                return {};
            const int from = positionOf(startOffset);
            const int to = std::min(positionOf(endOffset) + 1, static_cast<int>(raw_.size()));
            QString read;
            for (int k = from; k < to; ++k) {
                const QChar c = raw_[k];
                if (c == QChar::ObjectReplacementCharacter)
                    read += pictureAt(k);
                else if (c == QChar::LineSeparator)
                    read += u'\n';
                else
                    read += c;
            }
            return read.mid(startOffset - offsetOf(from), endOffset - startOffset);
        }

    private:
        struct Picture {
            int position;
            QString text;
        };

        // The alternative text of a picture, else its title; nothing where it has neither,
        // rather than a character that stands for nothing.
        static QString pictureText(const QTextFormat& format) {
            const QString alt = format.stringProperty(QTextFormat::ImageAltText);
            return alt.isEmpty() ? format.stringProperty(QTextFormat::ImageTitle) : alt;
        }
        // Whether the block is a table cell's last, with another cell after it in its row.
        static bool endsCellOfRow(const QTextBlock& block) {
            const QTextCursor at(block);
            const QTextTable* table = at.currentTable();
            if (!table)
                return false;
            const QTextTableCell cell = table->cellAt(at);
            return cell.column() + cell.columnSpan() < table->columns() &&
                   cell.lastPosition() == block.position() + block.length() - 1;
        }
        QString pictureAt(int position) const {
            for (const Picture& p : pictures_)
                if (p.position == position)
                    return p.text;
            return {};
        }

        QString raw_;
        std::vector<Picture> pictures_;
    };

    HelpBrowser* browser() const { return static_cast<HelpBrowser*>(widget()); }
    QTextDocument* document() const { return browser()->document(); }

    QTextCursor cursorAt(int position) const {
        QTextCursor cursor(document());
        cursor.setPosition(std::clamp(position, 0, std::max(document()->characterCount() - 1, 0)));
        return cursor;
    }
};

QAccessibleInterface* helpAccessible(const QString&, QObject* object) {
    if (auto* browser = dynamic_cast<HelpBrowser*>(object))
        return new HelpAccessible(browser);
    return nullptr;
}

} // namespace

void installHelpAccessible() {
    QAccessible::installFactory(helpAccessible);
}

} // namespace ovrinda::ui
