// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_accessible.h"

#include "text_accessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ovrinda::ui {

namespace {

// Presents a line edit to screen readers as editable text. Each answer is read from the field when
// asked, so no copy of the text, caret or selection can go stale. Offsets are positions in the
// field's QString, shared by the text, geometry, selection and boundary methods. The factory below
// makes one of these for a QLineEdit once it is installed.
class FieldAccessible : public TextAccessible {
public:
    explicit FieldAccessible(QLineEdit* field) : TextAccessible(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        // Only the value is the field's content; a name or description comes from Qt's widget
        // interface.
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The role stays EditableText for a read-only field, so these two opposite flags tell a
        // reader whether typing works.
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // --- Text ---

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset < 0 || endOffset < startOffset)
            return {};
        // `mid` cuts off an end past the text: 1 to 9 of "abc" gives "bc".
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }

    QRect characterRect(int offset) const override {
        // Measured from the caret, which the field places itself.
        const QString shown = field()->text();
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect box = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret's place minus the width of the text before it is where the text starts, even
        // when the field has scrolled. With the caret at 50 after 30 pixels of text, the start is
        // 20, and an offset with 12 pixels before it lies at 32.
        const int left = box.center().x() -
                         metrics.horizontalAdvance(shown.left(field()->cursorPosition())) +
                         metrics.horizontalAdvance(shown.left(offset));
        const QRect character(left, box.top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                              box.height());
        return {field()->mapToGlobal(character.topLeft()), character.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    // The field scrolls to keep its caret in view, so the caret goes to the end of the range.
    void scrollToSubstring(int, int endIndex) override { field()->setCursorPosition(endIndex); }

protected:
    bool selected(int* startOffset, int* endOffset) const override {
        // Without a selection both outputs stay untouched, so the result must be checked before
        // reading them.
        if (!field()->hasSelectedText())
            return false;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
        return true;
    }
    void select(int startOffset, int endOffset) override {
        // Qt takes a length, not an end: 2 to 5 selects three characters.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
    void deselect() override { field()->deselect(); }

    // A line, a sentence and a paragraph are the whole single line.
    void around(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                int* endOffset) const override {
        const QString all = field()->text();
        const int length = static_cast<int>(all.size());
        // -2 stands for the caret.
        if (offset == -2)
            offset = cursorPosition();
        if (offset < 0 || offset > length) {
            none(startOffset, endOffset);
            return;
        }
        if (type == QAccessible::CharBoundary || type == QAccessible::WordBoundary) {
            // The end of the text is a valid offset, but no character follows it, so the range is
            // empty.
            if (offset == length) {
                *startOffset = *endOffset = length;
                return;
            }
            QTextBoundaryFinder finder(type == QAccessible::CharBoundary
                                           ? QTextBoundaryFinder::Grapheme
                                           : QTextBoundaryFinder::Word,
                                       all);
            finder.setPosition(offset);
            // Stepping back from a boundary would land in the unit before, hence the test. In "ab
            // cd", offset 4 goes back to 3 and on to 5, giving "cd"; offset 2 is a boundary itself
            // and gives the space.
            const qsizetype start = finder.isAtBoundary()
                                        ? offset
                                        : std::max<qsizetype>(finder.toPreviousBoundary(), 0);
            finder.setPosition(start);
            const qsizetype end = finder.toNextBoundary();
            *startOffset = static_cast<int>(start);
            *endOffset = static_cast<int>(end < 0 ? length : end);
            return;
        }
        *startOffset = 0;
        *endOffset = length;
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* fieldAccessible(const QString&, QObject* object) {
    // The cast decides, not the class name, so subclasses of QLineEdit are covered; null leaves
    // other objects to the other factories.
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    return nullptr;
}

} // namespace

void installFieldAccessible() {
    QAccessible::installFactory(fieldAccessible);
}

} // namespace ovrinda::ui
