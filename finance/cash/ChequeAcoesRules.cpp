#include "finance/cash/ChequeAcoesRules.h"

#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/ChequesRules.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

#include <cmath>

namespace ChequeAcoesRules {

using BloqueioRules::TOperacao;
using CaixaRules::Money;
using CaixaRules::NextKey;
using CaixaRules::Optional;
using CaixaRules::When;
using rtl::Currency;

namespace {

struct TCheque {
    bool Found = false;
    int NrCheque = 0;
    QString Banco, Status;
    Currency Valor, Recebido, Juros;
    bool Empresa = false;
    std::optional<int> Conta, Pgto, Recto, Cliente, Funcionario, Comissoes, Departamento, ContasPagar;
};

std::optional<int> Key(TField* f)
{
    if (f->IsNull()) return std::nullopt;
    return f->AsInteger();
}
// A reference copied into a movement only when it names something (1 or more).
std::optional<int> Reference(const std::optional<int>& v)
{
    if (v.value_or(0) >= 1) return v;
    return std::nullopt;
}
Currency Amount(TField* f) { return f->IsNull() ? Currency() : rtl::RoundDecimals(Currency(f->AsFloat()), 4); }

// The cheque, locked for the rest of the transaction. The lock comes first, so that what is read
// afterwards is the last committed state and no other station can change it before the commit.
TCheque ReadLocked(TDatabase& db, int nrSeq)
{
    db.ExecSQL(QStringLiteral("UPDATE CHEQUES SET NR_SEQ = NR_SEQ WHERE NR_SEQ = ?"), {nrSeq});
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT c.NR_CHEQUE, b.BANCO, c.STATUS, c.VL_CHEQUE, c.CHEQ_VL_RECEBIDO, c.CHEQ_VL_JUROS, c.SN_EMPRESA, "
        "c.COD_CONTAS_EMPRESA, c.PGTO_CODIGO, c.RECTO_CODIGO, c.COD_CLIENTE, c.COD_FUNCIONARIO_REPASSADO, "
        "c.CHEQUES_COMISSOES_CODIGO, c.COD_DEPARTAMENTO, c.CD_CONTASPAGAR FROM CHEQUES c "
        "LEFT JOIN BANCOS b ON b.COD_BANCO = c.COD_BANCO WHERE c.NR_SEQ = :pSeq"));
    q.ParamByName(QStringLiteral("pSeq")).SetValue(nrSeq);
    q.Open();
    TCheque c;
    if (q.Eof()) return c;
    c.Found = true;
    c.NrCheque = q.Fields(0)->AsInteger();
    c.Banco = q.Fields(1)->AsString().trimmed();
    c.Status = q.Fields(2)->AsString().trimmed();
    c.Valor = Amount(q.Fields(3));
    c.Recebido = Amount(q.Fields(4));
    c.Juros = Amount(q.Fields(5));
    c.Empresa = q.Fields(6)->AsString().trimmed() == QLatin1String("S");
    c.Conta = Key(q.Fields(7));
    if (c.Conta.value_or(0) <= 0) c.Conta.reset();
    c.Pgto = Key(q.Fields(8));
    c.Recto = Key(q.Fields(9));
    c.Cliente = Key(q.Fields(10));
    c.Funcionario = Key(q.Fields(11));
    c.Comissoes = Key(q.Fields(12));
    c.Departamento = Key(q.Fields(13));
    c.ContasPagar = Key(q.Fields(14));
    return c;
}

// Read and compared with what the list showed. A station still holding the cheque (or one that
// changed it while this one waited) has changed it too.
QString Current(TDatabase& db, const TListed& l, TCheque& c)
{
    try {
        c = ReadLocked(db, l.NrSeq);
    } catch (const std::exception& e) {
        if (!data::IsLockConflict(e)) throw;
        return kChanged;
    }
    if (!c.Found || c.Status != l.Status.trimmed()) return kChanged;
    return QString();
}

