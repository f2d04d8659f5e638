#!/usr/bin/env bash
# The README's apt repository recipe, run as it is written, on no terminal: the repository made,
# new content, a program to the canaries, the way back, the promotion. The repository as served
# after each step is kept in OUT/disk/STEP, beside the kiosk's side of the recipe and a stand-in
# for Debian's security suite, for a kiosk to take them from a disk (tests/vm/AptRepository.py).
#   RepositoryRecipe.sh TOOL PROGRAM_DEB_OR_FOLDER SOURCE_DIR OUT [DISK_IMAGE]
# The README's commands change only in this: lines run through sudo are left out (the packages are
# ./dev's, the folder the test's), /srv/ and /tmp/ lie under OUT, and the way back names this
# build's versions.
set -euo pipefail
tool=$1
program=$2
source_dir=$3
work=$4
disk_image=${5:-}
[ -d "$program" ] && program=$(ls "$program"/roadkiosk_*.deb)
readme=$source_dir/README.md
repository=$work/srv/kiosk-apt

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$repository" "$work/tmp/packages" "$work/home" "$work/disk/recipe"
trap 'gpgconf --homedir "$repository/gnupg" --kill gpg-agent 2>/dev/null || true' EXIT

# The block under `<!-- recipe: NAME -->`, without the indentation of its fence.
recipe() {
    local text
    text=$(awk -v marker="<!-- recipe: $1 -->" '
        index($0, marker) { found = 1; next }
        found == 1 && /^ *```/ { match($0, /^ */); indent = RLENGTH; found = 2; next }
        found == 2 && /^ *```/ { exit }
        found == 2 { print substr($0, indent + 1) }' "$readme")
    [ -n "$text" ] || { echo "FAILED: the README has no recipe $1" >&2; exit 1; }
    printf '%s\n' "$text"
}

# A step on the repository's machine: its own session, no terminal, no standard input.
run_step() {
    local name=$1
    shift
    recipe "$name" | sed -e '/^sudo /d' -e "s#\(^\|[ \"'=]\)/\(srv\|tmp\)/#\1$work/\2/#g" "$@" >"$work/$name.sh"
    echo "== $name" >>"$work/recipe.log"
    if ! (cd "$work" && env -u GNUPGHOME -u GPG_TTY HOME="$work/home" setsid -w bash -e "$name.sh" </dev/null \
            >>"$work/recipe.log" 2>&1); then
        tail -n 20 "$work/recipe.log"
        fail "the README's $name commands"
        exit 1
    fi
}

served() { cp -a "$repository/public" "$work/disk/$1"; }
in_suite() { reprepro -b "$repository" --list-format '${version}' list "$1" "$2"; }

# The programs: this build's as the good one, the same as a later version for the canaries, under
# the file names the README gives them.
good=$(dpkg-deb -f "$program" Version)
bad=$good+canary1
cp "$program" "$work/roadkiosk_0.2.0_amd64.deb"
[ -e "$work/roadkiosk_${good}_amd64.deb" ] || cp "$program" "$work/roadkiosk_${good}_amd64.deb"
dpkg-deb -R "$program" "$work/tmp/bad"
sed -i "s/^Version: .*/Version: $bad/" "$work/tmp/bad/DEBIAN/control"
# Its settings text changed, as a new program's may: the package's defaults, never kiosk.conf.
defaults=usr/share/roadkiosk/kiosk.conf
sed -i '1i # The canaries'"'"' text.' "$work/tmp/bad/$defaults"
sed -i "s#^[0-9a-f]*  $defaults\$#$(md5sum <"$work/tmp/bad/$defaults" | cut -d' ' -f1)  $defaults#" "$work/tmp/bad/DEBIAN/md5sums"
dpkg-deb --root-owner-group -b "$work/tmp/bad" "$work/roadkiosk_0.3.0_amd64.deb" >/dev/null
rm -rf "$work/tmp/bad"

# Two content releases, told apart by one section's name, made by pack as the README says.
for version in 2024.3 2024.4; do
    mkdir "$work/tmp/content-$version"
    cp -r "$source_dir/sample-content/." "$work/tmp/content-$version/"
    sed -i "0,/<namaruas>[^<]*</s//<namaruas>CONTENT $version</" "$work/tmp/content-$version/FXML/LINTIMJAMBI.xml"
    DEBFULLNAME="Kiosk Content Team" DEBEMAIL=content@province.example \
        "$tool" pack "$work/tmp/content-$version" --version "$version" --out "$work/tmp/packages" >>"$work/recipe.log" 2>&1 ||
        { tail -n 20 "$work/recipe.log"; echo "FAILED: pack $version"; exit 1; }
done

run_step repository
served 1
listing=$(ls "$repository/public" | tr '\n' ' ')
echo "served: $listing"
[ "$listing" = "dists pool " ] || fail "the served folder holds $listing, not dists/ and pool/ alone"
for suite in bookworm bookworm-canary; do
    gpgv --keyring "$work/kiosk-archive.gpg" "$repository/public/dists/$suite/InRelease" >/dev/null 2>&1 ||
        fail "$suite's InRelease is not signed by the exported key"
done
[ "$(in_suite bookworm roadkiosk)" = "$good" ] || fail "bookworm holds roadkiosk $(in_suite bookworm roadkiosk)"

run_step new-content
served 2
[ "$(in_suite bookworm roadkiosk-content)" = 2024.4 ] || fail "bookworm holds content $(in_suite bookworm roadkiosk-content)"

run_step canary-program
served 3
echo "program: bookworm $(in_suite bookworm roadkiosk), bookworm-canary $(in_suite bookworm-canary roadkiosk)"
[ "$(in_suite bookworm roadkiosk)" = "$good" ] || fail "the canaries' program reached bookworm"
[ "$(in_suite bookworm-canary roadkiosk)" = "$bad" ] || fail "bookworm-canary holds $(in_suite bookworm-canary roadkiosk)"

run_step rollback -e "s/^good=.*/good=$good bad=$bad/"
served 4
back=$(in_suite bookworm-canary roadkiosk)
echo "the way back: bookworm-canary $back"
[ "$back" = "$bad+really$good" ] || fail "the way back put $back into bookworm-canary"
dpkg --compare-versions "$back" gt "$bad" || fail "the way back ($back) is not above the bad program ($bad)"
dpkg-deb -x "$program" "$work/tmp/good-files"
dpkg-deb -x "$repository/public/pool/main/r/roadkiosk/roadkiosk_${back}_amd64.deb" "$work/tmp/back-files"
diff -r --no-dereference "$work/tmp/good-files" "$work/tmp/back-files" >/dev/null || fail "the way back does not carry the good program's files"
rm -rf "$work/tmp/good-files" "$work/tmp/back-files"

run_step promote
[ "$(in_suite bookworm roadkiosk)" = "$back" ] || fail "the promotion left bookworm at $(in_suite bookworm roadkiosk)"

# The kiosk's side, for the booted PC: its commands as root, the repository on a disk.
cp "$work/kiosk-archive.gpg" "$work/disk/"
for name in province-only-sources kiosk canary-kiosk; do
    recipe "$name" | sed -e 's/sudo //g' -e 's#http://apt.province.example/#file:/media/kiosk-apt/1/#g' \
        >"$work/disk/recipe/$name.sh"
done
for name in upgrades-with-debian upgrades-province-only; do
    recipe "$name" >"$work/disk/recipe/$name"
done
printf '%s\n' "good=$good" "bad=$bad" "back=$back" >"$work/disk/versions"

# For the booted PC, Debian's security suite as a kiosk that reached it once lists it: signed, with
# an update to a package the kiosk has (installed from the disk first), once fetchable and once
# no longer (its pool file gone, as when the way to Debian is lost).
stand_in() {
    mkdir -p "$work/tmp/stand-in/DEBIAN"
    printf '%s\n' "Package: security-stand-in" "Version: $1" "Section: misc" "Priority: optional" "Architecture: all" "Maintainer: Kiosk test <test@province.example>" \
        "Description: a package Debian's security suite updates" >"$work/tmp/stand-in/DEBIAN/control"
    dpkg-deb --root-owner-group -b "$work/tmp/stand-in" "$2" >/dev/null
    rm -rf "$work/tmp/stand-in"
}
security=$work/srv/debian-security
mkdir -p "$security/conf"
printf '%s\n' "gnupghome $repository/gnupg" >"$security/conf/options"
printf '%s\n' 'Origin: Debian' 'Label: Debian-Security' 'Suite: stable-security' 'Codename: bookworm-security' \
    'Architectures: amd64' 'Components: main' 'SignWith: kiosk-archive@province.example' >"$security/conf/distributions"
stand_in 1 "$work/disk/security-stand-in_1_all.deb"
stand_in 2 "$work/tmp/security-stand-in_2_all.deb"
reprepro -b "$security" includedeb bookworm-security "$work/tmp/security-stand-in_2_all.deb" >>"$work/recipe.log" 2>&1 ||
    { tail -n 5 "$work/recipe.log"; echo "FAILED: the stand-in for Debian's security suite"; exit 1; }
mkdir "$work/disk/security-reachable" "$work/disk/security-unreachable"
cp -a "$security/dists" "$security/pool" "$work/disk/security-reachable/"
cp -a "$security/dists" "$work/disk/security-unreachable/"

if [ -n "$disk_image" ]; then
    size=$(($(du -sm "$work/disk" | cut -f1) * 5 / 4 + 32))
    rm -f "$disk_image"
    mke2fs -q -t ext4 -L kiosk-apt -d "$work/disk" "$disk_image" "${size}M"
fi
[ "$failures" -eq 0 ] || exit 1
echo "the recipe ran as written"
