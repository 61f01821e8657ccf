#pragma once
// "Выбор сердечника" (CCoresDlg): the modal core chooser of the programs that keep the
// ferrite catalogue out of their main window. The user picks a shape (E, EI, ER, ETD, the
// ring R or another shape) and a core, sees its data, may add a core to the user
// catalogue (by dimensions or by data), may remove a core the user added ("Удалить из базы")
// and hands the choice back with "Применить".
//
// A ring record keeps its inner diameter in `An` and has no `mu`: the chooser turns the
// diameter into the window area π·d²/4 and gives the ring the material's permeability.

#include <string>

#include "dialog/dialog.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_cores.h"

namespace suite {

namespace cores {
// Control numbers of the chooser.
enum Control : int {
    kCoreList = 1137,
    kShapeE = 1004, kShapeEI = 1005, kShapeER = 1006, kShapeETD = 1007, kShapeR = 1008, kShapeOther = 1080,
    kAddByDimensions = 1149, kAddByData = 1151,
    kDimA = 1133, kDimB = 1097, kDimC = 1134, kDimD = 1140, kDimH = 1138, kDimh = 1010, kDimI = 1142,
    kMu = 1003, kLe = 1146, kAe = 1144, kAn = 1145, kVe = 1147,
    kAddCore = 6, kRemoveCore = 7,
};
// Where the core picture is drawn, in dialog units.
constexpr dlg::Rect kPictureArea{32, 32, 100, 72};
// The shape radio buttons' order is the shape code the main window keeps: 0 E, 1 EI,
// 2 ER, 3 ETD, 4 R, 5 other.
CoreShape shapeOfCode(int code);
int codeOfShape(CoreShape shape);
}  // namespace cores

// What "Применить" hands to the main window.
struct ChosenCore {
    std::string name;
    int shape = 0;  // the shape code (cores::shapeOfCode)
    double Ae = 0, An = 0, le = 0, mu = 0, Ve = 0;  // mm², mm², mm, -, cm³
    // The catalogue's refusal of the core's values (CoreCatalogue::recordRefusal), for the
    // calculation to show instead of a design; the values are then 0.
    std::string refusal{};
};

class CCoresDlg : public dlg::Dialog {
public:
    // The current core name, the program's default core (opened on when no list holds the
    // current core, the first listed core when none holds that either), the data folder
    // (ending in a separator) and the initial permeability of the current material, which
    // the rings take.
    CCoresDlg(std::string coreName, std::string defaultCore, std::string dataFolder, double materialMu);

    // The choice of "Применить" (valid after DoModal returned IDOK).
    const ChosenCore& chosen() const { return chosen_; }

    // The start-up of a main window: the chooser's opening steps without its window, then
    // "Применить" on the core they selected. False when no core could be selected (an
    // empty catalogue).
    bool applyWithoutWindow();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnPaint(dlg::Painter& painter) override;

private:
    CoreShape shape() const { return cores::shapeOfCode(shape_); }
    bool adding() const { return addByDimensions_ || addByData_; }
    void setUpHints();
    void disableCoreFields();
    void showShape(const std::string& wanted);
    void showEntry(int index);
    void fillList();
    void coreSelected();
    void coreTyped();
    void shapeChosen();
    void addByDimensionsClicked();
    void addByDataClicked();
    void enterAddMode();
    void enableAddFields();
    void leaveAddModes();
    void emptyCoreFields();
    void addCore();
    void removeCore();
    bool apply();

    std::string dataFolder_;
    double materialMu_ = 0;
    CatalogueFamily family_ = CatalogueFamily::Ferrite;
    CoreCatalogue catalogue_;
    ChosenCore chosen_;
    std::string coreName_;    // the text of the core box
    std::string wantedCore_;  // the core shown before an add mode, or the one to open on
    std::string defaultCore_;
    int shape_ = 0;
    int remembered_ = -1;
    int addByDimensions_ = 0, addByData_ = 0;
    std::string dimA_, dimB_, dimC_, dimD_, dimH_, dimh_, dimI_;
    std::string mu_, le_, ae_, an_, ve_;
};

}  // namespace suite
