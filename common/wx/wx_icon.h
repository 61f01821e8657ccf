#pragma once
// The program's icon: a ferrite ring with a few winding turns and the program's letter.

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include "dialog/dialog_template.h"

namespace dlg {

// The icon drawn at size x size pixels, with a transparent background.
wxBitmap programIconBitmap(const IconSpec& icon, int size);
// The icon at 16, 32 and 48 pixels, for a window's title bar and task bar.
wxIconBundle programIcons(const IconSpec& icon);

}  // namespace dlg
