#!/usr/bin/env python3
"""Checks session reports (--report FILE) against docs/report.schema.json.

It knows the part of JSON Schema the report's schema uses: type (one name or a list),
const, properties, required, additionalProperties (false, or a schema the other members
meet), items and $ref into the root's $defs. A keyword it does not know is a problem, so
the schema cannot say more than is checked.

Usage: check_report.py [--schema FILE] REPORT...
Prints each problem as `REPORT: path: problem`; exit status 0 when every report meets the
schema, 1 when one does not, 2 when a file cannot be read as JSON.
"""
import argparse
import json
import os
import sys

SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'docs', 'report.schema.json')
KNOWN = {'type', 'const', 'properties', 'required', 'additionalProperties', 'items', 'description', 'title',
         '$schema', '$id', '$defs'}


def has_type(value, name):
    # JSON's true and false are no numbers here, though Python's bool is an int.
    if name == 'null':
        return value is None
    if name == 'boolean':
        return isinstance(value, bool)
    if name == 'integer':
        return isinstance(value, int) and not isinstance(value, bool)
    if name == 'number':
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    if name == 'string':
        return isinstance(value, str)
    if name == 'array':
        return isinstance(value, list)
    if name == 'object':
        return isinstance(value, dict)
    return False


def type_name(value):
    for name in ('null', 'boolean', 'integer', 'number', 'string', 'array', 'object'):
        if has_type(value, name):
            return name
    return type(value).__name__


def problems(root, value):
    found = []

    def check(rules, value, path, depth):
        if not isinstance(rules, dict) or depth > 32:
            found.append(f'{path}: the schema here is no object')
            return
        if '$ref' in rules:
            ref = rules['$ref']
            prefix = '#/$defs/'
            target = root.get('$defs', {}).get(ref[len(prefix):]) if isinstance(ref, str) and \
                ref.startswith(prefix) else None
            if target is None:
                found.append(f'{path}: the schema\'s $ref "{ref}" leads nowhere')
            else:
                check(target, value, path, depth + 1)
            return
        for keyword in rules:
            if keyword not in KNOWN:
                found.append(f'{path}: the schema\'s keyword "{keyword}" is not checked')
        if 'type' in rules:
            names = rules['type'] if isinstance(rules['type'], list) else [rules['type']]
            if not any(has_type(value, name) for name in names):
                found.append(f'{path}: {type_name(value)} where the schema wants {" or ".join(names)}')
                return
        if 'const' in rules and (value != rules['const'] or type_name(value) != type_name(rules['const'])):
            found.append(f'{path}: {json.dumps(value)} where the schema wants {json.dumps(rules["const"])}')
        if isinstance(value, dict):
            known = rules.get('properties', {})
            for name in rules.get('required', []):
                if name not in value:
                    found.append(f'{path}: the required key "{name}" is missing')
            others = rules.get('additionalProperties', True)
            for name, member in value.items():
                if name in known:
                    check(known[name], member, f'{path}.{name}', depth + 1)
                elif others is False:
                    found.append(f'{path}: the key "{name}" is not in the schema')
                elif isinstance(others, dict):
                    check(others, member, f'{path}.{name}', depth + 1)
        if isinstance(value, list) and 'items' in rules:
            for i, item in enumerate(value):
                check(rules['items'], item, f'{path}[{i}]', depth + 1)

    check(root, value, 'report', 0)
    return found


def main(argv):
    parser = argparse.ArgumentParser(description='Checks session reports against the report schema.')
    parser.add_argument('--schema', default=SCHEMA)
    parser.add_argument('reports', nargs='+', metavar='REPORT')
    args = parser.parse_args(argv)
    try:
        with open(args.schema, encoding='utf-8') as f:
            schema = json.load(f)
    except (OSError, ValueError) as error:
        print(f'{args.schema}: {error}', file=sys.stderr)
        return 2
    status = 0
    for report in args.reports:
        try:
            with open(report, encoding='utf-8') as f:
                value = json.load(f)
        except (OSError, ValueError) as error:
            print(f'{report}: {error}', file=sys.stderr)
            return 2
        for problem in problems(schema, value):
            print(f'{report}: {problem}')
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
