#pragma once
// What the document screen's lines and their commands do to its rows, without the screen: a line's
// post, removal and cancel with the header totals following, a quantity on approval moved between
// the live and the removed lines, the discounts, expenses and commissions spread over the lines,
// the supplier NF-e's lines and payables, the header strip's reads (the supervisor who authorises a
// restricted user, the customer's vehicles) and a list kept closed while many rows are written.

#include "sales/CadVendaCampos.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaRules.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleLinesEdit.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class TDatabase;
class TDataSet;
class TField;
class TQuery;
class TdadosF;
namespace CadVendaColeta {
struct TRascunhos;
}

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaItensDados {

// ---- A line and the header --------------------------------------------------------------------

// A new line's key from its generator and, when the header holds a document, the header's key
// (a document not yet stored writes its lines later with the header).
TCampos ChavesNovaLinha(TDatabase& db, const TDataSet& header);
// The line list made ready for a new line at its end: open with its complements, every row read.
// True when it holds no line. The list is a view: no line of it is ever left in edit.
bool PreparaNovaLinha(TDataSet& lines, TDataSet& complements);
// The header marked changed by the line form (put in edit, its number written again).
void CabecalhoAlterado(TDataSet& header);
// What the line form left: the header kept in edit. The form's line is a row of its own, and the
// list a view that no line is left in edit on.
void FechaLinha(TDataSet& header);
// The line being posted as the sale lines' post takes it. before: the line's values and its
// commission (percentage, amount) when it was reached; followed: the header's totals follow it.
SaleLines::TLinePost LinhaAGravar(const TDataSet& line, const CadVendaRules::TLineValues& before,
                                  std::pair<double, double> commissionBefore, const TDataSet& header, bool followed);
// What the post returned written: the header totals and percentages (with busy set) and the
// journal of its quantity in pendentes, when the header follows; then the line's commission, CFOP
// and litres.
void GravaLinha(TDataSet& header, TDataSet& line, const SaleLines::TLinePosted& post, QStringList& pendentes,
                bool& busy);
// A cell of the line grid typed over the current line: the line changed through the one writer
// with its rules, as the post of an edit of the grid ran them. The text is taken as the field takes
// a typed text (an empty one clears a field that holds no text).
void LinhaDigitada(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TField& field, const QString& text);
// A line removed takes its values out of the header totals, written with busy set.
// before: the line's values; service: a service line.
void RetiraDoCabecalho(TDataSet& header, const CadVendaRules::TLineValues& before, bool service, bool& busy);
// The first line's CFOP becomes the header's while the document has that line alone (written with
// busy set).
void CfopDaUnicaLinha(TDataSet& header, const TDataSet& line, bool& busy);
// A line whose value or tax situation changed: its substitution figures cleared and, with
// recompute, its ICMS taken again from its product's tax row (product: none when unknown;
// customer: the customer row).
void IcmsAoMudar(TDatabase& db, TDataSet& line, const TDataSet* header, const TDataSet* customer,
                 const CadVendaItemDados::TProduto* product, bool semIcmsSt, double mva, bool recompute);
// The station's stock deposit on a line, when the station (its ECF row) names one that holds the
// product.
void DepositoDaEstacao(TDatabase& db, TDataSet& line, const TDataSet* station);
// The calculated columns of the row (the others of the values are left alone).
void GravaCalculados(TDataSet& row, const TCampos& values);

// ---- The line commands ------------------------------------------------------------------------
// Each command computes its lines' changes first (the functions below without a dataset) and
// writes them through the one writer of the lines, handing it the document's draft of the lines
// the dataset shows (draft: none where the dataset has none).

// A line cancelled: its whole quantity in QTDECANCELADA.
TLinhaAlterada Cancelada(const SaleLines::TLineCancelled& c);

// The lines of the keys cancelled (a pending line dropped first, the header put in edit), their
// whole quantity in QTDECANCELADA and their odontogram marks (odonto: none, or not open) gone
// through the details' writer with the document's drafts (`drafts`); each moves the header totals
// as it goes, written with busy set (the header's own handlers keep off). The cancelled lines then
// leave the list, filtered again, and stay in the table.
void CancelaLinhas(TDataSet& lines, SaleDocument::TLinesDraft* draft, TDataSet& header, TDataSet* odonto,
                   CadVendaColeta::TRascunhos* drafts, const QList<QVariant>& keys, bool& busy);
// The current line exchanged with the one `step` rows away in the document's order; the key of the
// other line, none when there is no row there.
std::optional<QVariant> TrocaLinha(TDatabase& db, TDataSet& lines, const TDataSet& header, int step);
// The exchange, then the lines and their complements (when open) read again, the cursor on the
// moved line; false when there was no row there.
bool MoveLinha(TDatabase& db, TDataSet& lines, TDataSet& complements, const TDataSet& header, int step);

// A quantity on approval moved from the current row of `from` to the other side (removing: from
// the live lines to the removed ones), always as new rows: the moved part on the other side, the
// row itself deleted, what stays a new row on its side. A removed row takes a new key; a live one
// is added by `addLine` (the line's ordinary posting). A removal journals the whole line leaving,
// in pendentes; a removed row keeps the date of its first removal (now for a new one).
// fromDraft, removedDraft: the drafts of `from` and `removed`.
void MoveCondicional(TDatabase& db, TDataSet& from, SaleDocument::TLinesDraft* fromDraft, TDataSet& removed,
                     SaleDocument::TLinesDraft* removedDraft, bool removing, rtl::Currency moving, const QVariant& now,
                     QStringList& pendentes,
                     const std::function<void(const CadVendaEntregasRules::TCondLinha&)>& addLine);
// The rows such a move makes, in order: the moved part on the other side, then (the row itself
// removed between them) what stays on its own side, none when nothing stays. Parte: the row takes
// the divided columns' share of the moved quantity rather than of the rest.
struct TCondParte {
    enum TLado { Vivas, Removidas } Lado = Vivas;
    double Qtde = 0;
    bool Parte = false;
};
struct TCondMovimento {
    TCondParte Movida;
    std::optional<TCondParte> Resto;
};
TCondMovimento MovimentoCondicional(bool removing, double qtde, rtl::Currency moving);
// A row on approval as the writer takes it: its columns, then its money columns.
TColunasLinha Colunas(const CadVendaEntregasRules::TCondLinha& line);

// ---- Discounts, expenses, commissions, totals -------------------------------------------------

// The header's discounts spread over the lines by the edits' flags (the header's own only while it
// is edited) and written back, the changed lines posted with `closed` kept closed meanwhile.
void EspalhaDesconto(TDataSet& header, TDataSet& lines, SaleDocument::TLinesDraft* draft,
                     const CadVendaMoneyRules::TDiscountFlags& flags, TDataSet& closed);
// The header's expenses and substitution (amounts, by pair) spread over the lines read by their
// gross value against the header's gross: the lines whose pairs change; none when nothing does.
std::vector<TLinhaAlterada> Rateios(const rtl::Currency (&amounts)[CadVendaMoneyRules::RateioPairs],
                                    rtl::Currency totalBruto,
                                    const TLinhasLidas<CadVendaMoneyRules::TRateioLine>& read);
// Those changes written, the columns only (the lines' own post rules kept off).
void Rateia(const TDataSet& header, TDataSet& lines, SaleDocument::TLinesDraft* draft);
// A line's commission as read: its percentage and the value sold.
struct TComissaoLida {
    double Pc = 0;
    rtl::Currency VlVendido;
};
// The lines' commissions from their percentages and the header's employees' (pcVenda,
// pcIndicacao): every line with a percentage, by key; a line without one keeps its amount.
std::vector<TLinhaAlterada> Comissoes(const TLinhasLidas<TComissaoLida>& read, double pcVenda, double pcIndicacao);
// Those written, the columns only, the cursor left on the last line.
void GravaComissoes(TDataSet& lines, SaleDocument::TLinesDraft* draft, const TDataSet& header);
// The header's net total and what remains to receive, from its figures.
void Totaliza(TDataSet& header);
// The header's totals summed again from its lines.
void Resoma(TDataSet& header, TDataSet& lines);

// ---- The supplier NF-e import -----------------------------------------------------------------

// A supplier NF-e's staged items of the access key (its digits) appended as the lines, the
// header's figures reset first (with busy set) and the progress told as (visible, items,
// position). Refusal: the first item that cannot be taken (the lines before it stay), or, when the
// items could not be read or a line could not be posted (the pending line cancelled), the
// fractioning notice.
struct TCarga {
    int Count = 0;
    QString Refusal;
    bool HideProgress = false; // the refusal hides the progress bar
};
TCarga CarregaImportados(TDatabase& db, TDataSet& header, TDataSet& lines, SaleDocument::TLinesDraft* draft,
                         const QString& chave, bool& busy, const std::function<void(bool, int, int)>& progress);
// One payable per duplicate of the NF-e, with the header's values (user: the login that makes
// them).
void AcrescentaPagar(TDataSet& payables, const TDataSet& header, const ImportaItens::TNFe& nfe, const QVariant& user);

// ---- The header strip -------------------------------------------------------------------------

// The supervisor whose password is the typed text, in capitals or as typed: found, with its code
// when the search reads one. Leaves the search closed.
struct TSupervisor {
    bool Found = false;
    std::optional<int> Code;
};
TSupervisor Supervisor(TdadosF& dados, const QString& typed);
// The number column given back the number it held before (none below 1).
void RestauraNumero(TDataSet& header, const QString& column, int number);
// A text column written only when it holds another text (a write fires its handlers).
void GravaSeDifere(TDataSet& row, const QString& column, const QString& text);
// A document being edited whose rental-invoice box was ticked takes back the number it had when
// its edit began (NF; none: cleared). False, and nothing written, for any other state or an
// unticked box.
bool NumeroDaLocacao(TDataSet& header, bool ticked, const QString& numberOnEdit);
// The day a date column shows in the calendar: its own when it holds a date, else the given today.
double DiaDoCalendario(const TField* date, double today);
// The customer's vehicles whose name holds the typed text.
void AbreVeiculos(TQuery& vehicles, const QVariant& customer, const QString& typed);
// The picked vehicle's columns, for the header.
SaleDocumentHeader::THeaderChange Veiculo(const TDataSet& vehicles);
// A list read again when open; one that cannot be keeps the rows it had.
void Atualiza(TDataSet& list);

// ---- Scopes -----------------------------------------------------------------------------------

// A list closed for a scope and opened again on every way out (always: even when it was closed
// before); a failure to open leaves it closed.
class TListaFechada {
public:
    TListaFechada(TDataSet& list, bool always);
    ~TListaFechada();
    TListaFechada(const TListaFechada&) = delete;
    TListaFechada& operator=(const TListaFechada&) = delete;

private:
    TDataSet& list_;
    bool reopen_;
};

} // namespace CadVendaItensDados
