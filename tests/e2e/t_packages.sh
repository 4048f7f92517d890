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
echo ok
