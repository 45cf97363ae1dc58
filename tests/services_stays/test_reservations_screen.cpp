// The reservations screen against the test database: the coloured list and its legend, the rooms
// free while a date is typed, "&Calc.", storing and deleting, the exchange with the booking site
// behind "F6 - Atualizar" and the voucher.

#include "StaysFixture.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "services/stays/HotelScreens.h"
#include "services/stays/cadReservasU.h"
#include "services/stays/cadTrocaDataEntradaU.h"
#include "services/stays/relVoucherU.h"
#include "tests/core/CoreFixture.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/Golden.h"

namespace {

namespace ResTelaR = cadReservasRules;

// Runs the reservations screen through its keys, buttons and hooks, and checks the list, the edit
// state and the CAD_RESERVA rows it leaves. The first fixture opens the form alone on a fixed day,
// with the clock, the booking site and the waiting replaced by functions. The second puts it on a
// hotel's station with the main window and the sale screen, and follows a reservation until it is
// a stay. There the dates are counted from the real current day. Modal windows are answered by
// callbacks queued before the key or click that opens them.
const QDate kResTelaHoje(2026, 7, 10);

// Works with two customers, one user and two rooms. Make gives a shown form, Reserva stores rows
// without using the screen, and `esperas` collects the pauses the form asks for.
class ReservationsScreen : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (1, 'ANA SOUZA', "
             "'ATIVO', 'S')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (2, 'BRUNO LIMA', "
             "'ATIVO', 'S')");
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'RECEPCAO', 'ATIVO')");
        AddUnit(11, 101, "APARTAMENTO");
        AddUnit(12, 102, "APARTAMENTO");
        // Both rooms cost 100 a night, the base of the values expected from "&Calc.".
        Exec("UPDATE PRODUTOS SET NOME_PRODUTO = 'APTO ' || PROD_APTO, VL_VENDA = 100 WHERE PROD_APTO IS NOT NULL");
    }
    // Stores for customer 1 and user 5 through the same rule the screen saves with, and returns
    // the new key.
    int Reserva(int produto, const QDateTime& entrada, const QDateTime& saida, const QString& online = QString())
    {
        ResTelaR::TReserva r;
        r.Cliente = 1;
        r.Produto = produto;
        r.Data = QDateTime(kResTelaHoje.addDays(-3), QTime(9, 0));
        r.Entrada = entrada;
        r.Saida = saida;
        r.Valor = rtl::Currency(180);
        r.Pessoas = 2;
        r.Descricao = "ANA E JOAO";
        const int codigo = ResTelaR::Grava(db(), r, 5);
        // The sent mark has to be set after storing, because Grava empties it.
        if (!online.isEmpty())
            Exec("UPDATE CAD_RESERVA SET RESERVA_ONLINE = ?, RESERVA_TRANSMITIDA = 'S' WHERE RESERVA_CODIGO = ?",
                 {online, codigo});
        return codigo;
    }
    // The hooks are set before ShowForm, so that nothing the form does while opening uses the real
    // clock or site settings.
    std::unique_ptr<TcadReservasF> Make(bool site = false)
    {
        auto f = std::make_unique<TcadReservasF>(nullptr, &db());
        f->User = 5;
        f->Now = [] { return QDateTime(kResTelaHoje, QTime(9, 0)); };
        f->SiteConfigurado = [site] { return site; };
        // Records the pause instead of waiting. The function holds the fixture's pointer, so the
        // form must not outlive the test.
        f->Espera = [this](int ms) { esperas << ms; };
        vcltest::ShowForm(f.get());
        return f;
    }
    // A date field typed and left for the next control.
    static void Digita(TcadReservasF&, TFlatEdit* e, const QString& texto, QWidget* depois)
    {
        e->SetFocus();
        e->SetText(texto);
        // Leaving the field is what makes the form act on the date, as setting the text alone
        // leaves rooms and check-out as they were.
        depois->setFocus();
        vcltest::ProcessEvents();
    }
    // Reads the form's own list of free rooms, not the grid, so there is no heading row to skip.
    static QStringList Livres(const TcadReservasF& f)
    {
        QStringList out;
        for (const ResTelaR::TDisponivel& d : f.Disponiveis()) out << d.Nome;
        return out;
    }
    QList<int> esperas;
};

