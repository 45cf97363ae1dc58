// Line posting and line commands: the pure figures (box conversion, ICMS substitution, display
// precision, stay groups), the header totals kept by the line handlers over a seeded random run,
// and the cancel, move and kit commands against a real database.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleLinesEdit.h"

#include <functional>
#include <memory>
#include <random>

namespace {

namespace R = CadVendaRules;

// Runs without a screen or a database: the functions are called with plain values, so a failure
// here points at the rule itself and not at the handlers that use it.
TEST(LinePosting, BoxConversionAndSubstitutionFigures)
{
    // The 30,00 is the price of both boxes together: 2 boxes of 12 make 24 units, and 30 / 24 =
    // 1.25 each. The packing prefix is taken off the description.
    const R::TBoxLine box = R::BoxConversion(2, 12, 30.0, "UNIDADE/CAIXA - REFRIGERANTE");
    EXPECT_EQ(box.Qtde, 24);
    EXPECT_EQ(box.Unidade, "UN");
    EXPECT_DOUBLE_EQ(box.VlUnit, 1.25);
    EXPECT_EQ(box.Servico, "REFRIGERANTE");
    // 10 / 3 comes back as 3.3333, so the unit price is rounded to four decimals. An unrounded
    // quotient would fail here.
    EXPECT_DOUBLE_EQ(R::BoxConversion(1, 3, 10.0, "X").VlUnit, 3.3333);

    // All rows share S = 100,00 and the 18 % rate. With an MVA of 40 the base is 140,00 and the
    // tax 25,20 - 18,00 = 7,20. With the 30 % of anexo XI the base is 130,00 and the tax 23,40 -
    // 18,00 = 5,40.
    const struct {
        const char* name;
        double mva, anexoXI, anexoXIII, art50;
        bool cnae;
        double base, value;
    } cases[] = {
        {"MVA 40 %", 40, 0, 0, 0, false, 140.00, 7.20},
        {"art. 50 anexo VIII", 0, 0, 0, 1, true, 100.88, 10.15},
        {"sem CNAE", 0, 0, 0, 0, false, 100.00, 10.15},
        {"anexo XI 30 %, XIII 18 %", 0, 30, 18, 0, true, 130.00, 5.40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        R::TStInput in;
        in.VlVendido = 90;
        in.VlFrete = 6;
        in.VlSeguro = 3;
        in.VlOutrasDesp = 1; // S = 100,00
        // The commas keep both assignments under the one condition. S stays at 100,00 (100 + 0 + 0
        // + 0), only without freight, insurance or other expenses in it.
        if (QString(c.name) == "sem CNAE") in.VlVendido = 100, in.VlFrete = in.VlSeguro = in.VlOutrasDesp = 0;
        in.Rate = 18;
        in.Mva = c.mva;
        in.HasCnae = c.cnae;
        in.AnexoXI = c.anexoXI;
        in.AnexoXIII = c.anexoXIII;
        in.Art50AnexoVIII = c.art50;
        const R::TStResult r = R::IcmsSt(in);
        // Both sides are compared as Currency, a fixed-point type, so binary remainders of the
        // double arithmetic cannot decide the result.
        EXPECT_EQ(r.BcIcmsSt, rtl::Currency(c.base));
        EXPECT_EQ(r.VlIcmsSubst, rtl::Currency(c.value));
    }
    EXPECT_TRUE(R::StApplies("000", false, true, "000", "PRODUTO ACABADO"));
    // Raw material is accepted as well, here with the third argument false and \"201\" in the
    // fourth.
    EXPECT_TRUE(R::StApplies("000", false, false, "201", "MATÉRIA-PRIMA"));
    EXPECT_FALSE(R::StApplies("101", false, true, "000", "PRODUTO ACABADO")); // tax row already substituted
    EXPECT_FALSE(R::StApplies("000", true, true, "000", "PRODUTO ACABADO"));  // "Sem ICMS ST"
    // Same arguments as the first accepted case except the item type: goods bought for resale do
    // not take the substitution.
    EXPECT_FALSE(R::StApplies("000", false, true, "000", "MERCADORIA PARA REVENDA"));
}

TEST(LinePosting, DisplayPrecisionContainerTextAndStayGroups)
{
    const struct {
        double v;
        int unit, quantity;
    } decimals[] = {{1, 2, 2}, {1.5, 2, 2}, {1.125, 3, 3}, {1.1234, 4, 4}, {1.12345, 5, 4}, {0.00000001, 5, 4}};
    // Both figures show at least two decimals and then as many as the value needs, up to five for
    // a price and four for a quantity. So 1.12345 gives 5 and 4, and 0.00000001 stops at the same
    // limits.
    for (const auto& d : decimals) {
        SCOPED_TRACE(d.v);
        EXPECT_EQ(R::UnitPriceDecimals(d.v), d.unit);
        EXPECT_EQ(R::QuantityDecimals(d.v), d.quantity);
    }
    EXPECT_EQ(R::DecimalsMask(3), "###,###,##0.000");
    // The singular prefix needs both conditions, the container business and a text that is a
    // number. The next two lines take away one condition each and get their text back unchanged.
    EXPECT_EQ(R::ServicoText("CAÇAMBAS", "1234"), "CAÇAMBA 1234");
    EXPECT_EQ(R::ServicoText("CAÇAMBAS", "ENTULHO"), "ENTULHO");
    EXPECT_EQ(R::ServicoText("COMÉRCIO", "1234"), "1234");
    // The room line carries a value in the third argument, while the other group 0 line has a null
    // there and is recognised by its text.
    EXPECT_EQ(R::StayGroup("APTO 12", true, 1), 0);
    EXPECT_EQ(R::StayGroup("DIÁRIA EXTRA", false, QVariant()), 0);
    EXPECT_EQ(R::StayGroup("LAVAGEM", false, QVariant()), 1);
    EXPECT_EQ(R::StayGroup("LIGAÇÃO", false, QVariant()), 2);
    EXPECT_EQ(R::StayGroup("3 MIN P/ SP", false, QVariant()), 2);
    // No word of this text decides the group. What differs from the ungrouped AVULSO line below is
    // the second argument, true here and false there, where the answer is -1.
    EXPECT_EQ(R::StayGroup("REFRIGERANTE", true, QVariant()), 3);
    EXPECT_EQ(R::StayGroup("AVULSO", false, QVariant()), -1);
}

// Fixture for tests that work on a sale's lines through the open screen. Editing gives a form
// whose header is being edited, and AddLine and ChangeLine then go through the document's writers,
// which keep the header totals. A test that calls Editing gives the header edit up again before it
// ends.
class SaleLines : public SalesScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the statement below goes through the fixture's own
        // st. The UPDATE has no WHERE, so it holds for whichever company row the screen reads.
        SalesScreenTest::SetUp();
        st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL'");
    }
    // Opens sale `key` and leaves its header in edit. The business and the open request must be
    // set before ShowForm, which is when the document gets loaded. The reference is good only
    // while the fixture's screen lives, so drop it after screen.reset().
    TcadVendaF& Editing(int key, const QString& business = "COMÉRCIO")
    {
        Business(business);
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        return f;
    }
    // A line as the line form posts it.
    void AddLine(TcadVendaF& f, const QString& kind, double qtde, double bruto, double desconto, double icms,
                 double icmsSt)
    {
        TColunasLinha line{{"SERVICO", "LINHA"}, {"TIPOVENDAITEM", kind}};
        line.append(Values(qtde, bruto, desconto, icms, icmsSt));
        // The flag tells the handlers that the line comes from the line form; without it a new
        // line is aborted. It is lowered again so that later steps of a test do not count as typed
        // in the form.
        f.ItemEmEdicao = true;
        LinhasInclui(*f.tbVendaItem, &f.Linhas, {line});
        f.ItemEmEdicao = false;
    }
    // The current line's figures changed through the document, with the line's rules.
    void ChangeLine(TcadVendaF& f, double qtde, double bruto, double desconto, double icms, double icmsSt)
    {
        // The change is addressed by COD_VENDAITEM, read from the current record, so the caller
        // must place the cursor on the wanted line first.
        LinhasAltera(
            *f.tbVendaItem, &f.Linhas,
            {{f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value(), Values(qtde, bruto, desconto, icms, icmsSt)}},
            false);
    }
    // The figures SetValues writes, as the document's writers take them.
    static TColunasLinha Values(double qtde, double bruto, double desconto, double icms, double st)
    {
        // Three figures are derived: sold is gross less discount, cost is half the gross, freight
        // a third of the discount. For a gross of 50 and a discount of 5 that gives 45, 25 and
        // about 1.67. The parameter `st` is the substitution tax and hides the fixture's member of
        // that name.
        return {{"QTDE", qtde},          {"VL_BRUTO", bruto}, {"DESCONTO", desconto}, {"VL_VENDIDO", bruto - desconto},
                {"VL_CUSTO", bruto / 2}, {"VL_ICMS", icms},   {"VL_ICMS_SUBST", st},  {"VL_FRETE", desconto / 3}};
    }
    static void SetValues(TDataSet& l, double qtde, double bruto, double desconto, double icms, double st)
    {
        // Writes straight into the row's fields, so the dataset must already be inserting or
        // editing. Posting is left to the caller.
        for (const auto& [column, value] : Values(qtde, bruto, desconto, icms, st))
            l.FieldByName(column)->SetValue(value);
    }
    // Returns a double; where cents have been added up, wrap it in Currency before comparing.
    double H(TcadVendaF& f, const char* c) { return f.tbClientes->FieldByName(c)->AsFloat(); }
};

