// The data compiler's parsers on arbitrary source text: each one (chosen by
// the first byte) and the word list reader must name problems, never fail,
// and every problem must point at a line of the text; the rules across
// records then run on what was read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/data_sources.h"

namespace {

using Parser = void (*)(const std::string&, std::string_view, zb::data::Sources&, zb::data::Problems&);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    namespace d = zb::data;
    static constexpr Parser parsers[] = {d::parse_quiz,    d::parse_fix, d::parse_bfix2, d::parse_topics,
                                         d::parse_lettrix, d::parse_whoswho, d::parse_who, d::parse_domino};
    constexpr std::size_t kinds = sizeof parsers / sizeof parsers[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const long lines = std::count(text.begin(), text.end(), '\n') + 1;

    d::Sources sources;
    d::Problems problems;
    if (data[0] % (kinds + 1) == kinds) {
        d::WordList words;
        words.add_lines(text);
        (void)words.contains(text.substr(0, 14));
        return 0;
    }
    parsers[data[0] % (kinds + 1)]("f.txt", text, sources, problems);
    for (const auto& p : problems) {
        if (p.file != "f.txt" || p.line < 0 || p.line > lines) std::abort();
        (void)p.text();
    }

    d::WordList words;
    words.add_lines("HAUS\nBAUM\n");
    d::check_words(sources, words, problems);
    d::check_amounts(sources, d::AmountRules{}, problems);
    return 0;
}
