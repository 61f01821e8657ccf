// What the converter choke calculation does with inputs that leave a result undefined, lie
// outside any real converter, or are not numbers at all: a refusal naming the field and no
// result, never a text of an earlier run, never nan, inf, "-0.000", a negative count or an
// absurd number.
#include <gtest/gtest.h>


#include "core/numbers.h"
#include "ulmatra_calculation.h"
#include "ulmatra_session.h"

using namespace ulmatra;
using testing_support::kRingD10;
using testing_support::kRingT106;
using testing_support::UlmatraFixture;

namespace {

// Gathers pointers to every result text of f, first the single results and then each element of
// the per-range arrays, so a test can fill all of them before a run and check all of them after
// it. The pointers point into f and are valid only while f lives.
std::vector<std::string*> resultTexts(ConverterFields& f) {
    std::vector<std::string*> all = {&f.Lreq, &f.LreqUnit, &f.L,      &f.LUnit,    &f.L0,       &f.L0Unit,
                                     &f.AL,   &f.mu,       &f.N,      &f.strands,  &f.wire,     &f.wireUnit,
                                     &f.fill, &f.length,   &f.R,      &f.RUnit,    &f.Jmax,     &f.Bpk,
                                     &f.coreLoss, &f.copperLoss, &f.totalLoss, &f.rise, &f.Rs, &f.RsUnit, &f.Icap};
    for (auto* pair : {&f.Iin, &f.Ipk, &f.Irms, &f.Itransistor, &f.ripplePercent, &f.D})
        for (std::string& s : *pair) all.push_back(&s);
    return all;
}

// Every number the window can show: no sign, at most nine whole digits.
// One to nine whole digits, then optionally a point and more digits.
bool saneNumber(const std::string& text) {
    // Traced: "12.5" splits into "12" and "5" and passes. "-0.000" fails because "-0" is not all
    // digits, ".5" fails on its empty whole part, "1234567890" fails on ten whole digits, and
    // "nan" and "inf" fail the digit test.
    const size_t point = text.find('.');
    // Without a point, substr(0, npos) takes the whole text and the fraction is set to "1", so
    // only the whole part decides. "12." leaves an empty fraction and fails.
    const std::string whole = text.substr(0, point), fraction = point == std::string::npos ? "1" : text.substr(point + 1);
    const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    return !whole.empty() && whole.size() <= 9 && digits(whole) && !fraction.empty() && digits(fraction);
}
// The texts a unit field may hold: empty after a refusal, or one of the inductance, length and
// resistance unit names the calculation writes.
bool unitText(const std::string& text) {
    for (const char* unit : {"", "мкГн", "мГн", "мм", "Ом", "мОм", "мкОм"})
        if (text == unit) return true;
    return false;
}

// Empty counts as sane because a stopped calculation clears its results.
bool sane(const std::string& text) { return text.empty() || saneNumber(text); }

// The exact greater-than-zero refusal for the named field. Tests compare it with EXPECT_EQ, so any
// change to the calculation's wording fails them.
std::string refusedField(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

// One refusal case: what labels the trace, set spoils a fresh ConverterFields, and message is the
// only message the calculation may return.
struct Refusal {
    const char* what;
    void (*set)(ConverterFields&);
    std::string message;
};

// The prefix of every stopped calculation; range and consistency messages append their own
// sentence to it.
const std::string kStopped = "Расчеты прерваны.\n";

// Each case spoils one input, or two where a switch decides which field is read. "-0" counts as
// not greater than zero, "abc" and "" are refused like zero, "1,2" reads the comma as a point and
// so exceeds 1, and 1e308 kHz gets the range message instead. The saturation case sets rds to 0 so
// that the typed voltage is an input.
const Refusal kRefusals[] = {
    {"no supply", [](ConverterFields& f) { f.Umin = "0"; }, refusedField("Напряжение питания (мин.), В")},
    {"negative supply", [](ConverterFields& f) { f.Umax = "-14"; }, refusedField("Напряжение питания (макс.), В")},
    {"supply range upside down", [](ConverterFields& f) { f.Umin = "15"; },
     kStopped + "Минимальное напряжение питания должно быть не больше максимального."},
    {"no output voltage", [](ConverterFields& f) { f.Uout = ""; }, refusedField("Номинальное выходное напряжение, В")},
    {"no output current", [](ConverterFields& f) { f.Iout = "abc"; }, refusedField("Номинальный выходной ток, А")},
    {"no frequency", [](ConverterFields& f) { f.F = "0"; }, refusedField("Частота преобразования, кГц")},
    {"frequency beyond 10 MHz", [](ConverterFields& f) { f.F = "1e308"; },
     kStopped + "Значение \"Частота преобразования, кГц\" должно быть от 0.01 до 10000."},
    {"no largest duty cycle", [](ConverterFields& f) { f.Dmax = "-0"; },
     refusedField("Коэффициент заполнения импульса, макс.")},
    {"a duty cycle above 1", [](ConverterFields& f) { f.Dmax = "1,2"; },
     kStopped + "Значение \"Коэффициент заполнения импульса, макс.\" должно быть не больше 1."},
    {"negative channel resistance", [](ConverterFields& f) { f.Rds = "-0.1"; },
     kStopped + "Значение \"Сопротивление канала Rds(on), Ом\" должно быть от 0 до 1000."},
    {"negative saturation voltage", [](ConverterFields& f) { f.rds = 0, f.Usat = "-1"; },
     kStopped + "Значение \"Напряжение насыщения Uнас., В\" должно быть от 0.01 до 100000."},
    {"negative diode drop", [](ConverterFields& f) { f.Ud = "-0.6"; },
     kStopped + "Значение \"Падение на диоде, В\" должно быть от 0.01 до 100000."},
    {"no current density", [](ConverterFields& f) { f.J = "0"; }, refusedField("Плотность тока, А/мм2")},
    {"no sensor threshold", [](ConverterFields& f) { f.Uth = ""; }, refusedField("Пороговое напряжение датчика тока, В")},
    {"a desired diameter of 0 in use", [](ConverterFields& f) { f.useDiameter = 1, f.diameter = "0"; },
     refusedField("Диаметр провода, мм")},
    {"no rings", [](ConverterFields& f) { f.ringCount = "0"; }, refusedField("Число колец в пакете")},
    {"an empty ring count", [](ConverterFields& f) { f.ringCount = ""; }, refusedField("Число колец в пакете")},
    {"ten rings", [](ConverterFields& f) { f.ringCount = "10"; },
     kStopped + "Значение \"Число колец в пакете\" должно быть от 1 до 9."},
    {"no topology", [](ConverterFields& f) { f.topology = -1; }, kStopped + "Не выбрана схема преобразователя."},
};

}  // namespace

TEST(UlmatraInputs, RefusalsNameTheFieldAndLeaveNoResult) {
    UlmatraFixture fx;
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        ConverterFields f;
        // Every result starts as "old", so a refusal that leaves any result untouched is caught by
        // the loop below.
        for (std::string* s : resultTexts(f)) *s = "old";
        f.layersHint = f.bacHint = "old";
        r.set(f);
        EXPECT_EQ(calculateConverterChoke(f, kRingT106, fx.microMetals, fx.wires), std::vector<std::string>{r.message});
        for (std::string* s : resultTexts(f)) EXPECT_EQ(*s, "");
        // After a refusal the hints fall back to their captions with no value after them.
        EXPECT_EQ(f.layersHint, "Число слоев ");
        EXPECT_EQ(f.bacHint, "Амплитуда переменной составляющей индукции");
        // The window area always belongs to the loaded ring; the volume too, when the stack is known.
        EXPECT_EQ(f.An, "165.1");
        // 165.1 is the T106 hole, π × 14.5² / 4 ≈ 165.13 mm². 4.28 is one ring's 65.9 mm² × 64.9
        // mm ≈ 4277 mm³ divided by 1000. A spoilt ring count leaves the volume empty.
        EXPECT_EQ(f.Ve, f.ringCount == "1" ? "4.28" : "");
        // No drop was worked out for a field-effect transistor.
        if (f.rds == 1) {
            EXPECT_EQ(f.Usat, "");
        }
    }
}

