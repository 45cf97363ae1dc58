/*
 * Fills a new database with a demonstration shop, all under one transaction guard whose Commit is
 * the last statement, so any exception leaves before it. The rows go in from the referenced to the
 * referring: group before subgroup, department before customer, customer before the company that
 * names it. Keys come from the database's generators and are held in local variables for the rows
 * that need them. The supervisor's rights and keypad password come last, as updates of a user who
 * must already exist.
 */
#include "programs/mirav-db/DemoSeed.h"

#include "core/cadUsuariosRules.h"
#include "db/Security.h"
#include "db/Seed.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QSet>
#include <QVariant>

namespace dbseed {

void SeedDemo(TDatabase& db, const QString& keypadDigits)
{
    TTransactionGuard guard(&db, QStringLiteral("empresa de demonstração"));
    const QString state = QStringLiteral("35"), city = QStringLiteral("3550308"); // São Paulo, SP
    // Checked before the first insert because the customer and the company both store these two
    // codes; without the public tables the whole seed is refused with a clear message.
    if (!db.QueryValue(QStringLiteral("SELECT 1 FROM MUNICIPIOS WHERE COD_IBGE = ? AND COD_ESTADO = ?"), {city, state})
             .isValid())
        throw EDatabaseError(QStringLiteral("A empresa de demonstração precisa dos municípios carregados"));

    const int group = int(db.GenId(QStringLiteral("GEN_GRUPO_ID")));
    db.ExecSQL(QStringLiteral("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (?, 'GERAL')"), {group});
    db.ExecSQL(
        QStringLiteral(
            "INSERT INTO CAD_SUBGRUPO (SUBGRUPO_CODIGO, CODIGO_GRUPO, SUBGRUPO_DESCRICAO) VALUES (?, ?, 'GERAL')"),
        {int(db.GenId(QStringLiteral("GEN_SUBGRUPO_ID"))), group});
    const int department = int(db.GenId(QStringLiteral("GEN_DEPARTAMENTOS_ID")));
    db.ExecSQL(QStringLiteral("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (?, 'GERAL')"),
               {department});
    // The user's first account group, the one the entry dialogs preset: without any the cash book
    // cannot be printed.
    db.ExecSQL(QStringLiteral("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (0, 'GERAL')"));

    // Kept because the company's EMPRESA_COD_CONSUMIDOR has to point at this very customer further
    // down.
    const int consumer = int(db.GenId(QStringLiteral("GEN_CLIENTES_ID")));
    db.ExecSQL(
        QStringLiteral("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CLI_STATUS, CLI_CLI_SN, "
                       "CLI_FOR_SN, CLI_TRANSP_SN, COD_PAIS, COD_ESTADO, COD_IBGE, COD_DEPARTAMENTO) "
                       "VALUES (?, 'CONSUMIDOR', 'CONSUMIDOR', 'FÍSICA', 'ATIVO', 'S', 'N', 'N', ?, ?, ?, ?)"),
        {consumer, kBrasil, state, city, department});

    // Cash, then 30 days, then 30 and 60 days.
    const std::vector<std::pair<QString, QList<int>>> plans = {
        {QStringLiteral("A VISTA"), {}}, {QStringLiteral("30 DIAS"), {30}}, {QStringLiteral("30/60 DIAS"), {30, 60}}};
    // "30/60 DIAS" stores 2 in FORMAPGTO_PARCELAS and gets the item rows (1, 30) and (2, 60). "A
    // VISTA" has an empty list, so it stores 0 and gets no item rows.
    for (const auto& [name, days] : plans) {
        const int code = int(db.GenId(QStringLiteral("GEN_FORMAPGTO_ID")));
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_JUROS, "
                           "FORMAPGTO_PARCELAS, FORMAPGTO_ADICIONAL, FORMAPGTO_ENTRADA) VALUES (?, ?, 0, ?, 0, 'N')"),
            {code, name, int(days.size())});
        for (int i = 0; i < days.size(); ++i)
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_FORMAPGTOITEM (FORMAPGTO_CODIGO, FORMAPGTO_PARCELA, "
                                      "FORMAPGTO_DIAS) VALUES (?, ?, ?)"),
                       {code, i + 1, days[i]});
    }

    // There is no WHERE: it changes every row of EMPRESA and inserts none, so the company row must
    // be there beforehand.
    db.ExecSQL(QStringLiteral(
                   "UPDATE EMPRESA SET RAZAO_SOCIAL = 'EMPRESA DE DEMONSTRAÇÃO LTDA', FANTASIA = 'LOJA DEMONSTRAÇÃO', "
                   "CIDADE = 'SÃO PAULO', ESTADO = 'SP', EMPRESA_CONT_COD_ESTADO = ?, EMPRESA_CONT_COD_IBGE = ?, "
                   "CRT = '1 - SIMPLES NACIONAL', EMPRESA_COD_CONSUMIDOR = ?"),
               {state, city, consumer});

    // Every right a supervisor has, on the columns this database has.
    QSet<QString> columns;
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'USUARIOS'"));
        // Firebird pads its catalogue names with blanks; untrimmed they would not equal the names
        // RightColumns gives, and no right would be set.
        q.Open();
        for (; !q.Eof(); q.Next()) columns.insert(q.Fields(0)->AsString().trimmed());
    }
    QStringList sets;
    for (const QString& c : cadUsuariosRules::RightColumns())
        if (columns.contains(c)) sets << c + QStringLiteral(" = 'S'");
    // Column names cannot be statement parameters, so they are joined into the text, as in "A =
    // 'S', B = 'S'". With no matching column the list is empty, and the UPDATE would be invalid
    // SQL.
    if (!sets.isEmpty())
        db.ExecSQL(
            QStringLiteral("UPDATE USUARIOS SET %1 WHERE UPPER(LOGIN) = 'ADM'").arg(sets.join(QStringLiteral(", "))));

    // An empty hash stands for digits that were refused. Throwing here is still before Commit, so
    // the rows above are not committed either.
    const QString keypad = dbsecurity::HashKeypadPassword(keypadDigits);
    if (keypad.isEmpty()) throw EDatabaseError(QStringLiteral("A senha do teclado deve ter de 1 a 8 dígitos"));
    db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET SENHA_TECLADO = ? WHERE UPPER(LOGIN) = 'ADM'"), {keypad});
    guard.Commit();
}

} // namespace dbseed
