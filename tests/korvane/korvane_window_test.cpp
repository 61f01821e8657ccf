#include <gtest/gtest.h>

#include "korvane_dialog.h"
#include "korvane_template.h"
#include "support/fixture_data.h"
#include "support/program_run.h"

using namespace testing_support;
using namespace korvane;

namespace {

// <root>/Wire.txt, two ferrites, the ferrite catalogue, and <root>/Korvane/.
struct KorvaneSuite {
    TempFolder root;
    KorvaneSuite() {
        std::filesystem::create_directories(root.path() / "Korvane");
        root.writeUtf16("Wire.txt", kFixtureWires);
        root.writeUtf16("Ferrites_Materials/N87 Epcos.txt", kPowerLawFerrite);
        root.writeUtf16("Ferrites_Materials/3C90 Ferroxcube.txt", kPowerLawFerrite);
        root.writeUtf16("Bases_Cores/FerritesCores.txt", kFixtureFerriteCores);
    }
    std::string ini() const { return utf16leText(root.readBytes("Korvane/Korvane.ini")); }
    static std::string utf16leText(const std::string& bytes) {
        std::string text = suite::utf16leToUtf8(bytes);
        return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;  // without a byte-order mark
    }
};

using KorvaneRun = ProgramRun<CKorvaneDlg>;
KorvaneRun runKorvane(const KorvaneSuite& s, const std::string& script) {
    return runProgramDialog<CKorvaneDlg>(s.root.path() / "Korvane", script);
}

}  // namespace

TEST(KorvaneWindow, StartsWithTheDefaultDesign) {
    KorvaneSuite suite;
    KorvaneRun run = runKorvane(suite, "end");
    EXPECT_FALSE(run.startFailed);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.dialog->control(kShapeE).checked, 1);
    EXPECT_EQ(run.dialog->control(kCore).items, (std::vector<std::string>{"E 20/10/6", "E 25/13/7"}));
    EXPECT_EQ(run.text(kCore), "E 25/13/7");
    EXPECT_EQ(run.text(kVe), "2.990");
    // The defaults case of the independent working (tests/korvane/reference_flyback.py).
    EXPECT_EQ(run.text(kPrimaryTurns), "58");
    EXPECT_EQ(run.text(kPrimaryWire), "витков, провод 0.3 x 1");
    EXPECT_EQ(run.text(kRequired), "0.22");
    EXPECT_EQ(run.text(kUsat), "1.216");
    EXPECT_FALSE(run.enabled(kUsat));
    EXPECT_FALSE(run.enabled(kAe));
    EXPECT_EQ(run.dialog->hints().at(kPrimaryTurns), "Минимальное число витков первичной обмотки 57");
    // Every calculation remembers the inputs, with the turns and strands for the reader.
    EXPECT_NE(suite.ini().find("w1\t= 58\r\n"), std::string::npos);
    EXPECT_NE(suite.ini().find("n21\t= 5\r\n"), std::string::npos);
    EXPECT_NE(suite.ini().find("TLs\t= 0,18\r\n"), std::string::npos);
}

TEST(KorvaneWindow, SaveProposesTheName) {
    KorvaneSuite suite;
    KorvaneRun run = runKorvane(suite, "click 3\ndump\nclick 1\nend");
    const std::string name = "E 25x13x7, N87 Epcos, 0.25мм, 100кГц, 200В, (124В), 12Вx2А, 14Вx0.02А.sav";
    EXPECT_NE(run.output.find("\"dialog\":\"CSaveFile\""), std::string::npos);
    EXPECT_NE(run.output.find("\"text\":\"" + name + "\""), std::string::npos) << run.output;
    EXPECT_TRUE(suite.root.exists("Korvane/" + name));
}

TEST(KorvaneWindow, SupplyAndFieldRules) {
    KorvaneSuite suite;
    KorvaneRun ac = runKorvane(suite, "radio 1004\nend");
    EXPECT_EQ(ac.text(kUmin), "207");
    EXPECT_EQ(ac.text(kUnom), "230");
    EXPECT_EQ(ac.text(kUmax), "253");
    // Back to DC: × 1.35, and 230 × 1.35 = 310.5 is an exact half that rounds up.
    KorvaneRun dc = runKorvane(suite, "radio 1004\nradio 1003\nend");
    EXPECT_EQ(dc.text(kUmin), "279");
    EXPECT_EQ(dc.text(kUnom), "311");
    EXPECT_EQ(dc.text(kUmax), "342");

    KorvaneRun fields = runKorvane(suite, "type 1014 85\ntype 1005 \"1e3\"\nradio 1010\nend");
    EXPECT_EQ(fields.text(kContinuity), "70");
    EXPECT_EQ(fields.text(kFrequency), "400");  // the material's highest frequency
    EXPECT_TRUE(fields.enabled(kUsat));
    EXPECT_FALSE(fields.enabled(kRds));
}