TEST(UlmatraInputs, RingDataAndMaterialThatCannotBeUsed) {
    UlmatraFixture fx;
    // Each ring spoils one dimension, in the order OD, ID, H, Ae, le. An is the hole area the
    // calculation still shows.
    const struct {
        RingCore ring;
        std::string message, An;
    } rings[] = {
        {{0, 14.5, 11.1, 65.9, 64.9}, refusedField("Наружный диаметр, мм"), "165.1"},
        {{26.9, 0, 11.1, 65.9, 64.9}, refusedField("Внутрнний диаметр, мм"), ""},
        {{26.9, 30, 11.1, 65.9, 64.9},
         kStopped + "Значение \"Внутрнний диаметр, мм\" должно быть меньше наружного диаметра.", "706.9"},
        {{26.9, 14.5, -1, 65.9, 64.9}, refusedField("Высота кольца, мм"), "165.1"},
        {{26.9, 14.5, 11.1, 0, 64.9}, refusedField("Площадь сечения сердечника, Ae"), "165.1"},
        {{26.9, 14.5, 11.1, 65.9, 1e308},
         kStopped + "Значение \"Длина средней линии сердечника, le\" должно быть от 0.1 до 10000.", "165.1"},
    };
    // An depends only on the inner diameter. A zero OD still gives 165.1, a zero ID gives nothing,
    // and ID 30 gives π × 30² / 4 ≈ 706.9 mm² even though that ring is refused for exceeding its
    // OD.
    for (const auto& r : rings) {
        ConverterFields f;
        EXPECT_EQ(calculateConverterChoke(f, r.ring, fx.microMetals, fx.wires), std::vector<std::string>{r.message});
        EXPECT_EQ(f.An, r.An);
        EXPECT_EQ(f.N, "");
    }
    // A copy with zero initial permeability is refused under the material's name, the one the
    // fixture gives it.
    suite::PowderMaterial noPermeability = fx.microMetals;
    noPermeability.mui = 0;
    ConverterFields f;
    EXPECT_EQ(calculateConverterChoke(f, kRingT106, noPermeability, fx.wires),
              std::vector<std::string>{kStopped +
                                       "У материала \"-26 MicroMetals Yellow-White\" не задана начальная проницаемость "
                                       "(mu_0)."});
    // A material without roll-off points answers no field at all.
    suite::PowderMaterial noPoints = fx.microMetals;
    // Without roll-off points. Only the message's beginning is checked, since rfind at position 0
    // is a prefix test.
    noPoints.H.clear(), noPoints.muH.clear();
    ConverterFields g;
    const auto messages = calculateConverterChoke(g, kRingT106, noPoints, fx.wires);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Напряженность магнитного поля получается слишком велика.", 0), 0u);
}

