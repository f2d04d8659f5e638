"""The kiosk on a booted PC: a Debian 12 machine under QEMU with the package installed and enabled
as the README says, powered on, tapped, killed, upgraded and looked at from outside.

    BootedPc.py FOLDER DISK ATLAS UPGRADE_DEB ACCEL

Each case is a function; a case's figures go into FOLDER/report.txt and its screendumps stay in
FOLDER. Later cases of the content store and the fleet add functions of their own.
ROADKIOSK_VM_CASES, a comma-separated list of case names (the later machines: case_power_cuts,
landscape, plain_vga), runs only those, in their usual order; unset or empty, all of them."""

import base64
import os
import sys
import time

import ConffileCases
import MetricsCases
from machine import Machine, differing_share, stage_of
from AptRepository import case_apt_repository
from KioskPc import case_hardware_watchdog, case_panel_schedule, case_screenshot
from PIL import Image
import SettingsCases
from StoreAsMember import case_store_as_member

folder, disk, atlas, upgrade_deb, accel = sys.argv[1:6]

# Where a visitor taps, in stage units, read off the atlas's pictures of these screens.
TAPS = {
    "menu": {"RUAS JALAN": (280, 760), "PETA": (800, 1120), "KELUAR": (890, 1805)},
    "ruaslintim": {"001": (540, 360)},
    "rs1": {"BERANDA": (540, 1804)},
}
# The atlas's pictures of the screens the test looks for.
SCREENS = {"menu": "001-Scene-2-menu.png", "ruaslintim": "002-Scene-3-ruaslintim.png",
           "rs1": "010-Scene-4-rs1.png", "peta10": "137-Scene-5-peta10.png"}
# A screen counts as shown when at most this share of its pixels differs from the atlas.
SAME_SCREEN = 0.005

report = []
failures = []


def note(line):
    """A line of the report, written as it comes, so that a run cut short still says how far it got."""
    print(line, flush=True)
    report.append(line)
    with open(os.path.join(folder, "report.txt"), "a") as out:
        out.write(line + "\n")


def fail(message):
    note(f"FAILED: {message}")
    failures.append(message)


def reference(screen):
    return Image.open(os.path.join(atlas, SCREENS[screen]))


class Kiosk:
    """The booted PC as the test sees it: the screen, the unit, the launcher's notes."""

    def __init__(self, machine, width, height):
        self.machine = machine
        self.width, self.height = width, height
        self.dumps = 0

    def dump(self, name):
        self.dumps += 1
        return self.machine.screendump(os.path.join(folder, f"{self.dumps:03d}-{name}.png"))

    def difference(self, screen, image=None):
        image = image if image is not None else self.dump(screen)
        shown, _ = stage_of(image)
        return differing_share(shown, reference(screen))

    def shows(self, screen):
        return self.difference(screen) <= SAME_SCREEN

    def wait_for(self, screen, timeout):
        """Seconds until the screen shows, or None."""
        started = time.monotonic()
        while time.monotonic() - started < timeout:
            if self.shows(screen):
                return time.monotonic() - started
            time.sleep(0.5)
        return None

    def tap(self, screen, control):
        # A visitor's pace: the kiosk takes no tap within 400 ms of a screen change.
        time.sleep(0.6)
        x, y = TAPS[screen][control]
        _, (left, top, width, height) = stage_of(Image.new("RGB", (self.width, self.height)))
        scale = width / 1080
        self.machine.tap(left + x * scale, top + y * scale, self.width, self.height)

    def run(self, command, **options):
        return self.machine.run(command, **options)[1]

    def unit(self, *properties):
        out = self.run("systemctl show roadkiosk " + " ".join(f"-p {p}" for p in properties))
        return dict(line.split("=", 1) for line in out.splitlines() if "=" in line)

    def kiosk_pid(self):
        code, out = self.machine.run("pgrep -u roadkiosk -f '/roadkiosk --kiosk$'", check=False)
        return out.split()[0] if code == 0 and out.split() else None

    def ends(self):
        code, out = self.machine.run("cat /run/roadkiosk/ends", check=False)
        return out.splitlines() if code == 0 else []

    def last_end(self, before):
        ends = self.ends()
        return ends[-1].split(" ", 2)[2] if len(ends) > before else None

    def back_on_menu(self, what, act, expected_end, timeout=240):
        """Does `act`, then times the way back to the menu and checks the launcher's note."""
        ends_before = len(self.ends())
        pid_before = self.kiosk_pid()
        started = time.monotonic()
        act()
        # Gone first, so that a menu seen is the new run's.
        while self.kiosk_pid() == pid_before and time.monotonic() - started < timeout:
            time.sleep(0.5)
        seconds = self.wait_for("menu", timeout - (time.monotonic() - started))
        end = self.last_end(ends_before)
        if seconds is None:
            fail(f"{what}: not back on the menu within {timeout} s")
            return None
        total = time.monotonic() - started
        note(f"| {what} | back on the menu in {total:.1f} s | launcher's note: {end} |")
        if end is None or not end.startswith(expected_end):
            fail(f"{what}: the launcher noted {end!r}, not {expected_end!r}")
        return total

    def journal(self, since_cursor=None):
        return self.run("journalctl -b --no-pager -o short-monotonic")

    def core_dumps(self):
        journal = self.journal()
        return [line for line in journal.splitlines() if "code=dumped" in line or "dumped core" in line]


