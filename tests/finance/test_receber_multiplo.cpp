// The multiple charge posting on a real database: the customer list and the month's totals, the
// due days, the skips, the batch as one transaction and its undo.

#include "FinanceStation.h"
#include "finance/receivables/ReceberDialogosRules.h"
#include "finance/receivables/ReceberMultiploRules.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadReceberMultiploU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "tests/platform_win/XlsxReader.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace receber_multiplo {

namespace M = ReceberMultiploRules;
// Nine in the morning of 20/03/2024, passed to the rules as the present moment so that results do
// not depend on the day of the run.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 20) + 9.0 / 24;

// The customers differ in one point each: ANA has her own due day, BRUNO pays by automatic debit
// and has none, CARLA has day 31, DIEGO is inactive and EVA is in no group. With the filter on
// group 1 the first three are listed.
class ReceberMultiplo : public ::testing::Test {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        // Codes of posted rows start at 1000, while the seeded rows are 1 and 2. The checks and
        // deletes on REC_CODIGO >= 1000 rely on this gap.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec(
            "INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO, GRUPOCLI_VALOR) VALUES (1, 'SÓCIOS', 150)");
        const char* rows[] = {
            "(1, 'ANA', 'ATIVO', 1, 'BOLETO', 10)",      "(2, 'BRUNO', 'ATIVO', 1, 'DÉB.AUTOMÁTICO', NULL)",
            "(3, 'CARLA', 'ATIVO', 1, 'EM MÃOS', 31)",   "(4, 'DIEGO', 'INATIVO', 1, 'BOLETO', NULL)",
            "(5, 'EVA', 'ATIVO', NULL, 'BOLETO', NULL)",
        };
        for (const char* r : rows)
            st.Exec(QString("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, GRUPOCLI_CODIGO, "
                            "CLI_TIPOCOBRANCA, CLI_DIAVENC) "
                            "VALUES %1")
                        .arg(r));
        // Carla received her March fee; Ana has an April one open.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES "
                "(1, 3, 1, 80, 'S', "
                "'2024-03-05')");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES "
                "(2, 1, 1, 70, 'N', "
                "'2024-04-05')");
    }
    M::TFiltro Filtro(rtl::TDateTime venc = rtl::EncodeDate(2024, 3, 1))
    {
        M::TFiltro f;
        f.Vencimento = venc;
        f.Grupo = 1;
        return f;
    }
    // With somenteSem left true, customers who already have a charge in the month are passed over;
    // with false they are posted too.
    M::TLancamento Lancamento(bool somenteSem = true, rtl::TDateTime venc = rtl::EncodeDate(2024, 3, 15))
    {
        return {rtl::Currency(150), "MENSALIDADE", venc, kAgora, somenteSem, 7, 2, 4};
    }
    // One entry per posted row, ordered by customer: customer, due date, value, REC_DEBAUTO,
    // COD_SETOR, RECEBER_DIASVENC and REC_ADDCREDITO. COALESCE keeps a NULL from removing the
    // whole entry from the list.
    QString Posted()
    {
        return st
            .Value("SELECT LIST(COD_CLIENTE || ':' || CAST(DT_VENCIMENTO AS DATE) || ':' || CAST(VL_PARCELA AS "
                   "NUMERIC(15, 2)) || "
                   "':' || COALESCE(REC_DEBAUTO, '') || ':' || COD_SETOR || ':' || RECEBER_DIASVENC || ':' || "
                   "COALESCE(REC_ADDCREDITO, ''), ',') FROM (SELECT * FROM RECEBER WHERE REC_CODIGO >= 1000 ORDER BY "
                   "COD_CLIENTE)")
            .toString();
    }
};

