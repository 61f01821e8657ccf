#pragma once
// Ulmatra's fixture: a small wire table, three powder materials and nine rings, as data
// texts and as a suite folder in which the main window runs headless:
//   <root>/Wire.txt, <root>/Powder_Materials/*.txt, <root>/Bases_Cores/, <root>/Ulmatra/ (current folder).

#include <string>

#include "support/program_run.h"
#include "support/program_suite.h"
#include "ulmatra_calculation.h"
#include "ulmatra_dialog.h"

namespace testing_support {

extern const char* const kUlmatraWires;          // 0.1 to 2 mm, 1.06 mm among them
extern const char* const kUlmatraMicroMetals26;  // "-26 MicroMetals Yellow-White": µi 75, four loss coefficients
extern const char* const kUlmatraKoolMu125;      // "125u Kool Mu Magnetics": µi 125, power-law loss
extern const char* const kUlmatraKoolMu60;       // "60u Kool Mu Magnetics"
extern const char* const kUlmatraCores;          // nine rings; "T106 26.9/14.5/11.1" is the last entry (8)

// The rings of the independent working.
extern const ulmatra::RingCore kRingT106, kRingD10, kRingD46;

struct UlmatraFixture {
    suite::PowderMaterial microMetals, koolMu;
    suite::WireTable wires;
    UlmatraFixture();
};

struct UlmatraSuite : ProgramSuite {
    UlmatraSuite(bool withWires = true, bool withMaterials = true);
};

using UlmatraRun = ProgramRun<CUlmatraDlg>;

// Starts the program in the suite's program folder and plays the script's lines.
UlmatraRun runUlmatra(const UlmatraSuite& suite, const std::string& script);

// The bytes of Ulmatra.ini holding the constructor's defaults, built from the format.
std::string ulmatraDefaultsFile();

}  // namespace testing_support
