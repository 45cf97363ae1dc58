/*
 * Builds and previews the promotion posters, for one product or for a selection of promotions. The
 * screens register a layout factory and the running program registers an environment source; both
 * must be set before a poster is asked for. PrintPromotionPoster makes a layout, loads its query
 * with the statement from PosterQueryLines, binds the parameters and opens it. For a single
 * product it first runs a query of its own to settle the value shown, asking the user when price
 * and promotion coincide. Both statements share one join, so they agree on which promotion is in
 * force.
 */
#include "core/Funcoes/FuncoesPromocao.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace FuncoesU {

const char* const kPreviousValueTooLow = "O valor anterior deve ser maior que o valor de venda!";

namespace {

std::function<TPosterEnvironment()>& PosterEnvironmentSource()
{
    // Created on first use, so it can be set at any point of the program's start, whatever the
    // order in which other files initialise.
    static std::function<TPosterEnvironment()> source;
    return source;
}

// The promotion in force on :pData joined to its product, the newest of its kind.
QStringList PosterJoinLines()
{
    // The conditions stay in the ON clause: moved to WHERE they would drop products without a
    // promotion, which the left join keeps with nulls. Both dates are inclusive. The "not exists"
    // part discards a promotion when another of the same product and kind, also in force, has a
    // higher code: with 10 and 12 in force, 12 is joined. Coalesce makes null equal to '' or 0, so
    // a missing kind still compares as one.
    return {QStringLiteral("left join cad_promocao on (cad_promocao.cod_produto=produtos.cod_produto"),
            QStringLiteral("and cad_promocao.promocao_inicio<=:pData"),
            QStringLiteral("and cad_promocao.promocao_fim>=:pData"),
            QStringLiteral(
                "and not exists (select 1 from cad_promocao newer where newer.cod_produto=cad_promocao.cod_produto"),
            QStringLiteral("and newer.promocao_inicio<=:pData and newer.promocao_fim>=:pData"),
            QStringLiteral("and coalesce(newer.promocao_caixa,'')=coalesce(cad_promocao.promocao_caixa,'')"),
            QStringLiteral("and coalesce(newer.preco_codigo,0)=coalesce(cad_promocao.preco_codigo,0)"),
            QStringLiteral("and newer.promocao_codigo>cad_promocao.promocao_codigo))")};
}

QString SalePriceColumn(bool wholesale)
{
    // The alias keeps the column name vl_venda for either price, so whoever reads the field needs
    // no second case.
    return wholesale ? QStringLiteral("produtos.PROD_VLVENDA_ATACADO as vl_venda,")
                     : QStringLiteral("produtos.vl_venda,");
}

// Switches the whole-page preview on for its own lifetime and off at the end, also when the
// preview throws. It keeps a reference, so the environment must outlive it.
struct TPreviewWholePage {
    explicit TPreviewWholePage(const TPosterEnvironment& env) : env_(env)
    {
        if (env_.SetPreviewWholePage) env_.SetPreviewWholePage(true);
    }
    ~TPreviewWholePage()
    {
        if (env_.SetPreviewWholePage) env_.SetPreviewWholePage(false);
    }
    const TPosterEnvironment& env_;
};

} // namespace

TPosterLayoutFactory& PromotionPosterLayouts()
{
    static TPosterLayoutFactory factory;
    return factory;
}

void SetPosterEnvironment(std::function<TPosterEnvironment()> source) { PosterEnvironmentSource() = std::move(source); }

// The parameter names and their count are a contract with PrintPromotionPoster, which binds them:
// a selectionCount of 3 gives :pChave0, :pChave1 and :pChave2 and no :pProduto; zero or less gives
// only :pProduto.
QStringList PosterQueryLines(bool wholesale, int selectionCount)
{
    QStringList lines;
    // Double precision: a single-precision value would no longer equal the price it came from.
    lines << QStringLiteral("select cast(:vPromocao as double precision) as promocao_valor,")
          << QStringLiteral("produtos.nome_produto,") + SalePriceColumn(wholesale) +
                 QStringLiteral("produtos.cod_barras,produtos.PROD_QT_ATACADO,produtos.COD_BARRAS_CAIXA,")
          << QStringLiteral("produtos.codigo,cad_promocao.promocao_caixa,produtos.prod_vlvenda_atacado from produtos");
    lines << PosterJoinLines();
    if (selectionCount <= 0) {
        lines << QStringLiteral("where produtos.cod_produto=:pProduto");
    } else {
        QStringList keys;
        for (int i = 0; i < selectionCount; ++i) keys << QStringLiteral(":pChave%1").arg(i);
        // A product of a chosen promotion prints once per kind, with the promotion of that kind in
        // force today, or as a product without promotion when none of its kind is.
        lines << QStringLiteral("where exists (select 1 from cad_promocao chosen where chosen.promocao_codigo in (") +
                     keys.join(QLatin1Char(',')) + QStringLiteral(")")
              << QStringLiteral("and chosen.cod_produto=produtos.cod_produto")
              << QStringLiteral("and (cad_promocao.promocao_codigo is null or")
              << QStringLiteral("(coalesce(chosen.promocao_caixa,'')=coalesce(cad_promocao.promocao_caixa,'')")
              << QStringLiteral("and coalesce(chosen.preco_codigo,0)=coalesce(cad_promocao.preco_codigo,0))))");
    }
    // Sorts by the second column, nome_produto, so a column put before it in the select list
    // changes the order of the posters.
    lines << QStringLiteral("order by 2");
    return lines;
}

