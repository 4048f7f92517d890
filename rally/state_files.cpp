// Reading the rally from its state files and writing it back.
#include <algorithm>
#include <type_traits>

#include "rally/rally.h"
#include "records/file_set.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

// The field widths bound what a value can be when it is written back as
// plain number text: 7 places hold -999999 .. 999999, 4 hold up to 999, 3
// hold -99 .. 99, 2 hold -9 .. 9 (a position's lowest is kLowestPosition).
constexpr int kMaxPoints = 999999;
constexpr int kMaxCount4 = 999;
constexpr int kMaxStages = 9;

int clamped(const Num& n, int lo, int hi) { return std::clamp(n.value(), lo, hi); }

std::size_t bytes_of(const DataDir& dir, const char* file) {
    return RecordFile(dir, file, 1).read_all().size();
}

// Whole part of a / b for b > 0, rounded down also for a negative a.
long long floor_div(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

void repair(RallyState& s) {
    VelixeRecord& r = s.rally;
    r.human_count = clamped(r.human_count, 1, kPlayers);
    r.stage_count = clamped(r.stage_count, 1, kMaxStages);
    r.stage_number = clamped(r.stage_number, 1, r.stage_count);
    if (r.risk_fields_on != 0 && r.risk_fields_on != 1) r.risk_fields_on = 1;
    if (r.test_selection_mode < 0 || r.test_selection_mode > 2) r.test_selection_mode = 2;
    if (r.current_player < 0 || r.current_player > kPlayers) r.current_player = 0;
    if (r.pending_test < 0 || r.pending_test > 14) r.pending_test = 0;
    r.asked_total = clamped(r.asked_total, 0, kMaxCount4);
    r.right_total = clamped(r.right_total, 0, r.asked_total);
    int finished = 0;
    for (PlayerRecord& p : s.players) {
        p.difficulty = clamped(p.difficulty, 1, 3);
        p.points = clamped(p.points, -kMaxPoints, kMaxPoints);
        p.position = clamped(p.position, kLowestPosition, kFinishColumn);
        // The section follows from the position, except that the start of a
        // stage writes section 0 on the start column and keeps it until the
        // first move; any other section would pick a wrong test.
        const bool stage_start = p.position == kStartColumn && p.section == 0;
        if (p.section != section_of(p.position) && !stage_start) p.section = section_of(p.position);
        p.tests_done = clamped(p.tests_done, 0, kSlots);
        p.answered = clamped(p.answered, 0, kMaxCount4);
        p.right_answers = clamped(p.right_answers, 0, p.answered);
        p.quote = clamped(p.quote, 0, 100);
        p.place = clamped(p.place, 0, kPlayers);
        p.total = clamped(p.total, -kMaxPoints, kMaxPoints);
        if (p.place != 0) ++finished;
    }
    // The places decide who still plays; a count that disagrees with them
    // would end the stage too early or wait for a finish that never comes.
    if (r.finished_count != finished) r.finished_count = finished;
    s.counts.question_count = std::max(0, s.counts.question_count.value());
}

}  // namespace

int finish_stage_points(const PlayerRecord& p) {
    return static_cast<int>(floor_div(static_cast<long long>(p.points) * p.quote, 100));
}

std::string load_rally(const DataDir& dir, RallyState& s) {
    s.dir = dir;
    if (bytes_of(dir, VelixeRecord::kFile) < static_cast<std::size_t>(VelixeRecord::kLength))
        return VelixeRecord::kFile;
    if (bytes_of(dir, PlayerRecord::kFile) < static_cast<std::size_t>(PlayerRecord::kLength) * kPlayers)
        return PlayerRecord::kFile;
    s.counts = read_record<CountsRecord>(dir, 1);
    s.rally = read_record<VelixeRecord>(dir, 1);
    const auto players = read_records<PlayerRecord>(dir, 1, kPlayers);
    std::copy(players.begin(), players.end(), s.players.begin());
    if (s.rally.test_selection_mode != 0) {
        if (bytes_of(dir, SonderRecord::kFile) < static_cast<std::size_t>(SonderRecord::kLength) * kSlots)
            return SonderRecord::kFile;
        const auto tests = read_records<SonderRecord>(dir, 1, kSlots);
        std::copy(tests.begin(), tests.end(), s.tests.begin());
    }
    repair(s);
    for (int p = 1; p <= kPlayers; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        const PlayerRecord& pl = s.player(p);
        s.stage_points[i] = pl.place != 0 ? finish_stage_points(pl) : 0;
        s.placement_points[i] = pl.place != 0 ? 7000 - 1000 * pl.place : 0;
    }
    return {};
}

namespace {

template <class R>
R as_plain_numbers(R r) {
    r.fields([](int, auto& f) {
        if constexpr (std::is_same_v<std::decay_t<decltype(f)>, Num>) f = Num(f.value());
    });
    return r;
}

// Every number goes out as plain number text, the start values of a new
// stage too: only the start program's set-up of a new rally writes the
// literal texts ("2000", "8").
Status write_state(const RallyState& s) {
    FileSet set(s.dir);
    set.put(1, as_plain_numbers(s.rally));
    std::vector<PlayerRecord> players;
    for (const PlayerRecord& p : s.players) players.push_back(as_plain_numbers(p));
    set.put_all(players);
    return set.commit();
}

}  // namespace

Status save_rally_state(const RallyState& s) { return write_state(s); }

Status save_stage_start(const RallyState& s) { return write_state(s); }

Status save_test_list(const RallyState& s) {
    FileSet set(s.dir);
    set.put_all(std::vector<SonderRecord>(s.tests.begin(), s.tests.end()));
    return set.commit();
}

void begin_next_stage(RallyState& s) {
    const VelixeRecord& r = s.rally;
    VelixeRecord next = new_rally(r.human_count, r.stage_count, r.risk_fields_on, r.test_selection_mode);
    next.stage_number = r.stage_number + 1;
    for (PlayerRecord& p : s.players) {
        const Num total = p.total.value();
        p = new_rally_player(p.name, p.difficulty);
        p.total = total;
    }
    s.rally = next;
    s.stage_points.fill(0);
    s.placement_points.fill(0);
}

void report_unreadable_state(Console& c, const std::string& file_name) {
    new_screen(c, 0, 7, 7, 4);
    draw_box(c, 9, 18, 44, 4);
    c.print_at(10, 20, "DIE DATEI " + file_name + " FEHLT ODER IST");
    c.print_at(11, 20, cp("UNVOLLSTÄNDIG. DIE RALLYE KANN NICHT"));
    c.print_at(12, 20, cp("WEITERGEHEN. BITTE TASTE DRÜCKEN ..."));
    wait_key(c);
}

}  // namespace zb
