#!/usr/bin/python3
"""Makes the kiosk's invented sample content: the XML data files in FXML and the
placeholder pictures in FOTO, PETA and FOTO JBT.

Names come from network.json beside this file; every other figure is drawn from a
fixed seed, so two runs give identical bytes.

    /usr/bin/python3 tools/sample-content/generate.py [OUTPUT_DIR]

OUTPUT_DIR defaults to sample-content/ at the top of the repository.
"""

import hashlib
import json
import math
import random
import re
import shutil
import sys
import xml.etree.ElementTree as ET
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
SEED = "roadkiosk-sample-2017"
FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_REGULAR_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

XML_DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
XSI = 'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'

CORRIDOR_ELEMENTS = [
    "nolink", "namaruas", "panjang", "panjangsurvey", "kmawal", "kmakhir",
    "staawal", "staakhir", "titikawal", "gpsawal", "titikakhir", "gpsakhir",
    "tipe", "lintas", "kota", "statusruas", "fungsi", "mst",
]

SURVEY_ELEMENTS = [
    "nolink", "namaruas",
    "kendgol1", "kendgol2", "kendgol3", "kendgol4", "kendgol5a", "kendgol5b",
    "kendgol6a", "kendgol6b", "kendgol7a", "kendgol7b", "kendgol7c",
    "aadt", "tahunatc",
    "rcsbaik", "rcssedang", "rcsrusakringan", "rcsrusakberat",
    "rcsbaikpersen", "rcssedangpersen", "rcsrusakringanpersen", "rcsrusakberatpersen",
    "rcsmantap", "rcstidakmantap", "rcsmantappersen", "rcstidakmantappersen", "tahunrcs",
    "nasraabaik", "nasraasedang", "nasraarusakringan", "nasraarusakberat",
    "nasraabaikpersen", "nasraasedangpersen", "nasraarusakringanpersen", "nasraarusakberatpersen",
    "nasraamantap", "nasraatidakmantap", "nasraamantappersen", "nasraatidakmantappersen",
    "tahunnasraa",
    "rnilebarkurang7", "rnilebar7danlebih", "rnilebarkurang7persen", "rnilebar7danlebihpersen",
    "rnidrainase", "rnitidakdrainase", "rnidrainasepersen", "rnitidakdrainasepersen",
    "tahunrni",
]

BRIDGE_ELEMENTS = [
    "namaruasjbt", "nomorjbt", "namajbt", "statusjbt", "cadin", "awalgps", "akhirgps",
    "km", "panjangjbt", "lebarjbt", "lebarjl", "jmlbentang", "bangatas", "tahunjbt",
    "kondisiba", "kondisilt", "kondisibb", "kondisidas", "kondisijbt", "aadtjbt",
    "tglinspeksi",
]

SURVEY_FILE = "FXML/SURVEYLINTIMJAMBI.xml"
BRIDGE_FILE = "FXML/DATAJEMBATAN.xml"
BRIDGE_FILE_SIZE = (300_000, 320_000)

MONTHS = ["JANUARI", "FEBRUARI", "MARET", "APRIL", "MEI", "JUNI", "JULI",
          "AGUSTUS", "SEPTEMBER", "OKTOBER", "NOVEMBER", "DESEMBER"]

PHOTO_SECTIONS = ["001", "002", "003", "008", "042", "009", "010"]
MAP_SECTIONS = ["001", "002", "003"]
PHOTO_BRIDGES = ["001", "002", "003", "006"]
BRIDGE_VIEWS = ["AW", "AK", "TKR", "TKK", "TAKR", "TAKK"]
PHOTO_SIZE = (400, 300)
MAP_SIZE = (228, 600)

CORNER = 32
CORNER_COLOURS = {
    "tl": (220, 30, 30),
    "tr": (30, 160, 60),
    "bl": (30, 60, 200),
    "br": (240, 200, 20),
}


def rng_for(*parts):
    """A generator of its own per item, so adding one item never shifts another's figures."""
    digest = hashlib.sha256("/".join((SEED,) + parts).encode()).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


# ---------------------------------------------------------------- value forms

