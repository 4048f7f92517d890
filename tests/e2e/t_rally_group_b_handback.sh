#!/bin/sh
# kwelmo3 started on a hand-made rally state (player 2 on turn, test 10,
# Who's who), installed beside a stand-in kwelmo2: one right value is given,
# ENDE scores its 100 points, they are added to player 2's points, every number of
# VELIXE.DAT and SPIELER.DAT comes back as plain number text and nothing
# else changes, and the stand-in is started in the game directory.
BIN="$1"
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/group_b_lib.sh"

mkdir -p "$E2E_DIR/install" "$E2E_DIR/game"
cp "$BIN/kwelmo3" "$E2E_DIR/install/kwelmo3"
cat > "$E2E_DIR/install/kwelmo2" <<STUB
#!/bin/sh
pwd > "$E2E_DIR/started"
echo "RALLYE GESTARTET"
sleep 60
STUB
chmod +x "$E2E_DIR/install/kwelmo2"
G="$E2E_DIR/game"
for f in DATEN.DAT WHO.DAT WHOSWHO.DAT; do cp "$BIN/../data/$f" "$G/"; done

velixe() { printf '%-3s%-3s%-3s%-3s%-2s%-3s%-4s%-4s%-4s%-2s%-2s' "$@"; }
player() { printf '%-7s%-3s%-7s%-3s%-2s%-2s%-4s%-4s%-4s%-2s%-7s' "$@"; }
velixe 2 1 1 1 2 10 3 2 0 0 1 > "$G/VELIXE.DAT"
{
    player ANNA 1 2000 30 2 2 100 3 3 0 150
    player BERND 3 1500 25 2 1 50 2 4 0 0
    for i in 3 4 5 6; do player "COMPU $i" 2 1800 40 3 3 75 0 0 0 0; done
} > "$G/SPIELER.DAT"
printf ' WHO'"'"' S WHO      10 ' > "$G/SONDER.DAT"
sonder_before=$(cat "$G/SONDER.DAT")

e2e_start "sh -c 'cd $G && $E2E_DIR/install/kwelmo3'"
whos_who_one_right_answer
e2e_keys Enter
e2e_wait "RALLYE GESTARTET"
[ "$(cat "$E2E_DIR/started")" = "$G" ] || fail "kwelmo2 started in $(cat "$E2E_DIR/started")"

[ "$(cat "$G/VELIXE.DAT")" = "$(velixe ' 2' ' 1' ' 1' ' 1' ' 2' ' 10' ' 3' ' 2' ' 0' ' 0' ' 1')" ] ||
    fail "VELIXE.DAT is '$(cat "$G/VELIXE.DAT")'"
expected=$(
    player ANNA ' 1' ' 2000' ' 30' ' 2' ' 2' ' 100' ' 3' ' 3' ' 0' ' 150'
    player BERND ' 3' ' 1600' ' 25' ' 2' ' 1' ' 50' ' 2' ' 4' ' 0' ' 0'
    for i in 3 4 5 6; do player "COMPU $i" ' 2' ' 1800' ' 40' ' 3' ' 3' ' 75' ' 0' ' 0' ' 0' ' 0'; done
)
[ "$(cat "$G/SPIELER.DAT")" = "$expected" ] || fail "SPIELER.DAT is '$(cat "$G/SPIELER.DAT")'"
[ "$(wc -c < "$G/SPIELER.DAT")" -eq 270 ] || fail "SPIELER.DAT is not six records long"
[ "$(cat "$G/SONDER.DAT")" = "$sonder_before" ] || fail "SONDER.DAT was changed"
echo ok
