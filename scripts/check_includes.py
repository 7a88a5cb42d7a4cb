#!/usr/bin/env python3
"""Checks every #include of the sources and tests against cmake/layers.txt.

A file belongs to the library of the longest table entry that prefixes its path
(tests/<library>/... belongs to <library>). It may include headers of its own
library and of the libraries its library uses, directly or through others; test
files may also include tests/support/. app/, bench/ and fuzz/ sit on top and may
include anything. Prints file:line for each include outside the table, and each
cycle between folders, and exits with 1 when there is any.

Usage: check_includes.py [--root DIR]
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inl')
TOP_FOLDERS = ('app', 'bench', 'fuzz')
SKIPPED_FOLDERS = ('.git', 'resources', 'scripts', 'cmake', '.ci')


def read_table(path):
    """The table as an ordered dict: library -> the libraries it uses directly."""
    table = {}
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            name, colon, uses = line.partition(':')
            if not colon or not name.strip():
                raise SystemExit(f'{path}:{number}: expected "library: uses..."')
            name = name.strip()
            uses = uses.split()
            for use in uses:
                if use not in table:
                    raise SystemExit(f'{path}:{number}: {name} uses {use}, which is not on a line above it')
            table[name] = uses
    return table


def closure(table):
    """Every library a library may reach, itself included."""
    reach = {}
    for name, uses in table.items():  # the table lists users below what they use
        allowed = {name}
        for use in uses:
            allowed |= reach[use]
        reach[name] = allowed
    return reach


def owner(path, names):
    """The library of a repository path (without a leading tests/), or None."""
    best = None
    for name in names:
        if path == name or path.startswith(name + '/'):
            if best is None or len(name) > len(best):
                best = name
    return best


def find_cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return result


def source_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        parts = rel.split(os.sep)
        if parts[0] in SKIPPED_FOLDERS or parts[0].startswith('build'):
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel, name)).replace(os.sep, '/')


def check(root):
    table = read_table(os.path.join(root, 'cmake', 'layers.txt'))
    reach = closure(table)
    names = list(table)
    problems = []
    graph = {}

    for path in source_files(root):
        is_test = path.startswith('tests/')
        inner = path[len('tests/'):] if is_test else path
        top = inner.split('/', 1)[0]
        if top in TOP_FOLDERS or (is_test and top == 'support'):
            continue
        library = owner(inner, names)
        if library is None:
            problems.append(f'{path}:1: the folder is not a library of cmake/layers.txt')
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            lines = f.readlines()
        here = os.path.dirname(path)
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if os.path.exists(os.path.join(root, here, target)):
                # Beside the including file: the same folder, unless it climbs out.
                resolved = os.path.normpath(os.path.join(here, target)).replace(os.sep, '/')
                if resolved.startswith('tests/'):
                    resolved = resolved[len('tests/'):]
                target_library = owner(resolved, names)
            elif is_test and target.startswith('support/'):
                continue
            else:
                target_library = owner(target, names)
            if target_library is None:
                problems.append(f'{path}:{number}: includes "{target}", which belongs to no library')
                continue
            if target_library != library:
                graph.setdefault(library, set()).add(target_library)
            if target_library not in reach[library]:
                problems.append(f'{path}:{number}: {library} may not include "{target}" ({target_library})')

    for cycle in find_cycles(graph):
        problems.append('cycle between folders: ' + ' -> '.join(cycle + cycle[:1]))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root))
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} include(s) outside cmake/layers.txt', file=sys.stderr)
        return 1
    print('includes follow cmake/layers.txt')
    return 0


if __name__ == '__main__':
    sys.exit(main())
