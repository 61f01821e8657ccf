/*
 * Builds Tamvelo's main window on the shared program dialog. The constructor binds each control to
 * a member of fields_ or to the core and material names, and keyTable lists what the settings file
 * keeps. Every click and selection handler ends in Calculate, which reads the controls into
 * fields_, runs calculatePushPull on core_, material_ and the wire table, writes the results back,
 * and then refreshes the tool tips and shows the messages. core_ is filled only through the core
 * chooser, with or without its window. material_ is filled through the material list, and a ring
 * core's permeability follows the material.
 */
#include "tamvelo_dialog.h"

#include "core/numbers.h"
#include "dialogs/core_chooser.h"
#include "tamvelo_template.h"

using namespace tamvelo;

namespace {

// Material name used when none is remembered; it is also handed to the traits as the fallback of
// the material list.
const char* const kFallbackMaterial = "N87 Epcos";
// The core of a first start, and of a remembered core the catalogue does not hold; the
// shipped catalogue holds it.
const char* const kDefaultCore = "R 36.0/23.0/15.0";

// Fixed tool-tip texts, shown whenever the calculation leaves the matching hint member of fields_
// empty.
const char* const kCoreHint = "Данные сердечника:";
const char* const kMinHint = "Минимальная амплитуда вторичных обмоток, Вольт";
const char* const kNomHint = "Номинальная амплитуда вторичных обмоток, Вольт";
const char* const kMaxHint = "Максимальная амплитуда вторичных обмоток, Вольт";

// Traits for the shared dialog: settingsOnly matches the header's note that the settings file is
// the only parameter file, and the material combo and the hidden list of material files are handed
// over by control number.
suite::ProgramTraits tamveloTraits() {
    suite::ProgramTraits t;
    t.program = "Tamvelo";
    t.settingsFile = "Tamvelo.ini";
    t.settingsOnly = true;
    t.materials = suite::MaterialFamily::Ferrite;
    t.fallbackMaterial = kFallbackMaterial;
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    return t;
}

}  // namespace

CTamveloDlg::CTamveloDlg() : ProgramDialog(mainTemplate(), "CTamveloDlg", tamveloTraits()) {
    coreName_ = kDefaultCore;
    materialName_ = kFallbackMaterial;

    // Each bind ties a control to the member that UpdateData copies to and from; a radio group is
    // bound by its first control and holds the index of the chosen radio.
    bindRadio(kPushPull, fields_.scheme);
    bindRadio(kSupplyDc, fields_.mains);
    bindText(kUmin, fields_.Umin);
    bindText(kUnom, fields_.Unom);
    bindText(kUmax, fields_.Umax);
    bindRadio(kTl494, fields_.controller);
    bindText(kFrequency, fields_.F);
    bindRadio(kStabOff, fields_.stab);
    bindRadio(kCoolerOff, fields_.cooler);
    bindText(kPrimaryDiameter, fields_.d1);
    bindCheck(kUseDiameters, fields_.useDiameters);
    bindText(kCoreName, coreName_);
    bindText(kMaterial, materialName_);
    for (int k = 0; k < 4; ++k) {
        bindText(kOutputU[k], fields_.outputs[k].U);
        bindText(kOutputP[k], fields_.outputs[k].P);
        bindRadio(kRectifier[k], fields_.outputs[k].rectifier);
        bindText(kOutputD[k], fields_.outputs[k].d);
        bindText(kVoltsMin[k], fields_.out[k].Umin);
        bindText(kVoltsNom[k], fields_.out[k].Unom);
        bindText(kVoltsMax[k], fields_.out[k].Umax);
        bindText(kChoke[k], fields_.out[k].L);
        bindText(kTurns2[k], fields_.out[k].turns);
        bindText(kWire2[k], fields_.out[k].wire);
    }
    // Result boxes paired with the fields_ strings that the calculation writes, so that one loop
    // binds them all.
    const std::pair<int, std::string*> results[] = {
        {kMaxDiameter, &fields_.maxDiameter}, {kPrimaryTurns, &fields_.N1},   {kInductance, &fields_.L1},
        {kInductanceUnit, &fields_.L1Unit},   {kFlux, &fields_.B},            {kCoreLoss, &fields_.coreLoss},
        {kPrimaryWire, &fields_.wire1},       {kMagnetising, &fields_.Imag},  {kPeakCurrent, &fields_.Ipk},
        {kInputCurrent, &fields_.Iin},        {kOutputPower, &fields_.Pout},  {kFill, &fields_.fill},
        {kOverallPower, &fields_.overall},
    };
    for (const auto& [id, member] : results) bindText(id, *member);

    onClick(kChooseCore, [this] { chooseCore(); });
    // Stabilisation, cooling and the use-diameters box recalculate at once on a click; typed texts
    // take effect only at the next Calculate, for example through the OK button.
    for (int id : {kStabOff, kStabOn, kCoolerOff, kCoolerOn, kUseDiameters}) onClick(id, [this] { Calculate(); });
    // The supply radios are connected together with the mains flag and the three supply voltage
    // texts.
    connectSupplyRadios(kSupplyDc, kSupplyMains, fields_.mains, fields_.Umin, fields_.Unom, fields_.Umax);
    onSelChange(kMaterial, [this] { materialSelected(); });
}

