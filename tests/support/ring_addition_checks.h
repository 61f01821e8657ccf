#pragma once
// What the windows of the programs on powder rings show when "Добавить" adds a ring to the
// user catalogue: the two refusals, and the ring HF 40/24/15 (OD 40, ID 24, H 15,2, Ae 107,
// le 98) appended and selected. The scripts that type it are each window's own.

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"
#include "frame/powder_core_controls.h"
#include "support/program_suite.h"

namespace testing_support {

// A ring without a name, then one without its dimensions and data, each refused in turn.
template <class Run>
void expectRingAdditionRefusals(const Run& refused) {
    ASSERT_EQ(refused.messages.size(), 2u);
    EXPECT_EQ(refused.messages[0].text, "Вы забыли перед добавлением ввести название сердечника.");
    EXPECT_EQ(refused.messages[1].text, "Вы забыли перед добавлением ввести все размеры и данные");
}

// HF 40/24/15 appended to the user catalogue, selected, the add mode left, the typed 15,2
// shown as 15.2 and the dimension fields closed again.
template <class Run>
void expectRingHF40Added(const Run& added, const ProgramSuite& folder, const suite::PowderCoreControls& ids) {
    EXPECT_EQ(folder.root.readBytes("Bases_Cores/UserPowderCores.txt"),
              suite::utf8ToUtf16le("[HF 40/24/15]\r\nOD = 40\r\nID = 24\r\nH = 15,2\r\nAe = 107\r\nle = 98\r\n\r\n"));
    EXPECT_EQ(added.text(ids.core), "HF 40/24/15");
    EXPECT_EQ(added.dialog->control(ids.addMode).checked, 0);
    EXPECT_EQ(added.text(ids.height), "15.2");
    EXPECT_FALSE(added.enabled(ids.outerDiameter));
}

}  // namespace testing_support
