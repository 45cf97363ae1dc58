// The check-in screen offscreen on a real database, in both lines of business: the layouts, the
// customer search and its checks, the neighbourhood, the agreements and the swap presets, the
// value checks with the scripted questions and master password, the user's list, and that
// nothing but the list is written.

#include "StaysFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "people/CadClientesU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "services/stays/StayModel.h"
#include "services/stays/cadCheckinU.h"
#include "tests/support/Station.h"

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

using rtl::Currency;

// Gives the tests price rows, customers and debts in the database, and a form built by Make. A
// test sets form fields between Make and ShowForm, because the form reads its presets while it
// opens; typing, picking and leaving fields then go through the static helpers.
class CheckinScreen : public StaysTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the inserts below need its database.
        StaysTest::SetUp();
        // The rows are chosen so that each lookup has one answer. Size M with "NORMAL" has 1, 5
        // and 7 days as single rentals (60, 180, 220) and one row for the pair (5 days, 160). Size
        // G exists under "BOLETO" alone, at 300. Changing a row shifts expected values in most of
        // the container tests.
        const struct {
            int code, days;
            const char* form;
            const char* size;
            const char* combined;
            double value;
        } prices[] = {
            {1, 5, "NORMAL", "M", nullptr, 180}, {2, 7, "NORMAL", "M", nullptr, 220},
            {3, 1, "NORMAL", "M", nullptr, 60},  {4, 5, "NORMAL", "M", "S", 160},
            {5, 5, "BOLETO", "G", nullptr, 300},
        };
        // A row without a combined mark gets a typed null string, so the column is NULL and not an
        // empty text. That keeps rows 1 to 3 and 5 out of the pair's price lookup.
        for (const auto& p : prices)
            Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_TAMANHO, PGTO_COMBINADO, PGTO_VALOR) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {p.code, p.days, p.form, p.size,
                  p.combined ? QVariant(p.combined) : QVariant(QMetaType(QMetaType::QString)), p.value});
    }
    // The keypad hook and the price picker are global to the process, and tests store lambdas in
    // them that capture locals by reference. Both are put back after each test, or a later test
    // would call into a stack frame that is gone.
    void TearDown() override
    {
        PrincipalHooks::Reset();
        cadSelecionaTabelaPreco::Picker() = cadSelecionaTabelaPreco::Run;
        StaysTest::TearDown();
    }
    // Inserts an active customer and returns its code. The names in extraColumns and the values in
    // extra must agree in number and order: "CLI_BLOQUEADO" with {"S"} appends ", CLI_BLOQUEADO"
    // to the columns and one ", ?" to the values. The code and the name are bound first, the
    // extras after them.
    int Customer(int code, const QString& name, const QString& extraColumns = QString(), const QVariantList& extra = {})
    {
        QVariantList params{code, name};
        params << extra;
        Exec(QString("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN%1) VALUES (?, ?, 'ATIVO', "
                     "'S'%2)")
                 .arg(extraColumns.isEmpty() ? QString() : ", " + extraColumns, QString(", ?").repeated(extra.size())),
             params);
        return code;
    }
    // Adds an unpaid instalment. The counter is static, so REC_CODIGO runs 1001, 1002 and on
    // without repeating, however many debts one test adds.
    void Debt(int customer, double value, const QDate& due)
    {
        static int key = 0;
        ++key;
        Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, VL_PARCELA) VALUES (?, ?, 'N', "
             "?, ?)",
             {1000 + key, customer, QDateTime(due, QTime(0, 0)), value});
    }
    // Builds the form on the test database without showing it, so that a caller can still change a
    // field. The maximum discount is a percentage: 10 lets 100,00 go down to 90,00. Today is
    // fixed, which keeps the expected dates independent of the day the tests run.
    std::unique_ptr<TcadCheckinF> Make(const QString& business, int user = 7)
    {
        auto f = std::make_unique<TcadCheckinF>(nullptr, &db());
        f->LineOfBusiness = business;
        f->UserCode = user;
        f->MaxDiscount = Currency(10);
        f->DueHour = "14:00";
        f->EmptyContainerPrice = Currency(90);
        f->Today = kToday;
        return f;
    }
    // The customer as a person takes it: typed, the search after the pause, Enter on the row.
    static void Choose(TcadCheckinF& f, const QString& text)
    {
        // Firing the timer by hand stands for the pause, so no test waits for it. The ASSERT below
        // leaves this helper alone and not the calling test, which goes on with no customer chosen
        // and fails at its own checks.
        f.edtCliente->SetFocus();
        vcltest::Type(f.edtCliente, text);
        vcltest::FireTimer(f.tmBusca);
        ASSERT_TRUE(f.grdClientes->Visible()) << text.toStdString();
        vcltest::PressKey(f.grdClientes, VK_RETURN);
    }
    // Selects by text and then calls OnChange itself, so that the form reacts as it does to a
    // choice made by a person.
    static void Pick(TComboBox* box, const QString& text)
    {
        box->SetItemIndex(box->Items().IndexOf(text));
        if (box->OnChange) box->OnChange(box);
    }
    // The value typed and left, as by Tab.
    static void TypeValue(TEdit* field, const QString& text, TControl* next)
    {
        // The form checks a value when the field loses the focus, not while the text changes. So
        // next must be a control that can take the focus at that moment; otherwise the check does
        // not run.
        field->SetFocus();
        field->SetText(text);
        next->SetFocus();
    }
    static QStringList Items(TComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->Items().Count(); ++i) out << box->Items()[i];
        return out;
    }
    // Adds up the rows of the four tables a finished check-in could touch, for comparing before
    // and after. RDB$DATABASE is Firebird's one-row system table, used here to get a single result
    // row.
    int Written()
    {
        return Value("SELECT (SELECT COUNT(*) FROM VENDA) + (SELECT COUNT(*) FROM VENDAITEM) + (SELECT COUNT(*) FROM "
                     "RECEBER) + (SELECT COUNT(*) FROM CAIXA) FROM RDB$DATABASE")
            .toInt();
    }
    // A Tuesday. The day after it is neither a Sunday nor in another month, so the hotel's default
    // exit is plainly 30/12/26.
    const QDate kToday{2026, 12, 29};
};

