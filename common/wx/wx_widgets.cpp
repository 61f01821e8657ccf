/*
 * Owner-drawn controls that stand in for native ones. TextLabel wraps its text by words and
 * shrinks the font in steps until the lines fit. SpinArrows paints two stacked buttons and calls
 * its step callback on a press, then again from a one-shot timer while the button stays down. Both
 * call prepareBackground before Create and paint through BackgroundDC, so their background is
 * either the GTK theme seen through them or the parent's colour.
 */
#include "wx/wx_widgets.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "dialog/dialog_template.h"

namespace dlg {

namespace {

// Greedy word wrap of each paragraph; a word wider than the line keeps a line of its own.
std::vector<wxString> wrapLines(wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> lines;
    // The '\0' escape character means no escape; an empty paragraph still yields one empty line,
    // so blank lines are kept.
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            const wxString candidate = line.empty() ? word : line + ' ' + word;
            // The first word of a line is always taken, so a word wider than the line ends up
            // alone on its line.
            if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// On GTK 3 a child is drawn over its parent's surface, so a control that paints no
// background lets the themed one show (no single colour matches it). Elsewhere the
// parent's colour is painted, which is what a Windows dialog shows.
#ifdef __WXGTK3__
constexpr bool kSeeThrough = true;
#else
constexpr bool kSeeThrough = false;
#endif

// Called before Create; wxAutoBufferedPaintDC needs the paint background style.
void prepareBackground(wxWindow* w, wxWindow* /*parent*/) {
    w->SetBackgroundStyle(kSeeThrough ? wxBG_STYLE_SYSTEM : wxBG_STYLE_PAINT);
}

// A paint context that has already laid the background.
class BackgroundDC {
public:
    explicit BackgroundDC(wxWindow* w) {
        if (kSeeThrough) {
            plain_.emplace(w);
        } else {
            buffered_.emplace(w);
            // The parent's colour is used, not the control's own.
            buffered_->SetBackground(wxBrush(w->GetParent()->GetBackgroundColour()));
            buffered_->Clear();
        }
    }
    // Exactly one of the two is engaged, chosen by kSeeThrough in the constructor.
    wxDC& dc() { return plain_ ? static_cast<wxDC&>(*plain_) : static_cast<wxDC&>(*buffered_); }

private:
    std::optional<wxPaintDC> plain_;
    std::optional<wxAutoBufferedPaintDC> buffered_;
};

}  // namespace

// ---- TextLabel --------------------------------------------------------------------------------

TextLabel::TextLabel(wxWindow* parent, const wxRect& rect, std::uint32_t style, bool sunken)
    : style_(style), sunken_(sunken) {
    prepareBackground(this, parent);
    Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
           (sunken ? wxBORDER_SUNKEN : wxBORDER_NONE) | wxFULL_REPAINT_ON_RESIZE);
    Bind(wxEVT_PAINT, &TextLabel::onPaint, this);
}

bool TextLabel::Enable(bool enable) {
    const bool changed = wxWindow::Enable(enable);
    // Repaints because the text colour follows the enabled state.
    Refresh();
    return changed;
}

void TextLabel::setText(const wxString& text) {
    // Unchanged text skips the repaint.
    if (text == text_) return;
    text_ = text;
    Refresh();
}

void TextLabel::onPaint(wxPaintEvent&) {
    BackgroundDC background(this);
    wxDC& dc = background.dc();

    wxRect area = GetClientRect();
    if (sunken_) area.Deflate(3, 0);
    const wxString text = wxControl::RemoveMnemonics(text_);
    wxString drawn = text;
    drawn.Replace("\r\n", "\n");

    wxFont font = GetFont();
    const double full = font.GetFractionalPointSize();
    std::vector<wxString> lines;
    // Tries the scales 1.0, 0.95, 0.90, 0.85 and 0.80; the 0.80 try always ends the loop, and its
    // lines are kept even if they still overflow.
    for (double scale = 1.0;; scale -= 0.05) {
        font.SetFractionalPointSize(full * scale);
        dc.SetFont(font);
        lines = wrapLines(dc, drawn, area.width);
        // The height limit is at least one line, so a single line passes even in a label shorter
        // than the font.
        bool fits = static_cast<int>(lines.size()) * dc.GetCharHeight() <= std::max(area.height, dc.GetCharHeight());
        for (const wxString& line : lines) fits = fits && dc.GetTextExtent(line).x <= area.width;
        if (fits || scale < 0.81) break;
    }

    dc.SetTextForeground(wxSystemSettings::GetColour(IsThisEnabled() ? wxSYS_COLOUR_WINDOWTEXT
                                                                    : wxSYS_COLOUR_GRAYTEXT));
    dc.SetClippingRegion(area);
    const int lineHeight = dc.GetCharHeight();
    const int block = lineHeight * static_cast<int>(lines.size());
    int y = area.y;
    // Only sunken labels are centred vertically: an area 20 high holding one 13-pixel line starts
    // at y + 3.
    if (sunken_) y += std::max(0, (area.height - block) / 2);
    for (const wxString& line : lines) {
        const int w = dc.GetTextExtent(line).x;
        int x = area.x;
        // A line wider than the area gets a negative offset; the clipping region hides what spills
        // over.
        if (style_ & dlg::Center) x += (area.width - w) / 2;
        else if (style_ & dlg::Right) x += area.width - w;
        dc.DrawText(line, x, y);
        y += lineHeight;
    }
}

// ---- SpinArrows -------------------------------------------------------------------------------

SpinArrows::SpinArrows(wxWindow* parent, const wxRect& rect, std::function<void(int)> step)
    : step_(std::move(step)), repeat_(this) {
    prepareBackground(this, parent);
    Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
           wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    Bind(wxEVT_PAINT, &SpinArrows::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, &SpinArrows::onDown, this);
    Bind(wxEVT_LEFT_DCLICK, &SpinArrows::onDown, this);
    Bind(wxEVT_LEFT_UP, &SpinArrows::onUp, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
        // Leaving the control ends the press and stops the repeat.
        release();
        e.Skip();
    });
    Bind(wxEVT_TIMER, &SpinArrows::onRepeat, this);
}

