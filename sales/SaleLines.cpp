/*
 * Prices, stores, changes and cancels the item lines of a sale, keeping the sale's running totals
 * and the stock in step. A request is first priced without a write by PrepareBody, which Prepare
 * wraps for an open document; the plan carries a refusal, questions or amounts. MakeLines checks
 * the answers and hands the plan to a line store, and Commit runs that in one retried transaction
 * before copying the result into the document. The writing routines read the sale's totals again
 * inside the transaction, move them by the line and write them back. Further routines cover
 * interest, loyalty prices, cancellation, deliveries and weighing.
 */
#include "sales/SaleLines.h"

#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentTotals.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <algorithm>

namespace SaleLines {

namespace {

// Money is rounded to 2 decimals and derived prices and quantities to 7, so that a divided price
// multiplies back to the same cents: 10.00 / 3 is kept as 3.3333333, and three of them make
// 9.9999999, which R2 returns to 10.00.
double R2(double v) { return rtl::RoundDecimals(v, 2); }
double R7(double v) { return rtl::RoundDecimals(v, 7); }
// Characters from..to of the label, counted from 1.
QString Chars(const QString& label, int from, int to) { return label.mid(from - 1, to - from + 1); }
double Decimal(const QString& whole, const QString& fraction)
{
    return (whole + QLatin1Char('.') + fraction).toDouble();
}
// The value formatted with 4 decimals and its last digit dropped.
double CutToThree(double v) { return rtl::Currency::FromRaw(rtl::Currency(v).Raw() / 10 * 10).ToDouble(); }

} // namespace

namespace {

const QString kNotFound = QStringLiteral("PRODUTO NÃO CADASTRADO");
const QString kBadQuantity = QStringLiteral("Quantidade inválida!");
const QString kCreditLimit = QStringLiteral("Limite Excedido! Deseja digitar a senha de um administrador?");
const QString kGivenCancelled = QStringLiteral("Item cancelado não pode ser lançado!");


// A refusal found inside the transaction: it unwinds the run, which leaves nothing.
struct TRolledBack {};

// The whole write of a routine, run again from the start after a lock conflict; it commits or
// leaves nothing.
TLineResult InTransaction(TDatabase& db, const QString& name, const std::function<TLineResult()>& body)
{
    // The result is held outside the retried lambda: a run of the body overwrites it, and a
    // refusal survives the exception that unwinds the transaction. A refusing body therefore
    // leaves no row behind and still tells its caller why.
    TLineResult r;
    try {
        data::RunWithLockRetry(db, name, data::BusyMessage(QStringLiteral("Esta venda ou um de seus produtos")), [&] {
            r = body();
            // Throwing is how a refusal takes back writes already made. A normal return would let
            // the run commit, for example with a kit's first two components stored and the third
            // refused.
            if (!r.Stored()) throw TRolledBack{};
        });
    } catch (const TRolledBack&) {
        // The body's own result says why it stored nothing.
    } catch (const data::ERowBusy& e) {
        // Whatever an interrupted run left in r is discarded first, so lines or totals that were
        // not committed cannot reach the caller beside the Busy refusal. Other kinds of exception
        // are not caught here and pass on to the caller.
        r = {};
        r.Refusal = TRefusal::Busy;
        r.Message = QString::fromUtf8(e.what());
    }
    return r;
}

// A column name the caller's code gives, put into the statement's text.
const QString& CheckedColumn(const QString& name)
{
    // A column name cannot be bound as a parameter, so it is held to ASCII letters, digits and the
    // underscore before it is joined into SQL. The comparison with 128 is needed because
    // isLetterOrNumber accepts accented letters too: QTDE_PAGA passes, while PREÇO, a name with a
    // space and an empty name throw.
    bool plain = !name.isEmpty();
    for (QChar c : name) plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_')) && c.unicode() < 128;
    if (!plain) throw EDatabaseError(QStringLiteral("Coluna inválida: ") + name);
    return name;
}

TLineResult Refused(TRefusal kind, const QString& message)
{
    TLineResult r;
    r.Refusal = kind;
    r.Message = message;
    return r;
}

using TProduct = TProductRow;

// The columns of the product read.
enum class TColumn {
    Codigo,
    ValorFixo,
    Custo,
    OwnCusto,
    PcLucro,
    VlVenda,
    Restrito,
    SomenteAcompanhante,
    GeraLmc,
    Vasilhame,
    VlVendaAtacado,
    QtAtacado,
    Fichas,
    Unidade,
    Nome,
    QtUnd,
    InfAdicional,
    Estoque,
    OwnEstoque,
    Barras,
    BarrasCaixa,
    Departamento,
    TipoItem,
    ImprimeFicha,
    QtReferenciada,
    PcComissao,
    Grupo,
    PriceTable,
    Promotion,
    NcmSbst,
    CfopDentro,
    CstDentro,
    Depot,
    Photo,
    NcmInvalido
};

// Pairs a column with the SQL that yields it. The table's order becomes the order of the select
// list, and of the markers inside it, because BuildRead walks the table once from top to bottom.
struct TColumnSql {
    TColumn Column;
    const char* Sql;
};

// Every column any reader takes. A product sold in a container costs the container's cost times
// its quantity and is stocked by the container's bottles; a product sold by the package is
// stocked in packages. The promotion is an ordinary one of the day with no department
// restriction (its two markers: the day); the depot is the product's link to the station's
// (its two markers: the depot).
const TColumnSql kColumns[] = {
    {TColumn::Codigo, "p.CODIGO"},
    {TColumn::Nome, "p.NOME_PRODUTO"},
    {TColumn::Unidade, "p.UNIDADE"},
    {TColumn::ValorFixo, "p.VALOR_FIXO"},
    {TColumn::Custo, "case when coalesce(p.COD_VASILHAME,0)>0 then (select v.CUSTO from PRODUTOS v where "
                     "v.COD_PRODUTO=p.COD_VASILHAME)*coalesce(p.PROD_QTREFERENCIADA,0) else p.CUSTO end"},
    {TColumn::OwnCusto, "p.CUSTO"},
    {TColumn::PcLucro, "p.PC_LUCRO"},
    {TColumn::VlVenda, "p.VL_VENDA"},
    {TColumn::Restrito, "p.RESTRITO"},
    {TColumn::SomenteAcompanhante, "p.PROD_SOMENTEACOMPANHANTE"},
    {TColumn::GeraLmc, "p.GERA_LMC"},
    {TColumn::Vasilhame, "p.COD_VASILHAME"},
    {TColumn::VlVendaAtacado, "p.PROD_VLVENDA_ATACADO"},
    {TColumn::QtAtacado, "p.PROD_QT_ATACADO"},
    {TColumn::Fichas, "p.PROD_FICHAS"},
    {TColumn::QtUnd, "p.QT_UND"},
    {TColumn::InfAdicional, "p.INFADICIONAL"},
    {TColumn::Estoque, "case when coalesce(p.COD_VASILHAME,0)>0 then (select v.QT_ESTOQUE from PRODUTOS v where "
                       "v.COD_PRODUTO=p.COD_VASILHAME)/nullif(p.PROD_QTREFERENCIADA,0) "
                       "when coalesce(p.QT_UND,0)>0 then p.QT_ESTOQUE/p.QT_UND else p.QT_ESTOQUE end"},
    {TColumn::OwnEstoque, "case when coalesce(p.QT_UND,0)>0 then p.QT_ESTOQUE/p.QT_UND else p.QT_ESTOQUE end"},
    {TColumn::Barras, "p.COD_BARRAS"},
    {TColumn::BarrasCaixa, "p.COD_BARRAS_CAIXA"},
    {TColumn::Departamento, "p.COD_DEPARTAMENTO"},
    {TColumn::TipoItem, "p.PROD_TIPOITEM"},
    {TColumn::ImprimeFicha, "p.PROD_IMPRIMEFICHA"},
    {TColumn::QtReferenciada, "p.PROD_QTREFERENCIADA"},
    {TColumn::PcComissao, "p.PROD_PCCOMISSAO"},
    {TColumn::Grupo, "(select first 1 g.GRUPO_PRODUTO from GRUPO g where g.CODIGO_GRUPO=p.COD_GRUPO)"},
    {TColumn::PriceTable, "(select first 1 c.PRECO_CODIGO from CAD_PRECO c where c.COD_PRODUTO=p.COD_PRODUTO)"},
    {TColumn::Promotion, "(select first 1 pr.PROMOCAO_CODIGO from CAD_PROMOCAO pr where pr.COD_PRODUTO=p.COD_PRODUTO "
                         "and pr.PROMOCAO_INICIO<=? and pr.PROMOCAO_FIM>=? and pr.PROMOCAO_CAIXA is null and "
                         "pr.PRECO_CODIGO is null and not exists (select 1 from CAD_DEPPROMOCAO d where "
                         "d.PROMOCAO_CODIGO=pr.PROMOCAO_CODIGO and coalesce(d.COD_DEPARTAMENTO,0)<>0))"},
    {TColumn::NcmSbst,
     "case when p.NCM is not null then (select first 1 n.NCM_SBST from CAD_NCM n where n.NCM_CODIGO=p.NCM) end"},
    {TColumn::CfopDentro, "p.COD_CFOP_DENTRO"},
    {TColumn::CstDentro, "p.CST_DENTRO"},
    {TColumn::Depot, "case when cast(? as integer)>0 then (select first 1 dp.DEPESTOQUE_CODIGO from "
                     "CAD_DEPESTOQUEPROD dp where dp.COD_PRODUTO=p.COD_PRODUTO and dp.DEPESTOQUE_CODIGO=?) end"},
    {TColumn::Photo, "(select first 1 1 from FOTOSPRODUTO f where f.COD_PRODUTO=p.COD_PRODUTO and f.SEQ_PRODUTO=1)"},
    {TColumn::NcmInvalido, "p.NCMINVALIDO"},
};

// Who reads a product, and so which columns.
enum class TReader {
    Line,          // the routine's own read: what a line takes and its rules ask
    LineWithStock, // the same with the stock, for a company that sells nothing beyond it
    Screen,        // the cashier's screen: besides, what it shows, asks and writes
    Preview,       // the price preview: the product's own cost and stock, its NCM mark
};

// A column the reader leaves out stays at its default in the product's row. Custo and OwnCusto
// fill the same field, as do Estoque and OwnEstoque, so a reader must not take both of a pair: the
// second value read would replace the first.
bool Reads(TReader reader, TColumn c)
{
    using C = TColumn;
    switch (reader) {
    // Written as exclusions, so a column added to the enum and the table is read for the screen
    // without a change here, while the other readers have to name it.
    case TReader::Screen: return c != C::OwnCusto && c != C::OwnEstoque && c != C::NcmInvalido;
    case TReader::Preview:
        return c == C::Restrito || c == C::ValorFixo || c == C::Unidade || c == C::BarrasCaixa || c == C::OwnCusto ||
               c == C::PcLucro || c == C::VlVenda || c == C::QtAtacado || c == C::VlVendaAtacado ||
               c == C::OwnEstoque || c == C::Nome || c == C::NcmInvalido;
    case TReader::LineWithStock:
        // The stock is the one column this reader adds; the rest of its list is shared with the
        // plain line by falling through.
        if (c == C::Estoque) return true;
        [[fallthrough]];
    case TReader::Line:
        return c == C::Codigo || c == C::ValorFixo || c == C::Custo || c == C::PcLucro || c == C::VlVenda ||
               c == C::Restrito || c == C::VlVendaAtacado || c == C::QtAtacado || c == C::Unidade || c == C::Nome ||
               c == C::QtUnd || c == C::InfAdicional || c == C::Departamento || c == C::TipoItem || c == C::Promotion ||
               c == C::NcmSbst || c == C::CfopDentro || c == C::CstDentro;
    }
    return false;
}

// A reader's statement and its columns in order, built once.
struct TProductRead {
    QString Sql;
    QList<TColumn> Columns;
    bool Promotion = false, Depot = false; // the markers it takes before the key
};

// Builds the select in table order and notes which optional markers it holds. The promotion's two
// markers stand before the depot's two because the table lists them so, and the product key's
// marker comes last in the where clause. ReadProduct binds in exactly this order, so moving one of
// these entries in the table means changing the binding as well.
TProductRead BuildRead(TReader reader)
{
    TProductRead r;
    QStringList select;
    for (const TColumnSql& c : kColumns) {
        if (!Reads(reader, c.Column)) continue;
        select << QString::fromLatin1(c.Sql);
        r.Columns << c.Column;
        r.Promotion = r.Promotion || c.Column == TColumn::Promotion;
        r.Depot = r.Depot || c.Column == TColumn::Depot;
    }
    // The filter on STATUS makes an inactive product look the same to callers as one that does not
    // exist: both give no row.
    r.Sql = QStringLiteral("select first 1 ") + select.join(QStringLiteral(", ")) +
            QStringLiteral(" from PRODUTOS p where p.STATUS='ATIVO' and p.COD_PRODUTO=?");
    return r;
}

// The array is indexed by the reader's enum value, so its entries must stay in the order of
// TReader. The statements are built at the first call and keep the same text afterwards.
const TProductRead& ReadOf(TReader reader)
{
    static const TProductRead reads[] = {BuildRead(TReader::Line), BuildRead(TReader::LineWithStock),
                                         BuildRead(TReader::Screen), BuildRead(TReader::Preview)};
    return reads[int(reader)];
}

// An active product's row by its key, with the columns its reader takes; false when there is no
// such active product.
bool ReadProduct(TDatabase& db, int key, TProduct& p, TReader reader, const QDate& today, int depot = 0)
{
    const TProductRead& read = ReadOf(reader);
    QVariantList params;
    // The screen's read binds five values (day, day, depot, depot, key), a line's read three (day,
    // day, key) and the preview just the key.
    if (read.Promotion) params << today << today;
    if (read.Depot) params << depot << depot;
    params << key;
    const QVariantList r = data::CachedRow(db, read.Sql, params);
    if (r.isEmpty()) return false;
    p.Key = key;
    // The position in read.Columns, and not a name, ties a value to its field. Nulls turn into 0
    // or empty text through QVariant's conversions; Departamento and Depot are kept as QVariant,
    // so a null there stays distinct from 0.
    for (int i = 0; i < read.Columns.size(); ++i) {
        const QVariant& v = r[i];
        switch (read.Columns[i]) {
        case TColumn::Codigo: p.Codigo = v.toString(); break;
        case TColumn::ValorFixo: p.ValorFixo = v.toString(); break;
        case TColumn::Custo:
        case TColumn::OwnCusto: p.Custo = v.toDouble(); break;
        case TColumn::PcLucro: p.PcLucro = v.toDouble(); break;
        case TColumn::VlVenda: p.VlVenda = v.toDouble(); break;
        case TColumn::Restrito: p.Restrito = v.toString(); break;
        case TColumn::SomenteAcompanhante: p.SomenteAcompanhante = v.toString(); break;
        case TColumn::GeraLmc: p.GeraLmc = v.toString(); break;
        case TColumn::Vasilhame: p.Vasilhame = v.toInt(); break;
        case TColumn::VlVendaAtacado: p.VlVendaAtacado = v.toDouble(); break;
        case TColumn::QtAtacado: p.QtAtacado = v.toDouble(); break;
        case TColumn::Fichas: p.Fichas = v.toDouble(); break;
        case TColumn::Unidade: p.Unidade = v.toString(); break;
        case TColumn::Nome: p.Nome = v.toString(); break;
        case TColumn::QtUnd: p.QtUnd = v.toDouble(); break;
        case TColumn::InfAdicional: p.InfAdicional = v.toString(); break;
        case TColumn::Estoque:
        case TColumn::OwnEstoque: p.Estoque = v.toDouble(); break;
        case TColumn::Barras: p.Barras = v.toString(); break;
        case TColumn::BarrasCaixa: p.BarrasCaixa = v.toString(); break;
        case TColumn::Departamento: p.Departamento = v; break;
        case TColumn::TipoItem: p.TipoItem = v.toString(); break;
        case TColumn::ImprimeFicha: p.ImprimeFicha = v.toString(); break;
        case TColumn::QtReferenciada: p.QtReferenciada = v.toDouble(); break;
        case TColumn::PcComissao: p.PcComissao = v.toDouble(); break;
        case TColumn::Grupo: p.Grupo = v.toInt(); break;
        case TColumn::PriceTable: p.PriceTable = v.toInt(); break;
        case TColumn::Promotion: p.Promotion = v.toInt(); break;
        case TColumn::NcmSbst: p.NcmSbst = v.toString(); break;
        case TColumn::CfopDentro: p.CfopDentro = v.toString(); break;
        case TColumn::CstDentro: p.CstDentro = v.toString(); break;
        case TColumn::Depot: p.Depot = v; break;
        case TColumn::Photo: p.Photo = !v.isNull(); break;
        case TColumn::NcmInvalido: p.NcmInvalido = v.toInt() == 1; break;
        }
    }
    return true;
}

// What a write needs to know of the sale before it moves the totals: the totals themselves, the
// number for the stock log texts, whether stock runs the other way, and the CFOP to compare with
// the company's.
struct TSaleRow {
    TSaleTotals Totals;
    int Nf = 0;
    bool ReturnSale = false; // STATUS "DEVOLUÇÃO"
    QString Cfop;
};

// Reads the stored header by position, so the select list and the indexes below belong together. A
// sale that does not exist comes back as a default row, with zero totals and not a return, instead
// of an error. The remainder is not read; the partial receipt is read so that the totals' rule can
// work the remainder out.
TSaleRow ReadSale(TDatabase& db, int sale)
{
    const QVariantList r =
        data::CachedRow(db,
                        QStringLiteral("select TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, TOTAL_LIQUIDO, "
                                       "NOTA_TOTALCANCELADO, NF, STATUS, COD_CFOP, NOTA_TOT_REC_PARCIAL from VENDA "
                                       "where NOTA_FISCAL=?"),
                        {sale});
    TSaleRow s;
    if (r.isEmpty()) return s;
    s.Totals.TotalBruto = rtl::Currency(r[0].toDouble());
    s.Totals.TotItens = r[1].toDouble();
    s.Totals.DescontoProdutos = rtl::Currency(r[2].toDouble());
    s.Totals.TotalLiquido = rtl::Currency(r[3].toDouble());
    s.Totals.TotalCancelado = rtl::Currency(r[4].toDouble());
    s.Nf = r[5].toInt();
    s.ReturnSale = r[6].toString() == QStringLiteral("DEVOLUÇÃO");
    s.Cfop = r[7].toString();
    s.Totals.RecParcial = rtl::Currency(r[8].toDouble());
    return s;
}

TSaleTotals ReadTotals(TDatabase& db, int sale) { return ReadSale(db, sale).Totals; }

// The sale's running totals written, with its department, its CFOP and further columns when given.
void WriteTotals(TDatabase& db, int sale, const TSaleTotals& t, const QVariant& department, const QString& cfop,
                 const TColumns& more)
{
    // The totals go in first, then the department, the CFOP and the caller's own columns. A null
    // department or an empty CFOP is left out of the write, so the sale keeps the value it has.
    SaleDocument::TTotalsWrite w = TotalsWrite(t);
    if (department.isValid() && !department.isNull()) w.SetColumn(QStringLiteral("COD_DEPARTAMENTO"), department);
    if (!cfop.isEmpty()) w.SetColumn(QStringLiteral("COD_CFOP"), cfop);
    for (const auto& [column, value] : more) w.SetColumn(CheckedColumn(column), value);
    SaleDocument::StoreTotals(db, sale, w);
}

// The running totals after one line, written to the sale.
// The first line of an empty sale gives the sale its CFOP (`cfop` not empty).
TSaleTotals ApplyToSale(TDatabase& db, int sale, const TSaleTotals& before, const TStoredLine& l,
                        const QVariant& department, const QString& cfop = QString(), const TColumns& more = {})
{
    // The cancelled quantity decides the direction: 0 brings the line into the totals, above 0
    // takes it out. `before` has to come from the same transaction, because whole totals are
    // written and not differences; an older reading would wipe out the share of a line stored
    // meanwhile.
    const TSaleTotals t = AfterLine(before, {l.VlBruto, l.Qtde, l.Desconto, l.VlVendido, l.QtdeCancelada});
    WriteTotals(db, sale, t, department, cfop, more);
    return t;
}

// StockSteps decides the number of steps, their sign and their log text; this routine adds the
// depot, the user and the reason and passes them on. The quantity to take counts as given when it
// is above 0 or its flag is set, so an explicit 0 moves by 0, while an absent one falls back to
// the quantity sold.
void MoveStock(TDatabase& db, const TStoredLine& l, const QString& kind, bool depotLine, bool returnSale, int nf,
               const QString& reason, const TSaleSettings& settings, const TStationContext& station)
{
    if (settings.NoStockControl || l.Product <= 0) return;
    for (const TStockStep& s : StockSteps(l.QtdeCancelada > 0, returnSale, kind, depotLine, l.QtdeBaixar,
                                          l.QtdeBaixar > 0 || l.QtdeBaixarSet, l.Qtde, nf)) {
        DadosEstoque::TProductMove m;
        m.Product = l.Product;
        m.Quantity = s.Quantity;
        // A line kept in a depot took its stock from there: a station without one moves that depot.
        m.Depot = !s.Depot ? 0 : station.Depot > 0 ? station.Depot : l.Depot.toInt();
        m.Components = s.Components;
        m.LogText = s.LogText;
        m.UserCode = station.UserCode;
        m.Reason = s.WithReason ? reason : QString();
        DadosEstoque::MoveProductUncounted(db, m);
    }
}

// A promotional unit price on a line: the difference is its discount.
TAmounts Applied(TAmounts a, double v)
{
    // `v` is the promotional unit price. For 3 units so far sold at 30.00 and a v of 8.00, sold is
    // 24.00, the discount 6.00 and, over a gross of 30.00, 20 percent. The discount is taken from
    // the previous sold value, so it has to be computed before VlVendido is replaced. A gross of 0
    // gives 0 percent instead of a division by zero.
    const rtl::Currency sold = rtl::RoundDecimals(v * a.Qtde, 2);
    a.Desconto = rtl::RoundCents(a.VlVendido - sold);
    a.VlVendido = sold;
    a.PcDesconto = a.VlBruto != 0 ? rtl::RoundDecimals(a.Desconto.ToDouble() * 100 / a.VlBruto.ToDouble(), 2) : 0;
    return a;
}


// A column of a line or a sale, set over one of the same name.
void SetColumn(TColumns& columns, const QString& name, const QVariant& value)
{
    // Names are compared with their case, so lists in mixed case must be brought to one case
    // first, as RowOf does with toUpper. A replaced column keeps its place and a new one goes to
    // the end.
    for (auto& c : columns)
        if (c.first == name) {
            c.second = value;
            return;
        }
    columns.push_back({name, value});
}

// The cashier's price over the product's, in the screen's order: the price-table chooser's row,
// a preset price, then the confirmation (or, without it, the search's or the play area's price).
// The first question still to be asked comes back as the plan that asks it.
std::optional<TLinePlan> CashierPrice(TLinePlan& plan, const TLineRequest::TCashier& c, const TLineRequest& r,
                                      const TSaleSettings& settings, double& quantity, QString& name,
                                      std::optional<double>& tablePrice, int& promotionTable,
                                      const std::function<double(double)>& listPrice, std::optional<double>& decided)
{
    const TProductRow& p = plan.Product;
    const TPriceProduct pp = PriceOf(p);
    // Leaves one question on the plan and returns a copy of it. The answer arrives in the request
    // and the line is planned again from the start, so the steps before a question have to give
    // the same result on the next pass.
    auto ask = [&plan](TQuestionKind kind, const QString& text, const QString& refusal) {
        plan.Questions = {TQuestion{kind, text, refusal}};
        return plan;
    };
    std::optional<double> price;
    // The chooser is asked for when the caller allows it, the product has price-table rows and the
    // request names none yet. Once the choice is in the request the same condition holds again and
    // leads on to the pricing by the chosen row.
    if (r.PriceTable <= 0 && c.PriceTables && p.PriceTable > 0) {
        const bool typedBox = !p.BarrasCaixa.isEmpty() && r.Code == p.BarrasCaixa;
        if (!c.Chosen) {
            plan.Chooser.ByBarcode = ChooserBoxRows(typedBox, Wholesale(pp, quantity));
            // The box barcode goes along, unless ByBarcode is set for a product that lacks a pack
            // quantity or a pack price; then the code as it was typed goes instead.
            plan.Chooser.Barcode = !plan.Chooser.ByBarcode                   ? p.BarrasCaixa
                                   : p.QtAtacado > 0 && p.VlVendaAtacado > 0 ? p.BarrasCaixa
                                                                             : r.Code;
            return ask(TQuestionKind::PriceTable, QStringLiteral("Tabela de Preço"),
                       QStringLiteral("PRODUTO NÃO SELECIONADO"));
        }
        const TChosenRow row =
            ChosenRow(pp, c.Chosen->Price, c.Chosen->Description, p.Nome, c.QuantityText, quantity, typedBox);
        // ChosenRow may change the quantity as well as the price, so everything after this point
        // works with the row's quantity. The row's own code replaces the promotion table, which
        // makes the promotion lookup ask for that row.
        quantity = row.Qtde;
        price = tablePrice = row.VlUnit;
        name = row.Servico;
        promotionTable = c.Chosen->Code;
    }
    // A preset price wins over the chosen row's price but leaves the row's quantity, name and
    // promotion table in force.
    if (c.PresetPrice) price = *c.PresetPrice;
    // The list price is asked for when neither the chooser nor a preset gave a price. It depends
    // on the quantity, which the chooser may just have changed.
    const double current = price ? *price : listPrice(quantity);
    const TConfirmInput confirm{name,
                                p.Nome,
                                p.TipoItem,
                                p.GeraLmc,
                                settings.Label.LineOfBusiness,
                                current,
                                quantity,
                                p.Codigo,
                                c.FeeProduct,
                                c.PresetPrice.has_value(),
                                c.NoItemConfirmation,
                                c.DeliveryIndex,
                                c.Shift};
    if (NeedsConfirmation(confirm)) {
        if (!c.Confirmed) {
            TLinePlan::TConfirmation& k = plan.Confirmation;
            k.Qtde = quantity;
            k.VlUnit = current;
            k.Servico = name;
            // The mark follows the price reached so far, while the price proposed below may come
            // from another source.
            k.ZeroPrice = current == 0;
            // The proposal is layered: the current price, over it the search's, and over both the
            // play area's. The play area also puts its text before the name: "30 min" and "Cama"
            // show as "30 min - Cama".
            k.Price = c.Search ? c.Search->first : current;
            k.Description = c.Search && !c.Search->second.isEmpty() ? c.Search->second : name;
            if (c.PlayTimer) {
                k.Price = c.PlayTimer->first;
                k.Description = c.PlayTimer->second + QStringLiteral(" - ") + name;
            }
            return ask(TQuestionKind::Confirm, QStringLiteral("Alterar"), QStringLiteral("VALOR NÃO INFORMADO"));
        }
        // Confirmed price, quantity and description replace the earlier values together; the
        // search's and the play area's are not applied again, as they were already part of the
        // proposal.
        price = c.Confirmed->Price;
        quantity = c.Confirmed->Quantity;
        name = c.Confirmed->Description;
        plan.Drink = c.Confirmed->HasDrink;
    } else if (c.Search) {
        // A product picked in the search keeps the price and name it showed.
        price = c.Search->first;
        if (!c.Search->second.isEmpty()) name = c.Search->second;
    } else if (c.PlayTimer) {
        price = c.PlayTimer->first;
        name = c.PlayTimer->second + QStringLiteral(" - ") + name;
    }
    // Stays empty when nothing here set a price; unitAt then falls through to the request's price,
    // the table's or the list price.
    decided = price;
    return std::nullopt;
}

// A part of a line as the cashier's screen writes it: the promotion's percentage and the tokens.
void CashierPart(TStoredLine& l, const TProductRow& p, std::optional<double> pcDesconto)
{
    // An absent percentage leaves PC_DESCONTO as it is. The tokens are worked out from this part's
    // own quantity and sold value, so the two parts of a split line carry different ones.
    if (pcDesconto) SetColumn(l.Columns, QStringLiteral("PC_DESCONTO"), *pcDesconto);
    const TTokens t = Tokens(p.Fichas, l.Qtde, l.VlVendido);
    for (const auto& [column, value] :
         {std::pair{QStringLiteral("FICHAS"), t.Fichas}, std::pair{QStringLiteral("VL_COMISSAO_BONUS"), t.VlBonus},
          std::pair{QStringLiteral("PC_COMISSAO_BONUS"), t.PcBonus}})
        if (value) SetColumn(l.Columns, column, *value);
}

// What the cashier's screen writes with a line besides its price: the product through its
// container, no interest yet, the kind of line, the seller's commission, the ticket of a product
// that prints none, the stock taken, and the sale's drink mark.
void CashierColumns(TDatabase& db, TLinePlan& plan, const TLineRequest::TCashier& c,
                    const std::optional<double>& stockQuantity, double quantity, double pcDesconto,
                    const std::optional<double>& restPc)
{
    const TProductRow& p = plan.Product;
    TColumns more;
    // The container is what the line sells, so COD_PRODUTO is switched to it further down, and the
    // product that was asked for is kept in COD_PRODUTO2.
    if (p.Vasilhame > 0) SetColumn(more, QStringLiteral("COD_PRODUTO2"), p.Key);
    SetColumn(more, QStringLiteral("TIPOVENDAITEM"),
              p.TipoItem == QStringLiteral("SERVIÇO") ? QStringLiteral("SERVIÇO") : QStringLiteral("PRODUTO"));
    SetColumn(more, QStringLiteral("JUROS"), 0.0);
    if (c.Seller && p.SomenteAcompanhante != QLatin1String("S")) {
        // An employee who is not active yields no row and so 0 for both percentages. The seller is
        // written to the line all the same, and the product's own commission can still apply.
        const QVariantList f = data::CachedRow(
            db,
            QStringLiteral(
                "select PC_SERVICO, PC_PRODUTO from FUNCIONARIO where COD_FUNCIONARIO=? and FUNC_STATUS='ATIVO'"),
            {*c.Seller});
        SetColumn(more, QStringLiteral("PC_COMISSAO"),
                  SellerCommission(p.TipoItem == QStringLiteral("SERVIÇO"), f.isEmpty() ? 0 : f[0].toDouble(),
                                   f.isEmpty() ? 0 : f[1].toDouble(), p.PcComissao));
        SetColumn(more, QStringLiteral("COD_FUNCIONARIO"), *c.Seller);
    }
    // PrepareBody has already copied the request's columns into both parts, so the new ones must
    // be set in the request and in the parts; setting them in one place would leave the others
    // without them.
    for (const auto& [column, value] : more) SetColumn(plan.Request.Columns, column, value);
    // A container's line is the container's, in its units.
    const double reference = p.Vasilhame > 0 ? p.QtReferenciada : 1;
    for (TStoredLine* l : {&plan.Line, plan.Rest ? &*plan.Rest : nullptr}) {
        if (!l) continue;
        for (const auto& [column, value] : more) SetColumn(l->Columns, column, value);
        if (p.Vasilhame > 0) l->Product = p.Vasilhame;
        if (p.ImprimeFicha == QLatin1String("N")) l->Printed = QStringLiteral("S");
        l->QtdeBaixarSet = true;
        // The stock is given in the container's units: 2 of a product with QtReferenciada 24 take
        // 48. A split line takes by the quantity of the part. An unsplit one whose stock quantity
        // PriceAmounts counted takes that as it is, without the factor. The flag set above makes a
        // 0 count as given.
        l->QtdeBaixar = plan.Rest ? l->Qtde * reference : stockQuantity ? *stockQuantity : quantity * reference;
        CashierPart(*l, p, l == &plan.Line ? pcDesconto : restPc.value_or(0));
    }
    if (plan.Drink && !c.SaleHasDrink)
        SetColumn(plan.Request.SaleColumns, QStringLiteral("VENDA_BEBIDA"), QStringLiteral("S"));
}

// The lookup and the pricing of a line: what it would store, without a write. A kit is named for
// its expansion.
TLinePlan PrepareBody(TDatabase& db, const TLineRequest& r, const TSaleSettings& settings,
                      const TStationContext& station, bool inKit)
{
    TLinePlan plan;
    // The plan's copy of the request is extended on the way (start, CST, cashier's columns), while
    // r stays as the caller sent it. Code below reads r for what was asked and plan.Request for
    // what will be stored.
    plan.Request = r;
    auto refuse = [&plan](TRefusal kind, const QString& message) {
        plan.Refusal = kind;
        plan.Message = message;
        return plan;
    };
    const TLineRequest::TCashier* cashier = r.Cashier ? &*r.Cashier : nullptr;
    // The cashier's quantity is checked before the code is looked up.
    if (cashier && !(r.Quantity > 0)) return refuse(TRefusal::BadQuantity, kBadQuantity);
    ProductByCode::TMatch match;
    // A product key in the request skips the search and counts as matched by code, so the label
    // and box barcode rules further down do not apply to it.
    if (r.Product > 0) {
        match.Product = r.Product;
        match.By = ProductByCode::TMatchedBy::Code;
    } else {
        match = ProductByCode::Find(db, r.Code, r.Lookup, settings.Label);
    }
    // The clock is read once for the line (each read of local time looks at the zone file): the
    // day of its promotions and, unless the caller read it, its start.
    if (!plan.Request.Start.isValid()) plan.Request.Start = QDateTime::currentDateTime();
    const QDate today = plan.Request.Start.date();
    TProduct& p = plan.Product;
    // The cashier's line is priced and marked as the screen shows it; another caller's takes the
    // line's columns, the stock only where the line may be refused beyond it.
    const TReader reader = cashier ? TReader::Screen
                           : settings.NoStockSale && !r.OwnStockRule && !r.ReturnSale && !inKit &&
                                   r.Lookup != ProductByCode::TMode::Preview
                               ? TReader::LineWithStock
                               : TReader::Line;
    // A row already read for the same product saves the query. It must hold the columns this
    // caller needs, since a stock or promotion that was not read would pass for 0 or none.
    if (r.Row && r.Row->Key == match.Product) p = *r.Row;
    else if (!match.Found() || !ReadProduct(db, match.Product, p, reader, today, station.Depot))
        return refuse(TRefusal::NotFound, kNotFound);
    double quantity = r.Quantity;
    // A scale label's quantity and total are its contents (PriceAmounts); the back office's may be
    // a price table's barcode.
    const bool backOffice = r.Lookup == ProductByCode::TMode::WeighedLabel;
    // A line the caller priced itself is not taken apart as a label even when its code is one,
    // because the label's contents would replace the given amounts.
    const bool label = (match.By == ProductByCode::TMatchedBy::Label ||
                        (backOffice && match.By == ProductByCode::TMatchedBy::PriceBarcode)) &&
                       !r.Priced;
    const bool backOfficeLabel = label && backOffice;
    plan.ScaleLabel = label;
    plan.Drink = cashier && p.Grupo == 1;
    // The quantity is tested again because note lines may come without one, which the cashier's
    // check above does not cover. The negated comparison refuses a NaN as well.
    if (!(quantity > 0) && !r.NoteLine) return refuse(TRefusal::BadQuantity, kBadQuantity);
    // A question of the price: the plan goes back to be asked, priced no further.
    auto ask = [&plan](TQuestionKind kind, const QString& text, const QString& refusal) {
        plan.Questions = {TQuestion{kind, text, refusal}};
        return plan;
    };
    // A product sold by the kilogram is weighed, unless its code is a label.
    if (cashier && p.Unidade == QLatin1String("KG") && r.Code.size() != 13) {
        // Without a weight the plan goes back with the question and no refusal text, so MakeLines
        // uses the question's own text if it is stored unanswered. A weight replaces the requested
        // quantity and must itself be above 0.
        if (!cashier->Weight) return ask(TQuestionKind::Weight, QStringLiteral("Peso não estabilizado!"), QString());
        quantity = *cashier->Weight;
        if (!(quantity > 0)) return refuse(TRefusal::BadQuantity, kBadQuantity);
    }
    // (a kit weighed at the back office is its label's line; the form expands it once shown)
    if (p.TipoItem == QLatin1String("KIT") && !inKit && !r.NoteLine && !backOfficeLabel) {
        // A kit comes back with its quantity and without line amounts, for the caller to expand. A
        // component that is itself a kit goes on as an ordinary line because inKit is set, so the
        // expansion is one level deep. A preview gets the kit's own list price besides.
        plan.Kit = true;
        plan.KitQuantity = quantity;
        if (r.Lookup == ProductByCode::TMode::Preview) {
            const TPriceProduct pp = PriceOf(p);
            plan.ListPrice =
                UnitPrice(pp, quantity, ReadPriceContext(db, p.Key, pp, settings.CostBands, r.PriceListCustomer));
        }
        return plan;
    }
    // A box barcode sells its pack as units, at the pack's price per unit, as the cashier's
    // screen does; a box with no pack quantity is one unit at the pack price.
    const bool byBox = match.By == ProductByCode::TMatchedBy::BoxBarcode;
    const bool byPack = byBox && p.QtAtacado > 0 && !r.Priced;
    // Two boxes of 12 become 24 units. The quantity then reaches the wholesale threshold, so a
    // pack price of 36.00 makes a list price of 3.00 a unit. Rounding to 10 decimals removes the
    // binary noise of the multiplication.
    if (byPack) quantity = rtl::RoundDecimals(quantity * p.QtAtacado, 10);
    const TPriceProduct pp = PriceOf(p);
    std::optional<TPriceContext> context;
    // A price table row chosen for the line: its price, and its description after the name; a
    // scale label's own row (PRECO_BARRAS) for a label.
    QString name = r.Description.isEmpty() ? p.Nome : r.Description;
    std::optional<double> tablePrice;
    int promotionTable = r.PriceTable;
    if (!r.Priced && (r.PriceTable > 0 || label)) {
        // When no row is found the product's own name and price stay in force, and the promotion
        // is looked up as for a line without a price table.
        if (const std::optional<TPriceTableRow> t =
                backOfficeLabel ? (match.PriceTable > 0 ? ReadPriceTable(db, match.PriceTable) : std::nullopt)
                : label         ? ReadLabelPriceTable(db, ProductByCode::ScaleLabelCode(r.Code, settings.Label))
                                : ReadPriceTable(db, r.PriceTable)) {
            tablePrice = t->Price;
            name = t->LineName(p.Nome);
        }
    }
    // The cashier's price decided over the product's: the chooser's row, a preset price, the
    // confirmation, the search's or the play area's.
    std::optional<double> decided;
    // The first source that has a price gives it: the cashier's decision, the request's price, the
    // pack price of a box without a pack quantity, a price table row, then the product's list
    // price. The price context is read at the first list price and kept, since a split line prices
    // two more quantities of the same product.
    auto unitAt = [&](double q, bool box, bool pack) {
        double price = 0;
        if (decided) price = *decided;
        else if (r.UnitPrice) price = r.UnitPrice->ToDouble();
        else if (box && !pack) price = p.VlVendaAtacado;
        else if (tablePrice) price = *tablePrice;
        else {
            if (!context) context = ReadPriceContext(db, p.Key, pp, settings.CostBands, r.PriceListCustomer);
            price = UnitPrice(pp, q, *context);
        }
        return rtl::RoundDecimals(price, 10);
    };
    // unitAt holds `decided` by reference. CashierPrice calls it for the list price while
    // `decided` is still empty; once it returns, later calls give the decided price. A label is
    // left out, as its contents set the amounts.
    if (cashier && !label) {
        if (std::optional<TLinePlan> question = CashierPrice(
                plan, *cashier, r, settings, quantity, name, tablePrice, promotionTable,
                [&](double q) { return unitAt(q, byBox, byPack); }, decided))
            return *question;
    }
    // The amounts of a quantity of the product, its promotion of the day applied; `sold` is
    // what the sale already holds of it before this line (read when a maximum asks for it).
    std::optional<double> soldBefore;
    // The whole line's cost and stock quantity (a split's parts are quantities counted already).
    double cost = p.Custo;
    std::optional<double> stockQuantity;
    // Prices one quantity from end to end: unit price, amounts, promotion. For the parts of a
    // split line the label and the package conversion are switched off, because their quantities
    // were already converted on the first pass and would be converted twice.
    auto amountsAt = [&](double q, bool box, bool pack, bool split, double more) {
        TAmountsInput in;
        in.Qtde = q;
        in.VlUnit = unitAt(q, box, pack);
        const bool whole = !split && !r.QuantityAsShown;
        in.VariousProducts = whole && !settings.VariousProducts.isEmpty() && p.Codigo == settings.VariousProducts;
        if (label && !split) in.Label = r.Code;
        in.Unit = p.Unidade;
        in.WeightLabels = settings.WeightLabel;
        in.Wholesale = Wholesale(pp, q);
        // (the back office's label is priced at its row's price: the product's, or its price table's)
        in.VlVenda = backOfficeLabel && tablePrice ? *tablePrice : p.VlVenda;
        in.VlCusto = p.Custo;
        in.QtUnd = whole ? p.QtUnd : 0;
        in.LabelRule = backOfficeLabel ? TLabelRule::BackOffice : TLabelRule::Counter;
        const TPricedAmounts amounts = PriceAmounts(in);
        // Cost and stock quantity belong to the whole line, so they are kept from the first pass;
        // a part's values must not replace them.
        if (!split) {
            cost = amounts.VlCusto;
            stockQuantity = amounts.StockQuantity;
        }
        TPromotionOutcome out;
        out.Line = amounts.Line;
        // Lines priced by the caller, kit components and the back office's labels leave here with
        // their plain amounts, before a promotion is looked up.
        if (r.Priced || inKit || backOfficeLabel) return out;
        TPromotionQuery pq;
        pq.Product = p.Key;
        // (a container's sale counts the container)
        pq.SoldProduct = cashier && p.Vasilhame > 0 ? p.Vasilhame : p.Key;
        pq.Sale = r.Sale;
        pq.PriceTable = promotionTable;
        pq.Department = station.Department;
        pq.Today = today;
        pq.Box = box;
        pq.Wholesale = in.Wholesale;
        pq.PriceTableLine = tablePrice.has_value();
        pq.LookupPromotion = p.Promotion;
        pq.QtAtacado = p.QtAtacado;
        pq.VlVendaAtacado = p.VlVendaAtacado;
        // Keeps the promotion's rule from splitting once more: a part that still goes over the
        // maximum then stays without the promotion.
        pq.Split = split || (cashier && cashier->SplitHalf);
        pq.CashTicked = r.CashTicked;
        pq.ScaleLabel = !in.Label.isEmpty();
        pq.SoldMore = more;
        return PromotionOfTheDay(db, pq, out.Line, soldBefore);
    };
    TPromotionOutcome priced = amountsAt(quantity, byBox, byPack, false, 0);
    // (the back office's label of no price is a line of no quantity, whose value the form asks about)
    if (label && !backOfficeLabel && !(priced.Line.Qtde > 0)) return refuse(TRefusal::BadQuantity, kBadQuantity);
    // Taken before the promotion, so the caller can show the usual price beside the line's own.
    plan.ListPrice = unitAt(quantity, byBox, byPack);
    std::optional<TAmounts> rest;
    if (priced.Kind == TPromotionOutcome::Split) {
        // Over the promotion's maximum: the part still inside it, then the rest, each priced
        // as a line of its own quantity.
        const double inside = priced.Inside, outside = priced.Outside;
        // With a maximum of 5, 3 already in the sale and 4 asked for, Inside is 2 and Outside is
        // 2. The first part is tested against 3 sold and just fits. The second is tested against 3
        // + 2 and goes over, so it is priced without the promotion.
        priced = amountsAt(inside, false, false, true, 0);
        rest = amountsAt(outside, false, false, true, inside).Line;
    }
    plan.DisableCash = priced.DisableCash;
    const TAmounts a = priced.Line;
    const double price = a.VlUnit;
    TStoredLine& l = plan.Line;
    l.Product = p.Key;
    l.Codigo = p.Codigo;
    l.Servico = name.left(200);
    // (a weighed label is sold by the kilogram)
    l.Unidade = r.Priced && !r.Priced->Unit.isEmpty() ? r.Priced->Unit : label ? QStringLiteral("KG") : p.Unidade;
    l.TipoItem = p.TipoItem;
    l.Restrito = p.Restrito;
    l.InfAdicional = p.InfAdicional;
    l.Qtde = r.Priced ? quantity : a.Qtde;
    // (a label's promotion sells more of it than the scale weighed: the stock takes the weight)
    const double stock = stockQuantity ? *stockQuantity : quantity;
    // QTDE_BAIXAR is filled where the stock moves by something else than the quantity sold. A
    // label weighing 2 kg that a promotion turns into 2.5 stores Qtde 2.5 and takes 2. Where both
    // agree, 0 without the flag ends up as null in the row. For the cashier's lines CashierColumns
    // sets it outright later.
    l.QtdeBaixar = r.Priced ? r.Priced->StockQuantity : byPack || (!rest && a.Qtde != stock) ? stock : 0;
    l.QtdeBaixarSet = r.Priced.has_value();
    l.VlUnit = r.Priced ? r.Priced->UnitPrice : price;
    l.VlBruto = r.Priced ? r.Priced->Gross : a.VlBruto;
    l.Desconto = r.Priced ? r.Priced->Discount : a.Desconto;
    l.VlVendido = r.Priced && r.Priced->Sold ? *r.Priced->Sold : r.Priced ? l.VlBruto : a.VlVendido;
    // `cost` is the product's cost, or the cost of the whole weight when a weight label was read,
    // since the first pass stores its result there.
    l.VlCusto = r.Priced && r.Priced->Cost ? *r.Priced->Cost : cost;
    // The station's depot only for a product kept in it, as at the cashier's screen; another
    // moves the main stock.
    auto keptInDepot = [&] {
        return station.Depot > 0 &&
               !data::CachedValue(db,
                                  QStringLiteral("select first 1 1 from CAD_DEPESTOQUEPROD where COD_PRODUTO=? and "
                                                 "DEPESTOQUE_CODIGO=?"),
                                  {p.Key, station.Depot})
                    .isNull();
    };
    // The caller's depot goes first, even a null one. The link is looked up in the database just
    // when the caller gave none and the station has a depot.
    l.Depot = r.Priced && r.Priced->Depot ? *r.Priced->Depot : keptInDepot() ? QVariant(station.Depot) : QVariant();
    if (r.Priced && !r.Priced->TaxByRule) {
        // Stored as the caller priced it: its CFOP, else the company's.
        l.Cfop = r.Priced->Cfop ? *r.Priced->Cfop : settings.Cfop.isEmpty() ? QVariant() : QVariant(settings.Cfop);
    } else {
        const TTax tax = TaxFields({p.TipoItem, p.NcmSbst, p.CfopDentro, p.CstDentro, settings.CfopInd, settings.CstInd,
                                    settings.CfopSbst, settings.CstSbst, settings.Cfop, settings.Cst});
        l.Cfop = tax.Cfop.isEmpty() ? QVariant() : QVariant(tax.Cfop);
        // A CST given among the caller's columns is kept. Otherwise the rule's value joins the
        // request's columns here, before they are copied to the line, so both parts of a split
        // line receive it.
        bool cstGiven = false;
        for (const auto& c : plan.Request.Columns) cstGiven = cstGiven || c.first == QLatin1String("CST");
        if (!cstGiven) plan.Request.Columns.push_back({QStringLiteral("CST"), tax.Cst});
    }
    l.Printed = r.MarkPrinted ? QVariant(QStringLiteral("S")) : QVariant();
    l.Columns = plan.Request.Columns;
    std::optional<double> restPc;
    if (rest) {
        // The rest starts as a copy of the finished first part, so name, tax, depot and printed
        // mark agree, and then takes amounts of its own. Fields set on the line after this point
        // would be missing from the rest. Its stock quantity goes back to 0, which makes it follow
        // the rest's own quantity.
        TStoredLine& o = plan.Rest.emplace(l);
        o.Qtde = rest->Qtde;
        o.QtdeBaixar = 0;
        o.VlUnit = rest->VlUnit;
        o.VlBruto = rest->VlBruto;
        o.Desconto = rest->Desconto;
        o.VlVendido = rest->VlVendido;
        restPc = rest->PcDesconto;
    }
    if (cashier) CashierColumns(db, plan, *cashier, stockQuantity, quantity, a.PcDesconto, restPc);
    return plan;
}

// The row a priced line is written as: the columns the routine fills, typed, then the line's
// further columns over them by name.
TColumns RowOf(const TLinePlan& plan, const TStoredLine& l)
{
    // The caller's columns are applied last, so a name filled here is overridden and not listed
    // twice in the insert. Upper case is what lets the two lists meet.
    const TProduct& p = plan.Product;
    TColumns c{
        {QStringLiteral("NOTA_FISCAL"), plan.Request.Sale},
        {QStringLiteral("COD_PRODUTO"), l.Product},
        {QStringLiteral("CODIGO"), p.Codigo},
        {QStringLiteral("SERVICO"), l.Servico},
        {QStringLiteral("UNIDADE"), l.Unidade},
        {QStringLiteral("PROD_TIPOITEM"), p.TipoItem},
        {QStringLiteral("RESTRITO"), p.Restrito},
        {QStringLiteral("INFADICIONAL"), p.InfAdicional},
        {QStringLiteral("QTDE"), l.Qtde},
        {QStringLiteral("VL_UNIT"), l.VlUnit},
        {QStringLiteral("VL_BRUTO"), l.VlBruto.ToDouble()},
        {QStringLiteral("DESCONTO"), l.Desconto.ToDouble()},
        {QStringLiteral("VL_VENDIDO"), l.VlVendido.ToDouble()},
        {QStringLiteral("VL_CUSTO"), l.VlCusto},
        {QStringLiteral("INICIO"), l.Inicio},
        // Written empty as well: the line states it has none.
        {QStringLiteral("QTDE_BAIXAR"), l.QtdeBaixar > 0 || l.QtdeBaixarSet ? QVariant(l.QtdeBaixar) : QVariant()},
        {QStringLiteral("DEPESTOQUE_CODIGO"), l.Depot},
        {QStringLiteral("COD_CFOP"), l.Cfop},
        {QStringLiteral("VENDAITEM_IMPRIMIU"), l.Printed}};
    for (const auto& [column, value] : l.Columns) SetColumn(c, column.toUpper(), value);
    return c;
}

// The row of a line as InsertLine takes it: RowOf's columns, typed straight from the line while
// its further columns name none the routine fills (every line the point of sale rings up), so the
// columns are not read back one by one.
TNewLine NewLineOf(const TLinePlan& plan, const TStoredLine& l)
{
    // Taken once from RowOf on an empty plan, so a column added there is recognised as an override
    // without a second list to keep.
    static const QStringList filled = [] {
        QStringList names;
        for (const auto& c : RowOf(TLinePlan{}, TStoredLine{})) names << c.first;
        return names;
    }();
    const bool over = std::any_of(l.Columns.begin(), l.Columns.end(),
                                  [](const auto& c) { return filled.contains(c.first, Qt::CaseInsensitive); });
    TNewLine n;
    // One override is enough to go through RowOf, because a typed field and a further column of
    // the same name would otherwise state two values. The sale is set again afterwards, so a
    // NOTA_FISCAL among the caller's columns cannot send the line to another sale.
    if (over) {
        n = NewLineFrom(RowOf(plan, l));
        n.Sale = plan.Request.Sale;
        return n;
    }
    const TProduct& p = plan.Product;
    n.Sale = plan.Request.Sale;
    n.Product = l.Product;
    n.Codigo = p.Codigo;
    n.Servico = l.Servico;
    n.Unidade = l.Unidade;
    n.TipoItem = p.TipoItem;
    n.Restrito = p.Restrito;
    n.InfAdicional = p.InfAdicional;
    n.Qtde = l.Qtde;
    n.VlUnit = l.VlUnit;
    n.VlBruto = l.VlBruto;
    n.Desconto = l.Desconto;
    n.VlVendido = l.VlVendido;
    n.VlCusto = l.VlCusto;
    n.Inicio = l.Inicio;
    // Both ways through this function have to write the same columns: one added to RowOf must be
    // added here too, as a typed field or in this list.
    n.Columns = {
        {QStringLiteral("QTDE_BAIXAR"), l.QtdeBaixar > 0 || l.QtdeBaixarSet ? QVariant(l.QtdeBaixar) : QVariant()},
        {QStringLiteral("DEPESTOQUE_CODIGO"), l.Depot},
        {QStringLiteral("COD_CFOP"), l.Cfop},
        {QStringLiteral("VENDAITEM_IMPRIMIU"), l.Printed}};
    n.Columns << l.Columns;
    return n;
}

// The line with its start: the request's, else the clock now.
TStoredLine Started(const TLinePlan& plan)
{
    // PrepareBody has filled the request's start, so the two parts of a split line share one time.
    // The clock serves plans that were built without one. The plan itself is not changed; the
    // start is set on the copy.
    TStoredLine l = plan.Line;
    if (!l.Inicio.isValid())
        l.Inicio = plan.Request.Start.isValid() ? plan.Request.Start : QDateTime::currentDateTime();
    return l;
}

// A further column of a given line by its name, null when it has none.
QVariant GivenColumn(const TNewLine& n, const char* name)
{
    // The name is matched without regard to case, since a given row's columns come as the caller
    // wrote them. The first match is returned.
    for (const auto& [column, value] : n.Columns)
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return value;
    return QVariant();
}

// A given line as the routine's callers see a line: what its columns say, 0 or empty for the rest.
TStoredLine StoredOf(const TNewLine& n)
{
    // value_or loses the difference between absent and 0, except for the stock quantity, whose
    // flag is carried over: StoreGiven moves stock just for a row that states one. The CFOP may
    // come typed or among the further columns, and the typed one goes first.
    TStoredLine l;
    l.Item = n.Item.value_or(0);
    l.Product = n.Product.value_or(0);
    l.Codigo = n.Codigo.value_or(QString());
    l.Servico = n.Servico.value_or(QString());
    l.Unidade = n.Unidade.value_or(QString());
    l.TipoItem = n.TipoItem.value_or(QString());
    l.Restrito = n.Restrito.value_or(QString());
    l.InfAdicional = n.InfAdicional.value_or(QString());
    l.Qtde = n.Qtde.value_or(0);
    l.QtdeBaixar = n.QtdeBaixar.value_or(0);
    l.QtdeBaixarSet = n.QtdeBaixar.has_value();
    l.VlUnit = n.VlUnit.value_or(0);
    l.VlBruto = n.VlBruto.value_or(rtl::Currency());
    l.Desconto = n.Desconto.value_or(rtl::Currency());
    l.VlVendido = n.VlVendido.value_or(rtl::Currency());
    l.VlCusto = n.VlCusto.value_or(0);
    l.Inicio = n.Inicio.value_or(QDateTime());
    l.Cfop = n.Cfop ? QVariant(*n.Cfop) : GivenColumn(n, "COD_CFOP");
    l.Depot = GivenColumn(n, "DEPESTOQUE_CODIGO");
    l.Printed = GivenColumn(n, "VENDAITEM_IMPRIMIU");
    l.Columns = n.Columns;
    return l;
}

// A given line written as given, inside the caller's transaction: the sale's running totals move
// by its amounts; the stock only by its own quantity to take (QTDE_BAIXAR), none without one.
TLineResult StoreGiven(TDatabase& db, const TLinePlan& plan, const TSaleSettings& settings,
                       const TStationContext& station)
{
    // The running totals below count a new line as live: one given already cancelled is no sale.
    if (GivenColumn(*plan.Given, "QTDECANCELADA").toDouble() > 0) return Refused(TRefusal::Failed, kGivenCancelled);
    const TLineRequest& r = plan.Request;
    TStoredLine l = plan.Line;
    // The totals are read in this transaction and moved by the amounts the row states. The credit
    // limit and the company's CFOP play no part for a given line.
    const TSaleRow sale = ReadSale(db, r.Sale);
    l.Item = InsertLine(db, *plan.Given);
    TLineResult out;
    out.Totals = ApplyToSale(db, r.Sale, sale.Totals, l, QVariant(), QString(), r.SaleColumns);
    if (l.QtdeBaixarSet && l.QtdeBaixar != 0) {
        const bool depotLine = l.Depot.isValid() && !l.Depot.isNull();
        MoveStock(db, l, l.TipoItem, depotLine, r.ReturnSale, sale.Nf, QString(), settings, station);
    }
    out.Lines << l;
    return out;
}

// The write of a priced line, inside the caller's transaction: the line, the sale's running
// totals (read here, not trusted from before) and the stock.
TLineResult StoreBody(TDatabase& db, const TLinePlan& plan, const TSaleSettings& settings,
                      const TStationContext& station)
{
    if (plan.Given) return StoreGiven(db, plan, settings, station);
    const TLineRequest& r = plan.Request;
    const TProduct& p = plan.Product;
    // The plan may be stored again after a lock conflict, so the line is worked on as a copy and
    // gets its item key there.
    TStoredLine l = Started(plan);
    const TSaleRow sale = ReadSale(db, r.Sale);
    // Credit is judged on the totals just read, so lines stored since the plan was made count too.
    // Reaching the limit exactly is allowed: with a limit of 100.00 and 80.00 on the sale, 20.00
    // passes and 20.01 is refused. The refusal comes before the insert and leaves nothing to take
    // back.
    if (r.CreditLimit && !r.CreditOverridden) {
        const rtl::Currency after = sale.Totals.TotalLiquido + l.VlVendido;
        if (after > *r.CreditLimit) return Refused(TRefusal::CreditLimit, kCreditLimit);
    }
    l.Item = InsertLine(db, NewLineOf(plan, l));
    TLineResult out;
    // A net of 0 counts as an empty sale. The CFOP is written and reported back when it differs
    // from the sale's own, and SaleCfop carries it to the caller's document.
    if (sale.Totals.TotalLiquido == rtl::Currency() && !settings.Cfop.isEmpty() && sale.Cfop != settings.Cfop)
        out.SaleCfop = settings.Cfop;
    TColumns saleColumns = r.SaleColumns;
    // The callback sees the totals as they will be with this line, from the same rule ApplyToSale
    // applies next, and its columns go into the same write of the header.
    if (r.SaleColumnsAfter)
        saleColumns << r.SaleColumnsAfter(
            db, AfterLine(sale.Totals, {l.VlBruto, l.Qtde, l.Desconto, l.VlVendido, l.QtdeCancelada}));
    out.Totals = ApplyToSale(db, r.Sale, sale.Totals, l, settings.DepartmentOnSale ? p.Departamento : QVariant(),
                             out.SaleCfop, saleColumns);
    MoveStock(db, l, p.TipoItem, l.Depot.isValid(), r.ReturnSale, sale.Nf, QString(), settings, station);
    out.Lines << l;
    return out;
}

// The store of the routines that write: each line as StoreBody writes it.
TLineStore Stores(TDatabase& db, const TSaleSettings& settings, const TStationContext& station)
{
    // The store holds references, so it must not outlive db, settings and station. It opens no
    // transaction of its own; the writing routines build it inside the body they pass to
    // InTransaction.
    return [&db, &settings, &station](const TLinePlan& line) { return StoreBody(db, line, settings, station); };
}

// The body of AddLine, inside the caller's transaction.
TLineResult AddLineBody(TDatabase& db, const TLineRequest& r, const TSaleSettings& settings,
                        const TStationContext& station, bool inKit, const TLineStore& store)
{
    const TLinePlan plan = PrepareBody(db, r, settings, station, inKit);
    if (plan.Refusal != TRefusal::None) return Refused(plan.Refusal, plan.Message);
    // A kit comes back as a refusal of its own kind, with its key and quantity, so nothing is
    // written and the caller has what ExpandKit needs.
    if (plan.Kit) {
        TLineResult k = Refused(TRefusal::Kit, QString());
        k.KitProduct = plan.Product.Key;
        k.KitQuantity = plan.KitQuantity;
        return k;
    }
    return store(plan);
}

// How a kit's components are priced: the kit line's gross and discount for KitDiscountShared.
struct TKitPrice {
    TKitPricing Pricing = TKitPricing::ComponentPrice;
    rtl::Currency Gross{}, Discount{};
};

// Each component of a kit priced as a line of its own and handed to `store` in the kit's order;
// the first refused names the component and refuses the kit. Shared, each takes its share of the
// kit line as its amounts, its quantity as shown.
TLineResult ExpandKitBody(TDatabase& db, int sale, int kit, double quantity, const TSaleSettings& settings,
                          const TStationContext& station, bool returnSale, const TLineStore& store,
                          const TKitPrice& price = {})
{
    TLineResult out;
    const QList<TKitComponent> components = KitComponents(db, kit, settings);
    // KitLines returns one entry for each component in the same order, which is what lets one
    // index walk both lists below.
    const std::vector<TKitLine> lines = KitLines(components, quantity, price.Pricing, price.Gross, price.Discount);
    const bool shared = price.Pricing == TKitPricing::KitDiscountShared;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const TKitComponent& c = components[i];
        const TKitLine& share = lines[size_t(i)];
        TLineRequest r;
        r.Sale = sale;
        r.Product = c.Product;
        r.Quantity = share.Qtde;
        // A price in the request goes before the list price in unitAt, so a component sells at the
        // price the kit gives it and not at its own.
        r.UnitPrice = rtl::Currency(share.VlUnit);
        r.ReturnSale = returnSale;
        r.QuantityAsShown = shared;
        // The component is priced as a normal line first, for its name, tax and depot, and then
        // its amounts are replaced by the share. Pricing from the unit price alone would lose the
        // component's part of the discount.
        const TLineStore sharedStore = [&](const TLinePlan& plan) {
            TLinePlan part = plan;
            part.Line.VlUnit = share.VlUnit;
            part.Line.VlBruto = share.VlBruto;
            part.Line.Desconto = share.Desconto;
            part.Line.VlVendido = share.VlVendido;
            return store(part);
        };
        TLineResult one;
        try {
            one = AddLineBody(db, r, settings, station, true, shared ? sharedStore : store);
        } catch (const std::exception& e) {
            // A lock conflict runs the whole kit again.
            if (data::IsLockConflict(e)) throw;
            one = Refused(TRefusal::Failed, QString::fromUtf8(e.what()));
        }
        if (!one.Stored()) {
            const QString name =
                data::CachedValue(db, QStringLiteral("select nome_produto from produtos where cod_produto=?"),
                                  {c.Product})
                    .toString();
            // The component's own kind of refusal is passed on, so the kit's result does not count
            // as stored. In a routine run by InTransaction that also takes back the components
            // already written.
            return Refused(
                one.Refusal,
                QStringLiteral("Kit não lançado! O componente %1 - %2 não pode ser vendido").arg(c.Product).arg(name) +
                    (one.Message.isEmpty() ? QStringLiteral("!") : QStringLiteral(": ") + one.Message));
        }
        out.Lines << one.Lines;
        // Replaced and not added up: with the full store, a component's result already holds the
        // running totals with the earlier components in them.
        out.Totals = one.Totals;
        if (!one.SaleCfop.isEmpty()) out.SaleCfop = one.SaleCfop;
    }
    return out;
}

} // namespace

