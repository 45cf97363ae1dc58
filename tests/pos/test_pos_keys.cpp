// The point of sale's keyboard commands on the screen: the commands waiting for later screens,
// the prints of F7 and F10, the call request and the cash drawer.

#include "PosFixture.h"
#include "db/Security.h"
#include "finance/cadCaixaNovoU.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Classes.h"
#include "platform/win/Paths.h"
#include "pos/cadSenhaPainelU.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoRules.h"

#include <QFile>

namespace {

class PosKeysTest : public PosTest {
public:
    void TearDown() override
    {
        PrincipalHooks::Reset();
        for (const QString& s : registered) PrincipalScreens::Unregister(s);
        PosTest::TearDown();
    }
    // The keypad: records what it was asked and refuses or grants.
    void Keypad(bool refuse)
    {
        PrincipalHooks::Keypad() = [this, refuse](const QString& right, const QString& title) {
            asked << right + "/" + title;
            return refuse;
        };
    }
    void Record(const QString& name, std::function<void()> check = {})
    {
        registered << name;
        PrincipalScreens::Register(name, [this, name, check](TprincipalF&) {
            opened << name;
            if (check) check();
        });
    }
    TcadVendaMercadoF& Screen() { return *screen; }
    void Key(char c) { vcltest::Type(screen->suiEdit1, QString(QChar(QLatin1Char(c)))); }
    void Fn(Word vk, TShiftState shift = {}) { vcltest::PressKey(screen->suiEdit1, vk, shift); }
    void Right(const QString& column, const QString& value)
    {
        st.Exec("UPDATE USUARIOS SET " + column + " = ? WHERE CODIGO = 50", {value});
        dadosF->OpenUsuarios("CAIXA");
    }

    QStringList asked, opened, registered;
};

} // namespace

TEST_F(PosKeysTest, CommandsWaitingForLaterScreensRunTheirChecksFirst)
{
    Open();
    Ring("45", "2");
    const struct {
        const char* what;
        std::function<void(PosKeysTest&)> press;
        bool refuse;
        const char* keypad; // the right asked, or empty
        const char* notice; // the notice, or empty when nothing shows
    } cases[] = {
        {"I refused", [](PosKeysTest& t) { t.Key('i'); }, true, "USUARIOS_MERC_CANCELARITEM/CANCELAR ITENS", ""},
        {"I granted", [](PosKeysTest& t) { t.Key('i'); }, false, "USUARIOS_MERC_CANCELARITEM/CANCELAR ITENS",
         "Cancelar Itens"},
        {"S refused", [](PosKeysTest& t) { t.Key('s'); }, true, "CAIXA/CAIXA PDV", ""},
        {"S granted", [](PosKeysTest& t) { t.Key('S'); }, false, "CAIXA/CAIXA PDV", "Caixa"},
        {"F4 refused", [](PosKeysTest& t) { t.Fn(VK_F4); }, true, "RECEBER/CONTAS A RECEBER", ""},
        {"F4 granted", [](PosKeysTest& t) { t.Fn(VK_F4); }, false, "RECEBER/CONTAS A RECEBER", "Contas a Receber"},
        {"F6 with a total", [](PosKeysTest& t) { t.Fn(VK_F6); }, false, "", " Parcial"},
        {"F close", [](PosKeysTest& t) { t.Key('f'); }, false, "", "Fechar Venda"},
        {"- close", [](PosKeysTest& t) { t.Key('-'); }, false, "", "Fechar Venda"},
        {"X", [](PosKeysTest& t) { t.Key('x'); }, false, "", "Cancelar Itens"},
        {"Z", [](PosKeysTest& t) { t.Key('z'); }, false, "", "Imprime Ficha"},
        {"F1", [](PosKeysTest& t) { t.Fn(VK_F1); }, false, "", "Teclas de Atalho"},
        {"Ctrl+P", [](PosKeysTest& t) { t.Fn('P', {ssCtrl}); }, false, "", "Balança"},
        {"M", [](PosKeysTest& t) { t.Key('m'); }, false, "", "Mesas"},
        // The side buttons run the same commands.
        {"button F6", [](PosKeysTest& t) { t.Screen().FlatButton6->Click(); }, false, "", " Parcial"},
        {"button S", [](PosKeysTest& t) { t.Screen().FlatButton16->Click(); }, true, "CAIXA/CAIXA PDV", ""},
        {"button I", [](PosKeysTest& t) { t.Screen().FlatButton14->Click(); }, false,
         "USUARIOS_MERC_CANCELARITEM/CANCELAR ITENS", "Cancelar Itens"},
        {"button F", [](PosKeysTest& t) { t.Screen().FlatButton13->Click(); }, false, "", "Fechar Venda"},
        {"button for the item cancellation", [](PosKeysTest& t) { t.Screen().FlatButton23->Click(); }, false, "",
         "Cancelar Itens"},
    };
    for (const auto& c : cases) {
        asked.clear();
        Keypad(c.refuse);
        const QString notice = c.notice;
        if (!notice.isEmpty())
            vcltest::ExpectDialog(QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(notice));
        c.press(*this);
        EXPECT_EQ(asked.join(","), QString::fromUtf8(c.keypad)) << c.what;
        EXPECT_EQ(vcltest::PendingExpectations(), 0) << c.what;
        vcltest::Verify();
    }

    // The stock count blocks before any right is asked; D asks the master password.
    screen->StockCountMode = true;
    asked.clear();
    vcltest::ExpectDialog("Bloqueado para conferência!");
    Key('i');
    EXPECT_TRUE(asked.isEmpty());
    screen->StockCountMode = false;
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    Key('d');
    vcltest::Verify();
}

