// SPDX-License-Identifier: GPL-3.0-or-later
#include "initial_state.h"

namespace ovrinda {

void writeInitialState(MainForm& f) {
    f.Label14.setVisible(false);
    // The list boxes are displays only and stay disabled for the whole run.
    for (ListBox* list : {&f.ListBox1, &f.ListBox2, &f.ListBox3})
        list->setEnabled(false);
    // The casts give the list a single element type; a mix of Edit and Button pointers would not
    // deduce one.
    for (Control* control : {static_cast<Control*>(&f.minumer1), static_cast<Control*>(&f.Button3),
                             static_cast<Control*>(&f.Button8), static_cast<Control*>(&f.muertu),
                             static_cast<Control*>(&f.heritu), static_cast<Control*>(&f.Button1)})
        control->setEnabled(false);
    f.sunumero1.setVisible(false);
    f.Button7.setVisible(false);
    // Four characters match the 4-digit mode that N4Cifras1, checked below, starts with.
    f.minumer1.setMaxLength(4);
    f.sunumero1.setMaxLength(4);
    f.muertu.setMaxLength(1);
    f.heritu.setMaxLength(1);

    f.Abandonar1.setEnabled(false);
    // Game::mode() takes the digit mode from the checked item, and Game::showMessage shows nothing
    // unless a language item is checked.
    for (MenuItem* item :
         {&f.N4Cifras1, &f.Comparacionauto, &f.Combinacionesrestantes1, &f.Espanol1})
        item->setChecked(true);
}

} // namespace ovrinda
