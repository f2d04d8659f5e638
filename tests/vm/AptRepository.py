"""The README's apt recipe on the booted PC: the repository on a read-only USB disk (made by
tests/apt/RepositoryRecipe.sh from the README's own commands), one copy for each step on the
repository's machine, which the kiosk's source moves through as if the one address had changed.
The kiosk is first one set up where it reached Debian (a stand-in for Debian's security suite,
reachable or not), then one that reaches only the province's repository: the first install, new
content, a new program for the canaries, and the way back."""

import os
import time

import __main__ as booted  # BootedPc.py, run as the script: note and fail

MEDIA = "/media/kiosk-apt"
RECIPE = f"{MEDIA}/recipe"
SOURCE = "/etc/apt/sources.list.d/kiosk.list"
UPGRADES = "/etc/apt/apt.conf.d/51kiosk-upgrades"
DEBIAN = "/etc/apt/sources.list"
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
        # A kiosk set up where it reached Debian: its sources kept, which here are a stand-in for
        # Debian's security suite, with an update to a package the kiosk has.
        kiosk.run(f"dpkg -i {MEDIA}/security-stand-in_1_all.deb >/dev/null && sed -i 's/^deb /# deb /' {DEBIAN} && "
                  f"echo 'deb [signed-by=/usr/share/keyrings/kiosk-archive.gpg] file:{MEDIA}/security-unreachable/ "
                  f"bookworm-security main' >>{DEBIAN}")
        kiosk.run(f"cp {MEDIA}/kiosk-archive.gpg /root/ && cd /root && yes | sh -e {RECIPE}/kiosk.sh >/root/apt-install.log 2>&1",
                  timeout=900)
        content, program = installed(kiosk, "roadkiosk-content"), installed(kiosk, "roadkiosk")
        booted.note(f"| the README's kiosk commands (repository on a read-only disk) | roadkiosk-content {' '.join(content)}, "
                    f"roadkiosk {' '.join(program)} | live content {live_content(kiosk)} |")
        if content != ["ii", "2024.3"] or program != ["ii", good] or live_content(kiosk) != "2024.3":
            booted.fail("apt install from the province's repository did not publish content 2024.3")

        at_step(kiosk, 2)
        # The way to Debian lost, its lists still there: with Debian's origins unattended-upgrade
        # stops before the content; with the province's alone it takes the content.
        kiosk.run(f"cp {RECIPE}/upgrades-with-debian {UPGRADES}")
        code, _ = unattended(kiosk, "with-debian-unreachable", dry_run=False)
        content = installed(kiosk, "roadkiosk-content")
        booted.note(f"| unattended-upgrade, upgrades-with-debian, Debian's security suite unreachable | status {code} | "
                    f"roadkiosk-content {' '.join(content)} |")
        if code == 0 or content != ["ii", "2024.3"]:
            booted.fail("with Debian's security suite unreachable, unattended-upgrade did not stop as the README says")
        kiosk.run(f"cp {RECIPE}/upgrades-province-only {UPGRADES}")
        code, planned = unattended(kiosk, "dry-run-province-only", dry_run=True)
        booted.note(f"| unattended-upgrade --dry-run --debug, upgrades-province-only, the same | status {code} | "
                    f"would upgrade {' '.join(sorted(planned)) or 'nothing'} |")
        if code != 0 or planned != {"roadkiosk-content"}:
            booted.fail(f"upgrades-province-only: the dry run would not take the new content alone ({code}, {sorted(planned)})")
        # Debian's security suite reachable: both taken.
        kiosk.run(f"sed -i 's#{MEDIA}/security-unreachable/#{MEDIA}/security-reachable/#' {DEBIAN}")
        at_step(kiosk, 2)
        kiosk.run(f"cp {RECIPE}/upgrades-with-debian {UPGRADES}")
        code, _ = unattended(kiosk, "with-debian", dry_run=False)
        content, security = installed(kiosk, "roadkiosk-content"), installed(kiosk, "security-stand-in")
        booted.note(f"| unattended-upgrade, upgrades-with-debian, Debian's security suite reachable | status {code}, "
                    f"security update {' '.join(security)}, roadkiosk-content {' '.join(content)} | live content {live_content(kiosk)} |")
        if code != 0 or security != ["ii", "2"] or content != ["ii", "2024.4"] or live_content(kiosk) != "2024.4":
            booted.fail("upgrades-with-debian: unattended-upgrade did not take both the security update and the content")

        # From here on the kiosk reaches only the province's repository, set up as the README says.
        kiosk.run(f"sh -e {RECIPE}/province-only-sources.sh && cp {RECIPE}/upgrades-province-only {UPGRADES}")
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
        kiosk.machine.run(f"rm -f {SOURCE} {UPGRADES} /var/lib/apt/lists/*kiosk-apt*; dpkg -P security-stand-in; "
                          f"sed -i -e '\\#{MEDIA}#d' -e 's/^# deb /deb /' {DEBIAN}; umount {MEDIA}", check=False)
