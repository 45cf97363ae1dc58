// The posting of a settlement on a real database: the movements of each means of payment, the
// remainder, the share-out over the console's instalments, the discount spread, the member card,
// one transaction for everything and two stations on one instalment.

#include "FinanceStation.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/ReceberDesfazerRules.h"
#include "platform/rtl/SysUtils.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace baixa_receber_grava {

namespace G = BaixaReceberGrava;
using rtl::Currency;

// Runs BaixaReceberGrava::Post against a real database and reads back what it wrote. A test
// inserts open instalments with Parcela, describes the payment in a TBaixa from Manual or Console,
// posts it, and compares the tables as short strings built by Movements, Values and Row. Refusal
// turns an exception into its message, and Snapshot shows whether a refused posting changed
// anything. The tests share sale 100, customer 1 and the fixed clock below, so the expected totals
// and dates depend on the rows inserted in SetUp.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);
// A TDateTime counts days, so 10.0 / 24 adds ten hours: 15 March 2024 at 10:00.
const rtl::TDateTime kAgora = kHoje + 10.0 / 24;

// GoogleTest builds a new fixture object for each test, so st and amb start afresh and codes such
// as 1, 2 and 3 can be reused from test to test. Tests that need other settings copy amb instead
// of changing it.
class BaixaGrava : public ::testing::Test {
protected:
    TFinanceStation st;
    G::TAmbiente amb;

    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (1, 'MARIA', 50)");
        // The sale's total of 200 must stay equal to its two lines, 120 and 80: the discount tests
        // take their shares from these figures, 60% and 40%.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, TOTAL_DESCONTO, NOTA_TOT_REC_PARCIAL) "
                "VALUES (100, 1, 200, 0, 0)");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VL_BRUTO, DESCONTO, VL_VENDIDO) VALUES (100, 1, "
                "120, 0, 120)");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VL_BRUTO, DESCONTO, VL_VENDIDO) VALUES (100, 2, "
                "80, 0, 80)");
        // Moves generated codes far above the small ones the tests pick by hand, so a remainder or
        // renewal row cannot collide with instalments 1 to 3.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        amb.Usuario = 5;
        amb.Agora = kAgora;
    }
    // An open instalment of sale 100 (or of none with nota 0).
    void Parcela(int code, double valor, int parcela = 1, int nota = 100, const QString& extra = {},
                 const QString& values = {})
    {
        // The extra column names and values must each begin with a comma, since they are spliced
        // in after the last fixed entry. With nota 0 the NOTA_FISCAL column is null while NF still
        // holds the text "0". The due date is five days before kHoje.
        st.Exec(
            QStringLiteral(
                "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, "
                "VL_RECEBER, BO_RECEBIDA, DT_VENCIMENTO, NF, DESCRICAO, COD_DEPARTAMENTO%1) "
                "VALUES (?, ?, 1, ?, 3, ?, ?, 'N', '2024-03-10', ?, 'VENDA 100', 0%2)")
                .arg(extra, values),
            {code, nota > 0 ? QVariant(nota) : QVariant(), parcela, valor, valor, QString::number(nota)});
    }
    // Parcela and Receber get the same amount, so the payment starts with no interest or discount;
    // the test adds the means of payment, the change and the remainder itself.
    G::TBaixa Manual(int code, double parcela)
    {
        G::TBaixa b;
        b.Origem = G::Origem::Manual;
        b.RecCodigo = code;
        b.Parcela = Currency(parcela);
        b.Receber = Currency(parcela);
        b.DtPgto = kAgora;
        b.UsuarioRecebeu = 5;
        b.Conta = 3;
        return b;
    }
    // The list must not be empty, as its first code also becomes RecCodigo. The selected entries
    // start with blank amounts, so a discount has to be set both on its entry and on the whole
    // TBaixa.
    G::TBaixa Console(const QList<int>& codes)
    {
        G::TBaixa b;
        b.Origem = G::Origem::Console;
        b.RecCodigo = codes.first();
        for (int c : codes) b.Selecionadas.append({c, {}, {}});
        b.DtPgto = kAgora;
        b.UsuarioRecebeu = 5;
        return b;
    }
    QString Movements()
    {
        QStringList s;
        TQuery q(&st.Db());
        q.SQL.SetText(
            "SELECT 'CAIXA' AS T, FORMAPGTO AS F, CREDITO, DEBITO, DESCRICAO, RECTO_CODIGO FROM CAIXA "
            "UNION ALL SELECT 'BANCO', FORMA_DEPOSITO, CREDITO, DEBITO, DESCRICAO, RECTO_CODIGO FROM CAIXA_BANCO");
        q.Open();
        for (; !q.Eof(); q.Next())
            s << QStringLiteral("%1 %2 %3/%4 %5")
                     .arg(q.FieldByName("T")->AsString().trimmed(), q.FieldByName("F")->AsString(),
                          QString::number(q.FieldByName("CREDITO")->AsFloat(), 'f', 2),
                          QString::number(q.FieldByName("DEBITO")->AsFloat(), 'f', 2),
                          q.FieldByName("DESCRICAO")->AsString());
        // The UNION promises no order, so the lines are sorted as text: BANCO before CAIXA, then
        // by form of payment and description. Expected strings have to be written in that order,
        // not in the order of posting.
        s.sort();
        return s.join(" | ");
    }
    // The rows of a select, columns joined by ':' and rows by ' '; numbers without trailing zeros.
    QString Values(const QString& sql, const QVariantList& params = {})
    {
        TQuery q(&st.Db());
        q.SQL.SetText(sql);
        q.Open();
        Q_UNUSED(params);
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i) {
                TField* f = q.Fields(i);
                const QVariant v = f->Value();
                // A null gives an empty column, not 0, which is why several tests wrap a column in
                // COALESCE before comparing.
                if (f->IsNull()) cols << QString();
                else if (v.typeId() == QMetaType::Double) cols << QString::number(v.toDouble(), 'g', 12);
                else cols << v.toString().trimmed();
            }
            rows << cols.join(':');
        }
        return rows.join(' ');
    }
    QString Row(int code, const QString& columns)
    {
        return Values(QStringLiteral("SELECT ") + columns +
                      QStringLiteral(" FROM RECEBER WHERE REC_CODIGO = %1").arg(code));
    }
    // Joins the state of the tables a posting touches into one string, so that equal strings
    // before and after show a rollback. CAIXA, CAIXA_BANCO and CHEQUES are compared by row count,
    // the others by the listed values; the ORDER BY clauses keep the text stable.
    QString Snapshot()
    {
        QStringList s;
        for (const char* sql :
             {"SELECT REC_CODIGO, BO_RECEBIDA, VL_REC_DINHEIRO, VL_PARCELA, RECTO_CODIGO FROM RECEBER ORDER BY "
              "REC_CODIGO",
              "SELECT COUNT(*) FROM CAIXA", "SELECT COUNT(*) FROM CAIXA_BANCO", "SELECT COUNT(*) FROM CHEQUES",
              "SELECT CLI_CREDITO FROM CLIENTES", "SELECT TOTAL_LIQUIDO, TOTAL_DESCONTO, NOTA_FORMAPGTO FROM VENDA",
              "SELECT DESCONTO, VL_VENDIDO FROM VENDAITEM ORDER BY COD_VENDAITEM"})
            s << Values(QString::fromLatin1(sql));
        return s.join(" | ");
    }
    // An empty result means the call went through, so tests compare with QString() to prove
    // success. Exceptions of a type other than rtl::Exception pass through and fail the test.
    static QString Refusal(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return {};
    }
};

