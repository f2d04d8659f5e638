# Shared by the content release tests: the tool, the sample content, a private folder removed at
# the end, and the content root the releases go to.
set -euo pipefail
tool=$1
samples=$2
work=$(mktemp -d)
root="$work/content"
fail() { echo "FAILED: $*"; exit 1; }
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
