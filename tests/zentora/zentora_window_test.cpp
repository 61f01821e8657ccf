// Zentora's window through the headless backend: the start-up timer, the spin buttons, the
// field corrections, the picture dialog, the marks, saving and loading. The numbers are those
// of tests/zentora/reference_pulse.py (the fixture ring and the power-law ferrite).
#include <gtest/gtest.h>

#include "core/utf.h"
#include "support/fixture_data.h"
#include "support/program_run.h"
#include "support/program_suite.h"
#include "support/shown_texts.h"
#include "zentora_dialog.h"
#include "zentora_template.h"

using namespace testing_support;
using namespace zentora;

namespace {

const char* const kRings =
    "[К32х20х6 2000НМ Россия]\r\nOD = 32\r\nID = 20\r\nOH = 6\r\nAe = 11\r\nle = 80\r\n\r\n"
    "[32х20х6 2000НМ Россия]\r\nOD = 32\r\nID = 20\r\nOH = 6\r\nAe = 36\r\nle = 82\r\n\r\n"
    "[41,8/26,2/12,5 N87 Epcos]\r\nOD = 41,8\r\nID = 26.2\r\nOH = 12.5\r\nAe = 99.6\r\nle = 103\r\n\r\n"
    "[45,0/28,0/12,0 3C90 Ferroxcube]\r\nOD = 45\r\nID = 28\r\nOH = 12\r\nAe = 100\r\nle = 110\r\n";

// <root>/Wire.txt, two ferrites with the power-law table, and <root>/Zentora/ with the rings.
struct ZentoraSuite : ProgramSuite {
    explicit ZentoraSuite(bool rings = true) : ProgramSuite("Zentora") {
        root.writeUtf16("Wire.txt", kFixtureWires);
        writePowerLawFerrites(root);
        if (rings) root.writeUtf16("Zentora/MalvikCores.txt", kRings);
    }
    std::string file(const std::string& name) const { return textOfUtf16File(programFile(name)); }
};

using ZentoraRun = ProgramRun<CZentoraDlg>;
ZentoraRun runZentora(const ZentoraSuite& s, const std::string& script) {
    return runProgramDialog<CZentoraDlg>(s.program(), script);
}

// What a paint draws in red: the texts, and the frames around the marked values.
class RedInk : public dlg::Painter {
public:
    std::vector<std::string> texts;
    int frames = 0;
    void setPen(dlg::Color color, double) override { red_ = color.r == 255 && color.g == 0 && color.b == 0; }
    void setBrush(dlg::Color) override {}
    void setNoBrush() override {}
    void line(dlg::PointD, dlg::PointD) override {}
    void polyline(const std::vector<dlg::PointD>&) override {}
    void polygon(const std::vector<dlg::PointD>&) override {}
    void rectangle(double, double, double, double) override { frames += red_; }
    void ellipse(double, double, double, double) override {}
    void text(double, double, const std::string& utf8, double) override {
        if (red_) texts.push_back(utf8);
    }

private:
    bool red_ = false;
};

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// The window is up before the first calculation: the 100 ms timer's tick runs the
// optimisation start (the reference's defaults_opt).
TEST(ZentoraWindow, TimerRunsTheFirstOptimisationStart) {
    ZentoraSuite suite;
    ZentoraRun before = runZentora(suite, "end");
    EXPECT_FALSE(before.startFailed);
    EXPECT_TRUE(before.messages.empty());
    expectTexts(before, {{kCore, "41,8/26,2/12,5 N87 Epcos"}, {kMaterial, "N87 Epcos"}, {kTemperature, ""}});
    EXPECT_EQ(before.dialog->timers().count(1), 1u);
    EXPECT_EQ(before.text(kOrder), "Первичная обмотка - Вторичные обмотки");

    ZentoraRun run = runZentora(suite, "timer\nend");
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.dialog->timers().count(1), 0u);
    expectTexts(run, {
        {kPrimaryTurns, "42"}, {kFlux, "0.175"}, {kTemperature, "91.7"}, {kDeadTime, "1.000"},
        {kOutputs[0].turns, "9+9"}, {kOutputs[0].length, "2 x 0.443"}, {kOutputs[0].strandsOut, "4"},
        {kCoreLabel, "1 шт. 41,8/26,2/12,5 N87 Epcos"},
    });
    EXPECT_EQ(run.dialog->hints().at(kCoreLabel),
              "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3");
    EXPECT_EQ(run.dialog->hints().at(kOutputs[0].turns), "Коэффициент заполнения импульса\n0.45000");
    EXPECT_FALSE(run.enabled(kDeadTime));
    EXPECT_FALSE(run.enabled(kUsat));
    EXPECT_EQ(run.dialog->control(kPrimaryDiameterSpin).pos, 7);  // 0.63 mm in the fixture's table
}

