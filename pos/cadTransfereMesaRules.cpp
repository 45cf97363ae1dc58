/*
 * Does the arithmetic of a table transfer on grid rows kept as text and on the amounts of the two
 * sides. A sale line becomes a row whose unit price is rounded to cents, so a residue cell carries
 * what quantity times unit misses. A move takes a row whole or splits it in two, and a mark in the
 * row records the split. At save time the mark and the row's sale number choose the write for each
 * line, then the parts of a split line share its discount and stock quantity.
 */
#include "pos/cadTransfereMesaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <QMap>

#include <cmath>

namespace cadTransfereMesaRules {

QString Money(double v) { return FuncoesU::MoneyText(v); }

// Reads 12.50 and 12,50 alike; text that is no number, blank included, counts as 0.
double CellNumber(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return rtl::StrToFloatDef(t, 0);
}

QString QuantityText(double q) { return rtl::FloatToStr(q); }

// The mark cell stays empty, which later means an unsplit line. For 3 units sold at 10.00 the unit
// cell gets 3.33 and the residue 0.01; a zero quantity gives unit 0 instead of a division by zero.
QStringList LineRow(const QString& servico, double qtde, double vlVendido, const QString& unidade, int notaFiscal,
                    int codVendaItem, bool paid)
{
    QStringList row(kColumns);
    row[cProduto] = servico;
    row[cQtde] = QuantityText(qtde);
    row[cUnit] = Money(qtde != 0 ? vlVendido / qtde : 0);
    row[cTotal] = Money(vlVendido);
    row[cUnidade] = unidade;
    row[cVenda] = QString::number(notaFiscal);
    row[cItem] = QString::number(codVendaItem);
    row[cPago] = paid ? QStringLiteral("X") : QString();
    row[cResiduo] = ResidueText(row);
    return row;
}

QString ResidueText(const QStringList& row)
{
    const double d = rtl::RoundCents(CellNumber(row[cTotal]) - CellNumber(row[cQtde]) * CellNumber(row[cUnit]));
    return d != 0 ? Money(d) : QString();
}

bool AsksQuantity(const QStringList& row, bool all)
{
    const double q0 = CellNumber(row[cQtde]);
    return row[cUnidade].trimmed().toUpper() != QLatin1String("KG") && q0 > 1 && std::floor(q0) == q0 && !all;
}

namespace {

// The residue of a move of q units: the row's own when it has one, else what the two parts'
// rounding leaves.
double SplitResidue(const QStringList& row, double q)
{
    const double q0 = CellNumber(row[cQtde]), u = CellNumber(row[cUnit]), t = CellNumber(row[cTotal]);
    // Moving 1 of 3 units at 3.33 with a total of 10.00: 10.00 - (6.66 + 3.33) leaves 0.01.
    return t - (rtl::RoundCents(u * (q0 - q)) + rtl::RoundCents(u * q));
}

} // namespace

double MovedValue(const QStringList& row, double q)
{
    const double u = CellNumber(row[cUnit]);
    const double d = row[cResiduo].isEmpty() ? SplitResidue(row, q) : CellNumber(row[cResiduo]);
    return rtl::RoundCents(u * q + d);
}

// Needs q above 0 and below the row's quantity, since each part divides by its own quantity. The
// target takes the residue: 3 units at 10.00 split by 1 give 1 at 3.34 and 2 at 6.66.
TSplit Split(const QStringList& row, double q)
{
    const double q0 = CellNumber(row[cQtde]), u = CellNumber(row[cUnit]);
    const double d = SplitResidue(row, q);
    TSplit s{row, row};
    s.Target[cMarca] = kSplit;
    // A split-off row has no database line of its own yet, so its remainder must still be planned
    // as a copy, not as a reduction of the line it came from.
    s.Source[cMarca] = row[cMarca] == kSplit ? kSplit : kReduced;
    s.Target[cQtde] = QuantityText(q);
    s.Source[cQtde] = QuantityText(q0 - q);
    s.Target[cTotal] = Money(u * q + d);
    s.Target[cUnit] = Money(CellNumber(s.Target[cTotal]) / q);
    s.Source[cTotal] = Money(u * (q0 - q));
    s.Source[cUnit] = Money(CellNumber(s.Source[cTotal]) / (q0 - q));
    s.Target[cResiduo] = ResidueText(s.Target);
    s.Source[cResiduo] = ResidueText(s.Source);
    return s;
}

QString TotalText(const TSide& s) { return QStringLiteral("Total Geral: ") + Money(s.Total.ToDouble()); }
QString PaidText(const TSide& s, bool afterMove)
{
    return (afterMove ? QStringLiteral("Total Parcial: ") : QStringLiteral("Total Pago: ")) + Money(s.Paid.ToDouble());
}
QString RestText(const TSide& s) { return QStringLiteral("Total Restante: ") + Money(s.Rest.ToDouble()); }

// The emptied side's rest may be negative here: a bill of 50 with 20 paid stands at -20 once its
// lines are gone. Zeroing it and recomputing the other rest passes on the 20. A second call adds
// nothing.
void HandOverPaid(TSide& emptied, TSide& other)
{
    other.Paid += emptied.Paid;
    emptied.Paid = 0;
    emptied.Rest = 0;
    emptied.Total = 0;
    other.Rest = other.Total - other.Paid;
}

TDeliveryMode DeliveryMode(bool destinationDeliveryOrNamed, bool originDeliveryOrNamed, rtl::Currency originRest,
                           rtl::Currency destinationRest)
{
    // Tested first, so the destination's data wins when both sides have some and the origin has
    // nothing left to pay.
    if (destinationDeliveryOrNamed && originRest <= rtl::Currency(0)) return TDeliveryMode::KeepDestination;
    if (originDeliveryOrNamed && (destinationRest <= rtl::Currency(0) || originRest <= rtl::Currency(0)))
        return TDeliveryMode::KeepOrigin;
    return TDeliveryMode::None;
}

namespace {

void AddRows(const QList<QStringList>& rows, int own, QList<TLineWrite>& out)
{
    for (const QStringList& row : rows) {
        if (row.size() < kColumns || row[cProduto].isEmpty()) break;
        const int from = row[cVenda].toInt();
        const QString& mark = row[cMarca];
        TLineWrite w;
        w.FromSale = from;
        w.Item = row[cItem].toInt();
        w.ToSale = own;
        w.Qtde = CellNumber(row[cQtde]);
        w.VlVendido = rtl::Currency(CellNumber(row[cTotal]));
        w.VlUnit = w.Qtde != 0 ? rtl::RoundDecimals(w.VlVendido.ToDouble() / w.Qtde, 7) : 0;
        // The split mark is tested before the sale: a split-off part that was moved back to its
        // own sale is still a new line.
        if (mark == kSplit) w.Kind = TLineWrite::Copy;
        else if (mark == kReduced) w.Kind = from == own ? TLineWrite::Reduce : TLineWrite::MoveReduce;
        else if (from != own) w.Kind = TLineWrite::Move;
        else continue;
        out << w;
    }
}

} // namespace

QList<TLineWrite> PlanLines(const QList<QStringList>& origin, const QList<QStringList>& destination, int originSale,
                            int destinationSale, const std::function<TDbLine(int sale, int item)>& dbLine)
{
    QList<TLineWrite> out;
    AddRows(origin, originSale, out);
    AddRows(destination, destinationSale, out);
    // The parts of each split line: the reduced line first, then the split-off ones in order.
    QMap<QPair<int, int>, QList<int>> parts;
    for (int i = 0; i < out.size(); ++i)
        if (out[i].Kind != TLineWrite::Move) {
            QList<int>& p = parts[{out[i].FromSale, out[i].Item}];
            // Copies can be met before their reduced line, for instance when that line was moved
            // to the other grid, hence the prepend.
            if (out[i].Kind == TLineWrite::Copy) p.append(i);
            else p.prepend(i);
        }
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        const TDbLine db = dbLine(it.key().first, it.key().second);
        if (db.Qtde == 0) continue;
        rtl::Currency desconto = db.Desconto;
        double baixar = db.QtdeBaixar;
        const QList<int>& p = it.value();
        for (int k = 0; k < p.size(); ++k) {
            TLineWrite& w = out[p[k]];
            w.Proportional = true;
            // The last copy takes what is left, so the parts add up: a discount of 1.00 over three
            // parts of 1 unit gives 0.33, 0.33 and 0.34. A last part that is a reduced line takes
            // its plain share.
            if (k + 1 == p.size() && w.Kind == TLineWrite::Copy) {
                w.Desconto = rtl::RoundCents(desconto);
                w.QtdeBaixar = rtl::RoundDecimals(baixar, 4);
            } else {
                const double share = w.Qtde / db.Qtde;
                w.Desconto = rtl::Currency(rtl::RoundCents(db.Desconto.ToDouble() * share));
                w.QtdeBaixar = rtl::RoundDecimals(db.QtdeBaixar * share, 4);
            }
            // The part's gross is what the grid sold it for plus its discount: a gross shared
            // apart from the sold value would leave the bill a cent off its lines.
            w.VlBruto = w.VlVendido + w.Desconto;
            desconto -= w.Desconto;
            baixar -= w.QtdeBaixar;
        }
    }
    return out;
}

bool SaveAllowed(const TSide& origin, bool originEmpty, const TSide& destination, bool destinationEmpty)
{
    const rtl::Currency zero(0);
    return !((origin.Rest < zero && !originEmpty) || (destination.Rest < zero && !destinationEmpty));
}

} // namespace cadTransfereMesaRules
