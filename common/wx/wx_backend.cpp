#include "wx/wx_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#ifdef __WXMSW__
// <windows.h> names the standard control numbers as macros; the dialog layer has them as
// constants of its own (with the same values).
#undef IDOK
#undef IDCANCEL
#undef IDYES
#undef IDNO
#endif

#include "dialog/dialog.h"
#include "headless/script_runner.h"
#include "wx/wx_icon.h"
#include "wx/wx_native.h"
#include "wx/wx_painter.h"
#include "wx/wx_widgets.h"

namespace dlg {

namespace {

wxString wxText(const std::string& utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }

std::string utf8Text(const wxString& text) {
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

// Multi-line edits of the programs speak Windows line ends; the widgets want '\n'.
wxString widgetText(const std::string& utf8) {
    wxString text = wxText(utf8);
    text.Replace("\r\n", "\n");
    return text;
}

bool has(const ControlTemplate& c, std::uint32_t style) { return (c.style & style) != 0; }

// Blocks user reports while the backend itself changes widgets: some toolkits raise
// events for programmatic changes, and the dialog must hear only the person.
class Mute {
public:
    explicit Mute(int& counter) : counter_(counter) { ++counter_; }
    ~Mute() { --counter_; }
    Mute(const Mute&) = delete;
    Mute& operator=(const Mute&) = delete;

private:
    int& counter_;
};

class CallbackTimer : public wxTimer {
public:
    explicit CallbackTimer(std::function<void()> fire) : fire_(std::move(fire)) {}
    void Notify() override {
        fired = true;
        notifying = true;
        fire_();
        notifying = false;
    }
    bool fired = false;
    bool notifying = false;  // may be deep in a dialog that its action opened

private:
    std::function<void()> fire_;
};

constexpr int kFirstMenuId = 20000;  // clear of wx's stock ids and 16 bits wide for Windows

}  // namespace

// ============================================================================================
// The window of one open dialog: a panel holding the controls, inside a frame (the main
// dialog) or a wx dialog (anything opened from it). It is the dialog's WindowPeer.

class DialogPanel final : public wxPanel, public WindowPeer {
public:
    DialogPanel(wxTopLevelWindow* top, Dialog& dialog, const DialogUnits& units,
                const wxFont& font, bool isFrame, bool scripted);
    ~DialogPanel() override;

    // Shows the window and runs it until the dialog ends; returns the dialog's result.
    int run();

    wxTopLevelWindow* top() const { return top_; }
    // The main window shows before anything is shown over it: a message box of the first
    // calculation appears over the window it speaks of, never on an empty desktop.
    void showFrameEarly();
    // Brings the widgets up to the dialog's state. Changes are collected and mirrored
    // once, after the handler that made them: a list filled item by item is set once.
    void flush();

    Dialog* dialog() const { return dialog_; }
    // The start-up ended the dialog before its window ran.
    bool ranLoop() const { return ranLoop_; }
    // Running modally and activated (or shown long enough for an activation to have come):
    // a script's next action may reach it.
    bool ready() const;

    // ---- A script's actions, done to the widgets as a person would do them ----------------
    // Each returns false when the control cannot take the action.
    bool scriptClick(int id);
    bool scriptType(int id, const std::string& text);
    bool scriptSelect(int id, int index);
    bool scriptSpin(int id, int delta);
    bool scriptMenu(int command);
    bool scriptDoubleClick(int id);
    void scriptTimers();
    // Widgets that do not show what the dialog holds, one line each.
    std::vector<std::string> differences() const;

    // WindowPeer
    void controlChanged(int id) override;
    void hintChanged(int id) override;
    void captionChanged() override;
    void setFocus(int id) override;
    void invalidate() override;
    void setTimer(int timerId, int milliseconds) override;
    void killTimer(int timerId) override;
    void endModal(int result) override;

private:
    struct Control {
        const ControlTemplate* tmpl = nullptr;
        wxWindow* window = nullptr;
        int radioGroup = -1;
        std::function<void(int)> spinStep;  // a spin button's step up (+1) or down (-1)
    };
    struct RadioGroup {
        std::vector<int> ids;
        wxRadioButton* none = nullptr;  // hidden member that holds the check when no one does
    };

    void build();
    void createControl(const ControlTemplate& c, bool radioGroupStart);
    void buildMenu();
    wxMenu* buildDropDown(const std::vector<MenuEntry>& items);
    void mirror(int id);
    void mirrorRadioGroup(int group);
    void applyHint(int id);
    void applyFocus();
    wxRect pixels(const Rect& r) const;

    // Reports of what the person did; each call ends the loop when the dialog has ended.
    bool live() const { return dialog_ != nullptr && muted_ == 0 && !finished_; }
    void afterUser();
    void click(int id);
    void edited(int id);
    void flushTyping();
    void select(int id, int index);
    void pressDefault();

    void onCharHook(wxKeyEvent& event);
    void onClose(wxCloseEvent& event);
    void onActivate(wxActivateEvent& event);
    void onMenu(wxCommandEvent& event);
    void onPaint(wxPaintEvent& event);
    void finish();

    wxTopLevelWindow* top_;
    Dialog* dialog_;
    DialogUnits units_;
    bool isFrame_;
    bool scripted_;  // a script drives the window: its timers fire on the script's word
    int muted_ = 0;
    bool finished_ = false;
    bool ranLoop_ = false;
    wxLongLong shownAt_ = 0;
    wxGUIEventLoop* loop_ = nullptr;

