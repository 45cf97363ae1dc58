// The check-in's save: the checks in their order, the container order written in one transaction
// (sales, lines, pair codes, the customer's remarks and credit, the form-number mark), a fault
// midway leaving nothing, and the screen's follow-up.

#include "StaysFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/StayModel.h"
#include "services/stays/cadCheckinSave.h"
#include "services/stays/cadCheckinU.h"
#include "tests/support/Golden.h"
#include "tests/support/SaleRowsDump.h"
#include "tests/support/SaleTotalsRule.h"

#include <QApplication>
#include <QDialog>

namespace {

namespace R = cadCheckinRules;
using rtl::Currency;

// Checks how a check-in is saved, from the pure checks through the written rows to the screen.
// Validate returns the first problem found, with its message and field. WriteRentals turns an
// order, or the user's list of extra items, into sales and lines in one transaction and returns
// the sale numbers. The last tests drive the real form with scripted dialogs, which must be
// announced before the button press that opens them. The fixture's customer, price row and
// products are shared by the database tests, and their starting amounts are part of the expected
// results.
class CheckinSave : public StaysTest {
protected:
    // The base SetUp runs first because the inserts need its database. The customer starts with
    // credit 10 and the remark "ANTIGA", which later tests use to tell an update from a rollback.
    // Product 51 gets no cost, which covers the empty case.
    void SetUp() override
    {
        StaysTest::SetUp();
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, CLI_CREDITO, OBSERVACAO) VALUES "
             "(1, 'CONSTRUTORA', 'ATIVO', 'S', 10, 'ANTIGA')");
        Exec(
            "INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_TAMANHO, PGTO_COMBINADO, PGTO_VALOR) VALUES "
            "(4, 5, 'NORMAL', 'M', 'S', 160)");
        Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, CUSTO, STATUS) VALUES (50, 'LIMPEZA', "
            "'SV', 120, 40, 'ATIVO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS) VALUES (51, 'LONA', 8.5, 'ATIVO')");
    }
    // Builds a complete order that a test then alters in a few fields. Zero containers also turns
    // the rental off. All times are fixed, and the planned exit is at 7:00 while the entry is at
    // 9:00, so the hour of a stored pickup tells which of the two it came from.
    R::TRentalOrder Order(int containers, bool combined)
    {
        R::TRentalOrder o;
        o.Customer = 1;
        o.User = 7;
        o.UserName = "ANA";
        o.Containers = containers;
        o.Rental = containers > 0;
        o.Combined = combined;
        o.Size = o.Size2 = "M";
        o.Value = Currency(160);
        o.Value2 = Currency(150);
        o.Days = 5;
        o.PriceCode = 4;
        o.Entry = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
        o.PlannedExit = QDateTime(QDate(2026, 12, 26), QTime(7, 0));
        o.Address = "RUA DA OBRA, 5";
        o.Now = QDateTime(QDate(2026, 12, 21), QTime(9, 5));
        return o;
    }
    int Count(const QString& table) { return Value("SELECT COUNT(*) FROM " + table).toInt(); }
};

