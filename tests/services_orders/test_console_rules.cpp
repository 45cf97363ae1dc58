// The console's search, enabling, colours, printed mark and deletion against the test database.

#include "OrdersFixture.h"
#include "platform/vcl/Graphics.h"
#include "services/orders/pesqOSRules.h"
#include "tests/support/PasswordUsers.h"

#include <QColor>

#include <algorithm>

namespace {

namespace R = pesqOSRules;

// Runs the console's rules on seeded orders: what a search finds and in which order, which buttons
// and colours a row gets, and what a deletion does to the rows around an order. A search goes from
// a TFilter through SearchStatement and Prepare into a query, and Found() returns the order
// numbers as they come. States() seeds five orders that mix closed or not with the cancelled mark.
// The deletion tests extend the fixture with a closed order and its item, receivable and cash
// rows, and compare a flattened State() to show a full deletion or none at all.
class ConsoleRules : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        Places();
    }
    void Order(int nr, int customer, int dept, const QString& entrada, const QVariant& saida, const QVariant& cancelada,
               const QString& aparelho = "TV", const QString& modelo = "X1")
    {
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, DT_SAIDA, OS_CANCELADA_SN, APARELHO, "
             "MODELO, TOTAL) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 10)",
             {nr, entrada, customer, dept, saida, cancelada, aparelho, modelo});
    }
    // Open (never closed), open 'N', closed, cancelled, open marked 'S'.
    void States()
    {
        // A typed null is needed because both the departure date and the cancelled mark may be
        // missing, and a missing mark counts like 'N'.
        const QVariant none(QMetaType(QMetaType::QString));
        Order(1, 1, 1, "2026-03-01", none, none, "TV SAMSUNG", "UN40");
        Order(2, 2, 1, "2026-03-10", none, "N", "RADIO", "AM");
        // The entry at 17:30 is later than midnight of 15 March, which a period ending on that day
        // must still include.
        Order(3, 1, 2, "2026-03-15 17:30", "2026-03-20", "N", "NOTEBOOK", "X1");
        Order(4, 2, 2, "2026-04-02", "2026-04-03", "S", "CELULAR", "X2");
        Order(5, 1, 1, "2026-04-10", none, "S", "GELADEIRA", "FROST");
    }
    QList<int> Found(const R::TFilter& f)
    {
        TQuery q(&db());
        // The statement has to be prepared into the query before it is opened.
        R::Prepare(q, R::SearchStatement(f));
        q.Open();
        QList<int> out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("NR_OS")->AsInteger();
        return out;
    }
    // For tests where the set of orders matters and not the order of the rows.
    QList<int> Sorted(QList<int> l)
    {
        std::sort(l.begin(), l.end());
        return l;
    }
};

