// "Tributação" offscreen: the three counters and the legend per company and product group, the
// NCM and product lists, the CST editors, "Salvar" over several rows (a row the spreadsheet wrote
// keeps its ICMS columns, an empty CST stores NULL, all or nothing) and "Remover", the headings
// memo, the key jump and the product list sorted by a title.

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadTabelaImpostosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "fiscal/books/tax/TaxScreens.h"
#include "fiscal/books/tax/cadTributacaoRules.h"
#include "fiscal/books/tax/cadTributacaoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/win/Paths.h"
#include "tests/fiscal_books/TaxFixture.h"

#include <QFile>

#include <memory>

using namespace taxtest;
namespace TR = cadTributacaoRules;

namespace {

class TaxClassification : public TaxTest {
protected:
    TcadTributacaoF& Screen()
    {
        form = std::make_unique<TcadTributacaoF>(nullptr, &Db());
        vcltest::ShowForm(form.get());
        return *form;
    }
    // The NCM list as "ncm/subst/description" lines (the description cut to 12 characters).
    static QString NcmList(TcadTributacaoF& f)
    {
        QStringList out;
        TQuery* q = f.qryNCM;
        const int at = q->RecNo();
        q->DisableControls();
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("NCM")->AsString() + "/" + q->FieldByName("NCM_SBST")->AsString() + "/" +
                       q->FieldByName("NCM_DESCRICAO")->AsString().left(12);
        q->SetRecNo(at);
        q->EnableControls();
        return out.join(' ');
    }
    std::unique_ptr<TcadTributacaoF> form;
};

TEST_F(TaxClassification, CountersLegendAndListsFollowTheCompanyAndTheGroup)
{
    Shop();
    TcadTributacaoF& f = Screen();
    struct Case {
        int company;
        int group;
        const char *invalid, *zeros, *notConfigured, *no, *yes;
        const char* list;
    } cases[] = {
        // Two products of one unknown NCM count 2; the inactive one and the own-use 00000000 do not;
        // water has settings of the other company only, so it is not configured here.
        {1, 0, "0002", "0001", "0003", "Não (000003)", "Sim (000001)",
         "00000000/NÃO/INVÁLIDO 22021000/SIM/- Águas, inc 99999999/NÃO/INVÁLIDO 04011010/NÃO/Leite UHT (U"},
        {2, 0, "0002", "0001", "0002", "Não (000002)", "Sim (000002)",
         "00000000/NÃO/INVÁLIDO 04011010/NÃO/Leite UHT (U 22021000/SIM/- Águas, inc 99999999/NÃO/INVÁLIDO"},
        // The other kinds: the own-use bag; the kit is left out of the list and of its count.
        {1, 1, "0002", "0001", "0001", "Não (000001)", "Sim (000000)", "00000000/NÃO/INVÁLIDO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.company << "/" << c.group);
        f.suiRadioGroup1->SetItemIndex(c.group);
        ASSERT_TRUE(f.qryEmpresa->Locate("COD_EMPRESA", c.company));
        f.VerificaNCM();
        EXPECT_EQ(Str(f.Label16->Caption()), c.invalid);
        EXPECT_EQ(Str(f.Label19->Caption()), c.zeros);
        EXPECT_EQ(Str(f.Label3->Caption()), c.notConfigured);
        EXPECT_EQ(Str(f.Label11->Caption()), c.no);
        EXPECT_EQ(Str(f.Label13->Caption()), c.yes);
        EXPECT_EQ(Str(NcmList(f)), c.list);
        for (auto [circle, button] : {std::pair{f.Shape4, f.FlatButton3}, std::pair{f.Shape6, f.FlatButton4},
                                      std::pair{f.Shape1, f.suiButton3}}) {
            EXPECT_TRUE(circle->isVisibleTo(&f));
            EXPECT_TRUE(button->Enabled());
        }
    }
    // The statement written for support holds no value.
    QFile busca(win::MapPath("c:\\rivurudi\\busca.txt"));
    ASSERT_TRUE(busca.open(QIODevice::ReadOnly));
    EXPECT_TRUE(busca.readAll().contains(":pEmpresa"));

    // Every counter at zero hides its circle and disables its button.
    st.Exec("UPDATE PRODUTOS SET NCM = '04011010'");
    f.suiRadioGroup1->SetItemIndex(0);
    ASSERT_TRUE(f.qryEmpresa->Locate("COD_EMPRESA", 1));
    f.VerificaNCM();
    EXPECT_EQ(Str(f.Label16->Caption() + f.Label19->Caption() + f.Label3->Caption()), "000000000000");
    for (auto [circle, button] :
         {std::pair{f.Shape4, f.FlatButton3}, std::pair{f.Shape6, f.FlatButton4}, std::pair{f.Shape1, f.suiButton3}}) {
        EXPECT_FALSE(circle->isVisibleTo(&f));
        EXPECT_FALSE(button->Enabled());
    }
}

TEST_F(TaxClassification, CurrentNcmFillsTheEditorsProductsAndHeadings)
{
    Shop();
    Product(10, "NOVILHO REPRODUTOR", "01022110", kResale, 1000, 1500);
    TcadTributacaoF& f = Screen();
    ASSERT_TRUE(f.qryNCM->Locate("NCM", "04011010"));
    EXPECT_EQ(f.comboCSTPIS->ItemIndex(), 1);
    EXPECT_EQ(f.comboCSTCOFINS->ItemIndex(), 1);
    EXPECT_EQ(Str(f.FlatEdit47->Text()), "0,65");
    EXPECT_EQ(Str(f.FlatEdit1->Text()), "3,00");
    EXPECT_TRUE(f.FlatButton2->Enabled());
    EXPECT_FALSE(f.FlatButton1->Enabled());
    EXPECT_EQ(Str(f.Label4->Caption()), "Leite UHT (Ultra High Temperature)");

    // Products by name, with the kind captions and the profit: 100 for a cost of 0.
    QStringList products;
    for (f.qryProdutos->First(); !f.qryProdutos->Eof(); f.qryProdutos->Next())
        products << f.qryProdutos->FieldByName("NOME_PRODUTO")->AsString() + "/" +
                        f.qryProdutos->FieldByName("PROD_TIPOITEM")->AsString() + "/" +
                        f.qryProdutos->FieldByName("LUCRO")->DisplayText();
    EXPECT_EQ(Str(products.join(' ')),
              "LEITE UHT DESNATADO/PARA REVENDA/50,00 LEITE UHT INTEGRAL/PRODUTO ACABADO/100,00");
    // A title click sorts by its column.
    f.suiDBGrid2TitleClick("LUCRO");
    f.qryProdutos->First();
    EXPECT_EQ(Str(f.qryProdutos->FieldByName("NOME_PRODUTO")->AsString()), "LEITE UHT DESNATADO");
    f.suiDBGrid2TitleClick("CUSTO");
    EXPECT_EQ(Str(f.qryProdutos->FieldByName("NOME_PRODUTO")->AsString()), "LEITE UHT INTEGRAL");
    EXPECT_EQ(f.suiDBGrid2->ColumnByField("CUSTO")->TitleColor(), TColor(8868643));
    EXPECT_EQ(f.suiDBGrid2->ColumnByField("NOME_PRODUTO")->TitleColor(), TColor(13798993));

    // The CST combos: their items, and the description of the chosen one.
    EXPECT_EQ(Str(f.comboCSTPIS->Items().ToStringList().join(',')), ",01,02,03,04,05,06,07,08,09,49,99");
    for (auto [index, text] :
         {std::pair{10, "Outras Operações de Saída"}, std::pair{11, "Outras Operações"}, std::pair{0, ""}}) {
        f.comboCSTPIS->SetItemIndex(index);
        f.comboCSTPISChange(f.comboCSTPIS);
        EXPECT_EQ(Str(f.Label4->Caption()), text);
    }
    // Back to the stored values of a configured NCM both buttons stay on.
    f.comboCSTPIS->SetItemIndex(1);
    f.comboCSTPISChange(f.comboCSTPIS);
    EXPECT_TRUE(f.FlatButton1->Enabled());
    EXPECT_TRUE(f.FlatButton2->Enabled());

    // An NCM without settings: blank editors, both buttons off; the three heading levels.
    ASSERT_TRUE(f.qryNCM->Locate("NCM", "01022110"));
    EXPECT_EQ(f.comboCSTPIS->ItemIndex(), 0);
    EXPECT_EQ(Str(f.FlatEdit47->Text()), "0,00");
    EXPECT_FALSE(f.FlatButton1->Enabled());
    EXPECT_FALSE(f.FlatButton2->Enabled());
    // A typed rate differs from none stored: both on; back to 0: both off again.
    f.FlatEdit47->SetText("0,66");
    EXPECT_TRUE(f.FlatButton1->Enabled());
    EXPECT_TRUE(f.FlatButton2->Enabled());
    f.FlatEdit47->SetText("");
    EXPECT_FALSE(f.FlatButton1->Enabled());
    EXPECT_FALSE(f.FlatButton2->Enabled());
    QStringList headings;
    for (const char* code : {"0102", "01022", "010221"})
        headings << Value("SELECT DESCRICAO FROM GRUPONCM WHERE COD_GRUPO = ?", {code}).toString();
    EXPECT_EQ(f.FlatMemo1->Text(), "-" + headings[0] + "\n  -" + headings[1] + "\n    -" + headings[2]);
    // An unknown NCM has no headings.
    ASSERT_TRUE(f.qryNCM->Locate("NCM", "99999999"));
    EXPECT_EQ(Str(f.FlatMemo1->Text()), "");
    EXPECT_EQ(Str(f.Label4->Caption()), "INVÁLIDO");

    // A typed character jumps to the first NCM that begins with it.
    for (auto [typed, ncm] : {std::pair{'9', "99999999"}, std::pair{'2', "22021000"}, std::pair{'0', "00000000"}}) {
        QChar key = QLatin1Char(typed);
        f.suiDBGrid1KeyPress(key);
        EXPECT_EQ(Str(f.qryNCM->FieldByName("NCM")->AsString()), ncm);
    }
    ASSERT_TRUE(f.qryNCM->Locate("NCM", "04011010"));
    vcltest::SavePng(&f, QStringLiteral("tax-classification"));
}

TEST_F(TaxClassification, SaveWritesTheSelectedRowsKeepingWhatTheSheetWroteAndRemoveTurnsThemRed)
{
    Shop();
    // A row the spreadsheet update wrote, with its incoming and ICMS columns.
    st.Exec("UPDATE CAD_PISCOFINS SET PISCOFINS_CSTICMS_ENTRADA = '060', PISCOFINS_CSTICMS_SAIDA = '060', "
            "PISCOFINS_BCICMS_DENTRO = 100, PISCOFINS_ALIQUFDENTRO = 17 WHERE NCM_CODIGO = '04011010'");
    TcadTributacaoF& f = Screen();
    // Three rows chosen: 00000000, 22021000 and the configured 04011010; the editors go blank.
    for (const char* ncm : {"00000000", "22021000", "04011010"}) {
        ASSERT_TRUE(f.qryNCM->Locate("NCM", ncm));
        f.suiDBGrid1->SelectRow(f.qryNCM->RecNo() - 1, true);
    }
    f.qryNCM->First();
    EXPECT_EQ(f.comboCSTPIS->ItemIndex(), 0);
    EXPECT_EQ(Str(f.FlatEdit47->Text()), "0,00");
    f.comboCSTPIS->SetItemIndex(6);
    f.comboCSTPISChange(f.comboCSTPIS);
    f.comboCSTCOFINS->SetItemIndex(0); // the empty CST stores NULL
    f.FlatEdit47->SetText("1,65");
    f.FlatEdit1->SetText("7,60");
    ASSERT_TRUE(f.FlatButton1->Enabled());
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::Press(f.FlatButton1);
    EXPECT_EQ(Str(Rows()), "1/00000000/6/-/1,65/7,6/-/-/-/-\n"
                           "1/04011010/6/-/1,65/7,6/060/060/100/17\n"
                           "1/22021000/6/-/1,65/7,6/-/-/-/-\n"
                           "2/22021000/1/1/0,65/3/-/-/-/-\n"
                           "2/99999999/1/1/0,65/3/-/-/-/-");
    EXPECT_EQ(Str(f.Label11->Caption() + " " + f.Label13->Caption()), "Não (000001) Sim (000003)");

    // A failure on one of the rows writes none of them.
    st.Exec("ALTER TABLE CAD_PISCOFINS ADD CONSTRAINT CK_TESTE_NCM CHECK (NCM_CODIGO <> '99999999')");
    const QString before = Rows();
    TR::TSettings s;
    s.CstPis = 49;
    s.CstCofins = 49;
    EXPECT_ANY_THROW(TR::SaveSettings(Db(), 1, {"00000000", "99999999"}, s));
    EXPECT_EQ(Rows(), before);

    // The list read again chooses nothing of what was chosen before; "Remover" on one row: it joins
    // the red group, ahead of the configured ones.
    EXPECT_LE(f.suiDBGrid1->SelectedRows().size(), 1u);
    ASSERT_TRUE(f.qryNCM->Locate("NCM", "22021000"));
    ASSERT_TRUE(f.FlatButton2->Enabled());
    vcltest::ExpectDialog("Removido com sucesso!");
    vcltest::Press(f.FlatButton2);
    EXPECT_FALSE(Value("SELECT 1 FROM CAD_PISCOFINS WHERE COD_EMPRESA = 1 AND NCM_CODIGO = '22021000'").isValid());
    EXPECT_EQ(Str(f.Label11->Caption() + " " + f.Label13->Caption()), "Não (000002) Sim (000002)");
    ASSERT_TRUE(f.qryNCM->Locate("NCM", "22021000"));
    EXPECT_TRUE(f.qryNCM->FieldByName("PISCOFINS_ID")->IsNull());
    EXPECT_EQ(Str(NcmList(f)), "22021000/SIM/- Águas, inc 99999999/NÃO/INVÁLIDO 00000000/NÃO/INVÁLIDO "
                               "04011010/NÃO/Leite UHT (U");
}

// "Corrigir", "Outras Configurações" and a double click on a product open their screens; the
// product form only for a user with the products right.
TEST_F(TaxClassification, TheScreensItOpens)
{
    Shop();
    TcadTributacaoF& f = Screen();
    vcltest::ExpectModal<TConsultaPrecoF>([](TConsultaPrecoF& s) {
        EXPECT_TRUE(s.TaxFixMode);
        EXPECT_TRUE(s.BrowseMode);
        s.Close();
    });
    vcltest::Press(f.FlatButton3);
    vcltest::ExpectModal<TcadTabelaImpostosF>([](TcadTabelaImpostosF& s) { s.Close(); });
    vcltest::Press(f.FlatButton5);

    ASSERT_TRUE(f.qryNCM->Locate("NCM", "04011010"));
    ASSERT_TRUE(f.qryProdutos->Locate("COD_PRODUTO", 6));
    struct User {
        int code;
        const char* login;
        const char* right;
    } users[] = {{7, "CAIXA", "N"}, {8, "GERENTE", "S"}};
    for (const User& u : users) {
        st.AddUser(u.code, u.login, "1234");
        st.Exec("UPDATE USUARIOS SET PRODUTOS = ? WHERE CODIGO = ?", {u.right, u.code});
        dadosF->OpenUsuarios(u.login);
        if (QLatin1String(u.right) == QLatin1String("S"))
            vcltest::ExpectModal<TCadProdutosBasicoF>([](TCadProdutosBasicoF& p) {
                EXPECT_EQ(p.OpenProductCode, 6);
                EXPECT_TRUE(p.OpenProductMode);
                p.Close();
            });
        f.suiDBGrid2DblClick();
    }
    EXPECT_EQ(Str(f.qryNCM->FieldByName("NCM")->AsString()), "04011010");
    EXPECT_EQ(f.qryProdutos->FieldByName("COD_PRODUTO")->AsInteger(), 6);
    EXPECT_EQ(vcltest::ShownModalForms().count("TCadProdutosBasicoF"), 1);
}

// The main window's "Impostos" opens the screen once the tax classification registers it.
TEST(TaxRegistration, MainWindowOpensTheClassification)
{
    TaxScreens::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TcadTributacaoF"));
    PrincipalScreens::Unregister("TcadTributacaoF");
}

} // namespace
