#!/bin/sh
# Mosquito in kwelmo5 at MITTEL, played with real keys: a jump and a spray
# each take one from their counters, steps earn 30 points each until the
# swarm catches the player (the mosquito then blinks on him) or 2000 are
# reached; at the result only Enter hands back, and the stand-in kwelmo4 is
# started on a SOLO.DAT and SOLO1.DAT that hold the result.
BIN="$1"
. "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo5" "$E2E_DIR/install/kwelmo5"
cat > "$E2E_DIR/install/kwelmo4" <<STUB
#!/bin/sh
clear
echo "SOLO GESTARTET"
sleep 60
STUB
chmod +x "$E2E_DIR/install/kwelmo4"
cp "$BIN/../data/DATEN.DAT" "$E2E_DIR/game/"
# "Ü" practice, ANNA at MITTEL with 100 points, task 12.
printf '\232 ANNA    2  100   12' > "$E2E_DIR/game/SOLO.DAT"
: > "$E2E_DIR/game/SOLO1.DAT"
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do printf '0    0 ' >> "$E2E_DIR/game/SOLO1.DAT"; done

status() { e2e_screen | sed -n 22p; }

e2e_start "sh -c 'cd $E2E_DIR/game && $E2E_DIR/install/kwelmo5'"
e2e_wait "SONDERPRÜFUNG   M O S Q U I T O"
e2e_wait "│PUNKTZAHL:    0│  │SPRAY: 2│ │JUMP:  2│"
[ "$(e2e_screen | sed -n 3,18p | grep -o M | wc -l)" -le 12 ] || fail "more than 12 mosquitoes"
e2e_screen | sed -n 3,18p | grep -q "☺" || fail "no player on the field"
e2e_keys Space
e2e_wait "│SPRAY: 2│ │JUMP:  1│"
e2e_keys Enter
e2e_wait "│SPRAY: 1│ │JUMP:  1│"

# Steps to and fro until the result; a step refused at the field's edge
# earns nothing, so the points are read from the screen.
points=0
n=0
while ! e2e_screen | grep -qF "GRATULIERE"; do
    n=$((n + 1))
    [ $n -le 400 ] || fail "no result after 400 keys"
    if [ $((n % 2)) = 0 ]; then e2e_keys Left; else e2e_keys Right; fi
    sleep 0.05
done
line=$(e2e_screen | sed -n 22p)
score=$(printf '%s' "$line" | sed -n 's/.*GRATULIERE, SIE HABEN *\([0-9]*\) PUNKTE ERREICHT\.    WEITER MIT  - RETURN - .*/\1/p')
[ -n "$score" ] || fail "the result line reads '$line'"
[ $((score % 30)) = 0 ] || fail "a score of $score is not a number of steps at 30 points"
if [ "$score" -lt 2000 ]; then
    e2e_screen_colours | sed -n 3,18p | grep -q "$(printf '\033')\[5m[^M]*M" || fail "no blinking mosquito on the caught player"
fi

# Only Enter leaves the result.
e2e_keys x Space Down
sleep 0.5
e2e_screen | grep -qF "GRATULIERE, SIE HABEN" || fail "a key other than Enter left the result"
e2e_keys Enter
e2e_wait "SOLO GESTARTET"
total=$((100 + score))
[ "$(cat "$E2E_DIR/game/SOLO.DAT")" = "$(printf '\232 ANNA    2 %-6s 12' " $total")" ] ||
    fail "SOLO.DAT is '$(cat -v "$E2E_DIR/game/SOLO.DAT")'"
[ "$(dd if="$E2E_DIR/game/SOLO1.DAT" bs=7 skip=11 count=1 2>/dev/null)" = "$(printf '%-5s 0' " $score")" ] ||
    fail "task 12 in SOLO1.DAT is '$(dd if="$E2E_DIR/game/SOLO1.DAT" bs=7 skip=11 count=1 2>/dev/null)'"
echo ok