// One instalment from the standalone entry: each means of payment gives its movement, the change
// leaves the cash, a partial payment leaves an open remainder.
TEST_F(BaixaGrava, EachMeansOfPaymentGivesItsMovement)
{
    // The change is taken from the cash before the register row is written, and the sign decides
    // the column. In the debit card case 3 + 100 pays 95, leaving 8 of change; 3 - 8 = -5, so
    // CAIXA gets a debit of 5.00. With 5 in cash and 5 of change the net is 0 and no row appears.
    const struct {
        const char* name;
        double parcela, dinheiro, banco, troco, restante;
        const char* tipo;
        const char* movements;
        const char* row; // VL_REC_DINHEIRO:VL_TROCO_DINHEIRO:VL_REC_BANCO:VL_CARTAO_CREDITO
    } cases[] = {
        {"cash with change", 100, 150, 0, 50, 0, "", "CAIXA DINHEIRO 100.00/0.00 VENDA 100", "150:50:0:0"},
        {"credit card with cash change", 100, 0, 110, 10, 0, "CARTÃO CRÉDITO",
         "BANCO CARTÃO CRÉDITO 110.00/0.00 VENDA 100 | CAIXA DINHEIRO 0.00/10.00 TROCO VENDA 100", "0:10:0:110"},
        {"debit card and a little cash", 95, 3, 100, 8, 0, "CARTÃO DÉBITO",
         "BANCO CARTÃO DÉBITO 100.00/0.00 VENDA 100 | CAIXA DINHEIRO 0.00/5.00 TROCO VENDA 100", "3:8:100:0"},
        {"cash equal to its change writes no cash row", 100, 5, 100, 5, 0, "DEPÓSITO",
         "BANCO DEPÓSITO 100.00/0.00 VENDA 100", "5:5:0:0"},
        {"partial", 100, 60, 0, 0, 40, "", "CAIXA DINHEIRO 60.00/0.00 VENDA 100", "60:0:0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Code 1 is inserted again for each case and the row counts below start from zero, so the
        // previous case's rows have to go first.
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CAIXA_BANCO");
        Parcela(1, c.parcela);
        G::TBaixa b = Manual(1, c.parcela);
        b.Dinheiro = Currency(c.dinheiro);
        b.Banco = Currency(c.banco);
        b.Tipo = QString::fromUtf8(c.tipo);
        b.TrocoDinheiro = Currency(c.troco);
        b.Restante = Currency(c.restante);
        const G::TResultado r = G::Post(st.Db(), b, amb);
        EXPECT_EQ(Movements(), QString::fromUtf8(c.movements));
        // The instalment keeps the gross cash and the change apart, 150 and 50, while the register
        // shows the net 100. Card amounts go to the column of their kind, and the deposit case
        // leaves both of these columns at 0.
        EXPECT_EQ(Row(1, "VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, VL_REC_BANCO, VL_CARTAO_CREDITO"),
                  QString::fromUtf8(c.row));
        // The instalment is closed even by a partial payment, because what is left moves to a row
        // of its own.
        EXPECT_EQ(Row(1, "BO_RECEBIDA"), "S");
        // Counts cannot be negative, so a sum of 0 means neither table holds a movement under a
        // different receipt code.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA WHERE RECTO_CODIGO <> ?", {r.RectoCodigo}).toInt() +
                      st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE RECTO_CODIGO <> ?", {r.RectoCodigo}).toInt(),
                  0);
        if (c.restante > 0) {
            // In the partial case 100 - 60 leaves 40 as a new open row. It points back to
            // instalment 1 through REC_CODIGO_RESTANTE and keeps the original due date.
            ASSERT_GT(r.RestanteCodigo, 0);
            EXPECT_EQ(Row(r.RestanteCodigo, "VL_PARCELA, BO_RECEBIDA, RECEBER_RESTANTE, SUBPARCELA, DESCRICAO, "
                                            "REC_CODIGO_RESTANTE, CAST(CAST(DT_VENCIMENTO AS DATE) AS VARCHAR(10))"),
                      "40:N:S:2:REST.:1:2024-03-10");
        } else {
            EXPECT_EQ(r.RestanteCodigo, 0);
            EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
        }
    }
}

