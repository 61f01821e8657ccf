/*
 * Runs the application with a new CHalvornDlg as its main window and returns run's result from
 * main.
 */
#include "app/application.h"
#include "halvorn_dialog.h"

class CHalvornApp : public suite::Application {
protected:
    std::unique_ptr<suite::ProgramDialog> makeMainDialog() override { return std::make_unique<CHalvornDlg>(); }
};

int main(int argc, char** argv) { return CHalvornApp().run(argc, argv); }