// Whatever happens to the lines, every summed header figure equals the sum over the active lines.
TEST_F(SaleLines, HeaderSumsFollowASeededRandomRunOfLineChanges)
{
    Document(10);
    TcadVendaF& f = Editing(10);
    dadosF->MaxDiscount = 1000000.0; // the discount limit is not under test here
    // The fixed seed makes a failing run repeatable with the same toolchain. The standard does not
    // fix how uniform_int_distribution maps the numbers, nor the order in which AddLine's
    // arguments are drawn, so another compiler may produce another run. The checks hold for any
    // run because they are computed from the lines that remain.
    std::mt19937 random(5210);
    // Takes its limit in cents: amount(500) lies between 0.00 and 5.00, both included. Zero
    // amounts are therefore part of the run.
    auto amount = [&](int cents) { return double(std::uniform_int_distribution<int>(0, cents)(random)) / 100.0; };
    const char* kinds[] = {"PRODUTO SEM CADASTRO", "SERVIÇO", "KIT", "MÃO DE OBRA"};
    for (int step = 0; step < 60; ++step) {
        const int action = std::uniform_int_distribution<int>(0, 3)(random);
        const bool any = !f.tbVendaItem->IsEmpty();
        // With no line left there is nothing to change or delete, so the step adds one whatever
        // action was drawn.
        if (action == 0 || !any) {
            AddLine(f, kinds[std::uniform_int_distribution<int>(0, 3)(random)], amount(500), amount(100000),
                    amount(900), amount(2000), amount(700));
            continue;
        }
        // Record numbers start at 1, hence the range from 1 to RecordCount.
        f.tbVendaItem->SetRecNo(std::uniform_int_distribution<int>(1, f.tbVendaItem->RecordCount())(random));
        if (action == 1) {
            ChangeLine(f, amount(500), amount(100000), amount(900), amount(2000), amount(700));
        } else if (action == 2) {
            vcltest::ExpectDialog("Deseja excluir", mrOk);
            f.ExcluirCont1Click(nullptr);
        } else {
            // Removes the line through the writer directly, without the question the menu command
            // asks. Both ways out must lower the header alike.
            LinhasRemove(*f.tbVendaItem, &f.Linhas, {f.tbVendaItem->FieldByName("COD_VENDAITEM")->Value()});
        }
    }
    // Pairs each header total with the line column it sums. TOTAL_SERVICO reads the same VL_BRUTO
    // as TOTAL_BRUTO but skips the goods lines, so a service line counts in both.
    struct {
        const char* header;
        const char* line;
        bool serviceOnly;
    } sums[] = {{"TOTAL_BRUTO", "VL_BRUTO", false},
                {"DESCONTO_PRODUTOS", "DESCONTO", false},
                {"TOTAL_SERVICO", "VL_BRUTO", true},
                {"NOTA_VL_ICMS", "VL_ICMS", false},
                {"NOTA_VL_ICMS_SUBST", "VL_ICMS_SUBST", false},
                {"NOTA_VL_FRETE", "VL_FRETE", false},
                {"TOT_ITENS", "QTDE", false},
                {"TOTAL_CUSTO", "VL_CUSTO", false}};
    for (const auto& s : sums) {
        rtl::Currency expected;
        // Each line is turned into Currency before it is added, so the expected sum carries no
        // floating-point drift over the many lines.
        for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next())
            if (!s.serviceOnly || !R::IsGoodsLine(f.tbVendaItem->FieldByName("TIPOVENDAITEM")->AsString()))
                expected += rtl::Currency(f.tbVendaItem->FieldByName(s.line)->AsFloat());
        EXPECT_EQ(rtl::Currency(H(f, s.header)), expected) << s.header;
    }
    // Net is gross less discounts plus substitution tax plus freight. VL_ICMS is summed in the
    // header but is not part of the net. For example 100 - 9 + 7 + 3 = 101.
    EXPECT_EQ(rtl::Currency(H(f, "TOTAL_LIQUIDO")),
              rtl::Currency(H(f, "TOTAL_BRUTO")) - rtl::Currency(H(f, "DESCONTO_PRODUTOS")) +
                  rtl::Currency(H(f, "NOTA_VL_ICMS_SUBST")) + rtl::Currency(H(f, "NOTA_VL_FRETE")));
    // Nothing is paid in this run, so the whole net amount is still open.
    EXPECT_EQ(rtl::Currency(H(f, "NOTA_TOT_RESTANTE")), rtl::Currency(H(f, "TOTAL_LIQUIDO")));
    // The header edit and the line drafts are both dropped, so the test ends with no work left
    // open on the form.
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleLines, ALineFromOutsideTheLineFormOrPostedWhileBusyMovesNothing)
{
    Document(10);
    TcadVendaF& f = Editing(10);
    // The form's row is where a new line starts.
    EXPECT_THROW(f.NovaLinhaDoForm(), rtl::EAbort);
    EXPECT_NE(f.tbLinhaForm->State(), dsInsert);
    EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);

    // Busy from the new line's defaults to its post (the defaults clear the flag themselves).
    f.ItemEmEdicao = true;
    TDataSet* row = f.NovaLinhaDoForm();
    f.Ocupado = true;
    row->FieldByName("SERVICO")->SetAsString("LINHA");
    row->FieldByName("TIPOVENDAITEM")->SetAsString("PRODUTO SEM CADASTRO");
    SetValues(*row, 2, 50, 5, 9, 0);
    // The row has a gross of 50 and a quantity of 2, yet the header must stay at zero: a post made
    // while Ocupado is set adds nothing to the totals.
    row->Post();
    f.Ocupado = false;
    f.ItemEmEdicao = false;
    EXPECT_EQ(H(f, "TOTAL_BRUTO"), 0);
    EXPECT_EQ(H(f, "TOT_ITENS"), 0);
    // A line without description is dropped without a word.
    f.ItemEmEdicao = true;
    row = f.NovaLinhaDoForm();
    row->FieldByName("TIPOVENDAITEM")->SetAsString("SERVIÇO");
    EXPECT_THROW(row->Post(), rtl::EAbort);
    f.ItemEmEdicao = false;
    // The one line is the one posted while busy. It was kept although it moved no total, and the
    // line without description left nothing behind.
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);
    // The new line's key from GEN_VENDAITEM_ID, its defaults, and the pending quantity.
    AddLine(f, "PRODUTO SEM CADASTRO", 3, 30, 0, 0, 0);
    EXPECT_GT(f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger(), 0);
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_CFOP")->AsString(), "5.102");
    EXPECT_EQ(f.tbVendaItem->FieldByName("QTDE_PESSOAS")->AsInteger(), 1);
    // A pending entry reads product=quantity. This line has no product, so the part before the
    // sign is empty.
    EXPECT_EQ(f.QuantidadesPendentes.last(), "=3");
    // 3 and not 5: the quantity 2 of the line posted while busy is not picked up later by the next
    // line.
    EXPECT_EQ(H(f, "TOT_ITENS"), 3);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// The screen's lists of lines are views of the document's drafts: a write of their own is refused