def power_on(kiosk):
    """Power-on to the menu, full screen; the unit active only once the menu is drawn."""
    machine = kiosk.machine
    machine.start()
    agent = machine.wait_for_agent(600)
    note(f"| power-on to the guest agent | {agent:.1f} s | |")
    activated_early = False
    while True:
        elapsed = time.monotonic() - machine.powered_on
        state = kiosk.unit("ActiveState")["ActiveState"]
        image = kiosk.dump("boot")
        difference = kiosk.difference("menu", image)
        if state == "active" and difference > SAME_SCREEN:
            activated_early = True
        if difference <= SAME_SCREEN:
            note(f"| power-on to the menu drawn ({accel}) | {elapsed:.1f} s | differs from the atlas's menu in {difference:.4%} of its pixels |")
            break
        if elapsed > 300:
            fail(f"no menu 300 s after power-on; the screen differs from the menu in {difference:.2%}")
            note(kiosk.run("journalctl -b -u roadkiosk --no-pager | tail -n 40", check=False))
            return False
        time.sleep(0.5)
    if activated_early:
        fail("the unit was active before the menu was drawn")
    # The menu may be drawn a moment before READY reaches systemd.
    for _ in range(20):
        if kiosk.unit("ActiveState")["ActiveState"] == "active":
            break
        time.sleep(0.5)
    else:
        fail("the menu is drawn but the unit never became active")
    return True


def case_journal(kiosk):
    journal = kiosk.run("journalctl -b -u roadkiosk --no-pager -o verbose --output-fields=_COMM,MESSAGE")
    commands = {line.split("=", 1)[1] for line in journal.splitlines() if line.strip().startswith("_COMM=")}
    note(f"| journalctl -u roadkiosk | lines of {', '.join(sorted(commands))} | |")
    if "kiosk-session" not in commands:
        fail("the launcher's lines are not under the unit")
    groups = kiosk.run("id -nG roadkiosk").split()
    note(f"| the kiosk user's groups | {' '.join(sorted(groups))} | |")
    if "input" in groups:
        fail("the kiosk user can read every keyboard (group input)")


def case_session_faults(kiosk):
    properties = kiosk.unit("NRestarts", "Result")
    note(f"| at rest after boot | NRestarts={properties['NRestarts']} | |")
    # A session ended by the session's own lines: the kiosk's stderr reaches the unit's journal.
    kiosk.back_on_menu("KELUAR tapped", lambda: kiosk.tap("menu", "KELUAR"), "KELUAR")
    kiosk.back_on_menu("kill -9 of the kiosk", lambda: kiosk.run("pkill -KILL -u roadkiosk -x roadkiosk"), "crash SIGKILL")
    kiosk.back_on_menu("kill -9 of cage", lambda: kiosk.run("pkill -KILL -u roadkiosk -x cage"), "crash cage SIGKILL")
    kiosk.back_on_menu("kill -STOP of the kiosk", lambda: kiosk.run("pkill -STOP -u roadkiosk -x roadkiosk"), "watchdog",
                       timeout=300)
    kiosk.back_on_menu("systemctl restart", lambda: kiosk.run("systemctl restart --no-block roadkiosk"), "stop")


