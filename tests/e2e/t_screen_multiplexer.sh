#!/bin/sh
# Inside GNU screen, which by default erases in the terminal's default
# background rather than the colour set, the start program's title and main
# menu look exactly like the same screens written cell by cell with full
# colours. Skipped where screen is not installed.
BIN="$1"
. "$(dirname "$0")/lib.sh"
REPLAY="$BIN/../bench/zb_render_replay"
if ! command -v screen >/dev/null 2>&1; then
    echo "skipped: no screen installed"
    exit 0
fi

# screen's own defaults, except that a session ends with its pane rather
# than living on detached.
SCREENRC="$E2E_DIR/screenrc"
echo "autodetach off" > "$SCREENRC"

# in_screen <name> <command>: the cells a pane shows while screen runs the
# command in it, once the picture is still.
in_screen() {
    E2E_SOCK="${E2E_SOCK%-scr*}-scr$1"
    e2e_start "env -u TMUX screen -q -c $SCREENRC $2"
    last=""
    deadline=$(( $(date +%s) + 10 ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        sleep 0.3
        now=$(e2e_screen_colours)
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            printf '%s\n' "$now" | "$REPLAY" cells
            tmux -L "$E2E_SOCK" kill-server
            return 0
        fi
        last="$now"
    done
    fail "the picture of $1 never settled"
}

mkdir -p "$E2E_DIR/game"
in_screen plain0 "$REPLAY plain 0" > "$E2E_DIR/plain0"
in_screen plain1 "$REPLAY plain 1" > "$E2E_DIR/plain1"
[ "$(wc -l < "$E2E_DIR/plain0")" -eq 2000 ] || fail "the cell-by-cell title is not 2000 cells"

E2E_SOCK="${E2E_SOCK%-scr*}-game"
e2e_start "env -u TMUX screen -q -c $SCREENRC sh -c 'cd $E2E_DIR/game && $BIN/kwelmo1'"
for step in 0 1; do
    if [ "$step" = 0 ]; then e2e_wait "Z O R B E N T A"; else e2e_keys Enter; e2e_wait "BITTE WÄHLEN SIE:"; fi
    sleep 0.5
    e2e_screen_colours | "$REPLAY" cells > "$E2E_DIR/game$step"
    if ! cmp -s "$E2E_DIR/plain$step" "$E2E_DIR/game$step"; then
        diff "$E2E_DIR/plain$step" "$E2E_DIR/game$step" | head -20 >&2
        fail "inside screen the game's screen $step looks different from the same screen written cell by cell"
    fi
done
echo ok
