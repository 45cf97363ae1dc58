/*
 * Puts the composition of a personalised açaí cup on a ticket, one database row per cup.
 * ImprimeAcai filters the item by its name, ReadCup runs the statement from CupStatement and
 * gathers the filled slots into a TCupText, and WriteCup turns that into lines. Each added line
 * copies the ticket's current attributes, so they have to be set before Add and stay in force for
 * whatever is written next.
 */
#include "pos/cadImprimeFichaAcai.h"

#include "platform/data/DBTables.h"

namespace cadImprimeFichaAcai {

namespace AR = cadAcaiRules;
namespace FR = cadImprimeFichaRules;

namespace {

const QString kCup = QStringLiteral("AÇAÍ PERSONALIZADO");

// The ingredient groups in the order the ticket lists them.
constexpr AR::TCategory kIngredientGroups[] = {AR::Livres,  AR::Adic100, AR::Adic150, AR::Adic200, AR::Adic250,
                                               AR::Adic300, AR::Adic350, AR::Adic400, AR::Adic450, AR::Adic500};

QString SlotColumn(int category, int n) { return QLatin1String(AR::Category(category).Column) + QString::number(n); }

void Courier(FR::TTicket& t, int size)
{
    t.Cur.Face = QStringLiteral("Courier New");
    t.Cur.Size = size;
    t.Cur.Bold = true;
    t.Cur.Color = 0;
}

// No names, no heading. The heading goes out at 12 points and the names at 9; the fixed-width face
// is what keeps the padded columns of TwoColumns aligned.
void Section(FR::TTicket& t, const QString& heading, const QStringList& names)
{
    if (names.isEmpty()) return;
    Courier(t, 12);
    t.Add(heading);
    for (const QString& l : TwoColumns(names)) {
        Courier(t, 9);
        t.Add(l);
    }
}

} // namespace

// A name that goes on after these words is a cup as well; a shorter one is not, since left returns
// it whole and unequal.
bool IsCup(const QString& servico) { return servico.left(kCup.size()) == kCup; }

AR::TStatement CupStatement(int acaiCodigo)
{
    QStringList columns = {QStringLiteral("ACAI_TIPO"), QStringLiteral("ACAI_TAMANHO")};
    // The columns asked for here and those ReadCup looks up both come from SlotColumn, so a change
    // of naming reaches the two together.
    for (int c = 0; c < AR::kCategories; ++c)
        for (int n = 1; n <= AR::kSlots; ++n) columns << SlotColumn(c, n);
    // The text blob itself: a cast to 500 characters fails on a longer observation.
    columns << QStringLiteral("ACAI_OBS");
    AR::TStatement s;
    s.Lines << QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) << QStringLiteral("FROM CAD_ACAI")
            << QStringLiteral("WHERE CAD_ACAI.ACAI_CODIGO=:pID");
    s.Params << std::make_pair(QStringLiteral("pID"), QVariant(acaiCodigo));
    return s;
}

TCupText ReadCup(TDatabase& db, int acaiCodigo)
{
    const AR::TStatement s = CupStatement(acaiCodigo);
    TQuery q(&db);
    for (const QString& l : s.Lines) q.SQL.Add(l);
    for (const auto& p : s.Params) q.ParamByName(p.first).SetValue(p.second);
    q.Open();
    TCupText cup;
    if (!q.IsEmpty()) {
        const auto text = [&](const QString& column) { return q.FieldByName(column)->AsString(); };
        const auto filled = [&](int category) {
            QStringList out;
            // Gaps close up: with slots 1 and 3 filled the list holds two names and the slot
            // number is lost.
            for (int n = 1; n <= AR::kSlots; ++n) {
                const QString v = text(SlotColumn(category, n));
                if (!v.isEmpty()) out << v;
            }
            return out;
        };
        cup.Tipo = text(QStringLiteral("ACAI_TIPO"));
        cup.Tamanho = text(QStringLiteral("ACAI_TAMANHO"));
        // All groups run into one list, so on the ticket the last name of one group can share a
        // line with the first of the next.
        for (AR::TCategory c : kIngredientGroups) cup.Ingredients << filled(c);
        cup.Sorvetes = filled(AR::Sorvetes);
        cup.Frutas = filled(AR::Frutas);
        cup.Cremes = filled(AR::Cremes);
        cup.Coberturas = filled(AR::Coberturas);
        cup.Obs = text(QStringLiteral("ACAI_OBS")).left(kObsChars);
    }
    q.Close();
    return cup;
}

// Padded to 18 exactly, so two short names make a 40-character line; FuncoesU::PadRight pads one
// blank further.
namespace {
QString Padded(const QString& name) { return name.leftJustified(18); }
} // namespace

QStringList TwoColumns(const QStringList& names)
{
    QStringList lines;
    const qsizetype n = names.size();
    // Five names give three lines: i goes 0, 2, 4, and the last name stands alone.
    for (qsizetype i = 0; i < n;) {
        if (n - i >= 2) {
            lines << QStringLiteral(" -") + Padded(names[i]) + QStringLiteral(" -") + Padded(names[i + 1]);
            i += 2;
        } else {
            lines << QStringLiteral(" -") + Padded(names[i]);
            ++i;
        }
    }
    return lines;
}

void WriteCup(FR::TTicket& t, const TCupText& cup)
{
    t.Cur.Size = 11;
    t.Cur.Color = 0;
    t.Add(QStringLiteral(" ") + cup.Tipo + QStringLiteral("  |  ") + cup.Tamanho);
    Courier(t, 12);
    // Unlike Section, this heading is written even when the cup has no ingredient.
    t.Add(QStringLiteral(" <INGREDIENTES>"));
    for (const QString& l : TwoColumns(cup.Ingredients)) {
        Courier(t, 9);
        t.Add(l);
    }
    Section(t, QStringLiteral(" <SORVETE>"), cup.Sorvetes);
    Section(t, QStringLiteral(" <FRUTAS>"), cup.Frutas);
    Section(t, QStringLiteral(" <CREMES>"), cup.Cremes);
    for (const QString& c : cup.Coberturas) {
        // Only the size changes here: toppings keep the bold Courier New set above.
        t.Cur.Size = 11;
        t.Add(QStringLiteral(" COBERTURA -> ") + c);
    }
    // Reset even without an observation, since the lines after the cup inherit these attributes.
    t.Cur.Face = QStringLiteral("Tahoma");
    t.Cur.Size = 11;
    t.Cur.Bold = false;
    t.Cur.Underline = false;
    t.Cur.Color = 0;
    if (!cup.Obs.isEmpty()) t.Add(QStringLiteral(" OBSERVAÇÕES: ") + cup.Obs);
}

void ImprimeAcai(TDatabase& db, FR::TBlocks& blocks, const FR::TItemRow& row)
{
    if (!IsCup(row.Servico)) return;
    WriteCup(blocks.T, ReadCup(db, row.AcaiCodigo));
}

} // namespace cadImprimeFichaAcai
