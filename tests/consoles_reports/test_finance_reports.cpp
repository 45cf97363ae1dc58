// The financial movement, best-sellers, monthly figures and opened-shifts layouts as text
// (pdftotext, against reviewed references; MIRAV_UPDATE_GOLDEN=1 writes them again), and their
// filters and the closings list offscreen: the period checks, the department chooser, the
// previews they start, the snapshots.

#include "FinanceFixture.h"
#include "consoles/reports/cadFechamentosCaixaU.h"
#include "consoles/reports/filMaisVendidosU.h"
#include "consoles/reports/filSelecionaDepartamentosU.h"
#include "consoles/reports/filtroMesAnoU.h"
#include "consoles/reports/filtroVendasPagarU.h"
#include "consoles/reports/relInformacoesU.h"
#include "consoles/reports/relListaCaixaU.h"
#include "consoles/reports/relMaisVendidosU.h"
#include "consoles/reports/relVendaPagarU.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Golden.h"

#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

using rtl::Currency;
namespace MF = MovFinanceiraRules;

namespace {

// Renders each report to PDF, extracts its text and compares it with a stored reference, then
// drives the filter forms that start those reports. A report is given its texts, opened for a
// period with Abre and laid out with Prepara before its pages can be read. The filter forms hand
// the finished report to a static Preview hook, which the tests replace so that they can inspect
// the report without opening a window. Data comes from a database created for each test.
QString PdfText(const TQRPages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    // A failed export gives an empty string, so it surfaces as a text mismatch in the caller
    // rather than as an error here.
    if (!pages.ExportToPDF(pdf)) return QString();
    QProcess p;
    // The layout option keeps columns at their printed positions, so a shifted column changes the
    // text; the final dash sends the result to standard output, which is read below.
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Waits at most 30 seconds. The temporary folder is declared before the process, so it is
    // removed only after the process object is gone.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// name is a file inside the reference folder, which is fixed at compile time by the macro. The
// text is compared as UTF-8 bytes, so accents and spacing count.
void Golden(const QString& text, const QString& name)
{
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_REPORTS_GOLDEN_DIR) + "/" + name, text.toUtf8()));
}

// A fixed print moment, 02/01/2027 09:30, keeps the printed date from changing the reference text
// on each run.
const rtl::TDateTime kImpresso = rtl::QDateTimeToDateTime(QDateTime(QDate(2027, 1, 2), QTime(9, 30)));
const QString kSite = "www.mirav.com.br";

using FinanceReports = ReportsDataTest;

} // namespace

