#!/bin/sh
# make install into a temporary DESTDIR: the installed launcher starts the
# installed programs on the installed data in a game directory of its own,
# the manual page renders without a warning, and the uninstall leaves
# nothing behind. Then a second DESTDIR with directories of its own, and
# another prefix whose tree is moved before it plays.
BIN="$1"
. "$(dirname "$0")/lib.sh"

BUILD=$(cd "$BIN/.." && pwd)
PREFIX=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$BUILD/CMakeCache.txt")
DEST="$E2E_DIR/dest"
ROOT="$DEST$PREFIX"
mkdir -p "$DEST"

# The lists of a real install in the build directory stay as they were.
LISTS="install_manifest.txt install_created_dirs.txt install_destdir.txt"
for f in $LISTS; do
    [ -e "$BUILD/$f" ] && cp "$BUILD/$f" "$E2E_DIR/$f.saved"
done
restore_lists() {
    for f in $LISTS; do
        if [ -e "$E2E_DIR/$f.saved" ]; then cp "$E2E_DIR/$f.saved" "$BUILD/$f"; else rm -f "$BUILD/$f"; fi
    done
}
trap 'restore_lists; e2e_cleanup' EXIT

# sudo make install into a build directory of a user's: the lists the
# install writes there stay the user's, or the user's next install fails.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    owner=$(stat -c %u:%g "$BUILD")
    trap 'chown "$owner" "$BUILD"; restore_lists; e2e_cleanup' EXIT
    chown nobody "$BUILD"
    for f in $LISTS; do rm -f "$BUILD/$f"; done
    DESTDIR="$E2E_DIR/dest-root" cmake --install "$BUILD" >"$E2E_DIR/install0.log" 2>&1 ||
        fail "install failed: $(cat "$E2E_DIR/install0.log")"
    DESTDIR="$E2E_DIR/dest-root" cmake --build "$BUILD" --target uninstall >"$E2E_DIR/uninstall0.log" 2>&1 ||
        fail "uninstall failed: $(cat "$E2E_DIR/uninstall0.log")"
    chown "$owner" "$BUILD"
    for f in $LISTS; do
        [ "$(stat -c %U "$BUILD/$f")" = nobody ] || fail "a root install left $f to $(stat -c %U "$BUILD/$f"), not to the build directory's owner"
    done
fi

# Under a strict umask (root's on a hardened system) the game must still be
# there for every user of the machine.
(umask 077 && DESTDIR="$DEST" cmake --install "$BUILD" >"$E2E_DIR/install.log" 2>&1) ||
    fail "install failed: $(cat "$E2E_DIR/install.log")"
closed=$(find "$DEST" -mindepth 1 \( -type d ! -perm -o=rx \) -o \( -type f ! -perm -o=r \))
[ -z "$closed" ] || fail "the install is closed to other users: $closed"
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
# groff by itself, without the input conversion man runs first: the page
# is plain ASCII with the formatter's own names for every other character.
groff -ww -man -Tutf8 "$ROOT/share/man/man6/zorbenta.6" >"$E2E_DIR/groff.txt" 2>"$E2E_DIR/groff.err" ||
    fail "groff failed: $(cat "$E2E_DIR/groff.err")"
[ ! -s "$E2E_DIR/groff.err" ] || fail "groff warns about the manual page: $(cat "$E2E_DIR/groff.err")"
grep -q "Sonderprüfungen" "$E2E_DIR/groff.txt" || fail "groff does not render the umlauts: $(grep -m1 Sonderpr "$E2E_DIR/groff.txt")"
for heading in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN BEDIENUNG DATEIEN UMGEBUNG RÜCKGABEWERT "EIGENE FRAGEN"; do
    grep -q "^$heading" "$E2E_DIR/man.txt" || fail "the manual page lacks the section $heading"
done
# Every file a game directory can hold: the player's saves, the management's
# companion files, the temporaries, and each delivered file of this build.
saves="VELIXE.DAT SPIELER.DAT SONDER.DAT SOLO.DAT SOLO1.DAT HIGHSCH.DAT HIGHMIT.DAT HIGHLEI.DAT
       QUIZNEU.DAT FIXNEU.DAT LETTNEU.DAT WHONEU.DAT .zbtmp-"
