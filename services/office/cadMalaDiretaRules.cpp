#include "services/office/cadMalaDiretaRules.h"

#include "core/principalServicesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Paths.h"

#include <QFile>

namespace cadMalaDiretaRules {

void ClearTicks(TDatabase& db)
{
    db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET BO_SELECIONADO = 'N' WHERE BO_SELECIONADO = 'S'"));
}

void ToggleTick(TDatabase& db, int customer)
{
    db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET BO_SELECIONADO = CASE WHEN BO_SELECIONADO = 'S' THEN 'N' ELSE 'S' "
                              "END WHERE COD_CLIENTE = ?"),
               {customer});
}

void TickAll(TDatabase& db, const std::vector<int>& customers)
{
    ClearTicks(db);
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("UPDATE CLIENTES SET BO_SELECIONADO = 'S' WHERE COD_CLIENTE = :pCliente"));
    q.Prepare();
    for (auto it = customers.rbegin(); it != customers.rend(); ++it) {
        q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(*it);
        q.ExecSQL();
    }
}

std::vector<TGroup> LoadGroups(TDatabase& db)
{
    std::vector<TGroup> out;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select * from cad_grupocli order by cad_grupocli.grupocli_descricao"));
    q.Open();
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("GRUPOCLI_CODIGO"))->AsInteger(),
                       q.FieldByName(QStringLiteral("GRUPOCLI_DESCRICAO"))->AsString()});
    return out;
}

QString ListSql(bool group, bool withEmail, bool withoutEmail)
{
    QString sql = QStringLiteral(
        "select case when maladireta.cod_cliente is null then '' else 'SIM' end as enviado, "
        "clientes.nome_razao, clientes.email, clientes.bo_selecionado, clientes.cod_cliente from clientes "
        "left join cad_grupocli on (cad_grupocli.grupocli_codigo = clientes.grupocli_codigo) "
        "left join maladireta on (maladireta.cod_cliente = clientes.cod_cliente) "
        "where clientes.cli_status = 'ATIVO'");
    if (group) sql += QStringLiteral(" and clientes.grupocli_codigo = :pGrupo");
    if (!withEmail) sql += QStringLiteral(" and (clientes.email is null or clientes.email = '')");
    if (!withoutEmail) sql += QStringLiteral(" and clientes.email <> ''");
    sql += QStringLiteral(" order by 2");
    return sql;
}

QStringList Addresses(const QString& emailField)
{
    QString list = emailField;
    list.replace(QLatin1Char(','), QLatin1Char(';'));
    list.remove(QLatin1Char(' '));
    QStringList out;
    for (const QString& a : list.split(QLatin1Char(';')))
        if (!a.isEmpty()) out << a;
    return out;
}

QString RecipientName(const QString& name)
{
    const int blank = name.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : name.left(blank + 1);
}

int Send(TDatabase& db, const std::vector<TRow>& rows, const TSend& send)
{
    TQuery insert(&db);
    insert.SQL.SetText(QStringLiteral("INSERT INTO MALADIRETA (COD_CLIENTE) VALUES (:pCliente)"));
    int count = 0;
    for (const TRow& r : rows) {
        if (!r.Ticked || r.Email.trimmed().isEmpty()) continue;
        for (const QString& address : Addresses(r.Email)) send(address, RecipientName(r.Name));
        if (!r.Sent) {
            try {
                insert.ParamByName(QStringLiteral("pCliente")).SetAsInteger(r.Customer);
                insert.ExecSQL();
            } catch (const std::exception&) {
                // The mark is a convenience: the message went all the same.
            }
        }
        ++count;
    }
    return count;
}

QString CountMessage(int count)
{
    if (count > 1) return QString::number(count) + QStringLiteral(" e-mails enviados!");
    if (count == 1) return QStringLiteral("1 e-mail enviado!");
    return QStringLiteral("Nenhum e-mail enviado!");
}

void MarkNotSent(TDatabase& db, int customer)
{
    db.ExecSQL(QStringLiteral("DELETE FROM MALADIRETA WHERE COD_CLIENTE = ?"), {customer});
}

void MarkAllNotSent(TDatabase& db) { db.ExecSQL(QStringLiteral("DELETE FROM MALADIRETA")); }

void FileFailure(const QString& address, const QString& cause)
{
    namespace R = PrincipalServicesRules;
    const QString form = QStringLiteral("cadMalaDiretaNovaF");
    const QString message = QStringLiteral("Falha ao enviar e-mail para ") + address + QStringLiteral(": ") + cause;
    try {
        const rtl::TDateTime now = rtl::Now();
        QString path = win::MapFileForWriting(R::ErrorFileName(form, now));
        for (int n = 2; QFile::exists(path) && n < 1000; ++n)
            path = win::MapFileForWriting(R::ErrorFileName(form, now, n));
        rtl::SaveToFile(R::ErrorFileLines(form, message), path);
    } catch (...) {
        // No error file can be written: nowhere is left to tell.
    }
}

} // namespace cadMalaDiretaRules