std::vector<TKitLine> KitLines(const QList<TKitComponent>& components, double quantity, TKitPricing pricing,
                               rtl::Currency gross, rtl::Currency discount)
{
    std::vector<TKitLine> out;
    if (pricing == TKitPricing::ComponentPrice) {
        for (const TKitComponent& c : components) {
            TKitLine l;
            l.Qtde = c.KitQtde * quantity;
            l.VlUnit = c.KitVlUnit;
            out.push_back(l);
        }
        return out;
    }
    rtl::Currency given;
    const double rate = gross != 0 ? discount.ToDouble() * 100.0 / gross.ToDouble() : 0;
    for (const TKitComponent& c : components) {
        TKitLine l;
        l.Qtde = c.KitQtde * quantity;
        l.VlUnit = c.KitVlUnit;
        l.VlBruto = c.KitVlVenda * quantity;
        l.VlVendido = l.VlBruto;
        l.Desconto =
            gross != 0 ? rtl::Currency(rtl::RoundCents(l.VlVendido.ToDouble() * rate / 100.0)) : rtl::Currency();
        given += l.Desconto;
        l.VlVendido = l.VlBruto - l.Desconto;
        out.push_back(l);
    }
    // The last component takes up the rounding difference, so the shares add up to the discount.
    // In the case of 9.99 against 10.00 its 3.33 becomes 3.34 and its sold value goes from 30.01
    // to 30.00. The sold value has to be recomputed after the discount.
    if (!out.empty() && given != discount) {
        TKitLine& last = out.back();
        last.Desconto = rtl::RoundCents(last.Desconto + (discount - given));
        last.VlVendido = last.VlBruto - last.Desconto;
    }
    return out;
}

