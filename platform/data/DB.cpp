/*
 * Implements an in-memory dataset with field access, navigation, editing, filtering and cached
 * changes, plus the sources and links that carry its notifications to controls. Opening fills a
 * row store through DoOpen and DoFetch; the lists records_, hidden_, deleted_ and shownDropped_
 * hold row ids into it, and side_ holds an entry for a record that needs more than its row as
 * read. A field keeps no value of its own: it asks the dataset, which picks the record by its
 * state and reads the side entry before the store. Writes go to an edit buffer, which Post writes
 * at once or, with cached updates, leaves in side_ for ApplyUpdates.
 */
#include "platform/data/DB.h"

#include "platform/data/FilterExpr.h"
#include "platform/data/RowStore.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace data {

void ThrowOutOfRange(const QString& field, const QString& valueText)
{
    throw EDatabaseError(QStringLiteral("Valor fora do limite do campo %1: %2").arg(field, valueText));
}

QString NumberText(double d)
{
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("infinito") : QStringLiteral("-infinito");
    // The shortest digits that read back as the same double, so 0.1 is shown as 0.1 and not with a
    // tail of 17 digits.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Counts characters, not UTF-16 units: a surrogate pair is one. A text over the limit passes when
// the excess is spaces, which are cut off. With maxChars 3, "abc  " gives cut = 3 and returns
// "abc", while "abcd" is refused as 4 characters. A maxChars of 0 or less sets no limit, yet the
// text is still checked for broken surrogates.
QString CheckedText(const QString& field, const QString& text, int maxChars)
{
    qsizetype chars = 0;
    qsizetype cut = -1; // where the text passes maxChars characters
    for (qsizetype i = 0; i < text.size(); ++i, ++chars) {
        // i stands at the start of a character here, before the second half of a pair is skipped,
        // so the later cut cannot split a pair.
        if (maxChars > 0 && chars == maxChars && cut < 0) cut = i;
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            // Half a pair has no UTF-8 form. The position reported is in characters and starts at
            // 1. The scan runs to the end of the text, so this error comes before the one for
            // length.
            throw EDatabaseError(
                QStringLiteral("Texto com caractere inválido no campo %1 (posição %2)").arg(field).arg(chars + 1));
        }
    }
    if (cut < 0) return text;
    for (qsizetype i = cut; i < text.size(); ++i)
        if (text[i] != QLatin1Char(' '))
            throw EDatabaseError(QStringLiteral("Texto longo demais para o campo %1: %2 caracteres, o máximo é %3")
                                     .arg(field)
                                     .arg(chars)
                                     .arg(maxChars));
    return text.left(cut);
}

QString DecodeUtf8(const QString& field, const QByteArray& bytes)
{
    // Stateless makes a sequence broken off at the end of the bytes an error; a decoder with state
    // would hold it back and wait for the rest.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens in this assignment to a QString, as decode() returns a deferred
    // result. hasError() tells something about these bytes only after it.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EDatabaseError(QStringLiteral("Texto com codificação inválida para o campo %1 (não é UTF-8)").arg(field));
    return text;
}

// An invalid and a null variant count as the same, and a null equals nothing else: an empty text
// that is not null differs from it. The change detection of the edits rests on this, so clearing a
// field that held "" is a change.
bool SameValue(const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
    return aNull || bNull ? aNull == bNull : a == b;
}

} // namespace data

namespace {

using data::SameValue;

// What DataEvent spreads to the sources. deState passes even with controls disabled. deUpdateData
// is a request to the controls to hand in what they show, not a change, so it is not remembered
// while they are disabled.
enum DataEventKind { deActive, deDataSetChange, deScroll, deRecordChange, deState, deUpdateData };

bool IsNullVariant(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A whole number for a field of `bits` bits; out of range, NaN and infinity are refused.
qlonglong WholeNumber(const TField* f, const QVariant& v, int bits)
{
    // 16 and 32 select those widths and any other value the 64-bit range. The low bound follows
    // from the high one: 32767 gives -32767 - 1 = -32768.
    const qlonglong hi = bits == 16 ? 32767 : bits == 32 ? 2147483647LL : std::numeric_limits<qlonglong>::max();
    const qlonglong lo = -hi - 1;
    qlonglong n = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        int64_t parsed = 0;
        if (!rtl::TryStrToInt64(t, parsed)) {
            // Tells two failures apart. "99999999999999999999" is all digits and merely too large,
            // so it gets the range error with the field's name; "12x" goes on to the conversion
            // error below.
            static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
            if (digits.match(t).hasMatch()) data::ThrowOutOfRange(f->FieldName(), t);
            parsed = rtl::StrToInt64(t); // its own conversion error
        }
        if (parsed < lo || parsed > hi) data::ThrowOutOfRange(f->FieldName(), t);
        return parsed;
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
        v.metaType() == QMetaType::fromType<rtl::Currency>()) {
        const double d =
            v.metaType() == QMetaType::fromType<rtl::Currency>() ? v.value<rtl::Currency>().ToDouble() : v.toDouble();
        // Fractions round half away from zero: 2.5 gives 3 and -2.5 gives -3. NaN and infinity
        // pass unrounded to the test below, which refuses them.
        const double r = std::isfinite(d) ? std::round(d) : d;
        // The upper test uses -double(lo), not double(hi): for 64 bits hi is 2^63 - 1, which a
        // double can only hold as 2^63, so comparing with hi would let 2^63 through and the cast
        // would overflow. For 16 bits the test reads r >= 32768.
        if (!std::isfinite(r) || r < double(lo) || r >= -double(lo))
            data::ThrowOutOfRange(f->FieldName(), data::NumberText(d));
        n = qlonglong(r);
    } else if (v.typeId() == QMetaType::ULongLong) {
        // Checked while still unsigned: above the signed maximum the conversion would give a
        // negative number that could pass the range test below.
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(hi)) data::ThrowOutOfRange(f->FieldName(), QString::number(u));
        n = qlonglong(u);
    } else {
        n = v.toLongLong();
    }
    if (n < lo || n > hi) data::ThrowOutOfRange(f->FieldName(), QString::number(n));
    return n;
}

double FiniteNumber(const TField* f, double d)
{
    if (!std::isfinite(d)) data::ThrowOutOfRange(f->FieldName(), data::NumberText(d));
    return d;
}

// Brings a value to the form its field type keeps, so that later comparisons meet like with like:
// int or qlonglong for whole numbers, a double for float, currency and decimal fields, the date
// number for dates, bool, and bytes for blobs. Null in gives an invalid QVariant out. A value that
// cannot be converted raises an exception, and callers convert before they change a record.
QVariant Coerce(const TField* f, const QVariant& v)
{
    if (IsNullVariant(v)) return QVariant();
    const bool text = v.typeId() == QMetaType::QString;
    switch (f->DataType()) {
    case ftString:
    case ftMemo:
        if (v.typeId() == QMetaType::QByteArray) return data::DecodeUtf8(f->FieldName(), v.toByteArray());
        // The same number text AsString gives for a float field, in place of the QVariant's own
        // formatting.
        if (v.typeId() == QMetaType::Double) return rtl::FloatToStr(v.toDouble());
        return v.toString();
    case ftSmallint: return int(WholeNumber(f, v, 16));
    case ftInteger: return int(WholeNumber(f, v, 32));
    case ftLargeint: return WholeNumber(f, v, 64);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        if (text) return FiniteNumber(f, rtl::StrToFloat(v.toString().trimmed()));
        // A Currency is a scaled integer and cannot be NaN or infinite, so it needs no
        // FiniteNumber.
        if (v.metaType() == QMetaType::fromType<rtl::Currency>()) return v.value<rtl::Currency>().ToDouble();
        return FiniteNumber(f, v.toDouble());
    case ftDate:
    case ftTime:
    case ftDateTime:
        if (text) return rtl::StrToDateTime(v.toString().trimmed());
        if (v.typeId() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
        if (v.typeId() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
        return FiniteNumber(f, v.toDouble());
    case ftBoolean:
        if (text) {
            QString s = v.toString().trimmed();
            // The first letter decides, whatever its case: "Sim", "true" and "yes" are true, "não"
            // and "False" are false. An empty text has no letter and is refused here; SetAsString
            // turns it into a null before it gets this far.
            QChar c = s.isEmpty() ? QChar() : s[0].toUpper();
            if (c == 'S' || c == 'T' || c == 'Y' || c == '1') return true;
            if (c == 'N' || c == 'F' || c == '0') return false;
            throw rtl::EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(s));
        }
        return v.toBool();
    case ftBlob:
    case ftGraphic:
        // Text is kept as UTF-8 bytes, which AsString decodes as UTF-8 for blob fields, so it
        // reads back unchanged.
        if (text) return v.toString().toUtf8();
        return v.toByteArray();
    case ftUnknown: return v;
    }
    return v;
}

bool IsNumericType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat || t == ftCurrency || t == ftBCD;
}

} // namespace

// ---- TField ---------------------------------------------------------------------------------

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, TFieldKind kind, int size)
    : dataSet_(dataSet), fieldName_(fieldName), type_(type), kind_(kind), size_(size)
{
}

TField::~TField() = default;

bool TField::IsNull() const { return dataSet_->FieldIsNull(this); }
QVariant TField::Value() const { return dataSet_->GetFieldValue(this); }

// The accessors read a row as read straight from the row store where the QVariant would give
// the same: text of a text column, numbers of numeric and date columns.
QString TField::AsString() const
{
    uint32_t id = 0;
    if ((type_ == ftString || type_ == ftMemo) && dataSet_->ReadsStoredRow(this, id) &&
        dataSet_->store_->KindOf(dataIndex) == data::RowStore::kText)
        return dataSet_->store_->IsNull(id, dataIndex) ? QString() : dataSet_->store_->Text(id, dataIndex);
    QVariant v = Value();
    if (IsNullVariant(v)) return QString();
    switch (type_) {
    case ftFloat:
    case ftCurrency:
    case ftBCD: return rtl::FloatToStr(v.toDouble());
    case ftDate: return rtl::DateToStr(v.toDouble());
    case ftTime: return rtl::TimeToStr(v.toDouble());
    case ftDateTime: {
        // A date-time with no time part shows the date alone: 45000.0 equals its floor and gives a
        // date, 45000.5 gives date and time.
        double d = v.toDouble();
        return d == std::floor(d) ? rtl::DateToStr(d) : rtl::DateTimeToStr(d);
    }
    // The same two words SetAsBoolean stores in a text field, whose first letters AsBoolean and
    // Coerce understand.
    case ftBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBlob:
    case ftGraphic: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

int TField::AsInteger() const { return int(AsLargeInt()); }

// Null reads as 0. A fraction rounds half away from zero on both routes, so 2.5 gives 3 whether it
// comes from the store or from a QVariant. A text field is trimmed and parsed.
int64_t TField::AsLargeInt() const
{
    uint32_t id = 0;
    if (dataSet_->ReadsStoredRow(this, id)) {
        const data::RowStore& rows = *dataSet_->store_;
        const auto kind = rows.KindOf(dataIndex);
        // A numeric column answers without building a QVariant. Whole kinds return their integer
        // as it is, so a large 64-bit key does not lose digits in a double.
        if (data::RowStore::IsNumber(kind)) {
            if (rows.IsNull(id, dataIndex)) return 0;
            if (data::RowStore::IsWhole(kind)) return rows.Whole(id, dataIndex);
            return int64_t(std::llround(rows.Number(id, dataIndex)));
        }
    }
    QVariant v = Value();
    if (IsNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::QString) return rtl::StrToInt64(v.toString().trimmed());
    if (v.typeId() == QMetaType::Double) return int64_t(std::llround(v.toDouble()));
    return v.toLongLong();
}

double TField::AsFloat() const
{
    uint32_t id = 0;
    if (dataSet_->ReadsStoredRow(this, id) && data::RowStore::IsNumber(dataSet_->store_->KindOf(dataIndex)))
        return dataSet_->store_->IsNull(id, dataIndex) ? 0 : dataSet_->store_->Number(id, dataIndex);
    QVariant v = Value();
    if (IsNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::QString) return rtl::StrToFloat(v.toString().trimmed());
    return v.toDouble();
}

rtl::Currency TField::AsCurrency() const
{
    // A NUMERIC/DECIMAL column is read from its scaled integer, never through a double, so every
    // digit of a large amount stays.
    uint32_t id = 0;
    if (dataSet_->ReadsStoredRow(this, id)) {
        const data::RowStore& store = *dataSet_->store_;
        const auto kind = store.KindOf(dataIndex);
        if (kind == data::RowStore::kScaled32 || kind == data::RowStore::kScaled64) {
            if (store.IsNull(id, dataIndex)) return rtl::Currency();
            const int64_t raw = store.ScaledRaw(id, dataIndex);
            const int scale = store.ScaleOf(dataIndex);
            // Currency keeps four decimals, so a smaller scale is widened by a power of ten. With
            // scale 2, raw 1234 (12.34) gets factor 100 and becomes 123400, that is 12.3400.
            if (scale <= 4) {
                int64_t factor = 1;
                for (int i = scale; i < 4; ++i) factor *= 10;
                int64_t v = 0;
                // When the product does not fit in 64 bits, nothing is returned here and control
                // falls to the conversion through AsFloat at the end.
                if (!__builtin_mul_overflow(raw, factor, &v)) return rtl::Currency::FromRaw(v);
            } else {
                // More than four decimals are rounded in integers. With scale 6, raw 1234550
                // (1.234550) gets divisor 100, q = 12345 and r = 50; twice is 100, which reaches
                // the divisor, so the result is 12346, or 1.2346. For -1234550 the remainder is
                // -50, twice is again 100, and q moves to -12346.
                int64_t divisor = 1;
                for (int i = 4; i < scale; ++i) divisor *= 10;
                // Half away from zero, as Currency rounds a double.
                const int64_t q = raw / divisor, r = raw % divisor;
                const int64_t twice = r < 0 ? -2 * r : 2 * r;
                return rtl::Currency::FromRaw(twice >= divisor ? q + (raw < 0 ? -1 : 1) : q);
            }
        }
    }
    // For the other column kinds, for values held in an entry or the edit buffer, and for nulls,
    // which AsFloat gives as 0.
    return rtl::Currency(AsFloat());
}

rtl::TDateTime TField::AsDateTime() const
{
    uint32_t id = 0;
    if (dataSet_->ReadsStoredRow(this, id) && data::RowStore::IsNumber(dataSet_->store_->KindOf(dataIndex)))
        return dataSet_->store_->IsNull(id, dataIndex) ? 0 : dataSet_->store_->Number(id, dataIndex);
    QVariant v = Value();
    if (IsNullVariant(v)) return 0;
    if (v.typeId() == QMetaType::QString) return rtl::StrToDateTime(v.toString().trimmed());
    return v.toDouble();
}

bool TField::AsBoolean() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        QChar c = s.isEmpty() ? QChar() : s[0].toUpper();
        if (c == 'S' || c == 'T' || c == 'Y') return true;
        // An empty text reads as false here, as a null does, although Coerce refuses it for a
        // boolean field.
        if (c == 'N' || c == 'F' || c.isNull()) return false;
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(s));
    }
    return v.toBool();
}

