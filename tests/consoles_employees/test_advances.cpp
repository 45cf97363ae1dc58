// Employee advances: the postings of a new advance, one transaction with the cash lock, the edit
// that keeps the postings true, the delete that excludes and releases, the receipt and the filters.

#include "EmployeesFixture.h"
#include "consoles/employees/ValesRules.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadChequesRules.h"
#include "platform/data/StatementCache.h"

#include <QStringList>

namespace {

namespace V = ValesRules;

// Drives the advance rules against a real database with one employee, one bank account and one
// received cheque in hand. A test builds an advance with Vale, adds cheques with Company or
// Received, saves it through ValesRules and reads the postings back with Rows. Those postings are
// tied to their advance by SEQ_VALES in CAIXA and CAIXA_BANCO. The expected texts and amounts
// therefore depend on the codes set up here: employee 7, department 3, account 1 and cheque 900.
class Advances : public EmployeesTest {
protected:
    void SetUp() override
    {
        EmployeesTest::SetUp();
        AddDepartment(3, "LOJA");
        AddEmployee(7, "ANA SOUZA");
        Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
             "DIGITO2, "
             "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1000', '5', '9901', '7', 1, 'SP', "
             "'1', 'LOJA')");
        // A received cheque in hand.
        Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (901, 'BANCO TESTE') MATCHING (COD_BANCO)");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (901, 'JOSÉ LIMA')");
        Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_DEPARTAMENTO, SN_EMPRESA, SN_COMPENSADO, "
             "COD_BANCO, COD_CLIENTE) "
             "VALUES (900, 4411, 20, 3, 'N', 'N', 901, 901)");
    }
    // The advance is always employee 7's, dated 10 March 2025 at 9:30, which the lock tests rely
    // on. The account is filled in only for a positive bank part.
    V::TVale Vale(double cash, double bank = 0, const QString& brand = QString(), bool lancar = true)
    {
        V::TVale v = V::NewVale(db(), 7, rtl::EncodeDate(2025, 3, 10) + rtl::EncodeTime(9, 30, 0, 0));
        v.Dinheiro = cash;
        v.Cartao = bank;
        v.Bandeira = brand;
        if (bank > 0) v.Conta = 1;
        v.LancarCaixa = lancar;
        v.Motivo = "ADIANTAMENTO";
        return v;
    }
    // A cheque of the company's own, drawn on account 1. It starts from the advance, so build the
    // advance first.
    ChequesRules::TCheque Company(const V::TVale& v, int number, double value)
    {
        ChequesRules::TCheque c = V::CompanyCheque(db(), v);
        c.NrCheque = number;
        c.Valor = value;
        c.CodContasEmpresa = 1;
        c.Predatado = rtl::EncodeDate(2025, 3, 20);
        return c;
    }
    // Repeats by hand the number, value and department of row 900 from SetUp; change both
    // together. HandOn then ties the cheque to the advance and the employee.
    ChequesRules::TCheque Received(const V::TVale& v)
    {
        ChequesRules::TCheque c;
        c.NrSeq = 900;
        c.NrCheque = 4411;
        c.Valor = 20;
        c.CodDepartamento = 3;
        V::HandOn(c, v, "ANA SOUZA");
        return c;
    }
    V::TContext Ctx() { return {QStringLiteral("ANA SOUZA"), 1, 2}; }
    // The money rows of the advances, one line each, in key order.
    QStringList Rows()
    {
        QStringList out;
        // Reads columns by position: six are needed, with the amount fourth so that it is printed
        // with two decimals.
        auto add = [&](const QString& sql) {
            for (const QVariantList& r : data::CachedRows(db(), sql))
                out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                QString::number(r[3].toDouble(), 'f', 2), r[4].toString(), r[5].toString());
        };
        // Cash rows always come before bank rows, whatever order they were written in. That is why
        // the two cheque cases below, which differ only in cheque order, expect the same list.
        add("SELECT 'CAIXA', COD_SETOR, FORMAPGTO, DEBITO, DESCRICAO, COALESCE(USUARIO_EXCLUIU, '') FROM CAIXA "
            "WHERE SEQ_VALES IS NOT NULL ORDER BY COD_CAIXA");
        add("SELECT 'BANCO', COD_SETOR, FORMA_DEPOSITO, DEBITO, DESCRICAO, COALESCE(USUARIO_EXCLUIU, '') FROM "
            "CAIXA_BANCO "
            "WHERE SEQ_VALES IS NOT NULL ORDER BY COD_CAIXA_BANCO");
        return out;
    }
    int Count(const char* sql) { return Value(sql).toInt(); }
    // The received cheques the chooser offers to hand on.
    int Offered() { return int(data::CachedRows(db(), cadChequeTerceiroU::ListStatement(false, false)).size()); }
    void LockCash(const char* day)
    {
        // The insert runs only when the update touched no row, so the lock holds whether or not
        // CONFIGURACOES was already filled.
        if (Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = ?", {day}) == 0)
            Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, ?)", {day});
    }
};

} // namespace

