#!/bin/sh
# Every program the build and the tests run comes from a package that
# `make test` installs, or from one that every Debian system has (essential
# or of priority required): on a clean system nothing is missing halfway
# through the tests.
BIN="$1"
. "$(dirname "$0")/lib.sh"

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "skipped: not a Debian system"
    exit 77
fi
MAKEFILE="$(dirname "$0")/../../Makefile"
packages=" $(sed -n 's/^PACKAGES *:= *//p' "$MAKEFILE") "
[ "$packages" != "  " ] || fail "no PACKAGES list in $MAKEFILE"

# owner <path>: the package that holds the file, or nothing.
owner() { dpkg-query -S "$1" 2>/dev/null | sed -n '1s/: .*//p' | sed 's/:[a-z0-9]*$//'; }

# What the Makefile runs, what tests/e2e/lib.sh and the test scripts run.
for tool in cmake make g++ ctest tmux pgrep stty man groff awk sed grep cmp od stat find timeout unshare script; do
    path=$(command -v "$tool") || fail "$tool is not installed"
    # As found, with its links resolved, or as /bin/... on a merged /usr.
    real=$(readlink -f "$path")
    pkg=""
    for p in "$path" "$real" "${path#/usr}" "${real#/usr}"; do
        [ -n "$pkg" ] || pkg=$(owner "$p")
    done
    [ -n "$pkg" ] || fail "no package holds $path"
    case "$packages" in *" $pkg "*) continue ;; esac
    base=$(dpkg-query -W -f='${Essential} ${Priority}' "$pkg")
    case "$base" in "yes "* | *" required") continue ;; esac
    fail "$tool comes from $pkg ($base), which the Makefile does not install"
done

# The Makefile's check: a package removed but not purged (its configuration
# files left, which dpkg still lists) is missing, and only missing ones go to
# apt-get. A package database of our own and stand-ins for apt-get and sudo
# that only write down what they were asked.
SRC=$(cd "$(dirname "$MAKEFILE")" && pwd)
STUBS="$E2E_DIR/stubs"
mkdir -p "$STUBS" "$E2E_DIR/admin/info" "$E2E_DIR/admin/updates"
: > "$E2E_DIR/admin/available"
for tool in dpkg dpkg-query; do
    printf '#!/bin/sh\nexec %s --admindir="%s" "$@"\n' "$(command -v $tool)" "$E2E_DIR/admin" > "$STUBS/$tool"
done
printf '#!/bin/sh\necho "$*" >> "%s"\n' "$E2E_DIR/apt.log" > "$STUBS/apt-get"
printf '#!/bin/sh\n[ "$1" = -n ] && shift\nexec "$@"\n' > "$STUBS/sudo"
chmod +x "$STUBS"/*

# case <package left with its configuration only, or -> <wanted install line or ->
check_deps() {
    : > "$E2E_DIR/admin/status"
    for p in $packages; do
        state="install ok installed"
        [ "$p" = "$1" ] && state="deinstall ok config-files"
        printf 'Package: %s\nStatus: %s\nPriority: optional\nSection: misc\nMaintainer: x <x@example.org>\nArchitecture: all\nVersion: 1\nDescription: x\n\n' \
            "$p" "$state" >> "$E2E_DIR/admin/status"
    done
    rm -f "$E2E_DIR/apt.log"
    PATH="$STUBS:$PATH" make -s -C "$SRC" deps >"$E2E_DIR/deps.out" 2>&1 || fail "make deps failed: $(cat "$E2E_DIR/deps.out")"
    if [ "$2" = - ]; then
        [ ! -e "$E2E_DIR/apt.log" ] || fail "with every package installed apt-get was run: $(cat "$E2E_DIR/apt.log")"
    else
        grep -qx -- "$2" "$E2E_DIR/apt.log" 2>/dev/null ||
            fail "with $1 removed apt-get was not asked for it: $(cat "$E2E_DIR/apt.log" 2>/dev/null)"
    fi
}
check_deps - -
check_deps tmux "install -y tmux"
check_deps man-db "install -y man-db"
echo ok
