#!/usr/bin/env bash
# The game ended with sounds playing, under a private sound server (a PulseAudio daemon, or
# with --pipewire PipeWire, WirePlumber and pipewire-pulse): every way the game ends (Ctrl+Q,
# the last window closed, the session's quit request, an exception out of the event loop, and,
# where a private Xvfb starts, the display going away), on the start screen and in a spoken
# round. Each run must end by itself, without a signal, with no audio thread left when main
# returns (or, when the display goes, when the program's exit handlers run), and the server
# must outlive it: every process of it still running, and no crash in its logs.
#   exit_live.sh EXIT_LIVE_BINARY [--pipewire] [RUNS [SEED]]
# Without RUNS, every way once in each scene (the session's request on the start screen only).
# With RUNS, that many runs at random ways, scenes and moments (a soak; it prints the count of
# aborts and of runs that left threads).
# Exits 77 (skipped) with the reason when the server cannot run here.
set -uo pipefail
binary=$1
shift
kind=pulseaudio
if [[ ${1:-} == --pipewire ]]; then
  kind=pipewire
  shift
fi
runs=${1:-0}
RANDOM=${2:-$$}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=private-pulse.sh
source "$here/private-pulse.sh"
if [[ $kind == pipewire ]]; then
  pulse_require pipewire wireplumber pipewire-pulse dbus-daemon pactl timeout
