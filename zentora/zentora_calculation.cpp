/*
 * Designs a transformer wound on a stack of ring cores for push-pull, half-bridge and other switch
 * schemes, reading every input from the dialog's text fields and writing every result back into
 * them. The automatic mode picks the flux density, the turns and the wires itself; the
 * optimisation mode takes the primary turns, wire diameters and strand counts from the user and
 * only checks and reports them. A Run object reads and checks the inputs in a fixed order and
 * stops at the first refusal. It then derives the stack geometry and the duty cycle or dead time,
 * and loops through passes: secondaries, primary turns and inductance, flux density and core loss,
 * currents, then winding fit and heating. finish gathers the completion flag, the RMS currents and
 * the two warning marks into the returned PulseOutcome.
 */
#include "zentora_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/design_stop_messages.h"
#include "magnetics/overlaid_windings.h"

namespace zentora {

using suite::formatFixed;
using suite::Quantity;

namespace {

// skinDepth divides this by the square root of the frequency in kHz to give the depth in mm: at
// 100 kHz it is 2.0871 / 10 ≈ 0.209 mm.
constexpr double kSkinCoefficient = 2.0871;  // mm·kHz^0.5
// All three supply voltages are multiplied by this in dutyAndDeadTime when the mains option is
// set, after their range checks.
constexpr double kMainsFactor = 1.35;
// Output power divided by this gives the input power of the first estimate of the reference
// primary current, before any pass has run.
constexpr double kAssumedEfficiency = 0.93;
// Exponent on the allowed temperature rise in the automatic heat budget Pallow = (Tmax −
// Ta)^exponent · Se.
constexpr double kHeatExponent = 1.1111111111111112;  // 1 / 0.9
// Used in the primary inductance L1 = mu0 · mu · N1² · Aes / le.
constexpr double kMu0 = 1.2566370614359173e-06;      // H/m
// Full passes made before the temperature step; restarts after a flux reduction do not count as
// passes.
constexpr int kPasses = 3;
// In automatic mode fewer primary turns than this only add a warning, not a refusal.
constexpr int kMinPrimaryTurns = 4;
// Layer limit passed to the overlaid winding layout.
constexpr int kMaxLayers = 99;
// Angular and radial pitch factors passed to the overlaid winding layout.
constexpr double kRadialPitch = 1.05, kAngularPitch = 1.15;
// Reductions of the design flux density for a point beyond the loss data, and primary
// turns added for the temperature: a design settles long before either bound.
constexpr int kMaxFluxReductions = 60;
// Past this many added turns the run refuses with kTurnsNotSettling.
constexpr int kMaxTurnSteps = 10000;
// No result of a wound part comes near twelve digits before the point.
constexpr double kLargestShown = 1e12;

// Refusal at the start of a pass when the switch drop exceeds dropLimit.
const char* const kDropStop =
    "Расчет прерван. Падение на транзисторах слишком велико.\nНеправильно выбраны транзисторы.\n"
    "Велико сопротивление канала или напряжение насыщения.";
// Warning added after the passes when the final switch drop still exceeds dropLimit.
const char* const kDropWarning =
    "Падение на транзисторах слишком велико.\nНеправильно выбраны транзисторы.\nВелико сопротивление канала\n"
    "или напряжение насыщения.";
const char* const kFewTurns =
    "Число витков в первичной обмотке получилось менее четырех!\nУменьшите заданную частоту.\n"
    "Либо решите проблему с намоткой такого малого числа витков.";
// Refusal in optimisation mode; aboveTableMessage appends the table's top flux density to it.
const char* const kBeyondLossData =
    "Слишком велика индукция.\nНет данных для расчета потерь в материале сердечника.\n"
    "Увеличьте число витков в первичной обмотке.";
const char* const kNoCore =
    "Расчеты прерваны.\nСердечник не выбран: в папке с программой нет базы сердечников MalvikCores.txt или в ней "
    "нет ни одного сердечника.";
const char* const kNoFirstOutput = "Расчеты прерваны.\nЗадайте напряжение первого выхода (\"Номинальное напряжение, В\").";
const char* const kFluxNotSettling =
    "Расчеты прерваны.\nПодбор индукции не сходится: в таблице потерь материала нет данных для этой частоты.\n"
    "Выберите другой материал или уменьшите частоту.";
const char* const kTurnsNotSettling =
    "Расчеты прерваны.\nПодбор числа витков по температуре не сходится.\nВыберите сердечник большего размера.";
// Indexed by the code of windAndHeat minus one: 0 is the primary, 1 to 3 are the secondaries.
const char* const kNotWound[] = {
    "Не удалось намотать первичную обмотку.", "Не удалось намотать первую вторичную обмотку.",
    "Не удалось намотать вторую вторичную обмотку.", "Не удалось намотать третью вторичную обмотку."};
// Names of the four windings in the same order, used when a diameter is replaced by a standard
// one.
const char* const kWindingNames[] = {"первичной", "первой вторичной", "второй вторичной", "третьей вторичной"};
// Names of the three outputs, inserted into refusals by ofOutput and into field names of the
// optimisation group.
const char* const kOutputNames[] = {"первого выхода", "второго выхода", "третьего выхода"};

// Every result goes through this before it is formatted; a value that is infinite, NaN or at least
// 1e12 in magnitude makes the run refuse with kBeyondReasonMessage.
bool showable(double v) { return std::isfinite(v) && std::fabs(v) < kLargestShown; }

// "%.<d>f" of a value that a label may show; the value is known to be showable.
std::string fixed(double v, int decimals) { return formatFixed(v, decimals); }

// A refusal of a value outside a range of this calculation's own, worded as the suite's.
std::string ownRange(const std::string& field, double value, double low, double high) {
    // An empty string means the value is in range, and refuseFirst skips empty strings; a NaN
    // fails both comparisons and is refused.
    if (value >= low && value <= high) return {};
    // The bounds are printed with six decimals and then passed through suite::tidyNumberText.
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть от " + suite::tidyNumberText(formatFixed(low, 6)) +
           " до " + suite::tidyNumberText(formatFixed(high, 6)) + ".";
}

// Lets one refusal text serve all three outputs by inserting the output's name after the quoted
// field name: for k = 1, "Номинальный ток, А" gets " второго выхода" right after its closing
// quote. An empty refusal stays empty, since the quoted name is not found in it.
std::string ofOutput(std::string refusal, const std::string& field, int k) {
    const std::string quoted = "\"" + field + "\"";
    const size_t at = refusal.find(quoted);
    if (at != std::string::npos) refusal.insert(at + quoted.size(), std::string(" ") + kOutputNames[k]);
    return refusal;
}

// The message on a flux density above the top of the loss table.
std::string aboveTableMessage(const suite::FerriteMaterial& m, double F, double B) {
    // fluxDensities.back() is safe here because readInputs refuses a material with fewer than two
    // flux densities before any pass runs.
    return std::string(kBeyondLossData) + "\nТаблица потерь материала \"" + m.name + "\" кончается на " +
           fixed(m.fluxDensities.back(), 3) + " Тл, а индукция на частоте " + suite::tidyNumberText(fixed(F, 3)) +
           " кГц равна " + fixed(B, 3) + " Тл.";
}

// One of the four windings of a Run: index 0 is the primary, 1 to 3 the outputs. wire indexes the
// table's d, S and diz. area is the copper of all turns and strands, both halves included, and is
// summed for the window fill.
struct Winding {
    bool exists = false;
    int wire = 0;         // wire-table index
    long long n = 1;      // strands
    double k = 1;         // Rskin/Rdc
    double I = 0;         // RMS current (of one half for two half-windings), A
    double N = 0;         // turns (of one half)
    bool twoHalves = false;
    double area = 0;      // copper area, mm²
};

// Automatic chooses flux density, turns and wires; Optimisation reads them from the optimisation
// group and refuses where the result breaks a limit.
enum class Mode { Automatic, Optimisation };

// One calculation, made per call with go called once. It keeps references to the fields, core,
// material and wire table, which must outlive it. Results go straight into the field strings and
// messages into out_, so a refused run can still leave the numbers written before the refusal.
class Run {
public:
    Run(PulseFields& f, const RingCore& core, const suite::FerriteMaterial& m, const suite::WireTable& w, Mode mode)
        : f_(f), core_(core), m_(m), w_(w), mode_(mode) {}

