// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's own buttons in the boxes speak the system's language, as on a desktop in that
// language. Its own program: a translation once installed stays for the program's run, so the
// untranslated case comes first.
#include "qt_test_support.h"
#include "ui/application_start.h"
#include "ui/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ovrinda::test {
namespace {

TEST(ToolkitTranslationsTest, TheInputBoxsButtonsFollowTheSystemsLanguage) {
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
        ui::loadToolkitTranslations(QLocale(QString::fromLatin1(c.locale)));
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

} // namespace
} // namespace ovrinda::test