else
  pulse_require pulseaudio pactl timeout
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-exit.XXXXXX")
xvfb=
cleanup() {
  pulse_stop
  if [[ -n $xvfb ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

if [[ $kind == pipewire ]]; then
  pulse_up "$dir" --pipewire
else
  pulse_up "$dir"
fi

# The server outlived the run: every process of it runs, and none logged a crash (a client
# that leaves at the wrong moment has brought pipewire-pulse down). When one is gone, a new
# server is started for the next runs. False, with what went wrong in server_trouble, if not.
server_trouble=
server_lived() {
  local gone crash
  # A server goes down as it takes in the client's end: give it a moment.
  sleep 0.2
  gone=$(pulse_gone | paste -sd ' ')
  crash=$(cat "$dir"/*.log 2>/dev/null | grep -iE 'segmentation fault|core dumped|assertion .* failed' | head -3)
  [[ -z $gone && -z $crash ]] && return 0
  server_trouble=
  [[ -n $gone ]] && server_trouble="the sound server's process(es) $gone went away"
  [[ -n $crash ]] && server_trouble+="${server_trouble:+; }its log tells of a crash: $crash"
  pulse_kill
  pulse_start || { echo "FAILED: the sound server did not start again"; exit 1; }
  return 1
}

ways=(quit close session exception)
if command -v Xvfb >/dev/null; then
  ways+=(display)
else
  echo "note: Xvfb is not installed; the display going away is not tried"
fi

# A private X server for one run; its id in xvfb, its display in display.
display=
start_xvfb() {
  timeout 120 Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s $dir/display ]] && break
    sleep 0.05
  done
  display=:$(tr -d '\n' <"$dir/display")
  [[ -s $dir/display ]]
}
stop_xvfb() {
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  [[ -n $xvfb ]] && wait "$xvfb" 2>/dev/null
  xvfb=
  rm -f "$dir/display"
}

failures=0 aborts=0 left=0 hangs=0 silent=0 crashed=0 done_runs=0
# The longest a run took, and the longest the display way waited for the game's first window
# (ms): the bounds, 60 s and 30 s, against what a busy machine needs.
longest_run=0 longest_window=0
now_ms() { date +%s%3N; }
# One run: way, scene, moment (ms after the first window).
run() {
  local way=$1 scene=$2 at=$3 status log=$dir/run.log started
  started=$(now_ms)
  # In a round the session's quit request only ends the round (its window asks for that when
  # told to close), and the game goes on at the start screen: tried there.
  [[ $way == session ]] && scene=start
  done_runs=$((done_runs + 1))
  if [[ $way == display ]]; then
    if ! start_xvfb; then
      stop_xvfb
      echo "note: Xvfb did not start; the display going away is not tried"
      return
    fi
    TANDREL_EXIT_WAY=$way TANDREL_EXIT_SCENE=$scene QT_QPA_PLATFORM=xcb DISPLAY=$display \
      timeout 60 "$binary" >"$log" 2>&1 &
    local game=$!
    # The moment counts from the game's first window (on a busy machine the game can take
    # seconds to reach the display); then the display goes while the script makes sounds.
    local waited=0
    while ! grep -q "the first window is up" "$log" && kill -0 "$game" 2>/dev/null && ((waited < 600)); do
      sleep 0.05
      waited=$((waited + 1))
    done
    local window_ms=$(($(now_ms) - started))
    ((window_ms > longest_window)) && longest_window=$window_ms
    sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
    stop_xvfb
    wait "$game"
    status=$?
  else
    TANDREL_EXIT_WAY=$way TANDREL_EXIT_SCENE=$scene TANDREL_EXIT_AT_MS=$at QT_QPA_PLATFORM=offscreen \
      timeout 60 "$binary" >"$log" 2>&1
    status=$?
  fi
  local took=$(($(now_ms) - started))
  ((took > longest_run)) && longest_run=$took
  local what="$way in the $scene scene at $at ms"
  local expected=0
  [[ $way == exception || $way == display ]] && expected=1
  if ! server_lived; then
    crashed=$((crashed + 1))
    failures=$((failures + 1))
    echo "FAILED: $what: $server_trouble"
  elif ((status == 124)); then
    hangs=$((hangs + 1))
    failures=$((failures + 1))
    echo "FAILED: $what: the game did not end within 60 s"
  elif grep -q "ERROR: AddressSanitizer\|runtime error:\|ERROR: ThreadSanitizer" "$log"; then
    # In a sanitizer build; checked first, as an exit status of 1 is expected of some ways.
    failures=$((failures + 1))
    echo "FAILED: $what: the sanitizer reported an error"
  elif ((status > 128)); then
    aborts=$((aborts + 1))
    failures=$((failures + 1))
    echo "FAILED: $what: the game ended by signal $((status - 128))"
  elif ((status == 3)) || ! grep -q "audio threads left: 0" "$log"; then
    left=$((left + 1))
    failures=$((failures + 1))
    echo "FAILED: $what: audio threads were left at exit"
  elif ((status != expected)); then
    failures=$((failures + 1))
    echo "FAILED: $what: exit status $status, not $expected"
  elif [[ $way != display ]] && ! grep -q "a sound playing: yes" "$log"; then
    # The run proves nothing when nothing played (the output did not reach the server).
    silent=$((silent + 1))
    failures=$((failures + 1))
    echo "FAILED: $what: no sound was playing when the game was ended"
  else
    ((runs > 0)) || echo "ok: $what"
    return
  fi
  sed 's/^/    /' "$log" | tail -15
}

if ((runs == 0)); then
  for scene in start round; do
    at=900
    [[ $scene == round ]] && at=3500
    for way in "${ways[@]}"; do
      [[ $way == session && $scene == round ]] || run "$way" "$scene" "$at"
    done
  done
else
  scenes=(start round)
  for ((i = 0; i < runs; i++)); do
    run "${ways[RANDOM % ${#ways[@]}]}" "${scenes[RANDOM % 2]}" $((300 + RANDOM % 4700))
  done
fi
echo "exit_live ($kind): $done_runs runs, $aborts ended by a signal, $left left audio threads, $hangs did not end," \
  "$silent ended with nothing playing, $crashed brought the server down; $failures failed"
echo "exit_live ($kind): the longest run took $longest_run ms (a run may take 60 s); the display way waited at most" \
  "$longest_window ms for the first window (it waits 30 s)"
((failures == 0))
