#!/bin/sh
# A rally turn of a person that begins in section 1, whose test is Step by
# Step: the introduction, the game played through to its result line, and
# back on the rally screen with the score added to the player's points.
# The five computer players have finished, so the rally then waits in the
# person's next turn.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/rally_lib.sh"

GAME="$E2E_DIR/game"
rally_game_dir "$GAME"
# One person, one stage, no risk fields, tests chosen by hand, no turn
# played yet, five players finished, stage 1.
printf '%-3s%-3s%-3s%-3s%-2s%-3s%-4s%-4s%-4s%-2s%-2s' \
    " 1" " 1" " 0" " 1" " 0" " 0" " 0" " 0" " 0" " 5" " 1" > "$GAME/VELIXE.DAT"
{
    rally_player ANNA 3 2000 19 1 0 0 0
    for p in 2 3 4 5 6; do rally_player "COMPU $p" 2 2000 79 7 5 $((p - 1)) 0; done
} > "$GAME/SPIELER.DAT"
for t in " STEP BY STEP   5" " DOMINO         1" " MEMORY         3" " ZAHLENPOKER    4" " PUNKTESAMMELN  6"; do
    printf '%-19s' "$t"
done > "$GAME/SONDER.DAT"

e2e_start "sh -c 'cd $GAME && $BIN/kwelmo2; echo EXIT=\$?; sleep 60'"
e2e_wait "S O N D E R P R Ü F U N G"
e2e_wait "FÜR ANNA"
e2e_wait "STEP BY STEP"
e2e_wait "BITTE TASTE DRÜCKEN"
sleep 0.2
e2e_keys Enter
e2e_wait "SONDERPRÜFUNG  STEP BY STEP"

# Moving one field is always allowed, so Enter on the choice and Enter on
# each wait play the game through. Each key is sent only once the screen
# asks for it: a wait throws away keys typed before it.
moves=0
while ! e2e_screen | grep -qF "GRATULIERE, SIE HABEN"; do
    moves=$((moves + 1))
    [ "$moves" -le 40 ] || fail "the game did not end"
    if e2e_screen | grep -qF "DER COMPUTER RÜCKT"; then
        sleep 0.1
        e2e_keys Enter
        deadline=$(( $(date +%s) + 10 ))
        while e2e_screen | grep -qF "DER COMPUTER RÜCKT"; do
            [ "$(date +%s)" -le "$deadline" ] || fail "the key after a move pair was not taken"
            sleep 0.05
        done
    else
        e2e_wait "WIEVIEL FELDER MÖCHTEN SIE VORRÜCKEN?"
        e2e_keys Enter
        deadline=$(( $(date +%s) + 10 ))
        until e2e_screen | grep -qF -e "DER COMPUTER RÜCKT" -e "GRATULIERE, SIE HABEN"; do
            [ "$(date +%s)" -le "$deadline" ] || fail "the move was not taken"
            sleep 0.05
        done
    fi
done
score=$(e2e_screen | sed -n 's/.*GRATULIERE, SIE HABEN  *\([0-9][0-9]*\)  *PUNKTE ERZIELT\..*/\1/p')
[ -n "$score" ] || fail "no score in the result line"
[ "$score" -ge 50 ] && [ "$score" -le 2000 ] || fail "score $score is not a field value"
# The result stays until a key.
sleep 0.3
e2e_screen | grep -qF "GRATULIERE, SIE HABEN" || fail "the result line went away without a key"
e2e_keys Enter

total=$(printf '%5d' $((2000 + score)))
e2e_wait "ANNA      PUNKTE $total  QUOTE 100%"
e2e_wait "STEP BY "
e2e_screen | grep -qF "SONDERPRÜFUNG  STEP BY STEP" && fail "the test screen is still shown"
e2e_screen | grep -qF "EXIT=" && fail "the rally program ended"
echo ok
