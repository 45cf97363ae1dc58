#pragma once
// The header's edits of a sale as typed changes: a document's direction (a sale or a purchase)
// settled, a quote closed into a sale or a document opened as a quote, a partner chosen, the
// payment form and plan picked, the validity's days, the document's discounts edited and spread,
// the freight carried on the note, the access key, a supplier's note imported, the commissions,
// the observation left by a registration, the delivery state and the totals its lines give.
// Typed values in, the columns they change out (money as
// rtl::Currency); the screen writes the change to its view of the header and the save carries it
// as any other header column.

#include "platform/rtl/Currency.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentTotals.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace SaleDocumentHeader {

// A column's change: none leaves the column as it is; an empty value empties it.
template <class T> using TSet = std::optional<std::optional<T>>;

struct THeaderChange {
    TSet<int> NotaFiscal; // the key of a new document
    TSet<QString> EntradaSaida;
    TSet<int> UsuarioEncerrou;
    TSet<int> NotaDiasEntrada;
    TSet<QDateTime> NotaDtEntrada;
    TSet<QString> NotaGerarSped, NotaModelo, NotaSitDocumento;
    TSet<QString> CodCfop;   // the document's CFOP as typed or proposed
    TSet<QString> Devolucao; // "S" for a return; empty for none
    // The series and number of the transport documents (CT-e, MDF-e) the sale carries.
    TSet<int> CteSerie, CteNf, MdfeSerie, MdfeNf;
    TSet<QDateTime> DtVenda;
    TSet<int> ValidadeOrcDias;
    TSet<QDateTime> ValidadeOrc;
    TSet<QString> BoOrcamento; // "S" an open document, "N" a closed one
    TSet<QString> StatusNota;  // the document's kind as stored ("VENDA", "ORÇAMENTO", ...)
    TSet<qint64> NrOrcamento;
    TSet<int> Nf;
    TSet<QString> Temp; // the number a new quote held before its sale number
    TSet<QString> NotaChaveNfe;
    TSet<int> NfEntrada;
    TSet<QString> NotaSerie;
    TSet<QString> NotaIdentificacao; // a walk-in's name, written before its customer
    TSet<int> CodCliente, CodFornecedor, CodFuncionario, CodFuncionarioVendedor;
    TSet<QString> ComEssencia;
    TSet<QString> Observacao;
    TSet<QDateTime> DtReserva; // the reservation a check-in comes from, and who made it
    TSet<int> UsuarioReserva;
    TSet<int> FormapgtoCodigo;
    TSet<QString> FormaPagamento;
    TSet<int> VendaFinanCodigo;
    TSet<int> NrParcelas, DiasVencimento;
    TSet<rtl::Currency> VlEntrada;
    TSet<QString> VendaEntradaAvista;
    TSet<QDateTime> Dt1Vencimento;
    TSet<rtl::Currency> NotaVlOutrasDesp;
    TSet<rtl::Currency> NotaVlFrete;
    TSet<rtl::Currency> TotalBruto, TotalServico, TotalDesconto, DescontoServico;
    TSet<double> PcDesconto, PcDescontoServico;
    TSet<rtl::Currency> DescontoProdutos;
    // The commissions: the rates and the values they give of the net.
    TSet<double> VolumePesoliquido, VolumePesobruto;
    TSet<double> FuncPcVenda;
    TSet<rtl::Currency> FuncVlVenda;
    TSet<double> FuncPcIndicacao;
    TSet<rtl::Currency> FuncVlIndicacao;
    TSet<QString> VendaEstorno;
    TSet<rtl::Currency> TotalJuros;
    TSet<double> PcJuros;
    TSet<rtl::Currency> TotalLiquido;
    TSet<double> TotItens;
    TSet<rtl::Currency> TotalCusto, TotComissao;
    // The note's taxes and the kinds' totals an imported note starts without.
    TSet<rtl::Currency> NotaBcIcms, NotaVlIcms, NotaBcIcmsSubst, NotaVlIcmsSubst, NotaVlSeguro, NotaVlIpi,
        NotaTotRecParcial;
    TSet<rtl::Currency> VlDevolvido; // what a return gave back
    TSet<double> NotaQtHosp;
    TSet<rtl::Currency> NotaTotHosp;
    TSet<double> NotaQtLav;
    TSet<rtl::Currency> NotaTotLav;
    TSet<double> NotaQtLig;
    TSet<rtl::Currency> NotaTotLig;
    TSet<double> NotaQtFrig;
    TSet<rtl::Currency> NotaTotFrig, NotaTotRestante;
    // The delivery state summed from the lines.
    TSet<QString> Entregue;
    // Who and where a new document was begun, its freight modality, its state and kind.
    TSet<int> UsuarioCodigo;
    TSet<QDateTime> DtLcto;
    TSet<int> EcfCodigo, CodDepartamento;
    TSet<QString> Frete, Status, TipoNota, Vendedor;
    // A document of no note of its own ("S"), a substitute note's mark.
    TSet<QString> NotaSonfe, NotaSubst;
    // A paper invoice issued: its model, its number and the mark of a note sent.
    TSet<int> Modelo, NfEmissor;
    TSet<QString> NfeTransmitida;
    // The credit sale's approval; a boleto for the entry.
    TSet<QString> VendaAprovado, BoletoEntrada;
    // A rental's document ("S"); the phone's data typed ("S").
    TSet<QString> BoLocacao, CelularPreenchido;
    // The carrier and the vehicle's state on the transport page.
    TSet<int> CodTransportadora;
    TSet<QString> VeicUf;
    // The customer's vehicle chosen from its list.
    TSet<QString> Veiculo, Placa, Ano, Cor;
    // The financing the instalments were generated with.
    TSet<rtl::Currency> VendaJurosFinan, VendaValorFinan, VendaParcelaFinan;
    // The employees whose rates the sale's and the indication's commissions take.
    TSet<int> FuncComissaoVenda, FuncComissaoIndicacao;

