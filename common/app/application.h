#pragma once
// The application object of every program: opens the main dialog in a window, or runs
// it headless for --calc and --script.

#include <memory>

#include "frame/program_dialog.h"

namespace suite {

class Application {
public:
    virtual ~Application() = default;
    int run(int argc, char** argv);

protected:
    virtual std::unique_ptr<ProgramDialog> makeMainDialog() = 0;
};

}  // namespace suite
