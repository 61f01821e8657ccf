#pragma once
// Dervola's main window: a group-stabilisation choke with up to four outputs on a stack of
// powder rings.

#include <string>

#include "dervola_calculation.h"
#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/powder_material.h"

class CDervolaDlg : public suite::ProgramDialog {
public:
    CDervolaDlg();

    // Runs the choke calculation on the fields and shows its results and messages.
    void Calculate();

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    bool loadMaterial() override;
    void loadCoresAndSelect() override;
    void disableCoreFields() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }

private:
    void fillCoreList();
    int fallbackCore() const;
    void coreSelected();
    void addModeChanged();
    void leaveAddMode();
    void addCore();
    void materialSelected();
    void ringCountTyped();
    void limitRingCount();
    void coreTyped();
    void save();
    std::string proposedSaveName() const;

    dervola::GroupChokeFields fields_;
    // The core fields as texts (the Ae field shows the stack's cross-section after a
    // calculation), and the selected ring as numbers for the calculation.
    std::string od_, id_, height_, ae_, le_, an_, ve_;
    dervola::RingCore ring_;
    int addMode_ = 0;
    int rememberedCore_ = -1;
    suite::PowderMaterial material_;
    suite::CoreCatalogue catalogue_;
};