TEST_F(ConsoleRules, StateBoxes)
{
    States();
    struct Case {
        bool a, e, c;
        QList<int> found;
    };
    // Order 5 has no departure date but is marked 'S'. The open box alone finds it, yet open and
    // closed together leave it out, and the cancelled box finds it again. With no box ticked
    // nothing is found.
    const Case cases[] = {
        {false, false, false, {}},      {true, false, false, {1, 2, 5}},     {true, true, false, {1, 2, 3}},
        {false, true, false, {3}},      {false, false, true, {4, 5}},        {true, false, true, {1, 2, 4, 5}},
        {false, true, true, {3, 4, 5}}, {true, true, true, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        R::TFilter f;
        f.Abertas = c.a;
        f.Encerradas = c.e;
        f.Canceladas = c.c;
        EXPECT_EQ(Sorted(Found(f)), c.found) << c.a << c.e << c.c;
    }
}

TEST_F(ConsoleRules, FiltersTogether)
{
    States();
    // Order 3 has a serial and an invoice number; order 4 is a fleet vehicle with plate and chassis.
    Exec("UPDATE OS SET NR_SERIE = 'ABC1234', NF = 777 WHERE NR_OS = 3");
    AddProduct(100, "CAMINHAO");
    Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA, "
         "FROTA_CHASSIS) "
         "VALUES (9, 2, 100, 'XYZ9A88', '9BWZZZ')");
    // The plate is also put into the serial of order 4, because a dealer's plate search wants the
    // text in both the serial and the fleet vehicle. Order 3 has it in the serial alone, so "ABC"
    // finds nothing there.
    Exec("UPDATE OS SET FROTA_CODIGO = 9, NR_SERIE = 'XYZ9A88' WHERE NR_OS = 4");
    // The open box keeps its default, which is ticked, so this filter lets every state through.
    R::TFilter all;
    all.Encerradas = all.Canceladas = true;
    struct Case {
        const char* what;
        std::function<void(R::TFilter&)> set;
        QList<int> found;
    };
    // The number is combined with the state boxes: closed order 3 is not found with just the open
    // one. Typed text is matched as data, so a lone quote finds the customer with O'NEIL in the
    // name and SQL in the text finds nobody. With Contains off the text must stand at the start:
    // SILVA finds none, while 77 still finds invoice 777.
    const Case cases[] = {
        {"number", [](R::TFilter& f) { f.Number = 3; }, {3}},
        {"number with the open box only", [](R::TFilter& f) { f.Number = 3, f.Encerradas = f.Canceladas = false; }, {}},
        {"customer contains", [](R::TFilter& f) { f.Text = "SILVA"; }, {1, 3, 5}},
        {"customer starts", [](R::TFilter& f) { f.Text = "SILVA", f.Contains = false; }, {}},
        {"customer starts, found", [](R::TFilter& f) { f.Text = "MARIA", f.Contains = false; }, {2, 4}},
        {"a quote in the text", [](R::TFilter& f) { f.Text = "O'NEIL"; }, {2, 4}},
        {"hostile text", [](R::TFilter& f) { f.Text = "%')) or 1=1 --"; }, {}},
        {"a lone quote", [](R::TFilter& f) { f.Text = "'"; }, {2, 4}},
        {"equipment", [](R::TFilter& f) { f.Label = "Equipa.:", f.Text = "TV"; }, {1}},
        {"vehicle", [](R::TFilter& f) { f.Label = "Veículo:", f.Text = "CELU"; }, {4}},
        {"model", [](R::TFilter& f) { f.Label = "Modelo:", f.Text = "X"; }, {3, 4}},
        {"city", [](R::TFilter& f) { f.Label = "Cidade:", f.Text = "LONDR"; }, {2, 4}},
        {"serial", [](R::TFilter& f) { f.Label = "Nr.Série:", f.Text = "ABC"; }, {3}},
        {"plate of a workshop",
         [](R::TFilter& f) { f.Label = "Placa:", f.Text = "XYZ", f.LineOfBusiness = "OFICINA MECÂNICA"; },
         {4}},
        {"plate of a dealer, serial and fleet",
         [](R::TFilter& f) { f.Label = "Placa:", f.Text = "9A8", f.LineOfBusiness = "CONCESSIONÁRIA"; },
         {4}},
        {"plate of a dealer, serial only",
         [](R::TFilter& f) { f.Label = "Placa:", f.Text = "ABC", f.LineOfBusiness = "CONCESSIONÁRIA"; },
         {}},
        {"chassis", [](R::TFilter& f) { f.Label = "Chassis:", f.Text = "9BW"; }, {4}},
        {"invoice number", [](R::TFilter& f) { f.Label = "Nº NF:", f.Text = "77", f.Contains = false; }, {3}},
        {"department", [](R::TFilter& f) { f.Department = 2; }, {3, 4}},
        {"period, last day whole",
         [](R::TFilter& f) { f.From = rtl::EncodeDate(2026, 3, 10), f.To = rtl::EncodeDate(2026, 3, 15); },
         {2, 3}},
        {"period and department",
         [](R::TFilter& f) {
             // March holds orders 1, 2 and 3; order 3 is in department 2 and drops out.
             f.From = rtl::EncodeDate(2026, 3, 1), f.To = rtl::EncodeDate(2026, 3, 31), f.Department = 1;
         },
         {1, 2}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so no filter is carried into the next.
        R::TFilter f = all;
        c.set(f);
        EXPECT_EQ(Sorted(Found(f)), c.found) << c.what;
    }
}

TEST_F(ConsoleRules, OrderByTheClickedTitle)
{
    States();
    R::TFilter f;
    f.Encerradas = f.Canceladas = true;
    // Without a sort column the newest number comes first.
    EXPECT_EQ(Found(f), QList<int>({5, 4, 3, 2, 1}));
    f.SortColumn = "APARELHO";
    f.Ascending = true;
    EXPECT_EQ(Found(f), QList<int>({4, 5, 3, 2, 1})); // CELULAR, GELADEIRA, NOTEBOOK, RADIO, TV
    f.Ascending = false;
    EXPECT_EQ(Found(f), QList<int>({1, 2, 3, 5, 4}));
    // A column outside the accepted ones falls back to the default order, even when it is a plain
    // column name, and its text does not reach the statement. The count below shows that the five
    // orders are still there.
    for (const char* outside : {"NR_OS; DELETE FROM OS", "DEFEITO_INFORMADO", "SENHA"}) {
        f.SortColumn = outside;
        EXPECT_EQ(Found(f), QList<int>({5, 4, 3, 2, 1})) << outside;
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OS").toInt(), 5);
}

TEST_F(ConsoleRules, AtMostFiveHundred)
{
    // Inserts 600 open orders on the server in a single statement.
    db().ExecDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 600) DO BEGIN "
                    "INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO) VALUES (:I, '2026-01-01', 1, "
                    "1); I = I + 1; END END");
    const QList<int> found = Found(R::TFilter{});
    // The limit of 500 applies after sorting, so the highest numbers are kept, 600 down to 101,
    // and the oldest 100 are cut.
    ASSERT_EQ(found.size(), 500);
    EXPECT_EQ(found.first(), 600);
    EXPECT_EQ(found.last(), 101);
}

