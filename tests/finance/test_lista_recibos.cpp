// "Lista de Recibos": the bounds, the order, the rows without a sale, the gap scan, the export's
// workbook and the screen; and the settlement's receipt on a station with a receipt printer.

#include "FinanceStation.h"
#include "ReceiptStation.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/principalU.h"
#include "finance/receivables/ListaRecibosRules.h"
#include "finance/receivables/ReciboGerador.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "finance/receivables/cadListaRecibosU.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lista_recibos {

namespace LR = ListaRecibosRules;

// A file that cannot be opened gives an empty array instead of an error, so a missing file shows
// up as a failed comparison in the caller.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ListaRecibos : public vcltest::TScreenTest {
protected:
    // Seeds six receivables whose receipt numbers are out of order and have gaps, on live sales,
    // on an excluded sale or with no sale at all.
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (8, 'MARIA DA SILVA')");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, EXCLUIDO) VALUES (50, 8, 'S')");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (51, 8)");
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, VENDAITEM_OS) VALUES (1, 51, 4321)");
        // Normal numbers 3, 4, 7, 9 (row 5 without a sale, row 6 on a sale line with an order);
        // an excluded sale's row drops out.
        const int rows[][4] = {{1, 9, 0, 0}, {2, 3, 0, 0}, {3, 7, 2, 0}, {4, 4, 1, 0}, {5, 8, 0, 50}, {6, 7, 0, 51}};
        for (const auto& r : rows)
            st.Exec(
                "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, RECIBO, RECIBO_FISCAL, NOTA_FISCAL, COD_VENDAITEM, NF, "
                "DT_VENCIMENTO, VL_PARCELA) VALUES (?, 8, ?, ?, ?, ?, '77', '2024-03-05', 12.5)",
                {r[0], r[1], r[2] ? QVariant(r[2]) : QVariant(), r[3] ? QVariant(r[3]) : QVariant(),
                 r[3] == 51 ? QVariant(1) : QVariant()});
        st.Exec("UPDATE RECEBER SET RECIBO = NULL WHERE REC_CODIGO = 6");
        // Row 6 went in with 7, the same number as row 3. It ends with 10, so 7 appears once and
        // the highest receipt is the one with the order.
        st.Exec("UPDATE RECEBER SET RECIBO = 10 WHERE REC_CODIGO = 6");
    }
    TFinanceStation st;
};

// The numbers stay optional, so a row without a normal receipt would show up in a comparison
// instead of passing for zero.
QList<std::optional<int>> Normais(const QList<LR::TLinha>& l)
{
    QList<std::optional<int>> out;
    for (const LR::TLinha& x : l) out << x.Recibo;
    return out;
}

TEST_F(ListaRecibos, BoundsOrderAndGaps)
{
    // An empty filter sets no bounds. The rows were inserted as 9, 3, 7, 4, so the ascending
    // result comes from the query's own order.
    const QList<LR::TLinha> todas = LR::List(st.Db(), {});
    EXPECT_EQ(Normais(todas), (QList<std::optional<int>>{3, 4, 7, 9, 10}));
    const LR::TLinha& seis = todas.last();
    // The document is the order number found through the sale line, not the NF 77 that the row
    // also has.
    EXPECT_EQ(seis.Doc, "4321");
    EXPECT_EQ(seis.Cliente, "8 - MARIA DA SILVA");
    // The first three cells are skipped. The replacement turns 12.50 into 12,50 and leaves the
    // date alone, because it has slashes.
    EXPECT_EQ(LR::Celulas(todas.first()).mid(3), (QStringList{"77", "05/03/2024", "12.50"}).replaceInStrings(".", ","));

    LR::TFiltro f;
    f.NormalDe = 4;
    // Both bounds are inclusive: 4 and 9 are themselves in the result, while 3 and 10 fall
    // outside.
    f.NormalAte = 9;
    EXPECT_EQ(Normais(LR::List(st.Db(), f)), (QList<std::optional<int>>{4, 7, 9}));
    // The fiscal lower bound orders by the fiscal number.
    LR::TFiltro fiscal;
    // Rows without a fiscal number drop out as soon as a fiscal bound is set. What remains is
    // fiscal 1, which has normal number 4, and fiscal 2, which has 7.
    fiscal.FiscalDe = 1;
    EXPECT_EQ(Normais(LR::List(st.Db(), fiscal)), (QList<std::optional<int>>{4, 7}));

    // Gaps: 3, 4, 7, 9 list 5, 6, 8; a single row lists nothing.
    f = {};
    // The upper bound leaves receipt 10 out, so the scan ends at 9.
    f.NormalAte = 9;
    // The scan lists the numbers between neighbouring rows: nothing between 3 and 4, then 5 and 6
    // before 7, and 8 before 9.
    const win::TWorkbook w = LR::Missing(LR::List(st.Db(), f), false);
    EXPECT_EQ(w.Cell(1, 1), "Recibos Inexistentes");
    // Cells are addressed by row and then column, counted from 1, with the title in the first row.
    // The empty fourth cell shows that the list stops after 8.
    EXPECT_EQ((QStringList{w.Cell(2, 1), w.Cell(3, 1), w.Cell(4, 1), w.Cell(5, 1)}), (QStringList{"5", "6", "8", ""}));
    // With both bounds at 3 a single row is left. It has no neighbour to compare with, so just the
    // title is written.
    f.NormalDe = f.NormalAte = 3;
    EXPECT_EQ(LR::Missing(LR::List(st.Db(), f), false).Cell(2, 1), "");
}