    std::map<int, Control> controls_;
    std::multimap<int, wxWindow*> hintSharers_;  // captions showing a numbered control's hint
    std::vector<RadioGroup> radioGroups_;
    int defaultButton_ = NO_ID;
    std::map<int, std::unique_ptr<CallbackTimer>> timers_;
    std::map<int, int> menuCommands_;  // wx id -> command
    std::set<int> typing_;             // fields edited since their text was last reported
    bool active_ = false;
    bool dropDown_ = false;  // a combo's list was open since the window was last active
    std::set<int> dirty_;    // controls changed since the last flush
    bool flushScheduled_ = false;
    std::set<int> listFocusGrabs_;  // lists taking the focus: their selection events are the toolkit's
};

DialogPanel::DialogPanel(wxTopLevelWindow* top, Dialog& dialog, const DialogUnits& units,
                         const wxFont& font, bool isFrame, bool scripted)
    : wxPanel(top, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      top_(top),
      dialog_(&dialog),
      units_(units),
      isFrame_(isFrame),
      scripted_(scripted) {
    SetFont(font);  // inherited by every control created below
    const DialogTemplate& t = dialog.dialogTemplate();
    const wxSize client(units_.x(t.width), units_.y(t.height));

    top_->SetTitle(wxText(dialog.caption()));
    if (t.hasIcon) top_->SetIcons(programIcons(t.icon));
    if (isFrame_) buildMenu();
    build();

    top_->SetClientSize(client);
    SetSize(top_->GetClientSize());
    // Fixed size, like the dialog it stands for.
    top_->SetMinClientSize(client);
    top_->SetMaxClientSize(client);

    top_->Bind(wxEVT_CHAR_HOOK, &DialogPanel::onCharHook, this);
    top_->Bind(wxEVT_CLOSE_WINDOW, &DialogPanel::onClose, this);
    top_->Bind(wxEVT_ACTIVATE, &DialogPanel::onActivate, this);
    top_->Bind(wxEVT_MENU, &DialogPanel::onMenu, this);
    Bind(wxEVT_PAINT, &DialogPanel::onPaint, this);
}

DialogPanel::~DialogPanel() {
    // The children go first, while this object is still whole: their handlers check it.
    dialog_ = nullptr;
    timers_.clear();
    DestroyChildren();
}

wxRect DialogPanel::pixels(const Rect& r) const {
    return wxRect(units_.x(r.x), units_.y(r.y), units_.x(r.w), units_.y(r.h));
}

// ---- Building ---------------------------------------------------------------------------------

void DialogPanel::build() {
    const DialogTemplate& t = dialog_->dialogTemplate();
    // Group boxes first, so that they lie under the controls they frame and stay out of
    // the way of the tab order.
    for (const ControlTemplate& c : t.controls)
        if (c.kind == ControlKind::Group) createControl(c, false);

    // Radio groups as the dialog counts them: from a GroupStart radio, or one after a
    // control that is no radio, up to the next such start, in template order.
    const auto& all = t.controls;
    for (size_t i = 0; i < all.size(); ++i) {
        const ControlTemplate& c = all[i];
        if (c.kind == ControlKind::Group) continue;
        const bool radio = c.kind == ControlKind::Radio;
        const bool startsGroup =
            radio && (has(c, GroupStart) || i == 0 || all[i - 1].kind != ControlKind::Radio);
        if (startsGroup) radioGroups_.emplace_back();
        createControl(c, startsGroup);

#ifdef __WXGTK__
        // After the last radio button of a group, its hidden "none" member: GTK cannot
        // clear a radio group otherwise.
        const bool lastOfGroup = radio && (i + 1 == all.size() ||
                                           all[i + 1].kind != ControlKind::Radio ||
                                           has(all[i + 1], GroupStart));
        if (lastOfGroup) {
            auto* none = new wxRadioButton(this, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(1, 1));
            none->Hide();
            radioGroups_.back().none = none;
        }
#endif
    }

    for (int id : dialog_->controlOrder()) mirror(id);
    for (const auto& [id, text] : dialog_->hints()) applyHint(id);
}

void DialogPanel::createControl(const ControlTemplate& c, bool radioGroupStart) {
    const wxRect r = pixels(c.rect);
    const wxString caption = wxText(c.caption);
    const int id = c.id;
    wxWindow* window = nullptr;
    std::function<void(int)> spinStep;

    switch (c.kind) {
    case ControlKind::Static: {
        auto* label = new TextLabel(this, r, c.style, has(c, Border));
        label->setText(caption);
        window = label;
        break;
    }

    case ControlKind::Edit: {
        long style = 0;
        if (has(c, ReadOnly)) style |= wxTE_READONLY;
        if (has(c, dlg::Center)) style |= wxTE_CENTRE;
        else if (has(c, dlg::Right)) style |= wxTE_RIGHT;
        if (has(c, Multiline)) {
            style |= wxTE_MULTILINE | wxVSCROLL;
            style |= has(c, AutoHScroll) ? (wxHSCROLL | wxTE_DONTWRAP) : wxTE_WORDWRAP;
        }
        auto* edit = new wxTextCtrl(this, wxID_ANY, wxString(), r.GetPosition(), r.GetSize(),
                                    style);
        edit->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { edited(id); });
        if (has(c, Digits)) {
            // Checked at key-down as well: on GTK the input method would already have
            // removed a selection before a refused character arrives.
            // A key-down knows its key, not yet the character: a shifted digit key
            // gives none.
            auto refuse = [](wxKeyEvent& e, bool keyDown) {
                const int ch = e.GetUnicodeKey();
                const bool printable = ch != WXK_NONE && ch >= 32 && ch != WXK_DELETE;
                const bool digit = ch >= '0' && ch <= '9' && !(keyDown && e.ShiftDown());
                if (printable && !digit && !e.ControlDown() && !e.AltDown()) {
                    wxBell();
                    return true;
                }
                return false;
            };
            edit->Bind(wxEVT_KEY_DOWN, [refuse](wxKeyEvent& e) {
                if (!refuse(e, true)) e.Skip();
            });
            edit->Bind(wxEVT_CHAR, [refuse](wxKeyEvent& e) {
                if (!refuse(e, false)) e.Skip();
            });
        }
        window = edit;
        break;
    }

    case ControlKind::Button: {
        auto* button = new wxButton(this, wxID_ANY, caption, r.GetPosition(), r.GetSize());
        if (has(c, DefaultButton)) {
            button->SetDefault();
            defaultButton_ = id;
        }
        button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { click(id); });
        window = button;
        break;
    }

    case ControlKind::Check: {
        auto* check = new wxCheckBox(this, wxID_ANY, caption, r.GetPosition(), r.GetSize(),
                                     wxCHK_3STATE);
        check->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { click(id); });
        window = check;
        break;
    }

    case ControlKind::Radio: {
        auto* radio = new wxRadioButton(this, wxID_ANY, caption, r.GetPosition(), r.GetSize(),
                                        radioGroupStart ? wxRB_GROUP : 0);
        radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { click(id); });
        window = radio;
        break;
    }

