// "Baixa Parcial" and "Data da Entrada" offscreen: what each hands back, its refusals, and the
// pre-fill of the check-in dialog with and without a reservation in use.

#include "StaysFixture.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadBaixaParcialU.h"
#include "services/stays/cadTrocaDataEntradaU.h"

namespace {

const QDateTime kHotelAgora(QDate(2026, 7, 1), QTime(9, 41));

class HotelDialogs : public StaysTest {
protected:
    void TearDown() override
    {
        StaysScreens::PartialPayment() = {};
        StaysScreens::EntryDates() = {};
        StaysScreens::ReservationCheckOut() = {};
        StaysTest::TearDown();
    }
    std::unique_ptr<TcadBaixaParcialF> Parcial(int sale)
    {
        StaysScreens::PartialPayment() = {};
        StaysScreens::PartialPayment().Sale = sale;
        auto f = std::make_unique<TcadBaixaParcialF>(nullptr, &db());
        vcltest::ShowForm(f.get());
        return f;
    }
    std::unique_ptr<TcadTrocaDataEntradaF> Datas()
    {
        auto f = std::make_unique<TcadTrocaDataEntradaF>(nullptr);
        f->Now = [] { return kHotelAgora; };
        vcltest::ShowForm(f.get());
        return f;
    }
};

TEST_F(HotelDialogs, PartialPaymentShowsWhatWasPaidAndHandsBackTheRoundedAmount)
{
    AddCustomer(1, "ANA SOUZA");
    AddSale(40, "ORÇAMENTO");
    Exec("UPDATE VENDA SET NOTA_TOT_REC_PARCIAL = 80.5 WHERE NOTA_FISCAL = 40");
    auto f = Parcial(40);
    EXPECT_EQ(f->StatusBar1->SimpleText(), "Total pago parcial: 80,50");
    EXPECT_EQ(f->edtValor->Text(), "0,00");
    EXPECT_EQ(f->edtDescricao->Text(), "RECEBIMENTO PARCIAL");
    f->edtValor->Clear();
    vcltest::Type(f->edtValor, "15a0,5,");
    EXPECT_EQ(f->edtValor->Text(), "150,5") << "letters and a second comma are not taken";
    vcltest::PressKey(f->edtValor, VK_RETURN);
    EXPECT_EQ(f->edtValor->Text(), "150,50");
    vcltest::PressKey(f->edtDescricao, VK_RETURN);
    const StaysScreens::TPartialPayment& p = StaysScreens::PartialPayment();
    EXPECT_TRUE(p.Confirmed);
    EXPECT_EQ(p.Amount, rtl::Currency(150.5));
    EXPECT_EQ(p.Text, "RECEBIMENTO PARCIAL");
    EXPECT_EQ(f->ModalResult(), mrOk);
}

TEST_F(HotelDialogs, PartialPaymentRefusesNothingAndRoundsToCents)
{
    auto f = Parcial(41);
    EXPECT_EQ(f->StatusBar1->SimpleText(), "Total pago parcial: 0,00");
    for (const char* typed : {"0,00", "", ",", "0,004"}) {
        f->edtValor->SetText(typed);
        vcltest::ExpectDialog("Favor informar um valor maior do que 0(Zero)!");
        vcltest::Press(f->btnOK);
        EXPECT_FALSE(StaysScreens::PartialPayment().Confirmed) << typed;
        EXPECT_EQ(vcltest::PendingExpectations(), 0) << typed;
    }
    // Closed without "&OK": nothing handed back.
    {
        auto fechado = Parcial(41);
        fechado->edtValor->SetText("25,00");
        fechado->Close();
        EXPECT_FALSE(StaysScreens::PartialPayment().Confirmed);
    }
    StaysScreens::PartialPayment().Sale = 41;
    f->edtValor->SetText("10,005");
    f->edtDescricao->SetText("SINAL");
    vcltest::Press(f->btnOK);
    EXPECT_TRUE(StaysScreens::PartialPayment().Confirmed);
    EXPECT_EQ(StaysScreens::PartialPayment().Amount, rtl::Currency(10.01));
    EXPECT_EQ(StaysScreens::PartialPayment().Text, "SINAL");
}

TEST_F(HotelDialogs, EntryDatesStartTodayAndTakeALaterReservationCheckOut)
{
    struct Caso {
        QDateTime checkOut;
        QString saida, horaSaida;
    };
    const Caso casos[] = {
        {{}, "02/07/26", "12:00"},
        {QDateTime(QDate(2026, 7, 2), QTime(12, 0)), "02/07/26", "12:00"},
        {QDateTime(QDate(2026, 7, 4), QTime(10, 30)), "04/07/26", "10:30"},
        {QDateTime(QDate(2026, 6, 30), QTime(14, 0)), "02/07/26", "12:00"}, // passed: ignored
    };
    for (const Caso& c : casos) {
        StaysScreens::EntryDates() = {};
        StaysScreens::ReservationCheckOut() = c.checkOut;
        auto f = Datas();
        EXPECT_EQ(f->edtDataEntrada->Text(), "01/07/26");
        EXPECT_EQ(f->edtHoraEntrada->Text(), "09:41");
        EXPECT_EQ(f->edtDataSaida->Text(), c.saida) << c.checkOut.toString().toStdString();
        EXPECT_EQ(f->edtHoraSaida->Text(), c.horaSaida) << c.checkOut.toString().toStdString();
    }
}

TEST_F(HotelDialogs, EntryDatesKeepTheOpenersMomentsAndConfirmWithF4)
{
    StaysScreens::EntryDates() = {
        false, QDateTime(QDate(2026, 6, 28), QTime(15, 5)), QDateTime(QDate(2026, 7, 3), QTime(11, 0)), {}};
    auto f = Datas();
    EXPECT_EQ(f->edtDataEntrada->Text(), "28/06/26");
    EXPECT_EQ(f->edtHoraEntrada->Text(), "15:05");
    EXPECT_EQ(f->edtDataSaida->Text(), "03/07/26");
    // Alt+F4 is the window's, not the button's.
    vcltest::PressWindowKey(f.get(), VK_F4, TShiftState{ssAlt});
    EXPECT_FALSE(StaysScreens::EntryDates().Confirmed);
    f->edtHoraEntrada->SetText("16:20");
    vcltest::PressWindowKey(f.get(), VK_F4);
    const StaysScreens::TEntryDates& d = StaysScreens::EntryDates();
    EXPECT_TRUE(d.Confirmed);
    EXPECT_EQ(d.Entry, QDateTime(QDate(2026, 6, 28), QTime(16, 20)));
    EXPECT_EQ(d.Departure, QDateTime(QDate(2026, 7, 3), QTime(11, 0)));
}

TEST_F(HotelDialogs, EntryDatesThatDoNotConvertKeepTheDialogOpen)
{
    auto f = Datas();
    f->edtDataSaida->Clear();
    f->edtDataEntrada->SetFocus();
    f->edtDataEntrada->SetText("30/06/26");
    f->edtHoraSaida->SetFocus();
    vcltest::ProcessEvents();
    EXPECT_EQ(f->edtDataSaida->Text(), "01/07/26") << "the departure follows the check-in when empty";
    f->edtDataEntrada->SetText("31/02/26");
    vcltest::ExpectDialog("não é uma data e hora válida");
    vcltest::Press(f->btnOK);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_FALSE(StaysScreens::EntryDates().Confirmed);
    EXPECT_NE(f->ModalResult(), mrOk);
}

} // namespace