// A word typed into the code field runs only the letters the key table has, and the two that end
// the screen or the sale ask first with "Não" as the answer a stray Enter gives.
TEST_F(PosKeysTest, LettersInTheCodeFieldAskBeforeClosingOrCancelling)
{
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    Keypad(false);
    vcltest::ExpectDialog("Deseja fechar a tela de vendas?", mrNo);               // r
    vcltest::ExpectDialog("Deseja fechar a tela de vendas?", mrNo);               // r
    vcltest::ExpectDialog("A tela \"Imprime Ficha\" ainda não está disponível."); // z
    vcltest::Type(screen->suiEdit1, "arroz");
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->suiEdit1->Focused());
    vcltest::ExpectDialog("Tem certeza que deseja cancelar esta venda?", mrNo);
    Key('c');
    EXPECT_EQ(screen->CurrentSale(), sale);
    EXPECT_TRUE(Sale("EXCLUIDO").isNull());
    int questions = 0;
    for (const TDialogRequest& d : vcltest::ShownDialogs()) {
        if (!d.Text.startsWith("Deseja fechar") && !d.Text.contains("cancelar esta venda")) continue;
        ++questions;
        EXPECT_EQ(d.DefaultButton, int(mbNo)) << d.Text.toStdString();
    }
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    vcltest::ExpectDialog("Deseja fechar a tela de vendas?", mrYes);
    Key('R');
    EXPECT_FALSE(screen->isVisible());
}

// The window closed (Alt+F4, its close box) with a sale rung up asks first; "Não" keeps the screen
// on the sale, "Sim" leaves. With no sale on the screen it closes without a question.
TEST_F(PosKeysTest, ClosingTheWindowWithASaleInProgressAsks)
{
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    ASSERT_EQ(Lines(), 1);
    vcltest::ExpectDialog("Existe uma venda em aberto! Deseja fechar a tela de vendas assim mesmo?", mrNo);
    screen->close();
    vcltest::Verify();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->CurrentSale(), sale);
    EXPECT_TRUE(screen->suiEdit1->Focused());
    vcltest::ExpectDialog("Existe uma venda em aberto! Deseja fechar a tela de vendas assim mesmo?", mrYes);
    screen->close();
    vcltest::Verify();
    EXPECT_FALSE(screen->isVisible());
    screen.reset();

    for (const char* table : {"CAIXA", "VENDAITEM", "VENDA", "CAD_FECHAMENTO"})
        st.Exec(QString("DELETE FROM %1").arg(table));
    Open();
    screen->close();
    EXPECT_TRUE(vcltest::ShownTexts().filter("venda em aberto").isEmpty());
    vcltest::Verify();
    EXPECT_FALSE(screen->isVisible());
}

