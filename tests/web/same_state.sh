#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The same seed plays the same game natively and on the web: a run of the release build and the
# same run of the node program end with the same outcome line and the same state hash.
#   same_state.sh NATIVE_OUTPOST NODE_PROGRAM ARGS...   (run in the source folder)
# Skipped (77) when there is no native build to compare with.
set -uo pipefail
native=$1 node_program=$2
shift 2
if [ ! -x "$native" ]; then
  echo "no native build at $native to compare with"
  exit 77
fi
ending() { grep -E '^(level [0-9]+:|state )'; }
here=$("$native" "$@" --headless --stats 2>/dev/null | ending)
web=$(node --no-experimental-fetch "$node_program" "$@" --headless --stats 2>/dev/null | ending)
echo "native: $here"
echo "web:    $web"
if [[ "$here" != *state* ]]; then
  echo "the native run gave no state line"
  exit 1
fi
[ "$here" = "$web" ] || { echo "the web build plays this run differently"; exit 1; }
