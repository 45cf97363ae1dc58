// The daily recomputation's writes on the test database: a stay's call lines from a call-log
// file the test writes, the sale's totals and bill breakdown, and the once-a-day marker taken by
// two stations.
#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaDiariasGrava.h"
#include "consoles/browser/PesqVendaDiariasPasso.h"
#include "consoles/browser/PesqVendaLigacoes.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "services/stays/SaleDocumentStayCharges.h"

#include <QFile>
#include <QTemporaryDir>

using namespace PesqVendaRules;

namespace {

// Builds one call record in the fixed-width layout that PostaLigacoes reads. Fields are found by
// column alone, so the record starts as 110 blanks and each value is laid over its own range.
QString LinhaCentral(const QString& ramal, const QString& numero, const QString& hora, const QString& data,
                     const QString& preco, const QString& duracao = "00:02:03")
{
    QString l(110, u' ');
    // Columns are counted from 1, string positions from 0. The text is padded or cut to exactly
    // the field's width; a longer or shorter one would change the length of the record and push
    // the later fields out of their columns.
    auto poe = [&](int coluna, int largura, const QString& texto) {
        l.replace(coluna - 1, largura, texto.leftJustified(largura, u' ', true));
    };
    poe(18, 5, ramal);
    poe(24, 20, numero);
    poe(45, 8, hora);
    poe(54, 8, duracao);
    poe(63, 10, data);
    // Prices sit at the right of their eight columns, so "1,50" gets four blanks before it. The
    // padding done in poe then has nothing left to add.
    poe(77, 8, preco.rightJustified(8));
    poe(86, 25, "CAMPINAS");
    return l;
}

// Gives each test a sale 900 that is an open stay with an apartment, a consumption and a call
// line. Their gross is 300 + 12 + 7 = 319 and the discount 10, so the net is 309; the expected
// totals further down start from these numbers. The call file lives in a temporary directory that
// goes away with the fixture.
class DailyChargesDb : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        caminho_ = dir_.filePath("central.txt");
        // PROD_RAMAL ties telephone extension 205 to the unit. Calls are matched to the stay
        // through it, so the product must carry the extension used in the test file.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_RAMAL, PROD_TIPOITEM) "
             "VALUES (10, 'APTO 101', 'ATIVO', 101, '205', 'APARTAMENTO')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (20, 'AGUA', 'ATIVO')");
        // The freight is left null on purpose, so that the totals have to treat a null as zero.
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
             "STATUS_NOTA, "
             "NOTA_VL_FRETE) VALUES (900, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO', NULL)",
             {kChegada});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "DESCONTO, VL_VENDIDO, "
             "INICIO) VALUES (900, 1, 10, 'APTO 101', 2, 150, 300, 10, 290, ?)",
             {kChegada});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "DESCONTO, VL_VENDIDO) "
             "VALUES (900, 2, 20, 'AGUA', 3, 4, 12, 0, 12)");
        // Typed by hand, this line has neither a product nor a TIPOVENDAITEM. LinhasLigacao
        // therefore counts it by its text, while Ligacoes, which filters on the type, does not
        // list it.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
             "VL_VENDIDO) "
             "VALUES (900, 3, 'LIGACAO MANUAL', 1, 7, 7, 0, 7)");
    }
    // Replaces the whole file on each call. The local QFile is closed on return, so its content is
    // on disk before PostaLigacoes opens it.
    void Arquivo(const QStringList& linhas)
    {
        QFile f(caminho_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A title line comes first and lines end in CR LF. The title is not a call record, yet the
        // test expects it not to be counted among the ignored lines.
        f.write((QStringLiteral("CENTRAL TELEFONICA\r\n") + linhas.join("\r\n") + "\r\n").toLatin1());
    }
    // Sale, line, open flag and arrival. The flag and the arrival decide whether calls are posted
    // at all and from which moment on.
    TEstadiaLigacoes Estadia() const { return {900, 1, "S", kChegada}; }
    // Lists the posted calls as text=value. The text is cut to 17 characters, which just holds
    // "02:03 MIN P/ 1111"; for a call of an hour or more the cut falls right after "P/" and the
    // number is lost.
    QStringList Ligacoes()
    {
        QStringList out;
        for (const QVariantList& l :
             data::CachedRows(db(), "SELECT SERVICO, VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 900 AND "
                                    "TIPOVENDAITEM = 'SERVIÇO' ORDER BY SERVICO"))
            out << l.value(0).toString().left(17) + "=" + QString::number(l.value(1).toDouble());
        return out;
    }
    // Counts call lines by their wording, so posted and typed ones are both included. It shows
    // whether a run replaced the earlier lines or added to them.
    int LinhasLigacao()
    {
        return Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 900 AND (SERVICO LIKE '%MIN P/%' OR SERVICO "
                     "STARTING WITH 'LIGA')")
            .toInt();
    }

    // Yesterday at 14:00, seen from the 10 December that the passes use as today. With noon and
    // two hours of grace, the second day starts right after 14:00 on the 10th.
    const QDateTime kChegada{QDate(2026, 12, 9), QTime(14, 0)};
    QTemporaryDir dir_;
    QString caminho_;
};

} // namespace

