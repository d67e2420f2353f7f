#!/bin/sh
# Installs the Debian packages the build and the tests need, if any is missing.
set -eu
packages="cmake ninja-build g++ googletest libbenchmark-dev
g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
wine wine64 util-linux file xvfb xdotool imagemagick
libsndfile1-dev libsoxr-dev libcli11-dev nlohmann-json3-dev dpf-plugins-vst lsp-plugins-vst
pkg-config valgrind sox libfreetype-dev libfontconfig-dev fonts-liberation zlib1g-dev libx11-dev libxres-dev
clang-14 libclang-rt-14-dev lv2-dev liblilv-dev lilv-utils sordi lv2file"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages:$missing (run as root to install them)" >&2
    exit 1
fi
echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