// The export equals the reviewed workbook; the screen lists the rows and is kept as a snapshot.
TEST_F(ListaRecibos, ExportAndScreen)
{
    TcadListaRecibosF form(nullptr, &st.Db());
    vcltest::ShowForm(&form);
    form.edtNormalAte->SetText("9");
    vcltest::Press(form.FlatButton1);
    // The bound of 9 removes receipt 10 and leaves 3, 4, 7 and 9.
    ASSERT_EQ(form.Linhas.size(), 4);
    EXPECT_EQ(form.grdRecibos->Cells(0, 1), "3");
    // The grid is addressed by column and then row, unlike the workbook. Row 3 is receipt 7, whose
    // fiscal number is 2.
    EXPECT_EQ(form.grdRecibos->Cells(1, 3), "2");
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.xlsx");
    // The export takes the rows the screen is showing, so the filter typed above applies to the
    // workbook too.
    win::TWorkbook w = LR::Export(form.Linhas);
    w.Created = 1710500000; // a fixed moment keeps the file comparable
    ASSERT_TRUE(w.SaveToFile(path));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/lista-recibos.xlsx", ReadAll(path)));
    const QString png = vcltest::SavePng(&form, QStringLiteral("lista_recibos"));
    EXPECT_GT(QFileInfo(png).size(), 0) << png.toStdString();
}

// A settlement leaving a remainder on a station with a receipt printer: the question, the
// receipt and the acceptance note (the port file keeps the last job); the settlement stands.
class ReciboBaixaTela : public vcltest::TScreenTest {
protected:
    // The user's rights are written before OpenUsuarios reads the row, and the company's settings
    // before the receipt station is set up.
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.AddUser(5, "ANA", "SEGREDO");
        st.Exec("UPDATE USUARIOS SET EXCLUIR_RECEBER = 'S', MOV_CAIXA = 'S'");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        dadosF->UserLogin = "ANA";
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (1, 'MARIA', 0)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, "
                "DT_VENDA, NF, DESCRICAO) VALUES (1, 1, 1, 95, 95, 'N', '2024-03-15', '2024-03-01', '100', 'AVULSA')");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'LOJA CENTRAL', EMPRESA_RECIBOVENDA = 'S'");
        // Returns the path of the file that takes the place of the printer port, which the first
        // test reads back.
        out = receipt_station::SetUp(st);
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
    }
    // The form is released while the main window still exists. The shared request is then emptied,
    // so the next test does not start from this settlement.
    void TearDown() override
    {
        form.reset();
        BaixaReceberPedido() = {};
        principalF = nullptr;
        window.reset();
        vcltest::TScreenTest::TearDown();
    }
    TFinanceStation st;
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadBaixaReceberF> form;
    QString out;
};

