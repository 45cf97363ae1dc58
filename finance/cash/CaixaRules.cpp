/*
 * Holds the shared rules for cash and bank movements, partly as in-memory functions and partly as
 * SQL text for the same decisions. The table in Formas drives FindForma and CountsIn, so a form's
 * balances are changed there and nowhere else in this code. ViewSql and ExcludedBySql refer to the
 * sale as venda and work only in a query that also contains JoinSale with the same alias. InView
 * and ExcludedBy repeat those two rules for rows already loaded, so each pair has to change
 * together. The lock functions pass on to MoneyRows, and the small converters at the end prepare
 * values for binding and read typed amounts.
 */
#include "finance/cash/CaixaRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace CaixaRules {

using rtl::Currency;
using rtl::TDateTime;

// ---- Debit and credit ----------------------------------------------------------------------

TLado Entrada(Currency amount) { return {Currency(), amount}; }
TLado Saida(Currency amount) { return {amount, Currency()}; }
// The sum gives the amount whichever side holds it, because the other side is 0.
Currency ShownAmount(const TLado& l) { return l.Debito + l.Credito; }
bool IsEntry(const TLado& l) { return l.Credito > Currency(); }

Currency Balance(const QList<TLado>& rows)
{
    // Starts at zero, so an empty list balances to 0; an entry of 100 and an exit of 30 give 70.
    Currency b;
    for (const TLado& l : rows) b += l.Credito - l.Debito;
    return b;
}

// ---- Forms of payment ----------------------------------------------------------------------

const QList<TForma>& Formas()
{
    // These masks say which cash balances a form feeds: kCashMoney adds the entries to the opening
    // balance and the exits, and kCashOut leaves the entries out.
    static const unsigned kCashMoney = sCaixaAbertura | sCaixaEntradas | sCaixaSaidas;
    static const unsigned kCashOut = sCaixaAbertura | sCaixaSaidas;
    // Each row gives the stored name, whether the cash and the bank tables take it, then its cash
    // balances and its bank balances. The accented and the unaccented deposit are separate forms,
    // so the spelling decides whether an amount is counted.
    static const QList<TForma> all = {
        {"DINHEIRO", true, true, kCashMoney, sBancoConta},
        {"DEPÓSITO", true, true, kCashMoney, sBoletoDepTransf},
        // As the checkout and the settlements write it: counted in no cash balance.
        {"DEPOSITO", true, false, sNenhum, sNenhum},
        {"DÉBITO AUTOMÁTICO", true, true, kCashOut, sBancoConta},
        {"CONTÁBIL", true, true, kCashOut, sBoletoDepTransf},
        {"TRANSFERÊNCIA", true, true, kCashOut, sBoletoDepTransf},
        {"CHEQUE", true, true, sCheque, sCheque},
        {"CARTÃO DÉBITO", false, true, sNenhum, sCartao},
        {"CARTÃO CRÉDITO", false, true, sNenhum, sCartao},
        {"MULTVALE", false, true, sNenhum, sMultVale},
        {"BOLETO", false, true, sNenhum, sBoletoDepTransf},
        {"BANCO", false, true, sNenhum, sBancoConta},
        {"TAXA", false, true, sNenhum, sBancoConta},
        {"CRÉDITO", true, false, sNenhum, sNenhum},
        {"CONTRA VALE", true, false, sContraVale, sNenhum},
        {"VALE TROCO", true, false, sValeTroco, sNenhum},
        // Credits in their own totals, debits among the cash exits.
        {"BENS", true, false, sAparelhos | sCaixaSaidas, sNenhum},
        {"APARELHO", true, false, kCashMoney, sNenhum},
        {"PERMUTA", true, false, sPermuta | sCaixaSaidas, sNenhum},
        {"ONLINE", true, false, sOutros, sNenhum},
    };
    return all;
}

const TForma* FindForma(const QString& nome)
{
    const QString n = nome.trimmed();
    for (const TForma& f : Formas())
        if (n == QString::fromUtf8(f.Nome)) return &f;
    return nullptr;
}

bool CountsIn(const QString& forma, TLivro livro, TSaldo saldo)
{
    const TForma* f = FindForma(forma);
    if (!f) return false;
    // Tests one bit of the mask for the chosen book. In the cash book BENS holds 256 and 4, so it
    // counts in sCaixaSaidas (4) but not in sCaixaEntradas (2). A form with sNenhum counts in no
    // balance.
    return ((livro == TLivro::Caixa ? f->SaldosCaixa : f->SaldosBanco) & saldo) != 0;
}

// ---- System groups -------------------------------------------------------------------------

bool IsSystemGroup(int codSetor) { return codSetor < 0; }
// Exact complement of IsSystemGroup; group 0 is an ordinary group and is offered.
bool OfferedInPickers(int codSetor) { return codSetor >= 0; }

// ---- Exclusion -----------------------------------------------------------------------------

QString ViewCaption(TVisao v)
{
    switch (v) {
    case TVisao::NaoExcluidos: return QStringLiteral("Não Excl.");
    case TVisao::Excluidos: return QStringLiteral("Excluídos");
    case TVisao::Todos: return QStringLiteral("Todos");
    }
    return QString();
}

