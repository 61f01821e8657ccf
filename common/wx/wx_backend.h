#pragma once
// The desktop face of the dialog layer: real windows through wxWidgets. Program code
// never includes wx headers; it only installs this backend through runWithWx.

#include <functional>
#include <memory>
#include <string>

#include "dialog/backend.h"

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

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Starts wx for a program that has its own main, installs a WxBackend as the dialog
// layer's backend, runs `body` and shuts wx down again. Returns what `body` returns, or
// 1 when the window system cannot be started (no display).
int runWithWx(int argc, char** argv, const std::function<int()>& body);

}  // namespace dlg
