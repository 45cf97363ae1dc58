// "RELATÓRIO DE CONTAS A PAGAR" as pdftotext reads it from the virtual PDF printer: eleven
// instalments grouped by group, by supplier (re-sorted from the console and sorted back) and by
// chart of accounts, without groups, each pair of print options, a budget entry, an empty listing,
// the paid amount less the change in the footers and the summary, and pages drawn twice.

#include "FinanceStation.h"
#include "finance/payables/cadConsultaPagarRules.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/relPagarU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rel_pagar_test {

namespace R = relPagarRules;
using rtl::Currency;

QString U(const char* s) { return QString::fromUtf8(s); }
// Shared by the direct requests and the console's clock, so the golden texts do not depend on the
// day they are run.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(14, 0, 0, 0);

// Takes the TQuickRep itself, so it serves both a report form's QuickRep1 and the report that the
// console hands to ShowReport. A failed export gives "no pdf" instead of text.
QString PdfText(TQuickRep& r)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pagar.pdf");
    if (!r.ExportToPDF(pdf)) return QStringLiteral("no pdf");
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// The golden folder is a macro that the build must define; name is the file inside it.
QString Golden(const char* name) { return QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/" + QLatin1String(name); }

// Checks the arithmetic and wording on plain lines, with no database or printing, so that a
// failure here points to the rules and not to the layout.
TEST(RelPagarRules, PaidDueColumnsAndGroups)
{
    R::TLinha cash;
    cash.Valor = Currency(150);
    cash.Dinheiro = Currency(150);
    // 150,00 handed over less 10,00 change makes 140,00 paid. For this settled line the amount due
    // is 140,00 as well, so nothing remains.
    cash.TrocoDinheiro = Currency(10);
    R::TLinha open;
    open.Valor = Currency(100);
    open.Juros = Currency(5);
    open.Desconto = Currency(2);
    EXPECT_EQ(R::Paid(cash), Currency(140));
    EXPECT_EQ(R::Due(cash), Currency(140));
    EXPECT_EQ(R::Paid(open), Currency());
    // 100,00 + 5,00 interest - 2,00 discount; nothing has been paid.
    EXPECT_EQ(R::Due(open), Currency(103));
    cash.Grupo = open.Grupo = "A";
    // Copied after the group was set, so b keeps the amounts of open and differs only in its
    // group.
    R::TLinha b = open;
    b.Grupo = "B";
    const R::TTotais t = R::Totals({cash, open, b}, true);
    ASSERT_EQ(t.Grupos.size(), 2);
    // Gives, for each line, the index of its group in Grupos.
    EXPECT_EQ(t.GrupoDaLinha, (QList<int>{0, 0, 1}));
    // 140,00 due on the paid line plus 103,00 on the open one; less the 140,00 paid, 103,00
    // remains.
    EXPECT_EQ(t.Grupos[0].Devido, Currency(243));
    EXPECT_EQ(t.Grupos[0].Pago, Currency(140));
    EXPECT_EQ(t.Grupos[0].Restante(), Currency(103));
    EXPECT_EQ(t.Relatorio.Pago, Currency(140)); // the change subtracted in the summary too
    EXPECT_EQ(t.Relatorio.Parcelas, 3);
    // With grouping off, lines of A and B share a single group.
    EXPECT_EQ(R::Totals({cash, b}, false).Grupos.size(), 1);

    // The two options decide both column titles and the field shown in the first column; an empty
    // second title means that column has no heading. With neither option, supplier and employee
    // have a column each; with only the first, they share one.
    const struct {
        bool fornec, descricao;
        const char *parte, *desc;
        R::TCampo campo;
    } cases[] = {{false, false, "Fornecedor", "Funcionário", R::TCampo::NomeRazao},
                 {false, true, "Descrição", "", R::TCampo::Descricao},
                 {true, false, "Fornecedor/Funcionário", "", R::TCampo::FuncionarioOuNome},
                 {true, true, "Fornec./Func.", "Descrição", R::TCampo::FuncionarioOuNome}};
    for (const auto& k : cases) {
        const R::TColunas c = R::Colunas(k.fornec, k.descricao);
        EXPECT_EQ(c.TituloParte, U(k.parte));
        EXPECT_EQ(c.TituloDescricao, U(k.desc));
        EXPECT_EQ(c.Parte, k.campo);
    }
    // The shared column shows the employee if there is one, otherwise the supplier.
    EXPECT_EQ(R::Campo(R::TCampo::FuncionarioOuNome, "LUZ", "", "X"), "LUZ");
    EXPECT_EQ(R::Campo(R::TCampo::FuncionarioOuNome, "LUZ", "ANA", "X"), "ANA");
    R::TOpcoes o;
    // Both groupings are asked for and the chart of accounts wins. ImprimirGrupo has not been set
    // here, so this also relies on its being on by default.
    o.AgruparFornec = o.AgruparPlano = true;
    EXPECT_EQ(R::Agrupamento(o), R::TAgrupamento::PlanoContas);
    o.ImprimirGrupo = false;
    EXPECT_EQ(R::Agrupamento(o), R::TAgrupamento::Nenhum);
    EXPECT_EQ(R::PeriodLine("01/03/24", "31/03/24", "ANA"), U("PERÍODO: 01/03/24 à 31/03/24 - PAGAS POR: ANA"));
    // One date alone is not a period, so the line reads as if none had been given.
    EXPECT_EQ(R::PeriodLine("01/03/24", "", ""), U("PERÍODO: TODOS"));
    EXPECT_EQ(R::CountText(11), "011");
    // The flag marks a budget entry with an asterisk before its number.
    EXPECT_EQ(R::Document("4512", true), "* 4512");
}

// Offers two ways to a report: List and Request feed TrelPagarF directly, while the last test goes
// through the console form. st is declared first and therefore destroyed last, after the query and
// the form that use its database.
class RelPagar : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        dadosF->UserLogin = "OPER1";
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (1, 'ALUGUEL')");
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (2, 'ENERGIA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (8, 'ELETRICA LUZ')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (9, 'IMOBILIARIA SOL')");
        st.Exec("UPDATE OR INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'ANA CAIXA') MATCHING "
                "(COD_FUNCIONARIO)");
        st.Exec("INSERT INTO CAD_PLANOCONTAS (PLANOCONTAS_CODIGO, PLANOCONTAS_DESCRICAO) VALUES (1, 'DESPESAS FIXAS')");
        st.Exec("INSERT INTO CAD_PLANOCONTAS (PLANOCONTAS_CODIGO, PLANOCONTAS_DESCRICAO) VALUES (2, 'SERVICOS')");
        // Eleven instalments: key, group, supplier, plan, due day, value, interest, discount.
        const struct {
            int key, setor, cliente, plano, dia;
            double valor, juros, desconto;
        } rows[] = {{1, 1, 9, 1, 5, 1000, 0, 0},   {2, 1, 9, 1, 6, 1000, 0, 0},   {3, 2, 8, 2, 7, 100, 5, 2},
                    {4, 2, 8, 2, 8, 150, 0, 0},    {5, 2, 8, 2, 9, 80, 0, 0},     {6, 1, 8, 1, 10, 40, 0, 0},
                    {7, 2, 9, 2, 11, 60, 0, 0},    {8, 1, 9, 1, 12, 20, 0, 0},    {9, 2, 8, 1, 13, 30, 0, 0},
                    {10, 1, 8, 2, 14, 45.5, 0, 0}, {11, 2, 9, 1, 16, 12.25, 1, 0}};
        // The key shows up again in the invoice number and the description, so instalment 6 can be
        // found in the text as 4506 or "CONTA 6".
        for (const auto& r : rows)
            st.Exec(
                "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, NF, BO_RECEBIDA, DT_VENCIMENTO, "
                "VLR_PARCELA, VLR_JUROS, VLR_DESCONTO, MOEDA_ID, COD_CLIENTE, COD_SETOR, PLANOCONTAS_CODIGO, "
                "DESCRICAO) "
                "VALUES (?, 1, 2, ?, 'N', ?, ?, ?, ?, 1, ?, ?, ?, ?)",
                {r.key, QString::number(4500 + r.key), QDate(2024, 3, r.dia), r.valor, r.juros, r.desconto, r.cliente,
                 r.setor, r.plano, QStringLiteral("CONTA %1").arg(r.key)});
        // Paid 150,00 in cash with 10,00 change; a budget entry; one without a currency; an employee's.
        st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = 150, VL_TROCO_DINHEIRO = 10, "
                "DT_PAGAMENTO = '2024-03-08 10:00' WHERE CD_CONTASPAGAR = 4");
        // This is the entry that must print as "* 4505".
        st.Exec("UPDATE PARCELAS_PAGAR SET BO_ORCAMENTO = 'S' WHERE CD_CONTASPAGAR = 5");
        // The count of 011 in the reports proves that a missing currency does not drop the
        // instalment from the listing.
        st.Exec("UPDATE PARCELAS_PAGAR SET MOEDA_ID = NULL WHERE CD_CONTASPAGAR = 7");
        // This instalment now has both a supplier, ELETRICA LUZ, and an employee, ANA CAIXA, which
        // the print option pairs tell apart.
        st.Exec("UPDATE PARCELAS_PAGAR SET COD_FUNCIONARIO = 3 WHERE CD_CONTASPAGAR = 6");
    }
    void TearDown() override
    {
        // The form is destroyed before the base class's teardown runs, instead of later with the
        // other members.
        console.reset();
        vcltest::TScreenTest::TearDown();
    }
    // The listing as the console builds it, sorted by `sort`.
    void List(const QString& sort, bool pagamento = false, bool vazio = false)
    {
        ConsultaPagarRules::TFiltro f;
        // All four states are ticked, so paid, open, overdue and coming instalments are listed
        // together.
        f.Pagas = f.APagar = f.Vencidas = f.AVencer = true;
        f.SortColumn = sort;
        f.VisualizarHabilitado = false;
        f.ImprimirGrupo = true;
        f.TipoData = pagamento ? ConsultaPagarRules::TTipoData::Pagamento : ConsultaPagarRules::TTipoData::Vencimento;
        // The chart's report asks its sort column first.
        f.AgruparPlano = sort == QLatin1String("PLANOCONTAS_DESCRICAO");
        // The invoice numbers run from 4501 to 4511, so this filter matches none and leaves an
        // empty but open listing.
        if (vazio) f.Nf = "nenhum";
        f.Hoje = rtl::EncodeDate(2024, 3, 15);
        listing = std::make_unique<TQuery>(&st.Db());
        ConsultaPagarRules::Apply(ConsultaPagarRules::Build(f).Listagem, *listing);
        listing->Open();
    }
    // ImprimirGrupo is the main switch and the other two choose the key; with neither of them set,
    // the report groups by SETOR.
    TrelPagarRequest Request(bool grupo, bool fornec, bool plano)
    {
        TrelPagarRequest r;
        r.Opcoes.ImprimirGrupo = grupo;
        r.Opcoes.AgruparFornec = fornec;
        r.Opcoes.AgruparPlano = plano;
        r.Usuario = "OPER1";
        r.Now = kAgora;
        return r;
    }
    // The text, twice: a preview that draws its pages again prints the same.
    QString Text(TrelPagarF& report)
    {
        const QString first = PdfText(*report.QuickRep1);
        EXPECT_EQ(PdfText(*report.QuickRep1), first);
        return first;
    }

    TFinanceStation st;
    std::unique_ptr<TQuery> listing;
    std::unique_ptr<TcadConsultaPagarF> console;
};

