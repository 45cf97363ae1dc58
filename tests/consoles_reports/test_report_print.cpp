// The printed "Compras / Vendas" report on a small database: its totals against sums the test
// computes itself, the PDF text against reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them
// again), the two generations, and the run of "&Visualizar" when the database fails.

#include "consoles/reports/filVendaGrupoU.h"
#include "consoles/reports/relVendaPorGrupoU.h"
#include "core/SplashU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/Golden.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace RelVendaPorGrupo;
using rtl::Currency;
using VendaGrupoRules::TAgrupamento;
using VendaGrupoRules::TBaseData;
using VendaGrupoRules::TMovimento;

namespace {

// Holds a small database of May 2026 and the two ways of reading it: Modelo runs the report's own
// query, while SqlPorGrupo and Value sum the same rows independently. Tests compare the two, or
// print the model through PdfText.
class ReportPrint : public ::testing::Test {
protected:
    static inline const QDateTime kEmissao{QDate(2026, 6, 1), QTime(9, 5, 0)};

    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3550308', 'SÃO PAULO')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, NOME_MUNICIPIO) VALUES ('3304557', 'RIO DE JANEIRO')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (1, 'CENTRO')");
        Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE, BAIRRO_CODIGO, ENDERECO_RESIDENCIAL, "
            "NR_RESIDENCIAL, TELEFONE_RESIDENCIAL) VALUES (1, 'MARIA DA SILVA', 'ATIVO', '3550308', 1, 'RUA DAS "
            "FLORES', "
            "'12', '(11)3333-1111')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, COD_IBGE) VALUES (2, 'JOÃO PEREIRA', 'ATIVO', "
             "'3304557')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'BEBIDAS')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'LANCHES')");
        // The product's cost of 4 is what the cost reports use, because Line writes no cost on the
        // item itself.
        Product(10, 1, "REFRIGERANTE", 4);
        Product(11, 2, "X-TUDO", 6);
        // A product without a group: its lines must still be reported, under an empty group key.
        Product(12, QVariant(), "ENTREGA", 0);

        Sale(101, 1, 3, 1, 1);
        Line(101, 1, 10, 2, 10.00, "PRODUTO", "JUROS", 1.00); // service charge
        // Counts as 18.50 + 1.25 of freight = 19.75. The discount is not taken off again.
        Line(101, 2, 11, 1, 18.50, "PRODUTO", "DESCONTO", 2.00, "VL_FRETE", 1.25);
        Line(101, 3, 10, 1, 5.00, "PRODUTO", "QTDECANCELADA", 1); // cancelled
        Line(101, 4, 12, 1, 7.30, "SERVIÇO");
        Sale(102, 2, 3, 2, 2); // the second company
        Line(102, 1, 10, 1.5, 12.35, "PRODUTO");
        Line(102, 2, 11, 1, 8.00, "PRODUTO", "JUROS", 0.80);
        Sale(103, 1, 4, 1, 3, "STATUS", "DEVOLUÇÃO"); // a return
        Line(103, 1, 11, 1, 9.90, "PRODUTO");
        Sale(104, 1, 4, 1, 4, "EXCLUIDO", "S");
        Line(104, 1, 10, 1, 3.00, "PRODUTO");
        Sale(105, 2, 4, 1, 5);
        Line(105, 1, 12, 0, 4.00, "SERVIÇO"); // no quantity
        // The fiscal report selects by this mark, so it takes in the return 103 and leaves out 102
        // and 105.
        Exec("UPDATE VENDA SET STATUS_NOTA='EMITIDA', DT_TRANSMISSAO=DT_VENDA WHERE NOTA_FISCAL IN (101, 103)");
        Exec("UPDATE VENDA SET TOTAL_DESCONTO=2 WHERE NOTA_FISCAL=101"); // header discount: the lines carry it already