    // Each failing step has already pushed its message into out_, so finish(false) only records
    // the outcome.
    PulseOutcome go() {
        clearResults();
        if (!readInputs()) return finish(false);
        if (mode_ == Mode::Optimisation && !readOptimisationGroup()) return finish(false);
        showCore();
        dutyAndDeadTime();
        if (!pipeline()) return finish(false);
        return finish(true);
    }

private:
    // ---- Inputs ----------------------------------------------------------------------------

    void clearResults() {
        // Emptying the results first keeps a refused run from showing numbers of an earlier run;
        // finish reads f_.fill and f_.T afterwards, so the marks also follow only this run.
        for (std::string* s : {&f_.core, &f_.dmax, &f_.turns1, &f_.L1, &f_.L1unit, &f_.B, &f_.coreLoss, &f_.Pout,
                               &f_.Imag, &f_.Ipk, &f_.Iin, &f_.wire1, &f_.strands1, &f_.skin1, &f_.J1, &f_.fill,
                               &f_.Ptr, &f_.Pd, &f_.Pall, &f_.efficiency, &f_.Pg, &f_.layers1, &f_.length1,
                               &f_.resistance1, &f_.loss1, &f_.Pcu, &f_.Ptot, &f_.rise, &f_.T, &f_.coreHint,
                               &f_.dutyHint})
            s->clear();
        for (OutputFields& o : f_.out)
            for (std::string* s : {&o.turns, &o.Umin, &o.Unom, &o.Umax, &o.ampMin, &o.ampNom, &o.ampMax, &o.skin, &o.J,
                                   &o.L, &o.layers, &o.length, &o.resistance, &o.loss, &o.wire, &o.strands})
                s->clear();
        // −1 for each of the four windings means no wire has been chosen yet.
        f_.diameterIndex = {-1, -1, -1, -1};
    }

    // Always returns false, so that callers can write return refuse(...).
    bool refuse(const std::string& message) {
        out_.messages.push_back(message);
        return false;
    }
    // Refuses with the first non-empty string in the order given, so the first bad field listed
    // wins; all empty gives true.
    bool refuseFirst(std::initializer_list<std::string> refusals) {
        for (const std::string& r : refusals)
            if (!r.empty()) return refuse(r);
        return true;
    }

