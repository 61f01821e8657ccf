#pragma once
// Sorbelle's main window: the PFC choke on a stack of powder rings.

#include <string>

#include "frame/powder_ring_dialog.h"
#include "magnetics/powder_material.h"
#include "sorbelle_calculation.h"

class CSorbelleDlg : public suite::PowderRingDialog {
public:
    CSorbelleDlg();

    // Runs the PFC choke calculation on the fields and shows its results and messages.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    bool loadMaterial() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }
    std::string proposedSaveName() const override;

private:
    void materialSelected();

    sorbelle::PfcFields fields_;
    suite::PowderMaterial material_;
};
