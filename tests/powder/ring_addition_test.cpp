// Adding a ring to the user catalogue goes through the same checks in every powder program:
// a refused ring shows why and leaves the user file as it was.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dervola_session.h"
#include "dervola_template.h"
#include "halvorn_template.h"
#include "core/utf.h"
#include "magnetics/core_catalogue.h"
#include "support/fixture_data.h"
#include "support/halvorn_session.h"
#include "ulmatra_session.h"
#include "ulmatra_template.h"

using namespace testing_support;

namespace {

const std::string kUserFile = "Bases_Cores/" + suite::CoreCatalogue::userFile(suite::CatalogueFamily::Powder);

// What a run of the add-core steps left behind.
struct Addition {
    std::vector<std::string> messages;
    std::string userFile;  // the user catalogue's text afterwards
};

// The add-core group's control numbers of one program.
struct AddCoreControls {
    int addMode, core, od, id, height, ae, le, addCore;
};

// Starts a program in a fresh suite folder of its fixture, adds a ring named `coreName`
// through its add-core controls and keeps what the run left behind.
template <class Suite, class Run>
Addition addRing(Run (*run)(const Suite&, const std::string&), const AddCoreControls& c, const std::string& coreName) {
    const Suite folder;
    const auto type = [](int id, const std::string& text) {
        return "type " + std::to_string(id) + " \"" + text + "\"\n";
    };
    const std::string script = "click " + std::to_string(c.addMode) + "\n" + type(c.core, coreName) + type(c.od, "20") +
                               type(c.id, "10") + type(c.height, "8") + type(c.ae, "38") + type(c.le, "45") + "click " +
                               std::to_string(c.addCore) + "\nend\n";
    const auto done = run(folder, script);
    Addition a;
    for (const auto& m : done.messages) a.messages.push_back(m.text);
    a.userFile = suite::utf16leToUtf8(folder.root.readBytes(kUserFile));
    return a;
}

struct Program {
    const char* name;
    std::function<Addition(const std::string& coreName)> add;
};

const Program kPrograms[] = {
    {"Halvorn", [](const std::string& name) {
         using namespace halvorn;
         return addRing(runHalvorn, {kAddMode, kCore, kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAddCore}, name);
     }},
    {"Dervola", [](const std::string& name) {
         using namespace dervola;
         return addRing(runDervola, {kAddMode, kCore, kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAddCore}, name);
     }},
    {"Ulmatra", [](const std::string& name) {
         using namespace ulmatra;
         return addRing(runUlmatra, {kAddMode, kCore, kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAddCore}, name);
     }},
};

}  // namespace

TEST(PowderRingAddition, EveryProgramRefusesTheSameRings) {
    suite::CoreCatalogue fixture;
    fixture.setText(kFixtureCores);
    const struct {
        const char* typed;
        std::string refusal;
    } refused[] = {
        {"T]50", suite::coreNameProblem("T]50")},
        {"d 12.7/7.6/4.8", suite::duplicateCoreProblem(fixture, "d 12.7/7.6/4.8")},
    };
    for (const Program& program : kPrograms) {
        for (const auto& r : refused) {
            ASSERT_FALSE(r.refusal.empty()) << r.typed;
            const Addition a = program.add(r.typed);
            EXPECT_EQ(a.messages, std::vector<std::string>{r.refusal}) << program.name << ": " << r.typed;
            EXPECT_EQ(a.userFile.find('['), std::string::npos) << program.name << ": " << r.typed;
        }
        // A ring with a new name is taken.
        EXPECT_NE(program.add("T 50").userFile.find("[T 50]\r\nOD = 20\r\n"), std::string::npos) << program.name;
    }
}
