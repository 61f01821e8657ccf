// Zentora's pulse transformer against numbers worked out independently by
// tests/zentora/reference_pulse.py (same fixture: a ferrite whose loss table is an exact power
// law, so both loss lookups have closed forms; the fixture's wire table). Every label text the
// reference computes is compared, with the messages in order and the red marks.
#include "zentora_calculation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture_data.h"
#include "support/fixture_materials.h"

using namespace zentora;

namespace {

const RingCore kRing{"41,8/26,2/12,5 Power law", 41.8, 26.2, 12.5, 99.6, 103.0};
// Used only by reduced_flux_auto. Its 7.828 mm² and 24.07 mm become 0.0783 cm² and 2.41 cm, its
// volume 0.188 cm³, and its 6.0 mm inner diameter gives a window of π·0.3² = 0.28 cm².
const RingCore kSmallRing{"10,0/6,0/4,0 Power law", 10.0, 6.0, 4.0, 7.828, 24.07};

// Each test builds its own Fixture, so the zero-cell test can reload its material without touching
// any other run.
struct Fixture {
    suite::FerriteMaterial material = testing_support::powerLawFerrite();
    suite::WireTable wires = testing_support::fixtureWireTable();
};

// The text of a result named as the reference names it.
std::string valueOf(const PulseFields& f, const std::string& key) {
    // Maps the reference's result names to the field that holds each text, including names that
    // differ from the member, such as Unas → Usat, Pcore → coreLoss, dT → rise and tdmax → Tmax.
    // The map is rebuilt on every call, and its pointers are only read while f is alive.
    const std::map<std::string, const std::string*> whole = {
        {"B", &f.B},          {"Iin", &f.Iin},       {"Imag", &f.Imag},     {"Ipk", &f.Ipk},
        {"N1", &f.turns1},    {"L1", &f.L1},         {"L1unit", &f.L1unit}, {"Pall", &f.Pall},
        {"Pcore", &f.coreLoss}, {"Pcu", &f.Pcu},     {"Pd", &f.Pd},         {"Pg", &f.Pg},
        {"Pout", &f.Pout},    {"Ptot", &f.Ptot},     {"Ptr", &f.Ptr},       {"T", &f.T},
        {"Unas", &f.Usat},    {"core_hint", &f.coreHint}, {"dT", &f.rise},  {"dmax", &f.dmax},
        {"dtime", &f.deadTime}, {"D", &f.D},         {"duty", &f.dutyHint}, {"eta", &f.efficiency},
        {"fill", &f.fill},    {"n1", &f.strands1},   {"skin1", &f.skin1},   {"wire1", &f.wire1},
        {"J1", &f.J1},        {"tdmax", &f.Tmax}};
    // Whole-run names are tried first. None of them starts with "outN." in a way that could clash,
    // and "w" keys are not in this map.
    if (auto it = whole.find(key); it != whole.end()) return *it->second;
    // Keys look like "out2.amp.nom". Character 3 is the output index and the result name starts at
    // position 5, so only single-digit indices work: "out2.J" reads out[2].J.
    if (key.rfind("out", 0) == 0) {
        const OutputFields& o = f.out[key[3] - '0'];
        const std::string name = key.substr(5);
        const std::map<std::string, const std::string*> of = {
            {"Umin", &o.Umin},  {"Unom", &o.Unom},    {"Umax", &o.Umax},    {"amp.min", &o.ampMin},
            {"amp.nom", &o.ampNom}, {"amp.max", &o.ampMax}, {"turns", &o.turns}, {"d", &o.d},
            {"n", &o.n},        {"skin", &o.skin},    {"J", &o.J},          {"Imin", &o.Imin},
            {"L", &o.L}};
        // An unknown name after "outN." falls through. It does not start with "w", so it reaches
        // the failure below.
        if (auto it = of.find(name); it != of.end()) return *it->second;
    }
    // Keys look like "w1.loss". w0 is the primary, and wK for K ≥ 1 is output K−1, so w3 is the
    // third output. Unlike the out branch, an unknown name here makes at() throw std::out_of_range
    // instead of reporting through ADD_FAILURE.
    if (key.rfind("w", 0) == 0) {
        const int i = key[1] - '0';
        const std::string name = key.substr(3);
        if (i == 0) {
            const std::map<std::string, const std::string*> p = {
                {"layers", &f.layers1}, {"length", &f.length1}, {"R", &f.resistance1}, {"loss", &f.loss1}};
            return *p.at(name);
        }
        const OutputFields& o = f.out[i - 1];
        const std::map<std::string, const std::string*> s = {
            {"layers", &o.layers}, {"length", &o.length}, {"R", &o.resistance}, {"loss", &o.loss}};
        return *s.at(name);
    }
    // Records a non-fatal failure and returns an empty text, so the caller's comparison fails as
    // well.
    ADD_FAILURE() << "no result named " << key;
    return {};
}

// Sets only the inputs of output k: voltage, current, minimum current, diode drop and rectifier
// kind. Each assignment is one comma-operator expression.
void output(PulseFields& f, int k, const char* U, const char* I, const char* Imin, const char* Ud, int rectifier) {
    f.out[k].U = U, f.out[k].I = I, f.out[k].Imin = Imin, f.out[k].Ud = Ud, f.out[k].rectifier = rectifier;
}
// Resets each output to its member defaults, then empties Ud separately, so a case that lists its
// outputs after this call carries no leftover output or diode drop from the defaults.
void clearOutputs(PulseFields& f) {
    for (OutputFields& o : f.out) o = {}, o.Ud.clear();
}

// name keys into kSetups. expected lists only the results this case checks; any result not listed
// is not compared. messages must match exactly and in order, and both marks must match too.
struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> expected;
    std::vector<std::string> messages;
    bool fillMark, temperatureMark;
};

