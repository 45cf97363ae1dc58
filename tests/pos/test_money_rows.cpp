// The money rows through their one writer. A table of movements (cash in and out, a bank entry
// with its cash copy, a deposit, a transfer, a checkout paid in cash, card and two instalments, a
// settlement with interest and discount, a cheque and an exclusion) is checked column by column
// against a committed dump made once from the writers as they stood before the money rows had one
// writer; a missing reference is written and the test fails, so that a regenerated one is
// reviewed. Then the cash and account locks from each caller, and a fault forced mid-way through a
// checkout.

#include "MoneyRowsSale.h"
#include "finance/cadFechamentoRules.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/ChequeStatusRules.h"
#include "finance/cash/ChequesRules.h"
#include "finance/cash/MovBancoRules.h"
#include "finance/cash/MovCaixaRules.h"
#include "finance/payables/PagarDesfazerRules.h"
#include "finance/payables/cadBaixaPagarGrava.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "money/MoneyRows.h"
#include "pos/cadFecharVendaGrava.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/Station.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace moneyrowsgolden {

using rtl::Currency;

// The dates are fixed, not taken from the clock, so that the dump is the same on each run. They
// also fall before 31/03/2026, the date up to which the lock tests block cash and account.
const rtl::TDateTime kDay = rtl::EncodeDate(2026, 3, 10);
const rtl::TDateTime kNow = kDay + rtl::EncodeTime(15, 30, 0, 0);

// Opens the station in its constructor, so a fixture that holds one as a member has a connected
// database before its SetUp runs.
class TGoldenStation : public TStation {
public:
    TGoldenStation()
    {
        WriteConfig();
        Open();
    }
    TDatabase& Db() { return *dados->Dados; }
    void Exec(const QString& sql, const QVariantList& params = {}) { Db().ExecSQL(sql, params); }
};

// Every column of every row of the money tables, nulls left out, keys in order. A moment taken
// from the clock (an exclusion's date) reads "<agora>".
QString Dump(TDatabase& db)
{
    // Each table is paired with the key column that orders its rows. Customer rows are not among
    // them, so a test that changes a customer's balance has to add it to the text itself.
    return salerows::DumpByValue(db, {{"CAIXA", "COD_CAIXA"},
                                      {"CAIXA_BANCO", "COD_CAIXA_BANCO"},
                                      {"RECEBER", "REC_CODIGO"},
                                      {"CHEQUES", "NR_SEQ"},
                                      {"PARCELAS_PAGAR", "CD_CONTASPAGAR"}});
}

// GoogleTest builds a new fixture object for each test, so each one gets its own station, and the
// rows and generators below are set up afresh.
class MoneyRowsGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        // User 7 is the operator whom the movements name by code and by login; customer 5 is the
        // buyer and customer 1 the consumer.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (1, 'CONSUMIDOR', "
                "'ATIVO', 0)");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (5, 'MARIA', 'ATIVO', 0)");
        // The statement works whether or not the bank is already there, so the seed does not
        // depend on what the database starts with.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO') MATCHING (COD_BANCO)");
        // Two accounts, so that transfers have a source and a target: account 1 gets branch 1000
        // and number 9901, account 2 gets 2000 and 9902.
        for (int conta : {1, 2})
            st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                    "CONTA, "
                    "DIGITO2, COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, 1, 'CORRENTE', ?, '5', ?, '7', 1, "
                    "'SP', "
                    "'1', 'LOJA')",
                    {conta, QString::number(1000 * conta), QString::number(9900 + conta)});
        // Fixed keys, so that the dump does not depend on the template's generators.
        for (const char* g : {"GEN_CAIXA_ID", "GEN_CAIXA_BANCO_ID", "GEN_RECEBER_ID", "GEN_CHEQUES_ID",
                              "GEN_RECTO_CODIGO_ID", "GEN_PARCELASPAGAR_ID"})
            st.Db().ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(QLatin1String(g)));
    }

    TGoldenStation st;
};

// Sale 123 on register 1.
void Sale123(TDatabase& db) { moneyrowssale::InsertSale(db, 123, 1); }
// Register 1 here has to agree with the one given to Sale123. Calling it again draws a new
// receivable key.
cadFecharVendaGrava::TClosing Closing123(TDatabase& db) { return moneyrowssale::CashCardAndTwoInstalments(db, 123, 1); }

