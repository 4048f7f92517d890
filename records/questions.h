// The question data files the games draw from.
#pragma once

#include <string>

#include "records/fields.h"

namespace zb {

// QUIZ.DAT (and QUIZNEU.DAT): one quiz question per record.
struct QuizRecord {
    static constexpr const char* kFile = "QUIZ.DAT";
    static constexpr int kLength = 402;
    std::string mark;    // "N" may be drawn, "J" is passed over
    std::string answer;  // "A" .. "D"
    std::string lines[10];
    template <class F>
    void fields(F&& f) {
        f(1, mark);
        f(1, answer);
        for (auto& l : lines) f(40, l);
    }
};

}  // namespace zb
