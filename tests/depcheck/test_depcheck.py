#!/usr/bin/env python3
"""The include-graph check on small trees: a sound tree passes; a wrong include, a platform folder
reaching up, two folders using each other and an outside library called from a business folder
each fail with the file and line."""

import os
import subprocess
import sys
import tempfile

DEPCHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "depcheck")


def run(files, targets):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as f:
                f.write(text)
        manifest = os.path.join(root, "build", "mirav-deps.txt")
        os.makedirs(os.path.dirname(manifest))
        with open(manifest, "w") as f:
            for name, (folder, sources, links) in targets.items():
                f.write(f"target {name}\ndir {os.path.join(root, folder)}\n"
                        f"sources {'|'.join(sources)}\nlinks {'|'.join(links)}\n")
        p = subprocess.run([sys.executable, DEPCHECK, "--root", root, "--manifest", manifest],
                           capture_output=True, text=True)
        return p.returncode, p.stdout


BASE_FILES = {
    "platform/rtl/Text.h": "#pragma once\n",
    "platform/rtl/Text.cpp": '#include "platform/rtl/Text.h"\n',
    "core/Core.h": '#pragma once\n#include "platform/rtl/Text.h"\n',
    "core/Core.cpp": '#include "core/Core.h"\n#include <QString>\n',
    "sales/Sale.cpp": '#include "core/Core.h"\n',
}
BASE_TARGETS = {
    "platform_rtl": ("platform/rtl", ["Text.cpp", "Text.h"], ["Qt6::Core"]),
    "core": ("core", ["Core.cpp", "Core.h"], ["platform_rtl"]),
    "sales": ("sales", ["Sale.cpp"], ["core"]),
}

failures = 0


def check(title, files, targets, expect_ok, expect_text=None):
    global failures
    code, out = run(files, targets)
    ok = (code == 0) == expect_ok and (expect_text is None or expect_text in out)
    if not ok:
        failures += 1
        print(f"FALHOU: {title}\n  saída: {out!r}")


check("a sound tree passes", BASE_FILES, BASE_TARGETS, True)

files = dict(BASE_FILES, **{"platform/rtl/Text.cpp": '#include "platform/rtl/Text.h"\n\n#include "sales/Sale.h"\n',
                            "sales/Sale.h": "#pragma once\n"})
targets = dict(BASE_TARGETS, sales=("sales", ["Sale.cpp", "Sale.h"], ["core"]))
check("an include of a folder not depended on names file and line", files, targets, False,
      "platform/rtl/Text.cpp:3: includes sales/Sale.h of sales")

targets = dict(BASE_TARGETS, platform_rtl=("platform/rtl", ["Text.cpp", "Text.h"], ["core"]))
check("a platform folder linking a business folder", BASE_FILES, targets, False, "a layer above it")

files = dict(BASE_FILES, **{"core/Core.cpp": '#include "core/Core.h"\n#include "sales/Sale.h"\n',
                            "sales/Sale.h": "#pragma once\n"})
targets = dict(BASE_TARGETS, core=("core", ["Core.cpp", "Core.h"], ["platform_rtl", "sales"]),
               sales=("sales", ["Sale.cpp", "Sale.h"], ["core"]))
check("two folders depending on each other", files, targets, False, "core and sales depend on each other")

files = dict(BASE_FILES, **{"sales/Sale.cpp": '#include "core/Core.h"\n#include <curl/curl.h>\n'})
check("an outside library called from a business folder", files, BASE_TARGETS, False,
      "sales/Sale.cpp:2: libcurl")

# The consoles stand above sales/: they may stand on it, but sales/ may not use them back.
files = dict(BASE_FILES, **{"consoles/browser/Browser.cpp": '#include "sales/Sale.h"\n', "sales/Sale.h": "#pragma once\n"})
targets = dict(BASE_TARGETS, sales=("sales", ["Sale.cpp", "Sale.h"], ["core"]),
               consoles_browser=("consoles/browser", ["Browser.cpp"], ["sales"]))
check("the sales browser standing on sales", files, targets, True)
files = dict(files, **{"sales/Sale.cpp": '#include "core/Core.h"\n#include "consoles/browser/Browser.h"\n',
                       "consoles/browser/Browser.h": "#pragma once\n"})
