#pragma once
// The core catalogues of Bases_Cores: a shipped file and the user's additions, joined.
// A record is "[name]" on a line of its own, then "key = value" lines, then an empty line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// The ferrite cores and the powder rings of Bases_Cores, and Zentora's ferrite rings
// (MalvikCores.txt of its program folder, one file without a user file).
enum class CatalogueFamily { Ferrite, Powder, FerriteRings };

class CoreCatalogue {
public:
    // Reads the shipped and the user file of the family (Ferrite or Powder) from
    // `dataFolder` (ending in a separator). A missing user file is created empty when
    // `createUserFile` is set (a run that must write nothing, such as --calc, leaves the
    // folder as it is). Returns the messages to show: the shipped file is missing, and for
    // each file one on its values outside their plausible ranges (none when all is well).
    std::vector<std::string> load(const std::string& dataFolder, CatalogueFamily family, bool createUserFile);
    // A catalogue of the text of the one file at `path` of `family`, as if it were the
    // shipped file's (no user file); returns the message on its values outside their
    // plausible ranges ("" when there is none).
    std::string loadText(std::string text, CatalogueFamily family, const std::string& path);
    // A catalogue of this text of the ferrite family alone, from no file.
    void setText(std::string text) { loadText(std::move(text), CatalogueFamily::Ferrite, ""); }
    const std::string& text() const { return text_; }
    // The user file of the loaded family.
    const std::string& userPath() const { return userPath_; }

    // Every record's name, in file order.
    std::vector<std::string> names() const;
    // True when the user file holds a core of exactly this name.
    bool isUserCore(std::string_view name) const;
    // The catalogue's own spelling of the core named `name` ignoring case (shipped or user
    // file), "" when it holds none.
    std::string heldName(std::string_view name) const;
    // The value of `key` in the record named exactly `name` (the first such record);
    // "" when there is none.
    std::string value(const std::string& name, const std::string& key) const;
    // Why the record named `name` cannot be designed on: its first value outside the
    // plausible range of its quantity (core/input_ranges.h), as the message a calculation
    // shows instead of a design; "" when its values are usable (missing ones give 0, which
    // the calculations refuse themselves).
    std::string recordRefusal(const std::string& name) const;

    // Appends a record to the user file and to the text. False when the file cannot be written.
    // A user file that a hand edit left ending inside a line gets a line break first, so
    // that the new header starts a line of its own.
    bool append(const std::string& record);

    // Reads the user file back and writes it again without its U+0000 code units (a byte-
    // order mark and everything else stay as they were). The file is replaced whole or not
    // at all; false when it cannot be read or written. A file without them is not touched.
    bool removeNulsFromUserFile() const;

    // Takes the record of the user's core `name` (the first of that name) out of the user
    // file; every other byte of the file stays as it was, and the text follows the file.
    // The file is replaced whole or not at all; false, with the text unchanged, when it
    // cannot be read or written. A file without that core (another program took it out)
    // is not written.
    bool removeUserCore(std::string_view name);

    // The files of a family of Bases_Cores (Ferrite or Powder).
    static std::string userFile(CatalogueFamily family);
    static std::string shippedFile(CatalogueFamily family);

private:
    // Where the header line of the first record named `name` starts; npos when there is none.
    size_t recordAt(const std::string& name) const;
    // Reads the user file into `bytes` and lets `edit` change them; when it did (it says so),
    // the file is replaced by them whole. False when the file cannot be read or written.
    bool rewriteUserFile(std::string& bytes, const std::function<bool(std::string& file)>& edit) const;

    std::string text_;
    size_t shippedLength_ = 0;  // the user file's text starts here in text_
    CatalogueFamily family_ = CatalogueFamily::Ferrite;
    std::string shippedPath_;
    std::string userPath_;
};

// A ferrite ring of the catalogue ("R …"): its `An` holds the inner diameter, and it has no
// `mu` (the material's counts).
inline bool isFerriteRingName(std::string_view name) { return name.substr(0, 2) == "R "; }

// "[name]\r\nOD = …\r\nID = …\r\nH = …\r\nAe = …\r\nle = …\r\n\r\n"
std::string powderRecord(const std::string& name, const std::string& od, const std::string& id, const std::string& h,
                         const std::string& ae, const std::string& le);

// ---- The core a list shows -------------------------------------------------------------

// The entry of a core list that stands for `name`: the one equal to it ignoring case, else
// the first that begins with it ignoring case (a shortened name, as older files may hold).
// -1 for an empty name or when no entry matches.
int findCoreEntry(const std::vector<std::string>& entries, std::string_view name);

// The entry to show for a remembered core name (settings file, saved file, the core shown
// before a list was refilled): that core, else the program's default core `fallback`
// ("" for none), else the first entry. -1 only for an empty list.
int chooseCoreEntry(const std::vector<std::string>& entries, std::string_view remembered, std::string_view fallback);

// ---- Adding a core ------------------------------------------------------------------------
// Everything is checked before anything is written: a refused core leaves the user file
// as it was. Every refusal is the text of a message box.

// The typed name as it is stored: without the spaces around it, which the settings file
// would drop on reading it back (and the name would no longer be found).
std::string tidyCoreName(std::string_view typed);

// Why `name` cannot head a record ("" when it can): brackets would end the header early,
// line breaks and other control characters would split the record.
std::string coreNameProblem(std::string_view name);

// Why the catalogue cannot take a core of this name: it holds one already ("" when not).
std::string duplicateCoreProblem(const CoreCatalogue& catalogue, std::string_view name);

// What a core's value is, for its limits: those of the calculations' table of plausible
// inputs (core/input_ranges.h), so that every core the catalogue takes can be designed on.
enum class CoreQuantity {
    Size,          // a dimension, mm (up to a metre)
    PathLength,    // le, mm
    Area,          // Ae or An, mm²
    Permeability,  // µ, a whole number
};

// Why the text of a core's value cannot be stored ("" when it can): it must be on one line
// and read as a number above 0 within the range of its quantity. `what` names the value in
// the message. The text itself is not changed (the record keeps it as typed).
std::string coreValueProblem(std::string_view what, const std::string& text, CoreQuantity quantity);

// The result of checking a core to be added.
struct CoreAddition {
    std::string refusal;  // the message to show; empty when the record may be written
    std::string name;     // the name as stored
    std::string record;   // the record to append
    bool ok() const { return refusal.empty(); }
};

// The texts of the powder programs' add-core fields.
struct RingCoreEntry {
    std::string name, OD, ID, H, Ae, le;
};

// Checks a ring typed into the add-core fields (name, forgotten fields, values, ID < OD)
// and builds its record from the texts as typed.
CoreAddition preparePowderCore(const CoreCatalogue& catalogue, const RingCoreEntry& entry);

// The start of every refusal of a core whose values are wrong.
inline const std::string kCoreNotAdded = "Сердечник не добавлен в базу.\n";

}  // namespace suite
