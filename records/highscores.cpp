#include "records/highscores.h"

namespace zb {

const char* highscore_file(int difficulty) {
    if (difficulty <= 1) return "HIGHSCH.DAT";
    if (difficulty == 2) return "HIGHMIT.DAT";
    return "HIGHLEI.DAT";
}

}  // namespace zb
