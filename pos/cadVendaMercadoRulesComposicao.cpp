/*
 * Turns the row of a pasta dish or of a custom cup into item-list lines, each a text with its
 * size, weight and colour. The column functions give the names and their order; the values must
 * come back in that same order, since cup blocks are matched to their headings by position alone.
 * PastaLines and CupLines then drop empty values and let NameLines set the rest four to a line.
 */
#include "pos/cadVendaMercadoRulesComposicao.h"

#include "core/Funcoes/FuncoesU.h"

#include <algorithm>

namespace cadVendaMercadoRules {

namespace {

// Numbers run from 1 without leading zeros: "MACARRAO_MASSA" with 5 gives MACARRAO_MASSA1 to
// MACARRAO_MASSA5.
QStringList NumberedColumns(const QString& prefix, int count, const QString& suffix = QString())
{
    QStringList out;
    for (int i = 1; i <= count; ++i) out << prefix + QString::number(i) + suffix;
    return out;
}

// The order is kept. A value made of blanks is not empty, so it stays and takes a place in its
// line.
QStringList FilledNames(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values)
        if (!v.isEmpty()) out << v;
    return out;
}

TListLine CompositionLine(const QString& text, int size, bool bold = false)
{
    TListLine l;
    l.Text = text;
    l.Size = size;
    l.Color = 0x000000; // black
    l.Bold = bold;
    return l;
}

// An empty list adds no line, so a heading written before the call then stands alone.
void AddCompositionNames(QList<TListLine>& out, const QStringList& names, int width)
{
    for (const QString& n : NameLines(names, width)) out << CompositionLine(n, 9);
}

} // namespace

bool IsPastaLine(const QString& servico, const QString& lineOfBusiness)
{
    // left(8) gives a shorter text whole, so a short or empty one simply fails the comparison.
    return servico.left(8) == QStringLiteral("MACARRÃO") && IsSnackBarBusiness(lineOfBusiness);
}

bool IsCupLine(const QString& servico, const QString& lineOfBusiness)
{
    return servico.left(18) == QStringLiteral("AÇAÍ PERSONALIZADO") && IsSnackBarBusiness(lineOfBusiness);
}

QStringList PastaColumns() { return NumberedColumns(QStringLiteral("MACARRAO_MASSA"), 5); }
QStringList SauceColumns() { return NumberedColumns(QStringLiteral("MACARRAO_MOLHO"), 5); }
QStringList IngredientColumns() { return NumberedColumns(QStringLiteral("MACARRAO_INGREDIENTE"), 15); }

QStringList NameLines(const QStringList& names, int width)
{
    const QStringList list = FilledNames(names);
    QStringList out;
    for (int i = 0; i < list.size(); i += 4) {
        QString line = QStringLiteral("- ") + FuncoesU::PadRight(list[i], width);
        // The bound ends the last group early: six names make one line of four and one of two. The
        // cast gives std::min two arguments of one type.
        for (int j = i + 1; j < std::min(i + 4, int(list.size())); ++j)
            line += QStringLiteral(" - ") + FuncoesU::PadRight(list[j], width);
        out << line;
    }
    return out;
}

QList<TListLine> PastaLines(const TDishRow& dish, const QString& receiptMargin)
{
    QList<TListLine> out;
    const QStringList pastas = FilledNames(dish.Pastas);
    // A row whose pasta columns are all empty counts as not composed yet. The return comes before
    // the rest, so sauces, ingredients, size and observation are not listed either.
    if (!dish.Found || pastas.isEmpty()) {
        out << CompositionLine(QStringLiteral("O CLIENTE VAI MONTAR"), 11);
        return out;
    }
    if (pastas.size() >= 2) {
        out << CompositionLine(QStringLiteral("MASSA:"), 9, true);
        AddCompositionNames(out, pastas, 15);
    } else {
        // A single pasta shares the line with its label, in normal weight and without padding.
        out << CompositionLine(QStringLiteral("MASSA: ") + pastas.first(), 9);
    }
    // This heading and the ingredients' one appear even when no name follows.
    out << CompositionLine(QStringLiteral("MOLHO(S):"), 9, true);
    AddCompositionNames(out, dish.Sauces, 15);
    out << CompositionLine(QStringLiteral("INGREDIENTE(S):"), 9, true);
    AddCompositionNames(out, dish.Ingredients, 15);
    if (!dish.Size.isEmpty()) out << CompositionLine(QStringLiteral("TAMANHO: ") + dish.Size, 9);
    if (!dish.Observation.isEmpty()) {
        out << CompositionLine(receiptMargin + QStringLiteral("OBSERVAÇÃO !!!! ATENÇÃO !!!!"), 9);
        out << CompositionLine(QStringLiteral("!!!!!!!!!!!!!!!!!!!!!"), 9);
        out << CompositionLine(QStringLiteral("-> ") + dish.Observation, 9);
    }
    return out;
}

const QList<TCupBlock>& CupBlocks()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<TCupBlock> blocks = [] {
        QList<TCupBlock> b;
        b << TCupBlock{QStringLiteral("<FRUTA>"), NumberedColumns(QStringLiteral("ACAI_FRUTA"), 24)};
        QStringList ingredients = NumberedColumns(QStringLiteral("ACAI_LIVRE"), 24);
        // The underscore parts family from number: family 1 starts at ACAI_EXTRA1_1, family 100 at
        // ACAI_EXTRA100_1. Nine families of 24 after the 24 free ones make 240 columns under one
        // heading.
        for (const char* family : {"100", "1", "200", "2", "300", "350", "3", "450", "500"})
            ingredients << NumberedColumns(QStringLiteral("ACAI_EXTRA") + QLatin1String(family) + QLatin1Char('_'), 24);
        b << TCupBlock{QStringLiteral("<INGREDIENTES>"), ingredients};
        b << TCupBlock{QStringLiteral("<SORVETE>"), NumberedColumns(QStringLiteral("ACAI_SORVETE"), 24)};
        b << TCupBlock{QStringLiteral("<CREME>"), NumberedColumns(QStringLiteral("ACAI_CREME"), 24)};
        b << TCupBlock{QStringLiteral("<COBERTURA>"), NumberedColumns(QStringLiteral("ACAI_COBERTURA"), 24)};
        return b;
    }();
    return blocks;
}

QList<TListLine> CupLines(const TCupRow& cup)
{
    QList<TListLine> out;
    out << CompositionLine(
        QStringLiteral("TIPO:") + cup.Type + QStringLiteral("  |  ") + QStringLiteral("TAMANHO:") + cup.Size, 11, true);
    const QList<TCupBlock>& blocks = CupBlocks();
    // Both sizes bound the loop, so a row read with fewer blocks lists just those it has.
    for (int i = 0; i < blocks.size() && i < cup.Blocks.size(); ++i) {
        const QStringList names = FilledNames(cup.Blocks[i]);
        // Unlike the pasta lists, a block without names loses its heading too.
        if (names.isEmpty()) continue;
        out << CompositionLine(blocks[i].Heading, 9, true);
        AddCompositionNames(out, names, 20);
    }
    if (!cup.Observation.isEmpty()) out << CompositionLine(QStringLiteral("OBSERVAÇÕES: ") + cup.Observation, 11);
    return out;
}

} // namespace cadVendaMercadoRules
