// The manager's list without a form: the statement of each filter, run against a registry of
// every model (values, numbers, the agreement holder, the accent-free customer search), the row
// colours and buttons of each state, the "Pendentes" month and the "Somar" label.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace {

using namespace cadNFeRules;

// The connectors after the joins (the value columns hold subselects of their own).
int Connectors(const QString& sql, const QString& word)
{
    // The cut is made after the condition of the last join, so this text has to match the
    // statement letter for letter. On a mismatch indexOf gives -1 and the count would start near
    // the beginning, taking in connectors of the value subselects.
    const QString lastJoin = "(cad_nfe.cod_empresa=empresa.cod_empresa)";
    // The callers pass the word with a space on both sides, so "and" inside a longer name is not
    // counted.
    return sql.mid(sql.indexOf(lastJoin) + lastJoin.size()).count(word);
}

// Checks the text of the statement alone, without a database; the rows it finds are checked by
// FiltersFindTheirRows.
TEST(NFeListQuery, FiltersConnectorsAndLimit)
{
    // Wheres and Ands are the connectors expected after the last join. Params holds the names of
    // the bound values in no special order, because both lists are sorted before they are
    // compared.
    struct TCase {
        const char* Name;
        TListFilter Filter;
        bool First1000;
        int Wheres, Ands;
        QStringList Params;
    };
    TListFilter nfeCompany;
    nfeCompany.Tipo = tnNFe;
    nfeCompany.Empresa = "2";
    TListFilter venda;
    venda.Venda = "12";
    // Sets all eight fields used by the filters here. That gives seven conditions joined by one
    // "where" and six "and", and seven parameters: the dates take two, and the type takes none.
    TListFilter all;
    all.Venda = "12";
    all.Nota = "7";
    all.Serie = "1";
    all.Cliente = "davila";
    all.DataInicio = "01/05/24";
    all.DataFim = "31/05/24";
    all.Tipo = tnPendentes;
    all.Empresa = "3";
    // Month 13 makes the end date unreadable while the start date is good. One bad date drops both
    // conditions, so no parameter is left, yet the limit of 1000 rows is lifted as it is for good
    // dates.
    TListFilter badDate;
    badDate.DataInicio = "01/05/24";
    badDate.DataFim = "31/13/24";
    const TCase cases[] = {
        {"none", {}, true, 0, 0, {}},
        {"type only",
         [] {
             // The filter is built in place so that only the type differs from the default one.
             TListFilter f;
             f.Tipo = tnMDFe;
             return f;
         }(),
         true,
         1,
         0,
         {}},
        {"NF-e and company", nfeCompany, true, 1, 1, {"pEmpresa"}},
        {"sale number lifts the limit", venda, false, 1, 0, {"pVenda"}},
        {"every filter", all, false, 1, 6, {"pVenda", "pNota", "pSerie", "pCliente", "pData1", "pData2", "pEmpresa"}},
        {"a date that is no date", badDate, false, 0, 0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TListQuery q = BuildListQuery(c.Filter);
        // Even the unreadable date lets the list run; a reversed period is what abandons it, as
        // shown below.
        EXPECT_FALSE(q.Abandon);
        // Compares both ways: the limit has to be there when expected and absent when not.
        EXPECT_EQ(q.Sql.startsWith("select first 1000 "), c.First1000);
        EXPECT_EQ(Connectors(q.Sql, " where "), c.Wheres);
        EXPECT_EQ(Connectors(q.Sql, " and "), c.Ands);
        QStringList keys = q.Params.keys();
        QStringList expected = c.Params;
        keys.sort();
        expected.sort();
        EXPECT_EQ(keys, expected);
        // The order clause must close the statement whatever filters were added, since newest
        // first is the order the list relies on.
        EXPECT_TRUE(q.Sql.endsWith(" order by cad_nfe.nfe_data_emi desc"));
    }
    // Typed values reach the statement as parameters only.
    const TListQuery q = BuildListQuery(all);
    // Fragments that would appear if a value were pasted into the text: the customer, the sale
    // quoted or bare, the note and the company.
    for (const char* typed : {"davila", "'12'", "=12", "=7", "=3"}) EXPECT_FALSE(q.Sql.contains(typed)) << typed;
    // The percent signs on both sides let the text match anywhere in a name.
    EXPECT_EQ(q.Params["pCliente"].toString(), "%davila%");
    // The end 31/05/24 becomes 1 June 2024, so documents issued during 31 May fall before the
    // bound; the year 24 is read as 2024.
    EXPECT_EQ(q.Params["pData2"].toDateTime().date(), QDate(2024, 6, 1)); // the end day is included
    // An unreadable date asks the caller to reset the date fields, while a readable period leaves
    // them as typed.
    EXPECT_TRUE(BuildListQuery(badDate).ResetDates);
    EXPECT_FALSE(BuildListQuery(all).ResetDates);

    // Both dates are valid but the end is one day before the start. Here the query is abandoned
    // and the user gets a message, unlike the unreadable date, which runs without a period.
    TListFilter reversed;
    reversed.DataInicio = "10/05/24";
    reversed.DataFim = "09/05/24";
    const TListQuery r = BuildListQuery(reversed);
    EXPECT_TRUE(r.Abandon);
    EXPECT_EQ(r.Message, "Data final deve ser maior ou igual a data inicial!");
}

// Gives each test a fresh database with four sales and one document of a different model for each.
// Codes runs a filter against it and keeps the columns of the listed rows in rows, where the test
// can look them up by code.
class NFeListDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::Create();
        Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (2, 'FILIAL NORTE', 'NORTE')");
        // The doubled quote is SQL for one apostrophe. The stored name has both an apostrophe and
        // an accent, which the customer searches leave out in turn.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, EMAIL) VALUES "
             "(10, 'D''ÁVILA COMÉRCIO', 'DAVILA LOJA', 'FÍSICA', 'd@x.com')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, EMAIL) VALUES "
             "(20, 'CONVENIO SA', 'CONVENIO FANTASIA', 'JURÍDICA', 'conv@x.com')");
        // Customer 21 points to customer 20 through CLI_CODIGO_CONVENIO. Sale 2 belongs to 21, but
        // its row must show the trade name and e-mail of 20.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, EMAIL, CLI_CODIGO_CONVENIO) VALUES "
             "(21, 'FUNCIONARIO', 'FÍSICA', 'func@x.com', 20)");
        // sale, nf, customer, model, nf_emissor, nf_emissor2, serie, serie2, total
        Sale(1, 101, 10, 55, 501, 601, "1", 2, 80.0);
        // The note numbers and series differ in every column and sale, so a value taken from the
        // wrong column shows up at once. This sale must give 502 and "3", the first pair, while
        // the CT-e of sale 3 must give 603 and "6", the second.
        Sale(2, 102, 21, 65, 502, 602, "3", 4, 45.5);
        Sale(3, 103, 10, 57, 503, 603, "5", 6, 10.0);
        // The sale says model 55 but its document is an MDF-e with its own number and series, so
        // 504 and "7" must not be shown.
        Sale(4, 104, 10, 55, 504, 604, "7", 8, 99.0);
        // NF-e lines: 100 - 10 + 1 + 2 + 3 with IPI 5, and a cancelled line that does not count.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_BRUTO_TRANSMITIDO, "
             "VENDAITEM_DESC_TRANSMITIDO, "
             "VL_OUTRAS_DESP, VL_SEGURO, VL_FRETE, VL_IPI) VALUES (1, 1, 100, 10, 1, 2, 3, 5)");
        // If this cancelled line counted, its 500 and 50 of IPI would raise the value of document
        // 1 from 101 to 651.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_BRUTO_TRANSMITIDO, VL_IPI, QTDECANCELADA) "
             "VALUES (1, 2, 500, 50, 1)");
        // NFC-e lines summing to zero: the sale's total instead.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_BRUTO_TRANSMITIDO, "
             "VENDAITEM_DESC_TRANSMITIDO) "
             "VALUES (2, 1, 10, 10)");
        // MDF-e of sale 4: only IPI, so the sum without it is zero and the total is shown.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VL_IPI) VALUES (4, 1, 7)");
        // The service value 321.5 must win over the sale's total of 10.
        Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_VPREST) VALUES (1, 3, 321.5)");
        // code, sale, model, number, series, emitted, validated, transmitted, company
        Doc(1, 1, "NF-E", 0, 0, "2024-05-10 10:00:00", "SIM", "SIM", 1);
        // The issue dates do not follow the codes: document 2 is the newest, then 4, 1 and 3. A
        // list sorted by code would therefore be noticed.
        Doc(2, 2, "NFC-E", 0, 0, "2024-05-12 10:00:00", "SIM", "NÃO", 2);
        Doc(3, 3, "CT-E", 0, 0, "2024-04-01 10:00:00", "NÃO", "NÃO", 1);
        Doc(4, 4, "MDF-E", 77, 9, "2024-05-11 10:00:00", "SIM", "NÃO", 2);
    }
    void Exec(const QString& sql, const QVariantList& params = {}) { db->Database()->ExecSQL(sql, params); }
    // The key is also the number in NOTA_CHAVE_NFE, and BO_ORCAMENTO is fixed to 'N'.
    void Sale(int key, int nf, int customer, int modelo, int e1, int e2, const QString& s1, int s2, double total)
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, MODELO, NF_EMISSOR, NF_EMISSOR2, NOTA_SERIE, "
             "NOTA_SERIE2, "
             "TOTAL_LIQUIDO, BO_ORCAMENTO, NOTA_CHAVE_NFE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)",
             {key, nf, customer, modelo, e1, e2, s1, s2, total, QStringLiteral("CHAVE%1").arg(key)});
    }
    void Doc(int code, int sale, const QString& modelo, int numero, int serie, const QString& emi,
             const QString& validada, const QString& transmitida, int empresa)
    {
        // A number and series of 0 leave the row to show those of the sale: document 1 has 0 here
        // and is listed as 501. NFE_CANCELADA is fixed to 'NÃO', so no document of this fixture is
        // cancelled.
        Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_NUMERO, NFE_SERIE, NFE_DATA_EMI, "
             "NFE_VALIDADA, NFE_TRANSMITIDA, NFE_CANCELADA, COD_EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'NÃO', ?)",
             {code, sale, modelo, numero, serie, QDateTime::fromString(emi, "yyyy-MM-dd HH:mm:ss"), validada,
              transmitida, empresa});
    }
    // The codes of the rows the filter lists, in their order.
    QList<int> Codes(const TListFilter& f)
    {
        TQuery q(db->Database());
        const TListQuery lq = BuildListQuery(f);
        q.SQL.Add(lq.Sql);
        // Every parameter the builder returns is bound by its own name before Open, so the
        // statement and its values are tested together.
        for (auto it = lq.Params.begin(); it != lq.Params.end(); ++it) q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        QList<int> codes;
        for (; !q.Eof(); q.Next()) {
            codes << q.FieldByName("NFE_CODIGO")->AsInteger();
            // The braces fill TRow by position, so the order here must follow the order of its
            // members. A second call overwrites the rows it lists again and leaves the others in
            // place.
            rows[codes.last()] = {q.FieldByName("NF_EMISSOR")->AsString(), q.FieldByName("NOTA_SERIE")->AsString(),
                                  q.FieldByName("VALOR")->AsFloat(),       q.FieldByName("CLIENTE")->AsString(),
                                  q.FieldByName("EMAIL")->AsString(),      q.FieldByName("FANTASIA")->AsString()};
        }
        return codes;
    }
    struct TRow {
        QString Nota, Serie;
        double Valor = 0;
        QString Cliente, Email, Empresa;
    };
    std::unique_ptr<TestDatabase> db;
    QMap<int, TRow> rows;
};

