#include "finance/cash/ChequeAcoesRules.h"

#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/ChequesRules.h"
#include "money/MoneyRows.h"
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
    MoneyRows::LockRow(db, MoneyRows::TTable::Cheques, nrSeq);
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
void InsertCash(TDatabase& db, const TCheque& ch, int nrSeq, rtl::TDateTime when, const TCashRow& r, const TContext& c)
{
    MoneyRows::TCashMovement m;
    m.Cliente = r.Cliente;
    m.Funcionario = r.Funcionario;
    if (r.Comissoes) m.More.Set("CAIXA_COMISSOES_CODIGO", *r.Comissoes);
    m.Departamento = ch.Departamento;
    m.Data = when;
    m.Forma = r.Forma;
    m.Descricao = r.Descricao.left(100);
    m.Debito = r.Debito;
    m.Credito = r.Credito;
    m.Setor = r.Setor;
    if (r.Pgto) m.More.Set("PGTO_CODIGO", *r.Pgto);
    m.RectoCodigo = r.Recto;
    m.NrSeqCheque = nrSeq;
    m.Nf = QString::number(ch.NrCheque);
    m.Usuario = c.Usuario;
    m.Ecf = c.Ecf;
    MoneyRows::AddCash(db, m);
}
void InsertBank(TDatabase& db, const TCheque& ch, int nrSeq, rtl::TDateTime when, const TCashRow& r, const TContext& c)
{
    MoneyRows::TBankMovement m;
    m.Cliente = r.Cliente;
    m.Funcionario = r.Funcionario;
    if (r.Comissoes) m.More.Set("CAIXABANCO_COMISSOES_CODIGO", *r.Comissoes);
    m.Departamento = ch.Departamento;
    m.Data = when;
    m.Forma = r.Forma;
    m.Setor = r.Setor;
    m.NrSeqCheque = nrSeq;
    m.Conta = ch.Conta;
    m.Credito = r.Credito;
    m.Debito = r.Debito;
    m.Descricao = r.Descricao.left(100);
    m.Nf = QString::number(ch.NrCheque);
    m.Usuario = c.Usuario;
    m.Ecf = c.Ecf;
    MoneyRows::AddBank(db, m);
}

int Count(TDatabase& db, const QString& sql, const QVariant& id) { return db.QueryValue(sql, {id}).toInt(); }

} // namespace

QString Number(int nrCheque) { return QStringLiteral("%1").arg(nrCheque, 2, 10, QLatin1Char('0')); }

TResult Return(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c)
{
    using namespace ChequesRules;
    TResult res;
    const rtl::TDateTime dated = rtl::DateOf(data) + rtl::TimeOf(c.Now);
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

    for (const TCashRow& r : cash) InsertCash(db, ch, l.NrSeq, dated, r, c);
    for (const TCashRow& b : bank) InsertBank(db, ch, l.NrSeq, dated, b, c);
    res.Caixa = int(cash.size());
    res.Banco = int(bank.size());
    // Kept as the payables read it: the own cheque's instalments paid on the cheque's emission day.
    if (ch.Empresa && ch.ContasPagar.value_or(0) > 0)
        MoneyRows::Change(
            db, {MoneyRows::TTable::ParcelasPagar, MoneyRows::TLink::Row, *ch.ContasPagar},
            MoneyRows::TColumns().Set(
                "DT_PAGAMENTO",
                db.QueryValue(QStringLiteral("SELECT DT_EMISSAO FROM CHEQUES WHERE NR_SEQ = ?"), {l.NrSeq})));
    MoneyRows::TChequeRow back;
    if (!ch.Empresa) back.More.Set("DS_REPASSADO", QVariant()).Set("COD_CLIENTE_REPASSADO", QVariant());
    back.More.Set("STATUS", QVariant())
        .Set("SN_COMPENSADO", QStringLiteral("N"))
        .Set("CHEQUE_TROCO", QStringLiteral("N"));
    back.More.Set("COD_ROMANEIO", QVariant()).Set("COD_CONTAS_EMPRESA", QVariant()).Set("CHEQ_VL_JUROS", QVariant());
    back.More.Set("CHEQ_VL_RECEBIDO", QVariant()).Set("CHEQ_TX_JUROS_TROCA", QVariant());
    MoneyRows::ChangeCheque(db, l.NrSeq, back);
    guard.Commit();
    return res;
}

TResult ClearWithoutMovement(TDatabase& db, const TListed& l, const TContext& c)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("cheque compensado sem movimento"));
    TCheque ch;
    if (res.Refusal = Current(db, l, ch); !res.Ok()) return res;
    MoneyRows::TChequeRow cleared;
    cleared.Status = ChequesRules::Status::CompensadoSemMov;
    cleared.More.Set("SN_COMPENSADO", QStringLiteral("S")).Set("DT_MOVIMENTO", When(c.Now));
    MoneyRows::ChangeCheque(db, l.NrSeq, cleared);
    guard.Commit();
    return res;
}

TResult SetMark(TDatabase& db, int nrSeq, int mark)
{
    TResult res;
    TTransactionGuard guard(&db, QStringLiteral("marcação de cheque"));
    MoneyRows::TChequeRow marked;
    marked.More.Set("CHEQUE_MARCACAO", mark >= 1 && mark <= 3 ? QVariant(mark) : QVariant());
    MoneyRows::ChangeCheque(db, nrSeq, marked);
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
    if (ch.Pgto.value_or(0) > 0 &&
        Count(db,
              QStringLiteral("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ? AND BO_RECEBIDA = 'S' AND "
                             "USUARIO_EXCLUIU IS NULL"),
              *ch.Pgto) > 0) {
        res.Refusal = kUndoPayable;
        return res;
    }
    {
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("SELECT DT_CAIXA FROM CAIXA WHERE NR_SEQ_CHEQUE = :pSeq AND USUARIO_EXCLUIU IS NULL"));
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
    const MoneyRows::TExclusion mark{c.Usuario, c.Autorizou > 0 ? c.Autorizou : c.Usuario, c.Now};
    res.Caixa = MoneyRows::Exclude(db, {MoneyRows::TTable::Caixa, MoneyRows::TLink::Cheque, l.NrSeq}, mark);
    res.Banco = MoneyRows::Exclude(db, {MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Cheque, l.NrSeq}, mark);
    MoneyRows::DeleteCheque(db, l.NrSeq);
    guard.Commit();
    return res;
}

QString StatusDialog(cadChequesRules::TEntry e)
{
    using namespace cadChequesRules;
    switch (e) {
    case eSacar: return QStringLiteral("TcadSaqueChequeF");
    case eVoltou1:
    case eVoltou2: return QStringLiteral("TcadVoltouF");
    case eEmDinheiro: return QStringLiteral("TcadRecebidoDinheiroF");
    case eRepassado: return QStringLiteral("TcadRepassadoF");
    default: return QString();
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
    default: h.Dialog.clear(); break;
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