        // Cash with change, debit, cheque and a discount; cash with no change noted, credit,
        // deposit and boleto; nothing received for 105.
        Instalment(1, 101, 3, 20.00, {{"VL_REC_DINHEIRO", 30.00}, {"VL_TROCO_DINHEIRO", 10.00}});
        // Settled in full: 10.00 + 5.05 + 2.00 of discount = 17.05.
        Instalment(2, 101, 3, 17.05, {{"VL_REC_BANCO", 10.00}, {"VL_REC_CHEQUE", 5.05}, {"VL_DESCONTO", 2.00}});
        Instalment(3, 102, 3, 12.35, {{"VL_REC_DINHEIRO", 12.35}});
        // Receives 3 + 2 + 1 = 6.00 of 8.00, so 2.00 stays due on note 102.
        Instalment(4, 102, 3, 8.00, {{"VL_CARTAO_CREDITO", 3.00}, {"VL_REC_DEPOSITO", 2.00}, {"VL_REC_BOLETO", 1.00}});
        Instalment(5, 101, 3, 99.00, {{"VL_REC_DINHEIRO", 99.00}}, "CANCELADA"); // cancelled instalment
    }
    // The report handler is static and a test's lambda captures the test's locals, so it must not
    // survive into the next test.
    void TearDown() override
    {
        t_.reset();
        TfilVendaGrupoF::Relatorio() = nullptr;
    }

    int Exec(const QString& sql, const QVariantList& p = {}) { return t_->Database()->ExecSQL(sql, p); }
    // Reads the first column of the first row; parameters are bound by position, so p must follow
    // the order of the question marks.
    QVariant Value(const QString& sql, const QVariantList& p = {})
    {
        TQuery q(t_->Database());
        q.SQL.Add(sql);
        for (int i = 0; i < p.size(); ++i) q.Params()[i].SetValue(p[i]);
        q.Open();
        return q.Fields(0)->Value();
    }
    // A missing group is bound as a null typed as an integer, not as an untyped value.
    void Product(int code, const QVariant& grupo, const QString& name, double cost)
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, CUSTO, UNIDADE) VALUES "
             "(?, ?, ?, 'ATIVO', ?, ?, 'UN')",
             {code, QString::number(code), name, grupo.isValid() ? grupo : QVariant(QMetaType(QMetaType::Int)), cost});
    }
    // The sale is dated at noon of the given day in May 2026. One further column can be set by
    // name through col and v; the name is spliced into the SQL, so it must be a real column of
    // VENDA.
    void Sale(int key, int customer, int day, int company, int nf, const QString& col = {}, const QVariant& v = {})
    {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, ENTRADA_SAIDA, BO_ORCAMENTO, COD_EMPRESA, NF, "
             "VENDA_ENTREGAR) VALUES (?, ?, ?, 'SAÍDA', 'N', ?, ?, 'N')",
             {key, customer, QDateTime(QDate(2026, 5, day), QTime(12, 0)), company, nf});
        if (!col.isEmpty()) Exec("UPDATE VENDA SET " + col + "=? WHERE NOTA_FISCAL=?", {v, key});
    }
    // The value is the line's total and the unit price is derived from it, 10.00 for 2 giving
    // 5.00. With a quantity of zero the value itself becomes the unit price, which avoids a
    // division by zero. Up to two further columns are set afterwards by name, and pairs with an
    // empty name are skipped.
    void Line(int nota, int item, int product, double qty, double value, const QString& tipo, const QString& c1 = {},
              const QVariant& v1 = {}, const QString& c2 = {}, const QVariant& v2 = {})
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
             "TIPOVENDAITEM, QT_FISCAL) VALUES (?, ?, ?, (SELECT NOME_PRODUTO FROM PRODUTOS WHERE COD_PRODUTO=?), ?, "
             "?, ?, ?, 1)",
             {nota, item, product, product, qty, qty > 0 ? value / qty : value, value, tipo});
        for (const auto& [c, v] : {std::pair{c1, v1}, std::pair{c2, v2}})
            if (!c.isEmpty())
                Exec("UPDATE VENDAITEM SET " + c + "=? WHERE NOTA_FISCAL=? AND COD_VENDAITEM=?", {v, nota, item});
    }
    // An empty status is stored as null, not as an empty string, because the checks pick live
    // instalments with STATUS IS NULL. Only the columns named in paid are written, which is how an
    // instalment without a noted change is made.
    void Instalment(int code, int nota, int day, double value, std::map<QString, double> paid,
                    const QString& status = {})
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, DT_VENDA, VL_PARCELA, STATUS) VALUES (?, ?, ?, ?, ?)",
             {code, nota, QDateTime(QDate(2026, 5, day), QTime(12, 0)), value,
              status.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(status)});
        for (const auto& [c, v] : paid) Exec("UPDATE RECEBER SET " + c + "=? WHERE REC_CODIGO=?", {v, code});
    }

    // Options for the whole of May. The linhas flag is the inverse of AgruparProdutos: false asks
    // for the totals without the product lines.
    static TOpcoes Maio(TAgrupamento a = TAgrupamento::PorGrupo, bool linhas = true)
    {
        TOpcoes o;
        o.Agrupamento = a;
        o.AgruparProdutos = !linhas;
        o.Data1 = QDate(2026, 5, 1);
        o.Data2 = QDate(2026, 5, 31);
        o.Hora1 = o.Hora2 = "00:00";
        return o;
    }
    static TTextos Textos()
    {
        TTextos t;
        t.Data1 = "01/05/26";
        t.Data2 = "31/05/26";
        return t;
    }
    // Printed at a fixed moment: the clock's digits move the columns pdftotext lays out, on the
    // header and below it, so a run at another time would read another text.
    TModelo Modelo(const TOpcoes& o)
    {
        TModelo m = RelVendaPorGrupoU::Consulta(*t_->Database(), o, VendaGrupoRules::Monta(o), Textos(), false);
        m.Emissao = kEmissao;
        return m;
    }
    // The same rows summed by the database, by group: the report's conditions written out here.
    std::map<QString, Currency> SqlPorGrupo(const QString& valor, bool fiscal = false)
    {
        TQuery q(t_->Database());
        // The amount is an SQL expression spliced into the sum. The upper bound is the first of
        // June, exclusive, so all of 31 May counts, and the left join keeps products without a
        // group under ''. The fiscal form swaps the test on returns for the issued mark, so an
        // issued return is included.
        q.SQL.Add("SELECT coalesce(G.GRUPO,''), sum(" + valor +
                  ") FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL=I.NOTA_FISCAL "
                  "JOIN PRODUTOS P ON P.COD_PRODUTO=I.COD_PRODUTO LEFT JOIN GRUPO G ON G.CODIGO_GRUPO=P.CODIGO_GRUPO "
                  "WHERE V.DT_VENDA >= '2026-05-01' AND V.DT_VENDA < '2026-06-01' AND V.EXCLUIDO IS NULL "
                  "AND coalesce(I.QTDECANCELADA,0)=0 AND " +
                  QString(fiscal ? "V.STATUS_NOTA='EMITIDA'" : "coalesce(V.STATUS,'')<>'DEVOLUÇÃO'") + " GROUP BY 1");
        q.Open();
        std::map<QString, Currency> out;
        // Rounded once per group, after summing, in the same way as DoModelo, so that the two maps
        // can be compared for equality.
        for (; !q.Eof(); q.Next()) out[q.Fields(0)->AsString()] = rtl::RoundCents(q.Fields(1)->AsCurrency());
        return out;
    }
    // The pointer to member chooses which total is read, so one helper serves sale, cost and total
    // alike.
    static std::map<QString, Currency> DoModelo(const TModelo& m, Currency TTotais::*campo)
    {
        std::map<QString, Currency> out;
        for (const TGrupo& g : m.Grupos) out[g.Chave] = rtl::RoundCents(g.Totais.*campo);
        return out;
    }
    static Currency Soma(const std::map<QString, Currency>& m)
    {
        Currency s;
        for (const auto& [k, v] : m) s += v;
        return s;
    }
    // Generates the report, exports it to a temporary PDF and returns the text that pdftotext
    // extracts with its layout kept. The program must be on the path. The directory is deleted on
    // return, so the output is read before that. A png name also saves the first page to the
    // system's temporary directory, for viewing only.
    QString PdfText(TrelVendaPorGrupoF& r, const QString& png = {})
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("rel.pdf");
        EXPECT_TRUE(r.Gera()) << r.ErrorText().toStdString();
        EXPECT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
        if (!png.isEmpty()) r.QuickRep1->PageImage(1, 96).save(QDir::temp().filePath(png));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Queries, prints and compares with the named reference text. On a mismatch the whole text
    // goes to the test's output.
    void Golden(const TOpcoes& o, const QString& name, const QString& png = {})
    {
        TrelVendaPorGrupoF r(o, Modelo(o));
        const QString text = PdfText(r, png);
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_REPORTS_GOLDEN_DIR) + "/" + name, text))
            << text.toStdString();
    }

    std::unique_ptr<TestDatabase> t_;
};