TEST(UlmatraInputs, ABuckWithoutHeadroomCannotBeDesigned) {
    // 12 V in, 12 V out through an ideal switch at full duty: no voltage is left for the
    // choke at either end of the range, so no inductance keeps any ripple.
    UlmatraFixture fx;
    ConverterFields f;
    // A bipolar switch with zero drop at full duty, and an input range equal to the output.
    f.topology = kBuck, f.Umin = "12", f.Umax = "12", f.Uout = "12", f.Dmax = "1", f.rds = 0, f.Usat = "0";
    // Unlike the input checks, this refusal carries no stopped prefix.
    EXPECT_EQ(calculateConverterChoke(f, kRingT106, fx.microMetals, fx.wires),
              std::vector<std::string>{"Выходное напряжение слишком велико по сравнению с минимальным входным "
                                       "напряжением.\nИсправьте исходные данные."});
    EXPECT_EQ(f.Lreq, "");
    EXPECT_EQ(f.ripplePercent[kAtUmin], "");
}

TEST(UlmatraInputs, HostileTextsInEveryFieldGiveSaneTextsOnly) {
    UlmatraFixture fx;
    // Twenty texts: overflowing, tiny, signed zero, empty, non-numeric, longer than any integer
    // type, one past the largest 32-bit int, comma lists, units, hex and a multibyte text.
    const char* const texts[] = {"1e308", "-1e308", "0.000000000000000000000000000001", "1e-308", "-0", "0", "",
                                 "abc", "inf", "nan", "-5", "99999999999999999999999", "1,5,5", " 7 V", "0x10",
                                 "\xD0\xB0\xD0\xB1\xD0\xB2", "1e", "--1", ".", "2147483648"};
    // The fourteen inputs as pointers to members, so that one loop can put each text into each
    // field.
    std::string ConverterFields::*const fields[] = {
        &ConverterFields::Umin, &ConverterFields::Umax, &ConverterFields::Uout, &ConverterFields::Iout,
        &ConverterFields::ripple, &ConverterFields::F, &ConverterFields::Dmax, &ConverterFields::Rds,
        &ConverterFields::Usat, &ConverterFields::Ud, &ConverterFields::J, &ConverterFields::Uth,
        &ConverterFields::diameter, &ConverterFields::ringCount};
    // Counts runs so that the last check proves every combination ran: 3 topologies × 2
    // transistors × 2 diameter modes × 14 fields × 20 texts = 3360.
    int runs = 0;
    for (int topology : {kBoost, kBuck, kInverting})
        for (int rds : {0, 1})
            for (int useDiameter : {0, 1})
                for (auto field : fields)
                    for (const char* text : texts) {
                        ConverterFields f;
                        f.topology = topology, f.rds = rds, f.useDiameter = useDiameter;
                        // The buck gets 18…30 V in for 12 V out, so its input lies above its
                        // output, and the inverter gets a 12 V output.
                        if (topology == kBuck) f.Umin = "18", f.Umax = "30", f.Uout = "12";
                        if (topology == kInverting) f.Uout = "12";
                        // f is new each run, so exactly one field holds the hostile text.
                        f.*field = text;
                        const auto messages = calculateConverterChoke(f, kRingT106, fx.microMetals, fx.wires);
                        ++runs;
                        const std::string where = std::string("topology ") + std::to_string(topology) + ", rds " +
                                                  std::to_string(rds) + ", text \"" + text + "\"";
                        // Every result must be empty, a plain number or a unit name; a negative
                        // count, "-0.000", nan or an overlong number fails here.
                        for (std::string* s : resultTexts(f))
                            EXPECT_TRUE(sane(*s) || unitText(*s)) << where << ": \"" << *s << "\"";
                        // An and Ve carry no unit, so only empty or a number passes.
                        for (const std::string* s : {&f.An, &f.Ve})
                            EXPECT_TRUE(sane(*s)) << where << ": \"" << *s << "\"";
                        // A ripple outside 1…200 % is clamped; inside, the field keeps its text.
                        if (field == &ConverterFields::ripple) {
                            const double typed = suite::parseDecimal(f.ripple);
                            EXPECT_TRUE(f.ripple == "1" || f.ripple == "200" || (typed >= 1 && typed <= 200))
                                << where << ": \"" << f.ripple << "\"";
                        }
                        // For a field-effect transistor the saturation field holds a computed drop
                        // that resultTexts does not list, so it is checked here on its own.
                        if (rds == 1) {
                            EXPECT_TRUE(sane(f.Usat)) << where << ": \"" << f.Usat << "\"";
                        }
                        // A calculation either stops with a message or shows its turns.
                        EXPECT_TRUE(!messages.empty() || !f.N.empty()) << where;
                        // A plain substring search: no message may contain nan or inf.
                        for (const std::string& m : messages) {
                            EXPECT_EQ(m.find("nan"), std::string::npos) << where << ": " << m;
                            EXPECT_EQ(m.find("inf"), std::string::npos) << where << ": " << m;
                        }
                    }
    EXPECT_EQ(runs, 3 * 2 * 2 * 14 * 20);
}