struct TCashRow {
    QString Descricao, Forma;
    Currency Credito, Debito;
    int Setor = 0;
    std::optional<int> Cliente, Funcionario, Comissoes, Pgto, Recto;
};
void InsertCash(TDatabase& db, const TCheque& ch, int nrSeq, const QVariant& when, const TCashRow& r,
                const TContext& c)
{
    db.ExecSQL(QStringLiteral("INSERT INTO CAIXA (COD_CAIXA, COD_CLIENTE, COD_FUNCIONARIO, CAIXA_COMISSOES_CODIGO, "
                              "COD_DEPARTAMENTO, DT_CAIXA, FORMAPGTO, DESCRICAO, DEBITO, CREDITO, COD_SETOR, "
                              "PGTO_CODIGO, RECTO_CODIGO, NR_SEQ_CHEQUE, NF, USUARIO_CODIGO, ECF_CODIGO) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {NextKey(db, "GEN_CAIXA_ID"), Optional(r.Cliente), Optional(r.Funcionario), Optional(r.Comissoes),
                Optional(ch.Departamento), when, r.Forma, r.Descricao.left(100), Money(r.Debito), Money(r.Credito),
                r.Setor, Optional(r.Pgto), Optional(r.Recto), nrSeq, QString::number(ch.NrCheque), c.Usuario,
                Optional(c.Ecf)});
}
void InsertBank(TDatabase& db, const TCheque& ch, int nrSeq, const QVariant& when, const TCashRow& r,
                const TContext& c)
{
    db.ExecSQL(QStringLiteral("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, COD_CLIENTE, COD_FUNCIONARIO, "
                              "CAIXABANCO_COMISSOES_CODIGO, COD_DEPARTAMENTO, DT_CAIXA_BANCO, FORMA_DEPOSITO, COD_SETOR, "
                              "NR_SEQ_CHEQUE, COD_CONTAS_EMPRESA, CREDITO, DEBITO, DESCRICAO, NF, USUARIO_CODIGO, "
                              "ECF_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {NextKey(db, "GEN_CAIXA_BANCO_ID"), Optional(r.Cliente), Optional(r.Funcionario),
                Optional(r.Comissoes), Optional(ch.Departamento), when, r.Forma, r.Setor, nrSeq, Optional(ch.Conta),
                Money(r.Credito), Money(r.Debito), r.Descricao.left(100), QString::number(ch.NrCheque), c.Usuario,
                Optional(c.Ecf)});
}

int Count(TDatabase& db, const QString& sql, const QVariant& id) { return db.QueryValue(sql, {id}).toInt(); }

} // namespace

QString Number(int nrCheque) { return QStringLiteral("%1").arg(nrCheque, 2, 10, QLatin1Char('0')); }

