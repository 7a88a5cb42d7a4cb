#!/usr/bin/env python3
"""Checks that every install slot of the production code is filled or awaited.

A slot is declared in a header as `using X = HookSlot<IX>;` or
`class X [final] : public HookSlot<IX> {`. Production code is everything but
tests/, bench/, fuzz/ and build*/; app/ is production code too, but an install
there does not fill a slot (the console program is not the game). A slot is
filled by an `X::Install(` call or a composition root row `SlotRow<X, ...>(`
(whose template makes the call), or awaited by a row {"X", "library"} of the
composition root's `constexpr AwaitedSlot kAwaitedSlots[] = {...};` naming the
library of cmake/layers.txt that will install it.

Refused, with file:line: a slot neither filled nor awaited; an awaited row for
no slot, for an installed slot, or naming a library that is not in the table;
an install from the slot's own library or from one it may include (the call
could go down directly; the composition library is exempt); installs of one
slot from two files; a HookSlot< use in neither spelling; the old SetInstance(,
SetSource( and hand-written `static I*& Slot()` storage.

Usage: check_slots.py [--root DIR] [--list]
"""
import argparse
import bisect
import os
import re
import sys

from check_includes import closure, owner, read_table, source_files

HEADER_SUFFIXES = ('.h', '.hpp')
NON_PRODUCTION = ('tests', 'bench', 'fuzz')
CONSOLE = 'app'
COMPOSITION = 'composition'
TEMPLATE = 'foundation/HookSlot.h'
# The managers' singleton registration (SingletonBehaviour<T>::SetInstance) shares
# a name with the old slot setter but owns its object and is not a slot.
SINGLETON = 'foundation/scheduling/singletons/SingletonBehaviour.h'

# Comments, then literals; raw strings before plain ones; a quote after a digit
# or a letter is a digit separator or part of a prefix, not a character literal.
LEXEME = re.compile(r'''
    (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
  | (?P<string>R"(?P<delim>[^()\\\s"]{0,16})\(.*?\)(?P=delim)"
     |"(?:\\.|[^"\\\n])*"
     |(?<!\w)(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
''', re.S | re.X)

HOOK = r'(?:::)?(?:\w+::)*HookSlot\s*<\s*(?P<interface>[\w:]+)\s*>'
ALIAS = re.compile(r'\busing\s+(?P<name>\w+)\s*=\s*' + HOOK + r'\s*;')
CLASS = re.compile(r'\bclass\s+(?P<name>\w+)(?:\s+final)?\s*:\s*public\s+' + HOOK + r'\s*\{')
HOOK_USE = re.compile(r'\bHookSlot\s*<')
INSTALL = re.compile(r'\b(?P<name>\w+)\s*::\s*Install\s*\((?P<nothing>\s*(?:nullptr|NULL|0)\s*\))?')
SLOT_ROW = re.compile(r'\bSlotRow\s*<\s*(?:::)?(?:\w+::)*(?P<name>\w+)\s*,')
OLD_SETTER = re.compile(r'\b(?P<name>SetInstance|SetSource)\s*\(')
HAND_WRITTEN = re.compile(r'\bstatic\b[^;{}()]*\*[^;{}()]*&\s*(?P<name>Slot)\s*\(')
TABLE = re.compile(r'\bconstexpr\s+AwaitedSlot\s+kAwaitedSlots\s*\[\s*\]\s*=\s*(?P<open>\{)')
TABLE_NAME = re.compile(r'\bAwaitedSlot\s+kAwaitedSlots\b')
ROW = re.compile(r'\{\s*"(?P<slot>\w+)"\s*,\s*"(?P<library>[^"\n]*)"\s*\}')


class Source:
    """A file's text with comments blanked (`code`) and literals too (`bare`),
    both of the original length so that offsets keep their lines."""

    def __init__(self, path, text):
        self.path = path
        self.starts = [0] + [m.end() for m in re.finditer('\n', text)]
        code, bare, last = [], [], 0
        for match in LEXEME.finditer(text):
            start, end = match.span()
            blank = re.sub(r'[^\n]', ' ', text[start:end])
            code.append(text[last:start])
            bare.append(text[last:start])
            if match.group('comment') is not None:
                code.append(blank)
                bare.append(blank)
            else:
                code.append(text[start:end])
                bare.append(text[start] + blank[1:-1] + text[end - 1])
            last = end
        code.append(text[last:])
        bare.append(text[last:])
        self.code = ''.join(code)
        self.bare = ''.join(bare)

    def line(self, offset):
        return bisect.bisect_right(self.starts, offset)

    def at(self, offset):
        return f'{self.path}:{self.line(offset)}'


