/*
 * Designs a mains transformer on a ring or bobbin-wound core from the typed text fields.
 * calculateTransformer refuses an empty wire table and otherwise runs a one-shot Calculation over
 * the fields. The Calculation parses every field, refuses the first out-of-range input, fills in
 * missing bobbin sizes, derives the core geometry and the primary turns, and then repeats onePass
 * kPasses times, because each pass reads the primary drop and the secondary losses left by the
 * pass before. Each pass picks wires and lays the primary and then each used secondary outwards,
 * writing result texts back into the fields and messages into the returned run. followBobbinSize
 * echoes a typed core dimension into its bobbin field.
 */
#include "ostrina_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"

namespace ostrina {

// Text for the comment field, with \r\n line breaks; kOverfullMessage carries the same warning
// with \n for the message list.
const char* const kOverfullComment =
    "Расчет прерван!\r\nОкно сердечника слишком заполнено.\r\nПолная заданная мощность сишком велика.\r\n"
    "Уменьшите полную заданную мощность.";
const char* const kOverfullMessage =
    "Расчет прерван!\nОкно сердечника слишком заполнено.\nПолная заданная мощность слишком велика.\n"
    "Уменьшите полную заданную мощность.";

namespace {

using suite::formatFixed;
using suite::Quantity;
constexpr double kPi = std::numbers::pi;

// Multiplies the gross steel cross-section in geometry().
constexpr double kStacking = 0.9;
constexpr double kMu0 = 1.256637e-6;
// The winding pitch, as a multiple of the insulated wire diameter.
constexpr double kPitch = 1.15;
// Resistivity of copper in ohm·mm²/m, so a length in metres over an area in mm² gives ohms.
constexpr double kRho = 0.0175;
// Applied to every resistance when it becomes a voltage drop or a loss.
constexpr double kHot = 1.2;
// Scales the ring primary's fill measure in onePass().
constexpr double kRingFill = 0.91;
// A secondary on a ring is overfull once the hole left after it falls below this share of Q_.
constexpr double kSmallestHole = 0.25;
// In volts: the secondary drop loop stops once two rounds differ by no more than this.
constexpr double kDropTolerance = 0.01;
// Each pass uses the primary drop and the secondary losses of the pass before, so the first pass
// sees both as zero.
constexpr int kPasses = 3;
// The drop of a secondary settles within a few rounds; an input whose turns would swing
// between two counts for ever keeps the last round's count.
constexpr int kMaxDropRounds = 100;
// A ring's hole never holds more layers than this (far beyond any winding).
constexpr size_t kMaxRingLayers = 200000;

// On these shapes every winding is split across two coils, so turn counts are kept even and the
// layers per coil are halved.
bool twoCoils(int shape) { return shape == kPL || shape == kG; }

std::string powerText(double w) { return formatFixed(w, w >= 10000 ? 1 : 2); }

// Derating by winding count, primary included: 3 windings give 0.96, while 1 winding or more than
// 6 give 1.0.
double derating(int windings) {
    switch (windings) {
        case 2: return 0.99;
        case 3: return 0.96;
        case 4: return 0.93;
        case 5: return 0.9;
        case 6: return 0.87;
    }
    return 1.0;
}

// Ordinal words and endings for secondaries 0..4, used in the diameter message and the winding
// comments.
const char* const kOrdinalWord[kSecondaries] = {"первой", "второй", "третьей", "четвертой", "пятой"};
const char* const kOrdinalEnding[kSecondaries] = {"ой", "ой", "ей", "ой", "ой"};

// Heading of secondary k in the comment, numbered from 1.
std::string secondaryTitle(int k) { return "    " + std::to_string(k + 1) + "-я вторичная обмотка\r\n"; }

std::string fieldName(const char* what, int k) {
    return std::string(what) + " " + std::to_string(k + 1) + "-й вторичной обмотки";
}

// The wire of a winding: its table index and strand count.
struct Wire {
    int index = 0;
    // Parallel wires laid together; 0 marks a count no winding can hold (see strandsFor).
    long long strands = 1;
    double area = 0;  // copper area of one wire, mm²
    // t is the insulated diameter plus the interlayer insulation, and p is kPitch times the
    // insulated diameter (see chooseWire).
    double t = 0;     // layer thickness, mm
    double p = 0;     // pitch, mm
};

// When the hole's layers hold fewer turns than asked, fits stays false and every other field stays
// zero; layers counts the last layer as a fraction.
struct RingLayout {
    bool fits = false;
    double lengthMm = 0;
    double layers = 0;
    double lastTurn = 0;      // turn length of the last layer, mm
    std::string layerList;    // "1. 30,  2. 20\r\n\r\n"
};

// Lays `passes` wire passes into the hole `hole` of a ring, layer by layer inwards; the first
// layer's turn is base + 4t long, each next one 4t longer.
RingLayout layRing(double hole, double base, const Wire& w, long long passes) {
    RingLayout out;
    std::vector<long long> caps;
    // First collect each layer's capacity: a layer at diameter D holds floor(2π / (2·asin(p / (D −
    // p)))) turns, and then D shrinks by 2t. With D = 20, p = 1 and t = 1, the first layer holds
    // 59 turns and the next one (D = 18) holds 53.
    double D = hole;
    while (2 * w.t <= D && caps.size() < kMaxRingLayers) {
        const double x = w.p / (D - w.p);
        // Stops once D − p no longer exceeds p, or asin would get a value outside (0, 1].
        if (!(x > 0 && x <= 1)) break;
        caps.push_back(static_cast<long long>(std::floor(2 * kPi / (2 * std::asin(x)))));
        D -= 2 * w.t;
    }
    long long total = 0;
    for (long long c : caps) total += c;
    // Too few places in total, or no passes at all, leave fits false.
    if (total < passes || passes < 1) return out;
    out.fits = true;
    long long left = passes;
    // Fills the layers in order, and the layer where the passes run out counts as a fraction. For
    // example, 80 passes in capacities 59 and 53 lay 59 + 21 turns, giving layers = 1 + 21/53 ≈
    // 1.40.
    for (size_t k = 0; k < caps.size(); ++k) {
        // Turn length of layer k; with the primary's base of P0_ + 4t, its first layer runs P0_ +
        // 8t.
        const double turn = base + 4 * w.t * static_cast<double>(k + 1);
        const std::string number = std::to_string(k + 1);
        if (left <= caps[k]) {
            out.lengthMm += static_cast<double>(left) * turn;
            out.layers = static_cast<double>(k) + static_cast<double>(left) / static_cast<double>(caps[k]);
            out.lastTurn = turn;
            // The last layer's count ends the list with a blank line, while full layers are joined
            // by commas.
            out.layerList += number + ". " + std::to_string(left) + "\r\n\r\n";
            break;
        }
        out.lengthMm += static_cast<double>(caps[k]) * turn;
        out.layerList += number + ". " + std::to_string(caps[k]) + ",  ";
        left -= caps[k];
    }
    return out;
}

class Calculation {
public:
    Calculation(TransformerFields& f, const suite::WireTable& wires) : f_(f), wires_(wires) {}