TEST_F(CheckinScreen, HotelLayoutWithTheRoomRateByGuests)
{
    // Three different rates let the test tell which column was read: 100 up to two guests, 150
    // from three on, and the base of 80 when the other two are missing.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TIPOITEM, VL_VENDA, VL_2PESSOAS, "
         "VL_4PESSOAS, STATUS) VALUES (101, 'APTO 101', 101, 'APARTAMENTO', 80, 100, 150, 'ATIVO')");
    Customer(1, "HOSPEDE FELIZ");
    auto f = Make("HOTEL");
    f->RoomChoice = "101";
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->Caption(), "Check-IN");
    EXPECT_EQ(f->lblDebito->Caption(), "") << "no debt shown before a customer is chosen";
    EXPECT_EQ(f->Width(), 759);
    EXPECT_EQ(f->Height(), 398);
    // These belong to the container business and must stay hidden here. The name in the message
    // tells which one failed.
    for (TControl* c : std::initializer_list<TControl*>{f->cbTamanho, f->gbServicos, f->cbFormaPgto, f->cbDias,
                                                        f->edtTotalGeral, f->cbVazia, f->edtCep, f->edtDtEntrega})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(f->edtPessoas->Visible());
    EXPECT_EQ(f->edtPessoas->Left(), f->cbTamanho->Left());
    EXPECT_EQ(f->edtHospedes->Width(), 400);
    // The exit hour comes from DueHour as set in Make. The container layout ignores that field and
    // shows 07:00.
    EXPECT_EQ(f->edtHrSaida->Text(), "14:00");
    EXPECT_EQ(f->edtHrEntrega->Text(), "12:00");
    EXPECT_EQ(f->edtDtSaida->Text(), "30/12/26");
    EXPECT_EQ(f->edtApartamento->Text(), "101");
    EXPECT_EQ(f->edtPessoas->Text(), "1");
    // Five guests is past the highest rate column and still takes the 150,00 of four. One guest
    // pays the rate for two, not the base of 80.
    const struct {
        const char* guests;
        const char* rate;
    } cases[] = {{"1", "100,00"}, {"2", "100,00"}, {"3", "150,00"}, {"4", "150,00"}, {"5", "150,00"}};
    for (const auto& c : cases) {
        f->edtPessoas->SetText(c.guests);
        EXPECT_EQ(f->edtValor->Text(), c.rate) << c.guests;
    }
    // Two guests make 100,00 the reference for the discount. At 10% the floor is 90,00, which is
    // accepted; 89,99 is one cent under it, so the dialog appears and the field returns to 100,00.
    f->edtPessoas->SetText("2");
    // A rate lowered beyond the maximum discount goes back to the room's rate.
    TypeValue(f->edtValor, "90,00", f->edtHospedes);
    EXPECT_EQ(f->edtValor->Text(), "90,00");
    vcltest::ExpectDialog("O desconto máximo é de 10% !");
    TypeValue(f->edtValor, "89,99", f->edtHospedes);
    EXPECT_EQ(f->edtValor->Text(), "100,00");
    // A room without rates: its base rate.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TIPOITEM, VL_VENDA, STATUS) VALUES (102, "
         "'APTO 102', 102, 'APARTAMENTO', 80, 'ATIVO')");
    // Changing the room prices it again at once, with the guest count still at 2. Room 102 has
    // neither guest rate, so 80,00 appears. Going back to 101 restores the state the rest of the
    // test builds on.
    f->edtApartamento->SetText("102");
    EXPECT_EQ(f->edtValor->Text(), "80,00");
    f->edtApartamento->SetText("101");

    Choose(*f, "HOSPEDE");
    EXPECT_EQ(f->CustomerCode, 1);
    EXPECT_EQ(f->edtCliente->Text(), "HOSPEDE FELIZ");
    // In the hotel layout the focus goes on to the room after the customer is taken; the container
    // layout goes to the size list instead.
    EXPECT_EQ(QApplication::focusWidget(), f->edtApartamento);
    f->edtHospedes->SetText("MARIA E JOÃO");
    EXPECT_FALSE(vcltest::SavePng(f.get(), "checkin_hotel").isEmpty());
    EXPECT_EQ(vcltest::LayoutFaults(f.get()), QStringList{});
}

TEST_F(CheckinScreen, ContainerLayoutPricesDaysAndThePair)
{
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->Caption(), "Locação");
    EXPECT_EQ(f->Width(), 1022);
    EXPECT_EQ(f->lblValor->Caption(), "Vlr.Locação*:");
    EXPECT_EQ(f->lblEntrada->Caption(), "Dt.Locação*:");
    EXPECT_EQ(f->lblSaida->Caption(), "Dt.Retirada*:");
    EXPECT_EQ(f->lblHospedes->Caption(), "Local Entrega*:");
    EXPECT_EQ(f->edtHospedes->Width(), 289);
    EXPECT_EQ(f->edtHrSaida->Text(), "07:00");
    EXPECT_EQ(f->edtLetra->Text(), ""); // no installation letter
    EXPECT_FALSE(f->edtApartamento->Visible());
    EXPECT_TRUE(f->mmObsCliente->Visible());
    // The payment forms are listed before a size is picked, so "BOLETO" is there although its one
    // row is for size G.
    EXPECT_EQ(Items(f->cbFormaPgto), (QStringList{"BOLETO", "NORMAL"}));

    Pick(f->cbTamanho, "M");
    EXPECT_TRUE(f->cbLocacao->Checked());
    Pick(f->cbFormaPgto, "NORMAL");
    // With M and "NORMAL" the days come from rows 1 to 3 in ascending order; row 4 is for the pair
    // and adds no second 5. The first entry is selected by itself, which leads to row 3 and its
    // 60,00.
    EXPECT_EQ(Items(f->cbDias), (QStringList{"1", "5", "7"}));
    EXPECT_EQ(f->cbDias->Text(), "1");
    EXPECT_EQ(f->edtValor->Text(), "60,00");
    EXPECT_EQ(f->PriceCode, 3);
    // The planned pickup: one more day from noon, a Sunday skipped.
    f->edtDtEntrada->SetText("25/12/26");
    // The term is 1 day and 25/12/26 is a Friday. At 11:59 the pickup is the 26th, a Saturday,
    // which is allowed. At 12:00 the extra day gives the 27th, a Sunday, so it moves on to Monday
    // the 28th.
    f->edtHrEntrada->SetText("11:59");
    f->PlannedExit();
    EXPECT_EQ(f->edtDtSaida->Text(), "26/12/26");
    f->edtHrEntrada->SetText("12:00");
    f->PlannedExit();
    EXPECT_EQ(f->edtDtSaida->Text(), "28/12/26");
    // A delivery date left with "00:00" starts at 11:00.
    f->edtDtEntrega->SetFocus();
    f->edtDtEntrega->SetText("23/12/26");
    // Moving the focus off the date is what fills in the hour. The pickup is then counted from the
    // delivery and no longer from the entry of 25/12/26: the 23rd at 11:00 is before noon, so one
    // day gives the 24th.
    f->edtHrEntrega->SetFocus();
    EXPECT_EQ(f->edtHrEntrega->Text(), "11:00");
    EXPECT_EQ(f->edtDtSaida->Text(), "24/12/26");

    Pick(f->cbDias, "5");
    EXPECT_EQ(f->edtValor->Text(), "180,00");
    EXPECT_EQ(f->edtTotalCacambas->Text(), "180,00");
    // The pair: the second takes the first's size and price.
    f->cbCombinada->SetChecked(true);
    EXPECT_TRUE(f->cbTamanho2->Visible());
    EXPECT_EQ(f->cbTamanho2->Text(), "M");
    // Ticking the pair changes the lookup from row 1 to row 4, so the first value drops from
    // 180,00 to 160,00 as well. With quantity 2 the total is 2 x (160 + 160) = 640,00.
    EXPECT_EQ(f->edtValor->Text(), "160,00");
    EXPECT_EQ(f->edtValor2->Text(), "160,00");
    EXPECT_EQ(f->PriceCode, 4);
    f->edtQtde->SetText("2");
    EXPECT_EQ(f->edtTotalCacambas->Text(), "640,00");
    // Unticking must hide the second value and also clear the second size, so that nothing of the
    // pair is left behind in hidden fields.
    f->cbCombinada->SetChecked(false);
    EXPECT_FALSE(f->edtValor2->Visible());
    EXPECT_EQ(f->cbTamanho2->ItemIndex(), -1);

    // "Ret.Vazia": the empty-container price and seven days.
    f->cbVazia->SetChecked(true);
    EXPECT_EQ(f->edtValor->Text(), "90,00");
    // The days list is replaced by a single entry while the box is ticked and is read again from
    // the price rows when it is unticked.
    EXPECT_EQ(Items(f->cbDias), QStringList{"7"});
    f->cbVazia->SetChecked(false);
    EXPECT_EQ(Items(f->cbDias), (QStringList{"1", "5", "7"}));
    // Unticking "Locação" empties the size and both values.
    f->cbLocacao->SetChecked(false);
    EXPECT_EQ(f->cbTamanho->ItemIndex(), -1);
    EXPECT_EQ(f->edtValor->Text(), "0,00");
}

