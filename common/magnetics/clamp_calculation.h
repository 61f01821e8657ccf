#pragma once
// The RCD clamp of a flyback switch and the leakage inductance measured by ringing periods.
// Two layers: the formulas on numbers, and the same calculations run on the texts of the
// clamp dialog's fields (parsing, the default of the remaining voltage, result formats).

#include <string>

namespace suite {

// ---- Clamp ----------------------------------------------------------------------------------

enum class ClampMode {
    CapacitorFromSpike = 0,  // the desired spike gives the clamp capacitor
    SpikeFromCapacitor = 1,  // a given clamp capacitor gives the spike
};

struct ClampInputs {
    ClampMode mode = ClampMode::CapacitorFromSpike;
    double Ur = 0;    // reflected voltage, V
    double dU = 0;    // desired spike above Ur, V (first mode)
    double C = 0;     // clamp capacitor, nF (second mode)
    double Ipk = 0;   // primary peak current, A
    double F = 0;     // switching frequency, kHz
    double Ls = 0;    // leakage inductance of the primary, µH
    double Ceq = 0;   // equivalent drain capacitance, pF
    double Ures = 0;  // voltage left above Ur after the spike, V
};

struct ClampResults {
    // Empty when the results hold; otherwise the message that refuses the inputs and
    // every number below is 0. Results that are not finite, or that would show twelve
    // digits or more before the point, refuse the inputs too.
    std::string refusal;
    double Ct = 0;         // clamp plus drain capacitance, µF
    // Clamp capacitor, nF (first mode; the input C in the second). Never negative: when the
    // drain capacitance alone holds the leakage energy at the desired spike it is 0 and
    // drainCapacitanceSuffices is set.
    double capacitor = 0;
    bool drainCapacitanceSuffices = false;
    double spike = 0;      // spike above Ur, V (the input ΔU in the first mode)
    double R1 = 0, P1 = 0;  // resistor (kOhm) and its power (W) with a slow-recovery diode
    double R2 = 0, P2 = 0;  // the same with a fast diode
    std::string slowDiode;  // suggested slow-recovery diode
};

ClampResults calculateClamp(const ClampInputs& in);

// The slow-recovery diode for a peak current in A: FR107 up to 1.5 A, FR207 below 3 A,
// FR307 up to 5 A, FR607 above.
std::string slowDiodeType(double Ipk);
// Clamp capacitor in nF: "%.3f" below 10, "%.1f" from 10, "%.0f" above 100.
std::string formatClampCapacitor(double nanofarads);
// Clamp resistor in kOhm: "%.3f" below 1, "%.2f" from 1, "%.1f" from 10, "%.0f" from 100.
std::string formatClampResistance(double kiloohms);

// ---- Leakage inductance and drain capacitance from ringing periods --------------------

struct LeakageInputs {
    double L1 = 0;  // primary inductance, µH
    double T1 = 0;  // ringing period of L1 with the drain capacitance, µs
    double Ts = 0;  // ringing period of Ls with the drain capacitance, µs
};

struct LeakageResults {
    std::string refusal;  // as in ClampResults
    double Ceq = 0;       // equivalent drain capacitance, pF
    double Ls = 0;        // leakage inductance, µH
};

LeakageResults calculateLeakage(const LeakageInputs& in);

// The primary inductance in µH from the caller's value and its unit text ("мГн" or "мкГн").
double primaryInductanceMicrohenries(double value, const std::string& unit);

// ---- The same on the dialog's texts -----------------------------------------------------------

// The texts of the clamp group. Parsed fields show points for commas afterwards.
struct ClampFields {
    int mode = 0;  // ClampMode as the radio index
    std::string Ur, spike, capacitor, Ipk, F, Ls, Ceq, Ures;
    // Results: the capacitor (first mode) or the spike (second mode), the slow-diode
    // resistor and power, the fast-diode resistor and power, the slow diode.
    std::string result, R1, P1, R2, P2, diode;
    // The tool tip of the result: what a capacitor of 0 means; empty otherwise.
    std::string resultHint;
};

// The tool tip of a clamp capacitor of 0: the drain capacitance is enough.
extern const char* const kNoClampCapacitorNeeded;

// Reads every field (an empty Ures becomes "%.0f" of 0.3 × ΔU; when that is beyond any
// clamp the field stays empty and the value itself is used), calculates and writes the
// results; in the first mode the capacitor text also goes into the capacitor field.
// Returns the refusal, which clears the results, or "".
std::string runClampCalculation(ClampFields& f);

// The texts of the leakage group.
struct LeakageFields {
    std::string L1, L1Unit, T1, Ts;
    std::string Ceq, Ls;  // results, "%.2f"
};

// Reads L1, T1 and Ts, calculates and writes the two results. Returns the refusal, which
// clears the results, or "".
std::string runLeakageCalculation(LeakageFields& f);

}  // namespace suite