QString JoinSale(const QString& alias)
{
    return QStringLiteral("LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = %1.NOTA_FISCAL").arg(alias);
}

// A sale counts as excluded only when marked 'S': one marked 'N' (or anything else) is not.
QString ViewSql(TVisao v, const QString& alias)
{
    switch (v) {
    case TVisao::NaoExcluidos:
        // The outer join leaves venda.EXCLUIDO null for a movement without a sale, and null <> 'S'
        // is not true in SQL. Without the IS NULL test those movements would drop out of the view.
        // The outer parentheses let the condition be combined with others by AND.
        return QStringLiteral("(%1.USUARIO_EXCLUIU IS NULL AND (venda.EXCLUIDO IS NULL OR venda.EXCLUIDO <> 'S'))")
            .arg(alias);
    case TVisao::Excluidos:
        return QStringLiteral("(%1.USUARIO_EXCLUIU IS NOT NULL OR venda.EXCLUIDO = 'S')").arg(alias);
    // The text is empty, so the caller has to leave out the AND that would precede it.
    case TVisao::Todos: return QString();
    }
    return QString();
}

bool InView(TVisao v, std::optional<int> usuarioExcluiu, const QString& vendaExcluido)
{
    // The presence of a user is what counts, not the number: a stored 0 still marks the movement
    // as excluded, as IS NOT NULL does in ViewSql.
    const bool excluded = usuarioExcluiu.has_value() || vendaExcluido.trimmed() == QLatin1String("S");
    switch (v) {
    case TVisao::NaoExcluidos: return !excluded;
    case TVisao::Excluidos: return excluded;
    case TVisao::Todos: return true;
    }
    return false;
}

TExclusao ExcludedBy(const TExclusao& movimento, const TExclusao& venda)
{
    TExclusao r;
    // Each field falls back on its own, so the result can take the user from the movement and the
    // date from the sale. A date of 0 means none.
    r.Usuario = movimento.Usuario ? movimento.Usuario : venda.Usuario;
    r.Autorizou = movimento.Autorizou ? movimento.Autorizou : venda.Autorizou;
    r.Data = movimento.Data != 0 ? movimento.Data : venda.Data;
    return r;
}

QString ExcludedBySql(const QString& alias)
{
    // The results keep the movement's column names, so readers of the listing need not know which
    // table supplied the value.
    return QStringLiteral("COALESCE(%1.USUARIO_EXCLUIU, venda.USUARIO_CANCELOU) AS USUARIO_EXCLUIU, "
                          "COALESCE(%1.USUARIO_AUTORIZOU, venda.USUARIO_AUTORIZOU) AS USUARIO_AUTORIZOU, "
                          "COALESCE(%1.DTEXCLUSAO, venda.NOTA_DTEXCLUSAO) AS DTEXCLUSAO")
        .arg(alias);
}

// ---- Period lock ---------------------------------------------------------------------------

// The locks are the money rows' writer's, so that every writer and every check agree.
bool IsLocked(TDateTime movimento, TDateTime bloqueio) { return MoneyRows::IsLocked(movimento, bloqueio); }
TDateTime CashLockDate(TDatabase& db) { return MoneyRows::CashLockDate(db); }
TDateTime AccountLockDate(TDatabase& db, int codContasEmpresa)
{
    return MoneyRows::AccountLockDate(db, codContasEmpresa);
}
QString CashLockMessage(TDatabase& db, TDateTime movimento, bool exclusao)
{
    return MoneyRows::CashLock(db, movimento, exclusao);
}

bool IsAccountLocked(TDatabase& db, int codContasEmpresa, TDateTime movimento)
{
    return IsLocked(movimento, AccountLockDate(db, codContasEmpresa));
}

QVariant When(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(d); }
QVariant Money(rtl::Currency c) { return c.ToDouble(); }
QVariant Optional(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
// Only an empty text becomes null; blanks are kept as they are, since nothing is trimmed here.
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

int NextKey(TDatabase& db, const char* generator)
{
    const int v = int(db.GenId(QLatin1String(generator)));
    return v == 0 ? 1 : v;
}

rtl::Currency TypedAmount(const QString& text)
{
    double v = 0;
    QString t = text.trimmed();
    // Dots go first because they are thousands marks: "1.234,56" becomes "1234,56" and reads as
    // 1234.56, while "1.250" reads as 1250.
    t.remove(QLatin1Char('.'));
    return rtl::TryStrToFloat(t, v) ? rtl::Currency(v) : rtl::Currency(0);
}

bool AmountReads(const QString& text)
{
    double v = 0;
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    // Tells an unreadable text from a real zero, which TypedAmount cannot do because it gives 0
    // for both. It cleans the text the same way, so the two must stay in step.
    return t.isEmpty() || rtl::TryStrToFloat(t, v);
}

QString InvalidDate(const QString& shape)
{
    return QStringLiteral("Data inválida! Informe a data no formato %1.").arg(shape);
}

} // namespace CaixaRules
