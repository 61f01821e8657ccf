#include "dialogs/core_chooser.h"

#include <algorithm>
#include <numbers>

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/core_picture.h"
#include "dialogs/core_removal.h"
#include "frame/session.h"
#include "magnetics/missing_names.h"

namespace suite {

using namespace dlg;
using namespace cores;

namespace cores {

CoreShape shapeOfCode(int code) {
    static const CoreShape kShapes[] = {CoreShape::E,   CoreShape::EI,   CoreShape::ER,
                                        CoreShape::ETD, CoreShape::Ring, CoreShape::Other};
    return code >= 0 && code < 6 ? kShapes[code] : CoreShape::Other;
}

int codeOfShape(CoreShape shape) {
    for (int code = 0; code < 6; ++code)
        if (shapeOfCode(code) == shape) return code;
    return 5;
}

}  // namespace cores

namespace {

constexpr int kDimensionFields[] = {kDimA, kDimB, kDimC, kDimD, kDimH, kDimh, kDimI};
constexpr int kDataFields[] = {kMu, kLe, kAe, kAn, kVe};

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 155;
    t.caption = "Выбор сердечника";
    t.width = 330;
    t.height = 258;
    auto& c = t.controls;
    const struct {
        int id;
        const char* caption;
        int x, w;
    } shapes[] = {{kShapeE, "Е", 8, 24},    {kShapeEI, "EI", 36, 26}, {kShapeER, "ER", 66, 28},
                  {kShapeETD, "ETD", 98, 32}, {kShapeR, "R", 134, 24}, {kShapeOther, "Другая", 162, 46}};
    for (const auto& s : shapes)
        c.push_back({s.id, ControlKind::Radio, s.caption, {s.x, 5, s.w, 10}, s.id == kShapeE ? GroupStart : NoStyle});
    c.push_back({kCoreList, ControlKind::Combo, "", {8, 17, 314, 150}});
    // The picture (kPictureArea) sits at 32,32 - 132,104; the dimensions beside it.
    c.push_back({NO_ID, ControlKind::Group, "Размеры", {142, 32, 180, 74}});
    const struct {
        int id;
        const char* caption;
    } dims[] = {{kDimA, "A, мм"}, {kDimB, "B, мм"}, {kDimC, "C, мм"}, {kDimD, "D, мм"},
                {kDimH, "H, мм"}, {kDimh, "h, мм"}, {kDimI, "I, мм"}};
    for (int i = 0; i < 7; ++i) {
        const int x = 150 + (i % 2) * 86, y = 44 + (i / 2) * 15;
        c.push_back({NO_ID, ControlKind::Static, dims[i].caption, {x, y + 2, 30, 9}});
        c.push_back({dims[i].id, ControlKind::Edit, "", {x + 32, y, 44, 12}, Right});
    }
    const struct {
        int id;
        const char* caption;
        const char* unit;
    } data[] = {{kMu, "Эффективная проницаемость", ""},
                {kLe, "Длина средней линии сердечника, le", "мм"},
                {kAe, "Площадь сечения сердечника, Ae", "мм2"},
                {kAn, "Площадь окна сердечника, An", "мм2"},
                {kVe, "Объем сердечника, Ve", "см3"}};
    int y = 114;
    for (const auto& d : data) {
        c.push_back({NO_ID, ControlKind::Static, d.caption, {8, y + 2, 190, 9}});
        c.push_back({d.id, ControlKind::Edit, "", {200, y, 60, 12}, Right});
        c.push_back({NO_ID, ControlKind::Static, d.unit, {264, y + 2, 30, 9}});
        y += 14;
    }
    c.push_back({kAddByDimensions, ControlKind::Check, "Добавление в базу (ввод размеров)", {8, 186, 200, 10}});
    c.push_back({kAddByData, ControlKind::Check, "Добавление в базу (ввод данных)", {8, 199, 200, 10}});
    c.push_back({kAddCore, ControlKind::Button, "Добавить сердечник в базу", {8, 214, 130, 16}});
    c.push_back({kRemoveCore, ControlKind::Button, kRemoveCoreCaption, {8, 234, 130, 16}});
    c.push_back({IDOK, ControlKind::Button, "Применить", {200, 234, 58, 16}, DefaultButton});
    c.push_back({IDCANCEL, ControlKind::Button, "Отмена", {264, 234, 58, 16}});
    return t;
}

const DialogTemplate& coresTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace

CCoresDlg::CCoresDlg(std::string coreName, std::string defaultCore, std::string dataFolder, double materialMu)
    : Dialog(coresTemplate(), "CCoresDlg"),
      dataFolder_(std::move(dataFolder)),
      materialMu_(materialMu),
      coreName_(coreName),
      wantedCore_(std::move(coreName)),
      defaultCore_(std::move(defaultCore)) {
    bindRadio(kShapeE, shape_);
    bindText(kCoreList, coreName_);
    bindCheck(kAddByDimensions, addByDimensions_);
    bindCheck(kAddByData, addByData_);
    const std::pair<int, std::string*> texts[] = {
        {kDimA, &dimA_}, {kDimB, &dimB_}, {kDimC, &dimC_}, {kDimD, &dimD_}, {kDimH, &dimH_}, {kDimh, &dimh_},
        {kDimI, &dimI_}, {kMu, &mu_},     {kLe, &le_},     {kAe, &ae_},     {kAn, &an_},     {kVe, &ve_}};
    for (const auto& [id, member] : texts) bindText(id, *member);

    onSelChange(kCoreList, [this] { coreSelected(); });
    onEditChange(kCoreList, [this] { coreTyped(); });
    for (int id : {kShapeE, kShapeEI, kShapeER, kShapeETD, kShapeR, kShapeOther}) onClick(id, [this] { shapeChosen(); });
    onClick(kAddByDimensions, [this] { addByDimensionsClicked(); });
    onClick(kAddByData, [this] { addByDataClicked(); });
    onClick(kAddCore, [this] { addCore(); });
    onClick(kRemoveCore, [this] { removeCore(); });
}

void CCoresDlg::setUpHints() {
    setHint(kCoreList,
            "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.\n"
            "Нет необходимости самостоятельно приписывать к названию сердечника префикс его формы.  Префикс формы "
            "сердечника дописываются программой автоматически.");
    setHint(kAddByDimensions,
            "Ввод размеров используется для сердечников простой геометрической формы, таких, как кольцо или "
            "Ш-образных.\n Хотя я сделал расчет данных сердечника по геометрическим размерам, результаты такого "
            "расчета получаются не точными, так как данные от производителей несколько отличаются от прямого "
            "расчета по геометрическим размерам.");
    setHint(kAddByData,
            "Ввод данных применяется при сложной геометрической форме, когда невозможен расчет данных по "
            "геометрическим размерам.\nВ случае отсутствия в документации производителя площади окна бобины под "
            "намотку, рассчитать площадь окна самостоятельно.\nОбъем программа считает самостоятельно. Объем равен "
            "произведению площади сечения сердечника на длину средней магнитной линии.");
    setHint(kRemoveCore, kRemoveCoreHint);
    setHint(kShapeOther, "При выборе формы сердечника \"Другая\" данные взять из документации производителя.");
    setHint(kAn,
            "Для колец сюда вместо площади окна следует вводить внутренний диаметр.\nВнутренний диамет следует "
            "вводить с учетом изолирующего покрытия");
}

bool CCoresDlg::OnInitDialog() {
    setUpHints();
    for (const std::string& message : catalogue_.load(dataFolder_, family_, session().writeFiles)) messageBox(message);
    disableCoreFields();
    // A core no list holds gives way to the default core, and the user is told.
    std::vector<std::string> listed;
    for (int code = 0; code < 6; ++code)
        for (std::string& name : coresOfShape(catalogue_, shapeOfCode(code))) listed.push_back(std::move(name));
    const CoreChoice open = chooseNamedCore(listed, wantedCore_, defaultCore_);
    if (!open.message.empty()) messageBox(open.message);
    if (!open.name.empty()) wantedCore_ = open.name;
    // The shape whose list holds the core, so that a core of any shape opens in its own list.
    CoreShape shape = chooserShapeOfCoreName(wantedCore_);
    for (int code = 0; code < 6; ++code)
        if (findCoreEntry(coresOfShape(catalogue_, shapeOfCode(code)), wantedCore_) >= 0) {
            shape = shapeOfCode(code);
            break;
        }
    // A catalogue without a core of that shape opens on the first shape that has one.
    if (coresOfShape(catalogue_, shape).empty())
        for (int code = 0; code < 6; ++code)
            if (!coresOfShape(catalogue_, shapeOfCode(code)).empty()) {
                shape = shapeOfCode(code);
                break;
            }
    shape_ = codeOfShape(shape);
    UpdateData(false);
    showShape(wantedCore_);
    return true;
}

void CCoresDlg::disableCoreFields() {
    for (int id : kDimensionFields) enable(id, false);
    for (int id : kDataFields) enable(id, false);
}

void CCoresDlg::fillList() {
    clearItems(kCoreList);
    for (const std::string& name : coresOfShape(catalogue_, shape())) addItem(kCoreList, name);
}

// Fills the list of the current shape and selects `wanted`: that core when the list holds
// it, else the first core of the shape (never an index the list does not have).
void CCoresDlg::showShape(const std::string& wanted) {
    fillList();
    showEntry(chooseCoreEntry(control(kCoreList).items, wanted, ""));
}

// Selects and shows the list's entry `index`; -1 when the list is empty.
void CCoresDlg::showEntry(int index) {
    remembered_ = index;
    setSelection(kCoreList, remembered_);
    if (remembered_ >= 0) return coreSelected();
    UpdateData(true);
    emptyCoreFields();
    coreName_.clear();
    UpdateData(false);
    messageBox(noCoresOfShapeMessage(shape()));
}

void CCoresDlg::coreSelected() {
    if (adding()) return;
    UpdateData(true);
    const int index = selection(kCoreList);
    if (index < 0) return;
    remembered_ = index;
    coreName_ = itemText(kCoreList, index);
    wantedCore_ = coreName_;
    ae_ = catalogue_.value(coreName_, "Ae");
    an_ = catalogue_.value(coreName_, "An");
    le_ = catalogue_.value(coreName_, "le");
    mu_ = catalogue_.value(coreName_, "mu");  // shown as the record has it
    if (!catalogue_.recordRefusal(coreName_).empty()) {
        // Values no core can have: shown as the file holds them, nothing worked out of them.
        ve_.clear();
        UpdateData(false);
        return;
    }
    double Ae = parseNumber(ae_), An = parseNumber(an_), le = parseNumber(le_);
    if (shape() == CoreShape::Ring) {
        // The record holds the inner diameter; the window is its circle.
        An = std::numbers::pi * An * An / 4;
        an_ = formatFixed(An, 2);
        mu_ = formatFixed(materialMu_, 0);
    }
    ve_ = formatFixed(le * Ae / 1000, 3);
    UpdateData(false);
}

void CCoresDlg::coreTyped() {
    if (adding()) return;
    setSelection(kCoreList, remembered_);
    UpdateData(true);
}

void CCoresDlg::shapeChosen() {
    UpdateData(true);
    if (!adding()) {
        // The list index stays where it was, within the new list.
        fillList();
        const int count = itemCount(kCoreList);
        remembered_ = count == 0 ? -1 : std::clamp(remembered_, 0, count - 1);
        if (remembered_ < 0) {
            showShape("");
        } else {
            setSelection(kCoreList, remembered_);
            coreSelected();
        }
    } else if (addByDimensions_ && shape() == CoreShape::Other) {
        // Other shapes have no dimension formulas.
        leaveAddModes();
    } else {
        // The typed name and values stay; the fields follow the shape.
        const std::string typed = coreName_;
        fillList();
        setText(kCoreList, typed);
        enableAddFields();
    }
    invalidate();
}

void CCoresDlg::emptyCoreFields() {
    for (std::string* f : {&dimA_, &dimB_, &dimC_, &dimD_, &dimH_, &dimh_, &dimI_, &mu_, &le_, &ae_, &an_, &ve_})
        f->clear();
}

void CCoresDlg::addByDimensionsClicked() {
    UpdateData(true);
    if (addByDimensions_ && shape() == CoreShape::Other) {
        addByDimensions_ = 0;  // the maker's data are needed for other shapes
        UpdateData(false);
        return;
    }
    if (!addByDimensions_) return leaveAddModes();
    addByData_ = 0;
    enterAddMode();
}

void CCoresDlg::addByDataClicked() {
    UpdateData(true);
    if (!addByData_) return leaveAddModes();
    addByDimensions_ = 0;
    enterAddMode();
}

// Either add mode begins with empty core fields and no core chosen; a name typed while no
// core was chosen stays as the new core's name.
void CCoresDlg::enterAddMode() {
    enableAddFields();
    emptyCoreFields();
    const std::string typed = selection(kCoreList) >= 0 ? std::string() : coreName_;
    setSelection(kCoreList, -1);
    coreName_ = typed;
    UpdateData(false);
    invalidate();
}

// The fields the add mode and the shape ask for: a ring has no µ (the material's) and only
// A, B and C; D, H and h belong to the E family, I to EI.
void CCoresDlg::enableAddFields() {
    disableCoreFields();
    const bool ring = shape() == CoreShape::Ring;
    enable(kMu, !ring);
    if (addByDimensions_) {
        for (int id : {kDimA, kDimB, kDimC}) enable(id, true);
        for (int id : {kDimD, kDimH, kDimh}) enable(id, !ring);
        enable(kDimI, shape() == CoreShape::EI);
    } else {
        for (int id : {kAe, kAn, kLe}) enable(id, true);
    }
}

void CCoresDlg::leaveAddModes() {
    addByDimensions_ = addByData_ = 0;
    disableCoreFields();
    emptyCoreFields();
    UpdateData(false);
    showShape(wantedCore_);
    invalidate();
}

void CCoresDlg::addCore() {
    if (!adding()) return;
    UpdateData(true);
    FerriteCoreEntry entry{coreName_, dimA_, dimB_, dimC_, dimD_, dimH_, dimh_, dimI_, ae_, an_, le_, mu_};
    entry.windowShare = 1.0;  // the chooser counts the whole window
    const FerriteAddition core = prepareFerriteCore(
        catalogue_, shape(), addByDimensions_ ? FerriteEntryMode::ByDimensions : FerriteEntryMode::ByData, entry);
    if (!core.ok()) return (void)messageBox(core.refusal);
    if (addByDimensions_) {
        ae_ = core.Ae, an_ = core.An, le_ = core.le;
        UpdateData(false);
    }
    if (!catalogue_.append(core.record)) return (void)messageBox(cannotWriteMessage(catalogue_.userPath()));
    addByDimensions_ = addByData_ = 0;
    for (std::string* d : {&dimA_, &dimB_, &dimC_, &dimD_, &dimH_, &dimh_, &dimI_}) d->clear();
    disableCoreFields();
    // The new core is shown in its own shape's list: a name typed under "Другая" may carry
    // the prefix of a named shape.
    wantedCore_ = coreName_ = core.name;
    shape_ = codeOfShape(chooserShapeOfCoreName(core.name));
    UpdateData(false);
    showShape(core.name);
    invalidate();
}

// The core chosen in the list (also while a core is being added) leaves the user file; the
// entry that takes its place in the shape's list (the new last one after the last) is then
// shown, or none when the list is left empty.
void CCoresDlg::removeCore() {
    const int index = selection(kCoreList);
    if (!removeChosenCore(*this, catalogue_, itemText(kCoreList, index))) return;
    UpdateData(true);
    addByDimensions_ = addByData_ = 0;
    disableCoreFields();
    emptyCoreFields();
    UpdateData(false);
    fillList();
    showEntry(std::min(index, itemCount(kCoreList) - 1));
    invalidate();
}

bool CCoresDlg::apply() {
    UpdateData(true);
    const int index = selection(kCoreList);
    if (index < 0) return false;
    chosen_ = {};
    chosen_.name = itemText(kCoreList, index);
    chosen_.shape = shape_;
    chosen_.refusal = catalogue_.recordRefusal(chosen_.name);
    if (!chosen_.refusal.empty()) return true;  // the main window shows the refusal instead of a design
    chosen_.Ae = parseDecimal(ae_);
    chosen_.An = parseDecimal(an_);
    chosen_.le = parseDecimal(le_);
    chosen_.mu = parseDecimal(mu_);
    chosen_.Ve = chosen_.le * chosen_.Ae / 1000;
    return true;
}

void CCoresDlg::OnOK() {
    if (apply()) EndDialog(IDOK);
}

bool CCoresDlg::applyWithoutWindow() {
    initialise();
    return apply();
}

void CCoresDlg::OnPaint(Painter& painter) {
    drawCorePicture(painter, kPictureArea, shape(), addByDimensions_ != 0);
}

}  // namespace suite
