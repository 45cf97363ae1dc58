// Load files of the price-computing scales (MGV and Filizola families) and weighed-item codes.
#include "core/Funcoes/FuncoesBalanca.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace FuncoesU {

namespace {

// The digits of value rounded to `decimals` places, at least minDigits long.
QString BalancaDigits(double value, int decimals, int minDigits)
{
    // Only 2 and 1 decimals are told apart: any value other than 2 scales by ten.
    const double scale = decimals == 2 ? 100.0 : 10.0;
    const long long whole = std::llround(value * scale);
    // Padding sets a minimum and never cuts. With two decimals and six digits, 12.5 becomes 1250
    // and then "001250"; a larger value comes out longer, which is what BalancaFits detects.
    const QString digits = QString::number(std::llabs(whole)).rightJustified(minDigits, QLatin1Char('0'));
    // The sign goes in front of the padded digits, so a padded negative is one character too long:
    // -1.00 gives "-000100" and fails a width of 6.
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

QString BalancaWhole(long long value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Names are cut as well as padded, so unlike the numbers they always fill exactly their width.
QString BalancaName(const QString& name, int width) { return name.left(width).leftJustified(width, QLatin1Char(' ')); }

// The comparison is exact and case-sensitive; the texts must match what the nutrition table
// stores.
int BalancaPortionUnit(const QString& unit)
{
    if (unit == QLatin1String("ml")) return 1;
    if (unit == QLatin1String("un")) return 2;
    return 0; // "g", and any other or empty unit
}

int BalancaFraction(const QString& text)
{
    // The position in this list is the code written to the file, starting at 1: "Para 1/2" gives
    // 3. Reordering the entries changes the codes; 0 means no match.
    static const char* const kFractions[] = {"Para 1/4", "Para 1/3", "Para 1/2", "Para 2/3", "Para 3/4"};
    for (int i = 0; i < 5; ++i)
        if (text == QLatin1String(kFractions[i])) return i + 1;
    return 0;
}

QString BalancaHouseholdMeasure(const QString& text)
{
    // Here too the position is the code, but it starts at 0: "Colher(es) de Chá" gives "02". New
    // entries belong at the end, or the existing codes shift.
    static const char* const kMeasures[] = {"Colher(es) de Sopa",
                                            "Colher(es) de Café",
                                            "Colher(es) de Chá",
                                            "Xícara(s)",
                                            "De Xícara(s)",
                                            "Unidade(s)",
                                            "Pacote(s)",
                                            "Fatia(s)",
                                            "Fatia(s) Fina(s)",
                                            "Pedaço(s)",
                                            "Folha(s)",
                                            "Pão(es)",
                                            "Biscoito(s)",
                                            "Bisnaguinha(s)",
                                            "Disco(s)",
                                            "Copo(s)",
                                            "Porção(ões)",
                                            "Tablete(s)",
                                            "Sachê(s)",
                                            "Almôdega(s)",
                                            "Bife(s)",
                                            "Filé(s)",
                                            "Concha(s)",
                                            "Bala(s)",
                                            "Prato(s) Fundo(s)",
                                            "Pitada(s)",
                                            "Lata(s)"};
    // The table is read as UTF-8 because of its accented texts. A text that matches no entry
    // returns "00" below, the same code as the first entry.
    for (int i = 0; i < int(std::size(kMeasures)); ++i)
        if (text == QString::fromUtf8(kMeasures[i])) return BalancaWhole(i, 2);
    return QStringLiteral("00");
}

// A field fits when it keeps its fixed width.
bool BalancaFits(const QString& field, int width) { return field.size() == width; }

void BalancaSave(const QStringList& lines, const QString& folder, const QString& name)
{
    // Windows-1252 stores each character in one byte, so the column widths counted in characters
    // also hold in bytes. The folder must already end with its delimiter, since the name is simply
    // appended.
    rtl::SaveToFile(lines, folder + name, rtl::TEncoding::Windows1252, true);
}

} // namespace

QString TScaleExport::Message() const
{
    // An empty text means nothing was left out. The names listed may be products or, from the
    // nutrition pass, descriptions of nutrition records.
    if (LeftOut.isEmpty()) return QString();
    return QStringLiteral("Produtos não enviados à balança (valor acima do limite do arquivo): ") +
           LeftOut.join(QStringLiteral(", "));
}

// The price in cents with at least six digits: 9999.99 gives "999999", while 10000.00 gives seven
// digits and ExportScaleFiles leaves the product out.
QString ScalePriceDigits(double value) { return BalancaDigits(value, 2, 6); }

// Works in three passes: build the item lines in memory, find the target folders and save the
// items there, then build and save the nutrition facts. The lines are also returned in the result,
// and they are filled even when no company has a usable folder and nothing is written.
TScaleExport ExportScaleFiles(TDatabase& db, bool filizola, int companyCode, int departmentCode, const QDate& today)
{
    TScaleExport result;
    const QString department = BalancaWhole(
        db.QueryValue(QStringLiteral("select balanca_setor from empresa where cod_empresa=?"), {companyCode})
            .toLongLong(),
        2);

    TQuery items(&db);
    // The first half takes products by their own barcode, the second takes the rows of cad_preco,
    // whose barcode, price and name suffix replace the product's. One product can therefore give
    // several lines. Both halves need seven characters starting with 2, and "order by 2" sorts the
    // union by its second column, the barcode.
    items.SQL.Add(QStringLiteral(
        "select produtos.unidade,produtos.cod_barras,case when coalesce(produtos.prod_balanca,'')='' then "
        "produtos.nome_produto else produtos.prod_balanca end as nome_produto,produtos.vl_venda,produtos.cod_produto,"
        "coalesce(produtos.validade,0) as validade,nutricional_codigo from produtos "
        "where ((((produtos.unidade='KG')or(produtos.unidade='BL'))and(produtos.cod_barras like '2%' and "
        "CHARACTER_LENGTH(produtos.cod_barras)=7))) and produtos.status='ATIVO' and not produtos.cod_barras='2000000' "
        "union all "
        "select produtos.unidade,cad_preco.preco_barras,case when coalesce(produtos.prod_balanca,'')='' then "
        "produtos.nome_produto else produtos.prod_balanca end || '-'||cad_preco.preco_descricao,"
        "cad_preco.preco_valor,produtos.cod_produto,coalesce(produtos.validade,0) as validade,nutricional_codigo "
        "from cad_preco left join produtos on (produtos.cod_produto=cad_preco.cod_produto) "
        "where ((((produtos.unidade='KG')or(produtos.unidade='BL'))and(cad_preco.preco_barras like '2%' and "
        "CHARACTER_LENGTH(cad_preco.preco_barras)=7))) and produtos.status='ATIVO' "
        "order by 2"));
    items.Open();

    // Of two promotions in force the one registered last applies.
    TQuery promotion(&db);
    // Promotions tied to a register or to a cad_preco row are excluded. One with no department row
    // applies to every department, otherwise it must name the given one.
    promotion.SQL.Add(QStringLiteral(
        "select cad_promocao.promocao_valor,cad_promocao.promocao_inicio,cad_promocao.promocao_fim "
        "from cad_promocao "
        "left join cad_deppromocao on (cad_promocao.promocao_codigo=cad_deppromocao.promocao_codigo) "
        "where (cad_promocao.cod_produto=:pProduto "
        "and cad_promocao.promocao_inicio<=:pData "
        "and cad_promocao.promocao_fim>=:pData "
        "and cad_promocao.promocao_caixa is null "
        "and cad_promocao.preco_codigo is null "
        "and ((cad_deppromocao.cod_departamento is null)or(cad_deppromocao.cod_departamento=:pDepartamento))) "
        "order by cad_promocao.promocao_codigo desc"));
    // Midnight keeps a promotion whose end is stored as today's date without a time in force for
    // the whole day.
    const QDateTime day(today, QTime(0, 0));

    for (; !items.Eof(); items.Next()) {
        const QString unit = items.FieldByName(QStringLiteral("UNIDADE"))->AsString();
        const QString barcode = items.FieldByName(QStringLiteral("COD_BARRAS"))->AsString();
        const QString name = items.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
        QString price = ScalePriceDigits(items.FieldByName(QStringLiteral("VL_VENDA"))->AsFloat());
        // The same query runs once per item, so it is closed before its parameters change.
        promotion.Close();
        promotion.ParamByName(QStringLiteral("pProduto"))
            .SetValue(items.FieldByName(QStringLiteral("COD_PRODUTO"))->Value());
        promotion.ParamByName(QStringLiteral("pData")).SetValue(day);
        promotion.ParamByName(QStringLiteral("pDepartamento")).SetAsInteger(departmentCode);
        promotion.Open();
        // Only the first row is read; the descending order makes it the highest promotion code.
        if (!promotion.Eof()) {
            const double value = promotion.FieldByName(QStringLiteral("PROMOCAO_VALOR"))->AsFloat();
            // A promotion of zero or less leaves the normal price standing.
            if (value > 0) price = ScalePriceDigits(value);
        }
        promotion.Close();
        // The record has fixed columns: a seven-digit price would shift every field after it, so
        // the item is skipped and its name reported.
        if (!BalancaFits(price, 6)) {
            result.LeftOut << name;
            continue;
        }
        // Drops the leading 2 and keeps the six digits that identify the item: "2001234" gives
        // "001234".
        const QString code = barcode.mid(1, 6);
        const long long validity = items.FieldByName(QStringLiteral("VALIDADE"))->AsInteger();
        const QString validityText = BalancaWhole(validity, 3);
        // The query lets through only KG and BL, so anything not weighed here is a BL item.
        const bool weighed = unit == QLatin1String("KG");
        if (filizola) {
            // Code 6, type 1, name 22, a zero, price 6 and validity 3: 39 characters when each
            // field keeps its width.
            result.Items << code + (weighed ? QStringLiteral("P") : QStringLiteral("U")) + BalancaName(name, 22) +
                                QStringLiteral("0") + price + validityText;
            // Ties the same item code to sector 1; Items and Sectors gain their lines together, so
            // they stay in step.
            result.Sectors << QStringLiteral("1") + QString(11, QLatin1Char(' ')) + code + QStringLiteral("0000") +
                                  QStringLiteral("000");
        } else {
            TField* nutritionField = items.FieldByName(QStringLiteral("NUTRICIONAL_CODIGO"));
            const bool hasNutrition = !nutritionField->IsNull();
            // A BL item gets "000001" only when it has nutrition facts; a KG item gets it either
            // way.
            const QString extra = (weighed || hasNutrition) ? QStringLiteral("000001") : QStringLiteral("000000");
            // Starts with department 2, type 1, code 6, price 6, validity 3 and name 25. The
            // nutrition code is written with four digits, "0000" when there is none, and the flag
            // after it is 1 only when the validity is above zero.
            result.Items << department + (weighed ? QStringLiteral("0") : QStringLiteral("1")) + code + price +
                                validityText + BalancaName(name, 25) + QString(25, QLatin1Char(' ')) + extra +
                                QStringLiteral("000") +
                                BalancaWhole(hasNutrition ? nutritionField->AsInteger() : 0, 4) +
                                (validity > 0 ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("1") +
                                QStringLiteral("0000") + QString(25, QLatin1Char(' ')) + QStringLiteral(" ");
        }
    }
    items.Close();

    TQuery companies(&db);
    companies.SQL.Add(QStringLiteral("select caminhotoledo from empresa order by cod_empresa"));
    companies.Open();
    for (; !companies.Eof(); companies.Next()) {
        const QString path = companies.FieldByName(QStringLiteral("CAMINHOTOLEDO"))->AsString().trimmed();
        // A company without a path, or whose folder cannot be found now, is passed over without an
        // error.
        if (path.isEmpty() || !rtl::DirectoryExists(path)) continue;
        const QString folder = rtl::IncludeTrailingPathDelimiter(path);
        // Compared after the delimiter is added, so the same path written with and without it is
        // saved once.
        if (result.Folders.contains(folder)) continue;
        result.Folders << folder;
    }
    companies.Close();
    for (const QString& folder : result.Folders) {
        if (filizola) {
            BalancaSave(result.Items, folder, QStringLiteral("ITENSFILIZOLA.txt"));
            BalancaSave(result.Sectors, folder, QStringLiteral("SETORTXT.txt"));
        } else {
            BalancaSave(result.Items, folder, QStringLiteral("ITENSMGV.txt"));
        }
    }

    TQuery nutrition(&db);
    // Every nutrition record is read, whether or not an exported item refers to it, and for both
    // scale families.
    nutrition.SQL.Add(QStringLiteral(
        "SELECT NUTRICIONAL_CODIGO, NUTRICIONAL_DESCRICAO, NUTRICIONAL_PORCAO, NUTRICIONAL_PORCAO_UN, "
        "NUTRICIONAL_PARTE, NUTRICIONAL_PARTE_DECIMAL, NUTRICIONAL_MEDIDA_CASEIRA, NUTRICIONAL_VALORENERGETICO, "
        "NUTRICIONAL_CARBOIDRATOS, NUTRICIONAL_PROTEINAS, NUTRICIONAL_GORDURAS_TOTAIS, "
        "NUTRICIONAL_GORDURAS_SATURADAS, NUTRICIONAL_GORDURAS_TRANS, NUTRICIONAL_FIBRA, "
        "NUTRICIONAL_SODIO FROM CAD_NUTRICIONAL"));
    nutrition.Open();
    // Both helpers read the row the query stands on, so they are valid only inside the loop.
    auto number = [&](const char* column) { return nutrition.FieldByName(QString::fromLatin1(column))->AsFloat(); };
    auto text = [&](const char* column) { return nutrition.FieldByName(QString::fromLatin1(column))->AsString(); };
    for (; !nutrition.Eof(); nutrition.Next()) {
        struct Part {
            QString text;
            int width;
        };
        // Each field is paired with the width its column allows. Fields from BalancaDigits carry
        // one implied decimal: 12.34 of carbohydrates becomes 123 and then "0123". The order
        // matters, because the line below picks the parts by index.
        const Part parts[] = {{BalancaWhole(std::llround(number("NUTRICIONAL_CODIGO")), 6), 6},
                              {BalancaWhole(std::llround(number("NUTRICIONAL_PORCAO")), 3), 3},
                              {BalancaWhole(std::llround(number("NUTRICIONAL_PARTE")), 2), 2},
                              {BalancaWhole(std::llround(number("NUTRICIONAL_VALORENERGETICO")), 4), 4},
                              {BalancaDigits(number("NUTRICIONAL_CARBOIDRATOS"), 1, 4), 4},
                              {BalancaDigits(number("NUTRICIONAL_PROTEINAS"), 1, 3), 3},
                              {BalancaDigits(number("NUTRICIONAL_GORDURAS_TOTAIS"), 1, 3), 3},
                              {BalancaDigits(number("NUTRICIONAL_GORDURAS_SATURADAS"), 1, 3), 3},
                              {BalancaDigits(number("NUTRICIONAL_GORDURAS_TRANS"), 1, 3), 3},
                              {BalancaDigits(number("NUTRICIONAL_FIBRA"), 1, 3), 3},
                              {BalancaDigits(number("NUTRICIONAL_SODIO"), 1, 5), 5}};
        // One field too wide rejects the whole record, since it would displace the rest. A
        // carbohydrate value of 1000.0 gives "10000", five characters for a width of four.
        if (!std::all_of(std::begin(parts), std::end(parts),
                         [](const Part& p) { return BalancaFits(p.text, p.width); })) {
            result.LeftOut << text("NUTRICIONAL_DESCRICAO");
            continue;
        }
        // The three coded fields sit between the parts and need no width check: unit and fraction
        // are one digit, the household measure two. A complete line has 45 characters.
        result.Nutrition << QStringLiteral("N") + parts[0].text + QStringLiteral("0") + parts[1].text +
                                QString::number(BalancaPortionUnit(text("NUTRICIONAL_PORCAO_UN"))) + parts[2].text +
                                QString::number(BalancaFraction(text("NUTRICIONAL_PARTE_DECIMAL"))) +
                                BalancaHouseholdMeasure(text("NUTRICIONAL_MEDIDA_CASEIRA")) + parts[3].text +
                                parts[4].text + parts[5].text + parts[6].text + parts[7].text + parts[8].text +
                                parts[9].text + parts[10].text;
    }
    nutrition.Close();
    // Every folder that took the item files gets the nutrition facts and, last, the signal.
    for (const QString& folder : result.Folders) {
        // Written even when there are no nutrition lines.
        BalancaSave(result.Nutrition, folder, QStringLiteral("INFNUTRI.txt"));
        // The file has no lines; its presence is the message. Saving it earlier would announce a
        // set still being written.
        BalancaSave(QStringList(), folder, QStringLiteral("ARQSOK.txt"));
    }
    return result;
}

// Returns a code already in use, not the free one: the last code before the first gap. With
// 2000001, 2000002 and 2000005 it returns 2000002, and the next number is free. The result is 0
// when there are no codes; nothing is reserved in the database.
qint64 FindFreeWeighedCode(TDatabase& db)
{
    TQuery query(&db);
    query.SQL.Add(
        QStringLiteral("select produtos.cod_barras as id from produtos "
                       "where produtos.cod_barras like '2%' and CHARACTER_LENGTH(produtos.cod_barras)=7 "
                       "union all "
                       "select cad_preco.preco_barras as id from cad_preco "
                       "where cad_preco.preco_barras like '2%' and CHARACTER_LENGTH(cad_preco.preco_barras)=7"));
    query.Open();
    std::vector<qint64> codes;
    for (; !query.Eof(); query.Next()) {
        const QString id = query.FieldByName(QStringLiteral("ID"))->AsString();
        // LIKE '2%' also lets letters through; such a code would convert to 0 and open a false gap
        // at the start.
        if (!std::all_of(id.begin(), id.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            continue;
        codes.push_back(id.toLongLong());
    }
    query.Close();
    // The union comes in no set order, and the gap search compares neighbours.
    std::sort(codes.begin(), codes.end());
    if (codes.empty()) return 0;
    // Starting at the first code makes the first difference 0; codes present in both tables also
    // differ by 0 and open no gap.
    qint64 previous = codes.front();
    for (const qint64 id : codes) {
        if (id - previous > 1) return previous;
        previous = id;
    }
    // With no gap, this is the highest code in use.
    return previous;
}

} // namespace FuncoesU
