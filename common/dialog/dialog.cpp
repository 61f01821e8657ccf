/*
 * Keeps the whole run-time state of a dialog in memory: one ControlState per numbered control,
 * plus handlers, bindings, hints and timers. Setters change that state and then notify the
 * attached peer through changed() or the peer's other calls. The user* entry points change state
 * as a user would and then fire the bound handler. DoModal hands the dialog to the process-wide
 * backend, which attaches a peer and calls initialise, pushing bound members into controls before
 * OnInitDialog. After EndDialog, handlers and timer ticks no longer run.
 */
#include "dialog/dialog.h"

#include <algorithm>
#include <utility>

#include "core/text_fold.h"

namespace dlg {

namespace {
// Null until setBackend runs. backend() dereferences it, so setBackend must come before any
// DoModal or messageBox.
Backend* gBackend = nullptr;
}

Backend& backend() { return *gBackend; }
void setBackend(Backend* b) { gBackend = b; }

const ControlTemplate* DialogTemplate::find(int id) const {
    for (const ControlTemplate& c : controls)
        if (c.id == id && id != NO_ID) return &c;
    return nullptr;
}

Dialog::Dialog(const DialogTemplate& tmpl, std::string className)
    : tmpl_(tmpl), className_(std::move(className)), caption_(tmpl.caption) {
    for (const ControlTemplate& c : tmpl_.controls) {
        // Unnumbered controls and repeats of a number are skipped. The first template entry for a
        // number wins, and order_ lists each number once.
        if (c.id == NO_ID || controls_.count(c.id)) continue;
        ControlState& s = controls_[c.id];
        s.tmpl = &c;
        // For combos and lists the caption is not a value, so their text starts empty.
        s.text = (c.kind == ControlKind::Combo || c.kind == ControlKind::List) ? "" : c.caption;
        s.enabled = !(c.style & Disabled);
        s.visible = !(c.style & Hidden);
        s.spinMin = c.spinMin;
        s.spinMax = c.spinMax;
        s.pos = c.spinMin;
        order_.push_back(c.id);
    }
}

Dialog::~Dialog() = default;

int Dialog::DoModal() {
    // Resetting these lets the same object be shown modally again.
    ended_ = false;
    result_ = IDCANCEL;
    return backend().runModal(*this);
}

void Dialog::EndDialog(int result) {
    ended_ = true;
    result_ = result;
    // Without a peer, EndDialog only records the result.
    if (peer_) peer_->endModal(result);
}

void Dialog::setCaption(const std::string& caption) {
    caption_ = caption;
    if (peer_) peer_->captionChanged();
}

void Dialog::initialise() {
    // Members go into controls first, so OnInitDialog sees the bound values and may overwrite
    // them.
    UpdateData(false);
    OnInitDialog();
}

// ---- user actions ------------------------------------------------------------------------

bool Dialog::userClick(int id) {
    // If a button 2 exists but is disabled, Esc does nothing yet still counts as handled. Once the
    // dialog has ended, IDCANCEL takes the ordinary path below.
    if (id == IDCANCEL && !ended_) {
        // Esc and the close box arrive here even when the dialog has no button 2.
        if (!hasControl(id) || control(id).enabled) OnCancel();
        return true;
    }
    if (!hasControl(id)) return false;
    ControlState& s = state(id);
    // A disabled control swallows the click: it returns true without toggling or firing.
    if (!s.enabled) return true;
    switch (s.kind()) {
        case ControlKind::Check:
            // Toggles between 0 and 1, so any other stored state becomes 0.
            s.checked = s.checked ? 0 : 1;
            changed(id);
            break;
        case ControlKind::Radio:
            checkRadio(id);
            break;
        case ControlKind::Button:
            break;
        default:
            return false;
    }
    // The control is toggled before its handler runs, so the handler sees the new state. A click
    // handler bound to IDOK replaces OnOK, so that handler must end the dialog itself.
    if (clickHandlers_.count(id)) {
        fire(clickHandlers_, id);
    } else if (id == IDOK && s.kind() == ControlKind::Button) {
        OnOK();
    }
    return true;
}

bool Dialog::userType(int id, const std::string& newText) {
    if (!hasControl(id)) return false;
    ControlState& s = state(id);
    bool editable = s.kind() == ControlKind::Edit ||
                    (s.kind() == ControlKind::Combo && !(s.tmpl->style & DropList));
    if (!editable) return false;
    s.text = newText;
    // The text is assigned directly rather than through setText, so the peer is notified even when
    // the text did not change.
    if (s.kind() == ControlKind::Combo) s.selected = -1;  // typed text is no entry of the list
    changed(id);
    fire(editHandlers_, id);
    return true;
}

bool Dialog::userSelect(int id, int index) {
    if (!hasControl(id)) return false;
    ControlState& s = state(id);
    if (s.kind() != ControlKind::Combo && s.kind() != ControlKind::List) return false;
    // Index -1 is accepted and clears the selection. Out-of-range indexes are refused here,
    // whereas setSelection turns them into -1.
    if (index < -1 || index >= static_cast<int>(s.items.size())) return false;
    setSelection(id, index);
    fire(selHandlers_, id);
    return true;
}

bool Dialog::userSpin(int id, int delta) {
    if (!hasControl(id)) return false;
    ControlState& s = state(id);
    if (s.kind() != ControlKind::Spin) return false;
    // Ordering the bounds keeps a reversed range working. For example, with range 10..0, pos 9 and
    // delta +5, the position clamps to 10.
    int lo = std::min(s.spinMin, s.spinMax), hi = std::max(s.spinMin, s.spinMax);
    setSpinPos(id, std::clamp(s.pos + delta, lo, hi));
    auto it = spinHandlers_.find(id);
    // The handler receives the delta, not the new position. It runs even when clamping left the
    // position unchanged.
    if (it != spinHandlers_.end()) it->second(delta);
    return true;
}

bool Dialog::userMenu(int command) {
    if (!hasMenuCommand(command)) return false;
    fire(menuHandlers_, command);
    return true;
}

bool Dialog::userDoubleClick(int id) {
    if (!hasControl(id) || control(id).kind() != ControlKind::List) return false;
    fire(dblHandlers_, id);
    return true;
}

void Dialog::userTimer(int timerId) {
    // Ticks reach OnTimer only for timers still set and only before the dialog ends.
    if (timers_.count(timerId) && !ended_) OnTimer(timerId);
}

void Dialog::userTimers() {
    std::vector<int> pending;
    // The ids are copied first because OnTimer may set or kill timers while the loop runs.
    for (const auto& entry : timers_) pending.push_back(entry.first);
    for (int timerId : pending) userTimer(timerId);
}

bool Dialog::hasMenuCommand(int command) const {
    std::function<bool(const std::vector<MenuEntry>&)> search = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries)
            if ((e.command == command && command != 0) || search(e.items)) return true;
        return false;
    };
    return search(tmpl_.menu);
}

