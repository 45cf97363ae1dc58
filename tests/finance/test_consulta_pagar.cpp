// Payable instalments: their states and values as SQL and as tests on a row, and the payables
// console's listing and totals, on a real database with one instalment per state.

#include "FinanceStation.h"
#include "finance/payables/PagarRules.h"
#include "finance/payables/cadConsultaPagarRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ConsultaPagarRules;
using PagarRules::TEstado;
using rtl::Currency;

// All states that depend on the day are judged against this fixed date, which the tests pass in,
// so the results do not change with the calendar.
const rtl::TDateTime kHoje = rtl::EncodeDate(2024, 3, 15);

// Fourteen instalments, keyed 1 to 14, between them cover the states; the tests compare lists of
// those keys. The helpers run a built search either as a plain statement or the way the grid reads
// it, so that both can be checked against each other.
class ConsultaPagar : public ::testing::Test {
protected:
    TFinanceStation st;

    // Inserts one instalment under the given key, always as instalment number 1. The values must
    // follow the order of the column names; one mark is made for each value, so three values give
    // "?, ?, ?". Only column names enter the SQL text, while the values are bound.
    void Row(int key, const QString& columns, const QVariantList& values)
    {
        QStringList marks;
        for (int i = 0; i < values.size(); ++i) marks << "?";
        st.Exec(QString("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, %1) VALUES (?, 1, %2)")
                    .arg(columns, marks.join(", ")),
                QVariantList{key} + values);
    }
    static QDate D(int m, int d) { return QDate(2024, m, d); }

