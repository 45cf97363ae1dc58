// "Duplicar", "Devolver" and "Unificar Notas" on a real database: the rows each writes, in one
// transaction, and the merge codes across openings.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "sales/CadVendaDuplicaRules.h"
#include "sales/cadUnificarNotasRules.h"
#include "tests/support/SaleTotalsRule.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

namespace D = CadVendaDuplica;
namespace U = UnificarNotas;

// Each test gets its own fixture object, and so its own run of SetUp. A test writes source
// documents with Document and Line, adjusts them with Exec, runs one operation and compares the
// stored rows as text through Row. The customers differ by state: 2 is in MG, 3 in SP like the
// company in Context, and 4 has none, which is what the CFOP and state cases below turn on.
class SaleCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, since Exec, Value and Row all go through t. Later tests count whole
        // tables such as VENDA, so rows seeded here in those tables would change their expected
        // numbers.
        t = TestDatabase::Create();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('31', 'MINAS GERAIS', 'MG')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, COD_ESTADO) VALUES (2, 'FORNECEDOR "
             "MG', 'FORN MG', "
             "'ATIVO', '31')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, COD_ESTADO) VALUES (3, 'FORNECEDOR "
             "SP', 'FORN SP', "
             "'ATIVO', '35')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (4, 'CLIENTE SEM UF', 'SEM "
             "UF', 'ATIVO')");
    }
    int Exec(const QString& sql, const QVariantList& p = {}) { return t->Database()->ExecSQL(sql, p); }
    QVariant Value(const QString& sql, const QVariantList& p = {}) { return t->Database()->QueryValue(sql, p); }
    // Renders the rows as one string: cells joined by '|', rows by a space, null as "-". No row at
    // all and one row with a single empty cell both give "", so a test that must tell them apart
    // needs a count as well. The text in where may end in an ORDER BY, as it is simply the tail of
    // the statement.
    QString Row(const QString& table, const QString& columns, const QString& where, const QVariantList& p = {})
    {
        TQuery q(t->Database());
        QString condition = where;
        // Turns each '?' in turn into :p0, :p1 and so on, because the values are bound by name
        // below. The condition needs one '?' for each value, and none inside a quoted text, which
        // would be replaced as well.
        for (int i = 0; i < p.size(); ++i) condition.replace(condition.indexOf('?'), 1, QString(":p%1").arg(i));
        q.SQL.SetText("select " + columns + " from " + table + " where " + condition);
        for (int i = 0; i < p.size(); ++i) q.ParamByName(QString("p%1").arg(i)).SetValue(p[i]);
        QStringList rows;
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList cells;
            // Values are compared as AsString writes them, with a decimal comma: 4.5 set in SQL is
            // expected back as "4,5".
            for (const QString& f : q.FieldNames())
                cells << (q.FieldByName(f)->IsNull() ? "-" : q.FieldByName(f)->AsString());
            rows << cells.join('|');
        }
        return rows.join(' ');
    }
    // A document with its totals; lines through Line.
    void Document(int key, int customer, const QString& direction, double bruto, double liquido, double recebido = 0)
    {
        // The key also serves as NF and quote number, so tests that care about the quote number
        // set it afterwards. Discount and balance are derived: gross 100, net 90 and received 40
        // store a discount of 10 and a balance of 50. A net above the gross gives a negative
        // discount, which tests with taxes overwrite. The freight is a fixed 5, whatever the lines
        // hold.
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NR_ORCAMENTO, COD_CLIENTE, DT_VENDA, COD_CFOP, ENTRADA_SAIDA, "
             "BO_ORCAMENTO, "
             "STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, TOTAL_DESCONTO, NOTA_VL_FRETE, NOTA_TOT_REC_PARCIAL, "
             "NOTA_TOT_RESTANTE, FRETE, "
             "COD_DEPARTAMENTO, STATUS) VALUES (?, ?, ?, ?, '2024-03-05 10:00', '1.102', ?, 'N', 'VENDA', ?, ?, ?, 5, "
             "?, ?, "
             "'9 - SEM FRETE', 1, 'NORMAL')",
             {key, key, key, customer, direction, bruto, liquido, bruto - liquido, recebido, liquido - recebido});
    }
    // Product 0 is stored as null, a line with a description only. Gross is quantity times unit
    // price and the sold value is gross less discount: 2 at 20 with a discount of 5 gives 40 and
    // 35. Each line also carries a freight of 1, which stays outside the sold value and shows up
    // only in header totals worked out from the lines.
    void Line(int doc, int code, int product, const QString& text, double qty, double unit, double discount = 0,
              const QString& cfop = "1.102", const QString& kind = "PRODUTO")
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, TIPOVENDAITEM, QTDE, UNIDADE, "
             "VL_UNIT, "
             "VL_BRUTO, DESCONTO, VL_FRETE, VL_VENDIDO, COD_CFOP) VALUES (?, ?, ?, ?, ?, ?, 'UN', ?, ?, ?, 1, ?, ?)",
             {doc, code, product > 0 ? QVariant(product) : QVariant(QMetaType(QMetaType::Int)), text, kind, qty, unit,
              qty * unit, discount, qty * unit - discount, cfop});
    }
    // The company is in SP, so a supplierUf of "MG" makes a return interstate. RamoAtividade is
    // left as it is; tests on the clothing shop or on sales without a note set it themselves.
    D::TContexto Context(bool devolver, const QString& supplierUf = {})
    {
        D::TContexto c;
        c.Devolver = devolver;
        c.UsuarioCodigo = 50;
        c.UfEmpresa = "SP";
        c.UfFornecedor = supplierUf;
        return c;
    }
    std::unique_ptr<TestDatabase> t;
};