TEST_F(RelPagar, GroupedByGroupByChartWithPaymentDatesAndWithoutGroups)
{
    List("SETOR,DT_VENCIMENTO");
    TrelPagarRequest r = Request(true, false, false);
    // These dates only feed the heading. The listing was built above without them, so they filter
    // nothing.
    r.DataInicial = "01/03/24";
    r.DataFinal = "31/03/24";
    {
        TrelPagarF report(*listing, r);
        const QString text = Text(report);
        for (const char* part : {"Parcelas: 011", "* 4505", "Grupo:", "ALUGUEL", "ENERGIA", "140,00",
                                 "PERÍODO: 01/03/24 à 31/03/24", "Relatório Impresso por: OPER1", "Sistema Mirav"})
            EXPECT_TRUE(text.contains(U(part))) << part;
        // Due: the paid 140,00, the open 100,00 + 5,00 − 2,00, the rest at their values.
        EXPECT_EQ(report.Totals().Relatorio.Pago, Currency(140));
        // In key order: instalment 3 is 100 + 5 - 2, the fourth is 150 - 10 and the last is 12.25
        // + 1. The sum is 2531,75.
        EXPECT_EQ(report.Totals().Relatorio.Devido,
                  Currency(1000 + 1000 + 103 + 140 + 80 + 40 + 60 + 20 + 30 + 45.5 + 13.25));
        EXPECT_EQ(report.Totals().Grupos.size(), 2);
        EXPECT_TRUE(golden::Matches(Golden("rel-pagar-grupo.txt"), text.toUtf8()));
        // The first page as a picture.
        ASSERT_TRUE(report.QuickRep1->Prepare());
        // Saving a picture does not create missing folders.
        QDir().mkpath(vcltest::OutputFolder());
        EXPECT_TRUE(report.QuickRep1->PageImage(1).save(vcltest::OutputFolder() + "/rel_pagar_pagina1.png"));
    }
    List("PLANOCONTAS_DESCRICAO", true);
    r = Request(true, true, true); // the chart wins over the supplier
    r.DataPagamento = true;
    {
        TrelPagarF report(*listing, r);
        const QString text = Text(report);
        // One group per entry of the chart, however the account groups fall.
        EXPECT_EQ(text.count("Plano de Contas:"), 2);
        EXPECT_FALSE(text.contains("Fornecedor:"));
        // By payment date the groups print no remainder; the summary does.
        EXPECT_EQ(text.count(U("Vlr. Restante:")), 1);
        EXPECT_TRUE(golden::Matches(Golden("rel-pagar-plano.txt"), text.toUtf8()));
    }
    List("DT_VENCIMENTO");
    {
        TrelPagarF report(*listing, Request(false, false, false));
        const QString text = Text(report);
        EXPECT_FALSE(text.contains("Grupo:"));
        // Without groups the column titles are printed once for the whole listing.
        EXPECT_EQ(text.count("Nota Fiscal"), 1);
        EXPECT_EQ(text.count(U("Vlr. Restante:")), 1);
        EXPECT_TRUE(golden::Matches(Golden("rel-pagar-sem-grupo.txt"), text.toUtf8()));
    }
}

