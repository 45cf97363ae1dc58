// The promotions screen on a real database: the list of the three kinds and its filters, adding
// with its checks, the companies of several promotions, changing and removing with the
// replication log, and the scale load with two promotions in force.

#include "catalog/cadDeptoPromocaoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadPromocaoU.h"
#include "catalog/relPromocaoA4U.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesBalanca.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test runs against a fixed day, 17/12/2026: the promotions are entered as day offsets from
// it, and Open hands the same day to the form, so the results do not move with the clock. The
// station st provides the database, which the form and the reading helpers reach through dadosF.
// Listed reads what the screen shows, while Companies and Replicas read the tables behind it, so a
// test can compare both sides of an action.
class PromotionsScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        today = rtl::EncodeDate(2026, 12, 17);
        // The products differ in what the scale filter looks at. QUEIJO has a short code starting
        // with 2, PAO has the unit "BL", and MORTADELA is sold by KG but carries a long 789 code,
        // so the unit KG alone does not make it a scale item. ARROZ has a wholesale quantity,
        // price and box code, which allows a box promotion.
        const char* products[] = {
            "(1, 101, '7891', 'ARROZ', 'UN', 10, 12, 100, '17891', 'ATIVO')",
            "(2, 102, '2000001', 'QUEIJO', 'KG', 30, NULL, NULL, NULL, 'ATIVO')",
            "(3, 103, '123', 'PAO', 'BL', 1, NULL, NULL, NULL, 'ATIVO')",
            "(4, 104, '7890000000001', 'MORTADELA', 'KG', 20, NULL, NULL, NULL, 'ATIVO')",
            "(5, 105, '555', 'CAFE', 'UN', 8, NULL, NULL, NULL, 'INATIVO')",
        };
        for (const char* p : products)
            st.Exec(QStringLiteral(
                        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, UNIDADE, VL_VENDA, "
                        "PROD_QT_ATACADO, PROD_VLVENDA_ATACADO, COD_BARRAS_CAIXA, STATUS) VALUES ") +
                    p);
        st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (5, 2, "
                "'FATIADO', 35)");
        Promotion(10, 1, -10, -1, 8);            // ended yesterday
        Promotion(11, 1, 7, 14, 9);              // starts next week
        Promotion(12, 1, -1, 0, 90, "'S'");      // the box, last day today
        Promotion(13, 2, 0, 3, 33, "NULL", "5"); // the price row
        Promotion(14, 3, 0, 1, 0.9);
        Promotion(15, 4, 0, 1, 18);
        // Keeps generated keys clear of 10 to 15, so tests can expect 100 for the first promotion
        // added and 101 for the second.
        st.Exec("ALTER SEQUENCE GEN_PROMOCAO_ID RESTART WITH 99"); // the next key is 100
        // The names are deliberately out of step with the codes, LOJA A being 2 and LOJA B being
        // 1, so sorting by name can be told from sorting by code.
        for (const char* d : {"(1, 'LOJA B')", "(2, 'LOJA A')", "(3, 'LOJA C')"})
            st.Exec(QStringLiteral("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES ") + d);
    }
    // The parameters box and priceRow are placed in the statement as SQL text, so a string needs
    // its own quotes, as in "'S'", and the default is the word NULL. The other values are bound as
    // parameters. The limit is stored as 0.
    void Promotion(int key, int product, int fromDays, int toDays, double value, const char* box = "NULL",
                   const char* priceRow = "NULL")
    {
        st.Exec(QStringLiteral(
                    "INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PROMOCAO_INICIO, PROMOCAO_FIM, "
                    "PROMOCAO_VALOR, PROMOCAO_CAIXA, PRECO_CODIGO, PROMOCAO_MAXIMO) VALUES (?, ?, ?, ?, ?, %1, %2, 0)")
                    .arg(box, priceRow),
                {key, product, Day(fromDays), Day(toDays), value});
    }
    // Day(-1) is 16/12/2026, Day(0) is today and Day(7) is 24/12/2026.
    QDateTime Day(int offset) const { return rtl::DateTimeToQDateTime(rtl::IncDay(today, offset)); }
    std::unique_ptr<TcadPromocaoF> Open()
    {
        auto f = std::make_unique<TcadPromocaoF>(nullptr, dadosF->Dados);
        // Must come before ShowForm, because the form already uses the day while opening, for its
        // list and for the start date field.
        f->Today = today;
        vcltest::ShowForm(f.get());
        return f;
    }
    // Walks the form's own query, so the result follows the order on screen. It leaves the cursor
    // on the first row; a test that goes on to act on another row has to locate it again.
    static QString Listed(TcadPromocaoF& f)
    {
        QStringList out;
        TQuery* q = f.qryPromocao;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("PROMOCAO_CODIGO")->AsString() + ":" + q->FieldByName("NOME_PRODUTO")->AsString();
        q->First();
        return out.join(" | ");
    }
    // The inner select sorts the rows before list() joins them, which gives texts such as "1,2"
    // that can be compared directly. A promotion without company rows gives an empty text.
    QString Companies(int promotion)
    {
        TQuery q(dadosF->Dados);
        q.SQL.Add(
            "select list(cod_departamento) from (select cod_departamento from cad_deppromocao where promocao_codigo=:p "
            "order by cod_departamento)");
        q.ParamByName("p").SetAsInteger(promotion);
        q.Open();
        return q.Fields(0)->AsString();
    }
    // One entry per log row in the order written: table, type and key, with "+" when the row
    // carries data. An update of promotion 14 reads "CAD_PROMOCAO U14+".
    QString Replicas()
    {
        TQuery q(dadosF->Dados);
        q.SQL.Add(
            "select trim(replica_tabela || ' ' || replica_tipo || replica_id || iif(replica_data is null, '', '+')) "
            "from cad_replica order by replica_codigo");
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString();
        return out.join(", ");
    }
    TStation st;
    rtl::TDateTime today;
};

