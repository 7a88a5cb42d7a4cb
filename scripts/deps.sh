#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libssl-dev libcurl4-openssl-dev libboost1.81-dev libcpp-httplib-dev libpng-dev libjpeg-dev libfreetype-dev fonts-dejavu-core
    rapidjson-dev libbson-dev clang libclang-rt-14-dev clang-format python3-pyftpdlib libcli11-dev locales
    ccache
)
# One query for every package (a call per package cost half a second at each build):
# an installed one prints "ii", an unknown one an error naming it.
mapfile -t missing < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>&1 |
    awk '/^dpkg-query: no packages found matching / { print $NF; next } $2 !~ /^ii/ { print $1 }')
if ((${#missing[@]})); then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