// A diameter step shows the next table diameter and the strand count for the current of the
// last run (0.63 → 0.71 mm: 2 strands; 0.63 → 0.6 mm on output 1: 6 strands), then starts
// the optimisation; the turns spin adds a turn.
TEST(ZentoraWindow, SpinButtonsRestartTheOptimisation) {
    ZentoraSuite suite;
    ZentoraRun up = runZentora(suite, "timer\nspin 1137 up\nend");
    expectTexts(up, {{kPrimaryDiameter, "0.71"}, {kPrimaryStrands, "2"}, {kPrimaryWire, "0.71"}});
    EXPECT_EQ(up.dialog->control(kPrimaryDiameterSpin).pos, 8);

    ZentoraRun down = runZentora(suite, "timer\nspin 1139 down\nend");
    expectTexts(down, {
        {kOutputs[0].diameter, "0.6"}, {kOutputs[0].strands, "6"}, {kOutputs[0].strandsOut, "6"},
        {kOutputs[0].wire, "0.6"},
    });

    ZentoraRun turns = runZentora(suite, "timer\nspin 1145 up\nspin 1138 up\nend");
    expectTexts(turns, {{kTurnsField, "43"}, {kPrimaryTurns, "43"}, {kPrimaryStrands, "3"}, {kPrimaryStrandsOut, "3"}});
    // A typed count is where the next step starts from.
    ZentoraRun typed = runZentora(suite, "timer\ntype 1003 50\nspin 1145 down\nend");
    EXPECT_EQ(typed.text(kPrimaryTurns), "49");
}

TEST(ZentoraWindow, FieldCorrectionsAndSupplyRules) {
    ZentoraSuite suite;
    ZentoraRun run = runZentora(suite, "type 1009 0,45\ntype 1005 0,6\ntype 1028 120\ntype 1004 500\nend");
    expectTexts(run, {
        {kFill, "0.4"}, {kDuty, "0.5"}, {kTmax, "100"},
        {kFrequency, "400"},  // the highest frequency of the loss table
    });
    ZentoraRun kept = runZentora(suite, "type 1009 0,35\ntype 1004 300\nend");
    EXPECT_EQ(kept.text(kFill), "0,35");
    EXPECT_EQ(kept.text(kFrequency), "300");

    ZentoraRun mains = runZentora(suite, "radio 1096\nend");
    expectTexts(mains, {{kUmin, "207"}, {kUnom, "230"}, {kUmax, "253"}});
    ZentoraRun back = runZentora(suite, "radio 1096\nradio 1095\nend");
    expectTexts(back, {{kUmin, "279"}, {kUnom, "311"}, {kUmax, "342"}});
    ZentoraRun dc = runZentora(suite, "radio 1095\nend");
    EXPECT_EQ(dc.text(kUmin), "260");

    ZentoraRun kinds = runZentora(suite, "radio 1078\nradio 1129\nend");
    EXPECT_FALSE(kinds.enabled(kDuty));
    EXPECT_TRUE(kinds.enabled(kDeadTime));
    EXPECT_TRUE(kinds.enabled(kUsat));
    EXPECT_FALSE(kinds.enabled(kRds));
}

