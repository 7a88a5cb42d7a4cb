"""Every example command of README.md and docs/*.md runs as shown.

    docs_examples_test.py RUNNER SOURCE_ROOT

Each ```sh block's lines are run by bash, one by one in the page's order, in a folder of
their own with a HOME of its own, so that the data folder is the default one, as a
newcomer's is. There `scripts/` and `docs/` are the clone's and `build/` is the built game's
build folder, so that `scripts/game.sh` is the real script: its build is up to date and
costs a no-op ninja call. README's first command makes the folder the pages' examples run
on, as the pages say. A line's exit status is the one its comment states as
"(exit status N)", else 0; a report an example writes with `--report FILE` must meet the
schema. A block after the comment `<!-- examples test: not run (reason) -->` is not run.
README must link every page.
"""
import concurrent.futures
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = re.compile(r'^<!-- examples test: not run \((.+)\) -->$')
STATUS = re.compile(r'\(exit status (\d+)\)')
TIMEOUT = 90  # seconds for one command; a session of six runs takes a few
FIRST_COMMAND = 'scripts/game.sh'  # README's: it makes the folder the pages run on


class Example:
    def __init__(self, page, line, command, status):
        self.page, self.line, self.command, self.status = page, line, command, status

    def where(self):
        return f'{self.page}:{self.line}'


def examples(page, text):
    """The runnable example commands of a page, in order."""
    found = []
    fence = None
    skipped = False
    previous = ''
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if fence is None:
            if line.startswith('```'):
                fence = line[3:].strip()
                skipped = bool(SKIP.match(previous))
            elif line:
                previous = line
            continue
        if line.startswith('```'):
            fence = None
            previous = ''
            continue
        if fence != 'sh' or skipped or not line or line.startswith('#'):
            continue
        status = STATUS.search(line)
        found.append(Example(page, number, line, int(status.group(1)) if status else 0))
    return found


def report_files(command):
    """The files an example's --report writes (not standard output)."""
    try:
        words = shlex.split(command, comments=True)
    except ValueError:
        return []
    return [words[i + 1] for i, word in enumerate(words[:-1]) if word == '--report' and words[i + 1] != '-']


def build_folder(runner):
    """The build folder of the built game (BUILD/app/runner), checked to be one that
    `scripts/game.sh` builds in as it is: configuring it again from a test would
    change the folder the other tests run from."""
    build = os.path.dirname(os.path.dirname(runner))
    try:
        with open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8') as f:
            configured = 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' in f.read().splitlines()
    except OSError:
        configured = False
    if not configured or not os.path.isfile(os.path.join(build, 'build.ninja')):
        return None
    return build


def prepared_folder(root, build, source):
    """A folder in which the docs' commands find what a clone has, the game built."""
    os.makedirs(os.path.join(root, 'home'))
    for name in ('scripts', 'docs'):
        os.symlink(os.path.join(source, name), os.path.join(root, name))
    os.symlink(build, os.path.join(root, 'build'))
    environment = {name: value for name, value in os.environ.items()
                   if not name.startswith('RUNNER_') and name not in ('XDG_DATA_HOME', 'HOME')}
    environment['HOME'] = os.path.join(root, 'home')
    return environment


def run_page(page, commands, build, source, schema_check, first):
    """Runs a page's commands in order; the failures, each with where and why."""
    failures = []
    with tempfile.TemporaryDirectory(prefix='docs-examples-') as root:
        environment = prepared_folder(root, build, source)
        if first:
            commands = [Example('README.md', 0, FIRST_COMMAND, 0)] + commands
        for example in commands:
            process = subprocess.Popen(['bash', '-c', example.command], cwd=root, env=environment,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                stdout, stderr = process.communicate(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.communicate()
                failures.append(f'{example.where()}: `{example.command}` did not end within {TIMEOUT} s')
                continue
            done = subprocess.CompletedProcess(process.args, process.returncode, stdout, stderr)
            if done.returncode != example.status:
                tail = '\n    '.join((done.stderr or done.stdout).strip().splitlines()[-6:])
                failures.append(f'{example.where()}: `{example.command}` ended with {done.returncode}, the docs say '
                                f'{example.status}:\n    {tail}')
                continue
            for report in report_files(example.command) if example.status == 0 else []:
                path = os.path.join(root, report)
                problems = schema_check(path)
                if problems:
                    failures.append(f'{example.where()}: the report {report} does not meet the schema: ' +
                                    '; '.join(problems[:5]))
    return failures


class ExtractionTest(unittest.TestCase):
    """The extraction finds what the pages hold: it cannot pass by running nothing."""

    PAGE = '\n'.join([
        'Text.', '```sh', 'scripts/game.sh --runs 1   # plays', '# a comment line', '',
        'scripts/game.sh --runs 0   # refused (exit status 2)', '```',
        '<!-- examples test: not run (builds everything) -->', '```sh', 'scripts/test.sh', '```',
        '```', 'runner: session 1', '```', '```json', '{"a": 1}', '```',
        '```sh', 'scripts/game.sh --runs 2 --report out/r.json --report - # two', '```'])

    def test_runs_the_sh_blocks_lines_with_their_stated_status(self):
        found = [(e.line, e.command, e.status) for e in examples('page.md', self.PAGE)]
        self.assertEqual(found, [(3, 'scripts/game.sh --runs 1   # plays', 0),
                                 (6, 'scripts/game.sh --runs 0   # refused (exit status 2)', 2),
                                 (19, 'scripts/game.sh --runs 2 --report out/r.json --report - # two', 0)])

    def test_finds_the_report_files_an_example_writes(self):
        self.assertEqual(report_files('scripts/game.sh --runs 2 --report out/r.json --report - # --report x'),
                         ['out/r.json'])


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runner, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    build = build_folder(runner)
    if build is None:
        print(f'FAIL {runner} is not in a build folder scripts/game.sh builds in (RelWithDebInfo, Ninja)')
        return 1
    extraction = unittest.TextTestRunner(verbosity=0).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(ExtractionTest))
    if not extraction.wasSuccessful():
        return 1
    sys.path.insert(0, os.path.join(source, 'scripts'))
    import check_report
    import json
    with open(os.path.join(source, 'docs', 'report.schema.json'), encoding='utf-8') as f:
        schema = json.load(f)

    def schema_check(path):
        try:
            with open(path, encoding='utf-8') as f:
                return check_report.problems(schema, json.load(f))
        except (OSError, ValueError) as error:
            return [str(error)]

    readme = os.path.join(source, 'README.md')
    pages = [readme] + sorted(glob.glob(os.path.join(source, 'docs', '*.md')))
    failures = []
    with open(readme, encoding='utf-8') as f:
        readme_text = f.read()
    for page in pages[1:]:
        link = 'docs/' + os.path.basename(page)
        if f']({link})' not in readme_text:
            failures.append(f'README.md does not link {link}')
    work = []
    for page in pages:
        with open(page, encoding='utf-8') as f:
            found = examples(os.path.relpath(page, source), f.read())
        first = page != readme or not found or found[0].command != FIRST_COMMAND
        if page == readme and first:
            failures.append(f'README.md: its first example is not `{FIRST_COMMAND}`')
        work.append((os.path.relpath(page, source), found, page != readme))
    start = time.monotonic()
    count = sum(len(found) for _, found, _ in work)
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for page_failures in pool.map(lambda w: run_page(w[0], w[1], build, source, schema_check, w[2]), work):
            failures += page_failures
    print(f'{count} example commands in {len(pages)} pages, {time.monotonic() - start:.1f} s')
    for failure in failures:
        print('FAIL ' + failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
