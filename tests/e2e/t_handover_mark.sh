#!/bin/sh
# The mark a program leaves for the one it hands over to is not taken from
# anywhere else: with a mark inherited from the user's environment (a stale
# "1", the id of the parent shell) the start program starts as usual, on a
# screen of its own, and gives the shell's screen back untouched at the end.
BIN="$1"
. "$(dirname "$0")/lib.sh"

n=0
for mark in 1 '$$'; do
    n=$((n + 1))
    E2E_SOCK="${E2E_SOCK%-mark*}-mark$n"
    e2e_start "sh -c 'echo SHELL-SCREEN-$n; ZORBENTA_HANDOVER=$mark $BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
    e2e_wait "Z O R B E N T A"
    [ "$(e2e_alternate_on)" = 1 ] || fail "with the mark $mark the game drew on the shell's screen"
    e2e_keys Enter
    e2e_wait "BITTE WÄHLEN SIE:"
    e2e_keys Up Enter
    e2e_wait "EXIT=0"
    e2e_screen | grep -q "SHELL-SCREEN-$n" || fail "with the mark $mark the shell's screen was wiped"
    tmux -L "$E2E_SOCK" kill-server
done
echo ok
