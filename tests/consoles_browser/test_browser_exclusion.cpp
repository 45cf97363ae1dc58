// "Excluir" of the browser on a real database: the rows each case leaves (marks, customer credit,
// stock, the stock log), one transaction per document, the rights and refusals, a second station,
// the same rows as the sale screen's exclusion, and the two cancellation slips against reviewed
// references (MIRAV_UPDATE_GOLDEN=1 writes them again).

#include "BrowserScreenFixture.h"
#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaExclui.h"
#include "consoles/browser/PesqVendaExcluiImprime.h"
#include "core/DadosU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Menus.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace {

namespace PE = PesqVendaExclui;
namespace PI = PesqVendaExcluiImprime;

class BrowserExclusion : public BrowserActions {
protected:
    void SetUp() override
    {
        BrowserActions::SetUp();
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')");
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('1.102', 'S', 'S')");
        for (int p : {1, 2, 3})
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE, QT_ESTOQUE_FISCAL) "
                    "VALUES (?, ?, 10, 'ATIVO', 8, 8)",
                    {p, QStringLiteral("PRODUTO %1").arg(p)});
        st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 5 WHERE COD_CLIENTE = 2");
        User("EXCLUIR_VENDA = 'S'");
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        BrowserActions::TearDown();
    }
    void User(const QString& assignments)
    {
        st.Exec("UPDATE USUARIOS SET " + assignments + " WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
    }
    void Company(const QString& assignments)
    {
        st.Exec("UPDATE EMPRESA SET " + assignments);
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // A document of `qtde` of `product` and `total`, a sale or a purchase.
    void Sale(int key, int product, double qtde, double total, const QString& extra = {})
    {
        Document(key, "VENDA", 50, extra);
        const bool purchase = extra.contains("ENTRADA");
        // Today, one minute apart by key: the grid lists the newest first.
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = ?, COD_CFOP = ?, DT_VENDA = DATEADD(? MINUTE TO CAST(CURRENT_DATE "
                "AS TIMESTAMP)) WHERE NOTA_FISCAL = ?",
                {total, purchase ? "1.102" : "5.102", key, key});
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, COD_PRODUTO, COD_CFOP, QTDE, VL_UNIT, "
                "VL_BRUTO, VL_VENDIDO, QT_FISCAL) VALUES (?, 1, 'ITEM', ?, ?, ?, ?, ?, ?, ?)",
                {key, product, purchase ? "1.102" : "5.102", qtde, total / qtde, total, total,
                 purchase ? QVariant(qtde) : QVariant(QMetaType(QMetaType::Double))});
    }
    // The station's CAD_ECF row with these columns.
    void Station(const QString& assignments, const QVariantList& values = {})
    {
        st.Exec("DELETE FROM CAD_ECF WHERE ECF_NRCAIXA = '1' OR ECF_NRCAIXA = '01'");
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (GEN_ID(GEN_CAD_ECF_ID, 1) + 100, '01')");
        st.Exec("UPDATE CAD_ECF SET " + assignments + " WHERE ECF_NRCAIXA = '01'", values);
        dadosF->ReopenECF();
    }
    void Receber(int sale, int parcela, double valor, const QString& extra = {})
    {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, BO_RECEBIDA) "
                "VALUES (GEN_ID(GEN_RECEBER_ID, 1), ?, 2, ?, ?, 'N')",
                {sale, valor, parcela});
        if (!extra.isEmpty())
            st.Exec("UPDATE RECEBER SET " + extra + " WHERE NOTA_FISCAL = ? AND PARCELA = ?", {sale, parcela});
    }
    std::string Col(const char* column) { return Column(column).toStdString(); }
    // The browser listing her documents, the excluded ones too (purchases in the purchase mode).
    TpesqVendaF& Listed(bool purchases = false)
    {
        TpesqVendaF& f = Browser();
        main->PurchaseMode = purchases;
        f.Filtros->cbExcluidas->SetChecked(true);
        f.ExecutaPesquisa();
        return f;
    }
    // "Excluir" on the current row (or the selection), answered yes.
    void Excluir(TpesqVendaF& f)
    {
        vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
        vcltest::Press(f.btnExcluir);
    }
    double Credit() { return st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 2").toDouble(); }
    std::string Stock(int p)
    {
        return st
            .Value("SELECT CAST(QT_ESTOQUE AS NUMERIC(9,2)) || '/' || CAST(QT_ESTOQUE_FISCAL AS NUMERIC(9,2)) FROM "
                   "PRODUTOS WHERE COD_PRODUTO = ?",
                   {p})
            .toString()
            .toStdString();
    }
    std::string Log(int p)
    {
        return st.Value("SELECT COALESCE(PROD_TIPOLOG, '-') FROM PRODUTOS WHERE COD_PRODUTO = ?", {p})
            .toString()
            .toStdString();
    }
    std::string Marks(int sale)
    {
        return st
            .Value("SELECT COALESCE(EXCLUIDO, '-') || ':' || COALESCE(USUARIO_CANCELOU, 0) || ':' || "
                   "COALESCE(USUARIO_AUTORIZOU, 0) || ':' || IIF(NOTA_DTEXCLUSAO IS NULL, '-', 'D') FROM VENDA "
                   "WHERE NOTA_FISCAL = ?",
                   {sale})
            .toString()
            .toStdString();
    }
    PE::TLinha Row(int sale)
    {
        PE::TLinha l;
        l.Referencia = sale;
        l.Cliente = 2;
        l.Nf = QString::number(sale);
        l.BoOrcamento = "N";
        l.EntradaSaida = st.Value("SELECT ENTRADA_SAIDA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString();
        l.NotaGerarSped = st.Value("SELECT NOTA_GERAR_SPED FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString();
        return l;
    }
};

// Each case: the document(s), then VENDA's marks, the credit, the stock (physical/fiscal) and the
// stock log afterwards, to the cent.
TEST_F(BrowserExclusion, DeletionCasesLeaveTheRowsExpected)
{
    struct Case {
        const char* name;
        std::function<void()> make;
        QString company;
        double credit;
        std::string stock, log;
    } cases[] = {
        {"30 of credit and 70 in cash: the 30 back",
         [this] {
             Sale(10, 1, 2, 100);
             Receber(10, 1, 100, "VL_REC_CREDCLI = 30, VL_REC_DINHEIRO = 70, BO_RECEBIDA = 'S'");
         },
         "EMPRESA_BO_ESTOQUE_FISCAL = 'N'", 35, "10.00/8.00", "EXCLUSÃO PESQUISA 10"},
        {"a card instalment of 45: 45 back",
         [this] {
             Sale(10, 1, 2, 45);
             Receber(10, 1, 45, "NR_CARTAO = 998877");
         },
         "EMPRESA_BO_ESTOQUE_FISCAL = 'N'", 50, "10.00/8.00", "EXCLUSÃO PESQUISA 10"},
        {"a purchase that went to SPED under fiscal stock: both stocks",
         [this] { Sale(10, 1, 2, 20, "ENTRADA_SAIDA = 'ENTRADA', NOTA_GERAR_SPED = 'S'"); },
         "EMPRESA_BO_ESTOQUE_FISCAL = 'S'", 5, "6.00/6.00", "EXCLUSÃO PESQUISA 10"},
        {"a purchase that did not: the physical stock only",
         [this] { Sale(10, 1, 2, 20, "ENTRADA_SAIDA = 'ENTRADA', NOTA_GERAR_SPED = 'N'"); },
         "EMPRESA_BO_ESTOQUE_FISCAL = 'S'", 5, "6.00/8.00", "EXCLUSÃO PESQUISA 10"},
        {"already excluded: marks again, nothing given back",
         [this] {
             Sale(10, 1, 2, 45);
             Receber(10, 1, 45, "NR_CARTAO = 998877");
             st.Exec("UPDATE VENDA SET EXCLUIDO = 'S', USUARIO_CANCELOU = 52, USUARIO_AUTORIZOU = 52 WHERE "
                     "NOTA_FISCAL = 10");
         },
         "EMPRESA_BO_ESTOQUE_FISCAL = 'N'", 5, "8.00/8.00", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"RECEBER", "VENDAITEM", "VENDA"}) st.Exec(QStringLiteral("DELETE FROM %1").arg(t));
        st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 8, QT_ESTOQUE_FISCAL = 8, PROD_TIPOLOG = NULL");
        st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 5 WHERE COD_CLIENTE = 2");
        Company(c.company);
        c.make();
        TpesqVendaF& f = Listed(QString(c.name).contains("purchase"));
        At(f, 10);
        Excluir(f);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_EQ(Marks(10), "S:50:50:D");
        EXPECT_DOUBLE_EQ(Credit(), c.credit);
        EXPECT_EQ(Stock(1), c.stock);
        EXPECT_EQ(Log(1), c.log);
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0) << "the journal replayed";
        EXPECT_EQ(st.Value("SELECT EXCLUIDO FROM VENDAITEM WHERE NOTA_FISCAL = 10").toString(), "S");
    }
}