TEST(UlmatraInputs, AbsurdRingsGiveSaneTextsOnly) {
    UlmatraFixture fx;
    // Rings with overflowing, vanishing, extreme and all-negative dimensions, each tried with all
    // three topologies.
    const RingCore rings[] = {
        {1e308, 14.5, 11.1, 65.9, 64.9}, {26.9, 1e-300, 11.1, 65.9, 64.9}, {26.9, 14.5, 1e308, 65.9, 64.9},
        {26.9, 14.5, 11.1, 1e308, 64.9}, {26.9, 14.5, 11.1, 65.9, 1e-300}, {1000, 999.9, 0.1, 0.01, 10000},
        {0.2, 0.1, 0.1, 0.01, 0.1},      {1000, 0.1, 1000, 1e6, 0.1},      {-26.9, -14.5, -11.1, -65.9, -64.9},
    };
    for (const RingCore& ring : rings)
        for (int topology : {kBoost, kBuck, kInverting}) {
            ConverterFields f;
            f.topology = topology;
            if (topology == kBuck) f.Umin = "18", f.Umax = "30", f.Uout = "12";
            const auto messages = calculateConverterChoke(f, ring, fx.microMetals, fx.wires);
            const std::string where = "ring " + std::to_string(ring.OD) + "/" + std::to_string(ring.ID);
            for (std::string* s : resultTexts(f))
                EXPECT_TRUE(sane(*s) || unitText(*s)) << where << ": \"" << *s << "\"";
            // Checked apart from resultTexts because they are ring data, not results.
            EXPECT_TRUE(sane(f.An) && sane(f.Ve)) << where << ": " << f.An << " " << f.Ve;
            EXPECT_TRUE(!messages.empty() || !f.N.empty()) << where;
        }
    // A huge hole of very thin wire: many layers, each bounded by the hole.
    ConverterFields f;
    // A 0.0001 A load at 200 % ripple on a 999 mm hole (π × 999² / 4 ≈ 783,830 mm²). Turns, length
    // and rise must still fit in nine whole digits.
    f.Iout = "0.0001", f.ripple = "200";
    // The messages are ignored; only the texts left in f are checked.
    calculateConverterChoke(f, {1000, 999, 1, 0.01, 10000}, fx.microMetals, fx.wires);
    EXPECT_TRUE(sane(f.N) && sane(f.length) && sane(f.rise)) << f.N << " " << f.length << " " << f.rise;
}

