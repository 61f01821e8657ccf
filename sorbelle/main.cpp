/*
 * Starts Sorbelle: the application makes a CSorbelleDlg as its main window and runs it.
 */
#include "app/application.h"
#include "sorbelle_dialog.h"

class CSorbelleApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CSorbelleDlg>(); }
};

int main(int argc, char** argv) { return CSorbelleApp().run(argc, argv); }
