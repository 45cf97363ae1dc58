// The cheque report from the cheque console's "&Visualizar" and in the payables console's mode,
// as pdftotext reads it, on own and received cheques with account data, a one-letter customer
// name, a cheque in hand and returned cheques with their interest.

#include "FinanceStation.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/relChequesU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rel_cheques_tela_test {

// A fixed moment, so that days counted since a return, and with them the interest, do not change
// from one run to the next.
const rtl::TDateTime kRelNow = rtl::EncodeDate(2026, 3, 31) + rtl::EncodeTime(14, 0, 0, 0);

// Exports the report to a PDF in a temporary folder, which vanishes on return, and gives back what
// pdftotext writes to standard output (the final "-"). "-layout" keeps the columns side by side,
// which the golden files depend on. A failed export yields "no pdf", so a golden comparison shows
// the cause instead of an empty text.
QString ReportText(TrelChequesF& r)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cheques.pdf");
    if (!r.ExportToPDF(pdf)) return QStringLiteral("no pdf");
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Seeds one small set of cheques for each test. GoogleTest builds a new fixture object per test,
// so rows that one test adds or updates, such as the vehicle deal, do not rely on another test
// having run.
class RelChequesTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // dadosF is a global pointer, set to this station's data module before a console or report
        // is created.
        dadosF = st.dados.get();
        dadosF->UserCode = 7;
        dadosF->UserLogin = "OPER1";
        // MATCHING overwrites a row that already has this key, where a plain INSERT would fail on
        // the duplicate.
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'X') MATCHING (COD_BANCO)");
        // The name 'M' is a single letter, so the grouped report has to head this customer's
        // cheques with the trade name, MERCADO BOM.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TELEFONE_RESIDENCIAL, ENDERECO_RESIDENCIAL, "
                "NR_RESIDENCIAL, BAIRRO_RESIDENCIAL) VALUES (5, 'M', 'MERCADO BOM', '1133334444', 'RUA A', '10', "
                "'CENTRO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (6, 'MARIA SILVA')");
        // The console takes its interest rate from here: 3, the rate the rules test also uses.
        st.Exec("UPDATE OR INSERT INTO JUROS (JUROS_CODIGO, PC_CHEQUE) VALUES (1, 3) MATCHING (JUROS_CODIGO)");
        struct {
            int nr;
            const char* empresa;
            const char* status;
            int cliente;
            double valor;
            int voltouHa; // days before today's midnight
            double comissao;
        } rows[] = {
            {11, "S", "", 6, 80, 0, 0},
            {12, "N", "VOLTOU 1(UMA) VEZ", 5, 1000, 15, 5},
            {13, "N", "VOLTOU 2(DUAS) VEZES", 5, 250, 30, 0},
            {14, "N", "", 6, 120, 0, 2.5},
        };
        for (const auto& r : rows)
            st.Exec(
                "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, SN_EMPRESA, STATUS, SN_COMPENSADO, "
                "VOLTOU, "
                "COD_CLIENTE, DT_PREDATADO, DT_EMISSAO, DT_MOVIMENTO, COD_DEPARTAMENTO, CHEQ_AGENCIA, CHEQ_DIGITO_A, "
                "CHEQ_TP_CONTA, CHEQ_CONTA, CHEQ_DIGITO_C, TITULAR, CHEQ_CPF_CNPJ, VL_COMISSAO, DS_REPASSADO) "
                "VALUES (?, ?, 1, ?, ?, ?, 'N', 0, ?, '2026-04-05', '2026-03-01', ?, 1, '1234', '5', 'CONTA CORRENTE', "
                "'56789', '0', 'TITULAR UM', '52998224725', ?, 'FORNECEDOR Z')",
                {r.nr, r.nr, r.valor, r.empresa, *r.status ? QVariant(r.status) : QVariant(), r.cliente,
                 rtl::DateTimeToQDateTime(rtl::EncodeDate(2026, 3, 31) - r.voltouHa), r.comissao});
    }

    TFinanceStation st;
};

// Presses the console's own button twice with different boxes, so the path from the check boxes
// through the request to the printed page is covered, not just the report form.
TEST_F(RelChequesTela, ConsoleReportsGroupedAndWithAccountDataPrintTheSameTwice)
{
    TcadChequesF console(nullptr, &st.Db());
    console.Clock = [] { return kRelNow; };
    cadChequesAcoesU::THooks hooks;
    QStringList texts;
    // Receives the report in place of a preview. It runs inside the button's click, which is why
    // the button must still be disabled here and enabled again after the presses.
    hooks.ShowReport = [&](TrelChequesF& r) {
        EXPECT_FALSE(console.btnVisualizar->isEnabled());
        const QString first = ReportText(r);
        EXPECT_EQ(ReportText(r), first); // drawn twice, the same figures
        texts << first;
    };
    cadChequesAcoesU::Install(console, st.Db(), hooks);
    vcltest::ShowForm(&console);
    console.chkVencidos->SetChecked(true);
    console.chkAVencer->SetChecked(true);

    // First run: grouped by customer, no account data, interest on.
    console.chkAgrupar->SetChecked(true);
    console.chkMostrarConta->SetChecked(false);
    console.chkJuros->SetChecked(true);
    vcltest::Press(console.btnVisualizar);
    console.chkAgrupar->SetChecked(false);
    // chkJuros stays ticked for this second run. Account data alone must bring the interest down
    // to 0,00.
    console.chkMostrarConta->SetChecked(true);
    vcltest::Press(console.btnVisualizar);
    EXPECT_TRUE(console.btnVisualizar->isEnabled());
    // Stops the test before texts[0] and texts[1] are read if either press opened no report.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains("MERCADO BOM"));
    EXPECT_TRUE(texts[0].contains("Tot. Juros: 22,61"));
    EXPECT_TRUE(texts[1].contains("AG.1234-5 C/C.56789-0 - X"));
    EXPECT_TRUE(texts[1].contains("Tot. Juros: 0,00"));
    EXPECT_TRUE(texts[1].contains("EM ABERTO"));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-agrupado.txt", texts[0].toUtf8()));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-conta.txt", texts[1].toUtf8()));
}