// Runs the same December movements through the four combinations of the two grouping flags; the
// third case also narrows the report to one department. Each case builds its own report object, so
// no total or page carries over from the case before.
TEST_F(FinanceReports, FinancialMovementInTheFourGroupings)
{
    Movimentos();
    struct {
        const char* golden;
        bool dep, tipo;
        QStringList departamentos;
    } cases[] = {
        {"movfin-tipo.txt", false, true, {}},
        {"movfin-departamento-tipo.txt", true, true, {}},
        {"movfin-departamento-loja.txt", true, false, {"LOJA"}},
        {"movfin-sem-agrupamento.txt", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        MF::TOpcoes o;
        o.Data1 = {2026, 12, 1};
        o.Data2 = {2026, 12, 31};
        o.PorDepartamento = c.dep;
        o.PorTipo = c.tipo;
        o.Departamentos = c.departamentos;
        TrelVendaPagarF r(&db());
        // These fields are filled in before Abre and Prepara, because the layout prints them while
        // it builds the pages.
        r.PrintedAt = kImpresso;
        r.Site = kSite;
        r.Logo.clear();
        r.Data1Texto = "01/12/26";
        r.Data2Texto = "31/12/26";
        r.Abre(o);
        ASSERT_TRUE(r.Prepara()) << r.QuickRep()->ErrorText().toStdString();
        // The page total held by the report has to agree with the pages really produced, or a
        // "page x of y" text would be wrong.
        EXPECT_EQ(r.TotalPaginas, r.QuickRep()->PageCount());
        // As the preview shows it (its own preparation), and printed again from the preview: the
        // same pages, the same figures.
        ASSERT_TRUE(r.QuickRep()->Prepare());
        const QString text = PdfText(r.QuickRep()->Pages());
        Golden(text, c.golden);
        // Taken between two preparations to catch totals that are not cleared: a summary that kept
        // adding would turn a balance of 50 into 100 on the next pass, although the rows are the
        // same.
        const MF::TResumo antes = r.Resumo();
        ASSERT_TRUE(r.QuickRep()->Prepare());
        // Comparing inside EXPECT_TRUE keeps a failure from dumping two whole documents into the
        // log.
        EXPECT_TRUE(PdfText(r.QuickRep()->Pages()) == text);
        EXPECT_EQ(r.Resumo().Saldo(), antes.Saldo());
    }
}

// Prints the same December sales once for each variant. The pages compared come from the second
// preparation, so a report that could be laid out properly only once would fail here.
TEST_F(FinanceReports, BestSellersThreeVariants)
{
    Vendas();
    using V = MaisVendidosRules::TVariante;
    const std::pair<V, const char*> cases[] = {{V::Vendidos, "mais-vendidos-todos.txt"},
                                               {V::VendidosComEstoque, "mais-vendidos-com-estoque.txt"},
                                               {V::EstoqueSemVenda, "mais-vendidos-sem-venda.txt"}};
    for (const auto& [v, name] : cases) {
        TrelMaisVendidosF r(&db());
        r.PrintedAt = kImpresso;
        r.Site = kSite;
        r.Abre(v, {2026, 12, 1}, {2026, 12, 31});
        ASSERT_TRUE(r.Prepara()) << r.QuickRep()->ErrorText().toStdString();
        ASSERT_TRUE(r.QuickRep()->Prepare());
        Golden(PdfText(r.QuickRep()->Pages()), name);
    }
}

// Checks a month with sales against the reference and then a month without any, where the page
// must still be printed, filled with zeros.
TEST_F(FinanceReports, MonthlyFiguresPageAndEmptyPeriod)
{
    Vendas();
    TrelInformacoesF r(&db());
    r.PrintedAt = kImpresso;
    r.Data1Texto = "01/12/26";
    r.Data2Texto = "31/12/26";
    r.Abre({2026, 12, 1}, {2026, 12, 31});
    ASSERT_TRUE(r.Prepara()) << r.QuickRep()->ErrorText().toStdString();
    const QString text = PdfText(r.QuickRep()->Pages());
    Golden(text, "informacoes-vendas.txt");
    EXPECT_TRUE(text.contains("FEIJAO - MERCEARIA"));

    // The sample sales are not in January 2025, so the statements find nothing to add up. Prepara
    // must still succeed and give at least one page, since the first one is read below.
    TrelInformacoesF vazio(&db());
    vazio.PrintedAt = kImpresso;
    vazio.Abre({2025, 1, 1}, {2025, 1, 31});
    ASSERT_TRUE(vazio.Prepara());
    // Read straight from the page object, without the trip through PDF, so spacing added by the
    // text extraction cannot disturb the count.
    const QString nada = vazio.QuickRep()->Pages().pages.front().Text();
    EXPECT_TRUE(nada.contains("Custo: 0,00"));
    EXPECT_TRUE(nada.contains("Lucro: 0,00"));
    // The totals and, on each of the twenty lines, the quantity and the three values.
    EXPECT_EQ(nada.count("0,00"), 3 + 20 * 4);
    // The group name is printed after a product's name, as in FEIJAO - MERCEARIA above, so its
    // absence shows that no product line was filled.
    EXPECT_FALSE(nada.contains("MERCEARIA"));
}

// The count is available right after Abre, before any page is laid out. The three shifts include
// one that is still open, which the closings list would leave out.
TEST_F(FinanceReports, OpenedShiftsOfTheDay)
{
    Turnos();
    TrelListaCaixaF r(&db());
    r.Logo.clear();
    r.Abre({2026, 12, 15});
    EXPECT_EQ(r.Linhas(), 3);
    ASSERT_TRUE(r.Prepara()) << r.QuickRep()->ErrorText().toStdString();
    Golden(PdfText(r.QuickRep()->Pages()), "lista-caixas.txt");
}

// ---- The screens ---------------------------------------------------------------------------------

namespace {
// Gives each screen test an empty-handed start: its own database, and the real preview put back
// afterwards. The forms are locals of the test bodies, so they are gone before the database is
// released in the teardown.
class FinanceScreens : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    void TearDown() override
    {
        // The hooks are static and outlive the test, while the lambdas put there capture its
        // locals. Without this, a later click on OK would call a lambda whose variables no longer
        // exist.
        TfiltroVendasPagarF::Preview() = [](TrelVendaPagarF& r) { r.Preview(); };
        TfilMaisVendidosF::Preview() = [](TrelMaisVendidosF& r) { r.Preview(); };
        TfiltroMesAnoF::Preview() = [](TrelInformacoesF& r) { r.Preview(); };
        t_.reset();
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& db() { return *t_->Database(); }
    std::unique_ptr<TestDatabase> t_;
};
} // namespace

// Follows one filter form through its defaults, the refused inputs, the department chooser and a
// successful report. The steps build on one another: the period has to be valid again before the
// kinds are checked, and a kind has to be ticked before a report is built.
TEST_F(FinanceScreens, FinancialFilterPeriodKindsAndDepartments)
{
    db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
    // The doubled quote is SQL's way of writing one apostrophe, so the stored name is D'ÁGUA. It
    // follows the name through the chooser and the options.
    db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'D''ÁGUA')");
    db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (3, 'OFICINA')");
    TfiltroVendasPagarF f(nullptr, &db(), {2026, 12, 20});
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Periodo.edData1->Text(), "01/01/26");
    EXPECT_EQ(f.Periodo.edData2->Text(), "31/12/26");
    EXPECT_EQ(f.Periodo.cbMes->Text(), "TODOS");
    EXPECT_TRUE(f.ckPagas->Checked() && f.ckRecebidas->Checked() && f.ckVales->Checked() && f.ckTipo->Checked());
    EXPECT_FALSE(f.ckDepartamento->Checked());
    f.Periodo.cbMes->SetItemIndex(2);
    f.Periodo.AplicaMes();
    EXPECT_EQ(f.Periodo.edData2->Text(), "28/02/26");

    int built = 0;
    // Counts the reports that reach the preview and checks that the typed period was copied into
    // the report's heading text.
    TfiltroVendasPagarF::Preview() = [&](TrelVendaPagarF& r) {
        ++built;
        EXPECT_EQ(r.Data1Texto, f.Periodo.edData1->Text());
    };
    // Each bad period leaves nothing built.
    const struct {
        const char *d1, *d2, *message;
    } bad[] = {
        {"__/__/__", "31/12/26", "Período inicial inválido!"},
        {"01/12/26", "31/13/26", "Período final inválido!"},
        {"02/12/26", "01/12/26", "Data final deve ser maior que a data inicial!"},
    };
    // 31/13/26 fails because there is no month 13. In the last row both dates are real and only
    // their order is refused, so the order check has to come after the two date checks.
    for (const auto& b : bad) {
        f.Periodo.edData1->SetText(b.d1);
        f.Periodo.edData2->SetText(b.d2);
        // The expectation has to be in place before the click, because the message is modal and
        // the click does not return until it has been answered.
        vcltest::ExpectDialog(QString::fromUtf8(b.message));
        f.btOK->Click();
    }
    EXPECT_EQ(built, 0);
    f.Periodo.edData1->SetText("01/12/26");
    f.Periodo.edData2->SetText("31/12/26");
    // With the period valid again, the click gets as far as the check of the kinds. ckTipo is
    // still ticked, which shows that a grouping does not count as a kind.
    f.ckPagas->SetChecked(false);
    f.ckRecebidas->SetChecked(false);
    f.ckVales->SetChecked(false);
    vcltest::ExpectDialog("Selecione ao menos um tipo de movimentação!");
    f.btOK->Click();
    EXPECT_EQ(built, 0);
    // One kind is enough for the report to be built further down.
    f.ckPagas->SetChecked(true);

    // The chooser: every department on the right at once; one left there.
    vcltest::ExpectModal<TfilSelecionaDepartamentosF>([](TfilSelecionaDepartamentosF& c) {
        EXPECT_EQ(c.lbDepartamentos->Items().Count(), 0);
        EXPECT_EQ(c.lbSelecionados->Items().ToStringList(), (QStringList{"D'ÁGUA", "LOJA", "OFICINA"}));
        vcltest::SavePng(&c, "movimentacao-financeira-departamentos");
        // Moves every name to the left list and brings back the first one. The names are in
        // alphabetical order, so index 0 is D'ÁGUA.
        c.btRetirarTodos->Click();
        c.lbDepartamentos->SetItemIndex(0);
        c.btIncluir->Click();
        c.Confirmar();
    });
    // Ticking the box opens the chooser at once, which is why the modal handler is registered
    // before this line. When the chooser closes, the choice is in Departamentos and the caption
    // shows how many there are.
    f.ckDepartamento->SetChecked(true);
    EXPECT_EQ(f.Departamentos, (QStringList{"D'ÁGUA"}));
    EXPECT_EQ(f.ckDepartamento->Caption(), "1 Departamento");
    EXPECT_EQ(TfilSelecionaDepartamentosF::Titulo(3), "3 Departamentos");
    vcltest::SavePng(&f, "movimentacao-financeira-filtro");
    // The name with the apostrophe must pass through the whole report query here, not only through
    // the form.
    f.btOK->Click();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(f.Opcoes().Departamentos, (QStringList{"D'ÁGUA"})); // kept for the next report
    EXPECT_TRUE(f.btOK->Enabled());
    // Unticked: the list goes.
    f.ckDepartamento->SetChecked(false);
    EXPECT_TRUE(f.Departamentos.isEmpty());
    EXPECT_EQ(f.ckDepartamento->Caption(), "Departamento");
}

