#!/usr/bin/env python3
"""Builds MunicipalityCodeTables.gen.cpp from the public municipality table (data/municipios.csv).

Usage: gen_municipality_tables.py [--data FILE] [--out FILE]

Every invariant the conversions rely on is checked before anything is written: when one fails,
its name is printed on standard error, no file is written and the exit status is 1. The output
holds no date and no path, so the same data always gives the same bytes.
"""

import argparse
import csv
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Municipalities installed after the edition the conversions were fixed on, with their TOM codes:
# left out, so the counts below hold. A row that no longer reads so is kept, and refused below.
# Adding one means changing this list and the counts together.
LEFT_OUT = {1504752: "1190", 2206720: "1180", 4212650: "1194", 4220000: "1192", 4314548: "1160",
            5101837: "1182"}

# Forward groups: state, IBGE state code, first and last row, rows, lowest and highest TOM code.
GROUPS = [
    ("RO", 11, 1100015, 1101807, 52, "0001", "0981"),
    ("AC", 12, 1200013, 1200807, 22, "0105", "0661"),
    ("AM", 13, 1300029, 1304401, 62, "0201", "9851"),
    ("RR", 14, 1400027, 1400704, 15, "0026", "0315"),
    ("PA", 15, 1500107, 1508407, 143, "0040", "0641"),
    ("AP", 16, 1600055, 1600808, 16, "0070", "0673"),
    ("TO", 17, 1700251, 1722107, 139, "0072", "9733"),
    ("MA", 21, 2100055, 2114007, 217, "0104", "1287"),
    ("PI", 22, 2200053, 2211704, 223, "0266", "9767"),
    ("CE", 23, 2300101, 2314102, 184, "0983", "9917"),
    ("RN", 24, 2400109, 2415008, 167, "0412", "3003"),
    ("PB", 25, 2500106, 2517407, 223, "0440", "2243"),
    ("PE", 26, 2600054, 2616506, 185, "0544", "3001"),
    ("AL", 27, 2700102, 2709400, 102, "0560", "2891"),
    ("SE", 28, 2800100, 2807600, 75, "2647", "3251"),
    # The public table and both TOM sources give Barrocas (2903276) 1110 as the state's lowest.
    ("BA", 29, 2900108, 2933604, 417, "1110", "9859"),
    ("MG", 31, 3100104, 3172202, 853, "0564", "5731"),
    ("ES", 32, 3200102, 3205309, 78, "0758", "6011"),
    ("RJ", 33, 3300100, 3306305, 92, "0770", "6009"),
    ("SP", 35, 3500105, 3557303, 645, "0790", "7273"),
    ("PR", 41, 4100103, 4128807, 399, "0830", "9983"),
    ("SC", 42, 4200051, 4219853, 293, "0886", "9991"),
    ("RS", 43, 4300034, 4323804, 496, "0952", "9829"),
    ("MS", 50, 5000203, 5008404, 79, "0141", "9997"),
    ("MT", 51, 5100102, 5108956, 141, "0089", "9937"),
    ("GO", 52, 5200050, 5222302, 246, "0031", "9995"),
    ("DF", 53, 5300108, 5300108, 1, "9701", "9701"),
]
FORWARD_ROWS = 5565
SLOTS = 9998
FILLED_SLOTS = 5565
EMPTY_SLOTS = 4433

# Rows from IBGE code 3141504 up: state, rows, first and last IBGE code, lowest and highest key,
# the capital's (key, IBGE code) or None.
UPPER_FROM = 3141504
UPPER_ROWS = 2844
UPPER = [
    ("MG", 374, 3141504, 3172202, "0652", "5443", None),
    ("ES", 78, 3200102, 3205309, "0758", "6011", ("5705", 3205309)),
    ("RJ", 92, 3300100, 3306305, "0770", "6009", ("6001", 3304557)),
    ("SP", 645, 3500105, 3557303, "0790", "7273", ("7107", 3550308)),
    ("PR", 399, 4100103, 4128807, "0830", "9983", ("7535", 4106902)),
    ("SC", 293, 4200051, 4219853, "0886", "9991", ("8105", 4205407)),
    ("RS", 496, 4300034, 4323804, "0952", "9829", ("8801", 4314902)),
    ("MS", 79, 5000203, 5008404, "0141", "9997", ("9051", 5002704)),
    ("MT", 141, 5100102, 5108956, "0089", "9937", ("9067", 5103403)),
    ("GO", 246, 5200050, 5222302, "0031", "9995", ("9373", 5208707)),
    ("DF", 1, 5300108, 5300108, "9701", "9701", ("9701", 5300108)),
]
# Blocks of odd keys that belong to one state whole: state, first key, last key, how many.
KEY_BLOCKS = [("PR", 7401, 7999, 300), ("SC", 8001, 8397, 199), ("RJ", 5801, 5929, 65)]
EMPTY_KEYS = [1160, 6253, 7229, 7261, 7269, 7271]
CHECK_DIGIT_EXCEPTIONS = {2201919, 2201988, 2202251, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962}

