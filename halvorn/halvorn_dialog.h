#pragma once
// Halvorn's main window: a choke on a stack of powder rings.

#include <string>

#include "frame/powder_ring_dialog.h"
#include "halvorn_calculation.h"
#include "magnetics/powder_material.h"

class CHalvornDlg : public suite::PowderRingDialog {
public:
    CHalvornDlg();

    // Runs the choke calculation on the fields and shows its results and messages.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    bool loadMaterial() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }
    std::string proposedSaveName() const override;

private:
    void showUseLabels();
    void showCurrentMode();
    void materialSelected();

    halvorn::ChokeFields fields_;
    suite::PowderMaterial material_;
};
