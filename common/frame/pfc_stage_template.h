#pragma once
// The parts of the PFC programs' windows that hold the boost stage: the menu, the group
// "Исходные данные" and the table of the mains side at both ends of the mains range.
// Sorbelle and Fenwyra place them differently, so the positions (dialog units) come from
// each template.

#include <span>
#include <vector>

#include "dialog/dialog_template.h"

namespace suite {

// The menu bar: the typical PFC stage, help and About.
std::vector<dlg::MenuEntry> pfcStageMenu();

struct PfcInputsLayout {
    int groupHeight = 0;  // the frame starts at (7, 3), 215 wide
    // The mains range: caption and the two fields on one row (captions sit 2 below a field's top).
    int supplyY = 0, supplyCaptionWidth = 0, uminX = 0, umaxX = 0, supplyFieldWidth = 0;
    int frequencyY = 0, rippleY = 0, currentDensityY = 0;
    int outputCaptionY = 0;  // "Выходные характеристики:"
    int U2minY = 0, U2nomY = 0, U2maxY = 0, powerY = 0;
    int diameterY = 0;
    int useDiameterY = 0, useDiameterWidth = 0;
};

// Appends the group "Исходные данные" in its tab order.
void addPfcInputs(std::vector<dlg::ControlTemplate>& controls, const PfcInputsLayout& layout);

// One row of the mains-side table: a value at each end of the mains range.
struct PfcMainsRow {
    const char* caption;
    int minId, maxId;
    const char* unit;  // "" for none
};

struct PfcMainsTableLayout {
    int captionX = 0, minX = 0, maxX = 0, boxWidth = 0;
    int headerY = 0, columnsY = 0;  // "Напряжение питания" and " мин.        макс."
    int firstRowY = 0, rowStep = 0;
    int rmsCaptionWidth = 0;  // the closing row of the output capacitor's RMS current
};

// Appends the table's header, its rows and the output capacitor's RMS current.
void addPfcMainsTable(std::vector<dlg::ControlTemplate>& controls, const PfcMainsTableLayout& layout,
                      std::span<const PfcMainsRow> rows);

}  // namespace suite
