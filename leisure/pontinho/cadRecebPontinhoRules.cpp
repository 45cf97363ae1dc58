/*
 * Computes and posts the payment of a debit with no widget involved. Inicial fills a TAmounts from
 * the debit, FromPercents and FromAmounts bring percentages and amounts into line, and these paths
 * end in CalculaRestante, which splits what is left into an open rest or change. Check then gives
 * the first reason to refuse and Message its text. Finalizar copies the forms of payment, clears
 * the slot's debit and has the history store the board together with the posting.
 */
#include "leisure/pontinho/cadRecebPontinhoRules.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace cadRecebPontinhoRules {

using rtl::Currency;

TAmounts Inicial(Currency debito, Currency dinheiro)
{
    TAmounts a;
    a.Bruto = a.Liquido = a.Aprazo = debito;
    a.Dinheiro = dinheiro;
    CalculaRestante(a);
    return a;
}

void FromPercents(TAmounts& a)
{
    // On a gross of 200,00 with 10 % the amount becomes 20,00; FromAmounts then derives the
    // percentage again from that amount as Currency holds it.
    a.Juros = Currency(a.JurosPct / 100 * a.Bruto.ToDouble());
    a.Desconto = Currency(a.DescontoPct / 100 * a.Bruto.ToDouble());
    FromAmounts(a);
}

void FromAmounts(TAmounts& a)
{
    // A zero gross would divide by zero, so the percentages then keep what they had.
    if (a.Bruto != Currency()) {
        a.JurosPct = a.Juros.ToDouble() * 100 / a.Bruto.ToDouble();
        a.DescontoPct = a.Desconto.ToDouble() * 100 / a.Bruto.ToDouble();
    }
    a.Liquido = a.Bruto - a.Desconto + a.Juros;
    CalculaRestante(a);
}

void CalculaRestante(TAmounts& a)
{
    // A net of 100,00 paid with 120,00 in cash gives -20,00, which turns into a change of 20,00
    // and a rest of zero; at most one of the two is above zero.
    a.Aprazo = a.Liquido - a.Dinheiro - a.Cheque - a.CartaoDebito - a.CartaoCredito;
    a.Troco = Currency();
    if (a.Aprazo < Currency()) {
        a.Troco = -a.Aprazo;
        a.Aprazo = Currency();
    }
}

TRefusal Check(const TAmounts& a, int cliente, bool temConta)
{
    const Currency zero;
    if (cliente == -1) return TRefusal::SemCliente;
    // Before the amounts: a discount above the gross turns the rest into change.
    if (!a.DescontoValido()) return TRefusal::DescontoInvalido;
    // A debit left wholly open passes, because Aprazo is then above zero.
    if (a.Dinheiro == zero && a.Cheque == zero && a.CartaoDebito == zero && a.CartaoCredito == zero && a.Aprazo == zero)
        return TRefusal::SemValor;
    if ((a.CartaoDebito > zero || a.CartaoCredito > zero) && !temConta) return TRefusal::SemConta;
    return TRefusal::None;
}

QString Message(TRefusal r)
{
    switch (r) {
    case TRefusal::None: return {};
    case TRefusal::SemCliente: return QStringLiteral("Favor informar um cliente!");
    case TRefusal::SemValor: return QStringLiteral("Favor informar um valor!");
    case TRefusal::DescontoInvalido: return QStringLiteral("Desconto inválido!");
    case TRefusal::SemConta: return QStringLiteral("Favor cadastrar uma conta bancária da empresa!");
    }
    return {};
}

QString AccountText(const QString& banco, const QString& titular, const QString& agencia, const QString& digito,
                    const QString& conta, const QString& digito2)
{
    QString t = banco + QStringLiteral(" - ") + titular + QStringLiteral(" - AG:") + agencia;
    if (!digito.isEmpty()) t += QStringLiteral(" DÍG:") + digito;
    return t + QStringLiteral(" CONTA:") + conta + QStringLiteral(" DÍG:") + digito2;
}

QList<TAccount> CompanyAccounts(TDatabase& db)
{
    QList<TAccount> accounts;
    for (const QVariantList& r : data::CachedRows(
             db, QStringLiteral("SELECT C.COD_CONTAS_EMPRESA, B.BANCO, C.TITULAR, C.AGENCIA, C.DIGITO, C.CONTA, "
                                "C.DIGITO2 FROM CONTAS_EMPRESAS C JOIN BANCOS B ON B.COD_BANCO = C.COD_BANCO "
                                "ORDER BY B.BANCO, C.COD_CONTAS_EMPRESA"))) {
        // A null column gives an empty text, so AccountText leaves a missing DIGITO out.
        auto text = [&](int i) { return r.value(i).isNull() ? QString() : r.value(i).toString().trimmed(); };
        accounts.append({r.value(0).toInt(), AccountText(text(1), text(2), text(3), text(4), text(5), text(6))});
    }
    return accounts;
}

MoneyRows::TTableDebitRows Finalizar(TDatabase& db, cadPontinhoRules::THistory& history,
                                     cadPontinhoRules::TBoard& board, int slot, const TAmounts& a,
                                     const MoneyRows::TTablePosting& posting, std::optional<int> conta)
{
    MoneyRows::TTableDebitPayment pay;
    pay.Dinheiro = a.Dinheiro;
    pay.Cheque = a.Cheque;
    pay.CartaoDebito = a.CartaoDebito;
    pay.CartaoCredito = a.CartaoCredito;
    pay.Troco = a.Troco;
    pay.Aprazo = a.Aprazo;
    pay.Conta = conta;
    const cadPontinhoRules::TBoard before = board;
    MoneyRows::TTableDebitRows rows;
    try {
        // Cleared before Save, so that the board stored is the settled one. The posting runs in
        // Save's callback, and an exception from either puts the copy taken above back.
        board.Slot(slot).Debito = Currency();
        history.Save(board, [&] { rows = MoneyRows::PayTableDebit(db, posting, pay); });
    } catch (...) {
        board = before;
        throw;
    }
    return rows;
}

} // namespace cadRecebPontinhoRules
