"""The README's apt recipe on the booted PC, as a kiosk that reaches only the province's repository
takes it: the repository on a read-only USB disk (made by tests/apt/RepositoryRecipe.sh from the
README's own commands), one copy for each step on the repository's machine, which the kiosk's
source moves through as if the one address had changed: the first install, new content, a new
program for the canaries, and the way back."""

import os
import time

import __main__ as booted  # BootedPc.py, run as the script: note and fail

MEDIA = "/media/kiosk-apt"
RECIPE = f"{MEDIA}/recipe"
SOURCE = "/etc/apt/sources.list.d/kiosk.list"
UPGRADES = "/etc/apt/apt.conf.d/51kiosk-upgrades"
NAMES = "/usr/lib/roadkiosk/FXML/LINTIMJAMBI.xml"


def plug_repository(kiosk):
    machine = kiosk.machine
    image = os.path.join(machine.folder, "apt.img")
    machine.command("blockdev-add", **{"driver": "raw", "node-name": "kiosk-apt", "read-only": True,
                                       "file": {"driver": "file", "filename": image, "read-only": True}})
    machine.command("device_add", driver="usb-storage", id="kiosk-apt", drive="kiosk-apt")
    kiosk.run(f"for i in $(seq 60); do [ -e /dev/disk/by-label/kiosk-apt ] && break; sleep 1; done; "
              f"mkdir -p {MEDIA} && mount -o ro /dev/disk/by-label/kiosk-apt {MEDIA}")


def at_step(kiosk, step):
    kiosk.run(f"sed -i 's#{MEDIA}/[0-9]*/#{MEDIA}/{step}/#' {SOURCE} && apt-get update >/root/apt-update.log 2>&1",
              timeout=300)


def installed(kiosk, package):
    return kiosk.run(f"dpkg-query -W -f='${{db:Status-Abbrev}}${{Version}}' {package}", check=False).split()


def live_content(kiosk):
    for version in ("2024.3", "2024.4"):
        if kiosk.machine.run(f"grep -q '<namaruas>CONTENT {version}<' {NAMES}", check=False)[0] == 0:
            return version
    return None


def unattended(kiosk, name, dry_run):
    """unattended-upgrade as the daily timer runs it, or its dry run; its status and the packages it
    says it upgrades. Its output is kept beside the report."""
    command = "unattended-upgrade --debug" + (" --dry-run" if dry_run else "")
    code, out = kiosk.machine.run(command + " 2>&1", timeout=900, check=False)
    with open(os.path.join(kiosk.machine.folder, f"apt-{name}.log"), "w") as log:
        log.write(out)
    planned = set()
    for line in out.splitlines():
        if "Packages that will be upgraded:" in line:
            planned |= set(line.split("Packages that will be upgraded:", 1)[1].split())
    return code, planned