// Settings-file keys, each naming the member it is loaded into and saved from; the per-output keys
// are numbered from 1, so output k = 0 is stored as vypr1, U2_1, P2_1 and d21.
suite::KeyTable CTamveloDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    suite::KeyTable keys = {
        textKey("core", coreName_),           textKey("mater", materialName_),     integerKey("schema", fields_.scheme),
        textKey("Fconv", fields_.F),          textKey("Umin", fields_.Umin),       textKey("Unom", fields_.Unom),
        textKey("Umax", fields_.Umax),        integerKey("setevoe", fields_.mains), integerKey("dtyes", fields_.controller),
        integerKey("stab", fields_.stab),     integerKey("cooler", fields_.cooler),
    };
    for (int k = 0; k < 4; ++k) keys.push_back(integerKey("vypr" + std::to_string(k + 1), fields_.outputs[k].rectifier));
    for (int k = 0; k < 4; ++k) keys.push_back(textKey("U2_" + std::to_string(k + 1), fields_.outputs[k].U));
    for (int k = 0; k < 4; ++k) keys.push_back(textKey("P2_" + std::to_string(k + 1), fields_.outputs[k].P));
    keys.push_back(textKey("d11", fields_.d1));
    for (int k = 0; k < 4; ++k) keys.push_back(textKey("d2" + std::to_string(k + 1), fields_.outputs[k].d));
    keys.push_back(integerKey("yes_d", fields_.useDiameters));
    return keys;
}

// Clearing the four hint members before showAmplitudeHints makes the amplitude boxes show their
// fixed texts until a calculation fills the members.
void CTamveloDlg::setUpHints() {
    setHint(kFrequency,
            "Для ШИМ-контроллеров задается частота, равная половине частоты задающего генератора микросхемы. Импульсы "
            "задающего генератора подаются на выходы по очереди, поэтому частота на каждом выходе (и на "
            "трансформаторе) в 2 раза ниже частоты задающего генератора.\nМикросхемы IR2153, и подобные ей этого "
            "семейства микросхем, не являются ШИМ-контроллерами, и частота на их выходах равна частоте задающего "
            "генератора.\nНе стоит гнаться за большой частотой. При высокой частоте увеличиваются коммутационные "
            "потери в транзисторах и диодах. Также при большой частоте из-за малого числа витков ток намагничивания "
            "получается слишком велик, что приводит к большому току холостого хода и, соответственно, низкому КПД.");
    setHint(kTl494,
            "Этот переключатель используется для TL494 и ей подобных мелкосхем, у которых максимальный рабочий цикл "
            "(duty cicle) не зависит от частоты.");
    setHint(kIr2153,
            "Этот переключатель используется для мелкосхем, у которых мертвое время (dead time) либо фиксированное, "
            "как у IR2153, либо задается внешними элементами, как у SG3525, и не зависит от частоты.");
    setHint(kPrimaryDiameter, "Сюда вводится желаемый диаметр провода первичной обмотки.");
    for (int k = 0; k < 4; ++k) setHint(kOutputD[k], "Сюда вводится желаемый диаметр проводов вторичных обмоток.");
    setHint(kCoreName, kCoreHint);
    setHint(kInductanceUnit, "Для пуш-пула рассчитывается индуктивность одной половины обмотки");
    fields_.coreHint.clear();
    fields_.minHint.clear();
    fields_.nomHint.clear();
    fields_.maxHint.clear();
    showAmplitudeHints();
}

