#!/usr/bin/env bash
# The .deb that the package tests share, made by cpack from this build into a folder of its own.
#   MakePackage.sh BUILD FOLDER
set -euo pipefail
build=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder"
(cd "$build" && cpack -G DEB -B "$folder" >"$folder/cpack.log" 2>&1) || { cat "$folder/cpack.log"; echo "FAILED: cpack"; exit 1; }
ls "$folder"/roadkiosk_*.deb
