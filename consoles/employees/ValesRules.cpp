/*
 * Holds the rules and the database work of employee advances. A new advance is filled from
 * NewVale, checked with Refusal and stored by SaveNew, which writes the VALES row, its cheques and
 * the cash and bank movements from Postings in one transaction. All these rows carry SEQ_VALES,
 * the key by which SaveEdit and Delete find them again. Changes to booked days go through
 * CheckLock first. The remaining functions build the receipt texts and the list statements without
 * touching the database.
 */
#include "consoles/employees/ValesRules.h"

#include "core/Funcoes/ExtensoU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace ValesRules {

namespace {

constexpr int kCash = -10;   // COD_SETOR of the advance's cash and bank part
constexpr int kCheque = -7;  // COD_SETOR of a cheque handed over
constexpr int kColumns = 40; // the receipt's width

// Pads to at least four digits: 7 gives "0007", while 12345 stays whole.
QString Nnnn(int seq) { return QStringLiteral("%1").arg(seq, 4, 10, QLatin1Char('0')); }

// A missing value becomes a null that still has a type, so it can be bound as a statement
// parameter.
QVariant Opt(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
// With LancarCaixa off the movement is still written, but with amount zero, so SaveEdit has a row
// to fill when the option is turned on later.
rtl::Currency Amount(bool lancar, rtl::Currency c) { return lancar ? c : rtl::Currency(); }
std::optional<int> OptInt(const QVariant& v) { return v.isNull() ? std::nullopt : std::optional<int>(v.toInt()); }

// The ties of a received cheque to an advance; cleared (in this order) when the advance goes.
const char* const kTieColumns[] = {"COD_FUNCIONARIO",       "DT_MOVIMENTO", "DS_REPASSADO",
                                   "COD_CLIENTE_REPASSADO", "STATUS",       "SEQ_VALES"};

// Throws ELocked with the lock's text when the day is closed. It runs before the transaction
// starts, so a refusal has written nothing.
void CheckLock(TDatabase& db, rtl::TDateTime day, bool exclusao = false)
{
    const QString lock = MoneyRows::CashLock(db, day, exclusao);
    if (!lock.isEmpty()) throw MoneyRows::ELocked(lock);
}

} // namespace

// A date column may arrive as a date, a date with time or a plain number; null gives 0.
rtl::TDateTime Moment(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble();
}

QStringList Bandeiras()
{
    return {QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"), QStringLiteral("MASTERCARD"), QStringLiteral("VISA")};
}

TVale NewVale(TDatabase& db, int funcionario, rtl::TDateTime now)
{
    TVale v;
    v.Funcionario = funcionario;
    v.DtVale = v.DtCaixa = now;
    const QList<QVariantList> deps =
        data::CachedRows(db, QStringLiteral("SELECT FIRST 2 COD_DEPARTAMENTO FROM DEPARTAMENTOS"));
    // Two rows are fetched only to learn whether there is exactly one department. With one it is
    // preset; with more, the user has to choose and Refusal insists on it.
    if (deps.size() == 1) v.Departamento = deps[0][0].toInt();
    return v;
}

void SomaTudo(TVale& v, const QList<ChequesRules::TCheque>& cheques)
{
    v.Valor = v.Dinheiro + v.Cartao;
    // Both sums start afresh, so repeated calls do not add up. Cash 100, card 50 and cheques of 30
    // and 20 give Valor 200 and Cheque 50.
    v.Cheque = rtl::Currency();
    for (const ChequesRules::TCheque& c : cheques) {
        v.Valor += c.Valor;
        v.Cheque += c.Valor;
    }
}

// Gives the first message that applies, or an empty text when the advance may be saved. It reads
// Valor, so SomaTudo must have run before. SaveNew does not call it; the caller does.
QString Refusal(const TVale& v)
{
    // A negative part would pay the employee less than he takes, or write a credit as an advance.
    if (v.Dinheiro < rtl::Currency() || v.Cartao < rtl::Currency() || v.Fichas < 0)
        return QString::fromUtf8(kNegativeMessage);
    // A value of zero is accepted when Fichas is not zero.
    if (!(v.Valor > rtl::Currency()) && v.Fichas == 0) return QString::fromUtf8(kZeroMessage);
    if (!v.Departamento) return QStringLiteral("O campo \"Departamento\" deve ser informado!");
    // The type and the bank account matter only with a card part, because Postings turns that part
    // into a bank movement.
    if (v.Cartao > rtl::Currency()) {
        if (v.Bandeira.isEmpty()) return QStringLiteral("O campo \"Bandeira / Tipo\" deve ser informado!");
        if (!v.Conta) return QStringLiteral("O campo \"Conta Bancária\" deve ser informado!");
    }
    return {};
}

// "VISA" gives "CARTÃO VISA"; "BOLETO" and "DEPÓSITO" stay as they are.
QString FormaDeposito(const QString& bandeira)
{
    if (bandeira == QStringLiteral("MASTERCARD") || bandeira == QStringLiteral("VISA"))
        return QStringLiteral("CARTÃO ") + bandeira;
    return bandeira;
}

// Builds the movements without writing them: one cash row for the cash part, one row per cheque
// and one bank row for the card part. v.Seq must be final, as it goes into the descriptions and
// the SEQ_VALES link. Advance 12 with cash 100 and VISA 50 gives a cash debit of 100 described
// "VALE Nº0012 DE …" and a bank debit of 50 under "CARTÃO VISA".
std::vector<TPosting> Postings(const TVale& v, const QList<ChequesRules::TCheque>& cheques, const TContext& ctx)
{
    std::vector<TPosting> out;
    const QString seq = QString::number(v.Seq);
    if (v.Dinheiro > rtl::Currency()) {
        MoneyRows::TCashMovement m;
        m.Data = v.DtCaixa;
        m.Descricao = QStringLiteral("VALE Nº") + Nnnn(v.Seq) + QStringLiteral(" DE ") + ctx.Nome;
        m.Forma = QStringLiteral("DINHEIRO");
        m.Nf = seq;
        m.Credito = rtl::Currency();
        m.Debito = Amount(v.LancarCaixa, v.Dinheiro);
        m.Setor = kCash;
        m.Departamento = v.Departamento;
        m.Funcionario = v.Funcionario;
        m.Ecf = ctx.Ecf;
        m.Usuario = ctx.Usuario;
        m.More.Set("SEQ_VALES", v.Seq);
        out.emplace_back(m);
    }
    for (const ChequesRules::TCheque& c : cheques) {
        // The company's own cheque will be drawn from its bank account, so it is a bank movement
        // under the advance's department. A received cheque leaves the cash desk and keeps its own
        // department.
        if (c.SnEmpresa == QStringLiteral("S")) {
            MoneyRows::TBankMovement b;
            b.Data = v.DtCaixa;
            b.Descricao = QStringLiteral("CHQ EMPRESA Nº") + QString::number(c.NrCheque) +
                          QStringLiteral(" DO VALE Nº") + Nnnn(v.Seq);
            b.Forma = QStringLiteral("CHEQUE");
            b.Nf = QString::number(c.NrCheque);
            b.Credito = rtl::Currency();
            b.Debito = Amount(v.LancarCaixa, c.Valor);
            // The sector is what lets SaveEdit tell a cheque's row from the cash or card row of
            // the same advance.
            b.Setor = kCheque;
            b.NrSeqCheque = c.NrSeq;
            b.Conta = c.CodContasEmpresa;
            b.Departamento = v.Departamento;
            b.Funcionario = v.Funcionario;
            b.Ecf = ctx.Ecf;
            b.More.Set("SEQ_VALES", v.Seq);
            out.emplace_back(b);
        } else {
            MoneyRows::TCashMovement m;
            m.Data = v.DtCaixa;
            m.Descricao =
                QStringLiteral("CHEQUE Nº") + QString::number(c.NrCheque) + QStringLiteral(" DO VALE Nº") + Nnnn(v.Seq);
            m.Forma = QStringLiteral("CHEQUE");
            m.Nf = QString::number(c.NrCheque);
            m.Credito = rtl::Currency();
            m.Debito = Amount(v.LancarCaixa, c.Valor);
            m.Setor = kCheque;
            m.Departamento = c.CodDepartamento;
            m.Funcionario = v.Funcionario;
            m.Ecf = ctx.Ecf;
            // The cheque's key, so that a later change of the advance finds the amount again.
            m.NrSeqCheque = c.NrSeq;
            m.More.Set("SEQ_VALES", v.Seq);
            out.emplace_back(m);
        }
    }
    if (v.Cartao > rtl::Currency()) {
        MoneyRows::TBankMovement b;
        b.Data = v.DtCaixa;
        b.Descricao = QStringLiteral("PGTO.REF.VALE.Nº") + Nnnn(v.Seq) + QStringLiteral(" DE ") + ctx.Nome;
        b.Forma = FormaDeposito(v.Bandeira);
        b.Nf = seq;
        b.Credito = rtl::Currency();
        b.Debito = Amount(v.LancarCaixa, v.Cartao);
        b.Setor = kCash;
        b.Conta = v.Conta;
        b.Departamento = v.Departamento;
        b.Funcionario = v.Funcionario;
        b.Ecf = ctx.Ecf;
        b.More.Set("SEQ_VALES", v.Seq);
        out.emplace_back(b);
    }
    return out;
}

// Prepares a new cheque of the company for the advance. The key is drawn at once, while the
// CHEQUES row is written only by SaveNew, which links it by the final number of the advance. A
// missing department becomes 0.
ChequesRules::TCheque CompanyCheque(TDatabase& db, const TVale& v)
{
    ChequesRules::TCheque c;
    c.NrSeq = ChequesRules::NextNrSeq(db);
    c.CodDepartamento = v.Departamento.value_or(0);
    c.SnEmpresa = QStringLiteral("S");
    c.CodSetor = kCheque;
    c.SeqVales = v.Seq;
    c.CodFuncionario = v.Funcionario;
    const QList<QVariantList> e =
        data::CachedRows(db, QStringLiteral("SELECT FIRST 1 RAZAO_SOCIAL, CIDADE FROM EMPRESA"));
    if (!e.isEmpty()) {
        c.Titular = e[0][0].toString();
        c.Cidade = e[0][1].toString();
    }
    return c;
}

// Marks a received cheque as handed to the employee, in memory only; SaveNew changes its row.
void HandOn(ChequesRules::TCheque& c, const TVale& v, const QString& nome)
{
    c.EmMaos = true;
    c.SeqVales = v.Seq;
    c.CodFuncionario = v.Funcionario;
    c.DsRepassado = nome;
    c.ChequeTroco = false;
}

// Stores a new advance and gives its number. v is changed in place: it gets the totals and the
// number.
int SaveNew(TDatabase& db, TVale& v, const QList<ChequesRules::TCheque>& cheques, const TContext& ctx)
{
    CheckLock(db, v.DtCaixa);
    // The totals are worked out again from the parts, so the stored Valor and Cheque agree with
    // the cheques written below.
    SomaTudo(v, cheques);
    TTransactionGuard guard(&db, QStringLiteral("vale de funcionário"));
    v.Seq = int(db.GenId(QStringLiteral("GEN_VALES_ID")));
    // A generator that has never been used may give 0, which is no valid number, so it is asked
    // once more.
    if (v.Seq <= 0) v.Seq = int(db.GenId(QStringLiteral("GEN_VALES_ID")));
    // VALES_SEM_CAIXA reads the other way round from its name: "SIM" means that the amounts are
    // booked. Load follows the same reading.
    db.ExecSQL(QStringLiteral(
                   "INSERT INTO VALES (SEQ_VALES, COD_FUNCIONARIO, DT_VALE, DT_CAIXA, MOTIVO, COD_DEPARTAMENTO, "
                   "VL_DINHEIRO, VL_CARTAO, BANDEIRA, COD_CONTAS_EMPRESA, VL_CHEQUE, FICHAS, VALOR, VALES_SEM_CAIXA) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {v.Seq, v.Funcionario, MoneyRows::When(v.DtVale), MoneyRows::When(v.DtCaixa), TextOrNull(v.Motivo),
                Opt(v.Departamento), MoneyRows::Money(v.Dinheiro), MoneyRows::Money(v.Cartao), TextOrNull(v.Bandeira),
                Opt(v.Conta), MoneyRows::Money(v.Cheque), v.Fichas, MoneyRows::Money(v.Valor),
                v.LancarCaixa ? QStringLiteral("SIM") : QStringLiteral("NÃO")});
    for (const ChequesRules::TCheque& c : cheques) {
        MoneyRows::TChequeRow row;
        row.Status = ChequesRules::Status::Repassado;
        row.More.Set("SEQ_VALES", v.Seq).Set("COD_FUNCIONARIO", v.Funcionario).Set("CHEQUE_TROCO", QStringLiteral("N"));
        // A company cheque is a new row. A received one already exists and only changes hands, so
        // it is changed by its key.
        if (c.SnEmpresa == QStringLiteral("S")) {
            // The key drawn by CompanyCheque is used when there is one; otherwise it is left
            // unset.
            row.Key = c.NrSeq > 0 ? std::optional<int>(c.NrSeq) : std::nullopt;
            row.NrCheque = c.NrCheque;
            row.CodBanco = c.CodBanco;
            row.Valor = c.Valor;
            row.Conta = c.CodContasEmpresa;
            row.Departamento = c.CodDepartamento;
            row.Setor = c.CodSetor;
            // Rounding down cuts the time off the due date: 45000.75 becomes 45000.
            row.More.Set("DT_EMISSAO", MoneyRows::When(c.Emissao))
                .Set("DT_PREDATADO", MoneyRows::When(std::floor(c.Predatado)));
            row.More.Set("CIDADE", c.Cidade).Set("TITULAR", c.Titular);
            row.More.Set("SN_EMPRESA", QStringLiteral("S")).Set("SN_COMPENSADO", QStringLiteral("N")).Set("VOLTOU", 0);
            MoneyRows::AddCheque(db, row);
        } else {
            row.More.Set("DT_MOVIMENTO", MoneyRows::When(rtl::Date())).Set("DS_REPASSADO", TextOrNull(ctx.Nome));
            row.More.Set("COD_CLIENTE_REPASSADO", Opt(c.CodClienteRepassado));
            MoneyRows::ChangeCheque(db, c.NrSeq, row);
        }
    }
    // Runs after the number is drawn and the cheques are stored, since the movements refer to
    // both.
    for (const TPosting& p : Postings(v, cheques, ctx)) {
        if (const auto* m = std::get_if<MoneyRows::TCashMovement>(&p)) MoneyRows::AddCash(db, *m);
        else MoneyRows::AddBank(db, std::get<MoneyRows::TBankMovement>(p));
    }
    // The last step, so that the advance, its cheques and its movements become permanent together.
    guard.Commit();
    return v.Seq;
}

// Changes dates, reason, department and the booking option, but not the amounts, which the UPDATE
// leaves out. Since the cash and card amounts of `after` go into the movements, it must carry the
// stored ones, as Load gives them.
void SaveEdit(TDatabase& db, const TVale& before, const TVale& after)
{
    // The movements depend on these three values only. A new reason or advance date leaves them
    // alone and so is possible on a closed day as well.
    const bool postings = before.DtCaixa != after.DtCaixa || before.Departamento != after.Departamento ||
                          before.LancarCaixa != after.LancarCaixa;
    if (postings) {
        // Both days are checked, because the movement disappears from one and appears on the
        // other.
        CheckLock(db, before.DtCaixa);
        CheckLock(db, after.DtCaixa);
    }
    TTransactionGuard guard(&db, QStringLiteral("alteração de vale de funcionário"));
    db.ExecSQL(QStringLiteral(
                   "UPDATE VALES SET DT_VALE = ?, DT_CAIXA = ?, MOTIVO = ?, COD_DEPARTAMENTO = ?, VALES_SEM_CAIXA = ? "
                   "WHERE SEQ_VALES = ?"),
               {MoneyRows::When(after.DtVale), MoneyRows::When(after.DtCaixa), TextOrNull(after.Motivo),
                Opt(after.Departamento), after.LancarCaixa ? QStringLiteral("SIM") : QStringLiteral("NÃO"), after.Seq});
    if (postings) {
        // The amount comes from the cheque itself, because the movement may hold zero: a cheque of
        // 300 saved with the option off has debit 0, and turning it on must bring the 300 back.
        // Movements already excluded are left out.
        const QList<QVariantList> cash =
            data::CachedRows(db,
                             QStringLiteral("SELECT C.COD_CAIXA, C.COD_SETOR, CH.VL_CHEQUE FROM CAIXA C LEFT JOIN "
                                            "CHEQUES CH ON CH.NR_SEQ = C.NR_SEQ_CHEQUE "
                                            "WHERE C.SEQ_VALES = ? AND C.USUARIO_EXCLUIU IS NULL"),
                             {after.Seq});
        for (const QVariantList& r : cash) {
            const bool cheque = r[1].toInt() == kCheque;
            MoneyRows::TCashMovement m;
            m.Data = after.DtCaixa;
            m.Debito = Amount(after.LancarCaixa, cheque ? rtl::Currency(r[2].toDouble()) : after.Dinheiro);
            if (!cheque) m.Departamento = after.Departamento; // a received cheque keeps its own department
            MoneyRows::ChangeCash(db, r[0].toInt(), m);
        }
        const QList<QVariantList> bank =
            data::CachedRows(db,
                             QStringLiteral("SELECT B.COD_CAIXA_BANCO, B.COD_SETOR, CH.VL_CHEQUE FROM CAIXA_BANCO B "
                                            "LEFT JOIN CHEQUES CH ON CH.NR_SEQ = "
                                            "B.NR_SEQ_CHEQUE WHERE B.SEQ_VALES = ? AND B.USUARIO_EXCLUIU IS NULL"),
                             {after.Seq});
        for (const QVariantList& r : bank) {
            const bool cheque = r[1].toInt() == kCheque;
            MoneyRows::TBankMovement b;
            b.Data = after.DtCaixa;
            b.Debito = Amount(after.LancarCaixa, cheque ? rtl::Currency(r[2].toDouble()) : after.Cartao);
            // Unlike in the cash rows, the cheques here are the company's own and follow the
            // advance's department, as in Postings.
            b.Departamento = after.Departamento;
            MoneyRows::ChangeBank(db, r[0].toInt(), b);
        }
    }
    guard.Commit();
}

// Takes the advance back: its movements and company cheques are excluded in the user's name,
// received cheques are released, and the VALES row itself is removed.
void Delete(TDatabase& db, int seq, std::optional<int> usuario, rtl::TDateTime now)
{
    // The day of the movements and the day on the advance can differ, so each is checked where it
    // exists.
    const QVariant dt = db.QueryValue(
        QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE SEQ_VALES = ? AND USUARIO_EXCLUIU IS NULL"), {seq});
    if (!dt.isNull()) CheckLock(db, Moment(dt), true);
    const QVariant own = db.QueryValue(QStringLiteral("SELECT DT_CAIXA FROM VALES WHERE SEQ_VALES = ?"), {seq});
    if (!own.isNull()) CheckLock(db, Moment(own), true);
    TTransactionGuard guard(&db, QStringLiteral("exclusão de vale de funcionário"));
    MoneyRows::TExclusion e;
    e.Usuario = usuario;
    e.Data = now;
    MoneyRows::Exclude(db, {MoneyRows::TTable::Caixa, MoneyRows::TLink::Advance, seq}, e);
    MoneyRows::Exclude(db, {MoneyRows::TTable::CaixaBanco, MoneyRows::TLink::Advance, seq}, e);
    MoneyRows::TRowsOf ownCheques{MoneyRows::TTable::Cheques, MoneyRows::TLink::Advance, seq};
    ownCheques.Own = true;
    MoneyRows::Exclude(db, ownCheques, e);
    MoneyRows::TColumns cleared;
    for (const char* c : kTieColumns) cleared.Set(c, QVariant());
    MoneyRows::TRowsOf theirs{MoneyRows::TTable::Cheques, MoneyRows::TLink::Advance, seq};
    theirs.Own = false;
    // The cleared columns include SEQ_VALES, so after this step the received cheques can no longer
    // be found from the advance. Anything else that needs the link has to come before.
    MoneyRows::Change(db, theirs, cleared);
    db.ExecSQL(QStringLiteral("DELETE FROM VALES WHERE SEQ_VALES = ?"), {seq});
    guard.Commit();
}

TVale Load(TDatabase& db, int seq)
{
    TVale v;
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral(
            "SELECT SEQ_VALES, COD_FUNCIONARIO, COD_DEPARTAMENTO, DT_VALE, DT_CAIXA, MOTIVO, VL_DINHEIRO, VL_CARTAO, "
            "VL_CHEQUE, VALOR, FICHAS, BANDEIRA, COD_CONTAS_EMPRESA, VALES_SEM_CAIXA FROM VALES WHERE SEQ_VALES = ?"),
        {seq});
    // An unknown number gives an advance with its default values and no error; the caller has to
    // notice it.
    if (rows.isEmpty()) return v;
    const QVariantList& r = rows[0];
    v.Seq = r[0].toInt();
    v.Funcionario = r[1].toInt();
    v.Departamento = OptInt(r[2]);
    v.DtVale = Moment(r[3]);
    v.DtCaixa = Moment(r[4]);
    v.Motivo = r[5].toString();
    v.Dinheiro = r[6].toDouble();
    v.Cartao = r[7].toDouble();
    v.Cheque = r[8].toDouble();
    v.Valor = r[9].toDouble();
    v.Fichas = r[10].toDouble();
    v.Bandeira = r[11].toString();
    v.Conta = OptInt(r[12]);
    // Anything but "NÃO" counts as booked, an empty column included.
    v.LancarCaixa = r[13].toString() != QStringLiteral("NÃO");
    return v;
}

// Gives the cheques handed over with the advance, in key order, leaving out excluded ones and
// those marked CHEQUE_TROCO; a null mark counts as 'N'.
QList<ChequesRules::TCheque> LoadCheques(TDatabase& db, int seq)
{
    QList<ChequesRules::TCheque> out;
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral(
            "SELECT NR_SEQ, NR_CHEQUE, VL_CHEQUE, DT_PREDATADO, CIDADE, TITULAR, SN_EMPRESA, COD_CONTAS_EMPRESA, "
            "COD_DEPARTAMENTO FROM CHEQUES WHERE SEQ_VALES = ? AND COALESCE(CHEQUE_TROCO, 'N') = 'N' "
            "AND USUARIO_EXCLUIU IS NULL ORDER BY NR_SEQ"),
        {seq});
    for (const QVariantList& r : rows) {
        ChequesRules::TCheque c;
        c.NrSeq = r[0].toInt();
        c.NrCheque = r[1].toInt();
        c.Valor = r[2].toDouble();
        c.Predatado = Moment(r[3]);
        c.Cidade = r[4].toString();
        c.Titular = r[5].toString();
        // Reduced to "S" or "N", so that a null in an old row reads as a received cheque, and
        // EmMaos below follows from it.
        c.SnEmpresa = r[6].toString() == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N");
        c.CodContasEmpresa = OptInt(r[7]);
        c.CodDepartamento = r[8].toInt();
        c.EmMaos = c.SnEmpresa != QStringLiteral("S");
        out.append(c);
    }
    return out;
}

QStringList ReceiptLines(const TReceipt& r)
{
    const QString dashes(kColumns, QLatin1Char('-'));
    // A negative margin gives no blanks, otherwise one more than the number: 0 gives one, 3 gives
    // four.
    const QString margin(r.Margem < 0 ? 0 : r.Margem + 1, QLatin1Char(' '));
    QStringList body;
    body << dashes;
    // Cut to the width before centring, so the blanks are worked out from the text that is
    // printed.
    const QString fantasia = FuncoesU::StripAccents(r.Fantasia.left(kColumns)).trimmed();
    body << QString(print::CentreBlanks(int(fantasia.size()), kColumns), QLatin1Char(' ')) + fantasia;
    body << dashes << QStringLiteral("----------------- VALE -----------------") << dashes;
    if (!r.Motivo.isEmpty()) {
        const QString motivo = FuncoesU::StripAccents(r.Motivo);
        body << motivo.left(kColumns);
        // The reason takes two lines at most: characters 41 to 80 go on the second, which is left
        // out when blank, and the rest is not printed.
        if (!motivo.mid(kColumns, kColumns).trimmed().isEmpty()) body << motivo.mid(kColumns, kColumns);
    }
    body << dashes;
    body << QStringLiteral("DATA   : ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), r.Now);
    body << QStringLiteral("HORA   : ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), r.Now);
    body << QStringLiteral("VALOR  : ") + r.Valor;
    body << QStringLiteral("FUNCION: ") + r.Nome;
    // Room for the signature above the line.
    for (int i = 0; i < 4; ++i) body << QStringLiteral(" ");
    body << QStringLiteral("          ____________________          ")
         << QStringLiteral("               ASSINATURA               ");
    body << QStringLiteral(" ") << QStringLiteral("Mirav Rivurudi") << dashes;
    QStringList out;
    for (const QString& l : body) out << margin + l;
    return out;
}

QStringList Meses()
{
    return {QStringLiteral("TODOS"),    QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"),
            QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),
            QStringLiteral("JUNHO"),    QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),
            QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),
            QStringLiteral("DEZEMBRO")};
}

