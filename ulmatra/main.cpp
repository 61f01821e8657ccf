/*
 * Runs a suite::Application whose main dialog is a new CUlmatraDlg, passing the command line
 * through to run.
 */
#include "app/application.h"
#include "ulmatra_dialog.h"

class CUlmatraApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CUlmatraDlg>(); }
};

int main(int argc, char** argv) { return CUlmatraApp().run(argc, argv); }