// Posting replaces the stay's call lines as a set, and it may do so once the file has been read. A
// missing file, a failed read and a closed stay must each leave the lines that are there.
TEST_F(DailyChargesDb, CallsPostedReplacedAndKeptOnBadFiles)
{
    // No file: the earlier lines stay, the typed "LIGA" line among them.
    TPostagemLigacoes r = PostaLigacoes(db(), Estadia(), caminho_);
    EXPECT_FALSE(r.Lidas);
    EXPECT_EQ(LinhasLigacao(), 1);

    // Two of the six records become lines. 2222 starts at the very moment of arrival and is left
    // out, as later calls alone count; 3333 costs nothing and 4444 belongs to another extension.
    // 5555 is accepted although 08:00 is an earlier hour than the arrival's, because date and hour
    // are compared together.
    Arquivo({LinhaCentral("205", "1111", "14:01:00", "09/12/2026", "1,50"),
             LinhaCentral("205", "2222", "14:00:00", "09/12/2026", "9,00"), "LINHA TRUNCADA",
             LinhaCentral("205", "3333", "15:00:00", "09/12/2026", "0,00"),
             LinhaCentral("206", "4444", "15:00:00", "09/12/2026", "2,00"),
             LinhaCentral("205", "5555", "08:00:00", "10/12/2026", "3,25", "01:02:03")});
    r = PostaLigacoes(db(), Estadia(), caminho_);
    EXPECT_TRUE(r.Lidas);
    EXPECT_TRUE(r.Lancadas);
    // Just the truncated record counts as ignored. The well-formed calls that were passed over for
    // their moment, price or extension are not part of this number.
    EXPECT_EQ(r.Ignoradas, 1);
    // In the order of the query, by text, so "01H" comes before "02:03". The decimal comma of the
    // file has been read: "3,25" is stored as 3.25.
    const QStringList esperadas{"01H 02:M03 MIN P/=3.25", "02:03 MIN P/ 1111=1.5"};
    EXPECT_EQ(Ligacoes(), esperadas);
    EXPECT_EQ(LinhasLigacao(), 2); // the typed "LIGA" line was replaced
    // The shape of a posted call: quantity 1, the same amount as unit, gross and net value, and no
    // product.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 900 AND TIPOVENDAITEM = 'SERVIÇO' AND QTDE = 1 "
                    "AND VL_UNIT = VL_BRUTO "
                    "AND VL_BRUTO = VL_VENDIDO AND COD_PRODUTO IS NULL"),
              2);

    // Twice: the same lines.
    PostaLigacoes(db(), Estadia(), caminho_);
    EXPECT_EQ(Ligacoes(), esperadas);

    // A file that cannot be read removes nothing: the process's own memory is a file whose
    // reading fails, whoever runs the test.
    EXPECT_THROW(PostaLigacoes(db(), Estadia(), "/proc/self/mem"), rtl::Exception);
    EXPECT_EQ(Ligacoes(), esperadas);

    // A closed stay is left alone; a file gone leaves the lines.
    EXPECT_FALSE(PostaLigacoes(db(), {900, 1, "N", kChegada}, caminho_).Lidas);
    QFile::remove(caminho_);
    PostaLigacoes(db(), Estadia(), caminho_);
    EXPECT_EQ(Ligacoes(), esperadas);
}

