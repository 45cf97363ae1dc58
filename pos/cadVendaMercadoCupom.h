#pragma once
// Pure routines of the point of sale's own prints: the receipt's rows of a loaded sale, the customer receipt and
// the order tickets composed as receipt lines, the vouchers' text, the job row the print routing
// writes for the queue program and the unprinted-lines indicator. Nothing here touches a widget or
// the database; the form's units (cadVendaMercadoUCupom.cpp, cadVendaMercadoUImprimir.cpp) read the
// rows and settings, call these and print.

#include "platform/print/ReceiptPrinter.h"
#include "pos/cadVendaMercadoRules.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace SaleDocument {
struct TSaleDocument;
struct TReceiptNames;
} // namespace SaleDocument

namespace cadVendaMercadoCupom {

// ---- The receipt's rows ------------------------------------------------------------------------

struct TReceiptQuery {
    bool Reprint = false;       // from F7: weighed lines kept apart, the partial payment shown
    bool Grouped = false;       // EMPRESA_F7DETALHADO = "N": lines of one product summed
    bool OnlyUnprinted = false; // the ticket pass: lines with VENDAITEM_IMPRIMIU null
    bool Voucher = false;       // the vouchers: products printing a voucher only
    bool ByGroup = false;       // the pass of one printer group
};

// ---- The receipt and the tickets ---------------------------------------------------------------

struct TReceiptRow {
    // Customer and sale (repeated on every row).
    QString TipoCliente, CpfCnpj, RgIe, NomeRazao, Convenio;
    rtl::Currency CliCredito{};
    int Pedido = 0; // VENDA.NF
    rtl::Currency TotalBruto{}, TotalLiquido{}, VlDesconto{}, NotaVlAprazo{}, NotaTotRecParcial{};
    QString NotaTrocoCredito;
    int NotaMesa = 0;
    rtl::Currency TrocoBanco{}, TrocoCheque{}, TrocoDinheiro{}, RecBanco{}, CartaoCredito{}, RecCheque{};
    QString ReceberAprazo;
    rtl::Currency RecCredCli{}, RecDinheiro{}, TrocoCredito{}, VlJuros{};
    int NrParcelas = 0;
    // The line.
    int CodVendaItem = 0;
    int CodProduto = 0;
    QString NomeProduto, Unidade;
    double Medida = 0, Qtde = 0, VlUnit = 0; // the unit price to ten decimals
    rtl::Currency VlTotal{};
    QDateTime Inicio;
    // The pizza columns of the line (tickets of "PIZZA" and "PIZZA ENTREGA").
    QString PizzaTamanho, PizzaBorda, PizzaSaborBorda, PizzaPromocional, PizzaObs;
    QStringList PizzaSabores; // SABOR1 to SABOR5, empty ones included
};

struct TInstalment {
    int Parcela = 0;
    QDate Vencimento;
    rtl::Currency Valor{};
};

// A row per printed line of the loaded sale, the lines not cancelled whose product has a group
// with its taxes (of the pass's printer `group` when `ByGroup`). Summed, one product's lines of one
// name and price make one row (on a reprint, weighed lines stay apart), with the average unit
// price; each row repeats the customer, the sale, the sale's payments and its last instalment.
QList<TReceiptRow> ReceiptRows(const TReceiptQuery& q, const SaleDocument::TSaleDocument& sale,
                               const SaleDocument::TReceiptNames& names, const QString& group = QString());

// The instalments the receipt lists (those with RECEBER_APRAZO null), by number.
QList<TInstalment> ReceiptInstalments(const SaleDocument::TSaleDocument& sale);

struct TReceiptInput {
    bool Ticket = false; // the ticket layout (the sale open at the screen)
    bool Reprint = false;
    bool Detailed = false;      // EMPRESA_F7DETALHADO = "S"
    bool GroupTickets = false;  // EMPRESA_IMPRIME_GRUPO = "S"
    QString Group;              // the printer group of the ticket pass
    QString OrderNote;          // the order-note dialog's text
    int MarginLeft = 0;         // ECF_MARGEM_ESQ
    QString Message;            // ECF_MSGCUPOM
    int SkipLines = 0;          // ECF_LINHAS_SALTAR
    bool ServiceCharge = false; // ECF_COMISSAO = "S"
    double ServicePercent = 0;  // ECF_TAXA
    QString Fantasia, Telefone, Cnpj;
    QString TableWord = QStringLiteral("MESA"); // by the table-field letter
    int ScreenTable = 0;                        // the screen's sale: its table number and total
    rtl::Currency ScreenTotal{};
    bool WalkIn = false;    // the screen's sale has the walk-in customer
    QString Identification; // NOTA_IDENTIFICACAO of the screen's sale
    bool Delivery = false;  // "Entrega" or "Ifood"
    QString DeliveryPhone, DeliveryPlace, DeliveryPayment, DeliveryNote;
    QString User;
    QDateTime Now;
    QList<TReceiptRow> Rows;
    QList<TInstalment> Instalments;
};

// The word before the table number: "CARTAO" (C), "VENDA" (V), "PULSEIRA" (P), else "MESA".
QString TableWord(const QString& tableKind);
// Half-even rounding of the centring blanks.
int CentreBlanks(int length);
// The receipt or the ticket of one pass, accents stripped, every line led by the margin.
print::TReceipt Compose(const TReceiptInput& in);

// ---- Vouchers ----------------------------------------------------------------------------------

// The number of vouchers of a line: one per whole unit.
int VoucherCount(double quantity);
// The text of one voucher (sent raw, lines ended by "\r\n").
QString VoucherText(const QString& productName, const QString& user, int table, const QDateTime& now);
// The model number of the station's printer for the library; -1 when it names none of them.
int VoucherModel(const QString& stationPrinter);

// ---- Print routing -----------------------------------------------------------------------------

struct TRoutingState {
    QString PrintsOn; // ECF_IMPRIMIR_EM
    bool FiscalRequested = false;
    bool ReceiptRequested = false;
    bool TicketMode = false;
    bool NfceRequested = false;
    bool PrintOnly = false;
    bool ManualNfce = false; // ECF_NFCE_IMPMANUAL = 'S'
    QString OwnCash{};       // the station's register number
    QString PrintCash{};     // ECF_IMP_NRCAIXA
};

struct TJobRow {
    QString Tipo;      // 'N', 'E', 'Ë' or 'F'
    QString Caixa;     // ECF_NRCAIXA
    QString SoImprime; // 'E' or empty (not written)
};

struct TRouting {
    bool PrintTickets = false; // the open sale: its tickets printed here
    bool ReceiptJob = false;   // Receipt below is written
    TJobRow Receipt;
    bool FiscalJob = false; // a 'F' row unless one is queued already
    TJobRow Fiscal;
    bool ClearRequests = false; // the main window's request flags cleared
};
TRouting Route(const TRoutingState& s);

// "TOTAL DE ITENS: 02"
QString UnprintedText(int count);

// The unprinted-lines mark beside the item list and the list's height with it: never shown
// unless the tickets go by printer group (a table's list is then the shorter), shown with the
// count when lines wait.
struct TUnprintedMark {
    bool Shown = false;
    QString Text;
    int ListHeight = 0;
};
TUnprintedMark UnprintedMark(bool byGroup, bool table, int count);

} // namespace cadVendaMercadoCupom
