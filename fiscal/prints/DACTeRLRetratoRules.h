#pragma once
// What the portrait DACTE prints, without the report: the originating documents two to a row, the
// column titles, the stubs of each page, the header and protocol texts, the cargo, the service
// components, the ICMS values, the observations with their stamp and the pages the documents take.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/cte_mdfe/CteMdfeModel.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

namespace dacte {

// Emission types as the layouts code them (tpEmis).
enum TTpEmis {
    teNormal = 1,
    teContingencia = 2,
    teSCAN = 3,
    teDPEC = 4,
    teFSDA = 5,
    teSVCAN = 6,
    teSVCRS = 7,
    teSVCSP = 8,
    teOffLine = 9
};

// Rows on page 1 and on each continuation page of the documents band.
inline constexpr int kFirstPageRows = 10;
inline constexpr int kContinuationRows = 71;

// Whether the CT-e has the authority's answer (authorised, cancelled, denied).
bool ComResposta(int cStat);
// Line breaks written as "<BR>" (escaped or not, any case) become real ones.
QString QuebraBR(QString s);
// The receipt stubs' declaration.
extern const QString kDeclaracao;
// The air receipt's text on the carrier's liability.
extern const QString kDeclaracaoAereo;
// A party's telephone and CEP (empty when absent) and a place: municipality - UF - code.
QString Fone(const QString& f);
QString Cep(qint64 cep);
QString Lugar(const QString& mun, const QString& uf, const QString& cod);

QString NumeroCTe(int nCT);   // "000,000,000" with "." thousands
QString ReportTitle(int nCT); // "CT-e: " + the number
QString Money(double v);      // "#,##0.00", Brazilian separators
QString Quantity4(double v);  // ",0.0000", Brazilian separators
QString DateTimeBr(const QDateTime& d);
QString CnpjCpf(const QString& s); // formatted by its length, empty when empty

struct TDocTitles {
    QString Cnpj = QStringLiteral("CNPJ/CPF EMITENTE");
    QString Serie = QStringLiteral("SÉRIE/NRO. DOCUMENTO");
};
TDocTitles DocumentTitles(const CteMdfe::TCTe& cte);
// The rows of the documents table: TIPO_1, CNPJCPF_1, DOCUMENTO_1, TIPO_2, CNPJCPF_2, DOCUMENTO_2.
std::vector<QVariantList> DocumentRows(const CteMdfe::TCTe& cte);
// One memo line of a document: type padded or cut to 33, CNPJ/CPF to 54, then the document.
QString DocumentLine(const QString& tipo, const QString& cnpj, const QString& documento);
// Whether the documents band prints at all, and the pages a CT-e takes for its rows.
bool HasDocumentsBand(const CteMdfe::TCTe& cte);
int PageCount(const CteMdfe::TCTe& cte, int rows);
// The rows [first, first + count) of page (1-based).
void PageRows(int page, int rows, int& first, int& count);

// Which stub prints on page 1, and whether it is drawn or only keeps its room.
struct TStubs {
    bool Top = false, TopDrawn = false;
    bool Air = false, AirDrawn = false;
    bool Bottom = false;
};
TStubs StubsFor(const CteMdfe::TCTe& cte, dfe::TPosRecibo pos);

// The issuer's memo lines (the street without ", 0").
QStringList IssuerLines(const CteMdfe::TParte& issuer, const QString& site, const QString& email);
QString StreetAndNumber(const CteMdfe::TEndereco& e);

// The two header fields that depend on the layout version and the model.
struct THeaderFields {
    QString Caption1, Value1, Caption2, Value2;
};
THeaderFields HeaderFields(const CteMdfe::TCTe& cte);

// The protocol area by emission type and status.
enum TProtocolForm { pfProtocol, pfContingency, pfDesign };
struct TProtocolArea {
    TProtocolForm Form = pfDesign;
    QString Title = QStringLiteral("N. PROTOCOLO");
    QString Protocol;
    QString Barcode; // the contingency code
};
TProtocolArea ProtocolArea(const CteMdfe::TCTe& cte);
// The title and value of the protocol and contingency forms.
void FillProtocolArea(TProtocolArea& area, const CteMdfe::TCTe& cte);

// The cargo's five quantity columns, one text per line.
struct TQuantities {
    QStringList Cubagem, PesoBruto, PesoBase, PesoAferido, Volumes;
};
TQuantities Quantities(const CteMdfe::TCTe& cte);

// The first twelve service components dealt over three columns (names and values).
struct TComponents {
    std::array<QStringList, 3> Names, Values;
};
TComponents Components(const CteMdfe::TCTe& cte);

struct TIcmsValues {
    QString Situacao, RedBC, BaseCalculo, Aliquota, Valor, ST;
};
TIcmsValues IcmsValues(const CteMdfe::TCTe& cte);

// The observation memo and the stamp over it.
struct TObservations {
    QStringList Lines;
    QString Stamp; // empty: no stamp
};
TObservations Observations(const CteMdfe::TCTe& cte, bool cancelada, bool epecEnviado);
int ObservationsBandHeight(int memoHeight, bool stamp);

// Band 12's label and memo line of an annulled or substituted key.
QString ReplacedKeyCaption(const CteMdfe::TCTe& cte, const QString& what);
QString ReplacedKeyLine(const QString& chave);

// The footer's credit line: Sistema + " - " + Usuario when either is set.
QString SystemLine(const QString& sistema, const QString& usuario);

} // namespace dacte
