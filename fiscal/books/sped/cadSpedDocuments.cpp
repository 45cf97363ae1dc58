/*
 * Builds the register lines of the fiscal book's blocks from database queries and appends them to
 * one shared TSpedFrame, so the order of calls is the order of lines. Unidades must run before the
 * functions that take its list: R0200, C100170 and BlocoH look units up in it by position. Line
 * counts are registered with the frame beside the lines themselves. The bill and freight periods
 * run from first up to but not including limit, while Bloco1 takes the last day itself. The check
 * callback, when given, is called as rows are walked.
 */
#include "fiscal/books/sped/cadSpedDocuments.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"

#include <QSet>

namespace cadSpedDocuments {

namespace R = cadSpedRules;
using rtl::TDateTime;

namespace {

// These shorthands read the query's current row, so they need an open query that stands on one.
QString Text(TQuery& q, const char* name) { return q.FieldByName(QLatin1String(name))->AsString(); }
double Float(TQuery& q, const char* name) { return q.FieldByName(QLatin1String(name))->AsFloat(); }
// The amount passes through a double on its way to Currency. Quantities and conversion factors are
// read with Float instead, to keep further decimals.
rtl::Currency Money(TQuery& q, const char* name) { return rtl::Currency(Float(q, name)); }
bool Null(TQuery& q, const char* name) { return q.FieldByName(QLatin1String(name))->IsNull(); }
TDateTime When(TQuery& q, const char* name) { return q.FieldByName(QLatin1String(name))->AsDateTime(); }

void Bind(TQuery& q, const char* name, TDateTime day)
{
    // The statements change with the run's options and need not have every parameter; the test
    // turns the binding of an absent one into a no-op.
    if (q.Params().FindParam(QLatin1String(name))) q.ParamByName(QLatin1String(name)).SetAsDateTime(day);
}

// Midnight at the start of 31 December, so a range that must take in that day's hours has to end
// one day later, as DayWindow's does.
TDateTime YearEnd(const TRunOptions& o) { return rtl::EncodeDate(o.StockYear, 12, 31); }

void BindStock(TQuery& q, const TRunOptions& o)
{
    // The same two words BlocoH binds against LOG_TIPO; a change to them has to be made in both
    // places.
    if (q.Params().FindParam(QStringLiteral("PTIPO")))
        q.ParamByName(QStringLiteral("PTIPO"))
            .SetAsString(o.Items.FiscalStock ? QStringLiteral("FISCAL") : QStringLiteral("NORMAL"));
    if (q.Params().FindParam(QStringLiteral("PDATA")))
        q.ParamByName(QStringLiteral("PDATA")).SetAsDateTime(R::StockLimit(o.StockYear, o.StockMonth));
}

// Judged by the period's first day: a run from 1 December 2016 goes without, one from 1 January
// 2017 goes with it.
bool WithCest(const TRunOptions& o) { return o.First >= rtl::EncodeDate(2017, 1, 1); }

// The item statement's parameters by the day options; p1 and p2 the movement window it takes.
void BindItems(TQuery& q, const TRunOptions& o, TDateTime& p1, TDateTime& p2)
{
    // Without a day option, and with Compras too, the movement window stays the period; Compras
    // moves just PDATA3 and PDATA4. It is tested first, so it wins when both options are set.
    p1 = o.First;
    p2 = o.Limit;
    if (o.Items.Compras) {
        Bind(q, "PDATA3", YearEnd(o) - o.ComprasDays);
        Bind(q, "PDATA4", YearEnd(o));
    } else if (o.Items.Vendas) {
        // Counted back from Limit: with Limit 1 February and 30 days the window starts on 2
        // January.
        p1 = o.Limit - o.VendasDays;
        p2 = o.Limit;
        Bind(q, "PDATA3", p1);
        Bind(q, "PDATA4", p2);
    }
    // Bound after the branches, since Vendas replaces p1. The caller gets the same two values back
    // and judges the rows by them.
    Bind(q, "PDATA1", p1);
    Bind(q, "PDATA2", p2);
    BindStock(q, o);
}

} // namespace

// Gives the dates Unidades binds as PDATA1NOVO and PDATA2NOVO and the range R0200 binds for the
// conversions. Compras is tested before Vendas here as in BindItems; the two must agree on that
// order, or units and items would be drawn from different days.
TWindow DayWindow(const TRunOptions& o, bool conversions)
{
    // For stock year 2023 and 30 days this is 1 December 2023 to 1 January 2024, the second being
    // the day after the year's end.
    if (o.Items.Compras) return {YearEnd(o) - o.ComprasDays, YearEnd(o) + 1};
    // With Limit 1 February and 30 days the units' window runs from 2 January to 2 February; the
    // conversions' starts one day later, on 3 January.
    if (o.Items.Vendas) return {o.Limit - o.VendasDays + (conversions ? 1 : 0), o.Limit + 1};
    return {o.First, o.Limit};
}

// Collects the distinct units, writes one 0190 for each and returns them in the order written.
// Later registers refer to a unit through its place in this list, so it must reach R0200, C100170
// and BlocoH unchanged.
QStringList Unidades(TDatabase& db, const TRunOptions& o, R::TSpedFrame& frame, const std::function<void()>& check)
{
    TQuery q(&db);
    q.SQL.Add(R::UnitStatement(o.Items));
    Bind(q, "PDATA1", o.First);
    Bind(q, "PDATA2", o.Limit);
    // The period and the day window are both offered to the statement; Bind skips whichever names
    // the chosen text does not have.
    const TWindow w = DayWindow(o, false);
    Bind(q, "PDATA1NOVO", w.First);
    Bind(q, "PDATA2NOVO", w.End);
    BindStock(q, o);
    q.Open();
    QStringList units;
    for (; !q.Eof(); q.Next()) {
        if (check) check();
        const QString unit = Text(q, "UNIDADE");
        // Units are compared exactly as stored, so UN and un would be two entries. A row with a
        // quantity of 0 or less is passed over, but a later row of the same unit can still bring
        // it in.
        if (unit.isEmpty() || units.contains(unit) || !(Float(q, "QUANTIDADE") > 0)) continue;
        units << unit;
        // The size is read after the append, so numbering starts at 1: the third distinct unit
        // gets number 3.
        frame.Add(QStringLiteral("0190"), {QString::number(units.size()), unit});
    }
    q.Close();
    // Counted even when no unit was found, unlike 0200 and 0220, whose counts are left out at 0.
    frame.Count(QStringLiteral("0190"), int(units.size()));
    return units;
}

// Writes the item register in three passes: the products of the item statement, each followed by
// its unit conversions, then the fuels not yet written, then the nozzles. The first pass treats
// adjacent rows of the same product and kind as one run, so it depends on the statement keeping a
// product's rows together; lastWritten then holds a product with several runs to one 0200.
void R0200(TDatabase& db, const TRunOptions& o, const QStringList& units, R::TSpedFrame& frame,
           const std::function<void()>& check, const TItemProgress& progress)
{
    const bool dayOption = o.Items.Compras || o.Items.Vendas;
    TQuery q(&db);
    const QString text = R::ItemStatement(o.Items);
    // Handed over before the query is opened, so the caller has the text even if opening fails.
    if (progress.Statement) progress.Statement(text);
    q.SQL.Add(text);
    TDateTime p1 = 0, p2 = 0;
    BindItems(q, o, p1, p2);

    // The conversions of one product, prepared once for the whole walk.
    TQuery conv(&db);
    conv.SQL.Add(R::ConversionStatement());
    // The conversions get the day option's window, or else the period. The true asks for the later
    // start Vendas uses for them.
    const TWindow cw = dayOption ? DayWindow(o, true) : TWindow{o.First, o.Limit};
    const bool cest = WithCest(o);

    q.Open();
    // This counts rows, not products, which is why Step below is called for each row, those of a
    // skipped run included.
    if (progress.Opened) progress.Opened(q.RecordCount());
    int items = 0, conversions = 0;
    // Enough for this walk, where a product's runs are adjacent. The set beside it serves the fuel
    // pass, which has an order of its own.
    QString lastWritten;
    QSet<QString> written;
    while (!q.Eof()) {
        if (check) check();
        R::TItemRow r;
        r.Code = Text(q, "COD_PRODUTO");
        r.Kind = Text(q, "COLUMN2");
        // The flag tells a missing date from a stored one, as the 0 put in its place is itself a
        // valid date value.
        r.HasDate = !Null(q, "DT_VENDA");
        r.Date = r.HasDate ? When(q, "DT_VENDA") : 0;
        r.HasEntryDate = !Null(q, "NOTA_DT_ENTRADA");
        r.EntryDate = r.HasEntryDate ? When(q, "NOTA_DT_ENTRADA") : 0;
        r.Direction = Text(q, "ENTRADA_SAIDA");
        r.Qtde = Float(q, "QTDE");
        r.Name = Text(q, "NOME_PRODUTO");
        r.BarCode = Text(q, "COD_BARRAS");
        r.Unit = Text(q, "UNIDADE");
        r.ItemKind = Text(q, "PROD_TIPOITEM");
        r.Ncm = Text(q, "NCM");
        r.ExTipi = Text(q, "EX_TIPI");
        r.HasAliq = !Null(q, "ALIQ_DENTRO");
        r.AliqDentro = Float(q, "ALIQ_DENTRO");
        r.Quantidade = Float(q, "QUANTIDADE");

        // Both ends count as inside, and a missing date is never inside.
        const auto inBounds = [&](bool has, TDateTime t) { return has && t >= p1 && t <= p2; };
        // The entry date decides for a movement; the sale date counts just for an ENTRADA row.
        // With a January window, an ENTRADA row without an entry date but with DT_VENDA on 10
        // January is in, while a row of another direction with the same dates is out.
        const bool inPeriod = r.Kind == QStringLiteral("02") &&
                              (inBounds(r.HasEntryDate, r.EntryDate) ||
                               (r.Direction == QStringLiteral("ENTRADA") && inBounds(r.HasDate, r.Date)));
        const bool stockRun = r.Kind == QStringLiteral("03");
        // Kind 04 passes whatever its dates and quantities, and kind 03 needs a Quantidade above
        // 0. Block H widens this: a row of another kind also passes on a Qtde above 0, even
        // outside the window. Without block H, a product whose 02 run lies outside the window and
        // whose 03 run has Quantidade 5 is written at the 03 run; had the 02 run been written
        // first, lastWritten would turn the 03 run down.
        const bool write =
            r.Code != lastWritten && (inPeriod || r.Kind == QStringLiteral("04") || (stockRun && r.Quantidade > 0) ||
                                      (o.Items.BlockH && r.Qtde > 0 && (!stockRun || r.Quantidade > 0)));
        if (write) {
            // The conversions of the product, read only for the run whose 0200 is written: a
            // product's other runs (its stock row, its staged items) would read the same rows.
            QStringList held;
            // Closed before its parameters change, as the one prepared query serves product after
            // product.
            conv.Close();
            conv.ParamByName(QStringLiteral("PPRODUTO")).SetAsInteger(r.Code.toInt());
            conv.ParamByName(QStringLiteral("PINICIO")).SetAsDateTime(cw.First);
            conv.ParamByName(QStringLiteral("PFIM")).SetAsDateTime(cw.End);
            conv.Open();
            // Trimmed and capitalised for the comparison, so that "cx " and "CX" are one unit and
            // give no 0220.
            const QString productUnit = r.Unit.trimmed().toUpper();
            for (; !conv.Eof(); conv.Next()) {
                const QString unit = Text(conv, "UNIDADE_COMPRA");
                const QString purchaseUnit = unit.trimmed().toUpper();
                if (purchaseUnit.isEmpty() || productUnit.isEmpty() || purchaseUnit == productUnit) continue;
                // The lookup takes the unit as read, not the trimmed form, because the list from
                // Unidades holds units as read. The factor's null is passed beside its number so
                // that a missing factor can be told from a 0.
                held << R::Line(QStringLiteral("0220"),
                                {QString::number(R::LocalizaArray(units, unit)),
                                 R::ConversionFactor(Float(conv, "FATOR"), Null(conv, "FATOR"))});
            }
            conv.Close();
            // The 0200 goes in first and its 0220 lines directly after it, since they belong to
            // the item above them. held contains finished lines, so they are appended to Lines
            // without going through Add.
            frame.Add(QStringLiteral("0200"), R::ItemFields(r, units, cest));
            frame.Lines << held;
            ++items;
            conversions += int(held.size());
            // Set just for a product that was written, so a later run of a product turned down
            // here still gets its chance.
            lastWritten = r.Code;
            written.insert(r.Code);
        }
        // The rest of the run of the same product and kind is judged by its first row.
        const QString code = r.Code, kind = r.Kind;
        // Moves at least one row on, then to the next change of product or kind. Rows A 02, A 02,
        // A 03, B 02 are judged as three runs.
        do {
            if (progress.Step) progress.Step();
            q.Next();
        } while (!q.Eof() && Text(q, "COD_PRODUTO") == code && Text(q, "COLUMN2") == kind);
    }
    q.Close();

    // A fuel of the LMC lines is referred to by block 1 whether or not it was bought or sold.
    TQuery fuels(&db);
    fuels.SQL.Add(R::FuelItemStatement());
    // The fuels are taken by the period itself, even when a day option gave the items another
    // window.
    fuels.ParamByName(QStringLiteral("PINICIO")).SetAsDateTime(o.First);
    fuels.ParamByName(QStringLiteral("PFIM")).SetAsDateTime(o.Limit);
    fuels.Open();
    for (; !fuels.Eof(); fuels.Next()) {
        R::TItemRow r;
        r.Code = Text(fuels, "COD_PRODUTO");
        // Skips a fuel the walk above has written, and one this query returns twice, as each code
        // written here joins the set.
        if (written.contains(r.Code)) continue;
        r.Name = Text(fuels, "NOME_PRODUTO");
        r.BarCode = Text(fuels, "COD_BARRAS");
        r.Unit = Text(fuels, "UNIDADE");
        r.ItemKind = Text(fuels, "PROD_TIPOITEM");
        r.Ncm = Text(fuels, "NCM");
        r.ExTipi = Text(fuels, "EX_TIPI");
        r.HasAliq = !Null(fuels, "ALIQ_DENTRO");
        r.AliqDentro = Float(fuels, "ALIQ_DENTRO");
        // A fuel added here gets no 0220 lines, and its row's kind, dates and quantities are not
        // filled in.
        frame.Add(QStringLiteral("0200"), R::ItemFields(r, units, cest));
        written.insert(r.Code);
        ++items;
    }
    fuels.Close();

    TQuery nozzles(&db);
    nozzles.SQL.Add(R::NozzleStatement());
    nozzles.ParamByName(QStringLiteral("PINICIO")).SetAsDateTime(o.First);
    nozzles.ParamByName(QStringLiteral("PFIM")).SetAsDateTime(o.Limit);
    nozzles.Open();
    for (; !nozzles.Eof(); nozzles.Next()) {
        // Each row gives a 0200 of its own without a look at the written set, and is counted
        // together with the products.
        frame.Add(QStringLiteral("0200"), R::NozzleFields(Text(nozzles, "BICOS_CODIGO"), cest));
        ++items;
    }
    nozzles.Close();
    if (items > 0) frame.Count(QStringLiteral("0200"), items);
    if (conversions > 0) frame.Count(QStringLiteral("0220"), conversions);
}

// Feeds the document rows one at a time, in the statement's order, to a TDocumentPass, which
// writes into the frame and keeps the counts. This function copies fields and does no grouping of
// its own, so a rule about documents belongs in the pass.
TBlockC C100170(TDatabase& db, const TRunOptions& o, const QStringList& units, R::TSpedFrame& frame,
                const std::function<void()>& check)
{
    TQuery q(&db);
    // R0400 asks the same function for its text with true as the second argument; a change to that
    // statement touches both.
    q.SQL.Add(R::DocumentStatement(o.Items.FiscalStock, false));
    q.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(o.First);
    q.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(o.Limit);
    q.Open();
    // Taken before the walk, because afterwards Eof is true either way. BlocoBC needs it to tell
    // whether block C has data.
    const bool rows = !q.Eof();
    R::TDocumentPass pass(frame, units, o.CompanyCnpj, o.Items.ItensSaida);
    bool stopped = false;
    for (; !q.Eof(); q.Next()) {
        if (check) check();
        R::TDocRow r;
        r.NF = Text(q, "NF");
        r.NotaFiscal = q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
        // A null VL_VENDIDO marks a row that brings a document without an item.
        r.HasItem = !Null(q, "VL_VENDIDO");
        r.VlVendido = Money(q, "VL_VENDIDO");
        r.VlFrete = Money(q, "VL_FRETE");
        r.VlSeguro = Money(q, "VL_SEGURO");
        r.VlOutras = Money(q, "VL_OUTRAS_DESP");
        r.TotalLiquido = Money(q, "TOTAL_LIQUIDO");
        r.CodVendaItem = q.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
        r.CodProduto = Text(q, "COD_PRODUTO");
        r.BcIcmsSt = Money(q, "BC_ICMS_ST");
        r.VlIcmsSubst = Money(q, "VL_ICMS_SUBST");
        r.CodCfop = Text(q, "COD_CFOP");
        r.Status = Text(q, "STATUS");
        r.Cst = Text(q, "CST");
        // Keeps a null VL_IPI apart from a stored 0, which the amount alone would not show.
        r.HasVlIpi = !Null(q, "VL_IPI");
        r.VlIpi = Money(q, "VL_IPI");
        r.CstPisCofins = Text(q, "CST_PISCOFINS");
        r.Incidencia = Float(q, "INCIDENCIA");
        r.BoImposto = Text(q, "BO_IMPOSTO");
        r.LiquidoTransmitido = Money(q, "LIQUIDO_TRANSMITIDO");
        r.BrutoTransmitido = Money(q, "BRUTO_TRANSMITIDO");
        r.DescontoTransmitido = Money(q, "DESCONTO_TRANSMITIDO");
        r.EntradaSaida = Text(q, "ENTRADA_SAIDA");
        r.CodCliente = Text(q, "COD_CLIENTE");
        r.TotalDesconto = Money(q, "TOTAL_DESCONTO");
        r.FormaPagamento = Text(q, "FORMA_PAGAMENTO");
        r.TotalBruto = Money(q, "TOTAL_BRUTO");
        r.CfopFinanceiro = Text(q, "CFOP_FINANCEIRO_SN");
        r.CfopEstoque = Text(q, "CFOP_ESTOQUE_SN");
        r.CpfCnpj = Text(q, "CPF_CNPJ");
        r.NotaModelo = Text(q, "NOTA_MODELO");
        r.NotaSit = Text(q, "NOTA_SIT_DOCUMENTO");
        r.NotaSerie = Text(q, "NOTA_SERIE");
        r.NfEmissor = q.FieldByName(QStringLiteral("NF_EMISSOR"))->AsInteger();
        r.ChaveNfe = Text(q, "NOTA_CHAVE_NFE");
        r.Chave = Text(q, "CHAVE");
        r.DtVenda = When(q, "DT_VENDA");
        r.NotaDtEntrada = When(q, "NOTA_DT_ENTRADA");
        r.Frete = Text(q, "FRETE");
        r.NotaVlFrete = Money(q, "NOTA_VL_FRETE");
        r.NotaVlSeguro = Money(q, "NOTA_VL_SEGURO");
        r.NotaVlOutras = Money(q, "NOTA_VL_OUTRAS_DESP");
        r.NotaBcIcmsSubst = Money(q, "NOTA_BC_ICMS_SUBST");
        r.NotaVlIcmsSubst = Money(q, "NOTA_VL_ICMS_SUBST");
        r.NotaVlIpi = Money(q, "NOTA_VL_IPI");
        r.Qtde = Float(q, "QTDE");
        r.QtdeCompra = Float(q, "QTDE_COMPRA");
        r.UnidadeCompra = Text(q, "UNIDADE_COMPRA");
        r.Unidade = Text(q, "UNIDADE");
        r.Desconto = Money(q, "DESCONTO");
        r.IcmsCst = Text(q, "CST_ICMS");
        r.Csosn = Text(q, "CSOSN");
        r.Origem = Text(q, "ORIGEM");
        r.Modelo = q.FieldByName(QStringLiteral("MODELO"))->AsInteger();
        // A false from Feed ends the walk at once; the rows after it are not read.
        if (!pass.Feed(r)) {
            stopped = true;
            break;
        }
    }
    q.Close();
    // Called once the last row was fed, and left out after a stop, when the document in hand is
    // not to be completed.
    if (!stopped) pass.Finish();
    // Filled by position, so the order must follow TBlockC's fields. pass.Stopped travels with the
    // counts so that BlocoBC can act on it.
    return {pass.C100, pass.C170, pass.C190, pass.Lines, pass.TotalEntradas, pass.Stopped, rows};
}

// Takes no period: each staged document is read, and its date is weighed later, by StagedSituation
// against the period's first day. The order by key fixes the order of their C100 lines.
QString StagedDocumentStatement()
{
    return QStringLiteral(
        "SELECT SPEDSAIDA_CODIGO, SPEDSAIDA_CPFCNPJ, SPEDSAIDA_MODELO, SPEDSAIDA_CANCELADA, SPEDSAIDA_SERIE, "
        "SPEDSAIDA_NF, SPEDSAIDA_CHAVE, SPEDSAIDA_DATA, SPEDSAIDA_FORMAPGTO, SPEDSAIDA_TOTALNF, SPEDSAIDA_TOTALDESC, "
        "SPEDSAIDA_TOTALPROD, SPEDSAIDA_TOTALFRETE, SPEDSAIDA_TOTALSEG, SPEDSAIDA_TOTALOUTRO FROM CAD_SPEDSAIDA ORDER "
        "BY SPEDSAIDA_CODIGO");
}

// Several customers may share a number; the lowest code is taken, so a rerun names the same
// participant.
QString StagedCustomerStatement()
{
    return QStringLiteral("SELECT FIRST 1 COD_CLIENTE FROM CLIENTES WHERE CPF_CNPJ = :PCPFCNPJ ORDER BY COD_CLIENTE");
}

QString StagedItemStatement()
{
    // Ordered by the item's number, not the key: an order by the key would walk the key's index
    // over the whole table for every document instead of the document's index.
    return QStringLiteral("SELECT * FROM CAD_SPEDSAIDA170 WHERE CAD_SPEDSAIDA170.SPEDSAIDA_CODIGO = :PID ORDER BY "
                          "SPEDSAIDA170_NUM_ITEM");
}

// Tied to the document by number, model and series, not by its key. Rows with equal CST, CFOP and
// rate are summed: two rows with VLOPR 100.00 and 50.00 under one such triple come back as one row
// of 150.00 and give a single C190.
QString StagedGroupStatement()
{
    return QStringLiteral(
        "SELECT SPEDSAIDA190_CSTICMS AS CSTICMS, SPEDSAIDA190_CFOP AS CFOP, SPEDSAIDA190_ALIQICMS AS ALIQICMS, "
        "SUM(SPEDSAIDA190_VLOPR) AS VLOPR, SUM(SPEDSAIDA190_VLBCICMS) AS VLBCICMS, SUM(SPEDSAIDA190_VLICMS) AS "
        "VLICMS, SUM(SPEDSAIDA190_VLBCICMSST) AS VLBCICMSST, SUM(SPEDSAIDA190_VLICMSST) AS VLICMSST, "
        "SUM(SPEDSAIDA190_VLREDBC) AS VLREDBC, SUM(SPEDSAIDA190_VLIPI) AS VLIPI FROM CAD_SPEDSAIDA190 WHERE "
        "SPEDSAIDA190_NF = :PNF AND SPEDSAIDA190_MODELO = :PMODELO AND SPEDSAIDA190_SERIE = :PSERIE GROUP BY "
        "SPEDSAIDA190_CSTICMS, SPEDSAIDA190_CFOP, SPEDSAIDA190_ALIQICMS");
}

// The upper bound is excluded: with PDATA2 at 1 February, a freight of 31 January at 18:00 is in
// and one of 1 February at midnight is out. The key settles the order of freights with the same
// date.
QString FreightStatement()
{
    return QStringLiteral(
        "SELECT FRETE_CODIGO, NOTA_FISCAL, FRETE_OPERACAO, FRETE_TIPOEMI, COD_CLIENTE, FRETE_MODELO, FRETE_SITUACAO, "
        "FRETE_SERIE, FRETE_DOCUMENTO, FRETE_CHAVE, FRETE_DATA, FRETE_VALOR, FRETE_TIPOFRETE, FRETE_BCICMS, "
        "FRETE_PCICMS, FRETE_VLICMS, FRETE_ORIGEM, FRETE_CST, FRETE_CFOP FROM CAD_FRETE WHERE FRETE_DATA >= :PDATA1 "
        "AND FRETE_DATA < :PDATA2 ORDER BY FRETE_DATA, FRETE_CODIGO");
}

// Writes for each staged document its C100, then its C170 lines when items are wanted, then its
// C190 lines, and returns the counts. The sums are read ahead of the C100, because its fields are
// made from them, and are kept until the items are out.
TStagedPass StagedDocuments(TDatabase& db, TDateTime periodFirst, bool withItems, R::TSpedFrame& frame,
                            const std::function<void()>& check)
{
    TQuery docs(&db);
    docs.SQL.Add(StagedDocumentStatement());
    // Each prepared once and run per document.
    TQuery customer(&db);
    customer.SQL.Add(StagedCustomerStatement());
    TQuery items(&db);
    items.SQL.Add(StagedItemStatement());
    TQuery groups(&db);
    groups.SQL.Add(StagedGroupStatement());
    TStagedPass pass;
    docs.Open();
    pass.Rows = !docs.Eof();
    for (; !docs.Eof(); docs.Next()) {
        if (check) check();
        R::TStagedDocument d;
        d.CpfCnpj = Text(docs, "SPEDSAIDA_CPFCNPJ");
        d.Modelo = docs.FieldByName(QStringLiteral("SPEDSAIDA_MODELO"))->AsInteger();
        d.Cancelada = Text(docs, "SPEDSAIDA_CANCELADA");
        d.Serie = Text(docs, "SPEDSAIDA_SERIE");
        d.NF = docs.FieldByName(QStringLiteral("SPEDSAIDA_NF"))->AsInteger();
        d.Chave = Text(docs, "SPEDSAIDA_CHAVE");
        d.Data = When(docs, "SPEDSAIDA_DATA");
        d.FormaPgto = docs.FieldByName(QStringLiteral("SPEDSAIDA_FORMAPGTO"))->AsInteger();
        d.TotalNF = Money(docs, "SPEDSAIDA_TOTALNF");
        d.TotalDesc = Money(docs, "SPEDSAIDA_TOTALDESC");
        d.TotalProd = Money(docs, "SPEDSAIDA_TOTALPROD");
        d.TotalFrete = Money(docs, "SPEDSAIDA_TOTALFRETE");
        d.TotalSeg = Money(docs, "SPEDSAIDA_TOTALSEG");
        d.TotalOutro = Money(docs, "SPEDSAIDA_TOTALOUTRO");
        // A cancelled document gets its own form of C100 and nothing below it. The continue comes
        // before the lookups, so none of the other three queries runs for it.
        if (d.Cancelada == QStringLiteral("S")) {
            frame.Add(QStringLiteral("C100"), R::CancelledC100Fields(d));
            ++pass.C100;
            continue;
        }
        QString participant;
        // The participant is looked up for model 55 alone; for other models, and for a number no
        // customer has, it stays empty.
        if (d.Modelo == 55) {
            customer.Close();
            customer.ParamByName(QStringLiteral("PCPFCNPJ")).SetAsString(d.CpfCnpj);
            customer.Open();
            if (!customer.Eof()) participant = Text(customer, "COD_CLIENTE");
            customer.Close();
        }
        std::vector<R::TStagedGroup> sums;
        groups.Close();
        groups.ParamByName(QStringLiteral("PNF")).SetAsInteger(d.NF);
        groups.ParamByName(QStringLiteral("PMODELO")).SetAsInteger(d.Modelo);
        // The series is text on the document and a number in the sums' table: "001" becomes 1, and
        // a blank or non-numeric series becomes 0.
        groups.ParamByName(QStringLiteral("PSERIE")).SetAsInteger(d.Serie.trimmed().toInt());
        groups.Open();
        for (; !groups.Eof(); groups.Next()) {
            if (check) check();
            R::TStagedGroup g;
            g.Cst = Text(groups, "CSTICMS");
            g.Cfop = Text(groups, "CFOP");
            g.Aliq = Money(groups, "ALIQICMS");
            g.VlOpr = Money(groups, "VLOPR");
            g.VlBcIcms = Money(groups, "VLBCICMS");
            g.VlIcms = Money(groups, "VLICMS");
            g.VlBcIcmsSt = Money(groups, "VLBCICMSST");
            g.VlIcmsSt = Money(groups, "VLICMSST");
            g.VlRedBc = Money(groups, "VLREDBC");
            g.VlIpi = Money(groups, "VLIPI");
            sums.push_back(g);
        }
        groups.Close();
        // The situation is judged against the period's first day, which is the one use of
        // periodFirst.
        frame.Add(QStringLiteral("C100"),
                  R::StagedC100Fields(d, participant, R::StagedSituation(d.Data, periodFirst), sums));
        ++pass.C100;
        // Without items the C190 lines follow the C100 directly; their sums come from a table of
        // their own and do not need the C170 lines.
        if (withItems) {
            items.Close();
            // The items hang on the document's key, unlike the sums above.
            items.ParamByName(QStringLiteral("PID"))
                .SetAsInteger(docs.FieldByName(QStringLiteral("SPEDSAIDA_CODIGO"))->AsInteger());
            items.Open();
            for (; !items.Eof(); items.Next()) {
                R::TStagedItem i;
                i.NumItem = items.FieldByName(QStringLiteral("SPEDSAIDA170_NUM_ITEM"))->AsInteger();
                i.CodItem = Text(items, "SPEDSAIDA170_COD_ITEM");
                i.DescrCompl = Text(items, "SPEDSAIDA170_DESCR_COMPL");
                i.Qtd = Float(items, "SPEDSAIDA170_QTD");
                i.Unid = Text(items, "SPEDSAIDA170_UNID");
                i.VlItem = Money(items, "SPEDSAIDA170_VL_ITEM");
                i.VlDesc = Money(items, "SPEDSAIDA170_VL_DESC");
                i.CstIcms = Text(items, "SPEDSAIDA170_CST_ICMS");
                i.Cfop = Text(items, "SPEDSAIDA170_CFOP");
                i.VlBcIcms = Money(items, "SPEDSAIDA170_VL_BC_ICMS");
                i.AliqIcms = Money(items, "SPEDSAIDA170_ALIQ_ICMS");
                i.VlIcms = Money(items, "SPEDSAIDA170_VL_ICMS");
                i.VlBcIcmsSt = Money(items, "SPEDSAIDA170_VL_BC_ICMS_ST");
                i.AliqSt = Money(items, "SPEDSAIDA170_ALIQ_ST");
                i.VlIcmsSt = Money(items, "SPEDSAIDA170_VL_ICMS_ST");
                i.CstIpi = Text(items, "SPEDSAIDA170_CST_IPI");
                i.VlBcIpi = Money(items, "SPEDSAIDA170_VL_BC_IPI");
                i.AliqIpi = Money(items, "SPEDSAIDA170_ALIQ_IPI");
                i.VlIpi = Money(items, "SPEDSAIDA170_VL_IPI");
                i.CstPis = Text(items, "SPEDSAIDA170_CST_PIS");
                i.VlBcPis = Money(items, "SPEDSAIDA170_VL_BC_PIS");
                i.AliqPisPc = Money(items, "SPEDSAIDA170_ALIQ_PIS_PC");
                i.AliqPisVl = Money(items, "SPEDSAIDA170_ALIQ_PIS_VL");
                i.VlPis = Money(items, "SPEDSAIDA170_VL_PIS");
                i.CstCofins = Text(items, "SPEDSAIDA170_CST_COFINS");
                i.VlBcCofins = Money(items, "SPEDSAIDA170_VL_BC_COFINS");
                i.AliqCofinsPc = Money(items, "SPEDSAIDA170_ALIQ_COFINS_PC");
                i.AliqCofinsVl = Money(items, "SPEDSAIDA170_ALIQ_COFINS_VL");
                i.VlCofins = Money(items, "SPEDSAIDA170_VL_COFINS");
                // IND_MOV is passed beside the item, as TStagedItem is filled without it.
                frame.Add(QStringLiteral("C170"), R::StagedC170Fields(i, Text(items, "SPEDSAIDA170_IND_MOV")));
                ++pass.C170;
            }
            items.Close();
        }
        // Written from the kept vector after the items, so that a document's lines come out as
        // C100, C170, C190.
        for (const R::TStagedGroup& g : sums) {
            frame.Add(QStringLiteral("C190"), R::StagedC190Fields(g));
            ++pass.C190;
        }
    }
    docs.Close();
    return pass;
}

// Writes an empty block B, then block C from the staged documents, the documents of C100170 and
// the bills, in that order. nfceTotal comes from the caller and counts as data for C001, though no
// line is written for it here.
TBlockCFrame BlocoBC(TDatabase& db, const TRunOptions& o, const QStringList& units, bool nfceTotal,
                     R::TSpedFrame& frame, const std::function<void()>& check)
{
    frame.EmptyBlock(QStringLiteral("B"));
    // The index of the line OpenBlock is about to add, kept so that C001 can be replaced in place
    // later on.
    const int opening = int(frame.Lines.size());
    // Opened as a block with data; the line is exchanged below when no source had a row.
    frame.OpenBlock(QStringLiteral("C"), true);
    TBlockCFrame result;
    const TStagedPass staged = StagedDocuments(db, o.First, o.Items.ItensSaida, frame, check);
    const TBlockC documents = C100170(db, o, units, frame, check);
    result.TotalEntradas = documents.TotalEntradas;
    result.Lines = staged.C100 + staged.C170 + staged.C190 + documents.Lines;
    // On a stop the block is left without its counts and closing line, and the bills are not read.
    // The caller must look at Stopped before it goes on with the frame.
    if (!documents.Stopped.isEmpty()) {
        result.Stopped = documents.Stopped;
        return result;
    }
    TQuery bills(&db);
    // The same date and type conditions as BillStatement(false). The two must change together, or
    // C001 could disagree with the C500 lines of the block.
    bills.SQL.Add(QStringLiteral("SELECT FIRST 1 1 FROM CAD_ENERGIA WHERE ENERGIA_DATA >= :PDATA1 AND ENERGIA_DATA < "
                                 ":PDATA2 AND ENERGIA_TIPO <= 2"));
    bills.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(o.First);
    bills.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(o.Limit);
    bills.Open();
    const bool hasBills = !bills.Eof();
    bills.Close();
    // Energia registers the C500 and C590 counts itself, so the list below holds just the
    // registers that both document sources write.
    result.Lines += Energia(db, o.First, o.Limit, frame, check);
    // C001 says whether the block has data, which is known once its sources were read.
    if (!(staged.Rows || documents.Rows || hasBills || nfceTotal))
        frame.Lines[opening] = R::Line(QStringLiteral("C001"), {QStringLiteral("1")});
    frame.CloseBlock(QStringLiteral("C"));
    // The two sources' counts are added into one: 3 staged and 5 other C100 lines register a
    // single count of 8. A register without lines gets none.
    for (const auto& [reg, n] : {std::pair{"C100", staged.C100 + documents.C100},
                                 {"C170", staged.C170 + documents.C170},
                                 {"C190", staged.C190 + documents.C190}})
        if (n > 0) frame.Count(QLatin1String(reg), n);
    return result;
}

// Accepts the state as a code or as a name. Two letters are taken for the code without a look into
// ESTADOS, so sp becomes SP; other text is looked up by name, and an unknown name gives an empty
// string.
QString CompanyState(TDatabase& db, const QString& estado)
{
    const QString text = estado.trimmed();
    if (text.size() == 2 && text[0].isLetter() && text[1].isLetter()) return text.toUpper();
    TQuery q(&db);
    // Both sides are capitalised and the stored name is trimmed; the bound text was trimmed above.
    q.SQL.Add(QStringLiteral("SELECT UF FROM ESTADOS WHERE UPPER(TRIM(NOME_ESTADO)) = UPPER(:PNOME)"));
    q.ParamByName(QStringLiteral("PNOME")).SetAsString(text);
    q.Open();
    const QString uf = q.Eof() ? QString() : Text(q, "UF");
    q.Close();
    return uf;
}

// A customer is selected by a sale of the period that meets the document conditions, by a staged
// document of whatever date, as an active card administrator, or by a freight or bill of the
// period. A new source of documents needs its own selection here, or its registers would refer to
// a participant without a 0150. A CHAVE with 65 at characters 24 and 25 keeps a sale from
// counting. The left join keeps customers without a district row.
QString ParticipantStatement()
{
    // One row per existing customer, whichever selections name it.
    return QStringLiteral(
        "SELECT C.COD_CLIENTE, C.NOME_RAZAO, C.TIPO_CLIENTE, C.COD_PAIS, C.CPF_CNPJ, C.RG_IE, C.COD_IBGE, "
        "C.ENDERECO_RESIDENCIAL, C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, B.BAIRRO_CODIGO, "
        "B.BAIRRO_NOME FROM CLIENTES C LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = C.BAIRRO_CODIGO WHERE "
        "C.COD_CLIENTE IN (SELECT V.COD_CLIENTE FROM VENDA V WHERE V.NOTA_DT_ENTRADA >= :PDATA1 AND "
        "V.NOTA_DT_ENTRADA < :PDATA2 AND (COALESCE(V.CHAVE, '') = '' OR SUBSTRING(V.CHAVE FROM 24 FOR 2) <> '65') "
        "AND ((COALESCE(V.NF_EMISSOR, 0) = 0 AND V.BO_ORCAMENTO = 'N' AND COALESCE(V.EXCLUIDO, 'N') = 'N' AND "
        "V.NOTA_GERAR_SPED = 'S') OR (V.MODELO = 1 AND V.STATUS_NOTA = 'EMITIDA') OR (V.ENTRADA_SAIDA = 'ENTRADA' "
        "AND V.MODELO = 55 AND V.STATUS_NOTA = 'EMITIDA'))) OR C.CPF_CNPJ IN (SELECT S.SPEDSAIDA_CPFCNPJ FROM "
        "CAD_SPEDSAIDA S) OR (C.CLI_ADMCARTAO = 'S' AND C.CLI_STATUS = 'ATIVO') OR C.COD_CLIENTE IN (SELECT "
        "F.COD_CLIENTE FROM CAD_FRETE F WHERE F.FRETE_DATA >= :PDATA1 AND F.FRETE_DATA < :PDATA2) OR "
        "C.COD_CLIENTE IN (SELECT E.COD_CLIENTE FROM CAD_ENERGIA E WHERE E.ENERGIA_DATA >= :PDATA1 AND "
        "E.ENERGIA_DATA < :PDATA2) ORDER BY C.COD_CLIENTE");
}

void Participantes(TDatabase& db, const TRunOptions& o, R::TSpedFrame& frame, const std::function<void()>& check)
{
    TQuery q(&db);
    q.SQL.Add(ParticipantStatement());
    q.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(o.First);
    q.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(o.Limit);
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        if (check) check();
        // Another value of TIPO_CLIENTE, an empty one included, is treated as a company.
        const bool person = Text(q, "TIPO_CLIENTE") == QString::fromUtf8("FÍSICA");
        // The layout's number fields take digits; customers' numbers are stored as typed.
        const QString number = FuncoesU::OnlyDigits(Text(q, "CPF_CNPJ"));
        // The name from CAD_BAIRRO wins; the district typed on the customer is the fallback when
        // there is no linked row or its name is blank.
        const QString district = Text(q, "BAIRRO_NOME").trimmed();
        // The fields go by position. The number lands in one of two neighbouring fields, the
        // company's or the person's, and the other stays empty; a person's RG_IE is left out as
        // well. COD_IBGE is cut to its first 7 characters.
        frame.Add(QStringLiteral("0150"),
                  {Text(q, "COD_CLIENTE"), Text(q, "NOME_RAZAO").trimmed(), Text(q, "COD_PAIS"),
                   person ? QString() : number, person ? number : QString(),
                   person ? QString() : FuncoesU::OnlyDigits(Text(q, "RG_IE")).trimmed(), Text(q, "COD_IBGE").left(7),
                   QString(), Text(q, "ENDERECO_RESIDENCIAL").trimmed(), Text(q, "NR_RESIDENCIAL"),
                   Text(q, "REFERENCIA_RESIDENCIAL").trimmed(),
                   district.isEmpty() ? Text(q, "BAIRRO_RESIDENCIAL").trimmed() : district});
        ++n;
    }
    q.Close();
    frame.Count(QStringLiteral("0150"), n);
}

