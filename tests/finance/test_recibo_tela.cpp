// The receipts of the receivables console: the normal receipt on the station's receipt printer
// (a port mapped to a file), its reprint, a mixed selection, and the undo of whole receipts.

#include "FinanceStation.h"
#include "ReceiptStation.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/principalU.h"
#include "finance/receivables/ReciboGerador.h"
#include "finance/receivables/ReciboRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReceberMultiploU.h"
#include "people/PeopleScreens.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/AlteraQuantidadeU.h"

#include <QFile>

#include <gtest/gtest.h>

namespace recibo_tela {

class ReciboTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        dadosF->UserCode = 7;
        dadosF->UserLogin = "OPER1";
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (8, 'MARIA DA SILVA', "
                "'MARIA', 'ATIVO')");
        for (int c = 1; c <= 3; ++c)
            st.Exec(
                "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, DT_VENDA, PARCELA, "
                "VL_PARCELA, "
                "VL_REC_DINHEIRO, DT_PGTO, NF, DESCRICAO) VALUES (?, 8, 'S', '2024-03-05', '2024-02-01', ?, 100, 100, "
                "'2024-03-05', 77, 'VENDA 77')",
                {c, c});
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA CENTRAL'");
        out = receipt_station::SetUp(st);
    }
    void TearDown() override
    {
        console.reset();
        ReciboGerador::Registra({});
        PrincipalScreens::Reset();
        PeopleScreens::ReceivablesConsole() = nullptr;
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TcadConsultaReceberF& Console()
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        console->Hoje = rtl::EncodeDate(2024, 3, 15);
        vcltest::ShowForm(console.get());
        console->cbItem[ConsultaReceberRules::Recebidas]->SetChecked(true);
        console->Filtrar();
        return *console;
    }
    void Select(const QList<int>& codes)
    {
        TQuery* q = console->qryReceber;
        for (int i = 0; i < q->RecordCount(); ++i) console->suiDBGrid1->SelectRow(i, false);
        for (int c : codes) {
            ASSERT_TRUE(q->Locate("REC_CODIGO", c));
            console->suiDBGrid1->SelectRow(q->RecNo() - 1, true);
        }
    }
    QByteArray Printed()
    {
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray b = f.readAll();
        f.close();
        QFile::remove(out);
        return b;
    }
    TFinanceStation st;
    std::unique_ptr<TcadConsultaReceberF> console;
    QString out;
};

TEST_F(ReciboTela, NormalReceiptReprintAndUndo)
{
    TcadConsultaReceberF& f = Console();
    const int empresa = dadosF->CompanyCode;
    Select({1, 2, 3});
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    vcltest::ExpectInput("Descrição fixa recibo", "");
    f.ItensMenu["&Imprimir Recibo Normal"]->Click();
    vcltest::Verify();
    EXPECT_TRUE(Printed().contains("RECIBO 0001"));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO = 1 AND EMPRESA_RECIBO = ?", {empresa}).toInt(), 3);

    // One by one: a receipt per row (the port file holds the last job), without number.
    f.ItensMenu["I&mprimir Recibo 1 a 1"]->Click();
    const QByteArray each = Printed();
    EXPECT_EQ(each.count("NF No 77"), 1);
    EXPECT_FALSE(each.contains("RECIBO 0001"));

    // The reprint keeps the number; a selection mixing receipts is refused.
    st.Exec("UPDATE RECEBER SET RECIBO = NULL, EMPRESA_RECIBO = NULL WHERE REC_CODIGO = 3");
    f.Filtrar();
    Select({1, 2});
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    vcltest::ExpectInput("Descrição fixa recibo", "");
    f.ItensMenu["&Imprimir Recibo Normal"]->Click();
    vcltest::Verify();
    EXPECT_TRUE(Printed().contains("RECIBO 0001"));
    st.Exec("UPDATE RECEBER SET RECIBO = 12 WHERE REC_CODIGO IN (1, 2)");
    st.Exec("UPDATE RECEBER SET RECIBO = 13, EMPRESA_RECIBO = ? WHERE REC_CODIGO = 3", {empresa});
    f.Filtrar();
    Select({1, 2, 3});
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 2));
    vcltest::ExpectDialog("Favor selecionar todas parcelas do recibo 12!");
    f.ItensMenu["&Imprimir Recibo Normal"]->Click();
    vcltest::Verify();
    EXPECT_TRUE(Printed().isEmpty());

    // Undo: a receipt missing a row is refused; the whole receipt is cleared, authorised by the
    // keypad.
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return false;
    };
    Select({2});
    vcltest::ExpectDialog("Tem certeza que deseja desfazer recibo?", mrOk);
    vcltest::ExpectDialog("Favor selecionar todos recebimentos deste recibo!");
    f.ItensMenu["&Desfazer Recibo Normal"]->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO IS NOT NULL").toInt(), 3);
    Select({1, 2});
    vcltest::ExpectDialog("Tem certeza que deseja desfazer recibo?", mrOk);
    f.ItensMenu["&Desfazer Recibo Normal"]->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO) FROM RECEBER WHERE RECIBO IS NOT NULL").toString(), "3");
    EXPECT_EQ(asked, (QStringList{"EXCLUIR_RECEBER/DESFAZER RECIBO", "EXCLUIR_RECEBER/DESFAZER RECIBO"}));
}