TEST_F(BrowserExclusion, AMergedDocumentReleasesEveryPartner)
{
    Sale(10, 1, 1, 10, "COD_UNIFICANDO = -7, COD_UNIFICA = 7");
    for (int key : {20, 21}) Document(key, "VENDA", 50, "COD_UNIFICA = 7, COD_UNIFICANDO = 7");
    TpesqVendaF& f = Listed();
    At(f, 10);
    Excluir(f);
    EXPECT_EQ(Col("COD_UNIFICA"), "10:-,20:-,21:-");
    EXPECT_EQ(Col("COD_UNIFICANDO"), "10:-,20:-,21:-");
    EXPECT_EQ(Marks(20), "-:0:0:-");
}

// The stock routine fails on the second of three documents (in the grid's order, the newest
// first): the first stays excluded with its stock back, the second as it was, the third
// untouched, and the failure is shown.
TEST_F(BrowserExclusion, AStockFailureStopsTheLoopAndLeavesThatDocumentAsItWas)
{
    Sale(10, 1, 2, 20);
    Sale(11, 2, 2, 20);
    Sale(12, 3, 2, 20);
    st.Exec("CREATE EXCEPTION E_TESTE 'estoque recusado'");
    st.Exec("CREATE TRIGGER PRODUTOS_TESTE FOR PRODUTOS BEFORE UPDATE AS BEGIN "
            "IF (OLD.COD_PRODUTO = 2 AND NEW.QT_ESTOQUE <> OLD.QT_ESTOQUE) THEN EXCEPTION E_TESTE; END");
    TpesqVendaF& f = Listed();
    QStringList order;
    for (f.qryLocaliza->First(); !f.qryLocaliza->Eof(); f.qryLocaliza->Next())
        order << f.qryLocaliza->FieldByName("REFERENCIA")->AsString();
    ASSERT_EQ(order.join(",").toStdString(), "12,11,10") << "the newest first";
    SelectAll(f);
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
    vcltest::ExpectDialog("Não foi possível excluir o documento 11; ele ficou como estava.");
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Marks(12), "S:50:50:D");
    EXPECT_EQ(Stock(3), "10.00/8.00");
    EXPECT_EQ(Marks(11), "-:0:0:-");
    EXPECT_TRUE(st.Value("SELECT EXCLUIDO FROM VENDAITEM WHERE NOTA_FISCAL = 11").isNull());
    EXPECT_EQ(Stock(2), "8.00/8.00");
    EXPECT_EQ(Marks(10), "-:0:0:-");
    EXPECT_EQ(Stock(1), "8.00/8.00");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
    EXPECT_TRUE(f.suiDBGrid1->Enabled());
}

