#!/usr/bin/env python3
"""The service list generator: on the committed data it writes the committed source byte for byte;
on a broken copy of the data it names the check and writes nothing; a whole list is taken with its
texts without accents."""

import os
import sys
import tempfile

sys.dont_write_bytecode = True
from generator_check import committed_failures, generate, refusal_failures  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
GEN = os.path.join(ROOT, "fiscal", "nfse", "gen_service_list.py")
DATA = os.path.join(ROOT, "fiscal", "nfse", "data", "lc116.csv")
COMMITTED = os.path.join(ROOT, "fiscal", "nfse", "model", "ServiceList.gen.cpp")
HEADER = "item;subitem;descricao;incluido_por;vetado"
VETOED = ["3;3.01;;;1", "7;7.14;;;1", "7;7.15;;;1", "13;13.01;;;1", "17;17.07;;;1"]


def main():
    failures = []
    with open(DATA, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")

    def changed(subitem=None, new=None, add=()):
        result = [new if subitem and line.split(";")[1] == subitem else line for line in lines]
        return "\n".join(result + list(add)) + "\n"

    # A whole transcription: every item, the five vetoed and the five added later.
    whole = [HEADER] + [f"{g};{g}.50;Serviço de número {g}.;;0" for g in range(1, 41)] + VETOED
    whole += [f"{s.split('.')[0]};{s};Incluído.;LC 157/2016;0" for s in ["1.09", "6.06", "14.14", "17.25", "25.05"]]

    with tempfile.TemporaryDirectory() as tmp:
        failures += committed_failures(GEN, DATA, COMMITTED, tmp)
        failures += refusal_failures(GEN, tmp, [
            ("a repeated subitem", changed(add=["7;7.14;;;1"]), "subitem repetido: 7.14"),
            ("an unmarked vetoed item", changed("7.15", "7;7.15;;;0"), "item vetado sem marca: 7.15"),
            ("item 41.01", changed(add=["41;41.01;Outro servico.;;0"]), "item fora de 1 a 40: 41.01"),
            ("a subitem of another form", changed(add=["1;1.1;Algo.;;0"]), "subitem fora da forma"),
            ("a vetoed item left out", changed("13.01", ""), "item vetado ausente: 13.01"),
            ("another item marked vetoed", changed("2.01", "2;2.01;Pesquisa.;;1"), "fora dos cinco vetados"),
            ("a transcription with gaps", changed("2.01", ""), "item 2 sem subitens"),
            ("an added item left out", "\n".join(w for w in whole if ";25.05;" not in w) + "\n",
             "item incluído ausente: 25.05"),
            ("a text without its full stop", "\n".join(whole).replace("número 7.", "número 7") + "\n",
             "descrição sem ponto final: 7.50"),
        ])

        data = os.path.join(tmp, "whole.csv")
        with open(data, "w", encoding="utf-8") as f:
            f.write("\n".join(whole) + "\n")
        target = os.path.join(tmp, "whole.cpp")
        p = generate(GEN, data, target)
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


if __name__ == "__main__":
    sys.exit(main())