// The "CAÇAMBAS" layout from the keyboard alone, the keys given to the window as the window system
// gives them: Tab walks from the customer through the kind, the terms and the services to
// "Adicionar" and on round to the customer again, the digit-only fields and the list included;
// Down on the size list right after opening picks the first size, and a customer chosen by
// Enter while a search is still due keeps the search from running after the choice.
TEST_F(CheckinScreen, ContainerLayoutFromTheKeyboardAlone)
{
    Customer(1, "MARIA DA SILVA");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, STATUS) VALUES (50, 'TAXA DE "
         "ENTREGA', 'UN', 30, 'ATIVO')");
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    ASSERT_EQ(QApplication::focusWidget(), f->edtCliente);
    // Qt reports a widget, while the tests compare control names. With no focus, or a focused
    // widget that is no control, the name is empty and the comparison fails without a null being
    // followed.
    auto focused = [] {
        TControl* c = TControl::FromWidget(QApplication::focusWidget());
        return c ? c->Name() : QString();
    };
    auto tab = [&] {
        vcltest::PressWindowKey(f.get(), VK_TAB);
        return focused();
    };
    // Every stop from the customer to "Adicionar", in order.
    const QStringList stops{"rbContenha",  "btnNovo",       "edtAdicCredito", "mmObsCliente", "cbLocacao",
                            "cbOutros",    "cbTamanho",     "cbFormaPgto",    "cbCombinada",  "cbDias",
                            "edtOS",       "edtLetra",      "edtValor",       "edtQtde",      "cbVazia",
                            "edtProduto",  "edtQtdProduto", "cbUnidade",      "edtUnitario",  "edtTotalProduto",
                            "btnAdicionar"};
    // Each turn presses Tab once and compares the new stop, so a control added to or removed from
    // this stretch of the tab order shows up at its exact place.
    for (const QString& stop : stops) ASSERT_EQ(tab(), stop);
    // On through the list and the bottom back to the customer, every Tab moving on.
    QStringList rest;
    // The limit of 40 ends the walk if the ring does not lead back to the customer; the check that
    // the last stop is edtCliente then fails. The assertion inside catches a control that keeps
    // the focus on Tab.
    for (QString at = focused(); at != "edtCliente" && rest.size() < 40;) {
        const QString next = tab();
        ASSERT_NE(next, at) << "Tab stuck";
        rest << (at = next);
    }
    EXPECT_TRUE(rest.contains("grdLista")) << rest.join(' ').toStdString();
    EXPECT_TRUE(rest.contains("edtHospedes")) << rest.join(' ').toStdString();
    EXPECT_TRUE(rest.contains("btnConcluir")) << rest.join(' ').toStdString();
    EXPECT_EQ(rest.last(), "edtCliente");
    // Digits still stay out of the digit-only fields.
    vcltest::Type(f->edtOS, "12a3");
    EXPECT_EQ(f->edtOS->Text(), "123");

    // Right after opening: the size list takes Down at once.
    auto g = Make("CAÇAMBAS");
    vcltest::ShowForm(g.get());
    // The size list is the seventh stop after the customer, so ten presses are enough, and a
    // changed tab order ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 10 && focused() != "cbTamanho"; ++i) vcltest::PressWindowKey(g.get(), VK_TAB);
    ASSERT_EQ(focused(), "cbTamanho");
    // Nothing is selected yet, so the first Down must land on the first entry and not skip it.
    // "BAG" and then "P" also show that the sizes offered do not depend on the price rows, which
    // hold M and G.
    vcltest::PressWindowKey(g.get(), VK_DOWN);
    EXPECT_EQ(g->cbTamanho->Text(), "BAG");
    EXPECT_TRUE(g->cbLocacao->Checked());
    vcltest::PressWindowKey(g.get(), VK_DOWN);
    EXPECT_EQ(g->cbTamanho->Text(), "P");

    // The customer by keys, a search still due when Enter chooses: the choice stands, the focus
    // is on the size list and its first Down picks a size.
    auto h = Make("CAÇAMBAS");
    vcltest::ShowForm(h.get());
    vcltest::Type(h->edtCliente, "MARIA");
    vcltest::FireTimer(h->tmBusca);
    ASSERT_TRUE(h->grdClientes->Visible());
    // The extra text arms the timer again while the grid still shows the rows for "MARIA". The
    // timer is deliberately not fired, so a search is pending when Enter takes the row.
    vcltest::Type(h->edtCliente, " DA");
    ASSERT_TRUE(h->tmBusca->Enabled());
    vcltest::PressWindowKey(h.get(), VK_DOWN);
    ASSERT_EQ(focused(), "grdClientes");
    vcltest::PressWindowKey(h.get(), VK_RETURN);
    EXPECT_EQ(h->CustomerCode, 1);
    EXPECT_FALSE(h->tmBusca->Enabled()) << "no search after the choice";
    EXPECT_FALSE(h->grdClientes->Visible());
    ASSERT_EQ(focused(), "cbTamanho");
    vcltest::PressWindowKey(h.get(), VK_DOWN);
    EXPECT_EQ(h->cbTamanho->Text(), "BAG");
}

