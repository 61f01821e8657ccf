#pragma once
// Korvane's main window: a flyback transformer on a gapped ferrite core.

#include <string>

#include "dialogs/clamper_dialog.h"
#include "frame/program_dialog.h"
#include "korvane_calculation.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_cores.h"
#include "magnetics/ferrite_material.h"

class CKorvaneDlg : public suite::ProgramDialog {
public:
    CKorvaneDlg();

    // Runs the flyback calculation on the fields, shows its results, tool tips and
    // messages, and remembers the inputs in the settings file.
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
    void OnPaint(dlg::Painter& painter) override;

private:
    bool adding() const { return addByDimensions_ || addByData_; }
    suite::CoreShape shape() const { return static_cast<suite::CoreShape>(shape_); }
    void showSwitchFields();
    void showRequiredLabel();
    void fillCoreList();
    void selectRememberedCore();
    void showShapeList(const std::string& wanted);
    void clearCoreAndResults();
    void enableDimensionFields();
    void coreSelected();
    void coreTyped();
    void materialSelected();
    void shapeChosen();
    void supplyChosen(bool ac);
    void gapModeChosen();
    void addByDimensionsClicked();
    void addByDataClicked();
    void leaveAddModes();
    void emptyCoreFields();
    void addCore();
    void continuityTyped();
    void frequencyTyped();
    void save();
    void showClamper();

    korvane::FlybackFields fields_;
    korvane::FerriteCore core_;
    double lastAL_ = 0;
    int shape_ = 0;  // suite::CoreShape as the radio index
    int rememberedCore_ = -1;  // the shown core's list entry; -1 when the shape has none
    // The core the results belong to, kept in the settings and saved files and shown
    // again when its shape is chosen: neither an empty shape nor the name typed in an add
    // mode takes its place.
    std::string currentCore_;
    int addByDimensions_ = 0, addByData_ = 0;
    std::string dimA_, dimB_, dimC_, dimD_, dimH_, dimh_, dimI_;
    std::string ae_, an_, le_, ve_, mu_;
    suite::ClampValues clamp_{"100", "20", "49", "17", "1.3", "0,18"};
    suite::FerriteMaterial material_;
    suite::CoreCatalogue catalogue_;
};
