#!/bin/sh
# The launcher killed at random moments while it fills a game directory:
# every file there is absent or a complete copy, and the next start
# completes the directory and removes what the killed one left.
BIN="$1"
. "$(dirname "$0")/lib.sh"

# A launcher of its own with large delivered files beside it, so that the
# kills fall inside the copies.
mkdir -p "$E2E_DIR/inst/bin" "$E2E_DIR/inst/data"
cp "$BIN/zorbenta" "$E2E_DIR/inst/bin/"
for f in QUIZ FIX WHO DATEN; do
    head -c 8000000 /dev/urandom > "$E2E_DIR/inst/data/$f.DAT"
done
L="$E2E_DIR/inst/bin/zorbenta"
GAME="$E2E_DIR/game"

check_whole() {
    for f in "$GAME"/*.DAT; do
        [ -e "$f" ] || continue
        cmp -s "$f" "$E2E_DIR/inst/data/$(basename "$f")" || fail "$1: $(basename "$f") is damaged ($(wc -c < "$f") bytes)"
    done
}

kills=0 partial=0
i=0
while [ $i -lt 40 ]; do
    rm -rf "$GAME"
    "$L" "$GAME" </dev/null >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf "0.%03d" $(( (i * 7) % 40 )))"
    kill -9 "$pid" 2>/dev/null && kills=$((kills + 1))
    wait "$pid" 2>/dev/null || true
    check_whole "after kill $i"
    n=$(ls "$GAME" 2>/dev/null | grep -c '\.DAT$' || true)
    [ "$n" -lt 4 ] && partial=$((partial + 1))
    # The next start (it ends at kwelmo1, which is not here) completes it.
    "$L" "$GAME" </dev/null >/dev/null 2>&1 || true
    check_whole "after the start following kill $i"
    [ "$(ls "$GAME" | grep -c '\.DAT$')" = 4 ] || fail "the start after kill $i did not complete the directory: $(ls -A "$GAME")"
    left=$(ls -A "$GAME" | grep -v -x -e QUIZ.DAT -e FIX.DAT -e WHO.DAT -e DATEN.DAT || true)
    [ -z "$left" ] || fail "left over after kill $i: $left"
    i=$((i + 1))
done
# The kills must have hit copies in progress, or the test shows nothing.
[ "$partial" -ge 5 ] || fail "only $partial of $kills kills fell inside the copy"
echo "ok: $kills kills, $partial inside the copy"