// Credit used lowers the customer's credit and change kept as credit raises it; both are notes.
TEST_F(BaixaGrava, CustomerCreditIsUsedAndKept)
{
    Parcela(1, 100);
    G::TBaixa b = Manual(1, 100);
    // 30 of credit and 80 in cash make 110 for an instalment of 100, and the 10 over stays as
    // credit. The customer therefore ends with 50 - 30 + 10 = 30. The register takes the full 80,
    // since no change left in cash, and the two credit notes carry 0.00 on both sides so they do
    // not move its balance.
    b.CredCli = Currency(30);
    b.Dinheiro = Currency(80);
    b.TrocoCredito = Currency(10);
    G::Post(st.Db(), b, amb);
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 30);
    EXPECT_EQ(
        Movements(),
        QString::fromUtf8("CAIXA CRÉDITO 0.00/0.00 ADICIONADO 10,00 AO CRÉDITO - VENDA 100 | CAIXA CRÉDITO 0.00/0.00 "
                          "UTILIZADO 30,00 DO CRÉDITO ANTERIOR - VENDA 100 | CAIXA DINHEIRO 80.00/0.00 VENDA 100"));
}

// With DESCRICAOCAIXA each movement's description is asked once and stored in capitals; a locked
// cash day refuses the settlement before anything is written.
TEST_F(BaixaGrava, DescriptionsAreAskedAndTheCashLockRefuses)
{
    Parcela(1, 100);
    G::TBaixa b = Manual(1, 100);
    b.Dinheiro = Currency(60);
    b.Banco = Currency(40);
    b.Tipo = QString::fromUtf8("DEPÓSITO");
    G::TAmbiente withPrompt = amb;
    withPrompt.DescricaoCaixa = true;
    QStringList asked;
    // The lock includes its own date: the 15th refuses a settlement made on the 15th, while the
    // 14th, set further down, lets it through.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2024-03-15'");
    EXPECT_EQ(Refusal([&] { G::Post(st.Db(), b, withPrompt, [&](bool, const QString& p) { return p; }); }),
              QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 15/03/2024!"));
    EXPECT_EQ(Row(1, "BO_RECEBIDA"), "N");
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2024-03-14'");
    // The callback gets the proposed text and whether the movement is for the bank. What it
    // returns replaces that text, here in lower case so the stored capitals prove the conversion.
    G::Post(st.Db(), b, withPrompt, [&](bool banco, const QString& p) {
        asked << (banco ? "banco:" : "caixa:") + p;
        return QStringLiteral("recebido de maria");
    });
    EXPECT_EQ(asked.join(" | "), "caixa:VENDA 100 | banco:VENDA 100");
    EXPECT_EQ(
        Movements(),
        QString::fromUtf8("BANCO DEPÓSITO 40.00/0.00 RECEBIDO DE MARIA | CAIXA DINHEIRO 60.00/0.00 RECEBIDO DE MARIA"));
}

// Received cheques become CHEQUES rows of the settlement, each with its cash row.
TEST_F(BaixaGrava, ReceivedChequesAreCommittedWithTheirMovements)
{
    Parcela(1, 100);
    G::TBaixa b = Manual(1, 100);
    ChequesRules::TCheque c;
    c.NrCheque = 77;
    c.Valor = Currency(100);
    c.Emissao = kHoje;
    c.Predatado = kHoje + 30;
    c.Cidade = "LONDRINA";
    c.Titular = "MARIA";
    b.Recebidos = {c};
    // The cheque itself goes in Recebidos and its amount in Cheque, and the test keeps both at
    // 100.
    b.Cheque = Currency(100);
    const G::TResultado r = G::Post(st.Db(), b, amb);
    EXPECT_EQ(Movements(), QString::fromUtf8("CAIXA CHEQUE 100.00/0.00 CHEQUE Nº77 VENDA 100"));
    EXPECT_EQ(Values("SELECT RECTO_CODIGO, CHEQUE_TROCO, REC_CODIGO FROM CHEQUES"),
              QStringLiteral("%1:N:1").arg(r.RectoCodigo));
    // For a cheque the cash row's NF holds the cheque number, 77, and not the sale's 100.
    EXPECT_EQ(st.Value("SELECT NF FROM CAIXA").toString(), "77");
    // The join finds a row only if the cash movement carries the key of the stored cheque.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA c JOIN CHEQUES q ON q.NR_SEQ = c.NR_SEQ_CHEQUE").toInt(), 1);
}

// The console's selection: the instalments the payment does not reach stay open, the settled
// ones share every amount and each column adds up to what was paid.
TEST_F(BaixaGrava, TheConsoleSharesThePaymentOverItsInstalments)
{
    // The payment fills the instalments in order. With 20 already held, the first needs 80 more,
    // so 70 of the 150 reaches the second and leaves 30 open there; the third gets nothing. The
    // total remainder is 300 - 20 - 150 = 130.
    const struct {
        const char* name;
        double held; // cash the first instalment already holds
        double pago, restante;
        const char* cash; // VL_REC_DINHEIRO of 1, 2, 3
        const char* restantes;
    } cases[] = {
        {"three of 100,00 paid 150,00", 0, 150, 150, "100:50:0", "0:50:0"},
        {"the first already holds 20,00", 20, 150, 130, "100:70:0", "0:30:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("DELETE FROM RECEBER");
        st.Exec("DELETE FROM CAIXA");
        Parcela(1, 100, 1, 100, ", VL_REC_DINHEIRO", QStringLiteral(", %1").arg(c.held));
        Parcela(2, 100, 2);
        Parcela(3, 100, 3);
        G::TBaixa b = Console({1, 2, 3});
        b.Dinheiro = Currency(c.pago);
        b.Restante = Currency(c.restante);
        const G::TResultado r = G::Post(st.Db(), b, amb);
        EXPECT_EQ(r.Baixadas, QList<int>({1, 2}));
        EXPECT_EQ(r.Abertas, QList<int>({3}));
        QStringList cash, rest;
        for (int k = 1; k <= 3; ++k) {
            cash << Row(k, "COALESCE(VL_REC_DINHEIRO, 0)");
            rest << Row(k, "COALESCE(VL_RESTANTE, 0)");
        }
        EXPECT_EQ(cash.join(':'), QString::fromUtf8(c.cash));
        EXPECT_EQ(rest.join(':'), QString::fromUtf8(c.restantes));
        EXPECT_EQ(Row(3, "BO_RECEBIDA, COALESCE(RECTO_CODIGO, 0)"), "N:0");
        // The register receives just the new payment; the 20 held from before is not counted
        // again.
        EXPECT_EQ(st.Value("SELECT SUM(CREDITO) FROM CAIXA").toDouble(), c.pago);
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE VL_REC_DINHEIRO < 0").toInt(), 0);
        ASSERT_GT(r.RestanteCodigo, 0);
        // The third instalment stays open for its own 100, so the remainder row carries only the
        // rest: 150 - 100 = 50 in the first case and 130 - 100 = 30 in the second. It hangs on
        // instalment 2, the last one reached, and its description names both settled instalments.
        EXPECT_EQ(Row(r.RestanteCodigo, "VL_PARCELA, PARCELA, REC_CODIGO_RESTANTE, DESCRICAO"),
                  QStringLiteral("%1:2:2:REST. DOC:100/1 E DOC:100/2").arg(c.restante - 100));
    }
}

// A console discount goes over the sale's lines in proportion, adding up to it exactly, and the
// instalment records what was spread for the undo.
TEST_F(BaixaGrava, TheConsoleDiscountIsSpreadOverTheSaleLines)
{
    Parcela(1, 200);
    G::TBaixa b = Console({1});
    b.Selecionadas[0].Desconto = Currency(10);
    b.Desconto = Currency(10);
    b.Dinheiro = Currency(190);
    G::Post(st.Db(), b, amb);
    // The shares are 10 × 120 / 200 = 6 and 10 × 80 / 200 = 4, which bring the lines to 114 and
    // 76, together the sale's new total of 190.
    EXPECT_EQ(Values("SELECT DESCONTO, VL_VENDIDO FROM VENDAITEM ORDER BY COD_VENDAITEM"), "6:114 4:76");
    EXPECT_EQ(Values("SELECT TOTAL_LIQUIDO, TOTAL_DESCONTO, NOTA_TOT_RESTANTE, NOTA_FORMAPGTO FROM VENDA"),
              "190:10:190:DINHEIRO");
    EXPECT_EQ(Row(1, "VL_DESCONTO, VL_DESCONTO_RATEADO"), "10:10");

    // These amounts do not divide evenly in cents. 10 over three equal lines at 3.33 would give
    // 9.99, and 0.05 rounded to 0.02 on three lines would give 0.06. The loop checks that the
    // difference is absorbed without any share going below zero.
    const struct {
        QList<double> vendidos;
        double total, desconto;
    } spreads[] = {{{10, 10, 10}, 30, 10}, {{33.33, 33.33, 33.34}, 100, 0.05}, {{1, 99}, 100, 7}};
    for (const auto& s : spreads) {
        QList<G::TLinhaVenda> lines;
        for (int i = 0; i < s.vendidos.size(); ++i) lines.append({i + 1, Currency(s.vendidos[i])});
        Currency sum;
        for (const auto& p : G::SpreadDiscount(lines, Currency(s.total), Currency(s.desconto))) {
            EXPECT_GE(p.second, Currency());
            sum += p.second;
        }
        EXPECT_EQ(sum, Currency(s.desconto));
    }
}

// A line deleted in the item form stays with QTDECANCELADA = QTDE and is out of the sale's total:
// it takes no share, and the live lines still add up to the sale's total after the settlement
// and after its undo.
TEST_F(BaixaGrava, TheDiscountSkipsADeletedLine)
{
    // If this line took part, the base would be 250 and the first share 4.80 instead of 6. It also
    // comes last in the expected text, unchanged at 0:50.
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, QTDECANCELADA, VL_BRUTO, DESCONTO, VL_VENDIDO) "
            "VALUES (100, 3, 1, 1, 50, 0, 50)");
    Parcela(1, 200);
    G::TBaixa b = Console({1});
    b.Selecionadas[0].Desconto = Currency(10);
    b.Desconto = Currency(10);
    b.Dinheiro = Currency(190);
    G::Post(st.Db(), b, amb);
    EXPECT_EQ(Values("SELECT DESCONTO, VL_VENDIDO FROM VENDAITEM ORDER BY COD_VENDAITEM"), "6:114 4:76 0:50");
    const QString live = "SELECT SUM(VL_VENDIDO) FROM VENDAITEM WHERE QTDECANCELADA IS NULL";
    EXPECT_EQ(Values(live), Values("SELECT TOTAL_LIQUIDO FROM VENDA"));

    // Called directly with the sale and the amount spread, without undoing the settlement itself,
    // so only the lines and the sale's totals are under test here.
    ReceberDesfazerRules::GiveDiscountBack(st.Db(), 100, Currency(10));
    EXPECT_EQ(Values("SELECT DESCONTO, VL_VENDIDO FROM VENDAITEM ORDER BY COD_VENDAITEM"), "0:120 0:80 0:50");
    EXPECT_EQ(Values(live), Values("SELECT TOTAL_LIQUIDO FROM VENDA"));
}