// Components are rounded to cents one by one before they are added, as separate lines would be:
// two components of 1.004 make 2.00, where rounding the sum of 2.008 would give 2.01.
rtl::Currency KitTotal(TDatabase& db, int kit, double quantity, const TSaleSettings& settings)
{
    rtl::Currency total;
    for (const TKitComponent& c : KitComponents(db, kit, settings))
        total += rtl::RoundCents(rtl::Currency(c.KitQtde * quantity * c.KitVlUnit));
    return total;
}

// The first match wins, and the kind then selects the promotion rows ReadPromotion looks at. A box
// or wholesale line therefore does not fall back to the product's ordinary promotion.
// lookupPromotion just says that an ordinary one was found with the product; its price and maximum
// are read later.
TPromotionKind PromotionKindOf(bool boxLine, double qtAtacado, double vlVendaAtacado, bool wholesale,
                               bool priceTableLine, int lookupPromotion)
{
    if ((boxLine && qtAtacado > 0 && vlVendaAtacado > 0) || wholesale) return TPromotionKind::Box;
    if (priceTableLine) return TPromotionKind::PriceTable;
    if (lookupPromotion > 0) return TPromotionKind::Ordinary;
    return TPromotionKind::None;
}

// `a` keeps the amounts at the usual price for reference while changes go into out.Line. A
// promotion whose price is not above 0 changes nothing. A split just reports the two quantities;
// the amounts are not divided here, so the caller has to price both parts.
TPromotionOutcome ApplyPromotion(const TPromotionInput& in, TAmounts a)
{
    TPromotionOutcome out;
    out.Line = a;
    if (in.Kind == TPromotionKind::None || !(in.Valor > 0)) return out;
    // The limit: a split when part of the quantity still fits, none when it is used up.
    auto overLimit = [&]() {
        // With a maximum of 5 and 3 sold, a line of 4 has 2 left and splits into 2 and 2. A
        // maximum of 0 sets no limit, as both tests then fail. When the line may not split or
        // nothing is left, going over the maximum leaves the whole line without the promotion;
        // reaching it exactly is allowed.
        const double left = in.Maximo - in.Sold;
        if (!in.Split && left > 0 && left < a.Qtde) {
            out.Kind = TPromotionOutcome::Split;
            out.Inside = left;
            out.Outside = a.Qtde - left;
            return true;
        }
        return in.Maximo > 0 && in.Sold + a.Qtde > in.Maximo;
    };
    auto apply = [&](double v) {
        out.Line = Applied(out.Line, v);
        out.Kind = TPromotionOutcome::Applied;
        out.DisableCash = in.CashTicked;
    };
    if (in.Kind == TPromotionKind::Box) {
        if (overLimit()) return out;
        // The promotion's value is the pack's here: 24.00 for a pack of 12 gives 2.00 a unit, kept
        // to 4 decimals. Without a pack quantity the value is taken as the unit's price.
        out.Line.VlUnit =
            in.BoxOrWholesale && in.QtAtacado > 0 ? rtl::RoundDecimals(in.Valor / in.QtAtacado, 4) : in.Valor;
        apply(out.Line.VlUnit);
        return out;
    }
    if (in.Kind == TPromotionKind::Ordinary && in.ScaleLabel) {
        // A scale label keeps its total: the promotional price buys more of it.
        out.Line.Qtde = rtl::RoundDecimals(a.VlVendido.ToDouble() / in.Valor, 4);
        out.Line.Desconto = rtl::RoundDecimals(out.Line.Qtde * a.VlUnit - a.VlVendido.ToDouble(), 2);
        out.Line.VlBruto = a.VlVendido + out.Line.Desconto;
        out.Kind = TPromotionOutcome::Applied;
        return out;
    }
    // In this branch the line keeps its usual unit price and the reduction shows up as discount
    // alone; in the one below the promotional price becomes the unit price.
    if (in.CashTicked) {
        apply(in.Valor);
        return out;
    }
    if (overLimit()) return out;
    out.Line.VlUnit = in.Valor;
    apply(in.Valor);
    return out;
}

