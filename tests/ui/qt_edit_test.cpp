// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt entry field beyond what the in-memory one shares with it: which keys are typed
// characters for the per-character handler, and text put in by paste or by an input method,
// which obeys the maximum length in characters just as typed keys do; what goes beyond it
// is the end of what was put in, not the text already there.
#include "platform/controls.h"
#include "qt_test_support.h"
#include "ui/qt_controls.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace ovrinda::test {
namespace {

TEST(QtEditTest, TheHandlerSeesWhatAKeyTypesAndNothingForAKeyThatTypesNothing) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<char32_t> seen;
    };
    const Case cases[] = {
        {"a digit", Qt::Key_5, Qt::NoModifier, U'5'},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, keyEscape},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 0x01},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 0x1A},
        {"Ctrl with a digit", Qt::Key_1, Qt::ControlModifier, std::nullopt},
        {"Alt with a letter", Qt::Key_X, Qt::AltModifier, std::nullopt},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, std::nullopt},
        {"an unused F-key", Qt::Key_F5, Qt::NoModifier, std::nullopt},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, std::nullopt},
        {"an arrow", Qt::Key_Left, Qt::NoModifier, std::nullopt},
    };
    QLineEdit widget;
    ui::QtEdit edit(&widget);
    showActive(widget);
    for (const Case& c : cases) {
        std::optional<char32_t> seen;
        edit.setKeyPressHandler([&](char32_t key) { seen = key; });
        QTest::keyClick(&widget, c.key, c.modifiers);
        EXPECT_EQ(seen, c.seen) << c.name;
    }
}

// A character lands in the field only through the handler: an Alt or Meta combination that no
// menu or button takes types nothing.
TEST(QtEditTest, AnAltOrMetaCombinationThatNothingTakesTypesNothing) {
    QLineEdit widget;
    ui::QtEdit edit(&widget);
    edit.setMaxLength(4);
    showActive(widget);
    int handled = 0;
    edit.setKeyPressHandler([&](char32_t) { ++handled; });
    widget.setText("012");
    QTest::keyClick(&widget, Qt::Key_I, Qt::AltModifier);
    QTest::keyClick(&widget, Qt::Key_I, Qt::MetaModifier);
    EXPECT_EQ(widget.text(), "012");
    EXPECT_EQ(handled, 0);
    QTest::keyClick(&widget, Qt::Key_3);
    EXPECT_EQ(widget.text(), "0123");
    EXPECT_EQ(handled, 1);
}

// The handler of a one-character field moves the focus on; the character typed still replaces
// the text the player had selected.
TEST(QtEditTest, ACharacterTypedOverTheSelectionReplacesItWhenTheFocusMovesOn) {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    ui::QtEdit edit(first);
    edit.setMaxLength(1);
    edit.setKeyPressHandler([&](char32_t) { next->setFocus(); });
    showActive(window);
    first->setFocus();
    edit.setText("2");
    first->selectAll();
    QTest::keyClick(first, Qt::Key_3);
    EXPECT_EQ(first->text(), "3");
    EXPECT_TRUE(next->hasFocus());
}

// A reader cuts a line at the text-attribute runs: the field's text is one run, read whole.
TEST(QtEditTest, AReaderReadsTheFieldsTextWholeAsOneRun) {
    QLineEdit widget;
    ui::QtEdit edit(&widget);
    showActive(widget);
    edit.setText("2918");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Value), "2918");
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    for (const int offset : {0, 3}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 4) << offset;
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), "2918");
    EXPECT_EQ(text->textAtOffset(3, QAccessible::CharBoundary, &start, &end), "8");
    EXPECT_EQ(text->textBeforeOffset(3, QAccessible::CharBoundary, &start, &end), "1");
    // Past the last character and at the end nothing follows, whatever the boundary: a
    // reader that is given the line again reads it twice.
    for (const int offset : {3, 4})
        for (const auto type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            start = end = 0;
            EXPECT_EQ(text->textAfterOffset(offset, type, &start, &end), "") << offset << type;
            EXPECT_EQ(start, -1) << offset << type;
            EXPECT_EQ(end, -1) << offset << type;
        }
    // Typed into, so Orca speaks it as a text to type in and echoes what is typed.
    EXPECT_TRUE(field->state().editable);
    EXPECT_FALSE(field->state().readOnly);
    widget.selectAll();
    text->selection(0, &start, &end);
    EXPECT_EQ(end - start, 4);
}

TEST(QtEditTest, PasteAndInputMethodCommitsAreCutToTheMaximumInCharacters) {
    enum class Way { Paste, Commit };
    struct Case {
        const char* name;
        Way way;
        QString before;
        int cursor; // in UTF-16 units, as the widget counts it
        QString putIn;
        QString after;
    };
    const Case cases[] = {
        {"paste into an empty field", Way::Paste, "", 0, "123456", "1234"},
        {"paste between characters", Way::Paste, "12", 1, "abc", "1ab2"},
        {"paste of wide characters", Way::Paste, "1", 1, "😀😀😀😀", "1😀😀😀"},
        {"paste that fits", Way::Paste, "😀", 2, "23", "😀23"},
        {"commit at the end", Way::Commit, "123", 3, "ñé", "123ñ"},
        {"commit of a wide character", Way::Commit, "12", 2, "😀", "12😀"},
        {"commit into a full field", Way::Commit, "12😀4", 0, "x", "12😀4"},
    };
    QLineEdit widget;
    ui::QtEdit edit(&widget);
    edit.setMaxLength(4);
    showActive(widget);
    for (const Case& c : cases) {
        int handled = 0;
        edit.setKeyPressHandler([&](char32_t) { ++handled; });
        widget.setText(c.before);
        widget.setCursorPosition(c.cursor);
        if (c.way == Way::Paste) {
            QApplication::clipboard()->setText(c.putIn);
            widget.paste();
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(c.putIn);
            QApplication::sendEvent(&widget, &commit);
            // The per-character handler runs for each committed character.
            EXPECT_EQ(handled, c.putIn.toUcs4().size()) << c.name;
        }
        EXPECT_EQ(widget.text(), c.after) << c.name;
        EXPECT_EQ(edit.text(), c.after.toStdString()) << c.name;
    }
}

TEST(QtEditTest, ALowerMaximumKeepsTheTextAndZeroLiftsIt) {
    QLineEdit widget;
    ui::QtEdit edit(&widget);
    edit.setText("12😀45");
    edit.setMaxLength(3);
    EXPECT_EQ(edit.text(), "12😀45");
    showActive(widget);
    QApplication::clipboard()->setText("6");
    widget.paste();
    EXPECT_EQ(edit.text(), "12😀45") << "a paste lengthens a text beyond the maximum";
    edit.setMaxLength(0);
    edit.setText("123456789");
    widget.paste();
    EXPECT_EQ(edit.text(), "1234567896");
    EXPECT_EQ(edit.maxLength(), 0);
}

} // namespace
} // namespace ovrinda::test