TEST_F(ReservationsScreen, TheListIsColouredByTheCheckInAndTheLegendSaysHow)
{
    // The four check-ins fall on both sides of each limit: today, yesterday, seven days ahead
    // (still the week's colour) and eight days ahead (the later one).
    Reserva(11, QDateTime(kResTelaHoje, QTime(14, 0)), QDateTime(kResTelaHoje.addDays(1), QTime(12, 0)), "S");
    Reserva(12, QDateTime(kResTelaHoje.addDays(-1), QTime(14, 0)), QDateTime(kResTelaHoje, QTime(12, 0)));
    Reserva(11, QDateTime(kResTelaHoje.addDays(7), QTime(12, 0)), QDateTime(kResTelaHoje.addDays(8), QTime(12, 0)));
    Reserva(12, QDateTime(kResTelaHoje.addDays(8), QTime(12, 0)), QDateTime(kResTelaHoje.addDays(9), QTime(12, 0)));
    auto f = Make();
    // By check-in: yesterday's first.
    QList<int> cores;
    // The rows were stored with today's first, so this also checks the order of the list.
    for (f->qryReservas->First(); !f->qryReservas->Eof(); f->qryReservas->Next())
        cores << f->CorDaLinha(rtl::DateTimeToQDateTime(f->qryReservas->FieldByName("RESERVA_ENTRADA")->AsDateTime()));
    EXPECT_EQ(cores, (QList<int>{33023, 65280, 16747718, 16240027}));
    // The legend has to use the same numbers as the rows: 65280 for today, 33023 for missed,
    // 16747718 for the week and 16240027 for later ones.
    EXPECT_EQ((QList<int>{f->shpHoje->BrushColor(), f->shpPerdidas->BrushColor(), f->shpSemana->BrushColor(),
                          f->shpFuturas->BrushColor()}),
              (QList<int>{65280, 33023, 16747718, 16240027}));
    // The loop ended past the last row. The buttons depend on the current row, so the list goes
    // back to yesterday's reservation, which can still be used.
    f->qryReservas->First();
    EXPECT_TRUE(f->btnUtilizar->Enabled());
    EXPECT_FALSE(f->edtEntrada->Enabled());
    EXPECT_FALSE(f->btnAtualizar->Enabled()); // no booking site set up
    EXPECT_FALSE(vcltest::SavePng(f.get(), "reservas").isEmpty());
    EXPECT_EQ(vcltest::LayoutFaults(f.get()), QStringList{});

    // A new reservation: the list of free rooms over the reservations, which lose their colours.
    vcltest::PressWindowKey(f.get(), VK_F2);
    EXPECT_EQ(f->Estado(), TcadReservasF::TEstado::Inserindo);
    EXPECT_TRUE(f->grdDisponivel->Visible());
    EXPECT_EQ(f->focusWidget(), f->edtEntrada);
    // The proposed check-in is noon of the current day, not the 9:00 of the fixed clock.
    EXPECT_EQ(f->edtEntrada->Text(), "10/07/2026 12:00");
    // The same check-in was 65280 while browsing. During an edit each row gets the plain window
    // colour.
    EXPECT_EQ(f->CorDaLinha(QDateTime(kResTelaHoje, QTime(14, 0))), clWindow);
    // The two buttons and their keys change meaning with the state: F3 edits or saves, F4 deletes
    // or cancels. This is why the F4 below asks nothing and deletes nothing.
    EXPECT_EQ(f->btnAlterar->Caption(), "F3 - Salvar");
    EXPECT_EQ(f->btnExcluir->Caption(), "F4 - Cancelar");
    for (TButton* b : {f->btnCadastrar, f->btnUtilizar, f->btnVoucher, f->btnAtualizar}) EXPECT_FALSE(b->Enabled());
    // During an edit the room is picked from the list of free rooms, not from this box.
    EXPECT_FALSE(f->cbApto->Enabled());
    EXPECT_FALSE(vcltest::SavePng(f.get(), "reservas_disponiveis").isEmpty());
    // F4 abandons it, and the colours come back.
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(f->Estado(), TcadReservasF::TEstado::Navegando);
    EXPECT_FALSE(f->grdDisponivel->Visible());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 4);
}

TEST_F(ReservationsScreen, TheRoomsFreeFollowTheDatesAndAChangedDateEmptiesTheRoom)
{
    // Room 101 is taken from noon of the 10th to noon of the 12th of August, and the periods below
    // lie across or beside it.
    Reserva(11, QDateTime(QDate(2026, 8, 10), QTime(12, 0)), QDateTime(QDate(2026, 8, 12), QTime(12, 0)));
    auto f = Make();
    f->btnCadastrar->Click();
    struct Caso {
        const char *entrada, *saida;
        QStringList livres;
    };
    const Caso casos[] = {
        {"11/08/2026 12:00", "13/08/2026 12:00", {"APTO 102"}},
        {"12/08/2026 14:00", "14/08/2026 12:00", {"APTO 101", "APTO 102"}}, // it leaves on the first day
        {"08/08/2026 14:00", "10/08/2026 12:00", {"APTO 101", "APTO 102"}}, // it arrives on the last
    };
    for (const Caso& c : casos) {
        // Both dates are typed and left in turn. In the first case the 11th to the 13th overlaps
        // the booking, so only room 102 remains.
        Digita(*f, f->edtEntrada, c.entrada, f->edtSaida);
        Digita(*f, f->edtSaida, c.saida, f->edtPessoas);
        EXPECT_EQ(Livres(*f), c.livres) << c.entrada;
    }
    // Free until the booking of the 10th.
    EXPECT_EQ(f->grdDisponivel->Cells(1, 1), "10/08/2026 12:00");
    // The argument is the grid row, with the heading as row 0, so 1 is the first free room.
    f->EscolheApto(1);
    EXPECT_EQ(f->Produto(), 11);
    EXPECT_EQ(f->cbApto->Text(), "APTO 101");
    EXPECT_FALSE(f->grdDisponivel->Visible());
    EXPECT_EQ(f->focusWidget(), f->edtPessoas);
    // The room was chosen for the old dates and may be taken on the new ones, so moving the
    // check-in drops it and it must be picked again.
    Digita(*f, f->edtEntrada, "09/08/2026 14:00", f->edtPessoas);
    EXPECT_EQ(f->Produto(), 0);
    EXPECT_EQ(f->cbApto->ItemIndex(), -1);
    // A check-out before the check-in becomes the next day.
    Digita(*f, f->edtSaida, "01/08/2026 12:00", f->edtPessoas);
    Digita(*f, f->edtEntrada, "05/08/2026 15:30", f->edtPessoas);
    // The check-out of the 1st lies before the new check-in, the 5th at 15:30. It becomes the
    // following day at the check-in's hour, not at the hour typed for the check-out.
    EXPECT_EQ(f->edtSaida->Text(), "06/08/2026 15:30");
}

