/*
 * Starts the Korvane program by running the application base with a CKorvaneDlg as its main
 * window.
 */
#include "app/application.h"
#include "korvane_dialog.h"

class CKorvaneApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CKorvaneDlg>(); }
};

int main(int argc, char** argv) { return CKorvaneApp().run(argc, argv); }