// ---- handlers and bindings ---------------------------------------------------------------

void Dialog::onClick(int id, Handler h) { clickHandlers_[id] = std::move(h); }
void Dialog::onEditChange(int id, Handler h) { editHandlers_[id] = std::move(h); }
void Dialog::onSelChange(int id, Handler h) { selHandlers_[id] = std::move(h); }
void Dialog::onDoubleClick(int id, Handler h) { dblHandlers_[id] = std::move(h); }
void Dialog::onSpin(int id, std::function<void(int)> h) { spinHandlers_[id] = std::move(h); }
void Dialog::onMenu(int command, Handler h) { menuHandlers_[command] = std::move(h); }

void Dialog::fire(const std::map<int, Handler>& table, int id) {
    auto it = table.find(id);
    // Once the dialog has ended, bound handlers are ignored.
    if (it != table.end() && !ended_) it->second();
}

void Dialog::bindText(int id, std::string& member) { bindings_.push_back({Binding::Text, id, &member, nullptr}); }
void Dialog::bindCheck(int id, int& member) { bindings_.push_back({Binding::Check, id, nullptr, &member}); }
void Dialog::bindRadio(int firstId, int& member) { bindings_.push_back({Binding::Radio, firstId, nullptr, &member}); }

bool Dialog::UpdateData(bool fromControls) {
    for (const Binding& b : bindings_) {
        // A binding to a control that does not exist is skipped silently.
        if (!hasControl(b.id)) continue;
        switch (b.kind) {
            case Binding::Text:
                if (fromControls) *b.text = text(b.id);
                else setText(b.id, *b.text);
                break;
            case Binding::Check:
                if (fromControls) *b.number = checked(b.id);
                else setChecked(b.id, *b.number);
                break;
            case Binding::Radio: {
                std::vector<int> group = radioGroup(b.id);
                if (fromControls) {
                    *b.number = -1;
                    for (size_t k = 0; k < group.size(); ++k)
                        if (checked(group[k])) *b.number = static_cast<int>(k);
                } else {
                    // Writing an index outside the group, such as -1, unchecks every member.
                    for (size_t k = 0; k < group.size(); ++k)
                        setChecked(group[k], static_cast<int>(k) == *b.number ? 1 : 0);
                }
                break;
            }
        }
    }
    return true;
}

