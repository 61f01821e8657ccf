/*
 * Starts the Ostrina program by running the application base with a COstrinaDlg as its main
 * window.
 */
#include "app/application.h"
#include "ostrina_dialog.h"

class COstrinaApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<COstrinaDlg>(); }
};

int main(int argc, char** argv) { return COstrinaApp().run(argc, argv); }
