#!/bin/sh
# Without /proc (a private mount namespace with an empty /proc) the launcher
# and the programs still find their own directory: the game starts and hands
# over, programs of the same names in the game directory are never run, and
# a program that cannot find its directory stops rather than guess one.
BIN="$1"
. "$(dirname "$0")/lib.sh"

if ! unshare -rm sh -c 'mount -t tmpfs none /proc && [ ! -e /proc/self/exe ]' 2>/dev/null; then
    echo "skipped: no user and mount namespaces here"
    exit 77
fi

GAME="$E2E_DIR/game"
mkdir -p "$GAME"
for p in kwelmo1 kwelmo4; do
    printf '#!/bin/sh\necho %s > %s/DECOY\n' "$p" "$E2E_DIR" > "$GAME/$p"
    chmod +x "$GAME/$p"
done

e2e_start "unshare -rm sh -c 'mount -t tmpfs none /proc && cd $GAME && $BIN/zorbenta $GAME; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
[ -f "$GAME/QUIZ.DAT" ] || fail "the game directory was not filled"
# The solo set-up hands over to kwelmo4.
e2e_solo_setup
if [ -x "$BIN/kwelmo4" ]; then
    e2e_wait "NÄCHSTE RATEAUFGABE" 15
else
    e2e_wait "EXIT=1"
fi
[ ! -e "$E2E_DIR/DECOY" ] || fail "a program in the game directory was run: $(cat "$E2E_DIR/DECOY")"
tmux -L "$E2E_SOCK" kill-server

# A program whose own file is gone (removed while it ran) has no way left to
# its directory: the hand-over stops with a message instead of guessing a
# path such as /kwelmo4.
mkdir -p "$E2E_DIR/inst" "$E2E_DIR/game2"
cp "$BIN/kwelmo1" "$E2E_DIR/inst/"
cp "$GAME"/*.DAT "$E2E_DIR/game2/"
E2E_SOCK="${E2E_SOCK}-gone"
e2e_start "unshare -rm sh -c 'mount -t tmpfs none /proc && cd $E2E_DIR/game2 && $E2E_DIR/inst/kwelmo1 2>$E2E_DIR/err; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
rm "$E2E_DIR/inst/kwelmo1"
e2e_solo_setup
e2e_wait "EXIT=1"
grep -q "unbekannt" "$E2E_DIR/err" || fail "no message about the unknown directory: $(cat "$E2E_DIR/err")"
grep -q "(/kwelmo4)" "$E2E_DIR/err" && fail "the hand-over tried /kwelmo4"
echo ok