    case ControlKind::Combo: {
        // The template's height includes the dropped list; the closed box is one line
        // high (GTK underrates the natural height of a drop list).
        const int height = std::min(r.height, std::max(units_.y(12), units_.charHeight + 8));
        if (has(c, DropList)) {
            auto* choice = new wxChoice(this, wxID_ANY, r.GetPosition(), wxSize(r.width, height));
            choice->Bind(wxEVT_CHOICE,
                         [this, id](wxCommandEvent& e) { select(id, e.GetSelection()); });
            native::watchDropDown(choice, [this] { dropDown_ = true; });
            window = choice;
        } else {
            auto* combo = new wxComboBox(this, wxID_ANY, wxString(), r.GetPosition(),
                                         wxSize(r.width, height), 0, nullptr, wxCB_DROPDOWN);
            combo->Bind(wxEVT_COMBOBOX,
                        [this, id](wxCommandEvent& e) { select(id, e.GetSelection()); });
            combo->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { edited(id); });
            native::singleTabStop(combo);
            combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& e) {
                e.Skip();
                dropDown_ = true;
            });
            window = combo;
        }
        break;
    }

    case ControlKind::List: {
        auto* list = new wxListBox(this, wxID_ANY, r.GetPosition(), r.GetSize(), 0, nullptr,
                                   wxLB_SINGLE);
        list->Bind(wxEVT_LISTBOX, [this, id](wxCommandEvent& e) {
            if (listFocusGrabs_.count(id) == 0) select(id, e.GetSelection());
        });
        // A list that takes the focus keeps the dialog's selection (none, often): only a click
        // or a key chooses an entry.
        native::watchListFocus(list, [this, id](bool grabbing) {
            if (grabbing) {
                listFocusGrabs_.insert(id);
                return;
            }
            listFocusGrabs_.erase(id);
            mirror(id);
        });
        list->Bind(wxEVT_LISTBOX_DCLICK, [this, id](wxCommandEvent&) {
            flushTyping();
            if (!live()) return;
            dialog_->userDoubleClick(id);
            afterUser();
        });
        window = list;
        break;
    }

    case ControlKind::Spin: {
        // Beside its buddy unless the template places it.
        wxRect place = r;
        auto buddy = controls_.find(c.buddy);
        if ((c.rect.w == 0 || c.rect.h == 0) && buddy != controls_.end()) {
            const wxRect b = buddy->second.window->GetRect();
            place = wxRect(b.GetRight() + 1, b.y, std::max(units_.x(10), 12), b.height);
        }
        auto step = [this, id](int delta) {
            flushTyping();
            if (!live()) return;
            dialog_->userSpin(id, delta);
            afterUser();
        };
#ifdef __WXMSW__
        auto* spin = new wxSpinButton(this, wxID_ANY, place.GetPosition(), place.GetSize(),
                                      wxSP_VERTICAL | wxSP_ARROW_KEYS);
        // The dialog keeps the position and its limits; the widget only tells the
        // direction, so it stays in the middle of its range and every press is vetoed.
        spin->SetRange(-100, 100);
        spin->SetValue(0);
        spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { e.Veto(); step(+1); });
        spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { e.Veto(); step(-1); });
#else
        // GTK's spin button puts its arrows side by side at full button size, which no
        // buddy height holds; these are drawn stacked, as on Windows.
        auto* spin = new SpinArrows(this, place, step);
#endif
        // Up and Down in the buddy step as well.
        if (buddy != controls_.end() && buddy->second.tmpl->kind == ControlKind::Edit &&
            !has(*buddy->second.tmpl, Multiline)) {
            buddy->second.window->Bind(wxEVT_KEY_DOWN, [this, id](wxKeyEvent& e) {
                const int key = e.GetKeyCode();
                if ((key == WXK_UP || key == WXK_DOWN) && !e.HasAnyModifiers() && live() &&
                    dialog_->control(id).enabled && dialog_->control(id).visible) {
                    flushTyping();
                    if (!live()) return;
                    dialog_->userSpin(id, key == WXK_UP ? +1 : -1);
                    afterUser();
                    return;
                }
                e.Skip();
            });
        }
        window = spin;
        spinStep = step;
        break;
    }

    case ControlKind::Group:
        window = new wxStaticBox(this, wxID_ANY, caption, r.GetPosition(), r.GetSize());
        break;

    case ControlKind::Icon: {
        const IconSpec icon = dialog_->dialogTemplate().icon;
        window = new wxStaticBitmap(this, wxID_ANY, programIconBitmap(icon, 32), r.GetPosition(),
                                    wxSize(32, 32));
        break;
    }
    }

    if (has(c, Disabled)) window->Disable();
    if (has(c, Hidden)) window->Hide();
    if (id == NO_ID && c.hintOwner != NO_ID) hintSharers_.emplace(c.hintOwner, window);
    if (id != NO_ID && dialog_->hasControl(id)) {
        Control& entry = controls_[id];
        entry.tmpl = &c;
        entry.window = window;
        entry.spinStep = std::move(spinStep);
        if (c.kind == ControlKind::Radio) {
            entry.radioGroup = static_cast<int>(radioGroups_.size()) - 1;
            radioGroups_.back().ids.push_back(id);
        }
    }
}

wxMenu* DialogPanel::buildDropDown(const std::vector<MenuEntry>& items) {
    auto* menu = new wxMenu;
    for (const MenuEntry& e : items) {
        if (!e.items.empty()) {
            menu->AppendSubMenu(buildDropDown(e.items), wxText(e.text));
        } else if (e.command == 0) {
            menu->AppendSeparator();
        } else {
            const int wxId = kFirstMenuId + static_cast<int>(menuCommands_.size());
            menuCommands_[wxId] = e.command;
            menu->Append(wxId, wxText(e.text));
        }
    }
    return menu;
}

