#pragma once
// The core group of the programs on gapped ferrite cores: the shape radios with their core
// lists, the core box, the material box, the core picture, the dimension and data fields,
// the two add-core modes with "Добавить сердечник в базу", and "Удалить из базы". Each program gives the
// numbers of these controls and runs its own calculation when a core or material is chosen.

#include <string>

#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_cores.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/gapped_core.h"

namespace suite {

// The numbers of the core group's controls in a program's template.
struct FerriteCoreControls {
    int shapeE = dlg::NO_ID;  // the five shape radios: E, ЕI, ER, ETD, "Другая" from here on
    int core = dlg::NO_ID;
    int dimensions[7] = {};   // A, B, C, D, H, h, I
    int ae = dlg::NO_ID, an = dlg::NO_ID, le = dlg::NO_ID, ve = dlg::NO_ID, mu = dlg::NO_ID;
    int addByDimensions = dlg::NO_ID, addByData = dlg::NO_ID, addCore = dlg::NO_ID, removeCore = dlg::NO_ID;
    dlg::Rect pictureArea;
    // A program's frequency field, kept within the material's loss table; none by default.
    int frequency = dlg::NO_ID;
};

// The numbers of the core group from a program's enumeration `Control` of the window, which
// names them as every ferrite-core program does (kShapeE, kCore, kDimA … kDimI, kAe, kAn,
// kLe, kVe, kMu, kAddByDimensions, kAddByData, kAddCore, kRemoveCore), with the picture's place.
template <class Control>
FerriteCoreControls ferriteCoreControls(dlg::Rect pictureArea) {
    return {.shapeE = Control::kShapeE,
            .core = Control::kCore,
            .dimensions = {Control::kDimA, Control::kDimB, Control::kDimC, Control::kDimD, Control::kDimH,
                           Control::kDimh, Control::kDimI},
            .ae = Control::kAe,
            .an = Control::kAn,
            .le = Control::kLe,
            .ve = Control::kVe,
            .mu = Control::kMu,
            .addByDimensions = Control::kAddByDimensions,
            .addByData = Control::kAddByData,
            .addCore = Control::kAddCore,
            .removeCore = Control::kRemoveCore,
            .pictureArea = pictureArea};
}

// The traits every program on a ferrite core starts from: its name and settings file
// "<program>.ini", the ferrite materials with the fallback one, the material box and its
// hidden list of material files.
ProgramTraits ferriteProgramTraits(const std::string& program, const std::string& fallbackMaterial,
                                   int materialCombo, int materialList);

class FerriteCoreDialog : public ProgramDialog {
public:
    // Runs the program's calculation on the fields and shows its results.
    virtual void Calculate() = 0;

protected:
    FerriteCoreDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits programTraits,
                      const FerriteCoreControls& controls, std::string defaultCore);

    // The hints of the core box, the shape "Другая" and the two add modes.
    void setCoreGroupHints();
    // The hints of the field of the gap (or AL) and of the load and save buttons.
    void setGapAndFileHints(int gapOrAl, int load, int save);
    // The hints of the current density field and of the check box of the wire diameters.
    void setWireHints(int currentDensity, int useDiameters);
    // Empties the program's results when the chosen shape has no core to calculate on.
    virtual void clearResults() = 0;

    bool loadMaterial() override;
    void loadCoresAndSelect() override;
    void disableCoreFields() override;
    void OnPaint(dlg::Painter& painter) override;

    // False, with the message, when the chosen shape has no core: nothing to calculate on.
    bool haveCore();
    bool adding() const { return addByDimensions_ || addByData_; }
    CoreShape shape() const { return static_cast<CoreShape>(shape_); }
    // The shape of the remembered core, its list, the core selected and calculated. A
    // remembered core no list holds gives the default core, and the user is told.
    void selectRememberedCore();

    GappedFerriteCore core_;
    FerriteMaterial material_;
    CoreCatalogue catalogue_;
    int shape_ = 0;            // CoreShape as the radio index
    int rememberedCore_ = -1;  // the shown core's list entry; -1 when the shape has none
    // The core the results belong to, kept in the settings and saved files and shown
    // again when its shape is chosen: neither an empty shape nor the name typed in an add
    // mode takes its place.
    std::string currentCore_;
    int addByDimensions_ = 0, addByData_ = 0;
    // Run the user catalogue's clean-up (every U+0000 removed) after each added core.
    bool cleanUserFileAfterAdding_ = false;

private:
    void fillCoreList();
    void showShapeList(const std::string& wanted);
    void showEntry(int index);
    void clearCoreAndResults();
    void enableDimensionFields();
    void coreSelected();
    void coreTyped();
    void materialSelected();
    void shapeChosen();
    void addByDimensionsClicked();
    void addByDataClicked();
    void leaveAddModes();
    void emptyCoreFields();
    void addCore();
    void removeCore();
    void frequencyTyped();

    FerriteCoreControls ids_;
    std::string defaultCore_;
    std::string dims_[7];
    std::string ae_, an_, le_, ve_, mu_;
};

}  // namespace suite