// A promotion matches when today lies in its period, both ends included, and it has either no
// department rows or one for this department. PROMOCAO_CAIXA and PRECO_CODIGO keep the three kinds
// apart. The price table's marker comes last in the text, so its parameter is appended after the
// four common ones. The result is empty when no row matches.
std::optional<TPromotionRow> ReadPromotion(TDatabase& db, int product, TPromotionKind kind, int priceTable,
                                           int department, const QDate& today)
{
    if (kind == TPromotionKind::None) return std::nullopt;
    QString sql = QStringLiteral("select first 1 pr.PROMOCAO_VALOR, pr.PROMOCAO_MAXIMO from CAD_PROMOCAO pr where "
                                 "pr.COD_PRODUTO=? and pr.PROMOCAO_INICIO<=? "
                                 "and pr.PROMOCAO_FIM>=? and (not exists (select 1 from CAD_DEPPROMOCAO d where "
                                 "d.PROMOCAO_CODIGO=pr.PROMOCAO_CODIGO) "
                                 "or exists (select 1 from CAD_DEPPROMOCAO d where "
                                 "d.PROMOCAO_CODIGO=pr.PROMOCAO_CODIGO and d.COD_DEPARTAMENTO=?)) ");
    QVariantList params{product, today, today, department};
    if (kind == TPromotionKind::Box) sql += QStringLiteral("and pr.PROMOCAO_CAIXA='S' and pr.PRECO_CODIGO is null");
    else if (kind == TPromotionKind::PriceTable) {
        sql += QStringLiteral("and pr.PROMOCAO_CAIXA is null and pr.PRECO_CODIGO=?");
        params << priceTable;
    } else sql += QStringLiteral("and pr.PROMOCAO_CAIXA is null and pr.PRECO_CODIGO is null");
    const QVariantList row = data::CachedRow(db, sql, params);
    if (row.isEmpty()) return std::nullopt;
    return TPromotionRow{row[0].toDouble(), row[1].toDouble()};
}

// Cancelled lines are left out, so their quantity is free again under a promotion's maximum. The
// coalesce turns the null sum of a sale without this product into 0. Pricing calls this before the
// new line is inserted, so just the earlier lines count.
double SoldInSale(TDatabase& db, int sale, int product)
{
    return data::CachedValue(db,
                             QStringLiteral("select coalesce(sum(QTDE),0) from VENDAITEM where NOTA_FISCAL=? and "
                                            "COD_PRODUTO=? and QTDECANCELADA is null"),
                             {sale, product})
        .toDouble();
}

// Characters 8 to 12 of the label carry a price or a weight, depending on the rule and
// WeightLabels. The digits 01250 read as a price are 12.50 (three digits and two), as a weight
// 1.250 (two and three). The line is passed by value and comes back with its quantity, unit price
// and sold value filled in.
TLabelLine LabelContents(TLabelLine l)
{
    if (l.Rule == TLabelRule::BackOffice) {
        const QString s = FuncoesU::StripLeadingZeros(l.Label);
        l.VlVendido = rtl::RoundCents(FuncoesU::AdjustHalfCentDown(2, Decimal(Chars(s, 8, 10), Chars(s, 11, 12))));
        l.VlUnit = l.VlVenda;
        // A price of 12.50 at 25.00 a unit gives 0.5. The quantity is rounded to 3 decimals, so
        // the gross below can differ by a cent from the label's price: 10.00 at 29.90 gives 0.334
        // and a gross of 9.99, while VlVendido keeps the 10.00. The test on VlVenda avoids a
        // division by zero.
        l.Qtde = l.VlVenda > 0 ? rtl::RoundDecimals(l.VlVendido.ToDouble() / l.VlVenda, 3) : 1;
        l.VlBruto = rtl::RoundCents(l.Qtde * l.VlUnit);
        return l;
    }
    const QString& s = l.Label;
    const double price = Decimal(Chars(s, 8, 10), Chars(s, 11, 12));
    // For this unit a wholesale line keeps the quantity and price it came with. With WeightLabels
    // the five digits are a whole count, so 00012 means 12. Otherwise the quantity follows from
    // the price: 30.00 at a sale price of 10.00 gives 3, and the unit price is worked back from
    // the label's price over that quantity.
    if (l.Unit == QLatin1String("BL")) {
        if (!l.Wholesale) {
            if (l.WeightLabels) {
                l.Qtde = Chars(s, 8, 12).toInt();
            } else if (l.VlVenda > 0) {
                l.Qtde = R7(price / l.VlVenda);
                l.VlUnit = l.Qtde > 0 ? R2(FuncoesU::AdjustHalfCentDown(2, price) / l.Qtde) : 0;
            } else {
                // A pack without a sale price: one pack at the label's price.
                l.Qtde = 1;
                l.VlUnit = R2(FuncoesU::AdjustHalfCentDown(2, price));
            }
        }
        // The sold value is cut after the third decimal and not rounded to cents as in the other
        // branches: 3.9999 becomes 3.999.
        l.VlVendido = CutToThree(l.VlUnit * l.Qtde);
    } else if (l.WeightLabels) {
        l.Qtde = Decimal(Chars(s, 8, 9), Chars(s, 10, 12));
        // From here on the cost is that of the whole weight: 4.00 a unit for 1.250 makes 5.00. The
        // quantity must have been read from the label before this step.
        l.VlCusto = R7(l.VlCusto * l.Qtde);
        l.VlVendido = R2(l.Qtde * l.VlUnit);
    } else {
        l.VlVendido = R2(FuncoesU::AdjustHalfCentDown(2, price));
        if (l.VlUnit > 0) {
            // The quantity comes from the price and not from the caller: 12.50 at 5.00 a unit
            // gives 2.5. Seven decimals keep quantity times unit price close enough to round back
            // to the same cents.
            l.Qtde = R7(price / l.VlUnit);
        } else {
            // No unit price: one unit at the label's price; the cost stays the product's own.
            l.Qtde = 1;
            l.VlUnit = l.VlVendido.ToDouble();
        }
    }
    return l;
}

