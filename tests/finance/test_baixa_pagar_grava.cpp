// The write of a payable settlement on a real database: the console share-out on one payment
// code, the general register, the remainder, the creditor's credit, one transaction for
// everything and two stations on one instalment or one cheque.

#include "FinanceStation.h"
#include "finance/payables/cadBaixaPagarGrava.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace baixa_pagar_grava {

namespace G = cadBaixaPagarGrava;
namespace R = cadBaixaPagarRules;
using rtl::Currency;

const rtl::TDateTime kPagamento = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

class BaixaPagarGrava : public ::testing::Test {
protected:
    TFinanceStation st;
    G::TAmbiente amb;

    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO_PAGAR) VALUES (7, 'FORNECEDOR SA', 80)");
        st.Db().ExecDirect("ALTER SEQUENCE GEN_PARCELASPAGAR_ID RESTART WITH 1000");
        amb.UsuarioLogado = 5;
        amb.NomeUsuario = "ANA";
    }
    void Parcela(int chave, double valor, int nr = 1, const QString& descricao = "ENERGIA")
    {
        st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, "
                "BO_RECEBIDA, "
                "DT_VENCIMENTO, DESCRICAO, NF, COD_CLIENTE, COD_DEPARTAMENTO, COD_SETOR, PAGAR_ID, NOTA_FISCAL) "
                "VALUES (?, ?, 3, ?, ?, 'N', '2024-03-10', ?, '55', 7, 1, 2, 40, 900)",
                {chave, nr, valor, valor, descricao});
    }
    G::TBaixa Uma(int chave, double receber)
    {
        G::TBaixa b;
        b.Parcelas = {{chave, Currency(receber)}};
        b.Base = Currency(receber);
        b.Valores.Receber = Currency(receber);
        b.DtPagamento = kPagamento;
        b.Usuario = 5;
        b.Ecf = 1;
        return b;
    }
    ChequesRules::TCheque Terceiro(int nrSeq, double valor)
    {
        st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, CHEQUE_TROCO, VOLTOU) "
                "VALUES (?, ?, ?, 'N', 'N', 'N', 0)",
                {nrSeq, 300 + nrSeq, valor});
        ChequesRules::TCheque c;
        c.NrSeq = nrSeq;
        c.NrCheque = 300 + nrSeq;
        c.Valor = Currency(valor);
        c.EmMaos = true;
        c.DsRepassado = "FORNECEDOR SA";
        c.CodClienteRepassado = 7;
        return c;
    }
    QString Refusal(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    std::string Rows(const QString& sql)
    {
        QStringList s;
        TQuery q(&st.Db());
        q.SQL.SetText(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            QStringList f;
            for (int i = 0; i < q.FieldCount(); ++i) f << q.Fields(i)->AsString();
            s << f.join(QLatin1Char(' '));
        }
        return s.join(QStringLiteral(" | ")).toStdString();
    }
    std::string Snapshot()
    {
        return Rows("SELECT CD_CONTASPAGAR, BO_RECEBIDA, PGTO_CODIGO, VL_REC_DINHEIRO FROM PARCELAS_PAGAR ORDER BY 1") +
               " # " + Rows("SELECT NR_SEQ, PGTO_CODIGO, STATUS FROM CHEQUES ORDER BY 1") + " # " +
               Rows("SELECT COUNT(*) FROM CAIXA") + " # " + Rows("SELECT COUNT(*) FROM CAIXA_BANCO") + " # " +
               Rows("SELECT CLI_CREDITO_PAGAR FROM CLIENTES");
    }
};

