#!/usr/bin/env python3
"""The golden table's own reader against the record rule's written cases, one table of inline snippets."""

import sys
import tempfile
import unittest
import xml.dom.minidom
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tools' / 'golden'))
import shown_fields  # noqa: E402

R = 'inforuas'
NO_VALUE = None

# (what, document, element, record index, value or NO_VALUE)
CASES = [
    ('the first record', '<d><inforuas><kota>A</kota></inforuas><inforuas><kota>B</kota></inforuas></d>', 'kota', 0, 'A'),
    ('the second record', '<d><inforuas><kota>A</kota></inforuas><inforuas><kota>B</kota></inforuas></d>', 'kota', 1, 'B'),
    ('past the last value', '<d><inforuas><kota>A</kota></inforuas></d>', 'kota', 1, NO_VALUE),
    ('an empty element moves the next record forward',
     '<d><inforuas><kota>A</kota></inforuas><inforuas><kota></kota></inforuas><inforuas><kota>C</kota></inforuas></d>',
     'kota', 1, 'C'),
    ('and the last index finds nothing',
     '<d><inforuas><kota>A</kota></inforuas><inforuas><kota/></inforuas><inforuas><kota>C</kota></inforuas></d>',
     'kota', 2, NO_VALUE),
    ('white space only counts as empty',
     '<d><inforuas><kota> \t\r\n </kota></inforuas><inforuas><kota>B</kota></inforuas></d>', 'kota', 0, 'B'),
    ('a missing element moves the next record forward',
     '<d><inforuas><tipe>A</tipe></inforuas><inforuas><kota>B</kota></inforuas></d>', 'kota', 0, 'B'),
    ('an element twice gives two values',
     '<d><inforuas><kota>A</kota><kota>A2</kota></inforuas><inforuas><kota>B</kota></inforuas></d>', 'kota', 1, 'A2'),
    ('a nested element splits the text into two values',
     '<d><inforuas><kota>A<b>x</b>Z</kota></inforuas><inforuas><kota>B</kota></inforuas></d>', 'kota', 1, 'Z'),
    ('a nested element of the same name is not a value of the record',
     '<d><inforuas><x><kota>N</kota></x><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('records deeper than the root\'s children do not count',
     '<d><group><inforuas><kota>N</kota></inforuas></group><inforuas><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('the root\'s name is not looked at', '<inforuas><inforuas><kota>A</kota></inforuas></inforuas>', 'kota', 0, 'A'),
    ('names match with their case', '<d><inforuas><Kota>N</Kota><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('a record tag matches with its case', '<d><InfoRuas><kota>N</kota></InfoRuas><inforuas><kota>A</kota></inforuas></d>',
     'kota', 0, 'A'),
    ('an element in a namespace is not the element',
     '<d xmlns:n="urn:x"><inforuas><n:kota>N</n:kota><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('a record in a default namespace is not a record',
     '<d><inforuas xmlns="urn:x"><kota>N</kota></inforuas><inforuas><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('a prefix declared on the root, as the data files do, leaves plain names alone',
     '<d xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><inforuas><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('the degree sign and the carriage return', '<d><inforuas><g>S 02&#176; 10\'&#13;E 103&#176;</g></inforuas></d>', 'g', 0,
     'S 02\u00b0 10\'\rE 103\u00b0'),
    ('trimmed at both ends, two spaces inside kept', '<d><inforuas><n>  KAB.  X \n</n></inforuas></d>', 'n', 0, 'KAB.  X'),
    ('a comment between two records changes nothing',
     '<d><inforuas><kota>A</kota></inforuas><!-- c --><inforuas><kota>B</kota></inforuas></d>', 'kota', 1, 'B'),
    ('a comment inside a text splits it', '<d><inforuas><tipe>A<!-- c -->X</tipe></inforuas></d>', 'tipe', 1, 'X'),
    ('a CDATA section is a value of its own', '<d><inforuas><tipe>A<![CDATA[B]]>C</tipe></inforuas></d>', 'tipe', 1, 'B'),
    ('character and entity references do not split', '<d><inforuas><n>A &amp; B&#33;</n></inforuas></d>', 'n', 0, 'A & B!'),
    ('a processing instruction is dropped', '<d><inforuas><?p x?><kota>A</kota></inforuas></d>', 'kota', 0, 'A'),
    ('records of another tag do not count', '<d><surveyruas><aadt>1</aadt></surveyruas></d>', 'aadt', 0, NO_VALUE),
]


class RecordRule(unittest.TestCase):
    def test_every_case(self):
        for what, text, element, index, expected in CASES:
            with self.subTest(what):
                values = shown_fields.values_of(xml.dom.minidom.parseString(text), R, element)
                self.assertEqual(values[index] if index < len(values) else None, expected)

    def test_a_file_that_is_missing_not_utf8_or_not_well_formed_is_unreadable(self):
        files = {'FXML/A.xml': b'<d><inforuas><n:kota>A</n:kota></inforuas></d>', 'FXML/B.xml': b'<d/>x',
                 'FXML/C.xml': b'<d>&nbsp;</d>', 'FXML/D.xml': b'', 'FXML/E.xml': b'<d>\xff</d>',
                 'FXML/F.xml': b'<d><inforuas><kota>A</kota></inforuas>'}
        with tempfile.TemporaryDirectory() as folder:
            for path, data in files.items():
                (Path(folder) / path).parent.mkdir(parents=True, exist_ok=True)
                (Path(folder) / path).write_bytes(data)
            content = shown_fields.Content(folder)
            for path in [*files, 'FXML/missing.xml']:
                with self.subTest(path), self.assertRaises(shown_fields.UnreadableFile):
                    content.fields(path, R, 0, [('T{code}', 'kota')], code='1')

if __name__ == '__main__':
    unittest.main()
