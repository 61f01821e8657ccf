#include "dialogs/clamper_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_backend.h"
#include "headless/script.h"
#include "support/shown_texts.h"

using namespace suite;
using namespace suite::clamper;
using testing_support::expectTexts;

namespace {

// The worked example of the clamp: Ur = 110 V, ΔU = 100 V, Ipk = 0.5 A, Ls = 19 µH, Ceq = 49 pF;
// the leakage group with L1 = 1.010 mH, T1 = 2 µs, Ts = 0,2 µs.
const ClampCallerValues kCaller{"110", "1.010", "мГн", "0.5", "100"};
const ClampValues kKept{"100", "", "49", "19", "2", "0,2"};

struct ClampRun {
    std::unique_ptr<CClamperDlg> dialog;
    int result = 0;
    std::vector<dlg::RecordedMessage> messages;
    std::string output;  // what `dump` printed
    const dlg::ControlState& control(int id) const { return dialog->control(id); }
    std::string text(int id) const { return dialog->control(id).text; }
};

// Opens the dialog on the headless backend and plays the script; a script that runs out
// closes the dialog as Esc does.
ClampRun runClamper(const std::string& script, const ClampCallerValues& caller = kCaller,
                    const ClampValues& kept = kKept, int resourceId = kResourceKorvane) {
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    dlg::ParsedScript parsed = dlg::parseScript(script);
    EXPECT_EQ(parsed.errorLine, 0);
    backend.setActions(parsed.actions);
    dlg::setBackend(&backend);
    ClampRun run;
    run.dialog = std::make_unique<CClamperDlg>(caller, kept, resourceId);
    run.result = run.dialog->DoModal();
    dlg::setBackend(nullptr);
    EXPECT_EQ(backend.scriptError(), 0) << backend.errorText();
    run.messages = backend.allMessages();
    run.output = out.str();
    return run;
}

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

}  // namespace

TEST(ClamperDialog, OpensWithBothCalculationsDone) {
    ClampRun run = runClamper("");
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.dialog->className(), "CClamperDlg");
    EXPECT_EQ(run.dialog->caption(), "Расчеты RCD клампера");
    // Fields from the caller and the kept values; Ures was empty: 0.3 · 100.
    expectTexts(run, {
        {kReflectedVoltage, "110"}, {kPeakCurrent, "0.5"}, {kFrequency, "100"}, {kSpike, "100"},
        {kResidualVoltage, "30"},
        {kLeakage, "19"},  // no automatic transfer on opening
        {kDrainCapacitance, "49"}, {kPrimaryInductance, "1.010"}, {kPrimaryInductanceUnit, "мГн"}, {kPeriodL1, "2"},
        {kPeriodLs, "0.2"},
    });
    // The first mode: C = 0.475 − 0.049 = 0.426 nF, also in the capacitor field.
    EXPECT_EQ(run.control(kSpikeMode).checked, 1);
    EXPECT_EQ(run.control(kCapacitorMode).checked, 0);
    EXPECT_TRUE(run.control(kSpike).enabled);
    EXPECT_FALSE(run.control(kCapacitor).enabled);
    expectTexts(run, {
        {kResultLabel, "Емкость конденсатора"}, {kResultUnit, "нФ"}, {kResult, "0.426"}, {kCapacitor, "0.426"},
    });
    // F·Ct = 0.0475: R1 = 1 / (ln(140/110) · 0.0475) = 87.30, P1 = 0.0015 · 0.0475 · 3750 = 0.267;
    // R2 = 1 / (ln(210/110) · 0.0475) = 32.56, P2 = 0.001 · 0.0475 · 16000 = 0.760.
    expectTexts(run, {
        {kSlowResistance, "87.3"}, {kSlowPower, "0.267"}, {kFastResistance, "32.6"}, {kFastPower, "0.760"},
        {kSlowDiode, "FR107"},
    });
    // L1 = 1010 µH: Ceq = 10⁶ / (π² · 1010) = 100.32 pF, Ls = 1010 · 0.1² = 10.10 µH.
    EXPECT_EQ(run.text(kDrainCapacitanceResult), "100.32");
    EXPECT_EQ(run.text(kLeakageResult), "10.10");
    EXPECT_EQ(run.control(kAutoTransfer).checked, 0);
}