TEST_F(ReservationsScreen, CalcStoreEditAndDelete)
{
    auto f = Make();
    // With an empty list there is no row to edit or to use.
    EXPECT_FALSE(f->btnAlterar->Enabled());
    EXPECT_FALSE(f->btnUtilizar->Enabled());
    f->btnCadastrar->Click();
    // From 14:00 to noon of the next day is less than 24 hours but counts as one night, stored
    // below as RESERVA_DIAS 1.
    Digita(*f, f->edtEntrada, "20/07/2026 14:00", f->edtSaida);
    Digita(*f, f->edtSaida, "21/07/2026 12:00", f->edtPessoas);
    f->EscolheApto(2); // APTO 102
    f->cbCliente->SetItemIndex(1);
    f->cbFormaPgto->SetItemIndex(2);
    f->edtObs->SetText("BRUNO E ANA");
    struct Caso {
        const char* pessoas;
        const char* valor;
    };
    // One guest, then two: the two guests' value (not the one guest's kept).
    for (const Caso& c : {Caso{"1", "100,00"}, Caso{"2", "161,11"}}) {
        // At 100 a night, one guest gives 100,00. Two give 161.1111 by the rule, which the field
        // shows, and the save stores, as 161,11.
        f->edtPessoas->SetText(c.pessoas);
        f->btnCalc->Click();
        EXPECT_EQ(f->edtValor->Text(), c.valor) << c.pessoas;
    }
    // A date that does not convert is never written: the focus goes back to it.
    f->edtSaida->SetText("31/02/2026 12:00");
    // The field was not left after the change, so the save itself must refuse 31 February. The
    // form stays in the edit, and the next F3 stores the corrected date.
    vcltest::PressWindowKey(f.get(), VK_F3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 0);
    EXPECT_EQ(f->focusWidget(), f->edtSaida);
    f->edtSaida->SetText("21/07/2026 12:00");
    vcltest::PressWindowKey(f.get(), VK_F3);
    // The key is 1 in an empty table, the user is the form's, the sent mark is empty and the last
    // column is the fixed clock's time.
    EXPECT_EQ(Rows("SELECT RESERVA_CODIGO, COD_CLIENTE, COD_PRODUTO, RESERVA_ENTRADA, RESERVA_SAIDA, RESERVA_VALOR, "
                   "RESERVA_PESSOAS, RESERVA_DIAS, RESERVA_FORMAPGTO, RESERVA_DESCRICAO, USUARIO_CODIGO, "
                   "RESERVA_TRANSMITIDA, RESERVA_DATA FROM CAD_RESERVA"),
              QStringList{"1 | 2 | 12 | 20/07/2026 14:00:00 | 21/07/2026 12:00:00 | 161,11 | 2 | 1 | CARTÃO DE "
                          "CRÉDITO | BRUNO E ANA | 5 |  | 10/07/2026 09:00:00"});
    EXPECT_EQ(f->Estado(), TcadReservasF::TEstado::Navegando);
    EXPECT_TRUE(f->btnUtilizar->Enabled());

    // Sent to the booking site, then edited: sent again.
    Exec("UPDATE CAD_RESERVA SET RESERVA_TRANSMITIDA = 'S', USUARIO_CODIGO = 9");
    // The row was changed behind the form's back, so the list must be read again before the edit.
    f->Carrega();
    // The first F3 opens the edit with the focus on the reservation's date, and the second one
    // saves.
    vcltest::PressWindowKey(f.get(), VK_F3);
    EXPECT_EQ(f->focusWidget(), f->edtData);
    f->edtObs->SetText("BRUNO");
    vcltest::PressWindowKey(f.get(), VK_F3);
    // User 9 set above gives way to 5: the row keeps the user of the last save.
    EXPECT_EQ(Rows("SELECT RESERVA_CODIGO, RESERVA_DESCRICAO, RESERVA_TRANSMITIDA, USUARIO_CODIGO FROM CAD_RESERVA"),
              QStringList{"1 | BRUNO |  | 5"});

    // Deleted only on "Sim".
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrNo);
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    // "Sim" leads to a second dialog that confirms the deletion, so two answers are queued for one
    // key.
    vcltest::ExpectDialog("Reserva excluída com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 0);
    // With the last reservation gone, the buttons are off again as on the empty screen.
    EXPECT_FALSE(f->btnUtilizar->Enabled());
    EXPECT_FALSE(f->btnAlterar->Enabled());
}

