#!/usr/bin/env python3
"""The check that no unit reads another form's datasets, on small trees: the forms' headers and the
line dialog over the sources the screen hands it pass; a dataset read outside its form fails; a
control of the line dialog, or of a screen elsewhere, bound to the sale screen's data source fails
and is named (the dialog's grid and complement on the screen's lines and complements among them),
while the form's own bindings (its controls reached through it too) and a commented one pass."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "datasetcheck")

ITEM_CPP = ('#include "sales/CadVendaItemU.h"\n'
            "void TCadVendaItemF::Show()\n{\n"
            "    gridLinhas->SetDataSource(documentLines_);\n"
            "    memoComplemento->SetDataSource(complement_);\n")

# The forms the check knows, each with a dataset, and the line dialog over the sources handed it.
TREE = {
    "pos/cadVendaMercadoU.h": "class TcadVendaMercadoF : public TForm {\npublic:\n    TTable* tbVenda;\n};\n",
    "sales/CadOrcamentoU.h": "class TCadOrcamentoF : public TForm {\npublic:\n    TTable* tbClientes;\n};\n",
    "sales/CadVendaU.h": "class TcadVendaF : public TForm {\npublic:\n    TTable* tbClientes;\n"
                         "    TDataSource* dsClientes;\n    TDataSource* dsVendaItem;\n"
                         "    TDataSource* dsVendaitemCompl;\n};\nextern TcadVendaF* cadVendaF;\n",
    "sales/CadVendaItemU.h": '#include "sales/CadVendaU.h"\nclass TCadVendaItemF : public TForm {\n'
                             "    TcadVendaF* sale_ = nullptr;\n    TDataSource* documentLines_ = nullptr;\n"
                             "    TDataSource* complement_ = nullptr;\n};\n",
    "sales/CadVendaItemU.cpp": ITEM_CPP + "}\n",
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**TREE, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return p.returncode, p.stdout


CASES = [
    ("the forms and the line dialog over the sources handed it pass", {}, True,
     "0 control(s) bound to another form's data source"),
    ("a dataset read outside its form fails",
     {"consoles/Acoes.cpp": '#include "sales/CadVendaU.h"\nvoid A()\n{\n    cadVendaF->tbClientes->Open();\n}\n'},
     False, "consoles/Acoes.cpp:4: TcadVendaF::tbClientes (a form's dataset read"),
    ("the line dialog's control on the sale screen's header fails",
     {"sales/CadVendaItemU.cpp": ITEM_CPP + "    edtTotal->SetDataSource(sale_->dsClientes);\n}\n"},
     False, "sales/CadVendaItemU.cpp:6: edtTotal on TcadVendaF::dsClientes"),
    ("a screen's lookup on the sale screen's source through its global fails",
     {"people/Lista.cpp": '#include "sales/CadVendaU.h"\nvoid L(TDBLookupComboBox* c)\n{\n'
                         "    c->SetListSource(cadVendaF->dsClientes);\n}\n"},
     False, "1 control(s) bound to another form's data source"),
    ("the form's own bindings and a commented one pass",
     {"sales/CadVendaUItens.cpp": '#include "sales/CadVendaU.h"\nvoid TcadVendaF::A()\n{\n'
                                  "    edtTotalLiquido->SetDataSource(dsClientes);\n"
                                  "    // edtTotal->SetDataSource(sale_->dsClientes);\n}\n",
      "sales/CadVendaUPorta.cpp": '#include "sales/CadVendaU.h"\nvoid B(TcadVendaF& f_)\n{\n'
                                  "    f_.edtTotalLiquido->SetDataSource(f_.dsClientes);\n}\n"},
     True, "0 control(s) bound to another form's data source"),
    ("the line dialog's grid and complement on the sale screen's own sources fail",
     {"sales/CadVendaItemU.cpp": '#include "sales/CadVendaItemU.h"\nvoid TCadVendaItemF::Show()\n{\n'
                                 "    gridLinhas->SetDataSource(sale_->dsVendaItem);\n"
                                 "    memoComplemento->SetDataSource(sale_->dsVendaitemCompl);\n}\n"},
     False, "sales/CadVendaItemU.cpp:5: memoComplemento on TcadVendaF::dsVendaitemCompl"),
]

failures = 0
for title, files, expect_ok, expect_text in CASES:
    code, out = run(files)
    if (code == 0) != expect_ok or expect_text not in out:
        failures += 1
        print(f"FALHOU: {title}\n  saída: {out!r}")
print(f"{len(CASES) - failures} de {len(CASES)} casos")
sys.exit(1 if failures else 0)