TEST(CheckinSaveChecks, TheChainInItsOrder)
{
    using F = R::TCheckField;
    // This input passes every check. Each case copies it and spoils one thing, so the message that
    // comes back can only stem from that change.
    R::TSaveCheck ok;
    ok.Containers = true;
    ok.CustomerCode = 1;
    ok.CustomerText = "CONSTRUTORA";
    ok.Rental = true;
    ok.Size = "M";
    ok.Form = "NORMAL";
    ok.Days = "5";
    ok.Value = "160,00";
    ok.PlannedExitDate = "26/12/26";
    // Whether a room is free is asked through a function, which keeps these checks free of the
    // database.
    const auto free = [](int) { return true; };
    EXPECT_FALSE(R::Validate(ok, free));
    // A blank customer text is refused even when a code is set. The second size and value are
    // required only once their boxes are shown, "0,00" counts as no value, and a date mask holding
    // only slashes counts as no date.
    const struct {
        std::function<void(R::TSaveCheck&)> change;
        const char* message;
        F field;
    } cases[] = {
        {[](R::TSaveCheck& c) { c.CustomerCode = -1; }, "Favor escolher um cliente!", F::Customer},
        {[](R::TSaveCheck& c) { c.CustomerText = " "; }, "Favor escolher um cliente!", F::Customer},
        {[](R::TSaveCheck& c) { c.Rental = false; }, "Favor informar o tipo de locação!", F::Kind},
        {[](R::TSaveCheck& c) { c.Size.clear(); }, "Favor informar o tamanho!", F::Size},
        {[](R::TSaveCheck& c) { c.Size2Shown = true; }, "Favor informar o tamanho!", F::Size2},
        {[](R::TSaveCheck& c) { c.Form.clear(); }, "Favor informar a forma de pagamento!", F::Form},
        {[](R::TSaveCheck& c) { c.Days.clear(); }, "Favor informar a quantidade de dias!", F::Days},
        {[](R::TSaveCheck& c) { c.Value = "0,00"; }, "Favor informar o valor!", F::Value},
        {[](R::TSaveCheck& c) { c.Value2Shown = true; }, "Favor informar o valor!", F::Value2},
        {[](R::TSaveCheck& c) { c.PlannedExitDate = "  /  /  "; }, "Favor escolher a previsão de saída!",
         F::PlannedExit},
        // The customer comes before everything else.
        {[](R::TSaveCheck& c) { c.CustomerCode = -1, c.Size.clear(); }, "Favor escolher um cliente!", F::Customer},
    };
    for (const auto& c : cases) {
        R::TSaveCheck k = ok;
        c.change(k);
        const auto r = R::Validate(k, free);
        // The result is empty when all is well, so the test must stop here before reading through
        // it.
        ASSERT_TRUE(r) << c.message;
        EXPECT_EQ(r->Message, c.message);
        EXPECT_EQ(r->Field, c.field) << c.message;
    }
    // No value is asked for an empty-container pickup or "0" days; "Outros" alone needs no terms.
    R::TSaveCheck empty = ok;
    empty.Value = "";
    empty.Empty = true;
    EXPECT_FALSE(R::Validate(empty, free));
    empty.Empty = false;
    // The value is still empty from the step above and Empty is off again, so the "0" days alone
    // excuse it here.
    empty.Days = "0";
    EXPECT_FALSE(R::Validate(empty, free));
    R::TSaveCheck others = ok;
    others.Rental = false;
    others.Others = true;
    others.Size.clear();
    EXPECT_FALSE(R::Validate(others, free));

    // Containers stays off, which selects the hotel's checks: customer, room and guests are
    // enough, and no size, form or value is asked for.
    R::TSaveCheck hotel;
    hotel.CustomerCode = 1;
    hotel.CustomerText = "HOSPEDE";
    hotel.Room = "101";
    hotel.Guests = "2";
    EXPECT_FALSE(R::Validate(hotel, free));
    hotel.Guests.clear();
    EXPECT_EQ(R::Validate(hotel, free)->Message, "Favor informar a quantidade de pessoas!");
    // The guests are still blank at this point, so getting Room back shows that the room is
    // checked before them.
    hotel.Room.clear();
    EXPECT_EQ(R::Validate(hotel, free)->Field, F::Room);
    hotel.Room = "101";
    hotel.Guests = "2";
    // The room is asked about only after the fields are filled in; a false answer means occupied.
    EXPECT_EQ(R::Validate(hotel, [](int) { return false; })->Message, "Apartamento Ocupado.\rEscolha outro!");
}

