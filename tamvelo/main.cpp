/*
 * Starts Tamvelo: the application class makes a CTamveloDlg its main dialog, and main runs it.
 */
#include "app/application.h"
#include "tamvelo_dialog.h"

class CTamveloApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CTamveloDlg>(); }
};

int main(int argc, char** argv) { return CTamveloApp().run(argc, argv); }
