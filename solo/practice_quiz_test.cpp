#include "solo/solo.h"

#include <gtest/gtest.h>

#include "records/fields.h"
#include "records/questions.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "solo/test_support.h"

namespace zb {
namespace {

using namespace zb::test;

// A question record: mark, answer letter, "FRAGE <n>" and four options.
std::string question(char mark, char answer, int n) {
    QuizRecord q;
    q.mark = std::string(1, mark);
    q.answer = std::string(1, answer);
    q.lines[0] = "FRAGE " + std::to_string(n);
    q.lines[2] = "(A) EINS";
    q.lines[3] = "(B) ZWEI";
    q.lines[4] = "(C) DREI";
    q.lines[5] = "(D) VIER";
    return encode(q);
}

struct Quiz {
    TempDir dir;
    GameHarness h;
    SoloState s;
    explicit Quiz(const std::vector<std::string>& records, int count = -1) {
        std::string all;
        for (const auto& r : records) all += r;
        if (!records.empty()) dir.write("QUIZ.DAT", all);
        s.dir = dir.data();
        s.counts.question_count = count < 0 ? static_cast<int>(records.size()) : count;
    }
    int run() {
        int points = -1;
        h.run([&] { points = practice_quiz(h.console, s); });
        return points;
    }
    char mark(int n) const { return dir.read("QUIZ.DAT")[static_cast<std::size_t>((n - 1) * QuizRecord::kLength)]; }
};

// Ten questions: the answer key after each and the key that clears it.
void answer_all(GameHarness& h, const std::vector<std::string>& answers) {
    for (const auto& a : answers) h.keys({KeyValue(a), enter()});
    h.keys({enter()});  // the result line
}

TEST(PracticeQuiz, TenQuestionsTwoHundredEachRightMarkedAndOpenedAgainWhenAllAreMarked) {
    // Question 1 answer A, question 2 answer B. A marked question is drawn
    // again; once both are marked, the marks are opened again.
    Quiz t({question('N', 'A', 1), question('N', 'B', 2)});
    t.h.random.push({0.0,             // Q1: record 1, right ("a" counts as A)
                     0.0, 0.9,        // Q2: record 1 is marked, record 2, wrong
                     0.9,             // Q3: record 2, wrong
                     0.9,             // Q4: record 2, right: both marked
                     0.0, 0.0,        // Q5, Q6: marks opened again, record 1 wrong twice
                     0.9, 0.9,        // Q7, Q8: record 2 wrong twice
                     0.0,             // Q9: record 1 right
                     0.0, 0.9});      // Q10: record 1 marked, record 2 right
    answer_all(t.h, {"a", "C", "D", "B", "C", "D", "C", "D", "a", "b"});
    EXPECT_EQ(t.run(), 800);
    EXPECT_EQ(t.h.random.left(), 0u);
    EXPECT_EQ(t.mark(1), 'J');
    EXPECT_EQ(t.mark(2), 'J');
    EXPECT_EQ(t.h.utf8(14, 20, 44), "GRATULIERE, SIE HABEN  800  PUNKTE ERZIELT. ");
    EXPECT_EQ(t.h.cell(14, 20).fg, 7);
    EXPECT_EQ(t.h.cell(14, 20).bg, 0);
    EXPECT_EQ(t.h.utf8(4, 55, 12), "PUNKTE   800");
    EXPECT_EQ(t.h.utf8(4, 36, 10), "FRAGE   10");
}

TEST(PracticeQuiz, QuestionScreenAnswerLinesAndOtherKeysBeep) {
    Quiz t({question('N', 'C', 7)});
    t.h.random.push(std::vector<double>(10, 0.0));
    t.h.keys({KeyValue("e"), KeyValue("1"), KeyValue("C")});  // two refused, then right
    t.h.keys({enter()});
    for (int q = 2; q <= 10; ++q) t.h.keys({KeyValue("A"), enter()});
    t.h.keys({enter()});
    // The mark of question 1 after the first answer makes every later draw
    // find nothing open: the marks are opened again and it comes back.
    EXPECT_EQ(t.run(), 200);
    EXPECT_EQ(t.h.terminal.beeps(), 2);
    const Screen& first = t.h.terminal.screen_at_key(0);
    EXPECT_EQ(screen_utf8(first, 20, 22, 26), " IHRE ANTWORT BITTE:  < > ");
    EXPECT_EQ(first.at(20, 22).fg, 7);
    EXPECT_EQ(first.at(20, 22).bg, 0);
    EXPECT_EQ(screen_utf8(first, 9, 22, 7), "FRAGE 7");
    EXPECT_EQ(first.at(9, 22).bg, 7);
    EXPECT_EQ(first.at(1, 1).bg, 4) << "a red screen";
    EXPECT_EQ(screen_utf8(t.h.terminal.screen_at_key(3), 20, 22, 25), " DIE ANTWORT IST RICHTIG.");
    EXPECT_EQ(screen_utf8(t.h.terminal.screen_at_key(5), 20, 22, 31), " DIE ANTWORT IST LEIDER FALSCH.");
}

TEST(PracticeQuiz, NeverShowsARecordPastTheFileAndEndsWhenThereIsNothingToAsk) {
    struct Case { const char* what; std::vector<std::string> records; int count; std::vector<double> per_question; };
    const std::vector<Case> cases = {
        {"no QUIZ.DAT", {}, 50, {}},
        {"count 0", {question('N', 'A', 1)}, 0, {}},
        // Drawn over the count as the rally draws: 0.99 names record 892,
        // which the file does not hold, so the draw is made again.
        {"count beyond the file: a record past it is drawn again", {question('N', 'A', 1)}, 900, {0.99, 0.0}},
        {"count just inside the file", {question('N', 'A', 1), question('N', 'A', 2)}, 2, {0.99}},
    };
    for (const auto& k : cases) {
        Quiz t(k.records, k.count);
        // With a question it is asked ten times (answered wrong, never
        // marked); without one a notice ends the quiz at once.
        const bool asks = !k.per_question.empty();
        for (int i = 0; i < 10 && asks; ++i) t.h.random.push(k.per_question);
        for (int i = 0; i < 10 && asks; ++i) t.h.keys({KeyValue("B"), enter()});
        if (!asks) t.h.keys({enter()});
        t.h.keys({enter()});
        const int points = t.run();
        EXPECT_EQ(points, 0) << k.what;
        EXPECT_EQ(t.h.random.left(), 0u) << k.what;
        EXPECT_EQ(t.h.utf8(14, 20, 44), "GRATULIERE, SIE HABEN  0  PUNKTE ERZIELT.   ") << k.what;
        if (asks) {
            const std::string shown = screen_utf8(t.h.terminal.screen_at_key(0), 9, 22, 7);
            EXPECT_EQ(shown, k.count == 2 ? "FRAGE 2" : "FRAGE 1") << k.what;
        }
        if (!k.records.empty()) {
            EXPECT_EQ(t.mark(1), 'N') << k.what;
        }
        EXPECT_FALSE(k.records.empty() && t.dir.exists("QUIZ.DAT")) << "no QUIZ.DAT is made up";
    }
}

TEST(PracticeQuiz, MarksThatCannotBeOpenedAgainAreSaidSoNotTakenForNoQuestions) {
    struct Case { const char* what; bool full_disk; const char* line; };
    const std::vector<Case> cases = {
        {"marks opened again", false, "FRAGE 1"},
        {"a disk that takes no write", true, "   DIE DATEI QUIZ.DAT KANN NICHT"},
    };
    for (const auto& k : cases) {
        Quiz t({question('J', 'A', 1)});
        FailingWrites full_disk;
        if (k.full_disk) t.s.dir.ops = &full_disk;
        if (k.full_disk) {
            t.h.keys({enter()});  // the notice
        } else {
            t.h.random.push(std::vector<double>(10, 0.0));
            for (int q = 1; q <= 10; ++q) t.h.keys({KeyValue("B"), enter()});
        }
        t.h.keys({enter()});
        EXPECT_EQ(t.run(), 0) << k.what;
        EXPECT_EQ(t.h.random.left(), 0u) << k.what;
        const Screen& first = t.h.terminal.screen_at_key(0);
        const std::string shown = k.full_disk ? screen_utf8(first, 12, 22, 32) : screen_utf8(first, 9, 22, 7);
        EXPECT_EQ(shown, k.line) << k.what;
        EXPECT_EQ(t.mark(1), k.full_disk ? 'J' : 'N') << k.what;
    }
}

TEST(PracticeQuiz, SecondRunReplacesTheTaskPointsAndAddsToTheTotal) {
    SoloState s;
    s.solo.solo_total = 100;
    record_task_result(s, 1, 600);
    record_task_result(s, 1, 200);
    EXPECT_EQ(s.tasks[0].task_points.value(), 200);
    EXPECT_EQ(s.solo.solo_total.value(), 900);
    record_task_result(s, 10, -300);
    EXPECT_EQ(s.solo.solo_total.value(), 600);
    s.solo.solo_total = 99000;  // the total's field holds no more than 99999
    record_task_result(s, 1, 2000);
    EXPECT_EQ(s.solo.solo_total.value(), 99999);
}

}  // namespace
}  // namespace zb