TEST(ClamperDialog, Hints) {
    ClampRun run = runClamper("");
    const std::pair<int, const char*> expected[] = {
        {kReflectedVoltage, "Отраженное напряжение, берется из результатов расчета трансформатора."},
        {kSpike,
         "Желаемое напряжение выброса над отраженным напряжением от энергии, запасенной в индуктивности рассеяния "
         "первичной обмотки."},
        {kPeakCurrent, "Амплитуда тока в первичной обмотке, берется из результатов расчета трансформатора."},
        {kLeakage,
         "Индуктивность рассеяния первичной обмотки либо измеряем при закорачивании ВСЕХ вторичных обмоток, либо "
         "пользуемся предварительными расчетами по периодам свободных колебаний."},
        {kFrequency, "Лучше сюда вводить реальную частоту преобразования, а не расчетную."},
        {kDrainCapacitance,
         "Эквивалентная емкость стоковой цепи, получается в результате предварительных расчетов.\nПоскольку эта "
         "эквивалентная емкость стоковой цепи по переменному току включена параллельно емкости клампера, то она "
         "влияет на результат расчета."},
        {kResidualVoltage,
         "Остаток напряжения после окончания выброса, над отраженным напряжением.\nИзмеряется осциллографом в "
         "реальных условиях"},
        {kPrimaryInductance,
         "Индуктивность первичной обмотки трансформатора, берется из результатов расчета трансформатора."},
        {kPeriodL1,
         "Период свободных колебаний по индуктивности первичной обмотки после окончания передачи энергии.\nЭти "
         "свободные колебания можно увидеть только при режиме разрывного тока."},
        {kPeriodLs,
         "Период свободных колебаний по индуктивности рассеяния первичной обмотки.\nЭтот период следует измерять на "
         "том участке, где уже нет клампинга этих колебаний."},
        {kSpikeMode, "Прямой расчет емкости клампера по заданной амплитуде выброса."},
        {kCapacitorMode, "Обратный расчет амплитуды выброса по заданной емкости клампера."},
    };
    EXPECT_EQ(run.dialog->hints().size(), std::size(expected));
    for (const auto& [id, hint] : expected) {
        ASSERT_EQ(run.dialog->hints().count(id), 1u) << id;
        EXPECT_EQ(run.dialog->hints().at(id), hint) << id;
    }
}

