#!/usr/bin/env bash
# The whole unattended host run of examples/host, timed from the command
# line, against the time its engine runs take (the aim: at least 90% of the
# run in the engine).
#
# The program runs from a copy of the build's program folder whose engine
# is a wrapper that times the real one, so the build's folder stays as it
# is; the wrapper's own start counts as the program's time. Reported per
# run: wall time in all and in the engine, and processor time (user +
# system) of the program itself and of the engine.
#   bench/host_run_bench.sh [RUNS]      (default 5; build first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bin=${BUILD_DIR:-build}/bin
[ -x "$bin/sedtrace" ] && [ -x "$bin/sdvmodel" ] || { echo "build first: $bin/sedtrace" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/run"
cp -r "$bin"/. "$work/program/"
mv "$work/program/sdvmodel" "$work/program/sdvmodel.real"
cat >"$work/program/sdvmodel" <<EOF
#!/bin/bash
TIMEFORMAT='%3R %3U %3S'
{ time "$work/program/sdvmodel.real" 2>/dev/null; } 2>>"$work/engine_times"
EOF
chmod +x "$work/program/sdvmodel"

TIMEFORMAT='%3R %3U %3S'
: >"$work/all"
for ((k = 1; k <= runs; k++)); do
    rm -f "$work"/run/* "$work/engine_times"
    cp examples/host/lake.gid examples/host/lake.wff examples/host/lake.ato "$work/run/"
    { time env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$work/program/sedtrace" /run "$work/run/lake" "$work/run/out" - - MOD7 2>/dev/null; } 2>"$work/run_time"
    [ -f "$work/run/out.wcf" ] && [ -f "$work/run/out.scf" ] && [ -f "$work/run/out.wff" ] &&
        [ ! -f "$work/run/out.err" ] || { echo "the run failed" >&2; cat "$work/run/out.err" >&2 || true; exit 1; }
    # wall, user, system of the whole run (the engine included), then of the engine runs
    read -r wall user system <"$work/run_time"
    read -r engine_wall engine_cpu < <(awk '{ w += $1; c += $2 + $3 } END { print w, c }' "$work/engine_times")
    echo "$wall $user $system $engine_wall $engine_cpu" >>"$work/all"
    awk -v k="$k" -v w="$wall" -v c="$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')" \
        -v ew="$engine_wall" -v ec="$engine_cpu" 'BEGIN {
        printf "run %d: %.0f ms in all, %.0f ms in the engine (%.0f%%); processor: program %.0f ms, engine %.0f ms\n",
            k, 1000 * w, 1000 * ew, 100 * ew / w, 1000 * (c - ec), 1000 * ec }'
done
awk '{ w += $1; c += $2 + $3; ew += $4; ec += $5 } END {
    printf "all %d runs: %.0f%% of the wall time and %.0f%% of the processor time in the engine\n",
        NR, 100 * ew / w, 100 * ec / c }' "$work/all"
