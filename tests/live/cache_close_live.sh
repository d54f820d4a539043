#!/usr/bin/env bash
# A private PulseAudio daemon (see private-pulse.sh) for cache_close_live, which reaches it
# through a go-between of its own. Exits 77 (skipped) with the reason when the server cannot
# run here.
#   cache_close_live.sh CACHE_CLOSE_LIVE_BINARY [GTEST ARGS...]
set -euo pipefail
binary=$1
shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=private-pulse.sh
source "$here/private-pulse.sh"
pulse_require pulseaudio pactl
dir=$(mktemp -d "${TMPDIR:-/tmp}/tandrel-cache.XXXXXX")
cleanup() {
  pulse_stop
  rm -rf "$dir"
}
trap cleanup EXIT
pulse_up "$dir"
# The go-between passes the socket's bytes, not shared memory or the descriptors that set it up.
printf '%s\n' "enable-shm = no" "enable-memfd = no" >>"$PULSE_CLIENTCONFIG"
TANDREL_PULSE_TOOLS=$pulse_tools TANDREL_CACHE_DIR=$dir "$binary" "$@"
