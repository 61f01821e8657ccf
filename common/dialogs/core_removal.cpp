/*
 * Removes a user-added core only after three checks pass (a name is chosen, the core is a user
 * one, OK is answered); each refusal, and a failed rewrite, is told in an attention box.
 */
#include "dialogs/core_removal.h"

#include "core/text_file.h"

namespace suite {

namespace {
// Returns the id of the pressed button, which the question below compares with IDOK.
int show(dlg::Dialog& owner, const std::string& text, dlg::MessageButtons buttons = dlg::MessageButtons::Ok) {
    return dlg::backend().messageBox(&owner, text, dlg::kAttention, buttons);
}
}  // namespace

bool removeChosenCore(dlg::Dialog& owner, CoreCatalogue& catalogue, std::string_view chosen) {
    const std::string name(chosen);
    if (name.empty()) {
        show(owner, "Выберите в списке сердечник, который нужно удалить из базы.");
        return false;
    }
    if (!catalogue.isUserCore(name)) {
        show(owner, "Сердечник \"" + name +
                        "\" входит в базу, поставляемую с программой, и не может быть удален.\n"
                        "Удалить из базы можно только сердечники, добавленные пользователем.");
        return false;
    }
    // Cancel, or closing the box, keeps the core.
    if (show(owner, "Удалить сердечник \"" + name + "\" из базы пользователя?", dlg::MessageButtons::OkCancel) !=
        dlg::IDOK)
        return false;
    if (!catalogue.removeUserCore(name)) {
        // The message adds the reason from cannotWriteMessage for the user file's path.
        show(owner, "Сердечник \"" + name + "\" не удален из базы.\n" + cannotWriteMessage(catalogue.userPath()));
        return false;
    }
    return true;
}

}  // namespace suite
