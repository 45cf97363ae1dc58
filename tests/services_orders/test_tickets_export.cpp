// The console's receipt-printer tickets and its export to a sale, offscreen on a station with its
// data modules and main window: the tickets printed on a file printer of the station's name, the
// A4 prints of a station without one, and the export's target, lines, questions and transaction.

#include "core/principalU.h"
#include "finance/cadCaixaMenuU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "services/orders/cadVerOSU.h"
#include "services/orders/pesqOSU.h"
#include "tests/support/Golden.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/SaleTotalsRule.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <memory>

namespace {

// Each test gets its own station, main window and rows. A test opens the orders screen with Open,
// queues the dialogs it expects before the click that raises them, and then reads the result from
// the database, from the printed files or from the list of opened sales.
class TicketsAndExport : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        main = std::make_unique<TprincipalF>();
        // The selected printer is kept because printing a ticket may change it; TearDown selects
        // it again so that the next test starts from the same one.
        printer_ = Printer().PrinterName();
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES (4106902, 'CURITIBA')");
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE, TIPO_CLIENTE, CPF_CNPJ, "
                "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL) VALUES (1, 'JOSE DA SILVA', 'ATIVO', 4106902, 'FÍSICA', "
                "'11144477735', 'RUA DAS FLORES', '12')");
        // 7 closed with 50,00 received in cash; 10 and 11 open.
        st.Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, DT_SAIDA, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, TOTAL, "
                "NOTA_FISCAL) VALUES (7, '2026-03-01', '2026-03-05', 1, 1, 'TV', 150.5, 700)");
        // The receivable names no order. Sale number 700 is what ties this payment of 50,00 to
        // order 7, whose total is 150,50.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                "VL_REC_DINHEIRO, STATUS) VALUES (1, 700, 1, 1, 50, 'S', 50, 'OS')");
        for (int nr : {10, 11})
            st.Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, TOTAL) VALUES (?, "
                    "'2026-03-01', 1, 1, 'CARRO', 100)",
                    {nr});
        // The four products each take another path through the export: 50 has a separate name for
        // the invoice, 51 is a service, 52 is of the shop's own making, and 53 is marked for tax
        // substitution.
        Product(50, "FILTRO", "PRODUTO", "FILTRO DE OLEO NF", "N");
        Product(51, "MAO DE OBRA", "SERVIÇO", "", "N");
        Product(52, "PECA USINADA", "PRODUTO ACABADO", "", "N");
        Product(53, "OLEO", "PRODUTO", "", "S");
        // The value is the net of the line and the discount comes on top of it: 10,00 net and 0,50
        // off make a gross of 10,50, or 3,50 for each of the three units.
        Item(10, 1, 50, 3, 10, 0.5);
        Item(10, 2, 51, 1, 80, 0);
        Item(10, 3, 0, 1, 20, 0); // a service typed without product
        Item(10, 4, 52, 1, 30, 0);
        // Product 52 stands on two lines so that the resale question comes up twice and can be
        // answered differently each time.
        Item(10, 5, 52, 2, 40, 0);
        Item(10, 6, 53, 1, 15, 0);
        // Order 11 has a service and a typed line without product, so it offers the export nothing
        // to sell.
        Item(11, 1, 51, 1, 80, 0);
        Item(11, 2, 0, 1, 20, 0);
        // A closed sale of the same customer and user, newer than nothing the export made.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, USUARIO_CODIGO, BO_ORCAMENTO, STATUS_NOTA, "
                "TOTAL_LIQUIDO) VALUES (500, 1, 1, 'N', 'VENDA', 99)");
        // Sale 500 shares the customer and user of the exports but is no target for them; the
        // tests check that its row and line survive.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_VENDIDO) VALUES (500, 50, 1, 99)");
        pesqOSU::RegisterScreens();
        // This stands in for the sale screen. It notes the requested number and clears the
        // request, so a second export that forgot to set it again would not be counted.
        PrincipalScreens::Register("TcadVendaF", [this](TprincipalF& m) {
            if (m.OpenDocumentRequest) opened << m.OpenDocumentNumber;
            m.OpenDocumentRequest = false;
        });
    }
    void TearDown() override
    {
        // The form goes first, while the main window and the database it works with still exist.
        // The registered screens are reset last of the three because their callbacks point into
        // this fixture.
        form.reset();
        Printer().SetPrinterByName(printer_);
        main.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Unit and cost are the same for every product, which is why each exported line ends in "UN |
    // 2".
    void Product(int code, const QString& name, const QString& kind, const QString& onInvoice, const QString& subst)
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, PROD_NOMENOTA, PROD_SUBST, "
                "UNIDADE, CUSTO) VALUES (?, ?, 'ATIVO', ?, ?, ?, 'UN', 2)",
                {code, name, kind, onInvoice, subst});
    }
    void Item(int order, int nr, int product, double qty, double value, double discount)
    {
        // Product 0 is stored as a typed NULL rather than as the number 0, the way a line without
        // product has to look. The kind follows the code: 50 and everything from 52 up are
        // products, the rest services.
        st.Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, COD_PRODUTO, QUANTIDADE, VALOR, DESCONTO, "
                "TIPO_SERVICO) VALUES (?, ?, 'ITEM', ?, ?, ?, ?, ?)",
                {order, nr, product > 0 ? QVariant(product) : QVariant(QMetaType(QMetaType::Int)), qty, value, discount,
                 product == 50 || product >= 52 ? "PRODUTO" : "SERVIÇO"});
    }
    // Each call replaces the form of the previous one, so a reference returned earlier must not be
    // used after it. The order asked for is left as the current row, which the buttons then act
    // on.
    TpesqOSF& Open(int order, const QString& printer = "TERMICA")
    {
        form = std::make_unique<TpesqOSF>(nullptr, st.db->Database());
        form->Rights = {true, true, true, true};
        form->UserCode = 1;
        form->UserName = "CAIXA TARDE";
        form->Department = 1;
        form->Station = {printer, 0, 0, false};
        form->Company = {"OFICINA DO ZE", "(41) 3333-4444", "RUA XV", "100", "CENTRO", "OFICINA MECÂNICA"};
        // The codes come in pairs of CFOP and CST. By the lines expected below, the first pair is
        // for an ordinary product, the second for tax substitution, the third for product 52 and
        // the fourth for product 52 when it is sold for resale.
        form->Tax = {"5102", "000", "5405", "060", "5101", "001", "5401", "010"};
        vcltest::ShowForm(form.get());
        // The box is pressed before the search because Locate looks through the rows the list
        // holds at that moment.
        vcltest::Press(form->chkTodas);
        EXPECT_TRUE(form->qryOS->Locate("NR_OS", order));
        return *form;
    }
    // "TERMICA" a printer of the system that writes its jobs as PDF files into its own folder.
    void FilePrinter()
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        // The name has to equal the default printer of Open and the folder read by Job, otherwise
        // no printed file is found.
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
    }
    // The text of the printer's job of that title (pdftotext), empty when there is none.
    QString Job(const QString& title)
    {
        const QStringList jobs = QDir(VirtualPrinterFolder("TERMICA")).entryList({title + " - *.pdf"}, QDir::Files);
        // Two jobs with the same title also give an empty text, so a ticket printed twice fails
        // the checks on its content.
        if (jobs.size() != 1) return QString();
        QProcess p;
        p.start("pdftotext", {"-layout", VirtualPrinterFolder("TERMICA") + "/" + jobs.first(), "-"});
        // The wait ends after 30 seconds. If pdftotext does not start, the output is empty and the
        // checks on the text fail.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QStringList Rows(const QString& sql, const QVariantList& params = {})
    {
        TQuery q(st.db->Database());
        q.SQL.SetText(sql);
        // Parameters are filled by position even where the statement names them, so the list must
        // follow the order in which the names appear in the SQL.
        for (int i = 0; i < params.size(); ++i) q.Params()[i].SetValue(params[i]);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList cells;
            // NULL and an empty text both come out as an empty cell and cannot be told apart in
            // the result.
            for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i)->Value().toString();
            out << cells.join(" | ");
        }
        return out;
    }
    // The dialogs are queued in the order they appear: the confirmation, then one resale question
    // for each line of product 52. The second answer is fixed to no, so passing true gives the two
    // lines different tax codes.
    void ExpectExport(bool resaleFirst)
    {
        vcltest::ExpectDialog("Tem certeza que deseja exportar para nota fiscal?", mrYes);
        vcltest::ExpectDialog("Venda será para cliente revender?", resaleFirst ? mrYes : mrNo);
        vcltest::ExpectDialog("Venda será para cliente revender?", mrNo);
    }
    // Ordering by the item key lists the lines in the order they were written, which lets two
    // exports be compared as plain lists.
    QStringList Lines(int sale)
    {
        return Rows("select cod_produto, qtde, vl_bruto, vl_vendido, vl_unit, desconto, servico, cod_cfop, cst, "
                    "tipovendaitem, vendaitem_os, unidade, vl_custo from vendaitem where nota_fiscal = :n order by "
                    "cod_vendaitem",
                    {sale});
    }
    // Members are destroyed in reverse order of declaration, so with the station first its
    // database outlives the main window and the form.
    TStation st;
    std::unique_ptr<TprincipalF> main;
    std::unique_ptr<TpesqOSF> form;
    QList<int> opened;
    QString printer_;
};

