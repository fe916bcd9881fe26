#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop user gets there.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/Veltrana bin/ReadMe.txt bin/veltrana-map share/applications/veltrana.desktop \
         share/icons/hicolor/64x64/apps/veltrana.png share/icons/hicolor/32x32/apps/veltrana.png; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$prefix/bin/Veltrana" ] && [ -x "$prefix/bin/veltrana-map" ] || { echo "programs not executable"; exit 1; }
desktop="$prefix/share/applications/veltrana.desktop"
grep -qx "Exec=$prefix/bin/Veltrana" "$desktop" || { echo "desktop entry does not start the installed program:"; grep Exec "$desktop"; exit 1; }
grep -qx "Icon=veltrana" "$desktop" || { echo "desktop entry names no icon"; exit 1; }
"$prefix/bin/veltrana-map" --help >/dev/null
echo passed