// Each way of paying an advance, with the money rows it writes, to the cent.
TEST_F(Advances, NewAdvancesPostOneRowPerMeansOfPayment)
{
    // Turning Lancar off does not drop rows: the NÃO case expects the same two postings with 0.00
    // in each. Tokens alone are a valid advance that writes no money row.
    const struct {
        const char* Name;
        double Cash, Bank;
        const char* Brand;
        bool Lancar;
        int Cheques; // 0 none, 1 company then received, 2 received then company
        double Tokens;
        QStringList Expected;
    } cases[] = {
        {"cash and deposit, SIM",
         100,
         50,
         "DEPÓSITO",
         true,
         0,
         0,
         {"CAIXA|-10|DINHEIRO|100.00|VALE Nº0001 DE ANA SOUZA|",
          "BANCO|-10|DEPÓSITO|50.00|PGTO.REF.VALE.Nº0001 DE ANA SOUZA|"}},
        {"cash and deposit, NÃO",
         100,
         50,
         "DEPÓSITO",
         false,
         0,
         0,
         {"CAIXA|-10|DINHEIRO|0.00|VALE Nº0001 DE ANA SOUZA|",
          "BANCO|-10|DEPÓSITO|0.00|PGTO.REF.VALE.Nº0001 DE ANA SOUZA|"}},
        {"card", 0, 30.5, "VISA", true, 0, 0, {"BANCO|-10|CARTÃO VISA|30.50|PGTO.REF.VALE.Nº0001 DE ANA SOUZA|"}},
        {"company then received cheque",
         0,
         0,
         "",
         true,
         1,
         0,
         {"CAIXA|-7|CHEQUE|20.00|CHEQUE Nº4411 DO VALE Nº0001|",
          "BANCO|-7|CHEQUE|35.00|CHQ EMPRESA Nº123 DO VALE Nº0001|"}},
        {"received then company cheque",
         0,
         0,
         "",
         true,
         2,
         0,
         {"CAIXA|-7|CHEQUE|20.00|CHEQUE Nº4411 DO VALE Nº0001|",
          "BANCO|-7|CHEQUE|35.00|CHQ EMPRESA Nº123 DO VALE Nº0001|"}},
        {"tokens only", 0, 0, "", true, 0, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets a new database, so its advance is number 1 again and the texts can say
        // Nº0001. The matching TearDown closes the loop body; the framework's own pair still runs
        // around the whole test.
        SetUp();
        V::TVale v = Vale(c.Cash, c.Bank, QString::fromUtf8(c.Brand), c.Lancar);
        v.Fichas = c.Tokens;
        QList<ChequesRules::TCheque> cheques;
        if (c.Cheques == 1) cheques << Company(v, 123, 35) << Received(v);
        if (c.Cheques == 2) cheques << Received(v) << Company(v, 123, 35);
        // Has to see the cheques before Refusal is asked: in the cheque cases cash, bank and
        // tokens are all zero, and an advance of nothing is refused.
        V::SomaTudo(v, cheques);
        ASSERT_EQ(V::Refusal(v), QString());
        EXPECT_EQ(V::SaveNew(db(), v, cheques, Ctx()), 1);
        EXPECT_EQ(Rows(), c.Expected);
        // The 55 is the company cheque of 35 plus the received one of 20. VALOR keeps the full
        // amount with Lancar off as well: 150, although both postings are zero.
        const double total = c.Cash + c.Bank + (c.Cheques ? 55 : 0);
        EXPECT_DOUBLE_EQ(Value("SELECT VALOR FROM VALES WHERE SEQ_VALES = 1 AND COD_FUNCIONARIO = 7").toDouble(),
                         total);
        EXPECT_EQ(Value("SELECT VALES_SEM_CAIXA FROM VALES").toString(), c.Lancar ? "SIM" : "NÃO");
        if (c.Cheques) {
            // Three columns in one comparison: 1, REPASSADO and ANA SOUZA. A null in any of them
            // would make the whole text null and fail the check.
            EXPECT_EQ(Value("SELECT SEQ_VALES || STATUS || DS_REPASSADO FROM CHEQUES WHERE NR_SEQ = 900").toString(),
                      "1REPASSADOANA SOUZA");
            EXPECT_EQ(Count("SELECT COUNT(*) FROM CHEQUES WHERE SN_EMPRESA = 'S' AND SEQ_VALES = 1 AND VL_CHEQUE = 35"),
                      1);
        }
        TearDown();
    }
}

TEST_F(Advances, ZeroWithoutTokensAndMissingBankDataAreRefused)
{
    V::TVale v = Vale(0);
    V::SomaTudo(v, {});
    EXPECT_EQ(V::Refusal(v), QString::fromUtf8(V::kZeroMessage));
    // The amount is valid here, so the refusal can only come from the missing brand.
    v = Vale(0, 10, "");
    V::SomaTudo(v, {});
    EXPECT_EQ(V::Refusal(v), "O campo \"Bandeira / Tipo\" deve ser informado!");
    // A negative part is refused even when the whole is above zero.
    struct Case {
        double cash, bank, tokens;
    };
    // Cash -50 with 80 in the bank totals 30 and is still refused. Cash -5 with 3 tokens shows
    // that tokens do not excuse a negative part, and the last case makes the tokens themselves
    // negative.
    for (const Case& c : {Case{-50, 0, 0}, Case{-50, 80, 0}, Case{0, -10, 0}, Case{-5, 0, 3}, Case{0, 0, -2}}) {
        v = Vale(c.cash, c.bank, "VISA");
        v.Fichas = c.tokens;
        V::SomaTudo(v, {});
        EXPECT_EQ(V::Refusal(v), QString::fromUtf8(V::kNegativeMessage)) << c.cash << " " << c.bank << " " << c.tokens;
    }
}

// The advance, its cheque ties and its postings are one transaction: a failure on the last
// posting leaves none of them; a posting day inside the cash lock writes nothing.
TEST_F(Advances, AFailedOrLockedSaveWritesNothing)
{
    db().ExecDirect("CREATE EXCEPTION E_TESTE_VALE 'bank posting refused'");
    // Matches the description of the deposit posting only, so the save can get through its other
    // writes before it fails.
    db().ExecDirect("CREATE TRIGGER T_TESTE_VALE FOR CAIXA_BANCO BEFORE INSERT AS BEGIN "
                    "IF (NEW.DESCRICAO STARTING WITH 'PGTO.REF') THEN EXCEPTION E_TESTE_VALE; END");
    // Cash, bank and a received cheque together, so that every table checked below would have had
    // something to roll back.
    V::TVale v = Vale(100, 50, "BOLETO");
    QList<ChequesRules::TCheque> cheques{Received(v)};
    EXPECT_ANY_THROW(V::SaveNew(db(), v, cheques, Ctx()));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO"), 0);
    // Cheque 900 existed before the save, so it is its tie and status that must be back to null,
    // not the row that must be gone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CHEQUES WHERE SEQ_VALES IS NOT NULL OR STATUS IS NOT NULL"), 0);

    LockCash("2025-03-31");
    V::TVale w = Vale(10);
    // Written out instead of EXPECT_THROW because the message, with the lock day in it, is checked
    // too. An exception of another type is not caught here and fails the test.
    try {
        V::SaveNew(db(), w, {}, Ctx());
        ADD_FAILURE() << "saved inside the lock";
    } catch (const MoneyRows::ELocked& e) {
        EXPECT_EQ(e.Message(), "Impossível salvar. Bloqueado caixa até dia 31/03/2025!");
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA"), 0);
}

// "Lançar Saída Caixa:" turned to "NÃO" zeroes the postings, so the day's cash balance rises by
// the advance; the posting date moves with the advance.
TEST_F(Advances, AnEditRewritesThePostings)
{
    V::TVale v = Vale(100, 0);
    QList<ChequesRules::TCheque> cheques{Received(v)};
    V::SaveNew(db(), v, cheques, Ctx());
    // Looks only at 11 March, the day the advance is moved to; the rows were saved on the 10th, so
    // a posting that did not move is missing from the sum.
    auto balance = [&] {
        return Value("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL AND "
                     "CAST(DT_CAIXA AS DATE) = ?",
                     {"2025-03-11"})
            .toDouble();
    };
    V::TVale after = V::Load(db(), 1);
    ASSERT_EQ(after.Seq, 1);
    after.DtCaixa = rtl::EncodeDate(2025, 3, 11) + rtl::EncodeTime(8, 0, 0, 0);
    // SaveEdit takes the advance as it was and as it shall be, and the first is loaded afresh
    // because after has already been changed.
    V::SaveEdit(db(), V::Load(db(), 1), after);
    // 100 in cash and the 20 of the cheque, both as debits.
    EXPECT_DOUBLE_EQ(balance(), -120);
    V::TVale zero = after;
    zero.LancarCaixa = false;
    V::SaveEdit(db(), after, zero);
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(Value("SELECT VALES_SEM_CAIXA FROM VALES").toString(), "NÃO");
    V::SaveEdit(db(), zero, after); // back to "SIM": each row its own amount again
    // The cash row returns to 100 and the cheque row to 20; neither takes the total of 120.
    EXPECT_EQ(Rows(), QStringList({"CAIXA|-10|DINHEIRO|100.00|VALE Nº0001 DE ANA SOUZA|",
                                   "CAIXA|-7|CHEQUE|20.00|CHEQUE Nº4411 DO VALE Nº0001|"}));

    LockCash("2025-03-31");
    V::TVale moved = after;
    moved.DtCaixa = rtl::EncodeDate(2025, 4, 2);
    // The new date, 2 April, lies outside the lock, but the postings stand on 11 March, inside it.
    // Moving money out of a locked period is refused just as posting into one.
    EXPECT_THROW(V::SaveEdit(db(), after, moved), MoneyRows::ELocked);
}

// A delete excludes the postings and the company cheques (still present, marked), releases the
// received cheque so it can be handed on again and removes the advance; inside the lock nothing.
TEST_F(Advances, ADeleteExcludesAndReleases)
{
    V::TVale v = Vale(10);
    QList<ChequesRules::TCheque> cheques{Received(v), Company(v, 55, 5)};
    ASSERT_EQ(Offered(), 1);
    V::SaveNew(db(), v, cheques, Ctx());
    EXPECT_EQ(Offered(), 0); // handed to the employee

    // The cheques console lists the company cheque while its advance stands, and no longer once
    // the advance is deleted and the cheque marked excluded.
    auto listed = [&] {
        cadChequesRules::TFilters f;
        f.Repassado = f.Vencidos = f.Compensados = f.AVencer = f.ACompensar = true;
        const cadChequesRules::TStatement s = cadChequesRules::Build(f, 0, rtl::EncodeDate(2025, 3, 12));
        TQuery q(&db());
        cadChequesRules::Prepare(q, s);
        q.Open();
        int n = 0;
        // Adds one for each row that is both a company cheque and number 55.
        for (; !q.Eof(); q.Next())
            n += q.FieldByName("SN_EMPRESA")->AsString() == "S" && q.FieldByName("NR_CHEQUE")->AsInteger() == 55;
        return n;
    };
    EXPECT_EQ(listed(), 1);

    LockCash("2025-03-10");
    // The lock ends on the very day of the postings and still holds. The date passed to Delete,
    // the 12th, is after it, so the postings' own day decides.
    EXPECT_THROW(V::Delete(db(), 1, 2, rtl::EncodeDate(2025, 3, 12)), MoneyRows::ELocked);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 1);
    // The cash row of 10 and the row of the received cheque; the company cheque's posting is in
    // CAIXA_BANCO.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL"), 2);

    Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    V::Delete(db(), 1, 2, rtl::EncodeDate(2025, 3, 12));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);
    // The trailing 2 is the user given to Delete. The rows keep their SEQ_VALES though the advance
    // itself is gone, otherwise Rows would not find them.
    EXPECT_EQ(Rows(), QStringList({"CAIXA|-10|DINHEIRO|10.00|VALE Nº0001 DE ANA SOUZA|2",
                                   "CAIXA|-7|CHEQUE|20.00|CHEQUE Nº4411 DO VALE Nº0001|2",
                                   "BANCO|-7|CHEQUE|5.00|CHQ EMPRESA Nº55 DO VALE Nº0001|2"}));
    // Each column that handing on fills must be null again, STATUS included, for the cheque to
    // count as in hand.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 900 AND SEQ_VALES IS NULL AND COD_FUNCIONARIO IS NULL AND "
              "DT_MOVIMENTO IS NULL AND DS_REPASSADO IS NULL AND COD_CLIENTE_REPASSADO IS NULL AND STATUS IS NULL"),
        1);
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM CHEQUES WHERE SN_EMPRESA = 'S' AND USUARIO_EXCLUIU = 2 AND DTEXCLUSAO IS NOT NULL"),
        1);
    EXPECT_EQ(Offered(), 1); // free to be handed on again
    EXPECT_EQ(listed(), 0);
}

