/*
 * Turns a product row into the texts of a label and lays filled positions out as printable sheets.
 * The text functions supply what the selection screen stores for a position, and the three Build
 * functions take those positions back in a TSheetInput and place their fields on one title band of
 * fixed height. Sheet coordinates are in millimetres. Fields start disabled, and a builder enables
 * those that are to print. The finished report belongs to the caller.
 */
#include "catalog/SelecionaEtiquetaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>
#include <QPainter>

namespace SelecionaEtiquetaRules {

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");

QString Money(double v) { return rtl::FormatFloat(kMoney, v); }

// A text field of a label: disabled and word-wrapped until its position is filled.
TQRLabel* LabelField(TQRBand* band, const QString& name, double x, double y, double w, double h, const QString& font,
                     double size, TQRAlignment align)
{
    auto* l = band->Add<TQRLabel>(name);
    l->SetBounds(x, y, w, h);
    l->Font.Name = font;
    l->Font.Size = size;
    l->Alignment = align;
    l->WordWrap = true;
    l->Enabled = false;
    return l;
}

// Starts disabled like the text fields, so a builder has to enable it once there is a code to
// draw.
TQRBarcode* Code39Field(TQRBand* band, const QString& name, double x, double y, double w, double h)
{
    auto* b = band->Add<TQRBarcode>(name);
    b->SetBounds(x, y, w, h);
    b->Kind = TBarcodeKind::Code39;
    b->Enabled = false;
    return b;
}

// The EAN-13 picture of the 65 sheet: the bars drawn into a bitmap of the field's screen size;
// what falls outside the bitmap is cut off.
QImage Ean13Picture(const QString& code)
{
    QImage image(113, 23, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background is painted before the bars.
    image.fill(Qt::white);
    QPainter painter(&image);
    FuncoesU::DrawEan13Barcode(code, painter);
    return image;
}

// Returns the empty sheet and, through `band`, the band that takes all its fields. No data rows
// stand behind it, hence the title band and PrintIfEmpty.
std::unique_ptr<TQuickRep> NewSheet(const QString& name, double top, double bottom, double left, double right,
                                    const TShifts& s, double bandWidth, double bandHeight, TQRBand*& band)
{
    auto rep = std::make_unique<TQuickRep>(name);
    rep->Units = upMM;
    rep->PaperSize = A4;
    rep->Orientation = poPortrait;
    // Shifts move the whole sheet by changing the top and left margins. With a top of 10, Sobe 2
    // gives 8 and Desce 2 gives 12; with a left of 3, Direita 4 and Esquerda 1 give 6.
    rep->TopMargin = top - s.Sobe + s.Desce;
    rep->BottomMargin = bottom;
    rep->LeftMargin = left + s.Direita - s.Esquerda;
    rep->RightMargin = right;
    rep->PrintIfEmpty = true;
    band = rep->AddBand(rbTitle, QStringLiteral("QRBand1"));
    band->Height = bandHeight;
    band->MayStretch = false; // the labels of the sheet keep their size: a long name is cut
    Q_UNUSED(bandWidth);
    return rep;
}

} // namespace

QString PadCode(const QString& code)
{
    QString c = code;
    while (c.size() < 4) c.prepend(QLatin1Char('0'));
    return c;
}

QString LabelName(const TLabelProduct& p) { return (p.ProdBalanca.isEmpty() ? p.NomeProduto : p.ProdBalanca).left(19); }

// A code equal to the barcode would only repeat the code line, so the name stands in.
// InstalmentLine relies on this: a reference equal to the name gets no parentheses.
QString Reference(const TLabelProduct& p) { return p.Codigo != p.CodBarras ? p.Codigo : LabelName(p); }

QString PriceLine(const TLabelProduct& p, bool costRanges, std::optional<double> rangeMarkup,
                  const QList<double>& priceValues)
{
    // Cost ranges come before price-table values for products marked "N". A cost of 10 with a
    // markup of 30 gives 13; without a matching range the markup counts as 0 and the cost itself
    // is printed.
    if (p.ValorFixo == QLatin1String("N") && costRanges) {
        const double markup = rangeMarkup.value_or(0);
        return Money(p.Custo + p.Custo * markup / 100);
    }
    // Values 12, 10 and 11 print 10 after "AV" and 12 after "AP"; the middle one is not shown. A
    // single value does not count, and the product's own price is used below.
    if (priceValues.size() >= 2) {
        QList<double> v = priceValues;
        std::sort(v.begin(), v.end());
        return QStringLiteral("AV") + Money(v.first()) + QStringLiteral(" AP") + Money(v.last());
    }
    // Only an exact "N" prices from cost and profit. Everything else, an empty mark included,
    // prints VlVenda.
    if (p.ValorFixo == QLatin1String("N")) return QStringLiteral("R$ ") + Money(p.Custo + p.Custo * p.PcLucro / 100);
    return QStringLiteral("R$ ") + Money(p.VlVenda);
}

QString InstalmentLine(const QString& price, const QString& reference, const QString& name, int instalments)
{
    // With 0 or 1 instalments there is nothing to divide, which also keeps the division below away
    // from zero.
    if (instalments <= 1)
        return reference == name ? price : price + QStringLiteral(" (") + reference + QLatin1Char(')');
    // Cash and term prices together: the term price is the one paid in instalments.
    const int ap = price.indexOf(QStringLiteral(" AP"));
    // For a line with 10 after "AV" and 12 after "AP", the text from three characters past " AP"
    // is taken, so 3 instalments read "3 x" and 4. Other lines are used whole, with the "R$ "
    // filtered out.
    const QString amountText =
        FuncoesU::NumericChars(ap >= 0 && price.startsWith(QStringLiteral("AV")) ? price.mid(ap + 3) : price);
    double amount = 0;
    rtl::TryStrToFloat(amountText, amount);
    return price + QStringLiteral(" - ") + QString::number(instalments) + QStringLiteral(" x ") +
           Money(amount / instalments);
}

bool ReadShifts(const QString& esquerda, const QString& direita, const QString& sobe, const QString& desce,
                TShifts& out)
{
    // Cleared first, so the shifts after a bad text are 0. With Direita "3" and Esquerda "x" the
    // result is false, Direita is 3 and the other three are 0.
    out = TShifts();
    const std::pair<const QString*, int*> order[] = {
        {&direita, &out.Direita}, {&esquerda, &out.Esquerda}, {&sobe, &out.Sobe}, {&desce, &out.Desce}};
    for (const auto& [text, value] : order) {
        int v = 0;
        if (!rtl::TryStrToInt(text->trimmed(), v)) return false;
        *value = v;
    }
    return true;
}

// Uses the first 25 entries of the positions, so the 65 positions of the shared page can be passed
// as they are. A shorter list leaves the remaining labels blank.
std::unique_ptr<TQuickRep> BuildSheet25(const TSheetInput& in)
{
    TQRBand* band = nullptr;
    auto rep = NewSheet(QStringLiteral("TRelCodigoBarras25F"), 10, 10, 3, 3, in.Shifts, 204.0, 282.3, band);
    const double xs[] = {1.3, 40.0, 78.8, 117.5, 156.4};
    const double ys[] = {1.3, 24.6, 47.6, 70.6, 93.7};
    for (int n = 1; n <= 25; ++n) {
        // Positions run left to right, then down: number 7 is column 1 of row 1, counted from 0,
        // at x 40.0 and y 24.6.
        const double x = xs[(n - 1) % 5], y = ys[(n - 1) / 5];
        const QString k = QString::number(n);
        auto* a = LabelField(band, "A" + k, x, y, 29.9, 2.9, "Arial", 6, taCenter);
        auto* b = Code39Field(band, "B" + k, x, y + 2.9, 29.9, 8.2);
        auto* c = LabelField(band, "C" + k, x, y + 10.3, 29.1, 3.4, "Arial", 6.75, taRightJustify);
        auto* d = LabelField(band, "D" + k, x, y + 13.5, 29.9, 3.7, "Courier New", 6.75, taCenter);
        auto* e = LabelField(band, "E" + k, x, y + 16.7, 29.9, 4.5, "Arial", 9, taCenter);
        // The five fields exist on the sheet by now; an unselected position leaves them disabled
        // and prints as a gap, so partly used sheets can be printed again.
        if (size_t(n - 1) >= in.Positions.size() || !in.Positions[size_t(n - 1)].Selected) continue;
        const TLabelContent& p = in.Positions[size_t(n - 1)];
        a->Enabled = b->Enabled = c->Enabled = d->Enabled = e->Enabled = true;
        a->Caption = in.CompanyLabelName;
        b->Text = p.Code;
        c->Caption = p.Code;
        d->Caption = p.Name;
        if (in.HidePrice) {
            e->Enabled = false;
            d->Height *= 2; // 28 screen pixels instead of 14: a long name wraps
        } else {
            e->Caption = p.Price;
        }
    }
    return rep;
}

// Same numbering as the 25 sheet over thirteen rows. Each position gets both a Code39 field and a
// picture, and the code decides which of them prints.
std::unique_ptr<TQuickRep> BuildSheet65(const TSheetInput& in)
{
    TQRBand* band = nullptr;
    auto rep = NewSheet(QStringLiteral("TRelCodigoBarras65F"), 5, 5, 2, 3, in.Shifts, 205.1, 287.9, band);
    const double xs[] = {1.1, 40.5, 81.0, 120.7, 160.3};
    const double ys[] = {2.1, 23.3, 44.5, 65.6, 86.8, 108.0, 129.1, 150.3, 171.4, 192.6, 213.8, 234.9, 255.6};
    for (int n = 1; n <= 65; ++n) {
        const int row = (n - 1) / 5, col = (n - 1) % 5;
        const double x = xs[col], y = ys[row];
        // The bottom row has its own offsets: barcode, code, name and price sit about half a
        // millimetre lower within the label.
        const bool last = row == 12;
        const QString k = QString::number(n);
        auto* a = LabelField(band, "A" + k, x, y, 29.9, 2.9, "Arial", 6, taLeftJustify);
        auto* b = Code39Field(band, "B" + k, x + (col == 0 && row > 0 ? 0.3 : 0), y + (last ? 1.9 : 1.3), 29.9, 7.4);
        // The bars end where the code line starts (the font's glyphs filled that much of the field).
        auto* bb = band->Add<TQRImage>("BB" + k);
        bb->SetBounds(x - 2.1, y + 2.9, 29.9, 6.1);
        bb->Stretch = true;
        bb->Enabled = false;
        auto* c = LabelField(band, "C" + k, x, y + (last ? 9.3 : 8.7), 29.1, 3.4, "Arial", 6.75, taLeftJustify);
        auto* d = LabelField(band, "D" + k, x, y + (last ? 12.4 : 11.9), 29.9, 3.7, "Courier New", 6.75, taLeftJustify);
        auto* e = LabelField(band, "E" + k, x, y + (last ? 15.6 : 15.1), 29.9, 4.5, "Arial", 9, taLeftJustify);
        // Instalments or a reference can make this line longer than its box, so it grows on one
        // line instead of wrapping.
        e->AutoSize = true;
        e->WordWrap = false;
        if (size_t(n - 1) >= in.Positions.size() || !in.Positions[size_t(n - 1)].Selected) continue;
        const TLabelContent& p = in.Positions[size_t(n - 1)];
        a->Enabled = c->Enabled = d->Enabled = e->Enabled = true;
        a->Caption = in.CompanyLabelName;
        const QString digits = FuncoesU::OnlyDigits(p.Code);
        // Exactly one of the two barcode forms is enabled, since they overlap: the picture for a
        // code with thirteen digits, Code39 for the rest.
        if (digits.size() == 13) {
            bb->Enabled = true;
            bb->SetPicture(Ean13Picture(p.Code));
        } else {
            b->Enabled = true;
            b->Text = p.Code;
        }
        c->Caption = p.Code;
        d->Caption = p.Name;
        if (in.HidePrice) {
            e->Enabled = false;
            // Doubled from 3.7 to 7.4, the name takes over the room of the hidden price line and
            // still ends above that line's lower edge.
            d->Height *= 2;
        } else {
            e->Caption = InstalmentLine(p.Price, p.Reference, p.Name, in.Instalments);
        }
    }
    return rep;
}

std::unique_ptr<TQuickRep> BuildOpticalSheet(const TSheetInput& in)
{
    TQRBand* band = nullptr;
    auto rep = NewSheet(QStringLiteral("TrelEtiquetaOticaF"), 10, 10, 10, 10, in.Shifts, 190.0, 277.0, band);
    for (int row = 1; row <= 20; ++row)
        for (int col = 0; col < 2; ++col) {
            const double x = col == 0 ? 10.58 : 93.13;
            // Rows are 12.70 apart: row 3 starts at 5.29 + 25.40 = 30.69. Its right tag has index
            // 2 * 2 + 1 = 5, which matches the left-then-right order of the positions.
            const double y = 5.29 + 12.70 * (row - 1);
            const size_t index = size_t((row - 1) * 2 + col);
            const bool selected = index < in.Positions.size() && in.Positions[index].Selected;
            const TLabelContent empty;
            // Both branches are const objects of the same type, so the reference binds without a
            // copy. The empty one supplies blank texts for an unselected tag.
            const TLabelContent& p = selected ? in.Positions[index] : empty;
            const QString k = QStringLiteral("%1_%2").arg(col == 0 ? "E" : "D").arg(row);
            // Drawn in this order, opaque: the name line and the code cover the barcode box's ends.
            auto* bar = Code39Field(band, "Barras" + k, x, y, 31.2, 12.4);
            // A selected tag without a code prints its texts but no bars.
            bar->Enabled = selected && !p.Code.isEmpty();
            bar->Text = p.Code;
            auto text = [&](const QString& name, double l, double t, double w, double h, double size,
                            const QString& font, TQRAlignment align, const QString& value) {
                auto* f = LabelField(band, name + k, x + l, y + t, w, h, font, size, align);
                f->Transparent = false;
                f->Color = Qt::white;
                // Enabled for unselected tags too; those just carry empty captions.
                f->Enabled = true;
                f->Caption = value;
            };
            text("Nome", 0.3, -0.3, 31.0, 2.9, 6, "Arial", taRightJustify, selected ? in.CompanyLabelName : QString());
            text("Codigo", 0.3, 5.3, 31.0, 3.4, 7, "Arial", taRightJustify, p.Code);
            text("Produto", 33.9, 1.1, 25.9, 3.7, 7, "Courier New", taCenter, p.Name);
            text("Preco", 33.9, 4.2, 25.9, 4.5, 9, "Arial", taCenter, p.Price);
        }
    return rep;
}

} // namespace SelecionaEtiquetaRules