    // One instalment per state; today is 15/03/2024.
    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        // Currency 2 has the rate 5, so an open instalment of 10 in it is worth 50.
        st.Exec("INSERT INTO CAD_MOEDA (MOEDA_ID, MOEDA_DESCRICAO, MOEDA_REAL) VALUES (2, 'U$ - DOLAR', 5)");
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (1, 'ALUGUEL')");
        st.Exec("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (2, 'ENERGIA')");
        // A deleted sale. Instalment 5 points at it and has no deletion mark of its own, so it
        // counts as deleted through the sale, on 5 March by user 5.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO, NOTA_DTEXCLUSAO, USUARIO_CANCELOU) VALUES (900, 'S', "
                "'2024-03-05 09:00:00', 5)");
        // The columns shared by most rows, so their value lists start with the settled flag, due
        // date, amount and currency, in this order.
        const QString open = "BO_RECEBIDA, DT_VENCIMENTO, VLR_PARCELA, MOEDA_ID";
        Row(1, open + ", COD_SETOR, DESCRICAO, NF",
            {"N", D(3, 10), 100, 1, 1, QString::fromUtf8("CONTA DE ÁGUA"), "4512"});
        Row(2, open + ", COD_SETOR, DESCRICAO", {"N", D(3, 20), 200, 1, 2, "ENERGIA"});
        // Hidden by its status: it is past due and not settled, yet it belongs to neither the open
        // nor the overdue rows.
        Row(3, open + ", STATUS", {"N", D(3, 12), 50, 1, "OCULTA"});
        // Deleted by its own marks, on 6 March, one day after the sale behind instalment 5.
        Row(4, open + ", USUARIO_EXCLUIU, PAGAR_DTEXCLUSAO",
            {"N", D(3, 11), 40, 1, 5, QDateTime(D(3, 6), QTime(10, 0))});
        Row(5, open + ", NOTA_FISCAL", {"N", D(3, 13), 30, 1, 900});
        // A budget row is still an open one, and being due on 14 March it is overdue as well.
        Row(6, open + ", BO_ORCAMENTO", {"N", D(3, 14), 20, 1, "S"});
        // Has no currency at all, which separates the converted value, null here, from the totals,
        // where it counts as 70.
        Row(7, "BO_RECEBIDA, DT_VENCIMENTO, VLR_PARCELA", {"N", D(3, 16), 70});
        Row(8, open, {"N", D(3, 17), 10, 2});
        // Settled today in cash with change, interest 5.
        Row(9,
            open + ", DT_PAGAMENTO, VL_REC_DINHEIRO, VL_TROCO_DINHEIRO, VLR_JUROS, VLR_DESCONTO, PGTO_CODIGO, "
                   "PGTO_ORIGEM, USUARIO_CODIGO",
            {"S", D(3, 9), 100, 1, QDateTime(D(3, 15), QTime(14, 30)), 120, 20, 5, 0, 3, 3, 5});
        Row(10, open + ", RESTANTE, PGTO_ORIGEM", {"N", D(3, 18), 25, 1, 1, 3});
        // Hidden and renegotiated, in contrast to the next row, which is renegotiated but still
        // open.
        Row(11, open + ", STATUS, REPARCELAMENTO", {"N", D(3, 8), 60, 1, "OCULTA", 4});
        Row(12, open + ", REPARCELAMENTO", {"N", D(3, 25), 60, 1, 4});
        Row(13, open + ", DT_PAGAMENTO, VL_REC_BANCO, BANDEIRA",
            {"S", D(3, 1), 30, 1, QDateTime(D(3, 1), QTime(10, 0)), 30, QString::fromUtf8("CARTÃO DÉBITO")});
        // A settlement marked with the user who undid it, on a row still flagged as settled: it
        // belongs to both the paid and the undone states.
        Row(14, open + ", DT_PAGAMENTO, VL_REC_BANCO, BANDEIRA, USUARIO_DESFEZ",
            {"S", D(2, 20), 45, 1, QDateTime(D(3, 2), QTime(9, 0)), 45, QString::fromUtf8("CARTÃO CRÉDITO"), 5});
    }

    // The default filter with the fixed day, on which each case then changes only what it is
    // about.
    TFiltro Filtro() const
    {
        TFiltro f;
        f.Hoje = kHoje;
        return f;
    }
    // Runs the statement in one read and returns the keys in the order the database delivers them,
    // without sorting, so the result also tests the ordering.
    QList<int> Keys(const TStatement& s)
    {
        TQuery q(&st.Db());
        Apply(s, q);
        q.Open();
        QList<int> out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("CD_CONTASPAGAR")->AsInteger();
        return out;
    }
    int Count() { return st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(); }
    // The rows as the console's grid reads them, in pages of two rows when it reads in pages.
    QList<int> GridKeys(const TBusca& b)
    {
        TQuery q(&st.Db());
        ApplyListing(b, q);
        // Set after ApplyListing and before Open. Two rows a page make even a list of three cross
        // a page border, so a row lost or repeated there would show up.
        q.KeyPages.Rows = 2;
        q.Open();
        QList<int> out;
        for (; !q.Eof(); q.Next()) out << q.FieldByName("CD_CONTASPAGAR")->AsInteger();
        return out;
    }
};