TEST_F(ConsoleRules, LabelsFollowTheSortColumn)
{
    struct Case {
        const char *column, *lob, *label;
    };
    // The serial is a plate for a workshop and a dealer, but equipment turns into a vehicle for
    // the workshop alone. A column without a label of its own, such as TOTAL, falls back to the
    // customer.
    const Case cases[] = {
        {"MODELO", "", "Modelo:"},
        {"NF", "", "Nº NF:"},
        {"FROTA_CHASSIS", "", "Chassis:"},
        {"FROTA_PLACA", "", "Placa:"},
        {"NOME_MUNICIPIO", "", "Cidade:"},
        {"NR_SERIE", "OFICINA MECÂNICA", "Placa:"},
        {"NR_SERIE", "CONCESSIONÁRIA", "Placa:"},
        {"NR_SERIE", "ASSISTÊNCIA TÉCNICA", "Nr.Série:"},
        {"APARELHO", "OFICINA MECÂNICA", "Veículo:"},
        {"APARELHO", "CONCESSIONÁRIA", "Equipa.:"},
        {"TOTAL", "", "Cliente:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::LabelFor(c.column, QString::fromUtf8(c.lob)), QString::fromUtf8(c.label)) << c.column;
}

TEST_F(ConsoleRules, Enabling)
{
    R::TRights all{true, true, true, true};
    // An empty result switches off what needs a row, while opening a new order depends on the
    // right alone.
    R::TButtons b = R::AfterSearch({}, all, false);
    EXPECT_FALSE(b.Ver || b.Excluir || b.ImprVazia || b.ImprOS || b.ImprEncerramento || b.ImprTodas);
    EXPECT_TRUE(b.Abrir);
    b = R::AfterSearch(b, all, true);
    EXPECT_TRUE(b.Ver && b.Excluir && b.ImprTodas && b.ImprOS && b.ImprVazia);
    // The row is given as closed or not and its total. OnRow builds on the buttons left by the
    // search or the row before, so each must be set both ways when the row changes.
    b = R::OnRow(b, all, true, {false, 50});
    EXPECT_TRUE(b.Alterar && b.Encerrar && b.Cancelar && b.Exportar);
    EXPECT_FALSE(b.ImprEncerramento);
    // A closed row after an open one with a total: nothing to edit, close or export.
    b = R::OnRow(b, all, true, {true, 50});
    EXPECT_FALSE(b.Alterar || b.Encerrar || b.Cancelar || b.Exportar);
    EXPECT_TRUE(b.ImprEncerramento);
    // An open row with a total of 0 has nothing to export.
    b = R::OnRow(b, all, true, {false, 0});
    EXPECT_FALSE(b.Exportar);
    // Without any rights, viewing and exporting remain, since they depend on the row and not on
    // the rights.
    b = R::OnRow(R::AfterSearch({}, {false, false, false, false}, true), {false, false, false, false}, true,
                 {false, 10});
    EXPECT_FALSE(b.Abrir || b.Alterar || b.Encerrar || b.Cancelar || b.Excluir);
    EXPECT_TRUE(b.Exportar && b.Ver);
}

TEST_F(ConsoleRules, Colours)
{
    // Goes through QColor to compare in the usual #rrggbb form, whatever the byte order of the
    // colour number.
    auto rgb = [](int c) { return ColorToQColor(c).name(); };
    EXPECT_EQ(rgb(R::RowColor(true, "N")), "#aac6f4");
    EXPECT_EQ(rgb(R::RowColor(false, "")), "#64ffb1");
    // The mark 'S' gives red where 'N' with the same first argument gives blue.
    EXPECT_EQ(R::RowColor(true, "S"), clRed);
    EXPECT_TRUE(R::NumberYellow("S"));
    EXPECT_FALSE(R::NumberYellow(""));
    EXPECT_EQ(rgb(R::TitleColor(true)), "#235387");
    EXPECT_EQ(rgb(R::TitleColor(false)), "#518ed2");
}

TEST_F(ConsoleRules, PrintedMark)
{
    AddOrder(7);
    R::MarkPrinted(db(), 7, true);
    EXPECT_EQ(Value("SELECT IMPRESSO FROM OS WHERE NR_OS = 7").toString(), "S");
    // Taking the mark away stores null and not 'N'.
    R::MarkPrinted(db(), 7, false);
    EXPECT_TRUE(Value("SELECT IMPRESSO FROM OS WHERE NR_OS = 7").isNull());
}

// ---- Deletion ------------------------------------------------------------------------------

class Deletion : public ConsoleRules {
protected:
    // Order 8, closed: a part of 1,5 of product 50, a service, its instalment and cash credit.
    void ClosedOrder(const QVariant& motivo = QVariant(QMetaType(QMetaType::QString)))
    {
        AddProduct(50, "CABO HDMI");
        Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 10 WHERE COD_PRODUTO = 50");
        // The reason parameter is what separates the two closed cases: null for a charged order, a
        // text for one closed without charge.
        Exec(
            "INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, DT_SAIDA, NOTA_FISCAL, OS_CANCELADA_SN, "
            "MOTIVO_SEMCOBRANCA_TIPO) VALUES (8, '2026-05-01', 1, 1, '2026-05-02', 900, 'N', ?)",
            {motivo});
        Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR, COD_PRODUTO, QUANTIDADE) VALUES (8, 1, 'CABO', "
             "15, 50, 1.5)");
        Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, VALOR, QUANTIDADE) VALUES (8, 2, 'MAO DE OBRA', 30, 1)");
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, NR_OS, STATUS) VALUES (70, 900, "
             "1, 45, 8, 'OS')");
        Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL, COD_CLIENTE, CREDITO, DT_CAIXA) VALUES (80, 900, 1, 45, "
             "'2026-05-02')");
        // The second credit has the same sale number but another customer, so a deletion that
        // matched by the number alone would take it too.
        Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL, COD_CLIENTE, CREDITO, DT_CAIXA) VALUES (81, 900, 2, 5, "
             "'2026-05-02')");
    }
    QStringList State()
    {
        // Receivable and cash rows are listed with who excluded them and whether a date was set,
        // because a deletion marks them and does not remove them.
        return Rows("SELECT 'P', QT_ESTOQUE, COALESCE(PROD_TIPOLOG, '-') FROM PRODUTOS WHERE COD_PRODUTO = 50 "
                    "UNION ALL SELECT 'I', COUNT(*), '' FROM OSITEM WHERE NR_OS = 8 "
                    "UNION ALL SELECT 'O', COUNT(*), '' FROM OS WHERE NR_OS = 8 "
                    "UNION ALL SELECT 'R', REC_CODIGO, COALESCE(USUARIO_EXCLUIU, 0) || '/' || "
                    "COALESCE(USUARIO_AUTORIZOU, 0) || '/' || "
                    "IIF(REC_DTEXCLUSAO IS NULL, '-', 'D') FROM RECEBER "
                    "UNION ALL SELECT 'C', COD_CAIXA, COALESCE(USUARIO_EXCLUIU, 0) || '/' || IIF(DTEXCLUSAO IS NULL, "
                    "'-', 'D') FROM CAIXA");
    }
    // User 3 deletes order 8; the parameter is the user who authorised it, 0 for none.
    R::TDeletion Of8(int authorising = 0) { return {8, 3, authorising, rtl::EncodeDate(2026, 6, 1)}; }
};

