#pragma once
// The main dialog of every program: start-up (settings file, folders, wire table,
// material list, core list, first calculation), shut-down (settings file written),
// and the save and load flows of the saved-inputs files.

#include <string>

#include "core/parameter_file.h"
#include "core/wire_table.h"
#include "dialog/dialog.h"
#include "dialogs/file_chooser.h"
#include "dialogs/help_dialog.h"
#include "frame/menu_commands.h"

namespace suite {

enum class MaterialFamily { None, Powder, Ferrite };

struct ProgramTraits {
    std::string program;                 // "Halvorn": the About texts and the icon's program
    std::string settingsFile;            // "Halvorn.ini", read from the current folder
    std::string savedExtension = ".sav";
    // The settings file is the program's only parameter file (no save and load): --calc
    // reads its FILE in place of the settings file.
    bool settingsOnly = false;
    MaterialFamily materials = MaterialFamily::None;
    std::string fallbackMaterial;        // used when the settings name no material
    // A name no material entry begins with also takes the fallback material (when the
    // list holds it) rather than the list's first entry.
    bool unknownMaterialTakesFallback = false;
    int materialCombo = dlg::NO_ID;
    int materialList = dlg::NO_ID;       // the hidden sorted list box of material files
    FileChooserOptions chooser;
    HelpOptions help;
};

class ProgramDialog : public dlg::Dialog {
public:
    const std::string& programFolder() const { return programFolder_; }
    const std::string& dataFolder() const { return dataFolder_; }
    const WireTable& wires() const { return wires_; }
    const ProgramTraits& traits() const { return traits_; }

    // The program's own steps after a saved-inputs file was chosen: read it, refresh and
    // calculate. The load button runs it after the open dialog; --calc runs it directly.
    void loadSavedInputs(const std::string& path);

protected:
    ProgramDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits);

    // ---- What each program fills in ------------------------------------------------------
    virtual KeyTable keyTable() = 0;
    virtual void setUpHints() {}
    // Labels and enabled states that follow the restored radio buttons and check boxes.
    virtual void showRestoredStates() {}
    // Loads the material file named materialName_; false when it cannot be read.
    virtual bool loadMaterial() { return true; }
    // The folder of the program's material files in the data folder, with a trailing separator.
    std::string materialFolder() const;
    // Loads the material file named materialName_ into `material` (a FerriteMaterial or a
    // PowderMaterial), showing why when its values are refused; false when it is not loaded.
    template <class Material>
    bool loadChosenMaterial(Material& material) {
        const auto loaded = material.load(materialFolder(), materialName_);
        if (!loaded.refusal.empty()) showMessage(loaded.refusal);
        return loaded.loaded;
    }
    // Fills the core list, selects the remembered core and runs the first calculation.
    virtual void loadCoresAndSelect() {}
    // The core data fields are enabled only while a core is being added.
    virtual void disableCoreFields() {}
    // Refresh after a saved-inputs file was read into the members.
    virtual void refreshAfterLoad() {}

    // ---- Shared steps ---------------------------------------------------------------------
    bool OnInitDialog() override;
    void OnCancel() override;

    // Selects the material entry that begins with materialName_ (ignoring case); the name
    // then becomes that entry's whole text. Returns the index, -1 when none.
    int selectMaterialEntry();
    // The start-up rule: the entry that begins with materialName_, or else the first entry
    // (whose name the material then takes); then its file is loaded. A name no entry
    // begins with is told (see tellMaterialNotFound) with the program's fallback for it:
    // the fallback material in a program whose unknown names take it (none when that is
    // missing too and the first entry serves), else the first entry.
    void selectAndLoadMaterial();
    // The material of a loaded file: the entry that begins with materialName_ and its file,
    // else those of `fallback`. False, with the name left at `fallback`, when neither
    // loads. A name no entry begins with is told, with `fallback` when that loaded.
    bool takeLoadedMaterial(const std::string& fallback);
    // Tells the user that no material entry begins with `named`, the name a file gave,
    // and which material the program took in its place (`chosen`, "" when its fallback is
    // missing too). An empty name falls back without a word.
    void tellMaterialNotFound(const std::string& named, const std::string& chosen);
    // The entry chosen in the material box becomes the material: the fields are read, the
    // entry's name taken and its file loaded, the fields shown again. False, with only the
    // fields read, when the box has no selection.
    bool takeChosenMaterial();
    // The start of every proposed file name: "core, material, " with each "/" of the core
    // name (as in "E 36/18/11") turned into "x".
    std::string coreAndMaterialForFileName() const;
    // The save flow with a proposed name; the load flow through the open dialog.
    void saveInputs(const std::string& proposedName);
    void loadInputs();
    // Writes a parameter file of the key table, telling the user when it cannot be written.
    bool writeInputs(const std::string& path);
    // Remembers the inputs in the settings file of the program folder (at exit, and in
    // programs that remember after every calculation). Nothing is written by --calc, nor
    // when the settings file was there at start-up but could not be read or was refused:
    // the user's settings are never replaced by defaults. A failed write is told once a run.
    void writeSettings();
    void showMessage(const std::string& text) { messageBox(text); }
    // The supply radios of the converter programs (`mains`: the group's member, 0 DC, 1
    // mains): a click on the other kind of supply makes the three supply fields follow it
    // (see switchSupplyFields).
    void connectSupplyRadios(int dcRadio, int mainsRadio, int& mains, std::string& minimum, std::string& nominal,
                             std::string& maximum);

    std::string materialName_;
    std::string coreName_;

private:
    bool readWireTable();
    void readSettings();
    // Reads the parameter file `path` into the inputs when it holds this program's inputs
    // (true). A file too large to be one, or one of another program or of no inputs of this
    // program, is told and changes nothing.
    bool readInputs(const std::string& path);
    bool listMaterials();

    ProgramTraits traits_;
    bool rememberSettings_ = true;         // false: the settings file exists but was not taken
    bool toldSettingsUnwritable_ = false;  // the write failure of the settings was shown
    std::string programFolder_;
    std::string dataFolder_;
    WireTable wires_;
};

}  // namespace suite