// What a line sells for: the sold value plus taxes, freight, insurance and other expenses. Each
// addend needs its coalesce, since a single null would make the whole sum null.
const char* const kVenda = "I.VL_VENDIDO+coalesce(I.VL_ICMS_SUBST,0)+coalesce(I.VL_IPI,0)+coalesce(I.VL_FRETE,0)"
                           "+coalesce(I.VL_SEGURO,0)+coalesce(I.VL_OUTRAS_DESP,0)";

TEST_F(ReportPrint, GroupAndGrandTotalsAreTheDatabaseSums)
{
    const QString venda = kVenda;
    // The service charge sits inside the sold value, so leaving it out means subtracting it: the
    // first line of 101 goes from 10.00 to 9.00.
    const QString semTaxa = venda + "-coalesce(I.JUROS,0)";
    // A cost of zero on the item counts as missing and falls back to the product's cost: 1.5 of
    // product 10 costs 1.5 x 4 = 6.00.
    const QString custo = "coalesce(nullif(I.VL_CUSTO,0),P.CUSTO)*I.QTDE";
    auto with = [](auto f) {
        TOpcoes o = Maio();
        f(o);
        return o;
    };
    // Each case ties a set of options to the SQL expression that must reproduce it and to the
    // model's field holding the result. With the service charge the groups come to 22.35 for
    // BEBIDAS, 27.75 for LANCHES and 11.30 for no group, 61.40 in all.
    const struct {
        const char* name;
        TOpcoes o;
        QString sql;
        bool fiscal;
        Currency TTotais::*campo;
    } cases[] = {
        {"with the service charge", Maio(), venda, false, &TTotais::Total},
        {"without it", with([](TOpcoes& o) { o.ComTaxa = false; }), semTaxa, false, &TTotais::Total},
        {"fiscal: the return counts", with([](TOpcoes& o) { o.ApenasFiscal = true; }), venda, true, &TTotais::Total},
        {"totals only", Maio(TAgrupamento::PorGrupo, false), venda, false, &TTotais::Total},
        {"cost layout, cost", with([](TOpcoes& o) { o.VerCusto = true; }), custo, false, &TTotais::Custo},
        {"cost layout, sale", with([](TOpcoes& o) { o.VerCusto = true; }), venda, false, &TTotais::Venda},
        {"cost totals only, cost", with([](TOpcoes& o) {
             o.VerCusto = true;
             // Set by hand because the lambda starts from Maio(), which has the product lines on.
             o.AgruparProdutos = true;
         }),
         custo, false, &TTotais::Custo},
    };
    for (const auto& c : cases) {
        const TModelo m = Modelo(c.o);
        const auto sql = SqlPorGrupo(c.sql, c.fiscal);
        // Comparing whole maps also catches a group that is missing or one too many, such as the
        // empty key of the delivery.
        EXPECT_EQ(DoModelo(m, c.campo), sql) << c.name;
        EXPECT_EQ(rtl::RoundCents(m.Geral.*c.campo), Soma(sql)) << c.name;
    }
    // Products and services apart (by line, not grouped): the delivery line is a service.
    TOpcoes o = Maio(TAgrupamento::PorDia);
    o.VerCusto = true;
    const TModelo m = Modelo(o);
    Currency servicos;
    for (const TGrupo& g : m.Grupos) servicos += g.Totais.Servicos;
    // The service with no quantity still adds its value of 4.00.
    EXPECT_EQ(servicos, Currency(7.30) + Currency(4.00));
    // Only the sold values, 48.85 in all; the freight of 1.25 is not part of this figure.
    EXPECT_EQ(m.Geral.Produtos, Currency(10.00 + 18.50 + 12.35 + 8.00));
}

