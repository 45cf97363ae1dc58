/*
 * Builds the customer list and month totals for a multiple charge, then posts one RECEBER row per
 * chosen customer. ListaSql and TotaisSql only compose text and parameters; Lista and Totais run
 * them through Abre. The TCliente rows from Lista feed Lanca, which trusts their counts,
 * collection type and due day without reading them again, so the list should be fresh when the
 * batch is posted. The shared DT_VENDA and group -16 written by Lanca are what
 * ReceberDialogosRules later uses to find and undo the batch.
 */
#include "finance/receivables/ReceberMultiploRules.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReceberRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

#include <cmath>

namespace ReceberMultiploRules {

using CaixaRules::Money;
using CaixaRules::When;

// Lanca compares this with the customer's CLI_TIPOCOBRANCA as exact text, accent and point
// included, so changing either spelling turns the debit handling off.
const char* const kDebitoAutomatico = "DÉB.AUTOMÁTICO";

namespace {

// The month of the due date: from its first day (inclusive) to the next month's first day.
void Periodo(rtl::TDateTime d, QVariantMap& params)
{
    int y = 0, m = 0, day = 0;
    rtl::DecodeDate(d, y, m, day);
    // For 17/03/2024 the range runs from 01/03/2024 up to, but not including, 01/04/2024, so an
    // instalment due on 31/03 with a time of day still counts.
    const rtl::TDateTime inicio = rtl::EncodeDate(y, m, 1);
    params.insert(QStringLiteral("pInicio"), When(inicio));
    params.insert(QStringLiteral("pFim"), When(rtl::IncMonth(inicio, 1)));
}

// Uses the pInicio and pFim that Periodo fills in; a statement with this condition needs both
// calls.
QString NoPeriodo(const QString& alias)
{
    return QStringLiteral("%1.DT_VENCIMENTO >= :pInicio AND %1.DT_VENCIMENTO < :pFim AND %1.USUARIO_EXCLUIU IS NULL")
        .arg(alias);
}

void GrupoETipo(const TFiltro& f, QStringList& where, QVariantMap& params)
{
    // Each condition is added together with its parameter, so the text and the parameter map stay
    // in step. The calling statement must give CLIENTES the alias C.
    if (f.Grupo) {
        where << QStringLiteral("C.GRUPOCLI_CODIGO = :pGrupo");
        params.insert(QStringLiteral("pGrupo"), *f.Grupo);
    }
    if (!f.TipoCobranca.isEmpty()) {
        where << QStringLiteral("C.CLI_TIPOCOBRANCA = :pTipo");
        params.insert(QStringLiteral("pTipo"), f.TipoCobranca);
    }
}

void Abre(TQuery& q, const TComando& c)
{
    // The text goes in first because the parameters are looked up by the names found in it.
    q.SQL.SetText(c.Sql);
    for (auto it = c.Params.cbegin(); it != c.Params.cend(); ++it) q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

} // namespace

TComando ListaSql(const TFiltro& f)
{
    TComando c;
    Periodo(f.Vencimento, c.Params);
    QStringList where = {QStringLiteral("C.CLI_STATUS = 'ATIVO'")};
    // A chosen customer replaces the group and type filters instead of adding to them.
    if (f.Cliente) {
        where << QStringLiteral("C.COD_CLIENTE = :pCliente");
        c.Params.insert(QStringLiteral("pCliente"), *f.Cliente);
    } else {
        GrupoETipo(f, where, c.Params);
    }
    // These conditions sit on the outer SELECT because ARECEBER and RECEBIDO are aliases of the
    // inner one. Each unticked flag removes customers: one with 1 open and 2 settled instalments
    // disappears when either ComAReceber or ComRecebido is off. With all three off nothing can
    // match, as both counts would have to be zero and their sum above zero.
    QStringList legenda;
    if (!f.ComAReceber) legenda << QStringLiteral("X.ARECEBER = 0");
    if (!f.ComRecebido) legenda << QStringLiteral("X.RECEBIDO = 0");
    if (!f.SemCobranca) legenda << QStringLiteral("X.ARECEBER + X.RECEBIDO > 0");
    const QString periodo = NoPeriodo(QStringLiteral("R"));
    // VALOR adds open and settled instalments alike. The counts are subqueries, so a customer with
    // nothing in the month still gets a row, with zeros.
    c.Sql = QStringLiteral(
                "SELECT * FROM (SELECT C.COD_CLIENTE, C.NOME_RAZAO, C.CLI_TIPOCOBRANCA, G.GRUPOCLI_DESCRICAO, "
                "C.CLI_DIAVENC, "
                "(SELECT COUNT(*) FROM RECEBER R WHERE R.COD_CLIENTE = C.COD_CLIENTE AND %1 AND R.BO_RECEBIDA = 'N') "
                "AS ARECEBER, (SELECT COUNT(*) FROM RECEBER R WHERE R.COD_CLIENTE = C.COD_CLIENTE AND %1 AND "
                "R.BO_RECEBIDA = 'S') AS RECEBIDO, (SELECT COALESCE(SUM(R.VL_PARCELA), 0) FROM RECEBER R WHERE "
                "R.COD_CLIENTE = C.COD_CLIENTE AND %1) AS VALOR FROM CLIENTES C LEFT JOIN CAD_GRUPOCLI G ON "
                "(G.GRUPOCLI_CODIGO = C.GRUPOCLI_CODIGO) WHERE %2) X%3 ORDER BY X.NOME_RAZAO")
                .arg(periodo, where.join(QStringLiteral(" AND ")),
                     legenda.isEmpty() ? QString() : QStringLiteral(" WHERE ") + legenda.join(QStringLiteral(" AND ")));
    return c;
}

QList<TCliente> Lista(TDatabase& db, const TFiltro& f)
{
    TQuery q(&db);
    Abre(q, ListaSql(f));
    QList<TCliente> out;
    for (; !q.Eof(); q.Next()) {
        TCliente c;
        c.Codigo = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        c.Nome = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        c.TipoCobranca = q.FieldByName(QStringLiteral("CLI_TIPOCOBRANCA"))->AsString();
        c.Grupo = q.FieldByName(QStringLiteral("GRUPOCLI_DESCRICAO"))->AsString();
        c.DiaVenc = q.FieldByName(QStringLiteral("CLI_DIAVENC"))->AsInteger();
        c.AReceber = q.FieldByName(QStringLiteral("ARECEBER"))->AsInteger();
        c.Recebido = q.FieldByName(QStringLiteral("RECEBIDO"))->AsInteger();
        c.Valor = rtl::Currency(q.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        out << c;
    }
    return out;
}

TComando TotaisSql(const TFiltro& f)
{
    TComando c;
    Periodo(f.Vencimento, c.Params);
    // The totals follow the month, group and type, but ignore the Cliente filter and the three
    // situation flags. They also leave out instalments with a STATUS, which ListaSql counts.
    QStringList where = {QStringLiteral("R.STATUS IS NULL"), NoPeriodo(QStringLiteral("R")),
                         QStringLiteral("C.CLI_STATUS = 'ATIVO'")};
    GrupoETipo(f, where, c.Params);
    c.Sql =
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN R.BO_RECEBIDA = 'N' THEN R.VL_PARCELA ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN R.BO_RECEBIDA = 'S' THEN R.VL_PARCELA ELSE 0 END), 0) FROM RECEBER R "
                       "JOIN CLIENTES C ON (C.COD_CLIENTE = R.COD_CLIENTE) WHERE %1")
            .arg(where.join(QStringLiteral(" AND ")));
    return c;
}

