// The printed customer list over a fixture of marked customers, in its three layouts, compared as
// text with reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them again).

#include "db/testing/TestDatabase.h"
#include "people/pesqClienteRules.h"
#include "people/relClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace PQ = pesqClienteRules;

// Runs the pdftotext tool on the file: -layout keeps the columns side by side as on the page, and
// the final dash sends the text to standard output, which is read as UTF-8. The wait is limited to
// 30 seconds. With no output the result is an empty string, so the checks for expected words fail.
QString ListPdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets its own database with four customers. Customers 1 to 3 carry the mark
// BO_SELECIONADO = 'S', and 4 is the unmarked one that must stay off the list.
class CustomerList : public ::testing::Test {
protected:
    int Exec(const QString& sql, const QVariantList& params = {}) { return t_->Database()->ExecSQL(sql, params); }
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3509502', '35', 'CAMPINAS')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (1, 'CENTRO')");
        const QString sql =
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
            "ENDERECO_RESIDENCIAL, "
            "NR_RESIDENCIAL, BAIRRO_CODIGO, BAIRRO_RESIDENCIAL, COD_IBGE, COD_ESTADO, CEP_RESIDENCIAL, CELULAR, "
            "TELEFONE_RESIDENCIAL, CLI_CONTATO, EMAIL, OBSERVACAO, CLI_STATUS, BO_SELECIONADO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ATIVO', ?)";
        // Nulls that still carry a type, one for text columns and one for the integer district
        // code.
        const QVariant none(QMetaType(QMetaType::QString));
        const QVariant noCode(QMetaType(QMetaType::Int));
        // Customer 1 has its district by code, so CENTRO in the printed address comes from
        // CAD_BAIRRO; customer 2 has no code and prints its typed JARDIM LIVRE.
        Exec(sql,
             {1, "ANA ALVES", "ANINHA", "FÍSICA", "12345678909", "MG-1", "RUA DAS FLORES", "10", 1, none, "3509502",
              "35", "13.000-000", "(19)99999-0001", "(19)3333-0001", "MÃE", "ana@x.com", "CLIENTE ANTIGA", "S"});
        Exec(sql, {2, "CASA DO PÃO LTDA", "PADARIA CENTRAL", "JURÍDICA", "11222333000181", "123456", "AV PAULISTA",
                   "1000", noCode, "JARDIM LIVRE", "3550308", "35", "01.310-100", none, "(11)3333-0002", "JOSÉ",
                   "casa@pao.com", none, "S"});
        // No house number: the address must close up to "RUA SEM FIM, VILA NOVA" without an empty
        // part between the commas.
        Exec(sql, {3, "BETO SEM NÚMERO", "BETO", "FÍSICA", "98765432100", none, "RUA SEM FIM", none, noCode,
                   "VILA NOVA", "3509502", "35", none, none, none, none, none, none, "S"});
        Exec(sql, {4, "DORA NÃO MARCADA", none, "FÍSICA", none, none, none, none, noCode, none, none, none, none, none,
                   none, none, none, none, "N"});
    }
    // Renders the list and compares it with its reference; returns the text.
    QString Render(TrelClientesF& list, const QString& reference)
    {
        // The print time and the user appear on the page, so both are fixed before Prepare; with
        // the real clock the text would differ from its reference at each run. The caller sets
        // role, layout and order before this call.
        list.PrintedAt = rtl::EncodeDate(2025, 6, 30) + rtl::EncodeTime(8, 15, 0, 0);
        list.UserName = "ADM";
        list.OpenRows();
        EXPECT_TRUE(list.Prepare()) << list.ErrorText().toStdString();
        QTemporaryDir dir;
        EXPECT_TRUE(list.QuickRep1->Pages().ExportToPDF(dir.path() + "/lista.pdf"));
        const QString text = ListPdfText(dir.path() + "/lista.pdf");
        // A difference is recorded without ending the test, so the text is still returned and the
        // caller's own checks run too.
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PEOPLE_GOLDEN_DIR) + "/" + reference, text));
        return text;
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(CustomerList, ThreeLayoutsWithTheirTitlesMasksAndAddresses)
{
    // One printed list: the reference to compare with, the options, and words that must or must
    // not appear.
    struct Case {
        const char* reference;
        PQ::TRole role;
        bool oneLine, model2, tradeName;
        QStringList present, absent;
    };
    // In the second case both layout flags are set and the one-line layout wins: CNPJ/CPF is
    // there, which model 2 leaves out. Its trade name flag prints PADARIA CENTRAL for the company
    // but ANA ALVES for the person. The role changes the title without dropping rows: Ana,
    // inserted with no supplier flag, is on the suppliers' list as well.
    const Case cases[] = {
        {"lista-clientes-duas-linhas.txt",
         PQ::TRole::Both,
         false,
         false,
         false,
         {"RELATÓRIO DE CLIENTES", "E FORNECEDORES", "Nome/Razão", "123.456.789-09", "11.222.333/0001-81",
          "RUA DAS FLORES, 10, CENTRO", "AV PAULISTA, 1000, JARDIM LIVRE", "RUA SEM FIM, VILA NOVA", "Telefone 1",
          "E-mail", "CLIENTE ANTIGA", "Relatório Impresso por: ADM", "Total de Clientes: 003", "Hora: 08:15:00"},
         {"DORA"}},
        {"lista-clientes-uma-linha.txt",
         PQ::TRole::Customers,
         true,
         true,
         true,
         {"RELATÓRIO DE CLIENTES", "Fantasia/Nome", "PADARIA CENTRAL", "ANA ALVES", "CNPJ/CPF"},
         {"Endereço", "RUA DAS FLORES", "E FORNECEDORES"}},
        {"lista-clientes-modelo2.txt",
         PQ::TRole::Suppliers,
         false,
         true,
         false,
         {"RELATÓRIO DE FORNECEDORES", "Fantasia", "Contato", "UF", "RUA DAS FLORES, 10, CENTRO", "(19)99999-0001"},
         {"CNPJ/CPF", "123.456.789-09", "E-mail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        TrelClientesF list(t_->Database());
        list.Role = c.role;
        list.Layout = PQ::LayoutFor(c.oneLine, c.model2);
        list.SubOrderTradeName = c.tradeName;
        const QString text = Render(list, c.reference);
        // These words are checked apart from the reference, so they still hold while the
        // references are being written again.
        for (const QString& p : c.present) EXPECT_TRUE(text.contains(p)) << p.toStdString();
        for (const QString& a : c.absent) EXPECT_FALSE(text.contains(a)) << a.toStdString();
    }
}

TEST_F(CustomerList, OrderRowsAndAnEmptySelection)
{
    {
        SCOPED_TRACE("city first, then the search column, grey rows alternating from the second");
        TrelClientesF list(t_->Database());
        list.GroupByCity = true;
        list.LastColumn = "DEPARTAMENTO"; // not in the list's statement: left out of the order
        list.OpenRows();
        QStringList names;
        for (list.qryClientes->First(); !list.qryClientes->Eof(); list.qryClientes->Next())
            names << list.qryClientes->FieldByName("NOME_RAZAO")->AsString();
        // CAMPINAS comes before SÃO PAULO, and names are sorted within the city: Ana and Beto,
        // then Casa do Pão.
        EXPECT_EQ(names, QStringList({"ANA ALVES", "BETO SEM NÚMERO", "CASA DO PÃO LTDA"}));
        ASSERT_TRUE(list.Prepare());
        // Row shading is drawn as opaque items that are only a frame; they are collected from the
        // first page in the order the page holds them.
        QList<QColor> backgrounds;
        for (const TQRPageItem& item : list.QuickRep1->Pages().pages.front().items)
            if (item.kind == TQRPageItem::FrameOnly && !item.transparent) backgrounds << item.background;
        // Stops here when there are fewer than two, because the next lines index the first and the
        // second.
        ASSERT_GE(backgrounds.size(), 2);
        EXPECT_EQ(backgrounds[0], QColor(Qt::white));
        EXPECT_EQ(backgrounds[1], QColor(211, 211, 211));
    }
    // With no customer marked, the list must still prepare and print its footer, the total padded
    // to three digits as in 003.
    Exec("UPDATE CLIENTES SET BO_SELECIONADO = 'N'");
    TrelClientesF list(t_->Database());
    const QString text = Render(list, "lista-clientes-vazia.txt");
    EXPECT_TRUE(text.contains("Total de Clientes: 000"));
    EXPECT_TRUE(text.contains("Relatório Impresso por: ADM"));
    EXPECT_FALSE(text.contains("ALVES"));
}

// These rules work on plain values, so the test needs no database.
TEST(CustomerListRules, TitlesNamesAndOrder)
{
    // The second argument turns CLIENTES into ASSOCIADOS; a list of suppliers alone keeps its
    // title.
    EXPECT_EQ(PQ::ListTitle(PQ::TRole::Customers, true), "RELATÓRIO DE ASSOCIADOS");
    EXPECT_EQ(PQ::ListTitle(PQ::TRole::Both, true), "RELATÓRIO DE ASSOCIADOS E FORNECEDORES");
    EXPECT_EQ(PQ::ListTitle(PQ::TRole::Suppliers, true), "RELATÓRIO DE FORNECEDORES");
    EXPECT_EQ(PQ::ListName(true, "JURÍDICA", "RAZÃO", "FANTASIA"), "FANTASIA");
    // A person keeps the name even when trade names are asked for; only the company above gives
    // FANTASIA.
    EXPECT_EQ(PQ::ListName(true, "FÍSICA", "NOME", "APELIDO"), "NOME");
    EXPECT_EQ(PQ::ListDocument("FÍSICA", "123.456.789-09"), "123.456.789-09");
    // With the first part empty the whole address is empty, so "10, CENTRO" is not printed alone.
    EXPECT_EQ(PQ::ListAddress("", "10", "CENTRO", ""), "");
    // The order is built from city, search column and name, in that sequence. UF becomes E.UF, and
    // the last flag swaps the name for the trade name.
    EXPECT_EQ(PQ::ListOrderBy("UF", true, true), "M.NOME_MUNICIPIO, E.UF, C.FANTASIA");
    EXPECT_EQ(PQ::ListOrderBy("GRUPOCLI_DESCRICAO", false, false), "C.NOME_RAZAO");
    // A column the rule does not know is left out instead of being copied into the statement, so
    // only the order by name remains.
    EXPECT_EQ(PQ::ListOrderBy("x; DELETE FROM CLIENTES", false, false), "C.NOME_RAZAO");
}

} // namespace