TEST_F(DailyChargesDb, TotalsAndBreakdownAreTheSumsOfTheLines)
{
    // A cancelled line of the same product as the fixture's consumption line. It would raise
    // gross, net and consumption if the cancelled quantity were not looked at.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
         "VL_VENDIDO, "
         "QTDECANCELADA) VALUES (900, 4, 20, 'CERVEJA', 1, 9, 9, 0, 9, 1)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, VL_VENDIDO) "
         "VALUES (900, 5, 'LAVANDERIA', 2, 15, 30, 0, 30)");
    const SaleDocumentSave::TStayTotals t = SaleDocumentSave::StoreStayTotals(db(), 900, true);
    // 300 + 12 + 7 + 30 is 349 gross, less the discount of 10.
    EXPECT_EQ(t.TotalLiquido, rtl::Currency(339)); // a null freight counts as 0
    // Begins at FROM, so that a column list can be put before it and a further condition after it.
    // The stored totals are thus checked against sums made by the database itself.
    const QString naoCanceladas = " FROM VENDAITEM WHERE NOTA_FISCAL = 900 AND QTDECANCELADA IS NULL";
    EXPECT_EQ(Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = 900").toDouble(),
              Value("SELECT SUM(VL_BRUTO)" + naoCanceladas).toDouble());
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 900").toDouble(),
              Value("SELECT SUM(VL_BRUTO) - SUM(DESCONTO)" + naoCanceladas).toDouble());
    // Nothing has been received in part, so what remains is the full net.
    EXPECT_EQ(Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 900").toDouble(), 339.0);
    struct Par {
        const char* qt;
        const char* tot;
        const char* onde;
    };
    // Each pair of columns against the lines it must sum: lodging 2 and 290, laundry 2 and 30,
    // calls 1 and 7, consumption 3 and 12. The values are net, which is why lodging shows 290 and
    // not the gross 300.
    const Par pares[] = {
        {"NOTA_QT_HOSP", "NOTA_TOT_HOSP", " AND COD_PRODUTO = 10"},
        {"NOTA_QT_LAV", "NOTA_TOT_LAV", " AND SERVICO STARTING WITH 'LAVA'"},
        {"NOTA_QT_LIG", "NOTA_TOT_LIG", " AND SERVICO STARTING WITH 'LIGA'"},
        {"NOTA_QT_FRIG", "NOTA_TOT_FRIG", " AND COD_PRODUTO = 20"},
    };
    for (const Par& p : pares) {
        EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 900").arg(p.qt)).toDouble(),
                  Value("SELECT SUM(QTDE)" + naoCanceladas + p.onde).toDouble())
            << p.qt;
        EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = 900").arg(p.tot)).toDouble(),
                  Value("SELECT SUM(VL_VENDIDO)" + naoCanceladas + p.onde).toDouble())
            << p.tot;
    }
}

// A line's amounts as the daily charges store them: what is not given stays as stored, the net
// follows the gross and discount as they stand after the change, a cancelled line may be left out.
TEST_F(DailyChargesDb, ALinesAmountsAreStoredOverTheLineAsItStands)
{
    Exec("UPDATE VENDAITEM SET QTDECANCELADA = 3 WHERE NOTA_FISCAL = 900 AND COD_VENDAITEM = 2");
    using SaleDocumentSave::TStayLineAmounts;
    // An empty argument leaves its field unset, which means "keep what is stored" and is not the
    // same as passing 0. The two flags ask for the net to be worked out again and for a cancelled
    // line to be passed over.
    auto amounts = [](std::optional<double> qtde, std::optional<double> bruto, std::optional<double> desconto,
                      std::optional<double> vendido, bool net, bool skip) {
        TStayLineAmounts a;
        a.Qtde = qtde;
        if (bruto) a.VlBruto = rtl::Currency(*bruto);
        if (desconto) a.Desconto = rtl::Currency(*desconto);
        if (vendido) a.VlVendido = rtl::Currency(*vendido);
        a.NetFromGross = net;
        a.SkipCancelled = skip;
        return a;
    };
    struct Case {
        const char* name;
        int item;
        TStayLineAmounts amounts;
        bool changed;
        const char* row; // QTDE | VL_BRUTO | DESCONTO | VL_VENDIDO afterwards
    };
    // The net is worked out from the row after the change: 450 - 10 = 440 with the stored
    // discount, 300 - 25.5 = 274.5 with the stored gross. A new quantity does not touch the gross,
    // so 5 units keep their 12. The result is true if a row was written, even when its values come
    // out the same, as with the recomputed 290.
    const Case cases[] = {
        {"new gross, stored discount", 1, amounts(3, 450, {}, {}, true, true), true, "3|450|10|440"},
        {"stored gross, new discount", 1, amounts({}, {}, 25.5, {}, true, false), true, "2|300|25.5|274.5"},
        {"net given as it is", 1, amounts({}, {}, {}, 111, false, false), true, "2|300|10|111"},
        {"the net wins over a net given", 1, amounts({}, {}, {}, 111, true, false), true, "2|300|10|290"},
        {"nothing given", 1, amounts({}, {}, {}, {}, false, false), false, "2|300|10|290"},
        {"cancelled line left out", 2, amounts(5, 20, {}, {}, true, true), false, "3|12|0|12"},
        {"cancelled line written", 2, amounts(5, {}, {}, {}, false, false), true, "5|12|0|12"},
        {"no such line", 9, amounts(1, 1, {}, {}, true, false), false, ""},
    };
    for (const Case& c : cases) {
        // Each case runs in a transaction of its own that is rolled back, so the next one starts
        // from the fixture's values again. The row has to be read before the rollback, while the
        // change can still be seen.
        db().StartTransaction();
        EXPECT_EQ(SaleDocumentSave::StoreStayLine(db(), 900, c.item, c.amounts), c.changed) << c.name;
        const QVariantList r = data::CachedRow(db(),
                                               "SELECT QTDE, VL_BRUTO, DESCONTO, VL_VENDIDO FROM VENDAITEM WHERE "
                                               "NOTA_FISCAL = 900 AND COD_VENDAITEM = ?",
                                               {c.item});
        QStringList row;
        for (const QVariant& v : r) row << QString::number(v.toDouble());
        // For a line that does not exist no values come back, and the joined text is empty.
        EXPECT_EQ(row.join('|'), QString::fromUtf8(c.row)) << c.name;
        db().Rollback();
    }
}

