// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory windows of the tests and the Qt windows of the program must behave the
// same wherever the game depends on it: typing, the per-character handler, focus, menu
// items, list rows, check marks and picture errors. Each case runs on both, on the main
// window's own controls, with handlers of its own and no game behind them.
#include "qt_test_support.h"
#include "support/memory_windows.h"
#include "support/temp_folder.h"
#include "ui/qt_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovrinda::test {
namespace {

// --- The two implementations, driven as a user drives them --------------------------------

class MemoryImplementation {
public:
    MainForm& form() { return num_.form; }

    // Each key goes into `field`, whichever control has the focus.
    void typeInto(Edit& field, const std::u32string& keys) {
        for (char32_t key : keys)
            static_cast<MemoryEdit&>(field).type(key);
    }
    // Each key goes to the control that has the focus at that moment.
    void typeAtFocus(const std::u32string& keys) {
        for (char32_t key : keys)
            if (auto* field = focusedEdit())
                field->type(key);
    }
    // Enter goes to the control that has the focus: a field takes it, a button clicks.
    void pressEnterAtFocus() {
        if (auto* field = focusedEdit())
            field->type(keyEnter);
        for (MemoryButton* button : {&num_.Button3, &num_.Button7, &num_.Button8, &num_.Button1})
            if (button->hasFocus())
                return void(button->click());
    }
    bool click(MenuItem& item) { return static_cast<MemoryMenuItem&>(item).click(); }
    // In memory a shortcut is the click itself.
    void pressShortcutOf(MenuItem& item) { click(item); }
    std::string rowName(ListBox& list, int index) {
        return static_cast<MemoryListBox&>(list).itemNames().at(index);
    }

private:
    MemoryEdit* focusedEdit() {
        for (MemoryEdit* field : {&num_.minumer1, &num_.sunumero1, &num_.muertu, &num_.heritu})
            if (field->hasFocus())
                return field;
        return nullptr;
    }

    MemoryNum num_;
};

class QtImplementation {
public:
    QtImplementation() { showActive(num_.window); }

    MainForm& form() { return num_.form; }

    void typeInto(Edit& field, const std::u32string& keys) {
        for (char32_t key : keys)
            press(static_cast<ui::QtEdit&>(field).widget(), key);
    }
    void typeAtFocus(const std::u32string& keys) {
        for (char32_t key : keys)
            press(QApplication::focusWidget(), key);
    }
    void pressEnterAtFocus() {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &num_.window, Qt::Key_Return);
    }
    bool click(MenuItem& item) {
        QAction* action = static_cast<ui::QtMenuItem&>(item).action();
        const bool enabled = action->isEnabled();
        action->trigger();
        return enabled;
    }
    void pressShortcutOf(MenuItem& item) {
        const QKeySequence shortcut = static_cast<ui::QtMenuItem&>(item).action()->shortcut();
        ASSERT_FALSE(shortcut.isEmpty());
        QTest::keyClick(&num_.window, shortcut[0].key(), shortcut[0].keyboardModifiers());
    }
    // What a screen reader reads for the row.
    std::string rowName(ListBox& list, int index) {
        auto* widget = static_cast<QListWidget*>(static_cast<ui::QtListBox&>(list).widget());
        return widget->item(index)->data(Qt::AccessibleTextRole).toString().toStdString();
    }

private:
    static void press(QWidget* target, char32_t key) {
        ASSERT_NE(target, nullptr);
        if (key == keyBackspace)
            return QTest::keyClick(target, Qt::Key_Backspace);
        if (key == keyEnter)
            return QTest::keyClick(target, Qt::Key_Return);
        if (key == keyEscape)
            return QTest::keyClick(target, Qt::Key_Escape);
        if (key >= 0x01 && key <= 0x1A) // Ctrl+A .. Ctrl+Z
            return QTest::keyClick(target, static_cast<Qt::Key>(Qt::Key_A + key - 1),
                                   Qt::ControlModifier);
        const QString text = QString::fromUcs4(&key, 1);
        // Qt names the keys of Latin-1 letters by their capital's code.
        const auto code = static_cast<Qt::Key>(key < 0x100 ? QChar(key).toUpper().unicode() : 0);
        QTest::sendKeyEvent(QTest::Click, target, code, text, Qt::NoModifier);
    }

