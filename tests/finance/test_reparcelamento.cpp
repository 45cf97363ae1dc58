// Renegotiation: the plan with exact cents and dates, and its confirmation and undo on a real
// database, for receivables and payables, with a second station and a forced fault.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/ReparcelamentoRules.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReparcelamentoU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

#include <thread>

namespace reparcelamento {

namespace R = ReparcelamentoRules;
using ReceberDesfazerRules::TLinhaVista;
// A fixed today, passed into the rules as a parameter, keeps the expected dates independent of the
// day the tests run.
const rtl::TDateTime kHoje = rtl::EncodeDate(2023, 1, 10);

// Turns a plan into one line of text, each instalment as number, date, value and description,
// joined by " | ". A failed comparison then shows the whole plan at once.
QString Texto(const QList<R::TParcelaPlano>& linhas)
{
    QStringList out;
    for (const R::TParcelaPlano& l : linhas)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(l.Parcela)
                   .arg(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), l.Vencimento),
                        rtl::FormatCurr(QStringLiteral("0.00"), l.Valor), l.Descricao);
    return out.join(" | ");
}

// Accepted plans are compared as text and by their sum, refused ones by message, field and empty
// list. The last step edits a good plan until it no longer adds up.
TEST(ReparcelamentoPlano, CentsDatesAndDescriptions)
{
    const rtl::TDateTime d1 = rtl::EncodeDate(2023, 2, 15);
    // The last instalment takes the leftover cents: 1000 in 3 gives 333,33 twice and 333,34. An
    // entry counts as one of the instalments: 1000 with an entry of 100 in 4 leaves 900 for the
    // other three, 300 each.
    const struct {
        double total, entrada;
        int parcelas;
        // Later dates step a month from the date before, not from the first one: 31/01 is cut to
        // 28/02, and the next is 28/03, not 31/03.
        rtl::TDateTime d1;
        // When true, the entry falls due today, 10/01, and the first date moves on to instalment
        // 2. When false, the entry itself takes the first date.
        bool avista;
        const char* plano;
    } cases[] = {
        {1000, 0, 3, d1, false,
         "1 15/02/2023 333,33 REPARCELAMENTO, REF OS:120.121 | 2 15/03/2023 333,33 REPARCELAMENTO, REF OS:120.121 | "
         "3 15/04/2023 333,34 REPARCELAMENTO, REF OS:120.121"},
        {1000, 100, 4, d1, false,
         "1 15/02/2023 100,00 ENTRADA, REF OS:120.121 | 2 15/03/2023 300,00 REPARCELAMENTO, REF OS:120.121 | "
         "3 15/04/2023 300,00 REPARCELAMENTO, REF OS:120.121 | 4 15/05/2023 300,00 REPARCELAMENTO, REF OS:120.121"},
        {1000, 100, 4, d1, true,
         "1 10/01/2023 100,00 ENTRADA, REF OS:120.121 | 2 15/02/2023 300,00 REPARCELAMENTO, REF OS:120.121 | "
         "3 15/03/2023 300,00 REPARCELAMENTO, REF OS:120.121 | 4 15/04/2023 300,00 REPARCELAMENTO, REF OS:120.121"},
        {90, 0, 3, rtl::EncodeDate(2023, 1, 31), false,
         "1 31/01/2023 30,00 REPARCELAMENTO, REF OS:120.121 | 2 28/02/2023 30,00 REPARCELAMENTO, REF OS:120.121 | "
         "3 28/03/2023 30,00 REPARCELAMENTO, REF OS:120.121"},
        {100, 0, 1, d1, false, "1 15/02/2023 100,00 REPARCELAMENTO, REF OS:120.121"},
    };
    for (const auto& c : cases) {
        // The two document numbers end up in each description, joined by a dot as "REF
        // OS:120.121".
        R::TPedido p{rtl::Currency(c.total), rtl::Currency(c.entrada), c.parcelas, c.d1, kHoje, c.avista,
                     {"120", "121"}};
        const R::TPlano plano = R::GeraPlano(p);
        EXPECT_EQ(plano.Erro, "");
        EXPECT_EQ(Texto(plano.Linhas), c.plano);
        // Compared as Currency, so the instalments must add up to the total to the cent.
        EXPECT_EQ(R::Soma(plano.Linhas), rtl::Currency(c.total));
        EXPECT_EQ(R::ConfereSoma(plano.Linhas, rtl::Currency(c.total)), "");
    }

    // Limits of the input: an entry equal to the total is already too large, zero instalments are
    // refused, and an entry needs at least one further instalment beside it.
    const struct {
        double total, entrada;
        int parcelas;
        const char* erro;
        R::TCampo campo;
    } refused[] = {
        {1000, 1000, 3, "O valor da entrada deve ser menor que o valor da dívida!", R::TCampo::Entrada},
        {1000, 0, 0, "Mínimo 1(uma) parcela!", R::TCampo::Parcelas},
        {1000, 100, 1, "Mínimo 2(duas) parcelas para ter entrada!", R::TCampo::Parcelas},
    };
    for (const auto& r : refused) {
        const R::TPlano plano =
            R::GeraPlano({rtl::Currency(r.total), rtl::Currency(r.entrada), r.parcelas, d1, kHoje, false, {}});
        EXPECT_EQ(plano.Erro, QString::fromUtf8(r.erro));
        EXPECT_EQ(plano.Campo, r.campo);
        // A refused plan carries no instalments, so a caller cannot confirm half a plan by
        // mistake.
        EXPECT_TRUE(plano.Linhas.isEmpty());
    }

    // "Soma das Parcelas" edited away from the debt.
    QList<R::TParcelaPlano> editado = R::GeraPlano({rtl::Currency(1000), {}, 3, d1, kHoje, false, {}}).Linhas;
    // 333,33 becomes 300, so the sum drops to 966,67 against a debt of 1000.
    editado[1].Valor = rtl::Currency(300);
    EXPECT_EQ(R::ConfereSoma(editado, rtl::Currency(1000)), "Parcelas a receber diferente do valor da dívida!");
}

