"""The kiosk's settings on the booted PC: kiosk.conf changed by the operator, applied by a
restart and kept through the package's upgrade; its website address in the QR code read back
with zbarimg, with no rebuild; the rotation; and the keys a visitor could reach to power off or
reboot the PC. Cases of BootedPc.py, which runs them with its Kiosk helpers."""

import subprocess
import time

import __main__ as booted  # BootedPc.py: note, fail, TAPS, reference
from machine import differing_share, stage_of

SETTINGS = "/etc/roadkiosk/kiosk.conf"
ADDRESS = "https://jalan.example.go.id/kios-terpasang?wilayah=15"


def taps():
    # Read off the atlas's menu and website screen, in stage units.
    booted.TAPS["menu"]["SITUS WEB"] = (280, 1480)
    booted.TAPS.setdefault("situs1", {})["BERANDA"] = (540, 1804)


def website_code(kiosk, name, timeout=60):
    """From the menu, taps SITUS WEB and reads the QR code off the screendump, then taps BERANDA."""
    taps()
    if kiosk.wait_for("menu", 120) is None:
        return ""
    kiosk.tap("menu", "SITUS WEB")
    started = time.monotonic()
    code = ""
    while time.monotonic() - started < timeout and not code:
        kiosk.dump(name)
        shot = f"{booted.folder}/{kiosk.dumps:03d}-{name}.png"
        code = subprocess.run(["zbarimg", "--quiet", "--raw", shot], capture_output=True, text=True).stdout.strip()
        time.sleep(0.5)
    kiosk.tap("situs1", "BERANDA")
    kiosk.wait_for("menu", 60)
    return code


def set_keys(kiosk, group, **values):
    """Sets keys of kiosk.conf as an operator with an editor would (a value of None removes it)."""
    for key, value in values.items():
        kiosk.run(f"sed -i '/^#\\?{key}=/d' {SETTINGS}")
        if value is not None:
            # The shipped file sets nothing: its group is written first where it is not there.
            kiosk.run(f"grep -qx '\\[{group}\\]' {SETTINGS} || echo '[{group}]' >>{SETTINGS}")
            kiosk.run(f"sed -i '/^\\[{group}\\]$/a {key}={value}' {SETTINGS}")


def case_settings_changed(kiosk):
    """The operator sets the website address: a restart shows it in the QR code; no rebuild."""
    before = website_code(kiosk, "website-built-in")
    set_keys(kiosk, "kiosk", **{"website-address": ADDRESS})
    since = kiosk.run("date +%s").strip()
    kiosk.back_on_menu("systemctl restart after kiosk.conf's website-address changed",
                       lambda: kiosk.run("systemctl restart --no-block roadkiosk"), "stop")
    after = website_code(kiosk, "website-from-settings")
    said = kiosk.run(f"journalctl -u roadkiosk --since @{since} --no-pager -o cat | grep -c kiosk.conf || true").strip()
    booted.note(f"| website-address in kiosk.conf, then systemctl restart | the QR code reads {after!r} "
                f"(before: {before!r}) | {said} journal lines about kiosk.conf |")
    if after != ADDRESS:
        booted.fail(f"the QR code reads {after!r}, not kiosk.conf's {ADDRESS!r}")
    if said != "0":
        booted.fail("a good kiosk.conf is spoken of in the journal")


def turned(image, quarters_clockwise):
    return image.rotate(-90 * quarters_clockwise, expand=True)  # PIL turns counter-clockwise


def case_rotation(kiosk):
    """rotation=90 in kiosk.conf is a panel turned a quarter clockwise: the framebuffer holds the
    stage turned a quarter counter-clockwise, upright on that panel. A bad key beside it is named
    once, and the kiosk starts all the same."""
    set_keys(kiosk, "display", rotation="90", outputs="both")
    since = kiosk.run("date +%s").strip()
    pid = kiosk.kiosk_pid()
    kiosk.run("systemctl restart --no-block roadkiosk")
    started = time.monotonic()
    best = {}
    while time.monotonic() - started < 240:
        if kiosk.kiosk_pid() not in (None, pid):
            image = kiosk.dump("rotated")
            for turns in (1, 3):
                shown, _ = stage_of(turned(image, turns))
                best[turns] = min(best.get(turns, 1.0), differing_share(shown, booted.reference("menu")))
            if min(best.values()) <= booted.SAME_SCREEN:
                break
        time.sleep(1)
    journal = kiosk.run(f"journalctl -u roadkiosk --since @{since} --no-pager -o cat")
    named = journal.count('display/outputs = "both"')
    options = [line for line in journal.splitlines() if "starting on" in line]
    booted.note(f"| rotation=90 in kiosk.conf | the screendump turned a quarter clockwise differs from the menu in "
                f"{best.get(1, 1.0):.2%}, counter-clockwise in {best.get(3, 1.0):.2%} | "
                f"{options[-1] if options else 'no start'}; outputs=both named {named} times |")
    if best.get(1, 1.0) > booted.SAME_SCREEN:
        booted.fail("rotation=90 did not show the menu upright on a panel turned a quarter clockwise")
    if named != 1:
        booted.fail(f"a bad key was named {named} times in the journal, not once")
    set_keys(kiosk, "display", rotation=None, outputs=None)
    kiosk.back_on_menu("rotation taken out again, systemctl restart",
                       lambda: kiosk.run("systemctl restart --no-block roadkiosk"), "stop")


