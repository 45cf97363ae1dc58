// The receivables console's listing, totals, customer search and the writes of its small dialogs,
// on a real database.

#include "FinanceStation.h"
#include "finance/receivables/ReceberDialogosRules.h"
#include "finance/receivables/cadConsultaReceberRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ConsultaReceberRules;
using rtl::Currency;

// A fixed "today" for the whole suite, so the split between overdue and coming rows never shifts:
// a row due on D(3, 15) is due today and one on D(3, 20) is still to come.
const rtl::TDateTime kDiaConsulta = rtl::EncodeDate(2024, 3, 15);
QDate D(int m, int d) { return QDate(2024, m, d); }

// gtest builds a new fixture object for each TEST_F, so a test has its own station and must insert
// the customers and rows it needs itself.
class ConsultaReceber : public ::testing::Test {
protected:
    TFinanceStation st;

    void Customer(int code, const QString& name)
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (?, ?, ?, 'ATIVO')",
                {code, name, name});
    }
    // Column names are spliced into the text while values are bound, so the columns must name
    // exactly as many fields as there are values, in the same order. REC_CODIGO is put in front:
    // two values give "VALUES (?, ?, ?)".
    void Row(int code, const QString& columns, const QVariantList& values)
    {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i) marks << "?";
        st.Exec(QString("INSERT INTO RECEBER (REC_CODIGO, %1) VALUES (?, %2)").arg(columns, marks.join(", ")),
                QVariantList{code} + values);
    }
    // Accepts a Qt date or date-time, and otherwise reads the value as an rtl day number. A null
    // column becomes an invalid QDate, which never equals a D(m, d) expectation.
    QDate DateOf(const QString& sql)
    {
        const QVariant v = st.Value(sql);
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) return v.toDate();
        return v.isNull() ? QDate() : rtl::DateTimeToQDate(v.toDouble());
    }
    // Keeps the filter's own defaults and pins only the date, so a case states nothing but what it
    // changes.
    TFiltro Filtro() const
    {
        TFiltro f;
        f.Hoje = kDiaConsulta;
        return f;
    }
    // Binds and runs a built statement and returns one column in result order, so comparing lists
    // checks the sort as well as the selection.
    QList<int> Codes(const TStatement& s, const QString& column = "REC_CODIGO")
    {
        TQuery q(&st.Db());
        Apply(s, q);
        q.Open();
        QList<int> out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName(column)->AsInteger();
        return out;
    }
    QList<int> List(const TFiltro& f) { return Codes(BuildListing(f)); }

    // Rows 1 and 2 are plain open rows; the others carry the marks the cases look for. Under the
    // default filter row 3 drops out as settled, 8 as excluded and 11 because of its STATUS, and
    // later cases bring each of them back.
    void ListingFixture()
    {
        Customer(0, "CONSUMIDOR");
        Customer(8, "MARIA");
        Customer(9, "JOSE");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO, BO_ORCAMENTO, NOTA_IDENTIFICACAO) VALUES (500, NULL, 'N', "
                "'JOAO BALCAO')");
        st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, BOLETO_STATUS) VALUES (1, NULL)");
        st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, BOLETO_STATUS) VALUES (2, 'LIQUIDADO')");
        const QString c = "COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA";
        Row(1, c, {8, "N", D(3, 10), 1, 10});
        Row(2, c, {8, "N", D(3, 20), 2, 10});
        Row(3, c + ", RECIBO", {8, "S", D(3, 1), 3, 10, 12});
        // The later boleto date decides whether the row is overdue, so on the 15th it still counts
        // as to come. The default order goes by DT_VENCIMENTO instead, which puts it ahead of row
        // 2, due on the 20th.
        Row(4, c + ", RECIBO_FISCAL, DT_VENC_COBRANCA", {9, "N", D(3, 15), 1, 10, 15, D(3, 25)});
        Row(5, c + ", REC_NRBOLETO, BOLETO_CODIGO", {8, "N", D(3, 12), 5, 10, 123456, 1});
        Row(6, c + ", REC_NRBOLETO, BOLETO_CODIGO", {8, "N", D(3, 12), 6, 10, 567890, 2});
        // The digits 1234 stand inside this number and not at its start, so the prefix search must
        // pass over it. Without a BOLETO_CODIGO it must also stay out of the case on boletos
        // without status.
        Row(7, c + ", REC_NRBOLETO", {8, "N", D(3, 12), 7, 10, 991234});
        Row(8, c + ", USUARIO_EXCLUIU, REC_DTEXCLUSAO", {8, "N", D(3, 11), 1, 10, 1, D(3, 5)});
        // Here the exclusion date goes with USUARIO_DESFEZ, not USUARIO_EXCLUIU: a settlement was
        // undone, so the row is open and stays in the default listing.
        Row(9, c + ", USUARIO_DESFEZ, REC_DTEXCLUSAO", {8, "N", D(3, 11), 1, 10, 1, D(3, 6)});
        Row(10, c + ", NOTA_FISCAL", {0, "N", D(3, 11), 1, 10, 500});
        Row(11, c + ", STATUS", {8, "N", D(3, 11), 1, 10, "OCULTA"});
        Row(12, c + ", DESCRICAO", {8, "N", D(3, 13), 1, 10, "D'ÁGUA ' OR 1=1 --"});
    }
};