// Clients, open rows and one older renegotiation on a real database. Rows 1 and 2 of 500 each make
// up the 1000 of the plan; row 3 stays outside and serves as the row that was never renegotiated.
class Reparcelamento : public ::testing::Test {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        // Generated codes start at 1000, well clear of the codes 1, 2, 3 and 9 inserted by hand.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (8, 'MARIA', 'ATIVO')");
        // The document number is 119 plus the code, so rows 1 and 2 get 120 and 121, the numbers
        // used in the plan's descriptions.
        for (int c : {1, 2, 3})
            st.Exec(
                "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, NF, DT_VENCIMENTO) "
                "VALUES (?, 8, ?, 500, 'N', ?, '2022-12-10')",
                {c, c, 119 + c});
        // A renegotiation numbered before the generator existed.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, REC_REPARCELAMENTO, "
                "STATUS) "
                "VALUES (9, 8, 1, 10, 'N', 7, 'OCULTA')");
    }
    // User 5, client 8, department 2 and sector 3 are all different from each other, so a swapped
    // column would show in the confirmed rows.
    R::TContexto Contexto() { return {R::TModo::Receber, 5, 8, 2, 3, 0, kHoje}; }
    QList<R::TParcelaPlano> Plano()
    {
        return R::GeraPlano({rtl::Currency(1000), {}, 3, rtl::EncodeDate(2023, 2, 15), kHoje, false, {"120", "121"}})
            .Linhas;
    }
    // A snapshot of the table as code, status, renegotiation and value, in code order; an
    // untouched row reads "1:::500.00". COALESCE is needed because one null would make the whole
    // joined text null, and LIST would then leave that row out.
    QString Rows()
    {
        return st
            .Value("SELECT LIST(REC_CODIGO || ':' || COALESCE(STATUS, '') || ':' || COALESCE(REC_REPARCELAMENTO, '') "
                   "|| ':' || "
                   "CAST(VL_PARCELA AS NUMERIC(15, 2)), ',') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
            .toString();
    }
};