// Covers the next due date, the fee and the renewal that settling a card instalment creates. The
// due date keeps the day of the latest one but takes its month from today: on 15 March the 10th of
// April is chosen, whether the latest due date was last December or next September. On 25 March
// that date is too close, and 10 May is chosen instead.
TEST_F(BaixaGrava, TheMemberCardIsRenewedOneMonthAhead)
{
    const struct {
        rtl::TDateTime latest, today, expected;
    } dues[] = {
        {rtl::EncodeDate(2024, 3, 10), rtl::EncodeDate(2024, 3, 15), rtl::EncodeDate(2024, 4, 10)},
        {rtl::EncodeDate(2024, 3, 10), rtl::EncodeDate(2024, 3, 25), rtl::EncodeDate(2024, 5, 10)},
        {rtl::EncodeDate(2023, 12, 10), rtl::EncodeDate(2024, 3, 15), rtl::EncodeDate(2024, 4, 10)},
        {rtl::EncodeDate(2024, 9, 10), rtl::EncodeDate(2024, 3, 15), rtl::EncodeDate(2024, 4, 10)},
    };
    for (const auto& d : dues) EXPECT_EQ(G::NextCardDue(d.latest, d.today), d.expected);
    // The two dates sit on either side of the change of fee: 2.55 up to 24 October 2015 and 2.95
    // from the 25th.
    EXPECT_EQ(G::CardFee(rtl::EncodeDate(2015, 10, 24)), Currency(2.55));
    EXPECT_EQ(G::CardFee(rtl::EncodeDate(2015, 10, 25)), Currency(2.95));

    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 300, VENC_CARTAO = '2016-01-01'");
    // A card number and no sale: with nota 0 the instalment stands alone, and NR_CARTAO is carried
    // over to the renewal row.
    Parcela(1, 2.95, 1, 0, ", NR_CARTAO", ", 9001");
    G::TBaixa b = Manual(1, 2.95);
    b.Dinheiro = Currency(2.95);
    const G::TResultado r = G::Post(st.Db(), b, amb);
    ASSERT_GT(r.Renovacao, 0);
    EXPECT_EQ(Row(r.Renovacao, "CAST(CAST(DT_VENCIMENTO AS DATE) AS VARCHAR(10)), VL_PARCELA, BO_RECEBIDA, NR_CARTAO, "
                               "DESCRICAO"),
              QString::fromUtf8("2024-04-10:2.95:N:9001:VENCIMENTO DO CARTÃO"));
    // The credit is set to the monthly limit and not increased by it: the customer started with
    // 50, and an addition would give 350.
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES").toDouble(), 300);
}

