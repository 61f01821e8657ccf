#pragma once
// The plain controls a template is mostly made of, appended one at a time: a caption, an
// input field and a value box (the sunken, right-aligned static a result is shown in).

#include <cstdint>
#include <vector>

#include "dialog/dialog_template.h"

namespace dlg {

inline void addLabel(std::vector<ControlTemplate>& c, int x, int y, int w, const char* text, int id = NO_ID,
                     std::uint32_t style = NoStyle) {
    c.push_back({id, ControlKind::Static, text, {x, y, w, 9}, style});
}

inline void addEdit(std::vector<ControlTemplate>& c, int id, int x, int y, int w, std::uint32_t style = Right) {
    c.push_back({id, ControlKind::Edit, "", {x, y, w, 12}, style});
}

inline void addValueBox(std::vector<ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Static, "", {x, y, w, 11}, Right | Border});
}

}  // namespace dlg