    // The changed columns, in the order above (the key, then the direction: the screen reacts to it).
    std::vector<std::pair<const char*, QVariant>> Columns() const;
    bool Empty() const { return Columns().empty(); }
    bool operator==(const THeaderChange&) const = default;
};

// A change that empties one column.
template <class T> THeaderChange Emptied(TSet<T> THeaderChange::*column)
{
    THeaderChange c;
    (c.*column).emplace();
    return c;
}

// ---- The totals the lines give ----------------------------------------------------------------------

// The header's totals summed again from its lines.
THeaderChange Resummed(const SaleDocument::TResumTotals& t);
// The header's totals as a line edit left them (what was received in part is not the lines').
THeaderChange TotalsShown(const SaleDocument::THeaderTotals& t);
// The net as the header's figures give it, and the remainder less what was received in part.
THeaderChange NetShown(rtl::Currency net, rtl::Currency receivedInPart);
// The remainder alone, as money (the column is a double: never written from a double's difference).
THeaderChange Remainder(rtl::Currency remainder);

// ---- The key and single columns the screen's commands write -----------------------------------------

// A new document's key.
THeaderChange NewKey(int key);
// The document's date (DT_VENDA), its observation, its sale number (NF: the digits of `number`,
// empty empties it) and whether the phone's data was typed ("S"; null empties the mark).
THeaderChange DocumentDate(const QDateTime& when);
THeaderChange Observation(const QString& text);
THeaderChange SaleNumber(const QString& number);
THeaderChange PhoneData(const QVariant& flag);

// ---- The fiscal columns ----------------------------------------------------------------------------