TEST(UlmatraInputs, TheDesiredDiameterField) {
    UlmatraFixture fx;
    // The typed text, the text the field shows afterwards, and the one expected message or none.
    const struct {
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"0,620", "0.63", "Указанный желаемый диаметр 0.62 мм заменен на ближайший стандартный диаметр 0.63 мм"},
        {"1.060", "1.06", nullptr},
        // Above the largest wire: the largest one, which is a table diameter.
        {"5", "2", nullptr},
        // Not a diameter at all, and not in use: nothing to replace.
        {"abc", "abc", nullptr},
        {"-1", "-1", nullptr},
    };
    // Without useDiameter being set, a valid diameter is still snapped to the table. 0.62 lies
    // between 0.6 and 0.63 and goes to the nearer 0.63 with a message, "1.060" is the table's 1.06
    // and only loses its zero, and 5 mm goes to the 2 mm largest wire.
    for (const auto& c : cases) {
        ConverterFields f;
        f.diameter = c.typed;
        const auto messages = calculateConverterChoke(f, kRingT106, fx.microMetals, fx.wires);
        EXPECT_EQ(f.diameter, c.shown) << c.typed;
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.typed;
        // The turns do not depend on the diameter field here, so every case gives 11.
        EXPECT_EQ(f.N, "11") << c.typed;
    }
}
