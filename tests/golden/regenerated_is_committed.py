#!/usr/bin/env python3
"""The committed golden table and bindings are what their reader gives for the content as it stands.

Usage: regenerated_is_committed.py READER CONTENT_FOLDER GOLDEN_JSON BINDINGS
After a change to the sample content or to the reader's tables, regenerate them:
    python3 tools/golden/shown_fields.py sample-content --out tests/golden/shown-fields.json \
        --bindings tests/golden/bindings.tsv
"""

import difflib
import subprocess
import sys
import tempfile
from pathlib import Path


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    reader, content, *committed = argv
    with tempfile.TemporaryDirectory(prefix='roadkiosk-golden-') as folder:
        fresh = [Path(folder) / 'shown-fields.json', Path(folder) / 'bindings.tsv']
        run = subprocess.run([sys.executable, reader, content, '--out', str(fresh[0]), '--bindings', str(fresh[1])],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f'the reader failed ({run.returncode}): {run.stderr}', file=sys.stderr)
            return 1
        differ = False
        for old, new in zip(committed, fresh):
            before = Path(old).read_text(encoding='utf-8')
            after = new.read_text(encoding='utf-8')
            if before != after:
                differ = True
                sys.stdout.writelines(difflib.unified_diff(before.splitlines(True), after.splitlines(True),
                                                           old, 'regenerated', n=2))
    if differ:
        print(__doc__.split('\n\n', 1)[1])
    return 1 if differ else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
