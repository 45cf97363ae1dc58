// Row sources, text measurement and the printable controls.

#include "platform/report/QRContext.h"
#include "platform/report/QRExprEval.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QLoggingCategory>
#include <QTextDocument>

#include <memory>

// ---- Row sources ------------------------------------------------------------------------------

QString TQRRowSource::DisplayText(const QString& name) const { return QRValueText(Value(name)); }

TQRMemoryRows::TQRMemoryRows(QStringList fields, std::vector<QVariantList> rows)
    : fields_(std::move(fields)), rows_(std::move(rows))
{
}

bool TQRMemoryRows::First(QString&)
{
    // An empty set is a success too: row_ 0 then equals rows_.size(), and Value() answers with an
    // invalid QVariant.
    row_ = 0;
    return true;
}

int TQRMemoryRows::IndexOf(const QString& name) const
{
    // Names match regardless of case; if two columns share a name, the first one wins and the
    // second cannot be reached by name.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TQRMemoryRows::Value(const QString& name) const
{
    const int i = IndexOf(name);
    // A row may be shorter than the field list: its missing trailing cells read as invalid values,
    // just like an unknown name or a position past the last row.
    if (i < 0 || row_ >= rows_.size() || i >= rows_[row_].size()) return QVariant();
    return rows_[row_][i];
}

bool TQRCallbackRows::First(QString& error)
{
    if (!MoreData) {
        error = QStringLiteral("Relatório sem fonte de dados: MoreData não definido.");
        return false;
    }
    // Reset is optional and must run before MoreData, because that first call already fetches row
    // one. With three rows, MoreData is called four times: once here and three times from Next(),
    // the last one returning false.
    if (Reset) Reset();
    eof_ = !MoreData();
    return true;
}

void TQRCallbackRows::Next()
{
    // Once MoreData has returned false it is not called again until First() restarts the source.
    if (!eof_) eof_ = !MoreData();
}

bool TQRCallbackRows::HasField(const QString& name) const
{
    for (const QString& f : Fields)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return true;
    // A source that declares no Fields accepts any name as long as FieldValue is set, so a
    // misspelt field raises no "not found" warning there. Once Fields has entries, only those
    // names exist.
    return Fields.isEmpty() && FieldValue;
}

QVariant TQRCallbackRows::Value(const QString& name) const { return FieldValue ? FieldValue(name) : QVariant(); }

// ---- Context ------------------------------------------------------------------------------------

void TQRContext::Capture(TQRRecord& rec) const
{
    // The record may be reused from an earlier row, so it is emptied first; without a source it
    // stays empty and marked invalid.
    rec.values.clear();
    rec.texts.clear();
    rec.valid = source != nullptr;
    if (!source) return;
    // Values and texts are appended in fieldNames order, and fieldIndex must hold those same
    // positions: the lookups below read both lists by column number.
    for (const QString& f : fieldNames) {
        rec.values << source->Value(f);
        rec.texts << source->DisplayText(f);
    }
}

QVariant TQRContext::FieldValue(const QString& sourceName, const QString& field, bool& found) const
{
    // An empty source name becomes a null pointer, which the overload below takes as the main
    // source.
    TQRRowSource* own = sourceName.isEmpty() ? nullptr : report->SourceByName(sourceName);
    return FieldValue(own, field, found);
}

QVariant TQRContext::FieldValue(TQRRowSource* own, const QString& field, bool& found) const
{
    // Any source other than the main one is read live, at its current row. The main source is read
    // from the captured record instead, even when a control names it explicitly.
    if (own && own != source) {
        found = own->HasField(field);
        return found ? own->Value(field) : QVariant();
    }
    const auto it = fieldIndex.constFind(field.toUpper());
    // found only says that the name is known. It can be true while the result is invalid, when no
    // record has been captured, so callers warn about unknown names and not about missing data.
    found = it != fieldIndex.constEnd();
    if (!found || !record || !record->valid) return QVariant();
    return record->values.value(*it);
}

QString TQRContext::FieldText(TQRRowSource* own, const QString& field, bool& found) const
{
    if (own && own != source) {
        found = own->HasField(field);
        return found ? own->DisplayText(field) : QString();
    }
    // Same lookup as FieldValue, but it returns the display text taken when the row was captured,
    // so value and text belong to the same row.
    const auto it = fieldIndex.constFind(field.toUpper());
    found = it != fieldIndex.constEnd();
    if (!found || !record || !record->valid) return QString();
    return record->texts.value(*it);
}

void TQRContext::Warn(const QString& text) const
{
    // Each distinct text is kept once: a missing field in a report of a thousand rows gives one
    // warning, not a thousand.
    if (warnings && !warnings->contains(text)) warnings->append(text);
}

void TQRContext::AddItem(TQRPageItem item)
{
    // In a counting pass the item is dropped here, so callers need no check of their own for
    // correctness; those that return earlier merely save work.
    if (!countOnly && page) page->items.push_back(std::move(item));
}

// ---- Measurement ----------------------------------------------------------------------------------

namespace {

Q_LOGGING_CATEGORY(lcReport, "mirav.report")

constexpr double kMeasureDpi = 1200;

QPaintDevice* MeasureDevice()
{
    // A one-pixel image serves only to carry a resolution: 1200 / 0.0254 + 0.5 truncates to 47244
    // dots per metre. Measuring against it keeps line breaks the same whatever the screen or
    // printer.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
        return img;
    }();
    return &device;
}

// Resolving a font is most of what measuring a text costs, and a month's report measures the same
// few fonts and texts many thousand times: each thread keeps the metrics of every font it met and
// the width of every text it measured with one (the same font on the same device measures the
// same, so nothing drawn changes).
QString FontKey(const TQRFont& font)
{
    // Seventeen significant digits tell any two different sizes apart. Arial at 10 points, bold
    // only, gives "Arial|10|1000". An attribute that affects measurement has to be part of this
    // key, or two fonts would share widths.
    return QStringLiteral("%1|%2|%3%4%5%6")
        .arg(font.Name)
        .arg(font.Size, 0, 'g', 17)
        .arg(int(font.Bold))
        .arg(int(font.Italic))
        .arg(int(font.Underline))
        .arg(int(font.StrikeOut));
}

// Widths are kept in device dots, not report units, so one entry serves reports with different
// unitsPerInch.
struct TMeasured {
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

// The returned reference survives later insertions because the table holds pointers: growing it
// moves the pointers, not the TMeasured objects, and entries are not removed. Being per thread, it
// needs no lock, but the reference must not be handed to another thread.
TMeasured& Measured(const TQRFont& font)
{
    thread_local QHash<QString, std::shared_ptr<TMeasured>> kept;
    const QString key = FontKey(font);
    auto it = kept.find(key);
    if (it == kept.end())
        it = kept.insert(key,
                         std::make_shared<TMeasured>(TMeasured{QFontMetricsF(font.ToQFont(), MeasureDevice()), {}}));
    return **it;
}

// The width of `text` in the measuring device's dots.
double Advance(TMeasured& m, const QString& text)
{
    auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd()) return *it;
    // Bounded: the texts of one report, not of every report a long session prints.
    if (m.widths.size() >= 200000) m.widths.clear();
    const double width = m.metrics.horizontalAdvance(text);
    m.widths.insert(text, width);
    return width;
}

// Formats by the type of the value. Without a mask the general text conversion applies; with one,
// null gives an empty text rather than a formatted zero, and dates take a date mask while the rest
// take a numeric one.
QString FormatValue(const QVariant& v, const QString& mask)
{
    if (mask.isEmpty()) return QRValueText(v);
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return rtl::FormatDateTime(mask, QRToNumber(v));
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        // Text that reads as a number is formatted with the mask; any other text is printed
        // unchanged instead of becoming zero.
        if (!rtl::TryStrToFloat(v.toString(), d)) return v.toString();
        return rtl::FormatFloat(mask, d);
    }
    return rtl::FormatFloat(mask, QRToNumber(v));
}

} // namespace

