#!/bin/sh
# The real start program's own start in a game directory that a killed save
# left behind: the save whose commit record is whole is finished, the copies
# of killed writes are removed, the copy of a program still running and the
# player's own dot files stay. Then a solo set-up saves its two files as one
# set and leaves no copy behind.
BIN="$1"
. "$(dirname "$0")/lib.sh"

GAME="$E2E_DIR/game"
mkdir -p "$GAME"
sh -c 'exit 0' &
wait $! || true
GONE=$!
sleep 60 &
RUNNING=$!
trap 'kill $RUNNING 2>/dev/null; e2e_cleanup' EXIT

printf '%021d' 0 | tr 0 o > "$GAME/SOLO.DAT"
printf '%021d' 0 | tr 0 n > "$GAME/.zbtmp-$GONE-set-SOLO.DAT"
printf 'zorbenta file set\n.zbtmp-%s-set-SOLO.DAT\tSOLO.DAT\nend\n' "$GONE" > "$GAME/.zbtmp-$GONE-commit"
echo half > "$GAME/.zbtmp-$GONE-new-QUIZ.DAT"
echo theirs > "$GAME/.zbtmp-$RUNNING-new-QUIZ.DAT"
echo mine > "$GAME/.notes.tmp"
echo mine > "$GAME/.QUIZ.DAT.tmp"

e2e_start "sh -c 'cd $GAME && $BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
[ "$(cat "$GAME/SOLO.DAT")" = "nnnnnnnnnnnnnnnnnnnnn" ] || fail "the interrupted save was not finished: $(cat "$GAME/SOLO.DAT")"
[ ! -e "$GAME/.zbtmp-$GONE-commit" ] || fail "the commit record is still there"
[ ! -e "$GAME/.zbtmp-$GONE-new-QUIZ.DAT" ] || fail "the copy of a killed write is still there"
[ -e "$GAME/.zbtmp-$RUNNING-new-QUIZ.DAT" ] || fail "the copy of a running program was removed"
[ "$(cat "$GAME/.notes.tmp")" = mine ] || fail "the player's .notes.tmp was removed"
[ "$(cat "$GAME/.QUIZ.DAT.tmp")" = mine ] || fail "the player's .QUIZ.DAT.tmp was removed"

# Solo set-up: both files new, no copy left. No solo program is installed
# here, so the hand-over ends with a message after the files are saved.
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Down Down Down Enter
e2e_wait "NAME DES SPIELERS"
e2e_keys m a x Enter Down Enter Enter
deadline=$(( $(date +%s) + 10 ))
while [ ! -s "$GAME/SOLO1.DAT" ] && [ "$(date +%s)" -le "$deadline" ]; do sleep 0.05; done
sleep 0.2
[ "$(head -c 12 "$GAME/SOLO.DAT")" = "S MAX     2 " ] || fail "SOLO.DAT: $(cat "$GAME/SOLO.DAT")"
[ "$(wc -c < "$GAME/SOLO1.DAT")" -eq 105 ] || fail "SOLO1.DAT is not fifteen records"
left=$(ls -A "$GAME" | grep -c '^\.zbtmp-' || true)
[ "$left" -eq 1 ] || fail "copies left behind: $(ls -A "$GAME")"
echo ok
