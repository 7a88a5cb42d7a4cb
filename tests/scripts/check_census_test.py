"""The census check refuses a component class no session created, a listed reference no
session set and a lookup that never found its object, unless a list line gives the reason;
a class made through a class derived from it counts as made, and a list line the
sessions have outgrown is refused too."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_census.py')

ENGINE = """\
namespace engine {
class Component {};
class Behaviour : public Component {};
class Label : public Behaviour {};
}
"""

GAME = """\
namespace game {
// class Commented : public engine::Behaviour {};
class Screen : public engine::Behaviour {};
class FrontScreen final : public Screen {};
class Unplaced : public engine::Behaviour, private Other {};
template <class T>
class Holder : public engine::Behaviour {};
class IntHolder : public Holder<int> {};
struct NotAComponent : public Record {};
}
"""


class CensusCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.write('engine/scene/Component.h', ENGINE)
        self.write('ui/screens/builders/Screens.h', GAME)
        self.write('tests/ui/Fake.h', 'class TestOnly : public engine::Behaviour {};\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(textwrap.dedent(text))

    def check(self, census, lists=None):
        for name, text in (lists or {}).items():
            self.write('scripts/census/' + name, text)
        self.write('session.census', census)
        run = subprocess.run([sys.executable, SCRIPT, '--root', self.root, os.path.join(self.root, 'session.census')],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_everything_placed_passes(self):
        code, out = self.check('created game::FrontScreen\ncreated game::Unplaced\ncreated game::IntHolder\n'
                               'set game::FrontScreen::_title\n')
        self.assertEqual(code, 0, out)
        self.assertIn('5 component classes defined, 5 created', out)

    def test_a_class_never_created_is_refused_until_explained(self):
        census = 'created game::FrontScreen\ncreated game::IntHolder\n'
        code, out = self.check(census)
        self.assertEqual(code, 1)
        self.assertIn('not placed, set or explained: Unplaced  (scripts/census/ui.txt)', out)
        self.assertNotIn('Screen ', out, 'made through the screen derived from it')
        code, out = self.check(census, {'ui.txt': 'Unplaced  # a platform this build does not simulate\n'})
        self.assertEqual(code, 0, out)

    def test_a_reference_never_set_is_refused_and_one_set_in_any_session_is_not(self):
        census = ('created game::FrontScreen\ncreated game::Unplaced\ncreated game::IntHolder\n'
                  'empty game::FrontScreen::_title\nempty game::FrontScreen::_rows[].icon\n'
                  'set game::FrontScreen::_rows[].icon\n')
        code, out = self.check(census)
        self.assertEqual(code, 1)
        self.assertIn('not placed, set or explained: FrontScreen::_title', out)
        self.assertNotIn('_rows', out)

    def test_a_lookup_that_never_found_its_object_is_refused(self):
        code, out = self.check('created game::FrontScreen\ncreated game::Unplaced\ncreated game::IntHolder\n'
                               'lookup FrontScreen/Panel: Title\n')
        self.assertEqual(code, 1)
        self.assertIn('FrontScreen/Panel: Title  (scripts/census/lookups.txt)', out)

    def test_a_line_the_sessions_outgrew_or_without_reason_is_refused(self):
        census = 'created game::FrontScreen\ncreated game::Unplaced\ncreated game::IntHolder\n'
        code, out = self.check(census, {'ui.txt': 'Unplaced  # a tester tool\n'})
        self.assertEqual(code, 1)
        self.assertIn('ui.txt:1: Unplaced is created or set now: remove the line', out)
        code, out = self.check(census, {'ui.txt': 'Unplaced\n'})
        self.assertIn('ui.txt:1: Unplaced: no reason', out)
        code, out = self.check(census, {'ui.txt': 'Vanished  # a tester tool\n'})
        self.assertIn('Vanished is no component class of the sources', out)

    def test_a_placement_still_owed_is_counted_and_refused(self):
        code, out = self.check('created game::FrontScreen\ncreated game::IntHolder\n',
                               {'ui.txt': 'Unplaced  # pending: place\n'})
        self.assertEqual(code, 1, out)
        self.assertIn('1 pending: place', out)
        self.assertIn('ui.txt:1: Unplaced: pending: place is no reason', out)


if __name__ == '__main__':
    unittest.main()
