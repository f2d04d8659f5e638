#!/usr/bin/env bash
# The kiosk on a booted PC (BootedPc.py): the disk made from this build's .deb, a newer package of
# the same program for the upgrade, the atlas the screens are compared with, and the accelerator.
#   BootedPc.sh BUILD PACKAGE_FOLDER OUT
set -euo pipefail
build=$1
package_folder=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/VmImage.sh"
deb=$(ls "$package_folder"/roadkiosk_*.deb)
rm -rf "$out"
mkdir -p "$out"

# The same program as a newer version, for an upgrade while the kiosk runs.
repack=$out/repack
dpkg-deb -R "$deb" "$repack"
version=$(dpkg-deb -f "$deb" Version)
sed -i "s/^Version: .*/Version: $version+upgrade1/" "$repack/DEBIAN/control"
dpkg-deb --root-owner-group -b "$repack" "$out/upgrade.deb" >/dev/null
rm -rf "$repack"

# The README's apt repository on a disk of its own (AptRepository.py), the upgrade its good program.
bash "$here/../apt/RepositoryRecipe.sh" "$build/app/roadkiosk-tool" "$out/upgrade.deb" "$here/../.." "$out/apt" \
    "$out/apt.img" >"$out/apt.log" 2>&1 || { tail -n 30 "$out/apt.log"; echo "FAILED: the apt repository"; exit 1; }

"$build/app/roadkiosk-tool" atlas "$build/app" --out "$out/atlas" >"$out/atlas.log" 2>&1 ||
    { cat "$out/atlas.log"; echo "FAILED: the atlas"; exit 1; }

vm_disk_for "$deb" "$out/disk.img" || { echo "FAILED: the disk"; exit 1; }

# KVM where it boots Debian's kernel: some hosts' /dev/kvm starts a machine that never runs. Asked
# once per host kernel and QEMU, by whether the kernel prints within 20 s.
accel=${ROADKIOSK_VM_ACCEL:-}
if [ -z "$accel" ]; then
    verdict=$debian_root_cache/kvm-$(uname -r)-$(qemu-system-x86_64 --version | head -n 1 | tr -cd '0-9.')
    if [ ! -f "$verdict" ]; then
        accel=tcg
        if [ -r /dev/kvm ] && [ -w /dev/kvm ]; then
            timeout 20 qemu-system-x86_64 -machine q35 -accel kvm -cpu host -m 512 -kernel "$out/disk.img.vmlinuz" \
                -append "console=ttyS0" -display none -nic none -serial "file:$out/kvm-probe.log" >/dev/null 2>&1 || true
            grep -q 'Linux version' "$out/kvm-probe.log" 2>/dev/null && accel=kvm
        fi
        echo "$accel" >"$verdict"
    fi
    accel=$(cat "$verdict")
fi
echo "booting under $accel"
cd "$here"
# Cases that draw content of their own in the atlas take the program from this build; nothing is
# written into the source tree.
export ROADKIOSK_BUILD=$build PYTHONDONTWRITEBYTECODE=1
/usr/bin/python3 BootedPc.py "$out" "$out/disk.img" "$out/atlas" "$out/upgrade.deb" "$accel"
status=$?
rm -f "$out/disk.img" "$out/apt.img"
exit $status
