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

std::string addScript(const AddCoreControls& c, const std::string& name) {
    const auto type = [](int id, const std::string& text) {
        return "type " + std::to_string(id) + " \"" + text + "\"\n";
    };
    return "click " + std::to_string(c.addMode) + "\n" + type(c.core, name) + type(c.od, "20") + type(c.id, "10") +
           type(c.height, "8") + type(c.ae, "38") + type(c.le, "45") + "click " + std::to_string(c.addCore) + "\nend\n";
}

template <class Run>
Addition addition(const Run& run, const TempFolder& root) {
    Addition a;
    for (const auto& m : run.messages) a.messages.push_back(m.text);
    a.userFile = suite::utf16leToUtf8(root.readBytes(kUserFile));
    return a;
}

struct Program {
    const char* name;
    std::function<Addition(const std::string& coreName)> add;
};

const Program kPrograms[] = {
    {"Halvorn",
     [](const std::string& coreName) {
         using namespace halvorn;
         HalvornSuite suite;
         const auto run = runHalvorn(
             suite, addScript({kAddMode, kCore, kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAddCore}, coreName));
         return addition(run, suite.root);
     }},
    {"Dervola",
     [](const std::string& coreName) {
         using namespace dervola;
         DervolaSuite suite;
         const auto run = runDervola(
             suite, addScript({kAddMode, kCore, kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAddCore}, coreName));
         return addition(run, suite.root);
     }},
    {"Ulmatra",
     [](const std::string& coreName) {
         using namespace ulmatra;
         UlmatraSuite suite;
         const auto run = runUlmatra(
             suite, addScript({kAddMode, kCore, kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAddCore}, coreName));
         return addition(run, suite.root);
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