// ---- controls ----------------------------------------------------------------------------

ControlState& Dialog::state(int id) { return controls_.at(id); }
const ControlState& Dialog::control(int id) const { return controls_.at(id); }

void Dialog::changed(int id) {
    if (peer_) peer_->controlChanged(id);
}

std::string Dialog::text(int id) const { return hasControl(id) ? control(id).text : std::string(); }

void Dialog::setText(int id, const std::string& t) {
    if (!hasControl(id)) return;
    ControlState& s = state(id);
    // Unchanged text causes no peer notification.
    if (s.text == t) return;
    s.text = t;
    if (s.kind() == ControlKind::Combo && !(s.tmpl->style & DropList)) {
        // An editable combo keeps its selection only while the text is that entry.
        if (s.selected >= 0 && s.items[s.selected] != t) s.selected = -1;
    }
    changed(id);
}

void Dialog::enable(int id, bool on) {
    if (!hasControl(id) || state(id).enabled == on) return;
    state(id).enabled = on;
    changed(id);
}

void Dialog::show(int id, bool on) {
    if (!hasControl(id) || state(id).visible == on) return;
    state(id).visible = on;
    changed(id);
}

bool Dialog::isEnabled(int id) const { return hasControl(id) && control(id).enabled; }
int Dialog::checked(int id) const { return hasControl(id) ? control(id).checked : 0; }

void Dialog::setChecked(int id, int st) {
    if (!hasControl(id) || state(id).checked == st) return;
    state(id).checked = st;
    changed(id);
}

std::vector<int> Dialog::radioGroup(int id) const {
    // The group runs from the radio with GroupStart up to the next control that starts a
    // group or is not a radio button, in template order.
    const auto& all = tmpl_.controls;
    auto at = std::find_if(all.begin(), all.end(), [&](const ControlTemplate& c) { return c.id == id; });
    if (at == all.end()) return {};
    auto first = at;
    // Walks back to the group's first radio, stopping at a GroupStart or at a preceding control
    // that is not a radio.
    while (first != all.begin() && !(first->style & GroupStart) && std::prev(first)->kind == ControlKind::Radio)
        --first;
    std::vector<int> group;
    for (auto it = first; it != all.end() && it->kind == ControlKind::Radio; ++it) {
        // A later GroupStart begins the next group.
        if (it != first && (it->style & GroupStart)) break;
        group.push_back(it->id);
    }
    return group;
}

void Dialog::checkRadio(int id) {
    for (int member : radioGroup(id)) setChecked(member, member == id ? 1 : 0);
}

