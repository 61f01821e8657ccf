#pragma once
// The handling the flyback programs' main windows share (Korvane and Quendra on a ferrite
// core, Brisolt on powder rings): the supply fields and radios, the switch fields and
// radios, the RCD clamp calculator of the menu with its kept values, and the secondaries'
// keys, hints and part of the proposed file name; for Korvane and Brisolt also the design
// inputs with their handlers, the results, the five secondaries and the calculated tool
// tips. It stands between the program's dialog and the core group's dialog it is built on;
// Fields is the program's calculation fields, which name these inputs and results alike.

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/numbers.h"
#include "core/parameter_file.h"
#include "dialogs/clamper_dialog.h"
#include "frame/design_hints.h"
#include "frame/flyback_window_template.h"
#include "frame/program_dialog.h"

namespace suite {

struct FlybackControls {
    int Umin = dlg::NO_ID, Unom = dlg::NO_ID, Umax = dlg::NO_ID, supplyDc = dlg::NO_ID, supplyAc = dlg::NO_ID;
    int switchVoltage = dlg::NO_ID, switchSat = dlg::NO_ID, switchRds = dlg::NO_ID, rds = dlg::NO_ID,
        usat = dlg::NO_ID;
};

// Tool tips the flyback windows give alike.
inline constexpr const char* kWindingCurrentHint = "Действующий ток";
inline constexpr const char* kReflectedHint =
    "Сюда вводится желаемое отраженное напряжение на первичной обмотке.\nОтраженное напряжение - это "
    "напряжение, которое \"отражается\" из вторичной обмотки на обратном ходе, когда идет передача энергии в "
    "нагрузку.\nОтраженное напряжение вычисляется по выходному напряжению через коэфициент трансформации, "
    "как для обычного трансформатора.";
inline constexpr const char* kContinuityHint =
    "Неразрывность тока означает, что при передаче энергии на обратном ходе передается не вся энергия, "
    "запасенная в сердечнике.\nВ индуктивности остается некоторая часть тока, и при открытии ключа в нем "
    "сразу начинает течь этот, оставшийся не израсходованным, ток.\n0% соответствует разрывному току.\n"
    "Величина неразрывности показывает, какая часть тока остается неизрасходованной.";

// The numbers above from a program's enumeration `Control` of the window, which names these
// controls as the three programs do (kUmin, kUnom, kUmax, kSupplyDc, kSupplyAc, kSwitchVoltage …).
template <class Control>
constexpr FlybackControls flybackControls() {
    return {.Umin = Control::kUmin, .Unom = Control::kUnom, .Umax = Control::kUmax, .supplyDc = Control::kSupplyDc,
            .supplyAc = Control::kSupplyAc, .switchVoltage = Control::kSwitchVoltage, .switchSat = Control::kSwitchSat,
            .switchRds = Control::kSwitchRds, .rds = Control::kRds, .usat = Control::kUsat};
}

template <class CoreDialog, class Fields>
class FlybackDialog : public CoreDialog {
protected:
    using CoreDialog::CoreDialog;

    // Binds the supply fields and the DC/AC radios; choosing the other kind of supply
    // fills in or converts the voltages.
    void bindSupply(const FlybackControls& ids) {
        ids_ = ids;
        this->bindText(ids.Umin, fields_.Umin);
        this->bindText(ids.Unom, fields_.Unom);
        this->bindText(ids.Umax, fields_.Umax);
        this->bindRadio(ids.supplyDc, fields_.ac);
        this->connectSupplyRadios(ids.supplyDc, ids.supplyAc, fields_.ac, fields_.Umin, fields_.Unom, fields_.Umax);
    }

    // Binds the switch's highest voltage, the radios Uнас. and Rds(on) and the two fields
    // they enable.
    void bindSwitch() {
        this->bindText(ids_.switchVoltage, fields_.Usw);
        this->bindRadio(ids_.switchSat, fields_.rds);  // the group's order is Uнас. (0), Rds(on) (1)
        this->bindText(ids_.rds, fields_.Rds);
        this->bindText(ids_.usat, fields_.Usat);
        this->onClick(ids_.switchRds, [this] { showSwitchFields(); });
        this->onClick(ids_.switchSat, [this] { showSwitchFields(); });
    }

