#pragma once
// The registers of the fiscal book read from the database: the units (0190), the items with
// their unit conversions (0200, 0220) and the nozzle items, and the database's documents of
// block C (C100, C170, C190). Each reads its statement once, forward, with every value bound.

#include "fiscal/books/sped/cadSpedRules.h"

#include <functional>
#include <vector>

class TDatabase;
class TQuery;

namespace cadSpedDocuments {

struct TRunOptions {
    cadSpedRules::TItemOptions Items;
    rtl::TDateTime First = 0; // first day of the period
    rtl::TDateTime Limit = 0; // the day after the last
    int ComprasDays = 0;      // suiEdit1
    int VendasDays = 0;       // suiEdit6
    int StockYear = 0, StockMonth = 12;
    QString CompanyCnpj; // as stored
};

// The day-option window of the unit statement and the conversions: [first, end).
struct TWindow {
    rtl::TDateTime First = 0, End = 0;
};
TWindow DayWindow(const TRunOptions& o, bool conversions);

// 0190: the units in the order of the lines; the count line also for none.
QStringList Unidades(TDatabase& db, const TRunOptions& o, cadSpedRules::TSpedFrame& frame,
                     const std::function<void()>& check);

// 0200 with its 0220, the fuels of the LMC lines without an item, the nozzle items, and the
// count lines. statement receives the item statement's text before it runs.
struct TItemProgress {
    std::function<void(int rows)> Opened;
    std::function<void()> Step;
    std::function<void(const QString& text)> Statement;
};
void R0200(TDatabase& db, const TRunOptions& o, const QStringList& units, cadSpedRules::TSpedFrame& frame,
           const std::function<void()>& check, const TItemProgress& progress = {});

// The pass over the database's documents. Stopped holds the message of an entry without items.
struct TBlockC {
    int C100 = 0, C170 = 0, C190 = 0, Lines = 0;
    rtl::Currency TotalEntradas;
    QString Stopped;
    bool Rows = false; // the statement had rows
};
TBlockC C100170(TDatabase& db, const TRunOptions& o, const QStringList& units, cadSpedRules::TSpedFrame& frame,
                const std::function<void()>& check);

// The staged NF-e and NFC-e of block C in key order (check runs before each): a cancelled one as
// its C100 alone, the others as C100 with their items (withItems) and one C190 per analytic group.
// The participant of a model 55 is the customer whose CPF_CNPJ is the document's tax number.
// The staged documents in key order; the customer of a tax number (PCPFCNPJ); a document's items
// (PID) and its analytic groups (PNF, PMODELO, PSERIE); the period's freight documents (PDATA1,
// PDATA2 exclusive).
QString StagedDocumentStatement();
QString StagedCustomerStatement();
QString StagedItemStatement();
QString StagedGroupStatement();
QString FreightStatement();
struct TStagedPass {
    int C100 = 0, C170 = 0, C190 = 0;
    bool Rows = false;
};
TStagedPass StagedDocuments(TDatabase& db, rtl::TDateTime periodFirst, bool withItems, cadSpedRules::TSpedFrame& frame,
                            const std::function<void()>& check);

// Blocks B and C: B as an empty block, C001, the staged documents, the database's documents, the
// bills (C500, C590), C990 and the count lines. C001 is "0" when any of them has rows or the staged
// NFC-e total is not zero. A document pass stopped on an entry without items writes no bill and no
// C990 (Stopped holds its message).
struct TBlockCFrame {
    int Lines = 0; // C100, C170, C190, C500 and C590 lines
    rtl::Currency TotalEntradas;
    QString Stopped;
};
TBlockCFrame BlocoBC(TDatabase& db, const TRunOptions& o, const QStringList& units, bool nfceTotal,
                     cadSpedRules::TSpedFrame& frame, const std::function<void()>& check);

// The company's state for 0000: its ESTADO when that holds two letters, else the UF of the state
// whose name it holds.
QString CompanyState(TDatabase& db, const QString& estado);

// 0150: the participants of the period (documents, staged tax numbers, card administrators,
// freight carriers, bill suppliers), each once, in code order; the count line also for none.
QString ParticipantStatement();
void Participantes(TDatabase& db, const TRunOptions& o, cadSpedRules::TSpedFrame& frame,
                   const std::function<void()>& check);

// 0400: the natures of the CFOPs of the database's documents, in CFOP order; its count line when
// there is one.
void R0400(TDatabase& db, const TRunOptions& o, cadSpedRules::TSpedFrame& frame, const std::function<void()>& check);

// Block E: E001, E100 and E110 with the credits, one E200 and E210 per state of substitution
// (check runs once per state), the count lines and E990.
void BlocoE(TDatabase& db, rtl::TDateTime first, rtl::TDateTime limit, rtl::Currency credits,
            cadSpedRules::TSpedFrame& frame, const std::function<void()>& check);

// The bills of the period (PDATA1 inclusive, PDATA2 exclusive): of energy, water and gas
// (communication false) or of telephone and communication, in date order.
QString BillStatement(bool communication);
cadSpedRules::TBill ReadBill(TQuery& q);

// C500 and C590 per bill of energy, water and gas of the period (check runs before each), then
// their count lines; nothing at all without bills. Returns the lines written.
int Energia(TDatabase& db, rtl::TDateTime first, rtl::TDateTime limit, cadSpedRules::TSpedFrame& frame,
            const std::function<void()>& check);

// Block D: D100 and D190 per freight document, D500 and D590 per telephone or communication bill,
// D990 and the count lines; the empty block without either. Returns the freight documents' ICMS,
// the run's credits.
rtl::Currency BlocoD(TDatabase& db, rtl::TDateTime first, rtl::TDateTime limit, cadSpedRules::TSpedFrame& frame,
                     const std::function<void()>& check);

// ---- Block 1 -----------------------------------------------------------------------------------
struct TCardAdministrator {
    int Code = 0;
    QString Name; // FANTASIA
    rtl::Currency Credit, Debit;
};
// The active card administrators in code order, each with the period's card receivables of sales
// with STATUS 'NORMAL' (first inclusive, limit exclusive): its own with two or more, all of them with
// one.
std::vector<TCardAdministrator> CardAdministrators(TDatabase& db, rtl::TDateTime first, rtl::TDateTime limit);
// Block 1 of the period (first and last day inclusive): the empty block before 01/07/2012; else
// 1001, 1010 by the cards and the fuel book's lines, the 1600 lines of the cards as confirmed, per
// product and day of the LMC 1300 with its tanks (1310) and their nozzles (1320), the pumps (1350),
// their seals up to the last day (1360) and nozzles (1370), the count lines and 1990. Check runs
// once per product and day and per pump.
void Bloco1(TDatabase& db, rtl::TDateTime first, rtl::TDateTime last, const std::vector<TCardAdministrator>& cards,
            cadSpedRules::TSpedFrame& frame, const std::function<void()>& check);

// ---- Block H -----------------------------------------------------------------------------------
// The stock log's inventory at the stock date: PTIPO, PDATA (the first day after the stock month).
QString InventoryStatement();
struct TInventory {
    int Items = 0;
    rtl::Currency Total;
};
struct TInventoryProgress {
    std::function<void(int rows)> Opened;
    std::function<void()> Step;
    std::function<void(rtl::Currency total)> Total;
    // Each inventoried product as written: code, name, quantity, unit, unit value and the NCM's
    // substitution flag as text (empty for none).
    std::function<void(const QString& code, const QString& name, double quantity, const QString& unit, double unitValue,
                       const QString& flag)>
        Product;
};
// Block H: the empty block without "Gerar Bloco H"; else H001, H005 (placed before the H010 lines)
// and one H010 per product in stock at the stock date, from the stock log or, with a day option,
// estimated from the chosen days' movements; the quantities and costs raised by the additions;
// the count lines and H990. Check runs once per product (per movement row in the estimate).
TInventory BlocoH(TDatabase& db, const TRunOptions& o, const QStringList& units, rtl::TDateTime periodStart,
                  int addQuantity, double addPercent, cadSpedRules::TSpedFrame& frame,
                  const std::function<void()>& check, const TInventoryProgress& progress = {});

} // namespace cadSpedDocuments
