"""Shared by the metrics tests: the real roadkiosk-tool writing roadkiosk.prom from a kiosk's files,
and a reader of Prometheus's text format that knows nothing of the tool."""
import atexit
import os
import re
import shutil
import subprocess
import tempfile

SAMPLE_LINE = re.compile(r'^([a-zA-Z_:][a-zA-Z0-9_:]*)(\{(.*)\})? (\S+)$')
LABEL = re.compile(r'([a-zA-Z_][a-zA-Z0-9_]*)="((?:[^"\\]|\\.)*)"')


def parse_metrics(text):
    """{(name, ((label, value), ...)): value} of every sample in the text."""
    samples = {}
    for line in text.splitlines():
        if not line or line.startswith('#'):
            continue
        match = SAMPLE_LINE.match(line)
        assert match, f'not a sample line: {line!r}'
        labels = tuple(sorted(LABEL.findall(match.group(3) or '')))
        samples[(match.group(1), labels)] = float(match.group(4))
    return samples


def visit_record(last_touch, **visits):
    """The kiosk's visit record as the README describes it."""
    lines = ['roadkiosk visit record 1', f'last-touch {last_touch}']
    lines += [f'visits {family.replace("_", "-")} {count}' for family, count in visits.items()]
    return '\n'.join(lines) + '\n'


class Kiosk:
    """One kiosk's files in a folder of its own, and the real tool run on them."""

    def __init__(self, tool, sample_content, store=None):
        self.tool = tool
        self.folder = tempfile.mkdtemp(prefix='roadkiosk-metrics-')
        atexit.register(shutil.rmtree, self.folder, True)
        os.chmod(self.folder, 0o755)
        for part in ('run', 'session', 'out', 'dpkg'):
            os.mkdir(os.path.join(self.folder, part))
        self.store = store or os.path.join(self.folder, 'store')
        if store is None:
            subprocess.run([tool, 'publish', sample_content, '--content-root', self.store], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.set_package(None)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def write(self, relative, text):
        with open(self.path(relative), 'w') as f:
            f.write(text)

    def set_package(self, version_and_state):
        """dpkg's record of the content package, as dpkg-query reads it (DPKG_ADMINDIR)."""
        status = ''
        if version_and_state:
            version, state = version_and_state
            status = (f'Package: roadkiosk-content\nStatus: install ok {state}\nArchitecture: all\n'
                      f'Version: {version}\nMaintainer: x <x@example.org>\nDescription: x\n\n')
        self.write('dpkg/status', status)
        for folder in ('info', 'updates', 'triggers'):
            os.makedirs(self.path('dpkg', folder), exist_ok=True)

    def metrics(self, expect_status=0):
        """Runs the tool; gives the samples of the roadkiosk.prom it wrote."""
        env = dict(os.environ, DPKG_ADMINDIR=self.path('dpkg'))
        env.pop('JOURNAL_STREAM', None)
        done = subprocess.run([self.tool, 'metrics', '--out', self.path('out'), '--content-root', self.store,
                               '--run-state', self.path('run'), '--session-state', self.path('session'),
                               '--tally', self.path('tally')], env=env, capture_output=True, text=True)
        assert done.returncode == expect_status, f'metrics: status {done.returncode}: {done.stderr}'
        with open(self.path('out', 'roadkiosk.prom')) as f:
            return parse_metrics(f.read())
