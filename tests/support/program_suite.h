#pragma once
// A temporary suite folder in which a program runs: the data files at <root>, and the
// program's folder <root>/<Program>/ (the current folder while its window runs).

#include <string>

#include "support/temp_folder.h"

namespace testing_support {

class ProgramSuite {
public:
    TempFolder root;

    // Creates <root>/<programName>/; the data files are the caller's.
    explicit ProgramSuite(const std::string& programName);
    std::string program() const;
    std::string dataFolder() const;  // with its trailing separator
    std::string programFile(const std::string& name) const { return root.readBytes(programName_ + "/" + name); }

private:
    std::string programName_;
};

// <root>/Powder_Materials/ with the fixture's three powder materials.
void writeFixturePowderMaterials(const TempFolder& root);
// <root>/Ferrites_Materials/ with "N87 Epcos" and "3C90 Ferroxcube", both the power-law ferrite.
void writePowerLawFerrites(const TempFolder& root);

}  // namespace testing_support