// Writes the 0400 lines for the operation codes of the period's documents. A repeat is recognised
// by comparing with the code just before it, so it is the statement's order that brings equal
// codes together.
void R0400(TDatabase& db, const TRunOptions& o, R::TSpedFrame& frame, const std::function<void()>& check)
{
    TQuery q(&db);
    q.SQL.Add(R::DocumentStatement(o.Items.FiscalStock, true));
    q.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(o.First);
    q.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(o.Limit);
    q.Open();
    int count = 0;
    QString last;
    for (; !q.Eof(); q.Next()) {
        if (check) check();
        const QString cfop = Text(q, "COD_CFOP");
        const bool model1 = q.FieldByName(QStringLiteral("MODELO"))->AsInteger() == 1;
        const bool bill = cfop == QStringLiteral("1.253") || cfop == QStringLiteral("1.303");
        // MODELO 1 goes on whatever its code: a 5.102 under MODELO 55 is passed over here, while
        // under MODELO 1 it is kept. The two bill codes are treated like those starting with 5 and
        // 6.
        if ((cfop.startsWith(QLatin1Char('5')) || cfop.startsWith(QLatin1Char('6')) || bill) && !model1) continue;
        if (cfop.isEmpty()) continue;
        // The dot is dropped before masking, so 1.102 goes in as 1102.
        const QString code = R::Masked(QStringLiteral("0000"), FuncoesU::OnlyDigits(cfop).toDouble());
        // A bill code is turned down here even under MODELO 1, which the test above let through.
        // Otherwise MODELO 1 passes with whatever NF_EMISSOR it has, and the rest need 0.
        const bool eligible = (q.FieldByName(QStringLiteral("NF_EMISSOR"))->AsInteger() == 0 || model1) && !bill;
        if (eligible && code != last) {
            frame.Add(QStringLiteral("0400"), {code, Text(q, "NATUREZA_CFOP").toUpper().trimmed()});
            ++count;
        }
        last = code;
    }
    q.Close();
    if (count > 0) frame.Count(QStringLiteral("0400"), count);
}

