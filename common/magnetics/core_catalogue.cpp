#include "magnetics/core_catalogue.h"

#include <algorithm>
#include <optional>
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
// The catalogue's layout is read alike in its UTF-8 text and in the UTF-16 code units of
// the user file, which is rewritten unit by unit: `Text` is either string.

// Position just after the end of the line that starts at `from` (or the text's end).
template <class Text>
size_t nextLine(const Text& text, size_t from) {
    while (from < text.size() && text[from] != '\r' && text[from] != '\n') ++from;
    if (from < text.size() && text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n') return from + 2;
    return std::min(from + 1, text.size());
}

// The header on the line that starts at `line`, "[name]" with its "]" on that line: where
// the name starts and ends. None when the line is no header.
template <class Text>
std::optional<std::pair<size_t, size_t>> headerAt(const Text& text, size_t line) {
    if (text[line] != '[') return std::nullopt;
    for (size_t k = line + 1; k < text.size() && text[k] != '\r' && text[k] != '\n'; ++k)
        if (text[k] == ']') return std::pair{line + 1, k};
    return std::nullopt;
}

// The end of the record whose header line starts at `line`: the next line that begins
// with "[", or the text's end.
template <class Text>
size_t recordEnd(const Text& text, size_t line) {
    size_t end = nextLine(text, line);
    while (end < text.size() && text[end] != '[') end = nextLine(text, end);
    return end;
}

// The names of the records from the line that starts at `from` on, in file order.
std::vector<std::string> namesFrom(const std::string& text, size_t from) {
    std::vector<std::string> result;
    for (size_t line = from; line < text.size(); line = nextLine(text, line))
        if (const auto name = headerAt(text, line)) result.push_back(text.substr(name->first, name->second - name->first));
    return result;
}

// The bytes of the first record named `name` in a user file's UTF-16LE `bytes`, from its
// header line up to the next record: as the catalogue reads the file, from after a byte-
// order mark up to the first U+0000. An empty range when there is none.
std::pair<size_t, size_t> recordBytes(const std::string& bytes, std::string_view name) {
    std::u16string units;
    for (size_t b = 0; b + 1 < bytes.size(); b += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[b]) |
                                                static_cast<unsigned char>(bytes[b + 1]) << 8);
        if (unit == 0) break;
        units.push_back(unit);
    }
    const size_t first = !units.empty() && units[0] == 0xFEFF ? 1 : 0;
    for (size_t line = first; line < units.size(); line = nextLine(units, line)) {
        const auto header = headerAt(units, line);
        if (!header) continue;
        // Compared as read, so that a name the reading mends (a lone surrogate) still matches.
        const std::string_view headerBytes(bytes.data() + 2 * header->first, 2 * (header->second - header->first));
        if (utf16leToUtf8(headerBytes) == name) return {2 * line, 2 * recordEnd(units, line)};
    }
    return {0, 0};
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
    shippedLength_ = text_.size();
    text_ += user.text;
    return messages;
}

std::string CoreCatalogue::loadText(std::string text, CatalogueFamily family, const std::string& path) {
    text_ = std::move(text);
    shippedLength_ = text_.size();
    family_ = family;
    shippedPath_ = path;
    userPath_.clear();
    return path.empty() ? std::string() : fileValuesMessage(text_, family, path);
}

std::vector<std::string> CoreCatalogue::names() const { return namesFrom(text_, 0); }

bool CoreCatalogue::isUserCore(std::string_view name) const {
    for (const std::string& held : namesFrom(text_, shippedLength_))
        if (held == name) return true;
    return false;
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
    const size_t start = nextLine(text_, header);
    return lookupKey(std::string_view(text_).substr(start, recordEnd(text_, header) - start), key);
}

std::string CoreCatalogue::recordRefusal(const std::string& name) const {
    DataFileCheck check;
    checkRecord(*this, family_, name, check);
    if (check.clean()) return {};
    return "Расчеты прерваны.\n" + check.firstProblem(recordAt(name) >= shippedLength_ ? userPath_ : shippedPath_) +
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

bool CoreCatalogue::rewriteUserFile(std::string& bytes, const std::function<bool(std::string&)>& edit) const {
    if (readFileBytes(userPath_, bytes) != ReadStatus::Ok) return false;
    return !edit(bytes) || writeFileAtomically(userPath_, bytes);
}

bool CoreCatalogue::removeNulsFromUserFile() const {
    std::string bytes;
    return rewriteUserFile(bytes, [](std::string& file) {
        std::string kept;
        kept.reserve(file.size());
        for (size_t i = 0; i < file.size(); i += 2) {
            if (i + 1 < file.size() && file[i] == 0 && file[i + 1] == 0) continue;
            kept.append(file, i, 2);  // an odd last byte stays as it was
        }
        if (kept.size() == file.size()) return false;
        file = std::move(kept);
        return true;
    });
}

bool CoreCatalogue::removeUserCore(std::string_view name) {
    std::string bytes;
    const bool rewritten = rewriteUserFile(bytes, [name](std::string& file) {
        const auto [from, to] = recordBytes(file, name);
        file.erase(from, to - from);
        return from != to;
    });
    if (!rewritten) return false;
    text_.resize(shippedLength_);
    text_ += textOfUtf16Bytes(bytes);
    return true;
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