    // Checks the wire table, the core and the material before the numbers. Besides parsing, it
    // writes to the fields: an empty stack becomes "1", the current of an unused second or third
    // output is cleared, and a too low Tmax is raised.
    bool readInputs() {
        using suite::rangeRefusal, suite::rangeRefusalOrZero;
        if (w_.empty()) return refuse(suite::kNoWiresMessage);
        if (core_.name.empty()) return refuse(kNoCore);
        if (!core_.refusal.empty()) return refuse(core_.refusal);
        F_ = suite::parseNumber(f_.F);
        D_ = suite::parseNumber(f_.D);
        td_ = suite::parseNumber(f_.deadTime);
        Rds_ = suite::parseNumber(f_.Rds);
        Usat_ = suite::parseNumber(f_.Usat);
        ko_ = suite::parseNumber(f_.ko);
        j_ = suite::parseNumber(f_.j);
        Ta_ = suite::parseNumber(f_.Ta);
        if (f_.stack.empty()) f_.stack = "1";
        const double stack = suite::parseNumber(f_.stack);
        U_[0] = suite::parseNumber(f_.Umin);
        U_[1] = suite::parseNumber(f_.Unom);
        U_[2] = suite::parseNumber(f_.Umax);
        Tmax_ = suite::parseNumber(f_.Tmax);

        if (!refuseFirst({rangeRefusal("Частота преобразования, кГц", F_, Quantity::FrequencyKHz),
                          rangeRefusal("Питание (мин., ном., макс.), В", U_[0], Quantity::Voltage),
                          rangeRefusal("Питание (мин., ном., макс.), В", U_[1], Quantity::Voltage),
                          rangeRefusal("Питание (мин., ном., макс.), В", U_[2], Quantity::Voltage),
                          rangeRefusal("Плотность тока, А/мм2", j_, Quantity::CurrentDensity),
                          ownRange("Коэффициент заполнения окна", ko_, 0.001, 1),
                          ownRange("Макс. температура окружающей среды", Ta_, -60, 200),
                          ownRange("Температура трансформатора, не более", Tmax_, -60, 300)}))
            return false;
        // With the TL494 controller the duty cycle is entered and must lie in 0.001..0.5; with the
        // other controllers the dead time is entered instead.
        if (f_.controller == kTL494) {
            if (!refuseFirst({ownRange("Рабочее время (duty cycle)", D_, 0.001, 0.5)})) return false;
        } else {
            // The duty cycle follows from the dead time, which must leave some of the half period.
            if (!refuseFirst({ownRange("Мертвое время (dead time), мксек", td_, 0, 1e6)})) return false;
            // F is in kHz and td in µs, so F·td/1000 is the dead time's share of the period: 100
            // kHz and 4 µs leave 0.5 − 0.4 = 0.1.
            if (0.5 - F_ * td_ / 1000 < 0.001)
                return refuse("Расчеты прерваны.\nМертвое время (dead time) " + f_.deadTime +
                              " мксек не оставляет рабочего времени на частоте " + f_.F +
                              " кГц.\nУменьшите мертвое время или частоту.");
        }
        // A channel resistance must lie in range, while the saturation voltage may also be zero.
        if (f_.switchKind == kRdsOn) {
            if (!refuseFirst({rangeRefusal("Сопротивление канала Rds(on), Ом", Rds_, Quantity::Resistance)})) return false;
        } else if (!refuseFirst({rangeRefusalOrZero("Напряжение насыщения Uнас., В", Usat_, Quantity::Voltage)})) {
            return false;
        }
        // "1,5" parses to 1.5 and floors to a single ring, so the range check sees whole rings.
        ns_ = std::floor(stack);  // "1,5" rings are one ring
        if (!refuseFirst({rangeRefusal("Количество магнитопроводов  в пакете", ns_, Quantity::RingCount)})) return false;

        // The ring of the catalogue.
        if (!refuseFirst({ownRange("OD сердечника", core_.OD, 0.1, 1000), ownRange("ID сердечника", core_.ID, 0.1, 1000),
                          ownRange("OH сердечника", core_.OH, 0.1, 1000), ownRange("Ae сердечника", core_.Ae, 0.01, 1e6),
                          ownRange("le сердечника", core_.le, 0.1, 10000)}))
            return false;
        // Refused even when both diameters are in range, since the window area and the layout use
        // ID below OD.
        if (core_.ID >= core_.OD)
            return refuse("Расчеты прерваны.\nУ сердечника \"" + core_.name +
                          "\" внутренний диаметр ID не меньше наружного OD.");
        // The negated comparisons also refuse NaN values of mu and Bmmax.
        if (!(m_.mu >= 1) || m_.fluxDensities.size() < 2 || m_.frequencies.size() < 2 || !(m_.Bmmax > 0))
            return refuse("Расчеты прерваны.\nДанные материала \"" + m_.name +
                          "\" неполны: нужны таблица потерь, Bmmax и mu.");

        // Outputs: one that exists needs a current; the first one must exist.
        for (int k = 0; k < 3; ++k) {
            OutputFields& o = f_.out[k];
            U2_[k] = suite::parseNumber(o.U);
            I2_[k] = suite::parseNumber(o.I);
            Imin_[k] = suite::parseNumber(o.Imin);
            Ud_[k] = suite::parseNumber(o.Ud);
            // An output exists only when its voltage is non-zero. A first output without voltage
            // keeps its current and is refused further down.
            exists_[k] = U2_[k] != 0;
            if (!exists_[k]) {
                if (k > 0 && I2_[k] != 0) {
                    I2_[k] = 0;
                    o.I.clear();
                }
                continue;
            }
            // Each range refusal is renamed after its output by ofOutput.
            if (!refuseFirst({ofOutput(rangeRefusal("Номинальное напряжение, В", U2_[k], Quantity::Voltage),
                                       "Номинальное напряжение, В", k),
                              ofOutput(rangeRefusal("Номинальный ток, А", I2_[k], Quantity::Current),
                                       "Номинальный ток, А", k),
                              ofOutput(rangeRefusalOrZero("Минимальный ток, А", Imin_[k], Quantity::Current),
                                       "Минимальный ток, А", k),
                              ofOutput(rangeRefusalOrZero("Падение на диодах, В", Ud_[k], Quantity::Voltage),
                                       "Падение на диодах, В", k)}))
                return false;
        }
        if (!exists_[0]) return refuse(kNoFirstOutput);

        // Step 1: the transformer must be allowed at least 10 °C above the ambient.
        if (Tmax_ - Ta_ < 10) {
            // Ta 40 and Tmax 45 give Tmax 50, written back with no decimals.
            Tmax_ = Ta_ + 10;
            f_.Tmax = fixed(Tmax_, 0);
        }
        return true;
    }

    // The group "Оптимизация": turns, diameters made table diameters, strand counts.
    bool readOptimisationGroup() {
        const double N1 = suite::parseNumber(f_.N1);
        // The range is checked on the floored value, so fractional turns are dropped, not refused.
        if (!refuseFirst({ownRange("Число витков в первичной обмотке", std::floor(N1), 1, 10000)})) return false;
        N1_ = std::floor(N1);
        std::string* dField[4] = {&f_.d1, &f_.out[0].d, &f_.out[1].d, &f_.out[2].d};
        std::string* nField[4] = {&f_.n1, &f_.out[0].n, &f_.out[1].n, &f_.out[2].n};
        const double delta = skinDepth(F_);
        for (int i = 0; i < 4; ++i) {
            // Windings of unused outputs are skipped, so their fields are not checked and their
            // diameter indices stay −1.
            if (i > 0 && !exists_[i - 1]) continue;
            const std::string nameOf = i == 0 ? "первичной обмотки" : std::string("обмотки ") + kOutputNames[i - 1];
            double d = suite::parseNumber(*dField[i]);
            const double n = std::floor(suite::parseNumber(*nField[i]));
            if (!refuseFirst({ownRange("Диаметр провода " + nameOf, d, 0.001, 100),
                              ownRange("Число жил " + nameOf, n, 1, 10000)}))
                return false;
            // A diameter above the table's last one is cut to it, then snapped to a standard
            // diameter; the replacement only adds a message.
            d = std::min(d, w_.d.back());
            const suite::WireTable::Standard standard = w_.standardDiameter(d);
            if (standard.diameter != d)
                out_.messages.push_back(std::string("Указанный диаметр ") + kWindingNames[i] + " обмотки " +
                                        fixed(d, 3) + " заменен на ближайший стандартный диаметр " +
                                        fixed(standard.diameter, 3));
            *dField[i] = suite::tidyDiameter(standard.diameter);
            f_.diameterIndex[i] = standard.index;
            wind_[i].wire = standard.index;
            // The skin factor is taken at the standard diameter and at the entered frequency.
            wind_[i].k = skinFactor(standard.diameter, delta);
            wind_[i].n = static_cast<long long>(n);
        }
        return true;
    }

