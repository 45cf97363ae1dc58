// The customer screen's tabs without their widgets: bank-account codes, contract instalments,
// agreed prices and the permit picker's list.

#include "money/MoneyRows.h"
#include "people/CadClientesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <cmath>

namespace CadClientesRules {

// Does the database work behind the customer tabs: new keys, contract instalments, agreed prices
// and two list queries. The functions that write open a TTransactionGuard and commit as their last
// step, so an exception on the way leaves nothing written. A generation is first checked by
// ContractRefusal, then GenerateContractInstalments takes a key and a due date for each row from
// the helpers here. The two query builders leave the query closed with its text and parameter set,
// and the caller opens it.
int NextAccountCode(TDatabase& db, int customer, int listed)
{
    // The listed count brings in rows that exist only in the screen's memory, which MAX cannot
    // see. With 4 as the highest stored code and two rows listed the result is 7; with nothing
    // stored or listed it is 1.
    const int highest =
        db.QueryValue(
              QStringLiteral("SELECT COALESCE(MAX(BANCOSCLI_CODIGO), 0) FROM CAD_BANCOSCLI WHERE COD_CLIENTE = ?"),
              {customer})
            .toInt();
    return highest + listed + 1;
}

QString ContractRefusal(bool customerIsNew, int months, double monthly)
{
    if (customerIsNew) return QStringLiteral("Favor escolher um clientes cadastrado!");
    if (months <= 0) return QStringLiteral("Favor informar o tempo do contrato!");
    // The fee is tested after rounding to a whole number: 0.49 gives 0 and is refused, 0.50 gives
    // 1 and passes.
    if (std::llround(monthly) <= 0) return QStringLiteral("Favor informar o valor mensal!");
    return {};
}

// Counts from the first date and not from the previous instalment, so a day cut short by a short
// month does not shorten the months after it.
double InstalmentDueDate(double firstDue, int i) { return rtl::IncMonth(firstDue, i); }

int NextReceivableCode(TDatabase& db)
{
    // The generator may lag behind keys written by other paths: it is advanced past the largest.
    const qint64 largest =
        db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(REC_CODIGO), 0) FROM RECEBER")).toLongLong();
    qint64 value = 0;
    // With 120 as the largest key and the generator at 117, the values 118 to 120 are passed over
    // and 121 is returned.
    do {
        value = db.GenId(QStringLiteral("GEN_RECEBER_ID"));
    } while (value <= largest);
    return int(value);
}

int GenerateContractInstalments(TDatabase& db, const TContractInstalments& in)
{
    TTransactionGuard guard(&db, QStringLiteral("gerar parcelas do contrato"));
    for (int i = 0; i < in.Months; ++i) {
        if (in.BeforeRow) in.BeforeRow(i + 1);
        // The key is taken anew for each row, inside the transaction, so the largest-key query
        // also counts the instalments this loop has just added.
        const int key = NextReceivableCode(db);
        MoneyRows::TReceivable r;
        r.Key = key;
        if (in.Station.isValid() && !in.Station.isNull()) r.Ecf = in.Station.toInt();
        r.Usuario = in.UserCode;
        r.Descricao = QStringLiteral("MENSALISTA");
        r.Parcela = i + 1;
        if (in.Department.isValid() && !in.Department.isNull()) r.Departamento = in.Department.toInt();
        r.Setor = -1;
        r.Cliente = in.Customer;
        r.Venda = in.ContractDate;
        r.Vencimento = InstalmentDueDate(in.FirstDue, i);
        r.More.Set("VL_PARCELA",
                   rtl::RoundDecimals(in.Monthly, 4)); // the agreed monthly fee, a double column already rounded
        r.Recebida = QStringLiteral("N");
        r.More.Set("MENSALISTA", QStringLiteral("S"));
        for (const char* zero : {"VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_CARTAO_CREDITO",
                                 "VL_REC_BOLETO", "VL_REC_DEPOSITO"})
            r.More.Set(zero, 0);
        MoneyRows::AddReceivable(db, r);
    }
    guard.Commit();
    return in.Months;
}

TExcludeResult ExcludeInstalments(TDatabase& db, const QList<int>& codes, int user)
{
    TExcludeResult r;
    TTransactionGuard guard(&db, QStringLiteral("remover parcelas do contrato"));
    for (int code : codes) {
        const QVariant open =
            db.QueryValue(QStringLiteral("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = ?"), {code});
        // A code with no row is skipped and enters neither count.
        if (!open.isValid()) continue;
        // Whatever is not N after trimming counts as received and is left alone.
        if (open.toString().trimmed() != QLatin1String("N")) {
            ++r.Received;
            continue;
        }
        r.Excluded +=
            MoneyRows::Exclude(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Row, code, MoneyRows::TState::Due},
                               {user, std::nullopt, std::nullopt});
    }
    guard.Commit();
    return r;
}

void BuildInstalmentList(TQuery& query, int customer)
{
    query.Close();
    query.SQL.Clear();
    query.SQL.Add(
        QStringLiteral("SELECT REC_CODIGO, PARCELA, DESCRICAO, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA FROM RECEBER"));
    // Excluded instalments stay in the table with the user who removed them, so a null or blank
    // USUARIO_EXCLUIU marks the live ones.
    query.SQL.Add(QStringLiteral("WHERE COD_CLIENTE = :pCliente AND MENSALISTA = 'S' AND (USUARIO_EXCLUIU IS "
                                 "NULL OR TRIM(USUARIO_EXCLUIU) = '')"));
    query.SQL.Add(QStringLiteral("ORDER BY DESCRICAO, DT_VENCIMENTO, REC_CODIGO"));
    query.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
}

void StoreAgreedPrice(TDatabase& db, int customer, int product, double price)
{
    TTransactionGuard guard(&db, QStringLiteral("preço combinado"));
    const int changed = db.ExecSQL(
        QStringLiteral("UPDATE CAD_PRECOCLIENTE SET PRECOCLIENTE_VALOR = ? WHERE COD_CLIENTE = ? AND COD_PRODUTO = ?"),
        {price, customer, product});
    // No changed row means the pair has no price yet. Update and insert share one transaction.
    if (changed == 0)
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_PRECOCLIENTE (COD_CLIENTE, COD_PRODUTO, "
                                  "PRECOCLIENTE_VALOR) VALUES (?, ?, ?)"),
                   {customer, product, price});
    guard.Commit();
}

void BuildPermitPicker(TQuery& query, int customer)
{
    query.Close();
    query.SQL.Clear();
    query.SQL.Add(QStringLiteral(
        "SELECT CAD_VENCIMENTO.VENCIMENTO_CODIGO, CAD_VENCIMENTO.VENCIMENTO_TITULO FROM CAD_VENCIMENTO"));
    query.SQL.Add(QStringLiteral("LEFT JOIN CAD_VENC_CLIENTES ON CAD_VENC_CLIENTES.VENCIMENTO_CODIGO = "
                                 "CAD_VENCIMENTO.VENCIMENTO_CODIGO"));
    // A title without a link gets a null customer from the left join, and a comparison with null
    // is not true, so it needs the IS NULL branch.
    query.SQL.Add(
        QStringLiteral("WHERE CAD_VENC_CLIENTES.COD_CLIENTE <> :pCli OR CAD_VENC_CLIENTES.COD_CLIENTE IS NULL"));
    query.ParamByName(QStringLiteral("pCli")).SetAsInteger(customer);
}

} // namespace CadClientesRules
