#!/usr/bin/env bash
# The game's sound against a real sound server: starts a private PulseAudio daemon with a null
# sink in a folder of its own (no system or user daemon is touched), records the sink's monitor
# with parec while sound_live plays a scripted stretch of the game, then checks the recording.
# Exits 77 (skipped) with the reason when the daemon or the recorder cannot run here.
#   sound_live.sh SOUND_LIVE_BINARY [ROUND_SECONDS]
set -euo pipefail
binary=$1
round_seconds=${2:-40}
skip=77

for tool in pulseaudio parec pactl; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/test installs pulseaudio and pulseaudio-utils)"
    exit $skip
  fi
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-sound.XXXXXX")
daemon=
recorder=
keeper=
cleanup() {
  for child in $recorder $keeper; do
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  done
  if [[ -n $daemon ]]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  if [[ -n ${TANDREL_KEEP_LIVE_SOUND:-} ]]; then cp "$dir"/{recording.raw,recording.epoch,events.txt,daemon.log} "$TANDREL_KEEP_LIVE_SOUND"/ 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

# Everything the daemon and its clients look for lives in the private folder; no D-Bus, no
# autospawn, no cookie from a real user.
mkdir -p "$dir/home" "$dir/config" "$dir/runtime" "$dir/state" "$dir/xdg"
chmod 700 "$dir/xdg"
export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/xdg
export XDG_DATA_HOME=$dir/home/data XDG_CONFIG_DIRS=$dir/config-dirs
export PULSE_RUNTIME_PATH=$dir/runtime PULSE_STATE_PATH=$dir/state PULSE_CONFIG_PATH=$dir/config
export DBUS_SESSION_BUS_ADDRESS=disabled: PULSE_SERVER=unix:$dir/native
cat >"$dir/client.conf" <<EOF
autospawn = no
default-server = unix:$dir/native
EOF
export PULSE_CLIENTCONFIG=$dir/client.conf
cat >"$dir/server.pa" <<EOF
load-module module-null-sink sink_name=tandrel_null rate=44100 channels=1
load-module module-native-protocol-unix auth-anonymous=1 socket=$dir/native
set-default-sink tandrel_null
EOF

# -n: only our configuration; --daemonize=no keeps it our child, so we can stop it by its id.
# As root the daemon warns that it is meant for a user, and runs all the same.
pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disallow-exit=yes --disallow-module-loading=yes --log-target=file:"$dir/daemon.log" &
daemon=$!
for _ in $(seq 50); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$daemon" 2>/dev/null || break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "SKIPPED: the private PulseAudio daemon did not start:"
  tail -5 "$dir/daemon.log" 2>/dev/null || true
  exit $skip
fi

# A null sink with no low-latency client renders seconds ahead and drops that when the game's
# stream comes; a silent stream of our own keeps it in step with the clock from the start.
pacat --playback --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 </dev/zero &
keeper=$!

parec --device=tandrel_null.monitor --format=s16le --rate=44100 --channels=1 --raw --latency-msec=20 \
  >"$dir/recording.raw" &
recorder=$!
# The recorder takes a moment to start: time the recording by the samples it already holds.
for _ in $(seq 100); do
  [[ -s $dir/recording.raw ]] && break
  sleep 0.05
done
if [[ ! -s $dir/recording.raw ]]; then
  echo "SKIPPED: parec recorded nothing from the private daemon's null sink"
  exit $skip
fi
now=$(date +%s%3N)
recording_epoch=$((now - $(stat -c %s "$dir/recording.raw") * 10 / 882))

status=0
QT_QPA_PLATFORM=offscreen "$binary" play "$dir/events.txt" "$round_seconds" || status=$?
sleep 0.5
kill "$recorder" 2>/dev/null || true
wait "$recorder" 2>/dev/null || true
recorder=
if ((status != 0)); then
  echo "FAILED: the game exited with status $status"
  exit 1
fi
echo "$recording_epoch" >"$dir/recording.epoch"
"$binary" check "$dir/recording.raw" "$recording_epoch" "$dir/events.txt"
