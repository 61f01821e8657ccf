#include "halvorn_dialog.h"

#include "core/numbers.h"
#include "dialogs/about_dialog.h"
#include "dialogs/help_dialog.h"
#include "halvorn_template.h"

using namespace halvorn;

namespace {
suite::ProgramTraits halvornTraits() {
    suite::ProgramTraits t;
    t.settingsFile = "Halvorn.ini";
    t.materials = suite::MaterialFamily::Powder;
    t.fallbackMaterial = "125u Kool Mu Magnetics";
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    return t;
}

constexpr int kFallbackCoreIndex = 6;
constexpr int kCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe};
constexpr int kEditableCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe};
}  // namespace

CHalvornDlg::CHalvornDlg() : ProgramDialog(mainTemplate(), "CHalvornDlg", halvornTraits()) {
    coreName_ = "D 26.9/14.7/11.2";
    materialName_ = "125u Kool Mu Magnetics";

    bindRadio(kUseOutputChoke, use_);
    bindText(kInductance, inductance_);
    bindText(kRatedCurrent, ratedCurrent_);
    bindCheck(kUseMinCurrent, useMinCurrent_);
    bindText(kMinCurrent, minCurrent_);
    bindText(kUon, uon_);
    bindText(kUoff, uoff_);
    bindText(kFrequency, frequency_);
    bindText(kCurrentDensity, currentDensity_);
    bindText(kDiameter, diameter_);
    bindCheck(kUseDiameter, useDiameter_);
    bindText(kCore, coreName_);
    bindText(kMaterial, materialName_);
    bindText(kRingCount, ringCount_);
    bindText(kOuterDiameter, od_);
    bindText(kInnerDiameter, id_);
    bindText(kHeight, height_);
    bindText(kLe, le_);
    bindText(kAe, ae_);
    bindText(kAn, an_);
    bindText(kVe, ve_);
    bindCheck(kAddMode, addMode_);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kAddMode, [this] { addModeChanged(); });
    onClick(kUseDiameter, [this] { Calculate(); });
    onClick(kUseMinCurrent, [this] {
        UpdateData(true);
        showCurrentMode();
        Calculate();
    });
    onClick(kUseOutputChoke, [this] { showUseLabels(); });
    onClick(kUseOther, [this] { showUseLabels(); });
    onSelChange(kCore, [this] { coreSelected(); });
    onEditChange(kCore, [this] { coreTyped(); });
    onSelChange(kMaterial, [this] { materialSelected(); });
    onEditChange(kRingCount, [this] { ringCountTyped(); });
    onMenu(kMenuHelp, [this] { showHelp(); });
    onMenu(kMenuAbout, [this] { showAbout(); });
}

suite::KeyTable CHalvornDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return {
        textKey("core", coreName_),
        textKey("mater", materialName_),
        textKey("stek", ringCount_),
        integerKey("another", use_),
        textKey("L", inductance_),
        textKey("Uimp", uon_),
        textKey("Udc", uoff_),
        textKey("Inom", ratedCurrent_),
        textKey("Imin", minCurrent_),
        {"us_Imin", "us_Imin= %i\r\n", nullptr, &useMinCurrent_},
        textKey("F", frequency_),
        textKey("j", currentDensity_),
        textKey("dprov", diameter_),
        integerKey("use_D", useDiameter_),
    };
}

