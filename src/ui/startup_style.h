// SPDX-License-Identifier: GPL-3.0-or-later
// The application's style as chosen (the platform's, or the user's -style or
// QT_STYLE_OVERRIDE), unchanged but for when one picture is read: the arrow of a menu bar's
// extension button, which Qt asks for when the bar is made, is read when it is first drawn.
// That read is what makes Qt load every image-format plugin at start-up; the arrow shows
// only when the menus do not fit in the bar. What it must keep true: every icon is the
// wrapped style's own, only asked later, and every other answer is the wrapped style's.
#pragma once

#include <QProxyStyle>

namespace ovrinda::ui {

class StartupStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace ovrinda::ui