// with a message naming the list, and a cell typed in the line grid changes the line through the
// document's writer with the line's rules, the header following it.
TEST_F(SaleLines, TheLinesAreAViewAndACellTypedInTheirGridGoesToTheDocument)
{
    Document(10);
    Line(10, 101);
    Line(10, 102);
    TcadVendaF& f = Editing(10);
    EXPECT_TRUE(f.tbRemovidoCondicional->ViewOnly());
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 2);
    const struct {
        const char* name;
        std::function<void(TDataSet&)> write;
    } refused[] = {
        {"edit", [](TDataSet& l) { l.Edit(); }},
        {"append", [](TDataSet& l) { l.Append(); }},
        {"insert", [](TDataSet& l) { l.Insert(); }},
        {"delete", [](TDataSet& l) { l.Delete(); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            // The refusal has to come from the opening call itself, before any field is touched.
            // If the call returns, the next statement records the failure.
            c.write(*f.tbVendaItem);
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "tbVendaItem: o conjunto de dados apenas mostra os registros; não aceita "
                                   "inclusão, alteração nem exclusão");
        }
        // After each refusal nothing may be half done: same state, same number of lines, and no
        // change waiting in the list or in the document's drafts.
        EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
        EXPECT_EQ(f.tbVendaItem->RecordCount(), 2);
        EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
        EXPECT_FALSE(f.Linhas.Pending());
    }

    // QTDE 1 → 3 typed on the second line: the draft takes it, the list shows it, and the line's
    // rules move the header's items by the difference.
    const double items = H(f, "TOT_ITENS");
    // The grid takes typing while the document is edited, as "Alterar" leaves it.
    f.HabilitaTodos();
    TDataSetModel* grid = f.gridItens->Model();
    // Model rows start at 0, so row 1 is the second line, the one with key 102.
    const QModelIndex cell = grid->index(1, grid->ColumnOf("QTDE"));
    EXPECT_TRUE(grid->flags(cell) & Qt::ItemIsEditable);
    grid->setData(cell, "3");
    // The key is read from the current record after the write, which shows that typing in a cell
    // also brings the list's cursor to that line.
    const int key = f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger();
    EXPECT_EQ(key, 102);
    EXPECT_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), 3);
    EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
    // The list shows the 3 without holding an update of its own; the change waits in f.Linhas,
    // which is looked at next.
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    const auto held = f.Linhas.Line(key);
    ASSERT_TRUE(held);
    // A draft is a list of column and value pairs. If QTDE were not among them the variant would
    // stay null, read as 0 and fail the comparison.
    QVariant qtde;
    for (const auto& [column, value] : *held)
        if (column == "QTDE") qtde = value;
    EXPECT_EQ(qtde.toDouble(), 3);
    EXPECT_EQ(H(f, "TOT_ITENS"), items + 2);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleLines, CancellingLinesTakesTheirDiscountsAndAHotelRefusesConsumption)
{
    Document(10);
    // The line code doubles as its discount: three lines with a gross of 10 and discounts of 1, 2
    // and 3, sold at 9, 8 and 7. Different discounts show which lines were taken out.
    for (int code : {1, 2, 3}) {
        Line(10, code);
        st.Exec("UPDATE VENDAITEM SET TIPOVENDAITEM = 'PRODUTO SEM CADASTRO', VL_BRUTO = 10, DESCONTO = ?, VL_VENDIDO "
                "= 10 - ? "
                "WHERE COD_VENDAITEM = ?",
                {code, code, code});
    }
    // The header is set to agree with the lines, 30 - 6 = 24, because cancelling subtracts from
    // the stored totals.
    st.Exec("UPDATE VENDA SET TOT_ITENS = 3, TOTAL_BRUTO = 30, DESCONTO_PRODUTOS = 6, TOTAL_DESCONTO = 6, "
            "TOTAL_LIQUIDO = 24, "
            "NOTA_TOT_RESTANTE = 24 WHERE NOTA_FISCAL = 10");
    TcadVendaF& f = Editing(10);
    f.tbVendaItem->First();
    f.gridItens->SelectRow(0, true);
    f.gridItens->SelectRow(1, true);
    vcltest::ExpectDialog("Deseja excluir", mrOk);
    f.ExcluirCont1Click(nullptr);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(H(f, "DESCONTO_PRODUTOS"), 3);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_DESCONTO"), 3);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_BRUTO"), 10);
    EXPECT_DOUBLE_EQ(H(f, "TOTAL_LIQUIDO"), 7);
    EXPECT_DOUBLE_EQ(H(f, "TOT_ITENS"), 1);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    // The first form is destroyed so that the next Editing builds a new one under the other
    // business. `f` must not be used from here on.
    screen.reset();

    TcadVendaF& hotel = Editing(10, "HOTEL");
    vcltest::ExpectDialog("Deseja excluir", mrOk);
    // The refusal follows the confirmation, so the dialogs are queued in that order. All three
    // lines are still there because the earlier cancellation was given up and not saved.
    vcltest::ExpectDialog("Favor exluir pela tela de consumos!");
    hotel.ExcluirCont1Click(nullptr);
    EXPECT_EQ(hotel.tbVendaItem->RecordCount(), 3);
    GiveUpHeader(*hotel.tbClientes);
}

