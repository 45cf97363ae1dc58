#pragma once
// The column print of a document: the cutting and bending list of its reinforcement columns.

#include "platform/rtl/Currency.h"

#include <QString>

#include <vector>

namespace relColunasRules {

// One row per rebar or stirrup row that has a product, of every column of the document (:pNF),
// ordered by the column's description and then by the row tag, so that a column's bars come
// before its stirrups. Columns: COLUMN1 ('1VERG_nn' or '2ESTRIBO_nn'), COLUNAS_VALOR, DESCRICAO,
// PRODUTO, PERNAS_DIST (legs or spacing), CM, M, LADO1..LADO4, QUANTIDADE. The stirrup metres
// allow 10 cm per stirrup and are worked out in single precision; a spacing of 0 gives no
// stirrups and no metres.
QString SqlColunas();

// The row kind of COLUMN1: a rebar row.
inline bool Vergalhao(const QString& column1) { return column1.startsWith(QLatin1Char('1')); }

// The heading of the document: sale, entry, garment consignment, quote or date (a hotel's check-in
// and check-out); numbers with four digits.
struct TCabecalho {
    QString BoOrcamento, EntradaSaida, Ramo;
    QString Nf, NfEntrada, NrOrcamento;          // as stored
    QString DtVenda, ValidadeOrc, NotaDtEntrada; // as printed
    QString Mesa, EmpresaMesa;                   // the point of sale's table or comanda, when known
};
QString Cabecalho(const TCabecalho& c);

struct TParcela {
    QString Vencimento; // dd/MM/yy
    bool Aberta = true;
    rtl::Currency Valor{};  // VL_PARCELA when open, what was received less change when paid
    rtl::Currency Cheque{}; // VL_REC_CHEQUE
};
// "Forma de Pagamento:": the interest sentence, then "CHEQUE-----" for one cheque of the net
// total, else the instalments three to a line, the separator after the last one left out.
QString Pagamento(double jurosMes, bool jurosImpressao, const std::vector<TParcela>& parcelas,
                  rtl::Currency totalLiquido);

} // namespace relColunasRules
