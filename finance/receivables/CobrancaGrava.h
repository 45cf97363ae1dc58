#pragma once
// The receivables console's collection history, its change of instalment values and its
// export of the listing. Widget-free; the console calls them.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace CobrancaGrava {

// ---- Collection history ---------------------------------------------------------------------

// ",101,102," for the instalments of an entry; empty for an entry about the customer as a whole.
QString ReceberList(const QList<int>& recCodigos);

struct TEntrada {
    int Codigo = 0; // 0 for a new entry
    int Cliente = 0;
    QString DtCobranca, DtProxima; // as typed ("  /  /   00:00" when empty)
    QString OsNf, Historico;
    QList<int> Parcelas; // a new entry's instalments
    int Usuario = 0;
    QString Login;
};

// The entries shown for an instalment: the customer's entries about no instalment and every
// entry naming the instalment; newest contact first. Keys only.
QList<int> EntriesFor(TDatabase& db, int codCliente, int recCodigo);

// Stores the entry and, for a new one, its instalment links, in one transaction; returns its key
// (a new key from the generator). Refuses an empty history with "Favor informar o histórico!".
// The contact date falls back to `agora` when not a date-time text; the next contact is left as
// it was when empty and emptied when it does not convert.
int Save(TDatabase& db, const TEntrada& e, rtl::TDateTime agora,
         const std::function<void()>& antesDosVinculos = nullptr);
// Deletes the entry with its instalment links in one transaction.
void Delete(TDatabase& db, int codigo);

// ---- Value change -----------------------------------------------------------------------------

// "&Valor": the open instalments get the value; the others are left. Each boleto touched gets
// the sum of its instalments and goes back to the next remittance, with the instruction "ALTERAR
// VALOR" when the bank already has it. One transaction; refuses 0,00 or less with "Favor informar
// o valor!". Returns how many instalments changed.
int ChangeValue(TDatabase& db, const QList<int>& recCodigos, rtl::Currency valor,
                const std::function<void(int recCodigo)>& parcelaGravada = nullptr);

// ---- Export -------------------------------------------------------------------------------------

// The listing as a workbook: labels in row 1, listing row n (from 0) in row n + 2, fitted columns.
win::TWorkbook ExportListing(const QStringList& rotulos, const QList<QStringList>& linhas);

} // namespace CobrancaGrava
