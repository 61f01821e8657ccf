#pragma once
// Fenwyra's main window: the PFC choke on a gapped ferrite core.

#include <string>

#include "fenwyra_calculation.h"
#include "frame/ferrite_core_dialog.h"

class CFenwyraDlg : public suite::FerriteCoreDialog {
public:
    CFenwyraDlg();

    // Runs the PFC choke calculation on the fields and shows its results, the flux tool
    // tip and the messages.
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
    void save();

    fenwyra::PfcFields fields_;
    double lastAL_ = 0;  // nH per turn², of the last calculation that reached it
};
