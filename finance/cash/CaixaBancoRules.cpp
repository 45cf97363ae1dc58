/*
 * Builds and reads the bank ledger: the list of accounts, the filtered listing with its running
 * balance, and the totals above and below it. The listing and the sums over CAIXA_BANCO share the
 * condition builders, so a filter means the same in each; TWhich says which optional filters a
 * query takes. Openings normally come from balances kept per day, and OpeningFromRows works them
 * out from the rows themselves. Values are bound as parameters, and Prepare must set the statement
 * text before it fills them.
 */
#include "finance/cash/CaixaBancoRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace CaixaBancoRules {

using CaixaConsoleRules::TStatement;
using rtl::Currency;
using rtl::TDateTime;

namespace {

QVariant When(TDateTime d) { return rtl::DateTimeToQDateTime(d); }

// The sort columns with their position in the listing's columns.
const QList<QPair<QString, int>>& SortPositions()
{
    // The numbers are places in the SELECT list of ListSql, counted from 1: DT_CAIXA_BANCO is 1,
    // VALOR 5, ECF_DESCRICAO 28. A column inserted or removed there shifts those after it, and
    // these numbers must follow, or the listing sorts by the wrong column without any error.
    static const QList<QPair<QString, int>> positions{
        {QStringLiteral("DT_CAIXA_BANCO"), 1}, {QStringLiteral("DESCRICAO"), 2},  {QStringLiteral("VALOR"), 5},
        {QStringLiteral("FORMA_DEPOSITO"), 6}, {QStringLiteral("NOME_RAZAO"), 9}, {QStringLiteral("SETOR"), 12},
        {QStringLiteral("DEPARTAMENTO"), 13},  {QStringLiteral("NF"), 15},        {QStringLiteral("LOGIN"), 16},
        {QStringLiteral("ECF_DESCRICAO"), 28}};
    return positions;
}

// COALESCE puts a row without a form on the not-cheque side. A bare comparison with NULL is
// neither true nor false, so such a row would drop out of both totals. The two conditions split
// the rows with no overlap.
const char* kNotCheque = "COALESCE(b.FORMA_DEPOSITO, '') <> 'CHEQUE'";
const char* kCheque = "COALESCE(b.FORMA_DEPOSITO, '') = 'CHEQUE'";

struct TWhich {
    // Registro applies the cash register filter. Texto applies the panel's search fields, which
    // are the amounts as well as the description and document.
    bool Registro = true, Texto = false;
};

// The conditions of the tab and of the top panel a query takes.
void Filters(QStringList& w, TStatement& s, const TFiltro& f, const TWhich& which)
{
    // Each filter left empty adds no condition, so an empty filter means all rows, not none.
    if (f.Conta) w << QStringLiteral("b.COD_CONTAS_EMPRESA = %1").arg(s.Bind(*f.Conta));
    const QString view = CaixaRules::ViewSql(f.Visao, QStringLiteral("b"));
    if (!view.isEmpty()) w << view;
    if (which.Registro && f.Caixa) w << QStringLiteral("b.ECF_CODIGO = %1").arg(s.Bind(*f.Caixa));
    if (f.Usuario) w << QStringLiteral("b.USUARIO_CODIGO = %1").arg(s.Bind(*f.Usuario));
    if (!which.Texto) return;
    if (!f.Descricao.trimmed().isEmpty())
        w << QStringLiteral("udf_CollateBr(b.DESCRICAO) CONTAINING udf_CollateBr(%1)")
                 .arg(s.Bind(f.Descricao.trimmed()));
    if (!f.Doc.trimmed().isEmpty())
        w << QStringLiteral("CAST(b.NF AS VARCHAR(20)) CONTAINING %1").arg(s.Bind(f.Doc.trimmed()));
    // The lower amount drives the search. From 100 to 250 finds debits or credits in that range,
    // both ends included; from 100 with an upper amount of 0 or 100 finds exactly 100. With no
    // lower amount, the upper one is ignored.
    if (f.ValorDe > Currency()) {
        if (f.ValorDe < f.ValorAte) {
            const QString lo = s.Bind(f.ValorDe.ToDouble()), hi = s.Bind(f.ValorAte.ToDouble());
            // The brackets are needed because the conditions are joined with AND, which binds
            // tighter than OR. Each parameter is named twice but bound once.
            w << QStringLiteral("(b.DEBITO BETWEEN %1 AND %2 OR b.CREDITO BETWEEN %1 AND %2)").arg(lo, hi);
        } else {
            const QString v = s.Bind(f.ValorDe.ToDouble());
            w << QStringLiteral("(b.DEBITO = %1 OR b.CREDITO = %1)").arg(v);
        }
    }
}

void Period(QStringList& w, TStatement& s, const TFiltro& f)
{
    // From the first day's midnight up to, but not including, the midnight after the last day. For
    // 1 to 3 March that is from 1 March 00:00 to before 4 March 00:00, so a row of 3 March at
    // 23:59 still counts.
    w << QStringLiteral("b.DT_CAIXA_BANCO >= %1 AND b.DT_CAIXA_BANCO < %2")
             .arg(s.Bind(When(rtl::DateOf(f.De))), s.Bind(When(rtl::DateOf(f.Ate) + 1)));
}
void Before(QStringList& w, TStatement& s, const TFiltro& f)
{
    // Ends exactly where Period begins, so no row is counted both in the opening and in the
    // period, and none falls between them.
    w << QStringLiteral("b.DT_CAIXA_BANCO < %1").arg(s.Bind(When(rtl::DateOf(f.De))));
}

// Needs at least one condition, or the SQL would end in a bare WHERE. The callers here always put
// in a date condition.
QString Where(const QStringList& w) { return QStringLiteral("WHERE ") + w.join(QStringLiteral(" AND ")); }

void Prepare(TQuery& q, const TStatement& s)
{
    q.SQL.SetText(s.Text());
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
}

// A SUM over no rows is NULL in SQL; it is read as zero.
Currency At(TQuery& q, int i) { return q.Fields(i)->IsNull() ? Currency() : Currency(q.Fields(i)->AsFloat()); }

Currency Sum(TDatabase& db, const TFiltro& f, const QString& expr, bool before, const char* form, const TWhich& which)
{
    // `expr` and `form` go into the SQL as they stand, so they must be fixed texts from this code,
    // never something typed by the user.
    TStatement s;
    QStringList w;
    if (before) Before(w, s, f);
    else Period(w, s, f);
    w << QLatin1String(form);
    Filters(w, s, f, which);
    // The join to the sale is needed even for a plain sum, because the view takes the sale's
    // exclusion marks into account as well as the row's own.
    s.Lines << QStringLiteral("SELECT %1 FROM CAIXA_BANCO b %2").arg(expr, CaixaRules::JoinSale(QStringLiteral("b")))
            << Where(w);
    TQuery q(&db);
    Prepare(q, s);
    q.Open();
    return At(q, 0);
}

// An opening from the kept balances of the earlier days (CAIXA_BANCO_SALDO_DIA), filtered as Sum
// filters the rows themselves: account, view (the row's and its sale's marks), register, user.
Currency KeptSum(TDatabase& db, const TFiltro& f, const char* column, const TWhich& which)
{
    TStatement s;
    // The kept balances are one per whole day, so days strictly before the period's first day make
    // up the opening.
    QStringList w{QStringLiteral("k.DIA < %1").arg(s.Bind(When(rtl::DateOf(f.De))))};
    if (f.Conta) w << QStringLiteral("k.COD_CONTAS_EMPRESA = %1").arg(s.Bind(*f.Conta));
    // A row counts as excluded if either it or its sale is excluded; the first case therefore
    // needs both marks to be 'N', and the second needs just one 'S'.
    switch (f.Visao) {
    case CaixaRules::TVisao::NaoExcluidos: w << QStringLiteral("k.EXCLUIDO = 'N' AND k.VENDA_EXCLUIDA = 'N'"); break;
    case CaixaRules::TVisao::Excluidos: w << QStringLiteral("(k.EXCLUIDO = 'S' OR k.VENDA_EXCLUIDA = 'S')"); break;
    case CaixaRules::TVisao::Todos: break;
    }
    // The search fields have no part here: which.Texto is not read, so an opening stays the same
    // while the user searches by description, document or amount.
    if (which.Registro && f.Caixa) w << QStringLiteral("k.ECF_CODIGO = %1").arg(s.Bind(*f.Caixa));
    if (f.Usuario) w << QStringLiteral("k.USUARIO_CODIGO = %1").arg(s.Bind(*f.Usuario));
    s.Lines << QStringLiteral("SELECT SUM(k.%1) FROM CAIXA_BANCO_SALDO_DIA k").arg(QLatin1String(column)) << Where(w);
    TQuery q(&db);
    Prepare(q, s);
    q.Open();
    return At(q, 0);
}

// Keeps null apart from 0, because tests such as TLinha::Excluded depend on whether there is a
// value at all.
std::optional<int> OptInt(TField* f) { return f->IsNull() ? std::nullopt : std::optional<int>(f->AsInteger()); }

} // namespace

