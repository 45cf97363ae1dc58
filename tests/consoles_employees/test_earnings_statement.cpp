// The earnings statement: the union statement as text and on a real database with one row of
// each kind, the line commissions and running totals worked out by hand, and the commission by
// receipt shared over the items of the sale.

#include "EmployeesFixture.h"
#include "consoles/employees/relVendaPorFuncionarioRules.h"
#include "consoles/employees/relVendaPorFuncionarioU.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/win/Paths.h"
#include "tests/support/Golden.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <set>

namespace R = relVendaPorFuncionarioRules;
using rtl::Currency;

namespace {

// Follows the earnings statement through its stages: Monta builds the union and its parameters,
// Consulta runs it and returns lines, Prepara turns these into printed lines, groups and totals,
// and Resumo derives the pay from the totals and the employee's salary data. The calculation tests
// feed hand-made lines or totals to the later stages, the database tests start from rows they
// insert, and the last ones print the whole form to text. Nearly all of them begin with the
// options made here, December 2026 with an optional line of business, and change only what they
// are about.
R::TOpcoes Dezembro(const QString& ramo = QString())
{
    R::TOpcoes o;
    o.Data1 = QDate(2026, 12, 1);
    o.Data2 = QDate(2026, 12, 31);
    o.Ramo = ramo;
    return o;
}

// Keeps one entry per run of equal kinds. A kind that came back later in the list would appear
// twice, so comparing the result also shows that the lines of a kind stay together.
QStringList Tipos(const std::vector<R::TLinha>& linhas)
{
    QStringList t;
    for (const R::TLinha& l : linhas)
        if (t.isEmpty() || t.back() != l.Tipo) t << l.Tipo;
    return t;
}

int Conta(const std::vector<R::TLinha>& linhas, const std::function<bool(const R::TLinha&)>& f)
{
    return int(std::count_if(linhas.begin(), linhas.end(), f));
}

// ---- The statement as text -------------------------------------------------------------------

TEST(EarningsStatementText, ValuesAreParametersAndTheOptionsShapeTheUnion)
{
    R::TOpcoes o = Dezembro(QStringLiteral("CAÇAMBAS"));
    o.TemFuncionario = true;
    o.Funcionario = 98765;
    o.TemCliente = true;
    o.Cliente = 87654;
    o.Veiculo = 76543;
    const R::TConsulta c = R::Monta(o);
    const QString sql = c.Sql();
    // The codes are unusual numbers so that finding one in the statement can only mean a value was
    // written into it; "2026" does the same for the dates.
    for (const char* valor : {"98765", "87654", "76543", "2026"})
        EXPECT_FALSE(sql.contains(QLatin1String(valor))) << valor;
    QStringList nomes;
    for (const auto& [n, v] : c.Parametros) nomes << n;
    // The order counts as well, since the next check takes the end of the period by its position.
    EXPECT_EQ(nomes, (QStringList{"pData1", "pData2", "pFuncionario", "pCliente", "pVeiculo"}));
    // The period is half-open: the day after the last, at midnight.
    EXPECT_EQ(c.Parametros[1].second.toDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    // With "<=" a sale at exactly midnight on 1 January would fall into December.
    EXPECT_FALSE(sql.contains(QLatin1String("<= :pData2")));
    // The sort goes by column position, so a column added to or moved within the union changes
    // what these numbers refer to.
    EXPECT_TRUE(sql.endsWith(QLatin1String("ORDER BY 1, 20, 2, 3, 4")));
    EXPECT_TRUE(sql.contains(QStringLiteral("'ENTREGAS'")));

    // Options off: no parameter without its option, no transport outside containers, the
    // summarised form keeps only the differentiated details, the receipt order.
    R::TOpcoes r = Dezembro();
    r.Resumido = true;
    r.PorRecebimento = true;
    const R::TConsulta cr = R::Monta(r);
    // Only the two dates are left when no employee, customer or vehicle is chosen.
    EXPECT_EQ(cr.Parametros.size(), 2u);
    EXPECT_FALSE(cr.Sql().contains(QStringLiteral("'ENTREGAS'")));
    EXPECT_FALSE(cr.Sql().contains(QStringLiteral("'DETALHE ENTREGAS'")));
    EXPECT_TRUE(cr.Sql().contains(QStringLiteral("'DETALHE COMISSÕES DIFERENCIADAS'")));
    // By receipt the same union is sorted by other columns, again by position.
    EXPECT_TRUE(cr.Sql().endsWith(QLatin1String("ORDER BY 1, 20, 13, 3, 29, 4")));
}

// ---- The union on a database with one row of each kind -----------------------------------------

class EarningsStatementDb : public EmployeesTest {
protected:
    void SetUp() override
    {
        EmployeesTest::SetUp();
        AddEmployee(1, "ANA");
        AddEmployee(2, "BIA");
        // Employee 1 earns 10 per delivery, 12 per withdrawal and 15 per exchange.
        Exec("UPDATE FUNCIONARIO SET FUNC_BONUS = 'S', VL_ENTREGA = 10, VL_RETIRADA = 12, VL_TROCA = 15 WHERE "
             "COD_FUNCIONARIO = 1");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (10, 'CLIENTE UM')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TAMANHO) VALUES (50, 'CAÇAMBA 5M', 7, "
             "'5M')");
        // Commission type 1 pays 25, the figure behind the differentiated commission in the
        // container statement.
        Exec("INSERT INTO CAD_TPCOMISSAO (TPCOMISSAO_CODIGO, TPCOMISSAO_DESCRICAO, TPCOMISSAO_VL) VALUES (1, "
             "'NOTURNA', 25)");
    }
    // Writes the sale's number into both NOTA_FISCAL and NF, so that a line's Nf leads back to the
    // sale. The row is an ordinary sale, no quote and not excluded; tests that need another sort
    // update it afterwards.
    void Venda(int nf, const QDateTime& quando, int cliente = 10)
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, COD_CLIENTE) VALUES (?, ?, ?, "
             "'SAÍDA', 'N', ?)",
             {nf, nf, quando, cliente});
    }
    // Stores the percent and the commission it gives, so that 100 at 3.5 is saved with 3.5. Labour
    // and travel flags are 'N', and the quantity is 1.
    void Item(int nf, int linha, int funcionario, double valor, double pc, const QString& tipo = "PRODUTO")
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_FUNCIONARIO, TIPOVENDAITEM, VL_VENDIDO, "
             "PC_COMISSAO, COMISSAO, "
             "QTDE, BO_MAODEOBRA, BO_DESLOCAMENTO, SERVICO) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 'N', 'N', 'ITEM')",
             {nf, linha, funcionario, tipo, valor, pc, valor * pc / 100});
    }
    // An instalment of customer 10 paid in full, in cash, at `quando`. Its commission of 1 at 2 %
    // is fixed whatever the amount. Left out, `cobrador` is null and the receipt has no collector.
    void Recebimento(int codigo, int nf, double valor, const QDateTime& quando, const QVariant& cobrador = Null())
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, VL_REC_DINHEIRO, "
             "DT_PGTO, COD_COBRADOR, "
             "VL_COMISSAO, PC_COMISSAO, DESCRICAO) VALUES (?, ?, 10, 1, ?, ?, ?, ?, 1, 2, 'PARCELA')",
             {codigo, nf, valor, valor, quando, cobrador});
    }
    // Writes its rows under fixed keys, so a test can call it only once. It relies on the
    // employees, the customer, the product and the commission type from SetUp. Nearly everything
    // is dated in December 2026; the cheque's issue date is not.
    void Fixture()
    {
        // A sale of the last day half a second before midnight, with a bonus employee.
        Venda(100, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500)));
        Item(100, 1, 1, 100, 3.5);
        // One item now concerns two employees: number 1 for the sale, number 2 for a bonus of
        // 1,00. Without a chosen employee it therefore gives two lines.
        Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO_BONUS = 2, VL_COMISSAO_BONUS = 1, PC_COMISSAO_BONUS = 1 WHERE "
             "NOTA_FISCAL = 100");
        // A referral and a closing.
        Venda(101, QDateTime(QDate(2026, 12, 5), QTime(10, 0)));
        // Sale 101 has no item; its two lines come from the referral and the closing, both of
        // employee 1.
        Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 200, FUNC_COMISSAO_INDICACAO = 1, FUNC_VL_INDICACAO = 5, "
             "FUNC_PC_INDICACAO = 2.5, "
             "FUNC_COMISSAO_VENDA = 1, FUNC_VL_VENDA = 4, FUNC_PC_VENDA = 2 WHERE NOTA_FISCAL = 101");
        // Two receipts of one document on one day by the collector.
        Recebimento(1, 101, 30, QDateTime(QDate(2026, 12, 6), QTime(9, 0)), 1);
        // Same as the receipt before it but for its code, so a union that dropped equal rows would
        // lose one of them.
        Recebimento(2, 101, 30, QDateTime(QDate(2026, 12, 6), QTime(9, 0)), 1);
        // A cheque returned once, issued before the period, moved in it.
        Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, DT_EMISSAO, DT_MOVIMENTO, STATUS, COD_FUNCIONARIO, "
             "PC_COMISSAO, "
             "VL_COMISSAO, COD_CLIENTE) VALUES (1, 555, 300, ?, ?, 'VOLTOU 1(UMA) VEZ', 1, 2, 6, 10)",
             {QDateTime(QDate(2026, 11, 10), QTime(0, 0)), QDateTime(QDate(2026, 12, 10), QTime(0, 0))});
        // A paid meal expense and an advance with tokens.
        Exec("INSERT INTO CAD_COMISSOES (COMISSOES_CODIGO, COMISSOES_COD_FUNCIONARIO, COMISSOES_TP_COMISSAO, "
             "COMISSOES_DT_EMISSAO, "
             "COMISSOES_DT_COMISSAO, COMISSOES_COD_DEPARTAMENTO, COMISSOES_VL_TOTAL, COMISSOES_DESCRICAO, "
             "COMISSOES_TIPO, "
             "COMISSOES_PAGO) VALUES (1, 1, 'REFEIÇÕES', ?, ?, 1, 25, 'ALMOÇO', 'PAGAR', 'SIM')",
             {QDateTime(QDate(2026, 12, 3), QTime(0, 0)), QDateTime(QDate(2026, 12, 3), QTime(0, 0))});
        Exec("INSERT INTO VALES (SEQ_VALES, DT_VALE, COD_FUNCIONARIO, MOTIVO, VALOR, FICHAS) VALUES (1, ?, 1, "
             "'ADIANTAMENTO', 50, 3)",
             {QDateTime(QDate(2026, 12, 4), QTime(0, 0))});
        // A container delivered and one with a differentiated commission.
        Venda(102, QDateTime(QDate(2026, 12, 7), QTime(8, 0)));
        // HORA_ENTREGOU makes this item the one delivery of the transport lines.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, COD_FUNCIONARIO, TIPOVENDAITEM, "
             "VL_VENDIDO, SERVICO, "
             "HORA_ENTREGOU, VENDAITEM_OS, VENDAITEM_LETRA) VALUES (102, 1, 50, 1, 'PRODUTO', 80, 'ENTULHO', ?, 700, "
             "'A')",
             {QDateTime(QDate(2026, 12, 7), QTime(9, 0))});
        // This item has a start time and commission type 1 instead, which counts it under that
        // type and not among the deliveries.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, COD_FUNCIONARIO, TIPOVENDAITEM, "
             "VL_VENDIDO, SERVICO, "
             "INICIO, TPCOMISSAO_CODIGO, VENDAITEM_OS, VENDAITEM_LETRA) VALUES (102, 2, 50, 1, 'PRODUTO', 80, "
             "'ENTULHO', ?, 1, 701, 'A')",
             {QDateTime(QDate(2026, 12, 8), QTime(9, 0))});
    }
};

