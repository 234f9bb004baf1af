#!/bin/sh
# Makes the hunt's cue, assets/sounds/hunt-cue.wav: two short rising tones,
# plainly unlike the system beep, small enough to start at once.
set -eu
out="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds/hunt-cue.wav"
sox -n -r 22050 -b 16 -c 1 "$out" \
  synth 0.07 sine 1568 fade q 0.005 0.07 0.02 : \
  synth 0.03 sine 0 : \
  synth 0.09 sine 2349 fade q 0.005 0.09 0.03 \
  vol 0.7
