#!/bin/sh
# Starting the game through the launcher, which fills the game directory
# without ever overwriting a file; and a hand-over to a program that is not
# installed, which must end with a clear message and the terminal given back.
BIN="$1"
. "$(dirname "$0")/lib.sh"

GAME="$E2E_DIR/home/zorbenta"
quit_game() {
    e2e_wait "Z O R B E N T A"
    e2e_keys Enter
    e2e_wait "BITTE WÄHLEN SIE:"
    e2e_keys Up Enter
    e2e_wait "EXIT=0"
}

e2e_start "sh -c '$BIN/zorbenta $GAME; echo EXIT=\$?; sleep 60'"
quit_game
for f in "$BIN"/../data/*.DAT; do
    cmp -s "$f" "$GAME/$(basename "$f")" || fail "$(basename "$f") was not copied into the game directory"
done
tmux -L "$E2E_SOCK" kill-server
printf '  999    1    1    8' > "$GAME/DATEN.DAT"
E2E_SOCK="${E2E_SOCK}-again"
e2e_start "sh -c '$BIN/zorbenta $GAME; echo EXIT=\$?; sleep 60'"
quit_game
[ "$(cat "$GAME/DATEN.DAT")" = '  999    1    1    8' ] || fail "the launcher overwrote a file of the game directory"
tmux -L "$E2E_SOCK" kill-server

# Solo set-up with no kwelmo4 installed beside kwelmo1.
mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo1" "$E2E_DIR/install/"
E2E_SOCK="${E2E_SOCK}-missing"
e2e_start "sh -c 'cd $E2E_DIR/game && $E2E_DIR/install/kwelmo1 2>$E2E_DIR/err; echo EXIT=\$?; $E2E_MODE; sleep 60'"
e2e_solo_setup
e2e_wait "EXIT=1"
e2e_mode_restored "the failed hand-over"
[ "$(e2e_alternate_on)" = 0 ] || fail "the failed hand-over left the game's screen on"
grep -q "kwelmo4" "$E2E_DIR/err" || fail "no message naming kwelmo4: $(cat "$E2E_DIR/err")"
[ -s "$E2E_DIR/game/SOLO.DAT" ] && [ -s "$E2E_DIR/game/SOLO1.DAT" ] || fail "the solo files were not written"
echo ok
