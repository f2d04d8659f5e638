#!/usr/bin/env python3
"""The golden table of what the kiosk's data screens show, read independently of the kiosk.

For every screen that fills text fields from a data file, or places pictures, this writes which
value each field shows and which pictures it places where, as JSON:

    {"screens": [{"label": "rs1", "scene": "Scene 4",
                  "fields": {"T4R001": "KUALA JERAMIN - ...", ...},
                  "pictures": [{"path": "FOTO/001A.JPG", "x": 250, "y": 530, "scale": 1.45}, ...]}]}

The screens, their files, record indexes, elements and picture places are written out below as
tables of their own; none of them is taken from the kiosk's rows. The XML is read with
xml.dom.minidom (expat underneath), and the record rule is applied here on the document tree:

  - the records are the root element's child elements named by the record tag (the root's own name
    is not looked at, and deeper elements of that name are not records);
  - for each record in document order, its child elements of the bound name; for each of those, the
    text nodes directly inside it (a nested element's text is not its own);
  - each text node is trimmed of XML white space at both ends and dropped when nothing is left;
  - a CDATA section is a text node of its own, so it and a comment split a text, while character
    and entity references do not;
  - only elements in no namespace match, by exact name;
  - all those texts, in order, are one list of values, and the record index picks one by position;
    past the end there is no value (null).

With --bindings it also writes the bindings themselves, one per line, for the tests' oracles.

Usage: shown_fields.py CONTENT_FOLDER [--out FILE] [--bindings FILE]
"""

import argparse
import json
import sys
import xml.dom
import xml.dom.minidom
import xml.parsers.expat
from pathlib import Path

