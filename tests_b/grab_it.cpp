// Grab it: the player steers his smiley onto a P to win its value. After a
// step that misses it the P may vanish and show up elsewhere; every P,
// caught or vanished, uses up one attempt.
#include <algorithm>

#include "records/draws.h"
#include "tests_b/b2_field.h"
#include "tests_b/group_b.h"
#include "toolkit/toolkit.h"

namespace zb {

namespace {

constexpr int kGoal = 2000;

struct Hunt {
    FieldPos player;
    FieldPos p;
    int value = 0;  // 50 .. 250
    int points = 0;
    int attempts = 0;
};

// A new P, never on the player, with its value drawn after its place.
void place_p(Console& c, Hunt& h) {
    h.p = draw_field_position_apart(c, h.player);
    put_at(c, h.p, "P", 7, 0);
    h.value = *draw_number(c, 5) * 50;
}

void print_status(Console& c, const Hunt& h) {
    print_status_line(c, {{35, "PUNKTZAHL: ####", h.points},
                          {53, "FANG: ###", h.value},
                          {66, "VERSUCHE: ##", h.attempts}});
}

// One pass per key, the status shown before each: ends when the attempts
// are used up or the points reach 2000. A key that makes no step changes
// nothing and draws nothing.
void play(Console& c, Hunt& h, int vanish_divisor) {
    for (;;) {
        // Points grow only by a catch, which cuts them at once.
        if (h.attempts <= 0 || h.points >= kGoal) return;
        print_status(c, h);
        // A P is drawn anywhere in columns 3 to 78, so the player may step
        // into column 78 as well: a P there would otherwise be out of reach
        // and could only vanish.
        const auto to = step_target(next_key(c), h.player, kFieldRight);
        if (!to) continue;
        put_at(c, h.player, " ", 7, 4);
        h.player = *to;
        put_at(c, h.player, std::string(1, kSmiley), 7, 0);
        if (h.player == h.p) {
            // The caught P blinks where the player stands until he steps on.
            put_at(c, h.p, "P", 23, 0);
            h.points = std::min(h.points + h.value, kGoal);
        } else if (*draw_number(c, vanish_divisor) == 1) {
            put_at(c, h.p, " ", 7, 4);
        } else {
            continue;
        }
        place_p(c, h);
        --h.attempts;
    }
}

}  // namespace

int play_grab_it(Console& c, const GroupBContext& ctx) {
    const int d = std::clamp(ctx.difficulty, 1, 3);
    Hunt h;
    h.attempts = 60 - 10 * d;           // 50, 40, 30
    const int vanish_divisor = 10 * d;  // a chance of 1 in 10, 20, 30

    draw_field_screen(c, 29, 3, cp("SONDERPRÜFUNG  G R A B   I T"), {{34, 15}, {52, 9}, {65, 13}});

    h.player = draw_field_position(c);
    put_at(c, h.player, std::string(1, kSmiley), 7, 0);
    place_p(c, h);

    play(c, h, vanish_divisor);
    show_field_result(c, h.points);
    return h.points;
}

}  // namespace zb
