"""The shipped alert rules, tried with promtool test rules on series the real roadkiosk-tool wrote for
a fleet of kiosks, each in a state of its own; and every expression of the shipped dashboard,
checked by promtool and held to the metrics the tool writes.

    alert_rules.py TOOL SAMPLE_CONTENT ALERTS DASHBOARD"""
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

from metrics_common import Kiosk, parse_metrics, visit_record

tool, sample, alerts_file, dashboard_file = sys.argv[1:5]
work = tempfile.mkdtemp(prefix='roadkiosk-rules-')
atexit.register(shutil.rmtree, work, True)
store_kiosk = Kiosk(tool, sample)
older_store = os.path.join(work, 'older')
subprocess.run([tool, 'publish', sample, '--content-root', older_store], check=True, stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL)
# A day and a half between the two publishes: the older store's notes say so.
notes = os.path.join(older_store, 'releases', os.readlink(os.path.join(older_store, 'current'))[9:], '.release')
os.chmod(notes, 0o644)
text = open(notes).read().splitlines()
text = [line if not line.startswith('published: ') else 'published: 2020-01-01 00:00:00 UTC' for line in text]
open(notes, 'w').write('\n'.join(text) + '\n')


def snapshots(kiosk, steps):
    """The tool's samples after each step (a function changing the kiosk's files)."""
    taken = []
    for step in steps:
        step(kiosk)
        taken.append(kiosk.metrics())
    return taken


def ends(kiosk, *causes):
    with open(kiosk.path('run', 'ends'), 'a') as f:
        for i, cause in enumerate(causes):
            f.write(f'{1000 + len(open(kiosk.path("run", "ends")).read()) + i} 5 {cause}\n')


def nothing(kiosk):
    pass


# kiosk -> (its store, the steps, one every 10 minutes, that the tool writes after)
crashes = ['crash SIGSEGV', 'watchdog', 'crash cage SIGKILL', 'exit 1']
fleet = {
    'healthy': (None, [nothing, lambda k: ends(k, *['KELUAR'] * 20), lambda k: ends(k, 'KELUAR', 'stop', 'upgrade'),
                       nothing]),
    'crashing': (None, [nothing, lambda k: ends(k, *crashes), lambda k: ends(k, *crashes), nothing]),
    'behind': (older_store, [nothing] * 4),
    'failed-package': (None, [lambda k: k.set_package(('2024.4', 'half-configured'))] + [nothing] * 3),
}
series = {}  # (name, labels) -> values, one a minute
minutes_per_step = 10
for instance, (store, steps) in fleet.items():
    kiosk = Kiosk(tool, sample, store=store)
    kiosk.write('run/started', '1000\n')
    kiosk.write('session/visits', visit_record(3600, main_menu=4))
    for n, taken in enumerate(snapshots(kiosk, steps)):
        for (name, labels), value in taken.items():
            if name == 'roadkiosk_clock_synchronised':
                value = 1  # the build machine's clock may be either; the booted PC's test holds it to timedated's
            key = (name, labels + (('instance', instance), ('job', 'kiosk')))
            series.setdefault(key, []).extend([value] * minutes_per_step)
        series.setdefault(('up', (('instance', instance), ('job', 'kiosk'))), []).extend([1] * minutes_per_step)
# A kiosk whose clock is not synchronised, as the tool writes it here; one whose node-exporter is gone.
for (name, labels), values in list(series.items()):
    if dict(labels)['instance'] == 'healthy':
        unsynced = dict(labels, instance='unsynchronised')
        value = 0 if name == 'roadkiosk_clock_synchronised' else None
        series[(name, tuple(sorted(unsynced.items())))] = [v if value is None else value for v in values]
series[('up', (('instance', 'gone'), ('job', 'kiosk')))] = [1] * 10 + [0] * 30


def series_text(name, labels):
    return name + '{' + ','.join(f'{k}="{v}"' for k, v in labels) + '}'


def values_text(values):
    return ' '.join(repr(v) if v != int(v) else str(int(v)) for v in values)


# The rules without their annotations, whose wording promtool would compare too.
rules = yaml.safe_load(open(alerts_file))
for group in rules['groups']:
    for rule in group['rules']:
        rule.pop('annotations', None)
rules_copy = os.path.join(work, 'rules.yml')
yaml.safe_dump(rules, open(rules_copy, 'w'))

# What fires where, 35 minutes in (after the steps above), by this table alone.
expected = {
    'KioskRestartingOften': ['crashing'],
    'KioskContentOlderThanTheFleets': [],  # for an hour first
    'KioskContentPackageFailed': ['failed-package'],
    'KioskClockUnsynchronised': [],  # not for an hour yet
    'KioskNodeExporterDown': ['gone'],
    'KioskMetricsStale': [],
}
expected_later = {'KioskClockUnsynchronised': ['unsynchronised'], 'KioskContentOlderThanTheFleets': ['behind'],
                  'KioskRestartingOften': []}
