#pragma once
// Tamvelo's main window: the quick push-pull, half-bridge or bridge transformer on a core
// picked in the core chooser. Its only parameter file is the settings file.

#include <string>

#include "frame/program_dialog.h"
#include "magnetics/ferrite_material.h"
#include "tamvelo_calculation.h"

class CTamveloDlg : public suite::ProgramDialog {
public:
    CTamveloDlg();

    // Runs the calculation on the fields and shows its results, tool tips and messages.
    void Calculate();

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    bool loadMaterial() override;
    void loadCoresAndSelect() override;
    void OnOK() override { Calculate(); }

private:
    void chooseCore();
    void materialSelected();
    void showAmplitudeHints();

    tamvelo::PushPullFields fields_;
    tamvelo::PushPullCore core_;
    suite::FerriteMaterial material_;
};
