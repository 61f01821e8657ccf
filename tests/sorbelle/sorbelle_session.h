#pragma once
// Runs Sorbelle's main window headless in a temporary suite folder:
//   <root>/Wire.txt, <root>/Powder_Materials/*.txt, <root>/Bases_Cores/PowderCores.txt,
//   <root>/Sorbelle/ (the current folder while the window runs).

#include <string>

#include "sorbelle_dialog.h"
#include "support/fixture_data.h"
#include "support/program_run.h"
#include "support/program_suite.h"

namespace testing_support {

struct SorbelleSuite : ProgramSuite {
    SorbelleSuite(bool withWires = true, bool withMaterials = true) : ProgramSuite("Sorbelle") {
        if (withWires) root.writeUtf16("Wire.txt", kFixtureWires);
        if (withMaterials) writeFixturePowderMaterials(root);
        root.writeUtf16("Bases_Cores/PowderCores.txt", kFixtureCores);
    }
};

using SorbelleRun = ProgramRun<CSorbelleDlg>;

inline SorbelleRun runSorbelle(const SorbelleSuite& suite, const std::string& script) {
    return runProgramDialog<CSorbelleDlg>(suite.program(), script);
}

// The settings file holding the constructor's defaults.
inline std::string sorbelleDefaultsFile() {
    return utf16File(
        "core\t= D 26.9/14.7/11.2\r\n"
        "mater\t= 125u Kool Mu Magnetics\r\n"
        "stek\t= 1\r\n"
        "Fconv\t= 100\r\n"
        "Irip\t= 40\r\n"
        "j\t= 5\r\n"
        "Umin\t= 85\r\n"
        "Umax\t= 265\r\n"
        "U2min\t= 320\r\n"
        "U2nom\t= 400\r\n"
        "U2max\t= 420\r\n"
        "P2\t= 100\r\n"
        "dprov\t= 0,63\r\n"
        "yes_d\t= 0\r\n"
        "program\t= Sorbelle\r\n");
}

}  // namespace testing_support