namespace {
// Shared by both filters. The first parameter is the employee, so Params has to begin with it and
// further conditions are added behind.
const char* const kListSql = "SELECT SEQ_VALES, DT_VALE, VALOR, MOTIVO FROM VALES WHERE COD_FUNCIONARIO = ?";
}

// Lists one month, or the whole year for month 0. With a bad year only Error is filled and Sql
// stays empty.
TFilter MonthFilter(int funcionario, int mes, const QString& ano)
{
    TFilter f;
    bool ok = false;
    const int year = ano.trimmed().toInt(&ok);
    if (!ok || year <= 0 || year > 9999) {
        f.Error = QStringLiteral("ANO inválido!");
        return f;
    }
    const rtl::TDateTime from = rtl::EncodeDate(year, mes == 0 ? 1 : mes, 1);
    // The end is the first day after the period and is itself excluded, so times on the last day
    // count. Month 2 of 2024 runs from 01/02 to before 01/03; month 12 and the whole year end
    // before 01/01/2025.
    const rtl::TDateTime to =
        mes == 0 || mes == 12 ? rtl::EncodeDate(year + 1, 1, 1) : rtl::EncodeDate(year, mes + 1, 1);
    f.Sql = QString::fromLatin1(kListSql) + QStringLiteral(" AND DT_VALE >= ? AND DT_VALE < ? ORDER BY DT_VALE");
    f.Params = {funcionario, MoneyRows::When(from), MoneyRows::When(to)};
    f.Periodo = QStringLiteral("PERÍODO: ") + Meses().value(mes) + QStringLiteral("/") + QString::number(year);
    return f;
}

