// The column print's rows on a real database: one per rebar or stirrup row with a product.

#include "SalesFixture.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "sales/relColunasRules.h"

namespace {

// Checks what the column print reads and writes before any page is drawn. The fixture stores two
// products and two documents, Column adds rows to document 10, and Rows runs the statement of
// relColunasRules and flattens its records to text, so a whole result is compared in one
// assertion. The second group of tests needs no database: it hands plain values to Cabecalho and
// Pagamento and compares the sentences they build.
class ColumnPrintRows : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_UND, CUSTO) VALUES (1, 'VERGALHAO 8MM', "
                "'ATIVO', 0.617, 5)");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_UND, CUSTO) VALUES (4, 'ESTRIBO 4.2', "
                "'ATIVO', 0.154, 5)");
        Document(10);
        Document(11);
    }
    // Inserts the column with its key, description and value, then sets the rest by UPDATE, so
    // that a test names just the database columns it is about and the others stay as the INSERT
    // left them.
    void Column(int code, const char* description, const char* assignments)
    {
        // The placeholder %1 stands twice and one arg() fills both: code 3 gets the value 30,
        // which tells the columns apart in the expected rows. The description goes between the
        // quotes unescaped, so it must hold no apostrophe.
        st.Exec(
            QStringLiteral("INSERT INTO CAD_COLUNAS (NOTA_FISCAL, COLUNAS_CODIGO, COLUNAS_DESCRICAO, COLUNAS_VALOR) "
                           "VALUES (10, %1, '%2', %1 * 10)")
                .arg(code)
                .arg(QString::fromLatin1(description)));
        st.Exec(QStringLiteral("UPDATE CAD_COLUNAS SET %1 WHERE NOTA_FISCAL = 10 AND COLUNAS_CODIGO = %2")
                    .arg(QString::fromLatin1(assignments))
                    .arg(code));
    }
    // Gives one text per record, in the order the query returns them; that order is part of what
    // the test checks.
    QStringList Rows(int nota)
    {
        TQuery q(dadosF->Dados);
        q.SQL.SetText(relColunasRules::SqlColunas());
        q.ParamByName("pNF").SetAsInteger(nota);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList r;
            // The order of these names is the order of the parts in the expected texts below.
            for (const char* f : {"COLUMN1", "COLUNAS_VALOR", "DESCRICAO", "PRODUTO", "PERNAS_DIST", "CM", "M", "LADO1",
                                  "LADO4", "QUANTIDADE"}) {
                const TField* fld = q.FieldByName(f);
                // A null becomes "-", which keeps a measure that was never stored apart from a
                // stored 0.
                r << (fld->IsNull() ? QStringLiteral("-") : fld->AsString().trimmed());
            }
            out << r.join('|');
        }
        return out;
    }
};

