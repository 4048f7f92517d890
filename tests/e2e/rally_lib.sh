# Helpers for the rally's end-to-end tests: a game directory with a quiz of
# our own (every answer A) and hand-made state files.

# rally_game_dir <dir>: the delivered data files, then a QUIZ.DAT of 60
# questions "FRAGE n" with the options from line 2 on, answer A, and a
# DATEN.DAT that counts them.
rally_game_dir() {
    mkdir -p "$1"
    cp "$BIN"/../data/*.DAT "$1"/
    : > "$1/QUIZ.DAT"
    i=1
    while [ $i -le 60 ]; do
        printf 'NA%-40s%-40s%-40s%-40s%-40s%-200s' "FRAGE $i" "(A) RICHTIG" "(B) FALSCH" "(C) FALSCH" "(D) FALSCH" "" >> "$1/QUIZ.DAT"
        i=$((i + 1))
    done
    printf '%-5s%-5s%-5s%-5s' "   60" "  457" "   34" "  160" > "$1/DATEN.DAT"
}

# rally_player <name> <difficulty> <points> <position> <section> <tests_done> <place> <total>
rally_player() {
    printf '%-7s%-3s%-7s%-3s%-2s%-2s%-4s%-4s%-4s%-2s%-7s' "$1" "$(plain "$2")" "$(plain "$3")" "$(plain "$4")" \
        "$(plain "$5")" "$(plain "$6")" " 100" " 0" " 0" "$(plain "$7")" "$(plain "$8")"
}

# plain <n>: plain number text, a space before a number that is not negative.
plain() { if [ "$1" -lt 0 ]; then printf '%s' "$1"; else printf ' %s' "$1"; fi; }

# rally_play_until <text>: plays the person's turns (a bet of 2, answer A)
# and presses a key after every answer, finish and notice until the text is
# on the screen.
rally_play_until() {
    deadline=$(( $(date +%s) + 60 ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        screen=$(e2e_screen)
        if printf '%s' "$screen" | grep -qF -- "$1"; then return 0; fi
        if printf '%s' "$screen" | grep -qF "IHRE ANTWORT BITTE"; then
            sleep 0.2; e2e_keys a; sleep 0.3
        elif printf '%s' "$screen" | grep -qF "FRAGE" && ! printf '%s' "$screen" | grep -qF "(A) RICHTIG"; then
            sleep 0.2; e2e_keys Right Enter; sleep 0.3
        elif printf '%s' "$screen" | grep -qF -e "BITTE TASTE" -e "DIE ANTWORT IST"; then
            sleep 0.2; e2e_keys Enter; sleep 0.3
        else
            sleep 0.1
        fi
    done
    fail "timed out playing until: $1"
}