    // The stack's section and height grow with the ring count, while the window π·ID²/4 is that of
    // a single ring; the hint shows them in cm² and cm, dividing mm² by 100.
    void showCore() {
        Aes_ = ns_ * core_.Ae;
        Hs_ = ns_ * core_.OH;
        Wa_ = std::numbers::pi * core_.ID * core_.ID * 0.25;
        Ve_ = Aes_ * core_.le;
        f_.core = suite::formatInt(static_cast<long long>(ns_)) + " шт. " + core_.name;
        f_.coreHint = "Сечение: " + fixed(Aes_ / 100, 4) + " см2\nОкно: " + fixed(Wa_ / 100, 2) +
                      " см2\nДлина средней линии: " + fixed(core_.le / 10, 2) + " см\nОбъем: " + fixed(Ve_ / 1000, 3) +
                      " см3";
        delta_ = skinDepth(F_);
        // The largest useful diameter is cut to the table's last diameter, snapped to a standard
        // one and shown.
        double dmax = 2 * 1.43 * delta_;
        if (dmax > w_.d.back()) dmax = w_.d.back();
        dmax = w_.standardDiameter(dmax).diameter;
        f_.dmax = fixed(dmax, 3) + " мм";
        // Conducting section of one strand: for a wire thicker than 2δ only the ring of depth δ,
        // π(dδ − δ²), else the full section. With d = 1 mm and δ = 0.2 mm this gives 0.503 mm²
        // against 0.785. chooseWire divides by it to count strands.
        Aeff_ = 2 * delta_ < dmax ? std::numbers::pi * (dmax * delta_ - delta_ * delta_) : std::numbers::pi * dmax * dmax / 4;
    }

    void dutyAndDeadTime() {
        if (f_.controller == kTL494) {
            // The dead time in µs follows from the duty cycle: D = 0.45 at 50 kHz gives 0.05 ·
            // 1000 / 50 = 1 µs.
            td_ = (0.5 - D_) * 1000 / F_;
            f_.deadTime = fixed(td_, 3);
        } else {
            // The inverse of the TL494 case; the derived value is written back into its field
            // either way.
            D_ = 0.5 - F_ * td_ / 1000;
            f_.D = fixed(D_, 3);
        }
        if (f_.mains)
            for (double& u : U_) u *= kMainsFactor;
        for (int k = 0; k < 3; ++k) {
            // A bipolar rectifier doubles the output current and a bridge doubles the diode drop,
            // before any power or turn count uses them.
            if (f_.out[k].rectifier == kBipolar) I2_[k] *= 2;
            if (f_.out[k].rectifier == kBridgeRectifier) Ud_[k] *= 2;
        }
    }

    // ---- The pipeline --------------------------------------------------------------------------

    double dropLimit() const { return (f_.scheme == kHalfBridge ? 0.025 : 0.05) * U_[0]; }

