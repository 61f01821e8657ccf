#include "magnetics/core_catalogue.h"

#include <algorithm>
#include <utility>

#include "core/data_file_check.h"
#include "core/input_ranges.h"
#include "core/key_lookup.h"
#include "core/numbers.h"
#include "core/text_file.h"
#include "core/text_fold.h"
#include "core/utf.h"

namespace suite {

namespace {
// Position just after the end of the line that starts at `from` (or the text's end).
size_t nextLine(const std::string& text, size_t from) {
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string::npos) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}

bool endsInsideALine(const std::string& text) { return !text.empty() && text.back() != '\n' && text.back() != '\r'; }

bool sameIgnoringCase(std::string_view a, std::string_view b) { return foldCase(a) == foldCase(b); }

// C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool isControlOrBreak(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

bool hasControlCharacter(std::string_view utf8) {
    for (char32_t c : utf8ToUtf32(utf8))
        if (isControlOrBreak(c)) return true;
    return false;
}

// A value of a family's records and the quantity it is.
struct RecordValue {
    const char* key;
    Quantity quantity;
};

std::vector<RecordValue> recordValues(CatalogueFamily family, const std::string& name) {
    switch (family) {
        case CatalogueFamily::Ferrite:
            return {{"Ae", Quantity::CoreArea},
                    {"An", isFerriteRingName(name) ? Quantity::CoreSize : Quantity::CoreArea},
                    {"le", Quantity::CoreLength},
                    {"mu", Quantity::Permeability},
                    {"k1", Quantity::InductanceFactor},
                    {"k2", Quantity::GapExponent}};
        case CatalogueFamily::Powder:
            return {{"OD", Quantity::CoreSize}, {"ID", Quantity::CoreSize}, {"H", Quantity::CoreSize},
                    {"Ae", Quantity::CoreArea}, {"le", Quantity::CoreLength}};
        case CatalogueFamily::FerriteRings:
            return {{"OD", Quantity::CoreSize}, {"ID", Quantity::CoreSize}, {"OH", Quantity::CoreSize},
                    {"Ae", Quantity::CoreArea}, {"le", Quantity::CoreLength}};
    }
    return {};
}

// Holds the values of the record `name` of `records` to their ranges. A missing value, or
// 0, is not checked: every calculation refuses a core without it with its own message.
void checkRecord(const CoreCatalogue& records, CatalogueFamily family, const std::string& name,
                 DataFileCheck& check) {
    const std::string owner = "у сердечника \"" + name + "\"";
    for (const RecordValue& v : recordValues(family, name)) {
        std::string text = records.value(name, v.key);
        const double value = parseNumber(text);
        if (value != 0) check.inRange(owner, v.key, value, v.quantity);
    }
}

// The message on the values of one catalogue file (its text) outside their ranges.
std::string fileValuesMessage(const std::string& text, CatalogueFamily family, const std::string& path) {
    CoreCatalogue file;
    file.setText(text);
    DataFileCheck check;
    std::vector<std::string> checked;  // a name held twice reads the first record only
    for (const std::string& name : file.names()) {
        if (std::find(checked.begin(), checked.end(), name) != checked.end()) continue;
        checked.push_back(name);
        checkRecord(file, family, name, check);
    }
    return check.message(path, "Расчет на сердечниках с неверными значениями не выполняется.");
}
}  // namespace

std::string CoreCatalogue::shippedFile(CatalogueFamily f) {
    return f == CatalogueFamily::Ferrite ? "FerritesCores.txt" : "PowderCores.txt";
}

std::string CoreCatalogue::userFile(CatalogueFamily f) {
    return f == CatalogueFamily::Ferrite ? "UserFerritesCores.txt" : "UserPowderCores.txt";
}

std::vector<std::string> CoreCatalogue::load(const std::string& dataFolder, CatalogueFamily family,
                                             bool createUserFile) {
    const std::string folder = dataFolder + "Bases_Cores/";
    std::vector<std::string> messages;
    family_ = family;
    shippedPath_ = folder + shippedFile(family);
    TextRead shipped = readUtf16File(shippedPath_);
    if (shipped.status == ReadStatus::TooLarge) messages.push_back(tooLargeMessage(shippedPath_));
    else if (!shipped.ok()) messages.push_back("В папке \"Bases_Cores\" отсутствует файл \"" + shippedFile(family) + "\"");
    userPath_ = folder + userFile(family);
    TextRead user = readUtf16File(userPath_);
    if (createUserFile && user.status == ReadStatus::CannotOpen && !fileExists(userPath_)) appendToFile(userPath_, "");
    for (const auto& [file, path] : {std::pair{&shipped.text, &shippedPath_}, std::pair{&user.text, &userPath_}})
        if (std::string message = fileValuesMessage(*file, family, *path); !message.empty())
            messages.push_back(std::move(message));
    // A shipped file ending inside a line would swallow the user file's first header.
    text_ = shipped.text + (endsInsideALine(shipped.text) ? "\r\n" : "");
    userStart_ = text_.size();
    text_ += user.text;
    return messages;
}