// The red marks follow the labels: a transformer hotter than allowed is marked, and the
// mark goes with the next run that keeps within the limit.
TEST(ZentoraWindow, RedMarksFollowTheLabels) {
    ZentoraSuite suite;
    ZentoraRun hot = runZentora(suite, "timer\ntype 1028 60\nclick 7\nend");
    EXPECT_EQ(hot.text(kTemperature), "91.7");
    EXPECT_TRUE(hot.dialog->temperatureMarked());
    EXPECT_FALSE(hot.dialog->fillMarked());
    // Every paint draws the mark again: the value in red beside its framed label.
    for (int paint = 0; paint < 2; ++paint) {
        RedInk ink;
        hot.dialog->paint(ink);
        EXPECT_EQ(ink.texts, std::vector<std::string>{"91.7"});
        EXPECT_EQ(ink.frames, 1);
    }
    ZentoraRun full = runZentora(suite, "timer\ntype 1009 0,05\nclick 7\nend");
    EXPECT_TRUE(full.dialog->fillMarked());
    RedInk fullInk;
    full.dialog->paint(fullInk);
    EXPECT_EQ(fullInk.texts, std::vector<std::string>{"0.090"});
    ZentoraRun cooled = runZentora(suite, "timer\ntype 1028 60\nclick 7\ntype 1028 100\nclick 7\nend");
    EXPECT_FALSE(cooled.dialog->temperatureMarked());
    RedInk none;
    cooled.dialog->paint(none);
    EXPECT_TRUE(none.texts.empty());
    // A stopped run shows no temperature, so no mark either.
    ZentoraRun stopped = runZentora(suite, "timer\ntype 1028 60\nclick 7\ntype 1003 5\nclick 7\nend");
    EXPECT_EQ(stopped.text(kTemperature), "");
    EXPECT_FALSE(stopped.dialog->temperatureMarked());
    EXPECT_EQ(stopped.messages.back().text,
              "Индукция выше допустимого предела 0.360 T.\nУвеличьте число витков в первичной обмотке.");
}

TEST(ZentoraWindow, PictureHelpAndAbout) {
    ZentoraSuite suite;
    ZentoraRun run = runZentora(suite, "menu 102\ndump\nclick 1\nmenu 57664\ndump\nclick 1\nmenu 57670\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"CHints\""), std::string::npos);
    EXPECT_NE(run.output.find("\"caption\":\"Схемы преобразования и выпрямления\""), std::string::npos);
    EXPECT_NE(run.output.find("Zentora - Расчет импульсных трансформаторов на ферритовых кольцах"), std::string::npos);
    EXPECT_NE(run.output.find("Версия 5.1"), std::string::npos);
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages.back().text, "В папке с программой отсутствует файл \"ReadMe.txt\".\nПомощь не загружена");
    EXPECT_EQ(run.messages.back().caption, "Ошибка!");
}

// Cores by whole name; choosing a core chooses the material its name holds.
TEST(ZentoraWindow, CoreChoiceAndItsMaterial) {
    ZentoraSuite suite;
    ZentoraRun run = runZentora(suite, "select 1134 \"45,0/28,0/12,0 3C90 Ferroxcube\"\nend");
    EXPECT_EQ(run.text(kMaterial), "3C90 Ferroxcube");
    EXPECT_EQ(run.text(kCoreLabel), "1 шт. 45,0/28,0/12,0 3C90 Ferroxcube");
    ZentoraRun whole = runZentora(suite, "select 1134 \"32х20х6 2000НМ Россия\"\nend");
    EXPECT_EQ(whole.dialog->hints().at(kCoreLabel).rfind("Сечение: 0.3600 см2\n", 0), 0u);
    EXPECT_EQ(whole.text(kMaterial), "N87 Epcos");  // no material of that name: it stays

    ZentoraSuite bare(false);
    ZentoraRun missing = runZentora(bare, "timer\nend");
    ASSERT_GE(missing.messages.size(), 2u);
    EXPECT_EQ(missing.messages[0].text, "В папке с программой отсутствует файл базы данных сердечников!");
    EXPECT_NE(missing.messages[1].text.find("Сердечник не выбран"), std::string::npos);
    EXPECT_EQ(missing.text(kTemperature), "");
}

