#include "wx/wx_icon.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace dlg {

namespace {

wxColour shade(Color c, double factor) {
    auto f = [factor](int v) {
        return static_cast<unsigned char>(std::clamp(v * factor, 0.0, 255.0));
    };
    return wxColour(f(c.r), f(c.g), f(c.b));
}

void drawIcon(wxGraphicsContext& gc, const IconSpec& icon, int size) {
    const double s = size;
    const double c = s / 2.0;
    const double outer = s * 0.48, inner = s * 0.30;
    const double thin = std::max(1.0, s / 32.0);

    // The core: an annulus in the program's colour with a darker rim, its hole lit so
    // that the letter reads on a dark title bar too.
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(255, 255, 255, 235)));
    gc.DrawEllipse(c - inner, c - inner, 2 * inner, 2 * inner);
    wxGraphicsPath ring = gc.CreatePath();
    ring.AddCircle(c, c, outer - thin / 2);
    ring.AddCircle(c, c, inner);
    gc.SetBrush(wxBrush(shade(icon.color, 1.0)));
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(shade(icon.color, 0.6)).Width(thin)));
    gc.DrawPath(ring, wxODDEVEN_RULE);

    // The winding: copper turns across the ring, over its lower half.
    const int turns = size < 24 ? 3 : 5;
    const wxColour copper(214, 128, 40);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(copper).Width(std::max(1.5, s / 14.0))
                               .Cap(wxCAP_BUTT)));
    const double pi = std::acos(-1.0);
    for (int i = 0; i < turns; ++i) {
        const double a = pi * (0.25 + 0.5 * i / (turns - 1));  // 45°..135°, below the centre
        const double ca = std::cos(a), sa = std::sin(a);
        const double r0 = inner - s * 0.02, r1 = outer + s * 0.01;
        gc.StrokeLine(c + r0 * ca, c + r0 * sa, c + r1 * ca, c + r1 * sa);
    }

    // The letter, dark and bold, centred in the hole by its capital height.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    const double em = s * 0.6;
    font.SetPixelSize(wxSize(0, static_cast<int>(std::lround(em))));
    gc.SetFont(font, wxColour(15, 15, 15));
    const wxString letter(wxUniChar(static_cast<unsigned char>(icon.letter)));
    double w = 0, h = 0, descent = 0, leading = 0;
    gc.GetTextExtent(letter, &w, &h, &descent, &leading);
    // Capitals fill about 0.7 of the ascent, which also holds the accent room above them.
    const double ascent = h - descent;
    const double cap = ascent * 0.7;
    gc.DrawText(letter, c - w / 2.0, c + cap / 2.0 - ascent);
}

}  // namespace

wxBitmap programIconBitmap(const IconSpec& icon, int size) {
    wxImage image(size, size);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), size * size, static_cast<unsigned char>(0));
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) drawIcon(*gc, icon, size);
    }  // the context writes its pixels back into the image here
    return wxBitmap(image);
}

wxIconBundle programIcons(const IconSpec& icon) {
    wxIconBundle bundle;
    for (int size : {16, 32, 48}) {
        wxIcon image;
        image.CopyFromBitmap(programIconBitmap(icon, size));
        bundle.AddIcon(image);
    }
    return bundle;
}

}  // namespace dlg