// Runs the table of movements; each step asserts that it was accepted.
void RunMovements(TDatabase& db)
{
    // Cash in and cash out.
    MovCaixaRules::TSaveContext mc;
    mc.LoggedUser = 7;
    mc.Now = kNow;
    MovCaixaRules::TMovement in;
    in.Kind = MovCaixaRules::TKind::Fundos;
    in.Data = kNow;
    in.Descricao = QStringLiteral("FUNDO DE CAIXA");
    // The pair holds money in first and money out second: the fund is {100, 0} and the withdrawal
    // below {0, 30,25}.
    in.Valor = {Currency(100), Currency(0)};
    in.Usuario = 7;
    in.UsuarioLogin = QStringLiteral("OPER1");
    in.Ecf = 1;
    MovCaixaRules::TSaveOptions noPayable;
    // The fund is saved with the payable switched off, while the withdrawal goes with default
    // options.
    noPayable.NoPayable = true;
    const MovCaixaRules::TSaveResult rin = MovCaixaRules::Save(db, in, noPayable, {}, mc);
    // An ASSERT leaves only this helper, not the test that called it; the caller has to look at
    // HasFatalFailure before it uses the rows.
    ASSERT_TRUE(rin.Ok()) << rin.Refusal.toStdString();
    // The copy keeps the date, user and register of the fund; only the kind, text and amounts
    // differ.
    MovCaixaRules::TMovement out = in;
    out.Kind = MovCaixaRules::TKind::Sangria;
    out.Descricao = QStringLiteral("SANGRIA");
    out.Valor = {Currency(0), rtl::StrToCurr(QStringLiteral("30,25"))};
    const MovCaixaRules::TSaveResult rout = MovCaixaRules::Save(db, out, {}, {}, mc);
    ASSERT_TRUE(rout.Ok()) << rout.Refusal.toStdString();

    // A bank entry with its cash copy, a deposit of cash and a transfer.
    MovBancoRules::TMovementContext bc;
    bc.Now = kNow;
    bc.Station.Ecf = 1;
    MovBancoRules::TMovement bank;
    bank.Kind = MovBancoRules::TKind::Entrada;
    bank.Conta = 1;
    bank.Data = kDay;
    bank.Descricao = QStringLiteral("DEPOSITO CLIENTE");
    bank.Forma = QStringLiteral("DEPÓSITO");
    bank.Credito = rtl::StrToCurr(QStringLiteral("250,50"));
    bank.Usuario = 7;
    // Asks for the cash copy, so this one call writes to the bank and to the cash. The entry is
    // dated at midnight of the day, while the context carries the time 15:30.
    bank.ReplicarCaixa = true;
    const MovBancoRules::TMovementResult rbank = MovBancoRules::SaveMovement(db, bank, bc);
    ASSERT_TRUE(rbank.Ok()) << rbank.Refusal.toStdString();
    MovBancoRules::TDeposit dep;
    dep.Conta = 1;
    dep.Data = kNow;
    dep.Valor = Currency(40);
    dep.Usuario = 7;
    dep.Ecf = 1;
    const MovBancoRules::TPairResult rdep = MovBancoRules::Deposit(db, dep);
    ASSERT_TRUE(rdep.Ok()) << rdep.Refusal.toStdString();
    MovBancoRules::TTransfer tr;
    tr.Origem = 1;
    // Money goes from account 1 to account 2; the second table of movements sends it the other
    // way.
    tr.Destino = 2;
    tr.Data = kNow;
    tr.Valor = Currency(75);
    tr.Usuario = 7;
    const MovBancoRules::TPairResult rtr = MovBancoRules::Transfer(db, tr);
    ASSERT_TRUE(rtr.Ok()) << rtr.Refusal.toStdString();

    // A checkout paid in cash, debit card and two instalments.
    Sale123(db);
    cadFecharVendaGrava::TClosing c = Closing123(db);
    // Record gives no result to check: a failure arrives as an exception and ends the test.
    cadFecharVendaGrava::Record(db, c);

    // The first instalment settled with interest and discount, in cash.
    const int first = db.QueryValue(QStringLiteral("SELECT MIN(REC_CODIGO) FROM RECEBER WHERE NOTA_FISCAL = 123 AND "
                                                   "BO_RECEBIDA = 'N'"))
                          .toInt();
    // With no open instalment MIN is null and reads as 0, which stops the table here rather than
    // settling a row that does not exist.
    ASSERT_GT(first, 0);
    BaixaReceberGrava::TBaixa b;
    b.Origem = BaixaReceberGrava::Origem::Manual;
    b.RecCodigo = first;
    b.Parcela = Currency(30);
    b.Juros = rtl::StrToCurr(QStringLiteral("1,50"));
    b.Desconto = rtl::StrToCurr(QStringLiteral("0,50"));
    // 30,00 + 1,50 of interest - 0,50 of discount = 31,00, all of it in cash; the amounts have to
    // agree with each other.
    b.Receber = Currency(31);
    b.Dinheiro = Currency(31);
    b.DtPgto = kNow;
    b.UsuarioRecebeu = 7;
    BaixaReceberGrava::TAmbiente amb;
    amb.Usuario = 7;
    amb.Ecf = 1;
    amb.Agora = kNow;
    BaixaReceberGrava::Post(db, b, amb);

    // A cheque typed in, with its cash row.
    ChequesRules::TCheque chq;
    chq.NrCheque = 7;
    chq.CodBanco = 237;
    chq.Valor = rtl::StrToCurr(QStringLiteral("123,45"));
    // Thirty days after 10/03/2026 is 09/04/2026.
    chq.Predatado = kDay + 30;
    chq.Cidade = QStringLiteral("SAO PAULO - SP");
    chq.Titular = QStringLiteral("MARIA SILVA");
    chq.CodCliente = 5;
    chq.CodDepartamento = 1;
    const ChequesRules::TManualResult rchq = ChequesRules::SaveManual(db, chq, QStringLiteral("MARIA SILVA"),
                                                                      ChequesRules::TManualContext{kNow, 7, 1, true});
    ASSERT_TRUE(rchq.Refusal.Ok()) << rchq.Refusal.Text.toStdString();

    // The fund excluded on the cash console.
    CaixaAcoesRules::TExclusionContext ex;
    ex.Usuario = 7;
    ex.Autorizou = 7;
    ex.Now = kNow;
    // The row is found by the key that the first save returned. It comes last, so that the other
    // movements are recorded while the fund still stands.
    const CaixaAcoesRules::TExclusionResult rex =
        CaixaAcoesRules::ExcludeCashTab(db, {{CaixaAcoesRules::TTipo::Caixa, rin.CodCaixa}}, ex);
    ASSERT_TRUE(rex.Ok()) << rex.Refusal.toStdString();
    ASSERT_EQ(rex.Excluidos, 1);
}

// The dump compared line by line with the committed reference `name`.
void MatchesReference(const QString& dump, const char* name)
{
    // The folder comes from the build as a macro, which has to expand to a string literal for
    // QStringLiteral to accept it.
    const QString path = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + QLatin1Char('/') + QLatin1String(name);
    QFile f(path);
    // To renew a reference, delete its file and run the test: this branch stores the new dump and
    // fails once, and the next run compares against it.
    if (!f.exists()) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dump.toUtf8());
        FAIL() << "reference written, review it: " << path.toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = dump.split(QLatin1Char('\n'));
    // Runs to the longer of the two lists, with an empty string standing in for the side that has
    // ended, so surplus and missing rows both show. A row lost in the middle shifts the rest, so
    // the first mismatch reported is the one to look at.
    for (int i = 0; i < std::max(expected.size(), got.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : QString(), i < expected.size() ? expected[i] : QString())
            << "row " << i + 1;
}