TEST_F(TicketsAndExport, TicketsGoToTheStationsPrinterWithTheirTitles)
{
    // The printer is registered before the screen opens and prints, so that its name is already
    // known to the system.
    FilePrinter();
    const QString logo = win::MapPath("c:\\rivurudi\\mirav\\imagens\\cupom.bmp");
    QDir().mkpath(QFileInfo(logo).path());
    QImage img(40, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(logo, "BMP"));
    TpesqOSF& f = Open(7);
    f.btnImprOSClick();
    const QString os = Job("OS");
    EXPECT_TRUE(os.contains("O.S. NÚMERO:0007")) << os.toStdString();
    EXPECT_TRUE(os.contains("CPF/CNPJ: 111.444.777-35"));
    EXPECT_TRUE(os.contains("ENDEREÇO: RUA DAS FLORES, 12"));
    EXPECT_TRUE(f.btnImprOS->Enabled());
    // The opening ticket must not start the timer that stands for the cash drawer; just the
    // payment receipt does that.
    EXPECT_FALSE(main->Timer1->Enabled());

    f.btnImprEncerramentoClick(f.btnImprTodas);
    const QString recibo = Job("RECIBO");
    EXPECT_TRUE(recibo.contains("VLR. DIVIDA       : R$ 150,50")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("VLR. PAGO DINHEIRO: R$ 50,00"));
    // The debt is the order's full 150,50, while the amount paid comes from the one receivable
    // found under sale number 700.
    EXPECT_TRUE(recibo.contains("VLR. TOTAL PAGO   : R$ 50,00"));
    EXPECT_TRUE(recibo.contains("OPERADOR: CAIXA TARDE"));
    // The drawer opens: the fiscal printer does not drive it.
    EXPECT_TRUE(main->Timer1->Enabled());
    // The timer is stopped by hand so that it does not fire during the rest of the test.
    main->Timer1->SetEnabled(false);

    // Without the logo files the ticket is not printed and says why.
    QFile::remove(logo);
    vcltest::ExpectDialog("cupom.bmp", mrOk);
    f.btnImprOSClick();
    // The one file is the ticket printed at the start, so the refused attempt left no job behind.
    EXPECT_EQ(QDir(VirtualPrinterFolder("TERMICA")).entryList({"OS - *.pdf"}, QDir::Files).size(), 1);
}

