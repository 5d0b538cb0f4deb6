#!/usr/bin/python3
"""Checks the element data file that ships with Periodická tabulka.

Form: Windows-1250 without BOM, CRLF line ends, sections 1 to 110 with N, Z and
S, every S naming a group section and every group section named, I/D runs
without gaps, and the length limits of the information messages.

Facts: relative atomic masses and densities against python3-periodictable;
melting and boiling points and Pauling electronegativities against the Blue
Obelisk Data Repository (Debian package bodr); electron configurations must
hold Z electrons. The basic lines of every element come in a fixed order, and
the period, group, shells and outer electrons they give must agree with the
table and the electron configuration; the rows of the f-block stand in no
group.

Texts: wherever a message names a corrosive acid or hydroxide or a poisonous
gas it warns of it, and wherever an element's message names something pupils
handle that burns, poisons or catches fire, its warning line names it; a
radioactive element carries a warning unless nobody has ever seen it; a symbol
that does not follow the Czech name comes with its Latin name; the table's
basic lines say how many elements are known; one thing has one name (terms,
systematic compound names, one kind for the six platinum metals, one
electronegativity per element); basic lines write isotopes as Tc-99m, and a
charge takes the minus sign.

Usage: check_facts.py path/to/periodicka-tabulka.INI
"""

import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

import periodictable

BODR_ELEMENTS = '/usr/share/bodr/elements.xml'

LINE_MAX = 255      # one line of a message, and the message title
MESSAGE_MAX = 1023  # I-lines then D-lines, one CR between every two lines

MASS_TOLERANCE = 0.015       # rounding plus IUPAC revisions newer than the tables
DENSITY_TOLERANCE = 0.03     # relative; allotropes and temperatures differ a little
TEMPERATURE_TOLERANCE = 0.02  # relative to the value in kelvin, at least 3 K
EN_TOLERANCE = 0.05

# Pauling electronegativities that depend on the oxidation state: the file
# gives one value, that of the element's usual oxidation state; the reference
# gives the higher one. A. L. Allred, J. Inorg. Nucl. Chem. 17 (1961) 215: Pb(II)
# 1.87, Pb(IV) 2.33.
EN_OF_USUAL_STATE = {82: 1.87}

# Elements without a standard atomic weight show the mass number of their
# longest-lived isotope. For these, longer-lived isotopes were found after the
# reference tables were compiled; the file follows the current IUPAC table
# (technetium: 97Tc outlives 98Tc by a little, NUBASE2020), and for hassium the half-lives measured at Dubna (271Hs, about 46 s, longer
# than 269Hs and 270Hs; AME2020/NUBASE2020 with the measurements of 2022).
NEWER_MASS_NUMBERS = {43: 97, 103: 266, 105: 268, 106: 269, 108: 271, 109: 278}

# Values where the reference tables still carry an older measurement and the
# file gives the figure of current handbooks (CRC). The file must hold exactly
# these numbers.
HANDBOOK_VALUES = {
    (4, 'boiling'): 2469, (14, 'boiling'): 3265, (25, 'boiling'): 2061,
    (26, 'boiling'): 2862, (28, 'boiling'): 2913, (88, 'boiling'): 1737,
    (24, 'melting'): 1907, (38, 'density'): 2.64, (55, 'density'): 1.93,
    (56, 'density'): 3.62,
}

CORES = {'He': 2, 'Ne': 10, 'Ar': 18, 'Kr': 36, 'Xe': 54, 'Rn': 86}
CORE_SHELLS = {'He': (2,), 'Ne': (2, 8), 'Ar': (2, 8, 8), 'Kr': (2, 8, 18, 8),
               'Xe': (2, 8, 18, 18, 8), 'Rn': (2, 8, 18, 32, 18, 8)}
PERIOD_STARTS = (1, 3, 11, 19, 37, 55, 87)

# The basic lines of every element, in this order; a last line 'Pozor: ...'
# warns where handling the element is dangerous.
BASIC_LABELS = ('Značka', 'Protonové číslo', 'Relativní atomová hmotnost', 'Druh prvku',
                'Skupenství a vzhled', 'Místo v tabulce', 'Elektronový obal',
                ('Obvyklé oxidační číslo', 'Obvyklá oxidační čísla', 'Oxidační čísla'),
                'V běžném životě')
