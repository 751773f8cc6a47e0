#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing.
set -e
PKGS="build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev libssl-dev zlib1g-dev
libminizip-dev libpugixml-dev libfreetype-dev fonts-liberation openjdk-17-jdk-headless microsocks tinyproxy
dante-server"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "deps: installing$missing"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
