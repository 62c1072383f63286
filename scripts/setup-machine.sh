#!/usr/bin/env bash
# Installs what building, running and testing Kestrin needs on a Debian machine (run as root).
set -euo pipefail

packages=(
    cmake g++ make pkg-config ccache
    juce-modules-source juce-tools
    zlib1g-dev libpng-dev libjpeg-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    fonts-dejavu-core
    libgtest-dev
    xvfb xauth xdotool imagemagick x11-utils
)

bash "$(dirname "$0")/ensure-packages.sh" "${packages[@]}"