SUBSHELL_MAX = {'s': 2, 'p': 6, 'd': 10, 'f': 14}
NUMBER = r'([–-]?\d+(?:,\d+)?)'

failures = []


def fail(where, message):
    failures.append(f'{where}: {message}')


def to_float(text):
    return float(text.replace('–', '-').replace(',', '.'))


def decode(path):
    """Returns the file's text as a list of lines, checking its encoding."""
    data = open(path, 'rb').read()
    if data.startswith(b'\xef\xbb\xbf'):
        fail('file', 'starts with a UTF-8 BOM')
    if not data.endswith(b'\r\n'):
        fail('file', 'does not end with CR LF')
    raw_lines = data.split(b'\r\n')[:-1] if data.endswith(b'\r\n') else data.split(b'\r\n')
    lines = []
    for number, raw in enumerate(raw_lines, 1):
        if b'\r' in raw or b'\n' in raw:
            fail(f'line {number}', 'line end other than CR LF')
        try:
            # A non-breaking space keeps two words on one line of the message;
            # every check reads it as the space it stands for.
            lines.append(raw.decode('cp1250').replace('\u00a0', ' '))
        except UnicodeDecodeError as error:
            fail(f'line {number}', f'not Windows-1250: {error}')
            lines.append('')
    return lines


def parse(lines):
    """Reads sections and keys the way the program does: names without regard
    to letter case, blanks around names and values dropped, the first of two
    equal sections or keys wins. Returns {section lower case: (name, {key: value})}."""
    sections = {}
    current = None
    for number, line in enumerate(lines, 1):
        text = line.strip()
        if not text or text.startswith(';'):
            continue
        where = f'line {number}'
        if text.startswith('['):
            if not text.endswith(']'):
                fail(where, f'broken section header {text!r}')
                current = None
                continue
            name = text[1:-1].strip()
            if name.lower() in sections:
                fail(where, f'section [{name}] appears twice; the second is never read')
                current = None
            else:
                current = (name, {})
                sections[name.lower()] = current
            continue
        if '=' not in text:
            fail(where, f'neither section, key nor comment: {text!r}')
            continue
        key, value = (part.strip() for part in text.split('=', 1))
        if current is None:
            fail(where, f'key {key!r} outside a readable section')
            continue
        if len(value) >= 2 and value[0] == value[-1] and value[0] in '"\'':
            fail(where, 'value enclosed in quotes would lose them when read')
        if key.lower() in current[1]:
            fail(where, f'key {key} appears twice in [{current[0]}]; the second is never read')
            continue
        current[1][key.lower()] = value
    return sections


def check_keys(name, keys, allowed):
    """Checks key names and the I/D runs; returns (I-lines, D-lines)."""
    runs = {'i': [], 'd': []}
    for key in keys:
        match = re.fullmatch(r'([id])([1-9]\d*)', key)
        if not match and key not in allowed:
            fail(f'[{name}]', f'unknown key {key!r}')
    for prefix in runs:
        n = 1
        while f'{prefix}{n}' in keys:
            value = keys[f'{prefix}{n}']
            if value.startswith('*'):
                fail(f'[{name}] {prefix.upper()}{n}', 'starts with "*" and ends the run')
                break
            if not value:
                fail(f'[{name}] {prefix.upper()}{n}', 'empty line')
            if len(value) > LINE_MAX:
                fail(f'[{name}] {prefix.upper()}{n}', f'{len(value)} characters, limit {LINE_MAX}')
            runs[prefix].append(value)
            n += 1
        for key in keys:
            match = re.fullmatch(prefix + r'(\d+)', key)
            if match and int(match.group(1)) > len(runs[prefix]):
                fail(f'[{name}] {key.upper()}', 'is never read (gap in the numbering)')
    body = runs['i'] + runs['d']
    length = sum(map(len, body)) + max(len(body) - 1, 0)
    if length > MESSAGE_MAX:
        fail(f'[{name}]', f'detailed message has {length} characters, limit {MESSAGE_MAX}')
    if not runs['i']:
        fail(f'[{name}]', 'no I-lines')
    return runs['i'], runs['d']


