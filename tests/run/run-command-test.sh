#!/usr/bin/env bash
# The run command's start: on a machine without a display (neither DISPLAY nor WAYLAND_DISPLAY) it starts Korvel
# on a virtual screen through xvfb-run, saying so in one line; with either display it starts Korvel directly. The
# command runs from a copy of the scripts in a temporary tree, with stand-ins: dpkg-query (every package installed,
# each one asked for noted), cmake (builds nothing), xvfb-run (notes its arguments and runs the program with a
# display of its own) and the program itself (notes the display it was started with).
#   run-command-test.sh path/to/scripts
set -euo pipefail
scripts=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/fakes" "$tree/build/release/app"
cp "$scripts/korvel.sh" "$scripts/packages.sh" "$tree/scripts/"
notes=$tree/notes

cat >"$tree/fakes/dpkg-query" <<FAKE
#!/bin/bash
echo "\${!#}" >>"$notes/packages"
printf 'install ok installed'
FAKE
cat >"$tree/fakes/cmake" <<'FAKE'
#!/bin/bash
exit 0
FAKE
cat >"$tree/fakes/xvfb-run" <<FAKE
#!/bin/bash
echo "\$*" >"$notes/xvfb-run"
while [ "\${1:-}" != "\${1#-}" ]; do shift; done
DISPLAY=:99 exec "\$@"
FAKE
cat >"$tree/build/release/app/korvel" <<FAKE
#!/bin/bash
echo "DISPLAY=\${DISPLAY:-} WAYLAND_DISPLAY=\${WAYLAND_DISPLAY:-}" >"$notes/korvel"
FAKE
chmod +x "$tree/fakes/"* "$tree/build/release/app/korvel"

fail() { echo "FAIL: $*" >&2; exit 1; }

run() { # the display variables to set, as NAME=value words
    rm -rf "$notes" && mkdir "$notes"
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" PATH="$tree/fakes:$PATH" bash "$tree/scripts/korvel.sh" run 2>&1
}

# No display: the program runs under xvfb-run -a, after one line that says nothing can be seen there.
out=$(run) || fail "no display: the command failed: $out"
[ -e "$notes/xvfb-run" ] || fail "no display: Korvel was not started through xvfb-run: $out"
read -r -a args <"$notes/xvfb-run"
[ "${args[0]}" = "-a" ] || fail "no display: xvfb-run without -a (a free display number): ${args[*]}"
[ "${args[-1]}" = "$tree/build/release/app/korvel" ] || fail "no display: xvfb-run did not start Korvel: ${args[*]}"
grep -qx "DISPLAY=:99 WAYLAND_DISPLAY=" "$notes/korvel" || fail "no display: Korvel did not run on the virtual screen"
[ "$(grep -ci "virtual screen" <<<"$out")" = 1 ] || fail "no display: not one line about the virtual screen: $out"
grep -i "virtual screen" <<<"$out" | grep -qi "nothing can be seen" || fail "no display: the line does not say that nothing can be seen: $out"
for p in xvfb xauth; do
    grep -qx "$p" "$notes/packages" || fail "no display: the package $p is not installed by the run command"
done

# A display of either kind: Korvel starts directly, on it, without a word about a virtual screen.
for display in DISPLAY=:5 WAYLAND_DISPLAY=wayland-0; do
    out=$(run "$display") || fail "$display: the command failed: $out"
    [ ! -e "$notes/xvfb-run" ] || fail "$display: Korvel was started through xvfb-run"
    grep -q "$display" "$notes/korvel" || fail "$display: Korvel did not start on that display"
    ! grep -qi "virtual screen" <<<"$out" || fail "$display: a line about a virtual screen: $out"
done
echo "ok"
