#pragma once
// Pure rules of the sale document: the state a VENDA row carries and the kind of document it is,
// the transitions every writer of VENDA keeps, and the document screen's command-bar geometry.
// Nothing here touches a dataset or a control.

#include <QString>
#include <QVariant>
#include <vector>

class TDataSet;

namespace CadVendaRules {

// ---- Literal values of the state columns (stored and searched exactly as written) -------------
namespace Valor {
inline const QString Saida = QStringLiteral("SAÍDA");
inline const QString Entrada = QStringLiteral("ENTRADA");
inline const QString Normal = QStringLiteral("NORMAL");
inline const QString Devolucao = QStringLiteral("DEVOLUÇÃO");
inline const QString Cancelado = QStringLiteral("CANCELADO");
// STATUS_NOTA
inline const QString Venda = QStringLiteral("VENDA");
inline const QString Compra = QStringLiteral("COMPRA");
inline const QString Orcamento = QStringLiteral("ORÇAMENTO");
inline const QString OrcamentoPdv = QStringLiteral("ORÇAMENTO PDV");
inline const QString Pdv = QStringLiteral("PDV");
inline const QString VendaPdv = QStringLiteral("VENDA PDV");
inline const QString Pendente = QStringLiteral("PENDENTE");
inline const QString Emitida = QStringLiteral("EMITIDA");
}  // namespace Valor

// Conditions of the readers of live documents.
inline const QString LiveDocuments = QStringLiteral("venda.excluido is null");
inline const QString OpenBillCondition = QStringLiteral("coalesce(VENDA.bo_orcamento,'')=''");

// ---- The state of one document ------------------------------------------------------------------
// The state columns of a VENDA row. BoOrcamento keeps null apart from '' only so that a row is
// written back as it was read; every rule treats the two alike.
struct TDocumentState {
    QVariant BoOrcamento;   // 'S' open, 'N' closed, '' or null an open counter bill
    QString EntradaSaida;
    QString Devolucao;
    QString StatusNota;
    QString Status;
    QString TipoNota;
    QString Excluido;

    // Reads the state columns of the current row (absent columns read as null).
    static TDocumentState FromRow(const TDataSet& row);
    // Writes them into the current row (edit or insert state); null stays null.
    void ToRow(TDataSet& row) const;

    QString Orcamento() const { return BoOrcamento.isNull() ? QString() : BoOrcamento.toString().trimmed(); }
    bool IsExcluded() const { return Excluido.trimmed() == QLatin1String("S"); }
    bool IsOpenForm() const { return Orcamento() == QLatin1String("S"); }        // quote, conditional, check-in, rental
    bool IsOpenCounterBill() const { return Orcamento().isEmpty(); }            // '' and null alike
    bool IsIncoming() const { return EntradaSaida.trimmed() == Valor::Entrada; }
    bool IsReturn() const { return Devolucao.trimmed() == QLatin1String("S"); }
    bool IsIssued() const { return StatusNota == Valor::Emitida; }
};

enum class TDocumentKind { Sale, Purchase, Return, Quote, Conditional, CheckIn, OpenCounterBill, Excluded };

// The kind of a document by its state and the company's line of business (EMPRESA_RAMOATIVIDADE):
// excluded whatever else it holds; an empty or null BO_ORCAMENTO an open counter bill; DEVOLUCAO
// 'S' a return; an open form a conditional ("LOJA DE ROUPA"), a check-in ("HOTEL",
// "ESTACIONAMENTO") or a quote; a closed incoming document a purchase, else a sale.
TDocumentKind Classify(const TDocumentState& state, const QString& lineOfBusiness);
QString KindName(TDocumentKind kind);

// ---- Transitions --------------------------------------------------------------------------------
// A new row of the document screen: NORMAL kind and status, "COMPRA" in purchase mode (incoming)
// or "VENDA" (outgoing); startsOpen gives BO_ORCAMENTO 'S' (hotel, rentals, "INICIAORCAMENTO").
TDocumentState NewScreenRow(bool purchaseMode, bool startsOpen);
// A new counter sale or table bill of the point of sale.
TDocumentState NewCounterBill();
// STATUS_NOTA of a save of the document screen: an issued or counter document keeps its value,
// an open form becomes "ORÇAMENTO", anything else "VENDA".
QString StatusNotaOnSave(const TDocumentState& state);
// A fiscal number given to the sale: "PENDENTE" only over a value other than "EMITIDA".
void FiscalNumberGiven(TDocumentState& state);
// The authorised fiscal document cancelled: STATUS "CANCELADO", STATUS_NOTA stays.
void FiscalDocumentCancelled(TDocumentState& state);
// Giving up an unauthorised fiscal document: back to "ORÇAMENTO" for an open form, else "VENDA".
void FiscalDocumentGivenUp(TDocumentState& state);
// Closing (delivery, check-out, saving a sale): BO_ORCAMENTO 'N' and "VENDA".
void Close(TDocumentState& state);
// The sales browser's undo of a closing: BO_ORCAMENTO 'S' and "ORÇAMENTO".
void Reopen(TDocumentState& state);
void Exclude(TDocumentState& state);

// A key drawn from a generator: a drawn 0 gives 1.
int KeyFromDrawn(qint64 drawn);

// ---- Command bar --------------------------------------------------------------------------------
struct TBarSlot {
    int Left;
    int Width;
};
// One row of the command bar for a screen (client) width: row 1 has ten buttons of
// (width - 63) / 10, row 2 eleven of (width - 67) / 11, to the nearest pixel, 4 pixels apart, the
// last of each row 2 pixels wider; the first starts at `left`.
std::vector<TBarSlot> BarRow(int screenWidth, int row, int left = 4);

// The access key applies to these models (the model list's text starts with the model number).
bool ModelHasAccessKey(const QString& modelText);

}  // namespace CadVendaRules