// The document's CFOP; its direction by whether its CFOP is an exit one; the return mark of a
// direction changed (an entry made from a sale's CFOP is a return).
THeaderChange Cfop(const QString& cfop);
THeaderChange DirectionOf(bool exit);
THeaderChange ReturnOf(bool exit);
// The series and number of a transport document ("CTE" or "MDFE") taken into the sale; a null
// value empties its column.
THeaderChange TransportNumber(const QString& prefix, const QVariant& series, const QVariant& number);

// ---- The direction ---------------------------------------------------------------------------------

// What settles a document's direction: a purchase is a document whose CFOP is not an exit one,
// made in purchase mode and not a return. Nothing changes while the header is only browsed; a new
// purchase takes its entry date from the document's day and its fiscal defaults where empty.
struct TDirection {
    bool Purchase = false;
    bool Browsing = false, Inserting = false;
    std::optional<QDateTime> DtVenda{}; // none: null
    QString GerarSped{}, Modelo{}, SitDocumento{};
};
THeaderChange Direction(const TDirection& in);

// ---- A quote closed or opened ----------------------------------------------------------------------

// What the company's settings make of a document's dates and shown rows when its quote state changes
// (the line of business's facts, sales/SaleBusinessFacts).
using TQuoteFacts = SaleBusiness::TQuoteFacts;

// The document whose quote state changes, with the company's settings and the moment.
struct TQuoteState {
    TQuoteFacts Facts;
    bool ServiceShop = false;         // a plain shop that sells services
    std::optional<int> User;          // the user closing it; none: nobody logged
    QDateTime Now;                    // the moment of the change
    std::optional<QDateTime> DtVenda; // DT_VENDA as stored; none: null
    std::optional<QDateTime> Entrada; // NOTA_DT_ENTRADA; none: null
    bool ValidityNull = true;         // VALIDADE_ORC is null
    bool AlteringSaved = false;       // a stored document being altered
    bool PickUp = false;              // the validity edit shows the pick-up date
    bool Typed = false;               // the number was typed
    int ValidityDays = 0;             // the company's validity of a quote
    // A stored document holding its quote number; the number it held when its alteration began
    // (none: none); the number a new quote is proposed, asked only for a new one.
    bool QuoteStored = false;
    std::optional<qint64> QuoteWhenAltered;
    std::function<qint64()> NextQuote;
};
// A quote closed into a sale: the columns written before its number is proposed.
THeaderChange Closed(const TQuoteState& d);
// A document opened as a quote: its columns (Unlocked: the date and validity edits are enabled
// again; a typed number leaves them as they are); then, for a stored one, its instalments hidden
// (unless its receivables stay shown) and its payables; then its numbers: the quote's, kept
// from the alteration or proposed to a new one, and the sale's number emptied.
struct TOpening {
    THeaderChange Columns;
    bool Unlocked = false;
    bool HidesRows = false, HidesReceivables = false;
    THeaderChange Numbers;
};
TOpening Opened(const TQuoteState& d);

// ---- The partners ----------------------------------------------------------------------------------

// The customer (or the supplier) chosen by its code; a null code empties it.
THeaderChange Partner(bool supplier, const QVariant& code);
// What a chosen customer brings: its employee, the laundry's fragrance, and the supplier emptied
// when it is no active register.
struct TChosenCustomer {
    std::optional<int> Employee;
    QVariant Fragrance; // COM_ESSENCIA; null: left as it is
};
THeaderChange CustomerBrings(const TChosenCustomer& in);
THeaderChange SupplierDropped();

// ---- The payment form ------------------------------------------------------------------------------

// The form chosen (empty: none); no form and no plan; the financing rate dropped.
THeaderChange PaymentForm(const QString& form);
THeaderChange NoPaymentForm();
THeaderChange NoFinancing();
// "OUTRO": the first instalment due 30 days from today, the count typed by the user.
THeaderChange OpenPlan(const QDate& today);
// A form paid in one row: one instalment, no entry, due on `due` (none: no date).
THeaderChange SingleRow(const QDate& due);