def case_settings_kept(kiosk):
    """After the package's upgrade: the operator's kiosk.conf is kept, and the new program shows it."""
    kept = ADDRESS in kiosk.run(f"cat {SETTINGS}")
    left = kiosk.run("ls /etc/roadkiosk").split()
    code = website_code(kiosk, "website-after-upgrade")
    booted.note(f"| kiosk.conf through the upgrade | {'kept' if kept else 'replaced'}; /etc/roadkiosk holds "
                f"{' '.join(left)} | the QR code reads {code!r} |")
    if not kept or left != ["kiosk.conf"]:
        booted.fail("the upgrade did not keep the operator's kiosk.conf as it was")
    if code != ADDRESS:
        booted.fail(f"after the upgrade the QR code reads {code!r}")


def boot_id(kiosk):
    return kiosk.run("cat /proc/sys/kernel/random/boot_id").strip()


def ctrl_alt_del(kiosk, times):
    # Short presses, so that ten fall well within systemd's 2 s, where more than 7 would reboot.
    for _ in range(times):
        kiosk.machine.command("send-key", keys=[{"type": "qcode", "data": key} for key in ("ctrl", "alt", "delete")],
                              **{"hold-time": 30})
        time.sleep(0.05)


def case_visitor_keys(kiosk):
    """The PC's power button and Ctrl-Alt-Del, once and ten times in a row, neither while the kiosk
    shows nor between two runs (the session stopped, tty1 in text mode): the PC stays up."""
    boot = boot_id(kiosk)
    since = kiosk.run("date +%s").strip()
    kiosk.machine.command("system_powerdown")  # the ACPI power button
    ctrl_alt_del(kiosk, 10)
    time.sleep(15)
    shows = kiosk.shows("menu")
    kiosk.run("systemctl stop roadkiosk")
    kiosk.machine.command("system_powerdown")
    ctrl_alt_del(kiosk, 1)
    time.sleep(3)
    ctrl_alt_del(kiosk, 10)
    time.sleep(15)
    try:
        same = boot_id(kiosk) == boot
    except Exception:  # the agent gone with the PC
        same = False
    if not same:
        booted.fail("the power button or Ctrl-Alt-Del powered the PC off or rebooted it")
        return
    journal = kiosk.run(f"journalctl --since @{since} --no-pager -o cat")
    presses = journal.count("Power key pressed")
    refused = [float(line.split()[0]) for line in
               kiosk.run(f"journalctl --since @{since} --no-pager -o short-unix").splitlines()
               if "ctrl-alt-del.target" in line]
    burst = refused[-1] - refused[-10] if len(refused) >= 10 else None
    mask = kiosk.run("systemctl is-enabled ctrl-alt-del.target || true").strip()
    booted.note(f"| the power button twice, Ctrl-Alt-Del 21 times (10 on the kiosk, 11 on tty1 between runs) | "
                f"the PC stays up, the menu {'still shown' if shows else 'gone'} | logind saw {presses} power key "
                f"presses; {len(refused)} journal lines name ctrl-alt-del.target, which is {mask}, the last ten within "
                f"{burst if burst is None else round(burst, 2)} s |")
    if presses == 0:
        booted.fail("logind never saw the power button: the case proves nothing about its drop-in")
    if burst is None or burst >= 2:
        booted.fail("ten Ctrl-Alt-Del on tty1 did not reach systemd within 2 s: the case proves nothing of the burst")
    if mask != "masked":
        booted.fail(f"ctrl-alt-del.target is {mask}, not masked")
    if not shows:
        booted.fail("the power button or Ctrl-Alt-Del took the kiosk off the menu")
    kiosk.run("systemctl start --no-block roadkiosk")
    if kiosk.wait_for("menu", 240) is None:
        booted.fail("the kiosk did not come back after the keys")
