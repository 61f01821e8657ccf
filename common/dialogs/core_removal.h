#pragma once
// "Удалить из базы": the button beside "Добавить сердечник в базу" in every window that adds
// cores to a user catalogue. It removes the core chosen in the core list from the user file,
// after a question; the cores of the shipped file stay.

#include <string>
#include <string_view>

#include "dialog/dialog.h"
#include "magnetics/core_catalogue.h"

namespace suite {

inline const std::string kRemoveCoreCaption = "Удалить из базы";
inline const std::string kRemoveCoreHint =
    "Удаление выбранного в списке сердечника из базы пользователя.\n"
    "Сердечники базы, поставляемой с программой, удалить нельзя.";

// Removes the list's entry `name` ("" when none is chosen) from the user file, with the
// message boxes of `owner`: a refusal when nothing is chosen or the core is a shipped one,
// the question (OK removes), and the news when the file cannot be rewritten. True when the
// core is gone: the window then shows its list again.
bool removeChosenCore(dlg::Dialog& owner, CoreCatalogue& catalogue, std::string_view name);

}  // namespace suite