TEST_F(TicketsAndExport, AStationWithoutReceiptPrinterGetsTheA4Prints)
{
    QStringList printed;
    // These callbacks write into a local list, so they may run just while this test body does.
    PrincipalScreens::Register(pesqOSScreens::kAndamento, [&](TprincipalF&) { printed << "andamento"; });
    PrincipalScreens::Register(pesqOSScreens::kEncerramento, [&](TprincipalF&) { printed << "encerramento"; });
    // The word NENHUMA and an empty name both count as having no receipt printer. Each pass opens
    // a fresh form, which gives the pair of prints twice.
    for (const QString& none : {QString("NENHUMA"), QString()}) {
        TpesqOSF& f = Open(7, none);
        f.btnImprOSClick();
        f.btnImprEncerramentoClick(f.btnImprEncerramento);
    }
    EXPECT_EQ(printed, QStringList({"andamento", "encerramento", "andamento", "encerramento"}));
    EXPECT_FALSE(main->Timer1->Enabled());
}

// The cash console's movement and the receivables console's instalment of an order open its view
// on their sale number.
TEST_F(TicketsAndExport, TheMoneyConsolesOpenTheViewOnTheSaleNumber)
{
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NR_OS, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
            "DT_VENCIMENTO, STATUS) VALUES (2, 700, 7, 1, 2, 100.5, 'N', '2026-04-05', 'OS')");
    QStringList shown;
    auto view = [&shown](TcadVerOSF& v) { shown << v.edtNrOS->Text() + "/" + v.edtNF->Text(); };
    // The expectation comes before the call because the view is modal: it has to be handled while
    // the call is still running.
    vcltest::ExpectModal<TcadVerOSF>(view);
    // The number passed is that of the sale, 700, yet the view must show order 0007, so the order
    // is looked up through its sale number.
    cadCaixaMenuU::OpenRoute(CaixaMenuRules::TRoute::OrdemServico, 700, std::nullopt);
    vcltest::Verify();

    TcadConsultaReceberF console(nullptr);
    // A fixed day keeps the console's filter independent of the date on which the test runs.
    console.Hoje = rtl::EncodeDate(2026, 3, 10);
    vcltest::ShowForm(&console);
    console.Filtrar();
    ASSERT_TRUE(console.qryReceber->Locate("REC_CODIGO", 2));
    vcltest::ExpectModal<TcadVerOSF>(view);
    console.AbrirOrigem();
    vcltest::Verify();
    EXPECT_EQ(shown.join(", ").toStdString(), "0007/, 0007/");
}

