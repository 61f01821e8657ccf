#pragma once
// The main dialog of the programs on a stack of powder rings: their core group (the core
// list, the ring's data fields and the mode that adds a ring to the user catalogue).

#include <initializer_list>
#include <string>

#include "frame/powder_core_controls.h"
#include "frame/program_dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace suite {

// The traits every powder program starts from: its name, its settings file "<program>.ini",
// the powder materials in the material box with its hidden list of files, and the material
// of a start without one (none: the list's first entry).
ProgramTraits powderRingTraits(const std::string& program, int materialCombo, int materialList,
                               std::string fallbackMaterial = "");

class PowderRingDialog : public ProgramDialog {
public:
    // Runs the program's calculation on the fields and shows its results and messages.
    virtual void Calculate() = 0;

protected:
    // `defaultCore` is the core of a first start, and the one shown in place of a remembered
    // core the list does not hold (the list's first entry when it lacks both).
    PowderRingDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits,
                     const PowderCoreControls& controls, std::string defaultCore);

    // Binds the core group's fields and handlers. The program says where the Ae, An and Ve
    // texts live, since its calculation may show the stack's values in them.
    void bindCoreGroup(std::string& ae, std::string& an, std::string& ve);

    // Binds the ring count field of the stack; a count above `mostRings` typed into it
    // becomes `mostRings`.
    void bindRingCount(int id, std::string& ringCount, int mostRings);
    // Keeps the bound ring count to its most rings, the field showing the corrected count.
    void limitRingCount();

    // The key table of a powder program: its files begin with the core, the material and the
    // ring count, the program's own keys follow.
    KeyTable stackKeysAnd(std::string& ringCount, std::initializer_list<ParameterKey> own);

    // The hints of the core group, the same in every program.
    void setCoreGroupHints();
    // The hints of the current density, the desired wire diameter and the save and load
    // buttons, worded alike in every powder program.
    void setDesignHints(int currentDensity, int useDiameter, int load, int save);

    // The save button: calculates, then offers the program's proposed name.
    void saveDesign();
    virtual std::string proposedSaveName() const = 0;

    void loadCoresAndSelect() override;
    void disableCoreFields() override;
    // Loads the material file of materialName_ from Powder_Materials.
    bool loadMaterial() override;
    void OnOK() override { Calculate(); }
    // A material chosen in the list: loaded, then the design calculated again.
    virtual void materialSelected();

    // Selects the entry of currentCore_ and shows it: the default core in place of one the
    // list does not hold, and the user is told.
    void selectCurrentCore();
    // Gives up a ring being added: the check box is cleared and the data fields locked.
    void leaveAddMode();
    bool addingCore() const { return addMode_ != 0; }
    const PowderRing& ring() const { return ring_; }

    // The core the results belong to, kept in the settings and saved files: the name typed
    // in the add mode never takes its place unless the ring is added.
    std::string currentCore_;
    PowderMaterial material_;

private:
    void fillCoreList();
    void coreSelected();
    void coreTyped();
    void addModeChanged();
    void addCore();
    void removeCore();

    PowderCoreControls controls_;
    std::string defaultCore_;
    int ringCountId_ = dlg::NO_ID;
    std::string* ringCount_ = nullptr;
    int mostRings_ = 0;
    std::string od_, id_, height_, le_;
    std::string* ae_ = nullptr;
    std::string* an_ = nullptr;
    std::string* ve_ = nullptr;
    PowderRing ring_;
    int addMode_ = 0;
    int rememberedCore_ = -1;
    CoreCatalogue catalogue_;
};

}  // namespace suite
