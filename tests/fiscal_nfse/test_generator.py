#!/usr/bin/env python3
"""The municipality table generator: on the committed data it writes the committed source byte for
byte; on a broken copy of the data it names the invariant and writes nothing."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True
from generator_check import committed_failures, refusal_failures  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GEN = os.path.join(ROOT, "fiscal", "nfse", "gen_municipality_tables.py")
DATA = os.path.join(ROOT, "fiscal", "nfse", "data", "municipios.csv")
COMMITTED = os.path.join(ROOT, "fiscal", "nfse", "MunicipalityCodeTables.gen.cpp")


def main():
    failures = []
    with open(DATA, encoding="utf-8") as f:
        lines = f.read().split("\n")

    with tempfile.TemporaryDirectory() as tmp:
        failures += committed_failures(GEN, DATA, COMMITTED, tmp)

        def changed(ibge, tom=None, drop=False):
            result = []
            for line in lines:
                cols = line.split(";")
                if cols[0] == str(ibge):
                    if drop:
                        continue
                    cols[4] = tom
                    line = ";".join(cols)
                result.append(line)
            return "\n".join(result)

        first_pi = next(l.split(";")[0] for l in lines if ";PI;" in l)
        broken = [
            ("BA 2903276 with 1112", changed(2903276, "1112"), "código TOM repetido"),
            ("one PI row removed", changed(first_pi, drop=True), "grupo PI"),
            ("4314548 kept", changed(4314548, "1161"), "4314548 não deveria ter linha"),
            ("a TOM code 9998", changed(2903276, "9998"), "código TOM fora de 0001 a 9997"),
            ("5218052 with 9557", changed(5218052, "9557"), "código TOM repetido"),
        ]
        failures += refusal_failures(GEN, tmp, broken)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