    TransformerRun run() {
        // Parsing comes first so the checks see numbers, and results are cleared before any
        // refusal so a refused run leaves no earlier results shown.
        parse();
        clearResults();
        // A refusal returns with completed left false and the message recorded.
        if (!refuse(checkInputs())) return std::move(out_);
        f_.power = powerText(P_);
        // Too high an induction only adds a warning and the calculation goes on; shapes up to kShL
        // allow 1.7 T and the others 1.2 T.
        if (Bm_ > (shape_ <= kShL ? 1.7 : 1.2))
            out_.messages.push_back(shape_ <= kShL
                                        ? "Для отечественных ленточных сердечников амплитуда индукции не должна превышать 1,7 Тесла"
                                        : "Для отечественных пластинчатых сердечников амплитуда индукции не должна превышать 1,2 Тесла");
        // Bobbin sizes must exist before geometry(), which reads hkar_ and hkar1_.
        bobbinSizes();
        geometry();
        // S_ is in mm², so dividing by 100 shows it in cm².
        f_.steelArea = formatFixed(S_ / 100, 2);
        // For a bobbin core, Q_ is the room left across the window, so none means the bobbin is
        // too wide. For a ring, layRing reports itself when nothing fits.
        if (shape_ != kRing && Q_ <= 0)
            return stopRefused("Расчеты прерваны.\nКаркас не помещается в окне сердечника: ширина каркаса (\"Ls+\") "
                               "больше, чем ширина стали и окна вместе.");
        if (const Step s = primaryTurns(); s != Step::Done) return s == Step::Overfull ? stopOverfull() : std::move(out_);
        for (int pass = 0; pass < kPasses; ++pass) {
            const Step s = onePass();
            if (s == Step::Refused) return std::move(out_);
            if (s == Step::Overfull) return stopOverfull();
        }
        // Only a completed run writes the comment; stopOverfull writes its own.
        f_.comment = comment_;
        out_.completed = true;
        return std::move(out_);
    }

private:
    enum class Step { Done, Refused, Overfull };

    void parse() {
        // An out-of-range shape number is clamped to 0..4 and written back to the field.
        shape_ = std::clamp(f_.core, 0, 4);
        f_.core = shape_;
        Ls_ = suite::parseNumber(f_.lst);
        Hs_ = suite::parseNumber(f_.hst);
        Lok_ = suite::parseNumber(f_.lok);
        Hok_ = suite::parseNumber(f_.hok);
        hkar_ = suite::parseNumber(f_.hkar);
        hkar1_ = suite::parseNumber(f_.hkar1);
        lkar_ = suite::parseNumber(f_.lkar);
        megsl_ = suite::parseNumber(f_.megsl);
        megob_ = suite::parseNumber(f_.megob);
        Bm_ = suite::parseNumber(f_.Bm);
        F_ = suite::parseNumber(f_.F);
        j_ = suite::parseNumber(f_.j);
        U1nom_ = suite::parseNumber(f_.U1nom);
        U1max_ = suite::parseNumber(f_.U1max);
        // desired_[0] belongs to the primary and desired_[k + 1] to secondary k.
        desired_[0] = suite::parseNumber(f_.d11);
        for (int k = 0; k < kSecondaries; ++k) {
            U2_[k] = suite::parseNumber(f_.U2[k]);
            I2_[k] = suite::parseNumber(f_.I2[k]);
            desired_[k + 1] = suite::parseNumber(f_.d2[k]);
        }
    }

