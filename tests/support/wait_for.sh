# Sourced by the test scripts: waits for a condition, never for a guessed time.
#   wait_for SECONDS WHAT COMMAND [ARGUMENT...]
# runs COMMAND (quietly) until it succeeds; after SECONDS times the build's
# BORVANTIA_TIME_FACTOR (the sanitizer build runs several times slower) it
# says what it waited for and fails. The bound only ends a run that can no
# longer succeed: a busy machine makes the wait longer, not the test red.
wait_for() {
  wait_limit=$(($1 * ${BORVANTIA_TIME_FACTOR:-1}))
  wait_what="$2"
  shift 2
  wait_start=$(date +%s)
  until "$@" >/dev/null 2>&1; do
    if [ $(($(date +%s) - wait_start)) -ge "$wait_limit" ]; then
      echo "FAIL: waited ${wait_limit} s for $wait_what"
      return 1
    fi
    sleep 0.05
  done
}
