// The receivables of a browser row on the test database: every RECEBER row of the sale afterwards,
// excluded ones included (money rows are never deleted).

#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaLinhas.h"
#include "consoles/browser/PesqVendaReceber.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"

namespace {

using PesqVendaReceber::Descricao;
using PesqVendaReceber::Programacao;
using PesqVendaReceber::Receber;
using PesqVendaReceber::TContexto;
using PesqVendaReceber::TLinha;
using TResultadoReceber = PesqVendaReceber::TResultado;

// A TIMESTAMP column as the data layer hands it back.
QDateTime Dt(const QVariant& v)
{
    // A timestamp can arrive as the rtl day number, as a plain date or as a date and time. All
    // three become a QDateTime, a plain date at midnight, so the tests can compare them directly.
    if (v.typeId() == QMetaType::Double) return rtl::DateTimeToQDateTime(v.toDouble());
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

struct TRec {
    double Valor;
    const char* Recebida;
    double Dinheiro = 0; // VL_REC_DINHEIRO
    bool Boleto = false;
    int Item = 1;
};

class ReceivablesTest : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Doc(700, "FECHADA");
        // Rows inserted by hand use keys from 1 up. Starting the generator at 100 keeps new keys
        // clear of them and makes the first one predictable.
        db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 100");
    }
    // The line's value is gross less discount: Line(1, 10, 15) is worth -5.
    void Line(int item, double bruto, double desconto = 0)
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_BRUTO, DESCONTO) VALUES (700, ?, "
             "'CAÇAMBA 7', 1, ?, ?)",
             {item, bruto, desconto});
    }
    void Rows(const std::vector<TRec>& rows)
    {
        // The key serves as the instalment number too. It grows after each insert, so After lists
        // the rows in the order the test gave them.
        int key = 1;
        for (const TRec& r : rows)
            Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, COD_CLIENTE, PARCELA, VL_PARCELA, "
                 "BO_RECEBIDA, "
                 "VL_REC_DINHEIRO, BOLETO_CODIGO) VALUES (?, 700, ?, 2, ?, ?, ?, ?, ?)",
                 {key, r.Item, key, r.Valor, QString::fromLatin1(r.Recebida), r.Dinheiro,
                  r.Boleto ? QVariant(9) : QVariant(QMetaType(QMetaType::Int))}),
                ++key;
    }
    // "value flag" per row by key, " x" on an excluded one, "@2" on a row of line 2.
    QStringList After()
    {
        QStringList out;
        // Ordered by key, so instalments created by the call come after the seeded ones.
        for (const QVariantList& r : data::CachedRows(
                 db(),
                 "SELECT VL_PARCELA, BO_RECEBIDA, USUARIO_EXCLUIU, COD_VENDAITEM FROM RECEBER ORDER BY REC_CODIGO")) {
            QString s = QString::number(r[0].toDouble(), 'f', 2) + " " + r[1].toString();
            if (r[3].toInt() == 2) s += "@2";
            if (!r[2].isNull()) s += " x";
            out << s;
        }
        return out;
    }
    // The sale and the start of the rental are on different days, which lets a test tell which of
    // the two dates was used.
    TLinha Row()
    {
        TLinha l;
        l.Referencia = 700;
        l.Item = 1;
        l.Cliente = 2;
        l.DtVenda = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
        l.Inicio = QDateTime(QDate(2026, 12, 2), QTime(8, 0));
        l.Servico = "CAÇAMBA 7";
        l.NotaFiscal = "700";
        return l;
    }
    TContexto Context()
    {
        TContexto c;
        c.Ramo = "CAÇAMBAS";
        c.Usuario = 50;
        c.EcfCodigo = 3;
        c.Hoje = QDate(2026, 12, 10);
        return c;
    }
};

