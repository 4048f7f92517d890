#!/bin/sh
# A rally of two people set up in the real start program, installed in a
# directory of its own beside a stand-in rally program that notes where and
# that it was started: the three state files must be in the game directory
# and the stand-in started from the installation directory, with the
# terminal in the player's own mode again and the hand-over mark naming the
# stand-in's own process (which exec keeps).
BIN="$1"
. "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo1" "$E2E_DIR/install/kwelmo1"
cat > "$E2E_DIR/install/kwelmo2" <<STUB
#!/bin/sh
pwd > "$E2E_DIR/started"
stty -a > "$E2E_DIR/stty"
echo "\${ZORBENTA_HANDOVER:-none} \$\$" > "$E2E_DIR/mark"
echo "RALLYE GESTARTET"
sleep 60
STUB
chmod +x "$E2E_DIR/install/kwelmo2"
# a kwelmo2 in the game directory and on PATH must never be the one started
printf '#!/bin/sh\necho WRONG > "%s/wrong"\n' "$E2E_DIR" > "$E2E_DIR/game/kwelmo2"
chmod +x "$E2E_DIR/game/kwelmo2"

e2e_start "sh -c 'cd $E2E_DIR/game && PATH=$E2E_DIR/game:\$PATH $E2E_DIR/install/kwelmo1'"
e2e_wait "Z O R B E N T A"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Down Enter
e2e_wait "IHNEN ÜBERNOMMEN WERDEN?"
e2e_keys Right Enter
e2e_wait "NAME VON SPIELER  1"
e2e_keys a n n a Enter Enter
e2e_wait "NAME VON SPIELER  2"
e2e_keys b e r n d Enter Down Enter Enter Enter Enter Enter
e2e_wait "EINGABE OKAY?"
e2e_keys Enter
e2e_wait "RISIKOFELDER SPIELEN?"
e2e_keys Enter
e2e_wait "WIEVIELE ETAPPEN SOLL DIE"
e2e_keys Right Enter
e2e_wait "SUCHEN ODER PER ZUFALL"
e2e_keys Enter
e2e_wait "FÜNF SONDERPRÜFUNGEN AUS!"
e2e_keys Enter Down Enter Down Enter Down Enter Down Enter
e2e_wait "BITTE TASTE DRÜCKEN"
e2e_keys Enter
e2e_wait "RALLYE GESTARTET"

[ "$(cat "$E2E_DIR/started")" = "$E2E_DIR/game" ] || fail "the rally program did not start in the game directory"
[ ! -e "$E2E_DIR/wrong" ] || fail "a kwelmo2 from the game directory or PATH was started"
for word in icanon echo icrnl; do
    tr ' ' '\n' < "$E2E_DIR/stty" | grep -qx -- "$word" || fail "handed over in raw mode (no $word): $(cat "$E2E_DIR/stty")"
done
[ "$(tmux -L "$E2E_SOCK" display-message -p '#{cursor_flag}')" = 1 ] || fail "handed over with the cursor hidden"
read -r mark stub_pid < "$E2E_DIR/mark"
[ "$mark" = "$stub_pid" ] || fail "the hand-over mark is \"$mark\", not the started program's id $stub_pid"
[ "$(cat "$E2E_DIR/game/VELIXE.DAT")" = " 2  2  1  1  00  0   0   0   0 1 " ] || fail "VELIXE.DAT: $(cat "$E2E_DIR/game/VELIXE.DAT")"
head -c 10 "$E2E_DIR/game/SPIELER.DAT" | grep -qx "ANNA    1 " || fail "SPIELER.DAT: $(head -c 45 "$E2E_DIR/game/SPIELER.DAT")"
[ "$(wc -c < "$E2E_DIR/game/SPIELER.DAT")" -eq 270 ] || fail "SPIELER.DAT is not six records"
[ "$(wc -c < "$E2E_DIR/game/SONDER.DAT")" -eq 95 ] || fail "SONDER.DAT is not five records"
# the screen stayed on the game: no shell between the programs
[ "$(e2e_alternate_on)" = 1 ] || fail "the hand-over left the game's screen"
echo ok
