// The entry of payables and receivables: the split, the due dates, the checks of a generation in
// their order, the edited sums and the save of the header with its instalments on a real
// database, in one transaction.

#include "FinanceStation.h"
#include "finance/payables/cadContasReceberRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace {

using namespace ContasReceberRules;
using rtl::Currency;

// Amounts are written as on the screen, with a comma before the cents: C("0,05") is five
// hundredths, not five.
Currency C(const char* s) { return rtl::StrToCurr(QString::fromLatin1(s)); }

// Turning the amounts into text with two decimals lets a failed split show readable values. The
// point in the mask stands for the decimal separator, which comes out as a comma, hence "33,33" in
// the expected lists.
QStringList Texts(const QList<Currency>& values)
{
    QStringList out;
    for (Currency v : values) out << rtl::FormatCurr(QStringLiteral("0.00"), v);
    return out;
}

TEST(ContasReceberSplit, TableOfTotalsDownPaymentsAndCounts)
{
    struct TCase {
        const char *Total, *Entrada;
        int Count;
        QStringList Expected;
    };
    // The share is cut to whole cents, not rounded, and the last instalment takes the rest: 100 in
    // 3 gives 33,33 twice and 33,34; 0,05 in 3 gives 0,01 twice and 0,03, since 0,0166 is not
    // raised to 0,02. A down payment is itself the first instalment, so 1000 with 100 down in 4
    // leaves 900 for three rows of 300.
    const TCase cases[] = {
        {"100", "0", 3, {"33,33", "33,33", "33,34"}},
        {"10", "0", 4, {"2,50", "2,50", "2,50", "2,50"}},
        {"1000", "100", 4, {"100,00", "300,00", "300,00", "300,00"}},
        {"0,05", "0", 3, {"0,01", "0,01", "0,03"}},
    };
    for (const TCase& c : cases) {
        TEntrada e;
        e.Total = C(c.Total);
        e.Entrada = C(c.Entrada);
        e.Parcelas = c.Count;
        e.Vencimento1 = rtl::EncodeDate(2025, 1, 31);
        const QList<TParcela> rows = Generate(e);
        QList<Currency> values;
        for (const TParcela& p : rows) values << p.Valor;
        EXPECT_EQ(Texts(values), c.Expected) << c.Total << "/" << c.Entrada << "/" << c.Count;
        // Compared as Currency with no tolerance: a cent lost in the division would make the
        // header and its rows disagree.
        EXPECT_EQ(Sum(rows), e.Total);
        // Must stop the test on a wrong count, because rows[0] is read further down.
        ASSERT_EQ(rows.size(), c.Count);
        for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Numero, i + 1);
        // The same name holds two things: in the input Entrada is the amount, in a row it is a
        // flag that marks the down payment.
        EXPECT_EQ(rows[0].Entrada, e.Entrada > Currency());
    }
    // A count of 0 gives an empty list, not a single row with the whole amount.
    EXPECT_TRUE(CalcParcelas(0, C("10")).isEmpty());
}

TEST(ContasReceberSplit, DueDatesFrom31JanuaryKeepTheShortenedDay)
{
    // A due date follows from the one before it, not from the first. 31 January is shortened to 28
    // February, and March and April then stay on the 28th instead of going back to the 31st or
    // 30th. In the leap year 2024 the same start gives 29 February.
    const QList<rtl::TDateTime> d = DueDates(rtl::EncodeDate(2025, 1, 31), 4);
    ASSERT_EQ(d.size(), 4);
    EXPECT_EQ(d[1], rtl::EncodeDate(2025, 2, 28));
    EXPECT_EQ(d[2], rtl::EncodeDate(2025, 3, 28));
    EXPECT_EQ(d[3], rtl::EncodeDate(2025, 4, 28));
    EXPECT_EQ(DueDates(rtl::EncodeDate(2024, 1, 31), 2)[1], rtl::EncodeDate(2024, 2, 29));
}