TEST_F(ColumnPrintRows, RowsOfTheColumnsByDescriptionThenBarsBeforeStirrups)
{
    EXPECT_TRUE(Rows(10).isEmpty());
    // Rebar 01 is 4 bars of 300 cm, so 12 m; rebar 02 is 2 of 150 cm, so 3 m. Stirrup 01 has 300 /
    // 15 = 20 pieces; the expected 16 m makes 80 cm a piece, 10 more than its sides' 15 + 15 + 20
    // + 20 = 70.
    Column(1, "PILAR",
           "VERGALHAO01 = 1, COLUNAS_PERNAS01V = 4, COLUNAS_CM01V = 300, "
           "VERGALHAO02 = 1, COLUNAS_PERNAS02V = 2, COLUNAS_CM02V = 150, "
           "ESTRIBO01 = 4, COLUNAS_CM01E = 300, COLUNAS_DIST01E = 15, COLUNAS_LADO01_1 = 15, "
           "COLUNAS_LADO01_2 = 15, COLUNAS_LADO01_3 = 20, COLUNAS_LADO01_4 = 20, "
           // a stored stirrup without a spacing prints no stirrups
           "ESTRIBO02 = 4, COLUNAS_CM02E = 100, COLUNAS_DIST02E = 0, "
           // dimensions without a product print nothing
           "COLUNAS_PERNAS03V = 4, COLUNAS_CM03V = 100");
    // Shares its description with column 1, so its rebar 01 must come right after column 1's rebar
    // 01 and before rebar 02.
    Column(2, "PILAR", "VERGALHAO01 = 1, COLUNAS_PERNAS01V = 4, COLUNAS_CM01V = 300");
    // Stored third but expected first, since descriptions sort before codes. Here 200 / 20 = 10
    // pieces, and the expected 5 m is again the sides' 40 cm plus 10 for each.
    Column(3, "BALDRAME",
           "ESTRIBO05 = 4, COLUNAS_CM05E = 200, COLUNAS_DIST05E = 20, COLUNAS_LADO05_1 = 10, "
           "COLUNAS_LADO05_2 = 10, COLUNAS_LADO05_3 = 10, COLUNAS_LADO05_4 = 10");
    // Has measures but no product at all, so VIGA must be missing from the result.
    Column(4, "VIGA", "COLUNAS_PERNAS01V = 4, COLUNAS_CM01V = 300");
    const QStringList expected = {
        "2ESTRIBO_05|30|BALDRAME|ESTRIBO 4.2|20|200|5|10|10|10", "1VERG_01|10|PILAR|VERGALHAO 8MM|4|300|12|-|-|-",
        "1VERG_01|20|PILAR|VERGALHAO 8MM|4|300|12|-|-|-",        "1VERG_02|10|PILAR|VERGALHAO 8MM|2|150|3|0|0|0",
        "2ESTRIBO_01|10|PILAR|ESTRIBO 4.2|15|300|16|15|20|20",
        "2ESTRIBO_02|10|PILAR|ESTRIBO 4.2|0|100|0|-|-|0", // its sides were never typed
    };
    EXPECT_EQ(Rows(10).join("\n").toStdString(), expected.join("\n").toStdString());
    // Document 11 has no columns; a row here would mean that the statement does not keep to pNF.
    EXPECT_TRUE(Rows(11).isEmpty());
}

} // namespace

namespace {

namespace CPR = relColunasRules;

TEST(ColumnPrintTexts, HeadingAndPaymentText)
{
    // The headings are filled by position, so a member added inside TCabecalho would shift the
    // values after it. The cases show which number wins: the purchase prints 12 and not 7, the
    // quote prints 3, and a quote without a number prints its date alone. Numbers are padded to
    // four digits.
    const struct {
        CPR::TCabecalho c;
        const char* heading;
    } headings[] = {
        {{"N", "SAÍDA", "FERRAGENS", "7", "", "", "05/03/2024", "", "", "", ""},
         "VENDA Nº 0007  -  DATA DA VENDA: 05/03/2024"},
        {{"N", "ENTRADA", "FERRAGENS", "7", "12", "", "05/03/2024", "", "", "", ""},
         "ENTRADA Nº 0012  -  DATA DA ENTRADA: 05/03/2024"},
        {{"S", "SAÍDA", "FERRAGENS", "", "", "3", "05/03/2024", "20/03/2024", "", "", ""},
         "ORÇ. Nº 0003  -  DATA ORÇ.: 05/03/2024  -  VALIDADE ORÇ.: 20/03/2024"},
        {{"S", "SAÍDA", "FERRAGENS", "", "", "", "05/03/2024", "", "", "", ""}, "DATA: 05/03/2024"},
        {{"S", "SAÍDA", "HOTEL", "", "", "9", "05/03/2024", "", "", "", ""},
         "CHECK-IN Nº 0009  -  ENTRADA: 05/03/2024"},
    };
    for (const auto& h : headings) EXPECT_EQ(CPR::Cabecalho(h.c), QString::fromUtf8(h.heading));

    // The two values add up to the total of 80 passed last; just the first is marked as paid, so
    // "(PAGO)" may follow that one alone.
    const std::vector<CPR::TParcela> mixed = {{"05/04/24", false, 45, 0}, {"05/05/24", true, 35, 0}};
    EXPECT_EQ(CPR::Pagamento(0, true, mixed, 80),
              QString::fromUtf8("01ºVenc.:05/04/24 Valor:45,00(PAGO) - 02ºVenc.:05/05/24 Valor:35,00"));
    // Without the company's option the interest sentence is left out; one cheque of another value
    // is an instalment like the others.
    EXPECT_EQ(CPR::Pagamento(3, false, {{"05/04/24", false, 30, 30}}, 80),
              QString::fromUtf8("01ºVenc.:05/04/24 Valor:30,00(PAGO)"));
    EXPECT_EQ(CPR::Pagamento(0, true, {}, 80), QString());
}

} // namespace