void DialogPanel::buildMenu() {
    const std::vector<MenuEntry>& entries = dialog_->dialogTemplate().menu;
    if (entries.empty()) return;
    auto* frame = static_cast<native::CommandFrame*>(top_);
    auto* bar = new wxMenuBar;
    std::vector<native::CommandFrame::BarCommand> commands;
    size_t position = 0;
    for (const MenuEntry& e : entries) {
        if (!e.items.empty()) {
            bar->Append(buildDropDown(e.items), wxText(e.text));
            ++position;
        } else if (e.command != 0) {
            const int wxId = kFirstMenuId + static_cast<int>(menuCommands_.size());
            menuCommands_[wxId] = e.command;
            commands.push_back({position++, wxId, wxText(e.text)});
        }
        // A separator has no place in a wx menu bar; it is left out.
    }
    frame->SetMenuBar(bar);
    if (!commands.empty() && !frame->insertBarCommands(commands)) {
        // No native command entries here: each becomes a drop-down holding itself.
        for (const auto& c : commands) {
            auto* menu = new wxMenu;
            menu->Append(c.wxId, c.label);
            bar->Insert(std::min(c.position, bar->GetMenuCount()), menu, c.label);
        }
    }
}

// ---- Mirroring the dialog's state -------------------------------------------------------------

void DialogPanel::controlChanged(int id) {
    dirty_.insert(id);
    if (flushScheduled_) return;
    flushScheduled_ = true;
    CallAfter([this] { flush(); });
}

void DialogPanel::flush() {
    flushScheduled_ = false;
    const std::set<int> ids = std::move(dirty_);
    dirty_.clear();
    for (int id : ids) mirror(id);
}

void DialogPanel::mirror(int id) {
    auto it = controls_.find(id);
    if (it == controls_.end() || !dialog_ || !dialog_->hasControl(id)) return;
    const Control& ctl = it->second;
    const ControlState& st = dialog_->control(id);
    wxWindow* w = ctl.window;
    Mute mute(muted_);

    auto syncItems = [&st](wxItemContainer* box) {
        bool same = box->GetCount() == st.items.size();
        for (unsigned i = 0; same && i < box->GetCount(); ++i)
            same = box->GetString(i) == wxText(st.items[i]);
        if (same) return;
        wxArrayString items;
        items.reserve(st.items.size());
        for (const std::string& s : st.items) items.push_back(wxText(s));
        box->Set(items);
    };
    auto validIndex = [&st](int index) {
        return index >= 0 && index < static_cast<int>(st.items.size()) ? index : wxNOT_FOUND;
    };

    switch (ctl.tmpl->kind) {
    case ControlKind::Static:
        if (auto* label = dynamic_cast<TextLabel*>(w)) label->setText(wxText(st.text));
        break;
    case ControlKind::Edit:
        if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) {
            const wxString value = widgetText(st.text);
            if (edit->GetValue() != value) {
                // Keep the caret where the person left it when a handler rewrites the
                // field being typed in.
                const long caret = edit->GetInsertionPoint();
                edit->ChangeValue(value);
                if (edit->HasFocus())
                    edit->SetInsertionPoint(std::min(caret, edit->GetLastPosition()));
            }
        }
        break;
    case ControlKind::Button:
    case ControlKind::Group:
        if (w->GetLabel() != wxText(st.text)) w->SetLabel(wxText(st.text));
        break;
    case ControlKind::Check:
        if (auto* check = dynamic_cast<wxCheckBox*>(w)) {
            if (check->GetLabel() != wxText(st.text)) check->SetLabel(wxText(st.text));
            const wxCheckBoxState want = st.checked == 0   ? wxCHK_UNCHECKED
                                         : st.checked == 1 ? wxCHK_CHECKED
                                                           : wxCHK_UNDETERMINED;
            if (check->Get3StateValue() != want) check->Set3StateValue(want);
        }
        break;
    case ControlKind::Radio:
        if (w->GetLabel() != wxText(st.text)) w->SetLabel(wxText(st.text));
        mirrorRadioGroup(ctl.radioGroup);
        break;
    case ControlKind::Combo:
        // By the template: a wxGTK combo box is also a wxChoice.
        if (has(*ctl.tmpl, DropList)) {
            auto* choice = static_cast<wxChoice*>(w);
            syncItems(choice);
            const int sel = validIndex(st.selected);
            if (choice->GetSelection() != sel) choice->SetSelection(sel);
        } else {
            auto* combo = static_cast<wxComboBox*>(w);
            syncItems(combo);
            const int sel = validIndex(st.selected);
            if (combo->GetSelection() != sel) combo->SetSelection(sel);
            const wxString value = wxText(st.text);
            if (combo->GetValue() != value) {
                const long caret = combo->GetInsertionPoint();
                combo->ChangeValue(value);
                if (combo->HasFocus())
                    combo->SetInsertionPoint(std::min(caret, combo->GetLastPosition()));
            }
        }
        break;
    case ControlKind::List:
        if (auto* list = dynamic_cast<wxListBox*>(w)) {
            syncItems(list);
            const int sel = validIndex(st.selected);
            if (list->GetSelection() != sel) {
                if (sel == wxNOT_FOUND) {
                    list->SetSelection(wxNOT_FOUND);
                } else {
                    list->SetSelection(sel);
                    list->EnsureVisible(sel);
                }
            }
        }
        break;
    case ControlKind::Spin:  // position and limits live in the dialog
    case ControlKind::Icon:
        break;
    }

    if (w->IsEnabled() != st.enabled) w->Enable(st.enabled);
    if (w->IsShown() != st.visible) w->Show(st.visible);
}

void DialogPanel::mirrorRadioGroup(int group) {
    if (group < 0 || group >= static_cast<int>(radioGroups_.size())) return;
    const RadioGroup& g = radioGroups_[group];
    bool any = false;
    for (int id : g.ids) {
        auto* radio = static_cast<wxRadioButton*>(controls_[id].window);
        const bool on = dialog_->control(id).checked != 0;
        any = any || on;
        if (on && !radio->GetValue()) radio->SetValue(true);
#ifndef __WXGTK__
        if (!on && radio->GetValue()) radio->SetValue(false);
#endif
    }
    if (!any && g.none && !g.none->GetValue()) g.none->SetValue(true);
}

void DialogPanel::applyHint(int id) {
    if (!dialog_) return;
    std::vector<wxWindow*> windows;
    if (auto it = controls_.find(id); it != controls_.end()) windows.push_back(it->second.window);
    for (auto [at, end] = hintSharers_.equal_range(id); at != end; ++at) windows.push_back(at->second);
    const auto& hints = dialog_->hints();
    auto hint = hints.find(id);
    for (wxWindow* window : windows) {
        if (hint == hints.end() || hint->second.empty())
            window->UnsetToolTip();
        else
            window->SetToolTip(wxText(hint->second));
    }
    if (hint != hints.end() && !hint->second.empty() && !windows.empty()) native::styleHints();
}

