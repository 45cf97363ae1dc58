#pragma once
// "Duplicar" and "Devolver" of the document screen: the copy of a saved document, header and live
// lines, as a new open document, or in purchase mode as the return of the purchase to its
// supplier (the return CFOP by the supplier's state, no billing, the lines at their gross value
// with their ST and IPI, the net as the sale totals' rule makes it of them, the purchase's access
// key as its referenced document). The copy is written in one transaction:
// header, lines, referenced key and the clothing shop's stock; a failure leaves nothing.

#include "sales/SaleDocumentHeader.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

class TDatabase;
class TDataSet;

namespace CadVendaDuplica {

inline const QString kCfopDevolucaoEstado = QStringLiteral("5.202");
inline const QString kCfopDevolucaoFora = QStringLiteral("6.202");
inline const QString kFreteFob = QStringLiteral("1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)");

// What the copy depends on besides the source rows.
struct TContexto {
    bool Devolver = false; // purchase mode: the return
    int UsuarioCodigo = 0; // the logged-in user
    QString UfFornecedor;  // the partner's state (empty: unknown)
    QString UfEmpresa;     // EMPRESA.ESTADO
    QString RamoAtividade; // EMPRESA_RAMOATIVIDADE
};

// The partner lies in another state: its state is known and differs from the company's.
bool OutroEstado(const TContexto& c);
// The return CFOP of header and lines.
QString CfopDevolucao(const TContexto& c);

// The net total the copy carries: a return's is the sale totals' rule over its new lines `linhas`
// (Linha), a duplicate's the source's net.
QVariant Liquido(const QVariantMap& fonte, const std::vector<QVariantMap>& linhas, const TContexto& c);
// The new header from the source header (its columns by their upper-case names) and the new lines;
// NOTA_FISCAL, NR_ORCAMENTO and DT_VENDA are the caller's.
SaleDocumentHeader::THeaderChange Cabecalho(const QVariantMap& fonte, const std::vector<QVariantMap>& linhas,
                                            const TContexto& c);
// A new line's columns from a live source line; NOTA_FISCAL is the caller's.
QVariantMap Linha(const QVariantMap& fonte, const TContexto& c);
// The referenced key of a return: the digits of the source's access key (empty when none).
QString ChaveReferenciada(const QVariant& notaChaveNfe);

// What the write needs of the company for the clothing shop's stock.
struct TEstoque {
    bool Mover = false;       // an open document takes stock (a conditional) and the company controls it
    bool UltimoCusto = false; // EMPRESA.ULTIMOCUSTO = "S"
};

struct TResultado {
    int NotaFiscal = -1; // the new document's key
    qint64 NrOrcamento = 0;
};

// Writes the copy of the document `fonte` in one transaction and returns its key and number.
// Raises with the database's message on any failure; then nothing is written. A stock failure
// carries the prefix "ESTOQUE - ".
TResultado Duplica(TDatabase& db, int fonte, const TContexto& c, const TEstoque& estoque);

// The partner's state: of its municipality, else of its own state code; empty when unknown.
QString UfCliente(TDatabase& db, const QVariant& codCliente);

// What the copy (or the return, `devolver`) of the document of `parceiro` needs, from the
// company's row (EMPRESA_RAMOATIVIDADE, ESTADO, NAOCONTROLAESTOQUE, ULTIMOCUSTO); a return reads
// its supplier's state.
struct TPedido {
    TContexto Contexto;
    TEstoque Estoque;
};
TPedido Pedido(TDatabase& db, const TDataSet* empresa, bool devolver, int usuario, const QVariant& parceiro);

// The question before the copy, and a failed copy: its message and, for a stock failure, the
// text of the error file (empty otherwise).
QString Pergunta(bool devolver);
struct TFalha {
    QString Texto, Arquivo;
};
TFalha Falha(bool devolver, const QString& causa);

} // namespace CadVendaDuplica
