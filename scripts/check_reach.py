#!/usr/bin/env python3
"""Checks that production code is not reached only by tests.

Two kinds of finding, both heuristics over names (a name used for two things
counts as used, but a field or variable that shares a function's name is no use
of the function):
  - a function declared in production code whose name occurs in production code
    only at its declarations and definitions, while tests (tests/, bench/, fuzz/)
    use it;
  - an event (a member or variable of type engine::Event<...>) declared in
    production code that no production code subscribes to (`name.Subscribe(` or
    `name->Subscribe(`).

Each finding needs a line `Scope::name  # reason` in scripts/reach/<folder>.txt,
<folder> being the top folder of the file that declares it (one list per folder,
so that changes to different folders do not meet). A reason of exactly
`pending: wire` marks a finding that the game does not call yet but will.
A function whose name ends in ForTests is a test seam named as such and needs
no line. Refused: a finding without a line, and a malformed line or one whose
reason is empty. A line that no longer matches a finding is reported as stale
(an error with --strict).

Usage: check_reach.py [--root DIR] [--list] [--strict]
  --list  prints every finding as a list line (reason `?` where the lists have none)
"""
import argparse
import bisect
import os
import re
import sys
from collections import Counter, defaultdict

from check_includes import source_files
from check_slots import Source

NON_PRODUCTION = ('tests', 'bench', 'fuzz')
LISTS = os.path.join('scripts', 'reach')
SEAM_SUFFIX = 'ForTests'

TOKEN = re.compile(r'[A-Za-z_]\w*|::|[{}();=<>,:~\[\]]')
NAME = re.compile(r'[A-Za-z_]\w*')
INCLUDE_LINE = re.compile(r'^[ \t]*#[ \t]*include\b[^\n]*', re.M)
DIRECTIVE = re.compile(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.M)
TEMPLATE_CALL = re.compile(r'\s*<[^;(){}]*>\s*\(')
EVENT = re.compile(r'\b(?:engine\s*::\s*)?Event\s*<')
LINE = re.compile(r'^(?P<key>[A-Za-z_][\w:]*)\s+#\s*(?P<reason>.*?)\s*$')

# Words that take a parenthesis without being a function's name.
NOT_A_NAME = {
    'alignas', 'alignof', 'decltype', 'noexcept', 'sizeof', 'static_assert', 'requires', 'operator',
    'template', 'typename', 'return', 'if', 'while', 'for', 'switch', 'catch', 'throw', 'void', 'int',
    'bool', 'char', 'float', 'double', 'long', 'short', 'unsigned', 'signed', 'auto', 'explicit',
    'co_await', 'co_return', 'co_yield', 'new', 'delete', 'typeid', 'asm', '__attribute__', 'volatile',
    'const', 'constexpr', 'consteval', 'constinit', 'mutable', 'static', 'virtual', 'inline', 'extern',
}
CLASS_KEYS = {'class', 'struct', 'union'}
# Words a name may follow as a value rather than as a declared variable.
STATEMENT_WORDS = {'return', 'case', 'throw', 'delete', 'co_return', 'co_yield', 'else', 'and', 'or', 'not'}


class Site:
    def __init__(self, kind, scope, name, path, line):
        self.kind, self.scope, self.name, self.path, self.line = kind, scope, name, path, line

    @property
    def key(self):
        return f'{self.scope}::{self.name}' if self.scope else self.name

    @property
    def folder(self):
        return self.path.split('/', 1)[0]


def code_of(source):
    """The file's code without comments, literals, includes and other directives
    (a macro's body still counts as code)."""
    text = INCLUDE_LINE.sub(lambda m: ' ' * len(m.group(0)), source.bare)
    return DIRECTIVE.sub(lambda m: m.group(0) if re.match(r'\s*#\s*define\b', m.group(0))
                         else re.sub(r'[^\n]', ' ', m.group(0)), text)


def declared_as_variable(text, j, after):
    """`std::vector<int> name;` or `Thing* name,`: a type ends at text[j]."""
    if j < 0 or after[:1] not in (';', ',', ')'):
        return False
    if text[j] in '>*':
        return True
    k = j
    while k >= 0 and (text[k].isalnum() or text[k] == '_'):
        k -= 1
    word = text[k + 1:j + 1]
    return bool(word) and not word[0].isdigit() and word not in STATEMENT_WORDS