// Two stations whose grids both loaded the document before either excluded it: the second finds
// it excluded in the stored row and gives back nothing again.
TEST_F(BrowserExclusion, TwoStationsReverseOnce)
{
    Sale(10, 1, 2, 45);
    Receber(10, 1, 45, "NR_CARTAO = 998877");
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    PE::TQuem quem;
    quem.Usuario = quem.Autorizou = 50;
    quem.Ramo = "COMÉRCIO";
    const PE::TLinha row = Row(10);
    const PE::TExcluido a = PE::Exclui(*st.db->Database(), row, quem);
    quem.Usuario = quem.Autorizou = 77;
    const PE::TExcluido b = PE::Exclui(other, row, quem);
    EXPECT_FALSE(a.JaExcluido);
    EXPECT_TRUE(b.JaExcluido);
    EXPECT_DOUBLE_EQ(Credit(), 50);
    EXPECT_EQ(Stock(1), "10.00/8.00");
    EXPECT_EQ(Marks(10), "S:77:77:D") << "the marks of the last";

    // The installation that refunds only card holders: a customer without a card gets nothing.
    Sale(11, 2, 1, 30);
    Receber(11, 1, 30, "VL_REC_CREDCLI = 30");
    quem.SoPortadorCartao = true;
    EXPECT_EQ(PE::Exclui(other, Row(11), quem).Credito, rtl::Currency());
    EXPECT_DOUBLE_EQ(Credit(), 50);
    Sale(12, 2, 1, 30);
    Receber(12, 1, 30, "VL_REC_CREDCLI = 30");
    st.Exec("UPDATE CLIENTES SET CARTAO_CODIGO = 4 WHERE COD_CLIENTE = 2");
    EXPECT_EQ(PE::Exclui(other, Row(12), quem).Credito, rtl::Currency(30));
    EXPECT_DOUBLE_EQ(Credit(), 80);
}