// Writes the period's own E100 and E110, then a pair of E200 and E210 for each row of the
// substitution statement. credits arrives ready summed; nothing here adds to it.
void BlocoE(TDatabase& db, TDateTime first, TDateTime limit, rtl::Currency credits, R::TSpedFrame& frame,
            const std::function<void()>& check)
{
    frame.OpenBlock(QStringLiteral("E"), true);
    // limit is the day after the period, so its last day is limit - 1: a limit of 1 February gives
    // 31 January.
    frame.Add(QStringLiteral("E100"), {R::Date(first), R::Date(limit - 1)});
    frame.Add(QStringLiteral("E110"), R::E110Fields(credits));
    frame.Count(QStringLiteral("E100"), 1);
    frame.Count(QStringLiteral("E110"), 1);
    TQuery q(&db);
    q.SQL.Add(R::SubstitutionStatement());
    q.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(first);
    q.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(limit);
    q.Open();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        if (check) check();
        frame.Add(QStringLiteral("E200"), {Text(q, "UF"), R::Date(first), R::Date(limit - 1)});
        frame.Add(QStringLiteral("E210"), R::E210Fields(Money(q, "ST")));
        ++n;
    }
    q.Close();
    // Without substitution rows the two registers are neither written nor counted; the block still
    // has its E100 and E110.
    if (n > 0) {
        frame.Count(QStringLiteral("E200"), n);
        frame.Count(QStringLiteral("E210"), n);
    }
    frame.CloseBlock(QStringLiteral("E"));
}

