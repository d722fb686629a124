#!/usr/bin/env bash
# Builds the web page and serves it on 127.0.0.1, printing the address. With
# a display it opens the page in Chromium and serves until interrupted;
# without one it says so, loads the page in headless Chromium, decodes the
# sample code, saves a screenshot under build/ and says where it is.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset web >/dev/null
cmake --build --preset web

work=$(mktemp -d)
. scripts/own_processes.sh
cleanup() {
  end_own
  rm -rf "$work"
}
trap cleanup EXIT

python3 -u -m http.server 0 --bind 127.0.0.1 --directory build/web \
  >"$work/server.log" 2>&1 &
server=$!
own "$server"
port=
for _ in $(seq 200); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "The web server did not start." >&2
  exit 1
fi
address="http://127.0.0.1:$port/"
echo "Zelvora's web page: $address"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # Chromium refuses to run as root without --no-sandbox.
  browser_args=()
  [ "$(id -u)" -ne 0 ] || browser_args=(--no-sandbox)
  chromium "${browser_args[@]}" "$address" >/dev/null 2>&1 &
  echo "Serving until you press Ctrl+C."
  wait "$server"
  exit 0
fi

echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): loading the page in headless Chromium instead."
[ -d tests/web/node_modules ] ||
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
screenshot=build/zelvora-web-screenshot.png
node tests/web/demo.mjs "$address" "$screenshot"
echo "The page after \"Go\" on the sample code: $screenshot"
