// The browser's stay actions that open the other areas' dialogs by name (the check-in date, the
// room change, the parking entry), the calls posted when a stay is opened and the timer's Esc,
// offscreen on a station over a real database, the dialogs scripted through the registry.
#include "BrowserScreenFixture.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "services/stays/EntradaVeiculosRules.h"
#include "services/stays/StaysHandover.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

class BrowserStays : public BrowserActions {
protected:
    void SetUp() override
    {
        BrowserActions::SetUp();
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL', EMPRESA_HR_VENC_DIARIA = '12:00', "
                "EMPRESA_LIMITE_DIARIA = '02:00'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TIPOITEM, PROD_RAMAL) "
                "VALUES (20, 'APTO 101', 'ATIVO', 101, 'APARTAMENTO', '205')");
        Document(300, "ORÇAMENTO", 50, "BO_ORCAMENTO = 'S'");
        st.Exec("UPDATE VENDA SET DT_VENDA = ?, NOTA_DT_ENTRADA = ? WHERE NOTA_FISCAL = 300", {kChegada, kSaida});
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
                "DESCONTO, VL_VENDIDO, INICIO, TRANSMITIDO) VALUES (300, 1, 20, 'APTO 101', 2, 100, 200, 0, 200, ?, "
                "'S')",
                {kChegada});
    }
    void TearDown() override
    {
        StaysScreens::EntryDates() = {};
        BrowserActions::TearDown();
    }
    // The hotel browser on the open stay, its clock two days after the arrival.
    TpesqVendaF& Hotel()
    {
        TpesqVendaF& f = Browser();
        PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
        f.Relogio = [this] { return kAgora; };
        EXPECT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
        return f;
    }
    // Closed and shown again, so that its set-up sees the screens registered since.
    void Reabre(TpesqVendaF& f)
    {
        f.Close();
        PrincipalScreens::Open("TpesqVendaF.CheckIn", *main);
        ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 300));
    }
    const QDateTime kAgora{QDate(2026, 12, 10), QTime(9, 0)};
    const QDateTime kChegada{QDate(2026, 12, 8), QTime(14, 0)};
    const QDateTime kSaida{QDate(2026, 12, 11), QTime(12, 0)};
};

TEST_F(BrowserStays, TheCheckInDateChangesThroughItsDialogAndTheStayIsSentAgain)
{
    TpesqVendaF& f = Hotel();
    // The stay's moments and its line's sending mark as stored.
    auto estado = [this](const QDateTime& chegada, const QDateTime& saida, bool enviada) {
        return st.Value("SELECT COUNT(*) FROM VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL WHERE "
                        "V.NOTA_FISCAL = 300 AND V.DT_VENDA = ? AND V.NOTA_DT_ENTRADA = ? AND I.INICIO = ? AND "
                        "(I.TRANSMITIDO IS NULL) = ?",
                        {chegada, saida, chegada, !enviada})
                   .toInt() == 1;
    };
    ASSERT_TRUE(estado(kChegada, kSaida, true));

    // Not registered yet: the notice, nothing written.
    EXPECT_FALSE(f.btnDataEntrada->Enabled());
    vcltest::ExpectDialog("A tela \"Data da Entrada\" ainda não está disponível.");
    f.AlterarDataEntrada();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);

    // The dialog gets the stay's moments; closed without its button it changes nothing.
    QList<StaysScreens::TEntryDates> recebidas;
    const QDateTime novaChegada(QDate(2026, 12, 9), QTime(10, 30)), novaSaida(QDate(2026, 12, 13), QTime(12, 0));
    bool confirma = false;
    PrincipalScreens::Register("TcadTrocaDataEntradaF", [&](TprincipalF&) {
        StaysScreens::TEntryDates& d = StaysScreens::EntryDates();
        recebidas << d;
        if (!confirma) return;
        d = {true, novaChegada, novaSaida, {}};
    });
    f.AlterarDataEntrada();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].Entry, kChegada);
    EXPECT_EQ(recebidas[0].Departure, kSaida);
    EXPECT_FALSE(recebidas[0].Confirmed);
    EXPECT_TRUE(estado(kChegada, kSaida, true));

    // Confirmed: the single-row pass writes the new moments, the stay's lines go out again.
    confirma = true;
    Reabre(f);
    vcltest::Press(f.btnDataEntrada);
    EXPECT_TRUE(estado(novaChegada, novaSaida, false));
    EXPECT_FALSE(f.TrocaEntrada);
    EXPECT_FALSE(f.SomenteUm);
    EXPECT_EQ(f.ReferenciaSalva, QString());
    EXPECT_FALSE(StaysScreens::EntryDates().Confirmed);
    EXPECT_EQ(f.qryLocaliza->FieldByName("REFERENCIA")->AsInteger(), 300);
}

