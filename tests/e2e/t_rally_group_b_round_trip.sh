#!/bin/sh
# The real rally program hands a person's Who's who (section 1) to the real
# kwelmo3, where one right value scores 100, and kwelmo2 starts again: the
# 100 points are on the player's points, the turn has passed on and the test does not
# come again.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/rally_lib.sh"
. "$(dirname "$0")/group_b_lib.sh"

GAME="$E2E_DIR/game"
rally_game_dir "$GAME"
# One person at LEICHT on the field before section 1, four computer players
# at the start, one finished; stage 1 of 1.
printf '%-3s%-3s%-3s%-3s%-2s%-3s%-4s%-4s%-4s%-2s%-2s' \
    " 1" " 1" " 0" " 1" " 0" " 0" " 0" " 0" " 0" " 1" " 1" > "$GAME/VELIXE.DAT"
{
    rally_player ANNA 3 2000 20 1 0 0 0
    for i in 2 3 4 5; do rally_player "COMPU $i" 2 2000 8 -1 0 0 0; done
    rally_player "COMPU 6" 2 2000 79 7 5 1 0
} > "$GAME/SPIELER.DAT"
for t in " WHO' S WHO     10" " DOMINO         1" " MEMORY         3" " ZAHLENPOKER    4" " FLASH         14"; do
    printf '%-19s' "$t"
done > "$GAME/SONDER.DAT"

e2e_start "sh -c 'cd $GAME && $BIN/kwelmo2; echo EXIT=\$?; sleep 60'"
e2e_wait "S O N D E R P R Ü F U N G"
e2e_wait "FÜR ANNA"
sleep 0.2
e2e_keys Enter
whos_who_one_right_answer
e2e_keys Enter

e2e_wait "ANNA   - BITTE WÄHLEN SIE ..."
e2e_wait "ANNA      PUNKTE  2100  QUOTE 100%"
e2e_screen | grep -qF "S O N D E R" && fail "the test came again after the return"
e2e_screen | grep -qF "EXIT=" && fail "the rally program ended"
echo ok