// A long slip that cannot reach its port is told; the exclusion stands.
TEST_F(BrowserExclusion, AFailedSlipIsToldAndTheExclusionStands)
{
    QFile ini(st.home + "/ports.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[PORTAS]\r\nLPT9=" + st.home + "/sem-pasta/corte.txt\r\n").toUtf8());
    ini.close();
    Station("ECF_IMPRESSORA_NFISCAL = 'LPT9', ECF_GAVETAFISCAL = 'S'");
    dadosF->PerRegisterCash = true;
    Sale(10, 1, 2, 20);
    TpesqVendaF& f = Listed();
    At(f, 10);
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
    vcltest::ExpectDialog(PI::MsgNaoImpresso);
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Marks(10), "S:50:50:D");
    EXPECT_EQ(Stock(1), "10.00/8.00");
}

// The sale screen's "F6 - Excluir" and the browser's leave the same rows for the same document.
TEST_F(BrowserExclusion, TheSaleScreenAndTheBrowserLeaveTheSameRows)
{
    Sale(10, 1, 2, 20);
    Sale(11, 2, 2, 20);
    SalesScreens::RegisterScreens();
    PrincipalScreens::Open("TcadVendaF.Create", *main);
    ASSERT_TRUE(cadVendaF);
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(cadVendaF);
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR ESTA VENDA?", mrYes);
    vcltest::ExpectDialog("Excluído com Sucesso!");
    cadVendaF->btnExcluirClick(nullptr);
    if (testsupport::HeaderState(*cadVendaF->tbClientes) == testsupport::THeaderState::New)
        testsupport::GiveUpHeader(*cadVendaF->tbClientes);
    cadVendaF->Hide();
    TpesqVendaF& f = Listed();
    At(f, 11);
    Excluir(f);
    auto rows = [&](int key) {
        return st
            .Value("SELECT V.EXCLUIDO || ':' || V.USUARIO_CANCELOU || ':' || V.USUARIO_AUTORIZOU || ':' || "
                   "COALESCE(V.COD_CFOP, '-') || ':' || COALESCE(V.NOTA_MOTIVOCANC, '-') || ':' || I.EXCLUIDO || ':' "
                   "|| I.USUARIO_CANCELOU || ':' || I.USUARIO_AUTORIZOU || ':' || P.QT_ESTOQUE FROM VENDA V "
                   "JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL JOIN PRODUTOS P ON P.COD_PRODUTO = "
                   "I.COD_PRODUTO WHERE V.NOTA_FISCAL = ?",
                   {key})
            .toString();
    };
    EXPECT_EQ(rows(10), rows(11));
    EXPECT_EQ(Stock(2), "10.00/8.00");
}

