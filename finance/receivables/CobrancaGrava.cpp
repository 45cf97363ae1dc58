/*
 * Writes the collection history of the receivables, changes the value of open instalments together
 * with their boletos, and lays out the listing as a workbook. A new history entry records its
 * instalments twice: as a comma-framed text on the entry, which EntriesFor searches, and as rows
 * in CAD_COBRANCARECEBER. Save, Delete and ChangeValue each do their writes under one transaction
 * guard and commit as the last step, after the input checks and any callback.
 */
#include "finance/receivables/CobrancaGrava.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QSet>

using CaixaRules::Money;
using CaixaRules::When;
using rtl::Currency;
using rtl::TDateTime;

namespace CobrancaGrava {

// The commas at both ends let a search for ",10," find instalment 10 without also matching 101 or
// 210. EntriesFor builds its search text in the same form, so the two must change together.
QString ReceberList(const QList<int>& recCodigos)
{
    if (recCodigos.isEmpty()) return {};
    QString s = QStringLiteral(",");
    for (int r : recCodigos) s += QString::number(r) + QLatin1Char(',');
    return s;
}

QList<int> EntriesFor(TDatabase& db, int codCliente, int recCodigo)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT COBRANCA_CODIGO FROM CAD_COBRANCA WHERE (COD_CLIENTE = :pCliente AND COBRANCA_RECEBER IS "
        "NULL) OR COBRANCA_RECEBER CONTAINING :pRec ORDER BY COBRANCA_DTCOB DESC, COBRANCA_CODIGO DESC"));
    // A missing customer is searched as -1, so entries stored with customer 0 are not brought in;
    // entries naming the instalment are still found.
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(codCliente > 0 ? codCliente : -1);
    q.ParamByName(QStringLiteral("pRec"))
        .SetAsString(QStringLiteral(",") + QString::number(recCodigo) + QLatin1Char(','));
    q.Open();
    QList<int> out;
    for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsInteger();
    return out;
}

int Save(TDatabase& db, const TEntrada& e, TDateTime agora, const std::function<void()>& antesDosVinculos)
{
    // Trimming comes before the test, so a history made only of blanks is refused as well. Both
    // refusals happen before the transaction starts.
    const QString historico = e.Historico.trimmed().toUpper();
    if (historico.isEmpty()) throw rtl::Exception(QString::fromUtf8("Favor informar o histórico!"));
    if (e.Usuario <= 0) throw rtl::Exception(QString::fromUtf8("Usuário não identificado!"));
    TDateTime dtCob = agora;
    if (FuncoesU::IsDateTimeText(e.DtCobranca)) rtl::TryStrToDateTime(e.DtCobranca.trimmed(), dtCob);
    TTransactionGuard guard(&db, QStringLiteral("histórico de cobrança"));
    int codigo = e.Codigo;
    // The next contact: a date-time text sets it, one that fails to convert empties it, an
    // empty box leaves the stored value.
    QVariant dtProx;
    bool mudaProx = true;
    TDateTime prox = 0;
    // An untouched box still holds the "00:00" of its mask, so its digits are "0000" and the
    // stored date is kept. Other text that does not convert, such as "31/02/2020 10:00", leaves
    // `dtProx` null with `mudaProx` true, which clears the column.
    if (FuncoesU::IsDateTimeText(e.DtProxima)) {
        if (rtl::TryStrToDateTime(e.DtProxima.trimmed(), prox)) dtProx = When(prox);
    } else if (FuncoesU::OnlyDigits(e.DtProxima).isEmpty() ||
               FuncoesU::OnlyDigits(e.DtProxima) == QLatin1String("0000")) {
        mudaProx = false;
    }
    if (codigo <= 0) {
        codigo = int(db.GenId(QStringLiteral("GEN_COBRANCA_ID")));
        const QString lista = ReceberList(e.Parcelas);
        db.ExecSQL(QStringLiteral(
                       "INSERT INTO CAD_COBRANCA (COBRANCA_CODIGO, COD_CLIENTE, COBRANCA_DTCOB, COBRANCA_DTPROX, "
                       "COBRANCA_OSNF, COBRANCA_HISTORICO, USUARIO_LOGIN, USUARIO_CODIGO, COBRANCA_RECEBER) VALUES (?, "
                       "?, ?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, e.Cliente, When(dtCob), mudaProx ? dtProx : QVariant(), e.OsNf.left(250),
                    historico.left(1000), e.Login.left(60), e.Usuario, CaixaRules::TextOrNull(lista)});
        // The callback runs inside the open transaction, with the entry inserted and its links
        // still to come; an exception from it leaves before Commit. Editing an entry does not call
        // it.
        if (antesDosVinculos) antesDosVinculos();
        // A repeated instalment gets a single link row. The text list keeps the repeat, which
        // makes no difference to a substring search.
        QSet<int> feitas;
        for (int rec : e.Parcelas) {
            if (feitas.contains(rec)) continue;
            feitas.insert(rec);
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_COBRANCARECEBER (COBRANCA_CODIGO, REC_CODIGO) VALUES (?, ?)"),
                       {codigo, rec});
        }
    } else {
        // An edit leaves COBRANCA_RECEBER and the link rows alone, so `e.Parcelas` has no effect
        // on an existing entry.
        db.ExecSQL(
            QStringLiteral("UPDATE CAD_COBRANCA SET COD_CLIENTE = ?, COBRANCA_DTCOB = ?, COBRANCA_OSNF = ?, "
                           "COBRANCA_HISTORICO = ?, USUARIO_LOGIN = ?, USUARIO_CODIGO = ? WHERE COBRANCA_CODIGO = ?"),
            {e.Cliente, When(dtCob), e.OsNf.left(250), historico.left(1000), e.Login.left(60), e.Usuario, codigo});
        // The next contact has a statement of its own so that an empty box can leave the column
        // out of the update altogether.
        if (mudaProx)
            db.ExecSQL(QStringLiteral("UPDATE CAD_COBRANCA SET COBRANCA_DTPROX = ? WHERE COBRANCA_CODIGO = ?"),
                       {dtProx, codigo});
    }
    guard.Commit();
    return codigo;
}

