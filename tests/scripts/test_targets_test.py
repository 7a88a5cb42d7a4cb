"""The test selection builds the programs whose tests a -R regex runs, and only those."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'test_targets.py')

INCLUDE = """\
if(EXISTS "{build}/{target}")
  gtest_discover_tests_impl(
      TEST_EXECUTABLE [==[{build}/{target}]==]
      TEST_PREFIX [==[{prefix}]==]
  )
else()
  add_test({target}_NOT_BUILT {target}_NOT_BUILT)
endif()
"""


class TestTargetsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.source = os.path.join(self.tmp.name, 'src')
        self.build = os.path.join(self.tmp.name, 'build')
        self.program('storage_tests', 'storage.')
        self.program('storage_save_tests', 'storage/save.')
        self.program('backend_tests', 'backend.')
        self.write(self.source, 'tests/storage/FileTest.cpp', 'TEST(FileOps, WritesAnew) {}\n')
        self.write(self.source, 'tests/storage/save/SaveTest.cpp',
                   'TEST_F(SaveFixture, KeepsTheLastGeneration) {}\n  TEST_P(Rows, Parse) {}\n')
        self.write(self.source, 'tests/backend/HttpTest.cpp', 'TEST(Http, ReadsChunks) {}\n')
        # Tests that only ctest knows: the headless game's, and the not yet built programs' stand-ins.
        lines = ['add_test(app.ASessionEnds "%s/app/runner" "--quiet")' % self.build,
                 'add_test(layering.Includes "/usr/bin/python3" "check.py")',
                 'add_test(docs.Examples "/usr/bin/python3" "examples.py" "%s/app/runner")' % self.build,
                 'set_tests_properties(docs.Examples PROPERTIES REQUIRED_FILES "%s/app/runner")' % self.build]
        lines += ['add_test(%s_NOT_BUILT %s_NOT_BUILT)' % (t, t)
                  for t in ('storage_tests', 'storage_save_tests', 'backend_tests')]
        self.write(self.build, 'CTestTestfile.cmake', '\n'.join(lines) + '\n')
        self.write(self.build, 'app/runner', '')
        os.chmod(os.path.join(self.build, 'app/runner'), 0o755)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, root, path, text):
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(textwrap.dedent(text))

    def program(self, target, prefix):
        self.write(self.build, target + '[1]_include.cmake', INCLUDE.format(build=self.build, target=target,
                                                                           prefix=prefix))

    def targets(self, regex):
        done = subprocess.run([sys.executable, SCRIPT, self.build, regex, self.source], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.split()

    def test_each_selection_builds_what_it_runs(self):
        cases = [
            ('^backend', ['backend_tests']),
            ('storage/save', ['storage_save_tests']),
            ('^storage', ['storage_save_tests', 'storage_tests']),
            ('KeepsTheLastGeneration', ['storage_save_tests']),  # declared, not built yet
            ('Http\\.Reads', ['backend_tests']),
            ('Rows\\.Parse', ['storage_save_tests']),
            ('app\\.ASession', ['runner']),
            ('layering', []),  # needs no program
            ('docs', ['runner']),  # a script's test, the program it runs among its required files
            ('NoSuchTest', []),
        ]
        for regex, expected in cases:
            with self.subTest(regex=regex):
                self.assertEqual(self.targets(regex), expected)

    def test_a_program_only_the_build_can_name_builds_everything(self):
        os.remove(os.path.join(self.build, 'app/runner'))
        self.assertEqual(self.targets('app\\.ASession'), [])


if __name__ == '__main__':
    unittest.main()
