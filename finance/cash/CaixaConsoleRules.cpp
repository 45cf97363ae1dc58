/*
 * Builds the SQL of the cash console's listing and balances from a filter, runs it and shapes the
 * results for display. TBuilder turns the filter into conditions and binds their values into a
 * TStatement as it goes, so statement text and parameters grow together. ListSql joins up to four
 * SELECTs with UNION ALL, and TListingReader runs that text, copies the rows and then lays the
 * running balance over them in listing order. ComputeSaldos gathers its sums through the same
 * builder, and FillBoxes turns them into the displayed totals without touching the database. The
 * select lists share one column order, which SortPosition and the ORDER BY rely on by number.
 */
#include "finance/cash/CaixaConsoleRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>

namespace CaixaConsoleRules {

using CaixaRules::TVisao;
using rtl::Currency;
using rtl::TDateTime;

namespace {

// Saldo: the kept balances of the cash rows per day (CAIXA_SALDO_DIA), which the openings read.
enum class TBook { Caixa, Banco, Parcela, Saldo };

QVariant When(TDateTime d) { return rtl::DateTimeToQDateTime(d); }

// Quotes each form and joins them with commas: BENS and PERMUTA become 'BENS', 'PERMUTA'. Nothing
// is escaped, so only the constant names written in this code may be passed. An empty list would
// give "IN ()", which is not valid SQL; GoodsAndBarter tests for that before calling.
QString InList(const QStringList& forms)
{
    QStringList quoted;
    for (const QString& f : forms) quoted << QLatin1Char('\'') + f + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

// The fixed form lists of the balances; never built from input.
const QStringList kCashForms{QStringLiteral("DINHEIRO"), QStringLiteral("DEPÓSITO"),
                             QStringLiteral("DÉBITO AUTOMÁTICO"), QStringLiteral("CONTÁBIL"),
                             QStringLiteral("TRANSFERÊNCIA")};
// The entry list is shorter than the exit list below: a BENS or TRANSFERÊNCIA row can lower the
// cash balance through its debit, but its credit does not raise it.
const QStringList kCashEntryForms{QStringLiteral("DINHEIRO"), QStringLiteral("DEPÓSITO")};
const QStringList kCashExitForms{
    QStringLiteral("DINHEIRO"),     QStringLiteral("DEPÓSITO"),          QStringLiteral("BENS"),
    QStringLiteral("PERMUTA"),      QStringLiteral("DÉBITO AUTOMÁTICO"), QStringLiteral("CONTÁBIL"),
    QStringLiteral("TRANSFERÊNCIA")};

// A null form is read as an empty string, so comparing it gives true or false rather than SQL's
// unknown.
QString Form(const QString& alias) { return QStringLiteral("COALESCE(%1.FORMAPGTO, '')").arg(alias); }
QString NotChangeFund(const QString& alias, const QString& column = QStringLiteral("COD_SETOR"))
{
    // A null sector becomes 0 and passes. A bare "<> -18" would be unknown for null and would
    // silently drop every row without a sector.
    return QStringLiteral("COALESCE(%1.%2, 0) <> -18").arg(alias, column);
}
// Rounds row by row, before the sum, so fractions below a cent cannot add up across many rows.
QString Rounded(const QString& expr) { return QStringLiteral("ROUND(COALESCE(%1, 0), 2)").arg(expr); }

// What the cash entries count of one row, and what the cash exits count: the same expressions
// serve the period and the days before it, so one day's closing cash is the next day's opening.
// The kept balances per day count the same with the database's functions (udf_CaixaEntrada,
// udf_CaixaSaida, udf_CaixaCheque in db/schema): a change here is made there too.
QString CashEntryTerm(const QString& a)
{
    // A row counts only with a listed form, a positive credit and a sector other than -18, and it
    // then counts credit less debit. A DINHEIRO row with credit 100 and no debit gives 100; the
    // same row with form BENS gives 0. ELSE 0 keeps unmatched rows in the SUM without making it
    // null.
    return QStringLiteral("CASE WHEN %1 IN (%2) AND %3.CREDITO > 0 AND %4 THEN %5 - %6 ELSE 0 END")
        .arg(Form(a), InList(kCashEntryForms), a, NotChangeFund(a), Rounded(a + QStringLiteral(".CREDITO")),
             Rounded(a + QStringLiteral(".DEBITO")));
}
QString CashExitTerm(const QString& a)
{
    // Takes the debit of every row with an exit form, with no test on the sector or on the credit.
    return QStringLiteral("CASE WHEN %1 IN (%2) THEN COALESCE(%3.DEBITO, 0) ELSE 0 END")
        .arg(Form(a), InList(kCashExitForms), a);
}

bool EmptyText(const QString& s) { return s.trimmed().isEmpty(); }

// The conditions of the filters a query names.
struct TWhich {
    // Texto and Valor start off, so balance queries ignore the typed text and amounts unless told
    // otherwise; ListSql and InstalmentPart switch them on. VisaoOwnOnly judges exclusion by the
    // row's own mark and disregards its sale's.
    bool Visao = true, VisaoOwnOnly = false, Grupo = true, Registro = true, Usuario = true, Texto = false,
         Valor = false;
};

// Each method either appends ready conditions to the caller's list or returns SQL text, and binds
// the values it needs on the way. A condition built here must therefore end up in the same
// statement the builder was given, or its parameters would have no marker in the text.
class TBuilder {
public:
    TBuilder(TStatement& s, const TFiltro& f) : s_(s), f_(f) {}
    QString Bind(const QVariant& v) { return s_.Bind(v); }

    void Period(QStringList& w, const QString& column)
    {
        // The range is half open so the last day counts whole. With De 01/03 and Ate 31/03 it runs
        // from 01/03 00:00 up to, but not including, 01/04 00:00, and a row of 31/03 at 23:59 is
        // in. The two binds may be evaluated in either order, which does no harm because each name
        // carries its own value.
        w << QStringLiteral("%1 >= %2 AND %1 < %3")
                 .arg(column, s_.Bind(When(rtl::DateOf(f_.De))), s_.Bind(When(rtl::DateOf(f_.Ate) + 1)));
    }
    void Before(QStringList& w, const QString& column)
    {
        // Uses the same boundary as Period with the opposite comparison, so a dated row falls
        // either in the opening or in the period, never in both.
        w << QStringLiteral("%1 < %2").arg(column, s_.Bind(When(rtl::DateOf(f_.De))));
    }

    // Returns the exclusion condition for the chosen view, or an empty string when the view sets
    // none; callers must test for empty before adding it, or the WHERE would hold a bare AND.
    QString View(const QString& a, bool ownOnly, TBook book)
    {
        // Has to come first: kept balance rows are filtered by their EXCLUIDO and VENDA_EXCLUIDA
        // marks, while the conditions below read USUARIO_EXCLUIU or go through ViewSql.
        if (book == TBook::Saldo) return KeptView(a, ownOnly);
        if (!ownOnly) return CaixaRules::ViewSql(f_.Visao, a);
        switch (f_.Visao) {
        case TVisao::NaoExcluidos: return QStringLiteral("%1.USUARIO_EXCLUIU IS NULL").arg(a);
        case TVisao::Excluidos: return QStringLiteral("%1.USUARIO_EXCLUIU IS NOT NULL").arg(a);
        case TVisao::Todos: return QString();
        }
        return QString();
    }

    // "Caixa:" chosen: that register. "TODOS": with a closing register and every user, rows of
    // the closing register or without a sale; otherwise rows outside the closing register
    // (cash rows without a register kept, bank rows and instalments without one left out).
    QString Register(const QString& a, TBook book)
    {
        // An explicitly chosen register wins over everything else, and rows with a null register
        // never match it.
        if (f_.Caixa) return QStringLiteral("%1.ECF_CODIGO = %2").arg(a, s_.Bind(*f_.Caixa));
        // A closing register of -1 means none is configured. Kept balance rows tell rows without a
        // sale by their COM_VENDA mark, where the other books test for a null or zero NOTA_FISCAL.
        if (f_.ClosingRegister != -1 && !f_.Usuario)
            return QStringLiteral("(%1.ECF_CODIGO = %2 OR %3)")
                .arg(a, s_.Bind(f_.ClosingRegister),
                     book == TBook::Saldo ? QStringLiteral("%1.COM_VENDA = 'N'").arg(a)
                                          : QStringLiteral("COALESCE(%1.NOTA_FISCAL, 0) = 0").arg(a));
        // The IS NULL test is what keeps rows without a register, since NULL <> x is unknown. With
        // no closing register the comparison is against -1, so a row of register 3 passes and so
        // does one with none.
        if (book == TBook::Caixa || book == TBook::Saldo)
            return QStringLiteral("(%1.ECF_CODIGO IS NULL OR %1.ECF_CODIGO <> %2)").arg(a, s_.Bind(f_.ClosingRegister));
        // Without an IS NULL test a null register compares as unknown, and that is how bank rows
        // and instalments without a register drop out.
        return QStringLiteral("%1.ECF_CODIGO <> %2").arg(a, s_.Bind(f_.ClosingRegister));
    }

    QString Contains(const QString& column, const QString& text)
    {
        // Both sides go through the same database function, so column and typed text are compared
        // in one form, and CONTAINING finds the text anywhere in the column. The text is trimmed
        // first, so stray blanks around it do not prevent a match.
        return QStringLiteral("udf_CollateBr(%1) CONTAINING udf_CollateBr(%2)").arg(column, s_.Bind(text.trimmed()));
    }

    QString Amount(const QStringList& columns)
    {
        // A lower amount of zero or less means no amount filter, even when an upper amount was
        // given.
        if (f_.ValorDe <= Currency(0)) return QString();
        QStringList any;
        // A range needs the upper amount to be above the lower one. From 50 to 80 gives BETWEEN 50
        // AND 80, both ends included; 50 with the upper amount left at 0 falls to the branch below
        // and asks for exactly 50.
        if (f_.ValorDe < f_.ValorAte) {
            for (const QString& c : columns)
                any << QStringLiteral("%1 BETWEEN %2 AND %3")
                           .arg(c, s_.Bind(f_.ValorDe.ToDouble()), s_.Bind(f_.ValorAte.ToDouble()));
        } else {
            for (const QString& c : columns) any << QStringLiteral("%1 = %2").arg(c, s_.Bind(f_.ValorDe.ToDouble()));
        }
        // The parentheses are needed because the result is joined to the other conditions with
        // AND, which binds tighter than the OR between columns.
        return QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    // Adds the conditions named by `which` for the table alias `a`. The alias must match the FROM
    // clause of the query, and `book` decides how register, view and amount are expressed. The two
    // column arguments replace the default description and document columns when the query shows
    // something else there.
    void Filters(QStringList& w, const QString& a, TBook book, const TWhich& which,
                 const QString& descColumn = QString(), const QString& docColumn = QString())
    {
        if (which.Visao) {
            const QString v = View(a, which.VisaoOwnOnly, book);
            if (!v.isEmpty()) w << v;
        }
        if (which.Grupo && f_.Grupo) w << QStringLiteral("%1.COD_SETOR = %2").arg(a, s_.Bind(*f_.Grupo));
        if (which.Registro) w << Register(a, book);
        if (which.Usuario && f_.Usuario) w << QStringLiteral("%1.USUARIO_CODIGO = %2").arg(a, s_.Bind(*f_.Usuario));
        if (which.Texto) {
            if (!EmptyText(f_.Descricao))
                w << Contains(descColumn.isEmpty() ? a + QStringLiteral(".DESCRICAO") : descColumn, f_.Descricao);
            if (!EmptyText(f_.Doc))
                w << Contains(docColumn.isEmpty() ? QStringLiteral("CAST(%1.NF AS VARCHAR(20))").arg(a) : docColumn,
                              f_.Doc);
        }
        if (which.Valor) {
            // An instalment has a single amount column; cash and bank rows match when either their
            // debit or their credit fits.
            const QString v = book == TBook::Parcela
                                  ? Amount({a + QStringLiteral(".VL_PARCELA")})
                                  : Amount({a + QStringLiteral(".DEBITO"), a + QStringLiteral(".CREDITO")});
            if (!v.isEmpty()) w << v;
        }
    }

private:
    // The kept rows carry the row's own exclusion and its sale's as marks.
    QString KeptView(const QString& a, bool ownOnly) const
    {
        // Excluded and not excluded are exact opposites here: a row with either mark at 'S'
        // belongs to the excluded view, and the other view needs both at 'N'. With ownOnly the
        // sale's mark plays no part.
        switch (f_.Visao) {
        case TVisao::NaoExcluidos:
            return ownOnly ? QStringLiteral("%1.EXCLUIDO = 'N'").arg(a)
                           : QStringLiteral("(%1.EXCLUIDO = 'N' AND %1.VENDA_EXCLUIDA = 'N')").arg(a);
        case TVisao::Excluidos:
            return ownOnly ? QStringLiteral("%1.EXCLUIDO = 'S'").arg(a)
                           : QStringLiteral("(%1.EXCLUIDO = 'S' OR %1.VENDA_EXCLUIDA = 'S')").arg(a);
        case TVisao::Todos: return QString();
        }
        return QString();
    }

    TStatement& s_;
    const TFiltro& f_;
};

QString Where(const QStringList& w)
{
    // No conditions gives an empty string instead of a lone WHERE.
    return w.isEmpty() ? QString() : QStringLiteral("WHERE ") + w.join(QStringLiteral(" AND "));
}

// ---- The parts of the listing ----------------------------------------------------------------

QString Apto(const QString& nota, bool hotel)
{
    // Outside the HOTEL branch the column is still selected, as a constant 0, so the union parts
    // keep the same number and types of columns and the reader finds PROD_APTO.
    if (!hotel) return QStringLiteral("CAST(0 AS INTEGER)");
    // Takes the PROD_APTO of the sale's item with the highest COD_VENDAITEM among those whose
    // product has one above 0, or 0 when the sale has none or the row has no sale.
    return QStringLiteral("CAST(COALESCE((SELECT FIRST 1 p.PROD_APTO FROM VENDAITEM vi JOIN PRODUTOS p ON "
                          "p.COD_PRODUTO = vi.COD_PRODUTO WHERE vi.NOTA_FISCAL = %1 AND p.PROD_APTO > 0 "
                          "ORDER BY vi.COD_VENDAITEM DESC), 0) AS INTEGER)")
        .arg(nota);
}

QString PeopleJoins(const QString& a)
{
    // LEFT joins keep movements that have no sector, department, client, register or user; an
    // inner join would remove them from the listing. The aliases s, dep, cli, ecf and u are used
    // by name in the select lists.
    return QStringLiteral("LEFT JOIN SETORES s ON s.COD_SETOR = %1.COD_SETOR "
                          "LEFT JOIN DEPARTAMENTOS dep ON dep.COD_DEPARTAMENTO = %1.COD_DEPARTAMENTO "
                          "LEFT JOIN CLIENTES cli ON cli.COD_CLIENTE = %1.COD_CLIENTE "
                          "LEFT JOIN CAD_ECF ecf ON ecf.ECF_CODIGO = %1.ECF_CODIGO "
                          "LEFT JOIN USUARIOS u ON u.CODIGO = %1.USUARIO_CODIGO")
        .arg(a);
}

// The columns 5 to 36 shared by cash and bank rows.
QString MovementColumns(const QString& a, const QString& forma, const QString& nf, const QString& idRef,
                        const QString& parcelasCartao, const QString& transacao, bool hotel)
{
    // The casts give each column the same type and width in every part of the union.
    // InstalmentPart writes out the same columns by hand, so adding, removing or moving one here
    // means doing the same there and checking SortPosition. The text expects the aliases cli, dep,
    // s, ecf and u from PeopleJoins, func, ua and ue from ExclusionJoins, and venda for the joined
    // sale. For exclusion and authorisation the row's own value wins and the sale's fills in when
    // it is null.
    return QStringLiteral(
               "CAST(CASE WHEN %1.COD_FUNCIONARIO IS NOT NULL THEN 'FUNC-' || COALESCE(func.NM_FUNCIONARIO, '') "
               "ELSE cli.NOME_RAZAO END AS VARCHAR(120)) AS NOME_RAZAO, "
               "CAST(%1.DESCRICAO AS VARCHAR(150)) AS DESCRICAO, "
               "CAST(COALESCE(%1.DEBITO, 0) AS DOUBLE PRECISION) AS DEBITO, "
               "CAST(COALESCE(%1.CREDITO, 0) AS DOUBLE PRECISION) AS CREDITO, "
               "CAST(COALESCE(%1.DEBITO, 0) + COALESCE(%1.CREDITO, 0) AS DOUBLE PRECISION) AS VALOR, "
               "CAST(%2 AS VARCHAR(100)) AS FORMAPGTO, %1.COD_SETOR, %1.NOTA_FISCAL, %1.PARCELA, %1.CD_CONTASPAGAR, "
               "%1.USUARIO_DESTINO, CAST(dep.DEPARTAMENTO AS VARCHAR(100)) AS DEPARTAMENTO, "
               "CAST(s.SETOR AS VARCHAR(100)) AS SETOR, CAST(cli.NOME_RAZAO AS VARCHAR(120)) AS RAZAO, "
               "%3 AS PROD_APTO, CAST(%4 AS INTEGER) AS PARCELAS_CARTAO, "
               "CAST(ecf.ECF_DESCRICAO AS VARCHAR(100)) AS ECF_DESCRICAO, CAST(u.LOGIN AS VARCHAR(60)) AS LOGIN, "
               "CAST(%5 AS VARCHAR(20)) AS NF, CAST(%6 AS DATE) AS DATA, CAST(%7 AS INTEGER) AS ID_REFCAIXA, "
               "%1.USUARIO_CODIGO_EXCLUIU, COALESCE(%1.USUARIO_EXCLUIU, venda.USUARIO_CANCELOU) AS USUARIO_EXCLUIU, "
               "COALESCE(%1.USUARIO_AUTORIZOU, venda.USUARIO_AUTORIZOU) AS USUARIO_AUTORIZOU, "
               "CAST(ua.LOGIN AS VARCHAR(60)) AS LOGIN_AUTORIZOU, CAST(ue.LOGIN AS VARCHAR(60)) AS LOGIN_EXCLUIU, "
               "CAST(venda.EXCLUIDO AS VARCHAR(1)) AS EXCLUIDO, "
               "COALESCE(%1.DTEXCLUSAO, venda.NOTA_DTEXCLUSAO) AS DTEXCLUSAO, %1.USUARIO_CODIGO, %1.RECTO_CODIGO, "
               "%1.PGTO_CODIGO, CAST(%8 AS INTEGER) AS TRANSACAO_CODIGO")
        .arg(a, forma, Apto(a + QStringLiteral(".NOTA_FISCAL"), hotel), parcelasCartao, nf,
             a == QLatin1String("c") ? QStringLiteral("c.DT_CAIXA") : QStringLiteral("b.DT_CAIXA_BANCO"), idRef,
             transacao);
}

QString ExclusionJoins(const QString& a)
{
    // These joins read venda, so they must follow the sale's join in the FROM clause. The COALESCE
    // pairs repeat those of MovementColumns, so the logins shown belong to the user codes shown.
    return QStringLiteral(
               "LEFT JOIN FUNCIONARIO func ON func.COD_FUNCIONARIO = %1.COD_FUNCIONARIO "
               "LEFT JOIN USUARIOS ua ON ua.CODIGO = COALESCE(%1.USUARIO_AUTORIZOU, venda.USUARIO_AUTORIZOU) "
               "LEFT JOIN USUARIOS ue ON ue.CODIGO = COALESCE(%1.USUARIO_EXCLUIU, venda.USUARIO_CANCELOU)")
        .arg(a);
}

QString CashSelect(bool hotel)
{
    // Returns the statement up to its joins, without a WHERE; the caller appends one. Cash rows
    // have no card instalments or transaction, so NULL is passed for both and the casts give it a
    // type.
    return QStringLiteral("SELECT CAST('CAIXA' AS VARCHAR(10)) AS TIPO, CAST('CAIXA' AS VARCHAR(20)) AS BANCO, "
                          "c.COD_CAIXA AS COD_CAIXA, c.DT_CAIXA AS DT_CAIXA, ") +
           MovementColumns(QStringLiteral("c"), QStringLiteral("c.FORMAPGTO"), QStringLiteral("c.NF"),
                           QStringLiteral("c.ID_REFCAIXA"), QStringLiteral("NULL"), QStringLiteral("NULL"), hotel) +
           QStringLiteral(" FROM CAIXA c ") + CaixaRules::JoinSale(QStringLiteral("c")) + QLatin1Char(' ') +
           PeopleJoins(QStringLiteral("c")) + QLatin1Char(' ') + ExclusionJoins(QStringLiteral("c"));
}

QString BankSelect(bool hotel, bool nfOnlyOfSales)
{
    // With the flag set, a bank row without a sale shows no NF at all; ListSql sets it for the
    // bank-only listing and clears it for the mixed one.
    const QString nf =
        nfOnlyOfSales ? QStringLiteral("CASE WHEN b.NOTA_FISCAL IS NOT NULL THEN b.NF END") : QStringLiteral("b.NF");
    // For bank rows the BANCO column holds the account's AGENCIA, so sorting by BANCO orders them
    // by that text. The account join is a LEFT join, which keeps rows without an account.
    return QStringLiteral("SELECT CAST('BANCO' AS VARCHAR(10)) AS TIPO, CAST(ce.AGENCIA AS VARCHAR(20)) AS BANCO, "
                          "b.COD_CAIXA_BANCO AS COD_CAIXA, b.DT_CAIXA_BANCO AS DT_CAIXA, ") +
           MovementColumns(QStringLiteral("b"), QStringLiteral("b.FORMA_DEPOSITO"), nf, QStringLiteral("NULL"),
                           QStringLiteral("b.PARCELAS_CARTAO"), QStringLiteral("b.TRANSACAO_CODIGO"), hotel) +
           QStringLiteral(" FROM CAIXA_BANCO b ") + CaixaRules::JoinSale(QStringLiteral("b")) +
           QStringLiteral(" LEFT JOIN CONTAS_EMPRESAS ce ON ce.COD_CONTAS_EMPRESA = b.COD_CONTAS_EMPRESA ") +
           PeopleJoins(QStringLiteral("b")) + QLatin1Char(' ') + ExclusionJoins(QStringLiteral("b"));
}

// A bare sum without outer parentheses. Where something is subtracted from or added to it that is
// fine, but whoever subtracts the whole must wrap it, as the conditions in InstalmentPart do.
const char* kReceived = "COALESCE(r.VL_REC_DINHEIRO, 0) + COALESCE(r.VL_REC_CHEQUE, 0) + COALESCE(r.VL_REC_BANCO, 0) "
                        "+ COALESCE(r.VL_CARTAO_CREDITO, 0)";
// Subtracted from the money received to give what was really kept, so it needs parentheses
// wherever a minus sign precedes it.
const char* kChange =
    "COALESCE(r.VL_TROCO_DINHEIRO, 0) + COALESCE(r.VL_TROCO_CHEQUE, 0) + COALESCE(r.VL_TROCO_BANCO, 0)";

// Gives the document number of an instalment as an SQL expression. InstalmentPart uses it both for
// the NF column and for the document filter, so a search matches the number the listing shows. In
// the CAÇAMBAS branch it is the VENDAITEM_OS of the sale's first item that has one, else the
// instalment's own NF.
QString InstalmentNf(const TFiltro& f)
{
    if (f.Ramo.trimmed() == QStringLiteral("CAÇAMBAS"))
        return QStringLiteral("COALESCE((SELECT FIRST 1 vi.VENDAITEM_OS FROM VENDAITEM vi WHERE vi.NOTA_FISCAL = "
                              "r.NOTA_FISCAL AND vi.VENDAITEM_OS IS NOT NULL ORDER BY vi.COD_VENDAITEM), r.NF)");
    return QStringLiteral("venda.NF");
}

// The "A PRAZO" rows whose sale's day, COALESCE(venda.DT_VENDA, r.DT_VENDA), falls in the period,
// in two parts that each an index finds: `bySale`, those of a sale with its date (the sale's date
// index); else those with none, no sale row or a sale without a date (the instalment's own).
QString InstalmentPart(TBuilder& b, const TFiltro& f, bool hotel, bool bySale)
{
    const QString saleDay = QStringLiteral("COALESCE(venda.DT_VENDA, r.DT_VENDA)");
    QStringList w;
    // The two variants cannot return the same row: the first needs a sale date inside the period,
    // the second needs that date to be null. This matters because UNION ALL would not remove a
    // repeated row.
    if (bySale) {
        b.Period(w, QStringLiteral("venda.DT_VENDA"));
    } else {
        b.Period(w, QStringLiteral("r.DT_VENDA"));
        w << QStringLiteral("venda.DT_VENDA IS NULL");
    }
    // Leaves out instalments paid on or before the day of the sale, which were never really on
    // credit, unless BO_RECEBIDA still says 'N'.
    w << QStringLiteral("(r.DT_PGTO IS NULL OR CAST(r.DT_PGTO AS DATE) > CAST(%1 AS DATE) OR r.BO_RECEBIDA = 'N')")
             .arg(saleDay);
    // Still owed at the period's end: a payment made after it had not happened yet then.
    const QString end = b.Bind(When(rtl::DateOf(f.Ate) + 1));
    // Works on what remains after receipts, discount and change. An instalment of 100 with 60
    // received and a discount of 10 leaves 100 - 70 + 0 = 30 and stays listed; with 95 received, a
    // discount of 10 and change of 5 it leaves 100 - 105 + 5 = 0 and drops out if paid within the
    // period.
    w << QStringLiteral("(r.DT_PGTO IS NULL OR r.DT_PGTO >= %1 OR "
                        "COALESCE(r.VL_PARCELA, 0) - (%2 + COALESCE(r.VL_DESCONTO, 0)) + (%3) > 0)")
             .arg(end, QLatin1String(kReceived), QLatin1String(kChange));
    // What had been received, less change, by the end of the period; the select list subtracts it
    // to give VALOR. With 60 received and 10 given back before then, an instalment of 100 shows
    // 50. A null payment date makes the test unknown, so ELSE gives 0 and the full amount stands.
    // The end date is bound a second time under its own name.
    const QString paidBefore =
        QStringLiteral("CASE WHEN r.DT_PGTO < %1 THEN %2 - (%3) ELSE 0 END")
            .arg(b.Bind(When(rtl::DateOf(f.Ate) + 1)), QLatin1String(kReceived), QLatin1String(kChange));
    // Instalments excluded themselves are left out in every view; only the treatment of excluded
    // sales depends on the view, in the next condition.
    w << QStringLiteral("(r.STATUS IS NULL OR r.STATUS = '')") << QStringLiteral("r.USUARIO_EXCLUIU IS NULL");
    // A null EXCLUIDO counts as not excluded, which also lets through instalments that have no
    // sale row.
    if (f.Visao == TVisao::NaoExcluidos) w << QStringLiteral("(venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S')");
    TWhich which;
    // The view is already settled by the conditions above, so the general one is switched off to
    // avoid applying it twice.
    which.Visao = false;
    which.Texto = which.Valor = true;
    b.Filters(w, QStringLiteral("r"), TBook::Parcela, which, QString(),
              QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(InstalmentNf(f)));
    // Must list the same columns in the same order as CashSelect and BankSelect. Here COD_CAIXA
    // carries the sale's NOTA_FISCAL, not the code of a cash row, so a caller must look at TIPO
    // before using it as a key. CREDITO holds the whole instalment and VALOR what is left of it.
    // The NULLs are cast because the union needs a type for each column.
    return QStringLiteral(
               "SELECT CAST('A PRAZO' AS VARCHAR(10)) AS TIPO, CAST('A PRAZO' AS VARCHAR(20)) AS BANCO, "
               "r.NOTA_FISCAL AS COD_CAIXA, %1 AS DT_CAIXA, CAST(cli.NOME_RAZAO AS VARCHAR(120)) AS NOME_RAZAO, "
               "CAST(r.DESCRICAO AS VARCHAR(150)) AS DESCRICAO, CAST(0 AS DOUBLE PRECISION) AS DEBITO, "
               "CAST(COALESCE(r.VL_PARCELA, 0) AS DOUBLE PRECISION) AS CREDITO, "
               "CAST(COALESCE(r.VL_PARCELA, 0) - %2 AS DOUBLE PRECISION) AS VALOR, "
               "CAST('A PRAZO' AS VARCHAR(100)) AS FORMAPGTO, r.COD_SETOR, r.NOTA_FISCAL, r.PARCELA, "
               "CAST(NULL AS INTEGER) AS CD_CONTASPAGAR, CAST(NULL AS INTEGER) AS USUARIO_DESTINO, "
               "CAST(dep.DEPARTAMENTO AS VARCHAR(100)) AS DEPARTAMENTO, CAST(s.SETOR AS VARCHAR(100)) AS SETOR, "
               "CAST(cli.NOME_RAZAO AS VARCHAR(120)) AS RAZAO, %3 AS PROD_APTO, "
               "CAST(venda.NR_PARCELAS AS INTEGER) AS PARCELAS_CARTAO, "
               "CAST(ecf.ECF_DESCRICAO AS VARCHAR(100)) AS ECF_DESCRICAO, CAST(u.LOGIN AS VARCHAR(60)) AS LOGIN, "
               "CAST(%4 AS VARCHAR(20)) AS NF, CAST(%1 AS DATE) AS DATA, CAST(NULL AS INTEGER) AS ID_REFCAIXA, "
               "CAST(NULL AS INTEGER) AS USUARIO_CODIGO_EXCLUIU, CAST(NULL AS INTEGER) AS USUARIO_EXCLUIU, "
               "CAST(NULL AS INTEGER) AS USUARIO_AUTORIZOU, CAST(NULL AS VARCHAR(60)) AS LOGIN_AUTORIZOU, "
               "CAST(NULL AS VARCHAR(60)) AS LOGIN_EXCLUIU, CAST(venda.EXCLUIDO AS VARCHAR(1)) AS EXCLUIDO, "
               "CAST(NULL AS TIMESTAMP) AS DTEXCLUSAO, r.USUARIO_CODIGO, r.RECTO_CODIGO, "
               "CAST(NULL AS INTEGER) AS PGTO_CODIGO, CAST(NULL AS INTEGER) AS TRANSACAO_CODIGO "
               "FROM RECEBER r %5 JOIN VENDA venda ON venda.NOTA_FISCAL = r.NOTA_FISCAL ")
               .arg(saleDay, paidBefore, Apto(QStringLiteral("r.NOTA_FISCAL"), hotel), InstalmentNf(f),
                    QLatin1String(bySale ? "INNER" : "LEFT")) +
           PeopleJoins(QStringLiteral("r")) + QLatin1Char(' ') + Where(w);
}

// In the strict form the opposite side must be null or zero. A row with credit 10 and debit 2
// counts as an entry in the loose form but not in the strict one. ListSql uses strict for the
// cash-only listing and loose wherever bank rows are shown. An empty result means no condition.
QString TipoCondition(const TFiltro& f, const QString& a, bool strict)
{
    switch (f.Tipo) {
    case TTipoMov::Entrada:
        return strict ? QStringLiteral("%1.CREDITO > 0 AND COALESCE(%1.DEBITO, 0) = 0").arg(a)
                      : QStringLiteral("%1.CREDITO > 0").arg(a);
    case TTipoMov::Saida:
        return strict ? QStringLiteral("%1.DEBITO > 0 AND COALESCE(%1.CREDITO, 0) = 0").arg(a)
                      : QStringLiteral("%1.DEBITO > 0").arg(a);
    case TTipoMov::Ambos: return QString();
    }
    return QString();
}

// Removes the forms whose boxes are unticked. COALESCE matters here: NULL NOT IN (...) is unknown,
// so without it unticking a box would also hide every row with no form. With both boxes ticked
// nothing is added.
void GoodsAndBarter(QStringList& w, const TFiltro& f, const QString& formColumn)
{
    QStringList out;
    if (!f.Boxes.Bens) out << QStringLiteral("BENS");
    if (!f.Boxes.Permuta) out << QStringLiteral("PERMUTA");
    if (!out.isEmpty()) w << QStringLiteral("COALESCE(%1, '') NOT IN (%2)").arg(formColumn, InList(out));
}

} // namespace

// Stores the value and returns the marker to place in the SQL: the first call gives :p1, the
// second :p2. The name comes from the current count, so entries must not be removed from Params
// between calls. Binding the same value twice makes two parameters.
QString TStatement::Bind(const QVariant& value)
{
    const QString name = QStringLiteral("p%1").arg(Params.size() + 1);
    Params << qMakePair(name, value);
    return QLatin1Char(':') + name;
}

// Dinheiro and Banco are ticked either way, which leads ListSql to its combined cash and bank
// branch. Switching transfers on clears all the other boxes; switching it off ticks them all,
// whatever they were before.
TBoxes ToggleTransfers(TBoxes b, bool transferencias)
{
    b.Transferencias = transferencias;
    b.Dinheiro = b.Banco = true;
    b.SaldoIni = b.Outros = b.APrazo = b.Cheque = b.ContVale = b.Bens = b.Permuta = !transferencias;
    return b;
}

int ClosingRegister(TDatabase& db)
{
    const QVariant v =
        db.QueryValue(QStringLiteral("SELECT MIN(ECF_CODIGO_FECHAMENTO) FROM CAD_ECF WHERE ECF_CODIGO_FECHAMENTO > 0"));
    // MIN over no matching rows is null, which becomes -1. Register and ListSql compare against
    // exactly that value to know there is no closing register.
    return v.isNull() || !v.isValid() ? -1 : v.toInt();
}

// ---- Period ------------------------------------------------------------------------------------

TDateTime ToAfterFrom(TDateTime from) { return rtl::IncMonth(rtl::DateOf(from), 1) - 1; }

QPair<TDateTime, TDateTime> MonthPeriod(int month, int year)
{
    // Month 0 or less stands for the whole year. Otherwise the period ends on the month's real
    // last day: month 2 of 2024 gives 01/02/2024 to 29/02/2024. Both ends are days shown, as
    // TFiltro expects.
    if (month <= 0) return {rtl::EncodeDate(year, 1, 1), rtl::EncodeDate(year, 12, 31)};
    return {rtl::EncodeDate(year, month, 1), rtl::EncodeDate(year, month, rtl::DaysInMonth(year, month))};
}

// Returns no date for text that is under six characters once trimmed or that does not parse.
// "01/03" has five and is refused, so a half-typed date is not taken as a complete one.
std::optional<TDateTime> ReadPeriodDate(const QString& text)
{
    TDateTime d = 0;
    if (text.trimmed().size() < 6 || !rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    return d;
}

// ---- Listing -----------------------------------------------------------------------------------

int SortPosition(const QString& column)
{
    // The numbers are places in the shared select list, counted from 1 for TIPO. Inserting a
    // column before one of these shifts its number here as well as the fixed 8, 4 and 3 in
    // ListSql's ORDER BY. Only the number reaches the SQL; an unlisted name sorts by date.
    static const QList<QPair<QString, int>> positions{
        {QStringLiteral("BANCO"), 2},          {QStringLiteral("DT_CAIXA"), 4}, {QStringLiteral("NOME_RAZAO"), 5},
        {QStringLiteral("DESCRICAO"), 6},      {QStringLiteral("VALOR"), 9},    {QStringLiteral("FORMAPGTO"), 10},
        {QStringLiteral("DEPARTAMENTO"), 16},  {QStringLiteral("SETOR"), 17},   {QStringLiteral("RAZAO"), 18},
        {QStringLiteral("ECF_DESCRICAO"), 21}, {QStringLiteral("LOGIN"), 22},   {QStringLiteral("NF"), 23}};
    for (const auto& p : positions)
        if (p.first == column) return p.second;
    return 4;
}

// The Dinheiro, Cheque and Banco boxes choose one of three branches: cash alone, bank alone, or
// cash and bank as two union parts. The credit sales are then added independently of that choice.
// Boxes that select nothing still give a valid statement with the usual columns.
TStatement ListSql(const TFiltro& f)
{
    TStatement s;
    TBuilder b(s, f);
    const bool hotel = f.Ramo.trimmed() == QStringLiteral("HOTEL");
    const TBoxes& x = f.Boxes;
    TWhich all;
    all.Texto = all.Valor = true;
    QStringList parts;

    if ((x.Dinheiro || x.Cheque) && !x.Banco) {
        QStringList w;
        b.Period(w, QStringLiteral("c.DT_CAIXA"));
        w << NotChangeFund(QStringLiteral("c"));
        // With both Dinheiro and Cheque ticked no form condition is added at all, so cash rows of
        // any form are listed, less the unticked BENS and PERMUTA.
        if (x.Dinheiro && !x.Cheque)
            w << QStringLiteral("%1 IN (%2)")
                     .arg(Form(QStringLiteral("c")),
                          InList({QStringLiteral("DINHEIRO"), QStringLiteral("CRÉDITO"), QStringLiteral("BENS"),
                                  QStringLiteral("PERMUTA"), QStringLiteral("DEPÓSITO"),
                                  QStringLiteral("DÉBITO AUTOMÁTICO"), QStringLiteral("CONTÁBIL"),
                                  QStringLiteral("TRANSFERÊNCIA")}));
        else if (x.Cheque && !x.Dinheiro) w << QStringLiteral("%1 = 'CHEQUE'").arg(Form(QStringLiteral("c")));
        GoodsAndBarter(w, f, QStringLiteral("c.FORMAPGTO"));
        const QString tipo = TipoCondition(f, QStringLiteral("c"), true);
        if (!tipo.isEmpty()) w << tipo;
        b.Filters(w, QStringLiteral("c"), TBook::Caixa, all);
        parts << CashSelect(hotel) + QLatin1Char(' ') + Where(w);
    } else if (x.Banco && !x.Dinheiro && !x.Cheque) {
        QStringList w;
        b.Period(w, QStringLiteral("b.DT_CAIXA_BANCO"));
        w << NotChangeFund(QStringLiteral("b"));
        GoodsAndBarter(w, f, QStringLiteral("b.FORMA_DEPOSITO"));
        const QString tipo = TipoCondition(f, QStringLiteral("b"), false);
        if (!tipo.isEmpty()) w << tipo;
        b.Filters(w, QStringLiteral("b"), TBook::Banco, all);
        parts << BankSelect(hotel, true) + QLatin1Char(' ') + Where(w);
    } else if (x.Banco) {
        // CRÉDITO and the four deposit and transfer forms are always listed in this branch; the
        // boxes only add to them. PERMUTA enters with Dinheiro but GoodsAndBarter takes it out
        // again when its own box is unticked.
        QStringList forms{QStringLiteral("CRÉDITO")};
        if (x.Dinheiro)
            forms << QStringLiteral("DINHEIRO") << QStringLiteral("APARELHO") << QStringLiteral("PERMUTA")
                  << QStringLiteral("CONTÁBIL");
        if (x.Cheque) forms << QStringLiteral("CHEQUE");
        forms << QStringLiteral("DEPÓSITO") << QStringLiteral("DÉBITO AUTOMÁTICO") << QStringLiteral("CONTÁBIL")
              << QStringLiteral("TRANSFERÊNCIA");
        if (x.ContVale) forms << QStringLiteral("CONTRA VALE") << QStringLiteral("VALE TROCO");
        if (x.Outros) forms << QStringLiteral("ONLINE");
        // CONTÁBIL is added twice when Dinheiro is ticked.
        forms.removeDuplicates();
        QStringList w;
        b.Period(w, QStringLiteral("c.DT_CAIXA"));
        w << NotChangeFund(QStringLiteral("c"));
        w << QStringLiteral("%1 IN (%2)").arg(Form(QStringLiteral("c")), InList(forms));
        GoodsAndBarter(w, f, QStringLiteral("c.FORMAPGTO"));
        QString tipo = TipoCondition(f, QStringLiteral("c"), false);
        if (!tipo.isEmpty()) w << tipo;
        // In transfer mode the forms alone are not enough to tell transfers apart, so the start of
        // the description decides, here and for the bank rows below.
        if (x.Transferencias) w << QStringLiteral("c.DESCRICAO STARTING WITH 'TRANSFERÊNCIA'");
        b.Filters(w, QStringLiteral("c"), TBook::Caixa, all);
        parts << CashSelect(hotel) + QLatin1Char(' ') + Where(w);

        QStringList wb;
        b.Period(wb, QStringLiteral("b.DT_CAIXA_BANCO"));
        tipo = TipoCondition(f, QStringLiteral("b"), false);
        if (!tipo.isEmpty()) wb << tipo;
        if (x.Transferencias) wb << QStringLiteral("b.DESCRICAO STARTING WITH 'TRANSFERÊNCIA'");
        // The register condition is switched off in the shared filters because this branch writes
        // its own just below: with a closing register and every user, it keeps bank rows by a
        // sector other than -16, where Register would ask for rows without a sale.
        TWhich noRegister = all;
        noRegister.Registro = false;
        b.Filters(wb, QStringLiteral("b"), TBook::Banco, noRegister);
        // The three cases follow the same order as Register: chosen register, closing register
        // with every user, then rows outside the closing register. In the last, a bank row with a
        // null register drops out.
        if (f.Caixa) wb << QStringLiteral("b.ECF_CODIGO = %1").arg(s.Bind(*f.Caixa));
        else if (f.ClosingRegister != -1 && !f.Usuario)
            wb << QStringLiteral("(b.ECF_CODIGO = %1 OR COALESCE(b.COD_SETOR, 0) <> -16)")
                      .arg(s.Bind(f.ClosingRegister));
        else wb << QStringLiteral("b.ECF_CODIGO <> %1").arg(s.Bind(f.ClosingRegister));
        parts << BankSelect(hotel, false) + QLatin1Char(' ') + Where(wb);
    }

    // Instalments are listed as credits, so they are skipped when only exits are wanted, and
    // InstalmentPart takes only instalments not excluded, so they are skipped in the excluded view
    // too.
    if (x.APrazo && f.Tipo != TTipoMov::Saida && f.Visao != TVisao::Excluidos)
        parts << InstalmentPart(b, f, hotel, true) << InstalmentPart(b, f, hotel, false);
    // Nothing to list: the same columns, no row.
    if (parts.isEmpty()) parts << CashSelect(hotel) + QStringLiteral(" WHERE 1 = 0");
    // UNION ALL keeps rows that happen to look alike; a plain UNION would merge two equal
    // movements into one.
    for (int i = 0; i < parts.size(); ++i) s.Lines << (i ? QStringLiteral("UNION ALL ") : QString()) + parts[i];
    const int pos = SortPosition(f.SortColumn);
    // Sorting goes by column number. With SeparaDC column 8, CREDITO, comes first, so rows with no
    // credit precede the entries; sorted by VALOR that gives ORDER BY 8, 9, 4, 3. Date and code
    // follow to settle ties, which the running balance needs, as it is summed in this order.
    s.Lines << (f.SeparaDC ? QStringLiteral("ORDER BY 8, %1, 4, 3").arg(pos)
                           : QStringLiteral("ORDER BY %1, 4, 3").arg(pos));
    return s;
}

// A row counts as excluded through its own mark or its sale's. In rows read by TListingReader,
// UsuarioExcluiu may already be the user who cancelled the sale, because the select list falls
// back to that one.
bool TLinha::Excluded() const { return UsuarioExcluiu.has_value() || VendaExcluido.trimmed() == QLatin1String("S"); }
// A user has asked for the exclusion but it has not taken effect yet. Once the row is excluded
// this turns false, so the two states never hold together.
bool TLinha::AwaitingAuthoriser() const { return UsuarioCodigoExcluiu.has_value() && !Excluded(); }

// Fills Saldo on cash rows that are not cheques and clears it on all others, which add nothing to
// the sum. With an opening of 100, a credit of 50, then a bank row, then a debit of 20, the
// balances read 150, none and 130. The rows must already be in listing order, and running it again
// starts afresh.
void ApplyRunningBalance(QList<TLinha>& rows, Currency opening, bool saldoCaixa)
{
    Currency sum;
    for (TLinha& l : rows) {
        // Cleared before the test, so a row skipped below shows no balance left from an earlier
        // run.
        l.Saldo.reset();
        if (!saldoCaixa || l.Tipo != QLatin1String("CAIXA") || l.Forma.trimmed() == QLatin1String("CHEQUE")) continue;
        sum += l.Credito - l.Debito;
        l.Saldo = opening + sum;
    }
}

// Each call replaces the file, so it holds the latest statement only. When it cannot be opened the
// method returns quietly and the listing goes on without it.
void WriteStatementFile(const TStatement& s)
{
    QFile file(win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(s.Text().toUtf8() + '\n');
}

namespace {

// The text goes in before the values, since the parameters are looked up by the names that Bind
// placed in it.
void Prepare(TQuery& q, const TStatement& s)
{
    q.SQL.SetText(s.Text());
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
}

// Keeps a null column apart from a stored 0; TLinha's optional fields depend on that.
std::optional<int> OptInt(TField* f) { return f->IsNull() ? std::nullopt : std::optional<int>(f->AsInteger()); }

} // namespace

QList<TLinha> ReadListing(TDatabase& db, const TFiltro& f, Currency opening, bool saldoCaixa)
{
    // Uses a reader for this one call. A caller that refreshes often can keep its own
    // TListingReader, whose query object lives on between reads.
    return TListingReader(db).Read(f, opening, saldoCaixa);
}

TListingReader::TListingReader(TDatabase& db) : q_(std::make_unique<TQuery>(&db)) {}

// Defaulted here, where the query class is included, because unique_ptr needs the complete type to
// destroy it.
TListingReader::~TListingReader() = default;

// Returns every row in the statement's order with the running balance applied. The object holds
// one query, so a reader serves one reading at a time.
QList<TLinha> TListingReader::Read(const TFiltro& f, Currency opening, bool saldoCaixa)
{
    const TStatement s = ListSql(f);
    // Written before the query runs, so a statement the database rejects can still be found in the
    // file.
    WriteStatementFile(s);
    TQuery& q = *q_;
    // The same text keeps the statement prepared (TQuery compares it); only the values change.
    Prepare(q, s);
    q.Open();
    // Closed however the reading ends, so the cursor never outlives it.
    struct TClose {
        // Holds the query by reference and closes it when the scope ends, including when a missing
        // field or a failed conversion throws halfway through the rows.
        TQuery& q;
        ~TClose() { q.Close(); }
    } close{q};
    QList<TLinha> rows;
    auto text = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    auto integer = [&q](const char* c) { return OptInt(q.FieldByName(QLatin1String(c))); };
    auto money = [&q](const char* c) { return Currency(q.FieldByName(QLatin1String(c))->AsFloat()); };
    // A null date becomes 0, the value TLinha uses for no date.
    auto when = [&q](const char* c) {
        TField* fl = q.FieldByName(QLatin1String(c));
        return fl->IsNull() ? TDateTime(0) : fl->AsDateTime();
    };
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        // Trimmed because ApplyRunningBalance and RowLook compare it exactly. Forma keeps its
        // blanks, and the code that compares it trims it each time.
        l.Tipo = text("TIPO").trimmed();
        l.Banco = text("BANCO");
        l.CodCaixa = integer("COD_CAIXA").value_or(0);
        l.DtCaixa = when("DT_CAIXA");
        l.NomeRazao = text("NOME_RAZAO");
        l.Descricao = text("DESCRICAO");
        l.Debito = money("DEBITO");
        l.Credito = money("CREDITO");
        l.Valor = money("VALOR");
        l.Forma = text("FORMAPGTO");
        l.CodSetor = integer("COD_SETOR");
        l.NotaFiscal = integer("NOTA_FISCAL");
        l.Parcela = integer("PARCELA");
        l.CdContasPagar = integer("CD_CONTASPAGAR");
        l.UsuarioDestino = integer("USUARIO_DESTINO");
        l.Departamento = text("DEPARTAMENTO");
        l.Setor = text("SETOR");
        l.Razao = text("RAZAO");
        l.ProdApto = integer("PROD_APTO").value_or(0);
        l.ParcelasCartao = integer("PARCELAS_CARTAO").value_or(0);
        l.EcfDescricao = text("ECF_DESCRICAO");
        l.Login = text("LOGIN");
        l.Nf = text("NF");
        l.IdRefCaixa = integer("ID_REFCAIXA");
        l.UsuarioCodigoExcluiu = integer("USUARIO_CODIGO_EXCLUIU");
        l.UsuarioExcluiu = integer("USUARIO_EXCLUIU");
        l.UsuarioAutorizou = integer("USUARIO_AUTORIZOU");
        l.LoginAutorizou = text("LOGIN_AUTORIZOU");
        l.LoginExcluiu = text("LOGIN_EXCLUIU");
        l.VendaExcluido = text("EXCLUIDO");
        l.DtExclusao = when("DTEXCLUSAO");
        l.UsuarioCodigo = integer("USUARIO_CODIGO");
        l.RectoCodigo = integer("RECTO_CODIGO");
        l.PgtoCodigo = integer("PGTO_CODIGO");
        l.TransacaoCodigo = integer("TRANSACAO_CODIGO");
        rows << l;
    }
    // Only possible once all rows are in, and in the order the database returned them.
    ApplyRunningBalance(rows, opening, saldoCaixa);
    return rows;
}

// ---- Balances ----------------------------------------------------------------------------------

namespace {

// Reads the first column of the first row. A SUM without GROUP BY returns one row even when
// nothing matches, with null in it, and that becomes zero.
Currency Sum(TDatabase& db, const TStatement& s)
{
    TQuery q(&db);
    Prepare(q, s);
    q.Open();
    TField* fl = q.Fields(0);
    return fl->IsNull() ? Currency() : Currency(fl->AsFloat());
}

// SELECT <expr> FROM <table alias> [joins] WHERE <period> AND <conditions> AND <filters>
Currency Aggregate(TDatabase& db, const TFiltro& f, const QString& expr, TBook book, bool before,
                   const QStringList& conditions, const TWhich& which)
{
    // Since the statement is created here, the ready-made conditions passed in cannot hold bound
    // values; callers pass constant SQL only. The expression and conditions must use the alias of
    // the chosen book: c, b, r or k.
    TStatement s;
    TBuilder b(s, f);
    struct TSource {
        const char *Alias, *Table, *Date;
    };
    // Indexed by the value of TBook, so the entries must stay in the order of the enum.
    static const TSource kSources[] = {{"c", "CAIXA", "c.DT_CAIXA"},
                                       {"b", "CAIXA_BANCO", "b.DT_CAIXA_BANCO"},
                                       {"r", "RECEBER", "r.DT_VENDA"},
                                       {"k", "CAIXA_SALDO_DIA", "k.DIA"}};
    const TSource& src = kSources[int(book)];
    const QString a = QLatin1String(src.Alias), table = QLatin1String(src.Table), date = QLatin1String(src.Date);
    QStringList w;
    if (before) b.Before(w, date);
    else b.Period(w, date);
    w << conditions;
    b.Filters(w, a, book, which);
    // The kept balances already carry the sale's exclusion as a mark on the row, so they need no
    // join; the other books need venda for the view condition.
    const QString join = book == TBook::Saldo ? QString() : CaixaRules::JoinSale(a);
    s.Lines << QStringLiteral("SELECT %1 FROM %2 %3 %4").arg(expr, table, a, join).trimmed() << Where(w);
    return Sum(db, s);
}

QString FormIs(const QString& a, const QStringList& forms, bool bank = false)
{
    // Bank rows keep their form in FORMA_DEPOSITO, not in FORMAPGTO.
    const QString col = bank ? QStringLiteral("COALESCE(%1.FORMA_DEPOSITO, '')").arg(a) : Form(a);
    return QStringLiteral("%1 IN (%2)").arg(col, InList(forms));
}

} // namespace

// Runs the sums one after another and leaves the field of a skipped sum at zero. Text and amount
// filters play no part in any of them. The Tipo choice is not read here either; FillBoxes applies
// it afterwards.
TSaldos ComputeSaldos(TDatabase& db, const TFiltro& f, const std::function<void(int)>& progress)
{
    TSaldos r;
    int step = 0;
    // Called once per step, with 1 to 12. The calls sit outside the tests on the boxes, so the
    // count is the same whichever are ticked and a progress bar always reaches its end. An empty
    // callback is allowed.
    auto done = [&] {
        if (progress) progress(++step);
    };
    const QString c = QStringLiteral("c");
    const TWhich plain;
    TWhich own = plain;
    own.VisaoOwnOnly = true;

    // The opening: what the entries and the exits of every earlier day counted, from the kept
    // balances of those days.
    r.AberturaDinheiro =
        Aggregate(db, f, QStringLiteral("SUM(k.ENTRADAS) - SUM(k.SAIDAS)"), TBook::Saldo, true, {}, plain);
    done();
    // Cheques are judged by their own exclusion mark, so a cheque whose sale was excluded still
    // counts in the opening when only non-excluded rows are wanted.
    r.AberturaCheque = Aggregate(db, f, QStringLiteral("SUM(k.CHEQUES)"), TBook::Saldo, true, {}, own);
    done();
    // With Dinheiro unticked both sums stay zero, but the opening above is still read.
    if (f.Boxes.Dinheiro) {
        r.EntradasDinheiro =
            Aggregate(db, f, QStringLiteral("SUM(%1)").arg(CashEntryTerm(c)), TBook::Caixa, false, {}, plain);
        r.SaidasDinheiro =
            Aggregate(db, f, QStringLiteral("SUM(%1)").arg(CashExitTerm(c)), TBook::Caixa, false, {}, plain);
    }
    done();
    if (f.Boxes.Cheque) {
        r.EntradasCheque = Aggregate(db, f, QStringLiteral("SUM(c.CREDITO)"), TBook::Caixa, false,
                                     {FormIs(c, {QStringLiteral("CHEQUE")})}, own);
        r.SaidasCheque = Aggregate(db, f, QStringLiteral("SUM(c.DEBITO)"), TBook::Caixa, false,
                                   {FormIs(c, {QStringLiteral("CHEQUE")})}, plain);
    }
    done();
    {
        // The three card sums share one query; the debit card alone takes the group.
        TStatement s;
        TBuilder b(s, f);
        QStringList w;
        b.Period(w, QStringLiteral("b.DT_CAIXA_BANCO"));
        TWhich which;
        // Group is left out of the WHERE because there it would narrow all three sums; it goes
        // into the CASE of the debit card instead.
        which.Grupo = false;
        b.Filters(w, QStringLiteral("b"), TBook::Banco, which);
        // Bound only when a group is chosen, so the statement never has a parameter without a
        // marker. It is added after the filters' parameters, which is fine as they are matched by
        // name.
        const QString group = f.Grupo ? QStringLiteral(" AND b.COD_SETOR = %1").arg(s.Bind(*f.Grupo)) : QString();
        s.Lines
            << QStringLiteral(
                   "SELECT SUM(CASE WHEN b.FORMA_DEPOSITO = 'CARTÃO DÉBITO'%1 THEN COALESCE(b.CREDITO, 0) ELSE 0 END), "
                   "SUM(CASE WHEN b.FORMA_DEPOSITO = 'CARTÃO CRÉDITO' THEN COALESCE(b.CREDITO, 0) ELSE 0 END), "
                   "SUM(CASE WHEN b.FORMA_DEPOSITO = 'MULTVALE' THEN COALESCE(b.CREDITO, 0) ELSE 0 END) "
                   "FROM CAIXA_BANCO b %2")
                   .arg(group, CaixaRules::JoinSale(QStringLiteral("b")))
            << Where(w);
        TQuery q(&db);
        Prepare(q, s);
        q.Open();
        // Each of the three sums is null when no row matched, and is then read as zero.
        auto at = [&q](int i) { return q.Fields(i)->IsNull() ? Currency() : Currency(q.Fields(i)->AsFloat()); };
        r.CartaoDebito = at(0);
        r.CartaoCredito = at(1);
        r.MultVale = at(2);
    }
    done();
    {
        // Sales on credit: the instalments of the period's sales not paid by its end.
        TStatement s;
        TBuilder b(s, f);
        QStringList all;
        b.Period(all, QStringLiteral("r.DT_VENDA"));
        // A payment on the last day counts as paid, one on the next day does not: with Ate 31/03,
        // an instalment paid on 01/04 was still owed and is summed.
        all << QStringLiteral("(r.DT_PGTO IS NULL OR r.DT_PGTO >= %1)").arg(s.Bind(When(rtl::DateOf(f.Ate) + 1)))
            << QStringLiteral("(r.STATUS IS NULL OR r.STATUS <> 'OCULTA')");
        if (f.Visao == TVisao::NaoExcluidos)
            all << QStringLiteral("r.USUARIO_EXCLUIU IS NULL AND (venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S')");
        else if (f.Visao == TVisao::Excluidos)
            all << QStringLiteral("(r.USUARIO_EXCLUIU IS NOT NULL OR venda.EXCLUIDO = 'S')");
        TWhich which;
        // The view was written out above for the instalment's own columns; group and user do not
        // narrow this sum, while the register still does.
        which.Visao = which.Grupo = which.Usuario = false;
        b.Filters(all, QStringLiteral("r"), TBook::Parcela, which);
        s.Lines << QStringLiteral("SELECT SUM(COALESCE(r.VL_PARCELA, 0)) FROM RECEBER r %1")
                       .arg(CaixaRules::JoinSale(QStringLiteral("r")))
                << Where(all);
        r.VendaPrazo = Sum(db, s);
    }
    done();
    // Credits less debits, each rounded per row: vouchers of 30 and 20 and one debit of 15 give
    // 35.
    r.ContraVales = Aggregate(
        db, f,
        QStringLiteral("SUM(%1 - %2)").arg(Rounded(QStringLiteral("c.CREDITO")), Rounded(QStringLiteral("c.DEBITO"))),
        TBook::Caixa, false, {FormIs(c, {QStringLiteral("CONTRA VALE")})}, plain);
    done();
    r.ValeTroco = Aggregate(db, f, QStringLiteral("SUM(c.DEBITO)"), TBook::Caixa, false,
                            {FormIs(c, {QStringLiteral("VALE TROCO")})}, plain);
    done();
    {
        // Cash entries of the right column: closing cash counts in every view, "Excluídos" looks
        // at the own mark only.
        TWhich which = plain;
        // The view is off because closing rows must escape it; it comes back below inside an OR.
        // Group is off, so this sum spans all groups.
        which.Visao = which.Grupo = false;
        QStringList cond{NotChangeFund(c), QStringLiteral("(%1 = 'DINHEIRO' OR c.DESCRICAO = 'FECHAMENTO DINHEIRO' OR "
                                                          "COALESCE(c.NOTA_FISCAL, 0) <> 0)")
                                               .arg(Form(c))};
        QString view;
        switch (f.Visao) {
        case TVisao::NaoExcluidos: view = CaixaRules::ViewSql(f.Visao, c); break;
        case TVisao::Excluidos: view = QStringLiteral("c.USUARIO_EXCLUIU IS NOT NULL"); break;
        case TVisao::Todos: break;
        }
        if (!view.isEmpty()) cond << QStringLiteral("(c.DESCRICAO = 'FECHAMENTO DINHEIRO' OR %1)").arg(view);
        r.DinheiroDireita = Aggregate(db, f, QStringLiteral("SUM(c.CREDITO)"), TBook::Caixa, false, cond, which);
    }
    done();
    {
        TWhich which = plain;
        which.Grupo = false;
        r.Aparelhos = Aggregate(db, f, QStringLiteral("SUM(c.CREDITO)"), TBook::Caixa, false,
                                {FormIs(c, {QStringLiteral("BENS")})}, which);
        done();
        r.Permuta = Aggregate(db, f, QStringLiteral("SUM(c.CREDITO)"), TBook::Caixa, false,
                              {FormIs(c, {QStringLiteral("PERMUTA")})}, which);
        done();
    }
    {
        TWhich which;
        // Only the period and the view limit this sum; register, group and user do not apply.
        which.Grupo = which.Registro = which.Usuario = false;
        r.BoletoDepTransf = Aggregate(db, f, QStringLiteral("SUM(b.CREDITO)"), TBook::Banco, false,
                                      {QStringLiteral("COALESCE(b.COD_SETOR, 0) <> -13"),
                                       FormIs(QStringLiteral("b"),
                                              {QStringLiteral("DEPÓSITO"), QStringLiteral("TRANSFERÊNCIA"),
                                               QStringLiteral("BOLETO"), QStringLiteral("CONTÁBIL")},
                                              true)},
                                      which);
    }
    done();
    return r;
}

TSaldos OpeningFromRows(TDatabase& db, const TFiltro& f)
{
    const QString c = QStringLiteral("c");
    TWhich own;
    own.VisaoOwnOnly = true;
    TSaldos r;
    // Applies the same entry and exit terms as the period's sums, but to all cash rows before De,
    // so the result can be set against the kept balances for the same filter.
    r.AberturaDinheiro = Aggregate(db, f, QStringLiteral("SUM(%1) - SUM(%2)").arg(CashEntryTerm(c), CashExitTerm(c)),
                                   TBook::Caixa, true, {}, TWhich{});
    // Cheques are netted row by row and follow the row's own exclusion mark, as ComputeSaldos does
    // when it reads the kept cheque balance.
    r.AberturaCheque = Aggregate(
        db, f,
        QStringLiteral("SUM(%1 - %2)").arg(Rounded(QStringLiteral("c.CREDITO")), Rounded(QStringLiteral("c.DEBITO"))),
        TBook::Caixa, true, {FormIs(c, {QStringLiteral("CHEQUE")})}, own);
    return r;
}

Currency BankExits(TDatabase& db, const TFiltro& f)
{
    // Takes the debits of all forms; period, view, group, register and user still apply.
    return Aggregate(db, f, QStringLiteral("SUM(b.DEBITO)"), TBook::Banco, false, {}, TWhich{});
}

TQuadro FillBoxes(const TSaldos& s, const TFiltro& f)
{
    TQuadro q;
    // Ambos makes both true. A side that is not wanted keeps its totals at zero, and those zeros
    // carry on into the balances worked out below.
    const bool entries = f.Tipo != TTipoMov::Saida, exits = f.Tipo != TTipoMov::Entrada;
    // With the opening box unticked the openings stay zero, so the final balances then show only
    // the movement of the period.
    if (f.Boxes.SaldoIni) {
        q.SaldoInicialDinheiro = s.AberturaDinheiro;
        q.SaldoInicialCheque = s.AberturaCheque;
        q.SaldoInicialCaixa = s.AberturaDinheiro + s.AberturaCheque;
    }
    if (entries) {
        q.TotalEntradasDinheiro = s.EntradasDinheiro;
        q.TotalEntradasCheque = s.EntradasCheque;
    }
    // Copied from the total already limited by Tipo, so with only exits chosen the cheques vanish
    // from the right column too.
    q.EntradasCheque = q.TotalEntradasCheque;
    q.TotalEntradas = q.TotalEntradasDinheiro + q.TotalEntradasCheque;
    if (exits) {
        q.TotalSaidasDinheiro = s.SaidasDinheiro;
        q.TotalSaidasCheque = s.SaidasCheque;
    }
    q.TotalSaidas = q.TotalSaidasDinheiro + q.TotalSaidasCheque;
    if (f.Boxes.Banco) {
        q.CartaoCredito = s.CartaoCredito;
        q.CartaoDebito = s.CartaoDebito;
    }
    q.MultVale = s.MultVale;
    if (f.Boxes.APrazo) q.VendaPrazo = s.VendaPrazo;
    q.ContraVales = s.ContraVales;
    q.ValeTroco = s.ValeTroco;
    q.EntradasDinheiro = s.DinheiroDireita;
    q.Aparelhos = s.Aparelhos;
    q.Permuta = s.Permuta;
    q.BoletoDepTransf = s.BoletoDepTransf;
    // ValeTroco is the one item taken away. Cash 500, credit card 200 and ValeTroco 20 give 680,
    // and with 100 sold on credit TotalComPrazo is 780. Cards and credit sales are zero here when
    // their boxes are unticked.
    q.TotalSemPrazo = q.EntradasDinheiro + q.EntradasCheque + q.CartaoDebito + q.CartaoCredito + q.ContraVales +
                      q.MultVale - q.ValeTroco + q.BoletoDepTransf + q.Aparelhos + q.Permuta;
    q.TotalComPrazo = q.TotalSemPrazo + q.VendaPrazo;
    // An opening of 100 with entries of 500 and exits of 250 closes at 350. It uses the totals set
    // above, not the right column's EntradasDinheiro, which follows different conditions.
    q.SaldoDinheiro = q.SaldoInicialDinheiro + q.TotalEntradasDinheiro - q.TotalSaidasDinheiro;
    // With Cheque unticked the balance stays zero even if a cheque opening was filled in, so that
    // opening does not reach SaldoFinal.
    if (f.Boxes.Cheque) q.SaldoCheque = q.SaldoInicialCheque + q.TotalEntradasCheque - q.TotalSaidasCheque;
    q.SaldoFinal = q.SaldoDinheiro + q.SaldoCheque;
    return q;
}

QString Shown(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

// ---- Looks -------------------------------------------------------------------------------------

TRowLook RowLook(const TLinha& l)
{
    TRowLook look;
    look.AmountBlue = l.Credito > Currency();
    const QString forma = l.Forma.trimmed();
    // The form is tested before the type, so a BENS or PERMUTA row has its own colour whether it
    // came from cash or bank.
    if (forma == QLatin1String("BENS")) look.Background = 0xFFD3A8;
    else if (forma == QLatin1String("PERMUTA")) look.Background = 0xFF9FFF;
    else if (l.Tipo == QLatin1String("CAIXA")) look.Background = 0xE4EDFC;
    else if (l.Tipo == QLatin1String("BANCO")) look.Background = 0xC4FFC4;
    else if (l.Tipo == QLatin1String("A PRAZO")) look.Background = 0xC5C5C5;
    // Comes last so that it overrides the colour chosen above; a row still awaiting its second
    // user looks the same as an excluded one.
    if (l.Excluded() || l.AwaitingAuthoriser()) {
        look.Struck = true;
        look.Background = 0xFF0000;
    }
    return look;
}

namespace {
TLockLabel LockOf(const QVariant& v)
{
    // No value, or a null one, means unlocked, and the flag returned with the text says so without
    // the caller comparing it.
    if (!v.isValid() || v.isNull()) return {QStringLiteral("Desbloqueado"), false};
    // The value may arrive as a date, as a date with time, or as a plain number, which is then
    // taken as a TDateTime directly.
    const TDateTime d = v.metaType().id() == QMetaType::QDate       ? rtl::QDateToDateTime(v.toDate())
                        : v.metaType().id() == QMetaType::QDateTime ? rtl::QDateTimeToDateTime(v.toDateTime())
                                                                    : v.toDouble();
    return {rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d), true};
}
} // namespace

TLockLabel CashLockLabel(TDatabase& db)
{
    // Reads the configuration row with the lowest code; when there is none the label reads
    // "Desbloqueado".
    return LockOf(db.QueryValue(
        QStringLiteral("SELECT FIRST 1 DT_BLOQUEIO FROM CONFIGURACOES ORDER BY CONFIGURACOES.COD_CONFIGURACAO")));
}

TLockLabel AccountLockLabel(TDatabase& db)
{
    // Nulls sort first, so a single account without a lock date makes the label read
    // "Desbloqueado". Only when all accounts are locked is a date shown, and it is the earliest of
    // them.
    return LockOf(db.QueryValue(
        QStringLiteral("SELECT FIRST 1 DT_BLOQUEIO FROM CONTAS_EMPRESAS ORDER BY DT_BLOQUEIO NULLS FIRST")));
}

} // namespace CaixaConsoleRules
