// The money writer's operations over the club's link columns: each touches the rows of its link
// and key alone, and a movement inside a lock stops the deletion before any row goes.

#include "ClubFixture.h"
#include "money/MoneyRows.h"

namespace {

using MoneyRows::TClubLink;

// Exercises the MoneyRows operations that find their rows by a club link column and a key. The
// fixture gives card 40 a cash and a bank movement and screening 50 a cash movement, so a deletion
// for the card can be seen to spare the screening. Locks are set straight in the tables that hold
// their dates, and row counts taken before and after show whether a refused call changed anything.
// The second test covers changes to the dates, value and charge type of receivables.
class ClubMoneyRows : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        // The cash lock is set by an UPDATE on this table; without a row it would change nothing
        // and no lock would be in force.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, "
                "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (7, ?, 1, 'CORRENTE', '1000', '9901', 1, 'SP', '1', "
                "'CLUBE')",
                {dadosF->CompanyCode});
        // Card 40 has a cash and a bank movement; screening 50 a cash movement of its own.
        st.Exec(
            "INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, CARTEIRINHA_CODIGO) VALUES (920, '2025-06-10', 15, 40)");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, COD_CONTAS_EMPRESA, "
                "CARTEIRINHA_CODIGO) VALUES (921, '2025-06-10', 15, 7, 40)");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, TRIAGEM_CODIGO) VALUES (922, '2025-06-10', 10, 50)");
    }
    // Four counts in one text: cash movements 920 and 922, bank movement 921, receivables 503
    // (card 40) and 504 (screening 50), and RECEBER as a whole.
    std::string Left()
    {
        return QString("%1 %2 %3 %4")
            .arg(st.Value("SELECT COUNT(*) FROM CAIXA WHERE COD_CAIXA IN (920, 922)").toInt())
            .arg(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = 921").toInt())
            .arg(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO IN (503, 504)").toInt())
            .arg(st.Value("SELECT COUNT(*) FROM RECEBER").toInt())
            .toStdString();
    }
};

TEST_F(ClubMoneyRows, DeletionsStopAtTheLocksAndTouchTheirLinkAlone)
{
    auto& db = *st.db->Database();
    const std::string all = Left();
    struct Lock {
        const char* name;
        const char* sql;
        const char* message;
    };
    // The cash lock falls on the very day of the movements, so the lock date itself counts as
    // locked. The account's lock is dated one day after them.
    const Lock locks[] = {
        {"cash lock", "UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2025-06-10'",
         "Impossível excluir. Bloqueado caixa até dia 10/06/2025!"},
        {"the account's lock", "UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2025-06-11' WHERE COD_CONTAS_EMPRESA = 7",
         "Conta bloqueada"},
    };
    for (const Lock& l : locks) {
        SCOPED_TRACE(l.name);
        st.Exec(l.sql);
        try {
            MoneyRows::DeleteClubMovements(db, TClubLink::Carteirinha, 40);
            // Reached only when the deletion went through without an exception.
            ADD_FAILURE() << "not refused";
        } catch (const MoneyRows::ELocked& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(l.message))) << e.Message().toStdString();
        }
        // Under the account's lock, cash movement 920 is not locked itself but must still be
        // there: the locks are checked before the first row is deleted.
        EXPECT_EQ(Left(), all);
        // Both locks are cleared, so each case meets its own lock alone and the deletions after
        // the loop meet none.
        st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
        st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
    }
    // The 2 are cash movement 920 and bank movement 921; the receivable is left to the separate
    // call below.
    EXPECT_EQ(MoneyRows::DeleteClubMovements(db, TClubLink::Carteirinha, 40), 2);
    EXPECT_EQ(MoneyRows::DeleteClubReceivables(db, TClubLink::Carteirinha, 40), 1);
    const int receivables = st.Value("SELECT COUNT(*) FROM RECEBER").toInt();
    // 922 is left, 921 is gone and 504 is left. The total is read after the deletions, so the
    // first three numbers carry the check.
    EXPECT_EQ(Left(), QString("1 0 1 %1").arg(receivables).toStdString()); // the screening's rows stay
}

TEST_F(ClubMoneyRows, FeeDatesAndInstalmentChanges)
{
    auto& db = *st.db->Database();
    st.Exec("UPDATE RECEBER SET SUBPARCELA = 1 WHERE REC_CODIGO = 504");
    // Receivable 505 shares the screening and SUBPARCELA 1 with 504 but has PARCELA 2, and the
    // move of the fee's dates must pass it by.
    st.Exec(
        "INSERT INTO RECEBER (REC_CODIGO, TRIAGEM_CODIGO, PARCELA, SUBPARCELA, VL_PARCELA) VALUES (505, 50, 2, 1, 5)");
    // The 0.25 is a quarter of a day, so the sale time reads 06:00.
    const rtl::TDateTime due = rtl::EncodeDate(2025, 7, 1), sale = rtl::EncodeDate(2025, 6, 30) + 0.25;
    EXPECT_EQ(MoneyRows::MoveClubFeeDates(db, TClubLink::Triagem, 50, due, sale), 1);
    EXPECT_EQ(st.Value("SELECT CAST(DT_VENCIMENTO AS DATE) || ' ' || DT_VENDA FROM RECEBER WHERE REC_CODIGO = 504")
                  .toString()
                  .toStdString(),
              "2025-07-01 2025-06-30 06:00:00.0000");
    // The insert gave 505 no sale date; still null means that the move did not reach it.
    EXPECT_TRUE(st.Value("SELECT DT_VENDA FROM RECEBER WHERE REC_CODIGO = 505").isNull());

    // Currency keeps four decimals, so the raw 1234500 is 123.45. The instalment's value and the
    // amount to receive change together.
    EXPECT_EQ(MoneyRows::ChangeClubInstalment(db, 501, rtl::Currency::FromRaw(1234500), 3), 1);
    EXPECT_EQ(st.Value("SELECT CAST(VL_PARCELA AS NUMERIC(18,2)) || ' ' || CAST(VL_RECEBER AS NUMERIC(18,2)) || ' ' || "
                       "TPCOBRANCA_CODIGO FROM RECEBER WHERE REC_CODIGO = 501")
                  .toString()
                  .toStdString(),
              "123.45 123.45 3");
    // An absent charge type is written as null; it does not leave the earlier 3 in place.
    MoneyRows::ChangeClubInstalment(db, 501, rtl::Currency(100), std::nullopt);
    EXPECT_TRUE(st.Value("SELECT TPCOBRANCA_CODIGO FROM RECEBER WHERE REC_CODIGO = 501").isNull());
}

} // namespace