TEST_F(BrowserStays, TheRoomChangeAndTheParkingEntryOpenTheirScreensByName)
{
    TpesqVendaF& f = Hotel();
    ASSERT_TRUE(f.btnTrocaApto->Visible());
    EXPECT_FALSE(f.btnTrocaApto->Enabled());
    EXPECT_TRUE(f.btnTrocaApto->Hint().contains("ainda não está disponível"));

    std::optional<StaysScreens::TRoomChange> troca;
    PrincipalScreens::Register("TcadTrocaAptoF", [&](TprincipalF&) { troca = StaysScreens::RoomChange(); });
    Reabre(f);
    EXPECT_TRUE(f.btnTrocaApto->Enabled());
    vcltest::Press(f.btnTrocaApto);
    ASSERT_TRUE(troca);
    EXPECT_EQ(troca->Room, "101");
    EXPECT_EQ(troca->RoomNumber, 101);
    EXPECT_EQ(troca->Sale, 300);
    EXPECT_EQ(troca->Line, 1);
    EXPECT_EQ(StaysScreens::RoomChange().Sale, 0);
    // It follows the row: without a stay listed there is no room to change.
    vcltest::Type(f.edtPesquisa, "NINGUEM");
    vcltest::PressKey(f.edtPesquisa, VK_RETURN);
    vcltest::FireTimer(f.Timer6);
    ASSERT_TRUE(f.qryLocaliza->IsEmpty());
    EXPECT_FALSE(f.btnTrocaApto->Enabled());
    Reabre(f);
    EXPECT_TRUE(f.btnTrocaApto->Enabled());

    // Popup 1 edits the entry in parking mode only; its prints stay hidden.
    f.pmEstacionamento->OnPopup(nullptr);
    EXPECT_FALSE(f.miAlterarEntrada->Visible());
    LineOfBusiness(QStringLiteral("ESTACIONAMENTO"));
    Reabre(f);
    EXPECT_EQ(f.Ramo, "ESTACIONAMENTO");
    EXPECT_FALSE(f.btnTrocaApto->Visible());
    std::optional<EntradaVeiculosRules::TRequest> entrada;
    PrincipalScreens::Register("TcadEntradaVeiculosF",
                               [&](TprincipalF&) { entrada = EntradaVeiculosRules::Request(); });
    f.pmEstacionamento->OnPopup(nullptr);
    EXPECT_TRUE(f.miAlterarEntrada->Visible());
    EXPECT_FALSE(f.miImprimirEntrada->Visible());
    EXPECT_FALSE(f.miImprimirFichaVazia->Visible());
    f.miAlterarEntrada->Click();
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->Sale, 300);
    EXPECT_TRUE(entrada->Edit);
}

// The hotel menu's "Entrada/Saída Hóspede" and "Corrigir Valores" open the change dialog on the
// selected stay and "Alterar Consumo" the consumption screen, each enabled with its button.
TEST_F(BrowserStays, TheHotelMenuOpensTheChangeAndConsumptionScreens)
{
    QList<int> trocas, consumos;
    PrincipalScreens::Register("TcadTrocaValorAptoF", [&](TprincipalF&) { trocas << StaysScreens::StayChange().Sale; });
    PrincipalScreens::Register("TcadProdutosHotelF",
                               [&](TprincipalF&) { consumos << StaysScreens::Consumption().Sale; });
    TpesqVendaF& f = Hotel();
    f.btnOutrosServicos->SetEnabled(false);
    f.MenuHotelPopup();
    EXPECT_TRUE(f.miEntradaSaidaHospede->Enabled());
    EXPECT_FALSE(f.miAlterarConsumo->Enabled());
    Reabre(f);
    f.MenuHotelPopup();
    for (TMenuItem* mi : {f.miEntradaSaidaHospede, f.miCorrigirValores, f.miAlterarConsumo}) {
        EXPECT_TRUE(mi->Enabled()) << mi->Caption().toStdString();
        mi->Click();
    }
    EXPECT_EQ(f.miEntradaSaidaHospede->Caption(), "Entrada/Saída Hóspede");
    EXPECT_EQ(trocas, (QList<int>{300, 300}));
    EXPECT_EQ(consumos, QList<int>{300});
}

TEST_F(BrowserStays, OpeningAStayPostsItsCalls)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath("central.txt");
    QString linha(110, u' ');
    auto poe = [&](int coluna, int largura, const QString& texto) {
        linha.replace(coluna - 1, largura, texto.leftJustified(largura, u' ', true));
    };
    poe(18, 5, "205");
    poe(24, 20, "1999");
    poe(45, 8, "15:00:00");
    poe(54, 8, "00:02:03");
    poe(63, 10, "08/12/2026");
    poe(77, 8, QString("2,50").rightJustified(8));
    poe(86, 25, "CAMPINAS");
    QFile f1(arquivo);
    ASSERT_TRUE(f1.open(QIODevice::WriteOnly));
    f1.write(("CENTRAL\r\n" + linha + "\r\n").toLatin1());
    f1.close();
    st.Exec("UPDATE EMPRESA SET EMPRESA_CAMINHO_CENTRAL = ?", {arquivo});
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TpesqVendaF& f = Hotel();
    f.LigacoesDaLinha();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 300 AND SERVICO LIKE '02:03 MIN P/ 1999%' "
                       "AND VL_VENDIDO = 2.5")
                  .toInt(),
              1);
}

