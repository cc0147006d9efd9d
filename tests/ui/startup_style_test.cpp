// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up style: the menu bar's extension arrow is the chosen style's own, in either
// reading direction and on screens of either density, only read later; every other standard
// icon comes from the chosen style as it is.
#include "qt_test_support.h"
#include "ui/startup_style.h"

#include <QImage>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace ovrinda::test {
namespace {

struct Arrow {
    const char* name;
    QStyle::StandardPixmap icon;
    Qt::LayoutDirection direction;
    qreal scale;
};

void PrintTo(const Arrow& arrow, std::ostream* out) {
    *out << arrow.name;
}

class StartupStyleTest : public ::testing::TestWithParam<Arrow> {};

QImage drawn(const QIcon& icon, qreal scale) {
    return icon.pixmap(QSize(16, 16), scale).toImage();
}

TEST_P(StartupStyleTest, GivesTheChosenStylesIcon) {
    ui::StartupStyle style;
    QStyleOption option;
    option.direction = GetParam().direction;
    const QImage expected =
        drawn(style.baseStyle()->standardIcon(GetParam().icon, &option), GetParam().scale);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(drawn(style.standardIcon(GetParam().icon, &option), GetParam().scale), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Icons, StartupStyleTest,
    ::testing::Values(
        Arrow{"horizontal_arrow", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight, 1},
        Arrow{"horizontal_arrow_right_to_left", QStyle::SP_ToolBarHorizontalExtensionButton,
              Qt::RightToLeft, 1},
        Arrow{"horizontal_arrow_at_twice_the_density", QStyle::SP_ToolBarHorizontalExtensionButton,
              Qt::LeftToRight, 2},
        Arrow{"vertical_arrow", QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight, 1},
        Arrow{"stop_icon_of_the_error_box", QStyle::SP_MessageBoxCritical, Qt::LeftToRight, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ovrinda::test
