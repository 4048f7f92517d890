// zdata: the data compiler of the game's delivered question files.
//
//   zdata --check <data-src-dir>   checks every rule, prints each problem
//   zdata <data-src-dir> <out-dir> checks, then writes the record files
//
// Both print "file:line: message" for each problem. The check fails on
// any problem. The compiler refuses only sources it cannot turn into
// correct records (broken structure, widths, characters); the word list and
// the amounts of the full content are reported as warnings there, so that
// content still being written can be played while `--check` (the data_check
// test) keeps saying what is missing.
#include <cstdio>
#include <string>

#include "tools/data_sources.h"

namespace {

void print(const zb::data::Problems& problems, const char* prefix) {
    for (const auto& p : problems) std::printf("%s%s\n", prefix, p.text().c_str());
}

int usage() {
    std::fprintf(stderr, "usage: zdata --check <data-src-dir>\n       zdata <data-src-dir> <out-dir>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zb::data;
    const bool check_only = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 3) return usage();
    const std::string src = check_only ? argv[2] : argv[1];

    if (check_only) {
        std::string report;
        const int status = run_check(src, kSystemWordList, AmountRules{}, report);
        std::fputs(report.c_str(), stdout);
        return status;
    }

    Problems structure, content;
    const Sources sources = read_sources(src, structure);
    if (const auto words = load_word_list(src, kSystemWordList, content)) check_words(sources, *words, content);
    check_wording(sources, content);
    check_amounts(sources, AmountRules{}, content);
    print(structure, "");
    print(content, "warning: ");
    if (!structure.empty()) {
        std::printf("zdata: %zu problem(s), nothing written\n", structure.size());
        return 1;
    }
    Problems written;
    const bool ok = compile(sources, argv[2], written);
    print(written, "");
    return ok ? 0 : 1;
}
