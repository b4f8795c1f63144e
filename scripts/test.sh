#!/usr/bin/env bash
# Builds and runs every test.  --sanitize: the non-GUI code under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
  scripts/setup.sh --sanitize
  build_dir=${BUILD_DIR:-build-sanitize}
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  scripts/setup.sh
  build_dir=${BUILD_DIR:-build}
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
