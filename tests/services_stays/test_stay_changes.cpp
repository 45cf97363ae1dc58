// The rate, guest and room changes of a stay against the test database: the day count, the
// three kinds with their refusals and log rows, the recomputation with its summaries, and a
// change that fails half-way.

#include "StaysFixture.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadTrocaValorAptoRules.h"
#include "services/stays/cadTrocaValorAptoU.h"

namespace {

namespace TV = cadTrocaValorAptoRules;

// A fixed clock keeps the day counts the same whenever the tests run. From the arrival on 28/06 at
// 10:00 to this moment DayCount gives 4, one more than the 3 days stored on the room line.
const QDateTime kTrocaAgora(QDate(2026, 7, 1), QTime(15, 0));
const QDateTime kTrocaChegada(QDate(2026, 6, 28), QTime(10, 0));

// Sale 60 has one line of each sort the summaries tell apart here: the room with a discount, a
// laundry service without a product, and a product that is not a room. Rooms 101 and 103 are
// taken, 102 is free.
class StayChanges : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "S");
        AddUnit(12, 102, "APARTAMENTO", "N");
        AddUnit(13, 103, "APARTAMENTO", "S");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (20, 'AGUA', 'ATIVO')");
        AddSale(60, "ORÇAMENTO");
        // The sale and its room line start at the same moment, so the check-in is 28/06 10:00 by
        // either of them.
        Exec("UPDATE VENDA SET DT_VENDA = ? WHERE NOTA_FISCAL = 60", {kTrocaChegada});
        // 3 days at 150 make 450 gross; less the discount of 30, 420 net.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, DESCONTO, "
             "VL_BRUTO, VL_VENDIDO, QTDE_PESSOAS, INICIO) VALUES (60, 1, 11, 'APTO 101', 3, 150, 30, 450, 420, 2, ?)",
             {kTrocaChegada});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO) "
             "VALUES (60, 2, 'LAVANDERIA', 1, 20, 20, 20)");
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "VL_VENDIDO) VALUES (60, 3, 20, 'AGUA', 2, 5, 10, 10)");
        // Together these put the daily limit at 14:00; from then on a further day is due.
        r.Due = QTime(12, 0);
        r.Tolerance = QTime(2, 0);
    }
    // Reads the line afresh at each call, so its result reflects earlier changes in the same test.
    // The sale has to have a current line, as the result is used without a check.
    TV::TCurrentLine Current() { return *TV::CurrentLine(db(), 60); }
    // When, the moment the change takes effect, equals Now by default; a test that needs an
    // earlier one sets it afterwards. User 7 is what the log rows start with.
    TV::TChange Change(TV::TKind kind, const QString& room, std::optional<int> guests, double rate)
    {
        TV::TChange c;
        c.Kind = kind;
        c.RoomText = room;
        c.Guests = guests;
        c.Rate = rtl::Currency(rate);
        c.When = kTrocaAgora;
        c.Now = kTrocaAgora;
        c.User = 7;
        return c;
    }
    QStringList Lines()
    {
        return Rows("SELECT COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, DESCONTO, VL_BRUTO, VL_VENDIDO, "
                    "QTDE_PESSOAS, INICIO, FIM FROM VENDAITEM WHERE NOTA_FISCAL = 60 ORDER BY COD_VENDAITEM");
    }
    // In the order written, since the tests also check which log row comes first.
    QStringList Logs()
    {
        return Rows("SELECT USUARIO_CODIGO, LOG_TIPO, LOG_DESCRICAO, LOG_NF, LOG_APTO, COD_CLIENTE, LOG_ANTERIOR, "
                    "LOG_ATUAL FROM CAD_LOG ORDER BY LOG_CODIGO");
    }
    // The condition on PROD_APTO leaves out products that are not rooms, such as AGUA.
    QStringList Rooms()
    {
        return Rows("SELECT PROD_APTO, PROD_APTO_OCUPADO FROM PRODUTOS WHERE PROD_APTO > 0 ORDER BY 1");
    }
    // What a refused or failed change has to leave untouched: lines, log, room flags and sale
    // totals.
    QStringList Everything() { return Lines() + Logs() + Rooms() + Totals(); }
    QStringList Totals()
    {
        return Rows("SELECT TOTAL_BRUTO, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, NOTA_QT_HOSP, NOTA_TOT_HOSP, NOTA_QT_LAV, "
                    "NOTA_TOT_LAV, NOTA_QT_LIG, NOTA_TOT_LIG, NOTA_QT_FRIG, NOTA_TOT_FRIG FROM VENDA WHERE "
                    "NOTA_FISCAL = 60");
    }
    // Passed to every recomputation. PostCalls stays unset except where a test gives it a
    // function.
    TV::TRecompute r;
};

