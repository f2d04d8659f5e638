"""roadkiosk-tool metrics as root runs it, on files the kiosk's user writes and a visitor who broke
out of the kiosk could replace: links, a fifo, a record grown huge, lines that are not the
launcher's, a visit record with a label of its own making. Each gives a sound file, nothing read
through a link, nothing hung; and the ends are counted once each however the launcher trims its
record.

    hostile_files.py TOOL SAMPLE_CONTENT"""
import os
import stat
import sys

from metrics_common import Kiosk, visit_record

tool, sample = sys.argv[1:3]
shared_store = Kiosk(tool, sample).store


def fresh():
    return Kiosk(tool, sample, store=shared_store)


def ends_of(metrics):
    return {dict(labels)['cause']: value for (name, labels), value in metrics.items()
            if name == 'roadkiosk_kiosk_ends_total'}


def visits_of(metrics):
    return {dict(labels)['family']: value for (name, labels), value in metrics.items()
            if name == 'roadkiosk_screen_visits_total'}


good_record = visit_record(1798200250, main_menu=3)
# kiosk files -> what the metrics must say, by this table
cases = [
    ('the files as written', {'run/ends': '1 2 KELUAR\n3 4 crash SIGSEGV\n', 'session/visits': good_record},
     {'KELUAR': 1, 'crash': 1}, 3),
    ('lines that are not the launcher\'s are passed over',
     {'run/ends': 'KELUAR\n1 x KELUAR\n-1 2 KELUAR\n5 6 \n7 8 KELUAR\x00\n9 10 exit 3\n11 12 KELU', 'session/visits': good_record},
     {'exit': 1}, 3),
    ('a visit record with a family of its own making is not read',
     {'session/visits': good_record + 'visits main-menu"} 1\nroadkiosk_x{a="b 5\n'}, {}, None),
    ('a visit record with a count that is no number is not read',
     {'session/visits': good_record.replace('main-menu 3', 'main-menu -3')}, {}, None),
    ('a visit record larger than a record can be is not read',
     {'session/visits': good_record + 'last-touch 1\n' * 400}, {}, None),
]
for name, files, ends, menu_visits in cases:
    kiosk = fresh()
    for relative, text in files.items():
        kiosk.write(relative, text)
    metrics = kiosk.metrics()
    counted = {cause: value for cause, value in ends_of(metrics).items() if value}
    assert counted == ends, f'{name}: ends counted as {counted}, not {ends}'
    readable = metrics[('roadkiosk_visit_record_readable', ())]
    assert readable == (menu_visits is not None), f'{name}: the visit record readable is {readable}'
    assert visits_of(metrics)['main-menu'] == (menu_visits or 0), f'{name}: {visits_of(metrics)}'
    assert all(family.replace('-', '').isalpha() for family in visits_of(metrics)), visits_of(metrics)
    print(f'{name}: sound')

# Links and a fifo in the kiosk's folders: never followed, never waited on.
kiosk = fresh()
secret = kiosk.path('root-only')
kiosk.write('root-only', '1 2 KELUAR\n' * 7)
os.chmod(secret, 0o600)
os.symlink(secret, kiosk.path('run', 'ends'))
elsewhere = kiosk.path('a-record-elsewhere')
kiosk.write('a-record-elsewhere', good_record)
os.symlink(elsewhere, kiosk.path('session', 'visits'))
os.mkfifo(kiosk.path('run', 'started'))
metrics = kiosk.metrics()
assert not any(ends_of(metrics).values()), f'read the ends through a link: {ends_of(metrics)}'
assert metrics[('roadkiosk_visit_record_readable', ())] == 0, 'read the visit record through a link'
assert ('roadkiosk_kiosk_last_start_timestamp_seconds', ()) not in metrics, 'read a start from a fifo'
print('links and a fifo: not followed, not waited on')

# A record grown huge is read from its end, within bounds.
kiosk = fresh()
kiosk.write('run/ends', '1 2 exit 1\n' * 200_000 + '3 4 watchdog\n')
metrics = kiosk.metrics()
assert ends_of(metrics)['watchdog'] == 1 and 0 < ends_of(metrics)['exit'] < 200_000, ends_of(metrics)
print(f'a record of {os.path.getsize(kiosk.path("run", "ends"))} bytes: its last {ends_of(metrics)["exit"]:.0f} lines read')

# Each end counted once: across runs, and across the launcher's trimming (tail -n 1000 past 2000).
kiosk = fresh()
lines = [f'{1000 + i} 5 KELUAR\n' for i in range(2001)]
kiosk.write('run/ends', ''.join(lines))
assert ends_of(kiosk.metrics())['KELUAR'] == 2001
assert ends_of(kiosk.metrics())['KELUAR'] == 2001, 'a second run counted the same ends again'
kiosk.write('run/ends', ''.join(lines[-1000:]) + '5000 5 crash SIGSEGV\n5001 5 KELUAR\n')
metrics = kiosk.metrics()
assert ends_of(metrics)['KELUAR'] == 2002 and ends_of(metrics)['crash'] == 1, ends_of(metrics)
print('ends: each counted once, through a second run and the launcher\'s trimming')

# Written as node-exporter wants it: 0644, whole, no leftover beside it; a missing folder is said.
out = kiosk.path('out')
assert sorted(os.listdir(out)) == ['roadkiosk.prom'], os.listdir(out)
assert stat.S_IMODE(os.stat(os.path.join(out, 'roadkiosk.prom')).st_mode) == 0o644
os.rename(out, out + '.gone')
try:
    kiosk.metrics(expect_status=1)
    raise AssertionError('wrote into a folder that is not there')
except FileNotFoundError:
    pass
print('roadkiosk.prom: 0644, nothing beside it; a missing folder fails with status 1')
