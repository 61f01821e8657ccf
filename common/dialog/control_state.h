#pragma once
// What a control holds at run time. The dialog keeps this state for every control;
// backends only mirror it on screen and report what the user does.

#include <string>
#include <vector>

#include "dialog/dialog_template.h"

namespace dlg {

struct ControlState {
    const ControlTemplate* tmpl = nullptr;
    std::string text;                // caption, field text, or a combo's edit text
    bool enabled = true;
    bool visible = true;
    int checked = 0;                 // check box and radio button
    std::vector<std::string> items;  // combo and list
    int selected = -1;               // combo and list; -1 for none
    int pos = 0;                     // spin
    int spinMin = 0, spinMax = 100;  // spin

    ControlKind kind() const { return tmpl->kind; }
    int id() const { return tmpl->id; }
};

}  // namespace dlg