void DialogPanel::hintChanged(int id) { applyHint(id); }

void DialogPanel::captionChanged() {
    if (dialog_) top_->SetTitle(wxText(dialog_->caption()));
}

void DialogPanel::setFocus(int id) {
    auto it = controls_.find(id);
    if (it != controls_.end()) it->second.window->SetFocus();
}

void DialogPanel::applyFocus() {
    if (dialog_ && dialog_->focus() != NO_ID && controls_.count(dialog_->focus())) {
        setFocus(dialog_->focus());
        return;
    }
    SetFocus();  // the panel hands it to its first control that takes it
}

void DialogPanel::invalidate() { Refresh(); }

void DialogPanel::setTimer(int timerId, int milliseconds) {
    auto& timer = timers_[timerId];
    if (!timer) {
        timer = std::make_unique<CallbackTimer>([this, timerId] {
            flushTyping();
            if (!live()) return;
            dialog_->userTimer(timerId);
            afterUser();
        });
    }
    if (!scripted_) timer->Start(std::max(1, milliseconds));
}

void DialogPanel::killTimer(int timerId) {
    // Stopped, not destroyed: a dialog often kills a timer from its own OnTimer, while
    // that timer is still running its notification.
    auto it = timers_.find(timerId);
    if (it != timers_.end()) it->second->Stop();
}

void DialogPanel::endModal(int /*result*/) { finish(); }

// ---- What the person does ---------------------------------------------------------------------

void DialogPanel::afterUser() {
    if (dialog_ && dialog_->ended()) finish();
}

void DialogPanel::click(int id) {
    flushTyping();
    if (!live()) return;
    dialog_->userClick(id);
    // A check box or radio button shows what the dialog made of the click.
    mirror(id);
    afterUser();
}

// A widget may change its text in steps (typing over a selection deletes, then inserts;
// picking a combo entry writes the entry before it reports the pick). The dialog hears
// the resulting text once, as a Windows edit reports it, and before any other action.
void DialogPanel::edited(int id) {
    if (!live()) return;
    if (typing_.insert(id).second) CallAfter([this] { flushTyping(); });
}

void DialogPanel::flushTyping() {
    while (!typing_.empty() && live()) {
        const int id = *typing_.begin();
        typing_.erase(typing_.begin());
        auto it = controls_.find(id);
        if (it == controls_.end()) continue;
        wxString value;
        if (auto* edit = dynamic_cast<wxTextCtrl*>(it->second.window)) value = edit->GetValue();
        else if (auto* combo = dynamic_cast<wxComboBox*>(it->second.window)) value = combo->GetValue();
        else continue;
        if (has(*it->second.tmpl, Multiline)) value.Replace("\n", "\r\n");
        const std::string text = utf8Text(value);
        if (text == dialog_->control(id).text) continue;  // already known, e.g. a picked entry
        dialog_->userType(id, text);
        afterUser();
    }
}

void DialogPanel::select(int id, int index) {
    typing_.erase(id);  // a picked entry replaces whatever the field showed on the way
    flushTyping();
    if (!live() || index < 0) return;
    dialog_->userSelect(id, index);
    mirror(id);
    afterUser();
}

void DialogPanel::pressDefault() {
    // A push button with the focus is the one Enter presses; otherwise the default
    // button, and without one the OK command, as a Windows dialog does.
    int target = defaultButton_ == NO_ID ? IDOK : defaultButton_;
    wxWindow* focus = wxWindow::FindFocus();
    for (const auto& [id, ctl] : controls_) {
        if (ctl.window == focus && ctl.tmpl->kind == ControlKind::Button) target = id;
    }
    if (dialog_->hasControl(target)) {
        const ControlState& st = dialog_->control(target);
        if (!st.enabled || !st.visible) {
            wxBell();
            return;
        }
    }
    click(target);
}

void DialogPanel::onCharHook(wxKeyEvent& event) {
    const bool menuMode = isFrame_ && static_cast<native::CommandFrame*>(top_)->menuBarActive();
    if (!live() || event.HasAnyModifiers() || menuMode) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        flushTyping();
        pressDefault();
        return;
    case WXK_ESCAPE:
        click(IDCANCEL);
        return;
    default:
        event.Skip();
    }
}

void DialogPanel::onClose(wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
    if (live()) click(IDCANCEL);
    if (!event.CanVeto() && !finished_) finish();  // the session is ending: go anyway
}

void DialogPanel::onActivate(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive()) {
        active_ = false;
        return;
    }
    // GTK takes the activation away while a combo's list is open; a Windows dialog keeps
    // it, so getting it back then is no activation.
    const bool fromDropDown = dropDown_;
    dropDown_ = false;
    if (active_ || fromDropDown || !live()) {
        active_ = true;
        return;
    }
    active_ = true;
    dialog_->userActivated();
    afterUser();
}

void DialogPanel::onMenu(wxCommandEvent& event) {
    auto it = menuCommands_.find(event.GetId());
    if (it == menuCommands_.end()) {
        event.Skip();
        return;
    }
    flushTyping();
    if (!live()) return;
    dialog_->userMenu(it->second);
    afterUser();
}

void DialogPanel::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!dialog_) return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    WxPainter painter(*gc, units_, GetFont(), GetDPIScaleFactor());
    dialog_->paint(painter);
}

// ---- A script's actions -----------------------------------------------------------------------
// Each goes through the widget as the person's own action would: the widget takes the focus
// and changes, and its event reaches the dialog by the same way a click or a key takes.

namespace {
void sendCommand(wxWindow* w, wxEventType type, int number = 0) {
    wxCommandEvent event(type, w->GetId());
    event.SetEventObject(w);
    event.SetInt(number);
    w->HandleWindowEvent(event);
}
}  // namespace

bool DialogPanel::ready() const {
    if (!dialog_ || finished_ || !top_->IsShown()) return false;
    const bool running = isFrame_ ? loop_ != nullptr && loop_->IsRunning() : static_cast<wxDialog*>(top_)->IsModal();
    const int kActivationWaitMs = 400;  // without a window manager no activation ever comes
    return running && (active_ || wxGetLocalTimeMillis() - shownAt_ > kActivationWaitMs);
}