TEST(ClamperDialog, TemplateHoldsEveryControlInsideTheWindow) {
    for (int resource : {kResourceKorvane, kResourceBrisolt, kResourceQuendra})
        EXPECT_EQ(CClamperDlg::makeTemplate(resource).resourceId, resource);
    const dlg::DialogTemplate t = CClamperDlg::makeTemplate(kResourceBrisolt);
    std::set<int> ids;
    std::multiset<std::string> captions;
    for (const dlg::ControlTemplate& c : t.controls) {
        if (c.id != dlg::NO_ID) {
            EXPECT_TRUE(ids.insert(c.id).second) << "twice: " << c.id;
        }
        captions.insert(c.caption);
        EXPECT_GE(c.rect.x, 0) << c.caption;
        EXPECT_GE(c.rect.y, 0) << c.caption;
        EXPECT_LE(c.rect.x + c.rect.w, t.width) << c.caption;
        EXPECT_LE(c.rect.y + c.rect.h, t.height) << c.caption;
    }
    using K = dlg::ControlKind;
    const std::pair<int, K> kinds[] = {
        {kCalculate, K::Button},        {kExit, K::Button},           {kReflectedVoltage, K::Edit},
        {kSpikeMode, K::Radio},         {kSpike, K::Edit},            {kCapacitorMode, K::Radio},
        {kCapacitor, K::Edit},          {kPeakCurrent, K::Edit},      {kFrequency, K::Edit},
        {kLeakage, K::Edit},            {kDrainCapacitance, K::Edit}, {kResidualVoltage, K::Edit},
        {kResultLabel, K::Static},      {kResult, K::Static},         {kResultUnit, K::Static},
        {kSlowResistance, K::Static},   {kSlowPower, K::Static},      {kSlowDiode, K::Static},
        {kFastResistance, K::Static},   {kFastPower, K::Static},      {kPrimaryInductance, K::Edit},
        {kPrimaryInductanceUnit, K::Static}, {kPeriodL1, K::Edit},    {kPeriodLs, K::Edit},
        {kAutoTransfer, K::Check},      {kCalculateLeakage, K::Button}, {kDrainCapacitanceResult, K::Static},
        {kLeakageResult, K::Static},
    };
    EXPECT_EQ(ids.size(), std::size(kinds));
    for (const auto& [id, kind] : kinds) {
        ASSERT_NE(t.find(id), nullptr) << id;
        EXPECT_EQ(t.find(id)->kind, kind) << id;
    }
    EXPECT_TRUE(t.find(kCalculate)->style & dlg::DefaultButton);
    EXPECT_EQ(t.find(kCalculate)->caption, "Рассчитать");
    EXPECT_EQ(t.find(kCalculateLeakage)->caption, "Рассчитать");
    EXPECT_EQ(t.find(kExit)->caption, "Выход");
    EXPECT_EQ(t.find(kAutoTransfer)->caption, "Автоперенос результатов в основной расчет");
    for (const char* caption :
         {"Расчет RCD клампера", "Расчет индуктивности рассеяния и эквивалентной емкости стоковой цепи",
          "Отраженное напряжение", "Амплитуда выброса", "Амплитуда тока", "Частота преобразования",
          "Индуктивность рассеяния (Ls)", "Остаток напряжения после выброса", "Индуктивность L1",
          "Период колебаний по L1", "Период колебаний по Ls", "\"Медленный\" диод",
          "Параметры резистора с быстрым диодом:", "Индуктивность рассеяния"})
        EXPECT_EQ(captions.count(caption), 1u) << caption;
    // Input and result in each group, the capacitor also as the first mode's result label.
    EXPECT_EQ(captions.count("Эквивалентная емкость"), 2u);
    EXPECT_EQ(captions.count("Емкость конденсатора"), 2u);
    EXPECT_EQ(captions.count("Сопротивление резистора"), 2u);
    EXPECT_EQ(captions.count("Мощность на резисторе"), 2u);
}

TEST(ClamperDialog, ModeRadiosSwitchFieldLabelAndCalculate) {
    // Backwards from the capacitor of the first mode: Ct = 0.000426 + 0.000049 µF gives V = 100 V again.
    ClampRun second = runClamper("radio 1003\ndump");
    EXPECT_EQ(second.control(kSpikeMode).checked, 0);
    EXPECT_EQ(second.control(kCapacitorMode).checked, 1);
    EXPECT_FALSE(second.control(kSpike).enabled);
    EXPECT_TRUE(second.control(kCapacitor).enabled);
    expectTexts(second, {
        {kResultLabel, "Амплитуда выброса"}, {kResultUnit, "В"}, {kResult, "100.0"}, {kCapacitor, "0.426"},
        {kFastResistance, "32.6"},
    });

    // A typed capacitor: Ct = 0.9/1000 + 100/10⁶ = 0.001 µF with Ls = 40 µH: V = 0.5 · √40000 = 100 V,
    // F·Ct = 0.1: R1 = 1 / (0.1 · ln(130/110)) = 59.86 kOhm, R2 = 1 / (0.1 · ln(210/110)) = 15.47 kOhm,
    // P2 = 0.001 · 0.1 · (5000 + 11000) = 1.600 W.
    ClampRun typed = runClamper("radio 1003\ntype 1004 \"0,9\"\ntype 1008 100\ntype 1007 40\ntype 1009 20\nclick 1");
    expectTexts(typed, {
        {kResult, "100.0"}, {kCapacitor, "0.9"}, {kSlowResistance, "59.9"}, {kFastResistance, "15.5"},
        {kFastPower, "1.600"},
    });

    ClampRun back = runClamper("radio 1003\ntype 1004 5\nradio 1001");
    EXPECT_TRUE(back.control(kSpike).enabled);
    EXPECT_FALSE(back.control(kCapacitor).enabled);
    expectTexts(back, {
        {kResultLabel, "Емкость конденсатора"}, {kResultUnit, "нФ"}, {kCapacitor, "0.426"}, {kResult, "0.426"},
    });
}

