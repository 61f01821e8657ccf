#pragma once
// What the two chokes of a boost power-factor corrector (Sorbelle on powder rings, Fenwyra
// on a gapped ferrite core) share: the stage's input texts and mains-side results, the
// refusal of a mains and output voltage set no boost stage can have, the mains side and the
// RMS currents of the stage, and the result texts written one by one so that a stopped
// calculation leaves empty every result it did not reach.

#include <string>
#include <vector>

#include "core/input_ranges.h"

namespace suite {

// The texts of the stage's fields and mains-side labels, the same in both programs; each
// program's fields add its core's and choke's own.
struct PfcStageTexts {
    // Inputs.
    std::string Umin = "85", Umax = "265", F = "100", ripple = "40", J = "5";
    std::string U2min = "320", U2nom = "400", U2max = "420", P2 = "100";
    std::string diameter = "0,63";
    int useDiameter = 0;
    // The required inductance and the capacitors.
    std::string Lreq, LreqUnit, Cin, CinUnit, Cout;
    // The mains side at the minimum and the maximum mains voltage.
    std::string I1, I2, Ip1, Ip2, dI1, dI2, D1, D2, capacitorRms;
};

// The stage's inputs as numbers.
struct PfcStageInputs {
    double Umin, Umax, F, ripple, J, U2min, U2nom, P2, desired;
};

// Parses the stage's input texts; every parsed field then shows points for commas (the
// maximum output voltage too, which only the file name uses).
PfcStageInputs parsePfcStageInputs(PfcStageTexts& t);

// The ripple (%) kept within 1 to 200 %; a clamped value is shown in its field with
// `decimals` decimals.
double clampPfcRipple(PfcStageTexts& t, double ripple, int decimals);

// The mains side of the stage at the minimum (1) and maximum (2) mains voltage, from the
// inputs and the relative ripple r: load current, input currents, duty cycles, volt-seconds
// (V·µs), the input capacitor (nF) and the output capacitor (µF).
struct PfcMainsSide {
    double Io, I1, I2, D1, D2, V1, V2, Cin, Cout;
};
PfcMainsSide pfcMainsSide(const PfcStageInputs& in, double r);

// "" when a boost stage can lift the mains range Umin..Umax (V RMS) to the nominal output
// U2nom with a lower minimum output U2min; otherwise the message to show. The duty cycle
// at the crest of the highest mains voltage is negative unless its crest lies below U2nom.
std::string pfcVoltageRefusal(double Umin, double Umax, double U2min, double U2nom);

// "Расчеты прерваны.\nЗначение \"field\" должно быть больше нуля."
std::string pfcMustBePositive(const std::string& field);
// A field that must be positive and lie in the plausible range of its quantity; "" when it does.
std::string pfcPositiveInRange(const std::string& field, double value, Quantity quantity);
// The first of the stage's own inputs (mains range, frequency in kHz, current density, output
// voltages, power, the desired wire diameter) that is not positive or outside its range; "".
std::string pfcInputRefusal(double Umin, double Umax, double F, double J, double U2min, double U2nom, double P2,
                            double desired);

// The RMS current of the output capacitor at one end of the mains range: peak current Ip,
// ripple dI, duty cycle D, load current Io.
double pfcCapacitorRms(double Ip, double dI, double D, double Io);

// The RMS current of a winding whose current rises by dI to Ip in every period.
double pfcWindingRms(double Ip, double dI);

class CheckedResults;

// How a program shows the mains side: the caption of the duty cycle and the decimals of the
// input capacitor and of the output capacitor (below and from 1000 µF).
struct PfcMainsFormat {
    const char* dutyCaption;
    int inputCapacitorDecimals;
    int outputCapacitorDecimals, outputCapacitorDecimalsFrom1000;
};

// Shows the input currents, duty cycles, the required inductance Lreq (µH) and the
// capacitors, in that order; false when one of them stopped the calculation.
bool showPfcMainsSide(CheckedResults& results, PfcStageTexts& t, const PfcMainsSide& mains, double Lreq,
                      const PfcMainsFormat& format);

// Writes results into their labels one by one, checking each: a value that is not a
// finite, modest number (0 to 10⁹) stops the calculation with a message naming the result.
class CheckedResults {
public:
    explicit CheckedResults(std::vector<std::string>& messages) : messages_(messages) {}

    bool show(std::string& label, double value, int decimals, const char* caption);
    bool showCount(std::string& label, long long value, const char* caption);
    // 1000 µH and more in мГн, less in мкГн ("%.3f").
    bool showInductance(std::string& label, std::string& unit, double microhenries, const char* caption);
    bool showResistance(std::string& label, std::string& unit, double ohms, const char* caption);
    // Below 1000 nF in nF ("нФ"), else in µF ("мкФ"), with `decimals` decimals.
    bool showCapacitance(std::string& label, std::string& unit, double nanofarads, int decimals, const char* caption);
    // A value is usable when it is finite and lies in 0 to 10⁹; otherwise the message is added.
    bool sane(double value, const char* caption);

private:
    std::vector<std::string>& messages_;
};

}  // namespace suite
