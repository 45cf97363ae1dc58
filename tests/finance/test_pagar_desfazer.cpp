// Deleting instalments and undoing payments of the payables console on a real database: payments
// written by the settlement itself, the payment chain of a remainder, the creditor's credit moved
// once, one cash per user, one transaction and two stations on one payment.

#include "FinanceStation.h"
#include "Refusal.h"
#include "finance/payables/PagarDesfazerRules.h"
#include "finance/payables/cadBaixaPagarGrava.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace pagar_desfazer {

namespace D = PagarDesfazerRules;
namespace G = cadBaixaPagarGrava;
using financetest::Refusal;
using rtl::Currency;

const rtl::TDateTime kPagamento = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 20) + 9.0 / 24;

class PagarDesfazer : public ::testing::Test {
protected:
    TFinanceStation st;
    G::TAmbiente amb;
    D::TOperador op{5, 8, kAgora};

    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (6, 'BETO', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO_PAGAR) VALUES (7, 'FORNECEDOR SA', 80)");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 1000");
        amb.UsuarioLogado = 5;
        amb.NomeUsuario = "ANA";
    }
    void Parcela(int chave, double valor, int nr = 1)
    {
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, "
                "DT_VENCIMENTO, DESCRICAO, NF, COD_CLIENTE, COD_DEPARTAMENTO, COD_SETOR, PAGAR_ID) "
                "VALUES (?, ?, 3, ?, ?, 'N', '2024-03-10', 'ENERGIA', '55', 7, 1, 2, 40)",
                {chave, nr, valor, valor});
    }
    G::TBaixa Uma(int chave, double receber, int usuario = 5)
    {
        G::TBaixa b;
        b.Parcelas = {{chave, Currency(receber)}};
        b.Base = Currency(receber);
        b.Valores.Receber = Currency(receber);
        b.Valores.Dinheiro = Currency(receber);
        b.DtPagamento = kPagamento;
        b.Usuario = usuario;
        b.Ecf = 1;
        return b;
    }
    // The row as the listing shows it now.
    D::TLinha Linha(int chave)
    {
        const int pgto =
            st.Value("SELECT COALESCE(PGTO_CODIGO, 0) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {chave}).toInt();
        const bool paga =
            st.Value("SELECT BO_RECEBIDA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {chave}).toString() == "S";
        const bool excluida =
            !st.Value("SELECT USUARIO_EXCLUIU FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {chave}).isNull();
        return {chave, pgto, paga, excluida};
    }
    QList<D::TLinha> Linhas(std::initializer_list<int> chaves)
    {
        QList<D::TLinha> l;
        for (int k : chaves) l << Linha(k);
        return l;
    }
    double Credito() { return st.Value("SELECT CLI_CREDITO_PAGAR FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(); }
    std::string Rows(const QString& sql)
    {
        QStringList s;
        TQuery q(&st.Db());
        q.SQL.SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList f;
            for (int i = 0; i < q.FieldCount(); ++i) f << q.Fields(i)->AsString();
            s << f.join(' ');
        }
        return s.join(" | ").toStdString();
    }
    std::string Snapshot()
    {
        return Rows("SELECT CD_CONTASPAGAR, BO_RECEBIDA, PGTO_CODIGO, VL_REC_DINHEIRO, USUARIO_EXCLUIU, "
                    "USUARIO_DESFEZ, CREDITO_ESTORNADO "
                    "FROM PARCELAS_PAGAR ORDER BY 1") +
               " # " + Rows("SELECT NR_SEQ, PGTO_CODIGO, STATUS FROM CHEQUES ORDER BY 1") + " # " +
               Rows("SELECT COD_CAIXA, USUARIO_EXCLUIU FROM CAIXA ORDER BY 1") + " # " +
               Rows("SELECT COUNT(*), COUNT(USUARIO_EXCLUIU) FROM CAIXA_BANCO") + " # " +
               Rows("SELECT CLI_CREDITO_PAGAR FROM CLIENTES");
    }
    // Instalment 1 of 3 paid 60,00 of 100,00: its remainder of 40,00 is open.
    G::TResultado Parcial()
    {
        Parcela(1, 100);
        G::TBaixa b = Uma(1, 100);
        b.Valores.Dinheiro = Currency(60);
        b.Restante = Currency(40);
        return G::Post(st.Db(), b, amb);
    }
};

// A re-settlement gives the old payment's credit back before it spends it again: 80,00 of credit,
// 50,00 used by the payment and by its correction, leaves 30,00 (as written it left -20,00).
TEST_F(PagarDesfazer, AReSettlementSpendsTheCreditOnce)
{
    Parcela(1, 100);
    G::TBaixa b = Uma(1, 100);
    b.Valores.CredCli = Currency(50);
    b.Valores.Dinheiro = Currency(50);
    const int antigo = G::Post(st.Db(), b, amb).PgtoCodigo;
    ASSERT_EQ(Credito(), 30);
    G::TBaixa alt = b;
    alt.Alteracao = true;
    alt.PgtoCodigoAnterior = antigo;
    G::Post(st.Db(), alt, amb);
    EXPECT_EQ(Credito(), 30);
    EXPECT_EQ(Rows("SELECT COALESCE(CREDITO_ESTORNADO, '-') FROM PARCELAS_PAGAR"), "-");
    // Its undo gives it back once more: the credit is whole again.
    D::Undo(st.Db(), Linhas({1}), op);
    EXPECT_EQ(Credito(), 80);
}

// Undoing one of three co-settled instalments reopens all three, excludes the payment's movements
// with who undid and who authorised it, releases the customers' cheque and deletes the own one.
TEST_F(PagarDesfazer, UndoingOneInstalmentReopensItsWholePayment)
{
    for (int k : {1, 2, 3}) Parcela(k, 100, k);
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, CHEQUE_TROCO, VOLTOU) "
            "VALUES (50, 350, 100, "
            "'N', 'N', 'N', 0)");
    G::TBaixa b = Uma(1, 300);
    b.Parcelas = {{1, Currency(100)}, {2, Currency(100)}, {3, Currency(100)}};
    b.Console = true;
    b.Base = Currency(300);
    b.Valores.Dinheiro = Currency(200);
    b.Valores.Cheque = Currency(100);
    ChequesRules::TCheque c;
    c.NrSeq = 50;
    c.NrCheque = 350;
    c.Valor = Currency(100);
    c.EmMaos = true;
    c.DsRepassado = "FORNECEDOR SA";
    b.ChequesPagos = {c};
    const int pgto = G::Post(st.Db(), b, amb).PgtoCodigo;
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, PGTO_CODIGO) VALUES (51, 9, "
            "10, 'S', 'N', ?)",
            {pgto});
    const D::TResultado r = D::Undo(st.Db(), Linhas({2}), op);
    EXPECT_EQ(r.Mensagem, D::kDesfeitos);
    EXPECT_EQ(
        Rows("SELECT CD_CONTASPAGAR, BO_RECEBIDA, COALESCE(PGTO_CODIGO, 0), VL_REC_DINHEIRO, VL_REC_CHEQUE, "
             "USUARIO_DESFEZ, "
             "USUARIO_AUTORIZOU, PAGAR_DTEXCLUSAO FROM PARCELAS_PAGAR ORDER BY 1"),
        "1 N 0 0 0 5 8 20/03/2024 09:00:00 | 2 N 0 0 0 5 8 20/03/2024 09:00:00 | 3 N 0 0 0 5 8 20/03/2024 09:00:00");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU = 5 AND USUARIO_AUTORIZOU = 8").toInt(),
              st.Value("SELECT COUNT(*) FROM CAIXA").toInt());
    EXPECT_EQ(Rows("SELECT NR_SEQ, COALESCE(STATUS, '-'), COALESCE(PGTO_ORIGEM, 0) FROM CHEQUES"), "50 - 0");
}

