#pragma once
// Halvorn's main window: a choke on a stack of powder rings.

#include <string>

#include "frame/program_dialog.h"

class CHalvornDlg : public suite::ProgramDialog {
public:
    CHalvornDlg();

    // The calculation of the choke from the fields.
    void Calculate();

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    void disableCoreFields() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }

private:
    void showUseLabels();
    void showCurrentMode();
    void coreSelected();
    void addModeChanged();
    void materialSelected();
    void ringCountTyped();
    void coreTyped();
    void save();
    std::string proposedSaveName() const;
    void showHelp();
    void showAbout();

    // Inputs, as the fields hold them.
    int use_ = 0;  // 0 output choke, 1 other use
    std::string inductance_ = "20", uon_ = "24", uoff_ = "12", ratedCurrent_ = "10", minCurrent_ = "1";
    std::string frequency_ = "100", currentDensity_ = "7", diameter_ = "1", ringCount_ = "1";
    int useMinCurrent_ = 0, useDiameter_ = 0, addMode_ = 0;
    // The selected core's fields.
    std::string od_, id_, height_, le_, ae_, an_, ve_;
    int rememberedCore_ = -1;
};
