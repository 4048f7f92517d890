// What the game must do fast or small: present a frame (an unchanged one
// costs nothing, a full one stays far below a terminal's line speed), decode
// a burst of keys and a long paste, and check a full question file before a
// hand-over.
#include <benchmark/benchmark.h>

#include "records/questions.h"
#include "start/setup.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "toolkit/key_decoder.h"
#include "toolkit/renderer.h"

namespace {

zb::Screen busy_screen(int seed) {
    zb::Screen s;
    for (int i = 0; i < zb::kRows * zb::kCols; ++i) {
        s.cells[i].ch = static_cast<std::uint8_t>(32 + (i * 7 + seed) % 200);
        s.cells[i].fg = static_cast<std::uint8_t>((i + seed) % 16);
        s.cells[i].bg = static_cast<std::uint8_t>((i / 80) % 8);
    }
    return s;
}

void BM_FullFrame(benchmark::State& state) {
    const zb::Screen a = busy_screen(1), b = busy_screen(2);
    zb::Renderer r;
    std::string out;
    bool flip = false;
    for (auto _ : state) {
        out.clear();
        r.render(flip ? a : b, out);
        flip = !flip;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FullFrame);

void BM_UnchangedFrame(benchmark::State& state) {
    const zb::Screen a = busy_screen(1);
    zb::Renderer r;
    std::string out;
    r.render(a, out);
    for (auto _ : state) {
        out.clear();
        r.render(a, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());  // must stay 0
}
BENCHMARK(BM_UnchangedFrame);

void BM_DecodeKeys(benchmark::State& state) {
    std::string burst;
    for (int i = 0; i < 100; ++i) burst += "\x1b[A\x1bOB\x1b[1~\x1b[3~a\xc3\xa4\r\x7f";
    for (auto _ : state) {
        zb::KeyDecoder d;
        d.feed(burst);
        int n = 0;
        while (d.has_key()) n += static_cast<int>(d.pop().size());
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DecodeKeys);

// A long paste inside an unfinished escape sequence, read in the pieces the
// terminal reads (4 KiB): the time must grow linearly with its length (the
// reported complexity stays N), up to a mebibyte and the Enter after it.
void BM_DecodeLongUnfinishedSequence(benchmark::State& state) {
    const std::string chunk(4096, '7');
    const int chunks = static_cast<int>(state.range(0) / 4096);
    for (auto _ : state) {
        zb::KeyDecoder d;
        d.feed("\x1b[");
        for (int i = 0; i < chunks; ++i) d.feed(chunk);
        d.feed("~\r");
        benchmark::DoNotOptimize(d.pop());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeLongUnfinishedSequence)->RangeMultiplier(4)->Range(64 << 10, 1 << 20)->Complexity();

// The check before every hand-over over 1000 questions, in the case that
// rewrites them all.
void BM_QuestionFileCheckReset(benchmark::State& state) {
    zb::test::TempDir dir;
    std::string quiz;
    for (int i = 0; i < 1000; ++i) quiz += "JA" + std::string(400, 'x');
    dir.write("DATEN.DAT", " 1000" + std::string(15, ' '));
    for (auto _ : state) {
        state.PauseTiming();
        dir.write("QUIZ.DAT", quiz);
        zb::test::GameHarness h;
        state.ResumeTiming();
        zb::question_file_check(h.console, dir.data());
    }
}
BENCHMARK(BM_QuestionFileCheckReset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