    // Runs the passes until the third one is done and the temperature step adds no more turns.
    // Each pass starts from the total loss and reference current left by the previous one.
    bool pipeline() {
        double Pallow = 0;
        if (mode_ == Mode::Automatic) {
            // Step 8: the heat budget of the wound ring, half of it for the core.
            const double Acu = ko_ * Wa_;
            // The ring is grown by the copper area ko·Wa: De is the outer diameter and He the
            // height of the wound ring, and Se its surface divided by 100.
            const double De = std::sqrt(core_.OD * core_.OD + 4 * Acu / std::numbers::pi);
            const double He = Hs_ + 2 * Acu / (std::numbers::pi * core_.ID);
            const double Se = std::numbers::pi * (De * De / 2 + De * He) / 100;
            Pallow = std::pow(Tmax_ - Ta_, kHeatExponent) * Se;
            // Half of the budget spread over the core volume is the loss density asked of the
            // material; the flux density that gives it becomes Bm_.
            const double pAllow = 0.5 * Pallow * 1000 / Ve_;
            const std::optional<double> Bm = m_.allowedFluxDensityForRings(F_, pAllow);
            if (!Bm) return refuse(suite::fluxNoAnswerMessage(m_.name, pAllow, F_));
            Bm_ = *Bm;
            Ptot_ = Pallow / 1000;  // the heat budget stands for the transformer loss of the first pass
        }
        double Pout = 0;
        for (int k = 0; k < 3; ++k)
            if (exists_[k]) Pout += U2_[k] * I2_[k];
        const double Pin = Pout / kAssumedEfficiency;
        // First estimate of the reference primary current; currentsAndPrimary replaces it with the
        // load current reflected through the turns.
        Iref_ = f_.scheme == kHalfBridge ? Pin / (D_ * U_[1]) : Pin / (2 * D_ * U_[1]);

        int pass = 1;
        int reductions = 0;
        // fromSecondaries resumes the loop at the secondaries with the added turn; reductions
        // counts flux restarts and turnSteps the added turns.
        bool fromSecondaries = false;  // step 30: a turn more, back to the secondaries
        int turnSteps = 0;
        for (;;) {
            if (!fromSecondaries) {
                // Step 11: start of a pass.
                Dmin_ = Dnom_ = Dmax_ = D_;
                if (f_.switchKind == kRdsOn) {
                    // For a FET the drop is Iref·Rds, recomputed each pass from the current Iref_.
                    Usat_ = Iref_ * Rds_;
                    if (!showable(Usat_)) return refuse(suite::kBeyondReasonMessage);
                    f_.Usat = fixed(Usat_, 3);
                }
                // dropLimit is 2.5 % of the minimum supply for a half-bridge and 5 % otherwise,
                // after the mains factor: 24 V in push-pull allows 1.2 V.
                if (Usat_ > dropLimit()) return refuse(kDropStop);
                for (int p = 0; p < 3; ++p) {
                    const double U = U_[p];
                    // Voltage across the primary at each supply: push-pull U − Usat, half-bridge
                    // U/2 − Usat, other schemes U − 2·Usat.
                    Up_[p] = f_.scheme == kPushPull ? U - Usat_ : f_.scheme == kHalfBridge ? 0.5 * U - Usat_ : U - 2 * Usat_;
                }
                if (mode_ == Mode::Automatic) {
                    // With stabilisation and the lock, the turns follow from the minimum supply at
                    // duty D_; otherwise from the maximum supply. The count from x plus one
                    // becomes N1.
                    const double x = f_.stab && f_.lock ? Up_[0] * D_ * 500 / (F_ * Bm_ * Aes_)
                                                        : Up_[2] * 250 / (F_ * Bm_ * Aes_);
                    const std::optional<long long> turns = suite::countFromDouble(x);
                    if (!turns || *turns >= suite::kMaxCount) return refuse(suite::kBeyondReasonMessage);
                    N1_ = static_cast<double>(*turns) + 1;
                }
            }
            // Cleared so the next iteration starts a full pass unless the temperature step sets it
            // again.
            fromSecondaries = false;
            if (!secondaries()) return false;
            primaryTurnsAndInductance();
            // Step 19.
            B_ = Up_[2] * Dmax_ * 500 / (F_ * N1_ * Aes_);
            if (!showable(B_)) return refuse(suite::kBeyondReasonMessage);
            f_.B = fixed(B_, 3);
            // Only the optimisation mode refuses above Bmmax here; the automatic mode relies on
            // the loss table.
            if (mode_ == Mode::Optimisation && B_ > m_.Bmmax)
                return refuse("Индукция выше допустимого предела " + fixed(m_.Bmmax, 3) +
                              " T.\nУвеличьте число витков в первичной обмотке.");
            // Step 20: the core loss; a flux density beyond the loss data is never given the
            // loss of an earlier pass.
            const std::optional<suite::RingLossCheck> check = m_.lossCheckForRings(F_, B_);
            if (!check) return refuse(suite::lossNoAnswerMessage(m_.name, B_, F_));
            const bool aboveTable = B_ > m_.fluxDensities.back();
            // A flux density past the table's top, past the point the loss check reached, or
            // without a loss value is never given a loss.
            if (aboveTable || check->fluxDensity < B_ || !check->lossDensity) {
                const double reached = aboveTable ? m_.fluxDensities.back() : check->fluxDensity;
                if (mode_ == Mode::Optimisation)
                    return refuse(aboveTable ? aboveTableMessage(m_, F_, B_) : std::string(kBeyondLossData));
                if (++reductions > kMaxFluxReductions) return refuse(kFluxNotSettling);
                // In automatic mode the design flux density is scaled down and the pass restarts:
                // B 0.30 T with 0.25 T reached multiplies Bm_ by 0.833, and N1 is recomputed from
                // it.
                Bm_ *= reached / B_;
                continue;  // a new pass at step 11, the pass counter unchanged
            }
            // Loss density times core volume, divided by 1e6.
            Pcore_ = *check->lossDensity * Ve_ / 1e6;
            if (!showable(Pcore_)) return refuse(suite::kBeyondReasonMessage);
            f_.coreLoss = fixed(Pcore_, 3);

            if (!currentsAndPrimary()) return false;
            const int code = windAndHeat();
            if (code < 0) return false;
            // A winding that does not fit refuses with its message; code 1 is the primary.
            if (code > 0) return refuse(kNotWound[code - 1]);
            // The first passes only refine the losses, currents and wires; their results are
            // overwritten by the next pass.
            if (pass < kPasses) {
                ++pass;
                continue;
            }
            // Step 30: a turn more while the transformer runs too hot, the turn still fits
            // and the core loss outweighs the copper loss.
            if (mode_ == Mode::Automatic && Tmax_ < T_ && ko_ * N1_ / (N1_ + 1) > fill_ && Pcore_ > Pcu_) {
                if (++turnSteps > kMaxTurnSteps) return refuse(kTurnsNotSettling);
                N1_ += 1;
                // Resumes at the secondaries with the new N1 and without recomputing it or Usat_;
                // the pass counter stays at kPasses, so each later round checks the temperature
                // again.
                fromSecondaries = true;
                continue;
            }
            break;
        }
        // Step 31.
        if (Usat_ > dropLimit()) out_.messages.push_back(kDropWarning);
        // Uses the final N1 after all added turns.
        if (mode_ == Mode::Automatic && N1_ < kMinPrimaryTurns) out_.messages.push_back(kFewTurns);
        return true;
    }

