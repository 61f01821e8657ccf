#include "dialogs/hints_dialog.h"

#include "dialogs/pfc_stage_picture.h"

namespace suite {

using namespace dlg;

namespace {
const Color kPaper{255, 255, 255};
const Color kFrame{128, 128, 128};
const char* const kPfcCaption = "Типовая схема корректора коэффициента мощности";
}  // namespace

DialogTemplate CHints::makeTemplate(const PictureDialogLayout& layout) {
    DialogTemplate t;
    t.caption = layout.caption;
    t.width = layout.width;
    t.height = layout.height;
    // The picture is painted by the dialog itself; only the button is a control.
    t.controls = {{IDOK, ControlKind::Button, "ОК", layout.okButton, DefaultButton}};
    return t;
}

CHints::CHints(const PictureDialogLayout& layout, PictureDrawing drawing, std::string className)
    : Dialog(makeTemplate(layout), std::move(className)), area_(layout.picture), drawing_(std::move(drawing)) {}

void CHints::OnPaint(Painter& painter) {
    painter.setPen(kFrame, 1);
    painter.setBrush(kPaper);
    painter.rectangle(area_.x, area_.y, area_.w, area_.h);
    if (drawing_) drawing_(painter, area_);
}

// The pictures were drawn for a dialog font of 6 × 13 pixels: a dialog unit is 1.5 pixels
// wide and 1.625 pixels high, so Fenwyra's 516 × 224 pixels are 344 × 138 units and
// Sorbelle's 495 × 210 pixels 330 × 129 units.
PictureDialogLayout fenwyraPfcLayout() { return {kPfcCaption, 344, 163, {0, 1, 344, 138}, {155, 142, 50, 14}}; }

PictureDialogLayout sorbellePfcLayout() { return {kPfcCaption, 358, 170, {15, 15, 330, 129}, {155, 149, 50, 14}}; }

void showBoostPfcStage(const PictureDialogLayout& layout) {
    CHints hints(layout, drawBoostPfcStage);
    hints.DoModal();
}

}  // namespace suite
