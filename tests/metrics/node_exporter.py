"""The whole path once: roadkiosk.prom written by the real tool, served by Debian's real node-exporter
as the package's drop-in starts it (the loopback address only), scraped and read back; then the
same node-exporter with the README's web configuration (TLS and basic auth), whose doors are tried
without a password, with a wrong one, in plain HTTP and with the right one.

    node_exporter.py TOOL SAMPLE_CONTENT LOOPBACK_DROP_IN WEB_CONFIG_EXAMPLE"""
import base64
import shlex
import socket
import ssl
import subprocess
import sys
import time
import urllib.error
import urllib.request

import bcrypt

from metrics_common import Kiosk, parse_metrics, visit_record

tool, sample, drop_in, web_example = sys.argv[1:5]
kiosk = Kiosk(tool, sample)
kiosk.write('run/started', '1798200000\n')
kiosk.write('run/ends', '1798200100 95 KELUAR\n1798200200 40 crash SIGSEGV\n1798200300 30 watchdog\n')
kiosk.write('session/visits', visit_record(1798200250, main_menu=3, section_info=2, bridge_photo=1))
kiosk.set_package(('2024.3', 'installed'))
kiosk.metrics()
servers = []


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def drop_in_command():
    """The node-exporter command of the package's drop-in, $ARGS empty as Debian ships them."""
    lines = [line[len('ExecStart='):] for line in open(drop_in).read().splitlines() if line.startswith('ExecStart=')]
    assert lines[0] == '', 'the drop-in does not clear the unit\'s own ExecStart'
    command = shlex.split(lines[-1].replace('$ARGS', ''))
    assert command[0] == '/usr/bin/prometheus-node-exporter', command
    return command


def start(command, port, scheme='http', context=None, headers=None):
    server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    servers.append(server)
    for _ in range(100):
        try:
            fetch(f'{scheme}://127.0.0.1:{port}/metrics', context, headers)
            return server
        except urllib.error.HTTPError:
            return server
        except OSError:
            time.sleep(0.1)
    raise AssertionError(f'node-exporter never answered: {server.stderr.read1().decode()}')


def fetch(address, context=None, headers=None):
    request = urllib.request.Request(address, headers=headers or {})
    with urllib.request.urlopen(request, context=context, timeout=10) as response:
        return response.status, response.read().decode()


def served_metrics(text):
    return {key: value for key, value in parse_metrics(text).items()
            if key[0].startswith('roadkiosk_') or key[0] == 'node_textfile_scrape_error'}