TEST_F(NFeListDb, ColumnsOfEachModel)
{
    // This call also fills rows, which the checks below read.
    EXPECT_EQ(Codes({}), (QList<int>{2, 4, 1, 3})); // newest first
    struct TCase {
        int Code;
        const char* Nota;
        const char* Serie;
        double Valor;
        const char* Cliente;
        const char* Email;
    };
    const TCase cases[] = {
        {1, "501", "1", 101.0, "D'ÁVILA COMÉRCIO", "d@x.com"},    // NF-e 55: lines with IPI
        {2, "502", "3", 45.5, "CONVENIO FANTASIA", "conv@x.com"}, // NFC-e 65, zero lines; the holder
        {3, "603", "6", 321.5, "D'ÁVILA COMÉRCIO", "d@x.com"},    // CT-e: its service value
        {4, "77", "9", 99.0, "D'ÁVILA COMÉRCIO", "d@x.com"},      // own number; zero without IPI
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // On a missing code the map's operator adds an empty row, so the comparisons fail with
        // readable values instead of the test crashing.
        const TRow& r = rows[c.Code];
        EXPECT_EQ(r.Nota, c.Nota);
        EXPECT_EQ(r.Serie, c.Serie);
        EXPECT_DOUBLE_EQ(r.Valor, c.Valor);
        EXPECT_EQ(r.Cliente, QString::fromUtf8(c.Cliente));
        EXPECT_EQ(r.Email, c.Email);
    }
    // The company column holds the trade name, not the registered name 'FILIAL NORTE'.
    EXPECT_EQ(rows[2].Empresa, "NORTE");
}

