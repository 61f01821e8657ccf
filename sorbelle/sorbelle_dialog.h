#pragma once
// Sorbelle's main window: the PFC choke on a stack of powder rings.

#include <string>

#include "frame/powder_ring_dialog.h"
#include "sorbelle_calculation.h"

class CSorbelleDlg : public suite::PowderRingDialog {
public:
    CSorbelleDlg();

    // Runs the PFC choke calculation on the fields and shows its results and messages.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void refreshAfterLoad() override;
    std::string proposedSaveName() const override;

private:
    sorbelle::PfcFields fields_;
};