// The user activity filter's kinds choose the statement's parts; the quotes and the excluded
// documents only when ticked, under their own titles, adding to no total.
TEST_F(EarningsStatementDb, ActivityKindsChooseTheLines)
{
    Fixture();
    Venda(103, QDateTime(QDate(2026, 12, 9), QTime(10, 0)));
    // Turns sale 103 into a quote; 104 is marked as excluded further down. Both have an item of
    // employee 1, so only their state keeps them off the normal statement.
    Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S', STATUS_NOTA = 'ORÇAMENTO' WHERE NOTA_FISCAL = 103");
    Item(103, 1, 1, 50, 4);
    Venda(104, QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
    Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 104");
    Item(104, 1, 1, 70, 5);
    Venda(105, QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    // A labour item: listed among the sales, but not among the products and services.
    Item(105, 1, 1, 40, 5, "MÃO DE OBRA");
    R::TOpcoes o = Dezembro();
    o.TemFuncionario = true;
    o.Funcionario = 1;
    const std::vector<R::TLinha> todas = R::Consulta(db(), o);
    // Runs the query with the activity filter present but empty, apart from what `marca` ticks.
    // The filter has to be assigned before it is dereferenced. `marca` is a plain function
    // pointer, so the lambdas passed in cannot capture anything.
    auto com = [&](void (*marca)(R::TAtividades&)) {
        R::TOpcoes a = o;
        a.Atividades = R::TAtividades{};
        marca(*a.Atividades);
        return R::Consulta(db(), a);
    };
    // Writes the lines as "kind:document" in the order they came, so the comparisons check the
    // order too.
    auto notas = [](const std::vector<R::TLinha>& linhas) {
        QStringList n;
        for (const R::TLinha& l : linhas) n << l.Tipo + ":" + l.Nf;
        return n.join(' ').toStdString();
    };
    // None ticked: the statement as the earnings filter lists it, without quotes and exclusions.
    EXPECT_EQ(notas(com([](R::TAtividades&) {})), notas(todas));
    EXPECT_EQ(Conta(todas, [](const R::TLinha& l) { return l.Tipo == "O" || l.Tipo == "X"; }), 0);
    // Each row ticks one kind. The sales show 101 twice, for referral and closing, and run by
    // date: the 5th, the 11th and the 31st. Receipts have no document number here, and the expense
    // shows 0.
    const struct {
        const char* caso;
        void (*marca)(R::TAtividades&);
        const char* linhas;
    } casos[] = {
        {"Recebimentos", [](R::TAtividades& a) { a.Recebimentos = true; }, "5: 5:"},
        {"Descontos", [](R::TAtividades& a) { a.Descontos = true; }, "4:0 9:1"},
        {"Vendas", [](R::TAtividades& a) { a.Vendas = true; }, "1:101 1:101 1:105 1:100"},
        {"Produtos/Servios", [](R::TAtividades& a) { a.ProdutosServicos = true; }, "1:100"},
        {"Orçamentos", [](R::TAtividades& a) { a.Orcamentos = true; }, "O:103"},
        {"Exclusões", [](R::TAtividades& a) { a.Exclusoes = true; }, "X:104"},
    };
    // Compared as whole lists, so a line too many fails just like a missing one.
    for (const auto& c : casos) EXPECT_EQ(notas(com(c.marca)), c.linhas) << c.caso;

    // Beside the sales, the excluded document prints under its title and changes no total.
    const auto vendas = com([](R::TAtividades& a) { a.Vendas = true; });
    const auto comExclusoes = com([](R::TAtividades& a) { a.Vendas = a.Exclusoes = true; });
    R::TOpcoes a = o;
    a.Atividades = R::TAtividades{};
    // The same options prepare both sets of lines, which leaves the excluded document as the only
    // difference between the totals.
    const R::TModelo m1 = R::Prepara(a, vendas), m2 = R::Prepara(a, comExclusoes);
    EXPECT_EQ(m2.Totais, m1.Totais);
    ASSERT_FALSE(m2.Grupos.empty());
    EXPECT_EQ(m2.Grupos.back().Titulo, "EXCLUSÕES");
    // Without a footer, since its amounts count nowhere.
    EXPECT_FALSE(m2.Grupos.back().Rodape);
    const R::TFuncionarioResumo f{Currency(1500), {}, {}};
    EXPECT_EQ(R::Resumo(a, m2.Totais, f).Receber, R::Resumo(a, m1.Totais, f).Receber);
    const auto orcamentos = com([](R::TAtividades& x) { x.Orcamentos = true; });
    EXPECT_EQ(R::Prepara(a, orcamentos).Grupos.front().Titulo, "ORÇAMENTOS");
    // Quotes alone leave every total at its initial value.
    EXPECT_EQ(R::Prepara(a, orcamentos).Totais, R::TTotais{});
    // Its summary is the standard one, whatever the line of business.
    a.Ramo = QStringLiteral("CAÇAMBAS");
    // Once the activity filter is present the container business no longer changes the summary, as
    // it does without the filter.
    EXPECT_EQ(R::TipoResumo(a), R::TTipoResumo::Padrao);
}

TEST_F(EarningsStatementDb, UnionOfEveryKindInItsOrder)
{
    Fixture();
    R::TOpcoes o = Dezembro(QStringLiteral("CAÇAMBAS"));
    const std::vector<R::TLinha> l = R::Consulta(db(), o);
    // The kind is sorted as text, so "10" comes between "1" and "2".
    EXPECT_EQ(Tipos(l), (QStringList{"1", "10", "2", "4", "5", "6", "9"}));

    // The sale of 23:59:59,5 of the last day is listed, once per matching employee.
    EXPECT_EQ(Conta(l, [](const R::TLinha& x) { return x.Tipo == "1" && x.Nf == "100"; }), 2);
    // Two receipts of one document and day: two collection lines.
    EXPECT_EQ(Conta(l, [](const R::TLinha& x) { return x.Tipo == "5"; }), 2);
    // The cheque returned once, issued before the period.
    EXPECT_EQ(Conta(l, [](const R::TLinha& x) { return x.Tipo == "2" && x.Nf == "555"; }), 1);
    // The transport lines: the three fixed ones, also at 0, and the commission type.
    std::map<QString, double> transporte;
    // Collects the transport quantities by name. The fixed lines are expected at 0 as well, so a
    // missing line fails the comparison in the same way as a wrong count.
    for (const R::TLinha& x : l)
        if (x.Tipo == "6") transporte[x.NomeProduto] = x.Qtde;
    EXPECT_EQ(transporte,
              (std::map<QString, double>{{"ENTREGAS", 1}, {"NOTURNA", 1}, {"RETIRADAS", 0}, {"TROCAS", 0}}));
    EXPECT_EQ(Conta(l, [](const R::TLinha& x) { return x.ComissoesTipo == "DETALHE ENTREGAS"; }), 1);
    EXPECT_EQ(Conta(l, [](const R::TLinha& x) { return x.ComissoesTipo == "DETALHE COMISSÕES DIFERENCIADAS"; }), 1);

    // Grouped sales give no lines for containers; the summarised form drops the delivery details
    // only; a paid expense goes without "Mostrar Comissões Pagas".
    R::TOpcoes g = o;
    // Three options change at once; each has its own check below, on a different kind of line.
    g.Agrupar = true;
    g.Resumido = true;
    g.MostrarPagas = false;
    const std::vector<R::TLinha> lg = R::Consulta(db(), g);
    EXPECT_EQ(Conta(lg, [](const R::TLinha& x) { return x.Tipo == "1" && x.NomeProduto.isEmpty(); }), 0);
    EXPECT_EQ(Conta(lg, [](const R::TLinha& x) { return x.ComissoesTipo == "DETALHE ENTREGAS"; }), 0);
    EXPECT_EQ(Conta(lg, [](const R::TLinha& x) { return x.ComissoesTipo == "DETALHE COMISSÕES DIFERENCIADAS"; }), 1);
    EXPECT_EQ(Conta(lg, [](const R::TLinha& x) { return x.Tipo == "4"; }), 0);
    // The same paid expense is listed under the default options, so leaving it out really is the
    // work of MostrarPagas.
    EXPECT_EQ(Conta(l, [](const R::TLinha& x) { return x.Tipo == "4"; }), 1);
}

TEST_F(EarningsStatementDb, ChosenEmployeeAndSecondChequeEmployee)
{
    Fixture();
    // The second employee's cheques without a chosen employee: only cheques that have one.
    Exec("UPDATE CHEQUES SET COD_FUNCIONARIO2 = NULL");
    R::TOpcoes o = Dezembro();
    const auto todos = R::Consulta(db(), o);
    // One cheque with one employee gives one line; the empty second employee must not add a line
    // of its own.
    EXPECT_EQ(Conta(todos, [](const R::TLinha& x) { return x.Tipo == "2"; }), 1);
    Exec("UPDATE CHEQUES SET COD_FUNCIONARIO2 = 2, VL_COMISSAO2 = 3, PC_COMISSAO2 = 1");
    // With the second employee filled in, the same cheque counts once for each of the two.
    EXPECT_EQ(Conta(R::Consulta(db(), o), [](const R::TLinha& x) { return x.Tipo == "2"; }), 2);

    // The bonus employee alone: the bonus line, the commission of the bonus.
    o.TemFuncionario = true;
    o.Funcionario = 2;
    const auto bia = R::Consulta(db(), o);
    // Stops here if the line is missing, so that front() is not called on an empty list. Kind "1"
    // sorts first, so front() is that line.
    ASSERT_EQ(Conta(bia, [](const R::TLinha& x) { return x.Tipo == "1"; }), 1);
    EXPECT_EQ(bia.front().NmFuncionario, "BIA");
    // The bonus amount of 1, not the 3.5 the item pays to its own employee.
    EXPECT_EQ(bia.front().Comissao, Currency(1));
    // An excluded receivable counts nowhere.
    Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 1 WHERE REC_CODIGO = 2");
    o.Funcionario = 1;
    // Two receipts were written; the one with a user in USUARIO_EXCLUIU no longer counts.
    EXPECT_EQ(Conta(R::Consulta(db(), o), [](const R::TLinha& x) { return x.Tipo == "5"; }), 1);
}

TEST_F(EarningsStatementDb, CommissionByReceiptSharesTheInstalmentOverTheItems)
{
    // Sold in November and received in December: by receipt, the date of payment decides whether a
    // sale belongs to the period.
    Venda(200, QDateTime(QDate(2026, 11, 20), QTime(10, 0)));
    Item(200, 1, 1, 60, 5);
    Item(200, 2, 1, 40, 10, "SERVIÇO"); // ordered apart from the first item
    Recebimento(10, 200, 50, QDateTime(QDate(2026, 12, 2), QTime(11, 0)));
    Venda(201, QDateTime(QDate(2026, 11, 21), QTime(10, 0)));
    // An item at 0 %: its receipt is listed, but must not pay anything.
    Item(201, 1, 1, 100, 0);
    Recebimento(11, 201, 40, QDateTime(QDate(2026, 12, 3), QTime(11, 0)));
    R::TOpcoes o = Dezembro();
    o.PorRecebimento = true;
    // The line of sale 201 ends up with no commission, and the expected list includes it with this
    // option on.
    o.MostrarZeradas = true;
    o.TemFuncionario = true;
    o.Funcionario = 1;
    const R::TModelo m = R::Prepara(o, R::Consulta(db(), o));
    // Both items of sale 200 are expected as one entry, so the shares of the two are added up in a
    // single printed line.
    std::vector<std::pair<QString, Currency>> linhas;
    for (const R::TLinhaImpressa& p : m.Linhas)
        if (p.L.Tipo == "1") linhas.emplace_back(p.L.Nf, p.ComissaoLinha);
    // 50,00 x 60 % at 5 % + 50,00 x 40 % at 10 % = 1,50 + 2,00; the item at 0 % pays nothing.
    EXPECT_EQ(linhas, (std::vector<std::pair<QString, Currency>>{{"200", Currency(3.5)}, {"201", Currency()}}));
}

TEST_F(EarningsStatementDb, WithdrawalsLeaveOutExcludedSalesAndTheInstallationsExchanges)
{
    // Two withdrawals by BIA: one of an excluded sale, one exchanged.
    for (int nf : {400, 401}) {
        // Sold and withdrawn within December by employee 2, who stands in COD_FUNCIONARIO2 as the
        // one who made the withdrawal. Only 401 is marked as exchanged.
        Venda(nf, QDateTime(QDate(2026, 12, 2), QTime(8, 0)));
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, COD_FUNCIONARIO2, TIPOVENDAITEM, "
             "VL_VENDIDO, SERVICO, "
             "VENDAITEM_DT_RETIRADA, VENDAITEM_TROCOU) VALUES (?, 1, 50, 2, 'PRODUTO', 80, 'ENTULHO', ?, ?)",
             {nf, QDateTime(QDate(2026, 12, 3), QTime(9, 0)), nf == 401 ? QVariant("S") : Null()});
    }
    // Leaves 401 as the only withdrawal that can count.
    Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 400");
    R::TOpcoes o = Dezembro(QStringLiteral("CAÇAMBAS"));
    o.TemFuncionario = true;
    o.Funcionario = 2;
    o.RazaoSocial = "TRANSPORTES ALFA LTDA";
    auto retiradas = [&](const R::TOpcoes& x) {
        // Starts at -1, so that a missing "RETIRADAS" line is told apart from one with quantity 0.
        // The second number counts the detail lines.
        std::pair<double, int> r{-1, 0};
        for (const R::TLinha& l : R::Consulta(db(), x)) {
            if (l.Tipo == "6" && l.NomeProduto == "RETIRADAS") r.first = l.Qtde;
            if (l.ComissoesTipo == "DETALHE RETIRADAS") ++r.second;
        }
        return r;
    };
    EXPECT_EQ(retiradas(o), (std::pair<double, int>{1, 1}));
    // The company's name above begins with this text, which switches the installation's rule on:
    // exchanged withdrawals are left out too. The summary line then stays, with 0.
    o.Instalacao.RetiradasSemTroca = "TRANSP";
    EXPECT_EQ(retiradas(o), (std::pair<double, int>{0, 0}));
}

TEST_F(EarningsStatementDb, TheSupportCopyOnlyWithTheActivityLogAndWithoutValues)
{
    // A data root of this test's own: under the shared default another test process writing its
    // support copy at the same moment would replace this one's.
    struct THome {
        // The members come to life in this order before the constructor's body: the directory
        // exists and the old value is saved before the variable is changed. The destructor puts it
        // back even when an ASSERT leaves the test early, and the directory is removed after that.
        QTemporaryDir dir;
        QByteArray before = qgetenv("MIRAV_HOME");
        THome() { qputenv("MIRAV_HOME", dir.path().toUtf8()); }
        ~THome()
        {
            // An unset variable reads as empty, so an empty old value is restored by unsetting it.
            if (before.isEmpty()) qunsetenv("MIRAV_HOME");
            else qputenv("MIRAV_HOME", before);
        }
    } home;
    // Mapped only after `home` has set the data root, as the path depends on it.
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    QFile::remove(path);
    R::TOpcoes o = Dezembro();
    o.TemFuncionario = true;
    o.Funcionario = 98765;
    // The last argument stands for the activity log; without it the query must not leave a file
    // behind.
    R::Consulta(db(), o, false);
    EXPECT_FALSE(QFile::exists(path));
    R::Consulta(db(), o, true);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The copy names the parameter, while the employee's code, a number that is easy to search
    // for, must not appear.
    EXPECT_TRUE(text.contains(":pFuncionario"));
    EXPECT_FALSE(text.contains("98765"));
    // The mask keeps only the read rights of the group and of others, and neither may be set.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// ---- Line commissions and totals, worked out by hand ------------------------------------------------

R::TLinha Linha(const QString& tipo, double valor, double pc, double comissao, const QString& tipoItem = "PRODUTO")
{
    R::TLinha l;
    l.Tipo = tipo;
    l.Valor = Currency(valor);
    l.PcComissao = pc;
    l.Comissao = Currency(comissao);
    l.TipoVendaItem = tipoItem;
    // Neither labour nor travel, so the line is sorted by its item type alone.
    l.MaoDeObra = l.Deslocamento = "N";
    return l;
}

TEST(EarningsStatementLines, LineCommissionCases)
{
    const R::TOpcoes o = Dezembro();
    R::TOpcoes cacambas = Dezembro(QStringLiteral("CAÇAMBAS"));
    R::TOpcoes indicacao = Dezembro();
    indicacao.ComissaoIndicacao = true;
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nome;
        // Held by reference, so the options have to outlive the table.
        const R::TOpcoes& o;
        R::TLinha l;
        Currency esperado;
    };
    // The percent is applied to the value, and the result wins over the stored commission: 100 at
    // 3.5 gives 3.5, not 9. FromRaw counts in ten-thousandths, so 35000 is 3.5. The stored amount
    // is taken when the percent is infinite or zero, when the value is zero, for containers and
    // for a company that pays referrals.
    const Caso casos[] = {
        {"percent", o, Linha("1", 100, 3.5, 9), Currency::FromRaw(35000)},
        {"four decimals", o, Linha("1", 33.33, 1.5, 0), Currency::FromRaw(5000)}, // 0,49995 -> 0,5000
        {"INF", o, Linha("1", 100, inf, 7.25), Currency(7.25)},
        {"zero percent", o, Linha("1", 100, 0, 7.25), Currency(7.25)},
        {"containers", cacambas, Linha("1", 100, 3.5, 2), Currency(2)},
        {"zero value", o, Linha("1", 0, 3.5, 2), Currency(2)},
        {"referral company", indicacao, Linha("1", 100, 3.5, 2), Currency(2)},
    };
    for (const Caso& c : casos) EXPECT_EQ(R::ComissaoDaLinha(c.o, c.l), c.esperado) << c.nome;

    // Kind "4" becomes its value; kind "10" its value once printed.
    const R::TModelo m = R::Prepara(o, {Linha("4", 80, 0, 80, "AVULSA"), Linha("10", 12, 50, 1)});
    EXPECT_EQ(m.Linhas[0].ComissaoLinha, Currency(80));
    // The value of 12 itself, neither half of it for the 50 % nor the stored commission of 1.
    EXPECT_EQ(m.Linhas[1].ComissaoLinha, Currency(12));
}

TEST(EarningsStatementLines, TotalsOfChequesExpensesAndAdvances)
{
    const R::TOpcoes o = Dezembro();
    // A cheque of 1.000,00 exchanged at 2 %: 20,00 of interest, 980,00 left. Its commission is 5 %
    // of the 980,00, so 49,00.
    R::TLinha trocado = Linha("2", 1000, 5, 0, "CHEQUE");
    trocado.TaxaTroca = 2;
    trocado.NovoValor = Currency(980);
    trocado.JurosTroca = Currency(20);
    trocado.Servico = "CLIENTE UM";
    trocado.NmFuncionario = "ANA";
    // Returned once and moved within the period: its 6,00 go to the returned cheques and the line
    // is red. The copy below differs only in having been returned twice, and its 6,00 count as
    // commission.
    R::TLinha devolvido = Linha("2", 300, 2, 6, "CHEQUE");
    devolvido.NomeProduto = "VOLTOU 1(UMA) VEZ";
    devolvido.DtMovimento = QDateTime(QDate(2026, 12, 10), QTime(0, 0));
    R::TLinha duasVezes = devolvido;
    duasVezes.NomeProduto = "VOLTOU 2(DUAS) VEZES"; // moved inside the period: not red
    R::TLinha refeicao = Linha("4", 25, 0, 25, "REFEIÇÕES");
    // "SIM" marks the meal as paid.
    refeicao.ComissoesTipo = "SIM";
    R::TLinha vale = Linha("9", 50, 50, 50, "VALE");
    vale.Fichas = 3;
    vale.FuncBonus = "S";
    R::TLinha venda = Linha("1", 100, 3.5, 3.5);

    const R::TModelo m = R::Prepara(o, {venda, trocado, devolvido, duasVezes, refeicao, vale});
    const R::TTotais& t = m.Totais;
    EXPECT_EQ(t.Produto, Currency(3.5));
    EXPECT_EQ(t.TotalProdutos, Currency(100));
    // 5 % of the 980,00 received; the twice-returned cheque inside the period at its own 2 %.
    EXPECT_EQ(t.ComissaoCheque, Currency(49) + Currency(6));
    EXPECT_EQ(t.ChequeDevolvido, Currency(6));
    EXPECT_TRUE(m.Linhas[2].Vermelha);
    EXPECT_FALSE(m.Linhas[3].Vermelha);
    // The exchanged cheque counts with what was received for it, the returned ones with their face
    // value: 1.580,00 in all.
    EXPECT_EQ(t.TotalCheques, Currency(980) + Currency(300) + Currency(300));
    EXPECT_EQ(t.JurosTroca, Currency(20));
    EXPECT_TRUE(t.ChequeTrocado);
    // A paid meal is shown and cancelled: in the meals and in the deductions.
    EXPECT_EQ(t.Refeicoes, Currency(25));
    EXPECT_EQ(t.Descontos, Currency(25));
    EXPECT_EQ(t.Vales, Currency(50));
    EXPECT_EQ(t.FichasVales, Currency(3));
    // For a bonus employee the advance prints its number of tokens, in two digits, in place of the
    // amount.
    EXPECT_EQ(R::ValorTotal(o, vale), "03 - Ficha(s)");
    // The second line gives the rate, the cheque's face value and the employee; the 980,00 do not
    // appear in it.
    EXPECT_EQ(R::Descricao(o, trocado), "CLIENTE UM\nTROCADO A 2,00 % - VALOR DO CHEQUE: 1.000,00 - ANA");

    // Preparing twice gives the same totals: nothing is carried between passes.
    EXPECT_EQ(R::Prepara(o, {venda, trocado, devolvido, duasVezes, refeicao, vale}).Totais, t);
}

// ---- Summary and net pay ---------------------------------------------------------------------

// The caption and value of the summary line whose caption starts with `inicio`.
R::TLinhaResumo Linha(const std::vector<R::TLinhaResumo>& linhas, const QString& inicio)
{
    for (const R::TLinhaResumo& l : linhas)
        if (l.Legenda.startsWith(inicio)) return l;
    // No match gives an empty line, so the caller's comparison fails with a readable text.
    return {};
}

TEST(EarningsStatementSummary, ThresholdAndNetPay)
{
    const R::TFuncionarioResumo salario1500{Currency(1500), {}, {}};
    struct Caso {
        const char* nome;
        QString ramo;
        bool agrupar;
        double apartir, produto, servico;
        QStringList direita; // "caption=value" of the first lines in order
        double bruto, receber;
    };
    const QString pontos = "........................:";
    // The threshold is held against product and service together, 40 + 60 = 100, and reaching it
    // is enough. From there on the salary is waived and the 100 paid instead; below it the salary
    // of 1.500 is paid and the commissions are marked as not paid. A threshold of 0 means there is
    // none, so salary and commissions add up to 1.600. Containers below the threshold lose only
    // the product part: 1.500 + 60 = 1.560.
    const std::vector<Caso> casos = {
        {"no threshold",
         {},
         false,
         0,
         40,
         60,
         {"Salário Fixo.........(+):=1.500,00", "........................:=0,00", "Comissão Produto.....(+):=40,00",
          "Comissão Serviço.....(+):=60,00"},
         1600,
         1600},
        {"equal to the threshold",
         {},
         false,
         100,
         40,
         60,
         {"Salário Fixo.........(+):=0,00", "........................:=0,00", "Comissão Produto.....(+):=100,00",
          "Comissão Serviço.....(+):=60,00"},
         100,
         100},
        {"below the threshold",
         {},
         false,
         500,
         40,
         60,
         {"Salário Fixo.........(+):=1.500,00", "........................:=0,00", "Comissão Produto ñ paga.:=40,00",
          "Comissão Serviço ñ paga.:=60,00"},
         1500,
         1500},
        {"above the threshold",
         {},
         false,
         80,
         40,
         60,
         {"Salário Fixo.........(+):=0,00", "........................:=0,00", "Comissão Produto.....(+):=100,00",
          "Comissão Serviço.....(+):=60,00"},
         100,
         100},
        {"transport withholds only the product commission",
         "CAÇAMBAS",
         false,
         500,
         40,
         60,
         {"Salário Fixo.........(+):=1.500,00", "Comissão Prod./Serv..(+):=40,00"},
         1560,
         1560},
        {"grouped prints the salary first",
         {},
         true,
         80,
         40,
         60,
         {"Salário Fixo.........(+):=0,00", "Comissão Produto.....(+):=100,00", "Total Bruto..........(=):=100,00",
          "Vales................(-):=0,00", "Valor a Receber......(=):=100,00"},
         100,
         100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        R::TOpcoes o = Dezembro(c.ramo);
        o.Agrupar = c.agrupar;
        R::TTotais t;
        t.Produto = Currency(c.produto);
        t.Servico = Currency(c.servico);
        // A copy for each case, as only the threshold changes and the salary stays.
        R::TFuncionarioResumo f = salario1500;
        f.Apartir = Currency(c.apartir);
        const R::TResumo r = R::Resumo(o, t, f);
        QStringList direita;
        for (const R::TLinhaResumo& l : r.Direita) direita << l.Legenda + "=" + l.Valor;
        // Compares as many leading lines as the case lists; what follows them is left open.
        EXPECT_EQ(direita.mid(0, c.direita.size()), c.direita);
        EXPECT_EQ(r.Bruto, Currency(c.bruto));
        EXPECT_EQ(r.Receber, Currency(c.receber));
        // The printed text is checked beside the number, so the two cannot drift apart.
        EXPECT_EQ(Linha(r.Direita, "Valor a Receber").Valor, rtl::FormatCurr("###,###,##0.00", Currency(c.receber)));
    }
}

TEST(EarningsStatementSummary, DeductionsDiscountAndTokens)
{
    const R::TFuncionarioResumo f{Currency(1500), {}, {}};
    // A paid meal is shown and cancelled.
    {
        R::TTotais t;
        t.Refeicoes = Currency(30);
        // The meal is added once and taken off once, which leaves the salary of 1.500,00 as it
        // was.
        t.Descontos = Currency(30);
        const R::TResumo r = R::Resumo(Dezembro(), t, f);
        EXPECT_EQ(Linha(r.Direita, "Refeições").Valor, "30,00");
        EXPECT_EQ(Linha(r.Direita, "Despesas a Descontar").Valor, "30,00");
        EXPECT_EQ(r.Receber, Currency(1500));
    }
    // The discount on travel and hours, its caption with two decimals for every discount.
    struct Desconto {
        double pc, deslocamento;
        R::TLinhaResumo linha;
        double receber;
    };
    // The discount is a percent of the travel amount: 12.5 % of 100 is 12,50, so 1.500 + 100 -
    // 12,50 = 1.587,50. Without any travel there is nothing to take off, and a dotted filler line
    // with 0,00 stands in its place.
    for (const Desconto& d : std::vector<Desconto>{{12.5, 100, {"12,50% A descontar...(-):", "12,50"}, 1587.5},
                                                   {5, 100, {"5,00% A descontar...(-):", "5,00"}, 1595},
                                                   {5, 0, {"........................:", "0,00"}, 1500}}) {
        SCOPED_TRACE(d.pc);
        R::TOpcoes o = Dezembro(QStringLiteral("CONCESSIONÁRIA"));
        o.Desconto = Currency(d.pc);
        R::TTotais t;
        t.Deslocamento = Currency(d.deslocamento);
        const R::TResumo r = R::Resumo(o, t, f);
        // The discount line is the last but one on the right-hand side.
        EXPECT_EQ(r.Direita[r.Direita.size() - 2], d.linha);
        EXPECT_EQ(r.Receber, Currency(d.receber));
    }
    // Tokens stand for the service commission, salary waived or paid: the printed lines add up.
    for (const double apartir : {0.0, 50.0}) {
        SCOPED_TRACE(apartir);
        R::TOpcoes o = Dezembro();
        o.EmpresaFicha = true;
        R::TTotais t;
        t.Produto = Currency(60);
        t.Servico = Currency(25);
        // Seven tokens print as 70,00, so 10,00 each, and they replace the service commission of
        // 25,00 instead of adding to it.
        t.Fichas = Currency(7);
        t.Vales = Currency(20);
        R::TFuncionarioResumo fe = f;
        fe.Apartir = Currency(apartir);
        const R::TResumo r = R::Resumo(o, t, fe);
        EXPECT_EQ(Linha(r.Direita, "Comissao Fichas").Valor, "70,00");
        // A threshold of 50 is exceeded and waives the salary; 0 leaves it paid.
        EXPECT_EQ(r.SalarioDispensado, apartir > 0);
        Currency soma, descontos;
        bool bruto = false;
        // Adds the lines up the way a reader of the print would: those above the gross total are
        // earnings, those after it are deductions. Both printed totals have to match these sums.
        for (const R::TLinhaResumo& l : r.Direita) {
            if (l.Legenda.startsWith("Total Bruto")) {
                EXPECT_EQ(l.Valor, rtl::FormatCurr("###,###,##0.00", soma));
                bruto = true;
            } else if (l.Legenda.startsWith("Valor a Receber")) {
                EXPECT_EQ(l.Valor, rtl::FormatCurr("###,###,##0.00", soma - descontos));
            } else {
                // The thousands dots have to go before the comma becomes a dot, or "1.500,00"
                // would no longer read as a number.
                const Currency v(QString(l.Valor).remove('.').replace(',', '.').toDouble());
                (bruto ? descontos : soma) += v;
            }
        }
        // 60 + 70 - 20 = 110, plus the salary of 1.500 when it is paid.
        EXPECT_EQ(r.Receber, (apartir > 0 ? Currency(0) : Currency(1500)) + Currency(60 + 70 - 20));
    }
}

TEST(EarningsStatementSummary, SalesFigures)
{
    R::TTotais t;
    t.TotalProdutos = Currency(200);
    t.TotalServicos = Currency(50);
    t.TotalCheques = Currency(980);
    t.JurosTroca = Currency(20);
    t.ChequeTrocado = true;
    t.Fichas = Currency(12);
    R::TOpcoes o = Dezembro();
    auto textos = [](const R::TResumo& r) {
        QStringList l;
        for (const R::TLinhaResumo& x : r.Esquerda) l << x.Legenda + "=" + x.Valor;
        return l;
    };
    // The grand total is 200 + 50 + 980 = 1.230, and the gross cheques are the 980 plus the 20 of
    // interest. A bare "=" is an empty line that holds its place, so the lines after it do not
    // move up.
    EXPECT_EQ(textos(R::Resumo(o, t, {})),
              QStringList({"Total de Produtos.......:=200,00", "Total de Serviços.......:=50,00", "=",
                           "Total de Cheques........:=980,00", "=", "Total Geral.............:=1.230,00",
                           "Total Cheques Bruto.....:=1.000,00", "Total Cheques c/ Desc...:=980,00",
                           "Total Descontado........:=20,00"}));
    o.PorRecebimento = true;
    o.MostrarTotalVenda = false;
    // With tokens in use the three cheque figures at the end give way to the token figures: 12 in
    // all, none exchanged, a balance of 12. Whole tokens print in three digits.
    o.EmpresaFicha = true;
    EXPECT_EQ(textos(R::Resumo(o, t, {})),
              QStringList({"=", "=", "=", "Total de Cheques........:=980,00", "=", "=", "Total de Fichas.........:=012",
                           "Fichas Trocadas.........:=000", "Saldo de Fichas.........:=012"}));
    o.ComissaoIndicacao = true;
    t.Fichas = Currency(2.5);
    // For a company that pays referrals the cheque total disappears as well, and the tokens are an
    // amount with two decimals. mid(3, 4) takes the cheque line and the three after it.
    EXPECT_EQ(textos(R::Resumo(o, t, {})).mid(3, 4), QStringList({"=", "=", "=", "Total de Fichas.........:=2,50"}));
}

TEST(EarningsStatementLines, PrintedTexts)
{
    R::TOpcoes o = Dezembro();
    R::TLinha horas = Linha("4", 90, 0, 90, "HORAS");
    horas.Servico = "MANUTENÇÃO";
    horas.HrInicial = "08:15";
    horas.HrFinal = "10:45";
    // From 08:15 to 10:45 is two and a half hours, printed as hours and minutes, not as 2,50.
    EXPECT_EQ(R::Quantidade(horas), "02:30");
    horas.Fichas = 4;
    R::TDespesa d;
    d.HrInicial = "08:15";
    d.HrFinal = "10:45";
    EXPECT_EQ(R::Descricao(o, horas), QStringLiteral("MANUTENÇÃO")); // the expense not found
    EXPECT_EQ(R::Descricao(o, horas, &d), QStringLiteral("MANUTENÇÃO- HR:08:15 ÀS 10:45"));
    // Fuel by kilometre, for a customer's machine.
    R::TLinha km = Linha("4", 40, 0, 40, "COMBUSTÍVEL POR KM");
    km.Servico = "VIAGEM";
    km.Fichas = 5;
    // Filled by position: customer, chassis, machine, model, two empty texts, then the first and
    // last kilometre.
    d = {"CLIENTE UM", "9BW123", "ESCAVADEIRA", "PC200", "", "", "1200", "1350"};
    EXPECT_EQ(R::Descricao(o, km, &d),
              QStringLiteral("VIAGEM- KM INICIAL:1200 KM FINAL:1350\nCLIENTE UM\nMAQ:ESCAVADEIRA - "
                             "MOD:PC200\nCHASSIS:9BW123\n- - - - - - - - - - - - - - - - - - - - - - - - - - - - -"));
    R::TLinha entregas = Linha("6", 10, 0, 10, "ENTREGAS");
    entregas.Qtde = 3;
    // Three deliveries at 10,00 each.
    EXPECT_EQ(R::ValorTotal(o, entregas), "30,00");
    entregas.Qtde = 0;
    EXPECT_EQ(R::Quantidade(entregas), "0,00");
    EXPECT_EQ(R::Titulo(o, "01/12/26", "31/12/26"), QStringLiteral("RECIBO DE SALÁRIO - PERÍODO 01/12/26 À 31/12/26"));
    o.Fantasia = "OFICINA DO ZÉ";
    // This text occurs in the trade name set just above, which is what switches the title.
    o.Instalacao.TituloAtendimento = "OFICINA";
    EXPECT_EQ(R::Titulo(o, "01/12/26", "31/12/26"),
              QStringLiteral("RELATÓRIO DE ATENDIMENTO E COMISSÃO - PERÍODO 01/12/26 À 31/12/26"));
    EXPECT_EQ(R::TituloGrupo(entregas), QStringLiteral("COMISSÃO - TRANSPORTE"));
    R::TLinha detalhe = Linha("10", 1, 0, 0);
    // Kind "10" takes the group's title from this field, so each sort of detail gets a heading of
    // its own.
    detalhe.ComissoesTipo = "DETALHE ENTREGAS";
    EXPECT_EQ(R::TituloGrupo(detalhe), QStringLiteral("COMISSÃO - DETALHE ENTREGAS"));
}

// ---- The printed statement -------------------------------------------------------------------

class EarningsStatementPrint : public EarningsStatementDb {
protected:
    void TearDown() override
    {
        // The hook refers to locals of Imprime and must be gone before another preview runs.
        SetPreviewHook(nullptr);
        EarningsStatementDb::TearDown();
    }
    static QString Texto(const QString& pdf)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        // Waits at most 30 seconds; whatever was written to standard output by then is what the
        // golden file is compared with.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The pages' text of the statement as its preview shows it, and the model's totals.
    std::pair<QString, R::TTotais> Imprime(TrelVendaPorFuncionarioF& r)
    {
        QTemporaryDir dir;
        const QString pdf = dir.path() + "/ganhos.pdf";
        bool exportado = false;
        // Set anew on each call, because `pdf` and `exportado` belong to this call alone.
        SetPreviewHook(
            [&](TQRPrinter& printer) { exportado = printer.Report() && printer.Report()->ExportToPDF(pdf); });
        EXPECT_TRUE(r.ShowPreview()) << r.ErrorText().toStdString();
        EXPECT_TRUE(exportado);
        // The text is read while the temporary directory still exists; it is removed once the
        // return value has been built.
        return {Texto(pdf), r.Modelo().Totais};
    }
    static QString Golden(const char* name) { return QStringLiteral(MIRAV_EMPLOYEES_GOLDEN_DIR "/") + name; }
    static void Prepara(TrelVendaPorFuncionarioF& r, const QString& nome)
    {
        r.Data1Texto = "01/12/26";
        r.Data2Texto = "31/12/26";
        r.NomeFuncionario = nome;
        // A fixed print time, noon on 2 January 2027, so the golden files need no masking and two
        // prints can be compared word for word.
        r.PrintedAt = rtl::EncodeDate(2027, 1, 2) + 0.5;
        // Comes last: the texts and the print time have to be in place before the statement is
        // opened.
        r.Abre();
    }
};

TEST_F(EarningsStatementPrint, StandardStatementOfOneEmployee)
{
    Exec("UPDATE FUNCIONARIO SET CPF = '123.456.789-09', ENDERECO = 'RUA A, 10', CIDADE = 'CAMPINAS', ESTADO = 'SP', "
         "VL_SALARIO = 1500, FUNC_AJUDA_CUSTO = 100 WHERE COD_FUNCIONARIO = 1");
    Venda(300, QDateTime(QDate(2026, 12, 9), QTime(14, 30)));
    Item(300, 1, 1, 100, 3.5);
    Item(300, 2, 1, 80, 10, "SERVIÇO");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO) VALUES (60, 'PARAFUSO')");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO) VALUES (61, 'INSTALAÇÃO')");
    // Item 1 becomes product 60 and item 2 product 61, each with its own text, in one statement.
    Exec("UPDATE VENDAITEM SET COD_PRODUTO = 59 + COD_VENDAITEM, SERVICO = IIF(COD_VENDAITEM = 1, 'PARAFUSO 3/8', "
         "'INSTALAÇÃO') "
         "WHERE NOTA_FISCAL = 300");
    // An exchanged cheque: 1.000 less 20 of interest leaves 980, and 5 % of that is the 49 checked
    // below. The 50 stored as its commission is not what gets paid.
    Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, DT_EMISSAO, STATUS, COD_FUNCIONARIO, PC_COMISSAO, "
         "VL_COMISSAO, "
         "COD_CLIENTE, CHEQ_TX_JUROS_TROCA, CHEQ_VL_JUROS, CHEQ_VL_RECEBIDO) VALUES (2, 777, 1000, ?, 'A DEPOSITAR', "
         "1, 5, 50, 10, "
         "2, 20, 980)",
         {QDateTime(QDate(2026, 12, 11), QTime(0, 0))});
    // Two and a half hours at 30 make the total of 75, and the start and end times agree with that
    // quantity.
    Exec(
        "INSERT INTO CAD_COMISSOES (COMISSOES_CODIGO, COMISSOES_COD_FUNCIONARIO, COMISSOES_TP_COMISSAO, "
        "COMISSOES_DT_EMISSAO, "
        "COMISSOES_DT_COMISSAO, COMISSOES_COD_DEPARTAMENTO, COMISSOES_VL_TOTAL, COMISSOES_VL_UNITARIO, COMISSOES_QTDE, "
        "COMISSOES_DESCRICAO, COMISSOES_TIPO, COMISSOES_NF, COMISSOES_HRINICIAL, COMISSOES_HRFINAL) VALUES (2, 1, "
        "'HORAS', ?, ?, "
        "1, 75, 30, 2.5, 'PLANTÃO', 'PAGAR', 12, '08:15', '10:45')",
        {QDateTime(QDate(2026, 12, 12), QTime(0, 0)), QDateTime(QDate(2026, 12, 12), QTime(0, 0))});
    R::TOpcoes o = Dezembro();
    o.TemFuncionario = true;
    o.Funcionario = 1;
    TrelVendaPorFuncionarioF r(o, &db());
    Prepara(r, "ANA");
    const auto [texto, totais] = Imprime(r);
    EXPECT_TRUE(golden::Matches(Golden("ganhos-padrao.txt"), texto.toUtf8()));
    EXPECT_EQ(totais.Produto, Currency(3.5));
    EXPECT_EQ(totais.Servico, Currency(8));
    EXPECT_EQ(totais.ComissaoCheque, Currency(49));
    EXPECT_EQ(totais.Horas, Currency(75));
    // Salary and allowance, 1.600, then 3,50 for the product, 8,00 for the service, 75 for the
    // hours and 49 for the cheque: 1.735,50.
    EXPECT_EQ(r.Resumo().Receber, Currency(1500 + 100 + 3.5 + 8 + 75 + 49));

    // Printing from the preview after a preview: the same lines and totals.
    const auto [texto2, totais2] = Imprime(r);
    EXPECT_EQ(texto2, texto);
    // Would differ if the totals of the first print were still there when the second began to add.
    EXPECT_EQ(totais2, totais);
}

