#include "app/application.h"

#include "frame/headless_run.h"
#include "wx/wx_backend.h"

namespace suite {

int Application::run(int argc, char** argv) {
    const DialogFactory make = [this] { return makeMainDialog(); };
    return runProgram(argc, argv, make, [&](const DialogFactory& factory) {
        return dlg::runWithWx(argc, argv, [&] {
            factory()->DoModal();
            return 0;
        });
    });
}

}  // namespace suite