TResult Return(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c)
{
    using namespace ChequesRules;
    TResult res;
    const rtl::TDateTime dated = rtl::DateOf(data) + rtl::TimeOf(c.Now);
    const QVariant when = When(dated);
    TTransactionGuard guard(&db, QStringLiteral("retorno de cheque"));
    TCheque ch;
    if (res.Refusal = Current(db, l, ch); !res.Ok()) return res;
    const QString n = Number(ch.NrCheque);
    const bool compensado = IsCompensadoFamily(ch.Status), custodiado = IsCustodiadoFamily(ch.Status);
    // A clearing without movement posted no money, so there is nothing to reverse.
    const bool semMov = ch.Status == Status::CompensadoSemMov;

    QList<TCashRow> cash, bank;
    if (compensado && !semMov) {
        TCashRow r;
        r.Descricao = QStringLiteral("EXTORNO CHQ. COMPENSADO Nº") + n + QStringLiteral(" DO BANCO ") + ch.Banco;
        r.Forma = QStringLiteral("DINHEIRO");
        r.Debito = ch.Valor;
        r.Setor = CaixaRules::Grupo::DesfazCompensacao;
        r.Pgto = Reference(ch.Pgto);
        r.Recto = Reference(ch.Recto);
        cash << r;
    }
    if (custodiado) {
        TCashRow r;
        r.Descricao = QStringLiteral("EXTORNO CHQ.CUSTODIADO Nº") + n + QStringLiteral(" DO BANCO ") + ch.Banco;
        r.Forma = QStringLiteral("DINHEIRO");
        r.Debito = ch.Recebido;
        r.Setor = CaixaRules::Grupo::ChequeCustodiaVoltou;
        r.Pgto = Reference(ch.Pgto);
        r.Recto = Reference(ch.Recto);
        cash << r;
        TCashRow b;
        b.Cliente = ch.Cliente;
        b.Funcionario = ch.Funcionario;
        b.Comissoes = ch.Comissoes;
        b.Forma = QStringLiteral("TAXA");
        b.Setor = CaixaRules::Grupo::ChequeCustodiaVoltou;
        b.Credito = ch.Juros;
        b.Descricao = QStringLiteral("RETORNO CHQ. CUSTODIADO Nº") + n + QStringLiteral(" DEPOSITADO");
        bank << b;
    } else {
        if (!ch.Empresa) {
            TCashRow r;
            r.Cliente = ch.Cliente;
            r.Funcionario = ch.Funcionario;
            r.Comissoes = ch.Comissoes;
            r.Forma = QStringLiteral("CHEQUE");
            r.Setor = CaixaRules::Grupo::ChequeVoltou;
            r.Descricao = QStringLiteral("CHQ. TERCEIRO Nº") + n + QStringLiteral(" RETORNADO P/EMPRESA");
            r.Credito = ch.Valor;
            cash << r;
        }
        if (ch.Conta && ch.Status != Status::CompensadoDinheiro && ch.Status != Status::CustodiadoBanco) {
            TCashRow b;
            b.Cliente = ch.Cliente;
            b.Funcionario = ch.Funcionario;
            b.Comissoes = ch.Comissoes;
            b.Forma = QStringLiteral("CHEQUE");
            b.Setor = CaixaRules::Grupo::ChequeDepositado;
            if (ch.Empresa) {
                b.Credito = ch.Valor;
                b.Descricao = QStringLiteral("RETORNO CHQ. EMPRESA Nº") + n + QStringLiteral(" SACADO");
            } else {
                b.Debito = ch.Valor;
                b.Descricao = QStringLiteral("RETORNO CHQ. Nº") + n + QStringLiteral(" DEPOSITADO");
            }
            bank << b;
        }
    }
    if (!cash.isEmpty())
        if (res.Refusal = BloqueioRules::Refusal(db, TOperacao::MovimentoCaixa, dated); !res.Ok()) return res;
    if (!bank.isEmpty() && ch.Conta)
        if (res.Refusal = BloqueioRules::AccountRefusal(db, *ch.Conta, dated); !res.Ok()) return res;

    for (const TCashRow& r : cash) InsertCash(db, ch, l.NrSeq, when, r, c);
    for (const TCashRow& b : bank) InsertBank(db, ch, l.NrSeq, when, b, c);
    res.Caixa = int(cash.size());
    res.Banco = int(bank.size());
    // Kept as the payables read it: the own cheque's instalments paid on the cheque's emission day.
    if (ch.Empresa && ch.ContasPagar.value_or(0) > 0)
        db.ExecSQL(QStringLiteral("UPDATE PARCELAS_PAGAR SET DT_PAGAMENTO = (SELECT DT_EMISSAO FROM CHEQUES WHERE "
                                  "NR_SEQ = ?) WHERE CD_CONTASPAGAR = ?"),
                   {l.NrSeq, *ch.ContasPagar});
    if (!ch.Empresa)
        db.ExecSQL(QStringLiteral("UPDATE CHEQUES SET DS_REPASSADO = NULL, COD_CLIENTE_REPASSADO = NULL WHERE NR_SEQ = ?"),
                   {l.NrSeq});
    db.ExecSQL(QStringLiteral("UPDATE CHEQUES SET STATUS = NULL, SN_COMPENSADO = 'N', CHEQUE_TROCO = 'N', "
                              "COD_ROMANEIO = NULL, COD_CONTAS_EMPRESA = NULL, CHEQ_VL_JUROS = NULL, "
                              "CHEQ_VL_RECEBIDO = NULL, CHEQ_TX_JUROS_TROCA = NULL WHERE NR_SEQ = ?"),
               {l.NrSeq});
    guard.Commit();
    return res;
}

