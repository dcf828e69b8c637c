#!/usr/bin/env bash
# Installs the Debian packages vornhold builds with; does nothing when all are present.
set -euo pipefail
# xvfb: the private X server the windowed tests open their window on.
# clang-16: the second compiler the test command builds with.
pkgs=(g++ clang-16 cmake make pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libsqlite3-dev libcurl4-openssl-dev libzip-dev libssl-dev nlohmann-json3-dev libcpp-httplib-dev libtinyxml2-dev libwebsockets-dev
      libgtest-dev googletest fonts-wqy-microhei
      xvfb)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