// The parts become the lines of a new pending sale, the resale question once per industrial line;
// the sale screen opens on it; a second export replaces its lines; the closed sale of the same
// customer and user is never touched.
TEST_F(TicketsAndExport, ExportFillsThePendingSaleOfTheOrder)
{
    // The register is chosen before the export because the new sale stores its code, which is
    // checked further down.
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    TpesqOSF& f = Open(10);
    EXPECT_TRUE(f.btnExportar->Enabled());
    // A step of 0 reads the generator without moving it. The header query later subtracts this
    // value and expects 1, so the export must draw exactly one invoice number.
    const QVariant nf = st.Value("select gen_id(GEN_NF_ID, 0) from RDB$DATABASE");
    ExpectExport(true);
    f.btnExportar->Click();
    vcltest::Verify();
    const int sale = f.ExportTargetSale;
    ASSERT_GT(sale, 0);
    EXPECT_NE(sale, 500);
    EXPECT_EQ(opened, QList<int>({sale}));
    const QStringList lines{"50 | 3 | 10.5 | 10 | 3.5 | 0.5 | FILTRO DE OLEO NF | 5102 | 000 | PRODUTO | 10 | UN | 2",
                            "52 | 1 | 30 | 30 | 30 | 0 | PECA USINADA | 5401 | 010 | PRODUTO | 10 | UN | 2",
                            "52 | 2 | 40 | 40 | 20 | 0 | PECA USINADA | 5101 | 001 | PRODUTO | 10 | UN | 2",
                            "53 | 1 | 15 | 15 | 15 | 0 | OLEO | 5405 | 060 | PRODUTO | 10 | UN | 2"};
    EXPECT_EQ(Lines(sale), lines);
    // Gross is 10,5 + 30 + 40 + 15 = 95,5, and less the discount of 0,5 the net is 95. The
    // header's CFOP equals that of the last line, 5405.
    EXPECT_EQ(Rows("select cod_cliente, usuario_codigo, bo_orcamento, status_nota, cod_cfop, total_bruto, "
                   "total_liquido, nota_tot_restante, cod_departamento, nr_parcelas, forma_pagamento, frete, "
                   "nf - cast(:nf as integer) from venda where nota_fiscal = :n",
                   {nf, sale}),
              QStringList({"1 | 1 | N | VENDA | 5405 | 95.5 | 95 | 95 | 1 | 1 | NÃO GERAR COBRANÇA | 1 - POR CONTA "
                           "DO DESTINATÁRIO/REMETENTE | 1"}));
    // The station's register, by which the sales summary counts the sale.
    ASSERT_TRUE(dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty());
    EXPECT_EQ(st.Value("select ecf_codigo from venda where nota_fiscal = ?", {sale}).toInt(),
              dadosF->qryECF->FieldByName("ECF_CODIGO")->AsInteger());
    EXPECT_GT(st.Value("select ecf_codigo from venda where nota_fiscal = ?", {sale}).toInt(), 0);

    ExpectExport(true);
    f.btnExportar->Click();
    vcltest::Verify();
    EXPECT_EQ(f.ExportTargetSale, sale);
    EXPECT_EQ(Lines(sale), lines);
    // Two sales means number 500 and the exported one: the second export reused its target and
    // made no further header.
    EXPECT_EQ(st.Value("select count(*) from venda").toInt(), 2);
    EXPECT_EQ(Rows("select cod_produto, qtde, vl_vendido from vendaitem where nota_fiscal = 500"),
              QStringList({"50 | 1 | 99"}));

    // Once its NF-e is issued the sale is no longer the order's: the next export makes another.
    st.Exec("update venda set status_nota = 'EMITIDA' where nota_fiscal = ?", {sale});
    ExpectExport(false);
    f.btnExportar->Click();
    vcltest::Verify();
    EXPECT_NE(f.ExportTargetSale, sale);
    // The last export answered no to both questions, yet the issued sale still shows 5401 on its
    // first line of product 52, so its lines were not rewritten.
    EXPECT_EQ(Lines(sale), lines);
}

