#pragma once
// Halvorn's main window: a choke on a stack of powder rings.

#include <string>

#include "frame/program_dialog.h"
#include "halvorn_calculation.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/powder_material.h"

class CHalvornDlg : public suite::ProgramDialog {
public:
    CHalvornDlg();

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
    void showUseLabels();
    void showCurrentMode();
    void fillCoreList();
    void selectCurrentCore();
    void coreSelected();
    void addModeChanged();
    void addCore();
    void materialSelected();
    void ringCountTyped();
    void coreTyped();
    void save();
    std::string proposedSaveName() const;

    halvorn::ChokeFields fields_;
    // The selected core's fields as texts, and as numbers for the calculation.
    std::string od_, id_, height_, le_;
    halvorn::RingCore ring_;
    int addMode_ = 0;
    int rememberedCore_ = -1;
    // The core the results belong to, kept in the settings and saved files: the name typed
    // in the add mode never takes its place unless the core is added.
    std::string currentCore_;
    suite::PowderMaterial material_;
    suite::CoreCatalogue catalogue_;
};