TEST(ClamperDialog, EnterCalculatesAndKeepsTheDialogOpen) {
    // ΔU = 50 V: Ct = 19 · 0.25 / 2500 = 0.0019 µF, C = 1.9 − 0.049 = 1.851 nF; Ures stays 30.
    ClampRun run = runClamper("type 1002 50\nclick 1\ndump");
    EXPECT_NE(run.output.find("\"dialog\":\"CClamperDlg\""), std::string::npos);
    expectTexts(run, {{kResult, "1.851"}, {kCapacitor, "1.851"}, {kResidualVoltage, "30"}});
    EXPECT_EQ(run.result, dlg::IDCANCEL);
    // Typing alone calculates nothing.
    ClampRun typed = runClamper("type 1002 50");
    EXPECT_EQ(typed.text(kResult), "0.426");
}

TEST(ClamperDialog, LeakageButtonAndAutomaticTransfer) {
    // Without the transfer the clamp fields keep their values.
    ClampRun manual = runClamper("type 1022 \"2,5\"\nclick 1025");
    EXPECT_EQ(manual.text(kPeriodL1), "2.5");
    // Ceq = 2.5² / (4π² · 1010) · 10⁶ = 156.75 pF, Ls = 1010 · (0.2/2.5)² = 6.4640 µH.
    expectTexts(manual, {
        {kDrainCapacitanceResult, "156.75"}, {kLeakageResult, "6.46"}, {kDrainCapacitance, "49"}, {kLeakage, "19"},
    });

    // With it the two results go into Ceq and Ls; the clamp is not calculated again.
    ClampRun transfer = runClamper("check 1024 1\nclick 1025");
    expectTexts(transfer, {{kDrainCapacitance, "100.32"}, {kLeakage, "10.10"}, {kResult, "0.426"}});
    const ClampValues values = transfer.dialog->values();
    EXPECT_EQ(values.Ceq, "100.32");
    EXPECT_EQ(values.Ls, "10.10");

    // The unit of L1 as the caller gave it: 1.010 µH.
    ClampCallerValues micro = kCaller;
    micro.primaryInductanceUnit = "мкГн";
    ClampRun small = runClamper("", micro);
    expectTexts(small, {
        {kPrimaryInductanceUnit, "мкГн"}, {kDrainCapacitanceResult, "100318.00"}, {kLeakageResult, "0.01"},
    });
}

TEST(ClamperDialog, ValuesGoBackWhateverClosesTheDialog) {
    // Nothing typed: the kept values come back as the fields show them, the empty Ures as 30
    // and the comma of Ts as a point.
    for (const char* close : {"", "click 2"}) {
        ClampRun run = runClamper(close);
        EXPECT_EQ(run.result, dlg::IDCANCEL);
        EXPECT_EQ(run.dialog->values(), (ClampValues{"100", "30", "49", "19", "2", "0.2"})) << close;
    }
    // Values already in the form the fields show come back unchanged.
    const ClampValues plain{"90", "20", "60", "25", "1.7", "0.24"};
    EXPECT_EQ(runClamper("click 2", kCaller, plain).dialog->values(), plain);

    // What was typed goes back too, calculated or not; the caller's own values are never part of it.
    ClampRun typed = runClamper(
        "type 1002 120\ntype 1009 25\ntype 1008 55\ntype 1007 21\ntype 1022 \"1,3\"\ntype 1023 \"0,18\"\n"
        "type 1000 999\ntype 1005 9\nclick 2");
    EXPECT_EQ(typed.dialog->values(), (ClampValues{"120", "25", "55", "21", "1,3", "0,18"}));
}