TEST_F(CheckinScreen, TypingFastSearchesOnceAndABlockedCustomerIsRed)
{
    Customer(1, "JOANA OBRAS", "CLI_BLOQUEADO", {"S"});
    Customer(2, "JOAO REFORMAS");
    Customer(3, "PEDRO");
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    f->edtCliente->SetFocus();
    // Three keys in a row start no search; they leave the timer armed. One firing then runs a
    // single search and switches the timer off. "JOA" matches JOANA and JOAO but not PEDRO, hence
    // two records.
    vcltest::Type(f->edtCliente, "JOA");
    EXPECT_EQ(f->SearchesRun, 0);
    EXPECT_TRUE(f->tmBusca->Enabled());
    EXPECT_EQ(f->tmBusca->Interval(), 300);
    vcltest::FireTimer(f->tmBusca);
    EXPECT_EQ(f->SearchesRun, 1);
    EXPECT_FALSE(f->tmBusca->Enabled());
    ASSERT_TRUE(f->grdClientes->Visible());
    EXPECT_EQ(f->qryClientes->RecordCount(), 2);

    const QString path = vcltest::SavePng(f.get(), "checkin_customer_grid");
    ASSERT_FALSE(path.isEmpty());
    const QImage img(path);
    // Reads the colour of column 1 in the given row from the saved picture. The point lies 5
    // pixels in from the right edge and 3 down, where a short name leaves plain background. The
    // position is mapped from the grid's viewport to the form, because the picture covers the
    // whole form.
    auto cell = [&](int row) {
        const QRect r = f->grdClientes->visualRect(f->grdClientes->Model()->index(row, 1));
        return img.pixelColor(f->grdClientes->viewport()->mapTo(f.get(), r.topLeft() + QPoint(r.width() - 5, 3)));
    };
    EXPECT_EQ(cell(0), QColor(Qt::red)); // JOANA, blocked
    EXPECT_NE(cell(1), QColor(Qt::red));

    // Down to the grid and Enter on the second row.
    vcltest::PressKey(f->edtCliente, VK_DOWN);
    EXPECT_EQ(QApplication::focusWidget(), f->grdClientes);
    // Enter takes the dataset's current record, so moving the dataset one row on selects JOAO.
    f->qryClientes->Next();
    vcltest::PressKey(f->grdClientes, VK_RETURN);
    EXPECT_EQ(f->CustomerCode, 2);
    EXPECT_EQ(f->edtCliente->Text(), "JOAO REFORMAS");
    EXPECT_FALSE(f->grdClientes->Visible());
    EXPECT_EQ(f->SearchesRun, 1); // taking the name does not search again
    EXPECT_EQ(f->lblDebito->Caption(), "Cliente sem débitos.");
    EXPECT_FALSE(f->btnVerDebitos->Visible());
}

TEST_F(CheckinScreen, OverdueDebtAgainstTheLimit)
{
    // The three cases mark the edges: a debt equal to the limit passes, one cent more asks for the
    // supervisor, and a limit of 0 means no limit, even with 5000 due.
    const struct {
        const char* name;
        double limit, debt;
        bool asks;
    } cases[] = {
        {"ALFA EQUAL", 100, 100, false},
        {"BETA ABOVE", 100, 100.01, true},
        {"GAMA NOLIMIT", 0, 5000, false},
    };
    int code = 1;
    for (const auto& c : cases) {
        Customer(code, c.name, "CLI_VL_LIMITE_MENSAL", {c.limit});
        Debt(code, c.debt, kToday); // due today: overdue
        // Due tomorrow, so it must not count. If it did, ALFA would owe 1099 against its limit of
        // 100 and the keypad would appear.
        Debt(code, 999, kToday.addDays(1));
        ++code;
    }
    QStringList asked;
    bool refuse = true;
    // The hook returns true for a refusal and false for permission. The lambda holds refuse by
    // reference, so changing the variable further down changes the answer without setting the hook
    // again.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& reason) {
        asked << permission + "/" + reason;
        return refuse;
    };
    code = 1;
    for (const auto& c : cases) {
        auto f = Make("CAÇAMBAS");
        vcltest::ShowForm(f.get());
        asked.clear();
        Choose(*f, c.name);
        EXPECT_EQ(asked, c.asks ? QStringList{"SUPERVISOR/CHECKIN CLIENTE DEBITO"} : QStringList{}) << c.name;
        // A refusal drops the customer: the code goes back to -1 and the name is emptied. The debt
        // line and the button stay, so the user can still see why.
        EXPECT_EQ(f->CustomerCode, c.asks ? -1 : code) << c.name;
        EXPECT_EQ(f->edtCliente->Text().isEmpty(), c.asks) << c.name;
        EXPECT_TRUE(f->lblDebito->Caption().startsWith("Débito Atual: ")) << c.name;
        EXPECT_TRUE(f->btnVerDebitos->Visible());
        ++code;
    }
    // Allowed by the supervisor: the customer stays.
    refuse = false;
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    Choose(*f, "BETA");
    EXPECT_EQ(f->CustomerCode, 2);
    EXPECT_EQ(f->lblDebito->Caption(), "Débito Atual: 100,01");
}

