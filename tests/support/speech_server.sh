# Sourced by the tests that listen to real speech: speech-dispatcher with the
# espeak-ng synthesiser, playing on the null sink of null_sink.sh (start that
# first), logging every utterance with the time it started and ended. Needs
# wait_for.sh sourced first.
#   speech_packages_missing        prints what is missing, fails when nothing is
#   start_speech_server RUN_FOLDER
# starts the server on a socket of RUN_FOLDER (never the user's own), exports
# SPEECHD_ADDRESS for the clients started after it, sets spd_pid and
# speech_log (the server's log, read by speech_log.py) and returns once the
# server takes connections.
speech_packages_missing() {
  for tool in speech-dispatcher espeak-ng; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool"; return 0; }
  done
  [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] || { echo "speech-dispatcher-espeak-ng"; return 0; }
  return 1
}

start_speech_server() {
  speech_dir="$1/speechd"
  mkdir -p "$speech_dir/conf/modules" "$speech_dir/log"
  # Level 5 logs when each message is taken from the queue and the marks the
  # audio output reaches at its start and its end.
  cat >"$speech_dir/conf/speechd.conf" <<CONF
AudioOutputMethod "pulse"
LogLevel 5
DefaultModule espeak-ng
DefaultLanguage "it"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
CONF
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speech_dir/conf/modules/" 2>/dev/null ||
    : >"$speech_dir/conf/modules/espeak-ng.conf"
  speech-dispatcher --run-single --timeout 0 --log-level 5 --log-dir "$speech_dir/log" \
    --config-dir "$speech_dir/conf" --socket-path "$speech_dir/speechd.sock" \
    --pid-file "$speech_dir/speechd.pid" >"$speech_dir/server.out" 2>&1 &
  spd_pid=$!
  speech_log="$speech_dir/log/speech-dispatcher.log"
  export SPEECHD_ADDRESS="unix_socket:$speech_dir/speechd.sock"
  wait_for 60 "speech-dispatcher" test -S "$speech_dir/speechd.sock" || { cat "$speech_dir/server.out"; return 1; }
}
