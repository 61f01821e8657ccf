#pragma once
// What a --script run keeps, whichever backend shows the dialogs: the actions still to
// run, the answers queued for message boxes, the boxes shown, and the checks every action
// passes before it reaches a dialog. The headless backend hands an action straight to the
// dialog; the wx backend acts on the real widgets as a person would. Both print the same
// state objects.

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "dialog/backend.h"
#include "dialog/dialog.h"
#include "headless/script.h"

namespace dlg {

struct RecordedMessage {
    std::string caption;
    std::string text;
    std::string answer;  // "ok", "cancel", "yes" or "no"
};

// How an action of a script reaches a dialog. Each returns false when the control cannot
// take the action (as the dialog's own user* entries do).
class UserActions {
public:
    virtual ~UserActions() = default;
    virtual bool click(Dialog& dialog, int id) = 0;
    virtual bool type(Dialog& dialog, int id, const std::string& text) = 0;
    virtual bool select(Dialog& dialog, int id, int index) = 0;
    virtual bool spin(Dialog& dialog, int id, int delta) = 0;
    virtual bool menu(Dialog& dialog, int command) = 0;
    virtual bool doubleClick(Dialog& dialog, int id) = 0;
    virtual void timers(Dialog& dialog) = 0;
};

// The actions straight into the dialog: what the headless backend does.
class DirectUserActions : public UserActions {
public:
    bool click(Dialog& dialog, int id) override { return dialog.userClick(id); }
    bool type(Dialog& dialog, int id, const std::string& text) override { return dialog.userType(id, text); }
    bool select(Dialog& dialog, int id, int index) override { return dialog.userSelect(id, index); }
    bool spin(Dialog& dialog, int id, int delta) override { return dialog.userSpin(id, delta); }
    bool menu(Dialog& dialog, int command) override { return dialog.userMenu(command); }
    bool doubleClick(Dialog& dialog, int id) override { return dialog.userDoubleClick(id); }
    void timers(Dialog& dialog) override { dialog.userTimers(); }
};

class ScriptRunner {
public:
    // `out` receives the state objects that `dump` prints.
    explicit ScriptRunner(std::ostream& out);

    void setActions(std::vector<ScriptAction> actions);
    bool nextAction(ScriptAction& action);
    bool hasActions() const { return !actions_.empty(); }

    // Checks one action against `dialog` (the dialog on top) and runs it through `input`;
    // false, with the script stopped and the error set, on a malformed action.
    bool perform(Dialog& dialog, const ScriptAction& action, UserActions& input);

    // A message box: recorded, answered from the queue (a box with one button has one
    // answer). Returns IDOK, IDCANCEL, IDYES or IDNO.
    int answerMessage(const std::string& text, const std::string& caption, MessageButtons buttons);

    // The state object of a dialog, one line of JSON, holding the messages since the last one.
    std::string stateObject(const Dialog& dialog);
    void printState(const Dialog& dialog);

    // `end`, or an error: every dialog ends at once.
    bool stopping() const { return stopping_; }
    // 0, or 65 after a malformed line or an unknown control; `errorText` says which line.
    int scriptError() const { return scriptError_; }
    const std::string& errorText() const { return errorText_; }
    const std::vector<RecordedMessage>& allMessages() const { return all_; }

private:
    void fail(const ScriptAction& action, const std::string& why);

    std::ostream& out_;
    std::deque<ScriptAction> actions_;
    std::deque<std::string> answers_;
    std::vector<RecordedMessage> pending_;  // since the last state object
    std::vector<RecordedMessage> all_;
    bool stopping_ = false;
    int scriptError_ = 0;
    std::string errorText_;
};

}  // namespace dlg
