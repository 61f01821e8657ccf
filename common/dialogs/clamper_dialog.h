#pragma once
// "Расчеты RCD клампера": the clamp capacitor (or the spike for a given capacitor), the
// clamp resistor and its power for a slow and a fast diode, and the leakage inductance and
// drain capacitance from two ringing periods. The flyback programs open it from their menu,
// hand it four results of their last calculation and keep six of its values.

#include <string>

#include "dialog/dialog.h"
#include "magnetics/clamp_calculation.h"

namespace suite {

// What the calling dialog hands over from its last calculation, as it shows them.
struct ClampCallerValues {
    std::string reflectedVoltage;       // Ur, V
    std::string primaryInductance;      // L1, in primaryInductanceUnit
    std::string primaryInductanceUnit;  // "мГн" or "мкГн"
    std::string peakCurrent;            // Ipk, A
    std::string frequency;              // F, kHz (the caller's input field)
};

// The six texts the calling dialog keeps for the clamp, named by their keys in its
// parameter and settings files.
struct ClampValues {
    std::string Uclamp;  // desired spike ΔU, V
    std::string Ures;    // voltage left after the spike, V
    std::string Ceq;     // equivalent drain capacitance, pF
    std::string Ls;      // leakage inductance, µH
    std::string TL1;     // ringing period of L1, µs
    std::string TLs;     // ringing period of Ls, µs
    bool operator==(const ClampValues&) const = default;
};

namespace clamper {

// Control numbers of the dialog, the same in every program. Unnumbered captions and
// fixed unit labels are not listed.
enum Control : int {
    kCalculate = 1,            // dlg::IDOK: "Рассчитать" of the clamp group, the default button
    kExit = 2,                 // dlg::IDCANCEL: "Выход"
    kReflectedVoltage = 1000,  // edit Ur
    kSpikeMode = 1001,         // radio beside "Амплитуда выброса": capacitor from spike
    kSpike = 1002,             // edit ΔU
    kCapacitorMode = 1003,     // radio beside "Емкость конденсатора": spike from capacitor
    kCapacitor = 1004,         // edit C
    kPeakCurrent = 1005,       // edit Ipk
    kFrequency = 1006,         // edit F
    kLeakage = 1007,           // edit Ls
    kDrainCapacitance = 1008,  // edit Ceq
    kResidualVoltage = 1009,   // edit Ures
    kResultLabel = 1010,       // "Емкость конденсатора" or "Амплитуда выброса"
    kResult = 1011,            // the capacitor or the spike
    kResultUnit = 1012,        // "нФ" or "В"
    kSlowResistance = 1013,
    kSlowPower = 1014,
    kSlowDiode = 1015,
    kFastResistance = 1016,
    kFastPower = 1017,
    kPrimaryInductance = 1020,      // edit L1
    kPrimaryInductanceUnit = 1021,  // "мГн" or "мкГн", from the caller
    kPeriodL1 = 1022,               // edit T1
    kPeriodLs = 1023,               // edit Ts
    kAutoTransfer = 1024,           // check box "Автоперенос результатов в основной расчет"
    kCalculateLeakage = 1025,       // "Рассчитать" of the leakage group
    kDrainCapacitanceResult = 1026,
    kLeakageResult = 1027,
};

// Resource numbers of the dialog in the three programs that open it.
constexpr int kResourceKorvane = 144;
constexpr int kResourceBrisolt = 133;
constexpr int kResourceQuendra = 140;

}  // namespace clamper

class CClamperDlg : public dlg::Dialog {
public:
    CClamperDlg(const ClampCallerValues& caller, const ClampValues& kept, int resourceId = clamper::kResourceKorvane);

    // The six kept values with every change made in the dialog, automatic transfers
    // included. The caller copies them back after DoModal, whatever button closed it.
    ClampValues values() const;

    static dlg::DialogTemplate makeTemplate(int resourceId);

protected:
    bool OnInitDialog() override;
    void OnOK() override { calculateClamp(); }  // Enter calculates and never closes
    void OnCancel() override;

private:
    void setUpHints();
    void showMode();
    void modeClicked();
    void calculateClamp();
    void calculateLeakage();

    ClampFields clamp_;
    LeakageFields leakage_;
    int autoTransfer_ = 0;
};

}  // namespace suite
