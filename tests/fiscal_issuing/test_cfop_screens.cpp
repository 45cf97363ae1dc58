// The CFOP register and search on screen, registered as the main program registers them, over
// the codes of the public CFOP table: the register's states and messages, the search by the
// focused field, and each mode flag writing its own field through the screen that opens it.

#include "core/cadEmpresaU.h"
#include "db/Seed.h"
#include "fiscal/issuing/CfopNFAvulsaScreens.h"
#include "fiscal/issuing/PesqCfopU.h"
#include "fiscal/issuing/cadCFOPU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItemU.h"
#include "sales/SalesScreens.h"
#include "tests/sales/SalesFixture.h"

#include <QDir>

namespace cfop_screens_test {

std::string S(const QString& s) { return s.toStdString(); }

class CfopScreens : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // The codes of the public table, with their nature as a new database gets it.
        TDatabase* db = st.db->Database();
        TTransactionGuard guard(db, "codes");
        for (const auto& r : dbseed::ReadSeedFile(QDir(dbseed::SeedDir()).filePath("cfop.csv"))) {
            if (r.value("tipo") != "codigo") continue;
            const QString digits = r.value("cfop"), nature = r.value("descricao").left(60).trimmed();
            db->ExecSQL("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP, CFOP_NATUREZA, DESCRICAO, CFOP_ESTOQUE_SN, "
                        "CFOP_ESTOQUE_FISCAL_SN) VALUES (?, ?, ?, ?, 'S', 'S')",
                        {digits.left(1) + "." + digits.mid(1), nature, nature, r.value("descricao")});
        }
        guard.Commit();
        st.Exec("UPDATE CFOP SET CFOP_NATUREZA = 'OUTRA SAÍDA D''OESTE' WHERE COD_CFOP = '5.949'");
        RegisterCfopAndPaperInvoice();
    }
    void TearDown() override
    {
        CompanyLookups::Reset();
        SalesScreens::CfopSearchRequest() = {};
        SalesScreenTest::TearDown();
    }
    QString Column(const QString& sql, const QVariantList& p = {}) { return st.Value(sql, p).toString(); }
    static QStringList Codes(TPesqCfopF& s)
    {
        QStringList out;
        for (s.qryCFOP->First(); !s.qryCFOP->Eof(); s.qryCFOP->Next()) out << s.CurrentCode();
        s.qryCFOP->First();
        return out;
    }
    static QStringList EnabledButtons(TcadCFOPF& f)
    {
        QStringList out;
        for (TButton* b : {f.suiButton1, f.suiButton2, f.suiButton3, f.suiButton9, f.suiButton4, f.suiButton10})
            if (b->Enabled()) out << b->Caption().left(2);
        return out;
    }
    // Chooses code in an open search by Enter in its list.
    static void ChooseInList(TPesqCfopF& s, const QString& code)
    {
        ASSERT_TRUE(s.qryCFOP->Locate("COD_CFOP", code)) << S(code);
        s.suiDBGrid1->SetFocus();
        vcltest::PressKey(s.suiDBGrid1, VK_RETURN);
    }
};