bool DialogPanel::scriptClick(int id) {
    auto it = controls_.find(id);
    if (it == controls_.end()) {
        if (id != IDCANCEL) return false;
        click(IDCANCEL);  // Esc
        return true;
    }
    wxWindow* w = it->second.window;
    switch (it->second.tmpl->kind) {
    case ControlKind::Button:
        w->SetFocus();
        sendCommand(w, wxEVT_BUTTON);
        return true;
    case ControlKind::Check: {
        auto* check = static_cast<wxCheckBox*>(w);
        check->SetFocus();
        const bool on = check->Get3StateValue() != wxCHK_CHECKED;
        check->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        sendCommand(w, wxEVT_CHECKBOX, on ? 1 : 0);
        return true;
    }
    case ControlKind::Radio:
        w->SetFocus();
        static_cast<wxRadioButton*>(w)->SetValue(true);
        sendCommand(w, wxEVT_RADIOBUTTON, 1);
        return true;
    default:
        return false;
    }
}

bool DialogPanel::scriptType(int id, const std::string& text) {
    auto it = controls_.find(id);
    if (it == controls_.end()) return false;
    wxWindow* w = it->second.window;
    if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) {
        edit->SetFocus();
        edit->SetValue(widgetText(text));  // reported as typing, once the toolkit is done with it
        return true;
    }
    if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
        combo->SetFocus();
        combo->SetValue(wxText(text));
        return true;
    }
    return false;
}

bool DialogPanel::scriptSelect(int id, int index) {
    auto it = controls_.find(id);
    if (it == controls_.end() || index < -1 || index >= static_cast<int>(dialog_->control(id).items.size()))
        return false;
    wxWindow* w = it->second.window;
    w->SetFocus();
    if (auto* list = dynamic_cast<wxListBox*>(w)) {
        list->SetSelection(index);
        sendCommand(w, wxEVT_LISTBOX, index);
    } else if (auto* combo = dynamic_cast<wxComboBox*>(w)) {  // a wxChoice as well on GTK
        combo->SetSelection(index);
        sendCommand(w, wxEVT_COMBOBOX, index);
    } else if (auto* choice = dynamic_cast<wxChoice*>(w)) {
        choice->SetSelection(index);
        sendCommand(w, wxEVT_CHOICE, index);
    } else {
        return false;
    }
    return true;
}

bool DialogPanel::scriptSpin(int id, int delta) {
    auto it = controls_.find(id);
    if (it == controls_.end() || !it->second.spinStep) return false;
    it->second.spinStep(delta);
    return true;
}

bool DialogPanel::scriptMenu(int command) {
    for (const auto& [wxId, entry] : menuCommands_) {
        if (entry != command) continue;
        wxCommandEvent event(wxEVT_MENU, wxId);
        event.SetEventObject(top_);
        top_->HandleWindowEvent(event);
        return true;
    }
    return false;
}

bool DialogPanel::scriptDoubleClick(int id) {
    auto it = controls_.find(id);
    auto* list = it == controls_.end() ? nullptr : dynamic_cast<wxListBox*>(it->second.window);
    if (!list) return false;
    list->SetFocus();
    sendCommand(list, wxEVT_LISTBOX_DCLICK, list->GetSelection());
    return true;
}

void DialogPanel::scriptTimers() {
    std::vector<CallbackTimer*> pending;
    for (const auto& [timerId, timer] : timers_)
        if (dialog_ && dialog_->timers().count(timerId)) pending.push_back(timer.get());
    for (CallbackTimer* timer : pending)
        if (live()) timer->Notify();
}

std::vector<std::string> DialogPanel::differences() const {
    std::vector<std::string> found;
    if (!dialog_) return found;
    auto differ = [&](int id, const std::string& what, const wxString& shows, const std::string& holds) {
        found.push_back(dialog_->className() + " control " + std::to_string(id) + " " + what + ": shows \"" +
                        utf8Text(shows) + "\", holds \"" + holds + "\"");
    };
    for (const auto& [id, ctl] : controls_) {
        const ControlState& st = dialog_->control(id);
        wxWindow* w = ctl.window;
        if (auto* edit = dynamic_cast<wxTextCtrl*>(w)) {
            if (edit->GetValue() != widgetText(st.text)) differ(id, "text", edit->GetValue(), st.text);
        } else if (auto* combo = dynamic_cast<wxComboBox*>(w)) {  // before wxChoice, its base on GTK
            if (combo->GetValue() != wxText(st.text)) differ(id, "text", combo->GetValue(), st.text);
        } else if (auto* choice = dynamic_cast<wxChoice*>(w)) {
            const int sel = st.selected >= 0 && st.selected < static_cast<int>(st.items.size()) ? st.selected : -1;
            if (choice->GetSelection() != sel)
                differ(id, "selection", wxString::Format("%d", choice->GetSelection()), std::to_string(sel));
        } else if (auto* list = dynamic_cast<wxListBox*>(w)) {
            if (list->GetCount() != st.items.size())
                differ(id, "entries", wxString::Format("%u", list->GetCount()), std::to_string(st.items.size()));
            else if (list->GetSelection() != (st.selected < 0 ? wxNOT_FOUND : st.selected))
                differ(id, "selection", wxString::Format("%d", list->GetSelection()), std::to_string(st.selected));
        } else if (auto* check = dynamic_cast<wxCheckBox*>(w)) {
            const int shows = check->Get3StateValue() == wxCHK_CHECKED ? 1 : check->Get3StateValue() == wxCHK_UNCHECKED ? 0 : 2;
            if (shows != st.checked) differ(id, "check", wxString::Format("%d", shows), std::to_string(st.checked));
        } else if (auto* radio = dynamic_cast<wxRadioButton*>(w)) {
            if (radio->GetValue() != (st.checked != 0))
                differ(id, "check", radio->GetValue() ? "1" : "0", std::to_string(st.checked));
        }
        if (w->IsEnabled() != st.enabled) differ(id, "enabled", w->IsEnabled() ? "1" : "0", st.enabled ? "1" : "0");
        if (w->IsShown() != st.visible) differ(id, "visible", w->IsShown() ? "1" : "0", st.visible ? "1" : "0");
    }
    return found;
}

