# Sourced: a bootable Debian bookworm disk with the kiosk package installed and enabled as the
# README says. The system under the package (kernel, systemd, the package's dependencies, and
# what the test itself needs inside: the guest agent, python3-evdev) is made once by debootstrap
# and kept as a tarball; each run unpacks it, installs the .deb without a network, and writes
# the disk.
#   vm_disk_for DEB DISK   writes DISK (raw ext4, 6 GiB sparse); the kernel and initrd beside it
here_vm=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here_vm/../install/DebianRoot.sh"

# Only what the test reaches in from outside; the package must bring everything the kiosk needs.
vm_system_packages="systemd systemd-sysv udev dbus kmod linux-image-amd64 initramfs-tools qemu-guest-agent python3-evdev procps"
# What the README has a kiosk install beside the package, for the province's repository.
vm_system_packages+=" unattended-upgrades"

vm_base_tarball() {
    local deb=$1 dependencies key tarball
    dependencies=$(package_dependencies "$deb")
    key=$( (echo "bookworm vm 1 $vm_system_packages"; echo "$dependencies") | sha256sum | cut -c1-16)
    tarball=$debian_root_cache/bookworm-vm-$key.tar
    mkdir -p "$debian_root_cache"
    (
        flock 9
        if [ ! -f "$tarball" ]; then
            echo "making a bootable bookworm system with $(echo "$dependencies" | wc -l) dependencies (cached as $tarball)" >&2
            local fresh
            fresh=$(mktemp -d "$debian_root_cache/vm.XXXXXX") && chmod 0755 "$fresh"
            trap 'rm -rf "$fresh" "$fresh.log"' EXIT
            local mirror
            mirror=$(debian_mirror) || exit 1
            debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$fresh.log" 2>&1 ||
                { tail -n 20 "$fresh.log" >&2; exit 1; }
            cp /etc/resolv.conf "$fresh/etc/resolv.conf"
            # shellcheck disable=SC2086
            in_root "$fresh" sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends $vm_system_packages $(echo $dependencies) && apt-get clean" \
                >"$fresh.log" 2>&1 || { tail -n 20 "$fresh.log" >&2; exit 1; }
            rm -rf "$fresh/var/lib/apt/lists/"* "$fresh/etc/resolv.conf"
            tar -C "$fresh" --numeric-owner -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
        fi
    ) 9>"$debian_root_cache/.lock" || return 1
    echo "$tarball"
}

vm_disk_for() {
    local deb=$1 disk=$2 tarball root
    tarball=$(vm_base_tarball "$deb") || return 1
    root=$(mktemp -d "$(dirname "$disk")/root.XXXXXX")
    chmod 0755 "$root"
    tar -C "$root" --numeric-owner -xf "$tarball"
    # The machine: a name, known to itself as the installer writes it, the disk as its root, a
    # root login only on the serial console for whoever reads it, and the agent the test runs
    # commands through.
    echo kiosk-pc >"$root/etc/hostname"
    printf '127.0.0.1 localhost\n127.0.1.1 kiosk-pc\n' >"$root/etc/hosts"
    printf '/dev/vda / ext4 defaults 0 1\n' >"$root/etc/fstab"
    in_root "$root" passwd -d root >/dev/null
    in_root "$root" systemctl enable qemu-guest-agent.service >/dev/null 2>&1 || true
    # As the README says: install the package, then enable the session.
    cp "$deb" "$root/tmp/"
    in_root "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >"$disk.install.log" 2>&1 ||
        { tail -n 30 "$disk.install.log" >&2; rm -rf "$root"; return 1; }
    rm -f "$root/tmp/$(basename "$deb")"
    in_root "$root" systemctl enable roadkiosk >>"$disk.install.log" 2>&1 ||
        { tail -n 30 "$disk.install.log" >&2; rm -rf "$root"; return 1; }
    cp "$root"/boot/vmlinuz-* "$disk.vmlinuz"
    cp "$root"/boot/initrd.img-* "$disk.initrd"
    rm -f "$disk"
    mke2fs -q -t ext4 -L kiosk -d "$root" "$disk" 6G || { rm -rf "$root"; return 1; }
    rm -rf "$root"
}