// Every row the export of an order to a sale writes, compared column for column with the dump
// made before the sale document owned the sale.
TEST_F(TicketsAndExport, AnExportedOrderLeavesTheRowsOfTheReference)
{
    const salerows::TRun run;
    // The keys are set before the screen opens, so that every key drawn by the export comes after
    // this and can match the reference.
    salerows::FixKeys(*st.db->Database());
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    TpesqOSF& f = Open(10);
    ExpectExport(true);
    f.btnExportar->Click();
    vcltest::Verify();
    ASSERT_GT(f.ExportTargetSale, 0);
    // The order's own tables are dumped along with the sale's, so anything the export writes back
    // to the order is compared as well.
    EXPECT_TRUE(golden::Matches(
        QStringLiteral(MIRAV_SALE_ROWS_GOLDEN_DIR) + "/os-exportada.txt",
        salerows::Dump(
            *st.db->Database(),
            salerows::SaleTables() + QList<salerows::TTable>{{"OS", "NR_OS"}, {"OSITEM", "NR_OS, NR_OSITEM"}}, run)
            .toUtf8()));
    // The exported sale's header is the rule over its lines: the products' discount and the items
    // the lines carry included.
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*st.db->Database(), f.ExportTargetSale)), "");
}

TEST_F(TicketsAndExport, AnOrderOfServicesOnlyExportsNothing)
{
    TpesqOSF& f = Open(11);
    vcltest::ExpectDialog("Tem certeza que deseja exportar para nota fiscal?", mrYes);
    // The confirmation comes before the look for products, and without any product the resale
    // question is not asked.
    vcltest::ExpectDialog("OS não contém produtos!");
    f.btnExportar->Click();
    vcltest::Verify();
    // "Não" ends it too.
    vcltest::ExpectDialog("Tem certeza que deseja exportar para nota fiscal?", mrNo);
    // Opening order 10 destroys the form of order 11, so f is not used from here on.
    Open(10).btnExportar->Click();
    vcltest::Verify();
    // The one sale and its one line are those of number 500: neither path left an empty header
    // behind.
    EXPECT_EQ(st.Value("select count(*) from venda").toInt(), 1);
    EXPECT_EQ(st.Value("select count(*) from vendaitem").toInt(), 1);
    EXPECT_TRUE(opened.isEmpty());
}

