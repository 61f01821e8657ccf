// Parameter files (settings and saved inputs) read with Halvorn's and Korvane's own key
// tables. The input is the file. Whose file it is must be told without harm; what was read,
// written back and read again must give the same members (a written file is always the
// program's own), and writing those gives the same bytes.

#include "core/parameter_file.h"
#include "core/utf.h"
#include "halvorn_dialog.h"
#include "harness.h"
#include "korvane_dialog.h"

namespace {
// The programs' key tables are bound to their dialogs' members; the dialogs are only built
// here, never shown.
struct HalvornKeys : CHalvornDlg {
    using CHalvornDlg::keyTable;
};
struct KorvaneKeys : CKorvaneDlg {
    using CKorvaneDlg::keyTable;
};

std::string valueOf(const suite::ParameterKey& k) { return k.text ? *k.text : std::to_string(*k.integer); }

template <class Program>
void roundTrip(const char* program, const std::string& path) {
    static Program first, second;
    const suite::KeyTable read = first.keyTable(), reread = second.keyTable();
    const suite::TextRead file = suite::readUtf16File(path);
    fuzz::require(file.ok(), "a parameter file cannot be read", program);
    suite::ownerOfParameterText(file.text, read, program);
    suite::applyParameterText(file.text, read);

    const std::string written = fuzz::scratchFolder() + "written.sav";
    fuzz::require(suite::writeParameterFile(written, read, program), "a parameter file cannot be written", program);
    fuzz::require(suite::readParameterFile(written, reread, program).applied(),
                  "a written parameter file is not read back as the program's own", program);
    for (std::size_t k = 0; k < read.size(); ++k) {
        if (read[k].writeOnly) continue;
        if (valueOf(read[k]) != valueOf(reread[k]))
            fuzz::fail(std::string(program) + ": key " + read[k].key + " reads back as \"" + valueOf(reread[k]) +
                           "\", written from",
                       valueOf(read[k]));
    }
    fuzz::require(suite::formatParameterFile(read, program) == suite::formatParameterFile(reread, program),
                  "a parameter file read back is written with other bytes", program);
    // The file holds one "key\t= value\r\n" line per key, in UTF-16LE after the byte-order mark.
    const std::string bytes = suite::formatParameterFile(read, program);
    fuzz::require(bytes.size() % 2 == 0 && bytes.compare(0, 2, "\xFF\xFE") == 0,
                  "a parameter file is written without its byte-order mark or in odd bytes", program);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratchFile("inputs.sav", data, size);
    roundTrip<HalvornKeys>("Halvorn", path);
    roundTrip<KorvaneKeys>("Korvane", path);
    return 0;
}
