#!/usr/bin/env bash
# Fails when a C or C++ file of the tree differs from its clang-format form
# (the warnings name the files and lines; clang-format -i mends them).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 1; }
if ! git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror; then
  echo "check_format: files above are not in the house format (clang-format -i mends them)" >&2
  exit 1
fi