TEST_F(Deletion, ClosedOrderReturnsItsPartsAndExcludesItsMoneyRows)
{
    ClosedOrder();
    // The first 20 characters are enough to tell this question from the short one.
    EXPECT_EQ(R::DeleteQuestion(db(), 8).left(20), "O.S. JÁ ENCERRADA TO");
    EXPECT_EQ(R::Delete(db(), Of8(4)), "");
    // The 1.5 on the order goes back to the stock, 10 + 1.5 = 11.5. Items and order are gone,
    // while the receivable and the credit of customer 1 stay with user and date. Credit 81 of
    // customer 2 is untouched.
    EXPECT_EQ(State(), QStringList({"P | 11.5 | EXCLUSÃO OS 8", "I | 0 | ", "O | 0 | ", "R | 70 | 3/4/D",
                                    "C | 80 | 3/D", "C | 81 | 0/-"}));
}

TEST_F(Deletion, CancelledOrderAsksTheShortQuestionAndDoesTheSame)
{
    ClosedOrder("GARANTIA");
    EXPECT_EQ(R::DeleteQuestion(db(), 8), "Tem certeza que deseja excluir esta O.S.?");
    EXPECT_EQ(R::Delete(db(), Of8()), "");
    // The order still has its sale number, so the parts return and the money rows are marked as
    // before. The 0 is the missing authorisation.
    EXPECT_EQ(State(), QStringList({"P | 11.5 | EXCLUSÃO OS 8", "I | 0 | ", "O | 0 | ", "R | 70 | 3/0/D",
                                    "C | 80 | 3/D", "C | 81 | 0/-"}));
}

