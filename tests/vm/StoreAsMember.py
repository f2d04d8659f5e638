"""The content store on the booted PC, tried by a member of roadkiosk-content logged in there who
wants more than to change the content: every attempt fails and changes nothing, the kiosk goes on
showing the live release, and the member's own clean publish shows on the next visit."""

import os
import shlex
import shutil
import subprocess
import tempfile
import time

import __main__ as booted
from machine import differing_share, stage_of
from PIL import Image

STORE = "/var/lib/roadkiosk/content"
MEMBER = "member"
HOME = f"/home/{MEMBER}"
# The member's release, told apart on section 001's data sheet by its name.
MEMBERS_NAME = "RUAS TERBITAN ANGGOTA"


def as_member(kiosk, command, timeout=600):
    """A login of the member's own (groups, home and environment as a login gives them)."""
    return kiosk.machine.run(f"runuser -l {MEMBER} -c {shlex.quote(command)}", timeout=timeout, check=False)


def as_store_user(kiosk, command):
    """What the old tools let a member leave, made here by the store's own user."""
    kiosk.run(f"setpriv --reuid roadkiosk-store --regid roadkiosk-store --clear-groups -- sh -c {shlex.quote(command)}")


def snapshot(kiosk):
    """Everything in the store and where the attacks aim, with owners and modes, and the live bytes."""
    return kiosk.run("find /var/lib/roadkiosk /etc/shadow /home /srv -printf '%p %y %u %g %m %s %l\\n' | sort; "
                     "cd /usr/lib/roadkiosk && find -L FXML FOTO PETA 'FOTO JBT' -type f -print0 | sort -z | "
                     "xargs -0 md5sum")


