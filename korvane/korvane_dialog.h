#pragma once
// Korvane's main window: a flyback transformer on a gapped ferrite core.

#include <string>

#include "frame/ferrite_core_dialog.h"
#include "frame/flyback_dialog.h"
#include "korvane_calculation.h"

class CKorvaneDlg : public suite::FlybackDialog<suite::FerriteCoreDialog, korvane::FlybackFields> {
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
    void showRequiredLabel();
    void gapModeChosen();
    void frequencyTyped();
    void save();

    double lastAL_ = 0;
};
