/*
 * Lays out a Halvorn suite folder and runs CHalvornDlg in it, with a saved-settings file matching
 * the dialog's defaults.
 */
#include "support/halvorn_session.h"

#include <filesystem>

namespace testing_support {

HalvornSuite::HalvornSuite(bool withWires, bool withMaterials) : ProgramSuite("Halvorn") {
    if (withWires) root.writeUtf16("Wire.txt", kFixtureWires);
    if (withMaterials) {
        writeFixturePowderMaterials(root);
        // A folder whose name ends in .txt sits among the material files, so whatever lists
        // Powder_Materials also meets an entry that is not a file.
        std::filesystem::create_directories(root.path() / "Powder_Materials" / "folder.txt");
    }
    // The core base is written whatever the two flags say.
    root.writeUtf16("Bases_Cores/PowderCores.txt", kFixtureCores);
}

HalvornRun runHalvorn(const HalvornSuite& suite, const std::string& script) {
    return runProgramDialog<CHalvornDlg>(suite.program(), script);
}

std::string halvornDefaultsFile() {
    // Keys and values are tab-separated CRLF lines, turned into UTF-16 bytes by utf16File.
    return utf16File(
        "core\t= D 26.9/14.7/11.2\r\n"
        "mater\t= 125u Kool Mu Magnetics\r\n"
        "stek\t= 1\r\n"
        "another\t= 0\r\n"
        "L\t= 20\r\n"
        "Uimp\t= 24\r\n"
        "Udc\t= 12\r\n"
        "Inom\t= 10\r\n"
        "Imin\t= 1\r\n"
        "us_Imin= 0\r\n"
        "F\t= 100\r\n"
        "j\t= 7\r\n"
        "dprov\t= 1\r\n"
        "use_D\t= 0\r\n"
        "program\t= Halvorn\r\n");
}

}  // namespace testing_support