std::string CoreCatalogue::loadText(std::string text, CatalogueFamily family, const std::string& path) {
    text_ = std::move(text);
    family_ = family;
    shippedPath_ = path;
    userPath_.clear();
    userStart_ = std::string::npos;
    return path.empty() ? std::string() : fileValuesMessage(text_, family, path);
}

std::vector<std::string> CoreCatalogue::names() const {
    std::vector<std::string> result;
    for (size_t line = 0; line < text_.size(); line = nextLine(text_, line)) {
        if (text_[line] != '[') continue;
        size_t close = text_.find(']', line);
        size_t end = text_.find_first_of("\r\n", line);
        if (close == std::string::npos || (end != std::string::npos && close > end)) continue;
        result.push_back(text_.substr(line + 1, close - line - 1));
    }
    return result;
}

size_t CoreCatalogue::recordAt(const std::string& name) const {
    const std::string header = "[" + name + "]";
    for (size_t line = 0; line < text_.size(); line = nextLine(text_, line)) {
        if (text_.compare(line, header.size(), header) != 0) continue;
        const size_t after = header.size() + line;
        if (after < text_.size() && text_[after] != '\r' && text_[after] != '\n') continue;
        return line;
    }
    return std::string::npos;
}

std::string CoreCatalogue::value(const std::string& name, const std::string& key) const {
    const size_t header = recordAt(name);
    if (header == std::string::npos) return {};
    // The record runs up to the next header line.
    size_t start = nextLine(text_, header), end = start;
    while (end < text_.size() && text_[end] != '[') end = nextLine(text_, end);
    return lookupKey(std::string_view(text_).substr(start, end - start), key);
}

std::string CoreCatalogue::recordRefusal(const std::string& name) const {
    DataFileCheck check;
    checkRecord(*this, family_, name, check);
    if (check.clean()) return {};
    const bool inUserFile = userStart_ != std::string::npos && recordAt(name) >= userStart_;
    return "Расчеты прерваны.\n" + check.firstProblem(inUserFile ? userPath_ : shippedPath_) +
           "\nВыберите другой сердечник или исправьте его данные в файле.";
}

std::string CoreCatalogue::heldName(std::string_view name) const {
    for (const std::string& held : names())
        if (sameIgnoringCase(held, name)) return held;
    return {};
}

bool CoreCatalogue::append(const std::string& record) {
    // text_ ends with the user file's text, or with the line break load() put after an
    // unfinished shipped file when the user file is empty.
    const std::string bytes = (endsInsideALine(text_) ? "\r\n" : "") + record;
    if (!appendToFile(userPath_, utf8ToUtf16le(bytes))) return false;
    text_ += bytes;
    return true;
}

bool CoreCatalogue::removeNulsFromUserFile() const {
    std::string bytes;
    if (readFileBytes(userPath_, bytes) != ReadStatus::Ok) return false;
    std::string kept;
    kept.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); i += 2) {
        if (i + 1 < bytes.size() && bytes[i] == 0 && bytes[i + 1] == 0) continue;
        kept.append(bytes, i, 2);  // an odd last byte stays as it was
    }
    if (kept.size() == bytes.size()) return true;
    return writeFileAtomically(userPath_, kept);
}

std::string powderRecord(const std::string& name, const std::string& od, const std::string& id, const std::string& h,
                         const std::string& ae, const std::string& le) {
    return "[" + name + "]\r\nOD = " + od + "\r\nID = " + id + "\r\nH = " + h + "\r\nAe = " + ae + "\r\nle = " + le +
           "\r\n\r\n";
}

int findCoreEntry(const std::vector<std::string>& entries, std::string_view name) {
    if (name.empty()) return -1;
    for (size_t k = 0; k < entries.size(); ++k)
        if (sameIgnoringCase(entries[k], name)) return static_cast<int>(k);
    for (size_t k = 0; k < entries.size(); ++k)
        if (startsWithIgnoringCase(entries[k], name)) return static_cast<int>(k);
    return -1;
}

