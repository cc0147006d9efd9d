// SPDX-License-Identifier: GPL-3.0-or-later
// The entry fields as a screen reader reads them, with the whole text one attribute run
// (`TextAccessible`; the stock interface made Orca read "012" for 0123); the text, caret and
// selection are the field's own. The fields are typed into by
// keys only, through their key handler, so a reader may read them but not edit them.
#pragma once

namespace ovrinda::ui {

// Installs the fields' interface; once, after the application object is made, as
// `installClientAccessible`.
void installFieldAccessible();

} // namespace ovrinda::ui
