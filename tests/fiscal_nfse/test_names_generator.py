#!/usr/bin/env python3
"""The municipality name generator: on the committed data it writes the committed source byte for
byte; on a broken copy of the data it names the invariant and writes nothing."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True
from generator_check import committed_failures, refusal_failures  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GEN = os.path.join(ROOT, "fiscal", "nfse", "gen_municipality_names.py")
DATA = os.path.join(ROOT, "fiscal", "nfse", "data", "municipios.csv")
COMMITTED = os.path.join(ROOT, "fiscal", "nfse", "MunicipalityNames.gen.cpp")


def main():
    failures = []
    with open(DATA, encoding="utf-8") as f:
        lines = f.read().split("\n")

    def changed(ibge, column=None, value=None, drop=False):
        result = []
        for line in lines:
            cols = line.split(";")
            if cols[0] == str(ibge):
                if drop:
                    continue
                cols[column] = value
                line = ";".join(cols)
            result.append(line)
        return "\n".join(result)

    first_pi = next(l.split(";")[0] for l in lines if ";PI;" in l)
    broken = [
        # Jaru (RO) as "Jaru-Mirim": a 29th hyphen.
        ("a 29th hyphen", changed(1100114, 1, "Jaru-Mirim"), "exatamente 28 nomes com hífen"),
        ("a PI row removed", changed(first_pi, drop=True), "entradas IBGE: 5565"),
        # 4220000 no longer reads as the row left out (its TOM code changed): it is kept.
        ("4220000 kept", changed(4220000, 4, "1193"), "4220000 não deveria ter entrada"),
        ("an accent left", changed(1100114, 1, "Jarú ñ"), "só ASCII nas entradas IBGE: 1100114"),
        ("1100130 with a blank", changed(1100130, 1, "Machadinho D Oeste"), "linha exata 1100130"),
        ("a code of six digits", changed(1100114, 0, "110011"), "sete dígitos"),
    ]
    with tempfile.TemporaryDirectory() as tmp:
        failures += committed_failures(GEN, DATA, COMMITTED, tmp)
        failures += refusal_failures(GEN, tmp, broken)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