// A partial payment's undo deletes its open remainder and says so; a payment never made changes
// nothing and still ends well.
TEST_F(PagarDesfazer, UndoingAPartialPaymentDeletesItsOpenRemainder)
{
    const int restante = Parcial().Restante;
    Parcela(2, 100, 2);
    const D::TResultado r = D::Undo(st.Db(), Linhas({1, 2}), op);
    EXPECT_EQ(r.Mensagem, D::kDesfeitoComRestante);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?", {restante}).toInt(), 0);
    EXPECT_EQ(Rows("SELECT CD_CONTASPAGAR, BO_RECEBIDA, VL_REC_DINHEIRO FROM PARCELAS_PAGAR ORDER BY 1"),
              "1 N 0 | 2 N ");
    const std::string before = Snapshot();
    EXPECT_EQ(D::Undo(st.Db(), Linhas({2}), op).Mensagem, D::kDesfeitos);
    EXPECT_EQ(Snapshot(), before);
}

// The remainder of instalment 1/3 was settled later: deleting or undoing the first payment is
// refused naming it, with nothing changed; undone in order, both go through.
TEST_F(PagarDesfazer, APaymentWithALaterSettledRemainderIsRefused)
{
    const G::TResultado primeiro = Parcial();
    const G::TResultado segundo = G::Post(st.Db(), Uma(primeiro.Restante, 40), amb);
    EXPECT_EQ(segundo.PgtoOrigem, primeiro.PgtoOrigem);
    const std::string before = Snapshot();
    const QString parcial = "Existe uma baixa parcial. Favor desfazer a parcela 1/3 desta conta!";
    EXPECT_EQ(Refusal([&] { D::Delete(st.Db(), Linhas({1}), op); }), parcial);
    EXPECT_EQ(Refusal([&] { D::Undo(st.Db(), Linhas({1}), op); }), parcial);
    EXPECT_EQ(Snapshot(), before);
    // Deleted together with the later one the chain goes with it.
    EXPECT_EQ(D::Delete(st.Db(), Linhas({1, primeiro.Restante}), op).Linhas, 2);
    st.Exec("UPDATE PARCELAS_PAGAR SET USUARIO_EXCLUIU = NULL");
    st.Exec("UPDATE CAIXA SET USUARIO_EXCLUIU = NULL");
    EXPECT_EQ(D::Undo(st.Db(), Linhas({primeiro.Restante}), op).Linhas, 1);
    EXPECT_EQ(D::Undo(st.Db(), Linhas({1}), op).Mensagem, D::kDesfeitoComRestante);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 1);
}