    void clearResults() {
        // Every result text, hints and comment included, is emptied, and the per-secondary arrays
        // are cleared entry by entry.
        for (std::string* s : {&f_.power, &f_.steelArea, &f_.overallPower, &f_.turnsPerVolt, &f_.efficiency, &f_.fill,
                               &f_.N1, &f_.wire1, &f_.I1, &f_.R1, &f_.drop1, &f_.length1, &f_.layers1, &f_.comment,
                               &f_.wire1Hint, &f_.length1Hint})
            s->clear();
        for (auto* a : {&f_.N2, &f_.wire2, &f_.R2, &f_.length2, &f_.noLoad, &f_.loaded, &f_.layers2, &f_.wire2Hint,
                        &f_.length2Hint})
            for (std::string& s : *a) s.clear();
    }

    // The first refusal among the inputs, or "".
    std::string checkInputs() {
        using suite::rangeRefusal;
        // A ring has three dimensions (D, d and H), so Hok is checked only for other shapes, and
        // the captions follow the shape.
        const bool ring = shape_ == kRing;
        const char* names[4] = {ring ? "D, мм" : "Ls, мм", ring ? "d, мм" : "Hs, мм", ring ? "H, мм" : "Lok, мм",
                                "Hok, мм"};
        const double dims[4] = {Ls_, Hs_, Lok_, Hok_};
        for (int i = 0; i < (ring ? 3 : 4); ++i)
            if (std::string r = rangeRefusal(names[i], dims[i], Quantity::CoreSize); !r.empty()) return r;
        if (ring && Hs_ >= Ls_)
            return "Расчеты прерваны.\nВнутренний диаметр кольца \"d, мм\" должен быть меньше внешнего \"D, мм\".";
        // Zero is accepted here because bobbinSizes() then computes every size; the length is
        // skipped for a ring.
        if (f_.razmery) {
            // Sizes typed by the user; 0 means "compute it" (step of the bobbin sizes).
            if (std::string r = suite::rangeRefusalOrZero("Ширина каркаса, мм", hkar_, Quantity::CoreSize); !r.empty())
                return r;
            if (std::string r = suite::rangeRefusalOrZero("Высота каркаса, мм", hkar1_, Quantity::CoreSize); !r.empty())
                return r;
            if (!ring)
                if (std::string r = suite::rangeRefusalOrZero("Длина каркаса под намотку, мм", lkar_, Quantity::CoreSize);
                    !r.empty())
                    return r;
        }
        if (std::string r = rangeRefusal("Толщина межслойной изоляции, мм", megsl_, Quantity::InsulationThickness);
            !r.empty())
            return r;
        if (std::string r = rangeRefusal("Толщина межобмоточ. изоляции, мм", megob_, Quantity::InsulationThickness);
            !r.empty())
            return r;
        if (std::string r = rangeRefusal("Номинальная частота, Гц", F_, Quantity::FrequencyHz); !r.empty()) return r;
        if (std::string r = rangeRefusal("Амплитуда индукции, не более, Тл", Bm_, Quantity::FluxDensity); !r.empty())
            return r;
        if (std::string r = rangeRefusal("Плотность тока, А/мм2", j_, Quantity::CurrentDensity); !r.empty()) return r;
        if (std::string r = rangeRefusal("Номинальное напряжение, В", U1nom_, Quantity::Voltage); !r.empty()) return r;
        if (std::string r = rangeRefusal("Максимальное напряжение, В", U1max_, Quantity::Voltage); !r.empty()) return r;
        // P_ is totalled here, so any refusal before this point leaves it at 0.
        P_ = 0;
        for (int k = 0; k < kSecondaries; ++k) {
            // A secondary counts as used unless both its voltage and its current are 0, and later
            // steps skip unused ones.
            used_[k] = !(U2_[k] == 0 && I2_[k] == 0);
            if (!used_[k]) continue;
            if (std::string r = rangeRefusal(fieldName("Напряжение", k) + ", В", U2_[k], Quantity::Voltage); !r.empty())
                return r;
            if (std::string r = rangeRefusal(fieldName("Ток", k) + ", А", I2_[k], Quantity::Current); !r.empty())
                return r;
            // A centre-tapped winding counts twice, so 12 V at 2 A with a tap adds 48 W.
            P_ += U2_[k] * I2_[k] * (f_.centreTap[k] ? 2 : 1);
        }
        if (P_ == 0)
            return "Расчеты прерваны.\nНе задана ни одна вторичная обмотка: введите напряжение и ток хотя бы одной "
                   "вторичной обмотки.";
        if (std::string r = rangeRefusal("Полная заданная мощность", P_, Quantity::Power); !r.empty()) return r;
        // A desired diameter below 0.01 mm is passed to rangeRefusal to word the refusal for that
        // field.
        if (f_.useD) {
            if (desired_[0] < 0.01)
                return rangeRefusal("Желаемый диаметр провода первичной обмотки", desired_[0], Quantity::WireDiameter);
            for (int k = 0; k < kSecondaries; ++k)
                if (used_[k] && desired_[k + 1] < 0.01)
                    return rangeRefusal(fieldName("Желаемый диаметр провода", k), desired_[k + 1],
                                        Quantity::WireDiameter);
        }
        return {};
    }