TEST_F(ReceberMultiplo, TheListAndTheTotals)
{
    auto codes = [](const QList<M::TCliente>& l) {
        QList<int> out;
        for (const M::TCliente& c : l) out << c.Codigo;
        return out;
    };
    const QList<M::TCliente> all = M::Lista(st.Db(), Filtro());
    EXPECT_EQ(codes(all), (QList<int>{1, 2, 3}));
    // Index 2 is CARLA, whose settled charge of 80 falls in March.
    EXPECT_EQ(all[2].Recebido, 1);
    EXPECT_EQ(all[2].Valor, rtl::Currency(80));
    EXPECT_EQ(all[0].Grupo, "SÓCIOS");
    M::TFiltro f = Filtro();
    f.ComRecebido = false;
    EXPECT_EQ(codes(M::Lista(st.Db(), f)), (QList<int>{1, 2}));
    f = Filtro();
    // Leaving out customers without a charge keeps CARLA, the one with a charge in March.
    f.SemCobranca = false;
    EXPECT_EQ(codes(M::Lista(st.Db(), f)), QList<int>{3});
    // In April it is ANA who has an open charge and drops out. CARLA stays because her received
    // charge belongs to March.
    f = Filtro(rtl::EncodeDate(2024, 4, 1));
    f.ComAReceber = false;
    EXPECT_EQ(codes(M::Lista(st.Db(), f)), (QList<int>{2, 3}));
    f = Filtro();
    f.TipoCobranca = "BOLETO";
    EXPECT_EQ(codes(M::Lista(st.Db(), f)), QList<int>{1});
    f.Cliente = 5; // the chosen customer, whatever the group
    EXPECT_EQ(codes(M::Lista(st.Db(), f)), QList<int>{5});
    // The statement carries no value of the filter.
    EXPECT_FALSE(M::ListaSql(f).Sql.contains("BOLETO"));
    EXPECT_FALSE(M::ListaSql(f).Sql.contains("2024"));

    const M::TTotais t = M::Totais(st.Db(), Filtro());
    EXPECT_EQ(t.Recebido, rtl::Currency(80));
    EXPECT_EQ(t.Receber, rtl::Currency());
    // The filter's date stands for its whole month: the 9th still finds ANA's 70 due on 05/04.
    EXPECT_EQ(M::Totais(st.Db(), Filtro(rtl::EncodeDate(2024, 4, 9))).Total(), rtl::Currency(70));
}

// The customer's own day replaces the day of the batch date and is held to the last day of the
// month: 31 becomes 30 in April and 29 in February 2024, a leap year. A day of 0 means the
// customer has none, and the batch date stays.
TEST_F(ReceberMultiplo, DueDays)
{
    EXPECT_EQ(M::Vencimento(rtl::EncodeDate(2024, 3, 15), 10), rtl::EncodeDate(2024, 3, 10));
    EXPECT_EQ(M::Vencimento(rtl::EncodeDate(2024, 4, 15), 31), rtl::EncodeDate(2024, 4, 30));
    EXPECT_EQ(M::Vencimento(rtl::EncodeDate(2024, 2, 15), 31), rtl::EncodeDate(2024, 2, 29));
    EXPECT_EQ(M::Vencimento(rtl::EncodeDate(2024, 4, 15), 0), rtl::EncodeDate(2024, 4, 15));
}

TEST_F(ReceberMultiplo, PostingSkipsAndTheBatch)
{
    int asked = 0;
    // Called when an automatic debit needs a boleto account; returning false means that there is
    // none, and the customer is not posted.
    auto semConta = [&] {
        ++asked;
        return false;
    };
    // The received customer is skipped, the debit one has no boleto account.
    const QList<M::TCliente> lista = M::Lista(st.Db(), Filtro());
    // Of the three listed, CARLA already has a March charge and BRUNO gets no account, which
    // leaves ANA. The single question was for BRUNO.
    EXPECT_EQ(M::Lanca(st.Db(), Lancamento(), lista, semConta), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Posted(), "1:2024-03-10:150.00::-16:5:"); // due 5 days before today
    // An empty list is no error; it posts nothing.
    EXPECT_EQ(M::Lanca(st.Db(), Lancamento(), {}, semConta), 0);

    // Without "Lançar somente sem cobrança" every listed customer is posted; April clamps 31 to 30.
    st.Exec("DELETE FROM RECEBER WHERE REC_CODIGO >= 1000");
    EXPECT_EQ(M::Lanca(st.Db(), Lancamento(false, rtl::EncodeDate(2024, 4, 15)), lista, [] { return true; }), 3);
    // ANA is due on her day 10, BRUNO keeps the batch's 15 and is the one with REC_DEBAUTO set,
    // CARLA's 31 becomes 30. ANA is posted although she has an open April charge.
    EXPECT_EQ(Posted(), "1:2024-04-10:150.00::-16:0:,2:2024-04-15:150.00:1:-16:0:,3:2024-04-30:150.00::-16:0:");
    // The rows of a batch must carry one and the same DT_VENDA, because the undo below finds the
    // batch by that value.
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT DT_VENDA) FROM RECEBER WHERE REC_CODIGO >= 1000").toInt(), 1);

    // The batch undo excludes the batch.
    const QList<ReceberDialogosRules::TLote> lotes = ReceberDialogosRules::ListBatches(st.Db());
    // Fatal, since first() may not be called on an empty list.
    ASSERT_FALSE(lotes.isEmpty());
    EXPECT_EQ(lotes.first().Quantidade, 3);
    EXPECT_EQ(ReceberDialogosRules::UndoBatch(*st.dados, lotes.first().DtVenda, 7, 7, kAgora), 3);
    // The undone rows remain in the table; USUARIO_EXCLUIU is what marks them.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO >= 1000 AND USUARIO_EXCLUIU IS NULL").toInt(), 0);

    // A fault at the second customer posts none.
    st.Exec("DELETE FROM RECEBER WHERE REC_CODIGO >= 1000");
    // The last argument is called with each customer's code during the run. ANA comes before the
    // customer that fails, so a count of 0 shows that her row was rolled back, and the exception
    // still reaches the caller.
    EXPECT_THROW(M::Lanca(
                     st.Db(), Lancamento(false), lista, [] { return true; },
                     [](int cliente) {
                         if (cliente == 2) throw rtl::Exception("falha forçada");
                     }),
                 rtl::Exception);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO >= 1000").toInt(), 0);
}

