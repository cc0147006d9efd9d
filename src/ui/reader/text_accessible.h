// SPDX-License-Identifier: GPL-3.0-or-later
// The text interface our own readable widgets share (the entry fields, the help): one
// selection at most, the pieces before, at and after an offset cut by the widget's own
// boundaries, and one run of no attributes over the whole text. Qt 6.4's stock interfaces
// report every offset as an empty attribute run of its own, and Orca, which cuts a line at
// the runs, then leaves characters out.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

namespace ovrinda::ui {

class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TextAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    // The widget's texts (name, value) and the text between two offsets, both by that name.
    using QAccessibleTextInterface::text;
    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override;

    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // The selected piece, if there is one.
    virtual bool selected(int* startOffset, int* endOffset) const = 0;
    virtual void select(int startOffset, int endOffset) = 0;
    virtual void deselect() = 0;
    // The piece of the boundary's kind around `offset` (-2: the caret), or `none`.
    virtual void around(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                        int* endOffset) const = 0;

    // No piece: both offsets -1.
    static QString none(int* startOffset, int* endOffset);
};

} // namespace ovrinda::ui
