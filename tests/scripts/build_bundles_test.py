"""The bundle build writes new content only with a raised bundle version and a new program version."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
INPUTS = [
    'scripts/build_bundles.py',
    'progression/records/Characters.h',
    'platform/deviceutility/DeviceUtilitySimulated.h',
    'resources/Tessal/LocalizationManager/text/en_locale.json',
    'resources/Info/AssetBundleRelease.json',
]
RELEASE = 'resources/Info/AssetBundleRelease.json'
MANIFEST = 'resources/AssetBundleManifests/android/ShippedAssetBundlesManifest.json'


class BuildBundles(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        for path in INPUTS:
            os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
            shutil.copy(os.path.join(ROOT, path), os.path.join(self.root, path))
        for name in os.listdir(os.path.join(ROOT, 'resources')):
            if name.endswith('StateSettings.json'):
                shutil.copy(os.path.join(ROOT, 'resources', name), os.path.join(self.root, 'resources', name))
        self.released = self.read_json(RELEASE)

    def tearDown(self):
        shutil.rmtree(self.root)

    def read(self, path):
        with open(os.path.join(self.root, path), encoding='utf-8') as f:
            return f.read()

    def read_json(self, path):
        return json.loads(self.read(path))

    def edit(self, path, pattern, replacement):
        text = self.read(path)
        edited = re.sub(pattern, replacement, text, count=1, flags=re.M)
        self.assertTrue(edited != text, pattern)
        with open(os.path.join(self.root, path), 'w', encoding='utf-8') as f:
            f.write(edited)

    def build(self):
        return subprocess.run([sys.executable, os.path.join(self.root, 'scripts/build_bundles.py')],
                              capture_output=True, text=True)

    def new_content(self):
        self.edit('resources/Tessal/LocalizationManager/text/en_locale.json',
                  r'("CHARACTERS_DUSK": ")', r'\1(new) ')

    def raise_versions(self, bundles, program):
        version = self.released['bundleVersion'] + 1
        if bundles:
            self.edit('scripts/build_bundles.py', r'^VERSION = \d+$', 'VERSION = %d' % version)
        if program:
            self.edit('platform/deviceutility/DeviceUtilitySimulated.h', r'kBundleVersion = "[0-9.]+"',
                      'kBundleVersion = "9.9"')
        return version

    def test_the_shipped_release_rebuilds_as_it_is(self):
        built = self.build()
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertEqual(self.read_json(RELEASE), self.released)
        for version in self.read_json(MANIFEST).values():
            self.assertEqual(version, self.released['bundleVersion'])

    def test_what_may_not_ship_is_refused_and_nothing_written(self):
        cases = [
            ('new content under the released version', True, False, False, 'raise VERSION'),
            ('new content with only the bundle version raised', True, True, False, 'raise it too'),
            ('the bundle version raised alone', False, True, False, 'raise it too'),
        ]
        for what, content, bundles, program, message in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                if content:
                    self.new_content()
                self.raise_versions(bundles, program)
                built = self.build()
                self.assertEqual(built.returncode, 1, what)
                self.assertIn(message, built.stderr)
                self.assertIn('nothing written', built.stderr)
                self.assertEqual(self.read_json(RELEASE), self.released)
                self.assertFalse(os.path.exists(os.path.join(self.root, MANIFEST)))

    def test_new_content_ships_with_both_versions_raised(self):
        self.new_content()
        version = self.raise_versions(True, True)
        built = self.build()
        self.assertEqual(built.returncode, 0, built.stderr)
        record = self.read_json(RELEASE)
        self.assertEqual(record['bundleVersion'], version)
        self.assertEqual(record['programVersion'], '9.9')
        self.assertNotEqual(record['bundles'], self.released['bundles'])
        self.assertEqual(set(self.read_json(MANIFEST).values()), {version})

    def test_a_program_release_without_new_bundles_keeps_the_bundles_release(self):
        self.raise_versions(False, True)
        built = self.build()
        self.assertEqual(built.returncode, 0, built.stderr)
        self.assertEqual(self.read_json(RELEASE), self.released)


if __name__ == '__main__':
    unittest.main()