// "Valor*" clicked into at its "0,00" and typed: the typed value, not "0,0060000".
TEST_F(ReservationsScreen, AValueTypedAfterAClickReplacesTheZero)
{
    auto f = Make();
    f->btnCadastrar->Click();
    f->edtValor->SetFocus();
    f->edtValor->setCursorPosition(f->edtValor->Text().size()); // where the click put it
    // No mouse event is sent, so the click handler is called by hand after the cursor is put in
    // place.
    if (f->edtValor->OnClick) f->edtValor->OnClick(f->edtValor);
    // At the zero value the click makes the typed text replace the contents. Otherwise the digits
    // would go in at the cursor, behind "0,00".
    vcltest::Type(f->edtValor, "600,00");
    EXPECT_EQ(f->edtValor->Text(), "600,00");
    f->edtObs->SetFocus();
    EXPECT_DOUBLE_EQ(f->edtValor->Mirav_Value(), 600);
    // A value already there is edited where clicked.
    f->edtValor->SetFocus();
    f->edtValor->setCursorPosition(f->edtValor->Text().size());
    f->edtValor->OnClick(f->edtValor);
    // With 600,00 in the field the click selects nothing, so the next key changes the number only
    // at the cursor.
    EXPECT_FALSE(f->edtValor->hasSelectedText());
}

TEST_F(ReservationsScreen, AReservationWithoutCustomerOrRoomStaysInEdit)
{
    auto f = Make();
    f->btnCadastrar->Click();
    // The customer is checked before the room. With both absent only this message appears, and the
    // second save, with a customer chosen, gets as far as the room.
    vcltest::ExpectDialog("Favor informar o campo \"Cliente\"!");
    f->btnAlterar->Click();
    EXPECT_EQ(f->Estado(), TcadReservasF::TEstado::Inserindo);
    f->cbCliente->SetItemIndex(0);
    vcltest::ExpectDialog("Favor informar o campo \"Apartamento\"!");
    f->btnAlterar->Click();
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Each refusal leaves the edit open, so what was already filled in can be completed and saved.
    EXPECT_EQ(f->Estado(), TcadReservasF::TEstado::Inserindo);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 0);
}

// The keys of the customer and payment boxes, and Delete in the free rooms abandoning the edit.
TEST_F(ReservationsScreen, TheKeysOfTheBoxesAndTheFreeRooms)
{
    auto f = Make();
    f->btnCadastrar->Click();
    struct Caso {
        TComboBox* caixa;
        Word tecla;
        QWidget* foco;
    };
    // Return moves forward and Escape back: value, customer, remarks, payment, save button.
    const Caso casos[] = {
        {f->cbCliente, VK_ESCAPE, f->edtValor},
        {f->cbCliente, VK_RETURN, f->edtObs},
        {f->cbFormaPgto, VK_RETURN, f->btnAlterar},
        {f->cbFormaPgto, VK_ESCAPE, f->edtObs},
    };
    for (const Caso& c : casos) {
        c.caixa->SetFocus();
        vcltest::PressKey(c.caixa, c.tecla);
        EXPECT_EQ(f->focusWidget(), c.foco) << c.caixa->Name().toStdString() << " " << c.tecla;
    }
    f->cbCliente->SetItemIndex(1);
    f->cbCliente->SetFocus();
    // Delete in the customer box clears the choice, while in the list of free rooms below it gives
    // up the whole edit.
    vcltest::PressKey(f->cbCliente, VK_DELETE);
    EXPECT_EQ(f->cbCliente->ItemIndex(), -1);
    // Return in the free rooms takes the current one, as the double click.
    f->edtEntrada->SetFocus();
    // Entering the check-in field is enough to bring up the free rooms, without typing a date.
    ASSERT_TRUE(f->grdDisponivel->Visible());
    // The heading and both rooms, so that row 2 exists and is room 102.
    ASSERT_GE(f->grdDisponivel->RowCount(), 3);
    f->grdDisponivel->SetFocus();
    f->grdDisponivel->SetRow(2);
    vcltest::PressKey(f->grdDisponivel, VK_RETURN);
    EXPECT_EQ(f->cbApto->Text(), "APTO 102");
    EXPECT_FALSE(f->grdDisponivel->Visible());
    EXPECT_EQ(f->focusWidget(), f->edtPessoas);
    f->edtEntrada->SetFocus();
    ASSERT_TRUE(f->grdDisponivel->Visible());
    vcltest::PressKey(f->grdDisponivel, VK_DELETE);
    // Delete here does what F4 does during an edit, without a question.
    EXPECT_EQ(f->Estado(), TcadReservasF::TEstado::Navegando);
    EXPECT_FALSE(f->grdDisponivel->Visible());
}

