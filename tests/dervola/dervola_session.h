#pragma once
// Runs Dervola's main window headless in a temporary suite folder:
//   <root>/Wire.txt, <root>/Powder_Materials/*.txt, <root>/Bases_Cores/PowderCores.txt,
//   <root>/Dervola/ (the current folder).
// The data are those of tests/dervola/reference_group_choke.py.

#include <string>

#include "dervola_dialog.h"
#include "support/program_run.h"
#include "support/program_suite.h"

namespace testing_support {

extern const char* const kDervolaWires;         // 0.1 to 2 mm, with 0.38 mm among them
extern const char* const kDervolaMicroMetals26;  // the fallback material
extern const char* const kDervolaCores;         // the eight rings of the fixture and a T106

struct DervolaSuite : ProgramSuite {
    DervolaSuite(bool withWires = true, bool withMaterials = true);
};

using DervolaRun = ProgramRun<CDervolaDlg>;

// Starts the program in the suite's program folder and plays the script's lines.
DervolaRun runDervola(const DervolaSuite& suite, const std::string& script);

// The lines of Dervola.ini holding the constructor's defaults (UTF-8, without the BOM).
std::string dervolaDefaultsText();

}  // namespace testing_support
