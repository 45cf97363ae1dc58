/*
 * Posts the settlement of receivable instalments: several chosen in a console, one existing row,
 * or a partial receipt whose row is created on the way. Post hands the request to a TPosting,
 * which reads the rows and plans amounts and movements in memory, and only then opens a
 * transaction, locks the rows and compares them with the first reading. Inside it the keys are
 * drawn, cheques and plan become one settlement object for MoneyRows, and sale discounts, payment
 * texts, card renewal and quote totals follow before the commit. The planned lists run in parallel
 * and movements point into them by index, so their order must hold. The arithmetic sits in free
 * functions that take plain values and touch no database.
 */
#include "finance/receivables/BaixaReceberGrava.h"

#include "finance/receivables/ReceberDesfazerRules.h"
#include "finance/receivables/ReceberRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"

#include <QMap>
#include <QThread>
#include <QVariant>

#include <array>
#include <cmath>
#include <memory>

using rtl::Currency;
using rtl::TDateTime;

namespace BaixaReceberGrava {

namespace {

// The fourteen columns a console settlement shares out; interest and discount are replaced, the
// others add to what the instalment already holds.
enum TColuna {
    // Interest and discount must stay ahead of cDinheiro: Plan adds the amounts already held by
    // looping from cDinheiro to the end, and that start is what keeps these two replaced instead
    // of summed.
    cJuros,
    cDesconto,
    cDinheiro,
    cTrocoDinheiro,
    cCheque,
    cTrocoCheque,
    cCredCli,
    cBanco,
    cAparelho,
    cPermuta,
    cCartaoCredito,
    cTrocoCredito,
    cBoleto,
    cDeposito,
    kColunas
};
// Indexed by TColuna, so names and enumerators must keep the same order; a swapped pair would load
// one column's money into another. The brace list for Holds in Settlement follows this order too.
const char* const kNomes[kColunas] = {"VL_JUROS",        "VL_DESCONTO",     "VL_REC_DINHEIRO",   "VL_TROCO_DINHEIRO",
                                      "VL_REC_CHEQUE",   "VL_TROCO_CHEQUE", "VL_REC_CREDCLI",    "VL_REC_BANCO",
                                      "VL_REC_APARELHO", "VL_REC_PERMUTA",  "VL_CARTAO_CREDITO", "VL_TROCO_CREDITO",
                                      "VL_REC_BOLETO",   "VL_REC_DEPOSITO"};
using TValores = std::array<Currency, kColunas>;

QVariant M(Currency c) { return c.ToDouble(); }
// A zero date stands for "not given" and is written as null, not as the calendar's day zero.
QVariant When(TDateTime d) { return d == 0 ? QVariant() : QVariant(rtl::DateTimeToQDateTime(d)); }
QVariant Opt(std::optional<int> v) { return v ? QVariant(*v) : QVariant(); }
// Null money counts as zero, so sums and comparisons need no special case for empty columns.
Currency MoneyOf(TField* f) { return f->IsNull() ? Currency() : Currency(f->AsFloat()); }
QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

// A settled row as read before the posting.
struct TLinha {
    // Stays 0 for a partial receipt until Run draws its key; the locking loop skips rows with 0
    // because there is nothing in the table to lock yet.
    int RecCodigo = 0;
    std::optional<int> NotaFiscal, Parcela, Subparcela, CodCliente, CodDepartamento, CodSetor, Triagem, Contrato,
        Carteirinha, Dependente;
    // Zero means no card; Renewal and the MemberCard link both test for a number above zero.
    qint64 NrCartao = 0;
    QString Nf, Descricao, BoRecebida, Bandeira;
    bool Excluida = false;
    Currency VlParcela;
    TValores Tem{}; // what it holds
    Currency Base() const
    {
        // The open value that weighs this row when a payment is shared out. An instalment of
        // 100.00 that already holds 30.00 in cash weighs 70.00. Interest, change, card, goods and
        // barter columns do not enter.
        return VlParcela + Tem[cDesconto] - Tem[cDinheiro] - Tem[cCheque] - Tem[cBanco] - Tem[cDeposito] -
               Tem[cBoleto] - Tem[cCredCli];
    }
    bool operator==(const TLinha& o) const
    {
        // Decides whether a row changed between the first reading and the locked one. Only the
        // received flag, the exclusion mark, the instalment value and the fourteen amounts are
        // compared, since the plan's figures rest on them; a new description or customer does not
        // stop the posting.
        return BoRecebida == o.BoRecebida && Excluida == o.Excluida && VlParcela == o.VlParcela && Tem == o.Tem;
    }
};

// ReadRow splits this text at comma plus space to find each column's position, so the separator
// must be exactly that, also where one literal ends and the next begins.
const QString kColunasLidas = QStringLiteral(
    "REC_CODIGO, NOTA_FISCAL, PARCELA, SUBPARCELA, COD_CLIENTE, COD_DEPARTAMENTO, COD_SETOR, TRIAGEM_CODIGO, "
    "CONTRATOCLUB_CODIGO, CARTEIRINHA_CODIGO, DEPENDENTESCLUB_CODIGO, NR_CARTAO, NF, DESCRICAO, BO_RECEBIDA, BANDEIRA, "
    "USUARIO_EXCLUIU, VL_PARCELA, VL_JUROS, VL_DESCONTO, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, VL_REC_CHEQUE, "
    "VL_TROCO_CHEQUE, VL_REC_CREDCLI, VL_REC_BANCO, VL_REC_APARELHO, VL_REC_PERMUTA, VL_CARTAO_CREDITO, "
    "VL_TROCO_CREDITO, VL_REC_BOLETO, VL_REC_DEPOSITO");

// Reads the row; `lock`: under a lock, inside the posting's transaction. A row another station
// holds raises the lock conflict (the posting waits for it); one it changed gives kJaBaixada.
TLinha ReadRow(TDatabase& db, int recCodigo, bool lock)
{
    // Split once and kept, as the column list never changes.
    static const QStringList kLidas = kColunasLidas.split(QStringLiteral(", "));
    QVariantList row;
    try {
        row = data::CachedRow(db,
                              QStringLiteral("SELECT ") + kColunasLidas +
                                  QStringLiteral(" FROM RECEBER WHERE REC_CODIGO = ?") +
                                  (lock ? QStringLiteral(" WITH LOCK") : QString()),
                              {recCodigo});
    } catch (const std::exception& e) {
        // Under the lock, an error that is not a lock conflict is reported as an instalment
        // already settled. A lock conflict passes unchanged, because Run recognises it and tries
        // again. Without the lock every error passes as it came.
        if (lock && !data::IsLockConflict(e)) throw rtl::Exception(kJaBaixada);
        throw;
    }
    // A row that no longer exists gets the same message as one already settled.
    if (row.isEmpty()) throw rtl::Exception(kJaBaixada);
    // Looks a value up by column name. A name missing from the list gives position -1, for which
    // value() returns an empty QVariant: the field would read as null or zero without any error,
    // so a new column must be added to kColunasLidas as well.
    auto f = [&](const char* n) { return row.value(int(kLidas.indexOf(QLatin1String(n)))); };
    auto intOpt = [&](const char* n) {
        const QVariant v = f(n);
        return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
    };
    auto money = [&](const char* n) {
        const QVariant v = f(n);
        return v.isNull() ? Currency() : Currency(v.toDouble());
    };
    TLinha r;
    r.RecCodigo = recCodigo;
    r.NotaFiscal = intOpt("NOTA_FISCAL");
    r.Parcela = intOpt("PARCELA");
    r.Subparcela = intOpt("SUBPARCELA");
    r.CodCliente = intOpt("COD_CLIENTE");
    r.CodDepartamento = intOpt("COD_DEPARTAMENTO");
    r.CodSetor = intOpt("COD_SETOR");
    r.Triagem = intOpt("TRIAGEM_CODIGO");
    r.Contrato = intOpt("CONTRATOCLUB_CODIGO");
    r.Carteirinha = intOpt("CARTEIRINHA_CODIGO");
    r.Dependente = intOpt("DEPENDENTESCLUB_CODIGO");
    r.NrCartao = f("NR_CARTAO").isNull() ? 0 : qint64(f("NR_CARTAO").toDouble());
    r.Nf = f("NF").toString();
    r.Descricao = f("DESCRICAO").toString();
    r.BoRecebida = f("BO_RECEBIDA").toString().trimmed();
    r.Bandeira = f("BANDEIRA").toString();
    // Any user recorded as having excluded the row marks it excluded; who it was does not matter
    // here.
    r.Excluida = !f("USUARIO_EXCLUIU").isNull();
    r.VlParcela = money("VL_PARCELA");
    // Fills the fourteen amounts in enum order, null columns as zero.
    for (int c = 0; c < kColunas; ++c) r.Tem[c] = money(kNomes[c]);
    return r;
}

// A movement with the columns it carries.
struct TPlanoMov {
    TMovimento Mov;
    int Linha = 0; // index of the settled row
};

// One posting, used once: Run appends to the lists and to out_, so a second call on the same
// object would add to the first one's plan. The request and the environment are held by reference
// and must outlive it.
class TPosting {
public:
    TPosting(TDatabase& db, const TBaixa& b, const TAmbiente& a) : db_(db), b_(b), a_(a) {}