// The settings written at exit hold `ki` twice, after `F` and after `dtyes`, and the
// strand counts of the secondaries from their result labels.
TEST(ZentoraWindow, SettingsKeysAndSaveLoad) {
    ZentoraSuite suite;
    ZentoraRun first = runZentora(suite, "timer\nclick 2\nend");
    const std::string ini = suite.file("MalvikIT.ini");
    EXPECT_EQ(count(ini, "\r\nki\t= 0.45\r\n"), 2u) << ini;
    EXPECT_NE(ini.find("F\t= 50\r\nki\t= 0.45\r\ndtime\t= 1.000\r\ndtyes\t= 0\r\nki\t= 0.45\r\nRds\t= 0.7\r\n"),
              std::string::npos);
    EXPECT_EQ(ini.rfind("core\t= 41,8/26,2/12,5 N87 Epcos\r\nmater\t= N87 Epcos\r\nschema\t= 1\r\n", 0), 0u);
    EXPECT_NE(ini.find("n21\t= 4\r\n"), std::string::npos);
    EXPECT_NE(ini.find("enable\t= 0\r\n"), std::string::npos);

    // The proposed name of a save, and the file it writes.
    ZentoraRun save = runZentora(suite, "click 3\ndump\nclick 1\nend");
    const std::string name = "41,8x26,2x12,5 N87 Epcos N87 Epcos, 50кГц, 330В, 24Вх15А.sav";
    EXPECT_NE(save.output.find("\"text\":\"" + name + "\""), std::string::npos) << save.output;
    ASSERT_TRUE(suite.root.exists("Zentora/" + name));

    // Loading brings back every field and runs the optimisation start.
    ZentoraRun load = runZentora(suite, "type 1011 12\ntype 1003 10\nradio 1065\nclick 4\nselect 1000 \"" + name +
                                            "\"\nclick 1\nend");
    EXPECT_EQ(load.text(kOutputs[0].U), "24");
    EXPECT_EQ(load.text(kTurnsField), "42");
    EXPECT_EQ(load.dialog->control(kHalfBridgeRadio).checked, 1);
    EXPECT_EQ(load.text(kTemperature), "91.7");
    EXPECT_EQ(load.dialog->focus(), kOptimise);
}

// A saved file naming a material that is not there loads with "N87 Epcos"; a prefix of a
// material becomes the material's whole name.
TEST(ZentoraWindow, LoadFallsBackToN87) {
    ZentoraSuite suite;
    runZentora(suite, "timer\nclick 2\nend");
    std::string text = suite.file("MalvikIT.ini");
    const auto withMaterial = [&](const std::string& material) {
        std::string t = text;
        t.replace(t.find("mater\t= N87 Epcos"), 17, "mater\t= " + material);
        return t;
    };
    suite.root.writeUtf16("Zentora/gone.sav", withMaterial("Gone ferrite"));
    suite.root.writeUtf16("Zentora/prefix.sav", withMaterial("3C9"));
    ZentoraRun gone = runZentora(suite, "select 1135 \"3C90 Ferroxcube\"\nclick 4\nselect 1000 gone.sav\nclick 1\nend");
    EXPECT_EQ(gone.text(kMaterial), "N87 Epcos");
    ZentoraRun prefix = runZentora(suite, "click 4\nselect 1000 prefix.sav\nclick 1\nend");
    EXPECT_EQ(prefix.text(kMaterial), "3C90 Ferroxcube");
}
