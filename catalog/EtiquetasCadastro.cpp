/*
 * Reads the station's label settings, configures the printer component from them and draws product
 * labels by printer model, labels per row and occasion. Capture supplies the TSettings that the
 * other printing functions take, and Print calls Place for each label but does not call SetUp, so
 * a caller applies SetUp to the same printer object first. The same TRun value belongs in both
 * calls, since it affects the printer language as well as the layout. PurchaseItems only reads the
 * database; its items supply the name, price and barcode Print needs.
 */
#include "catalog/EtiquetasCadastro.h"

#include "core/Funcoes/FuncoesEtiqueta.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/SysUtils.h"

namespace EtiquetasCadastro {

TSettings Capture(const QString& configFile)
{
    const FuncoesU::TLabelSettings k = FuncoesU::ReadLabelSettings(configFile);
    // The values fill TSettings by position, and all five are strings, so a swapped pair would
    // still compile.
    return TSettings{k.Porta, k.Impressora, k.Qtde, k.Hor, k.Vert};
}

void SetUp(devices::TRvdETQ& etq, const TSettings& s, TRun run)
{
    // The model is tested before the labels per row: BEMATECH gets 300 even with PerRow "1", while
    // ARGOX gets 600 with "1" and 203 with "3".
    etq.DPI = s.Model == QLatin1String("BEMATECH") ? 300 : s.PerRow == QLatin1String("1") ? 600 : 203;
    // The two longer model names count only for one run each; a model that matches no branch
    // leaves etq.Modelo as it was.
    if (s.Model == QLatin1String("ARGOX") || (run == TRun::AfterSave && s.Model == QLatin1String("ARGOX ETQ PEQUENA")))
        etq.Modelo = devices::etqPPLA;
    else if (s.Model == QLatin1String("ZEBRA") ||
             (run == TRun::Purchase && s.Model == QLatin1String("ZEBRA ETQ ROUPAS")))
        etq.Modelo = devices::etqPPLB;
    else if (s.Model == QLatin1String("BEMATECH")) etq.Modelo = devices::etqEPL2;
    etq.Porta = s.Port;
    etq.LimparMemoria = true;
}

void Place(devices::TRvdETQ& etq, const TSettings& s, TRun run, const QString& name, double price,
           const QString& barcode)
{
    // The station's offsets shift every element, so Left "10" moves the column at 365 to 375. The
    // text is converted at each call, so a bad offset raises at the first element placed.
    auto H = [&](int n) { return rtl::StrToInt(s.Left) + n; };
    auto V = [&](int n) { return rtl::StrToInt(s.Top) + n; };
    auto text = [&](int font, int mh, int mv, int v, int h, const QString& t) {
        etq.ImprimirTexto(0, font, mh, mv, v, h, t, 0, false);
    };
    auto bars = [&](const QString& type, int v, int h, int height) {
        etq.ImprimirBarras(0, type, 2, 2, v, h, barcode, height, 1);
    };
    const QString priceText = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), price);
    // Only the length is tested, not whether the characters are digits; it decides the barcode
    // type in the layouts below.
    const bool ean13 = barcode.length() == 13;
    if (s.Model == QLatin1String("BEMATECH")) {
        text(2, 2, 2, V(15), H(55), name);
        text(2, 2, 1, V(60), H(55), QStringLiteral("Mirav Rivurudi"));
        bars(ean13 ? QStringLiteral("E30") : QStringLiteral("1A"), V(95), H(55), 90);
        text(3, 3, 2, V(110), H(355), QStringLiteral("R$"));
        text(3, 4, 5, V(85), H(515), priceText);
    } else if (s.PerRow == QLatin1String("1") && run == TRun::AfterSave &&
               s.Model == QLatin1String("ARGOX ETQ PEQUENA")) {
        // The small label has no barcode, and splits the fixed heading over two lines. Other runs
        // or row counts of this model fall through to the next branches.
        text(2, 2, 2, V(190), H(5), name);
        text(2, 2, 1, V(145), H(5), QStringLiteral("Mirav"));
        text(2, 2, 1, V(115), H(5), QStringLiteral("Rivurudi"));
        text(3, 3, 2, V(15), H(100), QStringLiteral("R$"));
        text(3, 4, 4, V(15), H(250), priceText);
    } else if (s.PerRow == QLatin1String("1")) {
        text(2, 2, 2, V(190), H(5), name);
        text(2, 2, 1, V(158), H(5), QStringLiteral("Mirav Rivurudi"));
        // A 13-character code gives "F" after a save and "E" for a purchase; a 12-character one
        // gives "O" in both.
        const QString type = !ean13                   ? QStringLiteral("O")
                             : run == TRun::AfterSave ? QStringLiteral("F")
                                                      : QStringLiteral("E");
        bars(type, V(32), H(0), 90);
        text(3, 3, 2, V(15), H(300), QStringLiteral("R$"));
        text(3, 4, 4, V(15), H(450), priceText);
    } else {
        // The same product three times across; no price.
        for (int column : {25, 365, 720}) {
            // Copy counts from 1, so this keeps the first 20 characters of the name for the narrow
            // column.
            text(2, 1, 3, V(1), H(column), rtl::Copy(name, 1, 20));
            text(2, 1, 1, V(66), H(column), QStringLiteral("Mirav Rivurudi"));
            bars(ean13 ? QStringLiteral("E30") : QStringLiteral("1A"), V(96), H(column), ean13 ? 90 : 80);
        }
    }
}

void Print(devices::TRvdETQ& etq, const TSettings& s, TRun run, const QString& name, double price,
           const QString& barcode, int count)
{
    // Each pass is a complete job of one copy, and a count of zero or less prints nothing. In the
    // three-across layout a count of 2 draws the product six times.
    for (int i = 0; i < count; ++i) {
        etq.Ativar();
        Place(etq, s, run, name, price, barcode);
        etq.Imprimir(1, 600);
        etq.Desativar();
    }
}

std::vector<TItem> PurchaseItems(TDatabase& db, int document)
{
    TQuery q(&db);
    for (const char* line : {"select "
                             "venda.dt_venda,clientes.fantasia,produtos.cod_barras,produtos.nome_produto,produtos.vl_"
                             "venda,venda.total_liquido from venda",
                             "left join vendaitem on (vendaitem.nota_fiscal=venda.nota_fiscal)",
                             "left join produtos on (vendaitem.cod_produto=produtos.cod_produto)",
                             "left join clientes on (venda.cod_cliente=clientes.cod_cliente)",
                             "where venda.nota_fiscal=:pNota", "and vendaitem.qtdecancelada is null"})
        q.SQL.Add(QString::fromLatin1(line));
    // One row comes back per item line, so a product entered on two lines gives two items. The
    // quantity is not read.
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(document);
    q.Open();
    std::vector<TItem> items;
    for (q.First(); !q.Eof(); q.Next())
        items.push_back({q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(),
                         q.FieldByName(QStringLiteral("VL_VENDA"))->AsFloat(),
                         q.FieldByName(QStringLiteral("COD_BARRAS"))->AsString()});
    q.Close();
    return items;
}

} // namespace EtiquetasCadastro
