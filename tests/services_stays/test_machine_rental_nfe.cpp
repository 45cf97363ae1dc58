// The machine-rental screen's two NF-e buttons on a station: the product lines copied into a quote
// keep the CFOP of the second industrial line, and " NF-e" shows the sale screen, reached by name,
// on that quote with its lines.

#include "MachineRentalFixture.h"
#include "StaysFixture.h"
#include "core/principalU.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"
#include "tests/support/SaleScreens.h"
#include "tests/support/Station.h"

namespace {

namespace NfeQuoteR = cadLocacaoRules;

class RentalNfeOnStation : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        main = std::make_unique<TprincipalF>();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (1, 'JOAO PEDREIRA', 'ATIVO')");
        for (const auto& [code, name] : {std::pair{10, "BRITA"}, std::pair{11, "AREIA"}})
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, UNIDADE, CUSTO, STATUS) VALUES "
                    "(?, ?, 'PRODUTO ACABADO', 'M3', 7.5, 'ATIVO')",
                    {code, name});
    }
    void TearDown() override
    {
        testsupport::CloseSaleScreens();
        main.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TDatabase& db() { return *st.db->Database(); }
    // A saved rental "1234P" of customer 1 with two industrial product lines and an hour line.
    int Rental()
    {
        NfeQuoteR::THeaderEntry h = machinerental::Header();
        const struct {
            LocacaoRules::TKind Kind;
            int Product;
            double Qtde, Rate, Total;
        } lines[] = {{LocacaoRules::TKind::Hora, 0, 0, 0, 400},
                     {LocacaoRules::TKind::Produto, 10, 3, 30, 90},
                     {LocacaoRules::TKind::Produto, 11, 2, 25, 50}};
        for (const auto& l : lines) {
            NfeQuoteR::TLineSave s;
            s.Header = h;
            s.Line.Kind = l.Kind;
            s.Line.EntradaHora = QTime(8, 0);
            s.Line.SaidaHora = QTime(12, 0);
            if (l.Product > 0) s.Line.Product = l.Product;
            s.Line.Qtde = l.Qtde;
            s.Line.VlUnitario = rtl::Currency(l.Rate);
            s.Line.VlTotal = rtl::Currency(l.Total);
            s.DataItem = "02/03/26";
            s.Station = 1;
            s.User = 3;
            const std::optional<NfeQuoteR::TRefusal> refusal = NfeQuoteR::SaveLine(db(), s);
            if (refusal) ADD_FAILURE() << refusal->Message.toStdString();
            h = s.Header;
        }
        return h.Rental;
    }
    std::unique_ptr<TcadLocacaoF> Screen(int rental)
    {
        auto f = std::make_unique<TcadLocacaoF>(nullptr, &db());
        f->Today = QDate(2026, 3, 10);
        f->Station = 1;
        f->UserCode = 3;
        f->Tax = {"5102", "00", "5405", "60", "5101", "00", "5401", "10"};
        f->RentalToOpen = rental;
        vcltest::ShowForm(f.get());
        return f;
    }
    TStation st;
    std::unique_ptr<TprincipalF> main;
};

} // namespace

TEST_F(RentalNfeOnStation, TheQuoteKeepsTheSecondIndustrialLinesCfop)
{
    const int rental = Rental();
    // The answers to the resale question, line by line, and the CFOP each line and the quote get.
    const struct {
        TModalResult First, Second;
        const char *Lines, *Quote;
    } cases[] = {{mrYes, mrNo, "5401,5101", "5101"}, {mrNo, mrYes, "5101,5401", "5401"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Quote);
        auto f = Screen(rental);
        vcltest::ExpectDialog("Venda será para cliente revender?", c.First);
        vcltest::ExpectDialog("Venda será para cliente revender?", c.Second);
        vcltest::Press(f->btnAdicNFe);
        vcltest::Verify();
        EXPECT_EQ(st.Value("SELECT LIST(COD_CFOP, ',') FROM (SELECT COD_CFOP FROM VENDAITEM ORDER BY COD_PRODUTO)")
                      .toString(),
                  c.Lines);
        EXPECT_EQ(st.Value("SELECT LIST(COD_CFOP) FROM VENDA").toString(), c.Quote);
    }
}

TEST_F(RentalNfeOnStation, NfeShowsTheSaleScreenOnTheQuoteWithItsLines)
{
    SalesScreens::RegisterScreens();
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    cadVendaF->PesquisarAoMostrar = true;
    cadVendaF->VoltarAoNavegador = true;
    const int rental = Rental();
    auto f = Screen(rental);
    vcltest::ExpectDialog("Venda será para cliente revender?", mrNo);
    vcltest::ExpectDialog("Venda será para cliente revender?", mrNo);
    vcltest::Press(f->btnAdicNFe);
    vcltest::Verify();
    const int quote = st.Value("SELECT MAX(NOTA_FISCAL) FROM VENDA").toInt();
    ASSERT_GT(quote, 0);

    QStringList lines;
    bool stay = false;
    vcltest::ExpectModal<TcadVendaF>([&](TcadVendaF& sale) {
        stay = dadosF->ModoEstadia;
        EXPECT_EQ(sale.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), quote);
        EXPECT_TRUE(sale.AbertoComoVenda);
        EXPECT_FALSE(sale.PesquisarAoMostrar);
        EXPECT_FALSE(sale.VoltarAoNavegador);
        for (sale.tbVendaItem->First(); !sale.tbVendaItem->Eof(); sale.tbVendaItem->Next())
            lines << sale.tbVendaItem->FieldByName("SERVICO")->AsString() + " " +
                         sale.tbVendaItem->FieldByName("VL_VENDIDO")->AsString();
        if (CadVendaCabecalhoEscrita::Editando(*sale.tbClientes)) testsupport::GiveUpHeader(*sale.tbClientes);
    });
    vcltest::Press(f->btnNFe);
    vcltest::Verify();
    EXPECT_TRUE(stay);
    EXPECT_FALSE(dadosF->ModoEstadia);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"AREIA 50", "BRITA 90"}));
}
