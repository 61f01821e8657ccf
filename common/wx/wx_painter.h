#pragma once
// Dialog units and the wx side of the drawing interface (dlg::Painter).

#include <wx/font.h>
#include <wx/graphics.h>

#include "dialog/painter.h"

namespace dlg {

// Dialog units of one font, converted to pixels the way Windows converts them: a
// horizontal unit is a quarter of the average character width, a vertical unit an eighth
// of the character height.
struct DialogUnits {
    int charWidth = 6;    // average width of a character, pixels
    int charHeight = 13;  // height of a character cell, pixels

    int x(int du) const { return (du * charWidth + 2) / 4; }
    int y(int du) const { return (du * charHeight + 4) / 8; }
    double fx(double du) const { return du * charWidth / 4.0; }
    double fy(double du) const { return du * charHeight / 8.0; }

    static DialogUnits measure(const wxFont& font);
};

// Paints on a graphics context (anti-aliased). Coordinates and text heights are dialog
// units; pen widths are pixels at normal DPI (1 is a thin line), as a Windows pen is.
// Text is drawn in the pen colour, with the dialog's font scaled to the asked height.
class WxPainter : public Painter {
public:
    WxPainter(wxGraphicsContext& gc, const DialogUnits& units, const wxFont& font,
              double dpiScale = 1.0);

    void setPen(Color color, double width = 1.0) override;
    void setBrush(Color color) override;
    void setNoBrush() override;
    void line(PointD from, PointD to) override;
    void polyline(const std::vector<PointD>& points) override;
    void polygon(const std::vector<PointD>& points) override;
    void rectangle(double x, double y, double w, double h) override;
    void ellipse(double cx, double cy, double rx, double ry) override;
    void text(double x, double y, const std::string& utf8, double height = 8.0) override;

private:
    // Pixel coordinates; lines of an odd pixel width are put on pixel centres so that
    // they stay crisp.
    wxPoint2DDouble at(PointD p) const;
    double snap(double v) const;

    wxGraphicsContext& gc_;
    DialogUnits units_;
    wxFont font_;
    double dpiScale_;
    wxColour penColour_{0, 0, 0};
    double penWidth_ = 1.0;  // pixels
};

}  // namespace dlg
