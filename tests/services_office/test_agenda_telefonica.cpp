// The phone book and the IGP-M table against the test database: the search and the letters, the
// code given at every save, the blank description, the phones with their literals; the months
// newest first, the third button's two roles, the refusals, and the index kept out of the
// activity log.

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "services/office/cadAgendaRules.h"
#include "services/office/cadAgendaU.h"
#include "services/office/cadIGPMU.h"
#include "tests/support/Station.h"

#include <gtest/gtest.h>

namespace AR = cadAgendaRules;

namespace {

class AgendaTelefonica : public vcltest::TScreenTest {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    static QStringList Names(TcadAgendaF& f)
    {
        QStringList out;
        TQuery* q = f.qryAgenda;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("AGENDA_NOME")->AsString();
        q->First();
        return out;
    }
    static QStringList Months(TcadIGPMF& f)
    {
        QStringList out;
        TQuery* q = f.qryCadastro;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("IGPM_MES")->DisplayText() + "/" + q->FieldByName("IGPM_ANO")->AsString() + "=" +
                       q->FieldByName("IGPM_INDICE")->DisplayText();
        q->First();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

} // namespace

TEST_F(AgendaTelefonica, ThePhoneBookSearchesSavesWithANewCodeAndKeepsThePhonesLiterals)
{
    TcadAgendaF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.StatusBar1->SimpleText(), "::.Mirav Rivurudi.::");
    EXPECT_FALSE(f.suiButton30->Enabled()); // an empty book has nothing to delete
    vcltest::PressKey(&f, VK_F2);
    EXPECT_EQ(f.State(), TcadAgendaF::TState::Insert);
    EXPECT_TRUE(f.suiDBEdit4->Focused());
    // Blanks: nothing saved, no message, the entry open.
    f.suiDBEdit4->SetText("   ");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_AGENDA").toInt(), 0);
    EXPECT_EQ(f.State(), TcadAgendaF::TState::Insert);
    f.suiDBEdit4->SetText("PADARIA SAO JOSE");
    f.suiDBEdit2->SetFocus();
    vcltest::Type(f.suiDBEdit2, "1133334444");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Value("SELECT AGENDA_CODIGO || '|' || AGENDA_NOME || '|' || AGENDA_TELEFONE1 || '|' || "
                    "COALESCE(AGENDA_TELEFONE2, 'nulo') FROM CAD_AGENDA")
                  .toString(),
              "0|PADARIA SAO JOSE|(11)3333-4444|nulo");
    EXPECT_TRUE(f.suiEdit1->Focused());
    for (const char* n : {"MARIA SILVA", "SILVIO", "ANA SILVEIRA"}) AR::SaveEntry(db(), -1, {n, "", "", ""});
    f.localiza();
    struct TCase {
        const char* Search;
        const char* Letter;
        QStringList Names;
    } cases[] = {
        {"", nullptr, {"ANA SILVEIRA", "MARIA SILVA", "PADARIA SAO JOSE", "SILVIO"}},
        {"SIL", nullptr, {"ANA SILVEIRA", "MARIA SILVA", "SILVIO"}},
        {"SIL", "S", {"SILVIO"}},
        {"", "P", {"PADARIA SAO JOSE"}},
        {"Z", nullptr, {}},
    };
    for (const TCase& c : cases) {
        f.suiEdit1->SetText(c.Search);
        if (c.Letter) vcltest::Press(f.Letras[size_t(c.Letter[0] - 'A')]);
        EXPECT_EQ(Names(f), c.Names) << c.Search << (c.Letter ? c.Letter : "");
        EXPECT_EQ(f.suiEdit1->Text(), c.Search);
    }
    // A changed entry takes the largest code + 1.
    f.suiEdit1->SetText("SILVIO");
    f.suiDBEdit4->SetText("SILVIO SANTOS");
    EXPECT_EQ(f.State(), TcadAgendaF::TState::Edit);
    EXPECT_FALSE(f.suiButton27->Enabled());
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Value("SELECT AGENDA_CODIGO FROM CAD_AGENDA WHERE AGENDA_NOME = 'SILVIO SANTOS'").toInt(), 4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_AGENDA").toInt(), 4);
    // F5 drops what was typed; F6 deletes after the question.
    f.suiEdit1->SetText("");
    f.suiDBEdit4->SetText("OUTRO");
    vcltest::PressKey(&f, VK_F5);
    EXPECT_EQ(f.suiDBEdit4->Text(), "ANA SILVEIRA");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_AGENDA").toInt(), 4);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Names(f), QStringList({"MARIA SILVA", "PADARIA SAO JOSE", "SILVIO SANTOS"}));
    vcltest::SavePng(&f, "agenda-telefonica");
}