// ---- The payment plan ------------------------------------------------------------------------------

// A plan picked from the register of plans.
struct TPlan {
    int Code = 0;
    QString Description;
    int Instalments = 0, Days = 0; // the instalments (0: none generated) and the first one's days
    bool Entry = false;            // the first instalment is an entry at sight
    rtl::Currency Interest{};      // the plan's interest, in percent of the gross
};
// What the plan writes, in turn: the plan on the header (its entry emptied); a single instalment,
// quietly (the screen's events leave it alone), before the plan's interest as the header's other
// expenses; the count and days, quietly; then the form, the entry at sight and the first due date,
// from the document's day and the plan's days (an entry's plan: the second item's, when it has
// one). A plan without instalments charges nothing and leaves the count and the dates typed.
struct TPlanChoice {
    THeaderChange Plan, Single, Interest, Quiet, Columns;
    bool Typed = false;
};
TPlanChoice PlanChosen(const TPlan& plan, rtl::Currency grossTotal, const QDate& documentDay,
                       std::optional<int> secondDays);
// The customer changed: the plan of the last one goes.
THeaderChange PlanDropped();

// The plan's edits left: an empty entry (none) is 0 and an entry on one instalment makes it two;
// the first due date gives its days from the document's day (nothing without both); the days give
// the first due date from today (none for no date).
THeaderChange EntryLeft(std::optional<rtl::Currency> entry, int instalments);
THeaderChange FirstDueLeft(const QDate& firstDue, const QDate& documentDay);
THeaderChange DueDaysLeft(int days, const QDate& today);

// ---- The validity's (a purchase's entry's) days --------------------------------------------------------

// A moment as the database's day number (TDateTime: the days since 30/12/1899, the time as the
// fraction); none when null.
using TDay = std::optional<double>;

// VENDA_VALIDADE_ORC_DIAS once the validity is left: the whole days from the document's date, 0
// for a validity not after it; none to leave the column as it is.
std::optional<int> ValidityDays(TDay venda, TDay validade);
// NOTA_DIAS_ENTRADA of a purchase: the days from the document's date to the entry, rounded.
std::optional<int> EntryDays(TDay venda, TDay entrada);
// The day a number of days after the document's (days below 0 count as 0); none without a date.
struct TDaysAfter {
    int Days = 0;
    TDay Day;
};
TDaysAfter DaysAfter(TDay venda, int days);

// The pair's date left: a sale's VENDA_VALIDADE_ORC_DIAS, a purchase's NOTA_DIAS_ENTRADA unless its
// edit shows no date (none: left as they are).
THeaderChange DateLeft(bool sale, TDay venda, TDay validade, TDay entrada, bool noDate);
// The pair's days left: VALIDADE_ORC of a sale, NOTA_DT_ENTRADA of a purchase (at the start of
// its day), and days below 0 written as 0.
THeaderChange DaysLeft(bool sale, TDay venda, int days);

// ---- The document's discounts ----------------------------------------------------------------------

// The four discount edits of the totals panel: the products' or the services' discount, typed as a
// value or as a percentage.
enum class TDiscountEdit { ProductValue, ProductPercent, ServiceValue, ServicePercent };
inline bool Percent(TDiscountEdit e)
{
    return e == TDiscountEdit::ProductPercent || e == TDiscountEdit::ServicePercent;
}
inline bool OfServices(TDiscountEdit e)
{
    return e == TDiscountEdit::ServiceValue || e == TDiscountEdit::ServicePercent;
}

