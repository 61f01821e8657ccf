#include "headless/headless_backend.h"

#include <ostream>


namespace dlg {

namespace {
class HeadlessPeer : public WindowPeer {
public:
    void controlChanged(int) override {}
    void hintChanged(int) override {}
    void captionChanged() override {}
    void setFocus(int) override {}
    void invalidate() override {}
    void setTimer(int, int) override {}
    void killTimer(int) override {}
    void endModal(int) override {}
};

}  // namespace

HeadlessBackend::HeadlessBackend(std::ostream& out) : script_(out) {}

int HeadlessBackend::runModal(Dialog& dialog) {
    if (script_.stopping()) return IDCANCEL;
    HeadlessPeer peer;
    dialog.attachPeer(&peer);
    stack_.push_back(&dialog);
    const bool outermost = stack_.size() == 1;
    dialog.initialise();
    if (dialog.ended()) {
        if (outermost) startFailed_ = true;
    } else {
        dialog.userActivated();
        if (outermost && afterStart_ && !dialog.ended()) afterStart_(dialog);
    }
    const bool started = !dialog.ended();
    bool ranOut = false;
    while (!dialog.ended() && !script_.stopping()) {
        ScriptAction action;
        if (!script_.nextAction(action)) {
            ranOut = true;
            if (outermost && endWithoutShutDown_) break;
            // A script that runs out cancels the dialogs still open.
            dialog.userClick(IDCANCEL);
            if (!dialog.ended()) dialog.EndDialog(IDCANCEL);
            break;
        }
        perform(action);
    }
    // A script that ran out or closed the program shows what its shut-down showed (a settings
    // file that could not be written, say) in one last state object; `end` skips the shut-down.
    if (outermost && started && !script_.stopping() && !(ranOut && endWithoutShutDown_)) printState(dialog);
    stack_.pop_back();
    dialog.attachPeer(nullptr);
    if (!dialog.ended()) dialog.EndDialog(IDCANCEL);
    if (!stack_.empty() && !script_.stopping()) stack_.back()->userActivated();
    return dialog.result();
}

int HeadlessBackend::messageBox(Dialog* owner, const std::string& text, const std::string& caption,
                                MessageButtons buttons) {
    const int answer = script_.answerMessage(text, caption, buttons);
    // The window under a box becomes active again when the box closes.
    if (owner && !owner->ended() && !stack_.empty() && stack_.back() == owner) owner->userActivated();
    return answer;
}

bool HeadlessBackend::perform(const ScriptAction& action) {
    if (stack_.empty()) return false;
    return script_.perform(*stack_.back(), action, input_);
}

}  // namespace dlg
