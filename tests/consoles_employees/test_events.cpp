// The payroll events registry and its lookup over a list of one kind or all events.

#include "EmployeesFixture.h"
#include "consoles/employees/CadEventosU.h"
#include "consoles/employees/PesqEventosU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Drives the two event screens as a user would, with keys, clicks and typed text, against a test
// database that begins with no events. The registry form receives the database and opens its own
// table when shown, while the lookup form receives a table that the caller has already filtered,
// sorted and opened. Rows are seeded before a form appears, and results are read back from the
// form's current row or by SQL. A dialog is announced before the key that raises it.
class PayrollEvents : public EmployeesTest {
protected:
    // Order 99 and 'NÃO' are the same values the form gives a new event, so seeded rows look like
    // ones entered on screen.
    void AddEvent(int code, const QString& description, const QString& kind)
    {
        Exec("INSERT INTO EVENTOS (COD_EVENTO, DESCRICAO, DEBITO_CREDITO, ORDEM, COM_DSR) VALUES (?, ?, ?, 99, 'NÃO')",
             {code, description, kind});
    }
    static QString Current(TTable* t) { return t->FieldByName("DESCRICAO")->AsString(); }
};

TEST_F(PayrollEvents, FirstEventGetsOneAndOrderNinetyNine)
{
    TCadEventosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // With no rows there is nothing to change or delete, so those buttons stay off although the
    // table is open.
    EXPECT_TRUE(f.tbEventos->Active());
    EXPECT_FALSE(f.btnAlterar->Enabled());
    EXPECT_FALSE(f.btnExcluir->Enabled());
    EXPECT_FALSE(f.dbeDescricao->Enabled());
    EXPECT_FALSE(f.cbTipo->isVisibleTo(&f));

    vcltest::PressKey(&f, VK_F2);
    // On an empty table the proposed number is 1. It is only a proposal, as the second half of the
    // test replaces it.
    EXPECT_EQ(f.tbEventos->FieldByName("COD_EVENTO")->AsInteger(), 1);
    EXPECT_EQ(f.tbEventos->FieldByName("ORDEM")->AsInteger(), 99);
    EXPECT_EQ(f.tbEventos->FieldByName("COM_DSR")->AsString(), "NÃO");
    EXPECT_TRUE(f.dbeDescricao->Enabled());
    EXPECT_TRUE(f.dbeCodigo->Enabled()); // the number may be typed over
    // While an insert is pending the record must be saved or cancelled before another action can
    // start.
    for (TButton* b : {f.btnNovo, f.btnAlterar, f.btnExcluir, f.btnPesquisar}) EXPECT_FALSE(b->Enabled());
    vcltest::Type(f.dbeDescricao, "comissão extra");
    // Without its kind the data layer refuses it and the event stays open.
    vcltest::ExpectDialog("Déb./Créd.");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(f.tbEventos->State(), dsInsert);
    // The refused save left the same insert open, so filling in the missing kind is enough for the
    // next F4 to succeed.
    f.tbEventos->FieldByName("DEBITO_CREDITO")->SetAsString("CRÉDITO");
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    vcltest::PressKey(&f, VK_F4);
    // Joining the columns checks them in one comparison. The description was typed in lower case
    // and is stored in capitals.
    EXPECT_EQ(Value("SELECT COD_EVENTO || '/' || DESCRICAO || '/' || DEBITO_CREDITO || '/' || ORDEM FROM EVENTOS")
                  .toString()
                  .toStdString(),
              "1/COMISSÃO EXTRA/CRÉDITO/99");
    EXPECT_TRUE(f.btnAlterar->Enabled());
    vcltest::SavePng(&f, "cadastro-eventos");

    // A number typed over that is taken gets the data layer's key message.
    vcltest::PressKey(&f, VK_F2);
    f.tbEventos->FieldByName("COD_EVENTO")->SetAsInteger(1);
    f.tbEventos->FieldByName("DESCRICAO")->SetAsString("OUTRO");
    f.tbEventos->FieldByName("DEBITO_CREDITO")->SetAsString("DÉBITO");
    vcltest::ExpectDialog("EVENTOS");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM EVENTOS").toInt(), 1);
    // The refused insert is still pending, so it has to be cancelled before F6 can delete the
    // stored event 1.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(&f, VK_F5);

    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM EVENTOS").toInt(), 0);
    EXPECT_FALSE(f.btnAlterar->Enabled());
}

