#!/usr/bin/env bash
# The game's sound against a real sound server: starts a private one (a PulseAudio daemon, or
# with --pipewire PipeWire, WirePlumber and pipewire-pulse) with a null sink in a folder of its
# own (no system or user server is touched), records the sink's monitor with parec while
# sound_live plays a scripted stretch of the game, then checks the recording. Near the end the
# server is killed while a round plays, and a new one is started on the same socket and
# recorded too: the game must be heard again on it. Last, every process of the new server is
# stopped (SIGSTOP) for a while in the middle of a spoken round and let go again: what the game
# asked for meanwhile must not come out in a burst, and its keys must be heard again after.
# Along the way the script looks at what the game holds on the server: after a rest, and under
# PipeWire with the player away past the time the output keeps its stream, and back.
# Exits 77 (skipped) with the reason when the server or the recorder cannot run here.
#   sound_live.sh SOUND_LIVE_BINARY [ROUND_SECONDS] [--pipewire] [--stall SECONDS]
# TANDREL_KEEP_LIVE_SOUND=DIR keeps the recordings, the game's log and the servers' logs there.
set -euo pipefail
binary=$1
shift
round_seconds=40
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  round_seconds=$1
  shift
fi
kind=pulseaudio
stall_seconds=6
while (($#)); do
  case $1 in
    --pipewire) kind=pipewire ;;
    --stall) stall_seconds=$2; shift ;;
    *) echo "sound_live.sh: unknown option $1"; exit 2 ;;
  esac
  shift
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=private-pulse.sh
source "$here/private-pulse.sh"
if [[ $kind == pipewire ]]; then
  pulse_require pipewire wireplumber pipewire-pulse dbus-daemon parec pactl
