#pragma once
// The dialog class every window of the suite derives from. It owns the state of its
// controls (ControlState), the bindings between members and controls (data exchange),
// the handlers bound to control numbers, the hints and the timers. The backend shows it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialog/backend.h"
#include "dialog/control_state.h"
#include "dialog/dialog_template.h"
#include "dialog/painter.h"

namespace dlg {

// The caption of every message box of the suite.
inline const std::string kAttention = "Внимание!";

class Dialog {
public:
    Dialog(const DialogTemplate& tmpl, std::string className);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Shows the dialog modally on the current backend; returns the EndDialog result.
    int DoModal();
    void EndDialog(int result);
    bool ended() const { return ended_; }
    int result() const { return result_; }

    const DialogTemplate& dialogTemplate() const { return tmpl_; }
    const std::string& className() const { return className_; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    // ---- Used by the backends --------------------------------------------------------
    void attachPeer(WindowPeer* peer) { peer_ = peer; }
    WindowPeer* peer() const { return peer_; }
    // Creation done: moves members into controls, then OnInitDialog.
    void initialise();

    // ---- What the user does (backends and the script driver call these) -------------
    // Each returns false when the control does not exist or cannot take the action.
    bool userClick(int id);                          // button, check box (toggles), radio
    bool userType(int id, const std::string& text);  // edit or editable combo
    bool userSelect(int id, int index);              // list or combo
    bool userSpin(int id, int delta);                // +1 up, -1 down
    bool userMenu(int command);
    bool userDoubleClick(int id);
    void userTimer(int timerId);                     // one timer's tick (only while it is set)
    void userTimers();                               // every pending timer once
    void userActivated() { OnActivate(); }
    void paint(Painter& painter) { OnPaint(painter); }

    // ---- State, for backends and tests ------------------------------------------------
    bool hasControl(int id) const { return controls_.count(id) != 0; }
    const ControlState& control(int id) const;
    const std::vector<int>& controlOrder() const { return order_; }
    const std::map<int, std::string>& hints() const { return hints_; }
    const std::map<int, int>& timers() const { return timers_; }
    int focus() const { return focus_; }
    bool hasMenuCommand(int command) const;

protected:
    // ---- Overridables -------------------------------------------------------------------
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { if (UpdateData(true)) EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnTimer(int /*timerId*/) {}
    virtual void OnPaint(Painter& /*painter*/) {}
    virtual void OnActivate() {}

    // ---- Handlers -----------------------------------------------------------------------
    using Handler = std::function<void()>;
    void onClick(int id, Handler h);        // button, check box, radio button
    void onEditChange(int id, Handler h);   // user typing in an edit or editable combo
    void onSelChange(int id, Handler h);    // list or combo selection
    void onDoubleClick(int id, Handler h);  // list
    void onSpin(int id, std::function<void(int delta)> h);
    void onMenu(int command, Handler h);

    // ---- Data exchange --------------------------------------------------------------------
    void bindText(int id, std::string& member);  // edit, static, editable combo's text
    void bindCheck(int id, int& member);         // check box: 0 or 1
    void bindRadio(int firstId, int& member);    // index within the group, -1 for none
    // Moves controls into members (true) or members into controls (false).
    bool UpdateData(bool fromControls = true);

    // ---- Controls ---------------------------------------------------------------------------
    std::string text(int id) const;
    void setText(int id, const std::string& text);
    void enable(int id, bool on = true);
    void show(int id, bool on = true);
    bool isEnabled(int id) const;
    int checked(int id) const;
    void setChecked(int id, int state);
    // Checks `id` and clears the other radio buttons of its group.
    void checkRadio(int id);
    // Combo and list boxes. Sorted ones insert in order, ignoring case.
    int addItem(int id, const std::string& item);
    void clearItems(int id);
    int itemCount(int id) const;
    std::string itemText(int id, int index) const;
    int selection(int id) const;
    // Selects an entry (its text becomes a combo's text); -1 clears the selection and text.
    void setSelection(int id, int index);
    // First entry that begins with `prefix`, ignoring case (Latin and Cyrillic); -1 if none.
    int findItemPrefix(int id, const std::string& prefix) const;
    int findItemExact(int id, const std::string& item) const;
    void setSpinRange(int id, int lo, int hi);
    void setSpinPos(int id, int pos);
    int spinPos(int id) const;

    // ---- Messages, hints, focus, timers, painting ----------------------------------
    int messageBox(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                   const std::string& caption = kAttention);
    void setHint(int id, const std::string& text);  // a control's tooltip or a rectangle tool
    void setFocus(int id);
    void setTimer(int timerId, int milliseconds);
    void killTimer(int timerId);
    void invalidate();

private:
    ControlState& state(int id);
    void changed(int id);
    std::vector<int> radioGroup(int id) const;
    void fire(const std::map<int, Handler>& table, int id);

    DialogTemplate tmpl_;
    std::string className_;
    std::string caption_;
    WindowPeer* peer_ = nullptr;
    bool ended_ = false;
    int result_ = IDCANCEL;

    std::map<int, ControlState> controls_;
    std::vector<int> order_;  // numbered controls in template order
    std::map<int, std::string> hints_;
    std::map<int, int> timers_;  // timer id -> interval
    int focus_ = NO_ID;

    std::map<int, Handler> clickHandlers_, editHandlers_, selHandlers_, dblHandlers_, menuHandlers_;
    std::map<int, std::function<void(int)>> spinHandlers_;

    struct Binding {
        enum Kind { Text, Check, Radio } kind;
        int id;
        std::string* text;
        int* number;
    };
    std::vector<Binding> bindings_;
};

}  // namespace dlg
