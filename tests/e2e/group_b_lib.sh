# Helpers for the end-to-end tests of the group-B programs.

# whos_who_one_right_answer: on Who's who at LEICHT, gives person 1 the
# value of the first column that the delivered persons file names for him,
# then chooses ENDE; the result is 100 points (one right answer, no bonus).
whos_who_one_right_answer() {
    e2e_wait " WHO'S WHO"
    name=$(e2e_screen | sed -n 4p | sed 's/^ *│ //; s/ *│ *$//')
    value=$(grep -v '^#' "$(dirname "$0")/../../data/who.txt" | grep "^$name|" | cut -d'|' -f2)
    [ -n "$value" ] || fail "person 1 '$name' is not in who.txt"
    item=0
    for row in 15 16 17 18 19 20 21 22; do
        if e2e_screen | sed -n "${row}p" | grep -qF "│ $value "; then item=$((row - 14)); break; fi
    done
    [ "$item" -gt 0 ] || fail "the value '$value' of $name is not in the value table"
    e2e_keys Enter Enter
    i=1
    while [ $i -lt $item ]; do e2e_keys Down; i=$((i + 1)); done
    e2e_keys Enter Enter Down Down Enter
    e2e_wait "GRATULIERE, SIE HABEN  100 PUNKTE ERREICHT."
}
