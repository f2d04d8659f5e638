#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed copy as an operator would.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
tool="$prefix/bin/roadkiosk-tool"
[ -x "$prefix/bin/roadkiosk" ] || { echo "no program installed"; exit 1; }
[ -f "$prefix/share/applications/roadkiosk.desktop" ] || { echo "no desktop file"; exit 1; }
[ -f "$prefix/share/icons/hicolor/scalable/apps/roadkiosk.svg" ] || { echo "no icon"; exit 1; }
# A plain install keeps plain content folders beside the program, no links into releases.
for folder in FXML FOTO PETA "FOTO JBT"; do
    [ -d "$prefix/lib/roadkiosk/$folder" ] && [ ! -L "$prefix/lib/roadkiosk/$folder" ] ||
        { echo "$folder beside the installed program is no plain folder"; exit 1; }
done
[ ! -e "$prefix/share/roadkiosk/sample-content" ] || { echo "a plain install carries the package's sample copy"; exit 1; }
"$tool" --version | grep -q '^roadkiosk-tool '
"$tool" --help | grep -q 'drive'
if "$tool" --help | grep -q '  check'; then
    "$tool" check >/dev/null || { echo "check found problems in the installed sample content"; exit 1; }
fi
out=$(printf 'show rs41A "Scene 4" play\nsettle\nclick BTX0041A\n' | QT_QPA_PLATFORM=offscreen "$tool" drive)
echo "$out" | sed -n 2p | grep -q '"T4N0041A":"004.1A.K"' || { echo "the installed copy did not show its content"; echo "$out"; exit 1; }
echo "$out" | sed -n 3p | grep -q '"ended":true'
echo "installed copy works"