    // Returns true when there is no message; otherwise it records the message and returns false so
    // run() stops.
    bool refuse(const std::string& message) {
        if (message.empty()) return true;
        out_.messages.push_back(message);
        return false;
    }

    TransformerRun stopRefused(const std::string& message) {
        out_.messages.push_back(message);
        return std::move(out_);
    }

    void bobbinSizes() {
        // Any zero among the typed sizes a shape needs turns razmery off, and then every size is
        // computed from the core. For example, Ls = 20, Hs = 30 and Hok = 50 give 22, 32 and 48,
        // and a ring with D = 40, d = 20 and H = 10 gives 12 and 12 with the length field emptied.
        if (hkar_ == 0 || hkar1_ == 0) f_.razmery = 0;
        if (shape_ != kRing && lkar_ == 0) f_.razmery = 0;
        if (f_.razmery) return;
        if (shape_ == kRing) {
            hkar_ = (Ls_ - Hs_) / 2 + 2;
            hkar1_ = Lok_ + 2;
            f_.lkar.clear();
        } else {
            hkar_ = Ls_ + 2;
            hkar1_ = Hs_ + 2;
            lkar_ = Hok_ - 2;
            f_.lkar = formatFixed(lkar_, 1);
        }
        f_.hkar = formatFixed(hkar_, 1);
        f_.hkar1 = formatFixed(hkar1_, 1);
    }

    void geometry() {
        // le_ is the magnetic path, S_ the steel section and Aw_ the window area, all in mm units.
        if (shape_ == kRing) {
            const double Dm = (Ls_ + Hs_) / 2;
            le_ = kPi * Dm;
            S_ = Lok_ * (Ls_ - Hs_) / 2 * kStacking;
            Aw_ = kPi * Hs_ * Hs_ / 4;
            // For a ring, Q_ is the hole diameter the windings start in: D = 40 and d = 20 with
            // the computed hkar_ = 12 give 30 − 12 = 18, which is d − 2.
            Q_ = Dm - hkar_;
        } else {
            le_ = 2 * Hok_ + 2 * Lok_ + 2 * Ls_;
            S_ = Ls_ * Hs_ * kStacking;
            Aw_ = Hok_ * Lok_;
            // On a bobbin core, Q_ is the room across the window; two coils share that room, hence
            // the halving.
            Q_ = twoCoils(shape_) ? (Lok_ - hkar_ + Ls_) / 2 : Lok_ - (hkar_ - Ls_) / 2;
        }
        // The bobbin perimeter, which is the turn length the windings start from.
        P0_ = 2 * hkar1_ + 2 * hkar_;
    }

    Step primaryTurns() {
        // Volts per turn at the peak induction, with S_ converted from mm² to m². For example, F =
        // 50, Bm = 1.2 and S_ = 500 give about 0.1333 V, and then U1max = 242 gives 1816 turns.
        const double E = 2 * kPi * F_ * Bm_ * S_ * 1e-6 / std::sqrt(2.0);
        const double n1 = std::round(U1max_ / E);
        const std::optional<long long> count = suite::countFromDouble(n1);
        if (!count) return Step::Overfull;  // turns no window holds
        long long N1 = *count;
        // Two coils need an even count, so an odd count is raised by one.
        if (twoCoils(shape_) && N1 % 2 == 1) ++N1;
        if (N1 < 1) {
            out_.messages.push_back(
                "Расчеты прерваны.\nЧисло витков первичной обмотки получается меньше одного: сечение стали слишком "
                "велико для \"Максимальное напряжение, В\".");
            return Step::Refused;
        }
        N1_ = static_cast<double>(N1);
        f_.N1 = formatFixed(N1_, 0);
        // The permeability used for the magnetising current, set higher for a ring.
        const double mur = shape_ == kRing ? 13000 : 5000;
        // Field strength at nominal voltage, which is the induction scaled by U1nom/U1max over μ;
        // Imu_ then follows as H·le over the turns, with le in mm and hence the /1000.
        const double H = U1nom_ * Bm_ / U1max_ / mur / kMu0;
        Imu_ = H * le_ / 1000 / N1_;
        // Counts the primary plus every used secondary, for derating() and for the fill rows.
        windings_ = 1;
        for (int k = 0; k < kSecondaries; ++k)
            if (used_[k]) ++windings_;
        return Step::Done;
    }

