/*
 * Carries out the verbs of a parsed script against a dialog, answers message boxes from a queue of
 * scripted replies and writes the dialog's state as one line of JSON. nextAction hands out the
 * actions one at a time, and perform checks each against the current dialog before passing it to
 * the UserActions it is given. Any failure records exit code 65 with the script line and sets the
 * stopping flag, which the headless backend checks before each action. Shown messages gather in a
 * pending list that each state object empties and in a run-long list that is kept.
 */
#include "headless/script_runner.h"

#include <ostream>

#include "core/numbers.h"
#include "headless/json_writer.h"

namespace dlg {

namespace {
// Names a control kind in state objects; icons report as "static", like plain labels.
const char* kindName(ControlKind k) {
    switch (k) {
        case ControlKind::Static: return "static";
        case ControlKind::Edit: return "edit";
        case ControlKind::Button: return "button";
        case ControlKind::Check: return "check";
        case ControlKind::Radio: return "radio";
        case ControlKind::Combo: return "combo";
        case ControlKind::List: return "list";
        case ControlKind::Spin: return "spin";
        case ControlKind::Group: return "group";
        case ControlKind::Icon: return "static";
    }
    return "static";
}

// Accepts an optional sign followed by at least one digit: "-3" and "+7" pass, while "", "-" and
// "4a" do not.
bool isInteger(const std::string& s) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out) : out_(out) {}

// Replaces any actions still queued with the new ones, in script order.
void ScriptRunner::setActions(std::vector<ScriptAction> actions) { actions_.assign(actions.begin(), actions.end()); }

// Front first; false once none remain, which ends the backend's modal loop.
bool ScriptRunner::nextAction(ScriptAction& action) {
    if (actions_.empty()) return false;
    action = actions_.front();
    actions_.pop_front();
    return true;
}

void ScriptRunner::fail(const ScriptAction& action, const std::string& why) {
    scriptError_ = 65;
    errorText_ = "line " + std::to_string(action.line) + ": " + why;
    stopping_ = true;
}

// Each box takes the oldest queued answer, or "ok" when none is queued.
int ScriptRunner::answerMessage(const std::string& text, const std::string& caption, MessageButtons buttons) {
    std::string answer = "ok";
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // A queued answer is still used up by a one-button box, so it does not reach a later box.
    if (buttons == MessageButtons::Ok) answer = "ok";  // a box with one button has one answer
    // Kept twice: pending_ for the next state object, all_ for the whole run.
    RecordedMessage m{caption, text, answer};
    pending_.push_back(m);
    all_.push_back(m);
    if (answer == "cancel") return IDCANCEL;
    if (answer == "yes") return IDYES;
    if (answer == "no") return IDNO;
    return IDOK;
}

bool ScriptRunner::perform(Dialog& d, const ScriptAction& a, UserActions& input) {
    // The count must match exactly, so an extra argument fails just as a missing one does.
    auto need = [&](size_t n) {
        if (a.args.size() != n) {
            fail(a, "'" + a.verb + "' takes " + std::to_string(n) + " argument(s)");
            return false;
        }
        return true;
    };
    // Resolves the first argument to a control that is present, enabled and visible.
    auto controlId = [&](int& id) {
        if (!isInteger(a.args[0])) {
            fail(a, "not a control number: " + a.args[0]);
            return false;
        }
        id = suite::parseInteger(a.args[0]);
        if (!d.hasControl(id)) {
            // IDOK and IDCANCEL may be clicked without such a control, as Enter and Esc send them.
            if (a.verb == "click" && (id == IDOK || id == IDCANCEL)) return true;  // Enter and Esc
            fail(a, "no control " + a.args[0] + " in " + d.className());
            return false;
        }
        // A person cannot reach a control the window greys out or hides; neither can a script.
        if (!d.control(id).enabled || !d.control(id).visible) {
            fail(a, "control " + a.args[0] + " is " + (d.control(id).visible ? "disabled" : "hidden"));
            return false;
        }
        return true;
    };
    // done turns false when the control's kind or the UserActions refuse the action, and that is
    // reported at the end.
    int id = 0;
    bool done = true;
    // parseScript ends the actions at a malformed line with a verbless one, so the script stops at
    // that line.
    if (a.verb.empty()) {
        fail(a, "malformed line (an unclosed quote, a bad escape or no action)");
        return false;
    }
    if (a.verb == "click") {
        if (!need(1) || !controlId(id)) return false;
        done = input.click(d, id);
    } else if (a.verb == "type") {
        if (!need(2) || !controlId(id)) return false;
        done = input.type(d, id, a.args[1]);
    } else if (a.verb == "select") {
        if (!need(2) || !controlId(id)) return false;
        int index = -1;
        const auto& items = d.control(id).items;
        // The first entry whose text equals the argument exactly is chosen.
        for (size_t k = 0; k < items.size() && index < 0; ++k)
            if (items[k] == a.args[1]) index = static_cast<int>(k);
        if (index < 0) {
            fail(a, "no entry \"" + a.args[1] + "\" in control " + a.args[0]);
            return false;
        }
        done = input.select(d, id, index);
    } else if (a.verb == "select-index") {
        if (!need(2) || !controlId(id)) return false;
        if (!isInteger(a.args[1])) {
            fail(a, "not an index: " + a.args[1]);
            return false;
        }
        // Whether the index lies within the entries is left to input.select, whose refusal ends in
        // the cannot-take failure.
        done = input.select(d, id, suite::parseInteger(a.args[1]));
    } else if (a.verb == "check") {
        if (!need(2) || !controlId(id)) return false;
        if (a.args[1] != "0" && a.args[1] != "1") {
            fail(a, "check takes 0 or 1");
            return false;
        }
        // Refused on any control that is not a check box; a check box is clicked only when its
        // state differs, so "check 12 1" on a ticked box does nothing.
        if (d.control(id).kind() != ControlKind::Check) {
            done = false;
        } else if (d.control(id).checked != suite::parseInteger(a.args[1])) {
            done = input.click(d, id);
        }
    } else if (a.verb == "radio") {
        if (!need(1) || !controlId(id)) return false;
        // A control that is not a radio is refused without being clicked.
        done = d.control(id).kind() == ControlKind::Radio && input.click(d, id);
    } else if (a.verb == "spin") {
        if (!need(2) || !controlId(id)) return false;
        if (a.args[1] != "up" && a.args[1] != "down") {
            fail(a, "spin takes up or down");
            return false;
        }
        done = input.spin(d, id, a.args[1] == "up" ? 1 : -1);
    } else if (a.verb == "menu") {
        if (!need(1)) return false;
        // Menu numbers are checked against the dialog's menu commands, not its controls, so no
        // enabled or visible test applies.
        if (!isInteger(a.args[0]) || !d.hasMenuCommand(suite::parseInteger(a.args[0]))) {
            fail(a, "no menu command " + a.args[0] + " in " + d.className());
            return false;
        }
        done = input.menu(d, suite::parseInteger(a.args[0]));
    } else if (a.verb == "dblclick") {
        if (!need(1) || !controlId(id)) return false;
        done = input.doubleClick(d, id);
    } else if (a.verb == "timer") {
        if (!need(0)) return false;
        // Runs the dialog's timers once through the UserActions; this verb cannot fail.
        input.timers(d);
    } else if (a.verb == "answer") {
        if (!need(1)) return false;
        const std::string& v = a.args[0];
        if (v != "ok" && v != "cancel" && v != "yes" && v != "no") {
            fail(a, "answer takes ok, cancel, yes or no");
            return false;
        }
        // Queued for the next message box, not used now; several answers serve boxes in order.
        answers_.push_back(v);
    } else if (a.verb == "dump") {
        if (!need(0)) return false;
        // Printing also empties the pending messages.
        printState(d);
    } else if (a.verb == "end") {
        if (!need(0)) return false;
        // Stops the run without a script error.
        stopping_ = true;
    } else {
        fail(a, "unknown action '" + a.verb + "'");
        return false;
    }
    // Only control verbs and menu can clear done; for menu, the text names the command number as a
    // control.
    if (!done) {
        fail(a, "control " + a.args[0] + " cannot take '" + a.verb + "'");
        return false;
    }
    return true;
}

// The dialog's class and caption, each control in controlOrder with its kind and text, the hints,
// then the messages since the last state object; an edit shows as
// "7":{"kind":"edit","text":"5","enabled":true,"visible":true}.
std::string ScriptRunner::stateObject(const Dialog& d) {
    std::string s = "{\"dialog\":" + jsonString(d.className()) + ",\"caption\":" + jsonString(d.caption()) +
                    ",\"controls\":{";
    bool first = true;
    for (int id : d.controlOrder()) {
        const ControlState& c = d.control(id);
        if (!first) s += ",";
        first = false;
        s += "\"" + std::to_string(id) + "\":{\"kind\":\"" + kindName(c.kind()) + "\",\"text\":" + jsonString(c.text);
        // Kind-specific fields: checked for check boxes and radios, items and the selected index
        // for combo and list boxes, pos for spins.
        if (c.kind() == ControlKind::Check || c.kind() == ControlKind::Radio)
            s += ",\"checked\":" + std::to_string(c.checked);
        if (c.kind() == ControlKind::Combo || c.kind() == ControlKind::List) {
            s += ",\"items\":[";
            for (size_t k = 0; k < c.items.size(); ++k) s += (k ? "," : "") + jsonString(c.items[k]);
            s += "],\"selected\":" + std::to_string(c.selected);
        }
        if (c.kind() == ControlKind::Spin) s += ",\"pos\":" + std::to_string(c.pos);
        s += std::string(",\"enabled\":") + (c.enabled ? "true" : "false") +
             ",\"visible\":" + (c.visible ? "true" : "false") + "}";
    }
    s += "},\"hints\":{";
    first = true;
    for (const auto& [id, text] : d.hints()) {
        if (!first) s += ",";
        first = false;
        s += "\"" + std::to_string(id) + "\":" + jsonString(text);
    }
    s += "},\"messages\":[";
    for (size_t k = 0; k < pending_.size(); ++k) {
        // The answer is always ok, cancel, yes or no, so it is written without escaping.
        const RecordedMessage& m = pending_[k];
        s += (k ? "," : "") + std::string("{\"caption\":") + jsonString(m.caption) + ",\"text\":" + jsonString(m.text) +
             ",\"answer\":\"" + m.answer + "\"}";
    }
    // Once built into a state object, a message shows in no later one.
    pending_.clear();
    return s + "]}";
}

// Flushed so that each state line reaches the reader as soon as it is printed.
void ScriptRunner::printState(const Dialog& dialog) { out_ << stateObject(dialog) << "\n" << std::flush; }

}  // namespace dlg
