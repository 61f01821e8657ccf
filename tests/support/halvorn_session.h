#pragma once
// Runs Halvorn's main window headless in a temporary suite folder:
//   <root>/Wire.txt, <root>/Powder_Materials/*.txt, <root>/Halvorn/ (the current folder).

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "halvorn_dialog.h"
#include "headless/headless_backend.h"
#include "support/temp_folder.h"

namespace testing_support {

// The fixture's data files (UTF-8 texts; the suite folder holds them as UTF-16LE).
extern const char* const kFixtureWires;
extern const char* const kFixtureKoolMu125;
extern const char* const kFixtureKoolMu60;
extern const char* const kFixtureMicroMetals26;
extern const char* const kFixtureCores;

struct HalvornSuite {
    TempFolder root;
    // A suite folder with a small wire table and three material files.
    HalvornSuite(bool withWires = true, bool withMaterials = true);
    std::string program() const { return (root.path() / "Halvorn").string(); }
    std::string dataFolder() const;  // with its trailing separator
    std::string programFile(const std::string& name) const { return root.readBytes("Halvorn/" + name); }
};

struct HalvornRun {
    std::unique_ptr<CHalvornDlg> dialog;
    std::vector<dlg::RecordedMessage> messages;
    std::string output;  // what `dump` printed
    int scriptError = 0;
    bool startFailed = false;
    std::string text(int id) const { return dialog->control(id).text; }
};

// Starts the program in the suite's program folder and plays the script's lines.
HalvornRun runHalvorn(const HalvornSuite& suite, const std::string& script);

// The bytes of Halvorn.ini holding the constructor's defaults, built from the format.
std::string halvornDefaultsFile();

}  // namespace testing_support
