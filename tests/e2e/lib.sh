# Shared helpers of the end-to-end tests: one private tmux server per test,
# a pane of exactly 80 x 25, screen polled against a deadline.
set -eu

E2E_SOCK="zb-e2e-$$-$(date +%s%N)"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zorbenta-e2e-XXXXXX")

e2e_cleanup() {
    tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_start <command>: runs the command in a fresh 80 x 25 pane in $E2E_DIR.
e2e_start() {
    tmux -L "$E2E_SOCK" -f /dev/null new-session -d -x 80 -y 25 -c "$E2E_DIR" \
        "env TERM=screen LANG=C.UTF-8 $1"
    tmux -L "$E2E_SOCK" set-option -g status off >/dev/null
    tmux -L "$E2E_SOCK" resize-window -x 80 -y 25 >/dev/null 2>&1 || true
}

e2e_screen() { tmux -L "$E2E_SOCK" capture-pane -p -N 2>/dev/null; }
e2e_screen_colours() { tmux -L "$E2E_SOCK" capture-pane -p -e -N 2>/dev/null; }

# e2e_wait <fixed text> [seconds]: until the text is on the screen.
e2e_wait() {
    deadline=$(( $(date +%s) + ${2:-10} ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        if e2e_screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.05
    done
    echo "FAIL: timed out waiting for: $1" >&2
    e2e_screen >&2
    exit 1
}

# e2e_wait_colours <extended grep pattern> [seconds]: the same on the
# screen with its colour sequences.
e2e_wait_colours() {
    deadline=$(( $(date +%s) + ${2:-10} ))
    while [ "$(date +%s)" -le "$deadline" ]; do
        if e2e_screen_colours | grep -qE -- "$1"; then return 0; fi
        sleep 0.05
    done
    echo "FAIL: timed out waiting for pattern: $1" >&2
    e2e_screen_colours | cat -v >&2
    exit 1
}

e2e_keys() { tmux -L "$E2E_SOCK" send-keys "$@"; }

e2e_alternate_on() { tmux -L "$E2E_SOCK" display-message -p '#{alternate_on}'; }

fail() { echo "FAIL: $*" >&2; e2e_screen >&2; exit 1; }

# e2e_solo_setup: from the title of kwelmo1 through the solo set-up of the
# player MAX to the hand-over to kwelmo4.
e2e_solo_setup() {
    e2e_wait "Z O R B E N T A"
    e2e_keys Enter
    e2e_wait "BITTE WÄHLEN SIE:"
    e2e_keys Down Down Down Enter
    e2e_wait "NAME DES SPIELERS"
    e2e_keys m a x Enter Enter
    e2e_wait "EINGABE OKAY?"
    e2e_keys Enter
}
