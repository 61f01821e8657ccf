#pragma once
// Korvane's main window: a flyback transformer on a gapped ferrite core.

#include <string>

#include "dialogs/clamper_dialog.h"
#include "frame/ferrite_core_dialog.h"
#include "korvane_calculation.h"

class CKorvaneDlg : public suite::FerriteCoreDialog {
public:
    CKorvaneDlg();

    // Runs the flyback calculation on the fields, shows its results, tool tips and
    // messages, and remembers the inputs in the settings file.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    void clearResults() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }

private:
    void showSwitchFields();
    void showRequiredLabel();
    void supplyChosen(bool ac);
    void gapModeChosen();
    void continuityTyped();
    void save();
    void showClamper();

    korvane::FlybackFields fields_;
    double lastAL_ = 0;
    suite::ClampValues clamp_{"100", "20", "49", "17", "1.3", "0,18"};
};
