#pragma once
// The dataset steps of the document screen's fiscal pages that need no widget: the CFOPs and the
// direction they give, the freight row handed to the freight dialog, the CT-e row's freight values
// and its sender's origin, the header a supplier's key fills, the referenced keys, and the company
// row and the marked teeth the A4 print takes.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class TDatabase;
class TDataSet;
class TDBDataSet;
class TScratchRow;
namespace CadVendaColeta {
struct TRascunhos;
}

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaFiscalDados {

// The CFOP as stored: its first character tells a never-filled edit (a blank) from an empty one;
// empty for a closed dataset or one without a row.
QString Cfop(const TDataSet* d);
// A line as the CFOP passes read it.
struct TLinhaCfop {
    QVariant Chave;       // COD_VENDAITEM
    QString Cfop;         // as stored
    double Cancelada = 0; // QTDECANCELADA
};
TLinhaCfop LinhaCfop(const std::function<QVariant(const char*)>& valor);
// The lines (first to last) following the document's CFOP's first digit, from the last up (see
// CadVendaFiscal::CfopDaLinha; a cancelled line keeps its own), and the CFOP the document takes
// then: its first line's, cancelled or not; empty when that one has none.
struct TCfopsDasLinhas {
    std::vector<TLinhaAlterada> Linhas;
    QString Documento;
};
TCfopsDasLinhas CfopsDasLinhas(const std::vector<TLinhaCfop>& linhas, const QString& cfop);
// Every line, cancelled or not, from the last up, taking the CFOP typed into the document.
std::vector<TLinhaAlterada> CfopEmTodas(const std::vector<TLinhaCfop>& linhas, const QString& cfop);
// Those written into the document's lines without the lines' post rules, with `ocupado` set: the
// lines following the document's CFOP, the document then taking its first line's (the lines left
// on their first); or every line taking the CFOP typed.
void CfopNasLinhas(TDataSet& linhas, SaleDocument::TLinesDraft* rascunho, TDataSet& documento, const QString& cfop,
                   bool& ocupado);
void CfopEmTodasAsLinhas(TDataSet& linhas, SaleDocument::TLinesDraft* rascunho, const QString& cfop, bool& ocupado);
// The CFOPs the exchange changed: the document's, and the transport row's, handed to `transporte`
// (its writer) when given.
void GravaCfops(TDataSet& documento, const std::function<void(const TCampos&)>& transporte,
                const CadVendaFiscal::TCfopEntrada& in, const CadVendaFiscal::TCfopSaida& out);
// The CFOP typed into the document, with a substitution entry (x.405) taken as its pair (x.403);
// true when the CFOP table has it.
bool CfopDigitadoCadastrado(TDatabase& db, TDataSet& documento);
// The document's ENTRADA_SAIDA follows the CFOP's first digit; true for an exit.
bool GravaDirecao(TDataSet& documento, const QString& cfop);

// The row put in edit when it is browsed, then the columns written.
void GravaEmEdicao(TDataSet& linha, const TCampos& colunas);

// The document's freight row for the freight dialog, on a row of its own (`row`, defined from
// `frete`, which is opened when closed and only shows the document's row): a new one in insert,
// paid by `pagador` (its key from the generator), when the document has none, else the one it has
// in edit. The dialog's origin: "-1" for a new row, else the row's IBGE code with its "city / UF".
SalesScreens::TFreightRequest AbreFrete(TDatabase& db, TDataSet& frete, TScratchRow& row, const QVariant& venda,
                                        const QString& pagador);

// The sale being edited takes the freight of its CT-e row (NOTA_VL_FRETE); false, and nothing
// written, when the sale is not in edit or insert.
bool FreteNaVenda(TDataSet& venda, const TDataSet& cte);
// The CT-e row's columns after its service value or its amount to receive was typed: the amount to
// receive follows, and a sale of `totalBruto` 0 takes the freight into its total.
TCampos FreteAposEdicao(const TDataSet& cte, rtl::Currency totalBruto);
// The freight the sale carries from its CT-e row (NOTA_VL_FRETE): the service value when it goes
// into the invoice ("SIM"), else 0.
SaleDocumentHeader::THeaderChange FreteDaVenda(const TDataSet* cte);
// The sender chosen in the CT-e row sets its origin (COD_IBGE_ORIGEM, the one column given): the
// sender's municipality, null when it has none.
TCampos OrigemDoRemetente(TDatabase& db, int remetente);

// The first digits of a supplier's access key from what the document knows: the supplier's state
// and CPF/CNPJ (`fornecedor`, its row in the customer list), the month of DT_VENDA, the model, the
// series typed and the entry number; empty when the supplier has no CPF/CNPJ.
QString ChaveInicial(const TDataSet* documento, const TDataSet* fornecedor, const QString& serie);

// The code of the list's customer whose CPF/CNPJ is the one of a supplier's key; none when the
// list is closed or holds no such customer (the list is left on it, or where the search ended).
std::optional<QVariant> ClienteDaChave(TDataSet& lista, const QString& cpfCnpj);
// A supplier's valid key fills the header: its date, number and series, and the customer of its
// CPF/CNPJ when the list holds one.
void AplicaChave(TDataSet& documento, TDataSet& lista, const QString& chave44);
// A key the document references, added to its rows through the document's drafts (the dataset,
// which only shows them, opened if closed), with the key its insert stores.
void AcrescentaReferenciada(CadVendaColeta::TRascunhos& drafts, TDBDataSet& referenciadas, const QVariant& venda,
                            const QString& chave);

// The columns of a row as texts by name; empty when the dataset is closed or has no row.
QMap<QString, QString> CamposDaLinha(TDataSet* d);
// The teeth marked in the document's tooth chart (the rows of `odontograma`, opened if closed).
QSet<int> DentesMarcados(TDataSet& odontograma);

// The insurer chosen for the manifest: its name, CNPJ, policy and endorsement columns.
TCampos ColunasDaSeguradora(const SalesScreens::TSeguradoraChoice& s);

} // namespace CadVendaFiscalDados
