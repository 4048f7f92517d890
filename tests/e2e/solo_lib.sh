# Helpers for the end-to-end tests of solo play.

# solo_play_quiz <answer key>: answers the ten questions of the quiz with
# the key, then leaves the result line; sets $quiz to the points it shows.
solo_play_quiz() {
    q=1
    while [ $q -le 10 ]; do
        e2e_wait "FRAGE   $(printf '%2d' $q)"
        e2e_wait "IHRE ANTWORT BITTE"
        e2e_keys "$1"
        e2e_wait "DIE ANTWORT IST"
        e2e_keys Enter
        q=$((q + 1))
    done
    e2e_wait "PUNKTE ERZIELT."
    quiz=$(e2e_screen | sed -n 's/.*GRATULIERE, SIE HABEN *\([0-9]*\) *PUNKTE ERZIELT.*/\1/p')
    [ -n "$quiz" ] || fail "no quiz result line"
    e2e_keys Enter
}
