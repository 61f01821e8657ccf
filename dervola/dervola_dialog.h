#pragma once
// Dervola's main window: a group-stabilisation choke with up to four outputs on a stack of
// powder rings.

#include <string>

#include "dervola_calculation.h"
#include "frame/powder_ring_dialog.h"

class CDervolaDlg : public suite::PowderRingDialog {
public:
    CDervolaDlg();

    // Runs the choke calculation on the fields and shows its results and messages.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    bool loadMaterial() override;
    void refreshAfterLoad() override;
    std::string proposedSaveName() const override;
    // A file that cannot be loaded leaves the material in force, and says so.
    void materialSelected() override;

private:
    dervola::GroupChokeFields fields_;
    // The Ae, An and Ve fields' texts: the Ae field shows the stack's cross-section after a
    // calculation.
    std::string ae_, an_, ve_;
};
