// Adding a core to a catalogue: everything that would make the record unreadable, or
// the core impossible, is refused before anything is written.

#include <gtest/gtest.h>

#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_cores.h"

using namespace suite;

namespace {
// Refusals about the content of an entry carry this prefix. Refusals for forgotten fields, such as
// a missing name or missing data, do not.
const std::string kNotAdded = "Сердечник не добавлен в базу.\n";

// Each record is a bracketed name followed by "key = value" lines, ending with CRLF and a blank
// line. The R 16/10/7 ring has no mu, and listedFerriteCores leaves it out.
CoreCatalogue ferriteCatalogue() {
    CoreCatalogue c;
    c.setText("[E 25/13/7]\r\nAe = 52\r\nAn = 87\r\nle = 57.5\r\nmu = 1800\r\n\r\n"
              "[RM 10]\r\nAe = 96\r\nAn = 30\r\nle = 44\r\nmu = 2000\r\n\r\n"
              "[R 16/10/7]\r\nAe = 20\r\nAn = 78\r\nle = 39\r\n\r\n");
    return c;
}
}  // namespace

TEST(CoreAddition, NamesThatCannotHeadARecord) {
    const struct {
        const char* name;
        std::string problem;
    } cases[] = {
        {"HF 40/24/15", ""},
        {"Кольцо №3 (желтое)", ""},
        {"x]y", "квадратных скобок"},  // would be listed as "x", its values never found
        {"[x", "квадратных скобок"},
        {"a\r\n[b]", "квадратных скобок"},
        {"a\nb", "управляющих символов"},
        {"a\tb", "управляющих символов"},
        {"a\x7f" "b", "управляющих символов"},
        {"a\xc2\x85" "b", "управляющих символов"},      // U+0085, next line
        {"a\xe2\x80\xa8" "b", "управляющих символов"},  // U+2028, line separator
    };
    for (const auto& c : cases) {
        const std::string problem = coreNameProblem(c.name);
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            // rfind with position 0 tests that the text starts with the prefix. The problem class
            // is then found anywhere in the message.
            EXPECT_EQ(problem.rfind(kNotAdded, 0), 0u) << c.name;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        }
    }
    // The settings file drops the spaces around a value: the stored name has none.
    EXPECT_EQ(tidyCoreName("  HF 40 "), "HF 40");
    // A name made only of spaces tidies to empty.
    EXPECT_EQ(tidyCoreName("   "), "");
}

