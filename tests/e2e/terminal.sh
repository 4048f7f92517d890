#!/bin/sh
# The real start program and its terminal: a window too small shows a notice
# and holds the game until it is large enough; a larger one shows the screen
# centred; Ctrl+C and SIGTERM end the program with the terminal given back.
BIN="$1"
. "$(dirname "$0")/lib.sh"

e2e_start "sh -c 'trap : INT; $BIN/kwelmo1; echo EXIT=\$?; $E2E_MODE; sleep 60'"
tmux -L "$E2E_SOCK" set-option -g window-size manual >/dev/null 2>&1 || true

# too small: the notice, and no key gets through
e2e_wait "Z O R B E N T A"
tmux -L "$E2E_SOCK" resize-window -x 70 -y 20
e2e_wait "Fenster zu klein"
e2e_keys Enter
sleep 0.3
e2e_screen | grep -q "BITTE WÄHLEN SIE" && fail "a key reached the game while the window was too small"

# larger than 80 x 25: drawn afresh, centred; the Enter held back while the
# window was too small now reaches the title
tmux -L "$E2E_SOCK" resize-window -x 100 -y 31
e2e_wait "BITTE WÄHLEN SIE:"
line=$(e2e_screen | grep -n "BITTE WÄHLEN SIE:" | cut -d: -f1)
[ "$line" = 17 ] || fail "menu on line $line, not centred (expected 17)"
col=$(e2e_screen | sed -n 17p | sed 's/BITTE W.*//' | wc -m)
[ "$col" = 41 ] || fail "menu at column $col, not centred (expected 41)"
tmux -L "$E2E_SOCK" resize-window -x 80 -y 25
e2e_wait "BITTE WÄHLEN SIE:"

# Ctrl+C ends the program and gives the terminal back
e2e_keys C-c
e2e_wait "EXIT=0"
e2e_mode_restored "Ctrl+C"
[ "$(e2e_alternate_on)" = 0 ] || fail "Ctrl+C left the game's screen on"
tmux -L "$E2E_SOCK" kill-server
E2E_SOCK="${E2E_SOCK}-term"

# SIGTERM while waiting at the title
e2e_start "sh -c 'trap : INT; $BIN/kwelmo1; echo EXIT=\$?; $E2E_MODE; sleep 60'"
e2e_wait "Z O R B E N T A"
pid=$(e2e_pid kwelmo1) || fail "kwelmo1 not found"
kill -TERM "$pid"
e2e_wait "EXIT=0"
e2e_mode_restored "SIGTERM"
tmux -L "$E2E_SOCK" kill-server
E2E_SOCK="${E2E_SOCK}-stop"

# Ctrl+Z gives the terminal back while stopped; on continue the game takes
# it again and draws its screen afresh. A crash still restores the terminal.
e2e_start "sh -c '$BIN/kwelmo1; echo EXIT=\$?; $E2E_MODE; sleep 60'"
e2e_wait "Z O R B E N T A"
pid=$(e2e_pid kwelmo1) || fail "kwelmo1 not found"
kill -TSTP "$pid"
deadline=$(( $(date +%s) + 10 ))
until [ "$(e2e_alternate_on)" = 0 ]; do
    [ "$(date +%s)" -le "$deadline" ] || fail "a stopped game kept the terminal"
    sleep 0.05
done
kill -CONT "$pid"
e2e_wait "Z O R B E N T A"
[ "$(e2e_alternate_on)" = 1 ] || fail "the continued game is not on its screen"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
kill -ABRT "$pid"
e2e_wait "EXIT=134"
e2e_mode_restored "a crash"
[ "$(e2e_alternate_on)" = 0 ] || fail "a crash left the game's screen on"
echo ok
