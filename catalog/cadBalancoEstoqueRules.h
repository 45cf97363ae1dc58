#pragma once
// The stock count kept in the product rows: posting a count, the totals, and the three whole-table
// operations. Each operation runs in one transaction and leaves every product as it was when any of
// its statements fails.

#include <QString>

class TDatabase;

namespace cadBalancoEstoqueRules {

inline const QString kSim = QStringLiteral("SIM");
inline const QString kNao = QStringLiteral("NÃO");
inline const QString kLogBalanco = QStringLiteral("BALANÇO ESTOQUE");
inline const QString kLogZeramento = QStringLiteral("ZERAMENTO BALANÇO");

// The rule applied before a count row is posted; false when the row must not be posted (blank name).
struct TCountRow {
    QString Name;
    double Stock = 0;   // QT_ESTOQUE as the grid holds it
    double Counted = 0; // QTDE_CONFERIDA
    QString Conferido;
    double Diferenca = 0;
};
bool ApplyPostRule(TCountRow& row);
// Space on a row: anything but 'NÃO' becomes 'NÃO', 'NÃO' becomes 'SIM'.
QString ToggleConferido(const QString& current);

struct TTotals {
    int Total = 0;      // active products
    int Counted = 0;    // active products counted
    double Percent = 0; // 0 when there is no active product
};
TTotals ReadTotals(TDatabase* db);

// "Recomeçar": every product uncounted, its difference the whole stock.
void Recomecar(TDatabase* db);
// "Corrigir Estoque": the counted products take their count as stock, then every count is reset.
void CorrigirEstoque(TDatabase* db, int userCode);
// "Zerar": both stocks of every product to 0; the count columns stay. Returns the statement text
// for the trace file.
QString ZerarSql();
void Zerar(TDatabase* db, int userCode);

// How the search of the barcode field ends: found as barcode, found as code, or not found.
enum class TSearchResult { Barcode, Code, NotFound };
// Whether a text not found as a barcode is tried as CODIGO (at most 9 characters).
bool TryAsCode(const QString& text);

} // namespace cadBalancoEstoqueRules