TEST_F(ReportPrint, BreakdownByNoteIsTheReceivablesSums)
{
    TOpcoes o = Maio(TAgrupamento::PorPedido);
    o.MostrarPgto = true;
    const TModelo m = Modelo(o);
    // The return and the deleted sale give no group, while 105 keeps its own although it has no
    // instalments.
    ASSERT_EQ(m.Grupos.size(), 3u); // 101, 102, 105
    Currency dinheiro;
    for (const TGrupo& g : m.Grupos) {
        // When grouping by order the group's key is the note number as text.
        const int nota = g.Chave.toInt();
        // Sums an expression over the note's live instalments. The status test drops the cancelled
        // one of 99.00, and the outer coalesce gives 0 for note 105.
        auto soma = [&](const char* expr) {
            return Currency(
                Value(
                    QString("SELECT coalesce(sum(%1),0) FROM RECEBER WHERE NOTA_FISCAL=? AND STATUS IS NULL").arg(expr),
                    {nota})
                    .toDouble());
        };
        EXPECT_EQ(g.Pagamentos[pgDinheiro], soma("coalesce(VL_REC_DINHEIRO,0)-coalesce(VL_TROCO_DINHEIRO,0)")) << nota;
        EXPECT_EQ(g.Pagamentos[pgDebito], soma("VL_REC_BANCO")) << nota;
        EXPECT_EQ(g.Pagamentos[pgCredito], soma("VL_CARTAO_CREDITO")) << nota;
        EXPECT_EQ(g.Pagamentos[pgCheque], soma("VL_REC_CHEQUE")) << nota;
        EXPECT_EQ(g.Pagamentos[pgDeposito], soma("VL_REC_DEPOSITO")) << nota;
        EXPECT_EQ(g.Pagamentos[pgDesconto], soma("VL_DESCONTO")) << nota;
        // What is due: the instalments less everything received, boleto included; a null change is 0.
        EXPECT_EQ(g.Pagamentos[pgAPrazo],
                  soma("VL_PARCELA") -
                      soma("coalesce(VL_REC_DINHEIRO,0)-coalesce(VL_TROCO_DINHEIRO,0)+coalesce(VL_REC_CHEQUE,0)"
                           "+coalesce(VL_REC_DEPOSITO,0)+coalesce(VL_REC_BOLETO,0)+coalesce(VL_REC_BANCO,0)"
                           "+coalesce(VL_CARTAO_CREDITO,0)+coalesce(VL_DESCONTO,0)"))
            << nota;
        dinheiro += g.Pagamentos[pgDinheiro];
    }
    EXPECT_EQ(m.Grupos[1].Pagamentos[pgDinheiro], Currency(12.35)) << "cash with a null change";
    // Note 102 is billed 12.35 + 8.00 = 20.35 and received 12.35 + 3.00 + 2.00 + 1.00 = 18.35. A
    // null change that spread through the subtraction would lose the cash and leave more due.
    EXPECT_EQ(m.Grupos[1].Pagamentos[pgAPrazo], Currency(2.00)) << "the null change takes nothing off";
    EXPECT_EQ(m.Pagamentos[pgDinheiro], dinheiro);

    // Printed twice (the page count, then the PDF), the grand cash is still counted once, and a
    // group order other than the first pass's changes nothing.
    TrelVendaPorGrupoF r(o, m);
    const QString text = PdfText(r);
    // The grand cash is 20.00 from note 101, after its change, plus 12.35 from 102. A total
    // accumulated again on each pass would print another figure.
    EXPECT_EQ(text.count("Dinheiro: 32,35"), 1) << text.toStdString();
    o.Ordem = VendaGrupoRules::TOrdem::Valor;
    EXPECT_EQ(Modelo(o).Pagamentos[pgDinheiro], dinheiro);
}