TEST(StayDayCount, CountsFromTheCheckInWithTheEarlyHourAndTheDueHour)
{
    struct Caso {
        QDateTime checkIn, now;
        int dias;
    };
    const QDate hoje(2026, 7, 1);
    // With the limit at 14:00, a check-in at 03:30 counts 2 days at 13:59 and 3 at 14:01, while
    // one at 10:00 on the same day still counts 1 at 23:00. Three days after the check-in the
    // count goes from 3 at 13:00 to 4 at 14:30. A check-in that is still to come counts 1, never 0
    // or less.
    const Caso casos[] = {
        {QDateTime(hoje, QTime(10, 0)), QDateTime(hoje, QTime(23, 0)), 1},
        {QDateTime(hoje, QTime(3, 30)), QDateTime(hoje, QTime(13, 59)), 2},
        {QDateTime(hoje, QTime(3, 30)), QDateTime(hoje, QTime(14, 1)), 3},
        {QDateTime(hoje.addDays(-3), QTime(10, 0)), QDateTime(hoje, QTime(13, 0)), 3},
        {QDateTime(hoje.addDays(-3), QTime(10, 0)), QDateTime(hoje, QTime(14, 30)), 4},
        {QDateTime(hoje.addDays(1), QTime(10, 0)), QDateTime(hoje, QTime(15, 0)), 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TV::DayCount(c.checkIn, c.now, QTime(12, 0), QTime(2, 0)), c.dias)
            << c.checkIn.toString().toStdString() << " @ " << c.now.toString().toStdString();
    // Arguments are the days charged, the days typed and the present moment. 2 of 3 days lies 3 -
    // 2 = 1 day back; typing as many days or more gives the present moment, never a future one.
    EXPECT_EQ(TV::TransactionMoment(3, 2, kTrocaAgora), kTrocaAgora.addDays(-1));
    EXPECT_EQ(TV::TransactionMoment(3, 3, kTrocaAgora), kTrocaAgora);
    EXPECT_EQ(TV::TransactionMoment(3, 5, kTrocaAgora), kTrocaAgora);
}

TEST_F(StayChanges, RefusalsWriteNothing)
{
    struct Caso {
        TV::TKind kind;
        const char* room;
        std::optional<int> guests;
        const char* msg;
    };
    // An empty room and "000" get messages that differ only in capitals, and "0101" counts as the
    // current room 101 because the zeros are dropped before comparing.
    const Caso casos[] = {
        {TV::TKind::Guest, "101", std::nullopt, "Favor informar a quantidade de pessoas!"},
        {TV::TKind::NewRoom, "", 2, "Favor informar o Apto Atual!"},
        {TV::TKind::NewRoom, "000", 2, "Favor informar o apto atual!"},
        {TV::TKind::NewRoom, "0101", 2, "O apto atual deve ser diferente do anterior!"},
        {TV::TKind::NewRoom, "103", 2, "Apartamento Ocupado.\rEscolha outro!"},
        {TV::TKind::NewRoom, "102", std::nullopt, "Favor informar a quantidade de pessoas!"},
        {TV::TKind::Correct, "", 2, "Favor informar o Apto Atual!"},
        {TV::TKind::Correct, "101", std::nullopt, "Favor informar a quantidade de pessoas!"},
        {TV::TKind::Correct, "103", 2, "Apartamento Ocupado.\rEscolha outro!"},
    };
    const QStringList antes = Everything();
    for (const Caso& c : casos) {
        // Apply reports a refusal as its returned text; an empty text means that the change was
        // made.
        EXPECT_EQ(TV::Apply(db(), Current(), Change(c.kind, c.room, c.guests, 150), r), c.msg) << c.room;
        EXPECT_EQ(Everything(), antes) << c.room;
    }
}

TEST_F(StayChanges, AGuestArrivingStartsANewChargeAtTheTransactionMoment)
{
    TV::TChange c = Change(TV::TKind::Guest, "101", 3, 150);
    // 2 of the 3 days puts the change one day back, at 30/06 15:00.
    c.When = TV::TransactionMoment(3, 2, kTrocaAgora);
    EXPECT_EQ(TV::Apply(db(), Current(), c, r), "");
    const QStringList l = Lines();
    ASSERT_EQ(l.size(), 4);
    // The old charge ends at the very moment the new one begins, so there is neither a gap nor an
    // overlap.
    EXPECT_TRUE(l[0].endsWith("30/06/2026 15:00:00")) << l[0].toStdString();
    // The new line takes the next number after 3, starts with one day at 150, and does not inherit
    // the discount of 30.
    EXPECT_TRUE(l[3].startsWith("4 | 11 | APTO 101 | 1 | 150 | 0 | 150 | 150 | 3 | 30/06/2026 15:00:00 | "))
        << l[3].toStdString();
    // Room and rate are the same as before, so only the change from 2 to 3 guests is logged.
    EXPECT_EQ(Logs(),
              QStringList({"7 | ENTRADA HÓSPEDE | QTDE ANTERIOR: 02 - QTDE ATUAL: 03 | 60 | APTO 101 | 1 | 02 | 03"}));
    EXPECT_EQ(Rooms(), QStringList({"101 | S", "102 | N", "103 | S"}));
}

TEST_F(StayChanges, ANewRoomMovesTheOccupancyAndLogsEachChange)
{
    EXPECT_EQ(TV::Apply(db(), Current(), Change(TV::TKind::NewRoom, "0102", 1, 120), r), "");
    const QStringList l = Lines();
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(l[0].endsWith("01/07/2026 15:00:00")) << l[0].toStdString();
    EXPECT_TRUE(l[3].startsWith("4 | 12 | APTO 102 | 1 | 120 | 0 | 120 | 120 | 1 | 01/07/2026 15:00:00 | "))
        << l[3].toStdString();
    // The old room is freed and the new one taken within the same change.
    EXPECT_EQ(Rooms(), QStringList({"101 | N", "102 | S", "103 | S"}));
    // One change that touches guests, room and rate writes three rows, in that order. Fewer guests
    // make it a SAÍDA. Each row names the old room 101 and ends with the guest counts, even the
    // row about the rate.
    EXPECT_EQ(Logs(),
              QStringList({"7 | SAÍDA HÓSPEDE | QTDE ANTERIOR: 02 - QTDE ATUAL: 01 | 60 | APTO 101 | 1 | 02 | 01",
                           "7 | TROCA DE APTO | APTO ANTERIOR: 101 - APTO ATUAL: 102 | 60 | APTO 101 | 1 | 02 | 01",
                           "7 | TROCA DE VALOR | VALOR ANTERIOR: 150,00 - VALOR ATUAL: 120,00 | 60 | APTO 101 | "
                           "1 | 02 | 01"}));
}

TEST_F(StayChanges, CorrectingTheRateRecomputesTheLineAndTheSummaries)
{
    EXPECT_EQ(TV::Apply(db(), Current(), Change(TV::TKind::Correct, "101", 2, 180), r), "");
    // The line is corrected in place and stays open: 3 x 180 = 540, less 30 leaves 510. The stored
    // 3 days are kept.
    EXPECT_EQ(Lines()[0], "1 | 11 | APTO 101 | 3 | 180 | 30 | 540 | 510 | 2 | 28/06/2026 10:00:00 | ");
    EXPECT_EQ(Logs(),
              QStringList({"7 | TROCA DE VALOR | VALOR ANTERIOR: 150,00 - VALOR ATUAL: 180,00 | 60 | APTO 101 | "
                           "1 | 02 | 02"}));
    EXPECT_EQ(Rooms(), QStringList({"101 | S", "102 | N", "103 | S"}));
    // Gross 540 + 20 + 10 = 570, less 30 is 540 net. After that come quantity and total of each
    // group: room 3 and 510, laundry 1 and 20, calls none, products 2 and 10.
    EXPECT_EQ(Totals(), QStringList({"570 | 30 | 540 | 3 | 510 | 1 | 20 | 0 | 0 | 2 | 10"}));
}

TEST_F(StayChanges, TheRecomputationSpreadsTheDiscountAndWaitsForSomethingToMove)
{
    // Three days stored, four counted now: the discount of 30 over 3 days becomes 40 over 4.
    const TV::TCurrentLine aberta = Current();
    // The line read above still says 3 days while the row now says 4; that difference is what sets
    // off the recomputation.
    Exec("UPDATE VENDAITEM SET QTDE = 4 WHERE NOTA_FISCAL = 60 AND COD_VENDAITEM = 1");
    // 30 / 3 x 4 = 40 discount, and 4 x 150 = 600 less 40 leaves 560.
    TV::SomaVenda(db(), aberta, rtl::Currency(150), kTrocaAgora, r);
    EXPECT_TRUE(Lines()[0].startsWith("1 | 11 | APTO 101 | 4 | 150 | 40 | 600 | 560 |")) << Lines()[0].toStdString();
    // Days, rate and calls unchanged: nothing written.
    Exec("UPDATE VENDAITEM SET VL_BRUTO = 1 WHERE NOTA_FISCAL = 60 AND COD_VENDAITEM = 1");
    // Read after the change, so it holds 4 days. The gross of 1 written just before serves as a
    // marker: a recomputation would put 600 back.
    TV::TCurrentLine cur = Current();
    // Stops here if the counted days differ from the stored 4, because the next step would then
    // recompute for that reason.
    ASSERT_EQ(TV::DayCount(cur.CheckIn, kTrocaAgora, r.Due, r.Tolerance), 4);
    TV::SomaVenda(db(), cur, rtl::Currency(150), kTrocaAgora, r);
    EXPECT_TRUE(Lines()[0].contains("| 40 | 1 |")) << Lines()[0].toStdString();
    // A call posted moves it.
    int posted = 0;
    // Returning true says that a call was posted, which is enough to recompute although days and
    // rate are unchanged.
    r.PostCalls = [&](TDatabase&, int sale, int line, const QDateTime& checkIn) {
        EXPECT_EQ(sale, 60);
        EXPECT_EQ(line, 1);
        EXPECT_EQ(checkIn, kTrocaChegada);
        ++posted;
        return true;
    };
    TV::SomaVenda(db(), cur, rtl::Currency(150), kTrocaAgora, r);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(Lines()[0].contains("| 40 | 600 | 560 |")) << Lines()[0].toStdString();
    // A line that had no days when read keeps its discount.
    cur.Qtde = 0;
    // With 0 days there is no daily share of the discount to work out, so the 25 now stored stays
    // as it is: 600 - 25 = 575.
    Exec("UPDATE VENDAITEM SET DESCONTO = 25 WHERE NOTA_FISCAL = 60 AND COD_VENDAITEM = 1");
    TV::SomaVenda(db(), cur, rtl::Currency(150), kTrocaAgora, r);
    EXPECT_TRUE(Lines()[0].contains("| 25 | 600 | 575 |")) << Lines()[0].toStdString();
}

TEST_F(StayChanges, AChangeThatFailsHalfWayLeavesTheStayAsItWas)
{
    const QStringList antes = Everything();
    db().ExecDirect("CREATE EXCEPTION E_TROCA_VALOR 'falha forçada'");
    // Lets the change run until it writes its first log row and fails there, so anything done to
    // lines or rooms before that has to be undone.
    db().ExecDirect("CREATE TRIGGER TROCA_VALOR_FALHA FOR CAD_LOG BEFORE INSERT POSITION 10 AS BEGIN EXCEPTION "
                    "E_TROCA_VALOR; END");
    // Room, guests and rate all differ from the current line, so there is something to log.
    EXPECT_ANY_THROW(TV::Apply(db(), Current(), Change(TV::TKind::NewRoom, "102", 3, 120), r));
    db().ExecDirect("DROP TRIGGER TROCA_VALOR_FALHA");
    EXPECT_EQ(Everything(), antes);
}

TEST_F(StayChanges, TheDialogShowsTheCurrentChargeAndPresetsEachKind)
{
    StaysScreens::StayChange() = {};
    // Only the sale is handed over; the form looks up room, rate and guests itself.
    StaysScreens::StayChange().Sale = 60;
    TcadTrocaValorAptoF f(nullptr, &db());
    // Set before the form is shown, because the date field is filled from it then.
    f.Now = [] { return kTrocaAgora; };
    vcltest::ShowForm(&f);
    // Emptied as soon as the form is up: the checks below show that it no longer needs the
    // handover, and nothing is left for the next test.
    StaysScreens::StayChange() = {};
    EXPECT_EQ(f.edtDataHora->Text(), "01/07/2026 15:00");
    EXPECT_EQ(f.lblValorAtual->Caption(), "150,00");
    EXPECT_EQ(f.lblAptoAtual->Caption(), "101");
    EXPECT_EQ(f.lblPessoasAtual->Caption(), "02");
    EXPECT_EQ(f.edtQtdeDiarias->Text(), "3");
    // The first kind keeps the room, so that field is read-only, and the guest count is left blank
    // to be typed.
    f.rgTipo->SetItemIndex(0);
    EXPECT_EQ(f.lblTipo->Caption(), "<-  Inicia nova cobrança no mesmo apartamento");
    EXPECT_EQ(f.edtNovasPessoas->Text(), "");
    EXPECT_TRUE(f.edtNovoApto->ReadOnly());
    vcltest::SavePng(&f, "troca_valor_apto_hospede");
    f.edtQtdeDiarias->SetText("1");
    // Setting the text does not leave the field, so the exit handler is called by hand. 1 of 3
    // days puts the moment two days back, at 29/06 15:00.
    f.edtQtdeDiarias->OnExit(f.edtQtdeDiarias);
    EXPECT_EQ(f.edtDataHora->Text(), "29/06/2026 15:00");
    // The third kind corrects the present line, so room and guests start out with their current
    // values.
    f.rgTipo->SetItemIndex(2);
    EXPECT_EQ(f.lblTipo->Caption(), "<-  Altera o valor da diária ou número do apto hospedado");
    EXPECT_EQ(f.edtNovoApto->Text(), "101");
    EXPECT_EQ(f.edtNovasPessoas->Text(), "02");
    f.edtNovasPessoas->SetText("3");
    vcltest::ExpectDialog("Alterações realizadas com sucesso!");
    vcltest::Press(f.btnRealizar);
    EXPECT_TRUE(f.Changed);
    // Only the guest count was changed, from 2 to 3, so there is one log row and none for room or
    // rate.
    EXPECT_EQ(Logs().size(), 1);
    EXPECT_TRUE(Logs()[0].startsWith("0 | ENTRADA HÓSPEDE")) << Logs()[0].toStdString();
}

TEST_F(StayChanges, ATransactionMomentThatDoesNotReadIsRefusedWithTheFocusOnIt)
{
    // Nothing at all, a day that June does not have, a date without a time, an hour past 23, and a
    // word.
    const char* const typed[] = {"", "31/06/2026 15:00", "01/07/2026", "01/07/2026 25:00", "ontem"};
    const QStringList antes = Everything();
    for (const char* text : typed) {
        StaysScreens::StayChange() = {};
        StaysScreens::StayChange().Sale = 60;
        // A new form for each text, so that no field or flag carries over from the refusal before.
        TcadTrocaValorAptoF f(nullptr, &db());
        f.Now = [] { return kTrocaAgora; };
        vcltest::ShowForm(&f);
        StaysScreens::StayChange() = {};
        f.rgTipo->SetItemIndex(0);
        // Kind and guest count are valid, which leaves the moment as the only thing to refuse.
        f.edtNovasPessoas->SetText("3");
        f.edtDataHora->SetText(QString::fromUtf8(text));
        vcltest::ExpectDialog("Data/Hora da transação inválida! Informe no formato DD/MM/AAAA HH:MM.");
        vcltest::Press(f.btnRealizar);
        EXPECT_FALSE(f.Changed) << text;
        // The focus has to be on the field at fault, so that the user can correct it at once.
        EXPECT_TRUE(f.edtDataHora->Focused()) << text;
        EXPECT_EQ(Everything(), antes) << text;
    }
}

} // namespace