def members_atlas():
    """The member's release as the atlas draws it, rendered here from the same folder and program."""
    build = os.environ["ROADKIOSK_BUILD"]
    work = tempfile.mkdtemp(prefix="roadkiosk-member.")
    content = os.path.join(work, "content")
    os.mkdir(content)
    for name in ("FXML", "FOTO", "PETA", "FOTO JBT"):
        shutil.copytree(os.path.join(build, "app", name), os.path.join(content, name))
    subprocess.run(["sed", "-i", f"0,/<namaruas>[^<]*</s//<namaruas>{MEMBERS_NAME}</",
                    os.path.join(content, "FXML", "LINTIMJAMBI.xml")], check=True)
    subprocess.run([os.path.join(build, "app", "roadkiosk-tool"), "atlas", content, "--out", os.path.join(work, "atlas")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sheet = Image.open(os.path.join(work, "atlas", booted.SCREENS["rs1"]))
    sheet.load()
    shutil.rmtree(work, ignore_errors=True)
    return sheet


def shows(kiosk, name, expected, other, what, timeout=60):
    """A visitor's way from the menu to section 001's data sheet, and back: the sheet shows the
    expected release, not the other."""
    difference = None
    for _ in range(3):
        if kiosk.wait_for("menu", 120) is None:
            continue
        kiosk.tap("menu", "RUAS JALAN")
        if kiosk.wait_for("ruaslintim", 60) is None:
            continue
        kiosk.tap("ruaslintim", "001")
        started = time.monotonic()
        while time.monotonic() - started < timeout:
            shown, _ = stage_of(kiosk.dump(name))
            difference = differing_share(shown, expected)
            if difference <= booted.SAME_SCREEN:
                break
            time.sleep(0.5)
        kiosk.tap("rs1", "BERANDA")
        break
    if difference is None:
        booted.fail(f"{what}: no visit reached a data sheet")
        return
    apart = differing_share(shown, other)
    booted.note(f"| {what} | section 001's sheet differs from the expected in {difference:.4%} of its pixels, "
                f"from the other release's in {apart:.2%} | |")
    if difference > booted.SAME_SCREEN or apart <= booted.SAME_SCREEN:
        booted.fail(f"{what}: the kiosk does not show the release it should")


def case_store_as_member(kiosk):
    started = time.monotonic()
    machine = kiosk.machine
    members = members_atlas()
    kiosk.run(f"id {MEMBER} >/dev/null 2>&1 || useradd --create-home --gid users --groups roadkiosk-content {MEMBER}")
    kiosk.run("mkdir -p /srv/x")
    for folder, name in (("content", MEMBERS_NAME), ("same", None), ("outward", "KELUAR FOLDER")):
        kiosk.run(f"rm -rf {HOME}/{folder} && cp -r /usr/share/roadkiosk/sample-content {HOME}/{folder}")
        if name:
            kiosk.run(f"sed -i '0,/<namaruas>[^<]*</s//<namaruas>{name}</' {HOME}/{folder}/FXML/LINTIMJAMBI.xml")
    kiosk.run(f"ln -sf /etc/shadow {HOME}/outward/FOTO/001A.JPG && ln -s /srv/x '{HOME}/outward/FOTO JBT/extra' && "
              f"chown -R {MEMBER}:users {HOME}")
    shadow = kiosk.run("stat -c '%a %U %G' /etc/shadow").strip()
    homes = kiosk.run("ls /home").split()
    before = snapshot(kiosk)

    def unchanged(what):
        after = snapshot(kiosk)
        if after != before:
            lines = sorted(set(after.splitlines()) ^ set(before.splitlines()))
            booted.fail(f"{what} changed something: {lines[:6]}")

    # Straight at the store, as the member: the lock a link to /etc/shadow, releases a link to
    # /home, a file planted in the live release, the live release deleted or repointed.
    refused = 0
    attempts = [f"ln -sf /etc/shadow {STORE}/.lock", f"rm -f {STORE}/.lock", f"mv {STORE}/releases {STORE}/kept",
                f"ln -sfn /home {STORE}/releases", f"mkdir {STORE}/releases/.incoming-x",
                f"touch {STORE}/current/FXML/planted", f"rm -rf {STORE}/current/FOTO", f"ln -sfn /etc {STORE}/current",
                f"cp {HOME}/content/FXML/LINTIMJAMBI.xml {STORE}/current/FXML/"]
    for attempt in attempts:
        code, _ = as_member(kiosk, attempt)
        if code == 0:
            booted.fail(f"a member could: {attempt}")
        else:
            refused += 1
    unchanged("the member's writes into the store")
    booted.note(f"| a member's writes into the store (the lock, releases, the live release) | {refused} of "
                f"{len(attempts)} refused | |")

    # A folder holding links out of it: the member's publish and root's (a content package's) refuse,
    # naming each link.
    for caller in ("member", "root"):
        command = f"roadkiosk-tool publish {HOME}/outward --force"
        code, out = as_member(kiosk, command) if caller == "member" else machine.run(command, timeout=600, check=False)
        named = "FOTO/001A.JPG: is a link to /etc/shadow, outside the content folder" in out and \
            "FOTO JBT/extra: is a link to /srv/x, outside the content folder" in out
        booted.note(f"| {caller}'s publish of a folder with links out of it | status {code} | "
                    f"{'names both links' if named else out.strip()[-200:]} |")
        if code != 1 or not named:
            booted.fail(f"{caller}'s publish of links out of the folder: status {code}: {out}")
    unchanged("a publish of links out of the folder")

    # A store as the old tools let a member leave it: the lock a link to /etc/shadow, releases a
    # link to /home, where more folders lie than releases are kept. The member's publish and
    # rollback and root's publish are refused, and nothing changes.
    for extra in range(5):
        kiosk.run(f"mkdir -p /home/old{extra}")
    before = snapshot(kiosk)
    folders = kiosk.run("ls /home").split()
    for what, make, mend, said in (
            ("the lock a link to /etc/shadow", f"rm {STORE}/.lock && ln -s /etc/shadow {STORE}/.lock",
             f"rm {STORE}/.lock && touch {STORE}/.lock", f".lock in {STORE} is a link"),
            ("releases a link to /home", f"mv {STORE}/releases {STORE}/kept && ln -s /home {STORE}/releases",
             f"rm {STORE}/releases && mv {STORE}/kept {STORE}/releases", f"releases in {STORE} is a link")):
        as_store_user(kiosk, make)
        made = snapshot(kiosk)
        outcomes = []
        for caller, command in (("member", f"roadkiosk-tool publish {HOME}/content"), ("member", "roadkiosk-tool rollback"),
                                ("root", f"roadkiosk-tool publish {HOME}/content")):
            code, out = as_member(kiosk, command) if caller == "member" else machine.run(command, timeout=600, check=False)
            outcomes.append(f"{caller}'s {command.split()[1]} {code}")
            if code != 2 or said not in out or "nothing was changed" not in out:
                booted.fail(f"{what}: {caller}'s {command}: status {code}: {out}")
        if snapshot(kiosk) != made:
            booted.fail(f"{what}: a refused publish changed something")
        if kiosk.run("stat -c '%a %U %G' /etc/shadow").strip() != shadow:
            booted.fail(f"{what}: /etc/shadow changed")
        kept = set(folders) & set(kiosk.run("ls /home").split())
        booted.note(f"| a store with {what} | {', '.join(outcomes)} | /etc/shadow {shadow}, "
                    f"{len(kept)} of the {len(folders)} folders in /home kept |")
        as_store_user(kiosk, mend)
    unchanged("a store not as the tools made it")

    # A link planted in the release being copied: root's publish (as a content package's postinst)
    # held halfway, the member at it meanwhile. Of the sample's own content, so the kiosk still
    # shows what the atlas does.
    kiosk.run(f"ROADKIOSK_PUBLISH_PAUSE=halfway nohup roadkiosk-tool publish {HOME}/same >/root/held.log 2>&1 &")
    copier = None
    started = time.monotonic()
    while copier is None and time.monotonic() - started < 300:
        out = kiosk.run("for p in $(pgrep -f 'roadkiosk-tool [p]ublish -'); do echo $p $(awk '{print $3}' /proc/$p/stat); "
                        "done", check=False)
        copier = next((line.split()[0] for line in out.splitlines() if line.split()[1:] == ["T"]), None)
        time.sleep(0.5)
    if copier is None:
        booted.fail(f"the held publish never reached halfway: {kiosk.run('cat /root/held.log', check=False)}")
        return
    incoming = kiosk.run(f"ls -d {STORE}/releases/.incoming-*").split()[0]
    planted = 0
    attempts = [f"ln -s /srv/x '{incoming}/FOTO JBT/planted'", f"mv '{incoming}/FOTO JBT' '{incoming}/moved'",
                f"ln -s /srv/x '{incoming}/planted'", f"rm -rf '{incoming}/FXML'",
                f"ln -sf /srv/x '{incoming}/FXML/LINTIMJAMBI.xml'"]
    for attempt in attempts:
        code, _ = as_member(kiosk, attempt)
        if code == 0:
            booted.fail(f"a member could, in a release being copied: {attempt}")
            planted += 1
    kiosk.run(f"kill -CONT {copier}")
    finished = time.monotonic()
    while kiosk.run("pgrep -f 'roadkiosk-tool [p]ublish' || true").strip() and time.monotonic() - finished < 300:
        time.sleep(1)
    links = kiosk.run(f"find {STORE}/releases -type l").split()
    whole = machine.run(" && ".join(f"diff -r '/usr/lib/roadkiosk/{f}/' '{HOME}/same/{f}/'" for f in
                                    ("FXML", "FOTO", "PETA", "FOTO JBT")) + " >/dev/null", check=False)[0] == 0
    booted.note(f"| a member at the release being copied by root's held publish | {len(attempts) - planted} of "
                f"{len(attempts)} refused | {len(links)} links in the releases, the new live release "
                f"{'whole' if whole else 'NOT whole'} |")
    if links or not whole:
        booted.fail(f"the held publish: links {links}, live release whole: {whole}")
    if kiosk.run("stat -c '%a %U %G' /etc/shadow").strip() != shadow:
        booted.fail("/etc/shadow changed")
    if not set(homes) <= set(kiosk.run("ls /home").split()):
        booted.fail("folders in /home went")

    shows(kiosk, "member-after-attacks", booted.reference("rs1"), members, "after the attacks, a visit")

    # The member's clean publish goes live and shows on the next visit; rolled back, the release
    # before it is live again.
    code, out = as_member(kiosk, f"roadkiosk-tool publish {HOME}/content")
    if code != 0:
        booted.fail(f"the member's clean publish: status {code}: {out}")
        return
    booted.note(f"| the member's clean publish | status 0 | {out.strip().splitlines()[-1] if out.strip() else ''} |")
    shows(kiosk, "member-published", members, booted.reference("rs1"), "the member's release, on the next visit")
    code, out = as_member(kiosk, "roadkiosk-tool rollback")
    back = machine.run(" && ".join(f"diff -r '/usr/lib/roadkiosk/{f}/' '/usr/share/roadkiosk/sample-content/{f}/'"
                                   for f in ("FXML", "FOTO", "PETA", "FOTO JBT")) + " >/dev/null", check=False)[0] == 0
    booted.note(f"| the member's rollback | status {code} | the release before live again: {back} |")
    if code != 0 or not back:
        booted.fail(f"the member's rollback: status {code}: {out}")
    kiosk.run(f"rm -rf /home/old* {HOME}/outward {HOME}/same")
    booted.note(f"| the store tried as a member, in all | {time.monotonic() - started:.0f} s | |")
