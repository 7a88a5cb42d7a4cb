#!/usr/bin/env python3
"""The build targets a ctest selection needs: the programs whose tests a -R regex picks.

    test_targets.py BUILD_DIR REGEX [SOURCE_ROOT]

Prints one target per line. A test program is picked when the regex matches its
prefix ("storage/save."), its target name, or one of its tests: those ctest lists
already (a program built before) and those its sources declare (TEST, TEST_F and
TEST_P in tests/<library>/, so a new test is found before its program is built).
Other tests name their program as their command (the headless game's) or, for a
script's test, among their REQUIRED_FILES. Prints
nothing when it cannot tell, and the caller then builds everything.
"""
import glob
import json
import os
import re
import subprocess
import sys

DECLARED = re.compile(r'^\s*TEST(?:_F|_P)?\(\s*(\w+)\s*,\s*(\w+)\s*\)', re.M)
INCLUDE = re.compile(r'TEST_EXECUTABLE \[==\[(.*?)\]==\].*?TEST_PREFIX \[==\[(.*?)\]==\]', re.S)


def programs(build):
    """(target, prefix) of every gtest program the build declares."""
    found = []
    for include in glob.glob(os.path.join(build, '**', '*_include.cmake'), recursive=True):
        with open(include, encoding='utf-8') as f:
            match = INCLUDE.search(f.read())
        if match:
            found.append((os.path.basename(match.group(1)), match.group(2)))
    return found


def declared_tests(source_root, prefix, prefixes):
    """Suite.Name of each test the program's sources declare, nested libraries' left out."""
    name = prefix.rstrip('.')
    folder = os.path.join(source_root, 'tests', name)
    nested = [os.path.join(source_root, 'tests', other.rstrip('.')) + os.sep for other in prefixes
              if other != prefix and other.startswith(name + '/')]
    names = []
    for path in glob.glob(os.path.join(folder, '**', '*.cpp'), recursive=True):
        if any(path.startswith(inner) for inner in nested):
            continue
        with open(path, encoding='utf-8', errors='replace') as f:
            names += ['%s.%s' % m for m in DECLARED.findall(f.read())]
    return names


def listed_tests(build, regex):
    """What ctest itself selects, as (name, program or None when ctest cannot find it)."""
    done = subprocess.run(['ctest', '-N', '--show-only=json-v1', '-R', regex], cwd=build, capture_output=True,
                          text=True)
    if done.returncode != 0:
        return None
    found = []
    for test in json.loads(done.stdout).get('tests', []):
        command = test.get('command') or [None]
        found.append((test.get('name', ''), command[0]))
        # A script's test names the program it runs among the files it requires.
        for prop in test.get('properties', []):
            if prop.get('name') == 'REQUIRED_FILES':
                found += [(test.get('name', ''), path) for path in prop.get('value', [])]
    return found


def select(build, source_root, regex):
    try:
        pattern = re.compile(regex)
    except re.error:
        return []
    targets = set()
    known = programs(build)
    prefixes = [prefix for _, prefix in known]
    for target, prefix in known:
        if pattern.search(prefix) or pattern.search(target):
            targets.add(target)
        elif any(pattern.search(prefix + name) for name in declared_tests(source_root, prefix, prefixes)):
            targets.add(target)
    tests = listed_tests(build, regex)
    if tests is None:
        return []
    names = {target for target, _ in known}
    for name, command in tests:
        if name.endswith('_NOT_BUILT'):
            targets.add(name[:-len('_NOT_BUILT')])
        elif command is None:
            return []  # its program is not built, and which it is only the build knows
        elif os.path.basename(command) in names:
            targets.add(os.path.basename(command))
        elif os.path.abspath(command).startswith(os.path.abspath(build) + os.sep):
            targets.add(os.path.basename(command))  # a program of this build, such as the headless game
    return sorted(targets)


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, regex = sys.argv[1], sys.argv[2]
    source_root = sys.argv[3] if len(sys.argv) == 4 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for target in select(build, source_root, regex):
        print(target)
    return 0


if __name__ == '__main__':
    sys.exit(main())
