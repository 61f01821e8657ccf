#include "support/halvorn_session.h"

#include "frame/session.h"

namespace testing_support {

// Wires of 0.1 to 2 mm; the insulated diameter is 0.05 mm more (0.08 mm from 1 mm on).
const char* const kFixtureWires =
    "d1\t= 0.1\r\ndiz1\t= 0.15\r\nd2\t= 0.2\r\ndiz2\t= 0.25\r\nd3\t= 0.3\r\ndiz3\t= 0.35\r\n"
    "d4\t= 0.4\r\ndiz4\t= 0.45\r\nd5\t= 0.5\r\ndiz5\t= 0.55\r\nd6\t= 0.53\r\ndiz6\t= 0.58\r\n"
    "d7\t= 0.6\r\ndiz7\t= 0.65\r\nd8\t= 0.63\r\ndiz8\t= 0.68\r\nd9\t= 0.71\r\ndiz9\t= 0.76\r\n"
    "d10\t= 0.8\r\ndiz10\t= 0.85\r\nd11\t= 0.9\r\ndiz11\t= 0.95\r\nd12\t= 1\r\ndiz12\t= 1.08\r\n"
    "d13\t= 1.25\r\ndiz13\t= 1.33\r\nd14\t= 1.5\r\ndiz14\t= 1.58\r\nd15\t= 2\r\ndiz15\t= 2.08\r\n";

// Roll-off: 1 up to 1000 A/m, 0.9 at 1000, 0.5 at 10000, 0.2 at 40000 A/m.
const char* const kFixtureKoolMu125 =
    "125u Kool Mu\r\nmu_0\t= 125\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 1000\r\nmu_H1\t= 0,9\r\n"
    "H2\t= 10000\r\nmu_H2\t= 0.5\r\nH3\t= 40000\r\nmu_H3\t= 0.2\r\nk0\t= 100\r\nk1\t= 2\r\nk2\t= 1.5\r\n";
const char* const kFixtureKoolMu60 =
    "mu_0\t= 60\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 20000\r\nmu_H1\t= 0.5\r\nH2\t= 80000\r\nmu_H2\t= 0.1\r\n"
    "k0\t= 80\r\nk1\t= 2\r\nk2\t= 1.4\r\n";
const char* const kFixtureMicroMetals26 =
    "mu_0\t= 75\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 5000\r\nmu_H1\t= 0.6\r\nH2\t= 20000\r\nmu_H2\t= 0.2\r\n"
    "k0\t= 1e9\r\nk1\t= 3e8\r\nk2\t= 2e6\r\nk3\t= 1e-3\r\n";

// Eight rings; in the sorted list "D 26.9/14.7/11.2" is entry 6.
const char* const kFixtureCores =
    "[D 10.2/5.1/4]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n"
    "[D 12.7/7.6/4.8]\r\nOD = 12.7\r\nID = 7.6\r\nH = 4.8\r\nAe = 11.5\r\nle = 31\r\n\r\n"
    "[D 14/8.9/5.5]\r\nOD = 14\r\nID = 8.9\r\nH = 5.5\r\nAe = 13.4\r\nle = 34.3\r\n\r\n"
    "[D 16.5/10.2/6.4]\r\nOD = 16.5\r\nID = 10.2\r\nH = 6.4\r\nAe = 19.2\r\nle = 39.9\r\n\r\n"
    "[D 20.3/12.7/6.4]\r\nOD = 20.3\r\nID = 12.7\r\nH = 6.4\r\nAe = 22.1\r\nle = 50.3\r\n\r\n"
    "[D 23.6/14.4/8.9]\r\nOD = 23.6\r\nID = 14.4\r\nH = 8.9\r\nAe = 37.5\r\nle = 58.8\r\n\r\n"
    "[D 26.9/14.7/11.2]\r\nOD = 26,9\r\nID = 14.7\r\nH = 11.2\r\nAe = 65.4\r\nle = 63.5\r\n\r\n"
    "[D 46.7/24.1/18]\r\nOD = 46.7\r\nID = 24.1\r\nH = 18\r\nAe = 199\r\nle = 107\r\n\r\n";

HalvornSuite::HalvornSuite(bool withWires, bool withMaterials) {
    std::filesystem::create_directories(root.path() / "Halvorn");
    if (withWires) root.writeUtf16("Wire.txt", kFixtureWires);
    if (withMaterials) {
        root.writeUtf16("Powder_Materials/125u Kool Mu Magnetics.txt", kFixtureKoolMu125);
        root.writeUtf16("Powder_Materials/60u Kool Mu Magnetics.txt", kFixtureKoolMu60);
        root.writeUtf16("Powder_Materials/-26 MicroMetals Yellow-White.txt", kFixtureMicroMetals26);
        std::filesystem::create_directories(root.path() / "Powder_Materials" / "folder.txt");
    }
    root.writeUtf16("Bases_Cores/PowderCores.txt", kFixtureCores);
}

std::string HalvornSuite::dataFolder() const {
    std::string s = root.str();
    return s + static_cast<char>(std::filesystem::path::preferred_separator);
}

HalvornRun runHalvorn(const HalvornSuite& suite, const std::string& script) {
    CurrentFolder here(suite.program());
    suite::session() = suite::Session{};
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    dlg::ParsedScript parsed = dlg::parseScript(script);
    backend.setActions(parsed.actions);
    dlg::setBackend(&backend);
    HalvornRun run;
    run.dialog = std::make_unique<CHalvornDlg>();
    run.dialog->DoModal();
    dlg::setBackend(nullptr);
    run.messages = backend.allMessages();
    run.output = out.str();
    run.scriptError = backend.scriptError();
    run.startFailed = backend.startFailed();
    return run;
}

std::string halvornDefaultsFile() {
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
        "use_D\t= 0\r\n");
}

}  // namespace testing_support