// Three instalments of 100,00 from the console, 1,00 of interest and 301,00 in cash, with a general
// register: each gets its share, the last the rounding, one payment code on every row.
TEST_F(BaixaPagarGrava, TheConsoleSharesOnePaymentOverItsInstalments)
{
    for (int k : {1, 2, 3}) Parcela(k, 100, k);
    G::TBaixa b = Uma(1, 301);
    b.Parcelas = {{1, Currency(100)}, {2, Currency(100)}, {3, Currency(100)}};
    b.Console = true;
    b.Base = Currency(300);
    b.Valores.Juros = Currency(1);
    b.Valores.Dinheiro = Currency(301);
    amb.CaixaGeral = 9;
    const G::TResultado r = G::Post(st.Db(), b, amb);
    EXPECT_GT(r.PgtoCodigo, 0);
    EXPECT_EQ(Rows("SELECT CD_CONTASPAGAR, BO_RECEBIDA, VL_REC_DINHEIRO, VLR_JUROS FROM PARCELAS_PAGAR ORDER BY 1"),
              "1 S 100,33 0,33 | 2 S 100,33 0,33 | 3 S 100,34 0,34");
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT PGTO_CODIGO) FROM PARCELAS_PAGAR").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT MIN(PGTO_CODIGO) FROM PARCELAS_PAGAR").toInt(), r.PgtoCodigo);
    EXPECT_EQ(Rows(QStringLiteral("SELECT FORMAPGTO, DEBITO, CREDITO, ECF_CODIGO, USUARIO_CODIGO, PGTO_CODIGO - ? FROM "
                                  "CAIXA ORDER BY DEBITO")
                       .replace("?", QString::number(r.PgtoCodigo))),
              "DINHEIRO 100,33 0 9 5 0 | DINHEIRO 100,33 0 9 5 0 | DINHEIRO 100,34 0 9 5 0");
}

// Less paid than due: settled for what was paid, one open remainder of its own key.
TEST_F(BaixaPagarGrava, APartialPaymentLeavesOneOpenRemainder)
{
    Parcela(1, 100, 2);
    G::TBaixa b = Uma(1, 100);
    b.Valores.Dinheiro = Currency(60);
    b.Restante = Currency(40);
    const G::TResultado r = G::Post(st.Db(), b, amb);
    ASSERT_GT(r.Restante, 1);
    EXPECT_EQ(Rows("SELECT BO_RECEBIDA, VL_REC_DINHEIRO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = 1"), "S 60");
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT RESTANTE, NR_PARCELA, BO_RECEBIDA, VLR_PARCELA, DESCRICAO, COD_CLIENTE, PAGAR_ID, "
                            "NOTA_FISCAL, PGTO_CODIGO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = %1")
                 .arg(r.Restante)),
        "1 2 N 40 RESTANTE -ENERGIA 7 40 900 ");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 2);
}

// Credit used with "Caixa" unchecked still lowers the creditor's credit, with its row.
TEST_F(BaixaPagarGrava, CreditUsedIsDeductedAlsoWithoutTheCashBook)
{
    Parcela(1, 100);
    G::TBaixa b = Uma(1, 100);
    b.Valores.CredCli = Currency(50);
    b.Valores.Dinheiro = Currency(50);
    b.Caixa = false;
    G::Post(st.Db(), b, amb);
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO_PAGAR FROM CLIENTES").toDouble(), 30);
    EXPECT_EQ(Rows("SELECT FORMAPGTO, DEBITO, CREDITO, DESCRICAO, PARCELA FROM CAIXA"),
              "DÉBITO 0 0 UTILZADO 50,00 DO CRÉDITO ANTERIOR - ENERGIA 1");
}

// More credit than the creditor holds (80,00) is refused with the checkout's message, and nothing
// of the payment is written.
TEST_F(BaixaPagarGrava, CreditBeyondTheCreditorsBalanceIsRefused)
{
    Parcela(1, 100);
    G::TBaixa b = Uma(1, 100);
    b.Valores.CredCli = Currency(90);
    b.Valores.Dinheiro = Currency(10);
    const std::string before = Snapshot();
    EXPECT_EQ(Refusal([&] { G::Post(st.Db(), b, amb); }), QStringLiteral("Crédito insuficiente!"));
    EXPECT_EQ(Snapshot(), before);
}

