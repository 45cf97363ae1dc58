"""What every table generator test checks: the committed data gives the committed source byte for
byte, and a broken copy of the data is refused naming its check, with nothing written."""

import os
import subprocess
import sys


def generate(gen, data, out):
    return subprocess.run([sys.executable, gen, "--data", data, "--out", out], capture_output=True, text=True)


def committed_failures(gen, data, committed, tmp):
    out = os.path.join(tmp, "committed.cpp")
    p = generate(gen, data, out)
    if p.returncode != 0:
        return [f"the committed data was refused: {p.stderr.strip()}"]
    with open(out, "rb") as a, open(committed, "rb") as b:
        if a.read() != b.read():
            return [f"the generated source differs from the committed {os.path.basename(committed)}: "
                    f"run {os.path.relpath(gen)}"]
    return []


def refusal_failures(gen, tmp, cases):
    """cases: (name, text of the broken data, the check the refusal must name)."""
    failures = []
    for name, text, check in cases:
        data = os.path.join(tmp, "broken.csv")
        with open(data, "w", encoding="utf-8") as f:
            f.write(text)
        target = os.path.join(tmp, "broken.cpp")
        p = generate(gen, data, target)
        if p.returncode == 0:
            failures.append(f"{name}: accepted")
        elif check not in p.stderr:
            failures.append(f"{name}: refused naming {p.stderr.strip()!r}, expected {check!r}")
        if os.path.exists(target):
            failures.append(f"{name}: an output was written")
            os.remove(target)
        if [n for n in os.listdir(tmp) if n.startswith(".gen-")]:
            failures.append(f"{name}: a temporary file was left")
    return failures