// A fault at any write leaves every table as it was; once removed, the same posting writes
// everything once.
TEST_F(BaixaGrava, AFaultAnywhereWritesNothing)
{
    st.Db().ExecDirect("CREATE TABLE T_FALHA (TABELA VARCHAR(31))");
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    // The triggers are created once and fire only for the table named in T_FALHA, so the loop
    // moves the fault by changing one row. They stay idle while T_FALHA is empty, which lets the
    // instalment below be inserted.
    for (const char* t : {"CHEQUES", "CAIXA", "CAIXA_BANCO", "CLIENTES", "VENDAITEM", "VENDA"})
        st.Db().ExecDirect(
            QStringLiteral("CREATE TRIGGER T_FALHA_%1 FOR %1 BEFORE INSERT OR UPDATE AS BEGIN "
                           "IF (EXISTS (SELECT 1 FROM T_FALHA WHERE TABELA = '%1')) THEN EXCEPTION E_FALHA; END")
                .arg(QLatin1String(t)));
    // RECEBER fails on insert alone, so the update that settles the instalment passes and the
    // fault strikes when the remainder row is created.
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_RESTANTE FOR RECEBER BEFORE INSERT AS BEGIN "
                       "IF (EXISTS (SELECT 1 FROM T_FALHA WHERE TABELA = 'RECEBER')) THEN EXCEPTION E_FALHA; END");
    Parcela(1, 200);
    // The payment is mixed so that one posting writes to all seven tables. After the discount of
    // 10, the 190 due is made up of 30 in cheques, 50 in cash, 40 by card, 20 of credit and a
    // remainder of 50.
    G::TBaixa b = Console({1});
    b.Selecionadas[0].Desconto = Currency(10);
    b.Desconto = Currency(10);
    ChequesRules::TCheque c;
    c.NrCheque = 5;
    c.Valor = Currency(30);
    c.Cidade = "LONDRINA";
    c.Titular = "MARIA";
    b.Recebidos = {c};
    b.Cheque = Currency(30);
    b.Dinheiro = Currency(50);
    b.Banco = Currency(40);
    b.Tipo = QString::fromUtf8("CARTÃO DÉBITO");
    b.Conta = 3;
    b.CredCli = Currency(20);
    b.Restante = Currency(50);
    const QString before = Snapshot();
    for (const char* t : {"CHEQUES", "CAIXA", "CAIXA_BANCO", "RECEBER", "CLIENTES", "VENDAITEM", "VENDA"}) {
        SCOPED_TRACE(t);
        st.Exec("DELETE FROM T_FALHA");
        st.Exec("INSERT INTO T_FALHA VALUES (?)", {QString::fromLatin1(t)});
        EXPECT_FALSE(Refusal([&] { G::Post(st.Db(), b, amb); }).isEmpty());
        // Compared after each fault with the state before the first one, so a leftover from any
        // earlier round would show up too.
        EXPECT_EQ(Snapshot(), before);
    }
    st.Exec("DELETE FROM T_FALHA");
    const G::TResultado r = G::Post(st.Db(), b, amb);
    EXPECT_EQ(
        Movements(),
        QString::fromUtf8("BANCO CARTÃO DÉBITO 40.00/0.00 VENDA 100 | CAIXA CHEQUE 30.00/0.00 CHEQUE Nº5 VENDA 100 | "
                          "CAIXA CRÉDITO 0.00/0.00 UTILIZADO 20,00 DO CRÉDITO ANTERIOR - VENDA 100 | "
                          "CAIXA DINHEIRO 50.00/0.00 VENDA 100"));
    EXPECT_GT(r.RestanteCodigo, 0);
    // One cheque after seven refused attempts and one good one: nothing from the refused runs was
    // kept.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA").toDouble(), 190);
    EXPECT_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES").toDouble(), 30);
}