// Types up to 2 go to block C and types from 3 to block D; a null type meets neither comparison,
// so its bill stays out of both. The columns listed must include each one ReadBill asks for by
// name.
QString BillStatement(bool communication)
{
    return QStringLiteral(
               "SELECT ENERGIA_CODIGO, COD_CLIENTE, COD_CFOP, ENERGIA_DATA, ENERGIA_CST, ENERGIA_SITUACAO, "
               "ENERGIA_EMITENTE, ENERGIA_CLASSE, ENERGIA_TPLIGACAO, ENERGIA_GRUPOTENSAO, ENERGIA_DOCUMENTO, "
               "ENERGIA_SERIE, ENERGIA_SUBSERIE, ENERGIA_VLCONSUMIDO, ENERGIA_VLDESCONTO, ENERGIA_VLDOCUMENTO, "
               "ENERGIA_BCICMS, ENERGIA_VLICMS, ENERGIA_PCICMS, ENERGIA_BCICMSST, ENERGIA_VLICMSST, ENERGIA_VLPIS, "
               "ENERGIA_VLCOFINS, ENERGIA_TIPO FROM CAD_ENERGIA WHERE ENERGIA_DATA >= :PDATA1 AND ENERGIA_DATA < "
               ":PDATA2 AND ") +
           (communication ? QStringLiteral("ENERGIA_TIPO >= 3") : QStringLiteral("ENERGIA_TIPO <= 2")) +
           QStringLiteral(" ORDER BY ENERGIA_DATA, ENERGIA_CODIGO");
}