TEST_F(ConsultaReceber, ListingCases)
{
    ListingFixture();
    const struct {
        const char* name;
        std::function<void(TFiltro&)> set;
        QList<int> codes;
    } cases[] = {
        {"defaults: open rows by due date, customer, instalment", [](TFiltro&) {}, {1, 10, 9, 5, 6, 7, 12, 4, 2}},
        {"Vencidas alone: reference due date today or earlier",
         [](TFiltro& f) { f.Itens[AVencer] = false; },
         {1, 10, 9, 5, 6, 7, 12}},
        {"A Vencer alone: later", [](TFiltro& f) { f.Itens[Vencidas] = false; }, {4, 2}},
        {"Recibo 12 15 ignores Recebidas/A Receber", [](TFiltro& f) { f.Recibo = "12 15 "; }, {3, 4}},
        {"Boleto by prefix", [](TFiltro& f) { f.Boleto = "1234 5678 "; }, {5, 6}},
        {"boleto without status", [](TFiltro& f) { f.TipoRetornoBoleto = "01-AGUARDANDO RESPOSTA DO BANCO"; }, {5}},
        {"Exclusão with Excluídos: excluded in the range",
         [](TFiltro& f) {
             // Row 9 is dated the 6th and so falls in this range too, but it has no
             // USUARIO_EXCLUIU and must not appear.
             f.TipoData = TTipoData::Exclusao;
             f.Itens[Excluidos] = true;
             f.Inicio = rtl::EncodeDate(2024, 3, 1);
             f.Fim = rtl::EncodeDate(2024, 3, 31);
         },
         {8}},
        {"Exclusão without Excluídos: settlement undone in the range",
         [](TFiltro& f) {
             f.TipoData = TTipoData::Exclusao;
             // Start and end on the same day still find row 9, so both bounds are inclusive.
             f.Inicio = rtl::EncodeDate(2024, 3, 6);
             f.Fim = rtl::EncodeDate(2024, 3, 6);
         },
         {9}},
        {"customer 0 with a sale identification", [](TFiltro& f) { f.Cliente = 0; }, {10}},
        {"Recebidas alone",
         [](TFiltro& f) {
             f.Itens[Recebidas] = true;
             f.Itens[AReceber] = false;
         },
         {3}},
        {"the chosen keys alone, unsorted but complete",
         [](TFiltro& f) {
             // Chosen keys set the other conditions aside: row 3 is settled and row 11 hidden by
             // its STATUS, yet both come back.
             f.CondicaoLivre = QList<int>{2, 3, 11};
         },
         {2, 3, 11}},
    };
    for (const auto& c : cases) {
        TFiltro f = Filtro();
        c.set(f);
        QList<int> got = List(f);
        // Only the case with chosen keys promises no order. The other cases are compared as
        // returned, so sorting them here would hide a wrong ORDER BY.
        if (f.CondicaoLivre) std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.codes) << c.name;
    }
    TFiltro f = Filtro();
    // Zero is a real customer code here and not "no filter". The name shown for row 10 comes from
    // its sale's NOTA_IDENTIFICACAO, in place of the customer's own CONSUMIDOR.
    f.Cliente = 0;
    TQuery q(&st.Db());
    Apply(BuildListing(f), q);
    q.Open();
    EXPECT_EQ(q.FieldByName("CLI_FANTASIA")->AsString(), "JOAO BALCAO");
}