// The same posting driven through the form, with two active customers of one group: one by boleto,
// one by automatic debit.
class ReceberMultiploTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec(
            "INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO, GRUPOCLI_VALOR) VALUES (1, 'SÓCIOS', 150)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, GRUPOCLI_CODIGO, CLI_TIPOCOBRANCA) VALUES "
                "(1, 'ANA', 'ATIVO', 1, 'BOLETO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, GRUPOCLI_CODIGO, CLI_TIPOCOBRANCA) VALUES "
                "(2, 'BRUNO', 'ATIVO', 1, 'DÉB.AUTOMÁTICO')");
    }
};

TEST_F(ReceberMultiploTela, ListPostAndExport)
{
    TcadReceberMultiploF f(nullptr, &st.Db(), rtl::EncodeDate(2024, 3, 20));
    vcltest::ShowForm(&f);
    // The form fills in the month and year it was opened with and leaves the day at 00, which does
    // not count as a due date until the user types one.
    EXPECT_EQ(f.edtVencimento->Text(), "00/03/2024");
    EXPECT_EQ(f.edtDescricao->Text(), "MENSALIDADE");
    vcltest::ExpectDialog("Favor informar o vencimento!");
    vcltest::Press(f.FlatButton1);
    f.FlatComboBox1->SetItemIndex(1);
    // Called by hand after the index is set. It fills in the value of the chosen group, here 150.
    f.FlatComboBox1Change();
    EXPECT_EQ(f.edtValor->Text(), "150,00");
    f.edtVencimento->SetText("15/03/2024");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(f.lblClientes->Caption(), "Clientes: 2");
    EXPECT_EQ(f.lblTotal->Caption(), "Total: 0,00");
    EXPECT_FALSE(vcltest::SavePng(&f, "lancamento_multiplo").isEmpty());

    // Nothing selected: nothing posted.
    vcltest::ExpectDialog("0 Parcelas geradas!");
    vcltest::Press(f.FlatButton3);
    // Every listed customer; no boleto account for the automatic debit.
    vcltest::ExpectDialog("Favor selecionar uma conta!");
    vcltest::ExpectDialog("1 Parcelas geradas!");
    // This button posts the whole list, the one before it the selected rows. BRUNO needs an
    // account and the database has none, hence the first message; ANA is then posted alone.
    vcltest::Press(f.FlatButton2);
    EXPECT_EQ(st.Value("SELECT LIST(COD_CLIENTE) FROM RECEBER").toString(), "1");
    // The totals are read again after the posting, without another press of the filter button.
    EXPECT_EQ(f.lblReceber->Caption(), "Receber: 150,00");

    QTemporaryDir dir;
    const QString path = dir.filePath("lista.xlsx");
    // Fatal, because the file is opened right below.
    ASSERT_TRUE(f.Exporta(path));
    // The sheet and its texts; the archive itself carries the moment it was saved.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(z, nullptr);
    // A worksheet refers to its texts by their index in the shared strings, so the two parts are
    // compared together.
    const QByteArray parts = XlsxPart(z, "xl/worksheets/sheet1.xml") + XlsxPart(z, "xl/sharedStrings.xml");
    zip_close(z);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/lancamento-multiplo.xml"), parts));
}