// The credit of a payment (50,00 used, 20,00 of change left as credit) moves back once, whatever
// follows: undo twice, undo then delete, delete twice; a new settlement spends it afresh.
TEST_F(PagarDesfazer, TheCreditMovesBackOnce)
{
    struct TCaso {
        const char* nome;
        bool undo1, undo2;
    };
    for (const TCaso& k :
         {TCaso{"undo, undo", true, true}, TCaso{"undo, delete", true, false}, TCaso{"delete, delete", false, false}}) {
        SCOPED_TRACE(k.nome);
        st.Exec("DELETE FROM PARCELAS_PAGAR");
        st.Exec("UPDATE CLIENTES SET CLI_CREDITO_PAGAR = 80");
        Parcela(1, 100);
        G::TBaixa b = Uma(1, 100);
        b.Valores.CredCli = Currency(50);
        b.Valores.Dinheiro = Currency(70);
        b.Valores.TrocoCredito = Currency(20);
        G::Post(st.Db(), b, amb);
        ASSERT_EQ(Credito(), 50);
        const D::TResultado r = k.undo1 ? D::Undo(st.Db(), Linhas({1}), op) : D::Delete(st.Db(), Linhas({1}), op);
        EXPECT_EQ(r.Avisos, QStringList({"Extornado 20,00 do crédito de\nFORNECEDOR SA",
                                         "Adicionado 50,00 do crédito de\nFORNECEDOR SA"}));
        EXPECT_EQ(Credito(), 80);
        const D::TResultado s = k.undo2 ? D::Undo(st.Db(), Linhas({1}), op) : D::Delete(st.Db(), Linhas({1}), op);
        EXPECT_TRUE(s.Avisos.isEmpty());
        EXPECT_EQ(Credito(), 80);
        if (k.undo1 && k.undo2) {
            G::Post(st.Db(), b, amb);
            EXPECT_EQ(Credito(), 50);
            D::Undo(st.Db(), Linhas({1}), op);
            EXPECT_EQ(Credito(), 80);
        }
    }
}