// For the various-products item the typed quantity is its value: 15.90 becomes one unit at 15.90.
// The unit price and the sums have to be taken from Qtde before it is set to 1. The ordinary case
// leaves VlBruto alone, and PerPackage fills it afterwards.
TAmounts LineTotals(TAmounts a, bool variousProducts)
{
    if (variousProducts) {
        a.VlUnit = a.Qtde;
        a.VlVendido = a.VlBruto = rtl::Currency(a.Qtde);
        a.Qtde = 1;
    } else {
        a.VlVendido = R2(a.VlUnit * a.Qtde);
    }
    return a;
}

// Turns packages into units: 2 packages at 24.00 with 12 in each become 24 units at 2.00. The sold
// value of 48.00 is not computed again, so rounding the unit price cannot change it. With a qtUnd
// of 0 just the gross, the discount and its percentage are set.
TAmounts PerPackage(TAmounts a, double qtUnd)
{
    if (qtUnd > 0) {
        a.VlUnit = R7(a.VlUnit / qtUnd);
        a.Qtde = a.Qtde * qtUnd;
    }
    a.VlBruto = a.VlVendido + a.Desconto;
    a.Desconto = rtl::Currency();
    a.PcDesconto = 0;
    return a;
}

// The order of the steps matters: LineTotals gives a first sold value, LabelContents replaces it
// by what the label says, and PerPackage converts to units and fills the gross. The stock quantity
// is noted before the conversion. It stays empty for an ordinary line, which tells PrepareBody to
// go by the requested quantity.
TPricedAmounts PriceAmounts(const TAmountsInput& in)
{
    TAmounts a;
    a.Qtde = in.Qtde;
    a.VlUnit = in.VlUnit;
    a = LineTotals(a, in.VariousProducts);
    TPricedAmounts out;
    out.VlCusto = in.VlCusto;
    if (!in.Label.isEmpty()) {
        TLabelLine l;
        l.Label = in.Label;
        l.Unit = in.Unit;
        l.WeightLabels = in.WeightLabels;
        l.Wholesale = in.Wholesale;
        l.VlVenda = in.VlVenda;
        l.Qtde = a.Qtde;
        l.VlUnit = a.VlUnit;
        l.VlVendido = a.VlVendido;
        l.VlCusto = in.VlCusto;
        l.Rule = in.LabelRule;
        l = LabelContents(l);
        a.Qtde = l.Qtde;
        a.VlUnit = l.VlUnit;
        a.VlVendido = l.VlVendido;
        out.VlCusto = l.VlCusto;
        out.StockQuantity = a.Qtde;
        // The back office's gross was computed from the rounded quantity. PerPackage would replace
        // it by the sold value, so this rule returns before it.
        if (in.LabelRule == TLabelRule::BackOffice) {
            a.VlBruto = l.VlBruto;
            out.Line = a;
            return out;
        }
    } else if (in.VariousProducts) {
        out.StockQuantity = a.Qtde;
    }
    out.Line = PerPackage(a, in.QtUnd);
    return out;
}

// `sold` belongs to the caller and is kept between calls: the sale is queried just when a
// promotion has a maximum, and then once for the passes over a line. SoldMore adds the part of the
// same line that was priced before, which the database does not hold yet.
TPromotionOutcome PromotionOfTheDay(TDatabase& db, const TPromotionQuery& q, const TAmounts& line,
                                    std::optional<double>& sold)
{
    TPromotionOutcome out;
    out.Line = line;
    const TPromotionKind kind =
        PromotionKindOf(q.Box, q.QtAtacado, q.VlVendaAtacado, q.Wholesale, q.PriceTableLine, q.LookupPromotion);
    if (kind == TPromotionKind::None) return out;
    const std::optional<TPromotionRow> promo = ReadPromotion(db, q.Product, kind, q.PriceTable, q.Department, q.Today);
    if (!promo) return out;
    TPromotionInput in;
    in.Kind = kind;
    in.Valor = promo->Valor;
    in.Maximo = promo->Maximo;
    if (in.Maximo > 0) {
        if (!sold) sold = SoldInSale(db, q.Sale, q.SoldProduct);
        in.Sold = *sold + q.SoldMore;
    }
    in.Split = q.Split;
    in.CashTicked = q.CashTicked;
    in.ScaleLabel = q.ScaleLabel;
    in.BoxOrWholesale = q.Box || q.Wholesale;
    in.QtAtacado = q.QtAtacado;
    return ApplyPromotion(in, line);
}

// The partial receipt is not among the columns written: it is needed to work out the remainder,
// but a line does not change it.
SaleDocument::TTotalsWrite TotalsWrite(const TSaleTotals& t)
{
    using SaleDocument::TTotal;
    SaleDocument::TTotalsWrite w;
    w.Set(TTotal::TotalBruto, t.TotalBruto)
        .SetItems(t.TotItens)
        .Set(TTotal::DescontoProdutos, t.DescontoProdutos)
        .Set(TTotal::TotalLiquido, t.TotalLiquido)
        .Set(TTotal::NotaTotRestante, t.TotRestante)
        .Set(TTotal::NotaTotalcancelado, t.TotalCancelado);
    return w;
}

namespace {

// The point of sale's running totals as the header totals' rule keeps them: the columns it
// stores, and what was received in part for the remainder.
SaleDocument::THeaderTotals RuleTotals(const TSaleTotals& t)
{
    SaleDocument::THeaderTotals h;
    h.TotalBruto = t.TotalBruto;
    // The item count passes through Currency here, so it keeps 4 decimals in the totals and on its
    // way back to a double.
    h.TotItens = rtl::Currency(t.TotItens);
    h.DescontoProdutos = t.DescontoProdutos;
    h.TotalLiquido = t.TotalLiquido;
    h.TotRestante = t.TotRestante;
    h.TotalCancelado = t.TotalCancelado;
    h.RecParcial = t.RecParcial;
    return h;
}

// `t` comes by value so that what the rule does not return, such as the partial receipt, keeps the
// value it had.
TSaleTotals SaleTotalsOf(const SaleDocument::THeaderTotals& h, TSaleTotals t)
{
    t.TotalBruto = h.TotalBruto;
    t.TotItens = h.TotItens.ToDouble();
    t.DescontoProdutos = h.DescontoProdutos;
    t.TotalLiquido = h.TotalLiquido;
    t.TotRestante = h.TotRestante;
    t.TotalCancelado = h.TotalCancelado;
    return t;
}

// The quantity is an argument of its own because a cancelled line is counted by its cancelled
// quantity, while a live one goes by Qtde.
SaleDocument::TRuleLine RuleLine(const TLineAmounts& l, double quantity, bool cancelled)
{
    SaleDocument::TRuleLine r;
    r.Values.VlBruto = l.VlBruto;
    r.Values.Desconto = l.Desconto;
    r.Values.Qtde = rtl::Currency(quantity);
    r.VlVendido = l.VlVendido;
    r.Cancelled = cancelled;
    return r;
}

} // namespace

// The rule is given the line as it was and as it is, and a null pointer stands for no line before.
// A new line thus moves from nothing to itself, and a cancelled one from live to cancelled with
// the same amounts.
TSaleTotals AfterLine(TSaleTotals t, const TLineAmounts& l)
{
    SaleDocument::THeaderTotals h = RuleTotals(t);
    if (l.QtdeCancelada > 0) {
        // The live line (its cancelled quantity) leaves; the cancelled one counts its sold value.
        const SaleDocument::TRuleLine was = RuleLine(l, l.QtdeCancelada, false),
                                      gone = RuleLine(l, l.QtdeCancelada, true);
        SaleDocument::Move(h, &was, &gone);
    } else {
        const SaleDocument::TRuleLine now = RuleLine(l, l.Qtde, false);
        SaleDocument::Move(h, nullptr, &now);
    }
    return SaleTotalsOf(h, t);
}

// Both states go into one move, so a line that goes from 20.00 to 25.00 raises the net by 5.00.
// Both are passed as live, so this is not meant for a line that is or becomes cancelled.
TSaleTotals AfterChangedLine(TSaleTotals t, const TLineAmounts& before, const TLineAmounts& after)
{
    SaleDocument::THeaderTotals h = RuleTotals(t);
    const SaleDocument::TRuleLine was = RuleLine(before, before.Qtde, false), now = RuleLine(after, after.Qtde, false);
    SaleDocument::Move(h, &was, &now);
    return SaleTotalsOf(h, t);
}

// Goods come back when exactly one of cancelled and returnSale holds: a sale takes them out, its
// cancellation and a return bring them back, and a cancelled return takes them out again. A sold
// line of 3 gives -3, its cancellation 3. A PRODUTO ACABADO gets a step for its components before
// the product's own, and just the latter can belong to a depot.
QList<TStockStep> StockSteps(bool cancelled, bool returnSale, const QString& kind, bool depotLine, double qtdeBaixar,
                             bool hasQtdeBaixar, double qtde, int nf)
{
    const bool back = cancelled != returnSale;
    const double q = hasQtdeBaixar ? qtdeBaixar : qtde;
    const double signedQ = back ? q : -q;
    const QString n = QString::number(nf);
    QList<TStockStep> out;
    if (kind == QLatin1String("PRODUTO ACABADO"))
        out << TStockStep{true, false, signedQ,
                          (back ? QStringLiteral("CANC.PDV PROD.ACABADO ") : QStringLiteral("VENDA PROD.ACABADO ")) + n,
                          back};
    out << TStockStep{false, depotLine, signedQ,
                      (back ? QStringLiteral("DEV.ITEM PDV ") : QStringLiteral("VENDA PDV ")) + n, !back};
    return out;
}

// Takes the first row of EMPRESA; without one the defaults stand. Fields are read by position, so
// the select list and the indexes must change together. CostBands says no more than that
// GRUPOCUSTO has a row; the band itself is looked up with the product's cost in ReadPriceContext.
// The weight label setting comes from the caller and not from the table.
TSaleSettings TSaleSettings::Read(TDatabase& db, bool weightLabel)
{
    TSaleSettings s;
    s.Label = ProductByCode::TLabelRule::Read(db);
    s.WeightLabel = weightLabel;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "select first 1 NAOCONTROLAESTOQUE, CAIXA_DEPARTAMENTO, COD_CFOP, EMPRESA_COD_CONSUMIDOR, "
        "(select first 1 1 from GRUPOCUSTO), COD_CFOP_IND, CST_VENDA_IND, COD_CFOP_SBST, CST_VENDA_SBT, CST_VENDA, "
        "EMPRESA_PRODUTODIVERSOS, EMPRESA_SEMESTOQUE "
        "from EMPRESA"));
    q.Open();
    if (!q.Eof()) {
        s.NoStockControl = q.Fields(0)->AsString() == QLatin1String("S");
        s.DepartmentOnSale = q.Fields(1)->AsString() == QLatin1String("S");
        s.Cfop = q.Fields(2)->AsString();
        s.Consumer = q.Fields(3)->AsInteger();
        s.CostBands = !q.Fields(4)->IsNull();
        s.CfopInd = q.Fields(5)->AsString();
        s.CstInd = q.Fields(6)->AsString();
        s.CfopSbst = q.Fields(7)->AsString();
        s.CstSbst = q.Fields(8)->AsString();
        s.Cst = q.Fields(9)->AsString();
        s.VariousProducts = q.Fields(10)->AsString().trimmed();
        s.NoStockSale = q.Fields(11)->AsString() == QLatin1String("S");
    }
    return s;
}

// 5102 and 5.102 both become 5.102, since the digits are taken out first and the point put in
// again. Digits after the fourth are dropped, and a text without digits gives an empty result.
QString CfopMask(const QString& text)
{
    const QString d = FuncoesU::OnlyDigits(text).left(4);
    if (d.isEmpty()) return QString();
    return d.left(1) + QLatin1Char('.') + d.mid(1);
}

// The product's kind goes first, then the mark of its NCM, then the company's general codes. The
// product's own CFOP and CST are laid over that result separately, so a product with just a CFOP
// keeps the CST chosen above. The CFOP of the product is brought to the dotted form, while the
// company's codes are taken as stored.
TTax TaxFields(const TTaxInput& in)
{
    TTax t{QString(), QStringLiteral("500")};
    const QString& k = in.TipoItem;
    if (k == QLatin1String("PRODUTO EM PROCESSO") || k == QLatin1String("PRODUTO ACABADO") ||
        k == QStringLiteral("MATÉRIA-PRIMA")) {
        t = {in.CfopInd, in.CstInd};
    } else if (in.NcmSbst.trimmed() == QLatin1String("1")) {
        t = {in.CfopSbst, in.CstSbst};
    } else {
        t = {in.Cfop, in.Cst};
    }
    if (!in.CfopDentro.trimmed().isEmpty()) t.Cfop = CfopMask(in.CfopDentro);
    if (!in.CstDentro.trimmed().isEmpty()) t.Cst = in.CstDentro.trimmed();
    return t;
}

// The left join keeps a component whose product row is gone, with empty texts, so the kit's sale
// is refused over it instead of going through without it. The order by KIT_ITEM fixes the order in
// which lines are written, and also which component is last and takes up the difference of a
// shared discount.
QList<TKitComponent> KitComponents(TDatabase& db, int kit, const TSaleSettings& settings)
{
    QList<TKitComponent> out;
    for (const QVariantList& r : data::CachedRows(
             db,
             QStringLiteral(
                 "select k.COD_PRODUTO, k.KIT_QTDE, k.KIT_VL_UNIT, k.KIT_VL_VENDA, p.CODIGO, p.NOME_PRODUTO, "
                 "p.NCM, p.UNIDADE, p.PROD_TIPOITEM, p.COD_CFOP_DENTRO, p.CST_DENTRO, p.COD_CFOP_FORA, "
                 "p.CST_FORA, case when p.NCM is not null then (select first 1 n.NCM_SBST from CAD_NCM n "
                 "where n.NCM_CODIGO=p.NCM) end "
                 "from KIT k left join PRODUTOS p on p.COD_PRODUTO=k.COD_PRODUTO "
                 "where k.COD_PRODUTO_KIT=? order by k.KIT_ITEM"),
             {kit})) {
        TKitComponent c;
        c.Product = r[0].toInt();
        c.KitQtde = r[1].toDouble();
        c.KitVlUnit = r[2].toDouble();
        c.KitVlVenda = r[3].toDouble();
        c.Codigo = r[4].toString();
        c.Nome = r[5].toString();
        c.Ncm = r[6].toString();
        c.Unidade = r[7].toString();
        c.TipoItem = r[8].toString();
        c.CfopDentro = r[9].toString().trimmed();
        c.CstDentro = r[10].toString().trimmed();
        c.CfopFora = r[11].toString().trimmed();
        c.CstFora = r[12].toString().trimmed();
        // The mark is kept as text for TaxFields, which does its own trimming, and as a flag for
        // the callers.
        const QString sbst = r[13].toString();
        c.NcmSbst = sbst.trimmed() == QLatin1String("1");
        c.Tax = TaxFields({c.TipoItem, sbst, c.CfopDentro, c.CstDentro, settings.CfopInd, settings.CstInd,
                           settings.CfopSbst, settings.CstSbst, settings.Cfop, settings.Cst});
        out << c;
    }
    return out;
}

TPriceProduct PriceOf(const TProductRow& p)
{
    return {p.ValorFixo, p.Custo, p.PcLucro, p.VlVenda, p.QtAtacado, p.VlVendaAtacado};
}

// The row holds what the cashier's line needs, so it can be handed back as the request's Row and
// spare PrepareBody a second read of the same product.
std::optional<TProductRow> ReadProductRow(TDatabase& db, int product, const QDate& today, int depot)
{
    TProductRow p;
    if (!ReadProduct(db, product, p, TReader::Screen, today, depot)) return std::nullopt;
    return p;
}

QString ProductRowStatement() { return ReadOf(TReader::Screen).Sql; }

// The empty date is not bound to the statement: the preview's columns include neither the
// promotion nor the depot, so the key is the one parameter.
std::optional<TProductRow> ReadPreviewRow(TDatabase& db, int product)
{
    TProductRow p;
    if (!ReadProduct(db, product, p, TReader::Preview, QDate())) return std::nullopt;
    return p;
}

QString LineProductStatement(bool stock) { return ReadOf(stock ? TReader::LineWithStock : TReader::Line).Sql; }

namespace {

std::optional<TPriceTableRow> PriceTableOf(const QVariantList& t)
{
    if (t.isEmpty()) return std::nullopt;
    return TPriceTableRow{rtl::RoundDecimals(t[0].toDouble(), 7), t[1].toString()};
}

} // namespace

std::optional<TPriceTableRow> ReadPriceTable(TDatabase& db, int row)
{
    return PriceTableOf(data::CachedRow(
        db, QStringLiteral("select PRECO_VALOR, PRECO_DESCRICAO from CAD_PRECO where PRECO_CODIGO=?"), {row}));
}

std::optional<TPriceTableRow> ReadLabelPriceTable(TDatabase& db, const QString& code)
{
    return PriceTableOf(data::CachedRow(
        db, QStringLiteral("select first 1 PRECO_VALOR, PRECO_DESCRICAO from CAD_PRECO where PRECO_BARRAS=?"), {code}));
}

// A quantity equal to the pack counts: with a QtAtacado of 12, 12 is wholesale and 11 is not. The
// test on the pack quantity also keeps the division by it in UnitPrice and ChosenRow from meeting
// a 0.
bool Wholesale(const TPriceProduct& p, double qtde)
{
    return p.QtAtacado > 0 && qtde >= p.QtAtacado && p.VlVendaAtacado > 0;
}

// ValorFixo "N" prices by cost. With cost bands that goes before a customer's price: a cost of
// 10.00 with a margin of 30 gives 13.00, and without a matching band the cost itself is the price.
// Next come the customer's price, the product's own margin, the pack price per unit (24.00 for 12
// gives 2.00) and last the sale price.
double UnitPrice(const TPriceProduct& p, double qtde, const TPriceContext& c)
{
    const bool byCost = p.ValorFixo == QLatin1String("N");
    if (byCost && c.CostBands)
        return c.BandMargin ? rtl::RoundDecimals(p.Custo + p.Custo * *c.BandMargin / 100, 2) : p.Custo;
    if (c.CustomerPrice) return rtl::RoundDecimals(*c.CustomerPrice, 7);
    if (byCost) return rtl::RoundDecimals(p.Custo + p.Custo * p.PcLucro / 100, 2);
    if (Wholesale(p, qtde)) return rtl::RoundDecimals(p.VlVendaAtacado / p.QtAtacado, 7);
    return rtl::RoundDecimals(p.VlVenda, 7);
}

