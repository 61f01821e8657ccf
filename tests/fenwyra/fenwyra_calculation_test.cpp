// Fenwyra's calculation where the executable's --calc cases (headless_modes_test.py) do not
// reach: the strand threshold, the next larger standard diameter, the bound on the design
// passes, and hostile texts in every field. Expected numbers come from
// tests/fenwyra/reference_pfc_ferrite.py (same fixture: the power-law ferrite and the wires
// of tests/support, the core "E 36/18/11" of the reference).
#include "fenwyra_calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture_data.h"
#include "support/fixture_materials.h"

using namespace fenwyra;

namespace {

const suite::GappedFerriteCore kE36{120, 140, 80, 1800, 0, 0};

struct Fixture {
    suite::FerriteMaterial material = testing_support::powerLawFerrite("N87 Epcos");
    suite::WireTable wires = testing_support::fixtureWireTable();
    PfcOutcome run(PfcFields& f, const suite::GappedFerriteCore& core = kE36, int passes = kMaxDesignPasses) const {
        return calculatePfcChoke(f, core, material, wires, passes);
    }
};

std::vector<std::string*> resultTexts(PfcFields& f) {
    return {&f.required, &f.Bpk,  &f.Blim, &f.coreLoss, &f.fill, &f.Lreq, &f.LreqUnit, &f.L,   &f.LUnit,
            &f.N,        &f.wire, &f.strands, &f.Jmax,  &f.Cin,  &f.CinUnit, &f.Cout,   &f.I1,  &f.I2,
            &f.Ip1,      &f.Ip2,  &f.dI1,  &f.dI2,      &f.D1,   &f.D2,   &f.capacitorRms, &f.report, &f.fluxHint};
}

const char* const kDefaultReport =
    "Индуктивность сердечника, нГн/виток^2\t185\r\nЭффективная магнитная проницаемость\t98.6\r\n\r\n"
    "Действующий ток в обмотке, максимальный\t1.839 A\r\nДействующий ток в ключе, максимальный\t1.538 A\r\n\r\n"
    "Настройка ограничения тока не более\t3.139 A\r\n";

}  // namespace

TEST(FenwyraCalculation, DefaultsMatchTheIndependentWorking) {
    const Fixture fx;
    PfcFields f;
    EXPECT_TRUE(fx.run(f).messages.empty());
    EXPECT_EQ(f.report, kDefaultReport);
    EXPECT_EQ(f.required, "0.65");
    EXPECT_EQ(f.N, "79");
    EXPECT_EQ(f.diameter, "0.63");  // the comma became a point
}

// With the desired wire in use, the copper ratio's whole part is the strand count, one
// more when the rest is above a tenth (J chosen so that the ratio is 1.09, 1.11 and 2.3).
TEST(FenwyraCalculation, StrandsOfTheDesiredWireRoundUpAboveATenth) {
    const Fixture fx;
    const struct {
        const char* J;
        const char* strands;
    } cases[] = {{"5.411384619889799", "1"}, {"5.313882194306198", "2"}, {"2.5645257546434266", "3"}};
    for (const auto& c : cases) {
        PfcFields f;
        f.useDiameter = 1;
        f.J = c.J;
        fx.run(f);
        EXPECT_EQ(f.strands, c.strands) << c.J;
        EXPECT_EQ(f.wire, "0.63") << c.J;
    }
}

// The next larger table diameter, not the nearest one; a table diameter stays quietly.
TEST(FenwyraCalculation, DesiredDiameterBecomesTheNextLargerTableDiameter) {
    const Fixture fx;
    const struct {
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"0.61", "0.63", "Указанный желаемый диаметр 0.61 мм заменен на ближайший стандартный диаметр 0.63 мм"},
        {"0,6", "0.6", nullptr},
        {"0.630", "0.63", nullptr},
        {"7", "2", nullptr},  // above the table: its largest wire, silently
    };
    for (const auto& c : cases) {
        PfcFields f;
        f.diameter = c.typed;
        const PfcOutcome out = fx.run(f);
        EXPECT_EQ(f.diameter, c.shown) << c.typed;
        std::vector<std::string> expected;
        if (c.message) expected.push_back(c.message);
        EXPECT_EQ(out.messages, expected) << c.typed;
    }
}

// The design of 1 kW at 400 kHz with 150 % ripple raises its 2 mm gap 53 times, to 8.85 mm.
// With fewer passes allowed the calculation stops and says so, showing no winding.
TEST(FenwyraCalculation, DesignPassesAreBounded) {
    const Fixture fx;
    PfcFields f;
    f.P2 = "1000", f.F = "400", f.ripple = "150", f.gapOrAl = "2";
    PfcFields bounded = f;
    EXPECT_EQ(fx.run(f).messages.front(),
              "Заданная величина зазора не достаточна.\nВеличина зазора установлена равной минимальному требуемому "
              "значению.");
    EXPECT_EQ(f.gapOrAl, "8.85");
    EXPECT_EQ(f.required, "7.71");
    EXPECT_EQ(fx.run(bounded, kE36, 50).messages,
              std::vector<std::string>{"Расчеты прерваны.\nПодбор зазора не закончился за 50 проходов расчета: "
                                       "проверьте исходные данные, выберите другой сердечник или материал."});
    EXPECT_EQ(bounded.wire, "");
    EXPECT_EQ(bounded.report, "");
}

// Whatever a field holds, no label shows nan, inf, a negative number or a negative zero,
// and a run that leaves results empty says why.
TEST(FenwyraCalculation, HostileTextsNeverReachALabel) {
    const Fixture fx;
    const char* const hostile[] = {"", "nan", "inf", "-inf", "-1", "-0", "0", "1e308", "1e-308", "abc", "1e5"};
    std::string PfcFields::*const fields[] = {&PfcFields::Umin,  &PfcFields::Umax,     &PfcFields::F,
                                              &PfcFields::ripple, &PfcFields::J,       &PfcFields::U2min,
                                              &PfcFields::U2nom, &PfcFields::U2max,    &PfcFields::P2,
                                              &PfcFields::diameter, &PfcFields::gapOrAl};
    const suite::GappedFerriteCore cores[] = {kE36, {}, {120, 140, 80, 1800, 160, -0.7}, {0.01, 1e6, 0.1, 1, 0, 0}};
    for (const suite::GappedFerriteCore& core : cores)
        for (int al = 0; al < 2; ++al)
            for (std::string PfcFields::*field : fields)
                for (const char* text : hostile) {
                    PfcFields f;
                    f.alMode = al;
                    f.*field = text;
                    const PfcOutcome out = fx.run(f, core);
                    bool empty = false;
                    for (std::string* s : resultTexts(f)) {
                        empty = empty || s->empty();
                        for (const char* bad : {"nan", "inf", "-"})
                            EXPECT_EQ(s->find(bad), std::string::npos) << *s << " from " << text;
                    }
                    if (empty) {
                        EXPECT_FALSE(out.messages.empty()) << text;
                    }
                }
}