// Takes a period, a number, both or neither; both narrow the list together. Error must be looked
// at before Sql, which already holds the start of the statement when a date is refused.
TFilter PeriodFilter(int funcionario, const QString& de, const QString& ate, const QString& numero)
{
    TFilter f;
    f.Sql = QString::fromLatin1(kListSql);
    f.Params = {funcionario};
    rtl::TDateTime from = 0, to = 0;
    const bool hasFrom = !de.trimmed().isEmpty() && rtl::TryStrToDate(de.trimmed(), from);
    const bool hasTo = !ate.trimmed().isEmpty() && rtl::TryStrToDate(ate.trimmed(), to);
    if (hasFrom && hasTo) {
        // Up to the start of the next day, so that the last second of the last day is whole.
        f.Sql += QStringLiteral(" AND DT_VALE >= ? AND DT_VALE < ?");
        f.Params << MoneyRows::When(rtl::DateOf(from)) << MoneyRows::When(rtl::IncDay(rtl::DateOf(to)));
        f.Periodo = QStringLiteral("PERÍODO: ") + rtl::DateToStr(from) + QStringLiteral(" À ") + rtl::DateToStr(to);
    } else if (hasFrom || hasTo || !de.trimmed().isEmpty() || !ate.trimmed().isEmpty()) {
        f.Error = hasFrom ? QStringLiteral("Período Final inválido!") : QStringLiteral("Período Inicial inválido!");
        return f;
    } else {
        f.Periodo = QStringLiteral("PERÍODO: ");
    }
    if (!numero.trimmed().isEmpty()) {
        bool ok = false;
        const int n = numero.trimmed().toInt(&ok);
        f.Sql += QStringLiteral(" AND SEQ_VALES = ?");
        // A number that cannot be read becomes -1. SaveNew's numbers come from a generator, so
        // this finds nothing instead of listing everything.
        f.Params << (ok ? n : -1);
    }
    f.Sql += QStringLiteral(" ORDER BY DT_VALE");
    return f;
}