// A line insert that fails leaves the target as it was: no new sale on a first export, the lines
// of the pending sale on a later one.
TEST_F(TicketsAndExport, AFaultMidWayLeavesTheTargetAsItWas)
{
    TDatabase& db = *st.db->Database();
    db.ExecDirect("CREATE EXCEPTION E_TESTE_FALHA 'falha forçada'");
    // Product 53 is the last line of order 10, so three lines are already inserted when the
    // trigger fails, and a missing rollback would show. The flag lets the same trigger stay silent
    // for the export that has to succeed.
    db.ExecDirect("CREATE TRIGGER VENDAITEM_TESTE_FALHA FOR VENDAITEM ACTIVE BEFORE INSERT POSITION 10 AS BEGIN "
                  "IF (NEW.COD_PRODUTO = 53 AND RDB$GET_CONTEXT('USER_SESSION', 'FALHA') = 'S') THEN EXCEPTION "
                  "E_TESTE_FALHA; END");
    // The flag belongs to the database session, so it must be set through the same connection the
    // form works with.
    db.QueryValue("select rdb$set_context('USER_SESSION', 'FALHA', 'S') from rdb$database");
    TpesqOSF& f = Open(10);
    ExpectExport(true);
    vcltest::ExpectDialog("Não foi possível exportar a O.S. 10", mrOk);
    f.btnExportar->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("select count(*) from venda").toInt(), 1);
    EXPECT_EQ(st.Value("select count(*) from vendaitem").toInt(), 1);
    EXPECT_TRUE(opened.isEmpty());

    db.QueryValue("select rdb$set_context('USER_SESSION', 'FALHA', 'N') from rdb$database");
    ExpectExport(true);
    f.btnExportar->Click();
    vcltest::Verify();
    const int sale = f.ExportTargetSale;
    const QStringList before = Lines(sale);
    ASSERT_EQ(before.size(), 4);
    st.Exec("update ositem set valor = 12 where nr_os = 10 and nr_ositem = 1");
    db.QueryValue("select rdb$set_context('USER_SESSION', 'FALHA', 'S') from rdb$database");
    ExpectExport(true);
    vcltest::ExpectDialog("Não foi possível exportar a O.S. 10", mrOk);
    f.btnExportar->Click();
    vcltest::Verify();
    EXPECT_EQ(Lines(sale), before);
    // The header must go back together with the lines: it still holds the net of the export that
    // succeeded.
    EXPECT_EQ(st.Value("select total_liquido from venda where nota_fiscal = ?", {sale}).toDouble(), 95.0);
}

} // namespace