TEST_F(SaleLines, ARestrictedUsersWrongPasswordChangesNothing)
{
    st.Exec("DELETE FROM USUARIOS WHERE CODIGO = 50");
    LogIn("S", "S");
    st.AddUser(60, "CHEFE", "certa", "ATIVO", "S");
    Document(10);
    Line(10, 1);
    TcadVendaF& f = Editing(10);
    vcltest::ExpectDialog("Deseja excluir", mrOk);
    vcltest::ExpectDialog("Autorizar com senha administradora?", mrYes);
    // The password typed belongs to no user here, so the command stops after the message and the
    // line stays.
    vcltest::ExpectInput("Senha", "errada");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    f.ExcluirCont1Click(nullptr);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);

    // The whole exchange is asked again: the refused attempt leaves nothing behind that would let
    // the second one skip a step.
    vcltest::ExpectDialog("Deseja excluir", mrOk);
    vcltest::ExpectDialog("Autorizar com senha administradora?", mrYes);
    vcltest::ExpectInput("Senha", "certa");
    f.ExcluirCont1Click(nullptr);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 0);
    // The code kept is that of the user whose password was typed, 60, and not that of the one
    // logged in.
    EXPECT_EQ(dadosF->AuthorisingUserCode, 60);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleLines, MovingALineStaysWithinItsDocumentAndTakesItsComplement)
{
    Document(10);
    Document(11);
    for (int code : {1, 2, 3}) Line(10, code);
    Line(11, 2); // another document holding the same line code
    st.Exec(
        "INSERT INTO CAD_VENDAITEMCOMPL (VENDAITEMCOMPL_CODIGO, NOTA_FISCAL, COD_VENDAITEM, VENDAITEMCOMPL_DESCRICAO) "
        "VALUES (1, 10, 2, 'TEXTO DA DOIS')");
    // The screen is opened without starting a header edit, unlike in Editing. The moves are
    // therefore looked up in the database and not among the drafts.
    TcadVendaF& f = Screen();
    Business("COMÉRCIO");
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    // Lists the descriptions in the order of codes 1 to 3. The code is the line's position, so a
    // move shows as two descriptions changing places while the codes stay the same.
    auto order = [&] {
        QStringList out;
        for (int code : {1, 2, 3})
            out << st.Value("SELECT SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = 10 AND COD_VENDAITEM = ?", {code})
                       .toString();
        return out;
    };
    f.tbVendaItem->First();
    f.FlatButton15Click(nullptr); // the first line up: nothing
    EXPECT_EQ(order(), (QStringList{"ITEM 1", "ITEM 2", "ITEM 3"}));
    f.tbVendaItem->SetRecNo(2);
    f.FlatButton16Click(nullptr); // "ITEM 2" down
    EXPECT_EQ(order(), (QStringList{"ITEM 1", "ITEM 3", "ITEM 2"}));
    // The cursor goes along with the moved line, so pressing the button again would move the same
    // item.
    EXPECT_EQ(f.tbVendaItem->FieldByName("SERVICO")->AsString(), "ITEM 2");
    // The complement is tied to its line by the code, so it has to change from 2 to 3 with it;
    // otherwise the text would end up under ITEM 3.
    EXPECT_EQ(st.Value("SELECT COD_VENDAITEM FROM CAD_VENDAITEMCOMPL WHERE VENDAITEMCOMPL_CODIGO = 1").toInt(), 3);
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = 11 AND COD_VENDAITEM = 2").toString(),
              "ITEM 2");
    f.tbVendaItem->Last();
    f.FlatButton16Click(nullptr); // the last line down: nothing
    EXPECT_EQ(order(), (QStringList{"ITEM 1", "ITEM 3", "ITEM 2"}));
}

