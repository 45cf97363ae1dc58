#include "finance/payables/cadBaixaPagarGrava.h"

#include "finance/payables/PagarDesfazerRules.h"
#include "finance/payables/PagarRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

#include <QVariant>

#include <cmath>
#include <optional>

using rtl::Currency;
using rtl::TDateTime;
namespace R = cadBaixaPagarRules;

namespace cadBaixaPagarGrava {

namespace {

QVariant M(Currency c) { return MoneyRows::Money(c); }
QVariant Positive(std::optional<int> v) { return v && *v > 0 ? QVariant(*v) : QVariant(); }
std::optional<int> PositiveOpt(std::optional<int> v) { return v && *v > 0 ? v : std::nullopt; }

// The columns of an instalment the postings and the remainder copy.
struct TLida {
    int Chave = 0;
    QString Recebida, Descricao, Nf;
    std::optional<int> PgtoCodigo, PgtoOrigem, Cliente, Funcionario, Departamento, Setor, Parcela, TotParcelas, PagarId,
        Comissoes, PlanoContas, NotaFiscal, Fornecedor, NotaFiscalCompra, Empresa, Excluiu;
    TDateTime Vencimento = 0, DataConta = 0;
};

std::optional<int> IntOf(TField* f) { return f->IsNull() ? std::nullopt : std::optional<int>(f->AsInteger()); }

TLida ReadLocked(TDatabase& db, int chave)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT BO_RECEBIDA, DESCRICAO, NF, PGTO_CODIGO, PGTO_ORIGEM, COD_CLIENTE, "
                                 "COD_FUNCIONARIO, COD_DEPARTAMENTO, COD_SETOR, NR_PARCELA, "
                                 "TOT_PARCELAS, PAGAR_ID, PARCPAGAR_COMISSOES_CODIGO, PLANOCONTAS_CODIGO, NOTA_FISCAL, "
                                 "COD_FORNECEDOR, NOTAFISCAL, "
                                 "CD_EMPRESA, USUARIO_EXCLUIU, DT_VENCIMENTO, DT_CONTAPAGAR FROM PARCELAS_PAGAR WHERE "
                                 "CD_CONTASPAGAR = :pChave WITH LOCK"));
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(chave);
    q.Open();
    if (q.IsEmpty()) throw rtl::Exception(R::kContaAlterada);
    auto f = [&](const char* n) { return q.FieldByName(QLatin1String(n)); };
    TLida r;
    r.Chave = chave;
    r.Recebida = f("BO_RECEBIDA")->AsString().trimmed();
    r.Descricao = f("DESCRICAO")->AsString();
    r.Nf = f("NF")->AsString();
    r.PgtoCodigo = IntOf(f("PGTO_CODIGO"));
    r.PgtoOrigem = IntOf(f("PGTO_ORIGEM"));
    r.Cliente = IntOf(f("COD_CLIENTE"));
    r.Funcionario = IntOf(f("COD_FUNCIONARIO"));
    r.Departamento = IntOf(f("COD_DEPARTAMENTO"));
    r.Setor = IntOf(f("COD_SETOR"));
    r.Parcela = IntOf(f("NR_PARCELA"));
    r.TotParcelas = IntOf(f("TOT_PARCELAS"));
    r.PagarId = IntOf(f("PAGAR_ID"));
    r.Comissoes = IntOf(f("PARCPAGAR_COMISSOES_CODIGO"));
    r.PlanoContas = IntOf(f("PLANOCONTAS_CODIGO"));
    r.NotaFiscal = IntOf(f("NOTA_FISCAL"));
    r.Fornecedor = IntOf(f("COD_FORNECEDOR"));
    r.NotaFiscalCompra = IntOf(f("NOTAFISCAL"));
    r.Empresa = IntOf(f("CD_EMPRESA"));
    r.Excluiu = IntOf(f("USUARIO_EXCLUIU"));
    r.Vencimento = f("DT_VENCIMENTO")->IsNull() ? 0 : f("DT_VENCIMENTO")->AsDateTime();
    r.DataConta = f("DT_CONTAPAGAR")->IsNull() ? 0 : f("DT_CONTAPAGAR")->AsDateTime();
    return r;
}

class TPosting {
public:
    TPosting(TDatabase& db, const TBaixa& b, const TAmbiente& a) : db_(db), b_(b), a_(a) {}
    TResultado Run();

private:
    void CheckCheques();
    void WriteCheques();
    void PostInstalment(const TLida& l, const R::TValores& v, bool last);
    void WriteRow(const TLida& l, const R::TLancamento& p);
    void Remainder(const TLida& l);