// A failed credit update for change kept as credit has its own message and writes nothing either.
TEST_F(BaixaGrava, AFailedCreditUpdateHasItsMessage)
{
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA 'falha forçada'");
    // This trigger has no condition, so the customer's update always fails; the 20 over from 120
    // in cash, kept as credit, is what makes the posting update the customer.
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA FOR CLIENTES BEFORE UPDATE AS BEGIN EXCEPTION E_FALHA; END");
    Parcela(1, 100);
    G::TBaixa b = Manual(1, 100);
    b.Dinheiro = Currency(120);
    b.TrocoCredito = Currency(20);
    const QString before = Snapshot();
    // The caller sees the posting's own message and not the text raised by the trigger.
    EXPECT_EQ(Refusal([&] { G::Post(st.Db(), b, amb); }), G::kFalhaCredito);
    EXPECT_EQ(Snapshot(), before);
}

// Two stations settling one instalment: the second finds it settled, or held, and writes nothing.
TEST_F(BaixaGrava, TwoStationsSettleAnInstalmentOnce)
{
    Parcela(1, 100);
    TDatabase a, b;
    a.Params = st.db->Params();
    b.Params = st.db->Params();
    // With a lock time-out of one second, a clash between the stations ends quickly in a refusal
    // instead of a long wait.
    a.Params << "LOCK TIMEOUT=1";
    b.Params << "LOCK TIMEOUT=1";
    G::TBaixa pay = Manual(1, 100);
    pay.Dinheiro = Currency(100);
    G::TAmbiente withPrompt = amb;
    withPrompt.DescricaoCaixa = true;
    // Station b settles while station a is between reading and writing.
    QString inner;
    // The description prompt is used as a hook into the middle of station a's posting. Station b
    // runs with the plain amb, so it has no prompt of its own and completes inside the callback.
    const QString outer = Refusal([&] {
        G::Post(a, pay, withPrompt, [&](bool, const QString& p) {
            inner = Refusal([&] { G::Post(b, pay, amb); });
            return p;
        });
    });
    // An empty inner message shows that station a does not hold the row while its prompt is open.
    // Station a then finds the instalment settled, and the single cash row is station b's.
    EXPECT_EQ(inner, QString());
    EXPECT_EQ(outer, G::kJaBaixada);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 1);

    // A station holding the row through every run: refused with the busy row's message, nothing written.
    st.Exec("DELETE FROM CAIXA");
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N'");
    TDatabase holder;
    holder.Params = st.db->Params();
    holder.StartTransaction();
    // An update that changes no value still locks the row in Firebird until the transaction ends.
    holder.ExecSQL("UPDATE RECEBER SET DESCRICAO = DESCRICAO WHERE REC_CODIGO = 1");
    EXPECT_EQ(Refusal([&] { G::Post(a, pay, withPrompt, [](bool, const QString& p) { return p; }); }),
              G::kParcelaPresa);
    holder.Rollback();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);

    // A station holding the row for four seconds and then committing: the settlement waits and
    // settles once.
    QSemaphore held;
    std::unique_ptr<QThread> other(QThread::create([&] {
        TDatabase h;
        h.Params = st.db->Params();
        h.StartTransaction();
        h.ExecSQL("UPDATE RECEBER SET DESCRICAO = DESCRICAO WHERE REC_CODIGO = 1");
        // Released only once the row is locked. The main thread waits for this, so its posting is
        // sure to meet the lock and not run ahead of it.
        held.release();
        QThread::sleep(4);
        h.Commit();
    }));
    other->start();
    held.acquire();
    // Stations a and b would give up after a second, well before the four seconds are over, so
    // this run needs a connection without their time-out.
    TDatabase c; // the installation's own lock time-out
    c.Params = st.db->Params();
    EXPECT_EQ(Refusal([&] { G::Post(c, pay, withPrompt, [](bool, const QString& p) { return p; }); }), QString());
    // The thread must have ended before its QThread object is destroyed, and its lambda refers to
    // locals of this test.
    other->wait();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString(), "S");
}