// The inputs of each case, as the reference's CASES give them.
struct CaseInputs {
    // true runs optimisationStart and false runs automaticCalculation. Each case name ends in _opt
    // or _auto to match.
    bool optimisation = false;
    RingCore ring = kRing;
    // Applied to a default-constructed PulseFields, so every input the lambda leaves alone keeps
    // its default.
    std::function<void(PulseFields&)> fields;
};

// Keyed by the same names as kCases. A case without a setup makes kSetups.at throw inside the
// test.
const std::map<std::string, CaseInputs> kSetups = {
    {"defaults_auto", {false, kRing, [](PulseFields&) {}}},
    {"defaults_opt", {true, kRing, [](PulseFields&) {}}},
    {"pushpull_three_outputs_auto", {false, kRing, [](PulseFields& f) {
         f.scheme = kPushPull;
         clearOutputs(f);
         // Leaving Imin empty here yields out0.Imin "0.800", one tenth of the 8 A current. The
         // third output's Imin of "0" likewise yields "0.100" from 1 A, so both empty and zero get
         // a computed minimum.
         output(f, 0, "12", "8", "", "0,5", kCentreTapped);
         output(f, 1, "5", "3", "0,3", "0,4", kBridgeRectifier);
         // This output's diode drop uses a dot, while every other case uses a comma.
         output(f, 2, "15", "1", "0", "0.7", kBipolar);
     }}},
    {"bridge_stab_lock_sg_mains_auto", {false, kRing, [](PulseFields& f) {
         // With stab set, the expected duty text lists three duty cycles, for minimum, nominal and
         // maximum supply, and a separate D result of 0.425 appears. With this controller there is
         // no expected dtime.
         f.scheme = kBridge, f.stab = 1, f.lock = 1, f.controller = kSG3525, f.deadTime = "1,5", f.mains = 1;
         f.Umin = "207", f.Unom = "230", f.Umax = "253";
         clearOutputs(f);
         output(f, 0, "48", "5", "", "0,8", kBridgeRectifier);
         output(f, 1, "12", "2", "0,2", "0,6", kCentreTapped);
     }}},
    {"halfbridge_stab_usat_order1_opt", {true, kRing, [](PulseFields& f) {
         // No scheme is set, so the default scheme applies. The saturation voltage is given as
         // 1,5, so no Unas is expected, and N1 is fixed at 30 for the optimisation run.
         f.stab = 1, f.switchKind = kSaturationVoltage, f.Usat = "1,5", f.order = kSecondariesFirst, f.N1 = "30";
         clearOutputs(f);
         output(f, 0, "24", "6", "0,5", "0,6", kCentreTapped);
         output(f, 1, "12", "1", "", "0,5", kBipolar);
         // 0,62 is not in the wire table, so the expected message reports it was replaced by
         // 0.630, and wire1 reads "0.63".
         f.d1 = "0,62", f.n1 = "1";
         f.out[0].d = "0,9", f.out[0].n = "2";
         f.out[1].d = "0,5", f.out[1].n = "1";
     }}},
    {"hot_auto", {false, kRing, [](PulseFields& f) { f.Tmax = "45", f.ko = "0,3", f.j = "4"; }}},
    {"drop_stop_auto", {false, kRing, [](PulseFields& f) { f.Rds = "5"; }}},
    {"not_wound_opt", {true, kRing, [](PulseFields& f) { f.N1 = "200", f.d1 = "1,5", f.n1 = "6"; }}},
    {"flux_limit_opt", {true, kRing, [](PulseFields& f) { f.N1 = "5"; }}},
    {"beyond_table_opt", {true, kRing, [](PulseFields& f) { f.N1 = "22"; }}},
    {"reduced_flux_auto", {false, kSmallRing, [](PulseFields& f) {
         // Small ring at 25 kHz with a low supply. The expected results show B 0.297, a dead-time
         // text of 2.000 and dmax 1.250 mm, all differing from the 50 kHz cases.
         f.F = "25", f.Ta = "20", f.Umin = "20", f.Unom = "24", f.Umax = "28", f.Rds = "0,05";
         clearOutputs(f);
         output(f, 0, "12", "0,5", "", "0,5", kBridgeRectifier);
     }}},
    {"few_turns_auto", {false, kRing, [](PulseFields& f) {
         // A stack of three triples the section and volume in core_hint (2.9880 cm², 30.776 cm³)
         // but leaves the window unchanged. At 400 kHz only one primary turn results, so the run
         // warns about fewer than four turns, yet it still produces every result.
         f.F = "400", f.Umin = "20", f.Unom = "24", f.Umax = "28", f.stack = "3", f.Rds = "0,05";
         clearOutputs(f);
         output(f, 0, "5", "2", "", "0,5", kBridgeRectifier);
     }}},
};