TEST_F(SaleCopies, ADuplicateReceivesNothingKeepsTheLineKeysAndLeavesCancelledLinesOut)
{
    Document(10, 4, "SAÍDA", 100, 90, 40);
    Exec("UPDATE VENDA SET NR_ORCAMENTO = 41 WHERE NOTA_FISCAL = 10");
    Line(10, 3, 0, "CANETA", 2, 20, 5, "5.102");
    Line(10, 7, 0, "LAPIS", 1, 60, 5, "5.102");
    Line(10, 8, 0, "CANCELADA", 1, 9, 0, "5.102");
    Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1 WHERE COD_VENDAITEM = 8");
    // An excluded document's quote number does not count.
    Document(11, 4, "SAÍDA", 1, 1);
    Exec("UPDATE VENDA SET NR_ORCAMENTO = 99, EXCLUIDO = 'S' WHERE NOTA_FISCAL = 11");
    const D::TResultado r = D::Duplica(*t->Database(), 10, Context(false), {});
    // The next number follows the highest quote number among documents not excluded: 41 + 1, not
    // 99 + 1.
    EXPECT_EQ(r.NrOrcamento, 42);
    // The 40 already received is not carried over, so the balance is the full net of 90. NF stays
    // null, as the copy is a quote. The header keeps its own CFOP 1.102 although the lines use
    // 5.102.
    EXPECT_EQ(Row("VENDA",
                  "BO_ORCAMENTO, STATUS_NOTA, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, NOTA_TOT_REC_PARCIAL, TOTAL_DESCONTO, "
                  "COD_CFOP, FRETE, NF, USUARIO_CODIGO, TIPO_NOTA",
                  "NOTA_FISCAL = ?", {r.NotaFiscal}),
              "S|ORÇAMENTO|90|90|0|10|1.102|9 - SEM FRETE|-|50|NORMAL");
    // The codes stay 3 and 7 instead of being renumbered from 1, and discounts and CFOP are copied
    // line by line.
    EXPECT_EQ(Row("VENDAITEM", "COD_VENDAITEM, SERVICO, DESCONTO, VL_VENDIDO, COD_CFOP", "NOTA_FISCAL = ? ORDER BY 1",
                  {r.NotaFiscal}),
              "3|CANETA|5|35|5.102 7|LAPIS|5|55|5.102");
}

TEST_F(SaleCopies, AReturnTakesTheReturnCfopByTheSuppliersStateAndTheGrossValues)
{
    // Supplier 2 is outside the company's state and gets the 6.202 CFOP with FOB freight. Supplier
    // 3 is inside it and gets 5.202 with the source's freight text. Supplier 4 has no state and is
    // treated like one inside.
    const struct {
        int supplier;
        QString cfop, frete;
    } cases[] = {{2, "6.202", D::kFreteFob}, {3, "5.202", "9 - SEM FRETE"}, {4, "5.202", "9 - SEM FRETE"}};
    int key = 20;
    for (const auto& c : cases) {
        Document(key, c.supplier, "ENTRADA", 100, 90);
        // The key is stored with a prefix, spaces and punctuation; the reference written to
        // CAD_NFREF is expected to hold its digits only.
        Exec("UPDATE VENDA SET NOTA_CHAVE_NFE = 'NFe3524 0311.2223/330001-81550010000012341000012345' WHERE "
             "NOTA_FISCAL = ?",
             {key});
        Line(key, 1, 0, "CIMENTO", 2, 30, 6);
        Line(key, 2, 0, "AREIA", 4, 10, 4);
        const QString uf = D::UfCliente(*t->Database(), c.supplier);
        const D::TResultado r = D::Duplica(*t->Database(), key, Context(true, uf), {});
        // The source's net of 90 and freight of 5 are not reused: the return is worth its lines'
        // gross, 60 + 40, with discount and freight at 0.
        EXPECT_EQ(Row("VENDA",
                      "NOTA_SIT_DOCUMENTO, BO_ORCAMENTO, STATUS_NOTA, ENTRADA_SAIDA, COD_CFOP, FRETE, FORMA_PAGAMENTO, "
                      "TOTAL_LIQUIDO, NOTA_TOT_RESTANTE, TOTAL_DESCONTO, NOTA_VL_FRETE",
                      "NOTA_FISCAL = ?", {r.NotaFiscal}),
                  "4 - DEVOLUÇÃO|N|VENDA|SAÍDA|" + c.cfop + "|" + c.frete + "|NÃO GERAR COBRANÇA|100|100|0|0")
            << c.supplier;
        // The discounts of 6 and 4 are dropped, so the sold value rises to the gross: 2 x 30 = 60
        // and 4 x 10 = 40. Every line takes the return's CFOP in place of its own 1.102.
        EXPECT_EQ(Row("VENDAITEM", "COD_CFOP, DESCONTO, VL_FRETE, VL_VENDIDO, VL_BRUTO",
                      "NOTA_FISCAL = ? ORDER BY COD_VENDAITEM", {r.NotaFiscal}),
                  c.cfop + "|0|0|60|60 " + c.cfop + "|0|0|40|40");
        EXPECT_EQ(Row("CAD_NFREF", "CHAVE", "NOTA_FISCAL = ?", {r.NotaFiscal}),
                  "35240311222333000181550010000012341000012345");
        key += 10;
    }
}