TEST_F(EarningsStatementPrint, GroupedSalesPrintTheSalaryFirst)
{
    // Above the threshold: the salary is waived and the commissions of the sale are paid.
    Exec("UPDATE FUNCIONARIO SET VL_SALARIO = 1500, VL_APARTIR = 10 WHERE COD_FUNCIONARIO = 1");
    Venda(300, QDateTime(QDate(2026, 12, 9), QTime(14, 30)));
    Item(300, 1, 1, 100, 3.5);
    Item(300, 2, 1, 80, 10, "SERVIÇO");
    R::TOpcoes o = Dezembro();
    o.TemFuncionario = true;
    o.Funcionario = 1;
    // Grouping changes the layout and the order of the summary; the pay follows the same rule on
    // the threshold.
    o.Agrupar = true;
    TrelVendaPorFuncionarioF r(o, &db());
    Prepara(r, "ANA");
    const auto [texto, totais] = Imprime(r);
    EXPECT_TRUE(golden::Matches(Golden("ganhos-agrupado.txt"), texto.toUtf8()));
    EXPECT_TRUE(r.Resumo().SalarioDispensado);
    // 3,50 + 8,00 = 11,50 is above the threshold of 10, so this is the whole pay, without the
    // salary of 1.500.
    EXPECT_EQ(r.Resumo().Receber, Currency(11.5));
}

TEST_F(EarningsStatementPrint, ContainerStatementWithTransportAndDeliveries)
{
    Fixture();
    R::TOpcoes o = Dezembro(QStringLiteral("CAÇAMBAS"));
    o.TemFuncionario = true;
    // Limits the statement to employee 1, so the bonus line of employee 2 from the fixture is left
    // out of this print.
    o.Funcionario = 1;
    TrelVendaPorFuncionarioF r(o, &db());
    Prepara(r, "ANA");
    const auto [texto, totais] = Imprime(r);
    EXPECT_TRUE(golden::Matches(Golden("ganhos-cacambas.txt"), texto.toUtf8()));
    // One delivery at 10,00 and one differentiated commission at 25,00.
    EXPECT_EQ(totais.Transporte, Currency(35));
}

} // namespace
