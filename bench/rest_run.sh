#!/bin/sh
# How the real game rests between frames in the menu and in play, under SDL's
# dummy drivers: processor time (user + system) and voluntary context switches
# of all its threads over 10 s, from /proc, and its frame lengths.
# Usage: rest_run.sh GAME_BINARY DATA_FOLDER PROBE_LIBRARY
set -eu
game=$1 data=$2 probe=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$data" "$work/data"
run() { # what keys
    rm -f "$work/out"
    (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" \
        REST_KEYS="$2" REST_FROM=6000 REST_FOR=10000 REST_OUT="$work/out" "$game" >/dev/null 2>&1) || true
    [ -s "$work/out" ] || { echo "  $1: the game ended before the measurement"; return; }
    read cpu switches frames mean min max <"$work/out"
    awk -v w="$1" -v c="$cpu" -v s="$switches" -v n="$frames" -v m="$mean" -v lo="$min" -v hi="$max" 'BEGIN {
        printf "  %s: %.2f%% of a core (goal at most 2%%), %.0f wake-ups a second (goal at most 60),\n", w, c / 100, s / 10
        printf "    %d frames shown, %.2f ms apart on average (goal: 60 ms as before); %.1f to %.1f ms apart,\n", n, m, lo, hi
        printf "    as the drawing of each frame and a busy machine vary when a frame is shown\n" }'
}
# The logo sequence takes about 3.7 s; the window starts at 6 s.
run menu ""
run "play (a new arcade game)" "down@4500,return@4800"