// A purchase as the back office leaves it (its header the rule over its lines) whose lines carry ST
// and IPI: the return's note is its lines at their gross value with their ST and IPI on top, and so
// is the return's stored net; a cancelled line's figures go with it nowhere.
TEST_F(SaleCopies, AReturnOfAPurchaseWithStAndIpiIsWorthItsLinesWithTheirTaxesOnTop)
{
    Document(30, 2, "ENTRADA", 100, 101.5);
    Line(30, 1, 0, "CIMENTO", 2, 30, 6);
    Line(30, 2, 0, "AREIA", 4, 10, 4);
    Line(30, 3, 0, "TIJOLO", 1, 9);
    Exec("UPDATE VENDAITEM SET BC_ICMS_ST = 50, VL_ICMS_SUBST = 4.5, VL_IPI = 3 WHERE NOTA_FISCAL = 30 AND "
         "COD_VENDAITEM = 1");
    Exec("UPDATE VENDAITEM SET VL_IPI = 2 WHERE NOTA_FISCAL = 30 AND COD_VENDAITEM = 2");
    Exec("UPDATE VENDAITEM SET QTDECANCELADA = 1, VL_FRETE = 0, BC_ICMS_ST = 9, VL_ICMS_SUBST = 1, VL_IPI = 0.45 "
         "WHERE NOTA_FISCAL = 30 AND COD_VENDAITEM = 3");
    // Gross 60 + 40, discounts 6 + 4, freight 1 + 1, ST 4.5, IPI 3 + 2: net 100 - 10 + 2 + 4.5 + 5.
    Exec("UPDATE VENDA SET TOT_ITENS = 6, DESCONTO_PRODUTOS = 10, TOTAL_DESCONTO = 10, NOTA_VL_FRETE = 2, "
         "NOTA_BC_ICMS_SUBST = 50, NOTA_VL_ICMS_SUBST = 4.5, NOTA_VL_IPI = 5, NOTA_TOTALCANCELADO = -9 "
         "WHERE NOTA_FISCAL = 30");
    // An assertion that stops the test, because the same rule is applied to the copy at the end;
    // that result says little about the copy if the source already disagrees with its own lines.
    ASSERT_EQ(saletotals::Text(saletotals::Disagreements(*t->Database(), 30)), "");
    const D::TResultado r = D::Duplica(*t->Database(), 30, Context(true, "MG"), {});
    EXPECT_EQ(Row("VENDAITEM", "VL_BRUTO, DESCONTO, VL_FRETE, VL_VENDIDO, VL_ICMS_SUBST, VL_IPI",
                  "NOTA_FISCAL = ? ORDER BY COD_VENDAITEM", {r.NotaFiscal})
                  .toStdString(),
              "60|0|0|60|4,5|3 40|0|0|40|-|2");
    // The gross 100 with the ST 4.5 and the IPI 3 + 2 on top, no discount nor freight: 109.5 (the
    // source's gross alone, 100, fell short of the note by the taxes).
    EXPECT_EQ(Row("VENDA",
                  "TOT_ITENS, TOTAL_BRUTO, DESCONTO_PRODUTOS, TOTAL_DESCONTO, NOTA_VL_FRETE, NOTA_BC_ICMS_SUBST, "
                  "NOTA_VL_ICMS_SUBST, NOTA_VL_IPI, NOTA_TOT_REC_PARCIAL, TOTAL_LIQUIDO, NOTA_TOT_RESTANTE",
                  "NOTA_FISCAL = ?", {r.NotaFiscal})
                  .toStdString(),
              "6|100|0|0|0|50|4,5|5|0|109,5|109,5");
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*t->Database(), r.NotaFiscal)), "");
}