// A fault forced on the third CAIXA row of a three-instalment settlement with a cheque and credit
// leaves everything as it was; removed, the same settlement writes once.
TEST_F(BaixaPagarGrava, AFaultMidwayWritesNothing)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    st.Db().ExecDirect("CREATE TABLE T_FALHA (LIGADA INTEGER)");
    st.Db().ExecDirect(
        "CREATE TRIGGER T_FALHA_CAIXA FOR CAIXA BEFORE INSERT AS BEGIN "
        "IF (EXISTS (SELECT 1 FROM T_FALHA) AND (SELECT COUNT(*) FROM CAIXA) >= 2) THEN EXCEPTION E_FALHA; END");
    for (int k : {1, 2, 3}) Parcela(k, 100, k);
    G::TBaixa b = Uma(1, 300);
    b.Parcelas = {{1, Currency(100)}, {2, Currency(100)}, {3, Currency(100)}};
    b.Console = true;
    b.Base = Currency(300);
    b.ChequesPagos = {Terceiro(50, 100)};
    b.Valores.Cheque = Currency(100);
    b.Valores.CredCli = Currency(50);
    b.Valores.Dinheiro = Currency(150);
    const std::string before = Snapshot();
    st.Exec("INSERT INTO T_FALHA VALUES (1)");
    EXPECT_FALSE(Refusal([&] { G::Post(st.Db(), b, amb); }).isEmpty());
    EXPECT_EQ(Snapshot(), before);
    st.Exec("DELETE FROM T_FALHA");
    const G::TResultado r = G::Post(st.Db(), b, amb);
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO_PAGAR FROM CLIENTES").toDouble(), 30);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT STATUS, PGTO_CODIGO - ? FROM CHEQUES").replace("?", QString::number(r.PgtoCodigo))),
        "REPASSADO 0");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE BO_RECEBIDA = 'S'").toInt(), 3);
    EXPECT_EQ(Rows("SELECT SUM(DEBITO) FROM CAIXA WHERE FORMAPGTO = 'CHEQUE'"), "100");
}

// Two stations confirm the same instalment, or the same customers' cheque: one settles, the other
// is refused and writes nothing.
TEST_F(BaixaPagarGrava, TwoStationsSettleOnce)
{
    Parcela(1, 100);
    Parcela(2, 100);
    TDatabase a, c;
    a.Params = st.db->Params();
    c.Params = st.db->Params();
    G::TBaixa b = Uma(1, 100);
    b.Valores.Dinheiro = Currency(100);
    G::Post(a, b, amb);
    const std::string after = Snapshot();
    EXPECT_EQ(Refusal([&] { G::Post(c, b, amb); }), R::kContaAlterada);
    EXPECT_EQ(Snapshot(), after);

    st.Exec("UPDATE PARCELAS_PAGAR SET BO_RECEBIDA = 'N', PGTO_CODIGO = NULL");
    G::TBaixa x = Uma(1, 100);
    x.ChequesPagos = {Terceiro(60, 100)};
    x.Valores.Cheque = Currency(100);
    G::TBaixa y = Uma(2, 100);
    y.ChequesPagos = x.ChequesPagos;
    y.Valores.Cheque = Currency(100);
    G::Post(a, x, amb);
    const std::string both = Snapshot();
    EXPECT_EQ(Refusal([&] { G::Post(c, y, amb); }), R::kChequeAlterado);
    EXPECT_EQ(Snapshot(), both);
}

// A re-settlement excludes the old postings and moves the payment's cheques to the new code in the
// same transaction; a refusal leaves the old postings live.
TEST_F(BaixaPagarGrava, AReSettlementReplacesTheOldPostings)
{
    Parcela(1, 100);
    G::TBaixa b = Uma(1, 100);
    b.Valores.Dinheiro = Currency(40);
    b.Valores.Cheque = Currency(60);
    b.ChequesPagos = {Terceiro(70, 60)};
    const int antigo = G::Post(st.Db(), b, amb).PgtoCodigo;

    G::TBaixa alt = Uma(1, 100);
    alt.Alteracao = true;
    alt.PgtoCodigoAnterior = antigo + 1000; // not the payment's: refused
    alt.Valores.Dinheiro = Currency(100);
    const std::string before = Snapshot();
    EXPECT_EQ(Refusal([&] { G::Post(st.Db(), alt, amb); }), R::kContaAlterada);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL").toInt(), 2);

    alt.PgtoCodigoAnterior = antigo;
    const int novo = G::Post(st.Db(), alt, amb).PgtoCodigo;
    EXPECT_NE(novo, antigo);
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL AND PGTO_CODIGO = ?", {antigo}).toInt(), 0);
    EXPECT_EQ(Rows("SELECT FORMAPGTO, DEBITO FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL"), "DINHEIRO 100");
    EXPECT_EQ(st.Value("SELECT PGTO_CODIGO FROM CHEQUES").toInt(), novo);
    EXPECT_EQ(st.Value("SELECT PGTO_CODIGO FROM PARCELAS_PAGAR").toInt(), novo);
}

