// The drivers panel of the rental mode on the test database: each driver's deliveries (whole and
// partial together), exchanges and withdrawals of the period, the open work of today, the items
// without driver, two drivers of one name, and the filters a click on a counter sets.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaMotoristas.h"

using namespace PesqVendaLocacao;

namespace {

class DriverSummaryDb : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (9, 'JOAO')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (10, 'JOAO')");
        Product(12, 12);
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (31, 'AREIA', 'ATIVO')");
        Doc(300, "ORÇAMENTO", 2, 50, {}, {}, "S");
        // Driver 9: three whole deliveries, a partial one, an exchange and two withdrawals.
        for (int line : {1, 2, 3}) Delivered(line, 9);
        Delivered(4, 9);
        Exec("UPDATE VENDAITEM SET VENDAITEM_REF_COMBINADA = 5, VENDAITEM_NR_CACAMBA = 12 WHERE COD_VENDAITEM = 4");
        Exec("INSERT INTO CAD_ENTREGAPARC (ENTREGAPARC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, ENTREGAPARC_DTENTREGA, "
             "COD_FUNCIONARIO) VALUES (1, 300, 1, ?, 9)",
             {kDia});
        for (int line : {5, 6}) {
            Item(300, line, 12, 70 + line, kDia, "RET");
            Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = 9, VENDAITEM_DT_RETIRADA = ?, VENDAITEM_NR_CACAMBA = 12, "
                 "VENDAITEM_TROCOU = ? WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = ?",
                 {kDia, line == 6 ? QVariant("S") : QVariant(), line});
        }
        // The other JOAO delivered one; one delivery has no driver; one is of another day.
        Delivered(7, 10);
        Delivered(8, 0);
        Delivered(9, 9);
        Exec("UPDATE VENDAITEM SET HORA_ENTREGOU = ? WHERE COD_VENDAITEM = 9", {kDia.addDays(1)});
    }
    void Delivered(int line, int driver)
    {
        Item(300, line, 12, 60 + line, kDia);
        Exec(
            "UPDATE VENDAITEM SET HORA_ENTREGOU = ?, COD_FUNCIONARIO = ? WHERE NOTA_FISCAL = 300 AND COD_VENDAITEM = ?",
            {kDia, driver ? QVariant(driver) : QVariant(), line});
    }
    TResumoMotoristas Resumo(bool hoje, bool restrita = false)
    {
        TPeriodoMotoristas p;
        p.De = p.Ate = kDia.date();
        p.Hoje = hoje;
        p.RetiradasSemTrocadas = restrita;
        return ResumoMotoristas(LeMotoristas(db(), p));
    }
    const QDateTime kDia{QDate(2026, 12, 10), QTime(23, 59, 59)};
};

} // namespace

TEST_F(DriverSummaryDb, EachDriverHisDeliveriesExchangesAndWithdrawals)
{
    const QString traco(45, '-');
    const TResumoMotoristas r = Resumo(false);
    EXPECT_EQ(r.Linhas, (QStringList{"MOTORISTA: AGUARDANDO", "ENTREGAS:1", "TOTAL:1", traco, "MOTORISTA:JOAO",
                                     "ENTREGAS:4", "RETIRADAS:2", "TROCAS:1", "TOTAL:7", traco, "MOTORISTA:JOAO",
                                     "ENTREGAS:1", "TOTAL:1", traco}));
    EXPECT_EQ(r.Totais, "Tot.Entregas: 6 / Tot.Trocas: 1 / Tot.Geral: 7");
    // The installation that counts only withdrawals not exchanged.
    EXPECT_TRUE(Resumo(false, true).Linhas.contains("RETIRADAS:1"));
}

TEST_F(DriverSummaryDb, TodayAddsTheOpenWorkAndAnotherDayDoesNot)
{
    // Goods handed to driver 10, not delivered; a withdrawal ordered from driver 9.
    Item(300, 20, 31, 90);
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 10, INICIO = ? WHERE COD_VENDAITEM = 20", {kDia.addSecs(-60)});
    Item(300, 21, 12, 91, kDia, "RET");
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO2 = 9 WHERE COD_VENDAITEM = 21");
    const QStringList hoje = Resumo(true).Linhas;
    EXPECT_TRUE(hoje.contains("A ENTREGAR:1"));
    EXPECT_TRUE(hoje.contains("A RETIRAR:1"));
    for (const QString& l : Resumo(false).Linhas) EXPECT_FALSE(l.startsWith("A ")) << l.toStdString();
}

TEST(DriverSummaryRules, ACounterClickLeavesOnlyWithDriverOn)
{
    const std::array<bool, 7> todos{true, true, true, true, true, true, true};
    EXPECT_EQ(EstadosDoContador(todos), (std::array<bool, 7>{false, true, false, false, false, false, true}));
    EXPECT_EQ(EstadosDoContador({}), (std::array<bool, 7>{false, true, false, false, false, false, false}));
    EXPECT_EQ(TipoDoContador(true), PesqVendaRules::TTipoLocacao::Retirada);
    EXPECT_EQ(TipoDoContador(false), PesqVendaRules::TTipoLocacao::EntregaTroca);
    // Nothing in the period: no driver, zero totals.
    const TResumoMotoristas r = ResumoMotoristas({});
    EXPECT_TRUE(r.Linhas.isEmpty());
    EXPECT_EQ(r.Totais, "Tot.Entregas: 0 / Tot.Trocas: 0 / Tot.Geral: 0");
}