TEST_F(MoneyRowsGolden, TheTableOfMovementsLeavesTheRowsOfTheReference)
{
    RunMovements(st.Db());
    // Without this stop a half-run table would be compared, or even stored as the new reference
    // when the file is missing.
    if (HasFatalFailure()) return;
    MatchesReference(Dump(st.Db()), "linhas_dinheiro.txt");
}

// The cheque's state as a list shows it.
ChequeAcoesRules::TListed Listed(TDatabase& db, int nrSeq)
{
    // The status is read from the row at the moment of the call. Steps that move a cheque on
    // therefore call this again each time, since the status from before the last step would be out
    // of date.
    return {nrSeq, db.QueryValue(QStringLiteral("SELECT STATUS FROM CHEQUES WHERE NR_SEQ = ?"), {nrSeq}).toString()};
}

// A customer's cheque `nr` of `valor` typed in with its cash row; returns its NR_SEQ.
int TypedCheque(TDatabase& db, int nr, const char* valor)
{
    ChequesRules::TCheque chq;
    chq.NrCheque = nr;
    chq.CodBanco = 237;
    // The amount is text with a decimal comma, such as "150,00".
    chq.Valor = rtl::StrToCurr(QLatin1String(valor));
    chq.Predatado = kDay + 30;
    chq.Cidade = QStringLiteral("SAO PAULO - SP");
    chq.Titular = QStringLiteral("MARIA SILVA");
    chq.CodCliente = 5;
    chq.CodDepartamento = 1;
    const ChequesRules::TManualResult r = ChequesRules::SaveManual(db, chq, QStringLiteral("MARIA SILVA"),
                                                                   ChequesRules::TManualContext{kNow, 7, 1, true});
    // An EXPECT, because GoogleTest allows ASSERT only in functions that return nothing; a refused
    // cheque is noted and the caller goes on with the key below.
    EXPECT_TRUE(r.Refusal.Ok()) << r.Refusal.Text.toStdString();
    return r.NrSeq;
}

