/*
 * Holds the kiosk's logic that needs neither a window nor an open query: reading scale labels,
 * building SQL lines and turning prices into texts. The form reads the label, runs ProductSql and
 * then PromotionSql, and passes the price and promotion through ApplyPromotion, Captions and
 * QuantityTable. Prices travel as formatted text between these steps, and FirstLinePrice later
 * takes the number back out of a caption for printing.
 */
#include "pos/cadBuscaPrecoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

using namespace rtl;

namespace cadBuscaPrecoRules {

bool IsScaleLabel(const QString& text, const QString& lineOfBusiness)
{
    return text.size() == 13 && text.startsWith(QLatin1Char('2')) && lineOfBusiness == QLatin1String("MERCADO");
}

QString ScaleSearchCode(const QString& label, bool zeroRight)
{
    // Copy counts from 1. Label 2012345012990 gives 2012345, or 020123 when zeroRight is set: a
    // zero, then the first five characters.
    const QString code = Copy(label, 1, 7);
    return zeroRight ? QStringLiteral("0") + Copy(code, 1, 5) : code;
}

double ScaleLabelPrice(const QString& label)
{
    // For label 2012345012990, characters 8 to 10 are 012 and 11 to 12 are 99, so the raw price is
    // 12.99. Character 13 is not used, and a part that is not a number counts as 0.
    const double raw = StrToIntDef(Copy(label, 8, 3), 0) + StrToIntDef(Copy(label, 11, 2), 0) / 100.0;
    return rtl::RoundCents(FuncoesU::AdjustHalfCentDown(2, raw));
}

QStringList ProductSql(const QStringList& condition)
{
    // The last line already sits inside the WHERE clause, so condition lines must begin with
    // "and". The photo test keeps products without a photo and stops one with several photos from
    // returning a row for each. Stock is given in packs: 24 pieces with qt_und 12 give 2.
    QStringList sql{
        QStringLiteral(
            "select produtos.COD_PRODUTO,produtos.CODIGO,produtos.VALOR_FIXO,produtos.CUSTO,produtos.PC_LUCRO,"
            "produtos.VL_VENDA,PRODUTOS.PROD_SOMENTEACOMPANHANTE,"),
        QStringLiteral(
            "produtos.PROD_VLVENDA_ATACADO,produtos.PROD_QT_ATACADO,produtos.PROD_BONUS,produtos.PROD_FICHAS,"
            "PRODUTOS.UNIDADE,produtos.nome_produto,produtos.qt_und,produtos.prod_promocao,produtos.prod_"
            "validadepromocao,"),
        // A product without a unit count keeps its stock as it is.
        QStringLiteral(
            "(case when produtos.qt_und > 0 then produtos.qt_estoque/produtos.qt_und else produtos.qt_estoque end)"
            " as qt_estoque,fotosproduto.foto,produtos.cod_barras,produtos.cod_departamento,"
            "produtos.PROD_TIPOITEM,produtos.cod_barras_caixa,produtos.validade from PRODUTOS"),
        QStringLiteral("left join fotosproduto on (fotosproduto.cod_produto=produtos.cod_produto)"),
        QStringLiteral("where produtos.status='ATIVO'"),
        QStringLiteral("and ((fotosproduto.seq_produto=1) or (fotosproduto.seq_produto is null) )"),
    };
    return sql + condition;
}

QStringList PromotionSql(bool box, bool priceTable)
{
    QStringList sql{
        QStringLiteral("select cad_promocao.promocao_valor,cad_promocao.promocao_inicio,cad_promocao.promocao_fim"),
        QStringLiteral("from cad_promocao"),
    };
    if (box) {
        // A box promotion without department rows applies everywhere; one with such rows needs a
        // row for :pDep. The brackets opened before cod_produto close after this test. Both dates
        // are inclusive.
        sql << QStringLiteral(
                   "left join cad_deppromocao on (cad_promocao.promocao_codigo=cad_deppromocao.promocao_codigo)")
            << QStringLiteral("where (cad_promocao.cod_produto=:pProduto")
            << QStringLiteral("and cad_promocao.promocao_inicio<=:pData")
            << QStringLiteral("and cad_promocao.promocao_fim>=:pData")
            << QStringLiteral("and cad_promocao.promocao_caixa='S'")
            << QStringLiteral("and cad_promocao.preco_codigo is null")
            << QStringLiteral(
                   "and ((cad_deppromocao.cod_departamento is null)or(cad_deppromocao.cod_departamento=:pDep)))");
    } else {
        sql << QStringLiteral(
                   "left join cad_deppromocao on (cad_promocao.promocao_codigo=cad_deppromocao.promocao_codigo "
                   "and cad_deppromocao.cod_departamento=:pDep)")
            << QStringLiteral("where cad_promocao.cod_produto=:pProduto")
            << QStringLiteral("and cad_promocao.promocao_inicio<=:pData")
            << QStringLiteral("and cad_promocao.promocao_fim>=:pData")
            << QStringLiteral("and cad_promocao.promocao_caixa is null")
            << (priceTable ? QStringLiteral("and cad_promocao.preco_codigo=:pPreco")
                           : QStringLiteral("and cad_promocao.preco_codigo is null"));
    }
    return sql;
}

TPrices ApplyPromotion(double price, double promotion, bool box)
{
    TPrices p{FuncoesU::MoneyText(price), FuncoesU::MoneyText(price)};
    if (promotion <= 0) return p;
    p.Second = FuncoesU::MoneyText(promotion);
    // With price 10 and promotion 12, a box shows 12 on both lines, while an ordinary promotion
    // keeps 10 and 12 side by side. With promotion 8, both kinds show 10 and 8.
    if (box && promotion > price) p.First = p.Second;
    return p;
}

TCaptions Captions(const TPrices& prices)
{
    TCaptions c;
    c.Effective = StrToFloatDef(prices.Second, 0);
    // The texts are compared, not the numbers, so prices that format alike share one line and
    // Label2 stays empty.
    if (prices.First == prices.Second) {
        c.Label1 = QStringLiteral("PREÇO R$: ") + prices.First;
    } else {
        c.Label1 = QStringLiteral("VLR. NORMAL R$: ") + prices.First;
        c.Label2 = QStringLiteral("VLR. PROMOÇÃO R$: ") + prices.Second;
    }
    return c;
}

QStringList QuantityTable(double price)
{
    QStringList lines;
    for (int n = 1; n <= 50; ++n)
        lines << QStringLiteral("%1 = ").arg(n, 2, 10, QLatin1Char('0')) + FuncoesU::MoneyText(price * n);
    return lines;
}

// Memo 0 takes quantities 1 to 5 and memo 9 takes 46 to 50; past the end of the table the text is
// empty.
QString MemoText(const QStringList& table, int memo) { return table.mid(memo * 5, 5).join(QLatin1Char('\n')); }

// Works for both first-line captions: the cut at the tenth character falls before the number in
// each and drops the dot of "VLR.". Text that does not convert gives 0.
double FirstLinePrice(const QString& label1) { return StrToFloatDef(FuncoesU::NumericChars(Copy(label1, 10)), 0); }

} // namespace cadBuscaPrecoRules