// For each of the three amplitude rows, the four output boxes get the calculation's text, or the
// fixed text while that one is empty; the struct holds references to the fields_ strings, so it
// reads their current values.
void CTamveloDlg::showAmplitudeHints() {
    const struct {
        const int* row;
        const std::string& text;
        const char* first;
    } rows[] = {{kVoltsMin, fields_.minHint, kMinHint}, {kVoltsNom, fields_.nomHint, kNomHint},
                {kVoltsMax, fields_.maxHint, kMaxHint}};
    for (const auto& r : rows)
        for (int k = 0; k < 4; ++k) setHint(r.row[k], r.text.empty() ? std::string(r.first) : r.text);
}

bool CTamveloDlg::loadMaterial() { return loadChosenMaterial(material_); }

// When applyWithoutWindow returns false, core_ is reset to all zeros with an empty refusal instead
// of keeping the earlier core, and coreName_ stays as it was.
void CTamveloDlg::loadCoresAndSelect() {
    // The chooser's opening and "Применить" without its window.
    suite::CCoresDlg chooser(coreName_, kDefaultCore, dataFolder(), material_.mu);
    if (chooser.applyWithoutWindow()) {
        const suite::ChosenCore& c = chooser.chosen();
        coreName_ = c.name;
        core_ = {c.Ae, c.An, c.le, c.mu, c.Ve, c.shape, c.refusal};
    } else {
        core_ = {};
    }
    // Writes the possibly changed core name into its field before Calculate reads the fields back.
    UpdateData(false);
    Calculate();
}

void CTamveloDlg::Calculate() {
    // Reading the controls first lets the calculation see what was typed; UpdateData(false) then
    // shows what the calculation wrote into fields_.
    UpdateData(true);
    const std::vector<std::string> messages = calculatePushPull(fields_, core_, material_, wires());
    UpdateData(false);
    // coreHint is set by the calculation; when it is empty the fixed caption is shown instead.
    setHint(kCoreName, fields_.coreHint.empty() ? std::string(kCoreHint) : fields_.coreHint);
    showAmplitudeHints();
    // Messages are shown one after another, in the order calculatePushPull returned them.
    for (const std::string& message : messages) showMessage(message);
}

void CTamveloDlg::chooseCore() {
    // Saves the typed fields before the chooser runs, so that the UpdateData(false) after it
    // writes back the same texts rather than stale ones.
    UpdateData(true);
    suite::CCoresDlg chooser(coreName_, kDefaultCore, dataFolder(), material_.mu);
    // Cancelling keeps the previous core and name and skips the calculation.
    if (chooser.DoModal() != dlg::IDOK) return;
    const suite::ChosenCore& c = chooser.chosen();
    coreName_ = c.name;
    core_ = {c.Ae, c.An, c.le, c.mu, c.Ve, c.shape, c.refusal};
    UpdateData(false);
    Calculate();
}

void CTamveloDlg::materialSelected() {
    UpdateData(true);
    // A negative index means no item is selected, and nothing changes then.
    const int index = selection(kMaterial);
    if (index < 0) return;
    materialName_ = itemText(kMaterial, index);
    loadMaterial();
    // A ring's permeability is its material's: the chooser gave it the one chosen then.
    if (core_.shape == 4) core_.mu = material_.mu;
    Calculate();
}
