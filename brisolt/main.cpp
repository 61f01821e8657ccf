/*
 * Program entry: the application runs Brisolt's main window as its main dialog.
 */
#include "app/application.h"
#include "brisolt_dialog.h"

class CBrisoltApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CBrisoltDlg>(); }
};

int main(int argc, char** argv) { return CBrisoltApp().run(argc, argv); }