// Instalment 6 is the telling row, since it has a supplier, an employee and a description; each
// option pair must pick the right ones.
TEST_F(RelPagar, PrintOptionPairsAndAnEmptyListing)
{
    List("SETOR,DT_VENCIMENTO");
    const struct {
        bool fornec, descricao;
        const char *titulo, *linha;
    } cases[] = {{false, false, "Fornecedor", "ANA CAIXA"},
                 {false, true, "Descrição", "CONTA 6"},
                 {true, false, "Fornecedor/Funcionário", "ANA CAIXA"},
                 {true, true, "Fornec./Func.", "CONTA 6"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.titulo);
        TrelPagarRequest r = Request(true, false, false);
        r.Opcoes.ImprimirFornec = k.fornec;
        r.Opcoes.ImprimirDescricao = k.descricao;
        // The four reports read the same open listing in turn, and nothing here rewinds it between
        // them.
        TrelPagarF report(*listing, r);
        const QString text = Text(report);
        EXPECT_TRUE(text.contains(U(k.titulo)));
        EXPECT_TRUE(text.contains(U(k.linha)));
        // The employee's instalment names the supplier only where the option asks for it.
        EXPECT_EQ(text.contains("ELETRICA LUZ"), !k.descricao || k.fornec);
    }
    // The employee filter names the group; the paying user follows the period.
    TrelPagarRequest r = Request(true, false, false);
    r.Funcionario = "ANA CAIXA";
    r.UsuarioPagou = "ANA";
    {
        TrelPagarF report(*listing, r);
        const QString text = PdfText(*report.QuickRep1);
        EXPECT_TRUE(text.contains("ALUGUEL - ANA CAIXA"));
        EXPECT_TRUE(text.contains(U("PERÍODO: TODOS - PAGAS POR: ANA")));
    }
    List("DT_VENCIMENTO", false, true);
    // With no rows the report still has to print its heading and a count of 000.
    TrelPagarF report(*listing, Request(true, false, false));
    const QString text = Text(report);
    EXPECT_TRUE(text.contains("Parcelas: 000"));
    EXPECT_TRUE(golden::Matches(Golden("rel-pagar-vazio.txt"), text.toUtf8()));
}