TEST_F(Reparcelamento, ConfirmHidesTheOldRowsAndTheUndoBringsThemBack)
{
    const QString before = Rows();
    const int n = R::Confirma(st.Db(), Contexto(), {{1}, {2}}, Plano());
    EXPECT_EQ(n, 8); // above the stored 7
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO || ':' || STATUS, ',') FROM RECEBER WHERE REC_REPARCELAMENTO = 8 AND "
                       "STATUS IS NOT NULL")
                  .toString(),
              "1:OCULTA,2:OCULTA");
    // Reading "1:333.33:8:8:2:3:5": instalment, value, document number, client, department, sector
    // and user. The date after them is the instalment's own due date, and 'N' means open.
    EXPECT_EQ(st.Value("SELECT LIST(PARCELA || ':' || CAST(VL_PARCELA AS NUMERIC(15, 2)) || ':' || NF || ':' || "
                       "COD_CLIENTE || ':' || "
                       "COD_DEPARTAMENTO || ':' || COD_SETOR || ':' || USUARIO_CODIGO || ':' || CAST(DT_PROGRAMACAO AS "
                       "DATE) || ':' || "
                       "BO_RECEBIDA, ',') FROM (SELECT * FROM RECEBER WHERE REC_REPARCELAMENTO = 8 AND STATUS IS NULL "
                       "ORDER BY PARCELA)")
                  .toString(),
              "1:333.33:8:8:2:3:5:2023-02-15:N,2:333.33:8:8:2:3:5:2023-03-15:N,3:333.34:8:8:2:3:5:2023-04-15:N");

    // A settled plan instalment keeps the plan; once open again the undo restores the old rows.
    const int planRow =
        st.Value("SELECT MIN(REC_CODIGO) FROM RECEBER WHERE REC_REPARCELAMENTO = 8 AND STATUS IS NULL").toInt();
    // One settled instalment is enough to block the undo of the whole plan.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = ?", {planRow});
    try {
        R::Desfaz(st.Db(), R::TModo::Receber, 1);
        // Reached only if no exception came. It records a failure without throwing, so the handler
        // below does not take it for the expected refusal.
        ADD_FAILURE() << "the undo of a settled plan ran";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(R::kPlanoRecebido));
    }
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N' WHERE REC_CODIGO = ?", {planRow});
    // The refused undo was asked through old row 1, this one through a plan row: either side leads
    // to the same renegotiation.
    EXPECT_TRUE(R::Desfaz(st.Db(), R::TModo::Receber, planRow));
    // Equal snapshots mean that the plan rows are gone and that the old rows have lost both their
    // status and their renegotiation number.
    EXPECT_EQ(Rows(), before);
    // Row 3 belongs to no renegotiation, which is reported as false and not as an exception.
    EXPECT_FALSE(R::Desfaz(st.Db(), R::TModo::Receber, 3));
}

TEST_F(Reparcelamento, RefusalsAndFaultsWriteNothing)
{
    const QString before = Rows();
    // A settled row in the selection.
    EXPECT_THROW(R::Confirma(st.Db(), Contexto(), {{1}, {2, true}}, Plano()), rtl::Exception);
    // Settled since the listing: the changed-row message.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = 2");
    // The selection still says row 2 is open while the table says it is settled, so the refusal
    // must come from the database and not from the list passed in.
    try {
        R::Confirma(st.Db(), Contexto(), {{1}, {2}}, Plano());
        ADD_FAILURE() << "a settled row was renegotiated";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), ReceberDesfazerRules::StaleMessage());
    }
    // Opened again, so that the next attempt gets as far as the plan rows and the final snapshot
    // can match the first.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N' WHERE REC_CODIGO = 2");
    // A fault at the third plan row.
    EXPECT_THROW(R::Confirma(st.Db(), Contexto(), {{1}, {2}}, Plano(),
                             [](int parcela) {
                                 // The hook is called with the instalment's number, so the fault
                                 // strikes when the first two have already gone through. The
                                 // unchanged snapshot proves that nothing of them, nor of the
                                 // hidden rows, was kept.
                                 if (parcela == 3) throw rtl::Exception("falha forçada");
                             }),
                 rtl::Exception);
    EXPECT_EQ(Rows(), before);
}