    // Korvane's and Brisolt's inputs from the frequency to the wire diameters (after
    // bindSupply). "Авто" leaves the reflected voltage to the design and disables its field;
    // both check boxes recalculate; a continuity typed above 70 % becomes 70.
    void bindDesignInputs(const FlybackDesignInputControls& ids) {
        this->bindText(ids.frequency, fields_.F);
        this->bindText(ids.reflected, fields_.Ur);
        this->bindCheck(ids.autoReflected, fields_.autoUr);
        bindSwitch();
        this->bindText(ids.currentDensity, fields_.J);
        this->bindText(ids.continuity, fields_.continuity);
        this->bindText(ids.threshold, fields_.Uth);
        this->bindText(ids.primaryDiameter, fields_.d1);
        this->bindCheck(ids.useDiameters, fields_.useDiameters);
        this->onClick(ids.autoReflected, [this, ids] {
            this->enable(ids.reflected, this->checked(ids.autoReflected) == 0);
            this->Calculate();
        });
        this->onClick(ids.useDiameters, [this] { this->Calculate(); });
        this->onEditChange(ids.continuity, [this, ids] {
            if (parseDecimal(this->text(ids.continuity)) > 70) this->setText(ids.continuity, "70");
        });
    }

    // Binds the results both Korvane and Brisolt show.
    void bindDesignResults(const FlybackResultControls& ids) {
        const PrimaryResultControls& primary = ids.primary;
        const std::pair<int, std::string*> texts[] = {
            {ids.al, &fields_.AL},           {ids.mue, &fields_.mue},
            {ids.bpeak, &fields_.Bpk},       {ids.coreLoss, &fields_.coreLoss},
            {ids.fill, &fields_.fill},       {primary.inductance, &fields_.L},
            {primary.inductanceUnit, &fields_.LUnit}, {primary.turns, &fields_.N1},
            {primary.wire, &fields_.wire1},  {primary.currentDensity, &fields_.J1},
            {primary.reflected, &fields_.UrOut}, {primary.spike, &fields_.spike},
            {primary.peakCurrent, &fields_.Ipk}, {primary.sense, &fields_.Rsense},
            {primary.capacitor, &fields_.C},
        };
        for (const auto& [id, member] : texts) this->bindText(id, *member);
        for (int p = 0; p < 3; ++p) {
            this->bindText(ids.inputCurrent + p, fields_.Iavg[p]);
            this->bindText(ids.duty + p, fields_.D[p]);
            this->bindText(ids.continuity + p, fields_.k[p]);
        }
    }

    // The tool tips a calculation of Korvane or Brisolt gave: the primary inductance's, the
    // flux's and the RMS currents' of the supply points and of the secondaries. One it left
    // empty keeps the text its area has.
    void showCalculatedHints(const FlybackResultControls& ids, const FiveSecondariesControls& secondaries) {
        if (!fields_.inductanceHint.empty()) this->setHint(ids.primary.inductance, fields_.inductanceHint);
        if (!fields_.fluxHint.empty()) this->setHint(ids.bpeak, fields_.fluxHint);
        for (int p = 0; p < 3; ++p)
            if (!fields_.currentHints[p].empty()) this->setHint(ids.inputCurrent + p, fields_.currentHints[p]);
        for (int i = 0; i < 5; ++i)
            if (!fields_.out[i].currentHint.empty()) this->setHint(secondaries.J + i, fields_.out[i].currentHint);
    }

    // Rds(on) enables its field, Uнас. the other one.
    void showSwitchFields() {
        const bool rds = this->checked(ids_.switchRds) != 0;
        this->enable(ids_.rds, rds);
        this->enable(ids_.usat, !rds);
    }

