// The dialog layer on the headless backend: control state, radio groups, sorted lists,
// timers, message boxes answered from the queue, nested modal dialogs and how a script ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "dialog/dialog.h"
#include "headless/headless_backend.h"

using namespace dlg;

namespace {

// Two radio groups, each opened by GroupStart: 10 to 12 and 13 to 14. The combo is sorted, and
// buttons 30, 31 and 32 trigger the handlers bound in TestDlg.
DialogTemplate testTemplate() {
    DialogTemplate t;
    t.caption = "Test";
    t.width = 200;
    t.height = 100;
    const Rect r{0, 0, 20, 10};
    t.controls = {
        {10, ControlKind::Radio, "a", r, GroupStart}, {11, ControlKind::Radio, "b", r},
        {12, ControlKind::Radio, "c", r},             {13, ControlKind::Radio, "x", r, GroupStart},
        {14, ControlKind::Radio, "y", r},             {20, ControlKind::Combo, "", r, Sorted},
        {21, ControlKind::Edit, "", r},               {22, ControlKind::Check, "check", r},
        {IDOK, ControlKind::Button, "OK", r, DefaultButton},
        {30, ControlKind::Button, "nested", r},       {31, ControlKind::Button, "ask", r},
        {32, ControlKind::Button, "grey", r},
    };
    return t;
}

class TestDlg : public Dialog {
public:
    // Binds first, second and field to controls, and hooks the buttons and the edit to counters
    // and results that the tests read afterwards.
    explicit TestDlg(int depth = 0) : Dialog(testTemplate(), "TestDlg"), depth_(depth) {
        bindRadio(10, first);
        bindRadio(13, second);
        bindText(21, field);
        // Runs a nested modal TestDlg while this one waits; script actions then go to it, and its
        // DoModal result lands in nestedResult.
        onClick(30, [this] {
            TestDlg inner(depth_ + 1);
            nestedResult = inner.DoModal();
        });
        onClick(31, [this] { answer = messageBox("Sure?", MessageButtons::OkCancel); });
        onEditChange(21, [this] { ++edits; });
        // Disables the edit and hides the check box, so the tests can see that script actions on
        // them are refused.
        onClick(32, [this] {
            enable(21, false);
            show(22, false);
        });
    }
    int first = 1, second = -1, ticks = 0, edits = 0, answer = 0, nestedResult = -1, cancels = 0;
    std::string field = "start";

protected:
    // Starts timer 5 and adds the items out of order; the sorted combo must end up as Alpha, beta,
    // Бета, гамма, which is the byte order of these UTF-8 strings.
    bool OnInitDialog() override {
        setTimer(5, 100);
        for (const char* item : {"beta", "Alpha", "гамма", "Бета"}) addItem(20, item);
        return true;
    }
    void OnTimer(int) override {
        ++ticks;
        // Killing the timer on the first tick keeps a second timer action from counting, so ticks
        // stays at 1.
        killTimer(5);  // one shot
    }
    void OnCancel() override {
        ++cancels;
        // Pulls the edit's text into field before the check, so a typed "bye" raises the message
        // during the shutdown.
        UpdateData(true);
        if (field == "bye") messageBox("Не удалось записать файл");  // as a failed settings write does
        EndDialog(IDCANCEL);
    }

private:
    int depth_;
};

// Members are built in declaration order: out before the backend that writes to it, the backend
// before the dialog. The constructor runs the whole modal session, then clears the global backend
// before this one is destroyed.
struct ScriptRun {
    std::ostringstream out;
    HeadlessBackend backend{out};
    TestDlg dialog;
    explicit ScriptRun(const std::string& script) {
        backend.setActions(parseScript(script).actions);
        setBackend(&backend);
        dialog.DoModal();
        setBackend(nullptr);
    }
};

}  // namespace

TEST(DialogLayer, DataExchangeRadioGroupsAndSortedLists) {
    // Picking 14 and then 12 checks that each radio group is independent of the other.
    ScriptRun run("radio 14\nradio 12\nend");
    EXPECT_EQ(run.dialog.control(10).checked, 0);
    EXPECT_EQ(run.dialog.control(12).checked, 1);
    EXPECT_EQ(run.dialog.control(14).checked, 1);  // the other group is untouched by radio 12
    EXPECT_EQ(run.dialog.control(20).items, (std::vector<std::string>{"Alpha", "beta", "Бета", "гамма"}));
    EXPECT_EQ(run.dialog.control(21).text, "start");  // members moved into the controls at start
}

TEST(DialogLayer, TypingFiresOnceAndSelectionFollowsTheText) {
    // Typing into the combo leaves its selection at -1 even though "bet" is a prefix of an entry.
    ScriptRun run("type 21 \"new text\"\nselect 20 beta\ntype 20 bet\nend");
    EXPECT_EQ(run.dialog.edits, 1);
    EXPECT_EQ(run.dialog.control(21).text, "new text");
    EXPECT_EQ(run.dialog.control(20).selected, -1);  // typed text is no entry
    EXPECT_EQ(run.dialog.control(20).text, "bet");
}

TEST(DialogLayer, TimersFireUntilKilled) {
    ScriptRun run("timer\ntimer\nend");
    EXPECT_EQ(run.dialog.ticks, 1);
}