def load_bodr():
    ns = {'cml': 'http://www.xml-cml.org/schema'}
    table = {}
    for atom in ET.parse(BODR_ELEMENTS).getroot().findall('cml:atom', ns):
        values = {}
        for child in atom:
            ref = child.get('dictRef', '').removeprefix('bo:')
            values[ref] = child.get('value') if child.tag.endswith('label') else (child.text or '').strip()
        table[int(values['atomicNumber'])] = values
    return table


def field(lines, label):
    """The text after 'label: ' in the first line that starts with it."""
    for line in lines:
        if line.startswith(label + ': '):
            return line[len(label) + 2:]
    return None


def leading_number(text, unit):
    """The number that opens text (optionally after 'asi ') and is followed by unit."""
    if text is None:
        return None
    match = re.match(r'(?:asi )?' + NUMBER + re.escape(unit), text)
    return to_float(match.group(1)) if match else None


class Counts:
    mass = density = melting = boiling = electronegativity = 0


def period_and_group(z):
    """The period of element z and its group, None for the rows of the f-block."""
    period = sum(1 for start in PERIOD_STARTS if z >= start)
    offset = z - PERIOD_STARTS[period - 1]
    if period == 1:
        return period, 1 if z == 1 else 18
    if period <= 3:
        return period, offset + 1 if offset < 2 else offset + 11
    if period <= 5:
        return period, offset + 1
    if offset < 3:
        return period, offset + 1
    return period, None if offset < 17 else offset - 13


def check_basic_lines(z, i_lines, d_lines, shells):
    """The layout of the basic lines, and the period, group and electron shells
    they give against the table and the electron configuration."""
    where = f'[{z}]'
    labels = [line.split(': ', 1)[0] for line in i_lines]
    if labels and labels[-1] == 'Pozor':
        labels.pop()
    def basic_label(label):
        for expected in BASIC_LABELS:
            if label == expected or (not isinstance(expected, str) and label in expected):
                return expected
        return label
    if [basic_label(label) for label in labels] != list(BASIC_LABELS):
        fail(where, f'basic lines {labels}, expected {list(BASIC_LABELS)} and an optional last "Pozor"')
    if any(line.startswith('Elektronová konfigurace:') for line in i_lines):
        fail(where, 'the electron configuration belongs to the detailed lines')
    if any(line.startswith('Pozor:') for line in d_lines):
        fail(where, 'a warning belongs to the last basic line')
    configuration = field(d_lines, 'Elektronová konfigurace')
    if configuration is not None and not re.search(r'blok [spdf]\)$', configuration):
        fail(where, f'electron configuration {configuration!r} does not end with its block')

    period, group = period_and_group(z)
    place = field(i_lines, 'Místo v tabulce') or ''
    if not place.startswith(f'{period}. perioda, '):
        fail(where, f'place {place!r}, period {period}')
    elif group is not None and not place.startswith(f'{period}. perioda, {group}. skupina ('):
        fail(where, f'place {place!r}, group {group}')
    elif group is None and ('pod tabulkou' not in place or 'blok f' not in place):
        fail(where, f'place {place!r}: the element stands in the f-block, a row below the table')
    elif group is None and 'skupin' in place:
        fail(where, f'place {place!r}: the f-block belongs to no group')

    if shells:
        top = max(shells)
        if top != period and z != 46:  # palladium leaves its fifth shell empty
            fail(where, f'electron configuration fills {top} shells in period {period}')
        text = field(i_lines, 'Elektronový obal') or ''
        count = re.search(r'(\d+) vrst', text)
        outer = re.search(r'(\d+) (?:valenční |valenčních )?elektron', text)
        if not count or int(count.group(1)) != top:
            fail(where, f'{text!r}: the configuration has {top} shells')
        if not outer or int(outer.group(1)) != shells[top]:
            fail(where, f'{text!r}: the outer shell holds {shells[top]} electrons')