TEST_F(ReciboBaixaTela, RemainderPrintsTheAcceptanceNote)
{
    BaixaReceberPedido() = {};
    BaixaReceberPedido().RecCodigo = 1;
    BaixaReceberPedido().Origin = "RECEBER MANUAL";
    form = std::make_unique<TcadBaixaReceberF>(nullptr, &st.Db());
    // Noon on the due date itself: adding 0.5 to a TDateTime is half a day.
    form->Clock = [] { return rtl::EncodeDate(2024, 3, 15) + 0.5; };
    vcltest::ShowForm(form.get());
    // 50 against an instalment of 95 leaves the 45,00 that the acceptance note must show.
    form->edtDinheiro->SetText("50");
    form->edtDinheiro->OnExit(form->edtDinheiro);
    vcltest::ExpectDialog("Valor recebido é menor", mrYes);
    vcltest::ExpectDialog("Deseja imprimir um recibo agora?", mrYes);
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    // Fails the test if one of the three expected dialogs did not appear.
    vcltest::Verify();
    EXPECT_TRUE(form->Settled);
    // The port file keeps the last job, so what is read here is the acceptance note and not the
    // receipt printed before it.
    const QByteArray printed = ReadAll(out);
    EXPECT_TRUE(printed.contains("RECONHECO E ACEITO O DEBITO RESTANTE")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("VLR. RESTANTE     : R$ 45,00")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("CLIENTE: MARIA"));
    // The instalment is marked as received although 45,00 is still owed.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString(), "S");

    // A receipt that cannot be printed is filed; the settlement stays.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
            "DT_VENCIMENTO, NF) "
            "VALUES (2, 1, 1, 30, 30, 'N', '2024-03-15', '101')");
    // The port now leads into a folder that does not exist, so the print job fails when it tries
    // to write.
    ASSERT_TRUE(receipt_station::MapPort(st, st.home + "/sem-pasta/termica.bin"));
    BaixaReceberPedido() = {};
    BaixaReceberPedido().RecCodigo = 2;
    BaixaReceberPedido().Origin = "RECEBER MANUAL";
    form = std::make_unique<TcadBaixaReceberF>(nullptr, &st.Db());
    vcltest::ShowForm(form.get());
    // No smaller amount was typed this time, so the question about the remainder is not expected.
    // The success message still is, despite the failed print.
    vcltest::ExpectDialog("Deseja imprimir um recibo agora?", mrYes);
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 2").toString(), "S");
    // The failure leaves a file named after the settlement form in the error folder, which is how
    // it can be traced although the user saw no error.
    EXPECT_FALSE(QDir(win::MapPath("c:\\rivurudi\\erros")).entryList({"TcadBaixaReceberF-*"}, QDir::Files).isEmpty());
}

