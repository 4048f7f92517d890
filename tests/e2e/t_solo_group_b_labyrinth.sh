#!/bin/sh
# Labyrinth in the real kwelmo5 (task 10, SCHWER) on a hand-made SOLO.DAT,
# beside a stand-in kwelmo4. While it waits for the first key it uses next
# to no processor time. Then the player walks right and down by turns and
# answers every prompt, until the test ends (goal, trap door or points used
# up); the points of the result screen become task 10's points in SOLO1.DAT
# and are added to the total in SOLO.DAT, and the stand-in starts.
BIN="$1"
. "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo5" "$E2E_DIR/install/kwelmo5"
cat > "$E2E_DIR/install/kwelmo4" <<STUB
#!/bin/sh
printf "\r\nSOLO GESTARTET\r\n"
sleep 60
STUB
chmod +x "$E2E_DIR/install/kwelmo4"
cp "$BIN/../data/DATEN.DAT" "$E2E_DIR/game/"
# mode, name, difficulty 1, total 500, task 10
printf 'S MAX     1  500  10 ' > "$E2E_DIR/game/SOLO.DAT"
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do printf '0    0 '; done > "$E2E_DIR/game/SOLO1.DAT"

e2e_start "sh -c 'cd $E2E_DIR/game && $E2E_DIR/install/kwelmo5'"
e2e_wait "L A B Y R I N T H"
e2e_wait " DYNAMIT:  1"

# Processor ticks (1/100 s) over two idle seconds: a poll loop that spun
# would take about 200 of them.
pid=$(e2e_pid kwelmo5)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 2
used=$(($(ticks) - before))
[ "$used" -lt 100 ] || fail "waiting for a key took $used ticks of 200"

score=""
key=Right
i=0
while [ $i -lt 150 ]; do
    screen=$(e2e_screen)
    case "$screen" in
        *"SOLO GESTARTET"*) break ;;
        *GRATULIERE*)
            score=$(echo "$screen" | sed -n 's/.*GRATULIERE, SIE HABEN  *\(-*[0-9]*\)  PUNKTE ERZIELT.*/\1/p')
            e2e_keys Enter
            break
            ;;
        *"BITTE TASTE"* | *"FALLTÜR"*) e2e_keys Space ;;
        *)
            e2e_keys "$key"
            if [ "$key" = Right ]; then key=Down; else key=Right; fi
            ;;
    esac
    sleep 0.3
    i=$((i + 1))
done
e2e_wait "SOLO GESTARTET"

points=$(dd if="$E2E_DIR/game/SOLO1.DAT" bs=1 skip=63 count=5 2>/dev/null | tr -d ' ')
done_flag=$(dd if="$E2E_DIR/game/SOLO1.DAT" bs=1 skip=68 count=2 2>/dev/null)
total=$(dd if="$E2E_DIR/game/SOLO.DAT" bs=1 skip=12 count=6 2>/dev/null | tr -d ' ')
[ -n "$points" ] || fail "task 10 has no points: '$(cat "$E2E_DIR/game/SOLO1.DAT")'"
[ -z "$score" ] || [ "$score" = "$points" ] || fail "the result showed $score, task 10 holds $points"
[ "$total" = $((500 + points)) ] || fail "the total is $total after $points points"
[ "$done_flag" = " 0" ] || fail "the done flag of task 10 is '$done_flag'"
[ "$points" -ge -100 ] && [ "$points" -le 2000 ] || fail "$points points cannot come out of Labyrinth"
[ "$(wc -c < "$E2E_DIR/game/SOLO.DAT")" -eq 21 ] || fail "SOLO.DAT is no longer 21 bytes"
[ "$(tail -c 3 "$E2E_DIR/game/SOLO.DAT")" = "10 " ] || fail "the task number changed: '$(cat "$E2E_DIR/game/SOLO.DAT")'"
echo ok
