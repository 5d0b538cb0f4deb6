#!/bin/sh
# One utterance of the logging speech module: written to the log with the time it
# starts, then as long as espeak-ng takes to say it in Czech, so that later speech
# cancels it as it would for a listener (speech-dispatcher stops the whole process
# group, so that a cancelled utterance has no end in the log). Usage: speak.sh LOG < text
text=$(cat | tr '\n' ' ')
printf '%s START %s\n' "$(date +%s.%N)" "$text" >>"$1"
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
printf '%s' "$text" | espeak-ng -v cs --stdin -w "$wav"
# 16-bit mono at 22050 Hz after a 44-byte header
sleep "$(awk -v bytes="$(stat -c %s "$wav")" 'BEGIN { printf "%.3f", (bytes - 44) / 44100 }')"
printf '%s END\n' "$(date +%s.%N)" >>"$1"