TEST(ClamperDialog, RefusalsNameTheFieldAndShowNoNumbers) {
    // A caller without results: the leakage calculation runs first, then the clamp.
    ClampRun empty = runClamper("", ClampCallerValues{"", "", "мкГн", "", ""});
    ASSERT_EQ(empty.messages.size(), 2u);
    EXPECT_EQ(empty.messages[0].caption, "Внимание!");
    EXPECT_EQ(empty.messages[0].text, mustBePositive("Индуктивность L1"));
    EXPECT_EQ(empty.messages[1].text, mustBePositive("Отраженное напряжение"));
    for (int id : {kResult, kSlowResistance, kSlowPower, kFastResistance, kFastPower, kSlowDiode,
                   kDrainCapacitanceResult, kLeakageResult})
        EXPECT_EQ(empty.text(id), "") << id;

    const struct {
        const char* script;
        std::string message;
    } cases[] = {
        {"type 1006 0\nclick 1", mustBePositive("Частота преобразования")},
        {"type 1002 0\nclick 1", mustBePositive("Амплитуда выброса")},
        {"type 1005 \"\"\nclick 1", mustBePositive("Амплитуда тока")},
        {"type 1007 abc\nclick 1", mustBePositive("Индуктивность рассеяния (Ls)")},
        {"type 1009 0\nclick 1", mustBePositive("Остаток напряжения после выброса")},
        {"radio 1003\ntype 1004 0\ntype 1008 0\nclick 1",
         "Расчеты прерваны.\nСумма значений \"Емкость конденсатора\" и \"Эквивалентная емкость\" должна быть "
         "больше нуля."},
        {"type 1022 0\nclick 1025", mustBePositive("Период колебаний по L1")},
        {"type 1020 0\nclick 1025", mustBePositive("Индуктивность L1")},
    };
    for (const auto& c : cases) {
        ClampRun run = runClamper(c.script);
        ASSERT_EQ(run.messages.size(), 1u) << c.script;
        EXPECT_EQ(run.messages[0].text, c.message) << c.script;
        EXPECT_EQ(run.messages[0].caption, "Внимание!");
    }
    // The results of a refused clamp calculation are emptied; the leakage results stay.
    ClampRun refused = runClamper("type 1006 0\nclick 1");
    expectTexts(refused, {{kResult, ""}, {kFastPower, ""}, {kLeakageResult, "10.10"}});
    // A refused leakage calculation transfers nothing.
    ClampRun noTransfer = runClamper("check 1024 1\ntype 1022 0\nclick 1025");
    expectTexts(noTransfer, {{kLeakage, "19"}, {kDrainCapacitance, "49"}, {kDrainCapacitanceResult, ""}});
}

TEST(ClamperDialog, ADrainCapacitanceThatSufficesShowsZeroWithTheReason) {
    // Ls = 1 µH, Ipk = 0.5 A, ΔU = 100 V: Ct = 0.025 nF, below Ceq = 49 pF.
    ClampRun run = runClamper("dump\ntype 1007 19\nclick 1\nend", kCaller, {"100", "", "49", "1", "2", "0,2"});
    EXPECT_EQ(run.text(kResult), "0.426");  // the last calculation: 19 µH needs 0.426 nF
    EXPECT_EQ(run.dialog->hints().at(kResult), "");
    EXPECT_NE(run.output.find("\"1011\":{\"kind\":\"static\",\"text\":\"0.000\""), std::string::npos);
    const std::string reason = kNoClampCapacitorNeeded;  // the dump escapes its line break
    EXPECT_NE(run.output.find(reason.substr(0, reason.find('\n'))), std::string::npos);
    EXPECT_TRUE(run.messages.empty());
}
