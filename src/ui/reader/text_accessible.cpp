// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_accessible.h"

namespace ovrinda::ui {

// Answers the parts of Qt's text interface that do not depend on the widget, using a few hooks of
// the subclass. `selected`, `select` and `deselect` reach the widget's selection, and `around`
// finds the character, word or line at an offset. There is at most one selection, with index 0,
// and other indexes are ignored. Offsets run from a start to an end that is not included, and -1
// for both means that nothing was found.
void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A hook that returns false may have written to the offsets already, so they are cleared
    // again.
    if (selectionIndex == 0 && !selected(startOffset, endOffset))
        *startOffset = *endOffset = 0;
}

int TextAccessible::selectionCount() const {
    int start = 0;
    int end = 0;
    return selected(&start, &end) ? 1 : 0;
}

void TextAccessible::addSelection(int startOffset, int endOffset) {
    // With room for one selection only, adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void TextAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        deselect();
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        select(startOffset, endOffset);
}

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                         int* startOffset, int* endOffset) const {
    around(offset, type, startOffset, endOffset);
    // Covers both the first unit of the text and an offset for which `around` found nothing.
    if (*startOffset <= 0)
        return none(startOffset, endOffset);
    // The character before this unit belongs to the one sought. In "ab\ncd", read by lines that
    // include their end, offset 4 lies in 3 to 5, so asking at 2 gives 0 to 3.
    around(*startOffset - 1, type, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                        int* startOffset, int* endOffset) const {
    around(offset, type, startOffset, endOffset);
    if (*endOffset < 0 || *endOffset >= characterCount())
        return none(startOffset, endOffset);
    around(*endOffset, type, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                     int* startOffset, int* endOffset) const {
    around(offset, type, startOffset, endOffset);
    // Where `around` found nothing, `text` is called with -1 twice and has to return an empty
    // string for it.
    return text(*startOffset, *endOffset);
}

QString TextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString TextAccessible::none(int* startOffset, int* endOffset) {
    *startOffset = *endOffset = -1;
    return {};
}

} // namespace ovrinda::ui
