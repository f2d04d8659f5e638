#!/usr/bin/env bash
# The .deb that a tagged release shipped, built once from the tag's tree with the release preset
# and cpack, and kept under ~/.cache/roadkiosk by the tag's commit, so later runs only reuse it.
#   OldPackage.sh SOURCE_DIR TAG COMMIT   prints the path of the package
# COMMIT is the tag's commit, for a clone that brought no tags; where the tag is there, they agree.
set -euo pipefail
source_dir=$1
tag=$2
shipped=$3
cache=${ROADKIOSK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/roadkiosk}
commit=$(git -C "$source_dir" rev-parse --verify -q "$tag^{commit}") || commit=$shipped
[ "$commit" = "$shipped" ] || { echo "FAILED: the tag $tag is $commit, not the commit $shipped that shipped it" >&2; exit 1; }
git -C "$source_dir" cat-file -e "$commit^{commit}" 2>/dev/null ||
    { echo "FAILED: $source_dir holds neither the tag $tag nor its commit $shipped" >&2; exit 1; }
folder=$cache/package-$tag-${commit:0:16}
mkdir -p "$cache"
(
    flock 9
    if ! ls "$folder"/roadkiosk_*.deb >/dev/null 2>&1; then
        echo "building the package of $tag ($commit) once, cached in $folder" >&2
        tree=$(mktemp -d "$cache/tree.XXXXXX")
        trap 'rm -rf "$tree"' EXIT
        git -C "$source_dir" archive --format=tar "$commit" | tar -x -C "$tree"
        (cd "$tree" && cmake --preset release -DROADKIOSK_BUILD_TESTS=OFF -DROADKIOSK_BUILD_BENCHMARKS=OFF &&
            cmake --build --preset release && cd build/release && cpack -G DEB -B "$tree/out") \
            >"$tree.log" 2>&1 || { tail -n 40 "$tree.log" >&2; rm -f "$tree.log"; exit 1; }
        rm -f "$tree.log"
        mkdir -p "$folder.part"
        cp "$tree"/out/roadkiosk_*.deb "$folder.part/"
        rm -rf "$folder" && mv "$folder.part" "$folder"
    fi
) 9>"$cache/.lock-package-$tag" || exit 1
ls "$folder"/roadkiosk_*.deb