# Section data sheets: section code, corridor file, record index, in the order of the timeline.
SECTION_INFO_ROWS = [
    ('001', 'FXML/LINTIMJAMBI.xml', 0),
    ('002', 'FXML/LINTIMJAMBI.xml', 1),
    ('003', 'FXML/LINTIMJAMBI.xml', 2),
    ('008', 'FXML/LINTIMLAMPUNG.xml', 0),
    ('042', 'FXML/LINTIMLAMPUNG.xml', 1),
    ('009', 'FXML/LINTIMLAMPUNG.xml', 2),
    ('010', 'FXML/LINTIMLAMPUNG.xml', 3),
    ('011', 'FXML/LINTENGJAMBI.xml', 0),
    ('012', 'FXML/LINTENGJAMBI.xml', 1),
    ('013', 'FXML/LINTENGJAMBI.xml', 2),
    ('01311', 'FXML/LINTENGJAMBI.xml', 3),
    ('01411', 'FXML/LINTENGJAMBI.xml', 4),
    ('01511', 'FXML/LINTENGJAMBI.xml', 5),
    ('015', 'FXML/LINTENGJAMBI.xml', 6),
    ('016', 'FXML/LINTENGJAMBI.xml', 7),
    ('017', 'FXML/LINTENGJAMBI.xml', 8),
    ('018', 'FXML/LINTENGJAMBI.xml', 9),
    ('019', 'FXML/LINTENGJAMBI.xml', 10),
    ('01911', 'FXML/LINTENGJAMBI.xml', 11),
    ('01912', 'FXML/LINTENGJAMBI.xml', 12),
    ('02011', 'FXML/LINTENGJAMBI.xml', 13),
    ('02012', 'FXML/LINTENGJAMBI.xml', 14),
    ('020', 'FXML/LINTENGJAMBI.xml', 15),
    ('03012', 'FXML/LINTENGJAMBI.xml', 16),
    ('03011', 'FXML/LINTENGJAMBI.xml', 17),
    ('03111', 'FXML/LINTENGJAMBI.xml', 18),
    ('021', 'FXML/LINTENGLAMPUNG.xml', 0),
    ('02111', 'FXML/LINTENGLAMPUNG.xml', 1),
    ('022', 'FXML/LINTENGLAMPUNG.xml', 2),
    ('02311', 'FXML/LINTENGLAMPUNG.xml', 3),
    ('02411', 'FXML/LINTENGLAMPUNG.xml', 4),
    ('025', 'FXML/LINTENGLAMPUNG.xml', 5),
    ('026', 'FXML/LINTENGLAMPUNG.xml', 6),
    ('027', 'FXML/LINHUBI.xml', 0),
    ('028', 'FXML/LINHUBI.xml', 1),
    ('02811', 'FXML/LINHUBI.xml', 2),
    ('02911', 'FXML/LINHUBI.xml', 3),
    ('029', 'FXML/LINHUBI.xml', 4),
    ('030', 'FXML/LINHUBI.xml', 5),
    ('032', 'FXML/LINHUBII.xml', 0),
    ('03211', 'FXML/LINHUBII.xml', 1),
    ('03311', 'FXML/LINHUBII.xml', 2),
    ('033', 'FXML/LINHUBII.xml', 3),
    ('034', 'FXML/LINHUBII.xml', 4),
    ('035', 'FXML/LINHUBII.xml', 5),
    ('02015', 'FXML/LINHUBIII.xml', 0),
    ('02016', 'FXML/LINHUBIII.xml', 1),
    ('03611', 'FXML/LINHUBIII.xml', 2),
    ('036', 'FXML/LINHUBIII.xml', 3),
    ('037', 'FXML/LINHUBIII.xml', 4),
    ('038', 'FXML/LINHUBIII.xml', 5),
    ('041', 'FXML/LINHUBIV.xml', 0),
    ('044', 'FXML/LINHUBIV.xml', 1),
    ('045', 'FXML/LINHUBIV.xml', 2),
    ('046', 'FXML/LINHUBIV.xml', 3),
    ('047', 'FXML/LINHUBIV.xml', 4),
    ('004', 'FXML/LINMETRO.xml', 0),
    ('00411', 'FXML/LINMETRO.xml', 1),
    ('00412', 'FXML/LINMETRO.xml', 2),
    ('00413', 'FXML/LINMETRO.xml', 3),
    ('00414', 'FXML/LINMETRO.xml', 4),
    ('00415', 'FXML/LINMETRO.xml', 5),
    ('00416', 'FXML/LINMETRO.xml', 6),
    ('00417', 'FXML/LINMETRO.xml', 7),
    ('00418', 'FXML/LINMETRO.xml', 8),
    ('00419', 'FXML/LINMETRO.xml', 9),
    ('0041A', 'FXML/LINMETRO.xml', 10),
    ('0041B', 'FXML/LINMETRO.xml', 11),
    ('0041C', 'FXML/LINMETRO.xml', 12),
    ('0041D', 'FXML/LINMETRO.xml', 13),
    ('005', 'FXML/LINMETRO.xml', 14),
    ('00511', 'FXML/LINMETRO.xml', 15),
    ('00512', 'FXML/LINMETRO.xml', 16),
    ('00513', 'FXML/LINMETRO.xml', 17),
    ('00514', 'FXML/LINMETRO.xml', 18),
    ('00515', 'FXML/LINMETRO.xml', 19),
    ('00516', 'FXML/LINMETRO.xml', 20),
    ('00611', 'FXML/LINMETRO.xml', 21),
    ('00612', 'FXML/LINMETRO.xml', 22),
    ('00613', 'FXML/LINMETRO.xml', 23),
    ('00614', 'FXML/LINMETRO.xml', 24),
    ('00615', 'FXML/LINMETRO.xml', 25),
    ('00616', 'FXML/LINMETRO.xml', 26),
    ('039', 'FXML/LINMETRO.xml', 27),
    ('03911', 'FXML/LINMETRO.xml', 28),
    ('040', 'FXML/LINMETRO.xml', 29),
    ('04311', 'FXML/LINMETRO.xml', 30),
    ('007', 'FXML/LINMETRO.xml', 31),
]

