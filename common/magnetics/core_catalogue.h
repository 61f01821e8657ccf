#pragma once
// The core catalogues of Bases_Cores: a shipped file and the user's additions, joined.
// A record is "[name]" on a line of its own, then "key = value" lines, then an empty line.

#include <string>
#include <vector>

namespace suite {

enum class CatalogueFamily { Ferrite, Powder };

class CoreCatalogue {
public:
    // Reads the shipped and the user file of the family from `dataFolder` (ending in a
    // separator). A missing user file is created empty. Returns the message to show when
    // the shipped file is missing (empty when all is well).
    std::string load(const std::string& dataFolder, CatalogueFamily family);
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

    // Every record's name, in file order.
    std::vector<std::string> names() const;
    // The value of `key` in the record named exactly `name` (the first such record);
    // "" when there is none.
    std::string value(const std::string& name, const std::string& key) const;

    // Appends a record to the user file and to the text. False when the file cannot be written.
    bool append(const std::string& record);

    static std::string userFile(CatalogueFamily family);
    static std::string shippedFile(CatalogueFamily family);

private:
    std::string text_;
    std::string userPath_;
};

// "[name]\r\nOD = …\r\nID = …\r\nH = …\r\nAe = …\r\nle = …\r\n\r\n"
std::string powderRecord(const std::string& name, const std::string& od, const std::string& id, const std::string& h,
                         const std::string& ae, const std::string& le);

}  // namespace suite
