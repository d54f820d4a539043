# A private sound server for the live sound tests and the benchmarks, sourced by them: a
# PulseAudio daemon, or PipeWire with WirePlumber and pipewire-pulse (what most desktops run
# now), each with a null sink "tandrel_null". Everything the servers and their clients look for
# lives in one private folder: no system or user daemon, cookie or bus is touched (PipeWire's
# session manager gets a D-Bus session bus of its own there). The servers stay our children, so
# they are stopped by their ids; new ones can be started on the same socket after the first
# are gone.
#
# The game finds the server at $PULSE_SERVER; the test's own tools (pactl, parec, pacat) reach
# it at $pulse_tools, a socket of their own, so they can be at work before the game's socket
# opens.
#
#   pulse_require TOOL...
#                     exits 77 (skipped), saying why, when a tool is not installed
#   pulse_setup DIR [--server-spec] [--pipewire]
#                     exports the private world (HOME, XDG_*, PULSE_*) under DIR; with
#                     --server-spec the null sink takes the server's default sample spec (as a
#                     desktop's sink does) instead of 44100 Hz mono; with --pipewire the server
#                     is PipeWire (pulse_kind says which)
#   pulse_start [--later]
#                     starts the server with its null sink and opens the game's socket (with
#                     --later, only the tools' socket; pulse_open opens the game's);
#                     pulse_daemon holds the id of the process that speaks to the game,
#                     pulse_pids those of every server process; false (with the log's end
#                     printed) when it does not answer
#   pulse_up DIR [--pipewire]
#                     pulse_setup and pulse_start, or exits 77 (skipped) saying why
#   pulse_open        opens the game's socket
#   pulse_stop        stops the servers started last, if any
#   pulse_kill        kills them at once (SIGKILL), as a crashed or restarted server goes
#   pulse_rss_mib     "name=MiB ..." of each server process
#   pulse_gone        the names of the server processes (started last) that are no longer
#                     running, one a line: crashed or killed, reaped or not

pulse_dir=
pulse_daemon=
pulse_pids=()
pulse_names=()
pulse_tools=
pulse_kind=pulseaudio

pulse_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/test installs pulseaudio, pulseaudio-utils, pipewire, pipewire-pulse and wireplumber)"
      exit 77
    fi
  done
}

pulse_setup() {
  pulse_dir=$1
  shift
  local spec=" rate=44100 channels=1" pw_spec="audio.rate = 44100 audio.channels = 1 audio.position = [ MONO ]"
  pulse_kind=pulseaudio
  while (($#)); do
    case $1 in
      --server-spec) spec="" pw_spec="audio.position = [ FL FR ]" ;;
      --pipewire) pulse_kind=pipewire ;;
    esac
    shift
  done
  mkdir -p "$pulse_dir/home" "$pulse_dir/config" "$pulse_dir/runtime" "$pulse_dir/state" "$pulse_dir/xdg"
  chmod 700 "$pulse_dir/xdg"
  export HOME=$pulse_dir/home XDG_CONFIG_HOME=$pulse_dir/config XDG_RUNTIME_DIR=$pulse_dir/xdg
  export XDG_DATA_HOME=$pulse_dir/home/data XDG_CONFIG_DIRS=$pulse_dir/config-dirs XDG_STATE_HOME=$pulse_dir/state
  export PULSE_RUNTIME_PATH=$pulse_dir/runtime PULSE_STATE_PATH=$pulse_dir/state PULSE_CONFIG_PATH=$pulse_dir/config
  export DBUS_SESSION_BUS_ADDRESS=disabled: PULSE_SERVER=unix:$pulse_dir/native
  cat >"$pulse_dir/client.conf" <<EOF
autospawn = no
default-server = unix:$pulse_dir/native
EOF
  export PULSE_CLIENTCONFIG=$pulse_dir/client.conf
  pulse_tools=unix:$pulse_dir/tools
  if [[ $pulse_kind == pipewire ]]; then
    # PipeWire reads its own configuration and drop-ins from XDG_CONFIG_HOME: the null sink,
    # and pipewire-pulse's two sockets. The game's is a link to the second, made by
    # pulse_open, so that it can open later.
    export PIPEWIRE_RUNTIME_DIR=$pulse_dir/xdg
    mkdir -p "$pulse_dir/config/pipewire/pipewire.conf.d" "$pulse_dir/config/pipewire/pipewire-pulse.conf.d"
    cat >"$pulse_dir/config/pipewire/pipewire.conf.d/tandrel-null-sink.conf" <<EOF
context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = tandrel_null
      node.description = "Tandrel null sink"
      media.class = Audio/Sink
      $pw_spec
      monitor.channel-volumes = true
      object.linger = true
    }
  }
]
EOF
    # WirePlumber looks for no devices: the null sink is all the private server has, and its
    # device monitors watch /dev, where every write to /dev/null on the machine wakes them.
    mkdir -p "$pulse_dir/config/wireplumber/main.lua.d" "$pulse_dir/config/wireplumber/bluetooth.lua.d"
    printf '%s\n' "alsa_monitor.enabled = false" "v4l2_monitor.enabled = false" "libcamera_monitor.enabled = false" \
      >"$pulse_dir/config/wireplumber/main.lua.d/51-tandrel-no-devices.lua"
    echo "bluez_monitor.enabled = false" >"$pulse_dir/config/wireplumber/bluetooth.lua.d/51-tandrel-no-devices.lua"
    cat >"$pulse_dir/config/pipewire/pipewire-pulse.conf.d/tandrel-sockets.conf" <<EOF