def possible_calls(text):
    """The names of a file that may reach a function: all but a member read as data
    (`run.count` not followed by `(`) and a variable declared or assigned
    (`int count = 0;`, `count{}`), which share a name with no function."""
    for match in NAME.finditer(text):
        j = match.start() - 1
        while j >= 0 and text[j].isspace():
            j -= 1
        before = text[max(0, j - 1):j + 1]
        after = text[match.end():match.end() + 40].lstrip()[:2]
        if after.startswith('(') or TEMPLATE_CALL.match(text, match.end()):
            yield match.group(0)
        elif before.endswith(('.', '->')) or after[:1] in ('{', '[') or \
                (after[:1] == '=' and after != '==') or declared_as_variable(text, j, after):
            continue
        else:
            yield match.group(0)


def qualifier(stmt):
    """The class named before the last `::` of a statement (`X<T>::f(` gives X)."""
    k, depth = len(stmt) - 3, 0
    while k >= 0:
        if stmt[k] == '>':
            depth += 1
        elif stmt[k] == '<':
            depth -= 1
        elif depth == 0 and NAME.fullmatch(stmt[k]):
            return stmt[k]
        k -= 1
    return ''


def declarations(path, text, starts):
    """Sites of the functions declared or defined at namespace or class level:
    the first name followed by `(` in a statement, outside any initializer."""
    tokens = [(m.group(0), m.start()) for m in TOKEN.finditer(text)]
    sites = []
    scopes = []   # class or namespace names; '' for a namespace, None for a skipped block
    stmt = []     # tokens of the statement so far at this level
    parens = 0
    declared = False
    assigned = False

    def reset():
        nonlocal stmt, parens, declared, assigned
        stmt, parens, declared, assigned = [], 0, False, False

    def enclosing_class():
        for scope in reversed(scopes):
            if scope:
                return scope
        return ''

    i = 0
    n = len(tokens)
    while i < n:
        tok, at = tokens[i]
        if tok == '{':
            if parens == 0 and not declared and not assigned and any(t in CLASS_KEYS for t in stmt) \
                    and 'enum' not in stmt:
                name = ''
                for k in range(len(stmt) - 1, -1, -1):
                    if stmt[k] in CLASS_KEYS and k + 1 < len(stmt) and NAME.fullmatch(stmt[k + 1]):
                        name = stmt[k + 1]
                        break
                scopes.append(name or '<anonymous>')
                reset()
            elif parens == 0 and not declared and not assigned and (
                    'namespace' in stmt or stmt == ['extern']):
                scopes.append('')
                reset()
            else:
                # A function's body, an enum's list, an initializer or a lambda: skipped whole.
                depth = 0
                while i < n:
                    if tokens[i][0] == '{':
                        depth += 1
                    elif tokens[i][0] == '}':
                        depth -= 1
                        if depth == 0:
                            break
                    i += 1
                if declared and parens == 0:
                    reset()
            i += 1
            continue
        if tok == '}':
            if scopes:
                scopes.pop()
            reset()
            i += 1
            continue
        if tok == ';' and parens == 0:
            reset()
            i += 1
            continue
        if tok == ':' and parens == 0 and stmt and stmt[-1] in ('public', 'private', 'protected'):
            reset()
            i += 1
            continue
        if tok == '(':
            if parens == 0 and not declared and not assigned and stmt and NAME.fullmatch(stmt[-1]):
                name = stmt[-1]
                before = stmt[-2] if len(stmt) > 1 else ''
                if name not in NOT_A_NAME and not name.isupper() and before not in ('~', 'operator'):
                    declared = True
                    scope = qualifier(stmt) if before == '::' else enclosing_class()
                    if name != scope:  # a constructor
                        sites.append(Site('function', scope, name, path, bisect.bisect_right(starts, at)))
            parens += 1
        elif tok == ')':
            parens = max(0, parens - 1)
        elif tok == '=' and parens == 0:
            assigned = True
        stmt.append(tok)
        i += 1
    return sites


CLASS_NAME = re.compile(r'\b(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)')
HEAD = re.compile(r'\b(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)[^;{}()]*\{|[{}]')


def events(path, text, starts):
    """Sites of the events declared: `Event<...> name` ending in `;`, `{` or `=`,
    each with the innermost class or struct whose body holds it."""
    sites = []
    found = []
    for match in EVENT.finditer(text):
        depth, j = 1, match.end()
        while j < len(text) and depth:
            depth += {'<': 1, '>': -1}.get(text[j], 0)
            j += 1
        # `FreshInCopies<Event<int>> name;`: the wrapper's closings come first.
        after = re.match(r'[\s>]*(\w+)\s*[;{=]', text[j:j + 200])
        if after:
            found.append((match.start(), after.group(1)))
    if not found:
        return sites
    stack = []
    heads = HEAD.finditer(text)
    head = next(heads, None)
    for offset, name in found:
        while head is not None and head.start() < offset:
            if head.group(0) == '}':
                if stack:
                    stack.pop()
            else:
                # `template <class T> class X {`: the last key names the class.
                stack.append((CLASS_NAME.findall(head.group(0)) or [''])[-1])
            head = next(heads, None)
        scope = next((s for s in reversed(stack) if s), '')
        sites.append(Site('event', scope, name, path, bisect.bisect_right(starts, offset)))
    return sites