// Every column of the copy's header as stored (but its key, number and moment), from a source whose
// copied columns all hold a value; a copy of a shop that sells without notes is marked so.
TEST_F(SaleCopies, EveryColumnOfTheCopysHeaderAsStored)
{
    Document(10, 2, "ENTRADA", 100, 90, 40);
    // The values mostly differ from one another, so a value copied into the wrong column shows in
    // the text. Some must not survive: TIPO_NOTA 'X' and STATUS 'Y' become NORMAL, user 9 becomes
    // the context's 50, and the payment form and document situation are absent from a duplicate
    // and replaced in a return.
    Exec("UPDATE VENDA SET OBSERVACAO = 'ENTREGAR CEDO', TOT_ITENS = 3.5, TOTAL_CUSTO = 41.1234, TOTAL_JUROS = 2, "
         "PC_JUROS = 1.5, TOT_COMISSAO = 4.5, NOTA_BC_ICMS = 80, NOTA_VL_ICMS = 14.4, NOTA_BC_ICMS_SUBST = 20, "
         "NOTA_VL_ICMS_SUBST = 3.6, NOTA_VL_IPI = 1.25, NOTA_VL_SEGURO = 2.5, NOTA_VL_OUTRAS_DESP = 1.75, "
         "DESCONTO_PRODUTOS = 10, PC_DESCONTO = 10, DESCONTO_SERVICO = 0.5, PCDESCONTO_SERVICO = 5, VENDEDOR = 'ANA', "
         "COD_FUNCIONARIO = 7, COD_FUNCIONARIO_VENDEDOR = 8, DEVOLUCAO = 'S', NOTA_SUBST = 'N', NOTA_SONFE = 'N', "
         "FORMA_PAGAMENTO = 'DINHEIRO', NOTA_SIT_DOCUMENTO = '00 DOCUMENTO REGULAR', TIPO_NOTA = 'X', STATUS = 'Y', "
         "USUARIO_CODIGO = 9 WHERE NOTA_FISCAL = 10");
    // The line of the header's gross, ST and IPI: a return's net is its lines' 100 + 3.6 + 1.25.
    Line(10, 1, 0, "CIMENTO", 1, 100);
    Exec("UPDATE VENDAITEM SET BC_ICMS_ST = 20, VL_ICMS_SUBST = 3.6, VL_IPI = 1.25 WHERE NOTA_FISCAL = 10");
    // Lists the non-null columns as NAME=value in the table's order. Null columns are left out, so
    // a column that starts to receive a value in the copy, or a change in the column order, breaks
    // the expected texts below.
    const auto stored = [&](int key) {
        TQuery q(t->Database());
        q.SQL.SetText("select * from venda where nota_fiscal = :pNota");
        q.ParamByName("pNota").SetAsInteger(key);
        q.Open();
        QStringList cells;
        for (const QString& f : q.FieldNames())
            if (f != "NOTA_FISCAL" && f != "NR_ORCAMENTO" && f != "DT_VENDA" && !q.FieldByName(f)->IsNull())
                cells << f + '=' + q.FieldByName(f)->AsString();
        return cells.join(' ');
    };
    // %1 stands for NOTA_SONFE, the one column that changes with the line of business: "N" for
    // COMÉRCIO, "S" for CAÇAMBAS. Net and balance are both 90, although 40 of the source had been
    // received.
    const QString duplicate =
        "ENTRADA_SAIDA=ENTRADA BO_ORCAMENTO=S STATUS=NORMAL COD_CLIENTE=2 TOTAL_LIQUIDO=90 "
        "STATUS_NOTA=ORÇAMENTO COD_FUNCIONARIO=7 COD_FUNCIONARIO_VENDEDOR=8 VENDEDOR=ANA COD_DEPARTAMENTO=1 "
        "USUARIO_CODIGO=50 TIPO_NOTA=NORMAL DEVOLUCAO=S NOTA_SONFE=%1 TOT_ITENS=3,5 TOTAL_BRUTO=100 "
        "TOTAL_CUSTO=41,1234 TOTAL_DESCONTO=10 PC_DESCONTO=10 DESCONTO_SERVICO=0,5 PCDESCONTO_SERVICO=5 "
        "DESCONTO_PRODUTOS=10 TOTAL_JUROS=2 PC_JUROS=1,5 NOTA_TOT_REC_PARCIAL=0 NOTA_TOT_RESTANTE=90 "
        "TOT_COMISSAO=4,5 COD_CFOP=1.102 NOTA_BC_ICMS=80 NOTA_VL_ICMS=14,4 NOTA_BC_ICMS_SUBST=20 "
        "NOTA_VL_ICMS_SUBST=3,6 NOTA_VL_IPI=1,25 NOTA_VL_FRETE=5 NOTA_VL_SEGURO=2,5 NOTA_VL_OUTRAS_DESP=1,75 "
        "FRETE=9 - SEM FRETE OBSERVACAO=ENTREGAR CEDO NOTA_SUBST=N";
    // Discounts, freight, insurance and other expenses go to 0, while cost, interest and
    // commission are copied as they stand. The interest of 2 is stored but not added to the net,
    // which is 100 + 3.6 + 1.25 = 104.85.
    const QString ret =
        "ENTRADA_SAIDA=SAÍDA BO_ORCAMENTO=N STATUS=NORMAL COD_CLIENTE=2 TOTAL_LIQUIDO=104,85 STATUS_NOTA=VENDA "
        "FORMA_PAGAMENTO=NÃO GERAR COBRANÇA COD_FUNCIONARIO=7 COD_FUNCIONARIO_VENDEDOR=8 VENDEDOR=ANA "
        "COD_DEPARTAMENTO=1 USUARIO_CODIGO=50 TIPO_NOTA=NORMAL DEVOLUCAO=S NOTA_SONFE=N TOT_ITENS=3,5 "
        "TOTAL_BRUTO=100 TOTAL_CUSTO=41,1234 TOTAL_DESCONTO=0 PC_DESCONTO=0 DESCONTO_SERVICO=0 "
        "PCDESCONTO_SERVICO=0 DESCONTO_PRODUTOS=0 TOTAL_JUROS=2 PC_JUROS=1,5 NOTA_TOT_REC_PARCIAL=0 "
        "NOTA_TOT_RESTANTE=104,85 TOT_COMISSAO=4,5 COD_CFOP=6.202 NOTA_SIT_DOCUMENTO=4 - DEVOLUÇÃO "
        "NOTA_BC_ICMS=80 NOTA_VL_ICMS=14,4 NOTA_BC_ICMS_SUBST=20 NOTA_VL_ICMS_SUBST=3,6 NOTA_VL_IPI=1,25 "
        "NOTA_VL_FRETE=0 NOTA_VL_SEGURO=0 NOTA_VL_OUTRAS_DESP=0 "
        "FRETE=1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB) OBSERVACAO=ENTREGAR CEDO NOTA_SUBST=N";
    const struct {
        const char* name;
        bool devolver;
        const char* ramo;
        QString expected;
    } cases[] = {
        {"a duplicate", false, "COMÉRCIO", duplicate.arg("N")},
        {"a duplicate without a note", false, "CAÇAMBAS", duplicate.arg("S")},
        {"a return to another state", true, "COMÉRCIO", ret},
    };
    // All three copies are made from document 10 in the same database, so the later cases also
    // depend on the earlier ones leaving the source row unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D::TContexto context = Context(c.devolver, c.devolver ? "MG" : "");
        context.RamoAtividade = QString::fromUtf8(c.ramo);
        const D::TResultado r = D::Duplica(*t->Database(), 10, context, {});
        EXPECT_EQ(stored(r.NotaFiscal), c.expected);
    }
}

