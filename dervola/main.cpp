/*
 * A Dervola program whose main window is a CDervolaDlg, started by the suite's Application::run.
 */
#include "app/application.h"
#include "dervola_dialog.h"

class CDervolaApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CDervolaDlg>(); }
};

int main(int argc, char** argv) { return CDervolaApp().run(argc, argv); }
