#include "magnetics/pfc_stage.h"

#include <cmath>
#include <numbers>

#include "core/numbers.h"

namespace suite {

std::string pfcMustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

std::string pfcPositiveInRange(const std::string& field, double value, Quantity quantity) {
    if (!(value > 0)) return pfcMustBePositive(field);
    return rangeRefusal(field, value, quantity);
}

std::string pfcInputRefusal(double Umin, double Umax, double F, double J, double U2min, double U2nom, double P2,
                            double desired) {
    const struct {
        const char* field;
        double value;
        Quantity quantity;
    } inputs[] = {
        {"Напряжение питания (мин.), В", Umin, Quantity::Voltage},
        {"Напряжение питания (макс.), В", Umax, Quantity::Voltage},
        {"Частота преобразования, кГц", F, Quantity::FrequencyKHz},
        {"Плотность тока, А/мм2", J, Quantity::CurrentDensity},
        {"Минимальное напряжение, В", U2min, Quantity::Voltage},
        {"Номинальное напряжение, В", U2nom, Quantity::Voltage},
        {"Номинальная мощность, Вт", P2, Quantity::Power},
    };
    for (const auto& in : inputs)
        if (std::string why = pfcPositiveInRange(in.field, in.value, in.quantity); !why.empty()) return why;
    // The desired diameter is looked up in the wire table at every calculation, used or
    // not: a text that is no diameter at all is named here rather than echoed in a message.
    if (!(desired > 0)) return pfcMustBePositive("Диаметр провода (желаемый), мм");
    return "";
}

namespace {
// No result shows more than ten whole digits: beyond that the inputs describe no real choke.
constexpr double kLargestShown = 1e9;
}  // namespace

std::string pfcVoltageRefusal(double Umin, double Umax, double U2min, double U2nom) {
    // A boost stage lifts the rectified mains: its output stays above the crest of the
    // highest mains voltage, and the output voltage may only fall to a lower value.
    if (Umin > Umax) return "Расчеты прерваны.\nМинимальное напряжение питания больше максимального.";
    if (!(U2min < U2nom)) return "Расчеты прерваны.\nМинимальное выходное напряжение должно быть меньше номинального.";
    if (!(std::numbers::sqrt2 * Umax < U2nom))
        return "Расчеты прерваны.\nНоминальное выходное напряжение должно быть больше амплитуды максимального "
               "напряжения питания (" +
               formatFixed(std::numbers::sqrt2 * Umax, 1) + " В).";
    return {};
}

double pfcCapacitorRms(double Ip, double dI, double D, double Io) {
    double S = 0;
    if (Ip - dI - Io > 0) {
        const double a = Ip - dI - Io;
        S = (dI * a + a * a + dI * dI / 3) * (1 - D);
    } else {
        const double b = dI + Io - Ip;
        S = (std::pow(Ip - Io, 3) + b * b * b) * (1 - D) / dI / 3;
    }
    return std::sqrt(S + Io * Io * D);
}

double pfcWindingRms(double Ip, double dI) {
    const double valley = Ip - dI;
    return std::sqrt(dI * valley + valley * valley + dI * dI / 3);
}

bool CheckedResults::show(std::string& label, double value, int decimals, const char* caption) {
    if (!sane(value, caption)) return false;
    label = formatFixed(value, decimals);
    return true;
}

bool CheckedResults::showCount(std::string& label, long long value, const char* caption) {
    if (!sane(static_cast<double>(value), caption)) return false;
    label = formatInt(value);
    return true;
}

bool CheckedResults::showInductance(std::string& label, std::string& unit, double microhenries, const char* caption) {
    if (!sane(microhenries >= 1000 ? microhenries / 1000 : microhenries, caption)) return false;
    const ValueWithUnit v = formatInductance(microhenries);
    label = v.value, unit = v.unit;
    return true;
}

bool CheckedResults::showResistance(std::string& label, std::string& unit, double ohms, const char* caption) {
    if (!sane(ohms > 1 ? ohms : ohms > 0.001 ? ohms * 1000 : ohms * 1e6, caption)) return false;
    const ValueWithUnit v = formatResistance(ohms);
    label = v.value, unit = v.unit;
    return true;
}

bool CheckedResults::showCapacitance(std::string& label, std::string& unit, double nanofarads, int decimals,
                                     const char* caption) {
    const bool micro = nanofarads >= 1000;
    const double shown = micro ? nanofarads / 1000 : nanofarads;
    if (!sane(shown, caption)) return false;
    label = formatFixed(shown, decimals);
    unit = micro ? "мкФ" : "нФ";
    return true;
}

bool CheckedResults::sane(double value, const char* caption) {
    if (std::isfinite(value) && value >= 0 && value <= kLargestShown) return true;
    messages_.push_back(std::string("Расчеты прерваны.\nВеличина \"") + caption +
                        "\" получается вне разумных пределов.\nПроверьте исходные данные.");
    return false;
}

}  // namespace suite
