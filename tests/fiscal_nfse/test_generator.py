#!/usr/bin/env python3
"""The municipality table generator: on the committed data it writes the committed source byte for
byte; on a broken copy of the data it names the invariant and writes nothing."""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GEN = os.path.join(ROOT, "fiscal", "nfse", "gen_municipality_tables.py")
DATA = os.path.join(ROOT, "fiscal", "nfse", "data", "municipios.csv")
COMMITTED = os.path.join(ROOT, "fiscal", "nfse", "MunicipalityCodeTables.gen.cpp")


def generate(data, out):
    return subprocess.run([sys.executable, GEN, "--data", data, "--out", out], capture_output=True, text=True)


def main():
    failures = []
    with open(DATA, encoding="utf-8") as f:
        lines = f.read().split("\n")

    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "tables.cpp")
        p = generate(DATA, out)
        if p.returncode != 0:
            failures.append(f"the committed data was refused: {p.stderr.strip()}")
        else:
            with open(out, "rb") as a, open(COMMITTED, "rb") as b:
                if a.read() != b.read():
                    failures.append("the generated tables differ from the committed "
                                    "MunicipalityCodeTables.gen.cpp: run fiscal/nfse/gen_municipality_tables.py")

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
        for name, text, invariant in broken:
            data = os.path.join(tmp, "broken.csv")
            with open(data, "w", encoding="utf-8") as f:
                f.write(text)
            target = os.path.join(tmp, "broken.cpp")
            p = generate(data, target)
            if p.returncode == 0:
                failures.append(f"{name}: accepted")
            elif invariant not in p.stderr:
                failures.append(f"{name}: refused naming {p.stderr.strip()!r}, expected {invariant!r}")
            if os.path.exists(target):
                failures.append(f"{name}: an output was written")
            if [n for n in os.listdir(tmp) if n.startswith(".gen-")]:
                failures.append(f"{name}: a temporary file was left")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
