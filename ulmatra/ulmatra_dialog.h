#pragma once
// Ulmatra's main window: the choke of a boost, buck or inverting converter on a stack of
// powder rings.

#include <string>

#include "frame/powder_ring_dialog.h"
#include "ulmatra_calculation.h"

class CUlmatraDlg : public suite::PowderRingDialog {
public:
    CUlmatraDlg();

    // Runs the converter choke calculation on the fields and shows its results and messages.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    bool loadMaterial() override;
    void refreshAfterLoad() override;
    std::string proposedSaveName() const override;
    // A file that cannot be loaded leaves the material in force.
    void materialSelected() override;

private:
    void showTransistorFields(bool fieldEffect);
    void selectLoadedMaterial();

    ulmatra::ConverterFields fields_;
    std::string ae_;  // the Ae field's text: the ring's own cross-section
    std::string materialInForce_;  // the material whose data were loaded last
};