def case_ten_kills(kiosk):
    started = time.monotonic()
    restarts_before = int(kiosk.unit("NRestarts")["NRestarts"])
    for _ in range(10):
        pid = None
        while pid is None and time.monotonic() - started < 900:
            pid = kiosk.kiosk_pid()
            time.sleep(0.3)
        kiosk.run(f"kill -KILL {pid}", check=False)
        while kiosk.kiosk_pid() == pid and time.monotonic() - started < 900:
            time.sleep(0.3)
    back = kiosk.wait_for("menu", 300)
    restarts = int(kiosk.unit("NRestarts")["NRestarts"]) - restarts_before
    if back is None:
        fail("ten kills in a row: the kiosk did not come back")
        return
    note(f"| ten kills in a row | back on the menu {time.monotonic() - started:.1f} s after the first, {restarts} restarts | "
         f"{kiosk.unit('ActiveState')['ActiveState']} |")


def case_taps(kiosk):
    """Through the machine's USB tablet: menu, a corridor list, a section's sheet, and Home."""
    for screen, control, target in (("menu", "RUAS JALAN", "ruaslintim"), ("ruaslintim", "001", "rs1"),
                                    ("rs1", "BERANDA", "menu")):
        kiosk.tap(screen, control)
        seconds = kiosk.wait_for(target, 60)
        if seconds is None:
            fail(f"a tap on {control} of {screen} did not open {target}: it differs in {kiosk.difference(target):.2%}")
            return
        note(f"| a tap on {control} ({screen}) | {target} shown within {seconds:.1f} s | |")


TOUCH_SCREEN = r'''
import sys, time
from evdev import UInput, AbsInfo, ecodes as e
width, height = int(sys.argv[1]), int(sys.argv[2])
capabilities = {
    e.EV_KEY: [e.BTN_TOUCH],
    e.EV_ABS: [(e.ABS_X, AbsInfo(0, 0, width - 1, 0, 0, 10)), (e.ABS_Y, AbsInfo(0, 0, height - 1, 0, 0, 10)),
               (e.ABS_MT_SLOT, AbsInfo(0, 0, 9, 0, 0, 0)), (e.ABS_MT_TRACKING_ID, AbsInfo(0, 0, 65535, 0, 0, 0)),
               (e.ABS_MT_POSITION_X, AbsInfo(0, 0, width - 1, 0, 0, 10)),
               (e.ABS_MT_POSITION_Y, AbsInfo(0, 0, height - 1, 0, 0, 10))],
}
touch = UInput(capabilities, name="kiosk test touch screen", input_props=[e.INPUT_PROP_DIRECT])
time.sleep(3)  # for the compositor to take the new device
next_id = [1]
def frame(fingers, down_before):
    for slot, point in enumerate(fingers):
        touch.write(e.EV_ABS, e.ABS_MT_SLOT, slot)
        if point is None:
            touch.write(e.EV_ABS, e.ABS_MT_TRACKING_ID, -1)
            continue
        if not down_before:
            touch.write(e.EV_ABS, e.ABS_MT_TRACKING_ID, next_id[0]); next_id[0] += 1
        touch.write(e.EV_ABS, e.ABS_MT_POSITION_X, int(point[0]))
        touch.write(e.EV_ABS, e.ABS_MT_POSITION_Y, int(point[1]))
    touch.write(e.EV_KEY, e.BTN_TOUCH, 0 if all(p is None for p in fingers) else 1)
    if fingers[0] is not None:
        touch.write(e.EV_ABS, e.ABS_X, int(fingers[0][0])); touch.write(e.EV_ABS, e.ABS_Y, int(fingers[0][1]))
    touch.syn()
for command in sys.argv[3:]:
    kind, *numbers = command.split(",")
    numbers = [float(n) for n in numbers]
    if kind == "tap":
        frame([(numbers[0], numbers[1])], False); time.sleep(0.08); frame([None], True)
    elif kind == "pinch":
        x, y, start, end = numbers
        steps = 20
        for step in range(steps + 1):
            half = (start + (end - start) * step / steps) / 2
            frame([(x - half, y), (x + half, y)], step > 0); time.sleep(0.03)
        frame([None, None], True)
    elif kind == "wait":
        time.sleep(numbers[0])
time.sleep(1)
'''