// Bytes come back as stored; another type gives the UTF-8 of its AsString text, so a text field
// can be saved to a file as well. Null gives an empty array.
QByteArray TField::AsBytes() const
{
    QVariant v = Value();
    if (IsNullVariant(v)) return QByteArray();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return AsString().toUtf8();
}

void TField::SetValue(const QVariant& v) { dataSet_->SetFieldValue(this, v); }
void TField::SetAsString(const QString& v)
{
    // A handler takes over the whole assignment: unless it sets the field itself, nothing is
    // stored.
    if (OnSetText) {
        OnSetText(this, v);
        return;
    }
    // An empty text clears a non-text field, as typing nothing in a numeric edit does.
    if (v.isEmpty() && type_ != ftString && type_ != ftMemo) SetValue(QVariant());
    else SetValue(v);
}
void TField::SetAsInteger(int v) { SetValue(v); }
void TField::SetAsLargeInt(int64_t v) { SetValue(qlonglong(v)); }
void TField::SetAsFloat(double v) { SetValue(v); }
void TField::SetAsCurrency(rtl::Currency v) { SetValue(v.ToDouble()); }
void TField::SetAsDateTime(rtl::TDateTime v) { SetValue(v); }
// A text field stores the words AsString uses for a boolean, so AsBoolean reads the value back by
// its first letter.
void TField::SetAsBoolean(bool v)
{
    if (type_ == ftString) SetValue(v ? QStringLiteral("True") : QStringLiteral("False"));
    else SetValue(v);
}
void TField::SetAsBytes(const QByteArray& v) { SetValue(v); }
void TField::Clear() { SetValue(QVariant()); }

// Reads the whole file into memory and assigns it like any other value, so the dataset must accept
// a write at that moment. In a text or memo field the bytes must be UTF-8, or Coerce refuses them.
void TField::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    SetAsBytes(f.readAll());
}

void TField::SaveToFile(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("Não foi possível criar o arquivo %1").arg(path));
    f.write(AsBytes());
}

QString TField::DisplayText() const
{
    // The handler runs before the null test, so it can supply a text for an empty field as well.
    // The last argument is true here, for showing, and false in Text(), for editing.
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<TField*>(this), t, true);
        return t;
    }
    if (IsNull()) return QString();
    if (!DisplayFormat.isEmpty()) {
        // A number goes through a double for formatting. A format on a text, boolean or blob field
        // has no effect, and the plain text is returned.
        if (IsNumericType(type_)) return rtl::FormatFloat(DisplayFormat, AsFloat());
        if (type_ == ftDate || type_ == ftTime || type_ == ftDateTime)
            return rtl::FormatDateTime(DisplayFormat, AsDateTime());
    }
    return AsString();
}

// The text an edit starts from. EditFormat applies to numeric types alone; a date shows its
// AsString form here even when DisplayFormat is set.
QString TField::Text() const
{
    if (OnGetText) {
        QString t;
        OnGetText(const_cast<TField*>(this), t, false);
        return t;
    }
    if (IsNull()) return QString();
    if (!EditFormat.isEmpty() && IsNumericType(type_)) return rtl::FormatFloat(EditFormat, AsFloat());
    return AsString();
}

// A width in characters. One set by the program wins; else a text field takes its size held
// between 1 and 60, so size 0 gives 1 and size 200 gives 60. The 5 of a boolean fits "False", the
// longer of its two texts.
int TField::GetDisplayWidth() const
{
    if (DisplayWidth > 0) return DisplayWidth;
    switch (type_) {
    case ftString: return std::max(1, std::min(size_, 60));
    case ftDate: return 10;
    case ftDateTime: return 19;
    case ftTime: return 8;
    case ftBoolean: return 5;
    case ftMemo:
    case ftBlob:
    case ftGraphic: return 10;
    default: return 10;
    }
}

// ---- TDataLink / TDataSource ------------------------------------------------------------------

TDataLink::~TDataLink()
{
    // The source keeps a plain pointer to the link and would go on notifying a destroyed object
    // without this.
    if (dataSource_) dataSource_->RemoveLink(this);
}

// The link's own pointer is changed by RemoveLink and AddLink, so the two sides stay in step. The
// two notifications also come when ds is null, which lets the link drop what it showed of the old
// source.
void TDataLink::SetDataSource(TDataSource* ds)
{
    if (ds == dataSource_) return;
    if (dataSource_) dataSource_->RemoveLink(this);
    if (ds) ds->AddLink(this);
    ActiveChanged();
    DataSetChanged();
}

TDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }
bool TDataLink::Active() const { return DataSet() && DataSet()->Active(); }

// Neither side owns the other, so each end forgets this source. The links are not notified here;
// they find a null source the next time they ask.
TDataSource::~TDataSource()
{
    if (dataSet_) dataSet_->DetachDataSource(this);
    for (auto* l : links_) l->dataSource_ = nullptr;
}

// The old dataset lets go before the new one takes the source, so two datasets do not notify it at
// once. All three notifications are sent for a null ds too, which then reads as dsInactive.
void TDataSource::SetDataSet(TDataSet* ds)
{
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->DetachDataSource(this);
    dataSet_ = ds;
    if (dataSet_) dataSet_->AttachDataSource(this);
    NotifyActiveChanged();
    NotifyDataSetChanged();
    NotifyStateChanged();
}

TDataSetState TDataSource::State() const { return dataSet_ ? dataSet_->State() : dsInactive; }

// Starts an edit from dsBrowse alone. In an edit or insert already running, or on a closed
// dataset, the call does nothing.
void TDataSource::Edit()
{
    if (AutoEdit && dataSet_ && dataSet_->State() == dsBrowse) dataSet_->Edit();
}

void TDataSource::AddLink(TDataLink* link)
{
    // A link added twice would be notified twice for each event.
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
    link->dataSource_ = this;
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (link->dataSource_ == this) link->dataSource_ = nullptr;
}

// Links may unregister themselves while notified, so iterate over a copy.
void TDataSource::NotifyActiveChanged()
{
    auto copy = links_;
    for (auto* l : copy) l->ActiveChanged();
}

void TDataSource::NotifyDataSetChanged()
{
    auto copy = links_;
    for (auto* l : copy) l->DataSetChanged();
    // A null field tells the handler that the record as a whole may differ; NotifyRecordChanged
    // passes the one field. The links have already reacted when the handler runs.
    data::Invoke(OnDataChange, this, nullptr);
}

void TDataSource::NotifyScrolled(int distance)
{
    auto copy = links_;
    for (auto* l : copy) l->DataSetScrolled(distance);
    data::Invoke(OnDataChange, this, nullptr);
}

void TDataSource::NotifyRecordChanged(TField* f)
{
    auto copy = links_;
    for (auto* l : copy) l->RecordChanged(f);
    data::Invoke(OnDataChange, this, f);
}

void TDataSource::NotifyStateChanged()
{
    auto copy = links_;
    for (auto* l : copy) l->StateChanged();
    data::Invoke(OnStateChange, this);
}

void TDataSource::NotifyUpdateData()
{
    auto copy = links_;
    for (auto* l : copy) l->UpdateData();
    data::Invoke(OnUpdateData, this);
}

// ---- TDataSet -------------------------------------------------------------------------------

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Works on a copy because SetDataSet(nullptr) calls back into DetachDataSource, which erases
    // from the list being walked.
    auto sources = dataSources_;
    for (auto* ds : sources) ds->SetDataSet(nullptr);
}

void TDataSet::AttachDataSource(TDataSource* ds)
{
    if (std::find(dataSources_.begin(), dataSources_.end(), ds) == dataSources_.end()) dataSources_.push_back(ds);
}

void TDataSet::DetachDataSource(TDataSource* ds)
{
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), ds), dataSources_.end());
}

void TDataSet::DataEvent(int kind, TField* f)
{
    if (kind == deState) {
        // State changes always reach the sources, as in the VCL, even with controls disabled.
        auto copy = dataSources_;
        for (auto* ds : copy) ds->NotifyStateChanged();
        return;
    }
    if (disableCount_ > 0) {
        // However many changes come in while disabled, one flag is kept, and EnableControls
        // answers it with a single data set notification. What kind of change it was is not kept.
        if (kind != deUpdateData) changedWhileDisabled_ = true;
        return;
    }
    auto copy = dataSources_;
    for (auto* ds : copy) {
        switch (kind) {
        case deActive:
            // Links first learn that the dataset opened or closed and then that its data differs,
            // so they can set up their fields before they read values.
            ds->NotifyActiveChanged();
            ds->NotifyDataSetChanged();
            break;
        case deDataSetChange: ds->NotifyDataSetChanged(); break;
        case deScroll: ds->NotifyScrolled(0); break;
        case deRecordChange: ds->NotifyRecordChanged(f); break;
        case deUpdateData: ds->NotifyUpdateData(); break;
        default: break;
        }
    }
}

void TDataSet::FireScrolled(int distance)
{
    if (disableCount_ > 0) {
        // The distance is lost while controls are disabled: the refresh on enabling is a full one,
        // which does not need it.
        changedWhileDisabled_ = true;
        return;
    }
    auto copy = dataSources_;
    for (auto* ds : copy) ds->NotifyScrolled(distance);
}

void TDataSet::NotifyDataSetChanged() { DataEvent(deDataSetChange); }

void TDataSet::SetState(TDataSetState s)
{
    if (state_ == s) return;
    state_ = s;
    DataEvent(deState);
}

void TDataSet::CheckActive() const
{
    if (state_ == dsInactive)
        throw EDatabaseError(
            QStringLiteral("%1: operação não permitida com o conjunto de dados fechado").arg(ShownName()));
}

void TDataSet::CheckInactive() const
{
    if (state_ != dsInactive)
        throw EDatabaseError(
            QStringLiteral("%1: operação não permitida com o conjunto de dados aberto").arg(ShownName()));
}

TField* TDataSet::AddField(const QString& name, TFieldType type, int size)
{
    CheckInactive();
    persistent_.push_back(std::make_unique<TField>(this, name, type, fkData, size));
    // One persistent data field turns off the automatic ones in BindFields: columns without an
    // AddField then have no field. Calculated and lookup fields do not set this, so they can be
    // added to a dataset whose data fields are automatic.
    persistentData_ = true;
    return persistent_.back().get();
}

TField* TDataSet::AddCalcField(const QString& name, TFieldType type, int size)
{
    CheckInactive();
    persistent_.push_back(std::make_unique<TField>(this, name, type, fkCalculated, size));
    return persistent_.back().get();
}

// Nothing is resolved here: the names, several of them parted by ';', are looked up when
// ComputeCalc needs the value, so a wrong name shows up then. The dataset pointer is not owned.
TField* TDataSet::AddLookupField(const QString& name, TDataSet* lookupDataSet, const QString& keyFields,
                                 const QString& lookupKeyFields, const QString& lookupResultField, TFieldType type,
                                 int size)
{
    CheckInactive();
    persistent_.push_back(std::make_unique<TField>(this, name, type, fkLookup, size));
    TField* f = persistent_.back().get();
    f->LookupDataSet = lookupDataSet;
    f->KeyFields = keyFields;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    return f;
}

// One counter for the whole process, so a number is not used twice, not even by two datasets, and
// a cache stamped with it can tell that it is stale. It starts at 1, as 0 is incremented before
// use.
uint64_t TDataSet::NextFieldsGeneration()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