// Turns the row the query stands on into a bill. Energia, BlocoD and cadEnergiaRows::Load share
// it, so a query passed here must select the whole set of columns, as BillStatement and Load's
// SELECT * do.
R::TBill ReadBill(TQuery& q)
{
    R::TBill b;
    b.Codigo = q.FieldByName(QStringLiteral("ENERGIA_CODIGO"))->AsInteger();
    b.CodCliente = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    b.CodCfop = Text(q, "COD_CFOP");
    // 0 stands for a bill without a date; from a stored one the time of day is cut off.
    b.Data = Null(q, "ENERGIA_DATA") ? 0 : rtl::DateOf(When(q, "ENERGIA_DATA"));
    b.Cst = Text(q, "ENERGIA_CST");
    b.Situacao = Text(q, "ENERGIA_SITUACAO");
    b.Emitente = Text(q, "ENERGIA_EMITENTE");
    b.Classe = Text(q, "ENERGIA_CLASSE");
    b.TpLigacao = Text(q, "ENERGIA_TPLIGACAO");
    b.GrupoTensao = Text(q, "ENERGIA_GRUPOTENSAO");
    b.Documento = Text(q, "ENERGIA_DOCUMENTO");
    b.Serie = Text(q, "ENERGIA_SERIE");
    b.SubSerie = Text(q, "ENERGIA_SUBSERIE");
    b.VlConsumido = Money(q, "ENERGIA_VLCONSUMIDO");
    b.VlDesconto = Money(q, "ENERGIA_VLDESCONTO");
    b.VlDocumento = Money(q, "ENERGIA_VLDOCUMENTO");
    b.BcIcms = Money(q, "ENERGIA_BCICMS");
    b.VlIcms = Money(q, "ENERGIA_VLICMS");
    // Read as a double, the way cadEnergiaRows::Save binds it, so the rate does not go through
    // Currency.
    b.PcIcms = Float(q, "ENERGIA_PCICMS");
    b.BcIcmsSt = Money(q, "ENERGIA_BCICMSST");
    b.VlIcmsSt = Money(q, "ENERGIA_VLICMSST");
    b.VlPis = Money(q, "ENERGIA_VLPIS");
    b.VlCofins = Money(q, "ENERGIA_VLCOFINS");
    b.Tipo = q.FieldByName(QStringLiteral("ENERGIA_TIPO"))->AsInteger();
    return b;
}

namespace {

void OpenBills(TQuery& q, bool communication, TDateTime first, TDateTime limit)
{
    // The text is added, not replaced, so the query passed in must not have any yet.
    q.SQL.Add(BillStatement(communication));
    q.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(first);
    q.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(limit);
    q.Open();
}

} // namespace

// Writes a C500 and C590 pair for each bill of types up to 2 and returns the number of lines, so 3
// bills give 6. It neither opens nor closes block C; BlocoBC does that around it.
int Energia(TDatabase& db, TDateTime first, TDateTime limit, R::TSpedFrame& frame, const std::function<void()>& check)
{
    TQuery q(&db);
    OpenBills(q, false, first, limit);
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        if (check) check();
        const R::TBill b = ReadBill(q);
        frame.Add(QStringLiteral("C500"), R::C500Fields(b));
        frame.Add(QStringLiteral("C590"), R::C590Fields(b));
        ++n;
    }
    q.Close();
    if (n > 0) {
        frame.Count(QStringLiteral("C500"), n);
        frame.Count(QStringLiteral("C590"), n);
    }
    return 2 * n;
}

