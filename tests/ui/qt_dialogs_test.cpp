// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes of the Qt program: the application's title, the buttons each one offers and their
// language, the input box's size and what it returns.
#include "qt_test_support.h"
#include "ui/application_start.h"
#include "ui/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace ovrinda::test {
namespace {

// Each pass arranges its checks before it opens the box, because the call that shows a modal box
// returns only once the box is closed. whenModalOpens runs the checks inside the box's own event
// loop and then closes it, which lets that call return.
TEST(QtDialogsTest, MessageAndErrorBoxesCarryTheProgramsNameAndOneOkButton) {
    struct Case {
        const char* kind;
        // Both methods share this signature, so a pointer to member lets one loop body drive
        // either box.
        void (ui::QtDialogs::*show)(const std::string&);
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"message", &ui::QtDialogs::showMessage, QMessageBox::NoIcon},
        {"error", &ui::QtDialogs::showError, QMessageBox::Critical},
    };
    ui::QtDialogs dialogs;
    for (const Case& c : cases) {
        // The checks live in the callback, so a box that never opened would skip them all and
        // pass; this flag makes that case fail.
        bool shown = false;
        whenModalOpens([&](QWidget& modal) {
            shown = true;
            auto* box = qobject_cast<QMessageBox*>(&modal);
            // A fatal assertion leaves only the lambda, so whenModalOpens still closes the box and
            // the loop goes on.
            ASSERT_NE(box, nullptr) << c.kind;
            EXPECT_EQ(box->windowTitle(), "ovrinda") << c.kind;
            EXPECT_EQ(box->text(), "Modo \"4 cifras\" activado") << c.kind;
            EXPECT_EQ(box->icon(), c.icon) << c.kind;
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok) << c.kind;
        });
        (dialogs.*c.show)("Modo \"4 cifras\" activado");
        EXPECT_TRUE(shown) << c.kind;
    }
}

TEST(QtDialogsTest, TheInputBoxGivesTheTextOnOkAndTheEmptyTextOnCancel) {
    struct Case {
        bool confirmed;
        std::string returned;
    };
    ui::QtDialogs dialogs;
    for (const Case& c : {Case{true, "1234"}, Case{false, ""}}) {
        whenModalOpens([&](QWidget& modal) {
            auto* box = qobject_cast<QInputDialog*>(&modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Ovrinda");
            EXPECT_EQ(box->labelText(), "Introduce tu número secreto:");
            EXPECT_EQ(box->textValue(), "");
            // The text is entered in both cases, so the empty result after Cancel shows that an
            // entered text is dropped, not that the field was empty.
            box->setTextValue("1234");
            // The box has to be ended here: whenModalOpens closes it right after, and closing a
            // dialog that is still open counts as a rejection.
            if (c.confirmed)
                box->accept();
            else
                box->reject();
        });
        EXPECT_EQ(dialogs.inputBox("Ovrinda", "Introduce tu número secreto:", ""), c.returned);
    }
}

TEST(QtDialogsTest, TheInputBoxHasAFixedSizeLikeTheOtherBoxes) {
    ui::QtDialogs dialogs;
    whenModalOpens([&](QWidget& modal) {
        // Equal minimum and maximum sizes leave no range to resize in.
        EXPECT_EQ(modal.minimumSize(), modal.maximumSize());
        EXPECT_EQ(modal.size(), modal.minimumSize());
        static_cast<QDialog&>(modal).reject();
    });
    dialogs.inputBox("Ovrinda", "Introduce tu número secreto:", "");
}

// The toolkit's own buttons in the boxes speak the system's language, as on a desktop in that
// language.
TEST(QtDialogsTest, TheInputBoxsButtonsFollowTheSystemsLanguage) {
    struct Case {
        const char* locale;
        const char* ok;
        const char* cancel;
    };
    const Case cases[] = {
        {"C", "OK", "Cancel"},
        {"es_ES", "Aceptar", "Cancelar"},
    };
    ui::QtDialogs dialogs;
    for (const Case& c : cases) {
        // Held until the end of the pass, so it outlives the box. Destroying a QTranslator removes
        // it from the application, so one case's language does not carry over to the next.
        std::unique_ptr<QTranslator> translator(
            ui::loadToolkitTranslations(QLocale(QString::fromLatin1(c.locale))));
        // Copied out of the callback because the buttons belong to the box. If the callback never
        // ran, both would stay empty and the comparisons below would fail.
        QString ok, cancel;
        whenModalOpens([&](QWidget& modal) {
            auto* buttons = modal.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ok = buttons->button(QDialogButtonBox::Ok)->text();
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            static_cast<QDialog&>(modal).reject();
        });
        dialogs.inputBox("Ovrinda", "Introduce tu número secreto:", "");
        EXPECT_EQ(ok.toStdString(), c.ok) << c.locale;
        EXPECT_EQ(cancel.toStdString(), c.cancel) << c.locale;
    }
}

// A refused start's box shows the lines of standard error without the program's name, which
// its title carries, under a button in the system's language.
TEST(QtDialogsTest, TheRefusalBoxShowsTheLinesUnderAButtonOfTheSystemsLanguage) {
    std::unique_ptr<QTranslator> translator(ui::loadToolkitTranslations(QLocale("es_ES")));
    bool shown = false;
    whenModalOpens([&](QWidget& modal) {
        shown = true;
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "ovrinda");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // Each line loses its leading "ovrinda: " and the final newline goes, so two input lines
        // become two lines joined by one newline. The <b> tags stay in the text, and the plain
        // format shows them as characters.
        EXPECT_EQ(box->text(),
                  "se rechaza la carpeta /a: <b>uno</b>\nse rechaza la carpeta /b: dos");
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), "Aceptar");
    });
    ui::showRefusalBox(
        "ovrinda: se rechaza la carpeta /a: <b>uno</b>\novrinda: se rechaza la carpeta /b: dos\n");
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace ovrinda::test