SECTION_INFO_FIELDS = [
    ('T4R{code}', 'namaruas'), ('T4N{code}', 'nolink'),
    ('T4K{code}A', 'kmawal'), ('T4K{code}B', 'kmakhir'),
    ('T4P{code}A', 'panjang'), ('T4P{code}B', 'panjangsurvey'),
    ('T4A{code}A', 'titikawal'), ('T4A{code}B', 'titikakhir'),
    ('T4G{code}A', 'gpsawal'), ('T4G{code}B', 'gpsakhir'),
    ('T4T{code}', 'tipe'), ('T4L{code}', 'lintas'),
    ('T4KK{code}', 'kota'), ('T4S{code}', 'statusruas'),
    ('T4F{code}', 'fungsi'), ('T4M{code}', 'mst'),
]

# Section photo screens: section code, corridor file, record index.
SECTION_PHOTO_ROWS = [
    ('001', 'FXML/LINTIMJAMBI.xml', 0),
    ('002', 'FXML/LINTIMJAMBI.xml', 1),
    ('003', 'FXML/LINTIMJAMBI.xml', 2),
    ('008', 'FXML/LINTIMLAMPUNG.xml', 0),
    ('042', 'FXML/LINTIMLAMPUNG.xml', 1),
    ('009', 'FXML/LINTIMLAMPUNG.xml', 2),
    ('010', 'FXML/LINTIMLAMPUNG.xml', 3),
]

SECTION_PHOTO_FIELDS = [
    ('T11N{code}', 'nolink'), ('T11R{code}', 'namaruas'),
    ('T11S{code}A', 'staawal'), ('T11S{code}B', 'staakhir'),
    ('T11A{code}A', 'titikawal'), ('T11A{code}B', 'titikakhir'),
    ('T11G{code}A', 'gpsawal'), ('T11G{code}B', 'gpsakhir'),
]

# Path pattern, x, y, scale; the upper photo first, so the lower one lies above it.
SECTION_PHOTO_PICTURES = [
    ('FOTO/{code}A.JPG', 250, 530, 1.45),
    ('FOTO/{code}B.JPG', 250, 1120, 1.45),
]

# Section map screens: section code, corridor file, record index, map picture.
SECTION_MAP_ROWS = [
    ('001', 'FXML/LINTIMJAMBI.xml', 0, 'PETA/P001A.JPG'),
    ('002', 'FXML/LINTIMJAMBI.xml', 1, 'PETA/P002A.JPG'),
    ('003', 'FXML/LINTIMJAMBI.xml', 2, 'PETA/P003A.JPG'),
]

SECTION_MAP_FIELDS = [
    ('T12N{code}', 'nolink'), ('T12R{code}', 'namaruas'),
    ('T12A{code}A', 'titikawal'), ('T12A{code}B', 'titikakhir'),
    ('T12G{code}A', 'gpsawal'), ('T12G{code}B', 'gpsakhir'),
]

SECTION_MAP_PLACE = (325, 530, 1.89)

# Section survey screens: section code, record index in both files.
SECTION_SURVEY_ROWS = [('001', 0), ('002', 1), ('003', 2)]
SURVEY_CORRIDOR_FILE = 'FXML/LINTIMJAMBI.xml'
SURVEY_FILE = 'FXML/SURVEYLINTIMJAMBI.xml'

SURVEY_HEADER_FIELDS = [('T13N{code}', 'nolink'), ('T13R{code}', 'namaruas')]

