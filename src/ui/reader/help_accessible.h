// SPDX-License-Identifier: GPL-3.0-or-later
// The help window as a screen reader reads it: a document, whose text, caret and selection
// are the browser's own, read line by line as the window lays it out. A picture, which the
// document holds as one object character, is read as its alternative text; the text is one
// run of no attributes, so a reader cuts no line short.
#pragma once

namespace ovrinda::ui {

// Installs the help's interface; once, after the application object is made, as
// `installClientAccessible`.
void installHelpAccessible();

} // namespace ovrinda::ui