# Every row the conversions name, as (IBGE code, TOM code).
NAMED_ROWS = [
    (1100015, "0033"), (1100106, "0001"), (1100023, "0007"), (5003157, "9997"), (5300108, "9701"),
    (2200954, "1188"), (2605459, "3001"), (5003900, "1178"), (5104526, "1184"), (5104542, "1186"),
    (5218052, "1060"), (5218102, "9557"), (2903276, "1110"), (2919553, "1112"),
    (2201919, "2287"), (2201988, "0284"), (2202251, "2247"), (2611533, "2637"), (3117836, "0590"),
    (3152131, "0692"), (4305871, "6055"), (5203939, "0063"), (5203962, "0061"),
    (3550308, "7107"), (3304557, "6001"), (4314902, "8801"), (5103403, "9067"), (4219853, "0950"),
    (5204557, "0031"), (5103379, "0089"), (5000252, "0141"), (3141504, "4829"), (3141405, "4827"),
    (3205309, "5705"), (4106902, "7535"), (4205407, "8105"), (5002704, "9051"), (5208707, "9373"),
]


class Refused(Exception):
    pass


def check(ok, invariant):
    if not ok:
        raise Refused(invariant)


def check_digit_holds(code):
    digits = str(code)
    total = 0
    for i, d in enumerate(digits[:6]):
        p = int(d) * (1 if i % 2 == 0 else 2)
        total += p // 10 + p % 10
    return (10 - total % 10) % 10 == int(digits[6])


def read_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        reader = csv.DictReader(f, delimiter=";")
        rows = []
        for line in reader:
            ibge = int(line["codigo_ibge"])
            if LEFT_OUT.get(ibge) == line["codigo_tom"]:
                continue
            rows.append((ibge, line["codigo_tom"], line["uf"], line["codigo_uf"]))
    return rows


