#include "finance/cash/ChequeStatusRules.h"

#include "finance/cash/ChequesRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

#include <cmath>

namespace ChequeStatusRules {

using MoneyRows::When;
using rtl::Currency;
namespace Status = ChequesRules::Status;

namespace {

constexpr int kCompensacao = -4, kEmDinheiro = -5, kPagoEmDinheiro = -6, kRepasse = -7, kTaxaTroca = -15;

struct TCheque {
    bool Found = false;
    int NrSeq = 0, NrCheque = 0;
    QString Banco, Status, Agencia, ContaCheque;
    Currency Valor;
    bool Empresa = false;
    rtl::TDateTime Predatado = 0;
    std::optional<int> Conta, Pgto, Recto, Cliente, Repassado, Funcionario, Comissoes, Departamento, ContasPagar;
};

std::optional<int> Key(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}
std::optional<int> Positive(const std::optional<int>& v)
{
    if (v.value_or(0) >= 1) return v;
    return std::nullopt;
}

TCheque ReadLocked(TDatabase& db, int nrSeq)
{
    MoneyRows::LockRow(db, MoneyRows::TTable::Cheques, nrSeq);
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT c.NR_CHEQUE, b.BANCO, c.STATUS, c.VL_CHEQUE, c.SN_EMPRESA, c.COD_CONTAS_EMPRESA, c.PGTO_CODIGO, "
        "c.RECTO_CODIGO, c.COD_CLIENTE, c.COD_CLIENTE_REPASSADO, c.COD_FUNCIONARIO_REPASSADO, "
        "c.CHEQUES_COMISSOES_CODIGO, c.COD_DEPARTAMENTO, c.CD_CONTASPAGAR, c.CHEQ_AGENCIA, c.CHEQ_CONTA, "
        "c.DT_PREDATADO FROM CHEQUES c LEFT JOIN BANCOS b ON b.COD_BANCO = c.COD_BANCO WHERE c.NR_SEQ = :pSeq"));
    q.ParamByName(QStringLiteral("pSeq")).SetValue(nrSeq);
    q.Open();
    TCheque c;
    if (q.Eof()) return c;
    c.Found = true;
    c.NrSeq = nrSeq;
    c.NrCheque = q.Fields(0)->AsInteger();
    c.Banco = q.Fields(1)->AsString().trimmed();
    c.Status = q.Fields(2)->AsString().trimmed();
    c.Valor = q.Fields(3)->IsNull() ? Currency() : rtl::RoundDecimals(Currency(q.Fields(3)->AsFloat()), 4);
    c.Empresa = q.Fields(4)->AsString().trimmed() == QLatin1String("S");
    c.Conta = Positive(Key(q.Fields(5)));
    c.Pgto = Positive(Key(q.Fields(6)));
    c.Recto = Positive(Key(q.Fields(7)));
    c.Cliente = Key(q.Fields(8));
    c.Repassado = Key(q.Fields(9));
    c.Funcionario = Key(q.Fields(10));
    c.Comissoes = Key(q.Fields(11));
    c.Departamento = Key(q.Fields(12));
    c.ContasPagar = Key(q.Fields(13));
    c.Agencia = q.Fields(14)->AsString().trimmed();
    c.ContaCheque = q.Fields(15)->AsString().trimmed();
    c.Predatado = q.Fields(16)->AsDateTime();
    return c;
}

// The cheque as the list showed it, or the refusal.
QString Current(TDatabase& db, const TListed& l, TCheque& c)
{
    try {
        c = ReadLocked(db, l.NrSeq);
    } catch (const std::exception& e) {
        if (!data::IsLockConflict(e)) throw;
        return ChequeAcoesRules::kChanged;
    }
    if (!c.Found || c.Status != l.Status.trimmed()) return ChequeAcoesRules::kChanged;
    return QString();
}

// The customer of a row: the issuer, else whom the cheque was passed to.
std::optional<int> RowCustomer(const TCheque& ch) { return ch.Cliente ? ch.Cliente : ch.Repassado; }