// Every refusal before the loop changes nothing.
TEST_F(BrowserExclusion, RefusalsChangeNothing)
{
    Company("EMP_IMPCANCELAMENTO = 'S'");
    Station("ECF_IMPRESSORA_NFCE = ?", {TPrinter::VirtualPrinterName});
    Sale(10, 1, 2, 20);
    TpesqVendaF& f = Listed();
    At(f, 10);
    auto reason = [](const QString& typed, bool confirmed) {
        vcltest::ExpectModal<TcadInputBoxF>([typed, confirmed](TcadInputBoxF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Motivo Cancelamento");
            EXPECT_EQ(box.Label2->Caption(), "Mínimo 10 caracteres");
            box.FlatEdit1->SetText(typed);
            box.Confirmed = confirmed;
            if (!confirmed) box.SetModalResult(mrCancel);
        });
    };
    // "Não", on the button and on the hotel menu's entry.
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrNo);
    vcltest::Press(f.btnExcluir);
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrNo);
    f.miExcluirHotel->Click();
    // Nine characters, and a cancelled box with ten.
    for (const auto& [typed, confirmed] : {std::pair{QString(" 123456789 "), true}, {QString("1234567890"), false}}) {
        vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
        reason(typed, confirmed);
        vcltest::ExpectDialog(PE::MsgMotivoInvalido);
        vcltest::Press(f.btnExcluir);
        EXPECT_TRUE(dadosF->CancelReason.isEmpty());
    }
    // A refused keypad.
    User("EXCLUIR_VENDA = 'N'");
    QStringList asked;
    f.PedeSenha = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return 0;
    };
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(asked, QStringList{"EXCLUIR_VENDA/EXCLUIR VENDA"});
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Marks(10), "-:0:0:-");
    EXPECT_EQ(Stock(1), "8.00/8.00");
}

// A rental: the keypad like every other mode (its marks carry the supervisor), one received row
// among three refuses all three, then the credit the document gave taken back and the goods of a
// container product returned, once.
TEST_F(BrowserExclusion, RentalsAskTheKeypadRefuseTogetherAndGiveBackOnce)
{
    st.Exec("UPDATE PRODUTOS SET COD_VASILHAME = 3 WHERE COD_PRODUTO = 1");
    for (int key : {10, 11, 12}) {
        Sale(key, key == 10 ? 1 : 2, 2, 20);
        st.Exec("UPDATE VENDA SET VL_CREDITO = 4 WHERE NOTA_FISCAL = ?", {key});
    }
    Receber(12, 1, 20, "BO_RECEBIDA = 'S'");
    TpesqVendaF& f = Listed();
    f.Ramo = "CAÇAMBAS";
    User("EXCLUIR_VENDA = 'N'");
    QStringList asked;
    f.PedeSenha = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        dadosF->AuthorisingUserCode = 77;
        return 77;
    };
    SelectAll(f);
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
    vcltest::ExpectDialog(PE::MsgLocacaoRecebida);
    vcltest::Press(f.btnExcluir);
    EXPECT_EQ(asked, QStringList{"EXCLUIR_VENDA/EXCLUIR VENDA"});
    EXPECT_EQ(Col("EXCLUIDO"), "10:-,11:-,12:-");
    EXPECT_DOUBLE_EQ(Credit(), 5);

    // Document 10 alone (listed again as a shop lists it): marked, the credit it gave taken back.
    f.Ramo = "COMÉRCIO";
    Listed();
    f.Ramo = "CAÇAMBAS";
    for (int r = 0; r < f.qryLocaliza->RecordCount(); ++r) f.suiDBGrid1->SelectRow(r, false);
    At(f, 10);
    Excluir(f);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Marks(10), "S:50:77:D");
    EXPECT_DOUBLE_EQ(Credit(), 1);
    EXPECT_FALSE(f.ExcluindoPelaPesquisa);

    // A rental row of goods sold in a container product: that product gets the quantity back, once.
    PE::TLinha row = Row(11);
    row.Produto = 1;
    row.Qtde = 2;
    for (int i = 0; i < 2; ++i) {
        const PE::TExcluido r = PE::ExcluiLocacao(*st.db->Database(), {row}, 50, 77);
        EXPECT_EQ(r.JaExcluido, i == 1);
        EXPECT_EQ(Stock(3), "10.00/8.00") << "the container product";
        EXPECT_EQ(Stock(1), "8.00/8.00");
        EXPECT_EQ(Log(3), "-") << "no stock journal";
        EXPECT_DOUBLE_EQ(Credit(), -3);
        EXPECT_EQ(Marks(11), "S:50:77:D");
    }
}