// Enter moves forward and Escape moves back along the controls: from the first date to the second
// and back, and from OK to the department box. The month list is the exception, as Escape there
// goes on to OK.
TEST_F(FinanceScreens, FinancialFilterEnterAndEscapeAlongTheControls)
{
    TfiltroVendasPagarF f(nullptr, &db(), {2026, 12, 20});
    vcltest::ShowForm(&f);
    vcltest::PressKey(f.Periodo.cbMes, VK_ESCAPE); // the month list jumps to "&OK"
    EXPECT_TRUE(f.btOK->hasFocus());
    vcltest::PressKey(f.btOK, VK_ESCAPE);
    EXPECT_TRUE(f.ckDepartamento->hasFocus());
    vcltest::PressKey(f.Periodo.edData1, VK_RETURN);
    EXPECT_TRUE(f.Periodo.edData2->hasFocus());
    vcltest::PressKey(f.Periodo.edData2, VK_ESCAPE);
    EXPECT_TRUE(f.Periodo.edData1->hasFocus());
}

// The proposed period is the month before the given day: 15/03/2027 gives 01/02/2027 to
// 28/02/2027.
TEST_F(FinanceScreens, BestSellersFilterDefaultsAndPreview)
{
    TfilMaisVendidosF f(nullptr, &db(), {2027, 3, 15});
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.edInicio->Text(), "01/02/2027");
    EXPECT_EQ(f.edFim->Text(), "28/02/2027");
    f.edInicio->SetText("10/01/2027");
    // Setting the text does not move the focus, so the exit handler is called directly. It makes
    // the end one month after the start less a day: 10/01/2027 gives 09/02/2027.
    f.InicioExit();
    EXPECT_EQ(f.edFim->Text(), "09/02/2027");
    // Starts at -1 so that the 0 expected below can only come from the preview having run; this
    // database holds no sales, so the report has no rows.
    int linhas = -1;
    TfilMaisVendidosF::Preview() = [&](TrelMaisVendidosF& r) { linhas = r.Linhas(); };
    f.rgTipo->SetItemIndex(2);
    vcltest::SavePng(&f, "produtos-mais-vendidos");
    f.btVisualizar->Click();
    EXPECT_EQ(linhas, 0);
    EXPECT_TRUE(f.btVisualizar->Enabled());
}