// ---- Accounts --------------------------------------------------------------------------------

QString ConsoleLabel(const TConta& c)
{
    // The branch's check digit is left out when blank. Branch 12 without a digit, account 345 and
    // digit 6 give "... AG:12 CONTA:345 DÍG:6"; with branch digit 7 it reads "... AG:12 DÍG:7
    // CONTA:345 DÍG:6".
    QString s = c.Banco + QStringLiteral(" - ") + c.Titular + QStringLiteral(" - AG:") + c.Agencia;
    if (!c.Digito.trimmed().isEmpty()) s += QStringLiteral(" DÍG:") + c.Digito;
    return s + QStringLiteral(" CONTA:") + c.Conta + QStringLiteral(" DÍG:") + c.Digito2;
}

QString LockLabel(const TConta& c)
{
    QString s = c.Banco + QStringLiteral(" - ") + c.Titular + QStringLiteral(" - AG.:") + c.Agencia;
    // The account's digit changes its caption with the branch's: "DÍG.:" when it is the only one
    // shown, "DÍGITO:" when the branch's digit already uses "DÍG.:".
    if (c.Digito.trimmed().isEmpty())
        return s + QStringLiteral(" CONTA:") + c.Conta + QStringLiteral(" DÍG.:") + c.Digito2;
    return s + QStringLiteral(" DÍG.:") + c.Digito + QStringLiteral(" CONTA:") + c.Conta + QStringLiteral(" DÍGITO:") +
           c.Digito2;
}