// The long slip's lines and bytes by trade name, margin and model.
TEST(BrowserExclusionSlips, LongSlipByTradeNameMarginAndModel)
{
    struct Case {
        QString tradeName;
        int margin, skip;
        QString model;
    } cases[] = {
        {"PADARIA SÃO JOÃO", 0, 0, "EPSON"},                   // 16: 12 blanks
        {"MERCADO CENTRAL DA VILA", -2, 1, "BEMATECH MP2500"}, // 23: 8.5 to 8
        {"LOJA", 3, -1, "ELGIN"},
        {"ÓTICA", 1, 0, "DARUMA"},
    };
    QByteArray all;
    for (const Case& c : cases) {
        PI::TLongo l;
        l.Margem = c.margin;
        l.LinhasSaltar = c.skip;
        l.Fantasia = c.tradeName;
        l.Data = "05/03/2024";
        l.Hora = "14:30:00";
        l.Total = rtl::Currency(1234.5);
        l.Operador = "CAIXA";
        l.CanceladoPor = "GERENTE";
        l.Site = "www.rivurudi.com.br";
        bool empty = false;
        all += PI::BytesLongos(PI::LinhasLongas(l), c.model, &empty) + "====\r\n";
        EXPECT_EQ(empty, c.model == "ELGIN");
    }
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_BROWSER_GOLDEN_DIR) + "/cancelamento_longo.txt",
                                QString::fromLatin1(all)));
    EXPECT_EQ(PI::PortaLonga("", "LPT1 /IMPRESSORA"), "LPT1");
    EXPECT_EQ(PI::PortaLonga("COM3", "LPT1 /IMPRESSORA"), "COM3");
    EXPECT_EQ(PI::PortaLonga("", "USB"), "USB");
}

// A rental deletion goes document by document: the rows of one document together, the documents
// in the order first selected, each positioned on its first selected row.
TEST(BrowserExclusionSlips, RentalRowsGoByDocumentInTheOrderFirstSelected)
{
    auto row = [](int referencia, int produto) {
        PE::TLinha l;
        l.Referencia = referencia;
        l.Produto = produto;
        return l;
    };
    struct Case {
        std::vector<PE::TLinha> linhas;
        std::vector<int> grade;
        std::vector<std::tuple<int, int, std::vector<int>>> docs; // document, first row, products
    } cases[] = {
        {{}, {}, {}},
        {{row(7, 1)}, {4}, {{7, 4, {1}}}},
        {{row(7, 1), row(9, 2), row(7, 3)}, {5, 2, 0}, {{7, 5, {1, 3}}, {9, 2, {2}}}},
        {{row(9, 1), row(9, 2), row(3, 3), row(9, 4)}, {0, 1, 2, 3}, {{9, 0, {1, 2, 4}}, {3, 2, {3}}}},
    };
    for (const Case& c : cases) {
        const std::vector<PE::TDocumento> docs = PE::PorDocumento(c.linhas, c.grade);
        ASSERT_EQ(docs.size(), c.docs.size());
        for (size_t i = 0; i < docs.size(); ++i) {
            EXPECT_EQ(docs[i].Referencia, std::get<0>(c.docs[i]));
            EXPECT_EQ(docs[i].PrimeiraLinha, std::get<1>(c.docs[i]));
            std::vector<int> produtos;
            for (const PE::TLinha& l : docs[i].Linhas) produtos.push_back(l.Produto);
            EXPECT_EQ(produtos, std::get<2>(c.docs[i]));
        }
    }
}

// The slips take the station's settings and the moment; the long one names the operator as the
// canceller when the authorising user has no login.
TEST(BrowserExclusionSlips, SlipsCarryTheStationTheMomentAndTheCanceller)
{
    PI::TEstacao e;
    e.Margem = 2;
    e.LinhasSaltar = 3;
    e.Fantasia = "PADARIA";
    e.Operador = "CAIXA";
    e.Site = "www.rivurudi.com.br";
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 30, 7));
    const CadVendaExclusaoRules::TTicket t = PI::Curto(e, "CLIENTE DESISTIU", at, "000123", rtl::Currency(10.5));
    EXPECT_EQ(t.Margin, 2);
    EXPECT_EQ(t.Date, "05/03/2024");
    EXPECT_EQ(t.Time, "14:30:07");
    EXPECT_EQ(t.Number, "000123");
    EXPECT_EQ(t.Total, rtl::Currency(10.5));
    EXPECT_EQ(t.Operator, "CAIXA");
    EXPECT_EQ(t.WebLine, PI::LinhaSite(e.Site, 30));
    for (const auto& [login, expected] : {std::pair<QString, QString>{"GERENTE", "GERENTE"}, {"", "CAIXA"}}) {
        const PI::TLongo l = PI::Longo(e, at, rtl::Currency(10.5), login);
        EXPECT_EQ(l.CanceladoPor, expected);
        EXPECT_EQ(l.LinhasSaltar, 3);
        EXPECT_EQ(l.Data + " " + l.Hora, "05/03/2024 14:30:07");
    }
}