SURVEY_FIELDS = [
    ('GL113{code}', 'kendgol1'), ('GL213{code}', 'kendgol2'),
    ('GL313{code}', 'kendgol3'), ('GL413{code}', 'kendgol4'),
    ('GL5A13{code}', 'kendgol5a'), ('GL5B13{code}', 'kendgol5b'),
    ('GL6A13{code}', 'kendgol6a'), ('GL6B13{code}', 'kendgol6b'),
    ('GL7A13{code}', 'kendgol7a'), ('GL7B13{code}', 'kendgol7b'),
    ('GL7C13{code}', 'kendgol7c'), ('AD13{code}', 'aadt'),
    ('ADTH13{code}', 'tahunatc'), ('RCSB13{code}', 'rcsbaik'),
    ('RCSS13{code}', 'rcssedang'), ('RCSRR13{code}', 'rcsrusakringan'),
    ('RCSRB13{code}', 'rcsrusakberat'), ('RCSBP13{code}', 'rcsbaikpersen'),
    ('RCSSP13{code}', 'rcssedangpersen'), ('RCSRRP13{code}', 'rcsrusakringanpersen'),
    ('RCSRBP13{code}', 'rcsrusakberatpersen'), ('RCSM13{code}', 'rcsmantap'),
    ('RCSTM13{code}', 'rcstidakmantap'), ('RCSMP13{code}', 'rcsmantappersen'),
    ('RCSTMP13{code}', 'rcstidakmantappersen'), ('RCSTH13{code}', 'tahunrcs'),
    ('NSB13{code}', 'nasraabaik'), ('NSS13{code}', 'nasraasedang'),
    ('NSRR13{code}', 'nasraarusakringan'), ('NSRB13{code}', 'nasraarusakberat'),
    ('NSBP13{code}', 'nasraabaikpersen'), ('NSSP13{code}', 'nasraasedangpersen'),
    ('NSRRP13{code}', 'nasraarusakringanpersen'), ('NSRBP13{code}', 'nasraarusakberatpersen'),
    ('NSM13{code}', 'nasraamantap'), ('NSTM13{code}', 'nasraatidakmantap'),
    ('NSMP13{code}', 'nasraamantappersen'), ('NSTMP13{code}', 'nasraatidakmantappersen'),
    ('NSTH13{code}', 'tahunnasraa'), ('RNLK13{code}', 'rnilebarkurang7'),
    ('RNLB13{code}', 'rnilebar7danlebih'), ('RNLKP13{code}', 'rnilebarkurang7persen'),
    ('RNLBP13{code}', 'rnilebar7danlebihpersen'), ('RND13{code}', 'rnidrainase'),
    ('RNTD13{code}', 'rnitidakdrainase'), ('RNDP13{code}', 'rnidrainasepersen'),
    ('RNTDP13{code}', 'rnitidakdrainasepersen'), ('RNTH13{code}', 'tahunrni'),
]

BRIDGE_FILE = 'FXML/DATAJEMBATAN.xml'

# Bridge data sheets: bridge code, record index.
BRIDGE_INFO_ROWS = [('001001', 0), ('001002', 1), ('001003', 2), ('001006', 3)]

BRIDGE_INFO_FIELDS = [
    ('N{bcode}', 'nomorjbt'), ('NJ{bcode}', 'namajbt'), ('KMJ{bcode}', 'km'),
    ('BA{bcode}', 'bangatas'), ('BAT{bcode}', 'tahunjbt'), ('PJ{bcode}', 'panjangjbt'),
    ('LJB{bcode}', 'lebarjbt'), ('B{bcode}', 'jmlbentang'), ('LJ{bcode}', 'lebarjl'),
    ('CD{bcode}', 'cadin'), ('ST{bcode}', 'statusjbt'), ('TKA{bcode}', 'awalgps'),
    ('TKB{bcode}', 'akhirgps'), ('INS{bcode}', 'tglinspeksi'), ('KBA{bcode}', 'kondisiba'),
    ('KL{bcode}', 'kondisilt'), ('KBB{bcode}', 'kondisibb'), ('KDAS{bcode}', 'kondisidas'),
    ('KJ{bcode}', 'kondisijbt'),
]

