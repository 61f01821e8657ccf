#pragma once
// Halvorn's main window: a choke on a stack of powder rings.

#include <string>

#include "frame/powder_ring_dialog.h"
#include "halvorn_calculation.h"

class CHalvornDlg : public suite::PowderRingDialog {
public:
    CHalvornDlg();

    // Runs the choke calculation on the fields and shows its results and messages.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    void refreshAfterLoad() override;
    std::string proposedSaveName() const override;
    // The entry's text is taken whether or not the list has a selection.
    void materialSelected() override;

private:
    void showUseLabels();
    void showCurrentMode();

    halvorn::ChokeFields fields_;
};