// Codes and descriptions rise together in the seeded rows, so the expected order is the same
// whether the table sorts by number or by name.
TEST_F(PayrollEvents, NavigationButtonsFollowTheEnds)
{
    AddEvent(1, "ADICIONAL", "CRÉDITO");
    AddEvent(2, "BONUS", "CRÉDITO");
    AddEvent(3, "CONVENIO", "DÉBITO");
    TCadEventosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.btnUltimo->Click();
    EXPECT_EQ(Current(f.tbEventos), "CONVENIO");
    EXPECT_FALSE(f.btnUltimo->Enabled());
    EXPECT_FALSE(f.btnProximo->Enabled());
    f.btnAnterior->Click();
    f.btnAnterior->Click();
    EXPECT_EQ(Current(f.tbEventos), "ADICIONAL");
    // Two steps back from CONVENIO already reach ADICIONAL. This third click has no earlier row to
    // go to, and the backward buttons are checked after it.
    f.btnAnterior->Click();
    EXPECT_FALSE(f.btnAnterior->Enabled());
    EXPECT_FALSE(f.btnPrimeiro->Enabled());
    EXPECT_TRUE(f.btnProximo->Enabled());
    f.btnProximo->Click();
    EXPECT_EQ(Current(f.tbEventos), "BONUS");
    EXPECT_TRUE(f.btnPrimeiro->Enabled());
}

TEST_F(PayrollEvents, LookupOnTheCreditListTypeAheadAndTitleSort)
{
    AddEvent(1, "PREMIO", "CRÉDITO");
    AddEvent(2, "ADIANTAMENTO", "DÉBITO");
    AddEvent(3, "HORA EXTRA", "CRÉDITO");
    AddEvent(4, "HORISTA", "CRÉDITO");
    AddEvent(5, "COMISSAO", "CRÉDITO");
    // The expenses screen's list of an entry to pay: credits only.
    TTable credits(&db());
    credits.TableName = "EVENTOS";
    credits.IndexFieldNames = "DESCRICAO";
    credits.SetFilter("DEBITO_CREDITO = 'CRÉDITO'");
    credits.SetFiltered(true);
    credits.Open();

    // The lookup works on the caller's table itself, so the row it stops on is the caller's
    // current row too. The table is declared first and therefore outlives the form.
    TPesqEventosF f(nullptr, &credits);
    vcltest::ShowForm(&f);
    // Five events were added and the filter drops the debit ADIANTAMENTO, leaving COMISSAO, HORA
    // EXTRA, HORISTA and PREMIO in that order.
    EXPECT_EQ(credits.RecordCount(), 4);
    EXPECT_EQ(f.DBGrid1->Columns(0)->TitleCaption(), "Descrição");
    EXPECT_EQ(f.DBGrid1->Columns(1)->TitleCaption(), "D/C");
    EXPECT_EQ(f.DBGrid1->Columns(0)->TitleColor(), TPesqEventosF::kSortTitleColor);
    EXPECT_FALSE(f.lblPesquisando->isVisibleTo(&f));

    vcltest::Type(f.DBGrid1, "ho");
    // Both HORA EXTRA and HORISTA begin with "ho", and the search stops at the first in index
    // order.
    EXPECT_EQ(Current(&credits), "HORA EXTRA");
    EXPECT_EQ(f.lblPesquisando->Caption(), "PESQUISANDO: HO");
    // Letters add to the running text, so "ho" becomes "hori" and only HORISTA fits.
    vcltest::Type(f.DBGrid1, "ri");
    EXPECT_EQ(Current(&credits), "HORISTA");
    vcltest::PressKey(f.DBGrid1, VK_BACK);
    EXPECT_EQ(f.SearchText, "hor");
    vcltest::Type(f.DBGrid1, "a");
    EXPECT_EQ(Current(&credits), "HORA EXTRA");
    // "A" of the debit list is not in this one: the row stays.
    vcltest::FireTimer(f.Timer1);
    EXPECT_TRUE(f.SearchText.isEmpty());
    EXPECT_FALSE(f.lblPesquisando->isVisibleTo(&f));
    vcltest::Type(f.DBGrid1, "ad");
    EXPECT_EQ(Current(&credits), "HORA EXTRA");

    // Two characters, a pause longer than the timer, then a third: a new search.
    vcltest::FireTimer(f.Timer1);
    // Without the timer's reset these letters would be added to the earlier "ad" and match
    // nothing.
    vcltest::Type(f.DBGrid1, "co");
    EXPECT_EQ(Current(&credits), "COMISSAO");
    vcltest::FireTimer(f.Timer1);
    vcltest::Type(f.DBGrid1, "p");
    EXPECT_EQ(f.SearchText, "p");
    EXPECT_EQ(Current(&credits), "PREMIO");

    // A title click sorts the same list by that column, keeping the row.
    f.DBGrid1->OnTitleClick(f.DBGrid1->Columns(1));
    // The click changes the index of the caller's table. All four rows hold CRÉDITO and tie in the
    // new order, so staying on PREMIO shows that the row is restored and not just left at the top.
    EXPECT_EQ(credits.IndexFieldNames, "DEBITO_CREDITO");
    EXPECT_EQ(f.DBGrid1->Columns(1)->TitleColor(), TPesqEventosF::kSortTitleColor);
    EXPECT_EQ(f.DBGrid1->Columns(0)->TitleColor(), TPesqEventosF::kTitleColor);
    EXPECT_EQ(credits.RecordCount(), 4);
    EXPECT_EQ(Current(&credits), "PREMIO");

    vcltest::PressKey(f.DBGrid1, VK_RETURN);
    EXPECT_EQ(f.ModalResult(), mrOk);
}

} // namespace
