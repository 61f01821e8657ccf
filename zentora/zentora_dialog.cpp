/*
 * Binds the window's controls to a PulseFields record, the current ring core and the chosen
 * ferrite material, and runs both calculations through one routine. At start the ring catalogue is
 * read and the named core selected; a one-shot timer then selects it again and runs the
 * optimisation start. Each run reads the window into the fields, retakes the selected core, calls
 * the calculation, keeps its RMS currents and mark flags, writes the fields back, places the
 * spins, replaces tool tips and shows the messages. Spin buttons edit their field and restart the
 * optimisation start, and four typed fields are capped as they change. Saving and loading go
 * through the key table.
 */
#include "zentora_dialog.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/converter_pictures.h"
#include "dialogs/hints_dialog.h"
#include "frame/design_hints.h"
#include "frame/session.h"
#include "magnetics/missing_names.h"
#include "zentora_template.h"

using namespace zentora;

namespace {

// Material shown before any is loaded, and the one a loaded file falls back to when it names none.
const char* const kFallbackMaterial = "N87 Epcos";
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "41,8/26,2/12,5";
// Read as UTF-16 from the program folder and listed as the chooser's own file.
const char* const kRingCatalogue = "MalvikCores.txt";
// The first optimisation start runs from this timer, 100 ms after loadCoresAndSelect returns, not
// inside it.
constexpr int kStartTimer = 1;
constexpr int kStartDelayMs = 100;
// Colour of the frames and texts that OnPaint draws over the marked labels.
const dlg::Color kRed{255, 0, 0};

// Entries of the kOrder list; index 0 and 1 match kPrimaryFirst and kSecondariesFirst.
const char* const kOrderTexts[] = {"Первичная обмотка - Вторичные обмотки", "Вторичные обмотки - Первичная обмотка"};

// Settings handed to the base dialog: settings file, ferrite material family, material list, a
// read-only name field in the chooser, the ring catalogue as its own file, and the help-missing
// texts.
suite::ProgramTraits zentoraTraits() {
    suite::ProgramTraits t;
    t.program = "Zentora";
    t.settingsFile = "MalvikIT.ini";
    t.materials = suite::MaterialFamily::Ferrite;
    t.fallbackMaterial = kFallbackMaterial;
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.chooser.ownFiles = {kRingCatalogue};
    t.help.missingMessage = "В папке с программой отсутствует файл \"ReadMe.txt\".\nПомощь не загружена";
    t.help.missingCaption = "Ошибка!";
    return t;
}

// The group "Оптимизация": field and spin of each winding (primary, secondaries 1..3).
constexpr int kDiameterFields[4] = {kPrimaryDiameter, kOutputs[0].diameter, kOutputs[1].diameter,
                                    kOutputs[2].diameter};
// Index i of these four arrays is the winding index of PulseFields::diameterIndex and
// PulseOutcome::rms: 0 the primary, 1 to 3 the secondaries. Diameter spin positions are wire-table
// indices.
constexpr int kDiameterSpins[4] = {kPrimaryDiameterSpin, kOutputs[0].diameterSpin, kOutputs[1].diameterSpin,
                                   kOutputs[2].diameterSpin};
// Strand counts are plain integers, held between 1 and 10000 by the spins.
constexpr int kStrandFields[4] = {kPrimaryStrands, kOutputs[0].strands, kOutputs[1].strands, kOutputs[2].strands};
constexpr int kStrandSpins[4] = {kPrimaryStrandsSpin, kOutputs[0].strandsSpin, kOutputs[1].strandsSpin,
                                 kOutputs[2].strandsSpin};

// Takes the text by value, so a control's text can be passed straight in.
double numberOf(std::string text) { return suite::parseNumber(text); }

}  // namespace

