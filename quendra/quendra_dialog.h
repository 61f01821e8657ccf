#pragma once
// Quendra's main window: a given flyback transformer on a gapped ferrite core checked in
// zero-current switching.

#include <string>

#include "frame/ferrite_core_dialog.h"
#include "frame/flyback_dialog.h"
#include "quendra_calculation.h"

class CQuendraDlg : public suite::FlybackDialog<suite::FerriteCoreDialog, quendra::ZcsFields> {
public:
    CQuendraDlg();

    // Runs the inverse calculation on the fields and shows its results, tool tips and
    // messages. Nothing is written to disk: the settings are remembered at exit only.
    void Calculate() override;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override;
    void clearResults() override;
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }

private:
    void gapModeChosen();
    void save();
    void showExample();

    double lastAL_ = 0;  // nH per turn², of the last calculation that reached it
};