# Substances a pupil may meet that burn the skin or poison: wherever a message
# names one, the same message warns of it. Named in the basic lines, the warning
# stands in the basic lines too. Each entry: what is named (words in any letter
# case, formulas exactly), the words that warn of it.
HAZARDS = (
    ('a corrosive acid or hydroxide',
     r'kyselin\w* (?:sírov|dusičn|chlorovodíkov|soln|fluorovodíkov|fosforečn|chlorist)\w*'
     r'|lučavk\w*|hydroxid\w* (?:lithn|sodn|draseln|rubidn|cesn|vápenat|strontnat|barnat)\w*'
     r'|\blouh(?!ov)\w*|hašen\w* vápn\w*'
     r'|(?-i:\b(?:H2SO4|HNO3|H3PO4|HCl|HF|LiOH|NaOH|KOH|RbOH|CsOH|Ca\(OH\)2|Ba\(OH\)2)(?![\w(]))',
     r'žírav|lept[aáo]|popálen'),
    ('a poisonous gas',
     r'oxid\w* uhelnat\w*|sulfan\w*|oxid\w* siřičit\w*|oxid\w* dusičit\w*|amoniak\w*|čpav\w*'
     r'|fosfan\w*|arsan\w*|selan\w*|kyanovodík\w*|fosgen\w*|chlorovodík(?!ov)\w*|fluorovodík(?!ov)\w*'
     r'|bojov\w* plyn\w*'
     r'|(?-i:\b(?:CO|H2S|SO2|NO2|NH3|PH3|AsH3|H2Se|HCN)(?![\w(]))',
     r'jedovat|otrav'),
)


def check_hazards(name, i_lines, d_lines):
    where = f'[{name}]'
    for kind, named, warning in HAZARDS:
        named_re = re.compile(named, re.IGNORECASE)
        warning_re = re.compile(warning, re.IGNORECASE)
        in_basic = [m.group(0) for line in i_lines for m in named_re.finditer(line)]
        in_detail = [m.group(0) for line in d_lines for m in named_re.finditer(line)]
        if in_basic and not any(warning_re.search(line) for line in i_lines):
            fail(where, f'the basic lines name {kind} ({", ".join(in_basic)}) without a warning')
        elif in_detail and not any(warning_re.search(line) for line in i_lines + d_lines):
            fail(where, f'the message names {kind} ({", ".join(in_detail)}) without a warning')


# Things pupils handle at home, at school or at a party that burn, poison or
# catch fire: wherever an element's message names one, its last basic line
# "Pozor: ..." names it too, so that the warning is about that very thing. The
# first entries are warned of even when only a detailed line names them. Each
# entry: what it is, how a line names it, how the warning names it, whether
# detailed lines count.
PUPILS_HANDLE = (
    ('quicklime or slaked lime', r'\bvápn\w*|(?-i:\bCaO\b|Ca\(OH\)2)', r'vápn', True),
    ('permanganate', r'hypermangan\w*|manganistan\w*|(?-i:KMnO4)', r'hypermangan|manganistan', True),
    ('blue vitriol', r'modr\w* skalic\w*|síran\w* měďnat\w*|(?-i:CuSO4)', r'skalic', True),
    ('nitrous oxide', r'rajsk\w* plyn\w*|(?-i:\bN2O\b)', r'rajsk\w* plyn|(?-i:N2O)', True),
    ('silver nitrate', r'dusičnan\w* stříbrn\w*|lápis\w*|(?-i:AgNO3)', r'dusičnan\w* stříbrn|lápis', True),
    ('sulphuric acid', r'kyselin\w* sírov\w*|(?-i:H2SO4)', r'kyselin\w* sírov', False),
    ('nitric acid', r'kyselin\w* dusičn\w*|(?-i:HNO3)', r'kyselin\w* dusičn', False),
    ('lye', r'hydroxid\w* (?:lithn|sodn|draseln|rubidn|cesn)\w*|\blouh(?!ov)\w*'
            r'|(?-i:\b(?:LiOH|NaOH|KOH|RbOH|CsOH)\b)', r'hydroxid|louh', False),
    ('bleach', r'chlornan\w*|bělidl\w*|(?-i:\bNaClO\b)', r'bělidl|chlornan', False),
    ('carbon monoxide', r'oxid\w* uhelnat\w*|(?-i:\bCO\b)', r'oxid\w* uhelnat', False),
    ('ammonia', r'amoniak\w*|čpav\w*|(?-i:\bNH3\b)', r'amoniak|čpav', False),
    ('hydrogen sulphide', r'sulfan\w*|(?-i:\bH2S\b)', r'sulfan', False),
    ('sulphur dioxide', r'oxid\w* siřičit\w*|(?-i:\bSO2\b)', r'oxid\w* siřičit', False),
    ('iodine tincture', r'jodov\w* tinktur\w*', r'tinktur', False),
    ('a mercury thermometer', r'rtuťov\w* teploměr\w*', r'teploměr', False),
    ('a lithium-ion cell', r'lithium-iontov\w* akumulátor\w*', r'akumulátor', False),
)


