#!/bin/sh
# How the real game rests between frames in the menu and in play, under SDL's
# dummy drivers and on a real X display (Xvfb at depth 24 and at depth 16):
# processor time (user + system) and voluntary context switches of all its
# threads over 10 s, from /proc, its frame lengths and its peak memory; on
# the X displays also its start-up to the first logo frame, side by side
# with an empty SDL program opening the same window. Each figure is the
# median of RUNS runs (the machine may be busy with other work).
# Usage: rest_run.sh GAME_BINARY DATA_FOLDER PROBE_LIBRARY EMPTY_PROGRAM [RUNS]
set -eu
game=$1 data=$2 probe=$3 empty=$4 runs=${5:-3}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
ln -s "$data" "$work/data"

# The median of each column of a file of lines of numbers.
medians() {
    awk '{ for (i = 1; i <= NF; i++) v[i, NR] = $i; n = NF }
        END { for (i = 1; i <= n; i++) { m = 0; for (r = 1; r <= NR; r++) c[r] = v[i, r]
            for (a = 1; a <= NR; a++) for (b = a + 1; b <= NR; b++) if (c[b] < c[a]) { t = c[a]; c[a] = c[b]; c[b] = t }
            printf "%s%s", (NR % 2 ? c[(NR + 1) / 2] : (c[NR / 2] + c[NR / 2 + 1]) / 2), (i < n ? " " : "\n") } }' "$1"
}

one_rest() { # keys environment...
    keys=$1
    shift
    rm -f "$work/out"
    (cd "$work" && env SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" REST_KEYS="$keys" REST_FROM=6000 REST_FOR=10000 \
        REST_OUT="$work/out" "$@" "$game" >/dev/null 2>&1) || true
    [ -s "$work/out" ] && cat "$work/out"
}

rest() { # what keys environment...
    what=$1 keys=$2
    shift 2
    : >"$work/runs"
    i=0
    # a run the X server refused a connection to is run again
    while [ "$(wc -l <"$work/runs")" -lt "$runs" ] && [ "$i" -lt "$((runs * 3))" ]; do
        one_rest "$keys" "$@" >>"$work/runs" || true
        i=$((i + 1))
    done
    [ -s "$work/runs" ] || { echo "  $what: the game ended before the measurement"; return; }
    read cpu switches frames mean min max peak <<EOF2
$(medians "$work/runs")
EOF2
    lo=$(sort -n -k1 "$work/runs" | head -1 | cut -d' ' -f1) hi=$(sort -n -k1 "$work/runs" | tail -1 | cut -d' ' -f1)
    longest=$(sort -n -k6 "$work/runs" | tail -1 | cut -d' ' -f6)
    awk -v w="$what" -v c="$cpu" -v s="$switches" -v n="$frames" -v m="$mean" -v lo="$min" -v hi="$max" -v p="$peak" \
        -v clo="$lo" -v chi="$hi" -v top="$longest" -v r="$(wc -l <"$work/runs")" 'BEGIN {
        printf "  %s (median of %d runs): %.2f%% of a core (%.2f-%.2f%%; goal at most 2%%), %.0f wake-ups a second (goal at most 60),\n", w, r, c / 100, clo / 100, chi / 100, s / 10
        printf "    %d frames, %.2f ms apart on average (goal 60 ms), %.1f to %.1f ms apart (longest of all runs %.1f; goal at most 62 on an idle machine),\n", n, m, lo, hi, top
        printf "    peak memory %.1f MB (goal at most 23 MB)\n", p / 1024 }'
}

# Start-up to the first logo frame (the window's second update: the first
# is the cleared window), against the empty program's first update.
startup() { # environment...
    : >"$work/game"
    : >"$work/empty"
    i=0
    while [ "$(wc -l <"$work/game")" -lt "$((runs * 2 + 1))" ] && [ "$i" -lt "$((runs * 6))" ]; do
        for which in game empty; do
            rm -f "$work/out"
            program=$game n=2
            [ "$which" = empty ] && program=$empty n=1
            (cd "$work" && env "$@" SDL_AUDIODRIVER=dummy LD_PRELOAD="$probe" REST_FIRST_FRAME=$n REST_OUT="$work/out" \
                REST_T0="$(date +%s%N)" "$program" >/dev/null 2>&1) || true
            [ -s "$work/out" ] && cat "$work/out" >>"$work/$which"
        done
        i=$((i + 1))
    done
    read g_ms g_cpu <<EOF2
$(medians "$work/game")
EOF2
    read e_ms e_cpu <<EOF2
$(medians "$work/empty")
EOF2
    awk -v g="$g_ms" -v gc="$g_cpu" -v e="$e_ms" -v ec="$e_cpu" -v r="$(wc -l <"$work/game")" 'BEGIN {
        printf "  start-up to the first logo frame (median of %d runs, side by side): %.1f ms (processor %.1f ms) against %.1f ms (%.1f ms)\n", r, g, gc, e, ec
        printf "    for an empty SDL program opening the same window: %.1f ms more (goal at most 25 ms more)\n", g - e }'
}

# An X server of our own at a display number no other server holds. It does
# not reset when its last client leaves, as a desktop's server, which always
# has other clients, never does: SDL opens and closes a first connection to
# see whether a server is there, and a server resetting behind it kept the
# next connection waiting 30-50 ms in every program, the empty one too.
start_xvfb() { # depth
    n=$((3100 + $$ % 600))
    while :; do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            Xvfb ":$n" -screen 0 1920x1080x"$1" -noreset -nolisten tcp >/dev/null 2>&1 &
            xvfb=$!
            while kill -0 "$xvfb" 2>/dev/null && ! xdpyinfo -display ":$n" >/dev/null 2>&1; do sleep 0.1; done
            kill -0 "$xvfb" 2>/dev/null && { display=":$n"; return; }
            wait "$xvfb" 2>/dev/null || true
        fi
        n=$((n + 1))
    done
}

echo "SDL's dummy drivers (what the handheld's figures stand for):"
rest menu "" SDL_VIDEODRIVER=dummy
rest "play (a new arcade game)" "down@4500,return@4800" SDL_VIDEODRIVER=dummy
for depth in 24 16; do
    start_xvfb "$depth"
    echo "A real X display: Xvfb at depth $depth ($display):"
    rest menu "" SDL_VIDEODRIVER=x11 DISPLAY="$display"
    rest "play (a new arcade game)" "down@4500,return@4800" SDL_VIDEODRIVER=x11 DISPLAY="$display"
    startup SDL_VIDEODRIVER=x11 DISPLAY="$display"
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
done
