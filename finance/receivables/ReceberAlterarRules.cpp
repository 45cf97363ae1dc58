#include "finance/receivables/ReceberAlterarRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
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
        if (code < 1) continue;
        write(code);
        DadosReplica::GravaReplica(dados, QStringLiteral("RECEBER"), QStringLiteral("U"), code, QStringLiteral("REC_CODIGO"));
    }
    guard.Commit();
}

int WholeNumber(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw rtl::Exception(QStringLiteral("'%1' não é um número válido!").arg(text.trimmed()));
    return n;
}

} // namespace

void SetDueDates(TdadosF& dados, const QList<int>& recCodigos, rtl::TDateTime vencimento, rtl::TDateTime programacao)
{
    if (vencimento == 0) return;
    EachRow(dados, QStringLiteral("vencimento das parcelas"), recCodigos, [&](int code) {
        if (programacao != 0)
            dados.Dados->ExecSQL(QStringLiteral("UPDATE RECEBER SET DT_VENCIMENTO = ?, DT_PROGRAMACAO = ? WHERE REC_CODIGO = ?"),
                                 {rtl::DateTimeToQDateTime(vencimento), rtl::DateTimeToQDateTime(programacao), code});
        else
            dados.Dados->ExecSQL(QStringLiteral("UPDATE RECEBER SET DT_VENCIMENTO = ? WHERE REC_CODIGO = ?"),
                                 {rtl::DateTimeToQDateTime(vencimento), code});
    });
}

void SetDescription(TdadosF& dados, const QList<int>& recCodigos, const QString& descricao)
{
    EachRow(dados, QStringLiteral("descrição das parcelas"), recCodigos, [&](int code) {
        dados.Dados->ExecSQL(QStringLiteral("UPDATE RECEBER SET DESCRICAO = ? WHERE REC_CODIGO = ?"), {descricao, code});
    });
}

void SetSaleNumber(TdadosF& dados, const QList<int>& recCodigos, const QString& numero)
{
    const int nf = WholeNumber(numero);
    EachRow(dados, QStringLiteral("número da venda das parcelas"), recCodigos, [&](int code) {
        dados.Dados->ExecSQL(QStringLiteral("UPDATE RECEBER SET NF = ? WHERE REC_CODIGO = ?"), {nf, code});
    });
}

void SetOrderNumber(TdadosF& dados, int recCodigo, const QString& numero)
{
    const int os = WholeNumber(numero);
    EachRow(dados, QStringLiteral("número da OS da parcela"), {recCodigo}, [&](int code) {
        dados.Dados->ExecSQL(QStringLiteral("UPDATE RECEBER SET NR_OS = ? WHERE REC_CODIGO = ?"), {os, code});
    });
}

void SetArchived(TdadosF& dados, const QList<int>& recCodigos, bool arquivar)
{
    EachRow(dados, QStringLiteral("arquivo das parcelas"), recCodigos, [&](int code) {
        dados.Dados->ExecSQL(QStringLiteral("UPDATE RECEBER SET REC_ARQUIVADA = ? WHERE REC_CODIGO = ?"),
                             {arquivar ? QVariant(QStringLiteral("S")) : QVariant(QMetaType(QMetaType::QString)), code});
    });
}

} // namespace ReceberAlterarRules
