#pragma once
// "Помощь": the program's ReadMe.txt (from the program folder) in a scrolling window.

#include <string>

#include "dialog/dialog.h"

namespace suite {

// The help text, in the program folder.
inline const char* const kHelpFile = "ReadMe.txt";

struct HelpOptions {
    std::string caption = "Помощь";
    int width = 400, height = 275;
    int textWidth = 386, textHeight = 240;
    std::string okText = "ОК";
    std::string missingMessage = "В папке с программой отсутствует файл ReadMe.txt";
    std::string missingCaption = dlg::kAttention;
    int textId = 1000;
};

class CHelpDlg : public dlg::Dialog {
public:
    explicit CHelpDlg(const HelpOptions& options = {});

protected:
    bool OnInitDialog() override;

private:
    static dlg::DialogTemplate makeTemplate(const HelpOptions& options);
    HelpOptions options_;
    std::string text_;
};

}  // namespace suite
