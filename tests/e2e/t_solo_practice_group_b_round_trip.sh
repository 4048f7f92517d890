#!/bin/sh
# Practice mode in the real programs: kwelmo4 hands Who's who (task 11) to
# kwelmo5, one right value is given and scores 100, and kwelmo4 comes back
# with the score in the task's line and in the total, SOLO.DAT still 21 bytes with
# the task number kwelmo4 wrote.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/group_b_lib.sh"

GAME="$E2E_DIR/game"
mkdir -p "$GAME"
cp "$BIN"/../data/*.DAT "$GAME/"
# "Ü" (byte 154) practice, MAX at LEICHT with 600 points, task 11 played before.
printf '\232 MAX    3  600      ' > "$GAME/SOLO.DAT"
{ i=1; while [ $i -le 15 ]; do if [ $i = 11 ]; then printf '  300 1'; else printf '    0 0'; fi; i=$((i + 1)); done; } \
    > "$GAME/SOLO1.DAT"

e2e_start "sh -c 'cd $GAME && $BIN/kwelmo4; echo EXIT=\$?; sleep 60'"
e2e_wait "BITTE WÄHLEN SIE !"
e2e_keys Down Down Down Down Down Down Down Down Down Down Enter
whos_who_one_right_answer
score=100
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE !"
total=$((600 + score))
e2e_screen | sed -n 9p | grep -q " $total " || fail "the menu does not show the total $total"
[ "$(wc -c < "$GAME/SOLO.DAT")" -eq 21 ] || fail "SOLO.DAT is not 21 bytes"
[ "$(tail -c 3 "$GAME/SOLO.DAT")" = " 11" ] || fail "the task number is '$(tail -c 3 "$GAME/SOLO.DAT")'"
[ "$(head -c 18 "$GAME/SOLO.DAT" | tail -c 9)" = " 3 $(printf '%-6s' " $total")" ] ||
    fail "SOLO.DAT is '$(cat "$GAME/SOLO.DAT")'"
[ "$(dd if="$GAME/SOLO1.DAT" bs=1 skip=70 count=7 2>/dev/null)" = "$(printf '%-5s 1' " $score")" ] ||
    fail "task 11 of SOLO1.DAT is '$(dd if="$GAME/SOLO1.DAT" bs=1 skip=70 count=7 2>/dev/null)'"
echo ok