int chooseCoreEntry(const std::vector<std::string>& entries, std::string_view remembered, std::string_view fallback) {
    if (entries.empty()) return -1;
    int index = findCoreEntry(entries, remembered);
    if (index < 0) index = findCoreEntry(entries, fallback);
    return index < 0 ? 0 : index;
}

std::string tidyCoreName(std::string_view typed) {
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

std::string coreNameProblem(std::string_view name) {
    if (name.find_first_of("[]") != std::string_view::npos)
        return kCoreNotAdded + "Название сердечника не должно содержать квадратных скобок \"[\" и \"]\".";
    if (hasControlCharacter(name))
        return kCoreNotAdded +
               "Название сердечника не должно содержать переводов строки, табуляции и других управляющих символов.";
    return {};
}

// Names are compared ignoring case because that is how the lists find a remembered core
// (the settings and saved files keep only the name): of two names that differ in case
// only, the one later in the list could never be selected again after a restart.
std::string duplicateCoreProblem(const CoreCatalogue& catalogue, std::string_view name) {
    const std::string held = catalogue.heldName(name);
    if (held.empty()) return {};
    return kCoreNotAdded + "В базе уже есть сердечник \"" + held + "\".\nВведите другое название.";
}

std::string coreValueProblem(std::string_view what, const std::string& text, CoreQuantity quantity) {
    const std::string value = kCoreNotAdded + "Значение \"" + std::string(what) + "\"";
    if (hasControlCharacter(text)) return value + " содержит недопустимые символы.";
    std::string number = text;  // the field keeps its decimal comma
    const double x = quantity == CoreQuantity::Permeability ? parseInteger(text) : parseNumber(number);
    if (!(x > 0)) {
        return value + (quantity == CoreQuantity::Permeability ? " должно быть целым числом больше нуля."
                                                               : " должно быть больше нуля.");
    }
    const struct {
        Quantity range;
        const char* unit;
    } kinds[] = {{Quantity::CoreSize, " мм"}, {Quantity::CoreLength, " мм"}, {Quantity::CoreArea, " мм2"},
                 {Quantity::Permeability, ""}};
    const auto& kind = kinds[static_cast<int>(quantity)];
    const InputRange r = inputRange(kind.range);
    if (x >= r.low && x <= r.high) return {};
    return value + " должно быть от " + tidyNumberText(formatFixed(r.low, 6)) + " до " +
           tidyNumberText(formatFixed(r.high, 6)) + kind.unit + ".";
}

CoreAddition preparePowderCore(const CoreCatalogue& catalogue, const RingCoreEntry& entry) {
    CoreAddition a;
    a.name = tidyCoreName(entry.name);
    if (a.name.empty()) {
        a.refusal = "Вы забыли перед добавлением ввести название сердечника.";
        return a;
    }
    a.refusal = coreNameProblem(a.name);
    if (a.refusal.empty()) a.refusal = duplicateCoreProblem(catalogue, a.name);
    if (!a.ok()) return a;
    for (const std::string* field : {&entry.OD, &entry.ID, &entry.H, &entry.Ae, &entry.le}) {
        if (field->empty()) {
            a.refusal = "Вы забыли перед добавлением ввести все размеры и данные";
            return a;
        }
    }
    const struct {
        const char* what;
        const std::string& text;
        CoreQuantity quantity;
    } values[] = {
        {"Наружный диаметр", entry.OD, CoreQuantity::Size},
        {"Внутренний диаметр", entry.ID, CoreQuantity::Size},
        {"Высота кольца", entry.H, CoreQuantity::Size},
        {"Площадь сечения сердечника Ae", entry.Ae, CoreQuantity::Area},
        {"Длина средней линии сердечника le", entry.le, CoreQuantity::PathLength},
    };
    for (const auto& v : values) {
        a.refusal = coreValueProblem(v.what, v.text, v.quantity);
        if (!a.ok()) return a;
    }
    std::string od = entry.OD, id = entry.ID;
    if (parseNumber(id) >= parseNumber(od)) {
        a.refusal = kCoreNotAdded + "Внутренний диаметр должен быть меньше наружного.";
        return a;
    }
    a.record = powderRecord(a.name, entry.OD, entry.ID, entry.H, entry.Ae, entry.le);
    return a;
}

}  // namespace suite
