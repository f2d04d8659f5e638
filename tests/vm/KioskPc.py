"""The kiosk PC's own cases on the booted machine: a screenshot over the operator's command, the
panel's night and morning by the timers, and the hardware watchdog bringing back a hung PC.

Each case takes the Kiosk of BootedPc.py and reports through its note and fail."""

import base64
import io
import os
import re
import time

import __main__ as booted
from machine import differing_share, stage_of
from PIL import Image


def read_from(machine, path):
    handle = machine.agent_command("guest-file-open", path=path, mode="r")
    data = b""
    while True:
        chunk = machine.agent_command("guest-file-read", handle=handle, count=1 << 20)
        data += base64.b64decode(chunk["buf-b64"])
        if chunk["eof"]:
            break
    machine.agent_command("guest-file-close", handle=handle)
    return data


def screenshot(kiosk, name):
    """roadkiosk-screenshot as an operator runs it: its words, and the atlas picture they name
    against the picture it took."""
    started = time.monotonic()
    code, words = kiosk.machine.run(f"cd /root && roadkiosk-screenshot /root/{name}.png", timeout=180, check=False)
    took = time.monotonic() - started
    words = words.strip()
    if code != 0:
        booted.fail(f"roadkiosk-screenshot: status {code}: {words}")
        return None, None
    shot = Image.open(io.BytesIO(read_from(kiosk.machine, f"/root/{name}.png")))
    shot.save(os.path.join(booted.folder, f"screenshot-{name}.png"))
    named = re.search(r"in the atlas: (\S+\.png)", words)
    if named is None:
        booted.fail(f"roadkiosk-screenshot names no screen: {words}")
        return words, None
    shown, _ = stage_of(shot)
    difference = differing_share(shown, Image.open(os.path.join(booted.atlas, named.group(1))))
    booted.note(f"| roadkiosk-screenshot ({took:.1f} s), {shot.width} x {shot.height} | {words} | "
                f"differs from that atlas picture in {difference:.4%} |")
    if difference > booted.SAME_SCREEN:
        booted.fail(f"the screenshot is not the screen it names ({difference:.2%} differs from {named.group(1)})")
    return words, named.group(1)


def case_screenshot(kiosk):
    if kiosk.wait_for("menu", 120) is None:
        booted.fail("screenshot: the kiosk is not on the menu")
        return
    _, atlas = screenshot(kiosk, "menu")
    if atlas is not None and atlas != booted.SCREENS["menu"]:
        booted.fail(f"on the menu the screenshot names {atlas}")
    kiosk.tap("menu", "RUAS JALAN")
    if kiosk.wait_for("ruaslintim", 60) is None:
        booted.fail("screenshot: RUAS JALAN did not open the corridor list")
        return
    kiosk.tap("ruaslintim", "001")
    if kiosk.wait_for("rs1", 60) is None:
        booted.fail("screenshot: 001 did not open the section's sheet")
        return
    _, atlas = screenshot(kiosk, "rs1")
    if atlas is not None and atlas != booted.SCREENS["rs1"]:
        booted.fail(f"on the section's sheet the screenshot names {atlas}")
    kiosk.tap("rs1", "BERANDA")
    kiosk.wait_for("menu", 60)


def guest_time(kiosk, seconds, daily=False):
    return kiosk.run(f"date -u -d @{seconds} '+{'*-*-*' if daily else '%Y-%m-%d'} %H:%M:%S UTC'").strip()


def panels(kiosk):
    return kiosk.run("cat /sys/class/drm/card*-*/dpms 2>/dev/null | sort -u | tr '\\n' ' '", check=False).strip()