// Every state as a condition and as a test on the row agree, over every row of the fixture; the
// value for totals too.
TEST_F(ConsultaPagar, StatesAndValuesAgreeInSqlAndOnTheRow)
{
    // Left joins keep the instalments that have no sale or no currency, such as 7; inner joins
    // would drop them from both comparisons.
    const QString from =
        "FROM PARCELAS_PAGAR parcelas_pagar LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = parcelas_pagar.NOTA_FISCAL "
        "LEFT JOIN CAD_MOEDA cad_moeda ON cad_moeda.MOEDA_ID = parcelas_pagar.MOEDA_ID ";
    // States overlap: 6 is open, overdue and a budget, 10 is open and a balance, and 12 is open
    // and renegotiated. Instalments 9, 13 and 14 fell due before the 15th but are settled, so they
    // are not overdue.
    const std::map<TEstado, QList<int>> expected = {
        {TEstado::Aberta, {1, 2, 6, 7, 8, 10, 12}},
        {TEstado::Vencida, {1, 6}},
        {TEstado::Paga, {9, 13, 14}},
        {TEstado::Restante, {10}},
        {TEstado::Desfeita, {14}},
        {TEstado::Excluida, {4, 5}},
        {TEstado::Orcamento, {6}},
        {TEstado::Oculta, {3, 11}},
        {TEstado::Reparcelada, {11, 12}},
    };
    // Each state is tested twice: once with its condition in the WHERE clause, and once by reading
    // all rows and asking InState. A state missing from the map makes expected.at throw, so a new
    // one needs its keys added above.
    for (TEstado e : PagarRules::AllStates()) {
        TQuery q(&st.Db());
        q.SQL.Add("SELECT parcelas_pagar.*, venda.EXCLUIDO AS VENDA_EXCLUIDO, cad_moeda.MOEDA_REAL " + from + "WHERE " +
                  PagarRules::StateSql(e) + " ORDER BY parcelas_pagar.CD_CONTASPAGAR");
        // Only the overdue condition has this parameter, so it is bound for that state alone.
        if (e == TEstado::Vencida) q.ParamByName("pHoje").SetAsDate(kHoje);
        q.Open();
        QList<int> inSql;
        for (; !q.Eof(); q.Next()) inSql << q.FieldByName("CD_CONTASPAGAR")->AsInteger();
        EXPECT_EQ(inSql, expected.at(e)) << PagarRules::StateName(e).toStdString();

        TQuery all(&st.Db());
        // The sale's deletion flag and the currency's rate come from the joined tables under these
        // column names, next to the instalment's own columns.
        all.SQL.Add("SELECT parcelas_pagar.*, venda.EXCLUIDO AS VENDA_EXCLUIDO, cad_moeda.MOEDA_REAL, " +
                    PagarRules::TotalsValueSql() + " AS VALOR_TOTAIS " + from +
                    "ORDER BY parcelas_pagar.CD_CONTASPAGAR");
        all.Open();
        QList<int> onRow;
        for (; !all.Eof(); all.Next()) {
            const PagarRules::TParcela p = PagarRules::ReadParcela(all);
            if (PagarRules::InState(e, p, kHoje)) onRow << *p.Chave;
            // The query gives a floating-point number; turning it into Currency compares money at
            // its fixed precision.
            EXPECT_EQ(PagarRules::TotalsValue(p), Currency(all.FieldByName("VALOR_TOTAIS")->AsFloat())) << *p.Chave;
        }
        EXPECT_EQ(onRow, expected.at(e)) << PagarRules::StateName(e).toStdString();
    }
}

TEST_F(ConsultaPagar, AmountsMarksKeysAndGenerators)
{
    PagarRules::TParcela p;
    p.VlRecDinheiro = 120;
    p.VlTrocoDinheiro = 20;
    p.VlrJuros = 5;
    p.VlrDesconto = 2;
    p.VlrParcela = 100;
    // Cash received less change: 120 - 20 = 100.
    EXPECT_EQ(PagarRules::PaidAmount(p), Currency(100));
    // The totals leave interest out and put the discount back: 100 - 5 + 2 = 97.
    EXPECT_EQ(PagarRules::TotalsValue(p), Currency(97));
    PagarRules::TParcela aberta;
    aberta.VlrParcela = Currency(10.5);
    EXPECT_EQ(PagarRules::TotalsValue(aberta), Currency(10.5)); // no currency: rate 1
    aberta.MoedaReal = 5.2;
    // With a rate, the amount is multiplied: 10.50 x 5.2 = 54.60.
    EXPECT_EQ(PagarRules::TotalsValue(aberta), Currency(54.6));

    // The deletion marks fall back to the purchase's.
    PagarRules::TParcela compra;
    compra.VendaDtExclusao = kHoje;
    compra.VendaUsuarioCancelou = 5;
    compra.VendaUsuarioAutorizou = 6;
    EXPECT_EQ(PagarRules::DeletionDate(compra), kHoje);
    EXPECT_EQ(PagarRules::DeletingUser(compra), 5);
    EXPECT_EQ(PagarRules::AuthorisingUser(compra), 6);
    // Once the instalment has marks of its own, they win over the sale's: user 7 replaces user 5,
    // and the date moves one day back.
    compra.UsuarioExcluiu = 7;
    compra.DtExclusao = kHoje - 1;
    EXPECT_EQ(PagarRules::DeletingUser(compra), 7);
    EXPECT_EQ(PagarRules::DeletionDate(compra), kHoje - 1);

    EXPECT_EQ(PagarRules::CountInstalment(st.Db(), 9, 1), 1);
    // Row writes instalment number 1 for each key, so number 2 of key 9 does not exist.
    EXPECT_EQ(PagarRules::CountInstalment(st.Db(), 9, 2), 0);

    const int a = PagarRules::NextCode(st.Db(), "GEN_PAGAR_PGTO_ID");
    // Two calls in a row give neighbouring numbers, as nothing else draws from this generator in
    // between.
    EXPECT_EQ(PagarRules::NextCode(st.Db(), "GEN_PAGAR_PGTO_ID"), a + 1);
    EXPECT_GE(PagarRules::NextCode(st.Db(), "GEN_PAGAR_ORIGEM_ID"), 1);
    // A generator name with further SQL behind it is refused with an exception instead of being
    // run.
    EXPECT_THROW(PagarRules::NextCode(st.Db(), "GEN_PAGAR_ID; DROP TABLE X"), rtl::Exception);
}