TEST(CoreAddition, RingsAreCheckedBeforeTheRecordIsBuilt) {
    CoreCatalogue c;
    c.setText("[D 10.2/5.1/4]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n");
    // The entry order is name, OD, ID, H, Ae, le. The padded name and the comma in H test trimming
    // and pass-through.
    const RingCoreEntry good{" HF 40/24/15 ", "40", "24", "15,2", "107", "98"};
    const struct {
        const char* why;
        RingCoreEntry entry;
        std::string refusal;
    } cases[] = {
        {"no name", {"  ", "40", "24", "15", "107", "98"}, "Вы забыли перед добавлением ввести название сердечника."},
        {"bracket", {"HF]40", "", "", "", "", ""}, kNotAdded + "Название сердечника не должно содержать квадратных скобок \"[\" и \"]\"."},
        {"held, other case", {"d 10.2/5.1/4", "40", "24", "15", "107", "98"},
         kNotAdded + "В базе уже есть сердечник \"D 10.2/5.1/4\".\nВведите другое название."},
        {"forgotten", {"X", "40", "", "15", "107", "98"}, "Вы забыли перед добавлением ввести все размеры и данные"},
        {"zero", {"X", "40", "24", "0", "107", "98"}, kNotAdded + "Значение \"Высота кольца\" должно быть больше нуля."},
        {"negative", {"X", "40", "24", "15", "-107", "98"},
         kNotAdded + "Значение \"Площадь сечения сердечника Ae\" должно быть больше нуля."},
        {"not a number", {"X", "сорок", "24", "15", "107", "98"},
         kNotAdded + "Значение \"Наружный диаметр\" должно быть больше нуля."},
        // The calculations' own ranges: a core taken is a core that can be designed on.
        {"over a metre", {"X", "1000.5", "24", "15", "107", "98"},
         kNotAdded + "Значение \"Наружный диаметр\" должно быть от 0.1 до 1000 мм."},
        {"huge", {"X", "40", "24", "15", "1e300", "98"},
         kNotAdded + "Значение \"Площадь сечения сердечника Ae\" должно быть от 0.01 до 1000000 мм2."},
        {"tiny", {"X", "40", "24", "15", "107", "0,05"},
         kNotAdded + "Значение \"Длина средней линии сердечника le\" должно быть от 0.1 до 10000 мм."},
        {"a second line", {"X", "40", "24", "15", "107", "98\r\n[Y]"},
         kNotAdded + "Значение \"Длина средней линии сердечника le\" содержит недопустимые символы."},
        {"ID = OD", {"X", "40", "40", "15", "107", "98"}, kNotAdded + "Внутренний диаметр должен быть меньше наружного."},
        {"ID > OD", {"X", "24", "40,5", "15", "107", "98"}, kNotAdded + "Внутренний диаметр должен быть меньше наружного."},
    };
    // The cases show the check order: name, brackets, duplicate, completeness, positivity, range,
    // characters, ID against OD. "HF]40" is refused for its bracket although its data is empty.
    // The duplicate check ignores case but quotes the stored name. Every refusal leaves the record
    // empty.
    for (const auto& k : cases) {
        const CoreAddition a = preparePowderCore(c, k.entry);
        EXPECT_EQ(a.refusal, k.refusal) << k.why;
        EXPECT_EQ(a.record, "") << k.why;
    }
    const CoreAddition a = preparePowderCore(c, good);
    ASSERT_TRUE(a.ok()) << a.refusal;
    EXPECT_EQ(a.name, "HF 40/24/15");
    // Values are written exactly as typed, comma included, under the tidied name.
    EXPECT_EQ(a.record, "[HF 40/24/15]\r\nOD = 40\r\nID = 24\r\nH = 15,2\r\nAe = 107\r\nle = 98\r\n\r\n");
}