QList<TConta> Accounts(TDatabase& db)
{
    TQuery q(&db);
    // The inner join leaves out an account whose bank is missing from BANCOS.
    q.SQL.SetText(QStringLiteral("SELECT ce.COD_CONTAS_EMPRESA, bc.BANCO, ce.TITULAR, ce.AGENCIA, ce.DIGITO, ce.CONTA, "
                                 "ce.DIGITO2, ce.DT_BLOQUEIO FROM CONTAS_EMPRESAS ce JOIN BANCOS bc ON bc.COD_BANCO = "
                                 "ce.COD_BANCO ORDER BY bc.BANCO, ce.COD_CONTAS_EMPRESA"));
    q.Open();
    QList<TConta> out;
    for (; !q.Eof(); q.Next()) {
        TConta c;
        auto text = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString().trimmed(); };
        c.Codigo = q.FieldByName(QStringLiteral("COD_CONTAS_EMPRESA"))->AsInteger();
        c.Banco = text("BANCO");
        c.Titular = text("TITULAR");
        c.Agencia = text("AGENCIA");
        c.Digito = text("DIGITO");
        c.Conta = text("CONTA");
        c.Digito2 = text("DIGITO2");
        TField* lock = q.FieldByName(QStringLiteral("DT_BLOQUEIO"));
        // 0 stands for an account that is not locked; a lock is reduced to its day.
        c.Bloqueio = lock->IsNull() ? 0 : rtl::DateOf(lock->AsDateTime());
        out << c;
    }
    return out;
}

bool IsSortColumn(const QString& column)
{
    // The name must match exactly, letter case included.
    for (const auto& p : SortPositions())
        if (p.first == column) return true;
    return false;
}

// ---- Listing ---------------------------------------------------------------------------------