    // The wire for a required copper area; with the desired diameters, the winding's field
    // (0 primary, k + 1 secondary k) made a table diameter, with its message.
    Wire chooseWire(double A, int winding) {
        Wire w;
        const int last = wires_.last();
        if (f_.useD) {
            // With desired diameters, the wish is capped at the largest table diameter and snapped
            // to a standard one, with a message naming any change. The chosen diameter is stored
            // back, and as many strands as the area needs are laid in parallel.
            double wanted = std::min(desired_[winding], wires_.d[last]);
            const suite::WireTable::Standard s = wires_.standardDiameter(wanted);
            w.index = s.index;
            if (s.diameter != wanted) {
                out_.messages.push_back(
                    (winding == 0 ? std::string("Указанный желаемый диаметр первичной обмотки ")
                                  : "Указанный желаемый диаметр " + std::string(kOrdinalWord[winding - 1]) +
                                        " вторичной обмотки ") +
                    formatFixed(wanted, 3) + " заменен на ближайший стандартный диаметр " + formatFixed(s.diameter, 3));
            }
            desired_[winding] = s.diameter;
            w.strands = strandsFor(A / wires_.S[w.index]);
        } else {
            // With a free choice, one strand is used while the largest wire is big enough,
            // otherwise enough strands of the largest. Then the first table entry whose area
            // exceeds one strand's share is picked, or the last entry if none does.
            w.strands = wires_.S[last] < A ? strandsFor(A / wires_.S[last]) : 1;
            w.index = last;
            const double each = A / static_cast<double>(std::max(1LL, w.strands));
            for (int i = 0; i <= last; ++i)
                if (wires_.S[i] > each) {
                    w.index = i;
                    break;
                }
        }
        // In both paths the diameter field is rewritten to the chosen table diameter.
        std::string& field = winding == 0 ? f_.d11 : f_.d2[winding - 1];
        field = suite::tidyDiameter(wires_.d[w.index]);
        w.area = wires_.S[w.index];
        w.t = wires_.diz[w.index] + megsl_;
        w.p = kPitch * wires_.diz[w.index];
        return w;
    }

    // Strands: the quotient rounded up; 0 for a count no winding has (the window is overfull).
    static long long strandsFor(double quotient) {
        // A quotient of 0 still gives 1 strand, and 2.1 gives 3.
        const std::optional<long long> n = suite::countFromDouble(std::ceil(quotient));
        return n ? std::max(1LL, *n) : 0;
    }

    std::string wireText(const Wire& w) const {
        // The strand count is appended after "x" only when there is more than one strand.
        std::string s = suite::tidyDiameter(wires_.d[w.index]);
        if (w.strands > 1) s += "x" + std::to_string(w.strands);
        return s;
    }

    std::string wireHint(const Wire& w) const {
        return "Диаметр провода по эмали " + formatFixed(wires_.diz[w.index], 3) + " мм\nСечение провода " +
               formatFixed(w.area, 3) + " мм2\nСечение обмотки " + formatFixed(w.area * static_cast<double>(w.strands), 3) +
               " мм2";
    }

    std::string massHint(const Wire& w, double lengthM) const {
        // The mass is the table's m times the length in metres, divided by 1000.
        return "Масса провода " + formatFixed(wires_.m[w.index] * lengthM / 1000, 3) + " кг";
    }

    // Turns per layer on a bobbin; 0 when the bobbin is shorter than one pitch.
    double turnsPerLayer(const Wire& w) const { return std::floor(lkar_ / w.p); }

    std::string bobbinTooShort() const {
        return "Расчеты прерваны.\nЗначение \"Длина каркаса под намотку, мм\" меньше шага намотки провода: на каркасе "
               "не помещается ни одного витка.";
    }

    void setShare(int winding, double used) {
        // Share of the windings diagram: the room used over Q_, scaled to kDiagramWidth, floored
        // and clamped. For example, 3 used out of Q_ = 12 with a width of 100 gives 25.
        const double share = std::floor(used / Q_ * kDiagramWidth);
        out_.shares[winding] = static_cast<int>(std::clamp(share, 0.0, 1.0 * kDiagramWidth));
    }

