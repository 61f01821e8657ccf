/*
 * Hands runProgram a factory for the main dialog and a routine that shows the dialog modally under
 * wxWidgets. When a script drives the window and the backend reports a failed start, the script is
 * flagged and the dialog's state printed.
 */
#include "app/application.h"

#include "frame/headless_run.h"
#include "wx/wx_backend.h"

namespace suite {

int Application::run(int argc, char** argv) {
    const DialogFactory make = [this] { return makeMainDialog(); };
    return runProgram(argc, argv, make, [&](const DialogFactory& factory, WindowScript* script) {
        return dlg::runWithWx(argc, argv, [&](dlg::WxBackend& backend) {
            if (script) backend.driveBy(script->runner, script->paceMs);
            const std::unique_ptr<ProgramDialog> dialog = factory();
            dialog->DoModal();
            if (script && backend.startFailed()) {
                script->startFailed = true;
                script->runner.printState(*dialog);
            }
            return 0;
        });
    });
}

}  // namespace suite