try:
    # Loopback, as the package keeps it.
    command = drop_in_command()
    listen = [a for a in command if a.startswith('--web.listen-address=')]
    assert listen == ['--web.listen-address=127.0.0.1:9100'], f'the drop-in listens on {listen}'
    port = free_port()
    command = [a.replace('127.0.0.1:9100', f'127.0.0.1:{port}') for a in command]
    command += ['--collector.disable-defaults', '--collector.textfile',
                f'--collector.textfile.directory={kiosk.path("out")}']
    start(command, port)
    status, text = fetch(f'http://127.0.0.1:{port}/metrics')
    got = served_metrics(text)
    # What the kiosk's files above say, by this table alone.
    expected = {
        ('node_textfile_scrape_error', ()): 0,
        ('roadkiosk_kiosk_last_start_timestamp_seconds', ()): 1798200000,
        ('roadkiosk_kiosk_ends_total', (('cause', 'KELUAR'),)): 1,
        ('roadkiosk_kiosk_ends_total', (('cause', 'crash'),)): 1,
        ('roadkiosk_kiosk_ends_total', (('cause', 'watchdog'),)): 1,
        ('roadkiosk_kiosk_ends_total', (('cause', 'exit'),)): 0,
        ('roadkiosk_screen_last_touch_timestamp_seconds', ()): 1798200250,
        ('roadkiosk_screen_visits_total', (('family', 'main-menu'),)): 3,
        ('roadkiosk_screen_visits_total', (('family', 'section-info'),)): 2,
        ('roadkiosk_screen_visits_total', (('family', 'bridge-photo'),)): 1,
        ('roadkiosk_screen_visits_total', (('family', 'website'),)): 0,
        ('roadkiosk_content_package_failed', ()): 0,
        ('roadkiosk_content_package_info', (('state', 'configured'), ('version', '2024.3'))): 1,
        ('roadkiosk_content_release_findings', (('severity', 'error'),)): 0,
        ('roadkiosk_content_store_readable', ()): 1,
        ('roadkiosk_visit_record_readable', ()): 1,
    }
    for key, value in expected.items():
        assert got.get(key) == value, f'node-exporter serves {key} as {got.get(key)}, not {value}'
    releases = [labels for (name, labels) in got if name == 'roadkiosk_content_release_info']
    assert len(releases) == 1 and dict(releases[0])['forced'] == 'no', releases
    # Nowhere but on loopback: not on this machine's other addresses.
    others = set()
    try:
        others = {a for a in subprocess.run(['hostname', '-I'], capture_output=True, text=True).stdout.split()
                  if ':' not in a and not a.startswith('127.')}
    except OSError:
        pass
    for address in others:
        with socket.socket() as s:
            s.settimeout(2)
            assert s.connect_ex((address, port)) != 0, f'node-exporter answers on {address}'
    print(f'loopback: {len(got)} samples served on 127.0.0.1:{port}, none on {sorted(others) or "no other address"}')
    servers.pop().terminate()

    # TLS and basic auth, with the README's web configuration filled in.
    folder = kiosk.path('tls')
    subprocess.run(['mkdir', '-p', folder], check=True)
    subprocess.run(['openssl', 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', '/CN=kiosk',
                    '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', f'{folder}/node-exporter.key',
                    '-out', f'{folder}/node-exporter.crt'], check=True, capture_output=True)
    password = b'correct horse battery'
    hashed = bcrypt.hashpw(password, bcrypt.gensalt(rounds=10)).decode()
    example = open(web_example).read()
    assert '/etc/prometheus/node-exporter.crt' in example and 'basic_auth_users:' in example
    config = ''.join(line if not line.startswith('  prometheus: ') else f'  prometheus: {hashed}\n'
                     for line in example.replace('/etc/prometheus', folder).splitlines(keepends=True))
    kiosk.write('tls/web.yml', config)
    port = free_port()
    command = [a.replace('127.0.0.1:9100', f'127.0.0.1:{port}') for a in drop_in_command()]
    command += ['--collector.disable-defaults', '--collector.textfile',
                f'--collector.textfile.directory={kiosk.path("out")}', f'--web.config.file={folder}/web.yml']
    trusted = ssl.create_default_context(cafile=f'{folder}/node-exporter.crt')
    start(command, port, 'https', trusted)

    def basic(user, secret):
        return {'Authorization': 'Basic ' + base64.b64encode(user + b':' + secret).decode()}

    for name, headers in [('no password', None), ('a wrong password', basic(b'prometheus', b'guess')),
                          ('another user', basic(b'admin', password))]:
        try:
            fetch(f'https://127.0.0.1:{port}/metrics', trusted, headers)
            raise AssertionError(f'TLS and basic auth: {name} is let in')
        except urllib.error.HTTPError as refused:
            assert refused.code == 401, f'{name}: {refused.code}'
    try:
        status, text = fetch(f'http://127.0.0.1:{port}/metrics', None, basic(b'prometheus', password))
        raise AssertionError('plain HTTP is answered with metrics')
    except (urllib.error.HTTPError, urllib.error.URLError, ConnectionError) as refused:
        assert not isinstance(refused, urllib.error.HTTPError) or refused.code == 400, refused
    status, text = fetch(f'https://127.0.0.1:{port}/metrics', trusted, basic(b'prometheus', password))
    assert status == 200 and served_metrics(text) == got, 'the right password does not give the same metrics'
    print(f'TLS and basic auth on 127.0.0.1:{port}: refused without a password, with a wrong one, to another '
          f'user and in plain HTTP; served with the right one')
finally:
    for server in servers:
        server.terminate()
        server.wait()
