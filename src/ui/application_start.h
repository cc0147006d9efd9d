// SPDX-License-Identifier: GPL-3.0-or-later
// The application object on a display, and the toolkit's own texts in the system's language.
#pragma once

#include <QApplication>
#include <QTranslator>

#include <memory>
#include <string>

namespace ovrinda::ui {

// Makes the application on the platform QT_QPA_PLATFORM (or -platform) names; when neither
// does, on X11 where an X server answers (windows keep their places there, under XWayland
// too) and on Wayland otherwise. When no platform opens, says so in one line on standard
// error and ends the program with status 1, where Qt would abort. `argc` must outlive the
// application.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

// Shows `message` (lines beginning "ovrinda: ", already on standard error) in an error box
// where a display answers, and returns when the box is closed; says nothing more where none
// answers.
void showRefusedStart(int& argc, char** argv, const std::string& message);

// The box of showRefusedStart, shown by an application that exists already.
void showRefusalBox(const std::string& message);

// The message, input and other boxes' buttons ("OK", "Cancel") in the language of `locale`,
// from Qt's own translations where they are installed; nothing changes where they are not.
// Returns the translator installed, owned by the application, or null.
QTranslator* loadToolkitTranslations(const QLocale& locale);

} // namespace ovrinda::ui
