#pragma once
// Order tickets without widgets: the ticket as a list of lines with running attributes, every block
// of a ticket, the line breaking, the unit counting and the routing of a run (which items share a
// ticket, which printers print it, under which title), plus the database routines of a run: the
// order-pad numbers and the claim of an item by one station.
//
// A run is driven by TRun: it walks the item rows of the run context, composes the tickets and hands
// each finished one to a print callback, one job per ticket and printer. Items are claimed in the
// database before they enter a ticket (see Claim); the items of tickets that never printed are given
// back at the end of the run, also when the run stops on an error.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class TDatabase;

namespace cadImprimeFichaRules {

// ---- The ticket ---------------------------------------------------------------------------------

struct TAttrs {
    QString Face = QStringLiteral("Tahoma");
    int Size = 8; // points
    bool Bold = false;
    bool Underline = false;
    unsigned Color = 0; // 0xRRGGBB
    bool operator==(const TAttrs&) const = default;
};

struct TLine {
    QString Text;
    TAttrs Attrs;
    QString Picture;    // a picture line: the logo's local file (Text is then empty)
    QString PictureRtf; // its rich-text picture text
};

class TTicket {
public:
    // The attributes of the lines added from now on; they stay until changed, also across Clear.
    TAttrs Cur;
    void Add(const QString& text);
    void AddPicture(const QString& file, const QString& rtf);
    void Clear() { lines_.clear(); }
    const QList<TLine>& Lines() const { return lines_; }
    bool IsEmpty() const { return lines_.isEmpty(); }
    // The text lines joined by "\n" (a picture line is "[LOGO]").
    QString Text() const;
    // One line per ticket line: face, size, B/U marks, colour when not black, "|", the text.
    QString Dump() const;
    // Rich text for the printer: one block per line with its own face, size and style.
    QString Html() const;

private:
    QList<TLine> lines_;
};

// ---- Inputs of a run ----------------------------------------------------------------------------

// One item row of the caller's list.
struct TItemRow {
    int Item = 0; // COD_VENDAITEM
    int Sale = 0; // NOTA_FISCAL
    QString Servico;
    double Qtde = 0;
    double VlUnit = 0; // ten decimals
    rtl::Currency VlVendido{};
    QString Printer[3]; // GRUPO_IMPRESSORA, 2, 3
    QString PizzaTamanho, PizzaBorda, PizzaSaborBorda, PizzaObs, PizzaPromocional;
    QString PizzaSabor[5];
    int AcaiCodigo = 0;
    QString Funcionario; // NM_FUNCIONARIO
};

// The texts the point-of-sale screen shows.
struct TScreenTexts {
    QString Mesa;          // NOTA_MESA
    QString MesaComanda;   // NOTA_MESACOMANDA
    QString Identificacao; // NOTA_IDENTIFICACAO
    QString Entregar;      // VENDA_ENTREGAR: S, B, I, N or empty
    bool Bebida = false;   // VENDA_BEBIDA ticked
    QString Local;         // VENDA_ENTREGAR_LOCAL
    QString Para;          // VENDA_ENTREGAR_PARA (payment)
    QString Obs;           // VENDA_ENTREGAR_OBS
    QString Telefone, Bairro;
    QString Total;            // the order total as shown
    bool MesaVisible = false; // the table-number field is visible
};

struct TOptions {
    bool TicketPerUnit = false;
    bool SinglePrinter = false;
    bool TwoCopies = false;
    bool TicketsByGroup = false;
    bool TicketsWithoutValues = false;
    bool ServiceNumberPanel = false;
    bool ServiceNumberTicket = false;
    bool NoTable = false;
    int TableRegisterCode = 0;
};

struct TStation {
    int EcfCodigo = 0;
    QString DeliveryPrinter; // ECF_IMPRESSORA_ENTREGA
    QString ReceiptPrinter;  // ECF_IMPRESSORA_NFCE
    QString UserName;
    QString WebAddress;
};

struct TRunContext {
    bool Reimpressao = false;  // reprint mode; checkout mode otherwise
    bool ImprimeTodos = false; // reprint mode: every pending item of the list
    QList<TItemRow> Rows;      // from the current row of the caller's list onwards
    TScreenTexts Screen;
    TOptions Options;
    TStation Station;
    QString Mesa, Comanda, SenhaAtendimento; // checkout footer
    QString LogoFile;                        // local file of the logo, empty for none
    QString LogoRtf;
    rtl::TDateTime Now = 0;
};

// ---- Formats and small rules --------------------------------------------------------------------

QString Money(double v);            // "#########0.00"
QString Weight(double v);           // "#########0.000"
QString UnitPrice(double v);        // "########0.00"
QString LongRule();                 // 3 blanks, 34 hyphens
QString MediumRule();               // 1 blank, 21 hyphens
QString ShortRule();                // 1 blank, 14 hyphens
QString DashLine();                 // 1 blank, 31 hyphens
bool HasFraction(double qtde);      // weighed goods
bool Named(const QString& printer); // neither empty nor "NENHUMA"
// Tickets of a row: a quantity with a fraction counts as one, else the quantity (0 or less: none).
int Units(double qtde);
// Checkout without group routing: the quantity rounded to the nearest whole, half to even.
int RoundedUnits(double qtde);
// The share of a network name ("\\server\share" -> "share"); other names unchanged.
QString ShareName(const QString& printer);
// The first name of an employee (up to its first blank).
QString FirstName(const QString& name);
// The logo: "corvel.bmp", else "cupom.bmp", in the images folder (mapped); empty when neither.
QString LogoFile();

// Breaks a text (line breaks start new paragraphs) into the lines a 270-pixel box shows at `points`.
using TBreaker = std::function<QStringList(const QString& text, int points)>;
QStringList BreakLines(const QString& text, int points);

// ---- The blocks ---------------------------------------------------------------------------------

// Order-pad number query: the lowest (or highest) open NOTA_MESA of the register, with or without
// the negative-number condition; 0 when none. May raise.
using TOrderPad = std::function<int(bool highest, bool negative)>;

// A composition written inside an item block of a reprint ticket (the pasta dish, the açaí cup).
struct TBlocks;
using TComposition = std::function<void(TBlocks& blocks, const TItemRow& row)>;

struct TBlocks {
    const TRunContext& C;
    TTicket& T;
    TBreaker Break = BreakLines;
    TOrderPad OrderPad{};
    TComposition ImprimeMacarrao{}, ImprimeAcai{}; // unset: nothing written