targets = dict(targets, sales=("sales", ["Sale.cpp", "Sale.h"], ["core", "consoles_browser"]),
               consoles_browser=("consoles/browser", ["Browser.cpp", "Browser.h"], ["sales"]))
check("sales and the sales browser using each other", files, targets, False,
      "consoles and sales depend on each other")

# The order of the business folders: the fiscal engine below sales, sales below the issuing screens
# and the checkout. Standing on a lower folder passes; reaching up fails even where the link is
# declared, and the order is followed through (the engine stands below what stands on sales).
ORDER_FILES = dict(BASE_FILES, **{"sales/Sale.h": "#pragma once\n",
                                  "fiscal/nfe/Nfe.h": "#pragma once\n",
                                  "fiscal/nfe/Nfe.cpp": '#include "fiscal/nfe/Nfe.h"\n',
                                  "fiscal/issuing/Issue.cpp": '#include "sales/Sale.h"\n#include "fiscal/nfe/Nfe.h"\n',
                                  "pos/Pos.h": "#pragma once\n",
                                  "pos/Pos.cpp": '#include "sales/Sale.h"\n'})
ORDER_TARGETS = dict(BASE_TARGETS, sales=("sales", ["Sale.cpp", "Sale.h"], ["core", "fiscal_nfe"]),
                     fiscal_nfe=("fiscal/nfe", ["Nfe.cpp", "Nfe.h"], ["platform_rtl"]),
                     fiscal_issuing=("fiscal/issuing", ["Issue.cpp"], ["sales", "fiscal_nfe"]),
                     pos=("pos", ["Pos.cpp", "Pos.h"], ["sales"]))
check("sales on the fiscal engine and the issuing screens on sales", ORDER_FILES, ORDER_TARGETS, True)

files = dict(ORDER_FILES, **{"fiscal/nfe/Nfe.cpp": '#include "fiscal/nfe/Nfe.h"\n#include "sales/Sale.h"\n'})
check("the fiscal engine including a sale header it does not link", files, ORDER_TARGETS, False,
      "fiscal/nfe/Nfe.cpp:2: includes sales/Sale.h of sales")
for title, upper, header in (("sales", "sales", "sales/Sale.h"), ("the checkout, through sales", "pos", "pos/Pos.h")):
    files = dict(ORDER_FILES, **{"fiscal/nfe/Nfe.cpp": f'#include "fiscal/nfe/Nfe.h"\n#include "{header}"\n'})
    targets = dict(ORDER_TARGETS, sales=("sales", ["Sale.cpp", "Sale.h"], ["core"]),
                   fiscal_nfe=("fiscal/nfe", ["Nfe.cpp", "Nfe.h"], ["platform_rtl", upper]))
    check(f"the fiscal engine linking {title}", files, targets, False,
          f"fiscal/nfe: depends on {upper}, which stands on a floor above it among the business folders")

# Every pair of folders is ranked: a folder may not use one of its own floor nor one above it, even
# where the link is declared, and a folder of no floor fails. Each case adds one library and one
# include to the sound tree.
FLOOR_FILES = dict(BASE_FILES, **{"sales/Sale.h": "#pragma once\n"})
for title, folder, target, links, header, expect in (
        ("a folder of a lower floor including one above", "money", "money", ["core", "sales"], "sales/Sale.h",
         "money: depends on sales, which stands on a floor above it"),
        ("a folder including one of its own floor", "banking", "banking", ["core"], "core/Core.h",
         "banking: depends on core, which stands on its own floor"),
        ("a sub-folder counts as its top folder", "consoles/reports", "consoles_reports", ["sales"], "sales/Sale.h",
         None),
        ("a money sub-folder including the sale", "money/rows", "money_rows", ["sales"], "sales/Sale.h",
         "money: depends on sales, which stands on a floor above it"),
        ("a folder of no floor", "hotel", "hotel", ["sales"], "sales/Sale.h",
         "hotel: stands on no floor of the business folders")):
    files = dict(FLOOR_FILES, **{f"{folder}/Unit.cpp": f'#include "{header}"\n'})
    targets = dict(BASE_TARGETS, **{target: (folder, ["Unit.cpp"], links)},
                   sales=("sales", ["Sale.cpp", "Sale.h"], ["core"]))
    check(title, files, targets, expect is None, expect)

sys.exit(1 if failures else 0)