// "F6 - Atualizar": off while it runs, the bar, the pause with the bar full, the time of the last
// contact in blue, a failure in red, and the list read again with the imported rows.
TEST_F(ReservationsScreen, TheBookingSiteExchangeBehindF6)
{
    Reserva(11, QDateTime(kResTelaHoje, QTime(14, 0)), QDateTime(kResTelaHoje.addDays(1), QTime(12, 0)));
    // The button works only where a booking site is set up, hence the argument.
    auto f = Make(true);
    ASSERT_TRUE(f->btnAtualizar->Enabled());
    QList<bool> durante;
    QList<int> barra;
    // Takes the place of the real exchange and looks at the form from inside it, while the button
    // must be off and the bar visible.
    f->Sincroniza = [&](const std::function<void(int, int)>& progresso) {
        durante << f->btnAtualizar->Enabled() << f->pbAtualizacao->Visible();
        progresso(1, 2);
        barra << f->pbAtualizacao->Position() << f->pbAtualizacao->Max();
        // Stored during the exchange, so the two records counted later prove that the list was
        // read again afterwards.
        Reserva(12, QDateTime(kResTelaHoje.addDays(3), QTime(0, 0)), QDateTime(kResTelaHoje.addDays(5), QTime(0, 0)),
                "S");
        progresso(2, 2);
        ReservasOnlineSync::TResult r;
        r.Ok = true;
        r.Inicio = QDateTime(kResTelaHoje, QTime(9, 0, 5));
        // A booking that could not be imported does not make the exchange fail: the user gets its
        // text in a dialog, and the label still reports success.
        r.NaoImportadas << "Reserva 8 (quarto errado): apartamento 999 não encontrado";
        return r;
    };
    // Only a part of the message is given, the reason at the end of the entry added above.
    vcltest::ExpectDialog("apartamento 999 não encontrado");
    vcltest::PressWindowKey(f.get(), VK_F6);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(durante, (QList<bool>{false, true}));
    EXPECT_EQ(barra, (QList<int>{1, 2}));
    // One pause of 200 ms in the whole run, recorded rather than waited for.
    EXPECT_EQ(esperas, QList<int>{200});
    EXPECT_FALSE(f->pbAtualizacao->Visible());
    EXPECT_TRUE(f->btnAtualizar->Enabled());
    // The time shown is the form's own clock, 09:00:00, not the 09:00:05 that the result carries
    // as its start.
    EXPECT_EQ(f->lblAtualizacao->Caption(), "Ultima comunicação com a página da internet: 10/07/2026 09:00:00");
    EXPECT_EQ(f->lblAtualizacao->Font().Color(), clBlue);
    EXPECT_EQ(f->qryReservas->RecordCount(), 2);
    EXPECT_FALSE(vcltest::SavePng(f.get(), "reservas_atualizadas").isEmpty());

    // The site unreachable: the failure in red, no pause, the button back.
    f->Sincroniza = [](const std::function<void(int, int)>&) { return ReservasOnlineSync::TResult{}; };
    // The list belongs to the fixture and still holds the first run's 200. Without clearing it,
    // the check for no pause would fail.
    esperas.clear();
    f->btnAtualizar->Click();
    EXPECT_EQ(f->lblAtualizacao->Caption(), "Falha na comunicação com a internet!");
    EXPECT_EQ(f->lblAtualizacao->Font().Color(), clRed);
    EXPECT_TRUE(esperas.isEmpty());
    EXPECT_FALSE(f->pbAtualizacao->Visible());
    EXPECT_TRUE(f->btnAtualizar->Enabled());
}

// The voucher as printed: a firm with its CNPJ and full address, a person with the CPF and only a
// street, the closing line with the user who stored the reservation.
TEST_F(ReservationsScreen, TheVoucherPrinted)
{
    Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('41', 'PR')");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('4106902', '41', 'CURITIBA')");
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (3, 'BATEL')");
    // The firm has both a neighbourhood code (BATEL) and a neighbourhood text (CENTRO). The
    // address expected below uses the name found by the code.
    Exec("UPDATE CLIENTES SET TIPO_CLIENTE = 'JURÍDICA', CPF_CNPJ = '12345678000195', EMAIL = 'ana@acme.com.br', "
         "ENDERECO_RESIDENCIAL = 'RUA XV', NR_RESIDENCIAL = '100', BAIRRO_CODIGO = 3, BAIRRO_RESIDENCIAL = 'CENTRO', "
         "COD_IBGE = '4106902', COD_ESTADO = '41' WHERE COD_CLIENTE = 1");
    // No number and no neighbourhood, so the address goes straight from the street to the city.
    Exec("UPDATE CLIENTES SET TIPO_CLIENTE = 'FÍSICA', CPF_CNPJ = '12345678909', ENDERECO_RESIDENCIAL = 'RUA DAS "
         "FLORES', COD_IBGE = '4106902', COD_ESTADO = '41' WHERE COD_CLIENTE = 2");
    Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (6, 'GERENTE', 'ATIVO')");
    const int firma =
        Reserva(11, QDateTime(QDate(2026, 7, 20), QTime(14, 0)), QDateTime(QDate(2026, 7, 22), QTime(12, 0)));
    const int pessoa =
        Reserva(12, QDateTime(QDate(2026, 7, 21), QTime(14, 0)), QDateTime(QDate(2026, 7, 23), QTime(12, 0)));
    // Reserva stores customer 1 and user 5 in every row, so the second voucher's person and user
    // are put in afterwards. User 6 shows that the closing line follows the reservation's row.
    Exec("UPDATE CAD_RESERVA SET COD_CLIENTE = 2, RESERVA_FORMAPGTO = 'TARIFA NET', USUARIO_CODIGO = 6 WHERE "
         "RESERVA_CODIGO = ?",
         {pessoa});
    struct Caso {
        int codigo;
        const char *golden, *documento, *endereco, *fecho;
    };
    const Caso casos[] = {
        {firma, "voucher-firma.txt", "12.345.678/0001-95", "RUA XV, 100, BATEL - CURITIBA/PR",
         "ATENCIOSAMENTE, RECEPCAO."},
        {pessoa, "voucher-pessoa.txt", "123.456.789-09", "RUA DAS FLORES - CURITIBA/PR", "ATENCIOSAMENTE, GERENTE."},
    };
    for (const Caso& c : casos) {
        relVoucher::TVoucher v;
        // ASSERT, because the report below cannot be built from a voucher that was not loaded.
        ASSERT_TRUE(relVoucher::Carrega(db(), c.codigo, v));
        // The digits are stored bare and grouped for print by the kind of customer: 14 for a CNPJ,
        // 11 for a CPF.
        EXPECT_EQ(v.Documento, c.documento);
        EXPECT_EQ(v.Endereco, c.endereco);
        // The company data and the issue time are fixed, so the text can be compared with the
        // reference on any day.
        TrelVoucherF report(v, {{"FANTASIA", "POUSADA SOL"}}, QDateTime(QDate(2026, 7, 10), QTime(9, 0)));
        const QString text = ReportPdfText(*report.QuickRep1, 1);
        for (const char* expected : {c.documento, c.endereco, c.fecho, "CONFIRMAÇÃO DE RESERVA", "GARANTIA NO-SHOW:"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_STAYS_GOLDEN_DIR) + "/" + c.golden, text.toUtf8()));
    }
    // Empty parts leave no comma behind: with no number, the neighbourhood follows the street
    // directly.
    EXPECT_EQ(relVoucher::Endereco("RUA A", "", "", "VILA NOVA", "CURITIBA", "PR"), "RUA A, VILA NOVA - CURITIBA/PR");
}