// The company account of an own cheque that names none: the one of its agency and account.
std::optional<int> AccountOf(TDatabase& db, const TCheque& ch)
{
    if (ch.Conta) return ch.Conta;
    const QVariant v = db.QueryValue(
        QStringLiteral("SELECT FIRST 1 COD_CONTAS_EMPRESA FROM CONTAS_EMPRESAS WHERE AGENCIA = ? AND CONTA = ?"),
        {ch.Agencia, ch.ContaCheque});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

QString Nn(const TCheque& ch) { return ChequeAcoesRules::Number(ch.NrCheque); }
QString DoBanco(const TCheque& ch) { return QStringLiteral(" DO BANCO ") + ch.Banco; }

struct TRow {
    QString Descricao, Forma;
    Currency Credito, Debito;
    int Setor = 0;
    std::optional<int> Cliente, Funcionario, Comissoes, Conta;
    bool Refs = true; // PGTO_CODIGO and RECTO_CODIGO of the cheque
};

void Cash(TDatabase& db, const TCheque& ch, rtl::TDateTime when, const TRow& r, const TContext& c, TDone& d)
{
    MoneyRows::TCashMovement m;
    m.Data = when;
    m.Descricao = r.Descricao.left(100);
    m.Forma = r.Forma;
    m.Nf = QString::number(ch.NrCheque);
    m.Credito = r.Credito;
    m.Debito = r.Debito;
    m.Setor = r.Setor;
    m.Departamento = ch.Departamento;
    m.Usuario = c.Usuario;
    m.Ecf = c.Ecf;
    m.Cliente = r.Cliente;
    m.Funcionario = r.Funcionario;
    m.NrSeqCheque = ch.NrSeq;
    if (r.Comissoes) m.More.Set("CAIXA_COMISSOES_CODIGO", *r.Comissoes);
    if (r.Refs) {
        if (ch.Pgto) m.More.Set("PGTO_CODIGO", *ch.Pgto);
        m.RectoCodigo = ch.Recto;
    }
    MoneyRows::AddCash(db, m);
    ++d.Caixa;
}

void Bank(TDatabase& db, const TCheque& ch, rtl::TDateTime when, const TRow& r, const TContext& c, TDone& d)
{
    MoneyRows::TBankMovement m;
    m.Conta = r.Conta;
    m.Data = when;
    m.Descricao = r.Descricao.left(100);
    m.Forma = r.Forma;
    m.Nf = QString::number(ch.NrCheque);
    m.Credito = r.Credito;
    m.Debito = r.Debito;
    m.Setor = r.Setor;
    m.Departamento = ch.Departamento;
    m.Usuario = c.Usuario;
    m.Ecf = c.Ecf;
    m.Cliente = r.Cliente;
    m.NrSeqCheque = ch.NrSeq;
    if (r.Refs) {
        if (ch.Pgto) m.More.Set("PGTO_CODIGO", *ch.Pgto);
        m.RectoCodigo = ch.Recto;
    }
    MoneyRows::AddBank(db, m);
    ++d.Banco;
}

TRow In(const TCheque& ch, QString descricao, QString forma, Currency valor, int setor, std::optional<int> conta = {})
{
    TRow r;
    r.Descricao = std::move(descricao);
    r.Forma = std::move(forma);
    r.Credito = valor;
    r.Setor = setor;
    r.Cliente = RowCustomer(ch);
    r.Conta = conta;
    return r;
}
TRow Out(const TCheque& ch, QString descricao, QString forma, Currency valor, int setor, std::optional<int> conta = {})
{
    TRow r = In(ch, std::move(descricao), std::move(forma), Currency(), setor, conta);
    r.Debito = valor;
    return r;
}

// Runs `body` inside one transaction; a lock refusal of the writer becomes the refusal and
// nothing stays written.
template <class F> TDone InTransaction(TDatabase& db, const char* name, F body)
{
    TDone d;
    TTransactionGuard guard(&db, QString::fromUtf8(name));
    try {
        body(d);
    } catch (const MoneyRows::ELocked& e) {
        d = TDone();
        d.Refusal = e.Message();
        return d;
    }
    if (!d.Ok()) return d;
    guard.Commit();
    return d;
}

} // namespace