// Without a receipt printer the settlement numbers its rows and fills the receipt generator, in
// the series of the company chosen on a multi-company installation.
TEST_F(ReciboBaixaTela, A4ReceiptFillsTheGenerator)
{
    // Without a printer on the station the settlement takes the A4 path. The ECF row was already
    // loaded, so it is reopened on the next line to drop the old setting.
    st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = NULL");
    dadosF->ReopenECF();
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (2, 'FILIAL LTDA', 'FILIAL')");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    QFile ini(dadosF->WorkingFolder() + "/nfe2.ini");
    // The file is opened and closed at once, because an empty nfe2.ini is enough here. It lies in
    // the working folder and is removed after the settlement.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    QList<ReciboGerador::TCampos> gerados;
    // The generator is replaced by a collector that keeps the fields it receives. It holds a
    // reference to a local list, so it is unregistered below before an ASSERT can leave the test.
    ReciboGerador::Registra([&](const ReciboGerador::TCampos& c) { gerados << c; });
    BaixaReceberPedido() = {};
    BaixaReceberPedido().RecCodigo = 1;
    BaixaReceberPedido().Origin = "RECEBER MANUAL";
    // Gives the "1/3" in the receipt text: instalment 1 of 3.
    BaixaReceberPedido().DocumentInstalments = 3;
    form = std::make_unique<TcadBaixaReceberF>(nullptr, &st.Db());
    form->Clock = [] { return rtl::EncodeDate(2024, 3, 15) + 0.5; };
    vcltest::ShowForm(form.get());
    form->edtDinheiro->SetText("100");
    form->edtDinheiro->OnExit(form->edtDinheiro);
    vcltest::ExpectDialog("Deseja imprimir um recibo agora?", mrYes);
    vcltest::ExpectModal<TcadSelecionaEmpresaF>([](TcadSelecionaEmpresaF& c) {
        // The two boxes run in parallel: the position of code 2 is looked up in suiComboBox1 and
        // selected in suiComboBox8.
        c.suiComboBox8->SetItemIndex(c.suiComboBox1->Items().IndexOf("2"));
        c.suiButton3->Click();
    });
    // The date typed is one day after the form's clock, so the DT_COBRANCA check proves that the
    // answer is stored and not the current date.
    vcltest::ExpectInput("Data Recibo", "16/03/2024");
    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    vcltest::Verify();
    QFile::remove(ini.fileName());
    ReciboGerador::Registra({});
    ASSERT_EQ(gerados.size(), 1);
    const ReciboGerador::TCampos& c = gerados[0];
    // Company 2 has issued no receipt yet, so its series starts at 1. The row then reads 1/2:
    // receipt 1 of company 2.
    EXPECT_EQ(c.NumeroImpresso, 1);
    EXPECT_EQ(c.Cliente, "MARIA");
    EXPECT_EQ(c.Valor, "95,00"); // received less the change
    // The beginning alone is compared, so text may follow. It shows the full 100,00 and the 5,00
    // of change, which together explain the 95,00 in Valor.
    EXPECT_TRUE(c.Referente.startsWith(
        " PAGAMENTO DA PARC.1/3 DO DOC 100.\r\rFORMA DE PAGAMENTO:\rPAGO EM DINHEIRO: 100,00\rTROCO EM "
        "DINHEIRO: 5,00"))
        << c.Referente.toStdString();
    EXPECT_EQ(c.Empresa, "FILIAL LTDA");
    EXPECT_EQ(st.Value("SELECT RECIBO || '/' || EMPRESA_RECIBO FROM RECEBER WHERE REC_CODIGO = 1").toString(), "1/2");
    EXPECT_EQ(
        st.Value("SELECT CAST(CAST(DT_COBRANCA AS DATE) AS VARCHAR(10)) FROM RECEBER WHERE REC_CODIGO = 1").toString(),
        "2024-03-16");
}

// A service order's settlement reads the order and its service lines.
TEST_F(ReciboBaixaTela, TheOrderBlockReadsTheOrder)
{
    st.Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, DT_PRONTO, DEFEITO_INFORMADO, LAUDO_FINAL) VALUES (77, '2024-03-09', "
            "'2024-03-10', "
            "'NAO LIGA', 'TELA TROCADA')");
    st.Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, QUANTIDADE, VL_UNIT, VALOR) VALUES (77, 1, 'TROCA DE "
            "TELA', 2, 90, 180)");
    // Turns the instalment seeded by SetUp into one that belongs to order 77.
    st.Exec("UPDATE RECEBER SET NR_OS = 77 WHERE REC_CODIGO = 1");
    ReciboBaixaRules::TBaixa b;
    b.Origem = "OS";
    // LoadOrigin reads the order because Origem is "OS", and fills the document, customer, texts
    // and service lines of b.
    ReciboBaixaRules::LoadOrigin(st.Db(), 1, 0, b);
    EXPECT_EQ(b.Documento, "77");
    EXPECT_EQ(b.Cliente, "MARIA");
    // The date taken is DT_PRONTO, the 10th, and not the entry date, the 9th.
    EXPECT_EQ(b.Data, rtl::EncodeDate(2024, 3, 10));
    EXPECT_EQ(b.Defeito, "NAO LIGA");
    EXPECT_EQ(b.Laudo, "TELA TROCADA");
    ASSERT_EQ(b.Servicos.size(), 1);
    EXPECT_EQ(b.Servicos[0].Valor, rtl::Currency(180));
    const QString text = ReciboBaixaRules::SettlementReceipt({"LOJA", "", ""}, {0, 0}, b).Text();
    // The service line pads the quantity to three digits and aligns the amounts to the right: 2 at
    // 90,00 gives 180,00.
    EXPECT_TRUE(text.contains(" QTDE:002 VL.UNIT:   90,00 TOTAL:  180,00")) << text.toStdString();
}

} // namespace lista_recibos
