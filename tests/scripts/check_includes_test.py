"""The include check refuses includes against the layer table, with file and line."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_includes.py')

TABLE = """\
engine:
foundation:   engine
storage:      foundation
storage/save: storage
game:         storage/save
"""


class IncludeCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.write('cmake/layers.txt', TABLE)
        self.write('engine/Object.h', '#pragma once\n')
        self.write('foundation/Event.h', '#pragma once\n#include "engine/scene/Object.h"\n')
        self.write('storage/Value.h', '#pragma once\n#include "foundation/Event.h"\n')
        self.write('storage/save/Save.h', '#pragma once\n#include "storage/Value.h"\n#include "Local.h"\n')
        self.write('storage/save/Local.h', '#pragma once\n')
        self.write('game/Game.cpp', '#include "storage/save/Save.h"\n#include "engine/scene/Object.h"\n')
        self.write('tests/game/GameTest.cpp', '#include "game/Game.h"\n#include "support/EngineTest.h"\n')
        self.write('tests/support/EngineTest.h', '#include "engine/scene/Object.h"\n')
        self.write('app/main.cpp', '#include "game/Game.h"\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(textwrap.dedent(text))

    def run_check(self):
        done = subprocess.run([sys.executable, SCRIPT, '--root', self.root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_a_tree_that_follows_the_table_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_planted_includes_fail_with_file_and_line(self):
        cases = [
            ('engine/Bad.cpp', '// upward\n\n#include "foundation/Event.h"\n', 'engine/Bad.cpp:3: engine may not include'),
            ('storage/save/Up.cpp', '#include "game/Game.h"\n', 'storage/save/Up.cpp:1: storage/save may not include'),
            ('tests/storage/ValueTest.cpp', '#include "storage/save/Save.h"\n',
             'tests/storage/ValueTest.cpp:1: storage may not include'),
            ('storage/Sibling.cpp', '#include "../game/Game.h"\n', 'storage/Sibling.cpp:1: storage may not include'),
            ('newfolder/Thing.cpp', '#include "engine/scene/Object.h"\n', 'newfolder/Thing.cpp:1: the folder is not a library'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                self.tearDown()
                self.setUp()
                self.write(path, text)
                if path == 'storage/Sibling.cpp':
                    self.write('game/Game.h', '#pragma once\n')
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_cycle_between_folders_is_named(self):
        self.write('foundation/Loop.h', '#include "storage/Value.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('foundation/Loop.h:1: foundation may not include "storage/Value.h"', out)
        self.assertIn('cycle between folders: foundation -> storage -> foundation', out)

    def test_a_table_naming_a_library_below_its_user_is_refused(self):
        self.write('cmake/layers.txt', 'engine: foundation\nfoundation:\n')
        code, out = self.run_check()
        self.assertNotEqual(code, 0)


if __name__ == '__main__':
    unittest.main()