// Two things are checked: typed text, quotes included, still finds the rows that hold it, and none
// of it turns up in the SQL.
TEST_F(ConsultaReceber, TypedTextNeverReachesTheStatement)
{
    ListingFixture();
    Customer(11, "O'BRIEN; DROP TABLE RECEBER");
    TFiltro f = Filtro();
    // Typed in lower case against row 12's capitals, so the match has to ignore case for the
    // accented letter too.
    f.Descricao = "água ' or 1=1 --";
    TStatement s = BuildListing(f);
    EXPECT_EQ(Codes(s), QList<int>{12});
    EXPECT_FALSE(s.Sql.contains("1=1"));
    EXPECT_FALSE(s.Sql.contains("gua"));

    f = Filtro();
    // Split at the blanks, only 12 is a whole number. The piece 15' is dropped and not read as 15,
    // so row 4, with fiscal receipt 15, stays out.
    f.Recibo = "12 15' OR '1'='1 ";
    s = BuildListing(f);
    EXPECT_EQ(Codes(s), QList<int>{3});
    EXPECT_FALSE(s.Sql.contains("'1'='1"));
    // The part before " - " must be a plain code. Otherwise the box yields no customer at all, and
    // not the leading 8.
    EXPECT_FALSE(CustomerOfBox("8' OR 1=1 - MARIA"));
    EXPECT_EQ(CustomerOfBox("8 - MARIA"), 8);

    s = BuildCustomerSearch("o'brien; drop", false);
    EXPECT_EQ(Codes(s, "COD_CLIENTE"), QList<int>{11});
    EXPECT_FALSE(s.Sql.contains("brien", Qt::CaseInsensitive));
    // Digits only: the code alone, not a name or telephone holding them.
    Customer(98, "CLIENTE 9");
    // Customer 98 holds a 9 in both its code and its name, so a partial match would return it as
    // well. The blanks around the typed code are ignored.
    EXPECT_EQ(Codes(BuildCustomerSearch(" 9 ", false), "COD_CLIENTE"), QList<int>{9});
    EXPECT_EQ(Codes(BuildCustomerSearch("jo", true), "COD_CLIENTE"), QList<int>{9});
    // An unknown sort column falls back to the due date instead of reaching the text.
    f = Filtro();
    f.CampoOrdem = "1; DELETE FROM RECEBER";
    EXPECT_FALSE(BuildListing(f).Sql.contains("DELETE"));
}