# Bridge photo pages: bridge code, page, record index (page a only), upper photo, lower photo.
BRIDGE_PHOTO_PAGES = [
    ('001001', 'a', 0, 'FOTO JBT/001/AW 15.001.001.JPG', 'FOTO JBT/001/AK 15.001.001.JPG'),
    ('001001', 'b', None, 'FOTO JBT/001/TKR 15.001.001.JPG', 'FOTO JBT/001/TKK 15.001.001.JPG'),
    ('001001', 'c', None, 'FOTO JBT/001/TAKR 15.001.001.JPG', 'FOTO JBT/001/TAKK 15.001.001.JPG'),
    ('001002', 'a', 1, 'FOTO JBT/001/AW 15.001.002.JPG', 'FOTO JBT/001/AK 15.001.002.JPG'),
    ('001002', 'b', None, 'FOTO JBT/001/TKR 15.001.002.JPG', 'FOTO JBT/001/TKK 15.001.002.JPG'),
    ('001002', 'c', None, 'FOTO JBT/001/TAKR 15.001.002.JPG', 'FOTO JBT/001/TAKK 15.001.002.JPG'),
    ('001003', 'a', 2, 'FOTO JBT/001/AW 15.001.003.JPG', 'FOTO JBT/001/AK 15.001.003.JPG'),
    ('001003', 'b', None, 'FOTO JBT/001/TKR 15.001.003.JPG', 'FOTO JBT/001/TKK 15.001.003.JPG'),
    ('001003', 'c', None, 'FOTO JBT/001/TAKR 15.001.003.JPG', 'FOTO JBT/001/TAKK 15.001.003.JPG'),
    ('001006', 'a', 3, 'FOTO JBT/001/AW 15.001.006.JPG', 'FOTO JBT/001/AK 15.001.006.JPG'),
    ('001006', 'b', None, 'FOTO JBT/001/TKR 15.001.006.JPG', 'FOTO JBT/001/TKK 15.001.006.JPG'),
    ('001006', 'c', None, 'FOTO JBT/001/TAKR 15.001.006.JPG', 'FOTO JBT/001/TAKK 15.001.006.JPG'),
]

BRIDGE_PAGE_A_FIELDS = [('N17{bcode}', 'nomorjbt'), ('NJ17{bcode}', 'namajbt')]

BRIDGE_PHOTO_PLACES = [(250, 530, 1.45), (250, 1120, 1.45)]

XML_WHITE_SPACE = ' \t\r\n'


class UnreadableFile(Exception):
    pass


def screen_id(code):
    """A section code without its leading zeros, as the screen labels write it."""
    return code.lstrip('0')


def in_no_namespace(node, name):
    return (node.nodeType == node.ELEMENT_NODE and node.namespaceURI is xml.dom.EMPTY_NAMESPACE
            and node.localName == name)


def values_of(document, record_tag, element):
    """Every value of `element` over the records, in the order the record index counts them."""
    values = []
    for record in document.documentElement.childNodes:
        if not in_no_namespace(record, record_tag):
            continue
        for bound in record.childNodes:
            if not in_no_namespace(bound, element):
                continue
            for node in bound.childNodes:
                if node.nodeType in (node.TEXT_NODE, node.CDATA_SECTION_NODE):
                    text = node.data.strip(XML_WHITE_SPACE)
                    if text:
                        values.append(text)
    return values