void TDataSet::BindFields(const std::vector<ColumnInfo>& columns)
{
    // Persistent fields keep their objects (and the pointers screens hold) across opens. The
    // generation changes before the old fields go and again once the new ones are all there.
    fieldsGeneration_ = NextFieldsGeneration();
    // Emptied before autoFields_, which owns the objects some of these pointers name.
    fields_.clear();
    autoFields_.clear();
    calcCount_ = 0;
    if (persistentData_) {
        // Names are matched without regard to case, and the first of two columns with the same
        // name wins. A persistent field whose column is not in the result stops the opening.
        for (auto& p : persistent_) {
            if (p->FieldKind() != fkData) continue;
            int col = -1;
            for (size_t i = 0; i < columns.size() && col < 0; ++i)
                if (columns[i].name.compare(p->FieldName(), Qt::CaseInsensitive) == 0) col = int(i);
            if (col < 0) throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(p->FieldName()));
            p->dataIndex = col;
        }
    } else {
        for (size_t i = 0; i < columns.size(); ++i) {
            auto f = std::make_unique<TField>(this, columns[i].name, columns[i].type, fkData, columns[i].size);
            f->dataIndex = int(i);
            fields_.push_back(f.get());
            autoFields_.push_back(std::move(f));
        }
    }
    // Calculated and lookup fields come after the automatic ones; with persistent data fields, the
    // order is that in which the fields were added.
    for (auto& p : persistent_) fields_.push_back(p.get());
    for (TField* f : fields_) {
        if (f->FieldKind() == fkData) {
            const ColumnInfo& c = columns[size_t(f->dataIndex)];
            // The column fills in only what the program left open: a type or size given with
            // AddField stays. ReadOnly is switched on by the column but not off, so a field the
            // program made read-only remains so.
            if (f->DataType() == ftUnknown) f->SetDataType(c.type);
            if (f->Size() == 0) f->SetSize(c.size);
            f->SetScale(c.scale);
            f->origin = c.origin;
            f->inKey = c.inKey;
            if (c.readOnly) f->ReadOnly = true;
        } else {
            // dataIndex has two meanings: for a data field it is the column in the store, for the
            // others the slot in a record's calc vector. Code that uses it must look at FieldKind
            // first.
            f->dataIndex = calcCount_++;
        }
    }
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->SetIndex(int(i));
    // A name map built while the fields were half bound carries the earlier number and is rebuilt
    // at the next search.
    fieldsGeneration_ = NextFieldsGeneration();
}

TField* TDataSet::Fields(int i) const
{
    if (i < 0 || i >= int(fields_.size()))
        throw EDatabaseError(QStringLiteral("Índice de campo fora dos limites: %1").arg(i));
    return fields_[size_t(i)];
}

