// The Qt entry field beyond typing: text put in by paste or by an input method obeys the
// maximum length in characters just as typed keys do, and what goes beyond it is the end
// of what was put in, not the text already there.
#include "qt_test_support.h"
#include "ui/qt_controls.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace ovrinda::test {
namespace {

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

TEST(QtEditTest, ALowerMaximumCutsTheTextAndZeroLiftsIt) {
    QLineEdit widget;
    ui::QtEdit edit(&widget);
    edit.setText("12😀45");
    edit.setMaxLength(3);
    EXPECT_EQ(edit.text(), "12😀");
    edit.setMaxLength(0);
    edit.setText("123456789");
    EXPECT_EQ(edit.text(), "123456789");
    EXPECT_EQ(edit.maxLength(), 0);
}

} // namespace
} // namespace ovrinda::test
