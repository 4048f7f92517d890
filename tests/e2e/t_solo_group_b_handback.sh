#!/bin/sh
# kwelmo5 started on a hand-made SOLO.DAT for task 11 (Who's who), installed
# beside a stand-in kwelmo4: the test is played to its result, SOLO.DAT comes
# back 21 bytes long with only its first four fields rewritten, SOLO1.DAT
# with the task's points replaced, and the stand-in is started. Then the same
# without a kwelmo4: a German message naming it and the terminal given back.
BIN="$1"
. "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo5" "$E2E_DIR/install/kwelmo5"
cat > "$E2E_DIR/install/kwelmo4" <<STUB
#!/bin/sh
pwd > "$E2E_DIR/started"
echo "SOLO GESTARTET"
sleep 60
STUB
chmod +x "$E2E_DIR/install/kwelmo4"
for f in DATEN.DAT WHO.DAT WHOSWHO.DAT; do cp "$BIN/../data/$f" "$E2E_DIR/game/"; done

solo_files() {
    # mode, name, difficulty 3, total 600 (set-up form), task 11
    printf 'S MAX    3  600   11 ' > "$E2E_DIR/game/SOLO.DAT"
    : > "$E2E_DIR/game/SOLO1.DAT"
    for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
        if [ "$k" = 11 ]; then printf '300  1 '; else printf '0    0 '; fi >> "$E2E_DIR/game/SOLO1.DAT"
    done
}

# Who's who at once to ENDE: the person bar, then the third column item.
play_whos_who_to_ende() {
    e2e_wait "WHO'S WHO"
    e2e_keys Enter
    sleep 0.2
    e2e_keys Down Down Enter
    e2e_wait "GRATULIERE, SIE HABEN    0 PUNKTE ERREICHT."
    e2e_keys Enter
}

solo_files
e2e_start "sh -c 'cd $E2E_DIR/game && $E2E_DIR/install/kwelmo5'"
play_whos_who_to_ende
e2e_wait "SOLO GESTARTET"
[ "$(cat "$E2E_DIR/started")" = "$E2E_DIR/game" ] || fail "kwelmo4 started in $(cat "$E2E_DIR/started")"
[ "$(cat "$E2E_DIR/game/SOLO.DAT")" = 'S MAX     3  600  11 ' ] || fail "SOLO.DAT is '$(cat "$E2E_DIR/game/SOLO.DAT")'"
[ "$(wc -c < "$E2E_DIR/game/SOLO.DAT")" -eq 21 ] || fail "SOLO.DAT is no longer 21 bytes"
expected=""
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
    if [ "$k" = 11 ]; then expected="$expected 0    1"; else expected="$expected 0    0"; fi
done
[ "$(cat "$E2E_DIR/game/SOLO1.DAT")" = "$expected" ] || fail "SOLO1.DAT is '$(cat "$E2E_DIR/game/SOLO1.DAT")'"
tmux -L "$E2E_SOCK" kill-server

# No kwelmo4 to hand back to.
rm "$E2E_DIR/install/kwelmo4"
solo_files
E2E_SOCK="${E2E_SOCK}-missing"
e2e_start "sh -c 'cd $E2E_DIR/game && $E2E_DIR/install/kwelmo5 2>$E2E_DIR/err; echo EXIT=\$?; $E2E_MODE; sleep 60'"
play_whos_who_to_ende
e2e_wait "EXIT=1"
e2e_mode_restored "the failed hand-over"
[ "$(e2e_alternate_on)" = 0 ] || fail "the failed hand-over left the game's screen on"
grep -q "kwelmo4" "$E2E_DIR/err" || fail "no message naming kwelmo4: $(cat "$E2E_DIR/err")"
grep -q "kann nicht gestartet werden" "$E2E_DIR/err" || fail "the message is not the German one: $(cat "$E2E_DIR/err")"
echo ok