namespace {

// A hash of the name that names differing only in case share.
size_t CaseBlindHash(const QString& name)
{
    // Seeded with the length, so names of different lengths tend to part at once.
    size_t h = size_t(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // ASCII letters are folded by arithmetic, others through QChar. "ID" and "id" both go 2,
        // then 2 * 31 + 105 = 167, then 167 * 31 + 100 = 5277.
        h = h * 31 + (u < 128 ? (u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode());
    }
    return h;
}

// The case-blind comparison, after the exact one that names as written mostly pass.
bool SameName(const QString& a, const QString& b) { return a == b || a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TField* TDataSet::FindField(const QString& name) const
{
    // A wide row is looked up by name for every value a screen reads or writes: by a hash of the
    // open dataset's fields, the first of a name as in their order.
    if (state_ != dsInactive) {
        // The map is rebuilt at the first search after the fields change, not at each binding.
        if (byNameGeneration_ != fieldsGeneration_) {
            byName_.clear();
            for (TField* f : fields_) byName_.emplace(CaseBlindHash(f->FieldName()), f);
            byNameGeneration_ = fieldsGeneration_;
        }
        // Two different names can share a hash, so each candidate is compared, and among true
        // matches the lowest Index wins, as a walk through fields_ would find it.
        TField* first = nullptr;
        const auto [from, to] = byName_.equal_range(CaseBlindHash(name));
        for (auto it = from; it != to; ++it)
            if (SameName(it->second->FieldName(), name) && (!first || it->second->Index() < first->Index()))
                first = it->second;
        if (first) return first;
    }
    // (a name the hash misses is looked for one by one, as the comparison folds its case)
    const qsizetype n = name.size();
    // The hash folds single UTF-16 units, while the comparison folds whole characters, so a letter
    // written as a surrogate pair can match here after the map missed it. Names of unequal length
    // are passed over without comparing.
    for (TField* f : fields_)
        if (f->FieldName().size() == n && f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f;
    // fields_ is empty while closed, so the persistent fields are searched directly; this lets a
    // program reach them by name before opening.
    if (state_ == dsInactive)
        for (auto& p : persistent_)
            if (p->FieldName().size() == n && p->FieldName().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    if (TField* f = FindField(name)) return f;
    QString owner = Name.isEmpty() ? QString() : Name + QStringLiteral(": ");
    throw EDatabaseError(QStringLiteral("%1Campo '%2' não encontrado").arg(owner, name));
}

QStringList TDataSet::FieldNames() const
{
    QStringList out;
    for (TField* f : fields_) out << f->FieldName();
    return out;
}

// Does nothing on an open dataset. The fields are bound before the first row is read, because a
// filter running on the rows reads its values through them.
void TDataSet::Open()
{
    if (state_ != dsInactive) return;
    data::Invoke(BeforeOpen, this);
    std::vector<ColumnInfo> columns;
    auto store = std::make_unique<data::RowStore>();
    DoOpen(columns, *store);
    columns_ = columns;
    BindFields(columns_);
    // Must come before StartRows: FetchMore refuses to read while dsInactive, and EnsureRecord,
    // which waits for a row or the end of the result, would then loop without end.
    state_ = dsBrowse;
    try {
        StartRows(std::move(store));
    } catch (...) {
        // Reached when the first packet or the filter run on it fails. The cursor and rows are
        // dropped and the error goes on to the caller; the sources have not been told of an
        // opening, as the events come further down.
        state_ = dsInactive;
        DoClose();
        records_.clear();
        hidden_.clear();
        side_.clear();
        store_.reset();
        throw;
    }
    // -1 stands for "no record"; an empty result is at its beginning and its end at once.
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    modified_ = false;
    DataEvent(deState);
    DataEvent(deActive);
    data::Invoke(AfterOpen, this);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

// Drops an edit in progress and the cached changes unwritten, without running the cancel or post
// events. BeforeClose is the last moment at which the records can still be read.
void TDataSet::Close()
{
    if (state_ == dsInactive) return;
    data::Invoke(BeforeClose, this);
    DoClose();
    WatchEnded();
    records_.clear();
    hidden_.clear();
    deleted_.clear();
    shownDropped_.clear();
    side_.clear();
    // The pointer goes together with what it points into: an entry of side_ during an insert,
    // editCopy_ during an edit.
    editBuffer_ = nullptr;
    editCopy_.reset();
    store_.reset();
    added_ = 0;
    moreRows_ = false;
    dropped_ = 0;
    droppedHidden_ = 0;
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = dsInactive;
    // Automatic fields go with the records; persistent ones stay.
    fieldsGeneration_ = NextFieldsGeneration();
    fields_.clear();
    autoFields_.clear();
    DataEvent(deState);
    DataEvent(deActive);
    data::Invoke(AfterClose, this);
}

void TDataSet::CheckReadAgainKeepsPending() const
{
    // With nothing pending, nothing written in an open transaction and nothing shown over the
    // rows, a new reading loses nothing. Otherwise the result needs a key column, by which
    // ReopenKeepingPosition finds the rows again.
    if (!UpdatesPending() && !awaitingApply_ && !HoldsShown()) return;
    for (const ColumnInfo& c : columns_)
        if (c.inKey) return;
    throw EDatabaseError(QStringLiteral("%1: há alterações pendentes que ainda não foram gravadas; grave-as ou "
                                        "cancele-as antes de ler os dados de novo")
                             .arg(ShownName()));
}

// Lets a reading for other link values go ahead only if each pending record carries those very
// values. A change made under master 5 is refused when the new value is 6, since its row would not
// be in the new result. A value missing from the list counts as null.
void TDataSet::CheckPendingBelongTo(const QStringList& fields, const QVariantList& values, const QString& master) const
{
    if (!UpdatesPending() && !awaitingApply_) return;
    auto refuse = [&] {
        throw EDatabaseError(
            QStringLiteral("%1: há alterações pendentes do registro atual de %2; grave-as ou cancele-as "
                           "antes de mudar de registro")
                .arg(ShownName(), master.isEmpty() ? QStringLiteral("mestre") : master));
    };
    std::vector<const TField*> linked;
    for (const QString& name : fields) {
        const TField* f = FindField(name);
        // Without a data field for the link there is no telling whose the changes are, so they are
        // taken as belonging to another record.
        if (!f || f->FieldKind() != fkData) refuse();
        linked.push_back(f);
    }
    if (linked.empty()) refuse();
    for (auto& [id, r] : side_) {
        // A record written in a transaction still open is checked as well, whatever its status.
        if (r.status == usUnmodified && !r.appliedMark) continue;
        for (size_t k = 0; k < linked.size(); ++k)
            if (data::CompareValues(DataValue(id, linked[k]->dataIndex), values.value(int(k))) != 0) refuse();
    }
}

// Reads the result again and returns to the same record, by key if there is one and by position if
// not. The work comes in three steps: copy out of the old store what must survive, read anew, and
// lay the copies over the new rows. The order matters, because StartRows clears the lists and
// side_ and replaces the store.
void TDataSet::ReopenKeepingPosition()
{
    CheckReadAgainKeepsPending();
    std::vector<QVariant> keyValues;
    std::vector<TField*> keyFields;
    // The position is kept besides the key, for a result without a key column or a record that is
    // gone.
    int recNo = cur_;
    if (cur_ >= 0)
        for (TField* f : fields_)
            if (f->FieldKind() == fkData && f->inKey) {
                keyFields.push_back(f);
                keyValues.push_back(f->Value());
            }
    // Pending changes (and those written in a transaction still open) survive the new reading:
    // each goes back onto the row the database now shows for it, matched by the primary key, or
    // stays a record of its own when the database shows no such row.
    struct Carried {
        TRecordData rec;
        std::vector<QVariant> key; // empty: no row of the database stands for it
        bool visible = true;
        bool dropped = false; // dropped from the view
    };
    std::vector<Carried> carried;
    std::vector<int> keyColumns;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].inKey) keyColumns.push_back(int(i));
    auto keyOf = [&](const std::vector<QVariant>& values) {
        std::vector<QVariant> key;
        for (int c : keyColumns) key.push_back(values.size() > size_t(c) ? values[size_t(c)] : QVariant());
        return key;
    };
    // The four lists are walked as one. The records dropped from the view are put last, so an
    // index of firstDropped or more identifies them without a further mark.
    std::vector<RecId> order(records_);
    order.insert(order.end(), hidden_.begin(), hidden_.end());
    order.insert(order.end(), deleted_.begin(), deleted_.end());
    order.insert(order.end(), shownDropped_.begin(), shownDropped_.end());
    const size_t firstDropped = order.size() - shownDropped_.size();
    for (size_t at = 0; at < order.size(); ++at) {
        const RecId id = order[at];
        const TRecordData* e = EntryOf(id);
        const bool dropped = at >= firstDropped;
        // A record with no entry, or whose entry holds nothing but calculated values or an
        // unchanged copy, is left out: the new reading brings it by itself.
        if (!dropped &&
            (!e || (e->status == usUnmodified && !e->appliedMark && e->shownFrom.empty() && !e->shownAdded)))
            continue;
        Carried c;
        c.dropped = dropped;
        if (!e) {
            // A dropped record may have no entry. Its values are taken now for the sake of the key
            // by which the new row must be dropped again.
            c.rec.values = DataValues(id);
            c.rec.valuesHeld = true;
            c.key = keyOf(c.rec.values);
            c.visible = false;
            carried.push_back(std::move(c));
            continue;
        }
        const TRecordData& r = *e;
        c.rec = r;
        // An entry may rely on the old store for its values, and that store is about to go.
        if (!c.rec.valuesHeld) {
            c.rec.values = DataValues(id);
            c.rec.valuesHeld = true;
        }
        c.rec.calcValid = false;
        c.visible = r.status != usDeleted && !dropped;
        // What the database holds for it as this connection reads it now.
        if (r.appliedMark) {
            // Once written, the database shows the new values to this connection, so the key is
            // the present one. A written deletion has no row left and keeps an empty key.
            if (r.status != usDeleted) c.key = keyOf(c.rec.values);
        } else if (r.status != usInserted && !r.shownAdded) {
            // Before writing, the database still has the row as read. If the key was changed from
            // 5 to 7 and not yet applied, the search must be for 5, which original holds. An
            // inserted or merely shown record keeps an empty key.
            c.key = keyOf(!r.original.empty() ? r.original : !r.shownFrom.empty() ? r.shownFrom : c.rec.values);
        }
        carried.push_back(std::move(c));
    }
    std::vector<ColumnInfo> columns;
    auto store = std::make_unique<data::RowStore>();
    DoClose();
    DoOpen(columns, *store);
    StartRows(std::move(store));
    if (!carried.empty()) {
        // The matching row may lie anywhere in the result, so the whole of it is read first.
        FetchAll();
        for (Carried& c : carried) {
            int at = -1;
            std::vector<RecId>* list = nullptr;
            if (!c.key.empty())
                for (auto* l : {&records_, &hidden_}) {
                    for (size_t i = 0; at < 0 && i < l->size(); ++i) {
                        bool all = true;
                        for (size_t k = 0; k < keyColumns.size() && all; ++k)
                            all = data::CompareValues(DataValue((*l)[i], keyColumns[k]), c.key[k]) == 0;
                        if (all) {
                            at = int(i);
                            list = l;
                        }
                    }
                    if (at >= 0) break;
                }
            RecId id;
            if (at >= 0) {
                id = (*list)[size_t(at)];
                // A deleted or dropped record must leave the list in which the new reading put it;
                // its entry still names the same row id.
                if (!c.visible) list->erase(list->begin() + at);
            } else {
                // No row stands for the record, so it gets an id of its own in the new store, and
                // if visible it goes after the rows read.
                id = store_->AddEmpty();
                if (c.visible) records_.push_back(id);
            }
            if (c.dropped) shownDropped_.push_back(id);
            else if (!c.visible) deleted_.push_back(id);
            side_[id] = std::move(c.rec);
        }
        // The carried values can change which records pass the filter, and it was run above on the
        // values as read.
        if (filtered_) ApplyFilterToAll();
    }
    int found = -1;
    if (!keyFields.empty()) {
        // Reads on packet by packet until the key turns up, so a record near the start does not
        // cost the whole result.
        for (size_t i = 0; found < 0 && (i < records_.size() || EnsureRecord(int(i))); ++i) {
            bool all = true;
            for (size_t k = 0; k < keyFields.size() && all; ++k)
                all = data::CompareValues(DataValue(records_[i], keyFields[k]->dataIndex), keyValues[k]) == 0;
            if (all) found = int(i);
        }
    }
    // Falls back on the old position, held inside the list: index 12 in a result that now has 10
    // rows becomes 9.
    if (found < 0) {
        EnsureRecord(recNo);
        found = std::min(recNo, int(records_.size()) - 1);
    }
    cur_ = records_.empty() ? -1 : std::max(0, found);
    bof_ = cur_ <= 0;
    eof_ = records_.empty();
    NotifyDataSetChanged();
}

// The filter moves to the first row anyway: no search for the old position through a result
// that may be large.
void TDataSet::ReadAgainFromFirst()
{
    // Nothing of the cache is carried over this reading.
    WatchEnded();
    // state_ stays as it is throughout, which StartRows needs in order to fetch. No scroll or data
    // event is sent from here; SetFilter and SetFiltered do that afterwards.
    std::vector<ColumnInfo> columns;
    auto store = std::make_unique<data::RowStore>();
    DoClose();
    DoOpen(columns, *store);
    StartRows(std::move(store));
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
}

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    data::Invoke(BeforeRefresh, this);
    ReopenKeepingPosition();
    data::Invoke(AfterRefresh, this);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        // The controls hand in their text first, because that write may be what sets modified_. An
        // edit with no change is then cancelled, so an insert left untouched disappears. If Post
        // throws, the dataset stays in its edit and the caller's move does not happen.
        DataEvent(deUpdateData);
        if (modified_) Post();
        else Cancel();
    }
}

namespace {
// Bookmarks name a record of one reading of one dataset: a new reading makes them stale.
std::atomic<uint64_t> gRowsGeneration{0};
} // namespace

// Takes over the store and starts the lists afresh; used by an opening and by both ways of reading
// again. It needs an open state, since the last line fetches.
void TDataSet::StartRows(std::unique_ptr<data::RowStore> store)
{
    store_ = std::move(store);
    records_.clear();
    hidden_.clear();
    deleted_.clear();
    shownDropped_.clear();
    side_.clear();
    editBuffer_ = nullptr;
    editCopy_.reset();
    // A new number for each reading makes earlier bookmarks fail their comparison, even where a
    // row id happens to be the same.
    generation_ = ++gRowsGeneration;
    dropped_ = 0;
    droppedHidden_ = 0;
    added_ = 0;
    releaseAt_ = 0;
    moreRows_ = true;
    // Lists the rows DoOpen may already have put in the store, before the first packet is asked
    // for.
    AddFetched();
    EnsureRecord(0);
}

// Sorts the ids from added_ up to the store's count into shown and hidden. Ids are taken in
// ascending order, which the binary search in DropBehind relies on.
void TDataSet::AddFetched()
{
    const bool filtering = filtered_ && (filterExpr_ || OnFilterRecord);
    const RecId end = store_->Count();
    while (added_ < end) {
        const RecId id = added_++;
        if (!store_->Stored(id)) continue; // a record inserted meanwhile, already in the lists
        // Listed before it is tested, since AcceptRecord names a record by its place in the list;
        // a refused one is taken off again.
        records_.push_back(id);
        if (filtering && !AcceptRecord(int(records_.size()) - 1)) {
            records_.pop_back();
            hidden_.push_back(id);
        }
    }
}

bool TDataSet::FetchMore()
{
    // False means that nothing was asked for. A true result does not promise a visible row: the
    // packet may have been empty or filtered out, so callers look at the list again.
    if (!moreRows_ || state_ == dsInactive) return false;
    // Small first packets bring the first rows soon; later ones amortise the calls.
    const int packet = records_.size() + hidden_.size() < 1024 ? 128 : 1024;
    try {
        moreRows_ = DoFetch(*store_, packet);
    } catch (...) {
        // After a failure no further packet is asked for. The rows that reached the store before
        // it are still listed, and then the error goes on.
        moreRows_ = false;
        AddFetched();
        throw;
    }
    AddFetched();
    return true;
}

void TDataSet::FetchAll()
{
    while (moreRows_ && state_ != dsInactive) FetchMore();
}

// Reads until the list reaches the index or the result ends. With a filter this can take many
// packets for one row, as hidden rows do not lengthen records_. A negative index reads nothing and
// gives false.
bool TDataSet::EnsureRecord(int index)
{
    while (index >= int(records_.size()) && moreRows_) FetchMore();
    return index >= 0 && index < int(records_.size());
}

// A cursor dies with its transaction, so the rest of the result is read while it still lives. It
// concerns only a dataset with rows left to read whose cursor runs in that transaction.
void TDataSet::TransactionEnding(void* tr, bool mustComplete)
{
    if (state_ == dsInactive || !moreRows_ || !tr || DoCursorTransaction() != tr) return;
    try {
        FetchAll();
    } catch (...) {
        moreRows_ = false;
        DoClose();
        // If the caller does not insist, the rows read so far remain and the list ends there
        // without an error.
        if (mustComplete) throw;
    }
}

// A unidirectional dataset keeps only the current record and those read after it.
void TDataSet::DropBehind()
{
    if (!uniDirectional_ || cur_ <= 0) return;
    for (int i = 0; i < cur_; ++i) Forget(records_[size_t(i)]);
    records_.erase(records_.begin(), records_.begin() + cur_);
    // Keeps RecNo counting from the start of the result: with cur_ at 3, three records go,
    // dropped_ rises from 0 to 3, cur_ becomes 0, and RecNo is 3 + 0 + 1 = 4, as before.
    dropped_ += cur_;
    cur_ = 0;
    // Rows filtered out before the current one are behind it too (hidden_ is in fetch order).
    const RecId current = records_.front();
    // With hidden ids 2, 5 and 9 and current id 6 this points at 9, so 2 and 5 are forgotten and 9
    // stays for later.
    const auto behind = std::lower_bound(hidden_.begin(), hidden_.end(), current);
    if (behind != hidden_.begin()) {
        for (auto it = hidden_.begin(); it != behind; ++it) Forget(*it);
        droppedHidden_ += int(behind - hidden_.begin());
        hidden_.erase(hidden_.begin(), behind);
    }
    // Now and then the store frees what no record left needs.
    if (current < releaseAt_) return;
    // The store can free only below the lowest id still listed, and a cached deletion far behind
    // the current record holds that limit down.
    RecId lowest = current;
    for (auto* list : {&records_, &hidden_, &deleted_})
        for (RecId id : *list) lowest = std::min(lowest, id);
    store_->ReleaseBelow(lowest);
    // The next release waits until the current id has moved 4096 further, so the lists are not
    // scanned at each step.
    releaseAt_ = current + 4096;
}

// May read from the database, for as long as the filter hides what arrives, because an empty list
// does not yet mean an empty result.
bool TDataSet::IsEmpty() const { return !const_cast<TDataSet*>(this)->EnsureRecord(0) && records_.empty(); }
// On an ordinary dataset this reads the whole result. On a unidirectional one it counts what has
// been read so far, the forgotten records included, and so grows as the reading goes on.
int TDataSet::RecordCount() const
{
    if (!uniDirectional_) const_cast<TDataSet*>(this)->FetchAll();
    return dropped_ + int(records_.size());
}
int TDataSet::RecNo() const
{
    if (state_ == dsInsert) return dropped_ + cur_ + 1;
    return cur_ < 0 ? 0 : dropped_ + cur_ + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // From a number in the result to one in the list: with 3 records dropped, number 5 becomes 2,
    // index 1. A number past the end goes to the last record, and one below 1 to the first.
    recNo -= dropped_;
    if (uniDirectional_ && recNo - 1 < cur_)
        throw EDatabaseError(QStringLiteral("Operação não permitida num conjunto de dados unidirecional"));
    EnsureRecord(recNo - 1);
    if (records_.empty()) return;
    int target = std::clamp(recNo - 1, 0, int(records_.size()) - 1);
    DoScrollTo(target, false);
}

// Moves to an index the caller has already made sure of. Both ends are cleared even when the
// target is the first or last record, since they tell of a move that met an end. The second
// parameter is not used.
void TDataSet::DoScrollTo(int index, bool)
{
    data::Invoke(BeforeScroll, this);
    int distance = index - cur_;
    cur_ = index;
    bof_ = false;
    eof_ = false;
    FireScrolled(distance);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::First()
{
    CheckBrowseMode();
    // Allowed while the first record is still the current one, for then nothing has to be read
    // back.
    if (uniDirectional_ && (dropped_ > 0 || cur_ > 0))
        throw EDatabaseError(QStringLiteral("Operação não permitida num conjunto de dados unidirecional"));
    EnsureRecord(0);
    data::Invoke(BeforeScroll, this);
    int old = cur_;
    cur_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    FireScrolled(cur_ - old);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    if (uniDirectional_) {
        // Walks forward packet by packet, forgetting what lies behind, so that going to the end
        // does not gather the whole result in memory.
        while (moreRows_) {
            cur_ = int(records_.size()) - 1;
            DropBehind();
            FetchMore();
        }
    } else {
        FetchAll();
    }
    data::Invoke(BeforeScroll, this);
    int old = cur_;
    cur_ = int(records_.size()) - 1;
    eof_ = true;
    bof_ = records_.empty();
    FireScrolled(cur_ - old);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Returns how far it really moved. From index 8 of 10 rows, MoveBy(5) aims at 13, stops at 9, sets
// eof_ and returns 1. Arriving on the last row does not set eof_; a step beyond it does, which
// lets a loop of Next until the end visit the last row.
int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    if (distance < 0 && uniDirectional_)
        throw EDatabaseError(QStringLiteral("Operação não permitida num conjunto de dados unidirecional"));
    // Rows are read ahead before the target is held to the list, else the end of a packet would
    // pass for the end of the result.
    if (distance > 0) EnsureRecord(cur_ + distance);
    data::Invoke(BeforeScroll, this);
    int moved = 0;
    if (records_.empty()) {
        bof_ = eof_ = true;
    } else if (distance > 0) {
        bof_ = false;
        int target = cur_ + distance;
        if (target > int(records_.size()) - 1) {
            target = int(records_.size()) - 1;
            eof_ = true;
        } else {
            eof_ = false;
        }
        moved = target - cur_;
        cur_ = target;
    } else if (distance < 0) {
        eof_ = false;
        int target = cur_ + distance;
        if (target < 0) {
            target = 0;
            bof_ = true;
        } else {
            bof_ = false;
        }
        moved = target - cur_;
        cur_ = target;
    }
    DropBehind();
    // The sources hear nothing when the position stayed, while the scroll handlers run all the
    // same.
    if (moved != 0) FireScrolled(moved);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
    return moved;
}

int TDataSet::TargetIndex() const
{
    // While OnCalcFields or a filter runs, calcRecord_ names the record it sees; -2 is the edit buffer.
    if (state_ == dsCalcFields || state_ == dsFilter) {
        // Indexes run over records_ and on into hidden_, so the value of a hidden record can be
        // worked out too. -1 means there is no record to read. This state goes before the edit
        // below, so a handler sees its own record while another is being edited.
        if (calcRecord_ == -2) return editBuffer_ ? -2 : -1;
        return calcRecord_ >= 0 && calcRecord_ < int(records_.size() + hidden_.size()) ? calcRecord_ : -1;
    }
    if ((state_ == dsEdit || state_ == dsInsert) && editBuffer_) return -2;
    return cur_ >= 0 && cur_ < int(records_.size()) ? cur_ : -1;
}

TRecordData* TDataSet::EntryOf(RecId id) const
{
    // A null result is the usual case and means that the record is exactly its row in the store.
    if (side_.empty()) return nullptr;
    auto it = side_.find(id);
    return it == side_.end() ? nullptr : &it->second;
}

// Gives the record an entry with its own copy of the values, to be changed in place; the row in
// the store stays as read. An entry made earlier for calculated values alone gets its copy now.
TRecordData& TDataSet::Held(RecId id)
{
    TRecordData& r = side_[id];
    if (!r.valuesHeld) {
        r.values = store_->Values(id);
        r.valuesHeld = true;
    }
    return r;
}

QVariant TDataSet::DataValue(RecId id, int column) const
{
    if (const TRecordData* r = EntryOf(id); r && r->valuesHeld)
        return size_t(column) < r->values.size() ? r->values[size_t(column)] : QVariant();
    return store_->Value(id, column);
}

std::vector<QVariant> TDataSet::DataValues(RecId id) const
{
    if (const TRecordData* r = EntryOf(id); r && r->valuesHeld) return r->values;
    return store_->Values(id);
}

// An estimate: text and bytes that the values keep outside the QVariant itself are not counted.
size_t TDataSet::RowBytesHeld() const
{
    size_t n = store_ ? store_->BytesHeld() : 0;
    n += (records_.capacity() + hidden_.capacity() + deleted_.capacity()) * sizeof(RecId);
    n += side_.bucket_count() * sizeof(void*);
    for (auto& [id, r] : side_)
        n += sizeof(r) + 2 * sizeof(void*) +
             (r.values.capacity() + r.original.capacity() + r.calc.capacity() + r.beforeApply.capacity()) *
                 sizeof(QVariant);
    return n;
}

// Points cur_ at another record for a quick read, with no event and no handler. EndReadRecord must
// follow with the returned value, or the dataset stays on the wrong record. Outside dsBrowse the
// position does not change.
int TDataSet::BeginReadRecord(int recIndex)
{
    const int previous = cur_;
    if (state_ == dsBrowse && recIndex >= 0 && recIndex < int(records_.size())) cur_ = recIndex;
    return previous;
}

void TDataSet::EndReadRecord(int previous)
{
    if (state_ == dsBrowse && previous >= -1 && previous < int(records_.size())) cur_ = previous;
}

// The one way from a field to its value. It reads the edit buffer, then the record's entry, then
// the store; a calculated field is worked out on first need and kept until calcValid is cleared.
QVariant TDataSet::GetFieldValue(const TField* f) const
{
    const int index = TargetIndex();
    if (index == -1 || f->dataIndex < 0) return QVariant();
    const RecId id = index >= 0 ? IdAt(index) : 0;
    const TRecordData* rec = index == -2 ? editBuffer_ : EntryOf(id);
    if (f->FieldKind() == fkData) {
        if (rec && rec->valuesHeld)
            return size_t(f->dataIndex) < rec->values.size() ? rec->values[size_t(f->dataIndex)] : QVariant();
        return store_->Value(id, f->dataIndex);
    }
    // While OnCalcFields runs, a calculated field gives what has been filled in so far; computing
    // it here would call the handler from within itself.
    if ((!rec || !rec->calcValid) && state_ != dsCalcFields) {
        ComputeCalc(index);
        // The entry may not have existed before ComputeCalc made it, so it is looked up again.
        rec = index == -2 ? editBuffer_ : EntryOf(id);
    }
    if (!rec || size_t(f->dataIndex) >= rec->calc.size()) return QVariant();
    return rec->calc[size_t(f->dataIndex)];
}

// True when the value lies in the store unchanged, and then id names its row. The edit buffer and
// records with values of their own give false, which sends the caller to GetFieldValue.
bool TDataSet::ReadsStoredRow(const TField* f, uint32_t& id) const
{
    if (f->FieldKind() != fkData || f->dataIndex < 0) return false;
    const int index = TargetIndex();
    if (index < 0) return false;
    id = IdAt(index);
    const TRecordData* r = EntryOf(id);
    return !r || !r->valuesHeld;
}

bool TDataSet::FieldIsNull(const TField* f) const
{
    // A row as read answers from its null bits, without building the value.
    uint32_t id = 0;
    if (ReadsStoredRow(f, id)) return store_->IsNull(id, f->dataIndex);
    return IsNullVariant(GetFieldValue(f));
}

void TDataSet::ComputeCalc(int recIndex) const
{
    // Without calculated fields no record needs an entry for them.
    if (calcCount_ == 0) return;
    auto* self = const_cast<TDataSet*>(this);
    TRecordData* rec = nullptr;
    if (recIndex == -2) rec = editBuffer_;
    else if (recIndex >= 0 && recIndex < int(records_.size() + hidden_.size())) rec = &side_[IdAt(recIndex)];
    if (!rec) return;
    // An entry made here can hold calculated values alone; its data values still come from the
    // store while valuesHeld is false.
    rec->calc.assign(size_t(calcCount_), QVariant());
    rec->calcValid = true;
    TDataSetState saved = state_;
    int savedRecord = calcRecord_;
    // From here to the restore, TargetIndex leads field reads to this record and SetFieldValue
    // accepts writes to calculated fields only. The former state must come back on an exception
    // too, or the dataset would stay in dsCalcFields.
    self->state_ = dsCalcFields;
    self->calcRecord_ = recIndex;
    try {
        // Lookup fields are filled before the handler runs, so OnCalcFields can build on them. One
        // whose dataset is missing or closed stays null.
        for (TField* f : fields_) {
            if (f->FieldKind() != fkLookup || !f->LookupDataSet || !f->LookupDataSet->Active()) continue;
            QStringList keys = f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            QVariantList values;
            bool anyNull = false;
            for (auto& k : keys) {
                QVariant v = FieldByName(k.trimmed())->Value();
                anyNull = anyNull || IsNullVariant(v);
                values << v;
            }
            // A null in one part of the key leaves the result null without a search, although
            // Lookup itself would match a null with a null.
            if (anyNull) continue;
            rec->calc[size_t(f->dataIndex)] = f->LookupDataSet->Lookup(
                f->LookupKeyFields, values.size() == 1 ? values[0] : QVariant(values), f->LookupResultField);
        }
        data::Invoke(OnCalcFields, self);
    } catch (...) {
        self->state_ = saved;
        self->calcRecord_ = savedRecord;
        throw;
    }
    self->state_ = saved;
    self->calcRecord_ = savedRecord;
}

// Puts into the current record a value the database already has, so that no pending change comes
// of it. A record being edited gets it in its buffer too, over what was typed in that field.
void TDataSet::SetStoredValue(TField* field, const QVariant& value)
{
    CheckActive();
    if (state_ != dsBrowse && state_ != dsEdit)
        throw EDatabaseError(QStringLiteral("%1: o valor gravado não é aceito numa inclusão").arg(Name));
    if (!field || field->FieldKind() != fkData || field->dataIndex < 0 || cur_ < 0 || cur_ >= int(records_.size()))
        return;
    const RecId id = records_[size_t(cur_)];
    const size_t column = size_t(field->dataIndex);
    // Converted before Held makes an entry, so a refused value leaves the record untouched.
    const QVariant coerced = Coerce(field, value);
    TRecordData& r = Held(id);
    r.values[column] = coerced;
    // A change applied inside a transaction still open keeps its values as read and from before:
    // the caller's statement ran in that transaction too, and a rollback undoes both.
    if (r.status == usModified && !r.appliedMark && column < r.original.size()) r.original[column] = coerced;
    r.calcValid = false;
    // The record being edited shows it too, and its post finds nothing to write for it.
    if (state_ == dsEdit && editBuffer_ && column < editBuffer_->values.size()) editBuffer_->values[column] = coerced;
    // The watcher gets the whole record as it now stands, under the names of the base columns;
    // fields without an origin are left out.
    if (watcher_.Stored) {
        QList<QPair<QString, QVariant>> record;
        for (const TField* f : fields_)
            if (f->FieldKind() == fkData && !f->origin.isEmpty() && size_t(f->dataIndex) < r.values.size())
                record.append({f->origin, r.values[size_t(f->dataIndex)]});
        watcher_.Stored(record, field->origin, coerced);
    }
    DataEvent(deRecordChange, field);
}

void TDataSet::CheckShowing() const
{
    CheckActive();
    if (state_ != dsBrowse)
        throw EDatabaseError(
            QStringLiteral("%1: os valores mostrados pedem o conjunto de dados fora de edição").arg(ShownName()));
}

QString TDataSet::ShownName() const { return Name.isEmpty() ? QStringLiteral("Conjunto de dados") : Name; }

// Lays values over the current record without making it a change to be written. Refresh sends one
// data set notification, FieldsOnly sends field events alone, and the remaining notice sends field
// events for the values that differ and then the data set notification.
void TDataSet::ShowValues(const QList<QPair<QString, QVariant>>& values, TShowNotice notice)
{
    CheckShowing();
    if (cur_ < 0 || cur_ >= int(records_.size()))
        throw EDatabaseError(QStringLiteral("%1: não há registro para mostrar os valores").arg(ShownName()));
    const RecId id = records_[size_t(cur_)];
    CheckNotAwaitingCommit(id);
    // Names and values are all checked and converted before the first is written, so an error
    // leaves the record as it was.
    std::vector<std::pair<size_t, QVariant>> shown;
    std::vector<TField*> named;
    for (const auto& [name, value] : values) {
        TField* f = FieldByName(name);
        if (f->FieldKind() != fkData || f->dataIndex < 0)
            throw EDatabaseError(QStringLiteral("%1: o campo '%2' não é um campo de dados").arg(Name, name));
        shown.emplace_back(size_t(f->dataIndex), Coerce(f, value));
        if (std::find(named.begin(), named.end(), f) == named.end()) named.push_back(f);
    }
    const bool eachField = notice != TShowNotice::Refresh;
    // The calculated and lookup fields as they stand, to tell those the values change.
    std::vector<std::pair<TField*, QVariant>> calculated;
    if (notice == TShowNotice::FieldsOnly && calcCount_ > 0)
        for (TField* f : fields_)
            if (f->FieldKind() != fkData && f->dataIndex >= 0) calculated.emplace_back(f, f->Value());
    TRecordData& r = Held(id);
    // Remembers the record as it was before the first showing, and later calls keep that first
    // copy. A record with a cached change remembers its original, since that is the row as read.
    // An inserted record needs none, as a cancel removes it.
    if (r.shownFrom.empty() && !r.shownAdded && r.status != usInserted)
        r.shownFrom = r.status == usModified ? r.original : r.values;
    const std::vector<QVariant> before = eachField ? r.values : std::vector<QVariant>();
    for (const auto& [column, value] : shown) {
        // With 10 read, 12 typed and cached, then 15 shown, both values and original become 15:
        // the typed 12 gives way and nothing is left to write for the column.
        if (column < r.values.size()) r.values[column] = value;
        // A cached change pending on the record does not take the shown value as its own.
        if (r.status == usModified && column < r.original.size()) r.original[column] = value;
    }
    r.calcValid = false;
    if (eachField) {
        // Worked out before any source hears: a reaction may show further values.
        std::vector<TField*> changed;
        for (TField* f : named) {
            const size_t column = size_t(f->dataIndex);
            // The fields alone: each one written is told, also one shown with the value it held,
            // as a field's write in an edit tells it.
            if (notice == TShowNotice::FieldsOnly ||
                (column < before.size() && column < r.values.size() && !SameValue(before[column], r.values[column])))
                changed.push_back(f);
        }
        // The calculated fields are read again, now from the new values, and those that differ
        // from the copy taken before are announced too.
        if (!changed.empty())
            for (const auto& [f, was] : calculated)
                if (!SameValue(was, f->Value())) changed.push_back(f);
        for (TField* f : changed) DataEvent(deRecordChange, f);
    }
    if (notice != TShowNotice::FieldsOnly) NotifyDataSetChanged();
}

void TDataSet::AddShown(const QList<QPair<QString, QVariant>>& values)
{
    CheckShowing();
    std::vector<std::pair<size_t, QVariant>> shown;
    for (const auto& [name, value] : values) {
        const TField* f = FieldByName(name);
        if (f->FieldKind() != fkData || f->dataIndex < 0)
            throw EDatabaseError(QStringLiteral("%1: o campo '%2' não é um campo de dados").arg(Name, name));
        shown.emplace_back(size_t(f->dataIndex), Coerce(f, value));
    }
    // After the last row of the result, as an appended record goes.
    FetchAll();
    data::Invoke(BeforeScroll, this);
    // shownAdded marks the record in place of usInserted, so it is not written by ApplyUpdates,
    // and a cancel knows to take it away.
    const RecId id = store_->AddEmpty();
    TRecordData& rec = side_[id];
    rec.values.assign(columns_.size(), QVariant());
    rec.valuesHeld = true;
    rec.shownAdded = true;
    for (const auto& [column, value] : shown)
        if (column < rec.values.size()) rec.values[column] = value;
    const int old = cur_;
    records_.push_back(id);
    cur_ = int(records_.size()) - 1;
    bof_ = eof_ = false;
    // The list has grown, so the sources hear of the new data before they are told of the move to
    // the new record.
    NotifyDataSetChanged();
    FireScrolled(cur_ - old);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

void TDataSet::DropShown()
{
    CheckShowing();
    if (cur_ < 0 || cur_ >= int(records_.size()))
        throw EDatabaseError(QStringLiteral("%1: não há registro para tirar da vista").arg(ShownName()));
    const RecId id = records_[size_t(cur_)];
    CheckNotAwaitingCommit(id);
    data::Invoke(BeforeScroll, this);
    TRecordData* rec = EntryOf(id);
    // Such a record has no row in the database to come back to, so it disappears at once. Others
    // wait in shownDropped_ until EndShown decides.
    if (rec && (rec->shownAdded || rec->status == usInserted)) {
        side_.erase(id);
    } else {
        // Its cached change goes with it; a cancel shows it as read again.
        if (rec && rec->status == usModified) {
            // original must be saved before it is cleared: it is the only copy of the row as read.
            if (rec->shownFrom.empty()) rec->shownFrom = rec->original;
            rec->status = usUnmodified;
            rec->original.clear();
        }
        shownDropped_.push_back(id);
    }
    LeaveCurrentRecord();
    NotifyDataSetChanged();
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

bool TDataSet::HoldsShown() const
{
    if (!shownDropped_.empty()) return true;
    for (const auto& [id, r] : side_)
        if (r.shownAdded || !r.shownFrom.empty()) return true;
    return false;
}

// Settles what ShowValues, AddShown and DropShown did. With kept, the shown values become the
// records' own and dropped records are gone; without it, values return to shownFrom, added records
// go and dropped ones come back.
void TDataSet::EndShown(bool kept)
{
    if (kept) {
        for (RecId id : shownDropped_) side_.erase(id);
        shownDropped_.clear();
        for (auto& [id, r] : side_) {
            r.shownFrom.clear();
            r.shownAdded = false;
        }
        return;
    }
    std::vector<RecId> added;
    for (auto& [id, r] : side_) {
        // Records written in a transaction still open are left alone; the end of that transaction
        // settles them.
        if (r.appliedMark) continue;
        if (r.shownAdded) {
            added.push_back(id);
            continue;
        }
        if (r.shownFrom.empty()) continue;
        r.values = std::move(r.shownFrom);
        r.shownFrom.clear();
        // original took over shown values as well, so it goes back together with them;
        // CancelUpdates then restores the record from it.
        if (r.status == usModified) r.original = r.values;
        r.calcValid = false;
    }
    // Sorted for the binary search below, which tests the records of both lists.
    std::sort(added.begin(), added.end());
    for (auto* list : {&records_, &hidden_})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](RecId id) { return std::binary_search(added.begin(), added.end(), id); }),
                    list->end());
    for (RecId id : added) side_.erase(id);
    // Back in the view; the cancel puts every record in its order.
    records_.insert(records_.end(), shownDropped_.begin(), shownDropped_.end());
    shownDropped_.clear();
}

QList<QPair<QString, QVariant>> TDataSet::ChangedFields() const
{
    QList<QPair<QString, QVariant>> changed;
    if (state_ != dsEdit || !editBuffer_ || cur_ < 0 || cur_ >= int(records_.size())) return changed;
    // The record as it stood before this edit, earlier cached changes included. A field changed
    // and then set back to that value is therefore not listed.
    const std::vector<QVariant> record = DataValues(records_[size_t(cur_)]);
    for (const TField* f : fields_) {
        // A column of no base table (joined, renamed) is never written back either.
        if (f->FieldKind() != fkData || f->dataIndex < 0 || f->origin.isEmpty()) continue;
        const size_t i = size_t(f->dataIndex);
        const QVariant now = i < editBuffer_->values.size() ? editBuffer_->values[i] : QVariant();
        if (!SameValue(i < record.size() ? record[i] : QVariant(), now)) changed.append({f->FieldName(), now});
    }
    return changed;
}

QVariant TDataSet::RecordValue(int recIndex, const TField* field) const
{
    // The current record under edit answers from the buffer, so a grid shows what is being typed;
    // other records are read directly.
    if (recIndex == cur_ && (state_ == dsEdit || state_ == dsInsert)) return GetFieldValue(field);
    if (recIndex < 0 || recIndex >= int(records_.size()) || !field || field->dataIndex < 0) return QVariant();
    const RecId id = records_[size_t(recIndex)];
    if (field->FieldKind() == fkData) return DataValue(id, field->dataIndex);
    const TRecordData* rec = EntryOf(id);
    if (!rec || !rec->calcValid) {
        ComputeCalc(recIndex);
        rec = EntryOf(id);
    }
    return rec && size_t(field->dataIndex) < rec->calc.size() ? rec->calc[size_t(field->dataIndex)] : QVariant();
}

QString TDataSet::RecordDisplayText(int recIndex, const TField* field) const
{
    if (recIndex == cur_ || state_ == dsInactive) return field->DisplayText();
    auto* self = const_cast<TDataSet*>(this);
    TDataSetState saved = state_;
    int savedRecord = calcRecord_;
    if (calcCount_ > 0 && recIndex >= 0 && recIndex < int(records_.size())) {
        const TRecordData* rec = EntryOf(records_[size_t(recIndex)]);
        if (!rec || !rec->calcValid) ComputeCalc(recIndex);
    }
    // Shows the record through the same field object without scrolling.
    self->state_ = dsFilter;
    // Together with the dsFilter state this makes TargetIndex return recIndex, so the field's
    // handlers and formats work on that record, even while the current one is being edited.
    self->calcRecord_ = recIndex;
    QString text;
    try {
        text = field->DisplayText();
    } catch (...) {
        self->state_ = saved;
        self->calcRecord_ = savedRecord;
        throw;
    }
    self->state_ = saved;
    self->calcRecord_ = savedRecord;
    return text;
}

// Runs a control's write so that its value goes to the view writer and not into the record. While
// handingOver_ is set, SetFieldValue in dsBrowse passes the value to HandOverValue. reached turns
// true once a value has passed its checks, which lets the caller tell a refused value from a
// failing writer.
void TDataSet::HandOverEdit(TField& field, const std::function<void()>& write, bool* reached)
{
    if (reached) *reached = false;
    if (!TakesViewEdits())
        throw EDatabaseError(
            QStringLiteral("%1: o conjunto de dados não entrega as edições dos seus controles").arg(ShownName()));
    if (field.DataSet() != this)
        throw EDatabaseError(
            QStringLiteral("%1: o campo '%2' é de outro conjunto de dados").arg(ShownName(), field.FieldName()));
    if (cur_ < 0 || cur_ >= int(records_.size()))
        throw EDatabaseError(QStringLiteral("%1: não há registro para mostrar os valores").arg(ShownName()));
    // Saved and put back, not just cleared, because a hand-over can run inside another one.
    const bool wasHanding = handingOver_;
    bool* const wasReached = handOverReached_;
    handingOver_ = true;
    handOverReached_ = reached;
    try {
        write();
    } catch (...) {
        handingOver_ = wasHanding;
        handOverReached_ = wasReached;
        throw;
    }
    handingOver_ = wasHanding;
    handOverReached_ = wasReached;
}

void TDataSet::UpdateRecord()
{
    CheckActive();
    DataEvent(deUpdateData);
}

// A value a control writes over a view, handed to its owner's writer in place of the record.
void TDataSet::HandOverValue(TField* f, const QVariant& value)
{
    // The same tests an edit makes, in the same order: the kind of field, ReadOnly, conversion and
    // the length of the text. The writer thus gets a value the record itself would accept.
    if (f->FieldKind() != fkData || f->dataIndex < 0)
        throw EDatabaseError(
            QStringLiteral("%1: o campo '%2' não é um campo de dados").arg(ShownName(), f->FieldName()));
    if (f->ReadOnly) throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado").arg(f->FieldName()));
    QVariant coerced = Coerce(f, value);
    if ((f->DataType() == ftString || f->DataType() == ftMemo) && !IsNullVariant(coerced))
        coerced = data::CheckedText(f->FieldName(), coerced.toString(), f->DataType() == ftString ? f->Size() : 0);
    if (handOverReached_) *handOverReached_ = true;
    // The owner's own work (showing the value, writing elsewhere) runs as outside the hand-over.
    bool* const wasReached = handOverReached_;
    handingOver_ = false;
    handOverReached_ = nullptr;
    // A copy, so that the function being run survives if its own work sets another writer.
    const TViewWriter writer = viewWriter_;
    try {
        if (writer) writer(*f, coerced);
    } catch (...) {
        handingOver_ = true;
        handOverReached_ = wasReached;
        throw;
    }
    handingOver_ = true;
    handOverReached_ = wasReached;
}

void TDataSet::SetFieldValue(TField* f, const QVariant& value)
{
    // Only dsBrowse is diverted. An edit that is already open keeps taking its values into the
    // buffer.
    if (handingOver_ && state_ == dsBrowse) {
        HandOverValue(f, value);
        return;
    }
    if (state_ == dsCalcFields) {
        if (f->FieldKind() == fkData)
            throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado ao calcular").arg(f->FieldName()));
        TRecordData* rec = calcRecord_ == -2 ? editBuffer_
                           : calcRecord_ >= 0 && calcRecord_ < int(records_.size() + hidden_.size())
                               ? EntryOf(IdAt(calcRecord_))
                               : nullptr;
        // The entry is there because ComputeCalc made it before calling the handler.
        if (rec && size_t(f->dataIndex) < rec->calc.size()) rec->calc[size_t(f->dataIndex)] = Coerce(f, value);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(QStringLiteral("%1: o conjunto de dados não está em modo de edição ou inclusão")
                                 .arg(Name.isEmpty() ? f->FieldName() : Name));
    if (f->FieldKind() != fkData) {
        // A calculated field set during an edit neither marks the record modified nor sends an
        // event, and the next write to a data field has it worked out anew.
        if (size_t(f->dataIndex) < editBuffer_->calc.size()) editBuffer_->calc[size_t(f->dataIndex)] = Coerce(f, value);
        return;
    }
    if (f->ReadOnly) throw EDatabaseError(QStringLiteral("Campo '%1' não pode ser modificado").arg(f->FieldName()));
    QVariant coerced = Coerce(f, value);
    // Text longer than its column is refused here, before any statement runs; never cut.
    if ((f->DataType() == ftString || f->DataType() == ftMemo) && !IsNullVariant(coerced))
        coerced = data::CheckedText(f->FieldName(), coerced.toString(), f->DataType() == ftString ? f->Size() : 0);
    auto& slot = editBuffer_->values[size_t(f->dataIndex)];
    QVariant old = slot;
    // The new value is put in place before OnValidate, because the handler reads it through the
    // field. If the handler throws, the old one returns and the record does not count as modified.
    slot = coerced;
    if (f->OnValidate) {
        try {
            f->OnValidate(f);
        } catch (...) {
            slot = old;
            throw;
        }
    }
    // Set before OnChange, which may write further fields or look at the dataset. The sources hear
    // last, when what the handler did is already in the buffer.
    modified_ = true;
    editBuffer_->calcValid = false;
    if (f->OnChange) f->OnChange(f);
    DataEvent(deRecordChange, f);
}

bool TDataSet::CanModify() const { return state_ != dsInactive && !viewOnly_ && DoCanModify(); }

void TDataSet::CheckNotViewOnly() const
{
    if (viewOnly_)
        throw EDatabaseError(QStringLiteral("%1: o conjunto de dados apenas mostra os registros; não aceita inclusão, "
                                            "alteração nem exclusão")
                                 .arg(ShownName()));
}

void TDataSet::CheckCanModifyOrThrow() const
{
    if (!DoCanModify())
        throw EDatabaseError(
            QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura").arg(ShownName()));
}

// A change written inside a transaction still open is neither edited nor deleted until that
// transaction ends: its commit or rollback decides what the record is.
void TDataSet::CheckNotAwaitingCommit(RecId id) const
{
    if (const TRecordData* rec = EntryOf(id); rec && rec->appliedMark)
        throw EDatabaseError(
            QStringLiteral("%1: o registro foi gravado numa transação ainda aberta; conclua-a antes de "
                           "alterá-lo")
                .arg(ShownName()));
}

void TDataSet::BeginInsertAppend(bool append)
{
    CheckActive();
    CheckNotViewOnly();
    // Posts or cancels the edit in progress first; if that fails, no new record is begun.
    CheckBrowseMode();
    CheckCanModifyOrThrow();
    data::Invoke(BeforeInsert, this);
    data::Invoke(BeforeScroll, this);
    // Append goes after the last row of the result, so the rest is read first.
    if (append) FetchAll();
    const RecId id = store_->AddEmpty();
    TRecordData& rec = side_[id];
    rec.values.assign(columns_.size(), QVariant());
    rec.valuesHeld = true;
    rec.status = usInserted;
    // Insert takes the place of the current record and pushes it down; Append, or an empty list,
    // goes to the end. With 5 rows and cur_ at 2, Insert uses index 2 and Append index 5.
    int at = append || cur_ < 0 ? int(records_.size()) : cur_;
    records_.insert(records_.begin() + at, id);
    cur_ = at;
    // During an insert the buffer is the record's own entry in side_, not a copy, so erasing that
    // entry must go together with clearing this pointer.
    editBuffer_ = &rec;
    bof_ = eof_ = false;
    modified_ = false;
    state_ = dsInsert;
    DataEvent(deState);
    NotifyDataSetChanged();
    try {
        DoNewRecord();
        data::Invoke(OnNewRecord, this);
    } catch (...) {
        // A failing default takes the new record out again, so the caller is not left in an insert
        // that was never completed.
        Cancel();
        throw;
    }
    // Defaults set by OnNewRecord do not by themselves make the record modified.
    modified_ = false;
    data::Invoke(AfterInsert, this);
    data::Invoke(AfterScroll, this);
}

void TDataSet::Append() { BeginInsertAppend(true); }
void TDataSet::Insert() { BeginInsertAppend(false); }

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckNotViewOnly();
    if (records_.empty()) {
        // With no record to edit, an edit turns into the insertion of a first one.
        Insert();
        return;
    }
    CheckCanModifyOrThrow();
    CheckNotAwaitingCommit(records_[size_t(cur_)]);
    data::Invoke(BeforeEdit, this);
    // Read after BeforeEdit, whose handler may have changed the current record.
    const RecId id = records_[size_t(cur_)];
    const TRecordData* current = EntryOf(id);
    // The edit works on a copy, so the record in the list stays as it was, and Cancel has nothing
    // to put back but the copy itself.
    editCopy_ = std::make_unique<TRecordData>(current ? *current : TRecordData{});
    if (!editCopy_->valuesHeld) {
        editCopy_->values = store_->Values(id);
        editCopy_->valuesHeld = true;
    }
    editBuffer_ = editCopy_.get();
    modified_ = false;
    state_ = dsEdit;
    DataEvent(deState);
    data::Invoke(AfterEdit, this);
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    CheckNotViewOnly();
    if (!cachedUpdates_) CheckNotHandedOver();
    // The controls' last text must be in the buffer before BeforePost and the test of required
    // fields look at it.
    DataEvent(deUpdateData);
    data::Invoke(BeforePost, this);
    for (TField* f : fields_)
        if (f->Required && f->FieldKind() == fkData && f->IsNull())
            throw EDatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->GetDisplayLabel()));
    // Its own write must not make the cursor lose or repeat a row: read the rest first.
    if (!cachedUpdates_) FetchAll();
    const RecId id = records_[size_t(cur_)];
    TRecordData* rec = editBuffer_;
    if (state_ == dsInsert) {
        if (!cachedUpdates_) {
            // WriteRecord gets a copy that it may change. If it throws, the buffer still holds
            // what was typed and the state is still dsInsert, so the user can correct it and post
            // again.
            std::vector<QVariant> values = editBuffer_->values;
            WriteRecord(usInserted, {}, values);
            NoteDirectWrite();
            editBuffer_->values = std::move(values);
            editBuffer_->status = usUnmodified;
        } else {
            editBuffer_->status = usInserted;
            WatchChange(usInserted, {}, editBuffer_->values);
        }
    } else {
        const TRecordData* current = EntryOf(id);
        // The watcher is told the difference from the last posted state, not from the row as read,
        // so repeated posts of a record arrive as successive steps.
        if (cachedUpdates_ && watcher_.Changed) WatchChange(usModified, DataValues(id), editCopy_->values);
        if (!cachedUpdates_) {
            std::vector<QVariant> values = editBuffer_->values;
            WriteRecord(usModified, DataValues(id), values);
            NoteDirectWrite();
            editBuffer_->values = std::move(values);
            editBuffer_->status = usUnmodified;
            editBuffer_->original.clear();
        } else if (!current || (current->status == usUnmodified && !current->shownAdded)) {
            // Only the first cached change keeps the row as read. With 10 read, 12 posted and then
            // 15 posted, original stays 10 and one change from 10 to 15 is written. An inserted
            // record keeps its status through later edits.
            editBuffer_->original = DataValues(id);
            editBuffer_->status = usModified;
        }
        // The copy replaces the record's entry, and editBuffer_ must not be used after the move.
        rec = &side_[id];
        *rec = std::move(*editCopy_);
        editCopy_.reset();
    }
    rec->calcValid = false;
    editBuffer_ = nullptr;
    modified_ = false;
    state_ = dsBrowse;
    DataEvent(deState);
    NotifyDataSetChanged();
    data::Invoke(AfterPost, this);
}

// The current record leaves the list: the next one (read on if need be) becomes current, or the
// last when it was the last.
void TDataSet::LeaveCurrentRecord()
{
    records_.erase(records_.begin() + cur_);
    // The next record has moved into the index just freed, or must be read first. After the last
    // of 5 is removed, index 4 is not there and cur_ falls back to 3.
    EnsureRecord(cur_);
    if (cur_ >= int(records_.size())) cur_ = int(records_.size()) - 1;
    eof_ = cur_ < 0 || cur_ == int(records_.size()) - 1 ? records_.empty() : false;
    bof_ = records_.empty();
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert) return;
    data::Invoke(BeforeCancel, this);
    // An insert is undone by removing the record, which brings the one it had pushed down back
    // under cur_. An edit needs no more than letting go of its copy.
    if (state_ == dsInsert) {
        side_.erase(records_[size_t(cur_)]);
        records_.erase(records_.begin() + cur_);
        if (cur_ >= int(records_.size())) cur_ = int(records_.size()) - 1;
        eof_ = records_.empty();
        bof_ = records_.empty();
    }
    editBuffer_ = nullptr;
    editCopy_.reset();
    modified_ = false;
    state_ = dsBrowse;
    DataEvent(deState);
    NotifyDataSetChanged();
    data::Invoke(AfterCancel, this);
}