    // Step 15, for every output in use.
    bool secondaries() {
        // The secondary turns depend on N1_, and in automatic mode the first output may change N1_
        // itself, so it is handled first.
        for (int k = 0; k < 3; ++k) {
            Winding& wd = wind_[k + 1];
            wd.exists = exists_[k];
            if (!exists_[k]) continue;
            OutputFields& o = f_.out[k];
            const int rect = o.rectifier;
            const double E = U2_[k] + Ud_[k];
            double N2 = 0;
            if (!f_.stab) {
                // Without stabilisation, N2 = ceil(E·N1 / (2·D·Up_nom)); in automatic mode the
                // first output then recomputes N1 from the rounded N2.
                N2 = std::ceil(E * 0.5 * N1_ / (D_ * Up_[1]));
                if (!showable(N2) || N2 > suite::kMaxCount) return refuse(suite::kBeyondReasonMessage);
                if (k == 0 && mode_ == Mode::Automatic) {
                    const std::optional<long long> n1 = suite::countFromDouble(2 * N2 * D_ * Up_[1] / E);
                    if (!n1) return refuse(suite::kBeyondReasonMessage);
                    N1_ = static_cast<double>(*n1);
                }
                // Output voltages at minimum, nominal and maximum supply at the fixed duty D_.
                for (int p = 0; p < 3; ++p) Uout_[k][p] = 2 * D_ * Up_[p] * N2 / N1_ - Ud_[k];
                o.Umin = fixed(Uout_[k][0], 1);
                o.Unom = fixed(Uout_[k][1], 1);
                o.Umax = fixed(Uout_[k][2], 1);
            } else {
                // With stabilisation, turns follow from the minimum supply. The first output uses
                // D_ and sets Dmin_, Dnom_ and Dmax_ so that its voltage holds at each supply;
                // later outputs use that Dmin_.
                N2 = std::ceil(k == 0 ? E * 0.5 * N1_ / (D_ * Up_[0]) : E * 0.5 * N1_ / (Dmin_ * Up_[0]));
                if (!showable(N2) || N2 > suite::kMaxCount) return refuse(suite::kBeyondReasonMessage);
                if (k == 0) {
                    Dmin_ = 0.5 * E * N1_ / (Up_[0] * N2);
                    Dnom_ = 0.5 * E * N1_ / (Up_[1] * N2);
                    Dmax_ = 0.5 * E * N1_ / (Up_[2] * N2);
                }
                Uout_[k][1] = 2 * Dnom_ * Up_[1] * N2 / N1_ - Ud_[k];
                o.Umin.clear();
                o.Umax.clear();
                o.Unom = fixed(Uout_[k][1], 1);
            }
            // The recomputed N1 of the first output may fall below one; that is refused before it
            // divides the amplitudes.
            if (N1_ < 1) return refuse(suite::kBeyondReasonMessage);
            wd.N = N2;
            o.ampMin = fixed(Up_[0] * N2 / N1_, 2);
            o.ampNom = fixed(Up_[1] * N2 / N1_, 2);
            o.ampMax = fixed(Up_[2] * N2 / N1_, 2);
            // Every rectifier but the bridge has two half-windings, shown as "N+N".
            wd.twoHalves = rect != kBridgeRectifier;
            o.turns = wd.twoHalves ? fixed(N2, 0) + "+" + fixed(N2, 0) : fixed(N2, 0);
            shape_[k] = 1;
            // RMS current of one half: centre-tapped √(2Dmin+1)·I/2, bipolar √(2Dmin)·I/2, other
            // rectifiers √(2Dmin)·I. Only centre-tapped outputs get a shape factor other than 1,
            // which enters Pg.
            if (rect == kCentreTapped) {
                wd.I = std::sqrt(2 * Dmin_ + 1) * I2_[k] / 2;
                shape_[k] = std::sqrt((2 * Dnom_ + 1) * 0.5 / Dnom_);
            } else if (rect == kBipolar) {
                wd.I = std::sqrt(2 * Dmin_) * I2_[k] / 2;
            } else {
                wd.I = std::sqrt(2 * Dmin_) * I2_[k];
            }
            // Only the automatic mode chooses a wire; in optimisation mode the wire and strands
            // come from readOptimisationGroup.
            if (mode_ == Mode::Automatic && !chooseWire(wd)) return false;
            if (mode_ == Mode::Automatic) {
                o.d = suite::tidyDiameter(w_.d[wd.wire]);
                o.n = suite::formatInt(wd.n);
                f_.diameterIndex[k + 1] = wd.wire;
            }
            o.skin = fixed(wd.k, 4);
            // Current density with the skin factor: J = I·k / (n·S).
            const double J = wd.I * wd.k / (static_cast<double>(wd.n) * w_.S[wd.wire]);
            if (!showable(J)) return refuse(suite::kBeyondReasonMessage);
            o.J = fixed(J, 3);
            wd.area = static_cast<double>(wd.n) * w_.S[wd.wire] * N2 * (wd.twoHalves ? 2 : 1);
            if (Imin_[k] == 0) {
                // For a bipolar output the current was doubled before, so I2/20 equals a tenth of
                // the entered current, as for the other rectifiers; the value is written back.
                Imin_[k] = I2_[k] / (rect == kBipolar ? 20 : 10);
                o.Imin = fixed(Imin_[k], 3);
            }
            // Uses the nominal output voltage, Dnom_ and the minimum current.
            const double L = (Uout_[k][1] + Ud_[k]) * 1000 * (0.5 - Dnom_) / (F_ * Imin_[k]) * 0.5;
            if (!showable(L)) return refuse(suite::kBeyondReasonMessage);
            o.L = fixed(L, 2);
        }
        return true;
    }

    // The wire choice of the automatic calculation.
    bool chooseWire(Winding& wd) {
        // Copper area at the entered density. Above one strand's conducting section Aeff_, the
        // strands are the count from A/Aeff + 1, capped at 10000. The wire is the first in table
        // order whose section over its skin factor reaches the strand's share; if none does, the
        // last index.
        const double A = wd.I / j_;
        wd.n = 1;
        if (A > Aeff_) {
            const std::optional<long long> n = suite::countFromDouble(A / Aeff_ + 1);
            if (!n || *n > 10000) return refuse(suite::kBeyondReasonMessage);
            wd.n = *n;
        }
        const double As = A / static_cast<double>(wd.n);
        wd.wire = w_.last();
        for (int i = 0; i <= w_.last(); ++i) {
            if (w_.S[i] / skinFactor(w_.d[i], delta_) >= As) {
                wd.wire = i;
                break;
            }
        }
        wd.k = skinFactor(w_.d[wd.wire], delta_);
        return true;
    }

