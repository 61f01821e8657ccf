// A window for checking the wx backend by eye and by xdotool; not part of the build.
// Every handler prints one line, so a script can tell which user action arrived.
//
//   g++ -std=c++20 -Wall -Wextra -I common common/wx/demo/demo.cpp common/wx/*.cpp
//       common/dialog/*.cpp common/core/*.cpp $(wx-config --cxxflags --libs) -o /tmp/wxdemo

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialog/dialog.h"
#include "wx/wx_backend.h"

namespace {

using namespace dlg;

// Control ids count up from 1001 and menu commands from 32771, so IDM_SAVE is 32772 and IDM_ABOUT
// 32775. Every id bound or handled in MainDlg must match an entry in the template or the menu.
enum : int {
    IDC_L = 1001, IDC_N, IDC_SPIN, IDC_MAT, IDC_WIRE, IDC_LIST, IDC_CHECK, IDC_R1, IDC_R2,
    IDC_R3, IDC_RESULT, IDC_RESULT2, IDC_CALC, IDC_HELP, IDC_NOTE, IDC_HIDDEN, IDC_DISABLED,
    IDM_OPEN = 32771, IDM_SAVE, IDM_EXIT, IDM_HELP, IDM_ABOUT,
};

// Flushes after every line, so a script reading the pipe sees each action's line as it happens
// rather than when the buffer fills or the program exits.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The text uses "\r\n" line ends, as the multi-line edit expects; the backend turns them into '\n'
// for the widget. The trailing numbered lines are there to make the text need vertical scrolling.
DialogTemplate helpTemplate() {
    DialogTemplate t;
    t.caption = "Справка";
    t.width = 260;
    t.height = 150;
    t.controls = {
        {IDC_NOTE, ControlKind::Edit,
         "Программа рассчитывает индуктивность кольцевого дросселя.\r\n\r\n"
         "Введите размеры кольца, число витков и выберите материал.\r\n"
         "Строка за строкой, чтобы проверить вертикальную прокрутку.\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7",
         {7, 7, 246, 116}, ReadOnly | Multiline},
        {IDOK, ControlKind::Button, "OK", {203, 129, 50, 14}, DefaultButton},
    };
    return t;
}

class HelpDlg : public Dialog {
public:
    // The window is rebuilt from helpTemplate() each time the dialog is constructed, so every
    // help() call gets a fresh copy.
    HelpDlg() : Dialog(helpTemplate(), "CHelpDlg") {}

protected:
    bool OnInitDialog() override {
        say("help: init");
        return true;
    }
};

DialogTemplate mainTemplate() {
    DialogTemplate t;
    t.caption = "Демо — расчёт дросселя";
    t.width = 400;
    t.height = 210;
    t.hasIcon = true;
    t.icon = IconSpec{'H', Color{40, 90, 160}};
    // "Файл" has items, so it becomes a drop-down; its entry with empty text and command 0 is a
    // separator. The other two have a command and no items, so the backend puts them directly on
    // the menu bar.
    t.menu = {
        {"&Файл", 0,
         {{"&Открыть...", IDM_OPEN, {}}, {"&Сохранить", IDM_SAVE, {}}, {"", 0, {}},
          {"В&ыход", IDM_EXIT, {}}}},
        {"&Справка", IDM_HELP, {}},
        {"&О программе", IDM_ABOUT, {}},
    };
    // The spin is tied to IDC_N with limits 1 to 999. IDC_R1's GroupStart opens a group that runs
    // through IDC_R3. IDC_HIDDEN and IDC_DISABLED start hidden and disabled, and calculate()
    // toggles them. IDC_CALC is the default button, so Enter presses it.
    t.controls = {
        {NO_ID, ControlKind::Group, "Исходные данные", {7, 4, 190, 118}, NoStyle},
        {NO_ID, ControlKind::Static, "Индуктивность, мкГн:", {14, 18, 90, 8}, NoStyle},
        {IDC_L, ControlKind::Edit, "100", {110, 16, 50, 12}, AutoHScroll},
        {NO_ID, ControlKind::Static, "Число витков:", {14, 34, 90, 8}, NoStyle},
        {IDC_N, ControlKind::Edit, "12", {110, 32, 40, 12}, Digits | Center},
        {IDC_SPIN, ControlKind::Spin, "", {150, 32, 10, 12}, SetBuddyInt, IDC_N, 1, 999},
        {NO_ID, ControlKind::Static, "Материал:", {14, 50, 90, 8}, NoStyle},
        {IDC_MAT, ControlKind::Combo, "", {110, 48, 80, 80}, DropList},
        {NO_ID, ControlKind::Static, "Провод:", {14, 66, 90, 8}, NoStyle},
        {IDC_WIRE, ControlKind::Combo, "", {110, 64, 80, 80}, NoStyle},
        {IDC_CHECK, ControlKind::Check, "Учитывать изоляцию", {14, 82, 120, 10}, NoStyle},
        {IDC_R1, ControlKind::Radio, "мм", {14, 98, 30, 10}, GroupStart},
        {IDC_R2, ControlKind::Radio, "дюймы", {50, 98, 40, 10}, NoStyle},
        {IDC_R3, ControlKind::Radio, "мил", {96, 98, 40, 10}, NoStyle},
        {IDC_DISABLED, ControlKind::Button, "Недоступна", {140, 96, 50, 14}, Disabled},
        {NO_ID, ControlKind::Group, "Результат", {203, 4, 190, 118}, NoStyle},
        {NO_ID, ControlKind::Icon, "", {210, 16, 20, 20}, NoStyle},
        {NO_ID, ControlKind::Static, "Длина провода, м:", {240, 18, 70, 8}, Right},
        {IDC_RESULT, ControlKind::Static, "—", {314, 16, 72, 12}, Border | Center},
        {NO_ID, ControlKind::Static, "Сопротивление, Ом:", {240, 34, 70, 8}, Right},
        {IDC_RESULT2, ControlKind::Static, "—", {314, 32, 72, 12}, Border},
        {IDC_LIST, ControlKind::List, "", {210, 50, 176, 66}, Sorted},
        {IDC_HIDDEN, ControlKind::Static, "Скрытый текст", {14, 112, 80, 8}, Hidden},
        {IDC_CALC, ControlKind::Button, "&Рассчитать", {7, 189, 70, 14}, DefaultButton},
        {IDC_HELP, ControlKind::Button, "С&правка", {83, 189, 60, 14}, NoStyle},
        {IDCANCEL, ControlKind::Button, "Закрыть", {333, 189, 60, 14}, NoStyle},
    };
    return t;
}

class MainDlg : public Dialog {
public:
    explicit MainDlg(const DialogTemplate& t) : Dialog(t, "CDemoDlg") {
        bindText(IDC_L, l_);
        bindText(IDC_N, n_);
        bindCheck(IDC_CHECK, insulation_);
        bindRadio(IDC_R1, unit_);
        onClick(IDC_CALC, [this] { calculate(); });
        onClick(IDC_HELP, [this] { help(); });
        onClick(IDC_CHECK, [this] { say("click check " + std::to_string(checked(IDC_CHECK))); });
        // The id is captured by value, so each radio's handler prints its own id rather than the
        // loop variable's last value.
        for (int id : {IDC_R1, IDC_R2, IDC_R3})
            onClick(id, [id] { say("click radio " + std::to_string(id)); });
        onEditChange(IDC_L, [this] { say("type L " + text(IDC_L)); });
        onEditChange(IDC_N, [this] { say("type N " + text(IDC_N)); });
        onEditChange(IDC_WIRE, [this] { say("type wire " + text(IDC_WIRE)); });
        onSelChange(IDC_MAT, [this] { say("select mat " + std::to_string(selection(IDC_MAT))); });
        onSelChange(IDC_WIRE, [this] {
            say("select wire " + std::to_string(selection(IDC_WIRE)) + " " + text(IDC_WIRE));
        });
        onSelChange(IDC_LIST, [this] { say("select list " + std::to_string(selection(IDC_LIST))); });
        onDoubleClick(IDC_LIST, [this] { say("double list " + std::to_string(selection(IDC_LIST))); });
        onSpin(IDC_SPIN, [](int d) { say("spin " + std::to_string(d)); });
        onMenu(IDM_OPEN, [] { say("menu open"); });
        // Programmatic changes: none of them may come back as a user action.
        onMenu(IDM_SAVE, [this] {
            say("menu save");
            setText(IDC_WIRE, "ПЭЛ 0,35 (введено программой)");
            // Clears all three radios, leaving the group with no member checked.
            for (int id : {IDC_R1, IDC_R2, IDC_R3}) setChecked(id, 0);
            // A value of 2 puts the three-state box into its undetermined state; the backend maps
            // 0 to unchecked, 1 to checked and anything else to undetermined.
            setChecked(IDC_CHECK, 2);
            setCaption("Демо — сохранено");
            clearItems(IDC_LIST);
            // The entries are added out of order into a list styled Sorted.
            for (const char* r : {"Б", "а", "В"}) addItem(IDC_LIST, r);
            setSelection(IDC_LIST, 1);
            setText(IDC_CALC, "&Пересчитать");
            enable(IDC_SPIN, false);
            // -1 clears the drop list's selection; the backend turns any index outside the items
            // into wxNOT_FOUND.
            setSelection(IDC_MAT, -1);
            // An empty hint removes the field's tooltip instead of showing an empty one.
            setHint(IDC_L, "");
        });
        onMenu(IDM_EXIT, [this] { say("menu exit"); EndDialog(IDCANCEL); });
        onMenu(IDM_HELP, [this] { say("menu help"); help(); });
        onMenu(IDM_ABOUT, [this] {
            say("menu about");
            // With OkCancel the backend returns IDCANCEL for any answer other than OK.
            say("about answer " + std::to_string(messageBox("Демо — расчёт дросселя\nверсия 1.0",
                                                            MessageButtons::OkCancel, "О программе")));
        });
    }

protected:
    bool OnInitDialog() override {
        for (const char* m : {"2000НМ", "1000НН", "Кольцо МП140", "N87", "3C90"})
            addItem(IDC_MAT, m);
        setSelection(IDC_MAT, 0);
        for (const char* w : {"ПЭТВ-2 0,5", "ПЭТВ-2 0,8", "ПЭЛ 1,0", "Литцендрат 20x0,1"})
            addItem(IDC_WIRE, w);
        for (const char* r : {"К10x6x3", "К16x8x6", "К20x12x6", "К28x16x9", "К32x20x6",
                              "К38x24x7", "К40x25x11", "К45x28x8"})
            addItem(IDC_LIST, r);
        // These match the template's spin limits and N's initial text "12".
        setSpinRange(IDC_SPIN, 1, 999);
        setSpinPos(IDC_SPIN, 12);
        setHint(IDC_L, "Требуемая индуктивность дросселя.\nДопустимо от 0,1 до 100000 мкГн.");
        setHint(IDC_CALC, "Рассчитать число витков и длину провода");
        setHint(IDC_RESULT, "Длина провода с запасом на выводы");
        // With a script driving the window, the backend does not start this timer; it fires only
        // when the script asks for timers.
        setTimer(1, 3000);
        setFocus(IDC_L);
        say("main: init");
        // Focus has already been set to IDC_L just above, and false is returned.
        return false;
    }
    void OnCancel() override {
        say("cancel");
        EndDialog(IDCANCEL);
    }
    // Killing the timer inside its own notification makes "timer 1" appear only once; the backend
    // stops the timer rather than destroying it, for this reason.
    void OnTimer(int id) override {
        say("timer " + std::to_string(id));
        killTimer(id);
    }
    void OnActivate() override { say("activate"); }
    // Coordinates are in dialog units. The frame spans y 128 to 184, so it sits between the input
    // groups, which end at 122, and the buttons at 189.
    void OnPaint(Painter& p) override {
        // A little winding diagram under the inputs.
        p.setPen(Color{0, 0, 0}, 1);
        p.setNoBrush();
        p.rectangle(7, 128, 386, 56);
        p.setPen(Color{40, 90, 160}, 2);
        p.setBrush(Color{180, 200, 230});
        p.ellipse(40, 156, 22, 22);
        p.setBrush(Color{236, 236, 236});
        p.ellipse(40, 156, 11, 11);
        p.setPen(Color{200, 110, 30}, 2);
        // Five strokes, each 4 units to the right of the last: from (20,140)-(24,172) to
        // (36,140)-(40,172).
        for (int i = 0; i < 5; ++i) p.line({20.0 + i * 4, 140}, {24.0 + i * 4, 172});
        p.setPen(Color{0, 0, 0}, 1);
        p.polyline({{80, 156}, {120, 156}, {130, 140}, {140, 172}, {150, 140}, {160, 172},
                    {170, 156}, {210, 156}});
        p.setBrush(Color{200, 40, 40});
        // An arrowhead at x 210, where the polyline above ends.
        p.polygon({{210, 152}, {218, 156}, {210, 160}});
        // l_ and n_ change only when UpdateData(true) runs in calculate(), so this text lags
        // behind typing until the next calculation.
        p.text(230, 146, "L = " + l_ + " мкГн, N = " + n_, 8);
        p.text(230, 160, "Мелкий текст 6 DU", 6);
    }

private:
    void calculate() {
        // Copies the bound controls into l_, n_, insulation_ and unit_ before they are printed.
        UpdateData(true);
        say("calc L=" + l_ + " N=" + n_ + " ins=" + std::to_string(insulation_) +
            " unit=" + std::to_string(unit_));
        setText(IDC_RESULT, "1,234");
        setText(IDC_RESULT2, "0,056");
        // Each press flips the two controls, so pressing twice restores the first state.
        show(IDC_HIDDEN, !control(IDC_HIDDEN).visible);
        enable(IDC_DISABLED, !isEnabled(IDC_DISABLED));
        // Repaints, so the diagram's text shows the newly read l_ and n_.
        invalidate();
        if (l_.empty()) messageBox("Введите индуктивность!");
    }
    void help() {
        // The main window is already open, so the backend gives this dialog a wx dialog of its
        // own, parented to a shown window.
        HelpDlg dlg;
        say("help result " + std::to_string(dlg.DoModal()));
    }

    // These start equal to the template's field texts, so the painted text matches the fields
    // before the first calculation.
    std::string l_ = "100", n_ = "12";
    int insulation_ = 1;
    int unit_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    // runWithWx starts wx and installs the backend around the body; the body returns 0 whatever
    // the dialog's result.
    return dlg::runWithWx(argc, argv, [](dlg::WxBackend&) {
        DialogTemplate t = mainTemplate();
        // Only the presence of the variable counts. 680 × 296 is the size the backend shrinks its
        // font for, so that the window fits the screen.
        if (std::getenv("DEMO_BIG")) {  // the largest window of the suite
            t.width = 680;
            t.height = 296;
        }
        MainDlg dlg(t);
        const int result = dlg.DoModal();
        say("main result " + std::to_string(result));
        return 0;
    });
}