TResult ClearWithoutMovement(TDatabase& db, const TListed& l, const TContext& c)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("cheque compensado sem movimento"));
    TCheque ch;
    if (res.Refusal = Current(db, l, ch); !res.Ok()) return res;
    db.ExecSQL(QStringLiteral("UPDATE CHEQUES SET SN_COMPENSADO = 'S', DT_MOVIMENTO = ?, STATUS = ? WHERE NR_SEQ = ?"),
               {When(c.Now), ChequesRules::Status::CompensadoSemMov, l.NrSeq});
    guard.Commit();
    return res;
}

TResult SetMark(TDatabase& db, int nrSeq, int mark)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("marcação de cheque"));
    db.ExecSQL(QStringLiteral("UPDATE CHEQUES SET CHEQUE_MARCACAO = ? WHERE NR_SEQ = ?"),
               {mark >= 1 && mark <= 3 ? QVariant(mark) : QVariant(), nrSeq});
    guard.Commit();
    return res;
}

TResult Exclude(TDatabase& db, const TListed& l, const TContext& c)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("exclusão de cheque"));
    TCheque ch;
    if (res.Refusal = Current(db, l, ch); !res.Ok()) return res;
    if (ch.Recto.value_or(0) > 0 &&
        Count(db, QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL"),
              *ch.Recto) > 0) {
        res.Refusal = CaixaAcoesRules::kUndoReceivable;
        return res;
    }
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT DT_CAIXA FROM CAIXA WHERE NR_SEQ_CHEQUE = :pSeq AND USUARIO_EXCLUIU IS NULL"));
        q.ParamByName(QStringLiteral("pSeq")).SetValue(l.NrSeq);
        for (q.Open(); !q.Eof(); q.Next())
            if (res.Refusal = BloqueioRules::Refusal(db, TOperacao::ExclusaoCaixa, q.Fields(0)->AsDateTime());
                !res.Ok())
                return res;
    }
    {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT DT_CAIXA_BANCO, COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE NR_SEQ_CHEQUE = "
                                     ":pSeq AND USUARIO_EXCLUIU IS NULL"));
        q.ParamByName(QStringLiteral("pSeq")).SetValue(l.NrSeq);
        for (q.Open(); !q.Eof(); q.Next()) {
            if (q.Fields(1)->IsNull()) continue;
            if (res.Refusal = BloqueioRules::AccountRefusal(db, q.Fields(1)->AsInteger(), q.Fields(0)->AsDateTime());
                !res.Ok())
                return res;
        }
    }
    const QVariantList mark{c.Usuario, c.Autorizou > 0 ? c.Autorizou : c.Usuario, When(c.Now), l.NrSeq};
    res.Caixa = db.ExecSQL(QStringLiteral("UPDATE CAIXA SET USUARIO_EXCLUIU = ?, USUARIO_AUTORIZOU = ?, DTEXCLUSAO = ? "
                                          "WHERE NR_SEQ_CHEQUE = ? AND USUARIO_EXCLUIU IS NULL"),
                           mark);
    res.Banco = db.ExecSQL(QStringLiteral("UPDATE CAIXA_BANCO SET USUARIO_EXCLUIU = ?, USUARIO_AUTORIZOU = ?, "
                                          "DTEXCLUSAO = ? WHERE NR_SEQ_CHEQUE = ? AND USUARIO_EXCLUIU IS NULL"),
                           mark);
    db.ExecSQL(QStringLiteral("DELETE FROM CHEQUES WHERE NR_SEQ = ?"), {l.NrSeq});
    guard.Commit();
    return res;
}

