#!/usr/bin/env python3
"""scripts/format on small files: --check passes on a file in the repository's style and fails,
naming it, on the same file with one line indented wrongly; formatting that file gives back the
well-formatted one."""

import os
import subprocess
import sys
import tempfile

FORMAT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "format")

GOOD = """#include "platform/rtl/Text.h"

#include <QString>

namespace {

// Twice the value, none below zero.
int Twice(int value)
{
    if (value < 0) return 0;
    return value * 2;
}

} // namespace

class TCounter {
public:
    void Add(int n) { total_ += Twice(n); }
    int Total() const { return total_; }

private:
    int total_ = 0;
};
"""
BAD = GOOD.replace("\n    return value * 2;\n", "\n      return value * 2;\n")
assert BAD != GOOD

failures = 0


def run(*args):
    p = subprocess.run([sys.executable, FORMAT, *args], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


def expect(title, ok, detail=""):
    global failures
    if not ok:
        failures += 1
        print(f"FALHOU: {title}\n  {detail}")


with tempfile.TemporaryDirectory() as d:
    good, bad = os.path.join(d, "Good.cpp"), os.path.join(d, "Bad.cpp")
    for path, text in ((good, GOOD), (bad, BAD)):
        with open(path, "w") as f:
            f.write(text)

    code, out = run("--check", good)
    expect("a well-formatted file passes", code == 0, out)

    code, out = run("--check", good, bad)
    expect("one wrong indentation fails, naming only that file",
           code != 0 and bad in out and good not in out, out)

    code, out = run(bad)
    with open(bad) as f:
        fixed = f.read()
    expect("formatting the file gives the well-formatted text", code == 0 and fixed == GOOD, out + fixed)

    code, out = run("--check", os.path.join(d, "Missing.cpp"))
    expect("a file that does not exist is an error", code != 0 and "Missing.cpp" in out, out)

sys.exit(1 if failures else 0)