// The moments typed for a stay: the sale's arrival and departure, the row's start and the start of
// every line of its combined rental, in whichever sale; a row gone since writes none of it.
TEST_F(DailyChargesDb, TheTypedMomentsMoveTheSaleTheRowAndItsCombinedLines)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
         "STATUS_NOTA) VALUES (905, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO')",
         {kChegada});
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, INICIO, VENDAITEM_CODCOMBINADA) VALUES "
         "(905, 1, 'LOCAÇÃO', 1, ?, 77)",
         {kChegada});
    Exec("UPDATE VENDAITEM SET VENDAITEM_CODCOMBINADA = 77 WHERE NOTA_FISCAL = 900 AND COD_VENDAITEM = 2");
    const QDateTime chegada(QDate(2026, 12, 8), QTime(9, 0)), saida(QDate(2026, 12, 12), QTime(12, 0));
    // Each moment as its day and hour ("2026-12-08 09"), empty when none.
    auto state = [this] {
        auto moment = [](const QVariant& v) { return v.toString().left(13); };
        QStringList out;
        for (const QVariantList& r :
             data::CachedRows(db(), "SELECT NOTA_FISCAL, CAST(DT_VENDA AS VARCHAR(24)), "
                                    "CAST(NOTA_DT_ENTRADA AS VARCHAR(24)) FROM VENDA ORDER BY 1"))
            out << r.value(0).toString() + " " + moment(r.value(1)) + " " + moment(r.value(2));
        for (const QVariantList& r : data::CachedRows(db(), "SELECT NOTA_FISCAL, COD_VENDAITEM, CAST(INICIO AS "
                                                            "VARCHAR(24)) FROM VENDAITEM ORDER BY 1, 2"))
            out << r.value(0).toString() + "/" + r.value(1).toString() + " " + moment(r.value(2));
        return out;
    };
    const QStringList before = state();
    EXPECT_THROW(SaleDocumentSave::ChangeStayDates(db(), 900, 9, chegada, saida, 77), EUpdateConflict);
    EXPECT_EQ(state(), before);
    SaleDocumentSave::ChangeStayDates(db(), 900, 1, chegada, saida, 77);
    EXPECT_EQ(state(), (QStringList{"900 2026-12-08 09 2026-12-12 12", "905 2026-12-09 14 ", "900/1 2026-12-08 09",
                                    "900/2 2026-12-08 09", "900/3 ", "905/1 2026-12-08 09"}));
}

