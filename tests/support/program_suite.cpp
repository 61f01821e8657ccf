/*
 * Creates the program folder under the temporary root and writes the shared material files into
 * it.
 */
#include "support/program_suite.h"

#include <filesystem>

#include "support/fixture_data.h"

namespace testing_support {

ProgramSuite::ProgramSuite(const std::string& programName) : programName_(programName) {
    std::filesystem::create_directories(root.path() / programName_);
}

std::string ProgramSuite::program() const { return (root.path() / programName_).string(); }

std::string ProgramSuite::dataFolder() const {
    // Appends the platform's preferred separator, e.g. "/" on POSIX, so a file name can be joined
    // directly.
    return root.str() + static_cast<char>(std::filesystem::path::preferred_separator);
}

void writeFixturePowderMaterials(const TempFolder& root) {
    root.writeUtf16("Powder_Materials/125u Kool Mu Magnetics.txt", kFixtureKoolMu125);
    root.writeUtf16("Powder_Materials/60u Kool Mu Magnetics.txt", kFixtureKoolMu60);
    root.writeUtf16("Powder_Materials/-26 MicroMetals Yellow-White.txt", kFixtureMicroMetals26);
}

// Both files hold the same power-law text, so either name gives identical losses; e.g. at 100 kHz
// and 100 mT, 40·100^1.5·0.1^2.6 ≈ 100.48, the table's B_100 under F_100.
void writePowerLawFerrites(const TempFolder& root) {
    root.writeUtf16("Ferrites_Materials/N87 Epcos.txt", kPowerLawFerrite);
    root.writeUtf16("Ferrites_Materials/3C90 Ferroxcube.txt", kPowerLawFerrite);
}

}  // namespace testing_support
