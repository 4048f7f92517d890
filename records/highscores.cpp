#include "records/highscores.h"

#include <algorithm>
#include <string_view>

namespace zb {

const char* highscore_file(int difficulty) {
    if (difficulty <= 1) return "HIGHSCH.DAT";
    if (difficulty == 2) return "HIGHMIT.DAT";
    return "HIGHLEI.DAT";
}

namespace {

// Blanks, an optional sign, digits, blanks; all blank (a blank entry) too.
bool is_number_text(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return true;
    if (t[i] == '-' || t[i] == '+') ++i;
    const std::size_t first_digit = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > first_digit && t.find_first_not_of(' ', i) == std::string_view::npos;
}

}  // namespace

std::vector<HighscoreRecord> read_highscore_list(const DataDir& dir, const char* file) {
    const std::string all = RecordFile(dir, file, HighscoreRecord::kLength).read_all();
    constexpr std::size_t kLength = HighscoreRecord::kLength;
    std::vector<HighscoreRecord> places;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHighscorePlaces); ++i) {
        const std::size_t at = i * kLength;
        HighscoreRecord r;
        if (at + kLength <= all.size()) {
            const std::string_view raw = std::string_view(all).substr(at, kLength);
            if (is_number_text(raw.substr(8, 6))) r = decode<HighscoreRecord>(raw);  // the points field
            // Six digits leave no sign place: held to the most the field
            // holds as plain number text rather than cut when stored again.
            if (r.points.value() > 99999 || r.points.value() < -99999)
                r.points = std::clamp(r.points.value(), -99999, 99999);
        }
        places.push_back(r);
    }
    return places;
}

}  // namespace zb