// Builds the request by hand, without a console, and turns on options that the payables mode has
// to override.
TEST_F(RelChequesTela, PayablesModeHasNoCustomerGroupNorInterest)
{
    cadChequesRules::TFilters f;
    TrelChequesRequest r;
    r.FromPayables = true;
    r.Statement = cadChequesRules::Build(f, 0, kRelNow);
    r.Juros = true; // ignored in this mode
    r.Agrupar = true;
    // Juros and a rate are both given, so the zero total cannot be put down to a missing option.
    r.TaxaCheque = 3;
    r.Now = kRelNow;
    r.Usuario = "OPER1";
    // The fifth box is ticked, yet REPASSADOS must not appear in the text.
    r.Boxes = {true, false, false, true, true};
    TrelChequesF report(st.Db(), r);
    // The totals are ready once the form is constructed, before a page is drawn.
    EXPECT_EQ(report.Totals().Juros, rtl::Currency());
    const QString text = ReportText(report);
    EXPECT_FALSE(text.contains("MERCADO BOM"));
    EXPECT_FALSE(text.contains("REPASSADOS"));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-pagar.txt", text.toUtf8()));
}

TEST_F(RelChequesTela, DealershipPrintsTheVehicleDealUnderTheAccountData)
{
    st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT')");
    st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR) VALUES (40, 'TRATOR 7200', 'JD')");
    st.Exec("UPDATE OR INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'VENDEDOR TRES') "
            "MATCHING (COD_FUNCIONARIO)");
    // The deal holds only codes for the customer, product, seller, town and state. The report has
    // to resolve them, for instance 5103403 and 51 into "CUIABÁ / MT".
    st.Exec(
        "INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_CHASSIS, FROTA_NF, "
        "FROTA_VALOR, FROTA_COD_FUNCIONARIO, FROTA_USU_NOME, FROTA_USU_TELEFONE, FROTA_USU_COD_IBGE, "
        "FROTA_USU_COD_ESTADO) VALUES (1, 6, 40, '9BWZZZ377VT004251', '5521', 185000, 3, 'JOSE OPERADOR', "
        "'65999990000', '5103403', '51')");
    // Only cheque 14 is tied to the deal; it belongs to customer 6, as the deal does. The
    // negotiated value, rate and remarks are kept on the cheque itself, not on the vehicle row.
    st.Exec("UPDATE CHEQUES SET FROTA_CODIGO = 1, CHEQ_VL_NEGOCIADO = 180000, CHEQ_TX_JUROS = 1.5, "
            "CHEQ_OBS = 'ENTRADA DO TRATOR' WHERE NR_CHEQUE = 14");
    // Builds a new report for each combination. The vehicle lines need both the account data and
    // the dealership's line of business, so the calls below drop one condition at a time.
    auto report = [&](bool conta, const QString& ramo, bool payables) {
        cadChequesRules::TFilters filters;
        TrelChequesRequest r;
        r.FromPayables = payables;
        r.Statement = cadChequesRules::Build(filters, 0, kRelNow);
        r.MostrarConta = conta;
        r.Ramo = ramo;
        r.Now = kRelNow;
        r.Usuario = "OPER1";
        TrelChequesF f(st.Db(), r);
        return ReportText(f);
    };
    const QString dealer = report(true, QStringLiteral("CONCESSIONÁRIA"), false);
    for (const char* line :
         {"Máquina: TRATOR 7200 - JD", "Chassis: 9BWZZZ377VT004251", "NF: 5521", "Vlr.NF: 185.000,00",
          "Usuário: JOSE OPERADOR", "Telefone: 65999990000", "Localidade: CUIABÁ / MT", "Vendedor: VENDEDOR TRES",
          "Valor Negociado: 180.000,00", "Taxa de Juros: 1,50", "Observações: ENTRADA DO TRATOR"})
        EXPECT_TRUE(dealer.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/cheques-concessionaria.txt", dealer.toUtf8()));
    // The payables console lays the band out the same way.
    EXPECT_TRUE(report(true, QStringLiteral("CONCESSIONÁRIA"), true).contains("Chassis: 9BWZZZ377VT004251"));
    // Another line of business, or no account data: no vehicle lines.
    EXPECT_FALSE(report(true, QStringLiteral("COMÉRCIO"), false).contains("Chassis:"));
    EXPECT_FALSE(report(false, QStringLiteral("CONCESSIONÁRIA"), false).contains("Chassis:"));
}

} // namespace rel_cheques_tela_test