// For each case the receipts are kept and the open instalments change until the rows not excluded
// add up to the line's value. Where receipts already exceed the value, or the customer is monthly,
// the sum is not forced.
TEST_F(ReceivablesTest, BringsTheLineInstalmentsInLineWithTheValue)
{
    struct TCase {
        const char* Name;
        std::vector<TRec> Before;
        double V;
        QStringList Expected;
        const char* Mensalista = "";
        bool Segunda = false;
    };
    // Worked through: a line of 60.10 with 20 received leaves 40.10 on the open row. For 35.01
    // with 20 received, the first open row becomes 15.01 and the next one drops to 0, is marked
    // received and excluded. For 15 with 20 received the rest would be -5, so it stops at 0. An
    // open boleto keeps its 20, and the other 30 goes to another row or a new one.
    const std::vector<TCase> cases = {
        {"monthly customer: the open one excluded, the received one untouched",
         {{10, "S", 10}, {10, "N"}},
         20,
         {"10.00 S", "10.00 N x"},
         "S"},
        {"value 0 with receipts: the receipt stays", {{10, "S", 10}, {10, "N"}}, 0, {"10.00 S", "10.00 N x"}},
        {"already in agreement", {{10, "S", 10}, {15.25, "N"}}, 25.25, {"10.00 S", "15.25 N"}},
        {"value raised after a partial receipt: first open = V - R",
         {{20, "S", 20}, {20, "N"}},
         60.10,
         {"20.00 S", "40.10 N"}},
        {"all received: a new instalment V - S", {{20, "S", 20}}, 50.35, {"20.00 S", "30.35 N"}},
        {"lowered below the billed total",
         {{20, "S", 20}, {30, "N"}, {5, "N"}},
         35.01,
         {"20.00 S", "15.01 N", "0.00 S x"}},
        {"lowered below the receipts: never negative", {{20, "S", 20}, {30, "N"}}, 15, {"20.00 S", "0.00 S x"}},
        {"an open boleto instalment keeps its value", {{20, "N", 0, true}}, 50, {"20.00 N", "30.00 N"}},
        {"the outstanding amount beside an open boleto", {{10, "N"}, {20, "N", 0, true}}, 50, {"30.00 N", "20.00 N"}},
        {"no instalment and value 0: one of 0, received", {}, 0, {"0.00 S"}},
        {"the second combined line billed on line 2",
         {{20, "S", 20, false, 1}},
         40,
         {"20.00 S", "40.00 N@2"},
         "",
         true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        // The cases share one database, so both tables are emptied first. The generator isn't
        // reset, which does no harm because only the order of the keys matters here.
        Exec("DELETE FROM RECEBER");
        Exec("DELETE FROM VENDAITEM");
        // The gross value is 5 above V with a discount of 5, so a calculation that forgets the
        // discount is 5 too high in each single line case.
        Line(1, k.Segunda ? 20 : k.V + 5, 5);
        if (k.Segunda) Line(2, k.V);
        Rows(k.Before);
        TLinha l = Row();
        l.Mensalista = k.Mensalista;
        TContexto c = Context();
        c.SegundaLinha = k.Segunda;
        const TResultadoReceber r = Receber(db(), l, c);
        EXPECT_TRUE(r.Aviso.isEmpty());
        EXPECT_EQ(After(), k.Expected);
        // Excluding a row must write the user and the date together; a row with just the user
        // would be counted here.
        EXPECT_EQ(
            Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU IS NOT NULL AND REC_DTEXCLUSAO IS NULL").toInt(),
            0);
    }
}

// 20 of 50 is already received, so one row of 30 is added. The values set below differ from the
// defaults of Row and Context, to show which source each column takes.
TEST_F(ReceivablesTest, TheNewInstalmentColumns)
{
    Line(1, 50);
    Rows({{20, "S", 20}});
    TLinha l = Row();
    l.NotaDtEntrada = QDateTime(QDate(2026, 12, 3), QTime(14, 0));
    l.Departamento = 4;
    l.NotaFiscal = "NF-0700";
    l.CodCombinada = 12;
    TContexto c = Context();
    // The context also has EcfCodigo 3. The new row must carry this 6 instead.
    c.MesaPorCaixa = 6;
    Receber(db(), l, c);
    const QList<QVariantList> rows = data::CachedRows(
        db(),
        "SELECT REC_CODIGO, COD_CLIENTE, PARCELA, SUBPARCELA, DT_VENCIMENTO, DT_PROGRAMACAO, VL_PARCELA, VL_RECEBER, "
        "BO_RECEBIDA, DESCRICAO, DT_VENDA, COD_DEPARTAMENTO, NF, COD_SETOR, ECF_CODIGO, VENDAITEM_CODCOMBINADA, "
        "VL_JUROS, VL_REC_DINHEIRO FROM RECEBER WHERE REC_CODIGO <> 1");
    // An ASSERT, because the lines below read the first row.
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& r = rows[0];
    EXPECT_EQ(r[0].toInt(), 101); // the generator's next value
    EXPECT_EQ(r[1].toInt(), 2);
    EXPECT_EQ(r[2].toInt(), 1);
    EXPECT_EQ(r[3].toInt(), 1);
    // The entry date gives the due date without its 14:00, and the scheduling date is the same.
    EXPECT_EQ(Dt(r[4]), QDateTime(QDate(2026, 12, 3), QTime(0, 0)));
    EXPECT_EQ(Dt(r[5]), Dt(r[4]));
    EXPECT_DOUBLE_EQ(r[6].toDouble(), 30);
    EXPECT_DOUBLE_EQ(r[7].toDouble(), 30);
    EXPECT_EQ(r[8].toString(), "N");
    EXPECT_EQ(r[9].toString(), "RESTANTE LOCAÇÃO 007");
    // DT_VENDA is filled from the start of the rental and not from the sale's own date.
    EXPECT_EQ(Dt(r[10]), l.Inicio);
    EXPECT_EQ(r[11].toInt(), 4);
    // Only the digits of "NF-0700" are kept, as a number.
    EXPECT_EQ(r[12].toInt(), 700);
    EXPECT_EQ(r[13].toInt(), -11);
    EXPECT_EQ(r[14].toInt(), 6);
    EXPECT_EQ(r[15].toInt(), 12);
    EXPECT_DOUBLE_EQ(r[16].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[17].toDouble(), 0);
}

// The last argument asks for the text of a remaining amount. In the container branch that text
// ends with the unit's number in at least three digits: "CX 0042" gives 042, 1234 stays whole, and
// a name without digits is used as it is. In the hotel branch the flag changes nothing and
// ProdApto puts "APTO" in front.
TEST_F(ReceivablesTest, DescriptionsByMode)
{
    TLinha l = Row();
    TContexto c = Context();
    EXPECT_EQ(Descricao(l, c, false), "CAÇAMBA 7");
    l.Servico = "CX 0042";
    EXPECT_EQ(Descricao(l, c, true), "RESTANTE LOCAÇÃO 042");
    l.Servico = "1234";
    EXPECT_EQ(Descricao(l, c, true), "RESTANTE LOCAÇÃO 1234");
    l.Servico = "SEM NÚMERO";
    EXPECT_EQ(Descricao(l, c, true), "RESTANTE LOCAÇÃO SEM NÚMERO");
    c.Ramo = "HOTEL";
    l.Servico = "101";
    EXPECT_EQ(Descricao(l, c, true), "101");
    l.ProdApto = true;
    EXPECT_EQ(Descricao(l, c, true), "APTO 101");
}

// The sale is a year older than Hoje, so the question is asked before a new instalment is created.
// Moving the due dates of existing rows doesn't depend on the answer.
TEST_F(ReceivablesTest, DueDatesMoveToTheEndAndOldSalesAsk)
{
    Line(1, 50);
    Rows({{20, "S", 20}});
    TLinha l = Row();
    l.DtVenda = QDateTime(QDate(2025, 12, 1), QTime(9, 0));
    l.Fim = QDateTime(QDate(2026, 12, 20), QTime(18, 0));
    TContexto c = Context();
    QString asked;
    c.Pergunta = [&](const QString& q) {
        asked = q;
        return false;
    };
    Receber(db(), l, c);
    EXPECT_EQ(asked, "Atenção será criada no receber uma conta de 01/12/2025\nTem certeza que deseja continuar?");
    EXPECT_EQ(After(), QStringList{"20.00 S"}); // "Não": nothing added
    // The table has a single row at this point, so no key is needed to find it.
    EXPECT_EQ(Dt(Value("SELECT DT_VENCIMENTO FROM RECEBER")), l.Fim);
    EXPECT_EQ(Dt(Value("SELECT DT_PROGRAMACAO FROM RECEBER")), l.Fim);

    c.Pergunta = [](const QString&) { return true; };
    Receber(db(), l, c);
    EXPECT_EQ(After(), (QStringList{"20.00 S", "30.00 N"}));
    // The key is 101, the first of the generator. Generators don't go back, so the refused call
    // above took no number.
    EXPECT_EQ(Dt(Value("SELECT DT_VENCIMENTO FROM RECEBER WHERE REC_CODIGO = 101")), l.Fim);
}

// Two calls that must leave the table alone: a line worth 10 - 15 = -5, which gives a warning, and
// a row without a document number.
TEST_F(ReceivablesTest, NegativeValueAndNoSaleChangeNothing)
{
    Line(1, 10, 15);
    Rows({{20, "S", 20}, {30, "N"}});
    const TResultadoReceber r = Receber(db(), Row(), Context());
    EXPECT_EQ(r.Aviso, "Valor da locação negativo: contas a receber não alteradas.");
    EXPECT_FALSE(r.Alterou);
    EXPECT_EQ(After(), (QStringList{"20.00 S", "30.00 N"}));

    TLinha l = Row();
    l.Referencia = 0;
    EXPECT_FALSE(Receber(db(), l, Context()).Alterou);
}

// The line is worth 50 and 20 was paid on the open instalment. The call first raises that row to
// 50 - 20 = 30 and then inserts the other 20, so a refused insert finds the first change already
// made.
TEST_F(ReceivablesTest, AFailureOnTheInsertLeavesEveryInstalment)
{
    // A receipt on the open instalment: step 4 moves it to V - R before step 5 adds the rest.
    Line(1, 50);
    Rows({{20, "N", 20}});
    db().ExecDirect("CREATE EXCEPTION E_TESTE_RECEBER 'insert refused'");
    // The trigger refuses only rows with the sector that Receber writes. The seeded row has none.
    db().ExecDirect("CREATE TRIGGER T_TESTE_RECEBER FOR RECEBER BEFORE INSERT AS BEGIN "
                    "IF (NEW.COD_SETOR = -11) THEN EXCEPTION E_TESTE_RECEBER; END");
    EXPECT_ANY_THROW(Receber(db(), Row(), Context()));
    // Back to 20.00: the change and the insert must be in one transaction. Committing the first
    // alone would leave the sale 20 short.
    EXPECT_EQ(After(), QStringList{"20.00 N"});

    db().ExecDirect("DROP TRIGGER T_TESTE_RECEBER");
    // The same call without the trigger succeeds, so the failure left nothing behind that blocks a
    // second try.
    Receber(db(), Row(), Context());
    EXPECT_EQ(After(), (QStringList{"30.00 N", "20.00 N"}));
}

// A due date that is set replaces the scheduling date; a null one leaves the scheduling date as it
// was.
TEST_F(ReceivablesTest, SchedulingDateFollowsTheDueDate)
{
    const QVariant venc(QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
    const QVariant prog(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(Programacao(venc, prog), venc);
    EXPECT_EQ(Programacao(QVariant(QMetaType(QMetaType::QDateTime)), prog), prog);
}

} // namespace

// The receivables console opened on a grid row: "Recebimentos" takes the document's number as
// digits and the customer's code; the container mode's "Contas a Receber" takes the number only with
// Ctrl held, and nothing of a row when the grid is empty.
TEST_F(BrowserDataTest, TheConsolesRequestOnARow)
{
    // The selects build a grid row from constants on the one-row system table, so no sale is
    // needed. "00.123-4" becomes "001234": the signs go and the leading zeros stay. The name loses
    // its trailing space in "12-JOANA".
    struct Case {
        const char* select;
        bool ctrl;
        QString numero, cliente, numeroLocacao;
        bool todos;
    } cases[] = {
        {"select 12 as COD_CLIENTE, 'JOANA ' as NOME_RAZAO, '00.123-4' as NOTA_FISCAL from RDB$DATABASE", false,
         "001234", "12-JOANA", "", false},
        {"select 12 as COD_CLIENTE, 'JOANA ' as NOME_RAZAO, ' 77 ' as NOTA_FISCAL from RDB$DATABASE", true, "77",
         "12-JOANA", "77", true},
        {"select 12 as COD_CLIENTE, 'JOANA' as NOME_RAZAO, '  ' as NOTA_FISCAL from RDB$DATABASE", true, "", "12-JOANA",
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        TQuery q(&db());
        q.SQL.SetText(QString::fromLatin1(c.select));
        q.Open();
        const SalesScreens::TConsoleRequest r = PesqVendaLinhas::PedidoRecebimentos(q);
        EXPECT_TRUE(r.DocumentMode);
        EXPECT_EQ(r.NumberFilter, c.numero);
        EXPECT_EQ(r.CustomerCode, 12);
        EXPECT_EQ(r.CustomerText, c.cliente);
        const SalesScreens::TConsoleRequest l = PesqVendaLinhas::PedidoContasReceber(q, c.ctrl);
        EXPECT_TRUE(l.FromBrowser);
        // A blank number with Ctrl held behaves as without Ctrl: no number filter, and AllKinds
        // stays off.
        EXPECT_EQ(l.NumberFilter, c.numeroLocacao);
        EXPECT_EQ(l.AllKinds, c.todos);
        EXPECT_TRUE(l.CustomerText.startsWith("12-JOANA"));
    }
    // The condition 1=0 gives a query with all its columns but no row. Ctrl is held in the call,
    // so a number taken from the empty grid would show in NumberFilter.
    TQuery vazio(&db());
    vazio.SQL.SetText(
        "select 12 as COD_CLIENTE, 'JOANA' as NOME_RAZAO, '77' as NOTA_FISCAL from RDB$DATABASE where 1=0");
    vazio.Open();
    const SalesScreens::TConsoleRequest l = PesqVendaLinhas::PedidoContasReceber(vazio, true);
    EXPECT_TRUE(l.FromBrowser);
    EXPECT_TRUE(l.CustomerText.isEmpty());
    EXPECT_TRUE(l.NumberFilter.isEmpty());
}