TEST_F(CheckinSave, ThreeCombinedContainersAndTheirPairs)
{
    // Each container becomes a sale of its own, and the combination adds a second line to it.
    // Three containers therefore give 3 sales and 6 lines, each sale totalling 160 + 150 = 310.
    const R::TRentalResult r = R::WriteRentals(db(), Order(3, true));
    ASSERT_EQ(r.Sales.size(), 3);
    EXPECT_EQ(Rows("SELECT TOT_ITENS, TOTAL_BRUTO, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, BO_ORCAMENTO, STATUS_NOTA, "
                   "VENDEDOR, COD_CLIENTE, USUARIO_CODIGO FROM VENDA ORDER BY NOTA_FISCAL"),
              QStringList(3, "2 | 310 | 310 | 310 | S | ORÇAMENTO | ANA | 1 | 7"));
    EXPECT_EQ(Rows("SELECT NR_ORCAMENTO FROM VENDA ORDER BY NOTA_FISCAL"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(r.LastQuote, 3);
    EXPECT_EQ(Count("VENDAITEM"), 6);
    // Each pair has its own code, shared by its two lines and by no other sale.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT VENDAITEM_CODCOMBINADA) FROM VENDAITEM").toInt(), 3);
    // This returns a row only for a code whose group is not exactly two lines. With no such code
    // there is no row, and the empty value reads as 0.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM GROUP BY VENDAITEM_CODCOMBINADA HAVING COUNT(*) <> 2").toInt(), 0);
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VENDAITEM_TAMANHO, VL_VENDIDO, VENDAITEM_VLANTERIOR, VENDAITEM_COMBINADA, "
                   "VENDAITEM_TIPO_RETIRADA, PGTO_CODIGO, VENDAITEM_DIASLOCACAO, TIPOVENDAITEM, CST, UNIDADE FROM "
                   "VENDAITEM WHERE NOTA_FISCAL = " +
                   QString::number(r.Sales[0]) + " ORDER BY COD_VENDAITEM"),
              (QStringList{"1 | M | 160 | 160 | COMB | ENT | 4 | 5 | SERVIÇO | 500 | UN",
                           "2 | M | 150 | 150 | COMB | ENT | 4 | 5 | SERVIÇO | 500 | UN"}));
    // All six lines carry the order's planned exit, hour included.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT VENDAITEM_DT_RETIRAR) FROM VENDAITEM").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE VENDAITEM_DT_RETIRAR = ?",
                    {QDateTime(QDate(2026, 12, 26), QTime(7, 0))})
                  .toInt(),
              6);
}

TEST_F(CheckinSave, OthersOnlyGivesOneSaleOfOneProductLinePerListRow)
{
    // The extra items wait in a list kept per user. The order belongs to user 7, so the entry of
    // user 8 must not turn into a sale.
    StayModel::AddEntry(db(), 7, {0, 50, 2, Currency(120), Currency(240), "SV"});
    StayModel::AddEntry(db(), 7, {0, 51, 3, Currency(8.5), Currency(25.5), "UN"});
    StayModel::AddEntry(db(), 8, {0, 51, 1, Currency(8.5), Currency(8.5), "UN"}); // another user's
    // The container count is still 1, but with Rental off no container sale is written. Only the
    // two list entries become sales.
    R::TRentalOrder o = Order(1, false);
    o.Rental = false;
    const R::TRentalResult r = R::WriteRentals(db(), o);
    ASSERT_EQ(r.Sales.size(), 2);
    // VL_VENDIDO holds the total of the line here, 3 x 8.5 = 25.5, not the unit price. Name and
    // cost come from the product, and a missing cost is written as 0. Product lines have neither a
    // pickup date nor a size.
    EXPECT_EQ(Rows("SELECT V.TOT_ITENS, V.TOTAL_LIQUIDO, I.COD_PRODUTO, I.SERVICO, I.QTDE, I.VL_UNIT, I.VL_VENDIDO, "
                   "I.VL_CUSTO, I.UNIDADE, I.TIPOVENDAITEM, I.VENDAITEM_DT_RETIRAR, I.VENDAITEM_TAMANHO FROM VENDA V "
                   "JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL ORDER BY V.NOTA_FISCAL"),
              (QStringList{"1 | 240 | 50 | LIMPEZA | 2 | 120 | 240 | 40 | SV | PRODUTO |  | ",
                           "1 | 25,5 | 51 | LONA | 3 | 8,5 | 25,5 | 0 | UN | PRODUTO |  | "}));
}