void TDataSet::Delete()
{
    CheckActive();
    CheckNotViewOnly();
    if (state_ == dsInsert) {
        // A record not yet posted exists nowhere else, so deleting it is the same as cancelling
        // it, and the delete events do not run.
        Cancel();
        return;
    }
    if (!cachedUpdates_) CheckNotHandedOver();
    if (records_.empty())
        throw EDatabaseError(QStringLiteral("Não é possível excluir: o conjunto de dados está vazio"));
    CheckCanModifyOrThrow();
    CheckNotAwaitingCommit(records_[size_t(cur_)]);
    if (state_ == dsEdit) Cancel();
    data::Invoke(BeforeDelete, this);
    if (!cachedUpdates_) FetchAll();
    const RecId id = records_[size_t(cur_)];
    if (cachedUpdates_) {
        if (watcher_.Changed) WatchChange(usDeleted, DataValues(id), {});
        const TRecordData* rec = EntryOf(id);
        // A record the database has stays in deleted_ until it is written. One inserted or shown
        // here leaves no trace, so an insert followed by a delete writes nothing.
        if (!rec || (rec->status != usInserted && !rec->shownAdded)) {
            TRecordData& d = Held(id);
            // Values laid over the row are not in the database, so the deletion must look for the
            // row as it was before them.
            if (d.status == usUnmodified && !d.shownFrom.empty()) d.original = d.shownFrom;
            d.status = usDeleted;
            deleted_.push_back(id);
        } else {
            side_.erase(id);
        }
    } else {
        const TRecordData* rec = EntryOf(id);
        std::vector<QVariant> none;
        WriteRecord(usDeleted, rec && rec->status == usModified ? rec->original : DataValues(id), none);
        NoteDirectWrite();
        Forget(id);
    }
    LeaveCurrentRecord();
    NotifyDataSetChanged();
    data::Invoke(AfterDelete, this);
    data::Invoke(AfterScroll, this);
    DoAfterScroll();
}