// The cheques through their states, the register's supply, withdrawal and the bank's money moved
// to and from the cash, a payable paid and undone, the register opened and closed; each step
// asserts that it was accepted.
void RunOperations(TDatabase& db)
{
    using namespace ChequeStatusRules;
    // One context serves the operations on cheques, with user 7 and the fixed moment; the date of
    // each step is passed on its own.
    const TContext ctx{7, 7, 1, kNow};

    // A supply and a withdrawal of the register, cash to the bank, bank to the cash, a transfer.
    MovCaixaRules::TSaveContext mc;
    mc.LoggedUser = 7;
    mc.Now = kNow;
    MovCaixaRules::TMovement supply;
    supply.Kind = MovCaixaRules::TKind::Fundos;
    supply.Data = kNow;
    supply.Descricao = QStringLiteral("SUPRIMENTO");
    supply.Valor = {Currency(200), Currency(0)};
    supply.Usuario = 7;
    supply.UsuarioLogin = QStringLiteral("OPER1");
    supply.Ecf = 1;
    MovCaixaRules::TSaveOptions noPayable;
    noPayable.NoPayable = true;
    const MovCaixaRules::TSaveResult rsup = MovCaixaRules::Save(db, supply, noPayable, {}, mc);
    ASSERT_TRUE(rsup.Ok()) << rsup.Refusal.toStdString();
    // As in the first table, the withdrawal starts as a copy of the supply and swaps the side of
    // the amount: 200 in, 45,10 out.
    MovCaixaRules::TMovement withdrawal = supply;
    withdrawal.Kind = MovCaixaRules::TKind::Sangria;
    withdrawal.Descricao = QStringLiteral("SANGRIA");
    withdrawal.Valor = {Currency(0), rtl::StrToCurr(QStringLiteral("45,10"))};
    const MovCaixaRules::TSaveResult rwd = MovCaixaRules::Save(db, withdrawal, {}, {}, mc);
    ASSERT_TRUE(rwd.Ok()) << rwd.Refusal.toStdString();
    MovBancoRules::TDeposit dep;
    dep.Conta = 2;
    dep.Data = kNow;
    dep.Valor = Currency(60);
    dep.Usuario = 7;
    dep.Ecf = 1;
    const MovBancoRules::TPairResult rdep = MovBancoRules::Deposit(db, dep);
    ASSERT_TRUE(rdep.Ok()) << rdep.Refusal.toStdString();
    // The reverse of the deposit above: 25,75 leaves account 1 and enters the cash of register 1.
    MovBancoRules::TWithdrawal saque;
    saque.Conta = 1;
    saque.Data = kNow;
    saque.Valor = rtl::StrToCurr(QStringLiteral("25,75"));
    saque.Usuario = 7;
    saque.Ecf = 1;
    const MovBancoRules::TPairResult rsaque = MovBancoRules::Withdraw(db, saque);
    ASSERT_TRUE(rsaque.Ok()) << rsaque.Refusal.toStdString();
    MovBancoRules::TTransfer tr;
    tr.Origem = 2;
    tr.Destino = 1;
    tr.Data = kNow;
    tr.Valor = Currency(15);
    tr.Usuario = 7;
    const MovBancoRules::TPairResult rtr = MovBancoRules::Transfer(db, tr);
    ASSERT_TRUE(rtr.Ok()) << rtr.Refusal.toStdString();

    // Cheque 11 deposited, cleared at the bank and returned.
    const int deposited = TypedCheque(db, 11, "150,00");
    MovBancoRules::TChequeDeposit cd;
    cd.NrSeq = deposited;
    cd.Conta = 1;
    cd.Data = kDay;
    cd.Now = kNow;
    cd.Usuario = 7;
    // The deposit takes the status the user saw in the list, here read just before the call.
    cd.ListedStatus = Listed(db, deposited).Status;
    const MovBancoRules::TPairResult rcd = MovBancoRules::DepositCheque(db, cd);
    ASSERT_TRUE(rcd.Ok()) << rcd.Refusal.toStdString();
    TClearing clearing;
    clearing.Choice = TChoice::Banco;
    clearing.Data = kDay + 2;
    const TDone rclear = Clear(db, Listed(db, deposited), clearing, ctx);
    ASSERT_TRUE(rclear.Ok()) << rclear.Refusal.toStdString();
    const ChequeAcoesRules::TResult rret = ChequeAcoesRules::Return(db, Listed(db, deposited), kDay + 3, ctx);
    ASSERT_TRUE(rret.Ok()) << rret.Refusal.toStdString();

    // Cheque 12 cleared into the cash, cheque 13 back unpaid and then paid in cash, cheque 14
    // passed on exchanged for money, cheque 15 reversed (excluded with its cash row).
    const int inCash = TypedCheque(db, 12, "80,00");
    TClearing money;
    // The choice decides where the money goes: cheque 11 was cleared at the bank, this one into
    // the cash.
    money.Choice = TChoice::Dinheiro;
    money.Data = kDay + 1;
    const TDone rmoney = Clear(db, Listed(db, inCash), money, ctx);
    ASSERT_TRUE(rmoney.Ok()) << rmoney.Refusal.toStdString();
    const int bounced = TypedCheque(db, 13, "64,30");
    // This step only records that the cheque came back, with status and return count set together;
    // the money comes in with PaidInCash one day later.
    TPlainState back;
    back.Data = kDay + 4;
    back.Status = ChequesRules::Status::Voltou1;
    back.Voltou = 1;
    const TDone rback = SaveState(db, Listed(db, bounced), back);
    ASSERT_TRUE(rback.Ok()) << rback.Refusal.toStdString();
    const TDone rpaid = PaidInCash(db, Listed(db, bounced), kDay + 5, ctx);
    ASSERT_TRUE(rpaid.Ok()) << rpaid.Refusal.toStdString();
    const int passed = TypedCheque(db, 14, "300,00");
    TPassOn pass;
    // The receiver is customer 1, seeded in SetUp under this same name.
    pass.Recebedor = 1;
    pass.Nome = QStringLiteral("CONSUMIDOR");
    pass.Data = kDay + 1;
    pass.Trocado = true;
    pass.Taxa = 3;
    // PassOn takes a list of cheques; here it holds just one.
    const TDone rpass = PassOn(db, {Listed(db, passed)}, pass, ctx);
    ASSERT_TRUE(rpass.Ok()) << rpass.Refusal.toStdString();
    const int reversed = TypedCheque(db, 15, "12,00");
    const ChequeAcoesRules::TResult rrev = ChequeAcoesRules::Exclude(db, Listed(db, reversed), ctx);
    ASSERT_TRUE(rrev.Ok()) << rrev.Refusal.toStdString();

    // A supplier's payable of 90,00 paid in cash and the payment undone.
    db.ExecSQL(QStringLiteral("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, "
                              "VL_RECEBER, BO_RECEBIDA, DT_VENCIMENTO, DESCRICAO, NF, COD_CLIENTE, COD_DEPARTAMENTO, "
                              "COD_SETOR, PAGAR_ID) VALUES (50, 1, 1, 90, 90, 'N', '2026-03-05', 'ENERGIA', '55', 5, "
                              "1, 2, 40)"));
    // Payable 50 was inserted with a fixed key below 100, where the generators restart, so it
    // cannot meet a drawn one.
    cadBaixaPagarGrava::TBaixa pay;
    pay.Parcelas = {{50, Currency(90)}};
    pay.Base = Currency(90);
    pay.Valores.Receber = Currency(90);
    pay.Valores.Dinheiro = Currency(90);
    pay.DtPagamento = kNow;
    pay.Usuario = 7;
    pay.Ecf = 1;
    cadBaixaPagarGrava::TAmbiente pamb;
    pamb.UsuarioLogado = 7;
    pamb.NomeUsuario = QStringLiteral("OPER1");
    const cadBaixaPagarGrava::TResultado rpay = cadBaixaPagarGrava::Post(db, pay, pamb);
    // The payment's code is what the undo needs to find it, so a zero has to stop the run here.
    ASSERT_GT(rpay.PgtoCodigo, 0);
    // Names the payable and its payment together. The moment is 0.01 of a day later, 14.4 minutes,
    // so the undo is dated 15:44:24 and can be told from the payment at 15:30.
    const PagarDesfazerRules::TResultado rundo =
        PagarDesfazerRules::Undo(db, {{50, rpay.PgtoCodigo, true, false}}, {7, 7, kNow + 0.01});
    ASSERT_EQ(rundo.Linhas, 1) << rundo.Avisos.join(QLatin1Char(' ')).toStdString();

    // Register 1 opened by hand and closed by the central register 9 into account 2.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_ECF"));
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_CODIGO_FECHAMENTO, "
                              "COD_CONTAS_EMPRESA) VALUES (1, '1', 9, 2)"));
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (9, '9')"));
    cadFechamentoRules::TAbertura open;
    open.Usuario = 7;
    open.NrCaixa = 1;
    open.UsuarioLogado = 7;
    // The shift runs from 06:00 to 22:00 of the same day, around the 15:30 of the other movements.
    open.Abertura = kDay + rtl::EncodeTime(6, 0, 0, 0);
    // The returned key identifies the shift and is handed to the closing below.
    const int shift = cadFechamentoRules::OpenManually(db, open);
    ASSERT_GT(shift, 0);
    cadFechamentoRules::TFechamento f;
    f.Fechamento = shift, f.Usuario = 7;
    // Counted against the system's figures two lines down: cash agrees at 500, while the card is
    // 1000 counted against 990, a difference of 10.
    f.Contado.Dinheiro = Currency(500), f.Contado.Cartao = Currency(1000), f.Contado.Troco = Currency(30);
    f.Abertura = open.Abertura, f.Data = kDay + rtl::EncodeTime(22, 0, 0, 0);
    f.Sistema.FUNDOS = Currency(20), f.Sistema.DINHEIRO = Currency(500), f.Sistema.CREDITO = Currency(990);
    // Reads the station row inserted above, so it has to come after those inserts; the register
    // number goes in as text.
    f.Estacao = cadFechamentoRules::ReadEstacao(db, QStringLiteral("1"));
    f.CentralClosing = true;
    f.Empresa = db.QueryValue(QStringLiteral("SELECT FIRST 1 COD_EMPRESA FROM EMPRESA")).toInt();
    f.UsuarioLogado = 7, f.Autorizou = 7, f.Agora = f.Data;
    // Closing must return the key of the very shift that was opened.
    ASSERT_EQ(cadFechamentoRules::Close(db, f), shift);
}