    Step onePass() {
        // Each pass rebuilds the shares, cross-sections and comment, while dU1_, dU2_ and loss2_
        // carry over from the pass before.
        out_.shares.fill(0);
        crossSections_ = 0;
        comment_.clear();

        // Primary.
        const double Ia = (P_ + secondaryLosses()) / (U1nom_ - dU1_);
        // The active current comes from the output plus the previous pass's secondary losses,
        // divided by the voltage left after the previous primary drop. The magnetising current
        // then adds to it in quadrature.
        const double I1 = std::sqrt(Imu_ * Imu_ + Ia * Ia);
        // The wire area is the current divided by the current density.
        const Wire w = chooseWire(I1 / j_, 0);
        out_.strands[0] = static_cast<double>(w.strands);
        // A strand count of 0 signals an overfull window (see strandsFor).
        if (w.strands == 0) return Step::Overfull;
        f_.wire1 = wireText(w);
        f_.wire1Hint = wireHint(w);
        // Every strand is laid as a separate pass, so the pass count is strands × turns.
        const std::optional<long long> passes = suite::countFromDouble(static_cast<double>(w.strands) * N1_);
        if (!passes) return Step::Overfull;
        double lengthMm = 0, layers = 0, fillMeasure = 0;
        if (shape_ == kRing) {
            // The primary starts in the hole Q_ with a base of P0_ + 4t.
            const RingLayout r = layRing(Q_, P0_ + 4 * w.t, w, *passes);
            if (!r.fits) return Step::Overfull;
            lengthMm = r.lengthMm;
            layers = r.layers;
            // The hole left for the next winding loses two thicknesses per layer plus the
            // interwinding insulation on both sides; base_ becomes the last turn plus 4·megob_.
            hole_ = Q_ - 2 * w.t * layers - 2 * megob_;
            base_ = r.lastTurn + 4 * megob_;
            comment_ += "        Первичная обмотка\r\nВнутренний диаметр после намотки первичной обмотки должен быть равен "
                        "примерно " + formatFixed(hole_, 1) + " мм\r\nЧисло витков по слоям должно быть не менее (кроме "
                        "последнего слоя):\r\n" + r.layerList;
            setShare(0, Q_ - hole_);
            // For a ring, the fill measure is the primary's copper over the annulus it occupies,
            // scaled by kRingFill.
            fillMeasure = kRingFill * w.area * N1_ * static_cast<double>(w.strands) / (kPi / 4 * (Q_ * Q_ - hole_ * hole_));
        } else {
            const double fl = turnsPerLayer(w);
            if (fl < 1) {
                out_.messages.push_back(bobbinTooShort());
                return Step::Refused;
            }
            // Layers are the passes over the turns per layer, halved when two coils share them;
            // the length uses the mean turn P0_ + 4t·layers. For example, 400 passes at 50 per
            // layer with t = 0.5 give 8 layers and turns of P0_ + 16 mm.
            layers = static_cast<double>(*passes) / fl / (twoCoils(shape_) ? 2 : 1);
            lengthMm = static_cast<double>(*passes) * (P0_ + 4 * w.t * layers);
            // build_ is the radial build so far, and base_ the outer perimeter where the next
            // winding begins; the coil width shown is 2·build_ + hkar_.
            build_ = megob_ + w.t * layers;
            base_ = P0_ + 8 * w.t * layers;
            const std::string widthText = formatFixed(2 * build_ + hkar_, 1);
            if (twoCoils(shape_))
                comment_ += "Количество витков первичной и каждой вторичной обмоток делится поровну между двумя "
                            "катушками.\r\n\r\n        Первичная обмотка\r\nШирина катушки после намотки первичной обмотки "
                            "должна быть равна примерно " + widthText + " мм.\r\nЧисло витков в слое должно быть не менее " +
                            formatFixed(fl, 0) + ".\r\n\r\n";
            else
                comment_ += "        Первичная обмотка\r\nШирина катушки после намотки первичной обмотки должна быть "
                            "равна примерно " + widthText + " мм.\r\nЧисло витков в слое должно быть не менее " +
                            formatFixed(fl, 0) + "\r\n\r\n";
            setShare(0, build_);
            // How many layers of this wire the room Q_ holds after every winding's insulation,
            // turned into a fill of the window.
            const double rows = std::max(0.0, std::floor((Q_ - windings_ * megob_) / w.t));
            fillMeasure = rows * fl * (twoCoils(shape_) ? 2 : 1) * w.area / Aw_;
        }
        fillMeasure *= derating(windings_);
        const double lengthM = lengthMm / 1000;
        const double n = static_cast<double>(w.strands);
        // The length covers all n strands, so one strand is length/n long, and n strands in
        // parallel divide by n again, which gives n².
        const double R1 = lengthM * kRho / w.area / (n * n);
        f_.length1 = formatFixed(lengthM, 1);
        f_.length1Hint = massHint(w, lengthM);
        f_.R1 = formatFixed(R1, 2);
        f_.layers1 = formatFixed(layers, 2);
        crossSections_ += N1_ * n * w.area;

        // This drop feeds the next pass's current and sets E1_.
        dU1_ = R1 * kHot * I1;
        if (dU1_ >= U1nom_) {
            out_.messages.push_back(
                "Расчеты прерваны.\nПадение напряжения на первичной обмотке не меньше значения \"Номинальное "
                "напряжение, В\": сердечник слишком мал для такой мощности.");
            return Step::Refused;
        }
        // Volts per turn under load, which sets every secondary's turn count.
        E1_ = (U1nom_ - dU1_) / N1_;
        f_.turnsPerVolt = formatFixed(1 / E1_, 3);
        f_.drop1 = formatFixed(100 * dU1_ / U1nom_, 2);
        f_.I1 = formatFixed(I1, 3);
        // The no-load primary voltage after the magnetising current's drop, used for the
        // secondaries' no-load voltages.
        const double U0 = U1nom_ - R1 * Imu_;
        const double primaryLoss = kHot * R1 * I1 * I1;

        comment_ += "        Вторичные обмотки\r\n\r\n";
        // Secondaries are laid in index order, each one outward from the winding before it.
        for (int k = 0; k < kSecondaries; ++k) {
            if (!used_[k]) continue;
            const Step s = secondary(k, U0);
            if (s != Step::Done) return s;
        }

        // Totals.
        f_.fill = formatFixed(crossSections_ / Aw_, 3);
        // By this point the secondary losses are already updated by this pass.
        const double eta = P_ / (P_ + primaryLoss + secondaryLosses());
        f_.efficiency = formatFixed(eta * 100, 2);
        f_.overallPower = powerText(Aw_ * j_ * fillMeasure * E1_ * eta / (eta + 1));
        return Step::Done;
    }

