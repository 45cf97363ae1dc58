#include "sales/cadFormasPgtoVendaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

namespace cadFormasPgtoVendaRules {

std::vector<int> InstalmentDays(int count, bool withEntry)
{
    std::vector<int> days;
    int previous = 0;
    for (int n = 1; n <= count; ++n) {
        const int d = (n == 1 && withEntry) ? 0 : previous + 30;
        days.push_back(d);
        previous = d;
    }
    return days;
}

int SavePlan(TDatabase& db, const TPlan& plan)
{
    TTransactionGuard guard(&db, QStringLiteral("salvar forma de pagamento"));
    int code = plan.Code;
    const QVariantList values{plan.Description.left(100),
                              plan.Instalments,
                              plan.Interest,
                              plan.Surcharge,
                              plan.MinEntry,
                              plan.WithEntry ? QStringLiteral("S") : QStringLiteral("N")};
    if (code <= 0) {
        code = int(db.GenId(QStringLiteral("GEN_FORMAPGTO_ID")));
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS, FORMAPGTO_JUROS, "
                           "FORMAPGTO_ADICIONAL, FORMAPGTO_PCENTRADA, FORMAPGTO_ENTRADA, FORMAPGTO_CODIGO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{code});
    } else {
        db.ExecSQL(QStringLiteral("UPDATE CAD_FORMAPGTO SET FORMAPGTO_DESCRICAO = ?, FORMAPGTO_PARCELAS = ?, "
                                  "FORMAPGTO_JUROS = ?, "
                                  "FORMAPGTO_ADICIONAL = ?, FORMAPGTO_PCENTRADA = ?, FORMAPGTO_ENTRADA = ? "
                                  "WHERE FORMAPGTO_CODIGO = ?"),
                   values + QVariantList{code});
    }
    const int rows =
        db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_FORMAPGTOITEM WHERE FORMAPGTO_CODIGO = ?"), {code})
            .toInt();
    const int count = std::max(plan.Instalments, 0);
    if (rows != count) {
        db.ExecSQL(QStringLiteral("DELETE FROM CAD_FORMAPGTOITEM WHERE CAD_FORMAPGTOITEM.FORMAPGTO_CODIGO = ?"),
                   {code});
        const std::vector<int> days = InstalmentDays(count, plan.WithEntry);
        for (int n = 1; n <= count; ++n)
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_FORMAPGTOITEM (FORMAPGTOITEM_CODIGO, "
                                      "FORMAPGTO_CODIGO, FORMAPGTO_PARCELA, "
                                      "FORMAPGTO_DIAS) VALUES (?, ?, ?, ?)"),
                       {n, code, n, days[size_t(n - 1)]});
    }
    guard.Commit();
    return code;
}

void DeletePlan(TDatabase& db, int code)
{
    TTransactionGuard guard(&db, QStringLiteral("excluir forma de pagamento"));
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_FORMAPGTOITEM WHERE CAD_FORMAPGTOITEM.FORMAPGTO_CODIGO = ?"), {code});
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_FORMAPGTO WHERE FORMAPGTO_CODIGO = ?"), {code});
    guard.Commit();
}

TLookupSql LookupSql(const QString& searchText, int group)
{
    TLookupSql s;
    s.Lines << QStringLiteral("select cad_formapgto.formapgto_codigo,")
            << QStringLiteral("cad_formapgto.formapgto_descricao,") << QStringLiteral("cad_formapgto.formapgto_juros,")
            << QStringLiteral("cad_formapgto.formapgto_parcelas,") << QStringLiteral("cad_formapgto.formapgto_entrada,")
            << QStringLiteral("cad_formapgtoitem.formapgto_dias, cad_formapgto.formapgto_adicional, "
                              "cad_formapgto.formapgto_pcentrada")
            << QStringLiteral("from cad_formapgto")
            << QStringLiteral("left join cad_formapgtoitem on "
                              "((cad_formapgto.formapgto_codigo=cad_formapgtoitem.formapgto_codigo) "
                              "and (cad_formapgtoitem.formapgto_parcela=1))");
    s.Lines << QStringLiteral(
        "where (cast(soundexptbr(cad_formapgto.formapgto_descricao) as varchar(102)) LIKE :pChave");
    s.Params[QStringLiteral("pChave")] =
        QStringLiteral("%") + FuncoesU::PhoneticKey(searchText).left(60) + QStringLiteral("%");
    const QString digits = FuncoesU::OnlyDigits(searchText);
    if (digits.isEmpty()) {
        s.Lines << QStringLiteral(")");
    } else {
        s.Lines << QStringLiteral("OR cad_formapgto.formapgto_codigo=:pDoc)");
        s.Params[QStringLiteral("pDoc")] = digits.left(9).toInt();
    }
    if (group != -1) {
        s.Lines << QStringLiteral("and cad_formapgto.formapgto_codigo in")
                << QStringLiteral("(select cad_formapgtocli.formapgto_codigo from cad_formapgtocli where "
                                  "cad_formapgtocli.grupocli_codigo=:pGrupoCli)");
        s.Params[QStringLiteral("pGrupoCli")] = group;
    }
    s.Lines << QStringLiteral("ORDER BY 2");
    return s;
}

} // namespace cadFormasPgtoVendaRules
