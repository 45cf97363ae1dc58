#pragma once
// What the A5 DACTE prints where it differs from the portrait, without the report: the sheet
// counter, the document columns, the stubs, the issuer lines, the taker, the protocol area, the
// first insurance entry, the road data, the air values, the tax situation, the observations with
// their stamp.

#include "fiscal/prints/DACTeRLRetratoRules.h"

namespace dacte {

// Document rows per A5 page: four rows, eight documents.
inline constexpr int kA5RowsPerPage = 4;
// "FOLHA": the sheet and the sheets of the CT-e, two digits each ("01/02").
QString A5Folha(int sheet, int sheets);
// The CNPJ/CPF column of a half: 128 wide beside a document, 290 when it runs over the empty one.
int A5CnpjWidth(const QString& documento);

QString A5Serie(int serie); // "000"
// Which stub prints on page 1 and whether it is drawn: the drawn forms need a normal CT-e.
TStubs A5StubsFor(const CteMdfe::TCTe& cte, dfe::TPosRecibo pos);

// The issuer's memo: the portrait's lines without e-mail, then the bare site.
QStringList A5IssuerLines(const CteMdfe::TParte& issuer, const QString& site);
// The service taker, for every layout version.
QString A5Taker(const CteMdfe::TCTe& cte);
// The protocol area by emission type; DPEC shows its registration title over no value.
TProtocolArea A5ProtocolArea(const CteMdfe::TCTe& cte);

struct TA5Insurance {
    QString Seguradora, Responsavel, Apolice, Averbacao;
};
TA5Insurance A5Insurance(const CteMdfe::TCTe& cte); // the first entry only

struct TA5Road {
    QString RNTRC, CIOT, Lotacao, DataPrevista;
};
TA5Road A5Road(const CteMdfe::TCTe& cte);

// The air band's values.
struct TA5Air {
    QString OperationalNumber, Class, TariffCode, TariffValue, Account, Minuta, Agent, Retira;
};
TA5Air A5Air(const CteMdfe::TCTe& cte);

// "SITUAÇÃO TRIBUTÁRIA": the description alone, which already begins with the code.
QString A5Situacao(const CteMdfe::TCTe& cte);

// The observations with the contingency or DPEC line, and the stamp (Cancelada is not read).
TObservations A5Observations(const CteMdfe::TCTe& cte);
QStringList A5FiscoLines(const CteMdfe::TCTe& cte);

} // namespace dacte