// Reads no more than UnitPrice will use, so a product priced by band does not look up a customer's
// price. The band is the lowest ceiling not below the cost: with ceilings of 10 and 50, a cost of
// 10.00 takes the first and 10.01 the second. A cost above the highest ceiling leaves the margin
// empty.
TPriceContext ReadPriceContext(TDatabase& db, int product, const TPriceProduct& p, bool costBands,
                               int priceListCustomer)
{
    TPriceContext c;
    c.CostBands = costBands;
    const bool byBand = costBands && p.ValorFixo == QLatin1String("N");
    if (byBand) {
        const QVariantList band = data::CachedRow(
            db, QStringLiteral("select first 1 PC_LUCRO from GRUPOCUSTO where TETO>=? order by TETO"), {p.Custo});
        if (!band.isEmpty()) c.BandMargin = band[0].toDouble();
    } else if (priceListCustomer > 0) {
        const QVariantList price = data::CachedRow(
            db, QStringLiteral("select PRECOCLIENTE_VALOR from CAD_PRECOCLIENTE where COD_PRODUTO=? and COD_CLIENTE=?"),
            {product, priceListCustomer});
        if (!price.isEmpty()) c.CustomerPrice = price[0].toDouble();
    }
    return c;
}

bool ChooserBoxRows(bool typedBoxBarcode, bool wholesale) { return typedBoxBarcode || wholesale; }

TChosenRow ChosenRow(const TPriceProduct& p, double price, const QString& rowDescription, const QString& productName,
                     const QString& quantityField, double qtde, bool typedBoxBarcode)
{
    TChosenRow r;
    r.Qtde = qtde;
    r.QuantityField = quantityField;
    // The space in front lets a description that begins with SACA match as a word of its own. A
    // comma in the quantity as typed shows a fraction, such as 2,5, and for these rows the line is
    // then set to one.
    const QString d = QLatin1Char(' ') + rowDescription;
    if ((d.contains(QLatin1String(" SACA ")) || d.contains(QLatin1String("SACARIA"))) &&
        (quantityField + QLatin1Char(' ')).contains(QLatin1Char(','))) {
        r.QuantityField = QStringLiteral("1");
        r.Qtde = 1;
    }
    // Tested on the quantity after it may have been set to 1 above. The row's price is the pack's
    // in this case, so 24.00 for a pack of 12 gives 2.00 a unit.
    if (Wholesale(p, r.Qtde)) {
        r.VlUnit = R7(price / p.QtAtacado);
    } else if (typedBoxBarcode && p.QtAtacado > 0) {
        r.Qtde = r.Qtde * p.QtAtacado;
        r.VlUnit = R7(price / p.QtAtacado);
    } else {
        r.VlUnit = R7(price);
    }
    r.Servico = productName + QStringLiteral(" - ") + rowDescription;
    return r;
}

// The first rule that matches decides, so the order is part of the behaviour. Kits do not ask. The
// built dishes and products with BRINDE in the name ask with Shift alone, even at a price of 0.
// For the rest a price of 0 asks, except for the fee product. Moving the price test up would make
// every free gift ask.
bool NeedsConfirmation(const TConfirmInput& in)
{
    if (in.TipoItem == QLatin1String("KIT")) return false;
    const QString& s = in.Servico;
    if (s == QLatin1String("PIZZA") || s == QLatin1String("PIZZA ENTREGA") ||
        s == QStringLiteral("AÇAÍ PERSONALIZADO") || s.startsWith(QStringLiteral("MACARRÃO")) ||
        in.ProductName.contains(QLatin1String("BRINDE")))
        return in.Shift;
    if (in.VlUnit == 0 && in.Codigo != in.FeeProduct) return true;
    if (in.TipoItem == QStringLiteral("COMBUSTÍVEL") && in.GeraLmc == QLatin1String("S")) return true;
    // Casting to an integer and back finds the whole quantities: 2 asks and 2.5 does not. A fixed
    // price or NoItemConfirmation switches off this rule but not the ones around it.
    if (SaleBusiness::FatosDoRamo(in.LineOfBusiness.trimmed()).ConfirmsWholeLines && !in.FixedPrice &&
        in.Qtde == double(qint64(in.Qtde)) && !in.NoItemConfirmation)
        return true;
    if (in.DeliveryIndex == 0 || in.DeliveryIndex == 2) return true;
    return in.Shift;
}

// A percentage on the product itself goes before the seller's. The seller's two percentages are
// told apart by whether the item is a service.
double SellerCommission(bool service, double pcServico, double pcProduto, double prodPcComissao)
{
    if (prodPcComissao > 0) return prodPcComissao;
    return service ? pcServico : pcProduto;
}

// With 0.5 tokens a unit, 3 units and 30.00 sold, Fichas is 1.5, VlBonus 15 and PcBonus 50. A
// product without tokens returns empty values, so CashierPart writes none of the three columns. A
// sold value of 0 gives 0 percent instead of a division by zero.
TTokens Tokens(double prodFichas, double qtde, rtl::Currency vlVendido)
{
    TTokens t;
    if (!(prodFichas > 0)) return t;
    const double fichas = R2(qtde * rtl::Currency(prodFichas).ToDouble());
    t.Fichas = fichas;
    t.VlBonus = fichas * 10;
    t.PcBonus = vlVendido != 0 ? R2(fichas * 10 * 100 / vlVendido.ToDouble()) : 0;
    return t;
}

// The comparison is made in Currency, so binary residue beyond 4 decimals does not look like a
// shortage. Taking the last of the stock is allowed: 5 in stock with 2 pending and 3 asked for
// leaves 0, which is not short.
bool StockShort(double stock, rtl::Currency pending, double quantity)
{
    return rtl::Currency(stock) - pending - rtl::Currency(quantity) < rtl::Currency();
}

QString StockMessage(const QString& servico)
{
    return QStringLiteral("QTDE INSUFICIENTE DE \r") + servico + QLatin1Char('!');
}

// An empty text means there is no objection. Pending quantities are passed as 0, so the line is
// judged against the stock as the register shows it. A kit has no stock of its own to test here;
// its components go through TakenStockRefusal.
QString StockRefusal(bool kit, bool noStockSale, bool returnTicked, double qtde, double stock, const QString& servico)
{
    if (kit || !noStockSale || returnTicked || !StockShort(stock, rtl::Currency(), qtde)) return QString();
    return StockMessage(servico);
}

// Keeping or lowering a quantity is not refused, even when the stock is short already. `others`
// must leave out what this line holds, or its quantity would be counted twice.
QString QuantityRefusal(double stock, rtl::Currency others, double before, double qtde, const QString& servico)
{
    const bool more = rtl::Currency(qtde) > rtl::Currency(before);
    return more && StockShort(stock, others, qtde) ? StockMessage(servico) : QString();
}

// There are three outcomes. No value means the product is unknown or takes its own stock, and the
// caller has to judge it. An empty text means that what is taken suffices. Another text is the
// message of the first shortage found, in the kit's order.
std::optional<QString> TakenStockRefusal(TDatabase& db, int product, double before, double qtde, const QString& servico,
                                         const std::function<rtl::Currency(const QString& code)>& pending)
{
    const QVariantList p = data::CachedRow(
        db,
        QStringLiteral("select PROD_TIPOITEM, COD_VASILHAME, PROD_QTREFERENCIADA from PRODUTOS where COD_PRODUTO=?"),
        {product});
    if (p.isEmpty()) return std::nullopt;
    struct TTaken {
        QString Code, Servico;
        double Stock = 0, PerUnit = 0;
    };
    QList<TTaken> taken;
    if (p[0].toString() == QLatin1String("KIT")) {
        for (const QVariantList& c : data::CachedRows(
                 db,
                 QStringLiteral("select k.COD_PRODUTO, k.KIT_QTDE, p.QT_ESTOQUE, p.NOME_PRODUTO from KIT k left join "
                                "PRODUTOS p on p.COD_PRODUTO=k.COD_PRODUTO where k.COD_PRODUTO_KIT=? order by "
                                "k.KIT_ITEM"),
                 {product}))
            taken << TTaken{c[0].toString(), c[3].toString(), c[2].toDouble(), c[1].toDouble()};
    } else if (p[1].toInt() > 0) {
        const QVariant stock =
            data::CachedValue(db, QStringLiteral("select QT_ESTOQUE from PRODUTOS where COD_PRODUTO=?"), {p[1]});
        taken << TTaken{p[1].toString(), servico, stock.toDouble(), p[2].toDouble()};
    } else {
        return std::nullopt;
    }
    for (const TTaken& t : taken) {
        // Quantities are turned into those of the product actually taken: with 2 of a component to
        // a kit, going from 1 kit to 3 compares 2 with 6. `pending` is asked by the component's or
        // container's code and not by the line's.
        const QString refusal =
            QuantityRefusal(t.Stock, pending(t.Code), before * t.PerUnit, qtde * t.PerUnit, t.Servico);
        if (!refusal.isEmpty()) return refusal;
    }
    return QString();
}

// A limit of 0 or less sets no limit. Coming out exactly at the limit is not over it.
bool OverCreditLimit(rtl::Currency limit, rtl::Currency owed, rtl::Currency purchase)
{
    return limit > rtl::Currency() && owed + purchase > limit;
}

// With a stock of 10 and 6 pending, 2 of them the line's own, the others hold 4: a change to 6
// passes and one to 7 is refused. A refusal returns before the amounts are filled in, so they must
// not be read then. Without a stock value no check is made.
TQuantityChanged ChangeQuantity(const TQuantityChange& line, double qtde)
{
    TQuantityChanged c;
    // The pending quantities hold the line's own.
    if (line.Stock)
        c.Refusal = QuantityRefusal(*line.Stock, line.Pending - rtl::Currency(line.Anterior), line.Anterior, qtde,
                                    line.Servico);
    if (!c.Refusal.isEmpty()) return c;
    c.Qtde = qtde;
    // The line's own stock quantity keeps its ratio to the quantity sold: 2 sold that take 24
    // become 3 that take 36. The test on Qtde avoids a division by zero.
    if (line.QtdeBaixar > 0 && line.Qtde != 0) c.QtdeBaixar = qtde * (line.QtdeBaixar / line.Qtde);
    c.VlBruto = rtl::Currency(qtde * line.VlUnit);
    // The discount is kept as an amount and not as a percentage, so a larger quantity leaves it
    // the same. The commission has to follow, since it is computed from the new sold value.
    c.VlVendido = c.VlBruto - line.Desconto;
    c.PcComissao = line.PcMaoDeObra;
    c.Comissao = rtl::Currency(rtl::RoundCents(c.VlVendido.ToDouble() * line.PcMaoDeObra / 100.0));
    return c;
}

namespace {

const QString kOtherDepartment = QStringLiteral("Favor informar apenas produtos do mesmo departamento!");

// The questions of a priced line before its credit, in the order the cashier is asked them.
QList<TQuestion> LineQuestions(const TProductRow& p, const QString& servico, const TSaleSettings& settings)
{
    // The builders are recognised by the line's description, so one given in the request decides
    // and not the product's own name. Pasta needs a line of business that builds it as well. The
    // list's order is the order of asking, and MakeLines reports the first question left open.
    QList<TQuestion> q;
    if (p.Unidade == QLatin1String("KG/UN"))
        q << TQuestion{TQuestionKind::TakeFromStock, QStringLiteral("Baixar do estoque?"), QString()};
    if (servico == QLatin1String("PIZZA") || servico == QLatin1String("PIZZA ENTREGA"))
        q << TQuestion{TQuestionKind::PizzaBuilder, QStringLiteral("Sabores Pizza"), QString()};
    if (servico.startsWith(QStringLiteral("MACARRÃO")) &&
        SaleBusiness::FatosDoRamo(settings.Label.LineOfBusiness.trimmed()).BuildsPasta)
        q << TQuestion{TQuestionKind::PastaBuilder, QStringLiteral("Montar Macarrão"), QString()};
    if (servico == QStringLiteral("AÇAÍ PERSONALIZADO"))
        q << TQuestion{TQuestionKind::AcaiBuilder, QStringLiteral("Açaí"), QString()};
    if (p.Restrito == QLatin1String("S"))
        q << TQuestion{TQuestionKind::Restricted, QStringLiteral("Produto Restrito"), QString()};
    return q;
}

// The three price questions count as open whatever the answers hold: they are settled by planning
// again with the request filled in, so a plan that still has one cannot be stored. The credit
// question passes here because StoreBody compares the limit again and refuses without the
// override.
bool Answered(const TQuestion& q, const TAnswers& a)
{
    switch (q.Kind) {
    case TQuestionKind::TakeFromStock: return a.TakeFromStock.has_value() || a.StockAsPlanned;
    case TQuestionKind::PizzaBuilder:
    case TQuestionKind::PastaBuilder:
    case TQuestionKind::AcaiBuilder: return a.Built;
    case TQuestionKind::Restricted: return a.RestrictedAuthorised;
    case TQuestionKind::CreditOverride: return true; // checked again on the sale as stored
    case TQuestionKind::Weight:
    case TQuestionKind::PriceTable:
    case TQuestionKind::Confirm: return false; // answered in the request, before the plan
    }
    return false;
}

} // namespace

// Answers for a caller with nobody to ask, as PostLosses uses them. TakeFromStock stays empty, so
// the quantity the plan worked out is not replaced by 1 or 0, and StockAsPlanned counts as the
// answer in its place. The credit limit is not overridden.
TAnswers Unasked()
{
    TAnswers a;
    a.Built = true;
    a.RestrictedAuthorised = true;
    a.StockAsPlanned = true;
    return a;
}

// The pointer leads into this plan's own list, so it is valid while the plan lives and its
// questions are not changed. A result other than null means that the amounts are not final yet.
const TQuestion* TLinePlan::PriceQuestion() const
{
    for (const TQuestion& q : Questions)
        if (q.Kind == TQuestionKind::Weight || q.Kind == TQuestionKind::PriceTable || q.Kind == TQuestionKind::Confirm)
            return &q;
    return nullptr;
}

TLinePlan Prepare(TDatabase& db, const SaleDocument::TSaleDocument& document, const TLineRequest& request,
                  const TSaleSettings& settings, const TStationContext& station)
{
    TLineRequest r = request;
    r.Sale = document.Header.NotaFiscal;
    r.ReturnSale = r.ReturnSale || document.Header.Return();
    const int customer = document.Header.CodCliente;
    // The customer's price list applies when the request names no customer itself, the sale's
    // customer is neither 0 nor the company's consumer, and the document's ClientesPrecoproduto is
    // at least 1.
    if (r.PriceListCustomer == 0 && customer > 0 && customer != settings.Consumer && document.ClientesPrecoproduto >= 1)
        r.PriceListCustomer = customer;
    TLinePlan plan = PrepareBody(db, r, settings, station, false);
    // Note lines and previews skip the department, stock and credit rules below. A plan with an
    // open price question stops here too, since its quantity and amounts are not there to be
    // judged.
    if (plan.Refused() || r.NoteLine || r.Lookup == ProductByCode::TMode::Preview || plan.PriceQuestion()) return plan;
    auto refuse = [&plan](TRefusal kind, const QString& message) {
        plan.Refusal = kind;
        plan.Message = message;
        return plan;
    };
    // One department per sale.
    const int department = document.Header.CodDepartamento;
    // A department of 0 means that the sale has none yet; the first stored line then gives the
    // sale its product's department in StoreBody.
    if (settings.DepartmentOnSale && department != 0 && department != plan.Product.Departamento.toInt())
        return refuse(TRefusal::Department, kOtherDepartment);
    if (plan.Kit) {
        // A kit takes its components' stock, each weighed as the back office weighs it; the lines
        // already rung took theirs when they were stored.
        if (!r.OwnStockRule && settings.NoStockSale && !r.ReturnSale) {
            // Going from 0 to the kit's quantity counts as an increase, so the components are
            // tested with their full quantities.
            const std::optional<QString> shortage =
                TakenStockRefusal(db, plan.Product.Key, 0, plan.KitQuantity, plan.Product.Nome,
                                  [](const QString&) { return rtl::Currency(); });
            if (shortage && !shortage->isEmpty()) return refuse(TRefusal::Stock, *shortage);
        }
        return plan;
    }
    // The parts of a split line are judged together: 2 inside the promotion and 2 beyond it need 4
    // in stock. The same holds for the credit further down.
    const double quantity = plan.Line.Qtde + (plan.Rest ? plan.Rest->Qtde : 0);
    const QString servico = r.Description.isEmpty() ? plan.Line.Servico : r.Description;
    if (!r.OwnStockRule) {
        // The stock is there to compare because PrepareBody reads it under these same conditions.
        // If one side is loosened without the other, a line is judged on a stock that was not
        // read.
        const QString shortage =
            StockRefusal(false, settings.NoStockSale, r.ReturnSale, quantity, plan.Product.Estoque, servico);
        if (!shortage.isEmpty()) return refuse(TRefusal::Stock, shortage);
    }
    plan.Questions = LineQuestions(plan.Product, servico, settings);
    const rtl::Currency line = plan.Line.VlVendido + (plan.Rest ? plan.Rest->VlVendido : rtl::Currency());
    // An early question on the document as the screen holds it, so the cashier can answer before
    // anything is written. StoreBody repeats the comparison on the stored totals, which may have
    // moved since.
    if (r.CreditLimit && !r.CreditOverridden && document.Header.TotalLiquido + line > *r.CreditLimit)
        plan.Questions << TQuestion{TQuestionKind::CreditOverride, kCreditLimit, QString()};
    return plan;
}

namespace {

SaleDocument::TLine DocumentLine(const TStoredLine& s)
{
    SaleDocument::TLine l;
    l.CodVendaitem = s.Item;
    l.CodProduto = s.Product;
    l.Codigo = s.Codigo;
    l.Servico = s.Servico;
    l.Unidade = s.Unidade;
    l.ProdTipoitem = s.TipoItem;
    l.Restrito = s.Restrito;
    l.Infadicional = s.InfAdicional;
    l.CodCfop = s.Cfop.toString();
    l.VendaitemImprimiu = s.Printed.toString();
    l.Qtde = s.Qtde;
    // Null under the same condition as in RowOf. The two have to agree, or the open document would
    // show a stock quantity that the stored row does not have.
    l.QtdeBaixar = s.QtdeBaixar > 0 || s.QtdeBaixarSet ? QVariant(s.QtdeBaixar) : QVariant();
    l.DepestoqueCodigo = s.Depot;
    l.VlUnit = s.VlUnit;
    l.VlCusto = s.VlCusto;
    l.VlBruto = s.VlBruto;
    l.Desconto = s.Desconto;
    l.VlVendido = s.VlVendido;
    l.Inicio = s.Inicio;
    return l;
}

} // namespace

