#pragma once
// Brisolt's main window: the flyback transformer on a stack of powder rings.

#include <string>

#include "brisolt_calculation.h"
#include "frame/flyback_dialog.h"
#include "frame/powder_ring_dialog.h"

class CBrisoltDlg : public suite::FlybackDialog<suite::PowderRingDialog, brisolt::FlybackFields> {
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
    void ringCountTyped();
};