TEST_F(RelPagar, SupplierGroupingResortsTheConsoleAndSortsItBack)
{
    console = std::make_unique<TcadConsultaPagarF>(nullptr, &st.Db());
    console->Hoje = rtl::EncodeDate(2024, 3, 15);
    console->Clock = [] { return kAgora; };
    vcltest::ShowForm(console.get());
    TcadConsultaPagarF& c = *console;
    // The other state boxes stay as the form sets them. The count of 011 below shows that the open
    // instalments are listed along with the paid one.
    c.cbPagas->SetChecked(true);
    c.cbImprimirGrupo->SetChecked(true);
    c.cbAgruparFornec->SetChecked(true);
    vcltest::Press(c.suiButton13);
    // Remembered just before printing, as this is the order the console has to return to.
    const QString sort = c.SortColumn;
    QStringList texts, order;
    // Called while suiButton3's click is still running, the only time the supplier order can be
    // observed.
    c.ShowReport = [&](TQuickRep& r) {
        // Sorted by supplier while the report prints.
        EXPECT_EQ(c.SortColumn, "NOME_RAZAO");
        // This walk leaves qryReceber at its end, and the PDF made afterwards must still contain
        // all eleven instalments.
        for (c.qryReceber->First(); !c.qryReceber->Eof(); c.qryReceber->Next())
            order << c.qryReceber->FieldByName("NOME_RAZAO")->AsString();
        texts << PdfText(r);
    };
    vcltest::Press(c.suiButton3);
    ASSERT_EQ(texts.size(), 1);
    // By due date the first row would be IMOBILIARIA SOL, due on the 5th, so this name in front
    // shows that the rows were really sorted again.
    EXPECT_EQ(order.first(), "ELETRICA LUZ");
    EXPECT_EQ(order.last(), "IMOBILIARIA SOL");
    EXPECT_TRUE(texts[0].contains("Fornecedor:"));
    EXPECT_TRUE(texts[0].contains("Parcelas: 011"));
    EXPECT_TRUE(golden::Matches(Golden("rel-pagar-fornecedor.txt"), texts[0].toUtf8()));
    // Both the sort and the button must be back as they were once the click has returned.
    EXPECT_EQ(c.SortColumn, sort);
    EXPECT_TRUE(c.suiButton3->Enabled());
}

} // namespace rel_pagar_test
