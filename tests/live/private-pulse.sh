# A private PulseAudio daemon for the live sound tests, sourced by them. Everything the daemon
# and its clients look for lives in one private folder: no D-Bus, no autospawn, no cookie or
# daemon of a real user is touched. The daemon stays our child (--daemonize=no), so it is
# stopped by its id; a new one can be started on the same socket after the first is gone.
#
# The game finds the daemon at $PULSE_SERVER; the test's own tools (pactl, parec, pacat) reach
# it at $pulse_tools, a socket of their own, so they can be at work before the game's socket
# opens.
#
#   pulse_require TOOL...
#                     exits 77 (skipped), saying why, when a tool is not installed
#   pulse_setup DIR [--server-spec]
#                     exports the private world (HOME, XDG_*, PULSE_*) under DIR; with
#                     --server-spec the null sink takes the daemon's default sample spec (as a
#                     desktop's sink does) instead of 44100 Hz mono
#   pulse_start [--later]
#                     starts a daemon with a null sink "tandrel_null" and opens the game's
#                     socket (with --later, only the tools' socket; pulse_open opens the
#                     game's); pulse_daemon holds its id; false (with the log's end printed)
#                     when it does not answer
#   pulse_up DIR      pulse_setup and pulse_start, or exits 77 (skipped) saying why
#   pulse_open        opens the game's socket
#   pulse_stop        stops the daemon started last, if any
#   pulse_kill        kills it at once (SIGKILL), as a crashed or restarted server goes

pulse_dir=
pulse_daemon=
pulse_tools=

pulse_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/test installs pulseaudio and pulseaudio-utils)"
      exit 77
    fi
  done
}

pulse_setup() {
  pulse_dir=$1
  local spec=" rate=44100 channels=1"
  [[ ${2:-} == --server-spec ]] && spec=""
  mkdir -p "$pulse_dir/home" "$pulse_dir/config" "$pulse_dir/runtime" "$pulse_dir/state" "$pulse_dir/xdg"
  chmod 700 "$pulse_dir/xdg"
  export HOME=$pulse_dir/home XDG_CONFIG_HOME=$pulse_dir/config XDG_RUNTIME_DIR=$pulse_dir/xdg
  export XDG_DATA_HOME=$pulse_dir/home/data XDG_CONFIG_DIRS=$pulse_dir/config-dirs
  export PULSE_RUNTIME_PATH=$pulse_dir/runtime PULSE_STATE_PATH=$pulse_dir/state PULSE_CONFIG_PATH=$pulse_dir/config
  export DBUS_SESSION_BUS_ADDRESS=disabled: PULSE_SERVER=unix:$pulse_dir/native
  cat >"$pulse_dir/client.conf" <<EOF
autospawn = no
default-server = unix:$pulse_dir/native
EOF
  export PULSE_CLIENTCONFIG=$pulse_dir/client.conf
  pulse_tools=unix:$pulse_dir/tools
  cat >"$pulse_dir/server.pa" <<EOF
load-module module-null-sink sink_name=tandrel_null$spec
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/tools
set-default-sink tandrel_null
EOF
}

pulse_up() {
  pulse_setup "$1"
  if ! pulse_start; then
    echo "SKIPPED: the private PulseAudio daemon did not start"
    exit 77
  fi
}

pulse_open() {
  pactl -s "$pulse_tools" load-module module-native-protocol-unix auth-anonymous=1 socket="$pulse_dir/native" >/dev/null
}

pulse_start() {
  # -n: only our configuration. As root the daemon warns that it is meant for a user, and runs
  # all the same.
  pulseaudio -n -F "$pulse_dir/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --disallow-exit=yes --log-target=file:"$pulse_dir/daemon.log" &
  pulse_daemon=$!
  local up=1
  for _ in $(seq 50); do
    pactl -s "$pulse_tools" info >/dev/null 2>&1 && up=0 && break
    kill -0 "$pulse_daemon" 2>/dev/null || break
    sleep 0.1
  done
  if ((up != 0)); then
    tail -5 "$pulse_dir/daemon.log" 2>/dev/null || true
    return 1
  fi
  [[ ${1:-} == --later ]] || pulse_open
}

pulse_stop() {
  if [[ -n $pulse_daemon ]]; then
    kill "$pulse_daemon" 2>/dev/null || true
    wait "$pulse_daemon" 2>/dev/null || true
  fi
  pulse_daemon=
}

pulse_kill() {
  if [[ -n $pulse_daemon ]]; then
    kill -KILL "$pulse_daemon" 2>/dev/null || true
    wait "$pulse_daemon" 2>/dev/null || true
  fi
  pulse_daemon=
}