// The header's discount figures as they stand after the edit.
struct TDiscountFigures {
    rtl::Currency TotalDesconto, DescontoServico, TotalBruto, TotalServico, TotalJuros;
    double PcDesconto = 0, PcDescontoServico = 0;
};
// What the edit sets on the other columns: a value, the percentage of its base (none on a base of
// 0; products: the gross less the services) and DESCONTO_PRODUTOS; a percentage, the value on its
// base, to cents (a product percentage holds a negative gross or service total at 0 first).
THeaderChange DiscountEdited(TDiscountEdit e, const TDiscountFigures& f);
// The edit's discount reaches its base plus the interest: refused.
bool DiscountAboveCeiling(TDiscountEdit e, const TDiscountFigures& f);
// The products' (or the services') discount given back as it was when its edit was entered.
THeaderChange DiscountRestored(bool services, rtl::Currency value, double percent);
// A products' discount value left at nothing leaves nothing to the products' discount.
THeaderChange DiscountSettled(rtl::Currency totalDesconto);

// The discounts spread over the lines, as the header then stands: its products' and services'
// discounts with their percentages, the products' discount, the net and the remainder.
struct TSpreadDiscounts {
    rtl::Currency TotalDesconto, DescontoServico, DescontoProdutos, TotalLiquido, NotaTotRestante;
    double PcDesconto = 0, PcDescontoServico = 0;
};
THeaderChange DiscountsSpread(const TSpreadDiscounts& d);

// ---- The freight -----------------------------------------------------------------------------------

// The transport document's service value, carried as the note's freight only when the document
// says it goes on the note; 0 otherwise.
THeaderChange Freight(bool onTheNote, rtl::Currency servicePrice);

// ---- The access key --------------------------------------------------------------------------------

// The document's access key typed, proposed or emptied (an empty key empties the column).
THeaderChange AccessKey(const QString& key);
// What a typed third party's key tells of its document: its issue day (none: left as it is), number
// and series, and the partner its CPF/CNPJ names (none: left as it is).
struct TKeyFacts {
    QDate Day;
    QString Number; // the digits without leading zeros; empty: none
    QString Series;
    std::optional<QVariant> Partner;
};
THeaderChange KeyRead(const TKeyFacts& k);

// ---- A supplier's note imported ------------------------------------------------------------------

// The note's key (its digits) and series ("0" for none), as the import starts.
THeaderChange NoteKey(const QString& key, const QString& series);
// An imported purchase starts without volumes, commissions, discounts, totals and taxes, on one
// row without entry.
THeaderChange NoteTaken();
// The header from the note once its lines are in: issued on `issued` (days since 30/12/1899) by
// the supplier, taken in today when issued in today's month (else on its issue date), its number.
struct TNoteHeader {
    double Issued = 0;
    int Supplier = -1;
    int Number = 0;
};
THeaderChange NoteHeader(const TNoteHeader& note, const QDate& today);
// A note with duplicates is paid by a plan of its own.
THeaderChange NoteDuplicates(bool any);
// The note's expenses the header carries, spread over the lines in this order once the lines are
// in: freight, insurance, other expenses, IPI; one above 0 is spread.
enum class TNoteExpense { Frete, Seguro, OutrasDesp, Ipi };
struct TNoteExpenses {
    rtl::Currency Frete, Seguro, OutrasDesp, Ipi;
};
std::vector<TNoteExpense> NoteExpensesToSpread(const TNoteExpenses& e);

// ---- The commissions -------------------------------------------------------------------------------

// A commission rate (FUNC_PC_VENDA or FUNC_PC_INDICACAO) or the net changed: the values it moves,
// each the rate of the net to the cent; any other column moves both.
THeaderChange Commission(const QString& column, rtl::Currency net, double pcVenda, double pcIndicacao);
// The employee's rate of a sale's commission or of an indication's, as the employee is chosen.
THeaderChange EmployeeRate(bool sale, double rate);

// ---- The observation and the delivery --------------------------------------------------------------

// The observation's lines left once its first ones pre-filled a customer's registration.
THeaderChange ObservationLeft(const QStringList& remaining);
// The document's delivery state as summed from its lines (null: none delivered).
THeaderChange DeliveryState(const QVariant& state);

} // namespace SaleDocumentHeader
