// SPDX-License-Identifier: GPL-3.0-or-later
// A secondary window's widgets are made on its first showing: until then its controls keep
// what is written to them, and the widgets, once made, show exactly that.
#include "platform/errors.h"
#include "qt_test_support.h"
#include "ui/qt_windows.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace ovrinda::test {
namespace {

QLabel* widgetOf(ui::QtEstadisticas& stats, const char* name) {
    return ui::namedChild<QLabel>(&stats.window(), name);
}

TEST(DeferredWindow, WhatIsWrittenBeforeTheFirstShowingIsWhatItsWidgetsShow) {
    QWidget owner;
    ui::QtEstadisticas stats(&owner);
    int showings = 0;
    stats.Estadisticas.setShowHandler([&] { ++showings; });
    stats.Estadisticas.setCaption("Estadísticas");
    stats.Label1.setCaption("caf\xe9"); // an 8-bit line of a file
    stats.Label3.setEnabled(false);
    stats.Label4.setVisible(false);
    // Read back as written, and nothing is made for it.
    EXPECT_FALSE(stats.Label3.enabled());
    EXPECT_FALSE(stats.Label4.visible());
    EXPECT_TRUE(stats.Label5.enabled() && stats.Label5.visible());
    EXPECT_FALSE(stats.Label5.hasFocus());
    EXPECT_FALSE(stats.made());

    // The first showing makes the widgets, then runs the show handler.
    whenModalOpens([&](QWidget& modal) {
        EXPECT_EQ(&modal, &stats.window());
        EXPECT_EQ(showings, 1);
    });
    stats.Estadisticas.showModal();
    ASSERT_TRUE(stats.made());
    EXPECT_EQ(stats.window().windowTitle(), "Estadísticas");
    EXPECT_EQ(widgetOf(stats, "Label1")->text(), "café");
    EXPECT_EQ(stats.Label1.caption(), "caf\xc3\xa9"); // as shown
    EXPECT_FALSE(widgetOf(stats, "Label3")->isEnabled());
    EXPECT_TRUE(widgetOf(stats, "Label4")->isHidden());
    EXPECT_FALSE(widgetOf(stats, "Label5")->isHidden());

    // From then on the widgets are written at once.
    stats.Label1.setCaption("Jugadas");
    stats.Label3.setEnabled(true);
    EXPECT_EQ(widgetOf(stats, "Label1")->text(), "Jugadas");
    EXPECT_TRUE(widgetOf(stats, "Label3")->isEnabled());
    whenModalOpens([](QWidget&) {});
    stats.Estadisticas.showModal();
    EXPECT_EQ(showings, 2);
}

// What cannot be kept without the widgets (a caption read back as shown, a picture, the
// focus, news for a reader) makes them first.
TEST(DeferredWindow, WhatNeedsTheWidgetsMakesThem) {
    QWidget owner;
    const std::function<void(ui::QtAcerca&)> uses[] = {
        [](ui::QtAcerca& about) { about.Label2.caption(); },
        [](ui::QtAcerca& about) { about.Acerca.caption(); },
        [](ui::QtAcerca& about) { about.Label2.setFocus(); },
        [](ui::QtAcerca& about) { about.Acerca.announce("Ovrinda"); },
        [](ui::QtAcerca& about) {
            EXPECT_THROW(about.Image2.loadFromFile("no such picture.bmp"), PictureError);
        },
    };
    for (const auto& use : uses) {
        ui::QtAcerca about(&owner);
        about.Label2.setCaption("Ovrinda");
        use(about);
        ASSERT_TRUE(about.made());
        EXPECT_EQ(ui::namedChild<QLabel>(&about.window(), "Label2")->text(), "Ovrinda");
    }
}

} // namespace
} // namespace ovrinda::test
