# Sourced: a throwaway minimal Debian bookworm root with a package's dependencies installed,
# made once by debootstrap and kept as a tarball, so later runs only unpack it.
#   debian_root_for DEB ROOT [DEB...]   unpacks a root fit for every DEB into the empty folder ROOT
#   in_root ROOT COMMAND...    runs COMMAND chrooted in ROOT, with /proc, in a mount namespace of its own

debian_root_cache=${ROADKIOSK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/roadkiosk}

# The archive this machine's apt uses, so the root comes from where the host's packages come; no
# other is guessed.
debian_mirror() {
    local uri
    uri=$(grep -hsE '^(URIs:|deb) ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -v security | sed -E 's/^URIs: *//; s/^deb (\[[^]]*\] )?//' | awk '{print $1}' | head -n 1)
    if [ -z "$uri" ]; then
        echo "no Debian archive in this machine's apt sources (/etc/apt/sources.list, sources.list.d): a Debian root is made from the archive apt uses" >&2
        return 1
    fi
    echo "$uri"
}

# The names in a package's Depends, without versions or alternatives.
package_dependencies() {
    dpkg-deb -f "$1" Depends | tr ',' '\n' | sed -E 's/\|.*//; s/\(.*\)//; s/ //g' | grep -v '^$' | sort -u
}

in_root() {
    local root=$1
    shift
    unshare --mount --propagation private -- sh -c 'mount -t proc proc "$0/proc" && exec chroot "$0" "$@"' "$root" \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

debian_root_for() {
    local deb=$1 root=$2 dependencies key tarball
    dependencies=$(for package in "$deb" "${@:3}"; do package_dependencies "$package"; done | sort -u)
    key=$( (echo "bookworm minbase 1"; echo "$dependencies") | sha256sum | cut -c1-16)
    tarball=$debian_root_cache/bookworm-$key.tar
    mkdir -p "$debian_root_cache"
    (
        flock 9
        if [ ! -f "$tarball" ]; then
            echo "making a minimal bookworm root with $(echo "$dependencies" | wc -l) dependencies (cached as $tarball)"
            local fresh
            fresh=$(mktemp -d "$debian_root_cache/root.XXXXXX") && chmod 0755 "$fresh"
            trap 'rm -rf "$fresh"' EXIT
            local mirror
            mirror=$(debian_mirror) || exit 1
            debootstrap --variant=minbase bookworm "$fresh" "$mirror" >"$fresh.log" 2>&1 ||
                { tail -n 20 "$fresh.log"; rm -f "$fresh.log"; exit 1; }
            rm -f "$fresh.log"
            cp /etc/resolv.conf "$fresh/etc/resolv.conf"
            # shellcheck disable=SC2086
            in_root "$fresh" sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends $(echo $dependencies) >/dev/null && apt-get clean" ||
                exit 1
            rm -rf "$fresh/var/lib/apt/lists/"*
            tar -C "$fresh" --numeric-owner -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
        fi
    ) 9>"$debian_root_cache/.lock" || return 1
    tar -C "$root" --numeric-owner -xf "$tarball" && chmod 0755 "$root"
}