// What a line's post completes from its own columns: the header's CFOP when it has none, a
// purchase bought by the litre kept in litres, and the station's deposit only on a product the
// deposit holds.
TEST_F(SaleLines, APostedLineTakesTheHeadersCfopItsLitresAndTheStationsDeposit)
{
    namespace LR = CadVendaLinhasRules;
    TDatabase& db = *st.db->Database();
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO) VALUES (3, 'OLEO')");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO) VALUES (4, 'AGUA')");
    st.Exec("INSERT INTO CAD_DEPESTOQUE (DEPESTOQUE_CODIGO, DEPESTOQUE_DESCRICAO) VALUES (4, 'LOJA 2')");
    // The deposit 4 holds product 3 but not product 4, which is the difference the deposit checks
    // at the end rely on.
    st.Exec("INSERT INTO CAD_DEPESTOQUEPROD (COD_PRODUTO, DEPESTOQUE_CODIGO, QT_ESTOQUE) VALUES (3, 4, 10)");
    // One row of values as a dataset.
    auto row = [&db](const char* columns) {
        auto q = std::make_unique<TQuery>(&db);
        q->SQL.SetText(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(QLatin1String(columns)));
        q->Open();
        return q;
    };
    auto texts = [](const TCampos& c) {
        QStringList out;
        for (const auto& [name, v] : c) out << QLatin1String(name) + QLatin1Char('=') + v.toString().trimmed();
        return out;
    };
    // The two headers differ only in ENTRADA_SAIDA, so any difference between their results comes
    // from the direction of the document.
    const auto purchase = row("CAST('5102' AS VARCHAR(10)) AS COD_CFOP, CAST('ENTRADA' AS VARCHAR(10)) AS "
                              "ENTRADA_SAIDA");
    const auto sale = row("CAST('5102' AS VARCHAR(10)) AS COD_CFOP, CAST('SAÍDA' AS VARCHAR(10)) AS ENTRADA_SAIDA");
    const auto litres = row("CAST(NULL AS VARCHAR(10)) AS COD_CFOP, CAST('L' AS VARCHAR(6)) AS UNIDADE_COMPRA, "
                            "CAST(12.5 AS DOUBLE PRECISION) AS QTDE_COMPRA, 3 AS COD_PRODUTO");
    const auto units = row("CAST('1102' AS VARCHAR(10)) AS COD_CFOP, CAST('UN' AS VARCHAR(6)) AS UNIDADE_COMPRA, "
                           "4 AS COD_PRODUTO");
    // What the post completes on the line, as columns.
    auto completed = [](const TDataSet& line, const TDataSet& header) {
        // The leading :: is needed because the fixture class is also called SaleLines and would be
        // found before the global namespace.
        const ::SaleLines::TLinePosted p =
            ::SaleLines::PostLine(CadVendaItensDados::LinhaAGravar(line, {}, {}, header, false));
        QStringList out;
        // Cfop and Litres are set only when the post has something to complete. An empty list
        // therefore means that the line stays as it was.
        if (p.Cfop) out << QStringLiteral("COD_CFOP=") + p.Cfop->toString().trimmed();
        if (p.Litres) out << QStringLiteral("UNIDADE=L") << QStringLiteral("QTDE=") + p.Litres->toString();
        return out;
    };
    // The line has no CFOP and was bought as 12.5 L: it takes 5102 from the header, and its unit
    // and quantity become litres. On the sale below the CFOP is still taken but the litres are
    // not.
    EXPECT_EQ(completed(*litres, *purchase), (QStringList{"COD_CFOP=5102", "UNIDADE=L", "QTDE=12.5"}));
    EXPECT_EQ(completed(*litres, *sale), QStringList{"COD_CFOP=5102"});
    // The line's own 1102 is not replaced by the header's 5102, and a purchase in UN leaves unit
    // and quantity alone.
    EXPECT_TRUE(completed(*units, *purchase).empty());
    EXPECT_EQ(texts(LR::Deposito(db, litres.get(), 4)), QStringList{"DEPESTOQUE_CODIGO=4"});
    EXPECT_TRUE(LR::Deposito(db, units.get(), 4).empty()) << "a product the deposit does not hold";
    EXPECT_TRUE(LR::Deposito(db, litres.get(), QVariant()).empty()) << "a station without a deposit";
}