void PrintPromotionPoster(bool halfPage, bool wholesale, bool coloured, int productCode, const QString& message,
                          const QList<int>& promotionKeys)
{
    // Without a source the default environment has a null Database, which ends in the exception
    // below.
    const TPosterEnvironment env = PosterEnvironmentSource() ? PosterEnvironmentSource()() : TPosterEnvironment();
    if (!env.Database || !PromotionPosterLayouts())
        throw rtl::Exception(QStringLiteral("Impressão de cartaz não disponível."));
    TDatabase& db = *env.Database;
    const QString headline = message.toUpper();
    std::unique_ptr<TPromotionPosterLayout> layout = PromotionPosterLayouts()(db, halfPage);
    const bool listMode = !promotionKeys.isEmpty();
    layout->SetListMode(listMode);
    // The time is cut off so that a promotion whose end is stored as today's midnight is still in
    // force this afternoon.
    const rtl::TDateTime today = rtl::DateOf(rtl::Now());

    // The query is reached through the layout and must not be used once the layout is gone.
    TQuery* rows = layout->Query();
    rows->Close();
    rows->SQL.Clear();
    for (const QString& line : PosterQueryLines(wholesale, int(promotionKeys.size()))) rows->SQL.Add(line);
    rows->ParamByName(QStringLiteral("pData")).SetAsDateTime(today);
    if (listMode) {
        for (int i = 0; i < promotionKeys.size(); ++i)
            rows->ParamByName(QStringLiteral("pChave%1").arg(i)).SetAsInteger(promotionKeys[i]);
        // The statement names :vPromocao in both modes, so it needs a value here too.
        rows->ParamByName(QStringLiteral("vPromocao")).SetAsFloat(0);
    } else {
        rows->ParamByName(QStringLiteral("pProduto")).SetAsInteger(productCode);
        TQuery product(&db);
        product.SQL.Add(
            QStringLiteral("select cad_promocao.promocao_valor,produtos.nome_produto,") + SalePriceColumn(wholesale) +
            QStringLiteral("cad_promocao.promocao_inicio,cad_promocao.promocao_fim,produtos.PROD_QT_ATACADO,"
                           "cad_promocao.promocao_caixa,produtos.PROD_VLVENDA_ATACADO from produtos"));
        for (const QString& line : PosterJoinLines()) product.SQL.Add(line);
        product.SQL.Add(QStringLiteral("where produtos.cod_produto=:pProduto"));
        // A product may have promotions of several kinds in force. Only the first row is read, so
        // this order makes the one with the highest code decide the value.
        product.SQL.Add(QStringLiteral("order by cad_promocao.promocao_codigo desc nulls last"));
        product.ParamByName(QStringLiteral("pData")).SetAsDateTime(today);
        product.ParamByName(QStringLiteral("pProduto")).SetAsInteger(productCode);
        product.Open();
        // Taken, like the fields below, before Close.
        const bool found = !product.IsEmpty();
        const double price = product.FieldByName(QStringLiteral("VL_VENDA"))->AsFloat();
        const double promotion = product.FieldByName(QStringLiteral("PROMOCAO_VALOR"))->AsFloat();
        const QString name = product.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
        product.Close();
        double value = promotion;
        // A product that does not exist gives an empty poster, without the question.
        if (found && price == promotion) {
            QString answer;
            if (!InputQuery(QStringLiteral("Valor: ") + rtl::FormatFloat(QStringLiteral("########0.00"), price) +
                                QStringLiteral(" ") + name,
                            QStringLiteral("Valor Anterior:"), answer)) {
                value = price;
            } else {
                answer = answer.trimmed();
                value = answer.isEmpty() ? 0 : rtl::StrToFloat(answer);
                if (!answer.isEmpty() && value < price) {
                    // The layout goes before the message appears; rows is not touched after this,
                    // hence the return.
                    layout.reset();
                    ShowMessage(QString::fromUtf8(kPreviousValueTooLow));
                    return;
                }
            }
        }
        rows->ParamByName(QStringLiteral("vPromocao")).SetAsFloat(value);
    }
    // Opened only after every parameter is bound, since the value asked above is one of the
    // columns.
    rows->Open();
    // Declared after env and layout, so it is destroyed first, while the environment it refers to
    // still exists.
    TPreviewWholePage wholePage(env);
    layout->EnableOldPrice();
    layout->SetHeadline(headline);
    if (coloured) layout->SetColoured();
    layout->Preview();
}

} // namespace FuncoesU