    // Steps 16 to 18.
    void primaryTurnsAndInductance() {
        // A push-pull primary is shown as two halves of N1 turns.
        f_.turns1 = f_.scheme == kPushPull ? fixed(N1_, 0) + "+" + fixed(N1_, 0) : fixed(N1_, 0);
        f_.N1 = fixed(N1_, 0);
        // With Aes in mm² and le in mm this comes out in millihenries; below 1 mH it is shown in
        // microhenries with one decimal.
        L1_ = kMu0 * m_.mu * N1_ * N1_ * Aes_ / core_.le;
        if (L1_ >= 1) {
            f_.L1 = fixed(L1_, 3);
            f_.L1unit = "мГн";
        } else {
            f_.L1 = fixed(L1_ * 1000, 1);
            f_.L1unit = "мкГн";
        }
        if (!f_.stab)
            f_.dutyHint = "Коэффициент заполнения импульса\n" + fixed(Dnom_, 5);
        else
            f_.dutyHint = "Коэффициент заполнения импульса\nПитание: мин.      ном.     макс.\n               " +
                          fixed(Dmin_, 5) + "  " + fixed(Dnom_, 5) + "  " + fixed(Dmax_, 5);
    }

    // Steps 21 to 27.
    bool currentsAndPrimary() {
        double Pout = 0, sumNI = 0;
        for (int k = 0; k < 3; ++k) {
            P_[k] = 0;
            if (!exists_[k]) continue;
            P_[k] = Uout_[k][1] * I2_[k];
            Pout += P_[k];
            sumNI += wind_[k + 1].N * I2_[k];
        }
        // The load current reflected through the turns; for bipolar outputs I2 is already doubled.
        Iref_ = sumNI / N1_;
        // Ptot_ is the heat budget on the first automatic pass, zero on the first optimisation
        // pass, and the estimated total loss on later passes.
        double Iin = 2 * Dnom_ * Iref_ + Ptot_ / Up_[1];
        if (f_.scheme == kHalfBridge) Iin /= 2;
        // Magnetising current at the nominal supply and duty cycle.
        const double Imag = Up_[1] * Dnom_ / (L1_ * F_) * 0.5;
        const double Ipk = Imag + Iref_;
        Winding& pr = wind_[0];
        pr.exists = true;
        pr.N = N1_;
        pr.twoHalves = f_.scheme == kPushPull;
        // fp enters the Pg denominator: √2 for push-pull, 1 otherwise.
        const double fp = f_.scheme == kPushPull ? std::sqrt(2.0) : 1.0;
        // A push-pull half conducts in one half-period only, so its RMS is √Dnom·Iref against
        // √(2Dnom)·Iref.
        pr.I = f_.scheme == kPushPull ? std::sqrt(Dnom_) * Iref_ : std::sqrt(2 * Dnom_) * Iref_;
        if (mode_ == Mode::Automatic) {
            if (!chooseWire(pr)) return false;
            f_.d1 = suite::tidyDiameter(w_.d[pr.wire]);
            f_.n1 = suite::formatInt(pr.n);
            f_.diameterIndex[0] = pr.wire;
        }
        f_.wire1 = suite::tidyDiameter(w_.d[pr.wire]);
        f_.strands1 = suite::formatInt(pr.n);
        f_.skin1 = fixed(pr.k, 4);
        const double J1 = pr.I * pr.k / (static_cast<double>(pr.n) * w_.S[pr.wire]);
        pr.area = static_cast<double>(pr.n) * w_.S[pr.wire] * N1_ * (pr.twoHalves ? 2 : 1);
        // Step 24: the fill of the windings in use now.
        double area = 0;
        for (const Winding& wd : wind_)
            if (wd.exists) area += wd.area;
        // Fill of all existing windings, both halves and every strand, over one ring's window.
        fill_ = area / Wa_;
        if (f_.switchKind == kRdsOn) Usat_ = Iref_ * Rds_;
        const double Ptr = Usat_ * Iref_ * Dnom_ * 2;
        double Pd = 0;
        for (int k = 0; k < 3; ++k)
            if (exists_[k]) Pd += Ud_[k] * I2_[k];
        const double Pall = Ptr + Ptot_ + Pd;
        // Efficiency from the output power at nominal output voltage and the switch, diode and
        // transformer losses.
        const double eta = Pout / (Pout + Pall);
        double shapeSum = 0;
        for (int k = 0; k < 3; ++k)
            if (exists_[k]) shapeSum += shape_[k] * P_[k] / Pout;
        // Pg is formed from the nominal primary voltage per turn, the window, the current density
        // and the fill factor, less Ptot_.
        const double Pg = std::sqrt(2 * Dnom_) * (Up_[1] / N1_) * Wa_ * j_ * ko_ / (shapeSum + fp / eta) - Ptot_;
        // All shown values are checked before any is written, so a refusal here leaves these
        // labels empty.
        for (double v : {Iin, Imag, Ipk, J1, fill_, Usat_, Ptr, Pd, Pall, eta, Pg, Pout})
            if (!showable(v)) return refuse(suite::kBeyondReasonMessage);
        f_.J1 = fixed(J1, 3);
        f_.fill = fixed(fill_, 3);
        if (f_.switchKind == kRdsOn) f_.Usat = fixed(Usat_, 3);
        f_.Pout = fixed(Pout, 1);
        f_.Imag = fixed(Imag, 3);
        f_.Ipk = fixed(Ipk, 3);
        f_.Iin = fixed(Iin, 3);
        f_.Ptr = fixed(Ptr, 3);
        f_.Pd = fixed(Pd, 3);
        f_.Pall = fixed(Pall, 3);
        f_.efficiency = fixed(100 * eta, 2);
        f_.Pg = fixed(Pg, 1);
        return true;
    }

