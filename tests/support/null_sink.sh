# Sourced by the tests that listen to the game: a PulseAudio server of the
# test's own with only a null sink ("borvantia_test"), whose monitor a test
# records. Needs wait_for.sh sourced first.
#   start_null_sink RUN_FOLDER
# makes RUN_FOLDER the private runtime folder and home (its socket is
# RUN_FOLDER/pulse/native, so two tests never share a server), starts the
# server, sets pa_pid and returns once it answers. Display variables are
# unset: each test starts its own X server.
start_null_sink() {
  export XDG_RUNTIME_DIR="$1" HOME="$1" PULSE_SERVER="unix:$1/pulse/native"
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$1/pulse"
  chmod 700 "$1"
  # -n: no default script, so nothing but the null sink and the socket; as root
  # (CI) PulseAudio warns that it is not meant to run so, and runs.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr \
    -L "module-null-sink sink_name=borvantia_test" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$1/pulse/native" 2>"$1/pulse.log" &
  pa_pid=$!
  wait_for 60 "PulseAudio" pactl info || { cat "$1/pulse.log"; return 1; }
}
