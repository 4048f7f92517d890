// The high-score lists of solo play, one file per difficulty: HIGHSCH.DAT
// ("SCHWER"), HIGHMIT.DAT ("MITTEL"), HIGHLEI.DAT ("LEICHT"); records 1..10
// are places 1..10.
#pragma once

#include <string>
#include <vector>

#include "records/fields.h"
#include "records/record_file.h"

namespace zb {

inline constexpr int kHighscorePlaces = 10;

struct HighscoreRecord {
    static constexpr const char* kFile = "HIGHSCH.DAT";
    static constexpr int kLength = 25;
    std::string name;  // the player's name and one space
    Num points;        // plain number text, left-aligned
    std::string date;  // "MM-DD-YYYY" and one space
    template <class F>
    void fields(F&& f) { f(8, name); f(6, points); f(11, date); }
};

// The file of a difficulty (clamped to 1..3).
const char* highscore_file(int difficulty);

// Places 1..10 of the list in `file`, always ten. A place the file does not
// hold whole (a missing or short file), or whose points field is not number
// text, reads as a blank entry (blank name and date, 0 points), so that
// nonsense in the file never stands in the list nor goes back into it.
// Points with more digits than the field holds as plain number text are
// held to the nearest it holds (99999).
std::vector<HighscoreRecord> read_highscore_list(const DataDir& dir, const char* file);

}  // namespace zb