QString StatusDialog(cadChequesRules::TEntry e)
{
    using namespace cadChequesRules;
    switch (e) {
    case eSacar:
        return QStringLiteral("TcadSaqueChequeF");
    case eVoltou1:
    case eVoltou2:
        return QStringLiteral("TcadVoltouF");
    case eEmDinheiro:
        return QStringLiteral("TcadRecebidoDinheiroF");
    case eRepassado:
        return QStringLiteral("TcadRepassadoF");
    default:
        return QString();
    }
}

TEntryForm NewOwnCheque(int nrSeq, rtl::TDateTime today)
{
    TEntryForm f;
    f.NovoEmpresa = true;
    f.NrSeq = nrSeq;
    f.Hoje = std::floor(today);
    f.Optional << QStringLiteral("COD_CLIENTE");
    f.DestinatarioEnabled = false;
    f.DestinatarioCaption = QStringLiteral("Cliente");
    return f;
}

TEntryForm ChangeCheque(int nrSeq, int nrCheque, bool funcionario1, bool funcionario2)
{
    TEntryForm f;
    f.NrSeq = nrSeq;
    f.NrCheque = nrCheque;
    f.Comissao1Enabled = funcionario1;
    f.Comissao2Enabled = funcionario2;
    return f;
}

THandOver HandOver(cadChequesRules::TEntry e, int nrCheque, std::optional<int> codBanco, int nrSeq, bool empresa,
                   std::optional<int> repassadoA, rtl::TDateTime now)
{
    using namespace cadChequesRules;
    THandOver h;
    h.Dialog = StatusDialog(e);
    h.NrCheque = nrCheque;
    h.CodBanco = codBanco;
    h.NrSeq = nrSeq;
    h.Empresa = empresa;
    const QString dt = QStringLiteral("DT_MOVIMENTO"), cliente = QStringLiteral("COD_CLIENTE");
    switch (e) {
    case eSacar:
        h.Required << dt;
        h.DtMovimento = now;
        h.Compensado = true;
        h.SacarEmDinheiro = !repassadoA;
        if (empresa) {
            h.CustodiarEnabled = false;
            h.Optional << cliente;
        }
        break;
    case eVoltou1:
    case eVoltou2:
        h.Required << dt;
        h.DtMovimento = now;
        h.Status = e == eVoltou1 ? ChequesRules::Status::Voltou1 : ChequesRules::Status::Voltou2;
        h.Voltou = e == eVoltou1 ? 1 : 2;
        if (empresa) h.Optional << cliente;
        break;
    case eEmDinheiro:
        h.Required << dt;
        h.DtMovimento = now;
        h.Compensado = true;
        h.Status = empresa ? ChequesRules::Status::PagoDinheiro : ChequesRules::Status::RecebidoDinheiro;
        h.Caption = empresa ? QStringLiteral("Pago em Dinheiro") : QStringLiteral("Recebido em Dinheiro");
        h.DateLabel = empresa ? QStringLiteral("Data Pgto*") : QStringLiteral("Data Recebida*");
        (empresa ? h.Optional : h.Required) << cliente;
        break;
    case eRepassado:
        h.Required << dt << QStringLiteral("DS_REPASSADO");
        h.ClearDtMovimento = true; // the user types the day it was passed on
        h.Status = ChequesRules::Status::Repassado;
        break;
    default:
        h.Dialog.clear();
        break;
    }
    return h;
}

Currency ReturnedInterest(Currency valor, double taxaMensal, int dias)
{
    if (dias <= 0 || taxaMensal <= 0) return Currency();
    const double v = valor.ToDouble();
    const double factor = std::exp(dias * std::log(1.0 - taxaMensal / 100.0) / 30.0);
    return Currency(rtl::RoundDecimals(v - v * factor, 4));
}

} // namespace ChequeAcoesRules