    ui::QtNum num_;
};

struct ImplementationName {
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryImplementation> ? "Memory" : "Qt";
    }
};

template <class Implementation> class WindowingContract : public ::testing::Test {
protected:
    Implementation windows;
    MainForm& f = windows.form();
};

using Implementations = ::testing::Types<MemoryImplementation, QtImplementation>;
TYPED_TEST_SUITE(WindowingContract, Implementations, ImplementationName);

std::string utf8(const std::u32string& keys) {
    return QString::fromUcs4(keys.data(), static_cast<qsizetype>(keys.size())).toStdString();
}

// Every control of the main window that has the focus.
std::vector<std::string> focusedControls(MainForm& f) {
    std::vector<std::string> focused;
#define OVRINDA_IF_FOCUSED(name)                                                                   \
    if (f.name.hasFocus())                                                                         \
        focused.push_back(#name);
    OVRINDA_NUM_LABELS(OVRINDA_IF_FOCUSED)
    OVRINDA_NUM_LISTS(OVRINDA_IF_FOCUSED)
    OVRINDA_NUM_EDITS(OVRINDA_IF_FOCUSED)
    OVRINDA_NUM_BUTTONS(OVRINDA_IF_FOCUSED)
#undef OVRINDA_IF_FOCUSED
    return focused;
}

// --- Typing ----------------------------------------------------------------------------

TYPED_TEST(WindowingContract, AFieldRefusesCharactersBeyondItsMaximumLength) {
    struct Case {
        int maxLength;
        std::u32string typed;
        std::u32string kept;
    };
    const Case cases[] = {
        {4, U"12345", U"1234"},      {1, U"12", U"1"}, {2, U"ñáb", U"ñá"}, // characters, not bytes
        {4, U"12😀45", U"12😀4"},                                            // nor UTF-16 units
        {0, U"1234567", U"1234567"},                                       // no limit
    };
    for (const Case& c : cases) {
        int calls = 0;
        this->f.minumer1.setText("");
        this->f.minumer1.setMaxLength(c.maxLength);
        this->f.minumer1.setKeyPressHandler([&](char32_t) { ++calls; });
        this->windows.typeInto(this->f.minumer1, c.typed);
        EXPECT_EQ(this->f.minumer1.text(), utf8(c.kept)) << c.maxLength;
        EXPECT_EQ(this->f.minumer1.maxLength(), c.maxLength);
        // The handler runs for a refused character too.
        EXPECT_EQ(calls, static_cast<int>(c.typed.size())) << c.maxLength;
    }
}

// New game sets a shorter maximum over a longer reveal left from the last game.
TYPED_TEST(WindowingContract, NeitherAMaximumNorASetTextCutsTheText) {
    Edit& field = this->f.minumer1;
    field.setMaxLength(6);
    field.setText("123456");
    field.setMaxLength(4);
    EXPECT_EQ(field.text(), "123456");
    this->windows.typeInto(field, U"7");
    EXPECT_EQ(field.text(), "123456") << "typing lengthens a text beyond the maximum";
    this->windows.typeInto(field, {keyBackspace, U'8'});
    EXPECT_EQ(field.text(), "12345");
    field.setText("12😀4567");
    EXPECT_EQ(field.text(), "12😀4567");
}

TYPED_TEST(WindowingContract, TheHandlerRunsBeforeTheCharacterLands) {
    struct Seen {
        char32_t key;
        std::string text;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    Edit& field = this->f.minumer1;
    field.setMaxLength(4);
    field.setKeyPressHandler([&](char32_t key) { seen.push_back({key, field.text()}); });
    this->windows.typeInto(field, {U'1', U'2', keyBackspace, U'3', keyEnter});
    const std::vector<Seen> expected = {
        {U'1', ""}, {U'2', "1"}, {keyBackspace, "12"}, {U'3', "1"}, {keyEnter, "13"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(field.text(), "13");
}

TYPED_TEST(WindowingContract, ControlCharactersReachTheHandlerAndAddNothing) {
    std::u32string seen;
    Edit& field = this->f.minumer1;
    field.setMaxLength(4);
    field.setKeyPressHandler([&](char32_t key) { seen += key; });
    // Ctrl+A also selects the text in Qt, which changes nothing that the game reads.
    const std::u32string keys = {U'1', keyEscape, 0x01 /* Ctrl+A */, 0x07 /* Ctrl+G */};
    this->windows.typeInto(field, keys);
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(field.text(), "1");
}

TYPED_TEST(WindowingContract, TheCharacterLandsInItsFieldWhenTheHandlerMovesTheFocus) {
    MainForm& f = this->f;
    for (Edit* field : {&f.minumer1, &f.muertu, &f.heritu})
        field->setMaxLength(4);
    f.Button3.setEnabled(false);
    f.minumer1.setKeyPressHandler([&](char32_t) {
        if (f.minumer1.text().size() == 3) {
            f.Button3.setEnabled(true);
            f.Button3.setFocus();
        }
    });
    f.muertu.setKeyPressHandler([&](char32_t) { f.heritu.setFocus(); });

    f.minumer1.setFocus();
    this->windows.typeAtFocus(U"1234");
    EXPECT_EQ(f.minumer1.text(), "1234");
    EXPECT_TRUE(f.Button3.hasFocus());
    // The button has the focus now: a further key types into no field.
    this->windows.typeAtFocus(U"5");
    EXPECT_EQ(f.minumer1.text(), "1234");

    f.muertu.setFocus();
    this->windows.typeAtFocus(U"12");
    EXPECT_EQ(f.muertu.text(), "1");
    EXPECT_EQ(f.heritu.text(), "2");
}

TYPED_TEST(WindowingContract, ADisabledOrHiddenFieldTakesNoCharacter) {
    int calls = 0;
    Edit& field = this->f.muertu;
    field.setKeyPressHandler([&](char32_t) { ++calls; });
    field.setEnabled(false);
    this->windows.typeInto(field, U"1");
    field.setEnabled(true);
    field.setVisible(false);
    this->windows.typeInto(field, U"2");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(calls, 0);
}

// --- Focus -----------------------------------------------------------------------------

TYPED_TEST(WindowingContract, FocusGoesOnlyToAnEnabledAndVisibleControl) {
    struct Case {
        const char* name;
        bool enabled;
        bool visible;
        bool takesFocus;
    };
    const Case cases[] = {
        {"enabled and visible", true, true, true},
        {"disabled", false, true, false},
        {"hidden", true, false, false},
        {"disabled and hidden", false, false, false},
    };
    MainForm& f = this->f;
    for (Control* control : {static_cast<Control*>(&f.Button8), static_cast<Control*>(&f.heritu)})
        for (const Case& c : cases) {
            f.Button1.setFocus(); // somewhere else first
            control->setEnabled(c.enabled);
            control->setVisible(c.visible);
            control->setFocus();
            EXPECT_EQ(control->hasFocus(), c.takesFocus) << c.name;
            control->setEnabled(true);
            control->setVisible(true);
        }
}

TYPED_TEST(WindowingContract, DisablingOrHidingTheFocusedControlLeavesNoControlFocused) {
    MainForm& f = this->f;
    // The next controls along the focus order are enabled and visible, so a window that
    // passed the focus on would have somewhere to put it.
    f.Button8.setFocus();
    ASSERT_TRUE(f.Button8.hasFocus());
    f.Button8.setEnabled(false);
    EXPECT_EQ(focusedControls(f), std::vector<std::string>{});

    f.minumer1.setFocus();
    ASSERT_TRUE(f.minumer1.hasFocus());
    f.minumer1.setVisible(false);
    EXPECT_EQ(focusedControls(f), std::vector<std::string>{});
}

TYPED_TEST(WindowingContract, EnterDoesNothingAfterTheFocusedButtonIsDisabled) {
    // A refused reveal: Button7 had the focus, Button1 and the score fields come back.
    MainForm& f = this->f;
    int clicks = 0;
    f.Button1.setClickHandler([&] { ++clicks; });
    f.Button7.setFocus();
    ASSERT_TRUE(f.Button7.hasFocus());
    f.Button1.setEnabled(true);
    f.Button7.setEnabled(false);
    f.muertu.setEnabled(true);
    f.heritu.setEnabled(true);
    EXPECT_EQ(focusedControls(f), std::vector<std::string>{});
    this->windows.pressEnterAtFocus();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f.muertu.text(), "");
    EXPECT_EQ(f.sunumero1.text(), "");
}

// --- Menu items ------------------------------------------------------------------------

TYPED_TEST(WindowingContract, ADisabledMenuItemIgnoresItsClickAndItsShortcut) {
    MenuItem& item = this->f.Abandonar1; // F2
    int runs = 0;
    item.setClickHandler([&] { ++runs; });

    item.setEnabled(false);
    EXPECT_FALSE(this->windows.click(item));
    this->windows.pressShortcutOf(item);
    EXPECT_EQ(runs, 0);

    item.setEnabled(true);
    EXPECT_TRUE(this->windows.click(item));
    this->windows.pressShortcutOf(item);
    EXPECT_EQ(runs, 2);
}

TYPED_TEST(WindowingContract, CheckMarksBelongToTheHandlers) {
    MenuItem& item = this->f.Comparacionauto;
    for (bool initially : {false, true}) {
        item.setChecked(initially);
        EXPECT_EQ(item.checked(), initially);
        // A click leaves the mark as it was; the handler sees it so and decides.
        std::vector<bool> seen;
        item.setClickHandler([&] { seen.push_back(item.checked()); });
        this->windows.click(item);
        EXPECT_EQ(seen, std::vector<bool>{initially});
        EXPECT_EQ(item.checked(), initially);

        item.setClickHandler([&] { item.setChecked(!item.checked()); });
        this->windows.click(item);
        EXPECT_EQ(item.checked(), !initially);
    }
}

// --- List boxes ------------------------------------------------------------------------

TYPED_TEST(WindowingContract, ListBoxRowsAreAddedRemovedAndCleared) {
    ListBox& list = this->f.ListBox1;
    auto rows = [&] {
        std::vector<std::string> texts;
        for (int k = 0; k < list.count(); ++k)
            texts.push_back(list.item(k));
        return texts;
    };
    for (const char* row : {"  1   1234", "  2   5678", "  3   9012"})
        list.addItem(row);
    list.removeItem(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"  1   1234", "  3   9012"}));
    // An index outside the rows removes nothing.
    for (int outside : {-1, 2, 20})
        list.removeItem(outside);
    EXPECT_EQ(list.count(), 2);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    list.removeItem(0);
    EXPECT_EQ(list.count(), 0);
}

TYPED_TEST(WindowingContract, ARowsNameStaysWithItsRowAndChangesNothingShown) {
    ListBox& list = this->f.ListBox2;
    for (const char* row : {"  1   1234", "  2   5678", "  3   9012"})
        list.addItem(row);
    list.setItemName(0, "Intento 1: 1234");
    list.setItemName(2, "Intento 3: 9012");
    // An index outside the rows names nothing.
    for (int outside : {-1, 3, 20})
        list.setItemName(outside, "nobody");
    list.removeItem(1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1), "  3   9012");
    EXPECT_EQ(this->windows.rowName(list, 0), "Intento 1: 1234");
    EXPECT_EQ(this->windows.rowName(list, 1), "Intento 3: 9012");
    list.addItem("  4   3456");
    EXPECT_EQ(this->windows.rowName(list, 2), "") << "a new row has no name yet";
}

// --- Pictures --------------------------------------------------------------------------

TYPED_TEST(WindowingContract, APictureThatCannotBeLoadedRaisesThePictureError) {
    TempFolder folder;
    writeBmp(folder.file("good.bmp"), 4, 3);
    folder.write("text.bmp", "not a bitmap");
    folder.write("empty.bmp", "");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {folder.file("good.bmp"), ""},
        {folder.file("missing.bmp"), "Cannot open file " + folder.file("missing.bmp")},
        {folder.file("text.bmp"), "Bitmap image is not valid"},
        {folder.file("empty.bmp"), "Bitmap image is not valid"},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            this->f.Image2.loadFromFile(c.path);
        } catch (const PictureError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.path;
    }
}

} // namespace
} // namespace ovrinda::test
