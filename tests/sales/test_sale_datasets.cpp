// The document screen's dataset steps, without the screen: a closing screen gives up every cached
// change and closes each dataset even when one fails, a tab's dataset follows the tab, the layout's
// formats reach the open fields, the garments follow the current line, the header opens quietly,
// and a document shown from outside reads its lines again whether or not its header opens.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaRules.h"

#include <functional>

namespace {

namespace C = CadVendaColeta;

using SaleDataSets = SalesScreenTest;

TEST_F(SaleDataSets, AClosingScreenDiscardsAndClosesEachDatasetPastOneThatFails)
{
    // Opens its own table on the first department and leaves the name changed to 'OUTRO' but not
    // posted, so each caller chooses the state in which Fecha finds it.
    auto departments = [this] {
        auto t = std::make_unique<TTable>(dadosF->Dados);
        t->TableName = "DEPARTAMENTOS";
        t->IndexFieldNames = "COD_DEPARTAMENTO";
        t->SetCachedUpdates(true);
        t->Open();
        t->Edit();
        t->FieldByName("DEPARTAMENTO")->SetAsString("OUTRO");
        return t;
    };
    auto failing = departments();
    failing->Post();
    // This table has a posted change in its cache and refuses to close. It goes first in the list
    // below, so an exception that escaped would leave the other two unhandled.
    failing->BeforeClose = [](TDataSet*) { throw rtl::Exception("falhou"); };
    auto editing = departments();
    TTable closed(dadosF->Dados);
    closed.TableName = "DEPARTAMENTOS";

    C::Fecha({failing.get(), &closed, editing.get()});
    // The cached change is dropped even though the close fails, which is why the still open table
    // reads 'LOJA' again. The second table was caught in the middle of an edit and must end closed
    // all the same.
    EXPECT_FALSE(failing->UpdatesPending());
    EXPECT_EQ(failing->FieldByName("DEPARTAMENTO")->AsString(), "LOJA");
    EXPECT_FALSE(editing->Active());
    EXPECT_FALSE(closed.Active());
    EXPECT_EQ(st.Value("SELECT DEPARTAMENTO FROM DEPARTAMENTOS").toString(), "LOJA");
    // The handler would throw again when the table closes on its destruction, so it is removed
    // first.
    failing->BeforeClose = nullptr;
}

TEST_F(SaleDataSets, ATabsDatasetFollowsTheTabAndAFailureLeavesItAsItIs)
{
    const struct {
        const char* table;
        bool open, shown, fails, openAfter;
    } cases[] = {
        {"DEPARTAMENTOS", false, true, false, true},  {"DEPARTAMENTOS", true, true, false, true},
        {"DEPARTAMENTOS", true, false, false, false}, {"DEPARTAMENTOS", false, false, false, false},
        {"SEM_TABELA", false, true, false, false},    {"DEPARTAMENTOS", true, false, true, true},
    };
    // SegueAba brings the dataset to the state of its tab: shown opens it, hidden closes it, and a
    // dataset already in that state stays so. When the open fails on a missing table, or the close
    // is refused by BeforeClose, no exception comes out and the dataset keeps the state it had.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " open " << c.open << " shown " << c.shown);
        TTable t(dadosF->Dados);
        t.TableName = c.table;
        if (c.open) t.Open();
        if (c.fails) t.BeforeClose = [](TDataSet*) { throw rtl::Exception("falhou"); };
        EXPECT_NO_THROW(C::SegueAba(&t, c.shown));
        EXPECT_EQ(t.Active(), c.openAfter);
        t.BeforeClose = nullptr;
    }
}

TEST_F(SaleDataSets, TheLayoutsFormatsReachOnlyTheOpenDatasetsFields)
{
    Document(10);
    Line(10, 1);
    CadVendaRules::TShowLayout layout;
    layout.Columns = {{"QTDE", "Qtde", -1, true, "0.000"}, {"VL_UNIT", "Unit.", -1, true, ""}};
    layout.ValidityFormat = "dd/mm/yyyy";
    layout.SaleDateFormat = "dd/mm/yyyy hh:nn";
    TTable header(dadosF->Dados), lines(dadosF->Dados);
    header.TableName = "VENDA";
    lines.TableName = "VENDAITEM";
    // The first call finds both datasets closed, with no open fields to format, and must simply
    // pass. The formats are applied by the second call, after the opens.
    C::Formatos(layout, &header, &lines);
    header.Open();
    lines.Open();
    // Kept from before the second call, to show that a column whose layout entry brings no format
    // of its own leaves the field's format as it was.
    const QString unit = lines.FieldByName("VL_UNIT")->DisplayFormat;
    C::Formatos(layout, &header, &lines);
    EXPECT_EQ(lines.FieldByName("QTDE")->DisplayFormat, "0.000");
    EXPECT_EQ(lines.FieldByName("VL_UNIT")->DisplayFormat, unit);
    EXPECT_EQ(header.FieldByName("VALIDADE_ORC")->DisplayFormat, "dd/mm/yyyy");
    EXPECT_EQ(header.FieldByName("DT_VENDA")->DisplayFormat, "dd/mm/yyyy hh:nn");
    // The layout's one sale date format serves two header fields, the sale date and the entry
    // date.
    EXPECT_EQ(header.FieldByName("NOTA_DT_ENTRADA")->DisplayFormat, "dd/mm/yyyy hh:nn");
}