TEST_F(PromotionsScreen, ListShowsPromotionsEndingTodayOrLaterOfTheThreeKinds)
{
    auto f = Open();
    // Sorted by product name, so 14 comes before 13. Promotion 10 ended yesterday and is missing,
    // 11 is listed ahead of its start, and the "C/12" comes from the wholesale quantity of ARROZ.
    EXPECT_EQ(Listed(*f), "11:ARROZ | 12:ARROZ - CAIXA C/12 | 15:MORTADELA | 14:PAO | 13:QUEIJO - FATIADO");
    EXPECT_EQ(f->edtInicio->Text(), "17/12/2026");
    EXPECT_EQ(f->edtFim->Text(), "");
    EXPECT_TRUE(f->btnImprimirOferta->Enabled());
    // On a box promotion the code and the normal price are those of the box, 17891 and 100, not
    // the 7891 and 10 of the single unit. Moving to the row also fills the field for changing the
    // price.
    f->qryPromocao->Locate("PROMOCAO_CODIGO", 12, {});
    EXPECT_EQ(f->qryPromocao->FieldByName("COD_BARRAS")->AsString(), "17891");
    EXPECT_EQ(f->qryPromocao->FieldByName("VALOR_NORMAL")->AsFloat(), 100);
    EXPECT_EQ(f->edtVlPromAlterar->Text(), "90,00");

    f->rgFiltro->SetItemIndex(1); // "Somente Balança": weighed codes and "BL"
    EXPECT_EQ(Listed(*f), "14:PAO | 13:QUEIJO - FATIADO");
    f->rgFiltro->SetItemIndex(2);
    // MORTADELA lands here because of its long code, although its unit is KG.
    EXPECT_EQ(Listed(*f), "11:ARROZ | 12:ARROZ - CAIXA C/12 | 15:MORTADELA");
    // Without going back to the full list, the check for QUEIJO below would pass for the wrong
    // reason, since the list of index 2 never held it.
    f->rgFiltro->SetItemIndex(0);

    // A price-row promotion goes with its price row.
    st.Exec("DELETE FROM CAD_PRECO WHERE PRECO_CODIGO=5");
    // The price row was deleted behind the form's back, so the list has to be read again to
    // notice.
    f->ReadList();
    EXPECT_FALSE(Listed(*f).contains("QUEIJO"));
    // F7: the full list in the preview, the whole page shown.
    vcltest::ExpectModal(
        "TQRStandardPreview", [](TForm&) {}, mrCancel);
    vcltest::PressKey(nullptr, VK_F7);
    // The flag lives in dadosF and is shared by the previews, so it must be down again after each
    // one or it would affect the next.
    EXPECT_FALSE(dadosF->PreviewWholePage);
    // F6: the posters of the selected promotions, after their message.
    catalog::RegisterPosterLayouts();
    vcltest::ExpectInput("Mensagem", "oferta");
    vcltest::ExpectModal(
        "TQRStandardPreview", [](TForm&) { EXPECT_TRUE(dadosF->PreviewWholePage); }, mrCancel);
    vcltest::Press(f->btnImprimirOferta);
    EXPECT_FALSE(dadosF->PreviewWholePage);
    // Cancelling the message ends the action: no preview is registered here, because none may
    // open.
    vcltest::ExpectInput("Mensagem", "oferta", mrCancel);
    vcltest::Press(f->btnImprimirOferta);
    // The registration is global to the program, so it is cleared to keep it from lasting into
    // later tests.
    FuncoesU::PromotionPosterLayouts() = nullptr;
    f->SetWindowState(wsNormal);
    // A fixed size keeps the saved picture the same from run to run.
    f->SetClientSize(1280, 740);
    vcltest::SavePng(f.get(), "promocoes");
}