TStatement ListSql(const TFiltro& f)
{
    TStatement s;
    QStringList w;
    // The period is the one condition that is always present, which is what Where relies on.
    Period(w, s, f);
    TWhich which;
    which.Texto = true;
    Filters(w, s, f, which);
    // An unknown or empty sort column falls back to the date. Only the number reaches the SQL, so
    // the text of SortColumn can't alter the statement.
    int position = 1;
    for (const auto& p : SortPositions())
        if (p.first == f.SortColumn) position = p.second;
    // Outer joins keep a row whose sector, client, user or other lookup is missing. The excluding
    // and authorising users come from the row itself, else from its sale, so a row shows as
    // excluded when only its sale was cancelled; the joins to their logins repeat the same
    // COALESCE so that name and code agree.
    s.Lines
        << QStringLiteral(
               "SELECT b.DT_CAIXA_BANCO, CAST(b.DESCRICAO AS VARCHAR(150)) AS DESCRICAO, "
               "CAST(COALESCE(b.DEBITO, 0) AS DOUBLE PRECISION) AS DEBITO, "
               "CAST(COALESCE(b.CREDITO, 0) AS DOUBLE PRECISION) AS CREDITO, "
               "CAST(COALESCE(b.DEBITO, 0) + COALESCE(b.CREDITO, 0) AS DOUBLE PRECISION) AS VALOR, "
               "CAST(b.FORMA_DEPOSITO AS VARCHAR(100)) AS FORMA_DEPOSITO, b.COD_CAIXA_BANCO, b.COD_SETOR, "
               "CAST(CASE WHEN b.COD_FUNCIONARIO IS NOT NULL THEN 'FUNC-' || COALESCE(func.NM_FUNCIONARIO, '') "
               "ELSE cli.NOME_RAZAO END AS VARCHAR(120)) AS NOME_RAZAO, "
               "b.NOTA_FISCAL, b.PARCELA, CAST(s.SETOR AS VARCHAR(100)) AS SETOR, "
               "CAST(dep.DEPARTAMENTO AS VARCHAR(100)) AS DEPARTAMENTO, CAST(ce.TITULAR AS VARCHAR(100)) AS TITULAR, "
               "CAST(b.NF AS VARCHAR(20)) AS NF, CAST(u.LOGIN AS VARCHAR(60)) AS LOGIN, b.USUARIO_DESTINO, "
               "b.USUARIO_CODIGO_EXCLUIU, COALESCE(b.USUARIO_EXCLUIU, venda.USUARIO_CANCELOU) AS USUARIO_EXCLUIU, "
               "COALESCE(b.USUARIO_AUTORIZOU, venda.USUARIO_AUTORIZOU) AS USUARIO_AUTORIZOU, "
               "CAST(venda.EXCLUIDO AS VARCHAR(1)) AS EXCLUIDO, CAST(ua.LOGIN AS VARCHAR(60)) AS LOGIN_AUTORIZOU, "
               "CAST(ue.LOGIN AS VARCHAR(60)) AS LOGIN_EXCLUIU, "
               "COALESCE(b.DTEXCLUSAO, venda.NOTA_DTEXCLUSAO) AS DTEXCLUSAO, b.USUARIO_CODIGO, b.RECTO_CODIGO, "
               "b.PGTO_CODIGO, CAST(ecf.ECF_DESCRICAO AS VARCHAR(100)) AS ECF_DESCRICAO, "
               "CAST(b.TRANSACAO_CODIGO AS INTEGER) AS TRANSACAO_CODIGO, b.COD_CONTAS_EMPRESA "
               "FROM CAIXA_BANCO b ") +
               CaixaRules::JoinSale(QStringLiteral("b")) +
               QStringLiteral(
                   " LEFT JOIN CONTAS_EMPRESAS ce ON ce.COD_CONTAS_EMPRESA = b.COD_CONTAS_EMPRESA "
                   "LEFT JOIN SETORES s ON s.COD_SETOR = b.COD_SETOR "
                   "LEFT JOIN DEPARTAMENTOS dep ON dep.COD_DEPARTAMENTO = b.COD_DEPARTAMENTO "
                   "LEFT JOIN CLIENTES cli ON cli.COD_CLIENTE = b.COD_CLIENTE "
                   "LEFT JOIN FUNCIONARIO func ON func.COD_FUNCIONARIO = b.COD_FUNCIONARIO "
                   "LEFT JOIN CAD_ECF ecf ON ecf.ECF_CODIGO = b.ECF_CODIGO "
                   "LEFT JOIN USUARIOS u ON u.CODIGO = b.USUARIO_CODIGO "
                   "LEFT JOIN USUARIOS ua ON ua.CODIGO = COALESCE(b.USUARIO_AUTORIZOU, venda.USUARIO_AUTORIZOU) "
                   "LEFT JOIN USUARIOS ue ON ue.CODIGO = COALESCE(b.USUARIO_EXCLUIU, venda.USUARIO_CANCELOU)")
        << Where(w) << QStringLiteral("ORDER BY %1, 1, 7").arg(position);
    return s;
}