    double secondaryLosses() const {
        double sum = 0;
        for (double l : loss2_) sum += l;
        return sum;
    }

    Step secondary(int k, double U0) {
        // The wire is chosen as for the primary, and its drop dU2_[k] is then found by iteration.
        const Wire w = chooseWire(I2_[k] / j_, k + 1);
        out_.strands[k + 1] = static_cast<double>(w.strands);
        if (w.strands == 0) return Step::Overfull;
        f_.wire2[k] = wireText(w);
        f_.wire2Hint[k] = wireHint(w);
        const double n = static_cast<double>(w.strands);
        const double sections = f_.centreTap[k] ? 2 : 1;
        // A ring has no turns per layer; its layout comes from layRing instead.
        const double fl = shape_ == kRing ? 0 : turnsPerLayer(w);
        if (shape_ != kRing && fl < 1) {
            out_.messages.push_back(bobbinTooShort());
            return Step::Refused;
        }

        double N2 = 0, R2 = 0, layers = 0, shownLengthM = 0, holeAfter = 0, buildAfter = 0, lastTurn = 0;
        std::string layerList;
        // The turns depend on the drop and the drop depends on the turns, so the loop repeats
        // until the drop settles. dU2_ keeps its last value, which the next pass also starts from.
        for (int round = 0; round < kMaxDropRounds; ++round) {
            // For example, U2 = 12, dU2 = 0.4 and E1 = 0.13 give round(95.38) = 95 turns, or 96
            // with two coils.
            N2 = std::round((U2_[k] + dU2_[k]) / E1_);
            if (twoCoils(shape_) && std::fmod(N2, 2) == 1) N2 += 1;
            if (N2 < 1) {
                out_.messages.push_back("Расчеты прерваны.\nЧисло витков " + std::to_string(k + 1) +
                                        "-й вторичной обмотки получается меньше одного: значение \"" +
                                        fieldName("Напряжение", k) + ", В\" слишком мало.");
                return Step::Refused;
            }
            // Both sections of a centre-tapped winding are laid, which doubles the passes.
            const std::optional<long long> passes = suite::countFromDouble(n * N2 * sections);
            if (!passes) return Step::Overfull;
            double lengthMm = 0;
            if (shape_ == kRing) {
                const RingLayout r = layRing(hole_, base_, w, *passes);
                if (!r.fits) return Step::Overfull;
                layers = r.layers;
                holeAfter = hole_ - 2 * w.t * layers - 2 * megob_;
                // The winding is overfull once the hole would shrink below kSmallestHole of Q_;
                // with Q_ = 18, that means below 4.5 mm.
                if (holeAfter < kSmallestHole * Q_) return Step::Overfull;
                lengthMm = r.lengthMm;
                lastTurn = r.lastTurn;
                layerList = r.layerList;
                // The passes of both sections are laid, so the length is that of both.
                R2 = lengthMm / 1000 * kRho / w.area / (n * n) / sections;
                shownLengthM = lengthMm / 1000;
            } else {
                layers = n * N2 / fl / (twoCoils(shape_) ? 2 : 1) * sections;
                buildAfter = build_ + w.t * layers + megob_;
                // The winding is overfull once its build exceeds the room Q_.
                if (buildAfter > Q_) return Step::Overfull;
                // n·N2 turns of one section at the mean perimeter of the whole winding: the
                // resistance of one section as it stands.
                lengthMm = n * N2 * (base_ + 4 * w.t * layers);
                R2 = lengthMm / 1000 * kRho / w.area / (n * n);
                shownLengthM = lengthMm / 1000 * sections;
            }
            const double previous = dU2_[k];
            dU2_[k] = R2 * kHot * I2_[k];
            if (std::fabs(dU2_[k] - previous) <= kDropTolerance) break;
        }

        // The layout advances only after convergence, so the next winding starts where this one
        // ended.
        if (shape_ == kRing) {
            comment_ += secondaryTitle(k) + "Внутренний диаметр после намотки " + std::to_string(k + 1) + "-" +
                        kOrdinalEnding[k] + " вторичной обмотки должен быть равен примерно " + formatFixed(holeAfter, 1) +
                        " мм\r\nЧисло витков по слоям должно быть не менее (кроме последнего слоя):\r\n" + layerList;
            hole_ = holeAfter;
            base_ = lastTurn + 4 * megob_;
            setShare(k + 1, Q_ - hole_);
        } else {
            comment_ += secondaryTitle(k) + "Ширина катушки после намотки " + std::to_string(k + 1) + "-" +
                        kOrdinalEnding[k] + " вторичной обмотки должна быть равна примерно " +
                        formatFixed(2 * buildAfter + hkar_, 1) + " мм.\r\nЧисло витков в слое должно быть не менее " +
                        formatFixed(fl, 0) + ".\r\n\r\n";
            base_ = base_ + 8 * w.t * layers;
            build_ = buildAfter;
            setShare(k + 1, build_);
        }

        f_.N2[k] = formatFixed(N2, 0);
        f_.R2[k] = formatFixed(R2, 3);
        // The no-load voltage follows the turns ratio, and the loaded voltage is the volts per
        // turn times the turns, less the drop.
        f_.noLoad[k] = formatFixed(U0 * N2 / N1_, 2);
        f_.loaded[k] = formatFixed(N2 * E1_ - R2 * kHot * I2_[k], 2);
        f_.layers2[k] = formatFixed(layers, 2);
        f_.length2[k] = formatFixed(shownLengthM, 1);
        f_.length2Hint[k] = massHint(w, shownLengthM);
        // The losses count both sections and feed the next pass's primary current and this pass's
        // efficiency.
        loss2_[k] = kHot * R2 * I2_[k] * I2_[k] * sections;
        crossSections_ += N2 * n * w.area * sections;
        return Step::Done;
    }

