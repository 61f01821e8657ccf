#include <gtest/gtest.h>

#include "korvane_dialog.h"
#include "korvane_template.h"
#include "support/fixture_data.h"
#include "support/program_run.h"
#include "support/program_suite.h"
#include "support/shown_texts.h"

using namespace testing_support;
using namespace korvane;

namespace {

// <root>/Wire.txt, two ferrites, the ferrite catalogue, and <root>/Korvane/.
struct KorvaneSuite : ProgramSuite {
    KorvaneSuite() : ProgramSuite("Korvane") {
        root.writeUtf16("Wire.txt", kFixtureWires);
        writePowerLawFerrites(root);
        root.writeUtf16("Bases_Cores/FerritesCores.txt", kFixtureFerriteCores);
    }
    std::string ini() const { return textOfUtf16File(programFile("Korvane.ini")); }
};

using KorvaneRun = ProgramRun<CKorvaneDlg>;
KorvaneRun runKorvane(const KorvaneSuite& s, const std::string& script) {
    return runProgramDialog<CKorvaneDlg>(s.program(), script);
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
    expectTexts(run, {
        {kPrimaryTurns, "58"}, {kPrimaryWire, "витков, провод 0.3 x 1"}, {kRequired, "0.22"}, {kUsat, "1.216"},
    });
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
    expectTexts(ac, {{kUmin, "207"}, {kUnom, "230"}, {kUmax, "253"}});
    // Back to DC: × 1.35, and 230 × 1.35 = 310.5 is an exact half that rounds up.
    KorvaneRun dc = runKorvane(suite, "radio 1004\nradio 1003\nend");
    expectTexts(dc, {{kUmin, "279"}, {kUnom, "311"}, {kUmax, "342"}});

    KorvaneRun fields = runKorvane(suite, "type 1014 85\ntype 1005 \"1e3\"\nradio 1010\nend");
    EXPECT_EQ(fields.text(kContinuity), "70");
    EXPECT_EQ(fields.text(kFrequency), "400");  // the material's highest frequency
    EXPECT_TRUE(fields.enabled(kUsat));
    EXPECT_FALSE(fields.enabled(kRds));
}

TEST(KorvaneWindow, GapModeSwitchConvertsTheField) {
    KorvaneSuite suite;
    KorvaneRun al = runKorvane(suite, "radio 1041\nend");
    expectTexts(al, {
        {kRequiredLabel, "Требуемая величина AL, не более"}, {kRequiredUnit, ""},
        {kGapOrAl, "263"},  // the AL of the gap design
    });
    KorvaneRun back = runKorvane(suite, "radio 1041\nradio 1040\nend");
    EXPECT_EQ(back.text(kRequiredLabel), "Требуемый немагнитный зазор, не менее");
    EXPECT_EQ(back.text(kGapOrAl), "0.25");  // 263 nH back to about the gap it came from
}

TEST(KorvaneWindow, ShapesListTheirCores) {
    KorvaneSuite suite;
    KorvaneRun other = runKorvane(suite, "radio 1054\nend");
    EXPECT_EQ(other.dialog->control(kCore).items, (std::vector<std::string>{"EFD 20/10/7", "P 18/11"}));
    EXPECT_EQ(other.text(kCore), "EFD 20/10/7");  // the remembered core is not in it: the first entry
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
    EXPECT_EQ(textOfUtf16File(suite.root.readBytes("Bases_Cores/UserFerritesCores.txt")),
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

namespace {
const std::string kNotAdded = "Сердечник не добавлен в базу.\n";
const std::string kNoErCores =
    "В базе нет ни одного сердечника формы \"ER\".\nВыберите другую форму или добавьте сердечник этой формы в базу.";

// Korvane.ini of a first start with another core line.
std::string settingsWithCore(const KorvaneSuite& suite, const std::string& core) {
    runKorvane(suite, "end");  // writes the defaults
    std::string text = suite.ini();
    const std::string line = "core\t= E 25/13/7\r\n";
    return text.replace(text.find(line), line.size(), "core\t= " + core + "\r\n");
}
}  // namespace

// Every calculation remembers the core in Korvane.ini: the runs below start from fresh suites.

TEST(KorvaneShapes, AShapeWithoutCoresShowsNoCoreAndNoResults) {
    KorvaneSuite suite;  // its catalogue has no ER core
    KorvaneRun er = runKorvane(suite, "radio 1052\nend");
    ASSERT_EQ(er.messages.size(), 1u);
    EXPECT_EQ(er.messages[0].caption, "Внимание!");
    EXPECT_EQ(er.messages[0].text, kNoErCores);
    EXPECT_TRUE(er.dialog->control(kCore).items.empty());
    for (int id : {kCore, kAe, kAn, kLe, kVe, kMu, kPrimaryTurns, kPrimaryWire, kRequired, kBpeak, kInductance,
                   kTurns2, kInputCurrent})
        EXPECT_EQ(er.text(id), "") << id;
    EXPECT_EQ(er.dialog->hints().at(kPrimaryTurns), "Минимальное число витков первичной обмотки");

    // Nothing to calculate on; the exit keeps the core the window showed last, not an empty name.
    KorvaneSuite exiting;
    KorvaneRun calc = runKorvane(exiting, "radio 1052\nclick 1\nclick 2\n");
    ASSERT_EQ(calc.messages.size(), 2u);
    EXPECT_EQ(calc.messages[1].text, kNoErCores);
    EXPECT_EQ(calc.text(kPrimaryTurns), "");
    EXPECT_NE(exiting.ini().find("core\t= E 25/13/7\r\n"), std::string::npos) << exiting.ini();
}

TEST(KorvaneShapes, AShapeShowsTheCoreShownLastWhenItHoldsIt) {
    // The default E 25/13/7 is the second E core: an index kept from another list would not find it.
    const struct {
        const char* script;
        const char* core;
        const char* Ve;
    } cases[] = {
        {"radio 1052\nradio 1050\nend", "E 25/13/7", "2.990"},   // an empty shape between: still the core shown last
        {"radio 1052\nradio 1053\nend", "ETD 29/16/10", "5.472"},
        {"radio 1053\nradio 1050\nend", "E 20/10/6", "1.472"},   // ETD 29/16/10 was shown last: not an E core
        {"radio 1054\nselect 1055 \"P 18/11\"\nradio 1052\nradio 1054\nend", "P 18/11", "1.118"},
    };
    for (const auto& c : cases) {
        KorvaneSuite suite;
        KorvaneRun run = runKorvane(suite, c.script);
        EXPECT_EQ(run.text(kCore), c.core) << c.script;
        EXPECT_EQ(run.text(kVe), c.Ve) << c.script;
        EXPECT_NE(run.text(kPrimaryTurns), "") << c.script;
    }
}

TEST(KorvaneStart, AnEmptyOrUnknownCoreNameOpensOnTheDefaultCore) {
    const struct {
        const char* core;
        const char* shown;
        int shape;
        const char* told;  // what the user is told of a core the catalogue lacks
    } cases[] = {
        {"", "E 25/13/7", kShapeE, nullptr},  // an empty name once saved from an empty shape
        {"X 99", "E 25/13/7", kShapeE, "Сердечник \"X 99\" не найден в каталоге.\nВыбран сердечник \"E 25/13/7\"."},
        {"p 18", "P 18/11", kShapeOther, nullptr},
        {"E 20/10/6", "E 20/10/6", kShapeE, nullptr},
    };
    for (const auto& c : cases) {
        KorvaneSuite suite;
        suite.root.writeUtf16("Korvane/Korvane.ini", settingsWithCore(suite, c.core));
        KorvaneRun run = runKorvane(suite, "end");
        EXPECT_EQ(run.text(kCore), c.shown) << c.core;
        EXPECT_EQ(run.dialog->control(c.shape).checked, 1) << c.core;
        EXPECT_NE(run.text(kPrimaryTurns), "") << c.core;
        if (std::string(c.shown) == "E 25/13/7") {
            // The design of the defaults: no warnings but the word of the missing core, the
            // user's gap as it was.
            std::vector<std::string> told;
            for (const auto& m : run.messages) told.push_back(m.text);
            EXPECT_EQ(told, c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.core;
            EXPECT_EQ(run.text(kGapOrAl), "0.25") << c.core;
            EXPECT_EQ(run.text(kPrimaryTurns), "58") << c.core;
        }
    }
    // A loaded file the same way.
    KorvaneSuite suite;
    suite.root.writeUtf16("Korvane/in.sav", settingsWithCore(suite, ""));
    KorvaneRun loaded = runKorvane(suite, "select 1055 \"E 20/10/6\"\nclick 4\nselect 1000 in.sav\nclick 1\nend");
    EXPECT_EQ(loaded.text(kCore), "E 25/13/7");
    EXPECT_EQ(loaded.text(kPrimaryTurns), "58");

    // Without the default core in the catalogue: the first core of the lists.
    KorvaneSuite other;
    other.root.writeUtf16("Bases_Cores/FerritesCores.txt", "[ETD 29/16/10]\r\nAe = 76\r\nAn = 95\r\nle = 72\r\nmu = 1900\r\n\r\n");
    KorvaneRun first = runKorvane(other, "end");
    EXPECT_EQ(first.text(kCore), "ETD 29/16/10");
    EXPECT_EQ(first.dialog->control(kShapeETD).checked, 1);
}

TEST(KorvaneAddCore, RefusedCoresLeaveTheUserFileAsItWas) {
    const std::string data = "type 1067 52\ntype 1068 87\ntype 1069 57\ntype 1071 2000\n";
    const struct {
        const char* why;
        std::string script;
        std::string message;
    } cases[] = {
        // The prefix is put in first: "25/13/7" under E is the shipped E 25/13/7.
        {"held", "check 1073 1\ntype 1055 \"25/13/7\"\n" + data,
         kNotAdded + "В базе уже есть сердечник \"E 25/13/7\".\nВведите другое название."},
        {"bracket", "radio 1054\ncheck 1073 1\ntype 1055 \"PQ]20\"\n" + data,
         kNotAdded + "Название сердечника не должно содержать квадратных скобок \"[\" и \"]\"."},
        {"ring name", "radio 1054\ncheck 1073 1\ntype 1055 \"R 20/10/7\"\n" + data,
         kNotAdded + "Название \"R 20/10/7\" начинается с \"R\": так в базе называются кольца, а их нет ни в одном "
                     "списке форм.\nВведите другое название."},
        {"no window", "radio 1054\ncheck 1073 1\ntype 1055 \"PQ 20\"\n" + data + "type 1068 0\n",
         kNotAdded + "Значение \"Площадь окна An\" должно быть больше нуля."},
        {"leg wider than the window",
         "check 1072 1\ntype 1055 \"42/21/15\"\ntype 1071 1800\ntype 1060 42\ntype 1061 30\ntype 1062 15\n"
         "type 1063 32\ntype 1064 21\ntype 1065 15\n",
         kNotAdded + "Размер D (центральный керн) должен быть меньше размера B (ширина окна)."},
    };
    for (const auto& c : cases) {
        KorvaneSuite suite;
        KorvaneRun run = runKorvane(suite, c.script + "click 6\nend");
        const dlg::RecordedMessage last = run.messages.empty() ? dlg::RecordedMessage{} : run.messages.back();
        EXPECT_EQ(last.caption, "Внимание!") << c.why;
        EXPECT_EQ(last.text, c.message) << c.why;
        EXPECT_EQ(suite.root.readBytes("Bases_Cores/UserFerritesCores.txt"), "") << c.why;
        EXPECT_TRUE(run.dialog->control(kAddByData).checked || run.dialog->control(kAddByDimensions).checked) << c.why;
    }
}

TEST(KorvaneAddCore, TheNewCoreIsShownInItsShapesList) {
    KorvaneSuite suite;
    // Typed under "Другая" with a named shape's prefix: it belongs to ETD.
    KorvaneRun etd = runKorvane(suite,
                                "radio 1054\ncheck 1073 1\ntype 1055 \"ETD 34/17/11\"\ntype 1067 97\ntype 1068 123\n"
                                "type 1069 78.6\ntype 1071 2000\nclick 6\nend");
    EXPECT_EQ(textOfUtf16File(suite.root.readBytes("Bases_Cores/UserFerritesCores.txt")),
              "[ETD 34/17/11]\r\nAe = 97\r\nAn = 123\r\nle = 78.6\r\nmu = 2000\r\n\r\n");
    EXPECT_EQ(etd.text(kCore), "ETD 34/17/11");
    EXPECT_EQ(etd.dialog->control(kShapeETD).checked, 1);
    EXPECT_EQ(etd.text(kAe), "97");
    EXPECT_NE(etd.text(kPrimaryTurns), "");

    // The first core of an empty shape: typed while its list is empty.
    KorvaneSuite empty;
    KorvaneRun er = runKorvane(empty,
                               "radio 1052\ncheck 1073 1\ntype 1055 \"28/14\"\ntype 1067 81.4\ntype 1068 72\n"
                               "type 1069 64\ntype 1071 2000\nclick 6\nend");
    EXPECT_EQ(er.dialog->control(kCore).items, std::vector<std::string>{"ER 28/14"});
    EXPECT_EQ(er.text(kCore), "ER 28/14");
    EXPECT_EQ(er.text(kVe), "5.210");
    EXPECT_NE(er.text(kPrimaryTurns), "");
}

TEST(KorvaneAddCore, ChoosingAShapeWhileAdding) {
    KorvaneSuite suite;
    // The typed name stays; the list follows the shape.
    KorvaneRun typed = runKorvane(suite, "check 1073 1\ntype 1055 \"PQ 20\"\nradio 1054\nend");
    EXPECT_EQ(typed.text(kCore), "PQ 20");
    EXPECT_EQ(typed.dialog->control(kCore).items, (std::vector<std::string>{"EFD 20/10/7", "P 18/11"}));
    // By dimensions, the I plate is asked for exactly under EI.
    KorvaneRun ei = runKorvane(suite, "check 1072 1\nradio 1051\nend");
    EXPECT_TRUE(ei.enabled(kDimI));
    EXPECT_TRUE(ei.enabled(kDimA));
    KorvaneRun e = runKorvane(suite, "check 1072 1\nradio 1051\nradio 1050\nend");
    EXPECT_FALSE(e.enabled(kDimI));
    // "Другая" has no dimension formulas: the entry by dimensions ends.
    KorvaneRun other = runKorvane(suite, "check 1072 1\nradio 1054\nend");
    EXPECT_EQ(other.dialog->control(kAddByDimensions).checked, 0);
    EXPECT_FALSE(other.enabled(kDimA));
    EXPECT_EQ(other.text(kCore), "EFD 20/10/7");
    EXPECT_EQ(other.text(kAe), "31");
}
