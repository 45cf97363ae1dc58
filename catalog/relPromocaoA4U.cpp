/*
 * Builds the two promotion posters as report layouts and hands them to the poster routine through
 * a factory. A shared base owns the query and the report, while each derived constructor places
 * the labels, frame and starburst and then wires the print handlers. For each row, the band
 * handler runs first and, in list mode, looks up the promotion in force. The price and old-price
 * handlers then read that value, or the row's own promotion fields outside list mode. List mode,
 * the headline, the colours and the old price are settings to make before the preview.
 */
#include "catalog/relPromocaoA4U.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Look.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

// At least one digit before the separator, two decimals and no thousands separator, so 0.5 keeps
// its leading zero and 1234.5 prints its four digits unbroken.
const QString kPosterAmount = QStringLiteral("########0.00");

QString PosterAmount(double value) { return rtl::FormatFloat(kPosterAmount, value); }

} // namespace

// Walks twice as many vertices as there are points, alternating an outer and an inner ellipse: 10
// points give 20 vertices, 18 degrees apart. The outer radii of 495 and 445 stay 5 pixels inside
// the 1000 by 900 image. With 0 points the loop does not run and the image stays transparent.
QImage PosterStarburst(int points)
{
    QImage image(1000, 900, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    QPolygonF star;
    const QPointF centre(500, 450);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at minus 90 degrees, which is straight up because y grows downwards, so the first
        // outer point is at the top.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double rx = i % 2 == 0 ? 495 : 300, ry = i % 2 == 0 ? 445 : 270;
        star << QPointF(centre.x() + rx * std::cos(angle), centre.y() + ry * std::sin(angle));
    }
    p.drawPolygon(star);
    return image;
}

// Creates only the query, the report and the band. The element pointers, apart from QRLabel2, have
// no value until the derived constructor assigns them, so nothing here may touch them.
TrelPromocaoBase::TrelPromocaoBase(TDatabase& db, bool halfPage) : db_(db), halfPage_(halfPage)
{
    qryPromocao = new TQuery(&db);
    QuickRep1 = new TQuickRep(halfPage ? QStringLiteral("relPromocaoA4MF") : QStringLiteral("relPromocaoA4F"));
    QuickRep1->ReportTitle = QStringLiteral("Oferta");
    QuickRep1->Units = upMM;
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->LeftMargin = QuickRep1->RightMargin = QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = halfPage ? 5 : 10;
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(qryPromocao);
    DetailBand1 = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // A4 is 297 mm high, and less two margins of 10 that leaves 277, so one band fills the page
    // and each row gets its own. The half-page layout keeps this height, which leaves its lower
    // half blank.
    DetailBand1->Height = 277.0;
    DetailBand1->BeforePrint = [this](bool& printBand) { DetailBand1BeforePrint(printBand); };
}

TrelPromocaoBase::~TrelPromocaoBase()
{
    // The report goes first because it still points to the query as its data set.
    delete QuickRep1;
    delete qryPromocao;
}

// The size is an upper limit: ShrinkToFit reduces the text when it is too wide for its box. The
// transparent ground lets the starburst show through.
TQRLabel* TrelPromocaoBase::AddText(const QString& name, const QString& caption, double left, double top, double width,
                                    double height, double size)
{
    auto* label = DetailBand1->Add<TQRLabel>(name, caption);
    label->SetBounds(left, top, width, height);
    label->Font.Name = look::FontFamily(); // stands for Tahoma
    label->Font.Size = size;
    label->Font.Bold = true;
    label->Font.Color = Qt::black;
    label->Transparent = true;
    label->ShrinkToFit = true;
    return label;
}

double TrelPromocaoBase::Number(const char* field) const
{
    return qryPromocao->FieldByName(QString::fromLatin1(field))->AsFloat();
}

QString TrelPromocaoBase::Text(const char* field) const
{
    return qryPromocao->FieldByName(QString::fromLatin1(field))->AsString();
}

// Leaves the band flag alone, so no row is suppressed here.
void TrelPromocaoBase::DetailBand1BeforePrint(bool&)
{
    // Cleared for every row, otherwise a product without a promotion would print the price found
    // for the row before it.
    listValue_ = 0;
    if (!ListMode) return;
    // The promotion in force of the product with the row's short code.
    TQuery lookup(&db_);
    // The conditions on cad_promocao also drop products that the left join leaves without a
    // promotion, so those give no row and listValue_ stays 0. When promotions overlap, the
    // descending order puts the highest promocao_codigo first, and only that row is read.
    lookup.SQL.Add(QStringLiteral("select cad_promocao.promocao_valor from produtos"));
    lookup.SQL.Add(QStringLiteral("left join cad_promocao on (cad_promocao.cod_produto=produtos.cod_produto)"));
    lookup.SQL.Add(QStringLiteral("where produtos.codigo=:pCodigo"));
    lookup.SQL.Add(QStringLiteral("and cad_promocao.promocao_inicio<=:pData and cad_promocao.promocao_fim>=:pData"));
    lookup.SQL.Add(QStringLiteral("order by cad_promocao.promocao_codigo desc"));
    lookup.ParamByName(QStringLiteral("pCodigo")).SetValue(qryPromocao->FieldByName(QStringLiteral("CODIGO"))->Value());
    // Today without the time of day. With it, a promotion whose end is stored as midnight would
    // stop counting during its last day.
    lookup.ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::DateOf(rtl::Now()));
    lookup.Open();
    if (!lookup.Eof()) listValue_ = lookup.FieldByName(QStringLiteral("PROMOCAO_VALOR"))->AsFloat();
    lookup.Close();
}

