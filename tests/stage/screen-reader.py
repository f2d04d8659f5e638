#!/usr/bin/python3
"""The kiosk as a screen reader meets it: through AT-SPI, on a virtual X server.

    dbus-run-session -- xvfb-run -a /usr/bin/python3 screen-reader.py KIOSK CONTENT

Starts the kiosk with accessibility on, walks menu -> corridor list -> a section's data sheet ->
its photos, then the notice of a missing map, the road-condition summary, the overview map, the
bridge lists and a bridge's data sheet, by the reader's press action, and checks what the reader
is told: each screen's title takes the focus on entry (a section sheet: the section's name), each
field is named by its caption and reads its whole value, with its unit or how to read it, hidden
controls are not offered, photos say what they show, and the texts that are not fields (the page
counter, card headings, the summary's figures, the map's towns and legend, a notice) are read;
entries that lead nowhere are text, not buttons. Exit status 0 when all hold.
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


def first_record_value(path, element, record_name="inforuas"):
    """The first text of the element in the first record, read by another parser than the kiosk's."""
    document = xml.dom.minidom.parse(path)
    record = document.getElementsByTagName(record_name)[0]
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


def announced(title, seconds=10, role="heading"):
    end = time.time() + seconds
    while time.time() < end:
        if (role, title) in focused:
            return True
        pump(0.1)
    return False


def shown(root, role):
    return [node for node in walk(root) if node.getRoleName() == role]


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

        pages = find(application, "label", lambda node: node.name == "Halaman 1 dari 8")
        check(pages is not None, "the list's page counter is read")

        press(application, "001 ")
        corridor = os.path.join(content, "FXML", "LINTIMJAMBI.xml")
        # The sheet starts on the section's name, then says which screen of it this is.
        check(announced("Nama ruas", role="text"), "the data sheet starts on the section's name: %r" % focused)
        name_field = find(application, "text", lambda node: node.name == "Nama ruas")
        check(name_field is not None and text_of(name_field) == first_record_value(corridor, "namaruas")
              and name_field.description == "DATA RUAS", "the name field reads the name, then DATA RUAS")
        check(find(application, "heading", lambda node: node.name == "LOKASI RUAS") is not None,
              "the card heading 'LOKASI RUAS' is read")
        check(all(node.name for node in shown(application, "heading")), "no heading is empty")
        start = first_record_value(corridor, "kmawal")
        field = find(application, "text", lambda node: node.name == "KM awal" and text_of(node) == start)
        check(field is not None, "a field named 'KM awal' reads %r" % start)
        coordinates = first_record_value(corridor, "gpsawal")
        field = find(application, "text", lambda node: text_of(node) == coordinates)
        check(field is not None, "a field reads the start coordinates %r" % coordinates)
        if field is not None:
            check(field.name == "Koordinat titik awal", "the settings step's name stays: %r" % field.name)
            check(field.description != "", "the settings step's description stays")
        end_coordinates = first_record_value(corridor, "gpsakhir")
        field = find(application, "text", lambda node: text_of(node) == end_coordinates)
        check(field is not None and field.description == "Lintang di atas, bujur di bawah",
              "the end coordinates are described as the start's are")
        fields = [node for node in walk(application) if node.getRoleName() == "text"]
        check(len(fields) == 16, "the sheet offers its sixteen fields: %d" % len(fields))
        check(all(node.name for node in fields), "every field has a name: %r" % [f.name for f in fields if not f.name])

        press(application, "FOTO")
        check(announced("Nama ruas", role="text"), "the photo screen starts on the section's name: %r" % focused)
        name_field = find(application, "text", lambda node: node.name == "Nama ruas" and node.description == "FOTO RUAS")
        check(name_field is not None, "then says it is the section's photos")
        name = first_record_value(corridor, "namaruas")
        photo = find(application, "image", lambda node: name in node.name)
        check(photo is not None, "a photo says it shows section %r" % name)

        # Section 008 has photos but no map: its notice says so, and what comes instead.
        press(application, "DATA RUAS")
        press(application, "BERANDA")
        press(application, "RUAS JALAN")
        press(application, "008 ")
        press(application, "PETA")
        notice = find(application, "label", lambda node: node.name == "Peta untuk ruas ini belum tersedia", 5)
        check(notice is not None, "the notice of a missing map is read")
        instead = find(application, "label", lambda node: node.name.startswith("Sebagai gantinya"), 5)
        check(instead is not None, "the notice says what comes instead")
        check(announced("PETA JARINGAN JALAN NASIONAL", 15), "the notice ends on the overview map: %r" % focused)
        towns = [node.name for node in shown(application, "label") if node.name.endswith(", kota")]
        check(len(towns) >= 5, "the map's towns are read: %r" % towns)
        check(any(node.name.endswith(", ibu kota provinsi") for node in shown(application, "label")),
              "the map's capital is read as the capital")
        check(find(application, "label", lambda node: node.name.startswith("Keterangan: Lintas Timur")) is not None,
              "the map's legend is read")
        labels = [node.name for node in shown(application, "label")]
        check(all(word in labels for word in ("LAUT", "U", "0", "20", "40 km")),
              "the map's sea, north and scale are read, though drawn as one image: %r" % labels)

        press(application, "BERANDA")
        press(application, "KONDISI JALAN")
        check(announced("KONDISI JALAN NASIONAL"), "the summary's title is announced: %r" % focused)
        headline = find(application, "label", lambda node: node.name.startswith("Mantap ") and "%" in node.name)
        check(headline is not None, "the summary's headline figure is read")
        corridors = [node.name for node in shown(application, "label") if ", mantap " in node.name]
        check(len(corridors) == 7 and all("rusak berat" in line for line in corridors),
              "each corridor is read with its length and shares: %r" % corridors)

        press(application, "BERANDA")
        press(application, "JEMBATAN")
        check(len([b for b in shown(application, "push button") if b.name.startswith("RUAS ")]) == 3,
              "the first bridge list offers three sections as buttons")
        press(application, "BERIKUTNYA")
        check(announced("JEMBATAN"), "the second bridge list is announced")
        entries = [node for node in shown(application, "label") if node.name.startswith("RUAS ")]
        check(len(entries) == 6 and all("halaman 1" in node.description for node in entries),
              "the entries that lead nowhere are text, read with where the details are: %r"
              % [(node.name, node.description) for node in entries])
        check(not [b for b in shown(application, "push button") if b.name.startswith("RUAS ")],
              "no entry that leads nowhere is offered as a button")
        check(find(application, "label", lambda node: node.name == "Halaman 2 dari 7, RUAS 008 - 014") is not None,
              "the page counter is read with its range")

        press(application, "SEBELUMNYA")
        press(application, "RUAS 001")
        press(application, "15.001.001")
        check(announced("DATA JEMBATAN"), "the bridge sheet's title is announced: %r" % focused)
        bridges = os.path.join(content, "FXML", "DATAJEMBATAN.xml")
        length = first_record_value(bridges, "panjangjbt", "inforuas")
        field = find(application, "text", lambda node: node.name == "Panjang" and text_of(node) == length)
        check(field is not None and field.description == "meter", "the bridge's length is read with its unit")
    finally:
        kiosk.kill()
        kiosk.wait()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: screen-reader.py KIOSK CONTENT")
    main(sys.argv[1], sys.argv[2])
    print("screen reader: %s" % ("all hold" if not failures else "%d failed" % len(failures)))
    sys.exit(1 if failures else 0)