def case_touch(kiosk):
    """A multitouch screen inside the machine, through the kernel's uinput: a tap opens the map,
    two fingers spread zoom it."""
    if not kiosk.shows("menu"):
        fail("touch: the kiosk is not on the menu")
        return
    write_into(kiosk.machine, TOUCH_SCREEN.encode(), "/root/touch.py")
    px, py = TAPS["menu"]["PETA"]
    kiosk.run(f"modprobe uinput; python3 /root/touch.py {kiosk.width} {kiosk.height} tap,{px},{py} wait,0.5")
    seconds = kiosk.wait_for("peta10", 60)
    if seconds is None:
        fail(f"a touch on PETA did not open the overview map: it differs in {kiosk.difference('peta10'):.2%}")
        return
    # No arrow where the finger was: around the touch the map is the atlas's to the pixel.
    time.sleep(1)
    shown, _ = stage_of(kiosk.dump("touched"))
    box = (px - 40, py - 40, px + 40, py + 40)
    arrow = differing_share(shown.crop(box), reference("peta10").crop(box)) * 80 * 80
    note(f"| a touch on PETA (uinput multitouch) | the overview map within {seconds:.1f} s | "
         f"{arrow:.0f} pixels differ around the touch |")
    if arrow > 10:
        fail(f"a pointer shows where the finger touched ({arrow:.0f} pixels)")
    # Nor where cage's pointer rests, the output's centre, once a touch screen has come.
    centre = (540 - 20, 960 - 20, 540 + 20, 960 + 20)
    resting = differing_share(shown.crop(centre), reference("peta10").crop(centre)) * 40 * 40
    if resting > 10:
        fail(f"after a touch an arrow shows at the output's centre ({resting:.0f} pixels differ there)")
    kiosk.run(f"python3 /root/touch.py {kiosk.width} {kiosk.height} pinch,540,900,200,700 wait,1")
    time.sleep(2)
    difference = kiosk.difference("peta10")
    note(f"| a pinch on the overview map (two fingers, 200 to 700 units apart) | differs from the unzoomed map in {difference:.1%} | |")
    if difference < 0.05:
        fail("the pinch did not zoom the overview map")
    # KELUAR stands where the map's does; the first tablet tap since the session restarted, at the
    # place of the last one before.
    kiosk.tap("menu", "KELUAR")
    if kiosk.wait_for("menu", 120) is None:
        fail("after the pinch, a tap through the tablet on the map's KELUAR was not taken")
        kiosk.tap("menu", "KELUAR")  # for the cases after
        kiosk.wait_for("menu", 120)


def case_no_terminal_switch(kiosk):
    kiosk.machine.send_keys("ctrl", "alt", "f2")
    time.sleep(3)
    active = kiosk.run("cat /sys/class/tty/tty0/active").strip()
    shown = kiosk.shows("menu")
    note(f"| Ctrl-Alt-F2 from the keyboard | active terminal {active}, menu {'still shown' if shown else 'gone'} | |")
    if active != "tty1" or not shown:
        fail("Ctrl-Alt-F2 left the kiosk")


def case_at_rest(kiosk):
    time.sleep(5)
    pid = kiosk.kiosk_pid()
    rss = int(kiosk.run(f"awk '/^VmRSS/ {{print $2}}' /proc/{pid}/status"))
    ticks = lambda: sum(int(v) for v in kiosk.run(f"cut -d' ' -f14,15 /proc/{pid}/stat").split())
    hz = int(kiosk.run("getconf CLK_TCK"))
    before, started = ticks(), time.monotonic()
    time.sleep(20)
    cpu = (ticks() - before) / hz / (time.monotonic() - started)
    note(f"| at rest on the menu | resident {rss / 1024:.1f} MB, processor {cpu:.2%} of a core | |")
    if rss > 160 * 1024:
        fail(f"the kiosk takes {rss / 1024:.1f} MB at rest")
    if cpu >= 0.01:
        fail(f"the kiosk takes {cpu:.2%} of a core at rest")


