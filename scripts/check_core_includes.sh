#!/usr/bin/env bash
# Fails when a file of the Qt-free core (app/core, app/host) includes Qt, the
# form layer platform/ui, or one of the program's Qt parts built on the core
# (app/shell, app/wizard, app/animation). The core's library has no Qt on its
# include path, but a header of those parts may still compile there by
# chance; this keeps the rule visible.
set -euo pipefail
cd "$(dirname "$0")/.."
folders=()
for f in app/core app/host; do [ -d "$f" ] && folders+=("$f"); done
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|qt|platform/ui/|app/(shell|wizard|animation)/)'
if found=$(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "${folders[@]}"); then
  echo "$found" >&2
  echo "check_core_includes: the core includes Qt or a Qt part of the program (lines above)" >&2
  exit 1
fi