// "Último Recibo": the logged user's last settlement, all its rows, printed as the normal receipt.
TEST_F(ReciboTela, LastReceiptPrintsTheLastSettlement)
{
    st.Exec("UPDATE RECEBER SET USUARIO_RECEBEU = 7");
    st.Exec("UPDATE RECEBER SET DT_PGTO = '2024-03-01' WHERE REC_CODIGO = 3");
    TcadConsultaReceberF& f = Console();
    TButton* last = f.findChild<TButton*>("btnUltimoRecibo");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->Enabled());
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    vcltest::ExpectInput("Descrição fixa recibo", "");
    vcltest::Press(last);
    vcltest::Verify();
    EXPECT_TRUE(Printed().contains("RECIBO 0001"));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO = 1 AND REC_CODIGO IN (1, 2)").toInt(), 2);
    EXPECT_TRUE(st.Value("SELECT RECIBO FROM RECEBER WHERE REC_CODIGO = 3").isNull());
    EXPECT_TRUE(f.findChild<TButton*>("btnRelatorios"));
    // Beside the totals, the multiple charge posting.
    TButton* multiplo = f.findChild<TButton*>("btnLancamentoMultiplo");
    ASSERT_TRUE(multiplo);
    vcltest::ExpectModal<TcadReceberMultiploF>(
        [](TcadReceberMultiploF& d) { EXPECT_EQ(d.Caption(), "Lançamento Múltiplo"); }, mrCancel);
    vcltest::Press(multiplo);
    vcltest::Verify();
}