// Adds the box quantity only above 1: a quantity of 12 appends " CX C/12", while 0 or 1 leaves the
// name alone.
void TrelPromocaoBase::QRLabel1Print(QString& value)
{
    value = Text("NOME_PRODUTO");
    const int perBox = qryPromocao->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->AsInteger();
    if (perBox > 1) value += QStringLiteral(" CX C/") + QString::number(perBox);
}

void TrelPromocaoBase::QRLabel3Print(QString& value)
{
    const double sale = Number("VL_VENDA");
    if (ListMode) {
        // A product without a promotion in force shows its sale price, not 0,00.
        value = PosterAmount(listValue_ > 0 ? listValue_ : sale);
        return;
    }
    const double promotion = Number("PROMOCAO_VALOR");
    // With "S" the promotion is compared with the wholesale price instead of the unit sale price.
    // The lower amount is printed, but a promotion of 0 counts as none: normal 10 with promotion 8
    // gives 8, with 12 gives 10, and with 0 gives 10.
    const double normal = Text("PROMOCAO_CAIXA") == QLatin1String("S") ? Number("PROD_VLVENDA_ATACADO") : sale;
    value = PosterAmount(normal > promotion && promotion > 0 ? promotion : normal);
}

void TrelPromocaoBase::QRLabel4Print(QString& value)
{
    const double sale = Number("VL_VENDA");
    if (ListMode) {
        // Blank under the same condition that makes QRLabel3Print fall back to the sale price, so
        // the same amount is not shown as both old and new.
        value = listValue_ > 0 ? QStringLiteral("DE R$") + PosterAmount(sale) : QString();
        return;
    }
    const double promotion = Number("PROMOCAO_VALOR");
    if (promotion == sale || promotion == 0) {
        value.clear();
        return;
    }
    const double normal = Text("PROMOCAO_CAIXA") == QLatin1String("S") ? Number("PROD_VLVENDA_ATACADO") : sale;
    value = QStringLiteral("DE R$") + PosterAmount(normal > promotion ? normal : promotion);
}

// Chooses among three codes, the later choice replacing the earlier: the short code, the number
// inside a barcode starting with 2, and the box barcode when the product has one and its box holds
// more than one unit.
void TrelPromocaoBase::QRLabel6Print(QString& value)
{
    const QString barcode = Text("COD_BARRAS");
    QString code = Text("CODIGO");
    // Copy counts from 1, so starting at 2 drops the leading "2": "2000451" becomes "000451" and
    // then "451". On the half page a barcode of one or two characters keeps the short code.
    if (barcode.startsWith(QLatin1Char('2')) && !(halfPage_ && barcode.size() < 3))
        code = FuncoesU::StripLeadingZeros(rtl::Copy(barcode, 2, 20));
    const QString boxBarcode = Text("COD_BARRAS_CAIXA");
    if (qryPromocao->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->AsInteger() > 1 && !boxBarcode.isEmpty())
        code = boxBarcode;
    value = QStringLiteral("Código: ") + code;
}

void TrelPromocaoBase::SetHeadline(const QString& message) { QRAngledLabel1->Caption = message; }

// Applies to the whole report rather than to one row, and nothing here sets the colours back.
void TrelPromocaoBase::SetColoured()
{
    QRAngledLabel1->Font.Color = Qt::red;
    QRLabel3->Font.Color = Qt::red;
    QRShape1->BrushColor = Qt::yellow;
    QRShape1->BrushStyle = Qt::SolidPattern;
}

void TrelPromocaoBase::EnableOldPrice() { QRLabel4->Enabled = true; }

bool TrelPromocaoBase::Preview() { return QuickRep1->Preview(); }