// The default core and material names are set before binding, so the first UpdateData(false) shows
// them.
CZentoraDlg::CZentoraDlg() : ProgramDialog(mainTemplate(), "CZentoraDlg", zentoraTraits()) {
    coreName_ = kDefaultCore;
    materialName_ = kFallbackMaterial;
    PulseFields& f = fields_;

    // Each pair ties a control to the string that UpdateData copies in both directions; kCore and
    // kMaterial write into the dialog's own names, not into the PulseFields record.
    const std::pair<int, std::string*> texts[] = {
        {kUmin, &f.Umin}, {kUnom, &f.Unom}, {kUmax, &f.Umax}, {kFrequency, &f.F}, {kDuty, &f.D},
        {kDeadTime, &f.deadTime}, {kRds, &f.Rds}, {kUsat, &f.Usat}, {kFill, &f.ko}, {kCurrentDensity, &f.j},
        {kAmbient, &f.Ta}, {kStack, &f.stack}, {kTmax, &f.Tmax}, {kTurnsField, &f.N1}, {kPrimaryDiameter, &f.d1},
        {kPrimaryStrands, &f.n1}, {kCoreLabel, &f.core}, {kSkinDiameter, &f.dmax}, {kPrimaryTurns, &f.turns1},
        {kInductance, &f.L1}, {kInductanceUnit, &f.L1unit}, {kPrimaryWire, &f.wire1},
        {kPrimaryStrandsOut, &f.strands1}, {kPrimarySkin, &f.skin1}, {kPrimaryJ, &f.J1},
        {kPrimaryLayers, &f.layers1}, {kPrimaryLength, &f.length1}, {kPrimaryResistance, &f.resistance1},
        {kPrimaryLoss, &f.loss1}, {kFillOut, &f.fill}, {kFlux, &f.B}, {kCoreLoss, &f.coreLoss}, {kPout, &f.Pout},
        {kImag, &f.Imag}, {kIpk, &f.Ipk}, {kIin, &f.Iin}, {kPtr, &f.Ptr}, {kPd, &f.Pd}, {kPall, &f.Pall},
        {kEfficiency, &f.efficiency}, {kOverallPower, &f.Pg}, {kCopperLoss, &f.Pcu}, {kTotalLoss, &f.Ptot},
        {kRise, &f.rise}, {kTemperature, &f.T}, {kCore, &coreName_}, {kMaterial, &materialName_},
    };
    for (const auto& [id, member] : texts) bindText(id, *member);
    // Each output has its own control ids in kOutputs[k], bound to f.out[k] the same way.
    for (int k = 0; k < 3; ++k) {
        const OutputControls& c = kOutputs[k];
        OutputFields& o = f.out[k];
        const std::pair<int, std::string*> outputs[] = {
            {c.U, &o.U},           {c.I, &o.I},           {c.Imin, &o.Imin},     {c.Ud, &o.Ud},
            {c.diameter, &o.d},    {c.strands, &o.n},     {c.turns, &o.turns},   {c.wire, &o.wire},
            {c.strandsOut, &o.strands}, {c.Umin, &o.Umin}, {c.Unom, &o.Unom},    {c.Umax, &o.Umax},
            {c.ampMin, &o.ampMin}, {c.ampNom, &o.ampNom}, {c.ampMax, &o.ampMax}, {c.skin, &o.skin},
            {c.J, &o.J},           {c.L, &o.L},           {c.layers, &o.layers}, {c.length, &o.length},
            {c.resistance, &o.resistance}, {c.loss, &o.loss}};
        for (const auto& [id, member] : outputs) bindText(id, *member);
        // The three rectifier radios store 0 to 2, the values of Rectifier.
        bindRadio(c.rectifier, o.rectifier);
    }
    // Radio groups are bound through their first button, so 0 means DC supply, TL494, saturation
    // voltage, no stabilisation and push-pull, matching the enums of the calculation.
    bindRadio(kSupplyDc, f.mains);
    bindRadio(kTL494Radio, f.controller);
    bindRadio(kSaturationRadio, f.switchKind);
    bindRadio(kStabNo, f.stab);
    bindRadio(kPushPullRadio, f.scheme);
    bindCheck(kFeedbackLock, f.lock);

    onClick(kOptimise, [this] { OptimisationStart(); });
    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] {
        loadInputs();
        setFocus(kOptimise);
    });
    // These four radios only switch which inputs are enabled; nothing is recalculated.
    onClick(kTL494Radio, [this] { showEnableRules(); });
    onClick(kSG3525Radio, [this] { showEnableRules(); });
    onClick(kSaturationRadio, [this] { showEnableRules(); });
    onClick(kRdsRadio, [this] { showEnableRules(); });
    // Stabilisation and the feedback lock rerun the automatic calculation, which rewrites the
    // group "Оптимизация".
    onClick(kStabNo, [this] { AutomaticCalculation(); });
    onClick(kStabYes, [this] { AutomaticCalculation(); });
    onClick(kFeedbackLock, [this] { AutomaticCalculation(); });
    connectSupplyRadios(kSupplyDc, kSupplyMains, fields_.mains, fields_.Umin, fields_.Unom, fields_.Umax);
    onSelChange(kCore, [this] { coreSelected(); });
    onSelChange(kMaterial, [this] { materialSelected(); });
    // With no selection (-1) the order becomes 0, primary first; the optimisation start keeps the
    // chosen turns and wires.
    onSelChange(kOrder, [this] {
        UpdateData(true);
        fields_.order = std::max(0, selection(kOrder));
        OptimisationStart();
    });
    // Caps applied on every edit of these four fields.
    onEditChange(kFill, [this] { fillTyped(); });
    onEditChange(kDuty, [this] { dutyTyped(); });
    onEditChange(kTmax, [this] { temperatureTyped(); });
    onEditChange(kFrequency, [this] { frequencyTyped(); });
    onSpin(kTurnsSpin, [this](int delta) { countSpun(kTurnsSpin, kTurnsField, delta); });
    for (int i = 0; i < 4; ++i) {
        // i is captured by value, so each lambda keeps its own winding.
        onSpin(kStrandSpins[i], [this, i](int delta) { countSpun(kStrandSpins[i], kStrandFields[i], delta); });
        onSpin(kDiameterSpins[i], [this, i](int delta) { diameterSpun(i, delta); });
    }
    onMenu(kMenuPictures, [this] { showPictures(); });
}

