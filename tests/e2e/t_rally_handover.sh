#!/bin/sh
# A person's turn in the section of a group-B test: the introduction, then
# VELIXE.DAT and SPIELER.DAT are handed to a stand-in group-B program beside
# the rally program, which adds 500 points and starts the rally program
# again; the turn has passed on, the finished player still shows his place
# and stage total. Without a group-B program installed the test scores 0,
# the turn passes on in the same run and the state files stay as they were.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/rally_lib.sh"

GAME="$E2E_DIR/game"
rally_game_dir "$GAME"
mkdir -p "$E2E_DIR/install" "$E2E_DIR/bare"
cp "$BIN/kwelmo2" "$E2E_DIR/install/kwelmo2"
cp "$BIN/kwelmo2" "$E2E_DIR/bare/kwelmo2"
cat > "$E2E_DIR/install/kwelmo3" <<STUB
#!/bin/sh
cp VELIXE.DAT "$E2E_DIR/velixe.handed"
cp SPIELER.DAT "$E2E_DIR/spieler.handed"
printf ' 2500  ' | dd of=SPIELER.DAT bs=1 seek=10 conv=notrunc 2>/dev/null
exec "\$(dirname "\$0")/kwelmo2"
STUB
chmod +x "$E2E_DIR/install/kwelmo3"

velixe() {
    printf '%-3s%-3s%-3s%-3s%-2s%-3s%-4s%-4s%-4s%-2s%-2s' " 1" " 1" " 0" " 1" " $1" " $2" " 0" " 0" " 0" " 1" " 1"
}
players() {
    rally_player ANNA 3 2000 20 1 "$1" 0 0
    for i in 2 3 4 5; do rally_player "COMPU $i" 2 2000 8 -1 0 0 0; done
    rally_player "COMPU 6" 2 2000 79 7 5 1 0
}
write_state() {
    velixe 0 0 > "$GAME/VELIXE.DAT"
    players 0 > "$GAME/SPIELER.DAT"
    for t in " LETTRIX        8" " DOMINO         1" " MEMORY         3" " ZAHLENPOKER    4" " FLASH         14"; do
        printf '%-19s' "$t"
    done > "$GAME/SONDER.DAT"
}

write_state
e2e_start "sh -c 'cd $GAME && $E2E_DIR/install/kwelmo2; echo EXIT=\$?; sleep 60'"
e2e_wait "S O N D E R P R Ü F U N G"
e2e_wait "FÜR ANNA"
e2e_wait "LETTRIX"
e2e_wait "COMPU 6   PLATZ 1  PUNKTZAHL  8000"
sleep 0.2
e2e_keys Enter
# back from the stand-in: the computer players have moved, ANNA has a
# question in the section whose test she has played
e2e_wait "ANNA   - BITTE WÄHLEN SIE ..."
e2e_wait "FRAGE"
e2e_wait "ANNA      PUNKTE  2500  QUOTE 100%"
e2e_wait "COMPU 6   PLATZ 1  PUNKTZAHL  8000"
[ "$(cat "$E2E_DIR/velixe.handed")" = "$(velixe 1 8)" ] || fail "VELIXE.DAT handed over: $(cat "$E2E_DIR/velixe.handed")"
[ "$(cat "$E2E_DIR/spieler.handed")" = "$(players 1)" ] || fail "SPIELER.DAT handed over: $(cat "$E2E_DIR/spieler.handed")"
e2e_screen | grep -qF "S O N D E R" && fail "the test came again after the return"
sleep 0.2
e2e_keys Enter
e2e_wait "IHRE ANTWORT BITTE"
sleep 0.2
e2e_keys x
e2e_wait "EXIT=0"
tmux -L "$E2E_SOCK" kill-server

write_state
E2E_SOCK="${E2E_SOCK}-bare"
e2e_start "sh -c 'cd $GAME && $E2E_DIR/bare/kwelmo2; echo EXIT=\$?; sleep 60'"
e2e_wait "S O N D E R P R Ü F U N G"
sleep 0.2
e2e_keys Enter
e2e_wait "(KWELMO3) FEHLT."
e2e_wait "SIE ERHALTEN DAHER 0 PUNKTE."
sleep 0.2
e2e_keys Enter
e2e_wait "ANNA   - BITTE WÄHLEN SIE ..."
e2e_wait "ANNA      PUNKTE  2000  QUOTE 100%"
[ "$(cat "$GAME/VELIXE.DAT")" = "$(velixe 0 0)" ] || fail "VELIXE.DAT was written: $(cat "$GAME/VELIXE.DAT")"
[ "$(cat "$GAME/SPIELER.DAT")" = "$(players 0)" ] || fail "SPIELER.DAT was written"
sleep 0.2
e2e_keys Enter
e2e_wait "IHRE ANTWORT BITTE"
sleep 0.2
e2e_keys X
e2e_wait "EXIT=0"
echo ok