void CHalvornDlg::setUpHints() {
    setHint(kCore, "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    setHint(kAddMode, "Ввод размеров и данных производится из документации производителя.");
    for (int id : kEditableCoreFields) setHint(id, "Взять из документации производителя.");
    setHint(kCurrentDensity,
            "Плотность тока зависит от условий охлаждения и от размеров сердечника.\n"
            "При естественном охлаждении следует выбирать 4 - 6 А/мм2.\n"
            "При вентиляции плотность тока можно выбрать больше, до 8 - 10 А/мм2.\n"
            "Большие значения плотности тока соответствуют маленьким сердечникам.\n"
            "При принудительном охлаждении допустимая плотность тока зависит от интенсивности охлаждения.");
    setHint(kUseDiameter,
            "Для использования желаемого диаметра провода поставьте здесь галочку.\n"
            "Предлагаю сначала дать программе рассчитать диаметры проводов и число жил в обмотках, чтобы оптимально "
            "задать диаметры.");
    setHint(kLoad, "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    setHint(kSave, "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
    setHint(kLayers, "Число витков по слоям:");
}

void CHalvornDlg::showUseLabels() {
    const bool other = checked(kUseOther) != 0;
    setText(kUonLabel, other ? "Напряжение на дросселе, ключ включен" : "Амплитуда импульса перед дросселем");
    setText(kUoffLabel, other ? "Напряжение на дросселе, ключ выключен" : "Постоянное напряжение после дросселя");
}

void CHalvornDlg::showCurrentMode() {
    enable(kMinCurrent, useMinCurrent_ == 1);
    enable(kInductance, useMinCurrent_ != 1);
}

void CHalvornDlg::showRestoredStates() {
    showUseLabels();
    showCurrentMode();
}

void CHalvornDlg::disableCoreFields() {
    for (int id : kCoreFields) enable(id, false);
}

void CHalvornDlg::Calculate() {
    // Reading the inputs; the design itself arrives with the material and catalogue data.
    UpdateData(true);
    for (std::string* field : {&inductance_, &uon_, &uoff_, &ratedCurrent_, &minCurrent_, &frequency_, &currentDensity_})
        suite::parseNumber(*field);
    if (suite::parseInteger(ringCount_) == 0) ringCount_ = "1";
    if (suite::parseDecimal(minCurrent_) == 0) minCurrent_ = suite::formatFixed(0.1 * suite::parseDecimal(ratedCurrent_), 3);
    UpdateData(false);
}

void CHalvornDlg::coreSelected() {
    if (addMode_) return;
    UpdateData(true);
    rememberedCore_ = selection(kCore);
    if (rememberedCore_ < 0) return;
    coreName_ = itemText(kCore, rememberedCore_);
    UpdateData(false);
    Calculate();
}

void CHalvornDlg::coreTyped() {
    if (addMode_) return;
    // Outside the add mode the core is chosen from the list only: typing is undone.
    setSelection(kCore, rememberedCore_);
    UpdateData(true);
    UpdateData(false);
}

void CHalvornDlg::addModeChanged() {
    UpdateData(true);
    if (addMode_) {
        for (int id : kEditableCoreFields) enable(id, true);
        od_.clear(), id_.clear(), height_.clear(), le_.clear(), ae_.clear(), an_.clear(), ve_.clear();
        setSelection(kCore, -1);
        coreName_.clear();
    } else {
        disableCoreFields();
        setSelection(kCore, rememberedCore_);
        coreSelected();
    }
    UpdateData(false);
    invalidate();
}

void CHalvornDlg::materialSelected() {
    UpdateData(true);
    materialName_ = itemText(kMaterial, selection(kMaterial));
    loadMaterial();
    UpdateData(false);
    Calculate();
}

void CHalvornDlg::ringCountTyped() {
    UpdateData(true);
    if (suite::parseInteger(ringCount_) > 9) ringCount_ = "9";
    UpdateData(false);
}

std::string CHalvornDlg::proposedSaveName() const {
    std::string name = coreName_ + ", " + materialName_ + ", ";
    for (char& c : name)
        if (c == '/') c = 'x';
    if (useMinCurrent_)
        name += frequency_ + "kHz, " + uon_ + "V, " + uoff_ + "V, " + ratedCurrent_ + "А, " + minCurrent_ + "А";
    else
        name += frequency_ + "kHz, " + inductance_ + "µH, " + uon_ + "V, " + uoff_ + "V, " + ratedCurrent_ + "А";
    return name + ".sav";
}

void CHalvornDlg::save() {
    Calculate();
    UpdateData(true);
    saveInputs(proposedSaveName());
}

void CHalvornDlg::refreshAfterLoad() {
    UpdateData(false);
    // The name becomes its list entry's whole text before the file is loaded.
    if (selectMaterialEntry() < 0 || !loadMaterial()) {
        materialName_ = traits().fallbackMaterial;
        if (selectMaterialEntry() >= 0) loadMaterial();
    }
    showUseLabels();
    showCurrentMode();
    int core = findItemPrefix(kCore, coreName_);
    if (core < 0) core = kFallbackCoreIndex;
    setSelection(kCore, core);
    coreSelected();
    UpdateData(false);
    Calculate();
    setFocus(dlg::IDOK);
}

void CHalvornDlg::showHelp() {
    suite::CHelpDlg help;
    help.DoModal();
}

void CHalvornDlg::showAbout() {
    suite::CAboutDlg about(*suite::aboutTextOf("Halvorn"), dialogTemplate().icon);
    about.DoModal();
}
