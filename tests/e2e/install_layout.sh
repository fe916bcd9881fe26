#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop user gets there.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in lib/veltrana/Veltrana lib/veltrana/ReadMe.txt lib/veltrana/ReadMe.en.txt bin/veltrana bin/veltrana-map \
         share/applications/veltrana.desktop share/metainfo/org.veltrana.Veltrana.metainfo.xml \
         share/man/man1/veltrana.1.gz share/man/man1/veltrana-map.1.gz \
         share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/veltrana.png; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
[ "$(readlink "$prefix/bin/veltrana")" = ../lib/veltrana/Veltrana ] || { echo "bin/veltrana is no relative link to the program"; exit 1; }
[ -x "$prefix/lib/veltrana/Veltrana" ] && [ -x "$prefix/bin/veltrana-map" ] || { echo "programs not executable"; exit 1; }
desktop="$prefix/share/applications/veltrana.desktop"
grep -qx "Exec=$prefix/bin/veltrana %f" "$desktop" || { echo "desktop entry does not start the installed program:"; grep Exec "$desktop"; exit 1; }
grep -qx "Icon=veltrana" "$desktop" || { echo "desktop entry names no icon"; exit 1; }
[ "$("$prefix/bin/veltrana" --version)" = "Veltrana 1.0.1" ] || { echo "the link does not start the program"; exit 1; }
"$prefix/bin/veltrana-map" --help >/dev/null
echo passed