TEST_F(Reparcelamento, TwoStationsOnTheSameRows)
{
    // Two connections of their own, since the conflict only arises between separate transactions.
    TDatabase a, b;
    a.Params = st.db->Params();
    b.Params = st.db->Params();
    // A station that meets a locked row waits up to 3 seconds, far longer than the 400 ms pause
    // below, so the second one outlasts the first.
    a.Params << "LOCK TIMEOUT=3";
    b.Params << "LOCK TIMEOUT=3";
    a.Open();
    b.Open();
    QString erroB;
    std::thread other;
    // The second station is started from inside the first one's confirmation, before that has
    // finished, so both work on rows 1 and 2 at once.
    R::Confirma(a, Contexto(), {{1}, {2}}, Plano(), [&](int parcela) {
        // Only the first instalment starts the thread: assigning to a std::thread that is still
        // joinable ends the program.
        if (parcela != 1) return;
        other = std::thread([&] {
            try {
                R::Confirma(b, Contexto(), {{1}, {2}}, Plano());
            } catch (const std::exception& e) {
                // Caught inside the thread, because an exception leaving a thread function ends
                // the program. The text is kept for the check after the join.
                erroB = QString::fromUtf8(e.what());
            }
        });
        // Gives the second station time to reach the same rows while the first still has its
        // transaction open.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    // Must come before erroB is read and before the connections used by the thread are destroyed.
    other.join();
    EXPECT_EQ(erroB, ReceberDesfazerRules::StaleMessage());
    // Three rows, not six: only one of the two plans was written. The seeded row 9 has a status
    // and is not counted.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_REPARCELAMENTO IS NOT NULL AND STATUS IS NULL").toInt(),
              3);
}

TEST_F(Reparcelamento, PayablesMode)
{
    // 600 and 400 add up to the same 1000, so the plan of the receivables can be reused.
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, VLR_PARCELA, BO_RECEBIDA, NF, COD_CLIENTE) VALUES "
            "(1, 1, 600, 'N', 50, 8)");
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, VLR_PARCELA, BO_RECEBIDA, NF, COD_CLIENTE) VALUES "
            "(2, 2, 400, 'N', 50, 8)");
    st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 100");
    R::TContexto c = Contexto();
    // The mode selects the payables table; the currency set next must arrive in the new rows.
    c.Modo = R::TModo::Pagar;
    c.MoedaId = 2;
    const int n = R::Confirma(st.Db(), c, {{1}, {2}}, Plano());
    EXPECT_EQ(st.Value("SELECT LIST(CD_CONTASPAGAR || ':' || STATUS || ':' || REPARCELAMENTO, ',') FROM PARCELAS_PAGAR "
                       "WHERE STATUS IS NOT NULL")
                  .toString(),
              QString("1:OCULTA:%1,2:OCULTA:%1").arg(n));
    // The entry date is today's 2023-01-10 in all three rows, whatever their due dates, and the
    // currency is the 2 from the context.
    EXPECT_EQ(
        st.Value("SELECT LIST(NR_PARCELA || ':' || CAST(VLR_PARCELA AS NUMERIC(15, 2)) || ':' || MOEDA_ID || ':' || "
                 "CAST(DT_CONTAPAGAR AS DATE) || ':' || CAST(VL_REC_CREDCLI AS INTEGER), ',') FROM (SELECT * FROM "
                 "PARCELAS_PAGAR "
                 "WHERE STATUS IS NULL ORDER BY NR_PARCELA)")
            .toString(),
        "1:333.33:2:2023-01-10:0,2:333.33:2:2023-01-10:0,3:333.34:2:2023-01-10:0");
    EXPECT_TRUE(R::Desfaz(st.Db(), R::TModo::Pagar, 1));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE STATUS IS NULL AND REPARCELAMENTO IS NULL").toInt(),
              2);
    // The total is back to 2, so the undo deleted the three plan rows instead of hiding them.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 2);
}

class ReparcelamentoTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, EXCLUIR_RECEBER) VALUES (7, 'OPER1', 'ATIVO', 'S')");
        dadosF->UserCode = 7;
        // A supervisor grants the right at the keypad.
        PrincipalHooks::Keypad() = [this](const QString& permission, const QString&) {
            // Keeps the name of the right asked for, so the test can check which rights were
            // requested and how often.
            asked << permission;
            return false;
        };
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (8, 'MARIA', 'MARIA', "
                "'ATIVO')");
        for (int c : {1, 2})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, NF, "
                    "DT_VENCIMENTO, DESCRICAO) "
                    "VALUES (?, 8, ?, 500, 'N', ?, '2099-12-10', 'CONTA')",
                    {c, c, 119 + c});
    }
    void TearDown() override
    {
        // The keypad hook captures this fixture, so it must be removed before the fixture is
        // destroyed.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    QStringList asked;
};

// From the console: the plan of the two selected rows, its edit checks, the confirmation and the undo.
TEST_F(ReparcelamentoTela, FromTheConsole)
{
    TcadConsultaReceberF f(nullptr);
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.qryReceber->RecordCount(), 2);
    f.PrepararMenu(false);
    EXPECT_TRUE(f.ItensMenu.value("Re&parcelamento")->Enabled());
    f.suiDBGrid1->SelectRow(0, true);
    f.suiDBGrid1->SelectRow(1, true);
    // Scripted before the menu call, because Reparcelamento1Click shows the dialog and returns
    // only after it closes. The lambda plays the user in the meantime.
    vcltest::ExpectModal<TcadReparcelamentoF>([](TcadReparcelamentoF& d) {
        EXPECT_EQ(d.edtTotal->Text(), "1.000,00");
        EXPECT_EQ(d.edtJuros->Text(), "0,00");
        vcltest::ExpectDialog("Favor Gerar Parcelas!");
        // Confirming before a plan exists only brings the message; the dialog stays open for the
        // steps that follow.
        vcltest::Press(d.btnConfirmar);
        d.edtParcelas->SetText("3");
        d.edtVencimento->SetText("15/02/23");
        vcltest::Press(d.btnGerar);
        // Cells takes the column first, then the row, and row 0 is the heading. So (2, 3) is the
        // value of the third instalment, the one with the extra cent.
        EXPECT_EQ(d.grdParcelas->Cells(2, 3), "333,34");
        EXPECT_EQ(d.edtSoma->Text(), "1.000,00");
        vcltest::Press(d.btnAlterar);
        // While the plan is being edited it cannot be confirmed; saving or cancelling the edit has
        // to come first.
        EXPECT_FALSE(d.btnConfirmar->Enabled());
        d.grdParcelas->SetCells(2, 2, "300,00");
        vcltest::ExpectDialog("Parcelas a receber diferente do valor da dívida!");
        // The edited values add up to 966,67, so saving is refused and the edit stays open.
        // Cancelling then brings back the 333,33.
        vcltest::Press(d.btnSalvar);
        vcltest::Press(d.btnCancelar);
        EXPECT_EQ(d.grdParcelas->Cells(2, 2), "333,33");
        EXPECT_FALSE(vcltest::SavePng(&d, "reparcelamento").isEmpty());
        vcltest::ExpectDialog("Reparcelamento efetuado com sucesso!");
        vcltest::Press(d.btnConfirmar);
    });
    f.Reparcelamento1Click();
    EXPECT_EQ(st.Value("SELECT LIST(DESCRICAO, '|') FROM (SELECT * FROM RECEBER WHERE STATUS IS NULL ORDER BY PARCELA)")
                  .toString(),
              "REPARCELAMENTO, REF OS:120.121|REPARCELAMENTO, REF OS:120.121|REPARCELAMENTO, REF OS:120.121");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE STATUS = 'OCULTA'").toInt(), 2);

    // Lists again, so the cursor stands on a row of the new plan when the undo is asked for.
    f.Filtrar();
    f.qryReceber->First();
    vcltest::ExpectDialog("Tem certeza que deseja desfazer reparcelamento?", mrYes);
    f.DesfazerReparcelamento1Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE STATUS IS NULL AND REC_REPARCELAMENTO IS NULL").toInt(), 2);
    // One request for the renegotiation and one for its undo, both for the same right.
    EXPECT_EQ(asked, (QStringList{"EXCLUIR_RECEBER", "EXCLUIR_RECEBER"}));
}

} // namespace reparcelamento