// One cash per user: a row paid by another user is left out with its message, the others are
// deleted; the undo names who paid for the supervisor.
TEST_F(PagarDesfazer, OneCashPerUserLeavesOthersPaymentsAlone)
{
    st.Exec("UPDATE EMPRESA SET CAIXAPORUSUARIO = 'S'");
    Parcela(1, 100);
    Parcela(2, 100, 2);
    Parcela(3, 100, 3);
    G::Post(st.Db(), Uma(1, 100, 6), amb);
    G::Post(st.Db(), Uma(2, 100, 5), amb);
    EXPECT_EQ(D::UndoOwner(st.Db(), Linhas({3, 1}), 5), "BETO");
    EXPECT_EQ(D::UndoOwner(st.Db(), Linhas({2, 1}), 5), "");
    const D::TResultado r = D::Delete(st.Db(), Linhas({1, 2, 3}), op);
    EXPECT_EQ(r.Avisos, QStringList({"Somente BETO\npode excluir a baixa na nf/os 55"}));
    EXPECT_EQ(r.Mensagem, D::kExcluido);
    EXPECT_EQ(Rows("SELECT CD_CONTASPAGAR, COALESCE(USUARIO_EXCLUIU, 0) FROM PARCELAS_PAGAR ORDER BY 1"),
              "1 0 | 2 5 | 3 5");
    EXPECT_EQ(Rows("SELECT USUARIO_CODIGO, COALESCE(USUARIO_EXCLUIU, 0) FROM CAIXA ORDER BY 1"), "5 5 | 6 0");
    EXPECT_EQ(D::Delete(st.Db(), Linhas({2}), op).Mensagem, D::kNenhumaExcluida);
}

// A payment without an origin still takes its movements with its deletion.
TEST_F(PagarDesfazer, DeletingAPaymentWithoutOriginExcludesItsMovements)
{
    Parcela(1, 100);
    G::Post(st.Db(), Uma(1, 100), amb);
    st.Exec("UPDATE PARCELAS_PAGAR SET PGTO_ORIGEM = NULL");
    D::Delete(st.Db(), Linhas({1}), op);
    EXPECT_EQ(Rows("SELECT USUARIO_EXCLUIU, USUARIO_AUTORIZOU FROM CAIXA"), "5 8");
}

// A fault on the second instalment's update of an undo leaves everything as it was.
TEST_F(PagarDesfazer, AFaultMidwayWritesNothing)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_PARCELA FOR PARCELAS_PAGAR BEFORE UPDATE AS BEGIN "
                       "IF (NEW.CD_CONTASPAGAR = 2 AND NEW.BO_RECEBIDA = 'N') THEN EXCEPTION E_FALHA; END");
    for (int k : {1, 2}) Parcela(k, 100, k);
    G::TBaixa b = Uma(1, 200);
    b.Parcelas = {{1, Currency(100)}, {2, Currency(100)}};
    b.Console = true;
    b.Base = Currency(200);
    b.Valores.CredCli = Currency(50);
    b.Valores.Dinheiro = Currency(150);
    G::Post(st.Db(), b, amb);
    const std::string before = Snapshot();
    EXPECT_FALSE(Refusal([&] { D::Undo(st.Db(), Linhas({1, 2}), op); }).isEmpty());
    EXPECT_EQ(Snapshot(), before);
}

// Two stations on one payment, both from the same listing: the first wins, the second is told the
// row changed and writes nothing, whether it deletes or undoes.
TEST_F(PagarDesfazer, TwoStationsUndoOnce)
{
    for (bool undoFirst : {true, false}) {
        SCOPED_TRACE(undoFirst);
        st.Exec("DELETE FROM PARCELAS_PAGAR");
        Parcela(1, 100);
        G::TBaixa b = Uma(1, 100);
        b.Valores.CredCli = Currency(50);
        b.Valores.Dinheiro = Currency(50);
        G::Post(st.Db(), b, amb);
        TDatabase a, c;
        a.Params = st.db->Params();
        c.Params = st.db->Params();
        const QList<D::TLinha> vista = Linhas({1});
        if (undoFirst) D::Undo(a, vista, op);
        else D::Delete(a, vista, op);
        const std::string after = Snapshot();
        EXPECT_EQ(Refusal([&] { D::Undo(c, vista, op); }), cadBaixaPagarRules::kContaAlterada);
        EXPECT_EQ(Refusal([&] { D::Delete(c, vista, op); }), cadBaixaPagarRules::kContaAlterada);
        EXPECT_EQ(Snapshot(), after);
    }
}

} // namespace pagar_desfazer