TEST_F(CfopScreens, RegisterStatesMessagesAndTheNewCodesGroups)
{
    EXPECT_FALSE(main->UnavailableEntries().contains("Tabela CFOP")) << "no longer greyed";
    vcltest::ExpectModal<TcadCFOPF>([&](TcadCFOPF& f) {
        // No row and only F2 and F7; Escape does not close a register whose table is closed.
        EXPECT_FALSE(f.tbCFOP->Active());
        EXPECT_TRUE(f.suiMaskEdit1->Text().trimmed() == "." || f.suiMaskEdit1->Text().trimmed().isEmpty());
        EXPECT_EQ(S(EnabledButtons(f).join(' ')), "F2 F7");
        EXPECT_FALSE(f.suiDBMemo1->Enabled());
        Word escape0 = VK_ESCAPE;
        f.FormKeyDown(&f, escape0, {});
        EXPECT_EQ(f.ModalResult(), mrNone);

        // A new 5.949 (taken out of the table first) saves with its group and subgroup.
        st.Exec("DELETE FROM CFOP WHERE COD_CFOP = '5.949'");
        vcltest::PressKey(nullptr, VK_F2);
        EXPECT_EQ(f.State(), TcadCFOPF::TState::Insert);
        EXPECT_EQ(S(EnabledButtons(f).join(' ')), "F4 F5");
        EXPECT_TRUE(f.chkEstoque->Checked() && f.chkFiscal->Checked() && !f.chkFinanceiro->Checked());
        vcltest::Type(f.suiMaskEdit1, "5949");
        vcltest::Type(f.suiDBMemo1, "outras saídas ç õ à");
        EXPECT_EQ(S(f.suiDBMemo1->Text()), "OUTRAS SAÍDAS Ç õ à");
        vcltest::Type(f.suiDBEdit3, "saida");
        vcltest::ExpectDialog("Registro Salvo com Sucesso!");
        vcltest::PressKey(nullptr, VK_F4);
        EXPECT_EQ(
            S(Column("SELECT COD_GRUPO_CFOP || '|' || COD_SUBGRUPO_CFOP || '|' || CFOP_NATUREZA || '|' || "
                     "CFOP_ENTRADA_SAIDA || '|' || CFOP_ESTOQUE_SN || CFOP_ESTOQUE_FISCAL_SN || CFOP_FINANCEIRO_SN "
                     "FROM CFOP WHERE COD_CFOP = '5.949'")),
            "5.000|5.900|OUTRAS SAÍDAS Ç õ à|SAIDA|SSN");
        EXPECT_EQ(f.State(), TcadCFOPF::TState::Browse);
        EXPECT_EQ(S(EnabledButtons(f).join(' ')), "F2 F3 F6 F7");
        EXPECT_FALSE(f.suiDBMemo1->Enabled());

        // A new row without its code stays in the fields with the message.
        vcltest::PressKey(nullptr, VK_F2);
        vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
        vcltest::PressKey(nullptr, VK_F4);
        EXPECT_EQ(f.State(), TcadCFOPF::TState::Insert);
        // "Não" keeps it; "Sim" drops it.
        vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrNo);
        vcltest::PressKey(nullptr, VK_F5);
        EXPECT_EQ(f.State(), TcadCFOPF::TState::Insert);
        vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
        vcltest::PressKey(nullptr, VK_F5);
        EXPECT_EQ(f.State(), TcadCFOPF::TState::Browse);
        EXPECT_EQ(S(EnabledButtons(f).join(' ')), "F2 F3 F6 F7");
        vcltest::SavePng(&f, "cfop-cadastro");

        // F7 and Enter on 5.102 leave only that row, ready to change or delete.
        vcltest::ExpectModal<TPesqCfopF>([](TPesqCfopF& s) {
            EXPECT_TRUE(s.RegisterMode);
            s.suiMaskEdit1->SetFocus();
            vcltest::Type(s.suiMaskEdit1, "5102");
            ChooseInList(s, "5.102");
            EXPECT_EQ(s.ModalResult(), mrOk);
        });
        vcltest::PressKey(nullptr, VK_F7);
        // The search's window took the focus with it: the keys below go to the register itself.
        EXPECT_EQ(f.tbCFOP->RecordCount(), 1);
        EXPECT_EQ(S(f.suiMaskEdit1->Text()), "5.102");
        EXPECT_EQ(S(EnabledButtons(f).join(' ')), "F2 F3 F6 F7");

        vcltest::PressKey(&f, VK_F3);
        EXPECT_EQ(f.State(), TcadCFOPF::TState::Edit);
        f.suiDBMemo1->SetText("VENDA DE MERCADORIA ADQUIRIDA");
        vcltest::ExpectDialog("Registro Alterado com Sucesso!");
        vcltest::PressKey(&f, VK_F4);
        EXPECT_EQ(S(Column("SELECT CFOP_NATUREZA FROM CFOP WHERE COD_CFOP = '5.102'")),
                  "VENDA DE MERCADORIA ADQUIRIDA");

        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        vcltest::PressKey(&f, VK_F6);
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CFOP WHERE COD_CFOP = '5.102'").toInt(), 0);
        EXPECT_EQ(S(EnabledButtons(f).join(' ')), "F2 F7") << "nothing left to change or delete";

        // Open in browse, the register's own Escape closes it (the main window's handler moves
        // the focus back on Escape before a form sees it, as on every screen).
        Word escape = VK_ESCAPE;
        f.FormKeyDown(&f, escape, {});
        EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    EXPECT_TRUE(PrincipalScreens::Open("TcadCFOPF", *main));
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

TEST_F(CfopScreens, SearchByTheFocusedField)
{
    TPesqCfopF s;
    vcltest::ShowForm(&s);
    s.suiMaskEdit1->SetFocus();
    const int all = st.Value("SELECT COUNT(*) FROM CFOP").toInt();
    ASSERT_GT(all, 500);

    // "6": every code of 6, in the order of the short nature.
    vcltest::Type(s.suiMaskEdit1, "6");
    QStringList codes = Codes(s);
    EXPECT_EQ(codes.size(), st.Value("SELECT COUNT(*) FROM CFOP WHERE COD_CFOP STARTING WITH '6'").toInt());
    for (const QString& c : codes) EXPECT_TRUE(c.startsWith("6.")) << S(c);
    EXPECT_EQ(S(codes.first()), S(Column("SELECT FIRST 1 COD_CFOP FROM CFOP WHERE COD_CFOP STARTING WITH '6' ORDER BY "
                                         "CAST(SUBSTRING(NATUREZA_CFOP FROM 1 FOR 200) AS VARCHAR(200)), COD_CFOP")));

    // "5.1": 5.100 to 5.199.
    s.suiMaskEdit1->SetText("5.1");
    ASSERT_EQ(S(s.suiMaskEdit1->Text()), "5.1  ");
    codes = Codes(s);
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& c : codes) EXPECT_TRUE(c >= "5.100" && c <= "5.199") << S(c);

    // Emptied, Enter lists every code and goes on to the nature.
    s.suiMaskEdit1->SetText(QString());
    vcltest::PressKey(s.suiMaskEdit1, VK_RETURN);
    EXPECT_EQ(Codes(s).size(), all);
    EXPECT_EQ(s.ActiveControl(), s.FlatEdit2);
    // Enter reached the code field itself only while it held the focus.
    EXPECT_FALSE(dadosF->KeepEnterKey);
    s.suiMaskEdit1->SetFocus();
    EXPECT_TRUE(dadosF->KeepEnterKey);
    s.FlatEdit2->SetFocus();
    EXPECT_FALSE(dadosF->KeepEnterKey);

    // The nature without accents or case, and a quote like any other character.
    vcltest::Type(s.FlatEdit2, "devolucao");
    codes = Codes(s);
    ASSERT_FALSE(codes.isEmpty());
    for (s.qryCFOP->First(); !s.qryCFOP->Eof(); s.qryCFOP->Next())
        EXPECT_TRUE(s.qryCFOP->FieldByName("CFOP_NATUREZA")->AsString().toUpper().contains("DEVOLUÇÃO"))
            << S(s.CurrentCode());
    s.FlatEdit2->SetText(QString());
    vcltest::Type(s.FlatEdit2, "d'oeste");
    EXPECT_EQ(S(Codes(s).join(' ')), "5.949");
    vcltest::SavePng(&s, "cfop-pesquisa");
}

TEST_F(CfopScreens, EachModeWritesItsOwnFieldAndCloses)
{
    // The company register's eight fields, each through its own flag.
    TTable company(st.db->Database());
    company.TableName = "EMPRESA";
    company.Open();
    const QStringList columns{"COD_CFOP",
                              "COD_CFOP_COMPRA_DENTRO",
                              "COD_CFOP_DEV_VENDA_DENTRO",
                              "COD_CFOP_DEV_COMPRA_DENTRO",
                              "COD_CFOP_VENDA_FORA",
                              "COD_CFOP_COMPRA_FORA",
                              "COD_CFOP_DEV_VENDA_FORA",
                              "COD_CFOP_DEV_COMPRA_FORA"};
    for (const QString& column : columns) {
        SCOPED_TRACE(S(column));
        company.Edit();
        for (const QString& c : columns) company.FieldByName(c)->Clear();
        vcltest::ExpectModal<TPesqCfopF>([](TPesqCfopF& s) {
            // A double click chooses like Enter.
            ASSERT_TRUE(s.qryCFOP->Locate("COD_CFOP", "1.202"));
            s.suiDBGrid1->OnDblClick(s.suiDBGrid1);
            EXPECT_EQ(s.ModalResult(), mrOk);
        });
        CompanyLookups::CfopLookup()("1.2", company, column);
        for (const QString& c : columns)
            EXPECT_EQ(S(company.FieldByName(c)->AsString()), c == column ? "1.202" : "") << S(c);
        company.Cancel();
    }

    // The document screen's CFOP field: the sale's row.
    Document(10);
    TcadVendaF& f = Screen();
    SalesScreens::AttachLineForm(f);
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    vcltest::ExpectModal<TPesqCfopF>([](TPesqCfopF& s) {
        EXPECT_TRUE(s.SaleMode);
        ChooseInList(s, "5.405");
    });
    f.edtCfop->OnDblClick(f.edtCfop);
    EXPECT_EQ(S(f.tbClientes->FieldByName("COD_CFOP")->AsString()), "5.405");

    // The item form's: double click and Space write the line; leaving it with an incomplete code
    // opens the search without a mode, which writes nothing and stays open on Enter.
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* line = item.Line();
        vcltest::ExpectModal<TPesqCfopF>([](TPesqCfopF& s) {
            EXPECT_TRUE(s.SaleItemMode);
            ChooseInList(s, "5.403");
        });
        item.edtCfop->OnDblClick(item.edtCfop);
        EXPECT_EQ(S(line->FieldByName("COD_CFOP")->AsString()), "5.403");
        vcltest::ExpectModal<TPesqCfopF>([](TPesqCfopF& s) { ChooseInList(s, "5.101"); });
        vcltest::Type(item.edtCfop, " ");
        EXPECT_EQ(S(line->FieldByName("COD_CFOP")->AsString()), "5.101");

        line->FieldByName("COD_CFOP")->SetAsString("5.1");
        item.edtCfop->SetText("5.1");
        vcltest::ExpectModal<TPesqCfopF>(
            [](TPesqCfopF& s) {
                EXPECT_FALSE(s.SaleMode || s.SaleItemMode || s.CompanyMode || s.RegisterMode);
                ChooseInList(s, "5.102");
                EXPECT_EQ(s.ModalResult(), mrNone) << "no mode: Enter changes nothing";
                EXPECT_TRUE(s.isVisible());
            },
            mrCancel);
        item.edtCfopExit(item.edtCfop);
        EXPECT_EQ(S(line->FieldByName("COD_CFOP")->AsString()), "5.1");
        EXPECT_FALSE(vcltest::ShownTexts().join('|').contains("CFOP Inválido!"));
        line->FieldByName("COD_CFOP")->SetAsString("5.102");
    });
    f.CadastrarConta1Click(nullptr);
    if (f.tbVendaItem->State() != dsBrowse) f.tbVendaItem->Cancel();
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

} // namespace cfop_screens_test
