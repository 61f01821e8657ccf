/*
 * Builds the temporary suite folder that Dervola's tests start from, and the text of Dervola.ini's
 * defaults. DervolaSuite writes the wire table and the two material files only when its flags ask
 * for them, so start-up tests can do without either. It always writes the core catalogue. Every
 * file goes under the suite root through writeUtf16. runDervola hands the suite's program folder
 * and a script to the shared dialog runner and returns what the run left behind.
 */
#include "dervola_session.h"

#include "support/fixture_data.h"

namespace testing_support {

// Sixteen d/diz pairs, each diz larger than its d. Each line is key, tab, "= ", value and CR LF,
// the same line form the tests use for Dervola.ini.
const char* const kDervolaWires =
    "d1\t= 0.1\r\ndiz1\t= 0.15\r\nd2\t= 0.2\r\ndiz2\t= 0.25\r\nd3\t= 0.3\r\ndiz3\t= 0.35\r\n"
    "d4\t= 0.38\r\ndiz4\t= 0.43\r\nd5\t= 0.4\r\ndiz5\t= 0.45\r\nd6\t= 0.5\r\ndiz6\t= 0.55\r\n"
    "d7\t= 0.53\r\ndiz7\t= 0.58\r\nd8\t= 0.6\r\ndiz8\t= 0.65\r\nd9\t= 0.63\r\ndiz9\t= 0.68\r\n"
    "d10\t= 0.71\r\ndiz10\t= 0.76\r\nd11\t= 0.8\r\ndiz11\t= 0.85\r\nd12\t= 0.9\r\ndiz12\t= 0.95\r\n"
    "d13\t= 1\r\ndiz13\t= 1.08\r\nd14\t= 1.25\r\ndiz14\t= 1.33\r\nd15\t= 1.5\r\ndiz15\t= 1.58\r\n"
    "d16\t= 2\r\ndiz16\t= 2.08\r\n";

// The fallback material's data. mu_H1 carries a decimal comma as it stands.
const char* const kDervolaMicroMetals26 =
    "mu_0\t= 75\r\nk0\t= 0.001\r\nk1\t= 0.0694053\r\nk2\t= 0.477258\r\nk3\t= 19\r\n"
    "H0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 5000\r\nmu_H1\t= 0,6\r\nH2\t= 20000\r\nmu_H2\t= 0.2\r\n";

// Appended after the fixture's rings, so it becomes the ninth catalogue entry. OD is written with
// a decimal comma, and the window shows it as 26.92.
const std::string kT106 = "[T106 26.9/14.5/11.1]\r\nOD = 26,92\r\nID = 14.48\r\nH = 11.1\r\nAe = 66.87\r\nle = 61.04\r\n\r\n";
// Defined above kDervolaCores in the same file, so it is built first.
const std::string kCoresText = std::string(kFixtureCores) + kT106;
// Points into kCoresText's buffer, which keeps the pointer valid because kCoresText has static
// storage and is never changed.
const char* const kDervolaCores = kCoresText.c_str();

DervolaSuite::DervolaSuite(bool withWires, bool withMaterials) : ProgramSuite("Dervola") {
    // Leaving the wire table out lets a test watch start-up end without wires.
    if (withWires) root.writeUtf16("Wire.txt", kDervolaWires);
    if (withMaterials) {
        root.writeUtf16("Powder_Materials/-26 MicroMetals Yellow-White.txt", kDervolaMicroMetals26);
        root.writeUtf16("Powder_Materials/125u Kool Mu Magnetics.txt", kFixtureKoolMu125);
    }
    // Written whatever the flags are.
    root.writeUtf16("Bases_Cores/PowderCores.txt", kDervolaCores);
}

DervolaRun runDervola(const DervolaSuite& suite, const std::string& script) {
    return runProgramDialog<CDervolaDlg>(suite.program(), script);
}

// Must equal what a first start writes into Dervola.ini. Every line ends in CR LF, which
// settings() in the window tests relies on to split it.
std::string dervolaDefaultsText() {
    return "core\t= T106\r\n"
           "mater\t= -26 MicroMetals Yellow-White\r\n"
           "stek\t= 1\r\n"
           "F\t= 66\r\n"
           "j\t= 9\r\n"
           "Uimp\t= 26\r\n"
           "U1\t= 12\r\nU2\t= 5\r\nU3\t= 12\r\nU4\t= 5\r\n"
           "I1\t= 10\r\nI2\t= 10\r\nI3\t= 1\r\nI4\t= 1\r\n"
           "Imin1\t= 0.4\r\nImin2\t= 0.4\r\nImin3\t= 0.1\r\nImin4\t= 0.1\r\n"
           "Ud1\t= 0.8\r\nUd2\t= 0.6\r\nUd3\t= 0.8\r\nUd4\t= 0.6\r\n"
           "d11\t= 1.25\r\nd21\t= 1.25\r\nd31\t= 0.38\r\nd41\t= 0.38\r\n"
           "use_d\t= 0\r\n"
           "double1\t= 0\r\ndouble2\t= 0\r\ndouble3\t= 0\r\ndouble4\t= 0\r\n"
           "program\t= Dervola\r\n";
}

}  // namespace testing_support