// The base dataset has nowhere to write: it refuses when read-only and otherwise lets the change
// stand in memory.
void TDataSet::DoApplyRecord(TUpdateStatus, const std::vector<QVariant>&, std::vector<QVariant>&)
{
    CheckCanModifyOrThrow();
}

// Returns the first matching index from `from` on, or -1, and moves nothing. It reads further
// packets as it goes, so a search without a match reads the whole result.
int TDataSet::FindRecord(const QStringList& names, const QVariantList& values, TLocateOptions options, int from) const
{
    std::vector<TField*> keys;
    for (auto& n : names) keys.push_back(FieldByName(n.trimmed()));
    const bool ci = options.Contains(loCaseInsensitive);
    const bool partial = options.Contains(loPartialKey);
    auto* self = const_cast<TDataSet*>(this);
    for (int i = std::max(0, from); i < int(records_.size()) || self->EnsureRecord(i); ++i) {
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k) {
            QVariant v = RecordValue(i, keys[k]);
            const QVariant& want = k < size_t(values.size()) ? values[int(k)] : QVariant();
            if (IsNullVariant(want) || IsNullVariant(v)) {
                // A null matches a null and nothing else, and a value missing from the list counts
                // as null.
                all = IsNullVariant(want) && IsNullVariant(v);
                continue;
            }
            TFieldType t = keys[k]->DataType();
            if (t == ftString || t == ftMemo) {
                QString have = v.toString(), target = want.toString();
                // A partial key compares the beginning, and does so for text fields alone; numbers
                // and dates must match in full.
                if (partial) all = have.startsWith(target, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
                else all = QString::compare(have, target, ci ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
            } else {
                QVariant typed;
                try {
                    // The wanted value is converted to the field's type, so "12" finds 12 in an
                    // integer field. One that cannot be converted, such as "abc", matches no
                    // record instead of raising an error.
                    typed = Coerce(keys[k], want);
                } catch (const rtl::Exception&) {
                    all = false;
                    continue;
                }
                all = data::CompareValues(v, typed) == 0;
            }
        }
        if (all) return i;
    }
    return -1;
}

static QVariantList KeyList(const QStringList& names, const QVariant& keyValues)
{
    // Several names, or a list for one name, are taken as a list; a single value for a single name
    // is wrapped into one.
    if (names.size() > 1 || keyValues.typeId() == QMetaType::QVariantList) return keyValues.toList();
    return QVariantList{keyValues};
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    // Posts or cancels an edit in progress even when the search then finds nothing. On a miss the
    // position stays and no scroll event is sent.
    CheckBrowseMode();
    QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int found = FindRecord(names, KeyList(names, keyValues), options, 0);
    if (found < 0) return false;
    DoScrollTo(found, false);
    return true;
}

// Reads without moving the current record or ending an edit. One result field gives its value and
// several give a list; no match gives an invalid value.
QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    CheckActive();
    QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    int found = FindRecord(names, KeyList(names, keyValues), {}, 0);
    if (found < 0) return QVariant();
    QStringList results = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (results.size() == 1) return RecordValue(found, FieldByName(results[0].trimmed()));
    QVariantList out;
    for (auto& r : results) out << RecordValue(found, FieldByName(r.trimmed()));
    return out;
}

