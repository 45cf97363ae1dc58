#!/usr/bin/env python3
"""The service list generator: on the committed data it writes the committed source byte for byte;
on a broken copy of the data it names the check and writes nothing."""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GEN = os.path.join(ROOT, "fiscal", "nfse", "gen_service_list.py")
DATA = os.path.join(ROOT, "fiscal", "nfse", "data", "lc116.csv")
COMMITTED = os.path.join(ROOT, "fiscal", "nfse", "model", "ServiceList.gen.cpp")


def generate(data, out):
    return subprocess.run([sys.executable, GEN, "--data", data, "--out", out], capture_output=True, text=True)


def main():
    failures = []
    with open(DATA, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")

    def changed(subitem, new=None, add=()):
        result = []
        for line in lines:
            if line.split(";")[1] == subitem and new is not None:
                line = new
            result.append(line)
        return "\n".join(result + list(add)) + "\n"

    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "list.cpp")
        p = generate(DATA, out)
        if p.returncode != 0:
            failures.append(f"the committed data was refused: {p.stderr.strip()}")
        else:
            with open(out, "rb") as a, open(COMMITTED, "rb") as b:
                if a.read() != b.read():
                    failures.append("the generated list differs from the committed ServiceList.gen.cpp: "
                                    "run fiscal/nfse/gen_service_list.py")

        # Accents go, and a transcription that lacks the items added later is refused.
        p = generate_text(tmp, changed("", add=["1;1.01;Análise e programação.;;0"]))
        if p.returncode == 0 or "item 2 sem subitens" not in p.stderr:
            failures.append(f"a partial transcription: {p.stderr.strip()!r}")

        broken = [
            ("a repeated subitem", changed("", add=["7;7.14;;;1"]), "subitem repetido: 7.14"),
            ("an unmarked vetoed item", changed("7.15", "7;7.15;;;0"), "item vetado sem marca: 7.15"),
            ("item 41.01", changed("", add=["41;41.01;Outro servico.;;0"]), "item fora de 1 a 40: 41.01"),
            ("a subitem of another form", changed("", add=["1;1.1;Algo.;;0"]), "subitem fora da forma"),
            ("a vetoed item left out", changed("13.01", ""), "item vetado ausente: 13.01"),
            ("another item marked vetoed", changed("", add=["2;2.01;Pesquisa.;;1"]), "fora dos cinco vetados"),
        ]
        for name, text, check in broken:
            target = os.path.join(tmp, "broken.cpp")
            p = generate_text(tmp, text, target)
            if p.returncode == 0:
                failures.append(f"{name}: accepted")
            elif check not in p.stderr:
                failures.append(f"{name}: refused naming {p.stderr.strip()!r}, expected {check!r}")
            if os.path.exists(target):
                failures.append(f"{name}: an output was written")
            if [n for n in os.listdir(tmp) if n.startswith(".gen-")]:
                failures.append(f"{name}: a temporary file was left")

        # A whole transcription is taken, its texts without accents.
        whole = ["item;subitem;descricao;incluido_por;vetado"]
        for g in range(1, 41):
            whole.append(f"{g};{g}.50;Serviço de número {g}.;;0")
        whole += ["3;3.01;;;1", "7;7.14;;;1", "7;7.15;;;1", "13;13.01;;;1", "17;17.07;;;1"]
        whole += [f"{s.split('.')[0]};{s};Incluído.;LC 157/2016;0" for s in ["1.09", "6.06", "14.14", "17.25", "25.05"]]
        target = os.path.join(tmp, "whole.cpp")
        p = generate_text(tmp, "\n".join(whole) + "\n", target)
        if p.returncode != 0:
            failures.append(f"a whole list was refused: {p.stderr.strip()}")
        else:
            with open(target, encoding="utf-8") as f:
                cpp = f.read()
            for expected in ['{150, "Servico de numero 1."}', '{301, "(VETADO)"}', '{2505, "Incluido."}',
                             '{4050, "Servico de numero 40."}']:
                if expected not in cpp:
                    failures.append(f"a whole list: {expected} not written")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


def generate_text(tmp, text, target=None):
    data = os.path.join(tmp, "data.csv")
    with open(data, "w", encoding="utf-8") as f:
        f.write(text)
    return generate(data, target or os.path.join(tmp, "unused.cpp"))


if __name__ == "__main__":
    sys.exit(main())