void Delete(TDatabase& db, int codigo)
{
    TTransactionGuard guard(&db, QStringLiteral("exclusão de histórico de cobrança"));
    // The links go before the entry whose key they hold.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_COBRANCARECEBER WHERE COBRANCA_CODIGO = ?"), {codigo});
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_COBRANCA WHERE COBRANCA_CODIGO = ?"), {codigo});
    guard.Commit();
}

// Every open instalment receives the full `valor`; it is not divided among them.
int ChangeValue(TDatabase& db, const QList<int>& recCodigos, Currency valor,
                const std::function<void(int)>& parcelaGravada)
{
    if (valor <= Currency()) throw rtl::Exception(QString::fromUtf8("Favor informar o valor!"));
    TTransactionGuard guard(&db, QStringLiteral("alteração de valor de parcelas"));
    int feitas = 0;
    QList<int> boletos;
    for (int rec : recCodigos) {
        // The open state is part of the condition of the update itself. When it does not change
        // exactly one row, the instalment is neither counted nor reported, and its boleto is not
        // collected.
        if (MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, rec, MoneyRows::TState::Open},
                              MoneyRows::TColumns().Set("VL_PARCELA", Money(valor))) != 1)
            continue;
        ++feitas;
        // Called for each changed instalment before the commit, so the change is not yet final at
        // that point.
        if (parcelaGravada) parcelaGravada(rec);
        const int boleto =
            db.QueryValue(QStringLiteral("SELECT BOLETO_CODIGO FROM RECEBER WHERE REC_CODIGO = ?"), {rec}).toInt();
        // One boleto may cover several instalments and is listed once; an instalment without a
        // boleto reads as 0 and is passed over.
        if (boleto > 0 && !boletos.contains(boleto)) boletos << boleto;
    }
    // The boletos wait until all instalments are written, so each sum sees the final values. With
    // instalments of 100,00 and 80,00 where only the first is open, a new value of 90,00 makes the
    // boleto 170,00.
    for (int b : boletos) {
        // A boleto the bank has gets a value change; one it never had is registered as it is now.
        db.ExecSQL(QStringLiteral(
                       "UPDATE CAD_BOLETO SET BOLETO_VLDOCUMENTO = (SELECT SUM(r.VL_PARCELA) FROM RECEBER r WHERE "
                       "r.BOLETO_CODIGO = CAD_BOLETO.BOLETO_CODIGO), BOLETO_REMESSA = NULL, BOLETO_INSTRUCAO = CASE "
                       "WHEN BOLETO_NR_REMESSA IS NOT NULL THEN 'ALTERAR VALOR' ELSE BOLETO_INSTRUCAO END WHERE "
                       "BOLETO_CODIGO = ?"),
                   {b});
    }
    guard.Commit();
    return feitas;
}

win::TWorkbook ExportListing(const QStringList& rotulos, const QList<QStringList>& linhas)
{
    win::TWorkbook w;
    for (int c = 0; c < rotulos.size(); ++c) w.SetCell(1, c + 1, rotulos.at(c));
    // Each row is written to its own length, so a row shorter than the labels leaves its last
    // cells unset. The columns are fitted once all the texts are in place.
    for (int n = 0; n < linhas.size(); ++n)
        for (int c = 0; c < linhas.at(n).size(); ++c) w.SetCell(n + 2, c + 1, linhas.at(n).at(c));
    w.AutoFit();
    return w;
}

} // namespace CobrancaGrava