def km_comma(metres):
    return "%d,%03d" % (metres // 1000, metres % 1000)


def metres_of(km_text):
    whole, frac = km_text.split(",")
    assert len(frac) == 3, km_text
    return int(whole) * 1000 + int(frac)


def station(metres):
    return "STA %d+%03d" % (metres // 1000, metres % 1000)


def percent(part, whole):
    value = (Decimal(part) * 100 / Decimal(whole)).quantize(Decimal("0.01"), ROUND_HALF_UP)
    text = format(value, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def one_decimal_or_whole(tenths):
    return str(tenths // 10) if tenths % 10 == 0 else "%d.%d" % (tenths // 10, tenths % 10)


def dms(degrees):
    """Degrees, minutes, seconds and tenths of a second of a positive angle."""
    tenths = round(degrees * 36000)
    return tenths // 36000, (tenths // 600) % 60, (tenths % 600) // 10, tenths % 10


def gps_corridor(lat, lon, quirk=None):
    d, m, s, t = dms(lat)
    D, M, S, T = dms(lon)
    sep = "." if quirk == "point" else ","
    lat_text = "S %02d\u00b0 %02d' %02d%s%d\"" % (d, m, s, sep, t)
    lon_text = "E%s%03d\u00b0 %02d' %02d%s%d\"" % ("" if quirk == "nospace" else " ", D, M, S, sep, T)
    if quirk == "double":
        lat_text = lat_text.replace("\u00b0 ", "\u00b0  ")
    return lat_text + " \r" + lon_text


def gps_bridge(lat, lon):
    d, m, s, t = dms(lat)
    D, M, S, T = dms(lon)
    return "S %02d\u00b0%02d'%02d.%d\"  \rE %03d\u00b0%02d'%02d.%d\"" % (d, m, s, t, D, M, S, T)


def xml_text(value):
    """Escapes free text; the degree sign and the carriage return go in as character references."""
    assert value == value.strip() and value, repr(value)
    out = value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    out = out.replace("\r", "&#13;").replace("\u00b0", "&#176;")
    assert out.isascii() and "\n" not in out, repr(value)
    return out


def xml_document(root, record_tag, records):
    lines = [XML_DECL, "<%s %s>" % (root, XSI)]
    for record in records:
        lines.append("\t<%s>" % record_tag)
        for name, value in record:
            lines.append("\t\t<%s>%s</%s>" % (name, xml_text(value), name))
        lines.append("\t</%s>" % record_tag)
    lines.append("</%s>" % root)
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------- the network

class Network:
    def __init__(self, path):
        data = json.loads(path.read_text(encoding="utf-8"))
        self.corridors = data["corridorFiles"]
        self.sections = data["sections"]
        self.bridges = data["bridges"]
        self.corridor_of = {}
        for corridor in self.corridors:
            for code in corridor["sections"]:
                self.corridor_of[code] = corridor
        assert len(self.sections) == 88 and sorted(self.corridor_of) == sorted(self.sections)


def towns_of(name):
    start, end = name.split(" - ")
    return start, end


class SectionFacts:
    """Figures of one section that several files share: length, kilometres, end points."""

    def __init__(self, code, section, start, kmawal, rng, main):
        self.code = code
        self.length = metres_of(section["panjang"])
        short = 0
        if self.length > 20000 and rng.random() < 0.3:
            short = rng.randint(1, 40) * 50
        self.surveyed = self.length - short
        self.kmawal = kmawal
        self.kmakhir = kmawal + self.surveyed
        self.start = start
        # Roads wander: the straight-line distance is about three quarters of the length.
        heading = rng.uniform(-1.0, 1.0) + (0.6 if main else rng.uniform(-2.5, 2.5))
        reach = self.length / 1000 * rng.uniform(0.65, 0.85) / 111.0
        lat = min(5.6, max(1.05, start[0] + reach * math.cos(heading)))
        lon = min(105.9, max(101.6, start[1] + reach * math.sin(heading)))
        self.end = (lat, lon)

    def point_at(self, fraction):
        return (self.start[0] + (self.end[0] - self.start[0]) * fraction,
                self.start[1] + (self.end[1] - self.start[1]) * fraction)


def section_facts(network):
    facts = {}
    for corridor in network.corridors:
        rng = rng_for("corridor", corridor["file"])
        here = (rng.uniform(1.3, 4.8), rng.uniform(102.2, 105.2))
        kilometre = rng.randint(0, 60) * 1000 + rng.randint(0, 999)
        for code in corridor["sections"]:
            srng = rng_for("section", code)
            main = len(code) == 3
            if main:
                f = SectionFacts(code, network.sections[code], here, kilometre, srng, True)
                here, kilometre = f.end, f.kmakhir
            else:
                # Sub-sections branch off near the end of the main section before them.
                start = (here[0] + srng.uniform(-0.02, 0.02), here[1] + srng.uniform(-0.02, 0.02))
                f = SectionFacts(code, network.sections[code], start, srng.randint(0, 4000), srng, False)
            facts[code] = f
    return facts


# ---------------------------------------------------------------- corridor files

POINT_FORMS = [
    "{town}",
    "SIMPANG TIGA {town}",
    "BATAS KOTA {town}",
    "TUGU BATAS\r{kota}",
    "{town}\r(DEPAN KANTOR CAMAT)",
    "JEMBATAN {root}",
    "SIMPANG EMPAT {town}",
    "{town}\r(PERTIGAAN PASAR)",
]

# A few values carry the hand-typed irregularities that real sheets have.
GPS_QUIRKS = {
    ("003", "gpsakhir"): "point",
    ("042", "gpsawal"): "double",
    ("01311", "gpsakhir"): "nospace",
    ("027", "gpsawal"): "point",
    ("00415", "gpsakhir"): "double",
    ("0041B", "gpsawal"): "nospace",
    ("039", "gpsakhir"): "point",
}
DOUBLED_SPACE_NAMES = {"02411", "036"}
FORCED_POINTS = {
    ("001", "titikawal"): "SIMPANG TIGA {town}",
    ("001", "titikakhir"): "{town}\r(DEPAN KANTOR CAMAT)",
    ("00512", "titikawal"): "SIMPANG PASAR & TERMINAL {root}",
}


def point_text(code, which, town, kota, rng, avoid=None):
    forms = [f for f in POINT_FORMS if f != avoid]
    form = FORCED_POINTS.get((code, which)) or rng.choice(forms)
    root = town.split()[-1]
    text = form.format(town=town, kota=kota, root=root)
    return form, text.replace("BATAS KOTA BATAS KOTA", "BATAS KOTA")


def corridor_record(network, facts, code, draft=False):
    section = network.sections[code]
    corridor = network.corridor_of[code]
    f = facts[code]
    rng = rng_for("record", code)
    start_town, end_town = towns_of(section["namaruas"])
    main = len(code) == 3
    gps = {}
    for which, point in (("gpsawal", f.start), ("gpsakhir", f.end)):
        value = gps_corridor(point[0], point[1], GPS_QUIRKS.get((code, which)))
        # The older drafts kept both coordinates on one line.
        gps[which] = value.replace(" \r", " ") if draft else value
    # The two ends of a section are described in different words.
    form, titikawal = point_text(code, "titikawal", start_town, section["kota"], rng)
    _, titikakhir = point_text(code, "titikakhir", end_town, section["kota"], rng, avoid=form)
    if code in DOUBLED_SPACE_NAMES:
        titikawal = titikawal.replace(" ", "  ", 1)
    if main:
        tipe = rng.choice("AAB" if f.length > 30000 else "ABB")
    else:
        tipe = rng.choice("BCC")
    metro = corridor["file"].endswith("LINMETRO.xml")
    mst = "10 TON" if metro or rng.random() < 0.25 else "8 TON"
    return [
        ("nolink", section["nolink"]),
        ("namaruas", section["namaruas"]),
        ("panjang", section["panjang"]),
        ("panjangsurvey", km_comma(f.surveyed)),
        ("kmawal", km_comma(f.kmawal)),
        ("kmakhir", km_comma(f.kmakhir)),
        ("staawal", station(0)),
        ("staakhir", station(f.surveyed)),
        ("titikawal", titikawal),
        ("gpsawal", gps["gpsawal"]),
        ("titikakhir", titikakhir),
        ("gpsakhir", gps["gpsakhir"]),
        ("tipe", tipe),
        ("lintas", corridor["lintas"]),
        ("kota", section["kota"]),
        ("statusruas", "Nasional"),
        ("fungsi", "Arteri"),
        ("mst", mst),
    ]


def corridor_files(network, facts, draft=False):
    out = {}
    for corridor in network.corridors:
        records = [corridor_record(network, facts, code, draft) for code in corridor["sections"]]
        out[corridor["file"]] = xml_document("dataruasjalan", "inforuas", records)
    return out


# ---------------------------------------------------------------- survey file

def split_length(total, shares, rng):
    """Splits a length in metres into classes whose sum is exactly the length."""
    weights = [max(0.0, s * rng.uniform(0.8, 1.2)) for s in shares]
    scale = sum(weights)
    parts = [int(total * w / scale) for w in weights]
    parts[max(range(len(parts)), key=lambda i: parts[i])] += total - sum(parts)
    return parts


def condition_survey(prefix, total, shares, rng):
    baik, sedang, ringan, berat = split_length(total, shares, rng)
    mantap, tidak = baik + sedang, ringan + berat
    return [
        (prefix + "baik", str(baik)),
        (prefix + "sedang", str(sedang)),
        (prefix + "rusakringan", str(ringan)),
        (prefix + "rusakberat", str(berat)),
        (prefix + "baikpersen", percent(baik, total)),
        (prefix + "sedangpersen", percent(sedang, total)),
        (prefix + "rusakringanpersen", percent(ringan, total)),
        (prefix + "rusakberatpersen", percent(berat, total)),
        (prefix + "mantap", str(mantap)),
        (prefix + "tidakmantap", str(tidak)),
        (prefix + "mantappersen", percent(mantap, total)),
        (prefix + "tidakmantappersen", percent(tidak, total)),
    ]


# Shares of good, fair, lightly and heavily damaged road per survey; a zero share
# stays a zero class so that "0" occurs in the file.
SURVEY_SHAPES = {
    "001": {"rcs": [55, 30, 10, 5], "nasraa": [60, 28, 9, 3], "width": [35, 65], "drain": [70, 30]},
    "002": {"rcs": [70, 25, 5, 0], "nasraa": [66, 26, 8, 0], "width": [100, 0], "drain": [55, 45]},
    "003": {"rcs": [40, 35, 15, 10], "nasraa": [45, 30, 15, 10], "width": [20, 80], "drain": [100, 0]},
}


def survey_record(network, code, year):
    section = network.sections[code]
    total = metres_of(section["panjang"])
    rng = rng_for("survey", code)
    shape = SURVEY_SHAPES[code]
    counts = {
        "kendgol1": rng.randint(6000, 14000), "kendgol2": rng.randint(2500, 6000),
        "kendgol3": rng.randint(600, 1800), "kendgol4": rng.randint(400, 1200),
        "kendgol5a": rng.randint(30, 160), "kendgol5b": rng.randint(80, 400),
        "kendgol6a": rng.randint(500, 1500), "kendgol6b": rng.randint(400, 1300),
        "kendgol7a": rng.randint(150, 600), "kendgol7b": rng.randint(20, 150),
        "kendgol7c": rng.randint(60, 300),
    }
    record = [("nolink", section["nolink"]), ("namaruas", section["namaruas"])]
    record += [(k, str(v)) for k, v in counts.items()]
    record.append(("aadt", str(sum(counts.values()))))
    record.append(("tahunatc", year))
    record += condition_survey("rcs", total, shape["rcs"], rng)
    record.append(("tahunrcs", "DES " + year))
    record += condition_survey("nasraa", total, shape["nasraa"], rng)
    record.append(("tahunnasraa", "NOV " + year))
    narrow, wide = split_length(total, shape["width"], rng)
    drained, undrained = split_length(total, shape["drain"], rng)
    record += [
        ("rnilebarkurang7", str(narrow)), ("rnilebar7danlebih", str(wide)),
        ("rnilebarkurang7persen", percent(narrow, total)), ("rnilebar7danlebihpersen", percent(wide, total)),
        ("rnidrainase", str(drained)), ("rnitidakdrainase", str(undrained)),
        ("rnidrainasepersen", percent(drained, total)), ("rnitidakdrainasepersen", percent(undrained, total)),
        ("tahunrni", year),
    ]
    return record


def survey_file(network, year="2017"):
    codes = network.corridors[0]["sections"]
    records = [survey_record(network, code, year) for code in codes]
    return xml_document("datasurveyruas", "surveyruas", records)


# ---------------------------------------------------------------- bridge file

SUPERSTRUCTURES = ["RBB", "MTI", "GBI", "PTI"]
LETTER_CODES = ["MBB", "MBK", "SBB", "RBK", "BBT", "MKB"]


def bridge_records(network, facts, inspection_year="2017"):
    records = []
    seen_per_section = {}
    for bridge in network.bridges:
        code = bridge["section"]
        section = network.sections[code]
        f = facts[code]
        rng = rng_for("bridge", bridge["bcode"])
        index = seen_per_section.get(code, 0)
        seen_per_section[code] = index + 1
        count = sum(1 for b in network.bridges if b["section"] == code)
        # Bridges lie in number order along the section.
        fraction = (index + rng.uniform(0.15, 0.85)) / count
        km_tenths = (f.kmawal + int(f.surveyed * fraction)) // 100
        length_tenths = rng.choice([rng.randint(60, 250), rng.randint(250, 600), rng.randint(600, 1800)])
        if rng.random() < 0.4:
            length_tenths -= length_tenths % 10
        deck = rng.choice([60, 70, 72, 80, 85, 90, 100])
        road = rng.choice([45, 60, 60, 70, 70, 70])
        spans = max(1, math.ceil(length_tenths / 10 / rng.choice([20, 25, 30, 40])))
        start = f.point_at(fraction)
        # Step along the road for the bridge's length (one metre is about 1/111000 degree).
        step = length_tenths / 10 / 111000.0
        end = (start[0] + step * 0.6, start[1] + step * 0.8)
        grades = [rng.choice([0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5]) for _ in range(4)]
        month = MONTHS[rng.choice([2, 3, 4, 5, 5, 5, 6, 7, 8])]
        records.append([
            ("namaruasjbt", section["namaruas"]),
            ("nomorjbt", bridge["nomorjbt"]),
            ("namajbt", bridge["namajbt"]),
            ("statusjbt", "Nasional"),
            ("cadin", rng.choice(LETTER_CODES)),
            ("awalgps", gps_bridge(*start)),
            ("akhirgps", gps_bridge(*end)),
            ("km", "%d.%d" % (km_tenths // 10, km_tenths % 10)),
            ("panjangjbt", one_decimal_or_whole(length_tenths)),
            ("lebarjbt", one_decimal_or_whole(deck)),
            ("lebarjl", one_decimal_or_whole(road)),
            ("jmlbentang", str(spans)),
            ("bangatas", rng.choice(SUPERSTRUCTURES)),
            ("tahunjbt", str(rng.randint(1972, 2016))),
            ("kondisiba", str(grades[0])),
            ("kondisilt", str(grades[1])),
            ("kondisibb", str(grades[2])),
            ("kondisidas", str(grades[3])),
            ("kondisijbt", str(max(grades))),
            ("aadtjbt", str(rng.randint(1800, 16000))),
            ("tglinspeksi", "%s %s" % (month, inspection_year)),
        ])
    return records


def bridge_file(network, facts, inspection_year="2017"):
    return xml_document("datajembatan", "inforuas", bridge_records(network, facts, inspection_year))


NOTES = """CATATAN PENYUSUNAN / AUTHORING NOTES

These files are invented sample data for the road kiosk. The corridors, sections,
towns, regencies, bridges and every figure in them are made up; they describe no
real province. They are written by tools/sample-content/generate.py from
tools/sample-content/network.json; edit those and run the generator again rather
than editing the files here by hand.

Record order matters: the screens take a record by its position, never by its
link number, so the records stand in a fixed order.

- The nine corridor files (LINTIMJAMBI, LINTIMLAMPUNG, LINTENGJAMBI, LINTENGLAMPUNG,
  LINHUBI, LINHUBII, LINHUBIII, LINHUBIV, LINMETRO) hold one inforuas record per road
  section, in the order of the corridor's section list in network.json. Lengths and
  kilometre positions are in km with a decimal comma; kmakhir - kmawal = panjangsurvey.
- SURVEYLINTIMJAMBI.xml holds one surveyruas record each for sections 001, 002 and 003,
  in the same order as LINTIMJAMBI.xml. Class lengths are in metres and add up to the
  section's length; aadt is the sum of the eleven vehicle classes.
- DATAJEMBATAN.xml holds one inforuas record per bridge: first the bridges of section
  001 (001, 002, 003, 006), then those of 002 and 003, then the other main sections in
  code order, each section's bridges in number order. Numbers use a decimal point.

The .txt files are older drafts of the .xml files of the same name (the corridor
drafts keep the coordinates on one line, the survey and bridge drafts carry the
previous year). Nothing reads them.
"""


# ---------------------------------------------------------------- pictures

def font(size, bold=True):
    return ImageFont.truetype(FONT_PATH if bold else FONT_REGULAR_PATH, size)


def corner_boxes(width, height):
    """The four probe blocks: 32 x 32 on the 8-pixel grid, the colour running on to the
    picture's edge where the size is not a multiple of 8."""
    right = (width - CORNER) // 8 * 8
    bottom = (height - CORNER) // 8 * 8
    return {
        "tl": (0, 0, CORNER, CORNER),
        "tr": (right, 0, width, CORNER),
        "bl": (0, bottom, CORNER, height),
        "br": (right, bottom, width, height),
    }


def probe_boxes(width, height):
    """Top-left pixel of each aligned 32 x 32 block, as a probe reads it."""
    return {key: (x0, y0) for key, (x0, y0, _, _) in corner_boxes(width, height).items()}


def paint_corners(image):
    draw = ImageDraw.Draw(image)
    for key, (x0, y0, x1, y1) in corner_boxes(*image.size).items():
        draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=CORNER_COLOURS[key])


def fitted_font(draw, lines, max_width, start, bold=True):
    size = start
    while size > 9:
        f = font(size, bold)
        if all(draw.textlength(line, font=f) <= max_width for line in lines):
            return f
        size -= 1
    return font(9, bold)


def label(image, lines, centre_y, max_size=40, note=None):
    """The picture's own file name, large and dark on a pale band, so a wrong picture is seen at once."""
    draw = ImageDraw.Draw(image)
    width = image.size[0]
    inner = width - 2 * CORNER - 24
    f = fitted_font(draw, lines, inner, max_size)
    line_h = f.getbbox("HJgy")[3] + 4
    block_h = line_h * len(lines)
    notes = note.split("\n") if note else []
    note_font = fitted_font(draw, notes, inner, max(11, f.size // 2), bold=False)
    note_h = note_font.getbbox("Hg")[3] + 4
    top = centre_y - (block_h + note_h * len(notes)) // 2
    draw.rectangle((CORNER + 4, top - 8, width - CORNER - 5, top + block_h + note_h * len(notes) + 6),
                   fill=(255, 255, 255), outline=(20, 20, 20), width=2)
    y = top
    for text, face, step, colour in ([(t, f, line_h, (10, 10, 10)) for t in lines]
                                     + [(t, note_font, note_h, (60, 60, 60)) for t in notes]):
        draw.text(((width - draw.textlength(text, font=face)) / 2, y), text, font=face, fill=colour)
        y += step


def sky(draw, width, horizon, top, bottom):
    for y in range(horizon):
        t = y / max(1, horizon - 1)
        draw.line((0, y, width, y), fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))


def tree(draw, x, base, size, leaf):
    draw.rectangle((x - size // 8, base - size, x + size // 8, base), fill=(90, 60, 30))
    draw.ellipse((x - size // 2, base - size * 2, x + size // 2, base - size * 3 // 4), fill=leaf)


def road_scene(image, rng):
    w, h = image.size
    draw = ImageDraw.Draw(image)
    horizon = rng.randint(105, 135)
    sky(draw, w, horizon, (rng.randint(60, 110), rng.randint(130, 170), 235), (200, 225, 245))
    # distant hills
    pts = [(0, horizon)]
    for x in range(0, w + 40, 40):
        pts.append((x, horizon - rng.randint(8, 30)))
    pts.append((w, horizon))
    draw.polygon(pts, fill=(95, 130, 95))
    draw.rectangle((0, horizon, w, h), fill=(rng.randint(70, 100), rng.randint(140, 170), 60))
    vx = w // 2 + rng.randint(-60, 60)
    half_bottom = rng.randint(150, 190)
    # verges, then asphalt, then edge lines and the dashed centre line
    draw.polygon([(vx - 6, horizon), (vx + 6, horizon), (w // 2 + half_bottom + 70, h),
                  (w // 2 - half_bottom - 70, h)], fill=(190, 165, 110))
    draw.polygon([(vx - 4, horizon), (vx + 4, horizon), (w // 2 + half_bottom, h),
                  (w // 2 - half_bottom, h)], fill=(70, 70, 75))
    for side in (-1, 1):
        draw.line((vx + side * 3, horizon, w // 2 + side * (half_bottom - 10), h), fill=(240, 240, 240), width=3)
    steps = 9
    for i in range(steps):
        t0 = (i + 0.2) / steps
        t1 = (i + 0.6) / steps
        y0 = horizon + (h - horizon) * t0 * t0
        y1 = horizon + (h - horizon) * t1 * t1
        x0 = vx + (w // 2 - vx) * t0 * t0
        x1 = vx + (w // 2 - vx) * t1 * t1
        draw.line((x0, y0, x1, y1), fill=(245, 220, 60), width=max(1, int(6 * t1)))
    leaf = (30, rng.randint(100, 130), 40)
    for i in range(5):
        t = (i + 1) / 6
        y = horizon + (h - horizon) * t * t
        size = int(10 + 50 * t * t)
        for side in (-1, 1):
            x = vx + side * (20 + (half_bottom + 110) * t * t)
            if CORNER + size < x < w - CORNER - size:
                tree(draw, int(x), int(y), size, leaf)


STEEL_COLOURS = [(200, 60, 50), (60, 110, 170), (210, 170, 40), (120, 120, 120)]


def bridge_scene(image, rng, view, steel, spans):
    w, h = image.size
    draw = ImageDraw.Draw(image)
    horizon = rng.randint(110, 140)
    sky(draw, w, horizon, (rng.randint(70, 110), rng.randint(140, 175), 235), (205, 228, 245))
    draw.rectangle((0, horizon, w, h), fill=(85, 150, 70))
    if view in ("AW", "AK"):
        # along the deck, with trusses closing in towards the far end
        vx = w // 2 + rng.randint(-30, 30)
        draw.polygon([(vx - 20, horizon), (vx + 20, horizon), (w - 60, h), (60, h)], fill=(75, 75, 80))
        for side in (-1, 1):
            near = w // 2 + side * 170
            far = vx + side * 26
            draw.line((far, horizon - 30, near, 20), fill=steel, width=6)
            draw.line((far, horizon, near, h), fill=steel, width=6)
            for i in range(1, 6):
                t = i / 6
                x = far + (near - far) * t * t
                draw.line((x, horizon - 30 + (50 - horizon) * t * t, x, horizon + (h - horizon) * t * t),
                          fill=steel, width=max(1, int(6 * t)))
        draw.line((vx, horizon, w // 2, h), fill=(240, 240, 240), width=3)
    elif view in ("TKR", "TKK"):
        # side elevation over the river
        river_top = horizon + 40
        draw.rectangle((0, river_top, w, h), fill=(70, 120, 170))
        for y in range(river_top + 10, h, 14):
            draw.line((rng.randint(0, 80), y, rng.randint(w - 80, w), y), fill=(110, 160, 200), width=1)
        deck = horizon - 5
        draw.rectangle((0, deck, w, deck + 14), fill=(120, 120, 120))
        spans = min(5, max(1, spans))
        for i in range(1, spans):
            x = w * i // spans
            draw.rectangle((x - 9, deck + 14, x + 9, h - 40), fill=(150, 140, 130))
        for i in range(spans):
            x0, x1 = w * i // spans + 10, w * (i + 1) // spans - 10
            draw.line((x0, deck, (x0 + x1) // 2, deck - 45), fill=steel, width=5)
            draw.line(((x0 + x1) // 2, deck - 45, x1, deck), fill=steel, width=5)
            draw.line((x0 + 20, deck - 25, x1 - 20, deck - 25), fill=steel, width=3)
        if view == "TKK":
            image.paste(image.transpose(Image.FLIP_LEFT_RIGHT))
    else:
        # beneath the bridge: abutment, pier and the underside of the deck
        draw.rectangle((0, horizon + 30, w, h), fill=(70, 120, 170))
        draw.polygon([(0, 40), (w, 70), (w, 100), (0, 80)], fill=(110, 110, 110))
        for x in (rng.randint(90, 140), rng.randint(250, 310)):
            draw.rectangle((x - 18, 85, x + 18, h - 50), fill=(160, 150, 135))
            draw.rectangle((x - 30, h - 60, x + 30, h - 45), fill=(140, 130, 120))
        abut = [(0, 60), (70, 80), (110, h), (0, h)]
        if view == "TAKK":
            abut = [(w - x, y) for x, y in abut]
        draw.polygon(abut, fill=(175, 165, 150))


def strip_map(image, rng, length_km):
    w, h = image.size
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, w, h), fill=(238, 234, 216))
    for x in range(0, w, 38):
        draw.line((x, 0, x, h), fill=(222, 218, 200))
    for y in range(0, h, 38):
        draw.line((0, y, w, y), fill=(222, 218, 200))
    # a river crossing the strip
    ry = rng.randint(400, 450)
    river_phase = rng.uniform(0, 6.28)
    pts = [(x, ry + int(18 * math.sin(x / 25.0 + river_phase))) for x in range(0, w + 1, 4)]
    draw.line(pts, fill=(90, 150, 210), width=7)
    # the road, winding from the start (bottom) to the end (top)
    road = []
    phase = rng.uniform(0, 6.28)
    for y in range(h - 60, 59, -6):
        road.append((w // 2 + int(45 * math.sin(y / 70.0 + phase)), y))
    draw.line(road, fill=(255, 255, 255), width=12, joint="curve")
    draw.line(road, fill=(215, 60, 40), width=7, joint="curve")
    f = font(16)
    ticks = 6
    for i in range(1, ticks):
        x, y = road[(len(road) - 1) * i // ticks]
        if 230 < y < 370:
            continue  # under the name band
        draw.ellipse((x - 4, y - 4, x + 4, y + 4), fill=(40, 40, 40))
        draw.text((x + 10, y - 9), "KM %d" % round(length_km * i / ticks), font=font(13, bold=False), fill=(40, 40, 40))
    for (x, y), letter in ((road[0], "A"), (road[-1], "B")):
        draw.ellipse((x - 13, y - 13, x + 13, y + 13), fill=(20, 90, 160), outline=(255, 255, 255), width=2)
        draw.text((x - 5, y - 10), letter, font=f, fill=(255, 255, 255))
    # north arrow below the top corner row, on the side away from the road's end
    cx = 50 if road[-1][0] > w // 2 else w - 50
    draw.polygon([(cx, 40), (cx - 9, 66), (cx + 9, 66)], fill=(30, 30, 30))
    draw.text((cx - 6, 68), "U", font=f, fill=(30, 30, 30))


def save_jpeg(image, path):
    paint_corners(image)
    path.parent.mkdir(parents=True, exist_ok=True)
    # 4:4:4 keeps each 8 x 8 block's colour its own, so the probe blocks stay solid.
    image.save(path, "JPEG", quality=85, subsampling=0, optimize=False, progressive=False)


def pictures(network, facts, out):
    written = []
    for code in PHOTO_SECTIONS:
        name = network.sections[code]["namaruas"]
        for side in ("A", "B"):
            rel = "FOTO/%s%s.JPG" % (code, side)
            image = Image.new("RGB", PHOTO_SIZE)
            road_scene(image, rng_for("picture", rel))
            label(image, [rel], 200, note="%s %s" % (network.sections[code]["nolink"], name))
            save_jpeg(image, out / rel)
            written.append((rel, PHOTO_SIZE))
    for code in MAP_SECTIONS:
        rel = "PETA/P%sA.JPG" % code
        image = Image.new("RGB", MAP_SIZE)
        strip_map(image, rng_for("picture", rel), metres_of(network.sections[code]["panjang"]) / 1000)
        label(image, ["PETA/", "P%sA.JPG" % code], 300, max_size=30, note=network.sections[code]["namaruas"].replace(" - ", " -\n"))
        save_jpeg(image, out / rel)
        written.append((rel, MAP_SIZE))
    by_number = {b["nomorjbt"]: b for b in network.bridges}
    spans = {dict(r)["nomorjbt"]: int(dict(r)["jmlbentang"]) for r in bridge_records(network, facts)}
    for number in PHOTO_BRIDGES:
        bridge = "15.001.%s" % number
        record = by_number[bridge + ".0"]
        # One bridge keeps one colour in all six views.
        steel = STEEL_COLOURS[PHOTO_BRIDGES.index(number) % len(STEEL_COLOURS)]
        for view in BRIDGE_VIEWS:
            rel = "FOTO JBT/001/%s %s.JPG" % (view, bridge)
            image = Image.new("RGB", PHOTO_SIZE)
            # The side views show as many spans as the data sheet gives.
            bridge_scene(image, rng_for("picture", rel), view, steel, spans[record["nomorjbt"]])
            label(image, ["FOTO JBT/001/", "%s %s.JPG" % (view, bridge)], 205, max_size=34,
                  note="%s %s" % (record["nomorjbt"], record["namajbt"]))
            save_jpeg(image, out / rel)
            written.append((rel, PHOTO_SIZE))
    return written


# ---------------------------------------------------------------- output

def write_text(out, rel, text):
    path = out / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("utf-8"))


def generate(out):
    network = Network(HERE / "network.json")
    facts = section_facts(network)
    for folder in ("FXML", "FOTO", "PETA", "FOTO JBT"):
        shutil.rmtree(out / folder, ignore_errors=True)

    files = corridor_files(network, facts)
    files[SURVEY_FILE] = survey_file(network)
    files[BRIDGE_FILE] = bridge_file(network, facts)
    drafts = corridor_files(network, facts, draft=True)
    drafts[SURVEY_FILE] = survey_file(network, year="2016")
    drafts[BRIDGE_FILE] = bridge_file(network, facts, inspection_year="2016")
    for rel, text in files.items():
        write_text(out, rel, text)
    for rel, text in drafts.items():
        write_text(out, rel[:-len(".xml")] + ".txt", text)
    write_text(out, "FXML/NOTES.txt", NOTES)
    written = pictures(network, facts, out)
    self_check(network, out, written)
    print("sample content written to %s: %d data files, %d pictures" % (out, len(files) + len(drafts) + 1, len(written)))


# ---------------------------------------------------------------- self-check

def records_of(path, tag):
    root = ET.parse(path).getroot()
    assert not root.tag.startswith("{"), "root must carry no default namespace"
    records = root.findall(tag)
    assert len(records) == len(list(root)), "only %s records under the root" % tag
    return records


def values(record, names):
    assert [child.tag for child in record] == names, [child.tag for child in record]
    for child in record:
        assert child.text and child.text.strip() and len(child) == 0, (child.tag, child.text)
    return {child.tag: child.text for child in record}


PERCENT_FORM = re.compile(r"(0|[1-9][0-9]*)(\.[0-9]?[1-9])?")


def self_check(network, out, written):
    expected_counts = {
        "FXML/LINTIMJAMBI.xml": 3, "FXML/LINTIMLAMPUNG.xml": 4, "FXML/LINTENGJAMBI.xml": 19,
        "FXML/LINTENGLAMPUNG.xml": 7, "FXML/LINHUBI.xml": 6, "FXML/LINHUBII.xml": 6,
        "FXML/LINHUBIII.xml": 6, "FXML/LINHUBIV.xml": 5, "FXML/LINMETRO.xml": 32,
    }
    assert [c["file"] for c in network.corridors] == list(expected_counts)
    lengths = {}
    for corridor in network.corridors:
        records = records_of(out / corridor["file"], "inforuas")
        assert len(records) == expected_counts[corridor["file"]], corridor["file"]
        for code, record in zip(corridor["sections"], records):
            v = values(record, CORRIDOR_ELEMENTS)
            assert v["nolink"] == network.sections[code]["nolink"]
            assert metres_of(v["kmakhir"]) - metres_of(v["kmawal"]) == metres_of(v["panjangsurvey"])
            assert v["staawal"] == "STA 0+000" and v["staakhir"] == station(metres_of(v["panjangsurvey"]))
            assert "\r" in v["gpsawal"] and "\u00b0" in v["gpsakhir"]
            lengths[code] = metres_of(v["panjang"])
    assert len(lengths) == 88
    assert lengths["001"] == 90150
    linmetro = records_of(out / "FXML/LINMETRO.xml", "inforuas")
    assert linmetro[20].find("nolink").text == "005.16.K"

    survey = records_of(out / SURVEY_FILE, "surveyruas")
    assert len(survey) == 3
    for code, record in zip(["001", "002", "003"], survey):
        v = values(record, SURVEY_ELEMENTS)
        total = lengths[code]
        for prefix in ("rcs", "nasraa"):
            classes = [int(v[prefix + k]) for k in ("baik", "sedang", "rusakringan", "rusakberat")]
            assert sum(classes) == total, (code, prefix)
            assert int(v[prefix + "mantap"]) == classes[0] + classes[1]
            assert int(v[prefix + "tidakmantap"]) == classes[2] + classes[3]
            shares = [Decimal(v[prefix + k + "persen"]) for k in ("baik", "sedang", "rusakringan", "rusakberat")]
            assert abs(sum(shares) - 100) <= Decimal("0.02"), (code, prefix, shares)
        assert int(v["rnilebarkurang7"]) + int(v["rnilebar7danlebih"]) == total
        assert int(v["rnidrainase"]) + int(v["rnitidakdrainase"]) == total
        for name, text in v.items():
            if name.endswith("persen"):
                assert PERCENT_FORM.fullmatch(text), (code, name, text)

    bridges = records_of(out / BRIDGE_FILE, "inforuas")
    assert len(bridges) == len(network.bridges)
    for record in bridges:
        values(record, BRIDGE_ELEMENTS)
    assert [r.find("nomorjbt").text for r in bridges[:4]] == [
        "15.001.001.0", "15.001.002.0", "15.001.003.0", "15.001.006.0"]
    size = (out / BRIDGE_FILE).stat().st_size
    assert BRIDGE_FILE_SIZE[0] <= size <= BRIDGE_FILE_SIZE[1], size

    assert len(written) == 41
    for rel, (width, height) in written:
        with Image.open(out / rel) as image:
            assert image.format == "JPEG" and image.size == (width, height), rel
            assert "progressive" not in image.info and "progression" not in image.info, rel
            rgb = image.convert("RGB")
            for key, (x0, y0) in probe_boxes(width, height).items():
                for y in range(y0, y0 + CORNER):
                    for x in range(x0, x0 + CORNER):
                        px = rgb.getpixel((x, y))
                        assert max(abs(a - b) for a, b in zip(px, CORNER_COLOURS[key])) <= 8, (rel, key, x, y, px)


if __name__ == "__main__":
    generate(Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else REPO / "sample-content")
