/*
 * Starts Fenwyra: the application class supplies a CFenwyraDlg as its main dialog, and main
 * returns what run gives back.
 */
#include "app/application.h"
#include "fenwyra_dialog.h"

class CFenwyraApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CFenwyraDlg>(); }
};

int main(int argc, char** argv) { return CFenwyraApp().run(argc, argv); }