// Without a receipt printer the receipt goes to the receipt generator on A4: not there, nothing is
// numbered; a reprint must cover its receipt; the fiscal value typed is spread over the rows, a
// reprint prints the stored one, a cancelled dialog leaves none; a multi-company installation asks
// for the company.
TEST_F(ReciboTela, A4ReceiptsThroughTheGenerator)
{
    st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = NULL");
    dadosF->ReopenECF();
    TcadConsultaReceberF& f = Console();
    auto numerados = [&](const char* col) {
        return st.Value(QString("SELECT COUNT(*) FROM RECEBER WHERE %1 IS NOT NULL").arg(col)).toInt();
    };
    // The receipt's two questions, then what the case expects, then the click.
    auto emite = [&](const char* entrada, const QList<int>& rows, const std::function<void()>& depois = {}) {
        Select(rows);
        vcltest::ExpectInput("Data Recibo", "20/03/2024");
        vcltest::ExpectInput("Descrição fixa recibo", "");
        if (depois) depois();
        f.ItensMenu[entrada]->Click();
        vcltest::Verify();
    };
    // Without a generator registered (a program without the finance screens) nothing is numbered.
    ReciboGerador::Registra({});
    emite("&Imprimir Recibo Normal", {1, 2, 3}, [] { vcltest::ExpectDialog(ReciboGerador::kIndisponivel); });
    EXPECT_EQ(numerados("RECIBO"), 0);

    QList<ReciboGerador::TCampos> gerados;
    QString assunto;
    ReciboGerador::Registra([&](const ReciboGerador::TCampos& c) {
        gerados << c;
        assunto = dadosF->ReportEmailSubject;
    });
    emite("&Imprimir Recibo Normal", {1, 2, 3});
    ASSERT_EQ(gerados.size(), 1);
    EXPECT_EQ(gerados[0].NumeroImpresso, 1);
    EXPECT_EQ(gerados[0].Valor, "300,00");
    EXPECT_EQ(gerados[0].Cliente, "MARIA DA SILVA");
    EXPECT_FALSE(gerados[0].Fiscal);
    EXPECT_EQ(assunto, "RECIBO");
    EXPECT_TRUE(dadosF->ReportEmailSubject.isEmpty());
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO = 1 AND EMPRESA_RECIBO = ?", {dadosF->CompanyCode}).toInt(),
        3);

    // A reprint that misses a row of its receipt.
    emite("&Imprimir Recibo Normal", {1, 2}, [] { vcltest::ExpectDialog(ReciboRules::kMesmoRecibo); });
    EXPECT_EQ(gerados.size(), 1);

    // Fiscal: 300,00 over three rows; the reprint proposes and prints the stored value.
    emite("Imprimir Recibo &Fiscal", {1, 2, 3}, [] {
        vcltest::ExpectModal<TAlteraQuantidadeF>([](TAlteraQuantidadeF& d) {
            EXPECT_EQ(d.Caption(), "Vlr.Fiscal");
            d.suiNumberEdit2->SetText("300,00");
            d.suiButton1Click(nullptr);
        });
    });
    ASSERT_EQ(gerados.size(), 2);
    EXPECT_TRUE(gerados[1].Fiscal);
    EXPECT_EQ(gerados[1].Valor, "300,00");
    EXPECT_EQ(st.Value("SELECT LIST(DISTINCT CAST(VL_FISCAL AS NUMERIC(15, 2))) FROM RECEBER WHERE RECIBO_FISCAL = 1")
                  .toString(),
              "100.00");
    emite("Imprimir Recibo &Fiscal", {1, 2, 3}, [] {
        vcltest::ExpectModal<TAlteraQuantidadeF>([](TAlteraQuantidadeF& d) {
            EXPECT_DOUBLE_EQ(d.Atual(), 300);
            d.suiNumberEdit2->SetText("999,00");
            d.suiButton1Click(nullptr);
        });
    });
    ASSERT_EQ(gerados.size(), 3);
    EXPECT_EQ(gerados[2].Valor, "300,00");
    EXPECT_EQ(numerados("VL_FISCAL"), 3);

    // A cancelled value dialog: numbered without a fiscal value, the paid amount printed.
    st.Exec("UPDATE RECEBER SET RECIBO_FISCAL = NULL, EMPRESA_RECIBO_FISCAL = NULL, VL_FISCAL = NULL");
    f.Filtrar();
    emite("Imprimir Recibo &Fiscal", {1, 2, 3},
          [] { vcltest::ExpectModal<TAlteraQuantidadeF>([](TAlteraQuantidadeF&) {}, mrCancel); });
    ASSERT_EQ(gerados.size(), 4);
    EXPECT_EQ(gerados[3].Valor, "300,00");
    EXPECT_EQ(numerados("RECIBO_FISCAL"), 3);
    EXPECT_EQ(numerados("VL_FISCAL"), 0);

    // Several companies: the chooser closed without one ends the receipt.
    st.Exec("UPDATE RECEBER SET RECIBO = NULL, EMPRESA_RECIBO = NULL");
    f.Filtrar();
    QFile ini(dadosF->WorkingFolder() + "/nfe2.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    emite("&Imprimir Recibo Normal", {1, 2, 3},
          [] { vcltest::ExpectModal<TcadSelecionaEmpresaF>([](TcadSelecionaEmpresaF&) {}, mrCancel); });
    QFile::remove(ini.fileName());
    EXPECT_EQ(gerados.size(), 4);
    EXPECT_EQ(numerados("RECIBO"), 0);

    // One by one: an overdue open row adds its interest without asking, and is numbered.
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, 3, "
            "'S', 0, 0)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, DT_VENDA, PARCELA, VL_PARCELA, "
            "NF, DESCRICAO) "
            "VALUES (4, 8, 'N', '2024-03-05', '2024-02-01', 4, 300, 77, 'VENDA 77')");
    f.Filtrar();
    Select({4});
    ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 4));
    f.ItensMenu["I&mprimir Recibo 1 a 1"]->Click();
    vcltest::Verify();
    ASSERT_EQ(gerados.size(), 5);
    EXPECT_EQ(gerados[4].Valor, "303,00"); // 3% a month over 10 days
    EXPECT_EQ(st.Value("SELECT RECIBO FROM RECEBER WHERE REC_CODIGO = 4").toInt(), 1);
    // The console lists the number it wrote, back on the row.
    EXPECT_EQ(f.qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 4);
    EXPECT_EQ(f.qryReceber->FieldByName("RECIBO")->AsInteger(), 1);

    // One by one over a whole receipt: each row with the receipt's number; part of it is refused.
    st.Exec("UPDATE RECEBER SET RECIBO = 5, EMPRESA_RECIBO = ? WHERE REC_CODIGO IN (1, 2, 3)", {dadosF->CompanyCode});
    f.Filtrar();
    Select({1, 2, 3});
    f.ItensMenu["I&mprimir Recibo 1 a 1"]->Click();
    vcltest::Verify();
    ASSERT_EQ(gerados.size(), 8);
    for (int i = 5; i < 8; ++i) EXPECT_EQ(gerados[i].NumeroImpresso, 5) << i;
    Select({1, 2});
    vcltest::ExpectDialog(ReciboRules::kMesmoRecibo);
    f.ItensMenu["I&mprimir Recibo 1 a 1"]->Click();
    vcltest::Verify();
    EXPECT_EQ(gerados.size(), 8);
}

