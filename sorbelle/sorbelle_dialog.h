#pragma once
// Sorbelle's main window: the PFC choke on a stack of powder rings.

#include <string>

#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/powder_material.h"
#include "sorbelle_calculation.h"

class CSorbelleDlg : public suite::ProgramDialog {
public:
    CSorbelleDlg();

    // Runs the PFC choke calculation on the fields and shows its results and messages.
    void Calculate();

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    bool loadMaterial() override;
    void loadCoresAndSelect() override;
    void disableCoreFields() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }

private:
    void fillCoreList();
    void selectRememberedCore();
    void coreSelected();
    void coreTyped();
    void addModeChanged();
    void addCore();
    void materialSelected();
    void save();
    std::string proposedSaveName() const;

    sorbelle::PfcFields fields_;
    // The selected ring's fields as texts, and as numbers for the calculation.
    std::string od_, id_, height_, le_;
    sorbelle::RingCore ring_;
    int addMode_ = 0;
    int rememberedCore_ = -1;
    suite::PowderMaterial material_;
    suite::CoreCatalogue catalogue_;
};