    TDatabase& db_;
    const TBaixa& b_;
    const TAmbiente& a_;
    QList<TLida> lidas_;
    TResultado out_;
};

void TPosting::CheckCheques()
{
    for (const ChequesRules::TCheque& c : b_.ChequesPagos) {
        if (!c.EmMaos || c.NrSeq <= 0) continue;
        MoneyRows::LockRow(db_, MoneyRows::TTable::Cheques, c.NrSeq);
        // Free: not passed on, or passed on by the payment being altered.
        const QVariant pgto = db_.QueryValue(
            QStringLiteral("SELECT COALESCE(PGTO_CODIGO, 0) FROM CHEQUES WHERE NR_SEQ = ? AND SN_COMPENSADO = 'N'"),
            {c.NrSeq});
        const int codigo = pgto.isNull() ? -1 : pgto.toInt();
        const bool livre =
            codigo == 0 || (b_.Alteracao && b_.PgtoCodigoAnterior > 0 && codigo == b_.PgtoCodigoAnterior);
        if (!livre) throw rtl::Exception(R::kChequeAlterado);
    }
}

void TPosting::WriteCheques()
{
    const TLida& w = lidas_.first();
    auto put = [&](const ChequesRules::TCheque& c, bool troco) {
        if (c.EmMaos && c.NrSeq > 0) {
            MoneyRows::TChequeRow r;
            // A change cheque of a re-settlement stays received; a payment cheque is passed on.
            if (!troco) {
                r.Status = QStringLiteral("REPASSADO");
                r.More.Set("DT_MOVIMENTO", MoneyRows::When(b_.DtPagamento))
                    .Set("DS_REPASSADO", c.DsRepassado)
                    .Set("COD_CLIENTE_REPASSADO",
                         c.CodClienteRepassado ? QVariant(*c.CodClienteRepassado) : QVariant());
            }
            r.More.Set("CD_CONTASPAGAR", w.Chave)
                .Set("PGTO_CODIGO", out_.PgtoCodigo)
                .Set("PGTO_ORIGEM", out_.PgtoOrigem);
            MoneyRows::ChangeCheque(db_, c.NrSeq, r);
            return;
        }
        MoneyRows::TChequeRow r;
        r.Key = ChequesRules::NextNrSeq(db_);
        r.NrCheque = c.NrCheque;
        r.CodBanco = c.CodBanco;
        r.Valor = c.Valor;
        r.Cliente = c.CodCliente ? c.CodCliente : (troco ? w.Cliente : std::nullopt);
        r.Conta = c.CodContasEmpresa;
        r.Departamento = c.CodDepartamento;
        r.Setor = c.CodSetor;
        r.Status = troco ? QString() : QStringLiteral("REPASSADO");
        r.More.Set("DT_EMISSAO", MoneyRows::When(c.Emissao ? c.Emissao : b_.DtPagamento))
            .Set("DT_PREDATADO", c.Predatado ? MoneyRows::When(std::floor(c.Predatado)) : QVariant())
            .Set("DT_MOVIMENTO", MoneyRows::When(std::floor(b_.DtPagamento)))
            .Set("CIDADE", c.Cidade)
            .Set("TITULAR", c.Titular)
            .Set("CHEQ_AGENCIA", c.Agencia)
            .Set("CHEQ_DIGITO_A", c.DigitoA)
            .Set("CHEQ_CONTA", c.Conta)
            .Set("CHEQ_DIGITO_C", c.DigitoC)
            .Set("SN_EMPRESA", c.SnEmpresa)
            .Set("SN_COMPENSADO", QStringLiteral("N"))
            .Set("CHEQUE_TROCO", troco ? QStringLiteral("S") : QStringLiteral("N"))
            .Set("VOLTOU", 0)
            .Set("CD_CONTASPAGAR", w.Chave)
            .Set("PGTO_CODIGO", out_.PgtoCodigo)
            .Set("PGTO_ORIGEM", out_.PgtoOrigem);
        if (!c.CpfCnpj.isEmpty()) r.More.Set("CHEQ_CPF_CNPJ", c.CpfCnpj);
        // The commission payment the instalment belongs to: the commissions find its cheques by it.
        if (w.Comissoes && *w.Comissoes > 0) r.More.Set("CHEQUES_COMISSOES_CODIGO", *w.Comissoes);
        if (!troco) {
            r.More.Set("DS_REPASSADO", c.DsRepassado);
            if (w.Cliente) r.More.Set("COD_CLIENTE_REPASSADO", *w.Cliente);
            else if (w.Funcionario) r.More.Set("COD_FUNCIONARIO_REPASSADO", *w.Funcionario);
        }
        MoneyRows::AddCheque(db_, r);
    };
    for (const ChequesRules::TCheque& c : b_.ChequesPagos) put(c, false);
    for (const ChequesRules::TCheque& c : b_.ChequesTroco) put(c, true);
}