    // The menu command opens the RCD clamp calculator on the last results; the values
    // changed there are kept (and saved with the inputs).
    void connectClamper(int menuCommand, int resourceId) {
        this->onMenu(menuCommand, [this, resourceId] {
            this->UpdateData(true);
            const ClampCallerValues caller{fields_.UrOut, fields_.L, fields_.LUnit, fields_.Ipk, fields_.F};
            CClamperDlg clamper(caller, clamp_, resourceId);
            clamper.DoModal();
            clamp_ = clamper.values();
        });
    }

    void appendClampKeys(KeyTable& keys) {
        for (auto [key, member] : {std::pair{"Uclamp", &clamp_.Uclamp}, std::pair{"Ures", &clamp_.Ures},
                                   std::pair{"Ceq", &clamp_.Ceq}, std::pair{"Ls", &clamp_.Ls},
                                   std::pair{"TL1", &clamp_.TL1}, std::pair{"TLs", &clamp_.TLs}})
            keys.push_back(textKey(key, *member));
    }

    // One key per winding, the prefix with the winding's number: "U21", "U22" …
    template <class Winding, std::size_t N>
    static void appendWindingKeys(KeyTable& keys, const char* prefix, std::array<Winding, N>& windings,
                                  std::string Winding::*member,
                                  ParameterKey (*makeKey)(const std::string&, std::string&) = textKey) {
        for (std::size_t i = 0; i < N; ++i) keys.push_back(makeKey(prefix + std::to_string(i + 1), windings[i].*member));
    }

    // The keys of the secondaries' voltages, currents, diode drops and wire diameters, with
    // the primary's wire diameter among them, in their order in the files.
    void appendSecondariesKeys(KeyTable& keys) {
        using Inputs = typename decltype(fields_.secondaries)::value_type;
        appendWindingKeys(keys, "U2", fields_.secondaries, &Inputs::U);
        appendWindingKeys(keys, "I2", fields_.secondaries, &Inputs::I);
        appendWindingKeys(keys, "Ud", fields_.secondaries, &Inputs::Ud);
        keys.push_back(textKey("d11", fields_.d1));
        appendWindingKeys(keys, "d2", fields_.secondaries, &Inputs::d);
    }

    // Binds the five secondaries' inputs and results of Korvane and Brisolt.
    void bindFiveSecondaries(const FiveSecondariesControls& ids) {
        for (int i = 0; i < 5; ++i) {
            this->bindText(ids.U + i, fields_.secondaries[i].U);
            this->bindText(ids.I + i, fields_.secondaries[i].I);
            this->bindText(ids.Ud + i, fields_.secondaries[i].Ud);
            this->bindText(ids.d + i, fields_.secondaries[i].d);
            this->bindText(ids.turns + i, fields_.out[i].turns);
            this->bindText(ids.wire + i, fields_.out[i].wire);
            this->bindText(ids.Uout + i, fields_.out[i].Uout);
            this->bindText(ids.Urev + i, fields_.out[i].Urev);
            this->bindText(ids.ripple + i, fields_.out[i].Ic);
            this->bindText(ids.J + i, fields_.out[i].J);
        }
    }

    // The first tool tips of the secondaries' results (first id + winding index).
    void setSecondariesResultHints(int Uout, int Urev, int ripple, int J) {
        for (int i = 0; i < static_cast<int>(fields_.out.size()); ++i) {
            this->setHint(J + i, kWindingCurrentHint);
            this->setHint(Uout + i, "Выходное напряжение");
            this->setHint(Urev + i, "Обратное напряжение на выходном диоде");
            this->setHint(ripple + i,
                          "Действующий ток в выходном конденсаторе.\nКонденсаторы следует выбирать по документации, "
                          "исходя из допустимой величины пульсации тока (Ripple current).");
        }
    }

    // The end of a proposed file name: ", 12Вx2А" for each secondary with a voltage.
    std::string secondariesForFileName() const {
        std::string part;
        for (const auto& s : fields_.secondaries)
            if (!s.U.empty()) part += ", " + s.U + "Вx" + s.I + "А";
        return part;
    }

    Fields fields_;
    ClampValues clamp_;

private:
    FlybackControls ids_;
};

}  // namespace suite
