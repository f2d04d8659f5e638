#!/usr/bin/env python3
"""Renders every screen with `roadkiosk-tool atlas` and compares what each shows with the golden table.

Usage: compare_with_atlas.py TOOL CONTENT_FOLDER GOLDEN_JSON
Every field of the table must show its value exactly (a carriage return as the line break it starts), and every screen of the table must place
exactly its pictures, path, position and scale, bottom to top, each drawn.
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path


def differences(golden, atlas):
    shown = {(screen.get('scene'), screen.get('label')): screen for screen in atlas}
    found = []
    for expected in golden['screens']:
        where = f'({expected["label"]}, {expected["scene"]})'
        screen = shown.get((expected['scene'], expected['label']))
        if screen is None:
            found.append(f'{where}: not in the atlas')
            continue
        if screen.get('error'):
            found.append(f'{where}: the atlas says {screen["error"]}')
        fields = screen.get('fields', {})
        for field, value in expected['fields'].items():
            if value is None:
                found.append(f'{where} {field}: the table has no value for it; the content lacks one')
            elif field not in fields:
                found.append(f'{where} {field}: not on the screen')
            elif fields[field] != value.replace('\r', '\n'):  # a carriage return shows as a new line
                found.append(f'{where} {field}: shows {fields[field]!r}, expected {value!r}')
        pictures = screen.get('pictures', [])
        placed = [(p.get('path'), p.get('x'), p.get('y'), p.get('scale')) for p in pictures]
        wanted = [(p['path'], p['x'], p['y'], p['scale']) for p in expected['pictures']]
        same_places = len(placed) == len(wanted) and all(
            a[0] == b[0] and all(abs(float(u) - float(v)) < 1e-9 for u, v in zip(a[1:], b[1:]))
            for a, b in zip(placed, wanted))
        if not same_places:
            found.append(f'{where}: places {placed}, expected {wanted}')
        for p in pictures:
            if p.get('state') != 'shown':
                found.append(f'{where} {p.get("path")}: is {p.get("state")}, not shown')
    return found


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    tool, content, golden_path = argv
    golden = json.loads(Path(golden_path).read_text(encoding='utf-8'))
    with tempfile.TemporaryDirectory(prefix='roadkiosk-atlas-') as out:
        run = subprocess.run([tool, 'atlas', content, '--out', out], capture_output=True, text=True)
        if run.returncode != 0:
            print(f'the atlas failed ({run.returncode}):\n{run.stdout}{run.stderr}', file=sys.stderr)
            return 1
        atlas = json.loads((Path(out) / 'screens.json').read_text(encoding='utf-8'))
    found = differences(golden, atlas)
    for line in found:
        print(line)
    fields = sum(len(screen['fields']) for screen in golden['screens'])
    pictures = sum(len(screen['pictures']) for screen in golden['screens'])
    print(f'{len(found)} differences over {len(golden["screens"])} screens, {fields} fields, {pictures} pictures')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