QFont TQRFont::ToQFont() const
{
    // The layouts name Windows families; the table gives the face drawn for each.
    QFont f(fonts::Family(Name));
    // Qt needs a positive point size, so zero or less is drawn as 10 points. The Size member
    // itself keeps its value.
    f.setPointSizeF(Size > 0 ? Size : 10);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    return f;
}

double QRTextWidth(const TQRFont& font, const QString& text, double unitsPerInch)
{
    // Dots to report units: 600 dots are half an inch, so 12.7 with 25.4 units per inch and 48
    // with 96.
    return Advance(Measured(font), text) * unitsPerInch / kMeasureDpi;
}

double QRLineHeight(const TQRFont& font, double unitsPerInch)
{
    return Measured(font).metrics.height() * unitsPerInch / kMeasureDpi;
}

// Fills each line greedily with as many words as fit, paragraph by paragraph. The result is never
// empty: an empty text gives one empty line, which QRJustifiedLines relies on when it takes the
// first and last line.
QStringList QRBreakLines(const TQRFont& font, const QString& text, double width, double unitsPerInch, bool cutLongWords)
{
    TMeasured& m = Measured(font);
    // The limit is converted to dots once, so the loop compares cached widths directly: 50.8 mm at
    // 25.4 units per inch is 2400 dots.
    const double limit = width * kMeasureDpi / unitsPerInch;
    QStringList out;
    QString normalized = text;
    // The pair must be replaced before the lone '\r'; the other way round, one "\r\n" would become
    // two breaks and add an empty line.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalized.split(u'\n')) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QString line;
        // Repeated blanks yield empty words, which put the inner blanks back when joined. Blanks
        // at the start of a paragraph are lost, since an empty line simply takes the next word.
        const QStringList words = paragraph.split(u' ');
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // An empty line accepts its word however wide it is; the loop below then cuts it, or
            // leaves it whole when cutLongWords is false.
            if (Advance(m, candidate) <= limit || line.isEmpty()) {
                line = candidate;
            } else {
                out << line;
                line = word;
            }
            // A word longer than the line is cut where it stops fitting.
            while (cutLongWords && Advance(m, line) > limit && line.size() > 1) {
                // At least one character is taken each time, so the loop ends even with a zero
                // width. If four equal characters fit, "ABCDEFGHIJ" gives "ABCD" and "EFGH", and
                // "IJ" stays open for the next word to join.
                int n = line.size() - 1;
                while (n > 1 && Advance(m, line.left(n)) > limit) --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

QStringList QRJustifiedLines(const TQRFont& font, const QString& text, double width, double unitsPerInch)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList out;
    for (QString paragraph : normalized.split(u'\n')) {
        // A paragraph's leading blanks are its indent: held together with its first word.
        qsizetype lead = 0;
        while (lead < paragraph.size() && paragraph.at(lead) == u' ') paragraph[lead++] = QChar(0x00A0);
        // Called with one paragraph at a time, so the last line returned is the paragraph's end.
        // Cutting is off, which keeps the non-breaking indent whole on the first line.
        QStringList lines = QRBreakLines(font, paragraph, width, unitsPerInch, false);
        // The indent goes back to ordinary blanks, one for one; the first line is sure to hold all
        // of them.
        if (lead > 0) lines.first().replace(0, lead, QString(lead, u' '));
        // "one two three" broken after "two" becomes "one two" and "three\n"; an empty paragraph
        // becomes just "\n".
        lines.last() += u'\n';
        out << lines;
    }
    return out;
}

double QRRichTextHeight(const QString& html, const TQRFont& font, double width, double unitsPerInch)
{
    QTextDocument doc;
    // The layout must measure on the same 1200 dpi device that the width is converted for,
    // otherwise point sizes and line width would be in different scales.
    doc.documentLayout()->setPaintDevice(MeasureDevice());
    doc.setDefaultFont(font.ToQFont());
    // Qt's default document margin would narrow the text and add to the height.
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(width * kMeasureDpi / unitsPerInch);
    return doc.size().height() * unitsPerInch / kMeasureDpi;
}

// ---- Controls ---------------------------------------------------------------------------------------

TQRPrintable::TQRPrintable(TQRBand* parent, const QString& name) : Name(name), parent_(parent) {}

double TQRPrintable::MeasureHeight(TQRContext&) { return Height; }

void TQRPrintable::AddFrame(TQRContext& ctx, const QRectF& rect) const
{
    // For controls whose own page item carries no frame, such as images and barcodes; labels and
    // rich text set the frame on their item instead.
    if (!Frame.Any()) return;
    TQRPageItem item;
    item.kind = TQRPageItem::FrameOnly;
    item.rect = rect;
    item.frame = Frame;
    ctx.AddItem(std::move(item));
}

QString TQRCustomLabel::FinalText(TQRContext& ctx)
{
    QString value = ValueText(ctx);
    // OnPrint gets the text after any mask was applied, and before it is measured, so a changed
    // text also changes the line count and the height.
    if (OnPrint) OnPrint(value);
    return value;
}

QStringList TQRCustomLabel::BreakLines(TQRContext& ctx, const QString& text, double width) const
{
    return QRBreakLines(Font, text, width, ctx.unitsPerInch);
}

QString TQRCustomLabel::CachedText(TQRContext& ctx)
{
    // Measuring and printing a band see the same text, and OnPrint runs once per print.
    if (cacheSerial_ != ctx.bandSerial) {
        // Computing the text can have side effects: a TQRExpr with ResetAfterPrint clears its
        // totals, so a second evaluation for the same band would print the total already reset.
        cacheText_ = FinalText(ctx);
        cacheSerial_ = ctx.bandSerial;
    }
    return cacheText_;
}

TQRFont TQRCustomLabel::FittedFont(TQRContext& ctx, const QString& text) const
{
    TQRFont font = Font;
    const double upi = ctx.unitsPerInch;
    // The 0.01 tolerance absorbs rounding, so a text that fits exactly is not shrunk. Wrapped text
    // is judged by its total height alone; unwrapped text by one line's height and, unless
    // AutoSize lets it widen, by its width.
    auto fits = [&](const TQRFont& f) {
        const double lineHeight = QRLineHeight(f, upi);
        if (WordWrap) return QRBreakLines(f, text, Width, upi).size() * lineHeight <= Height + 0.01;
        return lineHeight <= Height + 0.01 && (AutoSize || QRTextWidth(f, text, upi) <= Width + 0.01);
    };
    while (font.Size > MinFontSize && !fits(font)) font.Size = std::max(MinFontSize, font.Size - 0.5);
    return font;
}

bool TQRCustomLabel::GrowsWithLines() const
{
    // MeasureHeight and Print both ask this method, so the height reserved for the band and the
    // rectangle printed agree. Rotated text never grows; a label without a band grows as if its
    // band could stretch.
    if (Angle != 0) return false;
    return AutoStretch || ((WordWrap || Justify) && (!parent_ || parent_->MayStretch));
}

double TQRCustomLabel::MeasureHeight(TQRContext& ctx)
{
    if (!GrowsWithLines()) return Height;
    const QString text = CachedText(ctx);
    TQRFont font = Font;
    // The font and the line breaking must be chosen as in Print, or the measured height would not
    // match the lines printed. AutoStretch wins over ShrinkToFit: the label grows and keeps its
    // size.
    if (ShrinkToFit && !AutoStretch) font = FittedFont(ctx, text);
    const QStringList lines = Justify ? QRJustifiedLines(font, text, Width, ctx.unitsPerInch)
                                      : QRBreakLines(font, text, Width, ctx.unitsPerInch);
    // Height is a minimum: with Height 5, three lines of 4 units give 12, and one line gives 5.
    return std::max(Height, lines.size() * QRLineHeight(font, ctx.unitsPerInch));
}

void TQRCustomLabel::Print(TQRContext& ctx, double bandTop, double bandHeight)
{
    Q_UNUSED(bandHeight);
    // Taken before the countOnly return, so OnPrint and the reset of an expression happen in the
    // counting pass just as in the printing one.
    const QString text = CachedText(ctx);
    // Uses up the cached text: another Print evaluates it again even if the band serial has not
    // changed.
    cacheSerial_ = -1;
    if (ctx.countOnly) return;
    QRectF rect(ctx.printableLeft + Left, bandTop + Top, Width, Height);
    TQRPageItem item;
    item.font = Font;
    if (ShrinkToFit && Angle == 0 && !AutoStretch) item.font = FittedFont(ctx, text);
    item.alignment = Alignment;
    item.angle = Angle;
    item.transparent = Transparent;
    item.background = Color;
    item.frame = Frame;
    if ((WordWrap || AutoStretch || Justify) && Angle == 0) {
        item.kind = Justify ? TQRPageItem::JustifiedLines : TQRPageItem::Lines;
        item.lineHeight = QRLineHeight(item.font, ctx.unitsPerInch);
        item.lines = Justify ? QRJustifiedLines(item.font, text, Width, ctx.unitsPerInch)
                             : QRBreakLines(item.font, text, Width, ctx.unitsPerInch);
        if (GrowsWithLines()) {
            rect.setHeight(std::max(Height, item.lines.size() * item.lineHeight));
        } else {
            // Whole lines only, and never silently.
            const int fit = std::max(1, int(Height / item.lineHeight + 0.01));
            if (item.lines.size() > fit) {
                qCWarning(lcReport).noquote() << "text of" << Name << "cut to" << fit << "of" << item.lines.size()
                                              << "lines: it does not fit its band";
                while (item.lines.size() > fit) item.lines.removeLast();
            }
        }
        if (Justify) {
            // Rebuilds running text from the lines: a marked line keeps its '\n', the others get
            // the blank lost at the break. The final chop removes the one separator left over,
            // whether '\n' or, after lines were cut, a blank.
            for (const QString& line : std::as_const(item.lines))
                item.text += line.endsWith(u'\n') ? line : line + u' ';
            item.text.chop(1);
        } else {
            item.text = item.lines.join(u'\n');
        }
    } else {
        item.kind = TQRPageItem::Text;
        item.text = text;
        if (AutoSize && Angle == 0) {
            // The rectangle takes the text's width and keeps the edge the alignment refers to.
            // With Left 10, Width 40 and a text 20 wide, it spans 30 to 50 right-aligned, 20 to 40
            // centred and 10 to 30 otherwise.
            const double w = QRTextWidth(item.font, text, ctx.unitsPerInch);
            if (Alignment == taRightJustify) rect.setLeft(rect.right() - w);
            else if (Alignment == taCenter) rect = QRectF(rect.center().x() - w / 2, rect.top(), w, rect.height());
            else rect.setWidth(w);
        }
    }
    item.rect = rect;
    ctx.AddItem(std::move(item));
}

TQRLabel::TQRLabel(TQRBand* parent, const QString& name, const QString& caption)
    : TQRCustomLabel(parent, name), Caption(caption)
{
    // The report's font is copied at construction; changing the report's font later does not reach
    // labels that already exist.
    if (parent && parent->Report()) Font = parent->Report()->Font;
}

QString TQRLabel::ValueText(TQRContext&) { return Caption; }

QString TQRDBText::ValueText(TQRContext& ctx)
{
    bool found = false;
    // Without a mask the source's own display text is printed; a mask needs the raw value, since
    // it cannot be applied to text already formatted.
    if (Mask.isEmpty()) {
        const QString text = ctx.FieldText(Source, DataField, found);
        if (!found) ctx.Warn(QStringLiteral("Campo \"%1\" não encontrado (%2).").arg(DataField, Name));
        return text;
    }
    const QVariant v = ctx.FieldValue(Source, DataField, found);
    if (!found) ctx.Warn(QStringLiteral("Campo \"%1\" não encontrado (%2).").arg(DataField, Name));
    return FormatValue(v, Mask);
}

TQRExpr::TQRExpr(TQRBand* parent, const QString& name, const QString& expression)
    : TQRCustomLabel(parent, name), Expression(expression), eval_(std::make_unique<TQRExprEval>())
{
    if (parent && parent->Report()) Font = parent->Report()->Font;
}

TQRExpr::~TQRExpr() = default;

void TQRExpr::Parse()
{
    // Parsing is lazy, so Expression may be assigned at any time before use. It is skipped only
    // for the same text parsed without error; a text that failed is parsed again on each call.
    if (parsed_ == Expression && (eval_->Empty() == Expression.trimmed().isEmpty()) && error_.isEmpty()) return;
    error_.clear();
    parsed_ = Expression;
    eval_->Parse(Expression, error_);
}

QVariant TQRExpr::Value(TQRContext& ctx)
{
    Parse();
    if (!error_.isEmpty()) return QVariant();
    QString err;
    QVariant v = eval_->Evaluate(ctx, err);
    if (!err.isEmpty()) ctx.Warn(err);
    return v;
}

void TQRExpr::Reset()
{
    Parse();
    eval_->Reset();
}

void TQRExpr::Accumulate(TQRContext& ctx)
{
    Parse();
    // Expressions without aggregates have nothing to add up per row and are evaluated only when
    // printed.
    if (!error_.isEmpty() || !eval_->HasAggregates()) return;
    QString err;
    eval_->Accumulate(ctx, err);
    if (!err.isEmpty()) ctx.Warn(err);
}

QString TQRExpr::ValueText(TQRContext& ctx)
{
    const QVariant v = Value(ctx);
    // The value is taken first, then the totals are cleared for the next group.
    if (ResetAfterPrint) eval_->Reset();
    return FormatValue(v, Mask);
}

TQRSysData::TQRSysData(TQRBand* parent, const QString& name, TQRSysDataType data)
    : TQRCustomLabel(parent, name), Data(data)
{
    if (parent && parent->Report()) Font = parent->Report()->Font;
}

QString TQRSysData::ValueText(TQRContext& ctx)
{
    QString v;
    switch (Data) {
    case qrsPageNumber: v = QString::number(ctx.pageNumber); break;
    case qrsPageCount: v = QString::number(ctx.pageCount); break;
    case qrsDate: v = rtl::DateToStr(rtl::Date()); break;
    // The clock is read each time the text is evaluated, so pages of a long run can show different
    // times.
    case qrsTime: v = rtl::TimeToStr(rtl::Now()); break;
    case qrsDateTime: v = rtl::DateTimeToStr(rtl::Now()); break;
    case qrsReportTitle: v = ctx.report->ReportTitle; break;
    case qrsDetailNo: v = QString::number(ctx.recordNumber); break;
    }
    return Text + v;
}

TQRMemo::TQRMemo(TQRBand* parent, const QString& name) : TQRCustomLabel(parent, name)
{
    // With wrapping on, a memo grows with its lines whenever its band may stretch, without needing
    // AutoStretch.
    WordWrap = true;
    if (parent && parent->Report()) Font = parent->Report()->Font;
}

QString TQRMemo::ValueText(TQRContext&) { return Lines.join(u'\n'); }

QString TQRDBMemo::ValueText(TQRContext& ctx)
{
    bool found = false;
    const QVariant v = ctx.FieldValue(Source, DataField, found);
    if (!found) ctx.Warn(QStringLiteral("Campo \"%1\" não encontrado (%2).").arg(DataField, Name));
    // Binary fields are taken as UTF-8 text; other types go through the general conversion.
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return QRValueText(v);
}

double TQRRichText::MeasureHeight(TQRContext& ctx)
{
    if (!AutoStretch) return Height;
    return std::max(Height, QRRichTextHeight(Html, Font, Width, ctx.unitsPerInch));
}

void TQRRichText::Print(TQRContext& ctx, double bandTop, double)
{
    if (ctx.countOnly) return;
    TQRPageItem item;
    item.kind = TQRPageItem::RichText;
    item.text = Html;
    item.font = Font;
    item.frame = Frame;
    // Uses MeasureHeight again, so the item is as tall as the space measured for it.
    item.rect = QRectF(ctx.printableLeft + Left, bandTop + Top, Width, MeasureHeight(ctx));
    ctx.AddItem(std::move(item));
}

void TQRShape::Print(TQRContext& ctx, double bandTop, double)
{
    if (ctx.countOnly) return;
    TQRPageItem item;
    item.kind = TQRPageItem::Shape;
    item.shape = Shape;
    item.penWidth = PenWidth;
    item.penColor = PenColor;
    item.brush = BrushColor;
    item.brushStyle = BrushStyle;
    item.rect = QRectF(ctx.printableLeft + Left, bandTop + Top, Width, Height);
    ctx.AddItem(std::move(item));
}

bool TQRImage::LoadFromFile(const QString& path)
{
    // The previous picture is dropped first, so a failed load leaves the control empty instead of
    // showing the old image.
    picture_ = QImage();
    error_.clear();
    if (path.trimmed().isEmpty() || !QFile::exists(path)) {
        error_ = QStringLiteral("Imagem não encontrada: \"%1\".").arg(path);
        return false;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the file, so photographs taken sideways appear upright.
    reader.setAutoTransform(true);
    if (!reader.read(&picture_)) {
        picture_ = QImage();
        error_ = QStringLiteral("Não foi possível ler a imagem \"%1\": %2.").arg(path, reader.errorString());
        return false;
    }
    return true;
}

void TQRImage::AddImage(TQRContext& ctx, const QImage& image, double bandTop) const
{
    const QRectF rect(ctx.printableLeft + Left, bandTop + Top, Width, Height);
    if (!image.isNull()) {
        TQRPageItem item;
        item.kind = TQRPageItem::Image;
        item.image = image;
        item.stretch = Stretch;
        item.center = Center;
        item.rect = rect;
        ctx.AddItem(std::move(item));
    }
    // Added even without a picture, so an empty image field still shows its frame, and after the
    // image in the page's item list.
    AddFrame(ctx, rect);
}

void TQRImage::Print(TQRContext& ctx, double bandTop, double)
{
    if (!ctx.countOnly) AddImage(ctx, picture_, bandTop);
}

void TQRDBImage::Print(TQRContext& ctx, double bandTop, double)
{
    if (ctx.countOnly) return;
    bool found = false;
    const QVariant v = ctx.FieldValue(Source, DataField, found);
    QImage image;
    // A null field is a normal case and gives no warning. An unknown field and bytes that are not
    // a readable image each give one, and the row still prints its frame.
    if (!found) ctx.Warn(QStringLiteral("Campo \"%1\" não encontrado (%2).").arg(DataField, Name));
    else if (!v.isNull() && !image.loadFromData(v.toByteArray()))
        ctx.Warn(QStringLiteral("O campo \"%1\" não contém uma imagem legível (%2).").arg(DataField, Name));
    AddImage(ctx, image, bandTop);
}

void TQRBarcode::Print(TQRContext& ctx, double bandTop, double)
{
    QString value = Text;
    if (!DataField.isEmpty()) {
        bool found = false;
        // A DataField takes precedence over Text; the null source means the main source's captured
        // record.
        value = QRValueText(ctx.FieldValue(nullptr, DataField, found));
        if (!found) ctx.Warn(QStringLiteral("Campo \"%1\" não encontrado (%2).").arg(DataField, Name));
    }
    // Runs in the counting pass too, as it does for labels; only the encoding is skipped there.
    if (OnPrint) OnPrint(value);
    if (ctx.countOnly) return;
    auto code = std::make_shared<TBarcode>(Kind, value, Options);
    // Copied before the symbol is moved into the page item, after which code is null. It is empty
    // when the text was encoded.
    error_ = code->ErrorText();
    const QRectF rect(ctx.printableLeft + Left, bandTop + Top, Width, Height);
    if (code->IsValid()) {
        TQRPageItem item;
        item.kind = TQRPageItem::Barcode;
        item.barcode = std::move(code);
        item.rect = rect;
        ctx.AddItem(std::move(item));
    } else {
        // An invalid text does not stop the report: the control's name and the reason become a
        // warning, and only the frame, if there is one, is printed.
        ctx.Warn(QStringLiteral("%1: %2").arg(Name, error_));
    }
    AddFrame(ctx, rect);
}
