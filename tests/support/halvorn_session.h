#pragma once
// Runs Halvorn's main window headless in a temporary suite folder:
//   <root>/Wire.txt, <root>/Powder_Materials/*.txt, <root>/Halvorn/ (the current folder).

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "halvorn_dialog.h"
#include "support/fixture_data.h"
#include "support/program_run.h"
#include "support/program_suite.h"

namespace testing_support {

struct HalvornSuite : ProgramSuite {
    // A suite folder with a small wire table and three material files.
    HalvornSuite(bool withWires = true, bool withMaterials = true);
};

using HalvornRun = ProgramRun<CHalvornDlg>;

// Starts the program in the suite's program folder and plays the script's lines.
HalvornRun runHalvorn(const HalvornSuite& suite, const std::string& script);

// The bytes of Halvorn.ini holding the constructor's defaults, built from the format.
std::string halvornDefaultsFile();

}  // namespace testing_support