def verify(rows):
    """Raises Refused naming the first invariant that fails."""
    for ibge in LEFT_OUT:
        check(all(r[0] != ibge for r in rows), f"{ibge} não deveria ter linha")
    ibges = [r[0] for r in rows]
    toms = [r[1] for r in rows]
    check(len(set(ibges)) == len(ibges), "código IBGE repetido")
    check(len(set(toms)) == len(toms), "código TOM repetido")
    for ibge, tom, uf, cuf in rows:
        check(len(tom) == 4 and tom.isdigit() and 1 <= int(tom) <= 9997,
              f"código TOM fora de 0001 a 9997: {tom} ({ibge})")
        check(len(str(ibge)) == 7 and str(ibge)[:2] == cuf, f"código IBGE e UF não conferem: {ibge} {cuf}")
    for uf, cuf, first, last, count, low, high in GROUPS:
        mine = sorted(r for r in rows if r[2] == uf)
        check(len(mine) == count, f"grupo {uf}: {len(mine)} linhas em vez de {count}")
        check(all(str(r[0])[:2] == str(cuf) for r in mine), f"grupo {uf}: código fora do estado {cuf}")
        check(mine[0][0] == first and mine[-1][0] == last,
              f"grupo {uf}: faixa {mine[0][0]} a {mine[-1][0]} em vez de {first} a {last}")
        mt = sorted(r[1] for r in mine)
        check(mt[0] == low and mt[-1] == high,
              f"grupo {uf}: TOM {mt[0]} a {mt[-1]} em vez de {low} a {high}")
    check(len(rows) == FORWARD_ROWS, f"número de linhas: {len(rows)} em vez de {FORWARD_ROWS}")
    check([r[:2] for r in rows if r[2] == "DF"] == [(5300108, "9701")], "grupo DF: só 5300108 -> 9701")
    ranges = sorted((g[2], g[3]) for g in GROUPS[:-1])
    check(all(a[1] < b[0] for a, b in zip(ranges, ranges[1:])), "faixas dos grupos se sobrepõem")

    slots = reverse_slots(rows)
    filled = sum(1 for s in slots if s)
    check(len(slots) == SLOTS and filled == FILLED_SLOTS and SLOTS - filled == EMPTY_SLOTS and slots[0] == 0,
          f"tabela inversa: {filled} posições preenchidas em vez de {FILLED_SLOTS}")

    upper = [r for r in rows if r[0] >= UPPER_FROM]
    check(len(upper) == UPPER_ROWS, f"linhas desde {UPPER_FROM}: {len(upper)} em vez de {UPPER_ROWS}")
    by_key = {int(r[1]): r for r in rows}
    for uf, count, first, last, low, high, capital in UPPER:
        mine = sorted(r for r in upper if r[2] == uf)
        keys = sorted(r[1] for r in mine)
        check(len(mine) == count and mine[0][0] == first and mine[-1][0] == last and keys[0] == low
              and keys[-1] == high, f"linhas desde {UPPER_FROM}, {uf}: contagem ou extremos")
        if capital:
            check(by_key.get(int(capital[0]), (0,))[0] == capital[1], f"capital de {uf}: {capital[0]}")
    for uf, a, b, count in KEY_BLOCKS:
        odd = range(a, b + 1, 2)
        check(len(odd) == count and all(k in by_key and by_key[k][2] == uf for k in odd),
              f"bloco de chaves ímpares de {uf}: {a} a {b}")
    for k in EMPTY_KEYS:
        check(k not in by_key, f"chave {k:04d} deveria estar vazia")
    failing = {r[0] for r in rows if not check_digit_holds(r[0])}
    check(failing == CHECK_DIGIT_EXCEPTIONS, "dígito verificador: exceções diferentes das nove conhecidas")
    pairs = {r[0]: r[1] for r in rows}
    for ibge, tom in NAMED_ROWS:
        check(pairs.get(ibge) == tom, f"linha nomeada {ibge} -> {tom}")
    return slots


def reverse_slots(rows):
    slots = [0] * SLOTS
    for ibge, tom, _, _ in rows:
        k = int(tom)
        if k < SLOTS:
            slots[k] = ibge
    return slots


def render(rows, slots):
    out = [
        "// Generated by fiscal/nfse/gen_municipality_tables.py from fiscal/nfse/data/municipios.csv.",
        "// Do not edit: change the data or the generator and run it again.",
        "",
        '#include "fiscal/nfse/MunicipalityCodeTables.h"',
        "",
        "namespace nfse::detail {",
        "",
        f"const MunicipalityRow kIbgeToTom[{len(rows)}] = {{",
    ]
    ordered = sorted(rows)
    for i in range(0, len(ordered), 6):
        out.append("    " + " ".join(f'{{{r[0]}, "{r[1]}"}},' for r in ordered[i:i + 6]))
    out += ["};", "", f"const int32_t kTomToIbge[{len(slots)}] = {{"]
    for i in range(0, len(slots), 10):
        out.append("    " + " ".join(f"{v}," for v in slots[i:i + 10]))
    out += ["};", "", "}  // namespace nfse::detail", ""]
    return "\n".join(out)


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--data", default=os.path.join(HERE, "data", "municipios.csv"))
    p.add_argument("--out", default=os.path.join(HERE, "MunicipalityCodeTables.gen.cpp"))
    args = p.parse_args(argv)
    rows = read_rows(args.data)
    try:
        slots = verify(rows)
    except Refused as e:
        print(f"gen_municipality_tables: recusado: {e}", file=sys.stderr)
        return 1
    write_output(args.out, render(rows, slots))
    return 0


def write_output(path, text):
    """Written under a temporary name and renamed, so a failed run leaves the old file whole."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".gen-")
    with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