def case_cannot_start(kiosk):
    """Without a seat the start ends within seconds with one clear line, and does not loop tightly."""
    kiosk.run("systemctl mask --runtime seatd && systemctl stop seatd")
    since = kiosk.run("date +%s").strip()
    kiosk.run("systemctl restart --no-block roadkiosk")
    time.sleep(60)
    lines = kiosk.run(f"journalctl -u roadkiosk --since @{since} --no-pager -o cat | grep -c 'no seat' || true").strip()
    starts = kiosk.run(f"journalctl -u roadkiosk --since @{since} --no-pager -o cat | grep -c '^Starting' || true").strip()
    note(f"| no seat (seatd masked), 60 s | {lines} 'no seat' lines, {starts} starts | |")
    if int(lines) == 0:
        fail("a start without a seat says nothing clear")
    if int(starts) > 12:
        fail(f"a start that cannot work loops tightly: {starts} starts in 60 s")
    kiosk.run("systemctl unmask --runtime seatd && systemctl start seatd")
    back = kiosk.wait_for("menu", 240)
    if back is None:
        fail("with the seat back, the kiosk did not come back")
    else:
        note(f"| the seat back | the menu within {back:.1f} s | |")


def case_upgrade(kiosk):
    """The program upgraded while a visitor reads a sheet: it waits for the next rest on the menu."""
    release = kiosk.run("readlink /var/lib/roadkiosk/content/current").strip()
    for _ in range(3):
        if kiosk.wait_for("menu", 120) is None:
            continue
        kiosk.tap("menu", "RUAS JALAN")
        if kiosk.wait_for("ruaslintim", 60) is None:
            continue
        kiosk.tap("ruaslintim", "001")
        if kiosk.wait_for("rs1", 60) is not None:
            break
    else:
        fail("upgrade: could not open a sheet first")
        return
    pid = kiosk.kiosk_pid()
    copy_into(kiosk.machine, upgrade_deb, "/root/upgrade.deb")
    kiosk.run("apt-get install -y -qq /root/upgrade.deb >/root/upgrade.log 2>&1", timeout=600)
    time.sleep(25)
    if kiosk.kiosk_pid() != pid or not kiosk.shows("rs1"):
        fail("the upgrade cut the visitor off in the middle of a sheet")
    ends_before = len(kiosk.ends())
    kiosk.tap("rs1", "BERANDA")
    started = time.monotonic()
    while kiosk.kiosk_pid() in (pid, None) and time.monotonic() - started < 120:
        time.sleep(1)
    took = kiosk.wait_for("menu", 240)
    end = kiosk.last_end(ends_before)
    version = kiosk.run("dpkg-query -W -f='${Version}' roadkiosk")
    exe = kiosk.run(f"readlink /proc/{kiosk.kiosk_pid()}/exe").strip()
    note(f"| the package upgraded to {version} during a visit | the new program on the menu {time.monotonic() - started:.1f} s "
         f"after Home; launcher's note: {end} | {exe} |")
    if took is None or end != "upgrade" or exe.endswith("(deleted)"):
        fail("the new program did not take over at the rest on the menu")
    if kiosk.run("readlink /var/lib/roadkiosk/content/current").strip() != release:
        fail("the upgrade changed the live content release")


def write_into(machine, data, target):
    handle = machine.agent_command("guest-file-open", path=target, mode="w")
    for at in range(0, len(data), 1 << 20):
        chunk = base64.b64encode(data[at:at + (1 << 20)]).decode()
        machine.agent_command("guest-file-write", handle=handle, **{"buf-b64": chunk})
    machine.agent_command("guest-file-close", handle=handle)


def copy_into(machine, source, target):
    with open(source, "rb") as data:
        write_into(machine, data.read(), target)