namespace {

// What a promotion's rest keeps of its own whatever the answers say: its key and its amounts.
bool RestsOwn(const QString& column)
{
    // An answer that changes the quantity or an amount belongs to the first part. Copied to the
    // rest it would override the rest's own amounts, because RowOf lays the further columns over
    // the filled ones.
    static const QStringList own{QStringLiteral("COD_VENDAITEM"), QStringLiteral("NOTA_FISCAL"),
                                 QStringLiteral("QTDE"),          QStringLiteral("QTDE_BAIXAR"),
                                 QStringLiteral("VL_UNIT"),       QStringLiteral("VL_BRUTO"),
                                 QStringLiteral("DESCONTO"),      QStringLiteral("VL_VENDIDO")};
    return own.contains(column, Qt::CaseInsensitive);
}

} // namespace

TLinePlan RestOf(const TLinePlan& plan)
{
    // Turns the second part into a plan that the same store can take; a plan without a rest comes
    // back as it is. Rest is cleared so the part is not taken for a split line again. The sale's
    // plain columns stay and are written once more with the second line.
    TLinePlan beyond = plan;
    if (!plan.Rest) return beyond;
    beyond.Line = *plan.Rest;
    beyond.Rest.reset();
    beyond.Request.SaleColumnsAfter = nullptr; // decided with the first
    return beyond;
}

// Wraps a finished row so that it travels the same way as a priced line. Given is the mark:
// MakeLines and StoreBody branch off on it before questions, credit and the priced row. The
// request and product get just the few values that the common code reads.
TLinePlan GivenLine(const TNewLine& line)
{
    TLinePlan plan;
    plan.Request.Sale = line.Sale;
    plan.Request.Product = line.Product.value_or(0);
    plan.Request.Quantity = line.Qtde.value_or(0);
    plan.Product.Key = plan.Request.Product;
    plan.Line = StoredOf(line);
    plan.Given = line;
    return plan;
}

TLinePlan GivenLine(const TColumns& row) { return GivenLine(NewLineFrom(row)); }

TLineStore Inserts(TDatabase& db)
{
    // Writes the row and nothing else: totals, stock and the transaction are left to the caller.
    // `l` refers to the line inside the result, so the key that InsertLine returns reaches the
    // caller with it.
    return [&db](const TLinePlan& line) {
        TLineResult out;
        TStoredLine& l = out.Lines.emplace_back(line.Given ? line.Line : Started(line));
        l.Item = InsertLine(db, line.Given ? *line.Given : NewLineOf(line, l));
        return out;
    };
}

// The document carries just the sale's key, which it must, because MakeGiven puts the document's
// sale over the row's. The return value is the new item's key, or 0 when no line was stored.
int StoreGivenLine(TDatabase& db, const TNewLine& line)
{
    SaleDocument::TSaleDocument document;
    document.Header.NotaFiscal = line.Sale;
    const TLineResult r = MakeLines(db, document, GivenLine(line), {}, {}, {}, Inserts(db));
    return r.Lines.isEmpty() ? 0 : r.Lines.first().Item;
}

namespace {

// A given line takes the document's sale and the answers' columns over its own, nothing else.
TLineResult MakeGiven(const SaleDocument::TSaleDocument& document, const TLinePlan& plan, const TAnswers& answers,
                      const TLineStore& store)
{
    TLinePlan p = plan;
    TNewLine& n = *p.Given;
    // The answers are merged by name without regard to case and the row is typed again, so an
    // answer to a typed column such as QTDE lands in its field and not beside it.
    if (!answers.Columns.isEmpty()) {
        TColumns row = ColumnsOf(n);
        for (const auto& [column, value] : answers.Columns) {
            const auto same = [&column](const auto& c) { return c.first.compare(column, Qt::CaseInsensitive) == 0; };
            if (auto it = std::find_if(row.begin(), row.end(), same); it != row.end()) it->second = value;
            else row.push_back({column, value});
        }
        n = NewLineFrom(row);
    }
    n.Sale = document.Header.NotaFiscal;
    p.Request.Sale = n.Sale;
    p.Request.ReturnSale = p.Request.ReturnSale || document.Header.Return();
    // Rebuilt after the merge, because the totals and the stock are computed from this line and
    // not from the row that is inserted.
    p.Line = StoredOf(n);
    return store(p);
}

} // namespace

// A refused plan is returned as a refusal, a given line goes its own way, and for the rest the
// questions must be answered before the store is called, so an open one writes nothing. The store
// decides what writing means: that of Stores moves totals and stock, that of Inserts adds the row
// alone. No transaction is opened here.
TLineResult MakeLines(TDatabase& db, const SaleDocument::TSaleDocument& document, const TLinePlan& plan,
                      const TAnswers& answers, const TSaleSettings& settings, const TStationContext& station,
                      const TLineStore& store)
{
    if (plan.Refused()) return Refused(plan.Refusal, plan.Message);
    if (plan.Given) return MakeGiven(document, plan, answers, store);
    for (const TQuestion& q : plan.Questions)
        if (!Answered(q, answers)) return Refused(TRefusal::Unanswered, q.Refusal.isEmpty() ? q.Text : q.Refusal);
    TLinePlan p = plan;
    if (answers.BuiltLine) {
        // The builder's quantity and amounts are the line's.
        TStoredLine& l = p.Line;
        l.Qtde = answers.BuiltLine->Qtde;
        l.VlUnit = answers.BuiltLine->VlUnit;
        l.VlBruto = answers.BuiltLine->VlBruto;
        l.VlVendido = answers.BuiltLine->VlVendido;
        // The tokens depend on the quantity and sold value just replaced, so they are worked out
        // again. No percentage is passed, which leaves the discount column as planned.
        if (p.Request.Cashier) CashierPart(l, p.Product, std::nullopt);
    }
    for (const auto& [column, value] : answers.Columns) {
        SetColumn(p.Request.Columns, column, value);
        SetColumn(p.Line.Columns, column, value);
        if (p.Rest && !RestsOwn(column)) SetColumn(p.Rest->Columns, column, value);
    }
    if (answers.TakeFromStock && !p.Request.Priced) {
        // One unit of a product sold by the kilogram or the unit, or none.
        p.Line.QtdeBaixar = *answers.TakeFromStock ? 1 : 0;
        // The flag is what makes the 0 count: without it MoveStock would treat the quantity as
        // absent and take the quantity sold.
        p.Line.QtdeBaixarSet = true;
    }
    p.Request.Sale = document.Header.NotaFiscal;
    p.Request.CreditOverridden = p.Request.CreditOverridden || answers.CreditOverridden;
    if (p.Kit)
        return ExpandKitBody(db, p.Request.Sale, p.Product.Key, p.KitQuantity, settings, station, p.Request.ReturnSale,
                             store, {p.Request.KitPricing, p.Request.KitGross, p.Request.KitDiscount});
    TLineResult inside = store(p);
    if (!inside.Stored() || !p.Rest) return inside;
    // The quantity beyond the promotion's maximum, a line of its own after the first.
    TLineResult outside = store(RestOf(p));
    // The first part is already written by now. Returning the refusal lets the surrounding
    // transaction take it back, so the sale does not keep half of the quantity. When both are
    // stored, the second result's totals include the first part, as they were read after it.
    if (!outside.Stored()) return outside;
    outside.Lines.prepend(inside.Lines.first());
    // The first line of an empty sale sets the CFOP, and the second usually no longer finds the
    // sale empty, so the value is carried over from the first result.
    if (outside.SaleCfop.isEmpty()) outside.SaleCfop = inside.SaleCfop;
    return outside;
}

TLineResult Commit(TDatabase& db, SaleDocument::TSaleDocument& document, const TLinePlan& plan, const TAnswers& answers,
                   const TSaleSettings& settings, const TStationContext& station)
{
    const TLineResult r = InTransaction(
        db, plan.Kit ? QStringLiteral("PDV: lançamento do kit") : QStringLiteral("PDV: lançamento do item"),
        [&] { return MakeLines(db, document, plan, answers, settings, station, Stores(db, settings, station)); });
    // The document is touched just after the transaction has succeeded, so a refusal or a repeated
    // run leaves it as it was. Lines and totals are copied from the result, which holds what was
    // read and written in the database, and not worked out from the document's older totals.
    if (!r.Stored()) return r;
    for (const TStoredLine& l : r.Lines) document.Lines << DocumentLine(l);
    SaleDocument::THeader& h = document.Header;
    h.TotalBruto = r.Totals.TotalBruto;
    h.TotItens = r.Totals.TotItens;
    h.DescontoProdutos = r.Totals.DescontoProdutos;
    h.TotalLiquido = r.Totals.TotalLiquido;
    h.NotaTotRestante = r.Totals.TotRestante;
    h.NotaTotalcancelado = r.Totals.TotalCancelado;
    if (!r.SaleCfop.isEmpty()) h.CodCfop = r.SaleCfop;
    return r;
}

TColumns LineColumns(const TLinePlan& line) { return line.Given ? ColumnsOf(*line.Given) : RowOf(line, Started(line)); }

void ChangeLine(TDatabase& db, int sale, int item, const TLineChange& c)
{
    // The line's typed edit over the line by its key: one gone since is refused, not passed over.
    TLineEdit e;
    e.Item = item;
    e.Read = {{QStringLiteral("NOTA_FISCAL"), sale}, {QStringLiteral("COD_VENDAITEM"), item}};
    // This writes the line alone. The sale's running totals and the stock are not moved here, so a
    // caller that changes amounts has to see to them.
    e.Qtde = c.Qtde;
    e.VlUnit = c.VlUnit;
    e.VlBruto = rtl::Currency(c.VlBruto);
    e.Desconto = rtl::Currency(c.Desconto);
    e.VlVendido = rtl::Currency(c.VlVendido);
    e.Columns = {{QStringLiteral("COD_FUNCIONARIO"),
                  c.Funcionario > 0 ? QVariant(c.Funcionario) : QVariant(QMetaType(QMetaType::Int))}};
    TTransactionGuard guard(&db, QStringLiteral("PDV: alteração do item"));
    WriteLineEdit(db, e);
    guard.Commit();
}

// Adds to what was paid before: 1 paid and 2 more make 3, and a null counts as 0. RECTO_CODIGO
// holds the latest receipt, as it is overwritten. The lines share one transaction, so a receipt is
// not left with part of its quantities marked.
void MarkPaid(TDatabase& db, const QList<TPaidQuantity>& lines, int receiptCode)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: itens pagos em parte"));
    for (const TPaidQuantity& l : lines)
        db.ExecSQL(QStringLiteral("update VENDAITEM set QTDE_PAGA=coalesce(QTDE_PAGA,0)+?, RECTO_CODIGO=? where "
                                  "NOTA_FISCAL=? and COD_VENDAITEM=?"),
                   {l.Quantity, receiptCode, l.Sale, l.Item});
    guard.Commit();
}

void MarkPrinted(TDatabase& db, int sale, int item)
{
    data::CachedExec(
        db, QStringLiteral("update VENDAITEM set VENDAITEM_IMPRIMIU='S' where NOTA_FISCAL=? and COD_VENDAITEM=?"),
        {sale, item});
}

// An unchecked line is written as null and not as "N". The casts give the bare parameters a type
// inside coalesce, so that a null can be passed for a price or margin.
void CheckPurchaseLine(TDatabase& db, int sale, int item, const TPurchaseCheck& check)
{
    // One statement: the untyped proposal keeps what the line had.
    db.ExecSQL(QStringLiteral("update VENDAITEM set VENDAITEM_CONFERIDO=?, VENDAITEM_PRECOVENDA=coalesce(cast(? as "
                              "double precision),VENDAITEM_PRECOVENDA), "
                              "VENDAITEM_PCLUCRO=coalesce(cast(? as double precision),VENDAITEM_PCLUCRO) where "
                              "NOTA_FISCAL=? and COD_VENDAITEM=?"),
               {check.Checked ? QVariant(QStringLiteral("S")) : QVariant(),
                check.Price ? QVariant(*check.Price) : QVariant(), check.Margin ? QVariant(*check.Margin) : QVariant(),
                sale, item});
}

void RemoveSaleInterest(TDatabase& db, int sale, rtl::Currency interest)
{
    // The order matters: the amounts lose JUROS first, then JUROS is set to 0, and the header is
    // computed last from the corrected lines. With 4 units at 10.50, a gross of 42.00 and JUROS of
    // 2.00, the unit price becomes 10.00 and the gross 40.00. Cancelled lines keep their values.
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA 14"));
    // The spread raised the gross by JUROS and the unit price by its share of one unit: the unit
    // price loses that share, to four decimals like the spread's (a single unit, the whole JUROS).
    db.ExecSQL(QStringLiteral("update vendaitem set vl_vendido=vl_vendido-coalesce(juros,0), "
                              "vl_unit=case when coalesce(qtde,0) in (0,1) then vl_unit-coalesce(juros,0) "
                              "else round(vl_unit-coalesce(juros,0)/qtde,4) end, "
                              "vl_bruto=vl_bruto-coalesce(juros,0) where nota_fiscal=? and qtdecancelada is null"),
               {sale});
    db.ExecSQL(QStringLiteral("update vendaitem set juros=0 where nota_fiscal=? and qtdecancelada is null"), {sale});
    // The header follows its lines without their interest: the totals' rule over them.
    if (interest > rtl::Currency()) {
        // The partial receipt is the one figure here that is read from the header and not from the
        // lines. The stored lines are read after both updates in the same transaction, so they
        // come without interest. With an interest not above 0 the lines are corrected and the
        // header stays as it is.
        SaleDocument::THeaderOnly only;
        only.RecParcial = ReadSale(db, sale).Totals.RecParcial;
        const SaleDocument::THeaderTotals t = SaleDocument::Rule(SaleDocument::StoredLines(db, sale), only);
        SaleDocument::StoreTotals(db, sale,
                                  SaleDocument::TTotalsWrite()
                                      .Set(SaleDocument::TTotal::TotalLiquido, t.TotalLiquido)
                                      .Set(SaleDocument::TTotal::TotalBruto, t.TotalBruto)
                                      .Set(SaleDocument::TTotal::NotaTotRestante, t.TotRestante)
                                      .SetColumn(QStringLiteral("NOTA_COBROUJUROS"), QStringLiteral("N")));
    }
    guard.Commit();
}

rtl::Currency UndoLoyaltyPrices(TDatabase& db, int sale, bool withHeader)
{
    TTransactionGuard guard(&db, QStringLiteral("FECHAR VENDA FIDELIDADE"));
    // Summed before the update below sets the discounts to 0. Discounts of 1.50 and 2.00 give
    // 3.50, the amount by which the lines' sold values rise.
    const rtl::Currency sum(
        db.QueryValue(QStringLiteral("select coalesce(sum(vendaitem.desconto),0) from vendaitem "
                                     "left join produtos on (vendaitem.cod_produto=produtos.cod_produto) "
                                     "where vendaitem.qtdecancelada is null and vendaitem.nota_fiscal=? "
                                     "and produtos.prod_fidelidade>0"),
                      {sale})
            .toDouble());
    db.ExecSQL(
        QStringLiteral(
            "update vendaitem set vl_vendido=vl_vendido+desconto, desconto=0 where nota_fiscal=? "
            "and qtdecancelada is null and cod_produto in (select cod_produto from produtos where prod_fidelidade>0)"),
        {sale});
    // The header moves by the same sum: the net goes up, and both discount columns go down.
    // Without withHeader the header is left alone and the caller receives the sum to deal with.
    if (withHeader && sum != rtl::Currency())
        SaleDocument::StoreTotals(db, sale,
                                  SaleDocument::TTotalsWrite()
                                      .Add(SaleDocument::TTotal::TotalLiquido, sum)
                                      .Add(SaleDocument::TTotal::DescontoProdutos, -sum)
                                      .Add(SaleDocument::TTotal::TotalDesconto, -sum));
    guard.Commit();
    return sum;
}

// The counterpart of StockSteps for a whole sale: cancelling a sale of 3 gives 3 back, and
// cancelling a return takes 3 out. hasQtdeBaixar stands for a stored value, so a stored 0 moves 0
// and does not fall back to the quantity.
QList<TCancelStep> CancelStockSteps(bool returnSale, const QString& kind, double qtdeBaixar, bool hasQtdeBaixar,
                                    double qtde, const QString& nf)
{
    const double q = hasQtdeBaixar ? qtdeBaixar : qtde;
    const double signedQ = returnSale ? -q : q;
    QList<TCancelStep> out;
    if (kind == QLatin1String("PRODUTO ACABADO"))
        out << TCancelStep{
            true, signedQ,
            (returnSale ? QStringLiteral("CANC.DEV. PROD.ACABADO ") : QStringLiteral("DEV.PDV PROD.ACABADO ")) + nf};
    out << TCancelStep{false, signedQ,
                       (returnSale ? QStringLiteral("CANC.DEV. PDV ") : QStringLiteral("CANC.VENDA PDV ")) + nf};
    return out;
}

bool CancelSale(TDatabase& db, const TSaleCancellation& c)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: cancelamento da venda"));
    // A sale already cancelled gives nothing back (the row is locked until the commit).
    const QVariant excluded = db.QueryValue(
        QStringLiteral("select coalesce(EXCLUIDO,'N') from VENDA where NOTA_FISCAL=? with lock"), {c.Sale});
    // A sale that does not exist gives an invalid value and one already cancelled an "S"; both
    // return false without a commit. The row lock keeps a second cancellation from reading "N"
    // while this one is still running, which would give the stock back twice.
    if (!excluded.isValid() || excluded.toString() == QLatin1String("S")) return false;
    const QVariant nf = db.QueryValue(QStringLiteral("select NF from VENDA where NOTA_FISCAL=?"), {c.Sale});
    if (c.StockControlled) {
        TQuery q(&db);
        // Lines cancelled one by one gave their stock back at that time, so just the live ones are
        // read here.
        q.SQL.SetText(
            QStringLiteral("select COD_PRODUTO, QTDE, QTDE_BAIXAR, PROD_TIPOITEM, DEPESTOQUE_CODIGO from VENDAITEM "
                           "where NOTA_FISCAL=:pNota and QTDECANCELADA is null order by COD_VENDAITEM"));
        q.ParamByName(QStringLiteral("pNota")).SetAsInteger(c.Sale);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            TField* depot = q.FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"));
            TField* baixar = q.FieldByName(QStringLiteral("QTDE_BAIXAR"));
            for (const TCancelStep& s : CancelStockSteps(
                     c.ReturnSale, q.FieldByName(QStringLiteral("PROD_TIPOITEM"))->AsString(), baixar->AsFloat(),
                     !baixar->IsNull(), q.FieldByName(QStringLiteral("QTDE"))->AsFloat(), nf.toString())) {
                DadosEstoque::TProductMove m;
                m.Product = q.FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
                m.Quantity = s.Quantity;
                m.Components = s.Components;
                // Components go back to the main stock, the product itself to the depot that its
                // line names. The station's depot plays no part, unlike in MoveStock.
                m.Depot = s.Components || depot->IsNull() ? 0 : depot->AsInteger();
                m.LogText = s.LogText;
                m.UserCode = c.User;
                m.Reason = c.Reason;
                DadosEstoque::MoveProduct(db, m);
            }
        }
    }
    // Read once, so that the sale's date and its exclusion date are the same moment. An empty
    // reason is bound as null, which lets the coalesce keep a reason already stored.
    const QDateTime now = rtl::DateTimeToQDateTime(rtl::Now());
    db.ExecSQL(
        QStringLiteral(
            "update VENDA set COD_CLIENTE=?, DT_VENDA=?, BO_ORCAMENTO='N', NOTA_DTEXCLUSAO=?, STATUS_NOTA='VENDA PDV', "
            "EXCLUIDO='S', NOTA_MOTIVOCANC=coalesce(?, NOTA_MOTIVOCANC), USUARIO_CANCELOU=?, USUARIO_AUTORIZOU=? "
            "where NOTA_FISCAL=?"),
        {c.Consumer, QVariant::fromValue(now), QVariant::fromValue(now),
         c.Reason.isEmpty() ? QVariant() : QVariant(c.Reason), c.User, c.Authorising, c.Sale});
    guard.Commit();
    return true;
}