TEST_F(ConsultaReceber, TotalsToTheCent)
{
    Customer(8, "MARIA");
    st.Exec("INSERT INTO JUROS (JUROS_CODIGO, PC_MES, JUROS_SIMPLES, JUROS_APOS, JUROS_APOSVENCIMENTO) VALUES (1, 3, "
            "'S', 0, 2)");
    const QString c = "COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA";
    Row(1, c + ", VL_REC_DINHEIRO, DT_PGTO", {8, "S", D(3, 1), 1, 100, 100, D(3, 1)}); // settled
    Row(2, c, {8, "N", D(4, 1), 2, 200});                                              // open
    Row(3, c + ", VL_REC_CHEQUE, VL_DESCONTO", {8, "N", D(4, 2), 3, 300, 50, 10});     // partly received
    Row(4, c, {8, "N", D(3, 5), 4, 150});                                              // 10 days late
    Row(5, c + ", VL_REC_DINHEIRO", {8, "N", D(3, 1), 5, 100, 33.33});                 // partly, 14 days late
    TFiltro f = Filtro();
    f.Itens[Recebidas] = true; // both: every row
    const TTotais t = RunTotals(st.Db(), f);
    // 4: 3%/30 a day on 150 for 10 days + 2% fine = 4.50; 5: on the unpaid 66.67 for 14 days + 2,00 = 2.93.
    EXPECT_EQ(t.Juros, Currency(7.43));
    EXPECT_EQ(t.Desc, Currency(10));
    // Parts received on open rows count too: 100 + 50 + 33.33.
    EXPECT_EQ(t.Recebidos, Currency(183.33));
    // The instalments add up to 850; row 3's discount of 10 is added back, so the total stands
    // before discounts and Liqui can take the 10 off once, ending at 674.10.
    EXPECT_EQ(t.Total, Currency(860));
    EXPECT_EQ(t.Liqui, Currency(860 + 7.43 - 183.33 - 10));
    // The same sum without the settled row 1: 860 - 100.
    EXPECT_EQ(t.Bruto, Currency(760));
    EXPECT_EQ(t.Contas, 5);
    EXPECT_EQ(t.Clientes, 1);

    // "Juros:" is the sum of the listed rows' rounded interest; one row's selection totals.
    TQuery q(&st.Db());
    Apply(BuildListing(f), q);
    q.Open();
    Currency sum;
    QList<TLinhaSelecionada> row4;
    for (; !q.Eof(); q.Next()) {
        // Each row is rounded before it is added. Row 5 works out at 2.93338, and Currency keeps
        // four decimals, so unrounded rows could add up to 7.4334 and miss the 7.43 of the totals.
        sum += Currency(rtl::RoundCents(q.FieldByName("VL_JUROS_CALC")->AsFloat()));
        if (q.FieldByName("REC_CODIGO")->AsInteger() == 4)
            row4 << TLinhaSelecionada{q.FieldByName("VL_JUROS_CALC")->AsFloat(), q.FieldByName("VL_DIVIDA")->AsFloat(),
                                      q.FieldByName("VL_RECEBIDO")->AsFloat(), q.FieldByName("VL_DESCONTO")->AsFloat()};
    }
    EXPECT_EQ(sum, t.Juros);
    const TSelecionados s = Soma(row4);
    EXPECT_EQ(s.Liqui, Currency(154.5));
    EXPECT_EQ(s.Bruto, Currency(150));
    EXPECT_EQ(s.Juros, Currency(4.5));
}