TEST_F(PromotionsScreen, SearchAndAddWithDateChecksAndDuplicateQuestion)
{
    auto f = Open();
    // Typing only starts the timer; the search itself runs when the timer fires, which the test
    // triggers by hand instead of waiting.
    vcltest::Type(f->edtBusca, "arroz");
    EXPECT_TRUE(f->tmBusca->Enabled());
    vcltest::FireTimer(f->tmBusca);
    // ARROZ is found twice, by the unit at 10,00 and by the box at 100,00.
    ASSERT_EQ(f->qryBusca->RecordCount(), 2);
    EXPECT_EQ(f->edtVlNormal->Text(), "10,00");
    // "Manter Últ.Preço" keeps the price and the limit while moving.
    f->edtVlPromocao->SetText("7,50");
    f->edtMaximo->SetText("3,00");
    f->chkManterPreco->SetChecked(true);
    f->qryBusca->Next();
    EXPECT_EQ(f->edtVlNormal->Text(), "100,00");
    EXPECT_EQ(f->edtVlPromocao->Text(), "7,50");
    EXPECT_EQ(f->edtMaximo->Text(), "3,00");
    f->chkManterPreco->SetChecked(false);
    f->qryBusca->First();
    // With the box unchecked, moving to another row resets price and limit to zero, so a value
    // typed for one product is not applied to the next.
    EXPECT_EQ(f->edtVlPromocao->Text(), "0,00");
    EXPECT_EQ(f->edtMaximo->Text(), "0,00");

    const int before = st.Value("select count(*) from cad_promocao").toInt();
    // The end date is still empty from opening the form, which counts as an invalid date and puts
    // the focus on that field.
    vcltest::ExpectDialog("Data inválida!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_TRUE(f->edtFim->Focused());
    f->edtFim->SetText("20/12/2026");
    // The end date is valid now, so the message can only come from day 32 in the start date.
    f->edtInicio->SetText("32/12/2026");
    vcltest::ExpectDialog("Data inválida!");
    f->btnAdicionar->Click();
    // Both dates are valid, but the start on the 21st is after the end on the 20th.
    f->edtInicio->SetText("21/12/2026");
    vcltest::ExpectDialog("Data final não pode ser menor que a data inicial!");
    f->btnAdicionar->Click();
    EXPECT_TRUE(f->edtFim->Focused());
    EXPECT_EQ(st.Value("select count(*) from cad_promocao").toInt(), before);

    f->edtInicio->SetText("18/12/2026");
    f->edtVlPromocao->SetText("8,25");
    f->edtMaximo->SetText("4");
    // ARROZ already has a promotion in the fixture, so adding asks first; "no" leaves the table as
    // it was.
    vcltest::ExpectDialog("Produto já lançado continuar mesmo assim?", mrNo);
    f->btnAdicionar->Click();
    EXPECT_EQ(st.Value("select count(*) from cad_promocao").toInt(), before);
    vcltest::ExpectDialog("Produto já lançado continuar mesmo assim?", mrYes);
    f->btnAdicionar->Click();
    // The current search row is the single unit, so neither the box mark nor a price row is
    // stored. The coalesce calls are needed because joining a NULL would make the whole text NULL.
    EXPECT_EQ(
        st.Value("select promocao_valor || '/' || promocao_maximo || '/' || coalesce(promocao_caixa, 'null') || '/' || "
                 "coalesce(preco_codigo, 0) || '/' || extract(day from promocao_inicio) || '-' || extract(day from "
                 "promocao_fim) "
                 "from cad_promocao where promocao_codigo=100")
            .toString(),
        "8.250000000000000/4.000000000000000/null/0/18-20");
    EXPECT_TRUE(Listed(*f).startsWith("100:ARROZ | 11:ARROZ")); // newest first among equal names
    EXPECT_EQ(f->edtVlPromocao->Text(), "0,00");

    // The price row of a product gets its key; a refused insert says so.
    f->edtBusca->SetText("queijo");
    vcltest::FireTimer(f->tmBusca);
    // The search gives the product and its price rows as separate lines; TIPO tells them apart,
    // and the normal price becomes the 35,00 of the price row.
    ASSERT_TRUE(f->qryBusca->Locate("TIPO", "SUBPRECO", {}));
    EXPECT_EQ(f->edtVlNormal->Text(), "35,00");
    vcltest::ExpectDialog("Produto já lançado continuar mesmo assim?", mrYes);
    f->btnAdicionar->Click();
    EXPECT_EQ(st.Value("select preco_codigo from cad_promocao where promocao_codigo=101").toInt(), 5);
    st.Exec("ALTER SEQUENCE GEN_PROMOCAO_ID RESTART WITH 10"); // the next key, 11, is taken
    vcltest::ExpectDialog("Produto já lançado continuar mesmo assim?", mrYes);
    // Two dialogs in a row: the question is asked before the insert, and the refusal comes from
    // the insert itself because key 11 exists.
    vcltest::ExpectDialog("Produto já adicionado!");
    f->btnAdicionar->Click();

    // A double-click opens the product in the registration screen.
    vcltest::ExpectModal<TCadProdutosBasicoF>(
        [](TCadProdutosBasicoF& p) {
            EXPECT_TRUE(p.OpenProductMode);
            EXPECT_EQ(p.OpenProductCode, 2);
        },
        mrCancel);
    f->grdBusca->OnDblClick(f->grdBusca);

    // Typed signs are data: "%" matches no product name.
    f->edtBusca->SetText("%");
    vcltest::FireTimer(f->tmBusca);
    // Taken as a wildcard, the sign would match every product name instead of none.
    EXPECT_EQ(f->qryBusca->RecordCount(), 0);
}

TEST_F(PromotionsScreen, CompaniesAppliedToEverySelectedPromotion)
{
    // Set before the form opens, so that the changes below leave rows in the replication log that
    // Replicas and the counts rely on.
    dadosF->ReplicationOn = true;
    auto f = Open();
    // Clears the whole selection before marking the given keys. RecNo counts from 1 and the grid
    // rows from 0, hence the subtraction. The cursor ends on the last key given, and that row is
    // the one whose companies the dialog shows.
    auto select = [&](std::initializer_list<int> keys) {
        for (int i = 0; i < f->qryPromocao->RecordCount(); ++i) f->grdPromocao->SelectRow(i, false);
        for (int key : keys) {
            f->qryPromocao->Locate("PROMOCAO_CODIGO", key, {});
            f->grdPromocao->SelectRow(f->qryPromocao->RecNo() - 1, true);
        }
    };
    select({11, 14, 15});
    // The keys come back in list order, MORTADELA before PAO, not in the order they were selected.
    EXPECT_EQ(f->SelectedKeys(), (std::vector<int>{11, 15, 14}));
    vcltest::ExpectModal<TcadDeptoPromocaoF>([](TcadDeptoPromocaoF& d) {
        ASSERT_EQ(d.Boxes.size(), 3u);
        EXPECT_EQ(d.Boxes[0]->Caption(), "LOJA A");
        for (TCheckBox* b : d.Boxes) EXPECT_TRUE(b->Checked()); // no rows: every company
        // The boxes are sorted by name, so the third is LOJA C; the checked ones left are LOJA A
        // with code 2 and LOJA B with code 1.
        d.Boxes[2]->SetChecked(false);
        d.btnOKClick(nullptr);
    });
    f->miEmpresasClick(nullptr);
    for (int key : {11, 14, 15}) EXPECT_EQ(Companies(key), "1,2") << key;
    // Promotion 12 was not selected and stays without company rows.
    EXPECT_EQ(Companies(12), "");
    f->qryPromocao->Locate("PROMOCAO_CODIGO", 14, {});
    EXPECT_EQ(f->qryPromocao->FieldByName("EMPRESAS")->AsString(), "LOJA A, LOJA B");
    // Three promotions times two companies.
    EXPECT_EQ(Replicas().count("CAD_DEPPROMOCAO I"), 6);

    // The boxes show the rows; all checked or none checked leaves no row.
    for (const bool check : {true, false}) {
        select({11, 14});
        vcltest::ExpectModal<TcadDeptoPromocaoF>([check](TcadDeptoPromocaoF& d) {
            EXPECT_FALSE(d.Boxes[2]->Checked()); // the shown promotion is limited to LOJA A and B
            for (TCheckBox* b : d.Boxes) b->SetChecked(check);
            d.btnOKClick(nullptr);
        });
        // After the first round 11 and 14 have no rows left, so their boxes would all show
        // checked. The second round therefore stands on 15, which is still limited to LOJA A and
        // B.
        f->qryPromocao->Locate("PROMOCAO_CODIGO", check ? 11 : 15, {});
        f->miEmpresasClick(nullptr);
        EXPECT_EQ(Companies(11), "");
        EXPECT_EQ(Companies(14), "");
    }
    // 15 was only the shown promotion, not a selected one, so its companies stay.
    EXPECT_EQ(Companies(15), "1,2");
    // The first round deletes two rows each from 11 and 14; the second finds nothing to delete and
    // logs nothing.
    EXPECT_EQ(Replicas().count("CAD_DEPPROMOCAO D"), 4);
}

TEST_F(PromotionsScreen, ChangeAndRemoveWithReplicationRows)
{
    dadosF->ReplicationOn = true;
    st.Exec("INSERT INTO CAD_DEPPROMOCAO (DEPPROMOCAO_CODIGO, PROMOCAO_CODIGO, COD_DEPARTAMENTO) VALUES (50, 14, 1)");
    st.Exec("INSERT INTO CAD_DEPPROMOCAO (DEPPROMOCAO_CODIGO, PROMOCAO_CODIGO, COD_DEPARTAMENTO) VALUES (51, 14, 2)");
    auto f = Open();
    // Locating the row fills the change fields, so the new values have to be typed after it. F5
    // then writes them to the current promotion.
    ASSERT_TRUE(f->qryPromocao->Locate("PROMOCAO_CODIGO", 14, {}));
    f->edtVlPromAlterar->SetText("0,75");
    f->edtMaxAlterar->SetText("6,00");
    vcltest::PressKey(nullptr, VK_F5);
    EXPECT_EQ(st.Value("select promocao_valor || '/' || promocao_maximo from cad_promocao where promocao_codigo=14")
                  .toString(),
              "0.7500000000000000/6.000000000000000");
    EXPECT_EQ(f->qryPromocao->FieldByName("PROMOCAO_CODIGO")->AsInteger(), 14); // positioned on it again

    vcltest::ExpectDialog("Tem certeza que deseja tirar da promoção?", mrNo);
    f->miRemoverClick(nullptr);
    EXPECT_EQ(st.Value("select count(*) from cad_promocao where promocao_codigo=14").toInt(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja tirar da promoção?", mrYes);
    f->miRemoverClick(nullptr); // nothing selected: the current one
    EXPECT_EQ(st.Value("select count(*) from cad_promocao where promocao_codigo=14").toInt(), 0);
    EXPECT_EQ(st.Value("select count(*) from cad_deppromocao").toInt(), 0);
    // The company rows are removed and logged before the promotion they belong to. Only the update
    // carries data; a delete needs no more than its key.
    EXPECT_EQ(Replicas().toStdString(),
              "CAD_PROMOCAO U14+, CAD_DEPPROMOCAO D50, CAD_DEPPROMOCAO D51, CAD_PROMOCAO D14");
    EXPECT_FALSE(Listed(*f).contains("PAO"));
}

TEST_F(PromotionsScreen, RightsDisableChanges)
{
    st.AddUser(7, "CAIXA", "x");
    st.Exec("UPDATE USUARIOS SET PRODUTOS='N' WHERE CODIGO=7");
    // The user is loaded before the form opens, so the buttons already follow the rights when the
    // form is shown.
    dadosF->OpenUsuarios("CAIXA");
    auto f = Open();
    EXPECT_FALSE(f->btnAdicionar->Enabled());
    EXPECT_FALSE(f->btnAlterar->Enabled());
    // The menu items get their state when the menu pops up, so the test calls that handler
    // directly without opening the menu.
    f->pmPromocaoPopup(nullptr);
    EXPECT_FALSE(f->miEmpresas->Enabled());
    EXPECT_FALSE(f->miRemover->Enabled());
}

TEST_F(PromotionsScreen, ScaleLoadTakesTheNewerOfTwoPromotionsInForce)
{
    QTemporaryDir folder;
    // Works whether or not company 1 already exists. The temporary folder becomes the place where
    // the scale files are written.
    st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, CAMINHOTOLEDO, BALANCA_SETOR) VALUES (1, ?, 1) MATCHING "
            "(COD_EMPRESA)",
            {folder.path()});
    st.Exec("UPDATE PRODUTOS SET COD_BARRAS='2000009' WHERE COD_PRODUTO=4"); // weighed
    // Together with 15 from the fixture, three promotions of MORTADELA cover today. The highest
    // key decides: 21 gives the price although 15 starts later.
    Promotion(20, 4, -3, 5, 6.66);
    Promotion(21, 4, -1, 5, 7.77); // registered last
    auto f = Open();
    EXPECT_EQ(Listed(*f).count("MORTADELA"), 3); // the list shows both (and the older one of before)
    vcltest::PressKey(nullptr, VK_F3);
    QFile items(folder.path() + "/ITENSMGV.txt");
    ASSERT_TRUE(items.open(QIODevice::ReadOnly));
    const QByteArray mgv = items.readAll();
    // The price is searched for in the digits the scale file uses, built by the program's own
    // function, so the test does not repeat that format.
    EXPECT_TRUE(mgv.contains(FuncoesU::ScalePriceDigits(7.77).toLatin1()));
    EXPECT_FALSE(mgv.contains(FuncoesU::ScalePriceDigits(6.66).toLatin1()));
    EXPECT_TRUE(QFile::exists(folder.path() + "/ITENSFILIZOLA.txt"));
}

} // namespace