// A sale closing writes its payment text on the stored sale; a partial payment of a quote adds to
// its partial total.
TEST_F(BaixaGrava, TheSaleAndTheQuoteTakeTheirTotals)
{
    Parcela(1, 200);
    G::TBaixa b = Manual(1, 200);
    b.Origem = G::Origem::Venda;
    b.Dinheiro = Currency(50);
    b.Banco = Currency(150);
    b.Tipo = QString::fromUtf8("CARTÃO CRÉDITO");
    G::Post(st.Db(), b, amb);
    // Two means of payment are joined in one text, cash first: 50 in cash and 150 by credit card.
    EXPECT_EQ(st.Value("SELECT NOTA_FORMAPGTO FROM VENDA").toString(), "DIN+C.CREDITO");

    G::TBaixa q;
    q.Origem = G::Origem::Parcial;
    // The quote has no stored instalment, so RecCodigo is left unset and Nova describes the row
    // the posting has to create.
    q.Nova = {100, 2, 100, 1, 0, QStringLiteral("PARCIAL ORÇAMENTO 100")};
    q.QuoteReference = "100";
    q.Parcela = q.Receber = q.Dinheiro = Currency(60);
    q.DtPgto = kAgora;
    q.UsuarioRecebeu = 5;
    const G::TResultado r = G::Post(st.Db(), q, amb);
    // value(0) gives 0 when the list is empty, so a posting that settled nothing fails this
    // comparison instead of reading past the end.
    EXPECT_EQ(Row(r.Baixadas.value(0), "STATUS, BO_RECEBIDA, VL_PARCELA, VL_REC_DINHEIRO"), "PARCIAL:S:60:60");
    // The 60 is added to a partial total of 0, and 200 - 60 leaves 140.
    EXPECT_EQ(Values("SELECT NOTA_TOT_REC_PARCIAL, NOTA_TOT_RESTANTE FROM VENDA"), "60:140");
}