TEST_F(ReportPrint, GoldenFiles)
{
    Golden(Maio(), "por_grupo_linhas.txt");
    Golden(Maio(TAgrupamento::PorGrupo, false), "por_grupo_total.txt");
    TOpcoes custo = Maio();
    custo.VerCusto = true;
    Golden(custo, "custo_linhas.txt");
    TOpcoes pedido = Maio(TAgrupamento::PorPedido);
    // Customer 1 has a full address and customer 2 only a city, so this reference covers both
    // forms of the address.
    pedido.MostrarPgto = pedido.MostrarEndereco = true;
    Golden(pedido, "por_pedido_pagamentos.txt", "relvendaporgrupo-pedido.png");
    Golden(Maio(TAgrupamento::PorCidade, false), "por_cidade_total.txt");
    TOpcoes lab = Maio(TAgrupamento::PorGrupo, true);
    // Ramo is the only option that differs from por_grupo_linhas.txt, so the two references show
    // what it alone changes.
    lab.Ramo = "LABORATÓRIO";
    Golden(lab, "laboratorio.txt");
}

TEST_F(ReportPrint, PurchasesByMonthOfEntry)
{
    // Turns two of the sales into purchases, entered two days after their date. The others remain
    // sales and must stay out of the report.
    Exec("UPDATE VENDA SET ENTRADA_SAIDA='ENTRADA', NOTA_DT_ENTRADA=DT_VENDA+2, NF_ENTRADA=NF WHERE NOTA_FISCAL IN "
         "(101, 102)");
    TOpcoes o = Maio(TAgrupamento::PorMes, false);
    o.Movimento = TMovimento::Compra;
    o.BaseData = TBaseData::Entrada;
    Golden(o, "compras_por_mes_entrada.txt");
}