TEST_F(CheckinScreen, AddressNeighbourhoodAndTheSwapPresets)
{
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS) VALUES (5, 'CENTRO', 'ATIVO')");
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS) VALUES (6, 'JARDIM AMERICA', 'ATIVO')");
    // This customer has a free-text neighbourhood and a registered code that disagree. The
    // registered name, CENTRO, must win over VILA VELHA, and the lime colour marks it as
    // registered.
    Customer(1, "REGISTRADO",
             "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, REFERENCIA_RESIDENCIAL, BAIRRO_RESIDENCIAL, BAIRRO_CODIGO, "
             "CEP_RESIDENCIAL, CELULAR, TELEFONE_RESIDENCIAL, OBSERVACAO, CPF_CNPJ, EMAIL",
             {"RUA UM", "10", "FUNDOS", "VILA VELHA", 5, "86000-000", "43999990000", "4333330000", "PAGA EM DIA",
              "12345678900", "r@x.com"});
    Customer(2, "LIVRE", "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL, TELEFONE_RESIDENCIAL",
             {"RUA DOIS", "VILA NOVA", "4333331111"});
    {
        auto f = Make("CAÇAMBAS");
        vcltest::ShowForm(f.get());
        Choose(*f, "REGISTRADO");
        EXPECT_EQ(f->edtHospedes->Text(), "RUA UM, 10 - FUNDOS");
        EXPECT_EQ(f->edtBairro->Text(), "CENTRO");
        EXPECT_EQ(f->edtBairro->Color(), clLime);
        EXPECT_EQ(f->NeighbourhoodCode, 5);
        EXPECT_EQ(f->edtCep->Text(), "86000-000");
        EXPECT_EQ(f->edtTelefone->Text().trimmed(), "43999990000");
        EXPECT_EQ(f->edtTelefone2->Text().trimmed(), "4333330000");
        EXPECT_EQ(f->mmObsCliente->Text(), "PAGA EM DIA");
        EXPECT_EQ(f->lblCpf->Caption(), "CPF/CNPJ: 12345678900 - Email:r@x.com");
    }
    {
        auto f = Make("CAÇAMBAS");
        vcltest::ShowForm(f.get());
        Choose(*f, "LIVRE");
        // A missing house number becomes "S/N", and without a reference the " - " part is left
        // out. With no mobile number the home number moves up to the first phone field and the
        // second stays empty.
        EXPECT_EQ(f->edtHospedes->Text(), "RUA DOIS, S/N");
        EXPECT_EQ(f->edtBairro->Text(), "VILA NOVA");
        EXPECT_EQ(f->edtBairro->Color(), clRed);
        EXPECT_EQ(f->NeighbourhoodCode, -1);
        EXPECT_EQ(f->edtTelefone->Text().trimmed(), "4333331111");
        EXPECT_EQ(f->edtTelefone2->Text().trimmed(), "");
        // The look-up takes a registered one, and "Atualizar Cadastro" writes it to the customer.
        f->edtBairro->SetFocus();
        // The neighbourhood list opens while the text changes, with no timer to fire. The first
        // Enter moves into the list and the second takes the row.
        f->edtBairro->SetText("JARDIM");
        ASSERT_TRUE(f->grdBairros->Visible());
        vcltest::PressKey(f->edtBairro, VK_RETURN);
        EXPECT_EQ(QApplication::focusWidget(), f->grdBairros);
        vcltest::PressKey(f->grdBairros, VK_RETURN);
        EXPECT_EQ(f->NeighbourhoodCode, 6);
        EXPECT_EQ(f->edtBairro->Text(), "JARDIM AMERICA");
        EXPECT_EQ(f->edtBairro->Color(), clLime);
        EXPECT_EQ(QApplication::focusWidget(), f->edtCep);
        vcltest::ExpectDialog("Bairro Atualizado com sucesso!");
        vcltest::Press(f->btnAtualizarBairro);
        EXPECT_EQ(Value("SELECT BAIRRO_CODIGO FROM CLIENTES WHERE COD_CLIENTE = 2").toInt(), 6);
    }
    {
        // A swap: the replaced line's texts win over the customer's, the entry is the line's end.
        auto f = Make("CAÇAMBAS");
        f->SwapMode = true;
        f->SwapDateTime = QDateTime(QDate(2026, 12, 20), QTime(15, 30));
        f->PresetAddress = "OBRA NOVA, 99";
        f->PresetNeighbourhood = "VILA RICA";
        f->PresetCep = "86100-000";
        f->PresetPhone = "4391112222";
        f->PresetPhone2 = "4393334444";
        f->PresetRemarks = "PORTAO AZUL";
        // Customer 1 has an address, a neighbourhood and phones of its own, which makes the checks
        // below meaningful: each of those fields must show the preset. The name is the one text
        // still read from the customer.
        f->CustomerCode = 1;
        vcltest::ShowForm(f.get());
        EXPECT_EQ(f->edtDtEntrada->Text(), "20/12/26");
        EXPECT_EQ(f->edtHrEntrada->Text(), "15:30");
        EXPECT_EQ(f->edtCliente->Text(), "REGISTRADO");
        EXPECT_EQ(f->edtHospedes->Text(), "OBRA NOVA, 99");
        EXPECT_EQ(f->edtBairro->Text(), "VILA RICA");
        EXPECT_EQ(f->edtCep->Text(), "86100-000");
        EXPECT_EQ(f->edtTelefone->Text().trimmed(), "4391112222");
        EXPECT_EQ(f->edtTelefone2->Text().trimmed(), "4393334444");
        EXPECT_EQ(f->edtObs->Text(), "PORTAO AZUL");
    }
}

// The console needs the station's data module, as the main window has it.
class CheckinOnStation : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The order matters: the configuration is written before the station is opened. The rows
        // this test needs go in through the same station object.
        st.WriteConfig();
        st.Open();
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TStation st;
};