TEST_F(DailyChargesDb, OneStationTakesTheDayAndTheAfternoon)
{
    // A second connection to the same database plays the other station.
    TDatabase outra;
    outra.Params = t_->Params();
    outra.Open();
    const QDate hoje(2026, 12, 10);
    // The state left by yesterday: its date in the marker and its afternoon already done.
    Exec("UPDATE CONFIGURACOES SET ATUALIZOU_DIARIA = ?, PASSOU_MEIODIA = 'S'",
         {QDateTime(hoje.addDays(-1), QTime(0, 0))});
    // Both timers fire in the same second: one station runs the day's pass.
    EXPECT_TRUE(TomaDiaDiaria(db(), hoje));
    EXPECT_FALSE(TomaDiaDiaria(outra, hoje));
    // Taking the day also clears the afternoon flag. Without that, yesterday's "S" would keep the
    // new day's after-noon pass from running.
    EXPECT_TRUE(Value("SELECT PASSOU_MEIODIA FROM CONFIGURACOES").isNull());
    // And one runs the after-noon pass.
    EXPECT_TRUE(TomaMeioDiaDiaria(outra, hoje));
    EXPECT_FALSE(TomaMeioDiaDiaria(db(), hoje));
    EXPECT_FALSE(TomaDiaDiaria(db(), hoje));
    // The next day starts again.
    EXPECT_FALSE(TomaMeioDiaDiaria(db(), hoje.addDays(1)));
    EXPECT_TRUE(TomaDiaDiaria(outra, hoje.addDays(1)));
}

namespace {

class DailyPassDb : public DailyChargesDb {
protected:
    // The row as the pass receives it, built in memory and not read from the database. Its sale
    // and item must name a stored line, because that is what gets written. The quantity is the one
    // the row shows: the new count is compared with it, and an equal one leaves the line
    // unwritten. Pass no unit for parking and for a combined rental.
    TLinhaPasso Linha(int venda, int item, double qtde, const QDateTime& chegada, std::optional<int> apto = 101)
    {
        TLinhaPasso l;
        l.Dia.BoOrcamento = "S";
        l.Dia.Entrada = chegada;
        l.Dia.Qtde = qtde;
        l.ProdApto = apto;
        l.Rec.Referencia = venda;
        l.Rec.Item = item;
        l.Rec.Cliente = 2;
        l.Rec.DtVenda = chegada;
        return l;
    }
    // The settings of one pass. The receivables get their date from the same moment as the day
    // count, so both work on the same day. Tests for other kinds of business start from this and
    // replace the branch.
    TPassoDiarias Hotel(const QDateTime& agora)
    {
        TPassoDiarias p;
        p.Ramo = "HOTEL";
        p.Agora = agora;
        p.Vencimento = QTime(12, 0);
        p.Limite = QTime(2, 0);
        p.Receber.Ramo = "HOTEL";
        p.Receber.Usuario = 50;
        p.Receber.Hoje = agora.date();
        return p;
    }
    // Adds a stay of one day at 100 with its own unit. It hides the Estadia() of the base fixture,
    // so in these tests the name stands for this one.
    void Estadia(int venda, int produto, int apto)
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TIPOITEM) VALUES (?, 'APTO', "
             "'ATIVO', ?, 'APARTAMENTO')",
             {produto, apto});
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
             "STATUS_NOTA) "
             "VALUES (?, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO')",
             {venda, kChegada});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "DESCONTO, VL_VENDIDO, INICIO) "
             "VALUES (?, 1, ?, 'APTO', 1, 100, 100, 0, 100, ?)",
             {venda, produto, kChegada});
    }
    double Qtde(int venda)
    {
        return Value("SELECT QTDE FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = 1", {venda}).toDouble();
    }
};

} // namespace

