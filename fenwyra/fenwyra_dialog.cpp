#include "fenwyra_dialog.h"

#include "core/numbers.h"
#include "dialogs/hints_dialog.h"
#include "fenwyra_template.h"

using namespace fenwyra;

namespace {

const char* const kFallbackMaterial = "N87 Epcos";
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "E 36/18/11";
const char* const kFluxHint = "Амплитуда переменной составляющей индукции";

suite::ProgramTraits fenwyraTraits() {
    suite::ProgramTraits t;
    t.program = "Fenwyra";
    t.settingsFile = "Fenwyra.ini";
    t.materials = suite::MaterialFamily::Ferrite;
    t.fallbackMaterial = kFallbackMaterial;
    t.unknownMaterialTakesFallback = true;
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.help.height = 310;
    t.help.textHeight = 272;
    return t;
}

}  // namespace

CFenwyraDlg::CFenwyraDlg()
    : FerriteCoreDialog(mainTemplate(), "CFenwyraDlg", fenwyraTraits(), coreControls(), kDefaultCore) {
    materialName_ = kFallbackMaterial;
    cleanUserFileAfterAdding_ = true;

    for (const auto& [id, text] : suite::pfc::kInputFields) bindText(id, fields_.*text);
    bindCheck(kUseDiameter, fields_.useDiameter);
    bindRadio(kGapMode, fields_.alMode);
    bindText(kGapOrAl, fields_.gapOrAl);
    bindText(kMaterial, materialName_);
    using F = fenwyra::PfcFields;
    const std::pair<int, std::string F::*> results[] = {
        {kRequired, &F::required},
        {kBpeak, &F::Bpk},
        {kBlimit, &F::Blim},
        {kCoreLoss, &F::coreLoss},
        {kFill, &F::fill},
        {kInductance, &F::L},
        {kInductanceUnit, &F::LUnit},
        {kTurns, &F::N},
        {kWireDiameter, &F::wire},
        {kStrands, &F::strands},
        {kCurrentDensityMax, &F::Jmax},
        {kReport, &F::report},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);
    for (const auto& [id, text] : suite::pfc::kStageResults) bindText(id, fields_.*text);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kUseDiameter, [this] { Calculate(); });
    onClick(kGapMode, [this] { gapModeChosen(); });
    onClick(kAlMode, [this] { gapModeChosen(); });
    onMenu(kMenuPfcStage, [] { suite::showBoostPfcStage(suite::fenwyraPfcLayout()); });
}

suite::KeyTable CFenwyraDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return {
        textKey("core", currentCore_),  textKey("mater", materialName_), textKey("zazor", fields_.gapOrAl),
        integerKey("yes_al", fields_.alMode), textKey("Fconv", fields_.F), textKey("Irip", fields_.ripple),
        textKey("j", fields_.J),         textKey("Umin", fields_.Umin),   textKey("Umax", fields_.Umax),
        textKey("U2min", fields_.U2min), textKey("U2nom", fields_.U2nom), textKey("U2max", fields_.U2max),
        textKey("P2", fields_.P2),       textKey("d11", fields_.diameter), integerKey("yes_d", fields_.useDiameter),
    };
}

void CFenwyraDlg::setUpHints() {
    setCoreGroupHints();
    setHint(kCurrentDensity,
            "Плотность тока зависит от условий охлаждения и от размеров сердечника.\n"
            "При естественном охлаждении следует выбирать 4 - 6 А/мм2.\n"
            "При вентиляции плотность тока можно выбрать больше, до 8 - 10 А/мм2.\n"
            "Большие значения плотности тока соответствуют маленьким сердечникам.\n"
            "При принудительном охлаждении допустимая плотность тока зависит от интенсивности охлаждения.");
    setHint(kUseDiameter,
            "Для использования желаемого диаметра провода поставьте здесь галочку.\nПредлагаю сначала дать "
            "программе рассчитать диаметры проводов и число жил в обмотках, чтобы оптимально задать диаметры.");
    setHint(kGapOrAl,
            "Сердечники изготавливаются с готовыми зазорами.\nРяд готовых зазоров можно найти в документации "
            "производителя.\nЗазор следует выбирать из стандартного ряда значений для этого сердечника.\nПри "
            "невозможности приобретения сердечника с требуемым готовым зазором допускается сделать зазор с помощью "
            "прокладок.");
    setHint(kLoad, "Загрузка сохраненных исходных данных из файла с расширеним \".sav.\"");
    setHint(kSave, "Сохранение исходных данных в файл с расширеним \".sav\" для последующего использования.");
    // The peak flux line; each calculation puts the AC flux amplitude in it.
    setHint(kBpeak, kFluxHint);
}

void CFenwyraDlg::showRequiredLabel() {
    const bool al = fields_.alMode != 0;
    setText(kRequiredLabel, al ? "Требуемая величина AL, не более" : "Требуемый немагнитный зазор, не менее");
    setText(kRequiredUnit, al ? "" : "мм");
}

void CFenwyraDlg::showRestoredStates() { showRequiredLabel(); }

void CFenwyraDlg::clearResults() {
    lastAL_ = 0;
    fenwyra::clearResults(fields_);
}

void CFenwyraDlg::Calculate() {
    if (!haveCore()) return;  // the chosen shape has no core: there is nothing to design on
    UpdateData(true);
    const PfcOutcome outcome = calculatePfcChoke(fields_, core_, material_, wires());
    lastAL_ = outcome.AL;
    UpdateData(false);
    setHint(kBpeak, fields_.fluxHint.empty() ? kFluxHint : fields_.fluxHint);
    for (const std::string& message : outcome.messages) showMessage(message);
}

void CFenwyraDlg::gapModeChosen() {
    const int before = fields_.alMode;
    UpdateData(true);
    if (fields_.alMode == before) return;
    showRequiredLabel();
    // The value beside the radios keeps the core's AL of the last calculation, now given
    // the other way; without one (no calculation reached it) the text stays.
    if (lastAL_ > 0) {
        if (fields_.alMode)
            fields_.gapOrAl = fields_.alText;
        else
            fields_.gapOrAl = suite::formatFixed(suite::gapForInductanceFactor(lastAL_, core_, material_) + 0.005, 2);
    }
    UpdateData(false);
    Calculate();
}

void CFenwyraDlg::save() {
    UpdateData(true);
    saveInputs(coreAndMaterialForFileName() + fields_.F + "кГц, " + fields_.Umax + "В, " + fields_.U2max + "В, " +
               fields_.P2 + "Вт.sav");
}

void CFenwyraDlg::refreshAfterLoad() {
    // An empty or unknown material name falls back as at start-up; a shortened name
    // becomes its entry's whole text.
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    UpdateData(false);
    selectAndLoadMaterial();
    showRequiredLabel();
    selectLoadedCore();
    invalidate();
    setFocus(dlg::IDOK);
}
