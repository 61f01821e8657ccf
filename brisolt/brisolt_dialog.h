#pragma once
// Brisolt's main window: the flyback transformer on a stack of powder rings.

#include <string>

#include "brisolt_calculation.h"
#include "dialogs/clamper_dialog.h"
#include "frame/powder_ring_dialog.h"

class CBrisoltDlg : public suite::PowderRingDialog {
public:
    CBrisoltDlg();

    // Runs the flyback calculation on the fields and shows its results, tool tips and
    // messages. It never writes the settings file.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    void refreshAfterLoad() override;
    std::string proposedSaveName() const override;

private:
    void setResultHints();
    void showSwitchFields();
    void supplyChosen(bool ac);
    void continuityTyped();
    void ringCountTyped();
    void showClamper();

    brisolt::FlybackFields fields_;
    suite::ClampValues clamp_{"100", "20", "65", "31", "2", "0,28"};
};