// A changed line read as it stands: the header moves by the difference (a service line's gross
// into the service total) and the journal takes the quantity added less the one cancelled.
TEST_F(SaleLines, AChangedLineMovesTheHeaderByItsDifference)
{
    TDatabase& db = *st.db->Database();
    // The figures before the change are a gross of 20 and a quantity of 2. The row read below
    // holds 50 and 5, with 1 cancelled.
    CadVendaRules::TLineValues before;
    before.VlBruto = rtl::Currency(20);
    before.Qtde = rtl::Currency(2);
    for (const char* kind : {"SERVIÇO", "PRODUTO"}) {
        SCOPED_TRACE(kind);
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral("SELECT CAST(50 AS DOUBLE PRECISION) AS VL_BRUTO, CAST(5 AS DOUBLE PRECISION) AS "
                                     "QTDE, CAST(1 AS DOUBLE PRECISION) AS QTDECANCELADA, 3 AS COD_PRODUTO, CAST('%1' "
                                     "AS VARCHAR(30)) AS TIPOVENDAITEM FROM RDB$DATABASE")
                          .arg(QString::fromUtf8(kind)));
        q.Open();
        TQuery header(&db);
        header.SQL.SetText(QStringLiteral("SELECT CAST(100 AS DOUBLE PRECISION) AS TOTAL_SERVICO, CAST('5102' AS "
                                          "VARCHAR(10)) AS COD_CFOP FROM RDB$DATABASE"));
        header.Open();
        const ::SaleLines::TLinePosted post =
            ::SaleLines::PostLine(CadVendaItensDados::LinhaAGravar(q, before, {}, header, true));
        // Product 3 with a quantity of 2: 5 - 2 = 3 added, less the 1 cancelled.
        EXPECT_EQ(post.Pending, "3=2");
        ASSERT_TRUE(post.Totals);
        // The header starts at 100 and the gross grows by 50 - 20 = 30, so a service gives 130
        // while a product leaves the service total at 100. The first letter is enough to tell the
        // two kinds apart.
        EXPECT_EQ(post.Totals->TotalServico, rtl::Currency(kind[0] == 'S' ? 130 : 100));
    }
}

