#pragma once
// The authority's own rules that the schema cannot check (access key against the header, totals
// against the items, payments, CFOP against the destination, recipient indicators), checked
// before signing so that a document the authority would reject is never signed or stored.

#include <QList>
#include <QString>

namespace nfe {

class TNFe;
class TICMS;

struct TRegraViolada {
    int cStat = 0;   // the authority's rejection code
    QString xMotivo; // its text, "Rejeição: ..."
    QString Texto() const { return QString::number(cStat) + QStringLiteral(" - ") + xMotivo; }
};

// Whether an item's ICMS group carries a base and a value (Simples Nacional: CSOSN 900 only; regime
// normal: CST 00, 10, 20, 51, 70, 90 and the shared ones): the totals vBC and vICMS add only those.
bool GrupoComBaseICMS(const TICMS& c, bool simples);

// Every rule the document breaks, in the order the authority checks them; empty when none.
// Run on the document as written (after the writer has normalised the key).
QList<TRegraViolada> ValidarRegrasNFe(const TNFe& n);

// ICMSTot from the items: each group the sum of its items' values rounded to the cent (never a
// rounding of an unrounded sum), vNF from those parts, so that the document passes the total
// rules above.
void SomarTotaisNFe(TNFe& n);

} // namespace nfe