def scan(root):
    sources, tests = [], []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            source = Source(path, f.read())
        (tests if path.split('/', 1)[0] in NON_PRODUCTION else sources).append(source)

    prod_count, test_count = Counter(), Counter()
    texts = {}
    for source in sources:
        text = code_of(source)
        texts[source.path] = text
        prod_count.update(possible_calls(text))
    for source in tests:
        test_count.update(NAME.findall(code_of(source)))

    functions = defaultdict(list)
    event_sites = []
    for source in sources:
        for site in declarations(source.path, texts[source.path], source.starts):
            functions[site.name].append(site)
        event_sites += events(source.path, texts[source.path], source.starts)

    findings = {}
    for name, sites in functions.items():
        if name.endswith(SEAM_SUFFIX) or len(name) < 3:
            continue
        if test_count[name] == 0 or prod_count[name] > len(sites):
            continue
        # A header's declaration is where a reader looks first.
        for site in sorted(sites, key=lambda s: (not s.path.endswith(('.h', '.hpp')), s.path, s.line)):
            findings.setdefault(site.key, site)

    subscribed = set()
    everything = '\n'.join(texts.values())
    for match in re.finditer(r'\b(\w+)\s*(?:\.|->)\s*Subscribe\s*\(', everything):
        subscribed.add(match.group(1))
    for site in sorted(event_sites, key=lambda s: (s.path, s.line)):
        if site.name not in subscribed:
            findings.setdefault(site.key, site)
    return findings


def read_lists(root):
    """{folder: {key: (reason, line number)}} and the problems met reading them."""
    lists, problems = {}, []
    folder = os.path.join(root, LISTS)
    if not os.path.isdir(folder):
        return lists, problems
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.txt'):
            continue
        path = os.path.join(LISTS, name)
        entries = lists.setdefault(name[:-len('.txt')], {})
        with open(os.path.join(root, path), encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                line = raw.strip()
                if not line or line.startswith('#'):
                    continue
                match = LINE.match(line)
                if not match or not match.group('reason'):
                    problems.append(f'{path}:{number}: expected `Scope::name  # reason`')
                    continue
                if match.group('key') in entries:
                    problems.append(f'{path}:{number}: {match.group("key")} is listed twice')
                entries[match.group('key')] = (match.group('reason'), number)
    return lists, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    parser.add_argument('--list', action='store_true')
    parser.add_argument('--strict', action='store_true')
    args = parser.parse_args()
    root = os.path.normpath(args.root)

    findings = scan(root)
    lists, problems = read_lists(root)

    if args.list:
        for key, site in sorted(findings.items(), key=lambda kv: (kv[1].folder, kv[0])):
            reason = lists.get(site.folder, {}).get(key, ('?', 0))[0]
            print(f'{site.folder}: {key}  # {reason}   [{site.kind} {site.path}:{site.line}]')
        return 0

    for key, site in sorted(findings.items(), key=lambda kv: (kv[1].path, kv[1].line)):
        if key not in lists.get(site.folder, {}):
            what = 'only tests call' if site.kind == 'function' else 'no production code subscribes to'
            problems.append(f'{site.path}:{site.line}: {key}: {what} it; wire it, name it ...{SEAM_SUFFIX}, '
                            f'or give the reason in {LISTS}/{site.folder}.txt')
    stale = []
    for folder, entries in sorted(lists.items()):
        for key, (_, number) in sorted(entries.items(), key=lambda kv: kv[1][1]):
            site = findings.get(key)
            if site is None or site.folder != folder:
                stale.append(f'{LISTS}/{folder}.txt:{number}: {key} is reached by production code now: '
                             f'remove its line')
    if args.strict:
        problems += stale
    else:
        for line in stale:
            print('note: ' + line)
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f'check_reach: {len(problems)} problem(s)', file=sys.stderr)
        return 1
    pending = sum(1 for entries in lists.values() for reason, _ in entries.values() if reason == 'pending: wire')
    print(f'check_reach: {len(findings)} reached only by tests, each listed ({pending} pending: wire)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