// At least three digits: 7 gives "007", 1234 stays whole.
QString CountText(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }
QString TotalText(rtl::Currency total) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), total.ToDouble()); }

QString ReceiptSentence(const QString& nome, const QString& cpf, rtl::Currency valor, rtl::TDateTime dtCaixa,
                        rtl::TDateTime dtVale)
{
    const QString digits = FuncoesU::OnlyDigits(cpf);
    // Only a CPF with exactly 11 digits is formatted; any other text is printed as it was stored.
    const QString cpfText = digits.size() == 11 ? FuncoesU::FormatCpf(digits) : cpf;
    // Two dates are at work: the day of receipt comes from dtCaixa, the salary month from dtVale.
    // An advance dated 28/03 and paid out on 02/04 says "NO DIA 02/04" but counts for month 3.
    return QStringLiteral("EU, ") + nome + QStringLiteral(", PORTADOR DO CPF:") + cpfText +
           QStringLiteral(", CONFIRMO O RECEBIMENTO DE R$") + TotalText(valor) + QStringLiteral("(") +
           ExtensoU::AmountInWords(valor.ToDouble()).toUpper() + QStringLiteral(") NO DIA ") +
           rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), dtCaixa) + QStringLiteral(". ANTECIPAÇÃO") +
           QStringLiteral(" QUE SERÁ CONTABILIZADA NO SALÁRIO DO MÊS ") + QString::number(rtl::MonthOf(dtVale)) +
           QStringLiteral(" DE ") + QString::number(rtl::YearOf(dtVale)) + QStringLiteral(".");
}

} // namespace ValesRules