delivered=$(cd "$BIN/../data" && ls -- *.DAT)
for text in "$PREFIX/lib/games/zorbenta/" "$PREFIX/share/games/zorbenta/" XDG_DATA_HOME HOME ZORBENTA_HANDOVER \
    $saves $delivered; do
    grep -qF -- "$text" "$E2E_DIR/man.txt" || fail "the manual page does not mention $text"
done

# A file only the installed data has shows where the launcher copies from.
printf 'nur installiert' > "$ROOT/share/games/zorbenta/PROBE.DAT"
XDG="$E2E_DIR/xdg"
e2e_start "sh -c 'cd $E2E_DIR && XDG_DATA_HOME=$XDG $ROOT/games/zorbenta; echo EXIT=\$?; sleep 60'"
e2e_wait "Z O R B E N T A"
# The pane's shell may run the command line in a shell of its own (dash
# does): the game is a child or a grandchild of the pane's process.
pane=$(tmux -L "$E2E_SOCK" display-message -p '#{pane_pid}')
game=$(pgrep -n -x kwelmo1 -P "$pane,$(pgrep -d, -P "$pane")")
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

# A second DESTDIR that, as a system does, has some of the prefix's
# directories already: an uninstall with another DESTDIR than the install's
# is refused and touches nothing; the right one removes the install and
# keeps the directories that were there before (the first install created
# them in its own DESTDIR, which says nothing about this one).
DEST2="$E2E_DIR/dest2"
mkdir -p "$DEST2$PREFIX/games" "$DEST2$PREFIX/share/man/man6"
before=$(cd "$DEST2" && find . | sort)
DESTDIR="$DEST2" cmake --install "$BUILD" >"$E2E_DIR/install2.log" 2>&1 ||
    fail "install into a second DESTDIR failed: $(cat "$E2E_DIR/install2.log")"
if DESTDIR="$DEST" cmake --build "$BUILD" --target uninstall >"$E2E_DIR/uninstall2.log" 2>&1; then
    fail "an uninstall with another DESTDIR than the install's went ahead"
fi
[ -x "$DEST2$PREFIX/games/zorbenta" ] || fail "the refused uninstall removed the launcher"
DESTDIR="$DEST2" cmake --build "$BUILD" --target uninstall >"$E2E_DIR/uninstall2.log" 2>&1 ||
    fail "uninstall from the second DESTDIR failed: $(cat "$E2E_DIR/uninstall2.log")"
after=$(cd "$DEST2" && find . | sort)
[ "$after" = "$before" ] || fail "the uninstall did not restore the second DESTDIR: $(echo "$after" | tr '\n' ' ')"

# Another prefix: the launcher there plays from there, and the uninstall
# leaves nothing.
PREFIX3=/opt/zorbenta-drei
DEST3="$E2E_DIR/dest3"
mkdir -p "$DEST3"
DESTDIR="$DEST3" cmake --install "$BUILD" --prefix "$PREFIX3" >"$E2E_DIR/install3.log" 2>&1 ||
    fail "install into $PREFIX3 failed: $(cat "$E2E_DIR/install3.log")"
# Moved elsewhere as a whole, the tree still plays from where it lies. No
# terminal here, so kwelmo1 itself stops; the launcher must have found it.
MOVED="$E2E_DIR/moved"
mv "$DEST3" "$MOVED"
(cd "$E2E_DIR" && "$MOVED$PREFIX3/games/zorbenta" "$E2E_DIR/game3" </dev/null >/dev/null 2>"$E2E_DIR/run3.err") || true
grep -q "kwelmo1.*kann nicht gestartet" "$E2E_DIR/run3.err" && fail "the launcher in $PREFIX3 finds no kwelmo1: $(cat "$E2E_DIR/run3.err")"
grep -q "braucht ein Terminal" "$E2E_DIR/run3.err" || fail "kwelmo1 did not run: $(cat "$E2E_DIR/run3.err")"
for f in "$MOVED$PREFIX3"/share/games/zorbenta/*.DAT; do
    cmp -s "$f" "$E2E_DIR/game3/$(basename "$f")" || fail "$(basename "$f") was not copied from $PREFIX3"
done
mv "$MOVED" "$DEST3"
DESTDIR="$DEST3" cmake --build "$BUILD" --target uninstall >"$E2E_DIR/uninstall3.log" 2>&1 ||
    fail "uninstall from $PREFIX3 failed: $(cat "$E2E_DIR/uninstall3.log")"
left=$(find "$DEST3" -mindepth 1)
[ -z "$left" ] || fail "the uninstall from $PREFIX3 left: $left"
echo ok