// The money-row writer takes the completed record: the document number as text, the currency,
// the document and the classification; an exclusion writes the user, the authoriser and the date.
TEST_F(ConsultaPagar, MoneyRowWriterWritesTheCompletedRecord)
{
    // The fixture wrote keys 1 to 14 by hand without moving the generator. Advancing it by 100
    // keeps AddPayable from drawing one of them.
    st.Value("SELECT GEN_ID(GEN_PARCELASPAGAR_ID, 100) FROM RDB$DATABASE"); // past the fixture's keys
    MoneyRows::TPayable p;
    p.Parcela = 2;
    p.TotParcelas = 3;
    p.PagarId = 40;
    p.Nf = "NF-0012/A";
    p.Moeda = 2;
    p.Orcamento = "S";
    // Sixty letters that take two bytes each in UTF-8. CHAR_LENGTH counts characters, so the 60
    // expected below means that the name was stored in full.
    p.UsuarioLancou = QString(60, QChar(u'Ç'));
    p.DataConta = kHoje;
    p.Valor = Currency(12.34);
    p.Recebida = "N";
    const int key = MoneyRows::AddPayable(st.Db(), p);
    EXPECT_GT(key, 14);
    // In SQL a null makes the whole concatenation null, so a single column left unwritten fails
    // the comparison.
    EXPECT_EQ(
        st.Value(
              "SELECT NF || '|' || PAGAR_ID || '|' || TOT_PARCELAS || '|' || MOEDA_ID || '|' || BO_ORCAMENTO || '|' || "
              "CHAR_LENGTH(DS_USUARIO_C) FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?",
              {key})
            .toString(),
        "NF-0012/A|40|3|2|S|60");

    MoneyRows::TExclusion e;
    e.Usuario = 5;
    e.Autorizou = 1;
    e.Data = kHoje;
    // The target names the table, the kind of link and the key; the result is the number of rows
    // marked, here the single new instalment.
    EXPECT_EQ(MoneyRows::Exclude(st.Db(), {MoneyRows::TTable::ParcelasPagar, MoneyRows::TLink::Row, key}, e), 1);
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU || '|' || USUARIO_AUTORIZOU || '|' || CAST(PAGAR_DTEXCLUSAO AS DATE) "
                       "FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?",
                       {key})
                  .toString(),
              "5|1|2024-03-15");
}

