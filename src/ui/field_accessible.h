// SPDX-License-Identifier: GPL-3.0-or-later
// The entry fields as a screen reader reads them. The stock interface reports every offset
// as a text-attribute run of its own that holds nothing, and Orca, which cuts a line at the
// runs, then leaves out the field's last character ("012" for 0123). Here the whole text is
// one run; the text, caret and selection are the field's own. The fields are typed into by
// keys only, through their key handler, so a reader may read them but not edit them.
#pragma once

namespace ovrinda::ui {

// Installs the fields' interface; once, after the application object is made, as
// `installClientAccessible`.
void installFieldAccessible();

} // namespace ovrinda::ui
