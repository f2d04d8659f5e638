"""The kiosk's metrics on the booted PC: roadkiosk.prom as the real program writes it after the
other cases' tour (case_taps), KELUAR, crashes and watchdog kill (case_session_faults and on), and
the journal's lifecycle entries. node-exporter is not on the test's PC; its folder is made, as the
package finds it, before those cases run."""

import re

note = print


def fail(message):
    raise AssertionError(message)


def report_with(noting, failing):
    global note, fail
    note, fail = noting, failing


TEXTFILES = "/var/lib/prometheus/node-exporter"


def samples(text):
    found = {}
    for line in text.splitlines():
        match = re.match(r'^([a-z_]+)(\{[^}]*\})? (\S+)$', line)
        if match:
            found[match.group(1) + (match.group(2) or "")] = float(match.group(3))
    return found


def case_metrics_folder(kiosk):
    """First: the folder node-exporter's package makes, so that each end of a run is written."""
    kiosk.run(f"install -d -m 0755 {TEXTFILES}")
    enabled = kiosk.run("systemctl is-enabled roadkiosk-metrics.timer", check=False).strip()
    note(f"| the metrics timer after the install | {enabled} | |")
    if enabled != "enabled":
        fail(f"the metrics timer is {enabled}, not enabled")


def case_metrics(kiosk):
    """Last: what the session wrote after the last end, then what the timer's service writes."""
    after_end = samples(kiosk.run(f"cat {TEXTFILES}/roadkiosk.prom", check=False))
    last_end = max((int(line.split()[0]) for line in kiosk.ends()), default=0)
    written = after_end.get("roadkiosk_metrics_written_timestamp_seconds", 0)
    if written < last_end:
        fail(f"roadkiosk.prom was not written after the last end ({written:.0f} < {last_end})")
    kiosk.run("systemctl start roadkiosk-metrics.service")
    metrics = samples(kiosk.run(f"cat {TEXTFILES}/roadkiosk.prom"))
    ends = {cause: metrics.get(f'roadkiosk_kiosk_ends_total{{cause="{cause}"}}', 0)
            for cause in ("KELUAR", "crash", "watchdog", "stop", "upgrade", "failed-start", "exit")}
    visits = {family: metrics.get(f'roadkiosk_screen_visits_total{{family="{family}"}}', 0)
              for family in ("corridor-list", "section-info", "main-menu", "overview-map")}
    note(f"| roadkiosk.prom after the cases | ends {', '.join(f'{c} {n:.0f}' for c, n in ends.items())} | "
         f"visits {', '.join(f'{f} {n:.0f}' for f, n in visits.items())} |")
    # At least what the cases did: a tour to a section's sheet and home, KELUAR, kill -9 of the
    # kiosk and of cage (crashes), kill -STOP (the watchdog), a restart (a stop).
    at_least = {"KELUAR": 1, "crash": 2, "watchdog": 1, "stop": 1}
    for cause, least in at_least.items():
        if ends[cause] < least:
            fail(f"roadkiosk.prom counts {ends[cause]:.0f} ends by {cause}, not at least {least}")
    for family in ("corridor-list", "section-info", "main-menu"):
        if visits[family] < 1:
            fail(f"roadkiosk.prom counts no visit to {family} after the tour")
    now = int(kiosk.run("date +%s"))
    touched = metrics.get("roadkiosk_screen_last_touch_timestamp_seconds", 0)
    if not 0 < now - touched < 3600:
        fail(f"the last touch is {now - touched:.0f} s ago")
    for name in ("roadkiosk_version_info", "roadkiosk_kiosk_last_start_timestamp_seconds",
                 "roadkiosk_content_release_published_timestamp_seconds"):
        if not any(key.startswith(name) for key in metrics):
            fail(f"roadkiosk.prom has no {name}")
    timedated = kiosk.run("timedatectl show -p NTPSynchronized --value").strip()
    if metrics.get("roadkiosk_clock_synchronised") != (1 if timedated == "yes" else 0):
        fail(f"the metrics' clock is synchronised {metrics.get('roadkiosk_clock_synchronised')}, timedated says {timedated}")
    if metrics.get("roadkiosk_visit_record_readable") != 1 or metrics.get("roadkiosk_content_store_readable") != 1:
        fail("the visit record or the store could not be read")
    note(f"| the clock | synchronised {metrics.get('roadkiosk_clock_synchronised'):.0f}, maximum error "
         f"{metrics.get('roadkiosk_clock_maximum_error_seconds')} s | timedated: NTPSynchronized={timedated} |")
    # Lifecycle entries with fields, under the unit.
    started = kiosk.run("journalctl -b -u roadkiosk ROADKIOSK_EVENT=started -o cat --no-pager", check=False)
    ended = kiosk.run("journalctl -b -u roadkiosk ROADKIOSK_EVENT=ended -o verbose --no-pager", check=False)
    causes = sorted(set(re.findall(r"ROADKIOSK_END_CAUSE=(\S+)", ended)))
    note(f"| the journal's lifecycle entries | {started.count('roadkiosk: started')} starts, ended by {', '.join(causes)} | "
         f"{started.splitlines()[-1] if started.strip() else ''} |")
    if "content release 20" not in started:
        fail("no start in the journal names its content release")
    if not {"KELUAR", "crash", "watchdog"} <= set(causes):
        fail(f"the journal's ends name only {causes}")
