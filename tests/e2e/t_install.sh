#!/bin/sh
# make install into a temporary DESTDIR: the installed launcher starts the
# installed programs on the installed data in a game directory of its own,
# the manual page renders without a warning, and the uninstall leaves
# nothing behind.
BIN="$1"
. "$(dirname "$0")/lib.sh"

BUILD=$(cd "$BIN/.." && pwd)
PREFIX=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$BUILD/CMakeCache.txt")
DEST="$E2E_DIR/dest"
ROOT="$DEST$PREFIX"
mkdir -p "$DEST"

# The lists of a real install in the build directory stay as they were.
for f in install_manifest.txt install_created_dirs.txt; do
    [ -e "$BUILD/$f" ] && cp "$BUILD/$f" "$E2E_DIR/$f.saved"
done
restore_lists() {
    for f in install_manifest.txt install_created_dirs.txt; do
        if [ -e "$E2E_DIR/$f.saved" ]; then cp "$E2E_DIR/$f.saved" "$BUILD/$f"; else rm -f "$BUILD/$f"; fi
    done
}
trap 'restore_lists; e2e_cleanup' EXIT

DESTDIR="$DEST" cmake --install "$BUILD" >"$E2E_DIR/install.log" 2>&1 || fail "install failed: $(cat "$E2E_DIR/install.log")"
[ -x "$ROOT/games/zorbenta" ] || fail "no launcher in $PREFIX/games"
[ -x "$ROOT/lib/games/zorbenta/kwelmo1" ] || fail "no kwelmo1 in $PREFIX/lib/games/zorbenta"
for p in kwelmo2 kwelmo3 kwelmo4 kwelmo5; do
    if [ -x "$BIN/$p" ]; then [ -x "$ROOT/lib/games/zorbenta/$p" ] || fail "$p was built but not installed"; fi
done
for f in "$BIN"/../data/*.DAT; do
    cmp -s "$f" "$ROOT/share/games/zorbenta/$(basename "$f")" || fail "$(basename "$f") is not installed"
done
[ -f "$ROOT/share/man/man6/zorbenta.6" ] || fail "no manual page"

# The manual page: no warning from the formatter, every section, the paths
# of this install.
MANROFFOPT=-ww MANWIDTH=80 LANG=C.UTF-8 man -l "$ROOT/share/man/man6/zorbenta.6" \
    >"$E2E_DIR/man.txt" 2>"$E2E_DIR/man.err" || fail "man -l failed: $(cat "$E2E_DIR/man.err")"
[ ! -s "$E2E_DIR/man.err" ] || fail "the manual page has warnings: $(cat "$E2E_DIR/man.err")"
for heading in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN BEDIENUNG DATEIEN UMGEBUNG RÜCKGABEWERT "EIGENE FRAGEN"; do
    grep -q "^$heading" "$E2E_DIR/man.txt" || fail "the manual page lacks the section $heading"
done
for text in "$PREFIX/lib/games/zorbenta/" "$PREFIX/share/games/zorbenta/" XDG_DATA_HOME QUIZNEU.DAT HIGHSCH.DAT; do
    grep -qF "$text" "$E2E_DIR/man.txt" || fail "the manual page does not mention $text"
done

# A file only the installed data has shows where the launcher copies from.
printf 'nur installiert' > "$ROOT/share/games/zorbenta/PROBE.DAT"
XDG="$E2E_DIR/xdg"
e2e_start "sh -c 'cd $E2E_DIR && XDG_DATA_HOME=$XDG $ROOT/games/zorbenta; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
game=$(pgrep -P "$(tmux -L "$E2E_SOCK" display-message -p '#{pane_pid}')")
[ "$(readlink "/proc/$game/exe")" = "$ROOT/lib/games/zorbenta/kwelmo1" ] ||
    fail "the game runs $(readlink "/proc/$game/exe"), not the installed kwelmo1"
GAME="$XDG/zorbenta"
for f in "$ROOT"/share/games/zorbenta/*.DAT; do
    cmp -s "$f" "$GAME/$(basename "$f")" || fail "$(basename "$f") was not copied from the installed data"
done
e2e_keys Enter
e2e_wait "BITTE WÄHLEN SIE:"
e2e_keys Up Enter
e2e_wait "EXIT=0"
tmux -L "$E2E_SOCK" kill-server
rm "$ROOT/share/games/zorbenta/PROBE.DAT"

DESTDIR="$DEST" cmake --build "$BUILD" --target uninstall >"$E2E_DIR/uninstall.log" 2>&1 ||
    fail "uninstall failed: $(cat "$E2E_DIR/uninstall.log")"
left=$(find "$DEST" -mindepth 1)
[ -z "$left" ] || fail "the uninstall left: $left"
[ -f "$GAME/QUIZ.DAT" ] || fail "the uninstall touched the game directory"
echo ok