pulse.properties = {
  server.address = [ "unix:$pulse_dir/tools" "unix:$pulse_dir/pw-native" ]
}
EOF
  else
    cat >"$pulse_dir/server.pa" <<EOF
load-module module-null-sink sink_name=tandrel_null$spec
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/tools
set-default-sink tandrel_null
EOF
  fi
}

pulse_up() {
  local dir=$1
  shift
  pulse_setup "$dir" "$@"
  if ! pulse_start; then
    echo "SKIPPED: the private $pulse_kind server did not start"
    exit 77
  fi
}

pulse_open() {
  if [[ $pulse_kind == pipewire ]]; then
    ln -sfn "$pulse_dir/pw-native" "$pulse_dir/native"
  else
    pactl -s "$pulse_tools" load-module module-native-protocol-unix auth-anonymous=1 socket="$pulse_dir/native" >/dev/null
  fi
}

# Starts a server process of ours in the background, its output to LOG: "pulse_spawn NAME LOG
# COMMAND...".
pulse_spawn() {
  local name=$1 log=$2
  shift 2
  "$@" >"$log" 2>&1 &
  pulse_pids+=($!)
  pulse_names+=("$name")
}

pulse_start() {
  pulse_pids=() pulse_names=()
  if [[ $pulse_kind == pipewire ]]; then
    rm -f "$pulse_dir/native" "$pulse_dir/pw-native" "$pulse_dir/tools" "$pulse_dir/bus"
    # WirePlumber keeps its state on the session bus: one of our own, in the private folder.
    pulse_spawn dbus-daemon "$pulse_dir/dbus.log" dbus-daemon --session --nofork --nopidfile --address="unix:path=$pulse_dir/bus"
    local bus=unix:path=$pulse_dir/bus
    for _ in $(seq 50); do [[ -S $pulse_dir/bus ]] && break; sleep 0.02; done
    pulse_spawn pipewire "$pulse_dir/pipewire.log" env DBUS_SESSION_BUS_ADDRESS="$bus" pipewire
    for _ in $(seq 100); do [[ -S $pulse_dir/xdg/pipewire-0 ]] && break; sleep 0.02; done
    pulse_spawn wireplumber "$pulse_dir/wireplumber.log" env DBUS_SESSION_BUS_ADDRESS="$bus" wireplumber
    pulse_spawn pipewire-pulse "$pulse_dir/pipewire-pulse.log" env DBUS_SESSION_BUS_ADDRESS="$bus" pipewire-pulse
    pulse_daemon=${pulse_pids[3]}
  else
    # -n: only our configuration. As root the daemon warns that it is meant for a user, and
    # runs all the same.
    pulse_spawn pulseaudio "$pulse_dir/daemon.log" pulseaudio -n -F "$pulse_dir/server.pa" --daemonize=no \
      --exit-idle-time=-1 --use-pid-file=no --disallow-exit=yes --log-target=stderr
    pulse_daemon=${pulse_pids[0]}
  fi
  local up=1 pid
  for _ in $(seq 100); do
    # Up when the tools are answered and the null sink is there (WirePlumber has it ready).
    if pactl -s "$pulse_tools" list sinks short 2>/dev/null | grep -q tandrel_null; then
      up=0
      break
    fi
    for pid in "${pulse_pids[@]}"; do kill -0 "$pid" 2>/dev/null || break 2; done
    sleep 0.1
  done
  if ((up == 0)); then
    pactl -s "$pulse_tools" set-default-sink tandrel_null >/dev/null 2>&1 || true
  else
    tail -n 5 "$pulse_dir"/*.log 2>/dev/null || true
    return 1
  fi
  [[ ${1:-} == --later ]] || pulse_open
}

pulse_signal() {
  local signal=$1 i
  rm -f "$pulse_dir/native"
  # The one that speaks to clients first, the bus last.
  for ((i = ${#pulse_pids[@]} - 1; i >= 0; i--)); do
    kill "-$signal" "${pulse_pids[i]}" 2>/dev/null || true
    wait "${pulse_pids[i]}" 2>/dev/null || true
  done
  pulse_pids=() pulse_names=()
  pulse_daemon=
}

pulse_stop() { [[ -z $pulse_dir ]] || pulse_signal TERM; }

pulse_kill() { [[ -z $pulse_dir ]] || pulse_signal KILL; }

pulse_rss_mib() {
  local i out=""
  for i in "${!pulse_pids[@]}"; do
    [[ ${pulse_names[i]} == dbus-daemon ]] && continue
    out+="${out:+ }${pulse_names[i]}=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/"${pulse_pids[i]}"/status 2>/dev/null)"
  done
  echo "$out"
}

pulse_gone() {
  local i stat
  for i in "${!pulse_pids[@]}"; do
    # A child that died stays a zombie until it is waited for, and kill -0 still finds it.
    stat=$(cat /proc/"${pulse_pids[i]}"/stat 2>/dev/null) && stat=${stat##*) } && [[ ${stat%% *} != [ZX] ]] ||
      echo "${pulse_names[i]}"
  done
}
