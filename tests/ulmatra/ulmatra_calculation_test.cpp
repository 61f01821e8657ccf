// The converter choke calculation against the numbers that tests/ulmatra/reference_converter.py
// works out independently (same fixture, SI units, halves rounded away from zero). Every
// label the working does not name must be empty: a calculation that stops leaves nothing
// of an earlier one behind.
#include "ulmatra_calculation.h"

#include <gtest/gtest.h>

#include <map>

#include "ulmatra_session.h"

using namespace ulmatra;
using testing_support::kRingD10;
using testing_support::kRingD46;
using testing_support::kRingT106;
using testing_support::UlmatraFixture;

namespace {

// Refusal texts compared character for character, line breaks included, with the list
// calculateConverterChoke returns. This one is expected in two cases: a buck whose on-time at Umax
// would be too short, and a boost asked for an output below its supply.
const char* const kOutputTooLow =
    "Выходное напряжение слишком мало по сравнению с максимальным входным напряжением.\nИсправьте исходные данные.";
// Expected when a buck is asked for 12 V from a 10…14 V supply.
const char* const kOutputTooHigh =
    "Выходное напряжение слишком велико по сравнению с минимальным входным напряжением.\nИсправьте исходные данные.";
// Expected only on the small ring kRingD10, at 30 A and at 11 A with 100 % ripple. In both cases
// only ripple_min and ripple_max are filled before the stop.
const char* const kFieldTooLarge =
    "Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
    "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.";
// Expected both for a field-effect transistor with Rds 0.05, whose Usat field still shows the
// worked drop 0.635, and for a bipolar transistor typed as 0.6 V.
const char* const kDropTooLarge =
    "Падение на транзисторе слишком велико.\nНеправильно выбран транзистор.\nВелико сопротивление канала\n"
    "или напряжение насыщения.";
// Expected on kRingD10 at 3 A. The wire and its unit are already filled when the calculation
// stops.
const char* const kWireDoesNotFit =
    "Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
    "   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.";
// Unlike the others, this message comes with every label filled. In the 3 A, J 3 case it
// accompanies a fill of 0.438.
const char* const kFillAbove =
    "Коэффициент заполнения окна больше 0,4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";

using Texts = std::map<std::string, std::string>;

// labels maps labelsOf names to the text each label must show, and a name missing from it means
// the label must be empty. fields holds the inputs the calculation rewrites (An, Ve, Usat, ripple,
// diameter), and hints holds the two hint texts. messages must equal the returned list exactly and
// in order, so it is empty for a design that goes through silently.
struct Expected {
    Texts labels, fields, hints;
    std::vector<std::string> messages;
};

struct Case {
    const char* name;
    // Applied to a fresh ConverterFields, so every input a case does not set keeps its default.
    // The first and seventh cases set nothing and differ only in the material.
    void (*set)(ConverterFields&);
    RingCore ring;
    bool koolMu;
    Expected e;
};

// Every result label by the name the independent working gives it.
std::map<std::string, std::string*> labelsOf(ConverterFields& f) {
    // The map holds pointers into f, so the test can preset every label to "old" and later read
    // each one back by name. It is rebuilt for each case because the pointers are only valid while
    // that case's f lives. Names ending in _min read the kAtUmin slot of the per-voltage arrays,
    // and names ending in _max read the kAtUmax slot.
    return {{"Lreq", &f.Lreq},         {"Lreq_unit", &f.LreqUnit},    {"L", &f.L},
            {"L_unit", &f.LUnit},      {"L0", &f.L0},                 {"L0_unit", &f.L0Unit},
            {"AL", &f.AL},             {"mu", &f.mu},                 {"N", &f.N},
            {"strands", &f.strands},   {"wire", &f.wire},             {"wire_unit", &f.wireUnit},
            {"fill", &f.fill},         {"length", &f.length},         {"R", &f.R},
            {"R_unit", &f.RUnit},      {"Jmax", &f.Jmax},             {"Bpk", &f.Bpk},
            {"core_loss", &f.coreLoss}, {"copper_loss", &f.copperLoss}, {"total_loss", &f.totalLoss},
            {"rise", &f.rise},         {"Rs", &f.Rs},                 {"Rs_unit", &f.RsUnit},
            {"Icap", &f.Icap},         {"Iin_min", &f.Iin[kAtUmin]},  {"Iin_max", &f.Iin[kAtUmax]},
            {"Ipk_min", &f.Ipk[kAtUmin]}, {"Ipk_max", &f.Ipk[kAtUmax]}, {"Irms_min", &f.Irms[kAtUmin]},
            {"Irms_max", &f.Irms[kAtUmax]}, {"Itr_min", &f.Itransistor[kAtUmin]},
            {"Itr_max", &f.Itransistor[kAtUmax]}, {"D_min", &f.D[kAtUmin]}, {"D_max", &f.D[kAtUmax]},
            {"ripple_min", &f.ripplePercent[kAtUmin]}, {"ripple_max", &f.ripplePercent[kAtUmax]}};
}

// Used for the typed inputs the calculation writes back with a decimal point. For example, the
// bipolar buck's Usat "0,5" is expected back as "0.5", while "1.25" is unchanged.
std::string pointed(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

// Returns the value for the key, or the fallback when the table lacks that key. Labels fall back
// to "", so an unnamed label must come out empty. Rewritten fields fall back to the typed text
// with a point, so an unnamed field must keep what was typed.
std::string valueOr(const Texts& texts, const std::string& key, const std::string& otherwise) {
    auto it = texts.find(key);
    return it == texts.end() ? otherwise : it->second;
}

// Inputs of each case, the ring and the material; the expected texts come from the
// independent working (python3 tests/ulmatra/reference_converter.py --cpp).
const Case kCases[] = {
    {"boost, defaults, field-effect transistor",
     [](ConverterFields&) {},
     kRingT106, false,
     {{{"ripple_min", "32.7"}, {"ripple_max", "34.5"}, {"wire", "2"}, {"wire_unit", "мм"}, {"Lreq", "9.996"},
        {"Lreq_unit", "мкГн"}, {"L", "11.580"}, {"L_unit", "мкГн"}, {"L0", "11.580"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "11"}, {"strands", "1"}, {"fill", "0.209"}, {"length", "0.486"},
        {"R", "3.362"}, {"R_unit", "мОм"}, {"Jmax", "4.079"}, {"Bpk", "0.237"}, {"core_loss", "2.183"},
        {"copper_loss", "0.552"}, {"total_loss", "2.735"}, {"rise", "52"}, {"Rs", "0.045"}, {"Rs_unit", "Ом"},
        {"Iin_min", "12.758"}, {"Ipk_min", "14.843"}, {"Irms_min", "12.815"}, {"Itr_min", "8.609"},
        {"D_min", "0.451"}, {"Iin_max", "9.541"}, {"Ipk_max", "11.189"}, {"Irms_max", "9.589"}, {"Itr_max", "4.948"},
        {"D_max", "0.266"}, {"Icap", "6.411"}},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.102"}},
       {{"layers", "Число слоев 0.733"}, {"Bac", "Амплитуда переменной составляющей индукции 0.033 T"}},
       {}}},
    {"boost, bipolar transistor 0.2 V",
     [](ConverterFields& f) { f.rds = 0; },
     kRingT106, false,
     {{{"ripple_min", "32.4"}, {"ripple_max", "34.4"}, {"wire", "2"}, {"wire_unit", "мм"}, {"Lreq", "9.950"},
        {"Lreq_unit", "мкГн"}, {"L", "11.580"}, {"L_unit", "мкГн"}, {"L0", "11.580"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "11"}, {"strands", "1"}, {"fill", "0.209"}, {"length", "0.486"},
        {"R", "3.360"}, {"R_unit", "мОм"}, {"Jmax", "4.096"}, {"Bpk", "0.238"}, {"core_loss", "2.164"},
        {"copper_loss", "0.556"}, {"total_loss", "2.720"}, {"rise", "51"}, {"Rs", "0.045"}, {"Rs_unit", "Ом"},
        {"Iin_min", "12.811"}, {"Ipk_min", "14.887"}, {"Irms_min", "12.867"}, {"Itr_min", "8.666"},
        {"D_min", "0.454"}, {"Iin_max", "9.563"}, {"Ipk_max", "11.207"}, {"Irms_max", "9.610"}, {"Itr_max", "4.976"},
        {"D_max", "0.268"}, {"Icap", "6.439"}},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {{"layers", "Число слоев 0.733"}, {"Bac", "Амплитуда переменной составляющей индукции 0.033 T"}},
       {}}},
    {"buck 18…30 V to 12 V 5 A, field-effect",
     [](ConverterFields& f) {
         // Rds is typed with a decimal comma here ("0,02") and with a point in the inverting case
         // ("0.03"). Both forms are expected to be read, and Usat comes back as the worked drop
         // 0.100.
         f.topology = kBuck, f.Umin = "18", f.Umax = "30", f.Uout = "12", f.Iout = "5", f.ripple = "30", f.Rds = "0,02";
     },
     kRingT106, false,
     {{{"ripple_min", "15.9"}, {"ripple_max", "29.2"}, {"wire", "1.25"}, {"wire_unit", "мм"}, {"Lreq", "49.298"},
        {"Lreq_unit", "мкГн"}, {"L", "50.625"}, {"L_unit", "мкГн"}, {"L0", "50.625"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "23"}, {"strands", "1"}, {"fill", "0.171"}, {"length", "0.937"},
        {"R", "15.502"}, {"R_unit", "мОм"}, {"Jmax", "4.089"}, {"Bpk", "0.191"}, {"core_loss", "1.144"},
        {"copper_loss", "0.390"}, {"total_loss", "1.535"}, {"rise", "33"}, {"Rs", "0.116"}, {"Rs_unit", "Ом"},
        {"Iin_min", "3.405"}, {"Ipk_min", "5.397"}, {"Irms_min", "5.005"}, {"Itr_min", "4.131"}, {"D_min", "0.681"},
        {"Iin_max", "2.066"}, {"Ipk_max", "5.730"}, {"Irms_max", "5.018"}, {"Itr_max", "3.225"}, {"D_max", "0.413"},
        {"Icap", "0.422"}},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.100"}},
       {{"layers", "Число слоев 0.885"}, {"Bac", "Амплитуда переменной составляющей индукции 0.024 T"}},
       {}}},
    {"buck, bipolar 0.5 V",
     [](ConverterFields& f) {
         // Umin, Umax, Uout, Iout and ripple match the field-effect buck above, so only the
         // transistor kind differs between the two cases.
         f.topology = kBuck, f.Umin = "18", f.Umax = "30", f.Uout = "12", f.Iout = "5", f.ripple = "30";
         // rds 0 makes the check on Usat expect the typed "0,5" back as "0.5" rather than a worked
         // drop. The fields map therefore names no Usat.
         f.rds = 0, f.Usat = "0,5";
     },
     kRingT106, false,
     {{{"ripple_min", "15.1"}, {"ripple_max", "28.9"}, {"wire", "1.25"}, {"wire_unit", "мм"}, {"Lreq", "48.837"},
        {"Lreq_unit", "мкГн"}, {"L", "50.625"}, {"L_unit", "мкГн"}, {"L0", "50.625"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "23"}, {"strands", "1"}, {"fill", "0.171"}, {"length", "0.937"},
        {"R", "15.479"}, {"R_unit", "мОм"}, {"Jmax", "4.089"}, {"Bpk", "0.191"}, {"core_loss", "1.122"},
        {"copper_loss", "0.390"}, {"total_loss", "1.512"}, {"rise", "32"}, {"Rs", "0.116"}, {"Rs_unit", "Ом"},
        {"Iin_min", "3.481"}, {"Ipk_min", "5.378"}, {"Irms_min", "5.005"}, {"Itr_min", "4.176"}, {"D_min", "0.696"},
        {"Iin_max", "2.093"}, {"Ipk_max", "5.724"}, {"Irms_max", "5.017"}, {"Itr_max", "3.246"}, {"D_max", "0.419"},
        {"Icap", "0.418"}},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {{"layers", "Число слоев 0.885"}, {"Bac", "Амплитуда переменной составляющей индукции 0.024 T"}},
       {}}},
    {"inverting 10.8…14.4 V to 12 V 2 A, field-effect",
     [](ConverterFields& f) { f.topology = kInverting, f.Uout = "12", f.Iout = "2", f.ripple = "50", f.Rds = "0.03"; },
     kRingT106, false,
     {{{"ripple_min", "34.6"}, {"ripple_max", "46.5"}, {"wire", "1.06"}, {"wire_unit", "мм"}, {"Lreq", "35.577"},
        {"Lreq_unit", "мкГн"}, {"L", "38.280"}, {"L_unit", "мкГн"}, {"L0", "38.280"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "20"}, {"strands", "1"}, {"fill", "0.107"}, {"length", "0.797"},
        {"R", "18.505"}, {"R_unit", "мОм"}, {"Jmax", "4.967"}, {"Bpk", "0.149"}, {"core_loss", "1.245"},
        {"copper_loss", "0.356"}, {"total_loss", "1.601"}, {"rise", "35"}, {"Rs", "0.130"}, {"Rs_unit", "Ом"},
        {"Iin_min", "2.362"}, {"Ipk_min", "5.117"}, {"Irms_min", "4.384"}, {"Itr_min", "3.226"}, {"D_min", "0.541"},
        {"Iin_max", "1.764"}, {"Ipk_max", "4.638"}, {"Irms_max", "3.798"}, {"Itr_max", "2.600"}, {"D_max", "0.469"},
        {"Icap", "2.193"}},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.131"}},
       {{"layers", "Число слоев 0.645"}, {"Bac", "Амплитуда переменной составляющей индукции 0.025 T"}},
       {}}},
    {"inverting, bipolar 0.3 V, Kool Mu",
     [](ConverterFields& f) {
         // With the Kool Mu material, L (36.000 µH) differs from L0 (40.832 µH), whereas every
         // filled case on the other material shows L equal to L0.
         f.topology = kInverting, f.Uout = "12", f.Iout = "2", f.ripple = "50", f.rds = 0, f.Usat = "0.3";
     },
     kRingT106, true,
     {{{"ripple_min", "36.2"}, {"ripple_max", "48.8"}, {"wire", "1.25"}, {"wire_unit", "мм"}, {"Lreq", "35.139"},
        {"Lreq_unit", "мкГн"}, {"L", "36.000"}, {"L_unit", "мкГн"}, {"L0", "40.832"}, {"L0_unit", "мкГн"},
        {"AL", "140.6"}, {"mu", "110.2"}, {"N", "16"}, {"strands", "1"}, {"fill", "0.119"}, {"length", "0.651"},
        {"R", "10.119"}, {"R_unit", "мОм"}, {"Jmax", "3.605"}, {"Bpk", "0.195"}, {"core_loss", "0.426"},
        {"copper_loss", "0.198"}, {"total_loss", "0.624"}, {"rise", "16"}, {"Rs", "0.128"}, {"Rs_unit", "Ом"},
        {"Iin_min", "2.400"}, {"Ipk_min", "5.195"}, {"Irms_min", "4.424"}, {"Itr_min", "3.267"}, {"D_min", "0.545"},
        {"Iin_max", "1.787"}, {"Ipk_max", "4.711"}, {"Irms_max", "3.825"}, {"Itr_max", "2.627"}, {"D_max", "0.472"},
        {"Icap", "2.213"}},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {{"layers", "Число слоев 0.615"}, {"Bac", "Амплитуда переменной составляющей индукции 0.032 T"}},
       {}}},
    {"boost, defaults on Kool Mu",
     [](ConverterFields&) {},
     kRingT106, true,
     {{{"ripple_min", "37.6"}, {"ripple_max", "39.8"}, {"wire", "2"}, {"wire_unit", "мм"}, {"Lreq", "9.996"},
        {"Lreq_unit", "мкГн"}, {"L", "10.053"}, {"L_unit", "мкГн"}, {"L0", "12.919"}, {"L0_unit", "мкГн"},
        {"AL", "124.1"}, {"mu", "97.3"}, {"N", "9"}, {"strands", "1"}, {"fill", "0.171"}, {"length", "0.398"},
        {"R", "2.499"}, {"R_unit", "мОм"}, {"Jmax", "4.085"}, {"Bpk", "0.297"}, {"core_loss", "0.709"},
        {"copper_loss", "0.412"}, {"total_loss", "1.120"}, {"rise", "25"}, {"Rs", "0.044"}, {"Rs_unit", "Ом"},
        {"Iin_min", "12.758"}, {"Ipk_min", "15.160"}, {"Irms_min", "12.833"}, {"Itr_min", "8.622"},
        {"D_min", "0.451"}, {"Iin_max", "9.541"}, {"Ipk_max", "11.439"}, {"Irms_max", "9.604"}, {"Itr_max", "4.956"},
        {"D_max", "0.266"}, {"Icap", "6.431"}},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.102"}},
       {{"layers", "Число слоев 0.600"}, {"Bac", "Амплитуда переменной составляющей индукции 0.041 T"}},
       {}}},
    {"desired 0,51 mm becomes 0.53 mm and is used",
     [](ConverterFields& f) { f.useDiameter = 1, f.diameter = "0,51"; },
     kRingT106, false,
     {{{"ripple_min", "32.7"}, {"ripple_max", "34.5"}, {"wire", "0.53"}, {"wire_unit", "мм"}, {"Lreq", "9.996"},
        {"Lreq_unit", "мкГн"}, {"L", "11.580"}, {"L_unit", "мкГн"}, {"L0", "11.580"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "11"}, {"strands", "11"}, {"fill", "0.162"}, {"length", "0.417"},
        {"R", "3.762"}, {"R_unit", "мОм"}, {"Jmax", "5.281"}, {"Bpk", "0.237"}, {"core_loss", "2.183"},
        {"copper_loss", "0.618"}, {"total_loss", "2.800"}, {"rise", "54"}, {"Rs", "0.045"}, {"Rs_unit", "Ом"},
        {"Iin_min", "12.758"}, {"Ipk_min", "14.843"}, {"Irms_min", "12.815"}, {"Itr_min", "8.609"},
        {"D_min", "0.451"}, {"Iin_max", "9.541"}, {"Ipk_max", "11.189"}, {"Irms_max", "9.589"}, {"Itr_max", "4.948"},
        {"D_max", "0.266"}, {"Icap", "6.411"}},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.102"}, {"diameter", "0.53"}},
       {{"layers", "Число слоев 1.966"}, {"Bac", "Амплитуда переменной составляющей индукции 0.033 T"}},
       {"Указанный желаемый диаметр 0.51 мм заменен на ближайший стандартный диаметр 0.53 мм"}}},
    {"desired 1.25 mm in use, strands by the 1.1 rule",
     [](ConverterFields& f) { f.useDiameter = 1, f.diameter = "1.25", f.Iout = "12", f.ripple = "60"; },
     kRingD46, false,
     {{{"ripple_min", "50.1"}, {"ripple_max", "53.1"}, {"wire", "1.25"}, {"wire_unit", "мм"}, {"Lreq", "3.879"},
        {"Lreq_unit", "мкГн"}, {"L", "4.382"}, {"L_unit", "мкГн"}, {"L0", "4.382"}, {"L0_unit", "мкГн"},
        {"AL", "175.3"}, {"mu", "75.0"}, {"N", "5"}, {"strands", "4"}, {"fill", "0.054"}, {"length", "0.324"},
        {"R", "1.407"}, {"R_unit", "мОм"}, {"Jmax", "4.516"}, {"Bpk", "0.121"}, {"core_loss", "5.597"},
        {"copper_loss", "0.691"}, {"total_loss", "6.289"}, {"rise", "46"}, {"Rs", "0.024"}, {"Rs_unit", "Ом"},
        {"Iin_min", "21.939"}, {"Ipk_min", "27.431"}, {"Irms_min", "22.167"}, {"Itr_min", "14.920"},
        {"D_min", "0.453"}, {"Iin_max", "16.373"}, {"Ipk_max", "20.722"}, {"Irms_max", "16.564"},
        {"Itr_max", "8.561"}, {"D_max", "0.267"}, {"Icap", "11.170"}},
       {{"An", "456.2"}, {"Ve", "21.29"}, {"Usat", "0.176"}},
       {{"layers", "Число слоев 0.435"}, {"Bac", "Амплитуда переменной составляющей индукции 0.024 T"}},
       {}}},
    {"a stack of two rings, ripple 250 % clamped",
     [](ConverterFields& f) { f.ringCount = "2", f.ripple = "250"; },
     kRingT106, false,
     {{{"ripple_min", "123.6"}, {"ripple_max", "130.6"}, {"wire", "2"}, {"wire_unit", "мм"}, {"Lreq", "1.999"},
        {"Lreq_unit", "мкГн"}, {"L", "3.062"}, {"L_unit", "мкГн"}, {"L0", "3.062"}, {"L0_unit", "мкГн"},
        {"AL", "191.4"}, {"mu", "75.0"}, {"N", "4"}, {"strands", "1"}, {"fill", "0.076"}, {"length", "0.265"},
        {"R", "2.199"}, {"R_unit", "мОм"}, {"Jmax", "4.312"}, {"Bpk", "0.120"}, {"core_loss", "8.369"},
        {"copper_loss", "0.403"}, {"total_loss", "8.773"}, {"rise", "109"}, {"Rs", "0.032"}, {"Rs_unit", "Ом"},
        {"Iin_min", "12.758"}, {"Ipk_min", "20.641"}, {"Irms_min", "13.546"}, {"Itr_min", "9.100"},
        {"D_min", "0.451"}, {"Iin_max", "9.541"}, {"Ipk_max", "15.770"}, {"Irms_max", "10.196"},
        {"Itr_max", "5.262"}, {"D_max", "0.266"}, {"Icap", "7.188"}},
       {{"An", "165.1"}, {"Ve", "8.55"}, {"ripple", "200"}, {"Usat", "0.102"}},
       {{"layers", "Число слоев 0.267"}, {"Bac", "Амплитуда переменной составляющей индукции 0.046 T"}},
       {}}},
    {"ripple 0,5 % clamped to 1 % on the large ring",
     [](ConverterFields& f) { f.ripple = "0,5", f.Iout = "1"; },
     kRingD46, false,
     {{{"ripple_min", "0.9"}, {"ripple_max", "1.0"}, {"wire", "0.71"}, {"wire_unit", "мм"}, {"Lreq", "2.806"},
        {"Lreq_unit", "мГн"}, {"L", "2.827"}, {"L_unit", "мГн"}, {"L0", "2.827"}, {"L0_unit", "мГн"},
        {"AL", "175.3"}, {"mu", "75.0"}, {"N", "127"}, {"strands", "1"}, {"fill", "0.110"}, {"length", "7.963"},
        {"R", "377.091"}, {"R_unit", "мОм"}, {"Jmax", "4.587"}, {"Bpk", "0.204"}, {"core_loss", "0.005"},
        {"copper_loss", "1.243"}, {"total_loss", "1.248"}, {"rise", "12"}, {"Rs", "0.365"}, {"Rs_unit", "Ом"},
        {"Iin_min", "1.816"}, {"Ipk_min", "1.824"}, {"Irms_min", "1.816"}, {"Itr_min", "1.217"}, {"D_min", "0.449"},
        {"Iin_max", "1.361"}, {"Ipk_max", "1.368"}, {"Irms_max", "1.361"}, {"Itr_max", "0.701"}, {"D_max", "0.265"},
        {"Icap", "0.903"}},
       {{"An", "456.2"}, {"Ve", "21.29"}, {"ripple", "1"}, {"Usat", "0.015"}},
       {{"layers", "Число слоев 1.571"}, {"Bac", "Амплитуда переменной составляющей индукции 0.001 T"}},
       {}}},
    {"fill factor above 0.4",
     [](ConverterFields& f) { f.Iout = "3", f.J = "3", f.ripple = "20"; },
     kRingT106, false,
     {{{"ripple_min", "17.5"}, {"ripple_max", "18.5"}, {"wire", "2"}, {"wire_unit", "мм"}, {"Lreq", "46.724"},
        {"Lreq_unit", "мкГн"}, {"L", "50.625"}, {"L_unit", "мкГн"}, {"L0", "50.625"}, {"L0_unit", "мкГн"},
        {"AL", "95.7"}, {"mu", "75.0"}, {"N", "23"}, {"strands", "1"}, {"fill", "0.438"}, {"length", "1.054"},
        {"R", "6.349"}, {"R_unit", "мОм"}, {"Jmax", "1.738"}, {"Bpk", "0.198"}, {"core_loss", "0.468"},
        {"copper_loss", "0.189"}, {"total_loss", "0.658"}, {"rise", "14"}, {"Rs", "0.112"}, {"Rs_unit", "Ом"},
        {"Iin_min", "5.454"}, {"Ipk_min", "5.932"}, {"Irms_min", "5.461"}, {"Itr_min", "3.664"}, {"D_min", "0.450"},
        {"Iin_max", "4.086"}, {"Ipk_max", "4.463"}, {"Irms_max", "4.092"}, {"Itr_max", "2.109"}, {"D_max", "0.266"},
        {"Icap", "2.721"}},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.044"}},
       {{"layers", "Число слоев 1.889"}, {"Bac", "Амплитуда переменной составляющей индукции 0.016 T"}},
       {kFillAbove}}},
    {"output too low: buck, on-time at Umax below 0.1 µs",
     [](ConverterFields& f) {
         // F "5000" and Uout 0.01 with Ud 0 are meant, by the case name, to push the on-time at
         // Umax below 0.1 µs. The labels table is empty, so every label must be blank, and only An
         // and Ve are rewritten.
         f.topology = kBuck, f.Umin = "18", f.Umax = "30", f.Uout = "0.01", f.Ud = "0", f.F = "5000";
     },
     kRingT106, false,
     {{},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {},
       {kOutputTooLow}}},
    {"output too high: buck above the supply",
     [](ConverterFields& f) { f.topology = kBuck, f.Umin = "10", f.Umax = "14", f.Uout = "12"; },
     kRingT106, false,
     {{},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {},
       {kOutputTooHigh}}},
    {"output too low: boost below the supply",
     [](ConverterFields& f) { f.Uout = "12"; },
     kRingT106, false,
     {{},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {},
       {kOutputTooLow}}},
    {"drop too large: field-effect, second pass",
     [](ConverterFields& f) { f.Rds = "0.05"; },
     kRingT106, false,
     {{},
       {{"An", "165.1"}, {"Ve", "4.28"}, {"Usat", "0.635"}},
       {},
       {kDropTooLarge}}},
    {"drop too large: bipolar",
     [](ConverterFields& f) { f.rds = 0, f.Usat = "0.6"; },
     kRingT106, false,
     {{},
       {{"An", "165.1"}, {"Ve", "4.28"}},
       {},
       {kDropTooLarge}}},
    {"field too large in the turns design",
     [](ConverterFields& f) { f.Iout = "30"; },
     kRingD10, false,
     {{{"ripple_min", "37.1"}, {"ripple_max", "40.0"}},
       {{"An", "20.4"}, {"Ve", "0.22"}, {"Usat", "0.444"}},
       {},
       {kFieldTooLarge}}},
    {"field too large at the peak current",
     [](ConverterFields& f) { f.Iout = "11", f.ripple = "100"; },
     kRingD10, false,
     {{{"ripple_min", "90.5"}, {"ripple_max", "96.0"}},
       {{"An", "20.4"}, {"Ve", "0.22"}, {"Usat", "0.161"}},
       {},
       {kFieldTooLarge}}},
    {"wire does not fit",
     [](ConverterFields& f) { f.Iout = "3"; },
     kRingD10, false,
     {{{"ripple_min", "37.2"}, {"ripple_max", "39.2"}, {"wire", "1.25"}, {"wire_unit", "мм"}},
       {{"An", "20.4"}, {"Ve", "0.22"}, {"Usat", "0.044"}},
       {},
       {kWireDoesNotFit}}},
};

}  // namespace

// One fixture serves every case in table order. SCOPED_TRACE adds the case name to each failure,
// and each check adds the label or field name.
TEST(UlmatraCalculation, MatchesTheIndependentWorking) {
    UlmatraFixture fx;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh f per case, so nothing from the previous case's inputs or results carries over.
        ConverterFields f;
        // Texts of an earlier calculation that must not survive this one.
        for (auto& [name, label] : labelsOf(f)) *label = "old";
        // Without a hint in the case, each hint must come back as its bare caption. "Число слоев "
        // keeps its trailing space, while the induction hint has none, so the calculation resets
        // both hints even when it stops.
        f.layersHint = f.bacHint = "old";
        c.set(f);
        // Taken after the case's inputs and before the calculation, so the later checks can
        // compare rewritten fields with exactly what was typed.
        const ConverterFields typed = f;
        // koolMu picks the fixture's Kool Mu material for three cases and fx.microMetals for the
        // rest. The ring comes from the case: kRingT106, kRingD46 or kRingD10.
        const auto messages = calculateConverterChoke(f, c.ring, c.koolMu ? fx.koolMu : fx.microMetals, fx.wires);
        // Compares the whole vector, so an extra warning fails a case even when its labels match.
        // The 0,51 mm case expects exactly one notice about the substituted diameter.
        EXPECT_EQ(messages, c.e.messages);
        for (auto& [name, label] : labelsOf(f)) EXPECT_EQ(*label, valueOr(c.e.labels, name, "")) << name;
        EXPECT_EQ(f.An, valueOr(c.e.fields, "An", "")) << "An";
        EXPECT_EQ(f.Ve, valueOr(c.e.fields, "Ve", "")) << "Ve";
        // With a field-effect transistor the field shows the drop the design worked with;
        // a bipolar transistor's saturation voltage stays as typed.
        EXPECT_EQ(f.Usat, typed.rds == 1 ? valueOr(c.e.fields, "Usat", "") : pointed(typed.Usat));
        // Expects the clamped values where the case names them: 250 comes back as "200" and "0,5"
        // as "1". Otherwise the typed ripple comes back with a point, for example "30" unchanged.
        EXPECT_EQ(f.ripple, valueOr(c.e.fields, "ripple", pointed(typed.ripple)));
        // Only the 0,51 mm case names a diameter: it is replaced by the standard "0.53" and
        // announced in a message. Elsewhere the typed text comes back with a point, so "1.25"
        // stays "1.25" and an empty default stays as it was.
        EXPECT_EQ(f.diameter, valueOr(c.e.fields, "diameter", pointed(typed.diameter)));
        EXPECT_EQ(f.layersHint, valueOr(c.e.hints, "layers", "Число слоев "));
        EXPECT_EQ(f.bacHint, valueOr(c.e.hints, "Bac", "Амплитуда переменной составляющей индукции"));
        // Every case, refusals included, expects Dmax to read "0.9", whatever its inputs.
        EXPECT_EQ(f.Dmax, "0.9");
    }
}