TTotais Totais(TDatabase& db, const TFiltro& f)
{
    TQuery q(&db);
    Abre(q, TotaisSql(f));
    // An aggregate without GROUP BY returns exactly one row, so the fields can be read without
    // testing Eof.
    return {rtl::Currency(q.Fields(0)->AsFloat()), rtl::Currency(q.Fields(1)->AsFloat())};
}

rtl::TDateTime Vencimento(rtl::TDateTime tela, int diaVenc)
{
    // Without a due day of their own, customers keep the screen's day, with the time dropped.
    if (diaVenc <= 0) return std::floor(tela);
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(tela, y, m, d);
    // With the screen on 10/02/2023, due day 31 gives 28/02/2023 and due day 5 gives 05/02/2023.
    return rtl::EncodeDate(y, m, std::min(diaVenc, rtl::DaysInMonth(y, m)));
}

int Lanca(TDatabase& db, const TLancamento& l, const QList<TCliente>& clientes,
          const std::function<bool()>& contaDebito, const std::function<void(int codCliente)>& antesDoCliente)
{
    auto debito = [](const TCliente& c) { return c.TipoCobranca == QString::fromUtf8(kDebitoAutomatico); };
    // Skips customers who already have an open or settled charge in the listed month, when the
    // option asks for it.
    auto pula = [&](const TCliente& c) { return l.SomenteSemCobranca && (c.AReceber > 0 || c.Recebido > 0); };
    // The boleto account of the debit customers is settled before the batch starts.
    bool comConta = true;
    // Asked before the guard opens, so no transaction waits for the answer. Skipped customers do
    // not trigger the question, and a missing callback counts as no.
    for (const TCliente& c : clientes)
        if (!pula(c) && debito(c)) {
            comConta = contaDebito ? contaDebito() : false;
            break;
        }
    // Whole days overdue, never negative: due on the 10th and posted on the 15th gives 5, due next
    // week gives 0. The screen's date is used, so the batch shares one value.
    const int diasVenc = std::max(0, int(std::floor(l.Agora) - std::floor(l.Vencimento)));
    int n = 0;
    TTransactionGuard guard(&db, QStringLiteral("lançamento múltiplo"));
    for (const TCliente& c : clientes) {
        if (pula(c) || (debito(c) && !comConta)) continue;
        if (antesDoCliente) antesDoCliente(c.Codigo);
        const rtl::TDateTime venc = Vencimento(l.Vencimento, c.DiaVenc);
        MoneyRows::TReceivable r;
        r.Key = ReceberRules::NextKey(db, QStringLiteral("GEN_RECEBER_ID"));
        r.Cliente = c.Codigo;
        r.Parcela = 1;
        r.More.Set("RECEBER_NRPARCELAS", 1);
        r.Valor = l.Valor;
        r.More.Set("VL_RECEBER", Money(l.Valor));
        r.Vencimento = venc;
        r.More.Set("DT_PROGRAMACAO", When(venc));
        r.Descricao = l.Descricao;
        r.Recebida = QStringLiteral("N");
        // The same instant goes on every row and identifies the batch; taking the clock anew per
        // customer would split it into many.
        r.Venda = l.Agora;
        r.Departamento = l.Departamento;
        // Together with the absence of a sale, this group marks the row as part of a multiple
        // charge.
        r.Setor = -16;
        r.Ecf = l.Ecf;
        r.More.Set("RECEBER_APRAZO", QStringLiteral("S")).Set("RECEBER_DIASVENC", diasVenc);
        r.Usuario = l.Usuario;
        if (debito(c)) r.More.Set("REC_DEBAUTO", 1).Set("REC_DEBAUTO_REMESSA", 0);
        // Written as zeros because a null in SQL arithmetic makes the whole result null.
        for (const char* zero : {"VL_DESCONTO", "VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO",
                                 "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_RESTANTE",
                                 "VL_CARTAO_CREDITO", "VL_REC_DEPOSITO", "VL_REC_BOLETO", "VL_REC_CREDCLI",
                                 "VL_TROCO_CREDITO", "VL_REC_CONTRAVALE", "VL_TROCO_CONTRAVALE", "VL_REC_OUTROS"})
            r.More.Set(zero, 0);
        const int key = MoneyRows::AddReceivable(db, r);
        // The replica entry needs the new key, so it follows the insert. It is written only when
        // `db` is the main data module's own connection.
        if (dadosF && dadosF->Dados == &db)
            DadosReplica::GravaReplica(*dadosF, QStringLiteral("RECEBER"), QStringLiteral("I"), key,
                                       QStringLiteral("REC_CODIGO"));
        ++n;
    }
    guard.Commit();
    return n;
}

} // namespace ReceberMultiploRules
