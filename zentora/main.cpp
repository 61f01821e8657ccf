/*
 * Starts the suite application with the Zentora dialog as its main window.
 */
#include "app/application.h"
#include "zentora_dialog.h"

class CZentoraApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CZentoraDlg>(); }
};

int main(int argc, char** argv) { return CZentoraApp().run(argc, argv); }
