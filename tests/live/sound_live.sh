#!/usr/bin/env bash
# The game's sound against a real sound server: starts a private PulseAudio daemon with a null
# sink in a folder of its own (no system or user daemon is touched), records the sink's monitor
# with parec while sound_live plays a scripted stretch of the game, then checks the recording.
# Near the end the daemon is killed while a round plays, and a new one is started on the same
# socket and recorded too: the game must be heard again on it.
# Exits 77 (skipped) with the reason when the daemon or the recorder cannot run here.
#   sound_live.sh SOUND_LIVE_BINARY [ROUND_SECONDS]
set -euo pipefail
binary=$1
round_seconds=${2:-40}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=private-pulse.sh
source "$here/private-pulse.sh"
pulse_require pulseaudio parec pacat pactl

dir=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-sound.XXXXXX")
game=
recorder=
keeper=
stop_children() {
  for child in $recorder $keeper; do
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  done
  recorder= keeper=
}
cleanup() {
  if [[ -n $game ]]; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  stop_children
  pulse_stop
  if [[ -n ${TANDREL_KEEP_LIVE_SOUND:-} ]]; then
    cp "$dir"/{recording.raw,recording2.raw,restart.txt,rest.txt,events.txt,daemon.log} "$TANDREL_KEEP_LIVE_SOUND"/ 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

pulse_up "$dir"

# Starts what listens to the daemon: a keeper stream and a recorder of the null sink's monitor
# into $1; sets record_epoch to the epoch ms of the recording's first sample. False when
# nothing is recorded.
record_epoch=
record() {
  local into=$1
  # A null sink with no low-latency client renders seconds ahead and drops that when the
  # game's stream comes; a silent stream of our own keeps it in step with the clock.
  pacat --server="$pulse_tools" --playback --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 </dev/zero &
  keeper=$!
  parec --server="$pulse_tools" --device=tandrel_null.monitor --format=s16le --rate=44100 --channels=1 --raw \
    --latency-msec=20 >"$into" &
  recorder=$!
  # The recorder takes a moment to start: time the recording by the samples it already holds.
  for _ in $(seq 100); do
    [[ -s $into ]] && break
    sleep 0.05
  done
  [[ -s $into ]] || return 1
  local now
  now=$(date +%s%3N)
  record_epoch=$((now - $(stat -c %s "$into") * 10 / 882))
}

if ! record "$dir/recording.raw"; then
  echo "SKIPPED: parec recorded nothing from the private daemon's null sink"
  exit 77
fi
recording_epoch=$record_epoch

# The sound server goes away while the game plays (as when it crashes or is restarted), and a
# new one takes the same socket: the game asks for it by a file, so the gap falls where its
# script wants it. The new daemon is recorded from before the game can find it.
mkdir -p "$dir/signal"
restart_server() {
  echo "kill $(date +%s%3N)" >"$dir/restart.txt"
  pulse_kill
  stop_children
  sleep 2
  if ! pulse_start --later; then
    echo "FAILED: the second private daemon did not start"
    return 1
  fi
  if ! record "$dir/recording2.raw"; then
    echo "FAILED: parec recorded nothing from the second daemon"
    return 1
  fi
  echo "recording2 $record_epoch" >>"$dir/restart.txt"
  if ! pulse_open; then
    echo "FAILED: the second daemon did not open the game's socket"
    return 1
  fi
  echo "back $(date +%s%3N)" >>"$dir/restart.txt"
  touch "$dir/signal/back"
}

# While the game is quiet its output rests: it holds no stream on the server. Its key sound
# is taken out of the server's sample cache meanwhile (as another program may): the next key
# must be heard all the same.
look_at_rest() {
  local streams samples sample
  streams=$(pactl -s "$pulse_tools" list sink-inputs | grep -c "application.process.id = \"$game\"" || true)
  samples=$(pactl -s "$pulse_tools" list samples short | awk '{ print $2 }' | grep -c "^tandrel-typing-" || true)
  for sample in $(pactl -s "$pulse_tools" list samples short | awk '{ print $2 }' | grep "^tandrel-typing-sndType-"); do
    pactl -s "$pulse_tools" remove-sample "$sample"
  done
  printf 'streams %s\nsamples %s\n' "$streams" "$samples" >"$dir/rest.txt"
  touch "$dir/signal/rest-checked"
}

status=0
QT_QPA_PLATFORM=offscreen "$binary" play "$dir/events.txt" "$round_seconds" "$dir/signal" &
game=$!
restarted=0
rested=0
while kill -0 "$game" 2>/dev/null; do
  if [[ -e $dir/signal/rest && $rested == 0 ]]; then
    rested=1
    look_at_rest
  fi
  if [[ -e $dir/signal/kill && $restarted == 0 ]]; then
    restarted=1
    restart_server || restarted=2
  fi
  sleep 0.05
done
wait "$game" || status=$?
game=
sleep 0.5
stop_children
if ((status != 0)); then
  echo "FAILED: the game exited with status $status"
  exit 1
fi
if ((restarted != 1)); then
  echo "FAILED: the sound server was not restarted during the run"
  exit 1
fi
touch "$dir/rest.txt"
"$binary" check "$dir/recording.raw" "$recording_epoch" "$dir/events.txt" "$dir/recording2.raw" "$dir/restart.txt" "$dir/rest.txt"