TEST_F(Advances, TheTextReceipt)
{
    V::TReceipt r;
    r.Fantasia = "BAR";
    r.Motivo = QString("ADIANTAMENTO DE SALÁRIO ").repeated(4).left(90);
    r.Valor = "50,00";
    r.Nome = "ANA SOUZA";
    r.Now = rtl::EncodeDate(2025, 3, 10) + rtl::EncodeTime(9, 5, 7, 0);
    r.Margem = 1;
    const QStringList lines = V::ReceiptLines(r);
    // A Margem of 1 gives two leading spaces, and the -1 at the end gives none.
    const QString m = "  ";
    ASSERT_EQ(lines.size(), 21);
    // Centred in 40 columns: (40 - 3) / 2 is 18.5, rounded down to 18 spaces.
    EXPECT_EQ(lines[1], m + QString(18, ' ') + "BAR");
    EXPECT_EQ(lines[3], m + "----------------- VALE -----------------");
    EXPECT_EQ(lines[5], m + "ADIANTAMENTO DE SALARIO ADIANTAMENTO DE ");
    EXPECT_EQ(lines[6], m + "SALARIO ADIANTAMENTO DE SALARIO ADIANTAM");
    EXPECT_EQ(lines[8], m + "DATA   : 10/03/2025");
    EXPECT_EQ(lines[9], m + "HORA   : 09:05:07");
    EXPECT_EQ(lines[10], m + "VALOR  : 50,00");
    EXPECT_EQ(lines[11], m + "FUNCION: ANA SOUZA");
    EXPECT_EQ(lines[19], m + "Mirav Rivurudi");
    r.Margem = -1;
    EXPECT_EQ(V::ReceiptLines(r)[0], QString(40, '-'));
}

