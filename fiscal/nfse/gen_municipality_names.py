#!/usr/bin/env python3
"""Builds MunicipalityNames.gen.cpp (IBGE code to "Name/UF") from data/municipios.csv.

Usage: gen_municipality_names.py [--data FILE] [--out FILE]

The names are written the way the NFS-e layouts and the DANFSE expect them: no diacritics, every
word capitalised ("Rio De Janeiro"), an apostrophe as one blank before a capital ("Alta Floresta
D Oeste"), a hyphen kept before a capital ("Nao-Me-Toque"), single blanks. The rows named below
are exact and win over the data; four entries that are not IBGE codes are added.

Every invariant of the table is checked before anything is written: when one fails, its name is
printed on standard error, no file is written and the exit status is 1. The output holds no date
and no path, so the same data always gives the same bytes.
"""

import argparse
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
# The same refusal, check digit and all-or-nothing writing as the code tables.
from gen_municipality_tables import Refused, check, check_digit_holds, write_output  # noqa: E402

# Municipalities the table leaves out (installed in 2013 and later, but for the two 2013 ones it
# keeps: 4314548 Pinto Bandeira and 5006275 Paraiso Das Aguas).
# Keyed by their TOM code: a row that no longer reads so is kept, and refused below.
LEFT_OUT = {1504752: "1190", 2206720: "1180", 4212650: "1194", 4220000: "1192", 5101837: "1182"}

# Per state: UF, IBGE state code, rows, smallest and largest code.
SPANS = [
    ("RO", 11, 52, 1100015, 1101807), ("AC", 12, 22, 1200013, 1200807), ("AM", 13, 62, 1300029, 1304401),
    ("RR", 14, 15, 1400027, 1400704), ("PA", 15, 143, 1500107, 1508407), ("AP", 16, 16, 1600055, 1600808),
    ("TO", 17, 139, 1700251, 1722107), ("MA", 21, 217, 2100055, 2114007), ("PI", 22, 223, 2200053, 2211704),
    ("CE", 23, 184, 2300101, 2314102), ("RN", 24, 167, 2400109, 2415008), ("PB", 25, 223, 2500106, 2517407),
    ("PE", 26, 185, 2600054, 2616506), ("AL", 27, 102, 2700102, 2709400), ("SE", 28, 75, 2800100, 2807600),
    ("BA", 29, 417, 2900108, 2933604), ("MG", 31, 853, 3100104, 3172202), ("ES", 32, 78, 3200102, 3205309),
    ("RJ", 33, 92, 3300100, 3306305), ("SP", 35, 645, 3500105, 3557303), ("PR", 41, 399, 4100103, 4128807),
    ("SC", 42, 293, 4200051, 4219853), ("RS", 43, 497, 4300034, 4323804), ("MS", 50, 79, 5000203, 5008404),
    ("MT", 51, 141, 5100102, 5108956), ("GO", 52, 246, 5200050, 5222302), ("DF", 53, 1, 5300108, 5300108),
]
ENTRIES = 5570
IBGE_ENTRIES = 5566

# Not IBGE codes: written as the callers have always received them ("Goiânia" with its accent,
# "de" in lower case).
SPECIAL = {25300: "Goiânia/GO", 28800: "Trindade/GO", 33800: "Aparecida de Goiânia/GO", 530020: "Brazlandia/DF"}

# The only names with a hyphen.
HYPHENATED = {
    1100106: "Guajara-Mirim/RO", 1100122: "Ji-Parana/RO", 1503200: "Igarape-Acu/PA", 1503309: "Igarape-Miri/PA",
    1505601: "Peixe-Boi/PA", 1508001: "Tome-Acu/PA", 2100832: "Apicum-Acu/MA", 2103554: "Conceicao Do Lago-Acu/MA",
    2108504: "Pindare-Mirim/MA", 2402600: "Ceara-Mirim/RN", 2404309: "Governador Dix-Sept Rosado/RN",
    2408409: "Olho-D Agua Do Borges/RN", 2414753: "Venha-Ver/RN", 2933604: "Xique-Xique/BA",
    3128600: "Guarda-Mor/MG", 3145455: "Olhos-D Agua/MG", 3147808: "Passa-Vinte/MG", 3150539: "Pingo-D Agua/MG",
    3165404: "Sapucai-Mirim/MG", 3165560: "Sem-Peixe/MG", 3306156: "Varre-Sai/RJ", 3503356: "Arco-Iris/SP",
    3506607: "Biritiba-Mirim/SP", 3515103: "Embu-Guacu/SP", 3536208: "Pariquera-Acu/SP", 4306932: "Entre-Ijuis/RS",
    4312658: "Nao-Me-Toque/RS", 4323804: "Xangri-La/RS",
}

