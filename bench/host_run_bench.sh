#!/usr/bin/env bash
# The whole unattended host run of examples/host, timed from the command
# line, against the time its engine runs take: the run should spend at
# least 90% of its time in the engine.
#
# The program runs from a copy of the build's program folder whose engine
# is a wrapper that times the real one, so the build's folder stays as it
# is. The wrapper's own start-up counts as the program's time.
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
#!/bin/sh
start=\$(date +%s%N)
"$work/program/sdvmodel.real"
status=\$?
echo \$(( \$(date +%s%N) - start )) >>"$work/engine_ns"
exit \$status
EOF
chmod +x "$work/program/sdvmodel"

total_ns=0
engine_ns=0
for ((k = 1; k <= runs; k++)); do
    rm -f "$work"/run/* "$work/engine_ns"
    cp examples/host/lake.gid examples/host/lake.wff examples/host/lake.ato "$work/run/"
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$work/program/sedtrace" /run "$work/run/lake" "$work/run/out" - - MOD7
    total=$(( $(date +%s%N) - start ))
    [ -f "$work/run/out.wcf" ] && [ -f "$work/run/out.scf" ] && [ -f "$work/run/out.wff" ] &&
        [ ! -f "$work/run/out.err" ] || { echo "the run failed" >&2; cat "$work/run/out.err" >&2 || true; exit 1; }
    engine=$(awk '{ s += $1 } END { print s }' "$work/engine_ns")
    awk -v k="$k" -v t="$total" -v e="$engine" -v n="$(wc -l <"$work/engine_ns")" 'BEGIN {
        printf "run %d: %.1f ms in all, %.1f ms in the engine (%d runs), %.1f%%\n", k, t / 1e6, e / 1e6, n, 100 * e / t }'
    total_ns=$((total_ns + total))
    engine_ns=$((engine_ns + engine))
done
awk -v r="$runs" -v t="$total_ns" -v e="$engine_ns" 'BEGIN { printf "all %d runs: %.1f%% of the time in the engine\n", r, 100 * e / t }'
