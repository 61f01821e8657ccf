#include "wx/wx_native.h"

#include <wx/tooltip.h>

#if defined(__WXGTK3__)
#include <dlfcn.h>
#elif defined(__WXMSW__)
#include <wx/msw/wrapwin.h>
#include <commctrl.h>
#include <uxtheme.h>
#endif

namespace dlg::native {

#if defined(__WXGTK3__)

// GTK itself is already loaded by wx; its functions are looked up at run time so that a
// build needs only wx's own development files.
namespace {

template <typename F>
F gtkFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Windows controls are compact: a one-line edit or a push button is 12-14 dialog units
// high. The Adwaita metrics (34 px minimum height, wide padding) would overflow them.
const char kDialogCss[] = R"css(
button { min-height: 0; min-width: 0; padding: 0 6px; }
entry { min-height: 0; padding: 1px 4px; }
combobox button { padding: 1px 4px; }
combobox entry { padding: 1px 4px; }
combobox arrow { min-height: 10px; min-width: 10px; }
checkbutton, radiobutton { min-height: 0; padding: 0; }
check, radio { margin-left: 0; min-width: 12px; min-height: 12px; }
frame > border { border-radius: 0; }
tooltip, tooltip.background { background-color: rgb(255, 240, 160); border-radius: 0;
  box-shadow: none; border: 1px solid rgb(150, 130, 80); padding: 2px 4px; }
tooltip decoration { box-shadow: none; border-radius: 0; }
tooltip * { color: black; }
)css";

}  // namespace

void applyDialogStyle() {
    using NewProvider = void* (*)();
    using LoadData = int (*)(void*, const char*, long, void**);
    using DefaultScreen = void* (*)();
    using AddProvider = void (*)(void*, void*, unsigned);
    auto newProvider = gtkFunction<NewProvider>("gtk_css_provider_new");
    auto loadData = gtkFunction<LoadData>("gtk_css_provider_load_from_data");
    auto defaultScreen = gtkFunction<DefaultScreen>("gdk_screen_get_default");
    auto addProvider = gtkFunction<AddProvider>("gtk_style_context_add_provider_for_screen");
    if (!newProvider || !loadData || !defaultScreen || !addProvider) return;
    void* screen = defaultScreen();
    if (!screen) return;
    void* provider = newProvider();  // kept for the whole run, like the screen
    if (!provider || !loadData(provider, kDialogCss, -1, nullptr)) return;
    const unsigned kApplicationPriority = 600;  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
    addProvider(screen, provider, kApplicationPriority);
}

void styleHints() {}

namespace {

using SignalConnect = unsigned long (*)(void*, const char*, void (*)(), void*, void (*)(void*, void*),
                                  int);

struct DropDownWatch {
    std::function<void()> shown;
};

void onPopupShown(void* /*combo*/, void* /*paramSpec*/, void* data) {
    static_cast<DropDownWatch*>(data)->shown();
}

void freeDropDownWatch(void* data, void* /*closure*/) { delete static_cast<DropDownWatch*>(data); }

}  // namespace

void watchDropDown(wxWindow* choice, std::function<void()> shown) {
    auto connect = gtkFunction<SignalConnect>("g_signal_connect_data");
    void* widget = choice->GetHandle();
    if (!connect || !widget) return;
    connect(widget, "notify::popup-shown", reinterpret_cast<void (*)()>(onPopupShown),
            new DropDownWatch{std::move(shown)}, freeDropDownWatch, 0);
}

namespace {

using TypeFn = unsigned long (*)();
using IsA = int (*)(void*, unsigned long);

void noFocusOnButtons(void* widget, void* /*data*/) {
    using ForAll = void (*)(void*, void (*)(void*, void*), void*);
    using SetCanFocus = void (*)(void*, int);
    auto buttonType = gtkFunction<TypeFn>("gtk_button_get_type");
    auto containerType = gtkFunction<TypeFn>("gtk_container_get_type");
    auto isA = gtkFunction<IsA>("g_type_check_instance_is_a");
    auto forAll = gtkFunction<ForAll>("gtk_container_forall");
    auto setCanFocus = gtkFunction<SetCanFocus>("gtk_widget_set_can_focus");
    if (!buttonType || !containerType || !isA || !forAll || !setCanFocus) return;
    if (isA(widget, buttonType())) setCanFocus(widget, 0);
    else if (isA(widget, containerType())) forAll(widget, noFocusOnButtons, nullptr);
}

}  // namespace

