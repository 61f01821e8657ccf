#pragma once
// "О программе": the program's title, version and release date beside its icon.

#include <string>

#include "dialog/dialog.h"

namespace suite {

struct AboutText {
    std::string program;  // "Halvorn"
    std::string title;
    std::string version;  // "Версия 6.1"
    std::string date;
    std::string caption = "О программе";
    int width = 260, height = 168;
};

// The About texts of every program of the suite; null for an unknown name.
const AboutText* aboutTextOf(const std::string& program);

class CAboutDlg : public dlg::Dialog {
public:
    CAboutDlg(const AboutText& text, const dlg::IconSpec& icon);

private:
    static dlg::DialogTemplate makeTemplate(const AboutText& text, const dlg::IconSpec& icon);
};

}  // namespace suite