// "Cliente:" narrows the list to the chosen customer (not the totals); the rows take the legend's
// colours; with two boleto accounts the automatic debit asks for one, once per batch.
TEST_F(ReceberMultiploTela, CustomerLookupColoursAndAccountChooser)
{
    // CARLA has no charge in March and pays by automatic debit: she is the one who will need an
    // account.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, GRUPOCLI_CODIGO, CLI_TIPOCOBRANCA) VALUES "
            "(3, 'CARLA', 'ATIVO', 1, 'DÉB.AUTOMÁTICO')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES "
            "(1, 1, 1, 70, 'N', '2024-03-05')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES "
            "(2, 2, 1, 80, 'N', '2024-03-06')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) VALUES "
            "(3, 2, 2, 90, 'S', '2024-03-07')");
    for (int cod : {1, 2})
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                "DIGITO2, COD_PAIS, "
                "COD_ESTADO, COD_IBGE, TITULAR, BOLETO_BANCO) VALUES (?, 1, 237, 'CC', '1234', '12345', '6', 1058, "
                "'1', '1', "
                "'PADARIA', 'BANCO BRADESCO')",
                {cod});
    TcadReceberMultiploF f(nullptr, &st.Db(), rtl::EncodeDate(2024, 3, 20));
    vcltest::ShowForm(&f);
    QStringList typed;
    // Stands in for the customer search. "BR" finds BRUNO; the code -1 is a search closed without
    // a choice. The texts are noted so that the number of searches can be checked.
    f.CustomerLookup = [&](const QString& t) {
        typed << t;
        return t == "BR" ? std::pair<int, QString>{2, "BRUNO"} : std::pair<int, QString>{-1, QString()};
    };
    f.FlatComboBox1->SetItemIndex(1);
    f.FlatComboBox1Change();
    f.edtVencimento->SetText("15/03/2024");
    f.edtCliente->SetText("BR");
    EXPECT_EQ(f.edtCliente->Text(), "BRUNO");
    EXPECT_EQ(f.ClienteEscolhido, 2);
    ASSERT_TRUE(f.Filtrar());
    ASSERT_EQ(f.Clientes.size(), 1);
    EXPECT_EQ(f.Clientes[0].Codigo, 2);
    // 70 + 80 + 90 = 240 for the month, though the list is down to one customer.
    EXPECT_EQ(f.lblTotal->Caption(), "Total: 240,00");
    // A lookup closed without a choice, or an emptied box, clears the choice.
    f.edtCliente->SetText("X");
    EXPECT_EQ(f.edtCliente->Text(), "");
    EXPECT_FALSE(f.ClienteEscolhido);
    // Two searches in all: the name the form writes into the box itself, or its clearing, does not
    // start another.
    EXPECT_EQ(typed, (QStringList{"BR", "X"}));
    ASSERT_TRUE(f.Filtrar());
    ASSERT_EQ(f.Clientes.size(), 3);
    const TColor cores[] = {clMoneyGreen, clSkyBlue, clWhite}; // ANA open, BRUNO open and received, CARLA none
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TcadReceberMultiploF::CorLinha(f.Clientes[i]), cores[i]) << i;
    // As painted, away from the selection.
    f.grdClientes->clearSelection();
    // A highlighted or current cell would be painted over the row's colour, so both are removed
    // before the picture is taken.
    f.grdClientes->setCurrentCell(-1, -1);
    const QImage shot = f.grdClientes->viewport()->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        // Customer i is in grid row i + 1, since row 0 holds the headings.
        const QRect cell = f.grdClientes->visualRect(f.grdClientes->model()->index(i + 1, 1));
        // The sample is taken just inside the top right corner, 4 pixels in and 3 down, clear of
        // the cell's edge.
        EXPECT_EQ(shot.pixelColor(cell.topRight() + QPoint(-4, 3)), ColorToQColor(cores[i])) << i;
    }
    EXPECT_FALSE(vcltest::SavePng(&f, "lancamento_multiplo_cores").isEmpty());

    int chooser = 0;
    // The expectation must be in place before the button is pressed, as the chooser is answered
    // from inside that press.
    vcltest::ExpectModal<TcadBancoBoletoF>([&](TcadBancoBoletoF& d) {
        ++chooser;
        EXPECT_EQ(d.lstContas->Items().Count(), 2);
        vcltest::Press(d.btnOK);
    });
    vcltest::ExpectDialog("1 Parcelas geradas!");
    vcltest::Press(f.FlatButton2);
    vcltest::Verify();
    EXPECT_EQ(chooser, 1);
    // ANA and BRUNO already have charges in March and are skipped, so the one row posted is
    // CARLA's.
    EXPECT_EQ(st.Value("SELECT LIST(COD_CLIENTE) FROM RECEBER WHERE REC_CODIGO >= 1000").toString(), "3");
}

} // namespace receber_multiplo