TEST_F(ReportPrint, PlaceTotalsAddUpAndPagesCountRight)
{
    const TModelo m = Modelo(Maio(TAgrupamento::PorCidade, false));
    Currency soma;
    for (const TGrupo& g : m.Grupos) soma += g.Totais.Total;
    // Compared without rounding: the grand total has to be the exact sum of its groups.
    EXPECT_EQ(m.Geral.Total, soma);
    EXPECT_TRUE(m.Layout.Lugares);

    // Enough lines for several pages: every page says n/N.
    for (int i = 10; i < 150; ++i) Line(101, i, 10, 1, 1.00, "PRODUTO");
    // The model is queried only after the extra lines are inserted; it is a snapshot and would not
    // pick them up later.
    TrelVendaPorGrupoF r(Maio(), Modelo(Maio()));
    const QString text = PdfText(r);
    // TotalPaginas is read after PdfText, once the report has been generated. Three pages or more
    // make the page numbers worth checking.
    ASSERT_GE(r.TotalPaginas, 3);
    for (int p = 1; p <= r.TotalPaginas; ++p)
        EXPECT_TRUE(text.contains(QString("Página:%1/%2").arg(p).arg(r.TotalPaginas))) << p;

    // Printing from the preview after previewing gives the same pages.
    QStringList vistos;
    // The hook receives the printer in place of a preview window and generates twice, as
    // previewing and then printing would. The text of all pages is kept for each run, so leftovers
    // from the first show up as a difference.
    SetPreviewHook([&vistos](TQRPrinter& printer) {
        for (int i = 0; i < 2; ++i) {
            printer.Generate();
            QString all;
            for (const TQRPage& pg : printer.Pages().pages) all += pg.Text();
            vistos << all;
        }
    });
    r.Preview();
    // The hook refers to a local list, so it is removed before the test ends.
    SetPreviewHook(nullptr);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0], vistos[1]);
    EXPECT_TRUE(vistos[0].contains(QString("Página:1/%1").arg(r.TotalPaginas)));
}