// On a hotel's station with the main window and the sale screen: a reservation used through the
// date dialog becomes a stay, and its voucher offers the customer's e-mail.
class ReservationsOnStation : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        // Makes the company a hotel and gives it the trade name that the voucher's e-mail subject
        // ends with.
        st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL', FANTASIA = 'POUSADA SOL', CRT = '3'");
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')");
        // The company was read before the update, so it is closed and positioned again to pick up
        // the new values.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        dadosF->DepartmentCode = 1;
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CPF_CNPJ, CLI_STATUS, CLI_ADMCARTAO) "
                "VALUES (90, 'REDE CARTOES', 'REDE', '11222333000181', 'ATIVO', 'S')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA) VALUES (50, 'RECEPCAO', "
                "'ATIVO', 'N', 'S')");
        dadosF->UserLogin = "RECEPCAO";
        dadosF->OpenUsuarios("RECEPCAO");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN, EMAIL) VALUES (3, "
                "'ANA SOUZA', 'ATIVO', 'S', 'ana@exemplo.com')");
        Apartamento(20, 102, "VL_VENDA", 150);
        // Booked two days ago for today at 14:00, leaving at noon in two days, for 180. The tests
        // below find these numbers again in the stay.
        codigo = Reserva(20, "ANA E JOAO", 2, 14, 2, 180);
    }
    // A free room `produto` (code produto + 100, number `numero`) priced `preco` in the column given.
    void Apartamento(int produto, int numero, const char* coluna, int preco)
    {
        // A column name cannot be a bound parameter, so it is put into the text, and the values
        // are bound as usual.
        st.Exec(
            QStringLiteral("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, UNIDADE, PROD_TIPOITEM, "
                           "PROD_APTO, PROD_APTO_OCUPADO, %1) VALUES (?, ?, ?, 'ATIVO', 'UN', 'APARTAMENTO', ?, "
                           "'N', ?)")
                .arg(QLatin1String(coluna)),
            {produto, produto + 100, QStringLiteral("APTO %1").arg(numero), numero, preco});
    }
    // Customer 3's reservation of two guests for the room, made `feitaHa` days ago at 9:00, from
    // today at `hora` o'clock to noon `dias` days on, stored by the reception's user.
    int Reserva(int produto, const char* descricao, int feitaHa, int hora, int dias, int valor)
    {
        ResTelaR::TReserva r;
        r.Cliente = 3;
        r.Produto = produto;
        r.Descricao = descricao;
        // Dates are counted from the real day, since this fixture does not replace the form's
        // clock.
        r.Data = QDateTime(QDate::currentDate().addDays(-feitaHa), QTime(9, 0));
        r.Entrada = QDateTime(QDate::currentDate(), QTime(hora, 0));
        r.Saida = QDateTime(QDate::currentDate().addDays(dias), QTime(12, 0));
        r.Valor = rtl::Currency(valor);
        r.Pessoas = 2;
        // Dias is not set here, so a test that needs a stay of several nights writes RESERVA_DIAS
        // itself.
        return ResTelaR::Grava(*st.db->Database(), r, 50);
    }
    void TearDown() override
    {
        // The sale window is a global that stays alive after the reservation is used. It goes
        // before the base class takes the station down, and deleting a null pointer is harmless in
        // tests that never opened it.
        delete cadVendaF;
        // Keeps the next test from finding a pointer to the deleted window.
        cadVendaF = nullptr;
        SalesScreenTest::TearDown();
    }
    int codigo = 0;
};

