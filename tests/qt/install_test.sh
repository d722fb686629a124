#!/usr/bin/env bash
# What `cmake --install` puts on a desktop: the program, its desktop entry
# naming the program and the icon, the icon at every size of the hicolor
# theme it claims and as a scalable picture, the AppStream metadata and the
# manual page.
#
#   install_test.sh BUILD_DIR ICON_SIZE...
set -uo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
shift
icon_sizes=("$@")

. "$(dirname "$0")/../check.sh"

check "the program" test -x "$prefix/bin/zelvora"
entry=$prefix/share/applications/zelvora.desktop
check "the desktop entry" test -f "$entry"
for line in "Type=Application" "Name=Zelvora" "Exec=zelvora" "Icon=zelvora" \
            "Terminal=false" "StartupWMClass=Zelvora"; do
  check "desktop entry: $line" grep -qx "$line" "$entry"
done
# The edge of a PNG picture, from its header.
png_size() {
  python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(struct.unpack(">II", d[16:24])[0] if d[:8]==b"\x89PNG\r\n\x1a\n" else 0)' "$1"
}
for size in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zelvora.png
  check "the ${size} x ${size} icon" test "$(png_size "$icon" 2>/dev/null)" = "$size"
done

check "the scalable icon" \
  grep -q "<svg " "$prefix/share/icons/hicolor/scalable/apps/zelvora.svg"
check "the AppStream metadata" \
  grep -q "<launchable type=\"desktop-id\">zelvora.desktop<" \
  "$prefix"/share/metainfo/*.metainfo.xml
check "the manual page" grep -q "^\.TH ZELVORA 1" "$prefix/share/man/man1/zelvora.1"

finish