// Two documents in one deletion on a point-of-sale station: a short slip each on the virtual
// printer and a long slip each on the port, "CANCELADO POR" the supervisor who typed the keypad.
TEST_F(BrowserExclusion, TwoDocumentsPrintTwoSlipsEach)
{
    Company("EMP_IMPCANCELAMENTO = 'S', FANTASIA = 'CASA DAS TINTAS'");
    User("EXCLUIR_VENDA = 'N'");
    const QString port = QDir(st.home).filePath("corte.txt");
    QFile ini(st.home + "/ports.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[PORTAS]\r\nLPT9=" + port + "\r\n").toUtf8());
    ini.close();
    Station("ECF_IMPRESSORA_NFCE = ?, ECF_IMPRESSORA_NFISCAL = 'LPT9 /CORTE', ECF_IMPRESSORA = 'EPSON', "
            "ECF_MARGEM_ESQ = 1, ECF_LINHAS_SALTAR = 0, ECF_GAVETAFISCAL = 'S'",
            {TPrinter::VirtualPrinterName});
    dadosF->PerRegisterCash = true;
    QDir(TPrinter::SpoolFolder()).removeRecursively();
    Sale(10, 1, 2, 20);
    Sale(11, 2, 1, 1234.56);
    TpesqVendaF& f = Listed();
    f.Relogio = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)); };
    f.PedeSenha = [](const QString&, const QString&) {
        dadosF->AuthorisingUserCode = 77;
        return 77;
    };
    SelectAll(f);
    const QString reason =
        QString("CLIENTE DESISTIU DA COMPRA NO BALCAO APOS CONFERIR OS PRECOS DA TABELA ANTIGA").left(75);
    ASSERT_EQ(reason.size(), 75);
    vcltest::ExpectDialog(PE::MsgTemCerteza, mrYes);
    vcltest::ExpectModal<TcadInputBoxF>([&](TcadInputBoxF& box) {
        vcltest::SavePng(&box, "browser-motivo-cancelamento");
        // The box as the user sees it, centred over the browser.
        QImage shot = f.grab().toImage();
        const QImage over = box.grab().toImage();
        QPainter painter(&shot);
        painter.drawImage((shot.width() - over.width()) / 2, (shot.height() - over.height()) / 2, over);
        painter.end();
        EXPECT_TRUE(shot.save(vcltest::OutputFolder() + "/browser-motivo-cancelamento-pesquisa.png"));
        box.FlatEdit1->SetText(reason);
        box.Confirmed = true;
    });
    // The station's bar is hidden: Delete on the grid.
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Col("EXCLUIDO"), "10:S,11:S");
    EXPECT_EQ(Col("USUARIO_AUTORIZOU"), "10:77,11:77");
    EXPECT_EQ(st.Value("SELECT NOTA_MOTIVOCANC FROM VENDA WHERE NOTA_FISCAL = 11").toString(), reason);
    QStringList shortSlips;
    const QDir spool(TPrinter::SpoolFolder());
    for (const QString& pdf : spool.entryList({"CANCELAMENTO*.pdf"}, QDir::Files, QDir::Name)) {
        QProcess p;
        p.start("pdftotext", {"-layout", spool.filePath(pdf), "-"});
        p.waitForFinished(30000);
        shortSlips << QString::fromUtf8(p.readAllStandardOutput());
    }
    ASSERT_EQ(shortSlips.size(), 2);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_BROWSER_GOLDEN_DIR) + "/cancelamento_curto.txt",
                                shortSlips.join("====\n")));
    QFile written(port);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_BROWSER_GOLDEN_DIR) + "/cancelamento_porta.txt",
                                QString::fromLatin1(written.readAll())));
}

} // namespace