void singleTabStop(wxWindow* combo) {
    if (void* widget = combo->GetHandle()) noFocusOnButtons(widget, nullptr);
}

namespace {

struct ListFocusWatch {
    std::function<void(bool)> grabbing;
};

void beforeListGrab(void* /*treeView*/, void* data) { static_cast<ListFocusWatch*>(data)->grabbing(true); }
void afterListGrab(void* /*treeView*/, void* data) { static_cast<ListFocusWatch*>(data)->grabbing(false); }
void freeListFocusWatch(void* data, void* /*closure*/) { delete static_cast<ListFocusWatch*>(data); }

}  // namespace

void watchListFocus(wxWindow* list, std::function<void(bool)> grabbing) {
    auto connect = gtkFunction<SignalConnect>("g_signal_connect_data");
    void* treeView = list->GetConnectWidget();
    if (!connect || !treeView) return;
    const int kConnectAfter = 1;  // G_CONNECT_AFTER
    auto* watch = new ListFocusWatch{std::move(grabbing)};
    connect(treeView, "grab-focus", reinterpret_cast<void (*)()>(beforeListGrab), watch, nullptr, 0);
    connect(treeView, "grab-focus", reinterpret_cast<void (*)()>(afterListGrab), watch, freeListFocusWatch,
            kConnectAfter);
}

bool canAnswerMessageBoxes() { return gtkFunction<void (*)(void*, int)>("gtk_dialog_response") != nullptr; }

void answerMessageBox(wxWindow* box, bool ok) {
    using Respond = void (*)(void*, int);
    auto respond = gtkFunction<Respond>("gtk_dialog_response");
    const int kResponseOk = -5, kResponseCancel = -6;  // GTK_RESPONSE_OK, GTK_RESPONSE_CANCEL
    if (respond && box->GetHandle()) respond(box->GetHandle(), ok ? kResponseOk : kResponseCancel);
}

namespace {

struct BarItemTarget {
    wxFrame* frame;
    int wxId;
};

void onBarItemActivate(void* /*menuItem*/, void* data) {
    auto* target = static_cast<BarItemTarget*>(data);
    // Queued: GTK is still closing the menu bar while this runs.
    wxQueueEvent(target->frame, new wxCommandEvent(wxEVT_MENU, target->wxId));
}

void freeBarItemTarget(void* data, void* /*closure*/) {
    delete static_cast<BarItemTarget*>(data);
}

// GTK takes a quick click on a menu bar entry for "open the bar" and waits for a second
// click before it activates an entry without a drop-down; a Windows menu bar runs the
// command at once. So the release over such an entry activates it here.
struct BarClicks {
    std::set<void*> items;
};

int onBarRelease(void* shell, void* /*event*/, void* data) {
    using Selected = void* (*)(void*);
    using Activate = void (*)(void*, void*, int);
    auto selected = gtkFunction<Selected>("gtk_menu_shell_get_selected_item");
    auto activate = gtkFunction<Activate>("gtk_menu_shell_activate_item");
    if (!selected || !activate) return 0;
    void* item = selected(shell);
    if (!item || static_cast<BarClicks*>(data)->items.count(item) == 0) return 0;
    activate(shell, item, 1);  // closes the bar and emits "activate"
    return 1;
}

void freeBarClicks(void* data, void* /*closure*/) { delete static_cast<BarClicks*>(data); }

}  // namespace

namespace {

// "&Файл" → "_Файл": GTK marks mnemonics with an underscore.
std::string gtkMnemonics(const wxString& label) {
    wxString out;
    for (size_t i = 0; i < label.length(); ++i) {
        const wxUniChar ch = label[i];
        if (ch == '&') {
            if (i + 1 < label.length() && label[i + 1] == '&') {
                out += '&';
                ++i;
            } else {
                out += '_';
            }
        } else if (ch == '_') {
            out += "__";
        } else {
            out += ch;
        }
    }
    return std::string(out.utf8_str());
}

}  // namespace

