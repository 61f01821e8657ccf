#pragma once
// How the start of a program on powder rings ends when its data folder lacks the wire table
// or every material file: one message box, then the program ends.

#include <gtest/gtest.h>

#include "support/program_suite.h"

namespace testing_support {

// No Wire.txt in the suite's data folder.
template <class Run>
void expectStartEndedWithoutWires(const Run& run, const ProgramSuite& folder) {
    EXPECT_TRUE(run.startFailed);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, "В папке " + folder.dataFolder() + " отсутствует файл \"Wire.txt\".\nДо свидания!");
}

// No material file in Powder_Materials.
template <class Run>
void expectStartEndedWithoutPowderMaterials(const Run& run) {
    EXPECT_TRUE(run.startFailed);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, "В папке \"Powder_Materials\" отсутствуют все файлы материалов.\nДо свидания!");
}

}  // namespace testing_support