// UsuarioExcluiu may already come from the sale through the listing's COALESCE; the sale's own 'S'
// covers one marked as excluded without a user.
bool TLinha::Excluded() const { return UsuarioExcluiu.has_value() || VendaExcluido.trimmed() == QLatin1String("S"); }
// The first authoriser's mark matters only while the row still stands; once it is excluded, that
// state wins.
bool TLinha::AwaitingAuthoriser() const { return UsuarioCodigoExcluiu.has_value() && !Excluded(); }

void ApplyRunningBalance(QList<TLinha>& rows, Currency opening, bool saldoCaixa)
{
    Currency running = opening;
    for (TLinha& l : rows) {
        // From an opening of 100, a credit of 50 and then a debit of 30 give balances of 150 and
        // 120. With saldoCaixa off, both rows show 100. The rows must already be in their display
        // order.
        if (saldoCaixa) running += l.Credito - l.Debito;
        l.Saldo = running;
    }
}

QList<TLinha> ReadListing(TDatabase& db, const TFiltro& f, Currency opening, bool saldoCaixa)
{
    const TStatement s = ListSql(f);
    // Written before the query opens, so the statement has been handed over even when opening it
    // fails.
    CaixaConsoleRules::WriteStatementFile(s);
    TQuery q(&db);
    Prepare(q, s);
    q.Open();
    auto text = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    auto integer = [&q](const char* c) { return OptInt(q.FieldByName(QLatin1String(c))); };
    // No null test is needed: the listing turns empty debits, credits and their sum into 0.
    auto money = [&q](const char* c) { return Currency(q.FieldByName(QLatin1String(c))->AsFloat()); };
    auto when = [&q](const char* c) {
        TField* fl = q.FieldByName(QLatin1String(c));
        return fl->IsNull() ? TDateTime(0) : fl->AsDateTime();
    };
    QList<TLinha> rows;
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        l.CodCaixaBanco = integer("COD_CAIXA_BANCO").value_or(0);
        l.Data = when("DT_CAIXA_BANCO");
        l.Descricao = text("DESCRICAO");
        l.Debito = money("DEBITO");
        l.Credito = money("CREDITO");
        l.Valor = money("VALOR");
        l.Forma = text("FORMA_DEPOSITO").trimmed();
        l.CodSetor = integer("COD_SETOR");
        l.NomeRazao = text("NOME_RAZAO");
        l.NotaFiscal = integer("NOTA_FISCAL");
        l.Parcela = integer("PARCELA");
        l.Setor = text("SETOR");
        l.Departamento = text("DEPARTAMENTO");
        l.Titular = text("TITULAR");
        l.Nf = text("NF");
        l.Login = text("LOGIN");
        l.UsuarioDestino = integer("USUARIO_DESTINO");
        l.UsuarioCodigoExcluiu = integer("USUARIO_CODIGO_EXCLUIU");
        l.UsuarioExcluiu = integer("USUARIO_EXCLUIU");
        l.UsuarioAutorizou = integer("USUARIO_AUTORIZOU");
        l.VendaExcluido = text("EXCLUIDO");
        l.LoginAutorizou = text("LOGIN_AUTORIZOU");
        l.LoginExcluiu = text("LOGIN_EXCLUIU");
        l.DtExclusao = when("DTEXCLUSAO");
        l.UsuarioCodigo = integer("USUARIO_CODIGO");
        l.RectoCodigo = integer("RECTO_CODIGO");
        l.PgtoCodigo = integer("PGTO_CODIGO");
        l.EcfDescricao = text("ECF_DESCRICAO");
        l.TransacaoCodigo = integer("TRANSACAO_CODIGO");
        l.Conta = integer("COD_CONTAS_EMPRESA");
        rows << l;
    }
    // Done after reading, in the order the database returned, so the balance follows the chosen
    // sort.
    ApplyRunningBalance(rows, opening, saldoCaixa);
    return rows;
}