void TPosting::WriteRow(const TLida& l, const R::TLancamento& p)
{
    if (p.Tabela == R::TTabela::CaixaBanco) {
        MoneyRows::TBankMovement m;
        m.Conta = b_.Conta > 0 ? std::optional<int>(b_.Conta) : std::nullopt;
        m.Data = b_.DtPagamento;
        m.Descricao = p.Descricao;
        m.Forma = p.Forma;
        m.Nf = l.Nf;
        m.Debito = p.Debito;
        m.Credito = p.Credito;
        m.Setor = l.Setor;
        m.Departamento = l.Departamento;
        m.Usuario = b_.Usuario;
        m.Ecf = b_.Ecf > 0 ? std::optional<int>(b_.Ecf) : std::nullopt;
        m.NotaFiscal = l.NotaFiscal;
        m.Cliente = l.Cliente;
        m.Funcionario = l.Funcionario;
        m.More.Set("PGTO_CODIGO", out_.PgtoCodigo);
        if (l.Comissoes) m.More.Set("CAIXABANCO_COMISSOES_CODIGO", *l.Comissoes);
        MoneyRows::AddBank(db_, m);
        return;
    }
    MoneyRows::TCashMovement m;
    m.Data = b_.DtPagamento;
    m.Descricao = p.Descricao;
    m.Forma = p.Forma;
    m.Nf = l.Nf;
    m.Debito = p.Debito;
    m.Credito = p.Credito;
    m.Setor = l.Setor;
    m.Departamento = l.Departamento;
    m.Usuario = b_.Usuario;
    // Every payment is in the general register when the installation has one.
    const int ecf = a_.CaixaGeral > 0 ? a_.CaixaGeral : b_.Ecf;
    m.Ecf = ecf > 0 ? std::optional<int>(ecf) : std::nullopt;
    m.Cliente = l.Cliente;
    m.Funcionario = l.Funcionario;
    if (l.Comissoes) m.More.Set("CAIXA_COMISSOES_CODIGO", *l.Comissoes);
    if (l.PlanoContas && *l.PlanoContas > 0) m.More.Set("PLANOCONTAS_CODIGO", *l.PlanoContas);
    if (p.LinhaCredito) {
        m.More.Set("PARCELA", Positive(l.Parcela));
        m.NotaFiscal = l.NotaFiscal;
    } else {
        m.More.Set("PGTO_CODIGO", out_.PgtoCodigo);
    }
    MoneyRows::AddCash(db_, m);
}