TEST(ContasReceberGeneration, ChecksInOrderWithMessageAndField)
{
    // An entry that passes, holding just what the checks look at. Receber stays unset, so it is a
    // payable and the party asked for is a supplier or an employee.
    TEntrada ok;
    ok.Descricao = "ALUGUEL";
    ok.Empresa = 1;
    ok.Parte = 7;
    ok.Grupo = 3;
    ok.Total = C("100");
    ok.Parcelas = 2;
    EXPECT_FALSE(CheckGeneration(ok));

    struct TCase {
        std::function<void(TEntrada&)> Break;
        QString Message;
        TCampo Field;
    };
    // Where a case spoils two fields, the message of the earlier check must win. Together these
    // cases fix the order description, company, group, total. The last case is refused with an
    // empty message, so a caller has just the field to go by.
    const TCase cases[] = {
        {[](TEntrada& e) {
             // A single blank counts as no description.
             e.Descricao = " ";
             // -1 is the code of a lookup field with nothing chosen; 0 is not used for that here.
             e.Empresa = -1;
         },
         QString::fromUtf8("Favor informar uma descrição!"), TCampo::Descricao},
        {[](TEntrada& e) {
             e.Empresa = -1;
             e.Grupo = -1;
         },
         "Favor informar uma empresa!", TCampo::Empresa},
        {[](TEntrada& e) { e.Parte = -1; }, QString::fromUtf8("Favor informar um fornecedor ou um funcionário!"),
         TCampo::Parte},
        {[](TEntrada& e) {
             e.Receber = true;
             e.Parte = -1;
             // The employee is set on purpose: it can stand in for the supplier of a payable, but
             // a receivable still needs its client.
             e.Funcionario = 4;
         },
         "Favor informar um cliente!", TCampo::Parte},
        {[](TEntrada& e) {
             e.Grupo = -1;
             e.Total = Currency();
         },
         "Favor informar um grupo!", TCampo::Grupo},
        {[](TEntrada& e) { e.Total = Currency(); }, "O valor total deve ser maior do que 0(zero)!", TCampo::Total},
        {[](TEntrada& e) { e.Entrada = C("100"); }, "O valor da entrada deve ser menor que o valor total!",
         TCampo::Entrada},
        {[](TEntrada& e) { e.Parcelas = 0; }, QString(), TCampo::Parcelas},
    };
    for (const TCase& c : cases) {
        // A fresh copy per case, so that the damage of one does not reach the next.
        TEntrada e = ok;
        c.Break(e);
        const auto r = CheckGeneration(e);
        // r is dereferenced next, so an entry accepted by mistake has to end the test here.
        ASSERT_TRUE(r) << c.Message.toStdString();
        EXPECT_EQ(r->Mensagem, c.Message);
        EXPECT_EQ(r->Campo, c.Field);
    }
    // An employee alone is enough for a payable.
    TEntrada employee = ok;
    employee.Parte = -1;
    employee.Funcionario = 4;
    EXPECT_FALSE(CheckGeneration(employee));
}

TEST(ContasReceberGeneration, YearQuestionDownPaymentCountAndEditedSums)
{
    // The due date comes first and today second. What counts is the year, not the distance: 5
    // January 2026 is eight days after 28 December 2025 and asks, while 5 January 2025 is almost a
    // year back and does not.
    EXPECT_EQ(YearQuestion(rtl::EncodeDate(2026, 1, 5), rtl::EncodeDate(2025, 12, 28)),
              QString::fromUtf8("Tem certeza que o 1º vencimento é para 2026?"));
    EXPECT_TRUE(YearQuestion(rtl::EncodeDate(2025, 1, 5), rtl::EncodeDate(2025, 12, 28)).isEmpty());
    // A down payment needs at least one more instalment beside it, so 1 becomes 2. A count of 3
    // already has room, and without a down payment 1 stays 1.
    EXPECT_EQ(CountWithDownPayment(C("100"), 1), 2);
    EXPECT_EQ(CountWithDownPayment(C("100"), 3), 3);
    EXPECT_EQ(CountWithDownPayment(Currency(), 1), 1);

    TEntrada e;
    e.Total = C("1000");
    e.Entrada = C("100");
    e.Parcelas = 4;
    QList<TParcela> rows = Generate(e);
    EXPECT_TRUE(CheckSums(e.Total, rows).isEmpty());
    // The rows are 100, 300, 300, 300. With 250 in the second they add up to 950 and are refused;
    // 350 in the third brings them back to 1000.
    rows[1].Valor = C("250");
    EXPECT_EQ(CheckSums(e.Total, rows), "Parcelas a pagar diferente do valor da conta!");
    rows[2].Valor = C("350");
    EXPECT_TRUE(CheckSums(e.Total, rows).isEmpty());
}

class ContasReceberSave : public ::testing::Test {
protected:
    TFinanceStation st;
    // Handed to Save as the current moment, so the results do not depend on the machine's clock.
    // It is the same day as DataConta but at 14:30, which lets a test tell the two apart in a
    // saved row.
    const rtl::TDateTime kAgora = rtl::EncodeDate(2025, 3, 10) + rtl::EncodeTime(14, 30, 0, 0);