TEST_F(Advances, TheListFilters)
{
    auto add = [&](int seq, const char* when, double value) {
        Exec("INSERT INTO VALES (SEQ_VALES, COD_FUNCIONARIO, DT_VALE, VALOR) VALUES (?, 7, ?, ?)", {seq, when, value});
    };
    // The values are powers of two, so each sum tells exactly which advances were found: 6 can
    // only be numbers 2 and 3. The times sit on the first and last second around March to test
    // both ends of the range.
    add(1, "2025-02-28 23:59:59", 1);
    add(2, "2025-03-01 00:00:00", 2);
    add(3, "2025-03-31 23:59:59", 4);
    add(4, "2025-04-01 00:00:00", 8);
    auto sum = [&](const V::TFilter& f) {
        double s = 0;
        // Depends on the advance's value being the third column of the filter's statement.
        for (const QVariantList& r : data::CachedRows(db(), f.Sql, f.Params)) s += r[2].toDouble();
        return s;
    };
    V::TFilter march = V::MonthFilter(7, 3, "2025");
    EXPECT_EQ(sum(march), 6);
    EXPECT_EQ(march.Periodo, "PERÍODO: MARÇO/2025");
    // Month 0 takes the whole year: 1 + 2 + 4 + 8.
    EXPECT_EQ(sum(V::MonthFilter(7, 0, "2025")), 15);
    // A year that is no number and a year of 0 are both reported through Error, with no exception.
    EXPECT_EQ(V::MonthFilter(7, 3, "20x5").Error, "ANO inválido!");
    EXPECT_EQ(V::MonthFilter(7, 3, "0").Error, "ANO inválido!");

    V::TFilter period = V::PeriodFilter(7, "01/03/2025", "31/03/2025", "");
    // The last day counts in full: the advance at 23:59:59 on the 31st is included, the one at
    // midnight on 1 April is not.
    EXPECT_EQ(sum(period), 6);
    EXPECT_EQ(period.Periodo, "PERÍODO: 01/03/2025 À 31/03/2025");
    // The last argument picks one advance by its number, here number 3, worth 4.
    EXPECT_EQ(sum(V::PeriodFilter(7, "", "", "3")), 4);
    EXPECT_EQ(V::PeriodFilter(7, "3x/03/2025", "31/03/2025", "").Error, "Período Inicial inválido!");
    EXPECT_EQ(V::PeriodFilter(7, "01/03/2025", "", "").Error, "Período Final inválido!");
    EXPECT_EQ(V::CountText(7), "007");
    // Brazilian format: points between thousands, a comma and always two decimals.
    EXPECT_EQ(V::TotalText(1234567.8), "1.234.567,80");
}

TEST_F(Advances, TheSignedReceiptSentence)
{
    // The two dates fall in the same month and differ only in the day, and the sentence must show
    // the 10th, which is the first one passed.
    const QString s = V::ReceiptSentence("ANA SOUZA", "12345678909", 1234.56, rtl::EncodeDate(2025, 3, 10),
                                         rtl::EncodeDate(2025, 3, 9));
    EXPECT_TRUE(s.startsWith("EU, ANA SOUZA, PORTADOR DO CPF:123.456.789-09, CONFIRMO O RECEBIMENTO DE R$1.234,56("))
        << s.toStdString();
    EXPECT_TRUE(s.endsWith(") NO DIA 10/03/25. ANTECIPAÇÃO QUE SERÁ CONTABILIZADA NO SALÁRIO DO MÊS 3 DE 2025."))
        << s.toStdString();
    // Only the whole part in words is checked, not how the 56 cents are spelled.
    EXPECT_TRUE(s.contains("MIL DUZENTOS E TRINTA E QUATRO")) << s.toStdString();
}