// The filter states of the console against the fixture: the listed keys in order and the panel.
TEST_F(ConsultaPagar, FilterStatesListAndTotal)
{
    struct TCase {
        const char* name;
        // Changes the default filter; the loop gives each case a fresh one, so no setting leaks
        // into the next case.
        std::function<void(TFiltro&)> set;
        QList<int> keys;
        bool sorted; // false: compared as a set (no ordering)
        // "Soma Parcelas:", "A Pagar:", "Pagas:", "Total de Contas:", "Juros:", "Cartão Déb.:",
        // "Cartão Créd.:", "Tot.Cartão:", as far as given.
        QStringList panel;
    };
    // The default case lists open rows by due date, from 1 (10 March) to 12 (25 March). Its sum is
    // 100 + 20 + 70 + 50 + 25 + 200 + 60 = 525, with instalment 8 converted at rate 5.
    const QList<TCase> cases = {
        {"padrão",
         [](TFiltro&) {},
         {1, 6, 7, 8, 10, 2, 12},
         true,
         {"525,00", "525,00", "0,00", "07", "0,00", "0,00", "0,00", "0,00"}},
        {"Pagas com período (sem condição de data)",
         [](TFiltro& f) {
             // Instalment 14 fell due on 20 February, outside the period, and is listed all the
             // same. Instalment 9 adds 100 to the paid total but 95 to the sum, as its interest of
             // 5 is left out: 175 against 170. The cards are 30 debit and 45 credit.
             f.Pagas = true;
             f.APagar = false;
             f.DataInicial = "01/03/2024";
             f.DataFinal = "31/03/2024";
         },
         {14, 13, 9},
         true,
         {"170,00", "0,00", "175,00", "03", "5,00", "30,00", "45,00", "75,00"}},
        {"Vencidas e A Vencer sem período",
         [](TFiltro& f) {
             // With neither open nor paid asked for, the two together bring in all ten visible
             // rows, settled ones included: 170 + 525 = 695.
             f.APagar = false;
             f.Vencidas = f.AVencer = true;
         },
         {14, 13, 9, 1, 6, 7, 8, 10, 2, 12},
         true,
         {"695,00", "525,00", "175,00", "10"}},
        {"Vencidas por pagamento: pagas hoje ou antes",
         [](TFiltro& f) {
             f.APagar = false;
             f.Vencidas = true;
             // By payment date, "overdue" turns into paid up to today. The order still follows the
             // due date: 14 comes before 13 although it was paid a day later.
             f.TipoData = TTipoData::Pagamento;
         },
         {14, 13, 9},
         true,
         {"170,00", "0,00"}},
        {"A Vencer sem período", [](TFiltro& f) { f.AVencer = true; }, {7, 8, 10, 2, 12}, true, {"405,00", "405,00"}},
        {"Vencidas com período até hoje",
         [](TFiltro& f) {
             // The period narrows the overdue rows: 1 was due on the 10th, before it starts, and 7
             // is inside it but due only tomorrow. Years of two digits are accepted.
             f.Vencidas = true;
             f.DataInicial = "14/03/24";
             f.DataFinal = "30/03/24";
         },
         {6},
         true,
         {"20,00", "20,00"}},
        {"Exclusão com período",
         [](TFiltro& f) {
             // Both kinds of deletion date count: 6 March from instalment 4 itself and 5 March
             // from the sale behind 5, together 40 + 30 = 70.
             f.TipoData = TTipoData::Exclusao;
             f.DataInicial = "01/03/2024";
             f.DataFinal = "10/03/2024";
         },
         {4, 5},
         false,
         {"70,00", "70,00", "0,00", "02"}},
        {"Exclusão fora do período",
         [](TFiltro& f) {
             f.TipoData = TTipoData::Exclusao;
             // Starting on the 7th leaves out both deletions. The panel of an empty search still
             // shows zeros, with the count as "00".
             f.DataInicial = "07/03/2024";
             f.DataFinal = "10/03/2024";
         },
         {},
         false,
         {"0,00", "0,00", "0,00", "00"}},
        {"Excluídos", [](TFiltro& f) { f.Exclusao = TExclusao::Excluidos; }, {4, 5}, true, {"70,00"}},
        {"ÁGUA", [](TFiltro& f) { f.Descricao = QString::fromUtf8("ÁGUA"); }, {1}, true, {"100,00"}},
        {"agua", [](TFiltro& f) { f.Descricao = "agua"; }, {1}, true, {"100,00"}},
        {"NF prefixo", [](TFiltro& f) { f.Nf = "45"; }, {1}, true, {}},
        {"limite 0,00",
         [](TFiltro& f) {
             // A lower limit of 0,00 switches the range off: instalment 2, at 200, is listed
             // despite the upper limit of 150.
             f.Valor1 = "0,00";
             f.Valor2 = "150,00";
         },
         {1, 6, 7, 8, 10, 2, 12},
         true,
         {"525,00"}},
        {"faixa de valor",
         [](TFiltro& f) {
             // The currency sign is accepted, and both ends belong to the range. It compares the
             // amount as entered: instalment 8 is worth 50 after conversion, but its own 10 keeps
             // it out.
             f.Valor1 = "R$ 50,00";
             f.Valor2 = "100,00";
         },
         {1, 7, 12},
         true,
         {"230,00"}},
        {"somente orçamentos", [](TFiltro& f) { f.Orcamento = TOrcamento::Somente; }, {6}, true, {}},
        {"sem orçamentos", [](TFiltro& f) { f.Orcamento = TOrcamento::NaoMostrar; }, {1, 7, 8, 10, 2, 12}, true, {}},
        {"grupos escolhidos",
         [](TFiltro& f) {
             f.GruposEscolhidos = {"ALUGUEL", "ENERGIA"};
         },
         {1, 2},
         true,
         {}},
        {"código de pagamento",
         [](TFiltro& f) {
             // Open rows are switched off because the row carrying payment code 3 is the settled
             // 9. Instalment 10 has a 3 as its payment origin, which does not match.
             f.CodigoPagamento = "3";
             f.APagar = false;
         },
         {9},
         true,
         {}},
    };
    for (const TCase& c : cases) {
        TFiltro f = Filtro();
        c.set(f);
        const TBusca b = Build(f);
        ASSERT_TRUE(b.Ok()) << c.name << ": " << b.Erro.toStdString();
        QList<int> keys = Keys(b.Listagem);
        // The deletion-date search has no ordering to page by, so its key statement is empty; the
        // other searches must have one.
        EXPECT_EQ(b.Chaves.Sql.isEmpty(), f.TipoData == TTipoData::Exclusao) << c.name; // unordered: one read
        // Compared before any sorting, so the paged read has to give the same order as the single
        // one.
        EXPECT_EQ(GridKeys(b), keys) << c.name;
        if (!c.sorted) std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys) << c.name;
        const TPainel p = RunTotals(st.Db(), b);
        // The panel texts in the order named in TCase. The list is cut to as many as the case
        // gives, so an empty panel checks none of them.
        const QStringList shown = QStringList{p.SomaParcelas, p.APagar,    p.Pagas,      p.TotalContas,
                                              p.Juros,        p.CartaoDeb, p.CartaoCred, p.TotCartao}
                                      .mid(0, c.panel.size());
        EXPECT_EQ(shown, c.panel) << c.name;
        // The totals come from a statement of their own, so this ties their count to the listing:
        // "07" reads as 7 for seven keys.
        EXPECT_EQ(p.TotalContas.toInt(), keys.size()) << c.name;
    }
}