namespace {
// The generation comes from a counter shared by all datasets, so a bookmark of one does not fit
// another. The id follows the record when its place in the list changes.
struct DataSetBookmark {
    uint64_t generation;
    uint32_t id;
};
} // namespace

TBookmark TDataSet::GetBookmark() const
{
    if (cur_ < 0 || cur_ >= int(records_.size())) return nullptr;
    return std::make_shared<const DataSetBookmark>(DataSetBookmark{generation_, records_[size_t(cur_)]});
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    if (!b) return false;
    const auto* mark = static_cast<const DataSetBookmark*>(b.get());
    // A record that is filtered out or deleted is not in records_, so its bookmark does not hold
    // for that time. The search goes through the list.
    return mark->generation == generation_ && std::find(records_.begin(), records_.end(), mark->id) != records_.end();
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    CheckBrowseMode();
    if (b) {
        const auto* mark = static_cast<const DataSetBookmark*>(b.get());
        if (mark->generation == generation_) {
            auto it = std::find(records_.begin(), records_.end(), mark->id);
            if (it != records_.end()) {
                DoScrollTo(int(it - records_.begin()), false);
                return;
            }
        }
    }
    throw EDatabaseError(QStringLiteral("Registro não encontrado"));
}

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls()
{
    // A call without a matching DisableControls is ignored, which keeps the count from going below
    // 0.
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        // Cleared before the notification, since a source may disable the controls again while it
        // reacts. After two DisableControls, the second EnableControls is the one that gets here.
        changedWhileDisabled_ = false;
        NotifyDataSetChanged();
    }
}

// The parsed expression is tried first, and OnFilterRecord is asked only about records that passed
// it. While both run, field reads lead to recIndex; the former state returns on an exception too.
bool TDataSet::AcceptRecord(int recIndex)
{
    TDataSetState saved = state_;
    int savedRecord = calcRecord_;
    state_ = dsFilter;
    calcRecord_ = recIndex;
    bool accept = true;
    try {
        if (filterExpr_) {
            auto* expr = static_cast<data::FilterExpr*>(filterExpr_.get());
            accept = expr->Evaluate([&](const QString& name) { return FieldByName(name)->Value(); });
        }
        if (accept && OnFilterRecord) OnFilterRecord(this, accept);
    } catch (...) {
        state_ = saved;
        calcRecord_ = savedRecord;
        throw;
    }
    state_ = saved;
    calcRecord_ = savedRecord;
    return accept;
}

void TDataSet::ApplyFilterToAll()
{
    std::vector<RecId> all = std::move(records_);
    all.insert(all.end(), hidden_.begin(), hidden_.end());
    hidden_.clear();
    // Ids are given in the order of reading, so sorting them restores the order of the result,
    // with records added later in order of their creation.
    std::sort(all.begin(), all.end());
    records_ = std::move(all);
    if (!filtered_ || (!filterExpr_ && !OnFilterRecord)) return;
    std::vector<RecId> shown, hidden;
    // records_ stays whole and hidden_ empty during the loop, so index i names the same record for
    // AcceptRecord as it does here.
    for (size_t i = 0; i < records_.size(); ++i) {
        if (AcceptRecord(int(i))) shown.push_back(records_[i]);
        else hidden.push_back(records_[i]);
    }
    records_ = std::move(shown);
    hidden_ = std::move(hidden);
}

void TDataSet::SetFilter(const QString& f)
{
    if (f == filter_ && (filterExpr_ || f.trimmed().isEmpty())) return;
    std::shared_ptr<void> expr;
    // Parsed before anything is changed: a faulty expression throws and leaves the old filter in
    // force. A blank text means no expression.
    if (!f.trimmed().isEmpty()) expr = data::FilterExpr::Parse(f);
    QString oldFilter = std::exchange(filter_, f);
    std::shared_ptr<void> oldExpr = std::exchange(filterExpr_, expr);
    if (Active() && filtered_) {
        CheckBrowseMode();
        bool again = false;
        try {
            // The answer tells whether the rows must be read again or whether sorting those at
            // hand into shown and hidden is enough. If it fails, the old text and expression are
            // put back together, so they still belong to each other.
            again = DoFilterChanged();
        } catch (...) {
            filter_ = std::move(oldFilter);
            filterExpr_ = std::move(oldExpr);
            throw;
        }
        if (again) ReadAgainFromFirst();
        else ApplyFilterToAll();
        First();
        NotifyDataSetChanged();
    }
}

const data::FilterExpr* TDataSet::ActiveFilter() const
{
    return filtered_ ? static_cast<const data::FilterExpr*>(filterExpr_.get()) : nullptr;
}

void TDataSet::SetFiltered(bool v)
{
    if (v == filtered_) return;
    filtered_ = v;
    if (Active()) {
        CheckBrowseMode();
        bool again = false;
        try {
            again = DoFilterChanged();
        } catch (...) {
            // v differs from the old value, as tested on entry, so its opposite is what was there
            // before.
            filtered_ = !v;
            throw;
        }
        if (again) ReadAgainFromFirst();
        else ApplyFilterToAll();
        First();
        NotifyDataSetChanged();
    }
}

void TDataSet::SetCachedUpdates(bool v)
{
    if (v == cachedUpdates_) return;
    // Without cached updates nothing would write the pending changes, so they are undone and not
    // left behind.
    if (!v && UpdatesPending()) CancelUpdates();
    cachedUpdates_ = v;
}

// Records written in a transaction still open count as pending, because they keep their status
// until AppliedUpdatesEnded.
bool TDataSet::UpdatesPending() const
{
    if (!deleted_.empty()) return true;
    for (auto& [id, r] : side_)
        if (r.status != usUnmodified) return true;
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (cur_ < 0 || cur_ >= int(records_.size())) return usUnmodified;
    const TRecordData* rec = EntryOf(records_[size_t(cur_)]);
    return rec ? rec->status : usUnmodified;
}

void TDataSet::SetUpdatesHandedOver(bool v) { handedOver_ = v; }

void TDataSet::CheckNotHandedOver() const
{
    if (handedOver_ && !changesWriter_)
        throw EDatabaseError(
            QStringLiteral("%1: as alterações deste conjunto de dados são gravadas por outra rotina").arg(Name));
}

