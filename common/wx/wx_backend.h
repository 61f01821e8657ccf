#pragma once
// The desktop face of the dialog layer: real windows through wxWidgets. Program code
// never includes wx headers; it only installs this backend through runWithWx.

#include <functional>
#include <memory>
#include <string>

#include "dialog/backend.h"
#include "headless/script_runner.h"

namespace dlg {

// Shows dialogs as wx windows. The outermost dialog is the program's main window: a frame
// with its menu bar, fixed in size, that runs modally until EndDialog. Dialogs opened from
// it are modal wx dialogs over it. Needs a running wx (see runWithWx).
class WxBackend : public Backend {
public:
    WxBackend();
    ~WxBackend() override;
    WxBackend(const WxBackend&) = delete;
    WxBackend& operator=(const WxBackend&) = delete;

    int runModal(Dialog& dialog) override;
    int messageBox(Dialog* owner, const std::string& text, const std::string& caption,
                   MessageButtons buttons) override;

    // From now on `script` drives the windows (--script with --windowed): once the window
    // system is quiet after an action (and at least `paceMs` later), its next action is done
    // to the widgets of the dialog on top as a person would do it; message boxes appear and
    // are closed with its answers; `dump` prints the dialog's state (and tells on standard
    // error of any widget that shows something else); a script that runs out presses Esc in
    // each window still open. The main dialog's final state is printed when it ends.
    void driveBy(ScriptRunner& script, int paceMs);
    // With a script: the main dialog ended while it was starting (no Wire.txt, say).
    bool startFailed() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Starts wx for a program that has its own main, installs a WxBackend as the dialog
// layer's backend, runs `body` and shuts wx down again. Returns what `body` returns, or
// 1 when the window system cannot be started (no display).
int runWithWx(int argc, char** argv, const std::function<int(WxBackend&)>& body);

}  // namespace dlg
