"""A kiosk PC under QEMU, reached only from outside: its QMP socket (screen, keys, pointer, power)
and its guest agent (commands run inside, as root)."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from PIL import Image, ImageChops


class Channel:
    """One JSON socket: QMP, or the guest agent."""

    def __init__(self, path, timeout=30):
        self.path = path
        self.sock = None
        self.buffer = b""
        self.timeout = timeout

    def connect(self, deadline):
        while True:
            try:
                self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                self.sock.connect(self.path)
                return
            except OSError:
                self.sock.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)

    def send(self, message):
        self.sock.sendall(json.dumps(message).encode() + b"\n")

    def receive(self, timeout):
        self.sock.settimeout(timeout)
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError(f"{self.path} closed")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line)


class Machine:
    def __init__(self, folder, disk, display="virtio", width=1080, height=1920, accel="tcg", memory=2048, cores=2,
                 firmware="bios", kernel_options=""):
        self.folder = folder
        self.disk = disk
        self.display = display
        self.width, self.height = width, height
        self.accel = accel
        self.memory, self.cores = memory, cores
        self.firmware, self.kernel_options = firmware, kernel_options
        self.process = None
        # Socket paths are short (108 bytes at most); a build folder's may not be.
        self.sockets = tempfile.mkdtemp(prefix="roadkiosk-vm.")
        self.qmp = Channel(os.path.join(self.sockets, "qmp.sock"))
        self.agent = Channel(os.path.join(self.sockets, "agent.sock"))
        self.serial = os.path.join(folder, "serial.log")
        self.powered_on = None
        self.tablet_at = None  # where the tablet last reported, in its own steps

    def start(self):
        for path in (self.qmp.path, self.agent.path):
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass
        if self.display == "virtio":
            video = ["-device", f"virtio-vga,xres={self.width},yres={self.height}"]
        elif self.display == "cirrus":
            # An old PC's basic display controller: cirrus in the guest, no 3-D, no render node, its
            # own modes (1024 x 768 by default).
            video = ["-device", "cirrus-vga"]
        else:
            # QEMU's plain VGA: bochs-drm in the guest, no 3-D, no render node.
            video = ["-device", f"VGA,xres={self.width},yres={self.height}"]
        accel = ["-accel", "kvm", "-cpu", "host"] if self.accel == "kvm" else ["-accel", "tcg,thread=multi", "-cpu", "max"]
        # UEFI hands the kernel the firmware's framebuffer, which a PC without a driver of its own
        # for its graphics shows through simpledrm.
        firmware = ["-bios", "/usr/share/ovmf/OVMF.fd"] if self.firmware == "uefi" else []
        command = [
            "qemu-system-x86_64", "-machine", "q35", *accel, *firmware, "-smp", str(self.cores), "-m", str(self.memory),
            "-kernel", self.disk + ".vmlinuz", "-initrd", self.disk + ".initrd",
            "-append", f"root=/dev/vda rw console=ttyS0 quiet systemd.show_status=false {self.kernel_options}".strip(),
            "-drive", f"file={self.disk},format=raw,if=virtio,cache=writeback",
            *video, "-device", "qemu-xhci", "-device", "usb-tablet",
            # A board's watchdog, which resets the PC when nothing pings it.
            "-device", "i6300esb", "-action", "watchdog=reset",
            "-nic", "none", "-display", "none", "-monitor", "none",
            "-qmp", f"unix:{self.qmp.path},server=on,wait=off",
            "-chardev", f"socket,id=agent,path={self.agent.path},server=on,wait=off",
            "-device", "virtio-serial", "-device", "virtserialport,chardev=agent,name=org.qemu.guest_agent.0",
            "-serial", f"file:{self.serial}",
        ]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "qemu.log"), "w"))
        self.powered_on = time.monotonic()
        deadline = time.monotonic() + 30
        self.qmp.connect(deadline)
        self.qmp.receive(30)  # greeting
        self.command("qmp_capabilities")
        self.agent.connect(deadline)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def command(self, name, **arguments):
        message = {"execute": name}
        if arguments:
            message["arguments"] = arguments
        self.qmp.send(message)
        while True:
            reply = self.qmp.receive(60)
            if "event" in reply:
                continue
            if "error" in reply:
                raise RuntimeError(f"QMP {name}: {reply['error']}")
            return reply.get("return")

    def wait_for_agent(self, timeout):
        deadline = time.monotonic() + timeout
        attempt = 4700
        while time.monotonic() < deadline:
            if not self.running():
                raise RuntimeError("QEMU ended")
            attempt += 1
            try:
                # The agent answers a sync with its id once it runs; until then reads time out,
                # and the answers to earlier attempts, which may come late, are passed over.
                self.agent.send({"execute": "guest-sync", "arguments": {"id": attempt}})
                while True:
                    reply = self.agent.receive(3)
                    if reply.get("return") == attempt:
                        return time.monotonic() - self.powered_on
            except (socket.timeout, TimeoutError, json.JSONDecodeError):
                self.agent.buffer = b""
        raise TimeoutError("the guest agent never answered")

    def agent_command(self, name, timeout=60, **arguments):
        message = {"execute": name}
        if arguments:
            message["arguments"] = arguments
        self.agent.send(message)
        reply = self.agent.receive(timeout)
        if "error" in reply:
            raise RuntimeError(f"agent {name}: {reply['error']}")
        return reply.get("return")

    def run(self, command, timeout=120, check=True):
        """Runs a shell command inside, as root; returns (status, output)."""
        started = self.agent_command("guest-exec", path="/bin/sh", arg=["-c", command], **{"capture-output": True})
        deadline = time.monotonic() + timeout
        while True:
            status = self.agent_command("guest-exec-status", pid=started["pid"])
            if status["exited"]:
                break
            if time.monotonic() > deadline:
                raise TimeoutError(f"inside: {command}")
            time.sleep(0.2)
        output = base64.b64decode(status.get("out-data", "")).decode(errors="replace")
        output += base64.b64decode(status.get("err-data", "")).decode(errors="replace")
        code = status.get("exitcode", -1)
        if check and code != 0:
            raise RuntimeError(f"inside: {command}: status {code}: {output}")
        return code, output

    def screendump(self, path):
        self.command("screendump", filename=path, format="png")
        # Written by QEMU's main loop; wait until it is whole.
        for _ in range(50):
            try:
                with Image.open(path) as image:
                    image.load()
                    return image.copy()
            except (OSError, SyntaxError):
                time.sleep(0.1)
        raise RuntimeError(f"no screendump in {path}")

    def tap(self, x, y, width, height):
        """A tap through the machine's USB tablet at (x, y) of an output width x height. One at
        the place of the last lands 300 of the tablet's 32768 steps (10 pixels of 1080) aside: the
        kernel takes a move within a 512th of the range for jitter and reports none, and a
        compositor started since the last tap presses where its own pointer rests (cage: the
        output's centre). A move there and back is no help: QEMU joins moves the guest has not yet
        read."""
        ax, ay = round(x * 32767 / (width - 1)), round(y * 32767 / (height - 1))
        if self.tablet_at is not None and abs(ax - self.tablet_at[0]) < 256 and abs(ay - self.tablet_at[1]) < 256:
            ax += -300 if ax > 16384 else 300
        self.tablet_at = (ax, ay)
        move = [{"type": "abs", "data": {"axis": "x", "value": ax}}, {"type": "abs", "data": {"axis": "y", "value": ay}}]
        self.command("input-send-event", events=move)
        time.sleep(0.05)
        self.command("input-send-event", events=[{"type": "btn", "data": {"down": True, "button": "left"}}])
        time.sleep(0.08)
        self.command("input-send-event", events=[{"type": "btn", "data": {"down": False, "button": "left"}}])

    def send_keys(self, *keys):
        self.command("send-key", keys=[{"type": "qcode", "data": key} for key in keys])

    def power_off(self, timeout=60):
        """The power cut: QEMU quits at once; what the guest had not written is lost."""
        if self.running():
            try:
                self.command("quit")
            except (ConnectionError, OSError):
                pass
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def shut_down(self, timeout=120):
        """A clean shutdown, asked through the guest agent: the kiosk PC ignores its power button."""
        if self.running():
            try:
                # The agent sends no answer to a shutdown it carries out.
                self.agent.send({"execute": "guest-shutdown", "arguments": {"mode": "powerdown"}})
                self.process.wait(timeout)
            except (subprocess.TimeoutExpired, ConnectionError, OSError, RuntimeError):
                self.power_off()
        shutil.rmtree(self.sockets, ignore_errors=True)


def stage_of(image, stage_width=1080, stage_height=1920):
    """The stage as shown on an output: scaled uniformly to fit, letterboxed, centred."""
    scale = min(image.width / stage_width, image.height / stage_height)
    width, height = round(stage_width * scale), round(stage_height * scale)
    left, top = (image.width - width) // 2, (image.height - height) // 2
    return image.crop((left, top, left + width, top + height)), (left, top, width, height)


def differing_share(shown, reference, tolerance=40):
    """The share of pixels whose colour differs by more than the tolerance in any channel. A stage
    shown at another scale is compared at an eighth of the stage's size, where the two scalings'
    edges no longer differ."""
    shown = shown.convert("RGB")
    reference = reference.convert("RGB")
    if shown.size != reference.size:
        common = (reference.width // 8, reference.height // 8)
        shown = shown.resize(common, Image.BOX)
        reference = reference.resize(common, Image.BOX)
    difference = ImageChops.difference(shown, reference).convert("L").point(lambda v: 255 if v > tolerance else 0)
    histogram = difference.histogram()
    return histogram[255] / (reference.width * reference.height)