def case_panel_schedule(kiosk):
    """The timers turned on as the README says, with the night a minute away and the morning four
    minutes after it (a loaded emulated PC's reboot takes two): the session stops at night, stays stopped through a boot that night, and
    comes back in the morning."""
    now = int(kiosk.run("date +%s"))
    night, morning = now + 60, now + 300
    for timer, at in (("night", night), ("morning", morning)):
        kiosk.run(f"mkdir -p /etc/systemd/system/roadkiosk-{timer}.timer.d && printf '[Timer]\\nOnCalendar=\\n"
                  f"OnCalendar={guest_time(kiosk, at, daily=True)}\\n' >/etc/systemd/system/roadkiosk-{timer}.timer.d/override.conf")
    ends_before = len(kiosk.ends())
    kiosk.run("systemctl daemon-reload && systemctl enable --now roadkiosk-night.timer roadkiosk-morning.timer")
    time.sleep(3)
    if kiosk.unit("ActiveState")["ActiveState"] != "active":
        booted.fail("the schedule turned on in the day stopped the session")
    # The night: the session inactive, its end a stop, the panel powered down.
    while int(kiosk.run("date +%s")) < night + 60 and kiosk.unit("ActiveState")["ActiveState"] != "inactive":
        time.sleep(1)
    stopped = int(kiosk.run("date +%s")) - night
    end = kiosk.last_end(ends_before)
    dark = panels(kiosk)
    kiosk.dump("night")
    booted.note(f"| the night timer (night {guest_time(kiosk, night)}) | the session inactive {stopped} s after it, "
                f"launcher's note: {end} | panel: {dark} |")
    if kiosk.unit("ActiveState")["ActiveState"] != "inactive":
        booted.fail("the night timer did not stop the session")
    elif end != "stop":
        booted.fail(f"the night's stop is noted as {end!r}")
    if "On" in dark.split():
        booted.fail(f"at night the panel is still powered ({dark})")
    # The PC restarted in the night (a power cut's return): the session stays stopped, never shown.
    with open(os.path.join(booted.folder, "journal-before-night-boot.txt"), "w") as out:
        out.write(kiosk.run("journalctl -b --no-pager -o short-monotonic", check=False))
    boot = kiosk.run("cat /proc/sys/kernel/random/boot_id").strip()
    kiosk.machine.agent_command("guest-exec", path="/bin/sh", arg=["-c", "sleep 1; systemctl reboot"])
    time.sleep(5)
    kiosk.machine.agent.buffer = b""
    kiosk.machine.wait_for_agent(600)
    while kiosk.run("cat /proc/sys/kernel/random/boot_id").strip() == boot:
        time.sleep(2)
        kiosk.machine.agent.buffer = b""
        kiosk.machine.wait_for_agent(600)
    time.sleep(5)
    rebooted = int(kiosk.run("date +%s"))
    state = kiosk.unit("ActiveState")["ActiveState"]
    starts = kiosk.run("journalctl -b -u roadkiosk --no-pager -o cat | grep -c '^Starting' || true").strip()
    said = kiosk.run("journalctl -b -u roadkiosk-night-at-start --no-pager -o cat | grep 'it is night until' | tail -n 1",
                     check=False).strip()
    dark = panels(kiosk)
    booted.note(f"| a boot in the night, {morning - rebooted} s before the morning | the session {state}, "
                f"{starts} starts of it, panel: {dark} | {said} |")
    if "On" in dark.split():
        booted.fail(f"after a boot in the night the panel is powered ({dark})")
    if rebooted >= morning:
        booted.fail("the boot in the night took until the morning: nothing seen of the night's check")
    elif state != "inactive" or starts != "0" or kiosk.kiosk_pid() is not None:
        booted.fail(f"a boot in the night left the session {state} after {starts} starts")
    # The morning: the session back, on the menu.
    while int(kiosk.run("date +%s")) < morning:
        time.sleep(2)
    seconds = kiosk.wait_for("menu", 240)
    lit = panels(kiosk)
    if seconds is None:
        booted.fail("the morning timer did not bring the kiosk back")
    else:
        booted.note(f"| the morning timer (morning {guest_time(kiosk, morning)}) | the menu "
                    f"{int(kiosk.run('date +%s')) - morning} s after it | panel: {lit} |")
    kiosk.run("systemctl disable --now roadkiosk-night.timer roadkiosk-morning.timer && "
              "rm -rf /etc/systemd/system/roadkiosk-night.timer.d /etc/systemd/system/roadkiosk-morning.timer.d && "
              "systemctl daemon-reload")


