#!/usr/bin/env python3
"""The order CTest starts the build's entries in: the journeys' result entries (cost -1, each
waiting for its journey in the background) must not come before any other entry, or they hold
the slots idle while the others wait.

CTest (3.25) sorts the entries by levels first: an entry others depend on, directly or through a
fixture (a cleanup depends on every entry requiring its fixture, which depends on the setups),
goes a level deeper for each entry in the chain above it, and deeper levels start first; COST
orders only within a level. So no result entry may lie deeper than a plain entry. Checked on
small graphs that show the faults, then on the entries of the build (argument: ctest, build)."""

import json
import subprocess
import sys


def as_list(value):
    if value is None:
        return []
    return value if isinstance(value, list) else [value]


def levels(tests):
    """Level of each entry (0: none depends on it), from {name: {property: value}}."""
    depends = {name: set(as_list(props.get("DEPENDS"))) & set(tests) for name, props in tests.items()}
    for name, props in tests.items():
        for fixture in as_list(props.get("FIXTURES_REQUIRED")):
            for other, theirs in tests.items():
                if fixture in as_list(theirs.get("FIXTURES_SETUP")):
                    depends[name].add(other)
                if fixture in as_list(theirs.get("FIXTURES_CLEANUP")):
                    depends[other].add(name)
    level, current, depth = {}, set(tests), 0
    while current:
        below = set().union(*(depends[name] for name in current))
        for name in current - below:
            level[name] = depth
        current, depth = below, depth + 1
    return level


def is_result(props):
    return float(props.get("COST", 0)) < 0


def misplaced(tests):
    """The result entries lying deeper than the shallowest plain entry."""
    level = levels(tests)
    plain = [level[n] for n, p in tests.items() if not is_result(p) and not p.get("FIXTURES_CLEANUP")]
    if not plain:
        return []
    return sorted(n for n, p in tests.items() if is_result(p) and level[n] > min(plain))


def entries(ctest, build):
    out = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True,
                         capture_output=True, text=True).stdout
    return {t["name"]: {p["name"]: p["value"] for p in t.get("properties", [])}
            for t in json.loads(out)["tests"]}


SERVER = {"start": {"FIXTURES_SETUP": "db"}, "stop": {"FIXTURES_CLEANUP": "db"},
          "side": {"FIXTURES_REQUIRED": ["db"]}}
RESULT = {"FIXTURES_REQUIRED": ["db"], "DEPENDS": ["side"], "COST": "-1"}
ENTRIES = {"done": {"FIXTURES_CLEANUP": "entries"}}
CASES = [
    # (case, entries, result entries expected out of place)
    ("a result entry the server's cleanup waits for, plain entries nobody waits for",
     dict(SERVER, result=RESULT, plain={}), ["result"]),
    ("every plain entry requires a fixture whose cleanup does nothing",
     dict(SERVER, **ENTRIES, result=RESULT, plain={"FIXTURES_REQUIRED": ["entries"]},
          server_user={"FIXTURES_REQUIRED": ["entries", "db"]}), []),
    ("the server's cleanup requiring that fixture too puts the result entry a level deeper",
     dict(SERVER, **ENTRIES, stop={"FIXTURES_CLEANUP": "db", "FIXTURES_REQUIRED": ["entries"]},
          result=RESULT, plain={"FIXTURES_REQUIRED": ["entries"]}), ["result"]),
    ("one plain entry left out of the fixture",
     dict(SERVER, **ENTRIES, result=RESULT, plain={"FIXTURES_REQUIRED": ["entries"]}, forgotten={}),
     ["result"]),
]

failures = 0
for case, tests, expected in CASES:
    got = misplaced(tests)
    if got != expected:
        print(f"FALHOU: {case}: {got}, esperado {expected}")
        failures += 1
if len(sys.argv) == 3:
    build_entries = entries(sys.argv[1], sys.argv[2])
    got = misplaced(build_entries)
    if got:
        print(f"FALHOU: entradas de resultado antes de outras entradas na ordem do CTest: {got}")
        failures += 1
    if not any(is_result(p) for p in build_entries.values()):
        print("FALHOU: nenhuma entrada de resultado de jornada entre as entradas do build")
        failures += 1
sys.exit(1 if failures else 0)