CHECK_DIGIT_EXCEPTIONS = {
    2201919: "Bom Principio Do Piaui/PI", 2201988: "Brejo Do Piaui/PI", 2202251: "Canavieira/PI",
    2611533: "Quixaba/PE", 3117836: "Conego Marinho/MG", 3152131: "Ponto Chique/MG",
    4305871: "Coronel Barros/RS", 5203939: "Buriti De Goias/GO", 5203962: "Buritinopolis/GO",
}

# Rows the table writes otherwise than the data's edition, by the data's name: the older names the
# callers know, the apostrophe without a blank, the two blanks, three hyphens DTB 2024 leaves out
# and one (4206108 "Grão-Pará") it adds. A row that no longer reads so is written by the
# conventions, and refused below when that is not the exact text.
EDITIONS = {
    1100130: ("Machadinho D'Oeste", "Machadinho Doeste/RO"),
    1720499: ("São Valério", "Sao Valerio Da Natividade/TO"),
    2306306: ("Itapajé", "Itapage/CE"),
    2408409: ("Olho d'Água do Borges", "Olho-D Agua Do Borges/RN"),
    3147808: ("Passa Vinte", "Passa-Vinte/MG"),
    3303807: ("Paraty", "Parati/RJ"),
    3506607: ("Biritiba Mirim", "Biritiba-Mirim/SP"),
    3515004: ("Embu das Artes", "Embu/SP"),
    4206108: ("Grão-Pará", "Grao Para/SC"),
    4317103: ("Sant'Ana do Livramento", "Sant  Ana Do Livramento/RS"),
    5107008: ("Poxoréu", "Poxoreo/MT"),
}

# Every row whose text is fixed.
EXACT = {code: text for code, (_, text) in EDITIONS.items()}
EXACT.update({
    5300108: "Brasilia/DF", 4314548: "Pinto Bandeira/RS", 5006275: "Paraiso Das Aguas/MS",
    1100015: "Alta Floresta D Oeste/RO", 1100346: "Alvorada D Oeste/RO", 1101807: "Vale Do Paraiso/RO",
    5222302: "Vila Propicio/GO", 5208707: "Goiania/GO", 5221403: "Trindade/GO", 5201405: "Aparecida De Goiania/GO",
})
EXACT.update(HYPHENATED)
EXACT.update(CHECK_DIGIT_EXCEPTIONS)

# Texts the conventions give as examples, each present once.
EXAMPLES = [
    "Sao Paulo/SP", "Florianopolis/SC", "Cuiaba/MT", "Belem/PA", "Sao Luis/MA", "Rio De Janeiro/RJ",
    "Colorado Do Oeste/RO", "Abreu E Lima/PE", "Passa E Fica/RN", "Pontes E Lacerda/MT", "Olho D Agua Das Cunhas/MA",
    "Sao Joao Do Pau D Alho/SP", "Dias D Avila/BA", "Herval D Oeste/SC", "Sitio D Abadia/GO",
]

WORD_D = 42
HYPHEN_D = 3

# The diacritics of Portuguese names and their plain letters; any other letter outside ASCII is
# left as it is and refused below.
PLAIN = str.maketrans("áàâãäéèêëíìîïóòôõöúùûüçÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ",
                      "aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC")


def written(name):
    """The data's name by the table's conventions."""
    words = name.translate(PLAIN).replace("'", " ").split()
    return " ".join("-".join(p[:1].upper() + p[1:].lower() for p in w.split("-")) for w in words)


def read_rows(path):
    """{code: (text, state code)}; a code that is not a number is kept as text, and refused."""
    rows = {}
    with open(path, encoding="utf-8", newline="") as f:
        for line in csv.DictReader(f, delimiter=";"):
            raw = line["codigo_ibge"]
            code = int(raw) if raw.isdigit() else raw
            if LEFT_OUT.get(code) == line["codigo_tom"]:
                continue
            check(code not in rows, f"código IBGE repetido: {raw}")
            edition = EDITIONS.get(code)
            text = edition[1] if edition and edition[0] == line["nome"] else written(line["nome"]) + "/" + line["uf"]
            rows[code] = (text, line["codigo_uf"])
    return rows