def check_warning_names(z, i_lines, d_lines):
    warning = i_lines[-1] if i_lines and i_lines[-1].startswith('Pozor:') else ''
    basic = i_lines[:-1] if warning else i_lines
    for thing, named, warned, detailed_too in PUPILS_HANDLE:
        lines = basic + d_lines if detailed_too else basic
        names = [m.group(0) for line in lines for m in re.finditer(named, line, re.IGNORECASE)]
        if names and not re.search(warned, warning, re.IGNORECASE):
            place = 'message names' if detailed_too else 'basic lines name'
            fail(f'[{z}]', f'the {place} {thing} ({", ".join(names)}); '
                           f'the warning line {warning!r} does not')


# The Latin names behind the symbols that do not follow the Czech name
# (Fe – železo, ferrum): the symbol's basic line gives them.
LATIN_NAMES = {
    1: 'hydrogenium', 6: 'carboneum', 7: 'nitrogenium', 8: 'oxygenium', 11: 'natrium',
    12: 'magnesium', 13: 'aluminium', 14: 'silicium', 15: 'phosphorus', 19: 'kalium',
    20: 'calcium', 21: 'scandium', 26: 'ferrum', 27: 'cobaltum', 29: 'cuprum',
    47: 'argentum', 48: 'cadmium', 50: 'stannum', 51: 'stibium', 53: 'iodum',
    79: 'aurum', 80: 'hydrargyrum', 82: 'plumbum', 89: 'actinium', 98: 'californium',
}


def spelled_by(symbol, name):
    """Whether the symbol is made of the name's letters, diacritics aside: its
    first letter first, the others in order (Na – sodík no, Cl – chlor yes)."""
    letters = ''.join(c for c in unicodedata.normalize('NFD', name.lower())
                      if not unicodedata.combining(c))
    symbol = symbol.lower()
    if not letters.startswith(symbol[:1]):
        return False
    position = 1
    for letter in symbol[1:]:
        position = letters.find(letter, position) + 1
        if position == 0:
            return False
    return True


def check_latin_name(z, symbol, czech_name, i_lines):
    where = f'[{z}]'
    line = i_lines[0] if i_lines else ''
    given = re.fullmatch(rf'Značka: {re.escape(symbol)} \(latinsky (\w+)[^)]*\)', line)
    latin = LATIN_NAMES.get(z)
    if latin and not spelled_by(symbol, latin):
        fail(where, f'the symbol {symbol} does not follow the Latin name {latin}')
    if given and given.group(1) != latin:
        fail(where, f'{line!r}: the Latin name is {latin or "not in the test"}')
    elif not given and not spelled_by(symbol, czech_name):
        fail(where, f'{line!r}: the symbol {symbol} does not follow the name {czech_name!r}, '
                    f'so the line gives the Latin name ({latin or "not in the test"})')


# One thing, one name: the variants on the right are not used.
TERMS = (
    ('řídicí tyče', r'regulační tyč|tyč\w* k řízení|řídící tyč'),
    ('Fljorov (Czech transliteration)', r'(?-i:\bFlerov)'),
    ('žíravý', r'leptav'),
    ('oxidační číslo', r'mocenstv'),
    ('lithium-iontové akumulátory', r'lithium-iontov\w* bateri'),
)


