#include "brisolt_dialog.h"

#include "brisolt_template.h"
#include "core/numbers.h"
#include "frame/supply_fields.h"

using namespace brisolt;

namespace {

const char* const kFallbackMaterial = "60u Kool Mu Magnetics";
// The core of a first start; a remembered core the catalogue does not hold selects the
// seventh entry of the list.
const char* const kDefaultCore = "D 32.8/20.1/10.7";
constexpr int kFallbackCoreEntry = 6;

suite::ProgramTraits brisoltTraits() {
    suite::ProgramTraits t = suite::powderRingTraits("Brisolt", kMaterial, kMaterialFiles, kFallbackMaterial);
    // What is typed into the open dialog's name field is not used.
    t.chooser.openNameField = suite::NameFieldKind::Edit;
    t.chooser.openClassName = "COpenFile";
    t.chooser.saveClassName = "CSaveFile";
    return t;
}

const char* const kCurrentHint = "Действующий ток";
const char* const kSkinHint = "Диаметр провода по скин-эффекту";

}  // namespace

CBrisoltDlg::CBrisoltDlg()
    : PowderRingDialog(mainTemplate(), "CBrisoltDlg", brisoltTraits(), kCoreGroup, {"", kFallbackCoreEntry},
                       kDefaultCore) {
    materialName_ = kFallbackMaterial;

    bindText(kUmin, fields_.Umin);
    bindText(kUnom, fields_.Unom);
    bindText(kUmax, fields_.Umax);
    bindRadio(kSupplyDc, fields_.ac);
    bindText(kFrequency, fields_.F);
    bindText(kReflected, fields_.Ur);
    bindCheck(kAuto, fields_.autoUr);
    bindText(kSwitchVoltage, fields_.Usw);
    bindRadio(kSwitchSat, fields_.rds);  // the group's order is Uнас. (0), Rds(on) (1)
    bindText(kRds, fields_.Rds);
    bindText(kUsat, fields_.Usat);
    bindText(kCurrentDensity, fields_.J);
    bindText(kContinuity, fields_.continuity);
    bindText(kThreshold, fields_.Uth);
    bindText(kPrimaryDiameter, fields_.d1);
    bindCheck(kUseDiameters, fields_.useDiameters);
    for (int i = 0; i < 5; ++i) {
        bindText(kSecondaryU + i, fields_.secondaries[i].U);
        bindText(kSecondaryI + i, fields_.secondaries[i].I);
        bindText(kSecondaryUd + i, fields_.secondaries[i].Ud);
        bindText(kSecondaryD + i, fields_.secondaries[i].d);
        bindText(kTurns2 + i, fields_.out[i].turns);
        bindText(kWire2 + i, fields_.out[i].wire);
        bindText(kUout + i, fields_.out[i].Uout);
        bindText(kUrev + i, fields_.out[i].Urev);
        bindText(kRipple + i, fields_.out[i].Ic);
        bindText(kJ2 + i, fields_.out[i].J);
    }
    bindText(kMaterial, materialName_);
    bindText(kRingCount, fields_.ringCount);
    bindCoreGroup(fields_.Ae, fields_.An, fields_.Ve);
    const std::pair<int, std::string*> results[] = {
        {kAlResult, &fields_.AL},        {kMuEffective, &fields_.mue},     {kBpeak, &fields_.Bpk},
        {kCoreLoss, &fields_.coreLoss},  {kFill, &fields_.fill},           {kInductance, &fields_.L},
        {kInductanceUnit, &fields_.LUnit}, {kPrimaryTurns, &fields_.N1},   {kPrimaryWire, &fields_.wire1},
        {kPrimaryJ, &fields_.J1},        {kReflectedOut, &fields_.UrOut},  {kSpike, &fields_.spike},
        {kPeakCurrent, &fields_.Ipk},    {kSense, &fields_.Rsense},        {kCapacitor, &fields_.C},
    };
    for (const auto& [id, member] : results) bindText(id, *member);
    for (int p = 0; p < 3; ++p) {
        bindText(kInputCurrent + p, fields_.Iavg[p]);
        bindText(kDuty + p, fields_.D[p]);
        bindText(kContinuityOut + p, fields_.k[p]);
    }

    onClick(kSave, [this] { saveDesign(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kSupplyDc, [this] { supplyChosen(false); });
    onClick(kSupplyAc, [this] { supplyChosen(true); });
    onClick(kSwitchRds, [this] { showSwitchFields(); });
    onClick(kSwitchSat, [this] { showSwitchFields(); });
    onClick(kAuto, [this] {
        enable(kReflected, checked(kAuto) == 0);
        Calculate();
    });
    onClick(kUseDiameters, [this] { Calculate(); });
    onEditChange(kContinuity, [this] { continuityTyped(); });
    onEditChange(kRingCount, [this] { ringCountTyped(); });
    onMenu(kMenuClamp, [this] { showClamper(); });
}

suite::KeyTable CBrisoltDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    suite::KeyTable keys = stackKeysAnd(fields_.ringCount, {
        textKey("Umin", fields_.Umin),   textKey("Unom", fields_.Unom),    textKey("Umax", fields_.Umax),
        integerKey("setevoe", fields_.ac), textKey("Fconv", fields_.F),    textKey("Umirror", fields_.Ur),
        textKey("Utrmax", fields_.Usw),  textKey("j", fields_.J),          textKey("Rds", fields_.Rds),
        textKey("Unas", fields_.Usat),   integerKey("rds", fields_.rds),   textKey("Iccm", fields_.continuity),
        textKey("Uthres", fields_.Uth),
    });
    for (int i = 0; i < 5; ++i) keys.push_back(textKey("U2" + std::to_string(i + 1), fields_.secondaries[i].U));
    for (int i = 0; i < 5; ++i) keys.push_back(textKey("I2" + std::to_string(i + 1), fields_.secondaries[i].I));
    for (int i = 0; i < 5; ++i) keys.push_back(textKey("Ud" + std::to_string(i + 1), fields_.secondaries[i].Ud));
    keys.push_back(textKey("d11", fields_.d1));
    for (int i = 0; i < 5; ++i) keys.push_back(textKey("d2" + std::to_string(i + 1), fields_.secondaries[i].d));
    keys.push_back(integerKey("yes_d", fields_.useDiameters));
    for (auto [key, member] : {std::pair{"Uclamp", &clamp_.Uclamp}, std::pair{"Ures", &clamp_.Ures},
                               std::pair{"Ceq", &clamp_.Ceq}, std::pair{"Ls", &clamp_.Ls}, std::pair{"TL1", &clamp_.TL1},
                               std::pair{"TLs", &clamp_.TLs}})
        keys.push_back(textKey(key, *member));
    return keys;
}

void CBrisoltDlg::setUpHints() {
    setCoreGroupHints();
    setDesignHints(kCurrentDensity, kUseDiameters, kLoad, kSave);
    setHint(kRds, "В это поле следует ввести сопротивление открытого канала Rds(on).");
    setHint(kSwitchRds, "Этот переключатель используется для полевых транзисторов.");
    setHint(kUsat,
            "В это поле следует ввести напряжение насыщения биполярных или IGBT транзисторов.\n"
            "Для полевых транзисторов в этом поле выводится расчетная величина падения напряжения на транзисторе.");
    setHint(kSwitchSat, "Этот переключатель используется для биполярных или IGBT транзисторов.");
    setHint(kSecondaryUd,
            "В эти поля вводится прямое падение напряжения на диодах, которое можно узнать из даташита.\n"
            " Если диоды нагружены не на номинальный ток, то по графику в даташите можно оценить падение для "
            "заданного тока.");
    setHint(kAuto, "Автоматический выбор отраженного напряжения.");
    setHint(kReflected,
            "Сюда вводится желаемое отраженное напряжение на первичной обмотке.\nОтраженное напряжение - это "
            "напряжение, которое \"отражается\" из вторичной обмотки на обратном ходе, когда идет передача энергии в "
            "нагрузку.\nОтраженное напряжение вычисляется по выходному напряжению через коэфициент трансформации, "
            "как для обычного трансформатора.");
    setHint(kSwitchVoltage,
            "Сюда вводится максимальное допустимое напряжение на ключе, которое можно узнать из документации "
            "(даташита).");
    setHint(kContinuity,
            "Неразрывность тока означает, что при передаче энергии на обратном ходе передается не вся энергия, "
            "запасенная в сердечнике.\nВ индуктивности остается некоторая часть тока, и при открытии ключа в нем "
            "сразу начинает течь этот, оставшийся не израсходованным, ток.\n0% соответствует разрывному току.\n"
            "Величина неразрывности показывает, какая часть тока остается неизрасходованной.");
    setResultHints();
}

// The result areas' first texts; each calculation replaces those it computes.
void CBrisoltDlg::setResultHints() {
    setHint(kInductance, "Индуктивность первичной обмотки, не более");
    setHint(kBpeak, "Амплитуда переменной составляющей индукции");
    for (int p = 0; p < 3; ++p) setHint(kInputCurrent + p, kCurrentHint);
    setHint(kPrimaryWire, kSkinHint);
    for (int i = 0; i < 5; ++i) {
        setHint(kJ2 + i, kCurrentHint);
        setHint(kWire2 + i, kSkinHint);
        setHint(kUout + i, "Выходное напряжение");
        setHint(kUrev + i, "Обратное напряжение на выходном диоде");
        setHint(kRipple + i,
                "Действующий ток в выходном конденсаторе.\nКонденсаторы следует выбирать по документации, исходя из "
                "допустимой величины пульсации тока (Ripple current).");
    }
}

void CBrisoltDlg::showSwitchFields() {
    const bool rds = checked(kSwitchRds) != 0;
    enable(kRds, rds);
    enable(kUsat, !rds);
}

void CBrisoltDlg::showRestoredStates() {
    // "Авто" is off at every start.
    fields_.autoUr = 0;
    enable(kReflected, true);
    showSwitchFields();
}

void CBrisoltDlg::Calculate() {
    UpdateData(true);
    // While a core is being added its fields hold what the user types for the new ring:
    // the calculation (of the ring selected before) must not overwrite them.
    const std::string typedAe = fields_.Ae, typedAn = fields_.An, typedVe = fields_.Ve;
    const std::vector<std::string> messages = calculateFlyback(fields_, ring(), material_, wires());
    if (addingCore()) fields_.Ae = typedAe, fields_.An = typedAn, fields_.Ve = typedVe;
    // The messages come before the results are written to the window.
    for (const std::string& message : messages) showMessage(message);
    UpdateData(false);
    // A stopped calculation leaves the hints of what it did not reach at their first texts.
    setResultHints();
    if (!fields_.skinHint.empty()) {
        setHint(kPrimaryWire, fields_.skinHint);
        setHint(kWire2, fields_.skinHint);
    }
    if (!fields_.inductanceHint.empty()) setHint(kInductance, fields_.inductanceHint);
    if (!fields_.fluxHint.empty()) setHint(kBpeak, fields_.fluxHint);
    for (int p = 0; p < 3; ++p)
        if (!fields_.currentHints[p].empty()) setHint(kInputCurrent + p, fields_.currentHints[p]);
    for (int i = 0; i < 5; ++i)
        if (!fields_.out[i].currentHint.empty()) setHint(kJ2 + i, fields_.out[i].currentHint);
}

void CBrisoltDlg::supplyChosen(bool ac) {
    const bool wasAc = fields_.ac != 0;
    UpdateData(true);
    suite::switchSupplyFields(ac, wasAc, fields_.Umin, fields_.Unom, fields_.Umax);
    UpdateData(false);
}

void CBrisoltDlg::continuityTyped() {
    if (suite::parseDecimal(text(kContinuity)) > kHighestContinuity) setText(kContinuity, "70");
}

void CBrisoltDlg::ringCountTyped() {
    if (suite::parseInteger(text(kRingCount)) > kMostRings) setText(kRingCount, std::to_string(kMostRings));
}

std::string CBrisoltDlg::proposedSaveName() const {
    std::string name = coreAndMaterialForFileName();
    name += fields_.F + "кГц, " + fields_.Umin + "В, (" + fields_.Ur + "В)";
    for (const SecondaryInputs& s : fields_.secondaries)
        if (!s.U.empty()) name += ", " + s.U + "Вx" + s.I + "А";
    return name + ".sav";
}

void CBrisoltDlg::refreshAfterLoad() {
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    UpdateData(false);
    // A name that is only the beginning of an entry becomes the entry's whole text before
    // its file is read; a material that cannot be read gives way to the fallback one,
    // while the box shows what the file named (nothing when no entry begins with it).
    if (selectMaterialEntry() < 0 || !loadMaterial()) {
        materialName_ = kFallbackMaterial;
        loadMaterial();
    }
    showSwitchFields();
    selectCurrentCore();
    UpdateData(false);
    setFocus(dlg::IDOK);
}

void CBrisoltDlg::showClamper() {
    UpdateData(true);
    const suite::ClampCallerValues caller{fields_.UrOut, fields_.L, fields_.LUnit, fields_.Ipk, fields_.F};
    suite::CClamperDlg clamper(caller, clamp_, suite::clamper::kResourceBrisolt);
    clamper.DoModal();
    clamp_ = clamper.values();
}