CONTENT = "/var/lib/roadkiosk/content"
LIVE = "/usr/lib/roadkiosk"


def make_variants(kiosk, count):
    """Content folders that differ from the sample, and from each other, in one section's name."""
    for n in range(count):
        kiosk.run(f"rm -rf /root/c{n} && cp -r /usr/share/roadkiosk/sample-content /root/c{n} && "
                  f"sed -i '0,/<titikawal>[^<]*</s//<titikawal>VARIANT {n}</' /root/c{n}/FXML/LINTIMJAMBI.xml")


def live_variant(kiosk, count):
    """Which variant the live release holds, whole, or None."""
    for n in range(count):
        code, _ = kiosk.machine.run(" && ".join(f"diff -r '{LIVE}/{f}/' '/root/c{n}/{f}/'" for f in
                                                ("FXML", "FOTO", "PETA", "FOTO JBT")) + " >/dev/null", check=False)
        if code == 0:
            return n
    return None


def case_power_cuts(disk_machine):
    """The power cut at each moment of a publish, seen from outside: the live release whole after the
    next boot, status true to it, the next publish clean."""
    phases = ["staging", "halfway", "copied", "switched", "pruning"]
    count = 4 + len(phases) * 2  # four to fill the store, then a cut one and a clean one per phase
    machine = disk_machine()
    kiosk = Kiosk(machine, 1080, 1920)
    machine.start()
    machine.wait_for_agent(600)
    make_variants(kiosk, count)
    # Enough releases that the next publish prunes.
    for n in range(4):
        kiosk.run(f"roadkiosk-tool publish /root/c{n} >/dev/null", timeout=600)
    live = 3
    variant = 4
    for phase in phases:
        # The cut: publish until the phase, stopped there, then the power goes.
        kiosk.run(f"ROADKIOSK_PUBLISH_PAUSE={phase} nohup roadkiosk-tool publish /root/c{variant} "
                  f">/root/cut.log 2>&1 &", check=False)
        started = time.monotonic()
        stopped = False
        while time.monotonic() - started < 600 and not stopped:
            code, out = machine.run("for p in $(pgrep -f 'roadkiosk-tool publish -'); do "
                                    "awk '{print $3}' /proc/$p/stat; done", check=False)
            stopped = "T" in out.split()
            time.sleep(0.5)
        if not stopped:
            fail(f"power cut at {phase}: the publish never reached it: {kiosk.run('cat /root/cut.log', check=False)}")
            break
        machine.power_off()
        machine = disk_machine()
        kiosk = Kiosk(machine, 1080, 1920)
        machine.start()
        machine.wait_for_agent(600)
        after = live_variant(kiosk, count)
        code, status = machine.run("roadkiosk-tool status", check=False)
        current = kiosk.run(f"readlink {CONTENT}/current", check=False).strip().rsplit("/", 1)[-1]
        expected = {live, variant} if phase in ("switched", "pruning") else {live}
        note(f"| power cut at {phase} of a publish | live after the boot: variant {after} | status {code}, "
             f"current {current} |")
        if after not in expected:
            fail(f"power cut at {phase}: the live release is not whole ({after}, not one of {sorted(expected)})")
        if code != 0 or current not in status:
            fail(f"power cut at {phase}: status says {status!r}")
        live = after if after is not None else live
        # The next publish is clean.
        variant += 1
        code, out = machine.run(f"roadkiosk-tool publish /root/c{variant}", timeout=600, check=False)
        if code != 0 or live_variant(kiosk, count) != variant:
            fail(f"power cut at {phase}: the next publish is not clean: {out}")
        live = variant
        variant += 1
    machine.shut_down()


def case_no_core_dumps(kiosk):
    dumps = kiosk.core_dumps()
    note(f"| core dumps in this boot's journal | {len(dumps)} | |")
    for line in dumps:
        fail(f"a core dump: {line}")


def selected(name):
    chosen = [case for case in os.environ.get("ROADKIOSK_VM_CASES", "").split(",") if case]
    return not chosen or name in chosen