TEST(CoreAddition, FerriteCoresByData) {
    const CoreCatalogue c = ferriteCatalogue();
    const auto byData = [&](CoreShape shape, const char* name, const char* ae, const char* an, const char* le,
                            const char* mu) {
        return prepareFerriteCore(c, shape, FerriteEntryMode::ByData, {name, "", "", "", "", "", "", "", ae, an, le, mu});
    };
    const struct {
        const char* why;
        FerriteAddition a;
        std::string refusal;
    } cases[] = {
        {"no name", byData(CoreShape::E, "", "1", "1", "1", "1"), "Вы забыли перед добавлением ввести название сердечника."},
        {"no µ", byData(CoreShape::E, "X", "1", "1", "1", ""), "Вы забыли перед добавлением ввести магнитную проницаемость."},
        {"prefixed, then held", byData(CoreShape::E, "25/13/7 ", "1", "1", "1", "1"),
         kNotAdded + "В базе уже есть сердечник \"E 25/13/7\".\nВведите другое название."},
        {"held in another case", byData(CoreShape::Other, "rm 10", "1", "1", "1", "1"),
         kNotAdded + "В базе уже есть сердечник \"RM 10\".\nВведите другое название."},
        {"a ring's name", byData(CoreShape::Other, "R 20/10/7", "1", "1", "1", "1"),
         kNotAdded + "Название \"R 20/10/7\" начинается с \"R\": так в базе называются кольца, а их нет ни в одном "
                     "списке форм.\nВведите другое название."},
        {"µ not whole", byData(CoreShape::Other, "X", "1", "1", "1", "0,9"),
         kNotAdded + "Значение \"Магнитная проницаемость µ\" должно быть целым числом больше нуля."},
        {"forgotten", byData(CoreShape::Other, "X", "1", "", "1", "2000"), "Вы забыли перед добавлением ввести все данные."},
        {"An zero", byData(CoreShape::Other, "X", "52", "0", "57", "2000"),
         kNotAdded + "Значение \"Площадь окна An\" должно быть больше нуля."},
        {"le in micrometres", byData(CoreShape::Other, "X", "52", "87", "57500", "2000"),
         kNotAdded + "Значение \"Длина средней линии le\" должно быть от 0.1 до 10000 мм."},
        {"µ beyond any ferrite", byData(CoreShape::Other, "X", "52", "87", "57", "5000000"),
         kNotAdded + "Значение \"Магнитная проницаемость µ\" должно быть от 1 до 1000000."},
    };
    // For the E shape the name gets an "E " prefix and is trimmed, so "25/13/7 " collides with "E
    // 25/13/7". The Other shape adds no prefix but still refuses a name starting with "R".
    for (const auto& k : cases) {
        EXPECT_EQ(k.a.refusal, k.refusal) << k.why;
        EXPECT_EQ(k.a.record, "") << k.why;
    }
    const FerriteAddition ok = byData(CoreShape::Other, "PQ 20/16", "62,6", "30", "37.6", "2300");
    ASSERT_TRUE(ok.ok()) << ok.refusal;
    // By data, the record also keeps the typed texts unchanged.
    EXPECT_EQ(ok.record, "[PQ 20/16]\r\nAe = 62,6\r\nAn = 30\r\nle = 37.6\r\nmu = 2300\r\n\r\n");
    // "E 25" is no duplicate of "E 25/13/7": the lists find a whole name before a longer one.
    EXPECT_TRUE(byData(CoreShape::E, "25", "1", "1", "1", "1").ok());
}

