/*
 * Runs the start program on a terminal that replays a fixed list of keys, keeping a copy of each
 * presented screen and, for each key, the index of the screen then showing. An exception ends the
 * run once the keys are used up.
 */
#include "bench/start_frames.h"

#include "start/main_menu.h"
#include "testsupport/scripted.h"
#include "testsupport/tempdir.h"
#include "toolkit/program.h"

namespace zb::bench {

namespace {

struct OutOfKeys {};

class RecordingTerminal final : public Backend {
public:
    RecordingTerminal(std::vector<KeyValue> keys, StartFrames& into) : keys_(std::move(keys)), into_(into) {}
    void present(const Screen& s) override { into_.frames.push_back(s); }
    KeyValue poll_key() override {
        // Thrown before anything is recorded, so frame_at_key gets exactly one entry per key
        // handed out, at most seven with this script.
        if (next_ >= keys_.size()) throw OutOfKeys{};
        // With three frames presented so far the entry is 2; 0 can also mean none yet.
        into_.frame_at_key.push_back(into_.frames.empty() ? 0 : into_.frames.size() - 1);
        return keys_[next_++];
    }
    KeyValue poll_waiting_key() override { return {}; }
    void beep() override {}

private:
    std::vector<KeyValue> keys_;
    std::size_t next_ = 0;
    StartFrames& into_;
};

}  // namespace

StartFrames start_program_frames() {
    using namespace zb::test;
    StartFrames out;
    TempDir dir;
    RecordingTerminal term({enter(), down(), enter(), right(), enter(), KeyValue(1, 'a'), enter()}, out);
    ScriptedRandom random;
    FixedDate date;
    RecordingStarter starter;
    Console console(term, random, date, starter);
    StartState state;
    state.dir = dir.data();
    try {
        program_start(console);
        run_start(console, state);
    } catch (const OutOfKeys&) {
    } catch (const ProgramExit&) {
    }
    return out;
}

}  // namespace zb::bench
