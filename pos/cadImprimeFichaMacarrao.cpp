/*
 * Puts a pasta dish on a ticket. ImprimeMacarrao lets only pasta items through, ReadDish fetches
 * the dish by sale and item with the statement of DishStatement, and WriteDish writes it as
 * underlined headings with the filled slots beneath. Heading and Slot set size, colour, weight and
 * underline themselves, but the face is whatever the ticket holds already.
 */
#include "pos/cadImprimeFichaMacarrao.h"

#include "platform/data/DBTables.h"
#include "pos/cadVendaMercadoRulesComposicao.h"

namespace cadImprimeFichaMacarrao {

namespace FR = cadImprimeFichaRules;
namespace VR = cadVendaMercadoRules;

namespace {

void Heading(FR::TTicket& t, const QString& text)
{
    t.Cur.Size = 12;
    t.Cur.Color = 0;
    t.Cur.Bold = true;
    t.Cur.Underline = true;
    t.Add(text);
}

// Underline has to be switched off here, as the Heading before it leaves it on for the lines that
// follow.
void Slot(FR::TTicket& t, const QString& text)
{
    t.Cur.Size = 12;
    t.Cur.Color = 0;
    t.Cur.Bold = true;
    t.Cur.Underline = false;
    t.Add(QStringLiteral("   ¤ ") + text);
}

} // namespace

cadAcaiRules::TStatement DishStatement(int sale, int item)
{
    cadAcaiRules::TStatement s;
    s.Lines << QStringLiteral("SELECT") << QStringLiteral("MACARRAO_CODIGO,");
    // Each of these columns brings its own trailing comma; MACARRAO_OBS, the last one, must stay
    // without it or the SELECT fails to parse.
    for (const QString& c : VR::PastaColumns() + VR::SauceColumns() + VR::IngredientColumns())
        s.Lines << c + QLatin1Char(',');
    s.Lines << QStringLiteral("MACARRAO_TAMANHO,") << QStringLiteral("MACARRAO_QTDE,") << QStringLiteral("MACARRAO_OBS")
            << QStringLiteral("FROM CAD_MACARRAO") << QStringLiteral("WHERE CAD_MACARRAO.NOTA_FISCAL=:pVenda")
            << QStringLiteral("AND CAD_MACARRAO.COD_VENDAITEM=:pVendaitem");
    s.Params << std::make_pair(QStringLiteral("pVenda"), QVariant(sale))
             << std::make_pair(QStringLiteral("pVendaitem"), QVariant(item));
    return s;
}

TDishText ReadDish(TDatabase& db, int sale, int item)
{
    const cadAcaiRules::TStatement s = DishStatement(sale, item);
    TQuery q(&db);
    for (const QString& l : s.Lines) q.SQL.Add(l);
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    TDishText d;
    // Without a row the dish stays empty, and WriteDish then prints it as one the customer
    // assembles.
    if (!q.IsEmpty()) {
        const auto filled = [&](const QStringList& columns) {
            QStringList out;
            for (const QString& c : columns) {
                const QString v = q.FieldByName(c)->AsString();
                if (!v.isEmpty()) out << v;
            }
            return out;
        };
        d.Massas = filled(VR::PastaColumns());
        d.Molhos = filled(VR::SauceColumns());
        d.Ingredientes = filled(VR::IngredientColumns());
        d.Tamanho = q.FieldByName(QStringLiteral("MACARRAO_TAMANHO"))->AsString();
        d.Obs = q.FieldByName(QStringLiteral("MACARRAO_OBS"))->AsString();
    }
    q.Close();
    return d;
}

void WriteDish(FR::TTicket& t, const TDishText& dish)
{
    // The pasta alone decides: a dish with sauces but no pasta also prints just this line.
    if (dish.Massas.isEmpty()) {
        t.Cur.Size = 11;
        t.Add(QStringLiteral(" O CLIENTE VAI MONTAR"));
    } else {
        Heading(t, QStringLiteral("MASSA:"));
        for (const QString& m : dish.Massas) Slot(t, m);
        // Sauce, ingredient and size headings appear even with nothing under them; the note's
        // heading needs a text.
        Heading(t, QStringLiteral("MOLHO(S):"));
        for (const QString& m : dish.Molhos) Slot(t, m);
        Heading(t, QStringLiteral("INGREDIENTE(S):"));
        for (const QString& i : dish.Ingredientes) Slot(t, i);
        Heading(t, QStringLiteral("TAMANHO:"));
        if (!dish.Tamanho.isEmpty()) Slot(t, dish.Tamanho);
        if (!dish.Obs.isEmpty()) {
            Heading(t, QStringLiteral("OBSERVAÇÃO !!!! ATENÇÃO !!!!"));
            Slot(t, dish.Obs);
        }
    }
    // The size is left at 11 or 12, so the next writer sets its own.
    t.Cur.Bold = false;
    t.Cur.Underline = false;
}

void ImprimeMacarrao(TDatabase& db, const QString& lineOfBusiness, FR::TBlocks& blocks, const FR::TItemRow& row)
{
    if (!VR::IsPastaLine(row.Servico, lineOfBusiness.trimmed())) return;
    WriteDish(blocks.T, ReadDish(db, row.Sale, row.Item));
}

} // namespace cadImprimeFichaMacarrao