def matching_brace(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return i
    return None


def production_sources(root):
    for path in source_files(root):
        if path.split('/', 1)[0] in NON_PRODUCTION:
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            yield Source(path, f.read())


class Slot:
    def __init__(self, name, interface, where, library):
        self.name, self.interface, self.where, self.library = name, interface, where, library
        self.sites = []    # (where, library) of the installs that fill it
        self.console = []  # where app/ installs it
        self.awaited = []  # (where, library) of its awaited rows


def scan(root):
    table = read_table(os.path.join(root, 'cmake', 'layers.txt'))
    names = list(table)
    problems = []  # (path, line, message)

    def refuse(source, offset, message):
        problems.append((source.path, source.line(offset), message))

    sources = list(production_sources(root))
    slots = {}
    for source in sources:
        if source.path == TEMPLATE:
            continue
        declared = []
        for pattern in (ALIAS, CLASS):
            for match in pattern.finditer(source.bare):
                declared.append(match.span())
                name = match.group('name')
                if not source.path.endswith(HEADER_SUFFIXES):
                    refuse(source, match.start(), f'slot {name} is declared outside a header: installers cannot see it')
                    continue
                if name in slots:
                    refuse(source, match.start(),
                           f'slot {name} is declared twice (also {slots[name].where}): installs are found by name')
                    continue
                library = owner(source.path, names)
                if library is None:
                    refuse(source, match.start(), f'slot {name} sits in a folder that is no library of cmake/layers.txt')
                slots[name] = Slot(name, match.group('interface'), source.at(match.start()), library)
        for match in HOOK_USE.finditer(source.bare):
            if not any(start <= match.start() < end for start, end in declared):
                refuse(source, match.start(), 'HookSlot< used in neither slot spelling '
                       '(using X = HookSlot<IX>; or class X : public HookSlot<IX> {...})')

    reach = closure(table)
    awaited_rows = []  # (source, offset, slot, library)
    for source in sources:
        top = source.path.split('/', 1)[0]
        library = owner(source.path, names)
        installs = sorted([*INSTALL.finditer(source.bare), *SLOT_ROW.finditer(source.bare)], key=lambda m: m.start())
        for match in installs:
            slot = slots.get(match.group('name'))
            if slot is None:
                continue
            if match.groupdict().get('nothing'):
                refuse(source, match.start(), f'{slot.name}::Install(nullptr) installs nothing: '
                       f'take it out with {slot.name}::Remove(&implementation)')
            elif top == CONSOLE:
                slot.console.append(source.at(match.start()))
            elif library is None:
                refuse(source, match.start(), f'installs {slot.name} from a folder that is no library of cmake/layers.txt')
            else:
                slot.sites.append((source, match.start(), library))
        if source.path != SINGLETON:
            for match in OLD_SETTER.finditer(source.bare):
                refuse(source, match.start(), f'old slot spelling {match.group("name")}(: '
                       'declare the slot as HookSlot<I> and install with X::Install(&implementation)')
        if source.path != TEMPLATE:
            for match in HAND_WRITTEN.finditer(source.bare):
                refuse(source, match.start('name'), 'hand-written slot storage: declare the slot as HookSlot<I>')
        if top == COMPOSITION and source.path.endswith('.cpp'):
            awaited_rows += awaited_table(source, refuse)

    for slot in slots.values():
        files = []
        for source, offset, library in slot.sites:
            if library == slot.library:
                refuse(source, offset, f'{slot.name} is installed in {library}, the library that declares it: '
                       'call the implementation directly')
            elif slot.library is not None and library in reach[slot.library] and library != COMPOSITION:
                refuse(source, offset, f'{slot.name} is installed from {library}, which {slot.library} may include: '
                       'call it directly, no slot needed')
            if source.path not in files:
                if files:
                    refuse(source, offset, f'{slot.name} is installed from a second file (first {files[0]}): '
                           'one installer per slot')
                files.append(source.path)

    for source, offset, name, library in awaited_rows:
        slot = slots.get(name)
        if slot is None:
            refuse(source, offset, f'awaited row names {name}, which is no slot')
            continue
        if library not in table:
            refuse(source, offset, f'awaited row for {name} names {library!r}, which is no line of cmake/layers.txt')
            continue
        if slot.sites:
            site, at, _ = slot.sites[0]
            refuse(source, offset, f'awaited row for {name} is stale: {site.at(at)} installs it')
            continue
        if slot.awaited:
            refuse(source, offset, f'second awaited row for {name} (first {slot.awaited[0][0]})')
            continue
        if library != COMPOSITION and slot.library is not None and library in reach[slot.library]:
            refuse(source, offset, f'awaited row for {name} names {library}, which {slot.library} may include: '
                   'no slot needed')
            continue
        slot.awaited.append((source.at(offset), library))

    for slot in slots.values():
        if not slot.sites and not slot.awaited:
            path, line = slot.where.rsplit(':', 1)
            note = f' (only the console program installs it: {", ".join(slot.console)})' if slot.console else ''
            problems.append((path, int(line), f'{slot.name} is not filled: no install in production code '
                             f'and no awaited row{note}'))
    return slots, awaited_rows, sorted(set(problems))


def awaited_table(source, refuse):
    """The rows of the awaited table in a composition source: (source, offset, slot, library)."""
    rows = []
    tables = []
    for match in TABLE.finditer(source.bare):
        tables.append(match.span())
        close = matching_brace(source.bare, match.start('open'))
        if close is None:
            refuse(source, match.start(), 'kAwaitedSlots has no closing brace')
            continue
        inside = range(match.start('open') + 1, close)
        text = source.code[inside.start:inside.stop]
        leftover = list(text)
        for row in ROW.finditer(text):
            rows.append((source, inside.start + row.start(), row.group('slot'), row.group('library')))
            leftover[row.start():row.end()] = ' ' * (row.end() - row.start())
        for stray in re.finditer(r'[^\s,]+', ''.join(leftover)):
            refuse(source, inside.start + stray.start(), 'awaited row not in the form {"Slot", "library"}')
            break
    for match in TABLE_NAME.finditer(source.bare):
        if not any(start <= match.start() < end for start, end in tables):
            refuse(source, match.start(), 'kAwaitedSlots not in the form '
                   'constexpr AwaitedSlot kAwaitedSlots[] = {{"Slot", "library"}, ...};')
    return rows


def print_list(slots, rows):
    width = max([len(s.name) for s in slots.values()] + [len(r[2]) for r in rows] + [4])
    places = [len(s.where) for s in slots.values()] + [len(site.at(at)) for s in slots.values()
                                                        for site, at, _ in s.sites]
    places += [len(r[0].at(r[1])) for r in rows]
    place = max(places + [8])
    print(f'slots ({len(slots)}):')
    for slot in sorted(slots.values(), key=lambda s: s.where):
        state = 'filled' if slot.sites else 'awaited' if slot.awaited else 'unfilled'
        print(f'  {slot.name:<{width}}  {slot.where:<{place}}  {slot.library or "?":<14}  {state}')
    sites = [(site.at(at), slot.name, library) for slot in slots.values() for site, at, library in slot.sites]
    print(f'install sites ({len(sites)}):')
    for where, name, library in sorted(sites):
        print(f'  {name:<{width}}  {where:<{place}}  {library}')
    print(f'awaited rows ({len(rows)}):')
    for source, offset, name, library in rows:
        print(f'  {name:<{width}}  {source.at(offset):<{place}}  {library}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--list', action='store_true', help='print every slot, install site and awaited row')
    args = parser.parse_args()
    slots, rows, problems = scan(os.path.abspath(args.root))
    if args.list:
        print_list(slots, rows)
    filled = sum(1 for s in slots.values() if s.sites)
    awaited = sum(1 for s in slots.values() if not s.sites and s.awaited)
    counts = f'{len(slots)} slots: {filled} filled by production code, {awaited} awaited'
    for path, line, message in problems:
        print(f'{path}:{line}: {message}')
    if problems:
        print(f'{len(problems)} slot problem(s); {counts}', file=sys.stderr)
        return 1
    print(counts)
    return 0


if __name__ == '__main__':
    sys.exit(main())