TEST_F(MoneyRowsGolden, TheChequeCashAndPayableOperationsLeaveTheRowsOfTheReference)
{
    RunOperations(st.Db());
    // The rows are compared only after a complete run, for the same reason as in the first table.
    if (HasFatalFailure()) return;
    MatchesReference(Dump(st.Db()), "linhas_dinheiro_operacoes.txt");
}

// Payables paid every way the payment screen pays them: cash and card with interest, discount and
// the creditor's credit in the general register; a console payment of two instalments with an own
// cheque, a customer's cheque in hand and a change cheque; a part payment and its remainder paid
// with the change as credit; then both first payments paid again (a re-settlement), one taking an
// own cheque off.
void RunPayables(TDatabase& db)
{
    // These two generators are used by the payments and are not among those restarted in SetUp, so
    // they are fixed here before the first payment.
    for (const char* g : {"GEN_PAGAR_PGTO_ID", "GEN_PAGAR_ORIGEM_ID"})
        db.ExecDirect(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 100").arg(QLatin1String(g)));
    // The balance of 80 is enough for the 20 and then the 30 of credit that the payments draw.
    db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET CLI_CREDITO_PAGAR = 80 WHERE COD_CLIENTE = 5"));
    // Keys 60 to 63 stay below the generators' 100. 61 and 62 are instalments 1 and 2 of the same
    // goods and are paid together.
    const struct {
        int Chave, Nr;
        double Valor;
        const char* Descricao;
    } parcelas[] = {
        {60, 1, 100, "ALUGUEL"}, {61, 1, 100, "MERCADORIA"}, {62, 2, 100, "MERCADORIA"}, {63, 1, 100, "ENERGIA"}};
    // The amount fills both the instalment's value and the amount due. Only payable 61 carries a
    // commission code (33); the others leave it null.
    for (const auto& p : parcelas)
        db.ExecSQL(
            QStringLiteral("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, "
                           "VL_RECEBER, BO_RECEBIDA, DT_VENCIMENTO, DESCRICAO, NF, COD_CLIENTE, "
                           "COD_DEPARTAMENTO, COD_SETOR, PAGAR_ID, NOTA_FISCAL, PLANOCONTAS_CODIGO, "
                           "PARCPAGAR_COMISSOES_CODIGO) VALUES (?, ?, 2, ?, ?, 'N', '2026-03-05', ?, '55', 5, "
                           "1, 2, 40, 900, 3, ?)"),
            {p.Chave, p.Nr, p.Valor, p.Valor, QLatin1String(p.Descricao), p.Chave == 61 ? QVariant(33) : QVariant()});
    // A customer's cheque in hand, handed on to the supplier.
    db.ExecSQL(QStringLiteral("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_EMISSAO, DT_PREDATADO, "
                              "SN_EMPRESA, SN_COMPENSADO, CHEQUE_TROCO, VOLTOU, TITULAR) VALUES (50, 350, 237, 100, "
                              "'2026-03-01', '2026-04-01', 'N', 'N', 'N', 0, 'MARIA SILVA')"));
    // Describes the row just inserted: NrSeq 50 ties this cheque to it, whereas the other two
    // cheques have no key because the payment is what writes them.
    ChequesRules::TCheque emMaos;
    emMaos.NrSeq = 50, emMaos.NrCheque = 350, emMaos.CodBanco = 237, emMaos.Valor = Currency(100);
    emMaos.EmMaos = true, emMaos.DsRepassado = QStringLiteral("MARIA"), emMaos.CodClienteRepassado = 5;
    ChequesRules::TCheque proprio;
    proprio.NrCheque = 901, proprio.CodBanco = 1, proprio.Valor = Currency(120),
    proprio.SnEmpresa = QStringLiteral("S");
    proprio.CodContasEmpresa = 1, proprio.Predatado = kDay + 20, proprio.Titular = QStringLiteral("LOJA");
    proprio.CodDepartamento = 1;
    // The cheque handed back as change for the 20,00 paid over; the flag tells it from one that
    // pays.
    ChequesRules::TCheque troco;
    troco.NrCheque = 77, troco.CodBanco = 237, troco.Valor = Currency(20), troco.ChequeTroco = true;
    troco.Titular = QStringLiteral("MARIA SILVA"), troco.CpfCnpj = QStringLiteral("12345678909");

    cadBaixaPagarGrava::TAmbiente amb;
    amb.UsuarioLogado = 7;
    amb.NomeUsuario = QStringLiteral("OPER1");
    amb.CaixaGeral = 9;
    // Builds a payment of one payable with the base and the amount due both equal to `receber`. It
    // sets no means of payment, so each use has to add amounts that make up the sum.
    auto one = [](int chave, double receber) {
        cadBaixaPagarGrava::TBaixa b;
        b.Parcelas = {{chave, Currency(receber)}};
        b.Base = Currency(receber);
        b.Valores.Receber = Currency(receber);
        b.DtPagamento = kNow;
        b.Usuario = 7;
        b.Ecf = 1;
        return b;
    };
    // Turns an exception into a recorded failure and returns an empty result, so that the later
    // payments still run. The failure is not fatal, which is why the test asks HasFailure, not
    // HasFatalFailure.
    auto post = [&](const cadBaixaPagarGrava::TBaixa& b) {
        try {
            return cadBaixaPagarGrava::Post(db, b, amb);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return cadBaixaPagarGrava::TResultado();
    };

    // 100,00 + 2,00 of interest - 1,00 of discount: 20,00 of credit, 51,00 in cash, 30,00 by card.
    cadBaixaPagarGrava::TBaixa card = one(60, 101);
    // The due amount of 101 is 100 + 2 - 1, and the three means make it up: 20 + 51 + 30 = 101.
    card.Valores.Juros = Currency(2), card.Valores.Desconto = Currency(1);
    card.Valores.CredCli = Currency(20), card.Valores.Dinheiro = Currency(51), card.Valores.Banco = Currency(30);
    card.Tipo = QStringLiteral("CARTÃO DÉBITO"), card.Conta = 1;
    const cadBaixaPagarGrava::TResultado first = post(card);

    // Two instalments of 100,00 from the console: an own cheque of 120,00 and the customer's 100,00,
    // 20,00 back in a cheque of the supplier's.
    cadBaixaPagarGrava::TBaixa console = one(61, 200);
    // Replaces the single payable of 200 set by the builder with the two real ones of 100 each.
    console.Parcelas = {{61, Currency(100)}, {62, Currency(100)}};
    console.Console = true, console.Base = Currency(200);
    // The cheques add up to 120 + 100 = 220, and the 20 of change brings that back to the 200 due.
    console.Valores.Cheque = Currency(220), console.Valores.TrocoCheque = Currency(20);
    console.ChequesPagos = {proprio, emMaos};
    console.ChequesTroco = {troco};
    console.VencimentoConsole = kDay;
    const cadBaixaPagarGrava::TResultado second = post(console);

    // 60,00 of 100,00, then the remainder of 40,00 paid with 50,00, the 10,00 over kept as credit.
    cadBaixaPagarGrava::TBaixa part = one(63, 100);
    part.Valores.Dinheiro = Currency(60);
    // In the payment, Restante is the amount left open: 100 - 60 = 40.
    part.Restante = Currency(40);
    const cadBaixaPagarGrava::TResultado third = post(part);
    // In the result, Restante is the key of the payable that holds the remainder, not an amount,
    // and so it can be paid like any other.
    cadBaixaPagarGrava::TBaixa rest = one(third.Restante, 40);
    // 50 in cash less 10 kept as credit covers the 40 due.
    rest.Valores.Dinheiro = Currency(50), rest.Valores.TrocoCredito = Currency(10);
    rest.DiasAtraso = 3;
    post(rest);

    // The card payment paid again with 30,00 of credit and 71,00 in cash.
    cadBaixaPagarGrava::TBaixa again = one(60, 101);
    // A re-settlement names the payment it replaces by the code the first one returned, so the
    // first payment must have been accepted.
    again.Alteracao = true, again.PgtoCodigoAnterior = first.PgtoCodigo;
    again.Valores.Juros = Currency(2), again.Valores.Desconto = Currency(1);
    // The total stays at 101, now as 30 + 71: the card's 30 is gone, and more credit and more cash
    // take its place.
    again.Valores.CredCli = Currency(30), again.Valores.Dinheiro = Currency(71);
    post(again);
    // The console payment paid again with the customer's cheque and 100,00 in cash: the own
    // cheque comes off it.
    cadBaixaPagarGrava::TBaixa redo = console;
    redo.Alteracao = true, redo.PgtoCodigoAnterior = second.PgtoCodigo;
    // The copy still holds the 220 in cheques and the 20 of change; the amounts are emptied first
    // so that none of them stays in the new total.
    redo.Valores = {};
    redo.Valores.Receber = Currency(200);
    // 100 from the customer's cheque and 100 in cash make the 200 due, with no change left to give
    // back.
    redo.Valores.Cheque = Currency(100), redo.Valores.Dinheiro = Currency(100);
    redo.ChequesPagos = {emMaos};
    redo.ChequesTroco = {};
    ChequesRules::TCheque tirado = proprio;
    // `proprio` never had a key, as the first console payment wrote the cheque; it is looked up by
    // its number 901 so that the right row is taken off.
    tirado.NrSeq = db.QueryValue(QStringLiteral("SELECT NR_SEQ FROM CHEQUES WHERE NR_CHEQUE = 901")).toInt();
    redo.ChequesRetirados = {tirado};
    post(redo);
}

TEST_F(MoneyRowsGolden, PayablesPaidEveryWayLeaveTheRowsOfTheReference)
{
    RunPayables(st.Db());
    // Covers the non-fatal failures noted by the payment helper too; comparing after one of them
    // would only add misleading differences.
    if (HasFailure()) return;
    // The customer's credit balance is changed by these payments but is not part of the money
    // tables, so it is added as a last line of its own.
    MatchesReference(Dump(st.Db()) + QStringLiteral("CLIENTES CLI_CREDITO_PAGAR=") +
                         st.Db()
                             .QueryValue(QStringLiteral("SELECT CLI_CREDITO_PAGAR FROM CLIENTES WHERE COD_CLIENTE = 5"))
                             .toString() +
                         QLatin1Char('\n'),
                     "linhas_dinheiro_pagar.txt");
}

// Cash and bank moved from one user's register to another's.
TEST_F(MoneyRowsGolden, UserTransfersLeaveTheRowsOfTheReference)
{
    CaixaAcoesRules::TUserTransfer t;
    t.Data = kNow;
    t.Valor = rtl::StrToCurr(QStringLiteral("25,50"));
    t.De = 7;
    t.DeLogin = QStringLiteral("OPER1");
    t.Para = 8;
    t.ParaLogin = QStringLiteral("OPER2");
    t.Ecf = 1;
    t.Departamento = 3;
    const CaixaAcoesRules::TTransferResult cash = CaixaAcoesRules::CashUserTransfer(st.Db(), t);
    ASSERT_TRUE(cash.Ok()) << cash.Refusal.toStdString();
    // The same transfer is sent again through the bank, with only the means and account 2 added,
    // so the user, date and amount agree in both pairs of rows.
    t.Forma = QStringLiteral("BANCO");
    t.Conta = 2;
    const CaixaAcoesRules::TTransferResult bank = CaixaAcoesRules::BankUserTransfer(st.Db(), t);
    ASSERT_TRUE(bank.Ok()) << bank.Refusal.toStdString();
    MatchesReference(Dump(st.Db()), "linhas_dinheiro_usuarios.txt");
}

// Every row of the money tables, counted.
int MoneyRowCount(TDatabase& db)
{
    // Adds up the same five tables that the dump covers. The total shows rows added or removed but
    // not rows changed, so changes to the sale are checked apart.
    int n = 0;
    for (const char* t : {"CAIXA", "CAIXA_BANCO", "RECEBER", "CHEQUES", "PARCELAS_PAGAR"})
        n += db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt();
    return n;
}

// The message a call ends with: its refusal, or the text of what it raised; empty when accepted.
template <class F> QString Outcome(F&& call)
{
    // Some callers return a refusal and others raise; both become one text here, so a single
    // comparison serves them all. An accepted call gives an empty text and so fails against the
    // expected message.
    try {
        return call();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

TEST_F(MoneyRowsGolden, ACashRowInsideTheCashLockIsRefusedFromEveryCallerAndNothingIsWritten)
{
    TDatabase& db = st.Db();
    // The lock is set by an UPDATE, which would touch nothing if the settings table were empty.
    if (db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CONFIGURACOES")).toInt() == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    Sale123(db);
    // An open instalment to settle, written before the lock.
    MoneyRows::TReceivable open;
    open.Cliente = 5;
    open.Parcela = 1;
    open.Valor = Currency(30);
    open.Vencimento = kDay;
    open.Recebida = QStringLiteral("N");
    open.More.Set("VL_RECEBER", 30.0);
    // The key is kept for the settlement case, which needs an instalment that is open and already
    // stored.
    const int openKey = MoneyRows::AddReceivable(db, open);
    // Locked up to 31/03/2026, while the movements below are dated 10/03/2026, well inside the
    // period.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-03-31'");
    const QString locked = QStringLiteral("Impossível salvar. Bloqueado caixa até dia 31/03/2026!");
    // Counted after the open instalment is written, so that row is part of the starting number.
    const int before = MoneyRowCount(db);

    // Each case keeps its call in a function that runs only in the loop further down, when the
    // lock is in force. The name is shown in the trace of a failure.
    struct TCase {
        const char* Caller;
        std::function<QString()> Call;
    } cases[] = {
        {"checkout",
         [&] {
             cadFecharVendaGrava::TClosing c = Closing123(db);
             cadFecharVendaGrava::Record(db, c);
             return QString();
         }},
        {"cash movement",
         [&] {
             MovCaixaRules::TMovement m;
             m.Kind = MovCaixaRules::TKind::Fundos;
             m.Data = kNow;
             m.Descricao = QStringLiteral("FUNDO");
             m.Valor = {Currency(10), Currency(0)};
             m.Usuario = 7;
             MovCaixaRules::TSaveContext mc;
             mc.LoggedUser = 7;
             mc.Now = kNow;
             return MovCaixaRules::Save(db, m, {}, {}, mc).Refusal;
         }},
        {"bank movement's cash copy",
         [&] {
             MovBancoRules::TMovement m;
             m.Conta = 1;
             m.Data = kDay;
             m.Descricao = QStringLiteral("TARIFA");
             m.Forma = QStringLiteral("DEPÓSITO");
             m.Credito = Currency(10);
             // Account 1 is not locked in this test, so the refusal has to come from the cash
             // copy, and the bank row must not stay behind without it.
             m.ReplicarCaixa = true;
             MovBancoRules::TMovementContext bc;
             bc.Now = kNow;
             return MovBancoRules::SaveMovement(db, m, bc).Refusal;
         }},
        {"deposit",
         [&] {
             MovBancoRules::TDeposit d;
             d.Conta = 1;
             d.Data = kNow;
             d.Valor = Currency(10);
             d.Usuario = 7;
             return MovBancoRules::Deposit(db, d).Refusal;
         }},
        {"settlement",
         [&] {
             BaixaReceberGrava::TBaixa b;
             b.Origem = BaixaReceberGrava::Origem::Manual;
             // Settles the instalment stored before the lock; only the cash row of its payment
             // falls inside the locked period.
             b.RecCodigo = openKey;
             b.Parcela = Currency(30);
             b.Receber = Currency(30);
             b.Dinheiro = Currency(30);
             b.DtPgto = kNow;
             b.UsuarioRecebeu = 7;
             BaixaReceberGrava::TAmbiente amb;
             amb.Usuario = 7;
             amb.Agora = kNow;
             BaixaReceberGrava::Post(db, b, amb);
             return QString();
         }},
        {"cheque",
         [&] {
             ChequesRules::TCheque c;
             c.NrCheque = 9;
             c.CodBanco = 237;
             c.Valor = Currency(10);
             c.Predatado = kDay;
             c.Cidade = QStringLiteral("SAO PAULO - SP");
             c.Titular = QStringLiteral("MARIA SILVA");
             c.CodCliente = 5;
             return ChequesRules::SaveManual(db, c, QStringLiteral("MARIA SILVA"),
                                             ChequesRules::TManualContext{kNow, 7, 1, true})
                 .Refusal.Text;
         }},
        {"the writer itself",
         [&] {
             // The smallest movement, handed straight to the writer: it shows that the lock is
             // held there and does not rest on a check in each caller.
             MoneyRows::TCashMovement m;
             m.Data = kNow;
             m.Credito = Currency(1);
             MoneyRows::AddCash(db, m);
             return QString();
         }},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Caller);
        EXPECT_EQ(Outcome(k.Call), locked);
        // Checked after each case, so a row that slipped through is reported under the name of the
        // caller that wrote it.
        EXPECT_EQ(MoneyRowCount(db), before);
    }
    // The refused checkout must not have marked the sale as paid either; a null is read as empty.
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT COALESCE(FORMA_PAGAMENTO, '') FROM VENDA WHERE NOTA_FISCAL = 123"))
                  .toString(),
              "");
}

TEST_F(MoneyRowsGolden, ABankRowInsideTheAccountLockIsRefusedFromEveryCallerAndNothingIsWritten)
{
    TDatabase& db = st.Db();
    Sale123(db);
    // Only account 1 is locked and the cash is left open, so the refusals below can come only from
    // the account.
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-03-31' WHERE COD_CONTAS_EMPRESA = 1");
    const QString locked = QStringLiteral("Impossível salvar. Conta bloqueada até dia 31/03/2026!");
    const int before = MoneyRowCount(db);
    struct TCase {
        const char* Caller;
        std::function<QString()> Call;
    } cases[] = {
        {"checkout paid by card on the station's account",
         [&] {
             cadFecharVendaGrava::TClosing c = Closing123(db);
             // Sends the card's 15,00 to the locked account; the cash part alone would not meet
             // this lock.
             c.StationAccount = 1;
             cadFecharVendaGrava::Record(db, c);
             return QString();
         }},
        {"bank movement",
         [&] {
             MovBancoRules::TMovement m;
             m.Conta = 1;
             m.Data = kDay;
             m.Descricao = QStringLiteral("TARIFA");
             m.Forma = QStringLiteral("DEPÓSITO");
             m.Credito = Currency(10);
             MovBancoRules::TMovementContext bc;
             bc.Now = kNow;
             return MovBancoRules::SaveMovement(db, m, bc).Refusal;
         }},
        {"transfer into the locked account",
         [&] {
             MovBancoRules::TTransfer t;
             // The source account is free and only the target is locked, so the whole transfer has
             // to be refused and the outgoing side must not be written alone.
             t.Origem = 2;
             t.Destino = 1;
             t.Data = kNow;
             t.Valor = Currency(10);
             t.Usuario = 7;
             return MovBancoRules::Transfer(db, t).Refusal;
         }},
        {"the writer itself",
         [&] {
             MoneyRows::TBankMovement m;
             m.Conta = 1;
             m.Data = kNow;
             m.Credito = Currency(1);
             MoneyRows::AddBank(db, m);
             return QString();
         }},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Caller);
        EXPECT_EQ(Outcome(k.Call), locked);
        EXPECT_EQ(MoneyRowCount(db), before);
    }
    // The other account is free.
    MoneyRows::TBankMovement free;
    free.Conta = 2;
    free.Data = kNow;
    free.Credito = Currency(1);
    EXPECT_GT(MoneyRows::AddBank(db, free), 0);
}

TEST_F(MoneyRowsGolden, AFaultOnTheThirdRowOfACheckoutLeavesNoRowAndTheSaleAsItWas)
{
    TDatabase& db = st.Db();
    Sale123(db);
    // Takes five columns of the sale that describe its payment as one text, so that the state
    // before and after the fault can be compared in one step.
    const auto sale = [&] {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT FORMA_PAGAMENTO, BO_ORCAMENTO, TOTAL_LIQUIDO, NOTA_FORMAPGTO, NOTA_TOT_RESTANTE FROM VENDA "
            "WHERE NOTA_FISCAL = 123"));
        q.Open();
        QStringList out;
        for (int i = 0; i < q.FieldCount(); ++i) out << q.Fields(i)->AsString();
        return out.join(QLatin1Char('|'));
    };
    const QString saleBefore = sale();
    // The payment row, the cash row, then the card's bank row: the third fails.
    db.ExecDirect(QStringLiteral("CREATE EXCEPTION E_FALHA_LINHAS 'falha forçada na terceira linha'"));
    // The trigger raises on the first insert into the bank table, which the checkout reaches only
    // after it has written other rows; that makes the undoing of earlier rows visible.
    db.ExecDirect(
        QStringLiteral("CREATE TRIGGER T_FALHA_LINHAS FOR CAIXA_BANCO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                       "EXCEPTION E_FALHA_LINHAS; END"));
    cadFecharVendaGrava::TClosing c = Closing123(db);
    // The screen shows the step and a Portuguese cause; the engine's own text stays with the error.
    QString engineText;
    // If Record raised nothing, the text would stay empty and the check below would fail. An
    // exception of another type is not caught and fails the test by itself.
    try {
        cadFecharVendaGrava::Record(db, c);
    } catch (const cadFecharVendaGrava::EStepFailed& e) {
        engineText = e.Message;
    }
    EXPECT_TRUE(engineText.contains(QStringLiteral("falha forçada na terceira linha"), Qt::CaseInsensitive))
        << engineText.toStdString();
    // The sale had no money rows before, so zero means that the payment and cash rows written
    // ahead of the fault were undone as well.
    EXPECT_EQ(MoneyRowCount(db), 0);
    EXPECT_EQ(sale(), saleBefore);
    // Once the fault is gone the same checkout records whole.
    db.ExecDirect(QStringLiteral("DROP TRIGGER T_FALHA_LINHAS"));
    // Built anew, so that nothing from the failed attempt is carried over; the receivable key is a
    // newly drawn one.
    c = Closing123(db);
    cadFecharVendaGrava::Record(db, c);
    // Three receivables: the payment row marked received and the two instalments of 30. The cash
    // of 25 and the card's 15 give one row each in the tables below.
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = 123")).toInt(), 3);
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE NOTA_FISCAL = 123")).toInt(), 1);
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAIXA_BANCO WHERE NOTA_FISCAL = 123")).toInt(), 1);
}

} // namespace moneyrowsgolden