// The request from the company's row: only a return reads the partner's state, only a clothing
// shop that controls its stock moves it; a stock failure alone goes to the error file.
TEST_F(SaleCopies, TheRequestFromTheCompanysRowAndTheFailureTexts)
{
    const struct {
        const char* ramo;
        // The flag is negative: "S" means the shop does not control its stock, which gives Mover
        // false.
        const char* naoControla;
        bool devolver;
        int partner;
        // In the first case partner 2 is in MG, yet the state stays empty because a duplicate does
        // not read it. In the last one it is read, but partner 4 has none, so the result is empty
        // too.
        QString uf;
        bool mover;
    } cases[] = {
        {"LOJA DE ROUPA", "N", false, 2, "", true},
        {"LOJA DE ROUPA", "S", true, 2, "MG", false},
        {"COMÉRCIO", "N", true, 3, "SP", false},
        {"COMÉRCIO", "N", true, 4, "", false},
    };
    for (const auto& c : cases) {
        TQuery empresa(t->Database());
        // RDB$DATABASE is Firebird's one-row system table, so this yields a company row without
        // needing a real one. The state is padded as ' SP ' and must come back trimmed, or it
        // would not match a supplier's "SP".
        empresa.SQL.SetText(QString("SELECT '%1' AS EMPRESA_RAMOATIVIDADE, ' SP ' AS ESTADO, '%2' AS "
                                    "NAOCONTROLAESTOQUE, 'S' AS ULTIMOCUSTO FROM RDB$DATABASE")
                                .arg(QString::fromUtf8(c.ramo), c.naoControla));
        empresa.Open();
        const D::TPedido p = D::Pedido(*t->Database(), &empresa, c.devolver, 50, c.partner);
        SCOPED_TRACE(c.partner);
        EXPECT_EQ(p.Contexto.Devolver, c.devolver);
        EXPECT_EQ(p.Contexto.UsuarioCodigo, 50);
        EXPECT_EQ(p.Contexto.RamoAtividade, QString::fromUtf8(c.ramo));
        EXPECT_EQ(p.Contexto.UfEmpresa, "SP");
        EXPECT_EQ(p.Contexto.UfFornecedor, c.uf);
        EXPECT_EQ(p.Estoque.Mover, c.mover);
        EXPECT_TRUE(p.Estoque.UltimoCusto);
    }
    EXPECT_EQ(D::Pergunta(true), "Tem certeza que deseja devolver esta nota?");
    EXPECT_EQ(D::Pergunta(false), "Tem certeza que deseja duplicar?");
    // The "ESTOQUE - " prefix is what sets a stock failure apart: with it the text is also put in
    // Arquivo, without it Arquivo stays empty. Duplica has to put the same prefix on its stock
    // errors, which the forced failure further down checks.
    const D::TFalha stock = D::Falha(false, "ESTOQUE - sem saldo");
    EXPECT_EQ(stock.Texto, "Não foi possível duplicar o documento; nada foi gravado.\rESTOQUE - sem saldo");
    EXPECT_EQ(stock.Arquivo, "ESTOQUE - sem saldo");
    const D::TFalha other = D::Falha(true, "lock conflict");
    EXPECT_EQ(other.Texto, "Não foi possível devolver a nota; nada foi gravado.\rlock conflict");
    EXPECT_EQ(other.Arquivo, "");
}

TEST_F(SaleCopies, APurchaseWithoutKeyGetsAnEmptyReferencedKey)
{
    Document(20, 2, "ENTRADA", 10, 10);
    Line(20, 1, 0, "CIMENTO", 1, 10);
    const D::TResultado r = D::Duplica(*t->Database(), 20, Context(true, "MG"), {});
    // Document sets no NOTA_CHAVE_NFE, so the source's key is null. COALESCE would show a null
    // reference as 'nulo', so "" means empty text or no row; the count on the next line settles
    // that there is one row.
    EXPECT_EQ(Row("CAD_NFREF", "COALESCE(CHAVE, 'nulo')", "NOTA_FISCAL = ?", {r.NotaFiscal}), "");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFREF WHERE NOTA_FISCAL = ?", {r.NotaFiscal}).toInt(), 1);
}

TEST_F(SaleCopies, AFailureAfterTheLinesLeavesNoNewDocument)
{
    Document(20, 2, "ENTRADA", 10, 10);
    Line(20, 1, 0, "CIMENTO", 1, 10);
    Exec("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // Forces the failure at the insert of the referenced key, a step of the return that comes once
    // the header and lines have been written, so there is something to roll back.
    Exec("CREATE TRIGGER T_TESTE FOR CAD_NFREF BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(D::Duplica(*t->Database(), 20, Context(true, "MG"), {}));
    // The clothing shop's stock fails after the lines of a duplicate.
    Exec("CREATE TRIGGER T_TESTE2 FOR CAD_UPDATE BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END");
    D::TContexto c = Context(false);
    c.RamoAtividade = "LOJA DE ROUPA";
    try {
        // The last argument asks for the stock movement, which other calls leave at {}. The error
        // must start with "ESTOQUE - ", which shows that the stock step failed and not an earlier
        // insert.
        D::Duplica(*t->Database(), 20, c, {true, false});
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("ESTOQUE - ")) << e.what();
    }
    // Only the source and its one line remain after both failed copies, so each attempt took back
    // the header and lines it had written.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM").toInt(), 1);
}

TEST_F(SaleCopies, AClothingShopDuplicateMovesItsStockThroughTheJournal)
{
    Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN) VALUES ('5.102', 'S')");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO, STATUS, QT_ESTOQUE) VALUES (5, 'CAMISA', 5, "
         "'ATIVO', 10)");
    Document(10, 4, "SAÍDA", 60, 60);
    Line(10, 1, 5, "CAMISA", 3, 20, 0, "5.102");
    D::TContexto c = Context(false);
    c.RamoAtividade = "LOJA DE ROUPA";
    const D::TResultado r = D::Duplica(*t->Database(), 10, c, {true, false});
    // The copied line sells 3 of the 10 in stock, leaving 7. The log text below carries the new
    // document's quote number, not its key.
    EXPECT_DOUBLE_EQ(Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 5").toDouble(), 7);
    EXPECT_EQ(Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 5").toString(),
              "EXCLUSÃO VENDA " + QString::number(r.NrOrcamento));
}

// ---- Merge ----------------------------------------------------------------------------------