TEST_F(DailyPassDb, HotelRowsRewrittenOnceAndAFailedRowRolledBack)
{
    const QDateTime depois(QDate(2026, 12, 10), QTime(15, 0));
    // The stay of the fixture, arrived yesterday at 14:00: two days after 14:00 today.
    std::vector<TLinhaPasso> linhas{Linha(900, 1, 2, kChegada)};
    // The row shows one day while the clock gives two, and that difference is what makes the pass
    // write.
    linhas[0].Dia.Qtde = 1;
    linhas[0].Desconto = rtl::Currency(10);
    TResultadoPasso r = SomaVenda(db(), linhas, Hotel(depois));
    EXPECT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Gravadas, 1);
    EXPECT_EQ(Qtde(900), 2.0);
    // Two days at the line's unit price of 150, then 290 after the discount of 10. The sale's net
    // adds the fixture's other two lines: 290 + 12 + 7 = 309.
    EXPECT_EQ(Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = 900 AND COD_VENDAITEM = 1").toDouble(), 300.0);
    EXPECT_EQ(Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE NOTA_FISCAL = 900 AND COD_VENDAITEM = 1").toDouble(),
              290.0);
    EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 900").toDouble(), 309.0);
    EXPECT_EQ(Value("SELECT NOTA_TOT_HOSP FROM VENDA WHERE NOTA_FISCAL = 900").toDouble(), 290.0);

    // Nothing changed: nothing written.
    linhas[0].Dia.Qtde = 2;
    r = SomaVenda(db(), linhas, Hotel(depois.addSecs(60)));
    EXPECT_EQ(r.Gravadas, 0);

    // Three stays, visited last to first; the middle one's sale refuses its totals.
    Estadia(901, 31, 102);
    Estadia(902, 32, 103);
    Estadia(903, 33, 104);
    // The trigger refuses the update of sale 902, which comes after its line has been written. The
    // failure therefore strikes halfway through a row and shows whether line and totals share one
    // transaction. The exception must be created before the trigger that names it.
    Exec("CREATE EXCEPTION E_TESTE_DIARIA 'falha forçada'");
    Exec("CREATE TRIGGER T_TESTE_DIARIA FOR VENDA BEFORE UPDATE AS BEGIN IF (NEW.NOTA_FISCAL = 902) THEN EXCEPTION "
         "E_TESTE_DIARIA; END");
    const std::vector<TLinhaPasso> tres{Linha(901, 1, 1, kChegada, 102), Linha(902, 1, 1, kChegada, 103),
                                        Linha(903, 1, 1, kChegada, 104)};
    r = SomaVenda(db(), tres, Hotel(depois));
    // Going from the last row, 903 is written, 902 fails and ends the pass, and 901 is not
    // visited. Each row is kept on its own, so the failure does not take back 903.
    EXPECT_EQ(r.Gravadas, 1);
    EXPECT_TRUE(r.Erro.contains("902")) << r.Erro.toStdString();
    EXPECT_EQ(r.Mensagem(), r.Erro);
    EXPECT_EQ(Qtde(903), 2.0); // done before the failure
    EXPECT_EQ(Qtde(902), 1.0); // rolled back whole
    EXPECT_EQ(Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = 902").toDouble(), 100.0);
    EXPECT_EQ(Qtde(901), 1.0); // not reached
}

// A change of arrival belongs to the one row named by sale and item; the other row is handed over
// as well to show that its sale keeps its date.
TEST_F(DailyPassDb, OnlyTheSavedRowAndTheNewArrival)
{
    Estadia(901, 31, 102);
    const QDateTime agora(QDate(2026, 12, 10), QTime(15, 0));
    TPassoDiarias p = Hotel(agora);
    p.SomenteUm = std::make_pair(901, 1);
    const QDateTime novaChegada(QDate(2026, 12, 8), QTime(9, 0));
    p.Troca = TTrocaEntrada{novaChegada, QDateTime(QDate(2026, 12, 12), QTime(12, 0))};
    const TResultadoPasso r = SomaVenda(db(), {Linha(900, 1, 2, kChegada), Linha(901, 1, 1, kChegada, 102)}, p);
    EXPECT_TRUE(r.TrocaFeita);
    // The moments are matched inside the query, so a count of 1 means that the stored value equals
    // the typed one exactly.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 901 AND DT_VENDA = ?", {novaChegada}), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 901 AND INICIO = ?", {novaChegada}), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 900 AND DT_VENDA = ?", {kChegada}), 1);
    // From 9 December 14:00 the count at 15:00 is 2. The new arrival on the 8th would have given
    // more, so the days were counted from the row before the dates were moved; the new dates take
    // effect in the next pass.
    EXPECT_EQ(Qtde(901), 2.0); // counted from the moments the row showed
}

TEST_F(DailyPassDb, ContainersAndParkingToTheCent)
{
    const QDateTime agora(QDate(2026, 12, 10), QTime(15, 0));
    // Ten calendar days back, the number of days the three container cases have in common.
    const QDateTime inicio = agora.addDays(-10);
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_APTO, PROD_TAMANHO, PROD_TIPOITEM) "
         "VALUES (40, 'CAÇAMBA', 'ATIVO', 7, 'P', 'APARTAMENTO')");
    struct Caso {
        const char* nome;
        int venda;
        std::optional<int> diasLocacao;
        QString isento;
        double bruto;
    };
    // With ten days and a term of seven, three extra days at 15 make 200 + 45 = 245. The exemption
    // and the missing term both leave the plain 200.
    const Caso casos[] = {
        {"seven days of ten", 910, 7, "N", 245},
        {"exempt customer", 911, 7, "S", 200},
        {"empty rental term", 912, {}, "N", 200},
    };
    TPassoDiarias p = Hotel(agora);
    // The branch is held twice, once for the day count and once for the receivables. Both have to
    // change, or the receivables would still follow the hotel's rules.
    p.Ramo = p.Receber.Ramo = QString::fromUtf8("CAÇAMBAS");
    p.DiariaExtra = rtl::Currency(15);
    for (const Caso& c : casos) {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
             "STATUS_NOTA) "
             "VALUES (?, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO')",
             {c.venda, inicio});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
             "DESCONTO, VL_VENDIDO, INICIO) "
             "VALUES (?, 1, 40, 'LOCAÇÃO 7', 1, 200, 200, 0, 200, ?)",
             {c.venda, inicio});
        TLinhaPasso l = Linha(c.venda, 1, 1, inicio, 7);
        l.Dia.Inicio = inicio;
        l.Dia.Tamanho = "P";
        l.DiasLocacao = c.diasLocacao;
        // An "S" in CliCobrarDiaria is what exempts the customer from the extra days here, the
        // opposite of what the name suggests.
        l.CliCobrarDiaria = c.isento;
        const TResultadoPasso r = SomaVenda(db(), {l}, p);
        EXPECT_EQ(r.Erro, QString()) << c.nome;
        // The quantity is the full ten days in each case; term and exemption affect the value
        // alone.
        EXPECT_EQ(Qtde(c.venda), 10.0) << c.nome;
        EXPECT_EQ(Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = ?", {c.venda}).toDouble(), c.bruto)
            << c.nome;
        // Deleted receivables stay in the table with the user who removed them, so the sum has to
        // leave them out. What is left must match the line's new value.
        EXPECT_EQ(
            Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE NOTA_FISCAL = ? AND USUARIO_EXCLUIU IS NULL", {c.venda})
                .toDouble(),
            c.bruto)
            << c.nome;
        EXPECT_EQ(Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {c.venda}).toDouble(), c.bruto)
            << c.nome;
    }

    // A discount above the value: the receivables stay and the pass says why.
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
         "STATUS_NOTA) "
         "VALUES (913, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO')",
         {inicio});
    // Even with the extra days the gross is 245, so a discount of 500 leaves the line below zero.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
         "VL_VENDIDO, INICIO) "
         "VALUES (913, 1, 40, 'LOCAÇÃO 7', 1, 200, 200, 500, 0, ?)",
         {inicio});
    TLinhaPasso negativa = Linha(913, 1, 1, inicio, 7);
    negativa.Dia.Inicio = inicio;
    negativa.Dia.Tamanho = "P";
    negativa.DiasLocacao = 7;
    const TResultadoPasso aviso = SomaVenda(db(), {negativa}, p);
    // This is a notice and not an error: Erro stays empty and Mensagem carries the text. No
    // receivable is created for the negative value.
    EXPECT_EQ(aviso.Erro, QString());
    EXPECT_EQ(aviso.Mensagem(), QString::fromUtf8(PesqVendaReceber::MsgValorNegativo));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = 913"), 0);

    // A combined rental without a unit posts both lines' receivables.
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
         "STATUS_NOTA) "
         "VALUES (920, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO')",
         {inicio});
    // The two lines are worth 100 and 200, so a receivable posted to the wrong line would show in
    // the sums.
    for (int item : {1, 2})
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
             "VL_VENDIDO, INICIO, "
             "VENDAITEM_CODCOMBINADA) VALUES (920, ?, 'LOCAÇÃO', 1, ?, ?, 0, ?, ?, 77)",
             {item, item * 100, item * 100, item * 100, inicio});
    // One row is handed over for the whole rental. The other line is found through the combined
    // code, which is needed both in the row and in its receivable data.
    TLinhaPasso comb = Linha(920, 1, 1, inicio, std::nullopt);
    comb.Servico = QString::fromUtf8("LOCAÇÃO");
    comb.Combinada = "COMB";
    comb.CodCombinada = 77;
    comb.Rec.CodCombinada = 77;
    // Set this late because p is shared with the runs above, which must work without it.
    p.Forcar = true;
    EXPECT_EQ(SomaVenda(db(), {comb}, p).Erro, QString());
    for (int item : {1, 2})
        EXPECT_EQ(Value("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE NOTA_FISCAL = 920 AND COD_VENDAITEM = ? AND "
                        "USUARIO_EXCLUIU IS NULL",
                        {item})
                      .toDouble(),
                  item * 100.0)
            << item;

    // Parking: 30 hours at 8,00; 10 hours untouched.
    TPassoDiarias e = Hotel(agora);
    e.Ramo = "ESTACIONAMENTO";
    for (auto [venda, horas] : {std::pair{930, 30}, std::pair{931, 10}}) {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, "
             "STATUS_NOTA) "
             "VALUES (?, 2, ?, 50, 'SAÍDA', 'S', 'ORÇAMENTO')",
             {venda, agora.addSecs(-horas * 3600)});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
             "VL_VENDIDO, NR_VAGA) "
             "VALUES (?, 1, 'VAGA', 1, 8, 8, 0, 8, 3)",
             {venda});
        TLinhaPasso l = Linha(venda, 1, 1, agora.addSecs(-horas * 3600), std::nullopt);
        // The daily price reaches the parking charge through this field of the row: 30 hours are
        // 1.25 days and 10,00. Ten hours are within the first day, so quantity 1 and value 8 stay
        // as inserted.
        l.VlCombinada = rtl::Currency(8);
        EXPECT_EQ(SomaVenda(db(), {l}, e).Erro, QString());
    }
    EXPECT_EQ(Qtde(930), 1.25);
    EXPECT_EQ(Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = 930").toDouble(), 10.0);
    EXPECT_EQ(Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 930").toDouble(), 10.0);
    EXPECT_EQ(Qtde(931), 1.0);
    EXPECT_EQ(Value("SELECT VL_BRUTO FROM VENDAITEM WHERE NOTA_FISCAL = 931").toDouble(), 8.0);
}

TEST_F(DailyPassDb, OccupancyRebuiltFromTheOpenStays)
{
    // The fixture's stay holds unit 101; 102 is marked occupied with no stay, 103 free with one.
    Estadia(901, 31, 102);
    // The end date closes the line although its sale is still open, and that is enough for unit
    // 102 to count as free.
    Exec("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = 901", {kChegada.addDays(1)});
    Estadia(902, 32, 103);
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'S' WHERE COD_PRODUTO IN (10, 31)");
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = 32");
    // Two units differ from their stays: 31 goes from "S" to "N" and 32 from "N" to "S". Product
    // 10 is already right and is not counted.
    EXPECT_EQ(VerificaOcupados(db()), 2);
    // The inner query fixes the order before LIST joins the rows. The filter on PROD_APTO drops
    // product 20, which is no unit.
    EXPECT_EQ(Value("SELECT LIST(COD_PRODUTO || PROD_APTO_OCUPADO, ',') FROM (SELECT COD_PRODUTO, PROD_APTO_OCUPADO "
                    "FROM PRODUTOS "
                    "WHERE PROD_APTO > 0 ORDER BY COD_PRODUTO)")
                  .toString(),
              "10S,31N,32S");
    // Nothing left to change: no row is written, so no unit is ever seen free in between.
    EXPECT_EQ(VerificaOcupados(db()), 0);

    // Another station that holds a unit's row makes the rebuild fail, and the failure is raised.
    Exec("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = 'N' WHERE COD_PRODUTO = 10");
    TDatabase outra;
    outra.Params = t_->Params();
    outra.Open();
    {
        // The block limits the life of the guard: the other station's transaction is over when it
        // ends, which frees the row for the last rebuild.
        TTransactionGuard segura(&outra, "outra estação");
        // The name does not change, but the update still holds the row until its transaction ends.
        outra.ExecSQL("UPDATE PRODUTOS SET NOME_PRODUTO = 'APTO 101' WHERE COD_PRODUTO = 10");
        EXPECT_ANY_THROW(VerificaOcupados(db()));
        // The other station still reads its units as they were.
        EXPECT_EQ(outra.QueryValue("SELECT COUNT(*) FROM PRODUTOS WHERE PROD_APTO_OCUPADO = 'S'").toInt(), 1);
    }
    // With the row free again the same call succeeds and puts unit 10 back to occupied, so a
    // failed rebuild can simply be repeated.
    EXPECT_EQ(VerificaOcupados(db()), 1);
}
