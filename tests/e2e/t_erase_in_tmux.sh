#!/bin/sh
# What the renderer sends (erasing blank runs in their background, changing
# only the colour attributes that differ) looks in tmux exactly like the same
# screens written cell by cell with full colours: the title, the main menu
# after a Down, the rally's first question and a name field with a letter.
BIN="$1"
. "$(dirname "$0")/lib.sh"
REPLAY="$BIN/../bench/zb_render_replay"

for key in 0 2 3 6; do
    e2e_seen "ours$key" "$REPLAY ours $key" | "$REPLAY" cells > "$E2E_DIR/ours"
    e2e_seen "plain$key" "$REPLAY plain $key" | "$REPLAY" cells > "$E2E_DIR/plain"
    [ "$(wc -l < "$E2E_DIR/plain")" -eq 2000 ] || fail "the cell-by-cell picture at key $key is not 2000 cells"
    if ! cmp -s "$E2E_DIR/plain" "$E2E_DIR/ours"; then
        diff "$E2E_DIR/plain" "$E2E_DIR/ours" | head -20 >&2
        fail "the screen at key $key looks different when drawn by the renderer"
    fi
done
echo ok