TEST_F(ReservationsOnStation, UsingAReservationEndsInAStayWithItsRoomLineAndTheReservationGone)
{
    // The flow goes from a hotel screen to the sale screen, so both groups must be registered
    // before the reservation is used.
    SalesScreens::RegisterScreens();
    HotelScreens::RegisterScreens();
    ASSERT_TRUE(PrincipalScreens::Available("TcadReservasF"));
    TcadReservasF f(nullptr);
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.btnUtilizar->Enabled());
    const QDate hoje = QDate::currentDate();
    // The three modals are queued in the order they open: the dates, the room's item, the sale.
    // Each callback runs inside the key press below.
    vcltest::ExpectModal<TcadTrocaDataEntradaF>([&](TcadTrocaDataEntradaF& d) {
        // The main window is in reservation mode only while the flow runs, and the button is off
        // so that it cannot be started twice.
        EXPECT_TRUE(main->ModoReserva);
        EXPECT_FALSE(f.btnUtilizar->Enabled());
        // The reservation's later check-out is the departure.
        EXPECT_EQ(d.edtDataSaida->Text(), hoje.addDays(2).toString("dd/MM/yy"));
        d.edtHoraEntrada->SetText("14:30");
        d.btnOK->Click();
    });
    // The item form is driven by its timer alone: firing it by hand avoids the wait, and the
    // callback types nothing.
    vcltest::ExpectModal<TCadVendaItemF>([](TCadVendaItemF& item) { vcltest::FireTimer(item.Timer4); });
    // The sale is closed with a cancel, yet the stay is already stored, as the query below finds.
    vcltest::ExpectModal<TcadVendaF>([](TcadVendaF&) {}, mrCancel);
    vcltest::PressWindowKey(&f, VK_F5);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(vcltest::ShownTexts(), QStringList{});
    EXPECT_FALSE(main->ModoReserva);
    EXPECT_FALSE(f.btnUtilizar->Enabled()); // nothing left to use
    EXPECT_EQ(st.db->Database()->QueryValue("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 0);
    TQuery q(st.db->Database());
    // The join gives one row for each room line, so a single row means one stay with one line.
    q.SQL.SetText("SELECT V.COD_CLIENTE, V.OBSERVACAO, V.DT_VENDA, V.NOTA_DT_ENTRADA, V.DT_RESERVA, V.USUARIO_RESERVA, "
                  "V.BO_ORCAMENTO, I.COD_PRODUTO, I.SERVICO, I.QTDE, I.VL_UNIT, I.VL_VENDIDO, I.QTDE_PESSOAS FROM "
                  "VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL");
    q.Open();
    ASSERT_FALSE(q.Eof());
    QStringList cells;
    for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i)->AsString();
    // A check-in of today is stored with the moment of the save, as every document of the day.
    EXPECT_TRUE(cells.value(2).startsWith(hoje.toString("dd/MM/yyyy"))) << cells.value(2).toStdString();
    // Checked by its day only, because the time of the save is not known beforehand. Once it is
    // removed, the remaining cells can be compared as a whole.
    cells.removeAt(2);
    // The reservation's check-out becomes NOTA_DT_ENTRADA, and its own date and user go to
    // DT_RESERVA and USUARIO_RESERVA. The room line has quantity 1, 180 as unit and sold value,
    // and two guests.
    EXPECT_EQ(cells, (QStringList{"3", "ANA E JOAO", hoje.addDays(2).toString("dd/MM/yyyy") + " 12:00:00",
                                  hoje.addDays(-2).toString("dd/MM/yyyy") + " 09:00:00", "50", "S", "20", "APTO 102",
                                  "1", "180", "180", "2"}));
    q.Next();
    EXPECT_TRUE(q.Eof());
    // The sale window lives on and may serve another sale, so it must not remain tied to a
    // reservation that is gone.
    EXPECT_EQ(cadVendaF->ReservaCodigo, -1);
}

// A reservation's value is its whole stay's: used, the room line is charged a night's.
TEST_F(ReservationsOnStation, TheStayOfATwoNightReservationIsChargedANightsValue)
{
    // The value is divided by the stored number of days: 300 over 2 gives the 150 expected in the
    // room line.
    st.Exec("UPDATE CAD_RESERVA SET RESERVA_DIAS = 2, RESERVA_VALOR = 300");
    SalesScreens::RegisterScreens();
    HotelScreens::RegisterScreens();
    TcadReservasF f(nullptr);
    vcltest::ShowForm(&f);
    // The dates are accepted as the dialog proposes them.
    vcltest::ExpectModal<TcadTrocaDataEntradaF>([](TcadTrocaDataEntradaF& d) { d.btnOK->Click(); });
    vcltest::ExpectModal<TCadVendaItemF>([](TCadVendaItemF& item) { vcltest::FireTimer(item.Timer4); });
    vcltest::ExpectModal<TcadVendaF>([](TcadVendaF&) {}, mrCancel);
    vcltest::Press(f.btnUtilizar);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_DOUBLE_EQ(st.db->Database()->QueryValue("SELECT VL_UNIT FROM VENDAITEM").toDouble(), 150);
}

