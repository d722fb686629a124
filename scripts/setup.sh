#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Does nothing when
# everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
  git cmake ninja-build g++ clang clang-format clang-tidy libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3-stdnum
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev pkg-config
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  xvfb x11-utils xdotool xclip imagemagick python3 openbox libxcb1-dev
  wine wine32:i386 fonts-dejavu-core fonts-liberation locales
  emscripten chromium chromium-l10n
  dpkg-dev nsis lintian appstream desktop-file-utils mmdebstrap man-db devscripts
  libzip-dev libexpat1-dev libfreexl-dev zlib1g-dev
  libreoffice-calc-nogui python3-openpyxl python3-odf poppler-utils
  postgresql-15 postgresql-server-dev-15 postgresql-plpython3-15
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  # wine32 is an i386 package.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  echo "Installing: ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The web page's tests drive Chromium from Node (puppeteer-core, installed by
# npm from tests/web/package-lock.json). A Node that brings its own npm is
# kept; otherwise Debian's.
if ! command -v npm >/dev/null 2>&1; then
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi

# The Windows program's tests run it under a Cyrillic and a Western locale:
# Wine takes the ANSI code page from the Unix locale, which must exist. The
# CLI's tests also read dates and messages in a Ukrainian locale, and the
# date separator of a locale whose formats hold multi-byte characters. The
# Linux dialog's fault report is tested under a Bulgarian LANG and LC_TIME,
# as a Bulgarian user has them: with the locale there, not one that the C
# library refuses.
wanted_locales=(en_US.UTF-8 ru_RU.UTF-8 uk_UA.UTF-8 ja_JP.UTF-8 bg_BG.UTF-8)
generate=0
for l in "${wanted_locales[@]}"; do
  if ! locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}"; then
    "${sudo[@]}" sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    grep -qx "${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    generate=1
  fi
done
[ "$generate" -eq 0 ] || "${sudo[@]}" locale-gen >/dev/null

# The web build compiles zlib, libzip, expat and freexl from their Debian
# source packages, at the versions installed above.
"$(dirname "$0")/debian_sources.sh"