TEST_F(NFeListDb, FiltersFindTheirRows)
{
    // Codes is compared with its order, so each filter is also checked for keeping the newest
    // first.
    struct TCase {
        const char* Name;
        TListFilter Filter;
        QList<int> Codes;
    };
    // Builds a filter with only the fields that the given function sets; the rest keep their
    // defaults.
    auto f = [](auto set) {
        TListFilter x;
        set(x);
        return x;
    };
    // "103" finds sale 3 by its NF, not by its key. "602" sits in the second note column although
    // the row shows 502, and "8" is the second series of a sale whose row shows 9. The period to
    // 11/05 still takes document 4, issued at 10:00 that day. Pending means validated but not
    // transmitted, so document 3, not validated, is left out. The text with a quote and "or 1=1"
    // is bound as a value and finds nobody.
    const TCase cases[] = {
        {"customer without accents", f([](TListFilter& x) { x.Cliente = "d'avila"; }), {4, 1, 3}},
        {"customer without the apostrophe", f([](TListFilter& x) { x.Cliente = "davila"; }), {4, 1, 3}},
        {"holder's name", f([](TListFilter& x) { x.Cliente = "convênio"; }), {2}},
        {"a quote in the text", f([](TListFilter& x) { x.Cliente = "d'á"; }), {4, 1, 3}},
        {"nobody", f([](TListFilter& x) { x.Cliente = "%' or 1=1 --"; }), {}},
        {"sale number", f([](TListFilter& x) { x.Venda = "103"; }), {3}},
        {"note in either column", f([](TListFilter& x) { x.Nota = "602"; }), {2}},
        {"series", f([](TListFilter& x) { x.Serie = "8"; }), {4}},
        {"May", f([](TListFilter& x) { x.DataInicio = "01/05/24", x.DataFim = "11/05/24"; }), {4, 1}},
        {"pending", f([](TListFilter& x) { x.Tipo = tnPendentes; }), {2, 4}},
        {"NF-e", f([](TListFilter& x) { x.Tipo = tnNFe; }), {1}},
        {"company", f([](TListFilter& x) { x.Empresa = "2"; }), {2, 4}},
    };
    for (const TCase& c : cases) EXPECT_EQ(Codes(c.Filter), c.Codes) << c.Name;
}