// Rooms priced only for two guests, used one after the other in one run: each stay's room line
// takes its reservation's value, the second one too, after the item form served the first.
TEST_F(ReservationsOnStation, EachUsedReservationKeepsItsValueOnARoomPricedOnlyForTwo)
{
    // Leaves room 20 with a rate for two guests and no ordinary price, so a value taken from
    // VL_VENDA would be empty.
    st.Exec("UPDATE PRODUTOS SET VL_VENDA = NULL, VL_2PESSOAS = 100 WHERE COD_PRODUTO = 20");
    st.Exec("UPDATE CAD_RESERVA SET RESERVA_VALOR = 100");
    Apartamento(21, 103, "VL_2PESSOAS", 100);
    // Its check-in at 15:00 puts it after the 14:00 one in the list, so room 20 is used first and
    // room 21 second.
    Reserva(21, "ANA E PEDRO", 1, 15, 1, 100);
    SalesScreens::RegisterScreens();
    HotelScreens::RegisterScreens();
    TcadReservasF f(nullptr);
    vcltest::ShowForm(&f);
    // Both passes use the same reservations form and the same global sale window, so anything left
    // over from the first would show in the second.
    for (int uso = 1; uso <= 2; ++uso) {
        SCOPED_TRACE(uso);
        ASSERT_TRUE(f.btnUtilizar->Enabled());
        vcltest::ExpectModal<TcadTrocaDataEntradaF>([](TcadTrocaDataEntradaF& d) { d.btnOK->Click(); });
        vcltest::ExpectModal<TCadVendaItemF>([](TCadVendaItemF& item) { vcltest::FireTimer(item.Timer4); });
        vcltest::ExpectModal<TcadVendaF>([](TcadVendaF&) {}, mrCancel);
        vcltest::Press(f.btnUtilizar);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_EQ(vcltest::ShownTexts(), QStringList{});
        // Two reservations at the start: one remains after the first pass and none after the
        // second.
        EXPECT_EQ(st.db->Database()->QueryValue("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 2 - uso);
    }
    TQuery q(st.db->Database());
    q.SQL.SetText("SELECT I.COD_PRODUTO, I.VL_UNIT, I.VL_BRUTO, I.VL_VENDIDO, V.TOTAL_LIQUIDO FROM VENDAITEM I JOIN "
                  "VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL ORDER BY I.NOTA_FISCAL");
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i) cells << q.Fields(i)->AsString();
        linhas << cells.join('/');
    }
    // Room, unit, gross and sold value of each line, then the net total of its sale, in the order
    // the sales were made.
    EXPECT_EQ(linhas, (QStringList{"20/100/100/100/100", "21/100/100/100/100"}));
}

TEST_F(ReservationsOnStation, TheVoucherOffersTheCustomersEmailWhileItIsShown)
{
    TcadReservasF f(nullptr);
    vcltest::ShowForm(&f);
    QStringList durante;
    // Stands in for showing the report and notes the e-mail data at that moment, since it is empty
    // again afterwards.
    f.MostraVoucher = [&](TrelVoucherF& report) {
        durante << dadosF->ReportEmailTo << dadosF->ReportEmailSubject;
        // Builds the pages without a preview window.
        EXPECT_TRUE(report.QuickRep1->Prepare());
    };
    // F5: "Utilizar Reserva" first, then the voucher.
    vcltest::ExpectModal<TcadTrocaDataEntradaF>([](TcadTrocaDataEntradaF&) {}, mrCancel);
    // Cancelling the date dialog ends only the use of the reservation: the same key goes on to the
    // voucher.
    vcltest::PressWindowKey(&f, VK_F5);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_FALSE(main->ModoReserva);
    EXPECT_EQ(durante, (QStringList{"ana@exemplo.com", "VOUCHER POUSADA SOL"}));
    // Emptied after the voucher, so that the next report does not offer this customer's address.
    EXPECT_TRUE(dadosF->ReportEmailTo.isEmpty());
    EXPECT_TRUE(dadosF->ReportEmailSubject.isEmpty());
    // The cancelled use leaves the reservation in the table.
    EXPECT_EQ(st.db->Database()->QueryValue("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 1);
}

// The main window's reservations picture shows the screen open while it is, and the screen's two
// "Novo" open the registries and take what they stored.
TEST_F(ReservationsOnStation, ThePictureWhileOpenAndTheRegistriesOfItsTwoNovo)
{
    // The two pictures differ in size, so the width alone tells which one is loaded: 3 for
    // reservas-false.bmp, 5 for reservas.bmp.
    auto picture = [](const char* file, int size) {
        QImage img(size, size, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(
            win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\sistema\\") + QLatin1String(file)),
            "BMP"));
    };
    picture("reservas-false.bmp", 3);
    picture("reservas.bmp", 5);
    HotelScreens::RegisterScreens();
    int aberta = 0;
    vcltest::ExpectModal<TcadReservasF>([&](TcadReservasF& f) {
        // Read inside the callback, because the picture is switched back once the screen closes.
        aberta = main->Image6->Picture().Width();
        f.btnCadastrar->Click();
        // Queued from within the open screen, just before the click that needs it.
        vcltest::ExpectModal<TCadClientesF>([this](TCadClientesF& c) {
            EXPECT_TRUE(c.ReturnMode);
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (4, 'CAIO "
                    "NOVO', 'ATIVO', 'S')");
            // The row is inserted directly in place of a save in the registry form, and this code
            // is what tells the reservations screen which customer to select.
            c.SavedCustomerCode = 4;
        });
        f.btnNovoCliente->Click();
        EXPECT_EQ(f.cbCliente->Text(), "CAIO NOVO");
        vcltest::ExpectModal<TCadProdutosBasicoF>([this](TCadProdutosBasicoF&) {
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, PROD_APTO, VL_VENDA) "
                    "VALUES (21, 'APTO 103', 'ATIVO', 'APARTAMENTO', 103, 150)");
        });
        f.btnNovoApto->Click();
        // The fixture's room and the new one: the box is read again when the registry closes.
        EXPECT_EQ(f.cbApto->Items().Count(), 2);
        // Going to both registries and back does not end the reservation being entered.
        EXPECT_EQ(f.Estado(), TcadReservasF::TEstado::Inserindo);
    });
    // Returns only after the modal screen has closed, so the picture checked last is the one for
    // the closed state.
    EXPECT_TRUE(PrincipalScreens::Open("TcadReservasF", *main));
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(aberta, 3);
    EXPECT_EQ(main->Image6->Picture().Width(), 5);
}

} // namespace