    void Broken(const QString& text, int points);
    void Logo();
    void ReprintHeader(bool first);
    void DrinkWarning();
    void ItemBlock(const TItemRow& r);
    void PizzaLines(const TItemRow& r);
    void Separator();
    // Order information and the delivery or customer block; `last`: the ticket ends with the list's last item.
    void OrderInfo(bool last);
    void Delivery(bool last);
    void Customer();
    void ReprintFooter();
    void CheckoutHeader();
    void CheckoutUnitLine(const TItemRow& r);
    void CheckoutLogoHeader();
    void RoutedUnitLine(const TItemRow& r);
    void CheckoutFooter();

private:
    bool ShowsTotal(bool last) const;
    bool ServiceNumbers() const { return C.Options.ServiceNumberPanel || C.Options.ServiceNumberTicket; }
};

// ---- The run ------------------------------------------------------------------------------------

struct TJob {
    QString Title;   // "MIRAV FICHA", "MIRAV FICHA 2", "MIRAV FICHA 3"
    QString Printer; // the wanted name (a share name already reduced)
    TTicket Ticket;
    QList<int> Items;
};

struct THooks {
    // Prints one job; answers the error, empty when printed.
    std::function<QString(const TJob&)> Print;
    // Claims an item for this station; false when another has it. Unset: every item is taken.
    std::function<bool(int item)> Claim;
    std::function<void(const QList<int>& items)> GiveBack;
    // Marks an item printed unconditionally (a chosen item reprinted on the single printer).
    std::function<void(int item)> Mark;
    TOrderPad OrderPad{};
    TBreaker Break = BreakLines;
    TComposition ImprimeMacarrao, ImprimeAcai;
};

// A print that failed: the run stops on it.
struct EPrintFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TRun {
public:
    TRun(const TRunContext& context, THooks hooks);
    // Runs every ticket; raises on the first error after giving back what did not print.
    void Execute();
    const QList<TJob>& Printed() const { return printed_; }
    QList<int> Claimed() const { return claimed_; }

private:
    void Reprint();
    void CheckoutPlain();
    void CheckoutRouted();
    void Print(const QString& title, const QString& printer, const QList<int>& items);
    void Finish(bool done);
    const TRunContext& c_;
    THooks h_;
    TTicket t_;
    QList<TItemRow> rows_;
    QList<int> claimed_;
    QList<int> printedItems_;
    QList<int> noUnits_;
    QList<TJob> printed_;
};

// ---- Database routines --------------------------------------------------------------------------

// The items of a closed sale that still need a ticket (not cancelled, of a product that prints
// tickets, VENDAITEM_IMPRIMIU 'N' or null), each with its group's three printers (GroupPrinters:
// the station's CAD_IMPGRUPO row with printers per station), ordered by those printers.
QList<TItemRow> CheckoutRows(TDatabase& db, int sale, int station);
// The lowest or highest open parked number of the register (0 when none): every value a parameter.
int OrderPadNumber(TDatabase& db, bool highest, bool negative, int tableRegisterCode, int ecfCodigo);
// Sets VENDAITEM_IMPRIMIU 'S' only while it is pending (null; 'N' too with `pendingN`); true when this
// call changed the row. A concurrent update is retried, so of two stations exactly one gets it.
bool Claim(TDatabase& db, int item, bool pendingN);
void GiveBack(TDatabase& db, const QList<int>& items);
void Mark(TDatabase& db, int item);

} // namespace cadImprimeFichaRules