def build(rows):
    """The 5,570 entries, {code: text}; raises Refused naming the first invariant that fails."""
    for code in LEFT_OUT:
        check(code not in rows, f"{code} não deveria ter entrada")
    for code, (text, cuf) in rows.items():
        check(isinstance(code, int) and len(str(code)) == 7, f"código IBGE que não tem sete dígitos: {code!r}")
        check(str(code)[:2] == cuf, f"código IBGE e UF não conferem: {code} {cuf}")
    table = {code: text for code, (text, _) in rows.items()}
    for code, text in EXACT.items():
        check(table.get(code) == text, f"linha exata {code} {text}")
    check(len(table) == IBGE_ENTRIES, f"entradas IBGE: {len(table)} em vez de {IBGE_ENTRIES}")
    for uf, cuf, count, low, high in SPANS:
        mine = sorted(c for c in table if c // 100000 == cuf)
        check(len(mine) == count, f"estado {uf}: {len(mine)} entradas em vez de {count}")
        check(mine[0] == low and mine[-1] == high,
              f"estado {uf}: faixa {mine[0]} a {mine[-1]} em vez de {low} a {high}")
        check(all(table[c].endswith("/" + uf) for c in mine), f"estado {uf}: UF diferente do código")
    check(all(c // 100000 in {s[1] for s in SPANS} for c in table), "código de estado desconhecido")
    for code, text in table.items():
        check(text.isascii(), f"só ASCII nas entradas IBGE: {code} {text}")
    check({c for c, t in table.items() if "-" in t} == set(HYPHENATED), "exatamente 28 nomes com hífen")
    names = [t.split("/")[0] for t in table.values()]
    word_d = sum(n.split(" ").count("D") for n in names)
    check(word_d == WORD_D, f"palavra \"D\": {word_d} entradas em vez de {WORD_D}")
    hyphen_d = sum(w.split("-")[1:].count("D") for n in names for w in n.split(" "))
    check(hyphen_d == HYPHEN_D, f"\"D\" depois de hífen: {hyphen_d} em vez de {HYPHEN_D}")
    failing = {c for c in table if not check_digit_holds(c)}
    check(failing == set(CHECK_DIGIT_EXCEPTIONS), "dígito verificador: exceções diferentes das nove conhecidas")
    table.update(SPECIAL)
    check(len(table) == ENTRIES, f"entradas: {len(table)} em vez de {ENTRIES}")
    for code, text in table.items():
        name, _, uf = text.partition("/")
        check(text.count("/") == 1 and name and name == name.strip() and len(uf) == 2 and uf.isupper(),
              f"uma \"/\" entre o nome e a UF, sem espaço: {code} {text}")
        check("  " not in name or code == 4317103, f"espaços duplos: {code} {text}")
    texts = sorted(table.values())
    twice = {t for a, t in zip(texts, texts[1:]) if a == t}
    check(twice <= {"Trindade/GO"} and texts.count("Trindade/GO") == 2, f"texto repetido: {sorted(twice)}")
    for text in EXAMPLES:
        check(texts.count(text) == 1, f"nome de exemplo {text}")
    return table


def render(table):
    out = [
        "// Generated by fiscal/nfse/gen_municipality_names.py from fiscal/nfse/data/municipios.csv.",
        "// Do not edit: change the data or the generator and run it again.",
        "",
        '#include "fiscal/nfse/model/nfsConversao.h"',
        "",
        "namespace nfse::detail {",
        "",
        f"const MunicipalityName kIbgeNames[{len(table)}] = {{",
    ]
    for code in sorted(table):
        out.append(f'    {{{code}, "{table[code]}"}},')
    out += ["};", "", "} // namespace nfse::detail", ""]
    return "\n".join(out)


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--data", default=os.path.join(HERE, "data", "municipios.csv"))
    p.add_argument("--out", default=os.path.join(HERE, "MunicipalityNames.gen.cpp"))
    args = p.parse_args(argv)
    try:
        table = build(read_rows(args.data))
    except Refused as e:
        print(f"gen_municipality_names: recusado: {e}", file=sys.stderr)
        return 1
    write_output(args.out, render(table))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
