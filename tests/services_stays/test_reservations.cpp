// The reservation rules against the test database: the list colours, the rooms free in a period
// with "Disponível Até", the suggested value, and storing with its key and user.

#include "StaysFixture.h"
#include "services/stays/cadReservasRules.h"

namespace {

namespace RR = cadReservasRules;
using rtl::Currency;

const QDate kReservaHoje(2026, 7, 10);

class Reservations : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "ANA SOUZA");
        AddUnit(11, 101, "APARTAMENTO", "N");
        AddUnit(12, 102, "APARTAMENTO", "N");
        AddUnit(13, 103, "APARTAMENTO", "S");
        Exec("UPDATE PRODUTOS SET NOME_PRODUTO = 'APTO ' || PROD_APTO WHERE PROD_APTO IS NOT NULL");
    }
    int Reserva(int produto, const QDateTime& entrada, const QDateTime& saida)
    {
        RR::TReserva r;
        r.Cliente = 1;
        r.Produto = produto;
        r.Data = QDateTime(kReservaHoje, QTime(9, 0));
        r.Entrada = entrada;
        r.Saida = saida;
        r.Valor = Currency(200);
        return RR::Grava(db(), r, 5);
    }
    QStringList Livres(const QDateTime& entrada, const QDateTime& saida)
    {
        QStringList out;
        for (const RR::TDisponivel& d : RR::Disponibilidade(db(), entrada, saida))
            out << d.Nome + (d.Ate.isValid() ? " ate " + d.Ate.toString("dd/MM HH:mm") : QString());
        return out;
    }
};

TEST(ReservationColours, ByHowCloseTheCheckInIs)
{
    struct Caso {
        QDateTime entrada;
        RR::TReservaCor cor;
    };
    const Caso casos[] = {
        {QDateTime(kReservaHoje, QTime(14, 0)), RR::ReservaHoje},
        {QDateTime(kReservaHoje, QTime(0, 0)), RR::ReservaPerdida},
        {QDateTime(kReservaHoje.addDays(-1), QTime(14, 0)), RR::ReservaPerdida},
        {QDateTime(kReservaHoje.addDays(7), QTime(12, 0)), RR::ReservaSemana},
        {QDateTime(kReservaHoje.addDays(8), QTime(12, 0)), RR::ReservaFutura},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RR::Cor(c.entrada, kReservaHoje), c.cor) << c.entrada.toString().toStdString();
}

TEST(ReservationValue, SuggestedByGuests)
{
    const Currency p(100);
    struct Caso {
        Currency atual;
        std::optional<Currency> diaria;
        int dias, pessoas;
        Currency valor;
        std::optional<Currency> tarifa = std::nullopt; // the room's own rate for the guests
    };
    const Caso casos[] = {
        {Currency(50), std::nullopt, 1, 1, Currency(0)},
        {Currency(0), p, 1, 1, Currency(100)},
        // Three nights for two: every night counts.
        {Currency(0), p, 3, 2, Currency(483.3333)},
        // One guest's value, then two guests: their value, not the one guest's kept.
        {Currency(100), p, 1, 2, Currency(161.1111)},
        {Currency(0), p, 1, 3, Currency(200)},
        {Currency(0), p, 1, 5, Currency(222.2222)},
        {Currency(70), p, 1, 0, Currency(70)},
        // A room priced by guests, without a daily price of its own: its rate for them, each night.
        {Currency(0), Currency(0), 3, 2, Currency(540), Currency(180)},
        {Currency(0), std::nullopt, 2, 1, Currency(300), Currency(150)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RR::ValorSugerido(c.atual, c.diaria, c.dias, c.pessoas, c.tarifa), c.valor) << c.pessoas;
    // The nights of the dates; a stay within one day is one.
    const QDateTime d10(QDate(2026, 7, 10), QTime(14, 0));
    EXPECT_EQ(RR::Noites(d10, d10.addDays(3).addSecs(-7200)), 3);
    EXPECT_EQ(RR::Noites(d10, d10.addSecs(3600)), 1);
}

TEST_F(Reservations, RoomsFreeInAPeriodAndUntilWhen)
{
    const QDateTime d10(QDate(2026, 7, 10), QTime(12, 0)), d12(QDate(2026, 7, 12), QTime(12, 0));
    Reserva(11, d10, d12);
    // Room 103 is held by an open stay from the 9th to the 11th.
    AddSale(80, "ORÇAMENTO");
    Exec("UPDATE VENDA SET DT_VENDA = '2026-07-09 12:00', NOTA_DT_ENTRADA = '2026-07-11 12:00' WHERE NOTA_FISCAL = 80");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO) VALUES (80, 1, 13)");
    EXPECT_EQ(Livres(d10, d12), QStringList({"APTO 102"}));
    // Leaving on the first day or arriving on the last does not hold the room.
    EXPECT_EQ(Livres(d12, d12.addDays(2)), QStringList({"APTO 101", "APTO 102", "APTO 103"}));
    EXPECT_EQ(Livres(d10.addDays(-2), d10), QStringList({"APTO 101 ate 10/07 12:00", "APTO 102"}));
}