namespace {

// The parts both layouts place the same way once positioned.
void WirePosterHandlers(TrelPromocaoBase& r)
{
    r.QRLabel1->OnPrint = [&r](QString& v) { r.QRLabel1Print(v); };
    r.QRLabel3->OnPrint = [&r](QString& v) { r.QRLabel3Print(v); };
    r.QRLabel4->OnPrint = [&r](QString& v) { r.QRLabel4Print(v); };
    r.QRLabel6->OnPrint = [&r](QString& v) { r.QRLabel6Print(v); };
    r.QRLabel1->WordWrap = true;
    r.QRLabel3->Alignment = taRightJustify;
    r.QRAngledLabel1->Alignment = taCenter;
    r.QRLabel4->Font.Underline = true;
    r.QRLabel4->AutoSize = r.QRLabel5->AutoSize = r.QRLabel6->AutoSize = true;
    // The old price is off until EnableOldPrice is called.
    r.QRLabel4->Enabled = false;
}

TQRShape* AddHeadlineFrame(TQRBand* band, double height)
{
    auto* shape = band->Add<TQRShape>(QStringLiteral("QRShape1"));
    shape->SetBounds(0.5, 1.6, 188.6, height);
    shape->Shape = qrsRectangle;
    // At 96 pixels to the inch this is about 1.32 mm, as the report measures in millimetres.
    shape->PenWidth = 5 * 25.4 / 96; // five screen pixels
    return shape;
}

// Stretch scales the 1000 by 900 picture to the given bounds, so its proportions follow the box.
TQRImage* AddStarburst(TQRBand* band, int points, double left, double top, double width, double height)
{
    auto* image = band->Add<TQRImage>(QStringLiteral("QRImage1"));
    image->SetBounds(left, top, width, height);
    image->Stretch = true;
    image->SetPicture(PosterStarburst(points));
    return image;
}

} // namespace

TrelPromocaoA4F::TrelPromocaoA4F(TDatabase& db) : TrelPromocaoBase(db, false)
{
    DetailBand1->Height = 277.0; // 190.1 mm wide: the printable width
    // The picture first, so that the texts are drawn over it.
    QRImage1 = AddStarburst(DetailBand1, 10, 6.3, 112.2, 179.4, 158.2);
    QRShape1 = AddHeadlineFrame(DetailBand1, 32.0);
    QRAngledLabel1 = AddText(QStringLiteral("QRAngledLabel1"), QStringLiteral("PROMOÇÃO"), 1.8, 2.6, 186.1, 30.4, 70);
    // The name box ends at 127.8 mm, just above the old price at 131.4, so a long name wraps and
    // shrinks within it without reaching the prices.
    QRLabel1 = AddText(QStringLiteral("QRLabel1"), QString(), 1.3, 37.8, 186.8, 90.0, 65);
    QRLabel4 = AddText(QStringLiteral("QRLabel4"), QString(), 1.3, 131.4, 100, 19.4, 30);
    QRLabel5 = AddText(QStringLiteral("QRLabel5"), QStringLiteral("POR:"), 1.3, 149.9, 40, 22.5, 30);
    QRLabel3 = AddText(QStringLiteral("QRLabel3"), QString(), 10.6, 154.8, 163.5, 64.0, 150);
    QRLabel2 = AddText(QStringLiteral("QRLabel2"), QStringLiteral("R$"), 3.1, 212.5, 60, 42.8, 100);
    QRLabel2->AutoSize = true;
    QRLabel6 = AddText(QStringLiteral("QRLabel6"), QString(), 1.3, 263.3, 150, 12.3, 25);
    WirePosterHandlers(*this);
}

TrelPromocaoA4MF::TrelPromocaoA4MF(TDatabase& db) : TrelPromocaoBase(db, true)
{
    DetailBand1->Height = 277.0;
    // Added before the other elements here too, so the frame and texts are drawn over it.
    QRImage1 = AddStarburst(DetailBand1, 7, 33.9, 31.8, 155.3, 113.5);
    QRShape1 = AddHeadlineFrame(DetailBand1, 28.3);
    QRLabel1 = AddText(QStringLiteral("QRLabel1"), QString(), 1.1, 33.3, 187.6, 36.5, 40);
    // The price starts after "POR:": the face standing for Tahoma is wider, and a price that
    // fills the box would run into it.
    QRLabel3 = AddText(QStringLiteral("QRLabel3"), QString(), 36.0, 72.2, 146.6, 64.0, 150);
    QRLabel4 = AddText(QStringLiteral("QRLabel4"), QString(), 1.3, 70.9, 100, 13.0, 30);
    QRLabel5 = AddText(QStringLiteral("QRLabel5"), QStringLiteral("POR:"), 1.3, 83.9, 40, 15.1, 30);
    QRLabel6 = AddText(QStringLiteral("QRLabel6"), QString(), 1.3, 127.5, 150, 12.2, 25);
    QRAngledLabel1 = AddText(QStringLiteral("QRAngledLabel1"), QStringLiteral("PROMOÇÃO"), 1.9, 2.4, 186.0, 25.9, 60);
    WirePosterHandlers(*this);
}

namespace catalog {

// Must run before the poster routine asks for a layout; running it again just sets the same
// factory. The caller owns the layout it receives, and the database must outlive that layout,
// which keeps a reference to it for the list-mode lookup.
void RegisterPosterLayouts()
{
    FuncoesU::PromotionPosterLayouts() = [](TDatabase& db,
                                            bool halfPage) -> std::unique_ptr<FuncoesU::TPromotionPosterLayout> {
        if (halfPage) return std::make_unique<TrelPromocaoA4MF>(db);
        return std::make_unique<TrelPromocaoA4F>(db);
    };
}

} // namespace catalog
