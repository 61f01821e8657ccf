#pragma once
// Small drawn controls where the toolkit's own do not fit a dialog template.

#include <cstdint>
#include <functional>

#include <wx/timer.h>
#include <wx/window.h>

namespace dlg {

// A static text: wraps words inside its rectangle as a Windows static does and, when the
// text still does not fit (fonts differ between systems), draws it up to a fifth smaller
// rather than cut it. `sunken` frames it as a value box with the text vertically centred.
class TextLabel : public wxWindow {
public:
    TextLabel(wxWindow* parent, const wxRect& rect, std::uint32_t style, bool sunken);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    bool Enable(bool enable = true) override;

    void setText(const wxString& text);
    const wxString& text() const { return text_; }

private:
    void onPaint(wxPaintEvent& event);

    std::uint32_t style_;
    bool sunken_;
    wxString text_;
};

// Up and down arrows stacked in a narrow box, for a spin control beside its buddy.
// `step` gets +1 or -1 per press, repeated while the button is held.
class SpinArrows : public wxWindow {
public:
    SpinArrows(wxWindow* parent, const wxRect& rect, std::function<void(int)> step);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    bool Enable(bool enable = true) override;

private:
    int halfAt(const wxPoint& p) const { return p.y < GetClientSize().y / 2 ? +1 : -1; }
    void onPaint(wxPaintEvent& event);
    void onDown(wxMouseEvent& event);
    void onUp(wxMouseEvent& event);
    void onRepeat(wxTimerEvent& event);
    void release();

    std::function<void(int)> step_;
    int pressed_ = 0;  // +1 upper arrow held, -1 lower, 0 none
    wxTimer repeat_;
};

}  // namespace dlg
