#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each of them
# for a while from its seed corpus, several at a time.
#   scripts/fuzz.sh [SECONDS [TARGET...]]      (default 20 seconds, every target)
# New inputs go to a scratch folder per target (build-fuzz/corpus/<target>), crash
# inputs to build-fuzz/artifacts/; the exit status is non-zero when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

command -v clang++ >/dev/null || scripts/setup.sh >/dev/null
mkdir -p "$build_dir"
if ! { CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DSEDTRACE_FUZZ=ON -DSEDTRACE_GUI=OFF &&
       cmake --build "$build_dir" --parallel "$(nproc)"; } >"$build_dir/build.log" 2>&1; then
    grep -E -A5 'error|FAILED' "$build_dir/build.log" | head -n 60 >&2
    echo "fuzz: the clang build failed (log: $build_dir/build.log)" >&2
    exit 1
fi

mkdir -p "$build_dir/artifacts" "$build_dir/logs"
run_one() {  # target seed-folder
    local target=$1 seeds=$2 scratch="$build_dir/corpus/$1"
    mkdir -p "$scratch"
    if "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build_dir/artifacts/$target-" -print_final_stats=1 \
        "$scratch" "$seeds" >"$build_dir/logs/$target.log" 2>&1; then
        echo "fuzz: $target ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build_dir/logs/$target.log" | grep -o '[0-9]*$') runs)"
    else
        echo "fuzz: $target FAILED (log: $build_dir/logs/$target.log)"
        tail -n 40 "$build_dir/logs/$target.log"
        return 1
    fi
}

export -f run_one
export build_dir seconds
jobs_max=$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))
# Every listed target, or only those named on the command line.
while read -r target seeds; do
    [ -n "$target" ] || continue
    if (($#)) && [[ " $* " != *" $target "* ]]; then continue; fi
    echo "$target $seeds"
done <"$build_dir/fuzz/targets.txt" | xargs -r -P "$jobs_max" -L 1 bash -c 'run_one "$@"' _