// ---- The modal run ----------------------------------------------------------------------------

void DialogPanel::finish() {
    if (finished_) return;
    finished_ = true;
    if (isFrame_) {
        if (loop_ && loop_->IsRunning()) loop_->ScheduleExit();
    } else {
        auto* dlg = static_cast<wxDialog*>(top_);
        if (dlg->IsModal()) {
            dlg->EndModal(wxID_CANCEL);
        } else {
            // Ended while ShowModal was still starting up: end it once its loop runs.
            CallAfter([dlg] {
                if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
            });
        }
    }
}

void DialogPanel::showFrameEarly() {
    if (!isFrame_ || top_->IsShown()) return;
    flush();
    top_->Centre();
    top_->Show();
    top_->Update();
}

int DialogPanel::run() {
    dialog_->attachPeer(this);
    dialog_->initialise();
    flush();
    if (!dialog_->ended()) {
        ranLoop_ = true;
        shownAt_ = wxGetLocalTimeMillis();
        if (isFrame_) {
            if (!top_->IsShown()) top_->Centre();
            top_->Show();
            applyFocus();
            wxWindowDisabler others(top_);
            wxGUIEventLoop loop;
            loop_ = &loop;
            if (!finished_) loop.Run();
            loop_ = nullptr;
        } else {
            top_->CentreOnParent();
            CallAfter([this] { applyFocus(); });
            if (!finished_) static_cast<wxDialog*>(top_)->ShowModal();
        }
    }
    const int result = dialog_->result();
    dialog_->attachPeer(nullptr);
    for (auto& [id, timer] : timers_) timer->Stop();
    top_->Unbind(wxEVT_CHAR_HOOK, &DialogPanel::onCharHook, this);
    top_->Unbind(wxEVT_CLOSE_WINDOW, &DialogPanel::onClose, this);
    top_->Unbind(wxEVT_ACTIVATE, &DialogPanel::onActivate, this);
    top_->Unbind(wxEVT_MENU, &DialogPanel::onMenu, this);
    dialog_ = nullptr;
    return result;
}

// ============================================================================================

// A script's actions reach the widgets of the dialog's window.
class WidgetActions : public UserActions {
public:
    explicit WidgetActions(const std::vector<DialogPanel*>& open) : open_(open) {}
    bool click(Dialog& d, int id) override { return call(d, [&](DialogPanel& p) { return p.scriptClick(id); }); }
    bool type(Dialog& d, int id, const std::string& text) override {
        return call(d, [&](DialogPanel& p) { return p.scriptType(id, text); });
    }
    bool select(Dialog& d, int id, int index) override {
        return call(d, [&](DialogPanel& p) { return p.scriptSelect(id, index); });
    }
    bool spin(Dialog& d, int id, int delta) override {
        return call(d, [&](DialogPanel& p) { return p.scriptSpin(id, delta); });
    }
    bool menu(Dialog& d, int command) override { return call(d, [&](DialogPanel& p) { return p.scriptMenu(command); }); }
    bool doubleClick(Dialog& d, int id) override {
        return call(d, [&](DialogPanel& p) { return p.scriptDoubleClick(id); });
    }
    void timers(Dialog& d) override {
        call(d, [](DialogPanel& p) {
            p.scriptTimers();
            return true;
        });
    }

private:
    bool call(Dialog& d, const std::function<bool(DialogPanel&)>& act) {
        for (DialogPanel* p : open_)
            if (p->dialog() == &d) return act(*p);
        return false;
    }
    const std::vector<DialogPanel*>& open_;
};

struct WxBackend::Impl {
    bool ready = false;
    wxFont font;
    DialogUnits units;
    std::vector<DialogPanel*> open;  // innermost last

    // ---- A script driving the windows ----
    ScriptRunner* script = nullptr;
    WidgetActions actions{open};
    int paceMs = 0;
    bool boxOpen = false;
    bool startFailed = false;
    wxLongLong lastAction = 0;
    int quietPolls = 0;
    // One-shot timers, a new one each step: a step that opens a dialog runs that dialog's
    // loop inside its own notification, where the same timer would not fire again.
    std::vector<std::unique_ptr<CallbackTimer>> steps;

    void prepare();
    wxWindow* parentFor(Dialog* owner) const;
    // Windows show what their dialogs hold before anything is shown over them.
    void flushOpen() {
        for (DialogPanel* p : open) p->flush();
    }
    void after(int milliseconds, std::function<void()> action);
    void step();
    bool quiet();
    void endAll();
};

void WxBackend::Impl::after(int milliseconds, std::function<void()> action) {
    std::erase_if(steps, [](const std::unique_ptr<CallbackTimer>& t) { return t->fired && !t->notifying; });
    steps.push_back(std::make_unique<CallbackTimer>(std::move(action)));
    steps.back()->StartOnce(std::max(1, milliseconds));
}

// The window system has nothing left to do for the last action: no queued event of wx or of
// the toolkit, twice in a row.
bool WxBackend::Impl::quiet() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const bool idle = !wxTheApp->HasPendingEvents() && !(loop && loop->Pending());
    quietPolls = idle ? quietPolls + 1 : 0;
    const int kMaxWaitMs = 2000;  // a toolkit that always has something queued does not stop a script
    return quietPolls >= 2 || wxGetLocalTimeMillis() - lastAction > kMaxWaitMs;
}

void WxBackend::Impl::endAll() {
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Dialog* d = (*it)->dialog()) d->EndDialog(IDCANCEL);
}

void WxBackend::Impl::step() {
    const int kPollMs = 10, kSettleMs = 40;
    if (open.empty()) return;  // the program has ended
    if (script->stopping()) {
        endAll();
        return;
    }
    DialogPanel* top = open.back();
    const wxLongLong since = wxGetLocalTimeMillis() - lastAction;
    if (boxOpen || !top->ready() || since < std::max(kSettleMs, paceMs) || !quiet()) {
        after(kPollMs, [this] { step(); });
        return;
    }
    ScriptAction action;
    const bool more = script->nextAction(action);
    // A dump or a queued answer leaves the windows as they are: the next action need not wait.
    const bool touchesWindows = !more || (action.verb != "dump" && action.verb != "answer");
    if (touchesWindows) {
        lastAction = wxGetLocalTimeMillis();
        quietPolls = 0;
    }
    after(touchesWindows ? kPollMs : 1, [this] { step(); });  // before the action: it may open a dialog and wait in it
    if (!more) {
        top->scriptClick(IDCANCEL);  // a script that runs out closes the windows still open
        return;
    }
    Dialog& dialog = *top->dialog();
    script->perform(dialog, action, actions);
    if (action.verb == "dump")
        for (const std::string& difference : top->differences()) std::cerr << "window differs: " << difference << "\n";
    if (script->stopping()) endAll();
}