QString ClearedStatus(TChoice c)
{
    switch (c) {
    case TChoice::Dinheiro: return Status::CompensadoDinheiro;
    case TChoice::Custodia: return Status::CustodiadoBanco;
    default: return Status::CompensadoBanco;
    }
}

bool NeedsAccount(TChoice c, bool empresa, const QString& previous, bool chequeHasAccount)
{
    if (c == TChoice::Custodia) return true;
    const QString p = previous.trimmed();
    return c == TChoice::Banco && !empresa && !chequeHasAccount && p != Status::Repassado && p != Status::Depositado;
}

TDone Clear(TDatabase& db, const TListed& l, const TClearing& k, const TContext& c)
{
    return InTransaction(db, "compensação de cheque", [&](TDone& d) {
        TCheque ch;
        if (d.Refusal = Current(db, l, ch); !d.Ok()) return;
        const QString previous = ch.Status;
        if (NeedsAccount(k.Choice, ch.Empresa, previous, bool(ch.Conta)) && !k.Conta) {
            d.Refusal = kInformarBanco;
            return;
        }
        const QString nn = Nn(ch);
        MoneyRows::TChequeRow saved;
        saved.Status = ClearedStatus(k.Choice);
        saved.More.Set("SN_COMPENSADO", QStringLiteral("S")).Set("DT_MOVIMENTO", When(k.Data));
        if (k.Choice == TChoice::Custodia) {
            const Currency taxa = k.Taxa;
            const double rate =
                ch.Valor.Raw() ? rtl::RoundDecimals(taxa.ToDouble() * 100.0 / ch.Valor.ToDouble(), 2) : 0.0;
            saved.Conta = *k.Conta;
            saved.More.Set("CHEQ_VL_JUROS", MoneyRows::Money(taxa))
                .Set("CHEQ_VL_RECEBIDO", MoneyRows::Money(ch.Valor - taxa))
                .Set("CHEQ_TX_JUROS_TROCA", rate);
            MoneyRows::ChangeCheque(db, ch.NrSeq, saved);
            if (taxa > Currency())
                Bank(db, ch, k.Data,
                     Out(ch, QStringLiteral("CHQ.CUSTODIADO Nº") + nn, QStringLiteral("TAXA"), taxa, kTaxaTroca,
                         k.Conta),
                     c, d);
            Bank(db, ch, k.Data,
                 In(ch,
                    (ch.Empresa ? QStringLiteral("CHQ.CUSTODIADO EMPRESA Nº")
                                : QStringLiteral("CHQ.CUSTODIADO TERCEIRO Nº")) +
                        nn,
                    QStringLiteral("DINHEIRO"), ch.Valor, kCompensacao, k.Conta),
                 c, d);
            d.Message = kCustodiado;
            return;
        }
        saved.More.Set("CHEQ_VL_JUROS", 0).Set("CHEQ_VL_RECEBIDO", 0).Set("CHEQ_TX_JUROS_TROCA", 0);
        MoneyRows::ChangeCheque(db, ch.NrSeq, saved);
        const bool repassado = previous == Status::Repassado;
        if (!ch.Empresa && previous != Status::Depositado) {
            if (!ch.Conta && !repassado)
                Cash(db, ch, k.Data,
                     Out(ch, QStringLiteral("CHQ. COMP. TERCEIRO Nº") + nn + DoBanco(ch), QStringLiteral("CHEQUE"),
                         ch.Valor, kCompensacao),
                     c, d);
            const TRow credit = In(ch, QStringLiteral("CHQ. COMP. TERCEIRO Nº") + nn, QStringLiteral("CHEQUE"),
                                   ch.Valor, kCompensacao, ch.Conta ? ch.Conta : k.Conta);
            if (k.Choice == TChoice::Banco) {
                // The money of a cheque cleared at the bank is in the bank, not in the cash.
                if (ch.Conta || !repassado) Bank(db, ch, k.Data, credit, c, d);
                d.Message = repassado ? kCompensado : kCompensadoBanco;
                return;
            }
            if (ch.Conta) Bank(db, ch, k.Data, credit, c, d);
            if (!repassado)
                Cash(db, ch, k.Data,
                     In(ch, QStringLiteral("SAQUE CHQ. TERCEIRO Nº") + nn + DoBanco(ch), QStringLiteral("DINHEIRO"),
                        ch.Valor, kCompensacao),
                     c, d);
            d.Message = repassado ? kCompensado : kTrocadoCaixa;
            return;
        }
        if (previous == Status::Depositado) {
            const QString desc = QStringLiteral("CHQ. COMP. TERCEIRO Nº") + nn;
            Bank(db, ch, k.Data, In(ch, desc, QStringLiteral("DEPÓSITO"), ch.Valor, kCompensacao, ch.Conta), c, d);
            Bank(db, ch, k.Data, Out(ch, desc, QStringLiteral("CHEQUE"), ch.Valor, kCompensacao, ch.Conta), c, d);
        } else {
            if (k.Choice == TChoice::Dinheiro)
                Cash(db, ch, k.Data,
                     In(ch, QStringLiteral("SAQUE CHQ. EMPRESA Nº") + nn + DoBanco(ch), QStringLiteral("DINHEIRO"),
                        ch.Valor, kCompensacao),
                     c, d);
            Bank(db, ch, k.Data,
                 Out(ch, QStringLiteral("BAIXA. CHQ. EMPRESA Nº") + nn, QStringLiteral("DINHEIRO"), ch.Valor,
                     kCompensacao, AccountOf(db, ch)),
                 c, d);
        }
        if (ch.ContasPagar.value_or(0) > 0)
            MoneyRows::Change(db, {MoneyRows::TTable::ParcelasPagar, MoneyRows::TLink::Row, *ch.ContasPagar},
                              MoneyRows::TColumns().Set("DT_PAGAMENTO", When(k.Data)));
        d.Message = k.Choice == TChoice::Dinheiro ? kCompensadoDinheiro : kCompensadoBanco;
    });
}