    void SetUp() override
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (7, 'PAPELARIA CENTRAL', 'ATIVO')");
    }
    // A complete entry for both modes, differing in the mode flag and the group. Ecf and
    // EcfEstacao are given different numbers, so a saved register shows which of them it came
    // from.
    TEntrada Entry(bool receber)
    {
        TEntrada e;
        e.Receber = receber;
        e.Nf = "4512";
        e.DataConta = rtl::EncodeDate(2025, 3, 10);
        e.Vencimento1 = rtl::EncodeDate(2025, 3, 31);
        e.Descricao = "MATERIAL";
        e.Empresa = 1;
        e.Parte = 7;
        e.Grupo = receber ? kGrupoVendaManual : 3;
        e.Departamento = 2;
        e.Veiculo = 5;
        e.PlanoContas = 9;
        e.Ecf = 1;
        e.Moeda = 1;
        e.Total = C("1000");
        e.Entrada = C("100");
        e.Parcelas = 4;
        e.Usuario = "MARIA APARECIDA DOS SANTOS";
        e.UsuarioCodigo = 5;
        e.EcfEstacao = 2;
        return e;
    }
    // A table name cannot be bound as a parameter, so it goes into the text; callers pass
    // literals.
    int Count(const char* table)
    {
        return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

TEST_F(ContasReceberSave, PayableHeaderTakesTheChosenGroupAndRowsTheirColumns)
{
    const TEntrada e = Entry(false);
    const TSalvo s = Save(st.Db(), e, Generate(e), kAgora);
    ASSERT_EQ(s.Parcelas.size(), 4);
    TQuery h(&st.Db());
    h.SQL.SetText("SELECT * FROM CONTASPAGAR WHERE CD_CONTASPAGAR = :k");
    h.ParamByName("k").SetValue(s.Cabecalho);
    h.Open();
    ASSERT_FALSE(h.Eof());
    EXPECT_EQ(h.FieldByName("COD_SETOR")->AsInteger(), 3);
    EXPECT_EQ(h.FieldByName("NR_PARCELAS")->AsInteger(), 4);
    EXPECT_DOUBLE_EQ(h.FieldByName("VLR_CONTAPAGAR")->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(h.FieldByName("VL_ENTRADA")->AsFloat(), 100);
    // The column takes the first 18 characters of the 26-character user name; the cut falls inside
    // "DOS".
    EXPECT_EQ(h.FieldByName("DS_USUARIO_C")->AsString(), "MARIA APARECIDA DO");
    EXPECT_EQ(h.FieldByName("COD_CLIENTE")->AsInteger(), 7);
    // Entry chooses no employee, and that must reach the table as NULL, not as a code.
    EXPECT_TRUE(h.FieldByName("COD_FUNCIONARIO")->IsNull());
    EXPECT_EQ(h.FieldByName("PLANOCONTAS_CODIGO")->AsInteger(), 9);
    EXPECT_EQ(h.FieldByName("VEIC_CODIGO")->AsInteger(), 5);

    TQuery p(&st.Db());
    p.SQL.SetText("SELECT * FROM PARCELAS_PAGAR WHERE PAGAR_ID = :k ORDER BY NR_PARCELA");
    p.ParamByName("k").SetValue(s.Cabecalho);
    p.Open();
    const double values[] = {100, 300, 300, 300};
    // 31 March is shortened to 30 April, and the later dates stay on the 30th, although May has 31
    // days.
    const rtl::TDateTime due[] = {rtl::EncodeDate(2025, 3, 31), rtl::EncodeDate(2025, 4, 30),
                                  rtl::EncodeDate(2025, 5, 30), rtl::EncodeDate(2025, 6, 30)};
    // The index and the cursor move together, which works because the query is ordered by
    // instalment number. The check for Eof ends the test if fewer than four rows were saved.
    for (int i = 0; i < 4; ++i, p.Next()) {
        ASSERT_FALSE(p.Eof());
        EXPECT_EQ(p.FieldByName("NR_PARCELA")->AsInteger(), i + 1);
        EXPECT_EQ(p.FieldByName("TOT_PARCELAS")->AsInteger(), 4);
        EXPECT_DOUBLE_EQ(p.FieldByName("VLR_PARCELA")->AsFloat(), values[i]);
        EXPECT_EQ(p.FieldByName("DT_VENCIMENTO")->AsDateTime(), due[i]);
        EXPECT_EQ(p.FieldByName("DT_CONTAPAGAR")->AsDateTime(), e.DataConta);
        EXPECT_EQ(p.FieldByName("BO_RECEBIDA")->AsString(), "N");
        EXPECT_EQ(p.FieldByName("COD_SETOR")->AsInteger(), 3);
        EXPECT_EQ(p.FieldByName("COD_DEPARTAMENTO")->AsInteger(), 2);
        EXPECT_EQ(p.FieldByName("CD_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(p.FieldByName("MOEDA_ID")->AsInteger(), 1);
        EXPECT_EQ(p.FieldByName("PLANOCONTAS_CODIGO")->AsInteger(), 9);
        EXPECT_EQ(p.FieldByName("NF")->AsString(), "4512");
        EXPECT_DOUBLE_EQ(p.FieldByName("VLR_JUROS")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(p.FieldByName("VL_REC_BANCO")->AsFloat(), 0);
        EXPECT_TRUE(p.FieldByName("BO_ORCAMENTO")->IsNull());
        EXPECT_TRUE(p.FieldByName("NOTAFISCAL")->IsNull());
    }
}

TEST_F(ContasReceberSave, ReceivableRowsLeaveThePresetGroupEmpty)
{
    const TEntrada e = Entry(true);
    const TSalvo s = Save(st.Db(), e, Generate(e), kAgora);
    // The preset group is kept on the header alone; the instalments read below have NULL in the
    // same column.
    EXPECT_EQ(st.Value("SELECT COD_SETOR FROM CONTASPAGAR WHERE CD_CONTASPAGAR = ?", {s.Cabecalho}).toInt(),
              kGrupoVendaManual);
    EXPECT_EQ(Count("PARCELAS_PAGAR"), 0);
    TQuery r(&st.Db());
    r.SQL.SetText("SELECT * FROM RECEBER WHERE CD_CONTASPAGAR = :k ORDER BY PARCELA");
    r.ParamByName("k").SetValue(s.Cabecalho);
    r.Open();
    for (int i = 0; i < 4; ++i, r.Next()) {
        ASSERT_FALSE(r.Eof());
        EXPECT_TRUE(r.FieldByName("COD_SETOR")->IsNull());
        EXPECT_EQ(r.FieldByName("RECEBER_NRPARCELAS")->AsInteger(), 4);
        // The note number is text in PARCELAS_PAGAR but is read as a number here.
        EXPECT_EQ(r.FieldByName("NF")->AsInteger(), 4512);
        EXPECT_EQ(r.FieldByName("DT_PROGRAMACAO")->AsDateTime(), r.FieldByName("DT_VENCIMENTO")->AsDateTime());
        // The down payment keeps the account's date and no register; the others are dated now.
        if (i == 0) {
            EXPECT_TRUE(r.FieldByName("ECF_CODIGO")->IsNull());
            EXPECT_EQ(r.FieldByName("DT_VENDA")->AsDateTime(), e.DataConta);
        } else {
            // 2 is the value of EcfEstacao; the Ecf chosen in the entry is 1.
            EXPECT_EQ(r.FieldByName("ECF_CODIGO")->AsInteger(), 2);
            EXPECT_EQ(r.FieldByName("USUARIO_CODIGO")->AsInteger(), 5);
            // The date is a floating count of days, so a stored time may differ slightly; 1e-6 of
            // a day is about 0,09 seconds.
            EXPECT_NEAR(r.FieldByName("DT_VENDA")->AsDateTime(), kAgora, 1e-6);
        }
    }
    EXPECT_TRUE(NotaJaLancada(st.Db(), "4512"));
    EXPECT_FALSE(NotaJaLancada(st.Db(), "4513"));
}

TEST_F(ContasReceberSave, FailureOnTheThirdInstalmentLeavesNothing)
{
    // The trigger lets the other instalments in and raises on number 3, so the save fails midway.
    // Both counts at 0 then show that what was written before the failure, header included, was
    // rolled back.
    st.Db().ExecDirect("CREATE EXCEPTION E_TERCEIRA 'terceira parcela recusada'");
    st.Db().ExecDirect(
        "CREATE TRIGGER T_TERCEIRA FOR PARCELAS_PAGAR BEFORE INSERT AS BEGIN IF (NEW.NR_PARCELA = 3) THEN EXCEPTION "
        "E_TERCEIRA; END");
    const TEntrada e = Entry(false);
    EXPECT_THROW(Save(st.Db(), e, Generate(e), kAgora), std::exception);
    EXPECT_EQ(Count("CONTASPAGAR"), 0);
    EXPECT_EQ(Count("PARCELAS_PAGAR"), 0);
}

TEST_F(ContasReceberSave, DuplicateDocumentOfTheSameSupplier)
{
    const TEntrada e = Entry(false);
    Save(st.Db(), e, Generate(e), kAgora);
    // Number and supplier must both match: the same 4512 is free for supplier 8.
    EXPECT_TRUE(DocumentoJaLancado(st.Db(), "4512", 7));
    EXPECT_FALSE(DocumentoJaLancado(st.Db(), "4512", 8));
    // The quotes are part of the value looked up, so this text matches no saved number.
    EXPECT_FALSE(DocumentoJaLancado(st.Db(), "4512' OR '1'='1", 7));
}

} // namespace