// The converted value: settled rows at their value, open ones at the rate, none without a
// currency; its sums column counts that row at rate 1.
TEST_F(ConsultaPagar, ConvertedValueAndItsSumsColumn)
{
    const TBusca b = Build(Filtro());
    TQuery q(&st.Db());
    Apply(b.Listagem, q);
    q.Open();
    // Fields counts from 0, so index 53 is position 54 in the select list, the number the sort
    // column "54" stands for. A column inserted before it would shift that position.
    ASSERT_EQ(q.Fields(53)->FieldName(), "MOEDA_VALOR");
    QStringList got;
    for (; !q.Eof(); q.Next())
        got << QString("%1:%2:%3")
                   .arg(q.FieldByName("CD_CONTASPAGAR")->AsInteger())
                   .arg(q.FieldByName("MOEDA_VALOR")->IsNull() ? QString("-")
                                                               : q.FieldByName("MOEDA_VALOR")->AsString())
                   .arg(q.FieldByName("MOEDA_VALOR_SOMA")->AsString());
    // Instalment 8 shows 10 x 5 = 50. Instalment 7 has no currency: its converted value is null,
    // shown as "-", while the sums column holds its 70.
    EXPECT_EQ(got, (QStringList{"1:100:100", "6:20:20", "7:-:70", "8:50:50", "10:25:25", "2:200:200", "12:60:60"}));
}

