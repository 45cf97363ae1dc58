#!/usr/bin/env python3
"""The include-loop check on small trees: a tree without loops passes; two screens including each
other, and a loop that runs through another folder, fail and are named; one form split over files
of one name, the other files defining members of its class, passes, while two screens of one
prefix, a part of free functions over the form, or members defined in a file named otherwise fail;
a second header passes only when the first unit's source defines its functions; tests are not
looked at."""

import os
import subprocess
import sys
import tempfile

LOOPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "includeloops")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, LOOPS, "--root", root], capture_output=True, text=True)
        return p.returncode, p.stdout


def inc(*headers):
    return "".join(f'#include "{h}"\n' for h in headers)


CAIXA_H = "class TcadCaixaBancoF;\nclass TcadCaixaF : public TForm {\npublic:\n    void Filtrar(int dia);\n};\n"

CASES = [
    ("a chain of includes passes",
     {"core/A.h": "", "core/B.h": inc("core/A.h"), "core/B.cpp": inc("core/B.h"),
      "sales/C.cpp": inc("core/B.h", "core/A.h")},
     True, "include loops: 0"),
    ("two screens that include each other fail",
     {"people/cadVeiculosU.h": "", "people/cadVeiculosU.cpp": inc("people/cadVeiculosU.h", "people/pesqVeiculosU.h"),
      "people/pesqVeiculosU.h": "", "people/pesqVeiculosU.cpp": inc("people/pesqVeiculosU.h", "people/cadVeiculosU.h")},
     False, "people/pesqVeiculosU"),
    ("a registry that includes what includes it fails across folders",
     {"sales/Screens.h": "", "sales/Screens.cpp": inc("sales/Screens.h", "pos/Form.h"),
      "pos/Form.h": "", "pos/Form.cpp": inc("pos/Form.h", "sales/Screens.h")},
     False, "loop of 2 units"),
    ("a relative include is followed",
     {"core/A.h": inc("B.h"), "core/B.h": inc("A.h")},
     False, "core/A"),
    ("one form split over files of one name passes",
     {"finance/cadCaixaU.h": CAIXA_H, "finance/cadCaixaU.cpp": inc("finance/cadCaixaU.h", "finance/cadCaixaUFiltro.h"),
      "finance/cadCaixaUFiltro.h": "void Filtro();\n",
      "finance/cadCaixaUFiltro.cpp": inc("finance/cadCaixaUFiltro.h", "finance/cadCaixaU.h")
      + "void TcadCaixaF::Filtrar(int dia)\n{\n}\n"},
     True, "forms split over files: 1"),
    ("two screens of one prefix, each its own class, fail",
     {"finance/cadCaixaU.h": CAIXA_H, "finance/cadCaixaU.cpp": inc("finance/cadCaixaU.h", "finance/cadCaixaBancoU.h"),
      "finance/cadCaixaBancoU.h": "class TcadCaixaBancoF : public TForm {\n};\n",
      "finance/cadCaixaBancoU.cpp": inc("finance/cadCaixaBancoU.h", "finance/cadCaixaU.h")
      + "void TcadCaixaBancoF::Abrir()\n{\n}\n"},
     False, "finance/cadCaixaBancoU"),
    ("a part of one name with free functions over the form fails",
     {"finance/cadCaixaU.h": CAIXA_H, "finance/cadCaixaU.cpp": inc("finance/cadCaixaU.h", "finance/cadCaixaAcoesU.h"),
      "finance/cadCaixaAcoesU.h": "namespace cadCaixaAcoesU {\nvoid Run(TcadCaixaF& f);\n}\n",
      "finance/cadCaixaAcoesU.cpp": inc("finance/cadCaixaAcoesU.h", "finance/cadCaixaU.h")
      + "void Run(TcadCaixaF& f)\n{\n    f.Filtrar(1);\n}\n    TcadCaixaF::Filtrar(2);\n"},
     False, "finance/cadCaixaAcoesU"),
    ("members of the class defined in a unit named otherwise fail",
     {"finance/cadCaixaU.h": CAIXA_H, "finance/cadCaixaU.cpp": inc("finance/cadCaixaU.h", "finance/Saldos.h"),
      "finance/Saldos.h": "", "finance/Saldos.cpp": inc("finance/Saldos.h", "finance/cadCaixaU.h")
      + "void TcadCaixaF::Filtrar(int dia)\n{\n}\n"},
     False, "finance/Saldos"),
    ("a second header of functions the first unit's source defines passes",
     {"money/Rows.h": "int Add(int v);\n", "money/Rows.cpp": inc("money/Rows.h", "money/RowsWhere.h")
      + "int Add(int v)\n{\n    return ChangeWhere(v);\n}\nint ChangeWhere(int v)\n{\n    return v;\n}\n",
      "money/RowsWhere.h": inc("money/Rows.h") + "int ChangeWhere(int v);\n"},
     True, "forms split over files: 1"),
    ("a second header of functions defined elsewhere fails",
     {"money/Rows.h": "int Add(int v);\n", "money/Rows.cpp": inc("money/Rows.h", "money/RowsWhere.h")
      + "int Add(int v)\n{\n    return ChangeWhere(v);\n}\n",
      "money/RowsWhere.h": inc("money/Rows.h") + "int ChangeWhere(int v);\n"},
     False, "money/RowsWhere"),
    ("a second header of a class of its own fails",
     {"catalog/relPromocaoU.h": "class TrelPromocaoBase {\n};\n",
      "catalog/relPromocaoU.cpp": inc("catalog/relPromocaoU.h", "catalog/relPromocaoMU.h")
      + "TrelPromocaoMF::TrelPromocaoMF(TDatabase& db)\n{\n}\n",
      "catalog/relPromocaoMU.h": inc("catalog/relPromocaoU.h")
      + "class TrelPromocaoMF : public TrelPromocaoBase {\npublic:\n    explicit TrelPromocaoMF(TDatabase& db);\n};\n"},
     False, "catalog/relPromocaoMU"),
    ("tests are not looked at",
     {"tests/a/X.h": inc("tests/a/Y.h"), "tests/a/Y.h": inc("tests/a/X.h")},
     True, "include loops: 0"),
]

failures = 0
for title, files, expect_ok, expect_text in CASES:
    code, out = run(files)
    if (code == 0) != expect_ok or expect_text not in out:
        failures += 1
        print(f"FALHOU: {title}\n  saída: {out!r}")
print(f"{len(CASES) - failures} de {len(CASES)} casos")
sys.exit(1 if failures else 0)