TEST(NFeListRows, ColoursOfEachState)
{
    // Row is filled by position: model, validated, transmitted, cancelled and the status text. An
    // empty Colour means the row is not coloured.
    struct TCase {
        TRowState Row;
        std::optional<int> Colour;
    };
    // A cancelled row is kPendente even when it was transmitted. For a validated row with "NÃO"
    // the status text decides between refused and waiting, and an empty transmitted field is a
    // state of its own, without a colour. A row not validated but in the queue is waiting too.
    const TCase cases[] = {
        {{"NF-E", "SIM", "SIM", "NÃO", "TRANSMITIDA COM SUCESSO"}, kTransmitida},
        {{"NF-E", "SIM", "SIM", "SIM", "CANCELADA"}, kPendente},
        {{"NF-E", "SIM", "", "NÃO", ""}, std::nullopt},
        {{"NF-E", "SIM", "", "SIM", ""}, kPendente},
        {{"NFC-E", "SIM", "NÃO", "NÃO", "REJEICAO: DUPLICIDADE"}, kPendente},
        {{"NFC-E", "SIM", "NÃO", "NÃO", "VALIDADA COM SUCESSO"}, cadNFeRules::kAguardando},
        {{"NF-E", "NÃO", "NÃO", "SIM", ""}, kPendente},
        {{"NF-E", "NÃO", "NÃO", "NÃO", "FILA TRANSMISSÃO"}, cadNFeRules::kAguardando},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RowColour(c.Row), c.Colour)
            << c.Row.Validada.toStdString() << "/" << c.Row.Transmitida.toStdString() << "/"
            << c.Row.Cancelada.toStdString() << "/" << c.Row.Erro.toStdString();
}