TEST_F(CheckinSave, ZeroDaysPickUpBothLinesFiveDaysAfterTheEntry)
{
    R::TRentalOrder o = Order(1, true);
    // With zero days the order's planned exit is not used. Five days are added to the entry, the
    // 21st at 9:00, which gives the 26th at 9:00; the planned exit would have left 7:00 on the
    // same day.
    o.Days = 0;
    R::WriteRentals(db(), o);
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VENDAITEM_DT_RETIRAR FROM VENDAITEM ORDER BY COD_VENDAITEM").size(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE VENDAITEM_DT_RETIRAR = ?",
                    {QDateTime(QDate(2026, 12, 26), QTime(9, 0))})
                  .toInt(),
              2);
}

TEST_F(CheckinSave, SwapLineCreditOnceRemarksAndTheFormNumber)
{
    // Sets up a range of form numbers with number 37 in it, still without customer or sale, for
    // the save to mark as used.
    Exec("INSERT INTO CAD_CONTROLEOS (CONTROLEOS_CODIGO, CONTROLEOS_OSINI, CONTROLEOS_OSFIM, CONTROLEOS_LETRA) VALUES "
         "(1, 30, 40, 'B')");
    Exec("INSERT INTO CAD_CONTROLEOSITEM (CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS, "
         "CONTROLEOSITEM_LETRA) VALUES (1, 37, 37, 'B')");
    R::TRentalOrder o = Order(2, true);
    o.SwapSale = 99;
    o.SwapPair = 12;
    // The credit belongs to the whole order, not to each sale: with two sales the customer goes
    // from 10 to 60, not to 110, and only the first sale records the 50.
    o.Credit = Currency(50);
    o.Remarks = QString("NOVA");
    o.FormNumber = "37";
    // The trailing space must be trimmed, both in the stored lines and when looking for the form
    // number's row.
    o.Letter = "B ";
    o.FormNumberControl = true;
    const R::TRentalResult r = R::WriteRentals(db(), o);
    EXPECT_EQ(Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 60.0);
    EXPECT_EQ(Value("SELECT OBSERVACAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "NOVA");
    EXPECT_EQ(Rows("SELECT VL_CREDITO FROM VENDA ORDER BY NOTA_FISCAL"), (QStringList{"50", ""}));
    // DISTINCT folds the four lines into one row, so the expected single row also proves that
    // every line got the same swap and form data.
    EXPECT_EQ(Rows("SELECT DISTINCT VENDAITEM_TIPO_RETIRADA, TROCA, VENDAITEM_REF_COMBINADA, VENDAITEM_OS, "
                   "VENDAITEM_LETRA FROM VENDAITEM"),
              QStringList{"TRC | S | 12 | 37 | B"});
    // One form number covers both sales, and its row keeps the quote number of the last one.
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, NF FROM CAD_CONTROLEOSITEM"),
              QStringList{"1 | " + QString::number(r.LastQuote)});
}

// Every row a rental of a combined pair writes (with the customer's credit and remarks and the
// form number's mark), compared column for column with the dump made before the sale document
// owned the sale.
TEST_F(CheckinSave, ARentalOfACombinedPairLeavesTheRowsOfTheReference)
{
    const salerows::TRun run;
    salerows::FixKeys(db());
    Exec("INSERT INTO CAD_CONTROLEOS (CONTROLEOS_CODIGO, CONTROLEOS_OSINI, CONTROLEOS_OSFIM, CONTROLEOS_LETRA) VALUES "
         "(1, 30, 40, 'B')");
    Exec("INSERT INTO CAD_CONTROLEOSITEM (CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS, "
         "CONTROLEOSITEM_LETRA) VALUES (1, 37, 37, 'B')");
    R::TRentalOrder o = Order(1, true);
    o.Credit = Currency(50);
    o.Remarks = QString("NOVA");
    o.FormNumber = "37";
    o.Letter = "B ";
    o.FormNumberControl = true;
    ASSERT_EQ(R::WriteRentals(db(), o).Sales.size(), 1);
    // The customer and form-number tables join the sale tables because this save writes to them
    // too. Without them a change there would go unnoticed.
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_SALE_ROWS_GOLDEN_DIR) + "/locacao-cacambas.txt",
                        salerows::Dump(db(),
                                       salerows::SaleTables() +
                                           QList<salerows::TTable>{{"CLIENTES", "COD_CLIENTE"},
                                                                   {"CAD_CONTROLEOSITEM", "CONTROLEOSITEM_CODIGO"}},
                                       run)
                            .toUtf8()));
    // A rental's header counts its containers in TOT_ITENS; the rest is the rule over its lines.
    SaleDocument::THeaderOnly containers;
    containers.Items = 2;
    EXPECT_EQ(saletotals::Text(
                  saletotals::Disagreements(db(), Value("SELECT MIN(NOTA_FISCAL) FROM VENDA").toInt(), containers)),
              "");
}

