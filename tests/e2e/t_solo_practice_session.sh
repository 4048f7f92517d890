#!/bin/sh
# A practice session in the real programs from the start program's main
# menu: ÜBUNGSMODUS set up, the quiz played through and back on the practice
# menu with its points, Who's who handed to kwelmo5 and back, then
# PROGRAMMENDE to the start program's title. No task is ever marked done.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/solo_lib.sh"
. "$(dirname "$0")/group_b_lib.sh"

GAME="$E2E_DIR/game"
mkdir -p "$GAME"
cp "$BIN"/../data/*.DAT "$GAME/"

e2e_start "sh -c 'cd $GAME && $BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Down Down Down Down Enter
e2e_wait "NAME DES SPIELERS"
e2e_keys l e a Enter
e2e_wait "KEITSGRAD"
e2e_keys Down Down Enter
e2e_wait "EINGABE OKAY?"
e2e_keys Enter
e2e_wait "ZORBENTA  ÜBUNGSMODUS"
[ "$(head -c 1 "$GAME/SOLO.DAT" | od -An -tu1 | tr -d ' ')" = 154 ] || fail "SOLO.DAT does not hold the practice letter"
e2e_keys Enter
solo_play_quiz b
e2e_wait "BITTE WÄHLEN SIE !"
e2e_screen | sed -n 7p | grep -q "QUIZFRAGEN *$quiz " || fail "the quiz line does not show $quiz"
e2e_keys Down Down Down Down Down Down Down Down Down Down Enter
whos_who_one_right_answer
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE !"
total=$((quiz + 100))
e2e_screen | sed -n 9p | grep -q " $total " || fail "the menu does not show the total $total"
e2e_screen | grep -q '\*' && fail "practice play marked a task done"
e2e_keys Up Enter
e2e_wait "Z O R B E N T A"
echo ok
