// Writes one screen of the start program to the terminal in one of two ways,
// for comparing what a terminal makes of them:
//
//   zb_render_replay ours <n>    the renderer's bytes for every frame up to
//                                the one shown at key n (erases, short colour
//                                changes and all)
//   zb_render_replay plain <n>   the same screen written cell by cell, each
//                                with its full colour, no erase at all
//
// Both take the terminal's autowrap off first, as the game does, and then
// sleep until killed, so the screen stays to be looked at.
//
//   zb_render_replay cells       reads a pane's capture with its colour
//                                sequences and prints what each cell shows:
//                                its background, and for a glyph the glyph,
//                                its foreground and blinking (the foreground
//                                of a space cannot be seen)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/start_frames.h"
#include "toolkit/cp437.h"
#include "toolkit/renderer.h"

namespace {

int cells() {
    std::string in;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, stdin)) > 0;) in.append(buf, n);
    int row = 1, col = 1;
    std::string fg = "39", bg = "49";
    bool blink = false;
    for (std::size_t i = 0; i < in.size();) {
        if (in[i] == '\x1b' && i + 1 < in.size() && in[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < in.size() && ((in[j] >= '0' && in[j] <= '9') || in[j] == ';')) ++j;
            if (j < in.size() && in[j] == 'm') {
                std::string params = in.substr(i + 2, j - i - 2) + ";";
                std::string p;
                for (char ch : params) {
                    if (ch != ';') { p += ch; continue; }
                    const int n = p.empty() ? 0 : std::atoi(p.c_str());
                    if (n == 0) { fg = "39"; bg = "49"; blink = false; }
                    else if (n == 5) blink = true;
                    else if (n == 25) blink = false;
                    else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97)) fg = p;
                    else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107)) bg = p;
                    p.clear();
                }
            }
            i = j + 1;
            continue;
        }
        if (in[i] == '\n') {
            ++row;
            col = 1;
            ++i;
            continue;
        }
        std::size_t len = 1;
        const auto b = static_cast<unsigned char>(in[i]);
        if (b >= 0xF0) len = 4;
        else if (b >= 0xE0) len = 3;
        else if (b >= 0xC0) len = 2;
        const std::string glyph = in.substr(i, len);
        i += len;
        if (glyph == " ") std::printf("%d %d on %s\n", row, col, bg.c_str());
        else std::printf("%d %d %s in %s%s on %s\n", row, col, glyph.c_str(), fg.c_str(), blink ? " blinking" : "", bg.c_str());
        ++col;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "cells") return cells();
    const std::string mode = argc > 2 ? argv[1] : "";
    const zb::bench::StartFrames run = zb::bench::start_program_frames();
    const std::size_t key = argc > 2 ? static_cast<std::size_t>(std::atoi(argv[2])) : 0;
    if ((mode != "ours" && mode != "plain") || key >= run.frame_at_key.size()) {
        std::fprintf(stderr, "usage: %s ours|plain <key 0..%zu>\n", argv[0], run.frame_at_key.size() - 1);
        return 2;
    }
    const std::size_t last = run.frame_at_key[key];
    std::string out = "\x1b[?7l\x1b[?25l";
    if (mode == "ours") {
        zb::Renderer renderer;
        for (std::size_t f = 0; f <= last; ++f) renderer.render(run.frames[f], out);
    } else {
        const zb::Screen& s = run.frames[last];
        for (int r = 1; r <= zb::kRows; ++r) {
            out += "\x1b[" + std::to_string(r) + ";1H";
            for (int c = 1; c <= zb::kCols; ++c) {
                const zb::Cell& cell = s.at(r, c);
                out += "\x1b[0;" + zb::sgr_params(cell.fg, cell.bg) + "m";
                zb::append_utf8(out, zb::cp437_to_unicode(cell.ch));
            }
        }
        if (s.cursor_visible)
            out += "\x1b[" + std::to_string(s.cursor_row) + ";" + std::to_string(std::min(s.cursor_col, zb::kCols)) +
                   "H\x1b[?25h";
    }
    if (write(1, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return 1;
    for (;;) pause();
}
