"""The reach check refuses production functions only tests call and events no production
code subscribes to, unless a list line gives the reason; seams named ForTests pass."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_reach.py')

HEADER = """\
#pragma once
#include "engine/loop/Event.h"

namespace game {
// Poke() and Rattle() are mentioned here, which is no call.
class Thing {
public:
    void Poke();
    int Count() const { return m_count; }
    void ResetForTests() { m_count = 0; }
    engine::Event<int> onPoked;

private:
    int m_count = 0;
};

template <class T>
class Box {
public:
    void Rattle();
};

template <class T>
void Box<T>::Rattle() {}
} // namespace game
"""

SOURCE = """\
#include "game/Thing.h"

namespace game {
void Thing::Poke() {
    ++m_count;
    onPoked.Invoke(m_count);
}
} // namespace game
"""

TEST = """\
#include "game/Thing.h"
TEST(Thing, Pokes) {
    game::Thing thing;
    thing.onPoked.Subscribe([](int) {});
    thing.Poke();
    thing.ResetForTests();
    EXPECT_EQ(thing.Count(), 0);
    game::Box<int>().Rattle();
}
"""

FINDINGS = ['Thing::Poke', 'Thing::Count', 'Thing::onPoked', 'Box::Rattle']


def listed(keys, reason='pending: wire'):
    return ''.join(f'{key}  # {reason}\n' for key in keys)


class ReachCheck(unittest.TestCase):
    def run_check(self, files, *options):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w', encoding='utf-8') as f:
                    f.write(textwrap.dedent(text))
            done = subprocess.run([sys.executable, SCRIPT, '--root', root, *options],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout + done.stderr

    def tree(self, lists=None, extra=None):
        files = {'game/Thing.h': HEADER, 'game/Thing.cpp': SOURCE, 'tests/game/ThingTest.cpp': TEST}
        for folder, text in (lists or {}).items():
            files[f'scripts/reach/{folder}.txt'] = text
        files.update(extra or {})
        return files

    def test_each_finding_needs_its_line(self):
        cases = [
            # (what is missing from the list, where the check points)
            ('Thing::Poke', 'game/Thing.h:8: Thing::Poke: only tests call it'),
            ('Thing::Count', 'game/Thing.h:9: Thing::Count: only tests call it'),
            ('Thing::onPoked', 'game/Thing.h:11: Thing::onPoked: no production code subscribes to it'),
            ('Box::Rattle', 'game/Thing.h:20: Box::Rattle: only tests call it'),
        ]
        for missing, message in cases:
            with self.subTest(missing=missing):
                rc, out = self.run_check(self.tree({'game': listed(k for k in FINDINGS if k != missing)}))
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)
                self.assertIn('scripts/reach/game.txt', out)
                self.assertEqual(out.count('only tests call it') + out.count('no production code subscribes'), 1,
                                 out)

    def test_a_full_list_passes_and_a_seam_named_for_tests_needs_no_line(self):
        rc, out = self.run_check(self.tree({'game': listed(FINDINGS)}))
        self.assertEqual(rc, 0, out)
        self.assertNotIn('ResetForTests', out)
        self.assertIn('4 reached only by tests', out)

    def test_a_production_caller_or_subscriber_clears_the_finding(self):
        caller = """\
            #include "game/Thing.h"
            void Play(game::Thing& thing, game::Box<int>& box) {
                thing.onPoked.Subscribe([](int) {});
                thing.Poke();
                box.Rattle();
                if (thing.Count() > 3) return;
            }
            """
        rc, out = self.run_check(self.tree(extra={'game/Play.cpp': caller}))
        self.assertEqual(rc, 0, out)

    def test_data_of_the_same_name_is_no_call(self):
        # A field or variable named like a function reaches no function; a call, a template
        # call, an address or a function passed on still do.
        data = """\
            struct Tally { int Count = 0; std::vector<int> Rattle; };
            int Sum(Tally& tally, Tally* other) {
                tally.Count = 3;
                other->Rattle.push_back(tally.Count);
                int Poke{};
                Poke = 2;
                return tally.Count + other->Count;
            }
            """
        rc, out = self.run_check(self.tree({'game': listed(FINDINGS)}, {'game/Tally.cpp': data}), '--strict')
        self.assertEqual(rc, 0, out)
        self.assertIn('4 reached only by tests', out)
        callers = [
            ('thing.Count()', 'Thing::Count'),
            ('box.template Rattle<int>()', 'Box::Rattle'),
            ('Keep(&game::Thing::Poke)', 'Thing::Poke'),
        ]
        for call, cleared in callers:
            with self.subTest(call=call):
                caller = f'void Play(game::Thing& thing, game::Box<int>& box) {{ {call}; }}\n'
                rc, out = self.run_check(self.tree({'game': listed(FINDINGS)}, {'game/Play.cpp': caller}))
                self.assertEqual(rc, 0, out)
                self.assertIn(f'{cleared} is reached by production code now', out)

    def test_an_event_in_a_wrapper_is_still_an_event(self):
        wrapped = """\
            #pragma once
            #include "engine/scene/Subscription.h"
            namespace game {
            struct Pump { engine::FreshInCopies<engine::Event<int>> onPumped; };
            }
            """
        rc, out = self.run_check(self.tree({'game': listed(FINDINGS)}, {'game/Pump.h': wrapped}))
        self.assertEqual(rc, 1, out)
        self.assertIn('Pump::onPumped: no production code subscribes to it', out)

    def test_a_subscription_through_a_pointer_counts(self):
        caller = 'void Listen(game::Thing* t) { t->onPoked.Subscribe([](int) {}); }\n'
        rc, out = self.run_check(self.tree({'game': listed(['Thing::Poke', 'Thing::Count', 'Box::Rattle'])},
                                           {'game/Listen.cpp': caller}))
        self.assertEqual(rc, 0, out)

    def test_the_line_belongs_in_the_declaring_folders_list(self):
        rc, out = self.run_check(self.tree({'game': listed(FINDINGS[1:]), 'ui': listed(FINDINGS[:1])}))
        self.assertEqual(rc, 1, out)
        self.assertIn('Thing::Poke: only tests call it', out)

    def test_malformed_and_repeated_lines_are_refused(self):
        cases = [
            ('Thing::Poke\n', 'scripts/reach/game.txt:1: expected'),
            ('Thing::Poke  #\n', 'scripts/reach/game.txt:1: expected'),
            ('Thing::Poke  # pending: wire\nThing::Poke  # again\n', 'Thing::Poke is listed twice'),
        ]
        for first, message in cases:
            with self.subTest(line=first):
                rc, out = self.run_check(self.tree({'game': first + listed(FINDINGS[1:])}))
                self.assertEqual(rc, 1, out)
                self.assertIn(message, out)

    def test_a_stale_line_is_noted_and_refused_when_strict(self):
        lists = {'game': listed(FINDINGS + ['Thing::Gone'])}
        rc, out = self.run_check(self.tree(lists))
        self.assertEqual(rc, 0, out)
        self.assertIn('Thing::Gone is reached by production code now', out)
        rc, out = self.run_check(self.tree(lists), '--strict')
        self.assertEqual(rc, 1, out)
        self.assertIn('Thing::Gone is reached by production code now', out)


if __name__ == '__main__':
    unittest.main()