namespace {
const QString kFinished = QStringLiteral("PRODUTO ACABADO");

// The delivery routines share this: a negative quantity takes out, a positive one puts back.
// Without a product or a quantity nothing is moved. OnlyKind carries the kind PRODUTO ACABADO with
// the move.
void MoveFinished(TDatabase& db, int product, double quantity)
{
    if (product <= 0 || quantity == 0) return;
    DadosEstoque::TProductMove move;
    move.Product = product;
    move.Quantity = quantity;
    move.OnlyKind = kFinished;
    DadosEstoque::MoveProduct(db, move);
}
} // namespace

// d.Quantity is this delivery alone, while `delivered` is the line's new total as the caller
// worked it out. Delivering 3 after an earlier 2 adds a row of 3, moves the stock by -3 and stores
// 5 in the line. The total is written as given and not checked against the rows.
void AddDelivery(TDatabase& db, const QVariant& sale, const QVariant& item, int product, const TDelivery& d,
                 double delivered)
{
    TTransactionGuard guard(&db, QStringLiteral("entrega parcial"));
    db.ExecSQL(
        QStringLiteral("insert into CAD_ENTREGAPARC (ENTREGAPARC_QTDE, NOTA_FISCAL, COD_VENDAITEM, COD_FUNCIONARIO, "
                       "ENTREGAPARC_DTENTREGA, ENTREGAPARC_LOCALENTREGA) values (?, ?, ?, ?, ?, ?)"),
        {d.Quantity, sale, item, d.Employee < 1 ? QVariant() : QVariant(d.Employee), d.When, d.Place});
    MoveFinished(db, product, -d.Quantity);
    db.ExecSQL(QStringLiteral("update VENDAITEM set QTDE_ENTREGUE=? where NOTA_FISCAL=? and COD_VENDAITEM=?"),
               {delivered, sale, item});
    guard.Commit();
}

// Puts the whole of `delivered` back in one move, so it has to equal what the line's deliveries
// took out. The line then holds null, as before its first delivery.
void UndoDeliveries(TDatabase& db, const QVariant& sale, const QVariant& item, int product, double delivered)
{
    TTransactionGuard guard(&db, QStringLiteral("desfazer entrega"));
    db.ExecSQL(QStringLiteral("delete from CAD_ENTREGAPARC where NOTA_FISCAL=? and COD_VENDAITEM=?"), {sale, item});
    MoveFinished(db, product, delivered);
    db.ExecSQL(QStringLiteral("update VENDAITEM set QTDE_ENTREGUE=null where NOTA_FISCAL=? and COD_VENDAITEM=?"),
               {sale, item});
    guard.Commit();
}

// The total is summed again from the delivery rows instead of being adjusted. A sum over no rows
// is null, so a line without deliveries stores null and not 0. The value written is returned.
QVariant StoreDelivered(TDatabase& db, const QVariant& sale, const QVariant& item)
{
    const QVariant total = db.QueryValue(
        QStringLiteral("select sum(ENTREGAPARC_QTDE) from CAD_ENTREGAPARC where NOTA_FISCAL=? and COD_VENDAITEM=?"),
        {sale, item});
    const QVariant stored = total.isValid() && !total.isNull() ? total : QVariant();
    db.ExecSQL(QStringLiteral("update VENDAITEM set QTDE_ENTREGUE=? where NOTA_FISCAL=? and COD_VENDAITEM=?"),
               {stored, sale, item});
    return stored;
}

// Judges the sale by the sums over its live lines; value() gives an empty variant, read as 0, if
// the row is missing. An empty state is stored as null. Call it after the lines' delivered
// quantities are written, since those are what it reads.
QVariant StoreDeliveryState(TDatabase& db, const QVariant& sale)
{
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral(
            "select sum(QTDE), sum(QTDE_ENTREGUE) from VENDAITEM where NOTA_FISCAL=? and QTDECANCELADA is null"),
        {sale});
    const QString state = CadVendaEntregasRules::DeliveryState(r.value(0).toDouble(), r.value(1).toDouble());
    const QVariant stored = state.isEmpty() ? QVariant() : QVariant(state);
    data::CachedExec(db, QStringLiteral("update VENDA set ENTREGUE=? where NOTA_FISCAL=?"), {stored, sale});
    return stored;
}

void ApplyWeighing(TDatabase& db, int sale, const QString& nf, const std::optional<DadosEstoque::TStockRequest>& stock)
{
    // Without a stock request both calls do nothing, and just the lines are corrected. The request
    // is copied at each call so that the reversal's settings do not carry over to the second one.
    auto moveStock = [&](const QString& log, bool reverse) {
        if (!stock) return;
        DadosEstoque::TStockRequest r = *stock;
        r.Document = sale;
        r.LogText = log;
        r.Reverse = reverse;
        DadosEstoque::Apply(db, DadosEstoque::Record(db, r));
    };
    // The reversal, the four updates and the new stock stand or fall together.
    TTransactionGuard guard(&db, QStringLiteral("corrigir pesagem"));
    // The reversal is recorded while the lines still hold their old quantities, and the new
    // movement once they hold the weighed ones. The updates build on one another: for a weight of
    // 1.85 at 10.00 with a discount of 1.00, QTDE becomes 1.85, VL_BRUTO 18.50 and VL_VENDIDO
    // 17.50. QTDE_PESAGEM is cleared last, as the first update reads it.
    moveStock(QStringLiteral("EXTORNO VENDA ") + nf, true);
    db.ExecSQL(QStringLiteral("update VENDAITEM set QTDE=QTDE_PESAGEM where NOTA_FISCAL=? and QTDE_PESAGEM>0"), {sale});
    try {
        db.ExecSQL(QStringLiteral("update VENDAITEM set VL_BRUTO=round(QTDE*VL_UNIT,2) where NOTA_FISCAL=?"), {sale});
    } catch (const std::exception&) {
        // An engine without round(): the product as it comes.
        db.ExecSQL(QStringLiteral("update VENDAITEM set VL_BRUTO=QTDE*VL_UNIT where NOTA_FISCAL=?"), {sale});
    }
    db.ExecSQL(
        QStringLiteral(
            "update VENDAITEM set VL_VENDIDO=VL_BRUTO-coalesce(DESCONTO,0)+coalesce(JUROS,0) where NOTA_FISCAL=?"),
        {sale});
    db.ExecSQL(QStringLiteral("update VENDAITEM set QTDE_PESAGEM=null where NOTA_FISCAL=?"), {sale});
    moveStock(QStringLiteral("CORRIGIR PESO ") + nf, false);
    guard.Commit();
}

void DropPartialDelivery(TDatabase& db, int sale, int item, int delivery, int finishedProduct, double quantity)
{
    TTransactionGuard guard(&db, QStringLiteral("excluir entrega parcial"));
    if (finishedProduct > 0) MoveFinished(db, finishedProduct, quantity);
    db.ExecSQL(QStringLiteral("delete from CAD_ENTREGAPARC where ENTREGAPARC_CODIGO=?"), {delivery});
    // Summed after the delete, so the removed delivery no longer counts. When it was the last one
    // the sum is null, and the line's total becomes null with it.
    db.ExecSQL(
        QStringLiteral(
            "update VENDAITEM set VENDAITEM_TOTALENTREGUE=(select sum(e.ENTREGAPARC_QTDE) from CAD_ENTREGAPARC e "
            "where e.NOTA_FISCAL=? and e.COD_VENDAITEM=?) where NOTA_FISCAL=? and COD_VENDAITEM=?"),
        {sale, item, sale, item});
    guard.Commit();
}

// Lookup, pricing and writing share one transaction, so a run repeated after a lock conflict
// prices the line afresh. Commit, in contrast, stores a plan that was made beforehand.
TLineResult AddLine(TDatabase& db, const TLineRequest& request, const TSaleSettings& settings,
                    const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: lançamento do item"), [&] {
        return AddLineBody(db, request, settings, station, false, Stores(db, settings, station));
    });
}

// No kit price is passed, so the components sell at the prices the kit lists for them, without a
// shared discount.
TLineResult ExpandKit(TDatabase& db, int sale, int kit, double quantity, const TSaleSettings& settings,
                      const TStationContext& station, bool returnSale)
{
    return InTransaction(db, QStringLiteral("PDV: lançamento do kit"), [&] {
        return ExpandKitBody(db, sale, kit, quantity, settings, station, returnSale, Stores(db, settings, station));
    });
}

TLineResult CancelLine(TDatabase& db, int sale, int item, const QString& reason, const TSaleSettings& settings,
                       const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: cancelamento do item"), [&] {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select COD_PRODUTO, CODIGO, SERVICO, UNIDADE, QTDE, QTDE_BAIXAR, VL_UNIT, VL_BRUTO, "
                                 "DESCONTO, VL_VENDIDO,"));
        q.SQL.Add(QStringLiteral("PROD_TIPOITEM, DEPESTOQUE_CODIGO, QTDECANCELADA from VENDAITEM where "
                                 "NOTA_FISCAL=:pVenda and COD_VENDAITEM=:pItem"));
        q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(sale);
        q.ParamByName(QStringLiteral("pItem")).SetAsInteger(item);
        q.Open();
        // A line already cancelled is not cancelled twice.
        if (q.Eof() || q.Fields(12)->AsFloat() > 0)
            return Refused(TRefusal::NotFound, QStringLiteral("Item não encontrado!"));
        TStoredLine l;
        l.Item = item;
        l.Product = q.Fields(0)->AsInteger();
        l.Codigo = q.Fields(1)->AsString();
        l.Servico = q.Fields(2)->AsString();
        l.Unidade = q.Fields(3)->AsString();
        l.Qtde = q.Fields(4)->AsFloat();
        l.QtdeBaixar = q.Fields(5)->AsFloat();
        l.VlUnit = q.Fields(6)->AsFloat();
        l.VlBruto = q.Fields(7)->AsCurrency();
        l.Desconto = q.Fields(8)->AsCurrency();
        l.VlVendido = q.Fields(9)->AsCurrency();
        // The line is cancelled whole. A cancelled quantity above 0 is what makes ApplyToSale take
        // the line out of the totals and MoveStock turn the movement round. QTDE itself is not
        // changed in the row.
        l.QtdeCancelada = l.Qtde;
        l.Depot = q.Fields(11)->Value();
        const QString kind = q.Fields(10)->AsString();
        const bool depotLine = !q.Fields(11)->IsNull();
        // The line's typed edit over the line as read: its quantity cancelled, and the reason.
        TLineEdit e;
        e.Item = item;
        // The cancelled quantity as it was read goes into the edit beside the key. It has to be
        // fetched before the query is closed on the next step.
        e.Read = {{QStringLiteral("NOTA_FISCAL"), sale},
                  {QStringLiteral("COD_VENDAITEM"), item},
                  {QStringLiteral("QTDECANCELADA"), q.Fields(12)->Value()}};
        q.Close();
        e.Qtdecancelada = l.Qtde;
        if (reason.isEmpty()) e.Columns = {{QStringLiteral("VENDAITEM_MOTIVOCANC"), QVariant()}};
        else e.Motivocanc = reason.left(100);
        WriteLineEdit(db, e);
        TLineResult out;
        const TSaleRow row = ReadSale(db, sale);
        out.Totals = ApplyToSale(db, sale, row.Totals, l, QVariant());
        // Return mark and number come from the sale's row, so cancelling a line of a return takes
        // the goods out again instead of bringing them back.
        MoveStock(db, l, kind, depotLine, row.ReturnSale, row.Nf, reason, settings, station);
        out.Lines << l;
        return out;
    });
}

TLineResult ChangeBuiltLine(TDatabase& db, const TBuiltChange& change, const TSaleSettings& settings,
                            const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: alteração do item montado"), [&] {
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("select COD_PRODUTO, QTDE, QTDE_BAIXAR, VL_BRUTO, DESCONTO, VL_VENDIDO, "
                                 "PROD_TIPOITEM, DEPESTOQUE_CODIGO from VENDAITEM where "
                                 "NOTA_FISCAL=:pVenda and COD_VENDAITEM=:pItem"));
        q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(change.Sale);
        q.ParamByName(QStringLiteral("pItem")).SetAsInteger(change.Item);
        q.Open();
        if (q.Eof()) return Refused(TRefusal::NotFound, QStringLiteral("Item não encontrado!"));
        const TLineAmounts before{q.Fields(3)->AsCurrency(), q.Fields(1)->AsFloat(), q.Fields(4)->AsCurrency(),
                                  q.Fields(5)->AsCurrency()};
        const bool ownStock = !q.Fields(2)->IsNull();
        // A line without a stock quantity of its own takes its sold quantity, so that stands as
        // the amount taken so far.
        const double stockBefore = ownStock ? q.Fields(2)->AsFloat() : before.Qtde;
        TStoredLine l;
        l.Item = change.Item;
        l.Product = q.Fields(0)->AsInteger();
        const QString kind = q.Fields(6)->AsString();
        const QVariant lineDepot = q.Fields(7)->Value();
        q.Close();

        // `after` starts as the stored line and takes over just the amounts the change names, so a
        // column left out keeps its old value in the totals. The names are compared exactly, in
        // upper case.
        TLineAmounts after = before;
        l.Columns = change.Columns;
        for (const auto& [column, value] : change.Columns) {
            if (column == QLatin1String("QTDE")) after.Qtde = value.toDouble();
            else if (column == QLatin1String("VL_BRUTO")) after.VlBruto = rtl::Currency(value.toDouble());
            else if (column == QLatin1String("DESCONTO")) after.Desconto = rtl::Currency(value.toDouble());
            else if (column == QLatin1String("VL_VENDIDO")) after.VlVendido = rtl::Currency(value.toDouble());
            else if (column == QLatin1String("COD_PRODUTO")) l.Product = value.toInt();
        }
        // A quantity of its own to take from stock follows the line's quantity in proportion.
        double stockAfter = ownStock ? stockBefore : after.Qtde;
        if (ownStock && before.Qtde > 0) {
            // A line of 2 that takes 5 from stock, changed to 3, takes 7.5. The new value joins
            // the columns to write, so the stored row agrees with the movement below.
            stockAfter = stockBefore * after.Qtde / before.Qtde;
            SetColumn(l.Columns, QStringLiteral("QTDE_BAIXAR"), stockAfter);
        }
        if (!l.Columns.isEmpty()) {
            QStringList sets;
            QVariantList params;
            for (const auto& [column, value] : l.Columns) {
                sets << CheckedColumn(column) + QStringLiteral("=?");
                params << value;
            }
            db.ExecSQL(QStringLiteral("update VENDAITEM set ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" where NOTA_FISCAL=? and COD_VENDAITEM=?"),
                       params << change.Sale << change.Item);
        }
        l.Qtde = after.Qtde;
        l.VlBruto = after.VlBruto;
        l.Desconto = after.Desconto;
        l.VlVendido = after.VlVendido;

        TLineResult out;
        const TSaleRow row = ReadSale(db, change.Sale);
        // The header moves by the difference between the two states, starting from totals read in
        // this transaction. The change's own sale columns go into the same write.
        out.Totals = AfterChangedLine(row.Totals, before, after);
        WriteTotals(db, change.Sale, out.Totals, QVariant(), QString(), change.SaleColumns);
        // The stock moves by what the line now takes more (or less).
        TStoredLine moved;
        moved.Product = l.Product;
        // Just the difference is moved, from 5 to 7.5 thus 2.5 more. A negative difference brings
        // goods back, because StockSteps turns the sign round: on a sale, -1 becomes +1.
        moved.Qtde = moved.QtdeBaixar = stockAfter - stockBefore;
        moved.QtdeBaixarSet = true;
        moved.Depot = lineDepot;
        if (moved.Qtde != 0)
            MoveStock(db, moved, kind, !lineDepot.isNull(), row.ReturnSale, row.Nf, QString(), settings, station);
        out.Lines << l;
        return out;
    });
}

TLineResult PostLosses(TDatabase& db, int sale, const QStringList& codes, int lastCountRow,
                       const TSaleSettings& settings, const TStationContext& station)
{
    return InTransaction(db, QStringLiteral("PDV: perdas da conferência"), [&] {
        // Loaded inside the body, so a run repeated after a lock conflict starts from the stored
        // sale and not from a document that the first attempt already added lines to.
        std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, sale);
        if (!document) throw EDatabaseError(QStringLiteral("Venda %1 não encontrada.").arg(sale));
        TLineResult out;
        // Gives the result valid totals even when none of the codes leads to a line.
        out.Totals = ReadTotals(db, sale);
        for (const QString& code : codes) {
            TLineRequest r;
            r.Code = code;
            // A loss is stock already gone: never refused for what the register still shows.
            r.OwnStockRule = true;
            // Each line, a kit's components among them, under a savepoint of the losses' transaction:
            // a line refused leaves nothing of itself.
            TLineResult one =
                Commit(db, *document, Prepare(db, *document, r, settings, station), Unasked(), settings, station);
            // A refused code does not refuse the losses: its message is collected and the next
            // code follows. The result as a whole still counts as stored, so callers should look
            // at Skipped to learn what was left out.
            if (!one.Stored()) {
                out.Skipped << one.Message;
                continue;
            }
            out.Lines << one.Lines;
            out.Totals = one.Totals;
        }
        // Written in the same transaction as the lines, so the sale points to the count row just
        // when its losses stand.
        data::CachedExec(db, QStringLiteral("update VENDA set CONFERENCIA_CODIGO_PERCA=? where NOTA_FISCAL=?"),
                         {lastCountRow, sale});
        return out;
    });
}

} // namespace SaleLines