def watchdog_state(kiosk):
    return kiosk.run("cat /sys/class/watchdog/watchdog0/state 2>/dev/null || echo none", check=False).strip()


def case_hardware_watchdog(kiosk):
    """The kernel hangs (a crash through sysrq, no reboot on panic): the board's watchdog, armed by
    systemd from the package's drop-in, resets the PC, and the kiosk comes back. Reboots the PC."""
    machine = kiosk.machine
    identity = kiosk.run("cat /sys/class/watchdog/watchdog0/identity /sys/class/watchdog/watchdog0/timeout 2>&1 "
                         "| tr '\\n' ' '", check=False).strip()
    armed = watchdog_state(kiosk)
    booted.note(f"| the hardware watchdog after boot | {armed} | {identity} |")
    if armed != "active":
        booted.fail(f"systemd did not arm the hardware watchdog: {armed}")
        return
    # The README's way to turn it off, and back on.
    off = "/etc/systemd/system.conf.d/60-roadkiosk-watchdog.conf"
    kiosk.run(f"mkdir -p /etc/systemd/system.conf.d && printf '[Manager]\\nRuntimeWatchdogSec=off\\n' >{off} && "
              "systemctl daemon-reexec")
    turned_off = watchdog_state(kiosk)
    # On the disk before the crash below, which would otherwise keep the file and lose its removal.
    kiosk.run(f"rm {off} && sync && systemctl daemon-reexec")
    turned_on = watchdog_state(kiosk)
    booted.note(f"| the watchdog turned off as the README says, then on again | {turned_off}, then {turned_on} | |")
    if turned_off != "inactive" or turned_on != "active":
        booted.fail(f"the watchdog's off switch: {turned_off}, then {turned_on}")
    # This boot's journal goes with the reboot: kept for the report.
    with open(os.path.join(booted.folder, "journal-before-watchdog.txt"), "w") as out:
        out.write(kiosk.run("journalctl -b --no-pager -o short-monotonic", check=False))
    boot = kiosk.run("cat /proc/sys/kernel/random/boot_id").strip()
    panic = kiosk.run("cat /proc/sys/kernel/panic").strip()
    # Not waited for: the agent never answers again in this boot.
    machine.agent_command("guest-exec", path="/bin/sh", arg=["-c", "sleep 1; echo c >/proc/sysrq-trigger"])
    hung = time.monotonic()
    time.sleep(5)
    machine.agent.buffer = b""
    try:
        machine.wait_for_agent(600)
    except TimeoutError:
        booted.fail("a hung kernel: the PC never came back")
        return
    agent = time.monotonic() - hung
    if kiosk.run("cat /proc/sys/kernel/random/boot_id").strip() == boot:
        booted.fail("the crash did not hang the PC: the same boot answers")
        return
    seconds = kiosk.wait_for("menu", 300)
    menu = time.monotonic() - hung
    with open(machine.serial, errors="replace") as serial:
        panicked = "Kernel panic" in serial.read()
    if seconds is None:
        booted.fail("after the watchdog's reset the kiosk did not come back")
        return
    # Armed again in the new boot, once the device's driver has come.
    for _ in range(30):
        if watchdog_state(kiosk) == "active":
            break
        time.sleep(2)
    booted.note(f"| the kernel hung (sysrq crash, kernel.panic={panic}{', panic on the console' if panicked else ''}) | "
                f"the watchdog reset the PC: the guest agent after {agent:.0f} s, the menu after {menu:.0f} s | "
                f"watchdog {watchdog_state(kiosk)} in the new boot |")
    if watchdog_state(kiosk) != "active":
        booted.fail("after the reset the hardware watchdog is not armed again")
