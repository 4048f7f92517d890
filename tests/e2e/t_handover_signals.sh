#!/bin/sh
# A Ctrl+C, a stop or a resize that comes during a hand-over, after the
# start program gave the terminal back and before the next program has its
# handlers, is held for the next program (blocked signals stay blocked and
# pending through exec) rather than lost or killing it on the game's screen:
# the stand-in started in its place finds them held. The real programs let
# them in again at once (the terminal's own tests show that).
BIN="$1"
. "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo1" "$E2E_DIR/install/kwelmo1"
cp "$BIN"/../data/*.DAT "$E2E_DIR/game/"
# The stand-in is an awk program, as a shell clears its signal mask at start.
cat > "$E2E_DIR/install/kwelmo4" <<STUB
#!/usr/bin/awk -f
BEGIN {
    while ((getline line < "/proc/self/status") > 0)
        if (line ~ /^SigBlk:/) { split(line, f, /[ \t]+/); print f[2] > "$E2E_DIR/blocked" }
    close("$E2E_DIR/blocked")
    print "SOLO GESTARTET"
    system("sleep 60")
}
STUB
chmod +x "$E2E_DIR/install/kwelmo4"

e2e_start "sh -c 'cd $E2E_DIR/game && $E2E_DIR/install/kwelmo1'"
e2e_solo_setup
e2e_wait "SOLO GESTARTET"

blk=$(cat "$E2E_DIR/blocked")
# SIGHUP 1, SIGINT 2, SIGQUIT 3, SIGTERM 15, SIGTSTP 20, SIGWINCH 28: bit n - 1 each
want=$(( (1 << 0) | (1 << 1) | (1 << 2) | (1 << 14) | (1 << 19) | (1 << 27) ))
[ $(( 0x$blk & want )) -eq "$want" ] || fail "the next program was started with the signals $blk held, not all of $(printf %x "$want")"
echo ok
