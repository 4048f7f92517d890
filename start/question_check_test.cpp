#include <gtest/gtest.h>

#include "start/setup.h"
#include "records/fields.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace zb {
namespace {

using namespace zb::test;

// A question record with the given mark and recognisable other bytes.
std::string question(char mark, int i) {
    std::string r(402, ' ');
    r[0] = mark;
    r[1] = "ABCD"[i % 4];
    const std::string text = "Frage " + std::to_string(i);
    r.replace(2, text.size(), text);
    return r;
}

std::string counts(int questions) { return fit(plain_number(questions), 5) + std::string(15, ' '); }

struct CheckCase {
    const char* name;
    int count;       // DATEN.DAT field 1
    int records;     // records in QUIZ.DAT
    int open;        // of the first `count`, how many are "N"
    bool reset;      // expected: every mark 1..count becomes "N"
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class QuestionCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(QuestionCheck, OpensAllQuestionsOnlyWhenFewerThanFiftyAreOpen) {
    const CheckCase& tc = GetParam();
    TempDir dir;
    std::string quiz;
    for (int i = 1; i <= tc.records; ++i) {
        // the first `open` records are open, the rest used or blank-marked;
        // records past the count are "J" and must stay so
        const char mark = i <= tc.open ? 'N' : (i % 7 == 0 ? ' ' : 'J');
        quiz += question(mark, i);
    }
    dir.write("QUIZ.DAT", quiz);
    dir.write("DATEN.DAT", counts(tc.count));
    GameHarness h;
    bool ok = false;
    h.run([&] { ok = question_file_check(h.console, dir.data()); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(h.utf8(11, 22, 34), "DIE FRAGEDATEIEN WERDEN ÜBERPRÜFT.");
    std::string expected = quiz;
    if (tc.reset)
        for (int i = 0; i < std::min(tc.count, tc.records); ++i) expected[static_cast<std::size_t>(i) * 402] = 'N';
    EXPECT_EQ(dir.read("QUIZ.DAT"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionCheck,
    ::testing::Values(CheckCase{"exactly_fifty_open", 120, 130, 50, false},
                      CheckCase{"fortynine_open", 120, 130, 49, true},
                      CheckCase{"count_zero", 0, 10, 0, false},
                      CheckCase{"count_larger_than_the_file", 80, 60, 10, true},
                      CheckCase{"none_open", 55, 55, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(QuestionCheckFiles, MissingFilesWriteNothing) {
    TempDir dir;
    GameHarness h;
    dir.write("DATEN.DAT", counts(100));
    h.run([&] { question_file_check(h.console, dir.data()); });
    EXPECT_FALSE(dir.exists("QUIZ.DAT"));  // nothing to open, nothing created
}

}  // namespace
}  // namespace zb