// Writes block D from the freights and then the communication bills, and returns the ICMS of the
// freights written.
rtl::Currency BlocoD(TDatabase& db, TDateTime first, TDateTime limit, R::TSpedFrame& frame,
                     const std::function<void()>& check)
{
    TQuery freight(&db);
    freight.SQL.Add(FreightStatement());
    freight.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(first);
    freight.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(limit);
    freight.Open();
    TQuery bills(&db);
    // Both queries are opened before the block is, since a row in either one decides between a
    // block with data and an empty one.
    OpenBills(bills, true, first, limit);
    rtl::Currency credits;
    if (freight.Eof() && bills.Eof()) {
        freight.Close();
        bills.Close();
        frame.EmptyBlock(QStringLiteral("D"));
        return credits;
    }
    frame.OpenBlock(QStringLiteral("D"), true);
    // Each freight gives one line of D100 and one of D190, and each bill one of D500 and one of
    // D590, so a single counter serves each pair.
    int documents = 0, communication = 0;
    for (; !freight.Eof(); freight.Next()) {
        if (check) check();
        R::TFreight f;
        f.Operacao = Text(freight, "FRETE_OPERACAO");
        f.TipoEmi = Text(freight, "FRETE_TIPOEMI");
        f.CodCliente = Text(freight, "COD_CLIENTE");
        f.Modelo = Text(freight, "FRETE_MODELO");
        f.Situacao = Text(freight, "FRETE_SITUACAO");
        f.Serie = Text(freight, "FRETE_SERIE");
        f.Documento = Text(freight, "FRETE_DOCUMENTO");
        f.Chave = Text(freight, "FRETE_CHAVE");
        f.Data = rtl::DateOf(When(freight, "FRETE_DATA"));
        f.Valor = Money(freight, "FRETE_VALOR");
        f.TipoFrete = Text(freight, "FRETE_TIPOFRETE");
        f.BcIcms = Money(freight, "FRETE_BCICMS");
        f.VlIcms = Money(freight, "FRETE_VLICMS");
        f.Origem = Text(freight, "FRETE_ORIGEM");
        f.Cst = Text(freight, "FRETE_CST");
        f.Cfop = Text(freight, "FRETE_CFOP");
        frame.Add(QStringLiteral("D100"), R::D100Fields(f));
        // The freights alone add to the credits; the ICMS of the bills below stays out of the
        // returned sum.
        credits += f.VlIcms;
        frame.Add(QStringLiteral("D190"), R::D190Fields(f));
        ++documents;
    }
    freight.Close();
    for (; !bills.Eof(); bills.Next()) {
        if (check) check();
        const R::TBill b = ReadBill(bills);
        frame.Add(QStringLiteral("D500"), R::D500Fields(b));
        frame.Add(QStringLiteral("D590"), R::D590Fields(b));
        ++communication;
    }
    bills.Close();
    // D990 counts 2 x documents + 2 x bills + 2; the registers' count lines stand between D001's and D990's.
    if (documents > 0) {
        frame.Count(QStringLiteral("D100"), documents);
        frame.Count(QStringLiteral("D190"), documents);
    }
    if (communication > 0) {
        frame.Count(QStringLiteral("D500"), communication);
        frame.Count(QStringLiteral("D590"), communication);
    }
    frame.CloseBlock(QStringLiteral("D"));
    return credits;
}

// Lists the active card administrators with the debit and credit of the period's sales. The order
// by code is also the order in which Bloco1 writes their 1600 lines.
std::vector<TCardAdministrator> CardAdministrators(TDatabase& db, TDateTime first, TDateTime limit)
{
    TQuery admins(&db);
    admins.SQL.Add(
        QStringLiteral("SELECT COD_CLIENTE, FANTASIA FROM CLIENTES WHERE CLI_ADMCARTAO = 'S' AND CLI_STATUS = "
                       "'ATIVO' ORDER BY COD_CLIENTE"));
    admins.Open();
    std::vector<TCardAdministrator> list;
    for (; !admins.Eof(); admins.Next())
        list.push_back(
            {admins.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger(), Text(admins, "FANTASIA"), {}, {}});
    admins.Close();
    if (list.empty()) return list;
    // With a single administrator the filter is left out, so receipts with no administrator code,
    // or with another one, count for it too. With two or more, each gets just the receipts that
    // carry its code.
    const bool each = list.size() > 1;
    TQuery totals(&db);
    // PADM is in the text just when there are several administrators, so its binding in the loop
    // hangs on the same condition.
    totals.SQL.Add(QStringLiteral("SELECT SUM(R.VL_REC_BANCO) AS DEBITO, SUM(R.VL_CARTAO_CREDITO) AS CREDITO FROM "
                                  "RECEBER R JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL WHERE V.DT_VENDA >= :PDATA1 "
                                  "AND V.DT_VENDA < :PDATA2 AND V.STATUS = 'NORMAL'") +
                   (each ? QStringLiteral(" AND R.COD_ADMCARTAO = :PADM") : QString()));
    for (TCardAdministrator& a : list) {
        totals.Close();
        totals.ParamByName(QStringLiteral("PDATA1")).SetAsDateTime(first);
        totals.ParamByName(QStringLiteral("PDATA2")).SetAsDateTime(limit);
        if (each) totals.ParamByName(QStringLiteral("PADM")).SetAsInteger(a.Code);
        totals.Open();
        // A SUM without GROUP BY gives one row even when nothing matched, so the fields can be
        // read without testing Eof.
        a.Debit = Money(totals, "DEBITO");
        a.Credit = Money(totals, "CREDITO");
        totals.Close();
    }
    return list;
}

namespace {

// The fuel book's statements, each prepared once for the whole block.
struct TFuelStatements {
    // Fills the nine statements once; Bloco1 then rebinds and reopens all but days for each
    // product, tank and day. The quantities are rounded to whole numbers in the SQL itself, after
    // summing where there is a sum.
    explicit TFuelStatements(TDatabase& db)
        : days(&db), entries(&db), balances(&db), earlier(&db), tanks(&db), tankEntries(&db), tankBalance(&db),
          tankEarlier(&db), nozzles(&db)
    {
        // Shared by the product's and the tank's version. It ends on the entry date without an
        // operator, so the text appended must begin with a comparison. Excluded or cancelled
        // documents and items with a cancelled quantity do not count as entries.
        const QString entry = QStringLiteral(
            "SELECT ROUND(SUM(I.QTDE), 0) AS QTDE FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE "
            "V.ENTRADA_SAIDA = 'ENTRADA' AND COALESCE(V.EXCLUIDO, '') IN ('', 'N') AND COALESCE(V.STATUS, '') <> "
            "'CANCELADO' AND COALESCE(I.QTDECANCELADA, 0) = 0 AND CAST(V.NOTA_DT_ENTRADA AS DATE) ");
        // A day's output is the closing less the opening reading, summed over the product's rows:
        // 1500 to 1620 and 800 to 850 make 170. Both ends of the range are included, so PFIM is
        // the last day itself.
        days.SQL.Add(
            QStringLiteral("SELECT COD_PRODUTO, LMC_DIA, ROUND(SUM(LMC_FECHAMENTO - LMC_ABERTURA), 0) AS SAIDAS, "
                           "ROUND(SUM(LMC_AFERICOES), 0) AS AFERICOES FROM CAD_LMC WHERE LMC_DIA >= :PINICIO AND "
                           "LMC_DIA <= :PFIM GROUP BY COD_PRODUTO, LMC_DIA ORDER BY COD_PRODUTO, LMC_DIA"));
        // Before the day (PANTES 1) or on it (PANTES 0).
        entries.SQL.Add(entry +
                        QStringLiteral("<= :PDIA AND (:PANTES = 0 OR CAST(V.NOTA_DT_ENTRADA AS DATE) < :PDIA) AND "
                                       "(:PANTES = 1 OR CAST(V.NOTA_DT_ENTRADA AS DATE) = :PDIA) AND "
                                       "I.COD_PRODUTO = :PPRODUTO"));
        // A tank enters a product's balance once, however many of its nozzles draw the product.
        balances.SQL.Add(QStringLiteral(
            "SELECT ROUND(SUM(T.TANQUES_SALDOINICIAL), 0) AS SALDO FROM CAD_TANQUES T WHERE CAST(T.TANQUES_DATAINICIAL "
            "AS DATE) <= :PDIA AND T.TANQUES_CODIGO IN (SELECT B.TANQUES_CODIGO FROM CAD_BICOS B WHERE B.COD_PRODUTO "
            "= :PPRODUTO)"));
        // Strictly before the day, so that the day's own outputs do not lower its opening stock.
        earlier.SQL.Add(
            QStringLiteral("SELECT ROUND(SUM(LMC_FECHAMENTO - LMC_ABERTURA), 0) AS SAIDAS FROM CAD_LMC WHERE "
                           "COD_PRODUTO = :PPRODUTO AND LMC_DIA < :PDIA"));
        // The tanks come from the day's meter rows, so a tank without a reading for the product on
        // that day gets no 1310.
        tanks.SQL.Add(QStringLiteral("SELECT TANQUES_CODIGO, ROUND(SUM(LMC_FECHAMENTO - LMC_ABERTURA), 0) AS SAIDAS, "
                                     "ROUND(SUM(LMC_AFERICOES), 0) AS AFERICOES FROM CAD_LMC WHERE COD_PRODUTO = "
                                     ":PPRODUTO AND LMC_DIA = :PDIA GROUP BY TANQUES_CODIGO ORDER BY TANQUES_CODIGO"));
        // With PANTES 1 the middle test demands an earlier date and the last one holds by itself;
        // with PANTES 0 the middle one holds and the last demands the day. The leading comparison
        // is met in both cases.
        tankEntries.SQL.Add(entry + QStringLiteral("<= :PDIA AND (:PANTES = 0 OR CAST(V.NOTA_DT_ENTRADA AS DATE) < "
                                                   ":PDIA) AND (:PANTES = 1 OR CAST(V.NOTA_DT_ENTRADA AS DATE) = "
                                                   ":PDIA) AND I.TANQUES_CODIGO = :PTANQUE"));
        // A tank's initial balance counts from its start date on; for an earlier day there is no
        // row to sum.
        tankBalance.SQL.Add(QStringLiteral("SELECT ROUND(SUM(TANQUES_SALDOINICIAL), 0) AS SALDO FROM CAD_TANQUES WHERE "
                                           "TANQUES_CODIGO = :PTANQUE AND CAST(TANQUES_DATAINICIAL AS DATE) <= :PDIA"));
        tankEarlier.SQL.Add(QStringLiteral("SELECT ROUND(SUM(LMC_FECHAMENTO - LMC_ABERTURA), 0) AS SAIDAS FROM CAD_LMC "
                                           "WHERE TANQUES_CODIGO = :PTANQUE AND LMC_DIA < :PDIA"));
        // Not summed: each meter row of the product, tank and day becomes a 1320 of its own.
        nozzles.SQL.Add(
            QStringLiteral("SELECT BICOS_CODIGO, ROUND(LMC_FECHAMENTO, 0) AS FECHA, ROUND(LMC_ABERTURA, 0) AS "
                           "ABERT, ROUND(LMC_AFERICOES, 0) AS AFERI FROM CAD_LMC WHERE COD_PRODUTO = "
                           ":PPRODUTO AND TANQUES_CODIGO = :PTANQUE AND LMC_DIA = :PDIA ORDER BY BICOS_CODIGO"));
    }
    TQuery days, entries, balances, earlier, tanks, tankEntries, tankBalance, tankEarlier, nozzles;
};

// The cast cuts off decimals, which loses nothing here, as the statements round these fields to 0
// decimals first.
int64_t Whole(TQuery& q, const char* field) { return int64_t(Float(q, field)); }

// The first column of a one-row statement with its parameters bound.
int64_t Sum(TQuery& q, const std::function<void(TQuery&)>& bind, const char* field)
{
    // Closed so that bind may change the parameters, and closed again after reading, which leaves
    // the statement ready for the next day or tank.
    q.Close();
    bind(q);
    q.Open();
    const int64_t v = q.Eof() ? 0 : Whole(q, field);
    q.Close();
    return v;
}

} // namespace