TEST_F(ReportPrint, AnEmptyResultPrintsTheHeaderAndTheSummary)
{
    TOpcoes o = Maio();
    // No sale of the fixture falls in July, so the model has no groups.
    o.Data1 = o.Data2 = QDate(2026, 7, 1);
    TrelVendaPorGrupoF r(o, Modelo(o));
    const QString text = PdfText(r);
    EXPECT_TRUE(text.contains("RELATÓRIO DE VENDAS POR GRUPO")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total Geral"));
    EXPECT_TRUE(text.contains("0,00"));
    EXPECT_EQ(r.TotalPaginas, 1);
}

TEST_F(ReportPrint, TheDialogHandsItsTextsToTheReport)
{
    TfilVendaGrupoContexto ctx;
    ctx.Db = t_->Database();
    ctx.Hoje = QDate(2026, 5, 10);
    TfilVendaGrupoF f(nullptr, ctx);
    f.FormShow(nullptr);
    // The combo box is set by position, so the customer's code is first looked up in CodClientes,
    // which runs parallel to the items.
    f.cbCliente->SetItemIndex(int(f.CodClientes.indexOf("1")));
    f.lbGrupos->SetItemIndex(0);
    // The filter reads the groups from the selected list, so the highlighted one has to be moved
    // there before the texts are taken.
    TfilVendaGrupoF::Move(f.lbGrupos, f.lbGruposSel, false);
    const TTextos t = f.Textos();
    EXPECT_EQ(LinhaFiltro(f.Opcoes(), t), "CLIENTE: MARIA DA SILVAGRUPO(S):BEBIDAS");
    // With today set to 10 May the dialog proposes the whole month, which is where the two dates
    // come from.
    EXPECT_EQ(Titulo(f.Opcoes(), t), "RELATÓRIO DE VENDAS POR GRUPO - PERÍODO: 01/05/26 a 31/05/26");
}

TEST_F(ReportPrint, ADatabaseErrorLeavesNoProgressWindowAndTheButtonEnabled)
{
    // The progress window is reached through the global SplashF, so the test supplies one when
    // none exists yet.
    std::unique_ptr<TSplashF> propria;
    if (!SplashF) {
        propria = std::make_unique<TSplashF>();
        SplashF = propria.get();
    }
    TfilVendaGrupoContexto ctx;
    ctx.Db = t_->Database();
    ctx.Hoje = QDate(2026, 5, 10);
    TfilVendaGrupoF f(nullptr, ctx);
    f.FormShow(nullptr);
    bool mostrou = false;
    SetPreviewHook([&](TQRPrinter&) { mostrou = true; });
    // The query fails as it opens: its table is gone.
    TfilVendaGrupoF::Relatorio() = [&](QWidget* owner, TDatabase& db, const TOpcoes& o,
                                       const VendaGrupoRules::TConsulta& c) {
        // The query arrives as const, so a copy is altered. Its text is broken only here, after
        // the dialog has built it, so the failure comes from the database and not from the
        // options.
        VendaGrupoRules::TConsulta ruim = c;
        ruim.Linhas.replaceInStrings("FROM VENDA", "FROM VENDA_QUE_NAO_EXISTE");
        RelVendaPorGrupoU::Visualiza(owner, db, o, ruim, {}, false, {});
    };
    // The error has to reach the caller, and the checks below show that the dialog still cleaned
    // up on the way out: the window hidden, the button usable again and no preview opened.
    EXPECT_ANY_THROW(f.VisualizarClick());
    EXPECT_FALSE(SplashF->isVisible());
    EXPECT_TRUE(f.btVisualizar->Enabled());
    EXPECT_FALSE(mostrou);
    SetPreviewHook(nullptr);
}

} // namespace