// Several companies ("nfe2.ini"): the company chosen numbers the receipt in its own series and
// names it on the receipt.
TEST_F(ReciboTela, A4ReceiptOfTheChosenCompany)
{
    st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = NULL");
    dadosF->ReopenECF();
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CIDADE) VALUES (2, 'FILIAL LTDA', 'FILIAL', "
            "'CUIABÁ')");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    QList<ReciboGerador::TCampos> gerados;
    ReciboGerador::Registra([&](const ReciboGerador::TCampos& c) { gerados << c; });
    QFile ini(dadosF->WorkingFolder() + "/nfe2.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    TcadConsultaReceberF& f = Console();
    Select({1, 2, 3});
    vcltest::ExpectInput("Data Recibo", "20/03/2024");
    vcltest::ExpectInput("Descrição fixa recibo", "");
    vcltest::ExpectModal<TcadSelecionaEmpresaF>([](TcadSelecionaEmpresaF& c) {
        EXPECT_TRUE(c.CompanyMode);
        c.suiComboBox8->SetItemIndex(c.suiComboBox1->Items().IndexOf("2"));
        c.suiButton3->Click();
    });
    f.ItensMenu["&Imprimir Recibo Normal"]->Click();
    vcltest::Verify();
    QFile::remove(ini.fileName());
    ASSERT_EQ(gerados.size(), 1);
    EXPECT_EQ(gerados[0].Empresa, "FILIAL LTDA");
    EXPECT_EQ(gerados[0].NumeroImpresso, 1);
    EXPECT_TRUE(gerados[0].Localidade.startsWith(QString::fromUtf8("Cuiabá, 20 de Março")))
        << gerados[0].Localidade.toStdString();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE RECIBO = 1 AND EMPRESA_RECIBO = 2").toInt(), 3);
}

// A declared 100,00 over three rows: the reprint proposes and prints 100,00, not three times a
// third cut to cents.
TEST_F(ReciboTela, A4FiscalReprintKeepsTheDeclaredCents)
{
    st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = NULL");
    dadosF->ReopenECF();
    QStringList valores;
    ReciboGerador::Registra([&](const ReciboGerador::TCampos& c) { valores << c.Valor; });
    TcadConsultaReceberF& f = Console();
    QList<double> propostos;
    for (int i = 0; i < 2; ++i) {
        Select({1, 2, 3});
        vcltest::ExpectInput("Data Recibo", "20/03/2024");
        vcltest::ExpectInput("Descrição fixa recibo", "");
        vcltest::ExpectModal<TAlteraQuantidadeF>([&](TAlteraQuantidadeF& d) {
            propostos << d.Atual();
            d.suiNumberEdit2->SetText("100,00");
            d.suiButton1Click(nullptr);
        });
        f.ItensMenu["Imprimir Recibo &Fiscal"]->Click();
        vcltest::Verify();
    }
    EXPECT_EQ(propostos, (QList<double>{0, 100}));
    EXPECT_EQ(valores, (QStringList{"100,00", "100,00"}));
}

// An overdue open instalment on the A4 receipt: its interest only when "Deseja cobrar os juros?"
// is confirmed; without a monthly rate nothing is asked.
TEST_F(ReciboTela, A4InterestOnlyWhenConfirmed)
{
    st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = NULL");
    dadosF->ReopenECF();
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, 3, "
            "'S', 0, 0)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, DT_VENDA, PARCELA, VL_PARCELA, "
            "NF, DESCRICAO) "
            "VALUES (4, 8, 'N', '2024-03-05', '2024-02-01', 4, 300, 77, 'VENDA 77')");
    QStringList valores;
    ReciboGerador::Registra([&](const ReciboGerador::TCampos& c) { valores << c.Valor; });
    TcadConsultaReceberF& f = Console();
    const struct {
        bool perguntado;
        TModalResult resposta;
        const char* valor;
    } cases[] = {{true, mrNo, "300,00"}, {true, mrYes, "303,00"}, {false, mrNone, "300,00"}};
    for (const auto& k : cases) {
        if (!k.perguntado) st.Exec("UPDATE JUROS SET PC_MES = 0");
        Select({4});
        ASSERT_TRUE(f.qryReceber->Locate("REC_CODIGO", 4));
        f.Soma();
        vcltest::ExpectInput("Data Recibo", "20/03/2024");
        vcltest::ExpectInput("Descrição fixa recibo", "");
        if (k.perguntado) vcltest::ExpectDialog("Deseja cobrar os juros?", k.resposta);
        f.ItensMenu["&Imprimir Recibo Normal"]->Click();
        vcltest::Verify();
    }
    EXPECT_EQ(valores, (QStringList{"300,00", "303,00", "300,00"}));
}

} // namespace recibo_tela
