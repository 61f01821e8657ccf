#pragma once
// Ostrina's main window: a 50 Hz mains transformer on a steel core of one of five shapes.

#include <string>

#include "frame/program_dialog.h"
#include "ostrina_calculation.h"

class COstrinaDlg : public suite::ProgramDialog {
public:
    COstrinaDlg();

    // Runs the transformer calculation on the fields and shows its results and messages.
    void Calculate();

    const ostrina::TransformerFields& fields() const { return fields_; }
    const ostrina::TransformerRun& lastRun() const { return run_; }
    // The text of the comment file for the last calculation (UTF-8; written as UTF-16LE).
    std::string commentFileText() const;
    // The name proposed for saving, with its extension (".sav" or ".txt").
    std::string proposedName(const std::string& extension) const;

protected:
    suite::KeyTable keyTable() override;
    void setUpHints() override;
    void showRestoredStates() override { showShapeStates(); }
    void loadCoresAndSelect() override { Calculate(); }
    void refreshAfterLoad() override;
    void OnOK() override { Calculate(); }
    void OnPaint(dlg::Painter& painter) override;

private:
    void showShapeStates();
    void shapeChanged();
    void dimensionTyped(int field);
    void bobbinTyped();
    void saveDesign();
    void saveComment();

    ostrina::TransformerFields fields_;
    ostrina::TransformerRun run_;
    int calcShape_ = ostrina::kShL;  // the shape of the last calculation (its diagram)
};