// Lists every saved parameter under its file key; the same table serves saving and loading.
suite::KeyTable CZentoraDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    PulseFields& f = fields_;
    suite::KeyTable keys = {
        textKey("core", coreName_), textKey("mater", materialName_), integerKey("schema", f.scheme),
        textKey("F", f.F),          textKey("ki", f.D),               textKey("dtime", f.deadTime),
        integerKey("dtyes", f.controller),
        // The duty cycle is written a second time here; a reader takes the first.
        textKey("ki", f.D), textKey("Rds", f.Rds), textKey("Unas", f.Usat), integerKey("rds", f.switchKind),
        textKey("ko", f.ko), textKey("j", f.j), textKey("Umin", f.Umin), textKey("Unom", f.Unom),
        textKey("Umax", f.Umax), integerKey("setevoe", f.mains), integerKey("stab", f.stab)};
    // Keys are numbered from 1: output 0 gives "U2_1", "I2_1", "I21min", "Ud1" and "vypr1".
    for (int k = 0; k < 3; ++k) keys.push_back(textKey("U2_" + std::to_string(k + 1), f.out[k].U));
    for (int k = 0; k < 3; ++k) keys.push_back(textKey("I2_" + std::to_string(k + 1), f.out[k].I));
    for (int k = 0; k < 3; ++k) keys.push_back(textKey("I2" + std::to_string(k + 1) + "min", f.out[k].Imin));
    for (int k = 0; k < 3; ++k) keys.push_back(textKey("Ud" + std::to_string(k + 1), f.out[k].Ud));
    for (int k = 0; k < 3; ++k) keys.push_back(integerKey("vypr" + std::to_string(k + 1), f.out[k].rectifier));
    for (suite::ParameterKey key : {integerKey("pri_sec", f.order), textKey("stek", f.stack), textKey("tamax", f.Ta),
                                    textKey("tdmax", f.Tmax), textKey("w11", f.N1), textKey("d11", f.d1)})
        keys.push_back(key);
    // Secondary wire diameters under "d21" to "d23".
    for (int k = 0; k < 3; ++k) keys.push_back(textKey("d2" + std::to_string(k + 1), f.out[k].d));
    keys.push_back(textKey("n11", f.n1));
    // The secondary strand counts are written from the result labels and read into the
    // fields; a label that a stopped calculation left empty gives way to its field, so that
    // no strand count is lost.
    for (int k = 0; k < 3; ++k) {
        const std::string key = "n2" + std::to_string(k + 1);
        keys.push_back(f.out[k].strands.empty() ? textKey(key, f.out[k].n)
                                                : suite::splitTextKey(key, f.out[k].strands, f.out[k].n));
    }
    keys.push_back(integerKey("enable", f.lock));
    return keys;
}

