// The chart of accounts offscreen: the search with its two lists, Enter choosing, the tree and
// its search, the import from the button, the choice handed to the bank movement form, and the
// pictures.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cadMovCaixaBancoU.h"
#include "finance/cadPlanodeContasRules.h"
#include "finance/cadPlanodeContasU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace plano_contas_tela_test {

class PlanoContasTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // Six tab-separated fields, the third to fifth left empty. The rows ending in S here have
        // accounts below them, those ending in A have none.
        const QStringList lines = {
            "1\tDESPESAS\t\t\t\tS",       "1.1\tOPERACIONAIS\t\t\t\tS",
            "1.1.2\tUTILIDADES\t\t\t\tS", QString::fromUtf8("1.1.2.01\tDESPESAS COM ÁGUA\t\t\t\tA"),
            "1.1.2.02\tENERGIA\t\t\t\tA", "2\tRECEITAS\t\t\t\tS",
            "2.1\tVENDAS\t\t\t\tA"};
        QFile f(win::MapFileForWriting(PlanoContasRules::ImportFileName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(rtl::EncodeText(lines.join("\r\n") + "\r\n", rtl::TEncoding::Windows1252));
        // Closing flushes the buffered bytes; Import opens the same file by its path just after.
        f.close();
        // A fatal failure here keeps the test body from running on an empty chart.
        ASSERT_TRUE(PlanoContasRules::Import(st.Db(), win::MapPath(PlanoContasRules::ImportFileName()),
                                             rtl::EncodeDate(2025, 6, 1))
                        .Ok);
    }
    void TearDown() override
    {
        form.reset();
        vcltest::TScreenTest::TearDown();
    }
    void Open()
    {
        form = std::make_unique<TcadPlanodeContasF>(nullptr, &st.Db());
        vcltest::ShowForm(form.get());
    }
    // Reads one column from first to last row and puts the record number back, so looking at a
    // list does not move the row that a later Enter chooses.
    QStringList Column(TQuery* q, const char* field)
    {
        QStringList out;
        const int at = q->RecNo();
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(field)->AsString();
        q->SetRecNo(at);
        return out;
    }

    TFinanceStation st;
    std::unique_ptr<TcadPlanodeContasF> form;
};

TEST_F(PlanoContasTela, SearchListsAncestorsAndEnterChooses)
{
    Open();
    // Passes for a closed query as well as for an open one without rows.
    EXPECT_FALSE(form->qryPlanoSistema->Active() && !form->qryPlanoSistema->IsEmpty());
    vcltest::Type(form->FlatEdit1, "agua");
    EXPECT_EQ(form->FlatEdit1->Text(), "AGUA");
    EXPECT_EQ(Column(form->qryPlanoSistema, "PLANOCONTAS_PLANO"), QStringList({"1.1.2.01"}));
    // The second list holds the ancestors of the account found, from the top level down.
    EXPECT_EQ(Column(form->qrySinteticas, "PLANOCONTAS_PLANO"), QStringList({"1", "1.1", "1.1.2"}));
    vcltest::SavePng(form.get(), "plano_contas_sistema");
    vcltest::PressKey(form->FlatEdit1, VK_DOWN);
    vcltest::PressKey(form->suiDBGrid2, VK_RETURN);
    EXPECT_EQ(form->AccountCode, 4);
    EXPECT_EQ(form->AccountText, QString::fromUtf8("DESPESAS COM ÁGUA"));
}

TEST_F(PlanoContasTela, TreeSearchFoldsAccentsAndEndsWithAMessage)
{
    Open();
    form->PageControl1->SetActivePage(form->TabSheet2);
    form->CarregaPlano();
    ASSERT_EQ(form->TreeView1->Count(), 7);
    form->TreeView1->FullExpand();
    vcltest::SavePng(form.get(), "plano_contas_arvore");
    form->edPesquisa->SetText(QString::fromUtf8("ÁGUA"));
    form->FlatButton10->Click();
    ASSERT_TRUE(form->TreeView1->Selected());
    // A node's text is built from the plan number, the account code in brackets and the
    // description.
    EXPECT_EQ(form->TreeView1->Selected()->Text(), QString::fromUtf8("1.1.2.01 - [4] DESPESAS COM ÁGUA"));
    vcltest::ExpectDialog("Fim da busca!");
    // The second click searches on from the selected node. No further account matches, so the
    // message ends it; the dialog has to be expected before the click that opens it.
    form->FlatButton10->Click();
    vcltest::Verify();
}

// "Importar" imports at once for a supervisor; anyone else passes the supervisor keypad first.
TEST_F(PlanoContasTela, ImportForSupervisorsOrThroughTheKeypad)
{
    dadosF = st.dados.get();
    st.AddUser(5, "ANA", "SEGREDO");
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'N' WHERE CODIGO = 5");
    dadosF->OpenUsuarios("ANA");
    // Empties what SetUp imported, so that 0 rows proves the refusal and 7 proves the import.
    st.Exec("DELETE FROM CAD_PLANOCONTAS");
    QStringList asked;
    const PrincipalHooks::TKeypad kept = PrincipalHooks::Keypad();
    PrincipalHooks::Keypad() = [&](const QString& right, const QString&) {
        asked << right;
        return false;
    };
    Open();
    form->Button2Click();
    EXPECT_EQ(asked, QStringList({"SUPERVISOR"}));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_PLANOCONTAS").toInt(), 0);
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 5");
    // The user is opened again because the flag was changed directly in the table.
    dadosF->OpenUsuarios("ANA");
    vcltest::ExpectDialog(QString::fromUtf8("Importação efetuada com sucesso!"));
    form->Button2Click();
    vcltest::Verify();
    // Still the one request from the first click: the supervisor was not asked.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_PLANOCONTAS").toInt(), 7);
    EXPECT_EQ(form->ProgressBar1->Position(), form->ProgressBar1->Max());
    PrincipalHooks::Keypad() = kept;
    dadosF = nullptr;
}

TEST_F(PlanoContasTela, ChosenFromTheBankMovementForm)
{
    cadPlanodeContasU::RegisterScreen();
    auto window = std::make_unique<TprincipalF>();
    principalF = window.get();
    vcltest::ExpectModal<TcadPlanodeContasF>([](TcadPlanodeContasF& f) {
        EXPECT_EQ(f.FlatEdit1->Text(), "ENERGIA");
        ASSERT_FALSE(f.qryPlanoSistema->IsEmpty());
        vcltest::PressKey(f.suiDBGrid2, VK_RETURN);
    });
    TcadMovCaixaBancoF mov(nullptr, &st.Db());
    mov.Mode = "SAIDA";
    vcltest::ShowForm(&mov);
    ASSERT_TRUE(mov.edtPlano->isEnabled());
    // Setting the text is enough to open the chooser, which starts with the same text in its
    // search box.
    mov.edtPlano->SetText("ENERGIA");
    vcltest::Verify();
    EXPECT_EQ(mov.AccountPlanCode, 5);
    EXPECT_EQ(mov.edtPlano->Text(), "ENERGIA");
    PrincipalScreens::Unregister(cadMovCaixaBancoU::kPlanoContasScreen);
    principalF = nullptr;
}

} // namespace plano_contas_tela_test