def check_terms(name, lines):
    for preferred, variants in TERMS:
        for line in lines:
            match = re.search(variants, line, re.IGNORECASE)
            if match:
                fail(f'[{name}]', f'{match.group(0)!r}: the file says {preferred}')


# Compounds are named systematically: "sulfid antimonitý", never "sulfid antimonu".
COMPOUND_NOUNS = ('oxid', 'sulfid', 'chlorid', 'fluorid', 'bromid', 'jodid', 'hydroxid',
                  'hydrid', 'nitrid', 'síran', 'dusičnan', 'uhličitan', 'fosforečnan')


def genitive(name):
    """The genitive singular of a Czech element name, as the file writes them."""
    if name.endswith('ium'):
        return name[:-2] + 'a'
    if name.endswith('a'):
        return name[:-1] + 'y'
    if name.endswith('o'):
        return name[:-1] + 'a'
    if name[-1] in 'ďť':
        return name[:-1] + {'ď': 'di', 'ť': 'ti'}[name[-1]]
    return name + 'u'


def check_compound_names(name, lines, element_names):
    genitives = {genitive(n) for n in element_names}
    pattern = re.compile(r'\b(?:' + '|'.join(COMPOUND_NOUNS) + r')(?:em)? (\w+)')
    for line in lines:
        for match in pattern.finditer(line):
            word = match.group(1)
            if word in genitives:
                fail(f'[{name}]', f'{match.group(0)!r} is no systematic name')
        if re.search(r'\boxid [A-Z]', line):
            fail(f'[{name}]', 'an oxide given by its formula alone, without its name')


def check_basic_notation(name, i_lines):
    """Basic lines avoid notation that Windows-1250 cannot set: isotopes read
    Tc-99m, not 99mTc; an ion's minus is the dash, not the hyphen."""
    for line in i_lines:
        match = re.search(r'\b\d{1,3}m?[A-Z][a-z]?\b', line)
        if match:
            fail(f'[{name}]', f'isotope {match.group(0)!r} in a basic line: write it as element-mass number')


def check_minus_signs(name, lines):
    for line in lines:
        match = re.search(r'\b[A-Z][a-z]?\d*-(?=[\s),;.]|$)', line)
        if match:
            fail(f'[{name}]', f'{match.group(0)!r}: a charge takes the minus sign "–", not a hyphen')


def check_radioactive_warning(z, i_lines):
    """A radioactive element gets a warning line unless nobody has ever seen
    an amount of it: elements made atom by atom carry none."""
    kind = field(i_lines, 'Druh prvku') or ''
    look = field(i_lines, 'Skupenství a vzhled') or ''
    if 'radioaktivní' not in kind:
        return
    warned = bool(i_lines) and i_lines[-1].startswith('Pozor:')
    never_seen = 'nikdo ho neviděl' in look
    if not warned and not never_seen:
        fail(f'[{z}]', 'radioactive and made in visible amounts: the basic lines end with a warning')
    elif warned and never_seen:
        fail(f'[{z}]', 'radioactive, but nobody has ever seen it: no warning line')
    elif warned and 'radioaktivní' not in i_lines[-1]:
        fail(f'[{z}]', 'the warning line of a radioactive element does not say it is radioactive')


def check_table_basics(i_lines):
    """The table shows elements 1 to 110; its basic lines say how many are known."""
    text = ' '.join(i_lines)
    if not re.search(r'\b118 prvk', text) or '110' not in text:
        fail('[T]', 'the basic lines do not say that 118 elements are known and the table shows 110')