TEST_F(CheckinOnStation, VerDebitosOpensTheConsoleOnTheCustomer)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (3, 'DEVEDOR', 'ATIVO', "
            "'S')");
    // Due five days before the real date, because this form is made without the fixed Today that
    // Make sets.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, VL_PARCELA) VALUES (1, 3, 'N', "
            "?, 50)",
            {QDateTime(QDate::currentDate().addDays(-5), QTime(0, 0))});
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& reason) {
        asked << permission + "/" + reason;
        return false;
    };
    // No database is passed here, so the form works on the station's, where the customer was just
    // inserted.
    TcadCheckinF f(nullptr);
    f.LineOfBusiness = "CAÇAMBAS";
    f.ReceivablesRight = false;
    vcltest::ShowForm(&f);
    f.edtCliente->SetFocus();
    vcltest::Type(f.edtCliente, "DEVEDOR");
    vcltest::FireTimer(f.tmBusca);
    vcltest::PressKey(f.grdClientes, VK_RETURN);
    ASSERT_TRUE(f.btnVerDebitos->Visible());
    EXPECT_EQ(f.lblDebito->Caption(), "Débito Atual: 50,00");
    // The handler is registered before the button is pressed, because the press opens the console
    // modally and does not return until it closes. It checks that the console is already narrowed
    // to this customer.
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
        EXPECT_EQ(c.edtCliente->Text(), "3-DEVEDOR");
        EXPECT_FALSE(c.cbTodosClientes->Checked());
        EXPECT_TRUE(c.PorCliente);
    });
    vcltest::Press(f.btnVerDebitos);
    EXPECT_EQ(asked, QStringList{"RECEBER/CONTAS A RECEBER"}); // the user has no right of their own
    EXPECT_EQ(f.focusWidget(), f.cbTamanho);
    // A refused keypad opens nothing.
    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return true; };
    // No modal window is announced for this press, since the refusal must stop before the console
    // is created.
    vcltest::Press(f.btnVerDebitos);
}

TEST_F(CheckinScreen, NewCustomerThroughTheRegistryReturnMode)
{
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    // Stands for a person saving a new customer. The row must exist before the window returns,
    // because the form then reads the name from the table by the code handed back.
    vcltest::ExpectModal<TCadClientesF>([this](TCadClientesF& c) {
        EXPECT_TRUE(c.ReturnMode);
        Customer(9, "RECEM CHEGADO");
        c.SavedCustomerCode = 9;
    });
    vcltest::Press(f->btnNovo);
    EXPECT_EQ(f->CustomerCode, 9);
    EXPECT_EQ(f->edtCliente->Text(), "RECEM CHEGADO");
    EXPECT_EQ(f->focusWidget(), f->cbTamanho);
    // The registry is closed without a saved code. The customer field is emptied, although
    // customer 9 was chosen before, and the focus goes back to it.
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF&) {});
    vcltest::Press(f->btnNovo);
    EXPECT_EQ(f->edtCliente->Text(), "");
    EXPECT_EQ(f->focusWidget(), f->edtCliente);
}

TEST_F(CheckinScreen, FixedAndQuotaAgreements)
{
    Customer(1, "FIXO LTDA", "CLI_VLMENSAL, CLI_TAMMENSALISTA, FORMAPGTO_1, DIAS_1", {250.0, "M", "NORMAL", 7});
    Customer(2, "COTA CHEIA", "CLI_VLCOMBINADO, CLI_MAXTROCA, CLI_TAMCOMBINADO, FORMAPGTO_2, DIAS_2",
             {400.0, 4, "M", "NORMAL", 5});
    Customer(3, "COTA ABERTA", "CLI_VLCOMBINADO, CLI_MAXTROCA, CLI_TAMCOMBINADO, FORMAPGTO_2, DIAS_2",
             {400.0, 4, "M", "NORMAL", 5});
    int sale = 1;
    // Four quota rentals for customer 2 and three for customer 3, against a monthly maximum of 4.
    // The next rental is therefore the 5th for one, past the quota, and the 4th for the other,
    // still inside it.
    for (int customer : {2, 2, 2, 2, 3, 3, 3}) {
        AddSale(sale, "ORÇAMENTO", QVariant(), customer);
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, INICIO, MENSALISTA) VALUES (?, 1, ?, 'S')",
             {sale, QDateTime(QDate::currentDate(), QTime(8, 0))});
        ++sale;
    }
    {
        auto f = Make("CAÇAMBAS");
        vcltest::ShowForm(f.get());
        Choose(*f, "FIXO");
        EXPECT_EQ(f->btnMensalista->Caption(), "Combinado Fixo");
        EXPECT_TRUE(f->btnMensalista->Visible());
        EXPECT_EQ(f->cbTamanho->Text(), "M");
        EXPECT_EQ(f->cbFormaPgto->Text(), "NORMAL");
        EXPECT_EQ(f->cbDias->Text(), "7");
        // The agreement's 250,00 wins over the 220,00 that the price row for M, "NORMAL" and 7
        // days would give.
        EXPECT_EQ(f->edtValor->Text(), "250,00");
        EXPECT_TRUE(f->FixedAgreementHeld);
        EXPECT_TRUE(f->lblFormaVermelha->Visible());
    }
    {
        auto f = Make("CAÇAMBAS");
        // The rentals above start on the real current date and are counted by month, so this form
        // must use the same date and not the fixed one.
        f->Today = QDate::currentDate();
        vcltest::ShowForm(f.get());
        vcltest::ExpectDialog("Atingido o limite de locação do mês! Será cobrada locação normalmente.");
        Choose(*f, "COTA CHEIA");
        EXPECT_EQ(f->btnMensalista->Caption(), "Mensalista 5ª Locação");
        EXPECT_FALSE(f->QuotaRental);
        EXPECT_FALSE(f->lblFormaVermelha->Visible());
    }
    {
        auto f = Make("CAÇAMBAS");
        f->Today = QDate::currentDate();
        vcltest::ShowForm(f.get());
        Choose(*f, "COTA ABERTA");
        EXPECT_EQ(f->btnMensalista->Caption(), "Mensalista 4ª Locação");
        EXPECT_TRUE(f->QuotaRental);
        // 400 divided by the 4 rentals of the quota gives 100,00 each, not the 180,00 of the price
        // row.
        EXPECT_EQ(f->edtValor->Text(), "100,00");
        EXPECT_EQ(f->cbDias->Text(), "5");
        // The quota's unit price is the reference: exactly 10% off passes, a cent more does not.
        TypeValue(f->edtValor, "90,00", f->edtQtde);
        EXPECT_EQ(f->edtValor->Text(), "90,00");
        vcltest::ExpectDialog("O desconto máximo é de 10% !");
        TypeValue(f->edtValor, "89,99", f->edtQtde);
        EXPECT_EQ(f->edtValor->Text(), "100,00");
    }
}

