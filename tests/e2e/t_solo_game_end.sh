#!/bin/sh
# The last task of a solo game in the real programs: the quiz, dealt as the
# only open task, ten questions answered, the summary and the high-score
# list of the player's difficulty, the solo files blanked, and the title of
# the start program. The solo program started again on the blanked files
# finds no game, says so and goes back to the start program.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/solo_lib.sh"

GAME="$E2E_DIR/game"
mkdir -p "$GAME"
cp "$BIN"/../data/*.DAT "$GAME/"
# ANNA at MITTEL with 3000 points; tasks 2 to 15 done, the quiz open.
printf 'S ANNA    2  3000    ' > "$GAME/SOLO.DAT"
{ printf '    0 0'; i=2; while [ $i -le 15 ]; do printf '  200 1'; i=$((i + 1)); done; } > "$GAME/SOLO1.DAT"

e2e_start "sh -c 'cd $GAME && $BIN/kwelmo4; $BIN/kwelmo4; echo EXIT=\$?; sleep 60'"
e2e_wait "NÄCHSTE RATEAUFGABE"
e2e_wait "QUIZFRAGEN"
e2e_keys Enter
solo_play_quiz a
e2e_wait "H I G H S C O R E L I S T E"
total=$((3000 + quiz))
e2e_screen | grep -q "GESAMTPUNKTZAHL *$total" || fail "the summary does not show the total $total"
e2e_screen | grep -Eq "│ +1 +ANNA +$total " || fail "ANNA with $total is not in place 1"
e2e_keys Enter
e2e_wait "Z O R B E N T A"
[ "$(cat "$GAME/SOLO.DAT")" = "                     " ] || fail "SOLO.DAT was not blanked"
[ "$(wc -c < "$GAME/SOLO1.DAT")" -eq 105 ] && ! grep -q '[^ ]' "$GAME/SOLO1.DAT" || fail "SOLO1.DAT was not blanked"
head -c 25 "$GAME/HIGHMIT.DAT" | grep -q "^ANNA     $total *$(date +%m-%d-%Y) $" || fail "HIGHMIT.DAT place 1: $(head -c 25 "$GAME/HIGHMIT.DAT")"
# The start program ends; the solo program on the blanked files.
e2e_keys Enter
e2e_wait "PROGRAMMENDE"
e2e_keys Down Down Down Down Down Enter
e2e_wait "ES GIBT KEIN GÜLTIGES SOLOSPIEL."
e2e_keys Enter
e2e_wait "Z O R B E N T A"
[ "$(cat "$GAME/SOLO.DAT")" = "                     " ] || fail "SOLO.DAT was written by a solo program without a game"
echo ok