TEST_F(AgendaTelefonica, TheIndexTableListsNewestFirstAndItsThirdButtonCancelsWhileEditing)
{
    TcadIGPMF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.suiButton2->Enabled());
    EXPECT_FALSE(f.suiButton4->Enabled());
    // A new row in an empty table: code 1; an empty "Ano" or "Mês" saves nothing.
    vcltest::PressKey(&f, VK_F2);
    EXPECT_TRUE(f.suiDBEdit3->Focused());
    EXPECT_EQ(f.suiButton4->Caption(), "F3 Cancelar");
    f.FlatEdit1->SetText("5");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_TRUE(f.suiDBEdit3->Focused());
    f.suiDBEdit3->SetText("2024");
    f.FlatEdit1->SetText("");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_TRUE(f.FlatEdit1->Focused());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_IGPM").toInt(), 0);
    f.FlatEdit1->SetText("5");
    f.FlatEdit2->SetFocus();
    vcltest::Type(f.FlatEdit2, "0,89");
    vcltest::PressKey(f.FlatEdit2, VK_RETURN); // Enter in "Índice" saves
    EXPECT_EQ(Value("SELECT IGPM_CODIGO || '|' || IGPM_ANO || '|' || IGPM_MES || '|' || IGPM_ANOMES FROM CAD_IGPM")
                  .toString(),
              "1|2024|5|202405");
    EXPECT_DOUBLE_EQ(Value("SELECT IGPM_INDICE FROM CAD_IGPM").toDouble(), 0.89);
    AR::SaveIndex(db(), -1, {2023, 12, 0.74});
    AR::SaveIndex(db(), -1, {2024, 12, 1.5});
    f.FormShow();
    EXPECT_EQ(Months(f), QStringList({"12/2024=1,50", "05/2024=0,89", "12/2023=0,74"}));
    EXPECT_EQ(f.suiDBEdit3->Text(), "2024");
    EXPECT_EQ(f.FlatEdit2->Text(), "1,50");
    EXPECT_EQ(f.suiButton4->Caption(), "F3 Excluir");

    // Typed into: the third button cancels and the edits come back.
    f.FlatEdit1->SetText("11");
    EXPECT_EQ(f.State(), TcadIGPMF::TState::Edit);
    EXPECT_EQ(f.suiButton4->Caption(), "F3 Cancelar");
    vcltest::PressKey(&f, VK_F3);
    EXPECT_EQ(f.FlatEdit1->Text(), "12");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_IGPM").toInt(), 3);
    // A change is stored on its row.
    f.FlatEdit2->SetText("1,60");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_DOUBLE_EQ(Value("SELECT IGPM_INDICE FROM CAD_IGPM WHERE IGPM_CODIGO = 3").toDouble(), 1.6);
    // Browsing, it deletes.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(&f, VK_F3);
    EXPECT_EQ(Months(f), QStringList({"05/2024=0,89", "12/2023=0,74"}));
    vcltest::SavePng(&f, "tabela-igpm");
}

// The keys typed into "Índice" stay out of the station's activity log.
TEST(AgendaTelefonicaLog, TheIndexKeysAreNotLogged)
{
    TStation st;
    st.WriteConfig();
    st.Open();
    dadosF->UserLogin = "ana";
    auto window = std::make_unique<TprincipalF>();
    dadosF->ActivityLogOn = true;
    {
        TcadIGPMF f(nullptr, st.db->Database());
        vcltest::ShowForm(&f);
        f.FlatEdit1->SetFocus();
        vcltest::Type(f.FlatEdit1, "7");
        f.FlatEdit2->SetFocus();
        vcltest::Type(f.FlatEdit2, "9876");
        vcltest::ProcessEvents();
        f.close();
    }
    dadosF->ActivityLogOn = false;
    QFile log(win::MapPath(PrincipalServicesRules::ActivityLogFileName(rtl::Now())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("{FlatEdit1}7")) << text.toStdString();
    EXPECT_TRUE(text.contains("{FlatEdit2}")) << text.toStdString();
    EXPECT_FALSE(text.contains("9876")) << text.toStdString();
    EXPECT_FALSE(text.contains("98")) << text.toStdString();
    window.reset();
}