def main():
    MetricsCases.report_with(note, fail)
    note("| what | outcome | detail |")
    note("|---|---|---|")
    portrait = Machine(folder, disk, display="virtio", width=1080, height=1920, accel=accel)
    kiosk = Kiosk(portrait, 1080, 1920)
    cases = (MetricsCases.case_metrics_folder, case_journal, case_taps, case_no_terminal_switch,
             case_at_rest, case_session_faults, case_ten_kills, case_touch,
             SettingsCases.case_settings_changed, SettingsCases.case_rotation, case_upgrade,
             SettingsCases.case_settings_kept, ConffileCases.case_settings_edited_before_apt, case_apt_repository,
             ConffileCases.case_settings_through_unattended_upgrades, case_cannot_start,
             SettingsCases.case_visitor_keys, case_store_as_member, MetricsCases.case_metrics,
             case_no_core_dumps, case_screenshot, case_panel_schedule, case_hardware_watchdog)
    cases = [case for case in cases if selected(case.__name__)]
    try:
        if cases and power_on(kiosk):
            for case in cases:
                try:
                    case(kiosk)
                except Exception as error:  # one case's trouble is reported, the others still run
                    fail(f"{case.__name__}: {error!r}")
            with open(os.path.join(folder, "journal.txt"), "w") as out:
                out.write(kiosk.run("journalctl -b --no-pager -o short-monotonic", check=False))
    finally:
        portrait.shut_down()
    try:
        if selected("case_power_cuts"):
            case_power_cuts(lambda: Machine(folder, disk, display="virtio", width=1080, height=1920, accel=accel))
    except Exception as error:
        fail(f"case_power_cuts: {error!r}")
    # A basic display controller (cirrus: no 3-D, no render node) with a landscape output: the stage
    # letterboxed, drawn by pixman and the software scene graph.
    landscape = Machine(folder, disk, display="cirrus", width=1024, height=768, accel=accel)
    kiosk = Kiosk(landscape, 1024, 768)
    try:
        if selected("landscape") and power_on(kiosk):
            image = kiosk.dump("landscape")
            _, (left, top, width, height) = stage_of(image)
            bars = [image.getpixel((x, y)) for x in (5, left - 5, left + width + 5, image.width - 5)
                    for y in (5, image.height // 2, image.height - 5)]
            dark = all(max(pixel[:3]) < 16 for pixel in bars)
            renderer = kiosk.run("journalctl -b -u roadkiosk --no-pager -o cat | grep 'starting on' | tail -n 1").strip()
            note(f"| a basic display controller (cirrus), {image.width} x {image.height} | the stage letterboxed at x "
                 f"{left}, {width} x {height}, bars {'black' if dark else 'not black'} | {renderer} |")
            if not dark:
                fail("the landscape output's bars are not black")
            if "software" not in renderer:
                fail("a display controller without 3-D: the launcher did not choose the software renderers")
            case_no_core_dumps(kiosk)
    finally:
        landscape.shut_down()
    # QEMU's plain VGA (bochs-drm) shares no buffers (PRIME import), which Debian 12's wlroots needs
    # even with pixman: the session cannot start there, says so, and waits instead of spinning.
    if selected("plain_vga"):
        plain = Machine(folder, disk, display="std", width=1280, height=800, accel=accel)
        kiosk = Kiosk(plain, 1280, 800)
        try:
            plain.start()
            plain.wait_for_agent(600)
            time.sleep(90)
            journal = kiosk.run("journalctl -b -u roadkiosk --no-pager -o cat")
            starts = journal.count("Starting roadkiosk.service")
            said = "PRIME import not supported" in journal
            waits = journal.count("within seconds of its start")
            note(f"| plain VGA (bochs-drm), 90 s after the guest agent | {starts} starts, {waits} with a wait first | "
                 f"cage: {'PRIME import not supported' if said else 'nothing'} |")
            if not said:
                fail("plain VGA: the journal does not say why the session cannot start")
            if starts > 15:
                fail(f"plain VGA: the session spins ({starts} starts)")
            case_no_core_dumps(kiosk)
        finally:
            plain.power_off()
    if failures:
        print(f"{len(failures)} failures", flush=True)
        sys.exit(1)


main()