// The ordering: by date kind, for a report preview, by a position of the select list; nothing
// for the deletion date; a name outside the select list sorts by due date.
TEST_F(ConsultaPagar, Ordering)
{
    struct TCase {
        const char* name;
        std::function<void(TFiltro&)> set;
        QString orderBy;
    };
    // The tie-breakers after the leading positions; the placeholder takes the date column of the
    // chosen date kind.
    const QString tail = ", fornecedores.RAZAO, parcelas_pagar.%1, parcelas_pagar.NR_PARCELA";
    const QList<TCase> cases = {
        {"vencimento", [](TFiltro&) {}, "ORDER BY 8, 41" + tail.arg("DT_VENCIMENTO")},
        {"conta", [](TFiltro& f) { f.TipoData = TTipoData::Conta; }, "ORDER BY 8, 41" + tail.arg("DT_CONTAPAGAR")},
        {"pagamento", [](TFiltro& f) { f.TipoData = TTipoData::Pagamento; },
         "ORDER BY 8, 41" + tail.arg("DT_PAGAMENTO")},
        {"prévia do relatório",
         [](TFiltro& f) {
             // Sort names are turned into select-list positions: SETOR becomes 41 and
             // DT_VENCIMENTO becomes 8. The preview puts the group's 41 in front, which gives "41,
             // 41,8".
             f.ImprimirGrupo = true;
             f.VisualizarHabilitado = false;
             f.SortColumn = "SETOR,DT_VENCIMENTO";
         },
         "ORDER BY 41, 41,8" + tail.arg("DT_VENCIMENTO")},
        {"agrupado por fornecedor",
         [](TFiltro& f) {
             // Grouping by supplier drops the leading group position, so the order is the default
             // one again.
             f.ImprimirGrupo = f.AgruparFornecedor = true;
             f.VisualizarHabilitado = false;
         },
         "ORDER BY 8, 41" + tail.arg("DT_VENCIMENTO")},
        {"por valor", [](TFiltro& f) { f.SortColumn = "54,DT_VENCIMENTO"; },
         "ORDER BY 54,8, 41" + tail.arg("DT_VENCIMENTO")},
        {"nome desconhecido", [](TFiltro& f) { f.SortColumn = "1; DROP TABLE SETORES"; },
         "ORDER BY 8, 41" + tail.arg("DT_VENCIMENTO")},
        {"exclusão", [](TFiltro& f) { f.TipoData = TTipoData::Exclusao; }, ""},
    };
    for (const TCase& c : cases) {
        TFiltro f = Filtro();
        c.set(f);
        const TBusca b = Build(f);
        const int at = b.Listagem.Sql.indexOf("ORDER BY");
        // A statement without ORDER BY gives an empty text here, which is what the deletion case
        // expects.
        EXPECT_EQ((at < 0 ? QString() : b.Listagem.Sql.mid(at)).toStdString(), c.orderBy.toStdString()) << c.name;
        EXPECT_FALSE(b.Totais.Sql.contains("ORDER BY")) << c.name;
        EXPECT_EQ(GridKeys(b), Keys(b.Listagem)) << c.name; // the statement runs, paged or not
    }
    TFiltro f = Filtro();
    f.SortColumn = "54,DT_VENCIMENTO";
    // By converted value: the null of 7 comes first, then 20, 25, 50, 60, 100 and 200. Sorting by
    // the amount as entered would put 8, with its 10, before 6.
    EXPECT_EQ(Keys(Build(f).Listagem), (QList<int>{7, 6, 10, 8, 12, 1, 2}));
}