// Writes the indicators and card totals, then, for a period with meter rows, the fuel days with
// their tanks and nozzles, and last the pumps with their seals and nozzles. The loops nest 1310
// under 1300 and 1320 under 1310, and put 1360 and 1370 under 1350, so each Add must stay at its
// level. last is a day inside the period, unlike the limit the other blocks take.
void Bloco1(TDatabase& db, TDateTime first, TDateTime last, const std::vector<TCardAdministrator>& cards,
            R::TSpedFrame& frame, const std::function<void()>& check)
{
    // A period turned down here gets an empty block, whatever cards or meter rows it has.
    if (!R::HasFullBlock1(first)) {
        frame.EmptyBlock(QStringLiteral("1"));
        return;
    }
    frame.OpenBlock(QStringLiteral("1"), true);
    frame.Count(QStringLiteral("1010"), 1);
    TFuelStatements s(db);
    s.days.ParamByName(QStringLiteral("PINICIO")).SetAsDateTime(rtl::DateOf(first));
    s.days.ParamByName(QStringLiteral("PFIM")).SetAsDateTime(rtl::DateOf(last));
    s.days.Open();
    // The days query is opened ahead of the 1010 line because that line states whether there is
    // fuel. The same cursor is walked further down, so it has to stay open until then.
    const bool fuel = !s.days.Eof();
    frame.Add(QStringLiteral("1010"), R::Indicators1010(!cards.empty(), fuel));
    // Credit goes before debit here, the reverse of the column order in CardAdministrators'
    // statement.
    for (const TCardAdministrator& a : cards)
        frame.Add(QStringLiteral("1600"), {QString::number(a.Code), R::Money(a.Credit), R::Money(a.Debit)});
    if (!cards.empty()) frame.Count(QStringLiteral("1600"), int(cards.size()));
    // Without meter rows the pumps are left out as well, and this path has to close the cursor
    // itself.
    if (!fuel) {
        s.days.Close();
        frame.CloseBlock(QStringLiteral("1"));
        return;
    }
    int n1300 = 0, n1310 = 0, n1320 = 0, n1350 = 0, n1360 = 0, n1370 = 0;
    for (; !s.days.Eof(); s.days.Next()) {
        if (check) check();
        const int product = s.days.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        const TDateTime day = rtl::DateOf(When(s.days, "LMC_DIA"));
        // Makes the binder that Sum calls for the current product and day. before is captured by
        // value because the inner lambda outlives the call that made it; day and product are taken
        // by reference and last for this pass of the loop. For a statement without PANTES the
        // argument has no effect.
        const auto byProduct = [&](bool before) {
            return [&, before](TQuery& q) {
                q.ParamByName(QStringLiteral("PDIA")).SetAsDate(day);
                q.ParamByName(QStringLiteral("PPRODUTO")).SetAsInteger(product);
                if (q.Params().FindParam(QStringLiteral("PANTES")))
                    q.ParamByName(QStringLiteral("PANTES")).SetAsInteger(before ? 1 : 0);
            };
        };
        R::TFuelDay d;
        // Stock at the start of the day is earlier entries plus initial balances less earlier
        // outputs: 20000 received, 5000 initial and 18000 drawn give 7000.
        d.Opening = Sum(s.entries, byProduct(true), "QTDE") + Sum(s.balances, byProduct(true), "SALDO") -
                    Sum(s.earlier, byProduct(true), "SAIDAS");
        d.Entries = Sum(s.entries, byProduct(false), "QTDE");
        // Outputs and calibrations need no query of their own; the days row already sums them for
        // this product and day.
        d.Outputs = Whole(s.days, "SAIDAS");
        d.Calibrations = Whole(s.days, "AFERICOES");
        // Product and date are put in front of the fields FuelDayFields makes; the 1310 lines use
        // the same fields headed by the tank.
        frame.Add(QStringLiteral("1300"), QStringList{Text(s.days, "COD_PRODUTO"), R::Date(day)} + R::FuelDayFields(d));
        ++n1300;

        s.tanks.Close();
        // This statement has no PANTES, so true or false would bind the same values.
        byProduct(true)(s.tanks);
        s.tanks.Open();
        for (; !s.tanks.Eof(); s.tanks.Next()) {
            const int tank = s.tanks.FieldByName(QStringLiteral("TANQUES_CODIGO"))->AsInteger();
            // The counterpart of byProduct for one tank. The product is not bound, so the entries,
            // balance and earlier outputs are those of the tank as a whole.
            const auto byTank = [&](bool before) {
                return [&, before](TQuery& q) {
                    q.ParamByName(QStringLiteral("PDIA")).SetAsDate(day);
                    q.ParamByName(QStringLiteral("PTANQUE")).SetAsInteger(tank);
                    if (q.Params().FindParam(QStringLiteral("PANTES")))
                        q.ParamByName(QStringLiteral("PANTES")).SetAsInteger(before ? 1 : 0);
                };
            };
            R::TFuelDay t;
            // The same sum as for the product, taken over the one tank.
            t.Opening = Sum(s.tankEntries, byTank(true), "QTDE") + Sum(s.tankBalance, byTank(true), "SALDO") -
                        Sum(s.tankEarlier, byTank(true), "SAIDAS");
            t.Entries = Sum(s.tankEntries, byTank(false), "QTDE");
            t.Outputs = Whole(s.tanks, "SAIDAS");
            t.Calibrations = Whole(s.tanks, "AFERICOES");
            frame.Add(QStringLiteral("1310"), QStringList{Text(s.tanks, "TANQUES_CODIGO")} + R::FuelDayFields(t));
            ++n1310;

            s.nozzles.Close();
            // Product and day come from the shared binder and the tank is bound beside it, so a
            // 1320 stands under the tank its meter row names.
            byProduct(true)(s.nozzles);
            s.nozzles.ParamByName(QStringLiteral("PTANQUE")).SetAsInteger(tank);
            s.nozzles.Open();
            for (; !s.nozzles.Eof(); s.nozzles.Next()) {
                frame.Add(QStringLiteral("1320"),
                          R::NozzleDayFields(Text(s.nozzles, "BICOS_CODIGO"), Whole(s.nozzles, "FECHA"),
                                             Whole(s.nozzles, "ABERT"), Whole(s.nozzles, "AFERI")));
                ++n1320;
            }
            s.nozzles.Close();
        }
        s.tanks.Close();
    }
    s.days.Close();

    TQuery pumps(&db);
    // No period applies: each pump in the table is listed, whether or not it has meter rows in the
    // run.
    pumps.SQL.Add(QStringLiteral("SELECT BOMBAS_CODIGO, BOMBAS_SERIE, BOMBAS_FABRICANTE, BOMBAS_MODELO, BOMBAS_MEDICAO "
                                 "FROM CAD_BOMBAS ORDER BY BOMBAS_CODIGO"));
    // The seals applied up to the period's last day.
    TQuery seals(&db);
    // There is no lower bound, so seals applied in earlier periods are listed again.
    seals.SQL.Add(QStringLiteral("SELECT LACRES_NUMERO, LACRES_DATA FROM CAD_LACRES WHERE BOMBAS_CODIGO = :PBOMBA AND "
                                 "LACRES_DATA <= :PFIM ORDER BY LACRES_DATA, LACRES_NUMERO"));
    TQuery pumpNozzles(&db);
    pumpNozzles.SQL.Add(QStringLiteral(
        "SELECT BICOS_CODIGO, TANQUES_CODIGO FROM CAD_BICOS WHERE BOMBAS_CODIGO = :PBOMBA ORDER BY BICOS_CODIGO"));
    pumps.Open();
    for (; !pumps.Eof(); pumps.Next()) {
        if (check) check();
        const int pump = pumps.FieldByName(QStringLiteral("BOMBAS_CODIGO"))->AsInteger();
        frame.Add(QStringLiteral("1350"), {Text(pumps, "BOMBAS_SERIE"), Text(pumps, "BOMBAS_FABRICANTE"),
                                           Text(pumps, "BOMBAS_MODELO"), R::MeterType(Text(pumps, "BOMBAS_MEDICAO"))});
        ++n1350;
        seals.Close();
        seals.ParamByName(QStringLiteral("PBOMBA")).SetAsInteger(pump);
        seals.ParamByName(QStringLiteral("PFIM")).SetAsDate(rtl::DateOf(last));
        seals.Open();
        for (; !seals.Eof(); seals.Next()) {
            frame.Add(QStringLiteral("1360"),
                      {Text(seals, "LACRES_NUMERO"), R::Date(rtl::DateOf(When(seals, "LACRES_DATA")))});
            ++n1360;
        }
        seals.Close();
        pumpNozzles.Close();
        pumpNozzles.ParamByName(QStringLiteral("PBOMBA")).SetAsInteger(pump);
        pumpNozzles.Open();
        for (; !pumpNozzles.Eof(); pumpNozzles.Next()) {
            const QString nozzle = Text(pumpNozzles, "BICOS_CODIGO");
            // Nozzle 3 on tank 1 gives the fields 3, B3 and 1.
            frame.Add(QStringLiteral("1370"),
                      {nozzle, QStringLiteral("B") + nozzle, Text(pumpNozzles, "TANQUES_CODIGO")});
            ++n1370;
        }
        pumpNozzles.Close();
    }
    pumps.Close();
    // Unlike the counts of blocks C and D, these are registered even at 0, so a run whose pumps
    // have no seals still counts 1360.
    for (const auto& [reg, n] : {std::pair{"1300", n1300},
                                 {"1310", n1310},
                                 {"1320", n1320},
                                 {"1350", n1350},
                                 {"1360", n1360},
                                 {"1370", n1370}})
        frame.Count(QLatin1String(reg), n);
    frame.CloseBlock(QStringLiteral("1"));
}

