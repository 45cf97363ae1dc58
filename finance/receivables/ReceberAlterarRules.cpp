/*
 * Changes fields of chosen instalments on behalf of the receivables console. The public functions
 * check or convert their input first and then hand EachRow a small write function; EachRow opens
 * the transaction, calls it for each valid key, logs the row through DadosReplica and commits at
 * the end. The write functions capture by reference, which holds because EachRow calls them before
 * it returns and does not keep them.
 */
#include "finance/receivables/ReceberAlterarRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <functional>

namespace ReceberAlterarRules {

namespace {

// Runs `write` for each keyed row inside one transaction and logs the change of each.
void EachRow(TdadosF& dados, const QString& name, const QList<int>& codes, const std::function<void(int)>& write)
{
    TTransactionGuard guard(dados.Dados, name);
    for (int code : codes) {
        // A key below 1 stands for a listed line without an instalment; it is neither written nor
        // logged.
        if (code < 1) continue;
        write(code);
        // Logged before the commit; an exception here or in a later row leaves the guard
        // uncommitted.
        DadosReplica::GravaReplica(dados, QStringLiteral("RECEBER"), QStringLiteral("U"), code,
                                   QStringLiteral("REC_CODIGO"));
    }
    guard.Commit();
}

void Change(TdadosF& dados, int code, const MoneyRows::TColumns& set)
{
    MoneyRows::Change(*dados.Dados, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code}, set);
}

int WholeNumber(const QString& text)
{
    bool ok = false;
    // Blanks around the number are accepted: " 123 " gives 123. Empty text, "12a" and a number too
    // large for an int such as "3000000000" all raise the exception.
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw rtl::Exception(QStringLiteral("'%1' não é um número válido!").arg(text.trimmed()));
    return n;
}

} // namespace

void SetDueDates(TdadosF& dados, const QList<int>& recCodigos, rtl::TDateTime vencimento, rtl::TDateTime programacao)
{
    // Without a due date nothing happens, even when a programmed date is given.
    if (vencimento == 0) return;
    EachRow(dados, QStringLiteral("vencimento das parcelas"), recCodigos, [&](int code) {
        // A programmed date of 0 leaves DT_PROGRAMACAO as it is; it does not clear it.
        if (programacao != 0)
            Change(dados, code,
                   MoneyRows::TColumns()
                       .Set("DT_VENCIMENTO", rtl::DateTimeToQDateTime(vencimento))
                       .Set("DT_PROGRAMACAO", rtl::DateTimeToQDateTime(programacao)));
        else Change(dados, code, MoneyRows::TColumns().Set("DT_VENCIMENTO", rtl::DateTimeToQDateTime(vencimento)));
    });
}

void SetDescription(TdadosF& dados, const QList<int>& recCodigos, const QString& descricao)
{
    EachRow(dados, QStringLiteral("descrição das parcelas"), recCodigos,
            [&](int code) { Change(dados, code, MoneyRows::TColumns().Set("DESCRICAO", descricao)); });
}

void SetSaleNumber(TdadosF& dados, const QList<int>& recCodigos, const QString& numero)
{
    // Converted before EachRow, so that invalid text raises before a transaction opens. The number
    // goes to NF; NOTA_FISCAL, the link to the sale, is not changed.
    const int nf = WholeNumber(numero);
    EachRow(dados, QStringLiteral("número da venda das parcelas"), recCodigos,
            [&](int code) { Change(dados, code, MoneyRows::TColumns().Set("NF", nf)); });
}

void SetOrderNumber(TdadosF& dados, int recCodigo, const QString& numero)
{
    const int os = WholeNumber(numero);
    // A list of one key, to get the same transaction and logging as the other changes.
    EachRow(dados, QStringLiteral("número da OS da parcela"), {recCodigo},
            [&](int code) { Change(dados, code, MoneyRows::TColumns().Set("NR_OS", os)); });
}

void SetArchived(TdadosF& dados, const QList<int>& recCodigos, bool arquivar)
{
    EachRow(dados, QStringLiteral("arquivo das parcelas"), recCodigos, [&](int code) {
        // Clearing writes a NULL of string type, not an empty text.
        Change(dados, code,
               MoneyRows::TColumns().Set("REC_ARQUIVADA", arquivar ? QVariant(QStringLiteral("S"))
                                                                   : QVariant(QMetaType(QMetaType::QString))));
    });
}

} // namespace ReceberAlterarRules