TEST_F(CheckinScreen, SwapPresetsFromTheReplacedRentalOrTheFallbacks)
{
    Customer(1, "TROCADOR");
    AddSale(10, "ORÇAMENTO");
    Exec(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, PGTO_CODIGO, VENDAITEM_VLANTERIOR) VALUES (10, 1, 2, 200)");
    AddSale(11, "ORÇAMENTO");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_VLANTERIOR) VALUES (11, 1, 190)");
    // Opens a swap for one line of the given sale. The browser row carries size G, which differs
    // from the M of the replaced rental in sale 10, so the size shown tells which source was used.
    // All of it must be set before ShowForm.
    auto open = [&](int sale) {
        auto f = Make("CAÇAMBAS");
        f->SwapMode = true;
        f->SwapSale = sale;
        f->SwapItem = 1;
        f->SwapDateTime = QDateTime(QDate(2026, 12, 21), QTime(9, 0)); // a Monday
        f->BrowserRow.CustomerCode = 1;
        f->BrowserRow.CustomerName = "TROCADOR";
        f->BrowserRow.Size = "G";
        f->BrowserRow.Address = "RUA DA OBRA, 5";
        vcltest::ShowForm(f.get());
        return f;
    };
    {
        auto f = open(10);
        EXPECT_EQ(f->edtCliente->Text(), "TROCADOR");
        EXPECT_EQ(f->CustomerCode, 1);
        EXPECT_EQ(f->edtHospedes->Text(), "RUA DA OBRA, 5");
        EXPECT_EQ(f->cbTamanho->Text(), "M");
        EXPECT_EQ(f->cbFormaPgto->Text(), "NORMAL");
        EXPECT_EQ(f->cbDias->Text(), "7");
        // Price code 2 on the replaced line leads to the current row: M, 7 days and 220,00. The
        // line's earlier value of 200 is not used. Seven days from Monday the 21st at 09:00 give
        // Monday the 28th, with no extra day and no Sunday to skip.
        EXPECT_EQ(f->edtValor->Text(), "220,00");
        EXPECT_EQ(f->PriceCode, 2);
        EXPECT_EQ(f->edtDtSaida->Text(), "28/12/26");
        EXPECT_EQ(QApplication::focusWidget(), f->cbTamanho);
    }
    {
        auto f = open(11);
        // Sale 11 has no price code, so the size comes from the browser row, the terms fall back
        // to "NORMAL" and 5 days, and the value is the line's earlier 190. No price row matches G
        // with "NORMAL", so the value cannot have come from the table.
        EXPECT_EQ(f->cbTamanho->Text(), "G");
        EXPECT_EQ(f->cbFormaPgto->Text(), "NORMAL");
        EXPECT_EQ(f->cbDias->Text(), "5");
        EXPECT_EQ(f->edtValor->Text(), "190,00");
    }
}

TEST_F(CheckinScreen, SecondValueNeedsAnAdministratorUnlessSupervisor)
{
    AddPasswordUsers();
    // Opens a form with the pair ticked at 160,00 each. The check inside is an EXPECT because the
    // lambda returns the form, and a gtest ASSERT works only where the function returns void.
    auto pair = [&](bool supervisor) {
        auto f = Make("CAÇAMBAS");
        f->Supervisor = supervisor;
        vcltest::ShowForm(f.get());
        Pick(f->cbTamanho, "M");
        Pick(f->cbFormaPgto, "NORMAL");
        f->cbCombinada->SetChecked(true);
        EXPECT_EQ(f->edtValor2->Text(), "160,00");
        return f;
    };
    {
        auto f = pair(true);
        // From 160,00 to 100,00 is 37.5% off, far beyond the 10% maximum, yet a supervisor gets
        // neither the password question nor the discount message. The first value follows the
        // second.
        TypeValue(f->edtValor2, "100,00", f->edtQtde);
        EXPECT_EQ(f->edtValor2->Text(), "100,00"); // no question
        EXPECT_EQ(f->edtValor->Text(), "100,00");
    }
    // Every case gets a fresh form, so a password accepted or refused earlier has no effect on the
    // next. The dialogs are scripted before the field is left, and verifying inside the loop ties
    // a dialog that did not appear to its own case.
    for (const TPasswordCase& c : PasswordCases("160,00", "150,00")) {
        auto f = pair(false);
        ExpectPasswordDialogs(c);
        TypeValue(f->edtValor2, "150,00", f->edtQtde);
        EXPECT_EQ(f->edtValor2->Text(), c.Shown) << c.Password;
        EXPECT_EQ(f->edtValor->Text(), c.Shown);
        vcltest::Verify();
    }
}