def check_element(z, lines, bodr, counts):
    where = f'[{z}]'
    element = periodictable.elements[z]
    ref = bodr.get(z, {})

    protons = field(lines, 'Protonové číslo')
    if protons != str(z):
        fail(where, f'atomic number line says {protons!r}')

    mass_text = field(lines, 'Relativní atomová hmotnost')
    standard_weight = element.mass != int(element.mass)
    if mass_text is None:
        fail(where, 'no relative atomic mass line')
    elif standard_weight:
        match = re.fullmatch(NUMBER, mass_text)
        if not match:
            fail(where, f'relative atomic mass {mass_text!r} is not a number')
        else:
            written = to_float(match.group(1))
            references = [element.mass] + ([float(ref['mass'])] if 'mass' in ref else [])
            if min(abs(written - r) for r in references) > MASS_TOLERANCE:
                fail(where, f'relative atomic mass {mass_text}, reference {references}')
            counts.mass += 1
    else:
        match = re.fullmatch(r'\[(\d+)\]( \(.*\))?', mass_text)
        accepted = {int(element.mass), NEWER_MASS_NUMBERS.get(z)}
        if 'mass' in ref:
            accepted.add(int(float(ref['mass'])))
        if not match:
            fail(where, f'no stable isotope: mass should be a mass number in brackets, not {mass_text!r}')
        elif int(match.group(1)) not in accepted:
            fail(where, f'mass number {match.group(1)}, reference {sorted(a for a in accepted if a)}')
        else:
            counts.mass += 1

    density = leading_number(field(lines, 'Hustota'), ' g/cm3')
    caveat = element.density_caveat or ''
    if density is not None and element.density and not re.search('calculated|estimated', caveat):
        expected = HANDBOOK_VALUES.get((z, 'density'))
        if expected is not None:
            if density != expected:
                fail(where, f'density {density}, handbook value {expected}')
        elif abs(density - element.density) > DENSITY_TOLERANCE * element.density:
            fail(where, f'density {density} g/cm3, reference {element.density} {caveat}'.rstrip())
        counts.density += 1

    for kind, label, key in (('melting', 'Teplota tání', 'meltingpoint'),
                             ('boiling', 'Teplota varu', 'boilingpoint')):
        written = leading_number(field(lines, label), ' °C')
        if written is None or key not in ref:
            continue
        expected = HANDBOOK_VALUES.get((z, kind))
        if expected is not None:
            if written != expected:
                fail(where, f'{kind} point {written} °C, handbook value {expected} °C')
        else:
            kelvin = float(ref[key])
            if abs(written + 273.15 - kelvin) > max(3.0, TEMPERATURE_TOLERANCE * kelvin):
                fail(where, f'{kind} point {written} °C, reference {kelvin - 273.15:.1f} °C')
        setattr(counts, kind, getattr(counts, kind) + 1)

    # Values tabulated to two decimals are written so; a value known only to
    # one decimal, measured roughly or estimated, reads 'asi' and one decimal.
    en_text = field(lines, 'Elektronegativita (Pauling)')
    en_match = re.match(r'(asi )?(\d,\d+)', en_text or '')
    if en_text is not None and en_match is None and not en_text.startswith('neuvádí se'):
        fail(where, f'electronegativity {en_text!r} is neither a value nor "neuvádí se"')
    if en_match:
        decimals = len(en_match.group(2).split(',')[1])
        if (en_match.group(1) is None) != (decimals == 2):
            fail(where, f'electronegativity {en_text!r}: two decimals without "asi", one decimal after it')
    if en_text is not None and len(re.findall(r'\d,\d', en_text)) > 1:
        fail(where, f'electronegativity {en_text!r}: one value for every element')
    if en_match and 'electronegativityPauling' in ref:
        reference = EN_OF_USUAL_STATE.get(z, float(ref['electronegativityPauling']))
        if abs(to_float(en_match.group(2)) - reference) > EN_TOLERANCE:
            fail(where, f'electronegativity {en_text}, reference {reference}')
        counts.electronegativity += 1

    configuration = field(lines, 'Elektronová konfigurace')
    if configuration is None:
        fail(where, 'no electron configuration line')
    else:
        electrons = 0
        shells = {}
        for token in re.sub(r'\(.*?\)', '', configuration).split():
            core = re.fullmatch(r'\[(\w+)\]', token)
            shell = re.fullmatch(r'([1-7])([spdf])(\d+)', token)
            if core and core.group(1) in CORES:
                electrons += CORES[core.group(1)]
                for n, count in enumerate(CORE_SHELLS[core.group(1)], 1):
                    shells[n] = shells.get(n, 0) + count
            elif shell and 0 < int(shell.group(3)) <= SUBSHELL_MAX[shell.group(2)]:
                electrons += int(shell.group(3))
                n = int(shell.group(1))
                shells[n] = shells.get(n, 0) + int(shell.group(3))
            else:
                fail(where, f'cannot read {token!r} in the electron configuration')
        if electrons != z:
            fail(where, f'electron configuration {configuration!r} holds {electrons} electrons')
        return shells
    return {}


