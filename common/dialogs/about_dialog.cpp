/*
 * Looks up a program's About texts by exact name in a fixed table and builds the About dialog from
 * one entry. The layout puts an icon at the top left, then the title, version and date centred in
 * a column to its right, and an OK button centred at the bottom. makeTemplate produces the layout
 * and the constructor hands it to the dialog base.
 */
#include "dialogs/about_dialog.h"

#include <vector>

namespace suite {

using namespace dlg;

const AboutText* aboutTextOf(const std::string& program) {
    // The function-local static table is built on the first call. Entries that give only four
    // strings keep the default caption and the 260 × 168 size. The returned pointer points into
    // this table and stays valid for the rest of the run.
    static const std::vector<AboutText> kTexts = {
        {"Zentora", "Zentora - Расчет импульсных трансформаторов на ферритовых кольцах", "Версия 5.1", "22.07.2015",
         "О программе", 270, 168},
        {"Korvane", "Korvane - Программа расчета трансформатора обратноходового преобразователя", "Версия 8.1",
         "22.07.2015"},
        {"Brisolt",
         "Brisolt - Программа расчета трансформатора обратноходового преобразователя на кольцах из порошковых "
         "материалов",
         "Версия 5.1", "22.07.2015", "О программе", 260, 176},
        {"Quendra", "Quendra - Программа расчета трансформатора обратноходового преобрзователя - обратный расчет",
         "Версия 3.1", "22.07.2015"},
        {"Tamvelo", "Tamvelo - Расчет импульсного трансформатора двухтактного преобразователя", "Версия 4.11",
         "01.08.2015"},
        {"Ostrina", "Ostrina - Программа расчета сетевого силового трансформатора", "Версия 4.1", "22.07.2015"},
        {"Dervola", "Dervola - Расчет дросселя групповой стабилизации на кольцах из порошковых материалов",
         "Версия 3.1", "23.07.2015"},
        {"Ulmatra",
         "Ulmatra - Расчет дросселя повышающего / понижающего / инвертирующего преобразователя на кольцах с "
         "распределенным немагнитным зазором",
         "Версия 4.1", "23.07.2015"},
        {"Fenwyra", "Fenwyra - Расчет дросселя для корректора коэффициента мощности", "Версия 3.1", "23.07.2015"},
        {"Sorbelle",
         "Sorbelle - Расчет дросселя для корректора коэффициента мощности на кольцах из порошковых материалов",
         "Версия 3.1", "23.07.2015", "О програме"},
        {"Halvorn", "Halvorn - Программа расчета дросселя на кольцах из порошковых материалов", "Версия 6.1",
         "23.07.2015"},
    };
    // Linear search by exact, case-sensitive comparison; the first matching entry wins.
    for (const AboutText& t : kTexts)
        if (t.program == program) return &t;
    return nullptr;
}

DialogTemplate CAboutDlg::makeTemplate(const AboutText& a, const IconSpec& icon) {
    DialogTemplate t;
    t.caption = a.caption;
    t.width = a.width;
    t.height = a.height;
    t.icon = icon;
    t.hasIcon = true;
    // The text column starts right of the icon and stops 10 units short of the edge. For width
    // 260, textW = 260 - 40 - 10 = 210.
    const int textX = 40, textW = a.width - textX - 10;
    // The title box is 60 units high so that a long title can wrap. The OK button is centred: for
    // 260 × 168 it lands at x = (260 - 50) / 2 = 105, y = 168 - 23 = 145.
    t.controls = {
        {NO_ID, ControlKind::Icon, "", {11, 17, 21, 20}},
        {1000, ControlKind::Static, a.title, {textX, 14, textW, 60}, Center},
        {1001, ControlKind::Static, a.version, {textX, 84, textW, 10}, Center},
        {1002, ControlKind::Static, a.date, {textX, 104, textW, 10}, Center},
        {IDOK, ControlKind::Button, "OK", {(a.width - 50) / 2, a.height - 23, 50, 16}, DefaultButton},
    };
    return t;
}

// makeTemplate is static, so it can build the template inside the initializer before the Dialog
// base exists.
CAboutDlg::CAboutDlg(const AboutText& text, const IconSpec& icon) : Dialog(makeTemplate(text, icon), "CAboutDlg") {}

}  // namespace suite