void TPosting::PostInstalment(const TLida& l, const R::TValores& v, bool last)
{
    MoneyRows::TColumns set;
    set.Set("BO_RECEBIDA", QStringLiteral("S"))
        .Set("PGTO_CODIGO", out_.PgtoCodigo)
        .Set("PGTO_ORIGEM", out_.PgtoOrigem)
        .Set("DT_PAGAMENTO", MoneyRows::When(b_.DtPagamento))
        .Set("DIAS_ATRASO", b_.DiasAtraso)
        .Set("USUARIO_CODIGO", b_.Usuario > 0 ? b_.Usuario : a_.UsuarioLogado)
        .Set("USUARIO_DESFEZ", QVariant())
        .Set("CREDITO_ESTORNADO", QVariant())
        .Set("ECF_CODIGO", b_.Ecf > 0 ? QVariant(b_.Ecf) : QVariant())
        .Set("BANDEIRA", b_.Tipo.isEmpty() ? QVariant() : QVariant(b_.Tipo))
        .Set("PARCELAS_CARTAO", b_.ParcelasCartao)
        .Set("VL_RECEBER", M(b_.Valores.Receber))
        .Set("VL_REC_DINHEIRO", M(v.Dinheiro))
        .Set("VL_REC_BANCO", M(v.Banco))
        .Set("VL_REC_CHEQUE", M(v.Cheque))
        .Set("VL_REC_CREDCLI", M(v.CredCli))
        .Set("VL_TROCO_DINHEIRO", M(v.TrocoDinheiro))
        .Set("VL_TROCO_CREDCLI", M(v.TrocoCredito))
        .Set("VL_TROCO_CHEQUE", M(v.TrocoCheque))
        .Set("VL_TROCO_BANCO", M(Currency()))
        .Set("VLR_JUROS", M(v.Juros))
        .Set("VLR_DESCONTO", M(v.Desconto));
    if (b_.Conta > 0) set.Set("COD_CONTAS_EMPRESA", b_.Conta);
    if (b_.Console && b_.VencimentoConsole > 0 && l.Chave == b_.Parcelas.first().Chave)
        set.Set("DT_VENCIMENTO", MoneyRows::When(b_.VencimentoConsole));
    MoneyRows::ChangePayables(db_, MoneyRows::TPayables::Instalment, l.Chave, set);

    R::TInstalmentPost p;
    p.Valores = v;
    p.Tipo = b_.Tipo;
    p.Descricao = l.Descricao;
    p.NrParcela = l.Parcela.value_or(0);
    p.Caixa = b_.Caixa;
    const R::TPostagem plano = R::PlanInstalment(p);
    if (plano.CreditoDelta != Currency() && l.Cliente) {
        if (plano.CreditoDelta < Currency())
            MoneyRows::UseCredit(db_, *l.Cliente, -plano.CreditoDelta, MoneyRows::TCreditBalance::Pagar);
        else MoneyRows::GiveCredit(db_, *l.Cliente, plano.CreditoDelta, MoneyRows::TCreditBalance::Pagar);
    }
    for (const R::TLancamento& row : plano.Linhas) WriteRow(l, row);
    (void)last;
}

void TPosting::Remainder(const TLida& l)
{
    MoneyRows::TPayable r;
    r.Moeda = 1;
    r.Restante = 1;
    r.PagarId = PositiveOpt(l.PagarId);
    r.PgtoOrigem = out_.PgtoOrigem;
    r.Funcionario = PositiveOpt(l.Funcionario);
    r.Cliente = PositiveOpt(l.Cliente);
    r.UsuarioLancou = a_.NomeUsuario;
    if (l.DataConta > 0) r.DataConta = l.DataConta;
    r.Departamento = l.Departamento;
    r.More.Set("NF", l.Nf);
    r.Setor = l.Setor;
    r.Parcela = l.Parcela;
    r.TotParcelas = l.TotParcelas;
    r.Recebida = QStringLiteral("N");
    if (l.Vencimento > 0) r.Vencimento = l.Vencimento;
    r.Valor = b_.Restante;
    r.More.Set("VL_RECEBER", M(b_.Restante)).Set("VLR_DESCONTO", M(Currency())).Set("VLR_JUROS", M(Currency()));
    r.Descricao = R::RemainderDescription(l.Descricao, l.Nf);
    if (b_.Conta > 0) r.More.Set("COD_CONTAS_EMPRESA", b_.Conta);
    if (l.Comissoes && *l.Comissoes > 0) r.More.Set("PARCPAGAR_COMISSOES_CODIGO", *l.Comissoes);
    // Kept with the remainder so that it stays in the same document and classification.
    r.NotaFiscal = l.NotaFiscal;
    r.Empresa = l.Empresa;
    r.PlanoContas = l.PlanoContas;
    r.Ecf = b_.Ecf > 0 ? std::optional<int>(b_.Ecf) : std::nullopt;
    if (l.Fornecedor) r.More.Set("COD_FORNECEDOR", *l.Fornecedor);
    if (l.NotaFiscalCompra) r.More.Set("NOTAFISCAL", *l.NotaFiscalCompra);
    out_.Restante = MoneyRows::AddPayable(db_, r);
}