TEST(KorvaneWindow, GapModeSwitchConvertsTheField) {
    KorvaneSuite suite;
    KorvaneRun al = runKorvane(suite, "radio 1041\nend");
    EXPECT_EQ(al.text(kRequiredLabel), "Требуемая величина AL, не более");
    EXPECT_EQ(al.text(kRequiredUnit), "");
    EXPECT_EQ(al.text(kGapOrAl), "263");  // the AL of the gap design
    KorvaneRun back = runKorvane(suite, "radio 1041\nradio 1040\nend");
    EXPECT_EQ(back.text(kRequiredLabel), "Требуемый немагнитный зазор, не менее");
    EXPECT_EQ(back.text(kGapOrAl), "0.25");  // 263 nH back to about the gap it came from
}

TEST(KorvaneWindow, ShapesListTheirCores) {
    KorvaneSuite suite;
    KorvaneRun other = runKorvane(suite, "radio 1054\nend");
    EXPECT_EQ(other.dialog->control(kCore).items, (std::vector<std::string>{"EFD 20/10/7", "P 18/11"}));
    EXPECT_EQ(other.text(kCore), "P 18/11");  // the remembered index is past the end: the last entry
    KorvaneRun ei = runKorvane(suite, "radio 1051\nend");
    EXPECT_EQ(ei.text(kCore), "EI 30/10");
}

TEST(KorvaneWindow, AddingCores) {
    KorvaneSuite suite;
    // "Другая" has no dimension formulas: the box does not stay on.
    KorvaneRun other = runKorvane(suite, "radio 1054\ncheck 1072 1\nend");
    EXPECT_EQ(other.dialog->control(kAddByDimensions).checked, 0);

    // EI by its dimensions needs I as well.
    KorvaneRun noI = runKorvane(suite,
                                "radio 1051\ncheck 1072 1\ntype 1055 \"30/15\"\ntype 1071 2000\n"
                                "type 1060 30\ntype 1061 20\ntype 1062 10\ntype 1063 10\ntype 1064 10\ntype 1065 7\n"
                                "click 6\nend");
    ASSERT_FALSE(noI.messages.empty());  // the EI core's own design may warn before
    EXPECT_EQ(noI.messages.back().text, "Вы забыли перед добавлением ввести все размеры.");
    EXPECT_TRUE(noI.enabled(kDimI));

    KorvaneRun added = runKorvane(suite,
                                  "radio 1050\ncheck 1072 1\ntype 1055 \"42/21/15\"\ntype 1071 1800\n"
                                  "type 1060 42\ntype 1061 30\ntype 1062 15\ntype 1063 12\ntype 1064 21\ntype 1065 15\n"
                                  "click 6\nend");
    // Ae = D·C = 180, An = 0.8·(B − D)·h = 216, le = (B − D) + (A − B)/2 + D/2 + 4h + (H − h) = 96.
    EXPECT_EQ(KorvaneSuite::utf16leText(suite.root.readBytes("Bases_Cores/UserFerritesCores.txt")),
              "[E 42/21/15]\r\nAe = 180.00\r\nAn = 216.00\r\nle = 96.0\r\nmu = 1800\r\n\r\n");
    EXPECT_EQ(added.text(kCore), "E 42/21/15");
    EXPECT_EQ(added.dialog->control(kAddByDimensions).checked, 0);
    EXPECT_FALSE(added.enabled(kDimA));

    KorvaneRun data = runKorvane(suite, "radio 1054\ncheck 1073 1\ntype 1055 \"RM 10\"\ntype 1071 2000\nclick 6\nend");
    ASSERT_FALSE(data.messages.empty());
    EXPECT_EQ(data.messages.back().text, "Вы забыли перед добавлением ввести все данные.");
}

TEST(KorvaneWindow, ClampValuesAreKeptWithTheInputs) {
    KorvaneSuite suite;
    KorvaneRun run = runKorvane(suite, "menu 8\ndump\ntype 1002 90\nclick 2\nclick 2\n");
    EXPECT_NE(run.output.find("\"dialog\":\"CClamperDlg\""), std::string::npos);
    // The clamp dialog starts from the last results: reflected voltage, inductance, peak current.
    EXPECT_NE(run.output.find("\"1000\":{\"kind\":\"edit\",\"text\":\"123.7\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"1020\":{\"kind\":\"edit\",\"text\":\"884.979\""), std::string::npos);
    EXPECT_NE(suite.ini().find("Uclamp\t= 90\r\n"), std::string::npos) << suite.ini();
}

TEST(KorvaneWindow, HelpAndAbout) {
    KorvaneSuite suite;
    suite.root.writeUtf16("Korvane/ReadMe.txt", "Справка Korvane");
    KorvaneRun run = runKorvane(suite, "menu 57670\ndump\nclick 1\nmenu 57664\ndump\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"CHelpDlg\""), std::string::npos);
    EXPECT_NE(run.output.find("Справка Korvane"), std::string::npos);
    for (const char* text : {"Korvane - Программа расчета трансформатора обратноходового преобразователя", "Версия 8.1",
                             "22.07.2015"})
        EXPECT_NE(run.output.find(text), std::string::npos) << text;
}