// The undo of a settlement deletes the cheques still in hand and refuses while one has moved on.
TEST_F(BaixaGrava, TheUndoTakesTheChequesInHandAndRefusesMovedOnes)
{
    Parcela(1, 100);
    G::TBaixa b = Manual(1, 100);
    ChequesRules::TCheque c;
    c.NrCheque = 9;
    c.Valor = Currency(100);
    c.Cidade = "LONDRINA";
    c.Titular = "MARIA";
    b.Recebidos = {c};
    b.Cheque = Currency(100);
    G::Post(st.Db(), b, amb);
    // Any cheque that has left the drawer blocks the undo; here a deposit is simulated by writing
    // the status directly.
    st.Exec("UPDATE CHEQUES SET STATUS = 'DEPOSITADO EM CONTA'");
    const ReceberDesfazerRules::TOperador op{5, 5, kAgora};
    EXPECT_EQ(Refusal([&] {
                  ReceberDesfazerRules::UndoSettlements(*st.dados, {{1, true, false}}, op);
              }),
              ReceberDesfazerRules::MovedChequeMessage());
    // The refusal leaves the instalment settled, so the second attempt below starts from the same
    // state.
    EXPECT_EQ(Row(1, "BO_RECEBIDA"), "S");
    // A null status puts the cheque back in hand, and the same undo now reopens the instalment and
    // deletes the cheque.
    st.Exec("UPDATE CHEQUES SET STATUS = NULL");
    ReceberDesfazerRules::UndoSettlements(*st.dados, {{1, true, false}}, op);
    EXPECT_EQ(Row(1, "BO_RECEBIDA"), "N");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 0);
}

} // namespace baixa_receber_grava