void WxBackend::Impl::prepare() {
    if (ready) return;
    ready = true;
    native::applyDialogStyle();

    wxToolTip::Enable(true);
    wxToolTip::SetDelay(100);
    wxToolTip::SetAutoPop(30000);
    wxToolTip::SetReshow(100);
#ifdef __WXMSW__
    wxToolTip::SetMaxWidth(350);
#endif

    // The system's dialog font, made smaller only if the largest window of the suite
    // (680 x 296 dialog units) would not fit the screen, which is at most 1280 x 1024.
    font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxRect area = wxDisplay(0u).GetClientArea();
    const int maxWidth = std::min(area.width, 1280) - 40;    // window frame and a margin
    const int maxHeight = std::min(area.height, 1024) - 90;  // title, menu and task bars
    double size = font.GetFractionalPointSize();
    for (;;) {
        units = DialogUnits::measure(font);
        if ((units.x(680) <= maxWidth && units.y(296) <= maxHeight) || size <= 7.0) break;
        size -= 0.5;
        font.SetFractionalPointSize(size);
    }
}

wxWindow* WxBackend::Impl::parentFor(Dialog* owner) const {
    if (owner) {
        for (DialogPanel* p : open)
            if (static_cast<WindowPeer*>(p) == owner->peer() && p->top()->IsShown())
                return p->top();
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->top()->IsShown()) return (*it)->top();
    return nullptr;
}

WxBackend::WxBackend() : impl_(std::make_unique<Impl>()) {}

WxBackend::~WxBackend() = default;

void WxBackend::driveBy(ScriptRunner& script, int paceMs) {
    impl_->script = &script;
    impl_->paceMs = paceMs;
}

bool WxBackend::startFailed() const { return impl_->startFailed; }

int WxBackend::runModal(Dialog& dialog) {
    impl_->prepare();
    ScriptRunner* script = impl_->script;
    if (script && script->stopping()) return IDCANCEL;
    const bool isFrame = impl_->open.empty();
    wxTopLevelWindow* top = nullptr;
    const wxString caption = wxText(dialog.caption());
    if (isFrame) {
        top = new native::CommandFrame(nullptr, wxID_ANY, caption, wxDefaultPosition,
                                       wxDefaultSize,
                                       wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX);
    } else {
        top = new wxDialog(impl_->parentFor(nullptr), wxID_ANY, caption, wxDefaultPosition,
                           wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    }
    auto* panel = new DialogPanel(top, dialog, impl_->units, impl_->font, isFrame, script != nullptr);

    impl_->flushOpen();
    impl_->open.push_back(panel);
    if (isFrame && script) impl_->after(1, [this] { impl_->step(); });
    const int result = panel->run();
    impl_->open.pop_back();
    if (isFrame && script) {
        // As on the headless backend: the state the program ended in, after its shut-down.
        impl_->startFailed = !panel->ranLoop();
        if (!impl_->startFailed && !script->stopping()) script->printState(dialog);
    }

    top->Hide();
    top->Destroy();
    return result;
}

int WxBackend::messageBox(Dialog* owner, const std::string& text, const std::string& caption,
                          MessageButtons buttons) {
    impl_->prepare();
    ScriptRunner* script = impl_->script;
    // A script's answer, given to the real box once it is up, as a click would give it.
    const int scripted = script ? script->answerMessage(text, caption, buttons) : IDOK;
    if (script && (script->stopping() || !native::canAnswerMessageBoxes())) return scripted;
    impl_->flushOpen();
    if (!impl_->open.empty()) impl_->open.back()->showFrameEarly();
    const bool okCancel = buttons == MessageButtons::OkCancel;
    long style = wxICON_EXCLAMATION | wxCENTRE | (okCancel ? (wxOK | wxCANCEL) : wxOK);
    wxMessageDialog box(impl_->parentFor(owner), wxText(text), wxText(caption), style);
    if (okCancel)
        box.SetOKCancelLabels(wxMessageDialog::ButtonLabel(wxString("OK")),
                              wxMessageDialog::ButtonLabel(wxString::FromUTF8("Отмена")));
    else
        box.SetOKLabel(wxMessageDialog::ButtonLabel(wxString("OK")));
    if (script) {
        const int kShownMs = 60;
        auto up = std::make_shared<bool>(true);
        impl_->after(std::max(kShownMs, impl_->paceMs), [&box, scripted, up] {
            if (*up) native::answerMessageBox(&box, scripted == IDOK);
        });
        impl_->boxOpen = true;
        box.ShowModal();
        *up = false;
        impl_->boxOpen = false;
        impl_->lastAction = wxGetLocalTimeMillis();
        return scripted;
    }
    const int answer = box.ShowModal();
    return okCancel && answer != wxID_OK ? IDCANCEL : IDOK;
}

// ============================================================================================

namespace {

class SuiteApp : public wxApp {
public:
    // The program's own main does the work; wx must not parse its command line.
    bool OnInit() override { return true; }
};

}  // namespace

int runWithWx(int argc, char** argv, const std::function<int(WxBackend&)>& body) {
#ifdef __WXGTK__
    // The dialogs draw nothing with OpenGL; without it GTK starts a good deal faster,
    // above all on displays without hardware acceleration. A user's own setting wins.
    setenv("GDK_GL", "disable", 0);
#endif
    wxApp::SetInstance(new SuiteApp);
    int wxArgc = argc;
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "The window system could not be started.\n");
        return 1;
    }
    int rc = 1;
    if (wxTheApp->CallOnInit()) {
        wxTheApp->SetExitOnFrameDelete(false);
        {
            WxBackend wxBackend;
            setBackend(&wxBackend);
            rc = body(wxBackend);
            setBackend(nullptr);
        }
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}

}  // namespace dlg