TEST(DialogLayer, MessageBoxesAreAnsweredFromTheQueue) {
    // The queued answer is used by the first message box; the second finds the queue empty and
    // gets its default, OK.
    ScriptRun run("answer cancel\nclick 31\nclick 31\nend");
    ASSERT_EQ(run.backend.allMessages().size(), 2u);
    EXPECT_EQ(run.backend.allMessages()[0].answer, "cancel");
    EXPECT_EQ(run.backend.allMessages()[1].answer, "ok");  // the default button
    EXPECT_EQ(run.dialog.answer, IDOK);
}

TEST(DialogLayer, NestedDialogsAndTheEndOfAScript) {
    // Actions address the dialog on top; a script that runs out cancels every open dialog.
    ScriptRun ran("click 30\ncheck 22 1\n");
    EXPECT_EQ(ran.dialog.nestedResult, IDCANCEL);
    EXPECT_EQ(ran.dialog.control(22).checked, 0);  // the check went to the nested dialog
    EXPECT_EQ(ran.dialog.cancels, 1);              // the outer one was cancelled as well
    // `end` stops without the cancel command.
    ScriptRun ended("click 30\nend\n");
    EXPECT_EQ(ended.dialog.cancels, 0);
    EXPECT_TRUE(ended.dialog.ended());
}

TEST(DialogLayer, DumpPrintsTheStateOfTheDialogOnTop) {
    ScriptRun run("answer cancel\nclick 31\ndump\nend");
    const std::string line = run.out.str();
    // rfind with position 0 is a starts-with test on the dumped JSON.
    EXPECT_EQ(line.rfind("{\"dialog\":\"TestDlg\",\"caption\":\"Test\",\"controls\":{\"10\":{\"kind\":\"radio\"", 0), 0u)
        << line;
    EXPECT_NE(line.find("\"messages\":[{\"caption\":\"Внимание!\",\"text\":\"Sure?\",\"answer\":\"cancel\"}]"),
              std::string::npos);
    EXPECT_NE(line.find("\"20\":{\"kind\":\"combo\",\"text\":\"\",\"items\":[\"Alpha\",\"beta\",\"Бета\",\"гамма\"],"
                        "\"selected\":-1"),
              std::string::npos);
}

TEST(DialogLayer, ScriptsCannotReachDisabledOrHiddenControls) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"click 32\ntype 21 x\nend", "line 2: control 21 is disabled"},
        {"click 32\ncheck 22 1\nend", "line 2: control 22 is hidden"},
    };
    for (const auto& c : cases) {
        ScriptRun run(c.script);
        // A refused action sets script error 65 and the text names the line and the control; the
        // control keeps its state.
        EXPECT_EQ(run.backend.scriptError(), 65) << c.script;
        EXPECT_EQ(run.backend.errorText(), c.error);
        EXPECT_EQ(run.dialog.control(21).text, "start");
        EXPECT_EQ(run.dialog.control(22).checked, 0);
    }
}

TEST(DialogLayer, AMessageOfTheShutDownComesInOneLastStateObject) {
    // Running out of actions and closing the window both shut the program down.
    for (const char* script : {"type 21 bye\ndump\n", "type 21 bye\ndump\nclick 2\n"}) {
        ScriptRun run(script);
        std::istringstream lines(run.out.str());
        std::string first, last, extra;
        std::getline(lines, first);
        std::getline(lines, last);
        EXPECT_FALSE(std::getline(lines, extra)) << script;
        EXPECT_EQ(first.find("Не удалось"), std::string::npos) << script;
        EXPECT_NE(last.find("\"messages\":[{\"caption\":\"Внимание!\",\"text\":\"Не удалось записать файл\""),
                  std::string::npos)
            << script << "\n" << last;
    }
    // `end` stops without the shut-down, and prints nothing more.
    ScriptRun ended("type 21 bye\ndump\nend\n");
    const std::string printed = ended.out.str();
    // With end only the dump's line is printed, and OnCancel's message never appears.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_TRUE(ended.backend.allMessages().empty());
}

TEST(ScriptReader, ALineWithoutAnActionStopsTheScriptThere) {
    // Three kinds of bad second line: an empty verb, an unclosed quote and a bad escape. Parsing
    // stops there, keeps an empty-verb action, and the run reports error 65, so only the first
    // click's message box is shown.
    for (const char* script : {"click 31\n\"\" 21\nclick 31\n", "click 31\ntype 21 \"open\nclick 31\n",
                               "click 31\ntype 21 \"a\\x\"\nclick 31\n"}) {
        const ParsedScript parsed = parseScript(script);
        EXPECT_EQ(parsed.errorLine, 2) << script;
        ASSERT_EQ(parsed.actions.size(), 2u) << script;
        EXPECT_EQ(parsed.actions.back().verb, "") << script;
        ScriptRun run(script);
        EXPECT_EQ(run.backend.scriptError(), 65) << script;
        EXPECT_EQ(run.backend.errorText(), "line 2: malformed line (an unclosed quote, a bad escape or no action)");
        EXPECT_EQ(run.backend.allMessages().size(), 1u) << script;  // the third line never ran
    }
}
