#!/usr/bin/env bash
# Installs the desktop game into a temporary prefix and builds the .deb, then plays 60 headless
# frames from each (started from another working folder) and checks that no path of this machine's
# source tree is in the installed binary. Leaves build/quillby_<version>_<arch>.deb.
#     scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh quillby
work=$(mktemp -d /tmp/quillby-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset QUILLBY_ASSETS

play() {  # play BINARY: 60 frames from / with a fresh data folder; fails on a missing asset
  local log="$work/play.log"
  (cd / && "$1" --headless --frames 60 --data-dir "$(mktemp -d "$work/data-XXXXXX")") >"$log" 2>&1 || {
    cat "$log"; echo "package: $1 failed"; exit 1; }
  if grep -E "RESOURCES:|FONT:" "$log"; then echo "package: $1 misses assets"; exit 1; fi
  if strings "$1" | grep -F "$PWD/"; then echo "package: $1 holds a path of the source tree"; exit 1; fi
  echo "package: $1 plays"
}

cmake --install build --prefix "$work/prefix" >/dev/null
for f in bin/quillby share/quillby/assets/Fonts/FontMap.json share/quillby/config/settings.json \
         share/applications/quillby.desktop share/icons/hicolor/scalable/apps/quillby.svg \
         share/icons/hicolor/256x256/apps/quillby.png; do
  [ -e "$work/prefix/$f" ] || { echo "package: not installed: $f"; exit 1; }
done
play "$work/prefix/bin/quillby"

(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/quillby_*.deb | head -1)
dpkg-deb -x "$deb" "$work/deb"
play "$work/deb/usr/bin/quillby"
dpkg-deb -f "$deb" Package Version Depends
echo "package: $deb"
