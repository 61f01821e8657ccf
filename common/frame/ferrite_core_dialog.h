#pragma once
// The main dialog of the programs on a gapped ferrite core (Korvane, Fenwyra): their core
// group (the shape radio buttons, the core list of the shape, the core's dimensions and
// data, the two modes that add a core to the user catalogue, the core picture) and the
// ferrite material the calculation uses.

#include <string>

#include "dialog/dialog_template.h"
#include "dialog/painter.h"
#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_cores.h"
#include "magnetics/ferrite_material.h"

namespace suite {

// The control numbers of a program's core group.
struct FerriteCoreControls {
    int shapeE = dlg::NO_ID;  // the five shape radios E, EI, ER, ETD, other: consecutive numbers
    int core = dlg::NO_ID;    // the combo box of cores (typed into while a core is added)
    int addByDimensions = dlg::NO_ID, addByData = dlg::NO_ID, addCore = dlg::NO_ID;
    int dimA = dlg::NO_ID, dimB = dlg::NO_ID, dimC = dlg::NO_ID, dimD = dlg::NO_ID, dimH = dlg::NO_ID,
        dimh = dlg::NO_ID, dimI = dlg::NO_ID;
    int ae = dlg::NO_ID, an = dlg::NO_ID, le = dlg::NO_ID, ve = dlg::NO_ID, mu = dlg::NO_ID;
    int frequency = dlg::NO_ID;  // kept within the material's loss table
    dlg::Rect picture;           // where the core picture is drawn, dialog units
};

class FerriteCoreDialog : public ProgramDialog {
public:
    // Runs the program's calculation on the fields and shows its results and messages.
    virtual void Calculate() = 0;

protected:
    FerriteCoreDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits,
                      const FerriteCoreControls& controls, std::string defaultCore);

    // Binds the core group's fields and handlers, the material combo and the frequency field.
    void bindCoreGroup();
    // The hints of the core box, the shape "Другая" and the two add modes.
    void setCoreGroupHints();
    // Empties the program's results (and their hints) when the shape holds no core.
    virtual void clearResults() = 0;

    bool loadMaterial() override;
    void loadCoresAndSelect() override;
    void disableCoreFields() override;
    void OnPaint(dlg::Painter& painter) override;

    // Opens the remembered core (or the default one) in its shape's list and shows it.
    void selectRememberedCore();
    // The same after a saved file was read: a core name no list holds keeps the core shown
    // before the load (rather than the default core).
    void selectLoadedCore();
    // False, after telling the user, when the chosen shape holds no core to design on.
    bool haveCore();
    bool adding() const { return addByDimensions_ || addByData_; }
    CoreShape shape() const { return static_cast<CoreShape>(shape_); }

    // Run the user catalogue's clean-up (every U+0000 removed) after each added core.
    bool cleanUserFileAfterAdding_ = false;

    // The core the results belong to, kept in the settings and saved files and shown
    // again when its shape is chosen: neither an empty shape nor the name typed in an add
    // mode takes its place.
    std::string currentCore_;
    GappedFerriteCore core_;
    FerriteMaterial material_;

private:
    void fillCoreList();
    void showShapeList(const std::string& wanted);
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
    void frequencyTyped();

    FerriteCoreControls controls_;
    std::string defaultCore_;
    std::string shownCore_;    // the core last selected from a list
    int shape_ = 0;            // CoreShape as the radio index
    int rememberedCore_ = -1;  // the shown core's list entry; -1 when the shape has none
    int addByDimensions_ = 0, addByData_ = 0;
    std::string dimA_, dimB_, dimC_, dimD_, dimH_, dimh_, dimI_;
    std::string ae_, an_, le_, ve_, mu_;
    CoreCatalogue catalogue_;
};

}  // namespace suite