// CAD_NCM is joined from the left, so a product without an NCM row is still inventoried, with a
// null flag. CUSTO must be above 0, so a product without a cost does not appear.
QString InventoryStatement()
{
    // A null item type is not inventoried either: the comparisons are not true for it.
    return QStringLiteral(
        "SELECT N.NCM_SBST, P.COD_PRODUTO, L.LOG_CODIGO, P.UNIDADE, P.NOME_PRODUTO, L.LOG_QTDE_ATUAL, P.CUSTO FROM "
        "LOG_PRODUTOS L JOIN PRODUTOS P ON P.COD_PRODUTO = L.COD_PRODUTO LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM "
        "WHERE L.LOG_TIPO = :PTIPO AND L.LOG_DATA <= :PDATA AND L.LOG_ESTOQUE = 1 AND P.PROD_TIPOITEM <> 'MATERIAL "
        "PARA USO E CONSUMO' AND P.PROD_TIPOITEM <> 'ATIVO IMOBILIZADO' AND P.CUSTO > 0 ORDER BY N.NCM_SBST, "
        "P.NOME_PRODUTO");
}

// Writes the inventory from the stock log, or from the item movements when Compras or Vendas is
// set. Both ways hand their products to write, which keeps rounding, totals and progress the same.
// The result carries the number of items and their total.
TInventory BlocoH(TDatabase& db, const TRunOptions& o, const QStringList& units, rtl::TDateTime periodStart,
                  int addQuantity, double addPercent, R::TSpedFrame& frame, const std::function<void()>& check,
                  const TInventoryProgress& progress)
{
    TInventory result;
    if (!o.Items.BlockH) {
        frame.EmptyBlock(QStringLiteral("H"));
        return result;
    }
    // The date shown in H005; the log itself is cut at StockLimit.
    const TDateTime stockDate = R::StockDate(o.StockYear, o.StockMonth);
    frame.OpenBlock(QStringLiteral("H"), true);
    // flag is a function, not a text, because finding it can cost a query; it is called just when
    // the Product callback is set.
    const auto write = [&](const QString& code, const QString& unit, double quantity, double unitValue,
                           const QString& name, const std::function<QString()>& flag) {
        // Rounded per item before it is summed, so the total equals the sum of the items' values:
        // 3 x 1.333 is 3.999 and counts as 4.00.
        const rtl::Currency item = rtl::RoundCents(rtl::Currency(quantity * unitValue));
        if (progress.Product) progress.Product(code, name, quantity, unit, unitValue, flag());
        // Until H005 is inserted, nothing but these lines may follow the block's opening, as its
        // place is found by counting result.Items back from the end. With 43 lines and 3 items it
        // goes in at index 40, ahead of the three.
        frame.Add(QStringLiteral("H010"),
                  R::InventoryFields(code, R::LocalizaArray(units, unit), quantity, unitValue, item));
        ++result.Items;
        result.Total += item;
        if (progress.Total) progress.Total(result.Total);
    };
    if (!o.Items.Compras && !o.Items.Vendas) {
        TQuery q(&db);
        q.SQL.Add(InventoryStatement());
        q.ParamByName(QStringLiteral("PTIPO"))
            .SetAsString(o.Items.FiscalStock ? QStringLiteral("FISCAL") : QStringLiteral("NORMAL"));
        q.ParamByName(QStringLiteral("PDATA")).SetAsDateTime(R::StockLimit(o.StockYear, o.StockMonth));
        q.Open();
        if (progress.Opened) progress.Opened(q.RecordCount());
        for (; !q.Eof(); q.Next()) {
            if (progress.Step) progress.Step();
            const double stock = Float(q, "LOG_QTDE_ATUAL");
            // Judged before addQuantity, so the addition cannot bring a product without stock into
            // the inventory.
            if (!(stock > 0)) continue;
            const double cost = Float(q, "CUSTO");
            // The run's adjustments: stock 8 with addQuantity 2 is written as 10, and a cost of
            // 10.00 with addPercent 5 as 10.50.
            write(Text(q, "COD_PRODUTO"), Text(q, "UNIDADE"), stock + addQuantity, cost + cost * addPercent / 100,
                  Text(q, "NOME_PRODUTO"), [&q] { return Text(q, "NCM_SBST"); });
            if (check) check();
        }
        q.Close();
    } else {
        // The movements of the chosen days, product after product.
        TQuery q(&db);
        q.SQL.Add(R::ItemStatement(o.Items));
        TDateTime p1 = 0, p2 = 0;
        // p1 and p2 come back as the window the loop below judges the movements by; there they are
        // compared by day, without the time.
        BindItems(q, o, p1, p2);
        q.Open();
        // A null date becomes -1, the day before the date type's zero. It so falls ahead of the
        // window's start, yet still counts as not after its end.
        const auto day = [&q](const char* field) {
            return Null(q, field) ? TDateTime(-1) : rtl::DateOf(When(q, field));
        };
        while (!q.Eof()) {
            // The product's first row supplies its texts, cost and starting quantity. They are
            // copied because q already stands on the next product when write runs.
            const QString code = Text(q, "COD_PRODUTO"), unit = Text(q, "UNIDADE"), kind = Text(q, "PROD_TIPOITEM"),
                          name = Text(q, "NOME_PRODUTO");
            const double cost = rtl::RoundDecimals(Float(q, "CUSTO"), 6);
            double quantity = Float(q, "QTDE");
            bool inPeriod = false;
            // Stops on the next product's first row, which the outer loop then takes up, so that
            // loop must not move on by itself.
            for (q.Next(); !q.Eof() && Text(q, "COD_PRODUTO") == code; q.Next()) {
                if (check) check();
                const bool entry = Text(q, "ENTRADA_SAIDA") == QStringLiteral("ENTRADA");
                // An entry is dated by its entry date, other rows by their sale date.
                const TDateTime when = day(entry ? "NOTA_DT_ENTRADA" : "DT_VENDA");
                if (Text(q, "COLUMN2") == QStringLiteral("02")) {
                    const bool sale = Text(q, "ENTRADA_SAIDA") == QStringLiteral("SAÍDA");
                    // One sale or entry inside the window is enough: a product so marked is
                    // written whatever its quantity and kind.
                    if ((sale || entry) && when >= rtl::DateOf(p1) && when <= rtl::DateOf(p2)) inPeriod = true;
                }
                // A row is added up to the window's end and subtracted after it: a start of 10, a
                // row of 4 inside and one of 3 after the end give 11.
                quantity += when <= rtl::DateOf(p2) ? Float(q, "QTDE") : -Float(q, "QTDE");
            }
            if ((quantity > 0 && R::InventoriedKind(kind)) || inPeriod)
                write(code, unit, quantity + addQuantity, cost + cost * addPercent / 100, name, [&db, &code] {
                    // The movements do not carry the NCM's flag; read only when the workbook wants it.
                    TQuery f(&db);
                    // Runs inside the call of write, so the references to db and code still hold.
                    // It has its own query and leaves q where it stands.
                    f.SQL.Add(QStringLiteral("SELECT N.NCM_SBST FROM PRODUTOS P LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = "
                                             "P.NCM WHERE P.COD_PRODUTO = :PCOD"));
                    f.ParamByName(QStringLiteral("PCOD")).SetAsString(code);
                    f.Open();
                    const QString flag = f.Eof() ? QString() : Text(f, "NCM_SBST");
                    f.Close();
                    return flag;
                });
        }
        q.Close();
    }
    // H005 stands before the H010 lines, though its total is known only after them.
    frame.Lines.insert(frame.Lines.size() - result.Items,
                       R::Line(QStringLiteral("H005"), R::InventoryHeadFields(stockDate, result.Total, periodStart)));
    frame.Count(QStringLiteral("H005"), 1);
    // Registered even when no product was written; H005 then stands alone in the block with a
    // total to which nothing was added.
    frame.Count(QStringLiteral("H010"), result.Items);
    frame.CloseBlock(QStringLiteral("H"));
    return result;
}

} // namespace cadSpedDocuments
