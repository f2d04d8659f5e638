"""kiosk.conf, the package's conffile, edited on the kiosk and then carried through the program
upgrades unattended-upgrades takes from the province's repository (AptRepository.py, run between
these two cases): the canaries' program changes the package's settings text, as a new program
may. unattended-upgrades holds back a package whose changed conffile was edited, saying so only
in its log; with the defaults beside the program and kiosk.conf shipped setting nothing, it takes
the upgrade, and the operator's setting stays in effect. Cases of BootedPc.py."""

import os

import __main__ as booted  # BootedPc.py: note, fail
from SettingsCases import SETTINGS, set_keys, website_code

ADDRESS = "https://jalan.example.go.id/kios-lewat-pembaruan"
DEFAULTS = "/usr/share/roadkiosk/kiosk.conf"
# What unattended-upgrades logs when it holds a package back for a conffile question, and, with
# --debug, for each conffile it compared.
HELD_BACK = "has conffile prompt and needs to be upgraded manually"
COMPARED = "conffile line:"

edited = {}


def digest(kiosk, path):
    return kiosk.run(f"md5sum {path} | cut -d' ' -f1").strip()


def case_settings_edited_before_apt(kiosk):
    """The operator sets the website address in kiosk.conf with an editor, and restarts the kiosk."""
    set_keys(kiosk, "kiosk", **{"website-address": ADDRESS})
    kiosk.back_on_menu("systemctl restart after kiosk.conf's website-address changed, before the apt repository",
                       lambda: kiosk.run("systemctl restart --no-block roadkiosk"), "stop")
    edited.update(settings=digest(kiosk, SETTINGS), defaults=digest(kiosk, DEFAULTS),
                  version=kiosk.run("dpkg-query -W -f='${Version}' roadkiosk").strip())
    shipped = kiosk.run("dpkg-query -W -f='${Conffiles}' roadkiosk")
    differs = any(line.split()[:2] == [SETTINGS, edited["settings"]] for line in shipped.splitlines())
    booted.note(f"| kiosk.conf edited (website-address), roadkiosk {edited['version']} | "
                f"{'differs from' if not differs else 'is still'} the package's kiosk.conf | |")
    if differs:
        booted.fail("kiosk.conf is not edited: the case after the apt repository would prove nothing")


def case_settings_through_unattended_upgrades(kiosk):
    """After unattended-upgrades took the canaries' program and the way back: both upgrades taken,
    none held back for kiosk.conf, the edited file as it was, and its website address in the QR code
    of the program now running."""
    if not edited:
        booted.fail("kiosk.conf was not edited before the apt repository")
        return
    logs = {}
    for name in ("canary", "rollback"):
        path = os.path.join(kiosk.machine.folder, f"apt-{name}.log")
        logs[name] = open(path).read() if os.path.exists(path) else None
    held = [name for name, log in logs.items() if log is not None and HELD_BACK in log]
    compared = [name for name, log in logs.items() if log is not None and
                any(COMPARED in line and SETTINGS in line for line in log.splitlines())]
    if HELD_BACK in kiosk.run("cat /var/log/unattended-upgrades/unattended-upgrades.log 2>/dev/null || true"):
        held.append("unattended-upgrades.log")
    version = kiosk.run("dpkg-query -W -f='${Version}' roadkiosk").strip()
    kept = digest(kiosk, SETTINGS) == edited["settings"]
    left = kiosk.run("ls /etc/roadkiosk").split()
    code = website_code(kiosk, "website-after-unattended-upgrades")
    booted.note(f"| kiosk.conf edited, then unattended-upgrade took the canaries' program (package settings text "
                f"changed) and the way back | roadkiosk {edited['version']} to {version}; "
                f"{'held back: ' + ', '.join(held) if held else 'none held back'} (kiosk.conf compared in "
                f"{', '.join(compared) or 'neither'}); kiosk.conf "
                f"{'kept' if kept else 'changed'}, /etc/roadkiosk holds {' '.join(left)} | the QR code reads {code!r} |")
    if any(log is None for log in logs.values()):
        booted.fail("the apt repository case left no log of the canary's or the way back's unattended-upgrade")
    if held:
        booted.fail("unattended-upgrades held roadkiosk back for its conffile")
    if "canary" not in compared:
        booted.fail("unattended-upgrades never compared kiosk.conf: the case proves nothing of its conffile check")
    if version == edited["version"]:
        booted.fail("unattended-upgrades took no program upgrade")
    if not kept or left != ["kiosk.conf"]:
        booted.fail("the upgrades did not keep the operator's kiosk.conf as it was")
    if code != ADDRESS:
        booted.fail(f"after the upgrades the QR code reads {code!r}, not kiosk.conf's {ADDRESS!r}")