// A date field that is not a date, an empty final date and a receipt that is not a number stop
// the search with a message.
TEST_F(ConsultaPagar, BadFieldsStopTheSearch)
{
    struct TCase {
        QString inicial, final, recibo, erro;
    };
    // A final date is demanded only when an initial one is given: the last two cases leave both
    // blank and are stopped by the receipt alone. A blank mask and an empty text are treated
    // alike.
    const QList<TCase> cases = {
        {"32/13/2024", "31/03/2024", "", QString::fromUtf8("Data inicial inválida!")},
        {"01/03/2024", "  /  /    ", "", QString::fromUtf8("Data final inválida!")},
        {"01/03/2024", "", "", QString::fromUtf8("Data final inválida!")},
        {"01/03/2024", "99/99/9999", "", QString::fromUtf8("Data final inválida!")},
        {"  /  /    ", "", "12a", QString::fromUtf8("Número de recibo inválido!")},
        {"  /  /    ", "", "' OR 1=1 --", QString::fromUtf8("Número de recibo inválido!")},
    };
    for (const TCase& c : cases) {
        TFiltro f = Filtro();
        f.DataInicial = c.inicial;
        f.DataFinal = c.final;
        f.Recibo = c.recibo;
        const TBusca b = Build(f);
        EXPECT_EQ(b.Erro.toStdString(), c.erro.toStdString()) << c.inicial.toStdString() << c.recibo.toStdString();
        // A refused search carries no statement, so callers have to look at the error before
        // running it.
        EXPECT_TRUE(b.Listagem.Sql.isEmpty());
    }
    TFiltro f = Filtro();
    // Blanks around the receipt number are ignored.
    f.Recibo = " 17 ";
    EXPECT_TRUE(Build(f).Ok());
}

// Hostile text in each text filter lists what it literally matches, changes nothing, and never
// reaches the statement's text.
TEST_F(ConsultaPagar, HostileTextIsSearchedAsTyped)
{
    // Used both as stored data and as typed text, so the search has to find it as an ordinary
    // description and employee name.
    const QString sql = "'; delete from parcelas_pagar; --";
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (21, ?)", {"O'BRIEN"});
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (22, ?)", {"50%"});
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (23, ?)", {sql});
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (24, '500')");
    const QString c = "BO_RECEBIDA, DT_VENCIMENTO, VLR_PARCELA, MOEDA_ID, NF, DESCRICAO, COD_FUNCIONARIO";
    Row(31, c, {"N", D(4, 1), 1, 1, "O'BRIEN", "PAGO A O'BRIEN", 21});
    Row(32, c, {"N", D(4, 2), 1, 1, "50%", "DESCONTO 50% NA CONTA", 22});
    Row(33, c, {"N", D(4, 3), 1, 1, "';", sql, 23});
    Row(34, c, {"N", D(4, 4), 1, 1, "500", "PAGOU 500 REAIS", 24}); // what "50%" would match unescaped
    // Counted after the extra rows are in, so the check at the end sees just what the searches
    // did.
    const int before = Count();

    struct TCase {
        QString typed;
        QList<int> nf, descricao, funcionario;
    };
    // The invoice filter matches from the start of the number. The long text finds none, because
    // the invoice of 33 holds only its first two characters, while description and employee hold
    // it whole.
    const QList<TCase> cases = {
        {"O'BRIEN", {31}, {31}, {31}},
        {"50%", {32}, {32}, {32}},
        {sql, {}, {33}, {33}},
    };
    for (const TCase& t : cases) {
        // Each typed text goes through the three filters one at a time, paired with the keys that
        // filter should list.
        const std::pair<std::function<void(TFiltro&)>, QList<int>> fields[] = {
            {[&](TFiltro& f) { f.Nf = t.typed; }, t.nf},
            {[&](TFiltro& f) { f.Descricao = t.typed; }, t.descricao},
            {[&](TFiltro& f) { f.Funcionario = t.typed; }, t.funcionario},
        };
        for (const auto& [set, want] : fields) {
            TFiltro f = Filtro();
            set(f);
            const TBusca b = Build(f);
            ASSERT_TRUE(b.Ok());
            EXPECT_EQ(Keys(b.Listagem), want) << t.typed.toStdString();
            // The result is not needed; the call makes the totals statement run with the same text
            // before the rows are counted again.
            RunTotals(st.Db(), b);
            // The typed text must be absent from the SQL, which shows that it travels as a
            // parameter value.
            EXPECT_FALSE(b.Listagem.Sql.contains(t.typed)) << t.typed.toStdString();
            EXPECT_FALSE(b.Totais.Sql.contains(t.typed)) << t.typed.toStdString();
        }
    }
    EXPECT_EQ(Count(), before);
}

} // namespace
