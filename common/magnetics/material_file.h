#pragma once
// Loading a material file of Ferrites_Materials or Powder_Materials: the file read whole,
// each value held to its plausible range (core/data_file_check.h), and the material
// replaced only when every value is usable.

#include <string>
#include <utility>

#include "core/data_file_check.h"
#include "core/text_file.h"

namespace suite {

// What loading a material file gave: whether it was taken (the reader's success flag), and
// the message to show when its values were refused ("" when they were not).
struct MaterialLoad {
    bool loaded = false;
    std::string refusal;
    explicit operator bool() const { return loaded; }
};

// Loads "<materialName>.txt" of `folder` (ending in a separator) into `material`, a
// FerriteMaterial or a PowderMaterial (whose loadText(text, check) reads a file's text).
// A file that cannot be read (or is too large) changes nothing and gives false. A file with
// a value outside its range changes nothing either and gives the message; only a material
// that holds none yet takes its name, so that the calculations' refusals name it.
// Otherwise the material is the file's, named materialName, and the result is loadText's.
template <class Material>
MaterialLoad loadMaterialFile(Material& material, const std::string& folder, const std::string& materialName) {
    const std::string path = folder + materialName + ".txt";
    const TextRead file = readUtf16File(path);
    if (!file.ok()) return {};
    Material read = material;
    read.name = materialName;
    DataFileCheck check;
    const bool loaded = read.loadText(file.text, check);
    if (!check.clean()) {
        if (material.name.empty()) material.name = materialName;
        return {false, check.message(path, "Материал \"" + materialName + "\" не загружен.")};
    }
    material = std::move(read);
    return {loaded, {}};
}

}  // namespace suite
