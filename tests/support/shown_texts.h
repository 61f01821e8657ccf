#pragma once
// The texts a dialog's controls show after a run, checked as a table of (control, text)
// rows: one expectation a row, named by the control's number.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace testing_support {

// `run` is anything with text(id): a window run of a program, a shared dialog's run.
template <class Run>
void expectTexts(const Run& run, std::initializer_list<std::pair<int, const char*>> rows) {
    for (const auto& [id, text] : rows) EXPECT_EQ(run.text(id), text) << "control " << id;
}

}  // namespace testing_support