void CZentoraDlg::setUpHints() {
    setHint(kFill, "Коэффициент заполнения окна характеризует, какую часть окна сердечника займет медь всех обмоток.");
    setHint(kCurrentDensity, "Плотность тока зависит от условий охлаждения и от размеров сердечника.");
    setHint(kFrequency,
            "Для ШИМ-контроллеров задается частота, равная половине частоты задающего генератора микросхемы. Импульсы "
            "задающего генератора подаются на выходы по очереди, поэтому частота на каждом выходе (и на "
            "трансформаторе) в 2 раза ниже частоты задающего генератора.\nМикросхемы IR2153, и подобные ей этого "
            "семейства микросхем, не являются ШИМ-контроллерами, и частота на их выходах равна частоте задающего "
            "генератора.\nНе стоит гнаться за большой частотой. При высокой частоте увеличиваются коммутационные "
            "потери в транзисторах и диодах. Также при большой частоте из-за малого числа витков ток намагничивания "
            "получается слишком велик, что приводит к большому току холостого хода и, соответственно, снижению КПД.");
    setHint(kOutputs[0].Ud,
            "В эти поля вводится прямое падение напряжения на диодах, которое можно узнать из даташита. Если диоды "
            "нагружены не на номинальный ток, то по графику в даташите можно оценить падение для заданного тока.");
    setHint(kTL494Radio,
            "Этот переключатель используется для TL494 и ей подобных микросхем, у которых максимальный рабочий цикл "
            "(duty cicle) не зависит от частоты.");
    setHint(kSG3525Radio,
            "Этот переключатель используется для микросхем, у которых мертвое время (dead time) либо фиксированное, "
            "как у IR2153, либо задается внешними элементами, как у SG3525, и не зависит от частоты.");
    setHint(kSaturationRadio, suite::kBipolarRadioHint);
    setHint(kRdsRadio,
            "Этот переключатель используется для полевых транзисторов. При этом в напряжение насыщения выводится "
            "расчетная величина падения напряжения на транзисторе");
    setHint(kStabYes,
            "Расчет ведется по минимальному напряжению питания. Первый выход является ведущим. И на него надо "
            "назначать выход с наибольшим потреблением. Остальные выходы считаются по первому. Для реальной "
            "стабилизации всех выходов следует применять дроссель групповой стабилизации.");
    setHint(kStabNo,
            "Расчет всех выходов ведется по номинальному напряжению питания. Применять дроссель групповой "
            "стабилизации не обязательно.");
    setHint(kFeedbackLock,
            "При установке этого флажка в стабилизированном преобразователе запрещается работа с отключенной "
            "обратной связью.");
    setHint(kAutomatic,
            "Основная работа в программе происходит в группе \"Оптимизация\".\nАвтоматический расчет применяется при "
            "выборе другого сердечника или при изменении любых исходных данных (за пределами группы "
            "\"Оптимизация\") для получения отправной точки при оптимизации намоточных данных трансформатора.");
    setHint(kLoad, "Загрузка сохраненных исходных данных из файла с расширеним .sav");
    setHint(kSave, "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
    setHint(kOptimise,
            "При изменении значений с помощью стрелок старт оптимизации запускается автоматически.\nНо если новое "
            "значение введено \"вручную\", то следует запускать оптимизацию этой кнопкой.");
    // Only the prefix; run replaces it with the calculation's core hint, or restores the prefix
    // when that hint is empty.
    setHint(kCoreLabel, "Сечение: ");
    for (int r = 0; r < 3; ++r) {
        // The three rectifier radios of each output, like the three scheme radios, have
        // consecutive ids starting at their first button.
        for (int k = 0; k < 3; ++k) setHint(kOutputs[k].rectifier + r, "Схемы выпрямления смотри в меню");
        setHint(kPushPullRadio + r, "Схемы преобразования смотри в меню");
    }
    setHint(kInductanceUnit, "Для пуш-пула рассчитывается индуктивность одной половины обмотки");
    // Run replaces this hint only when the calculation supplies a duty-cycle text.
    setHint(kOutputs[0].turns, "Коэффициент заполнения импульса");
}

// Duty cycle is editable only with the TL494 radio and dead time only without it; saturation
// voltage and Rds likewise exclude each other.
void CZentoraDlg::showEnableRules() {
    const bool tl494 = checked(kTL494Radio) != 0;
    enable(kDuty, tl494);
    enable(kDeadTime, !tl494);
    const bool saturation = checked(kSaturationRadio) != 0;
    enable(kUsat, saturation);
    enable(kRds, !saturation);
}

// A saved order out of range is clamped, e.g. 5 selects entry 1. std::max keeps the diameter range
// at 0..0 if the table's last index is negative.
void CZentoraDlg::showRestoredStates() {
    clearItems(kOrder);
    for (const char* text : kOrderTexts) addItem(kOrder, text);
    fields_.order = std::clamp(fields_.order, 0, 1);
    setSelection(kOrder, fields_.order);
    showEnableRules();
    for (int id : kDiameterSpins) setSpinRange(id, 0, std::max(0, wires().last()));
    for (int id : kStrandSpins) setSpinRange(id, 1, 10000);
    setSpinRange(kTurnsSpin, 1, 10000);
    syncSpins();
}

bool CZentoraDlg::loadMaterial() { return loadChosenMaterial(material_); }

// The list and the catalogue text are cleared first, so a failed read leaves both empty. A file
// refused as too large gets its own message; whenever the read is not ok, the missing-catalogue
// message follows and no cores are listed.
void CZentoraDlg::readCoreCatalogue() {
    clearItems(kCore);
    rings_.setText({});
    const suite::TextRead file = suite::readUtf16File(kRingCatalogue);
    if (file.status == suite::ReadStatus::TooLarge) showMessage(suite::tooLargeMessage(programFolder() + kRingCatalogue));
    if (!file.ok()) {
        showMessage("В папке с программой отсутствует файл базы данных сердечников!");
        return;
    }
    // A non-empty message is shown, but the names the catalogue did take are still listed.
    const std::string message = rings_.loadText(file.text, suite::CatalogueFamily::FerriteRings,
                                                programFolder() + kRingCatalogue);
    if (!message.empty()) showMessage(message);
    for (const std::string& name : rings_.names()) addItem(kCore, name);
}

// Selects the core whose name the settings or a saved file hold (or the entry that begins
// with it): the default core in place of one the catalogue does not hold, and the user is told.
void CZentoraDlg::selectNamedCore() {
    const suite::CoreChoice choice = suite::chooseNamedCore(control(kCore).items, coreName_, kDefaultCore);
    if (!choice.message.empty()) showMessage(choice.message);
    coreIndex_ = choice.entry;
    takeSelectedCore();
}

// core_ is reset first, so an invalid index or a refused record leaves zero dimensions. An
// out-of-range index becomes -1, and run then keeps this empty core instead of retaking it.
void CZentoraDlg::takeSelectedCore() {
    core_ = {};
    if (coreIndex_ < 0 || coreIndex_ >= itemCount(kCore)) {
        coreIndex_ = -1;
        return;
    }
    setSelection(kCore, coreIndex_);
    core_.name = coreName_ = itemText(kCore, coreIndex_);
    core_.refusal = rings_.recordRefusal(core_.name);
    // A refused record keeps only its name and refusal; the calculation shows the refusal.
    if (!core_.refusal.empty()) return;
    core_.OD = numberOf(rings_.value(core_.name, "OD"));
    core_.ID = numberOf(rings_.value(core_.name, "ID"));
    core_.OH = numberOf(rings_.value(core_.name, "OH"));
    core_.Ae = numberOf(rings_.value(core_.name, "Ae"));
    core_.le = numberOf(rings_.value(core_.name, "le"));
}

void CZentoraDlg::loadCoresAndSelect() {
    readCoreCatalogue();
    selectNamedCore();
    UpdateData(false);
    setTimer(kStartTimer, kStartDelayMs);
}

// Killing the timer first makes it fire once. The window is read before the core is selected
// again, so the names bound to kCore and kMaterial are current.
void CZentoraDlg::OnTimer(int timerId) {
    if (timerId != kStartTimer) return;
    killTimer(kStartTimer);
    UpdateData(true);
    selectNamedCore();
    UpdateData(false);
    OptimisationStart();
}

// Steps in order: read every control into fields_, retake the selected core so catalogue values
// are fresh, calculate, keep the RMS currents for diameterSpun and the mark flags for OnPaint,
// write the results back. A diameterIndex of -1 leaves its spin alone; syncSpins then aligns the
// other spins with the new field texts. invalidate repaints the marks, and the messages come after
// the window already shows the results.
void CZentoraDlg::run(Calculation calculation) {
    UpdateData(true);
    if (coreIndex_ >= 0) takeSelectedCore();
    const PulseOutcome outcome = calculation(fields_, core_, material_, wires());
    rms_ = outcome.rms;
    fillMark_ = outcome.fillMark;
    temperatureMark_ = outcome.temperatureMark;
    UpdateData(false);
    for (int i = 0; i < 4; ++i)
        if (fields_.diameterIndex[i] >= 0) setSpinPos(kDiameterSpins[i], fields_.diameterIndex[i]);
    syncSpins();
    setHint(kCoreLabel, fields_.coreHint.empty() ? "Сечение: " : fields_.coreHint);
    if (!fields_.dutyHint.empty()) setHint(kOutputs[0].turns, fields_.dutyHint);
    invalidate();
    for (const std::string& message : outcome.messages) showMessage(message);
}

void CZentoraDlg::AutomaticCalculation() { run(automaticCalculation); }

void CZentoraDlg::OptimisationStart() { run(optimisationStart); }

// The turns and strand spins show the numbers of their fields; the diameter spins the table
// index of their field's diameter.
void CZentoraDlg::syncSpins() {
    // Keeps a spin inside its range, e.g. "0" gives 1 and "25000" gives 10000.
    const auto countOf = [](const std::string& text) {
        const int n = suite::parseInteger(text);
        return std::clamp(n, 1, 10000);
    };
    // Moves a spin only when its position differs.
    const auto place = [this](int spin, int pos) {
        if (control(spin).pos != pos) setSpinPos(spin, pos);
    };
    if (!text(kTurnsField).empty()) place(kTurnsSpin, countOf(text(kTurnsField)));
    for (int i = 0; i < 4; ++i) {
        if (!text(kStrandFields[i]).empty()) place(kStrandSpins[i], countOf(text(kStrandFields[i])));
        // The diameter spin takes the table index that standardDiameter gives for the field's
        // diameter; skipped while the wire table is empty.
        if (!text(kDiameterFields[i]).empty() && !wires().empty())
            place(kDiameterSpins[i], wires().standardDiameter(numberOf(text(kDiameterFields[i]))).index);
    }
}

// An empty field counts as 0, so either step from it gives 1. From "42", a step of -1 writes 41
// and restarts the optimisation start.
void CZentoraDlg::countSpun(int spin, int field, int delta) {
    // The step starts from what the field holds, typed or not.
    const int now = text(field).empty() ? 0 : suite::parseInteger(text(field));
    const int next = std::clamp(now + delta, 1, 10000);
    setSpinPos(spin, next);
    setText(field, suite::formatInt(next));
    OptimisationStart();
}

// With an empty field the step starts from the spin's own position. The new index is clamped to
// the table and its diameter written with three decimals.
void CZentoraDlg::diameterSpun(int winding, int delta) {
    if (wires().empty()) return;
    const int field = kDiameterFields[winding];
    const int now = text(field).empty() ? control(kDiameterSpins[winding]).pos
                                        : wires().standardDiameter(numberOf(text(field))).index;
    const int index = std::clamp(now + delta, 0, wires().last());
    setSpinPos(kDiameterSpins[winding], index);
    const double d = wires().d[index];
    setText(field, suite::formatFixed(d, 3));
    // The strand count for the new wire, at the current of the last calculation.
    const double F = numberOf(text(kFrequency)), j = numberOf(text(kCurrentDensity));
    // Strands = counted value of Irms·k/(j·S), plus one; e.g. 10 A, k 1.2, j 7 A/mm² and S 0.3 mm²
    // give 12/2.1 ≈ 5.7. Windings without a current from the last pass, or counts of 10000 or
    // more, keep their strand count.
    if (rms_[winding] > 0 && F > 0 && j > 0) {
        const double k = skinFactor(d, skinDepth(F));
        const std::optional<long long> n = suite::countFromDouble(rms_[winding] * k / (j * wires().S[index]));
        if (n && *n < 10000) setText(kStrandFields[winding], suite::formatInt(*n + 1));
    }
    OptimisationStart();
}

// A cleared selection (-1) is ignored. A new core also picks a material from its name and runs the
// automatic calculation, not the optimisation start.
void CZentoraDlg::coreSelected() {
    UpdateData(true);
    const int index = selection(kCore);
    if (index < 0) return;
    coreIndex_ = index;
    takeSelectedCore();
    selectMaterialOfCore();
    UpdateData(false);
    AutomaticCalculation();
}

// The first material whose name occurs in the core's name becomes the material.
void CZentoraDlg::selectMaterialOfCore() {
    // Combo order decides between several matches; empty names are skipped because every string
    // contains one. Without a match the material stays unchanged.
    for (int k = 0; k < itemCount(kMaterial); ++k) {
        const std::string name = itemText(kMaterial, k);
        if (!name.empty() && coreName_.find(name) != std::string::npos) {
            materialName_ = name;
            setSelection(kMaterial, k);
            loadMaterial();
            return;
        }
    }
}

void CZentoraDlg::materialSelected() {
    // Recalculates only when the base reports the chosen material as taken.
    if (takeChosenMaterial()) AutomaticCalculation();
}

void CZentoraDlg::fillTyped() {
    // Fill factor above 0.4 is cut to 0.4, duty cycle above 0.5 to 0.5, Tmax above 100 to 100.
    if (numberOf(text(kFill)) > 0.4) setText(kFill, "0.4");
}

void CZentoraDlg::dutyTyped() {
    if (numberOf(text(kDuty)) > 0.5) setText(kDuty, "0.5");
}

void CZentoraDlg::temperatureTyped() {
    if (suite::parseInteger(text(kTmax)) > 100) setText(kTmax, "100");
}

void CZentoraDlg::frequencyTyped() {
    // A material without frequencies sets no cap; otherwise the highest frequency is written
    // without decimals.
    if (material_.frequencies.empty()) return;
    const double highest = material_.frequencies.back();
    if (numberOf(text(kFrequency)) > highest) setText(kFrequency, suite::formatFixed(highest, 0));
}

// The file name is built from the core, material, frequency, Umax and outputs; e.g. core
// "41,8/26,2/12,5", 50 kHz, 330 V and 24 V × 15 A give "41,8x26,2x12,5 <material>, 50кГц, 330В,
// 24Вх15А.sav". Outputs 2 and 3 appear only when their voltage is filled in.
void CZentoraDlg::save() {
    UpdateData(true);
    std::string name = coreName_ + " " + materialName_ + ", ";
    std::replace(name.begin(), name.end(), '/', 'x');
    const PulseFields& f = fields_;
    name += f.F + "кГц, " + f.Umax + "В, " + f.out[0].U + "Вх" + f.out[0].I + "А";
    for (int k = 1; k < 3; ++k)
        if (!f.out[k].U.empty()) name += ", " + f.out[k].U + "Вх" + f.out[k].I + "А";
    // Dots become commas before ".sav" is appended, so the extension keeps its dot.
    std::replace(name.begin(), name.end(), '.', ',');
    saveInputs(name + ".sav");
    setFocus(kOptimise);
}

// Loaded values are shown first; then the order is clamped, a missing material falls back to the
// default, the core is chosen by name (the default core if the catalogue lacks it), and the spins
// are synced before the optimisation start.
void CZentoraDlg::refreshAfterLoad() {
    UpdateData(false);
    fields_.order = std::clamp(fields_.order, 0, 1);
    setSelection(kOrder, fields_.order);
    showEnableRules();
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    takeLoadedMaterial(kFallbackMaterial);
    selectNamedCore();
    UpdateData(false);
    syncSpins();
    OptimisationStart();
    setFocus(kOptimise);
}

void CZentoraDlg::OnPaint(dlg::Painter& painter) {
    // The marks are drawn on every paint, so they stay as long as their labels say so.
    const std::pair<bool, int> marks[] = {{fillMark_, kFillOut}, {temperatureMark_, kTemperature}};
    for (const auto& [on, id] : marks) {
        if (!on) continue;
        const dlg::Rect box = dialogTemplate().find(id)->rect;
        painter.setPen(kRed, 1.5);
        painter.setNoBrush();
        // The frame lies 1 unit outside the label on each side and 0.5 above and below; the
        // label's text is repeated in red at kMarkX.
        painter.rectangle(box.x - 1, box.y - 0.5, box.w + 2, box.h + 1);
        painter.setPen(kRed, 1);
        painter.text(kMarkX, box.y + 1, text(id), 8);
    }
}

void CZentoraDlg::showPictures() { suite::showConverterAndRectifierCircuits(); }