TEST_F(SaleDataSets, TheGarmentsFollowTheCurrentLineUnlessOneIsBeingEdited)
{
    Document(10);
    Line(10, 1);
    Line(10, 2);
    TTable lines(dadosF->Dados), pieces(dadosF->Dados);
    lines.TableName = "VENDAITEM";
    lines.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
    lines.SetCachedUpdates(true);
    pieces.TableName = "CAD_ROUPAS";
    pieces.SetCachedUpdates(true);
    // The steps build on each other: each acts on the state the previous one left, so their order
    // cannot be changed. The filter -1 matches no line and is used while there is no current line
    // with a key.
    const struct {
        std::function<void()> step;
        const char* filter;
    } steps[] = {
        {[] {}, "COD_VENDAITEM=-1"},
        {[&] { lines.Open(); }, "COD_VENDAITEM=1"},
        {[&] {
             lines.Last();
             pieces.Open();
         },
         "COD_VENDAITEM=2"},
        // A new line has no key yet: no garments.
        {[&] { lines.Append(); }, "COD_VENDAITEM=-1"},
        // A garment being typed keeps the line it belongs to.
        {[&] {
             lines.Cancel();
             pieces.Append();
             lines.First();
         },
         "COD_VENDAITEM=-1"},
        {[&] { pieces.Cancel(); }, "COD_VENDAITEM=1"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(&s - steps);
        s.step();
        // Called by hand after each step, since no scroll event is wired here. The filter is set
        // even while the garments are closed, as in the first two steps.
        C::PecasDaLinha(&pieces, &lines);
        EXPECT_EQ(pieces.Filter(), s.filter);
        EXPECT_TRUE(pieces.Filtered());
    }
}

// Opening a dataset normally fires AfterScroll. AbreCabecalho must keep it silent and then put the
// handler back, also when the open fails on a missing table; otherwise the header would stay deaf
// to later moves. The count of 0 checks the first part and the last assertion the second.
TEST_F(SaleDataSets, TheHeaderOpensWithoutItsAfterScroll)
{
    Document(10);
    for (const char* table : {"VENDA", "SEM_TABELA"}) {
        SCOPED_TRACE(table);
        TTable header(dadosF->Dados);
        header.TableName = table;
        int scrolled = 0;
        header.AfterScroll = [&scrolled](TDataSet*) { ++scrolled; };
        EXPECT_NO_THROW(C::AbreCabecalho(header));
        EXPECT_EQ(header.Active(), QLatin1String(table) == QLatin1String("VENDA"));
        EXPECT_EQ(scrolled, 0);
        ASSERT_TRUE(header.AfterScroll);
    }
}

TEST_F(SaleDataSets, ADocumentShownFromOutsideReadsItsLinesAgain)
{
    Document(10);
    Document(11);
    Line(10, 1);
    const struct {
        const char* table; // the header's
        bool linesOpen;
        bool headerOpens;
    } cases[] = {{"VENDA", false, true}, {"VENDA", true, true}, {"SEM_TABELA", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.linesOpen);
        TTable header(dadosF->Dados), lines(dadosF->Dados), compl_(dadosF->Dados);
        header.TableName = c.table;
        lines.TableName = "VENDAITEM";
        lines.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
        // Confines the lines to document 10 without linking them to the header, so they can be
        // read even in the case whose header does not open.
        lines.SetFilter("NOTA_FISCAL=10");
        lines.SetFiltered(true);
        compl_.TableName = "CAD_VENDAITEMCOMPL";
        if (c.linesOpen) {
            lines.Open();
            // The table has read one line before the second is written, so the count of 2 after
            // the call proves a new read and not old rows.
            EXPECT_EQ(lines.RecordCount(), 1);
        }
        // A line another station wrote meanwhile.
        st.Exec("UPDATE OR INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) "
                "VALUES (10, 2, 'ITEM 2', 1, 10, 10) MATCHING (COD_VENDAITEM)");
        C::MostraDocumentoComLinhas(header, &lines, &compl_, 10);
        EXPECT_EQ(header.Active(), c.headerOpens);
        if (c.headerOpens) {
            // Two documents are stored, so a single record shows that the header was narrowed to
            // the one asked for.
            EXPECT_EQ(header.RecordCount(), 1);
            EXPECT_EQ(header.FieldByName("NOTA_FISCAL")->AsInteger(), 10);
        }
        EXPECT_TRUE(lines.Active());
        EXPECT_EQ(lines.RecordCount(), 2);
        // The complements are opened together with lines that were closed. When the lines were
        // already open they are just read again, and the closed complements stay closed.
        EXPECT_EQ(compl_.Active(), !c.linesOpen);
        // Takes the second line away so that the next case begins with one line again.
        st.Exec("DELETE FROM VENDAITEM WHERE COD_VENDAITEM = 2");
    }
}

} // namespace