else
  pulse_require pulseaudio parec pacat pactl
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-sound.XXXXXX")
game=
recorder=
keeper=
sampler=
subscriber=
stop_children() {
  for child in $recorder $keeper $sampler; do
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  done
  recorder= keeper= sampler=
}
# Server processes that are stopped must be let go before they can be ended.
stalled=()
cleanup() {
  [[ ${#stalled[@]} -eq 0 ]] || kill -CONT "${stalled[@]}" 2>/dev/null || true
  # A thread frozen by a tracer that ends runs again.
  if [[ -n $freezer ]]; then
    kill "$freezer" 2>/dev/null || true
    wait "$freezer" 2>/dev/null || true
  fi
  if [[ -n $game ]]; then
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
  fi
  stop_children
  [[ -z $subscriber ]] || kill "$subscriber" 2>/dev/null || true
  # A server process that ended by itself says why at the end of its log.
  local name log
  while read -r name; do
    [[ -n $name ]] || continue
    log=$dir/$name.log
    [[ $name == pulseaudio ]] && log=$dir/daemon.log
    echo "the server's $name process ended by itself; the end of its log:"
    tail -n 20 "$log" 2>/dev/null || true
  done < <(pulse_gone)
  pulse_stop
  if [[ -n ${TANDREL_KEEP_LIVE_SOUND:-} ]]; then
    cp "$dir"/*.raw "$dir"/*.positions "$dir"/*.txt "$dir"/*.log "$dir"/*.log.first "$TANDREL_KEEP_LIVE_SOUND"/ 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

if [[ $kind == pipewire ]]; then
  # The stall freezes a thread of the server through ptrace: where that is not allowed here
  # (tried on a process of the same standing), the test cannot do what it is for.
  sleep 30 &
  probe=$!
  probed=0
  "$(dirname "$binary")/thread_freeze" "$probe" 0 >"$dir/probe.txt" && probed=1
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  if ((!probed)); then
    echo "SKIPPED: a thread of another process cannot be frozen here: $(cat "$dir/probe.txt")"
    exit 77
  fi
  pulse_up "$dir" --pipewire
  # A rest long enough for the server to suspend its sink and for the output to let its spare
  # stream go, while it keeps the one it corked for the player. The player then goes away for
  # longer than the output keeps that one: 3 s here (the game's own, 8 s, is a setting the
  # test shortens).
  rest_ms=6000
  keep_ms=3000
else
  pulse_up "$dir"
  rest_ms=2500
  keep_ms=0  # the output holds no stream at rest
fi

# What the script saw of the servers, "key value" a line, for the check.
seen=$dir/server.txt
: >"$seen"

# Starts what listens to the server: a recorder of the null sink's monitor into $1.raw (and
# under PulseAudio a keeper stream), and beside it $1.positions, the recording's size every
# 50 ms ("EPOCH_MS BYTES"): a recording need not keep step with the clock, and the check lines
# it up with the clock by it. False when nothing is recorded.
record() {
  local into=$1.raw
  if [[ $kind == pulseaudio ]]; then
    # A null sink with no low-latency client renders ahead and drops that when a play comes;
    # its monitor then loses the play's first milliseconds (a short click most of its level).
    # A silent stream of our own keeps it 5 ms ahead of the clock. PipeWire's graph runs at
    # the recorder's latency and needs none.
    pacat --server="$pulse_tools" --playback --raw --format=s16le --rate=44100 --channels=1 --latency-msec=5 </dev/zero &
    keeper=$!
  fi
  parec --server="$pulse_tools" --device=tandrel_null.monitor --format=s16le --rate=44100 --channels=1 --raw \
    --latency-msec=20 >"$into" &
  recorder=$!
  # The size first, then the time: each line is at or behind where the recording stood.
  (while :; do
    size=$(stat -c %s "$into" 2>/dev/null) && echo "$(date +%s%3N) $size"
    sleep 0.05
  done) >"$1.positions" 2>/dev/null &
  sampler=$!
  # The recorder takes a moment to start.
  for _ in $(seq 100); do
    [[ -s $into ]] && break
    sleep 0.05
  done
  [[ -s $into ]]
}

if ! record "$dir/recording"; then
  echo "SKIPPED: parec recorded nothing from the private $kind server's null sink"
  exit 77
fi

# How many server processes, of those started last, are gone.
count_dead() { pulse_gone | grep -c . || true; }

# The sound server goes away while the game plays (as when it crashes or is restarted), and a
# new one takes the same socket: the game asks for it by a file, so the gap falls where its
# script wants it. The new server is recorded from before the game can find it.
mkdir -p "$dir/signal"
restart_server() {
  echo "kill $(date +%s%3N)" >>"$seen"
  pulse_kill
  stop_children
  # The first server's logs, apart: it was killed on purpose.
  local log
  for log in "$dir"/*.log; do [[ -e $log ]] && mv "$log" "$log.first"; done
  sleep 2
  if ! pulse_start --later; then
    echo "FAILED: the second private $kind server did not start"
    return 1
  fi
  if ! record "$dir/recording2"; then
    echo "FAILED: parec recorded nothing from the second server"
    return 1
  fi
  if ! pulse_open; then
    echo "FAILED: the second server did not open the game's socket"
    return 1
  fi
  echo "back $(date +%s%3N)" >>"$seen"
  touch "$dir/signal/back"
}

# The server stops answering (a machine swapping, a debugger) while the game plays and speaks,
# then goes on: every process of it, not the session bus.
#
# Under PipeWire the stall ends as it does at worst on a busy desktop: the server mixes on at
# once (its real-time thread catching up with the time it missed) while the thread of
# pipewire-pulse that answers its clients gets no time for a while longer (it is frozen). That
# thread then cannot take in all that the mixing tells it, drops some ("queue full" in its
# log) and loses count of how far it read the game's stream: what the game writes from where
# the server says it reads is never heard. The game must notice, and be heard again at once.
freeze_seconds=2
freezer=
stall_server() {
  local i frozen=0
  stalled=()
  for i in "${!pulse_pids[@]}"; do
    [[ ${pulse_names[i]} == dbus-daemon ]] || stalled+=("${pulse_pids[i]}")
  done
  echo "stop $(date +%s%3N)" >>"$seen"
  kill -STOP "${stalled[@]}"
  sleep "$stall_seconds"
  kill -CONT "${stalled[@]}"
  echo "cont $(date +%s%3N)" >>"$seen"
  stalled=()
  if [[ $kind == pipewire ]]; then
    # The main thread's id is the process's.
    "$(dirname "$binary")/thread_freeze" "$pulse_daemon" "$freeze_seconds" &
    freezer=$!
    wait "$freezer" && frozen=1
    freezer=
    ((frozen)) || echo "sound_live.sh: pipewire-pulse's client thread could not be frozen; the stall ended plainly"
  fi
  echo "frozen $frozen" >>"$seen"
  echo "answers $(date +%s%3N)" >>"$seen"
  touch "$dir/signal/stall-over"
  sleep 0.5
  echo "stall.dead $(count_dead)" >>"$seen"
}

# The game's streams on the server, "INDEX CORKED" a line (CORKED: yes or no).
game_inputs() {
  pactl -s "$pulse_tools" list sink-inputs | awk -v pid="\"$game\"" '
    /^Sink Input #/ { index_ = substr($3, 2); corked = "" }
    /^[ \t]*Corked:/ { corked = $2 }
    /application\.process\.id = / && $3 == pid { print index_, corked }'
}

# What the server holds of the game: its streams (and of them those corked), the samples in
# the server's cache named for the game, and of them the spoken words' (the server must not
# keep one after it played; older builds named them with the process id).
look() {
  local at=$1 names inputs
  names=$(pactl -s "$pulse_tools" list samples short | awk '{ print $2 }')
  inputs=$(game_inputs)
  {
    echo "$at.streams $(grep -c . <<<"$inputs" || true)"
    echo "$at.corked $(grep -c ' yes$' <<<"$inputs" || true)"
    echo "$at.samples $(grep -c '^tandrel-typing-' <<<"$names" || true)"
    echo "$at.speech $(grep -cE '^tandrel-typing-(speech-|[0-9]+-speech-)' <<<"$names" || true)"
  } >>"$seen"
}

# While the game is quiet its output rests: under PulseAudio it holds no stream on the server,
# under PipeWire one, corked, kept for the next sound. Under PulseAudio its key sound is taken
# out of the server's sample cache meanwhile (as another program may): the next key must be
# heard all the same.
rest_input=
look_at_rest() {
  local sample
  look rest
  rest_input=$(game_inputs | awk 'NR == 1 { print $1 }')
  # What the server does with the game's streams from here on: uncorking one is a change.
  stdbuf -oL pactl -s "$pulse_tools" subscribe >"$dir/after-rest.events" 2>/dev/null &
  subscriber=$!
  sleep 0.5  # connected and subscribed before the game goes on
  if [[ $kind == pulseaudio ]]; then
    for sample in $(pactl -s "$pulse_tools" list samples short | awk '{ print $2 }' | grep "^tandrel-typing-sndType-"); do
      pactl -s "$pulse_tools" remove-sample "$sample"
    done
  fi
  touch "$dir/signal/rest-checked"
}

# The player away past the keep time: the game holds no stream on the server. Looked at until
# it holds none, for 5 s at most: a stream made never to go stays, and a busy machine takes it
# down a moment late at most. Then, the player back, the first move must open a stream before
# any sound: the script waits for the look (5 s at most) before the click it leads to.
now_ms() { date +%s%3N; }
back_input=
look_away() {
  local streams=1 deadline
  deadline=$(($(now_ms) + 5000))
  while :; do
    streams=$(game_inputs | grep -c . || true)
    ((streams == 0 || $(now_ms) >= deadline)) && break
    sleep 0.05
  done
  echo "away.streams $streams" >>"$seen"
  touch "$dir/signal/away-checked"
  back_input=
  deadline=$(($(now_ms) + 5000))
  while :; do
    back_input=$(game_inputs | awk 'NR == 1 { print $1 }')
    [[ -n $back_input || $(now_ms) -ge $deadline ]] && break
    sleep 0.05
  done
  echo "opened.ahead $([[ -n $back_input ]] && echo 1 || echo 0)" >>"$seen"
  # What the server does with it from here on (once the server is done making it): uncorking
  # it is a change.
  if [[ -n $back_input ]]; then
    sleep 0.5
    stdbuf -oL pactl -s "$pulse_tools" subscribe >"$dir/back.events" 2>/dev/null &
    subscriber=$!
    sleep 0.5
  fi
  touch "$dir/signal/opened"
}

# How often the server changed a stream (uncorking it is a change) since the subscriber's file
# began: "uncorked INDEX EVENTS". Waited for, 3 s at most, from just after the sound: a busy
# machine takes a moment longer at most; a stream that never played it never shows one.
uncorked() {
  local index=$1 events=$2 count=0 deadline
  [[ -n $index ]] || { echo 0; return; }
  deadline=$(($(now_ms) + 3000))
  while :; do
    count=$(grep -c "'change' on sink-input #$index\$" "$events" || true)
    ((count > 0 || $(now_ms) >= deadline)) && break
    sleep 0.05
  done
  echo "$count"
}
stop_subscriber() {
  [[ -n $subscriber ]] || return 0
  kill "$subscriber" 2>/dev/null || true
  wait "$subscriber" 2>/dev/null || true
  subscriber=
}

# Just after the click the player came back for: is it the stream opened ahead that plays it
# (still there, and uncorked)?
look_selected() {
  local inputs kept=0
  inputs=$(game_inputs)
  [[ -z $back_input ]] || kept=$(awk -v index_="$back_input" '$1 == index_' <<<"$inputs" | grep -c . || true)
  echo "back.streams $(grep -c . <<<"$inputs" || true)" >>"$seen"
  echo "back.kept $kept" >>"$seen"
  echo "back.running $(uncorked "$back_input" "$dir/back.events")" >>"$seen"
  stop_subscriber
}

# Just after the first sound after the rest: is it the stream kept at rest that plays it (is it
# still there, and was it uncorked)? A busy machine may have corked it again by now.
look_woken() {
  local kept=0
  [[ -z $rest_input ]] || kept=$(game_inputs | awk -v index_="$rest_input" '$1 == index_' | grep -c . || true)
  echo "woken.kept $kept" >>"$seen"
  echo "woken.running $(uncorked "$rest_input" "$dir/after-rest.events")" >>"$seen"
  stop_subscriber
}

status=0
QT_QPA_PLATFORM=offscreen "$binary" play "$dir/events.txt" "$round_seconds" "$dir/signal" "$rest_ms" "$keep_ms" &
game=$!
restarted=0 stalled_once=0
# A look at the server, once, when the script signals for it.
declare -A looked_at=()
look_once() {
  local signal=$1
  shift
  [[ -e $dir/signal/$signal && -z ${looked_at[$signal]:-} ]] || return 0
  looked_at[$signal]=1
  "$@"
}
while kill -0 "$game" 2>/dev/null; do
  look_once rest look_at_rest
  look_once woken look_woken
  look_once away look_away
  look_once selected look_selected
  look_once silent look silent
  if [[ -e $dir/signal/kill && $restarted == 0 ]]; then
    restarted=1
    restart_server || restarted=2
  fi
  if [[ -e $dir/signal/stall && $stalled_once == 0 && $restarted == 1 ]]; then
    stalled_once=1
    stall_server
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
look end
echo "end.dead $(count_dead)" >>"$seen"
echo "queue.full $(cat "$dir"/pipewire-pulse.log 2>/dev/null | grep -c 'queue full' || true)" >>"$seen"
# A server process that crashed says so in its log (one killed on purpose, above, does not).
echo "crash $(cat "$dir"/*.log 2>/dev/null | grep -ciE 'segmentation fault|core dumped|assertion .* failed' || true)" >>"$seen"
pulse_stop
"$binary" check "$dir" "$kind"
