/*
 * Holds Ulmatra's test data as texts in the key = value, CRLF form the program reads: a wire
 * table, three powder materials and a nine-ring catalogue, plus RingCore constants for three of
 * those rings. UlmatraFixture parses the wire table and two of the materials in memory for the
 * calculation tests. UlmatraSuite writes the same texts as UTF-16 files into a suite folder, and
 * runUlmatra then starts the program there, so a suite must be built before any run.
 * ulmatraDefaultsFile gives the settings bytes expected after a first start.
 */
#include "ulmatra_session.h"

namespace testing_support {

// The insulated diameter is 0.05 mm over the copper (0.08 mm from 1 mm on).
const char* const kUlmatraWires =
    "d1\t= 0.1\r\ndiz1\t= 0.15\r\nd2\t= 0.2\r\ndiz2\t= 0.25\r\nd3\t= 0.3\r\ndiz3\t= 0.35\r\n"
    "d4\t= 0.4\r\ndiz4\t= 0.45\r\nd5\t= 0.5\r\ndiz5\t= 0.55\r\nd6\t= 0.53\r\ndiz6\t= 0.58\r\n"
    "d7\t= 0.6\r\ndiz7\t= 0.65\r\nd8\t= 0.63\r\ndiz8\t= 0.68\r\nd9\t= 0.71\r\ndiz9\t= 0.76\r\n"
    "d10\t= 0.8\r\ndiz10\t= 0.85\r\nd11\t= 0.9\r\ndiz11\t= 0.95\r\nd12\t= 1\r\ndiz12\t= 1.08\r\n"
    "d13\t= 1.06\r\ndiz13\t= 1.14\r\nd14\t= 1.25\r\ndiz14\t= 1.33\r\nd15\t= 1.5\r\ndiz15\t= 1.58\r\n"
    "d16\t= 2\r\ndiz16\t= 2.08\r\n";

// Roll-off: 1 up to 5000 A/m, 0.6 at 5000, 0.2 at 20000 A/m.
const char* const kUlmatraMicroMetals26 =
    "Iron powder -26\r\nmu_0\t= 75\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 5000\r\nmu_H1\t= 0,6\r\nH2\t= 20000\r\n"
    "mu_H2\t= 0.2\r\nk0\t= 0.001\r\nk1\t= 0.07\r\nk2\t= 0.48\r\nk3\t= 19\r\n";
// Roll-off: 1 up to 1000 A/m, 0.9 at 1000, 0.5 at 10000, 0.2 at 40000 A/m.
const char* const kUlmatraKoolMu125 =
    "mu_0\t= 125\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 1000\r\nmu_H1\t= 0.9\r\nH2\t= 10000\r\nmu_H2\t= 0.5\r\n"
    "H3\t= 40000\r\nmu_H3\t= 0.2\r\nk0\t= 100\r\nk1\t= 2\r\nk2\t= 1.5\r\n";
// Only written into the suite folder; the fixture loads the other two materials.
const char* const kUlmatraKoolMu60 =
    "mu_0\t= 60\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 20000\r\nmu_H1\t= 0.5\r\nH2\t= 80000\r\nmu_H2\t= 0.1\r\n"
    "k0\t= 80\r\nk1\t= 2\r\nk2\t= 1.4\r\n";

// In the sorted list the D rings come first; "D 26.9/14.7/11.2" is entry 6.
const char* const kUlmatraCores =
    "[D 10.2/5.1/4]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n"
    "[D 12.7/7.6/4.8]\r\nOD = 12.7\r\nID = 7.6\r\nH = 4.8\r\nAe = 11.5\r\nle = 31\r\n\r\n"
    "[D 14/8.9/5.5]\r\nOD = 14\r\nID = 8.9\r\nH = 5.5\r\nAe = 13.4\r\nle = 34.3\r\n\r\n"
    "[D 16.5/10.2/6.4]\r\nOD = 16.5\r\nID = 10.2\r\nH = 6.4\r\nAe = 19.2\r\nle = 39.9\r\n\r\n"
    "[D 20.3/12.7/6.4]\r\nOD = 20.3\r\nID = 12.7\r\nH = 6.4\r\nAe = 22.1\r\nle = 50.3\r\n\r\n"
    "[D 23.6/14.4/8.9]\r\nOD = 23.6\r\nID = 14.4\r\nH = 8.9\r\nAe = 37.5\r\nle = 58.8\r\n\r\n"
    "[D 26.9/14.7/11.2]\r\nOD = 26.9\r\nID = 14.7\r\nH = 11.2\r\nAe = 65.4\r\nle = 63.5\r\n\r\n"
    "[T106 26.9/14.5/11.1]\r\nOD = 26,9\r\nID = 14.5\r\nH = 11.1\r\nAe = 65.9\r\nle = 64.9\r\n\r\n"
    "[D 46.7/24.1/18]\r\nOD = 46.7\r\nID = 24.1\r\nH = 18\r\nAe = 199\r\nle = 107\r\n\r\n";

// The same numbers as the catalogue's T106 entry, in the order OD, ID, H, Ae, le; the catalogue
// writes that OD with a decimal comma.
const ulmatra::RingCore kRingT106{26.9, 14.5, 11.1, 65.9, 64.9};
const ulmatra::RingCore kRingD10{10.2, 5.1, 4, 9.5, 23};
const ulmatra::RingCore kRingD46{46.7, 24.1, 18, 199, 107};

// The wire table is parsed in the initializer. Each material is named before its text is loaded,
// and that name is what refusals quote.
UlmatraFixture::UlmatraFixture() : wires(suite::WireTable::fromText(kUlmatraWires)) {
    microMetals.name = "-26 MicroMetals Yellow-White";
    microMetals.loadText(kUlmatraMicroMetals26);
    koolMu.name = "125u Kool Mu Magnetics";
    koolMu.loadText(kUlmatraKoolMu125);
}

// The flags decide whether wires and materials exist; start tests build suites without them to see
// the start end early.
UlmatraSuite::UlmatraSuite(bool withWires, bool withMaterials) : ProgramSuite("Ulmatra") {
    if (withWires) root.writeUtf16("Wire.txt", kUlmatraWires);
    if (withMaterials) {
        root.writeUtf16("Powder_Materials/125u Kool Mu Magnetics.txt", kUlmatraKoolMu125);
        root.writeUtf16("Powder_Materials/60u Kool Mu Magnetics.txt", kUlmatraKoolMu60);
        root.writeUtf16("Powder_Materials/-26 MicroMetals Yellow-White.txt", kUlmatraMicroMetals26);
    }
    // The catalogue is written whatever the flags.
    root.writeUtf16("Bases_Cores/PowderCores.txt", kUlmatraCores);
}

UlmatraRun runUlmatra(const UlmatraSuite& suite, const std::string& script) {
    return runProgramDialog<CUlmatraDlg>(suite.program(), script);
}

// The window tests strip the first two bytes of utf16File's output to search inside such a file.
// No key here holds the largest duty cycle.
std::string ulmatraDefaultsFile() {
    return utf16File(
        "core\t= T106\r\n"
        "mater\t= -26 MicroMetals Yellow-White\r\n"
        "stek\t= 1\r\n"
        "circuit\t= 0\r\n"
        "Fconv\t= 100\r\n"
        "rds\t= 1\r\n"
        "Rds\t= 0.008\r\n"
        "Unas\t= 0.2\r\n"
        "Umin\t= 10.8\r\n"
        "Umax\t= 14.4\r\n"
        "U2\t= 19\r\n"
        "I2\t= 7\r\n"
        "Irip\t= 40\r\n"
        "Ud\t= 0.6\r\n"
        "j\t= 5\r\n"
        "Uthres\t= 1\r\n"
        "dprov\t= 1.06\r\n"
        "use_D\t= 0\r\n"
        "program\t= Ulmatra\r\n");
}

}  // namespace testing_support
