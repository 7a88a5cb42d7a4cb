"""The report check finds each departure from a schema at its path, refuses keys the
schema does not name and a schema that says more than it checks, and tells by its exit
status whether the reports met it."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts')
sys.path.insert(0, SCRIPTS)
import check_report  # noqa: E402

SCHEMA = {
    '$defs': {'row': {'type': 'object', 'description': 'a row',
                      'properties': {'name': {'type': 'string', 'description': 'its name'}},
                      'required': ['name'], 'additionalProperties': False}},
    'type': 'object',
    'properties': {
        'version': {'type': 'integer', 'const': 2, 'description': 'layout'},
        'share': {'type': 'number', 'description': 'a share'},
        'why': {'type': ['string', 'null'], 'description': 'a reason or null'},
        'counts': {'type': 'object', 'description': 'by kind', 'additionalProperties': {'type': 'integer'}},
        'rows': {'type': 'array', 'description': 'rows', 'items': {'$ref': '#/$defs/row'}},
        'extra': {'type': 'boolean', 'description': 'only with an option'},
    },
    'required': ['version', 'share', 'why', 'counts', 'rows'],
    'additionalProperties': False,
}


def report(**changes):
    value = {'version': 2, 'share': 0.5, 'why': None, 'counts': {'Mission': 3}, 'rows': [{'name': 'a'}]}
    for name, member in changes.items():
        if member is KeyError:
            del value[name]
        else:
            value[name] = member
    return value


CASES = [
    (report(), None),
    (report(share=1, why='x', extra=True, counts={}), None),
    (report(new=1), 'report: the key "new" is not in the schema'),
    (report(share=KeyError), 'report: the required key "share" is missing'),
    (report(version=2.5), 'report.version: number where the schema wants integer'),
    (report(version=1), 'report.version: 1 where the schema wants 2'),
    (report(version=True), 'report.version: boolean where the schema wants integer'),
    (report(share='0.5'), 'report.share: string where the schema wants number'),
    (report(why=3), 'report.why: integer where the schema wants string or null'),
    (report(counts={'Mission': True}), 'report.counts.Mission: boolean where the schema wants integer'),
    (report(rows=[{'name': 'a'}, {'name': 'b', 'x': 1}]), 'report.rows[1]: the key "x" is not in the schema'),
    (report(rows=[{}]), 'report.rows[0]: the required key "name" is missing'),
    ([1], 'report: array where the schema wants object'),
]


class CheckReportTest(unittest.TestCase):
    def test_finds_each_departure_at_its_path(self):
        for value, expected in CASES:
            with self.subTest(report=value):
                found = check_report.problems(SCHEMA, value)
                self.assertEqual(found, [expected] if expected else [])

    def test_refuses_a_schema_that_says_more_than_it_checks(self):
        schema = {'type': 'object', 'properties': {'n': {'type': 'integer', 'minimum': 0}}}
        self.assertEqual(check_report.problems(schema, {'n': -1}),
                         ['report.n: the schema\'s keyword "minimum" is not checked'])
        dangling = {'type': 'object', 'properties': {'n': {'$ref': '#/$defs/gone'}}}
        self.assertEqual(check_report.problems(dangling, {'n': 1}),
                         ['report.n: the schema\'s $ref "#/$defs/gone" leads nowhere'])

    def test_exit_status_tells_whether_every_report_met_the_schema(self):
        with tempfile.TemporaryDirectory() as folder:
            schema = os.path.join(folder, 'schema.json')
            good = os.path.join(folder, 'good.json')
            bad = os.path.join(folder, 'bad.json')
            broken = os.path.join(folder, 'broken.json')
            for path, value in ((schema, SCHEMA), (good, report()), (bad, report(new=1))):
                with open(path, 'w') as f:
                    json.dump(value, f)
            with open(broken, 'w') as f:
                f.write('{"version": 2,')
            script = os.path.join(SCRIPTS, 'check_report.py')

            def run(*reports):
                return subprocess.run([sys.executable, script, '--schema', schema, *reports],
                                      capture_output=True, text=True)

            self.assertEqual(run(good).returncode, 0)
            result = run(good, bad)
            self.assertEqual(result.returncode, 1)
            self.assertIn(f'{bad}: report: the key "new" is not in the schema', result.stdout)
            self.assertNotIn(good, result.stdout)
            self.assertEqual(run(broken).returncode, 2)


if __name__ == '__main__':
    unittest.main()
