#!/usr/bin/env bash
# Builds what is missing and starts the program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exe=build/bin/sedtrace
if [ ! -x "$exe" ]; then
  echo "run: $exe has not been built yet" >&2
  exit 1
fi
exec "$exe" "$@"
