#pragma once
// What "&Gerar Parcelas" does to a document, worked out before the screen touches its rows: the
// header columns it writes, the receivable rows of a sale or the payable rows of a purchase (each
// with its columns), the blocked customer's stop, the instalment text and the credit check's
// outcome. The weekend questions are asked through a callback, in the order the rows need them.
// The screen reads the header into the input, writes what comes back and shows the messages.

#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasRules.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class TDatabase;

namespace CadVendaParcelasPlano {

namespace P = CadVendaParcelasRules;

struct TGeracaoEntrada {
    P::TPlanFigures Figures; // the typed figures; their refusal is checked before
    QString Forma;           // FORMA_PAGAMENTO
    QDate Today;
    bool PrimeiraAVista = false; // VENDA_ENTRADA_AVISTA
    bool Financing = false;      // VENDA_FINAN_CODIGO >= 1
    double TaxaFinan = 0;
    bool TaxaTyped = false; // TAXA_FINAN holds a value
    bool Open = false;      // BO_ORCAMENTO "S"
    // What the company's line of business does to it.
    CadVendaDatasRules::TFatosDoRamo Fatos;
    bool AprovarAPrazo = false;
    // The header's values every row repeats (Number: NF of a sale, NF_ENTRADA of a purchase), and a
    // receivable's user.
    QVariant Department, Customer, Document, Number, DocDate, User;
    bool CustomerBlocked = false; // blocked, or the consumer on a closed document
    qint64 Card = 0;              // the customer's card; 0 none
    int PlanCode = -1;
    bool PlanEntry = false;
    rtl::Currency Limite; // the customer's monthly limit
};

// The customer's part of the input: blocked (or the company's consumer on a closed document) and
// the card (customer: the customer row, none without one).
void DoCliente(TGeracaoEntrada& in, const TDataSet* customer, const QString& consumer);
// The company's part: what its line of business does, its approval of credit sales, and with its
// consumer the customer's part.
void DaEmpresa(TGeracaoEntrada& in, const TDataSet* company, const TDataSet* customer);

// The input as the header holds it (PlanMode, the user when the header has none, the customer's
// and the company's values are the screen's to fill).
TGeracaoEntrada DoCabecalho(const TDataSet& h, const QDate& today);

struct TLinha {
    P::TRowValues Values;
    rtl::Currency Valor;
    QDate Due;
};

struct TGeracao {
    SaleDocumentHeader::THeaderChange Header; // the header's columns, written before the rows
    std::vector<TLinha> Rows;
    bool Blocked = false;                    // "Bloqueado para vendas a prazo!": the rows before the stop stay
    QString ValorParcela;                    // the instalment text; empty for none
    std::optional<P::TCreditOutcome> Credit; // a sale's credit check, when it has a customer
};

TGeracao Gera(TDatabase& db, const TGeracaoEntrada& in, const std::function<bool(Qt::DayOfWeek)>& moveToMonday);
// The question of a row due on a Saturday or a Sunday.
QString PerguntaFimDeSemana(Qt::DayOfWeek day);

// The plan's interest on the gross, to cents (NOTA_VL_OUTRAS_DESP of a plan).
double JurosDoPlano(double totalBruto, rtl::Currency juros);
// With the plan's surcharge per instalment when it has one.
double DespesaDoPlano(double totalBruto, double nrParcelas, rtl::Currency juros, rtl::Currency adicional);
// The same expense as the header's other expenses.
SaleDocumentHeader::THeaderChange DespesaNoCabecalho(double totalBruto, double nrParcelas, rtl::Currency juros,
                                                     rtl::Currency adicional);

// The refusal of a plan's required entry (empty when the entry passes): no entry typed
// (FocusEntry), or below the plan's minimum percentage of the net amount.
struct TEntradaRecusa {
    QString Message;
    bool FocusEntry = false;
};
TEntradaRecusa EntradaExigida(rtl::Currency entrada, rtl::Currency liquido, rtl::Currency pcEntrada);

// A payment form picked in the combo: what the tab does, in this order: the message, the form
// cleared (and the combo), the focus on the customer (Stop: nothing more), the financing code
// cleared, the rows dropped, the displays zeroed, the plan edits enabled or not, the header
// columns, the change button, the generation and the focus.
struct TFormaEntrada {
    QString Forma;
    bool Changing = false;   // a saved document being changed
    bool Purchase = false;   // the screen is in purchase mode
    bool NoCustomer = false; // no customer or supplier chosen
    bool Sale = true;        // "SAÍDA"
    bool Laundry = false;
    QDate Validity, Today, DocDate, FirstDue;
};
enum class TFoco { Nenhum, Cliente, NrParcelas, Forma, Parcelas };
struct TFormaPlano {
    QString Message;
    bool ClearForm = false, ClearCombo = false, Stop = false;
    bool ClearFinancing = false;
    bool DropRows = false;   // every row of the document
    bool DropHidden = false; // the hidden rows of a sale and every payable; no generation
    bool ZeroDisplays = false;
    std::optional<bool> Edits; // the plan's edits and the generation button
    SaleDocumentHeader::THeaderChange Columns;
    std::optional<bool> Alterar; // "Alterar Venc./Valores"
    bool Generate = false;
    TFoco Focus = TFoco::Nenhum;
};
// The input as the header holds it (the form, the modes, the customer and the business are the
// screen's to fill).
TFormaEntrada FormaDoCabecalho(const TDataSet& h, const QDate& today);
TFormaPlano FormaEscolhida(const TFormaEntrada& in);
// "NÃO GERAR COBRANÇA" refused: a CFOP that charges (or says nothing) and a user without the
// right to sell without charging.
bool SemCobrancaRecusada(TDatabase& db, const QString& cfop, bool userMay);
// Where Enter in the combo moves: the count of "OUTRO", the rows of the forms without a plan.
TFoco FocoAoConfirmar(const QString& form);

// The plans looked up by the typed text, those of the customer's group only when it has one.
SalesScreens::TPlanLookupRequest PedidoDePlano(const QString& typed, const TDataSet* customer);
// The plan the lookup chose, as the screen keeps it and as the header's edit takes it
// (SaleDocumentHeader::PlanChosen).
CadVendaLeituras::TPlano PlanoDe(const SalesScreens::TPlanLookupRequest& r);
SaleDocumentHeader::TPlan PlanoEscolhido(const SalesScreens::TPlanLookupRequest& r);

// A receivable row at its post: number 1 for the row of a document with an entry that has none,
// the programmed date its due date, a barter paid on its due date, and its description
// (firstService: the document's first line's, read only for a row that is not a card's).
struct TReceberAoGravar {
    bool Entrada = false; // the document has an entry
    double Station = 0;   // the document's ECF_CODIGO
    QString FirstService;
    bool Barter = false, Deposit = false;
    // The header's part (the first line's service is the screen's to read).
    static TReceberAoGravar FromRow(const TDataSet* header);
};
TCampos ReceberAoGravar(const TDataSet* row, const TReceberAoGravar& in);
// A new receivable row: its key, the header's document and customer, the header's station or else
// the logged one.
TCampos ReceberNovo(int64_t key, const TDataSet& header, const QString& logged);
// A payable row at its post: the codes chosen in the side panel (none below 0), the company and
// the currency.
TCampos PagarAoGravar(int employee, int group, int department, int vehicle, const QString& company);
// The value an edited receivable leaves on the last row so that the rows add up to the net
// amount shown (none when there is nothing to change or no amount is shown).
std::optional<rtl::Currency> UltimaBalanceada(const std::vector<rtl::Currency>& values, const QString& netShown);
// The refusal to keep changed rows whose sum, as shown, is not the net amount shown (the two
// compared by their digits); empty when they agree.
QString SomaRecusada(bool purchase, const QString& sumShown, const QString& netShown);

// The settlement screen a saved document opens at once: the receivables' for a sale, the
// payables' for a purchase; none for a quote, for a user without the right, or for a sale whose
// goods are collected ("RETIRADA").
QString TelaBaixa(bool quote, bool userMay, bool sale, const QString& form);
// The immediate settlement of a closed document's first row: the request to the settlement
// screen when the row is due today or earlier and not received; none otherwise.
std::optional<SalesScreens::TSettlementRequest>
BaixaImediata(const std::optional<CadVendaLeituras::TPrimeiraParcela>& first, int document, bool sale,
              const QDate& today);

// The payment form of the quick sale's choice (0 "À VISTA", 1 "OUTRO", 2 and 3 "NÃO GERAR
// COBRANÇA"; 2 generates at once); empty for another choice.
QString FormaVendaRapida(int choice);
// The quick sale's single row, due today.
SaleDocumentHeader::THeaderChange VendaRapida(const QDate& today);

// The plan's edits left over the header row as it stands (SaleDocumentHeader::EntryLeft,
// FirstDueLeft, DueDaysLeft).
SaleDocumentHeader::THeaderChange EntradaAoSair(const TDataSet& header);
SaleDocumentHeader::THeaderChange VencimentoAoSair(const TDataSet& header);
SaleDocumentHeader::THeaderChange DiasAoSair(const TDataSet& header, const QDate& today);

} // namespace CadVendaParcelasPlano