TEST(CoreAddition, FerriteCoresByDimensions) {
    const CoreCatalogue c = ferriteCatalogue();
    const auto byDimensions = [&](CoreShape shape, CoreDimensions d, const char* I = "") {
        // std::to_string writes six decimals, so the dimensions reach the parser as texts such as
        // "42.000000".
        const auto t = [](double x) { return std::to_string(x); };
        return prepareFerriteCore(c, shape, FerriteEntryMode::ByDimensions,
                                  {"42/21/15", t(d.A), t(d.B), t(d.C), t(d.D), t(d.H), t(d.h), I, "", "", "", "1800"});
    };
    const CoreDimensions e42{42, 30, 15, 12, 21, 15, 0};
    const struct {
        const char* why;
        CoreShape shape;
        CoreDimensions d;
        const char* I;
        std::string refusal;
    } cases[] = {
        {"EI without I", CoreShape::EI, e42, "", "Вы забыли перед добавлением ввести все размеры."},
        {"other shape", CoreShape::Other, e42, "", kNotAdded + "Для формы \"Другая\" данные по размерам не рассчитываются.\n"
                                                        "Введите данные сердечника из документации производителя."},
        {"zero C", CoreShape::E, {42, 30, 0, 12, 21, 15, 0}, "", kNotAdded + "Значение \"Размер C\" должно быть больше нуля."},
        {"zero I", CoreShape::EI, e42, "0", kNotAdded + "Значение \"Размер I\" должно быть больше нуля."},
        {"A in metres", CoreShape::ETD, {4200, 30, 15, 12, 21, 15, 0}, "",
         kNotAdded + "Значение \"Размер A\" должно быть от 0.1 до 1000 мм."},
        {"leg as wide as the window", CoreShape::E, {42, 30, 15, 30, 21, 15, 0}, "",
         kNotAdded + "Размер D (центральный керн) должен быть меньше размера B (ширина окна)."},
        {"window wider than the core", CoreShape::ER, {30, 42, 15, 12, 21, 15, 0}, "",
         kNotAdded + "Размер B (ширина окна) должен быть меньше размера A (ширина сердечника)."},
        {"window higher than the half", CoreShape::E, {42, 30, 15, 12, 15, 21, 0}, "",
         kNotAdded + "Размер h (высота окна) должен быть меньше размера H (высота половинки)."},
        {"below the range", CoreShape::E, {42, 30, 0.05, 12, 21, 15, 0}, "",
         kNotAdded + "Значение \"Размер C\" должно быть от 0.1 до 1000 мм."},
        // Each dimension in its range, but the window rounds to nothing.
        {"no window", CoreShape::E, {0.3, 0.11, 0.1, 0.1, 0.3, 0.1, 0}, "",
         kNotAdded + "По введенным размерам площадь окна An получается 0.00 мм2, а должна быть больше нуля.\n"
                     "Проверьте размеры."},
    };
    for (const auto& k : cases) {
        const FerriteAddition a = byDimensions(k.shape, k.d, k.I);
        EXPECT_EQ(a.refusal, k.refusal) << k.why;
        EXPECT_EQ(a.record, "") << k.why;
    }
    // Ae = D·C = 180, An = 0.8·(B − D)·h = 216, le = (B − D) + (A − B)/2 + D/2 + 4h + (H − h) = 96.
    const FerriteAddition e = byDimensions(CoreShape::E, e42);
    ASSERT_TRUE(e.ok()) << e.refusal;
    EXPECT_EQ(e.name, "E 42/21/15");
    EXPECT_EQ(e.Ae + " " + e.An + " " + e.le, "180.00 216.00 96.0");
    EXPECT_EQ(e.record, "[E 42/21/15]\r\nAe = 180.00\r\nAn = 216.00\r\nle = 96.0\r\nmu = 1800\r\n\r\n");
    EXPECT_EQ(byDimensions(CoreShape::EI, e42, "3").name, "EI 42/21/15");
}

TEST(CoreAddition, EmptyShapeMessage) {
    EXPECT_EQ(noCoresOfShapeMessage(CoreShape::EI),
              "В базе нет ни одного сердечника формы \"ЕI\".\nВыберите другую форму или добавьте сердечник этой формы в базу.");
    // Only the two ferrite cores are listed; the ring is left out.
    EXPECT_EQ(listedFerriteCores(ferriteCatalogue()), (std::vector<std::string>{"E 25/13/7", "RM 10"}));
}

TEST(CoreAddition, TheCoreAFerriteProgramOpensOn) {
    const CoreCatalogue c = ferriteCatalogue();
    // The arguments are the core asked for, then a fallback. The match ignores case and returns
    // the stored name. An empty request takes the fallback.
    EXPECT_EQ(ferriteCoreToOpen(c, "rm 10", "E 25/13/7").name, "RM 10");
    EXPECT_EQ(ferriteCoreToOpen(c, "", "E 25/13/7").name, "E 25/13/7");
    EXPECT_EQ(ferriteCoreToOpen(c, "R 16/10/7", "E 25/13/7").name, "E 25/13/7");  // a ring no list shows
    // When neither the request nor the fallback is listed, the first listed core is chosen; an
    // empty catalogue gives an empty name.
    EXPECT_EQ(ferriteCoreToOpen(c, "X", "E 20/10/6").name, "E 25/13/7");          // the first listed core
    EXPECT_EQ(ferriteCoreToOpen(CoreCatalogue{}, "E 25/13/7", "E 25/13/7").name, "");
    // The ring is in the catalogue, but no list of these programs offers it.
    EXPECT_EQ(ferriteCoreToOpen(c, "R 16/10/7", "RM 10").message,
              "Сердечник \"R 16/10/7\" не найден в каталоге.\nВыбран сердечник \"RM 10\".");
}
