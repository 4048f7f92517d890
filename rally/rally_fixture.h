// A rally on the scripted terminal for the rally's tests: six players on
// the start, the state's files in a fresh directory, helpers for a quiz
// file and for running single steps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rally/rally.h"
#include "records/questions.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "tests_a/frame.h"

namespace zb::test {

// A question: "FRAGE" on line 1, the options "(A) .." to "(D) .." from line
// `options_from` (0-based; -1 for none), answer letter `answer`.
inline QuizRecord question(const std::string& mark, const std::string& answer, int options_from = 1,
                           const std::string& first = "FRAGE") {
    QuizRecord q;
    q.mark = mark;
    q.answer = answer;
    q.lines[0] = first;
    for (int i = 1; i < 10; ++i) q.lines[i] = "ZEILE " + std::to_string(i + 1);
    if (options_from >= 0)
        for (int k = 0; k < 4; ++k) q.lines[options_from + k] = std::string("(") + char('A' + k) + ") ANTWORT";
    return q;
}

// The value u that makes the whole part of (u x n) + 1 come out as k.
inline double pick(int k, int n) { return (k - 0.5) / n; }

struct RallyFixture {
    TempDir dir;
    GameHarness h;
    RallyState s;

    explicit RallyFixture(int humans = 1, int stages = 2, int risk = 1) {
        s.dir = dir.data();
        s.rally = new_rally(humans, stages, risk, 1);
        for (int p = 1; p <= kPlayers; ++p)
            s.player(p) = new_rally_player(p <= humans ? "SPIEL " + std::to_string(p) : "COMPU " + std::to_string(p), 2);
        for (int k = 1; k <= kSlots; ++k) {
            s.tests[static_cast<std::size_t>(k - 1)].test_name = test_info(k)->menu_name;
            s.tests[static_cast<std::size_t>(k - 1)].test_number = k;
        }
    }

    PlayerRecord& player(int p) { return s.player(p); }

    // Puts player p on a column, with the section that belongs to it.
    void place_at(int p, int position) {
        s.player(p).position = position;
        s.player(p).section = section_of(position);
    }

    void quiz(const std::vector<QuizRecord>& questions, int count = -1) {
        std::string bytes;
        for (const auto& q : questions) bytes += encode(q);
        dir.write("QUIZ.DAT", bytes);
        s.counts.question_count = count < 0 ? static_cast<int>(questions.size()) : count;
    }

    // Runs one step with player p to move; fails the test when the step
    // ended or started a program.
    Step step(Step st, int p = 1) {
        s.rally.current_player = p;
        Step next = Step::kNextTurn;
        const ProgramExit e = h.run([&] { next = run_step(h.console, s, st); });
        EXPECT_EQ(e.kind, ProgramExit::kNone) << h.dump();
        return next;
    }

    // Runs a step that is expected to end or start a program.
    ProgramExit step_exit(Step st, int p = 1) {
        s.rally.current_player = p;
        return h.run([&] { run_step(h.console, s, st); });
    }

    void draws(const std::vector<double>& us) { h.random.push(us); }
    void keys(const std::vector<KeyValue>& ks) { h.keys(ks); }
    // The stake bar: `bet` - 1 steps right and Enter.
    static std::vector<KeyValue> bet(int steps) {
        std::vector<KeyValue> ks(static_cast<std::size_t>(steps - 1), right());
        ks.push_back(enter());
        return ks;
    }
    void all_used() {
        EXPECT_EQ(h.random.left(), 0u) << "draws left over";
        EXPECT_EQ(h.terminal.keys_left(), 0u) << "keys left over";
    }
};

}  // namespace zb::test
