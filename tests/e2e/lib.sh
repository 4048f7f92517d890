# Shared helpers of the end-to-end tests: one private tmux server per test,
# a pane of exactly 80 x 25, screen polled against a deadline.
set -eu

E2E_SOCK="zb-e2e-$$-$(date +%s%N)"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zorbenta-e2e-XXXXXX")

E2E_MORE_SOCKS=""
e2e_cleanup() {
    tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
    for sock in $E2E_MORE_SOCKS; do tmux -L "$sock" kill-server >/dev/null 2>&1 || true; done
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# $E2E_MODE: a command that prints the terminal's line mode as the shell
# has it after a program, e.g. "MODE: icanon echo" (raw mode would show
# "-icanon -echo"). Run it after the program inside the pane's command.
E2E_MODE="$E2E_DIR/mode"
cat > "$E2E_MODE" <<'MODE'
#!/bin/sh
printf 'MODE: %s\n' "$(stty -a | tr ' ' '\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' ')"
MODE
chmod +x "$E2E_MODE"

# e2e_start <command>: runs the command in a fresh 80 x 25 pane in $E2E_DIR.
# (STY, which a run from inside GNU screen would pass on, is dropped: the
# programs would take tmux for that multiplexer and draw without erasing.)
e2e_start() { e2e_start_sized 80 25 "$1"; }

# e2e_start_sized <columns> <rows> <command>: the same in a pane of that size.
e2e_start_sized() {
    tmux -L "$E2E_SOCK" -f /dev/null new-session -d -x "$1" -y "$2" -c "$E2E_DIR" \
        "env -u STY TERM=screen LANG=C.UTF-8 $3"
    tmux -L "$E2E_SOCK" set-option -g status off >/dev/null
    tmux -L "$E2E_SOCK" resize-window -x "$1" -y "$2" >/dev/null 2>&1 || true
}

# e2e_pid <program name>: the process id of that program started by the
# pane's shell (never one of another test running at the same time).
e2e_pid() { pgrep -n -P "$(tmux -L "$E2E_SOCK" display-message -p '#{pane_pid}')" -x "$1"; }

e2e_screen() { tmux -L "$E2E_SOCK" capture-pane -p -N 2>/dev/null; }
e2e_screen_colours() { tmux -L "$E2E_SOCK" capture-pane -p -e -N 2>/dev/null; }

# e2e_wait <fixed text> [seconds]: until the text is on the screen.
e2e_wait() {
    deadline=$(( $(date +%s) + ${2:-10} ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        if e2e_screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.05
    done
    echo "FAIL: timed out waiting for: $1" >&2
    e2e_screen >&2
    exit 1
}

# e2e_wait_colours <extended grep pattern> [seconds]: the same on the
# screen with its colour sequences.
e2e_wait_colours() {
    deadline=$(( $(date +%s) + ${2:-10} ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        if e2e_screen_colours | grep -qE -- "$1"; then return 0; fi
        sleep 0.05
    done
    echo "FAIL: timed out waiting for pattern: $1" >&2
    e2e_screen_colours | cat -v >&2
    exit 1
}

e2e_keys() { tmux -L "$E2E_SOCK" send-keys "$@"; }

e2e_alternate_on() { tmux -L "$E2E_SOCK" display-message -p '#{alternate_on}'; }

fail() { echo "FAIL: $*" >&2; e2e_screen >&2; exit 1; }

# e2e_mode_restored <what ended the program>: once $E2E_MODE has printed,
# the terminal must be back in the line mode with echo.
e2e_mode_restored() {
    e2e_wait "MODE:"
    e2e_screen | grep -q "MODE: icanon echo" || fail "$1 left the terminal in raw mode"
}

# e2e_seen <name> <command>: what a terminal shows of the command's output,
# colours included, with every cell as a viewer draws it. The command runs in
# a pane of 80 x 25 of its own; a tmux client attached to it inside a second
# pane draws each cell there (erased cells too, which a pane's own capture
# leaves out), and that second pane is captured once the picture is still.
e2e_seen() {
    inner="$E2E_SOCK-$1-in"
    outer="$E2E_SOCK-$1-out"
    E2E_MORE_SOCKS="$E2E_MORE_SOCKS $inner $outer"
    tmux -L "$inner" -f /dev/null new-session -d -x 80 -y 25 -c "$E2E_DIR" "env -u STY TERM=screen LANG=C.UTF-8 $2"
    tmux -L "$inner" set-option -g status off >/dev/null
    tmux -L "$outer" -f /dev/null new-session -d -x 80 -y 25 "env TERM=screen LANG=C.UTF-8 tmux -L $inner attach"
    tmux -L "$outer" set-option -g status off >/dev/null
    tmux -L "$outer" resize-window -x 80 -y 25 >/dev/null 2>&1 || true
    last=""
    deadline=$(( $(date +%s) + 10 ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        sleep 0.2
        now=$(tmux -L "$outer" capture-pane -p -e -N 2>/dev/null)
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            printf '%s\n' "$now"
            tmux -L "$outer" kill-server >/dev/null 2>&1 || true
            tmux -L "$inner" kill-server >/dev/null 2>&1 || true
            return 0
        fi
        last="$now"
    done
    echo "FAIL: the picture of $1 never settled" >&2
    exit 1
}

# e2e_highlighted <text>: waits until the text shows black on grey, as a
# choice bar highlights its item (the item's two leading spaces before it
# show no foreground, so the black may come before or after them).
e2e_highlighted() { e2e_wait_colours "(\\[30m.\\[47m  |\\[47m  .\\[30m)$1"; }

# e2e_solo_setup: from the title of kwelmo1 through the solo set-up of the
# player MAX to the hand-over to kwelmo4.
e2e_solo_setup() {
    e2e_wait "Z O R B E N T A"
    e2e_keys Enter
    e2e_wait "BITTE WÄHLEN SIE:"
    e2e_keys Down Down Down Enter
    e2e_wait "NAME DES SPIELERS"
    e2e_keys m a x Enter Enter
    e2e_wait "EINGABE OKAY?"
    e2e_keys Enter
}
