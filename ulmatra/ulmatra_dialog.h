#pragma once
// Ulmatra's main window: the choke of a boost, buck or inverting converter on a stack of
// powder rings.

#include <string>

#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/powder_material.h"
#include "ulmatra_calculation.h"

class CUlmatraDlg : public suite::ProgramDialog {
public:
    CUlmatraDlg();

    // Runs the converter choke calculation on the fields and shows its results and messages.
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
    void showTransistorFields(bool fieldEffect);
    void fillCoreList();
    void selectCore(int index);
    void coreSelected();
    void coreTyped();
    void addModeChanged();
    void addCore();
    void materialSelected();
    void selectLoadedMaterial();
    void ringCountTyped();
    void save();
    std::string proposedSaveName() const;

    ulmatra::ConverterFields fields_;
    // The selected ring's fields as texts, and as numbers for the calculation.
    std::string od_, id_, height_, ae_, le_;
    ulmatra::RingCore ring_;
    int addMode_ = 0;
    int rememberedCore_ = -1;
    suite::PowderMaterial material_;
    std::string materialInForce_;  // the material whose data were loaded last
    suite::CoreCatalogue catalogue_;
};
