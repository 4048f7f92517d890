#include "toolkit/platform.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

TEST(ProgramNames, OnlyTheGamesOwnFileNamesStartAProgram) {
    const struct {
        const char* file_name;
        const char* program;
    } cases[] = {
        {"KWELMO1.EXE", "kwelmo1"}, {"KWELMO2.QBC", "kwelmo2"}, {"KWELMO3.QBC", "kwelmo3"},
        {"KWELMO4.QBC", "kwelmo4"}, {"KWELMO5.QBC", "kwelmo5"},
        // anything else is refused: other programs, paths, case, the executables' own names
        {"KWELMO6.QBC", ""}, {"kwelmo2.qbc", ""}, {"kwelmo2", ""}, {"../KWELMO2.QBC", ""},
        {"/bin/sh", ""}, {"KWELMO1.QBC", ""}, {"", ""},
    };
    for (const auto& tc : cases) EXPECT_EQ(program_for_file_name(tc.file_name), tc.program) << tc.file_name;
}

}  // namespace
}  // namespace zb