    TResultado Run(const TDescrever& descrever);

private:
    TDatabase& db_;
    const TBaixa& b_;
    const TAmbiente& a_;
    TResultado out_;
    QList<TLinha> linhas_;     // the rows to settle, as read
    QList<TValores> novos_;    // per settled row: the amounts this settlement adds
    QList<TValores> gravados_; // per settled row: the columns as written
    QList<TPlanoMov> planos_;
    QList<MoneyRows::TSettlementCheque> cheques_;
    QString tipo_;
    // Both are zero until Run has the locks; PlanCheques and Settlement copy them into what is
    // written and so must come after that.
    int recto_ = 0, origem_ = 0;
    // What stays unpaid. In the console LeaveOpen works it out; otherwise it is taken from the
    // request before Plan runs.
    Currency restante_;

    bool Console() const { return b_.Origem == Origem::Console; }
    void Plan();
    void PlanMovements(int k, const TValores& v);
    void AddMovement(int k, bool banco, const QString& forma, const QString& descricao, Currency credito,
                     Currency debito, std::optional<int> nrSeq = {}, std::optional<int> conta = {});
    MoneyRows::TSettlementMovement Movement(const TPlanoMov& p) const;
    void PlanCheques();
    MoneyRows::TInstalmentSettlement Settlement() const;
    void SpreadDiscountOf(int notaFiscal, Currency desconto);
    QString RemainderText() const;
    void Renewal();
    void Replica(const QString& table, const QString& kind, int id, const QString& key, bool withDate = true);
};

void TPosting::Replica(const QString& table, const QString& kind, int id, const QString& key, bool withDate)
{
    // Does nothing when replication is off. Any table name other than CLIENTES is logged as
    // RECEBER, and any kind other than "I" as an update, so another table would need its own case
    // here.
    if (!a_.Replicacao) return;
    (void)key;
    MoneyRows::LogReplica(
        db_, table == QLatin1String("CLIENTES") ? MoneyRows::TReplicated::Clientes : MoneyRows::TReplicated::Receber,
        kind == QLatin1String("I") ? "I" : "U", id, withDate ? std::optional<rtl::TDateTime>(a_.Agora) : std::nullopt);
}

void TPosting::AddMovement(int k, bool banco, const QString& forma, const QString& descricao, Currency credito,
                           Currency debito, std::optional<int> nrSeq, std::optional<int> conta)
{
    TPlanoMov p;
    p.Mov.Banco = banco;
    p.Mov.Forma = forma;
    p.Mov.Descricao = descricao;
    p.Mov.Credito = credito;
    p.Mov.Debito = debito;
    // For a partial receipt this is still 0 at planning time; Run fills in the key once it is
    // drawn.
    p.Mov.RecCodigo = linhas_[k].RecCodigo;
    p.Mov.NrSeqCheque = nrSeq;
    p.Mov.Conta = conta;
    p.Linha = k;
    planos_.append(p);
}

// The movements of one settled row from what this settlement adds to it.
void TPosting::PlanMovements(int w, const TValores& v)
{
    // Cheque amounts produce no movement here: each cheque gets its own in PlanCheques, where its
    // number and sequence are known.
    const QString d = linhas_[w].Descricao;
    // The two credit movements carry no money, only a text with the amount. The first word of that
    // text matters, as Movement reads from it whether credit was used or given.
    if (v[cCredCli] > Currency())
        AddMovement(w, false, QStringLiteral("CRÉDITO"),
                    QStringLiteral("UTILIZADO ") + Money(v[cCredCli]) + QStringLiteral(" DO CRÉDITO ANTERIOR - ") + d,
                    {}, {});
    if (v[cTrocoCredito] > Currency())
        AddMovement(w, false, QStringLiteral("CRÉDITO"),
                    QStringLiteral("ADICIONADO ") + Money(v[cTrocoCredito]) + QStringLiteral(" AO CRÉDITO - ") + d, {},
                    {});
    // Cash is entered net of change. 100.00 received with 30.00 change gives one credit of 70.00;
    // no cash with 20.00 change, as when another form overpays, gives a debit of 20.00; equal
    // amounts give no movement at all.
    if (v[cDinheiro] > v[cTrocoDinheiro])
        AddMovement(w, false, QStringLiteral("DINHEIRO"), d, v[cDinheiro] - v[cTrocoDinheiro], {});
    else if (v[cDinheiro] < v[cTrocoDinheiro])
        AddMovement(w, false, QStringLiteral("DINHEIRO"), QStringLiteral("TROCO ") + d, {},
                    v[cTrocoDinheiro] - v[cDinheiro]);
    if (v[cAparelho] > Currency())
        AddMovement(w, false, QStringLiteral("BENS"), QStringLiteral("PGTO EM BENS"), v[cAparelho], {});
    if (v[cPermuta] > Currency())
        AddMovement(w, false, QStringLiteral("PERMUTA"), QStringLiteral("PGTO EM PERMUTA"), v[cPermuta], {});
    // Debit card, deposit and credit card share one bank movement. Outside the console at most one
    // of them is normally filled by the typed kind, whereas the kind's name labels the whole sum.
    const Currency banco = v[cBanco] + v[cDeposito] + v[cCartaoCredito];
    if (banco > Currency()) {
        static const QStringList kinds = {QStringLiteral("CARTÃO DÉBITO"), QStringLiteral("CARTÃO CRÉDITO"),
                                          QStringLiteral("DEPÓSITO"), QStringLiteral("BOLETO")};
        AddMovement(w, true, kinds.contains(tipo_) ? tipo_ : linhas_[w].Bandeira, d, banco, {}, {}, b_.Conta);
    }
    // Kept apart from the bank sum because a boleto may go to an account of its own; without one
    // it falls back to the general account.
    if (v[cBoleto] > Currency())
        AddMovement(w, true, QStringLiteral("BOLETO"), d, v[cBoleto], {}, {},
                    b_.ContaBoleto > 0 ? b_.ContaBoleto : b_.Conta);
}

void TPosting::Plan()
{
    // The card/deposit amount moves into the column of its kind; a debit card stays where it is.
    tipo_ = b_.Tipo;
    TValores t{};
    // The credit card and deposit columns are not filled from the request directly; they receive
    // money only through the kind handled below.
    t[cJuros] = b_.Juros;
    t[cDesconto] = b_.Desconto;
    t[cDinheiro] = b_.Dinheiro;
    t[cTrocoDinheiro] = b_.TrocoDinheiro;
    t[cCheque] = b_.Cheque;
    t[cTrocoCheque] = b_.TrocoCheque;
    t[cCredCli] = b_.CredCli;
    t[cBanco] = b_.Banco;
    t[cAparelho] = b_.Aparelho;
    t[cPermuta] = b_.Permuta;
    t[cTrocoCredito] = b_.TrocoCredito;
    t[cBoleto] = b_.Boleto;
    // Added rather than replaced: the cheque list and the "Boleto:" box keep their amounts.
    const QMap<QString, TColuna> kind = {{QStringLiteral("CARTÃO CRÉDITO"), cCartaoCredito},
                                         {QStringLiteral("DEPÓSITO"), cDeposito},
                                         {QStringLiteral("BOLETO"), cBoleto},
                                         {QStringLiteral("CHEQUE"), cCheque}};
    // With kind "BOLETO", 20.00 in the boleto box and 30.00 in the bank field, cBoleto becomes
    // 50.00 and cBanco zero. Clearing cBanco is what stops the 30.00 from being entered twice.
    if (kind.contains(tipo_) && t[cBanco] > Currency()) {
        t[kind.value(tipo_)] += t[cBanco];
        t[cBanco] = Currency();
    }

    if (!Console()) {
        // A single row takes the typed amounts whole. They are also what is written, without
        // adding what the row held before.
        novos_ = {t};
        gravados_ = {t};
        PlanMovements(0, t);
        out_.Baixadas = {linhas_[0].RecCodigo};
        return;
    }

    // Console: the instalments the payment does not reach stay open; the others share each amount
    // in proportion to their open value, the last one the rest.
    QList<TCotaEntrada> in;
    Currency base;
    for (int i = 0; i < linhas_.size(); ++i) {
        // Relies on Run having read the rows in the order of Selecionadas, one for one.
        const TSelecionada& s = b_.Selecionadas[i];
        in.append({linhas_[i].Base(), s.Juros, s.Desconto});
        base += linhas_[i].Base();
    }
    const TCotas cotas = LeaveOpen(in, base, b_.Juros, b_.Desconto, b_.Restante);
    restante_ = cotas.Restante;
    QList<Currency> pesos;
    // Only the rows that get settled carry weight, in their original order, so the last of them is
    // the one that takes the rest.
    for (int i : cotas.Baixadas) pesos.append(in[i].Base);
    QList<TValores> shares(cotas.Baixadas.size());
    for (int c = 0; c < kColunas; ++c) {
        // Each column is shared on its own, so its shares add up to the typed total to the cent.
        const QList<Currency> s = Shares(pesos, cotas.Peso, t[c]);
        for (int k = 0; k < s.size(); ++k) shares[k][c] = s[k];
    }
    QList<TLinha> settled;
    for (int k = 0; k < cotas.Baixadas.size(); ++k) {
        const TLinha& w = linhas_[cotas.Baixadas[k]];
        settled.append(w);
        TValores g = shares[k];
        // Starts after interest and discount, which keep just this settlement's share. A row
        // holding 30.00 in cash that receives 50.00 more is written with 80.00.
        for (int c = cDinheiro; c < kColunas; ++c) g[c] += w.Tem[c];
        novos_.append(shares[k]);
        gravados_.append(g);
    }
    for (int i : cotas.Abertas) out_.Abertas.append(linhas_[i].RecCodigo);
    // From here on linhas_ holds settled rows only and matches novos_ and gravados_ by index.
    // Movements must be planned after this line, since they store that index.
    linhas_ = settled;
    for (int k = 0; k < linhas_.size(); ++k) {
        PlanMovements(k, novos_[k]);
        out_.Baixadas.append(linhas_[k].RecCodigo);
    }
}

// The movement as the writer takes it: the register is the closing register for cash, else the
// station's, else the department's.
MoneyRows::TSettlementMovement TPosting::Movement(const TPlanoMov& p) const
{
    const TLinha& w = linhas_[p.Linha];
    const TMovimento& m = p.Mov;
    MoneyRows::TSettlementMovement out;
    // Points into the Instalments list, which Settlement fills from linhas_ in the same order.
    out.Instalment = p.Linha;
    out.Banco = m.Banco;
    out.Forma = m.Forma;
    out.Descricao = m.Descricao;
    out.Nf = m.Nf;
    out.Credito = m.Credito;
    out.Debito = m.Debito;
    out.NrSeqCheque = m.NrSeqCheque;
    out.Usuario = b_.UsuarioRecebeu > 0 ? b_.UsuarioRecebeu : a_.Usuario;
    // Each later assignment overrides the earlier one, so the order is the precedence. Department
    // 0 gives register 1 and department 1 gives register 2; other departments leave it empty
    // unless the station or the closing register supplies one.
    std::optional<int> ecf;
    if (a_.CaixaDepartamento && w.CodDepartamento) {
        if (*w.CodDepartamento == 0) ecf = 1;
        if (*w.CodDepartamento == 1) ecf = 2;
    }
    if (a_.Ecf) ecf = a_.Ecf;
    if (!m.Banco && a_.ClosingRegister > 0) ecf = a_.ClosingRegister;
    out.Ecf = ecf;
    if (m.Banco) {
        out.Conta = m.Conta;
        out.ParcelasCartao = b_.ParcelasCartao;
    }
    // The direction of a credit movement is known only by the start of its description. The words
    // must match those written in PlanMovements, trailing space included, or the movement goes out
    // without a credit mark.
    const bool credito = m.Forma == QStringLiteral("CRÉDITO");
    if (credito && m.Descricao.startsWith(QStringLiteral("UTILIZADO "))) out.Credit = MoneyRows::TCreditMove::Used;
    else if (credito && m.Descricao.startsWith(QStringLiteral("ADICIONADO ")))
        out.Credit = MoneyRows::TCreditMove::Given;
    return out;
}

// The cheques received and given as change, in order, and their movements ahead of the others. A
// customers' cheque in hand given as change is passed on to the paying customer and tied to the
// settlement.
void TPosting::PlanCheques()
{
    // Cheques are not shared among the instalments: all are tied to the last settled row.
    const int wi = linhas_.size() - 1;
    const TLinha& w = linhas_[wi];
    // Queues one cheque for the writer and returns its sequence number, which the movement needs
    // as its link. Needs recto_, origem_ and the row's key to be set already.
    auto put = [&](const ChequesRules::TCheque& c, bool troco) {
        MoneyRows::TSettlementCheque out;
        // A cheque already in hand exists in the table, so only its passing on is recorded under
        // its own sequence number; no new row is built.
        if (c.EmMaos) {
            out.PassOn = c.NrSeq;
            out.PassedOn.Status = QStringLiteral("REPASSADO");
            out.PassedOn.More.Set("DT_MOVIMENTO", When(b_.DtPgto))
                .Set("DS_REPASSADO", c.DsRepassado)
                .Set("COD_CLIENTE_REPASSADO", Opt(c.CodClienteRepassado))
                .Set("CHEQUE_TROCO", QStringLiteral("S"))
                .Set("COD_ROMANEIO", Opt(w.NotaFiscal))
                .Set("PARCELA", Opt(w.Parcela))
                .Set("REC_CODIGO", w.RecCodigo)
                .Set("RECTO_CODIGO", recto_);
            cheques_.append(out);
            return c.NrSeq;
        }
        QMap<QString, QVariant>& row = out.Row;
        // A number given beforehand is kept, otherwise the next one is drawn. It has to be known
        // now, before the cheque is written, because the movement refers to it.
        row[QStringLiteral("NR_SEQ")] = c.NrSeq > 0 ? c.NrSeq : ChequesRules::NextNrSeq(db_);
        row[QStringLiteral("NR_CHEQUE")] = c.NrCheque;
        row[QStringLiteral("COD_BANCO")] = Opt(c.CodBanco);
        row[QStringLiteral("VL_CHEQUE")] = M(c.Valor);
        row[QStringLiteral("DT_EMISSAO")] = When(c.Emissao);
        // The time of day is dropped so that the column holds a plain date; a zero date still ends
        // up as null.
        row[QStringLiteral("DT_PREDATADO")] = When(std::floor(c.Predatado));
        row[QStringLiteral("CIDADE")] = c.Cidade;
        row[QStringLiteral("TITULAR")] = c.Titular;
        row[QStringLiteral("CHEQ_CPF_CNPJ")] = c.CpfCnpj.isEmpty() ? QVariant() : QVariant(c.CpfCnpj);
        row[QStringLiteral("CHEQ_AGENCIA")] = c.Agencia;
        row[QStringLiteral("CHEQ_DIGITO_A")] = c.DigitoA;
        row[QStringLiteral("CHEQ_CONTA")] = c.Conta;
        row[QStringLiteral("CHEQ_DIGITO_C")] = c.DigitoC;
        // A cheque without a customer of its own is put under the customer of the instalment.
        row[QStringLiteral("COD_CLIENTE")] = Opt(c.CodCliente ? c.CodCliente : w.CodCliente);
        row[QStringLiteral("COD_CONTAS_EMPRESA")] = Opt(c.CodContasEmpresa);
        row[QStringLiteral("COD_DEPARTAMENTO")] = c.CodDepartamento;
        row[QStringLiteral("COD_SETOR")] = c.CodSetor;
        row[QStringLiteral("SN_EMPRESA")] = c.SnEmpresa;
        row[QStringLiteral("SN_COMPENSADO")] = QStringLiteral("N");
        row[QStringLiteral("CHEQUE_TROCO")] = troco ? QStringLiteral("S") : QStringLiteral("N");
        row[QStringLiteral("VOLTOU")] = 0;
        row[QStringLiteral("STATUS")] = troco ? QStringLiteral("REPASSADO") : QString();
        row[QStringLiteral("RECTO_CODIGO")] = recto_;
        row[QStringLiteral("RECTO_ORIGEM")] = origem_;
        row[QStringLiteral("REC_CODIGO")] = w.RecCodigo;
        row[QStringLiteral("PARCELA")] = Opt(w.Parcela);
        row[QStringLiteral("SUBPARCELA")] = Opt(w.Subparcela);
        row[QStringLiteral("NOTAFISCAL")] = Opt(w.NotaFiscal);
        // Marks cheques received with a partial receipt; those given as change are not marked.
        if (!troco && b_.Origem == Origem::Parcial) row[QStringLiteral("CHEQ_PARCIAL")] = QStringLiteral("S");
        cheques_.append(out);
        return row.value(QStringLiteral("NR_SEQ")).toInt();
    };
    QList<TPlanoMov> cheques;
    auto add = [&](bool banco, const QString& desc, Currency credito, Currency debito, int nrSeq,
                   std::optional<int> conta, int nrCheque) {
        TPlanoMov p;
        // Filled by position, so this list and the one further down depend on the field order of
        // TMovimento. The last field, the document number, carries the cheque's number here.
        p.Mov = {banco, QStringLiteral("CHEQUE"), desc, credito, debito, w.RecCodigo, nrSeq,
                 conta, QString::number(nrCheque)};
        p.Linha = wi;
        cheques.append(p);
    };
    const QString d = w.Descricao;
    for (const ChequesRules::TCheque& c : b_.Recebidos) {
        const int seq = put(c, false);
        add(false, QStringLiteral("CHEQUE Nº") + QString::number(c.NrCheque) + QLatin1Char(' ') + d, c.Valor, {}, seq,
            {}, c.NrCheque);
    }
    for (const ChequesRules::TCheque& c : b_.Troco) {
        const int seq = put(c, true);
        // A company cheque given as change leaves a bank account, so it is a bank debit on that
        // cheque's account. A third party's cheque leaves the till and is a debit without an
        // account.
        if (c.SnEmpresa == QLatin1String("S"))
            add(true,
                QStringLiteral("TROCO CHQ EMPRESA Nº") + QString::number(c.NrCheque) + QStringLiteral(" DOC:") + w.Nf,
                {}, c.Valor, seq, c.CodContasEmpresa, c.NrCheque);
        else
            add(false, QStringLiteral("TROCO CHQ TERCEIRO Nº") + QString::number(c.NrCheque) + QLatin1Char(' ') + d, {},
                c.Valor, seq, {}, c.NrCheque);
    }
    // A cheque typed as the kind of "Cartão/Dep." has no list row: one movement of its amount.
    if (tipo_ == QLatin1String("CHEQUE") && b_.Banco > Currency()) {
        TPlanoMov p;
        p.Mov = {false, QStringLiteral("CHEQUE"), d, b_.Banco, {}, w.RecCodigo, {}, {}, {}};
        p.Linha = wi;
        cheques.append(p);
    }
    // Cheques go first. They are added after Run has asked for descriptions, so they keep the
    // texts built here.
    planos_ = cheques + planos_;
}

void TPosting::SpreadDiscountOf(int notaFiscal, Currency desconto)
{
    // Read before anything is changed: it is both the divisor for the shares and the figure the
    // new net total is taken from. With a net of 200.00 and a discount of 10.00 the sale is stored
    // at 190.00.
    const Currency liquido(
        data::CachedValue(db_, QStringLiteral("SELECT COALESCE(TOTAL_LIQUIDO, 0) FROM VENDA WHERE NOTA_FISCAL = ?"),
                          {notaFiscal})
            .toDouble());
    QList<TLinhaVenda> lines;
    for (const QVariantList& r :
         data::CachedRows(db_,
                          QStringLiteral("SELECT COD_VENDAITEM, COALESCE(VL_VENDIDO, 0) FROM VENDAITEM "
                                         "WHERE NOTA_FISCAL = ? AND QTDECANCELADA IS NULL ORDER BY COD_VENDAITEM"),
                          {notaFiscal}))
        lines.append({r.value(0).toInt(), Currency(r.value(1).toDouble())});
    // With no uncancelled line left there is nothing to carry the discount, and the totals stay
    // untouched too.
    if (lines.isEmpty()) return;
    for (const auto& s : SpreadDiscount(lines, liquido, desconto))
        SaleDocumentSave::MoveLineDiscount(db_, notaFiscal, s.first, s.second);
    // Through the sale's one totals write. DESCONTO_PRODUTOS is left as it is: a discount given at
    // a receipt is the title's, not the products'.
    SaleDocument::StoreTotals(db_, notaFiscal,
                              SaleDocument::TTotalsWrite()
                                  .Set(SaleDocument::TTotal::TotalLiquido, liquido - desconto)
                                  .Add(SaleDocument::TTotal::TotalDesconto, desconto)
                                  .RemainderFollowsNet());
}

// The settlement as the writer takes it: the cheques, the movements, each settled row and the rest.
MoneyRows::TInstalmentSettlement TPosting::Settlement() const
{
    MoneyRows::TInstalmentSettlement s;
    s.RectoCodigo = recto_;
    s.RectoOrigem = origem_;
    s.DtPgto = b_.DtPgto;
    s.Agora = a_.Agora;
    s.Usuario = a_.Usuario;
    s.UsuarioRecebeu = b_.UsuarioRecebeu;
    s.Conta = b_.Conta;
    s.ContaBoleto = b_.ContaBoleto;
    s.Cobrador = b_.Cobrador;
    s.UsuarioAutorizou = b_.UsuarioAutorizou;
    s.Replicate = a_.Replicacao;
    s.Cheques = cheques_;
    for (int k = 0; k < linhas_.size(); ++k) {
        const TLinha& w = linhas_[k];
        const TValores& g = gravados_[k];
        const bool last = k == linhas_.size() - 1;
        MoneyRows::TSettledInstalment i;
        i.Links.RecCodigo = w.RecCodigo;
        i.Links.NotaFiscal = w.NotaFiscal;
        i.Links.Parcela = w.Parcela;
        i.Links.Subparcela = w.Subparcela;
        i.Links.Cliente = w.CodCliente;
        i.Links.Departamento = w.CodDepartamento;
        i.Links.Setor = w.CodSetor;
        i.Links.Triagem = w.Triagem;
        i.Links.Contrato = w.Contrato;
        i.Links.Carteirinha = w.Carteirinha;
        i.Links.Dependente = w.Dependente;
        i.Links.Nf = w.Nf;
        i.Links.MemberCard = w.NrCartao > 0;
        // Given by position in the order of TColuna. These are the final column values, while
        // CreditUsed and CreditGiven below take only what this settlement adds, so that credit
        // used earlier is not counted again.
        i.Holds = {g[cJuros],         g[cDesconto],     g[cDinheiro], g[cTrocoDinheiro], g[cCheque],
                   g[cTrocoCheque],   g[cCredCli],      g[cBanco],    g[cAparelho],      g[cPermuta],
                   g[cCartaoCredito], g[cTrocoCredito], g[cBoleto],   g[cDeposito]};
        i.CreditUsed = novos_[k][cCredCli];
        i.CreditGiven = novos_[k][cTrocoCredito];
        // In the console every row gets a remainder, zero for all but the last. For a single row
        // the field stays unset when nothing remains, and the typed details such as days late,
        // card instalments and commission go along.
        if (Console()) {
            i.Restante = last ? restante_ : Currency();
        } else {
            MoneyRows::TTypedSettlement t;
            t.DiasAtraso = b_.DiasAtraso;
            t.Receber = b_.Receber;
            t.Bandeira = b_.Tipo;
            t.ParcelasCartao = b_.ParcelasCartao;
            t.Autorizacao = b_.Autorizacao;
            t.PcComissao = b_.PcComissao;
            t.Comissao = b_.VlComissao;
            i.Typed = t;
            if (restante_ > Currency()) i.Restante = restante_;
        }
        // Marks the discount that Run later spreads over the sale's lines. This applies to the
        // console only, and only to rows that belong to a sale; the amount is the row's own share.
        if (Console() && g[cDesconto] > Currency() && w.NotaFiscal && *w.NotaFiscal > 0)
            i.DescontoRateado = g[cDesconto];
        s.Instalments.append(i);
    }
    for (const TPlanoMov& p : planos_) s.Movements.append(Movement(p));
    if (restante_ > Currency()) s.Remainder = MoneyRows::TSettlementRemainder{restante_, RemainderText()};
    return s;
}

QString TPosting::RemainderText() const
{
    const TLinha& w = linhas_.last();
    if (a_.Ramo == QStringLiteral("CAÇAMBAS")) return QStringLiteral("RESTANTE OS:") + w.Nf;
    QString descricao = QStringLiteral("REST.");
    if (Console()) {
        // Three documents give "REST. DOC:10/1, DOC:11/1 E DOC:12/1": a comma after all but the
        // last two, "E" before the last. A row without an instalment number ends in the bare
        // slash. Outside the console the text is just "REST.".
        const int m = linhas_.size();
        for (int i = 0; i < m; ++i) {
            descricao += QStringLiteral(" DOC:") + linhas_[i].Nf + QLatin1Char('/') +
                         (linhas_[i].Parcela ? QString::number(*linhas_[i].Parcela) : QString());
            if (i < m - 2) descricao += QLatin1Char(',');
            if (i == m - 2) descricao += QStringLiteral(" E");
        }
    }
    return descricao;
}

void TPosting::Renewal()
{
    const TLinha& w = linhas_.last();
    // Looks at the last settled row only. A card is renewed when nothing remains unpaid; a partial
    // receipt never gets past this line, since its row has no card number.
    if (w.NrCartao <= 0 || restante_ > Currency() || !w.CodCliente) return;
    // Counts the card's other open rows for this customer. The outer join keeps charges that have
    // no sale, whose EXCLUIDO is then null, so they count as open; rows of an excluded sale do
    // not.
    const int others =
        data::CachedValue(
            db_,
            QStringLiteral("SELECT COUNT(*) FROM RECEBER r LEFT JOIN VENDA v ON v.NOTA_FISCAL = r.NOTA_FISCAL "
                           "WHERE r.NR_CARTAO = ? AND r.BO_RECEBIDA = 'N' AND r.REC_CODIGO <> ? AND r.COD_CLIENTE = ? "
                           "AND v.EXCLUIDO IS NULL"),
            {double(w.NrCartao), w.RecCodigo, *w.CodCliente})
            .toInt();
    if (others > 0) return;
    TQuery q(&db_);
    q.SQL.SetText(QStringLiteral("SELECT CLI_VL_LIMITE_MENSAL, VENC_CARTAO, (SELECT MAX(DT_VENCIMENTO) FROM RECEBER "
                                 "WHERE NR_CARTAO = :pCartao) AS ULTIMO FROM CLIENTES WHERE COD_CLIENTE = :pCliente"));
    q.ParamByName(QStringLiteral("pCartao")).SetAsFloat(double(w.NrCartao));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(*w.CodCliente);
    q.Open();
    if (q.IsEmpty()) return;
    const Currency limite = MoneyOf(q.FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL")));
    const TDateTime venc = q.FieldByName(QStringLiteral("VENC_CARTAO"))->IsNull()
                               ? 0
                               : q.FieldByName(QStringLiteral("VENC_CARTAO"))->AsDateTime();
    // The latest due date on the card, over all its rows, paid ones included; today when there is
    // none.
    const TDateTime ultimo = q.FieldByName(QStringLiteral("ULTIMO"))->IsNull()
                                 ? std::floor(a_.Agora)
                                 : std::floor(q.FieldByName(QStringLiteral("ULTIMO"))->AsDateTime());
    q.Close();
    const TDateTime due = NextCardDue(ultimo, std::floor(a_.Agora));
    const Currency fee = CardFee(venc);
    const int key = ReceberRules::NextKey(db_, QStringLiteral("GEN_RECEBER_ID"));
    MoneyRows::TReceivable charge;
    charge.Key = key;
    charge.Venda = a_.Agora;
    charge.Usuario = a_.Usuario;
    charge.Cliente = *w.CodCliente;
    charge.Departamento = a_.Departamento;
    charge.Parcela = 1;
    charge.Recebida = QStringLiteral("N");
    charge.Vencimento = due;
    charge.Valor = fee;
    charge.More.Set("VL_RECEBER", M(fee));
    charge.Descricao = QStringLiteral("VENCIMENTO DO CARTÃO");
    charge.More.Set("NR_CARTAO", double(w.NrCartao));
    // Zero because this charge belongs to no sale; other steps here test for a number above zero.
    charge.NotaFiscal = 0;
    charge.More.Set("DT_PROGRAMACAO", When(due));
    MoneyRows::AddReceivable(db_, charge);
    Replica(QStringLiteral("RECEBER"), QStringLiteral("I"), key, QStringLiteral("REC_CODIGO"), false);
    // Hands the customer's monthly limit to SetCredit, in the same transaction as the new charge,
    // so one is never stored without the other.
    MoneyRows::SetCredit(db_, *w.CodCliente, limite);
    Replica(QStringLiteral("CLIENTES"), QStringLiteral("U"), *w.CodCliente, QStringLiteral("COD_CLIENTE"));
    out_.Renovacao = key;
}

TResultado TPosting::Run(const TDescrever& descrever)
{
    // Read what is settled, plan every movement and ask their descriptions before the transaction.
    QList<int> codes;
    // The console may settle many rows, other origins one. A partial receipt reads none, as its
    // row does not exist yet.
    if (Console())
        for (const TSelecionada& s : b_.Selecionadas) codes.append(s.RecCodigo);
    else if (b_.Origem != Origem::Parcial) codes.append(b_.RecCodigo);
    for (int code : codes) {
        const TLinha r = ReadRow(db_, code, false);
        // Refuses early, before any description is asked; the locked reading below checks the same
        // rows again.
        if (r.BoRecebida == QLatin1String("S") || r.Excluida) throw rtl::Exception(kJaBaixada);
        linhas_.append(r);
    }
    if (b_.Origem == Origem::Parcial) {
        TLinha n;
        n.NotaFiscal = b_.Nova.NotaFiscal;
        n.Parcela = b_.Nova.Parcela;
        n.CodCliente = b_.Nova.CodCliente;
        n.CodDepartamento = b_.Nova.CodDepartamento;
        n.CodSetor = -1;
        n.Nf = QString::number(b_.Nova.Nf);
        n.Descricao = b_.Nova.Descricao;
        n.VlParcela = b_.Parcela;
        linhas_.append(n);
    }
    if (linhas_.isEmpty()) throw rtl::Exception(kJaBaixada);
    // Copied before Plan, which drops the rows left open from linhas_. Those must be locked and
    // compared as well, because their values decided how the payment was shared.
    const QList<TLinha> lidas = linhas_;
    if (!Console()) restante_ = b_.Restante;
    Plan();
    // Done while no lock is held, so a slow answer does not block other stations.
    if (a_.DescricaoCaixa && descrever)
        for (TPlanoMov& p : planos_) p.Mov.Descricao = descrever(p.Mov.Banco, p.Mov.Descricao).toUpper();

    // The rows are locked first, before any write: while another station holds one, the
    // transaction is rolled back and started again, as the point of sale does, and only a row
    // still held after the last run is refused, with the message for a busy row.
    std::unique_ptr<TTransactionGuard> transacao;
    for (int vez = 1;; ++vez) {
        // Held by pointer so that one attempt can be ended and a new one begun inside the loop.
        transacao = std::make_unique<TTransactionGuard>(&db_, QStringLiteral("baixa de contas a receber"));
        try {
            for (const TLinha& seen : lidas) {
                if (seen.RecCodigo == 0) continue;
                if (!(ReadRow(db_, seen.RecCodigo, true) == seen)) throw rtl::Exception(kJaBaixada);
            }
            break;
        } catch (const std::exception& e) {
            // Anything but a lock conflict, a changed row included, ends the posting at once;
            // trying again would not help.
            if (!data::IsLockConflict(e)) throw;
            // The transaction is ended before the pause, so the rows locked so far are free while
            // this station waits.
            transacao.reset();
            if (vez >= kVezesParcelaPresa) throw data::ERowBusy(kParcelaPresa);
            QThread::msleep(kPausaParcelaPresaMs);
        }
    }
    TTransactionGuard& guard = *transacao;
    // Keys are drawn only once all locks are held, so repeated attempts use up none. A code given
    // in the request is reused.
    recto_ = b_.RectoCodigo > 0 ? b_.RectoCodigo : ReceberRules::NextKey(db_, QStringLiteral("GEN_RECTO_CODIGO_ID"));
    origem_ = b_.RectoOrigem > 0 ? b_.RectoOrigem : ReceberRules::NextKey(db_, QStringLiteral("GEN_RECTO_ORIGEM_ID"));
    out_.RectoCodigo = recto_;
    std::optional<MoneyRows::TReceivable> partialRow;
    if (b_.Origem == Origem::Parcial) {
        TLinha& n = linhas_.last();
        // The plan was made with key 0. The new key goes into the row first, for PlanCheques and
        // Settlement, and then into the movements already planned; the result list, filled with 0
        // by Plan, is replaced too.
        n.RecCodigo = ReceberRules::NextKey(db_, QStringLiteral("GEN_RECEBER_ID"));
        const TDateTime today = std::floor(a_.Agora);
        MoneyRows::TReceivable partial;
        partial.Key = n.RecCodigo;
        partial.NotaFiscal = b_.Nova.NotaFiscal;
        partial.Parcela = b_.Nova.Parcela;
        partial.Vencimento = today;
        partial.More.Set("STATUS", QStringLiteral("PARCIAL"));
        partial.Valor = b_.Parcela;
        partial.More.Set("VL_RECEBER", M(b_.Parcela)).Set("VL_RESTANTE", M(b_.Parcela));
        partial.Descricao = b_.Nova.Descricao;
        partial.Recebida = QStringLiteral("N");
        partial.Venda = today;
        partial.Setor = -1;
        partial.Nf = n.Nf;
        partial.Departamento = b_.Nova.CodDepartamento;
        partial.Cliente = b_.Nova.CodCliente;
        partialRow = partial;
        out_.Baixadas = {n.RecCodigo};
        for (TPlanoMov& p : planos_) p.Mov.RecCodigo = n.RecCodigo;
    }
    // Must come before Settlement, which copies both the cheques and the movement list they are
    // put in front of.
    PlanCheques();
    MoneyRows::TInstalmentSettlement settlement = Settlement();
    settlement.Partial = partialRow;
    try {
        out_.RestanteCodigo = MoneyRows::SettleInstalment(db_, settlement).Restante;
    } catch (const MoneyRows::ECreditFailed&) {
        throw rtl::Exception(kFalhaCredito);
    }
    for (const TPlanoMov& p : planos_) out_.Movimentos.append(p.Mov);
    // The discount spread over the sale's lines goes into them.
    for (const MoneyRows::TSettledInstalment& i : settlement.Instalments)
        if (i.DescontoRateado) SpreadDiscountOf(*i.Links.NotaFiscal, *i.DescontoRateado);
    // The sale's payment text, from the rows as now written.
    const TLinha& w = linhas_.last();
    // A single sale's text comes from the amounts just written. Debit means cBanco, as credit card
    // and deposit were moved to their own columns. Other origins rebuild the text once per
    // distinct sale, however many of its instalments were settled; a partial receipt changes none.
    if (b_.Origem == Origem::Venda && w.NotaFiscal && *w.NotaFiscal > 0) {
        const TValores& v = gravados_.last();
        TFormasVenda f;
        f.Dinheiro = v[cDinheiro];
        f.Aparelho = v[cAparelho];
        f.Permuta = v[cPermuta];
        f.CartaoCredito = v[cCartaoCredito];
        f.Debito = v[cBanco];
        f.Cheque = v[cCheque];
        f.Deposito = v[cDeposito];
        f.Boleto = v[cBoleto];
        f.CredCli = v[cCredCli];
        out_.FormaPgto = SalePaymentText(f);
        SaleDocumentSave::TKindSale text;
        text.Sale = *w.NotaFiscal;
        text.Header = {{QStringLiteral("NOTA_FORMAPGTO"), out_.FormaPgto}};
        SaleDocumentSave::StoreKindSale(db_, text);
    } else if (b_.Origem != Origem::Parcial) {
        QList<int> sales;
        for (const TLinha& r : linhas_)
            if (r.NotaFiscal && *r.NotaFiscal > 0 && !sales.contains(*r.NotaFiscal)) sales.append(*r.NotaFiscal);
        for (int nota : sales) ReceberDesfazerRules::RebuildPaymentText(db_, nota);
    }
    // Comes after the settlement is written, as it counts the rows still open on the card; several
    // instalments of one card settled together would otherwise hold each other back.
    Renewal();
    if (b_.Origem == Origem::Parcial) {
        bool ok = false;
        const int quote = b_.QuoteReference.toInt(&ok);
        // A reference that is not a whole number means there is no quote to update, and the step
        // is passed over without an error.
        if (ok) {
            SaleDocument::StoreTotals(db_, quote,
                                      SaleDocument::TTotalsWrite()
                                          .Add(SaleDocument::TTotal::NotaTotRecParcial, b_.Parcela)
                                          .RemainderFollowsNet());
        }
    }
    if (a_.Ramo == QStringLiteral("CAÇAMBAS") && w.CodCliente)
        MoneyRows::KeepCreditForNextRental(db_, *w.CodCliente, false);
    // All writes above share this one transaction, so an exception before this line leaves none of
    // them in place.
    guard.Commit();
    return out_;
}

} // namespace

// ---- Pieces ------------------------------------------------------------------------------------

TCotas LeaveOpen(const QList<TCotaEntrada>& rows, Currency base, Currency juros, Currency desconto, Currency restante)
{
    // Walks from the last row back and leaves rows open while the unpaid rest covers them. Three
    // rows of 100.00 and a rest of 150.00 without interest: the third stays open, the rest falls
    // to 50.00, which does not cover the second. Rows 0 and 1 are settled, Restante is 50.00 and
    // Peso 200.00 - 50.00 = 150.00.
    TCotas c;
    int settled = rows.size();
    if (restante > Currency()) {
        // Stops before row 0, so at least one instalment is settled however large the rest is.
        for (int k = rows.size() - 1; k >= 1; --k) {
            const TCotaEntrada& r = rows[k];
            // Also guards the division below against a zero base.
            if (base <= Currency()) break;
            const double part = r.Base.ToDouble() / base.ToDouble();
            const Currency d = r.Base + rtl::RoundCents(Currency(part * juros.ToDouble())) -
                               rtl::RoundCents(Currency(part * desconto.ToDouble()));
            if (d > restante) break;
            // The test above uses a proportional share of interest and discount, this line the
            // row's own figures. The two can differ, so the result may drop below zero and is held
            // there.
            restante -= r.Base + r.Juros - r.Desconto;
            if (restante < Currency()) restante = Currency();
            base -= r.Base;
            juros -= r.Juros;
            desconto -= r.Desconto;
            settled = k;
        }
    }
    for (int i = 0; i < rows.size(); ++i) (i < settled ? c.Baixadas : c.Abertas).append(i);
    c.Restante = restante;
    // What is really paid of the open value. Dividing by this instead of the full base lets the
    // earlier rows be paid whole and leaves the shortfall to the last.
    c.Peso = base - restante;
    return c;
}

// Splits an amount by weight, to the cent. With weights 100.00 and 100.00, a peso of 150.00 and
// 150.00 paid, the first gets 100.00 and the last the remaining 50.00.
QList<Currency> Shares(const QList<Currency>& weights, Currency peso, Currency amount)
{
    QList<Currency> out;
    Currency sum;
    for (int i = 0; i < weights.size(); ++i) {
        Currency s;
        // The last entry takes what is left, which absorbs the rounding: 10.00 over three equal
        // weights gives 3.33, 3.33 and 3.34. Entries without weight get zero, unless last.
        if (i == weights.size() - 1) s = amount - sum;
        else if (peso > Currency() && weights[i] > Currency())
            s = rtl::RoundCents(Currency(weights[i].ToDouble() / peso.ToDouble() * amount.ToDouble()));
        // Never more than is left, so that no instalment takes a negative rest.
        if (i < weights.size() - 1 && s > amount - sum) s = amount - sum;
        if (amount >= Currency() && s < Currency()) s = Currency();
        sum += s;
        out.append(s);
    }
    return out;
}

QList<QPair<int, Currency>> SpreadDiscount(const QList<TLinhaVenda>& lines, Currency totalLiquido, Currency desconto)
{
    QList<QPair<int, Currency>> out;
    if (totalLiquido <= Currency() || desconto <= Currency()) return out;
    Currency spread;
    for (const TLinhaVenda& l : lines) {
        // Rounding up may use the discount before the last line; the remaining lines then get
        // nothing.
        if (spread >= desconto) break;
        const Currency s =
            rtl::RoundCents(Currency(l.Vendido.ToDouble() / totalLiquido.ToDouble() * desconto.ToDouble()));
        // A part that rounds to zero is left out, so the correction below lands on the last line
        // that really received something.
        if (s <= Currency()) continue;
        out.append({l.Item, s});
        spread += s;
    }
    // Makes the parts add up to the discount exactly, whether rounding fell short or went over.
    if (!out.isEmpty() && spread != desconto) out.last().second -= spread - desconto;
    return out;
}

// Joins the code of each form with an amount above zero, in this fixed order. Cash 50.00 and
// cheque 20.00 give "DIN+CHEQUE"; cash alone is written out as "DINHEIRO"; no amount at all gives
// an empty text.
QString SalePaymentText(const TFormasVenda& f)
{
    const QList<QPair<const char*, Currency>> parts = {{"DIN+", f.Dinheiro},     {"BENS+", f.Aparelho},
                                                       {"PERMUTA+", f.Permuta},  {"C.CREDITO+", f.CartaoCredito},
                                                       {"C.DEBITO+", f.Debito},  {"CHEQUE+", f.Cheque},
                                                       {"DEPOS.+", f.Deposito},  {"BOLETO+", f.Boleto},
                                                       {"CRED.CLI+", f.CredCli}, {"PROMISSÓRIA+", f.Promissoria}};
    QString s;
    for (const auto& p : parts)
        if (p.second > Currency()) s += QString::fromUtf8(p.first);
    if (f.Aberta) s += QStringLiteral("APRAZO+");
    if (s.endsWith(QLatin1Char('+'))) s.chop(1);
    if (s == QLatin1String("DIN")) return QStringLiteral("DINHEIRO");
    if (s == QLatin1String("DEPOS")) return QStringLiteral("DEPOSITO");
    return s;
}

// Moves by whole months to keep the card's day, aiming at least 20 days ahead. Today 10 March,
// latest 15 March: 15 April lies more than 30 days off, so it goes back to 15 March, which is
// nearer than 20 days, so the result is 15 April.
TDateTime NextCardDue(TDateTime latest, TDateTime today)
{
    TDateTime next = rtl::IncMonth(latest, 1);
    while (next > today + 30) next = rtl::IncMonth(next, -1);
    while (next <= today) next = rtl::IncMonth(next, 1);
    if (next < today + 20) next = rtl::IncMonth(next, 1);
    return next;
}

// A card without a date counts as zero and pays the higher fee; only a known date before 25
// October 2015 gives 2.55, and that day itself already gives 2.95.
Currency CardFee(TDateTime vencimentoCartao)
{
    return vencimentoCartao != 0 && vencimentoCartao < rtl::EncodeDate(2015, 10, 25) ? Currency(2.55) : Currency(2.95);
}

// Builds a fresh TPosting for each call, so no state passes from one settlement to the next. An
// empty descrever is allowed and leaves the planned texts as they are.
TResultado Post(TDatabase& db, const TBaixa& b, const TAmbiente& a, const TDescrever& descrever)
{
    TPosting p(db, b, a);
    return p.Run(descrever);
}

} // namespace BaixaReceberGrava
