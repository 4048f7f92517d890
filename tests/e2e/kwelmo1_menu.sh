#!/bin/sh
# The real start program at 80 x 25: title, a key, the main menu, the
# highlight moved with wrap-around, PROGRAMMENDE, and the terminal back as
# the player had it.
BIN="$1"
. "$(dirname "$0")/lib.sh"

e2e_start "sh -c '$BIN/kwelmo1; echo EXIT=\$?; $E2E_MODE; sleep 60'"
e2e_wait "Z O R B E N T A"
e2e_wait "VERSION  1.2"
[ "$(e2e_alternate_on)" = 1 ] || fail "the game does not run on the alternate screen"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_wait "EIN QUIZSPIEL FÜR BIS ZU SECHS SPIELER"
# item 1 highlighted, then down to item 2
e2e_highlighted 'GESPEICHERTES SPIEL'
e2e_keys Down
e2e_highlighted 'NEUES SPIEL'
# up twice from item 2: item 1, then wrap-around to item 6
e2e_keys Up Up
e2e_highlighted 'PROGRAMMENDE'
e2e_keys Enter
e2e_wait "EXIT=0"
e2e_mode_restored "PROGRAMMENDE"
[ "$(e2e_alternate_on)" = 0 ] || fail "the shell's screen did not come back"
echo "ok"