bool SpinArrows::Enable(bool enable) {
    // Disabling ends any press first, so the timer cannot step a disabled control.
    if (!enable) release();
    const bool changed = wxWindow::Enable(enable);
    Refresh();
    return changed;
}

void SpinArrows::onPaint(wxPaintEvent&) {
    BackgroundDC background(this);
    wxDC& dc = background.dc();
    const wxSize size = GetClientSize();
    // With an odd height the lower button gets the extra pixel.
    const int half = size.y / 2;
    const bool enabled = IsThisEnabled();
    const wxColour arrow = wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_BTNTEXT
                                                               : wxSYS_COLOUR_GRAYTEXT);
    for (int dir : {+1, -1}) {
        const wxRect r = dir > 0 ? wxRect(0, 0, size.x, half) : wxRect(0, half, size.x, size.y - half);
        int flags = 0;
        if (!enabled) flags |= wxCONTROL_DISABLED;
        if (pressed_ == dir) flags |= wxCONTROL_PRESSED;
        wxRendererNative::Get().DrawPushButton(this, dc, r, flags);
        // A small filled triangle, pointing up or down.
        const int w = std::max(3, std::min(r.width - 6, r.height - 4) | 1);
        const int h = (w + 1) / 2;
        const int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        wxPoint tri[3];
        if (dir > 0) {
            tri[0] = wxPoint(cx - w / 2, cy + h / 2);
            tri[1] = wxPoint(cx + w / 2, cy + h / 2);
            tri[2] = wxPoint(cx, cy - (h - h / 2));
        } else {
            tri[0] = wxPoint(cx - w / 2, cy - h / 2);
            tri[1] = wxPoint(cx + w / 2, cy - h / 2);
            tri[2] = wxPoint(cx, cy + (h - h / 2));
        }
        dc.SetPen(wxPen(arrow));
        dc.SetBrush(wxBrush(arrow));
        dc.DrawPolygon(3, tri);
    }
}

void SpinArrows::onDown(wxMouseEvent& event) {
    if (!IsThisEnabled()) return;
    pressed_ = halfAt(event.GetPosition());
    Refresh();
    Update();
    // The first repeat waits 400 ms; later ones come every 60 ms from onRepeat.
    repeat_.StartOnce(400);
    // Last: the step may open a message box, and then this press is over.
    step_(pressed_);
}

void SpinArrows::onUp(wxMouseEvent&) { release(); }

void SpinArrows::onRepeat(wxTimerEvent&) {
    const wxPoint mouse = ScreenToClient(wxGetMousePosition());
    // The repeat stops once the button is up, the pointer has left the control, or it sits over
    // the other half.
    if (pressed_ == 0 || !wxGetMouseState().LeftIsDown() || !GetClientRect().Contains(mouse) ||
        halfAt(mouse) != pressed_) {
        release();
        return;
    }
    repeat_.StartOnce(60);
    step_(pressed_);
}

void SpinArrows::release() {
    // The timer stops even when nothing is pressed; pressed_ 0 means no half is down.
    repeat_.Stop();
    if (pressed_ == 0) return;
    pressed_ = 0;
    Refresh();
}

}  // namespace dlg