// Cheques of the old payment taken off a re-settlement: the own one is void and deleted, the
// customers' one is in hand again; the one kept moves to the new payment code.
TEST_F(BaixaPagarGrava, ChequesTakenOffAReSettlementAreDeletedOrReleased)
{
    Parcela(1, 100);
    G::TBaixa b = Uma(1, 100);
    b.Valores.Cheque = Currency(100);
    b.ChequesPagos = {Terceiro(70, 40), Terceiro(71, 60)};
    const int antigo = G::Post(st.Db(), b, amb).PgtoCodigo;
    st.Exec("UPDATE CHEQUES SET SN_EMPRESA = 'S' WHERE NR_SEQ = 71");
    ChequesRules::TCheque proprio = b.ChequesPagos[1];
    proprio.SnEmpresa = "S";

    G::TBaixa alt = Uma(1, 100);
    alt.Alteracao = true;
    alt.PgtoCodigoAnterior = antigo;
    alt.Valores.Dinheiro = Currency(100);
    alt.ChequesRetirados = {b.ChequesPagos[0], proprio};
    const int novo = G::Post(st.Db(), alt, amb).PgtoCodigo;
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = 71").toInt(), 0);
    EXPECT_EQ(Rows("SELECT COALESCE(STATUS, '-'), COALESCE(PGTO_CODIGO, 0), COALESCE(DS_REPASSADO, '-') FROM CHEQUES "
                   "WHERE NR_SEQ = 70"),
              "- 0 -");
    EXPECT_EQ(Rows("SELECT FORMAPGTO, DEBITO FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL AND PGTO_CODIGO = " +
                   QString::number(novo)),
              "DINHEIRO 100");
}

// The cheques a settlement writes carry the commission payment of their instalment, by which the
// commissions find them: an own cheque in payment and one received as change; an instalment of no
// commission payment leaves it empty.
TEST_F(BaixaPagarGrava, NewChequesCarryTheInstalmentsCommissionPayment)
{
    Parcela(1, 100);
    Parcela(2, 100, 2);
    st.Exec("UPDATE PARCELAS_PAGAR SET PARCPAGAR_COMISSOES_CODIGO = 33 WHERE CD_CONTASPAGAR = 1");
    int numero = 500;
    for (const int chave : {1, 2}) {
        G::TBaixa b = Uma(chave, 100);
        ChequesRules::TCheque proprio;
        proprio.NrCheque = ++numero;
        proprio.Valor = Currency(120);
        proprio.SnEmpresa = "S";
        ChequesRules::TCheque troco;
        troco.NrCheque = ++numero;
        troco.Valor = Currency(20);
        troco.ChequeTroco = true;
        b.Valores.Cheque = Currency(120);
        b.Valores.TrocoCheque = Currency(20);
        b.ChequesPagos = {proprio};
        b.ChequesTroco = {troco};
        G::Post(st.Db(), b, amb);
    }
    EXPECT_EQ(Rows("SELECT CD_CONTASPAGAR, CHEQUE_TROCO, COALESCE(CHEQUES_COMISSOES_CODIGO, 0) FROM CHEQUES ORDER BY "
                   "NR_CHEQUE"),
              "1 N 33 | 1 S 33 | 2 N 0 | 2 S 0");
}

} // namespace baixa_pagar_grava
