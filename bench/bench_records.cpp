// The question-file check beside its floor: one read and one crash-safe
// replace (write, fsync, rename, directory sync) of the same file. The
// check's goal is at most 1.2 times the floor, linear in the record count:
// it reads the file once into one buffer, sets the marks there and replaces
// the file once.
//
//   build/bench/zb_bench --benchmark_filter='QuestionCheck|ReadAndReplace'
#include <benchmark/benchmark.h>

#include <string>

#include "records/questions.h"
#include "start/setup.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"

namespace {

// QUIZ.DAT of n used questions ("J"), so that the check must open them all,
// and DATEN.DAT counting them.
std::string used_questions(int n) {
    std::string quiz;
    quiz.reserve(static_cast<std::size_t>(n) * zb::QuizRecord::kLength);
    for (int i = 0; i < n; ++i) quiz += "JA" + std::string(zb::QuizRecord::kLength - 2, 'x');
    return quiz;
}

void prepare(const zb::test::TempDir& dir, int n, const std::string& quiz) {
    dir.write("QUIZ.DAT", quiz);
    dir.write("DATEN.DAT", zb::fit(zb::plain_number(n), 5) + std::string(15, ' '));
}

void BM_QuestionCheckReset(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zb::test::TempDir dir;
    const std::string quiz = used_questions(n);
    for (auto _ : state) {
        state.PauseTiming();
        prepare(dir, n, quiz);
        zb::test::GameHarness h;
        state.ResumeTiming();
        benchmark::DoNotOptimize(zb::question_file_check(h.console, dir.data()));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QuestionCheckReset)->Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond);

void BM_ReadAndReplaceFloor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zb::test::TempDir dir;
    const std::string quiz = used_questions(n);
    prepare(dir, n, quiz);
    const zb::RecordFile file = zb::file_of<zb::QuizRecord>(dir.data());
    for (auto _ : state) {
        std::string data;
        file.read_whole(data);
        benchmark::DoNotOptimize(file.replace_all(data).ok);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadAndReplaceFloor)->Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond);

}  // namespace
