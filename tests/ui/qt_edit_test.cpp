// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt entry field beyond what the in-memory one shares with it: which keys are typed
// characters for the per-character handler, and text put in by paste or by an input method,
// which obeys the maximum length in characters just as typed keys do; what goes beyond it
// is the end of what was put in, not the text already there.
#include "platform/controls.h"
#include "qt_test_support.h"
#include "ui/qt_controls.h"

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
