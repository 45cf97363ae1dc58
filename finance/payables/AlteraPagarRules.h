#pragma once
// The payables console's changes of instalments outside a settlement: the batch alteration of the
// selected rows ("Alterar &Informações"), the due date of one row ("Alterar Vencimento"), the
// receipt number of the selection ("&Imprimir Recibo", "Desfazer Recibo") and the audit marks the
// actions behind the rights check leave. Each write checks every row first (under a lock, against
// what the console showed) and then writes all of them in one transaction. No widget.

#include "finance/payables/PagarDesfazerRules.h"
#include "money/MoneyRows.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class TDatabase;

namespace AlteraPagarRules {

using PagarDesfazerRules::TLinha;
using PagarDesfazerRules::TOperador;

// The columns the batch alteration may copy, in the dialog's order of marks.
enum class TCampo {
    DtConta,
    DtVencimento,
    Nf,
    NrParcela,
    VlrParcela,
    Descricao,
    Cliente,
    Funcionario,
    Setor,
    Veiculo,
    Departamento,
    Orcamento,
    PlanoContas,
    Moeda
};
const QList<TCampo>& Campos();
const char* Coluna(TCampo c);

inline const QString kValoresPagas = QStringLiteral("Não é permitido alterar valores de parcelas pagas ou excluídas!");
inline const QString kSemReparcelamento = QStringLiteral("Esta parcela não pertence a um reparcelamento!");
inline const QString kVencimentoAlterado = QStringLiteral("Vencimento alterado com sucesso!");

// An instalment's columns of the batch alteration as stored (null where empty), with its state.
struct TParcela {
    int Chave = 0;
    QMap<TCampo, QVariant> Valores;
    bool Paga = false, Excluida = false;
    int PgtoCodigo = 0;
};
TParcela Le(TDatabase& db, int chave);

// The values every row shares; a column where they differ is null (a date then 0 for the dialog).
QMap<TCampo, QVariant> Comuns(const QList<TParcela>& rows);

// The listed row and the columns as read when the dialog was filled: both must still hold.
struct TAlvo {
    TLinha Vista;
    TParcela Lida;
};
// Copies `novos` (the marked columns; a null value clears the column) into every row, in one
// transaction. Refuses, writing nothing, a change of the value, the currency or the instalment
// number of a settled or deleted row (kValoresPagas) and a row changed since it was read
// (cadBaixaPagarRules::kContaAlterada). Returns the rows changed.
int Aplica(TDatabase& db, const QList<TAlvo>& rows, const QMap<TCampo, QVariant>& novos, const TOperador& op,
           const QString& login);

// The due date of one instalment (the time of day cut); the row as listed must still stand.
void AlteraVencimento(TDatabase& db, const TLinha& row, rtl::TDateTime vencimento, const TOperador& op,
                      const QString& login);

// The receipt number written on the rows (0 clears it), one transaction; with `op` (the undo,
// behind the rights check) its authorising user is written too.
void GravaRecibo(TDatabase& db, const QList<TLinha>& rows, int numero, const TOperador* op = nullptr);

// The authorising user of a landed dialog's change (the date of a payment, a renegotiation)
// written on the instalments it changed: one instalment, a payment's or a renegotiation's.
void Audita(TDatabase& db, const TOperador& op, const QString& login, MoneyRows::TPayables rows, int key);

} // namespace AlteraPagarRules