TEST_F(Deletion, NeverClosedOrderLeavesTheStock)
{
    ClosedOrder();
    // Without sale number and departure date the order counts as never closed. Its parts were not
    // taken, so the stock stays at 10, and the money rows are left alone although they carry its
    // number.
    Exec("UPDATE OS SET NOTA_FISCAL = NULL, DT_SAIDA = NULL");
    EXPECT_EQ(R::DeleteQuestion(db(), 8), "Tem certeza que deseja excluir esta O.S.?");
    EXPECT_EQ(R::Delete(db(), Of8()), "");
    EXPECT_EQ(State(),
              QStringList({"P | 10 | -", "I | 0 | ", "O | 0 | ", "R | 70 | 0/0/-", "C | 80 | 0/-", "C | 81 | 0/-"}));
}

TEST_F(Deletion, AFaultOnTheLastStepOrTheCashLockLeavesEverything)
{
    ClosedOrder();
    const QStringList before = State();
    db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The trigger fails the removal of the order row itself, so the unchanged State() shows that
    // the steps done before it are rolled back.
    db().ExecDirect("CREATE TRIGGER OS_FALHA FOR OS BEFORE DELETE AS BEGIN EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(R::Delete(db(), Of8()));
    EXPECT_EQ(State(), before);
    // The trigger must go first, or the next deletion could fail because of it and not because of
    // the lock.
    db().ExecDirect("DROP TRIGGER OS_FALHA");
    Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-05-31'");
    // The update above changes nothing when the table is empty, so the row is inserted in that
    // case.
    if (!Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt())
        Exec("INSERT INTO CONFIGURACOES (CODIGO, DT_BLOQUEIO) VALUES (1, '2026-05-31')");
    // A locked cash is reported as a returned text and not as an exception; an empty text means
    // the deletion was done. The credits of 2 May lie inside the lock, and the date of 1 June in
    // Of8() does not lift it.
    EXPECT_EQ(R::Delete(db(), Of8()), "Impossível excluir. Bloqueado caixa até dia 31/05/2026!");
    EXPECT_EQ(State(), before);
}

TEST_F(Deletion, MasterPasswordOfAUserWhoMayExcludeAndMoveCash)
{
    testsupport::AddPasswordUsers(db());
    // A match returns the user's code and ignores the case of the letters; no match or a missing
    // right gives -1.
    EXPECT_EQ(R::MasterPasswordUser(db(), "gerente1"), 21);
    EXPECT_EQ(R::MasterPasswordUser(db(), "CAIXA1"), -1); // may move cash, not exclude
    EXPECT_EQ(R::MasterPasswordUser(db(), "ERRADA"), -1);
    EXPECT_EQ(R::InvalidPassword(), "SENHA INVÁLIDA");
}

} // namespace