// Reports one cached change under the base column names. Read holds the row before it, without
// blobs and memos; Values holds the new values, and Was the former ones of the columns a
// modification changed. An insert lists its non-null values alone.
void TDataSet::WatchChange(TUpdateStatus kind, const std::vector<QVariant>& before,
                           const std::vector<QVariant>& after) const
{
    if (!watcher_.Changed) return;
    TCachedChange c;
    c.Kind = kind;
    for (const TField* f : fields_) {
        if (f->FieldKind() != fkData || f->origin.isEmpty()) continue;
        const size_t i = size_t(f->dataIndex);
        const QVariant was = i < before.size() ? before[i] : QVariant();
        const QVariant now = i < after.size() ? after[i] : QVariant();
        const bool blob = f->DataType() == ftBlob || f->DataType() == ftMemo || f->DataType() == ftGraphic;
        if (kind != usInserted && !blob) c.Read.append({f->origin, was});
        if (kind == usInserted && !IsNullVariant(now)) c.Values.append({f->origin, now});
        if (kind == usModified && !SameValue(was, now)) {
            c.Values.append({f->origin, now});
            c.Was.append({f->origin, was});
        }
    }
    // A post that changed nothing the database stores is not reported.
    if (kind == usModified && c.Values.isEmpty()) return;
    watcher_.Changed(c);
}

void TDataSet::WatchEnded() const
{
    if (watcher_.Ended) watcher_.Ended();
}

void TDataSet::WriteRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues, std::vector<QVariant>& newValues)
{
    // Without a hand-over the dataset writes the record itself and may change newValues. Otherwise
    // the change goes to changesWriter_ as a list of one, and newValues stays as given.
    if (!handedOver_ || !changesWriter_) {
        DoApplyRecord(kind, oldValues, newValues);
        return;
    }
    TPendingChange c;
    c.Kind = kind;
    for (const TField* f : fields_) {
        if (f->FieldKind() != fkData || f->origin.isEmpty()) continue;
        const size_t i = size_t(f->dataIndex);
        const QVariant before = i < oldValues.size() ? oldValues[i] : QVariant();
        const QVariant now = i < newValues.size() ? newValues[i] : QVariant();
        const bool blob = f->DataType() == ftBlob || f->DataType() == ftMemo || f->DataType() == ftGraphic;
        if (kind != usInserted && !blob) c.Read.append({f->origin, before});
        if (kind == usInserted && !IsNullVariant(now)) c.Values.append({f->origin, now});
        if (kind == usModified && !SameValue(before, now)) c.Values.append({f->origin, now});
    }
    if (kind == usModified && c.Values.isEmpty()) return;
    changesWriter_({c});
}

// The cached changes in the order in which they should be written: deletions first, so that a key
// they free can be used again by an insertion, then visible records, then filtered-out ones.
std::vector<TPendingChange> TDataSet::PendingChanges() const
{
    std::vector<TPendingChange> out;
    std::vector<const TField*> cols;
    for (const TField* f : fields_)
        if (f->FieldKind() == fkData && !f->origin.isEmpty()) cols.push_back(f);
    auto blob = [](const TField* f) {
        return f->DataType() == ftBlob || f->DataType() == ftMemo || f->DataType() == ftGraphic;
    };
    auto read = [&](const std::vector<QVariant>& values) {
        QList<QPair<QString, QVariant>> r;
        for (const TField* f : cols)
            if (!blob(f) && size_t(f->dataIndex) < values.size()) r.append({f->origin, values[size_t(f->dataIndex)]});
        return r;
    };
    auto value = [](const std::vector<QVariant>& values, const TField* f) {
        return size_t(f->dataIndex) < values.size() ? values[size_t(f->dataIndex)] : QVariant();
    };
    auto add = [&](const TRecordData& r) {
        if (r.appliedMark || r.status == usUnmodified) return;
        TPendingChange c;
        c.Kind = r.status;
        if (r.status == usDeleted) {
            // A record edited before it was deleted is identified by the row as read, not by its
            // unwritten edit.
            c.Read = read(r.original.empty() ? r.values : r.original);
        } else if (r.status == usInserted) {
            for (const TField* f : cols)
                if (const QVariant v = value(r.values, f); !IsNullVariant(v)) c.Values.append({f->origin, v});
        } else {
            c.Read = read(r.original);
            for (const TField* f : cols)
                if (const QVariant v = value(r.values, f); !SameValue(value(r.original, f), v))
                    c.Values.append({f->origin, v});
            // A record changed and then set back has nothing to write.
            if (c.Values.isEmpty()) return;
        }
        out.push_back(std::move(c));
    };
    for (RecId id : deleted_)
        if (const TRecordData* r = EntryOf(id)) add(*r);
    for (auto* list : {&records_, &hidden_})
        for (RecId id : *list)
            if (const TRecordData* r = EntryOf(id); r && r->status != usDeleted) add(*r);
    return out;
}

void TDataSet::ApplyUpdates()
{
    CheckNotHandedOver();
    CheckActive();
    // Ends the edit in progress, so its post becomes part of the changes applied here.
    CheckBrowseMode();
    FetchAll();
    if (handedOver_) {
        uint64_t mark = 0;
        // The receiving routine writes by itself and the cache is emptied straight after it, so a
        // later rollback of an open transaction could not bring the changes back.
        if (DoWritesInOpenTransaction(mark))
            throw EDatabaseError(
                QStringLiteral("%1: alterações entregues a outra rotina não se gravam numa transação aberta")
                    .arg(Name));
        const std::vector<TPendingChange> changes = PendingChanges();
        if (changes.empty()) return;
        changesWriter_(changes);
        CommitUpdates();
        NotifyDataSetChanged();
        return;
    }
    // Changes already written in the open transaction are not written again; the records keep
    // their order: deletions first, then the visible records, then the filtered-out ones.
    std::vector<TRecordData*> batch;
    for (RecId id : deleted_)
        if (TRecordData& r = side_[id]; !r.appliedMark) batch.push_back(&r);
    // The count lets the walk over the lists stop at the last changed record, which spares most of
    // a large result.
    size_t changed = 0;
    for (auto& [id, r] : side_)
        if (r.status != usUnmodified && r.status != usDeleted && !r.appliedMark) ++changed;
    for (auto* list : {&records_, &hidden_})
        for (size_t i = 0; i < list->size() && changed > 0; ++i)
            if (TRecordData* r = EntryOf((*list)[i]); r && r->status != usUnmodified && !r->appliedMark) {
                batch.push_back(r);
                --changed;
            }
    if (batch.empty()) return;
    // 0 means that the apply runs in a transaction of its own, committed below. Another value
    // means that the writes join a transaction already open, and the records wait for its end.
    const uint64_t mark = DoStartApply();
    std::vector<std::vector<QVariant>> before;
    before.reserve(batch.size());
    try {
        for (TRecordData* r : batch) {
            // Saved before each write, because DoApplyRecord may change the values it is given.
            // The number of copies also tells how many records were reached before a failure.
            before.push_back(r->values);
            if (r->status == usDeleted) {
                std::vector<QVariant> none;
                DoApplyRecord(usDeleted, r->original.empty() ? r->values : r->original, none);
            } else if (r->status == usInserted) {
                DoApplyRecord(usInserted, {}, r->values);
            } else if (r->status == usModified) {
                DoApplyRecord(usModified, r->original, r->values);
            }
        }
        DoCommitApply();
    } catch (...) {
        // Nothing of the batch stays written, and the records show what the user typed.
        for (size_t i = 0; i < before.size(); ++i) {
            batch[i]->values = std::move(before[i]);
            batch[i]->calcValid = false;
        }
        try {
            DoRollbackApply();
        } catch (...) {
            // The apply's own error is rethrown below and is the one that matters.
        }
        throw;
    }
    if (mark == 0) {
        // Written and committed: the cache is empty again, so a second ApplyUpdates writes nothing twice.
        CommitUpdates();
    } else {
        for (size_t i = 0; i < batch.size(); ++i) {
            // Marked as written but not settled: later applies pass the record over, and
            // beforeApply holds what was typed in case the transaction is rolled back.
            batch[i]->appliedMark = mark;
            batch[i]->beforeApply = std::move(before[i]);
        }
        awaitingApply_ = true;
    }
    NotifyDataSetChanged();
}

// Settles the records written after the point `mark`, when a transaction or a part of it ends.
// Kept, they become unmodified; undone, they regain their typed values and keep their status, so
// they are pending again.
void TDataSet::AppliedUpdatesEnded(uint64_t mark, bool kept)
{
    if (!awaitingApply_) return;
    bool changed = false;
    bool remaining = false;
    auto end = [&](TRecordData& r) {
        if (!r.appliedMark) return false;
        // With marks 3 and 7 and mark 4, the record with 7 is settled and the one with 3 goes on
        // waiting. Mark 0 settles them all.
        if (r.appliedMark <= mark) {
            remaining = true;
            return false;
        }
        changed = true;
        r.appliedMark = 0;
        if (kept) {
            r.status = usUnmodified;
            r.original.clear();
        } else {
            r.values = std::move(r.beforeApply);
            r.calcValid = false;
        }
        r.beforeApply.clear();
        return true;
    };
    // A deletion whose transaction committed is done: the record goes.
    std::vector<RecId> gone;
    for (auto& [id, r] : side_) {
        // Read before end() resets the status. The ids are collected and erased after the loop,
        // since erasing from side_ would disturb the walk through it.
        const bool deletion = r.status == usDeleted;
        if (end(r) && kept && deletion) gone.push_back(id);
    }
    if (!gone.empty()) {
        std::sort(gone.begin(), gone.end());
        deleted_.erase(std::remove_if(deleted_.begin(), deleted_.end(),
                                      [&](RecId id) { return std::binary_search(gone.begin(), gone.end(), id); }),
                       deleted_.end());
        for (RecId id : gone) side_.erase(id);
    }
    awaitingApply_ = remaining;
    if (changed && Active()) NotifyDataSetChanged();
}

// Remembers that a post or delete went directly into a transaction still open, with the highest
// mark so far; DirectWritesEnded needs both to judge a rollback.
void TDataSet::NoteDirectWrite()
{
    uint64_t mark = 0;
    if (!DoWritesInOpenTransaction(mark)) return;
    directWriteMark_ = directWriteOpen_ ? std::max(directWriteMark_, mark) : mark;
    directWriteOpen_ = true;
}

// The records already show what was written directly, so a commit needs no work. After a rollback
// they are wrong and the result is read again. A kept savepoint leaves the writes at the mercy of
// the outer transaction, so the note stays.
void TDataSet::DirectWritesEnded(uint64_t mark, bool kept)
{
    if (!directWriteOpen_) return;
    if (kept) {
        if (mark == 0) directWriteOpen_ = false;
        return;
    }
    // Rolling back a savepoint set after the last direct write undoes none of them.
    if (mark != 0 && directWriteMark_ < mark) return;
    if (mark == 0) directWriteOpen_ = false;
    // An edit in progress is not disturbed: reading again would throw away its buffer.
    if (!Active() || state_ == dsEdit || state_ == dsInsert) return;
    try {
        ReopenKeepingPosition();
    } catch (...) {
        // Showing rows the database no longer holds is worse than showing none.
        Close();
    }
}

// Writes nothing: it declares the cached changes done and takes the present values as the new
// starting point. It must follow a successful write, as after it the old values are gone.
void TDataSet::CommitUpdates()
{
    WatchEnded();
    EndShown(true);
    // Changes waiting for their transaction are settled by its end, not here.
    std::vector<RecId> stillDeleted;
    for (RecId id : deleted_) {
        if (side_[id].appliedMark) stillDeleted.push_back(id);
        else side_.erase(id);
    }
    deleted_ = std::move(stillDeleted);
    for (auto& [id, r] : side_) {
        if (r.appliedMark) continue;
        r.status = usUnmodified;
        r.original.clear();
    }
}

void TDataSet::CancelUpdates()
{
    if (!Active()) return;
    WatchEnded();
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    // Runs first, because it resets original to the row as read where shown values had entered it,
    // and the loop below restores from original.
    EndShown(false);
    // Changes already written in an open transaction stay: its end decides them.
    std::vector<RecId> inserted;
    for (auto& [id, r] : side_) {
        if (r.appliedMark || r.status == usDeleted) continue;
        if (r.status == usInserted) {
            // Collected and erased afterwards, since side_ cannot lose entries while it is being
            // walked.
            inserted.push_back(id);
            continue;
        }
        if (r.status == usModified) {
            r.values = r.original;
            r.original.clear();
            r.calcValid = false;
        }
        r.status = usUnmodified;
    }
    if (!inserted.empty()) {
        std::sort(inserted.begin(), inserted.end());
        for (auto* list : {&records_, &hidden_})
            list->erase(
                std::remove_if(list->begin(), list->end(),
                               [&](RecId id) { return std::binary_search(inserted.begin(), inserted.end(), id); }),
                list->end());
        for (RecId id : inserted) side_.erase(id);
    }
    std::vector<RecId> stillDeleted;
    for (RecId id : deleted_) {
        TRecordData& d = side_[id];
        if (d.appliedMark) {
            stillDeleted.push_back(id);
            continue;
        }
        // A row edited before it was deleted comes back as it was read.
        if (!d.original.empty()) {
            d.values = d.original;
            d.original.clear();
            d.calcValid = false;
        }
        d.status = usUnmodified;
        // Put at the end for the moment; the sort by id below takes it back to its place in the
        // result.
        records_.push_back(id);
    }
    deleted_ = std::move(stillDeleted);
    std::sort(records_.begin(), records_.end());
    // The restored values and records have not been through the filter as they now stand.
    if (filtered_) ApplyFilterToAll();
    // Taking out inserted records can leave the list shorter than the position, or empty while
    // rows remain to be read.
    EnsureRecord(std::max(cur_, 0));
    cur_ = records_.empty() ? -1 : std::clamp(cur_, 0, int(records_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = records_.empty();
    NotifyDataSetChanged();
}