TResultado TPosting::Run()
{
    if (b_.Parcelas.isEmpty()) throw rtl::Exception(R::kContaAlterada);
    data::RunWithLockRetry(db_, QStringLiteral("baixa de contas a pagar"), R::kContaAlterada, [&] {
        lidas_.clear();
        out_ = {};
        for (const TParcela& p : b_.Parcelas) {
            const TLida l = ReadLocked(db_, p.Chave);
            const bool aberta = l.Recebida != QLatin1String("S") && !l.Excluiu;
            const bool daAlteracao = b_.Alteracao && b_.PgtoCodigoAnterior > 0 && l.PgtoCodigo == b_.PgtoCodigoAnterior;
            if (!(b_.Alteracao ? daAlteracao : aberta)) throw rtl::Exception(R::kContaAlterada);
            lidas_.append(l);
        }
        CheckCheques();
        out_.PgtoCodigo = PagarRules::NextCode(db_, QStringLiteral("GEN_PAGAR_PGTO_ID"));
        // A remainder keeps the origin of the payment it came from: the undo finds the chain by it.
        const std::optional<int> origem = PositiveOpt(lidas_.last().PgtoOrigem);
        out_.PgtoOrigem = origem ? *origem : PagarRules::NextCode(db_, QStringLiteral("GEN_PAGAR_ORIGEM_ID"));
        if (b_.Alteracao && b_.PgtoCodigoAnterior > 0) {
            // The old payment's credit comes back first, or the new one would spend it again.
            QList<int> antigas;
            for (const QVariantList& k : data::CachedRows(
                     db_, QStringLiteral("SELECT CD_CONTASPAGAR FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ?"),
                     {b_.PgtoCodigoAnterior}))
                antigas << k.value(0).toInt();
            PagarDesfazerRules::ReverseCredit(db_, antigas);
            MoneyRows::TExclusion e;
            e.Usuario = a_.UsuarioLogado;
            MoneyRows::ExcludePaymentMovements(db_, b_.PgtoCodigoAnterior, e);
            // Taken off the payment: an own cheque is void, a customers' cheque is in hand again.
            for (const ChequesRules::TCheque& c : b_.ChequesRetirados) {
                if (c.NrSeq <= 0) continue;
                MoneyRows::TakeChequeOffPayment(db_, c.NrSeq, c.SnEmpresa == QLatin1String("S"));
            }
            MoneyRows::MovePaymentCheques(db_, b_.PgtoCodigoAnterior, out_.PgtoCodigo);
        }
        const QString descricao = lidas_.first().Descricao;
        for (const R::TLancamento& row : R::PlanChangeCheques(
                 [&] {
                     QList<R::TChequePlano> l;
                     for (const ChequesRules::TCheque& c : b_.ChequesTroco)
                         l.append({QString::number(c.NrCheque), c.Valor, c.SnEmpresa == QLatin1String("S")});
                     return l;
                 }(),
                 b_.Valores.TrocoCheque, descricao))
            WriteRow(lidas_.first(), row);
        WriteCheques();
        if (b_.Console) {
            QList<Currency> pesos;
            for (const TParcela& p : b_.Parcelas) pesos.append(p.Convertido);
            const R::TValores& t = b_.Valores;
            const QList<R::TParte> partes = R::Split(
                pesos, b_.Base,
                {t.Dinheiro, t.Banco, t.Cheque, t.TrocoDinheiro, t.TrocoCredito, t.TrocoCheque, t.Juros, t.Desconto});
            for (int i = 0; i < lidas_.size(); ++i) {
                R::TValores v = t;
                const R::TParte& s = partes[i];
                v.Dinheiro = s.Dinheiro;
                v.Banco = s.Banco;
                v.Cheque = s.Cheque;
                v.TrocoDinheiro = s.TrocoDinheiro;
                v.TrocoCredito = s.TrocoCredito;
                v.TrocoCheque = s.TrocoCheque;
                v.Juros = s.Juros;
                v.Desconto = s.Desconto;
                // The creditor's credit is used once, on the first instalment.
                if (i > 0) v.CredCli = Currency();
                PostInstalment(lidas_[i], v, i == lidas_.size() - 1);
            }
        } else {
            PostInstalment(lidas_.first(), b_.Valores, true);
        }
        QList<R::TChequePlano> pagos;
        for (const ChequesRules::TCheque& c : b_.ChequesPagos)
            pagos.append({QString::number(c.NrCheque), c.Valor, c.SnEmpresa == QLatin1String("S")});
        for (const R::TLancamento& row : R::PlanPaymentCheques(pagos, b_.Valores.Cheque, lidas_.last().Descricao))
            WriteRow(lidas_.last(), row);
        if (b_.Restante > Currency()) Remainder(lidas_.last());
    });
    return out_;
}

} // namespace

TResultado Post(TDatabase& db, const TBaixa& b, const TAmbiente& a) { return TPosting(db, b, a).Run(); }

} // namespace cadBaixaPagarGrava
