#!/usr/bin/env python3
"""The census check: what the running game creates and wires, against what the sources define.

Reads the census files of many sessions (the headless game's --census FILE, one entry a
line: "created Class", "empty Class::member", "set Class::member", "lookup place: path")
and the component classes the production sources define (every class deriving, through
any chain, from the engine's Component), and finds:
- every component class no session created, itself or through a class derived from it;
- every listed reference (ENGINE_REFERENCES) of a created class that no session saw set;
- every lookup by name under a live object that never found its object.
An entry is explained by a line of scripts/census/<top folder>.txt (lookups: lookups.txt),
"Class  # reason", "Class::member  # reason" or "place: path  # reason". It fails on an
entry neither mended nor explained, on a line whose reason is only "pending: place" (a
placement still owed is no reason), and on an explained entry the sessions now create or
set (the lists stay true).

Usage: check_census.py [--root DIR] [--list] CENSUS_FILE...
"""
import argparse
import os
import re
import sys
from collections import defaultdict

SKIP_TOP = {"tests", "bench", "fuzz", "app", "scripts", "docs", "resources", "cmake", "build"}
SOURCE = (".h", ".cpp", ".inl")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')
# A class head with bases: class [attributes] Name [final] : bases {
HEAD = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?:(?!:)\s*([^;{]*)\{")
ROOTS = {"Component"}


def strip_template_args(text):
    out, depth = [], 0
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def unqualified(name):
    """The class's own name: no namespaces, no enclosing classes, no template arguments."""
    return strip_template_args(name).strip().split("::")[-1].strip()


def split_bases(text):
    bases, depth, current = [], 0, []
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            bases.append("".join(current))
            current = []
        else:
            current.append(ch)
    bases.append("".join(current))
    names = []
    for base in bases:
        words = [w for w in base.split() if w not in ("public", "protected", "private", "virtual")]
        if words:
            names.append(unqualified(" ".join(words)))
    return names


def source_files(root):
    for dirpath, dirnames, names in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        top = rel.split(os.sep)[0]
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not (rel == "." and d.startswith("build"))]
        if rel != "." and top in SKIP_TOP:
            dirnames[:] = []
            continue
        for name in names:
            if name.endswith(SOURCE):
                yield os.path.join(rel, name) if rel != "." else name


def component_classes(root):
    """{class name: defining file} of the production component classes; engine's are bases only."""
    bases_of, where = defaultdict(set), defaultdict(set)
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = STRING.sub('""', COMMENT.sub("", f.read()))
        for match in HEAD.finditer(text):
            name = match.group(1)
            bases_of[name].update(split_bases(match.group(2)))
            where[name].add(path)
    component = set(ROOTS)
    changed = True
    while changed:
        changed = False
        for name, bases in bases_of.items():
            if name not in component and bases & component:
                component.add(name)
                changed = True
    production = {}
    for name in component:
        files = sorted(p for p in where.get(name, ()) if not p.startswith("engine" + os.sep))
        if files:
            production[name] = files[0]
    derived = defaultdict(set)
    for name, bases in bases_of.items():
        for base in bases:
            derived[base].add(name)
    return production, derived


def read_census(files):
    created, set_refs, empty_refs, lookups_failed, lookups_seen = set(), set(), set(), set(), set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                kind, _, entry = line.partition(" ")
                if kind == "created":
                    created.add(unqualified(entry))
                elif kind in ("empty", "set"):
                    owner, _, member = entry.rpartition("::")
                    (set_refs if kind == "set" else empty_refs).add(unqualified(owner) + "::" + member)
                elif kind == "lookup":
                    lookups_failed.add(entry)
                elif kind == "found":
                    lookups_seen.add(entry)
    return created, empty_refs - set_refs, set_refs, lookups_failed - lookups_seen


def read_lists(root):
    """{entry: (file, line number)} of every explained entry."""
    listed = {}
    folder = os.path.join(root, "scripts", "census")
    if not os.path.isdir(folder):
        return listed
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                entry, hash_, reason = line.partition("  # ")
                entry = entry.strip()
                if not entry or entry.startswith("#"):
                    continue
                if not hash_ or not reason.strip():
                    listed[entry] = (name, number, "no reason")
                elif reason.strip() == "pending: place":
                    listed[entry] = (name, number, "pending")
                else:
                    listed[entry] = (name, number, None)
    return listed


def list_file_for(entry, production):
    if ": " in entry:
        return "lookups.txt"
    owner = entry.split("::")[0]
    path = production.get(owner, "")
    return (path.split(os.sep)[0] if path else "unknown") + ".txt"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--list", action="store_true", help="print every finding, explained or not")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    production, derived = component_classes(args.root)
    created, empty_refs, set_refs, failed_lookups = read_census(args.files)

    def made(name, seen=None):
        seen = seen or set()
        if name in created:
            return True
        seen.add(name)
        return any(made(d, seen) for d in derived.get(name, ()) if d not in seen)

    never_created = sorted(n for n in production if not made(n))
    findings = never_created + sorted(empty_refs) + sorted(failed_lookups)
    listed = read_lists(args.root)

    problems = []
    pending = sum(1 for entry in findings if listed.get(entry, (None, None, None))[2] == "pending")
    for entry, (name, number, fault) in sorted(listed.items()):
        if fault == "pending":
            problems.append(f"scripts/census/{name}:{number}: {entry}: pending: place is no reason: place it or explain it")
        elif fault:
            problems.append(f"scripts/census/{name}:{number}: {entry}: {fault}")
    for entry in findings:
        if entry not in listed:
            problems.append(f"not placed, set or explained: {entry}  (scripts/census/{list_file_for(entry, production)})")
    findings_set = set(findings)
    for entry, (name, number, _) in sorted(listed.items()):
        if entry in findings_set:
            continue
        if ": " not in entry and "::" not in entry and entry not in production:
            problems.append(f"scripts/census/{name}:{number}: {entry} is no component class of the sources")
        else:
            problems.append(f"scripts/census/{name}:{number}: {entry} is created or set now: remove the line")

    if args.list:
        for entry in findings:
            print(("explained " if entry in listed else "open      ") + entry)
    print(f"census: {len(production)} component classes defined, "
          f"{len(production) - len(never_created)} created, {len(never_created)} never created; "
          f"{len(empty_refs) + len(set_refs)} listed references seen, "
          f"{len(empty_refs)} never set; {len(failed_lookups)} lookups that found nothing; "
          f"{sum(1 for e in findings if e in listed) - pending} of {len(findings)} findings explained, "
          f"{pending} pending: place")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
