#pragma once
// A picture dialog: one drawing in a white frame and an "ОК" button. The programs open it
// from a menu command to show a typical circuit (CHints).

#include <functional>
#include <string>

#include "dialog/dialog.h"
#include "dialog/painter.h"

namespace suite {

// Caption and size of the dialog, the frame the drawing fills and the button (dialog units).
struct PictureDialogLayout {
    std::string caption;
    int width = 0, height = 0;
    dlg::Rect picture;
    dlg::Rect okButton;
};

// Draws a picture into the given rectangle (dialog units).
using PictureDrawing = std::function<void(dlg::Painter&, const dlg::Rect&)>;

class CHints : public dlg::Dialog {
public:
    // A program whose picture dialog has a class of its own (Quendra's CExample) names it.
    CHints(const PictureDialogLayout& layout, PictureDrawing drawing, std::string className = "CHints");

    const dlg::Rect& pictureArea() const { return area_; }

protected:
    void OnPaint(dlg::Painter& painter) override;

private:
    static dlg::DialogTemplate makeTemplate(const PictureDialogLayout& layout);
    dlg::Rect area_;
    PictureDrawing drawing_;
};

// "Типовая схема корректора коэффициента мощности" as Fenwyra and Sorbelle lay it out.
PictureDialogLayout fenwyraPfcLayout();
PictureDialogLayout sorbellePfcLayout();

// Shows the typical boost PFC stage modally in the given layout.
void showBoostPfcStage(const PictureDialogLayout& layout);

}  // namespace suite
