#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing),
# then configures and builds into build/ (or the folder given by BUILD_DIR; extra
# CMake arguments in SEDTRACE_CMAKE_ARGS).
#   scripts/setup.sh [--sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libcairo2-dev libpixman-1-dev libpng-dev
  libx11-dev libxtst-dev libcups2-dev
  xvfb xauth ffmpeg poppler-utils libsdl2-dev libsdl2-gfx-dev hershey-fonts-data
  imagemagick netpbm libmagickcore-dev
  libjpeg-turbo-progs libjpeg62-turbo-dev
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

sanitize=OFF
[ "${1:-}" = "--sanitize" ] && sanitize=ON

if [ "$sanitize" = ON ]; then
  build_dir=${BUILD_DIR:-build-sanitize}
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DSEDTRACE_SANITIZE=ON -DSEDTRACE_GUI=OFF ${SEDTRACE_CMAKE_ARGS:-} >/dev/null
else
  build_dir=${BUILD_DIR:-build}
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${SEDTRACE_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)"
