// The real terminal: raw mode, the ECMA-48 subset every modern terminal
// speaks, UTF-8 output.
//
// One Terminal per program, made at start. It takes the terminal into raw
// mode on the alternate screen (staying there when a sibling program of the
// game handed over), presents the screen through the Renderer, decodes keys
// and puts the terminal back on every way out: end, hand-over, Ctrl+C,
// SIGTERM/SIGHUP (the next key read ends the program), Ctrl+Z (restored while
// stopped, taken back and redrawn on continue) and fatal signals. Over a
// hand-over these signals are held (blocked through exec) and the next
// program's terminal lets them in once its handlers are in place. Inside
// GNU screen, which erases in its default background, no erase commands
// are sent.
#pragma once

#include <string>

#include "toolkit/key_decoder.h"
#include "toolkit/platform.h"
#include "toolkit/renderer.h"

namespace zb {

class Terminal final : public Backend {
public:
    // in_fd/out_fd: the terminal (normally 0 and 1).
    Terminal(int in_fd = 0, int out_fd = 1);
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void present(const Screen& screen) override;
    KeyValue poll_key() override;
    KeyValue poll_waiting_key() override;
    KeyValue wait_for_key() override;
    void beep() override;
    bool quit_requested() override;
    void release_for_handover() override;
    void shutdown() override;

private:
    // timeout_ms < 0: until a key, a signal or a resize.
    KeyValue poll(int timeout_ms);
    void enter();
    void redraw();
    void handle_wakeups();
    void write_all(const std::string& bytes);
    bool too_small() const { return rows_ < kRows || cols_ < kCols; }
    void query_size();

    int in_fd_, out_fd_;
    bool active_ = false;  // raw mode and drawing
    bool shut_ = false;    // main screen given back
    Renderer renderer_;
    std::string out_;  // one frame's bytes, reused
    KeyDecoder decoder_;
    Screen last_{};
    bool have_last_ = false;
    bool notice_shown_ = false;  // the too-small notice is what the terminal shows
    int rows_ = kRows, cols_ = kCols;
    long long last_byte_ms_ = 0;
};

}  // namespace zb
