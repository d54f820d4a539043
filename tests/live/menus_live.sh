#!/usr/bin/env bash
# The game on a real X server (a private Xvfb): in every kind of window the program's menus
# answer the keyboard (Ctrl+H, Ctrl+, and Ctrl+Q, and the menu bar opened with Alt+F), and the
# start screen publishes no window name while its class still names the program.
# Usage: menus_live.sh <path of the tandrel-typing program>. Exits 77 (skipped) when no X
# server can be started here.
set -uo pipefail

game=${1:?usage: menus_live.sh <tandrel-typing>}
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in Xvfb xdotool xprop xwininfo timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/test installs it)"
done
[[ -x $game ]] || { echo "no program at $game"; exit 1; }

tmp=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# -displayfd picks a free display, so parallel runs never meet. Both the server and the game
# end by themselves should this script be killed before it can stop them.
timeout 170 Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $tmp/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -s $tmp/display ]] || skip "Xvfb did not start: $(tail -n 3 "$tmp/xvfb.log")"

mkdir -p "$tmp/home" "$tmp/config" "$tmp/etc" "$tmp/data" "$tmp/run"
chmod 700 "$tmp/run"
# A private world: no preferences, no high scores, no sound server, no session bus.
env -u PULSE_SERVER -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY \
  DISPLAY=":$(tr -d '\n' <"$tmp/display")" QT_QPA_PLATFORM=xcb HOME="$tmp/home" \
  XDG_CONFIG_HOME="$tmp/config" XDG_CONFIG_DIRS="$tmp/etc" XDG_DATA_HOME="$tmp/data" \
  XDG_RUNTIME_DIR="$tmp/run" timeout 160 "$game" >"$tmp/game.log" 2>&1 &
game_pid=$!
export DISPLAY=":$(tr -d '\n' <"$tmp/display")"

failures=0
round_tries=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits up to $1 tenths of a second for a command to succeed. The longest wait that ended in
# success is kept (ms), to set against the bound.
longest_wait=0
wait_tenths() {
  local tenths=$1 from
  shift
  from=$(date +%s%3N)
  for _ in $(seq "$tenths"); do
    if "$@"; then
      local took=$(($(date +%s%3N) - from))
      ((took > longest_wait)) && longest_wait=$took
      return 0
    fi
    sleep 0.1
  done
  return 1
}
wait_for() { wait_tenths 100 "$@"; }

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }
focus_is() { [[ $(focused_name) == "$1" ]]; }
# The program's visible window of that name.
visible_named() {
  local w
  for w in $(xdotool search --onlyvisible --class '^Tandrel Typing$' 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && { echo "$w"; return 0; }
  done
  return 1
}

# Gives the keyboard to the window, then presses the keys.
press_in() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.2
  xdotool key --clearmodifiers "$@"
}

# In window $1 (called $2 here), Ctrl+H must bring the help window to the keyboard.
expect_help_from() {
  press_in "$1" ctrl+h
  wait_for focus_is Help || fail "Ctrl+H in the $2 did not bring up the help window (focus: '$(focused_name)')"
}

# A click at x, y of the window's content (below its menu bar of height $bar). Without a
# window manager nothing raises a window on a click: the window comes to the top first.
click_in() {
  xdotool windowraise "$1"
  sleep 0.2
  xdotool mousemove --window "$1" "$2" $(($3 + bar)) click 1
}

# --- the start screen --------------------------------------------------------------------
program_windows() { xdotool search --onlyvisible --class '^Tandrel Typing$' 2>/dev/null; }
wait_for program_windows >/dev/null || { echo "the start screen did not appear"; cat "$tmp/game.log"; exit 1; }
splash=$(program_windows | head -n 1)  # the only window so far
props=$(xprop -id "$splash" WM_NAME _NET_WM_NAME WM_CLASS)
echo "$props"
if grep -E '^(WM_NAME|_NET_WM_NAME)\(' <<<"$props" | grep -q '= "'; then
  fail "the start screen publishes a window name"
fi
grep -q '^WM_CLASS(STRING) = "tandrel-typing", "Tandrel Typing"$' <<<"$props" ||
  fail "WM_CLASS does not name the program"
bar=$(($(xwininfo -id "$splash" | awk '/Height:/ {print $2}') - 475))
((bar > 0)) || fail "the start screen shows no menu bar"

expect_help_from "$splash" "start screen"
help=$(visible_named Help)

# --- help, preferences, about: no menu bar of their own --------------------------------------
press_in "$help" ctrl+comma
wait_for focus_is Preferences || fail "Ctrl+, in the help window did not bring up the preferences"
prefs=$(visible_named Preferences)
[[ -n $prefs ]] && expect_help_from "$prefs" "preferences window"

# The about item has no shortcut: the menu bar, opened from the keyboard (File, then Help, its
# last item).
press_in "$help" alt+f
sleep 0.3
xdotool key Right Up Return
wait_for focus_is About || fail "the about item, chosen from the help window's menu bar, did not open the about window"
about=$(visible_named About)
[[ -n $about ]] && expect_help_from "$about" "about window"

# --- game modes: the start screen's "?" button ----------------------------------------------
click_in "$splash" 392 204
wait_for visible_named 'Game Modes' >/dev/null || fail "the ? button did not open the game-modes window"
modes=$(visible_named 'Game Modes')
[[ -n $modes ]] && expect_help_from "$modes" "game-modes window"

# --- high scores: File > Show High Scores on the start screen -------------------------------
press_in "$splash" alt+f
sleep 0.3
xdotool key Return
wait_for visible_named 'Tandrel Typing 1.2' >/dev/null || fail "Show High Scores did not open the high-score window"
scores=$(visible_named 'Tandrel Typing 1.2')
[[ -n $scores ]] && expect_help_from "$scores" "high-score window"

# --- a round: "Infinite Drop", the "Letters" list; then its end button and "Continue" -------
click_in "$splash" 300 205
click_in "$splash" 160 252
wait_for visible_named 'Tandrel Typing v1.2' >/dev/null || fail "the Letters button did not start a round"
round=$(visible_named 'Tandrel Typing v1.2')
if [[ -n $round ]]; then
  expect_help_from "$round" "game window"
  # The end button shows after the start pause, "Continue" once the round has ended; a click
  # where neither shows yet does nothing, so try again for a while.
  for try in $(seq 20); do
    round_tries=$try
    click_in "$round" 547 687
    sleep 0.3
    click_in "$round" 963 677
    wait_tenths 5 visible_named 'Game Over' >/dev/null && break
  done
  visible_named 'Game Over' >/dev/null || fail "the round did not hand over to the name entry"
fi
name=$(visible_named 'Game Over')
[[ -n $name ]] && expect_help_from "$name" "name-entry window"

# Quit from the keyboard in the help window, which has no menu bar of its own: every window
# closes and the program ends.
press_in "$help" ctrl+q
if wait_for bash -c "! kill -0 $game_pid 2>/dev/null"; then
  wait "$game_pid"
  status=$?
  game_pid=''
  ((status == 0)) || fail "the program ended with status $status"
else
  fail "Ctrl+Q did not end the program"
fi

if ((failures > 0)); then
  echo "--- program output"
  cat "$tmp/game.log"
  exit 1
fi
echo "live menus: every window answered its shortcuts (the longest wait: $longest_wait ms, each may take 10 s;" \
  "the round ended at try $round_tries of 20)"