// As in the other filter, the month list has an extra entry ahead of January, so index 3 is Março
// and index 6 is June, which ends on the 30th.
TEST_F(FinanceScreens, MonthlyFilterPreviewsTheFigures)
{
    TfiltroMesAnoF f(nullptr, &db(), {2026, 6, 1});
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Periodo.cbMes->Items()[3], "Março");
    f.Periodo.cbMes->SetItemIndex(6);
    f.Periodo.AplicaMes();
    EXPECT_EQ(f.Periodo.edData1->Text(), "01/06/26");
    EXPECT_EQ(f.Periodo.edData2->Text(), "30/06/26");
    QString periodo;
    // Copies the two texts while the report still exists; the lambda receives only a reference to
    // it.
    TfiltroMesAnoF::Preview() = [&](TrelInformacoesF& r) { periodo = r.Data1Texto + " a " + r.Data2Texto; };
    vcltest::SavePng(&f, "informacoes-vendas-filtro");
    f.btOK->Click();
    EXPECT_EQ(periodo, "01/06/26 a 30/06/26");
}

// Fills one day with two closings and one withdrawal, then checks the grid, the totals under it
// and how the operator list and the calendar each narrow the rows.
TEST_F(FinanceScreens, ClosingsListRowsTotalsAndOperators)
{
    auto exec = [this](const QString& s, const QVariantList& p = {}) { db().ExecSQL(s, p); };
    for (auto [code, login] : {std::pair{60, "ANA"}, {61, "BETO"}})
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (?, ?, 'ATIVO')", {code, login});
    const QDate dia(2026, 12, 15);
    exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
         "FECHAMENTO_DATA, "
         "FECHAMENTO_DINHEIRO, FECHAMENTO_CARTAO) VALUES (1, 60, 1, ?, ?, 100, 50)",
         {QDateTime(dia, QTime(8, 0)), QDateTime(dia, QTime(14, 0))});
    exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA, "
         "FECHAMENTO_DATA, "
         "FECHAMENTO_DINHEIRO) VALUES (2, 61, 2, ?, ?, 20)",
         {QDateTime(dia, QTime(9, 0)), QDateTime(dia, QTime(18, 0))});
    // Dated exactly at ANA's closing time, 14:00, so it counts only if the end of the shift is
    // included. BETO's shift also covers 14:00, but the row belongs to user 60.
    exec("INSERT INTO CAIXA (COD_CAIXA, USUARIO_CODIGO, DT_CAIXA, DESCRICAO, DEBITO, CREDITO) VALUES (1, 60, ?, "
         "'SANGRIA', 30, 0)",
         {QDateTime(dia, QTime(14, 0))});
    TcadFechamentosCaixaF f(nullptr, &db(), dia);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.clbUsuarios->count(), 3); // with the seed row's ADM
    EXPECT_EQ(f.edData1->Text(), "15/12/26");
    // Row 0 is the header, so two closings give three rows and the data starts at row 1.
    ASSERT_EQ(f.Grid->RowCount(), 3);
    EXPECT_EQ(f.Grid->Cells(0, 1), "ANA");
    EXPECT_EQ(f.Grid->Cells(4, 1), "30,00");
    // 100 in cash, 50 by card and 30 withdrawn make 180.
    EXPECT_EQ(f.Grid->Cells(9, 1), "180,00"); // the row's total with its withdrawals
    EXPECT_EQ(f.Totais[5]->Text(), "30,00");
    // 100 + 50 from ANA and 20 from BETO make 170; the 30 withdrawn is shown in its own total just
    // above.
    EXPECT_EQ(f.Totais[6]->Text(), "170,00"); // without them
    EXPECT_FALSE(f.btVisualizar->Enabled());
    vcltest::SavePng(&f, "fechamentos-caixa");
    // With no operator ticked the list must be empty, not unfiltered: only the header row stays
    // and the total falls to zero.
    f.Marca(false);
    f.FiltrarClick();
    EXPECT_EQ(f.Grid->RowCount(), 1);
    EXPECT_EQ(f.Totais[6]->Text(), "0,00");
    // The operators are ticked again first, so the empty grid that follows can only come from the
    // new day.
    f.Marca(true);
    f.Calendario->SetDate(rtl::QDateToDateTime(dia.addDays(1)));
    // Setting the date does not stand for a click, so the handler is called directly; it copies
    // the day into the date fields and loads the rows again.
    f.CalendarioClick();
    EXPECT_EQ(f.edData2->Text(), "16/12/26");
    EXPECT_EQ(f.Grid->RowCount(), 1);
}