TEST_F(CheckinSave, AFaultOnTheThirdSaleLeavesNothingWritten)
{
    Exec("CREATE SEQUENCE GEN_TESTE_FALHA");
    Exec("CREATE EXCEPTION E_TESTE_FALHA 'falha forçada na terceira venda'");
    // The sequence counts the inserts into VENDA and the trigger raises on the third. Two sales
    // with their lines have gone in by then, so there is something to undo.
    Exec("CREATE TRIGGER VENDA_TESTE_FALHA FOR VENDA ACTIVE BEFORE INSERT POSITION 10 AS BEGIN IF "
         "(GEN_ID(GEN_TESTE_FALHA, 1) = 3) THEN EXCEPTION E_TESTE_FALHA; END");
    StayModel::AddEntry(db(), 7, {0, 50, 1, Currency(120), Currency(120), "SV"});
    R::TRentalOrder o = Order(3, true);
    o.Credit = Currency(50);
    o.Remarks = QString("NOVA");
    EXPECT_THROW(R::WriteRentals(db(), o), std::exception);
    EXPECT_EQ(Count("VENDA"), 0);
    EXPECT_EQ(Count("VENDAITEM"), 0);
    // Credit and remarks are part of the same transaction and keep their old values. The user's
    // list keeps its entry as well, so the save can be tried again.
    EXPECT_EQ(Rows("SELECT CLI_CREDITO, OBSERVACAO FROM CLIENTES"), QStringList{"10 | ANTIGA"});
    EXPECT_EQ(StayModel::Entries(db(), 7).size(), 1);

    // The screen: the cause shown, the button enabled again, no swap flag.
    Exec("ALTER SEQUENCE GEN_TESTE_FALHA RESTART WITH 0");
    TcadCheckinF f(nullptr, &db());
    f.LineOfBusiness = "CAÇAMBAS";
    f.UserCode = 7;
    f.MaxDiscount = Currency(10);
    f.SwapMode = true;
    f.SwapSale = 5;
    vcltest::ShowForm(&f);
    // The customer is entered without the search. Text and code are both set because the checks
    // refuse a customer when either is missing.
    f.SuppressSearch = true;
    f.edtCliente->SetText("CONSTRUTORA");
    f.CustomerCode = 1;
    // The change handlers are called by hand after the index is set, so that the form reacts as it
    // would to a user's choice.
    for (auto [box, text] : {std::pair{f.cbTamanho, "M"}, std::pair{f.cbFormaPgto, "NORMAL"}}) {
        box->SetItemIndex(box->Items().IndexOf(text));
        box->OnChange(box);
    }
    f.cbCombinada->SetChecked(true);
    f.edtQtde->SetText("3");
    // The dialog is announced before the press because it opens while the press is still running.
    vcltest::ExpectDialog("falha forçada na terceira venda");
    vcltest::Press(f.btnConcluir);
    EXPECT_TRUE(f.btnConcluir->Enabled());
    EXPECT_FALSE(f.CheckinSaved);
    EXPECT_EQ(Count("VENDA"), 0);
    // Saved once the fault is gone: the swap's flag is set with the commit, and the screen closes.
    Exec("DROP TRIGGER VENDA_TESTE_FALHA");
    // Nothing is typed again: the failed attempt must have left the form's input intact for this
    // second press to save three sales.
    vcltest::Press(f.btnConcluir);
    EXPECT_TRUE(f.CheckinSaved);
    EXPECT_EQ(Count("VENDA"), 3);
    // A swap ends with mrOk after a single save, unlike a plain rental, which stays open for the
    // next one.
    EXPECT_EQ(f.ModalResult(), mrOk);
}

