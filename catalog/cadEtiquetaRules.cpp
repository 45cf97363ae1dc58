/*
 * Builds the query text for changed prices and drives the label printer for one product at a time.
 * ListLines and ExcludedCodes work as a pair: the number of codes parsed from the exclusion text
 * decides how many numbered parameters ListLines writes, and the caller binds the codes under the
 * same numbers. PrintLabel picks resolution, model and layout from the station's settings and
 * keeps the printer active for the span of one label.
 */
#include "catalog/cadEtiquetaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/SysUtils.h"

namespace cadEtiquetaRules {

QStringList ListLines(int excludedCount)
{
    QStringList lines{
        QStringLiteral("select produtos.cod_barras,produtos.nome_produto,produtos.dt_alteracao,produtos.vl_venda,"),
        QStringLiteral("produtos.unidade,produtos.cod_produto,"),
        QStringLiteral(
            "case when ((produtos.unidade='KG') and (produtos.cod_barras like '2%' and "
            "character_length(produtos.cod_barras)=7)) or (produtos.unidade='BL') then 1 else 2 end as tipo"),
        QStringLiteral("from produtos"),
        QStringLiteral("where produtos.dt_alteracao>=:pInicio and produtos.dt_alteracao<:pFim"),
        QStringLiteral("and produtos.status='ATIVO'")};
    // An empty list would give "in ()", which is not valid SQL, so the line is left out. A count
    // of 2 gives (:pExcluido0,:pExcluido1).
    if (excludedCount > 0) {
        QStringList params;
        for (int i = 0; i < excludedCount; ++i) params << QStringLiteral(":pExcluido%1").arg(i);
        lines << QStringLiteral("and produtos.cod_produto not in (") + params.join(QLatin1Char(',')) +
                     QStringLiteral(")");
    }
    // 7 is the position of tipo in the select list; a column inserted before it shifts the number.
    lines << QStringLiteral("order by 7,produtos.nome_produto");
    return lines;
}

QList<int> ExcludedCodes(const QString& exclusionList)
{
    QList<int> codes;
    // "12,x,7," gives 12 and 7: the piece after the last comma is empty and skipped, and x fails
    // to convert. A repeated code is kept twice.
    for (const QString& part : exclusionList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        if (ok) codes << code;
    }
    return codes;
}

bool IsScaleRow(const QString& unit, const QString& barcode)
{
    return (unit == QLatin1String("KG") || unit == QLatin1String("BL")) && barcode.startsWith(QLatin1Char('2')) &&
           barcode.size() == 7;
}

void PrintLabel(devices::TRvdETQ& etq, const FuncoesU::TLabelSettings& s, const TLabelRow& row,
                const QString& tradeName)
{
    const QString& model = s.Impressora;
    const bool oneAcross = s.Qtde == QLatin1String("1");
    const bool bematech = model == QLatin1String("BEMATECH");
    etq.DPI = oneAcross ? 600 : 203;
    if (bematech) etq.DPI = 300;
    if (model == QLatin1String("ARGOX") || model == QLatin1String("ARGOX ETQ PEQUENA")) etq.Modelo = devices::etqPPLA;
    else if (model == QLatin1String("ZEBRA")) etq.Modelo = devices::etqPPLB;
    else if (bematech) etq.Modelo = devices::etqEPL2;
    etq.Porta = s.Porta;
    etq.LimparMemoria = true;
    etq.Ativar();
    // Deactivates the printer when something below throws, such as an offset that is not a number.
    // On the normal path Desativar has already run and the Ativo test skips it.
    struct TDeactivate {
        devices::TRvdETQ& etq;
        ~TDeactivate()
        {
            if (etq.Ativo()) etq.Desativar();
        }
    } deactivate{etq};

    const int x = rtl::StrToInt(s.Hor.trimmed());
    const int y = rtl::StrToInt(s.Vert.trimmed());
    const bool ean13 = row.Barcode.size() == 13;
    const QString type = ean13 ? QStringLiteral("E30") : QStringLiteral("1A");
    // The vertical position is passed before the horizontal one, each shifted by the station's
    // offset: with Hor 10 and Vert 5, left 55 and top 15 go out as 20, 65.
    auto text = [&](int font, int h, int v, int left, int top, const QString& t, int orientation = 0) {
        etq.ImprimirTexto(orientation, font, h, v, y + top, x + left, t, 0, false);
    };
    auto bars = [&](int left, int top, int height) {
        etq.ImprimirBarras(0, type, 2, 2, y + top, x + left, row.Barcode, height, 1);
    };
    // BEMATECH has its own layout whatever Qtde says. Otherwise "1" gives one label across, and
    // any other value three of the same product side by side, the name cut to 20 characters.
    if (bematech) {
        text(2, 2, 2, 55, 15, row.Name);
        text(2, 2, 1, 55, 60, QStringLiteral("Mirav Rivurudi"));
        bars(55, 95, 90);
        text(3, 3, 2, 355, 110, QStringLiteral("R$"));
        text(3, 4, 5, 515, 85, row.Price);
    } else if (oneAcross) {
        text(2, 2, 2, 5, 190, row.Name);
        text(2, 2, 1, 5, 158, FuncoesU::StripAccents(tradeName));
        text(3, 1, 1, 5, 105, QStringLiteral("UNIDADE: ") + row.Unit);
        text(3, 1, 1, 5, 55, QStringLiteral("CODIGO"));
        text(3, 1, 1, 5, 15, row.Barcode);
        text(2, 2, 2, 350, 15, QStringLiteral("R$"));
        text(3, 4, 4, 430, 5, row.Price);
        text(1, 1, 2, 872, 6, QStringLiteral("MIRAV RIVURUDI"), 3);
    } else {
        for (const int c : {25, 365, 720}) {
            text(2, 1, 3, c, 1, rtl::Copy(row.Name, 1, 20));
            text(2, 1, 1, c, 66, QStringLiteral("Mirav Rivurudi"));
            bars(c, 96, ean13 ? 90 : 80);
        }
    }
    etq.Imprimir(1, 600);
    etq.Desativar();
}

} // namespace cadEtiquetaRules
