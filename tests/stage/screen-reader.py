#!/usr/bin/python3
"""The kiosk as a screen reader meets it: through AT-SPI, on a virtual X server.

    dbus-run-session -- xvfb-run -a /usr/bin/python3 screen-reader.py KIOSK CONTENT

Starts the kiosk with accessibility on, walks menu -> corridor list -> a section's data sheet ->
its photos by the reader's press action, and checks what the reader is told: each screen's title
takes the focus on entry, each field is named by its caption and reads its whole value, hidden
controls are not offered, photos say what they show. Exit status 0 when all hold.
"""

import os
import subprocess
import sys
import time
import xml.dom.minidom

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, flush=True)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def walk(node):
    if node is None:
        return
    yield node
    for child in node:
        yield from walk(child)


def find(root, role, test, seconds=15):
    """The first node of the role that passes the test, waiting for the screen to appear."""
    end = time.time() + seconds
    while time.time() < end:
        for node in walk(root):
            try:
                if node.getRoleName() == role and test(node):
                    return node
            except Exception:  # a node of a screen just left
                pass
        pump(0.2)
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def first_record_value(path, element):
    """The first text of the element in the first record, read by another parser than the kiosk's."""
    document = xml.dom.minidom.parse(path)
    record = document.getElementsByTagName("inforuas")[0]
    node = record.getElementsByTagName(element)[0]
    value = "".join(child.data for child in node.childNodes if child.nodeType == child.TEXT_NODE)
    return value.strip().replace("\r\n", "\n").replace("\r", "\n")


focused = []


def on_focus(event):
    if event.detail1 == 1 and event.source is not None:
        try:
            focused.append((event.source.getRoleName(), event.source.name))
        except Exception:
            pass


def press(root, name):
    button = find(root, "push button", lambda node: node.name.startswith(name))
    check(button is not None, "a button named %r" % name)
    if button is None:
        return False
    focused.clear()
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
    return True


def announced(title, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if ("heading", title) in focused:
            return True
        pump(0.1)
    return False


def main(kiosk_path, content):
    desktop = pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the kiosk
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    kiosk = subprocess.Popen([kiosk_path], env=environment)
    try:
        application = None
        end = time.time() + 30
        while application is None and time.time() < end:
            application = next((a for a in desktop if a is not None and a.name == "roadkiosk"), None)
            pump(0.1)
        check(application is not None, "the kiosk is on the accessibility bus")
        if application is None:
            return
        # The introduction plays into the menu.
        check(announced("JALAN NASIONAL", 20), "the menu's title is announced: %r" % focused)

        press(application, "RUAS JALAN")
        check(announced("LINTAS TIMUR"), "the corridor list's title is announced: %r" % focused)
        entry = find(application, "push button", lambda node: node.name.startswith("001 "))
        check(entry is not None, "the list offers section 001")
        buttons = [node for node in walk(application) if node.getRoleName() == "push button"]
        check(all(node.name for node in buttons), "no hidden, nameless entry is offered: %r" % [b.name for b in buttons])

        press(application, "001 ")
        check(announced("DATA RUAS"), "the data sheet's title is announced: %r" % focused)
        corridor = os.path.join(content, "FXML", "LINTIMJAMBI.xml")
        start = first_record_value(corridor, "kmawal")
        field = find(application, "text", lambda node: node.name == "KM awal" and text_of(node) == start)
        check(field is not None, "a field named 'KM awal' reads %r" % start)
        coordinates = first_record_value(corridor, "gpsawal")
        field = find(application, "text", lambda node: text_of(node) == coordinates)
        check(field is not None, "a field reads the start coordinates %r" % coordinates)
        if field is not None:
            check(field.name == "Koordinat titik awal", "the settings step's name stays: %r" % field.name)
            check(field.description != "", "the settings step's description stays")
        fields = [node for node in walk(application) if node.getRoleName() == "text"]
        check(len(fields) == 16, "the sheet offers its sixteen fields: %d" % len(fields))
        check(all(node.name for node in fields), "every field has a name: %r" % [f.name for f in fields if not f.name])

        press(application, "FOTO")
        check(announced("FOTO RUAS"), "the photo screen's title is announced: %r" % focused)
        name = first_record_value(corridor, "namaruas")
        photo = find(application, "image", lambda node: name in node.name)
        check(photo is not None, "a photo says it shows section %r" % name)
    finally:
        kiosk.kill()
        kiosk.wait()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: screen-reader.py KIOSK CONTENT")
    main(sys.argv[1], sys.argv[2])
    print("screen reader: %s" % ("all hold" if not failures else "%d failed" % len(failures)))
    sys.exit(1 if failures else 0)