TEST_F(CheckinSave, TheScreenSavesHandsTheSalesOverAndStartsTheNextRental)
{
    // This entry is there before the form opens and is gone afterwards. If it survived, the counts
    // at the end would show a third sale.
    StayModel::AddEntry(db(), 7, {0, 50, 1, Currency(120), Currency(120), "SV"});
    TcadCheckinF f(nullptr, &db());
    f.LineOfBusiness = "CAÇAMBAS";
    f.UserCode = 7;
    f.MaxDiscount = Currency(10);
    QList<int> handed;
    // The caller learns of the new sales through this callback, and the copy is compared with the
    // form's own list below.
    f.AfterSave = [&](const QList<int>& sales) { handed = sales; };
    vcltest::ShowForm(&f);
    // Checks first: nothing is written and the focus goes where the message says.
    vcltest::ExpectDialog("Favor escolher um cliente!");
    vcltest::Press(f.btnConcluir);
    EXPECT_EQ(f.focusWidget(), f.edtCliente);
    f.SuppressSearch = true;
    f.edtCliente->SetText("CONSTRUTORA");
    f.CustomerCode = 1;
    f.edtCliente->SetFocus();
    // The search timer is stopped so that no customer search starts while the test moves on to the
    // other fields.
    f.tmBusca->SetEnabled(false);
    f.cbTamanho->SetFocus();
    f.cbTamanho->SetItemIndex(f.cbTamanho->Items().IndexOf("M"));
    f.cbTamanho->OnChange(f.cbTamanho);
    // Customer and size are now filled in, so the next gap in the order of checks is the payment
    // form.
    vcltest::ExpectDialog("Favor informar a forma de pagamento!");
    vcltest::Press(f.btnConcluir);
    EXPECT_EQ(f.focusWidget(), f.cbFormaPgto);
    EXPECT_EQ(Count("VENDA"), 0);
    f.cbFormaPgto->SetItemIndex(f.cbFormaPgto->Items().IndexOf("NORMAL"));
    f.cbFormaPgto->OnChange(f.cbFormaPgto);
    f.cbCombinada->SetChecked(true);
    // The only price row for this size and form is a combined one, so its 160 can show only after
    // the box is ticked.
    EXPECT_EQ(f.edtValor->Text(), "160,00");
    // The list the screen opened with is empty: one service added again.
    StayModel::AddEntry(db(), 7, {0, 50, 1, Currency(120), Currency(120), "SV"});
    // The entry went straight into the database, past the form, so the list has to be opened
    // again.
    f.OpenList();
    {
        // The question as the desktop shows it, answered "Sim" with Return.
        vcltest::TDesktopDialogs desktop;
        // The handler must be in place before the press. Return goes to the widget holding the
        // focus, or to the dialog itself if there is none, so the test also relies on "Sim" being
        // the default answer.
        vcltest::OnNextDialog([](QDialog& d) {
            EXPECT_FALSE(vcltest::SavePng(&d, "checkin_continuar_incluindo").isEmpty());
            vcltest::PressKey(d.focusWidget() ? d.focusWidget() : &d, VK_RETURN);
        });
        vcltest::Press(f.btnConcluir);
    }
    // One combined container gives a sale with two lines and the service gives a sale with one,
    // hence 2 sales and 3 lines.
    EXPECT_EQ(handed.size(), 2);
    EXPECT_EQ(handed, f.SavedSales);
    EXPECT_EQ(Count("VENDA"), 2);
    EXPECT_EQ(Count("VENDAITEM"), 3);
    // Ready for the next rental of the same customer.
    EXPECT_TRUE(StayModel::Entries(db(), 7).isEmpty());
    EXPECT_EQ(f.cbTamanho->ItemIndex(), -1);
    EXPECT_FALSE(f.cbCombinada->Checked());
    EXPECT_EQ(f.edtValor->Text(), "0,00");
    EXPECT_EQ(f.edtQtde->Text(), "1");
    EXPECT_FALSE(f.cbLocacao->Checked());
    EXPECT_TRUE(f.PickFirst);
    EXPECT_TRUE(f.btnConcluir->Enabled());
    EXPECT_FALSE(f.CheckinSaved); // no swap
}

} // namespace
