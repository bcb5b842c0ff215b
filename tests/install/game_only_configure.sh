#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# game_only_configure.sh SOURCE_DIR BUILD_DIR: a plain Release configure, as a packager runs it, on a
# machine without GoogleTest and Google Benchmark, succeeds and plans the game alone.
set -euo pipefail
src=$1
dir=$2
rm -rf "$dir"
fail() { echo "game-only configure: $*" >&2; exit 1; }
cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$dir.log" 2>&1 ||
  fail "$(cat "$dir.log")"
grep -q '^build outpost: ' "$dir/build.ninja" || fail "no outpost target"
if grep -q -e '^build o17_tests: ' -e '^build o17_bench: ' "$dir/build.ninja"; then
  fail "tests or benchmarks are built by default"
fi
echo "game-only configure: ok"
