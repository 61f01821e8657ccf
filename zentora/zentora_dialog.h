#pragma once
// Zentora's main window: a push-pull, half-bridge or bridge transformer on a stack of
// ferrite rings.

#include <array>
#include <string>

#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_material.h"
#include "zentora_calculation.h"

class CZentoraDlg : public suite::ProgramDialog {
public:
    CZentoraDlg();

    // "Автоматический расчет": the program chooses turns, wires and strand counts.
    void AutomaticCalculation();
    // "Старт оптимизации": turns, wires and strand counts from the group "Оптимизация".
    void OptimisationStart();

    // The red marks the last calculation left (fill factor, expected temperature).
    bool fillMarked() const { return fillMark_; }
    bool temperatureMarked() const { return temperatureMark_; }

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    bool loadMaterial() override;
    void loadCoresAndSelect() override;
    void refreshAfterLoad() override;
    void OnOK() override { AutomaticCalculation(); }
    void OnTimer(int timerId) override;
    void OnPaint(dlg::Painter& painter) override;

private:
    using Calculation = zentora::PulseOutcome (*)(zentora::PulseFields&, const zentora::RingCore&,
                                                  const suite::FerriteMaterial&, const suite::WireTable&);
    void run(Calculation calculation);
    void showEnableRules();
    void readCoreCatalogue();
    void selectNamedCore();
    void takeSelectedCore();
    void selectMaterialOfCore();
    void coreSelected();
    void materialSelected();
    void fillTyped();
    void dutyTyped();
    void temperatureTyped();
    void frequencyTyped();
    void countSpun(int spin, int field, int delta);
    void diameterSpun(int winding, int delta);
    void syncSpins();
    void save();
    void showPictures();

    zentora::PulseFields fields_;
    zentora::RingCore core_;
    int coreIndex_ = -1;  // the selected entry of the core list
    suite::CoreCatalogue rings_;
    suite::FerriteMaterial material_;
    std::array<double, 4> rms_{};  // RMS currents of the last calculation: primary, secondaries
    bool fillMark_ = false, temperatureMark_ = false;
};