severity = {rule['alert']: rule['labels']['severity'] for group in rules['groups'] for rule in group['rules']}


def alert_tests(at, table):
    tests = []
    for alert, instances in table.items():
        # The restart rule sums by instance: its alert keeps no other label of the series.
        kept = {} if alert == 'KioskRestartingOften' else {'job': 'kiosk'}
        tests.append({'eval_time': at, 'alertname': alert,
                      'exp_alerts': [{'exp_labels': dict(kept, instance=i, severity=severity[alert])}
                                     for i in instances]})
    return tests


# The metrics-written time is the tool's clock; promtool's starts at 0: the stale rule is tried
# by itself below, on its own series.
long_run = 100
for key, values in series.items():
    values.extend([values[-1]] * (long_run - len(values)))
input_series = [{'series': series_text(name, labels), 'values': values_text(values)}
                for (name, labels), values in sorted(series.items())
                if name != 'roadkiosk_metrics_written_timestamp_seconds']
input_series.append({'series': 'roadkiosk_metrics_written_timestamp_seconds{instance="healthy",job="kiosk"}',
                     'values': '0+60x30 1800x70'})
expected['KioskMetricsStale'] = []
tests = {'rule_files': [rules_copy], 'evaluation_interval': '1m', 'tests': [
    {'interval': '1m', 'input_series': input_series,
     'alert_rule_test': alert_tests('35m', expected) + alert_tests('95m', expected_later) +
                        alert_tests('95m', {'KioskMetricsStale': ['healthy']})},
]}

# Untouched for days, said only in opening hours (08:00 to 17:00 at UTC+7): hourly samples.
touched_at = 60 * 3600
hourly = [{'series': 'roadkiosk_screen_last_touch_timestamp_seconds{instance="untouched",job="kiosk"}',
           'values': '0x100'},
          {'series': 'roadkiosk_screen_last_touch_timestamp_seconds{instance="touched",job="kiosk"}',
           'values': f'0x60 {touched_at}x40'}]
tests['tests'].append({'interval': '1h', 'input_series': hourly, 'alert_rule_test': [
    # 74 h is 02:00 UTC, 09:00 at the kiosk: open.
    {'eval_time': '74h', 'alertname': 'KioskUntouchedInOpeningHours',
     'exp_alerts': [{'exp_labels': {'instance': 'untouched', 'job': 'kiosk', 'severity': 'info'}}]},
    # 84 h is 12:00 UTC, 19:00 at the kiosk: closed.
    {'eval_time': '84h', 'alertname': 'KioskUntouchedInOpeningHours', 'exp_alerts': []},
]})
test_file = os.path.join(work, 'tests.yml')
yaml.safe_dump(tests, open(test_file, 'w'))
done = subprocess.run(['promtool', 'test', 'rules', test_file], capture_output=True, text=True)
print(done.stdout, done.stderr)
assert done.returncode == 0, 'promtool test rules failed'

# The rules as shipped, annotations and all, load.
subprocess.run(['promtool', 'check', 'rules', alerts_file], check=True)

# Every expression of the dashboard: valid PromQL (promtool checks it as a recording rule), and
# naming only metrics the tool writes, or node-exporter's up.
dashboard = json.load(open(dashboard_file))
expressions = [target['expr'] for panel in dashboard['panels'] for target in panel['targets']]
store_kiosk.set_package(('2024.3', 'installed'))
store_kiosk.write('run/started', '1000\n')
written = {name for (name, _) in store_kiosk.metrics()} | {'up'}
for expression in expressions:
    names = set(__import__('re').findall(r'\b(roadkiosk_[a-z_]+|up)\b', expression))
    assert names and names <= written, f'the dashboard asks for metrics nobody writes: {names - written} in {expression}'
recording = {'groups': [{'name': 'dashboard', 'rules': [
    {'record': f'dashboard:panel_{i}', 'expr': e.replace('$kiosk', '.*')} for i, e in enumerate(expressions)]}]}
recording_file = os.path.join(work, 'dashboard.yml')
yaml.safe_dump(recording, open(recording_file, 'w'))
subprocess.run(['promtool', 'check', 'rules', recording_file], check=True)
template = dashboard['templating']['list'][1]['definition']
assert template.startswith('label_values(') and 'roadkiosk_version_info' in template
print(f'alert rules: {sum(len(t.get("alert_rule_test", [])) for t in tests["tests"])} evaluations pass on the '
      f'series of {len(fleet) + 2} kiosks; {len(expressions)} dashboard expressions check')