TEST_F(CheckinScreen, TheUsersListAndThePriceTables)
{
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, STATUS) VALUES (50, 'LIMPEZA DE "
         "OBRA', 'SV', 120, 'ATIVO')");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, STATUS) VALUES (51, 'LONA PRETA', "
         "'M2', 8.5, 'ATIVO')");
    Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, 51, 'ATACADO', "
         "7.123456)");
    // An earlier list of this user and one of another user.
    StayModel::AddEntry(db(), 7, {0, 50, 1, Currency(120), Currency(120), "SV"});
    StayModel::AddEntry(db(), 8, {0, 50, 2, Currency(120), Currency(240), "SV"});
    auto f = Make("CAÇAMBAS", 7);
    vcltest::ShowForm(f.get());
    // Opening the form clears the rows this user left behind and touches nobody else's. Were the
    // old entry of 120 kept, the services total below would read 360,00 and not 240,00.
    EXPECT_TRUE(StayModel::Entries(db(), 7).isEmpty());
    EXPECT_EQ(StayModel::Entries(db(), 8).size(), 1);
    EXPECT_FALSE(f->cbOutros->Checked());

    // Types into the product field and takes the first match: the first Enter moves into the list,
    // the second chooses the row. Unlike the customer search, the list opens without a timer being
    // fired.
    auto take = [&](const QString& text) {
        f->edtProduto->SetFocus();
        vcltest::Type(f->edtProduto, text);
        ASSERT_TRUE(f->grdProdutos->Visible());
        vcltest::PressKey(f->edtProduto, VK_RETURN);
        vcltest::PressKey(f->grdProdutos, VK_RETURN);
    };
    take("LIMP");
    EXPECT_EQ(f->edtProduto->Text(), "LIMPEZA DE OBRA");
    EXPECT_EQ(f->edtUnitario->Text(), "120,00");
    EXPECT_EQ(f->edtQtdProduto->Text(), "1,00");
    EXPECT_EQ(f->cbUnidade->Text(), "SV");
    EXPECT_EQ(QApplication::focusWidget(), f->edtQtdProduto);
    // The line total is worked out when the quantity is left, so the focus moves before the check:
    // 2 x 120,00 = 240,00.
    f->edtQtdProduto->SetText("2");
    f->edtUnitario->SetFocus();
    EXPECT_EQ(f->edtTotalProduto->Text(), "240,00");
    vcltest::Press(f->btnAdicionar);
    EXPECT_TRUE(f->cbOutros->Checked());
    EXPECT_EQ(f->edtTotalServicos->Text(), "240,00");
    EXPECT_EQ(f->edtTotalGeral->Text(), "240,00");
    EXPECT_EQ(f->edtQtdProduto->Text(), "0,00");

    // A price table chosen: rounded to four decimals, shown with two, named after the table.
    cadSelecionaTabelaPreco::Picker() = [](const cadSelecionaTabelaPreco::TPickRequest& r) {
        EXPECT_EQ(r.ProductCode, 51);
        // The table holds 7.123456 and the pick carries it rounded to 7.1235. The field shows
        // 7,12, and with the default quantity of 1 the services total goes from 240,00 to 247,12.
        return cadSelecionaTabelaPreco::TPick{true, "ATACADO", Currency(7.1235), 1};
    };
    take("LONA");
    EXPECT_EQ(f->edtProduto->Text(), "LONA PRETA - ATACADO");
    EXPECT_EQ(f->edtUnitario->Text(), "7,12");
    vcltest::Press(f->btnAdicionar);
    EXPECT_EQ(f->edtTotalServicos->Text(), "247,12");
    // Cancelled: an empty text, and "Adicionar" adds nothing.
    cadSelecionaTabelaPreco::Picker() = [](const cadSelecionaTabelaPreco::TPickRequest&) {
        return cadSelecionaTabelaPreco::TPick{};
    };
    take("LONA");
    EXPECT_EQ(f->edtProduto->Text(), "");
    EXPECT_EQ(f->edtUnitario->Text(), "0,00");
    vcltest::Press(f->btnAdicionar);
    // Still the two rows added before: with the pick cancelled, the press on the button must not
    // store a line with an empty product.
    EXPECT_EQ(StayModel::Entries(db(), 7).size(), 2);

    // Another user's screen at the same time sees only its own rows.
    {
        // Opened while user 7's form still holds two rows and user 8 has one. It must start empty,
        // and opening it must not clear theirs.
        auto other = Make("CAÇAMBAS", 9);
        vcltest::ShowForm(other.get());
        EXPECT_EQ(other->qryLista->RecordCount(), 0);
    }
    EXPECT_EQ(StayModel::Entries(db(), 8).size(), 1);

    // Deleting both rows: the question, and the last one unticks "Outros".
    for (int left : {1, 0}) {
        f->grdLista->SetFocus();
        // The question is scripted once per deletion, ahead of the key that raises it. One row is
        // left after the first round and none after the second.
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
        vcltest::PressKey(f->grdLista, VK_DELETE);
        EXPECT_EQ(f->qryLista->RecordCount(), left);
    }
    EXPECT_FALSE(f->cbOutros->Checked());
    EXPECT_EQ(f->edtTotalServicos->Text(), "0,00");
}

TEST_F(CheckinScreen, BadMoneyReadsAsZeroAndNothingButTheListIsWritten)
{
    Customer(1, "CLIENTE QUIETO");
    // Taken after the customer is inserted, so the test's own set-up does not count as a write.
    // The customer table is compared by content as well, because a changed remark would leave the
    // row counts as they were.
    const int before = Written();
    const QString customerRow = Rows("SELECT * FROM CLIENTES").join("\n");
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    Choose(*f, "QUIETO");
    Pick(f->cbTamanho, "M");
    Pick(f->cbFormaPgto, "NORMAL");
    Pick(f->cbDias, "5");
    // An unreadable value is 0,00, and the check against the price row restores it.
    vcltest::ExpectDialog("O desconto máximo é de 10% !");
    // The text reads as 0,00, which against 180,00 is a discount of 100%. That is why the discount
    // message appears and not one about a bad number.
    TypeValue(f->edtValor, "12,,3x", f->edtQtde);
    EXPECT_EQ(f->edtValor->Text(), "180,00");
    f->edtUnitario->SetFocus();
    f->edtUnitario->SetText("abc");
    f->edtTotalProduto->SetFocus();
    // The service's unit price has no reference to go back to, so here the zero stays.
    EXPECT_EQ(f->edtUnitario->Text(), "0,00");
    // Edits the customer's remarks and the credit and then closes without finishing, to show that
    // neither reaches the database.
    f->mmObsCliente->SetText("OUTRA NOTA");
    f->edtAdicCredito->SetText("50,00");
    f->Close();
    EXPECT_EQ(Written(), before);
    EXPECT_EQ(Rows("SELECT * FROM CLIENTES").join("\n"), customerRow);
}

TEST_F(CheckinScreen, ContainerSnapshotWithAPairTheAgreementAndTwoServices)
{
    Customer(1, "COTA LTDA",
             "CLI_VLCOMBINADO, CLI_MAXTROCA, CLI_TAMCOMBINADO, FORMAPGTO_2, DIAS_2, "
             "ENDERECO_RESIDENCIAL",
             {400.0, 4, "M", "NORMAL", 5, "AV. BRASIL"});
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, STATUS) VALUES (50, 'LIMPEZA DE "
         "OBRA', 'SV', 120, 'ATIVO')");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, VL_VENDA, STATUS) VALUES (51, 'LONA PRETA', "
         "'M2', 8.5, 'ATIVO')");
    auto f = Make("CAÇAMBAS");
    vcltest::ShowForm(f.get());
    Choose(*f, "COTA");
    EXPECT_EQ(f->btnMensalista->Caption(), "Mensalista 1ª Locação");
    // The agreement gives M, "NORMAL" and 5 days, for which a pair row exists, so the second value
    // can appear next to the agreement button in the same picture.
    f->cbCombinada->SetChecked(true);
    // Neither product has a price table in this test, so each is added at its base price and the
    // picker is not replaced.
    for (const char* p : {"LIMPEZA", "LONA"}) {
        f->edtProduto->SetFocus();
        vcltest::Type(f->edtProduto, p);
        vcltest::PressKey(f->edtProduto, VK_RETURN);
        vcltest::PressKey(f->grdProdutos, VK_RETURN);
        vcltest::Press(f->btnAdicionar);
    }
    EXPECT_EQ(f->qryLista->RecordCount(), 2);
    EXPECT_TRUE(f->btnMensalista->Visible());
    EXPECT_TRUE(f->edtValor2->Visible());
    // Puts the focus in a known place, so the picture does not depend on where the last press left
    // it.
    f->edtCliente->SetFocus();
    EXPECT_FALSE(vcltest::SavePng(f.get(), "checkin_cacambas").isEmpty());
    EXPECT_EQ(vcltest::LayoutFaults(f.get()), QStringList{});
}

} // namespace