TDone SaveState(TDatabase& db, const TListed& l, const TPlainState& s)
{
    return InTransaction(db, "situação de cheque", [&](TDone& d) {
        TCheque ch;
        if (d.Refusal = Current(db, l, ch); !d.Ok()) return;
        MoneyRows::TChequeRow saved;
        saved.Status = s.Status;
        saved.More.Set("DT_MOVIMENTO", When(s.Data));
        if (s.Voltou) saved.More.Set("VOLTOU", *s.Voltou);
        if (s.Compensado) saved.More.Set("SN_COMPENSADO", QStringLiteral("S"));
        MoneyRows::ChangeCheque(db, ch.NrSeq, saved);
    });
}

TDone PaidInCash(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c)
{
    return InTransaction(db, "cheque em dinheiro", [&](TDone& d) {
        TCheque ch;
        if (d.Refusal = Current(db, l, ch); !d.Ok()) return;
        MoneyRows::TChequeRow saved;
        saved.Status = ch.Empresa ? Status::PagoDinheiro : Status::RecebidoDinheiro;
        saved.More.Set("SN_COMPENSADO", QStringLiteral("S")).Set("DT_MOVIMENTO", When(data));
        MoneyRows::ChangeCheque(db, ch.NrSeq, saved);
        const QString nn = Nn(ch);
        auto row = [&](TRow r) {
            r.Cliente = ch.Cliente;
            r.Funcionario = ch.Funcionario;
            r.Refs = false;
            return r;
        };
        if (ch.Empresa) {
            Cash(db, ch, data,
                 row(Out(ch, QStringLiteral("PAGO CHQ. EMPRESA Nº") + nn, QStringLiteral("DINHEIRO"), ch.Valor,
                         kPagoEmDinheiro)),
                 c, d);
            d.Message = kPagoDinheiro;
            return;
        }
        Cash(db, ch, data,
             row(Out(ch, QStringLiteral("BAIXA CHQ. TERCEIRO Nº") + nn + DoBanco(ch), QStringLiteral("CHEQUE"),
                     ch.Valor, kEmDinheiro)),
             c, d);
        Cash(db, ch, data,
             row(In(ch, QStringLiteral("RECEB. CHQ. TERCEIRO Nº") + nn + DoBanco(ch), QStringLiteral("DINHEIRO"),
                    ch.Valor, kEmDinheiro)),
             c, d);
        d.Message = kRecebidoDinheiro;
    });
}