// A refused code leaves the field empty for the next scan, and the status line stops searching.
TEST_F(PosKeysTest, ARefusedCodeIsClearedForTheNextScan)
{
    Open();
    screen->RedAlert = [] {};
    vcltest::ExpectDialog("Produto não cadastrado", mrNo);
    vcltest::Type(screen->suiEdit1, "7891999\r");
    EXPECT_EQ(screen->suiEdit1->Text(), "");
    EXPECT_EQ(screen->Panel6->Caption(), QStringLiteral("PRODUTO NÃO CADASTRADO"));
    vcltest::Type(screen->suiEdit1, "789100000001\r");
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(screen->suiEdit1->Text(), "");
}

TEST_F(PosKeysTest, AltIFocusesTheIdentificationAndTheReopenRowSimulatesM)
{
    Open();
    Fn('I', {ssAlt});
    EXPECT_TRUE(screen->suiDBEdit3->Focused());
    // A letter typed in the identification is the field's own.
    vcltest::Type(screen->suiDBEdit3, "c");
    EXPECT_EQ(screen->suiDBEdit3->Text(), "c");

    screen->suiEdit1->SetFocus();
    screen->ReopenTables = true;
    Record("TcadMesasF");
    Key('5');
    EXPECT_FALSE(screen->ReopenTables);
    EXPECT_EQ(opened, QStringList{"TcadMesasF"});
}

TEST_F(PosKeysTest, PriceTableHandsTheListsOver)
{
    Open();
    Record("TcadMultiplicaF", [] {
        const auto& t = cadVendaMercadoHandOver::PriceTable();
        EXPECT_EQ(t.ProductName, "FEIJAO");
        ASSERT_EQ(t.List1.size(), 10);
        ASSERT_EQ(t.List2.size(), 10);
        EXPECT_EQ(t.List1[0], "01 = 8,50");
        EXPECT_EQ(t.List2[9], "20 = 170,00");
    });
    screen->suiEdit1->SetText("789100010001");
    Key('+');
    EXPECT_EQ(opened, QStringList{"TcadMultiplicaF"});
}