TEST_F(Reservations, StoringTakesTheNextKeyAndEmptiesTheSentMark)
{
    const QDateTime e(QDate(2026, 7, 20), QTime(12, 0));
    EXPECT_EQ(Reserva(11, e, e.addDays(2)), 1) << "the first of an empty table";
    EXPECT_EQ(Reserva(12, e, e.addDays(1)), 2);
    Exec("UPDATE CAD_RESERVA SET RESERVA_TRANSMITIDA = 'S'");
    RR::TReserva r;
    r.Codigo = 1;
    r.Cliente = 1;
    r.Produto = 11;
    r.Data = QDateTime(kReservaHoje, QTime(9, 0));
    r.Entrada = e;
    r.Saida = e.addDays(3);
    r.Valor = Currency(322.22);
    r.Pessoas = 2;
    r.FormaPgto = "CARTÃO DE CRÉDITO";
    EXPECT_EQ(RR::Grava(db(), r, 9), 1);
    EXPECT_EQ(Rows("SELECT RESERVA_CODIGO, USUARIO_CODIGO, RESERVA_TRANSMITIDA, RESERVA_PESSOAS, RESERVA_VALOR, "
                   "RESERVA_FORMAPGTO FROM CAD_RESERVA ORDER BY 1"),
              QStringList({"1 | 9 |  | 2 | 322,22 | CARTÃO DE CRÉDITO", "2 | 5 | S | 1 | 200 | "}));
    RR::Exclui(db(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 1);
}

// What is stored reads back as it was; a reservation without days reads as one day, and a code
// not in the table as an empty reservation.
TEST_F(Reservations, ReadingBackWhatWasStored)
{
    RR::TReserva r;
    r.Cliente = 1;
    r.Produto = 12;
    r.Descricao = "ANA E JOAO";
    r.Dias = 3;
    r.Data = QDateTime(kReservaHoje, QTime(9, 15));
    r.Entrada = QDateTime(QDate(2026, 7, 20), QTime(14, 0));
    r.Saida = QDateTime(QDate(2026, 7, 23), QTime(12, 0));
    r.Valor = Currency(322.22);
    r.Pessoas = 2;
    r.FormaPgto = "TARIFA NET";
    const int codigo = RR::Grava(db(), r, 5);
    const RR::TReserva lida = RR::Le(db(), codigo);
    EXPECT_EQ(lida.Codigo, codigo);
    EXPECT_EQ(lida.Cliente, 1);
    EXPECT_EQ(lida.Produto, 12);
    EXPECT_EQ(lida.Descricao, "ANA E JOAO");
    EXPECT_EQ(lida.Dias, 3);
    EXPECT_EQ(lida.Data, r.Data);
    EXPECT_EQ(lida.Entrada, r.Entrada);
    EXPECT_EQ(lida.Saida, r.Saida);
    EXPECT_EQ(lida.Valor, Currency(322.22));
    EXPECT_EQ(lida.Pessoas, 2);
    EXPECT_EQ(lida.FormaPgto, "TARIFA NET");
    EXPECT_EQ(lida.Usuario, 5);

    Exec("UPDATE CAD_RESERVA SET RESERVA_DIAS = NULL WHERE RESERVA_CODIGO = ?", {codigo});
    EXPECT_EQ(RR::Le(db(), codigo).Dias, 1);
    const RR::TReserva nenhuma = RR::Le(db(), codigo + 1);
    EXPECT_EQ(nenhuma.Codigo, 0);
    EXPECT_FALSE(nenhuma.Entrada.isValid());
}

} // namespace