// ---- Balances --------------------------------------------------------------------------------

TSaldos ComputeSaldos(TDatabase& db, const TFiltro& f)
{
    TSaldos r;
    // The three sets differ on purpose: the opening of the money takes the register but not the
    // search fields, its movements take both, and the cheque figures take neither.
    TWhich plain, noRegister, texts;
    noRegister.Registro = false;
    texts.Texto = true;
    r.InicialDinheiro = KeptSum(db, f, "DINHEIRO", plain);
    {
        TStatement s;
        QStringList w;
        Period(w, s, f);
        // Everything that is not a cheque counts as money here, including rows without a form.
        // Rows with no credit are kept out, so a form that only had debits gets no entry in the
        // list.
        w << QLatin1String(kNotCheque) << QStringLiteral("b.CREDITO > 0");
        Filters(w, s, f, texts);
        s.Lines << QStringLiteral("SELECT CAST(COALESCE(b.FORMA_DEPOSITO, '') AS VARCHAR(100)), SUM(b.CREDITO) "
                                  "FROM CAIXA_BANCO b %1")
                       .arg(CaixaRules::JoinSale(QStringLiteral("b")))
                << Where(w) << QStringLiteral("GROUP BY 1 ORDER BY 1");
        TQuery q(&db);
        Prepare(q, s);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const Currency v = At(q, 1);
            // The total is added up from the groups, so it always equals the sum of the forms
            // listed beside it.
            r.EntradasDinheiro += v;
            r.EntradasPorForma << qMakePair(q.Fields(0)->AsString().trimmed(), v);
        }
    }
    r.SaidasDinheiro = Sum(db, f, QStringLiteral("SUM(b.DEBITO)"), false, kNotCheque, texts);
    r.InicialCheque = KeptSum(db, f, "CHEQUES", noRegister);
    // Each row is rounded to cents before it is added: two credits of 10.004 make 20.00, not
    // 20.008. Rounding the sum instead could differ from what the rows show.
    r.EntradasCheque = Sum(db, f, QStringLiteral("SUM(ROUND(COALESCE(b.CREDITO, 0), 2))"), false, kCheque, noRegister);
    r.SaidasCheque = Sum(db, f, QStringLiteral("SUM(ROUND(COALESCE(b.DEBITO, 0), 2))"), false, kCheque, noRegister);
    return r;
}

TSaldos OpeningFromRows(TDatabase& db, const TFiltro& f)
{
    // Each side is rounded row by row, then the debits are taken from the credits. If the rows
    // before the period have no match, the result is NULL and reads as zero.
    const QString rounded =
        QStringLiteral("SUM(ROUND(COALESCE(b.CREDITO, 0), 2)) - SUM(ROUND(COALESCE(b.DEBITO, 0), 2))");
    TWhich noRegister;
    noRegister.Registro = false;
    TSaldos r;
    // The register filter applies to the money but not to the cheques, the same choice as in
    // ComputeSaldos, so the two ways of getting an opening answer the same question.
    r.InicialDinheiro = Sum(db, f, rounded, true, kNotCheque, TWhich{});
    r.InicialCheque = Sum(db, f, rounded, true, kCheque, noRegister);
    return r;
}

QString TotalLine(const TSaldos& s)
{
    QString line = QStringLiteral("TOTAL ");
    // Forms whose total is zero are skipped, and cheques get a part only when positive. Each part
    // ends in its own separator, so the line keeps a trailing " | ", and it is just "TOTAL " when
    // there is nothing to show.
    for (const auto& e : s.EntradasPorForma)
        if (e.second != Currency())
            line += e.first + QStringLiteral(": ") + CaixaConsoleRules::Shown(e.second) + QStringLiteral(" | ");
    if (s.EntradasCheque > Currency())
        line += QStringLiteral("CHEQUE: ") + CaixaConsoleRules::Shown(s.EntradasCheque) + QStringLiteral(" | ");
    return line;
}

TRowLook RowLook(const TLinha& l)
{
    TRowLook look;
    look.AmountBlue = l.Credito > Currency();
    // A row waiting for its second administrator is struck through like an excluded one, although
    // its amount still counts until it is really excluded.
    look.Struck = l.Excluded() || l.AwaitingAuthoriser();
    return look;
}

} // namespace CaixaBancoRules