TEST_F(ConsultaReceber, CollectionTypes)
{
    using namespace ReceberDialogosRules;
    Customer(8, "MARIA");
    // A type written by the largest-plus-one rule: the generator steps over it.
    st.Exec("INSERT INTO CAD_TPCOBRANCA (TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO) VALUES (1, 'ANTIGO')");
    // Both codes are drawn before either type is saved, so the second call cannot depend on
    // finding the first one in the table. The two must still differ.
    const int visita = NextTipoCobranca(st.Db()), fone = NextTipoCobranca(st.Db());
    EXPECT_EQ(visita, 2);
    SaveTipoCobranca(st.Db(), visita, "VISITA", true);
    SaveTipoCobranca(st.Db(), fone, "FONE", true);
    // The last argument chooses between inserting (true) and changing the existing type (false).
    // The count of 2 further down would expose a rename that had added a row.
    SaveTipoCobranca(st.Db(), fone, "TELEFONE", false);
    EXPECT_THROW(SaveTipoCobranca(st.Db(), 99, "  ", true), rtl::Exception);
    const QString c = "COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA";
    Row(1, c + ", TPCOBRANCA_CODIGO, DT_COBRANCA", {8, "N", D(3, 1), 1, visita, D(2, 1)});
    Row(2, c + ", TPCOBRANCA_CODIGO, DT_COBRANCA", {8, "N", D(3, 2), 1, fone, D(2, 2)});
    // This row has no type code but does have text in REC_COBRANCA, so "EM BRANCO" must not match
    // it; row 4 has neither.
    Row(3, c + ", REC_COBRANCA", {8, "N", D(3, 3), 1, "COBRADOR"});
    Row(4, c, {8, "N", D(3, 4), 1});

    TFiltro f = Filtro();
    f.TiposSelecionados = {"EM BRANCO"};
    EXPECT_EQ(List(f), QList<int>{4});
    f.TiposSelecionados = {"EM BRANCO", "TELEFONE"};
    EXPECT_EQ(List(f), (QList<int>{2, 4}));
    EXPECT_EQ(PickerCounter(1), "1 Tipo de Cobrança selecionado.");
    EXPECT_EQ(PickerCounter(2), "2 Tipos de Cobrança selecionados.");

    // Deleting a type clears its code on the receivables that use it, while their collection date
    // stays.
    DeleteTipoCobranca(st.Db(), visita);
    EXPECT_TRUE(st.Value("SELECT TPCOBRANCA_CODIGO FROM RECEBER WHERE REC_CODIGO = 1").isNull());
    EXPECT_EQ(DateOf("SELECT DT_COBRANCA FROM RECEBER WHERE REC_CODIGO = 1"), D(2, 1));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_TPCOBRANCA").toInt(), 2);

    // Passing no type clears both the code and the date, and row 4, which had neither, is accepted
    // as well.
    SetTipoCobranca(st.Db(), {2, 4}, std::nullopt, kDiaConsulta);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO IN (2, 4) AND (TPCOBRANCA_CODIGO IS NOT NULL OR "
                       "DT_COBRANCA IS NOT NULL)")
                  .toInt(),
              0);
    SetTipoCobranca(st.Db(), {3}, fone, kDiaConsulta);
    EXPECT_EQ(st.Value("SELECT TPCOBRANCA_CODIGO FROM RECEBER WHERE REC_CODIGO = 3").toInt(), fone);
}

TEST_F(ConsultaReceber, DueDateMovesTheBoletoDueDateOnlyWhenTicked)
{
    using namespace ReceberDialogosRules;
    Row(1, "BO_RECEBIDA, DT_VENCIMENTO, DT_VENC_COBRANCA", {"N", D(3, 1), D(3, 1)});
    Row(2, "BO_RECEBIDA, DT_VENCIMENTO, DT_VENC_COBRANCA", {"N", D(3, 1), D(3, 1)});
    TVencimento v;
    v.Vencimento = rtl::EncodeDate(2024, 4, 10) + 0.5; // its time of day is dropped
    v.VencimentoAlterado = true;
    ChangeDueDate(st.Db(), 1, v, 7);
    // The flag governs only the boleto's date. Row 2 still gets the new DT_VENCIMENTO, while its
    // DT_VENC_COBRANCA stays at 1 March.
    v.VencimentoAlterado = false;
    ChangeDueDate(st.Db(), 2, v, 7);
    EXPECT_EQ(DateOf("SELECT DT_VENC_COBRANCA FROM RECEBER WHERE REC_CODIGO = 1"), D(4, 10));
    EXPECT_EQ(DateOf("SELECT DT_VENC_COBRANCA FROM RECEBER WHERE REC_CODIGO = 2"), D(3, 1));
    EXPECT_EQ(DateOf("SELECT DT_VENCIMENTO FROM RECEBER WHERE REC_CODIGO = 2"), D(4, 10));
    // DateOf drops the time of day, so it could not show a leftover noon. Comparing the column
    // with its own date part in SQL does.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO = 2 AND DT_VENCIMENTO = CAST(DT_VENCIMENTO AS DATE)")
            .toInt(),
        1);
    EXPECT_EQ(st.Value("SELECT USUARIO_ALTEROU FROM RECEBER WHERE REC_CODIGO = 2").toString(), "7");
}