class Content:
    """The data files of one content folder, each parsed once."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.documents = {}

    def document(self, path):
        if path not in self.documents:
            try:
                raw = (self.folder / path).read_bytes()
                raw.decode('utf-8')  # the kiosk reads UTF-8 text
                self.documents[path] = xml.dom.minidom.parseString(raw)
            except (OSError, UnicodeDecodeError, xml.parsers.expat.ExpatError) as error:
                raise UnreadableFile(f'{path}: {error}') from error
        return self.documents[path]

    def fields(self, path, record_tag, index, bindings, **names):
        document = self.document(path)
        shown = {}
        for field, element in bindings:
            values = values_of(document, record_tag, element)
            shown[field.format(**names)] = values[index] if index < len(values) else None
        return shown


def picture(path, x, y, scale):
    return {'path': path, 'x': x, 'y': y, 'scale': scale}


def screens():
    """Every screen of the tables: its label, scene, loads and pictures.

    A load is (file, record tag, record index, [(field id, element), ...]).
    """
    def load(path, record_tag, index, bindings, **names):
        return (path, record_tag, index, [(field.format(**names), element) for field, element in bindings])

    def screen(label, scene, loads, pictures):
        return {'label': label, 'scene': scene, 'loads': loads, 'pictures': pictures}

    found = []
    for code, path, index in SECTION_INFO_ROWS:
        found.append(screen('rs' + screen_id(code), 'Scene 4',
                            [load(path, 'inforuas', index, SECTION_INFO_FIELDS, code=code)], []))
    for code, path, index in SECTION_PHOTO_ROWS:
        found.append(screen('ft' + screen_id(code), 'Scene 11',
                            [load(path, 'inforuas', index, SECTION_PHOTO_FIELDS, code=code)],
                            [picture(p.format(code=code), x, y, s) for p, x, y, s in SECTION_PHOTO_PICTURES]))
    for code, path, index, map_path in SECTION_MAP_ROWS:
        found.append(screen('pt' + screen_id(code), 'Scene 12',
                            [load(path, 'inforuas', index, SECTION_MAP_FIELDS, code=code)],
                            [picture(map_path, *SECTION_MAP_PLACE)]))
    for code, index in SECTION_SURVEY_ROWS:
        found.append(screen('sv' + screen_id(code), 'Scene 13',
                            [load(SURVEY_CORRIDOR_FILE, 'inforuas', index, SURVEY_HEADER_FIELDS, code=code),
                             load(SURVEY_FILE, 'surveyruas', index, SURVEY_FIELDS, code=code)], []))
    for bcode, index in BRIDGE_INFO_ROWS:
        found.append(screen('jb' + bcode, 'Scene 16',
                            [load(BRIDGE_FILE, 'inforuas', index, BRIDGE_INFO_FIELDS, bcode=bcode)], []))
    for bcode, page, index, upper, lower in BRIDGE_PHOTO_PAGES:
        loads = [] if index is None else [load(BRIDGE_FILE, 'inforuas', index, BRIDGE_PAGE_A_FIELDS, bcode=bcode)]
        found.append(screen('ft' + page + bcode, 'Scene 17', loads,
                            [picture(path, *place) for path, place in zip((upper, lower), BRIDGE_PHOTO_PLACES)]))
    return found


def shown_fields(content):
    """The golden table: what each screen shows of `content`."""
    table = []
    for screen in screens():
        fields = {}
        for path, record_tag, index, bindings in screen['loads']:
            fields.update(content.fields(path, record_tag, index, bindings))
        table.append({'label': screen['label'], 'scene': screen['scene'], 'fields': fields,
                      'pictures': screen['pictures']})
    return {'screens': table}


def bindings_table():
    """One line per binding, tab-separated: label, scene, field id, file, record tag, element, record index."""
    lines = []
    for screen in screens():
        for path, record_tag, index, bindings in screen['loads']:
            for field, element in bindings:
                lines.append('\t'.join([screen['label'], screen['scene'], field, path, record_tag, element, str(index)]))
    return '\n'.join(lines) + '\n'


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('content', help='the content folder, holding FXML, FOTO, PETA and FOTO JBT')
    parser.add_argument('--out', help='write the table here instead of to standard output')
    parser.add_argument('--bindings', help='also write every binding of the tables here, one per line')
    arguments = parser.parse_args(argv)
    try:
        table = shown_fields(Content(arguments.content))
    except UnreadableFile as error:
        print(f'shown_fields: cannot read {error}', file=sys.stderr)
        return 1
    text = json.dumps(table, ensure_ascii=False, indent=1) + '\n'
    if arguments.out:
        Path(arguments.out).write_text(text, encoding='utf-8')
    else:
        sys.stdout.buffer.write(text.encode('utf-8'))
    if arguments.bindings:
        Path(arguments.bindings).write_text(bindings_table(), encoding='utf-8')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
