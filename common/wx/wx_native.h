#pragma once
// The few things wxWidgets does not offer and each toolkit does differently: compact
// theme metrics on GTK, menu bar entries that are commands, the colour of hints.

#include <functional>
#include <set>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/string.h>

namespace dlg::native {

// Once per process: on GTK, trims the default theme's padding so that controls fit the
// rectangles of a dialog template and colours hints pale yellow. Elsewhere nothing.
void applyDialogStyle();

// Calls `shown` whenever the list of a drop-list choice opens (GTK reports nothing
// through wx for a wxChoice). Elsewhere nothing.
void watchDropDown(wxWindow* choice, std::function<void()> shown);

// Leaves an editable combo a single tab stop (GTK also stops on its arrow button).
void singleTabStop(wxWindow* combo);

// Calls `grabbing(true)` just before and `grabbing(false)` just after a list box takes the
// keyboard focus. GTK selects the first row of a list that takes the focus without a current
// row and reports it as the person's choice; a Windows list box only shows where the focus
// is. Elsewhere nothing.
void watchListFocus(wxWindow* list, std::function<void(bool grabbing)> grabbing);

// A message box on screen can be closed from the program, as a click on OK (true) or Cancel
// would close it (a script driving the windows answers boxes this way).
bool canAnswerMessageBoxes();
void answerMessageBox(wxWindow* box, bool ok);

// After a tooltip has been set: on Windows, the hint colour, delays and width.
void styleHints();

// A frame whose menu bar may hold commands at the top level (Windows menus can; wx menu
// bars hold only drop-downs).
class CommandFrame : public wxFrame {
public:
    using wxFrame::wxFrame;

    struct BarCommand {
        size_t position;  // among the menu bar's entries, counting these commands
        int wxId;         // raised as wxEVT_MENU with this id
        wxString label;   // with & before the mnemonic
    };
    // Puts the commands into the menu bar already set on the frame; false when this
    // toolkit cannot, and the caller should offer them some other way.
    bool insertBarCommands(const std::vector<BarCommand>& commands);

    // The menu bar has the keyboard (an entry is highlighted): Enter and Esc are its own.
    bool menuBarActive() const;

#ifdef __WXMSW__
protected:
    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override;
#endif

private:
    std::set<int> barIds_;
};

}  // namespace dlg::native
