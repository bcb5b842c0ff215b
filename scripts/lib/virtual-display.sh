# SPDX-License-Identifier: MIT
# Sourced by the scripts that open the game's window: with no display, starts a virtual one (Xvfb)
# on the first free display number from :97, exports DISPLAY, waits for its socket and stops it when
# the script exits. A script that sets an EXIT trap of its own kills "$xvfb_pid" there too.
# Usage: start_virtual_display [WIDTHxHEIGHT]   (default 1280x720)
start_virtual_display() {
  [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null || return 0
  local n
  for n in $(seq 97 140); do [ -e "/tmp/.X$n-lock" ] || break; done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 "${1:-1280x720}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
}
