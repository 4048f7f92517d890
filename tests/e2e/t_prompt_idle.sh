#!/bin/sh
# A program waiting at a prompt sleeps: over a few seconds at the title, the
# main menu and a name field it is not woken once (no context switch, no
# CPU time), and a key then reaches it at once.
BIN="$1"
. "$(dirname "$0")/lib.sh"

# idle_check <where>: two seconds of the program's own wakeups and CPU ticks.
idle_check() {
    before_sw=$(awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$pid/status")
    before_cpu=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 2
    after_sw=$(awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$pid/status")
    after_cpu=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    [ "$after_sw" -eq "$before_sw" ] || fail "woken $((after_sw - before_sw)) times in 2 s at $1"
    [ "$after_cpu" -eq "$before_cpu" ] || fail "used $((after_cpu - before_cpu)) CPU ticks in 2 s at $1"
}

mkdir -p "$E2E_DIR/game"
e2e_start "sh -c 'cd $E2E_DIR/game && $BIN/kwelmo1; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
pid=$(e2e_pid kwelmo1) || fail "kwelmo1 not found"
sleep 0.2
idle_check "the title"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:" 1
sleep 0.2
idle_check "the main menu"
e2e_keys Down Down Down Enter
e2e_wait "NAME DES SPIELERS" 1
sleep 0.2
idle_check "the name field"
e2e_keys m
e2e_wait "m      " 1
echo ok
