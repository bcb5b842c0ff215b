#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install_test.sh BUILD_DIR PREFIX: installs BUILD_DIR into PREFIX and checks the installed game:
# the standard layout (desktop entry, icons, metainfo, manual page, documents), --version and
# --help, a headless run from another working folder on the installed data, and no way back to the
# source tree when that data is gone.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
metainfo=share/metainfo/io.github.outpost17.Outpost17.metainfo.xml
for f in bin/outpost share/outpost17/scenes/build.yaml share/outpost17/config/game.yaml \
         share/applications/outpost17.desktop share/icons/hicolor/scalable/apps/outpost17.svg \
         $metainfo share/man/man6/outpost.6 share/outpost17/fonts/DejaVuSans.ttf \
         share/outpost17/config/strings/en.yaml share/outpost17/config/strings/es.yaml \
         share/doc/outpost17/LICENSE share/doc/outpost17/THIRD_PARTY.md share/doc/outpost17/README.md; do
  [ -f "$prefix/$f" ] || fail "missing $f"
done
[ ! -e "$prefix/bin/outpost-source-tree" ] || fail "the development build's source-tree note was installed"
desktop=$prefix/share/applications/outpost17.desktop
grep -q '^Exec=outpost$' "$desktop" || fail "desktop entry does not start outpost"
grep -q '^StartupWMClass=outpost17$' "$desktop" || fail "desktop entry names no window class"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/outpost17.svg" || fail "icon is no SVG"
# Every PNG size is a PNG of that size (the width and height sit at bytes 16-23 of the header).
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/outpost17.png
  [ -f "$png" ] || fail "missing the ${size} px icon"
  [ "$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "the ${size} px icon has another size"
done
appstreamcli validate --no-net "$prefix/$metainfo" >/dev/null || fail "metainfo: $(appstreamcli validate --no-net "$prefix/$metainfo")"
grep -q "version=\"$("$prefix/bin/outpost" --version | sed -n '1s/^outpost //p')\"" "$prefix/$metainfo" ||
  fail "the metainfo's release is not the game's version"
man=$prefix/share/man/man6/outpost.6
grep -q '^\.TH OUTPOST "6"' "$man" && grep -q 'scenario' "$man" || fail "manual page is not the game's --help"
grep -q 'MIT' "$prefix/share/doc/outpost17/LICENSE" || fail "LICENSE is not the MIT licence"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
"$prefix/bin/outpost" --version | grep -q '^outpost [0-9]' || fail "--version"
"$prefix/bin/outpost" --version | grep -q 'MIT licence' || fail "--version names no licence"
"$prefix/bin/outpost" --help | grep -q 'scenario' || fail "--help"
"$prefix/bin/outpost" --headless --frames 120 --data-dir "$work/data" || fail "headless run"
[ -f "$work/data/settings.db" ] || fail "no store in the data folder"

# The installed scenes are the ones played: a launch scene only they name must be what fails.
echo 'scenes: [OnlyInstalled]' > "$prefix/share/outpost17/scenes/build.yaml"
if out=$("$prefix/bin/outpost" --headless --frames 1 --data-dir "$work/data" 2>&1); then
  fail "the installed scene list was not read"
fi
echo "$out" | grep -q "$prefix/share/outpost17/scenes/OnlyInstalled.yaml" || fail "unexpected: $out"

# Without its data folder the installed game says so and fails; it never reads the source tree.
mv "$prefix/share/outpost17" "$prefix/share/outpost17.away"
if out=$("$prefix/bin/outpost" --headless --frames 1 --data-dir "$work/data" 2>&1); then
  fail "the installed game played without its data folder"
fi
echo "$out" | grep -q "data folder $prefix/share/outpost17 is missing" || fail "no word of the missing data: $out"
if echo "$out" | grep -q "source tree"; then fail "the installed game read the source tree: $out"; fi
mv "$prefix/share/outpost17.away" "$prefix/share/outpost17"
echo "install test: ok"