TEST_F(PosKeysTest, F7ByItsModeAndF10Reprints)
{
    Open();
    Ring("45");
    const int sale = screen->CurrentSale();
    // "CONTA": the bill through the receipt printer of the station.
    QStringList titles;
    screen->PrintReceipt = [&](const print::TReceipt&, const QString& title, const QString&) {
        titles << title;
        EXPECT_TRUE(screen->ReprintRunning);
        return QString();
    };
    Station("ECF_IMPRESSORA_NFCE = 'CUPOM'");
    dadosF->F7PrintLayout = 0;
    Fn(VK_F7);
    EXPECT_FALSE(titles.isEmpty());
    EXPECT_FALSE(screen->ReprintRunning);

    QStringList flags;
    Record("TcadVendaF", [&] {
        flags << QString("%1%2").arg(main->ImprimirVenda).arg(main->ImprimirDuasVias);
        EXPECT_EQ(screen->LookupSaleNumber, sale);
    });
    for (int mode : {1, 2}) {
        dadosF->F7PrintLayout = mode;
        Fn(VK_F7);
    }
    EXPECT_EQ(flags, (QStringList{"10", "01"}));
    EXPECT_FALSE(main->ImprimirVenda || main->ImprimirDuasVias);

    // F10: this station's own last finished sale, also with MESAPORCAIXA (not the partner's).
    st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA) VALUES (2, '2')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, ECF_CODIGO2, TOTAL_LIQUIDO, BO_ORCAMENTO, DT_VENDA, "
            "NF_EMISSOR) VALUES "
            "(900, 900, 1, 2, 15, 'N', '2026-12-17 10:00:00', 1)");
    st.Exec(
        "INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, ECF_CODIGO2, TOTAL_LIQUIDO, BO_ORCAMENTO, DT_VENDA) VALUES "
        "(901, 901, 2, 2, 20, 'N', '2026-12-17 11:00:00')");
    Station("ECF_IMPRESSORA_NFISCAL = 'BEMATECH', ECF_IMPRIMIR_EM = 'NÃO FISCAL'");
    for (int partner : {0, 2}) {
        dadosF->TablesPerRegister = partner;
        Fn(VK_F10);
    }
    // Two jobs for the queue program, both for this station's own sale, printing its NFC-e again.
    EXPECT_EQ(
        st.Value(
              "SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL = 900 AND FILA_TIPO = 'E' AND FILA_SOIMPRIME = 'E'")
            .toInt(),
        2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_NOTAFISCAL <> 900").toInt(), 0);
    EXPECT_TRUE(screen->parafrente->Enabled());

    // An "A4" station reprints the newest NFC-e on its A4 receipt (here without its XML).
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_CAMINHO) VALUES (1, 900, 'c:\\nfe\\falta.xml')");
    Station("ECF_IMPRIMIR_EM = 'A4'");
    vcltest::ExpectDialog("XML da NFC-e não encontrado: ");
    Fn(VK_F10);
    vcltest::Verify();
}

TEST_F(PosKeysTest, CallRequestWritesTheAnnouncementFile)
{
    Open();
    dadosF->ServerHost = "LOCALHOST";
    dadosF->ServerName = "LOCALHOST:C:\\RIVURUDI\\MIRAV\\DADOS\\MIRAV.FDB";
    dadosF->RegisterNumber = "007";
    const QString file = win::MapPath("C:\\RIVURUDI\\MIRAV\\DADOS\\fala\\fala.txt");
    ASSERT_FALSE(QFile::exists(file));
    vcltest::ExpectDialog("Solicitação enviada com sucesso!");
    Key('h');
    EXPECT_EQ(rtl::LoadFromFile(file), QStringList{"FISCAL DE CAIXA, FAVOR COMPARECER AO CAIXA 7"});

    // A snack bar asks the panel's text; its line goes first.
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    bool confirm = true;
    Record("TcadSenhaPainelF", [&confirm] { cadSenhaPainel::LastResult() = {confirm, "SENHA 042 - BALCAO"}; });
    vcltest::ExpectDialog("Solicitação enviada com sucesso!");
    Key('H');
    EXPECT_EQ(rtl::LoadFromFile(file),
              (QStringList{"SENHA 042 - BALCAO", "FISCAL DE CAIXA, FAVOR COMPARECER AO CAIXA 7"}));
    confirm = false;
    Key('h');
    EXPECT_EQ(rtl::LoadFromFile(file).size(), 2);
}

TEST_F(PosKeysTest, DrawerByItsSettings)
{
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, USUARIOS_MERC_CANCELAR) VALUES (60, "
            "'GERENTE', ?, 'ATIVO', "
            "'S', 'S')",
            {dbsecurity::HashPassword("SEGREDO")});
    QFile ini(st.home + "/ports.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    const QString port = st.dir.path() + "/COM7.bin";
    ini.write(("[PORTAS]\nCOM7=" + port + "\n").toUtf8());
    ini.close();
    Open();
    Station(
        "ECF_PORTAGAVETA = 'COM7', ECF_PORTACORTE = NULL, ECF_IMPRESSORA_FISCAL = 'NENHUMA', ECF_IMPRESSORA = 'EPSON', "
        "ECF_GAVETAFISCAL = 'S'");
    Key('g');
    EXPECT_FALSE(main->Timer1->Enabled());

    Station("ECF_GAVETAFISCAL = 'N', ECF_GAVETASENHA = 'S'");
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    Key('g');
    EXPECT_FALSE(main->Timer1->Enabled());
    vcltest::ExpectInput("Senha master", "segredo");
    Key('g');
    ASSERT_TRUE(main->Timer1->Enabled());
    vcltest::FireTimer(main->Timer1);
    QFile f(port);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toHex(' '), QByteArray("1b 70 00 25 50 0d 0a"));
}

