# Sourced by the tests of the store in a Debian root: the package installed in a throwaway root,
# users to act as, and what to compare before and after an attempt.
#   StoreCommon.sh BUILD SOURCE_DIR PACKAGE_FOLDER
set -euo pipefail
build=$1
source_dir=$2
package_folder=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/DebianRoot.sh"
tool="$build/app/roadkiosk-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
deb=$(ls "$package_folder"/roadkiosk_*.deb)
root="$work/root"
mkdir -m 0755 "$root"
# A test that installs older packages too names them in root_also_fits before it sources this.
debian_root_for "$deb" "$root" ${root_also_fits[@]+"${root_also_fits[@]}"}
# sudo looks the host's name up; a kiosk knows its own.
echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
run() { in_root "$root" "$@"; }
as() { local user=$1; shift; in_root "$root" runuser -u "$user" -- "$@"; }
store=/var/lib/roadkiosk/content
install_deb() {
    cp "$1" "$root/tmp/"
    run sh -c "dpkg -i /tmp/$(basename "$1") || apt-get -f install -y -qq" >"$work/dpkg.log" 2>&1
}
# Everything in the store and in the places an attack aims at, with owners and modes: the same
# before and after means nothing was changed.
snapshot() {
    run sh -c 'find /var/lib/roadkiosk /etc/shadow /home /srv -printf "%p %y %u %g %m %s %l\n" 2>/dev/null | sort'
}
# A content folder in the root, readable by all, changed so that its release is told apart.
content_folder() {
    local place=$1 name=$2
    mkdir -p "$root$(dirname "$place")"
    cp -r "$source_dir/sample-content" "$root$place"
    sed -i "0,/<titikawal>[^<]*</s//<titikawal>$name</" "$root$place/FXML/LINTIMJAMBI.xml"
    chmod -R a+rX "$root$place"
}
live() { run cat "/usr/lib/roadkiosk/$1"; }