class SaleMerge : public SaleCopies {
protected:
    void SetUp() override
    {
        // The base must run first, as it creates the database that the inserts below go to.
        SaleCopies::SetUp();
        // A merged line gets its CST by way of product, group and tax row: product 5 leads to
        // '1.02', written as 102 without the dot, and product 6 to 500. Product 6 also has an
        // empty unit, which the merged line shows as "UN".
        Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, CSOSN) VALUES (1, '1.02')");
        Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, CSOSN) VALUES (2, '500')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (1, 'G1', 1)");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (2, 'G2', 2)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO, STATUS, UNIDADE, CODIGO_GRUPO) VALUES (5, "
             "'CAMISA', 5, 'ATIVO', "
             "'PC', 1)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, CODIGO, STATUS, UNIDADE, CODIGO_GRUPO) VALUES (6, "
             "'CALCA', 6, 'ATIVO', "
             "'', 2)");
    }
    // The merged document goes to the customer given here, not to one of the sources: tests mark
    // documents of customers 2 and 4 and still merge into 3. The login ends up as the new
    // document's VENDEDOR.
    U::TUnificacao Merge(int code, int customer = 3)
    {
        U::TUnificacao u;
        u.Codigo = code;
        u.Cliente = customer;
        u.UsuarioCodigo = 50;
        u.UsuarioLogin = "CAIXA";
        return u;
    }
};

