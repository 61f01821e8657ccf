/*
 * Shows the help file read-only above a centred OK button; the text is loaded when the dialog
 * opens, and an unreadable file closes it at once.
 */
#include "dialogs/help_dialog.h"

#include "core/text_file.h"

namespace suite {

using namespace dlg;

DialogTemplate CHelpDlg::makeTemplate(const HelpOptions& o) {
    DialogTemplate t;
    t.caption = o.caption;
    t.width = o.width;
    t.height = o.height;
    // By default the button's left edge is (400 − 50) / 2 = 175, and its top lies 7 units below
    // the text box, which ends at 7 + 240.
    t.controls = {
        {o.textId, ControlKind::Edit, "", {7, 7, o.textWidth, o.textHeight}, Multiline | ReadOnly},
        {IDOK, ControlKind::Button, o.okText, {(o.width - 50) / 2, o.textHeight + 14, 50, 14}, DefaultButton},
    };
    return t;
}

CHelpDlg::CHelpDlg(const HelpOptions& options) : Dialog(makeTemplate(options), "CHelpDlg"), options_(options) {
    bindText(options_.textId, text_);
}

bool CHelpDlg::OnInitDialog() {
    TextRead file = readUtf16File(kHelpFile);
    if (file.status == ReadStatus::TooLarge) {
        messageBox(tooLargeMessage(kHelpFile));
        EndDialog(IDCANCEL);
        return true;
    }
    // Any other failed read shows the configurable missing-file text; both failures end the dialog
    // with IDCANCEL.
    if (!file.ok()) {
        messageBox(options_.missingMessage, MessageButtons::Ok, options_.missingCaption);
        EndDialog(IDCANCEL);
        return true;
    }
    text_ = file.text;
    UpdateData(false);
    return true;
}

}  // namespace suite
