#pragma once
// The writes of the console's small dialogs: the collection type register and the type set on
// instalments, the due-date change, the group change and the undo of a batch of postings.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;
class TdadosF;

namespace ReceberDialogosRules {

// ---- Collection types ------------------------------------------------------------------------
// The generator's next key, past every key already in the table.
int NextTipoCobranca(TDatabase& db);
// Inserts (novo) or updates a type; raises rtl::Exception on an empty description.
void SaveTipoCobranca(TDatabase& db, int codigo, const QString& descricao, bool novo);
// The instalments of the type lose it (their DT_COBRANCA stays) and the type is deleted, at once.
void DeleteTipoCobranca(TDatabase& db, int codigo);
// Sets the type and date on the rows; without a type both are cleared. `withDate` false (the
// contract screen) touches only the type.
void SetTipoCobranca(TDatabase& db, const QList<int>& recCodigos, std::optional<int> tipo, rtl::TDateTime quando,
                     bool withDate = true);
// The picker's counter text.
QString PickerCounter(int selected);

// ---- Due date --------------------------------------------------------------------------------
struct TVencimento {
    rtl::TDateTime Vencimento = 0, Programacao = 0; // 0: cleared
    bool VencimentoAlterado = false;
    std::optional<int> Parcela;
    std::optional<double> VlJuros;
};
// Writes the row's new dates; its boleto due date (DT_VENC_COBRANCA, when set) moves only when
// the due date was marked changed.
void ChangeDueDate(TDatabase& db, int recCodigo, const TVencimento& v, int usuario);

// ---- Group -----------------------------------------------------------------------------------
// A cancelled lookup (no group) leaves the rows as they were.
void SetGrupo(TDatabase& db, const QList<int>& recCodigos, std::optional<int> grupo);

// ---- Undo of a batch of postings -------------------------------------------------------------
struct TLote {
    rtl::TDateTime DtVenda = 0;
    int Quantidade = 0;
};
// The 100 latest batches of the multiple charge (rows without a sale in group -16, not excluded).
QList<TLote> ListBatches(TDatabase& db);
// Excludes every row of the batch in one transaction; refuses, with nothing written, a batch
// that holds a settled row. Returns how many rows were excluded.
int UndoBatch(TdadosF& dados, rtl::TDateTime dtVenda, int usuario, int autorizou, rtl::TDateTime quando);

} // namespace ReceberDialogosRules
