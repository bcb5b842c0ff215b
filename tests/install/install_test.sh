#!/usr/bin/env bash
# install_test.sh BUILD_DIR PREFIX: installs BUILD_DIR into PREFIX and checks the installed game:
# the standard layout, --version and --help, a headless run from another working folder on the
# installed data (and not the source tree's).
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
for f in bin/outpost share/outpost17/scenes/build.yaml share/outpost17/config/game.yaml \
         share/applications/outpost17.desktop share/icons/hicolor/scalable/apps/outpost17.svg; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
grep -q '^Exec=outpost$' "$prefix/share/applications/outpost17.desktop" || fail "desktop entry does not start outpost"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/outpost17.svg" || fail "icon is no SVG"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
"$prefix/bin/outpost" --version | grep -q '^outpost [0-9]' || fail "--version"
"$prefix/bin/outpost" --help | grep -q 'scenario' || fail "--help"
"$prefix/bin/outpost" --headless --frames 120 --data-dir "$work/data" || fail "headless run"
[ -f "$work/data/settings.db" ] || fail "no store in the data folder"

# The installed scenes are the ones played: a launch scene only they name must be what fails.
echo 'scenes: [OnlyInstalled]' > "$prefix/share/outpost17/scenes/build.yaml"
if out=$("$prefix/bin/outpost" --headless --frames 1 --data-dir "$work/data" 2>&1); then
  fail "the installed scene list was not read"
fi
echo "$out" | grep -q "$prefix/share/outpost17/scenes/OnlyInstalled.yaml" || fail "unexpected: $out"
echo "install test: ok"
