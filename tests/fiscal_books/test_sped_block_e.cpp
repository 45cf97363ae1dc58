// Block E of the fiscal book: the ICMS assessment of the period with the run's credits and one
// pair of substitution registers per state of the suppliers, as a table of cases.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;

namespace {

// Runs BlocoE over January 2024 on the fixture database and compares the lines it writes, followed
// by the line counters, with the expected text of each case. A case seeds suppliers and their
// entry documents through Supplied, then BlockE runs the block in a fresh frame with that case's
// credit total. The states added in SetUp stay for the whole test, while documents and suppliers
// are emptied before each case.
class SpedBlockE : public SpedTest {
public:
    void SetUp() override
    {
        SpedTest::SetUp();
        // A state is added only when its UF is absent, so a fixture that already holds it gets no
        // second row.
        for (const auto& [code, name, uf] : {std::tuple{"31", "Minas Gerais", "MG"}, {"35", "São Paulo", "SP"}})
            if (st.Value("SELECT COUNT(*) FROM ESTADOS WHERE UF = ?", {QString(uf)}).toInt() == 0)
                st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES (?, ?, ?)",
                        {QString(code), QString::fromUtf8(name), QString(uf)});
    }
    // A supplier of the state and its document of the day with its substitution ICMS.
    void Supplied(int key, const char* uf, double icmsSt, const QVariant& excluded, QDate day = QDate(2024, 1, 12))
    {
        // The code is looked up by UF because a state present before SetUp may have another code.
        const QVariant state = st.Value("SELECT COD_ESTADO FROM ESTADOS WHERE UF = ?", {QString(uf)});
        // One key numbers both the supplier and its document, so the keys must differ within a
        // case.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_ESTADO) VALUES (?, 'FORNECEDOR', ?)", {key, state});
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, COD_CLIENTE, NOTA_DT_ENTRADA, NOTA_VL_ICMS_SUBST, "
                "EXCLUIDO) VALUES (?, 'ENTRADA', ?, ?, ?, ?)",
                {key, key, QDateTime(day, QTime(10, 0)), icmsSt, excluded});
    }
    QStringList BlockE(rtl::Currency credits)
    {
        cadSpedRules::TSpedFrame frame;
        frame.Start();
        // The end date is exclusive: 1 February is passed, E100 prints 31012024 and a document of
        // 1 February stays out.
        cadSpedDocuments::BlocoE(*dadosF->Dados, rtl::EncodeDate(2024, 1, 1), rtl::EncodeDate(2024, 2, 1), credits,
                                 frame, {});
        // The first two counters are dropped, so the counts compared begin with the block's own
        // E001.
        return frame.Lines + frame.Counts.mid(2);
    }
};

const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
const QString kNoCredits = "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|";

TEST_F(SpedBlockE, AssessmentAndSubstitutionStatesAsTheLinesOfEachCase)
{
    struct Case {
        const char* name;
        std::function<void(SpedBlockE&)> given;
        rtl::Currency credits;
        QStringList expected;
    };
    const Case cases[] = {
        {"no substitution; January 2024",
         [](SpedBlockE&) {},
         0,
         {"|E001|0|", "|E100|01012024|31012024|", kNoCredits, "|E990|4|", "|9900|E001|1|", "|9900|E100|1|",
          "|9900|E110|1|", "|9900|E990|1|"}},
        {"a credit total of 1234,5678",
         [](SpedBlockE&) {},
         rtl::Currency(1234.5678),
         {"|E001|0|", "|E100|01012024|31012024|",
          "|E110|0,00|0,00|0,00|0,00|1234,57|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1234,57|0,00|", "|E990|4|",
          "|9900|E001|1|", "|9900|E100|1|", "|9900|E110|1|", "|9900|E990|1|"}},
        {"SP and MG, a state with 0,00 and 10,00, excluded 'S' left out, 'N' and null counted, the next month out",
         [](SpedBlockE& t) {
             // SP adds up to 5 + 2,5 = 7,50, without the excluded 7 and the 100 of February, and
             // MG to 0 + 10 = 10,00. MG is written first although SP was entered first.
             t.Supplied(1, "SP", 5, kNull);
             t.Supplied(2, "MG", 0, kNull);
             t.Supplied(3, "MG", 10, QString("N"));
             t.Supplied(4, "SP", 7, QString("S"));
             t.Supplied(5, "SP", 2.5, QString("N"));
             t.Supplied(6, "SP", 100, kNull, QDate(2024, 2, 1));
         },
         0,
         {"|E001|0|", "|E100|01012024|31012024|", kNoCredits, "|E200|MG|01012024|31012024|",
          "|E210|1|0,00|0,00|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|10,00|0,00|", "|E200|SP|01012024|31012024|",
          "|E210|1|0,00|0,00|0,00|7,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|7,50|0,00|", "|E990|8|", "|9900|E001|1|",
          "|9900|E100|1|", "|9900|E110|1|", "|9900|E200|2|", "|9900|E210|2|", "|9900|E990|1|"}},
    };
    for (const Case& c : cases) {
        st.Exec("DELETE FROM VENDA");
        st.Exec("DELETE FROM CLIENTES");
        c.given(*this);
        EXPECT_EQ(S(BlockE(c.credits).join("\n")), S(c.expected.join("\n"))) << c.name;
    }
}

} // namespace
