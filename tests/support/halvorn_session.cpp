#include "support/halvorn_session.h"

#include "frame/session.h"

namespace testing_support {

HalvornSuite::HalvornSuite(bool withWires, bool withMaterials) {
    std::filesystem::create_directories(root.path() / "Halvorn");
    if (withWires)
        root.writeUtf16("Wire.txt",
                        "d1\t= 0.5\r\ndiz1\t= 0.55\r\nm1\t= 1.75\r\nd2\t= 0.53\r\ndiz2\t= 0.58\r\nm2\t= 1.96\r\n"
                        "d3\t= 1\r\ndiz3\t= 1.08\r\nm3\t= 6.99\r\n");
    if (withMaterials) {
        for (const char* name : {"125u Kool Mu Magnetics", "60u Kool Mu Magnetics", "-26 MicroMetals Yellow-White"})
            root.writeUtf16(std::string("Powder_Materials/") + name + ".txt", "mu_0\t= 60\r\n");
        std::filesystem::create_directories(root.path() / "Powder_Materials" / "folder.txt");
    }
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