// S opens the cash register screen; a register it saw closed comes back as "CAIXA FECHADO".
TEST_F(PosKeysTest, CashCommandOpensTheRegisterScreenAndReadsItsMark)
{
    Open();
    Keypad(false);
    cadCaixaNovoU::RegisterScreen();
    registered << "TcadCaixaNovoF";
    const int shift =
        st.Value("SELECT MAX(FECHAMENTO_CODIGO) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt();
    ASSERT_GT(shift, 0);
    vcltest::ExpectModal<TcadCaixaNovoF>([&](TcadCaixaNovoF& f) {
        EXPECT_FALSE(f.OutsidePOS);
        EXPECT_EQ(f.Label15->Caption(), "CAIXA ABERTO");
        // The shift is closed while the screen shows it.
        st.Exec("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = CURRENT_TIMESTAMP WHERE FECHAMENTO_CODIGO = ?", {shift});
        f.FlatButton8->Click();
        EXPECT_EQ(f.Label15->Caption(), "CAIXA FECHADO");
        cadVendaMercadoHandOver::Register().SalesPending = true;
        f.Close();
    });
    Key('S');
    vcltest::Verify();
    EXPECT_TRUE(screen->CashClosed);
    EXPECT_EQ(screen->Panel36->Caption(), "CAIXA FECHADO");
    EXPECT_EQ(screen->Panel6->Caption(), "CAIXA FECHADO");
    EXPECT_FALSE(screen->FlatButton1->isEnabled());
    EXPECT_FALSE(cadVendaMercadoHandOver::Register().FromPos);
    EXPECT_TRUE(screen->ReopenTables); // the next key opens the tables
    EXPECT_FALSE(cadVendaMercadoHandOver::Register().SalesPending);
}

// After a closing from the register screen, the next sale's first line asks for a register as the
// start does: "Sim" opens a shift and the sale belongs to it; "Não" sells on the closed register
// as the start allows, and the lines after it ask nothing more.
TEST_F(PosKeysTest, TheSaleAfterAClosingAsksToOpenARegister)
{
    cadCaixaNovoU::RegisterScreen();
    registered << "TcadCaixaNovoF";
    for (const TModalResult answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer == mrYes ? "Sim" : "Não");
        for (const char* table : {"CAIXA", "VENDAITEM", "VENDA", "CAD_FECHAMENTO"})
            st.Exec(QString("DELETE FROM %1").arg(table));
        Open();
        Keypad(false);
        const int shift =
            st.Value("SELECT MAX(FECHAMENTO_CODIGO) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt();
        vcltest::ExpectModal<TcadCaixaNovoF>([&](TcadCaixaNovoF& f) {
            st.Exec("UPDATE CAD_FECHAMENTO SET FECHAMENTO_DATA = CURRENT_TIMESTAMP WHERE FECHAMENTO_CODIGO = ?",
                    {shift});
            f.FlatButton8->Click();
            f.Close();
        });
        Key('S');
        vcltest::Verify();
        ASSERT_TRUE(screen->CashClosed);
        vcltest::ExpectDialog("Seu caixa esta fechado! Deseja abrir um caixa agora?", answer);
        Ring("789100000001");
        vcltest::Verify();
        EXPECT_EQ(Lines(), 1);
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_DATA IS NULL").toInt(),
                  answer == mrYes ? 1 : 0);
        EXPECT_EQ(screen->CashClosed, answer != mrYes);
        EXPECT_EQ(screen->Panel36->Visible(), answer != mrYes);
        Ring("789100010001");
        vcltest::Verify();
        EXPECT_EQ(Lines(), 2);
        screen.reset();
    }
}
