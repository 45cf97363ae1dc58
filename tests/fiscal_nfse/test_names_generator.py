#!/usr/bin/env python3
"""The municipality name generator: on the committed data it writes the committed source byte for
byte; a repeated code is refused and nothing is written."""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GEN = os.path.join(ROOT, "fiscal", "nfse", "gen_municipality_names.py")
DATA = os.path.join(ROOT, "fiscal", "nfse", "data", "municipios.csv")
COMMITTED = os.path.join(ROOT, "fiscal", "nfse", "MunicipalityNames.gen.cpp")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "names.cpp")
        p = subprocess.run([sys.executable, GEN, "--data", DATA, "--out", out], capture_output=True, text=True)
        if p.returncode != 0:
            failures.append("the committed data was refused: " + p.stderr.strip())
        else:
            with open(out, "rb") as a, open(COMMITTED, "rb") as b:
                if a.read() != b.read():
                    failures.append("MunicipalityNames.gen.cpp differs: run fiscal/nfse/gen_municipality_names.py")
        with open(DATA, encoding="utf-8") as f:
            lines = f.read().rstrip("\n").split("\n")
        broken = os.path.join(tmp, "broken.csv")
        with open(broken, "w", encoding="utf-8") as f:
            f.write("\n".join(lines + [lines[1]]) + "\n")
        out2 = os.path.join(tmp, "broken.cpp")
        p = subprocess.run([sys.executable, GEN, "--data", broken, "--out", out2], capture_output=True, text=True)
        if p.returncode != 1 or os.path.exists(out2):
            failures.append("a repeated code was not refused")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
