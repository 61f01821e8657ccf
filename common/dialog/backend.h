#pragma once
// The two faces of the dialog layer: the wx backend shows real windows, the headless
// backend keeps everything in memory and is driven by scripts and tests.

#include <memory>
#include <string>

namespace dlg {

class Dialog;

enum class MessageButtons { Ok, OkCancel };

// The backend's side of one open dialog. The dialog calls it whenever its state changes.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void controlChanged(int id) = 0;  // text, items, selection, check, enabled, visible, pos
    virtual void hintChanged(int id) = 0;
    virtual void captionChanged() = 0;
    virtual void setFocus(int id) = 0;
    virtual void invalidate() = 0;  // paint again
    virtual void setTimer(int timerId, int milliseconds) = 0;
    virtual void killTimer(int timerId) = 0;
    virtual void endModal(int result) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the dialog modally: creates its peer, lets it initialise (Dialog::initialise)
    // and returns the result passed to EndDialog once it ends.
    virtual int runModal(Dialog& dialog) = 0;
    // A message box owned by `owner` (may be null); returns IDOK, IDCANCEL, ...
    virtual int messageBox(Dialog* owner, const std::string& text, const std::string& caption,
                           MessageButtons buttons) = 0;
};

// The backend in use by this process (set once by the program's entry point or a test).
Backend& backend();
void setBackend(Backend* backend);

}  // namespace dlg