bool CommandFrame::insertBarCommands(const std::vector<BarCommand>& commands) {
    using NewItem = void* (*)(const char*);
    using Insert = void (*)(void*, void*, int);
    using Show = void (*)(void*);
    auto shellType = gtkFunction<TypeFn>("gtk_menu_shell_get_type");
    auto isA = gtkFunction<IsA>("g_type_check_instance_is_a");
    auto newItem = gtkFunction<NewItem>("gtk_menu_item_new_with_mnemonic");
    auto insert = gtkFunction<Insert>("gtk_menu_shell_insert");
    auto show = gtkFunction<Show>("gtk_widget_show");
    auto connect = gtkFunction<SignalConnect>("g_signal_connect_data");
    wxMenuBar* bar = GetMenuBar();
    if (!shellType || !isA || !newItem || !insert || !show || !connect || !bar) return false;
    void* shell = bar->GetHandle();
    if (!shell || !isA(shell, shellType())) return false;
    auto* clicks = new BarClicks;
    connect(shell, "button-release-event", reinterpret_cast<void (*)()>(onBarRelease), clicks,
            freeBarClicks, 0);
    for (const BarCommand& c : commands) {
        void* item = newItem(gtkMnemonics(c.label).c_str());
        if (!item) return false;
        clicks->items.insert(item);
        connect(item, "activate", reinterpret_cast<void (*)()>(onBarItemActivate),
                new BarItemTarget{this, c.wxId},
                freeBarItemTarget, 0);
        insert(shell, item, static_cast<int>(c.position));
        show(item);
        barIds_.insert(c.wxId);
    }
    return true;
}

bool CommandFrame::menuBarActive() const {
    using Selected = void* (*)(void*);
    auto selected = gtkFunction<Selected>("gtk_menu_shell_get_selected_item");
    wxMenuBar* bar = GetMenuBar();
    return selected && bar && bar->GetHandle() && selected(bar->GetHandle()) != nullptr;
}

#elif defined(__WXMSW__)

void applyDialogStyle() {}
void watchDropDown(wxWindow*, std::function<void()>) {}
void singleTabStop(wxWindow*) {}  // a Windows combo is one tab stop already
void watchListFocus(wxWindow*, std::function<void(bool)>) {}  // a list takes the focus without choosing
bool canAnswerMessageBoxes() { return false; }
void answerMessageBox(wxWindow*, bool) {}

namespace {

// The classic pale yellow hint, wrapped at 350 pixels; themed tooltips ignore a background
// colour, so the theme is switched off for the tooltip windows only. wx keeps its tooltip
// control to itself: it is found among this thread's windows by its class.
BOOL CALLBACK styleHintWindow(HWND window, LPARAM) {
    wchar_t name[64] = {};
    if (GetClassNameW(window, name, 64) > 0 && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
        ::SetWindowTheme(window, L"", L"");
        ::SendMessage(window, TTM_SETTIPBKCOLOR, RGB(255, 240, 160), 0);
        ::SendMessage(window, TTM_SETTIPTEXTCOLOR, RGB(0, 0, 0), 0);
        ::SendMessage(window, TTM_SETMAXTIPWIDTH, 0, 350);
    }
    return TRUE;
}

}  // namespace

void styleHints() { ::EnumThreadWindows(::GetCurrentThreadId(), styleHintWindow, 0); }

bool CommandFrame::insertBarCommands(const std::vector<BarCommand>& commands) {
    wxMenuBar* bar = GetMenuBar();
    if (!bar) return false;
    HMENU menu = static_cast<HMENU>(bar->GetHMenu());
    if (!menu) return false;
    for (const BarCommand& c : commands) {
        if (!::InsertMenuW(menu, static_cast<UINT>(c.position), MF_BYPOSITION | MF_STRING,
                           static_cast<UINT_PTR>(c.wxId), c.label.wc_str()))
            return false;
        barIds_.insert(c.wxId);
    }
    ::DrawMenuBar(static_cast<HWND>(GetHWND()));
    return true;
}

// Windows runs menus in a loop of their own; the frame sees no keys meanwhile.
bool CommandFrame::menuBarActive() const { return false; }

WXLRESULT CommandFrame::MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) {
    // wx looks menu commands up among its own menu items and would drop these.
    if (message == WM_COMMAND && HIWORD(wParam) == 0 && lParam == 0 &&
        barIds_.count(LOWORD(wParam)) != 0) {
        wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, LOWORD(wParam)));
        return 0;
    }
    return wxFrame::MSWWindowProc(message, wParam, lParam);
}

#else

void applyDialogStyle() {}
void watchDropDown(wxWindow*, std::function<void()>) {}
void singleTabStop(wxWindow*) {}
void watchListFocus(wxWindow*, std::function<void(bool)>) {}  // a list takes the focus without choosing
bool canAnswerMessageBoxes() { return false; }
void answerMessageBox(wxWindow*, bool) {}
void styleHints() {}
bool CommandFrame::insertBarCommands(const std::vector<BarCommand>&) { return false; }
bool CommandFrame::menuBarActive() const { return false; }

#endif

}  // namespace dlg::native
