#!/bin/sh
# The launcher's command line, and where it plays: never without a usable
# HOME, never in a relative XDG_DATA_HOME, never without its data folder.
BIN="$1"
. "$(dirname "$0")/lib.sh"

VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BIN/../CMakeCache.txt")
mkdir -p "$E2E_DIR/cwd" "$E2E_DIR/home"

# run <status> <stdout text or -> <stderr text or -> [env assignments --] args...:
# runs the launcher without a terminal in $E2E_DIR/cwd; "-" wants the stream empty.
run() {
    want_status=$1 want_out=$2 want_err=$3
    shift 3
    set +e
    (cd "$E2E_DIR/cwd" && env "$@" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
    status=$?
    set -e
    label="$*"
    [ "$status" = "$want_status" ] || fail "$label: status $status, not $want_status ($(cat "$E2E_DIR/err"))"
    for stream in out err; do
        eval "want=\$want_$stream"
        if [ "$want" = - ]; then
            [ ! -s "$E2E_DIR/$stream" ] || fail "$label: std$stream not empty: $(cat "$E2E_DIR/$stream")"
        else
            grep -qF -- "$want" "$E2E_DIR/$stream" || fail "$label: std$stream lacks \"$want\": $(cat "$E2E_DIR/$stream")"
        fi
    done
}

L="$BIN/zorbenta"
# The command line.
run 0 "Aufruf: zorbenta" - "$L" --help
run 0 "Aufruf: zorbenta" - "$L" -h
run 0 "zorbenta $VERSION" - "$L" --version
[ "$(cat "$E2E_DIR/out")" = "zorbenta $VERSION" ] || fail "--version prints more than the version"
run 2 - "Aufruf: zorbenta" "$L" --farbe
grep -qF -- "--farbe" "$E2E_DIR/err" || fail "the unknown option is not named"
run 2 - "Aufruf: zorbenta" "$L" -x
run 2 - "Aufruf: zorbenta" "$L" eins zwei

# No usable HOME and no directory given: a message, and nothing created here.
run 1 - "HOME" -u HOME -u XDG_DATA_HOME "$L"
run 1 - "HOME" -u XDG_DATA_HOME HOME= "$L"
run 1 - "HOME" -u XDG_DATA_HOME HOME=home "$L"
run 1 - "HOME" HOME=home XDG_DATA_HOME=daten "$L"
[ -z "$(ls -A "$E2E_DIR/cwd")" ] || fail "the launcher created files in the current directory: $(ls -A "$E2E_DIR/cwd")"

# No data folder beside the launcher: a message, and no game directory.
mkdir -p "$E2E_DIR/bare/bin"
cp "$L" "$E2E_DIR/bare/bin/"
run 1 - "mitgelieferten Dateien" "$E2E_DIR/bare/bin/zorbenta" "$E2E_DIR/game"
[ ! -e "$E2E_DIR/game" ] || fail "a game directory was made without data"

# A relative XDG_DATA_HOME is ignored: the game fills HOME's data directory.
e2e_start "sh -c 'cd $E2E_DIR/cwd && HOME=$E2E_DIR/home XDG_DATA_HOME=daten $L; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
GAME="$E2E_DIR/home/.local/share/zorbenta"
for f in "$BIN"/../data/*.DAT; do
    cmp -s "$f" "$GAME/$(basename "$f")" || fail "$(basename "$f") was not copied into $GAME"
done
[ ! -e "$E2E_DIR/cwd/daten" ] || fail "the relative XDG_DATA_HOME was used"
[ "$(stat -c %a "$GAME")" = 700 ] || fail "the new game directory is not private: $(stat -c %a "$GAME")"
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Up Enter
e2e_wait "EXIT=0"
echo ok