TEST_F(ConsultaReceber, BatchUndo)
{
    using namespace ReceberDialogosRules;
    Customer(8, "MARIA");
    Customer(9, "JOSE");
    const QString c = "COD_CLIENTE, BO_RECEBIDA, DT_VENDA, COD_SETOR";
    Row(1, c, {8, "N", D(3, 1), -16});
    Row(2, c, {9, "N", D(3, 1), -16});
    Row(3, c + ", NOTA_FISCAL", {9, "N", D(3, 1), -16, 77}); // of a sale: not of the batch
    Row(4, c, {9, "S", D(3, 2), -16});                       // a settled row in its batch
    Row(5, c, {9, "N", D(3, 2), -16});
    Row(6, c, {8, "N", D(3, 3), -16});
    Row(7, c, {9, "N", D(3, 3), -16});

    const QList<TLote> lotes = ListBatches(st.Db());
    ASSERT_EQ(lotes.size(), 3);
    // Batches are grouped by sale date across customers and listed newest first. The last is 1
    // March, with two rows, because row 3 belongs to a sale.
    EXPECT_EQ(rtl::DateTimeToQDate(lotes[0].DtVenda), D(3, 3));
    EXPECT_EQ(lotes[2].Quantidade, 2);

    // The result is the number of rows marked. They stay in the table, with 5 stored as the user
    // who excluded them and 6 as the one who authorised it.
    EXPECT_EQ(UndoBatch(*st.dados, rtl::EncodeDate(2024, 3, 1), 5, 6, kDiaConsulta), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU = 5 AND USUARIO_AUTORIZOU = 6").toInt(), 2);
    EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM RECEBER WHERE REC_CODIGO = 3").isNull());

    try {
        UndoBatch(*st.dados, rtl::EncodeDate(2024, 3, 2), 5, 6, kDiaConsulta);
        ADD_FAILURE() << "a batch with a settled row was undone";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Existem parcelas recebidas neste lançamento! Desfaça os recebimentos antes.");
    }
    // The refusal covers the whole batch: row 5 is open, yet it must not be marked either.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM RECEBER WHERE DT_VENDA = ? AND USUARIO_EXCLUIU IS NOT NULL", {D(3, 2)}).toInt(),
        0);

    // A fault on the batch's second row leaves the first as it was.
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada'");
    // The trigger fires only when row 7 is being excluded, so row 6 can be updated normally and
    // the fault strikes partway through the batch.
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_TESTE FOR RECEBER BEFORE UPDATE AS BEGIN "
                       "IF (NEW.REC_CODIGO = 7 AND NEW.USUARIO_EXCLUIU IS NOT NULL) THEN EXCEPTION E_FALHA_TESTE; END");
    EXPECT_ANY_THROW(UndoBatch(*st.dados, rtl::EncodeDate(2024, 3, 3), 5, 6, kDiaConsulta));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO IN (6, 7) AND USUARIO_EXCLUIU IS NULL").toInt(),
              2);
}

TEST(ConsultaReceberTexto, BoxesAndPeriods)
{
    // Pieces that are not numbers are skipped and the typed order is kept.
    EXPECT_EQ(NumberList(" 12  15 x 7"), (QList<qint64>{12, 15, 7}));
    EXPECT_EQ(NormalizeNumberList("  12 15  "), "12 15 ");
    EXPECT_EQ(NormalizeNumberList("   "), "");
    // A period ends one month on, less a day. From 31 January the month is first cut to 29
    // February, which gives the 28th; from 15 March it gives 14 April.
    EXPECT_EQ(rtl::DateTimeToQDate(EndOfPeriod(rtl::EncodeDate(2024, 1, 31))), QDate(2024, 2, 28));
    EXPECT_EQ(rtl::DateTimeToQDate(EndOfPeriod(rtl::EncodeDate(2024, 3, 15))), QDate(2024, 4, 14));
}

} // namespace