    TransformerRun stopOverfull() {
        // Shows the fill reached so far together with the overfull comment and message; results
        // already written in this run stay in place.
        f_.fill = formatFixed(crossSections_ / Aw_, 3);
        f_.comment = kOverfullComment;
        out_.messages.push_back(kOverfullMessage);
        return std::move(out_);
    }

    // The fields are read and written in place, while out_ collects the messages, shares and
    // strand counts.
    TransformerFields& f_;
    const suite::WireTable& wires_;
    TransformerRun out_;

    int shape_ = kShL;
    double Ls_ = 0, Hs_ = 0, Lok_ = 0, Hok_ = 0, hkar_ = 0, hkar1_ = 0, lkar_ = 0, megsl_ = 0, megob_ = 0;
    double Bm_ = 0, F_ = 0, j_ = 0, U1nom_ = 0, U1max_ = 0;
    std::array<double, kSecondaries> U2_{}, I2_{}, dU2_{}, loss2_{};
    std::array<double, 1 + kSecondaries> desired_{};
    std::array<bool, kSecondaries> used_{};
    double P_ = 0;
    double le_ = 0, S_ = 0, Aw_ = 0, Q_ = 0, P0_ = 0;
    // N1_ and Imu_ come from primaryTurns, and dU1_ and E1_ from onePass.
    double N1_ = 0, Imu_ = 0, dU1_ = 0, E1_ = 0;
    int windings_ = 1;
    // Where the next winding starts: the ring's hole and turn length, the bobbin's build
    // and perimeter (base_ serves both).
    double hole_ = 0, base_ = 0, build_ = 0;
    double crossSections_ = 0;
    std::string comment_;
};

}  // namespace

TransformerRun calculateTransformer(TransformerFields& f, const suite::WireTable& wires) {
    // An empty wire table is refused before any field is touched.
    if (wires.empty()) {
        TransformerRun run;
        run.messages.push_back("Расчеты прерваны.\nТаблица проводов пуста.");
        return run;
    }
    return Calculation(f, wires).run();
}

// Returns whether a bobbin field was rewritten. On a ring, field 1 sets the width to (D − d)/2 + 1
// and field 2 sets the height to H + 1. On other shapes, fields 0, 1 and 3 set Ls + 2, Hs + 2 and
// Hok − 2, and any other field returns false.
bool followBobbinSize(TransformerFields& f, int field) {
    // A typed dimension that no core can have (1e20 mm) is not echoed into the bobbin size:
    // the bobbin field is emptied, and the calculation refuses the dimension.
    const auto size = [](std::string& text) -> std::optional<double> {
        const double value = suite::parseNumber(text);
        if (!suite::rangeRefusal("", value, Quantity::CoreSize).empty()) return std::nullopt;
        return value;
    };
    // The bobbin field shows the dimension plus `add`, or nothing.
    const auto follow = [](std::string& bobbin, std::optional<double> dimension, double add) {
        bobbin = dimension ? formatFixed(*dimension + add, 1) : "";
        return true;
    };
    if (f.core == kRing) {
        if (field == 1) {
            const std::optional<double> D = size(f.lst), d = size(f.hst);
            // Both diameters must be in range; D = 40 and d = 20 give 10 + 1 = 11.
            return follow(f.hkar, D && d ? std::optional<double>((*D - *d) / 2) : std::nullopt, 1);
        }
        if (field == 2) return follow(f.hkar1, size(f.lok), 1);
        return false;
    }
    switch (field) {
        case 0: return follow(f.hkar, size(f.lst), 2);
        case 1: return follow(f.hkar1, size(f.hst), 2);
        case 3: return follow(f.lkar, size(f.hok), -2);
    }
    return false;
}

}  // namespace ostrina