def case_apt_repository(kiosk):
    plug_repository(kiosk)
    try:
        versions = dict(line.split("=", 1) for line in kiosk.run(f"cat {MEDIA}/versions").split())
        good, bad, back = versions["good"], versions["bad"], versions["back"]
        # Debian's sources as installed, which this machine cannot reach.
        code, out = kiosk.machine.run("apt-get update 2>&1", timeout=300, check=False)
        said = [line for line in out.splitlines() if line.startswith(("W:", "E:"))]
        booted.note(f"| apt-get update with Debian's sources, unreachable | status {code} | {said[-1] if said else 'nothing said'} |")
        # Once: Debian's sources out, the key and the source in, the packages installed.
        kiosk.run(f"cp {MEDIA}/kiosk-archive.gpg /root/ && cd /root && sh -e {RECIPE}/province-only-sources.sh && "
                  f"yes | sh -e {RECIPE}/kiosk.sh >/root/apt-install.log 2>&1", timeout=900)
        content, program = installed(kiosk, "roadkiosk-content"), installed(kiosk, "roadkiosk")
        booted.note(f"| the README's kiosk commands (repository on a read-only disk) | roadkiosk-content {' '.join(content)}, "
                    f"roadkiosk {' '.join(program)} | live content {live_content(kiosk)} |")
        if content != ["ii", "2024.3"] or program != ["ii", good] or live_content(kiosk) != "2024.3":
            booted.fail("apt install from the province's repository did not publish content 2024.3")

        at_step(kiosk, 2)
        for name in ("upgrades-with-debian", "upgrades-province-only"):
            kiosk.run(f"cp {RECIPE}/{name} {UPGRADES}")
            code, planned = unattended(kiosk, f"dry-run-{name}", dry_run=True)
            booted.note(f"| unattended-upgrade --dry-run --debug, 51kiosk-upgrades {name}, new content | status {code} | "
                        f"would upgrade {' '.join(sorted(planned)) or 'nothing'} |")
            if code != 0 or planned != {"roadkiosk-content"}:
                booted.fail(f"{name}: the dry run would not take the new content alone (status {code}, {sorted(planned)})")
        code, _ = unattended(kiosk, "content", dry_run=False)
        content = installed(kiosk, "roadkiosk-content")
        booted.note(f"| unattended-upgrade, new content | status {code}, roadkiosk-content {' '.join(content)} | "
                    f"live content {live_content(kiosk)} |")
        if code != 0 or content != ["ii", "2024.4"] or live_content(kiosk) != "2024.4":
            booted.fail("unattended-upgrade did not publish content 2024.4")

        # A new program in the canaries' suite: not for this kiosk until it is one of them.
        at_step(kiosk, 3)
        code, planned = unattended(kiosk, "dry-run-not-canary", dry_run=True)
        booted.note(f"| a new program for the canaries, on a kiosk that is none | status {code} | "
                    f"would upgrade {' '.join(sorted(planned)) or 'nothing'} |")
        if code != 0 or "roadkiosk" in planned:
            booted.fail("a kiosk that is no canary would take the canaries' program")
        kiosk.run(f"sh -e {RECIPE}/canary-kiosk.sh >/dev/null")
        at_step(kiosk, 3)
        code, _ = unattended(kiosk, "canary", dry_run=False)
        program = installed(kiosk, "roadkiosk")
        booted.note(f"| unattended-upgrade on a canary | status {code} | roadkiosk {' '.join(program)} |")
        if code != 0 or program != ["ii", bad]:
            booted.fail(f"the canary did not take the new program {bad}")

        # The way back: the good program as a version above the bad one.
        at_step(kiosk, 4)
        code, _ = unattended(kiosk, "rollback", dry_run=False)
        program = installed(kiosk, "roadkiosk")
        started = time.monotonic()
        runs_new = False
        while time.monotonic() - started < 240 and not runs_new:
            pid = kiosk.kiosk_pid()
            runs_new = pid is not None and not kiosk.run(f"readlink /proc/{pid}/exe", check=False).strip().endswith("(deleted)")
            time.sleep(1)
        menu = kiosk.wait_for("menu", 240)
        booted.note(f"| unattended-upgrade after the way back | status {code}, roadkiosk {' '.join(program)} | "
                    f"{'the program running on the menu' if runs_new and menu is not None else 'no program on the menu'}; "
                    f"live content {live_content(kiosk)} |")
        if code != 0 or program != ["ii", back]:
            booted.fail(f"the canary did not go back to the good program as {back}")
        if not runs_new or menu is None:
            booted.fail("after the way back the kiosk does not show the menu from the program installed")
        if live_content(kiosk) != "2024.4":
            booted.fail("the way back changed the live content")
    finally:
        # The machine as the later cases expect it: no source on a disk that the next boot lacks, no
        # daily upgrades.
        kiosk.machine.run(f"rm -f {SOURCE} {UPGRADES} /var/lib/apt/lists/*kiosk-apt*; "
                          f"sed -i 's/^# deb /deb /' /etc/apt/sources.list; umount {MEDIA}", check=False)
