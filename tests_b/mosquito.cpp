// Mosquito: the player's smiley among a swarm of mosquitoes that move one
// position towards him after each of his steps. Every step earns points;
// the test ends when a mosquito reaches him or at 2000 points.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests_b/b2_field.h"
#include "tests_b/group_b.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kGoal = 2000;

struct Swarm {
    FieldPos player;
    std::vector<FieldPos> mosquitoes;  // row 0: dead
    int points = 0;
    int sprays = 0;
    int jumps = 0;
};

void draw_player(Console& c, FieldPos p) { put_at(c, p, std::string(1, kSmiley), 7, 0); }
void erase(Console& c, FieldPos p) { put_at(c, p, " ", 7, 4); }

// A caught player shows the mosquito blinking in his place.
bool caught(Console& c, const Swarm& s) {
    const bool hit = std::any_of(s.mosquitoes.begin(), s.mosquitoes.end(),
                                 [&](FieldPos m) { return m == s.player; });
    if (hit) put_at(c, s.player, "M", 23, 0);
    return hit;
}

int toward(int from, int to, int low, int high) {
    if (from > to) return std::max(from - 1, low);
    if (from < to) return std::min(from + 1, high);
    return from;
}

// Each living mosquito moves one position towards the player, diagonally
// while both coordinates differ, never into column 78. All are wiped
// before any is drawn again: wiping them one by one as they move would
// blank a mosquito that had just moved onto another one's old place and
// leave it unseen for a step.
void move_swarm(Console& c, Swarm& s) {
    for (const auto& m : s.mosquitoes)
        if (m.row != 0) erase(c, m);
    for (auto& m : s.mosquitoes) {
        if (m.row == 0) continue;
        m.row = toward(m.row, s.player.row, kFieldTop, kFieldBottom);
        m.col = toward(m.col, s.player.col, kFieldLeft, kStepRight);
        put_at(c, m, "M", 7, 0);
    }
}

void spray(Console& c, Swarm& s) {
    for (auto& m : s.mosquitoes) {
        const bool next_to = m.row != 0 && std::abs(m.row - s.player.row) <= 1 &&
                             std::abs(m.col - s.player.col) <= 1 && m != s.player;
        if (!next_to) continue;
        erase(c, m);
        m.row = 0;
    }
}

void print_status(Console& c, const Swarm& s) {
    print_status_line(c, {{41, "PUNKTZAHL: ####", s.points}, {60, "SPRAY: #", s.sprays}, {71, "JUMP:  #", s.jumps}});
}

// Plays until a catch or the goal; returns the points, uncut when the step
// that crossed the goal also brought the catch.
int play(Console& c, Swarm& s, int points_per_step) {
    for (;;) {
        s.points = std::min(s.points, kGoal);
        print_status(c, s);
        if (s.points >= kGoal) return s.points;
        const KeyValue key = next_key(c);
        if (is_plain_key(key, kSpaceKey)) {
            if (s.jumps == 0) continue;
            --s.jumps;
            erase(c, s.player);
            s.player = draw_field_position(c);
            draw_player(c, s.player);
            if (caught(c, s)) return s.points;
        } else if (is_plain_key(key, kEnterKey)) {
            if (s.sprays == 0) continue;
            --s.sprays;
            spray(c, s);
        } else if (const auto to = step_target(key, s.player)) {
            erase(c, s.player);
            s.player = *to;
            draw_player(c, s.player);
            s.points += points_per_step;
            if (caught(c, s)) return s.points;
            move_swarm(c, s);
            if (caught(c, s)) return s.points;
        }
    }
}

}  // namespace

int play_mosquito(Console& c, const GroupBContext& ctx) {
    const int d = std::clamp(ctx.difficulty, 1, 3);
    Swarm s;
    s.sprays = d;
    s.jumps = d;
    const int swarm_size = 18 - 3 * d;  // 15, 12, 9
    const int points_per_step = 60 / d;

    draw_field_screen(c, 34, 4, cp("SONDERPRÜFUNG   M O S Q U I T O"), {{40, 15}, {59, 8}, {70, 8}});

    s.player = draw_field_position(c);
    draw_player(c, s.player);
    // Mosquitoes may share a position with each other, never the player's.
    for (int i = 0; i < swarm_size; ++i) {
        s.mosquitoes.push_back(draw_field_position_apart(c, s.player));
        put_at(c, s.mosquitoes.back(), "M", 7, 0);
    }

    const int points = play(c, s, points_per_step);
    show_field_result(c, points);
    return points;
}

}  // namespace zb