TEST_F(SaleLines, KitSearch)
{
    Business("COMÉRCIO");
    TcadVendaF& f = Screen();
    vcltest::ShowForm(&f);
    GiveUpHeader(*f.tbClientes);
    // With no kit sold yet the search ends in a message and a count of 0. The second search below
    // queues no dialog, since it has a sale to show.
    vcltest::ExpectDialog("Nenhuma venda encontrada!");
    f.FlatButton17Click(nullptr);
    EXPECT_EQ(f.lblTotalKit->Caption(), "Total: 0");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM) VALUES (7, 'CESTA', 'KIT')");
    Document(12);
    Line(12, 1);
    // A sale counts as a kit sale through its line's product, so the line is pointed at product 7,
    // whose PROD_TIPOITEM is KIT.
    st.Exec("UPDATE VENDAITEM SET COD_PRODUTO = 7 WHERE NOTA_FISCAL = 12");
    f.FlatButton17Click(nullptr);
    EXPECT_EQ(f.lblTotalKit->Caption(), "Total: 1");
    // The search also brings the sale it found onto the screen as the current document.
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), 12);
}

} // namespace

#include "catalog/ConsultaPrecoU.h"

namespace {

// "Cons. Produtos" opens the product lookup in browse mode, on the shown document's lines.
TEST_F(SaleLines, ProductLookupOnTheShownDocument)
{
    Document(10);
    Business("COMÉRCIO");
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    // The expectation is registered before the click, because the lookup is modal and the click
    // does not return until it is closed. The checks run inside the open form.
    vcltest::ExpectModal<TConsultaPrecoF>(
        [](TConsultaPrecoF& c) {
            EXPECT_TRUE(c.BrowseMode);
            EXPECT_EQ(c.SaleNumber, "10");
        },
        mrCancel);
    f.btnConsProdutos->Click();
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    // Once the header is being edited the same button passes no sale number, so the lookup is no
    // longer tied to the lines of document 10.
    vcltest::ExpectModal<TConsultaPrecoF>([](TConsultaPrecoF& c) { EXPECT_TRUE(c.SaleNumber.isEmpty()); }, mrCancel);
    f.btnConsProdutos->Click();
    GiveUpHeader(*f.tbClientes);
}

} // namespace