TEST_F(SaleMerge, MergeCodesAcrossOpeningsAndTheMarksOfEachState)
{
    // With no document marked yet, the first code is 1.
    EXPECT_EQ(U::Abertura(*t->Database()).Codigo, 1);
    Document(10, 2, "SAÍDA", 50, 50);
    Document(11, 4, "SAÍDA", 30, 30);
    Document(12, 4, "SAÍDA", 20, 20);
    Line(10, 1, 5, "CAMISA", 1, 50, 0, "5.102");
    Line(11, 1, 5, "CAMISA", 1, 30, 0, "5.102");
    // "Não Unificar" takes one out; an unfinished selection comes back with its customer.
    U::Marca(*t->Database(), {12}, -1);
    U::Marca(*t->Database(), {10, 11}, 1);
    const U::TAbertura resumed = U::Abertura(*t->Database());
    EXPECT_EQ(resumed.Codigo, 1);
    // The marked documents belong to customers 2 and 4, and one customer is restored for the whole
    // selection.
    EXPECT_EQ(resumed.Cliente, 4);
    const int merged = U::Unifica(*t->Database(), Merge(1));
    // COD_UNIFICANDO holds the selection mark and COD_UNIFICA the code of a finished merge.
    // Sources end with both at 1; the document taken out keeps -1 and no merge code. The new
    // document's key comes out below 10, otherwise this condition would list it too.
    EXPECT_EQ(Row("VENDA", "NOTA_FISCAL, COD_UNIFICANDO, COALESCE(COD_UNIFICA, 0)", "NOTA_FISCAL >= 10 ORDER BY 1")
                  .toStdString(),
              QString("10|1|1 11|1|1 12|-1|0").toStdString());
    // The result carries the merge code, but its selection mark is -1, the same value as a
    // document taken out by hand, and this keeps it from being offered for another merge.
    EXPECT_EQ(Row("VENDA", "COD_UNIFICANDO, COD_UNIFICA", "NOTA_FISCAL = ?", {merged}).toStdString(), "-1|1");
    // Code 1 now belongs to a finished merge, so the next opening moves on to 2 and has no
    // customer to restore, shown as -1.
    EXPECT_EQ(U::Abertura(*t->Database()).Codigo, 2);
    EXPECT_EQ(U::Abertura(*t->Database()).Cliente, -1);
    // Neither the merged document nor the excluded one is listed again.
    QVariantMap params;
    TQuery list(t->Database());
    list.SQL.SetText(U::SqlLista({}, params));
    list.Open();
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(SaleMerge, TheMergedDocumentSumsItsLinesByTheirSixKeys)
{
    Document(10, 2, "SAÍDA", 100, 100);
    Document(11, 4, "SAÍDA", 100, 100);
    // Same six keys in two documents and within one: one line.
    Line(10, 1, 5, "CAMISA", 2, 10, 1, "5.102");
    // Unit price is not one of the keys, so 10 and 16 fall into one line: quantity 2 + 1 + 3 = 6,
    // gross 20 + 16 + 30 = 66, discount 1 + 0 + 2 = 3, sold value 63. The unit price is then
    // worked back as 66 / 6 = 11.
    Line(10, 2, 5, "CAMISA", 1, 16, 0, "5.102");
    Line(11, 1, 5, "CAMISA", 3, 10, 2, "5.102");
    // Each difference keeps a line apart: description, type, CFOP, product (unit and CSOSN).
    Line(11, 2, 5, "CAMISA P", 1, 5, 0, "5.102");
    Line(11, 3, 5, "CAMISA", 1, 5, 0, "5.102", "SERVIÇO");
    Line(11, 4, 5, "CAMISA", 1, 5, 0, "5.405");
    Line(11, 5, 6, "CALCA", 2, 7, 0, "5.102");
    // Cancelled lines are not carried nor counted; a group of quantity 0 costs 0.
    Line(11, 6, 6, "CALCA", 9, 9, 0, "5.102");
    Exec("UPDATE VENDAITEM SET QTDECANCELADA = 9 WHERE NOTA_FISCAL = 11 AND COD_VENDAITEM = 6");
    // Quantity and gross are both 0, so working the unit price back would divide by zero; 0 is
    // expected instead. The line has no product and still comes out with unit UN and CST 500.
    Line(10, 3, 0, "FRETE", 0, 0, 0, "5.102", "SERVIÇO");
    U::Marca(*t->Database(), {10, 11}, 1);
    // GEN_ID with a step of 0 reads the generator without advancing it, so the merged document
    // must take exactly the next NF.
    const qint64 nfBefore = Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong();
    const int merged = U::Unifica(*t->Database(), Merge(1));
    // Codes are given anew from 1, following product, description, type and CFOP, with the line
    // without a product first.
    EXPECT_EQ(
        Row("VENDAITEM",
            "COD_VENDAITEM, COALESCE(COD_PRODUTO, 0), SERVICO, TIPOVENDAITEM, UNIDADE, CST, COD_CFOP, QTDE, VL_BRUTO, "
            "DESCONTO, VL_VENDIDO, VL_UNIT",
            "NOTA_FISCAL = ? ORDER BY 1", {merged}),
        "1|0|FRETE|SERVIÇO|UN|500|5.102|0|0|0|0|0 "
        "2|5|CAMISA|PRODUTO|PC|102|5.102|6|66|3|63|11 "
        "3|5|CAMISA|PRODUTO|PC|102|5.405|1|5|0|5|5 "
        "4|5|CAMISA|SERVIÇO|PC|102|5.102|1|5|0|5|5 "
        "5|5|CAMISA P|PRODUTO|PC|102|5.102|1|5|0|5|5 "
        "6|6|CALCA|PRODUTO|UN|500|5.102|2|14|0|14|7");
    EXPECT_EQ(Row("VENDA",
                  "NF, COD_CLIENTE, BO_ORCAMENTO, STATUS_NOTA, FORMA_PAGAMENTO, TOT_ITENS, TOTAL_BRUTO, TOTAL_LIQUIDO, "
                  "NOTA_TOT_RESTANTE, VENDEDOR",
                  "NOTA_FISCAL = ?", {merged}),
              // The items are the quantities sold (2 + 1 + 3 + 1 + 1 + 1 + 2), the net the sold
              // values (92) with each line's freight of 1 on top (8).
              QString("%1|3|N|VENDA|NÃO GERAR COBRANÇA|11|95|100|100|CAIXA").arg(nfBefore + 1));
    // The payment form raises no charge, so no receivable is written, and the merge leaves no row
    // in CAD_UPDATE, the table the clothing shop's stock movement writes to.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {merged}).toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
}

// Two documents as the back office leaves them (the header the rule over the lines; each line's
// sold value its gross less its discount, the freight, insurance, other expenses, ST and IPI beside
// it): the merged header is what the same lines typed into one document hold, worked by hand.
TEST_F(SaleMerge, TheMergedHeaderIsWhatTheSameLinesTypedIntoOneDocumentHold)
{
    // The net is worked from the line: 20 - 1 discount + 1 freight + 0.5 insurance + 0.25 other +
    // 2 ST + 1.5 IPI = 24.25.
    Document(20, 2, "SAÍDA", 20, 24.25);
    Line(20, 1, 5, "CAMISA", 2, 10, 1, "5.102");
    Exec("UPDATE VENDAITEM SET VL_SEGURO = 0.5, VL_OUTRAS_DESP = 0.25, BC_ICMS_ST = 12, VL_ICMS_SUBST = 2, VL_IPI = "
         "1.5, VL_CUSTO = 6 WHERE NOTA_FISCAL = 20");
    Exec("UPDATE VENDA SET NOTA_VL_FRETE = 1, NOTA_VL_SEGURO = 0.5, NOTA_VL_OUTRAS_DESP = 0.25, NOTA_BC_ICMS_SUBST = "
         "12, NOTA_VL_ICMS_SUBST = 2, NOTA_VL_IPI = 1.5, DESCONTO_PRODUTOS = 1, TOTAL_DESCONTO = 1, TOT_ITENS = 2 "
         "WHERE NOTA_FISCAL = 20");
    // Gross 10 + 8, less the service's discount of 2, plus two freights of 1 and an IPI of 0.75,
    // makes 18.75.
    Document(21, 4, "SAÍDA", 18, 18.75);
    Line(21, 1, 5, "CAMISA", 1, 10, 0, "5.102");
    Line(21, 2, 0, "MONTAGEM", 1, 8, 2, "5.102", "SERVIÇO");
    Exec("UPDATE VENDAITEM SET VL_IPI = 0.75, VL_CUSTO = 3 WHERE NOTA_FISCAL = 21 AND COD_VENDAITEM = 1");
    // The discount columns do not split as their names suggest: DESCONTO_PRODUTOS takes the
    // discounts of all lines, services included, TOTAL_DESCONTO those of products only and
    // DESCONTO_SERVICO those of services. The merged header follows the same split with 3, 1 and
    // 2.
    Exec("UPDATE VENDA SET NOTA_VL_FRETE = 2, NOTA_VL_IPI = 0.75, DESCONTO_PRODUTOS = 2, TOTAL_DESCONTO = 0, "
         "DESCONTO_SERVICO = 2, TOT_ITENS = 2 WHERE NOTA_FISCAL = 21");
    for (int source : {20, 21}) EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*t->Database(), source)), "");
    U::Marca(*t->Database(), {20, 21}, 1);
    // The total shown before merging adds up the headers' nets, 24.25 + 18.75, and must equal the
    // net of the merged document.
    EXPECT_EQ(U::Totais(*t->Database(), 1).Total, rtl::Currency(43));
    // Line costs are added as they stand, not multiplied by quantity: 6 + 3 = 9, though the first
    // line has 2 units. The percentages are taken over their own gross: 1 of 30 for products is
    // 3.33, and 2 of 8 for services is 25.
    const int merged = U::Unifica(*t->Database(), Merge(1));
    EXPECT_EQ(Row("VENDAITEM",
                  "COALESCE(COD_PRODUTO, 0), TIPOVENDAITEM, QTDE, VL_BRUTO, DESCONTO, VL_VENDIDO, VL_FRETE",
                  "NOTA_FISCAL = ? ORDER BY COD_VENDAITEM", {merged}),
              "0|SERVIÇO|1|8|2|6|1 5|PRODUTO|3|30|1|29|2");
    // Items 1 + 3; gross 8 + 30, of it 8 of services; discounts 2 (the service's) + 1; the net
    // 38 - 3 + 2 (ST) + 2.25 (IPI) + 3 (freight) + 0.5 (insurance) + 0.25 (other) = 43, what the
    // two documents amounted to.
    EXPECT_EQ(Row("VENDA",
                  "TOT_ITENS, TOTAL_BRUTO, TOTAL_SERVICO, TOTAL_CUSTO, DESCONTO_PRODUTOS, TOTAL_DESCONTO, "
                  "DESCONTO_SERVICO, PC_DESCONTO, PCDESCONTO_SERVICO, NOTA_BC_ICMS_SUBST, NOTA_VL_ICMS_SUBST, "
                  "NOTA_VL_IPI, NOTA_VL_FRETE, NOTA_VL_SEGURO, NOTA_VL_OUTRAS_DESP, TOTAL_LIQUIDO, "
                  "NOTA_TOT_REC_PARCIAL, NOTA_TOT_RESTANTE",
                  "NOTA_FISCAL = ?", {merged})
                  .toStdString(),
              "4|38|8|9|3|1|2|3,33|25|12|2|2,25|3|0,5|0,25|43|0|43");
    EXPECT_EQ(saletotals::Text(saletotals::Disagreements(*t->Database(), merged)), "");
}

