/* The yardstick for a program's start: a plain C program that takes the
 * terminal into raw mode, paints one screen the way the game's programs do
 * (own screen, autowrap and cursor off, 25 rows of text) and waits for a
 * key. */
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

int main(void) {
    struct termios saved, raw;
    if (tcgetattr(0, &saved) != 0) return 1;
    raw = saved;
    raw.c_iflag &= ~(tcflag_t)(IXON | ICRNL);
    raw.c_lflag &= ~(tcflag_t)(ICANON | ECHO | IEXTEN);
    tcsetattr(0, TCSANOW, &raw);
    static char buf[16384];
    int n = snprintf(buf, sizeof buf, "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[30;47m\x1b[2J");
    for (int r = 1; r <= 25; ++r) {
        n += snprintf(buf + n, sizeof buf - (size_t)n, "\x1b[%d;1H", r);
        for (int c = 0; c < 80; ++c) buf[n++] = (char)('A' + (r + c) % 26);
    }
    n += snprintf(buf + n, sizeof buf - (size_t)n, "\x1b[?25l");
    if (write(1, buf, (size_t)n) != n) return 1;
    char key;
    if (read(0, &key, 1) < 0) return 1;
    tcsetattr(0, TCSANOW, &saved);
    return 0;
}