TEST(NFeListRows, ButtonsOfEachState)
{
    // Enabled flags in the order validate, transmit, cancel, delete, correction, A4; then captions.
    struct TCase {
        const char* Name;
        // No value stands for a list without a current row.
        std::optional<TRowState> Row;
        // One digit for each button, 1 when enabled. "001011" enables cancel, correction and A4.
        // The print button has no digit and is checked by its caption alone.
        const char* Enabled;
        const char* Print;
        const char* Transmit;
        const char* Validate;
        const char* Delete;
    };
    // A transmitted MDF-e reuses three buttons for closing it, adding a driver and adding a key,
    // so their captions change and all six are enabled. Once the status text says it is closed,
    // the usual captions return and only correction and A4 stay enabled.
    const TCase cases[] = {
        {"empty list", std::nullopt, "000000", "F2 - Pré Visualizar", "F4 - Transmitir", "F3 - Validar",
         "F6 - Excluir"},
        {"not validated", TRowState{"NF-E", "NÃO", "NÃO", "NÃO", ""}, "100100", "F2 - Pré Visualizar",
         "F4 - Transmitir", "F3 - Validar", "F6 - Excluir"},
        {"validated, refused", TRowState{"NFC-E", "SIM", "NÃO", "NÃO", "REJEICAO"}, "010100", "F2 - Pré Visualizar",
         "F4 - Transmitir", "F3 - Validar", "F6 - Excluir"},
        {"empty transmitted", TRowState{"NF-E", "SIM", "", "NÃO", ""}, "000000", "F2 - Pré Visualizar",
         "F4 - Transmitir", "F3 - Validar", "F6 - Excluir"},
        {"transmitted", TRowState{"NF-E", "SIM", "SIM", "NÃO", "TRANSMITIDA COM SUCESSO"}, "001011", "F2 - Imprimir",
         "F4 - Transmitir", "F3 - Validar", "F6 - Excluir"},
        {"cancelled", TRowState{"NF-E", "SIM", "SIM", "SIM", "CANCELADA"}, "000001", "F2 - Imprimir", "F4 - Transmitir",
         "F3 - Validar", "F6 - Excluir"},
        {"MDF-e transmitted", TRowState{"MDF-E", "SIM", "SIM", "NÃO", "TRANSMITIDA COM SUCESSO"}, "111111",
         "F2 - Imprimir", "F4 - Encerrar", "F3 - Incluir Condutor", "F6 - Incluir Chave"},
        {"MDF-e closed", TRowState{"MDF-E", "SIM", "SIM", "NÃO", "ENCERRADA COM SUCESSO"}, "000011", "F2 - Imprimir",
         "F4 - Transmitir", "F3 - Validar", "F6 - Excluir"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TButtonStates b = ButtonStates(c.Row);
        QString enabled;
        // The order of this list gives each digit its place, so it must stay in step with the
        // Enabled strings.
        for (const TButtonState* x : {&b.Validar, &b.Transmitir, &b.Cancelar, &b.Excluir, &b.Correcao, &b.ImpA4})
            enabled += x->Enabled ? '1' : '0';
        EXPECT_EQ(enabled, c.Enabled);
        EXPECT_EQ(b.Imprimir.Caption, QString::fromUtf8(c.Print));
        EXPECT_EQ(b.Transmitir.Caption, c.Transmit);
        EXPECT_EQ(b.Validar.Caption, c.Validate);
        EXPECT_EQ(b.Excluir.Caption, c.Delete);
        // These two captions are the same in all the states tested, so they are not part of the
        // cases.
        EXPECT_EQ(b.Cancelar.Caption, "F5 - Cancelar");
        EXPECT_EQ(b.Correcao.Caption, QString::fromUtf8("F7 - Carta de Correção"));
    }
}

TEST(NFeListRows, PendingSumAndCaptions)
{
    // February of a leap year checks that the last day is calculated, and the December case that
    // the end does not slip into the next year.
    EXPECT_EQ(PendingMonth(rtl::EncodeDate(2024, 2, 14)).Inicio, "01/02/2024");
    EXPECT_EQ(PendingMonth(rtl::EncodeDate(2024, 2, 14)).Fim, "29/02/2024");
    EXPECT_EQ(PendingMonth(rtl::EncodeDate(2023, 12, 31)).Fim, "31/12/2023");
    // Sending the pending rows needs both the pending filter and at least one row.
    EXPECT_TRUE(PendingTransmitEnabled(tnPendentes, 1));
    EXPECT_FALSE(PendingTransmitEnabled(tnPendentes, 0));
    EXPECT_FALSE(PendingTransmitEnabled(tnTodos, 5));
    EXPECT_EQ(GenerateCaption(tnTodos), "Gerar NF-e");
    EXPECT_EQ(GenerateCaption(tnCTe), "Gerar NFC-e");
    // Empty values are neither counted nor added: three of the five remain, and 100 + 30 + 20
    // gives 150,00.
    EXPECT_EQ(SumLabel({rtl::Currency(100.0), std::nullopt, rtl::Currency(30.0), std::nullopt, rtl::Currency(20.0)}),
              "Qtde:3 150,00");
    EXPECT_EQ(SumLabel({}), "Qtde:0 0,00");
}

} // namespace
