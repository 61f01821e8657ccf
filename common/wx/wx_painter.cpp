/*
 * Turns drawing calls in dialog units into pixel drawing on a wxGraphicsContext.
 * DialogUnits::measure takes a font's average character width and height, and WxPainter uses those
 * units to map every point to pixels through at() and snap(). The colour given to setPen is kept
 * and reused as the text colour, so text drawn after a setPen call takes that colour. The
 * constructor starts with a black one-pixel pen and no brush.
 */
#include "wx/wx_painter.h"

#include <algorithm>
#include <cmath>

#include <wx/dcmemory.h>

namespace dlg {

DialogUnits DialogUnits::measure(const wxFont& font) {
    // Windows takes the width of the 52 Latin letters; the rounding is its own too.
    wxBitmap scratch(8, 8);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &w, &h);
    DialogUnits u;
    // Halving w / 26 rounds the average of the 52 letters to nearest: w = 338 gives 338 / 26 = 13,
    // then (13 + 1) / 2 = 7, where 338 / 52 is 6.5.
    u.charWidth = std::max(1, (w / 26 + 1) / 2);
    u.charHeight = std::max(1, static_cast<int>(dc.GetCharHeight()));
    return u;
}

namespace {
wxColour toColour(Color c) { return wxColour(c.r, c.g, c.b); }
}  // namespace

WxPainter::WxPainter(wxGraphicsContext& gc, const DialogUnits& units, const wxFont& font,
                     double dpiScale)
    : gc_(gc), units_(units), font_(font), dpiScale_(dpiScale > 0 ? dpiScale : 1.0) {
    gc_.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    setPen(Color{0, 0, 0}, 1.0);
    setNoBrush();
}

void WxPainter::setPen(Color color, double width) {
    penColour_ = toColour(color);
    // The width is scaled by DPI, rounded and never below one pixel: width 1 at scale 1.5 gives
    // round(1.5) = 2.
    penWidth_ = std::max(1.0, std::round(std::max(width, 0.0) * dpiScale_));
    gc_.SetPen(gc_.CreatePen(wxGraphicsPenInfo(penColour_).Width(penWidth_)));
}

void WxPainter::setBrush(Color color) { gc_.SetBrush(wxBrush(toColour(color))); }

void WxPainter::setNoBrush() { gc_.SetBrush(*wxTRANSPARENT_BRUSH); }

double WxPainter::snap(double v) const {
    // An odd-width line centred on .5 covers whole pixels: 10.3 becomes 10.5, so a one-pixel line
    // fills pixel 10 alone. Even widths round to the nearest integer.
    const bool odd = static_cast<long>(penWidth_) % 2 == 1;
    return odd ? std::floor(v) + 0.5 : std::round(v);
}

wxPoint2DDouble WxPainter::at(PointD p) const {
    return {snap(units_.fx(p.x)), snap(units_.fy(p.y))};
}

void WxPainter::line(PointD from, PointD to) {
    const wxPoint2DDouble a = at(from), b = at(to);
    gc_.StrokeLine(a.m_x, a.m_y, b.m_x, b.m_y);
}

void WxPainter::polyline(const std::vector<PointD>& points) {
    // With fewer than two points nothing is drawn.
    if (points.size() < 2) return;
    std::vector<wxPoint2DDouble> px;
    px.reserve(points.size());
    for (const PointD& p : points) px.push_back(at(p));
    gc_.StrokeLines(px.size(), px.data());
}

void WxPainter::polygon(const std::vector<PointD>& points) {
    if (points.size() < 2) return;
    wxGraphicsPath path = gc_.CreatePath();
    path.MoveToPoint(at(points.front()));
    for (size_t i = 1; i < points.size(); ++i) path.AddLineToPoint(at(points[i]));
    path.CloseSubpath();
    gc_.DrawPath(path, wxODDEVEN_RULE);
}

void WxPainter::rectangle(double x, double y, double w, double h) {
    const wxPoint2DDouble a = at({x, y}), b = at({x + w, y + h});
    // The size comes from both snapped corners, so the two edges land on the same pixel grid.
    gc_.DrawRectangle(a.m_x, a.m_y, b.m_x - a.m_x, b.m_y - a.m_y);
}

void WxPainter::ellipse(double cx, double cy, double rx, double ry) {
    const double x = units_.fx(cx - rx), y = units_.fy(cy - ry);
    // Ellipses are not snapped; only their position and size are converted.
    gc_.DrawEllipse(x, y, units_.fx(2 * rx), units_.fy(2 * ry));
}

void WxPainter::text(double x, double y, const std::string& utf8, double height) {
    // Height 8 is the dialog's own text, so the dialog font scales with it.
    wxFont f = font_;
    // Height 12 with a 9 pt dialog font gives 13.5 pt; the size never falls below 1 pt.
    f.SetFractionalPointSize(std::max(1.0, font_.GetFractionalPointSize() * height / 8.0));
    gc_.SetFont(f, penColour_);
    gc_.DrawText(wxString::FromUTF8(utf8), units_.fx(x), units_.fy(y));
}

}  // namespace dlg