int DaysTo(rtl::TDateTime predatado, rtl::TDateTime movimento)
{
    const double days = predatado - movimento;
    return days <= 0 ? 0 : int(std::lround(days));
}

Currency ExchangeReceived(Currency valor, double taxa, int dias)
{
    const double factor = rtl::RoundDecimals(1.0 - taxa / 100.0, 4);
    return rtl::RoundDecimals(Currency(valor.ToDouble() * std::pow(factor, dias / 30.0)), 2);
}

TDone PassOn(TDatabase& db, const QList<TListed>& cheques, const TPassOn& p, const TContext& c)
{
    if (p.Recebedor < 0) return TDone{kSemRecebedor, QString()};
    if (p.Trocado && p.Taxa >= 100) return TDone{kTaxaInvalida, QString()};
    return InTransaction(db, "repasse de cheques", [&](TDone& d) {
        for (const TListed& l : cheques) {
            TCheque ch;
            if (d.Refusal = Current(db, l, ch); !d.Ok()) return;
            const Currency recebido =
                p.Trocado ? ExchangeReceived(ch.Valor, p.Taxa, DaysTo(ch.Predatado, p.Data)) : Currency();
            MoneyRows::TChequeRow saved;
            saved.Status = Status::Repassado;
            saved.More.Set("COD_CLIENTE_REPASSADO", p.Recebedor)
                .Set("DS_REPASSADO", p.Nome.left(60))
                .Set("DT_MOVIMENTO", When(p.Data));
            if (p.Trocado)
                saved.More.Set("CHEQ_TX_JUROS_TROCA", p.Taxa)
                    .Set("CHEQ_VL_RECEBIDO", MoneyRows::Money(recebido))
                    .Set("CHEQ_VL_JUROS", MoneyRows::Money(ch.Valor - recebido));
            else
                saved.More.Set("CHEQ_TX_JUROS_TROCA", QVariant())
                    .Set("CHEQ_VL_RECEBIDO", QVariant())
                    .Set("CHEQ_VL_JUROS", QVariant());
            MoneyRows::ChangeCheque(db, ch.NrSeq, saved);
            const QString kind = ch.Empresa ? QStringLiteral("CHQ. EMPRESA Nº") : QStringLiteral("CHQ. TERCEIRO Nº");
            TRow out = Out(ch, kind + Nn(ch) + DoBanco(ch) + QStringLiteral(" REPASSADO PARA ") + p.Nome,
                           QStringLiteral("CHEQUE"), ch.Valor, p.Trocado ? kTaxaTroca : kRepasse);
            out.Cliente = ch.Cliente ? ch.Cliente : std::optional<int>(p.Recebedor);
            out.Funcionario = ch.Funcionario;
            out.Comissoes = ch.Comissoes;
            out.Refs = false;
            Cash(db, ch, p.Data, out, c, d);
            if (p.Trocado) {
                TRow in = In(ch, QStringLiteral("TROCA. ") + kind + Nn(ch) + DoBanco(ch), QStringLiteral("DINHEIRO"),
                             recebido, kTaxaTroca);
                in.Cliente = ch.Cliente;
                in.Funcionario = ch.Funcionario;
                in.Refs = false;
                Cash(db, ch, p.Data, in, c, d);
            }
        }
        d.Message = kRepassado;
    });
}

} // namespace ChequeStatusRules
