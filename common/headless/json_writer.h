#pragma once
// The little JSON the headless modes print: strings escaped as UTF-8 JSON.

#include <string>
#include <string_view>

namespace dlg {

std::string jsonString(std::string_view utf8);

}  // namespace dlg
