/*
 * Quendra's entry point: the application base runs with a CQuendraDlg as its main dialog.
 */
#include "app/application.h"
#include "quendra_dialog.h"

class CQuendraApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CQuendraDlg>(); }
};

int main(int argc, char** argv) { return CQuendraApp().run(argc, argv); }