TEST_F(SaleMerge, ATransmittedSourceKeepsItsMarkAndAnEmptySelectionWritesNothing)
{
    Document(10, 2, "SAÍDA", 50, 50);
    Document(11, 2, "SAÍDA", 70, 70);
    Line(10, 1, 5, "CAMISA", 1, 50, 0, "5.102");
    Line(11, 1, 5, "CAMISA", 1, 70, 0, "5.102");
    Exec("UPDATE VENDA SET NFE_TRANSMITIDA = 'S' WHERE NOTA_FISCAL = 11");
    U::Marca(*t->Database(), {10, 11}, 1);
    // Both documents carry mark 1, but the transmitted one is neither counted nor summed. The
    // total is the header's net of 50, while the merge below works from the line and adds its
    // freight, giving 51.
    EXPECT_EQ(U::Totais(*t->Database(), 1).Quantidade, 1);
    EXPECT_EQ(U::Totais(*t->Database(), 1).Total, rtl::Currency(50));
    const int merged = U::Unifica(*t->Database(), Merge(1));
    // The one line's 50 and its freight of 1.
    EXPECT_DOUBLE_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {merged}).toDouble(), 51);
    EXPECT_EQ(Row("VENDA", "COD_UNIFICANDO, COALESCE(COD_UNIFICA, 0)", "NOTA_FISCAL = 11"), "1|0");
    // Document 11 still has mark 1 without a merge code, so code 1 counts as unfinished and is
    // offered again instead of 2.
    EXPECT_EQ(U::Abertura(*t->Database()).Codigo, 1);
    // The resumed code holds only the transmitted document: nothing to merge, nothing written.
    const int before = Value("SELECT COUNT(*) FROM VENDA").toInt();
    try {
        U::Unifica(*t->Database(), Merge(1));
        ADD_FAILURE() << "merged an empty selection";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), U::kNadaSelecionado);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA").toInt(), before);
}

TEST_F(SaleMerge, TheUpperListFiltersByCustomerPeriodAndNumberWithParameters)
{
    Document(10, 2, "SAÍDA", 50, 50);
    Document(11, 4, "SAÍDA", 70, 70);
    // With both totals at 0 this document appears in none of the expected lists, not even the one
    // without a filter.
    Document(12, 4, "SAÍDA", 0, 0);
    Exec("UPDATE VENDA SET DT_VENDA = '2024-04-01 09:00' WHERE NOTA_FISCAL = 11");
    auto keys = [&](const U::TFiltro& f) {
        QVariantMap params;
        TQuery q(t->Database());
        // SqlLista fills params while it builds the text, so the binding loop has to come after
        // this line. Each map key is the name of a parameter in that text.
        q.SQL.SetText(U::SqlLista(f, params));
        for (auto it = params.cbegin(); it != params.cend(); ++it) q.ParamByName(it.key()).SetValue(it.value());
        QStringList out;
        for (q.Open(); !q.Eof(); q.Next()) out << q.FieldByName("NOTA_FISCAL")->AsString();
        return out.join(',');
    };
    const struct {
        // The values stand for customer, number, start date, end date and sort column, with -1 for
        // any customer and dates as day/month/year. In the third case the filter names customer 2,
        // yet number 11 finds a document of customer 4.
        U::TFiltro f;
        QString expected;
    } cases[] = {
        {{}, "11,10"},
        {{2, "", "", "", ""}, "10"},
        {{2, "11", "", "", ""}, "11"}, // a number lists any customer's
        {{-1, "", "01/04/2024", "30/04/2024", ""}, "11"},
        {{-1, "", "01/04/2024", "", ""}, "11,10"}, // one date alone is ignored
        {{-1, "1' or '1'='1", "", "", ""}, ""},    // typed text is a value, never SQL
        {{-1, "", "", "", "NF"}, "11,10"},
        {{-1, "", "", "", "NOTA_FISCAL; drop table venda"}, "11,10"}, // unknown sort columns fall back
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys(c.f), c.expected) << c.f.NfCupom.toStdString() << c.f.Ordem.toStdString();
}

} // namespace