def main(path):
    try:
        bodr = load_bodr()
    except OSError as error:
        fail('reference', f'{BODR_ELEMENTS} missing ({error}); install the Debian package bodr')
        bodr = {}

    sections = parse(decode(path))
    counts = Counts()
    named_groups = set()
    element_names = {sections[str(z)][1].get('n', '') for z in range(1, 111)
                      if str(z) in sections} - {''}
    kinds_of_platinum_metals = {}

    def check_texts(name, i_lines, d_lines):
        check_hazards(name, i_lines, d_lines)
        check_terms(name, i_lines + d_lines)
        check_compound_names(name, i_lines + d_lines, element_names)
        check_basic_notation(name, i_lines)
        check_minus_signs(name, i_lines + d_lines)

    for z in range(1, 111):
        if str(z) not in sections:
            fail(f'[{z}]', 'section missing')
            continue
        keys = sections[str(z)][1]
        i_lines, d_lines = check_keys(str(z), keys, {'n', 'z', 's'})
        for key in 'nzs':
            if not keys.get(key):
                fail(f'[{z}]', f'key {key.upper()} missing or empty')
        symbol = periodictable.elements[z].symbol
        if keys.get('z') and keys['z'] != symbol:
            fail(f'[{z}]', f'Z is {keys["z"]!r}, the symbol is {symbol!r}')
        title = f'{keys.get("z", "??")} - {keys.get("n", "??")}'
        if len(title) > LINE_MAX:
            fail(f'[{z}]', f'title has {len(title)} characters, limit {LINE_MAX}')
        group = keys.get('s', '').lower()
        if group:
            if group.isdigit() or group == 't' or group not in sections:
                fail(f'[{z}]', f'S names no group section: {keys["s"]!r}')
            named_groups.add(group)
        shells = check_element(z, i_lines + d_lines, bodr, counts)
        check_basic_lines(z, i_lines, d_lines, shells)
        check_texts(str(z), i_lines, d_lines)
        check_radioactive_warning(z, i_lines)
        check_warning_names(z, i_lines, d_lines)
        check_latin_name(z, keys.get('z', ''), keys.get('n', ''), i_lines)
        kind = field(i_lines, 'Druh prvku') or ''
        if 'platinový kov' in kind:
            kinds_of_platinum_metals[z] = kind

    if 't' not in sections:
        fail('[T]', 'section missing')
    for lower, (name, keys) in sections.items():
        if lower.isdigit():
            if lower not in {str(z) for z in range(1, 111)}:
                fail(f'[{name}]', 'no element has this section name')
            continue
        if lower == 't':
            i_lines, d_lines = check_keys(name, keys, {'n'})
            check_texts(name, i_lines, d_lines)
            check_table_basics(i_lines)
            continue
        i_lines, d_lines = check_keys(name, keys, {'n'})
        check_texts(name, i_lines, d_lines)
        if not keys.get('n'):
            fail(f'[{name}]', 'group section without N')
        elif len(keys['n']) > LINE_MAX:
            fail(f'[{name}]', f'N has {len(keys["n"])} characters, limit {LINE_MAX}')
        if lower not in named_groups:
            fail(f'[{name}]', 'no element names this group section in S')

    if len(set(kinds_of_platinum_metals.values())) > 1:
        fail('platinum metals', f'one kind for all six: {kinds_of_platinum_metals}')

    print(f'compared {counts.mass} masses, {counts.density} densities, {counts.melting} melting '
          f'points, {counts.boiling} boiling points, {counts.electronegativity} electronegativities')
    for message in failures:
        print('FAIL', message)
    print(f'{len(failures)} problem(s)' if failures else 'element data file OK')
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
