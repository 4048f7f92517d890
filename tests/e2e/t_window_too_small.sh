#!/bin/sh
# A window too small holds every key: with PROGRAMMENDE highlighted, an Enter
# typed while the notice shows must not end the program; it takes effect
# once the window is large enough. A program that starts in a window already
# too small shows the notice at once, and its screen once the window grows.
BIN="$1"
. "$(dirname "$0")/lib.sh"

e2e_start "sh -c '$BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
tmux -L "$E2E_SOCK" set-option -g window-size manual >/dev/null 2>&1 || true
e2e_wait "Z O R B E N T A"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
pid=$(e2e_pid kwelmo1) || fail "kwelmo1 not found"
e2e_keys Up
e2e_highlighted PROGRAMMENDE
tmux -L "$E2E_SOCK" resize-window -x 79 -y 25
e2e_wait "Fenster zu klein"
e2e_keys Enter
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the Enter ended the program while the window was too small"
e2e_screen | grep -q "EXIT=" && fail "the program ended while the window was too small"
tmux -L "$E2E_SOCK" resize-window -x 80 -y 25
e2e_wait "EXIT=0"
tmux -L "$E2E_SOCK" kill-server

E2E_SOCK="${E2E_SOCK}-small"
e2e_start_sized 70 20 "sh -c '$BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
tmux -L "$E2E_SOCK" set-option -g window-size manual >/dev/null 2>&1 || true
e2e_wait "Fenster zu klein" 3
tmux -L "$E2E_SOCK" resize-window -x 80 -y 25
e2e_wait "Z O R B E N T A" 3
e2e_wait "VERSION  1.2"
echo ok
