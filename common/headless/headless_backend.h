#pragma once
// The dialog layer without a window system: control state lives in the dialogs, message
// boxes are recorded and answered from a queue, and modal dialogs run the actions of a
// script until they end. Every window test and the --calc and --script modes use it.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "dialog/backend.h"
#include "dialog/dialog.h"
#include "headless/script_runner.h"

namespace dlg {

class HeadlessBackend : public Backend {
public:
    // `out` receives the state objects that `dump` prints.
    explicit HeadlessBackend(std::ostream& out);

    void setActions(std::vector<ScriptAction> actions) { script_.setActions(std::move(actions)); }
    // Runs once the outermost dialog has initialised and before any action; the --calc
    // mode loads its file here.
    void setAfterStart(std::function<void(Dialog&)> hook) { afterStart_ = std::move(hook); }
    // When set, the outermost dialog ends after the actions without its cancel command.
    void setEndWithoutShutDown(bool on) { endWithoutShutDown_ = on; }

    int runModal(Dialog& dialog) override;
    int messageBox(Dialog* owner, const std::string& text, const std::string& caption,
                   MessageButtons buttons) override;

    // The state object of a dialog, one line of JSON, holding the messages since the last one.
    std::string stateObject(const Dialog& dialog) { return script_.stateObject(dialog); }
    void printState(const Dialog& dialog) { script_.printState(dialog); }

    // 0, or 65 after a malformed line or an unknown control; `errorText` says which line.
    int scriptError() const { return script_.scriptError(); }
    const std::string& errorText() const { return script_.errorText(); }
    // True when the outermost dialog ended while it was still starting (a fatal start-up).
    bool startFailed() const { return startFailed_; }
    const std::vector<RecordedMessage>& allMessages() const { return script_.allMessages(); }

    // Runs one action against the dialog on top; false on a malformed action.
    bool perform(const ScriptAction& action);

private:
    ScriptRunner script_;
    DirectUserActions input_;
    std::function<void(Dialog&)> afterStart_;
    bool endWithoutShutDown_ = false;
    std::vector<Dialog*> stack_;
    bool startFailed_ = false;
};

}  // namespace dlg