    // The winding fit and heating: 0 all fit, 1..4 the winding that does not; -1 a refusal.
    int windAndHeat() {
        int order[4] = {0, 1, 2, 3};
        // The order of laying: primary first, or the three secondaries first and the primary last.
        if (f_.order == kSecondariesFirst) order[0] = 1, order[1] = 2, order[2] = 3, order[3] = 0;
        std::vector<suite::OverlaidWinding> laid;
        std::vector<int> which;
        for (int i : order) {
            const Winding& wd = wind_[i];
            if (!wd.exists) continue;
            // Wire passes of the winding: turns × strands × halves.
            const long long passes = static_cast<long long>(wd.N) * wd.n * (wd.twoHalves ? 2 : 1);
            laid.push_back({w_.diz[wd.wire], w_.S[wd.wire], passes, static_cast<int>(wd.n)});
            which.push_back(i);
        }
        const suite::OverlaidWindings wound =
            suite::layWindingsOverEachOther({core_.OD, core_.ID, Hs_}, laid, kAngularPitch, kRadialPitch, kMaxLayers);
        // The layers of the windings laid before the one that does not fit are shown.
        for (size_t x = 0; x < wound.laid.size(); ++x) layersText(which[x]) = fixed(wound.laid[x].layers, 3);
        if (wound.notFitting >= 0) return which[wound.notFitting] + 1;

        std::vector<suite::WindingLoad> loads;
        for (size_t x = 0; x < which.size(); ++x) {
            const Winding& wd = wind_[which[x]];
            // Resistance at 20 °C scaled by the skin factor, paired with the winding's RMS
            // current.
            loads.push_back({wound.laid[x].resistance20 * wd.k, wd.I});
        }
        const suite::WindingsHeating heat =
            suite::estimateHeatingOfWindings(loads, Pcore_, wound.coolingSurface, {Ta_, 0.9});
        Pcu_ = heat.copperLoss;
        // The new total loss feeds the input current and efficiency of the next pass.
        Ptot_ = heat.totalLoss;
        T_ = Ta_ + heat.temperatureRise;
        if (!showable(Ptot_) || !showable(T_)) {
            refuse(suite::kBeyondReasonMessage);
            return -1;
        }
        f_.Pcu = fixed(Pcu_, 3);
        f_.Ptot = fixed(Ptot_, 3);
        f_.rise = fixed(heat.temperatureRise, 1);
        f_.T = fixed(T_, 1);
        for (size_t x = 0; x < which.size(); ++x) {
            const int i = which[x];
            const Winding& wd = wind_[i];
            const double length = wound.laid[x].strandLength, R = wound.laid[x].resistance20;
            std::string lengthText, resistanceText;
            if (wd.twoHalves) {
                // Two halves are shown per half as "2 x", each half taking half the strand length
                // and resistance.
                lengthText = "2 x " + lengthFormat(length / 2, false);
                resistanceText = "2 x " + resistanceFormat(R / 2);
            } else {
                // Winding 1 is the first secondary, whose length always gets three decimals.
                lengthText = lengthFormat(length, i == 1);
                resistanceText = resistanceFormat(R);
            }
            const std::string loss = fixed(heat.losses[x], 3);
            if (i == 0) {
                f_.length1 = lengthText, f_.resistance1 = resistanceText, f_.loss1 = loss;
            } else {
                OutputFields& o = f_.out[i - 1];
                o.length = lengthText, o.resistance = resistanceText, o.loss = loss;
                // The wire columns of an output copy the diameter and strand texts written by
                // secondaries or by the optimisation group.
                o.wire = o.d;
                o.strands = o.n;
            }
        }
        return 0;
    }

    std::string& layersText(int i) { return i == 0 ? f_.layers1 : f_.out[i - 1].layers; }

    static std::string lengthFormat(double metres, bool alwaysThree) {
        // Three decimals below 10 m or when forced, two above.
        return fixed(metres, alwaysThree || metres < 10 ? 3 : 2);
    }
    static std::string resistanceFormat(double ohms) {
        // Shown in milliohms: below 0.01 Ω three decimals, below 0.1 Ω one, else none; 0.05 Ω
        // gives "50.0".
        return fixed(ohms * 1000, ohms < 0.01 ? 3 : ohms < 0.1 ? 1 : 0);
    }

    PulseOutcome finish(bool completed) {
        out_.completed = completed;
        // Windings that do not exist report an RMS current of zero.
        for (int i = 0; i < 4; ++i) out_.rms[i] = wind_[i].exists ? wind_[i].I : 0.0;
        // The marks follow the labels they mark, whatever pass wrote them.
        out_.fillMark = !f_.fill.empty() && ko_ < suite::parseDecimal(f_.fill);
        out_.temperatureMark = !f_.T.empty() && Tmax_ < suite::parseDecimal(f_.T);
        return out_;
    }

    PulseFields& f_;
    const RingCore& core_;
    const suite::FerriteMaterial& m_;
    const suite::WireTable& w_;
    Mode mode_;
    PulseOutcome out_;

    // ns_ starts at one ring until readInputs parses the stack.
    double F_ = 0, D_ = 0, td_ = 0, Rds_ = 0, Usat_ = 0, ko_ = 0, j_ = 0, Ta_ = 0, Tmax_ = 0, ns_ = 1;
    double U_[3] = {}, Up_[3] = {};
    double U2_[3] = {}, I2_[3] = {}, Imin_[3] = {}, Ud_[3] = {};
    bool exists_[3] = {};
    double Uout_[3][3] = {};
    double P_[3] = {}, shape_[3] = {1, 1, 1};
    double Aes_ = 0, Hs_ = 0, Wa_ = 0, Ve_ = 0, delta_ = 0, Aeff_ = 0;
    double Bm_ = 0, B_ = 0, N1_ = 0, L1_ = 0, Iref_ = 0;
    double Dmin_ = 0, Dnom_ = 0, Dmax_ = 0;
    double Pcore_ = 0, Pcu_ = 0, Ptot_ = 0, T_ = 0, fill_ = 0;
    // Index 0 is the primary, 1 to 3 the outputs, as in diameterIndex and kNotWound.
    Winding wind_[4];
};

}  // namespace

double skinDepth(double F) { return kSkinCoefficient / std::sqrt(F); }

// For a wire thicker than 2δ, the full section over the skin ring: d = 1 mm and δ = 0.2 mm give
// 0.25 / 0.16 = 1.5625; thinner wire gives 1.
double skinFactor(double d, double delta) { return 2 * delta < d ? 0.25 * d * d / (d * delta - delta * delta) : 1.0; }

// A fresh Run per call, so nothing carries over between calculations except what the fields hold.
PulseOutcome automaticCalculation(PulseFields& f, const RingCore& core, const suite::FerriteMaterial& material,
                                  const suite::WireTable& wires) {
    return Run(f, core, material, wires, Mode::Automatic).go();
}

// Same as the automatic calculation, but with the turns, diameters and strand counts read from the
// optimisation group.
PulseOutcome optimisationStart(PulseFields& f, const RingCore& core, const suite::FerriteMaterial& material,
                               const suite::WireTable& wires) {
    return Run(f, core, material, wires, Mode::Optimisation).go();
}

}  // namespace zentora