int Dialog::addItem(int id, const std::string& item) {
    if (!hasControl(id)) return -1;
    ControlState& s = state(id);
    int at = static_cast<int>(s.items.size());
    if (s.tmpl->style & Sorted) {
        // upper_bound places the new item after equal ones, so duplicates keep their insertion
        // order. For example, inserting "B" into {"a", "c"} gives index 1.
        auto pos = std::upper_bound(s.items.begin(), s.items.end(), item,
                                    [](const std::string& a, const std::string& b) { return suite::lessIgnoringCase(a, b); });
        at = static_cast<int>(pos - s.items.begin());
    }
    s.items.insert(s.items.begin() + at, item);
    // Shifts the selection so that the same entry stays selected.
    if (s.selected >= at) ++s.selected;
    changed(id);
    return at;
}

void Dialog::clearItems(int id) {
    if (!hasControl(id)) return;
    ControlState& s = state(id);
    s.items.clear();
    s.selected = -1;
    // A drop-list combo's text only mirrors its selection, so it is cleared. An editable combo
    // keeps its typed text.
    if (s.kind() == ControlKind::Combo && (s.tmpl->style & DropList)) s.text.clear();
    changed(id);
}

int Dialog::itemCount(int id) const { return hasControl(id) ? static_cast<int>(control(id).items.size()) : 0; }

std::string Dialog::itemText(int id, int index) const {
    if (!hasControl(id) || index < 0 || index >= itemCount(id)) return {};
    return control(id).items[index];
}

int Dialog::selection(int id) const { return hasControl(id) ? control(id).selected : -1; }

void Dialog::setSelection(int id, int index) {
    if (!hasControl(id)) return;
    ControlState& s = state(id);
    if (index < -1 || index >= static_cast<int>(s.items.size())) index = -1;
    s.selected = index;
    // A combo's text follows the selection; -1 clears the text even in an editable combo.
    if (s.kind() == ControlKind::Combo) s.text = index >= 0 ? s.items[index] : std::string();
    changed(id);
}

int Dialog::findItemPrefix(int id, const std::string& prefix) const {
    for (int k = 0; k < itemCount(id); ++k)
        if (suite::startsWithIgnoringCase(control(id).items[k], prefix)) return k;
    return -1;
}

int Dialog::findItemExact(int id, const std::string& item) const {
    for (int k = 0; k < itemCount(id); ++k)
        if (control(id).items[k] == item) return k;
    return -1;
}

void Dialog::setSpinRange(int id, int lo, int hi) {
    if (!hasControl(id)) return;
    state(id).spinMin = lo;
    state(id).spinMax = hi;
    // The current position is not clamped to the new range.
    changed(id);
}

void Dialog::setSpinPos(int id, int pos) {
    if (!hasControl(id)) return;
    ControlState& s = state(id);
    s.pos = pos;
    changed(id);
    // The buddy goes through setText, so it is notified only when its text differs. The position
    // is not clamped here.
    if ((s.tmpl->style & SetBuddyInt) && s.tmpl->buddy != NO_ID) setText(s.tmpl->buddy, std::to_string(pos));
}

int Dialog::spinPos(int id) const { return hasControl(id) ? control(id).pos : 0; }

// ---- messages, hints, focus, timers --------------------------------------------------------

int Dialog::messageBox(const std::string& t, MessageButtons buttons, const std::string& caption) {
    return backend().messageBox(this, t, caption, buttons);
}

void Dialog::setHint(int id, const std::string& t) {
    // Hints and timers are recorded even without a peer, so a backend that attaches later can read
    // them through hints() and timers().
    hints_[id] = t;
    if (peer_) peer_->hintChanged(id);
}

void Dialog::setFocus(int id) {
    focus_ = id;
    if (peer_) peer_->setFocus(id);
}

void Dialog::setTimer(int timerId, int ms) {
    // Setting an existing timer again replaces its interval.
    timers_[timerId] = ms;
    if (peer_) peer_->setTimer(timerId, ms);
}

void Dialog::killTimer(int timerId) {
    timers_.erase(timerId);
    if (peer_) peer_->killTimer(timerId);
}

void Dialog::invalidate() {
    if (peer_) peer_->invalidate();
}

}  // namespace dlg
