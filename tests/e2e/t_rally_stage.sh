#!/bin/sh
# A rally set up in the real start program: the rally program takes over,
# one quiz turn moves the person's marker, X ends without saving. The same
# rally then goes on from state files that put every player before the
# finish: finishes with " G R A T U L I E R E ", the stage result, "  JA  "
# saves the second stage's start and ends the program; the start program's
# "  GESPEICHERTES SPIEL " then lets the tests be chosen again and the rally
# goes on with the second stage, the totals kept.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/rally_lib.sh"

GAME="$E2E_DIR/game"
rally_game_dir "$GAME"
e2e_start "sh -c 'cd $GAME && $BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Down Enter
e2e_wait "IHNEN ÜBERNOMMEN WERDEN?"
e2e_keys Enter
e2e_wait "NAME VON SPIELER  1"
e2e_keys a n n a Enter Down Down Enter Enter Enter Enter Enter Enter
e2e_wait "EINGABE OKAY?"
e2e_keys Enter
e2e_wait "RISIKOFELDER SPIELEN?"
e2e_keys Right Enter
e2e_wait "WIEVIELE ETAPPEN SOLL DIE"
e2e_keys Right Enter
e2e_wait "SUCHEN ODER PER ZUFALL"
e2e_keys Enter
e2e_wait "FÜNF SONDERPRÜFUNGEN AUS!"
e2e_keys Enter Down Enter Down Enter Down Enter Down Enter
e2e_wait "BITTE TASTE DRÜCKEN"
e2e_keys Enter
# the rally screen with the test labels and the person's stake choice
e2e_wait "ANNA   - BITTE WÄHLEN SIE ..."
e2e_wait "DOMINO    BUCHSTAB  MEMORY    ZAHLENPO  STEP BY"
e2e_wait "ANNA      PUNKTE  2000  QUOTE 100%"
cp "$GAME/SPIELER.DAT" "$E2E_DIR/spieler.start"
cp "$GAME/VELIXE.DAT" "$E2E_DIR/velixe.start"
sleep 0.2
e2e_keys Right Enter
e2e_wait "IHRE ANTWORT BITTE:  < >"
sleep 0.2
e2e_keys a
e2e_wait "DIE ANTWORT IST RICHTIG."
# the marker on field 2 of the first row (screen column 10)
row=$(e2e_screen | sed -n 3p)
printf '%s' "$row" | grep -q '^│ANNA   ░☺░' || fail "no marker on field 2: $row"
e2e_wait "ANNA      PUNKTE  2000  QUOTE 100%"
[ "$(grep -o 'NA' "$GAME/QUIZ.DAT" | wc -l)" -gt 0 ] || fail "QUIZ.DAT lost its questions"
[ "$(tr -cd 'J' < "$GAME/QUIZ.DAT" | wc -c)" -eq 1 ] || fail "the question answered right is not marked J"
sleep 0.2
e2e_keys Enter
# computer players pass without a key; then the person again, who quits
e2e_wait "FRAGE"
rally_play_until "IHRE ANTWORT BITTE"
sleep 0.2
e2e_keys X
e2e_wait "EXIT=0"
cmp -s "$GAME/SPIELER.DAT" "$E2E_DIR/spieler.start" || fail "X wrote SPIELER.DAT"
cmp -s "$GAME/VELIXE.DAT" "$E2E_DIR/velixe.start" || fail "X wrote VELIXE.DAT"
tmux -L "$E2E_SOCK" kill-server

# Everybody two fields before the finish with every test played.
{
    rally_player ANNA 3 2000 77 6 5 0 0
    for i in 2 3 4 5 6; do rally_player "COMPU $i" 3 2000 77 6 5 0 0; done
} > "$GAME/SPIELER.DAT"
E2E_SOCK="${E2E_SOCK}-stage"
e2e_start "sh -c 'cd $GAME && $BIN/kwelmo2; echo EXIT=\$?; sleep 60'"
e2e_wait "ANNA   - BITTE WÄHLEN SIE ..."
rally_play_until "G R A T U L I E R E"
e2e_wait "IST ALS 1. IM ZIEL."
e2e_wait "PLAZIERUNGSPUNKTE:   6000"
rally_play_until "ABSPEICHERN?"
e2e_wait "ERGEBNIS DER 1. ETAPPE"
e2e_wait "STAND NACH DER 1. ETAPPE"
sleep 0.2
e2e_keys Enter
e2e_wait "EXIT=0"
# the next stage's start, every number as plain number text
[ "$(cat "$GAME/VELIXE.DAT")" = " 1  2  0  1  0 0  0   0   0   0 2" ] || fail "VELIXE.DAT: $(cat "$GAME/VELIXE.DAT")"
[ "$(wc -c < "$GAME/SPIELER.DAT")" -eq 270 ] || fail "SPIELER.DAT is not six records"
head -c 38 "$GAME/SPIELER.DAT" | grep -qx "ANNA    3  2000   8  0 0 100 0   0   0" || fail "SPIELER.DAT: $(head -c 45 "$GAME/SPIELER.DAT")"
# ANNA's total: her stage total, at least the 1000 of the sixth place
total=$(dd if="$GAME/SPIELER.DAT" bs=1 skip=38 count=7 2>/dev/null | tr -d ' ')
[ "$total" -ge 1000 ] || fail "ANNA's total is $total"
cp "$GAME/SPIELER.DAT" "$E2E_DIR/spieler.saved"
tmux -L "$E2E_SOCK" kill-server

# The saved rally goes on from the start program's first menu item.
E2E_SOCK="${E2E_SOCK}-resume"
e2e_start "sh -c 'cd $GAME && $BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Enter
e2e_wait "SUCHEN ODER PER ZUFALL"
e2e_keys Enter
e2e_wait "FÜNF SONDERPRÜFUNGEN AUS!"
e2e_keys Down Enter Down Enter Down Enter Down Enter Down Enter
e2e_wait "BITTE TASTE DRÜCKEN"
e2e_keys Enter
e2e_wait "ANNA   - BITTE WÄHLEN SIE ..."
e2e_wait "BUCHSTAB  MEMORY    ZAHLENPO  STEP BY   PUNKTESA"
cmp -s "$GAME/SPIELER.DAT" "$E2E_DIR/spieler.saved" || fail "continuing the saved rally changed SPIELER.DAT"
[ "$(cat "$GAME/VELIXE.DAT")" = " 1  2  0  1  0 0  0   0   0   0 2" ] || fail "the saved rally's VELIXE.DAT changed: $(cat "$GAME/VELIXE.DAT")"
echo ok
