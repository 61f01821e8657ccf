#pragma once
// A dialog described as data: numbered controls with their kinds, captions, styles and
// rectangles in dialog units, plus the menu bar. Backends build windows from it.

#include <cstdint>
#include <string>
#include <vector>

namespace dlg {

// Control numbers every dialog shares.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// A control nobody addresses (a plain caption or frame).
constexpr int NO_ID = -1;

enum class ControlKind { Static, Edit, Button, Check, Radio, Combo, List, Spin, Group, Icon };

// Style flags; combine with |.
enum Style : std::uint32_t {
    NoStyle = 0,
    DefaultButton = 1u << 0,  // the button that Enter presses
    GroupStart = 1u << 1,     // starts a radio group (and a tab group)
    Sorted = 1u << 2,         // combo or list keeps its items sorted, ignoring case
    DropList = 1u << 3,       // combo without an editable field
    Digits = 1u << 4,         // edit accepts digits only
    Center = 1u << 5,         // text centred
    Right = 1u << 6,          // text right-aligned
    ReadOnly = 1u << 7,       // edit that cannot be typed into
    Multiline = 1u << 8,      // multi-line edit with a vertical scroll bar
    Disabled = 1u << 9,       // created disabled
    Hidden = 1u << 10,        // created invisible
    Border = 1u << 11,        // static drawn sunken, as a value box
    AutoHScroll = 1u << 12,   // edit scrolls horizontally
    SetBuddyInt = 1u << 13,   // spin writes its position into its buddy edit
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  // dialog units
};

struct ControlTemplate {
    int id = NO_ID;
    ControlKind kind = ControlKind::Static;
    std::string caption;
    Rect rect;
    std::uint32_t style = NoStyle;
    int buddy = NO_ID;  // spin: the edit it steps
    int spinMin = 0, spinMax = 100;
    // An unnumbered caption that shows the hint of the numbered control `hintOwner`, so that
    // the hint area of a value takes in its caption as well.
    int hintOwner = NO_ID;
};

// A menu bar entry is either a command (command != 0), a separator (text empty,
// command 0, no items) or a drop-down with items.
struct MenuEntry {
    std::string text;
    int command = 0;
    std::vector<MenuEntry> items;
};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The program's icon, drawn by the suite (a ring with a winding and a letter).
struct IconSpec {
    char letter = '?';
    Color color{40, 90, 160};
};

struct DialogTemplate {
    int resourceId = 0;
    std::string caption;
    int width = 0, height = 0;  // dialog units
    std::vector<ControlTemplate> controls;
    std::vector<MenuEntry> menu;
    IconSpec icon;
    bool hasIcon = false;

    const ControlTemplate* find(int id) const;
};

}  // namespace dlg