TEST_F(BrowserStays, TheTimersPassClosesAnOpenMenuNotTheBrowser)
{
    TpesqVendaF& f = Hotel();
    QMenu menu;
    menu.addAction("Trocar Cliente");
    menu.popup(f.mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    f.AtualizandoDiarias = true;
    f.AtualizarDiarias();
    f.AtualizandoDiarias = false;
    QApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(f.isVisible());
}

} // namespace

namespace {

TEST_F(BrowserStays, TheContainersReceivablesNeedTheRightAndOpenTheConsoleOnTheCustomer)
{
    LineOfBusiness(QStringLiteral("CAÇAMBAS"));
    // A rental delivered today.
    Document(400, "ORÇAMENTO", 50, "BO_ORCAMENTO = 'S'");
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
            "VENDAITEM_TIPO_RETIRADA, VENDAITEM_OS) VALUES (400, 1, 'CAÇAMBA', 1, 10, 10, 'ENT', 4321)");
    Browser();
    main->BrowserOnDocument = true;
    // The rental picture makes a browser of its own kind when the one open is another.
    PrincipalScreens::Open("TpesqVendaF.Locacao", *main);
    TpesqVendaF& f = *pesqVendaF;
    for (TCheckBox* b : f.Filtros->cbStatus) b->SetChecked(true);
    f.ExecutaPesquisa();
    ASSERT_TRUE(f.qryLocaliza->Locate("REFERENCIA", 400));
    ASSERT_EQ(f.btnContasReceber->Caption(), "Contas a Receber");
    EXPECT_TRUE(f.btnContasReceber->Enabled());
    QStringList pedidos;
    int senha = 0;
    f.PedeSenha = [&](const QString& direito, const QString& titulo) {
        pedidos << direito + ":" + titulo;
        return senha;
    };
    QList<SalesScreens::TConsoleRequest> abertos;
    PrincipalScreens::Register("TcadConsultaReceberF",
                               [&](TprincipalF&) { abertos << SalesScreens::ConsoleRequest(); });

    // Refused at the keypad: no console.
    f.ContasReceberLocacao(false);
    EXPECT_EQ(pedidos, QStringList{"RECEBER:CONTAS A RECEBER"});
    EXPECT_TRUE(abertos.isEmpty());

    // Allowed: the customer, and with Ctrl the document and every open kind.
    senha = 77;
    f.ContasReceberLocacao(false);
    f.ContasReceberLocacao(true);
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos[0].FromBrowser);
    EXPECT_EQ(abertos[0].CustomerText, "2-JULIANA PRADO");
    EXPECT_EQ(abertos[0].NumberFilter, QString());
    EXPECT_FALSE(abertos[0].AllKinds);
    EXPECT_EQ(abertos[1].NumberFilter, "4321");
    EXPECT_TRUE(abertos[1].AllKinds);
    EXPECT_FALSE(SalesScreens::ConsoleRequest().FromBrowser);

    // Opened from the console: that console shows again and the browser closes.
    {
        TcadConsultaReceberF console(nullptr);
        cadConsultaReceberF = &console;
        f.DoContasReceber = true;
        f.ContasReceberLocacao(false);
        cadConsultaReceberF = nullptr;
        f.DoContasReceber = false;
        EXPECT_EQ(abertos.size(), 2);
        EXPECT_EQ(console.edtCliente->Text(), "TODOS"); // its showing ran
        EXPECT_FALSE(f.isVisible());
    }
    vcltest::ShowForm(&f);

    // The legend: coloured squares beside the state boxes; the box of the rows not excluded
    // orders by the last month or by every day, each click searching 750 ms later.
    EXPECT_TRUE(f.CoresLegenda[0]->Visible());
    f.Relogio = [] { return QDateTime(QDate(2026, 12, 10), QTime(9, 0)); };
    f.Timer6->SetEnabled(false);
    f.Filtros->cbNaoExcluidas->SetChecked(!f.Filtros->cbNaoExcluidas->Checked());
    f.Filtros->cbNaoExcluidas->SetChecked(true);
    EXPECT_EQ(f.Ordem, "92");
    EXPECT_FALSE(f.Filtros->cbTodosOsDias->Checked());
    EXPECT_EQ(f.Filtros->edtPeriodo->Text(), "10/11/2026 A 10/12/2026");
    f.Filtros->cbNaoExcluidas->SetChecked(false);
    EXPECT_EQ(f.Ordem, "7");
    EXPECT_TRUE(f.Filtros->cbTodosOsDias->Checked());
    EXPECT_EQ(f.Filtros->edtPeriodo->Text(), QString());
    EXPECT_TRUE(f.Timer6->Enabled());
    EXPECT_EQ(f.Timer6->Interval(), 750);
    const int antes = f.Pesquisas;
    vcltest::FireTimer(f.Timer6);
    EXPECT_EQ(f.Pesquisas, antes + 1);
    main->BrowserOnDocument = false;
}

} // namespace