// Expected texts are exact strings: results use a dot as the decimal separator and include their
// units. Pairs are sorted by key only for reading; order does not matter here, whereas it does for
// messages.
const Case kCases[] = {
    {"defaults_auto",
     {{"B", "0.180"},
      {"Iin", "1.329"},
      {"Imag", "0.143"},
      {"Ipk", "3.070"},
      {"J1", "5.931"},
      {"L1", "4.494"},
      {"L1unit", "мГн"},
      {"N1", "41"},
      {"Pall", "17.921"},
      {"Pcore", "1.670"},
      {"Pcu", "1.854"},
      {"Pd", "9.000"},
      {"Pg", "994.4"},
      {"Pout", "367.6"},
      {"Ptot", "3.524"},
      {"Ptr", "5.397"},
      {"T", "86.8"},
      {"Unas", "2.049"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dT", "46.8"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "95.35"},
      {"fill", "0.095"},
      {"n1", "1"},
      {"out0.J", "6.144"},
      {"out0.L", "8.37"},
      {"out0.Umax", "28.0"},
      {"out0.Umin", "21.9"},
      {"out0.Unom", "24.5"},
      {"out0.amp.min", "24.97"},
      {"out0.amp.nom", "27.89"},
      {"out0.amp.max", "31.80"},
      {"out0.d", "0.9"},
      {"out0.n", "3"},
      {"out0.skin", "1.1343"},
      {"out0.turns", "8+8"},
      {"skin1", "1.0738"},
      {"w0.R", "63.0"},
      {"w0.layers", "0.506"},
      {"w0.length", "1.811"},
      {"w0.loss", "0.671"},
      {"w1.R", "2 x 3.795"},
      {"w1.layers", "0.696"},
      {"w1.length", "2 x 0.414"},
      {"w1.loss", "1.183"},
      {"wire1", "0.8"}},
     {},
     false, false},
    {"defaults_opt",
     {{"B", "0.175"},
      {"Iin", "1.460"},
      {"Imag", "0.136"},
      {"Ipk", "3.351"},
      {"J1", "4.911"},
      {"L1", "4.716"},
      {"L1unit", "мГн"},
      {"N1", "42"},
      {"Pall", "19.439"},
      {"Pcore", "1.563"},
      {"Pcu", "2.367"},
      {"Pd", "9.000"},
      {"Pg", "969.1"},
      {"Pout", "404.0"},
      {"Ptot", "3.930"},
      {"Ptr", "6.509"},
      {"T", "91.7"},
      {"Unas", "2.250"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dT", "51.7"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "95.41"},
      {"fill", "0.090"},
      {"n1", "2"},
      {"out0.J", "8.324"},
      {"out0.L", "9.18"},
      {"out0.Umax", "30.8"},
      {"out0.Umin", "24.0"},
      {"out0.Unom", "26.9"},
      {"out0.amp.min", "27.38"},
      {"out0.amp.nom", "30.59"},
      {"out0.amp.max", "34.88"},
      {"out0.skin", "1.0040"},
      {"out0.turns", "9+9"},
      {"skin1", "1.0040"},
      {"w0.R", "51.2"},
      {"w0.layers", "0.824"},
      {"w0.length", "1.825"},
      {"w0.loss", "0.625"},
      {"w1.R", "2 x 6.211"},
      {"w1.layers", "0.742"},
      {"w1.length", "2 x 0.443"},
      {"w1.loss", "1.742"},
      {"wire1", "0.63"}},
     {},
     false, false},
    {"pushpull_three_outputs_auto",
     {{"B", "0.179"},
      {"Iin", "0.529"},
      {"Imag", "0.071"},
      {"Ipk", "0.649"},
      {"J1", "5.488"},
      {"L1", "18.417"},
      {"L1unit", "мГн"},
      {"N1", "83+83"},
      {"Pall", "10.361"},
      {"Pcore", "1.666"},
      {"Pcu", "0.684"},
      {"Pd", "7.800"},
      {"Pg", "882.8"},
      {"Pout", "142.9"},
      {"Ptot", "2.350"},
      {"Ptr", "0.211"},
      {"T", "74.2"},
      {"Unas", "0.405"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dT", "34.2"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "93.24"},
      {"fill", "0.042"},
      {"n1", "1"},
      {"out0.Imin", "0.800"},
      {"out0.J", "5.889"},
      {"out0.L", "7.85"},
      {"out0.Umax", "13.8"},
      {"out0.Umin", "10.8"},
      {"out0.Unom", "12.1"},
      {"out0.amp.min", "12.51"},
      {"out0.amp.nom", "13.96"},
      {"out0.amp.max", "15.88"},
      {"out0.d", "0.8"},
      {"out0.n", "2"},
      {"out0.skin", "1.0738"},
      {"out0.turns", "4+4"},
      {"out1.J", "6.080"},
      {"out1.L", "10.47"},
      {"out1.Umax", "6.3"},
      {"out1.Umin", "4.8"},
      {"out1.Unom", "5.5"},
      {"out1.amp.min", "6.26"},
      {"out1.amp.nom", "6.98"},
      {"out1.amp.max", "7.94"},
      {"out1.d", "0.8"},
      {"out1.n", "1"},
      {"out1.skin", "1.0738"},
      {"out1.turns", "2"},
      {"out2.Imin", "0.100"},
      {"out2.J", "4.832"},
      {"out2.L", "78.50"},
      {"out2.Umax", "17.2"},
      {"out2.Umin", "13.4"},
      {"out2.Unom", "15.0"},
      {"out2.amp.min", "15.64"},
      {"out2.amp.nom", "17.45"},
      {"out2.amp.max", "19.86"},
      {"out2.d", "0.5"},
      {"out2.n", "1"},
      {"out2.skin", "1.0000"},
      {"out2.turns", "5+5"},
      {"skin1", "1.0000"},
      {"w0.R", "2 x 864"},
      {"w0.layers", "0.826"},
      {"w0.length", "2 x 3.492"},
      {"w0.loss", "0.321"},
      {"w1.R", "2 x 3.280"},
      {"w1.layers", "0.203"},
      {"w1.length", "2 x 0.188"},
      {"w1.loss", "0.264"},
      {"w2.R", "3.777"},
      {"w2.layers", "0.026"},
      {"w2.length", "0.108"},
      {"w2.loss", "0.040"},
      {"w3.R", "2 x 26.8"},
      {"w3.layers", "0.083"},
      {"w3.length", "2 x 0.301"},
      {"w3.loss", "0.059"},
      {"wire1", "0.3"}},
     {},
     false, false},
    {"bridge_stab_lock_sg_mains_auto",
     {{"B", "0.192"},
      {"D", "0.425"},
      {"Iin", "0.911"},
      {"Imag", "0.123"},
      {"Ipk", "1.382"},
      {"J1", "5.427"},
      {"L1", "8.993"},
      {"L1unit", "мГн"},
      {"N1", "58"},
      {"Pall", "12.729"},
      {"Pcore", "1.975"},
      {"Pcu", "0.760"},
      {"Pd", "9.200"},
      {"Pg", "1611.7"},
      {"Pout", "269.3"},
      {"Ptot", "2.734"},
      {"Ptr", "0.795"},
      {"T", "79.2"},
      {"Unas", "0.881"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dT", "39.2"},
      {"dmax", "0.900 мм"},
      {"duty", "Коэффициент заполнения импульса\nПитание: мин.      ном.     макс.\n               0.39846  0.35838  0.32563"},
      {"eta", "95.49"},
      {"fill", "0.043"},
      {"n1", "1"},
      {"out0.Imin", "0.500"},
      {"out0.J", "5.802"},
      {"out0.L", "140.48"},
      {"out0.Unom", "48.0"},
      {"out0.amp.min", "62.24"},
      {"out0.amp.nom", "69.20"},
      {"out0.amp.max", "76.16"},
      {"out0.d", "0.71"},
      {"out0.n", "2"},
      {"out0.skin", "1.0292"},
      {"out0.turns", "13"},
      {"out1.J", "6.827"},
      {"out1.L", "108.07"},
      {"out1.Unom", "14.7"},
      {"out1.amp.min", "19.15"},
      {"out1.amp.nom", "21.29"},
      {"out1.amp.max", "23.43"},
      {"out1.d", "0.5"},
      {"out1.n", "1"},
      {"out1.skin", "1.0000"},
      {"out1.turns", "4+4"},
      {"skin1", "1.0000"},
      {"w0.R", "222"},
      {"w0.layers", "0.460"},
      {"w0.length", "2.489"},
      {"w0.loss", "0.316"},
      {"w1.R", "13.9"},
      {"w1.layers", "0.292"},
      {"w1.length", "0.629"},
      {"w1.loss", "0.357"},
      {"w2.R", "2 x 19.2"},
      {"w2.layers", "0.066"},
      {"w2.length", "2 x 0.216"},
      {"w2.loss", "0.087"},
      {"wire1", "0.5"}},
     {},
     false, false},
    {"halfbridge_stab_usat_order1_opt",
     {{"B", "0.176"},
      {"Iin", "0.619"},
      {"Imag", "0.219"},
      {"Ipk", "1.886"},
      {"J1", "4.601"},
      {"L1", "2.406"},
      {"L1unit", "мГн"},
      {"N1", "30"},
      {"Pall", "8.496"},
      {"Pcore", "1.595"},
      {"Pcu", "0.465"},
      {"Pd", "4.600"},
      {"Pg", "1235.2"},
      {"Pout", "171.1"},
      {"Ptot", "2.059"},
      {"Ptr", "1.837"},
      {"T", "70.1"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dT", "30.1"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\nПитание: мин.      ном.     макс.\n               0.41023  0.36735  0.32241"},
      {"eta", "95.27"},
      {"fill", "0.053"},
      {"n1", "1"},
      {"out0.J", "3.609"},
      {"out0.L", "65.27"},
      {"out0.Unom", "24.0"},
      {"out0.amp.min", "29.98"},
      {"out0.amp.nom", "33.48"},
      {"out0.amp.max", "38.15"},
      {"out0.skin", "1.1343"},
      {"out0.turns", "7+7"},
      {"out1.Imin", "0.100"},
      {"out1.J", "4.613"},
      {"out1.L", "186.47"},
      {"out1.Unom", "13.6"},
      {"out1.amp.min", "17.13"},
      {"out1.amp.nom", "19.13"},
      {"out1.amp.max", "21.80"},
      {"out1.skin", "1.0000"},
      {"out1.turns", "4+4"},
      {"skin1", "1.0040"},
      {"w0.R", "94.4"},
      {"w0.layers", "0.306"},
      {"w0.length", "1.682"},
      {"w0.loss", "0.235"},
      {"w1.R", "2 x 4.293"},
      {"w1.layers", "0.389"},
      {"w1.length", "2 x 0.312"},
      {"w1.loss", "0.194"},
      {"w2.R", "2 x 18.1"},
      {"w2.layers", "0.065"},
      {"w2.length", "2 x 0.204"},
      {"w2.loss", "0.036"},
      {"wire1", "0.63"}},
     {"Указанный диаметр первичной обмотки 0.620 заменен на ближайший стандартный диаметр 0.630"},
     false, false},
    {"hot_auto",
     {{"B", "0.084"},
      {"Iin", "1.313"},
      {"Imag", "0.031"},
      {"Ipk", "2.929"},
      {"J1", "3.573"},
      {"L1", "20.702"},
      {"L1unit", "мГн"},
      {"N1", "88"},
      {"Pall", "16.836"},
      {"Pcore", "0.229"},
      {"Pcu", "2.317"},
      {"Pd", "9.000"},
      {"Pg", "396.4"},
      {"Pout", "363.9"},
      {"Ptot", "2.546"},
      {"Ptr", "5.290"},
      {"T", "68.0"},
      {"Unas", "2.028"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dT", "28.0"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "95.58"},
      {"fill", "0.330"},
      {"n1", "2"},
      {"out0.J", "3.687"},
      {"out0.L", "8.29"},
      {"out0.Umax", "27.7"},
      {"out0.Umin", "21.6"},
      {"out0.Unom", "24.3"},
      {"out0.amp.min", "24.72"},
      {"out0.amp.nom", "27.62"},
      {"out0.amp.max", "31.48"},
      {"out0.d", "0.9"},
      {"out0.n", "5"},
      {"out0.skin", "1.1343"},
      {"out0.turns", "17+17"},
      {"skin1", "1.0292"},
      {"tdmax", "50"},
      {"w0.R", "86.7"},
      {"w0.layers", "2.000"},
      {"w0.length", "3.922"},
      {"w0.loss", "0.813"},
      {"w1.R", "2 x 5.147"},
      {"w1.layers", "3.000"},
      {"w1.length", "2 x 0.936"},
      {"w1.loss", "1.504"},
      {"wire1", "0.71"}},
     {},
     true, true},
    {"drop_stop_auto",
     {{"Unas", "14.831"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"}},
     {"Расчет прерван. Падение на транзисторах слишком велико.\nНеправильно выбраны транзисторы.\nВелико сопротивление канала или напряжение насыщения."},
     false, false},
    {"not_wound_opt",
     {{"B", "0.037"},
      {"Iin", "1.316"},
      {"Imag", "0.006"},
      {"Ipk", "2.931"},
      {"J1", "0.414"},
      {"L1", "106.934"},
      {"L1unit", "мГн"},
      {"N1", "200"},
      {"Pall", "14.390"},
      {"Pcore", "0.027"},
      {"Pd", "9.000"},
      {"Pg", "205.3"},
      {"Pout", "367.2"},
      {"Ptr", "5.390"},
      {"Unas", "2.047"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "96.23"},
      {"fill", "4.114"},
      {"n1", "6"},
      {"out0.J", "8.324"},
      {"out0.L", "8.36"},
      {"out0.Umax", "28.0"},
      {"out0.Umin", "21.9"},
      {"out0.Unom", "24.5"},
      {"out0.amp.min", "24.95"},
      {"out0.amp.nom", "27.87"},
      {"out0.amp.max", "31.77"},
      {"out0.skin", "1.0040"},
      {"out0.turns", "39+39"},
      {"skin1", "1.5817"},
      {"wire1", "1.5"}},
     {"Не удалось намотать первичную обмотку."},
     true, false},
    {"flux_limit_opt",
     {{"B", "1.472"},
      {"L1", "66.8"},
      {"L1unit", "мкГн"},
      {"N1", "5"},
      {"Unas", "2.076"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"out0.J", "8.324"},
      {"out0.L", "8.58"},
      {"out0.Umax", "28.7"},
      {"out0.Umin", "22.4"},
      {"out0.Unom", "25.1"},
      {"out0.amp.min", "25.58"},
      {"out0.amp.nom", "28.58"},
      {"out0.amp.max", "32.58"},
      {"out0.skin", "1.0040"},
      {"out0.turns", "1+1"}},
     {"Индукция выше допустимого предела 0.360 T.\nУвеличьте число витков в первичной обмотке."},
     false, false},
    {"beyond_table_opt",
     {{"B", "0.335"},
      {"L1", "1.294"},
      {"L1unit", "мГн"},
      {"N1", "22"},
      {"Unas", "2.076"},
      {"core_hint", "Сечение: 0.9960 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 10.259 см3"},
      {"dmax", "0.900 мм"},
      {"dtime", "1.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"out0.J", "8.324"},
      {"out0.L", "9.74"},
      {"out0.Umax", "32.7"},
      {"out0.Umin", "25.6"},
      {"out0.Unom", "28.6"},
      {"out0.amp.min", "29.07"},
      {"out0.amp.nom", "32.48"},
      {"out0.amp.max", "37.03"},
      {"out0.skin", "1.0040"},
      {"out0.turns", "5+5"}},
     {"Слишком велика индукция.\nНет данных для расчета потерь в материале сердечника.\nУвеличьте число витков в первичной обмотке.\nТаблица потерь материала \"Power law\" кончается на 0.300 Тл, а индукция на частоте 50 кГц равна 0.335 Тл."},
     false, false},
    {"reduced_flux_auto",
     {{"B", "0.297"},
      {"Iin", "0.282"},
      {"Imag", "0.041"},
      {"Ipk", "0.652"},
      {"J1", "4.614"},
      {"L1", "2.622"},
      {"L1unit", "мГн"},
      {"N1", "54"},
      {"Pall", "0.674"},
      {"Pcore", "0.040"},
      {"Pcu", "0.117"},
      {"Pd", "0.500"},
      {"Pg", "3.8"},
      {"Pout", "6.1"},
      {"Ptot", "0.157"},
      {"Ptr", "0.017"},
      {"T", "45.1"},
      {"Unas", "0.031"},
      {"core_hint", "Сечение: 0.0783 см2\nОкно: 0.28 см2\nДлина средней линии: 2.41 см\nОбъем: 0.188 см3"},
      {"dT", "25.1"},
      {"dmax", "1.250 мм"},
      {"dtime", "2.000"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "90.03"},
      {"fill", "0.405"},
      {"n1", "1"},
      {"out0.Imin", "0.050"},
      {"out0.J", "6.711"},
      {"out0.L", "263.33"},
      {"out0.Umax", "14.4"},
      {"out0.Umin", "10.0"},
      {"out0.Unom", "12.2"},
      {"out0.amp.min", "12.18"},
      {"out0.amp.nom", "14.63"},
      {"out0.amp.max", "17.07"},
      {"out0.d", "0.3"},
      {"out0.n", "1"},
      {"out0.skin", "1.0000"},
      {"out0.turns", "66"},
      {"skin1", "1.0000"},
      {"w0.R", "107"},
      {"w0.layers", "1.778"},
      {"w0.length", "0.770"},
      {"w0.loss", "0.040"},
      {"w1.R", "308"},
      {"w1.layers", "2.632"},
      {"w1.length", "1.245"},
      {"w1.loss", "0.077"},
      {"wire1", "0.4"}},
     {},
     true, false},
    {"few_turns_auto",
     {{"B", "0.026"},
      {"Iin", "0.934"},
      {"Imag", "0.835"},
      {"Ipk", "2.835"},
      {"J1", "5.916"},
      {"L1", "8.0"},
      {"L1unit", "мкГн"},
      {"N1", "1"},
      {"Pall", "2.979"},
      {"Pcore", "0.758"},
      {"Pcu", "0.041"},
      {"Pd", "2.000"},
      {"Pg", "3956.2"},
      {"Pout", "19.4"},
      {"Ptot", "0.799"},
      {"Ptr", "0.180"},
      {"T", "48.2"},
      {"Unas", "0.100"},
      {"core_hint", "Сечение: 2.9880 см2\nОкно: 5.39 см2\nДлина средней линии: 10.30 см\nОбъем: 30.776 см3"},
      {"dT", "8.2"},
      {"dmax", "0.300 мм"},
      {"dtime", "0.125"},
      {"duty", "Коэффициент заполнения импульса\n0.45000"},
      {"eta", "86.70"},
      {"fill", "0.001"},
      {"n1", "5"},
      {"out0.Imin", "0.200"},
      {"out0.J", "5.916"},
      {"out0.L", "3.35"},
      {"out0.Umax", "11.5"},
      {"out0.Umin", "7.9"},
      {"out0.Unom", "9.7"},
      {"out0.amp.min", "9.90"},
      {"out0.amp.nom", "11.90"},
      {"out0.amp.max", "13.90"},
      {"out0.d", "0.3"},
      {"out0.n", "5"},
      {"out0.skin", "1.1020"},
      {"out0.turns", "1"},
      {"skin1", "1.1020"},
      {"w0.R", "4.559"},
      {"w0.layers", "0.025"},
      {"w0.length", "0.092"},
      {"w0.loss", "0.020"},
      {"w1.R", "4.704"},
      {"w1.layers", "0.025"},
      {"w1.length", "0.095"},
      {"w1.loss", "0.021"},
      {"wire1", "0.3"}},
     {"Число витков в первичной обмотке получилось менее четырех!\nУменьшите заданную частоту.\nЛибо решите проблему с намоткой такого малого числа витков."},
     false, false},
};

class ZentoraReference : public testing::TestWithParam<Case> {};

// One instance per Case. Each run starts from fresh fields and a fresh Fixture, so no case sees
// another's results.
TEST_P(ZentoraReference, EveryResultTextAndMessage) {
    const Case& c = GetParam();
    Fixture fx;
    const CaseInputs& setup = kSetups.at(c.name);
    PulseFields f;
    setup.fields(f);
    // The outcome carries messages and marks. The result texts themselves are written into f.
    const PulseOutcome out = setup.optimisation ? optimisationStart(f, setup.ring, fx.material, fx.wires)
                                                : automaticCalculation(f, setup.ring, fx.material, fx.wires);
    // Tagging each failure with the case and key shows which label differs without listing the
    // whole case.
    for (const auto& [key, text] : c.expected) EXPECT_EQ(valueOf(f, key), text) << c.name << ": " << key;
    // Compares the full message vector, so an extra, missing or reordered message fails.
    EXPECT_EQ(out.messages, c.messages) << c.name;
    EXPECT_EQ(out.fillMark, c.fillMark) << c.name;
    EXPECT_EQ(out.temperatureMark, c.temperatureMark) << c.name;
}

// Each case's name becomes the test name. The names use only letters, digits and underscores, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ZentoraReference, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Every result text of a run: no nan, inf or negative zero ever reaches a label.
std::vector<std::string> allTexts(const PulseFields& f) {
    // Also includes f.core, which valueOf never reads, so its text is still checked for nan, inf
    // and negative zero.
    std::vector<std::string> t = {f.core, f.dmax, f.turns1, f.L1, f.B, f.coreLoss, f.Pout, f.Imag, f.Ipk, f.Iin,
                                  f.wire1, f.strands1, f.skin1, f.J1, f.fill, f.Ptr, f.Pd, f.Pall, f.efficiency,
                                  f.Pg, f.layers1, f.length1, f.resistance1, f.loss1, f.Pcu, f.Ptot, f.rise, f.T,
                                  f.Usat, f.D, f.deadTime};
    // Covers all outputs, including unused ones, whose texts must be clean too, not just those of
    // active outputs.
    for (const OutputFields& o : f.out)
        for (const std::string* s : {&o.turns, &o.Umin, &o.Unom, &o.Umax, &o.ampMin, &o.ampNom, &o.ampMax, &o.skin,
                                     &o.J, &o.L, &o.layers, &o.length, &o.resistance, &o.loss, &o.Imin})
            t.push_back(*s);
    return t;
}

// Checks substrings, so "nan" or "inf" anywhere in a text fails. The "-0" test is a prefix check,
// so it also rejects any text starting with "-0", such as "-0.5".
void expectClean(const PulseFields& f) {
    for (const std::string& s : allTexts(f)) {
        EXPECT_EQ(s.find("nan"), std::string::npos) << s;
        EXPECT_EQ(s.find("inf"), std::string::npos) << s;
        EXPECT_NE(s.rfind("-0", 0), 0u) << s;
    }
}

}  // namespace

// An output taken away since the last run no longer fills the window: the run counts the
// outputs in use now, exactly as a fresh run with them does.
TEST(ZentoraCalculation, RemovedOutputLeavesTheWindowFill) {
    Fixture fx;
    PulseFields twice;
    // Only the second output is filled in on top of the defaults, so the first run counts it in
    // the window fill.
    output(twice, 1, "12", "4", "", "0,6", kBridgeRectifier);
    automaticCalculation(twice, kRing, fx.material, fx.wires);
    const std::string withSecond = twice.fill;
    // Only the voltage is cleared. The current stays "4" until the run itself empties it, as the
    // last check shows.
    twice.out[1].U.clear();
    automaticCalculation(twice, kRing, fx.material, fx.wires);
    PulseFields fresh;
    // The fresh run never had a second output, so its fill is the baseline that the rerun must
    // reproduce.
    automaticCalculation(fresh, kRing, fx.material, fx.wires);
    // Guards against a vacuous pass: if the second output never changed the fill, the equality
    // below would prove nothing.
    EXPECT_NE(withSecond, fresh.fill);
    EXPECT_EQ(twice.fill, fresh.fill);
    EXPECT_EQ(twice.T, fresh.T);
    EXPECT_EQ(twice.out[1].turns, "");
    EXPECT_EQ(twice.out[1].I, "");  // the current of an output without a voltage is emptied
}

// A run that stops shows only what it computed: nothing of an earlier complete run stays.
TEST(ZentoraCalculation, StoppedRunLeavesNoEarlierResult) {
    Fixture fx;
    PulseFields f;
    // A complete default run first, so every result label holds text before the stop.
    automaticCalculation(f, kRing, fx.material, fx.wires);
    ASSERT_FALSE(f.T.empty());
    // The same 5 Ω value as drop_stop_auto, which is known to stop the run.
    f.Rds = "5";
    const PulseOutcome stopped = automaticCalculation(f, kRing, fx.material, fx.wires);
    ASSERT_EQ(stopped.messages.size(), 1u);
    EXPECT_FALSE(stopped.completed);
    EXPECT_EQ(f.Usat, "14.831");  // computed before the stop (the reference's drop_stop_auto)
    // Each of these was produced by the first run; a stopped run must leave each one empty.
    for (const std::string* s : {&f.T, &f.fill, &f.B, &f.coreLoss, &f.turns1, &f.Pout, &f.out[0].turns, &f.out[0].L})
        EXPECT_EQ(*s, "");
    EXPECT_FALSE(stopped.fillMark);
    EXPECT_FALSE(stopped.temperatureMark);
}

// Inputs that would make a result undefined are refused with a message naming the field.
TEST(ZentoraCalculation, UndefinedInputsAreRefusedByName) {
    Fixture fx;
    // A local aggregate. ring defaults to kRing through its member initializer, so only the two
    // core cases need to name a ring.
    const struct {
        bool optimisation;
        std::function<void(PulseFields&)> set;
        const char* named;
        RingCore ring = kRing;
    } cases[] = {
        {false, [](PulseFields& f) { f.F = "0"; }, "Частота преобразования, кГц"},
        {false, [](PulseFields& f) { f.F = "-50"; }, "Частота преобразования, кГц"},
        {false, [](PulseFields& f) { f.Umin = "0"; }, "Питание (мин., ном., макс.), В"},
        {false, [](PulseFields& f) { f.Umax = ""; }, "Питание (мин., ном., макс.), В"},
        {false, [](PulseFields& f) { f.j = "0"; }, "Плотность тока, А/мм2"},
        {false, [](PulseFields& f) { f.stack = "0"; }, "Количество магнитопроводов  в пакете"},
        {false, [](PulseFields& f) { f.D = "0"; }, "Рабочее время (duty cycle)"},
        {false, [](PulseFields& f) { f.controller = kSG3525, f.deadTime = "10"; }, "Мертвое время (dead time)"},
        {false, [](PulseFields& f) { f.out[0].I = ""; }, "Номинальный ток, А\" первого выхода"},
        {false, [](PulseFields& f) { f.out[2].U = "5"; }, "Номинальный ток, А\" третьего выхода"},
        {false, [](PulseFields& f) { f.out[0].U = ""; }, "первого выхода"},
        {false, [](PulseFields&) {}, "ID сердечника", RingCore{"bad", 20, 0, 5, 30, 50}},
        {false, [](PulseFields&) {}, "внутренний диаметр ID не меньше наружного OD", RingCore{"bad", 20, 25, 5, 30, 50}},
        {true, [](PulseFields& f) { f.N1 = "0"; }, "Число витков в первичной обмотке"},
        {true, [](PulseFields& f) { f.n1 = ""; }, "Число жил первичной обмотки"},
        {true, [](PulseFields& f) { f.out[0].n = "0"; }, "Число жил обмотки первого выхода"},
        {true, [](PulseFields& f) { f.d1 = "0"; }, "Диаметр провода первичной обмотки"},
    };
    for (const auto& c : cases) {
        PulseFields f;
        c.set(f);
        const PulseOutcome out = c.optimisation ? optimisationStart(f, c.ring, fx.material, fx.wires)
                                                : automaticCalculation(f, c.ring, fx.material, fx.wires);
        // Exactly one message per refusal, so a refusal never also yields a later warning.
        ASSERT_EQ(out.messages.size(), 1u) << c.named;
        EXPECT_NE(out.messages[0].find(c.named), std::string::npos) << out.messages[0];
        // Refusals begin with "Расчеты прерваны." (plural), which differs from the singular
        // "Расчет прерван." used by the transistor-drop stop.
        EXPECT_EQ(out.messages[0].rfind("Расчеты прерваны.", 0), 0u) << out.messages[0];
        // Refused runs reach no temperature, and no other text may hold nan, inf or negative zero.
        EXPECT_EQ(f.T, "");
        expectClean(f);
    }
}

// A zero cell inside the bracket of the loss table: the run names material and operating point.
TEST(ZentoraCalculation, ZeroLossCellNamesMaterialAndPoint) {
    Fixture fx;
    // The fixture material's source text, which is edited before loading.
    std::string text = testing_support::kPowerLawFerrite;
    // The exact text of one [F_50] section, including its \r\n line endings. If the fixture text
    // differs at all, find fails and the ASSERT stops the test.
    const std::string cell = "[F_50]\r\nB_50\t= 5.859182278980248\r\nB_100\t= 35.52343858581805";
    const size_t at = text.find(cell);
    ASSERT_NE(at, std::string::npos);
    // Only the B_100 value becomes 0; the B_50 line is kept as is.
    text.replace(at, cell.size(), "[F_50]\r\nB_50\t= 5.859182278980248\r\nB_100\t= 0");
    fx.material.loadText(text);
    // Set after loadText, so the message quotes this name whatever loading assigns.
    fx.material.name = "Zero cell";
    PulseFields f;
    // A default optimisation run, the same inputs as defaults_opt, whose B is 0.175. The expected
    // message names that B at 50 kHz, so the zeroed cell lies within the bracket used for this
    // point.
    const PulseOutcome out = optimisationStart(f, kRing, fx.material, fx.wires);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].rfind("Расчеты прерваны.\nДанные материала \"Zero cell\"", 0), 0u) << out.messages[0];
    EXPECT_NE(out.messages[0].find("0.175 Тл и частоте 50 кГц"), std::string::npos) << out.messages[0];
    // No core loss is shown and no temperature is reached once the lookup fails.
    EXPECT_EQ(f.coreLoss, "");
    EXPECT_EQ(f.T, "");
}

// Hostile texts in every field: a message or a design, never a nan, inf or endless run.
TEST(ZentoraCalculation, HostileFieldsGiveMessagesNotNumbersOutOfRange) {
    Fixture fx;
    // Overflowing, hugely negative, vanishingly small, non-numeric, empty, tiny with a comma and
    // very large inputs.
    const char* const values[] = {"1e308", "-1e308", "1e-300", "abc", "", "0,0000001", "99999999"};
    // Pointers to members let one loop write each input in turn: 14 fields × 7 values × 2 modes
    // gives 196 runs.
    std::string PulseFields::*inputs[] = {&PulseFields::F,  &PulseFields::D,    &PulseFields::Rds, &PulseFields::ko,
                                          &PulseFields::j,  &PulseFields::Ta,   &PulseFields::stack, &PulseFields::Umin,
                                          &PulseFields::Unom, &PulseFields::Umax, &PulseFields::Tmax, &PulseFields::N1,
                                          &PulseFields::d1, &PulseFields::n1};
    for (std::string PulseFields::*field : inputs)
        for (const char* v : values)
            for (bool optimisation : {false, true}) {
                PulseFields f;
                // Only one field is changed per run. Every other field keeps its default, so each
                // failure points at one input.
                f.*field = v;
                const PulseOutcome out = optimisation ? optimisationStart(f, kRing, fx.material, fx.wires)
                                                      : automaticCalculation(f, kRing, fx.material, fx.wires);
                // A completed run may have no message, but a run that did not complete must say
                // why.
                if (!out.completed) {
                    EXPECT_FALSE(out.messages.empty()) << v;
                }
                // Every run, completed or not, must leave only clean texts in every label.
                expectClean(f);
            }
}
