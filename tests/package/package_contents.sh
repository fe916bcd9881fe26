#!/usr/bin/env bash
# The Debian package built by package_build: its file list, the checkers Debian's tools offer for
# its desktop entry, metadata and manual pages, and the program started through its /usr/bin link.
set -euo pipefail
deb="$(ls "$1"/veltrana_*.deb)"
for tool in dpkg-deb desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
fail() { echo "FAILED: $*"; exit 1; }

listing="$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }')"
for f in usr/lib/veltrana/Veltrana usr/lib/veltrana/ReadMe.txt usr/lib/veltrana/ReadMe.en.txt usr/bin/veltrana-map \
         usr/share/applications/veltrana.desktop usr/share/metainfo/org.veltrana.Veltrana.metainfo.xml \
         usr/share/man/man1/veltrana.1.gz usr/share/man/man1/veltrana-map.1.gz \
         usr/share/doc/veltrana/copyright usr/share/doc/veltrana/changelog.gz \
         usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/veltrana.png; do
  grep -qx "./$f" <<<"$listing" || fail "the package lacks /$f"
done
grep -qx "./usr/bin/veltrana -> ../lib/veltrana/Veltrana" <<<"$listing" || fail "/usr/bin/veltrana is no link to the program"
! grep -q "^./usr/bin/.*\.txt" <<<"$listing" || fail "a text file in /usr/bin"
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "Depends lacks Qt: $(dpkg-deb -f "$deb" Depends)"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/veltrana.desktop" || fail "desktop entry"
grep -qx "Exec=/usr/bin/veltrana %f" "$root/usr/share/applications/veltrana.desktop" || fail "Exec line"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.veltrana.Veltrana.metainfo.xml" >/dev/null \
  || fail "AppStream metadata: $(appstreamcli validate --no-net "$root/usr/share/metainfo/org.veltrana.Veltrana.metainfo.xml")"
for page in veltrana veltrana-map; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page(1): $warnings"
done
[ "$("$root/usr/bin/veltrana" --version)" = "Veltrana 1.0.1" ] || fail "the link does not start the program"
"$root/usr/bin/veltrana-map" --help >/dev/null || fail "veltrana-map --help"
echo passed
