"""The slot check refuses slots nobody fills and slots spelled or installed the wrong way, with file and line."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_slots.py')

TABLE = """\
engine:
foundation:   engine
storage:      foundation
storage/save: storage
game:         storage/save
track:        game
startup:      game
ads:          startup
cloudsave:    startup
composition:  track startup ads cloudsave
"""

TEMPLATE = """\
#pragma once
#include <atomic>

template <class Interface>
class HookSlot {
public:
    static Interface* instance() { return Slot().load(std::memory_order_acquire); }
    static void Install(Interface* implementation) { Slot().store(implementation, std::memory_order_release); }
    static void Remove(Interface* implementation) { Slot().compare_exchange_strong(implementation, nullptr); }

private:
    static std::atomic<Interface*>& Slot() {
        static std::atomic<Interface*> installed{nullptr};
        return installed;
    }
};
"""

ROWS = ['{"EarnCoinsVideo", "ads"}', '{"SaveCloudSync", "cloudsave"},  // the save asks whether a sync runs']
ROOT = 'composition/CompositionRoot.cpp'
FIRST_ROW_LINE = 6


def install_line(rows=ROWS):
    """The line of the composition root's RunAudio install; Start's body follows it."""
    return FIRST_ROW_LINE + len(rows) + 4


def composition(rows=ROWS, body=''):
    """The composition root: awaited rows from FIRST_ROW_LINE, a RunAudio install, then `body`."""
    return ('#include "composition/CompositionRoot.h"\n'
            '\n'
            'namespace {\n'
            '// Slots whose owner is not built yet, with the library that will install them.\n'
            'constexpr AwaitedSlot kAwaitedSlots[] = {\n'
            + ''.join(f'    {row},\n' if row.endswith('}') else f'    {row}\n' for row in rows)
            + '};\n'
            '} // namespace\n'
            '\n'
            'void CompositionRoot::Start() {\n'
            '    RunAudio::Install(&m_soundPlayer);\n'
            + body
            + '}\n')


class SlotCheckTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.write('cmake/layers.txt', TABLE)
        self.write('foundation/HookSlot.h', TEMPLATE)
        self.write('foundation/scheduling/singletons/SingletonBehaviour.h',
                   '#pragma once\ntemplate <class T>\nclass SingletonBehaviour {\n    static void SetInstance(T* value);\n};\n')
        self.write('game/hooks/RunAudio.h', '#pragma once\n#include "foundation/HookSlot.h"\n\n'
                   '// The run plays its sounds through it; silent while nothing is installed.\n'
                   'using RunAudio = HookSlot<IRunAudio>;\n')
        self.write('game/hooks/RunTrack.h', '#pragma once\n\nusing RunTrack =\n    HookSlot<game::IRunTrack>;\n')
        self.write('game/hooks/EarnCoinsVideo.h', 'class EarnCoinsVideo : public HookSlot<IEarnCoinsVideo>\n{\n};\n')
        self.write('storage/save/hooks/SaveCloudSync.h',
                   'class SaveCloudSync final : public HookSlot<ISaveCloudSync> {\npublic:\n'
                   '    static bool operationInProgress() { return instance() && instance()->operationInProgress(); }\n};\n')
        self.write('game/run/Game.cpp', '// Formerly RunAudio::SetInstance(this); a HookSlot<IRunAudio> copy.\n'
                   'const char* kHelp = "SetSource( is gone";\n/* static IRunAudio*& Slot() */\n'
                   'char quote = \'"\';\nint big = 1\'000\'000;\n')
        self.write('track/TrackHooks.cpp', 'void TrackHooks::Install() { ::RunTrack::Install(this); }\n')
        self.write('startup/AppRefreshHandler.cpp', 'void AppRefreshHandler::Install() {}\n')
        self.write(ROOT, composition())
        self.write('app/main.cpp', 'int main() { RunAudio::Remove(&player); }\n')
        self.write('tests/game/RunAudioTest.cpp', 'using FakeSlot = HookSlot<IFake>;\nstruct Old { static IFake*& Slot(); };\n'
                   'TEST(RunAudio, Plays) { Old::SetInstance(&fake); RunAudio::Install(&fake); }\n')
        self.write('bench/RunBench.cpp', 'RunAudio::Install(&player);\nRunTrack::SetSource(nullptr);\n')
        self.write('fuzz/SaveFuzz.cpp', 'using FuzzSlot = HookSlot<IFuzz>;\nSaveCloudSync::SetInstance(&fake);\n')

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as f:
            f.write(textwrap.dedent(text))

    def run_check(self, *options):
        done = subprocess.run([sys.executable, SCRIPT, '--root', self.root, *options], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    def test_a_tree_with_every_slot_filled_or_awaited_passes(self):
        code, out, err = self.run_check()
        self.assertEqual(code, 0, out + err)
        self.assertEqual(out, '4 slots: 2 filled by production code, 2 awaited\n')

    def test_the_list_names_each_slot_its_library_and_who_fills_it(self):
        code, out, _ = self.run_check('--list')
        self.assertEqual(code, 0, out)
        rows = [line.split() for line in out.splitlines()]
        for row in (['RunAudio', 'game/hooks/RunAudio.h:5', 'game', 'filled'],
                    ['RunTrack', 'game/hooks/RunTrack.h:3', 'game', 'filled'],
                    ['EarnCoinsVideo', 'game/hooks/EarnCoinsVideo.h:1', 'game', 'awaited'],
                    ['SaveCloudSync', 'storage/save/hooks/SaveCloudSync.h:1', 'storage/save', 'awaited'],
                    ['RunAudio', f'{ROOT}:{install_line()}', 'composition'],
                    ['RunTrack', 'track/TrackHooks.cpp:1', 'track'],
                    ['EarnCoinsVideo', f'{ROOT}:{FIRST_ROW_LINE}', 'ads'],
                    ['SaveCloudSync', f'{ROOT}:{FIRST_ROW_LINE + 1}', 'cloudsave']):
            self.assertIn(row, rows)
        self.assertIn(['install', 'sites', '(2):'], rows)

    def test_planted_faults_fail_with_file_and_line(self):
        row = f'{ROOT}:{FIRST_ROW_LINE + 2}'
        cases = [
            ('unfilled slot', {'game/hooks/RunStats.h': '#pragma once\n\nusing RunStats = HookSlot<IRunStats>;\n'},
             'game/hooks/RunStats.h:3: RunStats is not filled: no install in production code and no awaited row'),
            ('installed only by the console program',
             {'game/hooks/RunStats.h': 'using RunStats = HookSlot<IRunStats>;\n',
              'app/HeadlessMissions.cpp': '\nRunStats::Install(&stats);\n'},
             'game/hooks/RunStats.h:1: RunStats is not filled: no install in production code and no awaited row '
             '(only the console program installs it: app/HeadlessMissions.cpp:2)'),
            ('installed only by a test',
             {'game/hooks/RunStats.h': 'using RunStats = HookSlot<IRunStats>;\n',
              'tests/game/RunStatsTest.cpp': 'RunStats::Install(&stats);\n'},
             'game/hooks/RunStats.h:1: RunStats is not filled'),
            ('awaited row for no slot', {ROOT: composition(ROWS + ['{"EarnCoinVideo", "ads"}'])},
             f'{row}: awaited row names EarnCoinVideo, which is no slot'),
            ('awaited row for a library not in the table',
             {ROOT: composition(ROWS[:1] + ['{"SaveCloudSync", "cloud"}'])},
             f'{ROOT}:{FIRST_ROW_LINE + 1}: awaited row for SaveCloudSync names \'cloud\', which is no line'),
            ('stale awaited row', {ROOT: composition(ROWS + ['{"RunAudio", "startup"}'])},
             f'{row}: awaited row for RunAudio is stale: {ROOT}:{install_line(ROWS + [""])} installs it'),
            ('second awaited row', {ROOT: composition(ROWS + ['{"EarnCoinsVideo", "ads"}'])},
             f'{row}: second awaited row for EarnCoinsVideo (first {ROOT}:{FIRST_ROW_LINE})'),
            ('awaited from a library below the slot', {ROOT: composition(['{"EarnCoinsVideo", "storage/save"}', ROWS[1]])},
             f'{ROOT}:{FIRST_ROW_LINE}: awaited row for EarnCoinsVideo names storage/save, which game may include'),
            ('malformed awaited row', {ROOT: composition(ROWS + ['{"RunStats"}'])},
             f'{row}: awaited row not in the form {{"Slot", "library"}}'),
            ('awaited table in another form',
             {ROOT: composition().replace('constexpr AwaitedSlot', 'const AwaitedSlot')},
             f'{ROOT}:5: kAwaitedSlots not in the form'),
            ('installed in its own library',
             {'game/hooks/RunCamera.h': 'using RunCamera = HookSlot<IRunCamera>;\n',
              'game/camera/CharacterCamera.cpp': 'void CharacterCamera::OnEnable() {\n    RunCamera::Install(this);\n}\n'},
             'game/camera/CharacterCamera.cpp:2: RunCamera is installed in game, the library that declares it'),
            ('installed from a library the slot may include',
             {'startup/hooks/StartupRun.h': 'using StartupRun = HookSlot<IStartupRun>;\n',
              'game/run/Game.cpp': 'StartupRun::Install(this);\n'},
             'game/run/Game.cpp:1: StartupRun is installed from game, which startup may include'),
            ('installed from two files', {'startup/sound/SoundPlayer.cpp': '\n\nRunAudio::Install(this);\n'},
             f'startup/sound/SoundPlayer.cpp:3: RunAudio is installed from a second file (first {ROOT})'),
            ('install of nothing', {ROOT: composition(body='    RunAudio::Install( nullptr );\n')},
             f'{ROOT}:{install_line() + 1}: RunAudio::Install(nullptr) installs nothing'),
            ('HookSlot as a plain base', {'game/hooks/RunGuard.h': '#pragma once\nstruct RunGuard : HookSlot<IRunGuard> {};\n'},
             'game/hooks/RunGuard.h:2: HookSlot< used in neither slot spelling'),
            ('HookSlot installed without its slot name', {'track/Guard.cpp': 'HookSlot<IRunAudio>::Install(&audio);\n'},
             'track/Guard.cpp:1: HookSlot< used in neither slot spelling'),
            ('slot declared in a source file', {'track/TrackLocal.cpp': 'using TrackLocal = HookSlot<ITrackLocal>;\n'},
             'track/TrackLocal.cpp:1: slot TrackLocal is declared outside a header'),
            ('slot declared twice', {'track/hooks/RunAudio.h': 'using RunAudio = HookSlot<ITrackAudio>;\n'},
             'track/hooks/RunAudio.h:1: slot RunAudio is declared twice (also game/hooks/RunAudio.h:5)'),
            ('slot outside the table', {'newfolder/Thing.h': 'using Thing = HookSlot<IThing>;\n'},
             'newfolder/Thing.h:1: slot Thing sits in a folder that is no library'),
            ('old setter in production code', {'startup/AppRefresh.cpp': 'void Start() {\n    AppRefresh::SetInstance(&h);\n}\n'},
             'startup/AppRefresh.cpp:2: old slot spelling SetInstance('),
            ('old setter in the console program', {'app/HeadlessAwards.cpp': 'AwardScreens::SetSource(&screens);\n'},
             'app/HeadlessAwards.cpp:1: old slot spelling SetSource('),
            ('hand-written slot storage',
             {'storage/save/hooks/SaveTextKeys.h': 'class SaveTextKeys {\nprivate:\n    static ISource*& Slot() {\n'
                                                  '        static ISource* installed = nullptr;\n        return installed;\n'
                                                  '    }\n};\n'},
             'storage/save/hooks/SaveTextKeys.h:3: hand-written slot storage'),
            ('hand-written atomic slot storage',
             {'storage/DeviceQueries.h': 'class DeviceQueries {\n    static std::atomic<IDevice*>&\n        Slot();\n};\n'},
             'storage/DeviceQueries.h:3: hand-written slot storage'),
            ('old setter behind a digit separator', {'track/Digits.cpp': "int n = 1'000; Old::SetInstance(p); char c = 'x';\n"},
             'track/Digits.cpp:1: old slot spelling SetInstance('),
            ('old setter behind a quote character', {'track/Quote.cpp': 'char q = \'"\'; Old::SetSource(p); // "\n'},
             'track/Quote.cpp:1: old slot spelling SetSource('),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                for path, text in files.items():
                    self.write(path, text)
                code, out, err = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertIn('slot problem(s); ', err)

    def test_the_composition_library_may_install_a_slot_of_a_library_above_it(self):
        self.write('cmake/layers.txt', TABLE + 'tools: composition\n')
        self.write('tools/hooks/ToolsPanel.h', 'using ToolsPanel = HookSlot<IToolsPanel>;\n')
        self.write(ROOT, composition(body='    ToolsPanel::Install(&m_panel);\n'))
        code, out, _ = self.run_check()
        self.assertEqual(code, 0, out)
        self.write(ROOT, composition())
        self.write('startup/Panel.cpp', 'ToolsPanel::Install(&panel);\n')
        code, out, _ = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('startup/Panel.cpp:1: ToolsPanel is installed from startup, which tools may include', out)

    def test_a_slot_row_of_the_composition_root_fills_its_slot(self):
        stats = {'game/hooks/RunStats.h': 'using RunStats = HookSlot<IRunStats>;\n'}
        row = 'SlotRow<RunStats, GameStats>("RunStats", "GameStats (progression)", kAtStart),\n'
        cases = [
            ('a row of the root', {ROOT: composition(body='    ' + row)}, 0,
             '5 slots: 3 filled by production code, 2 awaited'),
            ('a row naming the slot with its scope', {ROOT: composition(body='    SlotRow< ::Stats::RunStats, S>(\n')},
             0, '5 slots: 3 filled'),
            ('a row in a comment', {ROOT: composition(body='    // ' + row)}, 1,
             'game/hooks/RunStats.h:1: RunStats is not filled'),
            ('a row only the console program has', {'app/HeadlessStats.cpp': row}, 1,
             'RunStats is not filled: no install in production code and no awaited row '
             '(only the console program installs it: app/HeadlessStats.cpp:1)'),
            ('a row in the library of the slot', {'game/run/Stats.cpp': row}, 1,
             'game/run/Stats.cpp:1: RunStats is installed in game, the library that declares it'),
        ]
        for name, files, expected_code, expected in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                for path, text in {**stats, **files}.items():
                    self.write(path, text)
                code, out, err = self.run_check()
                self.assertEqual(code, expected_code, out + err)
                self.assertIn(expected, out + err)

    def test_every_problem_is_reported_not_only_the_first(self):
        self.write('game/hooks/RunStats.h', 'using RunStats = HookSlot<IRunStats>;\n')
        self.write('game/hooks/RunSpawns.h', 'using RunSpawns = HookSlot<IRunSpawns>;\n')
        code, out, err = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            'game/hooks/RunSpawns.h:1: RunSpawns is not filled: no install in production code and no awaited row',
            'game/hooks/RunStats.h:1: RunStats is not filled: no install in production code and no awaited row',
        ])
        self.assertIn('6 slots: 2 filled by production code, 2 awaited', err)


if __name__ == '__main__':
    unittest.main()
